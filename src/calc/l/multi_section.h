// The length adjustment of two or three consecutive tension sections tightened in one pull
// ("多段(2-3段)连紧紧线法施工计算"): the computation behind FormL4, without Qt.
//
// While the sections are pulled as one run, every section's wire takes the stress of the whole
// run's ruling span; each section by itself has the stress of its own. The window's compute
// button, inside its run-time guard: the sections (length_adjustment::SelectTensionSection with
// EndPoles(m)), then, while the first ruling-span box is empty, the ruling spans alone
// (RulingSpans; the press ends there). Otherwise Checks(inputs) (a Failure to show), then
// Compute(inputs, section). An ArithmeticError from any of them is the run-time failure
// "数据有误,无法继续计算!".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/l/length_adjustment.h"

namespace kesta::calc::l::multi_section {

namespace la = length_adjustment;
using Failure = la::Failure;

// Room for the site temperatures and for the adjustments of each section.
inline constexpr int TemperatureRoom = 10;
// The sections and the whole run: 1, 2, 3, 全.
inline constexpr int Whole = 3;

// The three end poles of the run with their messages; m = 2 takes the first two.
std::vector<la::EndPole> EndPoles(int sections, const std::array<la::PoleBox, 3>& boxes);

// The ruling spans of section 1, 2, (3 with three sections) and of the whole run, in that order.
std::vector<double> RulingSpans(const la::Section& section);

// The two stresses that the design table gives for one ruling span (MPa).
struct TableStress {
    double high = 0;  // σ高, at the higher design temperature
    double low = 0;   // σ低, at the lower
};

struct Inputs {
    int sections = 2;                     // m, 2 or 3
    std::array<TableStress, 4> stresses;  // sections 1, 2, 3 and the whole run
    std::string wireText;                 // Combo对象, "" while none is chosen
    la::Wire wire;                        // of the chosen wire
    la::SiteData site;                    // from "基本资料"
};

// The checks of the second press: each section's and the whole run's stresses, then the wire.
std::optional<Failure> Checks(const Inputs& in);

struct Result {
    std::vector<int> temperatures;                 // T1 … Tn, lowered by ΔTc
    std::array<std::vector<double>, 4> stresses;   // σ1, σ2, σ3 (three sections), σ全 at each Tk
    std::array<std::vector<double>, 3> adjustments;  // ΔL1, ΔL2, ΔL3 at each Tk (ΔL3 0 with two)
    la::Trace trace;                               // the items in order
};

// σj(Tk) = (σ高j − σ低j)·(Tk − T低)/(T高 − T低) + σ低j, and for each section j
// ΔLj(Tk) = Σ over its spans of Si(σj) − Si(σ全) + (σ全 − σj)·Si(σj)/E, Si the span's catenary
// length. ArithmeticError on any fault.
Result Compute(const Inputs& in, const la::Section& section);

// List1: the headings, their widths in twips and the rows (the site temperature Tk + ΔTc as
// signed text and "℃", then each section's ΔL "###0.000" and "m").
std::vector<std::string> ListHeadings(int sections);
std::vector<int> ListWidths(int sections);
std::vector<std::vector<std::string>> ListRows(const Result& r, int sections, int cooling);

// The record's families for i = 1 … n in writer order: "T<i>(℃)" (Ti + ΔTc, signed text),
// "第一段△L<i>(m)", "第二段△L<i>(m)" and, with three sections, "第三段△L<i>(m)" ("####0.000").
std::vector<std::pair<std::string, std::string>> NumberedFields(const Result& r, int sections, int cooling);
// The names of the four families for i = 1 … TemperatureRoom, in writer order.
std::vector<std::string> NumberedFieldNames();

}  // namespace kesta::calc::l::multi_section

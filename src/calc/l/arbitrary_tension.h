// The length adjustment of a tension section tightened at a horizontal tension of the crew's
// choosing ("任意水平张力紧线法线长调整量计算"): the computation behind FormL2, without Qt.
//
// The window's compute button, inside its run-time guard: the tension section
// (length_adjustment::SelectTensionSection), then, while the ruling-span box is empty, the
// ruling span alone (length_adjustment::RulingSpan, shown "####0.000"; the press ends there).
// Otherwise Checks(inputs) (a Failure to show), then Compute(inputs, section): a Failure
// ("方程无解！") to show, or the adjustments with their trace. An ArithmeticError from either
// is the run-time failure "数据有误,无法继续计算!".
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/l/length_adjustment.h"

namespace kesta::calc::l::arbitrary_tension {

namespace la = length_adjustment;
using Failure = la::Failure;

// Room for the series of site temperatures and for the adjustments.
inline constexpr int TemperatureRoom = 100;
inline constexpr int AdjustmentRoom = 10;

struct Inputs {
    double tension = 0;     // H (N), Text张力
    std::string wireText;   // Combo对象, "" while none is chosen
    la::Wire wire;          // of the chosen wire
    la::SiteData site;      // from "基本资料"
    la::DesignTable table;  // the frame of site.kind
    double rulingSpan = 0;  // Lr, as the first press measured it
};

// The checks of the second press after the section's: the tension, the wire, the design table.
std::optional<Failure> Checks(const Inputs& in);

struct Result {
    std::optional<Failure> failure;  // the calculation stopped with this message
    std::vector<int> temperatures;   // T(1) … T(n), lowered by ΔTc
    std::vector<double> stresses;    // σ(1) … σ(n)
    std::vector<double> adjustments; // ΔL(1) … ΔL(n), m
    la::Trace trace;                 // the items in order
};

// ΔL(k) = Σ over the section's spans of S(σ(k)) − S(σT) − (σ(k) − σT) / E · S(σT), with S the
// span's catenary length and σT = H / A. ArithmeticError on any fault, and for more site
// temperatures than AdjustmentRoom.
Result Compute(const Inputs& in, const la::Section& section);

// The rows of List1: the site temperature T(i) + ΔTc as signed text and "℃", ΔL(i) "###0.000"
// and "m".
std::vector<std::pair<std::string, std::string>> ListRows(const Result& r, int cooling);
inline constexpr const char* TemperatureHeading = "温度";
inline constexpr const char* AdjustmentHeading = "线长调整量(大于零为加长、小于零为减短)";

// The numbered fields of the record for i = 1 … n: "T<i>(℃)" (T(i) + ΔTc, signed text) and
// "△L<i>(m)" (ΔL(i) "####0.000"), in writer order.
std::vector<std::pair<std::string, std::string>> NumberedFields(const Result& r, int cooling);
// The names of both families for i = 1 … AdjustmentRoom, in writer order.
std::vector<std::string> NumberedFieldNames();

}  // namespace kesta::calc::l::arbitrary_tension

// The allowable over-pull length of a tension section ("允许过牵引长度计算"): how much wire the
// section is pulled in beyond its position at the design stress when its horizontal stress is
// raised to the largest allowed stress, half the breaking stress. The computation behind FormL3,
// without Qt.
//
// The window's compute button, inside its run-time guard: ReadSpans(count, cells) (a Failure to
// show, or the spans); while the ruling-span box is empty, RulingSpan(spans) alone (shown
// "####0.000"; the press ends there). Otherwise Checks(inputs) (a Failure to show), then
// Compute(inputs, spans): a Failure ("方程无解！") to show, or the over-pull lengths with their
// trace. An ArithmeticError from any of them is the run-time failure "数据有误,无法继续计算!".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calc/l/length_adjustment.h"

namespace kesta::calc::l::over_pull {

namespace la = length_adjustment;
using Failure = la::Failure;

inline constexpr int MaxSpans = 10;
// Room for the series of site temperatures, and for the section's wire length at each of them.
inline constexpr int TemperatureRoom = 100;
inline constexpr int LengthRoom = 10;
// The pulling stresses of the specified-temperature mode: σ0 up to σmax in ten equal steps.
inline constexpr int PullSteps = 10;

inline constexpr const char* GridName = "MSFlexGrid1";

// The texts of one grid row: "档距 L(m)" and "高差 h(m)".
struct SpanCells {
    std::string span;
    std::string height;
};

struct Spans {
    std::vector<double> l, h;
};

struct SpanRead {
    std::optional<Failure> failure;
    Spans spans;
};

// The chosen number of spans ("" before one is chosen) and the rows 1 … n of the grid: " 请输入档数 "
// without a count, " 请输入 <i> 号档距!" for the first zero span (focus the grid at (i, 1)).
// ArithmeticError for a cell that overflows.
SpanRead ReadSpans(const std::string& countText, std::span<const SpanCells> cells);

// The ruling span of the spans (length_adjustment::RulingSpan over them).
double RulingSpan(const Spans& spans);

struct Inputs {
    double breaking = 0;           // Tp (N), Text破断张力
    std::string wireText;          // Combo对象, "" while none is chosen
    la::Wire wire;                 // of the chosen wire
    la::SiteData site;             // from "基本资料"
    la::DesignTable table;         // the frame of site.kind
    double rulingSpan = 0;         // Lr
    bool specified = false;        // "指定温度(℃):" chosen
    std::string temperatureText;   // Text_温度
    double temperature = 0;        // T指 (℃), signed
};

// σmax = Tp / A / 2 (MPa). ArithmeticError for A = 0.
double LargestStress(const Inputs& in);

// The checks of the second press in order: the design table, the breaking tension, the wire,
// σ大高 against σmax (with a sag table the stress derived from the sags, focus on its sag box;
// "方程无解！" when a sag has no stress), the specified temperature.
std::optional<Failure> Checks(const Inputs& in);

struct Result {
    std::optional<Failure> failure;  // the calculation stopped with this message
    std::vector<int> temperatures;   // T_1 … T_N, lowered by ΔTc
    std::vector<double> stresses;    // σ(T_1) … σ(T_N)
    double sigmaMax = 0;             // Tp / A / 2
    double sigma0 = 0;               // specified mode: the design stress at T指 − ΔTc
    std::vector<double> lengths;     // Λ_1 … Λ_N, the section's wire length (trace only)
    std::vector<double> overPull;    // ΔL_1 … ΔL_10 (specified) or ΔL_1 … ΔL_N
    std::vector<double> tensions;    // specified mode: Int(σ_i · A), N
    double largestTension = 0;       // Int(σlast · A), N
    la::Trace trace;
};

// Over each span j with S_j(σ) its catenary length: ΔL = Σ S_j(σa) − S_j(σb) + (σb − σa) / E ·
// S_j(σb), σa the design stress and σb the pulling stress. ArithmeticError on any fault, for
// more site temperatures than LengthRoom and for a tension beyond the whole-number range.
Result Compute(const Inputs& in, const Spans& spans);

// The columns of List1 with their widths in twips, and its rows.
struct ListColumn {
    const char* heading;
    int width;
};
std::vector<ListColumn> ListColumns(bool specified);
std::vector<std::pair<std::string, std::string>> ListRows(const Inputs& in, const Result& r);
// "最大水平张力(N)": the decimal text of Int(σlast · A).
std::string LargestTensionText(const Result& r);

// The numbered result fields of the record in writer order, each with its text or Null
// (nullopt): the tensions are numbers (written as such), every other value text. Every member of
// the four families is written, those that this calculation does not fill as Null.
struct NumberedValue {
    std::string field;
    std::optional<double> number;  // "张力<i>(N)"
    std::optional<std::string> text;
};
std::vector<NumberedValue> NumberedFields(const Inputs& in, const Result& r);

std::string SpanField(int i);    // "档距 L<i>(m)"
std::string HeightField(int i);  // "高差 h<i>(m)"
std::string TensionField(int i);        // "张力<i>(N)"
std::string OverPullField(int i);       // "过牵引长度<i>(m)"
std::string TemperatureField(int i);    // "T<i>(℃)"
std::string LargestOverPullField(int i);  // "最大过牵引长度<i>(m)"

}  // namespace kesta::calc::l::over_pull

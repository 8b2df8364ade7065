// What the length-adjustment windows (FormL2 … FormL5) share, without Qt: the work table "档距"
// of spans, the choice of a tension section out of it with its checks, the ruling span of a run
// of rows, the series of site temperatures, the design institute's table with its checks and the
// design stresses at a ruling span.
//
// The window calls, inside the guard of its compute button:
//   NormaliseWorkTable(db); rows = ReadSpanRows(db);
//   SelectTensionSection(rules, poles, rows) -> a Failure to show, or the section's rows;
//   RulingSpan(section, a, b); SiteTemperatures(...); CheckDesignTable(...);
//   DesignStressesAtRulingSpan(...) -> a Failure to show ("方程无解！"), or σ(1..n).
// Every ArithmeticError thrown here is a run-time failure of the calculation: the window shows
// its own message for it ("数据有误,无法继续计算!").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"
#include "common/routines/design_table.h"
#include "document/table_copy.h"
#include "platform/db/database.h"

namespace kesta::calc::l::length_adjustment {

using Failure = CalcFailure;

inline constexpr const char* WorkTable = "档距";
inline constexpr const char* GridName = "DBGrid";
// Rows of the span table a section may use (the grid refuses a typed row beyond them).
inline constexpr int MaxRows = 100;

// ---- the work table ----------------------------------------------------------------------------

// One row of "档距" as stored (Null read as "").
struct SpanRow {
    std::string towerNo;     // "杆号"
    std::string span;        // "档距(m)"
    std::string heightDiff;  // "悬挂点高差(m)"
    bool operator==(const SpanRow&) const = default;
};

// Rewrites the first three cells of every row with FormatMagnitude, Null as "".
using common::NormaliseWorkTable;
// The rows of the work table in stored order.
std::vector<SpanRow> ReadSpanRows(db::Database& database, const std::string& table = WorkTable);

// ---- the tension section -----------------------------------------------------------------------

// A pole box: its text (the number it begins with is the pole; a text that overflows is a
// run-time failure) and its objectName, the focus after its own failures.
struct PoleBox {
    std::string text;
    std::string name;
};

// One end pole of a section with its messages.
struct EndPole {
    PoleBox box;
    std::string missingMessage;   // " 请选择结束杆号 "
    std::string notFoundMessage;  // " 找不到结束杆号“"
    std::string orderMessage;     // " 结束杆号应在开始杆号之后! "
};

struct Section;

// How a window picks its section (the defaults are FormL2's).
struct SectionRules {
    std::string startMissingMessage = " 请选择开始杆号 ";
    std::string invalidSpanSuffix = " 杆档距无效! ";
    // The pole numbers of the duplicate check: single precision, or rounded to a 32-bit whole
    // number (halves to the even neighbour).
    bool wholePoleNumbers = false;
    // The window's own checks after the order of the poles and before the spans (may be
    // empty): they see the normalised rows and the rows of the start and end poles.
    std::function<std::optional<Failure>(std::span<const SpanRow> rows, const Section& section)> beforeSpans;
};

// The section: rows start .. ends.back() (positions from 1); l and h hold the rows from the start
// row to the last end row.
struct Section {
    int start = -1;
    std::vector<int> ends;
    std::array<double, MaxRows + 1> l{};
    std::array<double, MaxRows + 1> h{};
};

struct SectionOutcome {
    std::optional<Failure> failure;
    Section section;
};

// Where a section takes its rows from: read gives the rows of "档距" in stored order; normalise
// (may be empty) rewrites them, between the emptiness check and the duplicate check.
struct SpanSource {
    std::function<std::vector<SpanRow>()> read;
    std::function<void()> normalise;
};

// The checks of the section in their order (poles given, table not empty, the table normalised,
// no pole twice, the poles found, each end after the one before, a valid span on every row but
// the last end's). ArithmeticError for more than MaxRows rows, a pole number that overflows and
// a row without pole number that the duplicate check let through.
SectionOutcome SelectTensionSection(const SectionRules& rules, const PoleBox& start, std::span<const EndPole> ends,
                                    const SpanSource& source);
// The same over rows that are normalised already.
SectionOutcome SelectTensionSection(const SectionRules& rules, const PoleBox& start, std::span<const EndPole> ends,
                                    std::span<const SpanRow> rows);
// FormL2's single end pole.
EndPole SingleEndPole(const PoleBox& end);

// The ruling span of the spans of rows a .. b - 1: with cosφ = l / √(l² + h²),
// A = Σ l / cosφ, B = Σ l³·cos²φ, C = Σ l, A·√(B / C³).
double RulingSpan(const Section& section, int a, int b);
std::string RulingSpanText(double span);  // "####0.000"

// ---- the wire and the temperatures ---------------------------------------------------------------

// The constants of the chosen wire (w N/m, A mm², E MPa); γ = w / A when needed.
struct Wire {
    double weight = 0;
    double area = 0;
    double modulus = 0;
    double gamma() const;  // ArithmeticError for A = 0
};

// The fields of "基本资料" for the wire item: "地线" the ground wire, any other the conductor.
struct WireFields {
    std::string weight, area, modulus;
};
WireFields WireFieldsOf(const std::string& item);

// The common line data as the windows read them when they load (whole numbers).
struct SiteData {
    int minTemp = 0;      // Tmin, "现场最低温度(℃)"
    int cooling = 0;      // ΔTc, "降温补偿度数(℃)"
    int step = 0;         // ΔT, "温度间隔(℃)"
    int count = 0;        // n, "计算次数"
    int tableLow = 0;     // T低, "较低温度(℃)"
    int tableHigh = 0;    // T高, "较高温度(℃)"
    std::string kind;     // "设计院提供资料": "应力表", "弛度表" or anything else
};
// A stored number as the windows hold it: the nearest 32-bit whole number, halves to the even
// neighbour; ArithmeticError beyond the range.
int WholeNumber(double v);

// A whole number with a blank before it when it is not negative: " 15", " 0", "-5".
std::string SignedText(long v);

// One trace item: "name=value" (the window appends "; "), or a line break ("\r" alone).
using Trace = std::vector<std::string>;
inline constexpr const char* LineBreak = "\r";

// T(1) = Tmin − ΔTc, T(i) = T(i−1) + ΔT for i = 2 … n (n below 2: T(1) alone), each in the 16-bit
// range and at most room of them (ArithmeticError otherwise). Appends "实际温度_<i>=" items in
// "0.000" (the first one only when firstItem) and two line breaks.
std::vector<int> SiteTemperatures(const SiteData& site, int room, Trace& trace, bool firstItem = true);

// ---- the design institute's table ----------------------------------------------------------------

// The table, its checks and its stresses (common/routines/design_table.h).
using common::CheckDesignTable;
using common::DesignTable;
using common::StressAtTemperature;
using common::StressesAtTemperatures;
using common::StressesOfTable;
using common::TableStresses;

// The design stresses at the ruling span: the table's stresses, then σ(i), with the items
// "<prefix><i>=" "0.000" and two line breaks. A sag without stress stops the calculation with
// "方程无解！" (no title, OK only): the failure.
struct StressOutcome {
    std::optional<Failure> failure;
    std::vector<double> stresses;  // σ(1) … σ(n)
};
StressOutcome DesignStressesAtRulingSpan(const DesignTable& table, double gamma, double rulingSpan,
                                         std::span<const int> temperatures, int tableLow, int tableHigh,
                                         Trace& trace, const std::string& prefix = "设计应力_");

// The run-time failure of the calculation: "数据有误,无法继续计算!", "参数错误", information.
Failure RuntimeFailure();

}  // namespace kesta::calc::l::length_adjustment

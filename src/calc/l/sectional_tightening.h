// Sectional tightening within a tension section ("耐张段内分段紧线施工计算"): the computation
// behind FormJ2, without Qt.
//
// The compute button works in two steps. What the window does with each part of this
// interface, inside its run-time guard:
// - Every press: normalise the work table "档距", read its rows (SpanRow, in stored order), then
//     CommonChecks(towers, rows, members)
//   * Failure -> show it (message, title, information style); focus "DBGrid": give the grid the
//                focus with the current cell on (row - 1, column) of the table (column -1:
//                keep the current column); another name: that control; "": no focus move.
//   * Positions -> the members hold RowSpan / RowHeightDiff of rows S..L.
// - Text代表档距段 empty: step 1 -> Step1(positions, members) gives the text of
//     Text代表档距段; show Frame3, caption of Cmd计算 "进行计算". Saving is not enabled and
//     nothing goes to the trace.
// - Otherwise step 2 -> Step2Checks(stresses) (a Failure as above), then
//     Step2(stresses, wire, members, out): out receives the result texts in the order the
//     window writes them. A common::ArithmeticError thrown by Step2 (a zero cross-section, a
//     derivative of exactly 0, an overflow, a solve that needs more than 1000 updates) ends the
//     calculation with RuntimeFailure(); what out holds at that moment is already on the
//     screen. A complete Step2 enables saving, and the trace goes to the clipboard.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/l/length_adjustment.h"
#include "common/routines/calc_message.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::sectional_tightening {

// At most this many rows of the span table take part in a calculation; more is a run-time
// failure of the calculation (the grid refuses a typed row beyond it).
inline constexpr int MaxRows = 100;
// The least number of Newton updates that fail the state equation (1000 are allowed).
inline constexpr int MaxUpdates = 1000;
inline constexpr double StepTolerance = 0.00001;  // MPa
inline constexpr double DeviationLimit = 0.007;
inline constexpr int WindowReach = 6;  // ℃ from the last stage's planned temperature

inline constexpr const char* GridName = "DBGrid";

using calc::MessageStyle;

// A message box instead of a result. For the focus GridName: row is the table row (1-based) to
// make current (0: none), column the column to make current (-1: unchanged).
using Failure = CalcFailure;

// One row of the work table "档距" as stored (after the normalisation, no cell is Null).
using SpanRow = length_adjustment::SpanRow;

// The tower-number boxes: their texts and the numbers their change handlers keep.
struct TowerInputs {
    double expansionCoefficient = 0;  // numeric value of Combo膨胀
    int stageCount = 2;               // 2 or 3
    std::string startText, end1Text, end2Text, end3Text, sectionEndText;
    double start = 0, end1 = 0, end2 = 0, end3 = 0, sectionEnd = 0;
};

// The stress frame and the wire choice.
struct StressInputs {
    int stageCount = 2;
    std::string wireText;  // Combo对象
    std::array<std::string, 3> temperatureText;  // Text温度1..3
    std::array<double, 3> temperature{};
    std::array<std::string, 3> stressText;  // Text应力段1..3
    std::array<double, 3> stress{};
};

// The data of the chosen wire, from the common line data.
struct WireData {
    double weight = 0;   // N/m
    double area = 0;     // mm²
    double modulus = 0;  // MPa
    double expansionCoefficient = 0;  // 1/℃
};

// Row positions, 1 = the first row of the table.
struct Positions {
    int start = -1, end1 = -1, end2 = -1, end3 = -1, sectionEnd = -1;
    int last = -1;  // the end of the last stage (end2 with two stages, end3 with three)
};

// What the window keeps from one press to the next. Index 1..3 for the stages, row positions
// 1..MaxRows for the rows.
struct Members {
    std::array<double, MaxRows + 1> RowSpan{};
    std::array<double, MaxRows + 1> RowHeightDiff{};
    double SectionRulingSpan = 0;
    double SectionAngle = 0;
    std::array<double, 3> StageRulingSpan{};
    std::array<double, 3> StageAngle{};
    std::array<double, 3> TighteningStress{};
};

// The result texts in the order step 2 writes them; a box not yet reached stays nullopt.
struct Step2Output {
    std::array<std::optional<std::string>, 3> tighteningStress;  // Text紧线应力1..3
    std::optional<std::string> lowest;   // Text低温2 (two stages) or Text低温3 (three)
    std::optional<std::string> highest;  // Text高温2 or Text高温3
    std::vector<std::string> trace;      // the items, in order ("\r\0" items included)
};

// The common checks of every press, in order, over the rows of "档距" in stored order; on
// success the positions, and the members' RowSpan and RowHeightDiff of rows S..L.
// ArithmeticError for more than MaxRows rows or a tower number beyond the single range.
struct CommonOutcome {
    std::optional<Failure> failure;
    Positions positions;
};
CommonOutcome CommonChecks(const TowerInputs& in, std::span<const SpanRow> rows, Members& members);

// The ruling span and the equivalent height-difference angle (radians) of rows first..last of
// the members: with c = l / √(h² + l²), A = Σ l / c, B = Σ c²·l³, C = Σ l; angle ArcCos(C / A),
// ruling span √(B / C) / (C / A). ArithmeticError on a fault.
struct RulingSpan {
    double span = 0;
    double angle = 0;
};
RulingSpan RangeRulingSpan(const Members& members, int first, int last);

// Step 1: the ruling spans of the section (S..M-1), stage 1 (S..E1-1) and stage 2 (E1..E2-1)
// into the members; returns the text of Text代表档距段 ("####0.000"), which sectionText (when
// given) receives as soon as it is known. When it throws, what was written so far (the
// section first) stays.
std::string Step1(const Positions& p, Members& members, std::string* sectionText = nullptr);
std::string RulingSpanText(double span);  // "####0.000"

// The checks of step 2, in order.
std::optional<Failure> Step2Checks(const StressInputs& in);

// The stress at temperature t of a span l with height-difference angle beta (radians) whose
// stress at temperature tm is sigmaM, by Newton's method from sigma0; nullopt when it needs
// more than MaxUpdates updates. updates receives the number of updates made.
// ArithmeticError on an arithmetic fault (a derivative of 0, an overflow).
std::optional<double> SolveStateEquation(const WireData& wire, double gamma, double sigmaM, double tm, double t,
                                         double l, double beta, double sigma0, int* updates = nullptr);

// The tightening stress text of Text紧线应力1 and 2: "######0.00".
std::string TighteningStressText(double sigma);

// Step 2 after its checks: the tightening stresses and the temperature window of the last
// stage, written into out as they are computed; the members receive TighteningStress.
// ArithmeticError on any fault (a solve that needs more than MaxUpdates updates included).
void Step2(const StressInputs& in, const WireData& wire, Members& members, Step2Output& out);

// The run-time failure of the calculation: "数据有误,无法继续计算!", "参数错误", information.
Failure RuntimeFailure();

// The number texts of the tower numbers and the cells (platform/numbers/number_text.h).
using common::IsNumericText;
using common::SingleOf;
using common::SingleText;

}  // namespace kesta::calc::l::sectional_tightening

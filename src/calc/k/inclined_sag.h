// Sag observation and marking offsets over a tension section on continuously inclined terrain
// ("连续倾斜地形弛度观测及画印位置移量计算"): the computation behind FormK9, without Qt.
//
// What the window does with each part of this interface:
// - Leaving the grid, and first thing in step 1: every row of the work table "连倾档距" is
//   rewritten with NormaliseRow (Null read as "").
// - Step 1 ("计算代表档距"): Step1(towers, rows, section) over the rows as stored after the
//   normalisation. A failure is shown (information icon); its focus "DBGrid" gives the grid the
//   focus with the current cell on (row - 1, column) when column >= 0. Otherwise the label
//   Label_设计代表档距 shows section.rulingSpanText, and Text_代表档距 takes it when its number
//   is 0. common::ArithmeticError (more than 100 rows, an overflow) is "数据有误,无法继续!".
// - Step 2 ("下一步 >>"): Step2Checks(table); a failure is shown, else page 2.
// - "进行计算": MissingIntercept(method, a) first; then a Run over the section, one Cycle per
//   temperature under the progress dialog (Poll is called on every pass of the equal-length
//   iteration and once per cycle; returning true stops). Run::finish() gives the warnings and
//   the three lists; the record is RecordFields() and the work table's marking columns
//   MarkingColumns(). A Failure thrown as RunFailure ends the calculation with its message.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"
#include "schema/inclined_sag_tables.h"

namespace kesta::calc::k::inclined_sag {

inline constexpr int MaxRows = 100;
using schema::inclined_sag::MaxTemps;
inline constexpr const char* GridName = "DBGrid";
// The equal-length iteration gives up after this many passes.
inline constexpr long MaxPasses = 1000000;
// ... or when its residual has grown on this many passes in a row.
inline constexpr int GrowingPasses = 100;

inline constexpr const char* Parallelogram = "平行四边形法";
inline constexpr const char* UnequalLength = "异长法";
inline constexpr const char* SpanEndAngle = "档端角度法";
inline constexpr const char* LevelSight = "平视法";

using calc::MessageStyle;
using Failure = CalcFailure;

// The calculation ended with this message (an equation without solution, an iteration that does
// not settle, an arithmetic fault).
struct RunFailure {
    Failure failure;
};

// One row of the work table as stored ("" for Null).
struct SpanRow {
    std::string towerNo;     // "杆号"
    std::string span;        // "档距(m)"
    std::string heightDiff;  // "悬挂点高差(m)"
    std::string rise;        // "悬挂点升降(+或-)"
};

// The row as the grid leaves it: the three numbers without sign (FormatMagnitude), the sign "-"
// when it holds a "-", else "+", and empty in the last row.
SpanRow NormaliseRow(const SpanRow& row, bool last);

// The signed height difference of a row: the number of the sign text joined to the magnitude.
double SignedHeight(const SpanRow& row);

// The texts of the four tower boxes.
struct TowerInputs {
    std::string start, end, observing, observed;
};

// What step 1 found; kept by the window from one step to the next (row numbers from 1).
struct Section {
    int startRow = -1, endRow = -1, observingRow = -1, observedRow = -1;
    int spanCount = 0;
    std::array<double, MaxRows + 1> poleNumbers{}, spans{}, heightDiffs{};
    int observedSpanRow = 0;
    double observedSpanLength = 0;        // l
    double observedSpanSignedHeight = 0;  // h: the observed end above the observing end
    double observedSpanHeight = 0;        // |h|
    std::string observingEndLevel;        // "较低" (h >= 0) or "较高"
    std::string stringArrangement;        // "两端均无"
    double rulingSpan = 0;
    std::string rulingSpanText;  // "####0.000"
};

// The sums of the ruling span over spans (l_i, h_i): A = Σ l/cos φ, B = Σ l³·cos² φ, C = Σ l,
// L = A·√(B/C³).
struct RulingSums {
    double a = 0, b = 0, c = 0, rulingSpan = 0;
};
RulingSums RulingSpan(std::span<const double> spans, std::span<const double> heights);

// Step 1: the checks in order, the section's rows, the observed span and the ruling span.
// section keeps what the step set before a failing check. ArithmeticError on a run-time fault.
std::optional<Failure> Step1(const TowerInputs& towers, std::span<const SpanRow> rows, Section& section);

// The design table of step 2.
struct DesignTable {
    std::string kind;  // "应力表", "弛度表" or anything else (no table checks)
    bool designRulingSpanShown = false;
    double chosenRulingSpan = 0;
    double spanSmall = 0, spanLarge = 0;
    double stressSmallLow = 0, stressLargeLow = 0, stressSmallHigh = 0, stressLargeHigh = 0;
    double sagSmallLow = 0, sagLargeLow = 0, sagSmallHigh = 0, sagLargeHigh = 0;
};
std::optional<Failure> Step2Checks(const DesignTable& table);

// The message of a missing intercept a for the two methods that need one.
std::optional<Failure> MissingIntercept(const std::string& method, double a);

struct CalcInput {
    int siteLowestTemp = 0, coolingCompensation = 0, tempStep = 0, tempCount = 0;
    int designLowTemp = 0, designHighTemp = 0;
    double wireWeight = 0, wireArea = 0, wireModulus = 0;
    DesignTable table;
    std::string method;
    double a = 0;
    Section section;
};

template <typename T>
using PerTemp = std::array<T, MaxTemps + 1>;  // places 1 to 10
template <typename T>
using PerSpan = std::array<PerTemp<T>, MaxRows + 1>;

struct ListColumn {
    std::string caption;
    int widthTwips = 0;
    bool operator==(const ListColumn&) const = default;
};
struct List {
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;  // column 0 is the row's text
};

struct Results {
    double specificLoad = 0;
    PerTemp<int> calcTemps{};
    PerTemp<double> rulingStress{}, rulingTension{};
    PerSpan<double> bottomRise{}, bottomHeight{}, spanStress{}, lengthAdjust{}, markOffset{}, spanSag{}, finalSpanSag{};
    PerTemp<double> sightB{}, endAngle{}, levelSightHigh{}, levelSightLow{};
    PerTemp<double> finalSightB{}, finalEndAngle{}, finalLevelSightHigh{}, finalLevelSightLow{};
    PerTemp<std::string> endAngleText, finalEndAngleText;
    // The passes the equal-length iteration took at each temperature.
    PerTemp<long> passes{};
};

// Asked on every pass of the equal-length iteration and after each cycle: true stops.
using Poll = std::function<bool()>;

class Run {
public:
    // The site temperatures and the ruling stresses. RunFailure when the sag table gives a
    // stress without solution; ArithmeticError on a fault.
    Run(CalcInput input, bool trace);

    int cycles() const { return input_.tempCount; }
    // One temperature cycle (k = 1 .. cycles()). Returns false when poll asked to stop inside it
    // (the cycle's other steps ran). RunFailure when the iteration does not settle.
    bool cycle(int k, const Poll& poll);
    // After every cycle: the method's values; the warnings on a; the three lists.
    struct Shown {
        std::vector<Failure> warnings;
        List markOffsets;    // List1
        List construction;   // List2
        List asCompleted;    // List3
    };
    Shown finish();

    const Results& results() const { return r_; }
    const CalcInput& input() const { return input_; }
    // The trace items in order; "\r" marks a line break.
    const std::vector<std::string>& trace() const { return trace_; }

private:
    void item(const std::string& s);
    void breaks();
    void solveStartStress(int k, const Poll& poll, bool& stopped);

    CalcInput input_;
    bool tracing_;
    Results r_;
    std::vector<std::string> trace_;
};

// The whole calculation without stop (the benchmark, the tests).
Results Compute(const CalcInput& input, Run::Shown* shown = nullptr);

// One field of the record and its value (nullopt: Null).
struct RecordField {
    // A text, a number (Double) or a whole number (Long); number holds the value of the two.
    enum class Kind { Text, Number, Whole };
    std::string name;
    std::optional<std::string> value;
    Kind kind = Kind::Text;
    double number = 0;
    bool operator==(const RecordField&) const = default;
};

// The record's fields from "观测方法" on, in writer order, every field of the table named once:
// the inputs, per k = 1 .. 10 the temperature, the sags and the eight method fields (Null past
// the temperature count and where the method has none), the sag table and the stress table (the
// one of the other kind Null). texts holds the input boxes' texts.
struct RecordTexts {
    std::string method, start, end, rulingSpan, object, observing, observed, a;
    std::array<std::string, 6> stressTable;  // L大, L小, σ小低, σ大低, σ小高, σ大高
    std::array<std::string, 6> sagTable;     // L大, L小, f小低, f大低, f小高, f大高
};
std::vector<RecordField> RecordFields(const CalcInput& input, const Results& results, const RecordTexts& texts);
// The names of the record's fields (the table declares them).
using schema::inclined_sag::RecordFieldNames;
using schema::inclined_sag::SagTableFields;
using schema::inclined_sag::StressTableFields;

// The marking columns "移印长度1(m)" .. "移印长度10(m)" of each work-table row, in the table's
// order: nullopt for a row outside the section (all ten Null), else the ten texts (Null, as
// nullopt, past the temperature count). towerNos are the rows' "杆号" texts.
using MarkingRow = std::optional<std::array<std::optional<std::string>, MaxTemps>>;
std::vector<MarkingRow> MarkingColumns(std::span<const std::string> towerNos, const CalcInput& input,
                                       const Results& results);
using schema::inclined_sag::MarkingField;  // "移印长度" & k & "(m)"

}  // namespace kesta::calc::k::inclined_sag

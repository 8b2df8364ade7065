// Tension stringing over a section of spans ("张力放线计算"): the computation behind FormJ1,
// without Qt.
//
// A run is a tensioner (tower 0), n towers (1 .. n, 2 to 30) and a puller (tower n + 1); span k
// (1 .. n + 1) lies between towers k - 1 and k. The window keeps the run in a transposed grid:
// column t + 1 holds tower t, rows 1 .. 10 the quantities (SpanGridCaption), rows 11 .. 19 the
// results written by the save (ResultRows).
//
// What the window does with each part:
// - "计算张力机出口张力" (step 1, mode ObstacleOrSag only): ReadSpanGrid, then
//   ComputeExitTensions, then ShowExitTensions; a Message stops the step and is shown (focus as
//   Message::focus); common::ArithmeticError -> "数据有误,无法继续计算!" ("参数错误",
//   information).
// - "下一步 >>": NextPageCheck; in mode OwnTension ReadSpanGrid.
// - "进行计算" (step 2): CheckStepTwo, then EffectivePulleyCoef, RopeLengthText,
//   ComputePullerForces, ComputeRopeDownPressures, ComputeBlockLoads, OverloadValue;
//   common::ArithmeticError -> "数据有误,无法继续!" ("参数错误", information), what was shown
//   before stays.
// - The save: SaveCheck first, then ResultRows into the grid.
// Every check message is data: text, title, style and the control that takes the focus.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::j::tension_stringing {

inline constexpr int MaxTowers = 30;
inline constexpr int ArraySize = 36;    // every run array: indexes 0 .. 35
inline constexpr int GridRows = 20;     // rows 0 .. 19
inline constexpr double NominalArea = 100;

inline constexpr const char* ObstacleOrSag = "地物障碍或中点控制弛度";
inline constexpr const char* OwnTension = "自定张力";
inline constexpr const char* Tensioner = "张力机";
inline constexpr const char* Puller = "牵引机";

using calc::MessageStyle;

// A message box; focus names the control that takes the focus ("" leaves it). For the focus
// "MSFlexGrid1" the grid's current cell becomes (row, column) first.
struct Message {
    std::string text;
    std::string title;
    MessageStyle style = MessageStyle::Plain;
    std::string focus;
    int row = 0;
    int column = 0;
};

// Messages shown while a step goes on ("方程无解！", the uplift warnings).
using Notify = std::function<void(const Message&)>;

// Column 0 of rows 0 .. 19 ("序号(后-前)" .. "滑车上牵引绳最小下压力 Wk(kN)").
std::string SpanGridCaption(int row);
// The colour of a row caption: 0 default, 1 blue (rows 6 .. 9), 2 red (row 10).
int SpanGridCaptionColour(int row);

// The grid height in twips for the mode and tower count; nullopt leaves it (no mode).
std::optional<int> GridHeightTwips(std::string_view tensionFactor, int towerCount);
// The last row the Down key reaches in the mode: 10, or 5 in any other mode.
int LastEditableRow(std::string_view tensionFactor);
// What a cell editor writes back into row r: trimmed in rows 1, 4 and 8, FormatMagnitude
// elsewhere.
std::string NormaliseCell(int row, std::string_view text);
// The tower count of the list's text: Val rounded to a whole number (half to even).
int TowerCountOf(std::string_view text);

// The run arrays, read from the grid.
struct Run {
    int towerCount = 0;
    std::array<std::string, ArraySize> towerNo{};
    std::array<double, ArraySize> spanLength{};
    std::array<double, ArraySize> spanHeightDiff{};  // magnitudes
    std::array<std::string, ArraySize> spanHeightSign{};
    std::array<double, ArraySize> lineAngle{};  // radians, by tower
    std::array<double, ArraySize> obstacleDistance{};
    std::array<double, ArraySize> obstacleHeightDiff{};
    std::array<std::string, ArraySize> obstacleSign{};
    std::array<double, ArraySize> clearanceRequired{};
    std::array<double, ArraySize> midSpanSag{};
    std::array<double, ArraySize> spanSlopeCos{};
    bool spanDataValid = false;

    double signedHeight(int k) const;    // h_k: -a_k for the sign "-", else a_k
    double signedObstacle(int k) const;  // N_k
    // SpanSlopeCos(k) = l_k / Sqr(a_k² + l_k²) for k = 1 .. n + 1.
    void computeSlopeCos();
};

// The page-1 inputs that the check reads.
struct PageOne {
    std::string tensionFactor;  // "" before a choice
    int towerCount = 0;
    double ropeWeight = 0;
    bool objectChosen = false;  // Combo对象
    double exitPulleyCoef = 0;
    double pullPulleyCoef = 0;
};

// The grid's cells: cells[row][column], rows 0 .. 19, columns 0 .. n + 2.
using Cells = std::vector<std::vector<std::string>>;

enum class ReadStatus { Valid, Refused, Fault };
struct ReadOutcome {
    ReadStatus status = ReadStatus::Fault;
    std::optional<Message> message;  // Refused
};

// The page-1 check: reads the grid into run (what was read up to a failure stays), setting
// row 1 of the tensioner and puller columns and emptying tower cells that read "张力机" or
// "牵引机" (cells changes). Refused: the first failing check's message. Fault: a run-time
// failure (no message).
ReadOutcome ReadSpanGrid(const PageOne& in, Cells& cells, Run& run);

// Step 1.
struct StepOneResults {
    std::array<double, ArraySize> horizontalTension{};   // SpanHorizontalTension, N per line
    std::array<double, ArraySize> rightSupportHeight{};  // RightSupportHeight, m
    std::array<double, ArraySize> exitTension{};         // ExitTension, N per line
};
// Computes every span's horizontal and exit tension; returns the message that stops the
// step, if any (the spans before keep their new values). ArithmeticError on a run-time fault.
// trace receives the items ("\r\0" is the line-break item).
std::optional<Message> ComputeExitTensions(const Run& run, double ropeWeight, double exitPulleyCoef,
                                           StepOneResults& results, std::vector<std::string>& trace,
                                           const Notify& notify);

// A list of columns with one or more rows, for the list views.
struct ListColumn {
    std::string header;
    int widthTwips = 0;
};
struct ListRow {
    std::vector<std::string> cells;  // cells[0] the item's text, then the sub-items
    int colour = 0;                  // 0 default, 1 blue, 2 red
};
struct ListView {
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
};

struct ExitTensionList {
    ListView list;                   // List1
    bool hasControlSpan = false;     // false: no positive exit tension (a run-time failure)
    std::string controlSpan;         // Label_控制档
    std::string largest;             // Label最大张力
};
ExitTensionList ShowExitTensions(const Run& run, const StepOneResults& results);

// "下一步 >>" in mode ObstacleOrSag: " 请先计算架空线水平张力 " when the largest exit tension is
// empty or the run arrays are not the ones step 1 read.
std::optional<Message> NextPageCheck(std::string_view tensionFactor, std::string_view largestText, bool runValid);

// Step 2.
struct PageTwo {
    std::string setTensionText;      // Text整定张力
    std::string largestText;         // Label最大张力
    double ropePulleyCoef = 0;
    std::string ropeCountText;       // Combo导线根数
    std::string pullingRopeWeightText;  // Text钢丝绳自重
};
std::optional<Message> CheckStepTwo(const PageTwo& in);

struct StepTwoInputs {
    std::string tensionFactor;
    double setTension = 0;
    double ropeCount = 0;
    double ropeWeight = 0;
    double pullingRopeWeight = 0;
    double exitPulleyCoef = 0;
    double pullPulleyCoef = 0;
    double ropePulleyCoef = 0;
};
double EffectivePulleyCoef(const StepTwoInputs& in);

// Label_线长: Σ InclinedCatenaryLength(a_k, l_k, w / 100, T_s / 100), "0.0".
std::string RopeLengthText(const Run& run, const StepTwoInputs& in);

struct PullerForces {
    std::array<double, ArraySize> force{};  // PullerForce, i = 1 .. n
    ListView list;                          // List2
    std::string largest;                    // Label_牵引力
};
PullerForces ComputePullerForces(const Run& run, const StepTwoInputs& in, std::vector<std::string>& trace);

struct RopePressures {
    std::vector<std::array<double, ArraySize>> pressure;  // RopeDownPressure(i, k)
    std::array<double, ArraySize> minimum{};              // MinRopeDownPressure(k)
    ListView list;                                        // List3
};
RopePressures ComputeRopeDownPressures(const Run& run, const StepTwoInputs& in, double effectiveCoef,
                                       std::vector<std::string>& trace);

// The block quantities with the lines strung through to the puller (position n + 1).
struct BlockLoads {
    std::array<double, ArraySize> strungSpanTension{};
    std::array<double, ArraySize> frontAngle{};
    std::array<double, ArraySize> backAngle{};
    std::array<double, ArraySize> wrapAngle{};
    std::array<double, ArraySize> blockTilt{};
    std::array<double, ArraySize> hangerTension{};
    ListView list;  // List4
};
BlockLoads ComputeBlockLoads(const Run& run, const StepTwoInputs& in, double effectiveCoef,
                             std::vector<std::string>& trace, const Notify& notify);

// Label_牵引机过载保安值: CStr(Int(Val(force) × Val(factor))).
std::string OverloadValue(std::string_view largestForceText, std::string_view factorText);

// The save's first check: Val(factor) < 1 -> " 请输入: 牵引机过载保安值 " ("缺少参数").
std::optional<Message> SaveCheck(std::string_view factorText);

// Rows 11 .. 19 as the save writes them: rows[i][c] for row 11 + i and column c (0 .. n + 2);
// nullopt keeps the cell's text.
using ResultCells = std::vector<std::vector<std::optional<std::string>>>;
ResultCells ResultRows(int towerCount, const StepOneResults& one, const PullerForces& forces,
                       const RopePressures& pressures, const BlockLoads& blocks);

// The run-time failures of the two steps.
Message StepOneRuntimeFailure();  // "数据有误,无法继续计算!", "参数错误", information
Message StepTwoRuntimeFailure();  // "数据有误,无法继续!", "参数错误", information

// The last n characters of a UTF-8 text.
std::string LastChars(std::string_view text, int n);

}  // namespace kesta::calc::j::tension_stringing

// The conductor length of a tension section ("架空线线长计算"): the computation behind FormL1,
// without Qt.
//
// The section runs from the row of the start tower up to the row before the end tower of the
// span table "档距" (in stored order); its length is the sum of the inclined catenary lengths
// of those spans at the horizontal stress, with the specific load weight / cross-section of
// the chosen wire. What the window does with Calculate, inside its run-time guard:
// - Failure -> its message box (information icon). Focus "DBGrid": the grid takes the focus,
//   with the cell (row - 1, column) current when row > 0; another name: that control; "":
//   the focus stays.
// - Result -> Text线长 and Text档距 receive the texts; saving is enabled.
// - common::ArithmeticError -> "数据有误,无法继续计算!" titled "参数错误" (RuntimeFailure):
//   more than MaxRows rows, a tower number beyond the single range, no usable specific load,
//   an overflow. The results stay empty.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/routines/calc_message.h"

namespace kesta::calc::l::line_length {

// At most this many rows of the span table take part in a calculation.
inline constexpr int MaxRows = 100;
inline constexpr const char* GridName = "DBGrid";

using Failure = CalcFailure;

// One row of the work table as stored; a Null field reads as "".
struct SpanRow {
    std::string towerNo;     // "杆号"
    std::string span;        // "档距(m)", to the next tower
    std::string heightDiff;  // "悬挂点高差(m)", to the next tower (its sign plays no part)
};

// The window's inputs: the box texts and the numbers their change handlers keep, and the wire
// data of the chosen wire (0 until one was chosen).
struct Inputs {
    std::string startText;  // Text开始杆号
    std::string endText;    // Text结束杆号
    double start = 0;       // StartPoleNo
    double end = 0;         // EndPoleNo
    std::string wireText;   // Combo对象: "地线", "导线" or "" (none chosen)
    double stress = 0;      // HorizontalStress, MPa
    double wireWeight = 0;  // N/m
    double wireArea = 0;    // mm²
};

struct Result {
    double length = 0;     // S, m
    double totalSpan = 0;  // L, m
    std::string lengthText;     // "####0.000"
    std::string totalSpanText;  // "####0.000"
};

struct Outcome {
    std::optional<Failure> failure;
    Result result;
};

// The checks in their order, then the sums. Throws common::ArithmeticError on a run-time
// failure.
Outcome Calculate(const Inputs& in, std::span<const SpanRow> rows);

// "数据有误,无法继续计算!", "参数错误", information icon.
Failure RuntimeFailure();

}  // namespace kesta::calc::l::line_length

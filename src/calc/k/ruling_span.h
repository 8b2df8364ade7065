// Ruling span of a tension section ("代表档距"): the computation behind FormK1, without Qt.
//
// What the window does with each part of this interface:
// - On "进行计算" (inside its run-time guard, no Clear first): call
//     Calculate(Combo_档数 text, the cell texts of rows 1..SpanCount of MSFlexGrid1)
//   * Failure  -> show failure.message in a message box titled failure.title (style
//                 information); when failure.focus is "MSFlexGrid1", set the grid's current
//                 cell to (failure.row, failure.column) and give the grid the focus (the cell
//                 editor opens there); an empty focus leaves the focus where it is. End.
//   * Result   -> Text代表档距 := result.text; enable Cmd保存(2) and (3).
//   * common::ArithmeticError thrown (a cell such as "1e400", an overflowing sum) -> the
//                 window's run-time message RuntimeFailure() ("数据有误,无法继续计算!",
//                 "参数错误", information); nothing is written.
// - The window has no trace.
// - The record's span fields are named by SpanLengthField(i) / SpanHeightField(i).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::k::ruling_span {

inline constexpr int MaxSpans = 30;

using calc::MessageStyle;

// A message box to show instead of a result.
using Failure = CalcFailure;

// The texts of one grid row: column 1 (length L) and column 2 (height difference h).
struct SpanCells {
    std::string length;
    std::string heightDifference;
};

// One span as numbers, in metres.
struct SpanValues {
    double length = 0.0;
    double heightDifference = 0.0;
};

struct Result {
    double rulingSpan = 0.0;
    std::string text;  // for Text代表档距: the ruling span formatted "####0.000"
};

using Outcome = std::variant<Result, Failure>;

// " 请输入 " & i & " 号档距!"
std::string MissingLengthMessage(int span);

// The 1-based number of the first span whose length reads as 0, reading the cells in the
// window's order (L1, h1, L2, h2, ...); std::nullopt when every span has a length.
// ArithmeticError when a cell read before that span overflows.
std::optional<int> FirstSpanWithoutLength(std::span<const SpanCells> spans);

// A = Σ L/cos φ, B = Σ L³·cos² φ, C = Σ L, cos φ = L/√(L² + h²); ruling span = A·√(B/C³).
// ArithmeticError on a zero-length span, an empty list or an overflow.
double RulingSpan(std::span<const SpanValues> spans);

// The text of Text代表档距: "####0.000".
std::string RulingSpanText(double rulingSpan);

// The checks and the computation of "进行计算": an empty span-count text gives " 请输入档数 "
// ("缺少参数", no focus change); span i without length gives MissingLengthMessage(i)
// ("参数错误", focus the grid at (i, 1)). spans holds the rows 1..SpanCount.
// ArithmeticError on an arithmetic fault.
Outcome Calculate(std::string_view spanCountText, std::span<const SpanCells> spans);

// The run-time failure of the calculation: "数据有误,无法继续计算!", "参数错误", information.
Failure RuntimeFailure();

// Record field names of span i (1..30): "档距 L<i>(m)" and "高差 h<i>(m)".
std::string SpanLengthField(int span);
std::string SpanHeightField(int span);

}  // namespace kesta::calc::k::ruling_span

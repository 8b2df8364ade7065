// The simple loop cableway: the computation behind FormF2, without Qt.
//
// A loop over n spans (2 to 10) between the supports 1 to n+1, rising from left to right. The
// carrying rope takes the loaded carriers, the return rope the emptied ones, the traction rope
// pulls them. In the largest span the state-change equation gives the carrying rope's tension
// under the single heaviest load and under continuous multi-piece haulage and the return rope's
// under the empty carriers; from these follow the tensions at every support, the traction
// forces, and what the ropes put on each support (horizontal, uplift, downward, wind).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::f::loop_cableway {

constexpr int MaxSpans = 10;

struct Rope {
    std::string kind;  // 种类, as shown
    double D = 0, S = 0, w = 0, E = 0, T = 0;
};

enum RopeIndex { Carrying = 0, Return = 1, Traction = 2 };

struct Inputs {
    int n = 0;                              // 档数
    std::array<double, MaxSpans + 1> L{};   // element i for span i
    std::array<double, MaxSpans + 1> h{};
    std::array<bool, MaxSpans + 1> hEmpty{};  // the height cell of span i is an empty text
    std::array<Rope, 3> rope;               // 承载索, 返空索, 牵引索
    double V暴风 = 0, So承 = 0, So牵 = 0;
    double Po单 = 0, P车单 = 0, S单 = 0;
    double Po多 = 0, P车多 = 0, S多 = 0, Po罐 = 0, m = 0;
    double α1 = 0, α末 = 0;  // radians
};

// One cell of a result grid: its text ("" when the calculation leaves it empty) and, in the
// tension grid, whether it shows red.
struct Cell {
    std::string text;
    bool red = false;
};

struct Result {
    // MSFlexGrid_应力 rows 1 to 3, columns 1 to 3 (承载索, 返空索, 牵引索).
    std::array<std::array<Cell, 3>, 3> tension{};
    // MSFlexGrid_结果 rows 1 to 20, one column per support in the grid's order: "1左", "1右",
    // the inner supports 2 to n, "末左", "末右" (n + 3 columns).
    std::array<std::vector<std::string>, 20> forces;
};

// The trace item that stands for a line end: a lone carriage return, no "; " after it.
inline const std::string LineEnd = "\r";

// The checks of "计算 >>" in order; nullopt when every input passes. A grid failure names the
// grid and the cell (row, column) that takes the focus.
std::optional<CalcFailure> Check(const Inputs& in);

// The calculation. Appends the trace items ("P计单=17.059" ...) and LineEnd markers to trace
// as it goes, so that the items before a failure are there. ArithmeticError on a division by
// zero, an overflow, an invalid operation, a 16-bit piece count out of range or a Newton
// iteration that does not settle.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::f::loop_cableway

// Half-diagonal setting-out of a tension tower's inserted main-member foundation: the
// computation behind FormG8, without Qt.
//
// The column of the foundation leans outward along the leg with the slope coefficient tgα on
// both axes, so every control point lies at the same offset x from the tower centre on both
// axes and √2·x from the centre peg along the half diagonal. The column top stands at the half
// root opening L; a point z below the column top is shifted outward by z·tgα.
//
// The window keeps the nine inputs as the numbers of their boxes; on "进行计算" it runs Check
// (the first failure: message box, title, no icon, focus on the named box) and then Compute,
// whose texts go into the eleven result boxes. The trace of this window holds no named value.
#pragma once

#include <optional>
#include <string>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::half_diagonal {

struct Inputs {
    double L = 0.0;      // Text_L: half root opening of the foundation, m
    double M = 0.0;      // Text_M: column width, m
    double tgAlpha = 0.0;  // Text_tgα: slope coefficient
    double h = 0.0;      // Text_h1: column height, m
    double H = 0.0;      // Text_H: full foundation height, m
    double S = 0.0;      // Text_S: slab top width, m
    double D = 0.0;      // Text_D: slab bottom width, m
    double A = 0.0;      // Text_A: half root opening of the angle's ridge top, m
    double delta = 0.0;  // Text_Δ: projection of the positioning block above the base, m
};

// The distances from the centre peg, m.
struct Result {
    double Lo = 0, Lo1 = 0;  // column top: outer, inner corner
    double L1 = 0, L11 = 0;  // column bottom
    double L2 = 0, L21 = 0;  // slab top
    double L3 = 0, L31 = 0;  // slab bottom
    double L4 = 0;           // centre of the slab bottom
    double Lj = 0;           // hole centre of the angle's base plate
    double Lj1 = 0;          // top of the angle's ridge
};

// The checks of "进行计算" in record order (L, M, tgα, h, H, S, D, A, Δ); the first failure.
std::optional<CalcFailure> Check(const Inputs& in);

// The distances; ArithmeticError on an overflow.
Result Compute(const Inputs& in);

// A value as its box shows it: "0.000".
std::string Text(double value);

}  // namespace kesta::calc::g::half_diagonal

// The layout of a group of ground turning pulleys that lead a pulling rope round a change of
// direction: the computation behind FormJ8, without Qt.
//
// The incoming and the outgoing rope make the angle α; the rope turns by π − α, shared evenly by
// n pulleys standing on an arc, so neighbouring pulleys stand β = (π − α) / n apart, the first
// and the last γ = (π − (n − 1) · β) / 2 from the x axis, and each pulley carries the resultant
// P = 2 · T · sin(β / 2) of the rope tension T (kN) on its two sides. A single pulley takes the
// whole turn: β = π − α, γ = π / 2, P = 2 · T · cos(α / 2).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/routines/calc_message.h"

namespace kesta::calc::j::turning_pulleys {

struct Inputs {
    std::string αText;  // the text of Text_α, in degrees
    double n = 0;       // pulleys
    double T = 0;       // kN
};

// The checks of "进行计算" in order (information icon, the focus on the box): α empty, α of 180°
// or more, n = 0, n below 1 (a count the box lets through), T = 0.
std::optional<CalcFailure> Check(const Inputs& in);

struct Result {
    double β = 0;  // rad
    double γ = 0;  // rad
    double P = 0;  // kN
};

// α from its text in degrees; common::ArithmeticError on an overflow.
Result Compute(const Inputs& in);

// The texts shown: P as "####0.000", the angles in degrees, minutes and seconds.
std::string PText(const Result& r);
std::string βText(const Result& r);
std::string γText(const Result& r);

// What Text_n shows on leaving it: the largest whole number not above the text's value ("" and
// letters give "0", 3.7 gives "3", −2.5 gives "-3"); a text beyond the range of numbers stays.
std::string WholeCountText(std::string_view text);

}  // namespace kesta::calc::j::turning_pulleys

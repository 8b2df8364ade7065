// The contact check of a lower pulling steel rope under an upper conductor in the same span:
// the computation behind FormJ4, without Qt.
//
// The conductor sags f导线 = W导线 · l² · 0.001 / (8 · H导线) at mid-span (weights in N/m, tensions
// in kN, lengths in m). With the conductor Δ1 and Δ2 above the rope at the two suspension points
// and a clearance δ to keep, the rope must sag at least D = f导线 + δ − (Δ1 + Δ2) / 2 at mid-span;
// its sag shrinks as its tension grows, so its horizontal tension may reach
// Hmax = W牵 · l² · 0.001 / (8 · D). Where D ≤ 0 the rope never comes too close: no limit.
#pragma once

#include <optional>
#include <string>

#include "common/routines/calc_message.h"

namespace kesta::calc::j::rope_contact {

struct Inputs {
    double W导线 = 0;  // N/m, the upper conductor
    double W牵 = 0;    // N/m, the lower pulling rope
    double H导线 = 0;  // kN, one upper conductor's horizontal tension
    double Δ1 = 0;     // m, conductor above rope at the left suspension point
    double Δ2 = 0;     // m, the same at the right
    double δ = 0;      // m, the least clearance
    double l = 0;      // m, the span
};

// The checks of "进行计算" in order: every input must be other than 0 (titled "缺少参数", the
// information icon, the focus on the missing box).
std::optional<CalcFailure> Check(const Inputs& in);

struct Result {
    double f导线 = 0;  // m
    double D = 0;      // m
    std::optional<double> Hmax;  // kN; none where D ≤ 0
};

// common::ArithmeticError on an overflow.
Result Compute(const Inputs& in);

// What Text_Hmax shows: Hmax as "#####0.0", or "无限制".
std::string ResultText(const Result& r);

}  // namespace kesta::calc::j::rope_contact

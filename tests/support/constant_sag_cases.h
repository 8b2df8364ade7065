// The constant-sag stringing case the computation tests and the benchmark share.
#pragma once

#include "calc/j/constant_sag_stringing.h"

namespace kesta::test {

// Four conductors of 20 N/m on a rope of 10 N/m, C = 100 m, h = 10 m with the tension-machine
// side the lower one, l = 1000 m (or the span given), B = 60 m.
inline calc::j::constant_sag::Inputs ConstantSagExample(double L = 1000) {
    calc::j::constant_sag::Inputs in;
    in.n = 4;
    in.w1 = 20;
    in.w = 10;
    in.C = 100;
    in.h = 10;
    in.hGiven = true;
    in.side = calc::j::constant_sag::SideLow;
    in.L = L;
    in.B = 60;
    return in;
}

}  // namespace kesta::test

// The piping check at the pit bottom: the computation behind FormG3, without Qt.
//
// Ground water that flows around the toes of the retaining boards cannot lift the sand of the
// pit bottom when the boards reach t = K · 5 · h / γ' below it: K the safety factor, h the
// distance from the ground-water level down to the pit bottom (m), γ' the buoyant unit weight of
// the sand below the pit bottom (kN/m3); 5 is a fixed factor in kN/m3.
#pragma once

#include <optional>
#include <string>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::piping {

struct Inputs {
    double K = 0;
    double h = 0;
    double γ = 0;
};

// The checks of "进行计算" in order (each titled "缺少参数", no icon, the focus on its box):
// K below 1 (a missing K is 0), h = 0, γ' = 0.
std::optional<CalcFailure> Check(const Inputs& in);

// t in m; common::ArithmeticError when it is beyond the double range.
double Compute(const Inputs& in);

// t as the result label shows it ("###0.0").
std::string ResultText(double t);

}  // namespace kesta::calc::g::piping

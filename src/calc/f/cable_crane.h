// The cable-crane cableway: the computation behind FormF4, without Qt.
//
// A carrying rope hung over one span L with the height difference h between its supports, a
// trolley drawn along it by a traction rope, and the load hanging from the trolley on a hoisting
// rope reeved through a pulley block of n working lines, raised at most Hmax. From the loads, the
// rope weights per metre (N/m), the breaking forces and the no-load central sag ratios the
// largest tension of each rope follows in closed form; each is admissible when it does not exceed
// its allowable tension (breaking force over 2.7, 4 and 6).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::f::cable_crane {

struct Inputs {
    double L = 0, h = 0;
    double So承 = 0, So牵 = 0;
    double P货 = 0, P车 = 0;
    double W承 = 0, W牵 = 0, W升 = 0;  // N/m
    double P承 = 0, P牵 = 0, P升 = 0;  // breaking forces, kN
    double n = 0, Hmax = 0;
    bool hEmpty = true;  // the text of Text_h is empty (0 is a level span)
};

// The three ropes in the order carrying, traction, hoisting.
enum Rope { Carrying = 0, Traction = 1, Hoisting = 2 };

struct Result {
    double K冲 = 0, cos = 0, P = 0, Z1 = 0;
    double βmax = 0;                   // radians
    std::array<double, 3> tension{};    // T承, T牵, T升
    std::array<double, 3> allowable{};  // P承 / 2.7, P牵 / 4, P升 / 6
    // Whether the allowable tension is at least the rope's tension (equality is admissible).
    std::array<bool, 3> admissible{};
    bool allAdmissible() const { return admissible[0] && admissible[1] && admissible[2]; }
};

// The checks of "进行计算" in order; nullopt when every input is there.
std::optional<CalcFailure> Check(const Inputs& in);

// The tensions. The trace receives "K冲=", "cos=", "P=", "Z1=" (each "0.000") and "βmax=" with
// the angle in signed degrees, minutes and seconds. ArithmeticError on a division by zero, an
// overflow or a square root out of its domain.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::f::cable_crane

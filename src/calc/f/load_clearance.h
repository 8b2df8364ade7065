// The load's clearance above an obstacle in one cableway span: the computation behind FormF3,
// without Qt.
//
// The carrying rope of the span is an elastic rope whose no-load horizontal tension follows from
// the sag ratio of the line's largest span; the horizontal tension with the design load standing
// at the obstacle (distance X from the lower support) comes from the rope's state-change equation
// by Newton's method; the loaded sag below the chord there, the carriage and the load are taken
// from the chord's height above the obstacle. A negative clearance y means the load strikes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::f::load_clearance {

inline constexpr const char* Higher = "较高";  // Option_障碍高低(1): the obstacle top above the lower support's ground
inline constexpr const char* Lower = "较低";   // Option_障碍高低(2): below it

struct Inputs {
    double L = 0, h = 0;
    double H支架 = 0;       // the lower support's rope point above its ground
    double Lmax = 0;
    double X = 0;           // the obstacle's horizontal distance from the lower support
    double H障 = 0;         // the obstacle height, a magnitude; the position gives its sign
    std::string position;   // Higher, Lower or "" (not chosen)
    double E = 0, S = 0;    // kN/cm², cm²
    double Pc = 0, Pd = 0;  // kN
    double W承 = 0, W牵 = 0;  // N/m
    double b = 0, c = 0;
    double So = 0;
    bool hEmpty = true;     // the texts of Text_h and Text_h障 are empty (0 is a value)
    bool H障Empty = true;
};

struct Result {
    double H = 0;   // the loaded horizontal tension, kN
    double dl = 0, S0 = 0, F0 = 0, fD = 0;
    double y = 0;   // the clearance, m
};

// The checks of "进行计算" in order; nullopt when every input is there. The missing position
// names no focus.
std::optional<CalcFailure> Check(const Inputs& in);

// The clearance. The trace receives "H承=", "dl=", "S0=", "F0=", "fD=" (each "0.000").
// ArithmeticError on a division by zero, an overflow, a square root out of its domain, or a
// Newton iteration that does not settle within its step cap.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::f::load_clearance

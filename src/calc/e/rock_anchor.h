// Allowable pull of a rock anchor: the computation behind FormE8, without Qt.
//
// A steel bar is set with concrete into a hole drilled in rock, inclined to the ground. Four
// resistances (kN): the shear of the inverted rock cone the anchor would pull out (T1), the bond
// between concrete and rock (T2), the bond between concrete and bar (T3) and the bar's tensile
// capacity (T4); the allowable pull T is the least of them over the overall safety factor K.
// d and m in cm, H in m, angles in radians, P and σ in MPa, τ1 and τ2 in kPa, γ in kN/m³.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::e::rock_anchor {

// The rock types (Option_岩石(1) .. (5)) and bar shapes (Option_锚杆(1), (2)) as captioned.
extern const std::vector<std::string> RockTypes;
inline constexpr const char* ThreadedBar = "螺纹钢";
inline constexpr const char* RoundBar = "圆钢";

// The recommended values shown beside H, τ1 and φ for a rock type (shown only, never used).
struct Recommended {
    std::string H, tau1, phi;
};
std::optional<Recommended> RecommendedFor(const std::string& rockType);

struct Inputs {
    std::string rockType;  // "" when none is chosen
    std::string barShape;  // "" when none is chosen
    double d = 0;          // bar diameter (cm)
    double alpha = 0;      // angle of the bar to the ground (rad)
    double m = 0;          // hole diameter (cm)
    double gamma = 0;      // unit weight of the rock (kN/m³)
    double P = 0;          // compressive strength of the concrete (MPa)
    double sigma = 0;      // yield strength of the bar (MPa)
    double H = 0;          // depth along the bar (m)
    double phi = 0;        // apex angle of the failure cone (rad)
    double tau1 = 0;       // shear strength of the rock (kPa)
    double tau2 = 0;       // bond strength of concrete and rock (kPa)
    double k2 = 0;         // safety factor of τ2
    double K = 0;          // overall safety factor
};

struct Result {
    double T1 = 0, T2 = 0, T3 = 0, T4 = 0;
    double k = 0;  // the bond coefficient of the bar shape
    double T = 0;  // the least resistance / K
};

// The checks of "进行计算" in order. A rock type or bar shape that is no caption counts as not
// chosen.
std::optional<CalcFailure> Check(const Inputs& in);

// The four resistances and T; the trace receives "T1=", "T2=", "k=", "T3=" and "T4=" ("0.000").
// ArithmeticError on an overflow.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::e::rock_anchor

// Allowable pull of a helical (screw) ground anchor: the computation behind FormE7, without Qt.
//
// A steel shaft of diameter d carries one helix ("单片") or a top helix with further helices
// below it ("多片"), screwed into clay or sand. The ultimate pull-out resistance T (kN) depends
// on the soil, the helix count and, for one helix, on r = H / D: the shallow formula up to 6,
// the deep one from 10 and a linear blend between them. The window shows T / K. Lengths in m,
// Cu in MPa (× 1000 to kPa), γ in kN/m³, φ in radians.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::e::helical_anchor {

inline constexpr const char* OneHelix = "单片";        // Option_螺旋片数(1)
inline constexpr const char* SeveralHelices = "多片";  // Option_螺旋片数(2)
inline constexpr const char* Clay = "粘土";            // Option_土质(1)
inline constexpr const char* Sand = "砂土";            // Option_土质(2)

struct Inputs {
    std::string helixCount;  // "" when none is chosen
    std::string soil;        // "" when none is chosen
    double H = 0;            // depth of the top helix below ground
    double D = 0;            // diameter of the top helix
    double d = 0;            // shaft diameter
    double Hlow = 0;         // total length of the lower helices (H下)
    double Dlow = 0;         // mean diameter of the lower helices (D下)
    double Cu = 0;           // undrained shear strength (MPa), clay
    double gamma = 0;        // unit weight (kN/m³), sand
    double phi = 0;          // friction angle (rad), sand
    double K = 0;            // safety factor
};

// Whether the shaft diameter is asked for: several helices, or one with H / D of 6 or more.
bool NeedsShaft(const std::string& helixCount, double H, double D);

struct Result {
    double T = 0;                     // ultimate resistance before the safety factor (kN)
    double allowable = 0;             // T / K
    double T6 = 0, T10 = 0;           // the blend's ends (one helix, 6 < r < 10)
    double Ku = 0, Nq = 0, Nu = 0;    // 0 where the case does not use them
};

// The checks of "进行计算" in order. A helix count or soil that is no caption counts as not
// chosen.
std::optional<CalcFailure> Check(const Inputs& in);

// T and T / K; the trace receives "T6=" and "T10=" (blend only), "Nq=" and "Ku=" (sand) or
// "Nu=" (clay), and "T=" ("0.000"). ArithmeticError on an overflow (e^(π·tan φ) for φ near 90°).
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::e::helical_anchor

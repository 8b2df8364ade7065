// Corrugated retaining plates of a round deep pit held by steel rings: the computation behind
// FormG1, without Qt.
//
// The rings are placed from the pit bottom upwards. At each ring's depth d the earth pressure at
// rest Q = γ·k0·d loads the plate; the spacing to the next ring above is the largest of 0.3,
// 0.4 … 1.0 m at which the plate's bending stress L²·Q·100 / (8·W板) stays within its allowable
// stress. The ring carries Q·R·L; its allowable force is its strength σ·A, and for a slender
// ring (λ = R/i ≥ 51) no more than the buckling force 6.3·I/R³. The steps run in doubles as the
// running sums of the spacings do, so the depths carry the same tiny deviations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::retaining_rings {

// The most rings the list holds.
inline constexpr int MaxRings = 30;

struct Inputs {
    double k0 = 0, H = 0, R = 0, γ = 0, A撑 = 0, I撑 = 0, r = 0, t = 0, σ撑极限 = 0, σ板极限 = 0;
};

struct Ring {
    double depth = 0;    // below the ground surface, m
    double spacing = 0;  // to the next ring above, m
};

struct Result {
    std::vector<Ring> rings;  // from the bottom upwards
    double P = 0;             // the largest ring force, kN
    double Pmax = 0;          // the ring's allowable force, kN (0 when no ring is placed)
    bool tooManyRings = false;  // the loop ended at the 30th ring
    // What stays without a ring above the 30th one: the depth of the next ring that would be
    // placed (0 when the 30th ring's spacing reaches the ground surface).
    double unlined = 0;
};

// The last ring lies this close below the ground surface or closer: the pit is lined to the top.
inline constexpr double LinedToTop = 0.01;

// The checks of "进行计算" in order.
std::optional<CalcFailure> Check(const Inputs& in);

// The rings and forces; the trace receives its items, an empty item standing for a line end.
// A bottom spacing below 0.3 m ends in NoSpacing (the trace so far stays); ArithmeticError on an
// overflow or a division by zero.
struct NoSpacing {
    CalcFailure failure;
};
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::g::retaining_rings

// The rotating lift the computation tests and the benchmark share.
#pragma once

#include "calc/i/erected_structure.h"
#include "calc/i/rotating_lift.h"

namespace kesta::test {

// Two lifting points, two sling sets, two gin poles 16 m long at 70°, on a 20 m tower of two
// segments (10 and 20 kN, the lighter at the top), moments wanted.
inline calc::i::rotating_lift::LiftingInput RotatingTwoPointTower() {
    namespace rl = calc::i::rotating_lift;
    namespace er = calc::i::erected;
    constexpr double Deg = 3.14159265358979 / 180.0;
    rl::LiftingInput in;
    in.liftPoints = 2;
    in.slingSets = 2;
    in.ginPoles = 2;
    in.brakeRopes = 2;
    in.mu = 0.9;
    in.blockLines = 4;
    in.guys = 2;
    in.momentsWanted = rl::MomentsYes;
    in.kind = rl::KindTower;
    in.e = 16;
    in.xi = 70 * Deg;
    in.T0 = 5;
    in.d0 = 1;
    in.dx = 1;
    in.dy = 1;
    in.x = 12;
    in.a = 25;
    in.L1 = 8;
    in.L2 = 6;
    in.r = 8;
    in.y = 2;
    in.effectiveLength = rl::EffectiveLength(in.e, in.y, 2);
    in.segments = {{10, 10}, {10, 20}};
    const er::StructureMass m = er::TowerWeight(in.segments, 0, 0);
    in.structureWeight = m.weight;
    in.centreHeight = m.centre;
    return in;
}

}  // namespace kesta::test

// The four-point erection cases that the computation tests and the benchmark share.
#pragma once

#include <string>

#include "calc/i/four_point_lift.h"

namespace kesta::test {

namespace fpl = calc::i::four_point_lift;

// A self-supporting tower of two segments (10 m of 10 kN at the top, 20 m of 40 kN below: j = 50,
// k = 13, H = 30) lifted with two gin poles of 14 m spread 4 m at 60°, two sling sets 3 m apart,
// lifting points b 4, c 6, d 4, e 8 from the top down, slings s 6 and r 6, the anchor 25 m off.
inline fpl::LiftingInput FourPointTower(const char* position) {
    fpl::LiftingInput in;
    in.ginPoleCount = 2;
    in.slingSetCount = 2;
    in.brakeRopeCount = 2;
    in.mu = 0.9;
    in.blockLines = 1;
    in.towerForm = fpl::KindSelfSupporting;
    in.momentsWanted = fpl::MomentsYes;
    in.centreKnown = "";
    in.position = position;
    in.b = 4, in.c = 6, in.d = 4, in.e = 8, in.z = 0;
    in.g = 14, in.a = 60 * 3.14159265358979 / 180, in.f = 4;
    in.s = 6, in.r = 6, in.n = 25, in.i = 3;
    in.m = std::string(position) == fpl::Middle ? 0.01 : 2;
    in.segmentCount = 2;
    in.segments = {{10, 10}, {20, 40}};
    const auto mass = calc::i::erected::TowerWeight(in.segments, 0, 0);
    in.structureWeight = mass.weight;
    in.centreHeight = mass.centre;
    return in;
}

// The same rig under two equal-diameter poles of 18 m and 20 kN each (j = 40, k = 9), its lifting
// points closer (b 3, c 4, d 3, e 6), the pivot 1 m above the butt.
inline fpl::LiftingInput FourPointPole(const char* position) {
    fpl::LiftingInput in = FourPointTower(position);
    in.towerForm = fpl::KindPole;
    in.segments.clear();
    in.segmentCount = 10;
    in.b = 3, in.c = 4, in.d = 3, in.e = 6, in.z = 1;
    in.poleCount = 2;
    in.pole.height = 18;
    in.pole.innerSmall = in.pole.innerBig = 0.1;
    in.pole.outerSmall = in.pole.outerBig = 0.2;
    in.pole.singleWeight = 20;
    const auto mass = calc::i::erected::PoleWeight(in.pole, 2);
    in.structureWeight = mass.weight;
    in.centreHeight = mass.centre;
    return in;
}

}  // namespace kesta::test

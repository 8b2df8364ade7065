// The erection cases that the computation tests, the window tests and the benchmark share.
#pragma once

#include "calc/i/falling_gin_pole.h"

namespace kesta::test {

namespace fgp = calc::i::falling_gin_pole;

// A 30 m self-supporting tower in three segments (lightest at the top), two gin poles inside,
// two sling sets; the spacings of the missing lifting points keep the window's placeholders.
inline fgp::LiftingInput Tower(int liftPoints) {
    fgp::LiftingInput in;
    in.liftPointCount = liftPoints;
    in.ginPoleCount = 2;
    in.slingSetCount = 2;
    in.brakeLegCount = 2;
    in.blockLineCount = 4;
    in.blockEfficiency = 0.9;
    in.poleCount = 2;
    in.momentsWanted = fgp::MomentsYes;
    in.centreKnown = fgp::CentreKnownNo;
    in.structureType = fgp::KindSelfSupporting;
    in.ginPolePosition = fgp::SupportInner;
    in.poleType = fgp::PoleTapered;
    in.twinPoleLayout = fgp::TwinParallel;
    in.s = 0.3;
    in.o = 4;
    in.p = 4;
    in.q = 6;
    in.i = 2;
    in.f = 6;
    in.c = 6;
    in.e = 15;
    in.g = 60 * (3.14159265358979 / 180.0);
    in.d = 4;
    in.n = 40;
    in.m = 2;
    in.r = 6;
    in.a = 3;
    in.b = 3;
    in.h = 3;
    if (liftPoints < 3) {
        in.q = 14;
        in.p = 0.1;
        in.r = 0.2;
        in.h = in.b;
    }
    if (liftPoints == 1) {
        in.o = 0.1;
        in.b = in.h = in.a;
    }
    in.segments = {{10, 10}, {10, 20}, {10, 30}};
    in.w = 8;
    in.v = 4;
    fgp::StructureMass sm = fgp::TowerWeight(in.segments, 0, 0);
    in.structureWeight = sm.weight;
    in.centreHeight = sm.centre;
    return in;
}

}  // namespace kesta::test

// The erection cases that the computation tests, the window tests and the benchmark share.
#pragma once

#include <string>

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

// A 20 m tapered two-column pole with cross-arms and braces, rigged as Tower(liftPoints).
inline fgp::LiftingInput Pole(int liftPoints, const char* kind = fgp::KindPole) {
    fgp::LiftingInput in = Tower(liftPoints);
    in.structureType = kind;
    in.i = in.f = in.c = 0;
    in.segments.clear();
    in.pole = {20, 0.4, 0.2, 0.3, 0.15, 15, 2, 19, 1, 17, 0, 0, 1, 15, 10, 0, 0};
    fgp::StructureMass sm = fgp::PoleWeight(in.pole, in.poleCount);
    in.structureWeight = sm.weight;
    in.centreHeight = sm.centre;
    return in;
}

// A V-guyed pair of equal 0.4 m poles, 20 m, with a lower cross-arm, the gin poles inside the
// V (w = 3 m, v = 0.5 m), rigged as Tower(liftPoints).
inline fgp::LiftingInput VGuyedPair(int liftPoints) {
    fgp::LiftingInput in = Pole(liftPoints, fgp::KindVGuyed);
    in.poleType = fgp::PoleEqualDiameter;
    in.twinPoleLayout = fgp::TwinVGuyed;
    in.pole.innerBig = in.pole.innerSmall = 0.01;
    in.pole.outerBig = in.pole.outerSmall = 0.4;
    in.pole.upperArmWeight = in.pole.braceWeight = 0;
    in.pole.upperArmHeight = in.pole.upperBraceHeight = in.pole.lowerBraceHeight = 0;
    in.pole.w = 3;
    in.pole.v = 0.5;
    fgp::StructureMass sm = fgp::PoleWeight(in.pole, in.poleCount);
    in.structureWeight = sm.weight;
    in.centreHeight = sm.centre;
    return in;
}

// Seconds of a "+dd°mm′ss″" angle text, with its sign.
inline long DmsSeconds(const std::string& t) {
    const std::string deg = "°", min = "′";
    const std::size_t a = t.find(deg), b = t.find(min);
    const long v = std::stol(t.substr(1, a - 1)) * 3600 + std::stol(t.substr(a + deg.size(), 2)) * 60 +
                   std::stol(t.substr(b + min.size(), 2));
    return t[0] == '-' ? -v : v;
}

}  // namespace kesta::test

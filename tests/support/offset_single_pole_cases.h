// The offset single-pole cases that the computation tests and the benchmark share.
#pragma once

#include <string>

#include "calc/i/offset_single_pole.h"

namespace kesta::test {

namespace osp = calc::i::offset_single_pole;

// A uniform pole of 15 m and 20 kN (k = 7.5 m) lifted with a gin pole of 8 m at 60° in the side
// view, 0.5 m aside of the axis; the lifting points above the centre of gravity (B 11, 10 or
// 9.2 m from the butt); the missing lifting points keep the window's placeholders.
inline osp::LiftingInput OffsetPole(const char* position, int points) {
    osp::LiftingInput in;
    in.liftPoints = points;
    in.position = position;
    in.momentsWanted = osp::MomentsYes;
    in.centreKnown = osp::CentreKnownNo;
    in.poleType = osp::PoleEqualDiameter;
    in.mu = 0.9;
    in.blockLines = 1;
    in.o = points >= 2 ? 3 : 0.1;
    in.p = points == 3 ? 2 : 0.1;
    in.q = points == 1 ? 9 : points == 2 ? 7 : 6;
    in.z = 0;
    in.m = std::string(position) == osp::Middle ? 0.1 : 1;
    in.n = 20;
    in.e = 8;
    in.x = 0.5;
    in.g = 60 * 3.14159265358979 / 180;
    in.y = 5;
    in.r = points == 3 ? 2.5 : 0.2;
    in.pole.height = 15;
    in.pole.innerSmall = in.pole.innerBig = 0.01;
    in.pole.outerSmall = in.pole.outerBig = 0.02;
    in.pole.singleWeight = 20;
    const auto mass = osp::PoleWeightAndCentre(in.pole);
    in.structureWeight = mass.weight;
    in.centreHeight = mass.centre;
    return in;
}


}  // namespace kesta::test

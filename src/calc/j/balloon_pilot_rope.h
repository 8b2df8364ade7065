// Laying a pilot rope with hydrogen balloons: the computation behind FormJ7, without Qt.
//
// The rope (weight w per metre) runs from a ground anchor up to a balloon h above it, from
// balloon to balloon, and down to the other anchor. Each side rope hangs as an arc of one
// catenary with horizontal tension H, whose lowest point lies x外 beyond its anchor, away from
// the balloon. One balloon ("1个") stands midway between the anchors, x apart, and holds half of
// its net lift F − Q on each side rope. With two or more balloons ("2个", "3个以上") each outer
// balloon stands x边 from its anchor and next to a balloon x中 away at the same height; the rope
// between them hangs as a symmetric catenary of the same tension, and the net lift of an outer
// balloon holds its side rope and half of that rope. A middle balloon, holding two halves, needs
// the counterweight Q配重 to match.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::j::balloon_pilot_rope {

// The captions of Option_个数(1) .. (3).
inline constexpr const char* OneBalloon = "1个";
inline constexpr const char* TwoBalloons = "2个";
inline constexpr const char* ThreeOrMore = "3个以上";

// Whether the count is that of two or more balloons (any other count is treated as one).
bool SeveralBalloons(const std::string& count);

struct Inputs {
    std::string count;  // one of the captions; "" when none is chosen
    double w = 0;
    double h = 0;
    double F = 0;
    double Q = 0;
    double x = 0;      // "1个"
    double xMid = 0;   // x中, "2个" and "3个以上"
    double xEdge = 0;  // x边, "2个" and "3个以上"
};

struct Result {
    double xOut = 0;  // x外
    double H = 0;
    double hOut = 0;  // h外
    double P = 0;
    double L = 0;
    double Hmax = 0;
    // Two or more balloons:
    double f = 0;
    double delta = 0;  // Δ
    double Lmid = 0;   // L中
    // Three or more:
    double counterweight = 0;  // Q配重
};

// The checks of "进行计算" in order, the lift check last (title "缺少参数", information icon,
// the focus on the named box).
std::optional<CalcFailure> Check(const Inputs& in);

// The results with their trace ("x外=" .. "Hmax=", then "f=", "Δ=", "L中=" for two or more
// balloons); std::nullopt in result with the stop message (no title of its own) when the
// iteration does not settle within its step limit. ArithmeticError on a fault.
struct Outcome {
    std::optional<Result> result;
    std::optional<CalcFailure> stop;
};
Outcome Compute(const Inputs& in, std::vector<std::string>& trace);

// A result as the window shows and stores it: "####0.0".
std::string ResultText(double v);

}  // namespace kesta::calc::j::balloon_pilot_rope

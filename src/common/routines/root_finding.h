// Bounded root finding for the equations that the calculations solve: a sign-change bracket
// found by walking from a point, and a root inside a bracket by Newton steps that bisection
// keeps inside it. Every loop has a pass cap; nothing here can run forever.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace kesta::common {

// f(x) and f'(x) at one x.
struct ValueAndSlope {
    double value = 0.0;
    double slope = 0.0;
};

// Two points at which f has opposite signs (or one is a zero), lo < hi, or lo == hi at a zero.
struct RootBracket {
    double lo = 0.0;
    double hi = 0.0;
};

// Walks from x0 by firstStep, 2·firstStep, 4·firstStep … (firstStep's sign gives the direction)
// and returns the first pair of neighbouring points at which f changes sign; nullopt when no
// sign change shows within `maxSteps` steps. f's own errors (ArithmeticError) pass through.
std::optional<RootBracket> WalkToSignChange(const std::function<double(double)>& f, double x0,
                                            double firstStep, int maxSteps);

// Widens a bracket around x0 by firstStep, 2·firstStep, 4·firstStep … on both sides at once
// (firstStep > 0) and returns the brackets [x0 + previous, x0 + step] and [x0 − step,
// x0 − previous] in which f changes sign at the first width at which either side does: one,
// or two when both sides change at that width (the upper first); a zero hit is a bracket of one
// point, a zero at x0 the bracket {x0, x0}. Empty when no change of sign shows within
// `maxSteps` widenings. f's own errors (ArithmeticError) pass through.
std::vector<RootBracket> WidenToSignChange(const std::function<double(double)>& f, double x0, double firstStep,
                                           int maxSteps);

// The root of f in the bracket [lo, hi] (f(lo) and f(hi) of opposite signs or zero) to within
// `tolerance`: the returned x lies within tolerance of a point where f changes sign. Newton
// steps with the slope, a bisection wherever a Newton step would leave the bracket or shrink it
// too slowly; nullopt when the signs at lo and hi do not differ, or after `maxPasses` passes.
std::optional<double> SolveInBracket(const std::function<ValueAndSlope(double)>& f, RootBracket bracket,
                                     double tolerance, int maxPasses);

}  // namespace kesta::common

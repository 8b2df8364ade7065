/*
 * Finds roots in two stages: a search from a starting point that doubles its reach until the sign
 * of f changes, then a refinement inside the bracket found. WalkToSignChange searches in one
 * direction and WidenToSignChange in both, and either result can be handed to SolveInBracket. A
 * point where f is exactly zero travels as a bracket with equal ends, which SolveInBracket returns
 * at once.
 */
#include "common/routines/root_finding.h"

#include <algorithm>
#include <cmath>

namespace kesta::common {

namespace {

// Zero counts as not negative, so callers test for an exact zero before comparing signs.
bool negative(double v) { return v < 0.0; }

}  // namespace

std::optional<RootBracket> WalkToSignChange(const std::function<double(double)>& f, double x0,
                                            double firstStep, int maxSteps) {
    const double f0 = f(x0);
    if (f0 == 0.0) return RootBracket{x0, x0};
    double previous = x0;
    double step = firstStep;
    for (int k = 0; k < maxSteps; ++k) {
        // Steps are measured from x0, not from the previous point. For f = x - 13 with x0 = 10 and
        // a first step of 1, the points are 11, 12 and 14, and the bracket is {12, 14}.
        const double x = x0 + step;
        const double fx = f(x);
        if (fx == 0.0) return RootBracket{x, x};
        // Comparing with f0 is enough, since the points passed so far had its sign. The min and
        // max keep lo below hi when the walk goes downwards.
        if (negative(fx) != negative(f0)) return RootBracket{std::min(previous, x), std::max(previous, x)};
        previous = x;
        step *= 2.0;
    }
    return std::nullopt;
}

std::vector<RootBracket> WidenToSignChange(const std::function<double(double)>& f, double x0, double firstStep,
                                           int maxSteps) {
    const double f0 = f(x0);
    if (f0 == 0.0) return {RootBracket{x0, x0}};
    double previous = 0.0;
    double step = firstStep;
    for (int k = 0; k < maxSteps; ++k) {
        std::vector<RootBracket> found;
        for (const double side : {1.0, -1.0}) {
            const double x = x0 + side * step;
            const double fx = f(x);
            // On the first pass previous is 0, so the inner end is x0 itself. For f = x * x - 9
            // from 0 with step 1, both sides change sign at 4 and the result is {2, 4} and {-4,
            // -2}.
            const double near = x0 + side * previous;
            if (fx == 0.0)
                found.push_back(RootBracket{x, x});
            else if (negative(fx) != negative(f0))
                found.push_back(RootBracket{std::min(near, x), std::max(near, x)});
        }
        if (!found.empty()) return found;
        previous = step;
        step *= 2.0;
    }
    return {};
}

std::optional<double> SolveInBracket(const std::function<ValueAndSlope(double)>& f, RootBracket bracket,
                                     double tolerance, int maxPasses) {
    const double atLo = f(bracket.lo).value;
    if (atLo == 0.0) return bracket.lo;
    // A single point that is not a zero cannot enclose a root.
    if (bracket.hi == bracket.lo) return std::nullopt;
    const double atHi = f(bracket.hi).value;
    if (atHi == 0.0) return bracket.hi;
    if (negative(atLo) == negative(atHi)) return std::nullopt;
    // The ends where f is below and above zero; the root lies between them.
    double below = negative(atLo) ? bracket.lo : bracket.hi;
    double above = negative(atLo) ? bracket.hi : bracket.lo;
    double x = 0.5 * (below + above);
    // Tracks the size of the last move; a Newton step must be at most half of it, or the midpoint
    // is used instead.
    double lastStep = std::fabs(above - below);
    for (int pass = 0; pass < maxPasses; ++pass) {
        const ValueAndSlope v = f(x);
        if (v.value == 0.0) return x;
        (negative(v.value) ? below : above) = x;
        // The root lies between the two ends, so their midpoint is off by at most half the
        // tolerance.
        if (std::fabs(above - below) <= tolerance) return 0.5 * (below + above);
        const double left = std::min(below, above), right = std::max(below, above);
        double next = 0.5 * (left + right);
        double thisStep = 0.5 * (right - left);
        // A slope of zero leaves the step at 0, and the test below then keeps the bisection point.
        const double step = v.slope != 0.0 ? v.value / v.slope : 0.0;
        const double newton = x - step;
        if (v.slope != 0.0 && std::isfinite(newton) && newton > left && newton < right &&
            std::fabs(step) <= 0.5 * lastStep) {
            next = newton;
            thisStep = std::fabs(step);
            // Newton closes in from one side: a point half a tolerance further on lies past the
            // root once the step is that small, which closes the bracket on the next pass.
            if (std::fabs(step) < 0.5 * tolerance) {
                // A positive step moves x down, so the extra half tolerance goes down as well. The
                // point is taken only if it is still inside the bracket.
                const double past = newton + (step > 0.0 ? -0.5 * tolerance : 0.5 * tolerance);
                if (past > left && past < right) next = past;
            }
        }
        lastStep = thisStep;
        x = next;
    }
    return std::nullopt;
}

}  // namespace kesta::common

#include "calc/f/rope_state_change.h"

#include <cmath>

#include "platform/numbers/arith.h"

namespace kesta::calc::f {

namespace {

// The equation settles in about ten steps for any real span; a run that has not settled by then
// never will.
constexpr int NewtonSteps = 1000;
constexpr double AbsoluteTolerance = 1e-10;
constexpr double RelativeTolerance = 1e-14;

}  // namespace

double StateChangeRoot(double start, double A, double B) {
    using common::ArithmeticError;
    using common::div;
    using common::finite;
    double x = start;
    double previous = 0;
    int steps = 0;
    while (std::fabs(x - previous) > AbsoluteTolerance && std::fabs(x - previous) > RelativeTolerance * std::fabs(x)) {
        if (++steps > NewtonSteps) throw ArithmeticError(ArithmeticError::Kind::Overflow, "no convergence");
        previous = x;
        const double f = finite(finite(previous * previous) * (previous - A) - B);
        const double df = finite(3 * finite(previous * previous) - 2 * A * previous);
        x = finite(previous - div(f, df));
    }
    return x;
}

}  // namespace kesta::calc::f

/*
 * Converts between horizontal stress and maximum sag in both directions. The parabola is a closed
 * formula that is simply solved for the other quantity, while the catenary needs an explicit
 * expression one way and the iterative SolveStressFromSag the other way.
 */
#include "common/routines/fsigma_compute.h"

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"

namespace kesta::common {

double Ch(double x) { return Cosh(x); }

namespace {

// cos φ of the chord: L / √(h² + L²).
double chordCosine(double L, double h) {
    return div(L, sqrtChecked(finite(finite(h * h) + finite(L * L))));
}

}  // namespace

double SagFromStress(SagMethod method, double g, double L, double h, double sigma) {
    if (method == SagMethod::Parabola) {
        // Example: g = 0.04, L = 200, h = 0 and sigma = 50 give 1600 / 400 = 4 m.
        const double cosPhi = chordCosine(L, h);
        return finite(div(finite(finite(L * L) * g), finite(finite(sigma * 8) * cosPhi)));
    }
    // For a level span beta and r are 0 and the bracket shrinks to Ch(k) - 1. The figures of the
    // parabola example give k = 0.08 and a sag of about 4.002 m.
    const double k = div(finite(L * g), finite(2 * sigma));
    const double beta = div(finite(g * h), finite(finite(2 * sigma) * Sinh(k)));
    const double r = div(h, L);
    const double bracket = finite(finite(r * finite(Asinh(r) - Asinh(beta))) +
                                  finite(finite(sqrtChecked(finite(1 + finite(beta * beta))) * Ch(k)) -
                                         sqrtChecked(finite(1 + finite(r * r)))));
    return finite(bracket * div(sigma, g));
}

std::optional<double> StressFromSag(SagMethod method, double g, double L, double h, double f) {
    if (method == SagMethod::Parabola) {
        const double cosPhi = chordCosine(L, h);
        return finite(div(finite(finite(L * L) * g), finite(finite(f * 8) * cosPhi)));
    }
    // An empty result can come from this branch alone; the parabola returns a value or raises an
    // error.
    const std::optional<double> sigma = SolveStressFromSag(f, g, L, h);
    if (!sigma) return std::nullopt;
    return finite(*sigma);
}

}  // namespace kesta::common

/*
 * Evaluates the catenary of a rope between two supports and searches for the horizontal stress
 * that fits a measured drop or sag. The curve's parameter is a = sigma0 / gamma. Failed arithmetic
 * raises ArithmeticError: IterateCatenaryStress turns it into -1, SolveStressFromSag passes it on.
 */
#include "common/routines/catenary.h"

#include <cmath>

#include "platform/numbers/arith.h"

namespace kesta::common {

namespace {

[[noreturn]] void invalid() {
    throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "Invalid procedure call or argument");
}

double atanChecked(double x) {
    if (std::isnan(x)) invalid();
    return std::atan(x);
}

constexpr long kRelaxationSteps = 1000000;  // IterateCatenaryStress
constexpr long kNewtonSteps = 10000;        // SolveStressFromSag

}  // namespace

double Cosh(double x) {
    double em = expChecked(-x);
    double ep = expChecked(x);
    return finite((ep + em) / 2.0);
}

double Sinh(double x) {
    double em = expChecked(-x);
    double ep = expChecked(x);
    return finite((ep - em) / 2.0);
}

double Asinh(double x) {
    double r = sqrtChecked(finite(finite(x * x) + 1.0));
    return logChecked(finite(x + r));
}

double ArcSin(double x) {
    // The ends are answered directly, since the quotient below would divide by zero there.
    if (x == 1.0) return Pi / 2.0;
    if (x == -1.0) return -(Pi / 2.0);
    if (std::isnan(x) || x > 1.0 || x < -1.0) invalid();
    return atanChecked(div(x, sqrtChecked(1.0 - x * x)));
}

double ArcCos(double x) {
    if (std::isnan(x) || x > 1.0 || x < -1.0) invalid();
    if (x == 0.0) return Pi / 2.0;
    if (x > 0.0) return atanChecked(div(sqrtChecked(1.0 - x * x), x));
    // The arctangent is negative here, so Pi shifts it into the upper half: x = -0.5 gives -Pi/3 +
    // Pi = 2Pi/3.
    return atanChecked(div(sqrtChecked(1.0 - x * x), x)) + Pi;
}

// Law of cosines, for the angle opposite a: sides 5, 3, 4 give (9 + 16 - 25) / 24 = 0, a right
// angle.
double AngleFromSides(double a, double b, double c) {
    double num = finite(finite(b * b + c * c) - a * a);
    return ArcCos(div(num, finite(2.0 * b * c)));
}

double InclinedCatenaryLength(double h, double l, double gamma, double sigma0) {
    if (l == 0.0) return 0.0;
    double k = div(gamma * l, 2.0 * sigma0);
    double t = finite(div(2.0 * sigma0, gamma) * Sinh(k));
    return sqrtChecked(finite(h * h + finite(t * t)));
}

// Takes the chord's height at x, measured from A, and subtracts the sag there. With level supports
// beta and m are 0, and the mid-span sag is a(cosh k - 1).
double CatenaryHeightAt(double x, double hA, double hB, double l, double gamma, double sigma0) {
    double a = div(sigma0, gamma);
    double D = std::fabs(hA - hB);
    double k = div(gamma * l, 2.0 * sigma0);
    double beta = div(gamma * D, finite(2.0 * sigma0 * Sinh(k)));
    double asinhBeta = Asinh(beta);
    double m = finite(a * asinhBeta);
    const bool aHigher = hA - hB > 0.0;
    double U = aHigher ? finite(x - l / 2.0 - m) : finite(x - l / 2.0 + m);
    double T = finite(a * (finite(sqrtChecked(1.0 + beta * beta) * Cosh(k)) - finite(div(D, l) * asinhBeta)));
    double curve = finite(a * Cosh(div(U, a)));
    double slope = div(U * D, l);
    if (aHigher) {
        double sag = finite(T - finite(curve + slope));
        return finite(hA - div(D * x, l) - sag);
    }
    double sag = finite(T - finite(curve - slope));
    return finite(hA + div(D * x, l) - sag);
}

double IterateCatenaryStress(double x, double drop, double dh, double l, double gamma) {
    try {
        // The rope hangs below the chord, so a drop no deeper than the chord has no answer: dh =
        // -10, l = 200, x = 100 needs a drop above 5.
        if (-div(x * dh, l) >= drop) return -1.0;
        double sigma0 = 50.0;
        auto error = [&](double s) {
            double y = CatenaryHeightAt(x, 100.0, 100.0 + dh, l, gamma, s);
            return finite(100.0 - y - drop);
        };
        double e = error(sigma0);
        // A positive error means the rope hangs too low, so the stress is raised by a hundredth of
        // it.
        sigma0 = finite(sigma0 + e / 100.0);
        for (long step = 1; step <= kRelaxationSteps; ++step) {
            if (std::fabs(e) <= 0.05) return sigma0;
            e = error(sigma0);
            sigma0 = finite(sigma0 + e / 100.0);
        }
        return -1.0;
    } catch (const ArithmeticError&) {
        return -1.0;
    }
}

std::optional<double> SolveStressFromSag(double f, double gamma, double l, double h) {
    double L = sqrtChecked(finite(h * h + l * l));
    // Starts from the parabola: gamma 0.03, l 200, f 5, h 0 give 0.03 x 40000 / 40 = 30.
    double sigma0 = div(gamma * (l * l), div(8.0 * f * l, L));
    double F = 1.0;
    long steps = 0;
    for (;;) {
        if (std::fabs(F) <= 1e-8) return sigma0;
        double k = div(gamma * l, 2.0 * sigma0);
        double r = div(h, l);
        double beta = div(gamma * h, finite(2.0 * sigma0 * Sinh(k)));
        double bracket = finite(r * (Asinh(r) - Asinh(beta)) +
                                finite(sqrtChecked(1.0 + beta * beta) * Cosh(k))) -
                         sqrtChecked(1.0 + r * r);
        F = finite(div(sigma0, gamma) * bracket - f);
        // The slope is the parabola's, an approximation to the catenary's; F itself is exact, so
        // the root is unaffected.
        double dF = -div(gamma * (l * l), div(finite(sigma0 * sigma0) * 8.0 * l, L));
        sigma0 = finite(sigma0 - div(F, dF));
        ++steps;
        if (steps > kNewtonSteps) return std::nullopt;
    }
}

}  // namespace kesta::common

/*
 * Checks the conversion between conductor stress and maximum sag in both directions, for the
 * parabola and for the catenary. Parabola results are compared with closed-form values, and
 * catenary sags with a reference that solves for the curve numerically without calling the
 * routines under test. The inverse is checked by feeding a sag back in and expecting the original
 * stress. Input that leads to a division by zero or an overflow must raise ArithmeticError.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/routines/fsigma_compute.h"
#include "platform/numbers/arith.h"

using namespace kesta::common;

namespace {

// The maximum sag of an inclined catenary worked out independently: the curve
// y = a·cosh((x − x0)/a) − a·cosh(x0/a) through (0, 0) and (L, h), its lowest point x0 found by
// bisection, the sag taken where the slope equals the chord's.
double referenceCatenarySag(double g, double L, double h, double sigma) {
    const double a = sigma / g;
    // The height error at the far support for a trial lowest point: zero when the curve passes
    // through (L, h), positive when it ends too high.
    auto rise = [&](double x0) { return a * std::cosh((L - x0) / a) - a * std::cosh(x0 / a) - h; };
    double lo = -10 * L, hi = 10 * L;  // rise decreases with x0
    for (int i = 0; i < 200; ++i) {
        // A positive error means that x0 is too small, so the lower bound moves up. Two hundred
        // halvings shrink the 20·L bracket far below the resolution of a double.
        const double mid = (lo + hi) / 2;
        (rise(mid) > 0 ? lo : hi) = mid;
    }
    const double x0 = (lo + hi) / 2;
    // The curve's slope is sinh((x − x0)/a); setting it equal to h/L gives this x. The gap between
    // chord and curve is widest there. On a level span asinh(0) = 0, so x is the lowest point
    // itself.
    const double x = x0 + a * std::asinh(h / L);
    const double y = a * std::cosh((x - x0) / a) - a * std::cosh(x0 / a);
    return h * x / L - y;
}

struct SagCase {
    double g, L, h, sigma;
};

}  // namespace

TEST(FSigmaCompute, ParabolaSagIsTheInclinedParabola) {
    // f = L²·g / (σ·8·cos φ), cos φ = L / √(h² + L²)
    struct Case {
        double g, L, h, sigma, f;
    };
    const Case cases[] = {
        {0.035, 300, 0, 60, 6.5625},                   // 90000·0.035 / 480
        {0.04, 400, 100, 80, std::sqrt(170000.0) / 40},  // 6400 / (640 · 400/√170000)
        {0.04, 400, -100, 80, std::sqrt(170000.0) / 40},
        {0.1, 100, 0, 125, 1.0},                       // 1000 / 1000
    };
    for (const Case& c : cases) {
        // The height difference enters squared, so h = 100 and h = −100 must give the same sag,
        // √170000 / 40 ≈ 10.31.
        EXPECT_NEAR(SagFromStress(SagMethod::Parabola, c.g, c.L, c.h, c.sigma), c.f, 1e-12) << c.L << " " << c.h;
        const auto sigma = StressFromSag(SagMethod::Parabola, c.g, c.L, c.h, c.f);
        ASSERT_TRUE(sigma);
        EXPECT_NEAR(*sigma, c.sigma, 1e-9);
    }
}

TEST(FSigmaCompute, CatenarySagMatchesTheCurveItself) {
    const SagCase cases[] = {
        {0.035, 300, 0, 60}, {0.035, 300, 50, 60}, {0.035, 300, -50, 60},
        {0.0325, 500, 120, 45}, {0.08, 250, 30, 200}, {0.035, 800, 300, 30},
    };
    for (const SagCase& c : cases) {
        const double f = SagFromStress(SagMethod::Catenary, c.g, c.L, c.h, c.sigma);
        EXPECT_NEAR(f, referenceCatenarySag(c.g, c.L, c.h, c.sigma), 1e-7) << c.L << " " << c.h << " " << c.sigma;
    }
    // A level span: a·(cosh(L/2a) − 1); about 6.5667 against the parabola's 6.5625.
    const double a = 60 / 0.035;
    const double level = SagFromStress(SagMethod::Catenary, 0.035, 300, 0, 60);
    EXPECT_NEAR(level, a * (std::cosh(300 / (2 * a)) - 1), 1e-10);
    // The tolerance is tight enough to tell the two methods apart: their sags differ by about
    // 0.004 here.
    EXPECT_NEAR(level, 6.5667, 5e-5);
}

TEST(FSigmaCompute, CatenaryStressFromSagRoundTrips) {
    const SagCase cases[] = {{0.035, 300, 0, 60}, {0.035, 300, 50, 60}, {0.0325, 500, -120, 45}};
    for (const SagCase& c : cases) {
        const double f = SagFromStress(SagMethod::Catenary, c.g, c.L, c.h, c.sigma);
        const auto sigma = StressFromSag(SagMethod::Catenary, c.g, c.L, c.h, f);
        ASSERT_TRUE(sigma);
        // For the first case the sag changes by roughly 6.57 / 60 ≈ 0.11 per unit of stress, so
        // 1e-5 in stress stands for about 1e-6 in sag.
        EXPECT_NEAR(*sigma, c.sigma, 1e-5);
    }
}

TEST(FSigmaCompute, ArithmeticFailuresAreRaisedNeverReturned) {
    struct Case {
        SagMethod method;
        // The last number is the stress when sag is true and the sag when it is false.
        double g, L, h, value;
        bool sag;  // SagFromStress, else StressFromSag
    };
    const Case cases[] = {
        {SagMethod::Catenary, 0.035, 300, 0, 1e-6, true},  // cosh overflow for a tiny σ
        {SagMethod::Catenary, 0.035, 300, 0, 0, true},     // σ = 0
        {SagMethod::Catenary, 0, 300, 10, 60, true},       // g = 0
        {SagMethod::Catenary, 0.035, 0, 10, 60, true},     // L = 0
        {SagMethod::Parabola, 0.035, 300, 0, 0, true},     // σ = 0
        {SagMethod::Parabola, 0.035, 0, 0, 60, true},      // chord 0
        {SagMethod::Parabola, 1e300, 1e10, 0, 1e-300, true},  // overflow
        {SagMethod::Parabola, 0.035, 0, 0, 2, false},      // chord 0
        {SagMethod::Catenary, 0.035, 0, 0, 2, false},      // L = 0
    };
    for (const Case& c : cases) {
        if (c.sag)
            EXPECT_THROW(SagFromStress(c.method, c.g, c.L, c.h, c.value), ArithmeticError) << c.g << " " << c.L << " " << c.value;
        else
            EXPECT_THROW(StressFromSag(c.method, c.g, c.L, c.h, c.value), ArithmeticError) << c.L;
    }
}

TEST(FSigmaCompute, ChIsTheHyperbolicCosine) {
    // The tolerance grows with the result: at x = 10 the cosine is about 11013, which allows about
    // 1.1e-8.
    for (double x : {0.0, 0.5, -2.0, 10.0}) EXPECT_NEAR(Ch(x), std::cosh(x), 1e-12 * std::cosh(x));
}

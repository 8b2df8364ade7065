#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"

namespace kesta::common {
namespace {

TEST(Hyperbolic, AgreeWithTheLibraryAndOverflowAsErrors) {
    for (double x : {0.0, 0.025, -0.3, 1.0, 5.5, -20.0}) {
        EXPECT_NEAR(Cosh(x), std::cosh(x), 1e-15 * std::cosh(x)) << x;
        EXPECT_NEAR(Sinh(x), std::sinh(x), 1e-15 * std::cosh(x)) << x;
    }
    for (double x : {0.0, 0.025, -0.3, 1.0, 5.5, 20.0})
        EXPECT_NEAR(Asinh(x), std::asinh(x), 1e-15 * (1 + std::fabs(x))) << x;
    // ln(x + sqrt(x² + 1)) as written: on the negative side the sum cancels, and the error grows.
    EXPECT_EQ(Asinh(-20), std::log(-20 + std::sqrt(400.0 + 1)));
    EXPECT_NEAR(Asinh(-20), std::asinh(-20.0), 1e-12);
    EXPECT_EQ(Cosh(0), 1.0);
    EXPECT_EQ(Sinh(0), 0.0);
    EXPECT_EQ(Asinh(0), 0.0);
    for (double x : {800.0, -800.0}) {
        EXPECT_THROW(Cosh(x), ArithmeticError) << x;
        EXPECT_THROW(Sinh(x), ArithmeticError) << x;
    }
    // x + sqrt(x*x + 1) cancels to zero far out on the negative side: a logarithm of zero.
    EXPECT_THROW(Asinh(-1e10), ArithmeticError);
    EXPECT_THROW(Asinh(1e200), ArithmeticError);
}

TEST(InverseTrig, OwnConventionsAndDomain) {
    struct Case {
        double (*f)(double);
        double x;
        double expected;
    };
    const Case exact[] = {
        {ArcSin, 1, 1.570796326794895},
        {ArcSin, -1, -1.570796326794895},
        {ArcSin, 0.5, std::atan(0.5 / std::sqrt(0.75))},
        {ArcSin, 0, 0},
        {ArcCos, 0, 1.570796326794895},
        {ArcCos, 1, 0},
        {ArcCos, -1, 3.14159265358979},
        {ArcCos, -0.5, std::atan(-std::sqrt(0.75) / 0.5) + 3.14159265358979},
        {ArcCos, 0.5, std::atan(std::sqrt(0.75) / 0.5)},
    };
    for (const auto& c : exact) EXPECT_EQ(c.f(c.x), c.expected) << c.x;
    EXPECT_NEAR(ArcCos(-0.5), 2.0943951, 1e-7);
    for (double x : {1.0000001, -1.0000001, 2.0, -50.0, double(NAN)}) {
        EXPECT_THROW(ArcSin(x), ArithmeticError) << x;
        EXPECT_THROW(ArcCos(x), ArithmeticError) << x;
    }
}

TEST(AngleFromSides, LawOfCosines) {
    EXPECT_NEAR(AngleFromSides(1, 1, 1), 1.0471976, 1e-7);
    EXPECT_EQ(AngleFromSides(5, 3, 4), Pi / 2);
    EXPECT_NEAR(AngleFromSides(3, 5, 4), std::acos(0.8), 1e-14);
    EXPECT_THROW(AngleFromSides(10, 1, 1), ArithmeticError);  // no such triangle
    EXPECT_THROW(AngleFromSides(1, 0, 1), ArithmeticError);   // a side of zero
}

TEST(InclinedCatenaryLength, LengthOfTheCurve) {
    EXPECT_EQ(InclinedCatenaryLength(10, 0, 0.035, 70), 0.0);
    const double a = 70 / 0.035;
    const double level = 2 * a * std::sinh(100 / (2 * a));
    EXPECT_NEAR(InclinedCatenaryLength(0, 100, 0.035, 70), level, 1e-10);
    EXPECT_NEAR(level, 100.0104170, 1e-6);
    EXPECT_NEAR(InclinedCatenaryLength(20, 100, 0.035, 70), std::hypot(20.0, level), 1e-10);
    EXPECT_THROW(InclinedCatenaryLength(0, 100, 0.035, 0), ArithmeticError);
    EXPECT_THROW(InclinedCatenaryLength(0, 100, 0, 70), ArithmeticError);
}

TEST(CatenaryHeightAt, MeetsBothSupportsAndSagsBelowTheChord) {
    struct Span {
        double hA, hB;
    };
    const double l = 300, gamma = 0.035, sigma0 = 60, a = sigma0 / gamma;
    for (const Span s : {Span{120, 100}, Span{100, 135}, Span{100, 100}}) {
        EXPECT_NEAR(CatenaryHeightAt(0, s.hA, s.hB, l, gamma, sigma0), s.hA, 1e-9);
        EXPECT_NEAR(CatenaryHeightAt(l, s.hA, s.hB, l, gamma, sigma0), s.hB, 1e-9);
        for (double x : {30.0, 150.0, 250.0}) {
            double chord = s.hA + (s.hB - s.hA) * x / l;
            double y = CatenaryHeightAt(x, s.hA, s.hB, l, gamma, sigma0);
            EXPECT_LT(y, chord) << x;
            EXPECT_GT(y, chord - 20) << x;
        }
    }
    for (double x : {0.0, 75.0, 150.0, 290.0}) {
        double expected = 100 - a * (std::cosh(l / (2 * a)) - std::cosh((x - l / 2) / a));
        EXPECT_NEAR(CatenaryHeightAt(x, 100, 100, l, gamma, sigma0), expected, 1e-9) << x;
    }
    // Mirror image: the same span seen from the other support.
    EXPECT_NEAR(CatenaryHeightAt(100, 120, 100, l, gamma, sigma0),
                CatenaryHeightAt(200, 100, 120, l, gamma, sigma0), 1e-9);
    EXPECT_THROW(CatenaryHeightAt(0, 100, 110, 0, gamma, sigma0), ArithmeticError);
    EXPECT_THROW(CatenaryHeightAt(10, 100, 110, l, 0, sigma0), ArithmeticError);
    EXPECT_THROW(CatenaryHeightAt(10, 100, 110, l, gamma, 0), ArithmeticError);
}

TEST(IterateCatenaryStress, FindsTheStressForADropAtAPoint) {
    struct Case {
        double x, drop, dh, l, gamma;
    };
    const Case cases[] = {
        {50, 1, 0, 100, 0.035},
        {100, 3, 0, 300, 0.035},
        {150, 0, 10, 300, 0.035},
        {100, -1, 10, 200, 0.06},
    };
    for (const auto& c : cases) {
        double sigma0 = IterateCatenaryStress(c.x, c.drop, c.dh, c.l, c.gamma);
        ASSERT_GT(sigma0, 0) << c.x << " " << c.drop;
        double y = CatenaryHeightAt(c.x, 100, 100 + c.dh, c.l, c.gamma, sigma0);
        EXPECT_NEAR(100 - y, c.drop, 0.06) << c.x << " " << c.drop;
    }
    // The parabola's stress for a sag of 1 m at mid-span is 43.75; the catenary's is close.
    EXPECT_NEAR(IterateCatenaryStress(50, 1, 0, 100, 0.035), 43.75, 3.0);
}

TEST(IterateCatenaryStress, FailuresGiveMinusOne) {
    struct Case {
        double x, drop, dh, l, gamma;
    };
    const Case cases[] = {
        {50, 0, 0, 100, 0.035},    // a level chord cannot be reached from below
        {50, -1, 0, 100, 0.035},
        {50, -5, 10, 100, 0.035},  // the chord lies 5 m above A there
        {50, 1, 0, 0, 0.035},      // no span
        {50, 1, 0, 100, 0},        // no load
        {50, 1e6, 0, 100, 0.035},  // a drop no curve has
    };
    for (const auto& c : cases)
        EXPECT_EQ(IterateCatenaryStress(c.x, c.drop, c.dh, c.l, c.gamma), -1.0) << c.x << " " << c.drop;
}

// The largest vertical distance between chord and curve, found by scanning the span.
double maxSagByScan(double gamma, double l, double h, double sigma0) {
    double best = 0;
    for (int i = 0; i <= 20000; ++i) {
        double x = l * i / 20000;
        double chord = 100 + h * x / l;
        best = std::max(best, chord - CatenaryHeightAt(x, 100, 100 + h, l, gamma, sigma0));
    }
    return best;
}

TEST(SolveStressFromSag, StressWhoseMaximumSagIsGiven) {
    const double gamma = 0.035;
    for (double f : {0.5, 2.0, 8.0}) {
        for (double l : {100.0, 400.0}) {
            std::optional<double> sigma0 = SolveStressFromSag(f, gamma, l, 0);
            ASSERT_TRUE(sigma0.has_value()) << f << " " << l;
            double a = *sigma0 / gamma;
            EXPECT_NEAR(a * (std::cosh(l / (2 * a)) - 1), f, 1e-8) << f << " " << l;
        }
    }
    for (double h : {30.0, -60.0}) {
        std::optional<double> sigma0 = SolveStressFromSag(5, gamma, 300, h);
        ASSERT_TRUE(sigma0.has_value()) << h;
        EXPECT_NEAR(maxSagByScan(gamma, 300, h, *sigma0), 5, 1e-5) << h;
    }
}

TEST(SolveStressFromSag, FailuresAndNoSolution) {
    EXPECT_THROW(SolveStressFromSag(0, 0.035, 100, 0), ArithmeticError);
    EXPECT_THROW(SolveStressFromSag(1, 0.035, 0, 0), ArithmeticError);
    EXPECT_THROW(SolveStressFromSag(1, 0, 100, 0), ArithmeticError);
    // Overshooting to a negative stress and on to an overflow: an error, never NaN.
    EXPECT_THROW(SolveStressFromSag(80, 0.035, 100, 0), ArithmeticError);
    // A sag so small against the span that the residual never falls within 1e-8 (its rounding
    // steps are far coarser): the round cap ends it with no value.
    EXPECT_EQ(SolveStressFromSag(1e4, 0.035, 1e10, 0), std::nullopt);
}

}  // namespace
}  // namespace kesta::common

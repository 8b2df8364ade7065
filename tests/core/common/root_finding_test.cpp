#include "common/routines/root_finding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kesta::common {
namespace {

TEST(SolveInBracket, FindsTheRootWithinTheTolerance) {
    struct Case {
        std::string name;
        std::function<ValueAndSlope(double)> f;
        RootBracket bracket;
        double root;
    };
    const Case cases[] = {
        // √2 = 1.41421356237310
        {"x² − 2", [](double x) { return ValueAndSlope{x * x - 2, 2 * x}; }, {0, 2}, 1.41421356237310},
        // The fixed point of cos: 0.739085133215161
        {"cos x − x", [](double x) { return ValueAndSlope{std::cos(x) - x, -std::sin(x) - 1}; }, {0, 1.5},
         0.739085133215161},
        // x³ − 2x − 5, Newton's own example: 2.09455148154233
        {"x³ − 2x − 5", [](double x) { return ValueAndSlope{x * x * x - 2 * x - 5, 3 * x * x - 2}; }, {2, 3},
         2.09455148154233},
        // Newton from the middle of [-10, 30] throws atan far out of the bracket: bisection holds it.
        {"atan(x − 1)", [](double x) { return ValueAndSlope{std::atan(x - 1), 1 / (1 + (x - 1) * (x - 1))}; },
         {-10, 30}, 1.0},
        // A triple root: each Newton step closes only a third of the distance; bisection takes over.
        {"(x − 0.3)³", [](double x) { return ValueAndSlope{std::pow(x - 0.3, 3), 3 * std::pow(x - 0.3, 2)}; },
         {0, 1}, 0.3},
        // A slope of the wrong sign sends every Newton step out of the bracket.
        {"wrong slope", [](double x) { return ValueAndSlope{x - 0.625, -1}; }, {-3, 1}, 0.625},
        // A falling function, bracket given high end first.
        {"7 − 4x", [](double x) { return ValueAndSlope{7 - 4 * x, -4}; }, {1, 2}, 1.75},
    };
    for (const Case& c : cases) {
        for (double tolerance : {1e-3, 1e-6, 1e-10}) {
            const std::optional<double> x = SolveInBracket(c.f, c.bracket, tolerance, 200);
            ASSERT_TRUE(x.has_value()) << c.name << " " << tolerance;
            EXPECT_LE(std::fabs(*x - c.root), tolerance) << c.name << " " << tolerance;
        }
    }
}

TEST(SolveInBracket, RefusesWithoutAChangeOfSignOrPastItsPasses) {
    auto f = [](double x) { return ValueAndSlope{x * x - 2, 2 * x}; };
    EXPECT_FALSE(SolveInBracket(f, {2, 3}, 1e-6, 200));  // 2 and 7: no change of sign
    EXPECT_FALSE(SolveInBracket(f, {3, 3}, 1e-6, 200));
    // Bisection alone (the slope sends Newton out) needs 20 halvings of [0, 1] to reach 1e-6.
    auto bisectionOnly = [](double x) { return ValueAndSlope{x - 0.3, -1}; };
    EXPECT_FALSE(SolveInBracket(bisectionOnly, {0, 1}, 1e-6, 10));
    EXPECT_TRUE(SolveInBracket(bisectionOnly, {0, 1}, 1e-6, 25));
    // A zero at an end is that end.
    EXPECT_EQ(SolveInBracket([](double x) { return ValueAndSlope{x - 2, 1}; }, {2, 5}, 1e-6, 200), 2.0);
}

TEST(WalkToSignChange, DoublesItsStepUntilTheSignChanges) {
    struct Case {
        std::string name;
        std::function<double(double)> f;
        double x0, firstStep;
        int maxSteps;
        std::optional<RootBracket> expected;
    };
    const Case cases[] = {
        // From 0 by 0.001: 0.001, 0.002, 0.004, …, 0.256, 0.512: the root 0.37 lies in [0.256, 0.512].
        {"up", [](double x) { return x - 0.37; }, 0, 0.001, 30, RootBracket{0.256, 0.512}},
        // From 0 down by 0.5: -0.5, -1, -2, -4, -8: the root -5 lies in [-8, -4].
        {"down", [](double x) { return x + 5; }, 0, -0.5, 30, RootBracket{-8, -4}},
        // From 1 up by 0.25: 1.25, 1.5, 2: a zero hit exactly is a bracket of one point.
        {"zero on the way", [](double x) { return x - 2; }, 1, 0.25, 30, RootBracket{2, 2}},
        // The first step already crosses: [x0, x0 + step].
        {"first step", [](double x) { return 3 - x; }, 2.5, 1, 30, RootBracket{2.5, 3.5}},
        // Four steps reach 0.1 + 1.6 = 1.7 only: the root 2 is beyond them.
        {"too few steps", [](double x) { return x - 2; }, 0.1, 0.2, 4, std::nullopt},
        // Walking away from the root never finds it.
        {"wrong way", [](double x) { return x - 2; }, 1, -0.1, 30, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<RootBracket> b = WalkToSignChange(c.f, c.x0, c.firstStep, c.maxSteps);
        ASSERT_EQ(b.has_value(), c.expected.has_value()) << c.name;
        if (!b) continue;
        EXPECT_DOUBLE_EQ(b->lo, c.expected->lo) << c.name;
        EXPECT_DOUBLE_EQ(b->hi, c.expected->hi) << c.name;
    }
}

TEST(WidenToSignChange, TheBracketsAroundTheStartAtTheFirstWidthThatCrosses) {
    using Brackets = std::vector<RootBracket>;
    struct Case {
        std::string name;
        std::function<double(double)> f;
        double x0, firstStep;
        int maxSteps;
        Brackets expected;
    };
    const Case cases[] = {
        // Roots at 10.3 and 9.975 around 10: widths 0.01, 0.02, 0.04 reach 9.96 below, 10.04
        // above; the nearer root below wins over the one that a walk upwards would find.
        {"nearer below", [](double x) { return (x - 9.975) * (x - 10.3); }, 10, 0.01, 30, Brackets{{9.96, 9.98}}},
        // Roots at 10.03 and 9.7: the one above is nearer.
        {"nearer above", [](double x) { return (x - 10.03) * (x - 9.7); }, 10, 0.01, 30, Brackets{{10.02, 10.04}}},
        // Roots at 10.05 and 9.94 both lie within the width 0.08: the upper bracket first.
        {"both at one width", [](double x) { return (x - 10.05) * (x - 9.94); }, 10, 0.01, 30,
         Brackets{{10.04, 10.08}, {9.92, 9.96}}},
        // A zero hit exactly is a bracket of one point; a zero at the start is the start.
        {"zero on the way", [](double x) { return x - 2.5; }, 2, 0.25, 30, Brackets{{2.5, 2.5}}},
        {"zero at the start", [](double x) { return x - 2; }, 2, 0.25, 30, Brackets{{2, 2}}},
        // The first width already crosses: [x0, x0 + step].
        {"first width", [](double x) { return 3 - x; }, 2.5, 1, 30, Brackets{{2.5, 3.5}}},
        // Four widenings reach ±1.6 only; no root at all never shows.
        {"too few widenings", [](double x) { return x - 2; }, 0.1, 0.2, 4, Brackets{}},
        {"no root", [](double x) { return x * x + 1; }, 0, 0.5, 30, Brackets{}},
    };
    for (const Case& c : cases) {
        const Brackets b = WidenToSignChange(c.f, c.x0, c.firstStep, c.maxSteps);
        ASSERT_EQ(b.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < b.size(); ++i) {
            EXPECT_NEAR(b[i].lo, c.expected[i].lo, 1e-12) << c.name << " " << i;
            EXPECT_NEAR(b[i].hi, c.expected[i].hi, 1e-12) << c.name << " " << i;
        }
    }
}

}  // namespace
}  // namespace kesta::common

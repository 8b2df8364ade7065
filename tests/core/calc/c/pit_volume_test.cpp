// The pit with side slopes: the worked examples of both shapes with their trace, the checks in
// order, the recommendations by soil and depth, and an overflow.
#include <gtest/gtest.h>

#include <functional>

#include "calc/c/pit_volume.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::c::pit_volume {
namespace {

// Exercises the volume and mass of an excavated pit whose sides lean out by α from the vertical,
// for a rectangular bottom a by b and a round one of diameter D. The two builders produce valid
// Inputs; Check returns the first problem or nothing, and Compute returns the formatted results
// and fills a trace. Compute takes α in radians, so the builders convert degrees with the constant
// below. The advice functions stand apart from this path and need only the soil and, for the
// angle, the depth.
constexpr double Degree = 3.14159265358979 / 180;

// D is left at its default because this shape doesn't read it. alphaEmpty has to be cleared so
// that an angle of 0, meaning vertical sides, counts as entered.
Inputs square(double H, double alphaDegrees, double a, double b, double Q) {
    Inputs in;
    in.shape = Square;
    in.Q = Q, in.H = H, in.alphaEmpty = false, in.alpha = alphaDegrees * Degree, in.a = a, in.b = b;
    return in;
}

// The counterpart for the round shape: a and b keep their defaults, and only D describes the
// bottom.
Inputs round(double H, double alphaDegrees, double D, double Q) {
    Inputs in;
    in.shape = Round;
    in.Q = Q, in.H = H, in.alphaEmpty = false, in.alpha = alphaDegrees * Degree, in.D = D;
    return in;
}

// The mass comes from the unrounded volume. In the 45° square case 62.667 · 1.8 gives 112.8,
// whereas the displayed 62.7 would give 112.86 and show as 112.9.
TEST(PitVolume, WorkedExamples) {
    struct Case {
        const char* what;
        Inputs in;
        const char* V;
        const char* P;
        // The square shape traces both top widths before V and P; the round shape traces V and P
        // alone.
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        // a' = a, b' = b: V = 2/6 · (6·8 + 12 + 12) = 24, P = 24 · 1.8.
        {"square, vertical sides", square(2, 0, 3, 4, 1.8), "24.0", "43.2",
         {"a'=3.000", "b'=4.000", "V=24.000", "P=43.200"}},
        // a' = 3 + 2·2·1 = 7, b' = 8: V = 2/6 · (10·12 + 12 + 56) = 62.667, P = 112.8.
        {"square, 45°", square(2, 45, 3, 4, 1.8), "62.7", "112.8", {"a'=7.000", "b'=8.000", "V=62.667", "P=112.800"}},
        // V = π·3/12 · 12 = 9.42477796076937, P = 16.9646; D' is not traced.
        {"round, vertical sides", round(3, 0, 2, 1.8), "9.4", "17.0", {"V=9.425", "P=16.965"}},
        // D' = 2 + 4 = 6: V = π·2/12 · (4 + 12 + 36) = 27.2271, P = 54.4543.
        {"round, 45°", round(2, 45, 2, 2), "27.2", "54.5", {"V=27.227", "P=54.454"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        const Result r = Compute(c.in, trace);
        EXPECT_EQ(r.VText, c.V);
        EXPECT_EQ(r.PText, c.P);
        EXPECT_EQ(trace, c.trace);
    }
    // The round example before formatting.
    std::vector<std::string> trace;
    // The narrow tolerance pins the formula itself; the text "9.4" would hide an error in the
    // second decimal.
    EXPECT_NEAR(Compute(round(3, 0, 2, 1.8), trace).V, 9.42477796076937, 1e-13);
}

// The order is shape, unit weight, depth, angle, and then the bottom dimensions of the chosen
// shape. Rows that spoil two inputs show that the earlier one is reported.
TEST(PitVolume, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Change change;  // applied to the square example
        const char* message;  // "" passes
        const char* title;
        const char* focus;
    };
    // The angle must stay below 90°: the top width grows with tan α, which has no finite value at
    // 90° and is negative at 120°, where the pit would narrow upwards. 89.9° still passes. An
    // unknown shape name gets the same message as an empty one.
    const Case cases[] = {
        {[](Inputs& in) { in.shape = ""; in.Q = 0; }, " 请选择 基础横截面形状 ", "缺少参数", ""},
        {[](Inputs& in) { in.shape = "三角形"; }, " 请选择 基础横截面形状 ", "缺少参数", ""},
        {[](Inputs& in) { in.Q = 0; in.H = 0; }, " 请输入 土的容重 (吨/立方m) ", "缺少参数", "Text_γ"},
        {[](Inputs& in) { in.H = 0; in.alphaEmpty = true; }, " 请输入 基础坑深度(m) ", "缺少参数", "Text_h"},
        {[](Inputs& in) { in.alphaEmpty = true; in.a = 0; }, " 请输入 边坡与铅垂面夹角α(度) ", "缺少参数", "Text_α"},
        {[](Inputs& in) { in.alpha = 90 * Degree; in.a = 0; }, " 边坡与铅垂线夹角α应小于 90° ", "参数错误", "Text_α"},
        {[](Inputs& in) { in.alpha = 120 * Degree; }, " 边坡与铅垂线夹角α应小于 90° ", "参数错误", "Text_α"},
        {[](Inputs& in) { in.alpha = 89.9 * Degree; }, "", "", ""},
        {[](Inputs& in) { in.a = 0; in.b = 0; }, " 请输入 基础下底边宽 a(m) ", "缺少参数", "Text_a"},
        {[](Inputs& in) { in.b = 0; in.D = 0; }, " 请输入 基础下底边长 b(m) ", "缺少参数", "Text_b"},
        // A square pit needs no D, a round one no a and b.
        {[](Inputs& in) { in.D = 0; }, "", "", ""},
        {[](Inputs& in) { in.shape = Round; in.D = 0; }, " 请输入 基础坑底直径 D(m) ", "缺少参数", "Text_d"},
        {[](Inputs& in) { in.shape = Round; in.a = 0; in.b = 0; in.D = 2; }, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = square(2, 0, 3, 4, 1.8);
        c.change(in);
        const auto failure = Check(in);
        // An empty expected message marks an input that must pass; the loop moves on before the
        // failure is dereferenced.
        if (!*c.message) {
            EXPECT_EQ(failure, std::nullopt);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, (CalcFailure{c.message, c.title, MessageStyle::Plain, c.focus}));
    }
}

// The limits belong to the shallower side: a depth of exactly 2 or 5 keeps the milder advice, and
// 0.01 more changes it. Medium clay steps twice, at 2 and at 5. Sand beyond 5 and blasted ground
// beyond 2 get no angle but a second text advising shoring boards. The depth text depends on the
// soil alone, and an empty soil leaves all the texts empty.
TEST(PitVolume, RecommendationsBySoilAndDepth) {
    struct Case {
        const char* soil;
        double H;
        const char* depth;
        AngleAdvice advice;
    };
    const Case cases[] = {
        {Rock, 5, "无", {"0°", ""}},
        {Rock, 5.01, "无", {"不小于15°", ""}},
        {MediumClay, 2, "无", {"0°", ""}},
        {MediumClay, 2.01, "无", {"不小于15°", ""}},
        {MediumClay, 5, "无", {"不小于15°", ""}},
        {MediumClay, 5.01, "无", {"不小于30°", ""}},
        {Sand, 5, "小于5米", {"不小于55°", ""}},
        {Sand, 5.01, "小于5米", {"", "推荐改用挡土板"}},
        {Blasted, 2, "小于2米", {"不小于45°", ""}},
        {Blasted, 2.01, "小于2米", {"", "推荐改用挡土板"}},
        {"", 3, "", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soil) + " " + std::to_string(c.H));
        EXPECT_EQ(DepthRecommendation(c.soil), c.depth);
        EXPECT_EQ(AngleRecommendation(c.soil, c.H), c.advice);
    }
}

TEST(PitVolume, AnOverflowFailsAfterTracingTheTopWidths) {
    // a' = 2·10³⁰⁰ fits a double; (a + a')·(b + b') does not.
    std::vector<std::string> trace;
    // The sum a + a' is near 2·10³⁰⁰ and so is b + b', so their product is near 4·10⁶⁰⁰. Both
    // widths have been traced by then, but V has not.
    EXPECT_THROW(Compute(square(1e300, 45, 3, 4, 1.8), trace), common::ArithmeticError);
    ASSERT_EQ(trace.size(), 2u);
    // Only the labels are compared, since the values behind them run to about 300 digits.
    EXPECT_EQ(trace[0].substr(0, 3), "a'=");
    EXPECT_EQ(trace[1].substr(0, 3), "b'=");
    // The vector still holds the two lines of the square pit, which would spoil the check for an
    // empty trace below.
    trace.clear();
    // D' is near 2·10³⁰⁰ and its square overflows. The round shape doesn't trace D', so nothing
    // has been written when it fails.
    EXPECT_THROW(Compute(round(1e300, 45, 2, 1.8), trace), common::ArithmeticError);
    EXPECT_TRUE(trace.empty());
    // The mass alone overflowing.
    EXPECT_THROW(Compute(square(2, 0, 3, 4, 1e308), trace), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::c::pit_volume

// Foundation pit staking: the mouth width, the corners of one, two and four pits, the checks in
// their order and the soil advice.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/d/pit_staking.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::d::pit_staking {
namespace {

// Exercises the staking of pits with a square mouth: StakeCorners takes the inputs and the mouth
// width and returns sixteen corners, four to a pit, with a distance L and an angle θ from the
// centre. Tests start from pit(), which fills the size and slope of the pit, and set the pit
// count, section, legs and distances themselves. Expected numbers come from placing corners half a
// mouth width either side of the pit centre and measuring θ from the Y axis. The refusal test runs
// CheckPit before CheckLayout, and its expected messages rely on that order.
constexpr double Deg = 3.14159265358979 / 180;

Inputs pit(double alphaDegrees) {
    Inputs in;
    in.C = 2, in.e = 0.2, in.H = 2;
    in.alpha = alphaDegrees * Deg;
    // A slope of 0° is legal, so an unfilled box is told by this flag instead of by a zero.
    in.alphaEmpty = false;
    return in;
}

std::string L(const Corner& c) { return common::FormatPattern(c.L, "0.000"); }
double degrees(const Corner& c) { return c.theta / Deg; }

TEST(PitStaking, MouthWidth) {
    // Vertical walls add nothing to the bottom width, which leaves C + 2e = 2 + 0.4.
    EXPECT_EQ(common::FormatPattern(MouthWidth(pit(0)), "0.000"), "2.400");
    // 2 + 0.4 + 4·tan 30° = 4.7094
    EXPECT_EQ(common::FormatPattern(MouthWidth(pit(30)), "0.000"), "4.709");
}

TEST(PitStaking, OnePitHasItsFourCornersAtTheDiagonals) {
    Inputs in = pit(0);
    in.pitCount = "1";
    const Corners c = StakeCorners(in, 2.4);
    const char* angles[4] = {"+45°00′00″", "+135°00′00″", "+225°00′00″", "+315°00′00″"};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(L(c[k]), "1.697") << k;  // 2.4 · √2 / 2
        EXPECT_EQ(common::FormatAngleDms(c[k].theta), angles[k]) << k;
    }
    // Corners 4 to 15 belong to pits that this layout does not have, and their distance must stay
    // exactly zero.
    for (std::size_t k = 4; k < 16; ++k) EXPECT_EQ(c[k].L, 0.0) << CornerName(k);
}

TEST(PitStaking, TwoPitsOnTheXAxis) {
    Inputs in = pit(0);
    in.pitCount = "2";
    in.xy[Xa] = 3;
    in.xy[Ya] = 99;  // not read
    const Corners c = StakeCorners(in, 2.4);
    // d = 1.2: the near corners at √(1.8² + 1.2²), the far ones at √(4.2² + 1.2²).
    const struct {
        std::size_t k;
        const char* L;
        double theta;
    } expected[] = {{0, "2.163", 56.310},  {1, "4.368", 74.055},  {2, "4.368", 105.945}, {3, "2.163", 123.690},
                    {4, "4.368", 285.945}, {5, "2.163", 303.690}, {6, "2.163", 236.310}, {7, "4.368", 254.055}};
    // Corner 0 lies at atan(1.8 / 1.2) = 56.310° from the Y axis. The first pit's corners straddle
    // 90° and the second's 270°, so corners 0 and 5 mirror each other: 56.310 + 303.690 = 360. The
    // tolerance is half a unit of the last decimal written in the table.
    for (const auto& e : expected) {
        EXPECT_EQ(L(c[e.k]), e.L) << CornerName(e.k);
        EXPECT_NEAR(degrees(c[e.k]), e.theta, 0.0005) << CornerName(e.k);
    }
    for (std::size_t k = 8; k < 16; ++k) EXPECT_EQ(c[k].L, 0.0) << CornerName(k);
}

TEST(PitStaking, FourPitsOfARectangleWithLegsAtEqualLevel) {
    Inputs in = pit(30);
    in.pitCount = "4", in.section = Rectangle, in.legs = EqualLegs;
    in.xy[Xa] = 3, in.xy[Ya] = 4;
    in.xy[Xb] = in.xy[Yc] = 50;  // replaced by Xa and Ya
    const double D = MouthWidth(in);
    const Corners c = StakeCorners(in, D);
    // d = 2.3547: the outer corner at (5.3547, 6.3547), the inner at (0.6453, 1.6453).
    const struct {
        const char* L;
        std::size_t corners[4];
    } groups[] = {{"8.310", {1, 6, 11, 12}}, {"6.387", {0, 7, 10, 13}}, {"5.602", {2, 5, 8, 15}}, {"1.767", {3, 4, 9, 14}}};
    // Equal legs make the four pits mirror images, so each distance occurs once in every pit:
    // corners 1, 6, 11 and 12 belong to pits 0, 1, 2 and 3.
    for (const auto& g : groups)
        for (std::size_t k : g.corners) EXPECT_EQ(L(c[k]), g.L) << CornerName(k);
    EXPECT_NEAR(degrees(c[3]), 21.415, 0.001);   // about 21.415°; A4: atan(0.6453 / 1.6453)
    EXPECT_NEAR(degrees(c[4]), 158.585, 0.001);  // about 158.585°; B1: 90° + atan(1.6453 / 0.6453)
    // Every angle within its pit's quarter, growing A, B, C, D.
    for (std::size_t k = 0; k < 16; ++k) {
        // k / 4 is an integer division that gives the pit: corner 6 is in pit 1, so its angle must
        // lie strictly between 90° and 180°.
        EXPECT_GT(degrees(c[k]), 90.0 * static_cast<double>(k / 4)) << CornerName(k);
        EXPECT_LT(degrees(c[k]), 90.0 * static_cast<double>(k / 4 + 1)) << CornerName(k);
    }
}

TEST(PitStaking, TheLayoutCompletesTheValuesItDoesNotAsk) {
    // A square with equal legs uses Xa for every distance, whatever the hidden boxes hold.
    Inputs square = pit(0);
    square.pitCount = "4", square.section = Square, square.legs = EqualLegs;
    square.xy = {3, 7, 8, 9, 10, 11, 12, 13};
    Inputs same = square;
    same.xy = {3, 3, 3, 3, 3, 3, 3, 3};
    // A rectangle with unequal legs takes the eight distances as given, so it serves as the
    // reference for values that the other layouts fill in.
    same.section = Rectangle, same.legs = UnequalLegs;
    // A square with unequal legs: each Y is its own pit's X.
    Inputs unequal = square;
    unequal.legs = UnequalLegs;
    // The distances alternate X and Y, pit by pit. The zeros sit in the Y places, so reading one
    // of them would move the corners and break the comparison.
    unequal.xy = {3, 0, 4, 0, 5, 0, 6, 0};
    Inputs unequalSame = unequal;
    unequalSame.section = Rectangle;
    unequalSame.xy = {3, 3, 4, 4, 5, 5, 6, 6};
    const std::pair<const Inputs*, const Inputs*> cases[] = {{&square, &same}, {&unequal, &unequalSame}};
    for (const auto& [given, full] : cases) {
        const Corners a = StakeCorners(*given, 2.4), b = StakeCorners(*full, 2.4);
        for (std::size_t k = 0; k < 16; ++k) {
            EXPECT_DOUBLE_EQ(a[k].L, b[k].L) << CornerName(k);
            EXPECT_DOUBLE_EQ(a[k].theta, b[k].theta) << CornerName(k);
        }
    }
    Inputs none = square;
    // A count without a layout gives sixteen zero distances.
    none.pitCount = "3";
    for (const Corner& k : StakeCorners(none, 2.4)) EXPECT_EQ(k.L, 0.0);
}

TEST(PitStaking, ChecksInOrder) {
    struct Case {
        std::function<void(Inputs&)> change;
        const char* message;
        const char* focus;
    };
    // Two rows break two rules at once to show which message wins: C before H, and Xa before Ya.
    // Focus names are compared as written, letter case included (Text_Xa but Text_XB).
    const Case cases[] = {
        {[](Inputs& in) { in.C = 0, in.H = 0; }, " 请输入: 基础底板宽 C(m) ", "Text_c"},
        {[](Inputs& in) { in.H = 0; }, " 请输入: 基础坑深 H(m) ", "Text_h"},
        {[](Inputs& in) { in.e = 0; }, " 请输入: 基础底边至坑底边缘距离 e(m) ", "Text_e"},
        {[](Inputs& in) { in.alphaEmpty = true; }, " 请输入: 边坡对竖直夹角 α(度) ", "Text_α"},
        {[](Inputs& in) { in.alpha = 80.0001 * Deg; }, " 请输入: 边坡对竖直夹角 α(度) ", "Text_α"},
        {[](Inputs& in) { in.pitCount = ""; }, " 请选择 分坑个数 ", ""},
        {[](Inputs& in) { in.section = ""; }, " 请选择 塔身截面 ", ""},
        {[](Inputs& in) { in.legs = ""; }, " 请选择 塔脚高低 ", ""},
        {[](Inputs& in) { in.xy[Xa] = 0, in.xy[Ya] = 0; }, " 请输入 Xa(m) ", "Text_Xa"},
        // Half the mouth width 2.4 is 1.2: Xa 1.1 and 1.2 are refused, Ya in its turn.
        {[](Inputs& in) { in.xy[Xa] = 1.1; }, " Xa 应大于基础坑口宽度 D ", "Text_Xa"},
        {[](Inputs& in) { in.xy[Ya] = 1.2; }, " Ya 应大于基础坑口宽度 D ", "Text_Ya"},
        {[](Inputs& in) { in.xy[Xb] = 0; }, " 请输入 Xb(m) ", "Text_XB"},
        {[](Inputs& in) { in.xy[Yb] = 0.5; }, " Yb 应大于基础坑口宽度 D ", "Text_YB"},
        {[](Inputs& in) { in.xy[Xc] = 0; }, " 请输入 Xc(m) ", "Text_Xc"},
        {[](Inputs& in) { in.xy[Yc] = 1; }, " Yc 应大于基础坑口宽度 D ", "Text_Yc"},
        {[](Inputs& in) { in.xy[Xd] = 1; }, " Xd 应大于基础坑口宽度 D ", "Text_Xd"},
        {[](Inputs& in) { in.xy[Yd] = 0; }, " 请输入 Yd(m) ", "Text_Yd"},
        // Only the boxes the layout shows are tested.
        {[](Inputs& in) { in.legs = EqualLegs, in.xy[Xb] = 0; }, "", ""},
        {[](Inputs& in) { in.section = Square, in.legs = EqualLegs, in.xy[Ya] = 0; }, "", ""},
        {[](Inputs& in) { in.pitCount = "2", in.xy[Ya] = 0; }, "", ""},
        {[](Inputs& in) { in.pitCount = "1", in.xy = {}; }, "", ""},
        // 80° itself and 0° pass; Xa 2 (less than D, more than D / 2) passes.
        {[](Inputs& in) { in.alpha = 80 * Deg; }, "", ""},
        {[](Inputs& in) { in.pitCount = "2", in.xy[Xa] = 2; }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = pit(0);
        in.pitCount = "4", in.section = Rectangle, in.legs = UnequalLegs;
        in.xy = {3, 3, 3, 3, 3, 3, 3, 3};
        c.change(in);
        std::optional<CalcFailure> f = CheckPit(in);
        // The layout is tested only once the pit itself passes. The width stays fixed at 2.4
        // whatever the row changes: at α 80° MouthWidth would give 2.4 + 4 · 5.671 = 25.08, and
        // half of that would refuse the distances of 3.
        if (!f) f = CheckLayout(in, 2.4);
        if (!*c.message) {
            // The message is streamed only if the expectation fails, and f then holds a value. On
            // success f is empty and is not dereferenced.
            EXPECT_FALSE(f) << f->message;
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(*f, (CalcFailure{c.message, "缺少参数", MessageStyle::Plain, c.focus}));
    }
}

TEST(PitStaking, SoilAdviceByDepthBand) {
    struct Case {
        const char* soil;
        double H;
        std::optional<std::string> alpha, e;
    };
    // The upper depth of a band belongs to that band: 5 gives 0° and 5.01 gives 15° for the first
    // soil. Past its last band sand (5.5) gets two empty texts, while depth 0 gives nullopt for
    // both, and comparing the optionals tells these results apart.
    const Case cases[] = {
        {"基岩、坚固粘土", 2, "0°", "0.1m"},     {"基岩、坚固粘土", 5, "0°", "0.1m"},
        {"基岩、坚固粘土", 5.01, "15°", "0.1m"}, {"中等坚固粘土", 1, "0°", "0.15m"},
        {"中等坚固粘土", 2.5, "15°", "0.15m"},   {"中等坚固粘土", 6, "30°", "0.15m"},
        {"砂", 5, "65°", "0.2m"},                {"砂", 5.5, "", ""},
        {"经爆破的易塌方处", 2, "45°", "0.2m"},  {"经爆破的易塌方处", 2.1, "", ""},
        {"", 3, "", std::nullopt},               {"砂", 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Advice a = SoilAdvice(c.soil, c.H);
        EXPECT_EQ(a.alpha, c.alpha) << c.soil << " " << c.H;
        EXPECT_EQ(a.e, c.e) << c.soil << " " << c.H;
    }
}

}  // namespace
}  // namespace kesta::calc::d::pit_staking

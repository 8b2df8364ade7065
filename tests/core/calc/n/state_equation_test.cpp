#include "calc/n/state_equation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/numbers/arith.h"

namespace kesta::calc::n::state_equation {
namespace {

Inputs inputs(double l, double E, double alpha, double S, double W1, double t1, double sigma1, double W2, double t2) {
    Inputs in;
    in.l = l;
    in.E = E;
    in.alpha = alpha;
    in.S = S;
    in.W1 = W1;
    in.t1 = t1;
    in.sigma1 = sigma1;
    in.W2 = W2;
    in.t2 = t2;
    in.t1Given = in.t2Given = true;
    return in;
}

// A cooling from 15 to −10 ℃ on a short span: γ = 0.078, A = 75 − 20.4377 + 68.025 = 122.5873,
// B = 181400 · 0.078² · 2500 / 24 = 114962.25; the slope at σ1 = 75 is negative (225 < 245.17).
Inputs cooling() { return inputs(50, 181400, 0.000015, 100, 7.8, 15, 75, 7.8, -10); }

TEST(StateEquation, WorkedExamples) {
    struct Case {
        const char* name;
        Inputs in;
        double A, B, sigma2;
        const char *shown, *traceA, *traceB;
        int updates;  // Newton's updates until two values lie within 0.0001
    } cases[] = {
        // Newton from σ1 never settles here; from max(A, 0) + ∛B = 171.21 it reaches 129.448.
        {"cooling", cooling(), 122.587267, 114962.25, 129.447915, "129.4", "A=122.587", "B=114962.250",
         5 /* the steps 28.5, 11.3, 1.91, 0.0532, 0.0000406 */},
        // Warming from −5 to 40 ℃ over 300 m: γ = 9 / 275, A = 100 − 30.5256 − 64.638 = 4.8364,
        // B = 76000 · γ² · 90000 / 24 = 305256.198; from σ1 the root 68.983.
        {"warming", inputs(300, 76000, 0.0000189, 275, 9, -5, 100, 9, 40), 4.836380, 305256.198347, 68.983339,
         "69.0", "A=4.836", "B=305256.198", 5 /* 22.3, 7.79, 0.955, 0.0137, 0.0000028 */},
        // Two equal states: σ2 = σ1.
        {"equal states", inputs(300, 76000, 0.0000189, 275, 9, 15, 80, 9, 15), 32.303719, 305256.198347, 80,
         "80.0", "A=32.304", "B=305256.198", 1},
        // Ice on a cooler day, a heavier state 2: γ1 = 8.6 / 240 (γ1² = 0.00128403), γ2 = 13.9 / 240
        // (γ2² = 0.00335434); A = 90 − 78000 · γ1² · 102400 / (24 · 8100) − 0.0000191 · 78000 · (−5 − 20)
        // = 90 − 52.756104 + 37.245 = 74.488896; B = 78000 · γ2² · 102400 / 24 = 1116324.444444
        // (with W1 in place of W2 it would be 427324.4); 3σ1 = 270 > 2A: from σ1 to the root 135.389416
        // (135.3894³ = 2481727.8, A · 135.3894² = 1365403.4, the difference B).
        {"heavier state 2", inputs(320, 78000, 0.0000191, 240, 8.6, 20, 90, 13.9, -5), 74.488896, 1116324.444444,
         135.389416, "135.4", "A=74.489", "B=1116324.444", 6 /* 91.0, 33.2, 11.1, 1.23, 0.0145, 0.000002 */},
        // A cooling with a heavier state 2 on a short span: γ1 = 9.4 / 120 (γ1² = 0.00613611),
        // γ2 = 11.3 / 120 (γ2² = 0.00886736); A = 70 − 185000 · γ1² · 3600 / (24 · 4900)
        // − 0.0000115 · 185000 · (−15 − 25) = 70 − 34.750425 + 85.1 = 120.349575;
        // B = 185000 · γ2² · 3600 / 24 = 246069.270833; 3σ1 = 210 < 2A = 240.699: from A + ∛B = 183.014
        // to the root 134.044493 (2408501.5 − 2162432.3 = B).
        {"cooling, heavier state 2", inputs(60, 185000, 0.0000115, 120, 9.4, 25, 70, 11.3, -15), 120.349575,
         246069.270833, 134.044493, "134.0", "A=120.350", "B=246069.271",
         5 /* 32.8, 13.5, 2.51, 0.0835, and 0.0000908 just within the tolerance */},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Coefficients k = CoefficientsOf(c.in);
        EXPECT_NEAR(k.A, c.A, 1e-6);
        EXPECT_NEAR(k.B, c.B, 1e-6);
        int updates = 0;
        const auto s = SolveCubic(k.A, k.B, StartValue(k.A, k.B, c.in.sigma1), &updates);
        ASSERT_TRUE(s);
        EXPECT_EQ(updates, c.updates);
        EXPECT_NEAR(*s, c.sigma2, 1e-5);
        const auto r = Calculate(c.in);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->sigma2, c.shown);
        EXPECT_EQ(r->traceA, c.traceA);
        EXPECT_EQ(r->traceB, c.traceB);
    }
}

TEST(StateEquation, EqualStatesSettleOnTheFirstUpdate) {
    int updates = 0;
    const Inputs in = inputs(300, 76000, 0.0000189, 275, 9, 15, 80, 9, 15);
    const Coefficients k = CoefficientsOf(in);
    ASSERT_TRUE(SolveCubic(k.A, k.B, 80, &updates));
    EXPECT_EQ(updates, 1);
}

TEST(StateEquation, ANonPositiveSlopeAtSigma1StartsFromTheUpperBound) {
    const Coefficients k = CoefficientsOf(cooling());
    // From σ1 itself the iteration runs to the limit without a root...
    int updates = 0;
    EXPECT_FALSE(SolveCubic(k.A, k.B, 75, &updates));
    EXPECT_EQ(updates, UpdateLimit);
    EXPECT_EQ(updates, 100000);
    // ...so the start moves to max(A, 0) + ∛B, where the slope is positive.
    EXPECT_NEAR(StartValue(k.A, k.B, 75), 122.587267 + std::cbrt(114962.25), 1e-6);
    // A negative A bounds the root by ∛B alone; a positive slope keeps σ1.
    EXPECT_NEAR(StartValue(-10, 1000, -20), 10, 1e-12);
    EXPECT_EQ(StartValue(-52.498, 275031.398, 80), 80);
    EXPECT_EQ(StartValue(30, 1000, 21), 21);
    EXPECT_NEAR(StartValue(30, 1000, 20), 40, 1e-12);  // 3σ1 = 2A: the slope at σ1 is 0
}

TEST(StateEquation, TheRootOfGivenCoefficients) {
    // σ³ + 52.498 σ² − 275031.398 = 0: 51.44³ + 52.498 · 51.44² = 136115 + 138913 ≈ 275028.
    const auto s = SolveCubic(-52.498, 275031.398, 80);
    ASSERT_TRUE(s);
    EXPECT_NEAR(*s, 51.440285, 1e-5);
}

// Near the root Newton's steps shrink quadratically; the search ends on the first step of
// 0.0001 or less. A = 74.488896, B = 1116324.444444 (the heavier state 2) from 135.9:
//   f = 2509911.28 − 1375721.27 − 1116324.44 = 17865.57, f′ = 55406.43 − 20246.08 = 35160.35,
//   x = 135.391883 (a step of 0.508); then f = 85.898, f′ = 34822.50, x = 135.389416352 (0.00247,
//   not yet within 0.0001); then a step of 0.00000006: three updates.
TEST(StateEquation, TheSearchEndsOnTheFirstStepWithinTheTolerance) {
    int updates = 0;
    const auto s = SolveCubic(74.488896, 1116324.444444, 135.9, &updates);
    ASSERT_TRUE(s);
    EXPECT_NEAR(*s, 135.389416, 1e-6);
    EXPECT_EQ(updates, 3);
}

TEST(StateEquation, AZeroSlopeIsAnArithmeticFault) {
    EXPECT_THROW(SolveCubic(10, 100, 0), common::ArithmeticError);
}

TEST(StateEquation, ChecksInOrder) {
    const Inputs ok = cooling();
    struct Case {
        Inputs in;
        const char* message;
        const char* focus;
    } cases[] = {
        {[&] { Inputs i = ok; i.l = 0; return i; }(), " 请输入 耐张段代表档距 l(m) ", "Text_L"},
        {[&] { Inputs i = ok; i.E = 0; i.l = 0; return i; }(), " 请输入 耐张段代表档距 l(m) ", "Text_L"},
        {[&] { Inputs i = ok; i.E = 0; return i; }(), " 请输入 架空线弹性模量 E(MPa) ", "Text_e"},
        {[&] { Inputs i = ok; i.alpha = 0; i.S = 0; return i; }(), " 请输入 架空线温度线膨胀系数(1/℃) ", ""},
        {[&] { Inputs i = ok; i.S = 0; return i; }(), " 请输入 架空线截面积 S(mm2) ", "Text_s"},
        {[&] { Inputs i = ok; i.W1 = 0; return i; }(), " 请输入 状态1时 架空线每米自重 W1(N/m) ", "Text_w1"},
        {[&] { Inputs i = ok; i.t1Given = false; return i; }(), " 请输入 状态1时 架空线温度 t1(℃) ", "Text_t1"},
        {[&] { Inputs i = ok; i.sigma1 = 0; return i; }(), " 请输入 状态1时 架空线水平应力σ1(MPa) ", "Text_σ1"},
        {[&] { Inputs i = ok; i.W2 = 0; return i; }(), " 请输入 状态2时 架空线每米自重 W2(N/m) ", "Text_W2"},
        {[&] { Inputs i = ok; i.t2Given = false; return i; }(), " 请输入 状态2时 架空线温度 t2(℃) ", "Text_t2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto f = Check(c.in);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->title, "缺少参数");
        EXPECT_EQ(f->style, MessageStyle::Plain);
        EXPECT_EQ(f->focus, c.focus);
    }
    // Temperatures of 0 or below are inputs, not missing ones.
    Inputs zero = ok;
    zero.t1 = 0;
    zero.t2 = -40;
    EXPECT_FALSE(Check(zero));
}

}  // namespace
}  // namespace kesta::calc::n::state_equation

#include "calc/n/state_equation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/routines/arith.h"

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
    } cases[] = {
        // Newton from σ1 never settles here; from max(A, 0) + ∛B = 171.21 it reaches 129.448.
        {"cooling", cooling(), 122.587267, 114962.25, 129.447915, "129.4", "A=122.587", "B=114962.250"},
        // Warming from −5 to 40 ℃ over 300 m: γ = 9 / 275, A = 100 − 30.5256 − 64.638 = 4.8364,
        // B = 76000 · γ² · 90000 / 24 = 305256.198; from σ1 the root 68.983.
        {"warming", inputs(300, 76000, 0.0000189, 275, 9, -5, 100, 9, 40), 4.836380, 305256.198347, 68.983339,
         "69.0", "A=4.836", "B=305256.198"},
        // Two equal states: σ2 = σ1.
        {"equal states", inputs(300, 76000, 0.0000189, 275, 9, 15, 80, 9, 15), 32.303719, 305256.198347, 80,
         "80.0", "A=32.304", "B=305256.198"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Coefficients k = CoefficientsOf(c.in);
        EXPECT_NEAR(k.A, c.A, 1e-6);
        EXPECT_NEAR(k.B, c.B, 1e-6);
        const auto s = SolveCubic(k.A, k.B, StartValue(k.A, k.B, c.in.sigma1));
        ASSERT_TRUE(s);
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

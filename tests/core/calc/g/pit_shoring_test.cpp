// The shoring of a square shallow pit: the checks in order, the braced and unbraced examples with
// their trace, four walings, and the slender brace beyond the steel table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/g/pit_shoring.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::g::pit_shoring {
namespace {

// γ 18, B 3, three walings 1 m apart, braced: the example of the window.
Inputs example() {
    Inputs in;
    in.braces = WithBraces;
    in.walings = 3;
    // The fourth height stays 0 because three walings do not use it. A test that sets four walings
    // must supply it.
    in.γ = 18, in.B = 3, in.L = {1, 1, 1, 0};
    in.A檩 = 20, in.W檩 = 100, in.σ檩 = 17, in.W板 = 200, in.σ板 = 1.5;
    in.A撑 = 10, in.J撑 = 50, in.σ撑 = 17;
    return in;
}

// Compares the four walings one by one and prints the number of the one that differs, counted from
// 1. The tolerance is inclusive, so a tolerance of 0 demands equal values.
void expectNear(const std::array<double, 4>& got, const std::array<double, 4>& want, double tolerance,
                const char* what) {
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " " << i + 1;
}

// Each case but the last also lacks the input that is checked next, so two checks in the wrong
// order would give the wrong message. For L4 the height is already 0 in the example, and choosing
// four walings is enough to make it required.
TEST(PitShoring, ChecksInOrder) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        const char* message;
        // Empty for the two choices, braces and number of walings; the other cases name a text
        // box.
        const char* focus;
    };
    const Case cases[] = {
        {"no soil weight", [](Inputs& in) { in.γ = 0, in.B = 0; }, " 请输入 土容重(kN/立方米) ", "Text_γ"},
        {"no side", [](Inputs& in) { in.B = 0, in.braces = ""; }, " 请输入 方形基础坑边长 B ", "Text_b"},
        {"no brace choice", [](Inputs& in) { in.braces = "", in.walings = 0; }, " 请选择 有无斜撑 ", ""},
        {"no waling count", [](Inputs& in) { in.walings = 0, in.L[0] = 0; }, " 请选择 围檩数 ", ""},
        {"no L1", [](Inputs& in) { in.L[0] = 0, in.L[1] = 0; }, " 请输入 高度 L1 ", "Text_L(1)"},
        {"no L2", [](Inputs& in) { in.L[1] = 0, in.L[2] = 0; }, " 请输入 高度 L2 ", "Text_L(2)"},
        {"no L3", [](Inputs& in) { in.L[2] = 0, in.A檩 = 0; }, " 请输入 高度 L3 ", "Text_L(3)"},
        {"no L4 with four walings", [](Inputs& in) { in.walings = 4, in.A檩 = 0; }, " 请输入 高度 L4 ", "Text_L(4)"},
        {"no waling area", [](Inputs& in) { in.A檩 = 0, in.W檩 = 0; }, " 请输入 围檩截面积 ", "Text_A檩"},
        {"no waling modulus", [](Inputs& in) { in.W檩 = 0, in.σ檩 = 0; }, " 请输入 围檩抗弯模量 ", "Text_W檩"},
        {"no waling stress", [](Inputs& in) { in.σ檩 = 0, in.W板 = 0; }, " 请输入 围檩许用压应力 ", "Text_σ檩"},
        {"no plate modulus", [](Inputs& in) { in.W板 = 0, in.σ板 = 0; }, " 请输入 每1米宽挡土板的抗弯模量(cm3) ",
         "Text_W板"},
        {"no plate stress", [](Inputs& in) { in.σ板 = 0, in.A撑 = 0; }, " 请输入 挡土板许用压应力(kN/cm2) ", "Text_σ板"},
        {"no brace area", [](Inputs& in) { in.A撑 = 0, in.J撑 = 0; }, " 请输入 斜撑截面积(cm2) ", "Text_A撑"},
        {"no brace moment", [](Inputs& in) { in.J撑 = 0, in.σ撑 = 0; }, " 请输入 斜撑截面最小惯性矩 J撑(cm4) ",
         "Text_J撑"},
        {"no brace stress", [](Inputs& in) { in.σ撑 = 0; }, " 请输入 斜撑许用压应力(kN/cm2) ", "Text_σ撑"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        c.change(in);
        const auto failure = Check(in);
        // Stops before the lines below read through an empty failure.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, "缺少参数");
        EXPECT_EQ(failure->style, MessageStyle::Plain);
        EXPECT_EQ(failure->focus, c.focus);
    }
    EXPECT_FALSE(Check(example()));
    // Without braces no brace input is asked for; three walings ask for no L4.
    Inputs unbraced = example();
    unbraced.braces = WithoutBraces;
    unbraced.A撑 = unbraced.J撑 = unbraced.σ撑 = 0;
    EXPECT_FALSE(Check(unbraced));
}

// H is the sum of the heights and X a fifth of it, here 3 and 0.6. With three walings the fourth
// entry of each result stays 0, but the trace still has its line.
TEST(PitShoring, BracedExampleWithItsTrace) {
    std::vector<std::string> trace;
    const Result r = Compute(example(), trace);
    EXPECT_NEAR(r.H, 3, 1e-12);
    EXPECT_NEAR(r.X, 0.6, 1e-12);
    // k = 9: P1 = 9·2³/6, P2 = 9·2²/2 − P1 + 9/6 + 9·2/2, P3 = 9/3 + 9 + 9·0.36/6 + 9·3·0.6/2.
    expectNear(r.P, {12, 16.5, 20.64, 0}, 1e-9, "P");
    // Braced: 100·P·9/(32·100) + P·3/40 = 0.35625·P.
    expectNear(r.σ檩, {4.275, 5.878125, 7.353, 0}, 1e-9, "σ檩");
    // N = P·(B/2)·√2/2, so the first brace carries 12·1.5·0.7071 = 12.728.
    expectNear(r.N, {12.7279, 17.5009, 21.8920, 0}, 1e-4, "N");
    // λ = 100·(√2/2)·3/√5 = 94.868, T = 3000 + 260·0.4868 = 3126.58, φ = 0.64559.
    expectNear(r.σ撑, {1.97150, 2.71081, 3.39101, 0}, 1e-4, "σ撑");
    // The first plate has 50·γ·L1³/(6·W板) = 900/1200 = 0.75. The others take the depth to the
    // middle of their height: the second has 50·18·1.5·1²/(8·200) = 0.84375.
    expectNear(r.σ板, {0.75, 0.84375, 1.40625, 0}, 1e-12, "σ板");
    // H and X, then five groups of four lines, each part closed by an empty line. The groups
    // therefore begin at indices 3, 8, 13, 18 and 23, which other tests rely on. The label of the
    // fourth waling stress has a space before the equals sign.
    const std::vector<std::string> expected = {
        "H=3.000",        "X=0.600",        "",
        "围檩P1=12.000",  "围檩P2=16.500",  "围檩P3=20.640",  "围檩P4=0.000",  "",
        "围檩σ1=4.275",   "围檩σ2=5.878",   "围檩σ3=7.353",   "围檩σ4 =0.000", "",
        "斜撑N1=12.728",  "斜撑N2=17.501",  "斜撑N3=21.892",  "斜撑N4=0.000",  "",
        "斜撑σ1=1.972",   "斜撑σ2=2.711",   "斜撑σ3=3.391",   "斜撑σ4=0.000",  "",
        "板σ1=0.750",     "板σ2=0.844",     "板σ3=1.406",     "板σ4=0.000",    "",
    };
    EXPECT_EQ(trace, expected);
}

// The bending term divides by 8 instead of 32, so it is four times that of the braced case:
// 1.125·P against 0.28125·P. The second term, P·3/40, is the same in both.
TEST(PitShoring, WithoutBracesTheWalingsBendOverTheWholeSide) {
    Inputs in = example();
    in.braces = WithoutBraces;
    std::vector<std::string> trace;
    const Result r = Compute(in, trace);
    // 100·P·9/(8·100) + P·3/40 = 1.2·P.
    expectNear(r.σ檩, {14.4, 19.8, 24.768, 0}, 1e-9, "σ檩");
    // The brace inputs are still set from the example, yet the results must be exactly 0 because
    // the choice alone decides.
    expectNear(r.N, {0, 0, 0, 0}, 0, "N");
    expectNear(r.σ撑, {0, 0, 0, 0}, 0, "σ撑");
    // The brace lines stay in the trace with zeros, so the positions of the later groups do not
    // move.
    EXPECT_EQ(trace[13], "斜撑N1=0.000");
    EXPECT_EQ(trace[18], "斜撑σ1=0.000");
}

// A fourth waling leaves P1 and P2 as they were, but the third is no longer the lowest: P3 rises
// from 20.64 to 27, and the part with X moves to P4.
TEST(PitShoring, FourWalings) {
    Inputs in = example();
    in.walings = 4;
    in.L = {1, 1, 1, 1};
    std::vector<std::string> trace;
    const Result r = Compute(in, trace);
    EXPECT_NEAR(r.H, 4, 1e-12);
    EXPECT_NEAR(r.X, 0.8, 1e-12);
    // P3 = (9/3 + 9·2/2) + (9/6 + 9·3/2); P4 = (9/3 + 9·3/2) + (9·0.64/6 + 9·4·0.8/2).
    expectNear(r.P, {12, 16.5, 27, 31.86}, 1e-9, "P");
    expectNear(r.σ檩, {4.275, 5.878125, 9.61875, 11.350125}, 1e-9, "σ檩");
    EXPECT_NEAR(r.N[3], 31.86 * 1.5 * std::sqrt(2.0) / 2, 1e-9);
    EXPECT_NEAR(r.σ撑[3], 5.2344, 1e-4);
    // σ板4 = 50·18·(3 + 0.5)·1/(8·200).
    expectNear(r.σ板, {0.75, 0.84375, 1.40625, 1.96875}, 1e-12, "σ板");
    // Index 6 is the fourth line of the load group and index 11 that of the waling stresses.
    EXPECT_EQ(trace[6], "围檩P4=31.860");
    EXPECT_EQ(trace[11], "围檩σ4 =11.350");
}

// Heights that all differ, so that each waling's load shows which height it takes. By hand:
// Three walings without braces, γ 17.5 (k = 8.75), B 2.6, L 1.2, 1.8, 0.7, A檩 24, W檩 115,
//   W板 180: D2 = 3, D3 = 3.7, X = 0.74; P1 = 8.75·27/(6·1.8) = 21.875; P2 = 8.75·9/2 − 21.875
//   + 8.75·0.49/6 + 8.75·3·0.7/2 = 27.402083; P3 = 8.75·0.49/3 + 8.75·3·0.7/2 + 8.75·0.5476/6
//   + 8.75·3.7·0.74/2 = 23.394; σ檩 = P·(100·6.76/(8·115) + 2.6/48) = 0.788949·P;
//   σ板1 = 50·17.5·1.728/(6·180) = 1.4, σ板2 = 50·17.5·2.1·3.24/(8·180) = 4.134375,
//   σ板3 = 50·17.5·3.35·0.49/1440 = 0.997439.
// Four walings with braces, γ 19.2 (k = 9.6), B 3.4, L 0.9, 1.6, 1.3, 0.8, A檩 26, W檩 140,
//   W板 210, A撑 12, J撑 18: D2 = 2.5, D3 = 3.8, D4 = 4.6, X = 0.92; P1 = 9.6·15.625/9.6 =
//   15.625; P2 = 30 − 15.625 + 2.704 + 15.6 = 32.679; P3 = 5.408 + 15.6 + 1.024 + 14.592 =
//   36.624; P4 = 2.048 + 14.592 + 1.354240 + 20.313600 = 38.30784; σ檩 = P·(100·11.56/(32·140)
//   + 3.4/52); N = P·1.7·√2/2; λ = 100·(√2/2)·3.4/√1.5 = 196.299, φ = 6480/λ² = 0.168166,
//   σ撑 = N/(12·φ); σ板4 = 50·19.2·4.2·0.64/(8·210) = 1.536.
TEST(PitShoring, UnequalHeightsByHand) {
    struct Case {
        const char* what;
        Inputs in;
        double H, X;
        // Index 0 is the first waling. Entries for a waling or brace that is not there are
        // expected as 0.
        std::array<double, 4> P, σ檩, σ板, σ撑;
    };
    // Built on the example, so inputs not set again keep its values, among them the brace section,
    // which must not affect the result without braces.
    Inputs three = example();
    three.braces = WithoutBraces;
    three.γ = 17.5, three.B = 2.6, three.L = {1.2, 1.8, 0.7, 0};
    three.A檩 = 24, three.W檩 = 115, three.W板 = 180;
    Inputs four = example();
    // Set together with four heights below, as the example has only three.
    four.walings = 4;
    four.γ = 19.2, four.B = 3.4, four.L = {0.9, 1.6, 1.3, 0.8};
    four.A檩 = 26, four.W檩 = 140, four.W板 = 210, four.A撑 = 12, four.J撑 = 18;
    const Case cases[] = {
        {"three walings without braces", three, 3.7, 0.74, {21.875, 27.402083333, 23.394, 0},
         {17.258265399, 21.618853789, 18.456679348, 0}, {1.4, 4.134375, 0.997439236, 0}, {0, 0, 0, 0}},
        {"four walings with braces", four, 4.6, 0.92, {15.625, 32.679, 36.624, 38.30784},
         {5.053442651, 10.569052953, 11.844946154, 12.389534242}, {0.555428571, 2.486857143, 3.042, 1.536},
         {9.307526406, 19.466281947, 21.816246214, 22.819278871}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> trace;
        const Result r = Compute(c.in, trace);
        EXPECT_NEAR(r.H, c.H, 1e-12);
        EXPECT_NEAR(r.X, c.X, 1e-12);
        expectNear(r.P, c.P, 1e-8, "P");
        expectNear(r.σ檩, c.σ檩, 1e-8, "σ檩");
        expectNear(r.σ板, c.σ板, 1e-8, "σ板");
        expectNear(r.σ撑, c.σ撑, 1e-8, "σ撑");
    }
}

// With J撑 = 50 the example has λ = 94.868 and takes φ by interpolation. The smaller moment raises
// λ to 150, where φ = 6480/λ² applies instead, and the expected stress is 12.728/(0.288·10) =
// 4.419.
TEST(PitShoring, ASlenderBraceUsesTheEulerCurve) {
    Inputs in = example();
    in.J撑 = 20;  // λ = 212.132/√2 = 150, φ = 6480/150² = 0.288
    std::vector<std::string> trace;
    const Result r = Compute(in, trace);
    EXPECT_NEAR(r.σ撑[0], 12 * 1.5 * std::sqrt(2.0) / 2 / (0.288 * 10), 1e-9);
}

TEST(PitShoring, AnOverflowFails) {
    Inputs in = example();
    // 50·1e307 = 5e308 is above the largest double of about 1.8e308, and Compute must throw rather
    // than return an infinite stress.
    in.γ = 1e307;  // "1E+307": the plate stress 50·γ·… overflows
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::g::pit_shoring

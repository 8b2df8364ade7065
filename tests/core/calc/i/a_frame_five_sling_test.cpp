// The A-frame five-sling beam: the input checks in order, an 18 m pole on its five slings worked
// out by hand (the three-moment system, the sling angles and tensions, the gin-pole and brake
// forces, the segment extremes, the trace), a heavy top load that pulls slings negative, the
// diagrams' frame and strokes, and arithmetic faults ending as the run-time failure.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/i/a_frame_five_sling.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::a_frame_five_sling {
namespace {

constexpr double Deg = 3.14159265358979 / 180;
// Degrees as the angle box turns them into radians.
double degrees(double v) { return v * 3.14159265358979 / 180; }

// l1 = 18 − (3 + 3 + 3 + 3 + 2) = 4; the loads G2 … G5 of 0.5 kN in the middle of their segments,
// 2 kN at the top; w 1 kN/m; the A-frame of two 12 m legs 6 m apart at 60°, the anchor 30 m away.
Inputs example() {
    Inputs in;
    in.w = 1;
    in.total = 18;
    in.totalText = "18";
    in.e = 12;
    in.d = 6;
    in.b = 30;
    in.alpha = degrees(60);
    in.l = {0, 0, 3, 3, 3, 3, 2};
    in.G = {0, 0, 0.5, 0.5, 0.5, 0.5, 2};
    in.a = {0, 0, 1.5, 1.5, 1.5, 1.5, 0};
    in.gTyped = {false, false, true, true, true, true, true};
    return in;
}

std::string f1(double v) { return common::FormatPattern(v, "0.0"); }

TEST(AFrameFiveSling, ChecksInOrderWithTheirMessagesAndFocus) {
    struct Case {
        const char* what;
        void (*spoil)(Inputs&);
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {"e missing", [](Inputs& in) { in.e = 0; in.d = 0; }, " 请输入 单根抱杆长度 e(m) ", "缺少参数", "Text_e"},
        {"d missing", [](Inputs& in) { in.d = 0; in.b = 0; }, " 请输入 抱杆根开 d(m) ", "缺少参数", "Text_d"},
        {"d = e", [](Inputs& in) { in.d = 12; in.b = 0; }, " 抱杆根开 应小于 抱杆长度 ", "参数错误", "Text_d"},
        {"b missing", [](Inputs& in) { in.b = 0; in.w = 0; }, " 请输入 牵引地锚至抱杆支点距离 b(m) ", "缺少参数", "Text_b"},
        {"w missing", [](Inputs& in) { in.w = 0; in.total = 0; }, " 请输入 杆塔轴向均布自重 w(kN/m) ", "缺少参数", "Text_w"},
        {"total missing", [](Inputs& in) { in.total = 0; in.alpha = 0; }, " 请输入 杆塔总长 L(m) ", "缺少参数", "Text_L总"},
        {"α missing", [](Inputs& in) { in.alpha = 0; in.l[2] = 0; }, " 请输入 抱杆与地面夹角α(度) ", "缺少参数", "Text_α"},
        {"α 90", [](Inputs& in) { in.alpha = degrees(90); }, " 抱杆与地面夹角α应小于90度 ", "参数错误", "Text_α"},
        {"l2 missing", [](Inputs& in) { in.l[2] = 0; in.l[3] = 0; }, " 请输入 L2", "缺少参数", "Text_L(2)"},
        {"l6 missing", [](Inputs& in) { in.l[6] = 0; }, " 请输入 L6", "缺少参数", "Text_L(6)"},
        {"no room for l1", [](Inputs& in) { in.l[2] = 7; in.gTyped[2] = false; },
         " L2+L3+L4+L5+L6( 18m) 应该小于杆塔总长L(18m)", "参数错误", "Text_L(2)"},
        {"l1 below zero", [](Inputs& in) { in.l[6] = 2.5; in.total = 12.25; in.totalText = "12.25"; },
         " L2+L3+L4+L5+L6( 14.5m) 应该小于杆塔总长L(12.25m)", "参数错误", "Text_L(2)"},
        {"G3 empty", [](Inputs& in) { in.gTyped[3] = false; in.a[2] = 0; }, " 请输入 G3", "缺少参数", "Text_g(3)"},
        {"a2 missing", [](Inputs& in) { in.a[2] = 0; }, " 请输入 a2", "缺少参数", "Text_a(2)"},
        {"a4 beyond l4", [](Inputs& in) { in.a[4] = 3.01; in.a[5] = 0; }, " a4不能大于 L4", "参数错误", "Text_a(4)"},
        {"a5 missing", [](Inputs& in) { in.a[5] = 0; }, " 请输入 a5", "缺少参数", "Text_a(5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        c.spoil(in);
        const auto failure = Check(in);
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, (CalcFailure{c.message, c.title, MessageStyle::Plain, c.focus})) << failure->message;
    }
}

TEST(AFrameFiveSling, AcceptsZeroLoadsAndLoadsAtTheirSlingPoint) {
    Inputs in = example();
    in.G[4] = 0;
    in.a[3] = in.l[3];
    EXPECT_FALSE(Check(in));
    EXPECT_FALSE(Check(example()));
}

// By hand: Г1 = −[1·(4³ + 3³)/4 + 0.5·1.5·(3² − 1.5²)/3] = −24.4375; Г2 = Г3 = −[54/4 + 2·0.5·1.5·6.75/3]
// = −16.875; Г4 = −16.875 + 1·3·2²/2 + 2·3·2 = 1.125; A = 16·7·6·6·6 − 4·9·7·6 − 4·9·7·6 − 4·9·6·6
// + 3²·3² = 19953; M5 = −(4/2 + 2·2) = −6. h = √(144 − 9) = 11.61895; the sling points lie 4, 7, 10,
// 13 and 16 m from the base, the A-frame top above 5.80948 m.
TEST(AFrameFiveSling, TheWorkedPoleGivesItsMomentsForcesAndExtremes) {
    const Result r = Compute(example(), true);
    ASSERT_FALSE(r.failed);
    EXPECT_DOUBLE_EQ(r.beam.l[1], 4);
    EXPECT_DOUBLE_EQ(r.beam.A, 19953);
    EXPECT_DOUBLE_EQ(r.beam.gamma[1], -24.4375);
    EXPECT_DOUBLE_EQ(r.beam.gamma[2], -16.875);
    EXPECT_DOUBLE_EQ(r.beam.gamma[3], -16.875);
    EXPECT_NEAR(r.beam.gamma[4], 1.125, 1e-12);
    const double M[] = {0, -1.6021650879566984, -0.6690629228687416, -1.3465832205683355, 0.4303958051420838, -6};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(r.beam.M[k], M[k], 1e-12) << "M" << k;
    // The four moments satisfy the three-moment equations.
    const auto& l = r.beam.l;
    EXPECT_NEAR(2 * (l[1] + l[2]) * M[1] + l[2] * M[2], -24.4375, 1e-12);
    EXPECT_NEAR(l[4] * M[3] + 2 * (l[4] + l[5]) * M[4], 1.125, 1e-12);
    EXPECT_NEAR(r.h, 11.61895003862225, 1e-12);
    const double delta[] = {0, 100.1943763999198, 83.25240007624818, 67.39033656047383, 54.45039579581585,
                            44.63726976515876};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(r.delta[k] / Deg, delta[k], 1e-9) << "δ" << k;
    // The supports carry the whole weight, 18·1 + 4·0.5 + 2 = 22 kN, with the base's
    // w·l1/2 + M1/l1 = 1.59946.
    double carried = r.beam.M[1] / 4 + 2;
    for (int k = 1; k <= 5; ++k) carried += r.R[k];
    EXPECT_NEAR(carried, 22, 1e-12);
    const double T[] = {0, 4.533140081307095, 2.983793450214512, 4.677666694484862, 0.9392781229310704,
                        11.23439340750084};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(r.T[k], T[k], 1e-9) << "T" << k;
    EXPECT_NEAR(r.beta / Deg, 44.304869189072726, 1e-9);
    EXPECT_NEAR(r.P, 26.861982139988232, 1e-9);
    EXPECT_NEAR(r.N, 19.797042463506035, 1e-9);
    EXPECT_NEAR(r.brake, 9.886756187000941, 1e-9);
    EXPECT_FALSE(r.tensionsRejected);

    // The largest moment of every segment and the shear there, in the order C-5 … 1-A.
    const char* moments[] = {"-6.0", "-6.0", "-1.3", "-1.3", "-1.6", "-1.6"};
    const char* shears[] = {"-4.0", "3.9", "-2.3", "2.0", "-2.1", "2.4"};
    for (std::size_t s = 0; s < 6; ++s) {
        EXPECT_EQ(f1(r.segmentMaxMoment[s]), moments[s]) << SegmentNames[s];
        EXPECT_EQ(f1(r.segmentShearAtMax[s]), shears[s]) << SegmentNames[s];
    }
    EXPECT_NEAR(r.segmentMaxMoment[1], -5.996107034732045, 1e-9);
    EXPECT_NEAR(r.segmentShearAtMax[1], 3.892465268380804, 1e-9);
    EXPECT_NEAR(r.segmentMaxMoment[5], -1.5997650466902773, 1e-9);
    EXPECT_NEAR(r.Mmax, -6, 1e-9);
    EXPECT_NEAR(r.Vmax, -4, 1e-9);

    EXPECT_EQ(r.trace,
              "w=1.000; A=19953.000; Г1=-24.438; Г2=-16.875; Г3=-16.875; Г4=1.125; M1=-1.602; M2=-0.669; "
              "M3=-1.347; M4=0.430; M5=-6.000; h=11.619; δ1=+100°11′39″; δ2=+83°15′08″; δ3=+67°23′25″; "
              "δ4=+54°27′01″; δ5=+44°38′14″; T1=4.533; T2=2.984; T3=4.678; T4=0.939; T5=11.234; "
              "β=+44°18′17″; P=26.862; N=19.797; T制=9.887; ");
    EXPECT_TRUE(Compute(example(), false).trace.empty());
}

// A pole whose segments, loads and load positions all differ: L = 21.7, l2 … l6 = 3.4, 2.6, 4.1,
// 2.9, 1.8 (l1 = 21.7 − 14.8 = 6.9), G2 … G6 = 0.7, 1.3, 0.4, 0.9, 1.6, a2 … a5 = 1.1, 0.8, 2.7, 1.9
// (c2 … c5 = 2.3, 1.8, 1.4, 1.0), w = 0.85; the A-frame of two 13.2 m legs 5.4 m apart at 57°, the
// anchor 33.5 m away. By hand:
//   M5 = −(0.85·1.8²/2 + 1.6·1.8) = −4.257;
//   Г1 = −[0.85·(6.9³ + 3.4³)/4 + 0.7·2.3·(3.4² − 2.3²)/3.4] = −(78.16026 + 2.96903) = −81.12929;
//   Г2 = −[0.85·(3.4³ + 2.6³)/4 + 0.7·1.1·(3.4² − 1.1²)/3.4 + 1.3·1.8·(2.6² − 1.8²)/2.6]
//      = −(12.087 + 2.34397 + 3.168) = −17.59897;
//   Г3 = −[0.85·(2.6³ + 4.1³)/4 + 1.3·0.8·(2.6² − 0.8²)/2.6 + 0.4·1.4·(4.1² − 1.4²)/4.1]
//      = −(18.38061 + 2.448 + 2.02829) = −22.85691;
//   Г4 = −[0.85·(4.1³ + 2.9³)/4 + 0.4·2.7·(4.1² − 2.7²)/4.1 + 0.9·1.0·(2.9² − 1.0²)/2.9]
//      + 0.85·2.9·1.8²/2 + 1.6·2.9·1.8 = −(19.82837 + 2.50771 + 2.29966) + 3.9933 + 8.352 = −12.29044;
//   A = 16·10.3·6·6.7·7 − 4·4.1²·10.3·6 − 4·2.6²·10.3·7 − 4·3.4²·6.7·7 + 3.4²·4.1² = 38295.3716;
//   Cramer: M1 … M4 = −3.93673, −0.00959, −1.57654, −0.41619 (they close all four equations).
//   h = √(13.2² − 2.7²) = 12.92091, h·sin 57° = 10.83639, h·cos 57° = 7.03723; the sling points
//   lie 6.9, 10.3, 12.9, 17.0 and 19.9 m from the base: δ1 = atan(10.83639/(6.9 − 7.03723)) + 180°
//   = 90.7256°, δ2 = 73.2433°, δ3 = 61.5855°, δ4 = 47.4052°, δ5 = 40.1129°.
//   R1 = 0.85·10.3/2 + 0.7·2.3/3.4 + 3.93673/6.9 + (M2 − M1)/3.4 = 6.57661; R2 = 1.91876;
//   R3 = 4.26977; R4 = 0.85·(4.1 + (2.9² − 1.8²)/2.9)/2 + 0.4·2.7/4.1 + 0.9·1.0/2.9 − 1.6·1.8/2.9
//   + (M3 − M4)/4.1 − M4/2.9 = 1.94133; R5 = 0.85·4.7²/5.8 + 0.9·1.9/2.9 + 1.6·4.7/2.9 + M4/2.9
//   = 6.27657; Tk = Rk/sin δk = 6.57714, 2.00384, 4.85461, 2.63711, 9.74176.
//   γ = atan(10.83639/(7.03723 + 33.5)) = 14.9663°, β = 57° − γ = 42.0337°;
//   P = Σ Tk·sin(180° − 57° − δk)/sin β = 32.14828; N = 1.2·13.2·(P·cos β + Σ Tk·cos(180° − 57° − δk))
//   /(2·12.92091) = 21.40382; T制 = Σ Tk·cos δk = 12.03959.
//   Along the pole (X5 = 1.8, X4 = 4.7, X3 = 8.8, X2 = 11.4, X1 = 14.8; the loads at 2.8, 6.1,
//   10.6 and 13.7): at x = 1.0 on C-5, M = −(0.425 + 1.6) = −2.025, V = −2.45; at x = 2.5 (5-4
//   above G5, s = 0.7), M = 0.85·0.7·2.2/2 + 0.9·1.9·0.7/2.9 + M5·2.2/2.9 + M4·0.7/2.9 = −2.26265,
//   V = 0.85·1.5/2 + 0.9·1.9/2.9 + (M4 − M5)/2.9 = 2.55157; at x = 3.3 (below G5, s = 1.5),
//   M = 0.85·1.5·1.4/2 + 0.9·1.0·1.4/2.9 + M5·1.4/2.9 + M4·1.5/2.9 = −0.94339; at x = 7.6 (4-3 below
//   G4, s = 2.9), M = 0.85·2.9·1.2/2 + 0.4·1.4·1.2/4.1 + M4·1.2/4.1 + M3·2.9/4.1 = 0.40598; at
//   x = 11.0 (3-2 below G3, s = 2.2), M = 0.85·2.2·0.4/2 + 1.3·1.8·0.4/2.6 + M3·0.4/2.6 + M2·2.2/2.6
//   = 0.48334; at x = 14.2 (2-1 below G2, s = 2.8), M = 0.85·2.8·0.6/2 + 0.7·2.3·0.6/3.4 + M2·0.6/3.4
//   + M1·2.8/3.4 = −2.24559; at x = 20.3 (1-A, s = 5.5), M = 0.85·5.5·1.4/2 + M1·1.4/6.9 = 2.47374,
//   V = 0.85·(6.9 − 11)/2 + 3.93673/6.9 = −1.17196.
//   Above the loads: at x = 5.0 (4-3, s = 0.3) M = 0.85·0.3·3.8/2 + 0.4·2.7·0.3/4.1 + M4·3.8/4.1 +
//   M3·0.3/4.1 = 0.06243, V = 0.85·3.5/2 + 0.4·2.7/4.1 + (M3 − M4)/4.1 = 1.46790; at x = 9.9 (3-2,
//   s = 1.1) M = 0.85·1.1·1.5/2 + 1.3·0.8·1.1/2.6 + M3·1.5/2.6 + M2·1.1/2.6 = 0.22765; at x = 12.0 and
//   13.5 (2-1, s = 0.6 and 2.1) M = 0.14727 and −0.79934; below them: at x = 7.0 (4-3, s = 2.3)
//   M = 0.85·2.3·1.8/2 + 0.4·1.4·1.8/4.1 + M4·1.8/4.1 + M3·2.3/4.1 = 0.93824; at x = 16.2 (1-A,
//   s = 1.4) M = 0.85·1.4·5.5/2 + M1·5.5/6.9 = 0.13453.
//   Exactly on the load G5 (x = 2.8, s = 1.0) the part above it holds: M = 0.85·1.0·1.9/2 +
//   0.9·1.9·1.0/2.9 + M5·1.9/2.9 + M4·1.0/2.9 = −1.53543 and V = 0.85·0.9/2 + 0.9·1.9/2.9 +
//   (M4 − M5)/2.9 = 2.29657 (0.9 less below the load); on G4 (x = 6.1, s = 1.4) V = 0.85·1.3/2 +
//   0.4·2.7/4.1 + (M3 − M4)/4.1 = 0.53290.
//   The curves: a stroke every 0.01 m while x ≤ 21.69, 2169 of them.
Inputs unlike() {
    Inputs in;
    in.w = 0.85;
    in.total = 21.7;
    in.totalText = "21.7";
    in.e = 13.2;
    in.d = 5.4;
    in.b = 33.5;
    in.alpha = degrees(57);
    in.l = {0, 0, 3.4, 2.6, 4.1, 2.9, 1.8};
    in.G = {0, 0, 0.7, 1.3, 0.4, 0.9, 1.6};
    in.a = {0, 0, 1.1, 0.8, 2.7, 1.9, 0};
    in.gTyped = {false, false, true, true, true, true, true};
    return in;
}

TEST(AFrameFiveSling, APoleOfUnlikeSegmentsAndLoadsByHand) {
    const Inputs in = unlike();
    ASSERT_FALSE(Check(in));
    const Result r = Compute(in, false);
    ASSERT_FALSE(r.failed);
    EXPECT_NEAR(r.beam.l[1], 6.9, 1e-12);
    EXPECT_NEAR(r.beam.A, 38295.3716, 1e-7);
    const double gamma[] = {0, -81.12929, -17.59897, -22.85691, -12.29044};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(r.beam.gamma[k], gamma[k], 1e-5) << "Г" << k;
    const double M[] = {0, -3.93673, -0.00959, -1.57654, -0.41619, -4.257};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(r.beam.M[k], M[k], 1e-5) << "M" << k;
    EXPECT_NEAR(r.h, 12.92091, 1e-5);
    const double delta[] = {0, 90.7256, 73.2433, 61.5855, 47.4052, 40.1129};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(r.delta[k] / Deg, delta[k], 1e-4) << "δ" << k;
    const double R[] = {0, 6.57661, 1.91876, 4.26977, 1.94133, 6.27657};
    const double T[] = {0, 6.57714, 2.00384, 4.85461, 2.63711, 9.74176};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(r.R[k], R[k], 1e-5) << "R" << k;
        EXPECT_NEAR(r.T[k], T[k], 1e-5) << "T" << k;
    }
    EXPECT_NEAR(r.beta / Deg, 42.0337, 1e-4);
    EXPECT_NEAR(r.P, 32.14828, 1e-5);
    EXPECT_NEAR(r.N, 21.40382, 1e-5);
    EXPECT_NEAR(r.brake, 12.03959, 1e-5);
    EXPECT_FALSE(r.tensionsRejected);

    struct Point {
        double x, M, V;
    };
    const Point points[] = {{1.0, -2.025, -2.45},          {2.5, -2.26265, 2.55157},  {3.3, -0.94339, 0.97157},
                            {7.6, 0.40598, -1.14210},       {11.0, 0.48334, -1.06233}, {14.2, -2.24559, -2.56357},
                            {20.3, 2.47374, -1.17196}, {2.8, -1.53543, 2.29657}, {6.1, 1.16288, 0.53290},
                            {5.0, 0.06243, 1.46790},        {7.0, 0.93824, -0.63210},  {9.9, 0.22765, 1.17267},
                            {12.0, 0.14727, 0.00643},       {13.5, -0.79934, -1.26857}, {16.2, 0.13453, 2.31304}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.x);
        const Section at = At(in, r.beam, p.x);
        EXPECT_NEAR(at.M, p.M, 1e-5);
        EXPECT_NEAR(at.V, p.V, 1e-5);
    }
    // The largest moment of every segment and the shear there, in the order C-5 … 1-A.
    const double segmentM[] = {-4.257, -4.25385, -1.57438, -1.57654, -3.93673, -3.93323};
    const double segmentV[] = {-3.13, 3.14572, -2.16125, 2.10767, -3.07357, 3.50219};
    for (std::size_t s = 0; s < 6; ++s) {
        EXPECT_NEAR(r.segmentMaxMoment[s], segmentM[s], 1e-5) << SegmentNames[s];
        EXPECT_NEAR(r.segmentShearAtMax[s], segmentV[s], 1e-5) << SegmentNames[s];
    }
    EXPECT_NEAR(r.Mmax, -4.257, 1e-9);
    EXPECT_NEAR(r.Vmax, 3.50219, 1e-5);
    EXPECT_EQ(r.momentLines.size(), 6u + 2169u);
    EXPECT_EQ(r.shearLines.size(), 6u + 2169u);
}

// Sling points that the scan's walk of 0.001 m lands on exactly: l2 … l6 = 2.1, 1.7, 2.5, 2.508,
// 1.006 (X5 = 1.006, X1 = 9.814), L = 16.714 (l1 = 6.9), G2 … G6 = 1.9, 1.3, 0.4, 0.9, 1.6, a2 … a5 =
// 1.1, 0.8, 1.9, 1.2, the frame of the pole above. At X5 the cantilever's moment is largest,
// M5 = −(0.85·1.006²/2 + 1.6·1.006) = −2.0397153, with the shear of the part above,
// −(0.85·1.006 + 1.6) = −2.4551: the point counts for C-5 and for 5-4, whose largest moment it is
// too. At X1 the three-moment solution gives M1 = −4.19636, the largest of 2-1 and of 1-A, with
// the shear of 2-1 just above it: 0.85·(2.1 − 4.2)/2 − 1.9·1.0/2.1 + (M1 − M2)/2.1 = −3.94815
// (M2 = 0.32050).
TEST(AFrameFiveSling, SlingPointsOnTheWalkCountForBothSegments) {
    Inputs in = unlike();
    in.total = 16.714;
    in.totalText = "16.714";
    in.l = {0, 0, 2.1, 1.7, 2.5, 2.508, 1.006};
    in.G = {0, 0, 1.9, 1.3, 0.4, 0.9, 1.6};
    in.a = {0, 0, 1.1, 0.8, 1.9, 1.2, 0};
    ASSERT_FALSE(Check(in));
    const Result r = Compute(in, false);
    ASSERT_FALSE(r.failed);
    EXPECT_FALSE(r.tensionsRejected);
    EXPECT_NEAR(r.beam.M[1], -4.19636, 1e-5);
    EXPECT_NEAR(r.beam.M[2], 0.32050, 1e-5);
    const double moments[] = {-2.0397153, -2.0397153, -4.1963568, -4.1963568};
    const double shears[] = {-2.4551, -2.4551, -3.94815, -3.94815};
    const std::size_t segments[] = {0, 1, 4, 5};
    for (int i = 0; i < 4; ++i) {
        const std::size_t s = segments[i];
        EXPECT_NEAR(r.segmentMaxMoment[s], moments[i], 1e-7) << SegmentNames[s];
        EXPECT_NEAR(r.segmentShearAtMax[s], shears[i], 1e-5) << SegmentNames[s];
    }
}

TEST(AFrameFiveSling, MomentAndShearAlongThePoleTakeThePartAboveAtEachPoint) {
    const Inputs in = example();
    const Result r = Compute(in, false);
    struct Case {
        double x;
        double M, V;
    };
    const Case cases[] = {
        {0, 0, -2},                                  // the top: −G6
        {1, -2.5, -3},                               // cantilever: −(x²/2 + 2x), −(x + 2)
        {2, -6, -4},                                 // sling point 5 belongs to C-5
        {14, r.beam.M[1], -1.5 - 0.25 + (r.beam.M[1] - r.beam.M[2]) / 3},  // sling point 1: the lower part of 2-1
        {18, 0, -2 - r.beam.M[1] / 4},               // the base
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const Section at = At(in, r.beam, c.x);
        EXPECT_NEAR(at.M, c.M, 1e-12);
        EXPECT_NEAR(at.V, c.V, 1e-12);
    }
}

TEST(AFrameFiveSling, AHeavyTopLoadPullsSlingsBelowZero) {
    Inputs in = example();
    in.G[6] = 50;
    const Result r = Compute(in, false);
    ASSERT_FALSE(r.failed);
    EXPECT_NEAR(r.beam.M[5], -102, 1e-12);
    EXPECT_NEAR(r.T[2], -0.6789245742981532, 1e-9);
    EXPECT_NEAR(r.T[4], -62.287985482819366, 1e-9);
    EXPECT_NEAR(r.T[5], 137.29719348859456, 1e-9);
    EXPECT_NEAR(r.P, 133.32414988746464, 1e-9);
    EXPECT_TRUE(r.tensionsRejected);
}

TEST(AFrameFiveSling, TheDiagramsDrawTheirAxisMarksAndAStrokeEveryCentimetre) {
    const Result r = Compute(example(), false);
    for (const auto* lines : {&r.momentLines, &r.shearLines}) {
        ASSERT_GE(lines->size(), 6u);
        const DiagramLine& axis = (*lines)[0];
        EXPECT_EQ(axis.x1, 0);
        EXPECT_EQ(axis.y1, 645);
        EXPECT_EQ(axis.x2, 9000);
        EXPECT_EQ(axis.y2, 645);
        // Sling points 5, 4, 3, 2, 1 at 2, 5, 8, 11, 14 m from the top of 18 m.
        const double at[] = {2, 5, 8, 11, 14};
        for (int k = 0; k < 5; ++k) {
            const DiagramLine& mark = (*lines)[static_cast<std::size_t>(k + 1)];
            EXPECT_NEAR(mark.x1, at[k] * 9315 / 18, 1e-9);
            EXPECT_EQ(mark.y1, 0);
            EXPECT_EQ(mark.y2, 2000);
        }
        // Strokes at 0, 0.01, … while x ≤ 17.99: 1800 of them (the sum may stop one short).
        EXPECT_NEAR(static_cast<double>(lines->size() - 6), 1800, 1);
    }
    // The moment of largest magnitude (−6 at sling point 5) reaches 600 units below the axis;
    // the top's moment 0 stays on it; the shear −2 at the top goes 300 below (Vmax −4).
    const DiagramLine& top = r.momentLines[6];
    EXPECT_EQ(top.x1, 0);
    EXPECT_NEAR(top.y2, 645, 1e-12);
    EXPECT_NEAR(r.shearLines[6].y2, 645 + 300, 1e-9);
    const DiagramLine& point5 = r.momentLines[6 + 200];
    EXPECT_NEAR(point5.x1, 2 * 9315.0 / 18, 0.01);
    EXPECT_NEAR(point5.y2, 645 + 600, 0.01);
}

TEST(AFrameFiveSling, ArithmeticFaultsEndAsTheRunTimeFailure) {
    struct Case {
        const char* what;
        void (*spoil)(Inputs&);
        bool traced;  // the fault comes after the trace and the frame of the diagrams
    };
    const Case cases[] = {
        {"w overflows the cubes", [](Inputs& in) { in.w = 1e307; }, false},
        {"a pole beyond the scan's bound", [](Inputs& in) {
             in.total = 2000;
             in.l = {0, 0, 300, 300, 300, 300, 200};
             in.a = {0, 0, 150, 150, 150, 150, 0};
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        c.spoil(in);
        ASSERT_FALSE(Check(in));
        const Result r = Compute(in, true);
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.trace.empty(), !c.traced);
        EXPECT_EQ(r.momentLines.size(), c.traced ? 6u : 0u);
    }
}

}  // namespace
}  // namespace kesta::calc::i::a_frame_five_sling

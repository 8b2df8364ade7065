// Balloon pilot-rope laying: the checks in their order (only the inputs of the chosen count
// count), the lift check at its limit, worked examples of each count with their trace, the
// balance at the balloon, the step limit of one balloon, and negative results.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/j/balloon_pilot_rope.h"

namespace kesta::calc::j::balloon_pilot_rope {
namespace {

Inputs inputs(const char* count, double w, double h, double F, double Q, double x, double xMid, double xEdge) {
    Inputs in;
    in.count = count;
    in.w = w, in.h = h, in.F = F, in.Q = Q, in.x = x, in.xMid = xMid, in.xEdge = xEdge;
    return in;
}

// Two balloons whose net lift is used up to the last newton: 800 − 400 − (200/2 + 200 + 100)·1.
Inputs twoAtTheLimit() { return inputs(TwoBalloons, 1, 100, 800, 400, 0, 200, 200); }

std::vector<std::string> shownOf(const Inputs& in, const Result& r) {
    std::vector<std::string> out = {ResultText(r.P), ResultText(r.H), ResultText(r.Hmax), ResultText(r.L)};
    if (SeveralBalloons(in.count))
        for (double v : {r.f, r.delta, r.Lmid}) out.push_back(ResultText(v));
    if (in.count == ThreeOrMore) out.push_back(ResultText(r.counterweight));
    return out;
}

TEST(BalloonPilotRope, WorkedExamples) {
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> shown;  // P, H, Hmax, L (, f, Δ, L中 (, Q配重))
        std::vector<std::string> trace;
    } cases[] = {
        {"1个", inputs(OneBalloon, 1, 100, 1000, 200, 300, 0, 0),
         {"219.2", "460.3", "609.8", "180.8"},
         {"x外=211.634", "H张=460.310", "h外=49.514", "P=219.169", "L=180.831", "Hmax=609.824"}},
        {"2个 with no lift to spare", twoAtTheLimit(),
         {"72.8", "362.4", "469.7", "225.9", "13.9", "86.1", "202.5"},
         {"x外=72.356", "H张=362.412", "h外=7.247", "P=72.838", "L=225.888", "Hmax=469.659", "f=13.884", "Δ=86.116",
          "L中=202.548"}},
        {"3个以上", inputs(ThreeOrMore, 2, 50, 1500, 100, 0, 200, 100),
         {"976.0", "2174.2", "2483.3", "111.8", "4.6", "45.4", "200.3", "999.4"},
         {"x外=472.962", "H张=2174.233", "h外=104.517", "P=976.048", "L=111.835", "Hmax=2483.266", "f=4.603", "Δ=45.397",
          "L中=200.282"}},
        // The sag deeper than the balloons' height leaves Δ below zero; the middle balloon
        // then needs a negative counterweight.
        {"3个以上 with negative Δ and Q配重", inputs(ThreeOrMore, 1, 10, 300, 100, 0, 200, 20),
         {"71.4", "164.9", "189.7", "22.4", "31.3", "-21.3", "212.5", "-12.5"},
         {"x外=69.330", "H张=164.947", "h外=14.786", "P=71.389", "L=22.372", "Hmax=189.733", "f=31.253", "Δ=-21.253",
          "L中=212.479"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Check(c.in));
        std::vector<std::string> trace;
        const Outcome out = Compute(c.in, trace);
        ASSERT_FALSE(out.stop);
        ASSERT_TRUE(out.result);
        EXPECT_EQ(shownOf(c.in, *out.result), c.shown);
        EXPECT_EQ(trace, c.trace);
    }
}

// One balloon with no input equal to another (w = 0.74, h = 63, F = 880, Q = 115, x = 260, so
// b = 130), worked by hand: the settled c = H/w solves c·(cosh B − cosh A) = h with
// B = (a + b)/c = asinh((F − Q)/(2H)) and A = a/c = B − b/c. c = 915.9167 (H = 677.7784):
// (F − Q)/(2H) = 765/1355.557 = 0.564344, B = 0.538011, A = 0.538011 − 0.141934 = 0.396076,
// 915.9167·(1.148253 − 1.079469) = 63.000. Then x外 = c·A = 362.773, h外 = c·(cosh A − 1) =
// 72.787, P = H·sinh A = 275.526, L = c·(sinh B − sinh A) = 144.559, Hmax = H·cosh B = 778.261.
// The passes stop within 0.001 of H and x外, so the values are checked to 0.002.
TEST(BalloonPilotRope, OneBalloonWorkedByHand) {
    const Inputs in = inputs(OneBalloon, 0.74, 63, 880, 115, 260, 0, 0);
    ASSERT_FALSE(Check(in));
    std::vector<std::string> trace;
    const Outcome out = Compute(in, trace);
    ASSERT_TRUE(out.result);
    const Result& r = *out.result;
    EXPECT_NEAR(r.xOut, 362.773, 0.002);
    EXPECT_NEAR(r.H, 677.778, 0.002);
    EXPECT_NEAR(r.hOut, 72.787, 0.002);
    EXPECT_NEAR(r.P, 275.526, 0.002);
    EXPECT_NEAR(r.L, 144.559, 0.002);
    EXPECT_NEAR(r.Hmax, 778.261, 0.002);
    EXPECT_EQ(shownOf(in, r), (std::vector<std::string>{"275.5", "677.8", "778.3", "144.6"}));
    EXPECT_EQ(trace.size(), 6u);
}

// Three balloons with no input equal to another (w = 0.83, h = 47, F = 1260, Q = 135, x中 = 310,
// x边 = 170 = b), worked by hand: the settled c = H/w solves c·(cosh B − cosh A) = h with
// B = (a + b)/c = asinh((F − Q)/H − sinh(x中/(2c))) and A = a/c = B − b/c. c = 4022.2107
// (H = 3338.4349): x中/(2c) = 0.0385360, sinh = 0.0385456, cosh = 1.0007426;
// s = 1125/3338.4349 − 0.0385456 = 0.336984 − 0.038546 = 0.298439, B = 0.294177,
// a = c·B − 170 = 1183.243 − 170 = 1013.243, A = 0.251912, c·(1.043583 − 1.031898) = 47.000.
// Then h外 = c·(cosh A − 1) = 128.300, P = H·sinh A = 3338.4349·0.254585 = 849.915,
// L = c·(sinh B − sinh A) = c·(0.298439 − 0.254585) = 176.390, Hmax = H·cosh B = 3483.934,
// f = c·(cosh(x中/2c) − 1) = 2.987, Δ = 47 − 2.987 = 44.013, L中 = 2c·0.0385456 = 310.077,
// Q配重 = 0.83·(c·sinh((a + x边)/c) − L中/2) = 0.83·(1200.4002 − 155.0384) = 867.636.
// The passes stop within 0.001 of H and x外, so the values are checked to 0.002 (the lengths
// about the middle move far less).
TEST(BalloonPilotRope, ThreeBalloonsWorkedByHand) {
    const Inputs in = inputs(ThreeOrMore, 0.83, 47, 1260, 135, 0, 310, 170);
    ASSERT_FALSE(Check(in));
    std::vector<std::string> trace;
    const Outcome out = Compute(in, trace);
    ASSERT_TRUE(out.result);
    const Result& r = *out.result;
    EXPECT_NEAR(r.xOut, 1013.243, 0.002);
    EXPECT_NEAR(r.H, 3338.435, 0.002);
    EXPECT_NEAR(r.hOut, 128.300, 0.002);
    EXPECT_NEAR(r.P, 849.915, 0.002);
    EXPECT_NEAR(r.L, 176.390, 0.002);
    EXPECT_NEAR(r.Hmax, 3483.934, 0.002);
    EXPECT_NEAR(r.f, 2.987, 0.002);
    EXPECT_NEAR(r.delta, 44.013, 0.002);
    EXPECT_NEAR(r.Lmid, 310.077, 0.002);
    EXPECT_NEAR(r.counterweight, 867.636, 0.002);
    EXPECT_EQ(shownOf(in, r), (std::vector<std::string>{"849.9", "3338.4", "3483.9", "176.4", "3.0", "44.0", "310.1",
                                                        "867.6"}));
    EXPECT_EQ(trace.size(), 9u);
}

TEST(BalloonPilotRope, TheSideRopeBalancesTheBalloon) {
    // At the balloon the side rope rises h above the anchor and pulls down with what the
    // balloon's net lift leaves for it: half of F − Q with one balloon, F − Q less half the rope
    // between the balloons with several.
    for (const Inputs& in : {inputs(OneBalloon, 1, 100, 1000, 200, 300, 0, 0), twoAtTheLimit()}) {
        SCOPED_TRACE(in.count);
        std::vector<std::string> trace;
        const Result r = *Compute(in, trace).result;
        const double vertical = std::sqrt(r.Hmax * r.Hmax - r.H * r.H);
        const double carried = in.count == OneBalloon ? (in.F - in.Q) / 2 : in.F - in.Q - in.w * r.Lmid / 2;
        EXPECT_NEAR(vertical, carried, 0.01);
        // Tension grows by w per metre of height: Hmax − H = w·(h外 + h).
        EXPECT_NEAR(r.Hmax - r.H, in.w * (r.hOut + in.h), 0.01);
    }
}

TEST(BalloonPilotRope, OneBalloonGivesUpAfterTenThousandSteps) {
    // Newton steps and unsettled passes share one counter: with one balloon an unsettled pass
    // ends the calculation once it has passed 10000.
    std::vector<std::string> trace;
    const Outcome out = Compute(inputs(OneBalloon, 1, 500, 1000, 1, 50, 0, 0), trace);
    EXPECT_FALSE(out.result);
    ASSERT_TRUE(out.stop);
    EXPECT_EQ(*out.stop, (CalcFailure{" 方程无解,请调整参数! ", "", MessageStyle::Information, ""}));
    EXPECT_TRUE(trace.empty());
}

TEST(BalloonPilotRope, ChecksInOrder) {
    struct Case {
        const char* what;
        Inputs in;
        const char* message;  // "" passes
        const char* focus;
    } cases[] = {
        {"no count", inputs("", 1, 100, 1000, 200, 300, 0, 0), " 请选择: 气球个数 ", ""},
        {"w", inputs(OneBalloon, 0, 0, 0, 0, 0, 0, 0), " 请输入: 导引绳单位长度重力 w(N/m) ", "Text_w"},
        {"h", inputs(OneBalloon, 1, 0, 0, 0, 0, 0, 0), " 请输入: 气球升空高度 h(m) ", "Text_h"},
        {"F", inputs(OneBalloon, 1, 100, 0, 0, 0, 0, 0), " 请输入: 气球升力 F(N) ", "Text_F升"},
        {"x with 1个", inputs(OneBalloon, 1, 100, 1000, 0, 0, 0, 0), " 请输入: 地面锚固点间距 x(m) ", "Text_x"},
        {"x is not asked with 2个", inputs(TwoBalloons, 1, 100, 1000, 0, 0, 0, 0), " 请输入: 系留绳等自重 Q(N) ", "Text_Q"},
        {"Q 0 is missing", inputs(OneBalloon, 1, 100, 1000, 0, 300, 0, 0), " 请输入: 系留绳等自重 Q(N) ", "Text_Q"},
        {"Q = F", inputs(OneBalloon, 1, 100, 1000, 1000, 300, 0, 0), "  系留绳等自重 Q 应小于 气球升力 F ", "Text_Q"},
        {"Q above F", inputs(TwoBalloons, 1, 100, 1000, 1200, 0, 0, 0), "  系留绳等自重 Q 应小于 气球升力 F ", "Text_Q"},
        {"x中 with 2个", inputs(TwoBalloons, 1, 100, 1000, 200, 300, 0, 0), " 请输入: 左右气球间距 x中(m) ", "Text_x中"},
        {"x边 with 3个以上", inputs(ThreeOrMore, 1, 100, 1000, 200, 300, 200, 0), " 请输入: 气球与地面锚固点间距 x边(m) ",
         "Text_x边"},
        {"x中 and x边 are not asked with 1个", inputs(OneBalloon, 1, 100, 1000, 200, 300, 0, 0), "", ""},
        {"no lift to spare, 2个", twoAtTheLimit(), "", ""},
        {"a hundredth short, 2个", inputs(TwoBalloons, 1, 100, 799.99, 400, 0, 200, 200), "  气球升力 F 太小 ", "Text_F升"},
        // 1个: F − Q − (x + h)·w.
        {"no lift to spare, 1个", inputs(OneBalloon, 2, 100, 1000, 200, 300, 0, 0), "", ""},
        {"a hundredth short, 1个", inputs(OneBalloon, 2, 100, 999.99, 200, 300, 0, 0), "  气球升力 F 太小 ", "Text_F升"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto failure = Check(c.in);
        if (!*c.message) {
            EXPECT_FALSE(failure);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, (CalcFailure{c.message, "缺少参数", MessageStyle::Information, c.focus}));
    }
}

}  // namespace
}  // namespace kesta::calc::j::balloon_pilot_rope

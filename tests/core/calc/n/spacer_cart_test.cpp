#include "calc/n/spacer_cart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::n::spacer_cart {
namespace {

// One wire of 15 N/m, 150 mm2, 70000 MPa at 15000 N; the cart span 300 m level, the cart at
// mid-span; operator 800 N (counts 1000 N), tools 200 N, fittings 100 N, cart 1500 N: P = 2800 N;
// L = 40 m, b = 1.5 m, N = 15 m, Hp = 100000 N; strings of 3 m and 800 N; step 0.05 N.
Input example(int left = 0, int right = 0) {
    Input in;
    in.spans.left = left;
    in.spans.right = right;
    in.spans.cartLength = 300;
    for (int k = 1; k <= 4; ++k) {
        in.spans.leftLength[k] = 300;
        in.spans.rightLength[k] = 300;
    }
    in.n = 1;
    in.w = 15;
    in.A = 150;
    in.E = 70000;
    in.H0 = 15000;
    in.Hp = 100000;
    in.operatorWeight = 800;
    in.toolsWeight = 200;
    in.fittingsWeight = 100;
    in.cartWeight = 1500;
    in.lambda = 3;
    in.G = 800;
    in.L = 40;
    in.b = 1.5;
    in.N = 15;
    in.a = 150;
    in.highEnd = LeftHigher;
    in.voltage = "0-10kV";
    in.Ymin = 2;
    in.s = 0.05;
    return in;
}

TEST(SpacerCart, WithoutSideSpansTheStateEquationGivesTheWorkedExample) {
    const auto r = Calculate(example());
    ASSERT_TRUE(r);
    // K = 4.02815, H6 = 26488.20 N, ya = 14.2988 m, y = 9.2012 m, λmax = −λmin = 0.238694 rad.
    EXPECT_NEAR(r->H6, 26488.20, 0.01);
    EXPECT_NEAR(r->ya, 14.2988, 1e-4);
    EXPECT_NEAR(r->y, 9.2012, 1e-4);
    EXPECT_NEAR(r->lambdaMax, 0.238694, 1e-6);
    EXPECT_NEAR(r->lambdaMin, -0.238694, 1e-6);
    EXPECT_EQ(r->H6Text, "26488");
    EXPECT_EQ(r->yText, "9.20");
    EXPECT_EQ(r->lambdaMinText, "-13°40′34″");
    EXPECT_EQ(r->lambdaMaxText, "+13°40′34″");
    EXPECT_EQ(r->HmaxCaption, "允许最大张力(N/根): 40000");
    EXPECT_FALSE(r->H6Red);
    EXPECT_FALSE(r->yRed);
    EXPECT_EQ(r->chain.P, 2800);
}

TEST(SpacerCart, TheStateEquationDependsOnTheElasticData) {
    Input stiff = example();
    stiff.E = 140000;
    const auto a = Calculate(example());
    const auto b = Calculate(stiff);
    ASSERT_TRUE(a && b);
    EXPECT_GT(b->H6, a->H6 + 100);
}

// The side-span examples: about 154 thousand outer passes of the walk with one span on the left,
// about 110 thousand with one on each side.
TEST(SpacerCart, TheSearchFindsTheWorkedSideSpanExamples) {
    struct Case {
        const char* name;
        int left, right;
        double H6, sigma5, sigma6, ya, y;
        const char* H6Text;
        const char* yText;
    };
    const Case cases[] = {
        {"left only", 1, 0, 24050.7, 0.6305, 0, 15.70, 7.80, "24050", "7.80"},
        {"both sides", 1, 1, 21624.2, 0.5204, 0.5204, 17.43, 6.07, "21624", "6.07"},
    };
    for (const Case& c : cases) {
        Input in = example(c.left, c.right);
        const auto r = Calculate(in);
        ASSERT_TRUE(r) << c.name;
        EXPECT_NEAR(r->H6, c.H6, 0.1) << c.name;
        EXPECT_NEAR(r->chain.sigma[5], c.sigma5, 1e-4) << c.name;
        EXPECT_NEAR(r->chain.sigma[6], c.sigma6, 1e-4) << c.name;
        EXPECT_NEAR(r->ya, c.ya, 0.005) << c.name;
        EXPECT_NEAR(r->y, c.y, 0.005) << c.name;
        EXPECT_EQ(r->H6Text, c.H6Text) << c.name;
        EXPECT_EQ(r->yText, c.yText) << c.name;
    }
}

TEST(SpacerCart, ASearchFromTheRightMirrorsOneFromTheLeft) {
    const auto left = Calculate(example(1, 0));
    const auto right = Calculate(example(0, 1));
    ASSERT_TRUE(left && right);
    EXPECT_NEAR(right->H6, left->H6, 1e-6);
    EXPECT_NEAR(right->chain.sigma[6], left->chain.sigma[5], 1e-9);
    EXPECT_EQ(right->chain.sigma[5], 0);
    EXPECT_EQ(left->chain.sigma[6], 0);
}

TEST(SpacerCart, TheTraceListsSwingsTensionsAndDepth) {
    const auto r = Calculate(example(1, 0));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->trace.size(), 8u + 9u + 2u);
    EXPECT_EQ(r->trace[0], "σ2=0.000");
    EXPECT_EQ(r->trace[4], "σ6=0.000");  // tower 6 is a fixed end
    EXPECT_EQ(r->trace[3].substr(0, 8), "σ5=0.63");
    // Absent spans keep n × H0; the outermost span is one step past the accepted one.
    EXPECT_EQ(r->trace[8], "H2=15000.000");
    EXPECT_EQ(r->trace[16], "H10=15000.000");
    EXPECT_EQ(r->trace[17].substr(0, 6), "ya=15.");
    EXPECT_EQ(r->trace.back(), "\r");
}

// A level span with the cart at mid-span and no swing: ya = n·w·l²/(8·H) + P·l/(4·H).
TEST(SpacerCart, TheHigherEndMovesTheDepthByTheChord) {
    Input in = example();
    const auto level = Calculate(in);
    ASSERT_TRUE(level);
    EXPECT_NEAR(level->ya, 15.0 * 300 * 300 / (8 * level->H6) + 2800.0 * 300 / (4 * level->H6), 1e-9);
    in.spans.cartHeight = 20;
    in.highEnd = LeftHigher;
    const auto left = Calculate(in);
    in.highEnd = RightHigher;
    const auto right = Calculate(in);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->signedCartHeight, -20);
    EXPECT_EQ(right->signedCartHeight, 20);
    // The same tension; the chord's rise at a = 150 m is 10 m, added on one side, taken on the other.
    EXPECT_NEAR(left->ya - right->ya, 20.0, 1e-9);
}

TEST(SpacerCart, ColoursTurnRedOnlyPastTheirLimits) {
    struct Case {
        const char* name;
        double Hp, Ymin;
        bool H6Red, yRed;
    };
    // H6 per wire 26488.2: Hp / 2.5 ≥ it is black; y 9.2012 against Ymin.
    const Case cases[] = {
        {"both within", 100000, 2, false, false},
        {"tension above", 66000, 2, true, false},
        {"clearance below", 100000, 9.21, false, true},
    };
    for (const Case& c : cases) {
        Input in = example();
        in.Hp = c.Hp;
        in.Ymin = c.Ymin;
        const auto r = Calculate(in);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->H6Red, c.H6Red) << c.name;
        EXPECT_EQ(r->yRed, c.yRed) << c.name;
    }
}

// The limits themselves pass: H6 per wire exactly Hp / 2.5 and y exactly Ymin stay black, a hair
// beyond turns red (Hp and Ymin do not enter the calculation, so the limits can sit on the
// results).
TEST(SpacerCart, ResultsOnTheirLimitsStayBlack) {
    Input in = example();
    in.n = 2;
    in.a = 112.5;
    in.spans.cartHeight = 14;
    const auto base = Calculate(in);
    ASSERT_TRUE(base);
    const double perWire = base->H6 / 2;
    double Hp = perWire * 2.5;
    // A few units in the last place at most (bounded, whatever the tension came out as).
    for (int i = 0; i < 100 && Hp / 2.5 < perWire; ++i) Hp = std::nextafter(Hp, 1e300);
    for (int i = 0; i < 100 && Hp / 2.5 > perWire; ++i) Hp = std::nextafter(Hp, 0.0);
    ASSERT_EQ(Hp / 2.5, perWire);
    struct Case {
        const char* name;
        double Hp, Ymin;
        bool H6Red, yRed;
    };
    const Case cases[] = {
        {"both on the limit", Hp, base->y, false, false},
        {"tension a hair above", std::nextafter(Hp, 0.0), base->y, true, false},
        {"clearance a hair below", Hp, std::nextafter(base->y, 1e300), false, true},
    };
    for (const Case& c : cases) {
        in.Hp = c.Hp;
        in.Ymin = c.Ymin;
        const auto r = Calculate(in);
        ASSERT_TRUE(r) << c.name;
        ASSERT_EQ(r->H6, base->H6) << c.name;
        ASSERT_EQ(r->y, base->y) << c.name;
        EXPECT_EQ(r->H6Red, c.H6Red) << c.name;
        EXPECT_EQ(r->yRed, c.yRed) << c.name;
    }
}

TEST(SpacerCart, RunTimeFaultsRaise) {
    struct Case {
        const char* name;
        Input in;
    };
    Input shortStrings = example(1, 1);
    shortStrings.lambda = 0.01;  // a step swings the strings past the 1 N band, or to their length
    Input weightless = example(1, 0);
    weightless.w = 0;
    Input weightlessNoSides = example();
    weightlessNoSides.w = 0;
    const Case cases[] = {{"short strings", shortStrings}, {"no wire weight", weightless}, {"no weight, no sides", weightlessNoSides}};
    for (const Case& c : cases) {
        EXPECT_THROW(Calculate(c.in), common::ArithmeticError) << c.name;
    }
}

TEST(SpacerCart, AStopEndsTheSearchWithoutResults) {
    int polls = 0;
    const auto r = Calculate(example(1, 1), [&](float, float) { return ++polls == 1; });
    EXPECT_FALSE(r);
    EXPECT_EQ(polls, 1);
    // Without side spans nothing is polled.
    polls = 0;
    EXPECT_TRUE(Calculate(example(), [&](float, float) { return ++polls > 0; }));
    EXPECT_EQ(polls, 0);
}

// A 1200 m span with four side spans each side and the finest step: the search stays short.
TEST(SpacerCart, ALongChainWithTheFinestStepSettles) {
    Input in = example(4, 4);
    in.spans.cartLength = 1200;
    for (int k = 1; k <= 4; ++k) in.spans.leftLength[k] = in.spans.rightLength[k] = 1200;
    in.H0 = 40000;
    in.Hp = 400000;
    in.lambda = 6;
    in.a = 600;
    in.L = 120;
    in.s = SearchStepFor(1200);
    const auto r = Calculate(in);
    ASSERT_TRUE(r);
    EXPECT_GT(r->H6, 40000);
    EXPECT_LT(r->evaluations, 100000);
}

TEST(SpacerCartPage, TheStepBandsAndTheRange) {
    struct Case {
        double longest, step;
    };
    const Case cases[] = {{99, 0},       {100, 0.1},        {150, 0.1},     {200, 0.1},        {200.5, 0.05},
                          {300, 0.05},   {300.1, 0.01},     {400, 0.01},    {500, 0.005},      {600, 0.001},
                          {700, 0.0005}, {700.1, 0.00005},  {1000, 0.00005}, {1000.1, 0.0000001}, {1200, 0.0000001},
                          {1201, 0}};
    for (const Case& c : cases) EXPECT_EQ(SearchStepFor(c.longest), c.step) << c.longest;
}

FirstPage validFirstPage() {
    FirstPage p;
    p.spans.left = 1;
    p.spans.right = 1;
    p.spans.leftLength[1] = 80;
    p.spans.cartLength = 150;
    p.spans.rightLength[1] = 90;
    p.cartWeight = 1500;
    p.operatorWeight = 800;
    p.fittingsGiven = p.toolsGiven = true;
    p.lineTypeName = "GJ-50";
    p.breakingTension = 100000;
    p.tensionWithoutCart = 15000;
    p.carryingLineCount = 1;
    p.stringLength = 3;
    p.stringWeight = 800;
    return p;
}

TEST(SpacerCartPage, FirstPageChecksInOrder) {
    struct Case {
        const char* name;
        void (*change)(FirstPage&);
        const char* text;
        const char* title;
        const char* focus;
        int column;
    };
    const Case cases[] = {
        {"left span", [](FirstPage& p) { p.spans.leftLength[1] = 0; }, " 请输入:飞车档之左第 1 档档距 ", "缺少参数", GridName, 1},
        {"cart span", [](FirstPage& p) { p.spans.cartLength = 0; }, " 请输入:飞车档档距 ", "缺少参数", GridName, 2},
        {"right span", [](FirstPage& p) { p.spans.rightLength[1] = 0; }, " 请输入:飞车档之右第 1 档档距 ", "缺少参数", GridName, 3},
        {"too short", [](FirstPage& p) { p.spans.cartLength = 99; }, " 档距应在 100m 至 1200m 之间 ", "程序计算范围限制", "", 0},
        {"too long", [](FirstPage& p) { p.spans.rightLength[1] = 1201; }, " 档距应在 100m 至 1200m 之间 ", "程序计算范围限制", "", 0},
        {"cart weight", [](FirstPage& p) { p.cartWeight = 0; }, " 请输入: 飞车自重(N) ", "缺少参数", "Text_G飞车", 0},
        {"operator", [](FirstPage& p) { p.operatorWeight = 0; }, " 请输入: 飞车中操作员重(N) ", "缺少参数", "Text_G人", 0},
        {"fittings", [](FirstPage& p) { p.fittingsGiven = false; }, " 请输入: 飞车中携带金具重(无金具可输零) ", "缺少参数", "Text_G金具", 0},
        {"tools", [](FirstPage& p) { p.toolsGiven = false; }, " 请输入: 飞车中携带工具重(无工具可输零) ", "缺少参数", "Text_G工具", 0},
        {"line", [](FirstPage& p) { p.lineTypeName.clear(); }, " 请选择: 承担飞车架空线 ", "缺少参数", "", 0},
        {"Hp", [](FirstPage& p) { p.breakingTension = 0; }, " 请输入: 飞车所在架空线破坏张力(N) ", "缺少参数", "Text_Hp", 0},
        {"H0", [](FirstPage& p) { p.tensionWithoutCart = 0; }, " 请输入: 飞车所在架空线无飞车时水平张力(N) ", "缺少参数", "Text_H0", 0},
        {"count", [](FirstPage& p) { p.carryingLineCount = 0; }, " 请选择: 承担飞车架空线根数: ", "缺少参数", "", 0},
        {"λ", [](FirstPage& p) { p.stringLength = 0; }, " 请输入: 悬垂绝缘子长度(m) ", "缺少参数", "Text_λ", 0},
        {"G", [](FirstPage& p) { p.stringWeight = 0; }, " 请输入: 悬垂绝缘子自重(N/m) ", "缺少参数", "Text_g", 0},
    };
    for (const Case& c : cases) {
        FirstPage p = validFirstPage();
        c.change(p);
        const FirstPageOutcome out = CheckFirstPage(p);
        ASSERT_TRUE(out.failure) << c.name;
        EXPECT_EQ(out.failure->message, c.text) << c.name;
        EXPECT_EQ(out.failure->title, c.title) << c.name;
        EXPECT_EQ(out.failure->style, MessageStyle::Plain) << c.name;
        EXPECT_EQ(out.failure->focus, c.focus) << c.name;
        EXPECT_EQ(out.failure->column, c.column) << c.name;
    }
    // Spans 80, 150, 90: only the longest is held against the range.
    const FirstPageOutcome ok = CheckFirstPage(validFirstPage());
    EXPECT_FALSE(ok.failure);
    EXPECT_EQ(ok.searchStep, 0.1);
}

TEST(SpacerCartPage, SecondPageChecksInOrder) {
    struct Case {
        const char* name;
        void (*change)(Input&);
        const char* text;
        const char* focus;
    };
    const Case cases[] = {
        {"high end", [](Input& in) { in.highEnd.clear(); }, " 请选择: 左右悬挂点高低 ", ""},
        {"voltage", [](Input& in) { in.voltage.clear(); }, " 请选择: 被跨越线路电压 ", ""},
        {"L", [](Input& in) { in.L = 0; }, " 请输入: 左侧悬挂点高度 L(m) ", "Text_L"},
        {"N", [](Input& in) { in.N = 0; }, " 请输入: 被跨越线路高度 N(m) ", "Text_n"},
        {"b", [](Input& in) { in.b = 0; }, " 请输入: 飞车高度 b(m) ", "Text_b"},
        {"a", [](Input& in) { in.a = 0; }, " 请输入: 跨越处距左侧悬挂点水平距离 a(m) ", "Text_a"},
        {"a at the far end", [](Input& in) { in.a = 300; }, " 跨越处距离 a 不会大于飞车所在档档距  300m", "Text_a"},
        {"a beyond, fractional span",
         [](Input& in) {
             in.spans.cartLength = 250.5;
             in.a = 260;
         },
         " 跨越处距离 a 不会大于飞车所在档档距  250.5m", "Text_a"},
    };
    for (const Case& c : cases) {
        Input in = example();
        c.change(in);
        const auto f = CheckSecondPage(in);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->message, c.text) << c.name;
        EXPECT_EQ(f->title, "缺少参数") << c.name;
        EXPECT_EQ(f->style, MessageStyle::Plain) << c.name;
        EXPECT_EQ(f->focus, c.focus) << c.name;
    }
    Input justBelow = example();
    justBelow.a = 299.99;
    EXPECT_FALSE(CheckSecondPage(justBelow));
}

TEST(SpacerCartPage, VoltagesAndTheirClearances) {
    struct Case {
        const char* voltage;
        std::optional<double> clearance;
        const char* caption;
    };
    const Case cases[] = {{"0-10kV", 2.0, "允许最小间距(m): 2"},     {"22-44kV", 3.5, "允许最小间距(m): 3.5"},
                          {"60-110kV", 4.0, "允许最小间距(m): 4"},   {"154-220kV", 5.0, "允许最小间距(m): 5"},
                          {"330kV", 6.0, "允许最小间距(m): 6"},      {"500kV", std::nullopt, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(AllowedClearance(c.voltage), c.clearance) << c.voltage;
        if (c.clearance) {
            EXPECT_EQ(ClearanceCaption(*c.clearance), c.caption) << c.voltage;
        }
    }
}

TEST(SpacerCartPage, GridColumnsHeadingsAndWidths) {
    Spans s;
    s.left = 2;
    s.right = 1;
    std::vector<std::string> headings;
    for (int c = 1; c <= 4; ++c) headings.push_back(ColumnHeading(s, c));
    EXPECT_EQ(headings, (std::vector<std::string>{"左2档", "左1档", "飞车档", "右1档"}));
    EXPECT_EQ(ColumnOfLeft(s, 1), 2);
    EXPECT_EQ(ColumnOfRight(s, 1), 4);
    struct Case {
        int left, right, width;
    };
    const Case widths[] = {{0, 0, 7755}, {4, 4, 862}, {3, 3, 1108}};
    for (const Case& c : widths) {
        Spans w;
        w.left = c.left;
        w.right = c.right;
        EXPECT_EQ(DataColumnWidth(w, 1245), c.width) << c.left << "/" << c.right;
    }
}

// ---- the search against the walk it stands for -------------------------------------------------

namespace walk {

// The walk of the side-span search taken literally, one pass at a time: the outermost tensions
// step by s, one addition per step; each span's Newton solution starts from its swing of the
// pass before; with side spans on both sides the inner passes step the right tension before
// they test. Slow (one chain per pass), so only for walks of some hundred thousand passes; a
// walk that comes back to a pair of outermost tensions it left before, after turning, never
// ends. Every loop of the walk is bounded, so a step s that does not move it (0, or NaN) fails
// the test instead of hanging it.
struct LiteralWalk {
    static constexpr long MaxPasses = 2'000'000;  // outer and inner passes together
    static constexpr int MaxNewtonSteps = 100;

    explicit LiteralWalk(const Input& in) : in(in), nw(in.n * in.w), nH0(in.n * in.H0) {
        for (int k = 2; k <= 10; ++k) {
            l[k] = 0;
            c[k] = 1;
            H[k] = nH0;
        }
        auto put = [&](int k, double length, double height) {
            l[k] = length;
            c[k] = length / std::sqrt(length * length + height * height);
        };
        for (int j = 1; j <= in.spans.left; ++j) put(6 - j, in.spans.leftLength[j], in.spans.leftHeight[j]);
        put(6, in.spans.cartLength, in.spans.cartHeight);
        for (int j = 1; j <= in.spans.right; ++j) put(6 + j, in.spans.rightLength[j], in.spans.rightHeight[j]);
        P = 1.25 * in.operatorWeight + in.toolsWeight + in.fittingsWeight + in.cartWeight;
        if (in.spans.left >= 1) H[6 - in.spans.left] = nH0 + in.s;
        if (in.spans.right >= 1) H[6 + in.spans.right] = nH0 + in.s;
    }

    // Span k with its inner and outer tower; returns the tension of the next span inwards.
    double span(int k, int inner, int outer, int next) {
        const double S = l[k] / c[k] + nw * nw * l[k] * l[k] * l[k] * c[k] / (24 * nH0 * nH0);
        const double sigmaOuter = outer >= 2 && outer <= 9 ? sigma[outer] : 0;
        double x = 0, step = 0;
        int newtonSteps = 0;
        do {
            if (++newtonSteps > MaxNewtonSteps) {
                stuck = true;
                break;
            }
            x = l[k] + sigma[inner] - sigmaOuter;
            const double F = x * x * x + 24 * H[k] * H[k] * x / (c[k] * c[k] * nw * nw) - 24 * H[k] * H[k] * S / (nw * nw * c[k]);
            const double dF = 3 * x * x + 24 * H[k] * H[k] / (c[k] * c[k] * nw * nw);
            step = F / dF;
            sigma[inner] -= step;
        } while (std::fabs(step) > 0.0001);
        double V = nw * l[k] / (2 * c[k]) + nw * l[next] / (2 * c[next]) + in.G / 2;
        if (inner == 5) V += P * (l[6] - in.a) / l[6];
        if (inner == 6) V += P * in.a / l[6];
        return H[k] + V * sigma[inner] / std::sqrt(in.lambda * in.lambda - sigma[inner] * sigma[inner]);
    }
    double leftChain() {
        double HL = 0;
        for (int k = 6 - in.spans.left; k <= 5; ++k) (k == 5 ? HL : H[k + 1]) = span(k, k, k - 1, k + 1);
        return HL;
    }
    double rightChain() {
        double HR = 0;
        for (int k = 6 + in.spans.right; k >= 7; --k) (k == 7 ? HR : H[k - 1]) = span(k, k - 1, k, k - 1);
        return HR;
    }
    double cartTension() const {
        const double lp = l[6] - sigma[5] - sigma[6], a = in.a;
        const double K = 1 + 12 * a * P / (nw * nw * lp * lp) * (P / lp + nw) * (1 - a / lp);
        return std::sqrt(nw * nw * lp * lp * lp * c[6] * K / 24 /
                         (nw * nw * l[6] * l[6] * l[6] * c[6] / (24 * nH0 * nH0) + (sigma[5] + sigma[6]) / c[6]));
    }

    // Runs the walk: true when it ends, false when it never does.
    bool run() {
        const int oL = 6 - in.spans.left, oR = 6 + in.spans.right;
        const double s = in.s;
        std::set<std::pair<double, double>> left;
        int direction = 0;
        bool turned = false;
        double d = 0;
        do {
            double H_ = 0;
            if (in.spans.left >= 1 && in.spans.right >= 1) {
                H_ = leftChain();
                double HR = 0;
                do {
                    if (++innerPasses + passes > MaxPasses || stuck) return false;
                    HR = rightChain();
                    H[oR] += HR > H_ ? -s : s;
                } while (std::fabs(HR - H_) > 1);
            } else {
                H_ = in.spans.left >= 1 ? leftChain() : rightChain();
            }
            Hc = cartTension();
            d = Hc - H_;
            const int outer = in.spans.left >= 1 ? oL : oR;
            H[outer] += Hc > H_ ? s : -s;
            if (++passes + innerPasses > MaxPasses || stuck) return false;
            turned = turned || (direction != 0 && direction != (Hc > H_ ? 1 : -1));
            direction = Hc > H_ ? 1 : -1;
            if (turned && std::fabs(d) > 1 && !left.insert({H[oL], H[oR]}).second) return false;
        } while (std::fabs(d) > 1);
        return true;
    }

    const Input& in;
    const double nw, nH0;
    double P = 0, Hc = 0;
    std::array<double, 11> l{}, c{}, sigma{}, H{};
    long passes = 0, innerPasses = 0;
    bool stuck = false;  // a Newton solution that did not settle
};

// Side spans listed outward from the cart span: {length, height difference}.
struct Sides {
    std::vector<std::pair<double, double>> left, right;
};

Input chainCase(const Sides& sides, double cart, double cartHeight, double a, const char* high, double n, double w,
                double H0, double lambda, double G) {
    Input in;
    in.spans.left = static_cast<int>(sides.left.size());
    in.spans.right = static_cast<int>(sides.right.size());
    double longest = cart;
    for (std::size_t k = 0; k < sides.left.size(); ++k) {
        in.spans.leftLength[k + 1] = sides.left[k].first;
        in.spans.leftHeight[k + 1] = sides.left[k].second;
        longest = std::max(longest, sides.left[k].first);
    }
    for (std::size_t k = 0; k < sides.right.size(); ++k) {
        in.spans.rightLength[k + 1] = sides.right[k].first;
        in.spans.rightHeight[k + 1] = sides.right[k].second;
        longest = std::max(longest, sides.right[k].first);
    }
    in.spans.cartLength = cart;
    in.spans.cartHeight = cartHeight;
    in.n = n;
    in.w = w;
    in.A = 100;
    in.E = 50000;
    in.H0 = H0;
    in.Hp = 95545;
    in.cartWeight = 1030;
    in.operatorWeight = 569;
    in.fittingsWeight = 223;
    in.toolsWeight = 374;
    in.lambda = lambda;
    in.G = G;
    in.L = 58;
    in.N = 28;
    in.b = 3;
    in.a = a;
    in.highEnd = high;
    in.voltage = "330kV";
    in.Ymin = 6;
    in.s = SearchStepFor(longest);
    return in;
}

// The filed case: two left spans (288 m next to the cart span, 157 m beyond), the cart span of
// 120 m, one right span of 191 m whose suspension points differ by 16.5 m; one conductor of
// 7 N/m at 7138 N; strings of 2.5 m and 1221 N; the cart 100.4 m from the left end.
Input filedCase() { return chainCase({{{288, 0}, {157, 0}}, {{191, 16.5}}}, 120, 0, 100.4, RightHigher, 1, 7, 7138, 2.5, 1221); }

}  // namespace walk

// Cases of every kind of walk: the right tension trailing at the band's edge (more or stiffer
// spans on the left), stepping about the crossing (more on the right), passing from the one to
// the other, and side spans on one side only; carts off mid-span, unequal heights.
TEST(SpacerCartWalk, TheSearchEndsWhereTheWalkEnds) {
    using walk::Sides;
    struct Case {
        const char* name;
        Input in;
    };
    const Case cases[] = {
        {"the filed case", walk::filedCase()},
        {"1 left, 2 right", walk::chainCase({{{240, 0}}, {{150, 0}, {210, 8}}}, 180, 12, 45, LeftHigher, 1, 12, 9000, 3, 900)},
        {"1 and 1, two wires", walk::chainCase({{{260, 20}}, {{130, 0}}}, 200, 0, 150, RightHigher, 2, 9, 8000, 2.8, 1500)},
        {"3 and 3", walk::chainCase({{{180, 0}, {220, 0}, {150, 10}}, {{200, 0}, {170, 0}, {240, 0}}}, 250, 6, 60, LeftHigher, 1, 10, 12000, 3.5, 1100)},
        {"2 left, 3 right", walk::chainCase({{{210, 15}, {190, 0}}, {{230, 0}, {160, 25}, {200, 0}}}, 160, 0, 40, RightHigher, 1, 8, 10000, 2.2, 700)},
        {"4 left, 1 right", walk::chainCase({{{150, 0}, {160, 0}, {170, 0}, {180, 0}}, {{290, 30}}}, 140, 9, 70, LeftHigher, 1, 6, 6500, 3.2, 1300)},
        {"1 left, 3 right, trailing first", walk::chainCase({{{296, 0}}, {{229, 0}, {167, 0}, {234, 0}}}, 229, 25, 85, RightHigher, 1, 13.7, 5380, 3.15, 1221)},
        {"1 and 1, step 0.1", walk::chainCase({{{187, 0}}, {{197, 0}}}, 115, 0, 36, RightHigher, 1, 12.7, 5247, 1.55, 1221)},
        {"2 and 2", walk::chainCase({{{300, 0}, {120, 0}}, {{150, 0}, {270, 0}}}, 240, 0, 200, RightHigher, 1, 10, 7000, 2.4, 1000)},
        {"2 left only", walk::chainCase({{{230, 18}, {170, 0}}, {}}, 190, 7, 130, LeftHigher, 1, 11, 9500, 2.6, 1000)},
        {"3 right only", walk::chainCase({{}, {{140, 0}, {260, 12}, {120, 0}}}, 210, 0, 85.5, RightHigher, 1, 9, 11000, 3, 800)},
        {"3 left only, stiff: the last pass carries d below zero",
         walk::chainCase({{{294, 21}, {279, 11}, {276, 0}}, {}}, 237, 0, 102, RightHigher, 1, 14.4, 5513, 3.15, 1221)},
        {"3 left and 1 right, stiff: the last pass carries d below zero",
         walk::chainCase({{{294, 21}, {279, 11}, {276, 0}}, {{163, 0}}}, 237, 0, 102, RightHigher, 1, 14.4, 5513, 3.25, 1221)},
        {"3 left and 1 right, stiff: the last inner pass steps the right tension down",
         walk::chainCase({{{294, 21}, {279, 11}, {276, 0}}, {{163, 0}}}, 237, 0, 102, RightHigher, 1, 14.4, 5600, 2.35, 1221)},
        {"4 right only, two wires", walk::chainCase({{}, {{170, 0}, {145, 8}, {210, 0}, {188, 14}}}, 195, 6, 128.4, RightHigher, 2, 7.9, 5100, 2.6, 760)},
        // Walks that the closed forms do not describe: the search gives way to the walk pass by
        // pass, which starts again from the starting tensions (from where the description left
        // the chain it would end a step off: 8542 N per wire instead of 8543 in the first).
        {"1 left, 4 right, walked pass by pass",
         walk::chainCase({{{223, 0}}, {{287, 0}, {288, 0}, {190, 0}, {296, 0}}}, 282, 0, 212.8, LeftHigher, 2, 9.4, 6811, 2.47, 724)},
        {"1 left, 4 right inclined, walked pass by pass",
         walk::chainCase({{{211, 0}}, {{259, 0}, {296, 24}, {241, 27}, {122, 0}}}, 280, 18, 122.1, RightHigher, 2, 14.2, 8082, 2.65, 1445)},
    };
    for (const Case& c : cases) {
        walk::LiteralWalk w(c.in);
        ASSERT_TRUE(w.run()) << c.name;
        const auto r = Calculate(c.in);
        ASSERT_TRUE(r) << c.name;
        EXPECT_NEAR(r->H6, w.Hc, 1e-6) << c.name << " after " << w.passes << " passes";
        EXPECT_NEAR(r->chain.sigma[5], w.sigma[5], 1e-9) << c.name;
        EXPECT_NEAR(r->chain.sigma[6], w.sigma[6], 1e-9) << c.name;
        // The outermost tensions where the walk leaves them, one step past its last pass.
        for (int k : {6 - c.in.spans.left, 6 + c.in.spans.right}) {
            if (k != 6) {
                EXPECT_NEAR(r->chain.H[k], w.H[k], 1e-6) << c.name << " H" << k;
            }
        }
        EXPECT_EQ(r->H6Text, common::NumberText(std::floor(w.Hc / c.in.n))) << c.name;
        // The depth at the crossing from the walk's swings and tension.
        const double lp = c.in.spans.cartLength - w.sigma[5] - w.sigma[6], a = c.in.a, nw = c.in.n * c.in.w;
        const double h6 = c.in.highEnd == LeftHigher ? -c.in.spans.cartHeight : c.in.spans.cartHeight;
        const double cp = lp / std::sqrt(lp * lp + h6 * h6);
        const double ya = a * (nw * lp / (2 * w.Hc * cp) + (lp - a) * w.P / (lp * w.Hc) - h6 / lp) - a * a * nw / (2 * w.Hc * cp);
        EXPECT_EQ(r->yText, common::FormatPattern(c.in.L - ya - c.in.b - c.in.N, "######0.00")) << c.name;
    }
}

// Strings so stiff against three left spans that one step of the left tension carries the
// balance across the whole 1 N band: the walk turns to and fro for ever.
TEST(SpacerCartWalk, AWalkThatNeverEndsFails) {
    const Input in = walk::chainCase({{{294, 21}, {279, 11}, {276, 0}}, {{163, 0}}}, 237, 0, 102, RightHigher, 1, 14.4, 5513, 3.15, 1221);
    walk::LiteralWalk w(in);
    EXPECT_FALSE(w.run());
    EXPECT_THROW(Calculate(in), common::ArithmeticError);
}

// The filed case by hand, from the swings that the walk ends at (σ5 = 0.46023 m, σ6 = 0.12420 m,
// after 43095 outer passes): P = 1.25·569 + 374 + 223 + 1030 = 2338.25 N; l′ = 120 − 0.58443 =
// 119.41557 m; K = 1 + 12·100.4·2338.25 / (49·119.41557²) · (2338.25 / 119.41557 + 7) ·
// (1 − 100.4 / 119.41557) = 1 + 4.03170 · 26.58079 · 0.15924 = 18.0649; H_c² = 49·119.41557³·
// 18.0649 / 24 ÷ (49·120³ / (24·7138²) + 0.58443) = 62.8063e6 / 0.65368, H_c = 9802.12 N, shown
// as 9802 (below 95545 / 2.5 = 38218); y_a = 100.4·(7·119.41557 / (2·9802.12) + 19.01557·2338.25 /
// (119.41557·9802.12)) − 100.4²·7 / (2·9802.12) = 8.09475 − 3.59928 = 4.49547 m (the cart span is
// level), y = 58 − 4.49547 − 3 − 28 = 22.50 m.
TEST(SpacerCartWalk, TheFiledCaseWithSideSpansOnBothSides) {
    const auto r = Calculate(walk::filedCase());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->chain.P, 2338.25);
    EXPECT_NEAR(r->chain.sigma[5], 0.46023, 1e-5);
    EXPECT_NEAR(r->chain.sigma[6], 0.12420, 1e-5);
    EXPECT_NEAR(r->H6, 9802.12, 0.01);
    EXPECT_EQ(r->H6Text, "9802");
    EXPECT_FALSE(r->H6Red);
    EXPECT_NEAR(r->ya, 4.4955, 1e-4);
    EXPECT_EQ(r->yText, "22.50");
    EXPECT_FALSE(r->yRed);
    EXPECT_EQ(r->HmaxCaption, "允许最大张力(N/根): 38218");
}

// ---- hand-worked cases off mid-span -------------------------------------------------------------

// Without side spans, the cart off mid-span on an inclined span; a row for each higher end and
// one with three wires and the cart beyond mid-span. By hand (state equation from H = n·H0):
// Two wires: n·w = 22.6 N/m, n·H0 = 18800 N, P = 1.25·720 + 160 + 85 + 1350 = 2495 N, l6 = 260 m,
//   h6 = 18 m, a = 95 m: c6 = 260 / √(260² + 18²) = 0.9976121; K = 1 + 12·2495·95·165·(2495 +
//   22.6·260) / (22.6²·260⁴) = 2.683164; C = 76000·(2·95)·22.6²·260²·c6³ = 4.950122e14; Newton:
//   18800 → 24362.72 → 27750.69 → 28487.95 → 28513.344 → 28513.3724 (|ΔH| 3e-8 < 1e-4), so
//   H6 = 28513.3724 N, 14256.69 per wire, shown 14256 (Hp / 2.5 = 20800, black). Depth: uniform
//   22.6·95·165 / (2·28513.3724·0.9976121) = 6.226954, point 2495·95·165 / (260·28513.3724) =
//   5.275409, chord 95·18 / 260 = 6.576923: left end higher ya = 18.079287, y = 46 − 18.079287 −
//   1.8 − 21 = 5.120713 (below 6 m: red); right end higher ya = 4.925441, y = 18.274559.
//   λ: load = 260·(22.6 / 0.9976121 + 2495 / 260) / (2·18800) = 0.2230070; λmin = arctan(18 / 260 −
//   0.2230070) = −0.1525811 rad = −8.74225° = −08°44′32″; λmax = arctan(0.0692308 + 0.2230070) =
//   0.2843204 rad = 16.29036° = +16°17′25″.
// Three wires: n·w = 18.3, n·H0 = 12900, P = 1.25·640 + 95 + 0 + 1180 = 2075, l6 = 410, h6 = 7.5,
//   a = 263.2: c6 = 0.9998327; K = 1 + 12·2075·263.2·146.8·(2075 + 18.3·410) / (18.3²·410⁴) =
//   1.973752; C = 181000·(3·49.5)·18.3²·410²·c6³ = 1.512366e15; Newton: 12900 → 16054.89 → 17702.73
//   → 17995.09 → 18002.3653 → 18002.3696, so H6 = 18002.3696 N, 6000.79 per wire, shown 6000,
//   above Hp / 2.5 = 15001 / 2.5 = 6000.4 (red). Depth (left end higher): uniform 18.3·263.2·146.8 /
//   (2·18002.3696·0.9998327) = 19.641562, point 2075·263.2·146.8 / (410·18002.3696) = 10.862168,
//   chord 263.2·7.5 / 410 = 4.814634: ya = 35.318364, y = 63 − 35.318364 − 2.2 − 33.5 = −8.018364.
//   λ: load = 410·(18.3 / 0.9998327 + 2075 / 410) / (2·12900) = 0.3712890; λmin = arctan(7.5 / 410 −
//   0.3712890) = −0.3393416 rad = −19°26′34″; λmax = arctan(0.0182927 + 0.3712890) = 0.3714929 rad =
//   +21°17′05″.
TEST(SpacerCart, TheStateEquationOffMidSpanOnAnInclinedSpan) {
    struct Case {
        const char* name;
        double n, w, A, E, H0, Hp, l6, h6, a, op, tools, fittings, cart, L, b, N, Ymin;
        const char* high;
        double P, H6, ya, y, lambdaMin, lambdaMax, signedHeight;
        const char *H6Text, *yText, *minText, *maxText, *HmaxCaption;
        bool H6Red, yRed;
    };
    const Case cases[] = {
        {"two wires, left end higher", 2, 11.3, 95, 76000, 9400, 52000, 260, 18, 95, 720, 160, 85, 1350, 46, 1.8, 21, 6,
         LeftHigher, 2495, 28513.3724, 18.079287, 5.120713, -0.1525811, 0.2843204, -18, "14256", "5.12", "-08°44′32″",
         "+16°17′25″", "允许最大张力(N/根): 20800", false, true},
        {"two wires, right end higher", 2, 11.3, 95, 76000, 9400, 52000, 260, 18, 95, 720, 160, 85, 1350, 46, 1.8, 21, 6,
         RightHigher, 2495, 28513.3724, 4.925441, 18.274559, -0.1525811, 0.2843204, 18, "14256", "18.27", "-08°44′32″",
         "+16°17′25″", "允许最大张力(N/根): 20800", false, false},
        {"three wires, the cart beyond mid-span", 3, 6.1, 49.5, 181000, 4300, 15001, 410, 7.5, 263.2, 640, 95, 0, 1180, 63,
         2.2, 33.5, 2, LeftHigher, 2075, 18002.3696, 35.318364, -8.018364, -0.3393416, 0.3714929, -7.5, "6000", "-8.02",
         "-19°26′34″", "+21°17′05″", "允许最大张力(N/根): 6000.4", true, true},
    };
    for (const Case& c : cases) {
        Input in;
        in.spans.cartLength = c.l6;
        in.spans.cartHeight = c.h6;
        in.n = c.n;
        in.w = c.w;
        in.A = c.A;
        in.E = c.E;
        in.H0 = c.H0;
        in.Hp = c.Hp;
        in.operatorWeight = c.op;
        in.toolsWeight = c.tools;
        in.fittingsWeight = c.fittings;
        in.cartWeight = c.cart;
        in.lambda = 2.75;
        in.G = 910;
        in.L = c.L;
        in.b = c.b;
        in.N = c.N;
        in.a = c.a;
        in.highEnd = c.high;
        in.voltage = "330kV";
        in.Ymin = c.Ymin;
        in.s = SearchStepFor(c.l6);
        const auto r = Calculate(in);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->chain.P, c.P) << c.name;
        EXPECT_NEAR(r->H6, c.H6, 1e-3) << c.name;
        EXPECT_EQ(r->signedCartHeight, c.signedHeight) << c.name;
        EXPECT_NEAR(r->ya, c.ya, 1e-5) << c.name;
        EXPECT_NEAR(r->y, c.y, 1e-5) << c.name;
        EXPECT_NEAR(r->lambdaMin, c.lambdaMin, 1e-7) << c.name;
        EXPECT_NEAR(r->lambdaMax, c.lambdaMax, 1e-7) << c.name;
        EXPECT_EQ(r->H6Text, c.H6Text) << c.name;
        EXPECT_EQ(r->yText, c.yText) << c.name;
        EXPECT_EQ(r->lambdaMinText, c.minText) << c.name;
        EXPECT_EQ(r->lambdaMaxText, c.maxText) << c.name;
        EXPECT_EQ(r->HmaxCaption, c.HmaxCaption) << c.name;
        EXPECT_EQ(r->H6Red, c.H6Red) << c.name;
        EXPECT_EQ(r->yRed, c.yRed) << c.name;
        // No string swings without side spans.
        for (int k = 2; k <= 9; ++k) EXPECT_EQ(r->chain.sigma[k], 0) << c.name << " σ" << k;
    }
}

// Two wires, the cart off mid-span, side spans of unequal lengths and heights: two on the left
// only, two on the right only, one left and two right. The walk of each (checked against the
// walk taken literally) ends at the swings below; by hand, the span steps of its last pass and
// the cart span's balance from them:
// Left only: n·w = 19.6, n·H0 = 12400, P = 1.25·610 + 140 + 55 + 1260 = 2217.5, s = 0.1; the walk
//   accepts the left tension 18119.6 N (and leaves 18119.7). Span 4 (128 m, 4.5 m, c = 0.9993826):
//   S = 128 / c + 19.6²·128³·c / (24·12400²) = 128.297259; σ4 = 0.1156536 solves x³ + 24·18119.6²·x /
//   (c²·19.6²) = 24·18119.6²·S / (19.6²·c), x = 128 + σ4; V4 = 19.6·128 / (2c) + 19.6·163 / (2·0.9977307)
//   + 950 / 2 = 3331.208; H5 = 18119.6 + 3331.208·0.1156536 / √(2.7² − 0.1156536²) = 18262.4223.
//   Span 5 (163 m, 11 m, c = 0.9977307): S = 163.820559, x = 163 + σ5 − σ4, σ5 = 0.3566223;
//   V5 = 19.6·163 / (2c) + 19.6·185 / (2·0.9988188) + 475 + 2217.5·(185 − 61.5) / 185 = 5371.509 (the
//   cart's share 1480.331); H_L = 18262.4223 + 5371.509·0.3566223 / 2.676345 = 18978.1746.
//   Cart span (185 m, 9 m, c6 = 0.9988188, a = 61.5): l′ = 185 − 0.3566223 = 184.6433777; K = 1 +
//   12·61.5·2217.5 / (19.6²·l′²)·(2217.5 / l′ + 19.6)·(1 − 61.5 / l′) = 3.634130; H_c² = 19.6²·l′³·c6·K /
//   24 ÷ (19.6²·185³·c6 / (24·12400²) + 0.3566223 / c6) = 3.657541e8 / 1.0153980, H_c = 18979.1382 N
//   (d = 0.964 N), 9489 per wire. Right end higher: c′ = 0.9988142, ya = 3.915174 + 4.792251 −
//   2.997670 = 5.709755, y = 52 − 5.709755 − 2.4 − 27.5 = 16.390245; λ = arctan(9 / 185 ∓ 0.2357979) =
//   −0.1850091 / 0.2771272 rad.
// Right only: n·w = 17.2, n·H0 = 11400, P = 1.25·745 + 0 + 130 + 1420 = 2481.25, s = 0.1; right
//   tension accepted 16113.9 (left 16114.0). Span 8 (197 m, level): S = 197.725161, σ7 = 0.3602199,
//   V7 = 17.2·197 / 2 + 17.2·149 / (2·0.9991902) + 435 = 3411.639, H7 = 16540.9799. Span 7 (149 m,
//   6 m): S = 149.434260, x = 149 + σ6 − σ7, σ6 = 0.5241866, V6 = 17.2·149 / (2·0.9991902) +
//   17.2·176 / (2·0.9972832) + 435 + 2481.25·122.8 / 176 = 4966.398 (share 1731.236), H_R =
//   16540.9799 + 4966.398·0.5241866 / 2.852232 = 17453.7103. Cart span (176 m, 13 m, a = 122.8):
//   l′ = 175.4758134, K = 4.776186, H_c² = 3.172468e8 / 1.0413090, H_c = 17454.5557 N, 8727 per wire,
//   above 21000 / 2.5 = 8400 (red). Left end higher: ya = 3.195861 + 5.240275 + 9.097550 = 17.533686,
//   y = 61 − 17.533686 − 2.6 − 24 = 16.866314; λ = arctan(13 / 176 ∓ 0.2419604) = −0.1665398 / 0.3059103.
// Both sides: n·w = 20.8, n·H0 = 13800, P = 1.25·830 + 215 + 90 + 1105 = 2447.5, s = 0.1; the walk
//   accepts the left tension 18673.8 and the right 18223.2 (leaves 18673.9 and 18223.3). Span 5
//   (158 m, 7 m): S = 158.527982, σ5 = 0.1684751, V5 = 20.8·158 / (2·0.9990200) + 20.8·172 /
//   (2·0.9995777) + 520 + 2447.5·114.7 / 172 = 5586.509 (share 1632.141), H_L = 18673.8 +
//   5586.509·0.1684751 / 3.095419 = 18977.8582. Span 8 (134 m, 9 m): S = 134.529144, σ7 = 0.0964286,
//   V7 = 3903.140, H7 = 18344.6698. Span 7 (191 m, level): S = 191.659565, σ6 = 0.3810755, V6 =
//   20.8·191 / 2 + 20.8·172 / (2·0.9995777) + 520 + 2447.5·57.3 / 172 = 5111.315 (share 815.359),
//   H_R = 18977.7931 (within 1 N of H_L). Cart span (172 m, 5 m, a = 57.3): l′ = 172 − 0.5495505 =
//   171.4504495, K = 4.090257, H_c² = 3.714484e8 / 1.0312415, H_c = 18978.8122 N (d = 0.954 N), 9489
//   per wire. Left end higher: ya = 3.585760 + 4.919798 + 1.671037 = 10.176594, y = 49 − 10.176594 −
//   2.1 − 19.5 = 17.223406; λ = arctan(5 / 172 ∓ 0.2183555) = −0.1870725 / 0.2425539.
// The first pass, from the starting tensions n·H0 + s outermost and n·H0 elsewhere, sets the
// progress bar's maximum to |d| + 1. Left only: span 4 at 12400.1 swings σ4 = 3.49897e-6, H5 =
//   12400.1 + 3331.208·σ4 / √(2.7² − σ4²) = 12400.104317; span 5 σ5 = 1.098812e-5, H_L = 12400.126177;
//   l′ = 184.999989, K = 3.624587, H_c = √(3.669114e8 / 0.6583649) = 23607.352653, d = 11207.226476,
//   maximum 11208.2266. Right only: σ7 = 1.25830e-5, σ6 = 1.88525e-5, H_R = 11400.147089, H_c =
//   24909.805326, d = 13509.658237, maximum 13510.6582. Both sides: σ5 = 5.36242e-6, H_L =
//   13800.109664; the inner passes settle at σ6 = 1.31196e-5, σ7 = 3.26937e-6; H_c = 27844.930981,
//   d = 14044.821317, maximum 14045.8213.
TEST(SpacerCartWalk, HandWorkedChainsWithTwoWiresOffMidSpan) {
    struct Weights {
        double op, tools, fittings, cart;
    };
    struct Case {
        const char* name;
        Input in;
        Weights weights;
        double Hp, L, N, b;
        double P;
        std::vector<std::pair<int, double>> cos, sigma, H;  // span or tower, value
        double H6, ya, y, lambdaMin, lambdaMax;
        const char *H6Text, *yText;
        bool H6Red;
        double firstMaximum;  // the progress bar's maximum, |d| + 1 of the first pass
    };
    const Case cases[] = {
        {"two on the left", walk::chainCase({{{163, 11}, {128, 4.5}}, {}}, 185, 9, 61.5, RightHigher, 2, 9.8, 6200, 2.7, 950),
         {610, 140, 55, 1260}, 49000, 52, 27.5, 2.4, 2217.5, {{4, 0.9993826}, {5, 0.9977307}, {6, 0.9988188}},
         {{3, 0}, {4, 0.1156536}, {5, 0.3566223}, {6, 0}, {7, 0}},
         {{4, 18119.7}, {5, 18262.4223}, {7, 12400}},
         18979.1382, 5.709755, 16.390245, -0.1850091, 0.2771272, "9489", "16.39", false, 11208.2266},
        {"two on the right", walk::chainCase({{}, {{149, 6}, {197, 0}}}, 176, 13, 122.8, LeftHigher, 2, 8.6, 5700, 2.9, 870),
         {745, 0, 130, 1420}, 21000, 61, 24, 2.6, 2481.25, {{6, 0.9972832}, {7, 0.9991902}, {8, 1}},
         {{4, 0}, {5, 0}, {6, 0.5241866}, {7, 0.3602199}, {8, 0}},
         {{5, 11400}, {7, 16540.9799}, {8, 16114.0}, {9, 11400}},
         17454.5557, 17.533686, 16.866314, -0.1665398, 0.3059103, "8727", "16.87", true, 13510.6582},
        {"one left, two right", walk::chainCase({{{158, 7}}, {{191, 0}, {134, 9}}}, 172, 5, 57.3, LeftHigher, 2, 10.4, 6900, 3.1, 1040),
         {830, 215, 90, 1105}, 61000, 49, 19.5, 2.1, 2447.5, {{5, 0.9990200}, {6, 0.9995777}, {7, 1}, {8, 0.9977521}},
         {{4, 0}, {5, 0.1684751}, {6, 0.3810755}, {7, 0.0964286}, {8, 0}},
         {{4, 13800}, {5, 18673.9}, {7, 18344.6698}, {8, 18223.3}},
         18978.8122, 10.176594, 17.223406, -0.1870725, 0.2425539, "9489", "17.22", false, 14045.8213},
    };
    for (const Case& c : cases) {
        Input in = c.in;
        in.operatorWeight = c.weights.op;
        in.toolsWeight = c.weights.tools;
        in.fittingsWeight = c.weights.fittings;
        in.cartWeight = c.weights.cart;
        in.Hp = c.Hp;
        in.L = c.L;
        in.N = c.N;
        in.b = c.b;
        ASSERT_EQ(in.s, 0.1) << c.name;
        std::optional<std::pair<float, float>> firstPoll;
        const auto r = Calculate(in, [&](float maximum, float value) {
            if (!firstPoll) firstPoll = {maximum, value};
            return false;
        });
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->chain.P, c.P) << c.name;
        // Spans absent have no length and a cosine of 1.
        for (int k = 2; k <= 10; ++k) {
            const auto present = std::find_if(c.cos.begin(), c.cos.end(), [k](const auto& e) { return e.first == k; });
            EXPECT_NEAR(r->chain.c[k], present == c.cos.end() ? 1.0 : present->second, 1e-7) << c.name << " c" << k;
            if (present == c.cos.end()) {
                EXPECT_EQ(r->chain.l[k], 0) << c.name << " l" << k;
            }
        }
        for (const auto& [k, v] : c.sigma) EXPECT_NEAR(r->chain.sigma[k], v, 1e-7) << c.name << " σ" << k;
        for (const auto& [k, v] : c.H) EXPECT_NEAR(r->chain.H[k], v, 1e-4) << c.name << " H" << k;
        EXPECT_NEAR(r->H6, c.H6, 1e-4) << c.name;
        EXPECT_NEAR(r->chain.H[6], c.H6, 1e-4) << c.name;
        EXPECT_NEAR(r->ya, c.ya, 1e-6) << c.name;
        EXPECT_NEAR(r->y, c.y, 1e-6) << c.name;
        EXPECT_NEAR(r->lambdaMin, c.lambdaMin, 1e-7) << c.name;
        EXPECT_NEAR(r->lambdaMax, c.lambdaMax, 1e-7) << c.name;
        EXPECT_EQ(r->H6Text, c.H6Text) << c.name;
        EXPECT_EQ(r->yText, c.yText) << c.name;
        EXPECT_EQ(r->H6Red, c.H6Red) << c.name;
        ASSERT_TRUE(firstPoll) << c.name;
        EXPECT_NEAR(firstPoll->first, c.firstMaximum, 2e-3) << c.name;
        EXPECT_NEAR(firstPoll->second, 1.0, 2e-3) << c.name;  // |maximum − d| with d > 0
        // The walk taken literally ends at the same chain.
        walk::LiteralWalk w(in);
        ASSERT_TRUE(w.run()) << c.name;
        EXPECT_NEAR(r->H6, w.Hc, 1e-6) << c.name << " after " << w.passes << " passes";
        for (int k = 2; k <= 9; ++k) EXPECT_NEAR(r->chain.sigma[k], w.sigma[k], 1e-9) << c.name << " σ" << k;
        // The outermost tensions are what the walk's additions of s leave, to the last bit.
        for (int k : {6 - in.spans.left, 6 + in.spans.right}) {
            if (k != 6) {
                EXPECT_EQ(r->chain.H[k], w.H[k]) << c.name << " H" << k;
            }
        }
    }
}

// The first pass of the walk starts from n·H0 + s in the outermost span and sets the progress
// bar's maximum to |d| + 1; its value is then |maximum − d|. By hand:
// One span on the right: n·w = 24.4, n·H0 = 14600, s = 0.05, P = 1.25·690 + 120 + 45 + 1240 =
//   2267.5; span 7 (264 m, 17 m, c = 0.9979331) at 14600.05: S = 266.683642, σ6 = 1.426014e-5,
//   V6 = 24.4·264 / (2c) + 24.4·233 / (2·0.9988875) + 565 + 2267.5·71.6 / 233 = 7335.031, H_R =
//   14600.084295; cart span (233 m, 11 m, a = 71.6): l′ = 232.999986, K = 2.425136, H_c =
//   √(7.601316e8 / 1.4704533) = 22736.247337, d = 8136.163043, maximum 8137.1631.
// One span each side: n·w = 21.8, n·H0 = 13300, P = 1.25·915 + 65 + 150 + 980 = 2338.75; span 5
//   (212 m, level) at 13300.05: σ5 = 7.900343e-6, V5 = 6184.294, H_L = 13300.067143; span 7 (187 m,
//   13 m) at 13300.05: σ6 = 5.414136e-6, H_R = 13300.062833, within 1 N of H_L at the first inner
//   pass; cart span (241 m, 8 m, a = 163.7): K = 2.681898, H_c = √(7.429438e8 / 1.5660807) =
//   21780.653650, d = 8480.586506, maximum 8481.5869.
TEST(SpacerCartWalk, TheFirstPassSetsTheProgressMaximum) {
    struct Case {
        const char* name;
        Input in;
        double op, tools, fittings, cart;
        double maximum;
    };
    const Case cases[] = {
        {"one span on the right", walk::chainCase({{}, {{264, 17}}}, 233, 11, 71.6, LeftHigher, 2, 12.2, 7300, 3.05, 1130), 690,
         120, 45, 1240, 8137.1631},
        {"one span each side", walk::chainCase({{{212, 0}}, {{187, 13}}}, 241, 8, 163.7, RightHigher, 2, 10.9, 6650, 2.85, 990),
         915, 65, 150, 980, 8481.5869},
    };
    for (const Case& c : cases) {
        Input in = c.in;
        in.operatorWeight = c.op;
        in.toolsWeight = c.tools;
        in.fittingsWeight = c.fittings;
        in.cartWeight = c.cart;
        ASSERT_EQ(in.s, 0.05) << c.name;
        std::optional<std::pair<float, float>> firstPoll;
        const auto r = Calculate(in, [&](float maximum, float value) {
            if (!firstPoll) firstPoll = {maximum, value};
            return true;  // stop at once
        });
        EXPECT_FALSE(r) << c.name;
        ASSERT_TRUE(firstPoll) << c.name;
        EXPECT_NEAR(firstPoll->first, c.maximum, 2e-3) << c.name;
        EXPECT_NEAR(firstPoll->second, 1.0, 2e-3) << c.name;
    }
}

}  // namespace
}  // namespace kesta::calc::n::spacer_cart

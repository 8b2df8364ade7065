#include "calc/n/spacer_cart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/arith.h"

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

}  // namespace
}  // namespace kesta::calc::n::spacer_cart

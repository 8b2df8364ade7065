// The constant-sag stringing computation: the checks in their order, the traction-distance
// step, the worked example over a 1000 m span (rows, branches, tensions, D), the stops of the
// hooks and the faults that end a run with the run-time message.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/j/constant_sag_stringing.h"
#include "common/routines/arith.h"
#include "support/constant_sag_cases.h"

using namespace kesta::calc::j::constant_sag;
namespace cs = kesta::calc::j::constant_sag;
using kesta::common::ArithmeticError;

namespace {

Inputs example() { return kesta::test::ConstantSagExample(); }

struct CheckCase {
    const char* what;
    void (*change)(Inputs&);
    const char* message;  // "" = passes
    const char* title;
    const char* focus;
};

TEST(ConstantSagChecks, FirstFailingCheckSpeaks) {
    const CheckCase cases[] = {
        {"no conductor count", [](Inputs& i) { i.n = 0; }, " 请选择: 导线根数 ", "缺少参数", ""},
        {"w1 zero", [](Inputs& i) { i.w1 = 0; }, " 请输入: 导线每米自重 w1(N/m) ", "缺少参数", "Text_w1"},
        {"w zero", [](Inputs& i) { i.w = 0; }, " 请输入: 牵引钢丝绳每米自重 w(N/m) ", "缺少参数", "Text_w"},
        {"C zero", [](Inputs& i) { i.C = 0; }, " 请输入: 放线端悬挂点高度 C(m) ", "缺少参数", "Text_c"},
        {"h empty", [](Inputs& i) { i.hGiven = false, i.h = 0; }, " 请输入: 悬挂点高差 h (无高差请输入零) ",
         "缺少参数", "Text_h"},
        {"h without side", [](Inputs& i) { i.side = ""; }, " 请选择: 放线端悬挂点相对高低 ", "缺少参数", ""},
        {"L zero", [](Inputs& i) { i.L = 0; }, " 请输入: 档距 L(m) ", "缺少参数", "Text_L"},
        {"B zero", [](Inputs& i) { i.B = 0; }, " 请输入: 线绳要求最低高度 B(m) ", "缺少参数", "Text_b"},
        {"low side, B = C", [](Inputs& i) { i.B = 100; }, " 线绳要求最低高度 B 应小于 C ", "参数错误", "Text_b"},
        {"high side, C - h = B",
         [](Inputs& i) { i.side = SideHigh, i.C = 30, i.h = 5, i.B = 25; }, " 线绳要求最低高度 B 应小于 C - h ",
         "参数错误", "Text_b"},
        {"high side, B just below C - h", [](Inputs& i) { i.side = SideHigh, i.C = 30, i.h = 5, i.B = 24.9; }, "",
         "", ""},
        // h = 0: no side needed, and B is not compared with C.
        {"h zero, no side, B above C", [](Inputs& i) { i.h = 0, i.side = "", i.B = 120; }, "", "", ""},
        // The earlier check wins: w1 and w missing together.
        {"first of two", [](Inputs& i) { i.w1 = 0, i.w = 0; }, " 请输入: 导线每米自重 w1(N/m) ", "缺少参数",
         "Text_w1"},
    };
    for (const CheckCase& c : cases) {
        Inputs in = example();
        c.change(in);
        const auto f = Check(in);
        if (std::string(c.message).empty()) {
            EXPECT_FALSE(f) << c.what;
            continue;
        }
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(f->message, c.message) << c.what;
        EXPECT_EQ(f->title, c.title) << c.what;
        EXPECT_EQ(f->focus, c.focus) << c.what;
        EXPECT_EQ(f->style, kesta::calc::MessageStyle::Information) << c.what;
    }
}

TEST(ConstantSagStep, StepAndRowsBySpan) {
    struct Case {
        double L, step;
        int rows;
        double last;
    } cases[] = {
        {1000, 50, 21, 1000}, {980, 50, 20, 950},    {1001, 100, 11, 1000},
        {2500, 100, 26, 2500}, {2999, 100, 30, 2900}, {3000, 200, 16, 3000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Step(c.L), c.step) << c.L;
        int rows = 0;
        double last = -1;
        for (double a = 0; a <= c.L; a += Step(c.L)) ++rows, last = a;
        EXPECT_EQ(rows, c.rows) << c.L;
        EXPECT_EQ(last, c.last) << c.L;
        EXPECT_LE(rows, RecordPairs) << c.L;
    }
}

// The worked example: 21 rows, a = 0 to 200 on the left branch, 250 to 1000 on the right.
// By hand at a = 0 (hs = 10, cb = 1000/√1000100, n·Δ = 70): H ≈ 6967 puts the lowest point
// 40 m below the suspension point, and D = (10000/70)(√(1 + 0.014(500 − 4·6967·10/10000)) − 1)
// ≈ 251.2.
TEST(ConstantSagRun, WorkedExample) {
    const std::vector<Row> rows = RunAll(example());
    ASSERT_EQ(rows.size(), 21u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(DistanceText(rows[i]), std::to_string(50 * i));
        EXPECT_EQ(rows[i].rightBranch, rows[i].a > 200) << rows[i].a;
    }
    EXPECT_NEAR(rows[0].H, 6967, 3);
    EXPECT_NEAR(rows[10].H, 34823, 3);
    EXPECT_NEAR(rows[20].H, 55730, 3);
    EXPECT_NEAR(rows[0].D, 251.2, 0.5);
    EXPECT_NEAR(rows[4].D, 244, 1);
    EXPECT_EQ(TensionText(rows[0]), "6967");
    EXPECT_EQ(TensionText(rows[10]), "34823");
    EXPECT_EQ(TensionText(rows[20]), "55730");
    // The trace items of a distance, "0.000" each.
    const std::vector<std::string> items = TraceItems(Row{50, 462.3431, 7227.0914, 250.8512});
    EXPECT_EQ(items, (std::vector<std::string>{"a=50.000", "x=462.343", "H=7227.091", "D=250.851"}));
}

TEST(ConstantSagRun, HooksStopBetweenPassesAndDistances) {
    // Stopped after the third distance: three rows, false.
    int listed = 0;
    Hooks afterThird;
    afterThird.progress = [&](double) { return listed == 3; };
    afterThird.row = [&](const Row&) { ++listed; };
    EXPECT_FALSE(cs::Run(example(), afterThird));
    EXPECT_EQ(listed, 3);

    // Stopped by the first poll (at a = 0 after PassesPerPoll passes): no row at all. The
    // 3000 m example needs far more passes than one poll's worth at a = 0.
    Inputs longSpan = example();
    longSpan.L = 3000;
    int polls = 0, rows = 0;
    Hooks atOnce;
    atOnce.poll = [&] { return ++polls == 1; };
    atOnce.row = [&](const Row&) { ++rows; };
    EXPECT_FALSE(cs::Run(longSpan, atOnce));
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(rows, 0);

    // Hooks that never stop: every distance, true.
    Hooks never;
    never.poll = [] { return false; };
    never.progress = [](double) { return false; };
    rows = 0;
    never.row = [&](const Row&) { ++rows; };
    EXPECT_TRUE(cs::Run(example(), never));
    EXPECT_EQ(rows, 21);
}

TEST(ConstantSagRun, FaultsEndTheRunAfterTheRowsSoFar) {
    struct Case {
        const char* what;
        void (*change)(Inputs&);
        int mostRows;  // the rows listed before the fault, at the most
    } cases[] = {
        // n·w1 = w: D divides by n·Δ = 0 once a = 0 has settled.
        {"conductors as heavy as the rope", [](Inputs& i) { i.n = 2, i.w1 = 5; }, 0},
        // One conductor of 0.5 N/m, far side lower: at a = 0, H ≈ 36000 and the root in D is
        // 1 − 0.0019·(500 + H/1000) < 0.
        {"rope heavier than the conductor", [](Inputs& i) { i.n = 1, i.w1 = 0.5, i.side = SideHigh; }, 0},
        // Far side lower by h = 5 m, C = 30 m, B = 24.999 m. At a = 0, with u = H·cb·n/w and
        // s = h/l, x = l/2 + u·s and y = l²/(8u) + u·s²/2 + h/2, never less than h: C − B lies
        // 1 mm above that least depth, where y hardly changes with H, so the passes creep; at
        // some distance before the last they run into the cap.
        {"creeps past the cap", [](Inputs& i) { i.side = SideHigh, i.C = 30, i.h = 5, i.B = 24.999; }, 20},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        c.change(in);
        int rows = 0;
        Hooks hooks;
        hooks.row = [&](const Row&) { ++rows; };
        EXPECT_THROW(cs::Run(in, hooks), ArithmeticError) << c.what;
        EXPECT_LE(rows, c.mostRows) << c.what;
    }
}

}  // namespace

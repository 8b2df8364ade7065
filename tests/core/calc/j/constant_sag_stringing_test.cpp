// The constant-sag stringing computation: the checks in their order, the traction-distance
// step, the worked example over a 1000 m span (rows, branches, tensions, D), the stops of the
// hooks and the faults that end a run with the run-time message.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/j/constant_sag_stringing.h"
#include "platform/numbers/arith.h"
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
        // At most one row past what the record holds: a step of 0 or below fails, never hangs.
        for (double a = 0; a <= c.L && rows <= RecordPairs; a += Step(c.L)) ++rows, last = a;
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

// Rows on both branches worked by hand, with no input equal to another and a chord steep enough
// that cb moves H by far more than the tolerance. A pass settles where y = C − B; putting x into
// y gives closed forms (Δ = w1 − w/n):
//   left:  x = X0 − k·H, X0 = L/2 − nΔa²/(2Lw), k = n·hs·cb/(Lw), y = (w·x²/n + Δa²) / (2H·cb);
//   right: x = X1 − k1·H, X1 = ((2 − a/L)(a/2)·nΔ/w + L/2)·w/(n·w1), k1 = hs·cb/(L·w1),
//          y = w1·x² / (2H·cb);
// so H is the smaller root of a quadratic (the root the passes approach), and
//   D = (Lw/(nΔ))·(√(1 + (2nΔ/(Lw))·(L/2 − n·H·hs/(Lw))) − 1).
// The passes stop with y within 1 mm of C − B, where y changes by about (C − B)/H per newton: H
// is checked to 0.003·H/(C − B).
TEST(ConstantSagRun, RowsOfBothBranchesWorkedByHand) {
    struct RowCase {
        double a;
        bool right;
        double H, x, D;
    };
    struct Case {
        const char* what;
        Inputs in;
        std::vector<RowCase> rows;
    };
    const auto inputs = [](int n, double w1, double w, double C, double h, const char* side, double B) {
        Inputs in;
        in.n = n, in.w1 = w1, in.w = w, in.C = C, in.h = h, in.hGiven = true, in.side = side, in.L = 900, in.B = B;
        return in;
    };
    const Case cases[] = {
        // hs = 0, cb = 1, Δ = 15.4 − 8.5/3 = 12.56667, nΔ = 37.7, C − B = 31: k = 0, so
        // H = (8.5·X0²/3 + Δa²)/62 on the left, 15.4·X1²/62 on the right, and D does not depend
        // on H: (7650/37.7)·(√(1 + 37.7/8.5) − 1) = 202.918·1.33137 = 270.159.
        {"level span", inputs(3, 15.4, 8.5, 72, 0, "", 41),
         {
             // X0 = 450 − 37.7·2500/15300 = 443.83987: H = (558149.1 + 31416.7)/62.
             {50, false, 9509.13, 443.840, 270.159},
             // X0 = 450 − 37.7·22500/15300 = 394.55882.
             {150, false, 11674.74, 394.559, 270.159},
             // X0 = 295.99673: the last row short of D.
             {250, false, 16671.88, 295.997, 270.159},
             // a = 300 > D: X1 = ((5/3)·150·4.43529 + 450)·0.183983 = 286.79654.
             {300, true, 20430.40, 286.797, 270.159},
             // X1 = (1.5·225·4.43529 + 450)·0.183983 = 358.19805: H = 15.4·128305.8/62.
             {450, true, 31869.52, 358.198, 270.159},
             {700, true, 46326.30, 431.866, 270.159},
             // X1 = (450·4.43529 + 450)·0.183983 = 450.
             {900, true, 50298.39, 450.000, 270.159},
         }},
        // hs = 30, cb = 900/√810900 = 0.9994449, C − B = 60, k = 3·30·cb/7650 = 0.0117582,
        // k1 = 30·cb/13860 = 0.0021633.
        {"far end higher", inputs(3, 15.4, 8.5, 101, 30, SideLow, 41),
         {
             // X0 = 443.83987; H = 3985.03, x = 443.83987 − 46.85664 = 396.98323.
             {50, false, 3985.03, 396.983, 249.603},
             // X0 = 351.43791.
             {200, false, 6047.70, 280.328, 238.587},
             // The left passes give H = 7561.86, x = 207.083 and D = 230.323 < 250: the row is
             // finished on the right, X1 = 258.46260.
             {250, true, 7530.56, 242.172, 230.495},
             {300, true, 9153.48, 266.995, 221.462},
             // X1 = 377.46513.
             {500, true, 15238.97, 344.499, 185.724},
             {800, true, 20630.72, 400.836, 151.059},
         }},
        // hs = −60, cb = 900/√813600 = 0.9977852, Δ = 21.3 − 9.7/2 = 16.45, nΔ = 32.9, C − B = 85,
        // k = 2·(−60)·cb/8730 = −0.0137154, k1 = −60·cb/19170 = −0.0031230.
        {"far end lower", inputs(2, 21.3, 9.7, 130, 60, SideHigh, 45),
         {
             // X0 = 450 − 32.9·10000/17460 = 431.15693; x = 431.15693 + 0.0137154·10370.39.
             {100, false, 10370.39, 573.389, 355.034},
             {300, false, 15790.24, 496.980, 386.120},
             // D = 414.380 just beyond a = 400: still the left branch.
             {400, false, 20947.32, 435.809, 414.380},
             // Left: H = 24230.48, D = 431.775 < 450; right: X1 = 363.11620.
             {450, true, 24148.84, 438.532, 431.347},
             {600, true, 33390.65, 515.663, 478.158},
             {850, true, 42469.92, 581.559, 521.439},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Row> rows = RunAll(c.in);
        ASSERT_EQ(rows.size(), 19u);
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].a, 50.0 * i);
        for (const RowCase& e : c.rows) {
            SCOPED_TRACE(e.a);
            const Row& r = rows[static_cast<std::size_t>(e.a / 50)];
            EXPECT_EQ(r.rightBranch, e.right);
            EXPECT_NEAR(r.H, e.H, 0.003 * e.H / (c.in.C - c.in.B));
            EXPECT_NEAR(r.x, e.x, 0.02);
            EXPECT_NEAR(r.D, e.D, 0.01);
        }
    }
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

// The cableway stringing: the sweep worked out by hand for a short span, the line and river
// crossings with either end higher, the limits and their colours, the step budget of the sweep
// (a long river span ends without running its depths), the checks of both pages in order,
// the allowed clearances and the record table.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "calc/j/cableway_stringing.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/stringing_tables.h"
#include "schema/tables.h"

namespace kesta::calc::j::cableway_stringing {
namespace {

// A line crossing: L = 100, h = 10 with B higher, X = 40, Y跨 = 20, Y盘 = 5, δ = 0.5, b = 10;
// W1 = 10, W承 = 20, W牵 = 5, W尼 = 1, W随 = 2 (N/m), E = 100, S = 100, α = 0.000012,
// P尾 = 10, H0 = 20, t0 = 10, t = 20, Q = 100, T承 = 200, T牵 = 60; 0-10kV (2.0 m).
Inputs example() {
    Inputs in;
    in.page.crossingKind = PowerLine;
    in.page.highEnd = BHigher;
    in.page.voltage = "0-10kV";
    in.page.L = 100, in.page.h = 10, in.page.X = 40, in.page.Y跨 = 20, in.page.Y盘 = 5, in.page.δ = 0.5,
    in.page.b = 10;
    in.page.hEmpty = false;
    in.W1 = 10, in.W承 = 20, in.W牵 = 5, in.W尼 = 1, in.W随 = 2, in.E = 100, in.S = 100, in.α = 0.000012;
    in.P尾 = 10, in.H0 = 20, in.t0 = 10, in.t = 20, in.Q = 100, in.T承 = 200, in.T牵 = 60;
    in.W尼Empty = in.W随Empty = in.t0Empty = in.tEmpty = false;
    in.allowedClearance = 2.0f;
    return in;
}

std::string shown(double v) { return common::FormatPattern(v, "####0.000"); }

std::vector<std::string> traceOf(const std::vector<std::pair<const char*, const char*>>& items) {
    std::vector<std::string> t;
    for (const auto& [name, value] : items) t.push_back(std::string(name) + value);
    return t;
}

TEST(CablewayStringing, SweepsOfLineAndRiverCrossings) {
    // Half a metre of level span at t = t0: one position (x = 0, k = 1), where the first Newton
    // step gives H0 itself; at y = X = 0.25, with D = 2·20 = 40,
    // Y = 0.25·(0.001·36·0.5/40) − 0.001·36·0.25²/40 = 0.0001125 − 0.00005625 = 0.00005625.
    // dl = 20 − 0.00005625 − 0.5 − 0.0125 = 19.48744; P牵 = 0.05 + 0.00005 + 10 = 10.05005.
    Inputs tiny = example();
    tiny.page.L = 0.5, tiny.page.h = 0, tiny.page.highEnd = "", tiny.page.X = 0.25, tiny.t = 10;
    // The river is evaluated at the whole metres of the span only: none in half a metre.
    Inputs tinyRiver = tiny;
    tinyRiver.page.crossingKind = River;
    // cosβ = 100/√10100; w0 = 20 + 5 + 1 + 100/10 = 36; Δw = 10 − 5 + 2 = 7;
    // A = 100·100·0.036²·100²·cos³β, B = 0.000012·100·100·10·cosβ; the tensions of the positions
    // 0 … 100 by Newton's method from H0, the depths by the two branches of the load.
    Inputs level = example();
    level.page.h = 0, level.page.highEnd = "";
    Inputs levelRiver = level;
    levelRiver.page.crossingKind = River;
    Inputs aHigher = example();
    aHigher.page.highEnd = AHigher;
    struct Case {
        const char* what;
        Inputs in;
        const char *dl, *Hmax, *P;
        std::vector<std::pair<const char*, const char*>> trace;
    };
    const Case cases[] = {
        {"half a metre at t = t0", tiny, "19.487", "20.000", "10.050",
         {{"w0=", "36.000"}, {"F0=", "0.000"}, {"Δw=", "7.000"}, {"k=", "1.000"}, {"Hmax=", "20.000"},
          {"Ymax=", "0.000"}, {"F小=", "0.013"}, {"dl=", "19.487"}, {"P升=", "0.050"}, {"P移=", "0.000"},
          {"P牵=", "10.050"}}},
        {"half a metre of river", tinyRiver, "19.488", "0.000", "10.050",
         {{"w0=", "36.000"}, {"F0=", "0.000"}, {"Δw=", "7.000"}, {"k=", "1.000"}, {"Hmax=", "0.000"},
          {"Ymax=", "0.000"}, {"F小=", "0.013"}, {"dl=", "19.488"}, {"P升=", "0.050"}, {"P移=", "0.000"},
          {"P牵=", "10.050"}}},
        {"B higher: P升 from Y盘 + h", example(), "21.094", "21.670", "10.160",
         {{"w0=", "36.000"}, {"F0=", "2.261"}, {"Δw=", "7.000"}, {"k=", "1.427"}, {"Hmax=", "21.670"},
          {"Ymax=", "-1.607"}, {"F小=", "0.013"}, {"dl=", "21.094"}, {"P升=", "0.150"}, {"P移=", "0.010"},
          {"P牵=", "10.160"}}},
        {"A higher: P升 from Y盘 alone", aHigher, "13.094", "21.670", "10.060",
         {{"w0=", "36.000"}, {"F0=", "2.261"}, {"Δw=", "7.000"}, {"k=", "1.427"}, {"Hmax=", "21.670"},
          {"Ymax=", "6.393"}, {"F小=", "0.013"}, {"dl=", "13.094"}, {"P升=", "0.050"}, {"P移=", "0.010"},
          {"P牵=", "10.060"}}},
        {"a level line crossing: the depth at X", level, "17.108", "21.684", "10.060",
         {{"w0=", "36.000"}, {"F0=", "2.250"}, {"Δw=", "7.000"}, {"k=", "1.427"}, {"Hmax=", "21.684"},
          {"Ymax=", "2.380"}, {"F小=", "0.013"}, {"dl=", "17.108"}, {"P升=", "0.050"}, {"P移=", "0.010"},
          {"P牵=", "10.060"}}},
        {"a level river: the deepest point of the span", levelRiver, "17.009", "21.684", "10.060",
         {{"w0=", "36.000"}, {"F0=", "2.250"}, {"Δw=", "7.000"}, {"k=", "1.427"}, {"Hmax=", "21.684"},
          {"Ymax=", "2.479"}, {"F小=", "0.013"}, {"dl=", "17.009"}, {"P升=", "0.050"}, {"P移=", "0.010"},
          {"P牵=", "10.060"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        const Outcome out = Compute(c.in, trace);
        ASSERT_EQ(out.stop, std::nullopt);
        EXPECT_EQ(shown(out.result.dl), c.dl);
        EXPECT_EQ(shown(out.result.Hmax), c.Hmax);
        EXPECT_EQ(shown(out.result.P牵), c.P);
        EXPECT_EQ(shown(out.result.allowedH), "80.000");
        EXPECT_EQ(shown(out.result.allowedP), "20.000");
        EXPECT_EQ(trace, traceOf(c.trace));
    }
}

// Sweeps worked by hand with no input equal to another: L = 180, h = 14, X = 67, Y跨 = 23.5,
// Y盘 = 6.2, δ = 0.45, b = 12; W1 = 13.7, W承 = 8.9, W牵 = 4.3, W尼 = 0.6, W随 = 2.8, E = 115,
// S = 76, α = 0.0000178, P尾 = 7.4, H0 = 18.6, t0 = −4, t = 27, Q = 85, T承 = 230, T牵 = 45.
// cosβ = 180/√32596 = 0.996989; w0 = 8.9 + 4.3 + 0.6 + 85/12 = 20.88333;
// F0 = 0.001·w0·180²/(8·18.6·cosβ) = 4.56091; Δw = 13.7 − 4.3 + 2.8 = 12.2, r = 0.584198;
// A = 115·76·0.02088333²·180²·cos³β = 122384.70; B = 0.0000178·115·76·31·cosβ = 4.80821;
// C = 18.6 − A/(24·18.6²) − B = 18.6 − 14.73975 − 4.80821 = −0.94796. At x = L, k = (1 + r)² =
// 2.509683 and H − A·k/(24H²) = C gives Hmax = 23.07904 (the largest, k grows with x).
// F小 = 0.001·13.7·12²/(8·7.4) = 0.033324; P移 = 0.01·0.001·13.7·180/cosβ = 0.024734.
TEST(CablewayStringing, SweepsWorkedByHand) {
    Inputs base;
    base.page.crossingKind = PowerLine, base.page.highEnd = BHigher, base.page.voltage = "22-44kV";
    base.page.L = 180, base.page.h = 14, base.page.X = 67, base.page.Y跨 = 23.5, base.page.Y盘 = 6.2,
    base.page.δ = 0.45, base.page.b = 12, base.page.hEmpty = false;
    base.W1 = 13.7, base.W承 = 8.9, base.W牵 = 4.3, base.W尼 = 0.6, base.W随 = 2.8, base.E = 115, base.S = 76;
    base.α = 0.0000178, base.P尾 = 7.4, base.H0 = 18.6, base.t0 = -4, base.t = 27, base.Q = 85;
    base.T承 = 230, base.T牵 = 45, base.allowedClearance = 3.5f;
    base.W尼Empty = base.W随Empty = base.t0Empty = base.tEmpty = false;
    Inputs aHigher = base;
    aHigher.page.highEnd = AHigher;
    Inputs river = base;
    river.page.crossingKind = River, river.page.X = 0;
    Inputs lighterLine = aHigher;
    lighterLine.W1 = 3.1, lighterLine.W牵 = 9.6, lighterLine.W随 = 1.7, lighterLine.page.X = 130;
    Inputs steepRiver = river;
    steepRiver.page.highEnd = AHigher, steepRiver.page.L = 300, steepRiver.page.h = 70, steepRiver.W1 = 26;
    struct Case {
        const char* what;
        Inputs in;
        const char *dl, *Hmax, *P;
        std::vector<std::pair<const char*, const char*>> trace;
    };
    const Case cases[] = {
        // The deepest at X comes with the front at x = 145 (k = 2.335523, H = 22.52505,
        // D = 2·H·cosβ = 44.91445), on the loaded side: Y = 67·(0.001·12.2·145·(2 − 145/180)/D +
        // 0.001·w0·180/D − 14/180) − 0.001·33.08333·67²/D = 67·0.052959 − 3.306533 = 0.241724.
        // dl = 23.5 − 0.241724 − 0.45 − 0.033324; P升 = 0.001·13.7·(6.2 + 14) = 0.276740.
        {"line, B higher", base, "22.775", "23.079", "7.701",
         {{"w0=", "20.883"}, {"F0=", "4.561"}, {"Δw=", "12.200"}, {"k=", "2.510"}, {"Hmax=", "23.079"},
          {"Ymax=", "0.242"}, {"F小=", "0.033"}, {"dl=", "22.775"}, {"P升=", "0.277"}, {"P移=", "0.025"},
          {"P牵=", "7.701"}}},
        // h = −14: the same tensions; Y = 67·0.208515 − 3.306533 = 10.663946;
        // P升 = 0.001·13.7·6.2 = 0.084940.
        {"line, A higher", aHigher, "12.353", "23.079", "7.510",
         {{"w0=", "20.883"}, {"F0=", "4.561"}, {"Δw=", "12.200"}, {"k=", "2.510"}, {"Hmax=", "23.079"},
          {"Ymax=", "10.664"}, {"F小=", "0.033"}, {"dl=", "12.353"}, {"P升=", "0.085"}, {"P移=", "0.025"},
          {"P牵=", "7.510"}}},
        // The deepest whole-metre point of the span: y = 35 with the front at x = 106
        // (H = 20.98469, D = 41.84301): Y = 35·0.055670 − 0.001·33.08333·35²/D = 1.948443 −
        // 0.968551 = 0.979892.
        {"river, B higher", river, "22.037", "23.079", "7.701",
         {{"w0=", "20.883"}, {"F0=", "4.561"}, {"Δw=", "12.200"}, {"k=", "2.510"}, {"Hmax=", "23.079"},
          {"Ymax=", "0.980"}, {"F小=", "0.033"}, {"dl=", "22.037"}, {"P升=", "0.277"}, {"P移=", "0.025"},
          {"P牵=", "7.701"}}},
        // A line lighter than the pulling rope it replaces: w0 = 26.18333, Δw = 3.1 − 9.6 + 1.7 =
        // −4.8, A = 192387.73, C = −9.37897, F0 = 5.71843; k falls to (1 + r)² = 0.666962 and the
        // largest tension is the first, H(0) = 17.32566. The deepest at X = 130 comes with the
        // front at x = 72, before X (k = 0.876963, H = 16.48607, D = 32.87286):
        // Y = 0.001·Δw·72²/D + 130·(0.001·w0·180/D − 0.001·Δw·72²/(180·D) + 14/180) −
        // 0.001·w0·130²/D = −0.756953 + 130·0.225354 − 13.460901 = 15.078116.
        // F小 = 0.001·3.1·144/59.2 = 0.007541, P升 = 0.001·3.1·6.2 = 0.019220, P移 = 0.005597.
        {"a lighter line, the deepest point ahead of its front", lighterLine, "7.964", "17.326", "7.425",
         {{"w0=", "26.183"}, {"F0=", "5.718"}, {"Δw=", "-4.800"}, {"k=", "0.667"}, {"Hmax=", "17.326"},
          {"Ymax=", "15.078"}, {"F小=", "0.008"}, {"dl=", "7.964"}, {"P升=", "0.019"}, {"P移=", "0.006"},
          {"P牵=", "7.425"}}},
        // L = 300 with A 70 higher, W1 = 26: cosβ = 300/√94900 = 0.973841, Δw = 24.5, F0 = 12.97034,
        // k at L = 4.722730, Hmax = 32.99897. The carrier falls all the way to B, so the deepest
        // point is the last metre, y = L: Y = −h = 70. F小 = 0.001·26·144/59.2 = 0.063243,
        // dl = 23.5 − 70 − 0.45 − 0.063243; P升 = 0.001·26·6.2 = 0.1612,
        // P移 = 0.01·0.001·26·300/cosβ = 0.080095.
        {"a steep river, deepest at B", steepRiver, "-47.013", "32.999", "7.641",
         {{"w0=", "20.883"}, {"F0=", "12.970"}, {"Δw=", "24.500"}, {"k=", "4.723"}, {"Hmax=", "32.999"},
          {"Ymax=", "70.000"}, {"F小=", "0.063"}, {"dl=", "-47.013"}, {"P升=", "0.161"}, {"P移=", "0.080"},
          {"P牵=", "7.641"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        const Outcome out = Compute(c.in, trace);
        ASSERT_EQ(out.stop, std::nullopt);
        EXPECT_EQ(shown(out.result.dl), c.dl);
        EXPECT_EQ(shown(out.result.Hmax), c.Hmax);
        EXPECT_EQ(shown(out.result.P牵), c.P);
        EXPECT_EQ(shown(out.result.allowedH), "92.000");
        EXPECT_EQ(shown(out.result.allowedP), "15.000");
        EXPECT_EQ(trace, traceOf(c.trace));
    }
}

// Red beyond the allowed value, black at it: Hmax against T承/2.5, P牵 against T牵/3, the
// clearance against the voltage's allowed clearance, a river against 0.
TEST(CablewayStringing, LimitsAndTheirColours) {
    Inputs tiny = example();  // Hmax = 20 exactly, P牵 = 10.05005, dl = 19.48744
    tiny.page.L = 0.5, tiny.page.h = 0, tiny.page.highEnd = "", tiny.page.X = 0.25, tiny.t = 10;
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        bool dl, H, P;
    };
    const Case cases[] = {
        {"all within", [](Inputs&) {}, false, false, false},
        {"Hmax exactly at T承/2.5", [](Inputs& i) { i.T承 = 50; }, false, false, false},
        {"Hmax above T承/2.5", [](Inputs& i) { i.T承 = 49.9; }, false, true, false},
        {"P牵 above T牵/3", [](Inputs& i) { i.T牵 = 30; }, false, false, true},
        {"P牵 below T牵/3", [](Inputs& i) { i.T牵 = 30.2; }, false, false, false},
        // 3 · 10.05005 = 30.15015: P牵 exactly at T牵/3 stays black.
        {"P牵 exactly at T牵/3", [](Inputs& i) { i.T牵 = 30.15015; }, false, false, false},
        {"the clearance below 2.0 m", [](Inputs& i) { i.page.Y跨 = 2; }, true, false, false},
        {"the clearance above 1.4 m", [](Inputs& i) { i.page.Y跨 = 2, i.allowedClearance = 1.4f; }, false, false, false},
        {"a river is held to 0, whatever voltage was chosen", [](Inputs& i) {
             i.page.crossingKind = River, i.page.Y跨 = 2, i.allowedClearance = 6.0f;
         }, false, false, false},
        {"a river below 0", [](Inputs& i) { i.page.crossingKind = River, i.page.Y跨 = 0.5; }, true, false, false},
        {"all three beyond", [](Inputs& i) { i.page.Y跨 = 1, i.T承 = 40, i.T牵 = 3; }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = tiny;
        c.change(in);
        std::vector<std::string> trace;
        const Outcome out = Compute(in, trace);
        ASSERT_EQ(out.stop, std::nullopt);
        EXPECT_EQ(out.result.dlRed, c.dl);
        EXPECT_EQ(out.result.HmaxRed, c.H);
        EXPECT_EQ(out.result.pRed, c.P);
    }
    // The clearance is compared in single precision.
    EXPECT_FALSE(ClearanceBelow(1.99999999999, 2.0f));
    EXPECT_TRUE(ClearanceBelow(1.9999, 2.0f));
    EXPECT_FALSE(ClearanceBelow(2.0, 2.0f));
}

// The Newton steps of the whole sweep are counted together: 2000 m (7640 steps) is solved, 3000 m
// runs out of the 10000 steps at position 2706 although every position converges; a river of
// any length ends as quickly, without evaluating the depths of its span.
TEST(CablewayStringing, TheStepBudgetHoldsForTheWholeSweep) {
    struct Case {
        const char* what;
        const char* kind;
        double L;
        bool solved;
    };
    const Case cases[] = {
        {"2000 m over a line", PowerLine, 2000, true},
        {"3000 m over a line", PowerLine, 3000, false},
        {"3000 m of river", River, 3000, false},
        {"a million metres of river", River, 1e6, false},
        {"10^9 m of river", River, 1e9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        in.page.crossingKind = c.kind, in.page.L = c.L, in.page.X = c.L / 2;
        std::vector<std::string> trace;
        const auto start = std::chrono::steady_clock::now();
        const Outcome out = Compute(in, trace);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        if (c.solved) {
            EXPECT_EQ(out.stop, std::nullopt);
        } else {
            ASSERT_TRUE(out.stop);
            EXPECT_EQ(*out.stop, (CalcFailure{" 方程无解,请调整参数! ", "缺少参数", MessageStyle::Information, ""}));
        }
    }
}

TEST(CablewayStringing, ArithmeticFaultsAreRunTimeFailures) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
    } cases[] = {
        {"a span whose square overflows", [](Inputs& i) { i.page.L = 1e200, i.page.X = 1; }},
        {"an erection tension whose square is 0", [](Inputs& i) { i.H0 = 1e-200; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        c.change(in);
        std::vector<std::string> trace;
        EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
    }
}

TEST(CablewayStringing, FirstPageChecksInOrder) {
    const auto full = [] { return example().page; };
    using Change = std::function<void(PageOne&)>;
    struct Case {
        Change change;
        const char* message;
        const char* title;
        const char* focus;
    };
    const char* const M = "缺参数";
    const Case cases[] = {
        {[](PageOne& p) { p = PageOne{}; }, " 请选择: 索道放线所跨越对象(江河或线路) ", M, ""},
        {[](PageOne& p) { p.L = 0, p.b = 0; }, " 请输入: 放线档档距 ", M, "Text_L"},
        {[](PageOne& p) { p.hEmpty = true, p.h = 0; }, " 请输入: 索道两端高差 (如无高差请输入:零) ", M, "Text_h"},
        {[](PageOne& p) { p.highEnd = ""; }, " 请选择: 索道两端何点较高 ", M, ""},
        {[](PageOne& p) { p.X = 0; }, " 请输入: 跨越物与A点距离 X(m) ", M, "Text_x"},
        {[](PageOne& p) { p.X = 100; }, " 跨越物与A点距离 X 应小于 档距 L ", "参数错误", "Text_x"},
        {[](PageOne& p) { p.X = 120; }, " 跨越物与A点距离 X 应小于 档距 L ", "参数错误", "Text_x"},
        {[](PageOne& p) { p.voltage = ""; }, " 请选择: 被跨越线路电压 ", M, ""},
        {[](PageOne& p) { p.Y跨 = 0; }, " 请输入: 跨越物与A点高差 Y跨(m) ", M, "Text_Y跨"},
        {[](PageOne& p) { p.Y盘 = 0; }, " 请输入: 放线盘与悬挂点高差 Y盘(m) ", M, "Text_Y盘"},
        {[](PageOne& p) { p.δ = 0; }, " 请输入: 特殊滑车的长度 δ(m) ", M, "Text_δ"},
        {[](PageOne& p) { p.b = 0; }, " 请输入: 滑车间距 b(m) ", M, "Text_b"},
        // A river asks for neither X nor a voltage.
        {[](PageOne& p) { p.crossingKind = River, p.X = 0, p.voltage = "", p.Y跨 = 0; },
         " 请输入: 跨越物与A点高差 Y跨(m) ", M, "Text_Y跨"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PageOne p = full();
        c.change(p);
        EXPECT_EQ(CheckPageOne(p), (CalcFailure{c.message, c.title, MessageStyle::Information, c.focus}));
    }
    // A level span typed as 0 asks for no high end; a river without X or voltage passes.
    PageOne level = full();
    level.h = 0, level.highEnd = "";
    EXPECT_EQ(CheckPageOne(level), std::nullopt);
    PageOne river = full();
    river.crossingKind = River, river.X = 0, river.voltage = "";
    EXPECT_EQ(CheckPageOne(river), std::nullopt);
}

TEST(CablewayStringing, SecondPageChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Change change;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {[](Inputs& i) { Inputs blank; blank.page = i.page; i = blank; }, " 请输入: 架空线每米重 W(N/m) ", "Text_W线"},
        {[](Inputs& i) { i.W承 = 0, i.T牵 = 0; }, " 请输入: 承载索每米重 W承(N/m) ", "Text_W承"},
        {[](Inputs& i) { i.W牵 = 0; }, " 请输入: 牵引绳每米重 W牵(N/m) ", "Text_W牵"},
        {[](Inputs& i) { i.W尼Empty = true, i.W尼 = 0; }, " 请输入: 固定滑车用尼龙绳每米重 W尼(N/m) (无尼龙绳请输入零) ", "Text_W尼"},
        {[](Inputs& i) { i.W随Empty = true, i.W随 = 0; }, " 请输入: 随带绳每米重 W随 (无随带绳时请输入零) ", "Text_W随"},
        {[](Inputs& i) { i.E = 0; }, " 请输入: 承载索弹性模量 E(kN/mm2) ", "Text_E承"},
        {[](Inputs& i) { i.S = 0; }, " 请输入: 承载索截面面积 S(mm2) ", "Text_S承"},
        {[](Inputs& i) { i.α = 0; }, " 请输入: 承载索线膨胀系数 α(1/℃) ", "Text_α承"},
        {[](Inputs& i) { i.α = 0.012; }, " 请输入: 承载索线膨胀系数 α(1/℃) ", "Text_α承"},
        {[](Inputs& i) { i.P尾 = 0; }, " 请输入: 架空线尾端放线水平张力 P尾(kN) ", "Text_P尾"},
        {[](Inputs& i) { i.H0 = 0; }, " 请输入: 承载索架设时的水平张力 H0(kN) ", "Text_H0"},
        {[](Inputs& i) { i.t0Empty = true, i.t0 = 0; }, " 请输入: 承载索架设时的温度 t0(℃) ", "Text_T0"},
        {[](Inputs& i) { i.tEmpty = true, i.t = 0; }, " 请输入: 承载索放线时的温度 t(℃) ", "Text_T"},
        {[](Inputs& i) { i.Q = 0; }, " 请输入: 单个滑车及附件总重 Q(N) ", "Text_q"},
        {[](Inputs& i) { i.T承 = 0; }, " 请输入: 承载索破断张力 T承(kN) ", "Text_T承"},
        {[](Inputs& i) { i.T牵 = 0; }, " 请输入: 牵引索破断张力 T牵(kN) ", "Text_T牵"},
        {[](Inputs& i) { i.page.voltage = ""; }, " 请选择: 被跨越线路电压(kV) ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = example();
        c.change(in);
        EXPECT_EQ(Check(in), (CalcFailure{c.message, "缺少参数", MessageStyle::Information, c.focus}));
    }
    // Zero ropes, temperatures of 0 and below, α at its bound and a river without a voltage pass.
    const Change passing[] = {
        [](Inputs& i) { i.W尼 = 0, i.W随 = 0; },
        [](Inputs& i) { i.t0 = 0, i.t = -10; },
        [](Inputs& i) { i.α = 0.01; },
        [](Inputs& i) { i.page.crossingKind = River, i.page.voltage = ""; },
    };
    for (const Change& change : passing) {
        Inputs in = example();
        change(in);
        EXPECT_EQ(Check(in), std::nullopt);
    }
}

TEST(CablewayStringing, AllowedClearanceOfEachVoltage) {
    const std::pair<const char*, const char*> cases[] = {
        {"0-10kV", "Δmin允许最小值(m):2.0"},    {"22-44kV", "Δmin允许最小值(m):3.5"},
        {"60-110kV", "Δmin允许最小值(m):4.0"},  {"154-220kV", "Δmin允许最小值(m):5.0"},
        {"330kV", "Δmin允许最小值(m):6.0"},
    };
    ASSERT_EQ(Voltages().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Voltages()[i], cases[i].first);
        const auto allowed = AllowedClearanceOf(cases[i].first);
        ASSERT_TRUE(allowed) << cases[i].first;
        EXPECT_EQ(ClearanceCaption(*allowed), cases[i].second);
    }
    EXPECT_EQ(AllowedClearanceOf("500kV"), std::nullopt);
    EXPECT_EQ(AllowedClearanceOf("0-10KV"), std::nullopt);
}

TEST(CablewayStringing, RecordTable) {
    const db::TableDef* t = schema::findTableDef("J5索道放线");
    ASSERT_TRUE(t);
    ASSERT_GE(t->fields.size(), 2u);
    EXPECT_EQ(t->fields[0].name, "序号");
    EXPECT_EQ(t->fields[1].name, "编号");
    for (const char* name : {"跨越物", "两端高低", "承载索架设时的温度 t0(℃)", "跨越物与A点距离 X(m)", "被跨越线路电压(kV)",
                             "架空线与跨越物最小间距 Δmin(m)", "牵引索最大张力 P(kN)"}) {
        bool found = false;
        for (const db::FieldDef& f : t->fields)
            if (f.name == name) {
                found = true;
                EXPECT_EQ(f.type, db::FieldType::Text) << name;
            }
        EXPECT_TRUE(found) << name;
    }
}

}  // namespace
}  // namespace kesta::calc::j::cableway_stringing

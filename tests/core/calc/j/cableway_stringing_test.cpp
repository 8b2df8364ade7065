// The cableway stringing: the sweep worked out by hand for a short span, the line and river
// crossings with either end higher, the limits and their colours, the step budget of the sweep
// (a long river span ends without running its depths), the checks of both pages in order,
// the allowed clearances and the record table.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "calc/j/cableway_stringing.h"
#include "common/routines/arith.h"
#include "common/routines/number_text.h"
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

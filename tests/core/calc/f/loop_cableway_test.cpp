// The simple loop cableway: the worked example's trace and both result grids, the piece counts
// and their 16-bit limits, the support-force rules on level ground, the checks in order with
// their titles and focus cells, and the record and work tables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "calc/f/loop_cableway.h"
#include "core/calc/f/loop_cableway_example.h"
#include "platform/numbers/arith.h"
#include "schema/loop_cableway_tables.h"
#include "schema/tables.h"

namespace kesta::calc::f::loop_cableway {
namespace {

constexpr double DegToRad = 3.14159265358979 / 180;

// The worked example: spans 300, 400, 250 m with heights 30, 60, 40 m; 承载索 w 0.03, S 2.5,
// E 10000, D 3.0, T 400; 返空索 w 0.02, S 1.8, E 10000, D 2.0, T 150; 牵引索 w 0.01, D 1.5,
// T 80 (S 0.5 and E 10000 enter no formula); So承 0.04, So牵 0.05; Po单 10, P车单 1, S单 1;
// Po多 2, P车多 0.5, S多 1, Po罐 0.6, m 50; α1 = α末 = 30°; V暴风 25.
Inputs example() {
    Inputs in;
    in.n = 3;
    const double L[] = {300, 400, 250}, h[] = {30, 60, 40};
    for (int i = 1; i <= 3; ++i) in.L[i] = L[i - 1], in.h[i] = h[i - 1];
    in.rope[Carrying] = {"6x19", 3.0, 2.5, 0.03, 10000, 400};
    in.rope[Return] = {"6x19", 2.0, 1.8, 0.02, 10000, 150};
    in.rope[Traction] = {"6x7", 1.5, 0.5, 0.01, 10000, 80};
    in.So承 = 0.04, in.So牵 = 0.05;
    in.Po单 = 10, in.P车单 = 1, in.S单 = 1;
    in.Po多 = 2, in.P车多 = 0.5, in.S多 = 1, in.Po罐 = 0.6, in.m = 50;
    in.α1 = 30 * DegToRad, in.α末 = 30 * DegToRad;
    in.V暴风 = 25;
    return in;
}

std::string joined(const std::vector<std::string>& trace) {
    std::string out;
    for (const std::string& t : trace) out += t + "; ";
    return out;
}

TEST(LoopCableway, WorkedExampleTrace) {
    std::vector<std::string> trace;
    Compute(example(), trace);
    EXPECT_EQ(joined(trace), test::loop_cableway_example::Trace);
}

TEST(LoopCableway, WorkedExampleTensionGrid) {
    std::vector<std::string> trace;
    const Result r = Compute(example(), trace);
    // Allowable: 400/2.5, 150/2.5, 80/4; only a strictly greater tension is red.
    const Cell expected[3][3] = {{{"104.8", false}, {"", false}, {"15.3", false}},
                                 {{"163.2", true}, {"81.4", true}, {"24.8", true}},
                                 {{"160.0", false}, {"60.0", false}, {"20.0", false}}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row + 1 << " column " << col + 1);
            EXPECT_EQ(r.tension[row][col].text, expected[row][col].text);
            EXPECT_EQ(r.tension[row][col].red, expected[row][col].red);
        }
}

TEST(LoopCableway, WorkedExampleSupportForces) {
    std::vector<std::string> trace;
    const Result r = Compute(example(), trace);
    for (const auto& row : test::loop_cableway_example::Forces) {
        SCOPED_TRACE(testing::Message() << "row " << row.row);
        EXPECT_EQ(r.forces[static_cast<std::size_t>(row.row - 1)], row.cells);
    }
}

// Two further routes, every grid cell compared: end angles that differ (α1 ≠ α末), side areas
// that differ (S单 ≠ S多), and in the second a heavy single load whose traction force E末 at
// "末左" comes from F总单 (w牵·L_n/2 + F总单·sinβ_n beats F总多·sinβ_n). Values worked out by
// hand from the rules of the loads, the state-change solve and the support-force rows.
TEST(LoopCableway, SupportForcesOfOtherRoutes) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        Cell tension[2][3];
        std::vector<std::vector<std::string>> forces;
    };
    const Case cases[] = {
        {"spans 250, 380, 320 rising 40, 55, 70; α1 25°, α末 40°",
         [](Inputs& in) {
             const double L[] = {250, 380, 320}, h[] = {40, 55, 70};
             for (int i = 1; i <= 3; ++i) in.L[i] = L[i - 1], in.h[i] = h[i - 1];
             in.Po单 = 25, in.P车单 = 2, in.S单 = 2;
             in.Po多 = 2, in.P车多 = 0.8, in.S多 = 1.5, in.Po罐 = 0.7, in.m = 40;
             in.α1 = 25 * DegToRad, in.α末 = 40 * DegToRad;
             in.V暴风 = 28;
         },
         {{{"168.4", true}, {"", false}, {"20.7", true}}, {{"196.4", true}, {"103.4", true}, {"32.0", true}}},
         {{"15.3", "2.1", "16.4", "16.8", "3.9", "39.4"},
          {"", "22.1", "", "1.2", "", ""},
          {"104.4", "13.3", "47.2", "34.2", "76.2", "143.6"},
          {"13.5", "1.8", "15.0", "17.0", "4.5", "46.0"},
          {"", "17.8", "", "", "", ""},
          {"65.7", "-3.5", "50.9", "42.3", "66.7", "130.8"},
          {"15.3", "2.1", "16.4", "17.0", "4.5", "46.0"},
          {"", "22.1", "", "1.2", "", ""},
          {"104.4", "13.3", "50.9", "42.3", "76.2", "143.6"},
          {"7.5", "1.0", "8.3", "9.0", "2.4", "24.2"},
          {"", "8.9", "", "", "", ""},
          {"35.8", "-2.7", "26.1", "21.3", "34.8", "68.5"},
          {"0.9", "0.1", "", "", "0.7", "7.5"},
          {"", "1.5", "", "1.7", "", ""},
          {"4.1", "-0.3", "3.4", "1.8", "6.8", "20.6"},
          {"3.0", "0.4", "", "", "0.7", "7.5"},
          {"", "5.1", "", "2.3", "", ""},
          {"13.5", "-3.8", "3.6", "1.2", "6.8", "20.6"},
          {"", "", "8.2", "9.1", "", ""},
          {"", "", "12.3", "13.7", "", ""}}},
        {"two spans 320, 280 rising 50, 20; heavy single load; α1 35°, α末 20°",
         [](Inputs& in) {
             in.n = 2;
             in.L[1] = 320, in.h[1] = 50, in.L[2] = 280, in.h[2] = 20;
             in.rope[Carrying] = {"6x19", 3.2, 2.8, 0.035, 12000, 500};
             in.rope[Return] = {"6x19", 1.8, 1.6, 0.018, 11000, 140};
             in.rope[Traction] = {"6x7", 1.6, 0.6, 0.02, 10000, 90};
             in.So承 = 0.035, in.So牵 = 0.065;
             in.Po单 = 30, in.P车单 = 1.2, in.S单 = 1.2;
             in.Po多 = 3, in.P车多 = 0.6, in.S多 = 0.8, in.Po罐 = 0.9, in.m = 45;
             in.α1 = 35 * DegToRad, in.α末 = 20 * DegToRad;
             in.V暴风 = 22;
         },
         {{{"207.1", true}, {"", false}, {"19.5", false}}, {{"200.2", true}, {"90.6", true}, {"25.8", true}}},
         {{"37.0", "2.5", "20.4", "0.5", "12.5"},
          {"", "26.0", "", "", ""},
          {"158.3", "14.9", "68.5", "60.5", "111.7"},
          {"31.3", "2.1", "18.1", "0.5", "12.1"},
          {"", "17.9", "", "", ""},
          {"105.1", "3.1", "71.0", "40.3", "74.4"},
          {"37.0", "2.5", "20.4", "0.5", "12.5"},
          {"", "26.0", "", "", ""},
          {"158.3", "14.9", "71.0", "60.5", "111.7"},
          {"14.4", "1.0", "8.5", "0.2", "5.5"},
          {"", "6.2", "", "", ""},
          {"47.6", "0.8", "31.5", "17.9", "32.9"},
          {"2.3", "0.1", "", "0.1", "1.6"},
          {"", "1.9", "", "", ""},
          {"7.1", "1.3", "7.6", "4.2", "8.8"},
          {"4.7", "0.3", "", "0.1", "1.6"},
          {"", "4.0", "", "", ""},
          {"14.8", "-0.8", "8.1", "4.2", "8.8"},
          {"", "", "5.8", "", ""},
          {"", "", "7.4", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        c.change(in);
        ASSERT_EQ(Check(in), std::nullopt);
        std::vector<std::string> trace;
        const Result r = Compute(in, trace);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                SCOPED_TRACE(testing::Message() << "tension row " << row + 1 << " column " << col + 1);
                EXPECT_EQ(r.tension[row][col].text, c.tension[row][col].text);
                EXPECT_EQ(r.tension[row][col].red, c.tension[row][col].red);
            }
        for (std::size_t p = 0; p < 20; ++p) EXPECT_EQ(r.forces[p], c.forces[p]) << "force row " << p + 1;
    }
}

// The value of the trace item that begins with name ("?" when there is none).
std::string tracedValue(const std::vector<std::string>& trace, const std::string& name) {
    for (const std::string& t : trace)
        if (t.rfind(name, 0) == 0) return t.substr(name.size());
    return "?";
}

// Level spans 100, 100, 200 with m = 30: chords 100, 100, 200; S = 0, 100, 200, 400; ΣN_k = 0,
// 4, 7, 14; Lmax = 200 (span 3), N = Int(200/30) + 1 = 7; ΣN = Int(400/200) = 2; n_i = 4, 4, 7.
TEST(LoopCableway, PieceCountsOnLevelGround) {
    Inputs in = example();
    const double L[] = {100, 100, 200};
    for (int i = 1; i <= 3; ++i) in.L[i] = L[i - 1], in.h[i] = 0;
    in.m = 30;
    std::vector<std::string> trace;
    const Result r = Compute(in, trace);
    const auto find = [&](const std::string& name) { return tracedValue(trace, name); };
    EXPECT_EQ(find("N="), "7.000");
    EXPECT_EQ(find("ΣN="), "2.000");
    // Level route: no slope pull; F阻多 = (4 + 4 + 7)·P牵多·0.05 with P牵多 = 2 + 0.6 + 0.5 + 0.3.
    EXPECT_EQ(find("P牵多="), "3.400");
    EXPECT_EQ(find("F牵多="), "0.000");
    EXPECT_EQ(find("F阻多="), "2.550");
    // Every ΔZ is 0: all single-load support tensions are equal; support 1 carries no pieces,
    // so T承张多1 is H承多 and T空张1 is H空.
    EXPECT_EQ(find("T承张单1="), find("T承张单4="));
    EXPECT_EQ(find("T承张多1="), find("H承多="));
    EXPECT_EQ(find("T空张1="), find("H空="));
    // Level spans: the horizontal rows show 0.0 at "1右" and "末左", 0.1·T at the inner
    // supports; no uplift anywhere.
    EXPECT_EQ(r.forces[0][1], "0.0");
    EXPECT_EQ(r.forces[0][4], "0.0");
    for (std::size_t p : {1u, 4u, 7u, 10u, 13u, 16u})
        for (const std::string& cell : r.forces[p]) EXPECT_EQ(cell, "") << "uplift row " << p + 1;
}

// The single load's traction counts how many chords of the longest span fit into the route's
// chord length, and of two equally long spans the earlier is the longest. With the example's
// ropes and loads (P牵单 = 1 + 10 + 400·0.01/2 = 13, w牵 = 0.01, So牵 = 0.05, w承 = 0.03,
// So承 = 0.04), by hand:
// - spans 400 m rising 100 m, 400 m level: chords 412.311 and 400, S总 = 812.311; span 1 with
//   cosβ = 400/412.311 = 0.970143, sinβ = 0.242536; ΣN = Int(812.311/412.311) = 1 (over the
//   horizontal 400 m it would be 2); F牵单 = 13·1·0.242536 = 3.153, F阻单 = 13·0.05·0.970143 =
//   0.631, H牵张单 = 0.01·400/(8·0.05·0.970143) = 10.308, F总单 = 14.091;
//   Ho = 0.03·400/(8·0.04·0.970143) = 38.654.
// - spans 400/20, 400/80, 250/40: chords 400.500, 407.922, 253.180, S总 = 1061.601; span 1
//   (cosβ = 0.998752, sinβ = 0.049938), not span 2 (cosβ = 0.980581); ΣN = Int(1061.601/400.500)
//   = 2; F牵单 = 13·2·0.049938 = 1.298, F阻单 = 13·0.05·2·0.998752 = 1.298, H牵张单 =
//   4/(0.4·0.998752) = 10.012, F总单 = 12.609; Ho = 12/(0.32·0.998752) = 37.547.
TEST(LoopCableway, SingleLoadTractionOverTheChordOfTheFirstLongestSpan) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> spans;
        const char *Ho, *ΣN, *H牵张单, *F总单, *shown;
    };
    const Case cases[] = {
        {"a steep and a level span of 400 m", {{400, 100}, {400, 0}}, "38.654", "1.000", "10.308", "14.091", "14.1"},
        {"two 400 m spans, the earlier flatter", {{400, 20}, {400, 80}, {250, 40}}, "37.547", "2.000", "10.012",
         "12.609", "12.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        in.n = static_cast<int>(c.spans.size());
        for (int i = 1; i <= in.n; ++i) std::tie(in.L[i], in.h[i]) = c.spans[static_cast<std::size_t>(i - 1)];
        ASSERT_EQ(Check(in), std::nullopt);
        std::vector<std::string> trace;
        const Result r = Compute(in, trace);
        EXPECT_EQ(tracedValue(trace, "Ho="), c.Ho);
        EXPECT_EQ(tracedValue(trace, "ΣN="), c.ΣN);
        EXPECT_EQ(tracedValue(trace, "H牵张单="), c.H牵张单);
        EXPECT_EQ(tracedValue(trace, "F总单="), c.F总单);
        // The traction rope's cell of the single load.
        EXPECT_EQ(r.tension[0][2].text, c.shown);
    }
}

// N·(N + 2) is a 16-bit product: N = 180 fits (32760), N = 181 does not. One level 180-odd m
// span with m = 1 and a short second span.
TEST(LoopCableway, SixteenBitPieceCounts) {
    struct Case {
        double L1;
        bool fits;
    };
    for (const Case c : {Case{179.5, true}, Case{180.5, false}}) {
        SCOPED_TRACE(c.L1);
        Inputs in = example();
        in.n = 2;
        in.L[1] = c.L1, in.h[1] = 0, in.L[2] = 10, in.h[2] = 0;
        in.m = 1;
        std::vector<std::string> trace;
        if (c.fits) {
            EXPECT_NO_THROW(Compute(in, trace));
        } else {
            EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
            // The single-load items before the fault are kept.
            ASSERT_FALSE(trace.empty());
            EXPECT_EQ(trace.front().rfind("P计单=", 0), 0u);
        }
    }
    // ΣN_k beyond 32767: the route's chords over a tiny spacing.
    Inputs in = example();
    in.m = 0.01;
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

// The state-change solves end by themselves: a no-load tension beyond the double range is a
// failure, and one so large that 1e-10 kN is below its resolution still settles.
TEST(LoopCableway, StateChangeSolveEnds) {
    Inputs overflow = example();
    overflow.So承 = 1e-300;
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(overflow, trace), common::ArithmeticError);
    Inputs huge = example();
    huge.So承 = 1e-9, huge.So牵 = 1e-8;
    std::vector<std::string> trace2;
    EXPECT_NO_THROW(Compute(huge, trace2));
}

TEST(LoopCableway, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        const char* what;
        Change change;
        CalcFailure failure;
    };
    const auto missing = [](const char* text, const char* focus, int row = 0, int column = 0) {
        return CalcFailure{text, "缺少参数", MessageStyle::Plain, focus, row, column};
    };
    const auto wrong = [](const char* text, const char* focus, int row = 0, int column = 0) {
        return CalcFailure{text, "参数错误", MessageStyle::Plain, focus, row, column};
    };
    const double tan2001 = std::tan(20.01 * DegToRad);
    const Case cases[] = {
        {"span 2 and span 3 missing: span 2 first, before any height",
         [](Inputs& i) { i.L[2] = 0, i.L[3] = 0, i.hEmpty[1] = true; },
         missing(" 请输入: 第 2 档档距 ", "MSFlexGrid_档距", 1, 2)},
        {"height 3 emptied", [](Inputs& i) { i.hEmpty[3] = true; },
         missing(" 请输入: 第 3 档高差 (无高差请输入零) ", "MSFlexGrid_档距", 2, 3)},
        {"carrying rope kind", [](Inputs& i) { i.rope[Carrying].kind.clear(); },
         missing(" 请输入: 承载索种类 ", "MSFlexGrid_钢索", 1, 1)},
        {"carrying rope T", [](Inputs& i) { i.rope[Carrying].T = 0; },
         missing(" 请输入: 承载索破断拉力(kN) ", "MSFlexGrid_钢索", 6, 1)},
        {"return rope w", [](Inputs& i) { i.rope[Return].w = 0; },
         missing(" 请输入: 返空索每米重(kN/m) ", "MSFlexGrid_钢索", 4, 2)},
        {"traction rope S before its E", [](Inputs& i) { i.rope[Traction].S = 0, i.rope[Traction].E = 0; },
         missing(" 请输入: 牵引索钢丝截面积(cm2) ", "MSFlexGrid_钢索", 3, 3)},
        {"traction rope D", [](Inputs& i) { i.rope[Traction].D = 0; },
         missing(" 请输入: 牵引索直径(cm) ", "MSFlexGrid_钢索", 2, 3)},
        {"V暴风 missing", [](Inputs& i) { i.V暴风 = 0; }, missing(" 请输入: 最大暴风风速 V(m/s) ", "Text_V暴风")},
        {"V暴风 16", [](Inputs& i) { i.V暴风 = 16; }, wrong(" 最大暴风风速 应大于16m/s ", "Text_V暴风")},
        {"So牵 equal to So承", [](Inputs& i) { i.So牵 = i.So承; },
         missing(" 牵引索中央弛度比 应大于 承载索中央弛度比 ", "Text_So牵")},
        {"S单 missing", [](Inputs& i) { i.S单 = 0; }, missing(" 请输入: 单件最大荷载 侧面受风面积(m2) ", "Text_S单")},
        {"m missing (its prompt names kN)", [](Inputs& i) { i.m = 0; },
         missing(" 请输入: 多件连运 各单件间距(kN) ", "Text_m")},
        {"α1 90°", [](Inputs& i) { i.α1 = 90 * DegToRad; }, missing(" α1 应小于 90 度 ", "Text_α1")},
        {"α末 90°", [](Inputs& i) { i.α末 = 90 * DegToRad; }, missing("  α末 应小于 90 度 ", "Text_α末")},
        {"span 2 at 20.01° (checked after everything else)",
         [tan2001](Inputs& i) { i.h[2] = 400 * tan2001; },
         wrong(" 相邻支撑点高差角 应小于 20 度 ", "MSFlexGrid_档距", 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        c.change(in);
        EXPECT_EQ(Check(in), std::optional<CalcFailure>(c.failure));
    }
}

TEST(LoopCableway, LimitsThatPass) {
    const double tan1999 = std::tan(19.99 * DegToRad);
    const std::function<void(Inputs&)> passes[] = {
        [](Inputs&) {},
        [](Inputs& i) { i.V暴风 = 16.01; },
        [](Inputs& i) { i.h[1] = 0; },  // a typed zero height
        [](Inputs& i) { i.α1 = 89.99 * DegToRad, i.α末 = 89.99 * DegToRad; },
        [tan1999](Inputs& i) { i.h[3] = 250 * tan1999; },
    };
    for (const auto& change : passes) {
        Inputs in = example();
        change(in);
        EXPECT_EQ(Check(in), std::nullopt);
    }
}

TEST(LoopCableway, RecordAndWorkTables) {
    const db::TableDef t = schema::loopCablewayTable();
    std::vector<std::string> names;
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    ASSERT_EQ(names.size(), 61u);
    EXPECT_EQ(names[0], "序号");
    EXPECT_EQ(names[1], "编号");
    EXPECT_EQ(names[4], "索道档数");
    EXPECT_EQ(names[18], "单件最大荷载承载索最大张力(kN)");
    EXPECT_EQ(names[23], "1档档距(m)");
    EXPECT_EQ(names[32], "10档档距(m)");
    EXPECT_EQ(names[33], "1档高差(m)");
    EXPECT_EQ(names[43], "承载索种类");
    EXPECT_EQ(names[60], "牵引索破断拉力 T(kN)");
    const db::TableDef w = schema::loopCablewayWorkTable();
    ASSERT_EQ(w.fields.size(), 21u);
    EXPECT_EQ(w.name, "环状索道");
    EXPECT_EQ(w.fields[0].name, "支架编号");
    EXPECT_EQ(w.fields[13].name, "牵引索在承载索处最大纵向水平力(kN)");
    EXPECT_EQ(w.fields[20].name, "众钢索暴风水平风压力(kN)");
}

}  // namespace
}  // namespace kesta::calc::f::loop_cableway

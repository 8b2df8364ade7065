#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/l/over_pull.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::over_pull {
namespace {

using common::ArithmeticError;

// The two spans (300 m level, 400 m with 40 m height difference) whose ruling span is 360.322 m.
Spans twoSpans() { return Spans{{300, 400}, {0, 40}}; }

// w = 10 N/m, A = 400 mm², E = 60000 MPa (γ = 0.025); Tp = 64000 N gives σmax = 80 MPa. Site
// temperatures -5, 0, 5 ℃ worked at -15, -10, -5 ℃, the two ends of the stress table
// (σ 61/59 MPa at -15 ℃, 41/39 MPa at -5 ℃ for 300/400 m): at Lr = 360.3216 the design stresses
// are 59.7936, 49.7936 and 39.7936 MPa.
Inputs example() {
    Inputs in;
    in.breaking = 64000;
    in.wireText = "中导线";
    in.wire = {10, 400, 60000};
    in.site = {-5, 10, 5, 3, -15, -5, "应力表"};
    in.table.kind = "应力表";
    in.table.smallSpan = 300;
    in.table.largeSpan = 400;
    in.table.smallLow = 61;
    in.table.largeLow = 59;
    in.table.smallHigh = 41;
    in.table.largeHigh = 39;
    in.rulingSpan = RulingSpan(twoSpans());
    return in;
}

std::string f3(double v) { return common::FormatPattern(v, "0.000"); }

TEST(OverPull, RulingSpanOfTheTypedSpans) {
    struct Case {
        const char* name;
        Spans spans;
        double expected;
    } const cases[] = {
        {"300 level and 400 with 40 m", twoSpans(), 360.3216126621228},
        // One span is its own ruling span, whatever its height difference.
        {"one span", Spans{{250}, {60}}, 250},
        // Level spans: √(Σ l³ / Σ l) = √((200³ + 300³ + 500³) / 1000).
        {"level spans", Spans{{200, 300, 500}, {0, 0, 0}}, std::sqrt(160000.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(RulingSpan(c.spans), c.expected, 1e-9);
    }
    EXPECT_EQ(la::RulingSpanText(RulingSpan(twoSpans())), "360.322");
}

TEST(OverPull, ReadingTheSpansStopsAtTheFirstZeroSpan) {
    const std::vector<SpanCells> five = {{"100", "1"}, {"200", ""}, {"", "3"}, {"0", "4"}, {"500", "5"}};
    struct Case {
        const char* name;
        std::string count;
        std::vector<SpanCells> cells;
        std::optional<Failure> failure;
        Spans spans;
    } const cases[] = {
        {"no count", "", five, Failure{" 请输入档数 ", "缺少参数", MessageStyle::Information, "", 0, -1}, {}},
        {"row 3 of 5 empty", "5", five,
         Failure{" 请输入 3 号档距!", "参数错误", MessageStyle::Information, "MSFlexGrid1", 3, 1}, {}},
        // Rows beyond n are never read; an empty height difference is 0.
        {"two of five", "2", five, std::nullopt, Spans{{100, 200}, {1, 0}}},
        {"a text that is no number is 0", "1", {{"abc", "1"}},
         Failure{" 请输入 1 号档距!", "参数错误", MessageStyle::Information, "MSFlexGrid1", 1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpanRead r = ReadSpans(c.count, c.cells);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.spans.l, c.spans.l);
        EXPECT_EQ(r.spans.h, c.spans.h);
    }
    // A cell beyond the number range is a run-time failure.
    const std::vector<SpanCells> huge = {{"1E999", "0"}};
    EXPECT_THROW(ReadSpans("1", huge), ArithmeticError);
}

TEST(OverPull, AnyTemperatureWorkedExample) {
    const Result r = Compute(example(), twoSpans());
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.temperatures, (std::vector<int>{-15, -10, -5}));
    EXPECT_DOUBLE_EQ(r.sigmaMax, 80);
    ASSERT_EQ(r.stresses.size(), 3u);
    EXPECT_NEAR(r.stresses[0], 59.793567746757546, 1e-9);
    EXPECT_NEAR(r.stresses[2], 39.793567746757546, 1e-9);
    // ΔL_i = Σ S(σ(T_i)) − S(σmax) + (σmax − σ(T_i)) / E · S(σmax), worked out by hand.
    ASSERT_EQ(r.overPull.size(), 3u);
    EXPECT_NEAR(r.overPull[0], 0.528205, 5e-7);
    EXPECT_NEAR(r.overPull[1], 0.937427, 5e-7);
    EXPECT_NEAR(r.overPull[2], 1.593949, 5e-7);
    // The list shows the site temperatures themselves, the last ones after a blank.
    const std::vector<std::pair<std::string, std::string>> rows = {{"-5", "0.528"}, {" 0", "0.937"}, {" 5", "1.594"}};
    EXPECT_EQ(ListRows(example(), r), rows);
    EXPECT_EQ(LargestTensionText(r), "32000");
    EXPECT_EQ(r.trace, (la::Trace{"实际温度_2=-10.000", "实际温度_3=-5.000", "\r", "\r", "设计应力_1=59.794",
                                  "设计应力_2=49.794", "设计应力_3=39.794", "\r", "\r", "线长_1=702.656",
                                  "线长_2=702.948", "线长_3=703.487", "\r", "\r", "过牵引长度_1=0.528",
                                  "过牵引长度_2=0.937", "过牵引长度_3=1.594"}));
}

TEST(OverPull, TheListShowsTheSiteTemperatureWhileTheStressIsTakenLower) {
    // Tmin = -10, ΔTc = 5, ΔT = 5: the rows show -10, -5 and 0 (after a blank); the design stresses
    // were taken at -15, -10 and -5 ℃, so the lengths are those of the worked example.
    Inputs in = example();
    in.site.minTemp = -10;
    in.site.cooling = 5;
    const Result r = Compute(in, twoSpans());
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.temperatures, (std::vector<int>{-15, -10, -5}));
    const std::vector<std::pair<std::string, std::string>> rows = {{"-10", "0.528"}, {"-5", "0.937"}, {" 0", "1.594"}};
    EXPECT_EQ(ListRows(in, r), rows);
}

TEST(OverPull, SpecifiedTemperatureGivesTenPullingTensions) {
    struct Case {
        const char* name;
        double temperature;
        double sigma0;
        std::vector<std::pair<std::string, std::string>> firstAndLast;
    } const cases[] = {
        // 2 ℃ lowered by 10: σ0 at -8 ℃.
        {"2 ℃", 2, 45.793567746757546, {{"19685", "0.191"}, {"32000", "1.158"}}},
        // T指 − ΔTc is not made whole: σ0 at -7.5 ℃.
        {"2.5 ℃", 2.5, 44.793567746757546, {{"19325", "0.207"}, {"32000", "1.221"}}},
        // -5 ℃ lowered to -15 ℃, the lower table temperature: its last row is the first of the
        // any-temperature example.
        {"-5 ℃", -5, 59.793567746757546, {{"24725", "0.066"}, {"32000", "0.528"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = example();
        in.specified = true;
        in.temperatureText = "x";
        in.temperature = c.temperature;
        const Result r = Compute(in, twoSpans());
        ASSERT_FALSE(r.failure);
        EXPECT_NEAR(r.sigma0, c.sigma0, 1e-9);
        const auto rows = ListRows(in, r);
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows.front(), c.firstAndLast[0]);
        EXPECT_EQ(rows.back(), c.firstAndLast[1]);
        // Row 10 is the largest allowed stress, and Text_Hmax the same number.
        EXPECT_EQ(LargestTensionText(r), rows.back().first);
        ASSERT_EQ(r.trace.size(), 4u + 5u + 5u + 10u);
        EXPECT_EQ(r.trace.back(), "过牵引长度_10=" + c.firstAndLast[1].second);
    }
    // The hand-worked lengths of the 2 ℃ case, row by row.
    Inputs in = example();
    in.specified = true;
    in.temperatureText = "2";
    in.temperature = 2;
    const Result r = Compute(in, twoSpans());
    const double expected[10] = {0.191326, 0.354105, 0.495090, 0.619152, 0.729871,
                                 0.829930, 0.921369, 1.005763, 1.084341, 1.158078};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(r.overPull[static_cast<std::size_t>(i)], expected[i], 5e-7) << i;
    const double tensions[10] = {19685, 21053, 22422, 23790, 25158, 26526, 27895, 29263, 30631, 32000};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.tensions[static_cast<std::size_t>(i)], tensions[i]) << i;
}

TEST(OverPull, ADesignStressAboveTheLargestGivesANegativeLength) {
    Inputs in = example();
    in.breaking = 44000;  // σmax = 55 MPa, below σ(-15 ℃) = 59.79 MPa
    const Result r = Compute(in, twoSpans());
    ASSERT_FALSE(r.failure);
    const std::vector<std::pair<std::string, std::string>> rows = {{"-5", "-0.176"}, {" 0", "0.233"}, {" 5", "0.890"}};
    EXPECT_EQ(ListRows(in, r), rows);
}

TEST(OverPull, ChecksInTheirOrder) {
    auto sagTable = [](Inputs in) {
        in.table = {"弛度表", 300, 400, 4.7, 8.6, 7.0, 12.8};
        in.site.kind = "弛度表";
        return in;
    };
    struct Case {
        const char* name;
        std::function<Inputs(Inputs)> change;
        std::optional<Failure> failure;
    };
    auto info = [](const char* message, const char* title, const char* focus) {
        return Failure{message, title, MessageStyle::Information, focus, 0, -1};
    };
    const Case cases[] = {
        {"all given", [](Inputs in) { return in; }, std::nullopt},
        {"the table first",
         [](Inputs in) {
             in.table.largeSpan = 350;
             in.breaking = 0;
             return in;
         },
         info("  较大代表档距 不应小于 耐张段代表档距 ", "参数错误", "Text_应力表L大")},
        {"no breaking tension",
         [](Inputs in) {
             in.breaking = 0;
             in.wireText = "";
             return in;
         },
         info(" 请输入: 架空线破断张力(MPa) ", "缺少参数", "Text破断张力")},
        {"no wire",
         [](Inputs in) {
             in.wireText = "";
             return in;
         },
         info(" 请选择张紧架空线 ", "缺少参数", "Combo对象")},
        // σmax = σ大高 passes; one unit more in σ大高 fails.
        {"σ大高 = σmax",
         [](Inputs in) {
             in.breaking = 39 * 400 * 2;
             return in;
         },
         std::nullopt},
        {"σ大高 above σmax",
         [](Inputs in) {
             in.breaking = 39 * 400 * 2;
             in.table.largeHigh = 40;
             in.table.smallHigh = 41;
             return in;
         },
         info(" 高温大代表档距对应应力 不能大于 导线破断应力/2 ", "缺少参数", "Text_σdb高大")},
        {"no specified temperature",
         [](Inputs in) {
             in.specified = true;
             return in;
         },
         info(" 请输入现场指定温度 ", "缺少参数", "Text_温度")},
        {"an empty temperature is no error in any-temperature mode", [](Inputs in) { return in; }, std::nullopt},
        {"a sag table passes", sagTable, std::nullopt},
        // With a sag table the stress compared is the one derived from the sag f大高 = 12.8 m at
        // 400 m: σ = γ·l² / (8f) about 39.06 MPa, more than σmax = 39 MPa.
        {"a sag table compares its derived stress",
         [&](Inputs in) {
             in = sagTable(in);
             in.breaking = 39 * 400 * 2;
             return in;
         },
         info(" 高温大代表档距对应应力 不能大于 导线破断应力/2 ", "缺少参数", "Text_fdb高大")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Checks(c.change(example())), c.failure);
    }
}

TEST(OverPull, RunTimeFaultsAndAStresslessSagStopTheCalculation) {
    struct Case {
        const char* name;
        std::function<void(Inputs&)> change;
    } const faults[] = {
        {"T高 = T低", [](Inputs& in) { in.site.tableHigh = in.site.tableLow; }},
        {"more than ten site temperatures", [](Inputs& in) { in.site.count = 11; }},
        {"no wire constants", [](Inputs& in) { in.wire = {}; }},
        // 60 MPa at -15 ℃ and 40 MPa at -5 ℃ whatever the span: σ = 0 at the seventh site
        // temperature, 15 ℃, and the catenary divides by it.
        {"a design stress of 0",
         [](Inputs& in) {
             in.table.smallLow = in.table.largeLow = 60;
             in.table.smallHigh = in.table.largeHigh = 40;
             in.site.count = 7;
         }},
        {"a tension beyond the whole-number range", [](Inputs& in) { in.breaking = 1e300; }},
    };
    for (const Case& c : faults) {
        SCOPED_TRACE(c.name);
        Inputs in = example();
        c.change(in);
        EXPECT_THROW(Compute(in, twoSpans()), ArithmeticError);
    }
    EXPECT_THROW(Checks([] {
                     Inputs in = example();
                     in.wire = {};
                     return in;
                 }()),
                 ArithmeticError);
    // A sag the solver cannot match stops the calculation with its message; no stress of 0 goes on.
    Inputs in = example();
    in.table = {"弛度表", 300, 1e10, 1, 1e8, 2, 2e8};
    const Result r = Compute(in, twoSpans());
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->message, "方程无解！");
    EXPECT_TRUE(r.overPull.empty());
    EXPECT_EQ(Checks(in)->message, "方程无解！");
}

TEST(OverPull, RecordFamiliesOfBothModes) {
    // Any temperature with N = 3: T and 最大过牵引长度 1 … 3, Null in every other member.
    Result any = Compute(example(), twoSpans());
    std::vector<NumberedValue> fields = NumberedFields(example(), any);
    auto find = [&](const std::string& name) -> const NumberedValue& {
        for (const NumberedValue& v : fields)
            if (v.field == name) return v;
        static const NumberedValue none{"<missing>", std::nullopt, std::string("<missing>")};
        return none;
    };
    EXPECT_EQ(fields.size(), 40u);
    EXPECT_EQ(fields[0].field, "T1(℃)");
    EXPECT_EQ(find("T1(℃)").text, "-5");
    EXPECT_EQ(find("T2(℃)").text, " 0");
    EXPECT_EQ(find("最大过牵引长度3(m)").text, "1.594");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(find(TensionField(i)).number || find(TensionField(i)).text) << i;
        EXPECT_FALSE(find(OverPullField(i)).text) << i;
    }
    for (int i = 4; i <= 10; ++i) {
        EXPECT_FALSE(find(TemperatureField(i)).text) << i;
        EXPECT_FALSE(find(LargestOverPullField(i)).text) << i;
    }

    // Specified: all ten tensions (numbers) and lengths, Null in the temperature families.
    Inputs in = example();
    in.specified = true;
    in.temperatureText = "2";
    in.temperature = 2;
    const Result spec = Compute(in, twoSpans());
    fields = NumberedFields(in, spec);
    EXPECT_EQ(fields.size(), 40u);
    EXPECT_EQ(fields[0].field, "张力1(N)");
    EXPECT_EQ(find("张力1(N)").number, 19685);
    EXPECT_EQ(find("张力10(N)").number, 32000);
    EXPECT_EQ(find("过牵引长度10(m)").text, "1.158");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(find(TemperatureField(i)).text) << i;
        EXPECT_FALSE(find(LargestOverPullField(i)).text) << i;
    }
}

}  // namespace
}  // namespace kesta::calc::l::over_pull

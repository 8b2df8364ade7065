/*
 * Exercises the steps of a length adjustment from user input to design stresses, each called
 * directly with small hand-made data. A start and an end pole select rows of the span table, and
 * the resulting section feeds the ruling span. Site data gives a temperature series, and a stress
 * or sag table is first checked and then interpolated at the ruling span and at each temperature.
 * Input the user can correct comes back as a Failure holding message, title, style, focus and grid
 * cell, whereas arithmetic that cannot be done throws common::ArithmeticError. The traces are
 * compared item by item, so their order and their "\r" breaks count as output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/l/length_adjustment.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::l::length_adjustment {
namespace {

// The second member is the name of the input box. A failure about this pole repeats it as its
// focus, so the expected failures below must spell it the same way.
PoleBox startBox(const std::string& text) { return {text, "Text开始杆号"}; }
std::vector<EndPole> endBox(const std::string& text) { return {SingleEndPole({text, "Text结束杆号"})}; }

// Runs with default rules, under which pole numbers keep their fractions: 5 and 5.4 stay two
// poles. The test of wholePoleNumbers therefore calls SelectTensionSection itself.
SectionOutcome select(const std::string& start, const std::string& end, const std::vector<SpanRow>& rows) {
    const std::vector<EndPole> ends = endBox(end);
    return SelectTensionSection(SectionRules{}, startBox(start), ends, rows);
}

// ---- the section ----------------------------------------------------------------------------------

TEST(TensionSection, ChecksInOrderWithMessageTitleAndFocus) {
    // Pole 3 has no span because a row's span runs to the next pole, and the last pole has none to
    // run to.
    const std::vector<SpanRow> three = {{"1", "300", "0"}, {"2", "400", "30"}, {"3", "", ""}};
    struct Case {
        const char* name;
        std::string start, end;
        std::vector<SpanRow> rows;
        // Compared as a whole, so the style and the last two values count too. Those two are the
        // grid cell: 0 and -1 when no cell is meant, otherwise the row counted from 1 and column 1
        // for the span.
        Failure failure;
    };
    // Several inputs break more than one rule, which fixes the order. With two empty poles, end
    // pole 3 is also absent from the table, yet the duplicate is reported, so duplicates are
    // looked for before the poles are. An end text such as N5 counts as no pole chosen. In the
    // case of the missing span, rows 2 and 3 are both empty, but row 3 is the end pole's and its
    // span is not needed, so the failure points to row 2.
    const Case cases[] = {
        {"no start pole", "", "3", three, {" 请选择开始杆号 ", "缺少参数", MessageStyle::Information, "Text开始杆号", 0, -1}},
        {"start pole 0 though the table has one", "0", "3", {{"0", "300", ""}, {"3", "", ""}},
         {" 请选择开始杆号 ", "缺少参数", MessageStyle::Information, "Text开始杆号", 0, -1}},
        {"no end pole", "1", "N5", three, {" 请选择结束杆号 ", "缺少参数", MessageStyle::Information, "Text结束杆号", 0, -1}},
        {"empty table", "1", "3", {}, {" 请在档距表中输入参数 ", "缺参数", MessageStyle::Information, "DBGrid", 0, -1}},
        {"pole twice", "1", "3", {{"12", "300", ""}, {"1", "300", ""}, {"12", "", ""}, {"3", "", ""}},
         {" 杆号 12 重复! ", "检验", MessageStyle::Information, "DBGrid", 0, -1}},
        {"a fractional pole twice", "1", "3", {{"1", "300", ""}, {"12.5", "300", ""}, {"12.5", "", ""}, {"3", "", ""}},
         {" 杆号 12.5 重复! ", "检验", MessageStyle::Information, "DBGrid", 0, -1}},
        {"two empty poles are pole 0 twice", "1", "3", {{"1", "300", ""}, {"", "300", ""}, {"", "", ""}},
         {" 杆号 0 重复! ", "检验", MessageStyle::Information, "DBGrid", 0, -1}},
        {"start not found", "7", "3", three, {" 找不到开始杆号“7” ", "参数错误", MessageStyle::Information, "", 0, -1}},
        {"end not found", "1", "9", three, {" 找不到结束杆号“9” ", "参数错误", MessageStyle::Information, "", 0, -1}},
        {"start = end", "2", "2", three,
         {" 结束杆号应在开始杆号之后! ", "参数错误", MessageStyle::Information, "Text结束杆号", 0, -1}},
        {"end before start", "3", "1", three,
         {" 结束杆号应在开始杆号之后! ", "参数错误", MessageStyle::Information, "Text结束杆号", 0, -1}},
        {"a span row without span", "1", "3", {{"1", "300", ""}, {"2", "", ""}, {"3", "", ""}},
         {"2 杆档距无效! ", "参数错误", MessageStyle::Information, "DBGrid", 2, 1}},
        {"a span row with span 0", "1", "3", {{"1", "0", ""}, {"2", "400", ""}, {"3", "", ""}},
         {"1 杆档距无效! ", "参数错误", MessageStyle::Information, "DBGrid", 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionOutcome out = select(c.start, c.end, c.rows);
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_EQ(*out.failure, c.failure);
    }
}

// Start and end are compared by their place in the table, not by their numbers, so a line numbered
// downwards from 10 to 7 is a valid section.
TEST(TensionSection, PicksTheRowsOfTheSectionInTableOrder) {
    struct Case {
        const char* name;
        std::string start, end;
        std::vector<SpanRow> rows;
        // Rows count from 1, and endRow is the row of the end pole, whose own span lies outside
        // the section. Poles 10 to 7 give rows 1 to 4 and the three spans of rows 1 to 3.
        int startRow, endRow;
        std::vector<double> spans, heights;  // rows startRow .. endRow - 1
    };
    // An empty height difference reads as 0 and is no failure, unlike an empty span: pole 8 has
    // the height "" and is expected as 0.
    const Case cases[] = {
        {"end row without span", "1", "3", {{"1", "300", "0"}, {"2", "400", "30"}, {"3", "", ""}}, 1, 3, {300, 400},
         {0, 30}},
        {"descending pole numbers", "10", "7",
         {{"10", "310", "1"}, {"9", "320", "2"}, {"8", "330", ""}, {"7", "0", ""}, {"6", "340", ""}}, 1, 4,
         {310, 320, 330}, {1, 2, 0}},
        {"5 and 5.4 are two poles", "5", "5.4", {{"5", "250", "3"}, {"5.4", "", ""}}, 1, 2, {250}, {3}},
        {"the last matching row counts for the end", "1", "2", {{"1", "200", ""}, {"2", "210", ""}, {"3", "220", ""}}, 1, 2,
         {200}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionOutcome out = select(c.start, c.end, c.rows);
        ASSERT_FALSE(out.failure.has_value()) << out.failure->message;
        EXPECT_EQ(out.section.start, c.startRow);
        ASSERT_EQ(out.section.ends.size(), 1u);
        EXPECT_EQ(out.section.ends[0], c.endRow);
        // The section's l and h are indexed by table row, while the expected lists start at 0,
        // hence the shift by startRow. With startRow 1 and endRow 3, l[1] is compared with
        // spans[0] and l[2] with spans[1].
        for (int r = c.startRow; r < c.endRow; ++r) {
            EXPECT_EQ(out.section.l[static_cast<std::size_t>(r)], c.spans[static_cast<std::size_t>(r - c.startRow)]);
            EXPECT_EQ(out.section.h[static_cast<std::size_t>(r)], c.heights[static_cast<std::size_t>(r - c.startRow)]);
        }
    }
}

TEST(TensionSection, NormalisesBetweenTheEmptinessAndTheDuplicateCheck) {
    // Before normalising, 1 and -1 are different poles; afterwards they are the same one. The
    // duplicate can thus appear only if the check sees the rows as they stand after the change.
    std::vector<SpanRow> stored = {{"1", "300", ""}, {"-1", "400", ""}, {"3", "", ""}};
    int normalised = 0;
    // The first callback reads the table and the second changes it in place. Both capture by
    // reference, so a later read sees what the normalising did.
    const SpanSource source{[&] { return stored; },
                            [&] {
                                ++normalised;
                                stored[1].towerNo = "1";  // -1 loses its sign
                            }};
    const std::vector<EndPole> ends = endBox("3");
    // A missing pole stops before the table is touched.
    EXPECT_TRUE(SelectTensionSection(SectionRules{}, startBox(""), ends, source).failure.has_value());
    // The normalising callback changes the stored rows, so a selection that fails on a pole box
    // must not have run it.
    EXPECT_EQ(normalised, 0);
    const SectionOutcome out = SelectTensionSection(SectionRules{}, startBox("1"), ends, source);
    // Exactly one run is expected, even though the selection then ends in a failure.
    EXPECT_EQ(normalised, 1);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->message, " 杆号 1 重复! ");
}

// These cases throw instead of returning a Failure, so a caller has to handle both ways out.
TEST(TensionSection, RunTimeFailures) {
    std::vector<SpanRow> long_;
    // 101 rows are one more than the table may hold.
    for (int i = 1; i <= 101; ++i) long_.push_back({std::to_string(i), "100", ""});
    // One empty pole number throws, whereas two of them are reported as pole 0 twice, because the
    // duplicate check comes first. 1E39 still fits a double but exceeds the largest single, about
    // 3.4E38; the 1E999 used below exceeds a double as well.
    const std::vector<std::pair<const char*, std::vector<SpanRow>>> cases = {
        {"more than 100 rows", long_},
        {"one row without pole number", {{"1", "300", ""}, {"", "300", ""}, {"3", "", ""}}},
        {"a pole beyond the single range", {{"1", "300", ""}, {"1E39", "300", ""}, {"3", "", ""}}},
    };
    for (const auto& [name, rows] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(select("1", "3", rows), common::ArithmeticError);
    }
    // A pole box whose number overflows.
    EXPECT_THROW(select("1E999", "3", {{"1", "300", ""}, {"3", "", ""}}), common::ArithmeticError);
}

// Under this rule 12.4 becomes 12 and collides with the first row. The example does not tell
// rounding from cutting off, since 12.4 gives 12 either way.
TEST(TensionSection, WholePoleNumbersMakeNearPolesDuplicates) {
    SectionRules rules;
    rules.wholePoleNumbers = true;
    const std::vector<EndPole> ends = endBox("3");
    const std::vector<SpanRow> rows = {{"12", "300", ""}, {"12.4", "300", ""}, {"3", "", ""}};
    const SectionOutcome out = SelectTensionSection(rules, startBox("12"), ends, rows);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->message, " 杆号 12 重复! ");
}

// ---- the ruling span ------------------------------------------------------------------------------

TEST(RulingSpanOfASection, WorkedExamples) {
    struct Case {
        std::vector<std::pair<double, double>> spans;  // (l, h)
        const char* text;
    };
    // Long spans weigh more, so two level spans of 300 m and 400 m give 360.555 and not their mean
    // of 350. A height difference lowers the value: 360.423 at 30 m and 360.322 at 40 m. A single
    // span is its own ruling span even with 30 m of height.
    const Case cases[] = {
        {{{300, 0}, {400, 40}}, "360.322"},
        {{{300, 0}, {400, 30}}, "360.423"},
        {{{250, 30}}, "250.000"},
        // Level spans: √(Σl³ / Σl) = √((2.7e7 + 6.4e7) / 700) = 360.555.
        {{{300, 0}, {400, 0}}, "360.555"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Section s;
        s.start = 1;
        // Element 0 stays unused, because sections count their rows from 1.
        int r = 1;
        for (const auto& [l, h] : c.spans) {
            s.l[static_cast<std::size_t>(r)] = l;
            s.h[static_cast<std::size_t>(r)] = h;
            ++r;
        }
        // After the loop r is one past the last span, which is the row of the end pole. Two spans
        // fill rows 1 and 2 and leave r at 3, the exclusive end that RulingSpan receives.
        s.ends = {r};
        EXPECT_EQ(RulingSpanText(RulingSpan(s, 1, r)), c.text);
    }
}

// ---- temperatures and texts --------------------------------------------------------------------------

TEST(SiteTemperatureSeries, BuildsTheSeriesWithItsTrace) {
    Trace trace;
    // The series begins at the first value minus the second and rises by the third, with the
    // fourth as the count: -5 - 10 = -15, then -10 and -5.
    const SiteData site{-5, 10, 5, 3, 0, 0, ""};
    EXPECT_EQ(SiteTemperatures(site, 100, trace), (std::vector<int>{-15, -10, -5}));
    EXPECT_EQ(trace, (Trace{"实际温度_1=-15.000", "实际温度_2=-10.000", "实际温度_3=-5.000", "\r", "\r"}));

    // A single temperature, and n below 1 giving T(1) alone.
    for (int n : {1, 0}) {
        Trace one;
        EXPECT_EQ(SiteTemperatures({20, 5, 5, n, 0, 0, ""}, 100, one), (std::vector<int>{15}));
        EXPECT_EQ(one, (Trace{"实际温度_1=15.000", "\r", "\r"}));
    }
    // Without the first item.
    Trace later;
    // The last argument drops the first temperature from the trace, and the numbering still starts
    // at 2 for the second one.
    SiteTemperatures(site, 10, later, false);
    EXPECT_EQ(later, (Trace{"实际温度_2=-10.000", "实际温度_3=-5.000", "\r", "\r"}));
}

TEST(SiteTemperatureSeries, OutOfRangeIsARunTimeFailure) {
    // 16 bits end at 32767. The first case starts at 32767 - (-1) = 32768. The second starts at
    // 32760, passes 32765 and fails at 32770. The third asks for 11 temperatures where the call
    // below leaves room for 10.
    const std::pair<const char*, SiteData> cases[] = {
        {"first beyond 16 bits", {32767, -1, 5, 1, 0, 0, ""}},
        {"a later one beyond 16 bits", {32760, 0, 5, 3, 0, 0, ""}},
        {"more than the room", {0, 0, 1, 11, 0, 0, ""}},
    };
    for (const auto& [name, site] : cases) {
        SCOPED_TRACE(name);
        Trace trace;
        EXPECT_THROW(SiteTemperatures(site, 10, trace), common::ArithmeticError);
    }
}

TEST(SignedWholeNumberText, BlankBeforeANumberThatIsNotNegative) {
    // The blank takes the place of the minus sign, and zero gets it too.
    const std::pair<long, const char*> cases[] = {{15, " 15"}, {0, " 0"}, {-5, "-5"}, {-40, "-40"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(SignedText(v), text);
}

// ---- the design table ---------------------------------------------------------------------------------

DesignTable stressTable() {
    // A table that passes each check for ruling spans from 200 to 400. Its stresses fall with a
    // longer span and with a higher temperature, and the cases below break one such relation at a
    // time.
    DesignTable t;
    t.kind = "应力表";
    t.smallSpan = 200;
    t.largeSpan = 400;
    t.smallLow = 100;
    t.largeLow = 90;
    t.smallHigh = 80;
    t.largeHigh = 75;
    return t;
}
// Sags run the other way from stresses: they grow with the span and with the temperature, so the
// order checks are reversed for this kind.
DesignTable sagTable() {
    DesignTable t;
    t.kind = "弛度表";
    t.smallSpan = 200;
    t.largeSpan = 400;
    t.smallLow = 2;
    t.largeLow = 8;
    t.smallHigh = 3;
    t.largeHigh = 10;
    return t;
}

TEST(DesignTableChecks, InOrderWithMessageTitleAndFocus) {
    struct Case {
        const char* name;
        std::function<DesignTable()> table;
        const char* message;
        const char* title;
        const char* focus;
    };
    auto stress = [](const std::function<void(DesignTable&)>& change) {
        // The change is captured by value because the parameter refers to a temporary
        // std::function. A reference would dangle by the time the loop calls table().
        return [change] {
            DesignTable t = stressTable();
            change(t);
            return t;
        };
    };
    auto sag = [](const std::function<void(DesignTable&)>& change) {
        return [change] {
            DesignTable t = sagTable();
            change(t);
            return t;
        };
    };
    // The numbers give the place of each check in the sequence. Stress 3 sets both spans to 200,
    // which is also below the ruling span of 300, yet the comparison of the two spans is reported
    // first. Equal values fail the order checks: in stress 10 both small-span stresses are 100.
    // Stress 13 raises both high-temperature values to 79.9, still under the low-temperature 100
    // and 90, so that the earlier checks pass.
    const Case cases[] = {
        {"stress 1", stress([](DesignTable& t) { t.smallSpan = 0; }), " 请在应力表中输入: 较小代表档距 ", "缺参数", "Text_应力表L小"},
        {"stress 2", stress([](DesignTable& t) { t.largeSpan = 0; }), " 请在应力表中输入: 较大代表档距 ", "缺参数", "Text_应力表L大"},
        {"stress 3", stress([](DesignTable& t) { t.largeSpan = 200; }), "  较大代表档距 应大于 较小代表档距 ", "参数错误", "Text_应力表L大"},
        {"stress 4", stress([](DesignTable& t) { t.largeSpan = 299; }), "  较大代表档距 不应小于 耐张段代表档距 ", "参数错误", "Text_应力表L大"},
        {"stress 5", stress([](DesignTable& t) { t.smallSpan = 301; }), "  较小代表档距 不应大于 耐张段代表档距 ", "参数错误", "Text_应力表L小"},
        {"stress 6", stress([](DesignTable& t) { t.smallLow = 0; }), " 请在应力表中输入: 低温小代表档距对应应力 ", "缺参数", "Text_σdb低小"},
        {"stress 7", stress([](DesignTable& t) { t.largeLow = 0; }), " 请在应力表中输入: 低温大代表档距对应应力 ", "缺参数", "Text_σdb低大"},
        {"stress 8", stress([](DesignTable& t) { t.smallHigh = 0; }), " 请在应力表中输入: 高温小代表档距对应应力 ", "缺参数", "Text_σdb高小"},
        {"stress 9", stress([](DesignTable& t) { t.largeHigh = 0; }), " 请在应力表中输入: 高温大代表档距对应应力 ", "缺参数", "Text_σdb高大"},
        {"stress 10", stress([](DesignTable& t) { t.smallHigh = 100; }), " 低温应力 应大于 高温应力  ", "缺参数", "Text_σdb低小"},
        {"stress 11", stress([](DesignTable& t) { t.largeHigh = 90; }), " 低温应力 应大于 高温应力  ", "缺参数", "Text_σdb低大"},
        {"stress 12: equal", stress([](DesignTable& t) { t.largeLow = 100; }), " 小代表档距应力 应大于 大代表档距应力  ", "缺参数", "Text_σdb低小"},
        {"stress 13", stress([](DesignTable& t) { t.largeHigh = 79.9; t.smallHigh = 79.9; }), " 小代表档距应力 应大于 大代表档距应力  ", "缺参数", "Text_σdb高小"},
        {"sag 1", sag([](DesignTable& t) { t.smallSpan = 0; }), " 请在弛度表中输入: 较小代表档距 ", "缺参数", "Text_弛度表L小"},
        {"sag 4", sag([](DesignTable& t) { t.largeSpan = 250; }), "  较大代表档距 不应小于 耐张段代表档距 ", "参数错误", "Text_弛度表L大"},
        {"sag 6", sag([](DesignTable& t) { t.smallLow = 0; }), " 请在弛度表中输入: 低温小代表档距对应弛度 ", "缺参数", "Text_fdb低小"},
        {"sag 9", sag([](DesignTable& t) { t.largeHigh = 0; }), " 请在弛度表中输入: 高温大代表档距对应弛度 ", "缺参数", "Text_fdb高大"},
        {"sag 10: equal", sag([](DesignTable& t) { t.smallHigh = 2; }), " 低温弛度 应小于 高温弛度  ", "缺参数", "Text_fdb低小"},
        {"sag 11", sag([](DesignTable& t) { t.largeHigh = 7; }), " 低温弛度 应小于 高温弛度  ", "缺参数", "Text_fdb低大"},
        {"sag 12: equal", sag([](DesignTable& t) { t.largeLow = 2; }), " 小代表档距弛度 应小于 大代表档距弛度  ", "缺参数", "Text_fdb低小"},
        {"sag 13: equal", sag([](DesignTable& t) { t.smallHigh = 10; }), " 小代表档距弛度 应小于 大代表档距弛度  ", "缺参数", "Text_fdb高小"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 300 lies inside the valid tables' range of 200 to 400, so a largest span of 299 or a
        // smallest of 301 just misses it.
        const std::optional<Failure> f = CheckDesignTable(c.table(), 300);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->title, c.title);
        EXPECT_EQ(f->focus, c.focus);
        EXPECT_EQ(f->style, MessageStyle::Information);
    }
    // Ruling spans at both ends of the table pass, and another kind is not checked.
    EXPECT_FALSE(CheckDesignTable(stressTable(), 200));
    EXPECT_FALSE(CheckDesignTable(stressTable(), 400));
    EXPECT_FALSE(CheckDesignTable(sagTable(), 300));
    DesignTable other;
    other.kind = "其他";
    EXPECT_FALSE(CheckDesignTable(other, 300));
}

TEST(DesignStresses, WorkedExampleInterpolatesInSpanThenInTemperature) {
    // σ低 = 95 and σ高 = 77.5 at Lr = 300; then along the line between T低 = -10 and T高 = 40.
    Trace trace;
    // 15 °C is halfway from -10 to 40, giving (95 + 77.5) / 2 = 86.25. -20 °C lies below the
    // table's range and is extended along the same line: 95 + 10 · 17.5 / 50 = 98.5.
    const std::vector<int> temps = {15, -20, -10, 40};
    const StressOutcome out = DesignStressesAtRulingSpan(stressTable(), 0.025, 300, temps, -10, 40, trace);
    ASSERT_FALSE(out.failure);
    ASSERT_EQ(out.stresses.size(), 4u);
    EXPECT_DOUBLE_EQ(out.stresses[0], 86.25);
    EXPECT_DOUBLE_EQ(out.stresses[1], 98.5);
    EXPECT_DOUBLE_EQ(out.stresses[2], 95);
    EXPECT_DOUBLE_EQ(out.stresses[3], 77.5);
    EXPECT_EQ(trace, (Trace{"设计应力_1=86.250", "设计应力_2=98.500", "设计应力_3=95.000", "设计应力_4=77.500", "\r", "\r"}));

    // At the table's ruling spans the stresses are the table's own.
    const std::vector<int> ends = {-10, 40};
    Trace t2;
    EXPECT_EQ(DesignStressesAtRulingSpan(stressTable(), 0.025, 200, ends, -10, 40, t2).stresses,
              (std::vector<double>{100, 80}));
    // T高 = T低 and L大 = L小 are run-time failures.
    DesignTable flat = stressTable();
    flat.largeSpan = 200;
    // Equal temperatures leave a temperature interval of 0 to divide by, and in the next call
    // equal spans do the same to the span interval. CheckDesignTable would reject the flat table,
    // but it is not run here.
    EXPECT_THROW(DesignStressesAtRulingSpan(stressTable(), 0.025, 300, ends, 10, 10, t2), common::ArithmeticError);
    EXPECT_THROW(DesignStressesAtRulingSpan(flat, 0.025, 300, ends, -10, 40, t2), common::ArithmeticError);
}

TEST(DesignStresses, ASagTableGivesTheStressesOfItsSags) {
    // The catenary sag of a level span at σ: σ/γ · (cosh(γl / 2σ) − 1), worked out here.
    const double gamma = 0.025;
    auto sag = [&](double sigma, double l) { return sigma / gamma * (std::cosh(gamma * l / (2 * sigma)) - 1); };
    DesignTable t;
    t.kind = "弛度表";
    t.smallSpan = 200;
    t.largeSpan = 400;
    // Each sag is made from a known stress, so the test runs the conversion there and back. Here
    // σ/γ = 4000 and γl/2σ = 0.025, a sag of about 1.25 m.
    t.smallLow = sag(100, 200);
    t.largeLow = sag(90, 400);
    t.smallHigh = sag(80, 200);
    t.largeHigh = sag(75, 400);
    const std::optional<TableStresses> s = StressesOfTable(t, gamma);
    ASSERT_TRUE(s);
    // The sag equation cannot be solved for σ in closed form, so the stress is compared within a
    // tolerance.
    EXPECT_NEAR(s->smallLow, 100, 1e-6);
    EXPECT_NEAR(s->largeLow, 90, 1e-6);
    EXPECT_NEAR(s->smallHigh, 80, 1e-6);
    EXPECT_NEAR(s->largeHigh, 75, 1e-6);
}

}  // namespace
}  // namespace kesta::calc::l::length_adjustment

// The cable-crane cableway: the worked example with its trace and allowable tensions, the
// admissibility of each rope (equality admissible), the level span, the checks in order, the
// run-time failure and the record table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/f/cable_crane.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/cableway_tables.h"
#include "schema/tables.h"

namespace kesta::calc::f::cable_crane {
namespace {

// L = 300, h = 20, So承 = 0.05, So牵 = 0.06, P货 = 10, P车 = 2, W承 = 20, W牵 = 5, W升 = 3,
// P承 = 500, P牵 = 100, P升 = 80, n = 2, Hmax = 30.
Inputs example() {
    // A valid set that the tests copy and then spoil or vary in a few values, so a change here
    // moves the expected numbers of nearly all of them.
    Inputs in;
    in.L = 300, in.h = 20, in.So承 = 0.05, in.So牵 = 0.06, in.P货 = 10, in.P车 = 2;
    in.W承 = 20, in.W牵 = 5, in.W升 = 3, in.P承 = 500, in.P牵 = 100, in.P升 = 80, in.n = 2, in.Hmax = 30;
    // A default Inputs counts h as empty, and Check would then refuse the set whatever the value
    // of h.
    in.hEmpty = false;
    return in;
}

// The three values keep the order carrying, traction, hoisting rope; the pattern is a parameter
// because tensions and allowable tensions are formatted differently.
std::vector<std::string> shown(const std::array<double, 3>& values, const char* pattern) {
    std::vector<std::string> t;
    for (double v : values) t.push_back(common::FormatPattern(v, pattern));
    return t;
}

TEST(CableCrane, WorkedExamples) {
    Inputs weakTraction = example();
    // Halving the breaking force halves the allowable tension from 25.000 to 12.500, just below
    // the unchanged tension of 13.017. Only the middle flag turns false.
    weakTraction.P牵 = 50;
    Inputs level = example();
    level.h = 0;
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> tensions, allowable, trace;
        // One flag for each rope, in the same order as the tensions.
        std::array<bool, 3> admissible;
    };
    // cos = 300 / √90400 = 0.99779; P = 0.75/cos + 15.72 + (300/cos + 60)·0.0015;
    // x = P·cos/6, Z1 = (1 + x)/√(1 + 3x + 3x²); βmax = arctan(0.2·(1 + 15.72·cos/6) + 1/15).
    // Level: cos = 1, P = 0.75 + 15.72 + 0.54 = 17.01, βmax = arctan(0.2·(1 + 2.62)).
    const Case cases[] = {
        {"the worked example", example(), {"88.717", "13.017", "7.950"}, {"185.185", "25.000", "13.333"},
         {"K冲=1.310", "cos=0.998", "P=17.013", "Z1=0.662", "βmax=+38°17′28″"}, {true, true, true}},
        {"a traction rope breaking at 50 kN", weakTraction, {"88.717", "13.017", "7.950"},
         {"185.185", "12.500", "13.333"},
         {"K冲=1.310", "cos=0.998", "P=17.013", "Z1=0.662", "βmax=+38°17′28″"}, {true, false, true}},
        {"a level span", level, {"87.728", "12.433", "7.950"}, {"185.185", "25.000", "13.333"},
         {"K冲=1.310", "cos=1.000", "P=17.010", "Z1=0.661", "βmax=+35°54′16″"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        // The hoisting tension is 7.950 in all three cases because it depends on the load, the
        // rope count and the lifting height, not on the span or h: 12·1.31/2 + 3·0.001·30 = 7.86 +
        // 0.09.
        const Result r = Compute(c.in, trace);
        EXPECT_EQ(shown(r.tension, "###0.000"), c.tensions);
        EXPECT_EQ(shown(r.allowable, "####0.000"), c.allowable);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(r.admissible, c.admissible);
        // One rope over its allowable tension is enough to make the whole cableway inadmissible,
        // as in the second case.
        EXPECT_EQ(r.allAdmissible(), c.admissible[0] && c.admissible[1] && c.admissible[2]);
    }
}

// A tension exactly equal to its allowable tension is admissible; a hair above it is not.
TEST(CableCrane, EqualityIsAdmissible) {
    // T升 = 12·1.31/2 + 3·0.001·30, worked out as the rule writes it.
    const double hoisting = (10.0 + 2.0) * 1.31 / 2 + 3 * 0.001 * 30;
    // The hoisting rope's allowable tension is its breaking force divided by 6, so 7.95·6 = 47.7
    // kN should give back the tension itself.
    const double exact = hoisting * 6;
    // Multiplying and then dividing by 6 need not return the same double. Without this guard the
    // equality case could silently test a value a hair off.
    ASSERT_EQ(exact / 6, hoisting);
    // Several neighbouring doubles can give the same quotient after rounding, so one step down may
    // not be enough. The loop goes on until the quotient is really smaller.
    double below = exact;
    while (below / 6 >= hoisting) below = std::nextafter(below, 0.0);
    struct Case {
        double P升;
        bool admissible;
    } cases[] = {{exact, true}, {below, false}, {std::nextafter(exact, 1e9), true}};
    for (const Case& c : cases) {
        Inputs in = example();
        in.P升 = c.P升;
        std::vector<std::string> trace;
        const Result r = Compute(in, trace);
        // An exact comparison of doubles, which holds only while the expression above uses the
        // same order of operations as Compute.
        EXPECT_EQ(r.tension[Hoisting], hoisting);
        EXPECT_EQ(r.admissible[Hoisting], c.admissible) << c.P升;
        // The other two ropes have ample margin in the example (88.717 against 185.185, 13.017
        // against 25.000), so the overall answer follows the hoisting rope alone.
        EXPECT_EQ(r.allAdmissible(), c.admissible) << c.P升;
    }
}

TEST(CableCrane, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    // The two titles differ by one character and belong to different groups of checks: this one to
    // the plain inputs, the other to the sag ratios.
    const char* const Missing = "缺参数";
    const char* const Lacking = "缺少参数";
    struct Case {
        Change change;  // applied to the worked example
        const char* message;
        const char* title;
        // Compared as well, because the sag-ratio messages differ from the rest in style and not
        // just in title.
        MessageStyle style;
        const char* focus;
    };
    const auto I = MessageStyle::Information;
    const auto N = MessageStyle::Plain;
    // Some rows spoil two values to fix the order: with P货 and So承 both 0 the load is reported, so
    // the sag ratios are checked after the plain inputs. The traction ratio must be strictly
    // greater than the carrying ratio, hence 0.05 against 0.05 is refused like 0.04.
    const Case cases[] = {
        // Every box empty: h first, although its value 0 would be a level span.
        {[](Inputs& i) { i = Inputs{}; }, " 请输入: 索道悬挂点高差 h(m) (无高差时请输入零) ", Missing, I, "Text_h"},
        {[](Inputs& i) { i.hEmpty = true; i.h = 0; }, " 请输入: 索道悬挂点高差 h(m) (无高差时请输入零) ", Missing, I, "Text_h"},
        {[](Inputs& i) { i = Inputs{}; i.hEmpty = false; }, " 请输入: 索道档距 L(m) ", Missing, I, "Text_L"},
        {[](Inputs& i) { i.P货 = 0; i.So承 = 0; }, " 请输入: 货物重量 P货(kN): ", Missing, I, "Text_P货"},
        {[](Inputs& i) { i.P车 = 0; }, " 请输入: 小车自重 P车(kN) ", Missing, I, "Text_P车"},
        {[](Inputs& i) { i.W承 = 0; }, " 请输入: 承载索每米重 W承(N/m) ", Missing, I, "Text_W承"},
        {[](Inputs& i) { i.W牵 = 0; }, " 请输入: 牵引索每米重 W牵(N/m) ", Missing, I, "Text_W牵"},
        {[](Inputs& i) { i.W升 = 0; }, " 请输入: 升降索每米重 W升(N/m) ", Missing, I, "Text_W升"},
        {[](Inputs& i) { i.P承 = 0; }, " 请输入: 承载索破断拉力 P承(kN) ", Missing, I, "Text_P承"},
        {[](Inputs& i) { i.P牵 = 0; }, " 请输入: 牵引索破断拉力 P牵(kN) ", Missing, I, "Text_P牵"},
        {[](Inputs& i) { i.P升 = 0; }, " 请输入: 升降索破断拉力 P升(kN) ", Missing, I, "Text_P升"},
        {[](Inputs& i) { i.n = 0; }, " 请输入: 升降滑轮组工作绳数 n ", Missing, I, "Text_n"},
        {[](Inputs& i) { i.Hmax = 0; i.So牵 = 0; }, " 请输入: 货物最大升降高度 Hmax(m) ", Missing, I, "Text_Hmax"},
        // The sag ratios: another title, no icon.
        {[](Inputs& i) { i.So承 = 0; i.So牵 = 0; }, " 请输入: 承载索无载中央弛度比 ", Lacking, N, "Text_So承"},
        {[](Inputs& i) { i.So牵 = 0; }, " 请输入: 牵引索无载中央弛度比 ", Lacking, N, "Text_So牵"},
        {[](Inputs& i) { i.So牵 = i.So承; }, " 牵引索中央弛度比 应大于 承载索中央弛度比 ", Lacking, N, "Text_So牵"},
        {[](Inputs& i) { i.So牵 = 0.04; }, " 牵引索中央弛度比 应大于 承载索中央弛度比 ", Lacking, N, "Text_So牵"},
    };
    for (const Case& c : cases) {
        // Each change starts from the complete example, so no fault carries over to the next row.
        Inputs in = example();
        c.change(in);
        const auto failure = Check(in);
        // Stops before the fields of an empty result are read.
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, c.title) << c.message;
        EXPECT_EQ(failure->style, c.style) << c.message;
        EXPECT_EQ(failure->focus, c.focus) << c.message;
    }
    // A level span typed as 0 passes.
    Inputs level = example();
    // h = 0 alone is not a missing value; hEmpty tells a typed zero from an empty box.
    level.h = 0;
    EXPECT_EQ(Check(level), std::nullopt);
}

TEST(CableCrane, ArithmeticFaultsAreRunTimeFailures) {
    // Each input is a finite double and the overflow arises inside the calculation: 2e308 for the
    // sum of the loads, and about 1e609 for W升·0.001·Hmax.
    const std::function<void(Inputs&)> faults[] = {
        [](Inputs& i) { i.L = 1e200; },    // L² overflows
        [](Inputs& i) { i.P货 = 1e308; i.P车 = 1e308; },
        [](Inputs& i) { i.W升 = 1e306; i.Hmax = 1e306; },
    };
    for (const auto& fault : faults) {
        Inputs in = example();
        fault(in);
        std::vector<std::string> trace;
        EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
        // A failed run must leave no partial trace, not even the lines whose values could be
        // worked out before the overflow.
        EXPECT_TRUE(trace.empty());
    }
}

// The template's table: the record head, the fourteen inputs, the separator, the three results.
TEST(CableCrane, TableFieldsInRecordOrder) {
    const db::TableDef t = schema::cableCraneTable();
    EXPECT_EQ(t.name, "F4吊车索道");
    std::vector<std::string> names;
    // Only the names and their order are compared, not the types or sizes of the fields.
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    const std::vector<std::string> expected = {
        "序号", "编号", "计算日期", "承载索无载中央弛度比", "牵引索无载中央弛度比", "索道高差 h(m)", "索道档距 L(m)",
        "货物重量 P货(kN)", "小车自重 P车(kN)", "承载索每米重 W承(N/m)", "牵引索每米重 W牵(N/m)",
        "升降索每米重 W升(N/m)", "承载索破断拉力 P承(kN)", "牵引索破断拉力 P牵(kN)", "升降索破断拉力 P升(kN)",
        "升降滑轮组工作绳数 n", "货物最大升降高度 Hmax(m)", "——————计算结果——————", "承载索最大张力 T承(kN)",
        "牵引索最大张力 T牵(kN)", "升降索最大张力 T升(kN)"};
    EXPECT_EQ(names, expected);
    // The table must also be found by its name among the declared tables; building it alone does
    // not prove that.
    const db::TableDef* declared = schema::findTableDef("F4吊车索道");
    // The lookup returns a pointer that is dereferenced next, so a null ends the test here.
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->fields.size(), expected.size());
}

}  // namespace
}  // namespace kesta::calc::f::cable_crane

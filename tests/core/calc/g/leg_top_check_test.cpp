// The leg-top check: the checks in order, the worked examples of both tower types with the
// trace, and the square tower.
#include <gtest/gtest.h>

#include <functional>

#include "calc/g/leg_top_check.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/foundation_check_tables.h"
#include "schema/tables.h"

namespace kesta::calc::g::leg_top {
namespace {

// The base that the check cases alter. The four values within each group differ, so a distance
// that took the wrong leg would show. For AB the y openings add up and the x openings subtract:
// √(8.1² + 0.2² + 0.5²) = 8.118.
Inputs straightExample() {
    Inputs in;
    in.towerType = StraightTower;
    in.Lax = 3, in.Lbx = 3.2, in.Lcx = 3.1, in.Ldx = 2.9;
    in.Lay = 4, in.Lby = 4.1, in.Lcy = 3.9, in.Ldy = 4.2;
    in.Ha = 0, in.Hb = 0.5, in.Hc = 1, in.Hd = 0.3;
    // In the order a, b, c, d. The flags tell an elevation left blank from one typed as 0, which
    // the number alone cannot do; Ha = 0 above is a real value.
    in.elevationEmpty = {false, false, false, false};
    return in;
}

// Keeps the order of distances, which is AB, BC, CD, AD, AC, BD, and rounds to the three decimals
// of the expected texts.
std::vector<std::string> texts(const Result& r) {
    std::vector<std::string> t;
    for (double d : r.distances) t.push_back(common::FormatPattern(d, "0.000"));
    return t;
}

// For the diagonals both openings add up: AC of the straight-line tower is √(6.1² + 7.9² + 1²) =
// 10.031. The trace holds the height differences without their sign, in the same order as the
// distances: Hcd = |1 − 0.3| = 0.700.
TEST(LegTop, WorkedExamples) {
    // For this type the x opening of a leg also serves as its y opening, so BC is √((5 + 5.2)² +
    // (5.2 − 5)² + 0.6²) = 10.220.
    Inputs tension;
    tension.towerType = TensionTower;
    tension.Lax = 5, tension.Lbx = 5, tension.Lcx = 5.2, tension.Ldx = 4.8;
    tension.Ha = 0, tension.Hb = 0, tension.Hc = 0.6, tension.Hd = 0;
    tension.elevationEmpty = {false, false, false, false};
    Inputs tensionWithY = tension;  // the y values of a tension tower are not read
    tensionWithY.Lay = 9, tensionWithY.Lby = 9, tensionWithY.Lcy = 9, tensionWithY.Ldy = 9;
    Inputs square;
    square.towerType = StraightTower;
    square.Lax = square.Lbx = square.Lcx = square.Ldx = 1;
    square.Lay = square.Lby = square.Lcy = square.Ldy = 1;
    // A common height other than 0 shows that only the differences of elevation enter the
    // distances.
    square.Ha = square.Hb = square.Hc = square.Hd = 2;
    square.elevationEmpty = {false, false, false, false};
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> shown;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"straight-line tower", straightExample(),
         {"8.118", "6.323", "8.133", "5.911", "10.031", "10.302"},
         {"Hab=0.500", "Hbc=0.500", "Hcd=0.700", "Had=0.300", "Hac=1.000", "Hbd=0.200"}},
        {"tension tower", tension,
         {"10.000", "10.220", "10.026", "9.802", "14.437", "13.859"},
         {"Hab=0.000", "Hbc=0.600", "Hcd=0.600", "Had=0.000", "Hac=0.600", "Hbd=0.000"}},
        {"tension tower with y values typed", tensionWithY,
         {"10.000", "10.220", "10.026", "9.802", "14.437", "13.859"},
         {"Hab=0.000", "Hbc=0.600", "Hcd=0.600", "Had=0.000", "Hac=0.600", "Hbd=0.000"}},
        // Sides 2a, diagonals 2√2·a.
        {"square tower", square,
         {"2.000", "2.000", "2.000", "2.000", "2.828", "2.828"},
         {"Hab=0.000", "Hbc=0.000", "Hcd=0.000", "Had=0.000", "Hac=0.000", "Hbd=0.000"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.in), std::nullopt) << c.what;
        std::vector<std::string> trace;
        // Compute fills the trace during this comparison, so the trace can be checked only
        // afterwards.
        EXPECT_EQ(texts(Compute(c.in, trace)), c.shown) << c.what;
        EXPECT_EQ(trace, c.trace) << c.what;
    }
}

// Where a case breaks several inputs, the expected message names the one that is checked first:
// the tower type before Lax, Lbx before Lay, Lay before the other y openings, and Ha before the
// other elevations.
TEST(LegTop, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Change change;  // applied to the straight-line example
        const char* message;
        // Empty for the tower type; the numeric inputs name their text box.
        const char* focus;
    };
    const Case cases[] = {
        {[](Inputs& i) { i.towerType = ""; }, " 请选择 铁塔类型 ", ""},
        {[](Inputs& i) { i = Inputs{}; }, " 请选择 铁塔类型 ", ""},
        // Every box empty: Lax first.
        {[](Inputs& i) { i = Inputs{}; i.towerType = StraightTower; }, " 请输入 基础x轴半根开 Lax(m) ", "Text_Lax"},
        {[](Inputs& i) { i.Lbx = 0; i.Lay = 0; }, " 请输入 基础x轴半根开 Lbx(m) ", "Text_Lbx"},
        {[](Inputs& i) { i.Lcx = 0; }, " 请输入 基础x轴半根开 Lcx(m) ", "Text_Lcx"},
        {[](Inputs& i) { i.Ldx = 0; }, " 请输入 基础x轴半根开 Ldx(m) ", "Text_Ldx"},
        // All x given: the y openings, Lay first although it comes second in tab order.
        {[](Inputs& i) { i.Lay = i.Lby = i.Lcy = i.Ldy = 0; }, " 请输入 基础y轴半根开 Lay(m) ", "Text_Lay"},
        {[](Inputs& i) { i.Lby = 0; }, " 请输入 基础y轴半根开 Lby(m) ", "Text_Lby"},
        {[](Inputs& i) { i.Lcy = 0; }, " 请输入 基础y轴半根开 Lcy(m) ", "Text_Lcy"},
        {[](Inputs& i) { i.Ldy = 0; }, " 请输入 基础y轴半根开 Ldy(m) ", "Text_Ldy"},
        {[](Inputs& i) { i.elevationEmpty = {true, true, true, true}; }, " 请输入 角钢顶端标高 Ha(m),无高差请输入零 ", "Text_Ha"},
        {[](Inputs& i) { i.elevationEmpty[1] = true; }, " 请输入 角钢顶端标高 Hb(m),无高差请输入零 ", "Text_Hb"},
        {[](Inputs& i) { i.elevationEmpty[2] = true; }, " 请输入 角钢顶端标高 Hc(m),无高差请输入零 ", "Text_Hc"},
        {[](Inputs& i) { i.elevationEmpty[3] = true; }, " 请输入 角钢顶端标高 Hd(m),无高差请输入零 ", "Text_Hd"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so a change does not carry over into the next one.
        Inputs in = straightExample();
        c.change(in);
        const auto failure = Check(in);
        // Ends the test if Check finds nothing, because the following lines read through failure.
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, "缺少参数") << c.message;
        EXPECT_EQ(failure->style, MessageStyle::Plain) << c.message;
        EXPECT_EQ(failure->focus, c.focus) << c.message;
    }
    // A tension tower needs no y openings; elevations of 0 are values.
    Inputs tension = straightExample();
    tension.towerType = TensionTower;
    tension.Lay = tension.Lby = tension.Lcy = tension.Ldy = 0;
    // The flags are still false from straightExample, so these zeros count as typed values and
    // Check must let them pass.
    tension.Ha = tension.Hb = tension.Hc = tension.Hd = 0;
    EXPECT_EQ(Check(tension), std::nullopt);
}

TEST(LegTop, HugeInputsAreARunTimeFailure) {
    Inputs in = straightExample();
    // The square, 1e400, lies beyond the largest double of about 1.8e308, so the distances from
    // leg A cannot be formed.
    in.Lax = 1e200;
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

// The template's table: the record head, the separator, then the 19 fields in writer order.
TEST(LegTop, TableFieldsInWriterOrder) {
    const db::TableDef t = schema::legTopCheckTable();
    EXPECT_EQ(t.name, "G9不等高基础");
    std::vector<std::string> names;
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    // The names are compared from the very first field, so an added, missing or moved field fails
    // the test.
    const std::vector<std::string> expected = {
        "序号", "编号", "计算日期", "——————计算结果——————", "铁塔类型", "角钢A顶端x轴半根开 Lax(m)",
        "角钢B顶端x轴半根开 Lbx(m)", "角钢C顶端x轴半根开 Lcx(m)", "角钢D顶端x轴半根开 Ldx(m)",
        "角钢A顶端y轴半根开 Lay(m)", "角钢B顶端y轴半根开 Lby(m)", "角钢C顶端y轴半根开 Lcy(m)",
        "角钢D顶端y轴半根开 Ldy(m)", "角钢A顶端标高 Ha(m)", "角钢B顶端标高 Hb(m)", "角钢C顶端标高 Hc(m)",
        "角钢D顶端标高 Hd(m)", "角钢棱AB之间连线长度 Dab(m)", "角钢棱BC之间连线长度 Dbc(m)",
        "角钢棱CD之间连线长度 Dcd(m)", "角钢棱AD之间连线长度 Dad(m)", "角钢棱AC之间连线长度 Dac(m)",
        "角钢棱BD之间连线长度 Dbd(m)"};
    EXPECT_EQ(names, expected);
    // The table must also be found by its name. The assertion guards the dereference in the next
    // line.
    ASSERT_TRUE(schema::findTableDef("G9不等高基础"));
    EXPECT_EQ(schema::findTableDef("G9不等高基础")->fields.size(), expected.size());
}

}  // namespace
}  // namespace kesta::calc::g::leg_top

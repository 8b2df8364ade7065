/*
 * Exercises the staged tightening of a line section, from the checks on typed input to the
 * tightening stresses and the temperature window. CommonChecks finds the towers among the span
 * rows and fills a Members object, Step1 turns the positions and that object into ruling spans,
 * and Step2 reads those spans to solve the state equation and writes its results to an output
 * object. The calls need this order because Members carries the state between them, so the tests
 * use a fresh one for each case. Step2Checks stands beside this chain and judges the stress inputs
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/l/sectional_tightening.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::sectional_tightening {
namespace {

// Towers 1 .. 10 with the span and height difference to the next tower; the last row carries
// none.
std::vector<SpanRow> tenTowers() {
    // Tower n stands in row n, so the positions counted from 1 can be read as tower numbers in the
    // tests below.
    return {{"1", "300", "10"}, {"2", "320", "0"},  {"3", "280", "15"}, {"4", "350", "5"}, {"5", "310", "0"},
            {"6", "290", "20"}, {"7", "400", "30"}, {"8", "260", "0"},  {"9", "330", "12"}, {"10", "", ""}};
}
// The first seven of them, the seventh without span.
std::vector<SpanRow> sevenTowers() {
    std::vector<SpanRow> rows = tenTowers();
    rows.resize(7);
    // Cutting the table leaves tower 7 with its span of 400 and height difference of 30, so the
    // row is replaced to end the table without a span.
    rows[6] = {"7", "", ""};
    return rows;
}

// Sets text and number of each tower from the same string, because the messages quote the text
// (“4.5”) while missing towers and matches go by the number. A text without a leading number, such
// as "abc", thereby counts as not entered.
TowerInputs towers(int stages, const std::string& s, const std::string& e1, const std::string& e2,
                   const std::string& e3, const std::string& m) {
    TowerInputs in;
    // Preset so that the check on the coefficient passes unless a case clears it.
    in.expansionCoefficient = 0.0000196;
    in.stageCount = stages;
    in.startText = s;
    in.end1Text = e1;
    in.end2Text = e2;
    in.end3Text = e3;
    in.sectionEndText = m;
    in.start = common::LeadingNumber(s);
    in.end1 = common::LeadingNumber(e1);
    in.end2 = common::LeadingNumber(e2);
    in.end3 = common::LeadingNumber(e3);
    in.sectionEnd = common::LeadingNumber(m);
    return in;
}
// Stage 1 takes the spans of rows 1 to 3 and stage 2 those of rows 4 to 6. The section ends at
// tower 6, after stage 1's end and not beyond stage 2's, as two stages require.
TowerInputs twoStages() { return towers(2, "1", "4", "7", "", "6"); }
// The section end at tower 9 has to lie after stage 2's end at 7 and no later than stage 3's end
// at 10. The table must reach tower 10, so this goes with tenTowers().
TowerInputs threeStages() { return towers(3, "1", "4", "7", "10", "9"); }

// Lists shorter than three are filled up with empty texts, so a two-stage case can leave out the
// third stage. Both text and number are kept because a temperature of "0" counts as entered and an
// empty one does not.
StressInputs stresses(int stages, std::vector<std::string> temps, std::vector<std::string> sigmas) {
    StressInputs in;
    in.stageCount = stages;
    in.wireText = "导线";
    for (std::size_t i = 0; i < 3; ++i) {
        in.temperatureText[i] = i < temps.size() ? temps[i] : "";
        in.temperature[i] = common::LeadingNumber(in.temperatureText[i]);
        in.stressText[i] = i < sigmas.size() ? sigmas[i] : "";
        in.stress[i] = common::LeadingNumber(in.stressText[i]);
    }
    return in;
}

// LGJ-240/30 as the common line data holds it.
WireData conductor() { return WireData{9.0437, 275.96, 73000, 0.0000196}; }

// Row 0 and column -1 stand for a failure tied to no cell of the table. An empty focus means that
// no input box is named.
Failure info(const std::string& message, const std::string& title, const std::string& focus = "") {
    return Failure{message, title, MessageStyle::Information, focus, 0, -1};
}
// Rows count from 1 and columns from 0, with the tower number in column 0 and the span in column
// 1: a fault in rows[2].towerNo is expected at (3, 0). Row 0 with column -1 means the table as a
// whole.
Failure grid(const std::string& message, const std::string& title, int row, int column) {
    return Failure{message, title, MessageStyle::Information, GridName, row, column};
}

// ---- the common checks ------------------------------------------------------------------------

TEST(SectionalTightening, CommonChecksInOrder) {
    // Each case changes a valid two-stage input on seven rows, and an expected value of nullopt
    // means that the changed input must still pass.
    struct Case {
        const char* name;
        std::function<void(TowerInputs&, std::vector<SpanRow>&)> change;
        std::optional<Failure> expected;
    };
    const char* noTower = "缺少参数";
    const Case cases[] = {
        {"valid", [](TowerInputs&, std::vector<SpanRow>&) {}, std::nullopt},
        {"no expansion coefficient", [](TowerInputs& t, auto&) { t.expansionCoefficient = 0; },
         info(" 请输入: 架空线线膨胀系数(1/℃) ", noTower, "Combo膨胀")},
        // A tower typed as 0 is missing, even though a row with tower 0 exists.
        {"start tower 0",
         [](TowerInputs& t, std::vector<SpanRow>& r) {
             t = towers(2, "0", "4", "7", "", "6");
             r[0].towerNo = "0";
         },
         info(" 请输入开始杆号 ", noTower, "Text开始杆号")},
        {"no stage-1 end", [](TowerInputs& t, auto&) { t = towers(2, "1", "", "7", "", "6"); },
         info(" 请输入第一段结束杆号 ", noTower, "Text结束杆号1")},
        {"no stage-2 end", [](TowerInputs& t, auto&) { t = towers(2, "1", "4", "abc", "", "6"); },
         info(" 请输入第二段结束杆号 ", noTower, "Text结束杆号2")},
        {"no stage-3 end with three stages", [](TowerInputs& t, auto&) { t = towers(3, "1", "4", "7", "", "9"); },
         info(" 请输入第三段结束杆号 ", noTower, "Text结束杆号3")},
        {"no section end", [](TowerInputs& t, auto&) { t = towers(2, "1", "4", "7", "", ""); },
         info(" 请输入耐张段结束杆号 ", noTower, "Text结束杆号段")},
        {"no rows", [](TowerInputs&, std::vector<SpanRow>& r) { r.clear(); },
         grid(" 请在档距表中输入参数 ", "缺参数", 0, -1)},
        {"row 3 without tower number", [](TowerInputs&, std::vector<SpanRow>& r) { r[2].towerNo = ""; },
         grid(" 档距表中缺少杆号 ", "缺参数", 3, 0)},
        // 12 and 12.0 are the same number; rows outside the section count too.
        {"duplicate tower numbers",
         [](TowerInputs&, std::vector<SpanRow>& r) {
             // These rows become the eighth and ninth, behind the last stage's end in row 7.
             r.push_back({"12", "", ""});
             r.push_back({"12.0", "", ""});
         },
         grid(" 杆号 12 重复! ", "检验", 0, -1)},
        {"duplicate reported by its first row",
         [](TowerInputs&, std::vector<SpanRow>& r) {
             // Renumbering also removes towers 2, 6 and 7. Tower 6 is the section end and tower 7
             // the end of stage 2, yet the duplicate is what gets reported, so duplicates must be
             // checked before the towers are looked up.
             r[1].towerNo = "2.5";
             r[5].towerNo = "2.5";
             r[6].towerNo = "2.5";
         },
         grid(" 杆号 2.5 重复! ", "检验", 0, -1)},
        {"start tower not found", [](TowerInputs& t, auto&) { t = towers(2, "99", "4", "7", "", "6"); },
         info(" 找不到开始杆号“99” ", "参数错误")},
        {"stage-1 end not found", [](TowerInputs& t, auto&) { t = towers(2, "1", "4.5", "7", "", "6"); },
         info(" 找不到第一段结束杆号“4.5” ", "参数错误")},
        {"stage-2 end not found", [](TowerInputs& t, auto&) { t = towers(2, "1", "4", "17", "", "6"); },
         info(" 找不到第二段结束杆号“17” ", "参数错误")},
        {"stage-3 end not found", [](TowerInputs& t, auto&) { t = towers(3, "1", "4", "7", "11", "7"); },
         info(" 找不到第三段结束杆号“11” ", "参数错误")},
        // With two stages the third box is not looked at.
        {"stage-3 end ignored with two stages", [](TowerInputs& t, auto&) { t = towers(2, "1", "4", "7", "11", "6"); },
         std::nullopt},
        {"section end not found", [](TowerInputs& t, auto&) { t = towers(2, "1", "4", "7", "", "66"); },
         info(" 找不到耐张段结束杆号“66” ", "参数错误")},
        {"one row, every tower on it",
         [](TowerInputs& t, std::vector<SpanRow>& r) {
             // All five towers are found in row 1, so the lookups pass and the order check speaks:
             // an end in the same row as the start is already too early.
             r = {{"5", "300", ""}};
             t = towers(3, "5", "5", "5", "5", "5");
         },
         info(" 结束杆号1应在开始杆号之后! ", "参数错误", "Text结束杆号1")},
        // The order is that of the rows, not of the numbers.
        {"stage 1 ends before the start row", [](TowerInputs& t, auto&) { t = towers(2, "4", "1", "7", "", "6"); },
         info(" 结束杆号1应在开始杆号之后! ", "参数错误", "Text结束杆号1")},
        {"stage 2 ends at stage 1's end", [](TowerInputs& t, auto&) { t = towers(2, "1", "4", "4", "", "6"); },
         info(" 结束杆号应在前一段结束杆号之后 ", "参数不规范", "Text结束杆号2")},
        {"two stages, section ends at stage 1's end", [](TowerInputs& t, auto&) { t = towers(2, "1", "4", "7", "", "4"); },
         info(" 耐张段结束杆号应在第一段与第二段结束杆号之间 ", "参数不规范", "Text结束杆号段")},
        {"two stages, section ends one row after stage 2",
         [](TowerInputs& t, std::vector<SpanRow>& r) {
             // Tower 8 has to exist here. With the seven default rows the lookup would fail first
             // and the order check would never be reached.
             r = tenTowers();
             t = towers(2, "1", "4", "7", "", "8");
         },
         info(" 耐张段结束杆号应在第一段与第二段结束杆号之间 ", "参数不规范", "Text结束杆号段")},
        {"two stages, section ends with stage 2", [](TowerInputs& t, auto&) { t = towers(2, "1", "4", "7", "", "7"); },
         std::nullopt},
        {"three stages, stage 3 ends at stage 2's end",
         [](TowerInputs& t, std::vector<SpanRow>& r) {
             r = tenTowers();
             t = towers(3, "1", "4", "7", "7", "7");
         },
         info(" 结束杆号应在前一段结束杆号之后 ", "参数不规范", "Text结束杆号3")},
        {"three stages, section ends at stage 2's end",
         [](TowerInputs& t, std::vector<SpanRow>& r) {
             // Stage 3 ends at tower 10, which the default table lacks. The section end equals
             // stage 2's end at 7, and equality is refused at this lower bound.
             r = tenTowers();
             t = towers(3, "1", "4", "7", "10", "7");
         },
         info(" 耐张段结束杆号应在第二段与第三段结束杆号之间 ", "参数不规范", "Text结束杆号段")},
        {"three stages, section ends after stage 3",
         [](TowerInputs& t, std::vector<SpanRow>& r) {
             // The section end is the last of the ten rows and stage 3 stops one row earlier, so
             // the upper bound is missed by a single row.
             r = tenTowers();
             t = towers(3, "1", "4", "7", "9", "10");
         },
         info(" 耐张段结束杆号应在第二段与第三段结束杆号之间 ", "参数不规范", "Text结束杆号段")},
        {"three stages valid", [](TowerInputs& t, std::vector<SpanRow>& r) {
             // Replaces the seven default rows, since otherwise tower 10 would be reported as not
             // found.
             r = tenTowers();
             t = threeStages();
         },
         std::nullopt},
        {"empty span inside the section", [](TowerInputs&, std::vector<SpanRow>& r) { r[1].span = ""; },
         grid("2 杆档距无效! ", "参数错误", 2, 1)},
        // The section end row's span counts when the last stage goes on beyond it.
        {"zero span on the section end row", [](TowerInputs&, std::vector<SpanRow>& r) { r[5].span = "0"; },
         grid("6 杆档距无效! ", "参数错误", 6, 1)},
        {"non-numeric span", [](TowerInputs&, std::vector<SpanRow>& r) { r[0].span = "3x"; },
         grid("1 杆档距无效! ", "参数错误", 1, 1)},
        {"the last stage's end row needs no span", [](TowerInputs&, std::vector<SpanRow>& r) { r[6].span = "0"; },
         std::nullopt},
        {"rows before the start are not read",
         [](TowerInputs& t, std::vector<SpanRow>& r) {
             // With the start moved to tower 2, row 1 lies outside the rows whose spans are read,
             // so its empty span must not matter.
             r[0].span = "";
             t = towers(2, "2", "4", "7", "", "6");
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Inputs and rows are built anew for each case because the change works on them in place.
        TowerInputs in = twoStages();
        std::vector<SpanRow> rows = sevenTowers();
        c.change(in, rows);
        Members m;
        const CommonOutcome out = CommonChecks(in, rows, m);
        // An ASSERT ends the test here when only one side holds a failure, which keeps the
        // comparison below from reading an empty optional. The message is printed to show which
        // check spoke instead.
        ASSERT_EQ(out.failure.has_value(), c.expected.has_value()) << (out.failure ? out.failure->message : "");
        if (c.expected) { EXPECT_EQ(*out.failure, *c.expected) << out.failure->message; }
    }
}

// Positions and the row arrays in Members both count from 1, so RowSpan[7] is the span from tower
// 7 to tower 8. With three stages the last row is stage 3's end, not the section end at 9.
TEST(SectionalTightening, PositionsAndRowValues) {
    Members m;
    std::vector<SpanRow> rows = tenTowers();
    // This is row 4, whose height difference would otherwise be 5. Left empty, it must be read as
    // 0 and not be refused, unlike an empty span.
    rows[3].heightDiff = "";
    const CommonOutcome out = CommonChecks(threeStages(), rows, m);
    ASSERT_FALSE(out.failure);
    const Positions& p = out.positions;
    EXPECT_EQ(p.start, 1);
    EXPECT_EQ(p.end1, 4);
    EXPECT_EQ(p.end2, 7);
    EXPECT_EQ(p.end3, 10);
    EXPECT_EQ(p.sectionEnd, 9);
    EXPECT_EQ(p.last, 10);
    EXPECT_EQ(m.RowSpan[7], 400);
    EXPECT_EQ(m.RowHeightDiff[7], 30);
    EXPECT_EQ(m.RowHeightDiff[4], 0);
}

TEST(SectionalTightening, MoreThanOneHundredRowsIsARunTimeFailure) {
    // Both sides of the limit are tried with the same towers. Row 101 lies behind the last stage's
    // end at tower 100, so it is the number of rows alone that makes the second call throw.
    for (int n : {100, 101}) {
        std::vector<SpanRow> rows;
        for (int i = 1; i <= n; ++i) rows.push_back({std::to_string(i), "300", "0"});
        Members m;
        if (n == 100) {
            EXPECT_FALSE(CommonChecks(towers(2, "1", "50", "100", "", "80"), rows, m).failure);
        } else {
            EXPECT_THROW(CommonChecks(towers(2, "1", "50", "100", "", "80"), rows, m), common::ArithmeticError);
        }
    }
    // This is the general message for an arithmetic fault, which names neither an input box nor a
    // cell.
    EXPECT_EQ(RuntimeFailure(), info("数据有误,无法继续计算!", "参数错误"));
}

TEST(SectionalTightening, SingleText) {
    // The text carries at most seven significant digits: 1234567 still fits, while 12345678 is
    // rounded to 1.234568 and takes an exponent. Trailing zeros are dropped, and 12.1f reads 12.1
    // although the float is not exactly that.
    const std::pair<float, const char*> cases[] = {{12.0f, "12"},          {12.5f, "12.5"},      {12.1f, "12.1"},
                                                   {0.25f, "0.25"},        {-3.0f, "-3"},        {1234567.0f, "1234567"},
                                                   {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"}, {0.0f, "0"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(SingleText(v), text) << text;
}

// ---- step 1: ruling spans -------------------------------------------------------------------------

TEST(SectionalTightening, RulingSpansOfSectionAndStages) {
    // The section text has three decimals, while the numbers behind it are compared at full
    // precision in Members. 314.60590585607173 is therefore expected as 314.606.
    struct Case {
        const char* name;
        TowerInputs in;
        const char* sectionText;
        double section, sectionAngle, stage1, angle1, stage2, angle2;
    };
    const Case cases[] = {
        {"two stages, section 1..6", twoStages(), "314.606", 314.60590585607173, 0.027818920171293875,
         301.34937133097515, 0.035522123398722585, 319.6687633846795, 0.039043547521027344},
        {"three stages, section 1..9", threeStages(), "322.018", 322.0182756018063, 0.04385918889980999,
         301.34937133097515, 0.035522123398722585, 319.6687633846795, 0.039043547521027344},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Members m;
        // Both cases run on ten towers, so stages 1 and 2 cover the same spans and only the
        // section differs. CommonChecks has to come first, since it supplies the positions and
        // fills the row arrays that Step1 works on.
        const CommonOutcome out = CommonChecks(c.in, tenTowers(), m);
        ASSERT_FALSE(out.failure);
        EXPECT_EQ(Step1(out.positions, m), c.sectionText);
        EXPECT_NEAR(m.SectionRulingSpan, c.section, 1e-9);
        EXPECT_NEAR(m.SectionAngle, c.sectionAngle, 1e-12);
        // Spans 300, 320 and 280 give √(81720000 / 900) = 301.330 by the level formula √(Σl³ /
        // Σl). The height differences 10, 0 and 15 raise it slightly to the expected 301.349.
        EXPECT_NEAR(m.StageRulingSpan[1], c.stage1, 1e-9);
        // The angle is in radians and is not the slope between the stage's end towers: a rise of
        // 25 over 900 would give 0.0278, while the spans taken together give 0.0355.
        EXPECT_NEAR(m.StageAngle[1], c.angle1, 1e-12);
        EXPECT_NEAR(m.StageRulingSpan[2], c.stage2, 1e-9);
        EXPECT_NEAR(m.StageAngle[2], c.angle2, 1e-12);
    }
}

// A ruling span replaces several spans by one, so a single span has to come back unchanged
// whatever its height difference, along with its own slope: 40 over 300 gives atan(0.1333) =
// 0.1326.
TEST(SectionalTightening, AStageOfOneSpanHasThatSpanAsRulingSpan) {
    const std::pair<double, double> spans[] = {{300, 0}, {300, 40}, {412.5, 87.25}};
    for (const auto& [l, h] : spans) {
        Members m;
        m.RowSpan[3] = l;
        m.RowHeightDiff[3] = h;
        // Both bounds are included, so 3 to 3 means the one span that starts in row 3. Filling
        // that row by hand is enough, and CommonChecks is not needed.
        const RulingSpan r = RangeRulingSpan(m, 3, 3);
        EXPECT_NEAR(r.span, l, 1e-9 * l) << l << " " << h;
        EXPECT_NEAR(r.angle, std::atan(h / l), 1e-12) << l << " " << h;
    }
    EXPECT_EQ(RulingSpanText(300), "300.000");
    EXPECT_EQ(RulingSpanText(0.5), "0.500");
    EXPECT_EQ(RulingSpanText(123456.0), "123456.000");
}

// ---- step 2: checks ---------------------------------------------------------------------------------

TEST(SectionalTightening, StressChecksInOrder) {
    // Only as many stages as the count says are checked, so a two-stage case may leave the third
    // texts empty. A stress is missing when its number is 0, whatever the text, but a temperature
    // only when its text is empty.
    struct Case {
        const char* name;
        int stages;
        std::vector<std::string> temps, sigmas;
        std::string wire = "导线";
        std::optional<Failure> expected;
    };
    // A conflict between two stages is put down to the later one: the message and the focus name
    // stress 2 or 3, never stress 1.
    const char* same2 = " 设计应力2错误，温度相同时应力也应相同 ";
    const char* same3 = " 设计应力3错误，温度相同时应力也应相同 ";
    const char* warm2 = " 设计应力2错误，温度较高时应力应该较小 ";
    const char* cold2 = " 设计应力2错误，温度较低时应力应该较大 ";
    const char* warm3 = " 设计应力3错误，温度较高时应力应该较小 ";
    const char* cold3 = " 设计应力3错误，温度较低时应力应该较大 ";
    // Each pair of stages must agree: equal temperatures need equal stresses, and a warmer stage
    // needs a strictly smaller one. With 5, 25, 15 ℃ and 62, 56, 55.9 the third stage fits the
    // first but fails against the second, which is warmer and yet has the larger stress.
    const Case cases[] = {
        {"valid two", 2, {"10", "20"}, {"60", "56.3"}, "导线", std::nullopt},
        {"valid three", 3, {"5", "15", "25"}, {"62", "58.8", "55.9"}, "地线", std::nullopt},
        {"no wire", 2, {"10", "20"}, {"60", "56.3"}, "", info(" 请选择张紧架空线 ", "缺少参数", "Combo对象")},
        {"no t1", 2, {"", "20"}, {"60", "56.3"}, "导线", info(" 请输入第一次紧线时的温度 ", "缺少参数", "Text温度1")},
        // 0 ℃ is a temperature.
        {"t1 of 0 ℃", 2, {"0", "20"}, {"60", "56.3"}, "导线", std::nullopt},
        {"no t2", 2, {"10", ""}, {"60", "56.3"}, "导线", info(" 请输入第二次紧线时的温度 ", "缺少参数", "Text温度2")},
        {"no t3", 3, {"5", "15", ""}, {"62", "58.8", "55.9"}, "导线",
         info(" 请输入第三次紧线时的温度 ", "缺少参数", "Text温度3")},
        {"t3 unused with two stages", 2, {"10", "20", ""}, {"60", "56.3", ""}, "导线", std::nullopt},
        {"no σ1", 2, {"10", "20"}, {"0", "56.3"}, "导线",
         info(" 请输入第一次紧线温度所对应的架空线水平应力 ", "缺少参数", "Text应力段1")},
        {"no σ2", 2, {"10", "20"}, {"60", ""}, "导线",
         info(" 请输入第二次紧线温度所对应的架空线水平应力 ", "缺少参数", "Text应力段2")},
        {"no σ3", 3, {"5", "15", "25"}, {"62", "58.8", "x"}, "导线",
         info(" 请输入第三次紧线温度所对应的架空线水平应力 ", "缺少参数", "Text应力段3")},
        {"t1 = t2, σ1 ≠ σ2", 2, {"10", "10"}, {"60", "56.3"}, "导线", info(same2, "参数错误", "Text应力段2")},
        {"t1 = t2, σ1 = σ2", 2, {"10", "10"}, {"60", "60"}, "导线", std::nullopt},
        {"t1 = t3, σ1 ≠ σ3", 3, {"5", "15", "5"}, {"62", "58.8", "55.9"}, "导线", info(same3, "参数错误", "Text应力段3")},
        {"t2 = t3, σ2 ≠ σ3", 3, {"5", "15", "15"}, {"62", "58.8", "55.9"}, "导线", info(same3, "参数错误", "Text应力段3")},
        {"t2 warmer, σ2 not smaller", 2, {"10", "20"}, {"60", "60"}, "导线", info(warm2, "参数错误", "Text应力段2")},
        {"t2 colder, σ2 not larger", 2, {"20", "10"}, {"60", "56.3"}, "导线", info(cold2, "参数错误", "Text应力段2")},
        {"t3 warmer than t1, σ3 not smaller", 3, {"5", "15", "25"}, {"62", "58.8", "62"}, "导线",
         info(warm3, "参数错误", "Text应力段3")},
        {"t3 colder than t1, σ3 not larger", 3, {"25", "35", "5"}, {"62", "58.8", "61"}, "导线",
         info(cold3, "参数错误", "Text应力段3")},
        {"t3 warmer than t2, σ3 not smaller than σ2", 3, {"5", "15", "25"}, {"62", "58.8", "59"}, "导线",
         info(warm3, "参数错误", "Text应力段3")},
        {"t3 colder than t2, σ3 not larger than σ2", 3, {"5", "25", "15"}, {"62", "56", "55.9"}, "导线",
         info(cold3, "参数错误", "Text应力段3")},
        {"negative stresses keep their order", 2, {"10", "20"}, {"-5", "-6"}, "导线", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StressInputs in = stresses(c.stages, c.temps, c.sigmas);
        // Overwrites the preset of stresses(), so that a case can leave the wire empty.
        in.wireText = c.wire;
        const std::optional<Failure> got = Step2Checks(in);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << (got ? got->message : "");
        if (c.expected) { EXPECT_EQ(*got, *c.expected) << got->message; }
    }
}

// ---- the state equation ---------------------------------------------------------------------------------

TEST(SectionalTightening, StateEquationConvergesAndFails) {
    const WireData wire = conductor();
    // The state equation takes the weight per length and cross-section, here 9.0437 / 275.96,
    // about 0.03277.
    const double gamma = wire.weight / wire.area;
    struct Case {
        const char* name;
        WireData wire;
        double gamma, sigmaM, tm, t, l, beta, sigma0;
        std::optional<double> expected;
        int updates;
    };
    // With weight, area and modulus all 1, l² = 0.24 makes the factor γ²l²E / 24 equal to 0.01.
    // For a known stress of 10000 the cubic is then nearly σ³ − 10000σ² − 0.01 = 0, with one real
    // root near 10000 and a complex pair near ±0.001i, close to the start value 0.001.
    const double tiny = std::sqrt(0.24);
    const Case cases[] = {
        // Equal temperatures from the stress itself: one update.
        {"same temperature and stress", wire, gamma, 60, 10, 10, 300, 0, 60, 60.0, 1},
        {"ten degrees warmer", wire, gamma, 60, 10, 20, 314.60590585607173, 0.027818920171293875, 60,
         56.64367540139433, 4},
        // Near the complex roots of the cubic Newton's method wanders for ever: the 1001st update
        // fails.
        {"no convergence", WireData{1, 1, 1, 0}, 1, 10000, 10, 10, tiny, 0, 0.001, std::nullopt, 1001},
        {"no convergence from another start", WireData{1, 1, 1, 0}, 1, 10000, 10, 10, tiny, 0, 0.5, std::nullopt,
         1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int updates = 0;
        // The last argument returns the number of updates and may be left out. Checking it pins
        // down the iteration limit as well as the result.
        const std::optional<double> s =
            SolveStateEquation(c.wire, c.gamma, c.sigmaM, c.tm, c.t, c.l, c.beta, c.sigma0, &updates);
        ASSERT_EQ(s.has_value(), c.expected.has_value());
        if (c.expected) { EXPECT_NEAR(*s, *c.expected, 1e-9); }
        EXPECT_EQ(updates, c.updates);
    }
    // A derivative of exactly 0 at the start (σ0 = 0) is an arithmetic fault.
    EXPECT_THROW(SolveStateEquation(wire, gamma, 60, 10, 20, 300, 0, 0), common::ArithmeticError);
}

TEST(SectionalTightening, TighteningStressOfAColderStageIsHigherAndOfAWarmerLower) {
    const WireData wire = conductor();
    const double gamma = wire.weight / wire.area;
    // The known state is the last stage's: 56.3 at 20 ℃. The 60 passed below is only the start
    // value of the iteration.
    const double sn = 56.3, tn = 20;
    // 20 ℃ itself is left out because the stress there equals the known one up to rounding. 19 and
    // 21 test the order one degree to either side.
    for (double t : {-10.0, 0.0, 10.0, 19.0, 21.0, 30.0, 40.0}) {
        const double s = *SolveStateEquation(wire, gamma, sn, tn, t, 301.34937133097515, 0.035522123398722585, 60);
        if (t < tn) { EXPECT_GT(s, sn) << t; }
        if (t > tn) { EXPECT_LT(s, sn) << t; }
    }
    // Two decimals are kept at any size, so a very small stress reads 0.00 although it is not
    // zero.
    EXPECT_EQ(TighteningStressText(59.84891102954419), "59.85");
    EXPECT_EQ(TighteningStressText(0.0010000029651339615), "0.00");
    EXPECT_EQ(TighteningStressText(1234.5), "1234.50");
}

// ---- step 2: the worked examples ----------------------------------------------------------------

struct Step2Case {
    const char* name;
    std::vector<SpanRow> rows;
    TowerInputs towers;
    StressInputs stresses;
    // The last stage's entry is its design stress as typed, and the earlier ones are computed.
    // With two stages the third stays empty.
    std::array<std::optional<std::string>, 3> tightening;
    const char* lowest;
    const char* highest;
};

// Takes one case through the whole chain on a single Members object. It uses EXPECT and not ASSERT
// because a fatal assertion can only stand in a function that returns void.
Step2Output runSteps(const Step2Case& c, const WireData& wire) {
    Members m;
    const CommonOutcome common = CommonChecks(c.towers, c.rows, m);
    EXPECT_FALSE(common.failure);
    // The returned text is not needed, but the call is: it leaves the ruling spans in m that Step2
    // reads.
    Step1(common.positions, m);
    EXPECT_FALSE(Step2Checks(c.stresses));
    Step2Output out;
    Step2(c.stresses, wire, m, out);
    return out;
}

TEST(SectionalTightening, TighteningStressesAndTemperatureWindow) {
    std::vector<SpanRow> level;
    for (int i = 1; i <= 8; ++i) level.push_back({std::to_string(i), i < 8 ? "300" : "", ""});
    // A side of the window ends at the last degree that passed, so a failure at tn + 3 with tn =
    // 20 gives 22. With three stages and tn = 25, the ranges 20 to 27 and 24 to 30 leave 24 to 27.
    const Step2Case cases[] = {
        // The low side never fails: tn - 5; the high side fails at tn + 3.
        {"two stages", tenTowers(), twoStages(), stresses(2, {"10", "20"}, {"60", "56.3"}),
         {"59.85", "56.3", std::nullopt}, "15", "22"},
        // σ2 goes over as typed, not formatted.
        {"two stages, σ2 as typed", tenTowers(), twoStages(), stresses(2, {"10", "20"}, {"60", "56.30"}),
         {"59.85", "56.30", std::nullopt}, "15", "22"},
        // Stage 1 fails one degree from tn on both sides: the window is tn alone.
        {"three stages, stage 1 fails at once", tenTowers(), threeStages(),
         stresses(3, {"5", "15", "25"}, {"62", "58.8", "55.9"}), {"63.40", "59.07", "55.9"}, "25", "25"},
        // Stage 1 allows tn - 5 .. tn + 2, stage 2 tn - 1 .. tn + 5: each side takes the narrower.
        {"three stages, the narrower side of each", tenTowers(), threeStages(),
         stresses(3, {"5", "15", "25"}, {"63.0", "58.6", "55.9"}), {"63.40", "59.07", "55.9"}, "24", "27"},
        // Equal level spans with t1 = t2 and σ1 = σ2: y = x everywhere, tn ± 5.
        {"equal level spans", level, towers(2, "1", "4", "8", "", "8"), stresses(2, {"12.5", "12.5"}, {"50", "50"}),
         {"50.00", "50", std::nullopt}, "7.5", "17.5"},
    };
    for (const Step2Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Step2Output out = runSteps(c, conductor());
        EXPECT_EQ(out.tighteningStress, c.tightening);
        EXPECT_EQ(out.lowest, c.lowest);
        EXPECT_EQ(out.highest, c.highest);
        // The length has to be given because the text holds a zero character, at which a plain C
        // string would end.
        const std::string lineBreak("\r\0", 2);
        // The trace names the first two tightening stresses even when there are three stages,
        // followed by two line breaks.
        const std::vector<std::string> trace = {"紧线应力1=" + *c.tightening[0], "紧线应力2=" + *c.tightening[1],
                                                lineBreak, lineBreak};
        EXPECT_EQ(out.trace, trace);
        // The window never leaves tn ± 5 and always holds tn.
        const double tn = c.stresses.temperature[static_cast<std::size_t>(c.stresses.stageCount - 1)];
        const double lo = common::LeadingNumber(*out.lowest), hi = common::LeadingNumber(*out.highest);
        EXPECT_LE(lo, tn);
        EXPECT_GE(hi, tn);
        EXPECT_GE(lo, tn - 5);
        EXPECT_LE(hi, tn + 5);
    }
}

TEST(SectionalTightening, StageDesignStressesAreOnlyStartValues) {
    // Two stage-1 stresses that both pass the checks give the same tightening stress.
    const Step2Case a{"a", tenTowers(), twoStages(), stresses(2, {"10", "20"}, {"60", "56.3"}), {}, "", ""};
    const Step2Case b{"b", tenTowers(), twoStages(), stresses(2, {"10", "20"}, {"90", "56.3"}), {}, "", ""};
    Members ma, mb;
    // The pairs hold addresses, so each run fills ma or mb itself and the two can be compared
    // after the loop.
    for (auto [c, m] : {std::pair{&a, &ma}, std::pair{&b, &mb}}) {
        const CommonOutcome common = CommonChecks(c->towers, c->rows, *m);
        Step1(common.positions, *m);
        Step2Output out;
        // Only the tightening stress matters here. It is written before the window is worked out,
        // so a fault raised after that does not disturb the comparison.
        try {
            Step2(c->stresses, conductor(), *m, out);
        } catch (const common::ArithmeticError&) {
        }
        EXPECT_EQ(out.tighteningStress[0], "59.85");
    }
    // Two start values may end the iteration at slightly different numbers, hence a tolerance far
    // wider than the 1e-9 used for a single solve.
    EXPECT_NEAR(ma.TighteningStress[1], mb.TighteningStress[1], 2e-5);
}

TEST(SectionalTightening, FailuresKeepWhatWasWritten) {
    const double tiny = std::sqrt(0.24);
    struct Case {
        const char* name;
        WireData wire;
        StressInputs in;
        double stageSpan, sectionSpan;
        std::array<std::optional<std::string>, 3> written;
    };
    // In the first case σ1 = 0.001 is the start value and σ2 = 10000 the known stress, which
    // repeats the setup that does not converge above. In the second the stage span of 300 lets
    // that solve succeed, and the tiny section span moves the failure to the window.
    const Case cases[] = {
        // The first solve never converges: nothing is written.
        {"tightening stress does not converge", WireData{1, 1, 1, 0}, stresses(2, {"20", "10"}, {"0.001", "10000"}),
         tiny, 300, {std::nullopt, std::nullopt, std::nullopt}},
        // The tightening stresses stand; the section's stress of the window does not converge.
        {"temperature window does not converge", WireData{1, 1, 1, 0},
         stresses(2, {"10", "20"}, {"10000", "0.001"}), 300, tiny, {"0.00", "0.001", std::nullopt}},
        {"zero cross-section", WireData{9.0437, 0, 73000, 0.0000196}, stresses(2, {"10", "20"}, {"60", "56.3"}), 300,
         300, {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Members m;
        // Setting the ruling spans directly replaces CommonChecks and Step1 and lets stage and
        // section fail independently.
        m.StageRulingSpan[1] = c.stageSpan;
        m.SectionRulingSpan = c.sectionSpan;
        // The inputs have to pass the checks, so that the exception below comes from the
        // calculation. This is why the temperatures run 20, 10 where the second stress is the
        // larger.
        ASSERT_FALSE(Step2Checks(c.in));
        Step2Output out;
        EXPECT_THROW(Step2(c.in, c.wire, m, out), common::ArithmeticError);
        // The output object is passed by reference, so whatever Step2 wrote before the exception
        // is still there to compare.
        EXPECT_EQ(out.tighteningStress, c.written);
        EXPECT_FALSE(out.lowest);
        EXPECT_FALSE(out.highest);
    }
}

}  // namespace
}  // namespace kesta::calc::l::sectional_tightening

// The lift statics and pole check of the unguyed small gin pole on the tower: the page and lift
// checks in order with their messages, titles, icons and cells, the steel and aluminium worked
// examples with their trace, the divisor carried from lift to lift, the stops in the statics
// and the maxima that start at zero.
#include <gtest/gtest.h>

#include <functional>

#include "calc/i/unguyed_small_pole.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::i::unguyed_small_pole {
namespace {

using Row = std::array<std::string, ResultColumns>;

// The lift of both worked examples.
LiftRow exampleLift(int k = 1) { return {" " + std::to_string(k), "18", "1.5", "16", "3", "0.5", "1", "8", "25"}; }

Inputs steel() {
    Inputs in;
    in.liftCount = 1;
    in.material = "Q235碳素结构钢";
    in.strength = 23.5;
    in.unitWeight = 78.5;
    in.diameter = 20;
    in.wall = 0.6;
    in.poleLength = 6;
    in.ropeOffset = 5;
    in.safetyFactor = 1.5;
    in.blockLines = 2;
    in.rows = {exampleLift()};
    return in;
}

Inputs aluminium() {
    Inputs in = steel();
    in.material = "LY12铝合金";
    in.strength = 30.0;
    in.unitWeight = 27.0;
    in.wall = 0.8;
    in.poleLength = 5;
    return in;
}

TEST(UnguyedSmallPole, SteelExampleGivesItsRowLabelsAndTrace) {
    const Inputs in = steel();
    Cell current;
    ASSERT_FALSE(Check(in, current));
    // The cell read last: the anchor distance of the last lift.
    EXPECT_EQ(current.row, 1);
    EXPECT_EQ(current.column, 8);
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    ASSERT_EQ(out.resultRows.size(), 1u);
    EXPECT_EQ(out.resultRows[0], (Row{"1", "18.5", "5.9", "11.8", "10.5", "5.0", "0.35", "10.6", "不安全"}));
    EXPECT_EQ(out.unsafe, std::vector<bool>{true});
    EXPECT_EQ(out.maxima, (std::array<std::string, 7>{"18.5", "5.9", "11.8", "10.5", "5.0", "10.6", "9.8"}));
    EXPECT_TRUE(out.stressAbove);
    EXPECT_EQ(out.trace, (std::vector<std::string>{"序号= 1", "θ=+39°41′07″", "α=+18°56′08″", "ξ=+04°46′48″",
                                                   "b=0.350", "F2=11.824", "F1=5.912", "A=36.568", "G=1.722",
                                                   "Jx=1721.994", "N=18.453", "F=4.986", "F3=10.528", "λ=87.739",
                                                   "β=2981.916", "Φ折减=0.704", "σ=10.551", "σ许用=9.792"}));
}

TEST(UnguyedSmallPole, AluminiumExampleIsSafe) {
    Statics out;
    ASSERT_FALSE(Compute(aluminium(), out));
    ASSERT_EQ(out.resultRows.size(), 1u);
    // b = 3·sin ξ + 0.1 with sin ξ = 0.5 / 5.
    EXPECT_EQ(out.resultRows[0], (Row{"1", "23.9", "8.9", "17.7", "18.5", "11.5", "0.40", "12.0", "安全"}));
    EXPECT_EQ(out.unsafe, std::vector<bool>{false});
    EXPECT_EQ(out.maxima[5], "12.0");
    EXPECT_EQ(out.maxima[6], "12.5");
    EXPECT_FALSE(out.stressAbove);
    const std::vector<std::string> expected = {"N=23.887", "F=11.501", "λ=59.317", "β=1625.319", "Φ折减=0.462",
                                               "σ=12.003", "σ许用=12.500"};
    for (const std::string& item : expected)
        EXPECT_NE(std::find(out.trace.begin(), out.trace.end(), item), out.trace.end()) << item;
}

TEST(UnguyedSmallPole, SlenderLiftKeepsTheDivisorOfTheLastLookup) {
    // Lift 2 with L = 1: λ = 2·(6 − cos ξ)/r·100 = 145.827 > 100, so φ = 6480/λ² = 0.305 and no
    // table value is looked up; β still shows lift 1's divisor.
    Inputs in = steel();
    in.liftCount = 2;
    LiftRow slender = exampleLift(2);
    slender[4] = "1";
    in.rows = {exampleLift(1), slender};
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    ASSERT_EQ(out.trace.size(), 36u);
    EXPECT_EQ(out.trace[18], "序号= 2");
    EXPECT_EQ(out.trace[18 + 13], "λ=145.827");
    EXPECT_EQ(out.trace[18 + 14], "β=2981.916");
    EXPECT_EQ(out.trace[18 + 15], "Φ折减=0.305");
}

TEST(UnguyedSmallPole, ForcesNegativeInEveryLiftLeaveTheirMaximumAtZero) {
    // C = 0 is less than (D/2 + a)·cos ξ·0.01 = 0.15 m: α < 0, so F = W·sin α/cos(θ + α) = −0.59.
    Inputs in = steel();
    in.rows[0][6] = "0";
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    EXPECT_EQ(out.resultRows[0][5], "-0.6");
    EXPECT_EQ(out.maxima[4], "0.0");
}

struct PageCase {
    const char* name;
    std::function<void(Inputs&)> change;
    const char* message;
    const char* title;
    MessageStyle style;
    const char* focus;
};

const PageCase kPageChecks[] = {
    {"NoMaterial", [](Inputs& in) { in.strength = 0; }, " 请选择 抱杆材料 ", "缺少参数", MessageStyle::Plain, "Combo_材料"},
    {"NoLiftCount", [](Inputs& in) { in.liftCount = 0; }, " 请选择 起吊次数 ", "缺少参数", MessageStyle::Information, ""},
    {"NoDiameter", [](Inputs& in) { in.diameter = 0; }, " 请输入 抱杆圆管外径 D(cm) ", "缺少参数", MessageStyle::Information, "Text_d"},
    {"NoWall", [](Inputs& in) { in.wall = 0; }, " 请输入 抱杆圆管壁厚 δ(cm) ", "缺少参数", MessageStyle::Information, "Text_δ"},
    {"WallHalfDiameter", [](Inputs& in) { in.wall = 10; }, " 抱杆圆管壁厚 δ 应小于 D/2 ", "参数错误", MessageStyle::Information, "Text_δ"},
    {"NoPoleLength", [](Inputs& in) { in.poleLength = 0; }, " 请输入 抱杆长度 h ", "缺少参数", MessageStyle::Information, "Text_h"},
    {"NoRopeOffset", [](Inputs& in) { in.ropeOffset = 0; }, " 请输入 提升绳至抱杆表面距离 a(cm) ", "缺少参数", MessageStyle::Information, "Text_a"},
    {"NoSafetyFactor", [](Inputs& in) { in.safetyFactor = 0; }, " 请输入 抱杆使用安全系数 K ", "缺少参数", MessageStyle::Information, "Text_K"},
    {"SafetyFactorBelowOne", [](Inputs& in) { in.safetyFactor = 0.99; }, " 抱杆使用安全系数 K 不应小于 1 ", "缺少参数", MessageStyle::Information, "Text_K"},
    {"NoBlockLines", [](Inputs& in) { in.blockLines = 0; }, " 请选择 滑车组工作绳数 ", "缺少参数", MessageStyle::Information, ""},
    // Order: with everything missing, the material is asked for first; with D and δ missing,
    // the diameter.
    {"MaterialFirst", [](Inputs& in) { in = Inputs(); }, " 请选择 抱杆材料 ", "缺少参数", MessageStyle::Plain, "Combo_材料"},
    {"DiameterBeforeWall", [](Inputs& in) { in.diameter = 0; in.wall = 0; }, " 请输入 抱杆圆管外径 D(cm) ", "缺少参数", MessageStyle::Information, "Text_d"},
};

class SmallPolePageChecks : public ::testing::TestWithParam<PageCase> {};

TEST_P(SmallPolePageChecks, FailWithTheirMessageTitleIconAndFocus) {
    const PageCase& c = GetParam();
    Inputs in = steel();
    c.change(in);
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, (CalcFailure{c.message, c.title, c.style, c.focus, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(InOrder, SmallPolePageChecks, ::testing::ValuesIn(kPageChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnguyedSmallPole, BoundaryInputsThatPass) {
    struct Case {
        const char* name;
        std::function<void(Inputs&)> change;
    } cases[] = {
        {"WallJustBelowHalfDiameter", [](Inputs& in) { in.wall = 9.99; }},
        {"SafetyFactorExactlyOne", [](Inputs& in) { in.safetyFactor = 1; }},
        {"UprightPoleAndNoC", [](Inputs& in) { in.rows[0][5] = "0"; in.rows[0][6] = "0"; }},
    };
    for (const Case& c : cases) {
        Inputs in = steel();
        c.change(in);
        Cell current;
        EXPECT_FALSE(Check(in, current)) << c.name;
    }
}

struct LiftCase {
    int column;
    const char* text;  // the text put into lift 2's cell
    const char* message;
    const char* title;
    int focusColumn;
};

const LiftCase kLiftChecks[] = {
    {1, "", " 请输入 2 号就位点高度 H2(m)  ", "缺少参数", 1},
    {2, "0", " 请输入 2 号吊钩至塔段底距离 H3(m) ", "缺少参数", 2},
    {3, "", " 请输入 2 号抱杆根高度 H1(m)  ", "缺少参数", 3},
    {4, "x", " 请输入 2 号腰绳至抱杆底距离 L(m)  ", "缺少参数", 4},
    {5, "", " 请输入 2 号抱杆头平移距 i(m)  ", "缺少参数", 5},
    {6, "", " 请输入 2 号就位点至抱杆顶距离 C(m) ( 无 C 请输入零 ) ", "缺少参数", 6},
    {7, "", " 请输入 2 号吊重 (含索具) W(kN)  ", "缺少参数", 7},
    {8, "", " 请输入 2 号控制绳地锚至抱杆底距离 e(m)  ", "缺少参数", 8},
    // e exactly i + C = 0.5 + 1.
    {8, "1.5", "2 号控制绳地锚至抱杆底距离 e 应大于 i + C  ", "参数错误", 8},
};

class SmallPoleLiftChecks : public ::testing::TestWithParam<LiftCase> {};

TEST_P(SmallPoleLiftChecks, FailWithTheirMessageAndCell) {
    const LiftCase& c = GetParam();
    Inputs in = steel();
    in.liftCount = 3;
    in.rows = {exampleLift(1), exampleLift(2), exampleLift(3)};
    in.rows[1][static_cast<std::size_t>(c.column)] = c.text;
    // A later lift's fault is not reached.
    in.rows[2][1] = "";
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, (CalcFailure{c.message, c.title, MessageStyle::Information, "MSFlexGrid1", 2, c.focusColumn}));
    EXPECT_EQ(current.row, 2);
    EXPECT_EQ(current.column, c.focusColumn);
}

INSTANTIATE_TEST_SUITE_P(InOrder, SmallPoleLiftChecks, ::testing::ValuesIn(kLiftChecks));

TEST(UnguyedSmallPole, EveryRowIsCheckedBeforeAnyLiftIsComputed) {
    // Lift 1 would stop the statics (pole head too low), but lift 2's missing W is reported.
    Inputs in = steel();
    in.liftCount = 2;
    in.rows = {exampleLift(1), exampleLift(2)};
    in.rows[0][3] = "1";
    in.rows[1][7] = "";
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, " 请输入 2 号吊重 (含索具) W(kN)  ");
}

TEST(UnguyedSmallPole, StopsOfTheStaticsKeepTheLiftsBefore) {
    const CalcFailure tooLow{" 抱杆顶高度太小! ", "参数错误", MessageStyle::Information, "", 0, 0};
    struct Case {
        const char* name;
        std::function<void(LiftRow&)> change;
        CalcFailure failure;
    } cases[] = {
        // Upright pole: H2 + H3 = 19.5 = h + H1 with H1 = 13.5.
        {"HeadExactlyAtTheHook", [](LiftRow& r) { r[5] = "0"; r[3] = "13.5"; }, tooLow},
        // e = 2 (> i + C = 1.5): θ = atan(19.5/0.5) leaves less than α to π/2.
        {"AnchorTooNear", [](LiftRow& r) { r[8] = "2"; },
         {"3 号 控制绳地锚至抱杆底距离 e 太小 ", "参数错误", MessageStyle::Information, "MSFlexGrid1", 3, 8}},
        // Upright pole with L = h.
        {"WaistRopeAtTheHead", [](LiftRow& r) { r[5] = "0"; r[4] = "6"; },
         {"3 号 L 太小 ", "参数错误", MessageStyle::Information, "MSFlexGrid1", 3, 8}},
    };
    for (const Case& c : cases) {
        Inputs in = steel();
        in.liftCount = 3;
        in.rows = {exampleLift(1), exampleLift(2), exampleLift(3)};
        c.change(in.rows[2]);
        Cell current;
        ASSERT_FALSE(Check(in, current)) << c.name;
        Statics out;
        const auto stop = Compute(in, out);
        ASSERT_TRUE(stop) << c.name;
        EXPECT_EQ(*stop, c.failure) << c.name;
        ASSERT_EQ(out.resultRows.size(), 2u) << c.name;
        EXPECT_EQ(out.resultRows[1][0], "2") << c.name;
        EXPECT_EQ(out.trace.size(), 36u) << c.name;
        EXPECT_EQ(out.maxima[0], "") << c.name;
    }
}

TEST(UnguyedSmallPole, RunTimeFaults) {
    // The pole head leaning out farther than the pole is long: the arcsine fails.
    Inputs inclined = steel();
    inclined.rows[0][5] = "7";
    inclined.rows[0][8] = "30";
    Cell current;
    ASSERT_FALSE(Check(inclined, current));
    Statics out;
    EXPECT_THROW(Compute(inclined, out), common::ArithmeticError);
    EXPECT_TRUE(out.resultRows.empty());

    // The per-lift arrays hold twenty lifts.
    Inputs many = steel();
    many.liftCount = 21;
    for (int k = 1; k <= 21; ++k) many.rows.push_back(exampleLift(k));
    EXPECT_THROW(Check(many, current), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::i::unguyed_small_pole

// The lift statics of the gin pole suspended inside the tower with inner guys: the page and
// lift checks in order with their messages, titles and cells, the two-lift worked example with
// its trace, and the stops in the middle of the lifts.
#include <gtest/gtest.h>

#include "calc/i/inner_suspended_pole.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::i::inner_suspended_pole {
namespace {

// Lift 1 of the worked example: a one-sided lift square to a face, the pole head 0.5 m aside.
LiftRow faceLift(int k = 1) {
    return {std::to_string(k), "20", "3", "3", "8", "0.5", "10", "1", "1.5", "21", "2", "0.5", "30", "正侧面", "单侧"};
}
// Lift 2: along the diagonal on both sides, the pole upright.
LiftRow diagonalLift(int k = 2) {
    return {std::to_string(k), "20", "3", "3", "8", "0", "10", "1", "1.5", "21", "0", "0", "30", "对角线", "双侧"};
}

Inputs example() {
    Inputs in;
    in.liftCount = 2;
    in.poleLength = 12;
    in.poleWeight = 6;
    in.blockLines = 2;
    in.rows = {faceLift(1), diagonalLift(2)};
    return in;
}

TEST(InnerSuspendedPole, WorkedExampleGivesTheRowsAndMaxima) {
    const Inputs in = example();
    Cell current;
    ASSERT_FALSE(Check(in, current));
    // The cell read last: the side of the last lift.
    EXPECT_EQ(current.row, 2);
    EXPECT_EQ(current.column, 14);
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    using Row = std::array<std::string, ResultColumns>;
    ASSERT_EQ(out.resultRows.size(), 2u);
    EXPECT_EQ(out.resultRows[0], (Row{"1", "11.6", "13.0", "2.4", "30.9", "4.0", "9.7"}));
    EXPECT_EQ(out.resultRows[1], (Row{"2", "12.8", "12.8", "3.9", "43.1", "5.7", "24.4"}));
    EXPECT_EQ(out.maxima, (std::array<std::string, 7>{"12.8", "6.4", "13.0", "3.9", "43.1", "5.7", "24.4"}));
}

// One lift of each kind the worked example leaves out, alone on the page (h 12, Q 6, n 2); the
// diagonal ones with faces of different widths, so D = √(D1² + D2²) tells D1 from D2. Values
// worked out by hand from the steps of the statics.
TEST(InnerSuspendedPole, EachKindOfLiftGivesItsRow) {
    using Row = std::array<std::string, ResultColumns>;
    struct Case {
        const char* what;
        LiftRow lift;
        Row expected;
    };
    const Case cases[] = {
        {"square to a face on both sides, slings spread",
         {"1", "18", "2.5", "3.5", "7", "0", "8", "1.2", "1", "19", "1.6", "0.6", "25", "正侧面", "双侧"},
         {"1", "9.9", "8.3", "2.6", "35.2", "3.4", "9.6"}},
        {"along the diagonal on one side, the head 0.8 m aside",
         {"1", "22", "2.8", "2.2", "8.5", "0.8", "12", "0.8", "2", "23", "0", "0", "28", "对角线", "单侧"},
         {"1", "14.6", "14.6", "3.5", "38.2", "11.2", "24.2"}},
        {"along the diagonal on both sides, faces 3 and 4 m",
         {"1", "20", "4", "3", "8", "0", "10", "1", "1.5", "21", "0", "0", "30", "对角线", "双侧"},
         {"1", "12.8", "12.8", "3.9", "43.0", "4.0", "25.3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        in.liftCount = 1;
        in.rows = {c.lift};
        Cell current;
        ASSERT_FALSE(Check(in, current));
        Statics out;
        ASSERT_FALSE(Compute(in, out));
        ASSERT_EQ(out.resultRows.size(), 1u);
        EXPECT_EQ(out.resultRows[0], c.expected);
    }
}

TEST(InnerSuspendedPole, TraceHoldsEveryItemOfEveryLiftInOrder) {
    Statics out;
    ASSERT_FALSE(Compute(example(), out));
    ASSERT_EQ(out.trace.size(), 42u);  // 21 items per lift
    const std::vector<std::string> numbers(out.trace.begin(), out.trace.begin() + 10);
    EXPECT_EQ(numbers, (std::vector<std::string>{"序号= 1", "D=3.000", "P=11.637", "T1=13.011", "f1=2.420", "R=17.161",
                                                 "N=30.924", "S1=4.043", "L2=4.000", "V1=9.717"}));
    const char* angleNames[] = {"ξ=", "α=", "θ1=", "β=", "τ=", "η=", "ρ=", "λ=", "ε="};
    for (int j = 0; j < 9; ++j) {
        const std::string& item = out.trace[static_cast<std::size_t>(10 + j)];
        EXPECT_EQ(item.rfind(angleNames[j], 0), 0u) << item;
        EXPECT_NE(item.find("°"), std::string::npos) << item;
    }
    // ξ = arcsin(0.5 / 12) = 2.3880°: +02°23′16″, truncated.
    EXPECT_EQ(out.trace[10], "ξ=+02°23′16″");
    const std::string lineEnd("\r\0", 2);
    EXPECT_EQ(out.trace[19], lineEnd);
    EXPECT_EQ(out.trace[20], lineEnd);
    EXPECT_EQ(out.trace[21], "序号= 2");
    EXPECT_EQ(out.trace[22], "D=4.243");
    // The diagonal lift computes no sling, guy or support angle of its own: it shows lift 1's.
    EXPECT_EQ(out.trace[21 + 13].substr(0, 3), "β=");
    EXPECT_EQ(out.trace[21 + 13].substr(3), out.trace[13].substr(3));
    EXPECT_EQ(out.trace[21 + 16].substr(3), out.trace[16].substr(3));
    EXPECT_EQ(out.trace[21 + 18].substr(3), out.trace[18].substr(3));
    EXPECT_EQ(out.trace[41], lineEnd);
}

struct CheckCase {
    const char* what;
    int column;  // the cell of lift 1 changed (0: a page value)
    const char* text;
    const char* message;
    const char* title;
    const char* focus;
    int row, col;  // the cell current after the check
};

// The page values: h 12, Q 6, n 2; one cell of lift 1 changed at a time.
const CheckCase kChecks[] = {
    {"H1 missing", 1, "", " 请输入 1 号已吊塔高 H1  ", "参数错误", "MSFlexGrid1", 1, 1},
    {"e missing", 12, "", " 请输入 1 号塔中心至地锚距离 e(m) ", "参数错误", "MSFlexGrid1", 1, 12},
    {"D2 missing", 2, "", " 请输入 1 号已吊塔顶宽 D2  ", "参数错误", "MSFlexGrid1", 1, 2},
    {"D2 / 2 reaches e", 2, "60", "1 号 D2/2 应小于 e  ", "参数错误", "MSFlexGrid1", 1, 2},
    {"D1 missing", 3, "", " 请输入 1 号顶端另一侧宽 D1  ", "参数错误", "MSFlexGrid1", 1, 3},
    {"L1 missing", 4, "", " 请输入 1 号塔顶上抱杆长 L1  ", "参数错误", "MSFlexGrid1", 1, 4},
    {"L1 reaches h", 4, "12", "1 号 L1 应小于 h ", "参数错误", "MSFlexGrid1", 1, 4},
    {"i beyond 0.7 h", 5, "9", "1 号  i 应小于 0.7h ", "参数错误", "MSFlexGrid1", 1, 5},
    {"w missing", 6, "", " 请输入 1 号每侧吊重(含索具) w  ", "参数错误", "MSFlexGrid1", 1, 6},
    {"h2 zero", 7, "0", " 请输入 1 号系吊点至塔材底距离h2  ", "参数错误", "MSFlexGrid1", 1, 7},
    {"C empty", 8, "", " 请输入 1 号就位点至塔中心距离C ( 无 C 请输入零 ) ", "参数错误", "MSFlexGrid1", 1, 8},
    {"C reaches e", 8, "30", "1 号 C 应小于 e ", "参数错误", "MSFlexGrid1", 1, 8},
    {"H3 missing", 9, "", " 请输入 1 号塔材底就位高度H3  ", "参数错误", "MSFlexGrid1", 1, 9},
    {"H3 below H1", 9, "19.5", "1 号 H3 不应小于 H1 ", "参数错误", "MSFlexGrid1", 1, 9},
    {"direction empty", 13, "", " 请输入 1 号起吊方向 ", "参数错误", "MSFlexGrid1", 1, 13},
    {"direction not of the list", 13, "斜向", " 请输入 1 号起吊方向 ", "参数错误", "MSFlexGrid1", 1, 13},
    {"only b zero", 10, "0", "1 号 b 与 δ 不能只有一个为零 ! ", "参数错误", "MSFlexGrid1", 1, 11},
    {"only δ zero", 11, "0", "1 号 b 与 δ 不能只有一个为零 ! ", "参数错误", "MSFlexGrid1", 1, 11},
    {"δ reaches L1", 11, "8", "1 号 δ 应小于 L1 ", "参数错误", "MSFlexGrid1", 1, 11},
    // H3 − H1 + h2 + δ = 7 + 1 + 0.5 = 8.5 against L1 cos ξ = 7.993: the focus stays.
    {"piece above the pole head", 9, "27", "1 号 H3 - H1 + H2 + δ 应小于 L1cosξ ", "参数错误", "", 1, 11},
    {"side empty", 14, "", " 请输入 1 号起吊侧面 ", "参数错误", "MSFlexGrid1", 1, 14},
    {"side not of the list", 14, "三侧", " 请输入 1 号起吊侧面 ", "参数错误", "MSFlexGrid1", 1, 14},
    {"both sides with the head aside", 14, "双侧", "1 号双侧吊 i 应为零 ", "参数错误", "MSFlexGrid1", 1, 5},
};

class LiftChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LiftChecks, FailWithTheirMessageAndCell) {
    const CheckCase& c = GetParam();
    Inputs in = example();
    in.liftCount = 1;
    in.rows = {faceLift()};
    in.rows[0][static_cast<std::size_t>(c.column)] = c.text;
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, c.message);
    EXPECT_EQ(failure->title, c.title);
    EXPECT_EQ(failure->style, MessageStyle::Information);
    EXPECT_EQ(failure->focus, c.focus);
    EXPECT_EQ(current.row, c.row);
    EXPECT_EQ(current.column, c.col);
    EXPECT_EQ(failure->row, c.row);
    EXPECT_EQ(failure->column, c.col);
}

INSTANTIATE_TEST_SUITE_P(InOrder, LiftChecks, ::testing::ValuesIn(kChecks));

TEST(InnerSuspendedPole, DiagonalLiftsRefuseSlingSpacingAndHookHeight) {
    struct Case {
        int column;
        const char* message;
    } cases[] = {{10, "2 号对角线吊时 b 不用输入参数 "}, {11, "2 号对角线吊时 δ 不用输入参数 "}};
    for (const Case& c : cases) {
        Inputs in = example();
        in.rows[1][static_cast<std::size_t>(c.column)] = "0.3";
        Cell current;
        const auto failure = Check(in, current);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(current.row, 2);
        EXPECT_EQ(current.column, c.column);
    }
}

TEST(InnerSuspendedPole, PageChecksComeFirstInOrder) {
    struct Case {
        int lifts;
        double h, Q;
        int n;
        const char* message;
        const char* focus;
    } cases[] = {
        {0, 0, 0, 0, " 请选择 起吊次数 ", ""},
        {2, 0, 0, 0, " 请输入 抱杆长度 h ", "Text_h"},
        {2, 12, 0, 0, " 请输入 抱杆(含滑车组)自重 Q ", "Text_q"},
        {2, 12, 6, 0, " 请输入 滑车组工作绳数 ", ""},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        in.rows = {};  // no row is read before the page passes
        in.liftCount = c.lifts, in.poleLength = c.h, in.poleWeight = c.Q, in.blockLines = c.n;
        Cell current;
        const auto failure = Check(in, current);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, "检验");
        EXPECT_EQ(failure->focus, c.focus);
    }
}

TEST(InnerSuspendedPole, EveryRowIsCheckedBeforeAnyLiftIsComputed) {
    Inputs in = example();
    in.liftCount = 3;
    in.rows.push_back(faceLift(3));
    in.rows[2][1] = "";
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, " 请输入 3 号已吊塔高 H1  ");
    EXPECT_EQ(current.row, 3);
}

TEST(InnerSuspendedPole, SpecialCasesOfTheStatics) {
    // A face lift with b = δ = 0 takes the tackle force in its sling.
    {
        Inputs in = example();
        in.liftCount = 1;
        in.rows = {faceLift()};
        in.rows[0][10] = "0";
        in.rows[0][11] = "0";
        Cell current;
        ASSERT_FALSE(Check(in, current));
        Statics out;
        ASSERT_FALSE(Compute(in, out));
        EXPECT_EQ(out.forces[0].T1, out.forces[0].P);
    }
    // One working line: the lifting rope carries the whole tackle force.
    {
        Inputs in = example();
        in.blockLines = 1;
        Statics out;
        ASSERT_FALSE(Compute(in, out));
        EXPECT_EQ(out.maxima[1], out.maxima[0]);
    }
    // The placing point nearer the centre than the pole head: α < 0, a negative F', and the
    // maximum, which starts at 0, stays "0.0".
    {
        Inputs in = example();
        in.liftCount = 1;
        in.rows = {faceLift()};
        in.rows[0][8] = "0";
        Cell current;
        ASSERT_FALSE(Check(in, current));
        Statics out;
        ASSERT_FALSE(Compute(in, out));
        EXPECT_LT(out.forces[0].F1, 0);
        EXPECT_EQ(out.resultRows[0][3].substr(0, 1), "-");
        EXPECT_EQ(out.maxima[3], "0.0");
    }
}

TEST(InnerSuspendedPole, AnAnchorTooNearStopsAtItsLiftKeepingTheLiftsBefore) {
    // Lift 2 with e = 2: θ1 = arctan(22 / 0.5) and α = arctan(1.5 / 6) sum beyond π / 2.
    Inputs in = example();
    in.rows[1][12] = "2";
    Cell current;
    ASSERT_FALSE(Check(in, current));
    Statics out;
    const auto stop = Compute(in, out);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->message, "2 号塔中心至地锚距离 e 不够大 ");
    EXPECT_EQ(stop->title, "参数错误");
    EXPECT_EQ(stop->focus, "");
    ASSERT_EQ(out.resultRows.size(), 1u);
    EXPECT_EQ(out.resultRows[0][1], "11.6");
    EXPECT_EQ(out.trace.size(), 21u);
    EXPECT_EQ(out.maxima[0], "");
}

TEST(InnerSuspendedPole, LiftsBeyondTwentyAreARunTimeFault) {
    Inputs in = example();
    in.liftCount = 21;
    in.rows.clear();
    for (int k = 1; k <= 21; ++k) in.rows.push_back(faceLift(k));
    Cell current;
    EXPECT_THROW(Check(in, current), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::i::inner_suspended_pole

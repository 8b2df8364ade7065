// The lift statics of the gin pole suspended inside the tower with its guys led out to ground
// anchors: the anchor distance among the page checks, the wording of its lift checks, the
// four-lift worked example with its trace, and the guy angles of face and diagonal lifts.
#include <gtest/gtest.h>

#include "calc/i/outer_guyed_pole.h"

namespace kesta::calc::i::outer_guyed_pole {
namespace {

LiftRow row(int k, const char* i, const char* b, const char* delta, const char* direction, const char* side) {
    return {std::to_string(k), "20", "3", "3", "8", i, "10", "1", "1.5", "21", b, delta, "30", direction, side};
}

// h 12, Q 6, n 2, x 25 and four lifts: face one-sided with the head 0.5 m aside, diagonal
// two-sided, face two-sided, diagonal one-sided with the head aside.
Inputs example() {
    Inputs in;
    in.liftCount = 4;
    in.poleLength = 12;
    in.poleWeight = 6;
    in.blockLines = 2;
    in.anchorDistance = 25;
    in.rows = {row(1, "0.5", "2", "0.5", "正侧面", "单侧"), row(2, "0", "0", "0", "对角线", "双侧"),
               row(3, "0", "2", "0.5", "正侧面", "双侧"), row(4, "0.5", "0", "0", "对角线", "单侧")};
    return in;
}

constexpr std::size_t ItemsPerLift = 22;

std::string item(const Statics& out, int lift, std::size_t j) {
    return out.trace.at(static_cast<std::size_t>(lift - 1) * ItemsPerLift + j);
}

TEST(OuterGuyedPole, WorkedExampleGivesTheRowsAndMaxima) {
    const Inputs in = example();
    Cell current;
    ASSERT_FALSE(Check(in, current));
    EXPECT_EQ(current.row, 4);
    EXPECT_EQ(current.column, 14);
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    using Row = std::array<std::string, inner_suspended_pole::ResultColumns>;
    ASSERT_EQ(out.resultRows.size(), 4u);
    EXPECT_EQ(out.resultRows[0], (Row{"1", "11.6", "13.0", "2.4", "25.6", "1.7", "8.1"}));
    EXPECT_EQ(out.resultRows[1], (Row{"2", "12.8", "12.8", "3.9", "43.1", "2.2", "24.4"}));
    EXPECT_EQ(out.resultRows[2], (Row{"3", "12.8", "14.3", "3.9", "43.3", "2.0", "12.3"}));
    EXPECT_EQ(out.resultRows[3], (Row{"4", "11.6", "11.6", "2.4", "24.3", "1.6", "14.8"}));
    EXPECT_EQ(out.maxima, (std::array<std::string, 7>{"12.8", "6.4", "14.3", "3.9", "43.3", "2.2", "24.4"}));
}

TEST(OuterGuyedPole, TraceOfALiftHasTheGuyAngleAfterTheControlRopeAngle) {
    Statics out;
    ASSERT_FALSE(Compute(example(), out));
    ASSERT_EQ(out.trace.size(), 4 * ItemsPerLift);
    const std::vector<std::string> first(out.trace.begin(), out.trace.begin() + 10);
    EXPECT_EQ(first, (std::vector<std::string>{"序号= 1", "D=3.000", "P=11.637", "T1=13.011", "f1=2.420", "R=17.161",
                                               "N=25.633", "S1=1.654", "L2=4.000", "V1=8.054"}));
    const char* angleNames[] = {"ξ=", "α=", "θ1=", "Φ=", "β=", "τ=", "η=", "ρ=", "λ=", "ε="};
    for (std::size_t j = 0; j < 10; ++j) EXPECT_EQ(item(out, 1, 10 + j).rfind(angleNames[j], 0), 0u) << j;
    EXPECT_EQ(item(out, 1, 13), "Φ=+57°43′39″");
    EXPECT_EQ(item(out, 1, 17), "ρ=+61°54′00″");
    const std::string lineEnd("\r\0", 2);
    EXPECT_EQ(item(out, 1, 20), lineEnd);
    EXPECT_EQ(item(out, 1, 21), lineEnd);
    // The two-sided face lift.
    EXPECT_EQ(item(out, 3, 0), "序号= 3");
    EXPECT_EQ(item(out, 3, 5), "R=18.767");
    EXPECT_EQ(item(out, 3, 6), "N=43.337");
    EXPECT_EQ(item(out, 3, 7), "S1=2.039");
    EXPECT_EQ(item(out, 3, 9), "V1=12.263");
}

TEST(OuterGuyedPole, GuyAngleOfAFaceLiftLooksAtTheAnchorAlongTheFace) {
    // Head height 8 cos ξ + 20 = 27.993 (ξ = arcsin(0.5 / 12)); one-sided: over x / √2 on a face,
    // over x on the diagonal. Two-sided, upright: L1 + H1 = 28 over x (diagonal).
    Statics out;
    ASSERT_FALSE(Compute(example(), out));
    EXPECT_EQ(item(out, 4, 13), "Φ=+48°13′57″");
    EXPECT_EQ(item(out, 2, 13), "Φ=+48°14′22″");
    // The diagonal lift after the face lifts computes no guy or support angle of its own.
    EXPECT_EQ(item(out, 4, 17), item(out, 3, 17));
    EXPECT_EQ(item(out, 4, 19), item(out, 3, 19));
}

TEST(OuterGuyedPole, AllDiagonalLiftsShowNoFaceAngles) {
    Inputs in = example();
    in.liftCount = 2;
    in.rows = {row(1, "0", "0", "0", "对角线", "双侧"), row(2, "0.5", "0", "0", "对角线", "单侧")};
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    for (int lift : {1, 2}) {
        EXPECT_EQ(item(out, lift, 17), "ρ=+00°00′00″");
        EXPECT_EQ(item(out, lift, 19), "ε=+00°00′00″");
    }
}

TEST(OuterGuyedPole, AnchorDistanceIsTheLastPageCheck) {
    struct Case {
        int lifts;
        double h, Q;
        int n;
        double x;
        const char* message;
        const char* focus;
    } cases[] = {
        {0, 0, 0, 0, 0, " 请选择 起吊次数 ", ""},
        {4, 0, 0, 0, 0, " 请输入 抱杆长度 h ", "Text_h"},
        {4, 12, 0, 0, 0, " 请输入 抱杆(含滑车组)自重 Q ", "Text_q"},
        {4, 12, 6, 0, 0, " 请输入 滑车组工作绳数 ", ""},
        {4, 12, 6, 2, 0, " 请输入 拉线地锚至塔中心距离 x(m) ", "Text_x"},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        in.rows[0][1] = "";  // a failing row, not reached before the page passes
        in.liftCount = c.lifts, in.poleLength = c.h, in.poleWeight = c.Q, in.blockLines = c.n, in.anchorDistance = c.x;
        Cell current;
        const auto failure = Check(in, current);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, "检验");
        EXPECT_EQ(failure->focus, c.focus);
        EXPECT_EQ(current.row, 0) << c.message;
    }
}

struct CheckCase {
    int lift;
    int column;
    const char* text;
    const char* message;
    const char* focus;
    int col;  // the cell current after the check, in the lift's row
};

const CheckCase kChecks[] = {
    {1, 1, "", " 请输入 1 号承托绳处高 H1  ", "MSFlexGrid1", 1},
    {1, 2, "", " 请输入 1 号承托绳处塔宽 D2  ", "MSFlexGrid1", 2},
    {1, 3, "", " 请输入 1 号承托绳处另一侧宽 D1  ", "MSFlexGrid1", 3},
    {1, 4, "0", " 请输入 1 号承托绳处上方抱杆长 L1  ", "MSFlexGrid1", 4},
    {2, 10, "0.3", "2 号对角线吊时 b 不输入参数 ", "MSFlexGrid1", 10},
    {2, 11, "0.3", "2 号对角线吊时 δ 不输入参数 ", "MSFlexGrid1", 11},
    // Unchanged from the inner-guyed pole.
    {1, 12, "", " 请输入 1 号塔中心至地锚距离 e(m) ", "MSFlexGrid1", 12},
    {1, 9, "27", "1 号 H3 - H1 + H2 + δ 应小于 L1cosξ ", "", 11},
    {1, 14, "双侧", "1 号双侧吊 i 应为零 ", "MSFlexGrid1", 5},
    {3, 13, "斜向", " 请输入 3 号起吊方向 ", "MSFlexGrid1", 13},
};

class OuterGuyedLiftChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(OuterGuyedLiftChecks, FailWithTheirWordingAndCell) {
    const CheckCase& c = GetParam();
    Inputs in = example();
    in.rows[static_cast<std::size_t>(c.lift - 1)][static_cast<std::size_t>(c.column)] = c.text;
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, c.message);
    EXPECT_EQ(failure->title, "参数错误");
    EXPECT_EQ(failure->focus, c.focus);
    EXPECT_EQ(current.row, c.lift);
    EXPECT_EQ(current.column, c.col);
}

INSTANTIATE_TEST_SUITE_P(InOrder, OuterGuyedLiftChecks, ::testing::ValuesIn(kChecks));

TEST(OuterGuyedPole, AnAnchorTooNearStopsAtItsLiftKeepingTheLiftsBefore) {
    Inputs in = example();
    in.rows[2][12] = "2";  // θ1 = arctan(22 / 0.5) and α = arctan(1.5 / 6) sum beyond π / 2
    Cell current;
    ASSERT_FALSE(Check(in, current));
    Statics out;
    const auto stop = Compute(in, out);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->message, "3 号塔中心至地锚距离 e 不够大 ");
    EXPECT_EQ(stop->focus, "");
    ASSERT_EQ(out.resultRows.size(), 2u);
    EXPECT_EQ(out.resultRows[1][4], "43.1");
    EXPECT_EQ(out.trace.size(), 2 * ItemsPerLift);
    EXPECT_EQ(out.maxima[0], "");
}

}  // namespace
}  // namespace kesta::calc::i::outer_guyed_pole

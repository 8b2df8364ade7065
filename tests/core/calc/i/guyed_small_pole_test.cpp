// The lift statics of the gin pole standing on the tower with outer guys: the page and lift
// checks in order with their messages, titles and cells, the cells a direction leaves unused,
// the two-lift worked example with its trace, and the stops in the middle of the lifts.
#include <gtest/gtest.h>

#include "calc/i/guyed_small_pole.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::i::guyed_small_pole {
namespace {

// Lift 1 of the worked example: a whole segment square to a face.
LiftRow segmentLift(int k = 1) {
    return {" " + std::to_string(k), "20", "1", "0.5", "2", "16", "1", "10", "3", "2.4", "1", "30", "正侧面分段"};
}
// Lift 2: a piece along the diagonal; its M, b and δ are not used.
LiftRow diagonalLift(int k = 2) {
    return {" " + std::to_string(k), "24", "1.2", "0.7", "1.8", "20", "0.8", "6.5", "2.5", "1.5", "0.6", "35",
            "对角线分片"};
}

Inputs example() {
    Inputs in;
    in.liftCount = 2;
    in.poleLength = 10;
    in.poleWeight = 5;
    in.anchorDistance = 20;
    in.blockLines = 2;
    in.rows = {segmentLift(1), diagonalLift(2)};
    return in;
}

using Row = std::array<std::string, ResultColumns>;

TEST(GuyedSmallPole, WorkedExampleGivesTheRowsAndMaxima) {
    Inputs in = example();
    Cell current;
    ASSERT_FALSE(Check(in, current));
    // The cell read last: e of the last lift.
    EXPECT_EQ(current.row, 2);
    EXPECT_EQ(current.column, 11);
    // The diagonal piece's M, b and δ are erased; the segment keeps its own.
    EXPECT_EQ(in.rows[1][3], "");
    EXPECT_EQ(in.rows[1][9], "");
    EXPECT_EQ(in.rows[1][10], "");
    EXPECT_EQ(in.rows[0], segmentLift(1));
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    ASSERT_EQ(out.resultRows.size(), 2u);
    EXPECT_EQ(out.resultRows[0], (Row{"1", "19.0", "14.9", "54.9", "15.0", "11.1", "9.5"}));
    EXPECT_EQ(out.resultRows[1], (Row{"2", "9.8", "9.8", "26.3", "9.0", "4.4", "4.9"}));
    // P, T', N, S, F, f: all the largest in lift 1.
    EXPECT_EQ(out.maxima, (std::array<std::string, 6>{"19.0", "14.9", "54.9", "15.0", "11.1", "9.5"}));
}

TEST(GuyedSmallPole, TraceHoldsEveryItemOfEveryLiftInOrder) {
    Inputs in = example();
    Cell current;
    ASSERT_FALSE(Check(in, current));
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    ASSERT_EQ(out.trace.size(), 32u);  // 16 items per lift
    const std::string lineEnd("\r\0", 2);
    // Lift 1: ξ = arcsin 0.1 = 5.73917°, θ1 = arctan(23 / 28.5) = 38.90414°, β = arctan(2 / 2.4)
    // = 39.80557°, ρ = 64.42747°; degrees, minutes and seconds truncated.
    const std::vector<std::string> first(out.trace.begin(), out.trace.begin() + 16);
    EXPECT_EQ(first[0], "序号= 1");
    EXPECT_EQ(first[1], "ξ=+05°44′21″");
    const std::vector<std::string> forces(first.begin() + 2, first.begin() + 9);
    EXPECT_EQ(forces, (std::vector<std::string>{"P=19.026", "T=19.026", "T1=14.860", "N=54.888", "S=15.026",
                                                "f=11.082", "f1=9.513"}));
    EXPECT_EQ(first[9], "θ1=+38°54′14″");
    EXPECT_EQ(first[10].rfind("α=+26°57′", 0), 0u) << first[10];
    EXPECT_EQ(first[11].rfind("θ=+61°24′", 0), 0u) << first[11];
    EXPECT_EQ(first[12], "β=+39°48′20″");
    EXPECT_EQ(first[13], "ρ=+64°25′38″");
    EXPECT_EQ(first[14], lineEnd);
    EXPECT_EQ(first[15], lineEnd);
    // Lift 2 computes neither β nor ρ: it shows lift 1's.
    EXPECT_EQ(out.trace[16], "序号= 2");
    EXPECT_EQ(out.trace[16 + 7], "f=4.385");
    EXPECT_EQ(out.trace[16 + 12], "β=+39°48′20″");
    EXPECT_EQ(out.trace[16 + 13], "ρ=+64°25′38″");
    EXPECT_EQ(out.trace[31], lineEnd);
}

TEST(GuyedSmallPole, BeforeAnyFaceLiftTheSlingAndGuyAnglesAreZero) {
    Inputs in = example();
    in.liftCount = 1;
    in.rows = {diagonalLift(1)};
    Cell current;
    ASSERT_FALSE(Check(in, current));
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    EXPECT_EQ(out.trace[12], "β=+00°00′00″");
    EXPECT_EQ(out.trace[13], "ρ=+00°00′00″");
    // The diagonal uses a unreduced: the same row as lift 2 of the example.
    EXPECT_EQ(out.resultRows[0], (Row{"1", "9.8", "9.8", "26.3", "9.0", "4.4", "4.9"}));
}

struct CheckCase {
    const char* what;
    int column;  // the cell of lift 1 changed
    const char* text;
    const char* message;
    int row, col;  // the cell current after the check
};

// Lift 1 of the example with one cell changed; h = 10, so h cos ξ = 9.950.
const CheckCase kChecks[] = {
    {"H3 missing", 1, "", " 请输入 1 号就位点高度 H3  ", 1, 1},
    {"C missing", 2, "", " 请输入 1 号就位点至塔中心距离 C ", 1, 2},
    {"D1 missing", 4, "", " 请输入 1 号抱杆根处塔身宽 D1  ", 1, 4},
    {"H1 missing", 5, "0", " 请输入 1 号抱杆根高度 H1  ", 1, 5},
    {"H1 above H3", 5, "20.5", "1 号 H1 应小于 H3 ", 1, 5},
    {"i at 0.7 h", 6, "7", "1  i 应小于 0.7h ", 1, 6},
    {"w missing", 7, "", " 请输入 1 号塔段重 W  ", 1, 7},
    {"direction empty", 12, "", " 请输入 1 号起吊方向 ", 1, 12},
    {"direction not of the list", 12, "正侧面", " 请输入 1 号起吊方向 ", 1, 12},
    {"M missing for a segment", 3, "", " 请输入 1 号就位点至系吊点距离 M ", 1, 3},
    {"only b zero", 9, "0", "1 号 b 与 δ 不能只有一个为零 ! ", 1, 10},
    {"only δ zero", 10, "", "1 号 b 与 δ 不能只有一个为零 ! ", 1, 10},
    {"δ reaches h cos ξ", 10, "9.95", "1 号 δ 应小于 h cosξ ", 1, 10},
    {"h2 missing", 8, "", " 请输入 1 号吊钩至塔段底距离 h2  ", 1, 8},
    // 9.950 − 20 + 16 − 5 − 1 < 0.
    {"hook too low", 8, "5", "1 号 h cosξ - H3 + H1 - H2 - δ 应大于零 ", 1, 8},
    {"e missing", 11, "", "1 号塔中心至控制大绳地锚距离 e  ", 1, 11},
};

class GuyedLiftChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GuyedLiftChecks, FailWithTheirMessageAndCell) {
    const CheckCase& c = GetParam();
    Inputs in = example();
    in.liftCount = 1;
    in.rows = {segmentLift()};
    in.rows[0][static_cast<std::size_t>(c.column)] = c.text;
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, c.message);
    EXPECT_EQ(failure->title, "参数错误");
    EXPECT_EQ(failure->style, MessageStyle::Information);
    EXPECT_EQ(failure->focus, "MSFlexGrid1");
    EXPECT_EQ(current.row, c.row);
    EXPECT_EQ(current.column, c.col);
    EXPECT_EQ(failure->row, c.row);
    EXPECT_EQ(failure->column, c.col);
}

INSTANTIATE_TEST_SUITE_P(InOrder, GuyedLiftChecks, ::testing::ValuesIn(kChecks));

TEST(GuyedSmallPole, BoundaryValuesThatPass) {
    struct Case {
        const char* what;
        int column;
        const char* text;
    } cases[] = {
        {"H1 equal to H3", 5, "20"},
        {"i zero", 6, "0"},
        {"b and δ both zero", 9, "0"},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        in.liftCount = 1;
        in.rows = {segmentLift()};
        in.rows[0][static_cast<std::size_t>(c.column)] = c.text;
        if (c.column == 9) in.rows[0][10] = "0";
        Cell current;
        EXPECT_FALSE(Check(in, current)) << c.what;
        Statics out;
        EXPECT_FALSE(Compute(in, out)) << c.what;
        if (c.column == 9) EXPECT_EQ(out.forces[0].T1, out.forces[0].P);
        if (c.column == 6) EXPECT_EQ(out.trace[1], "ξ=+00°00′00″");
    }
}

TEST(GuyedSmallPole, PiecesLoseTheCellsTheyDoNotUse) {
    struct Case {
        const char* direction;
        bool keepsSling;  // b and δ read and kept
    } cases[] = {{FacePiece, true}, {DiagonalPiece, false}};
    for (const Case& c : cases) {
        Inputs in = example();
        in.liftCount = 1;
        in.rows = {segmentLift()};
        in.rows[0][12] = c.direction;
        Cell current;
        ASSERT_FALSE(Check(in, current)) << c.direction;
        EXPECT_EQ(in.rows[0][3], "") << c.direction;
        EXPECT_EQ(in.rows[0][9], c.keepsSling ? "2.4" : "") << c.direction;
        EXPECT_EQ(in.rows[0][10], c.keepsSling ? "1" : "") << c.direction;
    }
    // A piece square to a face still refuses b without δ.
    Inputs in = example();
    in.liftCount = 1;
    in.rows = {segmentLift()};
    in.rows[0][12] = FacePiece;
    in.rows[0][10] = "0";
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "1 号 b 与 δ 不能只有一个为零 ! ");
}

TEST(GuyedSmallPole, CellsErasedInRowsAlreadyCheckedStayErasedWhenALaterRowFails) {
    Inputs in = example();
    in.rows = {diagonalLift(1), diagonalLift(2)};
    in.rows[1][1] = "";  // lift 2 fails on H3
    Cell current;
    const auto failure = Check(in, current);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, " 请输入 2 号就位点高度 H3  ");
    EXPECT_EQ(in.rows[0][3], "");
    EXPECT_EQ(in.rows[0][9], "");
    EXPECT_EQ(in.rows[0][10], "");
    // Lift 2 stopped before its direction: its cells stay.
    EXPECT_EQ(in.rows[1][3], "0.7");
    EXPECT_EQ(in.rows[1][9], "1.5");
}

TEST(GuyedSmallPole, PageChecksComeFirstInOrder) {
    struct Case {
        int lifts;
        double h, Q, a;
        int n;
        const char* message;
        const char* focus;
    } cases[] = {
        {0, 0, 0, 0, 0, " 请选择 起吊次数 ", ""},
        {2, 0, 0, 0, 0, " 请输入 抱杆长度 h ", "Text_h"},
        {2, 10, 0, 0, 0, " 请输入 抱杆(含滑车组)自重 Q ", "Text_q"},
        {2, 10, 5, 0, 0, " 请输入 塔中心至抱杆拉线地锚距离 a ", "Text_a"},
        {2, 10, 5, 20, 0, " 请输入 滑车组工作绳数 ", ""},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        in.rows = {};  // no row is read before the page passes
        in.liftCount = c.lifts, in.poleLength = c.h, in.poleWeight = c.Q, in.anchorDistance = c.a;
        in.blockLines = c.n;
        Cell current;
        const auto failure = Check(in, current);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, "检验");
        EXPECT_EQ(failure->focus, c.focus);
    }
}

TEST(GuyedSmallPole, StopsOfTheStaticsKeepTheLiftsBefore) {
    struct Case {
        const char* what;
        int column;  // the cell of lift 2 changed (-1: the lifts swapped)
        const char* text;
        double a;
        const char* message;
        const char* focus;
        int row, col;
    } cases[] = {
        // e − C − M = 1 − 1.2 − 0 < 0: θ1 < 0.
        {"control anchor behind the set-down point", 11, "1", 20, "2 号 e 太小 ", "MSFlexGrid1", 2, 11},
        // θ1 = arctan(26.5 / 0.3) = 89.35° and α = 20.55° reach π / 2 together.
        {"control anchor too near", 11, "1.5", 20, "2 号 e 太小 ", "MSFlexGrid1", 2, 11},
        // a = 3 with the lifts swapped: the diagonal piece passes (θ = arctan(29.97 / 2.90) =
        // 84.47° < 90° − 4.59°), the segment not (θ = arctan(25.95 / 2.12) = 85.33° ≥ 90° − 5.74°).
        {"guy anchors too near", -1, "", 3, " 塔中心至抱杆拉线地锚距离 a 太小! ", "", 0, 0},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        in.anchorDistance = c.a;
        if (c.column > 0) in.rows[1][static_cast<std::size_t>(c.column)] = c.text;
        if (c.column < 0) in.rows = {diagonalLift(1), segmentLift(2)};
        Cell current;
        ASSERT_FALSE(Check(in, current)) << c.what;
        Statics out;
        const auto stop = Compute(in, out);
        ASSERT_TRUE(stop) << c.what;
        EXPECT_EQ(stop->message, c.message) << c.what;
        EXPECT_EQ(stop->title, "参数错误");
        EXPECT_EQ(stop->focus, c.focus) << c.what;
        EXPECT_EQ(stop->row, c.row) << c.what;
        EXPECT_EQ(stop->column, c.col) << c.what;
        ASSERT_EQ(out.resultRows.size(), 1u) << c.what;
        EXPECT_EQ(out.trace.size(), 16u) << c.what;
        EXPECT_EQ(out.maxima[0], "") << c.what;
    }
}

TEST(GuyedSmallPole, RunTimeFaults) {
    // e − C − M = 0: the control-rope angle divides by zero.
    {
        Inputs in = example();
        in.rows[0][11] = "1.5";
        Cell current;
        ASSERT_FALSE(Check(in, current));
        Statics out;
        EXPECT_THROW(Compute(in, out), common::ArithmeticError);
        EXPECT_TRUE(out.resultRows.empty());
    }
    // A 21st lift exceeds the per-lift tables.
    {
        Inputs in = example();
        in.liftCount = 21;
        in.rows.clear();
        for (int k = 1; k <= 21; ++k) in.rows.push_back(segmentLift(k));
        Cell current;
        EXPECT_THROW(Check(in, current), common::ArithmeticError);
    }
}

TEST(GuyedSmallPole, AForceNegativeInEveryLiftLeavesItsMaximumAtZero) {
    // i = 5: D1 / 2 + C + M = 2.5 < h sin ξ = 5, so α = −56.41° and F = −8.735.
    Inputs in = example();
    in.liftCount = 1;
    in.rows = {segmentLift()};
    in.rows[0][6] = "5";
    Cell current;
    ASSERT_FALSE(Check(in, current));
    Statics out;
    ASSERT_FALSE(Compute(in, out));
    EXPECT_EQ(out.resultRows[0][5], "-8.7");
    EXPECT_EQ(out.maxima[4], "0.0");
}

}  // namespace
}  // namespace kesta::calc::i::guyed_small_pole

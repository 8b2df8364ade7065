/*
 * Checks the tension stringing calculation from the text of its input grid to the cells of its
 * result lists. ReadSpanGrid turns the grid into a Run, ComputeExitTensions and ShowExitTensions
 * find the span that sets the tensioner, and the step-two functions derive puller forces, rope
 * length, down pressures and block loads from the same Run and a StepTwoInputs. The tests build
 * their data afresh from one small section and change a cell or a field to reach an edge. The "by
 * hand" tests repeat the formulas with plain loops and borrow the stress solvers from common, so
 * an error inside those solvers would not show here. The pressure and block-load tests call
 * computeSlopeCos after the reading and before the calculation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/j/tension_stringing.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::tension_stringing {
namespace {

// Fifteen digits, about 3e-15 below the double nearest to π. The line angle is compared with
// EXPECT_EQ against 10 * Pi / 180, so a longer constant here would change the last bits of the
// expected value.
const double Pi = 3.14159265358979;
using SpanRun = tension_stringing::Run;

// The tolerance is relative for large values and absolute below 1: a force of 30000 N may differ
// by 3e-5, an angle of 0.1 rad by 1e-9. The floor of 1 keeps an expected value of 0 from demanding
// bit equality.
void near(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// The grid of a small section: tensioner, towers "A1" and "A2", puller. Span 2 has an obstacle
// 150 m from A2, 30 m below A2's suspension point, with 5 m clearance; span 3 a mid-span sag of
// 8 m; line angle 10° at A1.
Cells sectionCells() {
    // Rows 1 to 10 hold data; row 0 and column 0 stay empty, which is why put writes from column
    // 1. Five columns suit two towers: one unused, then the tensioner, A1, A2 and the puller.
    Cells c(11, std::vector<std::string>(5));
    auto put = [&](int r, std::vector<std::string> v) {
        for (std::size_t i = 0; i < v.size(); ++i) c[static_cast<std::size_t>(r)][i + 1] = v[i];
    };
    // Rows 1 and 5 go by position: tower j stands in column j + 1, behind the tensioner in column
    // 1. The other rows go by span: span k, from position k - 1 to position k, stands in column k,
    // so their column 4 stays empty.
    put(1, {"张力机", "A1", "A2", "牵引机"});
    put(2, {"300", "400", "350"});
    // Heights are entered as magnitudes, with their signs in row 4. Span 3 reads "20" and "-",
    // which signedHeight(3) returns as -20; the 0 of span 2 needs no sign.
    put(3, {"10", "0", "20"});
    put(4, {"+", "", "-"});
    put(5, {"0", "10", "0", "0"});
    put(6, {"", "150", ""});
    put(7, {"", "30", ""});
    put(8, {"", "+", ""});
    put(9, {"", "5", ""});
    put(10, {"", "", "8"});
    return c;
}

// The values are positional, so a new or moved member of PageOne shifts them. The tower count of 2
// has to agree with the columns of sectionCells, and the pulling coefficient 1.02 must not be
// below the exit coefficient 1.01 or the page is refused.
PageOne pageOne() { return PageOne{ObstacleOrSag, 2, 15, true, 1.01, 1.02}; }

SpanRun readSection() {
    Cells cells = sectionCells();
    SpanRun run;
    // EXPECT rather than ASSERT below: GoogleTest's fatal assertions return without a value and so
    // do not compile in a function that returns a SpanRun. A failed reading is reported, but the
    // calling test goes on with whatever the run holds.
    const ReadOutcome o = ReadSpanGrid(pageOne(), cells, run);
    EXPECT_EQ(o.status, ReadStatus::Valid);
    run.computeSlopeCos();
    return run;
}

// Written from the exponential definition so that the expected values rest on nothing but
// std::exp.
double sinh_(double x) { return (std::exp(x) - std::exp(-x)) / 2; }
double cosh_(double x) { return (std::exp(x) + std::exp(-x)) / 2; }

// ---- the page-1 check -------------------------------------------------------------------------

TEST(TensionStringingCheck, ChecksInOrderWithTheirMessagesAndFocus) {
    // Each case spoils an otherwise valid page. A row and column of 0 mean that the message points
    // at a field or at nothing rather than at a grid cell; grid messages carry the focus
    // "MSFlexGrid1" together with the cell.
    struct Case {
        const char* name;
        std::function<void(PageOne&, Cells&)> change;
        std::string text, title, focus;
        int row = 0, column = 0;
    } cases[] = {
        {"no mode", [](PageOne& p, Cells&) { p.tensionFactor = ""; }, " 请选择: 张力整定因素 ", "缺少参数", ""},
        {"no count", [](PageOne& p, Cells&) { p.towerCount = 0; }, " 请选择: 张力机与牵引机之间杆塔数 ", "缺少参数",
         "Combo_杆数"},
        {"one tower", [](PageOne& p, Cells&) { p.towerCount = 1; }, " 杆塔数量过少 ", "缺少参数", "Combo_杆数"},
        {"no weight", [](PageOne& p, Cells&) { p.ropeWeight = 0; }, " 请输入 被牵线绳自重(N/m)  ", "缺少参数",
         "Text_线重"},
        {"no object", [](PageOne& p, Cells&) { p.objectChosen = false; }, " 请选择 展放对象  ", "缺少参数", "Combo对象"},
        {"exit coefficient", [](PageOne& p, Cells&) { p.exitPulleyCoef = 0.99; },
         " 请输入: 算出口张力时 滑轮对被牵线绳阻力系数 ", "缺少参数", "Text_导线阻力系数低"},
        {"pulling coefficient", [](PageOne& p, Cells&) { p.pullPulleyCoef = 0.5; },
         " 请输入: 算牵引机力时 滑轮对被牵线绳阻力系数: ", "缺少参数", "Text_导线阻力系数高"},
        {"pulling below exit", [](PageOne& p, Cells&) { p.pullPulleyCoef = 1.005; },
         " 算牵引机力时滑轮对被牵线绳阻力系数  应大于或等于  算出口张力时滑轮对被牵线绳阻力系数 ", "缺少参数",
         "Text_导线阻力系数高"},
        {"hidden exit coefficient still counts",
         [](PageOne& p, Cells&) {
             // With OwnTension the exit coefficient is still compared: 1.01 is a valid pulling
             // coefficient by itself, but it is below 1.5, so the page is refused.
             p.tensionFactor = OwnTension;
             p.exitPulleyCoef = 1.5;
             p.pullPulleyCoef = 1.01;
         },
         " 算牵引机力时滑轮对被牵线绳阻力系数  应大于或等于  算出口张力时滑轮对被牵线绳阻力系数 ", "缺少参数",
         "Text_导线阻力系数高"},
        {"missing tower number", [](PageOne&, Cells& c) { c[1][3] = ""; }, " 缺少第 2 号杆的杆塔序号 ", "缺少参数",
         "MSFlexGrid1", 1, 3},
        {"an end name in a tower column", [](PageOne&, Cells& c) { c[1][2] = "牵引机"; }, " 缺少第 1 号杆的杆塔序号 ",
         "缺少参数", "MSFlexGrid1", 1, 2},
        {"duplicate tower", [](PageOne&, Cells& c) { c[1][3] = "A1"; }, " 第 1 号与第 2 号的杆塔号重复 ", "缺少参数",
         "MSFlexGrid1", 1, 3},
        {"missing span", [](PageOne&, Cells& c) { c[2][3] = "0"; }, "缺少 A2 至 牵引机 杆之间的档距 ", "缺少参数",
         "MSFlexGrid1", 2, 3},
        {"missing sign", [](PageOne&, Cells& c) { c[4][1] = "x"; }, "缺少 张力机 至 A1 杆之间的悬挂点升降(+或-) ",
         "缺少参数", "MSFlexGrid1", 4, 1},
        {"angle 180", [](PageOne&, Cells& c) { c[5][3] = "180"; }, " A2 杆线路转角过大 ", "参数错误", "MSFlexGrid1", 5,
         3},
        {"obstacle at the span", [](PageOne&, Cells& c) { c[6][2] = "400"; },
         "地物至 A2 杆悬挂点之间的水平距离应小于档距 ", "参数错误", "MSFlexGrid1", 6, 2},
        {"obstacle without height", [](PageOne&, Cells& c) { c[7][2] = ""; }, "缺少地物相对 A2 杆悬挂点高差 ",
         "缺少参数", "MSFlexGrid1", 7, 2},
        {"obstacle without sign", [](PageOne&, Cells& c) { c[8][2] = ""; }, "缺少地物相对 A2 杆悬挂点高(+)低(-) ",
         "缺少参数", "MSFlexGrid1", 8, 2},
        {"neither obstacle nor sag",
         [](PageOne&, Cells& c) {
             // Span 2 has the section's one obstacle and span 3 its one sag. Clearing the distance
             // in row 6 is enough to drop the obstacle although its height, sign and clearance
             // stay filled. Either of the two would satisfy the check, so both have to go.
             c[6][2] = "";
             c[10][3] = "";
         },
         " 至少有一个地物障碍或中点控制弛度才能确定张力机的张力 ", "缺少参数", ""},
    };
    for (const Case& c : cases) {
        PageOne p = pageOne();
        // A fresh grid for each case, because ReadSpanGrid writes to the cells it is given: it
        // puts the names of the two ends into row 1.
        Cells cells = sectionCells();
        c.change(p, cells);
        SpanRun run;
        const ReadOutcome o = ReadSpanGrid(p, cells, run);
        // Fatal, since the lines below dereference o.message. A wrong status in one case therefore
        // also ends the cases after it.
        ASSERT_EQ(o.status, ReadStatus::Refused) << c.name;
        ASSERT_TRUE(o.message) << c.name;
        EXPECT_EQ(o.message->text, c.text) << c.name;
        EXPECT_EQ(o.message->title, c.title) << c.name;
        EXPECT_EQ(o.message->style, MessageStyle::Plain) << c.name;
        EXPECT_EQ(o.message->focus, c.focus) << c.name;
        EXPECT_EQ(o.message->row, c.row) << c.name;
        EXPECT_EQ(o.message->column, c.column) << c.name;
        // A refused reading must leave the run marked as unusable, so that nothing is calculated
        // from partly read spans.
        EXPECT_FALSE(run.spanDataValid) << c.name;
    }
}

// The pair reported is the one found first in tower order, and the marked cell is the later tower
// of the pair. Towers 2 and 5 give column 5 + 1 = 6, towers 2 and 3 give column 4.
TEST(TensionStringingCheck, DuplicateTowerNumbersNameTheFirstPair) {
    struct Case {
        std::vector<std::string> towers;  // positions 1 .. 5
        std::string text;
        int column;
    } cases[] = {
        {{"1", "X", "3", "4", "X"}, " 第 2 号与第 5 号的杆塔号重复 ", 6},
        {{"1", "X", "X", "4", "X"}, " 第 2 号与第 3 号的杆塔号重复 ", 4},
        {{"1", "2", "3", "4", "1"}, " 第 1 号与第 5 号的杆塔号重复 ", 6},
        {{"1", "x", "3", "4", "X"}, " 第 2 号与第 5 号的杆塔号重复 ", 6},  // letter case ignored
    };
    for (const Case& c : cases) {
        // Five towers need columns 1 to 7, with column 0 unused. Apart from tower numbers and span
        // lengths the grid is blank, without obstacle or sag, so the test also shows that
        // duplicates are reported before that lack is.
        Cells cells(11, std::vector<std::string>(8));
        for (int j = 1; j <= 5; ++j) cells[1][static_cast<std::size_t>(j + 1)] = c.towers[static_cast<std::size_t>(j - 1)];
        for (int k = 1; k <= 6; ++k) cells[2][static_cast<std::size_t>(k)] = "100";
        PageOne p = pageOne();
        p.towerCount = 5;
        SpanRun run;
        const ReadOutcome o = ReadSpanGrid(p, cells, run);
        ASSERT_TRUE(o.message) << c.text;
        EXPECT_EQ(o.message->text, c.text);
        EXPECT_EQ(o.message->row, 1);
        EXPECT_EQ(o.message->column, c.column);
    }
}

// The accepting side of the limits above: 179.9° passes where 180° is refused, and coefficients of
// exactly 1 pass where 0.99 is refused. A height without a distance in row 6 is no obstacle, so
// its missing sign does not matter.
TEST(TensionStringingCheck, AcceptedEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(PageOne&, Cells&)> change;
    } cases[] = {
        {"two towers", [](PageOne&, Cells&) {}},
        {"angle 179.9", [](PageOne&, Cells& c) { c[5][2] = "179.9"; }},
        {"height 0 needs no sign", [](PageOne&, Cells& c) { c[4][2] = "?"; }},
        {"height without distance", [](PageOne&, Cells& c) { c[7][3] = "12"; }},
        {"coefficients of exactly 1", [](PageOne& p, Cells&) { p.exitPulleyCoef = p.pullPulleyCoef = 1; }},
        {"own tension ignores rows 6 to 10",
         [](PageOne& p, Cells& c) {
             // With ObstacleOrSag these cells would be refused twice over: the obstacle at 999 m
             // lies beyond the 300 m span, and no complete obstacle or sag is left. With
             // OwnTension the tension does not come from rows 6 to 10, so they are not checked.
             p.tensionFactor = OwnTension;
             c[6][1] = "999";
             c[6][2] = "";
             c[10][3] = "";
         }},
    };
    for (const Case& c : cases) {
        PageOne p = pageOne();
        Cells cells = sectionCells();
        c.change(p, cells);
        SpanRun run;
        EXPECT_EQ(ReadSpanGrid(p, cells, run).status, ReadStatus::Valid) << c.name;
        EXPECT_TRUE(run.spanDataValid) << c.name;
    }
}

TEST(TensionStringingCheck, ReadsTheRunArraysAndRenamesTheEnds) {
    Cells cells = sectionCells();
    // The end cells may hold anything on entry, here a wrong name and an empty text. The reading
    // overwrites them in the grid itself as well as in towerNo, where 0 is the tensioner and
    // towerCount + 1 the puller.
    cells[1][1] = "x";
    cells[1][4] = "";
    SpanRun run;
    ASSERT_EQ(ReadSpanGrid(pageOne(), cells, run).status, ReadStatus::Valid);
    EXPECT_EQ(cells[1][1], "张力机");
    EXPECT_EQ(cells[1][4], "牵引机");
    EXPECT_EQ(run.towerNo[0], "张力机");
    EXPECT_EQ(run.towerNo[2], "A2");
    EXPECT_EQ(run.towerNo[3], "牵引机");
    EXPECT_EQ(run.spanLength[3], 350);
    EXPECT_EQ(run.signedHeight(1), 10);
    EXPECT_EQ(run.signedHeight(3), -20);
    EXPECT_EQ(run.lineAngle[1], 10 * Pi / 180);
    EXPECT_EQ(run.signedObstacle(2), 30);
    EXPECT_EQ(run.midSpanSag[3], 8);
    // A run-time fault inside the check ends it without a message.
    cells[2][2] = "1e999";
    const ReadOutcome fault = ReadSpanGrid(pageOne(), cells, run);
    EXPECT_EQ(fault.status, ReadStatus::Fault);
    EXPECT_FALSE(fault.message);
    // The same run was read successfully just before, so this shows that a fault withdraws the
    // earlier validity and old data cannot pass for the new grid's.
    EXPECT_FALSE(run.spanDataValid);
}

// ---- step 1 ----------------------------------------------------------------------------------------

TEST(TensionStringingStepOne, ExitTensionsOfASmallSectionByHand) {
    const SpanRun run = readSection();
    StepOneResults r;
    std::vector<std::string> trace;
    std::vector<std::string> notices;
    // A returned message stops the calculation, while the callback receives notices that do not.
    // This section must cause neither.
    const auto stop = ComputeExitTensions(run, 15, 1.01, r, trace, [&](const Message& m) { notices.push_back(m.text); });
    ASSERT_FALSE(stop);
    EXPECT_TRUE(notices.empty());

    // The solvers work with stress and load per unit area, so a nominal area of 100 is used: q =
    // 15 / 100 = 0.15 goes in, and the stress that comes out is multiplied by 100 to give H in
    // newtons.
    const double w = 15, q = 0.15, e = 1.01;
    const double h1 = 10, h2 = 0, h3 = -20;
    // Span 1: neither obstacle nor sag.
    EXPECT_EQ(r.horizontalTension[1], 0);
    // A span without obstacle or sag sets no tension. Its 0 stands for "no value" and later
    // becomes an empty cell in a narrow column.
    EXPECT_EQ(r.exitTension[1], 0);
    // Span 2: the obstacle; the line passes 150 m from A2 at 30 - 5 m below it.
    const double H2 = common::IterateCatenaryStress(150, 30 - 5, -h2, 400, q) * 100;
    const double ca2 = 400 * w / (2 * H2);
    const double cs2 = 0 * w / (2 * H2) / sinh_(ca2);
    // The height of the right support above the lowest point of the catenary. With h = 0 the
    // middle term cs2 vanishes and this is the plain sag H / w * (cosh(l * w / (2H)) - 1);
    // otherwise half the height difference is added with its sign.
    const double fr2 = (H2 / w) * (std::sqrt(cs2 * cs2 + 1) * cosh_(ca2) - 1) + h2 / 2;
    // The span's tension is carried back to the tensioner. Span k has k - 1 blocks before it, and
    // each one passed divides by ε: for span 2 the block at A1 gives one factor of 1/1.01, while
    // the rise of span 1 lies before any block and keeps the factor 1.
    const double S2 = std::pow(e, 0) * h1 + std::pow(e, -1) * h2 - std::pow(e, -1) * fr2;
    const double Tt2 = std::pow(e, -1) * H2 - w * S2;
    near(r.horizontalTension[2], H2, "H2");
    near(r.rightSupportHeight[2], fr2, "f2");
    near(r.exitTension[2], Tt2, "Tt2");
    // Span 3: the sag of 8 m on the height difference's magnitude.
    const double H3 = *common::SolveStressFromSag(8, q, 350, 20) * 100;
    const double ca3 = 350 * w / (2 * H3);
    const double cs3 = 20 * w / (2 * H3) / sinh_(ca3);
    // The solver and cs3 take the magnitude 20, which is harmless in cs3 because it is squared.
    // Here the sign counts: h3 / 2 = -10 lowers the right support towards the lowest point of the
    // line.
    const double fr3 = (H3 / w) * (std::sqrt(cs3 * cs3 + 1) * cosh_(ca3) - 1) + h3 / 2;
    const double S3 = h1 + std::pow(e, -1) * h2 + std::pow(e, -2) * h3 - std::pow(e, -2) * fr3;
    const double Tt3 = std::pow(e, -2) * H3 - w * S3;
    near(r.horizontalTension[3], H3, "H3");
    near(r.exitTension[3], Tt3, "Tt3");
    // By the parabola, span 3 needs about 15 · 350² / (8 · 8) = 28711 N and span 2 about 15 · 150
    // · 250 / (2 · 25) = 11250 N. The friction and height terms are far too small to close that
    // gap, so span 3 must be the control span checked below.
    ASSERT_GT(Tt3, Tt2);

    // The list, the control span and the largest tension.
    const ExitTensionList shown = ShowExitTensions(run, r);
    ASSERT_TRUE(shown.hasControlSpan);
    EXPECT_EQ(shown.controlSpan, "A2 - 牵引机");
    // The largest tension is shown in whole newtons with halves rounded up, while the list cells
    // show kN with one decimal.
    EXPECT_EQ(shown.largest, std::to_string(static_cast<long>(std::floor(Tt3 + 0.5))));
    ASSERT_EQ(shown.list.columns.size(), 4u);
    EXPECT_EQ(shown.list.columns[0].header, "档号");
    EXPECT_EQ(shown.list.columns[0].widthTwips, 2400);
    EXPECT_EQ(shown.list.columns[1].header, "张力机 - A1");
    EXPECT_EQ(shown.list.columns[1].widthTwips, 300);  // no tension: a narrow empty column
    EXPECT_EQ(shown.list.columns[2].widthTwips, 1290);
    ASSERT_EQ(shown.list.rows.size(), 1u);
    EXPECT_EQ(shown.list.rows[0].cells[0], "对应张力机出口张力 Tt(kN)");
    EXPECT_EQ(shown.list.rows[0].cells[1], "");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", Tt3 / 1000);
    EXPECT_EQ(shown.list.rows[0].cells[3], buf);

    // The trace: four items and a line break per span.
    ASSERT_EQ(trace.size(), 15u);
    EXPECT_EQ(trace[0], "水平张力1=0.000");
    // The length is given explicitly because the item contains a NUL character; built from the
    // literal alone the string would end after the carriage return. Each span fills five items, so
    // span k starts at 5(k - 1) and this one closes span 1.
    EXPECT_EQ(trace[4], std::string("\r\0", 2));
    EXPECT_EQ(trace[5].rfind("水平张力2=", 0), 0u);
    EXPECT_EQ(trace[6], "S2=0.000");
}

TEST(TensionStringingStepOne, SpanOneAndUnitCoefficient) {
    // Span 1 has no block before it: Tt = H + w (f右 - h); with ε = 1 every span's exit tension
    // is its right-support tension less w times the rise from the tensioner.
    Cells cells = sectionCells();
    // A sag in span 1 as well, so that it gets a tension of its own instead of the 0 it has in the
    // plain section.
    cells[10][1] = "6";
    SpanRun run;
    PageOne p = pageOne();
    p.exitPulleyCoef = 1;
    ASSERT_EQ(ReadSpanGrid(p, cells, run).status, ReadStatus::Valid);
    StepOneResults r;
    std::vector<std::string> trace;
    ASSERT_FALSE(ComputeExitTensions(run, 15, 1, r, trace, {}));
    near(r.exitTension[1], r.horizontalTension[1] + 15 * (r.rightSupportHeight[1] - 10), "span 1");
    // The rises from the tensioner add up to 10 + 0 - 20 = -10 m, so the last term adds 150 N: the
    // tensioner stands 10 m above the puller and has to hold more than the line's tension at the
    // lower end.
    near(r.exitTension[3], r.horizontalTension[3] + 15 * r.rightSupportHeight[3] - 15 * (10 + 0 - 20), "span 3");
}

TEST(TensionStringingStepOne, StopsAndEdgeCases) {
    // An obstacle 150 m from A1 in the rising span 1 (h = 10, l = 300), 35 m below A1: the chord
    // there lies 10 × 150 / 300 = 5 m below A1, so the margin is 35 - 5 - y.
    auto obstacleInSpanOne = [](Cells& c, const char* y) {
        // With y = 30 the margin is 35 - 5 - 30 = 0, which is refused as too high an obstacle;
        // with y = 25 it is 5 m and a tension exists.
        c[6][1] = "150";
        c[7][1] = "35";
        c[8][1] = "+";
        c[9][1] = y;
    };
    // An obstacle 0.001 m below the chord in mid-span 2: the stress iteration gives up.
    auto obstacleOnTheChord = [](Cells& c) {
        // The "+" in row 8 stays from sectionCells. By the parabola a line only 0.001 m below the
        // chord at mid-span would need about 15 · 200 · 200 / (2 · 0.001) = 3e8 N, so no usable
        // tension comes out.
        c[6][2] = "200";
        c[7][2] = "0.001";
        c[9][2] = "0";
    };
    struct Case {
        const char* name;
        std::function<void(Cells&)> change;
        std::string stop;  // "" computes
    } cases[] = {
        {"margin 0", [&](Cells& c) { obstacleInSpanOne(c, "30"); }, "张力机 到 A1 杆地物高度太高 "},
        {"margin above 0", [&](Cells& c) { obstacleInSpanOne(c, "25"); }, ""},
        {"no solution", obstacleOnTheChord,
         "A1 到 A2 杆方程无解。可能1:地物过低,请取消该档地物参数;可能2:地物过高,导线张力太大,请检查地物参数。 "},
        {"no solution, but a sag",
         [&](Cells& c) {
             // The same unsolvable obstacle, but the span also has a sag of 10 m. The sag then
             // gives the tension, about 15 · 400² / (8 · 10) = 30000 N, and the calculation goes
             // on instead of stopping.
             obstacleOnTheChord(c);
             c[10][2] = "10";
         },
         ""},
    };
    for (const Case& c : cases) {
        Cells cells = sectionCells();
        c.change(cells);
        SpanRun run;
        ASSERT_EQ(ReadSpanGrid(pageOne(), cells, run).status, ReadStatus::Valid) << c.name;
        run.computeSlopeCos();
        StepOneResults r;
        std::vector<std::string> trace;
        const auto stop = ComputeExitTensions(run, 15, 1.01, r, trace, {});
        if (c.stop.empty()) {
            EXPECT_FALSE(stop) << c.name;
        } else {
            ASSERT_TRUE(stop) << c.name;
            EXPECT_EQ(stop->text, c.stop) << c.name;
            EXPECT_EQ(stop->title, "参数错误") << c.name;
            EXPECT_EQ(stop->style, MessageStyle::Plain) << c.name;
        }
        // The name is wrapped in std::string because comparing two const char* would compare
        // addresses, not text.
        if (std::string(c.name) == "no solution, but a sag")
            near(r.horizontalTension[2], *common::SolveStressFromSag(10, 0.15, 400, 0) * 100, "the sag's tension");
        if (std::string(c.name) == "margin above 0") {
            EXPECT_GT(r.horizontalTension[1], 0);
        }
    }
}

// Equal tensions name the first span, and tensions of 0 or less do not compete. When none is
// positive there is no control span and both texts stay empty. The 2500.5 shows the rounding: a
// half goes up to 2501, not to the even 2500.
TEST(TensionStringingStepOne, ControlSpanRules) {
    struct Case {
        std::vector<double> tensions;  // spans 1..3
        bool found;
        std::string span, largest;
    } cases[] = {
        {{5000, 7000, 7000}, true, "A1 - A2", "7000"},
        {{-100, 0, 2500.5}, true, "A2 - 牵引机", "2501"},
        {{-100, 0, -5}, false, "", ""},
    };
    SpanRun run = readSection();
    for (const Case& c : cases) {
        StepOneResults r;
        // The tensions are put straight into the results, so the run serves only for the tower
        // names in the span's text.
        for (int k = 1; k <= 3; ++k) r.exitTension[k] = c.tensions[static_cast<std::size_t>(k - 1)];
        const ExitTensionList l = ShowExitTensions(run, r);
        EXPECT_EQ(l.hasControlSpan, c.found);
        EXPECT_EQ(l.controlSpan, c.span);
        EXPECT_EQ(l.largest, c.largest);
    }
}

// ---- step 2 ----------------------------------------------------------------------------------------

StepTwoInputs stepTwo() {
    StepTwoInputs in;
    in.tensionFactor = ObstacleOrSag;
    // The set tension is that of one line; the formulas below multiply it by ropeCount. ropeWeight
    // belongs to the lines being strung, pullingRopeWeight to the rope that draws them.
    in.setTension = 30000;
    in.ropeCount = 2;
    in.ropeWeight = 15;
    in.pullingRopeWeight = 10;
    in.exitPulleyCoef = 1.01;
    in.pullPulleyCoef = 1.02;
    in.ropePulleyCoef = 1.015;
    return in;
}

TEST(TensionStringingStepTwo, Checks) {
    // The first text is the tension set by the user, the second the largest one calculated in step
    // one. Equality passes (28000 against 28000) and 27999 does not; an empty second text means
    // there is no bound. An empty weight of the pulling rope is refused, but an entered "0" is
    // accepted.
    struct Case {
        PageTwo in;
        std::string text, focus;
    } cases[] = {
        {{"", "28000", 1.01, "1", "10"}, " 请输入: 张力机整定张力值 ", "Text整定张力"},
        {{"27999", "28000", 1.01, "1", "10"}, " 张力机整定张力值不能小于计算出的最大张力 ", "Text整定张力"},
        {{"28000", "28000", 0.99, "1", "10"}, " 请输入: 滑轮对牵引用绳阻力系数 ", "Text_钢丝阻力系数"},
        {{"28000", "28000", 1, "", "10"}, " 请选择 被牵线绳根数 ", "Combo导线根数"},
        {{"28000", "28000", 1, "1", ""}, " 请输入: 牵引用绳单位长度自重(N/m) ", "Text钢丝绳自重"},
        {{"28000", "28000", 1, "1", "0"}, "", ""},
        {{"0", "", 1.01, "1", "0"}, "", ""},  // own tension: no bound
    };
    for (const Case& c : cases) {
        const auto m = CheckStepTwo(c.in);
        if (c.text.empty()) {
            EXPECT_FALSE(m) << c.in.setTensionText;
            continue;
        }
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->text, c.text);
        EXPECT_EQ(m->title, "缺少参数");
        EXPECT_EQ(m->style, MessageStyle::Plain);
        EXPECT_EQ(m->focus, c.focus);
    }
}

// With ObstacleOrSag the coefficient is the mean of both, (1.01 + 1.03) / 2 = 1.02. With
// OwnTension the exit coefficient plays no part and the pulling coefficient 1.03 is used
// unchanged.
TEST(TensionStringingStepTwo, EffectiveCoefficientByMode) {
    StepTwoInputs in = stepTwo();
    in.pullPulleyCoef = 1.03;
    EXPECT_DOUBLE_EQ(EffectivePulleyCoef(in), 1.02);
    in.tensionFactor = OwnTension;
    EXPECT_DOUBLE_EQ(EffectivePulleyCoef(in), 1.03);
}

TEST(TensionStringingStepTwo, PullerForcesByHand) {
    const SpanRun run = readSection();
    StepTwoInputs in = stepTwo();
    in.pullPulleyCoef = 1.03;  // the puller force uses ε_p itself, not the mean with ε_t
    std::vector<std::string> trace;
    const PullerForces f = ComputePullerForces(run, in, trace);
    const double h[4] = {0, 10, 0, -20};
    const double ep = 1.03, er = 1.015, Ts = 30000, nc = 2, w = 15, wr = 10;
    const int n = 2;
    // The line head is at tower i: the spans up to i hold the strung lines and those beyond hold
    // the pulling rope, each side with its own weight and block coefficient. S1 counts the blocks
    // from span j up to the head, S2 those from span j to the puller, so the last span gets the
    // exponent 0. For i = 1: S1 = 10.3, S2 = -20, Tp = 62727 + 313.6 - 200 = 62840.6 N.
    for (int i = 1; i <= n; ++i) {
        double S1 = 0, S2 = 0;
        for (int j = 1; j <= i; ++j) S1 += h[j] * std::pow(ep, i - j + 1);
        for (int j = i + 1; j <= n + 1; ++j) S2 += h[j] * std::pow(er, n - j + 1);
        const double Tp = nc * Ts * std::pow(ep, i) * std::pow(er, n - i) + w * nc * std::pow(er, n - i) * S1 + wr * S2;
        near(f.force[i], Tp, "Tp" + std::to_string(i));
    }
    ASSERT_EQ(f.list.columns.size(), 3u);
    EXPECT_EQ(f.list.columns[0].header, "导线被牵引到杆号");
    EXPECT_EQ(f.list.columns[0].widthTwips, 2100);
    EXPECT_EQ(f.list.columns[2].header, "A2");
    EXPECT_EQ(f.list.columns[2].widthTwips, 1200);
    EXPECT_EQ(f.list.rows[0].cells[0], "对应牵引机牵引力 Tp(N)");
    const double largest = std::max(f.force[1], f.force[2]);
    EXPECT_EQ(f.largest, std::to_string(static_cast<long>(std::floor(largest + 0.5))));
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[0].rfind("牵引力1=", 0), 0u);
}

TEST(TensionStringingStepTwo, PullerForceEdgeCases) {
    Cells cells = sectionCells();
    // Clearing the heights is enough; the signs left in row 4 are ignored for a height of 0.
    for (int c = 1; c <= 3; ++c) cells[3][static_cast<std::size_t>(c)] = "";  // level spans
    SpanRun run;
    ASSERT_EQ(ReadSpanGrid(pageOne(), cells, run).status, ReadStatus::Valid);
    StepTwoInputs in = stepTwo();
    in.ropeCount = 1;
    // With level spans, coefficients of 1 and a single line, all terms but the set tension vanish.
    // The force must then be exactly 30000 N at both towers, and the overload value 30000 · 1.1 =
    // 33000.
    in.pullPulleyCoef = in.ropePulleyCoef = 1;
    std::vector<std::string> trace;
    PullerForces f = ComputePullerForces(run, in, trace);
    EXPECT_EQ(f.force[1], 30000);
    EXPECT_EQ(f.force[2], 30000);
    EXPECT_EQ(OverloadValue(f.largest, "1.1"), "33000");

    // Two lines double the line terms, not the rope term w_r × S2 (S2 = 0 × 1.015 - 20 at A1).
    const SpanRun inclined = readSection();
    StepTwoInputs x = stepTwo();
    x.ropeCount = 1;
    const double one = ComputePullerForces(inclined, x, trace).force[1];
    x.ropeCount = 2;
    const double two = ComputePullerForces(inclined, x, trace).force[1];
    const double ropeTerm = 10 * (0 * 1.015 - 20);
    // The rope term is 10 · (-20) = -200 N. One line gives 31014.295 N and two give 62228.59 N;
    // with the rope term taken out, 62428.59 is twice 31214.295. Doubling the whole force would
    // count the single pulling rope twice.
    near(two - ropeTerm, 2 * (one - ropeTerm), "two lines");
}

TEST(TensionStringingStepTwo, OverloadValue) {
    // Each row holds a single pair, hence the [0] below, and the expected texts follow in the same
    // order. The value is in whole newtons, 10001 · 1.1 = 11001.1 giving "11001", and a text that
    // is no number counts as 0.
    const std::pair<const char*, const char*> cases[][1] = {{{"10000", "1.1"}}, {{"10001", "1.1"}}, {{"", "1.1"}},
                                                            {{"10000", "1.2"}}, {{"10000", "abc"}}};
    const char* expected[] = {"11000", "11001", "0", "12000", "0"};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(OverloadValue(cases[i][0].first, cases[i][0].second), expected[i]) << i;
}

TEST(TensionStringingStepTwo, RopeLengthIsTheSumOfCatenaryLengths) {
    const SpanRun run = readSection();
    const StepTwoInputs in = stepTwo();
    // Again the nominal area of 100: 0.15 is ropeWeight / 100 and 300 is setTension / 100. The
    // same stress serves for the three spans.
    const double q = 0.15, s = 300;
    auto len = [&](double h, double l) {
        // The arc length of a catenary between supports of different height. The level 400 m span
        // gives 4000 · sinh(0.1) = 400.667 m. The height is squared, so the falling span 3 can be
        // passed as 20.
        return std::sqrt(h * h + std::pow(2 * s / q * sinh_(q * l / (2 * s)), 2));
    };
    const double sum = len(10, 300) + len(0, 400) + len(20, 350);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", sum);
    EXPECT_EQ(RopeLengthText(run, in), buf);
}

TEST(TensionStringingStepTwo, RopePressuresAndBlockLoadsByHand) {
    const SpanRun run = readSection();
    const StepTwoInputs in = stepTwo();
    const double ee = EffectivePulleyCoef(in);
    ASSERT_DOUBLE_EQ(ee, 1.015);
    std::vector<std::string> trace;
    const RopePressures p = ComputeRopeDownPressures(run, in, ee, trace);
    // Index 0 is padding so that k is the span number. h keeps the sign for slopes and rises, a is
    // the magnitude for the chord length, and c is the cosine of the chord's slope that
    // computeSlopeCos supplies to the run.
    const double h[4] = {0, 10, 0, -20}, a[4] = {0, 10, 0, 20}, l[4] = {0, 300, 400, 350};
    double c[4] = {0};
    for (int k = 1; k <= 3; ++k) c[k] = l[k] / std::sqrt(a[k] * a[k] + l[k] * l[k]);
    const double Ts = 30000, nc = 2, w = 15, wr = 10, er = 1.015;
    const int n = 2;
    double minimum[4] = {0};
    for (int i = 0; i <= n - 1; ++i)
        for (int k = i + 1; k <= n; ++k) {
            // i is the position of the line head, 0 being the tensioner, and k a tower ahead of it
            // that still carries only the pulling rope. For two towers the pairs are (0,1), (0,2)
            // and (1,2).
            double A = 0, B = 0;
            for (int j = 1; j <= i; ++j) A += std::pow(ee, i - j + 1) * h[j] / c[j];
            for (int m = i + 1; m <= k + 1; ++m) B += std::pow(er, k - m + 1) * h[m];
            // The last term of the sum, m = k + 1, has the exponent 0 and is the full rise of the
            // span after tower k. Taking half of it away puts T at the middle of that span, where
            // the conversion to H below applies.
            B -= h[k + 1] / 2;
            const double T = nc * Ts * std::pow(ee, i) * std::pow(er, k - i) + std::pow(er, k - i) * w * nc * A + wr * B;
            const double s = a[k + 1] * a[k + 1] * 0.5 / (l[k + 1] * l[k + 1]);
            const double T2 = std::sqrt(T * T - wr * wr * (l[k + 1] * l[k + 1] * 0.5) * (1 + s) / c[k + 1]);
            // The larger root of (1 + s)H² - T·H + wr²·l²/(8c) = 0, which turns the mid-span
            // tension T into its horizontal part. The cosine enters to the first power here but
            // squared in the block loads further down, so the two expressions cannot be swapped.
            const double H = ((T2 + T) * 0.5) / (s + 1);
            // Half the rope's weight in the two adjoining spans, l / c being the chord length,
            // plus the part of H that the change of slope at the tower presses down. If the line
            // climbs more steeply after the tower than before it, that second part is negative and
            // can lift the rope off the block.
            const double W = (l[k + 1] / c[k + 1] + l[k] / c[k]) * wr * 0.5 + (h[k] / l[k] - h[k + 1] / l[k + 1]) * H;
            near(p.pressure[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)], W,
                 "W(" + std::to_string(i) + "," + std::to_string(k) + ")");
            // 0 means "not set yet", so the first pressure is taken whatever its sign; afterwards
            // the smaller one wins.
            if (minimum[k] == 0 || W < minimum[k]) minimum[k] = W;
        }
    near(p.minimum[1], minimum[1], "min 1");
    near(p.minimum[2], minimum[2], "min 2");
    // List3: the head positions 张力机 and A1; a tower whose smallest pressure is not positive
    // is marked in red.
    ASSERT_EQ(p.list.columns.size(), 3u);
    EXPECT_EQ(p.list.columns[0].header, "      架空线牵引到杆号 ---->");
    EXPECT_EQ(p.list.columns[0].widthTwips, 3500);
    EXPECT_EQ(p.list.columns[1].header, "张力机");
    EXPECT_EQ(p.list.columns[2].header, "A1");
    ASSERT_EQ(p.list.rows.size(), 2u);
    for (int k = 1; k <= 2; ++k) {
        const ListRow& row = p.list.rows[static_cast<std::size_t>(k - 1)];
        // Written as a negated comparison so that a pressure of exactly 0 also counts as lifting.
        // In this section both towers press down, since the slope drops at each: from 1/30 to 0 at
        // A1 and from 0 to -20/350 at A2.
        const bool lifts = !(minimum[k] > 0);
        EXPECT_EQ(row.cells[0], run.towerNo[k] + (lifts ? "号杆滑车牵引绳下压力 Wk(kN) (上扬)" : "号杆滑车牵引绳下压力 Wk(kN)"));
        EXPECT_EQ(row.colour, lifts ? 2 : 0);
    }
    EXPECT_EQ(p.list.rows[0].cells[2], "");  // the head at A1: nothing on A1's own block

    // The block loads with the lines through to the puller.
    std::vector<std::string> notices;
    const BlockLoads b = ComputeBlockLoads(run, in, ee, trace, [&](const Message& m) { notices.push_back(m.text); });
    double Td[4] = {0}, front[4] = {0}, back[4] = {0};
    for (int D = 1; D <= 3; ++D) {
        double sum = 0;
        // Each power is the mean of its values before and after the block at D, as in the set
        // tension's term below. For D = 1 the sum is 10 · 1.0075, so Td = 30225 + 151.125 =
        // 30376.125 N, for one line.
        for (int j = 1; j <= D; ++j) sum += h[j] * (std::pow(ee, D - j + 1) + std::pow(ee, D - j)) / 2;
        Td[D] = Ts * (std::pow(ee, D - 1) + std::pow(ee, D)) / 2 + w * sum;
        const double s = a[D] * a[D] * 0.5 / (l[D] * l[D]);
        const double T2 = std::sqrt(Td[D] * Td[D] - w * w * (l[D] * l[D] * 0.5) * (1 + s) / (c[D] * c[D]));
        const double H = ((T2 + Td[D]) * 0.5) / (s + 1);
        near(b.strungSpanTension[D], H, "H" + std::to_string(D));
        // Span D gives the angle ahead of position D - 1 and the one behind position D. A rise
        // towards D flattens or reverses the first and steepens the second. front[3] and back[0]
        // have no span and stay 0, which the loop over 0 to 3 compares too.
        front[D - 1] = std::atan(w * 0.5 * l[D] / (H * c[D]) - h[D] / l[D]);
        back[D] = std::atan(w * 0.5 * l[D] / (H * c[D]) + h[D] / l[D]);
    }
    for (int D = 0; D <= 3; ++D) {
        near(b.frontAngle[D], front[D], "θA" + std::to_string(D));
        near(b.backAngle[D], back[D], "θB" + std::to_string(D));
    }
    const double alpha[3] = {0, 10 * Pi / 180, 0};
    for (int D = 1; D <= 2; ++D) {
        const double tA = front[D], tB = back[D], al = alpha[D];
        const double total = nc * Td[D];
        // The length of the sum of two unit pulls leaving the block: along the line, across it
        // because of the line angle, and downwards. Multiplied by the tension of all lines it is
        // the load on the hanger.
        const double R = std::sqrt(std::pow(std::cos(al / 2) * (std::cos(tA) - std::cos(tB)), 2) +
                                   std::pow((std::cos(tB) + std::cos(tA)) * std::sin(al / 2), 2) +
                                   std::pow(std::sin(tB) + std::sin(tA), 2));
        near(b.hangerTension[D], R * total, "T合" + std::to_string(D));
        // With a line angle the block leans out of the vertical, and the wrap follows from the
        // resultant as 2·asin(R/2). Without one the tilt is exactly 0, even if unequal angles
        // leave a small pull along the line, and the wrap is the plain sum of both angles, which
        // keeps its sign when the line lifts.
        if (al != 0) {
            near(b.blockTilt[D], std::acos((std::sin(tB) + std::sin(tA)) / R), "γ1");
            near(b.wrapAngle[D], 2 * std::asin(R * total * 0.5 / total), "φ1");
        } else {
            EXPECT_EQ(b.blockTilt[D], 0);
            near(b.wrapAngle[D], tA + tB, "φ2");
        }
    }
    EXPECT_TRUE(notices.empty());
    // List4: 1 + 2 × 5 + 1 items; tower 1 blue, tower 2 red, the puller blue again.
    ASSERT_EQ(b.list.rows.size(), 12u);
    EXPECT_EQ(b.list.columns[0].header, "杆号");
    EXPECT_EQ(b.list.columns[1].widthTwips, 2400);
    EXPECT_EQ(b.list.columns[2].widthTwips, 5700);
    EXPECT_EQ(b.list.rows[0].cells[0], "张力机");
    EXPECT_EQ(b.list.rows[0].colour, 0);
    EXPECT_EQ(b.list.rows[1].cells[0], "A1");
    EXPECT_EQ(b.list.rows[1].colour, 1);
    EXPECT_EQ(b.list.rows[6].colour, 2);
    EXPECT_EQ(b.list.rows[11].cells[0], "牵引机");
    EXPECT_EQ(b.list.rows[11].cells[1], "导线后倾角 θB");
    EXPECT_EQ(b.list.rows[11].colour, 1);
    const char* names[] = {"导线后倾角 θB", "导线前倾角 θA", "滑轮导线包络角 φ", "滑轮吊绳所受张力 T合(N)", "滑车倾斜角 γ"};
    // Tower D's five rows start at 1 + 5(D - 1), so the tilt, last of the five, is in row 5 for A1
    // and row 10 for A2.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.list.rows[static_cast<std::size_t>(1 + i)].cells[1], names[i]);
    // Tower A2 has no line angle: γ = 0 leaves its cell empty.
    EXPECT_EQ(b.list.rows[10].cells[2], "");
    EXPECT_NE(b.list.rows[5].cells[2], "");
    // The tensioner's and the puller's angles without their sign.
    EXPECT_EQ(b.list.rows[0].cells[2], LastChars(common::FormatAngleDms(front[0]), 9));
    EXPECT_EQ(b.list.rows[11].cells[2], LastChars(common::FormatAngleDms(back[3]), 9));
    // A tower's angle keeps its sign, because a negative one tells that the line rises away from
    // the block; only the two ends are cut to nine characters.
    EXPECT_EQ(b.list.rows[1].cells[2], common::FormatAngleDms(back[1]));
}

TEST(TensionStringingStepTwo, LevelSpansWithoutAngles) {
    Cells cells = sectionCells();
    for (int c = 1; c <= 4; ++c) {
        // Column 4 belongs to the puller in the angle row but has no span in the height row.
        if (c <= 3) cells[3][static_cast<std::size_t>(c)] = "";
        cells[5][static_cast<std::size_t>(c)] = "";
    }
    SpanRun run;
    ASSERT_EQ(ReadSpanGrid(pageOne(), cells, run).status, ReadStatus::Valid);
    run.computeSlopeCos();
    std::vector<std::string> trace, notices;
    const StepTwoInputs in = stepTwo();
    const BlockLoads b = ComputeBlockLoads(run, in, 1.015, trace, [&](const Message& m) { notices.push_back(m.text); });
    EXPECT_TRUE(notices.empty());
    for (int D = 1; D <= 2; ++D) {
        // On level spans the cosine is 1 and the slope 0, so the angle ahead of tower D depends on
        // span D + 1 alone.
        const double expected = std::atan(15 * 0.5 * run.spanLength[D + 1] / (b.strungSpanTension[D + 1] * 1.0));
        near(b.frontAngle[D], expected, "θA");
        EXPECT_GT(b.backAngle[D], 0);
        near(b.wrapAngle[D], b.frontAngle[D] + b.backAngle[D], "φ");
        EXPECT_EQ(b.blockTilt[D], 0);
    }
    EXPECT_EQ(b.list.rows[5].cells[2], "");
    EXPECT_EQ(b.list.rows[10].cells[2], "");
}

TEST(TensionStringingStepTwo, UpliftWarningsInOrder) {
    // Steep climbs after towers 1 and 2 lift the lines off both blocks.
    Cells cells = sectionCells();
    // Both rows are replaced whole, so the unused column 0 has to be written too. The slopes are
    // 0, 120/400 = 0.3 and 300/350 ≈ 0.86, while the line's own weight adds only about 15 · 400 /
    // (2 · 30000) = 0.1 to the angle, too little to hold it down at either tower.
    cells[3] = {"", "0", "120", "300", ""};
    cells[4] = {"", "", "+", "+", ""};
    SpanRun run;
    ASSERT_EQ(ReadSpanGrid(pageOne(), cells, run).status, ReadStatus::Valid);
    run.computeSlopeCos();
    std::vector<std::string> trace;
    std::vector<Message> notices;
    // The uplift messages come through the callback in tower order and do not stop the
    // calculation.
    ComputeBlockLoads(run, stepTwo(), 1.015, trace, [&](const Message& m) { notices.push_back(m); });
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "A1 号杆导线上扬！请采取措施。 ");
    EXPECT_EQ(notices[1].text, "A2 号杆导线上扬！请采取措施。 ");
    EXPECT_EQ(notices[0].title, "提示");
}

TEST(TensionStringingStepTwo, TooSmallATensionIsARunTimeFault) {
    const SpanRun run = readSection();
    StepTwoInputs in = stepTwo();
    in.setTension = 1;
    // For head 0 and tower 1, T = 2.03 + 500 · 10.15 ≈ 5077 N, so T² ≈ 2.6e7, while the rope's
    // weight term is 500² · 400² / 2 = 2e10. The root's argument is negative, and that must
    // surface as an ArithmeticError, not as a NaN in the lists.
    in.pullingRopeWeight = 500;
    std::vector<std::string> trace;
    EXPECT_THROW(ComputeRopeDownPressures(run, in, 1.015, trace), common::ArithmeticError);
}

// ---- the record and the grid -------------------------------------------------------------------------

TEST(TensionStringingRecord, SafetyFactorBeforeSaving) {
    // The factor must be at least 1. Empty and non-numeric texts fail the same test and give the
    // same message.
    const std::pair<const char*, bool> cases[] = {{"0.9", false}, {"", false}, {"abc", false}, {"1", true}, {"1.1", true}};
    for (const auto& [factor, passes] : cases) {
        const auto m = SaveCheck(factor);
        EXPECT_EQ(!m, passes) << factor;
        if (m) {
            EXPECT_EQ(m->text, " 请输入: 牵引机过载保安值 ");
            EXPECT_EQ(m->title, "缺少参数");
        }
    }
}

TEST(TensionStringingRecord, ResultRowsWithTheirFormats) {
    StepOneResults one;
    one.horizontalTension[1] = 1234.5;
    one.exitTension[2] = 28000;
    PullerForces forces;
    forces.force[1] = 40000;
    RopePressures pressures;
    pressures.minimum[1] = -300;
    BlockLoads blocks;
    blocks.backAngle[1] = -0.5;
    blocks.hangerTension[2] = 1250;
    // Nine rows with a caption in column 0. Span values go into the column of their span and tower
    // values into column D + 1, so force[1] lands in column 2. An empty optional leaves the cell
    // as it is, whereas an empty text clears it; the two must not be mixed up.
    const ResultCells rows = ResultRows(2, one, forces, pressures, blocks);
    ASSERT_EQ(rows.size(), 9u);
    ASSERT_EQ(rows[0].size(), 5u);
    EXPECT_EQ(*rows[0][0], "对应导线水平张力 H(kN)");
    EXPECT_EQ(*rows[8][0], "滑车上牵引绳最小下压力 Wk(kN)");
    EXPECT_EQ(*rows[0][1], "1.2");
    EXPECT_EQ(*rows[0][2], "");  // zero: an empty cell
    EXPECT_FALSE(rows[0][4]);     // the puller column is not touched
    EXPECT_EQ(*rows[1][2], "28.0");
    EXPECT_EQ(*rows[2][1], "");   // no force at the tensioner
    EXPECT_EQ(*rows[2][2], "40.0");
    EXPECT_EQ(*rows[3][2], "-28°38′52″");
    // 1250 N is 1.25 kN, which is shown as 1.3: the format rounds this half up, where a plain
    // "%.1f" would commonly give 1.2.
    EXPECT_EQ(*rows[7][3], "1.3");
    EXPECT_FALSE(rows[8][1]);  // the tensioner's cell keeps its text
    EXPECT_EQ(*rows[8][2], "-0.3");
}

// Rows 6 to 9, the obstacle, share one caption colour and row 10, the sag, has another. OwnTension
// ends the editable rows at 5, in keeping with the check that ignores rows 6 to 10 in that mode.
// Without a mode there is no height to set.
TEST(TensionStringingGrid, CaptionsHeightsAndNormalisation) {
    EXPECT_EQ(SpanGridCaption(0), "序号(后-前)");
    EXPECT_EQ(SpanGridCaption(10), "另需考虑中点控制弛度时 f(m)");
    EXPECT_EQ(SpanGridCaptionColour(5), 0);
    EXPECT_EQ(SpanGridCaptionColour(6), 1);
    EXPECT_EQ(SpanGridCaptionColour(9), 1);
    EXPECT_EQ(SpanGridCaptionColour(10), 2);
    struct H {
        const char* mode;
        int n;
        std::optional<int> twips;
    } heights[] = {{ObstacleOrSag, 1, 2775}, {ObstacleOrSag, 7, 2775}, {ObstacleOrSag, 8, 3015},
                   {OwnTension, 7, 1500},    {OwnTension, 30, 1740},   {"", 5, std::nullopt}};
    for (const H& h : heights) EXPECT_EQ(GridHeightTwips(h.mode, h.n), h.twips) << h.mode << h.n;
    EXPECT_EQ(LastEditableRow(ObstacleOrSag), 10);
    EXPECT_EQ(LastEditableRow(OwnTension), 5);
    // Names and signs are only trimmed. Number rows lose their minus, as the sign has a row of its
    // own, so "-12.5" in row 3 becomes "12.5". An empty cell stays empty, but a text that is no
    // number becomes "0.".
    const std::tuple<int, const char*, const char*> cells[] = {
        {1, "  A 12 ", "A 12"}, {4, " + ", "+"}, {8, " - ", "-"}, {3, "-12.5", "12.5"}, {5, "-0.5", "0.5"},
        {2, "", ""},           {6, "abc", "0."}};
    for (const auto& [row, in, out] : cells) EXPECT_EQ(NormaliseCell(row, in), out) << row << in;
    EXPECT_EQ(TowerCountOf("5"), 5);
    // An empty choice gives 0, the count that ReadSpanGrid refuses with the request to choose the
    // number of towers.
    EXPECT_EQ(TowerCountOf(""), 0);
    // The nine are characters, not bytes: the degree, minute and second signs take several bytes
    // each in UTF-8, and a byte count would cut into the angle.
    EXPECT_EQ(LastChars("+28°38′52″", 9), "28°38′52″");
}

}  // namespace
}  // namespace kesta::calc::j::tension_stringing

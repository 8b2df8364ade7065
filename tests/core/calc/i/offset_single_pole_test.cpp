// The offset single-pole erection: the pole's weight and centre, the rigging before lifting and
// the forces over the lifting angle.
#include "calc/i/offset_single_pole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/numbers/arith.h"
#include "support/offset_single_pole_cases.h"

namespace kesta::calc::i::offset_single_pole {
namespace {

using test::OffsetPole;

LiftingInput basic(const char* position, int points) { return OffsetPole(position, points); }

std::string label(const LiftingResult& r, const char* name) { return r.label(name); }

// The pole page's pair: one column and the attached weight.
TEST(OffsetSinglePoleWeight, PairOfThePolePage) {
    struct Case {
        const char* what;
        double h, dS, dB, DS, DB, P, Pa, ha;
        double j, k;
    } cases[] = {
        // Uniform (the held 0.01 / 0.02): half the height.
        {"uniform", 15, 0.01, 0.01, 0.02, 0.02, 20, 0, 0, 20, 7.5},
        // k单 = 10/4·0.26/0.15 = 4.3333; k = (10·4.3333 + 8·2) / 12.
        {"tapered with an attached weight", 10, 0.1, 0.3, 0.2, 0.4, 10, 2, 8, 12, 4.944444444},
    };
    for (const Case& c : cases) {
        erected::PoleShape pole;
        pole.height = c.h;
        pole.innerSmall = c.dS;
        pole.innerBig = c.dB;
        pole.outerSmall = c.DS;
        pole.outerBig = c.DB;
        pole.singleWeight = c.P;
        pole.lowerArmWeight = c.Pa;
        pole.lowerArmHeight = c.ha;
        const auto mass = PoleWeightAndCentre(pole);
        EXPECT_NEAR(mass.weight, c.j, 1e-9) << c.what;
        EXPECT_NEAR(mass.centre, c.k, 1e-8) << c.what;
    }
}

// The rope lengths before lifting, by hand: AF = √(8² − 0.5²) = 7.984360; FH = n ± m;
// L初 = √(AF² + FH² − 2·AF·FH·cos(180° − 60°)); one rope fall: L牵引绳 = L初 + 15. The pole's
// pair j = 20, k = 7.5 and its height 15.
TEST(OffsetSinglePoleRigging, RopeLengthsAndPairByPosition) {
    struct Case {
        const char* position;
        double FH, initial;
        const char* traction;
    } cases[] = {
        {Inner, 21.0, 25.931093, "40.93"},   // √(63.75 + 441 + 21·7.984360)
        {Middle, 20.1, 25.064830, "40.06"},  // m = 0.1
        {Outer, 19.0, 24.009432, "39.01"},   // n − m
    };
    for (const Case& c : cases) {
        const LiftingResult r = RunLifting(basic(c.position, 3), false);
        ASSERT_EQ(r.state, RunState::Finished) << c.position;
        EXPECT_NEAR(r.numbers.AF, 7.984359711, 1e-8);
        EXPECT_NEAR(r.numbers.FH, c.FH, 1e-12) << c.position;
        EXPECT_NEAR(r.numbers.initialRope, c.initial, 1e-5) << c.position;
        EXPECT_EQ(label(r, "LabelL牵引绳"), c.traction) << c.position;
        // O1E1 = 3·2/4 + 6 + 3/2 = 9; O1H = √(9² + 19.99²) with the pole horizontal.
        EXPECT_NEAR(r.numbers.O1E1, 9.0, 1e-12);
        EXPECT_NEAR(r.numbers.O1H, 21.922593, 1e-5);
        // Sling 2 keeps its length r.
        EXPECT_EQ(label(r, "LabelL绳2"), "2.50");
        EXPECT_EQ(label(r, "Label_j计"), "20.0");
        EXPECT_EQ(label(r, "Label_k计"), "7.50");
        EXPECT_EQ(label(r, "Label_H总"), "15");
    }
}

// The trace of the rigging: the computed pair, the gin pole's lean θ3 = 2·asin(0.5/8) and the
// surface angle θ19 (uniform: 90°; tapered 15 m from 0.2 to 0.4 m: atan(150)).
TEST(OffsetSinglePoleRigging, TraceOfTheLyingPole) {
    LiftingInput in = basic(Inner, 3);
    LiftingResult r = RunLifting(in, true);
    EXPECT_EQ(r.trace.rfind("j=20.000; k=7.500; \r\n; 起吊之前; \r\n; θ3=+07°09′59″; AF=7.984; θ19=+90°00′00″; ", 0), 0u)
        << r.trace.substr(0, 200);
    EXPECT_NE(r.trace.find("\r\n; 起吊之后; \r\n; α=+00°00′00″; "), std::string::npos);

    in.poleType = PoleTapered;
    in.pole.outerSmall = 0.2;
    in.pole.outerBig = 0.4;
    in.pole.innerSmall = 0.1;
    in.pole.innerBig = 0.3;
    r = RunLifting(in, true);
    EXPECT_NE(r.trace.find("θ19=+89°37′04″; "), std::string::npos);
    // Equal ends count as uniform.
    in.pole.outerBig = 0.2;
    r = RunLifting(in, true);
    EXPECT_NE(r.trace.find("θ19=+90°00′00″; "), std::string::npos);
}

// Typed weight and centre without moments drive the forces; the trace still shows the computed
// pair; nothing of the structure is shown.
TEST(OffsetSinglePoleRigging, TypedPairDrivesTheForces) {
    LiftingInput in = basic(Inner, 3);
    in.momentsWanted = MomentsNo;
    in.centreKnown = CentreKnownYes;
    in.knownWeight = 30;
    in.knownCentre = 8;
    const LiftingResult r = RunLifting(in, true);
    ASSERT_EQ(r.state, RunState::Finished);
    EXPECT_EQ(label(r, "Label_j计"), "30.0");
    EXPECT_EQ(label(r, "Label_k计"), "8.00");
    EXPECT_EQ(label(r, "Label_H总"), "");
    EXPECT_EQ(r.trace.rfind("j=20.000; k=7.500; ", 0), 0u);
    EXPECT_FALSE(r.extremesGridFilled);
    EXPECT_EQ(r.diagram.size(), 1u);  // the base line only
    for (const char* tx : {"LabelTxBC", "LabelTxCD", "LabelTxDJ"}) EXPECT_EQ(label(r, tx), "") << tx;
    EXPECT_NE(r.trace.find("TxBC=0.000; TxCD=0.000; TxDJ=0.000; "), std::string::npos);
    // M0 = (k − z)·j drives T1: 8·30 against 7.5·20.
    const LiftingResult computed = RunLifting(basic(Inner, 3), false);
    EXPECT_NEAR(r.numbers.T1h / computed.numbers.T1h, 240.0 / 150.0, 1e-9);
}

// "中支式" is "内支式" with m = 0.1.
TEST(OffsetSinglePoleRigging, MiddleIsInnerWithATenthMetre) {
    LiftingInput inner = basic(Inner, 3);
    inner.m = 0.1;
    const LiftingResult a = RunLifting(inner, false);
    const LiftingResult b = RunLifting(basic(Middle, 3), false);
    ASSERT_EQ(a.state, RunState::Finished);
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.rows, b.rows);
}

// The list: eleven columns; with fewer than three lifting points the T2 column is an empty
// header of width 0 and its cells stay empty; with one point T1 shows twice the sling tension.
TEST(OffsetSinglePoleLift, ListColumnsAndLabelsByLiftingPoints) {
    struct Case {
        int points;
        bool bc, cd, t2;
    } cases[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, true}};
    for (const Case& c : cases) {
        const LiftingResult r = RunLifting(basic(Inner, c.points), false);
        ASSERT_EQ(r.state, RunState::Finished) << c.points;
        ASSERT_EQ(r.columns.size(), 11u);
        EXPECT_EQ(r.columns[0].text, "α");
        EXPECT_EQ(r.columns[1].text, "牵引绳长AH(m) ");
        EXPECT_EQ(r.columns[3].text, c.t2 ? "T2(kN/根) " : "");
        EXPECT_EQ(r.columns[3].widthTwips, c.t2 ? 1100 : 0);
        EXPECT_EQ(r.columns[10].text, "抱杆侧拉线张力 P拉线(kN)");
        ASSERT_FALSE(r.rows.empty());
        EXPECT_EQ(r.rows.front().size(), 11u);
        EXPECT_EQ(r.rows.front()[3].empty(), !c.t2);
        EXPECT_EQ(label(r, "LabelTxBC").empty(), !c.bc) << c.points;
        EXPECT_EQ(label(r, "LabelTxCD").empty(), !c.cd) << c.points;
        EXPECT_FALSE(label(r, "LabelTxDJ").empty());
        EXPECT_EQ(label(r, "LabelT2").empty(), !c.t2);
        EXPECT_EQ(label(r, "LabelL绳2").empty(), !c.t2);
        // Rows only for α ≥ 0, the first at exactly zero.
        EXPECT_EQ(r.rows.front()[0], "+00°00′00″");
        const double first = std::stod(r.rows.front()[2]);
        EXPECT_NEAR(first, (c.points == 1 ? 2.0 : 1.0) * r.numbers.T1h, 0.05 * first) << c.points;
    }
}

// With the gin-pole foot outside the pole, the lift starts at zero as with the other positions
// and T1 starts next to its horizontal value; the drop angle ends the lift in black.
TEST(OffsetSinglePoleLift, OuterPositionStartsAtZero) {
    for (int points = 1; points <= 3; ++points) {
        const LiftingResult r = RunLifting(basic(Outer, points), false);
        ASSERT_EQ(r.state, RunState::Finished) << points;
        EXPECT_EQ(r.numbers.firstAlpha, 0.0) << points;
        EXPECT_EQ(r.rows.front()[0], "+00°00′00″") << points;
        const double T1 = std::stod(r.rows.front()[2]) / (points == 1 ? 2.0 : 1.0);
        EXPECT_NEAR(T1, r.numbers.T1h, 0.01 * r.numbers.T1h) << points;
        EXPECT_FALSE(r.dropRed);
        EXPECT_EQ(label(r, "Label_α脱落").substr(0, 1), "+");
        EXPECT_GT(r.numbers.lastAlpha, 0.0);
    }
}

// The failures of the calculation, each with its text and title.
TEST(OffsetSinglePoleLift, Failures) {
    struct Case {
        const char* what;
        std::function<void(LiftingInput&)> change;
        const char* text;
        const char* title;
    } cases[] = {
        // Lifting points all below the centre of gravity: the butt lifts in the first step.
        {"butt lifts", [](LiftingInput& in) { in.q = 4; }, MsgFootLifts, "参数错误"},
        // A gin pole shorter than its spread: ArcSin beyond 1.
        {"x beyond e", [](LiftingInput& in) { in.x = 9; }, MsgRuntimeFailure, ""},
        {"no gin pole", [](LiftingInput& in) { in.e = 0; }, MsgRuntimeFailure, ""},
        // A sling 2 too long for the gin pole: the blocks meet on the flat pass.
        {"blocks touch", [](LiftingInput& in) { in.r = 20; }, MsgBlocksTouch, "参数错误"},
    };
    for (const Case& c : cases) {
        LiftingInput in = basic(Inner, 3);
        c.change(in);
        const LiftingResult r = RunLifting(in, false);
        ASSERT_EQ(r.state, RunState::Failed) << c.what;
        ASSERT_TRUE(r.failure) << c.what;
        EXPECT_EQ(r.failure->text, c.text) << c.what;
        EXPECT_EQ(r.failure->title, c.title) << c.what;
        for (const auto& [name, text] : r.labels) EXPECT_EQ(name.rfind("LabelTx", 0), 0u) << c.what << name;
    }
}

// A stop keeps the rows computed so far and presents nothing.
TEST(OffsetSinglePoleLift, StopKeepsRows) {
    LiftingRun run(basic(Inner, 3), false);
    run.setSlice(0);
    ASSERT_TRUE(run.step());  // before the lift
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.step());
    run.stop();
    EXPECT_FALSE(run.step());
    EXPECT_EQ(run.state(), RunState::Stopped);
    EXPECT_EQ(run.result().rows.size(), 5u);
    EXPECT_EQ(run.result().label("LabelT1"), "");
}

// The moments of the lying pole: extremes in the grid (the remaining columns empty), the base
// line twice, and an eighth extreme is a failure of the scan.
TEST(OffsetSinglePoleMoments, ExtremesAndTheEighthExtreme) {
    const LiftingResult r = RunLifting(basic(Inner, 3), false);
    ASSERT_TRUE(r.extremesGridFilled);
    ASSERT_GE(r.diagram.size(), 2u);
    EXPECT_EQ(r.diagram[0].y1, erected::DiagramBase);
    EXPECT_EQ(r.diagram[1].y1, erected::DiagramBase);
    EXPECT_EQ(r.diagram[1].x2, erected::DiagramWidth);
    EXPECT_FALSE(r.extremesGrid[0][0].empty());
    EXPECT_TRUE(r.extremesGrid[0][6].empty());
    // 1501 strokes for 15 m in steps of 0.01, drawn to the end.
    std::size_t strokes = 0;
    for (const auto& l : r.diagram)
        if (l.y1 == erected::DiagramBase && l.x1 == l.x2) ++strokes;
    EXPECT_GE(strokes, 1500u);

    // Peaks of the magnitude at 1, 2, … 8 m: the slope turns between +20 and −20 at every metre
    // (M = ±10 at the peaks) along a light pole; seven peaks without the last force.
    erected::PoleShape pole;
    pole.height = 10;
    pole.innerSmall = pole.innerBig = 0.01;
    pole.outerSmall = pole.outerBig = 0.02;
    pole.singleWeight = 0.001;
    std::vector<erected::LiftForce> lifts;
    lifts.push_back({0.5, 20.0});
    for (int i = 1; i <= 8; ++i) lifts.push_back({double(i), i % 2 ? -40.0 : 40.0});
    const auto seven = ScanOptions(10, 0, 0);
    EXPECT_EQ(seven.extremeColumns, 7);
    EXPECT_THROW(erected::ScanPoleMoments(pole, 1, lifts, seven), common::ArithmeticError);
    lifts.pop_back();
    EXPECT_NO_THROW(erected::ScanPoleMoments(pole, 1, lifts, seven));
}

}  // namespace
}  // namespace kesta::calc::i::offset_single_pole

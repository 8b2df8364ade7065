// The four-point erection: the structure's weight and centre, the rigging before the lift, the
// lift over the lifting angle with its forces, the moments of the lying structure.
#include "calc/i/four_point_lift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calc/i/erected_structure.h"
#include "platform/numbers/arith.h"
#include "support/four_point_lift_cases.h"

namespace kesta::calc::i::four_point_lift {
namespace {

using test::FourPointPole;
using test::FourPointTower;

constexpr double Pi = 3.14159265358979;

// The weight, centre and height the result page shows: the tower of 10 m / 10 kN over 20 m /
// 40 kN gives j = 50, k = (10·25 + 40·10)/50 = 13, H = 30; two equal-diameter poles of 18 m and
// 20 kN give j = 40, k = 18/2 = 9, H = 18.
TEST(FourPointLiftStructure, WeightCentreAndHeightShown) {
    struct Case {
        const char* what;
        LiftingInput in;
        const char *j, *k, *H;
    } cases[] = {
        {"tower", FourPointTower(Inner), "50.0", "13.00", "30"},
        {"poles", FourPointPole(Inner), "40.0", "9.00", "18"},
    };
    for (const Case& c : cases) {
        const LiftingResult r = RunLifting(c.in, false);
        ASSERT_EQ(r.state, RunState::Finished) << c.what;
        EXPECT_EQ(r.label("Label_j计"), c.j) << c.what;
        EXPECT_EQ(r.label("Label_k计"), c.k) << c.what;
        EXPECT_EQ(r.label("Label_H总"), c.H) << c.what;
    }
}

// The rigging before the lift, by hand: AF = √(14² − 2²) = 13.856406, θ3 = 2·asin(2/14); FH =
// m + n (27, or 25.01 with the middle position's 0.01) or n − m (23); L初 = √(FH² + AF² −
// 2·AF·FH·cos 120°); one rope fall: L牵 = L初 + 15. The first lifting step finds the tower still
// lying (α = 0) where the gin pole does not stand on the pivot.
TEST(FourPointLiftRigging, LengthsByPosition) {
    struct Case {
        const char* position;
        double FH, initial;
        const char* traction;
        bool startsLying;
    } cases[] = {
        {Inner, 27.0, 35.987817, "51.0", true},
        {Middle, 25.01, 34.118160, "49.1", false},
        {Outer, 23.0, 32.244338, "47.2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const LiftingResult r = RunLifting(FourPointTower(c.position), false);
        ASSERT_EQ(r.state, RunState::Finished);
        const LiftingNumbers& nb = r.numbers;
        EXPECT_NEAR(nb.AF, 13.856406461, 1e-8);
        EXPECT_NEAR(nb.theta3, 2.0 * std::asin(2.0 / 14.0), 1e-12);
        EXPECT_NEAR(nb.FH, c.FH, 1e-12);
        EXPECT_NEAR(nb.initialRope, c.initial, 1e-5);
        EXPECT_EQ(r.label("LabelL牵引绳"), c.traction);
        // Y = ((4/2 + 6) + 4/2)/2 + 8 + 4/2 = 15; L末 = √(FH² + Y²) − (L8 + L7 + s/2 + r/2)/2.
        EXPECT_NEAR(nb.finalRope, std::sqrt(c.FH * c.FH + 225.0) - (nb.L8 + nb.L7 + 6.0) / 2.0, 1e-9);
        EXPECT_NEAR(nb.deltaL, nb.initialRope - nb.finalRope, 1e-12);
        // Both slings just taut: each split leaves the legs of its sling.
        EXPECT_NEAR(nb.L5 + nb.L14, 6.0, 1e-12);
        EXPECT_NEAR(nb.L2 + nb.L15, 6.0, 1e-12);
        // Two sling sets 3 m apart: the real lengths over the spread seen from A.
        EXPECT_NEAR(nb.theta1, 2.0 * std::atan(1.5 / nb.AU), 1e-12);
        EXPECT_NEAR(nb.sling1, 6.0 / std::cos(nb.theta1 / 2.0), 1e-9);
        EXPECT_NEAR(nb.sling3, nb.L8 / std::cos(nb.theta2 / 2.0) + nb.L7 / std::cos(nb.theta1 / 2.0), 1e-9);
        if (c.startsLying) {
            EXPECT_EQ(nb.firstAlpha, 0.0);
            EXPECT_EQ(r.rows.front().front(), "+00°00′00″");
        }
    }
}

// One gin pole and one sling set: AF = g, θ3 = 0, the slings their projected lengths, sling 3
// the two parts at A; the thrust of one pole without the factor 1.2 of two.
TEST(FourPointLiftRigging, OneGinPoleAndOneSlingSet) {
    LiftingInput in = FourPointTower(Inner);
    in.ginPoleCount = 1;
    in.slingSetCount = 1;
    const LiftingResult r = RunLifting(in, false);
    ASSERT_EQ(r.state, RunState::Finished);
    EXPECT_EQ(r.numbers.AF, 14.0);
    EXPECT_EQ(r.numbers.theta3, 0.0);
    EXPECT_EQ(r.numbers.theta1, 0.0);
    EXPECT_EQ(r.label("LabelL绳1"), "6.00");
    EXPECT_EQ(r.label("LabelL绳2"), "6.00");
    EXPECT_NEAR(r.numbers.sling3, r.numbers.L7 + r.numbers.L8, 1e-12);
}

// At the first step (α = 0) the tower's moment about the pivot is (k − z)·j = 13·50 = 650 kNm,
// carried by the two sling sets; T1 and T2 are the sling-3 force over the legs of each pulley.
// The lift ends when the cap comes off (β > 180°) or the tower stands (α ≥ 90°, "无法脱落" in red).
TEST(FourPointLiftForces, FirstStepAndEnd) {
    struct Case {
        const char* position;
        bool red;
    } cases[] = {{Inner, false}, {Outer, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const LiftingResult r = RunLifting(FourPointTower(c.position), true);
        ASSERT_EQ(r.state, RunState::Finished);
        EXPECT_NE(r.trace.find("M杆塔=650.000; "), std::string::npos);
        EXPECT_EQ(r.dropRed, c.red);
        if (c.red) {
            EXPECT_EQ(r.label("Label_α脱落"), CannotDrop);
        } else {
            EXPECT_GT(r.numbers.lastAlpha, 0.0);
            EXPECT_NE(r.label("Label_α脱落"), CannotDrop);
        }
        EXPECT_LT(std::fabs(r.numbers.lastAlpha), Pi);
        // Eleven columns a row; every row one completed step.
        ASSERT_EQ(r.columns.size(), 11u);
        EXPECT_EQ(r.columns[9].text, "塔底竖直支撑力 F撑(kN/脚)");
        for (const auto& row : r.rows) ASSERT_EQ(row.size(), 11u);
        EXPECT_EQ(static_cast<long>(r.rows.size()), r.numbers.steps - 1);
    }
}

// The trace: j and k, then the heading of the rigging between line breaks (a carriage return
// alone, no "; "), the angles as degrees, minutes and seconds: θ3 = 2·asin(1/7) = 16°25′35″.
TEST(FourPointLiftTrace, BeginsWithThePairAndTheRigging) {
    const LiftingResult r = RunLifting(FourPointTower(Inner), true);
    ASSERT_EQ(r.state, RunState::Finished);
    EXPECT_EQ(r.trace.rfind("j=50.000; k=13.000; \r起吊之前; \rθ3=+16°25′35″; AF=13.856; ", 0), 0u) << r.trace.substr(0, 80);
    EXPECT_NE(r.trace.find("\r\r起吊之后; \r\rL5="), std::string::npos);
    EXPECT_EQ(r.trace.find('\0'), std::string::npos);
    EXPECT_TRUE(RunLifting(FourPointTower(Inner), false).trace.empty());
}

// The moments: the tower's per-segment extremes and the axial forces only with moments wanted;
// without them the segment cells read 0.0, the support at the horizontal step stays 0 and the
// diagram holds its base line only.
TEST(FourPointLiftMoments, WantedOrNot) {
    struct Case {
        const char* moments;
        const char* centre;
        bool drawn;
    } cases[] = {{MomentsYes, "", true}, {MomentsNo, CentreKnownNo, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moments);
        LiftingInput in = FourPointTower(Inner);
        in.momentsWanted = c.moments;
        in.centreKnown = c.centre;
        const LiftingResult r = RunLifting(in, false);
        ASSERT_EQ(r.state, RunState::Finished);
        ASSERT_EQ(r.segmentMomentCells.size(), 2u);
        if (c.drawn) {
            EXPECT_NE(r.segmentMomentCells[0], "0.0");
            EXPECT_NE(r.label("LabelTxBC"), "");
            // The base line, one segment mark, the profile at every 0.01 m of the 30 m.
            EXPECT_GT(r.diagram.size(), 3000u);
            EXPECT_GT(r.numbers.horizontalSupport, 0.0);
        } else {
            EXPECT_EQ(r.segmentMomentCells[0], "0.0");
            EXPECT_EQ(r.label("LabelTxBC"), "");
            EXPECT_EQ(r.diagram.size(), 1u);
            EXPECT_EQ(r.label("LabelF支撑"), "0.0");
        }
    }
}

// The segment marks of the diagram stand at the tops of segments 2 to n: 9315·10/30 = 3105.
TEST(FourPointLiftMoments, SegmentMarkAtTheSecondSegment) {
    const LiftingResult r = RunLifting(FourPointTower(Inner), false);
    ASSERT_GE(r.diagram.size(), 2u);
    EXPECT_NEAR(r.diagram[1].x1, 3105.0, 1e-9);
    EXPECT_EQ(r.diagram[1].y1, 0.0);
    EXPECT_EQ(r.diagram[1].y2, 1290.0);
}

// A pole whose moment zigzags: the forces +1, −2, +2, … at 1 m, 2 m, … n m swing the moment
// between 0 and 1 kNm, with a peak at every even metre up to n (past the last force it falls
// and grows again to the butt, without another peak). The drawing step has nine columns for
// them: nine peaks fill them, a tenth one fails the run (an arithmetic error, " 计算有误 ").
// The steps before the drawing one look for no extremes and never fail on them.
TEST(FourPointLiftMoments, ATenthPoleExtremeFailsTheDrawingStep) {
    erected::PoleShape pole;
    pole.height = 22;
    pole.innerSmall = pole.innerBig = 0.1;
    pole.outerSmall = pole.outerBig = 0.2;
    auto zigzag = [](int last) {
        std::vector<erected::LiftForce> lifts;
        for (int u = 1; u <= last; ++u) lifts.push_back({static_cast<double>(u), u == 1 ? 1.0 : (u % 2 == 0 ? -2.0 : 2.0)});
        return lifts;
    };
    struct Case {
        const char* what;
        int lastForce;
        bool drawing;
        bool fails;
        std::size_t extremes;
    } cases[] = {
        {"nine peaks at the drawing step", 18, true, false, 9},
        {"ten peaks at the drawing step", 20, true, true, 0},
        {"ten peaks before the drawing step", 20, false, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<erected::LiftForce> lifts = zigzag(c.lastForce);
        if (c.fails) {
            EXPECT_THROW(SweepPole(pole, 1, lifts, 0, 0, 0, c.drawing), common::ArithmeticError);
            continue;
        }
        const Sweep sweep = SweepPole(pole, 1, lifts, 0, 0, 0, c.drawing);
        const erected::MomentScanResult& scan = sweep.scan;
        ASSERT_EQ(scan.extremes.size(), c.extremes);
        // A mark per extreme, then the profile.
        EXPECT_EQ(scan.lines[c.extremes - 1].y2, 1290.0);
        EXPECT_NE(scan.lines[c.extremes].y1, 0.0);
        // The first peak: M = 1 at 2 m, seen falling at 2.01 m; the last one at the last even metre.
        EXPECT_NEAR(scan.extremes[0].moment, 1.0, 0.02);
        EXPECT_NEAR(scan.extremes[0].position, 2.01, 0.011);
        EXPECT_NEAR(scan.extremes.back().position, c.lastForce + 0.01, 0.011);
        EXPECT_TRUE(sweep.ended);
    }
}

// The moment found at earlier steps scales the profile: a carried 10 kNm draws a 1 kNm moment
// 55 twips from the base line, not 550.
TEST(FourPointLiftMoments, CarriedMaximumScalesTheProfile) {
    erected::PoleShape pole;
    pole.height = 4;
    pole.innerSmall = pole.innerBig = 0.1;
    pole.outerSmall = pole.outerBig = 0.2;
    const std::vector<erected::LiftForce> lifts = {{1.0, 1.0}, {2.0, -1.0}};  // M = 1 from 2 m on
    const erected::MomentScanResult scan = SweepPole(pole, 1, lifts, 0, 0, 10.0, true).scan;
    EXPECT_EQ(scan.maxMoment, 10.0);
    const erected::DiagramLine& last = scan.lines.back();
    EXPECT_NEAR(645.0 - last.y2, 55.0, 0.2);
}

// The rigging's refusals and the stop, each ending the run without result labels.
TEST(FourPointLiftRefusals, MessagesAndStop) {
    struct Case {
        const char* what;
        std::function<void(LiftingInput&)> change;
        const char* message;
    } cases[] = {
        {"sling 1 so long that K reaches A", [](LiftingInput& in) { in.s = 40; }, MsgPulleysKTouch},
        {"sling 2 so long that G reaches A", [](LiftingInput& in) { in.r = 40; }, MsgPulleysGTouch},
        {"the lifting points far below the centre", [](LiftingInput& in) { in.centreHeight = 29; }, MsgFootLifts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiftingInput in = FourPointTower(Inner);
        c.change(in);
        const LiftingResult r = RunLifting(in, false);
        ASSERT_EQ(r.state, RunState::Failed);
        ASSERT_TRUE(r.failure);
        EXPECT_EQ(r.failure->text, c.message);
        EXPECT_EQ(r.failure->title, TitleParameterError);
        EXPECT_TRUE(r.labels.empty());
    }
    // A stop after some steps keeps the rows and writes no result label.
    LiftingRun run(FourPointTower(Inner), false);
    run.setSlice(0);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(run.step());
    run.stop();
    EXPECT_FALSE(run.step());
    EXPECT_EQ(run.state(), RunState::Stopped);
    EXPECT_EQ(run.result().rows.size(), 5u);
    EXPECT_TRUE(run.result().labels.empty());
}

// A known centre without moments reckons as a tower (the brake by the tower formula, the support
// per brake rope) and keeps the typed z: the pivot 1 m up gives the moment (9 − 1)·40 = 320.
TEST(FourPointLiftKnownCentre, CountsAsATowerAndKeepsZ) {
    LiftingInput in = FourPointPole(Inner);
    in.momentsWanted = MomentsNo;
    in.centreKnown = CentreKnownYes;
    in.knownWeight = 40;
    in.knownCentre = 9;
    in.z = 1;
    const LiftingResult r = RunLifting(in, true);
    ASSERT_EQ(r.state, RunState::Finished);
    EXPECT_NE(r.trace.find("M杆塔=320.000; "), std::string::npos);
    EXPECT_EQ(r.label("Label_j计"), "40.0");
    EXPECT_EQ(r.label("Label_H总"), "");
    // The same run for the tower form itself.
    LiftingInput tower = in;
    tower.towerForm = KindSelfSupporting;
    const LiftingResult t = RunLifting(tower, false);
    ASSERT_EQ(t.state, RunState::Finished);
    EXPECT_EQ(t.rows, r.rows);
}

}  // namespace
}  // namespace kesta::calc::i::four_point_lift

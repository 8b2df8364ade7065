// The lifting calculation of whole-tower lifting by rotation with a guyed fixed gin pole, and the
// erected-structure rules it shares with the other erection windows (weight and centre of
// gravity, the moments of the lying structure).
#include "calc/i/rotating_lift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/i/erected_structure.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/tables.h"
#include "support/rotating_lift_cases.h"

namespace rl = kesta::calc::i::rotating_lift;
namespace er = kesta::calc::i::erected;
using kesta::common::FormatPattern;

namespace {

constexpr double Deg = 3.14159265358979 / 180.0;

// One lifting point, one sling set, one gin pole, dx = dy = Z = 0; a gin pole 10 m long
// standing upright 5 m behind the centre stake, its guy anchor 20 m behind it; the tie point
// 10 m from the base; typed weight 10 kN and centre 5 m. By hand, with the structure
// horizontal: Dh = 5 + 10 = 15, Dv = 10, sin γ = 10/√325, cos γ = 15/√325;
// P = k·j / (OE·sin γ) = √325/2; T = P; P1 = P (one rope, μ = 1); tan φ = 10/20;
// T拉线 = cos γ·P / cos φ = 7.5/cos φ; N = sin γ·P + sin φ·T拉线 + P1 = 5 + 3.75 + √325/2;
// f制动 = cos γ·P = 7.5; F撑 = j − sin γ·P = 5; L钢丝绳 = √325 + e + a + 15.
rl::LiftingInput Upright() {
    rl::LiftingInput in;
    in.liftPoints = 1;
    in.slingSets = 1;
    in.ginPoles = 1;
    in.brakeRopes = 1;
    in.mu = 1;
    in.blockLines = 1;
    in.guys = 1;
    in.momentsWanted = rl::MomentsNo;
    in.centreKnown = rl::CentreKnownYes;
    in.kind = rl::KindTower;
    in.e = 10;
    in.xi = 90 * Deg;
    in.T0 = 5;
    in.d0 = 1;
    in.x = 5;
    in.a = 20;
    in.L1 = 10;
    in.effectiveLength = rl::EffectiveLength(in.e, 0, 1);
    in.knownWeight = 10;
    in.knownCentre = 5;
    return in;
}

}  // namespace

// ---- weight and centre of gravity ----------------------------------------------------------

TEST(ErectedStructureWeight, TowerAndPoleRules) {
    struct Case {
        const char* what;
        er::StructureMass mass;
        double weight, centre, height;
    };
    er::PoleShape cylinder;  // "等径杆": the fixed diameters 0.1 and 0.2
    cylinder.height = 12;
    cylinder.innerSmall = cylinder.innerBig = 0.1;
    cylinder.outerSmall = cylinder.outerBig = 0.2;
    cylinder.singleWeight = 6;
    er::PoleShape dressed = cylinder;  // cross-arms, beam and braces at their heights
    dressed.upperArmWeight = 2;
    dressed.upperArmHeight = 11;
    dressed.lowerArmWeight = 1;
    dressed.lowerArmHeight = 9;
    dressed.beamWeight = 1;
    dressed.beamHeight = 4;
    dressed.braceWeight = 2;
    dressed.upperBraceHeight = 7;
    dressed.lowerBraceHeight = 3;
    // A tapered solid-looking frustum: D大 = 0.4, D小 = 0.2, d大 = 0.2, d小 = 0.1, h = 8:
    // k = 8/4·[(0.16 + 0.16 + 0.12) − (0.04 + 0.04 + 0.03)] / [(0.16 + 0.08 + 0.04) − (0.04 + 0.02 + 0.01)]
    //   = 2·0.33/0.21.
    er::PoleShape taper;
    taper.height = 8;
    taper.outerBig = 0.4;
    taper.outerSmall = 0.2;
    taper.innerBig = 0.2;
    taper.innerSmall = 0.1;
    taper.singleWeight = 5;
    const Case cases[] = {
        {"one segment: k = H/2", er::TowerWeight({{12, 7}}, 0, 0), 7, 6, 12},
        {"a beam of weight 0 changes nothing", er::TowerWeight({{12, 7}}, 0, 9), 7, 6, 12},
        // H = 10, k = [(10 − 0 − 2)·w + (10 − 4 − 3)·w] / 2w = 5.5.
        {"4 m over 6 m of equal weight", er::TowerWeight({{4, 3}, {6, 3}}, 0, 0), 6, 5.5, 10},
        // j = 3 + 3 + 2, k = (8·3 + 3·3 + 2·9) / 8.
        {"with a beam", er::TowerWeight({{4, 3}, {6, 3}}, 2, 9), 8, (24.0 + 9.0 + 18.0) / 8.0, 10},
        {"cylinder, one column", er::PoleWeight(cylinder, 1), 6, 6, 12},
        {"cylinder, two columns", er::PoleWeight(cylinder, 2), 12, 6, 12},
        // j = 2·6 + 2 + 1 + 1 + 2 = 18; k = [12·6 + 11·2 + 9·1 + 4·1 + (3 + 7)·2/2] / 18.
        {"cylinder dressed", er::PoleWeight(dressed, 2), 18, (72.0 + 22.0 + 9.0 + 4.0 + 10.0) / 18.0, 12},
        {"tapered", er::PoleWeight(taper, 1), 5, 2.0 * 0.33 / 0.21, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.mass.weight, c.weight);
        EXPECT_NEAR(c.mass.centre, c.centre, 1e-12);
        EXPECT_DOUBLE_EQ(c.mass.height, c.height);
    }
}

// ---- the moments of the lying structure ------------------------------------------------------

TEST(ErectedStructureMoments, TowerAndPoleScans) {
    er::MomentScanOptions four;
    // A tower of one 10 m segment of 1 kN/m lifted by 10 kN at its middle: M = −u²/2 up to u = 5,
    // then −(u − 10)²/2: the largest magnitude −12.5 at the lift.
    const er::MomentScanResult middle = er::ScanTowerMoments({{10, 10}}, 0, 0, {{5, 10}}, four);
    EXPECT_NEAR(middle.maxMoment, -12.5, 1e-6);
    EXPECT_EQ(FormatPattern(middle.segmentMaxima[0], "#######0.0"), "-12.5");
    // One stroke per 0.01 m from the base line up to u ≥ H − 0.01 (about 1001 strokes).
    EXPECT_NEAR(static_cast<double>(middle.lines.size()), 1001.0, 1.0);
    EXPECT_DOUBLE_EQ(middle.lines.front().x1, 0.0);
    EXPECT_DOUBLE_EQ(middle.lines.front().y1, 645.0);

    // Segments 4 m (1 kN/m) over 6 m (2 kN/m): M(4) = −8; M(10) = −(10 − 2)·4 − 6²·2/2 = −68;
    // a beam of 2 kN at 6 m above the base (u = 4) adds −(10 − 4)·2 = −12 at the base.
    const er::MomentScanResult two = er::ScanTowerMoments({{4, 4}, {6, 12}}, 0, 0, {}, four);
    EXPECT_EQ(FormatPattern(two.segmentMaxima[0], "#######0.0"), "-8.0");
    EXPECT_NEAR(two.segmentMaxima[1], -68, 0.2);
    EXPECT_NEAR(two.maxMoment, -68, 0.2);
    const er::MomentScanResult beam = er::ScanTowerMoments({{4, 4}, {6, 12}}, 2, 6, {}, four);
    EXPECT_NEAR(beam.maxMoment, -80, 0.25);

    // The frame: the base line, and a boundary at 4/10 of the width.
    const auto frame = er::DiagramFrame({{4, 4}, {6, 12}}, true);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_DOUBLE_EQ(frame[1].x1, 4.0 * 9315.0 / 10.0);
    EXPECT_DOUBLE_EQ(frame[1].y2, 1290.0);
    EXPECT_EQ(er::DiagramFrame({{10, 10}}, true).size(), 1u);

    // A cylinder of 10 kN over 10 m weighs 1 kN/m, its centre at mid-piece: M = −u²/2, and the
    // lift of 10 kN at u = 5 gives one peak: −12.50, seen falling at u = 5.01.
    er::PoleShape pole;
    pole.height = 10;
    pole.innerSmall = pole.innerBig = 0.1;
    pole.outerSmall = pole.outerBig = 0.2;
    pole.singleWeight = 10;
    const er::MomentScanResult peak = er::ScanPoleMoments(pole, 1, {{5, 10}}, four);
    ASSERT_EQ(peak.extremes.size(), 1u);
    EXPECT_EQ(FormatPattern(peak.extremes[0].moment, "0.00"), "-12.50");
    EXPECT_EQ(FormatPattern(peak.extremes[0].position, "0.00"), "5.01");
    // Without a lift the magnitude never falls: no extreme.
    EXPECT_TRUE(er::ScanPoleMoments(pole, 1, {}, four).extremes.empty());
    // Two columns carry the same per-column moment.
    EXPECT_NEAR(er::ScanPoleMoments(pole, 2, {{5, 20}}, four).maxMoment, -12.5, 1e-6);

    // A fifth extreme has no column: a failure, never a write past the grid.
    std::vector<er::LiftForce> zigzag;
    for (int i = 1; i <= 9; ++i) zigzag.push_back({double(i), i % 2 ? 10.0 : -10.0});
    EXPECT_THROW(er::ScanPoleMoments(pole, 1, zigzag, four), kesta::common::ArithmeticError);
    er::MomentScanOptions seven = four;
    seven.extremeColumns = 7;
    EXPECT_EQ(er::ScanPoleMoments(pole, 1, zigzag, seven).extremes.size(), 6u);

    // A structure beyond 1000 m is refused, not walked.
    er::PoleShape huge = pole;
    huge.height = 1000.5;
    EXPECT_THROW(er::ScanPoleMoments(huge, 1, {}, four), kesta::common::ArithmeticError);
    EXPECT_THROW(er::ScanTowerMoments({{600, 1}, {600, 1}}, 0, 0, {}, four), kesta::common::ArithmeticError);
}

// ---- the lift ------------------------------------------------------------------------------------

TEST(RotatingLift, UprightGinPoleByHand) {
    const rl::LiftingResult r = rl::RunLifting(Upright(), true);
    ASSERT_EQ(r.state, rl::RunState::Finished);
    const double P = std::sqrt(325.0) / 2.0;
    EXPECT_NEAR(r.numbers.lyingP, P, 1e-9);
    EXPECT_NEAR(r.numbers.maxP, P, 1e-9);
    EXPECT_NEAR(r.numbers.maxGuy, 7.5 / std::cos(std::atan(0.5)), 1e-9);
    EXPECT_NEAR(r.numbers.maxN, 8.75 + P, 1e-9);
    EXPECT_NEAR(r.numbers.maxBrake, 7.5, 1e-9);
    EXPECT_NEAR(r.numbers.support, 5, 1e-9);
    const std::pair<const char*, const char*> labels[] = {
        {"Labelj", "10.0"},       {"Labelk", "5.00"},      {"LabelP滑车", "9.0"}, {"LabelT", "9.0"},
        {"LabelP1", "9.0"},       {"LabelN", "17.8"},      {"LabelT拉线", "8.4"}, {"LabelF支撑", "5.0"},
        {"LabelF制动", "7.5"},    {"LabelL钢丝绳", "63.0"}, {"Labelαmax", "90°"},  {"Label_H总", ""},
        {"LabelTx_L1", ""},       {"LabelTx_L2", ""},
    };
    for (const auto& [name, text] : labels) EXPECT_EQ(r.label(name), text) << name;
    // dx = 0: from 0° to 90° inclusive, 31 rows.
    ASSERT_EQ(r.rows.size(), 31u);
    EXPECT_EQ(r.rows.front(), (std::vector<std::string>{"+00°00′00″", "9.014", "9.014", "9.014", "8.385", "17.764"}));
    EXPECT_EQ(r.rows.back().front(), "+90°00′00″");
    ASSERT_EQ(r.columns.size(), 6u);
    EXPECT_EQ(r.columns[3].text, "滑车组牵引绳力 P1(kN/根)");
    EXPECT_EQ(r.columns[3].widthTwips, 2400);
    // One lifting point: T = P in every row, and AB keeps its start value (r − L2)/2 + 0.001.
    for (const auto& row : r.rows) EXPECT_EQ(row[1], row[2]);
    for (const std::string& item : r.trace) {
        if (item.rfind("AB=", 0) == 0) {
            EXPECT_EQ(item, "AB=0.001");
        }
    }
    // The trace: j and k first; the heading after two line breaks.
    ASSERT_GE(r.trace.size(), 5u);
    EXPECT_EQ(r.trace[0], "j=10.000");
    EXPECT_EQ(r.trace[1], "k=5.000");
    EXPECT_EQ(r.trace[2], "\r\n");
    EXPECT_EQ(r.trace[4], "起吊之后");
    // The diagram: the base line only.
    ASSERT_EQ(r.diagram.size(), 1u);
}

TEST(RotatingLift, TheLiftEndsWhereTheCentreStandsAboveThePivot) {
    struct Case {
        double dx, k;
        std::size_t rows;
        const char* last;
    };
    // π/2 − arctan(dx / 2k): dx 2, k 10 → 84.29°; dx 3, k 9 → 80.54° (the last multiple of 3
    // below: 78°); dx 0 → 90°.
    const Case cases[] = {{0, 5, 31, "+90°00′00″"}, {2, 10, 29, "+84°00′00″"}, {3, 9, 27, "+78°00′00″"}};
    for (const Case& c : cases) {
        rl::LiftingInput in = Upright();
        in.dx = c.dx;
        in.knownCentre = c.k;
        in.x = 8;
        const rl::LiftingResult r = rl::RunLifting(in, false);
        SCOPED_TRACE(c.dx);
        ASSERT_EQ(r.state, rl::RunState::Finished);
        ASSERT_EQ(r.rows.size(), c.rows);
        EXPECT_EQ(r.rows.back().front(), c.last);
        EXPECT_EQ(r.label("Labelαmax"), "90°");
        EXPECT_TRUE(r.trace.empty());
    }
}

TEST(RotatingLift, RoomAndBaseChecks) {
    // The pole head too close already with the structure lying: Dh − 2·d0 − 0.5 = 15 − 15 ≤ 0.
    rl::LiftingInput lying = Upright();
    lying.d0 = 7.25;
    const rl::LiftingResult noRoom = rl::RunLifting(lying, false);
    ASSERT_EQ(noRoom.state, rl::RunState::Failed);
    EXPECT_EQ(noRoom.failure->text, rl::MsgNoRoomLying);
    EXPECT_EQ(noRoom.failure->title, "提示");
    EXPECT_TRUE(noRoom.rows.empty());
    EXPECT_TRUE(noRoom.labels.empty());

    // The room runs out while lifting: Dh = 5 + 10·cos α must exceed 2·d0 + 0.5 = 12.5, that is
    // cos α > 0.75, α < 41.41°: rows up to 39°, αmax 42°.
    rl::LiftingInput later = Upright();
    later.d0 = 6;
    const rl::LiftingResult at42 = rl::RunLifting(later, false);
    ASSERT_EQ(at42.state, rl::RunState::Finished);
    EXPECT_EQ(at42.rows.size(), 14u);
    EXPECT_EQ(at42.rows.back().front(), "+39°00′00″");
    EXPECT_EQ(at42.label("Labelαmax"), "+42°00′00″");
    ASSERT_TRUE(at42.notice.has_value());
    EXPECT_EQ(at42.notice->text, std::string(rl::MsgNoRoomAt) + "+42°00′00″");
    EXPECT_EQ(at42.notice->title, "提示");

    // The tackles lift more than the weight at the first step: F撑 = j − sin γ·P < 0 when the
    // centre lies beyond the tie point (k = 12 > L1 = 10: sin γ·P = 12 > 10).
    rl::LiftingInput tipping = Upright();
    tipping.knownCentre = 12;
    const rl::LiftingResult up = rl::RunLifting(tipping, false);
    ASSERT_EQ(up.state, rl::RunState::Failed);
    EXPECT_EQ(up.failure->text, rl::MsgFootLifts);
    EXPECT_EQ(up.failure->title, "参数错误");

    // A run-time fault (a zero tie distance divides by zero) is the window's failure message.
    rl::LiftingInput zero = Upright();
    zero.knownWeight = 0;
    zero.knownCentre = 0;
    zero.L1 = 0;
    const rl::LiftingResult fault = rl::RunLifting(zero, false);
    ASSERT_EQ(fault.state, rl::RunState::Failed);
    EXPECT_EQ(fault.failure->text, rl::MsgRuntimeFailure);
    EXPECT_EQ(fault.failure->title, "");
}

TEST(RotatingLift, TwoLiftingPointsSettleTheSlingAndScanTheTower) {
    const rl::LiftingInput in = kesta::test::RotatingTwoPointTower();
    rl::LiftingRun run(in, true);
    int steps = 0;
    while (run.step()) ++steps;
    const rl::LiftingResult& r = run.result();
    ASSERT_EQ(r.state, rl::RunState::Finished) << (r.failure ? r.failure->text : "");
    // The settled sling of the lying structure: its three angles close the triangle, and the
    // sling force is the tackle force shared by two legs.
    const auto& nb = r.numbers;
    EXPECT_NEAR(nb.angleA + nb.angleC + nb.angleABC, 3.14159265358979, 1e-12);
    EXPECT_NEAR(nb.lyingT, nb.lyingP / (2.0 * std::cos(nb.angleABC / 2.0)), 1e-9);
    // The tackle's line bisects the sling angle at B (the relaxation's residual below 0.001).
    EXPECT_NEAR(nb.lyingGamma, 3.14159265358979 - nb.angleA - nb.angleABC / 2.0, 0.002);
    // dx = 1, k = 20·... : the lift ends at π/2 − arctan(1 / 2k).
    const double end = (90 - std::atan(1.0 / (2.0 * nb.centre)) / Deg);
    EXPECT_EQ(static_cast<double>(r.rows.size()), std::floor(end / 3.0) + 1.0);
    EXPECT_EQ(steps, static_cast<int>(r.rows.size()) + 1);  // the first step prepares
    EXPECT_FALSE(r.notice.has_value());
    // Moments wanted on a tower: the per-segment maxima in the grid, the axial forces of the
    // lying structure, the height; Tx_L1 ≥ Tx_L2 as integer parts.
    ASSERT_EQ(r.segmentMomentCells.size(), 2u);
    EXPECT_EQ(r.segmentMomentCells[0], FormatPattern(r.segmentMaxima[0], "#######0.0"));
    EXPECT_EQ(r.label("Label_H总"), "20");
    EXPECT_EQ(r.label("LabelTx_L1"), kesta::common::NumberText(std::floor(nb.txL1)));
    EXPECT_EQ(r.label("LabelTx_L2"), kesta::common::NumberText(std::floor(nb.txL2)));
    EXPECT_FALSE(r.label("LabelTx_L2").empty());
    // The diagram: the base line, one boundary at 10 of 20 m, then the strokes.
    ASSERT_GT(r.diagram.size(), 1000u);
    EXPECT_DOUBLE_EQ(r.diagram[1].x1, 9315.0 / 2.0);
    // No NaN or Inf anywhere in the texts.
    for (const auto& row : r.rows)
        for (const std::string& t : row) EXPECT_EQ(t.find_first_of("nN"), std::string::npos) << t;
}

TEST(RotatingLift, ThePoleKindFillsTheExtremesGrid) {
    rl::LiftingInput in = Upright();
    in.momentsWanted = rl::MomentsYes;
    in.centreKnown = "";
    in.kind = rl::KindPole;
    in.pole.height = 10;
    in.pole.innerSmall = in.pole.innerBig = 0.1;
    in.pole.outerSmall = in.pole.outerBig = 0.2;
    in.pole.singleWeight = 10;
    in.poleCount = 1;
    in.structureWeight = 10;
    in.centreHeight = 5;
    in.knownWeight = in.knownCentre = 0;
    in.L1 = 6;
    const rl::LiftingResult r = rl::RunLifting(in, false);
    ASSERT_EQ(r.state, rl::RunState::Finished) << (r.failure ? r.failure->text : "");
    ASSERT_TRUE(r.extremesGridFilled);
    // The lift at u = 4 gives two peaks (the hogging one and, past the sign change, the
    // sagging one): columns 3 and 4 are empty in both rows.
    for (int c = 0; c < 2; ++c) {
        EXPECT_FALSE(r.extremesGrid[0][c].empty());
        EXPECT_FALSE(r.extremesGrid[1][c].empty());
    }
    for (int c = 2; c < 4; ++c) {
        EXPECT_EQ(r.extremesGrid[0][c], "");
        EXPECT_EQ(r.extremesGrid[1][c], "");
    }
    EXPECT_TRUE(r.segmentMomentCells.empty());
    EXPECT_EQ(r.label("Label_H总"), "10");
    EXPECT_EQ(r.label("LabelTx_L2"), "");
    EXPECT_FALSE(r.label("LabelTx_L1").empty());
}

TEST(RotatingLift, StopKeepsTheRowsAndShowsNothing) {
    rl::LiftingRun run(Upright(), false);
    for (int i = 0; i < 6 && run.step(); ++i) {
    }
    run.stop();
    EXPECT_FALSE(run.step());
    EXPECT_EQ(run.state(), rl::RunState::Stopped);
    EXPECT_EQ(run.result().rows.size(), 5u);
    EXPECT_TRUE(run.result().labels.empty());
    EXPECT_EQ(run.progressValue(), 12);
}

// The record table: the head, the separator and 94 fields of the window, the diagram last.
TEST(RotatingLift, TheRecordTableHoldsEveryField) {
    const kesta::db::TableDef* t = kesta::schema::findTableDef("I7直立旋吊");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->fields.size(), 98u);
    EXPECT_EQ(t->fields.back().name, "tu");
    EXPECT_EQ(t->fields.back().type, kesta::db::FieldType::LongBinary);
    std::vector<std::string> names;
    for (const auto& f : t->fields) names.push_back(f.name);
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("M极值1(kNm)"), at("M极值1距杆顶(m)"));
    EXPECT_LT(at("M极值1距杆顶(m)"), at("M极值2(kNm)"));
    EXPECT_LT(at("塔段10最大弯矩(kNm)"), at("M极值1(kNm)"));
    EXPECT_EQ(t->fields[static_cast<std::size_t>(at("吊点数"))].type, kesta::db::FieldType::Long);
    EXPECT_EQ(t->fields[static_cast<std::size_t>(at("杆柱根数"))].type, kesta::db::FieldType::Long);
}

// The lifting calculation of whole-tower lifting by rotation with a guyed fixed gin pole, and the
// erected-structure rules it shares with the other erection windows (weight and centre of
// gravity, the moments of the lying structure).
#include "calc/i/rotating_lift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// Scans of unlike structures, by hand.
//   A tower of 7.3 m / 9.5 kN over 10.6 m / 23.8 kN with a beam of 3.1 kN 5.2 m above the base
//   (at u = 12.7): the walk of 0.01 m steps lands exactly on H = 17.9, where
//   M = −(17.9 − 3.65)·9.5 − 10.6²·(23.8/10.6)/2 − (17.9 − 12.7)·3.1 = −135.375 − 126.14 − 16.12
//   = −277.635; segment 1 ends with M(7.3) = −7.3²·(9.5/7.3)/2 = −34.675. Lifted by 6.2 kN at
//   u = 4.1 and 14.7 kN at u = 11.8: M(17.9) = −277.635 + 13.8·6.2 + 6.1·14.7 = −102.405 and
//   M(7.3) = −34.675 + 3.2·6.2 = −14.835.
//   A tapered pole of 13.7 m and 18.6 kN (D 0.23 → 0.41, d 0.15 → 0.29) lifted by 9.4 kN at
//   u = 5.2: γv = 18.6/(0.1652·13.7·π/12) = 31.39162; at u = 5.2, D = 0.29832, d = 0.20314,
//   S1 = 0.116273, S2 = 0.215216, W = S1·γv·π·5.2/12 = 4.96896, g = (5.2/4)·S2/S1 = 2.40624:
//   M = −11.95650, the peak, seen falling at 5.21; at the butt (the walk's last u, a hair below
//   13.7) W = 18.6, g = 13.7/4·0.2768/0.1652 = 5.73874: M = −106.74058 + 8.5·9.4 = −26.84058.
//   Two uniform columns of 14.3 m and 11.8 kN each (per pair 11.8·u²/14.3 of own moment) with
//   arms 1.7 kN at 12.9 m and 1.1 kN at 10.4 m, a beam 0.6 kN at 6.8 m, braces 0.9 kN at 8.3 and
//   3.9 m, lifted by 8.9 kN at u = 3.6 and 12.3 kN at u = 8.2, and a support of −4.4 kN at
//   u = 14.3 − 0.55: per column M(3.6) = [−11.8·3.6²/14.3 − 2.2·1.7]/2 = −7.21713;
//   M(8.2) = [−11.8·8.2²/14.3 − 6.8·1.7 − 4.3·1.1 − 0.7·0.6 − 2.2·0.45 + 4.6·8.9]/2 = −16.12238;
//   M(14.3) = [−168.74 − (12.9·1.7 + 10.4·1.1 + 6.8·0.6 + 8.3·0.45 + 3.9·0.45) + 10.7·8.9 + 6.1·12.3
//   − 0.55·4.4]/2 = −21.92.
//   Where the walk lands on 17.9: a tower whose top segment is 17.9 m / 12.6 kN (over 4.6 m /
//   61.8 kN) keeps M(17.9) = −17.9·12.6/2 = −112.77 in segment 1, the boundary itself belonging to
//   the segment above; a uniform pole of 17.9 m and 9.3 kN reaches M(17.9) = −9.3·17.9/2 = −83.235
//   at its butt. Drawing stops after the stroke at the first u ≥ H − 0.01: 1790 strokes (u = 0 …
//   17.89) for 17.9 m; along the tapered pole the stroke of its largest magnitude, at the butt,
//   reaches 550 twips below the base line.
TEST(ErectedStructureMoments, UnlikeStructuresByHand) {
    er::MomentScanOptions four;
    four.stopDrawingAtEnd = true;
    const er::MomentScanResult bare = er::ScanTowerMoments({{7.3, 9.5}, {10.6, 23.8}}, 3.1, 5.2, {}, four);
    EXPECT_NEAR(bare.maxMoment, -277.635, 1e-9);
    EXPECT_NEAR(bare.segmentMaxima[0], -34.675, 1e-9);
    EXPECT_NEAR(bare.segmentMaxima[1], -277.635, 1e-9);
    const er::MomentScanResult lifted =
        er::ScanTowerMoments({{7.3, 9.5}, {10.6, 23.8}}, 3.1, 5.2, {{4.1, 6.2}, {11.8, 14.7}}, four);
    EXPECT_NEAR(lifted.maxMoment, -102.405, 1e-9);
    EXPECT_NEAR(lifted.segmentMaxima[0], -14.835, 1e-9);
    ASSERT_EQ(bare.lines.size(), 1790u);
    // A peak inside the tower (−12.5 at the lift in the middle of 10 m) is drawn 550 twips down.
    double lowest = 0;
    for (const er::DiagramLine& l : er::ScanTowerMoments({{10, 10}}, 0, 0, {{5, 10}}, four).lines)
        lowest = std::max(lowest, l.y2);
    EXPECT_NEAR(lowest, 645 + 550, 0.01);
    const er::MomentScanResult tall = er::ScanTowerMoments({{17.9, 12.6}, {4.6, 61.8}}, 0, 0, {}, four);
    EXPECT_NEAR(tall.segmentMaxima[0], -112.77, 1e-9);
    er::PoleShape long17;
    long17.height = 17.9;
    long17.outerSmall = long17.outerBig = 0.2;
    long17.innerSmall = long17.innerBig = 0.1;
    long17.singleWeight = 9.3;
    const er::MomentScanResult butt = er::ScanPoleMoments(long17, 1, {}, four);
    EXPECT_NEAR(butt.maxMoment, -83.235, 1e-9);
    EXPECT_EQ(butt.lines.size(), 1790u);

    er::PoleShape taper;
    taper.height = 13.7;
    taper.outerSmall = 0.23;
    taper.outerBig = 0.41;
    taper.innerSmall = 0.15;
    taper.innerBig = 0.29;
    taper.singleWeight = 18.6;
    const er::MomentScanResult t = er::ScanPoleMoments(taper, 1, {{5.2, 9.4}}, four);
    EXPECT_NEAR(t.maxMoment, -26.84058, 1e-5);
    ASSERT_EQ(t.extremes.size(), 1u);
    EXPECT_NEAR(t.extremes[0].moment, -11.95650, 1e-5);
    EXPECT_NEAR(t.extremes[0].position, 5.21, 1e-9);
    double deepest = 0;
    for (const er::DiagramLine& l : t.lines)
        if (l.y1 == 645) deepest = std::max(deepest, l.y2);
    EXPECT_NEAR(deepest, 645 + 550, 1e-9);

    er::PoleShape dressed;
    dressed.height = 14.3;
    dressed.outerSmall = dressed.outerBig = 0.2;
    dressed.innerSmall = dressed.innerBig = 0.1;
    dressed.singleWeight = 11.8;
    dressed.upperArmWeight = 1.7;
    dressed.upperArmHeight = 12.9;
    dressed.lowerArmWeight = 1.1;
    dressed.lowerArmHeight = 10.4;
    dressed.beamWeight = 0.6;
    dressed.beamHeight = 6.8;
    dressed.braceWeight = 0.9;
    dressed.upperBraceHeight = 8.3;
    dressed.lowerBraceHeight = 3.9;
    er::MomentScanOptions held = four;
    held.supportForce = true;
    held.supportPosition = 14.3 - 0.55;
    held.supportValue = -4.4;
    const er::MomentScanResult d = er::ScanPoleMoments(dressed, 2, {{3.6, 8.9}, {8.2, 12.3}}, held);
    EXPECT_NEAR(d.maxMoment, -21.92, 1e-9);
    ASSERT_EQ(d.extremes.size(), 2u);
    EXPECT_NEAR(d.extremes[0].moment, -7.21713, 1e-5);
    EXPECT_NEAR(d.extremes[0].position, 3.61, 1e-9);
    EXPECT_NEAR(d.extremes[1].moment, -16.12238, 1e-5);
    EXPECT_NEAR(d.extremes[1].position, 8.21, 1e-9);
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
    while (steps <= rl::LiftingRun::MaxLiftSteps && run.step()) ++steps;  // bounded: a lift that never ends fails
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

// Two rigs worked out by hand from the rules of the lift, every input unlike the others.
//
// A: two lifting points, two sling sets, two gin poles e = 15.7 m with y = 1.9 m (e′ = √(15.7² −
// 1.9²) = 15.58461), ξ = 73°, on a tower of three segments from the top 6.2 m / 7.4 kN,
// 8.1 m / 12.9 kN, 9.3 m / 21.6 kN (H = 23.6, j = 41.9, k = (7.4·20.5 + 12.9·13.35 + 21.6·4.65)/41.9
// = 424.355/41.9 = 10.12780); dx = 1.3, dy = 2.1, x = 11.4, Z = 0.35, a = 26.5, L1 = 7.6, L2 = 5.3,
// r = 7.9, d0 = 0.8, T0 = 4.2, v = 3, μ = 0.93, three falls, two brake ropes. e′cos ξ = 4.55648,
// e′sin ξ = 14.90363; φ = atan(14.90363/(4.55648 + 26.5)) = 25.6358°.
//   Lying (dx counts as 0): the sling settles at OE = 8.78610, γ = 42.958°, so Dh = 11.4 − 4.55648
//   + 8.78610 = 15.62962 and β = 2·atan(cos γ·1.05/15.62962) = 5.6294°; P = k·j/(OE·2·sin γ·cos(β/2))
//   = 35.47993, T = P/(2·cos(∠ABC/2)) = 19.94102 with ∠ABC = 54.348°.
//   α = 0: the sling settles at AB = 1.68229, OE = 8.72862, BE = 2.39835; Dh = 0.65 + 11.4 −
//   4.55648 + 8.72862 = 16.22213, Dv = 14.90363 − 0.35 − 1.3 = 13.25363, γ = 39.2492°, θ = γ,
//   β = 5.7390°; P = 10.12780·41.9/((1.3/tan θ + 8.72862)·2·sin θ·cos(β/2)) = 424.355/13.04217
//   = 32.537; T = 17.963 (∠ABC = 50.168°); P1 = P/(3·0.93) = 11.662;
//   T拉线 = sin(180° − 73° − γ)·2·P·cos(β/2)/sin(73° − φ) = 81.767;
//   N = [2·cos(180° − 73° − γ)·P·cos(β/2) + cos(73° − φ)·T拉线 + 2·4.2·sin φ·sin 73°]·15.7/2/e′·1.2
//   + P1 = 62.113; f制动 = 2·P·cos(β/2)·cos γ/2 = 25.165; F撑 = (41.9 − 2·P·sin γ·cos(β/2))/2
//   = 0.390; Tx_L1 = 2·T·cos(β/2)·(cos 14.108° + cos(180° − 115.724°)) = 50.371, Tx_L2 =
//   2·T·cos(β/2)·cos 14.108° = 34.798.
//   α = 33°: AB = 2.45127, OE = 9.24452; Dh = 0.65 + 11.4 − 4.55648 − 1.3·sin 33° + OE·cos 33°
//   = 14.53858, Dv = 14.90363 − 0.35 − 1.3·cos 33° − OE·sin 33° = 8.42844, γ = 30.1021°,
//   θ = 63.1021°, β = 7.1505°; P = (k − 0.65·tan 33°)·41.9·cos 33°/((1.3/tan θ + OE)·2·sin θ·
//   cos(β/2)) = 341.0608/17.63065 = 19.345.
//   α = 72°: OE = 10.48673, Dh = 9.49771, Dv = 4.17844, γ = 23.7467°, θ = 95.7467°: P = 105.2309/
//   20.50300 = 5.132. The lift ends at 84° (π/2 − atan(1.3/(2k)) = 86.33°).
//   L钢丝绳 of the last step: √(15.09350² + 13.25363² + 1.05²)·3 − BE(84°) 2.80729 + 15.7 + 5 + 15
//   = 93.23487.
//   Moments of the lying tower: each tie point takes 2·T·cos(β/2) = 39.83391 kN, across the tower
//   by sin ∠C = sin 15.727° at u = 23.6 − 7.6 − 5.3 = 10.7 (10.79724 kN) and by sin ∠A =
//   sin 109.924° at u = 16.0 (37.44959 kN). Segment 1 ends at M(6.2) = −6.2²·(7.4/6.2)/2 = −22.94;
//   segment 2 at M(14.3) = −7.4·11.2 − 8.1²·(12.9/8.1)/2 + 3.6·10.79724 = −96.25492; segment 3 peaks
//   at the upper tie point, M(16.0) = −7.4·12.9 − 12.9·5.75 − (21.6/9.3)·1.7²/2 + 5.3·10.79724
//   = −115.76574.
//   With blocks of d0 = 5.4 the tackle runs out of room: Dh − cos γ·BE − 0.5 is 11.040 at 39° and
//   10.686 at 42°, against 2·5.4 = 10.8: 14 rows, αmax 42°, and the rope of the 39° step, 93.27289.
//
// B: one lifting point, one sling set, one gin pole e = 12.4 m at ξ = 81°, two tapered poles of
// 16.8 m and 14.2 kN (D 0.21 → 0.39, d 0.13 → 0.27) with cross-arms 1.9 kN at 15.9 m and 1.3 kN at
// 13.2 m, a beam 0.8 kN at 7.4 m and braces 1.6 kN at 10.1 and 4.6 m (j = 2·14.2 + 1.9 + 1.3 + 0.8 +
// 1.6 = 34.0; one pole's centre (16.8/4)·0.2544/0.1532 = 6.97441, k = (28.4·6.97441 + 15.9·1.9 +
// 13.2·1.3 + 7.4·0.8 + 14.7·0.8)/34 = 263.1233/34 = 7.73892); dx = 0.9, x = 6.3, Z = 0.6, a = 21.8,
// L1 = 9.7, d0 = 0.7, T0 = 3.6, v = 2, μ = 0.87, two falls, two brake ropes. e cos ξ = 1.93978, e sin ξ = 12.24734,
// φ = atan(12.24734/(1.93978 + 21.8)) = 27.2892°.
//   Lying: Dh = 6.3 − 1.93978 + 9.7 = 14.06022, Dv = 12.24734 − 0.6 = 11.64734, γ = 39.638°:
//   P = k·j/(9.7·sin γ) = 42.52176.
//   α = 0: Dh = 0.45 + 6.3 − 1.93978 + 9.7 = 14.51022, Dv = 12.24734 − 0.6 − 0.9 = 10.74734,
//   γ = θ = 36.5264°; P = k·j/((0.9/tan θ + 9.7)·sin θ) = 263.1233/6.49660 = 40.502 = T;
//   P1 = P/(2·0.87) = 23.277; T拉线 = sin(180° − 81° − γ)·P/sin(81° − φ) = 44.560;
//   N = [cos(180° − 81° − γ)·P + cos(81° − φ)·T拉线 + 3.6·sin φ·sin 81°] + P1 = 69.998;
//   f制动 = P·cos γ/2 = 16.273; F撑 = (34 − P·sin γ)/2 = 4.947; Tx_L1 = T·cos θ/2 poles = 16.273.
//   α = 30°: Dh = 12.76066, Dv = 6.01791, γ = 25.2485°, θ = 55.2485°: P = (k − 0.45·tan 30°)·34·
//   cos 30°/((0.9/tan θ + 9.7)·sin θ) = 220.2215/8.48285 = 25.961.
//   α = 69°: Dh = 7.44616, Dv = 2.26907, θ = 85.9476°: P = 80.0112/9.73935 = 8.215.
//   L钢丝绳 = √(14.51022² + 10.74734²)·2 + 12.4 + a 21.8 + 15 = 85.31379 (no sideways offset).
//   Moments per pole: the tie point takes T·sin θ = 42.52176·sin 39.638° = 27.12612 kN at
//   u = 16.8 − 9.7 = 7.1; the pair's own moment and the dressing halve over two poles: |M| peaks at
//   the tie point, −22.14 (seen falling at 7.11), and again at 4.71 (seen falling at 14.00).
namespace {

rl::LiftingInput UnequalTwoPointTower() {
    rl::LiftingInput in;
    in.liftPoints = 2;
    in.slingSets = 2;
    in.ginPoles = 2;
    in.brakeRopes = 2;
    in.mu = 0.93;
    in.blockLines = 3;
    in.guys = 3;
    in.momentsWanted = rl::MomentsYes;
    in.kind = rl::KindTower;
    in.e = 15.7;
    in.xi = 73 * Deg;
    in.T0 = 4.2;
    in.d0 = 0.8;
    in.dx = 1.3;
    in.dy = 2.1;
    in.x = 11.4;
    in.z = 0.35;
    in.a = 26.5;
    in.L1 = 7.6;
    in.L2 = 5.3;
    in.r = 7.9;
    in.y = 1.9;
    in.effectiveLength = rl::EffectiveLength(in.e, in.y, 2);
    in.segments = {{6.2, 7.4}, {8.1, 12.9}, {9.3, 21.6}};
    const er::StructureMass m = er::TowerWeight(in.segments, 0, 0);
    in.structureWeight = m.weight;
    in.centreHeight = m.centre;
    return in;
}

rl::LiftingInput OnePointTwinTaperedPoles() {
    rl::LiftingInput in;
    in.liftPoints = 1;
    in.slingSets = 1;
    in.ginPoles = 1;
    in.brakeRopes = 2;
    in.mu = 0.87;
    in.blockLines = 2;
    in.guys = 2;
    in.momentsWanted = rl::MomentsYes;
    in.kind = rl::KindPole;
    in.e = 12.4;
    in.xi = 81 * Deg;
    in.T0 = 3.6;
    in.d0 = 0.7;
    in.dx = 0.9;
    in.x = 6.3;
    in.z = 0.6;
    in.a = 21.8;
    in.L1 = 9.7;
    in.effectiveLength = rl::EffectiveLength(in.e, 0, 1);
    er::PoleShape& p = in.pole;
    p.height = 16.8;
    p.outerSmall = 0.21;
    p.outerBig = 0.39;
    p.innerSmall = 0.13;
    p.innerBig = 0.27;
    p.singleWeight = 14.2;
    p.upperArmWeight = 1.9;
    p.upperArmHeight = 15.9;
    p.lowerArmWeight = 1.3;
    p.lowerArmHeight = 13.2;
    p.beamWeight = 0.8;
    p.beamHeight = 7.4;
    p.braceWeight = 1.6;
    p.upperBraceHeight = 10.1;
    p.lowerBraceHeight = 4.6;
    in.poleCount = 2;
    const er::StructureMass m = er::PoleWeight(p, 2);
    in.structureWeight = m.weight;
    in.centreHeight = m.centre;
    return in;
}

}  // namespace

TEST(RotatingLift, RigsOfUnlikeInputsByHand) {
    struct Row {
        std::size_t index;
        std::vector<std::string> texts;
    };
    struct Rig {
        const char* what;
        rl::LiftingInput in;
        double weight, centre, lyingP, support, rope, txL1, txL2, maxBrake;
        std::size_t rows;
        std::vector<Row> sample;
        std::vector<std::pair<const char*, const char*>> labels;
    };
    const Rig rigs[] = {
        {"A: two points on a tower",
         UnequalTwoPointTower(),
         41.9,
         424.355 / 41.9,
         35.47993,
         0.38975,
         93.23487,
         50.37148,
         34.79812,
         25.16524,
         29,
         {{0, {"+00°00′00″", "32.537", "17.963", "11.662", "81.767", "62.113"}},
          {5, {"+15°00′00″", "26.355", "15.347", "9.446", "68.086", "49.188"}},
          {11, {"+33°00′00″", "19.345", "12.068", "6.934", "51.122", "35.255"}},
          {17, {"+51°00′00″", "12.620", "8.340", "4.523", "33.782", "22.866"}},
          {24, {"+72°00′00″", "5.132", "3.447", "1.840", "13.786", "10.310"}},
          {27, {"+81°00′00″", "1.964", "1.287", "0.704", "5.254", "5.265"}}},
         {{"LabelP滑车", "32.5"}, {"LabelT", "18.0"}, {"LabelF支撑", "0.4"}, {"LabelL钢丝绳", "93.2"},
          {"LabelTx_L1", "50"}, {"LabelTx_L2", "34"}, {"Label_H总", "23.6"}}},
        {"B: one point on two tapered poles",
         OnePointTwinTaperedPoles(),
         34.0,
         7.73892,
         42.52176,
         4.94683,
         85.31379,
         16.27325,
         0.0,
         16.27325,
         29,
         {{0, {"+00°00′00″", "40.502", "40.502", "23.277", "44.560", "69.998"}},
          {4, {"+12°00′00″", "34.520", "34.520", "19.839", "39.479", "58.214"}},
          {10, {"+30°00′00″", "25.961", "25.961", "14.920", "30.921", "42.115"}},
          {16, {"+48°00′00″", "17.665", "17.665", "10.152", "21.525", "27.845"}},
          {23, {"+69°00′00″", "8.215", "8.215", "4.721", "10.094", "13.462"}},
          {28, {"+84°00′00″", "1.346", "1.346", "0.774", "1.633", "3.653"}}},
         {{"LabelN", "70.0"}, {"LabelF支撑", "4.9"}, {"LabelF制动", "16.3"}, {"LabelL钢丝绳", "85.3"}, {"LabelTx_L1", "16"},
          {"LabelTx_L2", ""}, {"Label_H总", "16.8"}}},
    };
    for (const Rig& rig : rigs) {
        SCOPED_TRACE(rig.what);
        const rl::LiftingResult r = rl::RunLifting(rig.in, false);
        ASSERT_EQ(r.state, rl::RunState::Finished) << (r.failure ? r.failure->text : "");
        const auto& nb = r.numbers;
        EXPECT_NEAR(nb.weight, rig.weight, 1e-9);
        EXPECT_NEAR(nb.centre, rig.centre, 1e-5);
        EXPECT_NEAR(nb.lyingP, rig.lyingP, 1e-5);
        EXPECT_NEAR(nb.support, rig.support, 1e-5);
        EXPECT_NEAR(nb.ropeLength, rig.rope, 1e-5);
        EXPECT_NEAR(nb.txL1, rig.txL1, 1e-5);
        EXPECT_NEAR(nb.txL2, rig.txL2, 1e-5);
        EXPECT_NEAR(nb.maxBrake, rig.maxBrake, 1e-5);
        ASSERT_EQ(r.rows.size(), rig.rows);
        for (const Row& row : rig.sample) EXPECT_EQ(r.rows[row.index], row.texts) << "row " << row.index;
        for (const auto& [name, text] : rig.labels) EXPECT_EQ(r.label(name), text) << name;
    }

    const rl::LiftingResult tower = rl::RunLifting(UnequalTwoPointTower(), false);
    EXPECT_EQ(tower.segmentMomentCells, (std::vector<std::string>{"-22.9", "-96.3", "-115.8"}));
    EXPECT_NEAR(tower.segmentMaxima[0], -22.94, 1e-9);
    EXPECT_NEAR(tower.segmentMaxima[1], -96.25492, 1e-5);
    EXPECT_NEAR(tower.segmentMaxima[2], -115.76574, 1e-5);
    EXPECT_NEAR(tower.numbers.maxMoment, -115.76574, 1e-5);
    const rl::LiftingResult poles = rl::RunLifting(OnePointTwinTaperedPoles(), false);
    ASSERT_TRUE(poles.extremesGridFilled);
    const std::array<std::array<std::string, 4>, 2> extremes = {std::array<std::string, 4>{"-22.14", "4.71", "", ""},
                                                                 std::array<std::string, 4>{"7.11", "14.00", "", ""}};
    EXPECT_EQ(poles.extremesGrid, extremes);
    EXPECT_NEAR(poles.numbers.maxMoment, -22.13517, 1e-5);

    rl::LiftingInput cramped = UnequalTwoPointTower();
    cramped.d0 = 5.4;
    const rl::LiftingResult at42 = rl::RunLifting(cramped, false);
    ASSERT_EQ(at42.state, rl::RunState::Finished);
    EXPECT_EQ(at42.rows.size(), 14u);
    EXPECT_EQ(at42.label("Labelαmax"), "+42°00′00″");
    EXPECT_NEAR(at42.numbers.ropeLength, 93.27289, 1e-5);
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

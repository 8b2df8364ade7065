// The sliding lift, pinned to values worked out by hand from its rules: a tower of two 10 m
// segments (20 and 30 kN) lifted at one and at two points by one inclined gin pole of 20 m at
// 60°, an equal-diameter pole of 20 m lifted at one point, the known weight and centre, the
// checks that stop the run, the number of scan positions and the bound of the scans.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/i/sliding_lift.h"

namespace sl = kesta::calc::i::sliding_lift;

namespace {

constexpr double Deg = 3.14159265358979 / 180.0;

// The tower: segments 10 m / 20 kN and 10 m / 30 kN, so j = 50 kN and
// k = [20·(20 − 5) + 30·(20 − 15)] / 50 = 9 m. One gin pole e = 20 m at ξ = 60°, a = 20 m,
// Z = 0, do = 1, dx = 1, two sling sets, a 4-line block of μ = 0.9, three guys of To = 10 kN.
sl::LiftInput Tower(int points) {
    sl::LiftInput in;
    in.liftPoints = points;
    in.slingSets = 2;
    in.ginPoles = 1;
    in.moments = sl::MomentsYes;
    in.structure = sl::KindTower;
    in.centreKnown = "";
    in.segments = {{10, 20}, {10, 30}};
    in.segmentCount = 2;
    in.towerHeight = 20;
    in.weight = in.computedWeight = 50;
    in.centre = in.computedCentre = 9;
    in.z = 0;
    in.d0 = 1;
    in.T0 = 10;
    in.dx = 1;
    in.a = 20;
    in.e = 20;
    in.effectiveLength = 20;
    in.xi = 60 * Deg;
    in.mu = 0.9;
    in.blockLines = 4;
    in.guys = 3;
    if (points == 1) {
        in.L1 = 12;
    } else {
        in.L1 = 8;
        in.L2 = 4;
        in.r = 6;
    }
    return in;
}

// The equal-diameter pole: one leg of 20 m and 40 kN (a uniform bar of 2 kN/m: j = 40 kN,
// k = 10 m), no members; e = 25 m, L1 = 15 m.
sl::LiftInput EqualPole() {
    sl::LiftInput in = Tower(1);
    in.structure = sl::KindPole;
    in.segments.clear();
    in.segmentCount = 10;
    in.towerHeight = 0;
    in.poleLegs = 1;
    in.pole.height = 20;
    in.pole.innerSmall = in.pole.innerBig = 0.1;
    in.pole.outerSmall = in.pole.outerBig = 0.2;
    in.pole.singleWeight = 40;
    in.weight = in.computedWeight = 40;
    in.centre = in.computedCentre = 10;
    in.e = in.effectiveLength = 25;
    in.L1 = 15;
    return in;
}

// The rigs of unlike inputs worked out below (RigsOfUnlikeInputsByHand).
sl::LiftInput UnlikeTower() {
    sl::LiftInput tower = Tower(1);
    tower.slingSets = 1;
    tower.segments = {{5.8, 8.6}, {7.1, 14.3}, {8.4, 22.7}};
    tower.segmentCount = 3;
    tower.towerHeight = 21.3;
    tower.beamWeight = 2.6;
    tower.beamHeight = 6.3;
    tower.weight = tower.computedWeight = 48.2;
    tower.centre = tower.computedCentre = 440.845 / 48.2;
    tower.z = 0.45;
    tower.d0 = 0.9;
    tower.T0 = 6.3;
    tower.dx = 1.15;
    tower.a = 24.7;
    tower.e = tower.effectiveLength = 19.8;
    tower.xi = 64 * Deg;
    tower.mu = 0.92;
    tower.blockLines = 3;
    tower.guys = 2;
    tower.L1 = 13.4;

    return tower;
}

sl::LiftInput UnlikePoles() {
    sl::LiftInput pole = Tower(2);
    pole.ginPoles = 2;
    pole.structure = sl::KindPole;
    pole.segments.clear();
    pole.segmentCount = 10;
    pole.towerHeight = 0;
    pole.poleLegs = 2;
    sl::PoleValues& p = pole.pole;
    p.height = 18.7;
    p.outerSmall = 0.24;
    p.outerBig = 0.43;
    p.innerSmall = 0.16;
    p.innerBig = 0.31;
    p.singleWeight = 16.4;
    p.upperArmWeight = 2.1;
    p.upperArmHeight = 17.6;
    p.lowerArmWeight = 1.4;
    p.lowerArmHeight = 15.2;
    p.beamWeight = 0.9;
    p.beamHeight = 8.3;
    p.braceWeight = 1.8;
    p.upperBraceHeight = 11.7;
    p.lowerBraceHeight = 5.2;
    pole.weight = pole.computedWeight = 39.0;
    pole.centre = pole.computedCentre = 8.657922841684309;
    pole.z = 0.35;
    pole.d0 = 0.7;
    pole.T0 = 5.1;
    pole.dx = 0.85;
    pole.a = 23.8;
    pole.e = 16.9;
    pole.effectiveLength = std::sqrt(16.9 * 16.9 - 2.3 * 2.3);
    pole.xi = 71 * Deg;
    pole.mu = 0.94;
    pole.blockLines = 4;
    pole.guys = 3;
    pole.L1 = 8.1;
    pole.L2 = 4.6;
    pole.r = 6.3;

    return pole;
}

std::size_t hatchLines(const sl::LiftResult& r, std::size_t others) { return r.diagram.size() - others; }

}  // namespace

// Results of the three structures as the results page shows them.
//   P1 = Pmax / (4·0.9); β = atan(20 sin60 / (20 cos60 + 20)) = 30°; T拉线 = j·sin30 / sin30 = j;
//   N = [2·Pmax·sin60 + cos30·T拉线 + 2·10·sin30·sin60] + P1.
//   Tower, one point: Pmax = 25, F1 = 25·9/12 = 18.75, F支撑 = 50·3/12 = 12.5,
//     N = 43.3013 + 43.3013 + 8.6603 + 6.9444 = 102.2072, L钢丝绳 = (17.3205 − 1)·4 + 20 + 5 + 15.
//   Tower, two points: h′ = √(3² − 2²) = √5, T = 9/10·25·3/√5/2 = 15.0935, Tmax = T,
//     F支撑 = 50·(10 − 9)/10 = 5, Tx = 2·T·4/6 = 20.1246, L钢丝绳 = 65.2820 − √13 + 40.
//   Pole: Pmax = 20, F1 = 20·10/15, F支撑 = 40·5/15 = 13.33; e′sinξ = 21.6506,
//     β = atan(21.6506/32.5) = 33.6705°, T拉线 = 40·sin30/sin26.3295° = 45.0925,
//     N = 34.6410 + cos26.3295°·45.0925 + 2·10·sin33.6705°·sin60 + 5.5556 = 90.2139,
//     L钢丝绳 = (21.6506 − 1)·4 + 25 + 5 + 15 = 127.6025.
TEST(SlidingLift, ResultsOfTheTowerAndThePoleByHand) {
    struct Case {
        const char* what;
        sl::LiftInput in;
        std::vector<std::pair<std::string, std::string>> labels;
    };
    // Two gin poles 10 m either side of the centre line (e′ = √(20² − 10²) = 17.3205) at 70°:
    //   e′sinξ = 16.2760, e′cosξ = 5.9240, β = atan(16.2760/25.9240) = 32.1220°,
    //   T拉线 = 50·sin20°/sin37.8780° = 27.8526,
    //   N = [2·25·sin70° + cos37.8780°·27.8526 + 2·10·sin32.1220°·sin70°]·1.2·20/2/17.3205 + 6.9444
    //     = 61.6512, L钢丝绳 = (16.2760 − 1)·4 + 20 + 5 + 15 = 101.1038.
    sl::LiftInput twin = Tower(1);
    twin.ginPoles = 2;
    twin.effectiveLength = std::sqrt(300.0);
    twin.xi = 70 * Deg;
    const Case cases[] = {
        {"tower, one point, two gin poles",
         twin,
         {{"LabelL钢丝绳", "101.1"}, {"LabelP1", "6.9"}, {"LabelPmax", "25.0"}, {"Labeln", "61.7"},
          {"LabelT拉线", "27.9"}, {"LabelF支撑", "12.5"}}},
        {"tower, one point",
         Tower(1),
         {{"LabelL钢丝绳", "105.3"}, {"Labelj", "50.0"}, {"Labelk", "9.00"}, {"LabelP1", "6.9"},
          {"LabelTmax", "25.0"}, {"LabelPmax", "25.0"}, {"Labeln", "102.2"}, {"LabelT拉线", "50.0"},
          {"LabelF支撑", "12.5"}, {"LabelTx", ""}, {"Label_H总", "20"}}},
        {"tower, two points",
         Tower(2),
         {{"LabelL钢丝绳", "101.7"}, {"Labelj", "50.0"}, {"Labelk", "9.00"}, {"LabelP1", "6.9"},
          {"LabelTmax", "15.1"}, {"LabelPmax", "25.0"}, {"Labeln", "102.2"}, {"LabelT拉线", "50.0"},
          {"LabelF支撑", "5.0"}, {"LabelTx", "20.1"}, {"Label_H总", "20"}}},
        {"equal-diameter pole, one point",
         EqualPole(),
         {{"LabelL钢丝绳", "127.6"}, {"Labelj", "40.0"}, {"Labelk", "10.00"}, {"LabelP1", "5.6"},
          {"LabelTmax", "20.0"}, {"LabelPmax", "20.0"}, {"Labeln", "90.2"}, {"LabelT拉线", "45.1"}, {"LabelF支撑", "13.3"},
          {"LabelTx", ""}, {"Label_H总", "20"}}},
    };
    for (const Case& c : cases) {
        const sl::LiftResult r = sl::RunSlidingLift(c.in, false);
        ASSERT_TRUE(r.finished) << c.what << ": " << (r.failure ? r.failure->text : "");
        for (const auto& [name, text] : c.labels) EXPECT_EQ(r.label(name), text) << c.what << " " << name;
    }
    EXPECT_NEAR(sl::RunSlidingLift(Tower(2), false).numbers.T, 22.5 * 3 / std::sqrt(5.0) / 2, 1e-12);
}

// Two rigs of unlike inputs, by hand.
//   Tower, one point, one sling set, one gin pole: segments from the top 5.8 m / 8.6 kN,
//   7.1 m / 14.3 kN, 8.4 m / 22.7 kN and a beam of 2.6 kN 6.3 m above the base: H = 21.3,
//   j = 48.2, k = (8.6·18.4 + 14.3·11.95 + 22.7·4.2 + 2.6·6.3)/48.2 = 440.845/48.2 = 9.14616;
//   e = e′ = 19.8 at 64°: e′sin ξ = 17.79612, e′cos ξ = 8.67975; Z = 0.45, do = 0.9, To = 6.3,
//   dx = 1.15, a = 24.7, L1 = 13.4, two guys, a 3-line block of μ = 0.92.
//     L钢丝绳 = (17.79612 − 1.15)·3 + 19.8 + a 24.7 + 15 = 109.43837; the anchor needs
//     1.2·21.3 − 8.67975 = 16.88 ≤ 24.7.
//     Pmax = 48.2 = Tmax; F1 = 48.2·9.14616/13.4 = 32.89888; F支撑 = 48.2·(13.4 − k)/13.4 = 15.30112;
//     P1 = 48.2/(3·0.92) = 17.46377; β = atan(17.79612/(8.67975 + 24.7)) = 28.0639°;
//     T拉线 = 48.2·sin 26°/sin 35.9361° = 36.00294;
//     N = 48.2·sin 64° + cos 35.9361°·T拉线 + 6.3·sin β·sin 64° + P1 = 43.32187 + 29.15058 + 2.66391
//     + 17.46377 = 92.60013.
//     Moments, the lift 32.89888 kN at x = 21.3 − 13.4 = 7.9, the beam at x = 15.0: segment 1 ends
//     at M(5.8) = −5.8²·(8.6/5.8)/2 = −24.94; segment 2 peaks at the lift, M(7.9) = −8.6·5.0 −
//     (14.3/7.1)·2.1²/2 = −47.44106; segment 3 crests where −8.6 − 14.3 − 2.70238·(x − 12.9)
//     + 32.89888 − 2.6 = 0, x = 15.638: M = −8.6·12.738 − 14.3·6.288 − 1.35119·2.738² + 7.738·32.89888
//     − 0.638·2.6 = 43.318.
//   Pole, two points, two sling sets, two gin poles e = 16.9 m, y = 2.3 m (e′ = 16.74276) at 71°:
//   two tapered legs of 18.7 m and 16.4 kN (D 0.24 → 0.43, d 0.16 → 0.31) with arms 2.1 kN at 17.6 m
//   and 1.4 kN at 15.2 m, a beam 0.9 kN at 8.3 m, braces 1.8 kN at 11.7 and 5.2 m: j = 39.0,
//   k = 8.65792; Z = 0.35, do = 0.7, To = 5.1, dx = 0.85, a = 23.8, L1 = 8.1, L2 = 4.6, r = 6.3,
//   three guys, a 4-line block of μ = 0.94. e′sin ξ = 15.83059, e′cos ξ = 5.45091.
//     u = √(3.15² + 2.3²) = 3.90032: L钢丝绳 = (15.83059 − 0.85)·4 − u + 16.9 + 5 + 15 = 92.92204;
//     Pmax = 19.5; h′ = √(3.15² − 2.3²) = 2.15232; T = k/(2.3 + 8.1)·19.5·3.15/h′/2 = 11.87922
//     = Tmax (above Pmax/2); F支撑 = 39·(10.4 − k)/10.4 = 6.53279; δ = acos(4.6/6.3) = 43.1003°;
//     Tx = 2·T·4.6/6.3/2 legs = 8.67371; P1 = 19.5/(4·0.94) = 5.18617; β = atan(15.83059/(5.45091
//     + 23.8)) = 28.4222°; T拉线 = 39·sin 19°/sin 42.5778° = 18.76640;
//     N = [2·19.5·sin 71° + cos 42.5778°·T拉线 + 2·5.1·sin β·sin 71°]·1.2·16.9/2/e′ + P1
//     = (36.87522 + 13.81882 + 4.59035)·1.2·1.00939/2 + 5.18617 = 38.66833.
//     Moments per leg: ρ = 16.4/(0.1744·π·18.7/12) = 19.20822; each lift 2·T·sin δ = 16.23361 kN
//     at x = 6.0 and x = 10.6. At x = 6.0, W = 3.56610, g = 2.80632, the arms above act:
//     M = (−2·W·g − 4.9·2.1 − 2.5·1.4)/2 = −16.90261, a peak seen falling at 6.01; at x = 10.6,
//     W = 7.30808, g = 4.74222: M = (−69.31308 − 33.31 + 4.6·16.23361)/2 = −13.97425 (falling at
//     10.61); at x = 16.12, W = 13.12938, g = 6.88195: M = (−180.71142 − 64.924 + 253.89359)/2
//     = 4.12908 (falling at 16.13).
TEST(SlidingLift, RigsOfUnlikeInputsByHand) {
    const sl::LiftInput tower = UnlikeTower();
    const sl::LiftInput pole = UnlikePoles();

    struct Expected {
        const char* what;
        sl::LiftInput in;
        double rope, Pmax, F1, Tmax, support, T, delta, Tx, P1, beta, guy, N;
        std::vector<std::pair<std::string, std::string>> labels;
    };
    const Expected cases[] = {
        {"tower, one point", tower, 109.43837, 48.2, 32.89888, 48.2, 15.30112, 0, 0, 0, 17.46377, 28.0639, 36.00294,
         92.60013,
         {{"LabelL钢丝绳", "109.4"}, {"Labelk", "9.15"}, {"LabelP1", "17.5"}, {"LabelTmax", "48.2"}, {"Labeln", "92.6"},
          {"LabelT拉线", "36.0"}, {"LabelF支撑", "15.3"}, {"LabelTx", ""}, {"Label_H总", "21.3"}}},
        {"pole, two points", pole, 92.92204, 19.5, 0, 11.87922, 6.53279, 11.87922, 43.1003, 8.67371, 5.18617, 28.4222,
         18.76640, 38.66833,
         {{"LabelL钢丝绳", "92.9"}, {"Labelk", "8.66"}, {"LabelP1", "5.2"}, {"LabelTmax", "11.9"}, {"LabelPmax", "19.5"},
          {"Labeln", "38.7"}, {"LabelT拉线", "18.8"}, {"LabelF支撑", "6.5"}, {"LabelTx", "8.7"}, {"Label_H总", "18.7"}}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.what);
        const sl::LiftResult r = sl::RunSlidingLift(c.in, false);
        ASSERT_TRUE(r.finished) << (r.failure ? r.failure->text : "");
        const sl::LiftNumbers& n = r.numbers;
        EXPECT_NEAR(n.ropeLength, c.rope, 1e-5);
        EXPECT_NEAR(n.Pmax, c.Pmax, 1e-9);
        EXPECT_NEAR(n.F1, c.F1, 1e-5);
        EXPECT_NEAR(n.Tmax, c.Tmax, 1e-5);
        EXPECT_NEAR(n.support, c.support, 1e-5);
        EXPECT_NEAR(n.T, c.T, 1e-5);
        EXPECT_NEAR(n.delta / Deg, c.delta, 1e-4);
        EXPECT_NEAR(n.Tx, c.Tx, 1e-5);
        EXPECT_NEAR(n.P1, c.P1, 1e-5);
        EXPECT_NEAR(n.beta / Deg, c.beta, 1e-4);
        EXPECT_NEAR(n.guyForce, c.guy, 1e-5);
        EXPECT_NEAR(n.N, c.N, 1e-5);
        for (const auto& [name, text] : c.labels) EXPECT_EQ(r.label(name), text) << name;
    }

    const sl::LiftResult t = sl::RunSlidingLift(tower, false);
    EXPECT_EQ(t.segmentCells, (std::vector<std::string>{"-24.9", "-47.4", "43.3"}));
    EXPECT_NEAR(t.segmentMaxima[0], -24.94, 1e-9);
    EXPECT_NEAR(t.segmentMaxima[1], -47.44106, 1e-5);
    EXPECT_NEAR(t.segmentMaxima[2], 43.318, 1e-3);
    EXPECT_NEAR(t.numbers.Mmax, -47.44106, 1e-5);

    // A top segment of 17.9 m / 12.6 kN over 4.6 m / 61.8 kN (j = 74.4, k = (12.6·13.55 + 61.8·2.3)/74.4
    // = 4.20524) lifted at L1 = 4.4, at x = 18.1: the walk lands on 17.9, which still belongs to
    // segment 1, M(17.9) = −17.9·12.6/2 = −112.77; segment 2 peaks at the lift, M(18.1) =
    // −12.6·9.15 − (61.8/4.6)·0.2²/2 = −115.55870.
    sl::LiftInput tall = tower;
    tall.segments = {{17.9, 12.6}, {4.6, 61.8}};
    tall.segmentCount = 2;
    tall.towerHeight = 22.5;
    tall.beamWeight = tall.beamHeight = 0;
    tall.weight = tall.computedWeight = 74.4;
    tall.centre = tall.computedCentre = 312.87 / 74.4;
    tall.L1 = 4.4;
    const sl::LiftResult u = sl::RunSlidingLift(tall, false);
    ASSERT_TRUE(u.finished) << (u.failure ? u.failure->text : "");
    EXPECT_EQ(u.segmentCells, (std::vector<std::string>{"-112.8", "-115.6"}));
    EXPECT_NEAR(u.segmentMaxima[0], -112.77, 1e-9);
    EXPECT_NEAR(u.segmentMaxima[1], -115.55870, 1e-5);

    // Moments not wanted: Tx is computed and traced, its label stays empty, the height shows.
    sl::LiftInput quiet = pole;
    quiet.moments = sl::MomentsNo;
    quiet.centreKnown = sl::CentreUnknown;
    const sl::LiftResult v = sl::RunSlidingLift(quiet, true);
    ASSERT_TRUE(v.finished);
    EXPECT_EQ(v.label("LabelTx"), "");
    EXPECT_NE(std::find(v.trace.begin(), v.trace.end(), "Tx=8.674"), v.trace.end());
    EXPECT_EQ(v.label("Label_H总"), "18.7");

    const sl::LiftResult q = sl::RunSlidingLift(pole, false);
    const std::array<std::array<std::string, 4>, 2> extremes = {
        std::array<std::string, 4>{"-16.90", "-13.97", "4.13", ""}, std::array<std::string, 4>{"6.01", "10.61", "16.13", ""}};
    EXPECT_EQ(q.extremes, extremes);
    EXPECT_NEAR(q.numbers.Mmax, -16.90261, 1e-5);
}

// The tower scans: one point lifts 2·18.75 = 37.5 kN at 8 m from the top, so segment 1 carries
// −x² with −64 kNm at x = 8 and segment 2 −1.5x² + 47.5x − 350 with its crest 26.04 kNm at
// x = 15.83; two points lift 2·T·sinδ = 22.5 kN at 8 m and 12 m, so segment 2 reaches −56 kNm at
// x = 12. The last position, 19.99, is next to the base, where the moment is 0; the largest
// magnitude reaches 550 twips from the axis.
TEST(SlidingLift, TowerMomentsPerSegment) {
    struct Case {
        int points;
        std::vector<std::string> cells;
        double mmax;
        double last;  // M(19.99)
    };
    const double x = 19.99;
    for (const Case& c : {Case{1, {"-64.0", "26.0"}, -64, -1.5 * x * x + 47.5 * x - 350},
                          Case{2, {"-64.0", "-56.0"}, -64, 25 * x - 350 - 1.5 * (x - 10) * (x - 10)}}) {
        const sl::LiftResult r = sl::RunSlidingLift(Tower(c.points), false);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.segmentCells, c.cells) << c.points;
        EXPECT_NEAR(r.numbers.Mmax, c.mmax, 1e-6) << c.points;
        EXPECT_FALSE(r.extremesFilled);
        // The axis, the joint at 10 m, then one hatch line per position.
        ASSERT_GE(r.diagram.size(), 3u);
        EXPECT_EQ(r.diagram[0].y1, 645);
        EXPECT_EQ(r.diagram[0].x2, 9315);
        EXPECT_FLOAT_EQ(r.diagram[1].x1, 4657.5f);
        EXPECT_EQ(r.diagram[1].y2, 1290);
        double lowest = 645;
        for (std::size_t i = 2; i < r.diagram.size(); ++i) lowest = std::max(lowest, r.diagram[i].y2);
        EXPECT_NEAR(lowest, 1195, 1e-3);
        EXPECT_NEAR(r.diagram.back().y2, 645 - c.last * 550 / 64, 1e-3);
        EXPECT_LT(std::fabs(c.last), 0.13);
    }
}

// The pole, a uniform bar: M(x) = −x² + 26.67·(x − 5) beyond 5 m. |M| rises to 25 at x = 5 and
// falls at 5.01; rises again from 6.67 to 44.44 at 13.33 and falls at 13.34; then falls to 0.
TEST(SlidingLift, PoleExtremesFillTwoColumnsAndEmptyTheOthers) {
    const sl::LiftResult r = sl::RunSlidingLift(EqualPole(), false);
    ASSERT_TRUE(r.finished);
    ASSERT_TRUE(r.extremesFilled);
    const std::array<std::array<std::string, 4>, 2> expected = {
        std::array<std::string, 4>{"-25.00", "44.44", "", ""}, std::array<std::string, 4>{"5.01", "13.34", "", ""}};
    EXPECT_EQ(r.extremes, expected);
    // Axis, two markers, 2000 hatch lines (0 to 19.99).
    EXPECT_EQ(r.diagram.size(), 1u + 2u + 2000u);
    EXPECT_FLOAT_EQ(r.diagram[1].x1, static_cast<float>(5.01 * 9315 / 20));
    EXPECT_EQ(r.diagram[1].y1, 0);
    EXPECT_EQ(r.diagram[1].y2, 1290);
    EXPECT_EQ(r.segmentCells, std::vector<std::string>(10, "0.0")) << "no tower scan ran";
}

// Positions grow by repeated addition of 0.01: a 20 m structure is scanned at 2000 positions
// (the 2001st sum passes 20), a 10 m one at 1001 (the 1001st sum stays below 10).
TEST(SlidingLift, ScanPositionsByRepeatedAddition) {
    sl::LiftInput twenty = Tower(1);
    EXPECT_EQ(sl::RunSlidingLift(twenty, false).numbers.scanSteps, 2000);
    EXPECT_EQ(hatchLines(sl::RunSlidingLift(twenty, false), 2), 2000u);
    sl::LiftInput ten = Tower(1);
    ten.segments = {{10, 50}};
    ten.segmentCount = 1;
    ten.towerHeight = 10;
    ten.centre = 5;
    ten.L1 = 6;
    const sl::LiftResult r = sl::RunSlidingLift(ten, false);
    ASSERT_TRUE(r.finished) << (r.failure ? r.failure->text : "");
    EXPECT_EQ(r.numbers.scanSteps, 1001);
    EXPECT_EQ(hatchLines(r, 1), 1001u) << "one segment: no joint line";
}

// The checks of the run, in their order, and the run-time failures.
TEST(SlidingLift, ChecksStopTheRunWithTheirMessages) {
    struct Case {
        const char* what;
        sl::LiftInput in;
        std::string text;
        std::string title;
        bool ropeShown;
    };
    auto with = [](sl::LiftInput in, auto change) {
        change(in);
        return in;
    };
    const Case cases[] = {
        {"L1 equal to k", with(Tower(1), [](sl::LiftInput& in) { in.L1 = 9; }),
         " 吊点位置 L1 应大于杆塔重心高度 k=9.00m ", "参数错误", false},
        {"L1 + L2/2 equal to k", with(Tower(2), [](sl::LiftInput& in) { in.L1 = 7; }),
         " 吊点位置 L1 + L2/2 应大于杆塔重心高度 k=9.00m ", "参数错误", false},
        {"head too low: 0 + 12 + 2·3 + 1 > 17.32", with(Tower(1), [](sl::LiftInput& in) { in.d0 = 3; }),
         " 抱杆头高度不够 ", "参数错误", false},
        {"anchor: 1.2·20 − 10 = 14 > 13", with(Tower(1), [](sl::LiftInput& in) { in.a = 13; }),
         " 拉线地锚与抱杆脚距离 a 不能小于 14.00m", "参数错误", true},
        // Z and the metre count: 0.45 + 13.4 + 2·1.5 + 1 = 17.85 > 19.8·sin 64° = 17.796.
        {"head too low by Z and the metre", with(UnlikeTower(), [](sl::LiftInput& in) { in.d0 = 1.5; }),
         " 抱杆头高度不够 ", "参数错误", false},
        // L2 counts with two points: 0.35 + 8.1 + 4.6 + 2·0.9 + 1 = 15.85 > e′·sin 71° = 15.831.
        {"head too low by L2", with(UnlikePoles(), [](sl::LiftInput& in) { in.d0 = 0.9; }), " 抱杆头高度不够 ",
         "参数错误", false},
        {"sling shorter than the spacing", with(Tower(2), [](sl::LiftInput& in) { in.r = 3.9; }),
         " 数据有误,无法继续! ", "", true},
        {"sling as long as the spacing: no hook height", with(Tower(2), [](sl::LiftInput& in) { in.r = 4; }),
         " 数据有误,无法继续! ", "", true},
        {"a tower beyond 1000 m",
         with(Tower(1),
              [](sl::LiftInput& in) {
                  in.segments = {{1000.5, 30}, {10, 20}};
                  in.towerHeight = 1010.5;
                  in.a = 2000;
              }),
         " 数据有误,无法继续! ", "", true},
        {"a pole beyond 1000 m",
         with(EqualPole(),
              [](sl::LiftInput& in) {
                  in.pole.height = 1001;
                  in.a = 2000;
              }),
         " 数据有误,无法继续! ", "", true},
    };
    for (const Case& c : cases) {
        const sl::LiftResult r = sl::RunSlidingLift(c.in, true);
        ASSERT_FALSE(r.finished) << c.what;
        ASSERT_TRUE(r.failure) << c.what;
        EXPECT_EQ(r.failure->text, c.text) << c.what;
        EXPECT_EQ(r.failure->title, c.title) << c.what;
        EXPECT_EQ(r.runtimeFailure, c.title.empty()) << c.what;
        EXPECT_EQ(!r.label("LabelL钢丝绳").empty(), c.ropeShown) << c.what;
        for (const auto& [name, text] : r.labels) EXPECT_EQ(name, "LabelL钢丝绳") << c.what;
        EXPECT_TRUE(r.segmentCells.empty()) << c.what;
    }
}

// A pole whose moment magnitude rises and falls a fifth time (members pulling up and down in
// turn, lifted at 14 and 18 m by 160·3/8 = 60 kN each: |M| peaks at 3, 6, 9, 14 and 18 m) ends
// with the run-time failure; the four extremes found stay, the fifth has no column.
TEST(SlidingLift, AFifthPoleExtremeEndsTheRun) {
    sl::LiftInput in = EqualPole();
    in.liftPoints = 2;
    in.L1 = 2;
    in.L2 = 4;
    in.r = 6;
    in.weight = in.computedWeight = 160;
    in.centre = in.computedCentre = 3;
    in.pole.upperArmWeight = -40;
    in.pole.upperArmHeight = 17;
    in.pole.lowerArmWeight = 80;
    in.pole.lowerArmHeight = 14;
    in.pole.beamWeight = -80;
    in.pole.beamHeight = 11;
    in.pole.braceWeight = 120;
    in.pole.upperBraceHeight = 8;
    in.pole.lowerBraceHeight = 5;
    const sl::LiftResult r = sl::RunSlidingLift(in, false);
    ASSERT_FALSE(r.finished);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->text, " 数据有误,无法继续! ");
    EXPECT_TRUE(r.runtimeFailure);
    const std::array<std::string, 4> at = {"3.01", "6.01", "9.01", "14.01"};
    EXPECT_EQ(r.extremes[1], at);
    EXPECT_EQ(r.diagram.size(), 1u + 4u) << "the axis and four markers";
}

// The known weight and centre: the given values, no structure data; the anchor check sees no
// tower height, the height stays empty, every segment cell shows 0.0, the trace shows the
// computed (none) values first.
TEST(SlidingLift, KnownWeightAndCentreUseNoStructureData) {
    sl::LiftInput in = Tower(1);
    in.moments = sl::MomentsNo;
    in.centreKnown = sl::CentreKnown;
    in.weight = 50;
    in.centre = 9;
    in.computedWeight = in.computedCentre = 0;
    in.segments.clear();
    in.towerHeight = 0;
    in.a = 1;  // 1.2·0 − 10 < 1
    const sl::LiftResult r = sl::RunSlidingLift(in, true);
    ASSERT_TRUE(r.finished) << (r.failure ? r.failure->text : "");
    EXPECT_EQ(r.label("Labelj"), "50.0");
    EXPECT_EQ(r.label("LabelF支撑"), "12.5");
    EXPECT_EQ(r.label("Label_H总"), "");
    EXPECT_EQ(r.label("LabelTx"), "");
    EXPECT_EQ(r.segmentCells, (std::vector<std::string>{"0.0", "0.0"}));
    EXPECT_EQ(r.diagram.size(), 1u) << "the axis only";
    ASSERT_GE(r.trace.size(), 2u);
    EXPECT_EQ(r.trace[0], "j=0.000");
    EXPECT_EQ(r.trace[1], "k=0.000");
}

// The trace items in their order, each value with three decimals; one lifting point has no
// sling angle.
TEST(SlidingLift, TraceOfTheOnePointTower) {
    const sl::LiftResult r = sl::RunSlidingLift(Tower(1), true);
    ASSERT_TRUE(r.finished);
    const std::vector<std::string> head = {"j=50.000",    "k=9.000",  "Pmax=25.000", "Tmax=25.000",
                                           "f支撑=12.500", "Tx=0.000", "P1=6.944",    "T拉线=50.000",
                                           "N=102.207",   "δ=+00°00′00″"};
    ASSERT_EQ(r.trace.size(), head.size() + 1);
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(r.trace[i], head[i]) << i;
    EXPECT_EQ(r.trace.back().rfind("φ=+29°59′", 0) == 0 || r.trace.back() == "φ=+30°00′00″", true) << r.trace.back();
    EXPECT_TRUE(sl::RunSlidingLift(Tower(1), false).trace.empty());
}

// The forces and lengths of the erection, pinned to values worked out by hand from the rules of
// the calculation (a separate calculation of the same rules, step by step), for towers with one,
// two and three lifting points, the outer support, a tapered pole and a V-guyed pair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/i/falling_gin_pole.h"
#include "platform/numbers/number_text.h"
#include "support/falling_gin_pole_cases.h"

namespace fgp = kesta::calc::i::falling_gin_pole;
using fgp::LiftingInput;
using fgp::LiftingResult;
using fgp::RunState;
using kesta::common::FormatPattern;
using kesta::common::LeadingNumber;
using kesta::test::DmsSeconds;
using kesta::test::Pole;
using kesta::test::Tower;
using kesta::test::VGuyedPair;

namespace {

// The input is taken by value, so the change falls on a copy and the shared case stays as Tower,
// Pole or VGuyedPair built it. That lets the wrapper nest in the table, as in Outer(Tower(3)),
// with the expected values differing from the plain three-point tower through the support position
// alone.
LiftingInput Outer(LiftingInput in) {
    in.ginPolePosition = fgp::SupportOuter;
    return in;
}

// The pole turning about a pivot z above its butt.
LiftingInput Pivot(LiftingInput in, double z) {
    // Raising the pivot shortens the arm of the weight: with z = 1 the 34 kN pole of k = 8.918067
    // gives 34·(8.918067 − 1) = 269.214286, against 303.214286 for the three-point pole with its
    // pivot at the butt.
    in.z = z;
    return in;
}

// One hand-checked row of the lift. From ah to support the fields stand in the order of the cells
// 1 to 8 of a result row; alpha is cell 0, beta cell 9 and clearance cell 10. The table fills them
// by position, so a field moved here must be moved in every sample.
struct Row {
    int index;      // row of List1
    double alpha;   // degrees
    double ah, t1;  // t1 as the column shows it (twice T1 with one lifting point)
    double t2, p, u, pull, f, support;
    double beta;       // degrees
    double clearance;  // 0 = the cell stays empty
};

// Values before the lift starts. The moment is j·(k − z): for the tower 60·11.666667 = 700. The
// pivot reaction is signed and turns negative for the tower with three lifting points (−3.612739).
struct LiftOff {  // j, k, θ19, θ3, AF, then the lift-off T1, T2, R杆塔 and M杆塔
    double j, k, theta19, theta3, af, t1, t2, pivot, moment;
};
// Lengths are kept at full precision and undivided; the page shows some of them differently. The
// label ΔL is blockStart − blockEnd, and with one lifting point L绳1 is shown as half of sling1.
struct Ropes {  // CD, L3 and S1 of the side-face pass, L绳1, L绳2, L初, L末, L牵引绳
    double cd, l3, s1, sling1, sling2, blockStart, blockEnd, pullingRope;
};
// These cover every step, not just the sampled rows, so they can exceed the samples: the one-point
// tower has maxF = 18.771839, while its largest sampled f is 17.735434. maxT1 is never doubled,
// unlike Row::t1. minClearance is the smallest signed value, so −1.966290 ranks below −1.530704.
struct Extremes {  // the extremes of the lift and the axial compressions
    double maxT1, maxT2, maxF, maxP, maxPull, maxU, minClearance, txBC, txCD, txDJ;
};

// Input and expected results of one case. It is an aggregate filled by position, and neighbouring
// doubles can be swapped without a compile error, so new fields and new rigs need care with the
// order.
struct Rig {
    const char* what;
    LiftingInput in;
    long steps;  // steps computed, the one at which the loop ends among them
    // Pinned apart from steps because the difference is not constant: 19 steps leave 17 rows, 142
    // leave 138, 111 leave 110.
    std::size_t rows;
    bool capDrops;  // else the cap cannot drop off ("无法脱落")
    LiftOff before;
    Ropes ropes;
    Extremes lift;
    // Stays 0 for the poles and the V-guyed pair, and the test checks those zeros too.
    double segmentMax[3];   // towers: largest moment of segments 1 to 3
    // Each pair is the moment, then its section. A section of 0 marks an extreme that does not
    // exist, whose cell must be empty. Towers leave all pairs 0 and are not checked against them.
    double extremes[3][2];  // poles: the first three moment extremes and their sections
    std::vector<Row> sample;
};

// The rigs of the shared cases: the 30 m three-segment tower (j = 60 kN, k = 11.667 m), the
// 20 m tapered twin pole (j = 34 kN, k = 8.918 m) and the V-guyed pair (j = 31 kN,
// k = 10.226 m); two gin poles, two sling sets.
const std::vector<Rig>& Rigs() {
    // Built on first use and then shared by both tests. The position in this list is the test
    // parameter, so the order must match the names in RigName, and the Range at the end must cover
    // the same count.
    static const std::vector<Rig> rigs = {
    {"tower, one point", Tower(1), 19, 17, true,
     {60.000000, 11.666667, 1.430872, 0.267463, 14.866069, 13.307851, 7.535592, 10.426103, 700.000000},
     {0.100987, 0.135392, 23.835611, 24.022403, 0.201596, 51.082041, 26.642624, 143.900291},
     {12.670021, 6.830341, 18.771839, 40.951925, 15.585546, 56.107964, -1.724439, 12.687031, 23.042000, 25.160760},
     {-50.000000, -141.640000, -45.757480},
     {{0.000000, 0.000000}, {0.000000, 0.000000}, {0.000000, 0.000000}},
     {
      {0, 1.288928, 50.851468, 24.252961, 6.559138, 39.413652, 54.623992, 15.173331, 10.736823, 8.464034, 101.649556, -1.381325},
      {5, 18.596593, 46.742216, 24.040566, 6.446592, 28.533269, 44.753545, 12.431540, 17.474306, 13.763355, 118.805453, -1.460529},
      {11, 40.722198, 40.855379, 18.634914, 4.942186, 13.557392, 31.845515, 8.845977, 17.735434, 24.772547, 142.965165, -1.585959},
      {16, 64.661125, 34.691188, 9.215593, 2.419944, 1.620626, 17.230953, 4.786376, 8.957687, 31.835602, 172.055049, -1.724439},
     }},
    {"tower, two points", Tower(2), 19, 17, true,
     {60.000000, 11.666667, 1.460746, 0.267463, 14.866069, 12.491185, 7.075425, 16.092510, 700.000000},
     {0.100609, 0.134277, 25.156169, 25.335630, 0.201813, 51.082041, 26.524781, 144.253821},
     {11.901673, 6.447977, 18.623815, 37.365254, 15.979935, 57.527766, -1.693265, 16.071590, 26.124510, 28.122966},
     {-50.000000, -72.610000, 43.138991},
     {{0.000000, 0.000000}, {0.000000, 0.000000}, {0.000000, 0.000000}},
     {
      {0, 1.854024, 50.716622, 11.629040, 6.310287, 35.674953, 56.041474, 15.567076, 13.212744, 11.245515, 110.161595, -1.384370},
      {5, 18.864095, 46.750100, 11.221282, 6.039437, 24.237249, 45.010526, 12.502924, 18.152893, 17.306062, 126.732765, -1.459391},
      {11, 40.193648, 41.207677, 8.684779, 4.624903, 10.617258, 31.798618, 8.832949, 16.901885, 27.048260, 149.528129, -1.573423},
      {16, 62.154936, 35.596431, 4.581039, 2.416352, 0.889889, 17.674826, 4.909674, 8.727946, 32.418525, 175.496462, -1.693265},
     }},
    {"tower, three points", Tower(3), 142, 138, true,
     {60.000000, 11.666667, 1.428899, 0.267463, 14.866069, 16.525455, 11.046116, -3.612739, 700.000000},
     {4.040610, 3.418619, 18.958885, 19.145076, 6.079720, 51.082041, 24.734988, 149.623200},
     {16.267927, 10.828820, 19.528575, 50.529384, 14.661893, 52.782813, -1.855709, 16.277782, 29.951565, 16.683392},
     {-50.000000, -146.000000, -126.281858},
     {{0.000000, 0.000000}, {0.000000, 0.000000}, {0.000000, 0.000000}},
     {
      {0, 0.000000, 51.087056, 15.497603, 10.370948, 49.955624, 52.058644, 14.460735, 4.537726, 0.836200, 84.219814, -1.378402},
      {46, 21.869484, 45.501769, 14.907475, 9.807939, 35.701168, 39.849342, 11.069262, 16.819817, 7.078141, 107.193879, -1.496049},
      {92, 44.861715, 38.949953, 10.772348, 6.906173, 17.811748, 28.174854, 7.826348, 18.687915, 21.346159, 134.364834, -1.649598},
      {137, 78.433608, 30.795573, 1.619151, 1.002014, 0.044509, 6.165256, 1.712571, 2.999387, 30.809204, 179.412104, -1.855709},
     }},
    {"tower, three points, outer support", Outer(Tower(3)), 111, 110, false,
     {60.000000, 11.666667, 1.428899, 0.267463, 14.866069, 18.348277, 12.154740, -6.179206, 700.000000},
     {4.040610, 4.267235, 21.357580, 21.531630, 6.078517, 47.221929, 23.527779, 137.804382},
     {16.763950, 10.355291, 20.851490, 52.805180, 20.794938, 74.861775, -1.966290, 23.732263, 40.332759, 36.023463},
     {-50.000000, -146.000000, -128.772914},
     {{0.000000, 0.000000}, {0.000000, 0.000000}, {0.000000, 0.000000}},
     {
      {0, 0.730125, 47.117165, 16.174215, 9.915757, 52.805180, 74.861775, 20.794938, 14.565462, 2.300352, 101.739494, -1.966290},
      {36, 29.986591, 41.706441, 13.741654, 8.690650, 30.353905, 47.988921, 13.330256, 20.774060, 13.519522, 120.697554, -1.827972},
      {73, 56.056775, 35.686497, 7.796233, 5.054780, 11.794216, 23.798895, 6.610804, 14.328404, 25.512584, 139.570767, -1.682012},
      {109, 83.375755, 28.938919, 0.096978, 0.064031, 0.065879, 0.311381, 0.086495, 0.185710, 30.017408, 164.851663, -1.530704},
     }},
    {"pole, three points", Pole(3), 129, 128, true,
     {34.000000, 8.918067, 1.565796, 0.267463, 14.866069, 7.152565, 4.779994, 6.456340, 303.214286},
     {4.000050, 2.757525, 23.807342, 23.964080, 6.042234, 51.082041, 26.630127, 143.937781},
     {7.154506, 4.786441, 17.857392, 23.345206, 6.513210, 23.447555, 0.000000, 2.452595, 5.250062, 1.773672},
     {0.000000, 0.000000, 0.000000},
     {{-13.779643, 6.010000}, {-9.045657, 10.010000}, {4.235361, 17.320000}},
     {
      {0, 0.000000, 51.081875, 7.148860, 4.779959, 23.345206, 23.447555, 6.513210, 1.842320, 3.274855, 82.469951, 0.000000},
      {42, 23.611202, 44.928398, 6.680052, 4.481154, 16.058781, 16.832975, 4.675826, 9.691211, 4.392345, 106.591032, 0.000000},
      {85, 47.537077, 38.004020, 5.044135, 3.373045, 8.474062, 12.449753, 3.458265, 15.577771, 7.719924, 134.423537, 0.000000},
      {127, 81.072069, 30.087271, 1.098529, 0.727590, 0.039298, 4.207806, 1.168835, 17.634032, 15.045716, 179.369720, 0.000000},
     }},
    {"pole, one point, pivot 1 m above the butt", Pivot(Pole(1), 1), 31, 30, true,
     {34.000000, 8.918067, 1.565796, 0.267463, 14.866069, 5.369149, 3.062896, 13.482667, 269.214286},
     {0.100001, 0.116222, 26.202806, 26.372875, 0.201303, 51.082041, 28.958948, 136.951318},
     {5.350666, 3.046246, 17.855491, 18.059340, 5.993343, 21.576035, 0.000000, 1.545841, 3.682040, 3.033006},
     {0.000000, 0.000000, 0.000000},
     {{-12.927452, 5.810000}, {12.796980, 13.870000}, {-0.635149, 19.010000}},
     {
      {0, 0.000000, 51.082307, 10.693925, 3.046193, 18.059340, 21.576035, 5.993343, 3.083880, 6.832612, 91.701783, 0.000000},
      {10, 22.221583, 45.575603, 10.062913, 2.844909, 12.038303, 15.953754, 4.431598, 10.057777, 7.683847, 113.945576, 0.000000},
      {20, 45.526062, 39.120441, 7.774422, 2.177460, 5.991588, 11.755210, 3.265336, 15.509236, 10.053921, 140.163218, 0.000000},
      {29, 74.360028, 31.983431, 2.951758, 0.818459, 0.224211, 5.654612, 1.570726, 17.855491, 14.471047, 176.969786, 0.000000},
     }},
    {"V-guyed pair, three points", VGuyedPair(3), 129, 128, true,
     {31.000000, 10.225806, 1.570796, 0.267463, 14.866069, 7.477751, 4.997312, 2.204074, 317.000000},
     {4.000000, 2.732538, 23.594131, 23.752081, 6.042791, 51.082041, 26.683892, 143.776488},
     {7.465634, 4.991072, 9.501351, 24.363528, 6.813522, 24.528679, 1.375966, 2.566031, 5.473207, 1.840146},
     {0.000000, 0.000000, 0.000000},
     {{-15.000000, 6.010000}, {-12.978848, 10.010000}, {0.807895, 18.540000}},
     {
      {0, 0.000000, 51.081389, 7.462290, 4.985922, 24.363528, 24.528679, 6.813522, 1.807805, 1.164583, 82.587116, 1.586312},
      {42, 23.592979, 44.938306, 6.961436, 4.669642, 16.720529, 17.600198, 4.888944, 7.924034, 4.605951, 106.711682, 1.457310},
      {85, 47.445840, 38.040639, 5.254208, 3.515704, 8.814027, 13.010264, 3.613962, 9.222823, 11.224768, 134.465388, 1.388892},
      {127, 80.619414, 30.178086, 1.191419, 0.790147, 0.076371, 4.521677, 1.256021, 2.242643, 16.035627, 178.870390, 1.389350},
     }},
    };
    // The static list lives until the program ends, so the tests may hold references into it.
    return rigs;
}

// The parameter is an index into Rigs(), not the rig itself.
class FallingGinPoleValues : public ::testing::TestWithParam<std::size_t> {};

// GoogleTest accepts only letters, digits and underscores in a parameter name, and the names must
// be unique, so the text in Rig::what, with its spaces and commas, cannot serve here.
std::string RigName(const ::testing::TestParamInfo<std::size_t>& info) {
    static const char* names[] = {"TowerOnePoint", "TowerTwoPoints", "TowerThreePoints",
                                  "TowerOuterSupport", "PoleThreePoints", "PoleOnePointPivot",
                                  "VGuyedPairThreePoints"};
    return names[info.param];
}

}  // namespace

// The whole lift is run, although the values compared here are settled before it or belong to the
// rigging and the lying structure.
TEST_P(FallingGinPoleValues, BeforeTheLift) {
    const Rig& rig = Rigs()[GetParam()];
    SCOPED_TRACE(rig.what);
    LiftingResult r = fgp::RunLifting(rig.in, false);
    // Stops the test at once, since the numbers of an unfinished run would only add misleading
    // failures. The failure text is read only when a failure is present.
    ASSERT_EQ(r.state, RunState::Finished) << (r.failure ? r.failure->text : "");
    const fgp::LiftingNumbers& nb = r.numbers;
    // The table has six decimals, so rounding alone can cost 0.0000005; the rest is room for
    // floating-point differences.
    const double tol = 2e-6;
    EXPECT_NEAR(nb.weight, rig.before.j, tol);
    EXPECT_NEAR(nb.centre, rig.before.k, tol);
    EXPECT_NEAR(nb.theta19, rig.before.theta19, tol);
    EXPECT_NEAR(nb.theta3, rig.before.theta3, tol);
    EXPECT_NEAR(nb.af, rig.before.af, tol);
    EXPECT_NEAR(nb.liftOffT1, rig.before.t1, tol);
    EXPECT_NEAR(nb.liftOffT2, rig.before.t2, tol);
    EXPECT_NEAR(nb.pivotReaction, rig.before.pivot, tol);
    EXPECT_NEAR(nb.structureMoment, rig.before.moment, tol);
    EXPECT_NEAR(nb.cd, rig.ropes.cd, tol);
    EXPECT_NEAR(nb.l3, rig.ropes.l3, tol);
    EXPECT_NEAR(nb.s1, rig.ropes.s1, tol);
    EXPECT_NEAR(nb.slingLength1, rig.ropes.sling1, tol);
    EXPECT_NEAR(nb.slingLength2, rig.ropes.sling2, tol);
    EXPECT_NEAR(nb.blockStart, rig.ropes.blockStart, tol);
    EXPECT_NEAR(nb.blockEnd, rig.ropes.blockEnd, tol);
    EXPECT_NEAR(nb.pullingRope, rig.ropes.pullingRope, tol);

    // The moments of the lying structure.
    const bool pole = rig.in.structureType != std::string(fgp::KindSelfSupporting);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.segmentMaxima[i], rig.segmentMax[i], 1e-4) << i;
    for (int x = 0; x < 3 && pole; ++x) {
        // Exact comparison is sound here because the 0 is a literal of the table, not a computed
        // value.
        if (rig.extremes[x][1] == 0) {
            EXPECT_EQ(r.extremesGrid[0][x], "") << x;
            continue;
        }
        // The cell is text, so its number is read back first. The tolerance is half a unit of the
        // second decimal plus a little: −13.779643 agrees with a cell of −13.78.
        EXPECT_NEAR(LeadingNumber(r.extremesGrid[0][x]), rig.extremes[x][0], 0.0051) << x;
        EXPECT_NEAR(LeadingNumber(r.extremesGrid[1][x]), rig.extremes[x][1], 0.0051) << x;
    }
}

TEST_P(FallingGinPoleValues, ForcesOverTheLift) {
    const Rig& rig = Rigs()[GetParam()];
    SCOPED_TRACE(rig.what);
    LiftingResult r = fgp::RunLifting(rig.in, false);
    ASSERT_EQ(r.state, RunState::Finished) << (r.failure ? r.failure->text : "");
    const fgp::LiftingNumbers& nb = r.numbers;
    EXPECT_EQ(nb.steps, rig.steps);
    // An assertion, unlike the step count above it, because the samples below index into these
    // rows.
    ASSERT_EQ(r.rows.size(), rig.rows);
    const double tol = 2e-6;
    EXPECT_NEAR(nb.maxT1, rig.lift.maxT1, tol);
    EXPECT_NEAR(nb.maxT2, rig.lift.maxT2, tol);
    EXPECT_NEAR(nb.maxF, rig.lift.maxF, tol);
    EXPECT_NEAR(nb.maxP, rig.lift.maxP, tol);
    EXPECT_NEAR(nb.maxPull, rig.lift.maxPull, tol);
    EXPECT_NEAR(nb.maxU, rig.lift.maxU, tol);
    EXPECT_NEAR(nb.minClearance, rig.lift.minClearance, tol);
    EXPECT_NEAR(nb.txBC, rig.lift.txBC, tol);
    EXPECT_NEAR(nb.txCD, rig.lift.txCD, tol);
    EXPECT_NEAR(nb.txDJ, rig.lift.txDJ, tol);

    // Rows at several lifting angles: the cells carry three decimals.
    const bool three = rig.in.liftPointCount == 3;
    for (const Row& x : rig.sample) {
        SCOPED_TRACE("row " + std::to_string(x.index));
        // at() throws when a sample's index lies beyond the rows, rather than reading past the
        // end.
        const std::vector<std::string>& row = r.rows.at(x.index);
        // Compared in whole seconds, with one second allowed for rounding: 1.288928° is 4640.14″,
        // which the cell can show as 1°17′20″.
        EXPECT_NEAR(DmsSeconds(row[0]), x.alpha * 3600, 1.01);
        const double cells[] = {x.ah, x.t1, x.t2, x.p, x.u, x.pull, x.f, x.support};
        for (int c = 0; c < 8; ++c) {
            // T2 has a column only with three lifting points. With one or two the cell is blank,
            // even though maxT2 is still computed and checked above.
            if (c == 2 && !three) {
                EXPECT_EQ(row[3], "");
                continue;
            }
            // Three decimals leave at most 0.0005 of rounding: 50.851468 shown as 50.851 is off by
            // 0.000468.
            EXPECT_NEAR(LeadingNumber(row[c + 1]), cells[c], 0.0006) << "column " << c + 1;
        }
        EXPECT_NEAR(DmsSeconds(row[9]), x.beta * 3600, 1.01);
        if (x.clearance == 0)
            EXPECT_EQ(row[10], "");
        else
            EXPECT_NEAR(LeadingNumber(row[10]), x.clearance, 0.0006);
    }

    // The labels of the result page, from the same values.
    const double lines = rig.in.liftPointCount == 1 ? 2.0 : 1.0;
    // The expected text is formatted from the table, not from the run's numbers, so a label wired
    // to the wrong value fails: 51.082041 − 26.642624 = 24.439417 gives 24.44.
    EXPECT_EQ(r.label("LabelΔL"), FormatPattern(rig.ropes.blockStart - rig.ropes.blockEnd, "#######0.00"));
    EXPECT_EQ(r.label("LabelL牵引绳"), FormatPattern(rig.ropes.pullingRope, "#######0.00"));
    // With one lifting point the force is doubled, as in the T1 column: 2·12.670021 shows as 25.3.
    EXPECT_EQ(r.label("LabelT1"), FormatPattern(lines * rig.lift.maxT1, "#######0.0"));
    EXPECT_EQ(r.label("LabelT2"), three ? FormatPattern(rig.lift.maxT2, "#######0.0") : "");
    EXPECT_EQ(r.label("LabelF1"), FormatPattern(rig.lift.maxF, "#######0.0"));
    // The label carries half the lift-off reaction: 10.426103 / 2 shows as 5.2.
    EXPECT_EQ(r.label("LabelF支撑"), FormatPattern(rig.before.pivot / 2, "#######0.0"));
    // The length is halved where the force was doubled: 24.022403 / 2 shows as 12.01 for the
    // one-point tower.
    EXPECT_EQ(r.label("LabelL绳1"), FormatPattern(rig.ropes.sling1 / lines, "#######0.00"));
    EXPECT_EQ(r.label("LabelL绳2"), three ? FormatPattern(rig.ropes.sling2, "#######0.00") : "");
    EXPECT_EQ(r.label("Label抱杆"), FormatPattern(rig.lift.maxP, "#######0.0"));
    EXPECT_EQ(r.label("LabelU滑车"), FormatPattern(rig.lift.maxU, "#######0.0"));
    EXPECT_EQ(r.label("Label牵引"), FormatPattern(rig.lift.maxPull, "#######0.0"));
    EXPECT_EQ(r.label("LabelTxDJ"), FormatPattern(rig.lift.txDJ, "####.0"));
    if (rig.capDrops) {
        // The table holds no drop-off angle, so the label is compared with the last angle of the
        // same run.
        EXPECT_EQ(r.label("Label_α脱落"), kesta::common::FormatAngleDms(nb.lastAlpha));
    } else {
        EXPECT_EQ(r.label("Label_α脱落"), "无法脱落");
    }
}

// The range excludes its upper end, giving the indices 0 to 6. A new rig needs an entry in Rigs(),
// a name at the same place in RigName, and a higher bound here; without the last it is never run.
INSTANTIATE_TEST_SUITE_P(Rigs, FallingGinPoleValues, ::testing::Range<std::size_t>(0, 7), RigName);

// The lifting calculation of whole-tower erection with a falling gin pole.
#include "calc/i/falling_gin_pole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "support/falling_gin_pole_cases.h"

namespace fgp = kesta::calc::i::falling_gin_pole;
using fgp::LiftingInput;
using fgp::LiftingResult;
using fgp::RunState;
using kesta::test::DmsSeconds;
using kesta::test::Pole;
using kesta::test::Tower;
using kesta::common::FormatPattern;
using kesta::common::LeadingNumber;
using kesta::common::Pi;

namespace {

// Converts degrees to radians. RiggingMessages uses it so that its table can give g as 45 or 60
// while the input receives radians.
constexpr double Deg = 3.14159265358979 / 180.0;

// The texts after name= of every trace item that begins with name=, in order.
std::vector<std::string> TraceValues(const LiftingResult& r, const std::string& name) {
    // Callers pass the name with its equals sign, which keeps a search for θ1= from also catching
    // θ12=. The prefix test is anchored at position 0, and the cut counts bytes, so multi-byte
    // names such as T牵引= work as well.
    std::vector<std::string> out;
    for (const std::string& item : r.trace)
        if (item.rfind(name, 0) == 0) out.push_back(item.substr(name.size()));
    return out;
}

// The trace items of the lifting steps only (after the heading "起吊之后").
LiftingResult StepsOnly(LiftingResult r) {
    // The result is taken by value, so the caller's trace stays whole. The heading remains as the
    // first item. If it is absent, find returns end and the whole trace is erased, which then
    // shows up as wrong counts in the tests.
    auto it = std::find(r.trace.begin(), r.trace.end(), "起吊之后");
    r.trace.erase(r.trace.begin(), it);
    return r;
}

// Folds one list column with pick. The start value comes from the first row, so columns of
// negative numbers fold correctly, but rows must not be empty; InvariantsOfTheSweep asserts that
// before it calls this.
double Column(const std::vector<std::vector<std::string>>& rows, int col,
              double (*pick)(double, double)) {
    double v = LeadingNumber(rows.front()[col]);
    for (const auto& row : rows) v = pick(v, LeadingNumber(row[col]));
    return v;
}
// std::max is an overloaded template and cannot be passed directly as the plain function pointer
// that Column expects.
double Max(double a, double b) { return std::max(a, b); }

}  // namespace

// ---- structure weight ------------------------------------------------------------------------

TEST(FallingGinPoleWeight, TowerAndPoleTotals) {
    // Segments are listed from the top down and the centre is measured from the butt: (20·15 +
    // 10·5) / 30 = 11.667. Reversing the order would give 8.333.
    fgp::StructureMass t = fgp::TowerWeight({{10, 20}, {10, 10}}, 0, 0);
    EXPECT_EQ(t.height, 20);
    EXPECT_EQ(t.weight, 30);
    EXPECT_EQ(FormatPattern(t.centre, "0.000"), "11.667");

    // The extra weight of 6 at height 12 joins both the total and the moment sum: (300 + 50 + 72)
    // / 36.
    fgp::StructureMass beam = fgp::TowerWeight({{10, 20}, {10, 10}}, 6, 12);
    EXPECT_EQ(beam.weight, 36);
    EXPECT_DOUBLE_EQ(beam.centre, (20 * 15 + 10 * 5 + 6 * 12) / 36.0);

    // With equal diameters along the length the centre lies at half the height, 20 / 2 = 10. Two
    // poles double the weight of 12 to 24 but leave the centre where it is.
    fgp::PoleValues equal;  // "等径杆": the window's diameters 0.01 and 0.02
    equal.height = 20;
    equal.innerBig = equal.innerSmall = 0.01;
    equal.outerBig = equal.outerSmall = 0.02;
    equal.singleWeight = 12;
    fgp::StructureMass e = fgp::PoleWeight(equal, 2);
    EXPECT_EQ(e.weight, 24);
    EXPECT_DOUBLE_EQ(e.centre, 10);

    // The values are positional, so this line depends on the field order of PoleValues; moving a
    // field there changes the case without a compile error. Two poles double the weight, while the
    // height stays that of one pole.
    fgp::PoleValues tapered{20, 0.4, 0.2, 0.3, 0.15, 15, 2, 19, 1, 17, 0, 0, 1, 15, 10, 0, 0};
    fgp::StructureMass p = fgp::PoleWeight(tapered, 2);
    EXPECT_EQ(p.weight, 34);
    EXPECT_EQ(FormatPattern(p.centre, "0.000"), "8.918");
    EXPECT_EQ(p.height, 20);

    // Without segments or extra weight the total is 0, and the centre, being moment over weight,
    // has no value. The call has to throw instead of returning NaN.
    EXPECT_THROW(fgp::TowerWeight({}, 0, 0), kesta::common::ArithmeticError);
}

// ---- entry check -----------------------------------------------------------------------------

TEST(FallingGinPoleEntry, GinPoleDiameterCheck) {
    struct Case {
        const char* what;
        const char* moments;
        const char* kind;
        const char* support;
        const char* twin;
        int ginPoles;
        double f, m, s;
        const char* message;  // nullptr = passes
    };
    // Both texts are compared exactly, including the blanks at either end. The pointers themselves
    // matter too, because the expected title is chosen by comparing addresses further down.
    const char* missing = " 请输入 抱杆直径 s(m) ";
    const char* tooThick = " 抱杆直径 s 应小于 e/5 ";
    // The rows vary the conditions under which s is required: moments wanted, two gin poles, and
    // the structure standing between them. An outer support counts only with f strictly above m,
    // so f = m = 2 passes and 2.001 does not. With e = 15 the limit e/5 is 3, and s must stay
    // strictly below it.
    const Case cases[] = {
        {"moments not wanted", fgp::MomentsNo, fgp::KindSelfSupporting, fgp::SupportInner, fgp::TwinParallel, 2, 6, 2, 0, nullptr},
        {"single gin pole", fgp::MomentsYes, fgp::KindSelfSupporting, fgp::SupportInner, fgp::TwinParallel, 1, 6, 2, 0, nullptr},
        {"tower inside, s missing", fgp::MomentsYes, fgp::KindSelfSupporting, fgp::SupportInner, fgp::TwinParallel, 2, 6, 2, 0, missing},
        {"middle support", fgp::MomentsYes, fgp::KindSelfSupporting, fgp::SupportMiddle, fgp::TwinParallel, 2, 6, 2, 0, nullptr},
        {"outer, f = m", fgp::MomentsYes, fgp::KindSelfSupporting, fgp::SupportOuter, fgp::TwinParallel, 2, 2, 2, 0, nullptr},
        {"outer, f just above m", fgp::MomentsYes, fgp::KindSelfSupporting, fgp::SupportOuter, fgp::TwinParallel, 2, 2.001, 2, 0, missing},
        {"V-guyed pair inside", fgp::MomentsYes, fgp::KindVGuyed, fgp::SupportInner, fgp::TwinVGuyed, 2, 0, 2, 0, missing},
        {"parallel pair", fgp::MomentsYes, fgp::KindVGuyed, fgp::SupportInner, fgp::TwinParallel, 2, 0, 2, 0, nullptr},
        {"pole kind", fgp::MomentsYes, fgp::KindPole, fgp::SupportInner, fgp::TwinVGuyed, 2, 0, 2, 0, nullptr},
        {"s = e/5", fgp::MomentsYes, fgp::KindSelfSupporting, fgp::SupportInner, fgp::TwinParallel, 2, 6, 2, 3, tooThick},
        {"s just below e/5", fgp::MomentsYes, fgp::KindSelfSupporting, fgp::SupportInner, fgp::TwinParallel, 2, 6, 2, 2.999, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tower(3) only supplies the fields that this check is not about. The ones the table
        // varies are overwritten for each row, so the outcome does not hang on the fixture's own
        // values.
        LiftingInput in = Tower(3);
        in.momentsWanted = c.moments;
        in.structureType = c.kind;
        in.ginPolePosition = c.support;
        in.twinPoleLayout = c.twin;
        in.ginPoleCount = c.ginPoles;
        in.f = c.f;
        in.m = c.m;
        in.s = c.s;
        in.e = 15;
        auto failure = fgp::CheckEntry(in);
        if (!c.message) {
            EXPECT_FALSE(failure.has_value());
            continue;
        }
        // This must be an ASSERT because the lines below dereference the optional. It also ends
        // the whole test, so the rows after a failing one are not run.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->message.text, c.message);
        // This compares addresses, not text. It works because the table rows hold the variable
        // missing itself; writing the literal out again in a row could select the wrong title.
        EXPECT_EQ(failure->message.title, c.message == missing ? "缺少参数" : "参数错误");
        EXPECT_EQ(failure->focus, "Text_s");
        EXPECT_TRUE(failure->backToRigging);
    }
}

// ---- before the lift -------------------------------------------------------------------------

TEST(FallingGinPolePrepare, SideFaceAngleByKind) {
    struct Case {
        const char* what;
        LiftingInput in;
        double theta19;
    };
    // Equal f and i make the divisor of the taper formula zero. The expected result is exactly a
    // right angle, the same as for a structure without taper.
    LiftingInput parallelTower = Tower(3);
    parallelTower.f = parallelTower.i = 4;
    LiftingInput equalPole = Pole(3);
    equalPole.poleType = fgp::PoleEqualDiameter;
    LiftingInput equalOuter = Pole(3);
    equalOuter.pole.outerSmall = equalOuter.pole.outerBig;
    // The angle is atan(2 · length / difference of widths). The tower gives atan(28 / 4), about
    // 81.87°, and the tapered pole atan(40 / 0.2), about 89.7°. The comparison is exact, so a
    // rearranged formula that differs in the last bit would fail.
    const Case cases[] = {
        {"tower", Tower(3), std::atan(2.0 * 14 / 4)},
        {"tower with f = i", parallelTower, Pi / 2},
        {"V-guyed", Pole(3, fgp::KindVGuyed), Pi / 2},
        {"tapered pole", Pole(3), std::atan(2.0 * 20 / (0.4 - 0.2))},
        {"equal-diameter pole", equalPole, Pi / 2},
        {"tapered pole, equal outer diameters", equalOuter, Pi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fgp::LiftingRun run(c.in, true);
        // The first step() is the preparation, which already sets theta19, so no lifting step is
        // needed here.
        run.step();
        EXPECT_EQ(run.result().numbers.theta19, c.theta19);
    }
}

TEST(FallingGinPolePrepare, TraceBeforeTheLift) {
    // One gin pole leaves no spread between two legs, so θ3 is 0 and AF equals the full e = 15.
    // The typed 55 and 11 differ from the traced 60 and 11.667 on purpose, to show which pair the
    // calculation takes.
    LiftingInput in = Tower(3);
    in.ginPoleCount = 1;
    in.momentsWanted = fgp::MomentsNo;
    in.centreKnown = fgp::CentreKnownYes;
    in.knownWeight = 55;
    in.knownCentre = 11;
    LiftingResult r = fgp::RunLifting(in, true);
    // The run must have finished before the first eight trace items are copied; with a shorter
    // trace, begin() + 8 would run past the end.
    ASSERT_EQ(r.state, RunState::Finished) << (r.failure ? r.failure->text : "");
    const std::vector<std::string> head(r.trace.begin(), r.trace.begin() + 8);
    // Seconds are cut off, not rounded: atan(7) is 81°52′11.6″ and is written with 11″.
    const std::vector<std::string> expected = {"j=60.000", "k=11.667", "\r", "起吊之前", "\r",
                                               "θ3=+00°00′00″", "AF=15.000", "θ19=+81°52′11″"};
    EXPECT_EQ(head, expected);
    // The calculation itself uses the typed weight and centre.
    EXPECT_EQ(r.numbers.weight, 55);
    EXPECT_EQ(r.numbers.centre, 11);
    EXPECT_EQ(r.label("Label_j计"), "55.0");
    EXPECT_EQ(r.label("Label_k计"), "11.00");
    EXPECT_EQ(r.numbers.af, 15);
    // Known centre without moments: no height, no clearance, only the axis line.
    EXPECT_EQ(r.label("Label_H总"), "");
    EXPECT_EQ(r.label("Labeldl"), "");
    EXPECT_EQ(r.label("LabelTxDJ"), "");
    EXPECT_EQ(r.diagram.size(), 1u);
    EXPECT_TRUE(r.segmentMomentCells.empty());

    // The trace names of the side-face pass and the ropes, in their order.
    const std::vector<std::string> names = {"L3=", "L32=", "L29=", "FK=", "OK=", "A2K=", "θ12=",
                                            "L16=", "BK=", "L7=", "θ2=", "θ20=", "L10=", "L绳2=",
                                            "L绳1=", "FH=", "L初=", "O1E1=", "O1H=", "L末=",
                                            "L牵引绳=", "θ1=", "\r", "\r", "起吊之后", "\r", "α="};
    // Continues at index 8, right after the items compared as head. Only the prefix is checked, so
    // values may change, but an item added, dropped or moved shifts the ones after it and fails
    // the test.
    for (std::size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(r.trace[8 + k].rfind(names[k], 0), 0u) << k << ": " << r.trace[8 + k];
}

TEST(FallingGinPolePrepare, TwoGinPolesAFrame) {
    LiftingResult r = fgp::RunLifting(Tower(3), true);
    // The two legs form an isosceles triangle with sides of 15 and a half base of 2. The apex
    // angle is 2·asin(2/15), about 15.3°, and the height is √(225 − 4), about 14.87. With one gin
    // pole these become 0 and 15.
    EXPECT_EQ(r.numbers.theta3, 2.0 * kesta::common::ArcSin(2.0 / 15));
    EXPECT_EQ(r.numbers.af, std::sqrt(15.0 * 15 - 2.0 * 2));
    EXPECT_EQ(r.trace[5], "θ3=" + kesta::common::FormatAngleDms(r.numbers.theta3));
}

TEST(FallingGinPolePrepare, RiggingMessages) {
    struct Case {
        const char* what;
        double e, g, r, m, n, i;
        const char* support;
        bool heavyTop;
        const char* message;
        const char* title;
        bool stepsTaken;
    };
    // Each row is tuned to trigger one particular message. The last column tells whether the
    // preparation already refuses the rigging or whether lifting steps were taken first. Changing
    // the Tower fixture can move a row to another message, because the remaining dimensions come
    // from there.
    const Case cases[] = {
        {"pulleys collide at lift-off", 8, 45, 14, 0.5, 40, 1, fgp::SupportInner, true, fgp::MsgPulleysCollide, "参数错误", false},
        {"sling slack on the side face", 8, 45, 4.7, 2, 40, 1, fgp::SupportInner, true, fgp::MsgSlingNotTaut, "参数错误", false},
        {"sling slack during the lift", 8, 60, 4.7, 4, 20, 2, fgp::SupportInner, false, fgp::MsgSlingNotTaut, "参数错误", true},
        {"foot lifts", 15, 45, 6, 4, 20, 2, fgp::SupportInner, false, fgp::MsgFootLifts, "参数错误", true},
        {"no triangle", 8, 45, 4.7, 4, 20, 2, fgp::SupportOuter, false, fgp::MsgRuntimeFailure, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiftingInput in = Tower(3);
        in.e = c.e;
        in.g = c.g * Deg;
        in.r = c.r;
        in.m = c.m;
        in.n = c.n;
        in.i = c.i;
        in.ginPolePosition = c.support;
        // Puts the heaviest segment at the top. The total stays 30 + 20 + 10 = 60, but the centre
        // rises to (30·25 + 20·15 + 10·5) / 60 = 18.33.
        if (c.heavyTop) in.segments = {{10, 30}, {10, 20}, {10, 10}};
        // Weight and centre are separate inputs that do not follow the segments by themselves.
        // Without this recalculation the top-heavy rows would still run with the fixture's centre.
        fgp::StructureMass sm = fgp::TowerWeight(in.segments, 0, 0);
        in.structureWeight = sm.weight;
        in.centreHeight = sm.centre;
        LiftingResult r = fgp::RunLifting(in, false);
        ASSERT_EQ(r.state, RunState::Failed);
        ASSERT_TRUE(r.failure.has_value());
        EXPECT_EQ(r.failure->text, c.message);
        EXPECT_EQ(r.failure->title, c.title);
        EXPECT_EQ(r.failure->style, fgp::MessageStyle::Plain);
        // A failed run presents no result labels, even when it failed only after some lifting
        // steps.
        EXPECT_TRUE(r.labels.empty());
        EXPECT_EQ(r.numbers.steps > 0, c.stepsTaken);
        // Rows of the steps before a failure during the lift stay for the list.
        if (c.stepsTaken && c.message == fgp::MsgSlingNotTaut) {
            EXPECT_FALSE(r.rows.empty());
        }
    }
}

// ---- ropes and list columns ------------------------------------------------------------------

TEST(FallingGinPoleRopes, ColumnsByLiftPointCount) {
    // There are eleven columns whatever the number of lift points. An unused T2 column is given an
    // empty heading and width 0 instead of being removed, so the indexes of the later columns,
    // such as 9 for β and 10 for Δ, stay valid.
    for (int points : {1, 2, 3}) {
        SCOPED_TRACE(points);
        LiftingResult r = fgp::RunLifting(Tower(points), false);
        ASSERT_EQ(r.columns.size(), 11u);
        EXPECT_EQ(r.columns[0].text, "α");
        EXPECT_EQ(r.columns[0].widthTwips, 1300);
        EXPECT_EQ(r.columns[1].text, "牵引绳长AH(m) ");
        EXPECT_EQ(r.columns[3].text, points == 3 ? "T2(kN/根) " : "");
        EXPECT_EQ(r.columns[3].widthTwips, points == 3 ? 1100 : 0);
        EXPECT_EQ(r.columns[9].text, "抱杆帽脱落判断角 β");
        EXPECT_EQ(r.columns[10].text, "抱杆与杆塔距离 Δ(m) ");
        EXPECT_EQ(r.columns[10].widthTwips, 2100);
        for (const auto& row : r.rows) ASSERT_EQ(row.size(), 11u);
    }
}

TEST(FallingGinPoleRopes, RopeSpecialCases) {
    // One sling set: the spread angles are 0 whatever a, b and h hold, L绳2 = r.
    LiftingInput one = Tower(3);
    one.slingSetCount = 1;
    // Differs from the first input only in a, b and h. Equal rows and labels then prove that these
    // three have no influence with one sling set.
    LiftingInput oneOther = one;
    oneOther.a = 1;
    oneOther.b = 2;
    oneOther.h = 5;
    LiftingResult r1 = fgp::RunLifting(one, true);
    LiftingResult r2 = fgp::RunLifting(oneOther, true);
    ASSERT_EQ(r1.state, RunState::Finished);
    EXPECT_EQ(r1.rows, r2.rows);
    EXPECT_EQ(r1.labels, r2.labels);
    // L14 + L3, with L3 carrying the closing's last step of at most 1e-8 m.
    EXPECT_NEAR(r1.numbers.slingLength2, one.r, 1e-7);
    for (const std::string& v : TraceValues(r1, "θ1=")) EXPECT_EQ(v, "+00°00′00″");
    for (const std::string& v : TraceValues(r1, "θ2=")) EXPECT_EQ(v, "+00°00′00″");

    // One rope part: the pulling rope is L初 + 15 m.
    LiftingInput single = Tower(3);
    single.blockLineCount = 1;
    LiftingResult rs = fgp::RunLifting(single, false);
    EXPECT_EQ(rs.numbers.pullingRope, rs.numbers.blockStart + 15);
    EXPECT_EQ(rs.label("LabelL牵引绳"), FormatPattern(rs.numbers.blockStart + 15, "#######0.00"));

    // FH differs by 2m between the outer and the inner support.
    LiftingInput outer = Tower(3);
    outer.ginPolePosition = fgp::SupportOuter;
    LiftingResult ri = fgp::RunLifting(Tower(3), true);
    LiftingResult ro = fgp::RunLifting(outer, true);
    // The first FH= item is the one from the preparation. The two values differ by 42 − 38 = 4,
    // which is 2m for m = 2.
    EXPECT_EQ(TraceValues(ri, "FH=").front(), "42.000");
    EXPECT_EQ(TraceValues(ro, "FH=").front(), "38.000");

    // A V-guyed structure has CD = p on its side face.
    LiftingResult rv = fgp::RunLifting(Pole(3, fgp::KindVGuyed), false);
    EXPECT_EQ(rv.numbers.cd, 4);
}

// ---- the lift --------------------------------------------------------------------------------

class FallingGinPoleByPoints : public ::testing::TestWithParam<int> {};

TEST_P(FallingGinPoleByPoints, InvariantsOfTheSweep) {
    const int points = GetParam();
    for (const LiftingInput& in : {Tower(points), Pole(points)}) {
        SCOPED_TRACE(in.structureType);
        LiftingResult r = fgp::RunLifting(in, true);
        ASSERT_EQ(r.state, RunState::Finished) << (r.failure ? r.failure->text : "");
        ASSERT_FALSE(r.rows.empty());
        // The loop ended on the cap release: that step writes neither trace nor row.
        LiftingResult steps = StepsOnly(r);
        // The steps are cut out first because α= and other names are also looked up by position.
        // Entry k of this list belongs to the k-th traced lifting step.
        const std::vector<std::string> alphas = TraceValues(steps, "α=");
        ASSERT_EQ(static_cast<long>(alphas.size()), r.numbers.steps - 1);
        EXPECT_EQ(r.label("Label_α脱落"), kesta::common::FormatAngleDms(r.numbers.lastAlpha));
        EXPECT_EQ(r.releaseAngleColour, (fgp::Rgb{0, 0, 0}));

        // The lifting angle rises from step to step; the steps with α ≥ 0 are the rows.
        for (std::size_t k = 1; k < alphas.size(); ++k)
            EXPECT_LT(DmsSeconds(alphas[k - 1]), DmsSeconds(alphas[k])) << k;
        // Maps list rows to steps: row k was written by step listed[k]. With signs −, −, +, + it
        // holds 2 and 3, so row 0 is compared with step 2. A zero angle is written with a plus
        // sign and therefore counts as listed.
        std::vector<std::size_t> listed;
        for (std::size_t k = 0; k < alphas.size(); ++k)
            if (alphas[k][0] == '+') listed.push_back(k);
        ASSERT_EQ(r.rows.size(), listed.size());
        // With three points the steps are fine, so the first row is the angle set to 0 below
        // 0.1°; with one or two the first steps jump past it.
        if (points == 3) {
            EXPECT_EQ(r.rows.front()[0], "+00°00′00″");
        }
        // With one lift point the list and the label show twice T1, while the trace and
        // numbers.maxT1 keep the single value. The factor has to be applied wherever the two kinds
        // are compared.
        const double factor = points == 1 ? 2.0 : 1.0;
        const std::vector<std::string> t1 = TraceValues(steps, "T1=");
        for (std::size_t k = 0; k < r.rows.size(); ++k) {
            EXPECT_EQ(r.rows[k][0], alphas[listed[k]]);
            // Both sides are rounded texts, so they can differ by half a unit of the last decimal
            // each. The rounding of the trace value is doubled together with the value, hence the
            // factor in the tolerance.
            EXPECT_NEAR(LeadingNumber(r.rows[k][2]), factor * LeadingNumber(t1[listed[k]]),
                        0.0011 * factor);
            EXPECT_EQ(r.rows[k][3].empty(), points != 3);
        }

        // The extremes are the maxima over the steps (rows and unlisted steps alike).
        const auto& nb = r.numbers;
        // Starts from 0, so a name that has no trace items yields 0. The T2 check below can
        // therefore be the same for one, two and three lift points.
        auto stepMax = [&](const char* name) {
            double v = 0;
            for (const std::string& t : TraceValues(steps, name)) v = std::max(v, LeadingNumber(t));
            return v;
        };
        EXPECT_NEAR(stepMax("T1="), nb.maxT1, 0.0005);
        EXPECT_NEAR(stepMax("T2="), nb.maxT2, 0.0005);
        EXPECT_NEAR(stepMax("P抱杆="), nb.maxP, 0.0005);
        EXPECT_NEAR(stepMax("U滑车="), nb.maxU, 0.0005);
        EXPECT_NEAR(stepMax("T牵引="), nb.maxPull, 0.0005);
        EXPECT_NEAR(stepMax("f制动="), nb.maxF, 0.0005);
        // The two arrays are paired by position. Column 3 is left out because T2 is blank with
        // fewer than three points. The test is at most, not equal, since the largest value may
        // belong to a step with a negative angle, which has no row.
        const int columns[] = {2, 4, 5, 6, 7};
        const double maxima[] = {factor * nb.maxT1, nb.maxP, nb.maxU, nb.maxPull, nb.maxF};
        for (int k = 0; k < 5; ++k) EXPECT_LE(Column(r.rows, columns[k], Max), maxima[k] + 0.0005);
        const double oneFactor = factor;
        EXPECT_EQ(r.label("LabelT1"), FormatPattern(oneFactor * nb.maxT1, "#######0.0"));
        EXPECT_EQ(r.label("LabelT2"), points == 3 ? FormatPattern(nb.maxT2, "#######0.0") : "");
        EXPECT_EQ(r.label("Label抱杆"), FormatPattern(nb.maxP, "#######0.0"));
        EXPECT_EQ(r.label("LabelU滑车"), FormatPattern(nb.maxU, "#######0.0"));
        EXPECT_EQ(r.label("Label牵引"), FormatPattern(nb.maxPull, "#######0.0"));
        EXPECT_EQ(r.label("LabelF1"), FormatPattern(nb.maxF, "#######0.0"));
        // The label shows half of the stored reaction.
        EXPECT_EQ(r.label("LabelF支撑"), FormatPattern(nb.pivotReaction / 2, "#######0.0"));
        EXPECT_EQ(r.label("LabelΔL"), FormatPattern(nb.blockStart - nb.blockEnd, "#######0.00"));
        // The opposite of T1: with one lift point the label shows half of the stored sling length,
        // while the force is shown doubled.
        EXPECT_EQ(r.label("LabelL绳1"),
                  FormatPattern(points == 1 ? nb.slingLength1 / 2 : nb.slingLength1, "#######0.00"));
        EXPECT_EQ(r.label("LabelL绳2"), points == 3 ? FormatPattern(nb.slingLength2, "#######0.00") : "");
        // Wrapping the constant in std::string makes this a comparison of text and not of
        // pointers.
        EXPECT_EQ(r.label("Label_H总"), in.structureType == std::string(fgp::KindPole) ? "20" : "30");
        // BC needs at least two lift points and CD needs three; the DJ label is filled for each
        // count.
        EXPECT_EQ(r.label("LabelTxBC").empty(), points == 1);
        EXPECT_EQ(r.label("LabelTxCD").empty(), points != 3);
        EXPECT_EQ(r.label("LabelTxDJ"), FormatPattern(nb.txDJ, "####.0"));

        // The clearance is computed for the tower with two gin poles inside, not for the pole.
        const bool inside = in.structureType == std::string(fgp::KindSelfSupporting);
        EXPECT_EQ(r.label("Labeldl").empty(), !inside);
        if (inside) {
            // The start value of 100 only has to lie above the clearances that occur. The minimum
            // is taken over the listed rows.
            double least = 100;
            for (const auto& row : r.rows) least = std::min(least, LeadingNumber(row[10]));
            EXPECT_NEAR(least, nb.minClearance, 0.0005);
        } else {
            // Where no clearance is computed the number stays 0 and the cells and the label are
            // blank. A label of 0.0 means something else, namely a computed clearance of zero, as
            // in ClearanceZeroWhenOEBeyondF.
            EXPECT_EQ(nb.minClearance, 0);
            for (const auto& row : r.rows) EXPECT_EQ(row[10], "");
        }
    }
}

TEST_P(FallingGinPoleByPoints, StopMidway) {
    const int points = GetParam();
    for (const LiftingInput& in : {Tower(points), Pole(points)}) {
        SCOPED_TRACE(in.structureType);
        // The full run is counted first. The check that it takes more than 3 steps shows that the
        // callback, and not the natural end of the lift, stopped the second run.
        const long all = fgp::RunLifting(in, false).numbers.steps;
        int calls = 0;
        // The callback is asked once per lifting step and returns true to go on. It says true for
        // calls 1 and 2 and false for call 3, so exactly three steps are counted.
        LiftingResult r = fgp::RunLifting(in, false, [&](float) { return ++calls < 3; });
        ASSERT_GT(all, 3);
        EXPECT_EQ(r.state, RunState::Stopped);
        EXPECT_EQ(r.numbers.steps, 3);
        // An upper bound only, because steps with a negative angle count as steps without adding a
        // row.
        EXPECT_LE(r.rows.size(), 3u);
        EXPECT_TRUE(r.labels.empty());
        EXPECT_FALSE(r.failure.has_value());
    }
}

// Runs both parameterised tests for one, two and three lift points.
INSTANTIATE_TEST_SUITE_P(LiftPoints, FallingGinPoleByPoints, ::testing::Values(1, 2, 3));

TEST(FallingGinPoleSweep, StepwiseRunAndStop) {
    // Step by step as the window runs it: preparation first, then one lifting step per call.
    fgp::LiftingRun run(Tower(3), true);
    // The preparation is a call of its own: it leaves progress at 0, adds no row and is not
    // counted in numbers.steps.
    ASSERT_TRUE(run.step());
    EXPECT_EQ(run.progressValue(), 0.0f);
    EXPECT_TRUE(run.result().rows.empty());
    std::vector<float> progress;
    // Bounded by the run's own step limit: a lifting step that never ends the lift fails here.
    for (long k = 0; k <= fgp::LiftingRun::MaxLiftSteps && run.step(); ++k) progress.push_back(run.progressValue());
    const int calls = static_cast<int>(progress.size());
    std::vector<std::string> alphas = TraceValues(StepsOnly(run.result()), "α=");
    ASSERT_GE(alphas.size(), progress.size());
    for (std::size_t k = 0; k < progress.size(); ++k) {
        // Progress is the size of the angle in degrees. The tolerance allows for the one second
        // lost when the trace cuts off fractions, plus the precision of float.
        EXPECT_NEAR(progress[k], std::labs(DmsSeconds(alphas[k])) / 3600.0, 1.0 / 3600 + 1e-5) << k;
        EXPECT_LT(progress[k], 90.0f);
    }
    EXPECT_EQ(run.state(), RunState::Finished);
    EXPECT_EQ(run.result().rows, fgp::RunLifting(Tower(3), true).rows);
    // The last step() performs the cap release and returns false, so the loop does not record it
    // although it is counted as a step.
    EXPECT_EQ(calls + 1, run.result().numbers.steps);

    // Stopped after the fifth step: nothing presented, the rows so far kept.
    int seen = 0;
    LiftingResult stopped = fgp::RunLifting(Tower(3), true, [&](float) { return ++seen < 5; });
    EXPECT_EQ(stopped.state, RunState::Stopped);
    EXPECT_EQ(stopped.numbers.steps, 5);
    std::vector<std::string> first5 = TraceValues(StepsOnly(stopped), "α=");
    ASSERT_EQ(first5.size(), 5u);
    // The sign is the first character of the text, so counting the plus signs gives the number of
    // rows that the five steps should have left.
    const auto listed = std::count_if(first5.begin(), first5.end(),
                                      [](const std::string& a) { return a[0] == '+'; });
    EXPECT_EQ(static_cast<long>(stopped.rows.size()), listed);
    EXPECT_TRUE(stopped.labels.empty());
    EXPECT_FALSE(stopped.failure.has_value());
}

TEST(FallingGinPoleSweep, NegativeAnglesCountButAddNoRow) {
    LiftingInput in = Tower(3);
    // These dimensions make the lift begin with angles below zero. The assertion on negatives
    // guards that; without such steps the test would prove nothing about them.
    in.e = 8;
    in.r = 4.7;
    in.m = 0.5;
    in.n = 20;
    LiftingResult r = fgp::RunLifting(in, true);
    ASSERT_EQ(r.state, RunState::Finished);
    std::vector<std::string> alphas = TraceValues(StepsOnly(r), "α=");
    std::vector<std::string> t1 = TraceValues(StepsOnly(r), "T1=");
    std::size_t negatives = 0;
    double maxT1 = 0;
    for (std::size_t k = 0; k < alphas.size(); ++k) {
        if (alphas[k][0] == '-') ++negatives;
        // Indexing t1 with the index of alphas relies on each traced step writing one α= and one
        // T1= item.
        maxT1 = std::max(maxT1, LeadingNumber(t1[k]));
    }
    ASSERT_GT(negatives, 0u);
    EXPECT_EQ(r.rows.size() + negatives, alphas.size());
    EXPECT_NEAR(r.numbers.maxT1, maxT1, 0.0005);  // the negative steps count in the extremes
}

TEST(FallingGinPoleSweep, ClearanceZeroWhenOEBeyondF) {
    LiftingInput in = Tower(1);
    in.ginPolePosition = fgp::SupportOuter;
    in.e = 8;
    in.r = 0.2;
    in.m = 4;
    in.n = 20;
    LiftingResult r = fgp::RunLifting(in, true);
    ASSERT_EQ(r.state, RunState::Finished);
    EXPECT_EQ(r.numbers.minClearance, 0);
    // The label reads 0.0 and is not blank, although some cells of the clearance column are empty.
    // The clearance was computed and found to be zero.
    EXPECT_EQ(r.label("Labeldl"), "0.0");
    bool emptyCell = false;
    for (const auto& row : r.rows) emptyCell = emptyCell || row[10].empty();
    EXPECT_TRUE(emptyCell);
}

TEST(FallingGinPoleSweep, StepOfL3BySupportAndPoints) {
    struct Case {
        const char* what;
        int points;
        const char* support;
        double m, p;
        double step;  // change of L3 per lifting step
    };
    // L3 grows with the inner support and shrinks with the outer one. With three points the step
    // follows √(m·p) and changes size at m·p = 1: √8/500 is about 0.0057 m, √0.8/5000 only about
    // 0.00018 m. In the one-point rows p does not enter the expected step.
    const Case cases[] = {
        {"inner, 3 points, m·p ≥ 1", 3, fgp::SupportInner, 2, 4, std::sqrt(8.0) / 500},
        {"inner, 3 points, m·p < 1", 3, fgp::SupportInner, 0.2, 4, std::sqrt(0.2 * 4) / 5000},
        {"outer, 3 points, m·p = 1", 3, fgp::SupportOuter, 0.25, 4, -std::sqrt(1.0) / 500},
        {"outer, 3 points, m·p < 1", 3, fgp::SupportOuter, 0.2, 4, -std::sqrt(0.2 * 4) / 10000},
        {"inner, 1 point", 1, fgp::SupportInner, 2, 0.1, 2.0 / 5000},
        {"outer, 1 point", 1, fgp::SupportOuter, 2, 0.1, -std::sqrt(2.0) / 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiftingInput in = Tower(c.points);
        in.ginPolePosition = c.support;
        in.m = c.m;
        in.p = c.p;
        fgp::LiftingRun run(in, true);
        ASSERT_TRUE(run.step()) << (run.result().failure ? run.result().failure->text : "");
        const double start = run.result().numbers.l3;
        // Takes enough steps to move L3 by about 0.02 m, but at most 40. A step of 0.0057 m gives
        // 3 + 1 = 4 steps. A step of 0.00018 m is capped at 40, which still moves L3 by about
        // 0.007 m, well above the tolerance of 0.0006.
        const int n = std::min<int>(40, static_cast<int>(0.02 / std::fabs(c.step)) + 1);
        int done = 0;
        while (done < n && run.step()) ++done;
        // The lift may end before n steps. Eight are still enough: even the smallest step in the
        // table that reaches this line with one point, about 0.00014 m, adds up to 0.0011 m.
        ASSERT_GE(done, std::min(n, 8));
        // The preparation writes an L3= item too, so the trace is cut first. Otherwise the index
        // would be off by one step.
        std::vector<std::string> l3 = TraceValues(StepsOnly(run.result()), "L3=");
        ASSERT_GE(l3.size(), static_cast<std::size_t>(done));
        EXPECT_NEAR(LeadingNumber(l3[done - 1]), start + done * c.step, 0.0006);
    }
    // The coarse step from m·p = 1 on: far fewer steps than just below it.
    LiftingInput coarse = Tower(3), fine = Tower(3);
    // Just below the limit the step drops from 0.002 m to about 0.00009 m, some 22 times smaller.
    // The test asks only for a factor of ten, as the two lifts do not cover exactly the same path.
    coarse.ginPolePosition = fine.ginPolePosition = fgp::SupportOuter;
    coarse.m = 0.25;
    fine.m = 0.2;
    EXPECT_LT(fgp::RunLifting(coarse, false).numbers.steps * 10,
              fgp::RunLifting(fine, false).numbers.steps);
}

// ---- moments ---------------------------------------------------------------------------------

TEST(FallingGinPoleMoments, TowerSegmentsAndDiagram) {
    LiftingResult r = fgp::RunLifting(Tower(3), false);
    ASSERT_EQ(r.state, RunState::Finished);
    // Axis, two segment boundaries, the axis again, then one ordinate per section from x = 0.
    ASSERT_GE(r.diagram.size(), 4u + 3000u);
    // Exact comparison is meant. The drawing is 9315 wide for 30 m, or 310.5 per metre, so the
    // boundaries at 10 m and 20 m fall on 3105 and 6210. The axis lies at 645, half of the height
    // of 1290.
    auto same = [](const fgp::DiagramLine& l, double x1, double y1, double x2, double y2) {
        return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2;
    };
    EXPECT_TRUE(same(r.diagram[0], 0, 645, 9315, 645));
    EXPECT_TRUE(same(r.diagram[1], 3105, 0, 3105, 1290));
    EXPECT_TRUE(same(r.diagram[2], 6210, 0, 6210, 1290));
    EXPECT_TRUE(same(r.diagram[3], 0, 645, 9315, 645));
    EXPECT_TRUE(same(r.diagram[4], 0, 645, 0, 645));  // M = 0 at the top
    double largest = 0;
    for (std::size_t k = 4; k < r.diagram.size(); ++k) {
        EXPECT_EQ(r.diagram[k].y1, 645);
        largest = std::max(largest, std::fabs(r.diagram[k].y2 - 645));
    }
    // The ordinates are scaled so that the largest moment reaches 550 of the 645 units on either
    // side of the axis.
    EXPECT_DOUBLE_EQ(largest, 550);

    ASSERT_EQ(r.segmentMomentCells.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.segmentMomentCells[i], FormatPattern(r.segmentMaxima[i], "#######0.0"));
    // The array has ten places whatever the number of segments, and the unused ones stay 0.
    for (int i = 3; i < 10; ++i) EXPECT_EQ(r.segmentMaxima[i], 0);
    EXPECT_FALSE(r.extremesGridFilled);

    // The sling forces balance the weight about the butt: M there is 0 within a step.
    const double butt = std::fabs(r.diagram.back().y2 - 645);
    // The sections are 0.01 m apart, so the last one need not fall exactly on the butt. One
    // percent of the largest ordinate, 5.5 units, is allowed.
    EXPECT_LT(butt, 550 * 0.01);
}

TEST(FallingGinPoleMoments, OneSegmentAndShortSegment) {
    LiftingInput one = Tower(3);
    one.segments = {{30, 60}};
    LiftingResult r = fgp::RunLifting(one, false);
    ASSERT_EQ(r.state, RunState::Finished);
    // The second line is still drawn with a single segment, but it lies flat on the axis, so the
    // positions of the following lines do not shift.
    EXPECT_TRUE(r.diagram[1].y1 == 645 && r.diagram[1].y2 == 645);  // no boundary line
    EXPECT_NE(r.segmentMaxima[0], 0);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(r.segmentMaxima[i], 0);
    EXPECT_EQ(r.segmentMomentCells.size(), 1u);

    // A segment shorter than the 0.01 m step gets the one section at which the index passes it.
    LiftingInput shortSeg = Tower(3);
    // The lengths still add up to 30 m and the weights to 60, so only the division into segments
    // differs from the fixture's totals.
    shortSeg.segments = {{10, 10}, {0.005, 0.5}, {19.995, 49.5}};
    LiftingResult rs = fgp::RunLifting(shortSeg, false);
    ASSERT_EQ(rs.state, RunState::Finished);
    EXPECT_NE(rs.segmentMaxima[1], 0);
    EXPECT_EQ(rs.segmentMomentCells.size(), 3u);
}

TEST(FallingGinPoleMoments, NoLoadFailsOnTheDiagram) {
    LiftingInput in = Tower(3);
    in.segments = {{10, 0}, {10, 0}, {10, 0}};
    in.structureWeight = 10;
    // With a largest moment of 0 there is nothing to scale the diagram by, and the run has to end
    // as failed instead of drawing invalid ordinates.
    in.centreHeight = 0;  // k = z: no moment, no sling force, M = 0 everywhere
    LiftingResult r = fgp::RunLifting(in, false);
    ASSERT_EQ(r.state, RunState::Failed);
    EXPECT_EQ(r.failure->text, " 计算有误 ");
    EXPECT_EQ(r.failure->title, "");
}

TEST(FallingGinPoleMoments, PoleExtremesGrid) {
    LiftingResult r = fgp::RunLifting(Pole(3), false);
    ASSERT_EQ(r.state, RunState::Finished);
    EXPECT_TRUE(r.extremesGridFilled);
    EXPECT_TRUE(r.segmentMomentCells.empty());
    int count = 0;
    while (count < 7 && !r.extremesGrid[0][count].empty()) ++count;
    // Extremes fill the grid from the left. After the first empty cell the remaining ones must be
    // empty in both rows, the moment in row 0 and its position in row 1.
    for (int k = count; k < 7; ++k) {
        EXPECT_EQ(r.extremesGrid[0][k], "");
        EXPECT_EQ(r.extremesGrid[1][k], "");
    }
    // Each extreme has a marker line at its section, after the two axis lines.
    int markers = 0;
    // Marker lines are recognised by spanning the full height from 0 to 1290. Ordinates start on
    // the axis at 645 and are not counted.
    for (const auto& l : r.diagram) markers += l.y1 == 0 && l.y2 == 1290;
    EXPECT_EQ(markers, count);
    for (int k = 0; k < count; ++k) {
        const double x = LeadingNumber(r.extremesGrid[1][k]);
        EXPECT_GT(x, 0);
        EXPECT_LE(x, 20);
        // Reading the cell and formatting it again must give the same text, which pins the
        // position to two decimals.
        EXPECT_EQ(r.extremesGrid[1][k], FormatPattern(x, "0.00"));
    }

    // A pole whose moment only grows to the butt records no extreme: with its centre of gravity
    // at the pivot (k = z = 0) the slings carry nothing at lift-off.
    LiftingInput mono = Pole(3);
    mono.z = 0;
    mono.centreHeight = 0;
    fgp::LiftingRun run(mono, false);
    // The preparation alone already produces the lift-off moments, the diagram and the grid, so
    // the lift itself is not run.
    run.step();
    const LiftingResult& rm = run.result();
    EXPECT_EQ(rm.numbers.liftOffT1, 0);
    // The flag says that the grid applies to this structure, not that it holds entries; here it is
    // set while all seven places are blank.
    EXPECT_TRUE(rm.extremesGridFilled);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(rm.extremesGrid[0][k], "") << k;
    for (const auto& l : rm.diagram) EXPECT_FALSE(l.y1 == 0 && l.y2 == 1290);
}

TEST(FallingGinPoleSweep, TraceOfAStepInOrder) {
    LiftingResult r = StepsOnly(fgp::RunLifting(Tower(3), true));
    // The list covers one complete step and ends with the α= of the next, which shows that the
    // sequence starts over. It needs at least two traced steps. The blank in θ25 = belongs to the
    // expected text.
    const std::vector<std::string> names = {
        "起吊之后", "\r", "α=", "L3=", "L14=", "θ5=", "θ8=", "θ4=", "L6=", "L23=", "BO=", "L10=",
        "L7=", "AO=", "θ2=", "θ1=", "θABO=", "θ21=", "Bj=", "L22=", "θ26=", "θJBE=", "L16=",
        "θ11=", "θ25 =", "θ20=", "θ13=", "θAEH=", "AH=", "θ15=", "θ轴=", "M杆塔=", "T1=", "T2=",
        "ω=", "f制动=", "f支撑=", "U滑车=", "T牵引=", "P抱杆=", "β=", "θ27=", "θOFE=", "θEOF=",
        "OE=", "OF=", "OJ''=", "θOJ''K=", "θJ''OK=", "KF=", "KJ''=", "JK=", "K'K'=", "Δ杆=",
        "TxBC=", "TxCD=", "TxDJ=", "\r", "\r", "α="};
    ASSERT_GE(r.trace.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(r.trace[k].rfind(names[k], 0), 0u) << k << ": " << r.trace[k];
    // Angles are written as signed degrees, minutes and seconds, lengths with three decimals.
    EXPECT_EQ(r.trace[5].size(), std::string("θ5=+00°00′00″").size());
    EXPECT_EQ(r.trace[4].substr(r.trace[4].size() - 4, 1), ".");
}

TEST(FallingGinPoleSweep, VGuyedPairInsideHasClearance) {
    LiftingInput in = kesta::test::VGuyedPair(3);
    // Makes sure the fixture really is a case with clearance. If it were not, the cells would be
    // blank and the later checks would fail for a misleading reason.
    ASSERT_TRUE(fgp::GinPoleInside(in));
    LiftingResult r = fgp::RunLifting(in, false);
    ASSERT_EQ(r.state, RunState::Finished) << (r.failure ? r.failure->text : "");
    EXPECT_EQ(r.label("Labeldl"), FormatPattern(r.numbers.minClearance, "#######0.0"));
    EXPECT_NE(r.numbers.minClearance, 0);
    for (const auto& row : r.rows) EXPECT_FALSE(row[10].empty());
    // Per pole column: the axial compressions are divided by the two columns.
    EXPECT_EQ(r.label("LabelTxDJ"), FormatPattern(r.numbers.txDJ, "####.0"));
}

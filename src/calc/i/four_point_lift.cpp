/*
 * Works out the erection of a tower or pole by a falling gin pole with four lifting points, first
 * at rest and then step by step through the lift. prepare chooses the weight and centre, solves
 * both sling splits by iteration and leaves the splits and the length of sling 3 in Work.
 * oneLiftStep takes the split of sling 2 from there, solves sling 1 to match, derives the angle,
 * the forces and a list row, and stores the next split. The largest values gather in
 * result_.numbers, and present turns them into labels at the two regular ends of the lift. The
 * bending sweeps run beside the lift until the horizontal step has been drawn, and hand the
 * largest moment on from step to step.
 */
#include "calc/i/four_point_lift.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/i/erection_arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::four_point_lift {

using namespace erection_arith;

namespace {

constexpr const char* LineBreak = "\r";

// Sling 1 split at L2 (BK): the triangle B-K-C and the line from K through the pulley's bisector
// to U on the axis. The lift reads the angles at B and K with the sides in another order.
struct Sling1 {
    // L15 is KC. t21, t4 and tKBC are the angles of the triangle at C, K and B, and t19 is the
    // angle at U between UK and UC. L3 is K to U and L20 is C to U along the axis.
    double L15 = 0, t21 = 0, t4 = 0, tKBC = 0, t19 = 0, L3 = 0, L20 = 0;
};

// L2 is BK, s the whole sling and b the distance BC. AFS takes the side opposite the wanted angle
// first, so the lifting flag only swaps the two sides next to it: the angles agree except for
// rounding.
Sling1 sling1(double L2, double s, double b, bool lifting) {
    Sling1 k;
    k.L15 = F(s - L2);
    k.t21 = AFS(L2, k.L15, b);
    k.t4 = lifting ? AFS(b, k.L15, L2) : AFS(b, L2, k.L15);
    k.tKBC = lifting ? AFS(k.L15, L2, b) : AFS(k.L15, b, L2);
    // The bisector halves the angle at K, so the triangle K-C-U has the angles t4/2, t21 and t19.
    // The law of sines on its side KC then gives KU and CU in the next two lines.
    k.t19 = Pi - k.t21 - k.t4 / 2.0;
    k.L3 = D(std::sin(k.t21) * k.L15, std::sin(k.t19));
    k.L20 = D(std::sin(k.t4 / 2.0) * k.L15, std::sin(k.t19));
    return k;
}

}  // namespace

namespace {

// The profile of a scan drawn against the carried maximum, and whether it reached the end.
Sweep carried(erected::MomentScanResult scan, std::size_t marks, double length, double carriedMax) {
    // own has to be read before scan.maxMoment is replaced below, because the scale needs this
    // step's own size. On a tie the scan keeps its own value and sign.
    Sweep out;
    const double own = std::fabs(scan.maxMoment);
    if (std::fabs(carriedMax) > own) {
        // Shrinks the profile to the scale of the larger earlier moment. With 30 now and 60
        // carried the scale is 0.5, and a line end 100 from the base moves to 50 from it. Lines
        // before marks are left as they are.
        const double scale = D(own, std::fabs(carriedMax));
        for (std::size_t i = marks; i < scan.lines.size(); ++i) {
            erected::DiagramLine& l = scan.lines[i];
            l.y2 = F(erected::DiagramBase - (erected::DiagramBase - l.y2) * scale);
        }
        scan.maxMoment = carriedMax;
    }
    // Walks the length in strides of 0.01 and keeps the last point that does not pass the end. For
    // a length of 0.025 that is 0.02, which is not below 0.015, so the profile counts as ended.
    // The stride is added up, so its rounding is part of the test.
    double last = 0.0;
    for (double u = 0.0; u <= length; u += 0.01) last = u;
    out.ended = last >= length - 0.01;
    out.scan = std::move(scan);
    return out;
}

}  // namespace

// The end test in carried needs the whole height, which is summed here from the segments. No marks
// precede a tower's lines, so the rescaling starts at index 0.
Sweep SweepTower(const std::vector<erected::TowerSegment>& segments, double beamWeight, double beamHeight,
                 const std::vector<erected::LiftForce>& lifts, double carriedMax) {
    erected::MomentScanOptions o;
    o.stopDrawingAtEnd = true;
    erected::MomentScanResult scan = erected::ScanTowerMoments(segments, beamWeight, beamHeight, lifts, o);
    double H = 0.0;
    for (const erected::TowerSegment& s : segments) H = F(H + s.length);
    return carried(std::move(scan), 0, H, carriedMax);
}

// The ground support enters as one force at the pivot. Its position is counted from the top, like
// those of the lifts, hence height - z: a 30 m pole with the pivot at 1 m has it at 29.
Sweep SweepPole(const erected::PoleShape& pole, int poleCount, const std::vector<erected::LiftForce>& lifts, double z,
                double support, double carriedMax, bool drawing) {
    erected::MomentScanOptions o;
    // The drawing step writes its extremes into the nine columns of the grid: a tenth one has
    // no column and fails the run. The steps before it do not look for extremes.
    o.extremeColumns = drawing ? ExtremeColumns : std::numeric_limits<int>::max();
    o.stopDrawingAtEnd = true;
    o.supportForce = true;
    o.supportPosition = F(pole.height - z);
    o.supportValue = support;
    erected::MomentScanResult scan = erected::ScanPoleMoments(pole, poleCount, lifts, o);
    // The marks of the extremes come first in the lines.
    const std::size_t marks = scan.extremes.size();
    // marks is counted before the scan is moved away. The lines it covers mark extremes and must
    // not be rescaled with the profile.
    return carried(std::move(scan), marks, pole.height, carriedMax);
}

// Searches labels before axialForces and returns the first match. An empty result means either an
// unlisted name or a label whose text is empty, so a caller cannot tell the two apart.
std::string LiftingResult::label(std::string_view objectName) const {
    for (const auto* list : {&labels, &axialForces})
        for (const auto& [name, text] : *list)
            if (name == objectName) return text;
    return {};
}

// What the run keeps between its stages and steps.
struct LiftingRun::Work {
    // j and k are the weight and the centre height in use; prepare sets them once and the steps
    // read them.
    double j = 0, k = 0;
    std::string form;  // the tower form the run uses
    bool moments = false, outer = false, tower = false;
    // S3 is the length of sling 3 in the side view (KA + AG). The lift holds it constant, and this
    // is what ties sling 1 to sling 2.
    double AF = 0, theta3 = 0, S3 = 0;
    // The current splits, DG of sling 2 and BK of sling 1. Each step starts from what the step
    // before left here.
    double L5 = 0, L2 = 0;
    // The moment pass.
    bool passOn = false;
    double towerHeight = 0;
    // The axial forces as last computed, and the caption of TxBC (the test of the first step).
    double txBC = 0, txCD = 0, txDJ = 0, txJE = 0;
    // Empty until the axial forces have been written. An empty text reads as 0, which lets the
    // first step at or above the horizontal fill them.
    std::string txBCCaption;
    std::string dropText;
    bool dropRed = false;
};

LiftingRun::LiftingRun(LiftingInput input, bool traceEnabled)
    : in_(std::move(input)), trace_(traceEnabled), w_(std::make_unique<Work>()) {}
// The destructor and the moves are defined here because unique_ptr needs the complete Work, which
// the header only declares. A run that has been moved from has no Work and must not be stepped.
LiftingRun::~LiftingRun() = default;
LiftingRun::LiftingRun(LiftingRun&&) noexcept = default;
LiftingRun& LiftingRun::operator=(LiftingRun&&) noexcept = default;

bool LiftingRun::liftStep() {
    return StepsForSlice(sliceMs_, [this] { return oneLiftStep(); });
}

// Checks the rigging at rest and fills Work for the lift. The two pulley checks return early,
// before the list columns, the diagram frame and the starting splits are set.
void LiftingRun::prepare() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    auto& nb = res.numbers;
    // A line break is a carriage return alone: no "; " follows it.
    auto item = [&](std::string_view s) {
        // With the trace off nothing is appended; num and ang test the flag as well, so that no
        // text is formatted for nothing.
        if (!trace_) return;
        res.trace.append(s);
        if (s != LineBreak) res.trace.append("; ");
    };
    auto num = [&](const char* name, double v) {
        if (trace_) item(std::string(name) + "=" + Fmt(v, "0.000"));
    };
    auto ang = [&](const char* name, double v) {
        if (trace_) item(std::string(name) + "=" + Dms(v));
    };
    const double b = in.b, c = in.c, d = in.d, e = in.e, z = in.z, g = in.g, a = in.a, f = in.f;
    const double s = in.s, r = in.r, n = in.n, m = in.m, ii = in.i;
    w.moments = in.momentsWanted == MomentsYes;
    w.outer = in.position == Outer;
    const bool outer = w.outer;

    // The weight and centre used; a known centre without moments counts as a tower.
    w.form = in.towerForm;
    // Wanted moments come first: the computed weight and centre are then used even if a known
    // centre was entered.
    if (w.moments) {
        w.j = in.structureWeight;
        w.k = in.centreHeight;
    } else if (in.centreKnown == CentreKnownYes) {
        // The form decides more than the sweep. It selects the brake formula and makes the support
        // divide by the brake ropes instead of poleCount, which is 0 unless the input sets it.
        w.form = KindSelfSupporting;
        w.j = in.knownWeight;
        w.k = in.knownCentre;
    } else {
        w.j = in.structureWeight;
        w.k = in.centreHeight;
    }
    w.tower = w.form == KindSelfSupporting;
    nb.weight = w.j;
    nb.centre = w.k;
    num("j", w.j);
    num("k", w.k);

    // The gin-pole height in the side view.
    if (in.ginPoleCount == 2) {
        // Two gin poles form an isosceles triangle of sides g on the base f. With g = 13 and f =
        // 10 the height AF is 12 and the angle between the poles 45.24°. All side-view geometry
        // uses AF, not g.
        w.theta3 = 2.0 * common::ArcSin(D(f / 2.0, g));
        w.AF = Sq(g * g - (f / 2.0) * (f / 2.0));
    } else {
        w.theta3 = 0.0;
        w.AF = g;
    }
    nb.theta3 = w.theta3;
    nb.AF = w.AF;

    // Sling 2 just taut with the gin pole at a.
    double L5 = F(d + (r - d) / 2.0 - 0.001), R = 1.0;
    double L14 = 0, t22 = 0, t16 = 0, t18 = 0, t17 = 0, L23 = 0, L6 = 0, VF = 0, AV = 0, A2F = 0;
    long passes = 0;
    while (std::fabs(R) > 0.0001) {
        if (++passes > MaxIterationPasses) overflow("sling 2");
        L14 = F(r - L5);
        t22 = AFS(L14, L5, d);
        t16 = AFS(d, L5, L14);
        t18 = AFS(L5, d, L14);
        // t17 is the angle at V, where the bisector from G meets the axis, on the side towards D.
        // The triangle A-V-F therefore has Pi - t17 at V and t17 - a at A.
        t17 = Pi - t22 - t16 / 2.0;
        L23 = D(std::sin(t16 / 2.0) * L5, std::sin(t17));
        L6 = D(std::sin(t22) * L5, std::sin(t17));
        // V to the gin-pole foot along the ground: V to J, J to the pivot, then m added when the
        // foot stands beyond the pivot and subtracted when it stands under the structure.
        VF = outer ? F((e - z) + (d - L23) + m) : F((e - z) + (d - L23) - m);
        AV = D(std::sin(a) * VF, std::sin(t17 - a));
        A2F = D(std::sin(Pi - t17) * VF, std::sin(t17 - a));
        // A2F is the gin-pole height this split would require, and R its excess over the real one.
        // The correction is kept tiny, 0.0002 for an excess of 2, so the loop needs many passes.
        R = F(A2F - w.AF);
        L5 = F(L5 + R / 10000.0);
    }
    // Takes back the correction made after the last evaluation, so that L5 is again the split for
    // which the angles and lengths above were computed.
    L5 = F(L5 - R / 10000.0);
    nb.iterations += passes;
    item(LineBreak);
    item("起吊之前");
    item(LineBreak);
    ang("θ3", w.theta3);
    num("AF", w.AF);
    ang("θ22", t22);
    ang("θ16", t16);
    ang("θ18", t18);
    ang("θ17", t17);
    num("L5", L5);
    num("L14", L14);
    num("L23", L23);
    num("L6", L6);
    num("VF", VF);
    num("AV", AV);
    num("A2F", A2F);
    num("L5", L5);
    nb.L5 = L5, nb.L14 = L14, nb.theta22 = t22, nb.theta16 = t16, nb.theta18 = t18, nb.theta17 = t17;
    nb.L23 = L23, nb.L6 = L6, nb.VF = VF, nb.AV = AV;

    // Sling 1 the same way.
    double L2 = F(b + (s - b) / 2.0 - 0.001);
    double L15 = 0, t21 = 0, t4 = 0, tKBC = 0, t19 = 0, L3 = 0, L20 = 0, UF = 0, AU = 0;
    R = 1.0;
    passes = 0;
    while (std::fabs(R) > 0.0001) {
        if (++passes > MaxIterationPasses) overflow("sling 1");
        const Sling1 k = sling1(L2, s, b, false);
        L15 = k.L15, t21 = k.t21, t4 = k.t4, tKBC = k.tKBC, t19 = k.t19, L3 = k.L3, L20 = k.L20;
        // U to the gin-pole foot. Unlike t17, t19 already faces the foot, so it enters the
        // triangle A-U-F directly and leaves Pi - t19 - a at A.
        UF = outer ? F(L20 + c + d + (e - z) + m) : F(L20 + c + d + (e - z) - m);
        AU = D(std::sin(a) * UF, std::sin(Pi - t19 - a));
        A2F = D(std::sin(t19) * UF, std::sin(Pi - t19 - a));
        R = F(A2F - w.AF);
        L2 = F(L2 + R / 10000.0);
    }
    L2 = F(L2 - R / 10000.0);
    nb.iterations += passes;
    num("L2", L2);
    num("L15", L15);
    num("L3", L3);
    num("L20", L20);
    num("UF", UF);
    num("AU", AU);
    num("A2F", A2F);
    num("L2", L2);
    ang("θ21", t21);
    ang("θ4", t4);
    ang("θKBC", tKBC);
    ang("θ19", t19);
    nb.L2 = L2, nb.L15 = L15, nb.theta21 = t21, nb.theta4 = t4, nb.thetaKBC = tKBC, nb.theta19 = t19;
    nb.L3 = L3, nb.L20 = L20, nb.UF = UF, nb.AU = AU;

    // The pulleys at A.
    const double L7 = F(AU - L3), L8 = F(AV - L6);
    nb.L7 = L7, nb.L8 = L8;
    if (L7 < 1.0) {
        fail({MsgPulleysKTouch, TitleParameterError, MessageStyle::Plain});
        return;
    }
    if (L8 < 1.0) {
        fail({MsgPulleysGTouch, TitleParameterError, MessageStyle::Plain});
        return;
    }
    double t1 = 0, t2 = 0;
    if (in.slingSetCount == 2) {
        // The full angle at A between the two sling sets, spread ii at the structure: ii = 2 and
        // AU = 20 give 2·atan(0.05) = 5.72°. With one set the angles stay 0 and the cosines that
        // use them become 1.
        t1 = 2.0 * std::atan(D(ii / 2.0, AU));
        t2 = 2.0 * std::atan(D(ii / 2.0, AV));
    }
    nb.theta1 = t1, nb.theta2 = t2;

    // The lengths.
    const double FH = outer ? F(n - m) : F(m + n);
    // Law of cosines in the triangle A-F-H. The anchor lies on the side away from the lean, so the
    // angle at F is Pi - a.
    const double initial = Sq(FH * FH + w.AF * w.AF - 2.0 * w.AF * FH * std::cos(Pi - a));
    // S3 stays the side-view length even with two sets. Only the reported lengths are stretched by
    // the cosines, because the lift iterates in the side view.
    w.S3 = F(L8 + L7);
    double sl1 = s, sl2 = r, sl3 = F(L8 + L7);
    if (in.slingSetCount == 2) {
        sl1 = D(s, std::cos(t1 / 2.0));
        sl2 = D(r, std::cos(t2 / 2.0));
        sl3 = F(D(L8, std::cos(t2 / 2.0)) + D(L7, std::cos(t1 / 2.0)));
    }
    // Height above the pivot, with the structure upright, of the point halfway between the middles
    // of BC and DJ. With b = 6, c = 4, d = 6, e = 10 and z = 1 the middles are at 22 and 12, and Y
    // is 17.
    const double Y = F(((b / 2.0 + c) + d / 2.0) / 2.0 + (e - z) + d / 2.0);
    const double final = F(Sq(FH * FH + Y * Y) - (L8 + L7 + s / 2.0 + r / 2.0) / 2.0);
    const double deltaL = F(initial - final);
    // With 4 lines, deltaL = 20 and an initial length of 50 this gives 3 · 21.5 + 50 + 15 = 129.5.
    const double traction = F((in.blockLines - 1.0) * (deltaL + 1.5) + initial + 15.0);
    nb.FH = FH, nb.initialRope = initial, nb.finalRope = final, nb.deltaL = deltaL, nb.tractionRope = traction;
    nb.sling1 = sl1, nb.sling2 = sl2, nb.sling3 = sl3;
    num("L7", L7);
    num("L8", L8);
    num("FH", FH);
    num("L初", initial);
    num("L绳1", sl1);
    num("L绳2", sl2);
    num("L绳3", sl3);
    ang("θ1", t1);
    ang("θ2", t2);

    // The lift's list, maxima and diagram.
    res.columns = {{"α", 1300},
                   {"牵引绳长 AH(m)", 1500},
                   {"滑车受力 U(kN)", 1500},
                   {"牵引力 T牵(kN)", 1500},
                   {"T1(kN/根)", 1000},
                   {"T2(kN/根)", 1000},
                   {"T3(kN/根)", 1000},
                   {"抱杆压力 P(kN)", 1500},
                   {"塔底制动力 F(kN/根)", 2100},
                   {"塔底竖直支撑力 F撑(kN/脚)", 2200},
                   {"抱杆帽脱落判断角 β", 1950}};
    item(LineBreak);
    item(LineBreak);
    item("起吊之后");
    const bool marks = w.moments && w.tower && in.segments.size() >= 2;
    res.diagram = erected::DiagramFrame(in.segments, marks);
    w.passOn = true;
    for (const erected::TowerSegment& sg : in.segments) w.towerHeight = F(w.towerHeight + sg.length);
    w.L5 = L5;
    w.L2 = L2;
}

// Computes one position of the lift and returns false when the lift is over, either through
// present or through fail. The position that ends it adds no row and does not enter the largest
// forces.
bool LiftingRun::oneLiftStep() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    auto& nb = res.numbers;
    if (nb.steps >= MaxLiftSteps) overflow("lift");
    const bool outer = w.outer;
    const double b = in.b, c = in.c, d = in.d, e = in.e, z = in.z, s = in.s, r = in.r, n = in.n, m = in.m;
    const double ii = in.i, AF = w.AF;
    const double NS = in.slingSetCount, NB = in.brakeRopeCount, NG = in.ginPoleCount;

    // Sling 2 at the current split.
    const double L5 = w.L5;
    const double L14 = F(r - L5);
    const double t16 = AFS(d, L14, L5);
    const double t18 = AFS(L5, d, L14);
    const double t22 = AFS(L14, L5, d);
    // The same angle at V as in prepare, written as the exterior angle of the triangle V-G-J.
    const double t17 = t16 / 2.0 + t18;
    const double L6 = D(std::sin(t22) * L5, std::sin(t17));
    const double L23 = D(std::sin(t16 / 2.0) * L5, std::sin(t17));

    // Sling 1 from the fixed length of sling 3.
    double L2 = w.L2, R = 1.0;
    double L15 = 0, tKBC = 0, t4 = 0, t21 = 0, t19 = 0, L3 = 0, L20 = 0, UAV = 0, AU = 0, AV = 0, L7 = 0, L8 = 0;
    long passes = 0;
    while (std::fabs(R) > 0.0001) {
        if (++passes > MaxIterationPasses) overflow("sling 1 in the lift");
        const Sling1 k = sling1(L2, s, b, true);
        L15 = k.L15, t21 = k.t21, t4 = k.t4, tKBC = k.tKBC, t19 = k.t19, L3 = k.L3, L20 = k.L20;
        // U to V along the axis, by way of C and D. With the angles t19 at U and t17 at V the
        // triangle A-U-V is fixed, and R is how much longer than S3 sling 3 would have to be.
        const double UV = F(L20 + c + L23);
        UAV = Pi - t19 - t17;
        AU = D(std::sin(t17) * UV, std::sin(UAV));
        AV = D(std::sin(t19) * UV, std::sin(UAV));
        L7 = F(AU - L3);
        L8 = F(AV - L6);
        R = F(L7 + L8 - w.S3);
        L2 = F(L2 + R / 10000.0);
    }
    L2 = F(L2 - R / 10000.0);
    w.L2 = L2;
    nb.iterations += passes;
    if (L7 < 1.0) {
        fail({MsgSling1Slack, TitleParameterError, MessageStyle::Plain});
        return false;
    }
    if (L8 < 1.0) {
        fail({MsgSling2Slack, TitleParameterError, MessageStyle::Plain});
        return false;
    }
    double t1 = 0, t2 = 0;
    if (in.slingSetCount == 2) {
        t1 = 2.0 * std::atan(D(ii / 2.0, AU));
        t2 = 2.0 * std::atan(D(ii / 2.0, AV));
    }

    // The pivot triangle A-O-F and the lifting angle.
    const double UE = F(L20 + c + d + (e - z));
    const double L24 = Sq(AU * AU + UE * UE - 2.0 * AU * UE * std::cos(t19));
    const double t10 = AFS(UE, AU, L24);
    const double t25 = AFS(AU, UE, L24);
    // The triangle A-O-F has the angles t11 at A, t26 at O and t27 at the gin-pole foot.
    const double t11 = AFS(m, L24, AF);
    const double t26 = AFS(AF, L24, m);
    const double t27 = AFS(L24, m, AF);
    // The slope of OA over the ground less its angle to the axis. With the foot beyond the pivot
    // the slope is the exterior angle t27 + t11: 60° + 5° - 50° gives 15°. Otherwise it is t26
    // itself.
    double alpha = outer ? F(t27 + t11 - t25) : F(t26 - t25);
    // Anything within 0.1° of the horizontal becomes exactly 0. A step at -0.06° therefore counts
    // as the horizontal one in the tests for alpha >= 0 below.
    if (std::fabs(alpha) < 0.31415926535897903 / 180.0) alpha = 0.0;
    if (nb.steps == 0) nb.firstAlpha = alpha;
    nb.lastAlpha = alpha;
    ++nb.steps;
    // The structure stands and the cap has not come off, so the label reports that in red instead
    // of an angle.
    if (alpha >= Pi / 2.0) {
        w.dropText = CannotDrop;
        w.dropRed = true;
        present();
        return false;
    }

    // The traction rope.
    double AH = 0, FH = 0;
    if (outer) {
        AH = Sq(n * n + L24 * L24 - 2.0 * L24 * n * std::cos(t26));
        FH = F(n - m);
    } else {
        AH = Sq(n * n + L24 * L24 - 2.0 * L24 * n * std::cos(Pi - t26));
        FH = F(m + n);
    }
    const double t28 = AFS(FH, AF, AH);

    // The forces.
    const double t10p = outer ? t10 + t11 : t10 - t11;
    const double c1 = std::cos(t1 / 2.0), c2 = std::cos(t2 / 2.0);
    // Moment of the weight about the pivot, not the foot. A weight of 100 at 20 with z = 1 gives
    // 1900 lying flat and 950 at 60°.
    const double Mtower = F((w.k - z) * w.j * std::cos(alpha));
    // Both branches of sling 3 carry the same tension, and their levers about O are AO times the
    // sines of their angles to AO. c1 and c2 reduce the spread sets to the side view.
    const double T3 = D(D(Mtower, NS), L24 * c2 * std::sin(t10 - UAV) + L24 * c1 * std::sin(t10));
    // The two parts of a sling share the pull of sling 3 at the free pulley. At t4 = 120° each
    // carries the full T3, with parallel parts half of it.
    const double T1 = D(T3 / 2.0, std::cos(t4 / 2.0));
    const double T2 = D(T3 / 2.0, std::cos(t16 / 2.0));
    double brake = 0;
    // For these two forms the horizontal components of the slings are held. For the remaining
    // forms the balance is taken along the structure's axis, which brings in the weight's
    // component as it rises.
    if (w.form == KindSelfSupporting || w.form == KindVGuyed)
        brake = F((c2 * std::cos(Pi - t17 - alpha) + c1 * std::cos(t19 - alpha)) * D(NS, NB) * T3);
    else
        brake = D((c2 * std::cos(Pi - t17) + c1 * std::cos(t19)) * NS * T3 + std::sin(alpha) * w.j, NB);
    // Balance at A across the gin pole, where the pole itself contributes nothing; P below is the
    // balance along it.
    const double U = D((c2 * std::sin(t10p - UAV) + c1 * std::sin(t10p)) * NS * T3, std::sin(t28));
    const double K = in.ginPoleCount == 2 ? 1.2 : 1.0;
    // Two poles take the factor 1.2 and share the load along their slope: 240 along the side view
    // with theta3 = 30° gives 240 · 1.2 / (2 · cos 15°) = 149.1 in each.
    const double P = D(((c2 * std::cos(t10p - UAV) + c1 * std::cos(t10p)) * NS * T3 + std::cos(t28) * U) * K,
                       NG * std::cos(w.theta3 / 2.0));
    const double pull = D(D(U, in.blockLines), in.mu);
    // Angle at A from the traction rope to the bisector of the two branches of sling 3. Once it
    // passes 180° the cap comes off, and the current alpha becomes the reported angle.
    const double beta = F(t10p + t28 - UAV / 2.0);
    if (beta > Pi) {
        w.dropText = Dms(alpha);
        w.dropRed = false;
        present();
        return false;
    }
    const double Nsup = w.tower ? NB : static_cast<double>(in.poleCount);
    // What the vertical pull of the slings leaves of the weight, per support. A negative value
    // would mean the foot leaves the ground, which ends the run as a failure.
    const double support =
        D(w.j - NS * T3 * std::sin(t19 - alpha) * c1 - NS * T3 * std::sin(Pi - t17 - alpha) * c2, Nsup);
    if (support < 0.0) {
        fail({MsgFootLifts, TitleParameterError, MessageStyle::Plain});
        return false;
    }

    // The axial forces of the horizontal tower, at the first such step.
    if (w.moments && alpha >= 0.0 && common::LeadingNumber(w.txBCCaption) == 0.0) {
        // The force builds up from the top: each lifting point adds its component along the axis.
        // With a sling force of 100, 30° at B and 40° at C, BC carries 86.6 and CD 86.6 - 76.6 =
        // 10.0.
        w.txBC = F(NS * T1 * c1 * std::cos(tKBC));
        w.txCD = F(NS * T1 * c1 * (std::cos(Pi - t21) + std::cos(tKBC)));
        w.txDJ = F(NS * ((std::cos(Pi - t21) + std::cos(tKBC)) * c1 * T1 + c2 * T2 * std::cos(t22)));
        w.txJE = F(NS * ((std::cos(Pi - t18) + std::cos(t22)) * c2 * T2 + (std::cos(Pi - t21) + std::cos(tKBC)) * c1 * T1));
        if (!w.tower) {
            const double N = in.poleCount;
            // With a pole structure the figures are per pole column, so the sums are divided by
            // their number.
            w.txBC = D(w.txBC, N);
            w.txCD = D(w.txCD, N);
            w.txDJ = D(w.txDJ, N);
            w.txJE = D(w.txJE, N);
        }
        w.txBCCaption = Fmt(w.txBC, "0.0");
        res.axialForces = {{"LabelTxBC", w.txBCCaption},
                           {"LabelTxCD", Fmt(w.txCD, "0.0")},
                           {"LabelTxDJ", Fmt(w.txDJ, "0.0")},
                           {"LabelTxJE", Fmt(w.txJE, "0.0")}};
        nb.txBC = w.txBC, nb.txCD = w.txCD, nb.txDJ = w.txDJ, nb.txJE = w.txJE;
    }

    if (T1 > nb.maxT1) nb.maxT1 = T1;
    if (T2 > nb.maxT2) nb.maxT2 = T2;
    if (T3 > nb.maxT3) nb.maxT3 = T3;
    if (brake > nb.maxBrake) nb.maxBrake = brake;
    if (P > nb.maxPole) nb.maxPole = P;
    if (U > nb.maxBlock) nb.maxBlock = U;
    if (pull > nb.maxPull) nb.maxPull = pull;

    // The moments of the lying structure.
    if (w.moments && w.passOn) {
        const double f1 = NS * T1 * c1, f2 = NS * T2 * c2;
        const double L = w.tower ? w.towerHeight : in.pole.height;
        // Positions count from the top, in the order B, C, D, J. For L = 40, b = 6, c = 4, d = 6
        // and e = 10 they are 14, 20, 24 and 30. The forces are the sling components across the
        // axis.
        const std::vector<erected::LiftForce> lifts = {{F(L - (b + c + d + e)), F(f1 * std::sin(tKBC))},
                                                       {F(L - (c + d + e)), F(f1 * std::sin(t21))},
                                                       {F(L - (d + e)), F(f2 * std::sin(t22))},
                                                       {F(L - e), F(f2 * std::sin(t18))}};
        const Sweep sweep = w.tower ? SweepTower(in.segments, in.beamWeight, in.beamHeight, lifts, nb.maxMoment)
                                    : SweepPole(in.pole, in.poleCount, lifts, z, F(support * NB), nb.maxMoment,
                                                alpha >= 0.0);
        const erected::MomentScanResult& scan = sweep.scan;
        if (w.tower)
            for (std::size_t i = 0; i < in.segments.size() && i < nb.segmentMaxima.size(); ++i)
                if (std::fabs(scan.segmentMaxima[i]) > std::fabs(nb.segmentMaxima[i]))
                    nb.segmentMaxima[i] = scan.segmentMaxima[i];
        // Safe to overwrite without a comparison: the sweep has already put the carried maximum
        // back when this step's was smaller.
        nb.maxMoment = scan.maxMoment;
        if (alpha >= 0.0) {
            // The drawing step: the profile, and along a pole its extremes.
            res.diagram.insert(res.diagram.end(), scan.lines.begin(), scan.lines.end());
            if (!w.tower) {
                res.extremesGridFilled = true;
                for (std::size_t col = 0; col < static_cast<std::size_t>(ExtremeColumns); ++col) {
                    const bool found = col < scan.extremes.size();
                    res.extremesGrid[0][col] = found ? Fmt(scan.extremes[col].moment, "0.00") : std::string();
                    res.extremesGrid[1][col] = found ? Fmt(scan.extremes[col].position, "0.00") : std::string();
                }
            }
            if (sweep.ended) {
                // Closes the moment pass, so later steps neither sweep nor draw again. If the
                // profile had not reached the end, the next step would sweep once more.
                w.passOn = false;
                nb.horizontalSupport = F(NB * support);
            }
        }
    }

    const char* f3 = "#####0.000";
    res.rows.push_back({Dms(alpha), Fmt(AH, f3), Fmt(U, f3), Fmt(pull, f3), Fmt(T1, f3), Fmt(T2, f3), Fmt(T3, f3),
                        Fmt(P, f3), Fmt(brake, f3), Fmt(support, f3), Dms(beta)});

    // The next split of sling 2.
    const double qd = m * d;
    // The lift is driven by the split, not by equal angles. m = 2 and d = 8 give 4/500 = 0.008 a
    // step, while m = 0.01 gives about 0.00003. DG shrinks when the foot is outside and grows
    // otherwise.
    const double step = qd >= 1.0 ? Sq(qd) / 500.0 : Sq(qd) / 10000.0;
    w.L5 = outer ? F(L5 - step) : F(L5 + step);
    progress_ = static_cast<float>(std::fabs(alpha * 180.0 / Pi));

    if (trace_) {
        std::string& t = res.trace;
        auto num = [&t](const char* name, double v) {
            t.append(name);
            t.append("=");
            t.append(Fmt(v, "0.000"));
            t.append("; ");
        };
        auto ang = [&t](const char* name, double v) {
            t.append(name);
            t.append("=");
            t.append(Dms(v));
            t.append("; ");
        };
        t.append(LineBreak);
        t.append(LineBreak);
        // This is already the split for the next step; the values after it belong to the present
        // one.
        num("L5", w.L5);
        num("L14", L14);
        ang("θ16", t16);
        num("L6", L6);
        num("L23", L23);
        num("L2", L2);
        ang("θ1", t1);
        ang("θ2", t2);
        num("UE", UE);
        num("L24", L24);
        ang("θ10", t10);
        ang("θ25", t25);
        ang("θ11", t11);
        ang("θ26", t26);
        ang("θ27", t27);
        ang("α", alpha);
        ang("θ28", t28);
        num("AH", AH);
        num("M杆塔", Mtower);
        num("T3", T3);
        num("T1", T1);
        num("T2", T2);
        num("U滑车", U);
        num("T牵引", pull);
        num("P抱杆", P);
        ang("β", beta);
        num("TxBC", w.txBC);
        num("TxCD", w.txCD);
        num("TxDJ", w.txDJ);
        num("TxJE", w.txJE);
    }
    return true;
}

// Appends the labels and marks the run finished, so it may run just once. Callers set dropText and
// dropRed first, because both are copied from here.
void LiftingRun::present() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    const auto& nb = res.numbers;
    const char* f1 = "#######0.0";
    const char* f2 = "#######0.00";
    auto& L = res.labels;
    L.emplace_back("LabelΔL", Fmt(nb.deltaL, "#######0.000"));
    L.emplace_back("LabelL牵引绳", Fmt(nb.tractionRope, f1));
    L.emplace_back("LabelT1", Fmt(nb.maxT1, f1));
    L.emplace_back("LabelT2", Fmt(nb.maxT2, f1));
    L.emplace_back("LabelT3", Fmt(nb.maxT3, f1));
    L.emplace_back("LabelL绳1", Fmt(nb.sling1, f2));
    L.emplace_back("LabelL绳2", Fmt(nb.sling2, f2));
    L.emplace_back("LabelL绳3", Fmt(nb.sling3, f2));
    L.emplace_back("LabelF1", Fmt(nb.maxBrake, f1));
    // horizontalSupport holds the support times the brake ropes, so this division returns the
    // support of the drawing step. It is 0 if no drawing step was completed.
    L.emplace_back("LabelF支撑", Fmt(D(nb.horizontalSupport, in.brakeRopeCount), f1));
    L.emplace_back("Label抱杆", Fmt(nb.maxPole, f1));
    L.emplace_back("Label滑车", Fmt(nb.maxBlock, f1));
    L.emplace_back("Label牵引", Fmt(nb.maxPull, f1));
    L.emplace_back("Label_j计", Fmt(w.j, f1));
    L.emplace_back("Label_k计", Fmt(w.k, f2));
    std::string height;
    // The total height is shown only when the structure's page supplied it; with a known centre
    // and no moments the label stays empty.
    if (in.momentsWanted == MomentsYes || in.centreKnown == CentreKnownNo)
        height = common::NumberText(F(w.tower ? w.towerHeight : in.pole.height));
    L.emplace_back("Label_H总", height);
    L.emplace_back("Label_α脱落", w.dropText);
    res.dropRed = w.dropRed;
    // Row 1 of the segment moments, whatever the form.
    for (int i = 0; i < in.segmentCount && i < 10; ++i)
        res.segmentMomentCells.push_back(Fmt(nb.segmentMaxima[static_cast<std::size_t>(i)], f1));
    res.state = RunState::Finished;
}

LiftingResult RunLifting(const LiftingInput& input, bool traceEnabled) {
    return RunToEnd(LiftingRun(input, traceEnabled));
}

}  // namespace kesta::calc::i::four_point_lift

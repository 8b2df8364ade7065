/*
 * Works out the rig forces for raising a pole with a falling gin pole, from triangle geometry and
 * moment balance about the fulcrum. prepare() must come first: it picks the weight and centre,
 * tightens the slings twice and leaves the sling lengths and fixed angles in Work. oneLiftStep()
 * then reads them, turns the current split of sling 2 into a lifting angle and forces, and moves
 * the split on for the next step. Maxima and rows gather in result_ on the way, and present()
 * turns them into label texts when the lift ends without a failure.
 */
#include "calc/i/offset_single_pole.h"

#include <cmath>

#include "calc/i/erection_arith.h"

namespace kesta::calc::i::offset_single_pole {

using namespace erection_arith;

namespace {

constexpr const char* LineBreak = "\r\n";

}  // namespace

erected::StructureMass PoleWeightAndCentre(const erected::PoleShape& pole) { return erected::PoleWeight(pole, 1); }

erected::MomentScanOptions ScanOptions(double poleHeight, double z, double support) {
    erected::MomentScanOptions o;
    // Seven is also the width of extremesGrid, which prepare() fills column by column from the
    // scan, so the two must change together.
    o.extremeColumns = 7;
    o.stopDrawingAtEnd = false;
    o.supportForce = true;
    // Positions in the scan count from the pole top, while z counts from the butt: a pole of 18
    // with z = 0.5 has its support at 17.5.
    o.supportPosition = F(poleHeight - z);
    o.supportValue = support;
    return o;
}

std::string LiftingResult::label(std::string_view objectName) const {
    // The result labels are searched before the segment forces and the first match wins. An
    // unknown name gives the same empty text as a label left empty.
    for (const auto* list : {&labels, &segmentForces})
        for (const auto& [name, text] : *list)
            if (name == objectName) return text;
    return {};
}

// What the run keeps between its stages and steps.
struct LiftingRun::Work {
    double j = 0, k = 0;
    bool moments = false, outer = false;
    // Set once in prepare() and constant afterwards: the lean of the pole's surface, its sine, the
    // angle at the gin-pole top and the gin pole's length in the side view.
    double theta19 = 0, sin19 = 0, theta3 = 0, AF = 0;
    // Sling 2 and the tightening of the current pass.
    double CD = 0, CG = 0, GD = 0, deltaD = 0, gammaG = 0, lambdaO = 0, OG = 0, OD = 0;
    // The triangle at K, where the lifting line crosses the gin pole's line. FK and A2K are the
    // two pieces that must add up to AF.
    double L32 = 0, kappa = 0, psiK = 0, L29 = 0, FK = 0, OK = 0, theta12 = 0, A2K = 0;
    double ell1 = 0;  // the length of sling 1, kept through the lift
    double DBig = 0;  // D大 as held
    // The lift.
    double alpha = 0;
    // Counts started steps for the bound on the lift; numbers.steps counts the steps that got as
    // far as an angle.
    long liftSteps = 0;
    std::string dropText;
    bool dropRed = false;
    std::string txDJCaption;  // the text of LabelTxDJ while the lift runs ("" until taken)
    double txBC = 0, txCD = 0, txDJ = 0;
};

// Nothing is computed here; Work exists from the start because the stages dereference w_ without
// testing it.
LiftingRun::LiftingRun(LiftingInput input, bool traceEnabled)
    : in_(std::move(input)), trace_(traceEnabled), w_(std::make_unique<Work>()) {}
// Defaulted here and not in the header because unique_ptr needs the complete Work to destroy it.
LiftingRun::~LiftingRun() = default;
// A run that has been moved from holds a null w_ and must not be stepped again.
LiftingRun::LiftingRun(LiftingRun&&) noexcept = default;
LiftingRun& LiftingRun::operator=(LiftingRun&&) noexcept = default;

bool LiftingRun::liftStep() {
    // Whatever one lifting step hands to the next lives in w_ and result_, so where a slice ends
    // does not change the figures.
    return StepsForSlice(sliceMs_, [this] { return oneLiftStep(); });
}

// One tightening pass: the split of sling 2 at which the bisector of C-G-D, drawn from O through
// the block, meets the gin pole's line at its top.
void LiftingRun::tighten(bool second) {
    Work& w = *w_;
    const LiftingInput& in = in_;
    const bool outer = w.outer;
    const double t19 = w.theta19, s19 = w.sin19;
    // The first pass measures along the axis, the second along the leaning surface, where an axial
    // length p becomes p / sin θ19.
    w.CD = second ? D(in.p, s19) : in.p;
    double res = 1.0;
    // Starts just inside the longest CG that still closes the triangle C-G-D. With r = 10 and CD =
    // 4 this is 6.99, leaving GD = 3.01; their difference 3.98 stays below CD, and from 4 on there
    // would be no triangle.
    w.CG = F((in.r - w.CD) / 2.0 + w.CD - 0.01);
    long rounds = 0;
    while (std::fabs(res) > 0.0001) {
        // The bound applies to each pass separately; a split that does not settle ends the run
        // instead of looping forever.
        if (++rounds > MaxTighteningRounds) overflow("tightening");
        w.GD = F(in.r - w.CG);
        w.deltaD = AFS(w.CG, w.GD, w.CD);
        w.gammaG = AFS(w.CD, w.CG, w.GD);
        // O lies where the bisector from G meets the line C-D, so this is the third angle of the
        // triangle O-G-D. OG and OD follow by the law of sines.
        w.lambdaO = Pi - w.deltaD - w.gammaG / 2.0;
        const double sl = std::sin(w.lambdaO);
        w.OG = D(w.GD * std::sin(w.deltaD), sl);
        w.OD = D(w.GD * std::sin(w.gammaG / 2.0), sl);
        if (!second) {
            // The first pass treats the pole as a line: a thickness of 0.001 keeps the small
            // triangle at the gin pole from vanishing. ψK works out equal to g here, since g = 60°
            // gives κ = 30° and ψK = 60°.
            w.L32 = 0.001;
            w.kappa = Pi / 2.0 - in.g;
            w.psiK = (Pi - Pi / 2.0) - w.kappa;
            w.L29 = D(w.L32 * std::sin(w.kappa), std::sin(w.psiK));
            w.FK = D(w.L32, std::sin(w.psiK));
            w.OK = outer ? F(D(in.q, s19) + w.OD - in.z + D(in.m, s19) - w.L29)
                         : F(D(in.q, s19) + w.OD - in.z - D(in.m, s19) - w.L29);
        } else {
            // The diameter lost between butt and fulcrum. Diameters 0.4 and 0.2 over a height of
            // 20 give tan θ19 = 200, so z = 1 loses 2 · 1 / 200 = 0.01. The term with m carries
            // the same taper on to the gin-pole foot, thicker on the outer side and thinner on the
            // inner.
            const double lift = 2.0 * in.z * std::tan(Pi / 2.0 - t19);
            w.L32 = outer ? F(w.DBig - lift + 2.0 * in.m * std::cos(t19)) : F(w.DBig - lift - 2.0 * in.m * std::cos(t19));
            w.kappa = t19 - in.g;
            // For a cylinder θ19 is 90° and this again equals g, so the two passes then differ
            // just in the pole's thickness.
            w.psiK = Pi - t19 - w.kappa;
            w.L29 = D(w.L32 * std::sin(w.kappa), std::sin(w.psiK));
            w.FK = D(w.L32 * s19, std::sin(w.psiK));
            w.OK = outer ? F(w.OD + in.q - D(in.z, s19) + D(in.m, s19) - w.L29)
                         : F(w.OD + in.q - D(in.z, s19) - D(in.m, s19) - w.L29);
        }
        // The third angle of the triangle between O, K and the point where the bisector cuts the
        // gin pole's line; A2K follows by the law of sines.
        w.theta12 = Pi - w.lambdaO - w.psiK;
        w.A2K = D(w.OK * sl, std::sin(w.theta12));
        // Positive when the bisector crosses the gin pole's line beyond its top. CG then grows by
        // a ten-thousandth of the miss, so 0.5 moves it by 0.00005; the small step keeps the
        // triangle C-G-D from being overshot.
        res = F(w.FK + w.A2K - w.AF);
        w.CG = F(w.CG + res / 10000.0);
    }
    result_.numbers.tighteningRounds += rounds;
}

// The order matters: both tightening passes write the same Work fields, so the horizontal forces
// have to be taken between them, while those fields still describe the flat line. The lift starts
// from what the second pass leaves.
void LiftingRun::prepare() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    auto& nb = res.numbers;
    auto T = [&](std::string_view s) {
        if (trace_) {
            res.trace.append(s);
            res.trace.append("; ");
        }
    };
    w.moments = in.momentsWanted == MomentsYes;
    w.outer = in.position == Outer;
    const bool outer = w.outer;
    const double o = in.o, p = in.p, q = in.q, z = in.z, m = in.m, n = in.n;

    // The pair used: typed with no moments and a known centre, computed otherwise.
    if (!w.moments && in.centreKnown == CentreKnownYes) {
        w.j = in.knownWeight;
        w.k = in.knownCentre;
    } else {
        w.j = in.structureWeight;
        w.k = in.centreHeight;
    }
    nb.weight = w.j;
    nb.centre = w.k;
    const erected::PoleShape& pole = in.pole;
    w.DBig = pole.outerBig;
    // The surface line of a tapered pole leans on its cross-section.
    if (in.poleType == PoleTapered && pole.outerBig - pole.outerSmall != 0.0)
        w.theta19 = std::atan(D(2.0 * pole.height, pole.outerBig - pole.outerSmall));
    else
        w.theta19 = Pi / 2.0;
    // Dividing by this sine turns an axial distance into one along the surface. Diameters 0.4 and
    // 0.2 over a height of 20 give θ19 = atan(200), about 89.71°; equal diameters take 90°
    // directly, where the quotient would divide by zero.
    w.sin19 = std::sin(w.theta19);
    const double t19 = w.theta19, s19 = w.sin19;
    nb.theta19 = t19;
    T("j=" + Fmt(in.structureWeight, "0.000"));
    T("k=" + Fmt(in.centreHeight, "0.000"));

    // The gin pole in the side view.
    w.theta3 = 2.0 * common::ArcSin(D(in.x, in.e));
    // The gin pole's true length is the hypotenuse over its sideways offset: e = 10 and x = 2 give
    // AF of about 9.798.
    w.AF = Sq(in.e * in.e - in.x * in.x);
    nb.theta3 = w.theta3;
    nb.AF = w.AF;
    T(LineBreak);
    T("起吊之前");
    T(LineBreak);
    T("θ3=" + Dms(w.theta3));
    T("AF=" + Fmt(w.AF, "0.000"));
    T("θ19=" + Dms(t19));

    // The first pass: the pole lying flat.
    tighten(false);
    // Law of cosines between the gin pole and the stretch m from its foot to the fulcrum. An inner
    // foot sees the supplement of g. The inputs do not change between the passes, so both calls
    // give the same length.
    auto topToFulcrum = [&] {
        const double c = outer ? std::cos(in.g) : std::cos(Pi - in.g);
        return Sq(w.AF * w.AF + m * m - 2.0 * w.AF * m * c);
    };
    double OA2 = D(w.OK * std::sin(w.psiK), std::sin(w.theta12));
    double L16 = topToFulcrum();
    double theta20 = AFS(w.AF, m, L16);
    // The distance from the lifting point B down to K. The gin-pole foot lies m beyond the fulcrum
    // when outside and m short of it when inside, hence the sign.
    double BK = outer ? F(o + p + q - z + m - w.L29) : F(o + p + q - z - m - w.L29);
    double AB = Sq(w.A2K * w.A2K + BK * BK - 2.0 * w.A2K * BK * std::cos(w.psiK));
    // The piece of sling 1 between the gin-pole top and the block. Under 1.0 the run fails before
    // any force is computed.
    double AG = F(OA2 - w.OG);
    if (AG < 1.0) {
        fail({MsgBlocksTouch, "参数错误", MessageStyle::Plain});
        return;
    }

    // The start forces with the pole horizontal.
    {
        const double ell1 = F(AB + AG);
        const double BO = F(o + p - w.OD);
        const double phiO = w.gammaG / 2.0 + w.deltaD;
        const double cphi = std::cos(phiO);
        // Solves for AG with the length of sling 1 fixed: AO = OG + AG and AB = ℓ1 − AG go into
        // the law of cosines at O, where the squares of AG cancel. With ℓ1 = 10, BO = 6, OG = 4
        // and a right angle at O, AG = 48 / 28 = 1.714, hence AB = 8.286 and AO = 5.714.
        // oneLiftStep() uses the same formula.
        AG = D(ell1 * ell1 - BO * BO - w.OG * w.OG + 2.0 * BO * w.OG * cphi, 2.0 * w.OG + 2.0 * ell1 - 2.0 * BO * cphi);
        AB = F(ell1 - AG);
        OA2 = F(w.OG + AG);
        const double betaB = AFS(OA2, AB, BO);
        const double epsA = Pi - betaB - phiO;
        const double BO1 = F(o + p + q - z);
        // The fulcrum sits 0.001 off the lying line, matching the thickness of the first pass; ζB
        // is the tiny angle this opens at B.
        const double BOp = Sq(0.001 * 0.001 + BO1 * BO1);
        const double zetaB = Pi - AFS(BO1, 0.001, BOp) - Pi / 2.0;
        const double AOp = Sq(AB * AB + BOp * BOp - 2.0 * AB * BOp * std::cos(zetaB + betaB));
        const double etaA = AFS(BOp, AB, AOp);
        const double M0 = (w.k - z) * w.j;
        // Moment balance about the fulcrum. Sling 1 pulls with the same T1 on both sides of the
        // gin-pole top, so the lever arms of its two parts are added.
        const double T1 = D(M0, AOp * std::sin(etaA - epsA) + AOp * std::sin(etaA));
        // The two parts of sling 2 lie half of γG to either side of the bisector and share T1. T1
        // = 100 and γG = 60° give 50 / cos 30° = 57.7 in each.
        const double T2 = D(T1 / 2.0, std::cos(w.gammaG / 2.0));
        // What the vertical parts of the slings do not carry of the weight rests on the fulcrum.
        const double support = F(w.j - T1 * (std::sin(w.lambdaO) + std::sin(betaB)));
        nb.T1h = T1;
        nb.T2h = T2;
        nb.support = support;
        nb.betaB = betaB;
        nb.deltaD = w.deltaD;
        nb.gammaG = w.gammaG;

        // The bending moments of the horizontal pole.
        res.diagram = erected::DiagramFrame({}, false);
        if (w.moments) {
            const double L = pole.height;
            res.diagram.push_back(res.diagram.front());
            // The forces run from the top down, at distances from the top: with L = 18 and q = 10
            // the lowest acts at 8. Each is the part of a sling tension at right angles to the
            // pole.
            const std::vector<erected::LiftForce> lifts = {
                {F(L - (o + p + q)), F(T1 * std::sin(betaB))},
                {F(L - (p + q)), F(T2 * std::sin(Pi - w.deltaD - w.gammaG))},
                {F(L - q), F(T2 * std::sin(Pi - w.deltaD))}};
            const erected::MomentScanResult scan = erected::ScanPoleMoments(pole, 1, lifts, ScanOptions(L, z, support));
            res.diagram.insert(res.diagram.end(), scan.lines.begin(), scan.lines.end());
            nb.maxMoment = scan.maxMoment;
            res.extremesGridFilled = true;
            for (std::size_t c = 0; c < scan.extremes.size(); ++c) {
                res.extremesGrid[0][c] = Fmt(scan.extremes[c].moment, "0.00");
                res.extremesGrid[1][c] = Fmt(scan.extremes[c].position, "0.00");
            }
        }
    }

    // The second pass: the lifting line on the pole's upper surface.
    tighten(true);
    T("L3=" + Fmt(w.CG, "0.000"));
    T("L32=" + Fmt(w.L32, "0.000"));
    T("L29=" + Fmt(w.L29, "0.000"));
    T("FK=" + Fmt(w.FK, "0.000"));
    T("OK=" + Fmt(w.OK, "0.000"));
    T("A2K=" + Fmt(w.A2K, "0.000"));
    T("θ12=" + Dms(w.theta12));
    // The values that depend on the split are taken again, since the second pass has changed it.
    OA2 = D(w.OK * std::sin(w.psiK), std::sin(w.theta12));
    L16 = topToFulcrum();
    theta20 = AFS(w.AF, m, L16);
    const double BO1 = F(o + p + q - z);
    BK = outer ? F(D(BO1, s19) + m - w.L29) : F(D(BO1, s19) - m - w.L29);
    AB = Sq(w.A2K * w.A2K + BK * BK - 2.0 * w.A2K * BK * std::cos(w.psiK));
    T("L16=" + Fmt(L16, "0.000"));
    T("BK=" + Fmt(BK, "0.000"));
    T("L7=" + Fmt(AB, "0.000"));
    T("θ2=" + Dms(0.0));
    T("θ20=" + Dms(theta20));
    AG = F(OA2 - w.OG);
    if (AG < 1.0) {
        fail({MsgNotTight, "参数错误", MessageStyle::Plain});
        return;
    }
    // From here on the length of sling 1 is fixed; the lift only shares it out anew between AB and
    // AG.
    w.ell1 = F(AB + AG);
    const double rope2 = F(w.GD + w.CG);
    const double rope1 = F(AB + AG);
    const double FH = outer ? F(n - m) : F(n + m);
    // Distance from the gin-pole top to the anchor of the hauling rope before lifting, by the law
    // of cosines with the supplement of g at the foot.
    const double initial = Sq(w.AF * w.AF + FH * FH - 2.0 * w.AF * FH * std::cos(Pi - in.g));
    // An assumed point of pull for the standing pole, seen from the fulcrum: o = 4, p = 4, q = 8
    // and z = 0.5 give 3 + 7.5 + 2 = 12.5 before the division by the sine.
    const double O1E1 = D(3.0 * p / 4.0 + q - z + o / 2.0, s19);
    const double f = 0.01;
    const double O1H = Sq(O1E1 * O1E1 + (n - f) * (n - f) - 2.0 * (n - f) * O1E1 * std::cos(Pi - t19));
    const double final = F(O1H - (rope2 + rope1) / 2.0);
    // Each line of the tackle beyond the first takes up the shortening plus 1.5. Four lines, an
    // initial 20 and a final 8 give 3 · 13.5 + 20 + 15 = 75.5.
    const double traction = F((in.blockLines - 1.0) * (initial - final + 1.5) + initial + 15.0);
    T("L10=" + Fmt(AG, "0.000"));
    T("L绳2=" + Fmt(rope2, "0.000"));
    T("L绳1=" + Fmt(rope1, "0.000"));
    T("FH=" + Fmt(FH, "0.000"));
    T("L初=" + Fmt(initial, "0.000"));
    T("O1E1=" + Fmt(O1E1, "0.000"));
    T("O1H=" + Fmt(O1H, "0.000"));
    T("L末=" + Fmt(final, "0.000"));
    T("L牵引绳=" + Fmt(traction, "0.000"));
    T("θ1=" + Dms(0.0));
    T(LineBreak);
    nb.CG = w.CG;
    nb.GD = w.GD;
    nb.AG = AG;
    nb.AB = AB;
    nb.sling1 = w.ell1;
    nb.ropeLength1 = rope1;
    nb.ropeLength2 = rope2;
    nb.FH = FH;
    nb.initialRope = initial;
    nb.O1E1 = O1E1;
    nb.O1H = O1H;
    nb.finalRope = final;
    nb.tractionRope = traction;

    // The list's columns; the heading of the lift.
    const bool three = in.liftPoints == 3;
    res.columns = FallingRigColumns(three, {"抱杆侧拉线张力 P拉线(kN)", 2100});
    w.alpha = 0.0;
    T(LineBreak);
    T("起吊之后");
    T(LineBreak);
}

bool LiftingRun::oneLiftStep() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    auto& nb = res.numbers;
    // Counted before any work, so a lift that never reaches one of its ends still stops at the
    // bound.
    if (++w.liftSteps > MaxLiftSteps) overflow("lift");
    const bool outer = w.outer;
    const double o = in.o, p = in.p, q = in.q, z = in.z, m = in.m, n = in.n;
    const double t19 = w.theta19, s19 = w.sin19;

    // Sling 2.
    w.GD = F(in.r - w.CG);
    w.deltaD = AFS(w.CG, w.GD, w.CD);
    w.gammaG = AFS(w.CD, w.CG, w.GD);
    w.lambdaO = Pi - w.deltaD - w.gammaG / 2.0;
    const double sl = std::sin(w.lambdaO);
    w.OG = D(std::sin(w.deltaD) * w.GD, sl);
    w.OD = D(std::sin(w.gammaG / 2.0) * w.GD, sl);
    const double BO = F(D(o + p, s19) - w.OD);
    // Sling 1: the pole top on the line G-O, B-A-G keeping its length.
    const double phiO = w.gammaG / 2.0 + w.deltaD;
    const double cphi = std::cos(phiO);
    const double ell1 = w.ell1;
    const double AG = D(ell1 * ell1 - BO * BO - w.OG * w.OG + 2.0 * BO * w.OG * cphi, 2.0 * w.OG + 2.0 * ell1 - 2.0 * BO * cphi);
    if (AG < 1.0) {
        fail({MsgNotTight, "参数错误", MessageStyle::Plain});
        return false;
    }
    const double AB = F(ell1 - AG);
    const double AO = F(w.OG + AG);
    const double betaB = AFS(AO, AB, BO);
    const double epsA = Pi - betaB - phiO;
    // The fulcrum.
    const double Bj = D(o + p + q - z, s19);
    // The pole's diameter at the fulcrum, narrowed by the taper over z.
    const double Dz = F(w.DBig - 2.0 * z * std::tan(Pi / 2.0 - t19));
    // B, the fulcrum and the opposite surface point form a triangle with θ19 between the two known
    // sides. It gives the straight distance from B to the fulcrum and the angles that carry the
    // pole's thickness into the lifting angle.
    const double L22 = Sq(Bj * Bj + Dz * Dz - 2.0 * Dz * Bj * std::cos(t19));
    const double theta26 = AFS(Bj, Dz, L22);
    const double thetaJBE = Pi - theta26 - t19;
    // The pole top and the fulcrum.
    const double L16 = Sq(AB * AB + L22 * L22 - 2.0 * AB * L22 * std::cos(thetaJBE + betaB));
    const double theta11 = AFS(L22, AB, L16);
    const double theta25 = AFS(AB, L22, L16);
    const double theta20 = AFS(w.AF, L16, m);
    const double theta13 = AFS(m, L16, w.AF);
    const double thetaAEH = outer ? theta20 : Pi - theta20;
    // The lifting angle. With the gin-pole foot outside, the angle at O1 opens the other way, as
    // in θAEH.
    double alpha = outer ? (Pi - theta20 - theta25) - (t19 - theta26) : (theta20 - theta25) - (t19 - theta26);
    // For an inner foot, θ20 = 100°, θ25 = 80°, θ19 = 90° and θ26 = 88° give 20° − 2° = 18°.
    alpha = F(alpha);
    // The limit is 0.1° in radians. A start at −0.05° thus counts as 0 and still gets its row in
    // the list, which takes no negative angles.
    if (std::fabs(alpha) < 0.31415926535897903 / 180.0) alpha = 0.0;
    if (nb.steps == 0) nb.firstAlpha = alpha;
    nb.lastAlpha = alpha;
    ++nb.steps;
    // The direction of the centre of weight seen from the fulcrum. With k − z = 8 and a diameter
    // of 0.4 it is atan(40) = 88.57°; for a cylinder the centre then passes over the fulcrum at α
    // = 88.57°. Beyond that the cap can no longer drop, yet the run still finishes with its
    // results.
    const double zeta = std::atan(D(w.k - z, Dz / 2.0));
    if (alpha > Pi / 2.0 - (t19 - zeta) || alpha > Pi / 2.0) {
        w.dropText = CannotDrop;
        w.dropRed = true;
        present();
        return false;
    }
    const double AH = Sq(n * n + L16 * L16 - 2.0 * L16 * n * std::cos(thetaAEH));
    const double theta15 = AFS(n, L16, AH);
    const double thetaAxis = std::fabs(Pi / 2.0 - alpha - t19);
    // The lever arm is (k − z) · cos θ less half the diameter times sin θ. With k − z = 8, a
    // diameter of 0.4, θ = 30° and a weight of 10 the moment is (6.928 − 0.1) · 10 = 68.28.
    const double Mpole = ((w.k - z) - Dz * std::tan(thetaAxis) / 2.0) * w.j * std::cos(thetaAxis);
    const double T1 = D(Mpole, L16 * std::sin(theta11 - epsA) + L16 * std::sin(theta11));
    const double T2 = D(D(T1, 2.0), std::cos(w.gammaG / 2.0));
    const double omega = std::fabs(Pi - alpha - 2.0 * t19);
    const double brake = F(T1 * (std::cos(w.lambdaO) + std::cos(betaB)) + w.j * std::sin(alpha));
    const double support = F(w.j - T1 * (sl + std::sin(betaB)));
    // A negative value would mean the slings carry more than the weight, so the run fails here;
    // rows of earlier steps remain.
    if (support < 0.0) {
        fail({MsgFootLifts, "参数错误", MessageStyle::Plain});
        return false;
    }
    const double theta4 = Pi / 2.0 - w.theta3 / 2.0 - std::atan(D(w.AF, in.y));
    double U = 0, Ps = 0;
    if (outer) {
        // Balance at the gin-pole top: U cancels the sling pull across the gin pole, and Ps adds
        // up what both press along it. θ13 changes sign with the side of the foot.
        U = D(T1 * (std::sin(theta11 - theta13 - epsA) + std::sin(theta11 - theta13)), std::sin(theta15 + theta13));
        Ps = F(T1 * (std::cos(theta11 - theta13 - epsA) + std::cos(theta11 - theta13)) + std::cos(theta15 + theta13) * U);
    } else {
        U = D(T1 * (std::sin(theta13 + theta11 - epsA) + std::sin(theta13 + theta11)), std::sin(theta15 - theta13));
        Ps = F(T1 * (std::cos(theta13 + theta11 - epsA) + std::cos(theta13 + theta11)) + std::cos(theta15 - theta13) * U);
    }
    // Ps is split between the inclined gin pole and the side guy that holds it, by the law of
    // sines.
    const double guy = D(std::sin(w.theta3 / 2.0) * Ps, std::sin(theta4));
    const double poleForce = F(std::cos(theta4) * guy + std::cos(w.theta3 / 2.0) * Ps);
    // The block force is shared by the tackle's lines and raised by the efficiency: 60 with three
    // lines and 0.9 gives 22.2.
    const double pull = D(D(U, in.blockLines), in.mu);
    // The cap drops off the pole.
    const double beta = F(theta15 + theta11 - epsA / 2.0);
    if (beta > Pi) {
        w.dropText = Dms(alpha);
        w.dropRed = false;
        present();
        return false;
    }
    // The axial forces of the pole's segments, in the first step whose axis is inclined; taken
    // again in every later step while LabelTxDJ reads 0 (a force that shows "-.0" or ".0").
    if (w.moments && common::LeadingNumber(w.txDJCaption) == 0.0 && thetaAxis > 0.0) {
        // The axial forces build up from the top down: the first segment carries T1 alone, the
        // next adds T2 at C, the last adds T2 at D.
        w.txBC = F(T1 * std::cos(Pi / 2.0 + betaB - t19));
        w.txCD = F(T2 * std::cos(Pi - w.deltaD - w.gammaG + Pi / 2.0 - t19) + T1 * std::cos(Pi / 2.0 + betaB - t19));
        w.txDJ = F(w.txCD + T2 * std::cos(Pi - w.deltaD + Pi / 2.0 - t19));
        w.txDJCaption = Fmt(w.txDJ, "####.0");
        // Cleared so that taking the forces again replaces the earlier texts and leaves no
        // duplicates.
        res.segmentForces.clear();
        if (in.liftPoints >= 2) res.segmentForces.emplace_back("LabelTxBC", Fmt(w.txBC, "####.0"));
        if (in.liftPoints == 3) res.segmentForces.emplace_back("LabelTxCD", Fmt(w.txCD, "####.0"));
        res.segmentForces.emplace_back("LabelTxDJ", w.txDJCaption);
        ++nb.txTakes;
        nb.txBC = w.txBC;
        nb.txCD = w.txCD;
        nb.txDJ = w.txDJ;
    }
    // Steps that ended the run above add neither a maximum nor a row. A step with a negative angle
    // does count for the maxima, though it gets no row.
    if (T1 > nb.maxT1) nb.maxT1 = T1;
    if (T2 > nb.maxT2) nb.maxT2 = T2;
    if (brake > nb.maxBrake) nb.maxBrake = brake;
    if (poleForce > nb.maxPole) nb.maxPole = poleForce;
    if (pull > nb.maxPull) nb.maxPull = pull;
    if (U > nb.maxBlock) nb.maxBlock = U;
    if (guy > nb.maxGuy) nb.maxGuy = guy;
    if (alpha >= 0.0) {
        const char* f3 = "#####0.000";
        const bool one = in.liftPoints == 1;
        // With one lifting point the two parts of sling 1 stand for a single rope, so its tension
        // is doubled here and its length halved in present(): 30 over 12 becomes 60 over 6.
        res.rows.push_back({Dms(alpha), Fmt(AH, f3), Fmt(one ? 2.0 * T1 : T1, f3),
                            in.liftPoints == 3 ? Fmt(T2, f3) : std::string(), Fmt(poleForce, f3), Fmt(U, f3),
                            Fmt(pull, f3), Fmt(brake, f3), Fmt(support, f3), Dms(beta), Fmt(guy, f3)});
    }
    // The next position of the block.
    const double mp = m * p;
    // Raising the pole lengthens CG with an inner foot and shortens it with an outer one; GD
    // follows at the start of the next step. For three points, m = 0.5 and p = 8 give mp = 4 and a
    // step of 2 / 500 = 0.004.
    if (!outer) {
        if (in.liftPoints == 3)
            w.CG = F(w.CG + (mp >= 1.0 ? Sq(mp) / 500.0 : Sq(mp) / 5000.0));
        else
            w.CG = F(w.CG + m / 5000.0);
    } else {
        if (in.liftPoints == 3)
            w.CG = F(w.CG - (mp >= 1.0 ? Sq(mp) / 500.0 : Sq(mp) / 10000.0));
        else
            w.CG = F(w.CG - Sq(m) / 10000.0);
    }
    // Cut to whole degrees, so 17.9° shows as 17; the absolute value keeps a negative start within
    // the bar.
    progress_ = static_cast<int>(std::fabs(alpha * 180.0 / Pi));
    if (trace_) {
        std::string& t = res.trace;
        auto item = [&t](const char* name, const std::string& value) {
            t.append(name);
            t.append(value);
            t.append("; ");
        };
        auto len = [](double v) { return Fmt(v, "0.000"); };
        item("α=", Dms(alpha));
        item("L3=", len(w.CG));
        item("L14=", len(w.GD));
        item("θ5=", len(w.deltaD));
        item("θ8=", len(w.gammaG));
        item("θ4=", len(theta4));
        item("L6=", len(w.OG));
        item("L23=", len(w.OD));
        item("BO=", len(BO));
        item("L10=", len(AG));
        item("L7=", len(AB));
        item("AO=", len(AO));
        item("θ2=", Dms(0.0));
        item("θ1=", Dms(0.0));
        item("θABO=", Dms(betaB));
        item("θ21=", Dms(epsA));
        item("Bj=", len(Bj));
        item("L22=", len(L22));
        item("θ26=", Dms(theta26));
        item("θJBE=", Dms(thetaJBE));
        item("L16=", len(L16));
        item("θ11=", Dms(theta11));
        item("θ25 =", Dms(theta25));
        item("θ20=", Dms(theta20));
        item("θ13=", Dms(theta13));
        item("θAEH=", Dms(thetaAEH));
        item("AH=", len(AH));
        item("θ15=", Dms(theta15));
        item("θ轴=", Dms(thetaAxis));
        item("M杆塔=", len(Mpole));
        item("T1=", len(T1));
        item("T2=", len(T2));
        item("ω=", Dms(omega));
        item("f制动=", len(brake));
        item("f支撑=", len(support));
        item("U滑车=", len(U));
        item("T牵引=", len(pull));
        item("P抱杆=", len(poleForce));
        item("β=", Dms(beta));
        item("TxBC=", len(w.txBC));
        item("TxCD=", len(w.txCD));
        item("TxDJ=", len(w.txDJ));
        item(LineBreak, "");
        item(LineBreak, "");
    }
    // Larger angles have already ended the run above, so this catches α at exactly 90°, with the
    // drop text still empty.
    if (alpha >= Pi / 2.0) {
        present();
        return false;
    }
    return true;
}

// Called once, at an end of the lift that is not a failure. Labels with nothing to show are still
// added with an empty text, so the list has the same entries for each number of lifting points.
void LiftingRun::present() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    const auto& nb = res.numbers;
    const bool one = in.liftPoints == 1, three = in.liftPoints == 3;
    const char* f1 = "#######0.0";
    const char* f2 = "#######0.00";
    auto& L = res.labels;
    L.emplace_back("LabelΔL", Fmt(nb.initialRope - nb.finalRope, f2));
    L.emplace_back("LabelL牵引绳", Fmt(nb.tractionRope, f2));
    L.emplace_back("LabelT1", Fmt(one ? 2.0 * nb.maxT1 : nb.maxT1, f1));
    L.emplace_back("LabelT2", three ? Fmt(nb.maxT2, f1) : std::string());
    L.emplace_back("Label_j计", Fmt(w.j, f1));
    L.emplace_back("Label_k计", Fmt(w.k, f2));
    L.emplace_back("LabelF1", Fmt(nb.maxBrake, f1));
    // This is the support force of the horizontal pole from prepare(), not a value from the lift.
    L.emplace_back("LabelF支撑", Fmt(nb.support, f1));
    L.emplace_back("LabelL绳1", Fmt(one ? nb.ropeLength1 / 2.0 : nb.ropeLength1, f2));
    L.emplace_back("LabelL绳2", three ? Fmt(nb.ropeLength2, f2) : std::string());
    L.emplace_back("Label抱杆", Fmt(nb.maxPole, f1));
    L.emplace_back("LabelU滑车", Fmt(nb.maxBlock, f1));
    L.emplace_back("Label牵引", Fmt(nb.maxPull, f1));
    L.emplace_back("LabelP拉线", Fmt(nb.maxGuy, f1));
    // The total height appears when the weight and centre were computed from the pole, and stays
    // empty when they were typed in.
    const bool structure = w.moments || in.centreKnown == CentreKnownNo;
    L.emplace_back("Label_H总", structure ? common::NumberText(F(in.pole.height)) : std::string());
    L.emplace_back("Label_α脱落", w.dropText);
    res.dropRed = w.dropRed;
    res.state = RunState::Finished;
}

LiftingResult RunLifting(const LiftingInput& input, bool traceEnabled) {
    // The slice keeps its default, since it affects how many lifting steps share a call and not
    // their results.
    return RunToEnd(LiftingRun(input, traceEnabled));
}

}  // namespace kesta::calc::i::offset_single_pole

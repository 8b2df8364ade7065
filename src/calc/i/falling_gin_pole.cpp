/*
 * Works out how a structure hinged at its foot is raised by slings over a falling gin pole, and
 * gathers the forces, rope lengths, table rows and moment diagram. prepare closes the starting
 * geometry twice, first along the axis and then along the side face, and leaves in Work the
 * lengths that the lift holds fixed. liftStep derives a whole position from the sling part L3,
 * tests it, records it and then shifts L3, so the lifting angle is a result and not an input.
 * present turns the collected extremes into captions and therefore has to follow the last step.
 * Unusable geometry ends a stage through fail(), while a closing that does not converge throws
 * ArithmeticError.
 */
#include "calc/i/falling_gin_pole.h"

#include <cmath>

#include "calc/i/erection_arith.h"

namespace kesta::calc::i::falling_gin_pole {

using namespace erection_arith;

namespace {

// Options are held as text, so a case is chosen by comparing contents with the named constants.
bool Is(const std::string& s, const char* text) { return s == text; }

// Pushed into the trace as an entry of its own, to set the blocks of values apart.
constexpr const char* LineBreak = "\r";

// The rig seen from the side, closed on the gin-pole top (both passes of the closing and the
// lifting steps share these names).
struct Rig {
    // The second closing overwrites the values of the first. Anything needed from the lift-off
    // pass has to be used or copied out before the side-face pass starts.
    double L3 = 0, L14 = 0, theta5 = 0, theta8 = 0, theta4 = 0, L6 = 0, L23 = 0;
    double L32 = 0, beta1 = 0, beta2 = 0, L29 = 0, FK = 0, OK = 0, theta12 = 0, A2K = 0;
    double AO = 0, theta2 = 0, L16 = 0, theta20 = 0, BK = 0, L7 = 0, theta1 = 0, L10 = 0;
};

}  // namespace

// Everything the run keeps between its stages and its steps.
struct LiftingRun::Work {
    // The weight j and centre height k are the ones prepare has chosen between entered and
    // calculated figures. Later stages read these and not the input fields.
    double j = 0, k = 0, theta19 = 0, theta3 = 0, AF = 0;
    bool inside = false;
    // Both are fixed by the side-face closing and stay constant during the lift: S1 is the sum L7
    // + L10, which lets liftStep find how the sling shifts over its pulley.
    double CD = 0, S1 = 0;
    Rig rig;
    // Lift-off.
    double T1_0 = 0, T2_0 = 0, Rpivot = 0, thetaABO_0 = 0;
    double towerHeight = 0;  // H (Σ l) for the tower scan
    double L初 = 0, L末 = 0, Lpull = 0, Lsling1 = 0, Lsling2 = 0;
    // The lifting step's quantities (kept from step to step).
    double L3 = 0, L14 = 0, theta5 = 0, theta8 = 0, theta4 = 0, L6 = 0, L23 = 0, BO = 0;
    double L10 = 0, L7 = 0, AO = 0, theta2 = 0, theta1 = 0, thetaABO = 0, theta21 = 0;
    double Bj = 0, L22 = 0, theta26 = 0, thetaJBE = 0, L16 = 0, theta11 = 0, theta25 = 0;
    double theta20 = 0, theta13 = 0, thetaAEH = 0, alpha = 0, AH = 0, theta15 = 0;
    double thetaAxis = 0, Mtower = 0, T1 = 0, T2 = 0, omega = 0, Fbrake = 0, Fsupport = 0;
    double U = 0, Tpull = 0, P = 0, beta = 0;
    double theta27 = 0, thetaOFE = 0, thetaEOF = 0, OE = 0, OF = 0, OJ = 0, thetaOJK = 0;
    double thetaJOK = 0, KF = 0, KJ = 0, JK = 0, KK = 0, Delta = 0;
    double txBC = 0, txCD = 0, txDJ = 0;
    std::string txDJCaption;  // the caption of LabelTxDJ while the loop runs
    std::string release;      // Label_α脱落
    Rgb releaseColour;
    bool traceHeadingDone = false;
};

// ---- entry ---------------------------------------------------------------------------------------

bool GinPoleInside(const LiftingInput& in) {
    // Decides whether the structure passes between the two legs of the gin pole, which is when a
    // clearance is worth calculating. Two poles are required in each accepted case, and moments
    // must be wanted. For the outer position f must also exceed m: f = 6 with m = 2 qualifies,
    // while f = 2 with m = 2 does not.
    if (!Is(in.momentsWanted, MomentsYes)) return false;
    const bool two = in.ginPoleCount == 2;
    if (Is(in.structureType, KindSelfSupporting) && Is(in.ginPolePosition, SupportInner) && two)
        return true;
    if (Is(in.structureType, KindSelfSupporting) && Is(in.ginPolePosition, SupportOuter) && two &&
        in.f > in.m)
        return true;
    if (Is(in.structureType, KindVGuyed) && Is(in.twinPoleLayout, TwinVGuyed) &&
        Is(in.ginPolePosition, SupportInner) && two)
        return true;
    return false;
}

// Returns nothing when the entry is acceptable. The diameter s matters only to the clearance, so
// it goes unchecked unless GinPoleInside holds.
std::optional<EntryFailure> CheckEntry(const LiftingInput& in) {
    if (!GinPoleInside(in)) return std::nullopt;
    if (in.s == 0.0)
        return EntryFailure{{" 请输入 抱杆直径 s(m) ", "缺少参数", MessageStyle::Plain}, "Text_s", true};
    // The limit itself is refused: with e = 10 the bound is 2, so s = 2 fails and s = 1.9 passes.
    // The zero test comes first so that a missing entry gets its own message.
    if (in.e / 5.0 <= in.s)
        return EntryFailure{{" 抱杆直径 s 应小于 e/5 ", TitleParameterError, MessageStyle::Plain},
                            "Text_s", true};
    return std::nullopt;
}

// ---- result ------------------------------------------------------------------------------------

std::string LiftingResult::label(std::string_view objectName) const {
    // The first matching name wins. An unknown name gives the same empty string as a caption that
    // was left blank.
    for (const auto& [name, text] : labels)
        if (name == objectName) return text;
    return {};
}

// ---- the run -------------------------------------------------------------------------------------

LiftingRun::LiftingRun(LiftingInput input, bool traceEnabled)
    : in_(std::move(input)), trace_(traceEnabled), w_(std::make_unique<Work>()) {}
// Defaulted here, where Work is a complete type, because destroying the unique_ptr needs its full
// definition.
LiftingRun::~LiftingRun() = default;
// The source of a move is left without its Work, so it must not be run again unless another run is
// assigned to it.
LiftingRun::LiftingRun(LiftingRun&&) noexcept = default;
LiftingRun& LiftingRun::operator=(LiftingRun&&) noexcept = default;

// Fills everything the lift starts from. The order matters: the axis pass yields the lift-off
// forces, the moments use those forces together with the angles still in the rig, and only then
// may the side-face pass overwrite the rig. After a failure it returns early, leaving the later
// values unset.
void LiftingRun::prepare() {
    Work& w = *w_;
    LiftingResult& res = result_;
    auto T = [&](const std::string& s) {
        if (trace_) res.trace.push_back(s);
    };
    const LiftingInput& in = in_;
    const bool selfSupporting = Is(in.structureType, KindSelfSupporting);
    const bool vGuyed = Is(in.structureType, KindVGuyed);
    const bool pole = Is(in.structureType, KindPole);
    const bool outer = Is(in.ginPolePosition, SupportOuter);
    const bool innerOrMiddle =
        Is(in.ginPolePosition, SupportInner) || Is(in.ginPolePosition, SupportMiddle);
    // Positive for the outer support and negative otherwise, so one set of closing formulas serves
    // both sides: the offset m is added in the first case and subtracted in the second.
    const double pm = outer ? 1.0 : -1.0;  // the ± of the closing
    const double nS = in.slingSetCount;
    const bool twoSets = in.slingSetCount == 2;
    const bool momentsWanted = Is(in.momentsWanted, MomentsYes);

    // Weight and centre of gravity.
    if (!momentsWanted && Is(in.centreKnown, CentreKnownYes)) {
        w.j = in.knownWeight;
        w.k = in.knownCentre;
    } else {
        w.j = in.structureWeight;
        w.k = in.centreHeight;
    }
    w.inside = GinPoleInside(in);

    // Side-face angle.
    if (selfSupporting) {
        // Inclination of the side face from the base, from the length over half the difference in
        // width. With p + o + q = 30, f = 8 and i = 2 it is atan(60 / 6), about 84.3°. Equal
        // widths are handled apart because the quotient would have a zero divisor.
        w.theta19 = in.f != in.i ? std::atan(D(2.0 * (in.p + in.o + in.q), in.f - in.i)) : Pi / 2.0;
    } else if (vGuyed) {
        w.theta19 = Pi / 2.0;
    } else if (pole) {
        w.theta19 = Is(in.poleType, PoleTapered) && in.pole.outerBig != in.pole.outerSmall
                        ? std::atan(D(2.0 * in.pole.height, in.pole.outerBig - in.pole.outerSmall))
                        : Pi / 2.0;
    }
    T("j=" + Fmt(in.structureWeight, "0.000"));
    T("k=" + Fmt(in.centreHeight, "0.000"));

    // A-frame.
    if (in.ginPoleCount == 2) {
        w.theta3 = F(2.0 * common::ArcSin(D(in.d / 2.0, in.e)));
        w.AF = Sq(in.e * in.e - (in.d / 2.0) * (in.d / 2.0));
    } else {
        w.theta3 = 0.0;
        w.AF = in.e;
    }
    res.numbers.weight = w.j;
    res.numbers.centre = w.k;
    res.numbers.theta19 = w.theta19;
    res.numbers.theta3 = w.theta3;
    res.numbers.af = w.AF;
    T(LineBreak);
    T("起吊之前");
    T(LineBreak);
    T("θ3=" + Dms(w.theta3));
    T("AF=" + Fmt(w.AF, "0.000"));
    T("θ19=" + Dms(w.theta19));

    const double t19 = w.theta19;
    Rig& g = w.rig;

    // The closing of the sling CGD on the gin-pole top.
    auto close = [&](bool sideFace) {
        // The axis pass measures p along the axis. The side-face pass stretches it by 1 / sin θ19
        // to get the distance along the sloping face.
        const double CD = sideFace ? D(in.p, std::sin(t19)) : in.p;
        // Starts 0.01 below the longest L3 that still closes the triangle with L14 and CD. For r =
        // 20 and CD = 8 this gives L3 = 13.99 and L14 = 6.01; their difference of 7.98 stays just
        // under CD, so the angles exist.
        g.L3 = F((in.r - CD) / 2.0 + CD - 0.01);
        // Any value above the tolerance will do here; it makes the loop run at least once, so that
        // sinT12 and the rig are set before they are used below it.
        double residual = 1.0;
        long iterations = 0;
        double sinT12 = 0.0;
        while (std::fabs(residual) > 0.0001) {
            // Bounds a search that may not settle for unsuitable dimensions. The exception leaves
            // prepare altogether, unlike the geometry failures, which are reported through fail.
            if (++iterations > MaxClosingIterations)
                throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "closing");
            g.L14 = F(in.r - g.L3);
            g.theta5 = AFS(g.L3, g.L14, CD);
            g.theta8 = AFS(CD, g.L3, g.L14);
            // The line to the gin-pole top halves θ8, because a rope running over a pulley pulls
            // equally on both sides. The small triangle then has angles θ5, θ8 / 2 and θ4. With θ5
            // = 50°, θ8 = 40° and L14 = 6, θ4 is 110°, L6 is about 4.89 and L23 about 2.18.
            g.theta4 = Pi - g.theta5 - g.theta8 / 2.0;
            const double sinT4 = std::sin(g.theta4);
            g.L6 = D(std::sin(g.theta5) * g.L14, sinT4);
            g.L23 = D(std::sin(g.theta8 / 2.0) * g.L14, sinT4);
            if (!sideFace) {
                // The axis pass treats the base as one thousandth wide, which makes FK and L29
                // almost vanish. With g = 60° FK is about 0.00115 and L29 about 0.00058.
                g.L32 = 0.001;
                g.beta1 = Pi / 2.0 - in.g;
                g.beta2 = Pi - Pi / 2.0 - g.beta1;
                g.FK = D(g.L32, std::sin(g.beta2));
            } else {
                // Width between the lines through the pole foot and the far side: the base width
                // changed by the offset m on both sides. With f = 6, m = 1 and θ19 = 80° it is
                // about 6.35 for the outer support and 5.65 otherwise.
                if (selfSupporting)
                    g.L32 = F(in.f + pm * (2.0 * in.m * std::cos(t19)));
                else if (pole || vGuyed)
                    g.L32 = F(in.pole.outerBig - 2.0 * in.z * std::tan(Pi / 2.0 - t19) +
                              pm * (2.0 * in.m * std::cos(t19)));
                g.beta1 = t19 - in.g;
                g.beta2 = Pi - t19 - g.beta1;
                g.FK = D(std::sin(t19) * g.L32, std::sin(g.beta2));
            }
            g.L29 = D(std::sin(g.beta1) * g.L32, std::sin(g.beta2));
            if (!sideFace)
                g.OK = F(D(in.q, std::sin(t19)) + g.L23 - in.z + pm * D(in.m, std::sin(t19)) - g.L29);
            else
                g.OK = F(g.L23 + in.q - D(in.z, std::sin(t19)) + pm * D(in.m, std::sin(t19)) - g.L29);
            g.theta12 = Pi - g.theta4 - g.beta2;
            sinT12 = std::sin(g.theta12);
            // The sine rule in the triangle on OK gives A2K, the part of the pole line beyond K.
            // Together with FK it must equal the real height AF, and what is left over is the
            // closing error.
            g.A2K = D(sinT4 * g.OK, sinT12);
            residual = F(g.FK + g.A2K - w.AF);
            // A strongly damped correction: an error of 1 moves L3 by only 0.0001. The sling
            // triangle starts close to its limit, so a large move could push it past the point
            // where its angles exist.
            g.L3 = F(g.L3 + residual / 10000.0);
        }
        res.numbers.closingIterations += iterations;
        g.AO = D(std::sin(g.beta2) * g.OK, sinT12);
        // Spread angle between two sling sets. The half spacing is interpolated between h / 2 and
        // b / 2 by the share of L14 in the sling: h = 4, b = 2, L14 = 4 and L3 = 12 give 1.75, and
        // with AO = 10 the angle is about 19.9°. One set has no spread, so the cosines of the half
        // angle become 1.
        g.theta2 = twoSets ? 2.0 * std::atan(D(in.h / 2.0 - D(((in.h - in.b) / 2.0) * g.L14, g.L14 + g.L3), g.AO))
                           : 0.0;
        if (outer)
            g.L16 = Sq(w.AF * w.AF + in.m * in.m - 2.0 * w.AF * in.m * std::cos(in.g));
        else if (innerOrMiddle)
            g.L16 = Sq(w.AF * w.AF + in.m * in.m - 2.0 * w.AF * in.m * std::cos(Pi - in.g));
        g.theta20 = AFS(w.AF, in.m, g.L16);
        if (!sideFace)
            g.BK = F((in.p + in.o + in.q - in.z) + pm * in.m - g.L29);
        else
            g.BK = F(D(in.p + in.o + in.q - in.z, std::sin(t19)) + pm * in.m - g.L29);
        g.L7 = Sq(g.A2K * g.A2K + g.BK * g.BK - 2.0 * g.A2K * g.BK * std::cos(g.beta2));
        g.theta1 = twoSets ? 2.0 * std::atan(D(in.a / 2.0, g.L7)) : 0.0;
        // What remains of AO beyond L6 is the rope between the two pulleys, which the callers test
        // against a minimum of 1.
        g.L10 = F(g.AO - g.L6);
        return CD;
    };

    // Lift-off pass.
    close(false);
    // The first pass is judged before the lift-off forces, since those formulas assume a real gap
    // between the pulleys.
    if (g.L10 < 1.0) {
        fail({MsgPulleysCollide, TitleParameterError, MessageStyle::Plain});
        return;
    }

    // Lift-off forces.
    {
        // Holds the sum of L7 and L10 and lets the rope find its balance. Putting L7 = S1 − L10
        // and AO = L6 + L10 into the cosine rule cancels the squares of L10 and leaves a linear
        // equation. With S1 = 20, BO = 10, L6 = 2 and φ = 90°, L10 is 296 / 44, about 6.73, and L7
        // about 13.27.
        double S1 = F(g.L7 + g.L10);
        double BO = F((in.o + in.p) - g.L23);
        double phi = g.theta8 / 2.0 + g.theta5;
        g.L10 = D(S1 * S1 - BO * BO - g.L6 * g.L6 + 2.0 * BO * g.L6 * std::cos(phi),
                  2.0 * g.L6 + 2.0 * S1 - 2.0 * BO * std::cos(phi));
        g.L7 = F(S1 - g.L10);
        g.AO = F(g.L6 + g.L10);
        // The spread angles follow the corrected AO and L7. They are written back to the rig
        // because the moment diagram below reads them from there.
        if (twoSets) {
            g.theta2 = 2.0 * std::atan(D(in.h / 2.0 - D(((in.h - in.b) / 2.0) * g.L14, g.L14 + g.L3), g.AO));
            g.theta1 = 2.0 * std::atan(D(in.a / 2.0, g.L7));
        }
        double thetaABO = AFS(g.AO, g.L7, BO);
        double theta21 = Pi - thetaABO - phi;
        double Bj = F(in.o + in.p + in.q - in.z);
        // The foot triangle again uses a base of 0.001, so L22 is practically Bj and θJBE
        // practically zero.
        double L22 = Sq(0.001 * 0.001 + Bj * Bj);
        double theta26 = AFS(Bj, 0.001, L22);
        double thetaJBE = Pi - theta26 - Pi / 2.0;
        double L16 = Sq(g.L7 * g.L7 + L22 * L22 - 2.0 * g.L7 * L22 * std::cos(thetaJBE + thetaABO));
        double theta11 = AFS(L22, g.L7, L16);
        // Moment of the weight about the pivot, hence the lever k − z and not the full centre
        // height.
        double M = F((w.k - in.z) * w.j);
        // Moment balance about the pole foot and the pivot: the structure's moment, shared by the
        // sling sets, is divided by the levers of both parts of the rope. The cosines take out the
        // sideways spread of each part.
        double T1 = D((1.0 / nS) * M, std::cos(g.theta2 / 2.0) * L16 * std::sin(theta11 - theta21) +
                                          std::cos(g.theta1 / 2.0) * L16 * std::sin(theta11));
        // The two parts of the lower sling share T1 equally, each inclined by θ8 / 2. With T1 =
        // 100 and θ8 = 60° each carries 50 / cos 30°, about 57.7.
        double T2 = D(T1 / 2.0, std::cos(g.theta8 / 2.0));
        // The pivot carries whatever part of the weight the vertical pulls of the slings leave
        // over.
        double R = F(w.j - (std::sin(g.theta4) * std::cos(g.theta2 / 2.0) +
                            std::sin(thetaABO) * std::cos(g.theta1 / 2.0)) * nS * T1);
        w.T1_0 = T1;
        w.T2_0 = T2;
        w.Rpivot = R;
        w.thetaABO_0 = thetaABO;
        res.numbers.liftOffT1 = T1;
        res.numbers.liftOffT2 = T2;
        res.numbers.pivotReaction = R;
        res.numbers.structureMoment = M;
    }

    // Moments of the lying structure and their diagram.
    auto& dia = res.diagram;
    // Diagram entries are line segments with two end points. The structure's length is spread over
    // 0 to 9315 and the axis lies at 645, halfway up the height of 1290.
    dia.push_back({0.0, 645.0, 9315.0, 645.0});
    const double T1 = w.T1_0, T2 = w.T2_0, thABO = w.thetaABO_0;
    const double c1 = std::cos(g.theta1 / 2.0), c2 = std::cos(g.theta2 / 2.0);
    const double t5 = g.theta5, t8 = g.theta8;
    if (selfSupporting && momentsWanted) {
        const auto& seg = in.segments;
        const std::size_t nSeg = seg.size();
        // At least one section is needed for a height and a first index. The upper limit of ten
        // matches the number of cells that present fills.
        if (nSeg == 0 || nSeg > 10)
            throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "segments");
        std::vector<double> top(nSeg), perMetre(nSeg);
        double H = 0.0;
        // Positions run from the top downwards: top[i] is where a section begins, and H ends as
        // the total height. The load per metre assumes that each section's weight is evenly
        // spread.
        for (std::size_t i = 0; i < nSeg; ++i) {
            top[i] = H;
            H = F(H + seg[i].length);
            perMetre[i] = D(seg[i].weight, seg[i].length);
        }
        w.towerHeight = H;
        // A vertical line marks each joint between sections, so the first section adds none. A
        // joint 10 below the top of a 40 high tower lands at 2328.75.
        for (std::size_t i = 1; i < nSeg; ++i) {
            double X = D(top[i] * 9315.0, H);
            dia.push_back({X, 0.0, X, 1290.0});
        }
        dia.push_back({0.0, 645.0, 9315.0, 645.0});
        const double X1 = H - (in.o + in.p + in.q), X2 = H - (in.q + in.p), X3 = H - in.q;
        const double PB = in.towerBeamWeight, hB = in.towerBeamHeight;
        std::size_t u = 0;
        // Bending moment at distance x from the top, summing what acts above the cut. Whole
        // sections act at their middles and the current one as an even load. With sections of
        // length 10 weighing 20 and 30, x = 15 gives −20·10 − 3·5² / 2 = −237.5 before the ropes
        // add their opposite share.
        auto moment = [&](double x, std::size_t cur) {
            double M = 0.0;
            for (std::size_t i = 0; i < cur; ++i)
                M = M - (x - top[i] - seg[i].length / 2.0) * perMetre[i] * seg[i].length;
            M = M - (x - top[cur]) * (x - top[cur]) * perMetre[cur] / 2.0;
            // A rope pull counts only once the cut has passed its attachment point. The sine keeps
            // the component across the axis, and the cosine removes the spread between sets.
            if (x > X1) M = M + nS * T1 * c1 * (x - X1) * std::sin(thABO);
            if (x > X2) M = M + nS * T2 * c2 * (x - X2) * std::sin(Pi - t5 - t8);
            if (x > X3) M = M + nS * T2 * c2 * (x - X3) * std::sin(Pi - t5);
            if (x > H - hB) M = M - (x - (H - hB)) * PB;
            return F(M);
        };
        double Mmax = 0.0;
        auto& segMax = res.segmentMaxima;
        for (double x = 0.0; x <= H; x += 0.01) {
            // Moves on by one section for each centimetre step, which presumes that sections are
            // longer than a step. The check after it stops rounding at the bottom end from
            // indexing beyond the last section.
            if (top[u] + seg[u].length < x) {
                ++u;
                if (u >= nSeg)
                    throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "segment");
            }
            double M = moment(x, u);
            if (std::fabs(M) > std::fabs(segMax[u])) segMax[u] = M;
            if (std::fabs(M) > std::fabs(Mmax)) Mmax = M;
        }
        // A second walk is needed because the scale depends on the largest moment of the whole
        // tower. It repeats the same x values and section changes, so the index check of the first
        // walk covers it too.
        u = 0;
        for (double x = 0.0; x <= H; x += 0.01) {
            if (top[u] + seg[u].length < x) ++u;
            double M = moment(x, u);
            double X = D(x * 9315.0, H);
            // The largest moment is drawn 550 units long. Positive values go towards smaller
            // coordinates: the full value ends at 95 and half of it at 370.
            dia.push_back({X, 645.0, X, F(645.0 - D(550.0 * M, std::fabs(Mmax)))});
        }
    } else if ((pole || vGuyed) && momentsWanted) {
        const PoleValues& pv = in.pole;
        const double hp = pv.height;
        const double X1 = hp - (in.o + in.p + in.q), X2 = hp - (in.q + in.p), X3 = hp - in.q;
        const double Xz = hp - in.z;
        const double nC = in.poleCount;
        dia.push_back({0.0, 645.0, 9315.0, 645.0});
        const double DB = pv.outerBig, DS = pv.outerSmall, dB = pv.innerBig, dS = pv.innerSmall;
        // Weight per volume, found from one pole's weight and the volume of a hollow cone frustum.
        // For constant diameters 0.4 and 0.3, height 10 and weight 2 the volume is about 0.55 and
        // the result about 3.64.
        const double gamma =
            D(pv.singleWeight, (DB * DB + DB * DS + DS * DS - dB * dB - dB * dS - dS * dS) * hp * Pi / 12.0);
        // Same cut from the top as for the tower, but with the pole's own weight taken from its
        // tapering hollow section. Loads are summed for the whole structure and divided by the
        // number of poles at the end, which is why the own weight is first multiplied by it.
        auto moment = [&](double x) {
            double Dx = D((DB - DS) * x, hp) + DS;
            double dx = D((dB - dS) * x, hp) + dS;
            double Q1 = Dx * Dx + Dx * DS + DS * DS - dx * dx - dx * dS - dS * dS;
            double Q2 = Dx * Dx + 2.0 * Dx * DS + 3.0 * DS * DS - dx * dx - 2.0 * dx * dS - 3.0 * dS * dS;
            double G = Q1 * gamma * Pi * x / 12.0;
            // Distance from the cut up to the centroid of the part above. With constant diameters
            // Q2 is twice Q1, and the arm becomes the expected x / 2.
            double arm = D(Q2 * x / 4.0, Q1);
            double M = -G * arm * nC;
            if (x > hp - pv.upperArmHeight) M = M - (x - (hp - pv.upperArmHeight)) * pv.upperArmWeight;
            if (x > hp - pv.lowerArmHeight) M = M - (x - (hp - pv.lowerArmHeight)) * pv.lowerArmWeight;
            if (x > hp - pv.beamHeight) M = M - (x - (hp - pv.beamHeight)) * pv.beamWeight;
            // The brace weight is split evenly between its upper and lower fixing heights.
            if (x > hp - pv.upperBraceHeight)
                M = M - (x - (hp - pv.upperBraceHeight)) * pv.braceWeight / 2.0;
            if (x > hp - pv.lowerBraceHeight)
                M = M - (x - (hp - pv.lowerBraceHeight)) * pv.braceWeight / 2.0;
            if (x > X1) M = M + nS * T1 * c1 * (x - X1) * std::sin(thABO);
            if (x > X2) M = M + nS * T2 * c2 * (x - X2) * std::sin(Pi - t5 - t8);
            if (x > X3) M = M + nS * T2 * c2 * (x - X3) * std::sin(Pi - t5);
            // The pivot lies z above the base, so its lift-off reaction takes part only in the
            // last stretch.
            if (x > Xz) M = M + (x - Xz) * w.Rpivot;
            return D(M, nC);
        };
        double Mmax = 0.0, prev = 0.0;
        int trend = 0;  // 0 nothing, 1 "增", -1 "减"
        int count = 0;
        res.extremesGridFilled = true;
        for (double x = 0.0; x <= hp; x += 0.01) {
            double M = moment(x);
            if (std::fabs(M) > std::fabs(Mmax)) Mmax = M;
            // Looks for peaks of the moment's size. A rise arms the search, and the first fall
            // after it marks the previous sample as a peak: sizes 4, 5, 4.9 record 5 at the third
            // sample. Falling before any rise records nothing.
            if (std::fabs(M) > std::fabs(prev) && trend != 1) {
                trend = 1;
            } else if (std::fabs(M) < std::fabs(prev) && trend == 1) {
                trend = -1;
                ++count;
                // The grid holds seven peaks. Later ones are still counted and still get their
                // line in the diagram.
                if (count <= 7) {
                    res.extremesGrid[0][count - 1] = Fmt(prev, "0.00");
                    res.extremesGrid[1][count - 1] = Fmt(x, "0.00");
                }
                double X = D(x * 9315.0, hp);
                dia.push_back({X, 0.0, X, 1290.0});
            }
            prev = M;
        }
        for (double x = 0.0; x <= hp; x += 0.01) {
            double M = moment(x);
            double X = D(x * 9315.0, hp);
            dia.push_back({X, 645.0, X, F(645.0 - D(550.0 * M, std::fabs(Mmax)))});
        }
    }

    // Side-face pass.
    w.CD = close(true);
    T("L3=" + Fmt(g.L3, "0.000"));
    T("L32=" + Fmt(g.L32, "0.000"));
    T("L29=" + Fmt(g.L29, "0.000"));
    T("FK=" + Fmt(g.FK, "0.000"));
    T("OK=" + Fmt(g.OK, "0.000"));
    T("A2K=" + Fmt(g.A2K, "0.000"));
    T("θ12=" + Dms(g.theta12));
    T("L16=" + Fmt(g.L16, "0.000"));
    T("BK=" + Fmt(g.BK, "0.000"));
    T("L7=" + Fmt(g.L7, "0.000"));
    T("θ2=" + Dms(g.theta2));
    T("θ20=" + Dms(g.theta20));
    if (g.L10 < 1.0) {
        fail({MsgSlingNotTaut, TitleParameterError, MessageStyle::Plain});
        return;
    }
    // Length of sling 1 over its pulley, seen from the side. liftStep keeps this sum constant
    // while L7 and L10 change.
    w.S1 = F(g.L7 + g.L10);

    // Rope lengths.
    w.Lsling2 = twoSets ? D(g.L14 + g.L3, std::cos(g.theta2 / 2.0)) : F(g.L14 + g.L3);
    w.Lsling1 = twoSets ? F(D(g.L7, std::cos(g.theta1 / 2.0)) + D(g.L10, std::cos(g.theta2 / 2.0)))
                        : F(g.L7 + g.L10);
    // Distance from the pole foot to the anchor: the foot offset m shortens it for the outer
    // support and lengthens it otherwise.
    double FH = 0.0;
    if (outer) FH = in.n - in.m;
    else if (innerOrMiddle) FH = in.n + in.m;
    // Starting length of the pulley block, from the cosine rule on the pole height AF and the
    // ground distance FH. The angle is Pi − g because the anchor lies on the other side of the
    // leaning pole.
    w.L初 = Sq(w.AF * w.AF + FH * FH - 2.0 * w.AF * FH * std::cos(Pi - in.g));
    double O1E1 = D(0.75 * in.p + (in.q - in.z) + 0.5 * in.o, std::sin(t19));
    double nf = in.n - in.f;
    double O1H = Sq(O1E1 * O1E1 + nf * nf - 2.0 * nf * O1E1 * std::cos(Pi - t19));
    w.L末 = F(O1H - (std::cos(g.theta2 / 2.0) * w.Lsling2 + std::cos(g.theta1 / 2.0) * w.Lsling1) / 2.0);
    // Rope taken in by the extra lines of the block, plus the lead and a reserve. With 5 lines, a
    // start of 40 and an end of 15 it is 4·(25 + 1.5) + 40 + 15 = 161.
    w.Lpull = F((in.blockLineCount - 1.0) * (w.L初 - w.L末 + 1.5) + w.L初 + 15.0);
    T("L10=" + Fmt(g.L10, "0.000"));
    T("L绳2=" + Fmt(w.Lsling2, "0.000"));
    T("L绳1=" + Fmt(w.Lsling1, "0.000"));
    T("FH=" + Fmt(FH, "0.000"));
    T("L初=" + Fmt(w.L初, "0.000"));
    T("O1E1=" + Fmt(O1E1, "0.000"));
    T("O1H=" + Fmt(O1H, "0.000"));
    T("L末=" + Fmt(w.L末, "0.000"));
    T("L牵引绳=" + Fmt(w.Lpull, "0.000"));
    T("θ1=" + Dms(g.theta1));
    T(LineBreak);

    // List1 columns.
    const bool three = in.liftPointCount == 3;
    res.columns = FallingRigColumns(three, {"抱杆与杆塔距离 Δ(m) ", 2100});

    // Start of the lift.
    w.L3 = g.L3;
    w.alpha = 0.0;
    auto& nb = res.numbers;
    // Maxima begin at zero, so a force that stays negative is shown as zero. The clearance begins
    // at a high value so that a smaller first result replaces it.
    nb.maxT1 = nb.maxT2 = nb.maxF = nb.maxP = nb.maxPull = nb.maxU = 0.0;
    nb.minClearance = 100.0;
    w.Delta = 0.0;
    T(LineBreak);
    T("起吊之后");
    T(LineBreak);

    nb.l3 = g.L3;
    nb.cd = w.CD;
    nb.s1 = w.S1;
    nb.slingLength1 = w.Lsling1;
    nb.slingLength2 = w.Lsling2;
    nb.blockStart = w.L初;
    nb.blockEnd = w.L末;
    nb.pullingRope = w.Lpull;
}

// One lifting step. Returns false when the loop ends (normally, by the cap release or the
// release test, or by a failure).
bool LiftingRun::liftStep() {
    // The stages below depend on each other in order: sling shape, rope balance, angles, tests,
    // forces, clearance, and only then the records. A return of false before the records leaves
    // the last step out of the extremes and the rows.
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    auto& nb = res.numbers;
    // Counts before working, so a lift whose angle does not progress ends with a failure instead
    // of running on.
    if (++nb.steps > MaxLiftSteps) {
        fail({MsgRuntimeFailure, "", MessageStyle::Plain});
        return false;
    }
    const bool selfSupporting = Is(in.structureType, KindSelfSupporting);
    const bool vGuyed = Is(in.structureType, KindVGuyed);
    const bool pole = Is(in.structureType, KindPole);
    const bool towers = selfSupporting || vGuyed;
    const bool outer = Is(in.ginPolePosition, SupportOuter);
    const bool innerOrMiddle =
        Is(in.ginPolePosition, SupportInner) || Is(in.ginPolePosition, SupportMiddle);
    const bool twoSets = in.slingSetCount == 2;
    const double nS = in.slingSetCount, nF = in.brakeLegCount, nC = in.poleCount;
    const double nP = in.ginPoleCount;
    const double t19 = w.theta19;
    const double sinT19 = std::sin(t19);
    // Width of the pole at the height z of the pivot, narrowed on both sides by the slope. With
    // θ19 = 90° it is simply the outer diameter.
    const double W = pole || vGuyed ? F(in.pole.outerBig - 2.0 * in.z * std::tan(Pi / 2.0 - t19)) : 0.0;

    // 2. Sling CGD.
    w.L14 = F(in.r - w.L3);
    w.theta5 = AFS(w.L3, w.L14, w.CD);
    w.theta8 = AFS(w.CD, w.L3, w.L14);
    w.theta4 = Pi - w.theta5 - w.theta8 / 2.0;
    w.L6 = D(std::sin(w.theta5) * w.L14, std::sin(w.theta4));
    w.L23 = D(std::sin(w.theta8 / 2.0) * w.L14, std::sin(w.theta4));
    // 3. Sling 1 with its length held.
    w.BO = F(D(in.o + in.p, sinT19) - w.L23);
    const double phi = w.theta8 / 2.0 + w.theta5;
    // Same linear solution as at lift-off, now with the sum S1 from the side-face pass.
    w.L10 = D(w.S1 * w.S1 - w.BO * w.BO - w.L6 * w.L6 + 2.0 * w.BO * w.L6 * std::cos(phi),
              2.0 * w.L6 + 2.0 * w.S1 - 2.0 * w.BO * std::cos(phi));
    if (w.L10 < 1.0) {
        fail({MsgSlingNotTaut, TitleParameterError, MessageStyle::Plain});
        return false;
    }
    w.L7 = F(w.S1 - w.L10);
    w.AO = F(w.L6 + w.L10);
    // 4. Spread angles.
    if (twoSets) {
        w.theta2 = 2.0 * std::atan(D(in.h / 2.0 - D(((in.h - in.b) / 2.0) * w.L14, w.L14 + w.L3), w.AO));
        w.theta1 = 2.0 * std::atan(D(in.a / 2.0, w.L7));
    } else {
        w.theta2 = w.theta1 = 0.0;
    }
    // 5.
    w.thetaABO = AFS(w.AO, w.L7, w.BO);
    w.theta21 = Pi - w.thetaABO - phi;
    w.Bj = D(in.o + in.p + in.q - in.z, sinT19);
    // 6. Foot triangle.
    if (selfSupporting) {
        // Joins the sling point B to the far edge of the base. The two sides f and Bj enclose θ19,
        // so the cosine rule applies, and the remaining angle at B is θJBE.
        w.L22 = Sq(in.f * in.f + w.Bj * w.Bj - 2.0 * w.Bj * in.f * std::cos(t19));
        w.theta26 = AFS(w.Bj, in.f, w.L22);
    } else if (pole || vGuyed) {
        w.L22 = Sq(w.Bj * w.Bj + W * W - 2.0 * w.Bj * W * std::cos(t19));
        w.theta26 = AFS(w.Bj, W, w.L22);
    }
    w.thetaJBE = Pi - w.theta26 - t19;
    // 7.
    w.L16 = Sq(w.L7 * w.L7 + w.L22 * w.L22 - 2.0 * w.L7 * w.L22 * std::cos(w.thetaJBE + w.thetaABO));
    w.theta11 = AFS(w.L22, w.L7, w.L16);
    w.theta25 = AFS(w.L7, w.L22, w.L16);
    // The pole, its foot offset and L16 form the triangle that ties the rope figure to the ground.
    // It settles where the gin pole stands for this L3.
    w.theta20 = AFS(w.AF, w.L16, in.m);
    w.theta13 = AFS(in.m, w.L16, w.AF);
    // 8. Lifting angle.
    if (innerOrMiddle) {
        w.thetaAEH = Pi - w.theta20;
        // The lifting angle is what the pole triangle leaves after the rope triangle and the base
        // edge are taken off. With θ20 = 80°, θ25 = 60°, θ19 = 85° and θ26 = 75° it is 80 − 60 −
        // 10 = 10°.
        w.alpha = w.theta20 - w.theta25 - (t19 - w.theta26);
    } else if (outer) {
        w.thetaAEH = w.theta20;
        w.alpha = Pi - w.theta20 - w.theta25 - (t19 - w.theta26);
    }
    w.alpha = F(w.alpha);
    // The limit is 0.1°. A slightly negative start, left by the tolerance of the closing, thus
    // counts as zero and still gets a row.
    if (std::fabs(w.alpha) < 0.31415926535897903 / 180.0) w.alpha = 0.0;
    progress_ = static_cast<float>(std::fabs(w.alpha * 180.0 / Pi));
    nb.lastAlpha = w.alpha;
    // 9. Cap release impossible.
    bool impossible = false;
    // The structure's centre would reach the vertical above its foot before the ropes let go of
    // the pole. With θ19 = 85°, k − z = 15 and f = 6 the limit is 90 − (85 − 78.7), about 83.7°.
    // This ends the lift with a red caption and is not reported as a failure.
    if (selfSupporting && w.alpha > Pi / 2.0 - (t19 - std::atan(D(w.k - in.z, in.f / 2.0)))) impossible = true;
    if ((pole || vGuyed) && w.alpha > Pi / 2.0 - (t19 - std::atan(D(w.k - in.z, W / 2.0)))) impossible = true;
    if (w.alpha > Pi / 2.0) impossible = true;
    if (impossible) {
        w.release = "无法脱落";
        w.releaseColour = {255, 0, 0};
        return false;
    }
    // 10. Pulley block and moment.
    w.AH = Sq(w.L16 * w.L16 + in.n * in.n - 2.0 * w.L16 * in.n * std::cos(w.thetaAEH));
    w.theta15 = AFS(in.n, w.L16, w.AH);
    // Tilt that decides the lever of the weight: the centre height counts with its cosine and half
    // the base width with its sine, so the moment shrinks as the structure rises.
    w.thetaAxis = std::fabs(Pi / 2.0 - w.alpha - t19);
    if (selfSupporting)
        w.Mtower = F(((w.k - in.z) - std::tan(w.thetaAxis) * in.f / 2.0) * w.j * std::cos(w.thetaAxis));
    else if (pole || vGuyed)
        w.Mtower = F(((w.k - in.z) - W * std::tan(w.thetaAxis) / 2.0) * w.j * std::cos(w.thetaAxis));
    // 11. Sling forces.
    const double G1 = std::cos(w.theta2 / 2.0), G2 = std::cos(w.theta1 / 2.0);
    w.T1 = D((1.0 / nS) * w.Mtower, G1 * w.L16 * std::sin(w.theta11 - w.theta21) + G2 * w.L16 * std::sin(w.theta11));
    w.T2 = D(w.T1 / 2.0, std::cos(w.theta8 / 2.0));
    w.omega = std::fabs(Pi - w.alpha - 2.0 * t19);
    // 12. Foot forces.
    if (towers) {
        // The sling side changes its slope against the ground at α = 180° − 2·θ19, and ω is an
        // absolute value, so its sign has to be chosen here. With θ19 = 85° the change comes at
        // 10°: α = 4° adds ω = 6°, while α = 30° subtracts ω = 20°.
        if (w.alpha <= Pi - 2.0 * t19) {
            w.Fbrake = F((G1 * std::cos(w.theta4 + w.omega) + G2 * std::cos(w.omega + w.thetaABO)) * D(nS, nF) * w.T1);
            w.Fsupport = D(w.j - (G1 * std::sin(w.theta4 + w.omega) + G2 * std::sin(w.omega + w.thetaABO)) * nS * w.T1, nF);
        } else {
            w.Fbrake = F((G1 * std::cos(w.theta4 - w.omega) + G2 * std::cos(w.thetaABO - w.omega)) * D(nS, nF) * w.T1);
            w.Fsupport = D(w.j - (G1 * std::sin(w.theta4 - w.omega) + G2 * std::sin(w.thetaABO - w.omega)) * nS * w.T1, nF);
        }
    } else if (pole) {
        w.Fbrake = D((G1 * std::cos(w.theta4) + G2 * std::cos(w.thetaABO)) * nS * w.T1 + std::sin(w.alpha) * w.j, nF);
        w.Fsupport = D(w.j - (G1 * std::sin(w.theta4) + G2 * std::sin(w.thetaABO)) * nS * w.T1, nC);
    }
    // A negative support force means that the ropes would lift the foot off its pivot, so the
    // arrangement is refused.
    if (w.Fsupport < 0.0) {
        fail({MsgFootLifts, TitleParameterError, MessageStyle::Plain});
        return false;
    }
    // 13. Pulley block, pulling and gin-pole forces.
    const double lambda = in.ginPoleCount == 2 ? 1.2 : 1.0;
    const double c3 = std::cos(w.theta3 / 2.0);
    if (outer) {
        // Forces across the pole must cancel, which gives the pull of the block; the components
        // along the pole then add up to its compression. The two positions differ in whether θ13
        // is added to or taken from the neighbouring angles.
        w.U = D((G1 * std::sin(w.theta13 + w.theta11 - w.theta21) + G2 * std::sin(w.theta13 + w.theta11)) * nS * w.T1,
                std::sin(w.theta15 - w.theta13));
        const double a1 = D(D((G1 * std::cos(w.theta13 + w.theta11 - w.theta21) +
                               G2 * std::cos(w.theta13 + w.theta11)) * nS * w.T1, nP), c3);
        const double a2 = D(D(std::cos(w.theta15 - w.theta13) * w.U, c3), nP);
        w.P = F((a1 + a2) * lambda);
    } else if (innerOrMiddle) {
        w.U = D((G1 * std::sin(w.theta11 - w.theta13 - w.theta21) + G2 * std::sin(w.theta11 - w.theta13)) * nS * w.T1,
                std::sin(w.theta15 + w.theta13));
        const double a1 = D(D((G1 * std::cos(w.theta11 - w.theta13 - w.theta21) +
                               G2 * std::cos(w.theta11 - w.theta13)) * nS * w.T1, nP), c3);
        const double a2 = D(D(std::cos(w.theta15 + w.theta13) * w.U, c3), nP);
        w.P = F((a1 + a2) * lambda);
    }
    // The block's pull is divided among its lines and then raised for friction: 100 over 5 lines
    // at an efficiency of 0.8 needs 25.
    w.Tpull = D(D(w.U, in.blockLineCount), in.blockEfficiency);
    w.beta = F(w.theta15 + w.theta11 - w.theta21 / 2.0);
    // Past 180° the sling and the block rope would pull straight without the pole between them, so
    // the cap comes free. This is the normal end, and the current α becomes the release angle.
    if (w.beta > Pi) {
        w.release = Dms(w.alpha);
        w.releaseColour = {0, 0, 0};
        return false;
    }
    // 14. Clearance.
    const bool wantsWeight = Is(in.momentsWanted, MomentsYes) || Is(in.centreKnown, CentreKnownNo);
    if (wantsWeight && w.inside) {
        if (selfSupporting) w.theta27 = in.c == in.v ? Pi / 2.0 : std::atan(D(2.0 * in.w, in.c - in.v));
        bool toDelta = false;
        if (outer) {
            w.thetaEOF = Pi - (Pi - t19 - w.alpha) - (Pi - w.theta20 - w.theta13);
            w.OE = D(std::sin(w.theta20 + w.theta13) * in.m, std::sin(w.thetaEOF));
            w.OF = D(std::sin(Pi - t19 - w.alpha) * in.m, std::sin(w.thetaEOF));
            if (selfSupporting) {
                // The pole line crosses the base beyond its width, so there is nothing to measure.
                // A zero clearance leaves the row's cell blank.
                if (w.OE > in.f) {
                    w.Delta = 0.0;
                } else {
                    const double s2 = std::sin(Pi - w.thetaEOF - t19);
                    w.KJ = D(std::sin(w.thetaEOF) * (in.f - w.OE), s2);
                    w.KF = F(D(sinT19 * (in.f - w.OE), s2) + w.OF);
                    w.KK = F(in.c - 2.0 * w.KJ * sinT19 * std::tan(Pi / 2.0 - w.theta27));
                    toDelta = true;
                }
            }
        } else if (innerOrMiddle && (selfSupporting || vGuyed)) {
            w.thetaOFE = Pi - w.theta20 - w.theta13;
            w.thetaEOF = Pi - w.thetaOFE - w.alpha;
            w.OE = D(std::sin(w.thetaOFE) * in.m, std::sin(w.thetaEOF));
            w.OF = D(std::sin(w.alpha) * in.m, std::sin(w.thetaEOF));
            w.OJ = selfSupporting ? F(in.f - 2.0 * w.OE * std::cos(t19)) : F(W - 2.0 * w.OE * std::cos(t19));
            w.thetaJOK = std::fabs(t19 + w.alpha - w.theta20 - w.theta13);
            const double lhs = w.theta20 + w.theta13, rhs = t19 + w.alpha;
            // Which way the pole line leans against the structure's side decides the angle at J
            // and whether KJ is added to or taken from OE. With sums of 100° and 95° the angle is
            // 180° − θ19 and KJ is subtracted. Equal sums mean parallel lines, where KJ is zero.
            if (lhs != rhs) {
                w.thetaOJK = lhs < rhs ? t19 : Pi - t19;
                const double s3 = std::sin(Pi - w.thetaOJK - w.thetaJOK);
                w.KF = F(D(std::sin(w.thetaOJK) * w.OJ, s3) + w.OF);
                w.KJ = D(std::sin(w.thetaJOK) * w.OJ, s3);
                w.JK = lhs < rhs ? F(w.KJ + w.OE) : F(w.OE - w.KJ);
            } else {
                w.KF = F(w.OJ + w.OF);
                w.KJ = 0.0;
                w.JK = w.OE;
            }
            if (selfSupporting)
                w.KK = F(in.c - 2.0 * w.JK * sinT19 * std::tan(Pi / 2.0 - w.theta27));
            else
                w.KK = D(w.JK * in.pole.v * sinT19, in.pole.w);
            toDelta = true;
        }
        if (toDelta)
            w.Delta = F((D((in.d - w.KK) * in.e * std::cos(w.theta3 / 2.0), in.d) - w.KF) *
                            std::sin(w.theta3 / 2.0) -
                        in.s / 2.0);
    }
    // 15. Axial compressions at the first step of the lift.
    if (Is(in.momentsWanted, MomentsYes) && common::LeadingNumber(w.txDJCaption) == 0.0 && w.thetaAxis > 0.0) {
        const double A = std::cos(Pi / 2.0 + w.thetaABO - t19) * w.T1 * std::cos(w.theta1 / 2.0);
        const double B = std::cos(Pi - w.theta5 - w.theta8 + Pi / 2.0 - t19) * w.T2 * std::cos(w.theta2 / 2.0);
        const double C = std::cos(Pi - w.theta5 + Pi / 2.0 - t19) * w.T2 * std::cos(w.theta2 / 2.0);
        w.txBC = F(nS * A);
        w.txCD = F(nS * (B + A));
        w.txDJ = F(nS * (B + A + C));
        // The slings load the structure as a whole, so the compressions are shared out among the
        // poles.
        if (pole || vGuyed) {
            w.txBC = D(w.txBC, nC);
            w.txCD = D(w.txCD, nC);
            w.txDJ = D(w.txDJ, nC);
        }
        w.txDJCaption = Fmt(w.txDJ, "####.0");
        nb.txBC = w.txBC;
        nb.txCD = w.txCD;
        nb.txDJ = w.txDJ;
    }
    // 16. Extremes, row, next step.
    if (w.T1 > nb.maxT1) nb.maxT1 = w.T1;
    if (w.T2 > nb.maxT2) nb.maxT2 = w.T2;
    if (w.Fbrake > nb.maxF) nb.maxF = w.Fbrake;
    if (w.P > nb.maxP) nb.maxP = w.P;
    if (w.Tpull > nb.maxPull) nb.maxPull = w.Tpull;
    if (w.U > nb.maxU) nb.maxU = w.U;
    if (w.Delta < nb.minClearance) nb.minClearance = w.Delta;
    const char* f3 = "#####0.000";
    if (w.alpha >= 0.0) {
        std::vector<std::string> row;
        row.reserve(11);
        row.push_back(Dms(w.alpha));
        row.push_back(Fmt(w.AH, f3));
        // With a single lift point the pull is shown doubled, and present doubles the maximum in
        // the same way.
        row.push_back(Fmt(in.liftPointCount == 1 ? 2.0 * w.T1 : w.T1, f3));
        row.push_back(in.liftPointCount == 3 ? Fmt(w.T2, f3) : std::string());
        row.push_back(Fmt(w.P, f3));
        row.push_back(Fmt(w.U, f3));
        row.push_back(Fmt(w.Tpull, f3));
        row.push_back(Fmt(w.Fbrake, f3));
        row.push_back(Fmt(w.Fsupport, f3));
        row.push_back(Dms(w.beta));
        row.push_back(w.Delta != 0.0 ? Fmt(w.Delta, f3) : std::string());
        res.rows.push_back(std::move(row));
    }
    const double mp = in.m * in.p;
    // Shifting L3 is what drives the lift: it grows for the inner and middle supports and shrinks
    // for the outer one. The amount scales with the dimensions to keep the angle steps small; with
    // m = 1 and fewer than three lift points an inner support moves by 0.0002.
    if (innerOrMiddle) {
        if (in.liftPointCount == 3)
            w.L3 = F(w.L3 + (mp < 1.0 ? Sq(mp) / 5000.0 : Sq(mp) / 500.0));
        else
            w.L3 = F(w.L3 + in.m / 5000.0);
    } else if (outer) {
        if (in.liftPointCount == 3)
            w.L3 = F(w.L3 - (mp < 1.0 ? Sq(mp) / 10000.0 : Sq(mp) / 500.0));
        else
            w.L3 = F(w.L3 - Sq(in.m) / 10000.0);
    }
    // L3 has been advanced already, so the traced value is the one for the next step, while L14
    // and the rest belong to this one.
    if (trace_) {
        auto& t = res.trace;
        auto N = [&](const char* name, double v) { t.push_back(name + Fmt(v, "0.000")); };
        auto A = [&](const char* name, double v) { t.push_back(name + Dms(v)); };
        A("α=", w.alpha);
        N("L3=", w.L3);
        N("L14=", w.L14);
        A("θ5=", w.theta5);
        A("θ8=", w.theta8);
        A("θ4=", w.theta4);
        N("L6=", w.L6);
        N("L23=", w.L23);
        N("BO=", w.BO);
        N("L10=", w.L10);
        N("L7=", w.L7);
        N("AO=", w.AO);
        A("θ2=", w.theta2);
        A("θ1=", w.theta1);
        A("θABO=", w.thetaABO);
        A("θ21=", w.theta21);
        N("Bj=", w.Bj);
        N("L22=", w.L22);
        A("θ26=", w.theta26);
        A("θJBE=", w.thetaJBE);
        N("L16=", w.L16);
        A("θ11=", w.theta11);
        A("θ25 =", w.theta25);
        A("θ20=", w.theta20);
        A("θ13=", w.theta13);
        A("θAEH=", w.thetaAEH);
        N("AH=", w.AH);
        A("θ15=", w.theta15);
        A("θ轴=", w.thetaAxis);
        N("M杆塔=", w.Mtower);
        N("T1=", w.T1);
        N("T2=", w.T2);
        A("ω=", w.omega);
        N("f制动=", w.Fbrake);
        N("f支撑=", w.Fsupport);
        N("U滑车=", w.U);
        N("T牵引=", w.Tpull);
        N("P抱杆=", w.P);
        A("β=", w.beta);
        A("θ27=", w.theta27);
        A("θOFE=", w.thetaOFE);
        A("θEOF=", w.thetaEOF);
        N("OE=", w.OE);
        N("OF=", w.OF);
        N("OJ''=", w.OJ);
        A("θOJ''K=", w.thetaOJK);
        A("θJ''OK=", w.thetaJOK);
        N("KF=", w.KF);
        N("KJ''=", w.KJ);
        N("JK=", w.JK);
        N("K'K'=", w.KK);
        N("Δ杆=", w.Delta);
        N("TxBC=", w.txBC);
        N("TxCD=", w.txCD);
        N("TxDJ=", w.txDJ);
        t.push_back(LineBreak);
        t.push_back(LineBreak);
    }
    // 17.
    return w.alpha < Pi / 2.0;
}

// Builds the captions from the extremes and marks the run as finished. It needs a completed
// prepare, and it belongs after the last step because the maxima and the release caption are still
// changing before that.
void LiftingRun::present() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    const auto& nb = res.numbers;
    const bool one = in.liftPointCount == 1, three = in.liftPointCount == 3;
    const bool selfSupporting = Is(in.structureType, KindSelfSupporting);
    const bool momentsWanted = Is(in.momentsWanted, MomentsYes);
    const bool wantsWeight = momentsWanted || Is(in.centreKnown, CentreKnownNo);
    const char* f1 = "#######0.0";
    const char* f2 = "#######0.00";
    auto& L = res.labels;
    L.clear();
    L.emplace_back("LabelΔL", Fmt(w.L初 - w.L末, f2));
    L.emplace_back("LabelL牵引绳", Fmt(w.Lpull, f2));
    L.emplace_back("LabelT1", Fmt(one ? 2.0 * nb.maxT1 : nb.maxT1, f1));
    L.emplace_back("LabelT2", three ? Fmt(nb.maxT2, f1) : std::string());
    L.emplace_back("Label_j计", Fmt(w.j, f1));
    L.emplace_back("Label_k计", Fmt(w.k, f2));
    L.emplace_back("LabelF1", Fmt(nb.maxF, f1));
    // Shows the share of the lift-off reaction for each brake leg, not the support force of a
    // later step.
    L.emplace_back("LabelF支撑", Fmt(common::div(w.Rpivot, in.brakeLegCount), f1));
    L.emplace_back("Labeldl", wantsWeight && w.inside ? Fmt(nb.minClearance, f1) : std::string());
    // Halved for a single lift point, the counterpart of the doubled pull.
    L.emplace_back("LabelL绳1", Fmt(one ? w.Lsling1 / 2.0 : w.Lsling1, f2));
    L.emplace_back("LabelL绳2", three ? Fmt(w.Lsling2, f2) : std::string());
    L.emplace_back("Label抱杆", Fmt(nb.maxP, f1));
    L.emplace_back("LabelU滑车", Fmt(nb.maxU, f1));
    L.emplace_back("Label牵引", Fmt(nb.maxPull, f1));
    std::string height;
    if (wantsWeight) {
        double H = 0.0;
        if (selfSupporting) {
            for (const TowerSegment& s : in.segments) H = F(H + s.length);
        } else {
            H = in.pole.height;
        }
        height = common::NumberText(F(H));
    }
    L.emplace_back("Label_H总", height);
    L.emplace_back("Label_α脱落", w.release);
    res.releaseAngleColour = w.releaseColour;
    std::string bc, cd, dj;
    // The captions stay blank if no step has set the compressions. The middle values appear only
    // with enough lift points: two for the first, three for the second.
    if (momentsWanted && !w.txDJCaption.empty()) {
        dj = w.txDJCaption;
        if (in.liftPointCount >= 2) bc = Fmt(w.txBC, "####.0");
        if (three) cd = Fmt(w.txCD, "####.0");
    }
    L.emplace_back("LabelTxBC", bc);
    L.emplace_back("LabelTxCD", cd);
    L.emplace_back("LabelTxDJ", dj);
    if (selfSupporting && momentsWanted) {
        // Cells are appended and not replaced, so a second call on the same result would double
        // them.
        for (std::size_t i = 0; i < in.segments.size() && i < 10; ++i)
            res.segmentMomentCells.push_back(Fmt(res.segmentMaxima[i], f1));
    }
    result_.state = RunState::Finished;
}

LiftingResult RunLifting(const LiftingInput& input, bool traceEnabled,
                         const std::function<bool(float)>& progress) {
    LiftingRun run(input, traceEnabled);
    bool first = true;
    while (run.step()) {
        // The callback may be empty. It is skipped after the first successful step, and when it
        // returns false the run is stopped and the result gathered so far is still returned.
        if (!first && progress && !progress(run.progressValue())) {
            run.stop();
            break;
        }
        first = false;
    }
    return run.result();
}

}  // namespace kesta::calc::i::falling_gin_pole

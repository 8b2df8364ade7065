/*
 * Simulates tilting a lying tower or pole upright about its base with gin poles, angle by angle,
 * and collects the forces. prepare settles the weight and centre, solves the lying position with
 * its bending moments and sets the end angle; liftStep then handles one angle per call until it
 * returns false, and present turns the totals into label texts. They must run in that order,
 * because they hand values on through the shared Work and the result. With two lifting points both
 * stages call relax to find the sling's shape before any force is worked out.
 */
#include "calc/i/rotating_lift.h"

#include <cmath>

#include "calc/i/erection_arith.h"

namespace kesta::calc::i::rotating_lift {

using namespace erection_arith;

namespace {

constexpr const char* LineBreak = "\r\n";

}  // namespace

// Two gin poles spread by y at the foot act in the lifting plane with the height of their
// triangle: e = 13 and y = 5 give √(169 − 25) = 12. A y larger than e has no such triangle.
double EffectiveLength(double e, double y, int ginPoles) {
    return ginPoles == 2 ? Sq(e * e - y * y) : e;
}

// An unknown name and a label with empty text both give an empty string, and so does every name
// before present has filled the list.
std::string LiftingResult::label(std::string_view objectName) const {
    for (const auto& [name, text] : labels)
        if (name == objectName) return text;
    return {};
}

// What the run keeps between its stages and steps.
struct LiftingRun::Work {
    double j = 0, k = 0, ep = 0;
    bool tower = false, moments = false, two = false;
    // The sling of the current angle.
    double AB = 0, BC = 0, ABC = 0, A = 0, C = 0, AEB = 0, AE = 0, BE = 0, OE = 0;
    double Dh = 0, Dv = 0, gamma = 0;
    double alpha = 0, endAngle = 0;
    // 0 means not yet taken; the flags beside them let present tell a blank label from a computed
    // 0.
    double txL1 = 0, txL2 = 0;
    bool txL1Shown = false, txL2Shown = false;
    double support = 0;
    bool ropeShown = false;
    long liftSteps = 0;
};

LiftingRun::LiftingRun(LiftingInput input, bool traceEnabled)
    : in_(std::move(input)), trace_(traceEnabled), w_(std::make_unique<Work>()) {}
// Destructor and moves are defaulted here, where Work is a complete type, as unique_ptr needs. A
// moved-from run has no Work and must not be stepped.
LiftingRun::~LiftingRun() = default;
LiftingRun::LiftingRun(LiftingRun&&) noexcept = default;
LiftingRun& LiftingRun::operator=(LiftingRun&&) noexcept = default;

namespace {

// The geometry of the tackle at angle alpha for a tie point at OE from the base; dxv is the
// base width as it counts (0 for the lying structure).
struct Tackle {
    double Dh = 0, Dv = 0, gamma = 0;
};

// Dh and Dv are the horizontal and vertical distances from the tie point to the gin pole head.
// With dxv = 0, α = 0, z = 0, x = 2, ep = 20, ξ = 60° and OE = 15, Dh = 2 − 10 + 15 = 7, Dv =
// 17.32 and γ is about 68°.
Tackle tackle(const LiftingInput& in, double ep, double dxv, double alpha, double OE) {
    Tackle t;
    t.Dh = F(dxv / 2.0 + in.x - ep * std::cos(in.xi) - dxv * std::sin(alpha) + OE * std::cos(alpha));
    t.Dv = F(ep * std::sin(in.xi) - in.z - dxv * std::cos(alpha) - OE * std::sin(alpha));
    t.gamma = std::atan(D(t.Dv, t.Dh));
    return t;
}

}  // namespace

void LiftingRun::prepare() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    auto T = [&](const std::string& s) {
        if (trace_) res.trace.push_back(s);
    };
    w.moments = in.momentsWanted == MomentsYes;
    w.tower = in.kind == KindTower;
    w.two = in.liftPoints == 2;
    w.ep = in.effectiveLength;
    const double n = in.slingSets;

    // The pair used: typed with no moments and a known centre, computed otherwise.
    if (!w.moments && in.centreKnown == CentreKnownYes) {
        // liftStep and present work with this choice through j and k, so the typed pair and the
        // computed pair never mix.
        w.j = in.knownWeight;
        w.k = in.knownCentre;
    } else {
        w.j = in.structureWeight;
        w.k = in.centreHeight;
    }
    res.numbers.weight = w.j;
    res.numbers.centre = w.k;
    T("j=" + Fmt(w.j, "0.000"));
    T("k=" + Fmt(w.k, "0.000"));

    // The diagram's base line and, for a tower whose moments are wanted, its segment boundaries.
    res.diagram = erected::DiagramFrame(in.segments, w.tower && w.moments);

    // The structure lying horizontally (the base width does not count).
    w.AB = F((in.r - in.L2) / 2.0 + 0.001);
    bool room = true;
    if (w.two) {
        // Base width 0 here, while liftStep passes dx; the lying sling is therefore a solution of
        // its own.
        room = relax(0.0, 0.0);
    } else {
        w.OE = in.L1;
        const Tackle t = tackle(in, w.ep, 0.0, 0.0, w.OE);
        w.Dh = t.Dh;
        w.Dv = t.Dv;
        w.gamma = t.gamma;
        room = w.Dh - 2.0 * in.d0 - 0.5 > 0.0;
    }
    if (!room) {
        // The end angle is still 0 at this point, so liftStep's angle test alone would let a step
        // through; the failure has to end the run.
        fail({MsgNoRoomLying, "提示", MessageStyle::Plain});
        return;
    }
    {
        const double theta = w.gamma;
        // Dh / cos γ is the tackle's length in the lifting plane, so tan(β/2) is half the width dy
        // over that length.
        const double beta = 2.0 * std::atan(D(std::cos(w.gamma) * (in.dy / 2.0), w.Dh));
        // Moments about the base: the weight at k against n tackles at OE. With j = 100, k = 12,
        // OE = 15, n = 2, θ = 90° and β = 0, P = 1200 / 30 = 40.
        const double P = D(w.k * w.j, w.OE * n * std::sin(theta) * std::cos(beta / 2.0));
        // Both parts of the sling carry the same force and their sum along the bisector is P: P =
        // 40 and ABC = 60° give 40 / 1.732 = 23.1.
        const double Tl = w.two ? D(P, 2.0 * std::cos(w.ABC / 2.0)) : P;
        auto& nb = res.numbers;
        nb.lyingP = P;
        nb.lyingT = Tl;
        nb.lyingOE = w.OE;
        nb.lyingGamma = w.gamma;
        nb.lyingBeta = beta;
        nb.angleABC = w.ABC;
        nb.angleA = w.A;
        nb.angleC = w.C;
        if (w.moments) {
            const double force = F(n * Tl * std::cos(beta / 2.0));
            std::vector<erected::LiftForce> lifts;
            const double L = w.tower ? [&] {
                double H = 0.0;
                for (const auto& s : in.segments) H = F(H + s.length);
                return H;
            }()
                                     : in.pole.height;
            if (w.two) {
                // Positions count from the top, upper tie point first: L = 30, L1 = 12 and L2 = 8
                // give 10 and 18. The force at each tie is the sling's part square to the axis, by
                // angle C above and A below.
                lifts.push_back({L - in.L1 - in.L2, F(force * std::sin(w.C))});
                lifts.push_back({L - in.L1, F(force * std::sin(w.A))});
            } else {
                lifts.push_back({L - in.L1, F(force * std::sin(theta))});
            }
            erected::MomentScanOptions options;
            options.extremeColumns = 4;
            options.stopDrawingAtEnd = true;
            const erected::MomentScanResult scan =
                w.tower ? erected::ScanTowerMoments(in.segments, in.towerBeamWeight, in.towerBeamHeight, lifts, options)
                        : erected::ScanPoleMoments(in.pole, in.poleCount, lifts, options);
            res.diagram.insert(res.diagram.end(), scan.lines.begin(), scan.lines.end());
            res.numbers.maxMoment = scan.maxMoment;
            if (w.tower) {
                res.segmentMaxima = scan.segmentMaxima;
                // Relies on the scan returning one maximum per segment, in the order of the input.
                for (std::size_t i = 0; i < in.segments.size(); ++i)
                    res.segmentMomentCells.push_back(Fmt(scan.segmentMaxima[i], "#######0.0"));
            } else {
                res.extremesGridFilled = true;
                for (std::size_t c = 0; c < scan.extremes.size(); ++c) {
                    res.extremesGrid[0][c] = Fmt(scan.extremes[c].moment, "0.00");
                    res.extremesGrid[1][c] = Fmt(scan.extremes[c].position, "0.00");
                }
            }
        }
    }

    // The order has to match the six cells liftStep puts in each row.
    res.columns = {{"α", 1300},
                   {"一侧滑车受力 P(kN)", 1900},
                   {"一侧系吊绳力 T(kN/根)", 2100},
                   {"滑车组牵引绳力 P1(kN/根)", 2400},
                   {"抱杆拉线拉力 T拉线(kN)", 2200},
                   {"抱杆压力 N(kN)", 1500}};
    // The lying solution has moved AB, so it is set back to its start. At AB = (r − L2)/2 the
    // triangle would be flat, and the 0.001 opens it: r = 20 and L2 = 6 give AB = 7.001 and BC =
    // 12.999, just under AB + L2.
    w.AB = F((in.r - in.L2) / 2.0 + 0.001);
    w.alpha = 0.0;
    // At this angle the centre of gravity stands over the base edge and the lifting moment reaches
    // zero. For dx = 2 and k = 10 it is 90° − 5.71° = 84.29°, so the last step is at 84°.
    w.endAngle = F(Pi / 2.0 - std::atan(D(in.dx, 2.0 * w.k)));
    T(LineBreak);
    T(LineBreak);
    T("起吊之后");
}

// The sling A–B–C settles with the hook B on the tackle's line; false when the room check
// fails. dxv is the base width as it counts.
bool LiftingRun::relax(double alpha, double dxv) {
    // Works on the AB left in Work, so each lift step starts from the shape found at the previous
    // angle. On failure the geometry stays as the failing pass left it.
    Work& w = *w_;
    const LiftingInput& in = in_;
    double eps = 1.0;
    long passes = 0;
    while (std::fabs(eps) > 0.001) {
        if (++passes > MaxRelaxationPasses) overflow("sling relaxation");
        // The rope runs through at B: AB and BC change while their sum stays r.
        w.BC = F(in.r - w.AB);
        w.ABC = AFS(in.L2, w.AB, w.BC);
        w.A = AFS(w.BC, in.L2, w.AB);
        w.C = Pi - w.A - w.ABC;
        // E is where the bisector at B meets the line AC. The lengths AE and BE follow from the
        // law of sines in triangle ABE, and E serves as the single tie point at OE from the base.
        w.AEB = Pi - w.A - w.ABC / 2.0;
        const double s = std::sin(w.AEB);
        w.AE = D(std::sin(w.ABC / 2.0) * w.AB, s);
        w.BE = D(std::sin(w.A) * w.AB, s);
        w.OE = F(w.AE + in.L1);
        const Tackle t = tackle(in, w.ep, dxv, alpha, w.OE);
        w.Dh = t.Dh;
        w.Dv = t.Dv;
        w.gamma = t.gamma;
        // The hook hangs BE before the tie point, so its horizontal share comes off the free
        // distance too. The test is made in every pass, not just on the settled shape.
        if (!(w.Dh - std::cos(w.gamma) * w.BE - 2.0 * in.d0 - 0.5 > 0.0)) {
            result_.numbers.relaxationPasses += passes;
            return false;
        }
        // In balance the tackle's line coincides with the bisector, whose slope is AEB − α. The
        // difference is fed back at a hundredth, so 0.05 rad moves AB by 0.0005 in one pass.
        eps = F(w.gamma - (w.AEB - alpha));
        w.AB = F(w.AB + eps / 100.0);
    }
    // Takes back the last correction, so that AB again fits the BC, angles and OE worked out in
    // the final pass.
    w.AB = F(w.AB - eps / 100.0);
    result_.numbers.relaxationPasses += passes;
    return true;
}

// Returns true only after a row has been recorded. False means the end angle is passed, the room
// has run out or the foot lifts, and the result tells these apart.
bool LiftingRun::liftStep() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    auto& nb = res.numbers;
    if (!(w.alpha <= w.endAngle)) return false;
    if (++w.liftSteps > MaxLiftSteps) overflow("lift");
    const double n = in.slingSets;
    const double alpha = w.alpha;
    progress_ = static_cast<int>(std::lround(alpha * 180.0 / Pi));

    // 1. Geometry.
    bool room = true;
    if (w.two) {
        room = relax(alpha, in.dx);
    } else {
        w.OE = in.L1;
        const Tackle t = tackle(in, w.ep, in.dx, alpha, w.OE);
        w.Dh = t.Dh;
        w.Dv = t.Dv;
        w.gamma = t.gamma;
        room = w.Dh - 2.0 * in.d0 - 0.5 > 0.0;
    }
    if (!room) {
        // Unlike the lying check this leaves a notice and not a failure: rows and maxima of the
        // earlier angles stay, and present shows this angle as the limit.
        nb.roomFailed = true;
        nb.roomFailedAt = alpha;
        res.notice = Message{MsgNoRoomAt + Dms(alpha), "提示", MessageStyle::Plain};
        return false;
    }
    auto T = [&](const std::string& s) {
        if (trace_) res.trace.push_back(s);
    };
    T("AB=" + Fmt(w.AB, "0.000"));
    T("OE=" + Fmt(w.OE, "0.000"));

    // 2. The shortest lifting rope of one set.
    {
        // These are the tackle distances for α = 0 with the tie point at L1, so the rope length
        // does not follow the angle. With two points BE still changes, and the value of the last
        // step remains.
        const double h1 = in.dx / 2.0 + in.x - w.ep * std::cos(in.xi) + in.L1;
        const double h2 = w.ep * std::sin(in.xi) - in.z - in.dx;
        const double h3 = in.dy / 2.0;
        const double c = in.slingSets == 2 ? 5.0 : in.a;
        double L = F(Sq(h1 * h1 + h2 * h2 + h3 * h3) * in.blockLines);
        if (w.two) L = L - w.BE;
        nb.ropeLength = F(L + in.e + c + 15.0);
        w.ropeShown = true;
    }

    // 3. Forces.
    const double gamma = w.gamma;
    const double theta = alpha + gamma;
    const double beta = 2.0 * std::atan(D(std::cos(gamma) * (in.dy / 2.0), w.Dh));
    const double cb = std::cos(beta / 2.0);
    // Moments about the base edge: the weight's arm k·cos α − (dx/2)·sin α shrinks as the
    // structure rises, and the tackle's arm is OE·sin θ + dx·cos θ. With j = 100, k = 12, dx = 2
    // and α = 30° the weight's moment is 989.
    const double P = D(F((w.k - (in.dx / 2.0) * std::tan(alpha)) * w.j * std::cos(alpha)),
                       F((D(in.dx, std::tan(theta)) + w.OE) * n * std::sin(theta) * cb));
    const double Tl = w.two ? D(P, 2.0 * std::cos(w.ABC / 2.0)) : P;
    // The exact comparison holds because prepare sets α to 0.0 and every later angle is at least
    // 3°.
    if (alpha == 0.0) {
        w.support = D(w.j - n * P * std::sin(gamma) * cb, in.brakeRopes);
        nb.support = w.support;
        // A negative support means the tackles' vertical pull exceeds the weight, so the run fails
        // before any row is written.
        if (w.support < 0.0) {
            fail({MsgFootLifts, "参数错误", MessageStyle::Plain});
            return false;
        }
    }
    const double P1 = D(P, in.blockLines * in.mu);
    const double phi = std::atan(D(w.ep * std::sin(in.xi), w.ep * std::cos(in.xi) + in.a));
    // Balance square to the gin pole's axis: the guy at the angle φ takes up the tackles' pull.
    const double Tguy = D(std::sin(Pi - in.xi - gamma) * n * P * cb, std::sin(in.xi - phi));
    const double K = in.ginPoles == 2 ? 1.2 : 1.0;
    // Sum of the thrusts along the pole, shared by the gin poles and stretched by e/ep because
    // spread legs are longer than their effective length, 13/12 in the case above. P1 is added
    // last, outside both the sharing and K.
    const double N = F(D(D((n * std::cos(Pi - in.xi - gamma) * P * cb + std::cos(in.xi - phi) * Tguy +
                            (in.guys - 1.0) * in.T0 * std::sin(phi) * std::sin(in.xi)) *
                               in.e,
                           in.ginPoles),
                         w.ep) *
                           K +
                       P1);
    const double brake = D(n * P * cb * std::cos(gamma), in.brakeRopes);

    // 4. The step recorded.
    T(LineBreak);
    T(LineBreak);
    if (trace_) {
        T("α=" + Dms(alpha));
        T("P=" + Fmt(P, "0.000"));
        T("T=" + Fmt(Tl, "0.000"));
        T("P1=" + Fmt(P1, "0.000"));
        T("T拉线=" + Fmt(Tguy, "0.000"));
        T("N=" + Fmt(N, "0.000"));
        T("f制动=" + Fmt(brake, "0.000"));
        T("γ=" + Dms(gamma));
        T("θ=" + Dms(theta));
        T("β=" + Dms(beta));
        T("φ=" + Dms(phi));
    }
    if (Tl > nb.maxT) nb.maxT = Tl;
    if (P > nb.maxP) nb.maxP = P;
    if (P1 > nb.maxP1) nb.maxP1 = P1;
    if (Tguy > nb.maxGuy) nb.maxGuy = Tguy;
    if (N > nb.maxN) nb.maxN = N;
    if (brake > nb.maxBrake) nb.maxBrake = brake;
    if (w.moments) {
        const double perPole = w.tower ? 1.0 : static_cast<double>(in.poleCount);
        // Taken at the first step, as later ones find it set; a value of exactly 0 is taken again
        // at the next angle. For poles it is divided by their number.
        if (w.txL1 == 0.0) {
            w.txL1 = w.two ? F(n * Tl * cb * (std::cos(w.C) + std::cos(Pi - w.A))) : F(n * Tl * cb * std::cos(theta));
            if (!w.tower) w.txL1 = D(w.txL1, perPole);
            w.txL1Shown = true;
        }
        if (w.two && w.txL2 == 0.0) {
            w.txL2 = F(n * Tl * cb * std::cos(w.C));
            if (!w.tower) w.txL2 = D(w.txL2, perPole);
            w.txL2Shown = true;
        }
        nb.txL1 = w.txL1;
        nb.txL2 = w.txL2;
    }
    T("Tx_L1=" + Fmt(w.txL1, "0.000"));
    T("Tx_L2=" + Fmt(w.txL2, "0.000"));
    const char* f3 = "#####0.000";
    res.rows.push_back({Dms(alpha), Fmt(P, f3), Fmt(Tl, f3), Fmt(P1, f3), Fmt(Tguy, f3), Fmt(N, f3)});
    ++nb.steps;

    // 5. The next multiple of 3°.
    w.alpha = F((std::floor(alpha * 180.0 / Pi / 3.0 + 0.5) + 1.0) * 3.0 * Pi / 180.0);
    return true;
}

void LiftingRun::present() {
    Work& w = *w_;
    LiftingResult& res = result_;
    const LiftingInput& in = in_;
    const auto& nb = res.numbers;
    const char* f1 = "#####0.0";
    auto& L = res.labels;
    L.clear();
    L.emplace_back("Labelj", Fmt(w.j, f1));
    L.emplace_back("Labelk", Fmt(w.k, "#####0.00"));
    L.emplace_back("LabelP滑车", Fmt(nb.maxP, f1));
    L.emplace_back("LabelT", Fmt(nb.maxT, f1));
    L.emplace_back("LabelP1", Fmt(nb.maxP1, f1));
    L.emplace_back("LabelN", Fmt(nb.maxN, f1));
    L.emplace_back("LabelT拉线", Fmt(nb.maxGuy, f1));
    L.emplace_back("LabelF支撑", Fmt(w.support, f1));
    L.emplace_back("LabelF制动", Fmt(nb.maxBrake, f1));
    L.emplace_back("LabelL钢丝绳", w.ropeShown ? Fmt(nb.ropeLength, "0.0") : std::string());
    // Without a room failure the label is the fixed 90°, not the angle of the last step.
    L.emplace_back("Labelαmax", nb.roomFailed ? Dms(nb.roomFailedAt) : std::string("90°"));
    std::string height;
    // The exact opposite of the condition in prepare for the typed pair, so the height is shown
    // just when the computed weight and centre were used.
    if (w.moments || in.centreKnown != CentreKnownYes) {
        double H = 0.0;
        if (w.tower) {
            for (const auto& s : in.segments) H = F(H + s.length);
        } else {
            H = in.pole.height;
        }
        height = common::NumberText(F(H));
    }
    L.emplace_back("Label_H总", height);
    // Rounds down, not to the nearest: 12.9 becomes 12 and −0.5 becomes −1.
    auto whole = [](double v) { return common::NumberText(F(std::floor(v))); };
    L.emplace_back("LabelTx_L1", w.txL1Shown ? whole(w.txL1) : std::string());
    L.emplace_back("LabelTx_L2", w.txL2Shown ? whole(w.txL2) : std::string());
    res.state = RunState::Finished;
}

LiftingResult RunLifting(const LiftingInput& input, bool traceEnabled) {
    return RunToEnd(LiftingRun(input, traceEnabled));
}

}  // namespace kesta::calc::i::rotating_lift

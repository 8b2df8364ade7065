/*
 * Works out the lift of a tower, a pole or a known weight with a gin pole, from the geometry
 * checks through the sling, guy and gin pole forces to the bending moments along the structure.
 * RunSlidingLift does this in one pass, each stage using the values of the one before, and
 * collects numbers, labels, trace and diagram lines in a LiftResult. The moment stage runs only on
 * request and scans the structure from its top in steps of 0.01. A failed check or a run-time
 * failure is thrown, caught in the same function and returned as a message.
 */
#include "calc/i/sliding_lift.h"

#include <cmath>
#include <stdexcept>

#include "calc/i/erection_arith.h"

namespace kesta::calc::i::sliding_lift {

using namespace erection_arith;

namespace {

// A check of the run that stops it with its own message.
struct Stop {
    // Shown unchanged as the failure message. Stop has no base class, so the handler for
    // std::exception cannot catch it and a failed check stays distinct from a run-time failure.
    std::string text;
};

// The run-time failure of the scans (a fifth pole extreme, a structure too long to scan).
[[noreturn]] void runtimeFault(const char* what) {
    throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, what);
}

// The lines of the diagram are drawn with single-precision coordinates.
DiagramLine line(double x1, double y1, double x2, double y2) {
    return {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2)};
}

// The axis lies at half the height, and the largest moment is drawn 550 away from it, which leaves
// a margin of 95 on either side.
constexpr double Width = 9315.0, Height = 1290.0, Axis = 645.0, Reach = 550.0;

}  // namespace

// The first label with the name wins. An unknown name gives an empty string, which a caller cannot
// tell from a label that was set empty.
std::string LiftResult::label(std::string_view objectName) const {
    for (const auto& [name, text] : labels)
        if (name == objectName) return text;
    return {};
}

LiftResult RunSlidingLift(const LiftInput& in, bool traceEnabled) {
    LiftResult res;
    LiftNumbers& num = res.numbers;
    auto T = [&](const std::string& item) {
        if (traceEnabled) res.trace.push_back(item);
    };
    const bool tower = in.structure == KindTower;
    const bool pole = in.structure == KindPole;
    const bool moments = in.moments == MomentsYes;
    const int n = in.segmentCount;
    try {
        const double j = in.weight, k = in.centre;
        const double H = in.towerHeight;
        const double nS = in.slingSets, nP = in.poleLegs, m = in.ginPoles;
        const double ep = in.effectiveLength, xi = in.xi;

        // Segment data: the distance of each upper end from the top and the weight per metre.
        const std::size_t nSeg = in.segments.size();
        // top[i] adds up the lengths of the segments above, so lengths 3, 5 and 4 give 0, 3 and 8.
        // Segments must therefore be listed from the top down.
        std::vector<double> top(nSeg, 0.0), perMetre(nSeg, 0.0);
        const bool towerScan = moments && tower;
        if (towerScan) {
            if (nSeg == 0 || nSeg > 10) runtimeFault("segments");
            for (std::size_t i = 1; i < nSeg; ++i) top[i] = F(top[i - 1] + in.segments[i - 1].length);
            for (std::size_t i = 0; i < nSeg; ++i) perMetre[i] = D(in.segments[i].weight, in.segments[i].length);
        }

        // The axis, and for a tower the joints of its segments.
        res.diagram.push_back(line(0, Axis, Width, Axis));
        // Starts at 1 because the first segment begins at the top and has no joint there. A joint
        // at 10 of a height of 40 is drawn at X = 2328.75.
        if (towerScan && nSeg >= 2)
            for (std::size_t i = 1; i < nSeg; ++i) {
                const double X = D(top[i] * Width, H);
                res.diagram.push_back(line(X, 0, X, Height));
            }

        // Geometry checks and the rope length of one set.
        const double head = F(ep * std::sin(xi));
        const double G = in.slingSets == 2 ? 5.0 : in.a;
        if (in.liftPoints == 1) {
            // L1 and k are both measured from the bottom end. Equality is refused too, since the
            // support force would then be zero.
            if (in.L1 <= k) throw Stop{" 吊点位置 L1 应大于杆塔重心高度 k=" + Fmt(k, "0.00") + "m "};
            if (in.z + in.L1 + 2.0 * in.d0 + 1.0 > head) throw Stop{" 抱杆头高度不够 "};
            num.ropeLength = F((head - in.dx) * in.blockLines + in.e + G + 15.0);
        } else {
            // With two points, L1 is the lower one and L2 the spacing, so the middle between them
            // must lie above the centre of gravity.
            if (in.L1 + in.L2 / 2.0 <= k)
                throw Stop{" 吊点位置 L1 + L2/2 应大于杆塔重心高度 k=" + Fmt(k, "0.00") + "m "};
            if (in.z + in.L1 + in.L2 + 2.0 * in.d0 + 1.0 > head) throw Stop{" 抱杆头高度不够 "};
            const double u = Sq(F((in.r / 2.0) * (in.r / 2.0) + (in.L2 / 2.0) * (in.L2 / 2.0)));
            num.ropeLength = F((head - in.dx) * in.blockLines - u + in.e + G + 15.0);
        }
        // Stored before the remaining checks because this label is the one kept when a later check
        // stops the run.
        res.labels.emplace_back("LabelL钢丝绳", Fmt(num.ropeLength, "0.0"));
        // A known weight and centre come without a structure: no length to check the anchor by.
        const double length = tower ? H : pole ? in.pole.height : 0.0;
        // The anchor distance must cover 1.2 lengths less the horizontal reach of the gin pole. A
        // length of 30 with a pole of 20 at 60 degrees needs a >= 36 - 10 = 26.
        if ((tower || pole) && length > 0) {
            const double S = F(1.2 * length - ep * std::cos(xi));
            if (S > in.a) throw Stop{" 拉线地锚与抱杆脚距离 a 不能小于 " + Fmt(S, "0.00") + "m"};
        }

        // Statics at the start of the lift.
        const double Pmax = D(j, nS);
        // Values that belong to the other lifting case stay 0: one point leaves Tsling, delta and
        // Tx at 0, two points leave F1 at 0.
        double F1 = 0, Tsling = 0, Tmax = 0, support = 0, delta = 0, Tx = 0;
        if (in.liftPoints == 1) {
            // Moments about the bottom end. With j = 100, two sling sets, k = 12 and L1 = 16, Pmax
            // is 50, F1 is 37.5 and the support carries 25, so 2 * 37.5 + 25 gives back the
            // weight.
            F1 = D(Pmax * k, in.L1);
            Tmax = Pmax;
            support = D(j * (in.L1 - k), in.L1);
        } else {
            // Half the sling, r / 2, is the hypotenuse over half the spacing, so r must be greater
            // than L2. With r = 10 and L2 = 6 the hook stands 4 above the points.
            const double hook = Sq(F((in.r / 2.0) * (in.r / 2.0) - (in.L2 / 2.0) * (in.L2 / 2.0)));
            num.hookHeight = hook;
            const double arm = F(in.L2 / 2.0 + in.L1);
            Tsling = F(D(D(D(k, arm) * Pmax * (in.r / 2.0), hook), 2.0));
            // Half of Pmax is the lower bound, so the slings are rated for at least an even share
            // of the full load even when the starting tension is smaller.
            Tmax = Tsling > Pmax / 2.0 ? Tsling : Pmax / 2.0;
            support = D(j * (in.L2 / 2.0 + in.L1 - k), arm);
            delta = common::ArcCos(D(in.L2, in.r));
            // L2 / r is the cosine of delta, so this is the sling pull along the structure, summed
            // over the sets and, for a pole, shared among its legs.
            Tx = D(nS * Tsling * in.L2, in.r);
            if (pole) Tx = D(Tx, nP);
        }
        // The numbers are stored before the next check, so they remain in the result even if the
        // run stops there.
        num.Pmax = Pmax;
        num.F1 = F1;
        num.T = Tsling;
        num.Tmax = Tmax;
        num.support = support;
        num.delta = delta;
        num.Tx = Tx;
        if (support < 0) throw Stop{" 吊点太靠近杆塔底端,底端上翘 "};

        // Gin pole and guys.
        const double P1 = D(Pmax, F(in.blockLines * in.mu));
        // Angle of the main guy at its anchor, seen over the distance from the anchor to the point
        // below the pole head. It stays below xi as long as a is positive, which keeps the sine in
        // the next division above zero.
        const double beta = std::atan(D(head, F(ep * std::cos(xi) + in.a)));
        const double guy = D(j * std::sin(Pi / 2.0 - xi), std::sin(xi - beta));
        // Two gin poles carry 1.2 times the load between them, so after the division by m each is
        // rated for 0.6 of it rather than 0.5.
        const double f = in.ginPoles == 2 ? 1.2 : 1.0;
        const double bracket = F(nS * Pmax * std::cos(Pi / 2.0 - xi) + std::cos(xi - beta) * guy +
                                 (in.guys - 1.0) * in.T0 * std::sin(beta) * std::sin(xi));
        const double N = F(D(D(bracket * f * in.e, m), ep) + P1);
        num.P1 = P1;
        num.beta = beta;
        num.guyForce = guy;
        num.N = N;

        T("j=" + Fmt(in.computedWeight, "0.000"));
        T("k=" + Fmt(in.computedCentre, "0.000"));
        T("Pmax=" + Fmt(Pmax, "0.000"));
        T("Tmax=" + Fmt(Tmax, "0.000"));
        T("f支撑=" + Fmt(support, "0.000"));
        T("Tx=" + Fmt(Tx, "0.000"));
        T("P1=" + Fmt(P1, "0.000"));
        T("T拉线=" + Fmt(guy, "0.000"));
        T("N=" + Fmt(N, "0.000"));
        T("δ=" + common::FormatAngleDms(delta));
        T("φ=" + common::FormatAngleDms(beta));

        // The moment of the lifting forces at x, for a structure of length len.
        const double sinDelta = std::sin(delta);
        // x runs from the top, so a lifting point counts only once x has passed it. With len = 30
        // and L1 = 16 the single point acts from x = 14, and at x = 20 its arm is 6. For two
        // points the upper one comes in first, and sinDelta takes the part of the pull across the
        // structure.
        auto lifting = [&](double x, double len) {
            double M = 0.0;
            if (in.liftPoints == 1) {
                if (x > len - in.L1) M = (x - len + in.L1) * nS * F1;
            } else {
                if (x > len - in.L1 - in.L2) M = (x - len + in.L1 + in.L2) * nS * Tsling * sinDelta;
                if (x > len - in.L1) M = M + (x - len + in.L1) * nS * Tsling * sinDelta;
            }
            return M;
        };

        auto& segMax = res.segmentMaxima;
        if (towerScan) {
            if (H > MaxScanLength) runtimeFault("length");
            const auto& seg = in.segments;
            // Whole segments above the cut act at their middles, the cut segment s as a uniform
            // load. With 2 per metre over 6 m and a cut 4 m into a segment of 3 per metre, the
            // weights give -84 - 24 = -108. The caller must pass the s that contains x.
            auto moment = [&](double x, std::size_t s) {
                double M = 0.0;
                for (std::size_t i = 0; i < s; ++i)
                    M = M - perMetre[i] * seg[i].length * (x - top[i] - seg[i].length / 2.0);
                M = M - perMetre[s] * (x - top[s]) * (x - top[s]) / 2.0;
                M = M + lifting(x, H);
                if (x > H - in.beamHeight) M = M - (x - H + in.beamHeight) * in.beamWeight;
                return F(M);
            };
            // Moves on by at most one segment per call, which suffices while segments are longer
            // than the step. A cut exactly at a joint still belongs to the upper segment. Lengths
            // that add up to less than H run out of segments and end in the fault.
            auto advance = [&](std::size_t& s, double x) {
                if (top[s] + seg[s].length < x) {
                    ++s;
                    if (s >= nSeg) runtimeFault("segment");
                }
            };
            double Mmax = 0.0;
            std::size_t s = 0;
            long steps = 0;
            for (double x = 0.0; x <= H; x += 0.01) {
                advance(s, x);
                const double M = moment(x, s);
                // Compares magnitudes but keeps the sign, so a cell can show a negative moment.
                if (std::fabs(segMax[s]) < std::fabs(M)) segMax[s] = M;
                if (std::fabs(Mmax) < std::fabs(M)) Mmax = M;
                ++steps;
            }
            num.scanSteps = steps;
            num.Mmax = Mmax;
            res.diagram.reserve(res.diagram.size() + static_cast<std::size_t>(steps));
            // The second pass needs the final Mmax as its scale, so drawing cannot be merged into
            // the first. The segment index has to start over with x.
            s = 0;
            for (double x = 0.0; x <= H; x += 0.01) {
                advance(s, x);
                const double M = moment(x, s);
                // Scaled so that a moment equal to +|Mmax| ends at 95 and one equal to -|Mmax| at
                // 1195.
                res.diagram.push_back(line(D(x * Width, H), Axis, D(x * Width, H), F(Axis - D(M * Reach, std::fabs(Mmax)))));
            }
        } else if (moments && pole) {
            const PoleValues& p = in.pole;
            const double h = p.height;
            if (h > MaxScanLength) runtimeFault("length");
            const double DB = p.outerBig, DS = p.outerSmall, dB = p.innerBig, dS = p.innerSmall;
            // Weight per unit volume: the weight of one pole divided by the volume of its tapered,
            // hollow shaft.
            const double rho = D(p.singleWeight, F(((DB * DB + DB * DS + DS * DS) - (dB * dB + dB * dS + dS * dS)) * Pi * h / 12.0));
            // Heights count from the bottom end. The brace weight is split evenly between its two
            // fixing heights.
            const std::pair<double, double> parts[5] = {
                {p.upperArmHeight, p.upperArmWeight}, {p.lowerArmHeight, p.lowerArmWeight},
                {p.beamHeight, p.beamWeight},         {p.upperBraceHeight, p.braceWeight / 2.0},
                {p.lowerBraceHeight, p.braceWeight / 2.0}};
            // Diameters are interpolated at the cut, W is the weight of one leg above it and g the
            // distance from the cut to the centroid of that part. Without taper Q2 / Q1 is 2, so g
            // becomes x / 2 as expected. Own weight is taken for all legs, and the division by nP
            // at the end gives the moment per leg.
            auto moment = [&](double x) {
                const double Dx = DS + (DB - DS) * x / h;
                const double dx = dS + (dB - dS) * x / h;
                const double Q1 = (Dx * Dx + Dx * DS + DS * DS) - (dx * dx + dx * dS + dS * dS);
                const double Q2 = (Dx * Dx + 2.0 * Dx * DS + 3.0 * DS * DS) - (dx * dx + 2.0 * dx * dS + 3.0 * dS * dS);
                const double W = F(Q1 * rho * Pi * x / 12.0);
                const double g = D((x / 4.0) * Q2, Q1);
                double components = 0.0;
                for (const auto& [hc, Pc] : parts)
                    if (x > h - hc) components = components + (x - h + hc) * Pc;
                return F(D(-W * g * nP - components + lifting(x, h), nP));
            };
            double Mmax = 0.0, prev = 0.0;
            bool rising = false;
            int count = 0;
            long steps = 0;
            res.extremesFilled = true;
            for (double x = 0.0; x <= h; x += 0.01) {
                const double M = moment(x);
                if (std::fabs(Mmax) < std::fabs(M)) Mmax = M;
                if (!rising && std::fabs(prev) < std::fabs(M)) {
                    // A peak of |M| is noticed one step late: for 3, 5, 4 it is recorded at the
                    // third point, with the previous moment. Equal neighbours change nothing, and
                    // a maximum at the very bottom counts for Mmax but not as an extreme.
                    rising = true;
                } else if (rising && std::fabs(prev) > std::fabs(M)) {
                    rising = false;
                    ++count;
                    // The table takes four extremes. A fifth ends the whole run as a run-time
                    // failure instead of being dropped.
                    if (count > 4) runtimeFault("extremes");
                    res.extremes[0][static_cast<std::size_t>(count - 1)] = Fmt(prev, "0.00");
                    res.extremes[1][static_cast<std::size_t>(count - 1)] = Fmt(x, "0.00");
                    const double X = D(x * Width, h);
                    res.diagram.push_back(line(X, 0, X, Height));
                }
                prev = M;
                ++steps;
            }
            num.scanSteps = steps;
            num.Mmax = Mmax;
            res.diagram.reserve(res.diagram.size() + static_cast<std::size_t>(steps));
            for (double x = 0.0; x <= h; x += 0.01) {
                const double M = moment(x);
                res.diagram.push_back(line(D(x * Width, h), Axis, D(x * Width, h), F(Axis - D(M * Reach, std::fabs(Mmax)))));
            }
        }

        // The results in the order they are shown.
        auto put = [&](const char* name, std::string text) { res.labels.emplace_back(name, std::move(text)); };
        put("Labelj", Fmt(j, "#####0.0"));
        put("Labelk", Fmt(k, "#####0.00"));
        put("LabelP1", Fmt(P1, "#####0.0"));
        put("LabelTmax", Fmt(Tmax, "#####0.0"));
        put("LabelPmax", Fmt(Pmax, "#####0.0"));
        put("Labeln", Fmt(N, "#####0.0"));
        put("LabelT拉线", Fmt(guy, "#####0.0"));
        put("LabelF支撑", Fmt(support, "#####0.0"));
        // Left empty unless moments were asked for and there are two lifting points.
        put("LabelTx", moments && in.liftPoints == 2 ? Fmt(Tx, "#####0.0") : std::string());
        if (in.centreKnown != CentreUnknown && !moments)
            put("Label_H总", "");
        else
            put("Label_H总", common::NumberText(F(tower ? H : in.pole.height)));
        // The count comes from the input, so the limit of 10 keeps the index within the number of
        // segments the tower scan accepts.
        for (int i = 0; i < n && i < 10; ++i)
            res.segmentCells.push_back(Fmt(segMax[static_cast<std::size_t>(i)], "#######0.0"));
        // Set last, so that a throw from anywhere above leaves it unset and the labels are trimmed
        // below.
        res.finished = true;
    } catch (const Stop& s) {
        res.failure = Message{s.text, TitleParameterError, falling_gin_pole::MessageStyle::Plain};
    } catch (const std::exception&) {
        // The exception's own text is not passed on; the flag tells the caller that this was no
        // failed check.
        res.failure = Message{MsgRuntimeFailure, "", falling_gin_pole::MessageStyle::Plain};
        res.runtimeFailure = true;
    }
    if (!res.finished) {
        // Only the rope length, shown before the checks that may stop the run, stays.
        std::vector<std::pair<std::string, std::string>> kept;
        // Numbers, trace and diagram lines stay as far as the run got. A stop before the rope
        // length leaves no labels at all.
        for (auto& l : res.labels)
            if (l.first == "LabelL钢丝绳") kept.push_back(l);
        res.labels = std::move(kept);
    }
    return res;
}

}  // namespace kesta::calc::i::sliding_lift

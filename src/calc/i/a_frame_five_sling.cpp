/*
 * Checks the inputs of a lifting calculation, solves the pole as a continuous beam and derives the
 * rope and gin-pole forces and the diagrams from it. Check has to pass before Compute runs, since
 * later divisions and the square root rely on its limits. Compute first fills the Beam with
 * lengths, load distances and support moments; At then evaluates any section from that Beam, so it
 * is usable only once the moments are in place. Compute calls At in two passes, first for the
 * extremes and then for the curves, which are scaled by those extremes. An arithmetic error in any
 * stage ends the run but keeps what the result already holds.
 */
#include "calc/i/a_frame_five_sling.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::a_frame_five_sling {

using common::div;
using common::finite;
using common::Pi;

namespace {

double pw(double x, int n) { return finite(std::pow(x, n)); }

// The focus text names the input box at fault; this helper and the next differ only in the message
// title.
CalcFailure missing(const std::string& text, const std::string& focus) {
    return CalcFailure{text, "缺少参数", MessageStyle::Plain, focus};
}
CalcFailure wrong(const std::string& text, const std::string& focus) {
    return CalcFailure{text, "参数错误", MessageStyle::Plain, focus};
}

// Builds names such as Text_L(2), which must match the object names the window gives its boxes.
std::string indexed(const char* name, int k) { return std::string(name) + "(" + std::to_string(k) + ")"; }

// l2 + … + l6, added from l2 on.
double typedLengths(const Inputs& in) { return in.l[2] + in.l[3] + in.l[4] + in.l[5] + in.l[6]; }

// The determinant of a 4 × 4 matrix, by its first row.
double det3(const std::array<std::array<double, 4>, 4>& m, int skip) {
    // Collects the three columns that remain without skip, in ascending order: skip = 1 gives 0,
    // 2, 3. With rows 1 to 3 they form the minor of m[0][skip].
    int c[3], n = 0;
    for (int j = 0; j < 4; ++j)
        if (j != skip) c[n++] = j;
    return finite(m[1][c[0]] * (m[2][c[1]] * m[3][c[2]] - m[2][c[2]] * m[3][c[1]]) -
                  m[1][c[1]] * (m[2][c[0]] * m[3][c[2]] - m[2][c[2]] * m[3][c[0]]) +
                  m[1][c[2]] * (m[2][c[0]] * m[3][c[1]] - m[2][c[1]] * m[3][c[0]]));
}
double det4(const std::array<std::array<double, 4>, 4>& m) {
    double sum = 0;
    // The signs alternate +, −, +, − along the first row, starting with plus at column 0.
    for (int j = 0; j < 4; ++j) sum = finite(sum + (j % 2 ? -1 : 1) * finite(m[0][j] * det3(m, j)));
    return sum;
}

// Writes the number as a trace item.
class Trace {
public:
    // Keeps a reference to the caller's string, which must outlive this object. Each item is
    // appended at once, so a later fault does not lose it.
    explicit Trace(std::string& out, bool on) : out_(out), on_(on) {}
    void number(const char* name, double v) { item(name, common::FormatPattern(v, "0.000")); }
    void angle(const char* name, double v) { item(name, common::FormatAngleDms(v)); }

private:
    void item(const char* name, const std::string& value) {
        // The value is already formatted when this is reached, so switching the trace off saves
        // only the appending.
        if (!on_) return;
        out_ += name;
        out_ += value;
        out_ += "; ";
    }
    std::string& out_;
    bool on_;
};

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.e == 0) return missing(" 请输入 单根抱杆长度 e(m) ", "Text_e");
    if (in.d == 0) return missing(" 请输入 抱杆根开 d(m) ", "Text_d");
    // For positive lengths this keeps the root in Compute real: with d < e, e² − (d/2)² stays
    // above three quarters of e².
    if (in.d >= in.e) return wrong(" 抱杆根开 应小于 抱杆长度 ", "Text_d");
    if (in.b == 0) return missing(" 请输入 牵引地锚至抱杆支点距离 b(m) ", "Text_b");
    if (in.w == 0) return missing(" 请输入 杆塔轴向均布自重 w(kN/m) ", "Text_w");
    if (in.total == 0) return missing(" 请输入 杆塔总长 L(m) ", "Text_L总");
    if (in.alpha == 0) return missing(" 请输入 抱杆与地面夹角α(度) ", "Text_α");
    if (in.alpha >= Pi / 2) return wrong(" 抱杆与地面夹角α应小于90度 ", "Text_α");
    for (int k = 2; k <= 6; ++k)
        if (in.l[k] == 0) return missing(" 请输入 L" + std::to_string(k), indexed("Text_L", k));
    const double sum = typedLengths(in);
    const double l1 = in.total - sum;
    // Written as a negation so that a NaN is refused too. Segment 1-A needs a real length because
    // l1 is a divisor later.
    if (!(l1 > 0)) {
        const std::string shown = (sum >= 0 ? " " : "") + common::NumberText(sum);
        return wrong(" L2+L3+L4+L5+L6(" + shown + "m) 应该小于杆塔总长L(" + in.totalText + "m)", "Text_L(2)");
    }
    // Tests for typed text instead of a zero value, so a load of 0 is accepted.
    for (int k = 2; k <= 6; ++k)
        if (!in.gTyped[k]) return missing(" 请输入 G" + std::to_string(k), indexed("Text_g", k));
    for (int k = 2; k <= 5; ++k) {
        if (in.a[k] == 0) return missing(" 请输入 a" + std::to_string(k), indexed("Text_a", k));
        // Equality is allowed: with ak = lk the load sits on sling point k and ck becomes 0.
        if (in.a[k] > in.l[k])
            return wrong(" a" + std::to_string(k) + "不能大于 L" + std::to_string(k), indexed("Text_a", k));
    }
    return std::nullopt;
}

Section At(const Inputs& in, const Beam& beam, double x) {
    const auto& l = beam.l;
    const auto& c = beam.c;
    const auto& M = beam.M;
    const double w = in.w, L = in.total;
    // The sling points as the distances from the top that x is compared with.
    const double X5 = l[6];
    const double X4 = l[5] + l[6];
    const double X3 = l[4] + l[5] + l[6];
    const double X2 = L - l[1] - l[2];
    const double X1 = L - l[1];
    // Above segment k: the lengths l(k+1) … l6.
    const std::array<double, 7> above = {0, l[2] + l[3] + l[4] + l[5] + l[6], l[3] + l[4] + l[5] + l[6],
                                         l[4] + l[5] + l[6], l[5] + l[6], l[6], 0};
    Section out;
    // In segment 1-A, s counts from sling point 1 down to the base. The support moment M1 fades
    // linearly to 0 at the base, which carries no moment, and V is the derivative of M.
    if (x > X1) {
        const double s = x - above[1];
        out.M = finite(w * s * (l[1] - s) / 2 + div(M[1] * (l[1] - s), l[1]));
        out.V = finite(w * (l[1] - 2 * s) / 2 - div(M[1], l[1]));
        return out;
    }
    // Segment k, between sling point k (its upper end) and sling point k−1; its upper part runs
    // down to the load Gk, its lower part from there on.
    auto segment = [&](int k, bool lower) {
        const double lk = l[k], s = x - above[k];
        const double Mk = M[k], Mb = M[k - 1];
        const double load = lower ? div(in.G[k] * c[k] * (lk - s), lk) : div(in.G[k] * in.a[k] * s, lk);
        out.M = finite(w * s * (lk - s) / 2 + load + div(Mk * (lk - s), lk) + div(Mb * s, lk));
        const double shear = lower ? -div(in.G[k] * c[k], lk) : div(in.G[k] * in.a[k], lk);
        out.V = finite(w * (lk - 2 * s) / 2 + shear + div(Mb - Mk, lk));
    };
    // From the base upward, each comparison strict: a point on a load or a sling point takes
    // the part above it.
    const double slingAt[6] = {0, X1, X2, X3, X4, X5};
    const double loadAt[6] = {0, 0, L - l[1] - in.a[2], X3 + c[3], X4 + c[4], X5 + c[5]};
    // The order matters: tested from sling point 5 first, each x below that point would match
    // there and never reach its own segment.
    for (int k = 2; k <= 5; ++k) {
        if (x > loadAt[k]) {
            segment(k, true);
            return out;
        }
        if (x > slingAt[k]) {
            segment(k, false);
            return out;
        }
    }
    // The cantilever C-5.
    out.M = finite(-(w * pw(x, 2) / 2 + in.G[6] * x));
    out.V = finite(-(w * x + in.G[6]));
    return out;
}

Result Compute(const Inputs& in, bool traced) {
    Result r;
    Trace trace(r.trace, traced);
    try {
        Beam& bm = r.beam;
        auto& l = bm.l;
        auto& c = bm.c;
        const auto& G = in.G;
        const auto& a = in.a;
        const double w = in.w;
        for (int k = 2; k <= 6; ++k) l[k] = in.l[k];
        // The remainder must be set before the equations, which use l1 in the first support's row.
        l[1] = finite(in.total - typedLengths(in));
        for (int k = 2; k <= 5; ++k) c[k] = finite(l[k] - a[k]);

        // The three-moment equations.
        bm.M[5] = finite(-(w * pw(l[6], 2) / 2 + G[6] * l[6]));
        // dist is the load's distance from the far support of its span, not from the support the
        // equation is written for. That is why G2 enters with c2 at sling point 1 and with a2 at
        // sling point 2.
        auto loadTerm = [&](int k, double dist) { return div(G[k] * dist * (pw(l[k], 2) - pw(dist, 2)), l[k]); };
        auto& g = bm.gamma;
        g[1] = finite(-(w * (pw(l[1], 3) + pw(l[2], 3)) / 4 + loadTerm(2, c[2])));
        g[2] = finite(-(w * (pw(l[2], 3) + pw(l[3], 3)) / 4 + loadTerm(2, a[2]) + loadTerm(3, c[3])));
        g[3] = finite(-(w * (pw(l[3], 3) + pw(l[4], 3)) / 4 + loadTerm(3, a[3]) + loadTerm(4, c[4])));
        // M5 is known, so its product with l5 is moved to the right-hand side; the two positive
        // terms are −M5·l5 written out.
        g[4] = finite(-(w * (pw(l[4], 3) + pw(l[5], 3)) / 4 + loadTerm(4, a[4]) + loadTerm(5, c[5])) +
                      w * l[5] * pw(l[6], 2) / 2 + G[6] * l[5] * l[6]);
        // The closed form of the determinant of the matrix below, so the two must change together.
        // With all lengths 1 it is 256 − 48 + 1 = 209.
        bm.A = finite(16 * (l[1] + l[2]) * (l[2] + l[3]) * (l[3] + l[4]) * (l[4] + l[5]) -
                      4 * pw(l[4], 2) * (l[1] + l[2]) * (l[2] + l[3]) - 4 * pw(l[3], 2) * (l[1] + l[2]) * (l[4] + l[5]) -
                      4 * pw(l[2], 2) * (l[3] + l[4]) * (l[4] + l[5]) + pw(l[2], 2) * pw(l[4], 2));
        const std::array<std::array<double, 4>, 4> matrix = {{
            {2 * (l[1] + l[2]), l[2], 0, 0},
            {l[2], 2 * (l[2] + l[3]), l[3], 0},
            {0, l[3], 2 * (l[3] + l[4]), l[4]},
            {0, 0, l[4], 2 * (l[4] + l[5])},
        }};
        // Cramer's rule: column k − 1 of a fresh copy takes the right-hand side, and its
        // determinant over A gives Mk.
        for (int k = 1; k <= 4; ++k) {
            auto replaced = matrix;
            for (int row = 0; row < 4; ++row) replaced[row][k - 1] = g[row + 1];
            bm.M[k] = div(det4(replaced), bm.A);
        }
        const auto& M = bm.M;

        // The A-frame and the sling angles.
        const double alpha = in.alpha;
        // Height of the A-frame in its own plane, from a leg and half the spread: e = 13 and d =
        // 10 give 12.
        r.h = common::sqrtChecked(finite(pw(in.e, 2) - pw(in.d / 2, 2)));
        const double h = r.h;
        double S = 0;
        for (int k = 1; k <= 5; ++k) {
            S = finite(S + l[k]);
            double delta = std::atan(div(h * std::sin(alpha), finite(S - h * std::cos(alpha))));
            // A sling point nearer the base than the A-frame top has a negative horizontal
            // distance, so atan returns a negative angle. Adding Pi turns it into the obtuse one,
            // for example −79° into 101°.
            if (delta < 0) delta += Pi;
            r.delta[k] = delta;
        }

        // Support forces and sling tensions.
        auto& R = r.R;
        // Each reaction adds the shares of the two adjoining spans and corrects them by the moment
        // differences over the span lengths.
        R[1] = finite(w * (l[1] + l[2]) / 2 + div(G[2] * c[2], l[2]) - div(M[1], l[1]) + div(M[2] - M[1], l[2]));
        R[2] = finite(w * (l[2] + l[3]) / 2 + div(G[2] * a[2], l[2]) + div(G[3] * c[3], l[3]) + div(M[1] - M[2], l[2]) +
                      div(M[3] - M[2], l[3]));
        R[3] = finite(w * (l[3] + l[4]) / 2 + div(G[3] * a[3], l[3]) + div(G[4] * c[4], l[4]) + div(M[2] - M[3], l[3]) +
                      div(M[4] - M[3], l[4]));
        // The overhang beyond sling point 5 acts as a lever and relieves this support, hence the
        // minus signs on l6² and G6. M5 is contained in these terms and must not be added again.
        R[4] = finite(w * (l[4] + div(pw(l[5], 2) - pw(l[6], 2), l[5])) / 2 + div(G[4] * a[4], l[4]) +
                      div(G[5] * c[5], l[5]) - div(G[6] * l[6], l[5]) + div(M[3] - M[4], l[4]) - div(M[4], l[5]));
        R[5] = finite(div(w * pw(l[5] + l[6], 2), 2 * l[5]) + div(G[5] * a[5], l[5]) + div(G[6] * (l[5] + l[6]), l[5]) +
                      div(M[4], l[5]));
        // The vertical component of the sling carries the reaction, so a negative reaction yields
        // a negative tension.
        for (int k = 1; k <= 5; ++k) r.T[k] = div(R[k], std::sin(r.delta[k]));
        const auto& T = r.T;

        // The gin-pole forces.
        r.gammaRope = std::atan(div(h * std::sin(alpha), finite(h * std::cos(alpha) + in.b)));
        // Angle between the traction rope and the A-frame at the top.
        r.beta = alpha - r.gammaRope;
        double across = 0, along = 0;
        for (int k = 1; k <= 5; ++k) {
            // Pi − α − δk is the angle between sling and A-frame at the top, the third angle of
            // their triangle with the pole. The sums split the sling pulls across and along the
            // frame.
            across = finite(across + T[k] * std::sin(Pi - alpha - r.delta[k]));
            along = finite(along + T[k] * std::cos(Pi - alpha - r.delta[k]));
        }
        // The rope's component across the frame must balance that of the slings.
        r.P = div(across, std::sin(r.beta));
        // The factor e / 2h shares the force in the frame's plane between two inclined legs; h =
        // 12 and e = 13 give 13/24 for each.
        r.N = div(1.2 * in.e * finite(r.P * std::cos(r.beta) + along), 2 * h);
        double brake = 0;
        for (int k = 1; k <= 5; ++k) brake = finite(brake + T[k] * std::cos(r.delta[k]));
        r.brake = brake;

        // The trace.
        trace.number("w=", w);
        trace.number("A=", bm.A);
        const char* gammaNames[] = {"", "Г1=", "Г2=", "Г3=", "Г4="};
        for (int k = 1; k <= 4; ++k) trace.number(gammaNames[k], g[k]);
        const char* momentNames[] = {"", "M1=", "M2=", "M3=", "M4=", "M5="};
        for (int k = 1; k <= 5; ++k) trace.number(momentNames[k], M[k]);
        trace.number("h=", h);
        const char* deltaNames[] = {"", "δ1=", "δ2=", "δ3=", "δ4=", "δ5="};
        for (int k = 1; k <= 5; ++k) trace.angle(deltaNames[k], r.delta[k]);
        const char* tensionNames[] = {"", "T1=", "T2=", "T3=", "T4=", "T5="};
        for (int k = 1; k <= 5; ++k) trace.number(tensionNames[k], T[k]);
        trace.angle("β=", r.beta);
        trace.number("P=", r.P);
        trace.number("N=", r.N);
        trace.number("T制=", r.brake);

        // The frame of both diagrams: the axis, then the sling-point marks.
        r.momentLines.push_back({0, erected::DiagramBase, 9000, erected::DiagramBase});
        r.shearLines.push_back({0, erected::DiagramBase, 9000, erected::DiagramBase});
        const double length = l[1] + l[2] + l[3] + l[4] + l[5] + l[6];
        double run = 0;
        // Runs from the top, so the marks go left to right and the base gets none.
        for (int k = 6; k >= 2; --k) {
            run = finite(run + l[k]);
            const double X = div(run * erected::DiagramWidth, length);
            r.shearLines.push_back({X, 0, X, 2000});
            r.momentLines.push_back({X, 0, X, 2000});
        }

        // The extremes, every 0.001 m from the top to the base.
        const double X5 = l[6], X4 = l[5] + l[6], X3 = l[4] + l[5] + l[6];
        const double X2 = in.total - l[1] - l[2], X1 = in.total - l[1];
        r.segmentMaxMoment.fill(0);
        r.segmentShearAtMax.fill(0);
        double x = 0;
        for (long step = 0; x <= in.total; ++step) {
            // Bounds the running time for a very long pole; step only counts, while x is summed up
            // separately.
            if (step >= MaxScanSteps) throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "scan");
            const Section at = At(in, bm, x);
            // The comparison uses magnitudes but the signed value is stored, and of equal
            // magnitudes the first from the top stays.
            if (std::fabs(at.V) > std::fabs(r.Vmax)) r.Vmax = at.V;
            if (std::fabs(at.M) > std::fabs(r.Mmax)) r.Mmax = at.M;
            // Both ends are inclusive, so a point on a sling point counts for both neighbours,
            // with the shear At returns for the part above it.
            const bool holds[6] = {x <= X5, X5 <= x && x <= X4, X4 <= x && x <= X3,
                                   X3 <= x && x <= X2, X2 <= x && x <= X1, x >= X1};
            for (int s = 0; s < 6; ++s) {
                if (!holds[s]) continue;
                const double kept = std::fabs(r.segmentMaxMoment[static_cast<std::size_t>(s)]);
                // In C-5 a tie counts as well, so the first point, where the moment is 0, already
                // records its shear −G6.
                if (std::fabs(at.M) > kept || (s == 0 && std::fabs(at.M) == kept)) {
                    r.segmentMaxMoment[static_cast<std::size_t>(s)] = at.M;
                    r.segmentShearAtMax[static_cast<std::size_t>(s)] = at.V;
                }
            }
            x += 0.001;
        }

        // The curves: a stroke from the axis every 0.01 m, the last 0.01 m before the base left out.
        const double vScale = std::fabs(r.Vmax), mScale = std::fabs(r.Mmax);
        x = 0;
        for (long step = 0; x <= in.total - 0.01; ++step) {
            if (step >= MaxScanSteps) throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "curve");
            const Section at = At(in, bm, x);
            const double X = div(x * erected::DiagramWidth, in.total);
            r.shearLines.push_back({X, erected::DiagramBase, X, finite(erected::DiagramBase - div(600 * at.V, vScale))});
            r.momentLines.push_back({X, erected::DiagramBase, X, finite(erected::DiagramBase - div(600 * at.M, mScale))});
            x += 0.01;
        }

        // Checked last because negative tensions only set a flag; the diagrams and forces remain
        // in the result.
        for (int k = 1; k <= 5; ++k)
            if (T[k] < 0) r.tensionsRejected = true;
    } catch (const common::ArithmeticError&) {
        // Nothing is reset here, so the lines and trace gathered before the fault reach the
        // caller.
        r.failed = true;
    }
    return r;
}

}  // namespace kesta::calc::i::a_frame_five_sling

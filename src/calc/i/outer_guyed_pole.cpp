/*
 * Works out the rope, guy and pole forces of each lift, building on the shared steps of the
 * inner-guyed pole. Check has to pass before Compute, which divides by widths and distances it
 * takes as entered. In Compute a row goes through ReadLift, TackleSteps and HeadResultant; the
 * resultant R at the angle η then gives the guy force S1 and the pole force N, and N gives the
 * support rope force V1. OutputLift records each lift, and the maxima are turned into texts after
 * the last one.
 */
#include "calc/i/outer_guyed_pole.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::i::outer_guyed_pole {

using common::ArcCos;
using common::div;
using common::finite;
using common::sqrtChecked;
using namespace inner_suspended_pole;

namespace {

const LiftWording OuterGuyWording = {" 号承托绳处高 H1  ",       " 号承托绳处塔宽 D2  ",
                                     " 号承托绳处另一侧宽 D1  ", " 号承托绳处上方抱杆长 L1  ",
                                     " 号对角线吊时 b 不输入参数 ", " 号对角线吊时 δ 不输入参数 "};

double sq(double x) { return finite(std::pow(x, 2)); }

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in, Cell& current) {
    if (auto failure = CheckPoleData(in)) return failure;
    if (in.anchorDistance == 0)
        return CalcFailure{" 请输入 拉线地锚至塔中心距离 x(m) ", "检验", MessageStyle::Information, "Text_x", 0, 0};
    // The cell is handed to this call alone, so a failure in the pole data or in x leaves the
    // caller's cell as it was.
    return CheckLifts(in, current, OuterGuyWording);
}

std::optional<CalcFailure> Compute(const Inputs& in, Statics& out) {
    const double h = in.poleLength;
    const double Q = in.poleWeight;
    const double n = in.blockLines;
    const double x = in.anchorDistance;
    // A diagonal lift uses x itself, a face lift its projection x/√2: x = 20 gives 14.14.
    const double xFace = x / std::sqrt(2.0);  // the anchor's distance in the plane of a face lift
    // What a branch does not set keeps its value from the lift before.
    Tackle t;
    double xi = 0, tau = 0, phi = 0, R = 0, eta = 0, rho = 0, S1 = 0, N = 0, L2 = 0, lambda = 0, epsilon = 0,
           V1 = 0;
    Maxima maxima;

    for (int k = 1; k <= in.liftCount; ++k) {
        const Lift v = ReadLift(in, k, OuterGuyWording);
        xi = v.xi;
        const bool face = v.direction == FaceLift, diagonal = v.direction == DiagonalLift;
        const bool oneSide = v.side == OneSide, bothSides = v.side == BothSides;
        const double cosXi = std::cos(xi), sinXi = std::sin(xi);
        const double headHeight = finite(finite(v.L1 * cosXi) + v.H1);

        // 1 .. 7. Tower width, tackle, sling and control rope.
        if (auto stop = TackleSteps(v, k, h, t)) return stop;
        const double D = t.D, alpha = t.alpha, P = t.P;
        // 8. Lead line, and the guys' angle over their anchors.
        if (oneSide || bothSides) {
            // One-sided lifting leans the pole by ξ and lowers its head to L1·cos ξ + H1. For
            // two-sided lifting the angles τ and Φ are taken with the pole upright, so L1 counts
            // in full.
            const double height = oneSide ? headHeight : finite(v.L1 + v.H1);
            tau = oneSide ? std::atan(div(finite(v.L1 * cosXi), finite(finite(v.L1 * sinXi) + D / 2)))
                          : std::atan(div(finite(2 * v.L1), D));
            if (face) phi = std::atan(div(height, xFace));
            if (diagonal) phi = std::atan(div(height, x));
        }
        // 9, 10. The resultant at the pole head.
        HeadResultant(t, tau, n, R, eta);
        // 11. Guy angle of a face lift.
        if (face) rho = ArcCos(div(x, finite(sqrtChecked(finite(sq(x) + sq(headHeight))) * std::sqrt(2.0))));
        // 12. Guy and pole forces.
        const double A = finite(finite((Q / 2) * sinXi) + finite(R * std::sin(alpha + xi - eta)));
        if (face && oneSide) {
            // Balance across the leaning pole's axis, with half the pole weight acting at the
            // head. Two guys share the load, each through sin ρ: x = 20 and a head height of 20
            // give cos ρ = 20 / (28.28·1.414) = 0.5, so ρ = 60°.
            S1 = div(A, finite(2 * std::sin(rho) * std::cos(phi + xi)));
            N = finite(finite(finite(2 * S1 * std::sin(rho) * std::sin(phi + xi)) + finite(R * std::cos(alpha + xi - eta))) +
                       finite(Q * cosXi));
        } else if (face && bothSides) {
            // With the pole upright its weight has no part across the axis, so Q enters N only.
            S1 = div(finite(R * std::sin(alpha - eta)), finite(2 * std::sin(rho) * std::cos(phi)));
            N = finite(finite(2 * R * std::cos(alpha - eta)) + Q);
        } else if (diagonal && oneSide) {
            // A single guy in the plane of the lift carries the load, so neither the factor 2 nor
            // ρ appears; the ρ traced for this lift is left from an earlier face lift, or 0.
            S1 = div(A, std::cos(phi + xi));
            N = finite(finite(finite(R * std::cos(alpha + xi - eta)) + finite(std::sin(phi + xi) * S1)) +
                       finite(Q * cosXi));
        } else if (diagonal && bothSides) {
            S1 = div(finite(R * std::sin(alpha - eta)), std::cos(phi));
            N = finite(finite(2 * R * std::cos(alpha - eta)) + Q);
        }
        // 13, 14. Support ropes.
        L2 = finite(h - v.L1);
        lambda = std::atan(div(finite(2 * L2 * cosXi), D));
        if (face) {
            // ε is the slope of a support rope pair against the other side's width D1. A face lift
            // needs it to split N over the ropes; the diagonal formula below does without it.
            epsilon = std::atan(div(finite(2 * sqrtChecked(finite(sq(finite(L2 * cosXi)) + sq(D / 2)))), v.D1));
            const double across = finite(2 * std::sin(epsilon) * std::sin(2 * lambda));
            if (oneSide) V1 = div(finite(std::cos(lambda - xi) * N), across);
            if (bothSides) V1 = div(finite(std::cos(lambda) * N), across);
        } else if (diagonal) {
            V1 = div(finite(std::cos(lambda - xi) * N), std::sin(2 * lambda));
        }

        // 15. The lift's row and trace.
        const LiftForces f{P, t.T1, t.F1, N, S1, V1};
        OutputLift(k, f,
                   {{"D=", D}, {"P=", P}, {"T1=", t.T1}, {"f1=", t.F1}, {"R=", R}, {"N=", N}, {"S1=", S1}, {"L2=", L2},
                    {"V1=", V1}},
                   {{"ξ=", xi}, {"α=", alpha}, {"θ1=", t.theta1}, {"Φ=", phi}, {"β=", t.beta}, {"τ=", tau},
                    {"η=", eta}, {"ρ=", rho}, {"λ=", lambda}, {"ε=", epsilon}},
                   out);
        // 16. Maxima.
        maxima.take(f);
    }
    // Reached only when no lift stopped the loop; an early return leaves out.maxima unset while
    // the rows already put out stay.
    out.maxima = maxima.texts(n);
    return std::nullopt;
}

}  // namespace kesta::calc::i::outer_guyed_pole

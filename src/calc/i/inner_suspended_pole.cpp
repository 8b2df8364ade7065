/*
 * Checks the lift grid of a gin pole hung inside the tower and computes, lift by lift in closed
 * form, the forces in its tackle, sling, control rope, guys and support ropes and the pole's own
 * thrust. Checking and computing share checkLift, so Compute works on the same values and limits
 * that Check accepted. Within a lift the order is fixed: TackleSteps gives P and its angle,
 * HeadResultant adds the lead line, and the guy, pole and support rope forces follow from that
 * resultant. Rows, forces and trace grow in the output with each finished lift, the maxima come
 * last.
 */
#include "calc/i/inner_suspended_pole.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::inner_suspended_pole {

using common::ArcSin;
using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

constexpr const char* Grid = "MSFlexGrid1";
constexpr const char* PageTitle = "检验";
constexpr const char* LiftTitle = "参数错误";

std::string fmt(double v, const char* pattern) { return common::FormatPattern(v, pattern); }

// Reads the cells of lift k and notes each one in current, so a failure raised straight after a
// read points at the cell that caused it. Lift k is rows[k - 1], and a row that does not exist
// reads as empty text.
class RowReader {
public:
    RowReader(const Inputs& in, int k, Cell& current) : in_(in), k_(k), current_(current) {}
    const std::string& text(int column) {
        current_ = {k_, column};
        static const std::string empty;
        const std::size_t index = static_cast<std::size_t>(k_ - 1);
        if (index >= in_.rows.size()) return empty;
        return in_.rows[index][static_cast<std::size_t>(column)];
    }
    double number(int column) { return common::LeadingNumber(text(column)); }
    // A list column: its text when it is one of the list's entries, else empty.
    std::string entry(int column, const char* first, const char* second) {
        const std::string& t = text(column);
        return t == first || t == second ? t : std::string();
    }

private:
    const Inputs& in_;
    int k_;
    Cell& current_;
};

// With moveFocus false the focus name stays blank, which suits a failure that involves several
// cells, but row and column are still passed on.
CalcFailure liftFailure(const std::string& message, const Cell& at, bool moveFocus = true) {
    return CalcFailure{message, LiftTitle, MessageStyle::Information, moveFocus ? Grid : "", at.row, at.column};
}

std::string ask(int k, const char* suffix) { return " 请输入 " + std::to_string(k) + suffix; }
std::string told(int k, const char* suffix) { return std::to_string(k) + suffix; }

// The checks of lift k; the lift's values in lift.
std::optional<CalcFailure> checkLift(const Inputs& in, int k, Cell& current, Lift& lift, const LiftWording& words) {
    // The order of the reads is part of the behaviour: a failure reports the cell read last, so
    // moving a read changes both the cell shown and which of several errors comes first.
    RowReader row(in, k, current);
    const double h = in.poleLength;
    auto fails = [&](const std::string& message) { return liftFailure(message, current); };

    lift.H1 = row.number(1);
    if (lift.H1 == 0) return fails(ask(k, words.H1));
    // Column 12 is read out of turn because the limits on D2 and C below both compare against e.
    lift.e = row.number(12);
    if (lift.e == 0) return fails(ask(k, " 号塔中心至地锚距离 e(m) "));
    lift.D2 = row.number(2);
    if (lift.D2 == 0) return fails(ask(k, words.D2));
    if (lift.D2 / 2 >= lift.e) return fails(told(k, " 号 D2/2 应小于 e  "));
    lift.D1 = row.number(3);
    if (lift.D1 == 0) return fails(ask(k, words.D1));
    lift.L1 = row.number(4);
    if (lift.L1 == 0) return fails(ask(k, words.L1));
    if (lift.L1 >= h) return fails(told(k, " 号 L1 应小于 h "));
    lift.i = row.number(5);
    // Keeps i / h under 0.7 before the arcsine is taken. With h = 10, i = 8 is refused, while i =
    // 6 gives ξ = arcsin 0.6, about 36.9°.
    if (!(0.7 * h > lift.i)) return fails(told(k, " 号  i 应小于 0.7h "));
    lift.i = row.number(5);
    lift.xi = ArcSin(div(lift.i, h));
    lift.w = row.number(6);
    if (lift.w == 0) return fails(ask(k, " 号每侧吊重(含索具) w  "));
    lift.h2 = row.number(7);
    if (lift.h2 == 0) return fails(ask(k, " 号系吊点至塔材底距离h2  "));
    // Zero is a valid C, so only the text can tell a missing value from a zero that was entered.
    if (row.text(8).empty()) return fails(ask(k, " 号就位点至塔中心距离C ( 无 C 请输入零 ) "));
    lift.C = row.number(8);
    if (lift.C >= lift.e) return fails(told(k, " 号 C 应小于 e "));
    lift.H3 = row.number(9);
    if (lift.H3 == 0) return fails(ask(k, " 号塔材底就位高度H3  "));
    if (lift.H3 < lift.H1) return fails(told(k, " 号 H3 不应小于 H1 "));
    lift.direction = row.entry(DirectionColumn, FaceLift, DiagonalLift);
    if (lift.direction.empty()) return fails(ask(k, " 号起吊方向 "));
    if (lift.direction != FaceLift) {
        lift.b = row.number(10);
        if (lift.b != 0) return fails(told(k, words.diagonalB));
        lift.delta = row.number(11);
        if (lift.delta != 0) return fails(told(k, words.diagonalDelta));
    } else {
        lift.b = row.number(10);
        lift.delta = row.number(11);
        // Both zero means a sling without spread, where TackleSteps sets T1 = P. Both non-zero
        // gives a slope 2δ / b, and a lone zero would leave that slope zero or undefined.
        if ((lift.b == 0) != (lift.delta == 0)) return fails(told(k, " 号 b 与 δ 不能只有一个为零 ! "));
        if (lift.delta >= lift.L1) return fails(told(k, " 号 δ 应小于 L1 "));
    }
    // The pole top above H1 must clear the piece, its sling and δ. With L1 = 12, ξ = 0, H3 - H1 =
    // 5, h2 = 4 and δ = 1 the test is 12 > 10. For δ not below zero this also keeps the divisor of
    // α in TackleSteps positive.
    if (!(finite(lift.L1 * std::cos(lift.xi)) > finite(finite(lift.H3 - lift.H1) + lift.h2) + lift.delta))
        return liftFailure(told(k, " 号 H3 - H1 + H2 + δ 应小于 L1cosξ "), current, false);
    lift.side = row.entry(SideColumn, OneSide, BothSides);
    if (lift.side.empty()) return fails(ask(k, " 号起吊侧面 "));
    // The two-sided formulas in Compute contain no ξ and hold for an upright pole only. The side
    // column was read last, so current is set back to i, the value to be corrected.
    if (lift.side == BothSides && lift.xi != 0) {
        current = {k, 5};
        return fails(told(k, " 号双侧吊 i 应为零 "));
    }
    return std::nullopt;
}

double sq(double x) { return finite(std::pow(x, 2)); }

}  // namespace

const LiftWording InnerGuyWording = {" 号已吊塔高 H1  ",       " 号已吊塔顶宽 D2  ",
                                     " 号顶端另一侧宽 D1  ",   " 号塔顶上抱杆长 L1  ",
                                     " 号对角线吊时 b 不用输入参数 ", " 号对角线吊时 δ 不用输入参数 "};

// Zero counts as not given. This must pass before the lifts are checked, since h divides i there
// and n divides P later.
std::optional<CalcFailure> CheckPoleData(const Inputs& in) {
    auto page = [](const char* message, const char* focus) {
        return CalcFailure{message, PageTitle, MessageStyle::Information, focus, 0, 0};
    };
    if (in.liftCount == 0) return page(" 请选择 起吊次数 ", "");
    if (in.poleLength == 0) return page(" 请输入 抱杆长度 h ", "Text_h");
    if (in.poleWeight == 0) return page(" 请输入 抱杆(含滑车组)自重 Q ", "Text_q");
    if (in.blockLines == 0) return page(" 请输入 滑车组工作绳数 ", "");
    return std::nullopt;
}

std::optional<CalcFailure> CheckLifts(const Inputs& in, Cell& current, const LiftWording& wording) {
    // The throw comes only when lift 21 is reached, so with 25 lifts an error in lift 4 is still
    // reported as an ordinary failure.
    for (int k = 1; k <= in.liftCount; ++k) {
        // The per-lift arrays hold twenty lifts.
        if (k > MaxLifts) throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "lift number");
        Lift lift;
        if (auto failure = checkLift(in, k, current, lift, wording)) return failure;
    }
    return std::nullopt;
}

std::optional<CalcFailure> Check(const Inputs& in, Cell& current) {
    if (auto failure = CheckPoleData(in)) return failure;
    return CheckLifts(in, current, InnerGuyWording);
}

// Runs the checks again to fill the lift, with a throwaway cell so that no caller's current cell
// moves. A lift that fails here throws, so half-filled values never reach the statics.
Lift ReadLift(const Inputs& in, int k, const LiftWording& wording) {
    if (k > MaxLifts) throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "lift number");
    Cell ignored;
    Lift v;
    if (checkLift(in, k, ignored, v, wording))
        throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "unchecked lift");
    return v;
}

// P and F1 come from the balance at the hook: P·sin α = F1·cos θ1 and P·cos α = w + F1·sin θ1.
// Both divide by cos(θ1 + α) and grow without limit towards 90°, hence the anchor test before
// them. When that test fails, t already holds the new D and angles but not the new forces.
std::optional<CalcFailure> TackleSteps(const Lift& v, int k, double h, Tackle& t) {
    const bool face = v.direction == FaceLift;
    const double cosXi = std::cos(v.xi), sinXi = std::sin(v.xi);
    // 1. Tower width.
    if (face) t.D = v.D2;
    else if (v.direction == DiagonalLift) t.D = sqrtChecked(finite(sq(v.D1) + sq(v.D2)));
    // 2, 3. Control-rope and tackle angles.
    t.theta1 = std::atan(div(finite(v.H3 + v.h2), finite(v.e - v.C)));
    // h·sin ξ is i again, so this is the tackle's sideways run C - i over its drop from pole head
    // to hook. With C = 3, i = 0 and a drop of 3, α is 45°.
    t.alpha = std::atan(div(finite(v.C - finite(h * sinXi)),
                            finite(finite(v.L1 * cosXi) - finite(finite(v.H3 + v.h2) - v.H1))));
    // 4. The anchor must lie far enough.
    if (!(common::Pi / 2 > t.theta1 + t.alpha))
        return CalcFailure{std::to_string(k) + " 号塔中心至地锚距离 e 不够大 ", LiftTitle, MessageStyle::Information, "",
                           0, 0};
    // 5. Tackle.
    t.P = div(finite(std::cos(t.theta1) * v.w), std::cos(t.theta1 + t.alpha));
    // 6. Sling.
    if (face && v.b != 0) {
        // Each sling leg carries half of P along its slope. With b = 2 and δ = 1, β is 45° and T1
        // = P / 1.414, about 0.71 P.
        t.beta = std::atan(div(2 * v.delta, v.b));
        t.T1 = div(t.P, finite(2 * std::sin(t.beta)));
    } else if (face || v.direction == DiagonalLift) {
        t.T1 = t.P;
    }
    // 7. Control rope.
    t.F1 = div(finite(std::sin(t.alpha) * v.w), std::cos(t.theta1 + t.alpha));
    return std::nullopt;
}

// Adds the lead line's pull P / n to P by the cosine rule; η is the angle by which the resultant R
// turns away from P. With n = 4 and τ - α = 30°, R = P·√(0.0625 + 0.25 + 1), about 1.146 P, and η
// is about 10.9°.
void HeadResultant(const Tackle& t, double tau, double n, double& R, double& eta) {
    R = finite(t.P * sqrtChecked(finite(finite(sq(div(1, n)) + div(finite(2 * std::sin(tau - t.alpha)), n)) + 1)));
    eta = ArcSin(div(finite(std::cos(tau - t.alpha) * t.P), finite(n * R)));
}

void OutputLift(int k, const LiftForces& f, const TraceValues& numbers, const TraceValues& angles, Statics& out) {
    out.resultRows.push_back({std::to_string(k), fmt(f.P, "0.0"), fmt(f.T1, "0.0"), fmt(f.F1, "0.0"),
                              fmt(f.N, "0.0"), fmt(f.S1, "0.0"), fmt(f.V1, "0.0")});
    out.forces.push_back(f);
    std::vector<std::string>& t = out.trace;
    t.push_back("序号= " + std::to_string(k));
    for (const auto& [name, value] : numbers) t.push_back(name + fmt(value, "0.000"));
    for (const auto& [name, value] : angles) t.push_back(name + common::FormatAngleDms(value));
    // The length 2 is needed because a string built from the literal alone would end before the
    // \0.
    t.push_back(std::string("\r\0", 2));
    t.push_back(std::string("\r\0", 2));
}

// The two arrays are matched by position, so a force added to one must stand at the same place in
// the other.
void Maxima::take(const LiftForces& f) {
    double* maxima[] = {&max_.P, &max_.T1, &max_.F1, &max_.N, &max_.S1, &max_.V1};
    const double values[] = {f.P, f.T1, f.F1, f.N, f.S1, f.V1};
    for (int j = 0; j < 6; ++j)
        if (!(*maxima[j] >= values[j])) *maxima[j] = values[j];
}

// Gives seven texts from six maxima: the second is the largest P per working line. As n is the
// same for every lift, dividing the maximum is enough; P = 20 with n = 4 gives "5.0".
std::array<std::string, 7> Maxima::texts(double n) const {
    return {fmt(max_.P, "0.0"), fmt(div(max_.P, n), "0.0"), fmt(max_.T1, "0.0"), fmt(max_.F1, "0.0"),
            fmt(max_.N, "0.0"), fmt(max_.S1, "0.0"),        fmt(max_.V1, "0.0")};
}

// Appends to out without clearing it, so the caller passes an empty one. A stop in lift 3 leaves
// the rows, forces and trace of lifts 1 and 2.
std::optional<CalcFailure> Compute(const Inputs& in, Statics& out) {
    const double h = in.poleLength;
    const double Q = in.poleWeight;
    const double n = in.blockLines;
    // What a branch does not set keeps its value from the lift before.
    Tackle t;
    // A diagonal lift sets neither ρ nor ε, so its trace shows those of the last face lift, or
    // zero if there was none.
    double xi = 0, tau = 0, R = 0, eta = 0, rho = 0, S1 = 0, N = 0, L2 = 0, lambda = 0, epsilon = 0, V1 = 0;
    Maxima maxima;

    for (int k = 1; k <= in.liftCount; ++k) {
        const Lift v = ReadLift(in, k, InnerGuyWording);
        xi = v.xi;
        const bool face = v.direction == FaceLift;
        const bool oneSide = v.side == OneSide;
        const double cosXi = std::cos(xi), sinXi = std::sin(xi);

        // 1 .. 7. Tower width, tackle, sling and control rope.
        if (auto stop = TackleSteps(v, k, h, t)) return stop;
        const double D = t.D, alpha = t.alpha, P = t.P;
        // 8 .. 10. Lead line and the resultant at the pole head.
        tau = std::atan(div(finite(v.L1 * cosXi), finite(finite(v.L1 * sinXi) + D / 2)));
        HeadResultant(t, tau, n, R, eta);
        // 11. Guy angle.
        if (face) {
            // Slope of the plane through the two guys that share a face lift, over half the width
            // D1. With L1 = 4, ξ = 0, D / 2 = 3 and D1 = 10 the run is 5 and ρ is 45°.
            rho = std::atan(div(finite(2 * sqrtChecked(finite(sq(finite(v.L1 * cosXi)) +
                                                              sq(finite(finite(v.L1 * sinXi) + D / 2))))),
                                v.D1));
        }
        // 12. Guy and pole forces.
        const double A = finite(finite((Q / 2) * sinXi) + finite(R * std::sin(alpha + xi - eta)));
        // A is the load across the pole at its head, with half of Q acting there. The guys take it
        // up through cos(τ + ξ), and their pull adds A·tan(τ + ξ) to the thrust N. In a two-sided
        // lift the thrust takes both resultants and the whole of Q.
        if (face) {
            if (oneSide) {
                S1 = div(A, finite(2 * std::sin(rho) * std::cos(tau + xi)));
                N = finite(finite(finite(A * std::tan(tau + xi)) + finite(Q * cosXi)) +
                           finite(R * std::cos(alpha + xi - eta)));
            } else {
                S1 = div(finite(R * std::sin(alpha - eta)), finite(2 * std::sin(rho) * std::cos(tau)));
                N = finite(finite(2 * R * std::cos(alpha - eta)) + Q);
            }
        } else {
            S1 = div(finite(R * std::sin(alpha + xi - eta)), std::cos(tau + xi));
            if (oneSide) {
                // On the diagonal one guy lies in the plane of the lift and takes all of A, so the
                // 2·sin ρ of the face lift drops out.
                S1 = div(A, std::cos(tau + xi));
                N = finite(finite(finite(Q * cosXi) + finite(R * std::cos(alpha + xi - eta))) +
                           finite(std::sin(tau + xi) * S1));
            } else {
                S1 = div(finite(R * std::sin(alpha - eta)), std::cos(tau));
                N = finite(finite(2 * R * std::cos(alpha - eta)) + Q);
            }
        }
        // 13, 14. Support ropes.
        L2 = finite(h - v.L1);
        // L2 is the pole length below the tower top, positive because L1 < h was checked. With L2
        // = 5, ξ = 0 and D = 10, λ is 45°, and a diagonal lift with N = 20 gives V1 = 20·0.707 /
        // 1, about 14.1.
        lambda = std::atan(div(finite(2 * L2 * cosXi), D));
        if (face) {
            epsilon = std::atan(div(finite(2 * sqrtChecked(finite(sq(finite(L2 * cosXi)) + sq(D / 2)))), v.D1));
            V1 = div(finite(std::cos(lambda - xi) * N), finite(2 * std::sin(epsilon) * std::sin(2 * lambda)));
        } else {
            V1 = div(finite(std::cos(lambda - xi) * N), std::sin(2 * lambda));
        }

        // 15. The lift's row and trace.
        const LiftForces f{P, t.T1, t.F1, N, S1, V1};
        OutputLift(k, f,
                   {{"D=", D}, {"P=", P}, {"T1=", t.T1}, {"f1=", t.F1}, {"R=", R}, {"N=", N}, {"S1=", S1}, {"L2=", L2},
                    {"V1=", V1}},
                   {{"ξ=", xi}, {"α=", alpha}, {"θ1=", t.theta1}, {"β=", t.beta}, {"τ=", tau}, {"η=", eta},
                    {"ρ=", rho}, {"λ=", lambda}, {"ε=", epsilon}},
                   out);
        // 16. Maxima.
        maxima.take(f);
    }
    // Set only after the last lift, so a stop or a throw leaves the maxima untouched.
    out.maxima = maxima.texts(n);
    return std::nullopt;
}

}  // namespace kesta::calc::i::inner_suspended_pole

/*
 * Checks the inputs of a pole lifting calculation, then works out the tackle, sling, pole, guy and
 * control-rope forces for each lift. Check tests the page values first and then reads the grid row
 * by row, emptying the cells a lift direction does not use. Compute runs the same row checks on a
 * private copy, solves the angles before the forces that depend on them, and collects formatted
 * rows, raw forces, a text trace and the maxima. Both stop at the first failure and return it; a
 * broken calling contract, such as too many lifts or an unchecked row, throws instead.
 */
#include "calc/i/guyed_small_pole.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::guyed_small_pole {

using common::ArcSin;
using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

constexpr const char* Grid = "MSFlexGrid1";
constexpr const char* PageTitle = "检验";
constexpr const char* LiftTitle = "参数错误";

std::string fmt(double v, const char* pattern) { return common::FormatPattern(v, pattern); }

// The values of one lift as its row reads them (the unused ones 0).
struct Lift {
    double H3 = 0, C = 0, M = 0, D1 = 0, H1 = 0, i = 0, w = 0, h2 = 0, b = 0, delta = 0, e = 0;
    double xi = 0;
    std::string direction;
    // Chooses the formulas as well as the inputs: face lifts read b and δ, work with a/√2 and
    // divide the guy pull by 2 sin ρ. M is narrower and belongs to FaceSegment alone.
    bool face() const { return direction == FaceSegment || direction == FacePiece; }
};

// Reads one grid row and records every cell it touches in the caller's Cell, so the last cell read
// is the one a failure points at. Reordering reads therefore moves the reported position.
class RowReader {
public:
    RowReader(Inputs& in, int k, Cell& current) : in_(in), k_(k), current_(current) {}
    const std::string& text(int column) {
        current_ = {k_, column};
        static const std::string empty;
        std::string* cell = at(column);
        return cell ? *cell : empty;
    }
    double number(int column) { return common::LeadingNumber(text(column)); }
    // A list column: its text when it is one of the list's entries, else empty.
    std::string direction() {
        const std::string& t = text(DirectionColumn);
        return t == FaceSegment || t == FacePiece || t == DiagonalPiece ? t : std::string();
    }
    // An unused value: 0, and its cell emptied.
    double erase(int column) {
        current_ = {k_, column};
        if (std::string* cell = at(column)) cell->clear();
        return 0;
    }

private:
    // Lift numbers start at 1 and rows at 0, while columns are used as they are. A missing row
    // gives null, which text() turns into an empty string and erase() ignores.
    std::string* at(int column) {
        const std::size_t index = static_cast<std::size_t>(k_ - 1);
        if (index >= in_.rows.size()) return nullptr;
        return &in_.rows[index][static_cast<std::size_t>(column)];
    }
    Inputs& in_;
    int k_;
    Cell& current_;
};

std::string ask(int k, const char* suffix) { return " 请输入 " + std::to_string(k) + suffix; }
std::string told(int k, const char* suffix) { return std::to_string(k) + suffix; }

// The checks of lift k; the lift's values in lift.
std::optional<CalcFailure> checkLift(Inputs& in, int k, Cell& current, Lift& lift) {
    RowReader row(in, k, current);
    const double h = in.poleLength;
    // Takes the row and column at the moment of the call, so each test has to follow directly the
    // reading it should blame.
    auto fails = [&](const std::string& message) {
        return CalcFailure{message, LiftTitle, MessageStyle::Information, Grid, current.row, current.column};
    };

    lift.H3 = row.number(1);
    if (lift.H3 == 0) return fails(ask(k, " 号就位点高度 H3  "));
    lift.C = row.number(2);
    if (lift.C == 0) return fails(ask(k, " 号就位点至塔中心距离 C "));
    lift.D1 = row.number(4);
    if (lift.D1 == 0) return fails(ask(k, " 号抱杆根处塔身宽 D1  "));
    lift.H1 = row.number(5);
    if (lift.H1 == 0) return fails(ask(k, " 号抱杆根高度 H1  "));
    if (lift.H1 > lift.H3) return fails(told(k, " 号 H1 应小于 H3 "));
    lift.i = row.number(6);
    // Written as a negated "greater than" so that equality fails too: with h = 10, i = 6.9 passes
    // and i = 7 does not. The bound also keeps i/h below 0.7 for the arcsine; i = 3 gives ξ of
    // about 17.5°.
    if (!(0.7 * h > lift.i)) return fails(told(k, "  i 应小于 0.7h "));
    lift.i = row.number(6);
    lift.xi = ArcSin(div(lift.i, h));
    lift.w = row.number(7);
    if (lift.w == 0) return fails(ask(k, " 号塔段重 W  "));
    lift.direction = row.direction();
    if (lift.direction.empty()) return fails(ask(k, " 号起吊方向 "));
    if (lift.direction == FaceSegment) {
        lift.M = row.number(3);
        if (lift.M == 0) return fails(ask(k, " 号就位点至系吊点距离 M "));
    } else {
        lift.M = row.erase(3);
    }
    const double hCosXi = finite(h * std::cos(lift.xi));
    if (lift.face()) {
        lift.b = row.number(9);
        lift.delta = row.number(10);
        // Both zero means no sling spread and passes; one alone fails, because β is computed from
        // 2δ/b and its sine later divides the tackle force.
        if ((lift.b == 0) != (lift.delta == 0)) return fails(told(k, " 号 b 与 δ 不能只有一个为零 ! "));
        if (!(hCosXi > lift.delta)) return fails(told(k, " 号 δ 应小于 h cosξ "));
    } else {
        lift.b = row.erase(9);
        lift.delta = row.erase(10);
    }
    // Read after δ although its column comes earlier: the headroom test below needs both, and its
    // failure should point at h2. With h cosξ = 10, H3 = 20, H1 = 15, h2 = 2 and δ = 0 the
    // headroom is 3 and passes.
    lift.h2 = row.number(8);
    if (lift.h2 == 0) return fails(ask(k, " 号吊钩至塔段底距离 h2  "));
    if (!(finite(finite(finite(hCosXi - lift.H3) + lift.H1) - lift.h2) - lift.delta > 0))
        return fails(told(k, " 号 h cosξ - H3 + H1 - H2 - δ 应大于零 "));
    lift.e = row.number(AnchorColumn);
    if (lift.e == 0) return fails(told(k, " 号塔中心至控制大绳地锚距离 e  "));
    return std::nullopt;
}

double sq(double x) { return finite(std::pow(x, 2)); }

void tooManyLifts() { throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "lift number"); }

}  // namespace

// Changes the caller's grid by emptying unused cells, even when a later test fails. A page failure
// leaves current untouched, since no row has been read yet.
std::optional<CalcFailure> Check(Inputs& in, Cell& current) {
    auto page = [](const char* message, const char* focus) {
        return CalcFailure{message, PageTitle, MessageStyle::Information, focus, 0, 0};
    };
    if (in.liftCount == 0) return page(" 请选择 起吊次数 ", "");
    if (in.poleLength == 0) return page(" 请输入 抱杆长度 h ", "Text_h");
    if (in.poleWeight == 0) return page(" 请输入 抱杆(含滑车组)自重 Q ", "Text_q");
    if (in.anchorDistance == 0) return page(" 请输入 塔中心至抱杆拉线地锚距离 a ", "Text_a");
    if (in.blockLines == 0) return page(" 请输入 滑车组工作绳数 ", "");
    for (int k = 1; k <= in.liftCount; ++k) {
        // The per-lift arrays hold twenty lifts.
        if (k > MaxLifts) tooManyLifts();
        Lift lift;
        if (auto failure = checkLift(in, k, current, lift)) return failure;
    }
    return std::nullopt;
}

// Appends to out, so pass an empty one. When an anchor test fails at a later lift, the rows of the
// earlier lifts stay in out and the maxima are not set.
std::optional<CalcFailure> Compute(const Inputs& checked, Statics& out) {
    // The row checks empty cells as they read; the copy keeps that away from the caller's const
    // inputs.
    Inputs in = checked;
    const double h = in.poleLength;
    const double Q = in.poleWeight;
    const double a = in.anchorDistance;
    const double n = in.blockLines;
    const double limit = common::Pi / 2;
    // β and ρ keep their value from the lift before when a lift does not need them.
    double beta = 0, rho = 0;
    // Starting from zero, a negative force never becomes a maximum. Each force is tracked
    // separately, so the six may come from different lifts.
    double Pmax = 0, T1max = 0, Nmax = 0, Smax = 0, Fmax = 0, fmax = 0;

    for (int k = 1; k <= in.liftCount; ++k) {
        if (k > MaxLifts) tooManyLifts();
        Cell ignored;
        Lift v;
        if (checkLift(in, k, ignored, v))
            throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "unchecked lift");
        const double xi = v.xi;
        const bool face = v.face();
        const double sinXi = std::sin(xi), cosXi = std::cos(xi);
        const double hSin = finite(h * sinXi), hCos = finite(h * cosXi);

        // 1, 2. Control-rope and tackle angles.
        const double theta1 = std::atan(div(finite(v.h2 + v.H3), finite(finite(v.e - v.C) - v.M)));
        // The anchor test that follows keeps θ1 + α below 90°, where the cosine dividing P and F
        // reaches zero. For D1/2 + C = 3, M = 0, ξ = 0 and headroom 3, α is 45°; with θ1 = 26.6°,
        // P is about 2.83 w and F about 2.24 w.
        const double alpha = std::atan(div(finite(finite(finite(v.D1 / 2 + v.C) + v.M) - hSin),
                                           finite(finite(finite(hCos - v.H3) + v.H1) - v.h2)));
        // 3. The control-rope anchor must lie far enough.
        if (theta1 <= 0 || limit - theta1 <= alpha)
            return CalcFailure{told(k, " 号 e 太小 "), LiftTitle, MessageStyle::Information, Grid, k, AnchorColumn};
        // 4, 5. Guy angle; the guy anchors must lie far enough.
        const double root2 = sqrtChecked(2.0);
        const double A = face ? div(a, root2) : a;
        // θ + ξ must stay below 90°, because N and S both divide by its cosine; hence the test
        // that follows.
        const double theta = std::atan(div(finite(hCos + v.H1), finite(finite(A - v.D1 / 2) + hSin)));
        if (limit - xi <= theta)
            return CalcFailure{" 塔中心至抱杆拉线地锚距离 a 太小! ", LiftTitle, MessageStyle::Information, "", 0, 0};
        // 6, 7. Tackle.
        const double P = div(finite(v.w * std::cos(theta1)), std::cos(theta1 + alpha));
        const double T = P;
        // 8. Sling.
        double T1 = T;
        // Without a spread T1 stays equal to T. With b = 2 and δ = 1, β is 45° and T1 is T/1.414,
        // about 0.71 T.
        if (face && v.b != 0) {
            beta = std::atan(div(finite(2 * v.delta), v.b));
            T1 = div(T, finite(2 * std::sin(beta)));
        }
        // 9. Pole.
        const double N = finite(finite(finite(div(std::cos(theta - alpha), std::cos(theta + xi)) + div(1, n)) * P) +
                                finite(Q * cosXi));
        // 10. Guy.
        const double pull = finite(finite(Q * sinXi / 2) + finite(P * std::sin(alpha + xi)));
        double S = 0;
        // For a face lift the pull is shared by a symmetric pair, hence 2 sin ρ: at ρ = 45° S is
        // about 0.71 of the single-guy value.
        if (face) {
            const double reduced = div(a, root2);
            rho = std::atan(div(sqrtChecked(finite(sq(finite(finite(reduced - v.D1 / 2) + hSin)) + sq(finite(hCos + v.H1)))),
                                reduced));
            S = div(pull, finite(2 * std::sin(rho) * std::cos(theta + xi)));
        } else {
            S = div(pull, std::cos(theta + xi));
        }
        // 11, 12. Control rope and each line of the tackle.
        const double F = div(finite(v.w * std::sin(alpha)), std::cos(theta1 + alpha));
        // The same share P/n is already part of N; P = 20 on 4 lines gives 5.
        const double f = div(P, n);

        // 13, 14. The lift's row and trace.
        out.resultRows.push_back({std::to_string(k), fmt(P, "0.0"), fmt(T1, "0.0"), fmt(N, "0.0"), fmt(S, "0.0"),
                                  fmt(F, "0.0"), fmt(f, "0.0")});
        out.forces.push_back({P, T1, N, S, F, f});
        std::vector<std::string>& t = out.trace;
        t.push_back("序号= " + std::to_string(k));
        t.push_back("ξ=" + common::FormatAngleDms(xi));
        // The trace labels differ from the variables: F is printed as "f=" and f as "f1=".
        const std::pair<const char*, double> numbers[] = {{"P=", P}, {"T=", T}, {"T1=", T1}, {"N=", N},
                                                          {"S=", S}, {"f=", F}, {"f1=", f}};
        for (const auto& [name, value] : numbers) t.push_back(name + fmt(value, "0.000"));
        // For a lift that did not compute β or ρ, the trace shows the value carried over from an
        // earlier lift, or 0; its forces do not use it.
        const std::pair<const char*, double> angles[] = {
            {"θ1=", theta1}, {"α=", alpha}, {"θ=", theta}, {"β=", beta}, {"ρ=", rho}};
        for (const auto& [name, value] : angles) t.push_back(name + common::FormatAngleDms(value));
        // The explicit length 2 keeps the NUL in the string; built from the bare literal it would
        // end after "\r".
        t.push_back(std::string("\r\0", 2));
        t.push_back(std::string("\r\0", 2));

        // 15. Maxima.
        if (Pmax < P) Pmax = P;
        if (T1max < T1) T1max = T1;
        if (Nmax < N) Nmax = N;
        if (Smax < S) Smax = S;
        if (Fmax < F) Fmax = F;
        if (fmax < f) fmax = f;
    }
    out.maxima = {fmt(Pmax, "0.0"), fmt(T1max, "0.0"), fmt(Nmax, "0.0"),
                  fmt(Smax, "0.0"), fmt(Fmax, "0.0"),  fmt(fmax, "0.0")};
    return std::nullopt;
}

}  // namespace kesta::calc::i::guyed_small_pole

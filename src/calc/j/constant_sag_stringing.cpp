/*
 * Checks the inputs and finds, distance by distance, the horizontal tension that keeps the line's
 * lowest point at height B. Run builds one Iteration and, for each traction distance, lets settle
 * repeat passes with the coefficients of leftPass or rightPass; jointAtLowest then turns the
 * settled H into D, which decides the change of branch. H and y live in the Iteration and are the
 * starting values of the next settle, so distances must run in ascending order. Check belongs
 * before Run, which does not repeat it.
 */
#include "calc/j/constant_sag_stringing.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::constant_sag {

using common::ArithmeticError;

namespace {

CalcFailure missing(const char* text, const char* focus) {
    return CalcFailure{text, "缺少参数", MessageStyle::Information, focus};
}

CalcFailure wrong(const char* text) { return CalcFailure{text, "参数错误", MessageStyle::Information, "Text_b"}; }

[[noreturn]] void fault(ArithmeticError::Kind kind, const char* what) { throw ArithmeticError(kind, what); }

// The span, the weights and the iteration's state.
struct Iteration {
    // Held by reference, as are the hooks: the caller's Inputs must outlive the run.
    const Inputs& in;
    double hs = 0, cb = 0, delta = 0;
    double H = 10.0, x = 0, y = 0;
    bool right = false;
    long passes = 0;
    const Hooks* hooks = nullptr;
    bool stopped = false;

    explicit Iteration(const Inputs& i) : in(i) {
        // The sign of hs comes from the chosen side alone: positive when the tension-machine side
        // is the lower one.
        hs = in.side == SideLow ? std::fabs(in.h) : -std::fabs(in.h);
        cb = common::div(in.L, common::sqrtChecked(common::finite(in.L * in.L + hs * hs)));
        delta = in.w1 - common::div(in.w, in.n);
    }

    // The passes of one distance on one branch. Each pass sets H := |H| − (C − B − y), then x
    // and y from H. Both branch formulas are written per distance as x = x0 − xh·H and
    // y = (p1·x + p0 − p2·x²) / H − (hs / L)·x, so that a pass divides once.
    struct Pass {
        double x0, xh, p0, p1, p2;
    };

    // The lowest point lies on the rope here, hence w / n in p2. At a = 0 on a level span x is L /
    // 2 and y the rope's plain mid-span sag.
    Pass leftPass(double a) const {
        const double n = in.n, L = in.L, w = in.w;
        const double a2 = a * a;
        return Pass{L / 2 - n * delta * a2 / (2 * L * w), n * hs * cb / (L * w), delta * a2 / (2 * cb),
                    L * w / (2 * cb * n) - delta * a2 / (2 * cb * L), w / (2 * cb * n)};
    }

    // The lowest point lies on the conductors here, hence w1 in p2. At a = L the rope's weight
    // drops out and x0 is again L / 2.
    Pass rightPass(double a) const {
        const double n = in.n, L = in.L, w = in.w, w1 = in.w1;
        const double bend = 2 - a / L;
        const double share = w / (n * w1);
        return Pass{(bend * (a / 2) * n * delta / w + L / 2) * share, n * hs * cb / (L * w) * share, 0,
                    delta * a * bend / (2 * cb) + L * w / (2 * cb * n), w1 / (2 * cb)};
    }

    // Repeats the passes of one branch until the lowest point lies at B (within 1 mm). False
    // when the poll stopped the run.
    bool settle(const Pass& p) {
        const double target = in.C - in.B;
        const double slope = hs / in.L;
        if (!std::isfinite(p.x0) || !std::isfinite(p.xh) || !std::isfinite(p.p0) || !std::isfinite(p.p1) ||
            !std::isfinite(p.p2))
            fault(ArithmeticError::Kind::Overflow, "iteration");
        long untilPoll = PassesPerPoll;
        do {
            // Too much sag (y above target) raises H, too little lowers it. The first pass of a
            // run, with C − B = 8, gives 10 − 8 = 2.
            H = std::fabs(H) - (target - y);
            if (H == 0) fault(ArithmeticError::Kind::DivisionByZero, "H");
            x = p.x0 - p.xh * H;
            y = (p.p1 * x + p.p0 - p.p2 * x * x) / H - slope * x;
            // A NaN would never meet the loop's closing test, so it has to be caught here.
            if (!std::isfinite(y) || !std::isfinite(x)) fault(ArithmeticError::Kind::Overflow, "iteration");
            if (++passes > MaxPassesPerDistance) fault(ArithmeticError::Kind::Overflow, "passes");
            if (--untilPoll == 0) {
                untilPoll = PassesPerPoll;
                if (hooks && hooks->poll && hooks->poll()) return false;
            }
        } while (!(std::fabs(target - y) <= 0.001));
        return true;
    }

    // D: the traction distance at which the joint reaches the lowest point.
    double jointAtLowest() const {
        const double n = in.n, L = in.L, w = in.w;
        const double nd = n * delta;
        // Needs the H just settled. Level span, L = 400, n = 1, w1 = 15, w = 10: root = √1.5 and D
        // ≈ 179.8, so with 50 m steps the branch changes at a = 200.
        const double root =
            common::sqrtChecked(common::finite(1 + (2 * nd / (L * w)) * (L / 2 - n * H * hs / (L * w))));
        return common::finite(common::div(L * w, nd) * (root - 1));
    }
};

}  // namespace

// Zero counts as not entered, except for h, which has its own flag.
std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.n == 0) return missing(" 请选择: 导线根数 ", "");
    if (in.w1 == 0) return missing(" 请输入: 导线每米自重 w1(N/m) ", "Text_w1");
    if (in.w == 0) return missing(" 请输入: 牵引钢丝绳每米自重 w(N/m) ", "Text_w");
    if (in.C == 0) return missing(" 请输入: 放线端悬挂点高度 C(m) ", "Text_c");
    if (!in.hGiven) return missing(" 请输入: 悬挂点高差 h (无高差请输入零) ", "Text_h");
    if (in.h != 0 && in.side.empty()) return missing(" 请选择: 放线端悬挂点相对高低 ", "");
    if (in.L == 0) return missing(" 请输入: 档距 L(m) ", "Text_L");
    if (in.B == 0) return missing(" 请输入: 线绳要求最低高度 B(m) ", "Text_b");
    if (in.side == SideLow && in.B >= in.C) return wrong(" 线绳要求最低高度 B 应小于 C ");
    if (in.side == SideHigh && in.C - in.h <= in.B) return wrong(" 线绳要求最低高度 B 应小于 C - h ");
    return std::nullopt;
}

double Step(double L) {
    if (L <= 1000) return 50;
    // 1500 m gives 100, 3000 m gives 200; just above 1000 m the result is already 100, so the step
    // cannot become 0.
    return 100 * std::floor(L / 20 / 100 + 0.5);
}

std::string DistanceText(const Row& r) { return common::FormatPattern(r.a, "###0"); }
std::string TensionText(const Row& r) { return common::FormatPattern(r.H, "###0"); }

std::vector<std::string> TraceItems(const Row& r) {
    return {"a=" + common::FormatPattern(r.a, "0.000"), "x=" + common::FormatPattern(r.x, "0.000"),
            "H=" + common::FormatPattern(r.H, "0.000"), "D=" + common::FormatPattern(r.D, "0.000")};
}

bool Run(const Inputs& in, const Hooks& hooks) {
    Iteration it(in);
    it.hooks = &hooks;
    const double step = Step(in.L);
    for (double a = 0; a <= in.L; a += step) {
        it.passes = 0;
        double D = 0;
        if (!it.right) {
            if (!it.settle(it.leftPass(a))) return false;
            D = it.jointAtLowest();
            if (a > D) it.right = true;
        }
        // Not an else: the distance that passes D is settled again on the right branch, starting
        // from the left branch's H, and its passes count both.
        if (it.right) {
            if (!it.settle(it.rightPass(a))) return false;
            D = it.jointAtLowest();
        }
        // Asked before the row is handed over, so a stop here leaves this settled distance
        // unlisted.
        if (hooks.progress && hooks.progress(a)) return false;
        if (hooks.row) hooks.row(Row{a, it.x, it.H, D, it.right, it.passes});
    }
    return true;
}

// With no poll or progress hook nothing can stop the run, so its result is ignored; a fault still
// throws and the rows are lost.
std::vector<Row> RunAll(const Inputs& in) {
    std::vector<Row> rows;
    Hooks hooks;
    hooks.row = [&](const Row& r) { rows.push_back(r); };
    Run(in, hooks);
    return rows;
}

}  // namespace kesta::calc::j::constant_sag

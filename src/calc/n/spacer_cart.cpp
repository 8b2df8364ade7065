#include "calc/n/spacer_cart.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::n::spacer_cart {

namespace {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::sqrtChecked;

const char* const Missing = "缺少参数";

Failure plain(const std::string& text, const std::string& focus = {}) {
    return Failure{text, Missing, MessageStyle::Plain, focus};
}

[[noreturn]] void notSettled(const char* what) { throw ArithmeticError(ArithmeticError::Kind::Overflow, what); }

}  // namespace

// ---- the grid ---------------------------------------------------------------------------------

SpanColumn ColumnOf(const Spans& spans, int column) {
    if (column <= spans.left) return {SpanColumn::Side::Left, spans.left - column + 1};
    if (column == spans.left + 1) return {SpanColumn::Side::Cart, 0};
    return {SpanColumn::Side::Right, column - spans.left - 1};
}

int ColumnOfLeft(const Spans& spans, int k) { return spans.left - k + 1; }
int ColumnOfRight(const Spans& spans, int k) { return spans.left + 1 + k; }

std::string ColumnHeading(const Spans& spans, int column) {
    const SpanColumn c = ColumnOf(spans, column);
    switch (c.side) {
    case SpanColumn::Side::Left: return "左" + std::to_string(c.k) + "档";
    case SpanColumn::Side::Cart: return "飞车档";
    case SpanColumn::Side::Right: break;
    }
    return "右" + std::to_string(c.k) + "档";
}

int DataColumnWidth(const Spans& spans, int labelColumnTwips) {
    const int dataColumns = spans.left + spans.right + 1;
    return static_cast<int>(std::nearbyint(static_cast<double>(9000 - labelColumnTwips) / dataColumns));
}

double SearchStepFor(double longest) {
    if (longest < 100 || longest > 1200) return 0;
    if (longest <= 200) return 0.1;
    if (longest <= 300) return 0.05;
    if (longest <= 400) return 0.01;
    if (longest <= 500) return 0.005;
    if (longest <= 600) return 0.001;
    if (longest <= 700) return 0.0005;
    if (longest <= 1000) return 0.00005;
    return 0.0000001;
}

// ---- the first page -------------------------------------------------------------------------------

FirstPageOutcome CheckFirstPage(const FirstPage& p) {
    FirstPageOutcome out;
    const Spans& s = p.spans;
    auto gridFailure = [&](const std::string& text, int column) {
        Failure f = plain(text, GridName);
        f.row = 1;
        f.column = column;
        out.failure = f;
        return out;
    };
    double longest = 0;
    for (int k = 1; k <= s.left; ++k) {
        if (s.leftLength[k] == 0)
            return gridFailure(" 请输入:飞车档之左第 " + std::to_string(k) + " 档档距 ", ColumnOfLeft(s, k));
        longest = std::max(longest, s.leftLength[k]);
    }
    if (s.cartLength == 0) return gridFailure(" 请输入:飞车档档距 ", s.left + 1);
    for (int k = 1; k <= s.right; ++k) {
        if (s.rightLength[k] == 0)
            return gridFailure(" 请输入:飞车档之右第 " + std::to_string(k) + " 档档距 ", ColumnOfRight(s, k));
        longest = std::max(longest, s.rightLength[k]);
    }
    longest = std::max(longest, s.cartLength);
    out.searchStep = SearchStepFor(longest);
    if (out.searchStep == 0) {
        out.failure = Failure{" 档距应在 100m 至 1200m 之间 ", "程序计算范围限制", MessageStyle::Plain, {}};
        return out;
    }
    struct Rule {
        bool fails;
        const char* text;
        const char* focus;
    };
    const Rule rules[] = {
        {p.cartWeight == 0, " 请输入: 飞车自重(N) ", "Text_G飞车"},
        {p.operatorWeight == 0, " 请输入: 飞车中操作员重(N) ", "Text_G人"},
        {!p.fittingsGiven, " 请输入: 飞车中携带金具重(无金具可输零) ", "Text_G金具"},
        {!p.toolsGiven, " 请输入: 飞车中携带工具重(无工具可输零) ", "Text_G工具"},
        {p.lineTypeName.empty(), " 请选择: 承担飞车架空线 ", ""},
        {p.breakingTension == 0, " 请输入: 飞车所在架空线破坏张力(N) ", "Text_Hp"},
        {p.tensionWithoutCart == 0, " 请输入: 飞车所在架空线无飞车时水平张力(N) ", "Text_H0"},
        {p.carryingLineCount == 0, " 请选择: 承担飞车架空线根数: ", ""},
        {p.stringLength == 0, " 请输入: 悬垂绝缘子长度(m) ", "Text_λ"},
        {p.stringWeight == 0, " 请输入: 悬垂绝缘子自重(N/m) ", "Text_g"},
    };
    for (const Rule& r : rules)
        if (r.fails) {
            out.failure = plain(r.text, r.focus);
            return out;
        }
    return out;
}

// ---- the second page ------------------------------------------------------------------------------

std::optional<Failure> CheckSecondPage(const Input& in) {
    if (in.highEnd.empty()) return plain(" 请选择: 左右悬挂点高低 ");
    if (in.voltage.empty()) return plain(" 请选择: 被跨越线路电压 ");
    if (in.L == 0) return plain(" 请输入: 左侧悬挂点高度 L(m) ", "Text_L");
    if (in.N == 0) return plain(" 请输入: 被跨越线路高度 N(m) ", "Text_n");
    if (in.b == 0) return plain(" 请输入: 飞车高度 b(m) ", "Text_b");
    if (in.a == 0) return plain(" 请输入: 跨越处距左侧悬挂点水平距离 a(m) ", "Text_a");
    if (in.a >= in.spans.cartLength)
        return plain(" 跨越处距离 a 不会大于飞车所在档档距  " + common::NumberText(in.spans.cartLength) + "m", "Text_a");
    return std::nullopt;
}

std::optional<double> AllowedClearance(const std::string& voltage) {
    struct Row {
        const char* text;
        double clearance;
    };
    static const Row rows[] = {{"0-10kV", 2.0}, {"22-44kV", 3.5}, {"60-110kV", 4.0}, {"154-220kV", 5.0}, {"330kV", 6.0}};
    for (const Row& r : rows)
        if (voltage == r.text) return r.clearance;
    return std::nullopt;
}

std::string ClearanceCaption(double clearance) {
    return "允许最小间距(m):" + std::string(clearance >= 0 ? " " : "") + common::NumberText(clearance);
}

// ---- the chain ------------------------------------------------------------------------------------

namespace {

class ChainRun {
public:
    explicit ChainRun(const Input& in) : in_(in), nw_(in.n * in.w), nH0_(in.n * in.H0) {
        const Spans& s = in.spans;
        for (int k = 2; k <= 10; ++k) {
            ch_.l[k] = 0;
            ch_.c[k] = 1;
        }
        auto put = [&](int k, double length, double height) {
            ch_.l[k] = length;
            ch_.c[k] = div(length, sqrtChecked(length * length + height * height));
        };
        for (int j = 1; j <= s.left; ++j) put(6 - j, s.leftLength[j], s.leftHeight[j]);
        put(6, s.cartLength, s.cartHeight);
        for (int j = 1; j <= s.right; ++j) put(6 + j, s.rightLength[j], s.rightHeight[j]);
        ch_.P = finite(1.25 * in.operatorWeight + in.toolsWeight + in.fittingsWeight + in.cartWeight);
        for (int k = 2; k <= 10; ++k) ch_.H[k] = nH0_;
        for (int k = 2; k <= 9; ++k) ch_.sigma[k] = 0;
        if (s.left >= 1) ch_.H[6 - s.left] = finite(nH0_ + in.s);
        if (s.right >= 1) ch_.H[6 + s.right] = finite(nH0_ + in.s);
    }

    Chain& chain() { return ch_; }
    double nw() const { return nw_; }
    double nH0() const { return nH0_; }

    // One span step of side span k towards the cart span: the swing of its inner tower and
    // the tension of the next span.
    double spanStep(int k, int inner, int outer, int next) {
        const double l = ch_.l[k], c = ch_.c[k];
        const double S = l / c + div(nw_ * nw_ * l * l * l * c, 24 * nH0_ * nH0_);
        const double Hk = ch_.H[k];
        const double a1 = div(24 * Hk * Hk, c * c * nw_ * nw_);
        const double a2 = div(24 * Hk * Hk * S, nw_ * nw_ * c);
        double sigma = ch_.sigma[inner];
        const double sigmaOuter = outer >= 2 && outer <= 9 ? ch_.sigma[outer] : 0.0;
        for (int step = 0;; ++step) {
            if (step >= MaxNewtonSteps) notSettled("string swing");
            const double x = l + sigma - sigmaOuter;
            const double F = x * x * x + a1 * x - a2;
            const double dF = 3 * x * x + a1;
            const double delta = div(F, dF);
            sigma = finite(sigma - delta);
            if (std::fabs(delta) <= 0.0001) break;
        }
        if (settle_) {
            // One step past the stopping rule, where the step is already tiny.
            const double x = l + sigma - sigmaOuter;
            sigma = finite(sigma - div(x * x * x + a1 * x - a2, 3 * x * x + a1));
        }
        ch_.sigma[inner] = sigma;
        double V = nw_ * l / (2 * c) + nw_ * ch_.l[next] / (2 * ch_.c[next]) + in_.G / 2;
        const double l6 = ch_.l[6];
        if (inner == 5) V += ch_.P * div(l6 - in_.a, l6);
        if (inner == 6) V += ch_.P * div(in_.a, l6);
        return finite(Hk + V * sigma / sqrtChecked(in_.lambda * in_.lambda - sigma * sigma));
    }

    // The left chain from its fixed end: H_L.
    double leftChain() {
        const int m = in_.spans.left;
        double HL = 0;
        for (int k = 6 - m; k <= 5; ++k) {
            const double next = spanStep(k, k, k - 1, k + 1);
            if (k == 5)
                HL = next;
            else
                ch_.H[k + 1] = next;
        }
        return HL;
    }

    // The right chain from its fixed end: H_R.
    double rightChain() {
        const int m = in_.spans.right;
        double HR = 0;
        for (int k = 6 + m; k >= 7; --k) {
            const double next = spanStep(k, k - 1, k, k - 1);
            if (k == 7)
                HR = next;
            else
                ch_.H[k - 1] = next;
        }
        return HR;
    }

    // The chains evaluated from swings at rest, each swing settled one Newton step past its
    // stopping rule: the value then depends on the tensions alone (the same tensions give the
    // same value to the last bit, on either side), and it agrees with the walk's, whose Newton
    // solutions start from the nearly equal swings of the pass before, to rounding.
    double leftChainAtRest() {
        for (int k = 6 - in_.spans.left; k <= 5; ++k) ch_.sigma[k] = 0;
        settle_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{settle_};
        return leftChain();
    }
    double rightChainAtRest() {
        for (int k = 6; k <= 5 + in_.spans.right; ++k) ch_.sigma[k] = 0;
        settle_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{settle_};
        return rightChain();
    }

    // The point-load factor over the horizontal length lp.
    double K(double lp) const {
        const double P = ch_.P, a = in_.a;
        return 1 + div(12 * a * P, nw_ * nw_ * lp * lp) * (div(P, lp) + nw_) * (1 - div(a, lp));
    }

    // H_c: the cart span's tension from the balance of its wire length.
    double cartTension() const {
        const double l6 = ch_.l[6], c6 = ch_.c[6];
        const double swing = ch_.sigma[5] + ch_.sigma[6];
        const double lp = l6 - swing;
        const double top = nw_ * nw_ * lp * lp * lp * c6 * K(lp) / 24;
        const double bottom = div(nw_ * nw_ * l6 * l6 * l6 * c6, 24 * nH0_ * nH0_) + swing / c6;
        return sqrtChecked(finite(div(top, bottom)));
    }

    // Without side spans: the state equation of the cart span between two fixed ends.
    double stateEquation() const {
        const double l6 = ch_.l[6], c6 = ch_.c[6];
        const double C = finite(in_.E * (in_.n * in_.A) * nw_ * nw_ * l6 * l6 * c6 * c6 * c6);
        const double CK = finite(C * K(l6));
        const double constant = div(C, 24 * nH0_ * nH0_);
        double H = nH0_;
        for (int step = 0;; ++step) {
            if (step >= MaxNewtonSteps) notSettled("state equation");
            const double before = H;
            const double F = H - div(CK, 24 * H * H) - nH0_ + constant;
            const double dF = 1 + div(CK, 12 * H * H * H);
            const double delta = div(F, dF);
            H = finite(H - delta);
            if (std::fabs(delta) <= 0.0001) return before;
        }
    }

private:
    const Input& in_;
    Chain ch_;
    double nw_, nH0_;
    bool settle_ = false;
};

// The passes of the search step the outermost tensions by s, each step one floating-point
// addition. Within one binade all additions of the same s add the same rounded amount, so the
// tension after k steps is found in whole runs, and only the steps near a binade's ends are
// added one at a time: the value is the one that k additions leave. Negative k steps down.
double steppedTension(double start, double step, long long k) {
    if (k < 0) {
        k = -k;
        step = -step;
    }
    double x = start;
    while (k > 0) {
        const double x1 = finite(x + step);
        const double inc = x1 - x;
        if (inc == 0) return x;  // the step falls below the tension's last digit
        // Steps left within the binade of |x|, away from zero or towards it.
        const double ax = std::fabs(x);
        int e = 0;
        std::frexp(ax, &e);  // |x| lies in [2^(e-1), 2^e)
        const bool away = (x > 0) == (step > 0);
        const double room = ax == 0 ? 0 : (away ? std::ldexp(1.0, e) - ax : ax - std::ldexp(1.0, e - 1)) / std::fabs(inc);
        if (k < 8 || !(room > 16) || (x1 + step) - x1 != inc) {
            x = x1;
            --k;
            continue;
        }
        const long long n = std::min<long long>(k, static_cast<long long>(std::min(room, 4.0e15)) - 8);
        x += static_cast<double>(n) * inc;
        k -= n;
    }
    return x;
}

// The search over whole steps of one tension, from start: evaluate(T) gives the difference d
// at tension T; while |d| > 1 the walk moves the tension by one step, upwards when d > 0, and d
// falls as the tension rises. The result is the first step the walk accepts. A probe that
// fails counts as beyond the accepted step (the walk would have failed there first).
struct Found {
    double tension;  // the accepted step's tension
    double d;        // its difference
};

template <class Evaluate>
Found firstStep(double start, double step, Evaluate&& evaluate) {
    const double d0 = evaluate(start);
    if (std::fabs(d0) <= 1) return {start, d0};
    const double dir = d0 > 0 ? 1.0 : -1.0;
    auto tensionAt = [&](double k) { return steppedTension(start, dir * step, static_cast<long long>(k)); };
    // reached(k): the walk has come to the band (or past it, or to a failure) at step k.
    auto reached = [&](double k) {
        try {
            const double d = evaluate(tensionAt(k));
            return dir * d <= 1;
        } catch (const ArithmeticError&) {
            return true;
        }
    };
    double lo = 0, hi = 1;
    while (!reached(hi)) {
        lo = hi;
        hi *= 2;
        if (hi > MaxSearchSteps) notSettled("search");
    }
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        if (reached(mid))
            hi = mid;
        else
            lo = mid;
    }
    // The accepted step evaluated last, so that the chain holds its state.
    const double T = tensionAt(hi);
    const double d = evaluate(T);  // a failure here is the walk's failure
    if (std::fabs(d) > 1) notSettled("search passes the band");
    return {T, d};
}

struct Stop {};
struct FallBack {};

// The walk of both outermost tensions, with side spans on both sides.
//
// In each outer pass the left chain gives H_L; inner passes then step the right tension by s
// towards H_R = H_L, each stepping before it tests, until |H_R − H_L| ≤ 1 N; the cart span's
// balance gives H_c, and the left tension steps by s towards H_c = H_L. The walk ends at the
// first outer pass with |H_c − H_L| ≤ 1 N.
//
// The inner passes of an outer pass start where the pass before left the right tension, so the
// step they accept depends on the walk's history. H_R rises with the right tension, so they
// accept the first step of the band within 1 N of H_L counted from where they start: its near
// edge when they start outside it, else the step they start on; and they leave the tension one
// step on towards H_L. When H_L moves the band by more than one right step per outer pass, the
// right tension trails at the band's near edge; when by less, it catches up with the crossing
// H_R = H_L and steps to and fro across it, and which side it stands on then follows from the
// parity of its history.
//
// In the walk's coordinate x (the right step count, its sign turned so that the band moves
// up) and with b = x − t at outer pass t, one outer pass reads
//     a = clamp(b, λ_t, η_t),    b' = a when a ≤ φ_t, else a − 2,
// where L = λ + t is the band's first step, K = φ + t the last step that steps up and
// U = η + t the band's last step. On stretches over which λ and φ each move one way only, the
// passes fold into closed forms, provided the edge that does not drive never binds:
//     floor:    a_τ = max(b_p, λ_p, λ_τ)                  (the band's lower edge drives)
//     ceiling:  b_τ = min(b_p, G_P(min(φ_p, φ_{τ−1})))   (the crossing drives; G_P(v) is the
//               largest number ≤ v of b_p's parity)
// No stretch steps down from above the crossing: the state never stands more than one step
// above it (b ≤ φ + 1). The walk starts with both outermost tensions one step above n·H0, so at
// the first pass H_R − H_L is that step times the difference of the two chains' gains, less
// than one right step (the left chain's gain is above 0); after that a state above the crossing
// steps down by 2 per pass while φ falls by at most 1, since H_L moves one way over the walk,
// and the band's first step lies at most one above the crossing. (A state that stood higher
// would still be followed, by single passes.)
// λ and φ turn where the band's speed passes one right step per outer pass; the search finds
// those turns, describes the walk stretch by stretch with the closed forms (single passes
// where none applies), finds the first outer pass that ends the walk by doubling and halving
// over the pass count, and walks the passes before it one by one to confirm that it is the
// first. A walk that the closed forms do not fit (strings so stiff that the band holds few
// steps) is walked pass by pass, as is the walk once it turns back.
class BothSidesWalk {
public:
    BothSidesWalk(ChainRun& run, const Input& in, long& evaluations, std::function<void(double)> progress,
                  std::function<void()> checkStop)
        : run_(run),
          ch_(run.chain()),
          evaluations_(evaluations),
          progress_(std::move(progress)),
          checkStop_(std::move(checkStop)),
          outerLeft_(6 - in.spans.left),
          outerRight_(6 + in.spans.right),
          s_(in.s),
          startL_(ch_.H[outerLeft_]),
          startR_(ch_.H[outerRight_]),
          initial_(ch_) {}

    // The walk: returns H_c of its last pass and leaves the chain as the walk leaves it.
    double run() {
        try {
            return search();
        } catch (const FallBack&) {
            return passByPass();
        }
    }

private:
    // The progress of an outer pass with difference d, and between the passes the stop button.
    void report(double d) {
        lastD_ = d;
        progress_(d);
    }
    void tick() {
        if (++ticks_ % 1024 == 0) progress_(lastD_);
        checkStop_();
    }

    static constexpr long long MaxSteps = static_cast<long long>(MaxSearchSteps);
    // Single passes the description may take before the walk is walked pass by pass instead.
    static constexpr long long SinglePassBudget = 1 << 16;
    // Outer passes of a walk walked pass by pass, and of the walk once it turned back.
    static constexpr long long MaxPassByPass = 200'000'000;
    static constexpr long long MaxTurnedPasses = 1'000'000;
    static constexpr long long ShortRun = 8;  // stretches this short are taken pass by pass

    struct LeftEval {
        bool ok = false;
        double HL = 0, sigma5 = 0;
    };
    struct RightEval {
        bool ok = false;
        double HR = 0, sigma6 = 0;
    };
    // The band of right steps within 1 N of H_L at one outer pass.
    struct Band {
        bool ok = false;     // the left chain holds at this pass
        bool empty = false;  // no right step lies within the band
        double HL = 0;
        long long lo = 0, kappa = 0, hi = 0;  // right steps: the band's first, the last that steps up, the band's last
        long long L = 0, K = 0, U = 0;        // the same in the walk's coordinate
        double f = 0, g = 0;                  // λ and φ with the fraction of a step at which H_R passes the level
    };
    enum class Rule { Single, Floor, Ceiling };
    struct Stretch {
        long long p, q;  // the outer passes it describes
        Rule rule;
        long long b0;     // the state entering pass p
        std::size_t at;   // Single: index of pass p's entering state in single_
    };
    struct Pass {
        enum Kind { Goes, Accepts, TurnsBack, Fails } kind = Fails;
        double d = 0;
        long long u = 0;      // the right step accepted
        long long next = 0;   // the right step the inner passes leave
    };

    double leftTension(long long t) const { return steppedTension(startL_, dir_ * s_, t - 1); }
    double rightTension(long long j) const { return steppedTension(startR_, s_, j); }

    const LeftEval& leftAt(long long t) {
        if (auto it = left_.find(t); it != left_.end()) return it->second;
        LeftEval e;
        const Chain saved = ch_;
        try {
            ++evaluations_;
            ch_.H[outerLeft_] = leftTension(t);
            e.HL = run_.leftChainAtRest();
            e.sigma5 = ch_.sigma[5];
            e.ok = true;
        } catch (const ArithmeticError&) {
            ch_ = saved;
        }
        return left_.emplace(t, e).first->second;
    }

    const RightEval& rightAt(long long j) {
        if (auto it = right_.find(j); it != right_.end()) return it->second;
        RightEval e;
        const Chain saved = ch_;
        try {
            ++evaluations_;
            ch_.H[outerRight_] = rightTension(j);
            e.HR = run_.rightChainAtRest();
            e.sigma6 = ch_.sigma[6];
            e.ok = true;
        } catch (const ArithmeticError&) {
            ch_ = saved;
        }
        return right_.emplace(j, e).first->second;
    }

    // H_c of outer pass t with the right chain at step j; nullopt when it fails.
    std::optional<double> cartAt(long long t, long long j) {
        const LeftEval& l = leftAt(t);
        const RightEval& r = rightAt(j);
        if (!l.ok || !r.ok) return std::nullopt;
        ch_.sigma[5] = l.sigma5;
        ch_.sigma[6] = r.sigma6;
        try {
            return run_.cartTension();
        } catch (const ArithmeticError&) {
            return std::nullopt;
        }
    }

    // The smallest step at which pred holds, pred being false below it and true from it on.
    template <class Pred>
    long long firstTrue(Pred&& pred, long long guess) {
        long long below = 0, above = 0;
        if (pred(guess)) {
            above = guess;
            for (long long step = 1;; step *= 2) {
                if (step > MaxSteps) notSettled("search");
                if (!pred(above - step)) {
                    below = above - step;
                    break;
                }
                above -= step;
            }
        } else {
            below = guess;
            for (long long step = 1;; step *= 2) {
                if (step > MaxSteps) notSettled("search");
                if (pred(below + step)) {
                    above = below + step;
                    break;
                }
                below += step;
            }
        }
        while (above - below > 1) {
            const long long m = below + (above - below) / 2;
            if (pred(m))
                above = m;
            else
                below = m;
        }
        return above;
    }

    // Where to look for the band at pass t: from the nearest bands found before.
    struct Guess {
        long long kappa = 0, below = 1, above = 1;
    };
    Guess guessAt(long long t) const {
        auto usable = [](const Band& b) { return b.ok && !b.empty; };
        const std::pair<const long long, Band>* lower = nullptr;
        const std::pair<const long long, Band>* lower2 = nullptr;
        const std::pair<const long long, Band>* upper = nullptr;
        const std::pair<const long long, Band>* upper2 = nullptr;
        auto it = band_.lower_bound(t);
        for (auto j = it; j != band_.end() && !upper2; ++j)
            if (usable(j->second)) (upper ? upper2 : upper) = &*j;
        for (auto j = it; j != band_.begin() && !lower2;) {
            --j;
            if (usable(j->second)) (lower ? lower2 : lower) = &*j;
        }
        Guess g;
        auto line = [&](const auto* a, const auto* b) {
            const double slope = static_cast<double>(b->second.kappa - a->second.kappa) / static_cast<double>(b->first - a->first);
            return a->second.kappa + static_cast<long long>(std::llround(slope * static_cast<double>(t - a->first)));
        };
        const auto* near = lower ? lower : upper;
        if (!near) return g;
        if (lower && upper && upper->first - t < t - lower->first) near = upper;
        if (lower && upper)
            g.kappa = line(lower, upper);
        else if (lower && lower2)
            g.kappa = line(lower2, lower);
        else if (upper && upper2)
            g.kappa = line(upper, upper2);
        else
            g.kappa = near->second.kappa;
        g.below = std::max<long long>(1, near->second.kappa - near->second.lo + 1);
        g.above = std::max<long long>(1, near->second.hi - near->second.kappa);
        return g;
    }

    const Band& bandAt(long long t) {
        if (auto it = band_.find(t); it != band_.end()) return it->second;
        Band b;
        const LeftEval& le = leftAt(t);
        if (le.ok) {
            b.ok = true;
            const double HL = b.HL = le.HL;
            auto stepsDown = [&](long long j) {
                const RightEval& r = rightAt(j);
                return !r.ok || r.HR > HL;
            };
            auto reached = [&](long long j) {
                const RightEval& r = rightAt(j);
                return !r.ok || r.HR > HL || HL - r.HR <= 1;
            };
            auto beyond = [&](long long j) {
                const RightEval& r = rightAt(j);
                return !r.ok || (r.HR > HL && r.HR - HL > 1);
            };
            const Guess g = guessAt(t);
            b.kappa = firstTrue(stepsDown, g.kappa + 1) - 1;
            b.lo = firstTrue(reached, b.kappa + 1 - g.below);
            b.hi = firstTrue(beyond, b.kappa + g.above + 1) - 1;
            b.empty = b.lo > b.hi;
            // Where H_R passes a level between steps j and j + 1, as a fraction of the step.
            auto frac = [&](long long j, double level) {
                const RightEval& r0 = rightAt(j);
                const RightEval& r1 = rightAt(j + 1);
                if (!r0.ok || !r1.ok || !(r1.HR > r0.HR)) return 0.5;
                return std::clamp((level - r0.HR) / (r1.HR - r0.HR), 0.0, 1.0);
            };
            if (dir_ > 0) {
                b.L = b.lo;
                b.K = b.kappa;
                b.U = b.hi;
                b.f = static_cast<double>(b.L - t) - 1 + frac(b.lo - 1, HL - 1);
                b.g = static_cast<double>(b.K - t) + frac(b.kappa, HL);
            } else {
                b.L = -b.hi;
                b.K = -b.kappa - 1;
                b.U = -b.lo;
                b.f = static_cast<double>(b.L - t) - frac(b.hi, HL + 1);
                b.g = static_cast<double>(b.K - t) + 1 - frac(b.kappa, HL);
            }
        }
        return band_.emplace(t, b).first->second;
    }

    bool usable(const Band& b) const { return b.ok && !b.empty; }

    // One outer pass of the walk, t ≥ 2, entered in state b.
    Pass passAt(long long t, long long b) {
        Pass p;
        const Band& B = bandAt(t);
        if (!usable(B)) return p;
        const long long enter = dir_ * (t + b);
        if (!rightAt(enter).ok) return p;  // the inner passes evaluate their first step first
        p.u = std::clamp(enter, B.lo, B.hi);
        const std::optional<double> Hc = cartAt(t, p.u);
        if (!Hc) return p;
        p.d = *Hc - B.HL;
        p.next = p.u <= B.kappa ? p.u + 1 : p.u - 1;
        if (std::fabs(p.d) <= 1)
            p.kind = Pass::Accepts;
        else if (dir_ * p.d < -1)
            p.kind = Pass::TurnsBack;
        else
            p.kind = Pass::Goes;
        return p;
    }

    long long stateAfter(long long t, const Pass& p) const { return dir_ * p.next - (t + 1); }

    static long long parity(long long v) { return ((v % 2) + 2) % 2; }
    // The largest number not above v of parity P.
    static long long ofParity(long long P, long long v) { return v - ((v - P) % 2 + 2) % 2; }

    long long lambda(long long t) { return bandAt(t).L - t; }
    long long phi(long long t) { return bandAt(t).K - t; }
    long long eta(long long t) { return bandAt(t).U - t; }

    // A single pass in the walk's coordinate.
    long long singleNext(long long t, long long b) {
        const long long a = std::clamp(b, lambda(t), eta(t));
        return a > phi(t) ? a - 2 : a;
    }

    // The state entering pass t ∈ [s.p, s.q + 1].
    long long entering(const Stretch& s, long long t) {
        if (t == s.p) return s.b0;
        switch (s.rule) {
        case Rule::Single: return single_[s.at + static_cast<std::size_t>(t - s.p)];
        case Rule::Floor: return std::max({s.b0, lambda(s.p), lambda(t - 1)});
        case Rule::Ceiling: break;
        }
        return std::min(s.b0, ofParity(parity(s.b0), std::min(phi(s.p), phi(t - 1))));
    }

    // The state entering outer pass t ≥ 2, or nullopt when the walk cannot reach it.
    std::optional<long long> stateAt(long long t) {
        build(t);
        if (deadAt_ >= 0 && t > deadAt_) return std::nullopt;
        if (t == frontier_) return frontierB_;
        auto it = std::upper_bound(stretches_.begin(), stretches_.end(), t, [](long long v, const Stretch& s) { return v < s.p; });
        return entering(*std::prev(it), t);
    }

    void push(const Stretch& s, long long next) {
        stretches_.push_back(s);
        frontier_ = s.q + 1;
        frontierB_ = next;
    }

    void single(long long t, long long b) {
        if (++singles_ > SinglePassBudget) throw FallBack{};
        const long long next = singleNext(t, b);
        if (!stretches_.empty() && stretches_.back().rule == Rule::Single && stretches_.back().q == t - 1) {
            stretches_.back().q = t;
            single_.push_back(next);
            frontier_ = t + 1;
            frontierB_ = next;
            return;
        }
        const std::size_t at = single_.size();
        single_.push_back(b);
        single_.push_back(next);
        push({t, t, Rule::Single, b, at}, next);
    }

    // Directions of λ and φ over a stretch between turns: 1 rising, -1 falling, 0 level.
    static constexpr int Unknown = 2;
    static int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
    static bool monotone(int dir) { return dir != Unknown; }
    static bool rises(int dir) { return dir == 0 || dir == 1; }
    static bool falls(int dir) { return dir == 0 || dir == -1; }

    bool wide(const Band& B) const { return usable(B) && B.U - B.L >= 4; }

    // Passes [t, q] by the floor rule from state b.
    bool tryFloor(long long t, long long q, long long b, int fdir, int gdir) {
        const Band& Bt = bandAt(t);
        const Band& Bq = bandAt(q);
        if (!monotone(fdir) || !monotone(gdir) || !wide(Bt) || !wide(Bq) || b > phi(t)) return false;
        const long long a = std::max({b, lambda(t), lambda(q)});
        const bool apart = a <= std::min(phi(t), phi(q));
        const bool together = rises(fdir) && rises(gdir) && Bt.L <= Bt.K && Bq.L <= Bq.K;
        if (!apart && !together) return false;
        push({t, q, Rule::Floor, b, 0}, a);
        return true;
    }

    // Passes [t, q] by the ceiling rule from state b.
    bool tryCeiling(long long t, long long q, long long b, int fdir, int gdir) {
        const Band& Bt = bandAt(t);
        const Band& Bq = bandAt(q);
        if (!monotone(fdir) || !monotone(gdir) || !wide(Bt) || !wide(Bq)) return false;
        if (b < lambda(t) || b > phi(t) + 2 || b > eta(t)) return false;
        if (Bt.U - Bt.K < 1 || Bq.U - Bq.K < 1) return false;
        const long long low = std::min(b, ofParity(parity(b), std::min(phi(t), phi(q))));
        const bool apart = low >= std::max(lambda(t), lambda(q));
        const bool together = falls(fdir) && falls(gdir) && Bt.K - Bt.L >= 1 && Bq.K - Bq.L >= 1;
        if (!apart && !together) return false;
        push({t, q, Rule::Ceiling, b, 0}, low);
        return true;
    }

    // Describes the passes from the frontier up to q, within one stretch between turns.
    void describe(long long q, int fdir, int gdir) {
        while (frontier_ <= q && deadAt_ < 0) {
            tick();
            const long long t = frontier_, b = frontierB_;
            if (!usable(bandAt(t))) {
                deadAt_ = t;
                return;
            }
            if (q - t < ShortRun) {
                single(t, b);
                continue;
            }
            if (tryFloor(t, q, b, fdir, gdir) || tryCeiling(t, q, b, fdir, gdir)) continue;
            describe(t + (q - t) / 2, fdir, gdir);
        }
    }

    // The turns of λ and φ over passes [a, b]: where the smooth companions f and g turn.
    void addTurns(long long a, long long b) {
        turns_.push_back(a);
        const long long n = std::max<long long>(1, std::min<long long>(48, b - a));
        std::vector<long long> at;
        for (long long i = 0; i <= n; ++i) {
            const long long t = a + static_cast<long long>(static_cast<double>(b - a) * static_cast<double>(i) / static_cast<double>(n));
            if (at.empty() || t > at.back()) at.push_back(t);
        }
        // A pass at which the left chain fails ends the sampled stretch (the walk dies there).
        for (std::size_t i = 0; i < at.size(); ++i) {
            tick();
            if (bandAt(at[i]).ok) continue;
            long long good = i ? at[i - 1] : a, bad = at[i];
            while (bad - good > 1) {
                const long long m = good + (bad - good) / 2;
                if (bandAt(m).ok)
                    good = m;
                else
                    bad = m;
            }
            at.resize(i);
            if (at.empty() || at.back() < good) at.push_back(good);
            b = bad;
            break;
        }
        for (int which = 0; which < 2; ++which) {
            auto value = [&](long long t) {
                const Band& B = bandAt(t);
                return which == 0 ? B.f : B.g;
            };
            int last = 0;
            for (std::size_t i = 1; i + 1 < at.size(); ++i) {
                const int before = sign(value(at[i]) - value(at[i - 1]));
                if (before) last = before;
                const int after = sign(value(at[i + 1]) - value(at[i]));
                if (!last || !after || after == last) continue;
                turns_.push_back(extreme(at[i - 1], at[i + 1], last > 0, value));
            }
        }
        turns_.push_back(b);
        std::sort(turns_.begin(), turns_.end());
        turns_.erase(std::unique(turns_.begin(), turns_.end()), turns_.end());
        turnsEnd_ = b;
    }

    // The pass in [lo, hi] at which value is largest (highest) or smallest, by golden section.
    template <class Value>
    long long extreme(long long lo, long long hi, bool highest, Value&& value) {
        auto better = [&](long long x, long long y) { return highest ? value(x) > value(y) : value(x) < value(y); };
        constexpr double r = 0.381966011250105;
        long long x1 = lo + std::llround(r * static_cast<double>(hi - lo));
        long long x2 = hi - std::llround(r * static_cast<double>(hi - lo));
        while (hi - lo > 6) {
            tick();
            if (better(x1, x2)) {
                hi = x2;
                x2 = x1;
                x1 = lo + std::llround(r * static_cast<double>(hi - lo));
            } else {
                lo = x1;
                x1 = x2;
                x2 = hi - std::llround(r * static_cast<double>(hi - lo));
            }
            if (x1 >= x2) {
                x1 = lo + (hi - lo) / 3;
                x2 = hi - (hi - lo) / 3;
            }
        }
        long long best = lo;
        for (long long x = lo + 1; x <= hi; ++x)
            if (better(x, best)) best = x;
        return best;
    }

    // Describes the walk up to pass t (or to the pass at which it dies).
    void build(long long t) {
        while (frontier_ <= t && deadAt_ < 0) {
            if (frontier_ > turnsEnd_) addTurns(turnsEnd_, std::max(t, 2 * turnsEnd_));
            auto it = std::upper_bound(turns_.begin(), turns_.end(), frontier_);
            long long p0 = 0, p1 = 0;
            if (it == turns_.end()) {
                p0 = p1 = turns_.back();
            } else {
                p1 = *it;
                p0 = *std::prev(it);
            }
            if (p1 < frontier_) {  // the frontier stands on the last turn
                single(frontier_, frontierB_);
                continue;
            }
            const Band& B0 = bandAt(p0);
            const Band& B1 = bandAt(p1);
            const int fdir = usable(B0) && usable(B1) ? sign(B1.f - B0.f) : Unknown;
            const int gdir = usable(B0) && usable(B1) ? sign(B1.g - B0.g) : Unknown;
            describe(p1, fdir, gdir);
        }
    }

    // The first outer pass at or after 2 for which event holds, event being false before it.
    template <class Event>
    long long firstPass(long long near, Event&& event) {
        long long below = 1, above = 0;
        if (near < 2) near = 2;
        if (event(near)) {
            above = near;
            for (long long step = 1;; step *= 2) {
                const long long c = above - step;
                if (c <= 1) break;
                if (!event(c)) {
                    below = c;
                    break;
                }
                above = c;
            }
        } else {
            below = near;
            for (long long step = 1;; step *= 2) {
                if (step > MaxSteps) notSettled("search");
                if (event(below + step)) {
                    above = below + step;
                    break;
                }
                below += step;
            }
        }
        while (above - below > 1) {
            const long long m = below + (above - below) / 2;
            if (event(m))
                above = m;
            else
                below = m;
        }
        return above;
    }

    double search() {
        // Pass 1, from the starting tensions.
        const Band& B1 = bandAt(1);
        if (!B1.ok) notSettled("left chain");
        if (B1.empty) notSettled("inner passes do not settle");
        if (!rightAt(0).ok) notSettled("right chain");
        const long long u1 = std::clamp<long long>(0, B1.lo, B1.hi);
        const std::optional<double> Hc1 = cartAt(1, u1);
        if (!Hc1) notSettled("cart span");
        const double d1 = *Hc1 - B1.HL;
        report(d1);
        const long long next1 = u1 <= B1.kappa ? u1 + 1 : u1 - 1;
        if (std::fabs(d1) <= 1) return finish(1, u1, next1);
        dir_ = d1 > 0 ? 1 : -1;
        band_.clear();  // the walk's coordinate follows its direction
        frontier_ = 2;
        frontierB_ = dir_ * next1 - 2;

        // Roughly where the walk ends: with the right tension at the crossing.
        auto roughly = [&](long long t) {
            tick();
            const Band& B = bandAt(t);
            if (!usable(B)) return true;
            const std::optional<double> Hc = cartAt(t, B.kappa);
            if (!Hc) return true;
            report(*Hc - B.HL);
            return dir_ * (*Hc - B.HL) <= 1;
        };
        const long long near = firstPass(2, roughly);
        addTurns(2, std::max<long long>(near + near / 4 + 64, 16));

        // The first pass at which the walk accepts, turns back or fails.
        auto ends = [&](long long t) {
            tick();
            const std::optional<long long> b = stateAt(t);
            if (!b) return true;
            const Pass p = passAt(t, *b);
            if (p.kind != Pass::Fails) report(p.d);
            return p.kind != Pass::Goes;
        };
        const long long found = firstPass(near, ends);

        // The passes before it one by one: the first that ends the walk.
        for (long long window = 64;; window *= 4) {
            const long long from = std::max<long long>(2, found - window);
            std::optional<long long> b = stateAt(from);
            if (!b) throw FallBack{};
            for (long long t = from; t <= found; ++t) {
                tick();
                const Pass p = passAt(t, *b);
                if (p.kind != Pass::Goes) {
                    if (t == from && from > 2) break;  // it may end still earlier
                    return ended(t, p);
                }
                *b = stateAfter(t, p);
                // The description and the single passes must agree.
                if (t < found) {
                    const std::optional<long long> described = stateAt(t + 1);
                    if (!described || *described != *b) throw FallBack{};
                }
            }
            if (from == 2) throw FallBack{};
        }
    }

    double ended(long long t, const Pass& p) {
        switch (p.kind) {
        case Pass::Accepts: return finish(t, p.u, p.next);
        case Pass::TurnsBack: return turnedBack(t, p);
        default: break;
        }
        notSettled("search");
    }

    // The walk after it turned back: pass by pass over the outer passes it comes to again. A
    // state it was in before means that it never ends.
    double turnedBack(long long t, Pass p) {
        std::set<std::pair<long long, long long>> seen;
        for (long long n = 0; n < MaxTurnedPasses; ++n) {
            tick();
            // The left tension steps up when d > 0: one pass on in the walk's direction or back.
            t += (p.d > 0) == (dir_ > 0) ? 1 : -1;
            const long long j = p.next;
            if (!seen.insert({t, j}).second) break;
            const Band& B = bandAt(t);
            if (!usable(B) || !rightAt(j).ok) notSettled("search");
            p.u = std::clamp(j, B.lo, B.hi);
            const std::optional<double> Hc = cartAt(t, p.u);
            if (!Hc) notSettled("search");
            p.d = *Hc - B.HL;
            p.next = p.u <= B.kappa ? p.u + 1 : p.u - 1;
            if (std::fabs(p.d) <= 1) return finish(t, p.u, p.next);
        }
        notSettled("search turns to and fro");
    }

    // The chain as the walk leaves it after its last pass t, the right chain at step u and the
    // right tension left at step next.
    double finish(long long t, long long u, long long next) {
        const double TL = leftTension(t);
        ch_.H[outerLeft_] = TL;
        const double HL = run_.leftChainAtRest();
        const double TR = rightTension(u);
        ch_.H[outerRight_] = TR;
        run_.rightChainAtRest();
        evaluations_ += 2;
        const double Hc = run_.cartTension();
        ch_.H[outerLeft_] = finite(TL + (Hc > HL ? s_ : -s_));
        ch_.H[outerRight_] = finite(TR + (next > u ? s_ : -s_));
        return Hc;
    }

    // The walk itself, pass by pass, from the starting tensions.
    double passByPass() {
        ch_ = initial_;
        double Hc = 0, d = 0;
        long long passes = 0;
        do {
            if (++passes > MaxPassByPass) notSettled("search");
            if (passes % 256 == 1) tick();
            ++evaluations_;
            const double HL = run_.leftChain();
            double HR = 0;
            long long inner = 0;
            do {
                if (++inner > MaxPassByPass) notSettled("inner search");
                ++evaluations_;
                HR = run_.rightChain();
                ch_.H[outerRight_] = finite(ch_.H[outerRight_] + (HR > HL ? -s_ : s_));
            } while (std::fabs(HR - HL) > 1);
            Hc = run_.cartTension();
            d = Hc - HL;
            ch_.H[outerLeft_] = finite(ch_.H[outerLeft_] + (Hc > HL ? s_ : -s_));
            if (passes % 256 == 1) report(d);
        } while (std::fabs(d) > 1);
        return Hc;
    }

    ChainRun& run_;
    Chain& ch_;
    long& evaluations_;
    std::function<void(double)> progress_;
    std::function<void()> checkStop_;
    double lastD_ = 0;
    long long ticks_ = 0;
    const int outerLeft_, outerRight_;
    const double s_, startL_, startR_;
    const Chain initial_;
    int dir_ = 1;

    std::unordered_map<long long, LeftEval> left_;
    std::unordered_map<long long, RightEval> right_;
    std::map<long long, Band> band_;
    std::vector<long long> turns_;
    long long turnsEnd_ = 2;
    std::vector<Stretch> stretches_;
    std::vector<long long> single_;
    long long singles_ = 0;
    long long frontier_ = 2, frontierB_ = 0, deadAt_ = -1;
};

std::string fixed3(double v) { return common::FormatPattern(v, "0.000"); }

}  // namespace

std::optional<Results> Calculate(const Input& in, const Poll& poll) {
    ChainRun run(in);
    Chain& ch = run.chain();
    const int mL = in.spans.left, mR = in.spans.right;
    const double s = in.s;
    Results r;

    // Progress: once per outer pass; the first pass sets the bar's maximum.
    bool first = true;
    float barMax = 0;
    bool stopped = false;
    auto progress = [&](double d) {
        if (stopped) return;
        if (first) {
            barMax = static_cast<float>(std::fabs(d) + 1);
            first = false;
        }
        const float value = std::fabs(barMax - static_cast<float>(d));
        if (poll && poll(barMax, value)) stopped = true;
    };
    double H6 = 0;
    if (mL == 0 && mR == 0) {
        H6 = run.stateEquation();
    } else {
        const int outerLeft = 6 - mL, outerRight = 6 + mR;
        const double startLeft = ch.H[outerLeft], startRight = ch.H[outerRight];
        double Hc = 0;
        try {
            if (mL >= 1 && mR >= 1) {
                BothSidesWalk walk(run, in, r.evaluations, progress, [&] {
                    if (stopped) throw Stop{};
                });
                Hc = walk.run();
            } else {
                // One side: its chain against the cart span's balance (the other tower stays fixed).
                const bool left = mL >= 1;
                const int outerSpan = left ? outerLeft : outerRight;
                auto outer = [&](double T) {
                    if (stopped) throw Stop{};
                    // The state of a chain before a probe that fails is put back.
                    const Chain saved = ch;
                    try {
                        ++r.evaluations;
                        ch.H[outerSpan] = T;
                        const double H = left ? run.leftChainAtRest() : run.rightChainAtRest();
                        Hc = run.cartTension();
                        const double d = Hc - H;
                        progress(d);
                        return d;
                    } catch (const ArithmeticError&) {
                        ch = saved;
                        throw;
                    }
                };
                const Found f = firstStep(left ? startLeft : startRight, s, outer);
                ch.H[outerSpan] = finite(f.tension + (f.d > 0 ? s : -s));
            }
        } catch (const Stop&) {
            return std::nullopt;
        }
        if (stopped) return std::nullopt;
        H6 = Hc;
    }
    ch.H[6] = H6;
    r.H6 = H6;

    // The results.
    const double l6 = ch.l[6], c6 = ch.c[6];
    const double nw = run.nw(), nH0 = run.nH0();
    double h6 = in.spans.cartHeight;
    if (in.highEnd == LeftHigher) h6 = -std::fabs(h6);
    if (in.highEnd == RightHigher) h6 = std::fabs(h6);
    r.signedCartHeight = h6;
    const double lp = l6 - ch.sigma[5] - ch.sigma[6];
    const double cp = div(lp, sqrtChecked(lp * lp + h6 * h6));
    const double P = ch.P, a = in.a;
    const double ya = finite(a * (div(nw * lp, 2 * H6 * cp) + div((lp - a) * P, lp * H6) - div(h6, lp)) -
                             div(a * a * nw, 2 * H6 * cp));
    const double y = finite(in.L - ya - in.b - in.N);
    const double load = div(l6 * (nw / c6 + div(P, l6)), 2 * nH0);
    r.lambdaMin = std::atan(finite(div(std::fabs(h6), l6) - load));
    r.lambdaMax = std::atan(finite(div(std::fabs(h6), l6) + load));
    r.ya = ya;
    r.y = y;
    const double perWire = div(H6, in.n);
    r.H6Text = common::NumberText(std::floor(perWire));
    const double allowed = div(in.Hp, 2.5);
    r.HmaxCaption = "允许最大张力(N/根): " + common::NumberText(allowed);
    r.H6Red = !(allowed >= perWire);
    r.yText = common::FormatPattern(y, "######0.00");
    r.yRed = !(y >= in.Ymin);
    r.lambdaMinText = common::FormatAngleDms(r.lambdaMin);
    r.lambdaMaxText = common::FormatAngleDms(r.lambdaMax);
    for (int k = 2; k <= 9; ++k) r.trace.push_back("σ" + std::to_string(k) + "=" + fixed3(ch.sigma[k]));
    for (int k = 2; k <= 10; ++k) r.trace.push_back("H" + std::to_string(k) + "=" + fixed3(ch.H[k]));
    r.trace.push_back("ya=" + fixed3(ya));
    r.trace.push_back("\r");
    r.chain = ch;
    return r;
}

}  // namespace kesta::calc::n::spacer_cart

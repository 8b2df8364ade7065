#include "calc/n/spacer_cart.h"

#include <algorithm>
#include <cmath>

#include "common/routines/arith.h"
#include "common/routines/number_text.h"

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
};

// The search over whole steps of one tension, from start: evaluate(T) gives the difference d
// at tension T; while |d| > 1 the walk moves the tension by one step, upwards when d > 0. The
// result is the first step the walk accepts. A probe that fails counts as beyond the accepted
// step (the walk would have failed there first).
struct Found {
    double tension;  // the accepted step's tension
    double d;        // its difference
};

template <class Evaluate>
Found firstStep(double start, double step, Evaluate&& evaluate) {
    const double d0 = evaluate(start);
    if (std::fabs(d0) <= 1) return {start, d0};
    const double dir = d0 > 0 ? 1.0 : -1.0;
    auto tensionAt = [&](double k) { return finite(start + dir * k * step); };
    // reached(k): the walk has come to the band (or past it, or to a failure) at step k.
    std::optional<double> lastD;
    auto reached = [&](double k) {
        try {
            const double d = evaluate(tensionAt(k));
            lastD = d;
            return dir * d <= 1;
        } catch (const ArithmeticError&) {
            lastD.reset();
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

// The step of the right chain at which its tension crosses the left chain's: the walk of the
// inner passes follows the left chain's tension step by step from there.
template <class Evaluate>
Found crossingStep(double start, double step, Evaluate&& evaluate) {
    // diff(T) = H_L − H_R falls as T rises.
    const double d0 = evaluate(start);
    const double dir = d0 >= 0 ? 1.0 : -1.0;
    auto tensionAt = [&](double k) { return finite(start + dir * k * step); };
    auto crossed = [&](double k) {
        try {
            return dir * evaluate(tensionAt(k)) < 0;
        } catch (const ArithmeticError&) {
            return true;
        }
    };
    double lo = 0, hi = 1;
    while (!crossed(hi)) {
        lo = hi;
        hi *= 2;
        if (hi > MaxSearchSteps) notSettled("inner search");
    }
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        if (crossed(mid))
            hi = mid;
        else
            lo = mid;
    }
    // lo is on the start's side, hi beyond; the nearer one to the balance is accepted.
    double dHi = 0;
    bool hiFails = false;
    try {
        dHi = evaluate(tensionAt(hi));
    } catch (const ArithmeticError&) {
        hiFails = true;
    }
    const double dLo = evaluate(tensionAt(lo));
    const bool takeHi = !hiFails && std::fabs(dHi) < std::fabs(dLo);
    const double T = tensionAt(takeHi ? hi : lo);
    const double d = takeHi ? evaluate(T) : dLo;
    if (std::fabs(d) > 1) notSettled("inner search passes the band");
    return {T, d};
}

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
    struct Stop {};

    double H6 = 0;
    if (mL == 0 && mR == 0) {
        H6 = run.stateEquation();
    } else {
        const int outerLeft = 6 - mL, outerRight = 6 + mR;
        const double startLeft = ch.H[outerLeft], startRight = ch.H[outerRight];
        double Hc = 0;
        // The state of a chain before a probe that fails is put back, so that the next probe
        // starts its swings from a sound pass.
        auto guarded = [&](auto&& body) {
            const Chain saved = ch;
            try {
                return body();
            } catch (const ArithmeticError&) {
                ch = saved;
                throw;
            }
        };
        try {
            if (mL >= 1 && mR >= 1) {
                double rightStart = startRight;
                auto outer = [&](double T) {
                    if (stopped) throw Stop{};
                    return guarded([&] {
                        ++r.evaluations;
                        ch.H[outerLeft] = T;
                        const double HL = run.leftChain();
                        auto inner = [&](double TR) {
                            return guarded([&] {
                                ++r.evaluations;
                                ch.H[outerRight] = TR;
                                return HL - run.rightChain();
                            });
                        };
                        const Found f = crossingStep(rightStart, s, inner);
                        // The walk leaves the right tension one step on from the accepted one.
                        rightStart = finite(f.tension + (f.d < 0 ? -s : s));
                        Hc = run.cartTension();
                        const double d = Hc - HL;
                        progress(d);
                        return d;
                    });
                };
                const Found f = firstStep(startLeft, s, outer);
                // The right tension where the walk left it, as the trace shows it.
                ch.H[outerRight] = rightStart;
                ch.H[outerLeft] = finite(f.tension + (f.d > 0 ? s : -s));
            } else {
                // One side: its chain against the cart span's balance (the other tower stays fixed).
                const bool left = mL >= 1;
                const int outerSpan = left ? outerLeft : outerRight;
                auto outer = [&](double T) {
                    if (stopped) throw Stop{};
                    return guarded([&] {
                        ++r.evaluations;
                        ch.H[outerSpan] = T;
                        const double H = left ? run.leftChain() : run.rightChain();
                        Hc = run.cartTension();
                        const double d = Hc - H;
                        progress(d);
                        return d;
                    });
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

/*
 * Solves two coupled unknowns, the rope's horizontal tension and the offset of its lowest point
 * from the anchor, by alternating between a height condition and a vertical force condition until
 * both values repeat. Check has to pass first, because Compute does not test its inputs again and
 * divides by w. Once settled, every result follows from one catenary with parameter c = H/w. If
 * the iteration does not settle, the caller gets a stop message, no result and an untouched trace.
 */
#include "calc/j/balloon_pilot_rope.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::balloon_pilot_rope {

using common::Cosh;
using common::div;
using common::finite;
using common::Sinh;

namespace {

constexpr const char* Missing = "缺少参数";
// The shared step counter's limits: every Newton step and every outer pass that has not settled
// count; an unsettled pass with one balloon gives up past the lower one.
constexpr long StepLimit = 100000;
constexpr long OneBalloonPassLimit = 10000;

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, Missing, MessageStyle::Information, focus};
}

std::string traced(const char* name, double v) { return std::string(name) + common::FormatPattern(v, "0.000"); }

// Carries no data; it is thrown so that the inner Newton loop can leave both nested loops at once.
struct StepLimitReached {};

}  // namespace

bool SeveralBalloons(const std::string& count) { return count == TwoBalloons || count == ThreeOrMore; }

std::optional<CalcFailure> Check(const Inputs& in) {
    // A stored count that is no option's caption chooses none.
    if (in.count != OneBalloon && !SeveralBalloons(in.count)) return missing(" 请选择: 气球个数 ", "");
    const bool several = SeveralBalloons(in.count);
    if (in.w == 0) return missing(" 请输入: 导引绳单位长度重力 w(N/m) ", "Text_w");
    if (in.h == 0) return missing(" 请输入: 气球升空高度 h(m) ", "Text_h");
    if (in.F == 0) return missing(" 请输入: 气球升力 F(N) ", "Text_F升");
    if (!several && in.x == 0) return missing(" 请输入: 地面锚固点间距 x(m) ", "Text_x");
    if (in.Q == 0) return missing(" 请输入: 系留绳等自重 Q(N) ", "Text_Q");
    if (in.Q >= in.F) return missing("  系留绳等自重 Q 应小于 气球升力 F ", "Text_Q");
    if (several && in.xMid == 0) return missing(" 请输入: 左右气球间距 x中(m) ", "Text_x中");
    if (several && in.xEdge == 0) return missing(" 请输入: 气球与地面锚固点间距 x边(m) ", "Text_x边");
    // The lift left after the rope's weight; none left is still enough.
    const double rope = several ? finite(finite(finite(in.xMid / 2) + in.xEdge) + in.h) : finite(in.x + in.h);
    // Rope length is overestimated as horizontal run plus height. For one balloon with x = 100, h
    // = 50 and w = 1 it weighs 150 N, so F = 200 with Q = 50 leaves 0 and passes, while F = 199
    // leaves -1 and stops.
    if (finite(finite(in.F - in.Q) - finite(rope * in.w)) < 0) return missing("  气球升力 F 太小 ", "Text_F升");
    return std::nullopt;
}

Outcome Compute(const Inputs& in, std::vector<std::string>& trace) {
    Outcome out;
    const bool several = SeveralBalloons(in.count);
    const double w = in.w;
    const double b = several ? in.xEdge : in.x / 2;  // anchor to balloon, horizontally
    double tension = 10;   // H张
    double outside = 10;   // x外
    double H = 0, a = 0;   // of the pass that settled
    long N = 0;
    try {
        for (;;) {
            const double H0 = std::fabs(tension);
            const double a0 = std::fabs(outside);
            // The side rope's tension for the lowest point a0 beyond the anchor, by Newton's
            // method on g(T) = w·h + T·cosh(a0·w/T) − T·cosh((a0 + b)·w/T).
            double T = H0;
            for (;;) {
                const double previous = T;
                const double u0 = div(finite(a0 * w), T);
                const double u1 = div(finite(finite(a0 + b) * w), T);
                // The derivative g'(T), using d/dT of T·cosh(k/T) = cosh(u) − u·sinh(u) with u =
                // k/T.
                const double slope = finite(finite(finite(Cosh(u0) - finite(u0 * Sinh(u0))) - Cosh(u1)) +
                                            finite(u1 * Sinh(u1)));
                // A zero slope leaves T unchanged, which also ends the loop below.
                if (slope != 0) {
                    const double g = finite(finite(finite(w * in.h) + finite(T * Cosh(u0))) - finite(T * Cosh(u1)));
                    T = finite(T - div(g, slope));
                }
                if (N > StepLimit) throw StepLimitReached{};
                ++N;
                if (!(std::fabs(finite(previous - T)) > 0.0001)) break;
            }
            tension = T;
            // The side rope's slope at the balloon, from the lift it carries there.
            const double s = several ? finite(div(finite(in.F - in.Q), T) - Sinh(div(finite(finite(in.xMid * 0.5) * w), T)))
                                     : div(finite(finite(in.F - in.Q) * 0.5), T);
            // The balloon lies c·asinh(s) from the lowest point, so subtracting b leaves the part
            // beyond the anchor. With T = 100, w = 2, s = 0.75 and b = 30 this is 50 · 0.693 − 30
            // = 4.66.
            outside = finite(finite(div(T, w) * common::Asinh(s)) - b);
            // The signed new values are compared with the absolute starting ones, so a clearly
            // negative tension or offset cannot settle.
            if (std::fabs(finite(H0 - T)) < 0.001 && std::fabs(finite(a0 - outside)) < 0.001) {
                H = H0;
                a = a0;
                break;
            }
            if (N > (several ? StepLimit : OneBalloonPassLimit)) throw StepLimitReached{};
            ++N;
        }
    } catch (const StepLimitReached&) {
        out.stop = CalcFailure{" 方程无解,请调整参数! ", "", MessageStyle::Information, ""};
        return out;
    }

    Result r;
    const double c = div(H, w);
    r.xOut = a;
    r.H = H;
    r.hOut = finite(c * finite(Cosh(div(a, c)) - 1));
    // The vertical part of the rope's tension at the anchor, a from the lowest point.
    r.P = finite(H * Sinh(div(a, c)));
    r.L = finite(c * finite(Sinh(div(finite(a + b), c)) - Sinh(div(a, c))));
    // Axial tension grows with distance from the lowest point, so the balloon end carries the
    // maximum.
    r.Hmax = finite(H * Cosh(div(finite(a + b), c)));
    if (several) {
        const double half = div(in.xMid, finite(2 * c));
        r.f = finite(c * finite(Cosh(half) - 1));
        r.delta = finite(in.h - r.f);
        r.Lmid = finite(finite(2 * c) * Sinh(half));
        // An outer balloon's net lift is w·(S + Lmid/2), S being the arc from lowest point to
        // balloon, while a middle one holds w·Lmid; the difference is w·(S − Lmid/2). With w = 2,
        // S = 60 and Lmid = 40: 160 − 80 = 80.
        if (in.count == ThreeOrMore)
            r.counterweight = finite(w * finite(finite(c * Sinh(div(finite(a + in.xEdge), c))) - finite(r.Lmid / 2)));
    }
    trace.push_back(traced("x外=", r.xOut));
    trace.push_back(traced("H张=", r.H));
    trace.push_back(traced("h外=", r.hOut));
    trace.push_back(traced("P=", r.P));
    trace.push_back(traced("L=", r.L));
    trace.push_back(traced("Hmax=", r.Hmax));
    if (several) {
        trace.push_back(traced("f=", r.f));
        trace.push_back(traced("Δ=", r.delta));
        trace.push_back(traced("L中=", r.Lmid));
    }
    out.result = r;
    return out;
}

std::string ResultText(double v) { return common::FormatPattern(v, "####0.0"); }

}  // namespace kesta::calc::j::balloon_pilot_rope

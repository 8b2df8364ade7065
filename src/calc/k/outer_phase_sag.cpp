/*
 * Works out how much longer or shorter the two outer spans are than the middle one beside angle
 * towers, then scales the sag to match. Calculate runs Check first and goes on to Compute only if
 * nothing is refused. A caller may use the two separately, but Check has to come first because
 * Compute divides by L. Nothing is kept between calls.
 */
#include "calc/k/outer_phase_sag.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::k::outer_phase_sag {

using common::div;
using common::finite;
using common::FormatPattern;
using common::Pi;
using common::powChecked;

namespace {

Failure plain(const char* message, const char* title, const char* focus) {
    return Failure{message, title, MessageStyle::Plain, focus};
}

double Sin(double x) { return finite(std::sin(finite(x))); }

}  // namespace

std::optional<Failure> Check(const Inputs& in) {
    // B and β are demanded for every mode text except the one-end caption, so an empty or unknown
    // mode demands them too.
    const bool twoTowers = in.mode != ModeOneEnd;
    if (in.A == 0.0) return plain(" 请输入 第一转角塔处挂点间距 A(m) ", "缺少参数", "Text_a");
    if (twoTowers && in.B == 0.0) return plain(" 请输入 第二转角塔处挂点间距 B(m) ", "缺少参数", "Text_b");
    if (in.alpha == 0.0) return plain(" 请输入 第一线路转角α ", "缺少参数", "MaskEdBox_α");
    // The limit itself is accepted: exactly π/2 passes, and only a larger angle is refused.
    if (in.alpha > Pi / 2.0) return plain(" 线路转角α过大 ", "参数错误", "MaskEdBox_α");
    if (twoTowers && in.beta == 0.0) return plain(" 请输入 第二线路转角β ", "缺少参数", "MaskEdBox_β");
    if (twoTowers && in.beta > Pi / 2.0) return plain(" 线路转角β过大 ", "参数错误", "MaskEdBox_β");
    if (in.L == 0.0) return plain(" 请输入 观测档中导线档距 L(m) ", "缺少参数", "Text_L");
    if (in.f == 0.0) return plain(" 请输入 观测档中导线弛度 f(m) ", "缺少参数", "Text_f");
    return std::nullopt;
}

Result Compute(const Inputs& in) {
    const double L = in.L;
    const double a = finite(in.A * Sin(in.alpha / 2.0));
    Result r;
    if (in.mode == ModeOneEnd) {
        // With L = 300, A = 6 and α = 60°, a is 6·0.5 = 3 and the spans are 297 and 303.
        r.innerSpan = finite(L - a);
        r.outerSpan = finite(L + a);
    } else {
        const double b = finite(in.B * Sin(in.beta / 2.0));
        if (in.mode == ModeSameDirection) {
            r.innerSpan = finite(finite(L - a) - b);
            r.outerSpan = finite(finite(L + a) + b);
        } else if (in.mode == ModeLeftThenRight) {
            // The second tower turns the other way, so b works against a: with L = 300, a = 3 and
            // b = 2 the spans are 299 and 301.
            r.innerSpan = finite(finite(L - a) + b);
            r.outerSpan = finite(finite(L + a) - b);
        } else if (in.mode == ModeRightThenLeft) {
            r.innerSpan = finite(finite(L + a) - b);
            r.outerSpan = finite(finite(L - a) + b);
        }
        // Any other mode text (a stored record without one) leaves both spans 0.
    }
    // Sag goes with the square of the span: f = 10 at 297 over 300 gives 10·0.99² = 9.801, and at
    // 303 it gives 10.201.
    r.innerSag = finite(in.f * powChecked(div(r.innerSpan, L), 2));
    r.outerSag = finite(in.f * powChecked(div(r.outerSpan, L), 2));
    r.textInnerSpan = FormatPattern(r.innerSpan, "0.000");
    r.textOuterSpan = FormatPattern(r.outerSpan, "0.000");
    r.textInnerSag = FormatPattern(r.innerSag, "0.000");
    r.textOuterSag = FormatPattern(r.outerSag, "0.000");
    return r;
}

Outcome Calculate(const Inputs& in) {
    if (auto failure = Check(in)) return *failure;
    return Compute(in);
}

Failure RuntimeFailure() {
    return Failure{"数据有误,无法继续计算!", "参数错误", MessageStyle::Information, ""};
}

}  // namespace kesta::calc::k::outer_phase_sag

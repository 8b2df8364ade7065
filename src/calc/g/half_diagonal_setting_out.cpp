/*
 * Screens nine foundation dimensions and turns them into horizontal distances along the half
 * diagonal. Check stops at the first broken rule and names the box to focus; Compute repeats none
 * of those tests, so callers run Check first. Compute works on one axis, adding or subtracting
 * half a width from a shifted centre, and scales by √2 last.
 */
#include "calc/g/half_diagonal_setting_out.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::half_diagonal {

using common::finite;

namespace {

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}
CalcFailure wrong(const char* message, const char* focus) {
    return CalcFailure{message, "参数错误", MessageStyle::Plain, focus};
}

}  // namespace

// Zero counts as not entered. Each comparison follows the zero tests of its operands, so an
// unfilled box is reported as missing, not as a wrong size.
std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.L == 0.0) return missing(" 请输入 基础半根开 L(m) ", "Text_L");
    if (in.M == 0.0) return missing(" 请输入 基础立柱宽度 M(m) ", "Text_M");
    // Equality fails too, since the inner top corner L − M/2 would fall on the centre: L = 3 needs
    // M below 6.
    if (2.0 * in.L <= in.M) return wrong(" 基础立柱宽度 M 不应大于 2倍L ", "Text_M");
    if (in.tgAlpha == 0.0) return missing(" 请输入 立柱单面坡度系数 tgα ", "Text_tgα");
    if (in.h == 0.0) return missing(" 请输入 立柱高度 h(m) ", "Text_h1");
    if (in.H == 0.0) return missing(" 请输入 基础全高 H(m) ", "Text_H");
    if (in.H <= in.h) return wrong(" 基础全高 H 应大于 立柱高度 h ", "Text_H");
    if (in.S == 0.0) return missing(" 请输入 基础底板上平面宽度 S(m) ", "Text_S");
    if (in.S <= in.M) return wrong(" 基础底板上平面宽度 S 应大于 立柱宽度 M ", "Text_S");
    if (in.D == 0.0) return missing(" 请输入 基础底板下平面宽度 D(m) ", "Text_D");
    if (in.D <= in.S) return wrong(" 底板下平面宽度 D 应大于 S ", "Text_D");
    if (in.A == 0.0) return missing(" 请输入 角钢棱顶端半根开 A(m) ", "Text_A");
    if (in.A > in.L + in.M / 2.0) return wrong(" 角钢棱顶端半根开 A 不应大于 L+M/2 ", "Text_A");
    if (in.delta == 0.0) return missing(" 请输入 角钢定位预制块凸出基底高度 Δ(m) ", "Text_Δ");
    if (in.delta > in.H) return wrong(" 角钢定位预制块凸出基底高度 Δ 不应大于 H ", "Text_Δ");
    return std::nullopt;
}

Result Compute(const Inputs& in) {
    const double root2 = std::sqrt(2.0);
    // The offset on each axis, times √2: the distance along the half diagonal.
    const auto diagonal = [root2](double offset) { return finite(root2 * finite(offset)); };
    // With L = 3, tgα = 0.1 and h = 2 the axis has moved to 3.2.
    const double columnBottom = finite(in.h * in.tgAlpha) + in.L;  // the column axis at depth h
    const double slabBottom = finite(in.H * in.tgAlpha) + in.L;    // ... at depth H
    Result r;
    r.Lo = diagonal(in.L + in.M / 2.0);
    r.Lo1 = diagonal(in.L - in.M / 2.0);
    r.L1 = diagonal(columnBottom + in.M / 2.0);
    r.L11 = diagonal(columnBottom - in.M / 2.0);
    r.L2 = diagonal(columnBottom + in.S / 2.0);
    r.L21 = diagonal(columnBottom - in.S / 2.0);
    r.L3 = diagonal(slabBottom + in.D / 2.0);
    r.L31 = diagonal(slabBottom - in.D / 2.0);
    r.L4 = diagonal(slabBottom);
    // The point sits Δ above the base, so its shift is (H − Δ)·tgα: L = 3, H = 3, tgα = 0.1, Δ =
    // 0.2 give 3.28, shown as 4.639.
    r.Lj = diagonal(slabBottom - finite(in.delta * in.tgAlpha));
    r.Lj1 = diagonal(in.A);
    return r;
}

std::string Text(double value) { return common::FormatPattern(value, "0.000"); }

}  // namespace kesta::calc::g::half_diagonal

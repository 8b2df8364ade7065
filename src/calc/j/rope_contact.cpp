/*
 * Finds how far a lower rope's horizontal tension may rise before it comes too close to the
 * conductor above it. Check expects to run first, because Compute divides by H导线 without testing
 * it; ResultText turns the outcome into the displayed text.
 */
#include "calc/j/rope_contact.h"

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::rope_contact {

using common::div;
using common::finite;

namespace {

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Information, focus};
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.W导线 == 0) return missing(" 请输入: 上层导线每米重 W导线(N/m) ", "Text_w导线");
    if (in.W牵 == 0) return missing(" 请输入: 下层牵引钢丝绳每米重 W牵(N/m) ", "Text_W牵");
    if (in.H导线 == 0) return missing(" 请输入: 上层导线水平张力 H导线(kN) ", "Text_H导线");
    if (in.Δ1 == 0) return missing(" 请输入: 左悬挂点高差 Δ1(m) ", "Text_Δ1");
    if (in.Δ2 == 0) return missing(" 请输入: 右悬挂点高差 Δ2(m) ", "Text_Δ2");
    if (in.δ == 0) return missing(" 请输入: 上下应保持最小间距 δ(m) ", "Text_δ");
    if (in.l == 0) return missing(" 请输入: 档距 L(m) ", "Text_L");
    return std::nullopt;
}

Result Compute(const Inputs& in) {
    Result r;
    const double l2 = finite(in.l * in.l);
    // With W导线 = 15, l = 300 and H导线 = 30 the sag is 1350 / 240 = 5.625 m; δ = 3 and Δ1 = Δ2 = 6
    // then give D = 2.625 m.
    r.f导线 = div(finite(finite(in.W导线 * l2) * 0.001), finite(8 * in.H导线));
    r.D = finite(finite(r.f导线 + in.δ) - finite(finite(in.Δ1 + in.Δ2) / 2));
    const double eightD = finite(8 * r.D);
    if (eightD > 0) r.Hmax = div(finite(finite(in.W牵 * l2) * 0.001), eightD);
    return r;
}

std::string ResultText(const Result& r) { return r.Hmax ? common::FormatPattern(*r.Hmax, "#####0.0") : "无限制"; }

}  // namespace kesta::calc::j::rope_contact

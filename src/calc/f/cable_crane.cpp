/*
 * Check looks for absent inputs and Compute then works through a chain of closed formulas, each
 * using the results before it. Compute does not repeat the checks, so a zero span or sag ratio
 * that reaches it ends in an arithmetic error instead of a message. Forces are in kN throughout,
 * and rope weights are brought from N/m to kN/m by the factor 0.001.
 */
#include "calc/f/cable_crane.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::f::cable_crane {

using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

// Multiplies goods and trolley together: 20 kN and 2 kN count as 22 × 1.31 = 28.82 kN.
constexpr double ImpactFactor = 1.31;

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺参数", MessageStyle::Information, focus};
}

CalcFailure sagRatio(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    // Tested by its empty flag, because 0 is a valid height difference; in the inputs below 0
    // means missing.
    if (in.hEmpty) return missing(" 请输入: 索道悬挂点高差 h(m) (无高差时请输入零) ", "Text_h");
    if (in.L == 0.0) return missing(" 请输入: 索道档距 L(m) ", "Text_L");
    if (in.P货 == 0.0) return missing(" 请输入: 货物重量 P货(kN): ", "Text_P货");
    if (in.P车 == 0.0) return missing(" 请输入: 小车自重 P车(kN) ", "Text_P车");
    if (in.W承 == 0.0) return missing(" 请输入: 承载索每米重 W承(N/m) ", "Text_W承");
    if (in.W牵 == 0.0) return missing(" 请输入: 牵引索每米重 W牵(N/m) ", "Text_W牵");
    if (in.W升 == 0.0) return missing(" 请输入: 升降索每米重 W升(N/m) ", "Text_W升");
    if (in.P承 == 0.0) return missing(" 请输入: 承载索破断拉力 P承(kN) ", "Text_P承");
    if (in.P牵 == 0.0) return missing(" 请输入: 牵引索破断拉力 P牵(kN) ", "Text_P牵");
    if (in.P升 == 0.0) return missing(" 请输入: 升降索破断拉力 P升(kN) ", "Text_P升");
    if (in.n == 0.0) return missing(" 请输入: 升降滑轮组工作绳数 n ", "Text_n");
    if (in.Hmax == 0.0) return missing(" 请输入: 货物最大升降高度 Hmax(m) ", "Text_Hmax");
    if (in.So承 == 0.0) return sagRatio(" 请输入: 承载索无载中央弛度比 ", "Text_So承");
    if (in.So牵 == 0.0) return sagRatio(" 请输入: 牵引索无载中央弛度比 ", "Text_So牵");
    // Equal ratios are refused too: 0.05 against 0.05 fails, 0.06 against 0.05 passes.
    if (!(in.So牵 > in.So承)) return sagRatio(" 牵引索中央弛度比 应大于 承载索中央弛度比 ", "Text_So牵");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    Result r;
    const double L = in.L, h = in.h;
    r.K冲 = ImpactFactor;
    // Cosine of the chord between the supports: L = 40 and h = 30 give 40 / 50 = 0.8. Dividing a
    // span by it gives the chord length.
    r.cos = div(L, sqrtChecked(finite(L * L + h * h)));
    // The concentrated load on the carrying rope: half the traction rope over the span, the
    // moving load with its impact, half the hoisting rope at the largest lift.
    const double moving = finite((in.P货 + in.P车) * r.K冲);
    r.P = finite(div(div(finite(in.W牵 * L * 0.001), 2), r.cos) + moving +
                 div(finite((div(L, r.cos) + in.n * in.Hmax) * in.W升 * 0.001), 2));
    const double w = finite(in.W承 * 0.001);
    const double x = div(finite(r.P * r.cos), finite(w * L));
    // x is the concentrated load over the rope's own weight along the chord. Z1 scales the no-load
    // sag ratio: 1 at x = 0, 2 / √7 ≈ 0.756 at x = 1.
    r.Z1 = div(finite(1 + x), sqrtChecked(finite(1 + 3 * x + 3 * x * x)));

    // The slope at the higher support; √(1 + slope²) then turns the horizontal pull into tension
    // along the rope.
    const double carryingSlope = finite(4 * in.So承 * r.Z1 + div(h, L));
    r.tension[Carrying] = finite(sqrtChecked(finite(1 + carryingSlope * carryingSlope)) *
                                 finite(div(w * L, r.cos) + r.P) / finite(8 * in.So承 * r.Z1));
    // Only the moving load enters the rope's largest angle.
    r.βmax = std::atan(finite(4 * in.So承 * finite(1 + div(finite(moving * r.cos), finite(w * L))) + div(h, L)));
    const double tractionSlope = finite(div(h, L) + 4 * in.So牵);
    // Needs βmax from the step above: the rope's own pull plus the moving load's component along
    // that slope.
    r.tension[Traction] =
        finite(sqrtChecked(finite(1 + tractionSlope * tractionSlope)) * in.W牵 * 0.001 * L /
                   finite(8 * in.So牵 * r.cos) +
               moving * std::sin(r.βmax));
    // The n working lines share the moving load; one line's weight over the full lift is added.
    r.tension[Hoisting] = finite(div(moving, in.n) + in.W升 * 0.001 * in.Hmax);

    r.allowable = {finite(in.P承 / 2.7), finite(in.P牵 / 4), finite(in.P升 / 6)};
    for (std::size_t k = 0; k < 3; ++k) r.admissible[k] = r.allowable[k] >= r.tension[k];

    const std::pair<const char*, double> items[] = {{"K冲=", r.K冲}, {"cos=", r.cos}, {"P=", r.P}, {"Z1=", r.Z1}};
    for (const auto& [name, value] : items) trace.push_back(name + common::FormatPattern(value, "0.000"));
    trace.push_back("βmax=" + common::FormatAngleDms(r.βmax));
    return r;
}

}  // namespace kesta::calc::f::cable_crane

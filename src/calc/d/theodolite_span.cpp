/*
 * Turns the typed sighting angles and lengths into the span and the height of the lower sighted
 * point. Check runs first and returns the first failure it meets, with the control to focus;
 * Compute repeats no check and relies on Check having passed. Both give the unsigned angles their
 * sign through signedAngle, so they judge and calculate with the same values.
 */
#include "calc/d/theodolite_span.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::d::theodolite_span {

using common::div;
using common::finite;

namespace {

CalcFailure failure(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Information, focus};
}

constexpr const char* Missing = "缺参数";
constexpr const char* Wrong = "参数错误";

// A depression becomes negative; other texts, even an empty one, leave the angle positive, so
// Check refuses an unchosen sense before it calls this.
double signedAngle(double angle, const std::string& sense) { return sense == Depression ? -angle : angle; }

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.observingTower.empty()) return failure(" 请输入: 观测端杆塔号 ", Missing, "Text_观测杆号");
    if (in.observedTower.empty()) return failure(" 请输入: 被观测端杆塔号 ", Missing, "Text_被测杆号");
    if (in.alpha == 0.0 && in.beta == 0.0) return failure(" 观测角α 与 β 不能同时为零", Missing, "MaskEdBox_α");
    if (in.alphaSense.empty()) return failure(" 请选择: 观测上端倾角α是仰视角或俯视角 ", Missing, "MaskEdBox_α");
    if (in.betaSense.empty()) return failure(" 请选择: 观测下端倾角β是仰视角或俯视角 ", Missing, "MaskEdBox_β");
    if (in.betaSense == Elevation && in.alphaSense == Depression)
        return failure(" β为仰视角的时候α不可能为俯视角 ", Missing, "MaskEdBox_α");
    const double alpha = signedAngle(in.alpha, in.alphaSense);
    const double beta = signedAngle(in.beta, in.betaSense);
    // 1.57 radians is 89.954°.
    if (std::fabs(alpha) >= 1.57) return failure(" 角度α 应小于 90 度 ", Wrong, "MaskEdBox_α");
    if (std::fabs(beta) >= 1.57) return failure(" 角度β 应小于 90 度 ", Wrong, "MaskEdBox_β");
    if (alpha < 0 && beta < 0 && std::fabs(alpha) >= std::fabs(beta))
        return failure(" α与β均为俯视角的时候，α 应小于 β ", Wrong, "MaskEdBox_α");
    // Equal angles end here too. Past this line tan α > tan β, which keeps the divisor in Compute
    // above zero.
    if (alpha <= beta) return failure(" 观测角α 应高于 观测角β ", Wrong, "MaskEdBox_α");
    if (in.h == 0.0) return failure(" 请输入: 观测目标长度 h(m) ", Missing, "Text_h");
    if (in.i == 0.0) return failure(" 请输入: 经纬仪高度 i(m) ", Missing, "Text_i");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    const double alpha = signedAngle(in.alpha, in.alphaSense);
    const double beta = signedAngle(in.beta, in.betaSense);
    Result r;
    // With α 10° up, β 5° down, h = 20 and i = 1.5, L = 20 / (0.1763 + 0.0875) = 75.811 and Δ =
    // −0.0875 · 75.811 + 1.5 = −5.133: the lower point lies below the instrument's ground.
    r.L = div(in.h, finite(finite(std::tan(alpha)) - finite(std::tan(beta))));
    r.delta = finite(finite(std::tan(beta) * r.L) + in.i);
    trace.push_back("a=" + common::FormatPattern(r.L, "0.000"));
    trace.push_back("b=" + common::FormatPattern(r.delta, "0.000"));
    return r;
}

std::string ResultText(double v) { return common::FormatPattern(v, "#####0.000"); }

}  // namespace kesta::calc::d::theodolite_span

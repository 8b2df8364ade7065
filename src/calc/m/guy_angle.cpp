/*
 * Turns the measurements of one guy into its actual angle, the offset of B, the straight length
 * and the cut length. Check returns the first failure it meets, and Compute relies on a passed
 * Check: it divides by the height and takes the root of slope² − Δh². Products, quotients and
 * roots go through finite, div and sqrtChecked.
 */
#include "calc/m/guy_angle.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::m::guy_angle {

using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

CalcFailure failure(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Plain, focus};
}

constexpr const char* Missing = "缺少参数";
constexpr const char* Wrong = "参数错误";

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.slope == 0.0) return failure(" 请输入 AB斜线长度 L(m) ", Missing, "Text_L斜");
    if (in.dhEmpty) return failure(" 请输入 AB间高差 Δh(m) ", Missing, "Text_Δh");
    if (in.dh >= in.slope) return failure(" Δh 应小于 L斜 ", Wrong, "Text_Δh");
    if (in.dHEmpty) return failure(" 请输入 BO间高差 ΔH(m) ", Missing, "Text_ΔH1");
    // With ΔH = 0 the position may stay open, because Compute then gets the same height for either
    // sign.
    if (in.position.empty() && in.dH != 0.0) return failure(" 请选择 B点相对O点高低 ", Missing, "");
    if (in.H == 0.0) return failure(" 请输入 拉线挂点至参照点O高差 H(m) ", Missing, "Text_h");
    // Keeps the height that Compute divides by above 0: H = 12 with ΔH = 1.5 leaves 10.5.
    if (in.position == Higher && in.H <= std::fabs(in.dH))
        return failure(" 拉线棒较高时 H 应大于 ΔH ", Wrong, "Text_h");
    if (in.S == 0.0) return failure(" 请输入 拉线挂点至A点水平距离 S(m) ", Missing, "Text_s");
    if (in.alpha == 0.0) return failure(" 请输入 AB与AO间水平夹角 α ", Missing, "MaskEdBox_α");
    if (in.theta == 0.0) return failure(" 请输入 设计拉线角度θ(度) ", Missing, "MaskEdBox_θ");
    // 90° with π taken as 3.14159265358979.
    if (!(in.theta < 282.7433388230811 / 180)) return failure(" 设计拉线角度θ 应小于90度 ", Missing, "MaskEdBox_θ");
    if (in.sumLEmpty) return failure(" 请输入 金具等总减长度 ΣL ( 若无ΣL请输入零 ) ", Missing, "Text_ΣL");
    return std::nullopt;
}

Outcome Compute(const Inputs& in, std::vector<std::string>& trace) {
    // 1. B above O lowers the attachment point's height above B.
    const double dHSigned = in.position == Higher ? -std::fabs(in.dH) : std::fabs(in.dH);
    const double height = finite(in.H + dHSigned);
    // 2., 3. The horizontal projection of AB, and the squared horizontal distance from the
    // attachment point to B.
    const double ab2 = finite(finite(in.slope * in.slope) - finite(in.dh * in.dh));
    const double AB = sqrtChecked(ab2);
    // Law of cosines in plan: L斜 = 5 and Δh = 3 give AB = 4, and with S = 8 and α = 60° D2 is 64 +
    // 16 − 32 = 48.
    const double D2 = finite(finite(finite(in.S * in.S) + ab2) - finite(finite(2 * AB) * in.S) * std::cos(in.alpha));
    // 4. The actual angle: the V form leans by AB alone.
    double thetaActual = 0;
    if (in.guyForm == VForm)
        thetaActual = std::atan(div(AB, height));
    else if (in.guyForm == XForm || in.guyForm == LambdaForm)
        thetaActual = std::atan(div(sqrtChecked(D2), height));
    Outcome out;
    Result& r = out.result;
    r.thetaActual = thetaActual;
    // 5. - 7.
    r.dS = finite(finite(finite(std::tan(in.theta)) - std::tan(thetaActual)) * height);
    r.P = sqrtChecked(finite(finite(height * height) + D2));
    r.L = finite(r.P - in.sumL);
    // 8.
    if (r.L <= 0) {
        // Returning here leaves the trace without entries from this run.
        out.stop = CalcFailure{" ΣL 应小于拉线棒到挂点长度 (" + LengthText(r.P) + "m) ", Wrong, MessageStyle::Plain,
                               "Text_ΣL"};
        return out;
    }
    // 9.
    trace.push_back("θ实=" + AngleText(r.thetaActual));
    trace.push_back("ΔS=" + LengthText(r.dS));
    return out;
}

std::string AngleText(double radians) { return common::FormatAngleDms(radians); }
std::string LengthText(double v) { return common::FormatPattern(v, "0.000"); }

}  // namespace kesta::calc::m::guy_angle

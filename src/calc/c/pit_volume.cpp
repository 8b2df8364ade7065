/*
 * Computes the volume and mass of a pit whose walls lean outwards, and gives depth and slope
 * advice by soil. Check must pass before Compute, which does not test its input again. The advice
 * functions are independent of both and only map a soil name, and for the angle a depth, to
 * display text.
 */
#include "calc/c/pit_volume.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::c::pit_volume {

using common::finite;

namespace {

CalcFailure plain(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Plain, focus};
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    const bool square = in.shape == Square;
    const bool round = in.shape == Round;
    // The shape comes first because it decides which dimensions are required below; no box can
    // take the focus here.
    if (!square && !round) return plain(" 请选择 基础横截面形状 ", "缺少参数", "");
    if (in.Q == 0.0) return plain(" 请输入 土的容重 (吨/立方m) ", "缺少参数", "Text_γ");
    if (in.H == 0.0) return plain(" 请输入 基础坑深度(m) ", "缺少参数", "Text_h");
    if (in.alphaEmpty) return plain(" 请输入 边坡与铅垂面夹角α(度) ", "缺少参数", "Text_α");
    // Compares radians. The tangent of a double at 90° is huge but still finite, so finite in
    // Compute would not stop it.
    if (in.alpha >= 90 * common::Pi / 180) return plain(" 边坡与铅垂线夹角α应小于 90° ", "参数错误", "Text_α");
    if (square && in.a == 0.0) return plain(" 请输入 基础下底边宽 a(m) ", "缺少参数", "Text_a");
    if (square && in.b == 0.0) return plain(" 请输入 基础下底边长 b(m) ", "缺少参数", "Text_b");
    if (round && in.D == 0.0) return plain(" 请输入 基础坑底直径 D(m) ", "缺少参数", "Text_d");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    // Both opposite walls lean out by H·tan α; at α = 0 the top equals the bottom and V becomes
    // a·b·H.
    const double widening = finite(2 * in.H * finite(std::tan(in.alpha)));
    Result r;
    if (in.shape == Square) {
        const double a2 = finite(in.a + widening);
        const double b2 = finite(in.b + widening);
        trace.push_back("a'=" + common::FormatPattern(a2, "0.000"));
        trace.push_back("b'=" + common::FormatPattern(b2, "0.000"));
        // For a = 3, b = 4, H = 3 and 45° the top is 9 by 10, and V = 3/6·(168 + 12 + 90) = 135.
        r.V = finite(in.H / 6 * finite(finite((in.a + a2) * (in.b + b2)) + in.a * in.b + a2 * b2));
    } else {
        // Any shape other than Square lands here, so an unchosen one must be refused by Check.
        const double D2 = finite(in.D + widening);
        r.V = finite(common::Pi * in.H / 12 * finite(in.D * in.D + in.D * D2 + D2 * D2));
    }
    r.P = finite(r.V * in.Q);
    r.VText = common::FormatPattern(r.V, "####0.0");
    r.PText = common::FormatPattern(r.P, "####0.0");
    trace.push_back("V=" + common::FormatPattern(r.V, "0.000"));
    trace.push_back("P=" + common::FormatPattern(r.P, "0.000"));
    return r;
}

std::string DepthRecommendation(const std::string& soil) {
    if (soil == Rock || soil == MediumClay) return "无";
    if (soil == Sand) return "小于5米";
    if (soil == Blasted) return "小于2米";
    return "";
}

AngleAdvice AngleRecommendation(const std::string& soil, double H) {
    if (soil == Rock) return {H <= 5 ? "0°" : "不小于15°", ""};
    if (soil == MediumClay) return {H <= 2 ? "0°" : H <= 5 ? "不小于15°" : "不小于30°", ""};
    // The depth limits are inclusive: sand at 5 m still gets an angle, while beyond it the angle
    // stays empty and the second text advises retaining boards.
    if (soil == Sand) return H <= 5 ? AngleAdvice{"不小于55°", ""} : AngleAdvice{"", "推荐改用挡土板"};
    if (soil == Blasted) return H <= 2 ? AngleAdvice{"不小于45°", ""} : AngleAdvice{"", "推荐改用挡土板"};
    return {"", ""};
}

}  // namespace kesta::calc::c::pit_volume

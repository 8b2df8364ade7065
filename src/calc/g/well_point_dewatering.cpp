/*
 * Sizes a well-point installation from the pit, the soil and the pumping time. Check runs first
 * and returns the first input that is missing or out of range; Compute relies on it for non-zero
 * divisors. Compute then finds the depth, rejects what can be judged only against that depth, and
 * goes on to inflow, number of wells and pump power. Intermediate values pass through checked
 * helpers, so an overflow ends the calculation instead of reaching the results.
 */
#include "calc/g/well_point_dewatering.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::well_point {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::sqrtChecked;

// The clays are marked by a non-zero last value, which isClay tests; their empty range must not
// reach the range check.
const std::vector<Soil> Soils = {
    {"夹砂砾石", 0.325, 75, 150, "(75～150)", 0}, {"粗砂", 0.275, 25, 50, "(25～50)", 0},
    {"中砂", 0.225, 10, 25, "(10～25)", 0},       {"细砂", 0.175, 5, 10, "(5～10)", 0},
    {"粉砂", 0.125, 1, 5, "(1～5)", 0},           {"粉质粘土", 0.125, 0, 0, "", 0.05},
    {"粘土", 0.055, 0, 0, "", 0.25},
};

// The pointer leads into Soils itself, so the caller does not own it.
const Soil* soilOf(const std::string& name) {
    for (const Soil& s : Soils)
        if (name == s.name) return &s;
    return nullptr;
}

namespace {

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

}  // namespace

// Zero counts as not entered. D is asked for only under an impermeable layer, as the other case
// does not use it.
std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.layer.empty()) return missing(" 请选择: 地下水上部有无不透水层 ", "");
    if (in.h1 == 0.0) return missing(" 请输入: 地下水位至基坑底距离 h1(m) ", "Text_h1");
    if (in.G == 0.0) return missing(" 请输入: 地下水下不透水层深度 G(m) ", "Text_g");
    if (in.h2 == 0.0) return missing(" 请输入: 地下水位至集水总管距离 h2(m) ", "Text_h2");
    if (in.L1 == 0.0) return missing(" 请输入: 井点管至基坑中心距离 L1(m) ", "Text_L1");
    if (in.dh == 0.0) return missing(" 请输入: 已降水位至坑底安全距离 Δh(m) ", "Text_Δh");
    if (in.soil.empty()) return missing(" 请输入: 土的种类 ", "");
    if (in.B == 0.0) return missing(" 请输入: 基坑长度 B(m) ", "Text_b");
    if (in.C == 0.0) return missing(" 请输入: 基坑宽度 C(m) ", "Text_c");
    if (in.L == 0.0) return missing(" 请输入: 滤管长度 L(m) ", "Text_L");
    if (in.K == 0.0) return missing(" 请输入: 土的渗透系数 K ", "Text_K");
    // The limits themselves pass: 中砂 accepts 10 and 25 but refuses 9.9. A clay or an unknown name
    // skips the test.
    if (const Soil* s = soilOf(in.soil); s && !s->isClay() && (in.K < s->Kmin || in.K > s->Kmax))
    {
        // The range of the message is that of Label_k without its parentheses.
        const std::string range(s->range);
        return CalcFailure{" 土的渗透系数 K 应在 " + range.substr(1, range.size() - 2) + " 范围内 ", "参数错误",
                           MessageStyle::Plain, "Text_K"};
    }
    if (in.r == 0.0) return missing(" 请输入: 滤管半径 r(m) ", "Text_r");
    if (in.T == 0.0) return missing(" 请输入: 抽水时间(天) ", "Text_T");
    if (in.A == 0.0) return missing(" 请输入: 总抽水高度 A(m) ", "Text_a");
    if (in.layer == Confined) {
        if (in.D == 0.0) return missing(" 请输入: 承压含水层厚度 D(m) ", "Text_d");
        if (!(in.D < in.G)) return missing("  承压含水层厚度 D 应小于 G ", "Text_d");
    }
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    Result r;
    // With h1 = 3, h2 = 1, Δh = 0.5, L1 = 10 and L = 1 the depth is 1 + 3 + 0.5 + 1 + 1 = 6.5.
    r.H = finite(in.h2 + in.h1 + in.dh + 0.1 * in.L1 + in.L);
    const std::string shownH = common::FormatPattern(r.H, "0.0");
    if (finite(r.H - in.h2) > in.G)
        throw CheckFailed{{" 井点埋置深度 H(" + shownH + ")太大 ", "校核参数", MessageStyle::Plain, ""}};
    if (!(in.A > r.H))
        throw CheckFailed{
            {" 总抽水高度 A 应大于 井点埋置深度 H(" + shownH + ") ", "校核参数", MessageStyle::Plain, "Text_a"}};

    r.r0 = finite(0.565 * sqrtChecked(finite(in.B * in.C)));
    r.R = sqrtChecked(finite(finite(r.r0 * r.r0) + div(finite(2 * in.K * in.T * in.G), in.mu)));
    // For positive inputs R is at least r0, so the quotient is at least 2 and the divisor lg at
    // least 0.301.
    const double lg = div(common::logChecked(div(finite(r.r0 + r.R), r.r0)), std::log(10.0));
    if (in.layer == Unconfined) {
        // G = 10, h1 = 3 and Δh = 0.5 leave 6.5 m of water, and the squares differ by 100 − 42.25
        // = 57.75.
        const double lowered = finite(in.G - in.h1 - in.dh);
        r.Q = div(finite(1.366 * in.K * finite(finite(in.G * in.G) - finite(lowered * lowered))), lg);
    } else {
        r.Q = div(finite(2.732 * in.K * in.D * (in.h1 + in.dh)), lg);
    }
    r.qPipe = finite(376.9911184307748 * in.r * in.L * common::powChecked(in.K, 1.0 / 3.0));
    // The count is a 16-bit integer: past its range the calculation fails.
    const double n = std::floor(div(r.Q, r.qPipe)) + 1;
    // Tested before the cast, because converting a double outside the range of int is undefined;
    // the negated form also catches NaN.
    if (!(n >= -32768 && n <= 32767)) throw ArithmeticError(ArithmeticError::Kind::Overflow, "well points");
    r.n = static_cast<int>(n);
    r.Pelectric = div(finite(2 * r.Q * in.A * 0.01), 38.88);
    r.Pcombustion = div(finite(2 * r.Q * in.A * 0.01), 31.104000000000003);

    const std::pair<const char*, double> items[] = {
        {"H=", r.H},         {"r0=", r.r0}, {"R=", r.R},           {"Q=", r.Q},
        {"q管=", r.qPipe},   {"N=", n},     {"P电=", r.Pelectric}, {"P燃=", r.Pcombustion},
    };
    // Reached only when every step succeeded, so a failed calculation adds nothing to the trace.
    for (const auto& [name, value] : items) trace.push_back(name + common::FormatPattern(value, "0.000"));
    return r;
}

}  // namespace kesta::calc::g::well_point

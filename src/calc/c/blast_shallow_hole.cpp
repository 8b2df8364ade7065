/*
 * Holds the coefficient tables and the arithmetic for the charge of a shallow-hole blast. Check
 * comes first and returns the first missing or unsuitable input; Compute does not repeat those
 * tests. Compute finds the form factor, from the table or through the crater index, and multiplies
 * it by the coefficients and the cube of w. The functions keep no state between calls.
 */
#include "calc/c/blast_shallow_hole.h"

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::c::shallow_blast {

using common::div;
using common::finite;

const std::vector<Option> BlastingForms = {
    {"松动爆破", 0.2}, {"减弱抛掷爆破", 0.33}, {"标准抛掷爆破", 1}, {StrengthenedThrow, 0}, {"嵌固式成形爆破", 0.5},
};

const std::vector<Option> SoilClasses = {
    {"一类土(松软土)", 0.95}, {"二类土(普通土)", 0.95},   {"三类土(坚土)", 1.05}, {"四类土(砂砾坚土)", 1.15},
    {"五类土(软石)", 1.25},   {"六类土(次坚土)", 1.5},     {"七类土(坚石)", 1.75}, {"八类土(特坚石)", 2.1},
};

// The window uses these positions for its button names and tab order, so entries cannot be moved
// or added here alone.
const std::vector<Option> Explosives = {
    {"露天铵梯 (1、2号)", 1.0}, {"煤矿铵梯 (1号)", 0.97}, {"煤矿铵梯 (2号)", 1.12},   {"煤矿铵梯 (3号)", 1.16},
    {"岩石铵梯 (1号)", 0.8},    {"岩石铵梯 (2号)", 0.88}, {"胶质硝铵 (1、2号)", 0.78}, {"硝酸铵", 1.35},
    {"铵油炸药", 1.1},          {"苦味酸", 0.9},          {"黑火药", 1.12},           {"梯恩梯", 0.96},
};

std::optional<double> coefficientOf(const std::vector<Option>& table, const std::string& caption) {
    for (const Option& o : table)
        if (caption == o.caption) return o.coefficient;
    return std::nullopt;
}

namespace {

CalcFailure failure(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Plain, focus};
}

double cube(double v) { return finite(finite(v * v) * v); }

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.form.empty()) return failure(" 请选择 爆破形式 ", "缺少参数", "");
    if (in.e == 0.0) return failure(" 请选择 炸药名称 ", "缺少参数", "");
    if (in.K == 0.0) return failure(" 请选择 土的类别 ", "缺少参数", "");
    if (in.w == 0.0) return failure(" 请输入 最小抵抗线高度(爆破漏斗的高度) w ", "缺少参数", "Text_w");
    if (in.slope.empty()) return failure(" 请选择 地面是否有坡度 ", "缺少参数", "");
    if (in.form != StrengthenedThrow) return std::nullopt;
    // An α of 0 is accepted but an empty box is not, which is why alphaEmpty exists beside alpha.
    if (in.slope == Sloping) {
        if (in.alphaEmpty) return failure(" 请输入 地面坡度(度) ", "缺少参数", "Text_α");
        if (in.alpha > 90) return failure(" 地面坡度 应在 0 到 90 之间 ", "参数错误", "Text_α");
        return std::nullopt;
    }
    if (in.r == 0.0) return failure(" 请输入 爆破漏斗半径 r(m) ", "缺少参数", "Text_r");
    // w is known to be nonzero here. With w = 2, r must be above 2 and may reach 6.
    const double n = div(in.r, in.w);
    if (n <= 1) return failure(" 加强抛掷爆破 爆破漏斗半径 r 应大于 w ", "缺少参数", "Text_r");
    if (n > 3) return failure(" 爆破漏斗半径 r 不应大于 3倍w ", "缺少参数", "Text_r");
    return std::nullopt;
}

// Neighbouring pieces meet: 1.75 at 20°, 1.5 at 30° and 1 at 60°. For 45° the result is 1.5 - 15 /
// 60 = 1.25.
double craterIndexOfSlope(double a) {
    if (a < 20) return 2 - a / 80;
    if (a < 30) return 1.75 - (a - 20) / 40;
    if (a < 60) return 1.5 - (a - 30) / 60;
    return 1 - (a - 60) / 120;
}

// Example for the strengthened throw on level ground: r = 3 and w = 2 give n = 1.5 and f = 0.4 +
// 0.6 · 3.375 = 2.425; with K = 1.05 and e = 1, Q = 2.425 · 1.05 · 8 = 20.37.
Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    Result result;
    double f = 0;
    if (in.form == StrengthenedThrow) {
        const double n = in.slope == Sloping ? craterIndexOfSlope(in.alpha) : div(in.r, in.w);
        result.n = n;
        trace.push_back("N=" + common::FormatPattern(n, "0.000"));
        f = finite(0.4 + 0.6 * cube(n));
    } else {
        f = coefficientOf(BlastingForms, in.form).value_or(0);
    }
    result.Q = finite(f * in.K * in.e * cube(in.w));
    return result;
}

}  // namespace kesta::calc::c::shallow_blast

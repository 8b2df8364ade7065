/*
 * Rejects piping inputs that are missing, computes the depth t from the rest and formats it for
 * display, without keeping any state.
 */
#include "calc/g/piping_check.h"

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::piping {

namespace {

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.K < 1) return missing(" 请输入 安全系数 K ", "Text_K");
    if (in.h == 0) return missing(" 请输入 地下水位至坑底距离 h(m) ", "Text_h");
    if (in.γ == 0) return missing(" 请输入 坑底水中砂土的浮重力(kN/m3) ", "Text_γ");
    return std::nullopt;
}

double Compute(const Inputs& in) {
    using common::finite;
    // K = 1.5, h = 3 and γ = 9 give 7.5 · 3 / 9 = 2.5.
    return finite(common::div(finite(finite(in.K * 5) * in.h), in.γ));
}

std::string ResultText(double t) { return common::FormatPattern(t, "###0.0"); }

}  // namespace kesta::calc::g::piping

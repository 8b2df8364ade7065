/*
 * Checks the turning-pulley inputs, computes the layout in radians and turns the results into
 * text, in free functions that share no state. Compute divides by the pulley count, so Check has
 * to pass first.
 */
#include "calc/j/turning_pulleys.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::turning_pulleys {

using common::div;
using common::finite;
using common::Pi;

namespace {

CalcFailure failure(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Information, focus};
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    // The empty text needs its own test because it would read as 0 and pass the limit of 180. A
    // typed 0 is accepted: the rope then turns by the full 180°.
    if (in.αText.empty()) return failure(" 请输入: 进出牵引绳转向角 α(度) ", "缺少参数", "Text_α");
    if (common::LeadingNumber(in.αText) >= 180)
        return failure(" 进出牵引绳转向角 α应在180°以内 ", "参数错误", "Text_α");
    if (in.n == 0) return failure(" 请输入: 转向滑车个数 n ", "缺少参数", "Text_n");
    // A negative or fractional count below one pulley has no layout.
    if (in.n < 1) return failure(" 转向滑车个数 n 应不少于1只 ", "参数错误", "Text_n");
    if (in.T == 0) return failure(" 请输入: 牵引绳张力 T(kN) ", "缺少参数", "Text_T");
    return std::nullopt;
}

Result Compute(const Inputs& in) {
    const double α = finite(finite(common::LeadingNumber(in.αText) * Pi) / 180);
    Result r;
    // With α = 60°, n = 4 and T = 10 the rope turns by 120°, so β = 30°, γ = (180° − 90°) / 2 =
    // 45° and P = 20 · sin 15° = 5.176.
    r.β = div(finite(Pi - α), in.n);
    r.γ = finite(finite(Pi - finite(finite(in.n - 1) * r.β)) / 2);
    r.P = finite(finite(2 * in.T) * std::sin(r.β / 2));
    return r;
}

std::string PText(const Result& r) { return common::FormatPattern(r.P, "####0.000"); }
std::string βText(const Result& r) { return common::FormatAngleDms(r.β); }
std::string γText(const Result& r) { return common::FormatAngleDms(r.γ); }

std::string WholeCountText(std::string_view text) {
    double v = 0;
    try {
        v = common::LeadingNumber(text);
    } catch (const common::ArithmeticError&) {
        return std::string(text);
    }
    // + 0.0: a whole part of −0 is written "0".
    return common::NumberText(std::floor(v) + 0.0);
}

}  // namespace kesta::calc::j::turning_pulleys

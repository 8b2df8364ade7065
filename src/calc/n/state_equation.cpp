/*
 * Solves the conductor state equation for the stress of state 2 and turns it into display text.
 * CoefficientsOf reduces the inputs to A and B, StartValue picks a starting point, SolveCubic
 * iterates from it, and Calculate chains the three. Check has to pass first, because its zero
 * tests cover divisors such as S and sigma1. Nothing is kept between calls.
 */
#include "calc/n/state_equation.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::n::state_equation {

using common::div;
using common::finite;

namespace {

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.l == 0.0) return missing(" 请输入 耐张段代表档距 l(m) ", "Text_L");
    if (in.E == 0.0) return missing(" 请输入 架空线弹性模量 E(MPa) ", "Text_e");
    if (in.alpha == 0.0) return missing(" 请输入 架空线温度线膨胀系数(1/℃) ", "");
    if (in.S == 0.0) return missing(" 请输入 架空线截面积 S(mm2) ", "Text_s");
    if (in.W1 == 0.0) return missing(" 请输入 状态1时 架空线每米自重 W1(N/m) ", "Text_w1");
    // Both temperatures are tested by flag and not by value, since 0 ℃ is a valid input.
    if (!in.t1Given) return missing(" 请输入 状态1时 架空线温度 t1(℃) ", "Text_t1");
    if (in.sigma1 == 0.0) return missing(" 请输入 状态1时 架空线水平应力σ1(MPa) ", "Text_σ1");
    if (in.W2 == 0.0) return missing(" 请输入 状态2时 架空线每米自重 W2(N/m) ", "Text_W2");
    if (!in.t2Given) return missing(" 请输入 状态2时 架空线温度 t2(℃) ", "Text_t2");
    return std::nullopt;
}

Coefficients CoefficientsOf(const Inputs& in) {
    const double g1 = div(in.W1, in.S);
    const double g2 = div(in.W2, in.S);
    const double l2 = finite(in.l * in.l);
    const double sag = div(finite(finite(finite(in.E * finite(g1 * g1)) * l2)),
                           finite(24 * finite(in.sigma1 * in.sigma1)));
    const double thermal = finite(finite(in.alpha * in.E) * finite(in.t2 - in.t1));
    Coefficients c;
    c.A = finite(finite(in.sigma1 - sag) - thermal);
    c.B = finite(finite(finite(in.E * finite(g2 * g2)) * l2) / 24);
    return c;
}

double StartValue(double A, double B, double sigma1) {
    // With sigma1 = 100 and A = 120, 300 > 240 keeps sigma1. With A = 160, 300 > 320 fails and the
    // search starts at 160 + ∛B. A negative A counts as 0 in that sum.
    if (finite(3 * sigma1) > finite(2 * A)) return sigma1;
    return finite(std::max(A, 0.0) + std::cbrt(B));
}

std::optional<double> SolveCubic(double A, double B, double start, int* updates) {
    double x = start;
    for (int n = 1; n < UpdateLimit; ++n) {
        const double x2 = finite(x * x);
        const double f = finite(finite(finite(x2 * x) - finite(A * x2)) - B);
        const double slope = finite(finite(3 * x2) - finite(finite(2 * A) * x));
        const double next = finite(x - div(f, slope));
        if (updates) *updates = n;
        // The test is on the size of the step, not on the residual f, and the newer of the two
        // values is returned.
        if (std::fabs(x - next) <= Tolerance) return next;
        x = next;
    }
    if (updates) *updates = UpdateLimit;
    return std::nullopt;
}

std::optional<Results> Calculate(const Inputs& in) {
    const Coefficients c = CoefficientsOf(in);
    const std::optional<double> sigma2 = SolveCubic(c.A, c.B, StartValue(c.A, c.B, in.sigma1));
    if (!sigma2) return std::nullopt;
    Results r;
    r.sigma2 = common::FormatPattern(*sigma2, "####0.0");
    r.traceA = "A=" + common::FormatPattern(c.A, "0.000");
    r.traceB = "B=" + common::FormatPattern(c.B, "0.000");
    return r;
}

}  // namespace kesta::calc::n::state_equation

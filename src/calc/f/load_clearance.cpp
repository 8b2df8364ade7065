/*
 * Works out how far a load on a cableway stays above an obstacle. Check tests the inputs in a
 * fixed order and returns the first fault; Compute expects inputs that passed it, since several of
 * them become divisors. Compute goes from the no-load tension to the loaded one, then to the sag
 * at the obstacle and the clearance. Intermediate results pass through checked arithmetic, so an
 * overflow ends the calculation instead of spreading.
 */
#include "calc/f/load_clearance.h"

#include <cmath>

#include "calc/f/rope_state_change.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::f::load_clearance {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

constexpr double ImpactFactor = 1.31;

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺参数", MessageStyle::Information, focus};
}

// H² · (H − H0 + B/H0²) = D · B, from H0.
double loadedTension(double H0, double B, double D) {
    // The second argument is the bracket's constant part, H0 − B/H0². Without a load D is 1 and H
    // = H0 solves the equation, which makes H0 a natural starting value.
    return StateChangeRoot(H0, finite(H0 - div(B, finite(H0 * H0))), finite(D * B));
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.L == 0.0) return missing(" 请输入: 货物所在档档距 ", "Text_L");
    if (in.hEmpty) return missing(" 请输入: 索道两端高差 (如无高差请输入:零) ", "Text_h");
    if (in.H支架 == 0.0) return missing(" 请输入: 较低一端的支架高度(m) ", "Text_h支");
    if (in.Lmax == 0.0) return missing(" 请输入: 最大档的档距(m) ", "Text_Lmax");
    if (in.Lmax < in.L) return missing(" 最大档的档距 不应小于 货物所在档档距 ", "Text_Lmax");
    if (in.X == 0.0) return missing(" 请输入: 障碍物距离 X(m) ", "Text_x");
    // Comes after the checks for zero, so 0 < k < 1 holds in Compute for positive entries.
    if (in.X >= in.L) return missing(" 障碍物距离 X 应小于 货物所在档档距 ", "Text_x");
    if (in.H障Empty) return missing(" 请输入: 障碍物高度(m) ", "Text_h障");
    if (in.position != Higher && in.position != Lower) return missing(" 请选择: 障碍物相对低支架基准面 ", "");
    if (in.E == 0.0) return missing(" 请输入: 承载索弹性模量 E(kN/cm2) ", "Text_e");
    if (in.S == 0.0) return missing(" 请输入: 承载索截面面积 S(cm2) ", "Text_s");
    if (in.Pc == 0.0) return missing(" 请输入: 最大单件时行走车自重 Pc(kN) ", "Text_Pc");
    if (in.W承 == 0.0) return missing(" 请输入: 承载索每米重 W承(N/m) ", "Text_W承");
    if (in.W牵 == 0.0) return missing(" 请输入: 牵引索每米重 W牵(N/m) ", "Text_W牵");
    if (in.Pd == 0.0) return missing(" 请输入: 单件最大载荷 Pd(kN) ", "Text_Pd");
    if (in.b == 0.0) return missing(" 请输入: 行走小车高度 b(m) ", "Text_b");
    if (in.c == 0.0) return missing(" 请输入: 货物高度 c(m) ", "Text_c");
    if (in.So == 0.0) return CalcFailure{" 请输入: 最大档承载索无载中央弛度比 ", "缺少参数", MessageStyle::Plain, "Text_So承"};
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    const double L = in.L, h = in.h, W承 = in.W承;
    // The chosen position alone decides the sign: 5 or -5 entered with Lower both give -5.
    const double H障 = in.position == Higher ? std::fabs(in.H障) : -std::fabs(in.H障);
    // The factor 0.001 turns N into kN. With L = 400, W牵 = 5 and Pc + Pd = 9, half the hauling
    // rope adds 1 kN and P = 10 · 1.31 = 13.1 kN.
    const double P = finite((finite(L * in.W牵 * 0.001) / 2 + (in.Pc + in.Pd)) * ImpactFactor);
    const double cosβ = div(L, sqrtChecked(finite(L * L + h * h)));
    const double m = div(finite(cosβ * P), finite(L * W承 * 0.001));
    const double k = div(in.X, L);
    const double H0 = div(finite(W承 * in.Lmax * 0.001), finite(in.So * 8 * cosβ));
    const double cos3 = finite(cosβ * cosβ * cosβ);
    const double B = finite(finite(finite(W承 * W承) * finite(L * L) * 1e-6 * in.S * in.E) * cos3 / 24);
    const double D = finite(div(finite(3 * P * finite(div(P, L) + W承 * 0.001)), finite(finite(W承 * W承) * L * 1e-6)) + 1);

    Result r;
    r.H = loadedTension(H0, B, D);
    r.dl = div(finite(r.H - H0), finite(in.E * in.S));
    // Scales the sag ratio of the largest span to this one: So = 0.05, Lmax = 400 and L = 200 give
    // S0 = 0.025 and F0 = 5 m, which is S0 · L.
    r.S0 = div(finite(L * in.So), in.Lmax);
    r.F0 = div(finite(L * L * in.So), in.Lmax);
    // Equals k(1 − k). For X = 100 and L = 400 it is 0.1875, so 4 · kk is 0.75; at midspan that
    // product reaches 1.
    const double kk = finite(k - k * k);
    const double R1 = sqrtChecked(finite(finite((m * m + m) * 12 * kk) + 1));
    const double cos4 = finite(cosβ * cosβ * cosβ * cosβ);
    const double R2 = sqrtChecked(finite(finite((div(3, finite(8 * finite(r.S0 * r.S0) * cos4)) + 1) * r.dl) + 1));
    r.fD = finite(4 * kk * r.F0 * div(finite(2 * m + 1), R1) * (0.5 * R2 + 0.5));
    // The chord rises by h over the span from the lower support's rope point.
    r.y = finite((in.H支架 + h - H障) - (finite((L - in.X) * h / L) + r.fD + in.b + in.c));

    // Filled only after every value has been computed, so a calculation that throws adds nothing
    // to the trace.
    const std::pair<const char*, double> items[] = {
        {"H承=", r.H}, {"dl=", r.dl}, {"S0=", r.S0}, {"F0=", r.F0}, {"fD=", r.fD}};
    for (const auto& [name, value] : items) trace.push_back(name + common::FormatPattern(value, "0.000"));
    return r;
}

}  // namespace kesta::calc::f::load_clearance

/*
 * Checks the inputs of a cableway stringing and works out the carrier's tension, the least
 * clearance and the pulling force. CheckPageOne and Check return the first failing input and the
 * box to focus; Compute counts on them for non-zero divisors. Compute goes in two passes: a Newton
 * solve for each whole-metre position of the front end fills a list of tensions, then the depths
 * follow from that list and the extremes are kept. Weights arrive in N/m and forces in kN, so the
 * factor 0.001 brings them together.
 */
#include "calc/j/cableway_stringing.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::cableway_stringing {

using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

CalcFailure pageOneMissing(const char* message, const char* focus = "") {
    return CalcFailure{message, "缺参数", MessageStyle::Information, focus};
}

CalcFailure missing(const char* message, const char* focus = "") {
    return CalcFailure{message, "缺少参数", MessageStyle::Information, focus};
}

struct VoltageRow {
    const char* entry;
    float allowed;
};

// The entries must equal those of Voltages() letter for letter: the lookup compares whole texts,
// and the window ignores a choice for which it gets nullopt.
const VoltageRow VoltageTable[] = {
    {"0-10kV", 2.0f}, {"22-44kV", 3.5f}, {"60-110kV", 4.0f}, {"154-220kV", 5.0f}, {"330kV", 6.0f},
};

}  // namespace

std::optional<float> AllowedClearanceOf(const std::string& voltage) {
    for (const VoltageRow& row : VoltageTable)
        if (voltage == row.entry) return row.allowed;
    return std::nullopt;
}

std::string ClearanceCaption(float allowed) {
    return "Δmin允许最小值(m):" + common::FormatPattern(static_cast<double>(allowed), "#.0");
}

std::optional<CalcFailure> CheckPageOne(const PageOne& in) {
    if (in.crossingKind.empty()) return pageOneMissing(" 请选择: 索道放线所跨越对象(江河或线路) ");
    if (in.L == 0.0) return pageOneMissing(" 请输入: 放线档档距 ", "Text_L");
    if (in.hEmpty) return pageOneMissing(" 请输入: 索道两端高差 (如无高差请输入:零) ", "Text_h");
    if (in.h != 0.0 && in.highEnd.empty()) return pageOneMissing(" 请选择: 索道两端何点较高 ");
    if (in.crossingKind == PowerLine) {
        if (in.X == 0.0) return pageOneMissing(" 请输入: 跨越物与A点距离 X(m) ", "Text_x");
        if (in.X >= in.L)
            return CalcFailure{" 跨越物与A点距离 X 应小于 档距 L ", "参数错误", MessageStyle::Information, "Text_x"};
        if (in.voltage.empty()) return pageOneMissing(" 请选择: 被跨越线路电压 ");
    }
    if (in.Y跨 == 0.0) return pageOneMissing(" 请输入: 跨越物与A点高差 Y跨(m) ", "Text_Y跨");
    if (in.Y盘 == 0.0) return pageOneMissing(" 请输入: 放线盘与悬挂点高差 Y盘(m) ", "Text_Y盘");
    if (in.δ == 0.0) return pageOneMissing(" 请输入: 特殊滑车的长度 δ(m) ", "Text_δ");
    if (in.b == 0.0) return pageOneMissing(" 请输入: 滑车间距 b(m) ", "Text_b");
    return std::nullopt;
}

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.W1 == 0.0) return missing(" 请输入: 架空线每米重 W(N/m) ", "Text_W线");
    if (in.W承 == 0.0) return missing(" 请输入: 承载索每米重 W承(N/m) ", "Text_W承");
    if (in.W牵 == 0.0) return missing(" 请输入: 牵引绳每米重 W牵(N/m) ", "Text_W牵");
    if (in.W尼Empty) return missing(" 请输入: 固定滑车用尼龙绳每米重 W尼(N/m) (无尼龙绳请输入零) ", "Text_W尼");
    if (in.W随Empty) return missing(" 请输入: 随带绳每米重 W随 (无随带绳时请输入零) ", "Text_W随");
    if (in.E == 0.0) return missing(" 请输入: 承载索弹性模量 E(kN/mm2) ", "Text_E承");
    if (in.S == 0.0) return missing(" 请输入: 承载索截面面积 S(mm2) ", "Text_S承");
    // A value above 0.01 counts as missing too: 0.00001 passes, while 11.5, meant in millionths,
    // is refused.
    if (in.α == 0.0 || in.α > 0.01) return missing(" 请输入: 承载索线膨胀系数 α(1/℃) ", "Text_α承");
    if (in.P尾 == 0.0) return missing(" 请输入: 架空线尾端放线水平张力 P尾(kN) ", "Text_P尾");
    if (in.H0 == 0.0) return missing(" 请输入: 承载索架设时的水平张力 H0(kN) ", "Text_H0");
    if (in.t0Empty) return missing(" 请输入: 承载索架设时的温度 t0(℃) ", "Text_T0");
    if (in.tEmpty) return missing(" 请输入: 承载索放线时的温度 t(℃) ", "Text_T");
    if (in.Q == 0.0) return missing(" 请输入: 单个滑车及附件总重 Q(N) ", "Text_q");
    if (in.T承 == 0.0) return missing(" 请输入: 承载索破断张力 T承(kN) ", "Text_T承");
    if (in.T牵 == 0.0) return missing(" 请输入: 牵引索破断张力 T牵(kN) ", "Text_T牵");
    if (in.page.crossingKind == PowerLine && in.page.voltage.empty()) return missing(" 请选择: 被跨越线路电压(kV) ");
    return std::nullopt;
}

CalcFailure NoSolution() { return missing(" 方程无解,请调整参数! "); }

// The double is rounded to float first, so 3.99999999 becomes 4.0 and is not below an allowed 4.0.
bool ClearanceBelow(double dl, float allowed) { return static_cast<float>(dl) < allowed; }

Outcome Compute(const Inputs& in, std::vector<std::string>& trace) {
    const PageOne& p = in.page;
    const double L = p.L;
    const auto item = [&trace](const char* name, double v) { trace.push_back(name + common::FormatPattern(v, "0.000")); };

    // h is positive when B is higher than A.
    double h = p.h;
    if (p.highEnd == AHigher) h = -std::fabs(h);
    else if (p.highEnd == BHigher) h = std::fabs(h);

    const double cosβ = div(L, sqrtChecked(finite(h * h + L * L)));
    // The weight of the pulleys is spread evenly over their spacing: Q = 100 N every b = 10 m adds
    // 10 N/m.
    const double w0 = finite(in.W承 + in.W牵 + in.W尼 + div(in.Q, p.b));
    const double F0 = div(finite(0.001 * w0 * (L * L)), finite(8 * in.H0 * cosβ));
    item("w0=", w0);
    item("F0=", F0);
    // Behind the front end the line and the accompanying rope replace the pulling rope, so only
    // the difference counts; it is negative when the pulling rope outweighs both.
    const double Δw = finite(in.W1 - in.W牵 + in.W随);
    const double r = div(Δw, w0);
    const double w0k = 0.001 * w0;
    const double A = finite(in.E * in.S * (w0k * w0k) * (L * L) * (cosβ * cosβ * cosβ));
    const double B = finite(in.α * in.E * in.S * (in.t - in.t0) * cosβ);
    // C holds the erection state. At n = 0 with t = t0, k is 1 and B is 0, so H0 already solves
    // the equation and the first Newton step ends the loop.
    const double C = finite(in.H0 - div(A, finite(24 * (in.H0 * in.H0))) - B);

    // The tension at every whole-metre position of the front end, under the step budget of the
    // whole sweep. Every position takes at least one step, so the positions stored stay within
    // the budget.
    std::vector<double> tensions;
    double k = 1;
    long steps = 0;
    for (long n = 0; static_cast<double>(n) <= L; ++n) {
        const double ξ = div(static_cast<double>(n), L);
        // k scales A for an extra load that covers only the part ξ of the span. It is 1 at ξ = 0
        // and (1 + r)² at ξ = 1: r = 1 gives 1 + 6 + 0 - 3 = 4.
        k = finite(1 + 6 * r * (ξ * ξ) + 4 * (r * r - r) * (ξ * ξ * ξ) - 3 * (r * r) * (ξ * ξ * ξ * ξ));
        const double Ak = finite(A * k);
        double H = in.H0;
        for (;;) {
            const double f = finite(H - div(Ak, finite(24 * (H * H))) - C);
            const double df = finite(1 + div(finite(2 * Ak), finite(24 * (H * H * H))));
            const double next = finite(H - div(f, df));
            // The count is not reset between positions, so a span of 10000 m, with its 10001
            // positions, cannot finish.
            if (++steps > MaxNewtonSteps) return Outcome{NoSolution(), {}};
            if (std::fabs(next - H) <= 0.0001) {
                H = next;
                break;
            }
            H = next;
        }
        tensions.push_back(H);
    }

    // The depth of the carrier below the level of A at y, with the front end at x: the load is
    // w0 over the whole span and w0 + Δw over the first x metres.
    const bool river = p.crossingKind == River;
    const double hL = div(h, L);
    double Hmax = 0, Ymax = 0;
    for (std::size_t n = 0; n < tensions.size(); ++n) {
        const double x = static_cast<double>(n);
        const double H = tensions[n];
        const double D = finite(2 * H * cosβ);
        const double loaded = finite(div(finite(0.001 * Δw * x * (2 - div(x, L))), D) + div(finite(0.001 * w0 * L), D) - hL);
        const double ahead = div(finite(0.001 * Δw * (x * x)), D);
        const double aheadSlope =
            finite(div(finite(0.001 * w0 * L), D) - div(finite(0.001 * Δw * (x * x)), finite(L * D)) - hL);
        // Both branches give the same depth at y = x, and at y = L the depth is -h, the level of
        // B.
        const auto depth = [&](double y) {
            if (y <= x) return finite(y * loaded - finite(0.001 * (w0 + Δw) * (y * y)) / D);
            return finite(ahead + y * aheadSlope - finite(0.001 * w0 * (y * y)) / D);
        };
        // Zero marks an extreme not yet set, so the first depth is taken even when it is negative,
        // with the carrier above the level of A.
        const auto take = [&](double Y) {
            if (Hmax == 0) Hmax = H;
            if (Ymax == 0) Ymax = Y;
            if (H > Hmax) Hmax = H;
            if (Y > Ymax) Ymax = Y;
        };
        if (river) {
            for (long y = 1; static_cast<double>(y) <= L; ++y) take(depth(static_cast<double>(y)));
        } else {
            take(depth(p.X));
        }
    }

    item("Δw=", Δw);
    item("k=", k);
    item("Hmax=", Hmax);
    item("Ymax=", Ymax);
    Result res;
    // The line's own sag between two pulleys: W1 = 10 N/m, b = 10 m and P尾 = 5 kN give 1 / 40 =
    // 0.025 m.
    const double F小 = div(finite(0.001 * in.W1 * (p.b * p.b)), finite(8 * in.P尾));
    res.dl = finite(p.Y跨 - Ymax - p.δ - F小);
    // The line is lifted from the drum to A, and on to B only when B is not lower than A.
    const double P升 = h >= 0 ? finite(0.001 * in.W1 * (p.Y盘 + h)) : finite(0.001 * in.W1 * p.Y盘);
    const double P移 = div(finite(0.01 * 0.001 * in.W1 * L), cosβ);
    res.P牵 = finite(P升 + P移 + in.P尾);
    res.Hmax = Hmax;
    item("F小=", F小);
    item("dl=", res.dl);
    item("P升=", P升);
    item("P移=", P移);
    item("P牵=", res.P牵);

    res.allowedH = finite(in.T承 / 2.5);
    res.allowedP = finite(in.T牵 / 3.0);
    // The window hands over the limit of the last chosen voltage even for a river, so it is
    // dropped here.
    const float allowedClearance = p.crossingKind == PowerLine ? in.allowedClearance : 0.0f;
    res.dlRed = ClearanceBelow(res.dl, allowedClearance);
    res.HmaxRed = res.Hmax > res.allowedH;
    res.pRed = res.P牵 > res.allowedP;
    return Outcome{std::nullopt, res};
}

}  // namespace kesta::calc::j::cableway_stringing

/*
 * Refuses unusable input, then places steel rings from the pit bottom upwards until the remaining
 * height is within LinedToTop. Check has to pass first, since Compute divides by several of the
 * values it tests. Each round of Compute takes the pressure at the current depth, finds the
 * spacing, updates the largest force and moves up by that spacing.
 */
#include "calc/g/retaining_rings.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::retaining_rings {

using common::div;
using common::finite;

std::optional<CalcFailure> Check(const Inputs& in) {
    const auto missing = [](const char* message, const char* focus) {
        return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
    };
    const auto wrong = [](const char* message, const char* focus) {
        return CalcFailure{message, "参数错误", MessageStyle::Plain, focus};
    };
    if (in.k0 == 0) return missing(" 请输入: 静止土压系数 ", "Combo_k0");
    if (in.k0 >= 1) return wrong(" 静止土压系数应小于 1 ", "Combo_k0");
    if (in.H == 0) return missing(" 请输入: 基础坑深度 ", "Text_h");
    if (in.H > 15) return wrong(" 本计算基础坑深度仅限于15m以内 ", "Text_h");
    if (in.R == 0) return missing(" 请输入: 基础半径 ", "Text_r");
    if (in.R > 1.75) return wrong(" 本计算基础半径仅限于1.75m以内 ", "Text_r");
    if (in.γ == 0) return missing(" 请输入: 土容重(kN/m3) ", "Text_γ");
    if (in.A撑 == 0) return missing(" 请输入: 钢撑圈截面积 ", "Text_A撑");
    if (in.I撑 == 0) return missing(" 请输入: 钢撑圈截面极惯性矩(cm4) ", "Text_I撑");
    if (in.r == 0) return missing(" 请输入: 波纹板圆弧半径(cm) ", "Text_R1");
    if (in.t == 0) return missing(" 请输入: 波纹板厚度(cm) ", "Text_T");
    if (in.σ撑极限 == 0) return missing(" 请输入: 钢撑圈许用强度(kN/cm2) ", "Text_σ撑极限");
    if (in.σ板极限 == 0) return missing(" 请输入: 波纹板许用强度(kN/cm2) ", "Text_σ板极限");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    const auto item = [&trace](const char* name, double v) {
        trace.push_back(name + common::FormatPattern(v, "0.000"));
    };
    const double I板 = finite(in.r * in.r * 15.69 * in.t);
    const double W板 = finite(div(2 * I板, in.r));
    // The root is in cm, and the 100 turns it into metres to match R: I撑 = 400 and A撑 = 16 give 5
    // cm, so i = 0.05, and R = 1.5 then has λ = 30.
    const double i = finite(common::sqrtChecked(div(in.I撑, in.A撑)) / 100);
    item("I板=", I板);
    item("W板=", W板);
    item("i=", i);
    trace.emplace_back();
    trace.emplace_back();

    Result r;
    double d = in.H;
    int n = 1;
    while (d > LinedToTop) {
        const double Q = finite(in.γ * in.k0 * d);
        const double q板 = Q;
        double L = 0.3, σ板 = 0;
        while (L <= 1.0) {
            σ板 = finite(div(L * L * finite(q板 * 100), W板 * 8));
            if (σ板 > in.σ板极限) break;
            L += 0.1;
        }
        // L stands one step too far here, either at a failed stress or past 1.0. A failure at 0.4
        // steps back to 0.3 and is accepted; a failure at 0.3 steps back to 0.2 and is refused.
        L -= 0.1;
        if (L < 0.3)
            throw NoSpacing{{" 最小撑圈间距小于0.3m,请修改计算参数 ", "检验", MessageStyle::Plain, ""}};
        const double Pi = finite(Q * in.R * L);
        // The bottom ring need not carry the most: with R = 1.5, Q = 100 at L = 0.3 gives 45 kN,
        // while Q = 91 at L = 0.4 gives 54.6 kN.
        if (Pi > r.P) r.P = Pi;
        const double λ = div(in.R, i);
        const double strength = finite(in.σ撑极限 * in.A撑);
        if (λ < 51) {
            r.Pmax = strength;
        } else {
            const double Pcr = finite(div(6.300000000000001 * in.I撑, in.R * in.R * in.R));
            r.Pmax = strength >= Pcr ? Pcr : strength;
        }
        r.rings.push_back({d, L});
        d -= L;
        ++n;
        // n already counts the next ring, so this holds once 30 are placed, even when they reach
        // the top; unlined tells the two cases apart.
        if (n > MaxRings) {
            r.tooManyRings = true;
            if (d > LinedToTop) r.unlined = d;
            break;
        }
        item("h深=", d);
        item("Q=", Q);
        item("q板=", q板);
        item("σ板=", σ板);
        trace.emplace_back();
    }
    return r;
}

}  // namespace kesta::calc::g::retaining_rings

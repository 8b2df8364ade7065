/*
 * Checks the shoring inputs and computes the waling loads, the brace forces and the stresses of
 * walings, braces and plates. Check returns the first failure it meets, and Compute expects inputs
 * that have passed it. Within Compute the loads P come first, since the waling stresses and the
 * brace forces N build on them. The allowable stresses are only tested for presence here;
 * comparing them with the results is left to the caller.
 */
#include "calc/g/pit_shoring.h"

#include <cmath>

#include "common/routines/material_table.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::pit_shoring {

using common::div;
using common::finite;

std::optional<CalcFailure> Check(const Inputs& in) {
    const auto missing = [](const char* message, const char* focus) {
        return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
    };
    const bool braced = in.braces == WithBraces;
    if (in.γ == 0) return missing(" 请输入 土容重(kN/立方米) ", "Text_γ");
    if (in.B == 0) return missing(" 请输入 方形基础坑边长 B ", "Text_b");
    // The two choices have no text box, so their failures name no focus.
    if (in.braces.empty()) return missing(" 请选择 有无斜撑 ", "");
    if (in.walings == 0) return missing(" 请选择 围檩数 ", "");
    if (in.L[0] == 0) return missing(" 请输入 高度 L1 ", "Text_L(1)");
    if (in.L[1] == 0) return missing(" 请输入 高度 L2 ", "Text_L(2)");
    if (in.L[2] == 0) return missing(" 请输入 高度 L3 ", "Text_L(3)");
    if (in.walings == 4 && in.L[3] == 0) return missing(" 请输入 高度 L4 ", "Text_L(4)");
    if (in.A檩 == 0) return missing(" 请输入 围檩截面积 ", "Text_A檩");
    if (in.W檩 == 0) return missing(" 请输入 围檩抗弯模量 ", "Text_W檩");
    if (in.σ檩 == 0) return missing(" 请输入 围檩许用压应力 ", "Text_σ檩");
    if (in.W板 == 0) return missing(" 请输入 每1米宽挡土板的抗弯模量(cm3) ", "Text_W板");
    if (in.σ板 == 0) return missing(" 请输入 挡土板许用压应力(kN/cm2) ", "Text_σ板");
    if (braced && in.A撑 == 0) return missing(" 请输入 斜撑截面积(cm2) ", "Text_A撑");
    if (braced && in.J撑 == 0) return missing(" 请输入 斜撑截面最小惯性矩 J撑(cm4) ", "Text_J撑");
    if (braced && in.σ撑 == 0) return missing(" 请输入 斜撑许用压应力(kN/cm2) ", "Text_σ撑");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    Result r;
    const bool four = in.walings == 4;
    const int n = four ? 4 : 3;
    const double k = finite(0.5 * in.γ);
    const double L1 = in.L[0], L2 = in.L[1], L3 = in.L[2], L4 = four ? in.L[3] : 0;
    const double D2 = finite(L1 + L2), D3 = finite(D2 + L3), D4 = finite(D3 + L4);
    r.H = four ? D4 : D3;
    r.X = finite(0.2 * r.H);
    const double X = r.X;

    // The strip down to waling 2 rests on walings 1 and 2 (moments about waling 2); every
    // further span gives its upper waling k·s²/6 + k·d·s/2 and its lower one k·s²/3 + k·d·s/2;
    // the span X below the lowest waling gives only its upper share.
    const auto upper = [k](double s, double d) { return finite(k * s * s / 6 + k * d * s / 2); };
    const auto lower = [k](double s, double d) { return finite(k * s * s / 3 + k * d * s / 2); };
    // The load above waling 2 is k · D2² / 2 and acts D2 / 3 above it. With k = 9 and L1 = L2 = 1
    // the total is 18; waling 1 takes 9 · 8 / 6 = 12, and waling 2 the other 6 plus its share of
    // the span L3.
    r.P[0] = finite(div(k * D2 * D2 * D2, 6 * L2));
    r.P[1] = finite(k * D2 * D2 / 2 - r.P[0] + upper(L3, D2));
    if (four) {
        r.P[2] = finite(lower(L3, D2) + upper(L4, D3));
        r.P[3] = finite(lower(L4, D3) + upper(X, D4));
    } else {
        r.P[2] = finite(lower(L3, D2) + upper(X, D3));
    }

    const bool unbraced = in.braces == WithoutBraces;
    // Braces halve the bending span, and (B / 2)² / 8 equals B² / 32.
    const double bendDivisor = unbraced ? 8 : 32;
    for (int i = 0; i < n; ++i)
        r.σ檩[i] = finite(div(100 * r.P[i] * in.B * in.B, bendDivisor * in.W檩) + div(r.P[i] * in.B, 2 * in.A檩));

    if (!unbraced) {
        const double half = std::sqrt(2.0) / 2;
        for (int i = 0; i < n; ++i) r.N[i] = finite(r.P[i] * in.B / 2 * half);
        // half · B is the brace length between the middles of two adjacent sides, and √(J撑 / A撑)
        // is the radius of gyration.
        const double λ = finite(div(100 * half * in.B, common::sqrtChecked(div(in.J撑, in.A撑))));
        double φ = 0;
        // λ = 120 gives φ = 6480 / 14400 = 0.45; exactly 100 still uses the table.
        if (λ > 100)
            φ = div(6480, λ * λ);
        else
            φ = div(3100 - 11.4 * λ, common::MaterialTableLookup("Q235碳素结构钢", λ));
        for (int i = 0; i < n; ++i) r.σ撑[i] = finite(div(r.N[i], φ * in.A撑));
    }

    // The top plate is a cantilever above waling 1; the others are simple spans loaded with the
    // pressure at mid-span, for instance at depth L1 + L2 / 2.
    r.σ板[0] = finite(div(50 * in.γ * L1 * L1 * L1, 6 * in.W板));
    r.σ板[1] = finite(div(50 * in.γ * (L1 + L2 / 2) * L2 * L2, 8 * in.W板));
    r.σ板[2] = finite(div(50 * in.γ * (D2 + L3 / 2) * L3 * L3, 8 * in.W板));
    if (four) r.σ板[3] = finite(div(50 * in.γ * (D3 + L4 / 2) * L4 * L4, 8 * in.W板));

    const auto item = [&trace](const std::string& name, double v) {
        trace.push_back(name + common::FormatPattern(v, "0.000"));
    };
    const auto group = [&](const char* const (&names)[4], const std::array<double, 4>& values) {
        // All four names are written even with three walings; the unused entries show the zeros
        // that Result starts with.
        for (int i = 0; i < 4; ++i) item(names[i], values[static_cast<std::size_t>(i)]);
        trace.emplace_back();
    };
    item("H=", r.H);
    item("X=", r.X);
    trace.emplace_back();
    group({"围檩P1=", "围檩P2=", "围檩P3=", "围檩P4="}, r.P);
    group({"围檩σ1=", "围檩σ2=", "围檩σ3=", "围檩σ4 ="}, r.σ檩);
    group({"斜撑N1=", "斜撑N2=", "斜撑N3=", "斜撑N4="}, r.N);
    group({"斜撑σ1=", "斜撑σ2=", "斜撑σ3=", "斜撑σ4="}, r.σ撑);
    group({"板σ1=", "板σ2=", "板σ3=", "板σ4="}, r.σ板);
    return r;
}

}  // namespace kesta::calc::g::pit_shoring

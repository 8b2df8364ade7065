/*
 * Computes the allowable pull of a rock anchor from four resistances and supplies the input checks
 * and recommended ranges around it. Check is meant to pass before Compute runs, since it rules out
 * the zero factors and the cone angle that would spoil the divisions. Compute then takes the least
 * resistance and divides it by K. RecommendedFor stands apart and feeds nothing into the result.
 */
#include "calc/e/rock_anchor.h"

#include <algorithm>
#include <cmath>

#include "calc/e/anchor_checks.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e::rock_anchor {

using common::div;
using common::finite;
using common::Pi;
using common::sqrtChecked;

// RecommendedFor pairs these with its table by position, so a type added or moved here needs the
// same change there.
const std::vector<std::string> RockTypes = {"薄层风化页岩", "页岩状石灰石", "坚固的石灰石", "白云石", "砂岩"};

std::optional<Recommended> RecommendedFor(const std::string& rockType) {
    // The range sign is the full-width tilde.
    static const Recommended values[] = {{"2～4", "10～25", "100"},
                                         {"2～3", "120～160", "90"},
                                         {"1～2", "150～200", "90"},
                                         {"1～2", "100～150", "90"},
                                         {"1～1.5", "200～300", "100"}};
    for (std::size_t i = 0; i < RockTypes.size(); ++i)
        if (RockTypes[i] == rockType) return values[i];
    return std::nullopt;
}

// Returns the first failure only. Zero counts as not entered, and the second argument names the
// box concerned, empty for the two option groups.
std::optional<CalcFailure> Check(const Inputs& in) {
    if (std::find(RockTypes.begin(), RockTypes.end(), in.rockType) == RockTypes.end())
        return missingInput(" 请先选择 岩石种类质 ", "");
    if (in.barShape != ThreadedBar && in.barShape != RoundBar) return missingInput(" 请先选择 钢锚杆形状 ", "");
    if (in.d == 0.0) return missingInput(" 请输入 钢锚杆直径 d(cm): ", "Text_d");
    if (in.alpha == 0.0) return missingInput(" 请输入 钢锚杆对地夹角α ", "Text_α");
    // 90° in radians: 90 · π = 282.743…, over 180 about 1.5708.
    if (in.alpha > 282.7433388230811 / 180) return wrongInput(" 钢锚杆对地夹角α不应大于90度 ", "Text_α");
    if (in.m == 0.0) return missingInput(" 请输入 地锚孔直径 m(cm) ", "Text_m");
    if (in.m <= in.d) return wrongInput(" 地锚孔直径 应大于 钢锚杆直径 ", "Text_m");
    if (in.gamma == 0.0) return missingInput(" 请输入 岩石容重 γ(kN/m3) ", "Text_γ");
    if (in.P == 0.0) return missingInput(" 请输入 混凝土抗压强度 P(MPa) ", "Text_p");
    if (in.sigma == 0.0) return missingInput(" 请输入 钢锚杆屈服强度 σ(MPa) ", "Text_σ");
    if (in.H == 0.0) return missingInput(" 请输入 钢锚杆深度 H(m): ", "Text_h");
    // d is in cm and H in m, hence the 100: a bar of 2.5 cm needs at least 0.625 m.
    if (in.d * 25 / 100 > in.H) return wrongInput("  钢锚杆深度 H 不应小于 钢锚杆直径d 的25倍 ", "Text_h");
    if (in.phi == 0.0) return missingInput(" 请输入 岩石破坏倒锥角 φ(度) ", "Text_φ");
    // At 180° the half angle is 90°, where the cosine Compute divides by reaches zero.
    if (in.phi >= 3.14159265358979) return missingInput(" 岩石破坏倒锥角 φ应小于180度 ", "Text_φ");
    if (in.tau1 == 0.0) return missingInput(" 请输入 岩石抗剪强度τ1(kPa) ", "Text_τ1");
    if (in.tau2 == 0.0) return missingInput(" 请输入 混凝土与岩石结合强度 τ2(kPa) ", "Text_τ2");
    if (in.k2 == 0.0) return missingInput(" 请输入 混凝土与岩石结合强度安全系数 k2: ", "Text_k2");
    if (in.K < 1) return missingInput(" 请输入 整体使用安全系数 K ", "Text_K");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    const double t = std::tan(in.phi / 2), c = std::cos(in.phi / 2);
    const double sinA = std::sin(in.alpha);
    // The cone's depth and factor: below 75° the depth across the bar's slope.
    double h = in.H, C = 1;
    // The limit is 75° in radians, about 1.309. With H = 4, a bar at 60° gives h = 3.46 and C =
    // 0.75; one at 80° keeps h = 4 and C = 1.
    if (in.alpha < 235.61944901923425 / 180) {
        h = in.H * sinA;
        C = 0.75;
    }
    Result r;
    // The first term is τ1 on the cone's side surface, π · (h·t) · (h/c); the second is the weight
    // of the cone, γ times a third of base area times height.
    r.T1 = finite(C / 2 * (div(Pi * in.tau1 * finite(h * h) * t, c) + Pi * in.gamma * finite(h * h * h) * (t * t) / 3));
    // The 100 turns the hole diameter from cm into m.
    r.T2 = div(finite(Pi * in.tau2 * in.m * in.H * sinA), in.k2 * 100);
    r.k = in.barShape == ThreadedBar ? 80 : in.barShape == RoundBar ? 13.8 : 0;
    r.T3 = finite(sqrtChecked(finite(in.P * 0.145 * 1000)) * r.k * Pi * in.H * sinA * in.d * 0.01 / 2);
    r.T4 = finite(Pi * finite(in.d * in.d) * in.sigma / 64);
    // The least resistance governs; a later one only when strictly smaller.
    double governing = r.T1;
    for (double v : {r.T2, r.T3, r.T4})
        if (v < governing) governing = v;
    // With resistances 90, 60, 75 and 120 and K = 2, T is 30. T1 to T4 stay undivided by K in the
    // result and the trace.
    r.T = div(governing, in.K);
    const std::pair<const char*, double> items[] = {{"T1=", r.T1}, {"T2=", r.T2}, {"k=", r.k}, {"T3=", r.T3}, {"T4=", r.T4}};
    for (const auto& [name, value] : items) trace.push_back(name + common::FormatPattern(value, "0.000"));
    return r;
}

}  // namespace kesta::calc::e::rock_anchor

/*
 * Finds the soil constants for a soil and a state in a fixed table and derives from them the load
 * at which a buried anchor lifts its soil body. StatesOf and HasStateChoice read the same table
 * for the window, so the states it offers are those that SoilConstantsOf can find. Check must pass
 * before Compute, which does not refuse bad input itself.
 */
#include "calc/e/anchor_pull_out.h"

#include <algorithm>
#include <cmath>

#include "calc/e/anchor_checks.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e::anchor_pull_out {

using common::div;
using common::finite;
using common::Pi;
using common::sqrtChecked;

// Soils and states are matched as whole texts, so a spelling here must equal the one in SoilTable.
const std::vector<std::string> Soils = {"粘土", "亚粘土", "亚砂土", "砾砂及粗砂", "中砂", "细砂", "粉砂"};
const std::vector<std::string> States = {"坚硬", "硬塑", "可塑", "软塑"};

namespace {

struct SoilRow {
    const char* soil;
    const char* state;  // AnyMoisture for a sand
    double gamma;       // kN/m³
    double phiDegrees;
};

// StatesOf returns the states in this row order. A sand has a single row, and HasStateChoice
// relies on that by looking at the first state.
const SoilRow SoilTable[] = {
    {"粘土", "坚硬", 18, 30},       {"粘土", "硬塑", 17, 25},     {"粘土", "可塑", 16, 20},
    {"粘土", "软塑", 16, 10},       {"亚粘土", "坚硬", 18, 27},   {"亚粘土", "硬塑", 17, 23},
    {"亚粘土", "可塑", 16, 19},     {"亚粘土", "软塑", 16, 10},   {"亚砂土", "坚硬", 18, 27},
    {"亚砂土", "可塑", 17, 23},     {"砾砂及粗砂", AnyMoisture, 18, 30}, {"中砂", AnyMoisture, 17, 28},
    {"细砂", AnyMoisture, 16, 26},  {"粉砂", AnyMoisture, 15, 22},
};


}  // namespace

std::vector<std::string> StatesOf(const std::string& soil) {
    std::vector<std::string> out;
    for (const SoilRow& r : SoilTable)
        if (soil == r.soil) out.emplace_back(r.state);
    return out;
}

bool HasStateChoice(const std::string& soil) {
    const std::vector<std::string> states = StatesOf(soil);
    return !states.empty() && states.front() != AnyMoisture;
}

// The table keeps φ in degrees; it leaves here in radians, 30 becoming 0.5236.
std::optional<SoilConstants> SoilConstantsOf(const std::string& soil, const std::string& state) {
    for (const SoilRow& r : SoilTable)
        if (soil == r.soil && state == r.state) return SoilConstants{r.gamma, r.phiDegrees * Pi / 180};
    return std::nullopt;
}

std::optional<CalcFailure> Check(const Inputs& in) {
    if (std::find(Soils.begin(), Soils.end(), in.soil) == Soils.end()) return missingInput(" 请先选择: 土质 ", "");
    // Also refuses a state that belongs to another soil, such as "硬塑" for "亚砂土".
    if (!SoilConstantsOf(in.soil, in.state)) return missingInput(" 请先选择: 土的状态 ", "");
    if (in.k < 1) return missingInput(" 请输入: 安全系数 ", "Combo_k");
    if (in.h == 0.0) return missingInput(" 请输入: 地锚深度 h(m) ", "Text_h");
    if (in.d == 0.0) return missingInput(" 请输入: 地锚宽度 d(m) ", "Text_d");
    if (in.l == 0.0) return missingInput(" 请输入: 地锚长度 l(m) ", "Text_L");
    if (in.l < in.d) return missingInput("  地锚长度 l 不应小于 地锚宽度 d ", "Text_L");
    if (in.alpha == 0.0) return missingInput(" 请输入: 地锚受力方向与水平夹角α(度) ", "Text_α");
    if (in.alpha > 282.7433388230811 / 180)
        return wrongInput(" 地锚受力方向与水平夹角α不应大于 90° ", "Text_α");
    const double root = sqrtChecked(finite(in.d * in.l));
    const double sinA = std::sin(in.alpha);
    // Limits the depth along the pull to six times √(d·l). With d = 0.5, l = 2 and α = 30° the
    // root is 1 and the greatest depth 6 · 1 · 0.5 = 3.0 m; h = 3.5 gives 7 and is refused. The
    // zero checks above keep both divisors from being zero.
    if (div(div(in.h, sinA), root) > 6)
        return missingInput(" 地锚深度太深 (应小于" + common::FormatPattern(finite(6 * root * sinA), "0.0") + "m) ", "Text_h");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    const std::optional<SoilConstants> soil = SoilConstantsOf(in.soil, in.state);
    // A pair outside the table would give γ = 0 and so Q = 0 instead of an error; Check keeps such
    // pairs away.
    const double gamma = soil ? soil->gamma : 0, phi = soil ? soil->phi : 0;
    const double sinA = std::sin(in.alpha);
    Result r;
    r.hPrime = div(in.h, sinA);
    const double hp = r.hPrime, tanPhi = std::tan(phi);
    // The volume of the soil body of height h' over the d × l face, its sides leaning out at φ.
    const double volume =
        finite(hp * hp * (in.d + in.l) * tanPhi + in.d * in.l * hp + hp * hp * hp * (4.0 / 3) * (tanPhi * tanPhi));
    // For hard clay (18 kN/m³, 30°) with d = 0.5, l = 2, h = 1, α = 30° and k = 2, h' is 2, the
    // volume 5.774 + 2 + 3.556 = 11.329 m³ and Q = 11.329 / 2 · 18 · 0.5 = 50.98 kN.
    r.Q = finite(volume * div(1, in.k) * gamma * sinA);
    trace.push_back("T=" + common::FormatPattern(r.hPrime, "0.000"));
    return r;
}

}  // namespace kesta::calc::e::anchor_pull_out

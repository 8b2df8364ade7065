/*
 * Turns the texts of a phase grid and the line inputs into four length adjustments per phase for a
 * four-conductor bundle. CalculateParallel and CalculateNonParallel work in the same order: check
 * the line inputs, find the phases with data, copy and check the grid row by row, then compute
 * phase by phase. The per-phase functions take plain numbers and share stringAngles, which also
 * detects a conductor that rises at the tower. PhaseState carries entered flags, texts and results
 * from a run to ResultCells. Checks stop at the first failure, so grid and state may already be
 * partly updated when a refusal is returned.
 */
#include "calc/l/quad_bundle.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::quad_bundle {

using common::div;
using common::finite;
using common::LeadingNumber;

// Entry i describes grid row i + 1. The groups of four follow the order 内上, 外上, 外下, 内下, the order
// in which ComputeParallelPhase slices its input, so moving a row here means moving the offsets
// there too.
const std::array<RowSpec, 15> ParallelRows = {{
    {"本塔挂线点相对相邻塔挂线点高低", ""},
    {"挂线档悬挂点高差 h", "(m)"},
    {"一相一侧耐张串总重量 Gj", "(N)"},
    {"内上线与内挂线点垂直距离 Δh内上", "(m)"},
    {"外上线与外挂线点垂直距离 Δh外上", "(m)"},
    {"外下线与外挂线点垂直距离 Δh外下", "(m)"},
    {"内下线与内挂线点垂直距离 Δh内下", "(m)"},
    {"内上线与内挂线点水平距离 X内上", "(m)"},
    {"外上线与外挂线点水平距离 X外上", "(m)"},
    {"外下线与外挂线点水平距离 X外下", "(m)"},
    {"内下线与内挂线点水平距离 X内下", "(m)"},
    {"内上线耐张串长度 λ内上", "(m)"},
    {"外上线耐张串长度 λ外上", "(m)"},
    {"外下线耐张串长度 λ外下", "(m)"},
    {"内下线耐张串长度 λ内下", "(m)"},
}};

namespace {

// Refuses without pointing at a grid cell: row and column stay 0, and focus stays empty when there
// is no single input box to name.
Failure missing(const std::string& text, const std::string& focus = "") {
    return {text, "缺少参数", MessageStyle::Plain, focus, 0, 0};
}

// Refuses because of one grid cell; row and column are grid coordinates, counted with the fixed
// row and columns.
Failure onCell(const std::string& text, const std::string& title, int row, int column) {
    return {text, title, MessageStyle::Information, "MSFlexGrid1", row, column};
}

std::string fixed3(double v) { return common::FormatPattern(v, "0.000"); }

void item(Trace& t, const std::string& label, const std::string& value) { t.push_back(label + value); }

// The sub-conductor order of the grid rows (内上, 外上, 外下, 内下) against that of the results
// (内上, 内下, 外上, 外下): the grid index of each result.
constexpr int GridOfResult[4] = {0, 3, 1, 2};

// The tension strings of a phase, the same for both hole kinds: the mean length λ, the slope φ,
// the strings' specific load g0, the angles θ and θ绝缘子 and ΔL绝缘子串. False (raised set) when
// θ or θ绝缘子 lies below 0, before ΔL绝缘子串.
template <class Phase>
bool stringAngles(const Scalars& in, double h, double Gj, const double* lambda, Phase& p) {
    // Traced below with L = 400, h = 10, g = 0.03, σ = 50, S = 400, Gj = 20000 and four strings of
    // 10 m.
    const double L = in.L;
    p.lambda = finite((lambda[1] + lambda[0] + lambda[2] + lambda[3]) / 4);
    p.phi = std::atan(div(h, L));
    // The weight of the whole phase's strings spread over the mean length and the wire section,
    // which puts it in the same unit as g: 20000 / (10 · 400) = 5.
    p.g0 = finite(div(Gj, p.lambda * in.S));
    const double cosPhi = std::cos(p.phi);
    // The tangent of the wire's angle at the tower. h is signed, so a positive h lowers it and a
    // negative one raises it: 12 / (100 · 0.9997) - 0.025 = 0.095, while h = 60 would give about
    // -0.029 and a raised conductor.
    const double sag = finite(div(in.g * L, 2 * in.sigma * cosPhi)) - div(h, L);
    p.theta = std::atan(finite(sag));
    // What the strings add to that tangent. Each sub-conductor carries a quarter of g0, and g is
    // taken off because the term above already counts the wire load over the full span: 9.875 ·
    // (1.25 - 0.03) / 50 = 0.241.
    const double stringPart =
        finite(div((p.lambda - div(0.5 * p.lambda * p.lambda * cosPhi, L)) * (p.g0 / 4 - in.g), in.sigma));
    // The two tangents are added before the arctangent is taken: 0.241 + 0.095 = 0.336. The string
    // part is negative when g0 / 4 is below g, so this angle can fall below 0 although θ does not.
    p.thetaString = std::atan(finite(stringPart + sag));
    // An angle of exactly 0 still passes.
    if (p.theta < 0 || p.thetaString < 0) {
        p.raised = true;
        return false;
    }
    // The mean string length lost because the string hangs at another angle than the wire: (1 -
    // 0.948 / 0.9955) · 10 = 0.478 m. It is positive when the string is the steeper of the two.
    p.stringTerm = finite((1 - div(std::cos(p.thetaString), std::cos(p.theta))) * p.lambda);
    return true;
}

}  // namespace

// Each adjustment is the negated sum of a height term, the sub-conductor's own string length and
// the bundle term, less the string and shift terms. The angles come from the mean string length,
// so they are common to all four; a raised phase returns with its results still 0.
ParallelPhase ComputeParallelPhase(const Scalars& in, const std::array<double, 14>& v) {
    ParallelPhase p;
    const double h = v[0];
    const double Gj = v[1];
    const double* dh = &v[2];      // 内上, 外上, 外下, 内下
    const double* X = &v[6];       // 内上, 外上, 外下, 内下
    const double* lambda = &v[10]; // 内上, 外上, 外下, 内下
    const double L = in.L;
    // Equals ((h + Δh)² - h²) / 2L, the change in length when the height difference grows from h
    // to h + Δh. With h = 10, Δh = 0.5 and L = 400 it is 10.25 / 800 = 0.0128 m.
    for (int i = 0; i < 4; ++i) p.heightTerm[i] = finite(div(dh[i] * dh[i] + 2 * h * dh[i], 2 * L));
    if (!stringAngles(in, h, Gj, lambda, p)) return p;
    // The horizontal offset projected through half the line angle: α = 30° and X = 2 give 0.2588 ·
    // 2 = 0.518 m.
    for (int i = 0; i < 4; ++i) p.shiftTerm[i] = finite(std::sin(in.alpha / 2) * X[i]);
    // Half the spacing times the string's slope: a = 0.45 and a tangent of 0.336 give 0.0756 m.
    p.bundleTerm = finite(in.a / 2 * std::tan(p.thetaString));
    // Upper sub-conductors add the bundle term inside the bracket, lower ones subtract it.
    const double sign[4] = {+1, -1, +1, -1};  // 内上, 内下, 外上, 外下
    // k counts in result order and i in grid order. sign follows k while the terms and lambda
    // follow i, so k = 1 (内下) subtracts the bundle term and reads entry 3.
    for (int k = 0; k < 4; ++k) {
        const int i = GridOfResult[k];
        // With the figures above, 内上 gives -(0.0128 + 10 - 0.478 - 0.518 + 0.0756) = -9.092 m.
        p.result[k] =
            finite(-(p.heightTerm[i] + lambda[i] - p.stringTerm - p.shiftTerm[i] + sign[k] * p.bundleTerm));
    }
    return p;
}

namespace {

// The terms are listed in grid order but the adjustments in result order, hence the two name
// tables.
void traceParallelPhase(Trace& t, int phase, const ParallelPhase& p, const Adjustments& results) {
    t.push_back(std::string(PhasePrefix(phase)) + "：");
    t.emplace_back(LineBreak);
    const char* names[4] = {"内上", "外上", "外下", "内下"};
    for (int i = 0; i < 4; ++i) item(t, std::string("ΔL挂点高差") + names[i] + "=", fixed3(p.heightTerm[i]));
    item(t, "λ=", fixed3(p.lambda));
    item(t, "φ=", common::FormatAngleDms(p.phi));
    item(t, "g0=", fixed3(p.g0));
    item(t, "θ=", common::FormatAngleDms(p.theta));
    item(t, "θ绝缘子=", common::FormatAngleDms(p.thetaString));
    item(t, "ΔL绝缘子串=", fixed3(p.stringTerm));
    item(t, "γ=", common::FormatAngleDms(0));
    for (int i = 0; i < 4; ++i) item(t, std::string("ΔL挂点平移") + names[i] + "=", fixed3(p.shiftTerm[i]));
    item(t, "ΔL同相上下线=", fixed3(p.bundleTerm));
    for (int k = 0; k < 4; ++k) item(t, std::string(AdjustmentNames[k]) + "=", fixed3(results[k]));
    t.emplace_back(LineBreak);
    t.emplace_back(LineBreak);
}

}  // namespace

Outcome CalculateParallel(const Scalars& in, Grid& grid, PhaseState& state) {
    Outcome out;
    // Zero stands for "not entered" in these checks, and only the first missing input is reported.
    if (in.g == 0) return {missing(" 请选择 张紧对象 "), {}};
    if (in.sigma == 0) return {missing(" 请输入 导线水平应力 σ(MPa) ", "Text_σ"), {}};
    if (in.L == 0) return {missing(" 请输入 挂线操作档档距 L(m) ", "Text_L"), {}};
    if (in.alpha == 0) return {missing(" 请输入 线路转角 α(度) ", "MaskEdBox_α"), {}};
    if (in.a == 0) return {missing(" 请输入 子导线间距 a(m) ", "Text_a"), {}};

    // Row 0 is the heading, so the last row index is one less than the row count; rows past 15 are
    // ignored.
    const int lastRow = std::min(grid.rows() - 1, 15);
    bool any = false;
    for (int p = 0; p < PhaseCount; ++p) {
        const int c = grid.column[p];
        // Cleared first, so that a column emptied since the last run no longer counts as entered.
        state.PhaseEntered[p] = false;
        if (c == 0) continue;
        // The scan starts at row 2: a high/low choice in row 1 alone does not make a phase
        // entered.
        for (int r = 2; r <= lastRow; ++r)
            if (!grid.text(r, c).empty()) state.PhaseEntered[p] = true;
        any = any || state.PhaseEntered[p];
    }
    if (!any) return {missing(" 请至少输入一相导线的数据 "), {}};

    // Rows form the outer loop, so a gap in row 4 of a later phase is reported before a gap in row
    // 5 of an earlier one.
    for (int r = 1; r <= lastRow; ++r) {
        PhaseState::Row& copy = state.PhaseGridTexts[static_cast<std::size_t>(r - 1)];
        copy.name = grid.text(r, 0);
        for (int p = 0; p < PhaseCount; ++p) {
            if (!state.PhaseEntered[p]) continue;
            const int c = grid.column[p];
            std::string& cell = grid.text(r, c);
            // Row 1 alone decides the direction of h, so a typed sign is dropped. The caller's
            // grid is changed as well, and the copy below must come after this to hold the same
            // text.
            if (r == 2) cell = common::NumberText(std::fabs(LeadingNumber(cell)));
            copy.phase[p] = cell;
            const std::string column = ",第 " + std::to_string(PhaseNumber(p)) + " 列";
            if (r == 1) {
                if (cell.empty())
                    return {onCell(std::string("请选择: ") + PhasePrefix(p) + "本塔挂线点高低 ", "缺少参数", r, c), {}};
                continue;
            }
            const double v = LeadingNumber(cell);
            // A zero counts as missing, except for the string weight of the middle phase.
            if (v == 0 && !(p == Middle && r == 3)) return {onCell(copy.name + column + "无参数", "缺少参数", r, c), {}};
            // A string weight below zero has no meaning: refused for every phase.
            if (r == 3 && v < 0) return {onCell(copy.name + column + "不能小于 0", "参数错误", r, c), {}};
        }
    }

    // Kept until all phases have been computed, so the trace is written only when none of them is
    // raised.
    std::array<ParallelPhase, PhaseCount> phases{};
    for (int p = 0; p < PhaseCount; ++p) {
        if (!state.PhaseEntered[p]) continue;
        std::array<double, 14> v{};
        for (int r = 2; r <= 15; ++r)
            v[static_cast<std::size_t>(r - 2)] = LeadingNumber(state.PhaseGridTexts[static_cast<std::size_t>(r - 1)].phase[p]);
        // "较高" makes h negative, which steepens the wire in stringAngles; any other choice leaves
        // it positive.
        if (state.PhaseGridTexts[0].phase[p] == "较高") v[0] = -v[0];
        phases[p] = ComputeParallelPhase(in, v);
        // Phases computed earlier in this loop have already stored their results in state.
        if (phases[p].raised) return {missing(" 导线上翘！本计算不适用。 "), {}};
        state.PhaseResults[p] = phases[p].result;
    }
    for (int p = 0; p < PhaseCount; ++p) traceParallelPhase(out.trace, p, phases[p], state.PhaseResults[p]);
    return out;
}

// ---- non-parallel attachment holes ------------------------------------------------------------------

const std::array<RowSpec, 19> NonParallelRows = {{
    {"本塔挂线点相对相邻塔挂线点高低", ""},
    {"挂线档悬挂点高差 h", "(m)"},
    {"一相一侧耐张串总重量 Gj", "(N)"},
    {"内上线与内挂线点垂直距离 Δh1内上", "(m)"},
    {"外上线与外挂线点垂直距离 Δh1外上", "(m)"},
    {"外下线与外挂线点垂直距离 Δh1外下", "(m)"},
    {"内下线与内挂线点垂直距离 Δh1内下", "(m)"},
    {"内上线与内挂线点水平距离 OC内上", "(m)"},
    {"外上线与外挂线点水平距离 OC外上", "(m)"},
    {"外下线与外挂线点水平距离 OC外下", "(m)"},
    {"内下线与内挂线点水平距离 OC内下", "(m)"},
    {"内上线耐张串长度 λ内上", "(m)"},
    {"外上线耐张串长度 λ外上", "(m)"},
    {"外下线耐张串长度 λ外下", "(m)"},
    {"内下线耐张串长度 λ内下", "(m)"},
    {"内上画印点至滑轮顶点距离 AC内上", "(m)"},
    {"外上画印点至滑轮顶点距离 AC外上", "(m)"},
    {"外下画印点至滑轮顶点距离 AC外下", "(m)"},
    {"内下画印点至滑轮顶点距离 AC内下", "(m)"},
}};

// Works like ComputeParallelPhase, except that the offsets x and y are first derived from OC and
// the angles β, α/2 and θ, and the marked path cad then enters the result. Outer and inner phases
// differ in the signs of x, y and cad.
NonParallelPhase ComputeNonParallelPhase(const NonParallelScalars& in, const std::array<double, 18>& v, bool outer) {
    NonParallelPhase p;
    const double h = v[0];
    const double Gj = v[1];
    const double* dh = &v[2];       // 内上, 外上, 外下, 内下
    const double* OC = &v[6];
    const double* lambda = &v[10];
    const double* AC = &v[14];
    const double L = in.L;
    // Must come first, since cad and y need θ; a raised phase therefore returns without any
    // offsets.
    if (!stringAngles(in, h, Gj, lambda, p)) return p;
    const double s = std::sin(in.beta), c = std::cos(in.beta);
    const double t = std::tan(in.alpha / 2), k = std::cos(in.alpha / 2);
    const double cosTheta = std::cos(p.theta), tanTheta = std::tan(p.theta);
    // The choice affects the inner phase only; the outer phase ignores it.
    const bool between = !outer && in.between == "是";
    for (int i = 0; i < 4; ++i) {
        if (outer) {
            p.cad[i] = div(s * OC[i], k * cosTheta);
            p.x[i] = c * OC[i] - s * OC[i] * t;
            p.y[i] = dh[i] - div(s * OC[i] * tanTheta, k);
        } else if (between) {
            // θ·r: the arc of the block's wheel over the angle θ.
            const double arc = p.theta * in.r;
            // AC and the arc are taken off before the division by the cosines and added back at
            // full length. With s · OC = 3, AC = 1, arc = 0.05 and k · cosθ = 0.96 this is 1.95 /
            // 0.96 + 1.05 = 3.081, against 3.125 without them.
            p.cad[i] = div(s * OC[i] - AC[i] - arc, k * cosTheta) + AC[i] + arc;
            p.x[i] = (s * OC[i] - AC[i]) * t + c * OC[i];
            p.y[i] = div((s * OC[i] - AC[i] - arc) * tanTheta, k) + dh[i];
        } else {
            // Same path as for the outer phase, but the β part is added to x and y here instead of
            // subtracted. AC is not used.
            p.cad[i] = div(s * OC[i], k * cosTheta);
            p.x[i] = s * OC[i] * t + c * OC[i];
            p.y[i] = div(s * OC[i] * tanTheta, k) + dh[i];
        }
        p.cad[i] = finite(p.cad[i]);
        p.x[i] = finite(p.x[i]);
        p.y[i] = finite(p.y[i]);
        // The derived y takes the place that Δh has in the parallel formula, as x does for X in
        // the next term.
        p.heightTerm[i] = finite(div(p.y[i] * p.y[i] + 2 * h * p.y[i], 2 * L));
        p.shiftTerm[i] = finite(std::sin(in.alpha / 2) * p.x[i]);
    }
    p.bundleTerm = finite(in.a / 2 * std::tan(p.thetaString));
    const double sign[4] = {+1, -1, +1, -1};  // 内上, 内下, 外上, 外下
    for (int m = 0; m < 4; ++m) {
        const int i = GridOfResult[m];
        const double adjustment =
            -(p.heightTerm[i] + lambda[i] - p.stringTerm - p.shiftTerm[i] + sign[m] * p.bundleTerm);
        // The path of the mark: shorter for the inner-angle phase, longer for the outer one.
        p.result[m] = finite(outer ? adjustment + p.cad[i] : adjustment - p.cad[i]);
    }
    return p;
}

namespace {

// Takes the adjustments from the phase itself and closes each group of four with a line break.
void traceNonParallelPhase(Trace& t, int phase, const NonParallelPhase& p) {
    const char* names[4] = {"内上", "外上", "外下", "内下"};
    auto four = [&](const std::string& label, const std::array<double, 4>& v) {
        for (int i = 0; i < 4; ++i) item(t, label + names[i] + "=", fixed3(v[i]));
        t.emplace_back(LineBreak);
    };
    t.push_back(std::string(PhasePrefix(phase)) + "：");
    t.emplace_back(LineBreak);
    item(t, "λ=", fixed3(p.lambda));
    item(t, "φ=", common::FormatAngleDms(p.phi));
    item(t, "g0=", fixed3(p.g0));
    item(t, "θ=", common::FormatAngleDms(p.theta));
    item(t, "θ绝缘子=", common::FormatAngleDms(p.thetaString));
    item(t, "ΔL绝缘子串=", fixed3(p.stringTerm));
    t.emplace_back(LineBreak);
    four("CAD", p.cad);
    four("X", p.x);
    four("Y", p.y);
    four("ΔL挂点高差", p.heightTerm);
    four("ΔL挂点平移", p.shiftTerm);
    item(t, "ΔL同相上下线=", fixed3(p.bundleTerm));
    t.emplace_back(LineBreak);
    for (int k = 0; k < 4; ++k) item(t, std::string(AdjustmentNames[k]) + "=", fixed3(p.result[k]));
    t.emplace_back(LineBreak);
    t.emplace_back(LineBreak);
}

}  // namespace

// Only the inner and outer phases are read or changed. The middle phase's flag keeps the value it
// has in state, which is false in a fresh PhaseState.
Outcome CalculateNonParallel(const NonParallelScalars& in, Grid& grid, PhaseState& state) {
    Outcome out;
    if (in.g == 0) return {missing(" 请选择 张紧对象 "), {}};
    if (in.a == 0) return {missing(" 请输入 子导线间距 a(m) ", "Text_a"), {}};
    if (in.sigma == 0) return {missing(" 请输入 导线水平应力 σ(MPa) ", "Text_σ"), {}};
    if (in.L == 0) return {missing(" 请输入 挂线操作档档距 L(m) ", "Text_L"), {}};
    if (in.alpha == 0) return {missing(" 请输入 线路转角 α(度) ", "MaskEdBox_α"), {}};
    if (in.beta == 0) return {missing(" 请输入 挂点连线与轴线夹角 β(度) ", "MaskEdBox_β"), {}};
    if (in.r == 0) return {missing(" 请输入 放线滑车半径 r(m) ", "Text_r"), {}};
    if (in.between.empty()) return {missing(" 请选择 内角画印点是否在两放线滑车间 "), {}};

    const int lastRow = std::min(grid.rows() - 1, 19);
    const int phases[2] = {Inner, Outer};
    bool any = false;
    for (int p : phases) {
        const int c = grid.column[p];
        state.PhaseEntered[p] = false;
        if (c == 0) continue;
        for (int r = 2; r <= lastRow; ++r)
            if (!grid.text(r, c).empty()) state.PhaseEntered[p] = true;
        any = any || state.PhaseEntered[p];
    }
    if (!any) return {missing(" 请至少输入一相导线的数据 "), {}};

    for (int r = 1; r <= lastRow; ++r) {
        PhaseState::Row& copy = state.PhaseGridTexts[static_cast<std::size_t>(r - 1)];
        copy.name = grid.text(r, 0);
        for (int p : phases) {
            if (!state.PhaseEntered[p]) continue;
            const int c = grid.column[p];
            std::string& cell = grid.text(r, c);
            // The size of h only; the sign is put back from row 1 before the calculation.
            if (r == 2) cell = common::NumberText(std::fabs(LeadingNumber(cell)));
            // The AC rows belong to the inner-angle phase only.
            if (p == Outer && r >= 16) cell.clear();
            copy.phase[p] = cell;
            const std::string column = ",第 " + std::to_string(PhaseNumber(p)) + " 列";
            if (r == 1) {
                if (cell.empty())
                    return {onCell(std::string("请选择: ") + PhasePrefix(p) + "本塔挂线点高低 ", "缺少参数", r, c), {}};
                continue;
            }
            // The cells just emptied would otherwise be refused as missing.
            if (p == Outer && r >= 16) continue;
            const double v = LeadingNumber(cell);
            // Unlike in the parallel run, a zero string weight is refused here for both phases.
            if (v == 0) return {onCell(copy.name + column + "无参数", "缺少参数", r, c), {}};
            if (r == 3 && v < 0) return {onCell(copy.name + column + "不能小于 0", "参数错误", r, c), {}};
        }
    }

    for (int p : phases) {
        if (!state.PhaseEntered[p]) continue;
        std::array<double, 18> v{};
        // A grid without the AC rows leaves their entries at 0; only the "是" branch of the inner
        // phase reads them.
        for (int r = 2; r <= 19 && r <= lastRow; ++r)
            v[static_cast<std::size_t>(r - 2)] = LeadingNumber(state.PhaseGridTexts[static_cast<std::size_t>(r - 1)].phase[p]);
        if (state.PhaseGridTexts[0].phase[p] == "较高") v[0] = -v[0];
        const NonParallelPhase phase = ComputeNonParallelPhase(in, v, p == Outer);
        // Returns a fresh outcome, so the trace of a phase already computed is dropped with it.
        if (phase.raised) return {missing(" 导线上翘！本计算不适用。 "), {}};
        state.PhaseResults[p] = phase.result;
        traceNonParallelPhase(out.trace, p, phase);
    }
    return out;
}

std::string AdjustmentText(double v) { return common::FormatPattern(v, "###0.000"); }

// The entered flag decides, not the number: a phase left out of this run may still hold
// adjustments from an earlier one, and its cells must stay empty.
std::array<std::array<std::string, PhaseCount>, 4> ResultCells(const PhaseState& state) {
    std::array<std::array<std::string, PhaseCount>, 4> cells{};
    for (int k = 0; k < 4; ++k)
        for (int p = 0; p < PhaseCount; ++p)
            if (state.PhaseEntered[p]) cells[k][p] = AdjustmentText(state.PhaseResults[p][k]) + "m";
    return cells;
}

// The calculations above do not return this themselves; it is for the caller that catches their
// arithmetic error.
Failure RuntimeFailure() { return {"数据有误,无法继续计算!", "参数错误", MessageStyle::Information, "", 0, 0}; }

}  // namespace kesta::calc::l::quad_bundle

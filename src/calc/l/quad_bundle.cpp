#include "calc/l/quad_bundle.h"

#include <cmath>

#include "common/routines/arith.h"
#include "common/routines/number_text.h"

namespace kesta::calc::l::quad_bundle {

using common::div;
using common::finite;
using common::LeadingNumber;

const char* PhasePrefix(int phase) {
    static const char* const prefixes[PhaseCount] = {"内相", "中相", "外相"};
    return prefixes[phase];
}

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

const std::array<const char*, 15> ParallelFamilies = {
    "本塔挂线点高低",           "挂线档悬挂点高差 h(m)",     "一相一侧耐张串总重量 Gj(N)",
    "内上与挂点垂直距 Δh内上(m)", "外上与挂点垂直距 Δh外上(m)", "外下与挂点垂直距 Δh外下(m)",
    "内下与挂点垂直距 Δh内下(m)", "内上与挂点水平距 X内上(m)",  "外上与挂点水平距 X外上(m)",
    "外下与挂点水平距 X外下(m)",  "内下与挂点水平距 X内下(m)",  "内上线耐张串长度 λ内上(m)",
    "外上线耐张串长度 λ外上(m)",  "外下线耐张串长度 λ外下(m)",  "内下线耐张串长度 λ内下(m)",
};

namespace {

Failure missing(const std::string& text, const std::string& focus = "") {
    return {text, "缺少参数", MessageStyle::Plain, focus, 0, 0};
}

Failure onCell(const std::string& text, const std::string& title, int row, int column) {
    return {text, title, MessageStyle::Information, "MSFlexGrid1", row, column};
}

std::string fixed3(double v) { return common::FormatPattern(v, "0.000"); }

void item(Trace& t, const std::string& label, const std::string& value) { t.push_back(label + value); }

// The sub-conductor order of the grid rows (内上, 外上, 外下, 内下) against that of the results
// (内上, 内下, 外上, 外下): the grid index of each result.
constexpr int GridOfResult[4] = {0, 3, 1, 2};

}  // namespace

ParallelPhase ComputeParallelPhase(const Scalars& in, const std::array<double, 14>& v) {
    ParallelPhase p;
    const double h = v[0];
    const double Gj = v[1];
    const double* dh = &v[2];      // 内上, 外上, 外下, 内下
    const double* X = &v[6];       // 内上, 外上, 外下, 内下
    const double* lambda = &v[10]; // 内上, 外上, 外下, 内下
    const double L = in.L;
    for (int i = 0; i < 4; ++i) p.heightTerm[i] = finite(div(dh[i] * dh[i] + 2 * h * dh[i], 2 * L));
    p.lambda = finite((lambda[1] + lambda[0] + lambda[2] + lambda[3]) / 4);
    p.phi = std::atan(div(h, L));
    p.g0 = finite(div(Gj, p.lambda * in.S));
    const double cosPhi = std::cos(p.phi);
    const double sag = finite(div(in.g * L, 2 * in.sigma * cosPhi)) - div(h, L);
    p.theta = std::atan(finite(sag));
    const double stringPart =
        finite(div((p.lambda - div(0.5 * p.lambda * p.lambda * cosPhi, L)) * (p.g0 / 4 - in.g), in.sigma));
    p.thetaString = std::atan(finite(stringPart + sag));
    if (p.theta < 0 || p.thetaString < 0) {
        p.raised = true;
        return p;
    }
    p.stringTerm = finite((1 - div(std::cos(p.thetaString), std::cos(p.theta))) * p.lambda);
    for (int i = 0; i < 4; ++i) p.shiftTerm[i] = finite(std::sin(in.alpha / 2) * X[i]);
    p.bundleTerm = finite(in.a / 2 * std::tan(p.thetaString));
    // Upper sub-conductors add the bundle term inside the bracket, lower ones subtract it.
    const double sign[4] = {+1, -1, +1, -1};  // 内上, 内下, 外上, 外下
    for (int k = 0; k < 4; ++k) {
        const int i = GridOfResult[k];
        p.result[k] =
            finite(-(p.heightTerm[i] + lambda[i] - p.stringTerm - p.shiftTerm[i] + sign[k] * p.bundleTerm));
    }
    return p;
}

namespace {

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
    if (in.g == 0) return {missing(" 请选择 张紧对象 "), {}};
    if (in.sigma == 0) return {missing(" 请输入 导线水平应力 σ(MPa) ", "Text_σ"), {}};
    if (in.L == 0) return {missing(" 请输入 挂线操作档档距 L(m) ", "Text_L"), {}};
    if (in.alpha == 0) return {missing(" 请输入 线路转角 α(度) ", "MaskEdBox_α"), {}};
    if (in.a == 0) return {missing(" 请输入 子导线间距 a(m) ", "Text_a"), {}};

    const int lastRow = std::min(grid.rows() - 1, 15);
    bool any = false;
    for (int p = 0; p < PhaseCount; ++p) {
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
        for (int p = 0; p < PhaseCount; ++p) {
            if (!state.PhaseEntered[p]) continue;
            const int c = grid.column[p];
            std::string& cell = grid.text(r, c);
            if (r == 2) cell = common::NumberText(std::fabs(LeadingNumber(cell)));
            copy.phase[p] = cell;
            const std::string column = ",第 " + std::to_string(PhaseNumber(p)) + " 列";
            if (r == 1) {
                if (cell.empty())
                    return {onCell(std::string("请选择: ") + PhasePrefix(p) + "本塔挂线点高低 ", "缺少参数", r, c), {}};
                continue;
            }
            const double v = LeadingNumber(cell);
            if (v == 0 && !(p == Middle && r == 3)) return {onCell(copy.name + column + "无参数", "缺少参数", r, c), {}};
            // A string weight below zero has no meaning: refused for every phase.
            if (r == 3 && v < 0) return {onCell(copy.name + column + "不能小于 0", "参数错误", r, c), {}};
        }
    }

    std::array<ParallelPhase, PhaseCount> phases{};
    for (int p = 0; p < PhaseCount; ++p) {
        if (!state.PhaseEntered[p]) continue;
        std::array<double, 14> v{};
        for (int r = 2; r <= 15; ++r)
            v[static_cast<std::size_t>(r - 2)] = LeadingNumber(state.PhaseGridTexts[static_cast<std::size_t>(r - 1)].phase[p]);
        if (state.PhaseGridTexts[0].phase[p] == "较高") v[0] = -v[0];
        phases[p] = ComputeParallelPhase(in, v);
        if (phases[p].raised) return {missing(" 导线上翘！本计算不适用。 "), {}};
        state.PhaseResults[p] = phases[p].result;
    }
    for (int p = 0; p < PhaseCount; ++p) traceParallelPhase(out.trace, p, phases[p], state.PhaseResults[p]);
    return out;
}

std::string AdjustmentText(double v) { return common::FormatPattern(v, "###0.000"); }

std::array<std::array<std::string, PhaseCount>, 4> ResultCells(const PhaseState& state) {
    std::array<std::array<std::string, PhaseCount>, 4> cells{};
    for (int k = 0; k < 4; ++k)
        for (int p = 0; p < PhaseCount; ++p)
            if (state.PhaseEntered[p]) cells[k][p] = AdjustmentText(state.PhaseResults[p][k]) + "m";
    return cells;
}

Failure RuntimeFailure() { return {"数据有误,无法继续计算!", "参数错误", MessageStyle::Information, "", 0, 0}; }

}  // namespace kesta::calc::l::quad_bundle

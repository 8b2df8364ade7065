/*
 * Checks the four guy inputs and then produces the table of round-trip times row by row. Check
 * must pass first, because a zero tension would end up as a divisor. The vector form of Compute
 * only collects what the callback form hands out.
 */
#include "calc/m/shock_wave.h"

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::m::shock_wave {

using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

CalcFailure failure(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Information, focus};
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.T == 0.0) return failure(" 请输入: 拉线张力 T(kN) ", "缺少参数", "Text_T");
    if (in.W == 0.0) return failure(" 请输入: 拉线单位长度自重 W(N/m) ", "缺少参数", "Text_w");
    if (in.Lmin == 0.0) return failure(" 请输入: 拉线段最小长度 Lmin(m) ", "缺少参数", "Text_Lmin");
    if (in.Lmax == 0.0) return failure(" 请输入: 拉线段最大长度 Lmax(m) ", "缺少参数", "Text_Lmax");
    if (in.Lmax <= in.Lmin) return failure(" Lmax 应大于 Lmin ", "参数无效", "Text_Lmax");
    return std::nullopt;
}

void Compute(const Inputs& in, const std::function<void(const Row&)>& onRow) {
    const double step = finite(finite(in.Lmax - in.Lmin) / 30);
    // The lengths are accumulated, not recomputed from the start.
    double L = in.Lmin;
    // The row cap also ends the loop when the step is too small to change L.
    for (int rows = 0; L <= in.Lmax && rows < MaxRows; ++rows) {
        // t = 2L / v squared and brought under one root: T = 10, W = 5, L = 100 gives √(200 /
        // 98.0665) ≈ 1.428 s.
        const double t = sqrtChecked(div(finite(finite(0.004 * in.W) * finite(L * L)), finite(9.80665 * in.T)));
        onRow(Row{common::FormatPattern(L, "##0.000"), common::FormatPattern(t, "##0.000")});
        L = finite(L + step);
    }
}

std::vector<Row> Compute(const Inputs& in) {
    std::vector<Row> rows;
    Compute(in, [&rows](const Row& r) { rows.push_back(r); });
    return rows;
}

}  // namespace kesta::calc::m::shock_wave

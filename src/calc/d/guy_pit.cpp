/*
 * Checks the inputs for a guy-anchor pit and tabulates the target's distance over a range of
 * height differences. Check has to pass before Compute is called, since Compute tests no input
 * itself and only guards its arithmetic through finite. TargetOf gives the target text by which
 * Compute picks its formula.
 */
#include "calc/d/guy_pit.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::d::guy_pit {

using common::finite;

namespace {

constexpr double Pi = 3.14159265358979;

CalcFailure failure(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Plain, focus};
}

}  // namespace

std::string TargetOf(const std::string& terrain) {
    if (terrain == AnchorHigher) return TargetExit;
    if (terrain == ExitHigher) return TargetAnchor;
    return "";
}

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.terrain.empty()) return failure(" 请选择 拉线坑所在位置地形 ", "缺少参数", "");
    if (in.dhMinEmpty) return failure(" 请输入 目标点最低可能高差Δh ", "缺少参数", "Text_Δh小");
    if (in.dhMaxEmpty) return failure(" 请输入 目标点最高可能高差Δh ", "缺少参数", "Text_Δh大");
    // Equal bounds are refused too, so the rows of Compute rise by a step above zero.
    if (in.dhMax <= in.dhMin) return failure(" 最高Δh 应大于 最低Δh ", "缺少参数", "Text_Δh大");
    if (in.KEmpty)
        return failure(" 请输入 中心桩需降基面高度 K ( 如无降基面高度请输入零 ) ", "缺少参数", "Text_K");
    if (in.h == 0.0) return failure(" 请输入 拉线悬挂点至已降基面高度 h ", "缺少参数", "Text_h");
    if (in.h <= in.K) return failure(" h 应大于 k ", "参数错误", "Text_h");
    if (in.S == 0.0) return failure(" 请输入 拉线地锚入土深度 S ", "缺少参数", "Text_s");
    if (in.theta == 0.0) return failure(" 请输入 拉线平面倾斜角 θ ", "缺少参数", "Text_θ");
    // The limit is about 1.396 radians; the tangent grows without bound towards 90°.
    if (in.theta > 80 * Pi / 180) return failure("  θ 不能大于 80度 ", "参数错误", "Text_θ");
    return std::nullopt;
}

Result Compute(const Inputs& in) {
    Result r;
    const double t = finite(std::tan(in.theta));
    r.dD = finite(t * in.S);
    for (int i = 0; i < Rows; ++i) {
        // From 1 to 3, i = 0 gives 1, i = 10 gives 2 and i = 20 gives 3.
        const double dh = finite(finite(finite(in.dhMax - in.dhMin) * i) / 20 + in.dhMin);
        r.dh[static_cast<std::size_t>(i)] = dh;
        // With h = 10, K = 1, S = 2 and dh = 1 this is 8 for the exit point and 12 otherwise.
        const double rise = in.target == TargetExit ? in.h - in.K - dh : in.h - in.K + in.S + dh;
        r.D[static_cast<std::size_t>(i)] = finite(finite(rise) * t);
    }
    return r;
}

std::string RowText(double dh, double D) {
    return common::FormatPattern(dh, "0.00") + " ,   " + common::FormatPattern(D, "0.00");
}

}  // namespace kesta::calc::d::guy_pit

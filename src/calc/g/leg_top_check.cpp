/*
 * Checks the entries for four leg tops and computes the six straight distances between them. The
 * tower type steers both steps: it decides whether Check asks for the y half root openings and
 * whether Compute reads them or reuses the x ones. Compute then combines plan offsets with
 * elevation differences, returning the distances and appending the differences to the caller's
 * trace.
 */
#include "calc/g/leg_top_check.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::leg_top {

using common::finite;
using common::sqrtChecked;

namespace {

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

double square(double v) { return finite(v * v); }

// √(a² + b² + c²).
double length(double a, double b, double c) { return sqrtChecked(finite(square(a) + square(b) + square(c))); }

}  // namespace

// The type comes first because the y tests depend on it; its empty focus name means no box is
// singled out.
std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.towerType.empty()) return missing(" 请选择 铁塔类型 ", "");
    if (in.Lax == 0.0) return missing(" 请输入 基础x轴半根开 Lax(m) ", "Text_Lax");
    if (in.Lbx == 0.0) return missing(" 请输入 基础x轴半根开 Lbx(m) ", "Text_Lbx");
    if (in.Lcx == 0.0) return missing(" 请输入 基础x轴半根开 Lcx(m) ", "Text_Lcx");
    if (in.Ldx == 0.0) return missing(" 请输入 基础x轴半根开 Ldx(m) ", "Text_Ldx");
    if (in.towerType == StraightTower) {
        if (in.Lay == 0.0) return missing(" 请输入 基础y轴半根开 Lay(m) ", "Text_Lay");
        if (in.Lby == 0.0) return missing(" 请输入 基础y轴半根开 Lby(m) ", "Text_Lby");
        if (in.Lcy == 0.0) return missing(" 请输入 基础y轴半根开 Lcy(m) ", "Text_Lcy");
        if (in.Ldy == 0.0) return missing(" 请输入 基础y轴半根开 Ldy(m) ", "Text_Ldy");
    }
    // Elevations are tested by the empty flags, not by value, because zero is a legitimate level.
    if (in.elevationEmpty[0]) return missing(" 请输入 角钢顶端标高 Ha(m),无高差请输入零 ", "Text_Ha");
    if (in.elevationEmpty[1]) return missing(" 请输入 角钢顶端标高 Hb(m),无高差请输入零 ", "Text_Hb");
    if (in.elevationEmpty[2]) return missing(" 请输入 角钢顶端标高 Hc(m),无高差请输入零 ", "Text_Hc");
    if (in.elevationEmpty[3]) return missing(" 请输入 角钢顶端标高 Hd(m),无高差请输入零 ", "Text_Hd");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    // The sign is dropped for the trace only; the distances square the difference anyway.
    const double Hab = std::fabs(finite(in.Ha - in.Hb));
    const double Hbc = std::fabs(finite(in.Hb - in.Hc));
    const double Hcd = std::fabs(finite(in.Hc - in.Hd));
    const double Had = std::fabs(finite(in.Ha - in.Hd));
    const double Hac = std::fabs(finite(in.Ha - in.Hc));
    const double Hbd = std::fabs(finite(in.Hb - in.Hd));

    // A tension tower's legs lie on the diagonals: each y half root opening is the leg's x one.
    const bool straight = in.towerType == StraightTower;
    // Any type other than StraightTower takes this path, and y values left in the inputs are
    // ignored.
    const double Lay = straight ? in.Lay : in.Lax;
    const double Lby = straight ? in.Lby : in.Lbx;
    const double Lcy = straight ? in.Lcy : in.Lcx;
    const double Ldy = straight ? in.Ldy : in.Ldx;

    Result r;
    // Half root openings are magnitudes, so legs on the same side of an axis subtract and legs on
    // opposite sides add. For AB with Lax = Lbx = 3, Lay = Lby = 2 and Hab = 3 this gives √(0 + 16
    // + 9) = 5.
    r.distances = {
        length(in.Lax - in.Lbx, Lay + Lby, Hab),  // A and B on the +x side
        length(in.Lbx + in.Lcx, Lby - Lcy, Hbc),  // B and C on the −y side
        length(in.Lcx - in.Ldx, Lcy + Ldy, Hcd),  // C and D on the −x side
        length(in.Lax + in.Ldx, Lay - Ldy, Had),  // A and D on the +y side
        length(in.Lax + in.Lcx, Lay + Lcy, Hac),
        length(in.Lbx + in.Ldx, Lby + Ldy, Hbd),
    };
    // Same pair order as the distances, so the two lists can be read side by side.
    const std::pair<const char*, double> differences[] = {{"Hab=", Hab}, {"Hbc=", Hbc}, {"Hcd=", Hcd},
                                                          {"Had=", Had}, {"Hac=", Hac}, {"Hbd=", Hbd}};
    for (const auto& [name, value] : differences) trace.push_back(name + common::FormatPattern(value, "0.000"));
    return r;
}

}  // namespace kesta::calc::g::leg_top

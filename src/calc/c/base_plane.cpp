/*
 * Turns the edges, cut heights and face angle of a hillside cut into volumes and a mass. Check
 * returns the first refusal in its order, or nullopt. Compute repeats none of its tests, so it has
 * to run after a nullopt from Check on the same inputs.
 */
#include "calc/c/base_plane.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::c::base_plane {

using common::div;
using common::finite;

namespace {

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

// The angle of the natural ground at an end, from the vertical, in degrees.
double groundAngle(double L, double h) { return std::atan(div(L, h)) * 180 / common::Pi; }

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.Q == 0.0) return missing(" 请输入土的容重 (吨/立方m) ", "Text_γ");
    if (in.alphaEmpty) return missing(" 请输入各边坡相对垂直面夹角 α(度) ", "Text_α");
    if (in.h1 == 0.0) return missing(" 请输入: 角点挖土高度 h1(m) ", "Text_h1");
    if (in.h2 == 0.0) return missing(" 请输入: 角点挖土高度 h2(m) ", "Text_h2");
    if (in.L1 == 0.0) return missing(" 请输入: 开挖基面边长 L1(m) ", "Text_L1");
    if (in.L2 == 0.0) return missing(" 请输入: 开挖基面边长 L2(m) ", "Text_L2");
    const CalcFailure tooSteep{" 边坡相对铅垂面夹角α过大 ", "检验参数", MessageStyle::Plain, "Text_α"};
    // Keeps the cut face able to meet the ground: the slope θ used by Compute is 90° less this
    // angle, so α below it means θ + α < 90° and a positive cosine to divide by. With L = 4 and h
    // = 3 the angle is 53.13°, and an α equal to it is already refused.
    if (groundAngle(in.L1, in.h1) <= in.alphaTyped) return tooSteep;
    if (groundAngle(in.L2, in.h2) <= in.alphaTyped) return tooSteep;
    if (in.L3 == 0.0) return missing(" 请输入: 施工基面宽 L3(m) ", "Text_L3");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    Result r;
    const double cosAlpha = std::cos(in.alpha);
    const double tanAlpha = finite(std::tan(in.alpha));
    // The main body, each slice taken at its far end.
    const double dx = in.L3 / 100000;
    double x = 0;
    double V1 = 0;
    while (x < in.L3) {
        // Counted before the work, so slice 200001 throws and a stalled x cannot loop forever.
        if (++r.slices > SliceBudget)
            throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "too many slices");
        x = finite(x + dx);
        const double h = finite(div(finite((in.h2 - in.h1) * x), in.L3) + in.h1);
        const double L = finite(div(finite((in.L2 - in.L1) * x), in.L3) + in.L1);
        const double theta = std::atan(div(h, L));
        // Triangle on base L: the ground at θ meets the face leaning α at height L·sin θ·cos α /
        // cos(θ + α). For α = 0 that is h, so L = 4, h = 3 gives an area of 6, times dx.
        V1 = finite(V1 + div(finite(L / 2 * dx * L * std::sin(theta) * cosAlpha), std::cos(theta + in.alpha)));
    }
    r.V1 = V1;
    // The end wedges and the corner pieces.
    r.V2 = finite(std::pow(in.h1, 2) * in.L1 * tanAlpha / 6);
    r.V3 = finite(std::pow(in.h2, 2) * in.L2 * tanAlpha / 6);
    // Zero for vertical faces, like V2 and V3, which leaves V1 as the whole volume.
    r.V45 = finite(std::pow(tanAlpha, 2) * finite(std::pow(in.h1, 3) + std::pow(in.h2, 3)) / 3);
    r.V = finite(r.V2 + r.V1 + r.V3 + r.V45);
    r.P = finite(r.V * in.Q);
    r.VText = common::FormatPattern(r.V, "####0.0");
    r.PText = common::FormatPattern(r.P, "####0.0");
    const std::pair<const char*, double> items[] = {{"V1=", r.V1}, {"V2=", r.V2}, {"V3=", r.V3},
                                                    {"V45=", r.V45}, {"V=", r.V}, {"P=", r.P}};
    for (const auto& [name, value] : items) trace.push_back(name + common::FormatPattern(value, "0.000"));
    return r;
}

}  // namespace kesta::calc::c::base_plane

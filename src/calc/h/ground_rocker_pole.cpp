/*
 * Turns the inputs of both pages into six stresses and flags those above their allowable value.
 * The two page checks return the first failing input with its message and focus target, or nothing
 * when the page is complete, and the calculation relies on both having passed, since many inputs
 * end up in divisors. It settles the rocker arm first, then the pole's section, then the pole's
 * forces at lift-off and after it. The wind load, the vertical load V and the bending from ΔP are
 * worked out once and shared by both pole moments. Arithmetic runs through the checked helpers, so
 * an impossible step raises an error rather than reaching the results.
 */
#include "calc/h/ground_rocker_pole.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "common/routines/gin_pole_stability.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::h::ground_rocker {

using common::div;
using common::finite;
using common::Stability;
using common::steelStability;
using common::sqrtChecked;

namespace {

constexpr double SafetyFactor = 1.6;

// An empty focus name stands for a failure that has no box to return to, as with the material
// choices.
CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

// Degrees to radians as the boxes convert them.
double radians(double degrees) { return degrees * common::Pi / 180; }

double square(double v) { return finite(v * v); }

// φ of a member by the steel rule; a lookup that gives no table value divides by zero.
Stability stability(const std::string& material, double lambda) {
    const Stability s = steelStability(material, finite(lambda));
    // A zero beta counts as a failed lookup only up to λ = 100; above that it is passed on with
    // its phi. The division exists solely to raise the arithmetic error.
    if (lambda <= 100 && s.beta == 0.0) div(1, 0);
    return Stability{finite(s.phi), s.beta};
}

}  // namespace

double MaterialStrength(std::string_view material) {
    if (material == CarbonSteel) return 23.5;
    if (material == AlloySteel) return 34.5;
    return 0;
}

// For 23.5 the limit is 23.5 / 1.6 = 14.6875. A strength of 0, as for an unlisted material, lets
// no positive stress pass.
bool WithinAllowable(double stress, double strength) { return strength / SafetyFactor >= stress; }

// An empty box arrives as 0, so a typed 0 is reported as missing too. The order decides which
// message appears first.
std::optional<CalcFailure> CheckFirstPage(const Inputs& in) {
    if (in.H == 0.0) return missing(" 请输入: 抱杆 摇臂以上主柱长度 H(m) ", "Text_H摇");
    if (in.h == 0.0) return missing(" 请输入: 抱杆 最上腰环以上主柱长度 h(m) ", "Text_h转");
    if (in.Fmain == 0.0) return missing(" 请输入: 抱杆 单根主材截面积 F主(cm2) ", "Text_F主");
    if (in.yo == 0.0) return missing(" 请输入: 抱杆 主材轴线至边缘距离 yo(cm) ", "Text_Yo");
    if (in.Ix == 0.0) return missing(" 请输入: 抱杆 单根主材截面惯性矩 Ix(cm4) ", "Text_Ix");
    if (in.Z == 0.0) return missing(" 请输入: 最上腰环离地高度 Z(m) ", "Text_z");
    if (in.e == 0.0) return missing(" 请输入: 顶滑车偏心距 e(m) ", "Text_e");
    if (in.G == 0.0) return missing(" 请输入: 抱杆 最上腰环以上抱杆主柱重量 G(kN) ", "Text_g");
    if (in.HG == 0.0) return missing(" 请输入: 抱杆 上腰环至上部抱杆主柱重心距 HG(m) ", "Text_HG");
    if (in.P4 == 0.0) return missing(" 请输入: 两侧平衡钢丝绳下压力 P4(kN) ", "Text_P4");
    // Equality is refused as well. With H below h the factor ((h − H)/h)² used for the axial
    // forces stays above zero.
    if (in.h <= in.H) return missing("  H 应小于 h ", "Text_H摇");
    if (in.h <= in.HG) return missing("  HG 应小于 h ", "Text_HG");
    if (in.poleMaterial.empty()) return missing(" 请选择: 抱杆材料 ", "");
    if (in.Q == 0.0) return missing(" 请输入: 被吊铁塔 最大重量 Q(kN) ", "Text_q");
    if (in.G2 == 0.0) return missing(" 请输入: 摇臂 起吊滑车重 G2(kN) ", "Text_G2");
    if (in.P5 == 0.0) return missing(" 请输入: 被吊铁塔 控制大绳下压分力 P5(kN) ", "Text_P5");
    if (in.eta == 0.0) return missing(" 请输入: 吊铁塔滑车组综合效率 η ", "Text_η");
    if (in.eta > 1) return missing(" 请输入: 吊铁塔滑车组综合效率 η 不应大于1 ", "Text_η");
    if (in.a == 0.0) return missing(" 请输入: 实测风速的基准高度 a(m) ", "Text_a");
    if (in.v == 0.0) return missing(" 请输入: 10分钟平均风速 v(m/s) ", "Text_v");
    return std::nullopt;
}

std::optional<CalcFailure> CheckSecondPage(const Inputs& in) {
    if (in.b == 0.0) return missing(" 请输入: 摇臂 水平宽度(抱杆宽) b(m) ", "Text_b");
    // yo is in cm and b in m, hence the 100. With b = 0.5, a yo of 25 is refused, because the
    // members' distance from the section's centre, 100·b/2 − yo, would be 0.
    if (2 * in.yo >= 100 * in.b) return missing(" 抱杆 宽度 b 应大于 两倍主材轴线至边缘距离 yo ", "Text_b");
    if (in.L == 0.0) return missing(" 请输入: 摇臂 长度 L(m) ", "Text_L");
    if (in.G1 == 0.0) return missing(" 请输入: 摇臂 自重 G1(kN) ", "Text_G1");
    if (in.G3 == 0.0) return missing(" 请输入: 摇臂 单侧调幅滑车重 G3(kN) ", "Text_G3");
    if (in.Farm == 0.0) return missing(" 请输入: 摇臂 单根截面积 F摇(cm2) ", "Text_F摇");
    if (in.n == 0.0) return missing(" 请输入: 摇臂 滑轮组工作绳数 n ", "Text_n");
    if (in.r == 0.0) return missing(" 请输入: 摇臂 失稳方向惯性半径 r(cm) ", "Text_r");
    if (in.alphaMax == 0.0) return missing(" 请输入: 摇臂 最大仰角αmax(度) ", "Text_αmax");
    // The angle is already in radians here, so the 90 degree limit is converted before comparing.
    if (in.alphaMax > radians(90)) return missing(" 摇臂最大仰角αmax 不应大于90度 ", "Text_αmax");
    if (in.dP == 0.0) return missing(" 请输入: 起吊两侧不平衡下压力 ΔP(kN) ", "Text_ΔP");
    if (in.armMaterial.empty()) return missing(" 请选择: 摇臂材料 ", "");
    return std::nullopt;
}

Result Compute(const Inputs& in) {
    Result r;
    const double Q = in.Q, G1 = in.G1, G2 = in.G2, G3 = in.G3, P5 = in.P5;
    const double H = in.H, h = in.h, L = in.L, b = in.b;
    const double tan5 = std::tan(radians(5));
    const double tackle = finite(in.eta * in.n);  // η·n

    // The arm at lift-off: its axial force and the force in one main member.
    r.A1 = finite(div(finite(finite(1.2 * Q + 0.5 * G1 + G2) * L), H) + div(finite(1.2 * Q + 0.5 * G2), tackle));
    r.theta = std::atan(div(0.5 * b, L));
    // The sideways part, from the load at 5 degrees, is divided by the sine and the axial part by
    // the cosine. A nonzero b keeps theta, and so the sine, from being zero.
    r.S1 = finite(div(finite(1.32 * Q * tan5), 2 * std::sin(r.theta)) + div(finite(1.1 * r.A1), 2 * std::cos(r.theta)));
    // The arm while the piece is placed.
    r.A2 = finite(div(finite(finite(1.2 * Q + 0.5 * G1 + G2 + P5) * L), H) +
                  div(finite(1.2 * Q + 0.5 * G2 + P5), tackle) + 0.5 * G1 * std::sin(in.alphaMax));
    // No sideways term here, unlike S1: only the axial force is split over the two members.
    r.S2 = div(finite(1.1 * r.A2), 2 * std::cos(r.theta));
    // Stability of an arm main member, and the arm's stresses.
    r.lambdaArm = div(finite(100 * L), finite(in.r * std::cos(r.theta)));
    const Stability arm = stability(in.armMaterial, r.lambdaArm);
    r.betaArm = arm.beta;
    r.phiArm = arm.phi;
    const double armArea = finite(r.phiArm * in.Farm);
    r.stress[ArmLiftOff] = div(r.S1, armArea);
    r.stress[ArmPlaced] = div(r.S2, armArea);

    // The pole's section: four main members at the corners of a square of side b.
    const double halfWidth = finite(100 * b / 2);
    r.c = finite(halfWidth - in.yo);
    // Parallel-axis sum over four members. With b = 0.6, yo = 2, Fmain = 10 and Ix = 50, c is 28
    // cm and the inertia 4·10·784 + 200 = 31560 cm⁴, giving W = 31560/30 = 1052 cm³.
    const double inertia = finite(4 * in.Fmain * square(r.c) + 4 * in.Ix);
    r.W = div(inertia, halfWidth);
    r.i = sqrtChecked(div(inertia, finite(4 * in.Fmain)));

    // The pole at lift-off.
    const double lifted = finite(1.2 * Q + 0.5 * G2);
    r.S = div(lifted, tackle);
    r.V = finite(square(div(in.HG, h)) * in.G + 1.2 * Q + 2 * G1 + 4 * G2 + 2 * G3);
    // With h = 20 and H = 5 this is 0.75² = 0.5625, the share of the arm-level loads that enters
    // the axial force.
    const double upper = square(div(h - H, h));  // ((h − H)/h)²
    r.N1 = finite(upper * finite(2 * G1 + r.S) + r.V + lifted + 2 * in.P4);
    // The wind on the column and the bending at lift-off.
    const double heightFactor = common::powChecked(div(finite(h / 2 + in.Z), in.a), 0.32);
    // Gives a load per metre of column: v = 10 yields 100/1600 = 0.0625 before the other factors.
    // The height factor is 1 when the middle of the free column lies at the reference height a.
    r.q = finite(div(square(in.v), 1600) * heightFactor * 0.6474 * b);
    const double bending = finite(finite(b / 2 + L) * in.dP);
    // The column is taken as a cantilever of length h under uniform wind, plus the moment of ΔP at
    // the arm's end.
    r.M1 = finite(r.q * square(h) / 2 + bending);
    r.Tq = div(finite(1.2 * Q * tan5 * finite(0.5 * b + L)), 2 * b);
    const double area4 = finite(4 * in.Fmain);
    const double sigma1 = finite(div(r.N1, area4) + div(finite(100 * r.M1), r.W));
    // Normal and shear stress combine as √(σ² + 4τ²); σ = 3 and τ = 2 give 5. Tq is carried by one
    // member's area, whereas N1 is spread over four.
    r.stress[PoleLiftOff] = sqrtChecked(finite(square(sigma1) + 4 * square(div(r.Tq, in.Fmain))));

    // The pole after lift-off.
    const double liftedWithRope = finite(1.2 * Q + 0.5 * G2 + P5);
    r.Sp = div(liftedWithRope, tackle);
    // The second factor is the slant length over its height: H = 8 and L = 6 give 10/8 = 1.25.
    r.Tp = finite(div(finite(1.2 * Q + 0.5 * G1 + G2 + P5), tackle) *
                  div(sqrtChecked(finite(square(H) + square(L))), H));
    r.N2 = finite(upper * finite(2 * G1 + 2 * r.Sp) + r.V + r.Tp + liftedWithRope + 2 * in.P4 + P5);
    // Adds to the lift-off moment the pull Tp acting at the top pulley's eccentricity.
    r.M2 = finite(r.q * square(h) / 2 + bending + r.Tp * in.e);
    r.stress[PoleAfterLiftOff] = finite(div(r.N2, area4) + div(finite(100 * r.M2), r.W));

    // Stability of the whole pole: the column above the uppermost waist ring, length factor 1.4.
    r.lambdaPole = div(finite(1.4 * 100 * h), r.i);
    const Stability pole = stability(in.poleMaterial, r.lambdaPole);
    r.betaPole = pole.beta;
    r.phiPole = pole.phi;
    // Phi reduces the area for the axial term only; the bending term keeps the full W.
    const double stableArea = finite(r.phiPole * area4);
    r.stress[PoleStabilityLiftOff] = finite(div(r.N1, stableArea) + div(finite(100 * r.M1), r.W));
    r.stress[PoleStabilityAfterLiftOff] = finite(div(r.N2, stableArea) + div(finite(100 * r.M2), r.W));

    for (int k = 0; k < 6; ++k) {
        // Relies on the enum order: indices 0 to 3 are the pole's stresses, 4 and 5 the arm's.
        // Reordering the enum would compare a stress with the wrong material.
        const double strength = k < ArmLiftOff ? in.poleStrength : in.armStrength;
        r.overstressed[static_cast<std::size_t>(k)] = !WithinAllowable(r.stress[static_cast<std::size_t>(k)], strength);
    }
    return r;
}

}  // namespace kesta::calc::h::ground_rocker

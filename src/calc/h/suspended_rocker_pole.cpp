/*
 * Checks the inputs of a rocker-arm pole calculation and works out the stresses in column and arm.
 * CheckInputs and CheckWind return the first problem found, with the control to focus where there
 * is one. Compute relies on both having passed, since it divides by several of the values they
 * require to be nonzero. It treats the column as a beam over supports 0 to 3 with a free end above
 * the last, then checks the column at support 3 and finally the arm. It returns a failure instead
 * of a result when the support moments do not grow towards the top.
 */
#include "calc/h/suspended_rocker_pole.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "common/routines/gin_pole_stability.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::h::suspended_rocker {

using common::div;
using common::finite;
using common::steelStability;
using common::sqrtChecked;

namespace {

// The focus name stays empty for the shape and material choices and for the moment-order failure,
// which belong to no single number box.
CalcFailure missing(const char* message, const char* focus = "") {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

// Divides the material strength to give the allowable stress: 23.5 / 1.6 = 14.69 and 34.5 / 1.6 =
// 21.56 kN/cm².
constexpr double SafetyFactor = 1.6;

double cube(double x) { return finite(x * x * x); }

// φ of a compressed member by the steel rule, with its own material.
double stability(const std::string& material, double lambda) {
    return finite(steelStability(material, lambda).phi);
}

// " M1(-0.566) 大于 M2(0.241),请调节拉环位置 ".
CalcFailure outOfOrder(const char* lower, double lowerValue, const char* upper, double upperValue) {
    return missing((std::string(" ") + lower + "(" + common::FormatPattern(lowerValue, "0.000") + ") 大于 " + upper +
                    "(" + common::FormatPattern(upperValue, "0.000") + "),请调节拉环位置 ")
                       .c_str());
}

}  // namespace

// An unknown or empty name gives 0, so a positive stress can never count as within the limit for
// it.
double MaterialStrength(const std::string& material) {
    if (material == CarbonSteel) return 23.5;
    if (material == AlloySteel) return 34.5;
    return 0;
}

// Zero counts as not entered. The order of the tests decides which message appears first, and
// later tests build on earlier ones.
std::optional<CalcFailure> CheckInputs(const Inputs& in) {
    if (in.shape.empty()) return missing(" 请选择 抱杆主材形状 ");
    if (in.L1 == 0.0) return missing(" 请输入: 承托绳(0号点) 与 下腰环(1号点) 间距 L1(m) ", "Text_L1");
    if (in.L2 == 0.0) return missing(" 请输入: 下腰环(1号点) 与 上腰环(2号点) 间距 L2(m) ", "Text_L2");
    if (in.L3 == 0.0) return missing(" 请输入: 上腰环(2号点) 与 转环(3号点) 间距 L3(m) ", "Text_L3");
    if (in.L4 == 0.0) return missing(" 请输入: 转环(3号点) 与 抱杆主柱顶端 间距 L4(m) ", "Text_L4");
    if (in.bMain == 0.0) return missing(" 请输入: 抱杆主柱宽度 b主(m) ", "Text_b主");
    if (in.Gv == 0.0) return missing(" 请输入: 转轴以上抱杆主柱重量 Gv(kN) ", "Text_Gv");
    if (in.Yo == 0.0) return missing(" 请输入: 抱杆 主材轴线至边缘距离 Yo(cm) ", "Text_Yo");
    // Yo is in centimetres and the width in metres, hence the 100. A width of 0.5 m needs Yo below
    // 25 cm, which keeps the members' lever arm in Compute positive.
    if (2 * in.Yo >= 100 * in.bMain) return missing(" 抱杆 宽度 b 应大于 两倍主材轴线至边缘距离 Yo ", "Text_b主");
    if (in.Ix == 0.0) return missing(" 请输入: 抱杆 单根主材截面惯性矩 Ix(cm4) ", "Text_Ix");
    if (in.Fmain == 0.0) return missing(" 请输入: 抱杆 单根主材截面积 F主(cm2) ", "Text_F主");
    if (in.Z == 0.0) return missing(" 请输入: 重心离地距离 Z(m) ", "Text_z");
    if (in.poleMaterial.empty()) return missing(" 请选择: 抱杆材料 ");
    if (in.alpha == 0.0) return missing(" 请输入: 摇臂仰角 α(度) ", "Text_α");
    // The angle is held in radians, so the limit of 90 degrees is converted.
    if (in.alpha >= 90 * common::Pi / 180) return missing(" 摇臂仰角 α应小于 90 度 ", "Text_α");
    if (in.G1 == 0.0) return missing(" 请输入: 摇臂自重 G1(kN) ", "Text_G1");
    if (in.bArm == 0.0) return missing(" 请输入: 摇臂宽度 b摇(m) ", "Text_b摇");
    if (in.Aarm == 0.0) return missing(" 请输入: 摇臂截面积 A摇(cm2) ", "Text_A摇");
    if (in.e1 == 0.0) return missing(" 请输入: 摇臂起吊定滑轮偏心距 e1(m) ", "Text_e1");
    if (in.e2 == 0.0) return missing(" 请输入: 摇臂调幅绳固定点偏心距 e2(m) ", "Text_e2");
    if (in.Jarm == 0.0) return missing(" 请输入: 摇臂截面惯性矩 J摇(cm4) ", "Text_J摇");
    if (in.Warm == 0.0) return missing(" 请输入: 摇臂截面抗弯模量 W摇(cm3) ", "Text_W摇");
    if (in.n == 0.0) return missing(" 请输入: 摇臂滑轮组工作绳数 n ", "Text_n滑轮");
    if (in.armMaterial.empty()) return missing(" 请选择: 摇臂材料 ");
    if (in.Q == 0.0) return missing(" 请输入: 起吊附件重量 Q(kN) ", "Text_q");
    if (in.Go == 0.0) return missing(" 请输入: 允许重量 Go(kN) ", "Text_Go");
    if (in.Alift == 0.0) return missing(" 请输入: 外廓面积 A吊(m2) ", "Text_A吊");
    if (in.eta == 0.0) return missing(" 请输入: 吊铁塔滑车组综合效率 η ", "Text_η");
    if (in.eta > 1) return missing(" 请输入: 吊铁塔滑车组综合效率 η 不应大于1 ", "Text_η");
    return std::nullopt;
}

std::optional<CalcFailure> CheckWind(const Inputs& in) {
    if (in.a == 0.0) return missing(" 请输入: 实测风速的基准高度 a(m) ", "Text_a");
    if (in.v == 0.0) return missing(" 请输入: 10分钟平均风速 v(m/s) ", "Text_v");
    return std::nullopt;
}

std::variant<Result, CalcFailure> Compute(const Inputs& in) {
    Result r;
    const double L1 = in.L1, L2 = in.L2, L3 = in.L3, L4 = in.L4;
    const double alpha = in.alpha;
    const double sinA = std::sin(alpha), cosA = std::cos(alpha);
    const double deg45 = 45 * common::Pi / 180;

    // The wind pressure, with the shape coefficient of the main members.
    const double C = in.shape == AngleSteel ? 1.3 : 1.1;
    // With Z equal to a the height factor is 1: v = 10 and C = 1.3 give 100 * 0.6474 / 1600 =
    // 0.0405.
    r.w0 = finite(in.v * in.v * (common::powChecked(div(in.Z, in.a), 0.32) * (C * 1.66 * 0.3)) / 1600);

    // The loads: the wind per metre of column, the lifted load, the wind on the arm and on the
    // lifted piece, and the transverse force at the column top.
    r.p = finite(r.w0 * in.bMain);
    r.P = finite(1.1 * in.Go + in.Q);
    const double Fa = finite(r.w0 * in.bArm * L4 * sinA);
    const double Fl = finite(r.w0 * in.Alift);
    r.H = finite((2 * Fl + Fa) * sinA + 0.6 * r.P * cosA);
    const double p = r.p, H = r.H;

    // The support moments of the continuous beam (sagging positive, none at support 0).
    r.M3 = finite(-H * L4 - p * L4 * L4 / 2);
    const double L12 = finite(L1 + L2), L23 = finite(L2 + L3);
    const double ends1 = finite(cube(L1) + cube(L2)), ends2 = finite(cube(L2) + cube(L3));
    // M2 and M1 solve the three-moment equations at supports 2 and 1, with M3 already known from
    // the free end. For spans of 1, p = 1 and M3 = -10, M2 = (8 - 160 - 2) / -60 = 2.567 and M1 =
    // -0.767. The divisor is negative for any positive spans, so it cannot vanish.
    r.M2 = div(finite(2 * p * ends2 * L12 + 8 * L3 * L12 * r.M3 - p * ends1 * L2),
               finite(4 * (L2 * L2 - 4 * L12 * L23)));
    r.M1 = div(finite(-p * ends1 - 4 * L2 * r.M2), finite(8 * L12));
    // Sizes are compared without sign, and equal ones pass. The order matters because the column
    // stress below uses M3 alone, which must therefore be the largest support moment.
    if (std::fabs(r.M2) < std::fabs(r.M1)) return outOfOrder("M1", r.M1, "M2", r.M2);
    if (std::fabs(r.M3) < std::fabs(r.M2)) return outOfOrder("M2", r.M2, "M3", r.M3);
    const double M1 = r.M1, M2 = r.M2, M3 = r.M3;

    // The reactions: each support takes the end shears of the spans beside it.
    r.R0 = finite(p * L1 / 2 + div(M1, L1));
    // The moment terms cancel over the four reactions, so their sum must be p times the whole
    // length plus H; this is a handy test after a change.
    r.R1 = finite(p * L12 / 2 - div(M1, L1) + div(finite(M2 - M1), L2));
    r.R2 = finite(p * L23 / 2 + div(finite(M1 - M2), L2) + div(finite(M3 - M2), L3));
    r.R3 = finite(p * L3 / 2 + div(finite(M2 - M3), L3) + H + p * L4);

    // The column at the swivel: four main members at the corners of the square column.
    r.Npole = finite(1.2 * (1.5 * r.P + in.G1) * cosA * std::tan(deg45 - alpha / 2));
    const double half = finite(100 * in.bMain / 2);
    const double c = finite(half - in.Yo);
    // Each member adds its own inertia and its area times the squared distance from the axis. A
    // width of 0.5 m, Yo = 2, F = 5 and Ix = 10 give c = 23 and J = 10620 cm4.
    const double J = finite(4 * in.Fmain * c * c + 4 * in.Ix);
    const double W = div(J, half);
    const double A = finite(4 * in.Fmain);
    const double i = sqrtChecked(div(J, A));
    // The free end above support 3 counts with twice its length, and 100 turns metres into
    // centimetres.
    r.lambdaPole = div(2 * 100 * L4, i);
    r.phiPole = stability(in.poleMaterial, r.lambdaPole);
    r.sigmaPole = finite(div(100 * std::fabs(M3), W) + div(finite(r.Npole + in.Gv), finite(r.phiPole * A)));

    // The arm: the luffing-rope force, the axial force and the bending moment.
    const double P = r.P, G1 = in.G1, e1 = in.e1, e2 = in.e2;
    const double lines = finite(in.eta * in.n);
    // The angles fit a triangle with two sides of length L4, column top and arm, and 90° - α
    // between them. The rope then meets the arm at 45° + α/2, for example 75° at α = 60°, as the
    // next two formulas use it.
    r.S = finite(div(finite((Fa * sinA / 2 + Fl) * sinA), std::cos(deg45 - alpha / 2)) + 1.2 * (G1 / 2 + P) * cosA);
    const double S = r.S;
    r.Narm = finite(div(1.2 * P, lines) + P * sinA + G1 * sinA / 2 + (2 * Fl + Fa) * cosA / 2 +
                    S * std::cos(alpha / 2 + deg45));
    // The rope terms are subtracted because they relieve the bending from the loads. The sum can
    // take either sign, so the stress uses its absolute value.
    r.Marm = finite(P * L4 * cosA / 2 + P * e1 * sinA + div(finite(1.2 * P * e1), lines) + G1 * L4 * cosA / 8 +
                    Fa * L4 * sinA / 8 + Fl * L4 * sinA / 2 - S * L4 * std::sin(alpha / 2 + deg45) / 2 -
                    S * e2 * std::cos(alpha / 2 + deg45));
    r.lambdaArm = div(100 * L4, sqrtChecked(div(in.Jarm, in.Aarm)));
    r.phiArm = stability(in.armMaterial, r.lambdaArm);
    r.sigmaArm = finite(div(100 * std::fabs(r.Marm), in.Warm) + div(r.Narm, finite(r.phiArm * in.Aarm)));

    // A stress equal to the allowable one passes. These flags only report; the result is returned
    // either way.
    r.poleWithin = MaterialStrength(in.poleMaterial) / SafetyFactor >= r.sigmaPole;
    r.armWithin = MaterialStrength(in.armMaterial) / SafetyFactor >= r.sigmaArm;
    return r;
}

}  // namespace kesta::calc::h::suspended_rocker

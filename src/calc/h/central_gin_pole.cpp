/*
 * Checks the inputs of a centrally loaded pole and works out the axial force it can carry. Check
 * stops at the first unusable input, and Compute counts on it having passed, since it divides by
 * several of the values tested there. Compute goes from the section values to the slenderness λ,
 * the stability factor φ and the allowable force; a lattice continues with one main member, one
 * lacing member and the bolts. No state is kept between calls.
 */
#include "calc/h/central_gin_pole.h"

#include <cmath>

#include "calc/h/variable_section_length.h"
#include "common/routines/catenary.h"
#include "common/routines/gin_pole_stability.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::h::central {

using common::div;
using common::finite;
using common::Stability;
using common::materialStability;
using common::sqrtChecked;

namespace {

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}
CalcFailure wrong(const char* message, const char* focus) {
    return CalcFailure{message, "参数错误", MessageStyle::Plain, focus};
}

double square(double v) { return finite(v * v); }
double fourth(double v) { return square(square(v)); }

void needsMaterial(double v) {
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused along with zero and negative values.
    if (!(v > 0)) throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "No section");
}

}  // namespace

bool isLattice(const std::string& shape) { return shape == Triangle || shape == Square; }

// The zero modulus returned for an unknown text is what Check reads as no material chosen; Compute
// uses the strength and the name, not the modulus.
Material materialOf(const std::string& text) {
    if (text == Q235) return {21000, 23.5};
    if (text == Mn16) return {21000, 34.5};
    if (text == LY12) return {7200, 30};
    return {};
}

float supportFactorOf(const std::string& text) {
    if (text == FreeTopFixedFoot) return 2.1f;
    if (text == PinnedBothEnds) return 1.05f;
    if (text == PinnedTopFixedFoot) return 0.75f;
    return 0;
}

// Zero stands for a value not yet entered. The shape is tested before the two groups that depend
// on it, because an empty shape would match neither and slip past both.
std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.G == 0) return missing(" 请输入: 抱杆自重 G(kN) ", "Text_g");
    if (in.supportFactor == 0) return missing(" 请选择 抱杆上下端支撑方式 ", "Combo_支撑");
    if (in.modulus == 0) return missing(" 请选择 抱杆材料 ", "Combo_材料");
    if (in.K < 1) return missing(" 请输入 使用安全系数 K ", "Text_K");
    if (in.shape.empty()) return missing(" 请选择 抱杆截面形状 ", "");
    if (in.L == 0) return missing(" 请输入抱杆总长度(m) ", "Text_L");
    if (in.a == 0) return missing(" 请输入抱杆中间最大截面所占抱杆长度(m) ", "Text_a");
    if (in.a > in.L) return wrong(" 最大截面所占抱杆长度 不应大于 抱杆总长度 ", "Text_a");
    if (in.shape == Tube) {
        if (in.DBig == 0) return missing(" 请输入 大截面圆管外径 D(cm) ", "Text_D外大");
        if (in.dBig == 0) return missing(" 请输入 大截面圆管内径 d(cm) ", "Text_d内大");
        if (in.DSmall == 0) return missing(" 请输入 小截面圆管外径 D(cm) ", "Text_D外小");
        if (in.dSmall == 0) return missing(" 请输入 小截面圆管内径 d(cm) ", "Text_d内小");
        if (in.DSmall > in.DBig) return missing(" 小截面圆管外径 不应大于 大截面圆管外径 ", "Text_D外小");
        if (in.dSmall > in.dBig) return missing(" 小截面圆管内径 不应大于 大截面圆管内径 ", "Text_d内小");
    }
    if (isLattice(in.shape)) {
        if (in.JxBig == 0) return missing(" 请输入抱杆中间最大截面中 单根主材自身截面惯性矩 Jx大(cm4) ", "Text_Jx大");
        if (in.Jmain == 0) return missing(" 请输入抱杆中间最大截面 单根主材截面最小惯性矩 J'(cm4) ", "Text_J小主");
        if (in.Jmain > in.JxBig) return missing(" 单根主材截面最小惯性矩 J'不会大于 Jx大 ", "Text_J小主");
        if (in.JxSmall == 0) return missing(" 请输入抱杆两头最小截面中 单根主材自身截面惯性矩(cm4) ", "Text_Jx小");
        if (in.F == 0) return missing(" 请输入抱杆中间最大截面 单根主材面积(cm2) ", "Text_f");
        if (in.cBig == 0) return missing(" 请输入抱杆中间最大截面相邻主材轴心距 c(cm) ", "Text_c大");
        if (in.cSmall == 0) return missing(" 请输入抱杆两头最小截面相邻主材轴心距 c(cm) ", "Text_c小");
        if (in.cSmall > in.cBig) return wrong(" 小截面相邻主材轴心距 不应大于 大截面相邻主材轴心距  ", "Text_c小");
        if (in.Jdiag == 0) return missing(" 请输入: 单根斜材截面最小惯性矩 J斜(cm4) ", "Text_J小斜");
        if (in.Fdiag == 0) return missing(" 请输入: 单根斜材截面积 F斜(cm2) ", "Text_F斜");
        if (in.b == 0) return missing(" 请输入: 斜材节点间距 b(cm) ", "Text_b");
        if (in.delta == 0) return missing(" 请输入: 抱杆主材厚度 δ(cm) ", "Text_δ");
        if (in.n == 0) return missing(" 请输入: 单根主材连接螺栓数 n ", "Text_n");
        if (in.d == 0) return missing(" 请输入: 主材连接螺栓直径 d(cm) ", "Text_d");
        if (in.connection.empty()) return missing(" 请选择: 主材连接螺栓固定方式 ", "");
    }
    return std::nullopt;
}

Result Compute(const Inputs& in) {
    Result r;
    const bool lattice = isLattice(in.shape);
    const bool square4 = in.shape == Square;
    // The cross-sections.
    if (in.shape == Square) {
        r.Ftotal = finite(4 * in.F);
        // Each member lies c/2 from the axis, which adds (c/2)²·F to its own inertia. With c = 40,
        // F = 5 and Jx = 10 the sum is 4·(1600·5/4 + 10) = 8040.
        r.Jbig = finite(4 * (square(in.cBig) * in.F / 4 + in.JxBig));
        r.Jsmall = finite(4 * (square(in.cSmall) * in.F / 4 + in.JxSmall));
    } else if (in.shape == Triangle) {
        r.Ftotal = finite(3 * in.F);
        // In an equilateral triangle the squared distances of the three members from an axis
        // through the centroid add up to c²/2, hence c²/6 per member.
        r.Jbig = finite(3 * (square(in.cBig) * in.F / 6 + in.JxBig));
        r.Jsmall = finite(3 * (square(in.cSmall) * in.F / 6 + in.JxSmall));
    } else if (in.shape == Tube) {
        r.Ftotal = finite(common::Pi * (square(in.DBig) - square(in.dBig)) / 4);
        r.Jbig = finite(common::Pi * (fourth(in.DBig) - fourth(in.dBig)) / 64);
        r.Jsmall = finite(common::Pi * (fourth(in.DSmall) - fourth(in.dSmall)) / 64);
    }
    // A middle section without material would give a negative allowable force.
    needsMaterial(r.Ftotal);
    // The radius of gyration is the root of Jbig/Ftotal and λ divides by it, so both must be
    // positive. An unknown shape also stops at these checks, its area still being 0.
    needsMaterial(r.Jbig);
    // The end section enters only the length coefficient, which a pole of one section over its
    // whole length (a = L) has as 1 without it. Otherwise an end without material (a tube whose
    // inner diameter reaches its outer one there) has no place in the coefficient's table.
    if (!(r.Jsmall > 0) && div(in.a, in.L) < 1) {
        // The result already holds section values here, so a caller has to look at refusal before
        // using the numbers.
        r.refusal = wrong(" 小截面圆管内径 应小于 小截面圆管外径 ", "Text_d内小");
        return r;
    }

    // The whole pole.
    r.mu1 = LengthFactorTable(lattice ? SectionClass::Lattice : SectionClass::Tube, r.Jsmall, r.Jbig, in.a, in.L);
    const double radius = sqrtChecked(div(r.Jbig, r.Ftotal));
    r.lambda = div(finite(static_cast<double>(in.supportFactor) * r.mu1 * in.L), radius);
    const Stability pole = materialStability(in.material, r.lambda);
    r.phi = finite(pole.phi);
    r.beta = pole.beta;
    r.P0 = finite(r.phi * in.strength * r.Ftotal / 1.6 - in.G / 2);
    // Half the weight came off in P0, the other half comes off here. With φ = 0.5, strength 23.5,
    // Ftotal = 20, G = 10 and K = 2, P0 is 146.875 − 5 = 141.875 and the allowable force (141.875
    // − 5)/2 = 68.4375.
    r.allowable = div(r.P0 - in.G / 2, in.K);
    // A tube has to leave here: Check does not test its lattice inputs, and the steps below divide
    // by them.
    if (!lattice) return r;

    // One main member between lacing nodes.
    const double welded = in.connection == Welded ? 2 : 1;
    r.P1 = finite((r.P0 + in.G) / (square4 ? 4 : 3));
    r.lambdaMain = div(welded * in.b, sqrtChecked(div(in.Jmain, in.F)));
    const Stability main = materialStability(in.material, r.lambdaMain);
    r.betaMain = main.beta;
    r.critical1 = finite(finite(main.phi) * in.strength * in.F / 1.6);
    r.P1Over = r.P1 > r.critical1;

    // One lacing member.
    r.Ldiag = sqrtChecked(finite(square(in.b / 2) + square(in.cBig)));
    r.lambdaDiag = div(welded * r.Ldiag, sqrtChecked(div(in.Jdiag, in.Fdiag)));
    const bool steel = in.material == Q235;
    const double kDiag = square4 ? (steel ? 0.4 : 0.8) : (steel ? 3 * 0.15 : 3 * 0.3);
    // Dividing by c/Ldiag turns a force across the pole into one along the inclined member. For a
    // square of Q235 with F = 5, c = 40 and Ldiag = 50 it is 0.4·5/(40/50) = 2.5.
    r.P2 = div(kDiag * in.F, div(in.cBig, r.Ldiag));
    const Stability diag = materialStability(in.material, r.lambdaDiag);
    r.betaDiag = diag.beta;
    r.critical2 = finite(finite(diag.phi) * in.strength * in.Fdiag / 1.6);
    r.P2Over = r.P2 > r.critical2;

    // The joint bolts of a main member.
    r.shear = div(r.P1, finite(square(in.d) * (in.n * common::Pi) / 4));
    r.bearing = div(r.P1, finite(in.delta * in.n * in.d));
    r.bearingOver = r.bearing > BearingStrength;
    return r;
}

std::vector<std::string> TraceItems(const Result& r) {
    const std::pair<const char*, double> items[] = {
        {"F=", r.Ftotal},          {"Jx大=", r.Jbig},         {"Jx小=", r.Jsmall},   {"μ1=", r.mu1},
        {"λ=", r.lambda},          {"β=", r.beta},            {"λ主材=", r.lambdaMain}, {"β主材=", r.betaMain},
        {"L斜=", r.Ldiag},         {"λ斜材=", r.lambdaDiag},  {"β斜=", r.betaDiag},
    };
    std::vector<std::string> out;
    // For a tube the last five items are zero, since Compute returned before setting them.
    for (const auto& [label, value] : items) out.push_back(label + common::FormatPattern(value, "0.000"));
    return out;
}

}  // namespace kesta::calc::h::central

/*
 * Computes the pit mouth and the staking angles and distances of its corners from plain numbers
 * and option texts, keeping no state between calls. CheckPit comes first, then MouthWidth, whose D
 * goes into CheckLayout and StakeCorners. ShownDistances decides which distances a layout asks
 * for, so CheckLayout tests just those and StakeCorners derives the others from them. The corner
 * formulas rely on the checks: with a distance above D / 2 the differences with half the mouth
 * stay positive.
 */
#include "calc/d/pit_staking.h"

#include <cmath>

#include "platform/numbers/arith.h"

namespace kesta::calc::d::pit_staking {

using common::finite;
using common::sqrtChecked;

namespace {

constexpr double Pi = 3.14159265358979;

CalcFailure missing(const std::string& message, const std::string& focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

// Focus names for CheckLayout in the order of Distance; the window gives its boxes these same
// names, with XB and YB in capitals.
const char* const Boxes[8] = {"Text_Xa", "Text_Ya", "Text_XB", "Text_YB", "Text_Xc", "Text_Yc", "Text_Xd", "Text_Yd"};

double sq(double v) { return finite(v * v); }

// Within a quarter q runs along the axis where its angle starts and p along the next axis, so
// atan(p / q) lies between 0° and 90° and offset turns it into the right quarter. With p = 3 and q
// = 6, L is 6.708 and the angle is 26.57° past offset.
Corner corner(double p, double q, double offset) {
    return Corner{sqrtChecked(finite(sq(p) + sq(q))), finite(offset + std::atan(common::div(p, q)))};
}

}  // namespace

std::array<bool, 8> ShownDistances(const std::string& pitCount, const std::string& section, const std::string& legs) {
    std::array<bool, 8> shown{};
    if (pitCount == "2") shown[Xa] = true;
    if (pitCount != "4" || section.empty() || legs.empty()) return shown;
    shown[Xa] = true;
    if (section == Square && legs == UnequalLegs) shown[Xb] = shown[Xc] = shown[Xd] = true;
    if (section == Rectangle && legs == EqualLegs) shown[Ya] = true;
    if (section == Rectangle && legs == UnequalLegs) shown.fill(true);
    return shown;
}

// The window compares these texts with the object names of its sketches, so both must change
// together.
std::string LayoutSketch(const std::string& pitCount, const std::string& section, const std::string& legs) {
    if (pitCount == "1") return "Picture_1坑";
    if (pitCount == "2") return "Picture_2坑";
    if (pitCount != "4") return "";
    const bool equal = legs == EqualLegs, unequal = legs == UnequalLegs;
    if (section == Square && equal) return "Picture_4坑方等高";
    if (section == Square && unequal) return "Picture_4坑方不等高";
    if (section == Rectangle && equal) return "Picture_4坑长方等高";
    if (section == Rectangle && unequal) return "Picture_4坑长方不等高";
    return "";
}

std::optional<CalcFailure> CheckPit(const Inputs& in) {
    if (in.C == 0.0) return missing(" 请输入: 基础底板宽 C(m) ", "Text_c");
    if (in.H == 0.0) return missing(" 请输入: 基础坑深 H(m) ", "Text_h");
    if (in.e == 0.0) return missing(" 请输入: 基础底边至坑底边缘距离 e(m) ", "Text_e");
    // Emptiness is tested apart from the value because 0 is a valid angle: vertical walls.
    if (in.alphaEmpty) return missing(" 请输入: 边坡对竖直夹角 α(度) ", "Text_α");
    if (in.alpha > 80 * Pi / 180) return missing(" 请输入: 边坡对竖直夹角 α(度) ", "Text_α");
    return std::nullopt;
}

// The margin and the wall slope count on both sides. C = 2, e = 0.3, H = 3 and α = 15° give 2 +
// 0.6 + 1.608 = 4.208.
double MouthWidth(const Inputs& in) {
    return finite(in.C + 2 * in.e + finite(2 * in.H * std::tan(in.alpha)));
}

std::optional<CalcFailure> CheckLayout(const Inputs& in, double D) {
    if (in.pitCount.empty()) return missing(" 请选择 分坑个数 ", "");
    if (in.pitCount == "4" && in.section.empty()) return missing(" 请选择 塔身截面 ", "");
    if (in.pitCount == "4" && in.legs.empty()) return missing(" 请选择 塔脚高低 ", "");
    const std::array<bool, 8> shown = ShownDistances(in.pitCount, in.section, in.legs);
    for (std::size_t k = 0; k < 8; ++k) {
        // A box outside the layout may hold zero or an old number, which must not block the
        // calculation.
        if (!shown[k]) continue;
        const std::string name = DistanceNames[k];
        if (in.xy[k] == 0.0) return missing(" 请输入 " + name + "(m) ", Boxes[k]);
        // The message names the mouth width; the comparison is with half of it.
        if (!(in.xy[k] > D / 2)) return missing(" " + name + " 应大于基础坑口宽度 D ", Boxes[k]);
    }
    return std::nullopt;
}

std::string CornerName(std::size_t index) {
    return std::string(1, static_cast<char>('A' + index / 4)) + std::to_string(index % 4 + 1);
}

Corners StakeCorners(const Inputs& in, double D) {
    Corners c{};
    const double d = D / 2;
    if (in.pitCount == "1") {
        // Half the diagonal: D = 4 gives 2.828. The fixed angles are 45°, 135°, 225° and 315° in
        // radians.
        const double L = finite(D * std::sqrt(2.0) / 2);
        const double angles[4] = {141.37166941154055 / 180, 424.11500823462165 / 180, 706.8583470577028 / 180,
                                  989.6016858807839 / 180};
        for (std::size_t k = 0; k < 4; ++k) c[k] = Corner{L, angles[k]};
        return c;
    }
    if (in.pitCount == "2") {
        const double x = in.xy[Xa];
        // L1 and t1 belong to the edge nearer the centre, L2 and t2 to the farther one; the other
        // corners are mirror images. With x = 5 and D = 4, A1 is 3.606 at 56.31° and B1 is 7.280
        // at 285.95°.
        const double L1 = sqrtChecked(finite(sq(x - d) + sq(d)));
        const double L2 = sqrtChecked(finite(sq(x + d) + sq(d)));
        const double t1 = std::atan(common::div(x - d, d));
        const double t2 = std::atan(common::div(x + d, d));
        c[0] = {L1, t1};
        c[1] = {L2, t2};
        c[2] = {L2, Pi - t2};
        c[3] = {L1, Pi - t1};
        c[4] = {L2, (Pi - t2) + Pi};
        c[5] = {L1, (Pi - t1) + Pi};
        c[6] = {L1, t1 + Pi};
        c[7] = {L2, t2 + Pi};
        return c;
    }
    if (in.pitCount != "4") return c;

    std::array<double, 8> v = in.xy;
    if (in.section == Square && in.legs == EqualLegs) {
        for (Distance k : {Xb, Xc, Xd, Ya, Yb, Yc, Yd}) v[k] = v[Xa];
    } else if (in.section == Square && in.legs == UnequalLegs) {
        v[Ya] = v[Xa];
        v[Yb] = v[Xb];
        v[Yc] = v[Xc];
        v[Yd] = v[Xd];
    } else if (in.section == Rectangle && in.legs == EqualLegs) {
        v[Xb] = v[Xc] = v[Xd] = v[Xa];
        v[Yb] = v[Yc] = v[Yd] = v[Ya];
    }
    // Start angles of the quarters B, C and D: 90°, 180° and 270°. B and D start on the X axis, so
    // their calls pass Y first and X second, while A and C pass X first.
    const double q1 = Pi / 2, q2 = Pi, q3 = 9.42477796076937 / 2;
    c[0] = corner(v[Xa] - d, v[Ya] + d, 0);
    c[1] = corner(v[Xa] + d, v[Ya] + d, 0);
    c[2] = corner(v[Xa] + d, v[Ya] - d, 0);
    c[3] = corner(v[Xa] - d, v[Ya] - d, 0);
    c[4] = corner(v[Yb] - d, v[Xb] - d, q1);
    c[5] = corner(v[Yb] - d, v[Xb] + d, q1);
    c[6] = corner(v[Yb] + d, v[Xb] + d, q1);
    c[7] = corner(v[Yb] + d, v[Xb] - d, q1);
    c[8] = corner(v[Xc] + d, v[Yc] - d, q2);
    c[9] = corner(v[Xc] - d, v[Yc] - d, q2);
    c[10] = corner(v[Xc] - d, v[Yc] + d, q2);
    c[11] = corner(v[Xc] + d, v[Yc] + d, q2);
    c[12] = corner(v[Yd] + d, v[Xd] + d, q3);
    c[13] = corner(v[Yd] + d, v[Xd] - d, q3);
    c[14] = corner(v[Yd] - d, v[Xd] - d, q3);
    c[15] = corner(v[Yd] - d, v[Xd] + d, q3);
    return c;
}

Advice SoilAdvice(const std::string& soil, double H) {
    if (H == 0.0) return {};
    // The limits belong to the lower band: a depth of 2 uses the first column, 5 the second and
    // 5.1 the third.
    const int band = H <= 2 ? 0 : H <= 5 ? 1 : 2;
    struct Row {
        const char* alpha[3];
        const char* e[3];
    };
    const Row rows[4] = {
        {{"0°", "0°", "15°"}, {"0.1m", "0.1m", "0.1m"}},
        {{"0°", "15°", "30°"}, {"0.15m", "0.15m", "0.15m"}},
        {{"65°", "65°", ""}, {"0.2m", "0.2m", ""}},
        {{"45°", "", ""}, {"0.2m", "", ""}},
    };
    for (std::size_t k = 0; k < 4; ++k)
        if (soil == Soils[k]) return Advice{rows[k].alpha[band], rows[k].e[band]};
    return Advice{std::string(), std::nullopt};
}

}  // namespace kesta::calc::d::pit_staking

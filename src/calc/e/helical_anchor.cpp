/*
 * Checks the inputs of a helical anchor and computes its ultimate and allowable pull in sand or
 * clay. Check stops at the first failure, and Compute relies on it for non-zero divisors and an
 * angle below 90 degrees. A single helix is treated as shallow, deep or in between by its depth
 * ratio H/D; several helices take the deep formula plus a cylinder term.
 */
#include "calc/e/helical_anchor.h"

#include <cmath>

#include "calc/e/anchor_checks.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e::helical_anchor {

using common::div;
using common::expChecked;
using common::finite;
using common::Pi;
using common::powChecked;

namespace {

bool known(const std::string& helixCount) { return helixCount == OneHelix || helixCount == SeveralHelices; }

// The terms of the formulas; each is computed only where its case uses it.
double KuOf(double phi) { return finite(0.493 * powChecked(finite(phi * 180 / Pi), 0.18)); }
// phi is in radians. At 30 degrees: tan²(60°) = 3, times e^(π × 0.577) ≈ 6.13, gives about 18.4.
double NqOf(double phi) {
    const double t = std::tan(phi / 2 + 45 * Pi / 180);
    return finite(t * t * expChecked(finite(Pi * std::tan(phi))));
}
constexpr double Nu = 9;

}  // namespace

// The zero test on D protects the division, as the window may ask before a diameter is typed.
bool NeedsShaft(const std::string& helixCount, double H, double D) {
    return helixCount == SeveralHelices || (D != 0.0 && H / D >= 6);
}

std::optional<CalcFailure> Check(const Inputs& in) {
    if (!known(in.helixCount)) return missingInput(" 请先选择 螺旋片数(单片或多片) ", "");
    const bool clay = in.soil == Clay, sand = in.soil == Sand;
    if (clay && in.Cu == 0.0) return missingInput(" 请输入 土不排水抗剪强度 Cu(MPa) ", "Text_Cu");
    if (sand && in.phi == 0.0) return missingInput(" 请输入 土内摩擦角 φ(度) ", "Text_φ");
    // The tangent in the sand formulas grows without bound towards 90 degrees.
    if (sand && in.phi >= 90 * Pi / 180) return missingInput(" 土内摩擦角 φ 应小于90度 ", "Text_φ");
    if (sand && in.gamma == 0.0) return missingInput(" 请输入 土容重(kN/立方米) ", "Text_γ");
    if (!clay && !sand) return missingInput(" 请先选择 土质 ", "");
    if (in.H == 0.0) return missingInput(" 请输入 最上层螺旋片入土长度 H(m) ", "Text_h");
    if (in.D == 0.0) return missingInput(" 请输入 最上层螺旋片直径 D(m) ", "Text_d");
    const bool several = in.helixCount == SeveralHelices;
    // D is known to be non-zero here, so this division must stay below that check.
    const double r = in.H / in.D;
    const bool shaft = NeedsShaft(in.helixCount, in.H, in.D);
    if (shaft && in.d == 0.0) return missingInput(" 请输入 地锚轴直径 d(m) ", "Text_d1");
    // Keeps the top helix's ring area positive.
    if (shaft && !(in.D > in.d)) return missingInput(" 最上层螺旋片直径 D 应大于 地锚轴直径 d ", "Text_d");
    if (several && r < 8) return missingInput(" 多层螺旋片时 最上层螺旋片入土长度 H 不应小于 8倍 D ", "Text_h");
    if (several && in.Hlow == 0.0) return missingInput(" 请输入 多层螺旋片总长度 H下(m) ", "Text_H下");
    if (several && in.Dlow == 0.0) return missingInput(" 请输入 下层螺旋片平均直径 D下(m) ", "Text_D下");
    if (several && in.Dlow > in.D)
        return wrongInput("  下层螺旋片平均直径 D下 不应大于 最上层螺旋片直径 D ", "Text_D下");
    // Also rejects an empty factor of 0, by which Compute would divide.
    if (in.K < 1) return missingInput(" 请输入 使用安全系数 K ", "Text_K");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    const double D = in.D, d = in.d, phi = in.phi, Cu = in.Cu, gamma = in.gamma;
    const bool sand = in.soil == Sand;
    Result res;
    // The clay factor c: 0.4 above 0.1 MPa, else 1.2 − 8·Cu and at most 1.
    double c = 0.4;
    if (!(Cu > 0.1)) {
        // Cu = 0.05 gives 0.8; 0.02 gives 1.04, cut to 1. At 0.1 the line meets the constant 0.4
        // without a jump.
        c = 1.2 - 8 * Cu;
        if (c > 1) c = 1;
    }
    const double ring = finite(Pi / 4 * finite(D * D - d * d));  // the top helix's area outside the shaft
    // Both lambdas read Ku and Nq from res by reference, so those must be set before the call. The
    // factor 1000 turns MPa into kN/m².
    const auto shallow = [&](double H) {
        if (sand) return finite(Pi * D * gamma * finite(H * H) * res.Ku * std::tan(phi) / 2);
        return finite(Pi * D * H * c * Cu * 1000);
    };
    const auto deep = [&](double H) {
        if (sand) return finite(ring * gamma * H * res.Nq);
        return finite((ring * Nu * Cu + Pi * d * H * Cu) * 1000);
    };

    const double H = in.H;
    if (in.helixCount == SeveralHelices) {
        // The deep formula of the top helix plus the cylinder of the lower helices.
        if (sand) {
            res.Nq = NqOf(phi);
            res.Ku = KuOf(phi);
            // H + Hlow / 2 is the depth at the middle of the lower cylinder, where the mean soil
            // pressure acts.
            res.T = finite(ring * gamma * H * res.Nq +
                           Pi * in.Dlow * in.Hlow * gamma * (H + in.Hlow / 2) * res.Ku * std::tan(phi) / 2);
        } else {
            res.Nu = Nu;
            res.T = finite((ring * Nu * Cu + Pi * in.Dlow * in.Hlow * Cu + Pi * d * H * Cu) * 1000);
        }
    } else {
        const double r = div(H, D);
        // Between ratios 6 and 10 both formulas are needed, so both terms are set; outside it the
        // unused one stays 0 and is traced as 0.
        if (sand && r < 10) res.Ku = KuOf(phi);
        if (sand && r > 6) res.Nq = NqOf(phi);
        if (!sand && r > 6) res.Nu = Nu;
        if (r <= 6) {
            res.T = shallow(H);
        } else if (r >= 10) {
            res.T = deep(H);
        } else {
            res.T6 = shallow(6 * D);
            res.T10 = deep(10 * D);
            // The weight equals (H/D − 6) / 4: 0 at ratio 6, 0.5 at 8 and 1 at 10, so the result
            // joins both formulas without a step.
            res.T = finite(res.T6 + (H * 0.25 / D - 1.5) * (res.T10 - res.T6));
            trace.push_back("T6=" + common::FormatPattern(res.T6, "0.000"));
            trace.push_back("T10=" + common::FormatPattern(res.T10, "0.000"));
        }
    }
    res.allowable = div(res.T, in.K);
    if (sand) {
        trace.push_back("Nq=" + common::FormatPattern(res.Nq, "0.000"));
        trace.push_back("Ku=" + common::FormatPattern(res.Ku, "0.000"));
    } else {
        trace.push_back("Nu=" + common::FormatPattern(res.Nu, "0.000"));
    }
    trace.push_back("T=" + common::FormatPattern(res.T, "0.000"));
    return res;
}

}  // namespace kesta::calc::e::helical_anchor

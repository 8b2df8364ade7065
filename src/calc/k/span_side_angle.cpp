/*
 * Turns angles measured at a station O beside the span, with the span's length, height difference
 * and sag, into the two angles that sight a point D of the conductor: βd on the horizontal plane
 * and θ above it. Check stops the zero values that Compute divides by; Compute solves the ground
 * triangle A'B'O, places D' on A'B' and gets θ from the conductor's height over D'. Refused input
 * and an ambiguous station come back as a Failure, while arithmetic faults leave as exceptions.
 */
#include "calc/k/span_side_angle.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "common/routines/span_side_station.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::k::span_side_angle {

using common::ArcSin;
using common::div;
using common::finite;
using common::FormatAngleDms;
using common::FormatPattern;
using common::Pi;
using common::powChecked;
using common::sqrtChecked;

namespace {

const char* const MissingTitle = "缺参数";

Failure missing(const char* message, const char* focus) {
    return Failure{message, MissingTitle, MessageStyle::Information, focus};
}

// The trigonometric functions of the runtime: a non-finite argument or result is an error.
double Sin(double x) { return finite(std::sin(finite(x))); }
double Cos(double x) { return finite(std::cos(finite(x))); }
double Tan(double x) { return finite(std::tan(finite(x))); }
double Atn(double x) { return finite(std::atan(finite(x))); }

std::string item(const char* name, double value) { return std::string(name) + "=" + FormatPattern(value, "0.000"); }
std::string angleItem(const char* name, double value) { return std::string(name) + "=" + FormatAngleDms(value); }

// The last n characters (code points) of a UTF-8 text.
std::string lastCharacters(const std::string& s, std::size_t n) {
    std::size_t pos = s.size();
    std::size_t count = 0;
    while (pos > 0 && count < n) {
        --pos;
        // Bytes of the form 10xxxxxx continue a character, so the count rises at lead bytes and
        // the cut never splits one: ′ is three bytes but counts once. A text shorter than n comes
        // back whole.
        if ((static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) ++count;
    }
    return s.substr(pos);
}

}  // namespace

std::optional<Failure> Check(const Inputs& in) {
    const bool anyPoint = in.observationTarget == TargetAnyPoint;
    if (in.observationTarget.empty()) return missing(" 请选择: 观测目标 ", "");
    if (in.l == 0.0) return missing(" 请输入: 观测段档距 ", "Text档距");
    if (in.heightDifferenceText.empty())
        return missing(" 请输入: 观测段两端线高差 (如无高差请输入:零) ", "Text线高差");
    // A height difference of zero needs no level, since either sign then gives hs = 0.
    if (in.h != 0.0 && in.endALevel.empty()) return missing(" 请选择: 左端相对于右端的高低 ", "");
    if (in.f == 0.0) return missing(" 请输入: 观测段最大弧垂 ", "Text弧垂");
    if (in.alphaA == 0.0) return missing(" 请输入: 角度αa 的值 ", "MaskEdBox_αa");
    // The bound lies just under π/2 and keeps the tangent finite: 89°57′ (1.5699) passes, 89°58′
    // (1.5702) does not. The negated form also refuses NaN.
    if (!(in.alphaA < 1.57)) return missing(" 角度αa 应小于 90 度 ", "MaskEdBox_αa");
    if (in.alphaB == 0.0) return missing(" 请输入: 角度αb 的值 ", "MaskEdBox_αb");
    if (!(in.alphaB < 1.57)) return missing(" 角度αb 应小于 90 度 ", "MaskEdBox_αb");
    if (in.betaB == 0.0) return missing(" 请输入: 角度βb 的值 ", "MaskEdBox_βb");
    if (!(in.betaB < 3.14)) return missing(" 角度βb 应小于 180 度 ", "MaskEdBox_βb");
    if (anyPoint && in.betaD == 0.0) return missing(" 请输入: 角度βd 的值 ", "MaskEdBox_βd2");
    if (anyPoint && !(in.betaD < in.betaB)) return missing(" βd 应小于 βb ", "MaskEdBox_βd2");
    return std::nullopt;
}

Outcome Compute(const Inputs& in, std::vector<std::string>& trace) {
    const double l = in.l;
    const double f = in.f;
    // hs is the height of B over A: h = 2 gives +2 when A is the lower end, otherwise -2.
    const double hs = in.endALevel == EndALower ? in.h : -in.h;
    const double ta = Tan(in.alphaA);
    const double tb = Tan(in.alphaB);

    // The station triangle A'B'O; two stations that fit the angles alike are refused.
    const std::optional<common::SpanSideStation> station =
        common::SolveSpanSideStation(l, hs, in.alphaA, in.alphaB, in.betaB, false);
    if (!station) return AmbiguousStation();
    const common::SpanSideStation& st = *station;
    const double a = st.a, b = st.b, c = st.c, AO = st.AO, BO = st.BO, BAO = st.BAO;
    trace.push_back(item("a", a));
    trace.push_back(item("b", b));
    trace.push_back(item("c", c));
    trace.push_back(item("A'O", AO));
    trace.push_back(item("B'O", BO));
    trace.push_back(angleItem("B'A'O", BAO));

    Result r;
    double betaD = 0.0;
    double theta = 0.0;
    const bool lowest = in.observationTarget == TargetLowestPoint;
    const bool anyPoint = in.observationTarget == TargetAnyPoint;
    if (in.observationTarget == TargetMidSpan) {
        // In triangle A'D'O the side A'D' is l/2; both terms of the fraction are doubled. With l =
        // 100, A'O = 50 and B'A'O = 60° it is 86.6 / 50, so βd = 60°, and the sine rule below
        // gives D'O = 50.
        betaD = Atn(div(finite(Sin(BAO) * l), finite(2.0 * AO - l * Cos(BAO))));
        const double DO = div(finite((l / 2.0) * Sin(BAO)), Sin(betaD));
        // Mean height of A and B over the station's plane: 18 and 20 give 19; less f = 4 that
        // leaves 15, and D'O = 50 makes θ about 16.7°.
        const double chordMiddle = finite(finite(tb * BO + ta * AO) / 2.0);
        theta = Atn(div(chordMiddle - f, DO));
        trace.push_back(item("D'O", DO));
    } else if (lowest || anyPoint) {
        double AD = 0.0, DO = 0.0, ADO = 0.0;
        if (lowest) {
            // The parabola's lowest point shifts from mid-span towards the lower end: l = 100, f =
            // 5, hs = 2 gives 0.9 · 50 = 45 m from A.
            AD = finite((1.0 - div(hs, 4.0 * f)) * (l / 2.0));
            DO = sqrtChecked(finite(finite(powChecked(AO, 2) + powChecked(AD, 2)) - finite(2.0 * AD * AO) * Cos(BAO)));
            betaD = ArcSin(div(finite(Sin(BAO) * AD), DO));
            ADO = Pi - (BAO + betaD);
        } else {
            // Check's βd < βb leaves this angle positive, because B'A'O + βb is already less than
            // π. The sine rule then gives both sides from A'O.
            ADO = Pi - (BAO + in.betaD);
            AD = div(finite(Sin(in.betaD) * AO), Sin(ADO));
            DO = div(finite(Sin(BAO) * AO), Sin(ADO));
        }
        // Sag below the chord at D', zero at the ends and f at mid-span: l = 100, f = 5, A'D' = 45
        // gives 20 · 2475 / 10000 = 4.95.
        const double f1 = div(finite(4.0 * f * finite(AD * l - powChecked(AD, 2))), powChecked(l, 2));
        const double DD = finite(finite(div(hs * AD, l) + ta * AO) - f1);
        theta = Atn(div(DD, DO));
        trace.push_back(angleItem("A'D'O", ADO));
        trace.push_back(item("A'D'", AD));
        trace.push_back(item("D'O", DO));
        trace.push_back(item("f1", f1));
        trace.push_back(item("DD'", DD));
    }
    // Any other target (a stored text that matches no button) computes neither angle: both 0.

    r.betaD = betaD;
    r.theta = theta;
    // Nine characters are dd°mm′ss″, so the sign in front is dropped here and kept for θ.
    r.textBetaD = lastCharacters(FormatAngleDms(betaD), 9);
    r.textTheta = FormatAngleDms(theta);
    return r;
}

// The window calls Check and Compute separately, so a step added only here would not reach it.
Outcome Calculate(const Inputs& in, std::vector<std::string>& trace) {
    if (auto failure = Check(in)) return *failure;
    return Compute(in, trace);
}

Failure AmbiguousStation() {
    return Failure{common::AmbiguousStationMessage, "参数错误", MessageStyle::Information, ""};
}

Failure RuntimeFailure() {
    return Failure{" 方程无解,无法继续计算! ", "参数错误", MessageStyle::Information, ""};
}

}  // namespace kesta::calc::k::span_side_angle

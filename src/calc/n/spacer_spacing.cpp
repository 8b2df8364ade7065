/*
 * Finds the sag of a span from angles measured at a station beside it and, if asked, the length of
 * conductor between neighbouring spacers. Check refuses missing or impossible inputs, ReadBearings
 * turns the grid's text into radians, and Compute solves the station triangle, takes the sag from
 * the sighted point and then walks the catenary from A, spacer by spacer. Compute does not test
 * those limits again, so the checks must run before it; Calculate keeps that order. No state is
 * kept between calls: results and failures are returned, and trace items go into the caller's
 * vector.
 */
#include "calc/n/spacer_spacing.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "common/routines/span_side_station.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::n::spacer_spacing {

using common::Asinh;
using common::div;
using common::finite;
using common::FormatAngleDms;
using common::FormatPattern;
using common::Pi;
using common::Sinh;

namespace {

// Upper limit for αa, αb and θ, since the tangent grows without bound as an angle nears 90
// degrees.
const double HalfPi = Pi / 2.0;

// Check uses this for the span's own fields and absent for the angles; the two differ in title and
// box style.
Failure missing(const char* message, const char* focus) {
    return Failure{message, "缺参数", MessageStyle::Information, focus};
}
Failure absent(const std::string& message, const char* focus) {
    return Failure{message, "缺少参数", MessageStyle::Plain, focus};
}
Failure wrong(const std::string& message, const char* focus) {
    return Failure{message, "参数错误", MessageStyle::Plain, focus};
}

double Sin(double x) { return finite(std::sin(finite(x))); }
double Tan(double x) { return finite(std::tan(finite(x))); }

std::string item(const std::string& name, double value) { return name + "=" + FormatPattern(value, "0.000"); }
std::string angleItem(const char* name, double value) { return std::string(name) + "=" + FormatAngleDms(value); }

// A cell's whole number: its leading number rounded half to even.
double cellNumber(const std::string& text) { return std::nearbyint(common::LeadingNumber(text)); }

}  // namespace

// Returns at the first fault. For l, αa, αb, βb and βd a zero means that nothing was entered.
std::optional<Failure> Check(const Inputs& in) {
    if (in.l == 0.0) return missing(" 请输入:观测段档距 ", "Text_L");
    // Zero is a valid height difference, so an empty box is told by its own flag and not by the
    // value.
    if (in.heightEmpty) return missing(" 请输入:观测段两端线高差 (如无高差请输入:零) ", "Text_h");
    // With equal heights neither end is the higher one, so the choice is needed only when h is not
    // zero.
    if (in.h != 0.0 && in.leftEnd.empty()) return missing(" 请选择左端相对于右端的高低 ", "");
    if (in.alphaA == 0.0) return absent(" 请输入 αa ", "MaskEdBox_αa");
    if (in.alphaA >= HalfPi) return wrong(" αa 应小于90度 ", "MaskEdBox_αa");
    if (in.alphaB == 0.0) return absent(" 请输入 αb ", "MaskEdBox_αb");
    if (in.alphaB >= HalfPi) return wrong(" αb 应小于90度 ", "MaskEdBox_αb");
    if (in.betaB == 0.0) return absent(" 请输入 βb ", "MaskEdBox_βb");
    if (in.betaB >= Pi) return wrong(" βb 应小于180度 ", "MaskEdBox_βb");
    // θ may be zero or negative, as D can lie level with the station or below it, so there is no
    // test for a missing θ.
    if (std::fabs(in.theta) >= HalfPi) return wrong(" θ 应小于正负90度 ", "MaskEdBox_θ");
    if (in.betaD == 0.0) return absent(" 请输入 βd ", "MaskEdBox_βd");
    if (in.betaD >= Pi) return wrong(" βd 应小于180度 ", "MaskEdBox_βd");
    // Seen from O, the sighted point must come before B, or it would not lie inside the span.
    if (in.betaD >= in.betaB) return wrong(" βd 应小于 βb ", "MaskEdBox_βd");
    return std::nullopt;
}

// Rows are read up to n or to the number of cell rows handed in, whichever is less.
std::variant<Bearings, Failure> ReadBearings(const Inputs& in) {
    Bearings b;
    const int n = std::min<int>(in.n, static_cast<int>(in.bearingCells.size()));
    for (int i = 1; i <= n; ++i) {
        const auto& cells = in.bearingCells[static_cast<std::size_t>(i - 1)];
        const std::string number = std::to_string(i);
        auto cellFailure = [&](std::string message, int column) {
            Failure f = wrong(message, "MSFlexGrid1");
            f.row = i;
            f.column = column;
            return f;
        };
        const double d = cellNumber(cells[0]);
        if (d >= 90) return cellFailure(" β" + number + " 的度 应小于90 ", 1);
        const double m = cellNumber(cells[1]);
        // The limits apply to the rounded number: 59.6 minutes counts as 60 and is refused.
        if (m >= 60) return cellFailure(" β" + number + " 的分 应小于60 ", 2);
        const double s = cellNumber(cells[2]);
        if (s >= 60) return cellFailure(" β" + number + " 的秒 应小于60 ", 3);
        // The cells 7, 5 and 30 give 5 / 60 + 7 + 30 / 3600 = 7.09167 degrees, which is 0.12377
        // rad.
        const double beta = ((m / 60.0 + d) + s / 3600.0) * Pi / 180.0;
        if (beta == 0.0) {
            Failure f = cellFailure(" 请输入 β" + number, 1);
            f.title = "缺少参数";
            return f;
        }
        if (beta >= in.betaB) return cellFailure(" β" + number + " 应小于 βb", 1);
        // Strictly rising bearings keep the spacers in order from A to B, which the walk in
        // Compute relies on; an equal bearing is refused too.
        if (i > 1 && beta <= b.radians.back())
            return cellFailure(" β" + number + " 应大于 β" + std::to_string(i - 1), 1);
        b.degrees.push_back(static_cast<int>(d));
        b.minutes.push_back(static_cast<int>(m));
        b.seconds.push_back(static_cast<int>(s));
        b.radians.push_back(beta);
    }
    return b;
}

Outcome Compute(const Inputs& in, const Bearings& bearings, std::vector<std::string>& trace) {
    const double l = in.l;
    // The signed height of B over A: h = 5 gives 5 with the left end lower and -5 with it higher.
    const double H = in.leftEnd == LeftLower ? in.h : -in.h;
    const double ta = Tan(in.alphaA);

    // The station triangle; a negative discriminant means that no station fits the angles, two
    // stations that fit them alike are refused.
    const std::optional<common::SpanSideStation> station =
        common::SolveSpanSideStation(l, H, in.alphaA, in.alphaB, in.betaB, true);
    if (!station) return wrong(common::AmbiguousStationMessage, "");
    const common::SpanSideStation& st = *station;
    const double AO = st.AO, BO = st.BO, BAO = st.BAO;
    // The third angle of the triangle A'OD'; the sine rule then gives OD' and A'D' from A'O.
    const double ADO = Pi - (BAO + in.betaD);
    const double sinADO = Sin(ADO);
    const double OD = div(finite(Sin(BAO) * AO), sinADO);
    // The height of D over the station's horizontal plane, negative when θ is.
    const double DD = finite(Tan(in.theta) * OD);
    const double AD = div(finite(Sin(in.betaD) * AO), sinADO);

    // The sag: the conductor's depth under the chord at D', carried to mid-span on the parabola.
    const double f1 = finite(finite(div(H * AD, l) + ta * AO) - DD);
    // At distance x from A the parabola lies 4 * f * x * (l - x) / l² under the chord, solved here
    // for f. With l = 400, x = 100 and f1 = 6 this gives 160000 * 6 / (4 * 30000) = 8.
    const double f = div(finite(l * l * f1), finite(4.0 * finite(l * AD - AD * AD)));
    if (f <= 0.0)
        return wrong(" 架空线弛度计算结果小于零，请检查计算参数！" + FormatPattern(f, "0.000"), "");

    // Items are added only once the sag is accepted, so a returned Failure leaves the trace as it
    // was.
    trace.push_back(item("a", st.a));
    trace.push_back(item("b", st.b));
    trace.push_back(item("c", st.c));
    trace.push_back(item("A'O", AO));
    trace.push_back(item("BO", BO));
    trace.push_back(angleItem("BAO", BAO));
    trace.push_back(angleItem("ADO", ADO));
    trace.push_back(item("OD'", OD));
    trace.push_back(item("DD'", DD));
    trace.push_back(item("A'D'", AD));
    trace.push_back(item("f1", f1));
    trace.push_back(item("f", f));

    // The spacers' places along the span (every βi is 0 without the spacer check).
    const int n = std::max(in.n, 0);
    std::vector<double> X(static_cast<std::size_t>(n), 0.0);
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const double beta = k < bearings.radians.size() ? bearings.radians[k] : 0.0;
        // The sine rule in the triangle of O, A' and the point below the spacer, whose third angle
        // has the same sine as BAO + β.
        X[k] = div(finite(Sin(beta) * AO), Sin(BAO + beta));
        trace.push_back(item("X" + std::to_string(i), X[k]));
    }

    Result r;
    r.f = f;
    r.textF = FormatPattern(f, "0.000");
    if (in.spacerCheck == CheckYes) {
        r.bearings = bearings;
        // With a unit load of 1.0 the reciprocal of the stress is directly the catenary's k.
        const std::optional<double> sigma = common::SolveStressFromSag(f, 1.0, l, H);
        if (!sigma) throw NoStress();
        const double k = div(1.0, *sigma);
        trace.push_back(item("g/σ", k));
        const double w = div(k * in.h, finite(2.0 * Sinh(k * l / 2.0)));
        const double shift = div(Asinh(w), k);
        // The lowest point moves from mid-span towards the lower end; with h = 0 the shift is 0
        // and both branches give l / 2.
        const double x0 = in.leftEnd == LeftLower ? l / 2.0 - shift : l / 2.0 + shift;
        // Arcs from the lowest point: to A (negative when the lowest point lies left of A), to
        // each spacer; walking from A, the one segment that crosses the lowest point is a sum.
        double previous = div(Sinh(k * x0), k);
        bool passed = false;
        // On a nearly flat curve with x0 = 100 and spacers at 60, 90, 130 and 170, the arcs from
        // the lowest point are about 100 (to A), 40, 10, 30 and 70. The lengths are then 100 - 40
        // = 60, 40 - 10 = 30, 10 + 30 = 40 and 70 - 30 = 40.
        for (int i = 1; i <= n; ++i) {
            const double Xi = X[static_cast<std::size_t>(i - 1)];
            const double Si = div(Sinh(k * std::fabs(x0 - Xi)), k);
            double length;
            if (Xi <= x0) {
                length = previous - Si;
            } else if (!passed) {
                length = previous + Si;
                passed = true;
            } else {
                length = Si - previous;
            }
            r.lengths.push_back(finite(length));
            previous = Si;
        }
    }
    return r;
}

Outcome Calculate(const Inputs& in, std::vector<std::string>& trace) {
    if (auto failure = Check(in)) return *failure;
    Bearings bearings;
    // Without the spacer check the grid is not read, so a bad cell cannot stop a calculation of
    // the sag alone.
    if (in.spacerCheck == CheckYes) {
        auto read = ReadBearings(in);
        if (auto* failure = std::get_if<Failure>(&read)) return *failure;
        bearings = std::get<Bearings>(read);
    }
    return Compute(in, bearings, trace);
}

Failure RuntimeFailure() { return Failure{"数据有误,无法继续计算!", "参数错误", MessageStyle::Information, ""}; }

// Two digits for each part keep the parts at fixed positions, by which the window's prefill cuts
// the stored text apart again.
std::string BearingText(int degrees, int minutes, int seconds) {
    return FormatPattern(degrees, "00") + "°" + FormatPattern(minutes, "00") + "′" + FormatPattern(seconds, "00") + "″";
}

}  // namespace kesta::calc::n::spacer_spacing

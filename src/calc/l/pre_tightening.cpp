/*
 * Turns the typed data of three spans into suspension heights, a clearance to the live line, a
 * ground profile and three length corrections. PoleHeights works outward from the known height at
 * pole 2; the later functions take its Heights together with the same Inputs, so they need it to
 * have succeeded. The curves come from one catenary pair, ht for a height and len for a length,
 * which share gamma and sigma0. A refusal meant for the user comes back as a Failure, while
 * arithmetic that cannot go on leaves as an ArithmeticError. No state is kept between calls.
 */
#include "calc/l/pre_tightening.h"

#include <algorithm>
#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::pre_tightening {

namespace {

using common::ArithmeticError;

const char* const Missing = "缺少参数";
const char* const Wrong = "参数错误";
const char* const Low = "低";

Failure missing(const std::string& message, const std::string& focus = {}) {
    return {message, Missing, MessageStyle::Plain, focus};
}

Failure wrong(const std::string& message) { return {message, Wrong, MessageStyle::Plain, {}}; }

// A choice other than "低" counts as "高": the checks leave a span without one only when its
// height difference is zero.
bool lower(const std::string& choice) { return choice == Low; }

// x is measured from the end whose height is hA, so a caller can look along a span from its other
// side by swapping the two heights.
double ht(const Inputs& in, double x, double hA, double hB, double l) {
    return common::CatenaryHeightAt(x, hA, hB, l, in.gamma, in.sigma0);
}

double len(const Inputs& in, double h, double l) { return common::InclinedCatenaryLength(h, l, in.gamma, in.sigma0); }

// A height as the window shows heights, to the mm: a height that is zero but for the noise of
// the subtractions reads 0 in its check and its message.
double toMillimetre(double v) { return common::LeadingNumber(common::FormatPattern(v, "0.000")); }

// The refusal of a height not above the ground, or none.
std::optional<Failure> belowGround(const char* what, double v) {
    // The test and the message use the same rounded number: 0.0004 becomes 0.000 and is refused,
    // 0.0006 becomes 0.001 and passes.
    const double shown = toMillimetre(v);
    if (shown > 0) return std::nullopt;
    // A tiny negative such as -0.0002 may read back as minus zero; putting 0.0 in its place keeps
    // a stray sign out of the message.
    return wrong(std::string(" ") + what + "离地高度小于零 (" + common::NumberText(shown == 0 ? 0.0 : shown) + ") ");
}

// How many points of 10 m a span lists.
double pointsOf(double span) {
    // Written as a negation so that a NaN gives no points either.
    if (!(span >= 10)) return 0;
    // A span of 35 m gives 3 points (10, 20, 30), and 30 m also gives 3, the last at the pole. The
    // count stays a double, so a huge span cannot overflow an integer before the row limit is
    // tested.
    double n = std::floor(span / 10);
    if (10 * n > span) n -= 1;  // x never passes the span's end
    return n;
}

}  // namespace

std::optional<Failure> Checks(const Inputs& in) {
    // The Entered flags tell a typed zero from an empty box, because zero is a real answer for
    // these values: a level span, an absent span 1, no offset.
    if (!in.h1Entered) return missing(" 请输入:1档线高差h1 (无高差请输零) ", "Text_h1");
    if (!in.h2Entered) return missing(" 请输入:2档线高差h2 (无高差请输零) ", "Text_h2");
    if (!in.h3Entered) return missing(" 请输入:3档线高差h3 (无高差请输零) ", "Text_h3");
    if (in.h1 != 0 && in.c1.empty()) return missing(" 请选择: 1档两端高低  ");
    if (in.h2 != 0 && in.c2.empty()) return missing(" 请选择: 2档两端高低  ");
    if (in.h3 != 0 && in.c3.empty()) return missing(" 请选择: 3档两端高低  ");
    if (!in.l1Entered) return missing(" 请输入: 1档档距L1 (无此档时请输入零) ", "Text_L1");
    // Spans 2 and 3 must exist, so a zero length counts as not entered, unlike L1 above.
    if (in.L2 == 0) return missing(" 请输入: 2档档距L2  ", "Text_L2");
    if (in.L3 == 0) return missing(" 请输入: 3档档距L3  ", "Text_L3");
    const char* const pole1[Conductors] = {"Y1左", "Y1中", "Y1右"};
    const char* const pole2[Conductors] = {"Y2左", "Y2中", "Y2右"};
    for (int k = 0; k < Conductors; ++k)
        if (!in.y1Entered[k])
            return missing(std::string(" 请输入: ") + pole1[k] + " (无" + pole1[k] + "请输入零) ",
                           std::string("Text_") + pole1[k]);
    for (int k = 0; k < Conductors; ++k)
        if (!in.y2Entered[k])
            return missing(std::string(" 请输入: ") + pole2[k] + " (无" + pole2[k] + "请输入零) ",
                           std::string("Text_") + pole2[k]);
    if (!in.dh1Entered) return missing(" 请输入: 1杆悬挂点降低高度△h1 (无降低请输入零) ", "Text_Δh1");
    if (!in.dh2Entered) return missing(" 请输入: 2杆悬挂点降低高度△h2 (无降低请输入零) ", "Text_Δh2");
    if (in.dh1 == 0 && in.dh2 == 0) return missing(" △h1 和 △h2 应至少有一个不为零 ", "Text_Δh2");
    if (in.L1 == 0 && in.dh1 != 0) return missing(" L1 为零时△h1也应为零 ", "Text_Δh1");
    // Without span 1, pole 0 is pole 1: a height difference over no span cannot be.
    if (in.L1 == 0 && in.h1 != 0) return Failure{" L1 为零时h1也应为零 ", Wrong, MessageStyle::Plain, "Text_h1"};
    if (in.H2 == 0) return missing(" 请输入: 2杆悬挂点高度 H2(m) ", "Text挂高2");
    if (in.A == 0) return missing(" 请输入: 带电导线高度 A(m) ", "Text_A");
    if (in.H2 <= in.A) return missing(" 带电导线高度A 应小于 2号杆悬挂点高度H2 ", "Text_A");
    if (in.B == 0) return missing(" 请输入: 2杆悬挂点与带电导线水平间距 B(m) ", "Text_B");
    if (!in.cEntered) return missing(" 请输入: 带电导线宽度 C(m) (无宽度请输入零) ", "Text_C");
    // Both edges of the live line, at B and B + C from pole 2, must lie inside span 2, because
    // LiveClearance evaluates that span's curve there. With L2 = 100 and B = 60, C has to stay
    // below 40.
    if (in.B + in.C >= in.L2) return missing(" 2杆悬挂点与带电导线水平间距 B+C 应小于 L2  ", "Text_B");
    if (in.object.empty() || in.objectUnread) return missing(" 请选择: 张紧对象  ", "Combo对象");
    if (in.sigma0 == 0) return missing(" 请输入: 紧线水平应力(Mpa)  ", "Text应力");
    return std::nullopt;
}

HeightsResult PoleHeights(const Inputs& in) {
    HeightsResult r;
    Heights& h = r.heights;
    // A choice says whether the left end of its span is the lower one. With H2 = 20, h2 = 3 and
    // "低", H1 is 17; H0 then builds on H1, so H1 must come first.
    h.H1 = common::finite(lower(in.c2) ? in.H2 - in.h2 : in.H2 + in.h2);
    if (auto f = belowGround("1杆悬挂点", h.H1)) return {f, h};
    h.H0 = common::finite(lower(in.c1) ? h.H1 - in.h1 : h.H1 + in.h1);
    if (auto f = belowGround("0杆悬挂点", h.H0)) return {f, h};
    // The signs turn round because pole 2 is the left end of span 3: with H2 = 20, h3 = 2 and "低",
    // H3 is 22.
    h.H3 = common::finite(lower(in.c3) ? in.H2 + in.h3 : in.H2 - in.h3);
    if (auto f = belowGround("3杆悬挂点", h.H3)) return {f, h};
    h.P1 = common::finite(h.H1 - in.dh1);
    if (auto f = belowGround("1杆预紧线悬挂点", h.P1)) return {f, h};
    h.P2 = common::finite(in.H2 - in.dh2);
    if (auto f = belowGround("2杆预紧线悬挂点", h.P2)) return {f, h};
    return r;
}

std::optional<Failure> PressureCheck(const Inputs& in, const Heights& h) {
    if (in.L1 != 0) {
        // Leaves pole 1 out and hangs the conductor freely from pole 0 to the lowered point at
        // pole 2. If that curve is already as high as P1 at pole 1, nothing presses on the point.
        const double y = ht(in, in.L1, h.H0, h.P2, common::finite(in.L1 + in.L2));
        if (!(h.P1 > y)) return wrong(" 1杆预紧线悬挂点失压 ");
    }
    const double y = ht(in, in.L2, h.P1, h.H3, common::finite(in.L2 + in.L3));
    // The negated comparison refuses equal heights and a NaN as well.
    if (!(h.P2 > y)) return wrong(" 2杆预紧线悬挂点失压 ");
    return std::nullopt;
}

std::string LiveClearance(const Inputs& in, const Heights& h) {
    // Span 2 seen from pole 2 towards pole 1.
    const double y1 = ht(in, in.B, h.P2, h.P1, in.L2);
    std::string shown = ResultText(common::finite(in.A - y1));
    const double y2 = ht(in, common::finite(in.B + in.C), h.P2, h.P1, in.L2);
    // Stays unrounded for the comparison: a near clearance of 2.7996 shows as 2.800, so a far one
    // of 2.7998 replaces it and is shown as 2.800 too.
    const double far = common::finite(in.A - y2);
    // The shown, rounded value is what is compared.
    if (common::LeadingNumber(shown) > far) shown = ResultText(far);
    return shown;
}

Profile ClearanceProfile(const Inputs& in, const Heights& h) {
    // Counted before a row is stored, so an oversized span is refused without first filling
    // memory.
    if (pointsOf(in.L1) + pointsOf(in.L2) + pointsOf(in.L3) > MaxProfileRows)
        throw ArithmeticError(ArithmeticError::Kind::Overflow, "too many profile rows");
    Profile p;
    p.lowest = std::min({h.H0, h.P1, h.P2, h.H3});
    const struct {
        double left, right, span;
    } spans[3] = {{h.H0, h.P1, in.L1}, {h.P1, h.P2, in.L2}, {h.P2, h.H3, in.L3}};
    for (int s = 0; s < 3; ++s) {
        const double points = pointsOf(spans[s].span);
        for (double i = 1; i <= points; ++i) {
            const double x = 10 * i;
            const double y = ht(in, x, spans[s].left, spans[s].right, spans[s].span);
            p.rows.push_back({s + 1, x, y});
            if (y < p.lowest) p.lowest = y;
        }
    }
    return p;
}

std::array<double, Conductors> Adjustments(const Inputs& in, const Heights& h) {
    using common::finite;
    using common::sqrtChecked;
    const double S = finite(finite(len(in, h.H0 - h.H1, in.L1) + len(in, h.H1 - in.H2, in.L2)) +
                            len(in, in.H2 - h.H3, in.L3));
    std::array<double, Conductors> out{};
    for (int k = 0; k < Conductors; ++k) {
        const double y1 = in.Y1[k], y2 = in.Y2[k];
        // Span 2 is widened by the difference of the offsets: equal offsets leave L2 as it is,
        // while 30 and 0 with L2 = 40 give a horizontal distance of 50.
        const double d = finite(y1 - y2);
        const double first = len(in, h.H0 - h.P1, sqrtChecked(finite(finite(in.L1 * in.L1) + finite(y1 * y1))));
        const double second = len(in, h.P1 - h.P2, sqrtChecked(finite(finite(in.L2 * in.L2) + finite(d * d))));
        const double third = len(in, h.P2 - h.H3, sqrtChecked(finite(finite(in.L3 * in.L3) + finite(y2 * y2))));
        // Positive when the final position needs more conductor: 150.25 m against 150.10 m gives
        // 0.15.
        out[k] = finite(S - finite(finite(first + second) + third));
    }
    return out;
}

std::string SpanText(const ProfileRow& row) { return std::to_string(row.span); }
std::string DistanceText(const ProfileRow& row) { return " " + common::NumberText(row.x); }
std::string HeightText(const ProfileRow& row) { return common::FormatPattern(row.y, "###0.000"); }
std::string ResultText(double v) { return common::FormatPattern(v, "####0.000"); }
// Judges the rounded text, so -0.0004 counts as zero and not as negative.
bool ShownNegative(const std::string& text) { return common::LeadingNumber(text) < 0; }

std::string TraceItem(const std::array<double, Conductors>& adjustments) {
    return "线长调整量=" + common::FormatPattern(adjustments[2], "0.000");
}

}  // namespace kesta::calc::l::pre_tightening

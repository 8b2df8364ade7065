/*
 * Computes how much a tension section's wire length must change to bring a remeasured span to its
 * specified sag. Calculate refuses missing input, then has SelectTensionSection pick the section
 * while a hook checks the observed span's rows, and finally adds three terms. IsolatedSpan chooses
 * between sums over the section's spans and a single-span form with string factors. Failed checks
 * come back in the Result, while arithmetic errors leave Calculate as exceptions.
 */
#include "calc/l/sag_adjustment.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::sag_adjustment {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::FormatPattern;
using common::LeadingNumber;
using common::powChecked;
using common::sqrtChecked;

namespace {

const char* const Missing = "缺少参数";
const char* const MissingShort = "缺参数";
const char* const Wrong = "参数错误";

Failure info(std::string message, std::string title, std::string focus = {}) {
    return Failure{std::move(message), std::move(title), MessageStyle::Information, std::move(focus), 0, -1};
}

// The cosine of the span's slope: l = 400 and h = 300 give 400 / 500 = 0.8. The sign of h has no
// effect.
double cosPhi(double l, double h) { return div(l, sqrtChecked(finite(finite(l * l) + finite(h * h)))); }

// The last row whose pole number equals the pole's, −1 for none.
int rowOf(std::span<const la::SpanRow> rows, double pole) {
    // Rows count from 1, as the section's start and ends do, so a hit at index 0 gives 1. The loop
    // goes on after a hit, so a repeated pole number yields its last row.
    int found = -1;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (LeadingNumber(rows[r].towerNo) == pole) found = static_cast<int>(r + 1);
    return found;
}

}  // namespace

bool IsolatedSpan(const Poles& p) {
    try {
        // Start 5, end 6, observing 6, observed 5 is isolated. Testing start and end for 0 is
        // enough, because a match makes the other two equal to them; without it four empty boxes
        // would match.
        const double start = LeadingNumber(p.start), end = LeadingNumber(p.end);
        const double observing = LeadingNumber(p.observing), observed = LeadingNumber(p.observed);
        if (start == 0 || end == 0) return false;
        return (start == observing && end == observed) || (start == observed && end == observing);
    } catch (const ArithmeticError&) {
        return false;
    }
}

std::string AdjustmentText(double adjustment) { return FormatPattern(adjustment, "####0.000"); }

Result Calculate(const Inputs& in, const la::SpanSource& source) {
    Result r;
    // Returns a copy of r as filled so far, so an isolated flag set before a string check fails
    // still reaches the caller.
    auto fail = [&](Failure f) {
        r.failure = std::move(f);
        return r;
    };
    const Poles& p = in.poles;
    if (LeadingNumber(p.start) == 0) return fail(info("请选择开始杆号", Missing, "Text开始杆号"));
    if (LeadingNumber(p.end) == 0) return fail(info("请选择结束杆号", Missing, "Text结束杆号"));
    // The observing and observed poles are held as whole numbers.
    if (la::WholeNumber(LeadingNumber(p.observing)) == 0)
        return fail(info(" 请输入:观测端杆号 ", MissingShort, "Text观测杆号"));
    if (la::WholeNumber(LeadingNumber(p.observed)) == 0)
        return fail(info(" 请输入:被观测端杆号 ", MissingShort, "Text被测杆号"));
    if (in.wireText.empty()) return fail(info(" 请选择观测对象 ", MissingShort, "Combo对象"));
    const double f = LeadingNumber(in.specifiedSag);
    const double fMeasured = LeadingNumber(in.measuredSag);
    if (f == 0) return fail(info(" 请输入:复测档的规定弛度(m) ", MissingShort, "Text规定弧垂"));
    if (fMeasured == 0) return fail(info(" 请输入:复测得到的弛度(m) ", MissingShort, "Text复测弧垂"));

    // The section, with the observed span's rows checked before the spans are read.
    int observingRow = -1, observedRow = -1;
    la::SectionRules rules;
    rules.startMissingMessage = "请选择开始杆号";
    rules.invalidSpanSuffix = " 杆档距无效!";
    rules.wholePoleNumbers = true;
    rules.beforeSpans = [&](std::span<const la::SpanRow> rows, const la::Section& s) -> std::optional<Failure> {
        observingRow = rowOf(rows, LeadingNumber(p.observing));
        observedRow = rowOf(rows, LeadingNumber(p.observed));
        const int a = s.start, b = s.ends.back();
        // The not-found checks come first, since a row of -1 would otherwise be reported as lying
        // outside the section.
        if (observingRow < 0) return info(" 找不到观测端杆号“" + p.observing + "” ", Wrong, "Text观测杆号");
        if (observedRow < 0) return info(" 找不到被观测端杆号“" + p.observed + "” ", Wrong, "Text被测杆号");
        if (observingRow < a || observingRow > b) return info(" 观测端杆号应在耐张段内 ", Wrong, "Text观测杆号");
        if (observedRow < a || observedRow > b) return info(" 被观测端杆号应在耐张段内 ", Wrong, "Text被测杆号");
        if (std::abs(observingRow - observedRow) != 1)
            return info(" 观测端杆号与被观测端杆号应相邻! ", Wrong, "Text被测杆号");
        return std::nullopt;
    };
    la::EndPole end = la::SingleEndPole({p.end, "Text结束杆号"});
    end.missingMessage = "请选择结束杆号";
    const la::EndPole ends[] = {end};
    la::SectionOutcome selected = la::SelectTensionSection(rules, {p.start, "Text开始杆号"}, ends, source);
    if (selected.failure) return fail(std::move(*selected.failure));
    const la::Section& s = selected.section;
    const int a = s.start, b = s.ends.back();

    // The observed span, whichever of its poles is the observing one.
    const auto o = static_cast<std::size_t>(std::min(observingRow, observedRow));
    // Span i runs from row i to row i + 1, so the smaller row is its index: poles in rows 4 and 3
    // give span 3.
    const double lo = s.l[o];
    const double cosO = cosPhi(lo, s.h[o]);
    const double df = finite(f - fMeasured);
    const double gamma = in.wire.gamma();
    const double E = in.wire.modulus;
    const double lo2 = powChecked(lo, 2), cos2 = powChecked(cosO, 2);
    double dL = 0;

    r.isolated = IsolatedSpan(p);
    if (!*r.isolated) {
        // S1 sums l³·cosφ and S2 sums l/cos²φ. The loop stops before b, the end pole's row,
        // because the section's last span starts at b - 1.
        double S1 = 0, S2 = 0;
        for (int i = a; i < b; ++i) {
            const double l = s.l[static_cast<std::size_t>(i)];
            const double c = cosPhi(l, s.h[static_cast<std::size_t>(i)]);
            S1 = finite(S1 + finite(powChecked(l, 3) * c));
            S2 = finite(S2 + div(l, powChecked(c, 2)));
        }
        const double lo4 = finite(3 * powChecked(lo, 4));
        // T1 + T2 is proportional to f² - fMeasured², so for positive sags a measured sag that is
        // too small gives a positive sum. Two level 300 m spans with f = 8 and 7.5 measured give
        // T1 = -0.0044 and T2 = 0.1422.
        const double T1 = div(finite(powChecked(df, 2) * finite(S1 * finite(-8 * cos2))), lo4);
        const double T2 = div(finite(df * finite(S1 * finite(cos2 * finite(16 * f)))), lo4);
        const double T3 = div(finite(df * finite(S2 * finite(lo2 * gamma))),
                              finite(finite(finite(8 * powChecked(f, 2)) * E) * cosO));
        dL = finite(finite(T1 + T2) + T3);
    } else {
        const double G = LeadingNumber(in.stringWeight);
        const double lambda = LeadingNumber(in.stringLength);
        if (G == 0) return fail(info(" 孤立档!请输入:耐张绝缘子串自重力(N) ", Missing, "Text串重"));
        if (lambda == 0) return fail(info(" 孤立档!请输入:耐张绝缘子串长度(N) ", Missing, "Text串长"));
        // The string's weight spread over the wire's section and the string's length, to compare
        // with gamma: 600 N, 400 mm² and 5 m give 0.3.
        const double gamma0 = div(G, finite(in.wire.area * lambda));
        const double ratio = div(gamma0, gamma);
        const double q = div(lambda, lo);
        // With gamma0 equal to gamma, K1 and K2 are both 1 and the terms below match the general
        // ones for a section of one span. A level span with ratio = 10 and q = 0.025 has K2 =
        // 0.0675 + 1 + 0.009 = 1.0765 and K1 = 1.0225.
        const double K2 = finite(finite(finite(powChecked(q, 2) * finite((ratio - 1) * 12)) + 1) +
                                 finite(powChecked(q, 3) * finite(finite((ratio - 1) * 8) * (ratio - 2))));
        const double K1 =
            finite(div(finite(finite(finite(powChecked(lambda, 2) * 4) * cos2) * finite(gamma0 - gamma)),
                       finite(lo2 * gamma)) +
                   1);
        const double cos3 = powChecked(cosO, 3);
        const double denominator = finite(powChecked(K1, 2) * finite(3 * lo));
        const double T1 = div(finite(powChecked(df, 2) * finite(cos3 * finite(K2 * -8))), denominator);
        const double T2 = div(finite(df * finite(cos3 * finite(finite(K2 * 16) * f))), denominator);
        const double T3 = div(finite(df * finite(K1 * finite(powChecked(lo, 3) * gamma))),
                              finite(finite(finite(powChecked(f, 2) * 8) * E) * cos3));
        dL = finite(finite(T1 + T2) + T3);
        r.k1 = K1;
        r.k2 = K2;
        r.trace.push_back("K1=" + FormatPattern(K1, "0.000"));
        r.trace.push_back("K2=" + FormatPattern(K2, "0.000"));
    }
    r.adjustment = dL;
    r.trace.push_back("细调=" + FormatPattern(dL, "0.000"));
    return r;
}

}  // namespace kesta::calc::l::sag_adjustment

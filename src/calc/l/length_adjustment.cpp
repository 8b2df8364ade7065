/*
 * Picks a tension section out of the rows of the span table and computes the figures the
 * length-adjustment windows build on. Rows read by ReadSpanRows pass through the checks of
 * SelectTensionSection, whose Section holds spans and height differences by row position;
 * RulingSpan condenses a run of them into one equivalent span. SiteTemperatures gives the
 * temperatures at which DesignStressesAtRulingSpan evaluates the table's stresses, and both append
 * their values to the caller's Trace. Wrong input comes back as a Failure to show, while
 * arithmetic that cannot go on throws ArithmeticError.
 */
#include "calc/l/length_adjustment.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "calc/l/sectional_tightening.h"
#include "common/routines/catenary.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::length_adjustment {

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

// Row 0 with column -1 means that no grid cell is concerned, since grid rows count from 1; only
// the invalid-span failure names a cell.
Failure info(std::string message, std::string title, std::string focus = {}, int row = 0, int column = -1) {
    return Failure{std::move(message), std::move(title), MessageStyle::Information, std::move(focus), row, column};
}

[[noreturn]] void overflow(const char* what) { throw ArithmeticError(ArithmeticError::Kind::Overflow, what); }

// A pole number of the duplicate check as its text.
std::string poleNumberText(const SectionRules& rules, const std::string& towerNo) {
    const double v = LeadingNumber(towerNo);
    // Halves go to the even neighbour, so with this rule poles 12 and 12.5 both become "12" and
    // count as duplicates.
    if (rules.wholePoleNumbers) return std::to_string(WholeNumber(v));
    // Checked before the cast, because converting a double beyond the float range is undefined
    // behaviour.
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) overflow("pole number beyond the single range");
    // Numbers that differ only beyond single precision get the same text: 16777216 and 16777217
    // are one pole to the duplicate check.
    return sectional_tightening::SingleText(static_cast<float>(v));
}

void lineBreaks(Trace& trace) {
    trace.emplace_back(LineBreak);
    trace.emplace_back(LineBreak);
}

// For example, name "实际温度_", i = 2 and v = 5 give "实际温度_2=5.000".
std::string item(const std::string& name, int i, double v) {
    return name + std::to_string(i) + "=" + FormatPattern(v, "0.000");
}

}  // namespace

// ---- the work table ----------------------------------------------------------------------------

std::vector<SpanRow> ReadSpanRows(db::Database& database, const std::string& table) {
    std::vector<SpanRow> rows;
    auto rs = database.openRecordset(table);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        auto text = [&](int f) {
            // Fields are taken by position, so the table's first three columns must stay in the
            // order pole number, span, height difference.
            const db::Value v = rs->value(f);
            return v.isNull() ? std::string() : v.toText();
        };
        rows.push_back({text(0), text(1), text(2)});
    }
    return rows;
}

// ---- the tension section -----------------------------------------------------------------------

EndPole SingleEndPole(const PoleBox& end) {
    return EndPole{end, " 请选择结束杆号 ", " 找不到结束杆号“", " 结束杆号应在开始杆号之后! "};
}

// The order of the checks decides which message the user sees first, and later steps rely on
// earlier ones: the row limit guards the array indexing, and the pole order guarantees that the
// span loop runs forward.
SectionOutcome SelectTensionSection(const SectionRules& rules, const PoleBox& start, std::span<const EndPole> ends,
                                    const SpanSource& source) {
    SectionOutcome out;
    // Returns the outcome with whatever the section holds by then, so a caller must look at
    // failure before using the section.
    auto fail = [&](Failure f) {
        out.failure = std::move(f);
        return out;
    };
    const double startPole = LeadingNumber(start.text);
    std::vector<double> endPoles;
    for (const EndPole& e : ends) endPoles.push_back(LeadingNumber(e.box.text));
    // Zero stands for "no pole chosen", which means a pole numbered 0 cannot be selected either.
    if (startPole == 0) return fail(info(rules.startMissingMessage, Missing, start.name));
    for (std::size_t k = 0; k < ends.size(); ++k)
        if (endPoles[k] == 0) return fail(info(ends[k].missingMessage, Missing, ends[k].box.name));
    if (source.read().empty()) return fail(info(" 请在档距表中输入参数 ", MissingShort, GridName));
    if (source.normalise) source.normalise();
    // Read a second time because normalise may have rewritten the table since the emptiness check.
    const std::vector<SpanRow> rows = source.read();

    // No pole number twice.
    const int n = static_cast<int>(rows.size());
    // l and h have MaxRows + 1 elements and are indexed from 1, so row 100 is the last that fits.
    if (n > MaxRows) overflow("more rows than the section can hold");
    std::vector<std::string> poles;
    for (const SpanRow& row : rows) poles.push_back(poleNumberText(rules, row.towerNo));
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (poles[static_cast<std::size_t>(i)] == poles[static_cast<std::size_t>(j)])
                return fail(info(" 杆号 " + poles[static_cast<std::size_t>(i)] + " 重复! ", "检验", GridName));

    // Where the poles stand; the last matching row counts.
    Section& s = out.section;
    s.ends.assign(ends.size(), -1);
    for (int r = 1; r <= n; ++r) {
        const std::string& pole = rows[static_cast<std::size_t>(r - 1)].towerNo;
        // A single row without a number gets this far; two of them already share a text in the
        // duplicate check and fail there.
        if (pole.empty()) throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "a row without pole number");
        const double v = LeadingNumber(pole);
        if (v == startPole) s.start = r;
        for (std::size_t k = 0; k < ends.size(); ++k)
            if (v == endPoles[k]) s.ends[k] = r;
    }
    if (s.start < 0) return fail(info(" 找不到开始杆号“" + start.text + "” ", Wrong));
    for (std::size_t k = 0; k < ends.size(); ++k)
        if (s.ends[k] < 0) return fail(info(ends[k].notFoundMessage + ends[k].box.text + "” ", Wrong));
    // Each end must lie strictly below the pole before it: start in row 2 with ends in rows 5 and
    // 5 fails at the second end, and an end equal to the start fails too.
    int before = s.start;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        if (s.ends[k] <= before) return fail(info(ends[k].orderMessage, Wrong, ends[k].box.name));
        before = s.ends[k];
    }

    // The hook sees start and ends filled in, but l and h are still all zero.
    if (rules.beforeSpans)
        if (std::optional<Failure> f = rules.beforeSpans(rows, s)) return fail(std::move(*f));

    // The spans of the rows, the last end's row excepted.
    const int last = ends.empty() ? s.start : s.ends.back();
    // A row's span leads on to the next pole, so the last end needs none; if it has no positive
    // span, its l stays 0. Intermediate ends do need one.
    for (int r = s.start; r <= last; ++r) {
        const SpanRow& row = rows[static_cast<std::size_t>(r - 1)];
        const double span = row.span.empty() ? 0 : LeadingNumber(row.span);
        if (span > 0)
            s.l[static_cast<std::size_t>(r)] = span;
        else if (r != last)
            return fail(info(row.towerNo + rules.invalidSpanSuffix, Wrong, GridName, r, 1));
        // Unlike the span, the height difference is not checked and keeps its sign.
        s.h[static_cast<std::size_t>(r)] = LeadingNumber(row.heightDiff);
    }
    return out;
}

SectionOutcome SelectTensionSection(const SectionRules& rules, const PoleBox& start, std::span<const EndPole> ends,
                                    std::span<const SpanRow> rows) {
    // The source reads from this copy by reference, which is sound because it is used only during
    // the call below; the empty normalise is skipped there.
    const std::vector<SpanRow> copy(rows.begin(), rows.end());
    return SelectTensionSection(rules, start, ends, SpanSource{[&] { return copy; }, {}});
}

// Level spans of 300 and 400 give A = C = 700 and B = 91,000,000, hence 700·√(91/343) ≈ 360.555.
// Row b itself is left out, and a = b leaves C = 0 as a divisor.
double RulingSpan(const Section& section, int a, int b) {
    double A = 0, B = 0, C = 0;
    for (int r = a; r < b; ++r) {
        const double l = section.l[static_cast<std::size_t>(r)];
        const double h = section.h[static_cast<std::size_t>(r)];
        // With l = 30 and h = 40 the slope length is 50 and cosφ is 0.6, so A grows by 50 and C by
        // 30. The sign of h has no effect.
        const double cosPhi = div(l, sqrtChecked(finite(finite(l * l) + finite(h * h))));
        A = finite(A + div(l, cosPhi));
        B = finite(B + finite(powChecked(l, 3) * powChecked(cosPhi, 2)));
        C = finite(C + l);
    }
    return finite(A * sqrtChecked(div(B, powChecked(C, 3))));
}

std::string RulingSpanText(double span) { return FormatPattern(span, "####0.000"); }

// ---- the wire and the temperatures ---------------------------------------------------------------

double Wire::gamma() const { return div(weight, area); }

WireFields WireFieldsOf(const std::string& item) {
    if (item == "地线") return {"地线每米自重(N)", "地线截面积(mm2)", "地线弹性模量(MPa)"};
    return {"导线每米自重(N)", "导线截面积(mm2)", "导线弹性模量(MPa)"};
}

int WholeNumber(double v) {
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        overflow("beyond the whole-number range");
    return static_cast<int>(r);
}

std::string SignedText(long v) { return (v < 0 ? "" : " ") + std::to_string(v); }

std::vector<int> SiteTemperatures(const SiteData& site, int room, Trace& trace, bool firstItem) {
    // The sums are formed in 64 bits so that this check sees the true value and not one that has
    // already wrapped.
    auto checked16 = [](std::int64_t v) {
        if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
            overflow("temperature beyond the 16-bit range");
        return static_cast<int>(v);
    };
    // A count of zero or less still yields the first temperature.
    const int count = std::max(1, site.count);
    if (count > room) overflow("more temperatures than the series holds");
    std::vector<int> t;
    // With Tmin = 10, ΔTc = 15, ΔT = 5 and n = 3 the series is -5, 0, 5.
    t.push_back(checked16(static_cast<std::int64_t>(site.minTemp) - site.cooling));
    for (int i = 2; i <= count; ++i) t.push_back(checked16(static_cast<std::int64_t>(t.back()) + site.step));
    // firstItem affects the trace alone; the returned series includes T(1) either way.
    for (int i = firstItem ? 1 : 2; i <= count; ++i) trace.push_back(item("实际温度_", i, t[static_cast<std::size_t>(i - 1)]));
    lineBreaks(trace);
    return t;
}

// ---- the design institute's table ----------------------------------------------------------------

StressOutcome DesignStressesAtRulingSpan(const DesignTable& table, double gamma, double rulingSpan,
                                         std::span<const int> temperatures, int tableLow, int tableHigh,
                                         Trace& trace, const std::string& prefix) {
    StressOutcome out;
    const std::optional<TableStresses> s = StressesOfTable(table, gamma);
    if (!s) {
        // Returned before anything is traced, so a failure leaves the trace as it was and the
        // stresses empty.
        out.failure = Failure{"方程无解！", "", MessageStyle::Plain, "", 0, -1};
        return out;
    }
    out.stresses = StressesAtTemperatures(*s, table, rulingSpan, temperatures, tableLow, tableHigh);
    for (std::size_t i = 0; i < out.stresses.size(); ++i)
        trace.push_back(item(prefix, static_cast<int>(i + 1), out.stresses[i]));
    lineBreaks(trace);
    return out;
}

Failure RuntimeFailure() { return info("数据有误,无法继续计算!", Wrong); }

}  // namespace kesta::calc::l::length_adjustment

/*
 * Computes how a conductor lying in running blocks over a section of unequal, sloping spans has to
 * be sagged and marked so that it hangs at the ruling stress once clipped in. Step1 checks the
 * span table and fills a Section; Step2Checks and MissingIntercept check the remaining inputs. A
 * Run then derives temperatures and ruling stresses in its constructor, works through one
 * temperature per cycle call, and finish turns the results of all cycles into sighting values and
 * lists, so it has to come last. RecordFields and MarkingColumns format those results for storage.
 * Arrays are indexed from 1, by table row and by temperature number.
 */
#include "calc/k/inclined_sag.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::k::inclined_sag {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::FormatPattern;
using common::LeadingNumber;
using common::sqrtChecked;

namespace {

const char* const Missing = "缺少参数";
const char* const MissingShort = "缺参数";
const char* const Wrong = "参数错误";

Failure info(std::string message, std::string title, std::string focus = {}) {
    return Failure{std::move(message), std::move(title), MessageStyle::Information, std::move(focus), 0, 0};
}
Failure plain(std::string message, std::string title, std::string focus = {}) {
    return Failure{std::move(message), std::move(title), MessageStyle::Plain, std::move(focus), 0, 0};
}
// Points the failure at the span table. Callers that have no particular cell to show leave row and
// column at 0 and -1; the check for a span length passes both.
Failure grid(std::string message, std::string title, int row = 0, int column = -1) {
    return Failure{std::move(message), std::move(title), MessageStyle::Information, GridName, row, column};
}

[[noreturn]] void overflow(const char* what) { throw ArithmeticError(ArithmeticError::Kind::Overflow, what); }

// A whole number as a 32-bit conversion rounds it (halves to even); beyond the range it fails.
long wholeOf(const std::string& text) {
    // 2.5 becomes 2 and 3.5 becomes 4. The range test below is negated so that a value that is not
    // a number fails as well, instead of reaching the cast.
    const double r = std::nearbyint(LeadingNumber(text));
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        overflow("Overflow");
    return static_cast<long>(r);
}

// Narrows a tower number to single precision for the duplicate test. The range is checked before
// the cast, because a double beyond the float range has no defined conversion.
float singleOf(const std::string& text) {
    const double v = LeadingNumber(text);
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) overflow("tower number beyond the single range");
    return static_cast<float>(v);
}

// Three patterns with three decimals: f3 serves the trace, shown the lists, the marking columns
// and the level-sight fields, and record the other computed lengths that are stored.
std::string f3(double v) { return FormatPattern(v, "0.000"); }
std::string shown(double v) { return FormatPattern(v, "###0.000"); }
std::string record(double v) { return FormatPattern(v, "####0.000"); }

Failure dataError() { return info("数据有误,无法继续!", Wrong); }

// Maximum sag of an inclined catenary without insulator strings.
double maxSag(double l, double h, double gamma, double sigma) {
    // The sag is measured where the curve runs parallel to the chord. At midspan the chord lies
    // sqrt(1 + u²) · cosh(x) above the catenary's base line, in units of sigma / gamma; the asinh
    // difference moves that point along the chord to where the slope is n, and sqrt(1 + n²) is the
    // height of the curve there. The direction of the slope does not change the sag, hence the
    // absolute height. A level span of 400 with gamma 0.035 and sigma 70 has x = 0.1 and gives
    // 2000 · (cosh 0.1 − 1) = 10.008.
    const double absH = std::fabs(h);
    const double x = div(gamma * l, 2.0 * sigma);
    const double u = div(gamma * absH, finite(2.0 * sigma * common::Sinh(x)));
    const double n = div(absH, l);
    const double bracket = finite(finite(n * (common::Asinh(n) - common::Asinh(u))) +
                                  finite(sqrtChecked(finite(1.0 + u * u)) * common::Cosh(x))) -
                           sqrtChecked(finite(1.0 + n * n));
    return finite(div(sigma, gamma) * bracket);
}

bool usesIntercept(const std::string& method) { return method == UnequalLength || method == SpanEndAngle; }

// The stored temperatures are already lowered by the compensation, so it is added back for
// display: a site temperature of 10 with a compensation of 5 is calculated at 5 and labelled 10.
std::string tempText(const CalcInput& in, int k, const Results& r) {
    return std::to_string(r.calcTemps[static_cast<std::size_t>(k)] + in.coolingCompensation);
}

}  // namespace

// ---- the span table ---------------------------------------------------------------------------

SpanRow NormaliseRow(const SpanRow& row, bool last) {
    SpanRow out;
    out.towerNo = common::FormatMagnitude(row.towerNo);
    out.span = common::FormatMagnitude(row.span);
    out.heightDiff = common::FormatMagnitude(row.heightDiff);
    // The last tower has no span after it and so no direction of rise. In the other rows a minus
    // sign anywhere in the text gives "-", and everything else, an empty text included, gives "+".
    if (last)
        out.rise = "";
    else
        out.rise = row.rise.find('-') != std::string::npos ? "-" : "+";
    return out;
}

// Joins the sign and the magnitude before parsing: "-" and "12.5" give −12.5. This relies on a
// normalised row, whose height difference carries no sign of its own.
double SignedHeight(const SpanRow& row) { return LeadingNumber(row.rise + row.heightDiff); }

// Ruling span of a sloping section: a sums the chord lengths, b the cubes of the spans weighted by
// cos², c the horizontal spans. Without height differences it reduces to sqrt(Σl³ / Σl): spans of
// 300 and 400 give sqrt(91000000 / 700) = 360.56. heights must hold at least as many entries as
// spans.
RulingSums RulingSpan(std::span<const double> spans, std::span<const double> heights) {
    RulingSums s;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const double l = spans[i], h = heights[i];
        const double cosPhi = div(l, sqrtChecked(finite(finite(l * l) + finite(h * h))));
        s.a = finite(s.a + div(l, cosPhi));
        s.b = finite(s.b + finite(finite(l * l * l) * cosPhi * cosPhi));
        s.c = finite(s.c + l);
    }
    s.rulingSpan = finite(s.a * sqrtChecked(div(s.b, finite(s.c * s.c * s.c))));
    return s;
}

// Returns the first problem found, or nullopt with s filled. The rows are expected to have gone
// through NormaliseRow. Members of s are written while checks are still running, so s is usable
// only after nullopt. Numbers out of range and too many rows are thrown as ArithmeticError instead
// of being returned.
std::optional<Failure> Step1(const TowerInputs& towers, std::span<const SpanRow> rows, Section& s) {
    const double start = LeadingNumber(towers.start);
    const double end = LeadingNumber(towers.end);
    if (start == 0) return info("请输入: 开始杆号", Missing, "Text开始杆号");
    if (end == 0) return info("请输入: 结束杆号", Missing, "Text结束杆号");
    // The rounded values serve the tests for zero and for equality; the search for the rows
    // further down reads the texts again without rounding. Thus 3.2 and 3.4 count as the same pole
    // here, and 0.4 counts as no entry.
    const long observingPole = wholeOf(towers.observing);
    const long observedPole = wholeOf(towers.observed);
    if (observingPole == 0) return info(" 请输入: 观测端杆号 ", MissingShort, "Text观测杆号");
    if (observedPole == 0) return info(" 请输入: 被观测端杆号 ", MissingShort, "Text被测杆号");
    if (observingPole == observedPole) return info("  被观测端杆号 与 观测端杆号 应不同 ", MissingShort, "Text被测杆号");
    if (rows.empty()) return grid(" 请在档距表中输入参数 ", MissingShort);

    // One pass: a row without tower number, else the towers as single values (100 at most).
    std::array<float, MaxRows + 1> singles{};
    const int n = static_cast<int>(rows.size());
    for (int r = 1; r <= n; ++r) {
        const SpanRow& row = rows[static_cast<std::size_t>(r - 1)];
        if (row.towerNo.empty()) return grid(" 档距表中缺少杆号 ", MissingShort);
        // Tested after the empty tower number, so a nameless row beyond the limit is returned as a
        // message about the number and not thrown. Without this test the next line would write
        // past the array.
        if (r > MaxRows) overflow("Subscript out of range");
        singles[static_cast<std::size_t>(r)] = singleOf(row.towerNo);
    }
    // Compares each pair across the whole table, rows outside the section included. Numbers that
    // differ only beyond single precision count as repeated: 16777216 and 16777217 become the same
    // single value.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (singles[static_cast<std::size_t>(i)] == singles[static_cast<std::size_t>(j)])
                return grid(" 杆号 " + common::SingleText(singles[static_cast<std::size_t>(i)]) +
                                " 重复! ",
                            "检验");

    const double observing = LeadingNumber(towers.observing);
    const double observed = LeadingNumber(towers.observed);
    // −1 marks a tower that is not found. Equal doubles would also be equal singles, so after the
    // duplicate test each number can match one row at most and the order of the rows does not
    // matter.
    s.startRow = s.endRow = s.observingRow = s.observedRow = -1;
    for (int r = 1; r <= n; ++r) {
        const double v = LeadingNumber(rows[static_cast<std::size_t>(r - 1)].towerNo);
        if (v == start) s.startRow = r;
        if (v == end) s.endRow = r;
        if (v == observing) s.observingRow = r;
        if (v == observed) s.observedRow = r;
    }
    if (s.startRow < 0) return info(" 找不到开始杆号“" + towers.start + "” ", Wrong, "Text开始杆号");
    if (s.endRow < 0) return info(" 找不到结束杆号“" + towers.end + "” ", Wrong, "Text结束杆号");
    if (s.endRow <= s.startRow) return info(" 结束杆号应在开始杆号之后! ", Wrong, "Text结束杆号");
    if (s.observingRow < 0) return info(" 找不到观测端杆号“" + towers.observing + "” ", Wrong, "Text观测杆号");
    if (s.observedRow < 0) return info(" 找不到被观测端杆号“" + towers.observed + "” ", Wrong, "Text被测杆号");
    if (s.observingRow < s.startRow || s.observingRow > s.endRow) return info(" 观测端杆号应在耐张段内 ", Wrong);
    if (s.observedRow < s.startRow || s.observedRow > s.endRow) return info(" 被观测端杆号应在耐张段内 ", Wrong);
    // The two poles must be the two ends of one span, as the sighting is worked out for that span
    // alone.
    if (std::abs(s.observingRow - s.observedRow) != 1)
        return info(" 观测端杆号与被观测端杆号应相邻! ", Wrong, "Text被测杆号");
    // A row holds the span from its own tower to the next, so a section from row 2 to row 6 has
    // five towers and four spans, in rows 2 to 5.
    s.spanCount = s.endRow - s.startRow;
    if (s.spanCount < 2) return info(" 连续倾斜耐张段杆数不能太少 ", Missing);

    // The end tower is included because its number labels the last row of the marking list. Its
    // own span would lie outside the section, so it may be empty there, whereas in the other rows
    // an empty or zero span is a failure that names the cell.
    for (int i = s.startRow; i <= s.endRow; ++i) {
        const SpanRow& row = rows[static_cast<std::size_t>(i - 1)];
        const auto at = static_cast<std::size_t>(i);
        s.poleNumbers[at] = LeadingNumber(row.towerNo);
        // The rows come normalised: a span is a number without sign, or empty.
        const double span = row.span.empty() ? 0.0 : LeadingNumber(row.span);
        if (span > 0) {
            s.spans[at] = span;
        } else if (i != s.endRow) {
            return grid(" 请输入 " + row.towerNo + " 杆档距 ", Wrong, i, 1);
        }
        s.heightDiffs[at] = SignedHeight(row);
    }

    double h = 0;
    // The observed span is stored with the tower in the upper row of the pair, and h is its height
    // difference as seen from the observing end. For a span with +20, observing from the first
    // tower gives h = 20 and a lower observing end; observing backwards from the second gives h =
    // −20 and a higher one. Level ends count as lower.
    if (s.observedRow == s.observingRow + 1) {
        s.observedSpanRow = s.observingRow;
        s.observedSpanLength = s.spans[static_cast<std::size_t>(s.observingRow)];
        h = s.heightDiffs[static_cast<std::size_t>(s.observingRow)];
    } else {
        s.observedSpanRow = s.observedRow;
        s.observedSpanLength = s.spans[static_cast<std::size_t>(s.observedRow)];
        h = -s.heightDiffs[static_cast<std::size_t>(s.observedRow)];
    }
    s.observedSpanSignedHeight = h;
    s.observedSpanHeight = std::fabs(h);
    s.observingEndLevel = h >= 0 ? "较低" : "较高";
    s.stringArrangement = "两端均无";

    // Both views refer into s without copying and stop before the end tower, whose row holds no
    // span of the section.
    const auto first = s.spans.begin() + s.startRow;
    const std::span<const double> spans(first, static_cast<std::size_t>(s.spanCount));
    const std::span<const double> heights(s.heightDiffs.begin() + s.startRow, static_cast<std::size_t>(s.spanCount));
    s.rulingSpan = RulingSpan(spans, heights).rulingSpan;
    s.rulingSpanText = record(s.rulingSpan);
    return std::nullopt;
}

// ---- step 2 -----------------------------------------------------------------------------------

std::optional<Failure> Step2Checks(const DesignTable& t) {
    if (!t.designRulingSpanShown) return plain(" 请先计算设计代表档距 ", Missing);
    if (t.chosenRulingSpan == 0) return plain(" 请输入: 计算选定代表档距 ", Missing, "Text_代表档距");
    const bool stress = t.kind == "应力表";
    // With neither kind of table there are no entries to compare, so the check ends successfully
    // here.
    if (!stress && t.kind != "弛度表") return std::nullopt;
    const std::string table = stress ? "应力表" : "弛度表";
    const std::string spanSmall = stress ? "Text_应力表L小" : "Text_弛度表L小";
    const std::string spanLarge = stress ? "Text_应力表L大" : "Text_弛度表L大";
    if (t.spanSmall == 0) return info(" 请在" + table + "中输入: 较小代表档距 ", MissingShort, spanSmall);
    if (t.spanLarge == 0) return info(" 请在" + table + "中输入: 较大代表档距 ", MissingShort, spanLarge);
    // Strictly larger, because the difference of the two spans is the divisor of the interpolation
    // in Run. The next two tests keep the chosen ruling span between them, ends allowed, so that
    // Run interpolates in the span and does not extrapolate.
    if (t.spanLarge <= t.spanSmall) return info("  较大代表档距 应大于 较小代表档距 ", Wrong, spanLarge);
    if (t.spanLarge < t.chosenRulingSpan) return info("  较大代表档距 不应小于 耐张段代表档距 ", Wrong, spanLarge);
    if (t.spanSmall > t.chosenRulingSpan) return info("  较小代表档距 不应大于 耐张段代表档距 ", Wrong, spanSmall);

    const std::string quantity = stress ? "应力" : "弛度";
    const std::string box = stress ? "Text_σdb" : "Text_fdb";
    // Picking the four values by kind lets one set of tests serve both tables. The name of the box
    // to focus is put together the same way, for example "Text_σdb" + "低小".
    const double smallLow = stress ? t.stressSmallLow : t.sagSmallLow;
    const double largeLow = stress ? t.stressLargeLow : t.sagLargeLow;
    const double smallHigh = stress ? t.stressSmallHigh : t.sagSmallHigh;
    const double largeHigh = stress ? t.stressLargeHigh : t.sagLargeHigh;
    auto ask = [&](const char* what) {
        return " 请在" + table + "中输入: " + what + quantity + " ";
    };
    if (smallLow == 0) return info(ask("低温小代表档距对应"), MissingShort, box + "低小");
    if (largeLow == 0) return info(ask("低温大代表档距对应"), MissingShort, box + "低大");
    if (smallHigh == 0) return info(ask("高温小代表档距对应"), MissingShort, box + "高小");
    if (largeHigh == 0) return info(ask("高温大代表档距对应"), MissingShort, box + "高大");
    // Stresses fall, sags rise, with the temperature and with the span.
    auto wrongOrder = [stress](double a, double b) { return stress ? a <= b : a >= b; };
    const std::string byTemp = stress ? " 低温应力 应大于 高温应力  " : " 低温弛度 应小于 高温弛度  ";
    const std::string bySpan = stress ? " 小代表档距应力 应大于 大代表档距应力  " : " 小代表档距弛度 应小于 大代表档距弛度  ";
    // Equal values are refused as well: a stress of 80 at both temperatures satisfies a <= b and
    // is reported. The zero tests above come first, so an empty entry is asked for and not
    // reported as out of order.
    if (wrongOrder(smallLow, smallHigh)) return info(byTemp, MissingShort, box + "低小");
    if (wrongOrder(largeLow, largeHigh)) return info(byTemp, MissingShort, box + "低大");
    if (wrongOrder(smallLow, largeLow)) return info(bySpan, MissingShort, box + "低小");
    if (wrongOrder(smallHigh, largeHigh)) return info(bySpan, MissingShort, box + "高小");
    return std::nullopt;
}

// An intercept of 0 counts as not entered, but just for the two methods that sight from it; other
// methods pass whatever a holds.
std::optional<Failure> MissingIntercept(const std::string& method, double a) {
    if (a != 0) return std::nullopt;
    if (method == UnequalLength) return info(" 请输入:仪镜与观测端悬挂点之间高差 ", MissingShort, "Text异长法a");
    if (method == SpanEndAngle) return info(" 请输入:仪镜与观测端悬挂点之间高差  ", MissingShort, "Text异长法a");
    return std::nullopt;
}

// ---- the calculation --------------------------------------------------------------------------

void Run::item(const std::string& s) {
    if (tracing_) trace_.push_back(s);
}

void Run::breaks() {
    if (!tracing_) return;
    trace_.emplace_back("\r");
    trace_.emplace_back("\r");
}

// Prepares what every cycle reads: the calculation temperatures, the specific load, and the ruling
// stress and tension for each temperature. Too many temperatures throw before the arrays are
// touched, and a sag that no stress can produce throws RunFailure.
Run::Run(CalcInput input, bool trace) : input_(std::move(input)), tracing_(trace) {
    const CalcInput& in = input_;
    if (in.tempCount > MaxTemps) overflow("Subscript out of range");
    // The site temperatures, lowered by the cooling compensation.
    for (int k = 1; k <= in.tempCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // The compensation is subtracted once, at the first temperature, and the others inherit
        // it: lowest 10, step 10 and compensation 5 give 5, 15, 25.
        r_.calcTemps[at] = k == 1 ? in.siteLowestTemp - in.coolingCompensation : r_.calcTemps[at - 1] + in.tempStep;
        item(k == 1 ? "实际温度_1=" + std::to_string(r_.calcTemps[1])
                    : "实际温度_" + std::to_string(k) + "=" + FormatPattern(r_.calcTemps[at], "0.0"));
    }
    breaks();

    // The ruling stresses: the design table interpolated in the span, then in the temperature.
    const double gamma = div(in.wireWeight, in.wireArea);
    r_.specificLoad = gamma;
    // A copy, since a sag table is converted to stresses in place while the input stays as
    // entered. After the conversion both kinds of table go through the same interpolation.
    DesignTable t = in.table;
    if (t.kind == "弛度表") {
        auto solve = [&](double sag, double span) {
            const std::optional<double> s = common::SolveStressFromSag(sag, gamma, span, 0);
            if (!s) throw RunFailure{plain("方程无解！", "")};
            return *s;
        };
        t.stressLargeLow = solve(t.sagLargeLow, t.spanLarge);
        t.stressSmallLow = solve(t.sagSmallLow, t.spanSmall);
        t.stressLargeHigh = solve(t.sagLargeHigh, t.spanLarge);
        t.stressSmallHigh = solve(t.sagSmallHigh, t.spanSmall);
    }
    const double spanSpread = t.spanLarge - t.spanSmall;
    const double along = t.chosenRulingSpan - t.spanSmall;
    // Ruling spans 300 and 400 with low-temperature stresses 80 and 76 give 78 for a chosen span
    // of 350; high-temperature stresses 60 and 58 give 59.
    const double low = finite(t.stressSmallLow + finite(div(t.stressLargeLow - t.stressSmallLow, spanSpread) * along));
    const double high =
        finite(t.stressSmallHigh + finite(div(t.stressLargeHigh - t.stressSmallHigh, spanSpread) * along));
    for (int k = 1; k <= in.tempCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // Continuing with 78 and 59 over a design range from −20 to 40, a temperature of 10 lies
        // 30 of 60 degrees up: 78 − 19 · 30 / 60 = 68.5. Temperatures outside the design range
        // follow the same straight line.
        const int fromLow = r_.calcTemps[at] - in.designLowTemp;
        const int range = in.designHighTemp - in.designLowTemp;
        r_.rulingStress[at] = finite(low + div(finite((high - low) * fromLow), range));
        r_.rulingTension[at] = finite(r_.rulingStress[at] * in.wireArea);
        item("实际应力_" + std::to_string(k) + "=" + f3(r_.rulingStress[at]));
    }
    breaks();
}

// Finds the stress of the first span at which the conductor hanging in the blocks, reduced to zero
// stress, is as long as the conductor the clipped section needs. It reads bottomHeight for
// temperature k, so cycle has to fill that first.
void Run::solveStartStress(int k, const Poll& poll, bool& stopped) {
    const CalcInput& in = input_;
    const Section& s = in.section;
    const auto kt = static_cast<std::size_t>(k);
    const double gamma = div(in.wireWeight, in.wireArea);
    const double E = in.wireModulus;
    const double ruling = r_.rulingStress[kt];
    const int first = s.startRow, last = s.endRow - 1;
    // The conductor the clipped spans need, reduced to zero stress: the same on every pass.
    double R = 0;
    for (int i = first; i <= last; ++i) {
        const auto it = static_cast<std::size_t>(i);
        const double l = s.spans[it], h = s.heightDiffs[it];
        const double Lr = common::InclinedCatenaryLength(h, l, gamma, ruling);
        // The pull along the conductor is taken as ruling · Lr / l, so its strain is that over E.
        // For l = 400, Lr = 401, a stress of 70 and E = 70000 the strain is 0.0010025 and the
        // unstressed length 401 − 0.402 = 400.598.
        R = finite(R + finite(Lr * (1.0 - div(finite(ruling * Lr), finite(l * E)))));
    }
    double start = ruling;
    double difference = 0;  // S - R of the pass before, 0 before the first
    double residualBefore = 0;
    int growing = 0;
    for (long pass = 1;; ++pass) {
        // The first pass tries the ruling stress itself, as difference is still 0. If S exceeds R
        // there is too much conductor in the spans, and a higher stress shortens it: an excess of
        // 0.5 raises the stress by 0.05.
        start = finite(start + difference / 10.0);
        double S = 0;
        for (int i = first; i <= last; ++i) {
            const auto it = static_cast<std::size_t>(i);
            const double l = s.spans[it], h = s.heightDiffs[it];
            // Over the blocks the stress grows with height, by gamma for each metre between the
            // low points. With gamma 0.035, a span whose low point lies 40 m above that of the
            // first carries 1.4 more.
            const double sigma = finite(r_.bottomHeight[it][kt] * gamma + start);
            // A stress of zero or below: the section hangs slacker than any stress can hold.
            if (!(sigma > 0)) throw RunFailure{dataError()};
            const double L = common::InclinedCatenaryLength(h, l, gamma, sigma);
            S = finite(S + finite(L * (1.0 - div(finite(sigma * L), finite(l * E)))));
        }
        difference = finite(S - R);
        // Stored before the poll, so that a stopped iteration still leaves its latest stress for
        // the rest of the cycle.
        r_.spanStress[static_cast<std::size_t>(first)][kt] = start;
        r_.passes[kt] = pass;
        if (poll && poll()) {
            stopped = true;
            return;
        }
        const double residual = std::fabs(difference);
        if (!(residual > 0.00001)) return;
        // The fixed step overshoots more and more: the iteration will not settle.
        growing = pass > 1 && residual > residualBefore ? growing + 1 : 0;
        // Growth has to be uninterrupted: one pass whose residual does not increase sets the count
        // back to 0. MaxPasses ends an iteration that neither settles nor keeps growing.
        if (growing >= GrowingPasses || pass >= MaxPasses) throw RunFailure{dataError()};
        residualBefore = residual;
    }
}

// Works out one temperature k, from 1 to cycles(), using the constructor's results and its own
// column of the arrays, so the cycles do not depend on each other. The stages inside do: each
// reads what the one before has stored. Returns false when the poll asks to stop; an empty poll is
// not asked.
bool Run::cycle(int k, const Poll& poll) {
    const CalcInput& in = input_;
    const Section& s = in.section;
    const auto kt = static_cast<std::size_t>(k);
    const int first = s.startRow, last = s.endRow - 1;
    const std::string tk = std::to_string(k);
    auto span = [&](const char* name, int i) { return std::string(name) + tk + ",(档" + std::to_string(i) + ")="; };
    auto at = [](int i) { return static_cast<std::size_t>(i); };

    // The line bottoms under the ruling tension in every span.
    const double H = r_.rulingTension[kt];
    const double q = in.wireWeight;
    // Height of the chord's midpoint above the catenary's low point under the ruling tension. The
    // height difference enters squared, so the direction of the slope does not matter, and the low
    // point may lie outside the span.
    auto midHeight = [&](int j) {
        const double l = s.spans[at(j)], h = s.heightDiffs[at(j)];
        const double x = finite(finite(l * 0.5) * div(q, H));
        const double c = div(q * h, finite(2.0 * H * common::Sinh(x)));
        return finite(div(H, q) * finite(finite(sqrtChecked(finite(1.0 + c * c)) * common::Cosh(x)) - 1.0));
    };
    double gBefore = midHeight(first);
    r_.bottomRise[at(first)][kt] = 0;
    for (int i = first + 1; i <= last; ++i) {
        const double g = midHeight(i);
        const double hBefore = s.heightDiffs[at(i - 1)], h = s.heightDiffs[at(i)];
        // Both brackets give the height of the shared tower's suspension point, over the low point
        // of the span before and over that of this span; their difference is how much higher this
        // low point lies. With 10 and 20 before and 12 and 30 here: (10 + 10) − (12 − 15) = 23.
        r_.bottomRise[at(i)][kt] = finite((gBefore + hBefore / 2.0) - (g - h / 2.0));
        gBefore = g;
    }
    for (int i = first; i <= last; ++i) item(span("线底高差_", i) + f3(r_.bottomRise[at(i)][kt]));
    breaks();

    // The running sum refers each low point to that of the first span, which is therefore 0. The
    // solver below needs these heights for the stress of each span.
    r_.bottomHeight[at(first)][kt] = 0;
    for (int i = first + 1; i <= last; ++i)
        r_.bottomHeight[at(i)][kt] = finite(r_.bottomHeight[at(i - 1)][kt] + r_.bottomRise[at(i)][kt]);
    for (int i = first; i <= last; ++i) item(span("线底高差和_", i) + f3(r_.bottomHeight[at(i)][kt]));
    breaks();

    bool stopped = false;
    solveStartStress(k, poll, stopped);

    const double gamma = div(in.wireWeight, in.wireArea);
    const double E = in.wireModulus;
    const double ruling = r_.rulingStress[kt];
    // Starts at the second span, because the solver has already stored the first. The stresses use
    // the same relation as in the solver and so agree with its last pass.
    for (int i = first + 1; i <= last; ++i)
        r_.spanStress[at(i)][kt] = finite(r_.bottomHeight[at(i)][kt] * gamma + r_.spanStress[at(first)][kt]);
    for (int i = first; i <= last; ++i) item(span("各档应力_", i) + f3(r_.spanStress[at(i)][kt]));
    breaks();

    for (int i = first; i <= last; ++i) {
        const double l = s.spans[at(i)], h = s.heightDiffs[at(i)];
        const double sigma = r_.spanStress[at(i)][kt];
        const double L = common::InclinedCatenaryLength(h, l, gamma, sigma);
        const double Lr = common::InclinedCatenaryLength(h, l, gamma, ruling);
        // The conductor now in the span, stretched from its present stress to the ruling stress,
        // less the length needed when clipped; a positive result is surplus. A level span of 400
        // with L = 400.694 at 68.6, Lr = 400.667 at 70 and E = 70000 stretches by 0.008 and has
        // 0.035 to give away.
        r_.lengthAdjust[at(i)][kt] = finite(finite(L * (1.0 + div(finite((ruling - sigma) * L), finite(l * E)))) - Lr);
    }
    for (int i = first; i <= last; ++i) item(span("各档线长调整_", i) + f3(r_.lengthAdjust[at(i)][kt]));
    breaks();

    // Surplus from the spans before has to pass each tower too, so the offsets add up: adjustments
    // of 0.035 and −0.012 give 0.035 and 0.023. As the solver balances the whole section, the last
    // offset comes out close to zero.
    r_.markOffset[at(first)][kt] = r_.lengthAdjust[at(first)][kt];
    for (int i = first + 1; i <= last; ++i)
        r_.markOffset[at(i)][kt] = finite(r_.markOffset[at(i - 1)][kt] + r_.lengthAdjust[at(i)][kt]);
    // The first span is left out of this block, since its offset equals its length adjustment,
    // traced just above.
    for (int i = first + 1; i <= last; ++i) item(span("各档移印长度_", i) + f3(r_.markOffset[at(i)][kt]));
    breaks();

    for (int i = first; i <= last; ++i)
        r_.spanSag[at(i)][kt] = maxSag(s.spans[at(i)], s.heightDiffs[at(i)], gamma, r_.spanStress[at(i)][kt]);
    for (int i = first; i <= last; ++i) item(span("无串最大弛度_", i) + f3(r_.spanSag[at(i)][kt]));
    breaks();

    // The same sag formula at the ruling stress gives the sag after clipping in, while the block
    // before used the stress each span has in the blocks.
    for (int i = first; i <= last; ++i)
        r_.finalSpanSag[at(i)][kt] = maxSag(s.spans[at(i)], s.heightDiffs[at(i)], gamma, ruling);
    for (int i = first; i <= last; ++i) item(span("竣工无串最大弛度_", i) + f3(r_.finalSpanSag[at(i)][kt]));
    breaks();

    // A stop during the iteration still lets the later stages and their trace run to the end of
    // this temperature, but the result is reported as stopped whatever the poll answers now.
    if (stopped) return false;
    return !(poll && poll());
}

// Derives the sighting values of the observed span for the chosen method and builds the lists. It
// reads the sags and offsets of every temperature, so all cycles must have run.
Run::Shown Run::finish() {
    const CalcInput& in = input_;
    const Section& s = in.section;
    const int n = in.tempCount;
    const auto w = static_cast<std::size_t>(s.observedSpanRow);
    const double a = in.a, l = s.observedSpanLength, h = s.observedSpanSignedHeight, absH = s.observedSpanHeight;
    Shown out;

    // Solves √a + √b = 2 · √f for b, the intercept at the far end. A sag of 9 and a = 4 give (6 −
    // 2)² = 16.
    auto sightB = [&](double f) {
        const double d = finite(2.0 * sqrtChecked(f) - sqrtChecked(a));
        return finite(d * d);
    };
    // Slope of the sight line from the observing end, so h keeps its sign. With f = 9, a = 4, h =
    // 20 and l = 400 the tangent is (24 − 36 + 20) / 400 = 0.02, about 1.15°; a negative angle
    // looks downwards.
    auto endAngle = [&](double f) {
        const double t = div(finite(finite(4.0 * sqrtChecked(finite(a * f))) - 4.0 * f + h), l);
        return std::atan(t);
    };
    // Distance from the higher suspension point down to a level line of sight that touches the
    // curve; the lower end is absH less. For f = 9 and absH = 12 it is (12 / 36 + 1)² · 9 = 16,
    // which leaves 4 at the low end.
    auto levelHigh = [&](double f) {
        const double t = finite(div(absH, 4.0 * f) + 1.0);
        return finite(t * t * f);
    };
    auto each = [&](const char* name, const PerTemp<double>& values) {
        for (int k = 1; k <= n; ++k) item(name + std::to_string(k) + "=" + f3(values[static_cast<std::size_t>(k)]));
        breaks();
    };
    auto eachText = [&](const char* name, const PerTemp<std::string>& values) {
        for (int k = 1; k <= n; ++k) item(name + std::to_string(k) + "=" + values[static_cast<std::size_t>(k)]);
        breaks();
    };
    auto levels = [&](const char* high, const char* low, const PerTemp<double>& hs, const PerTemp<double>& ls) {
        for (int k = 1; k <= n; ++k) {
            item(high + std::to_string(k) + "=" + f3(hs[static_cast<std::size_t>(k)]));
            item(low + std::to_string(k) + "=" + f3(ls[static_cast<std::size_t>(k)]));
        }
        breaks();
    };

    if (usesIntercept(in.method)) {
        for (int k = 1; k <= n; ++k) r_.sightB[static_cast<std::size_t>(k)] = sightB(r_.spanSag[w][static_cast<std::size_t>(k)]);
        each("异长法b_", r_.sightB);
        for (int k = 1; k <= n; ++k)
            r_.finalSightB[static_cast<std::size_t>(k)] = sightB(r_.finalSpanSag[w][static_cast<std::size_t>(k)]);
        each("竣工异长法b_", r_.finalSightB);
        // The intercept is judged against the sag in the blocks at the first temperature. For a
        // sag of 10 the range without a warning is 4.08 to 18.53. Warnings are collected beside
        // the results and do not stop the calculation.
        const double f1 = r_.spanSag[w][1];
        const std::string lead = " 视线切点位置超出推荐范围, ";
        if (0.408 * f1 > a)
            out.warnings.push_back(info(lead + " 观测端垂直截距不宜小于最大弛度的0.408倍=" + FormatPattern(0.408 * f1, "####.###"),
                                        "参数检查"));
        if (a > 1.853 * f1)
            out.warnings.push_back(info(lead + " 观测端垂直截距不宜大于最大弛度的1.853倍=" + FormatPattern(1.853 * f1, "####.###"),
                                        "参数检查"));
    }
    if (in.method == SpanEndAngle) {
        for (int k = 1; k <= n; ++k) {
            const auto kt = static_cast<std::size_t>(k);
            r_.endAngle[kt] = endAngle(r_.spanSag[w][kt]);
            r_.endAngleText[kt] = common::FormatAngleDms(r_.endAngle[kt]);
        }
        eachText("角度法θ_", r_.endAngleText);
        for (int k = 1; k <= n; ++k) {
            const auto kt = static_cast<std::size_t>(k);
            r_.finalEndAngle[kt] = endAngle(r_.finalSpanSag[w][kt]);
            r_.finalEndAngleText[kt] = common::FormatAngleDms(r_.finalEndAngle[kt]);
        }
        eachText("竣工角度法θ_", r_.finalEndAngleText);
    }
    if (in.method == LevelSight) {
        for (int k = 1; k <= n; ++k) {
            const auto kt = static_cast<std::size_t>(k);
            r_.levelSightHigh[kt] = levelHigh(r_.spanSag[w][kt]);
            r_.levelSightLow[kt] = finite(r_.levelSightHigh[kt] - absH);
        }
        levels("高端平视高差_", "低端平视高差_", r_.levelSightHigh, r_.levelSightLow);
        for (int k = 1; k <= n; ++k) {
            const auto kt = static_cast<std::size_t>(k);
            r_.finalLevelSightHigh[kt] = levelHigh(r_.finalSpanSag[w][kt]);
            r_.finalLevelSightLow[kt] = finite(r_.finalLevelSightHigh[kt] - absH);
        }
        levels("竣工高端平视高差_", "竣工低端平视高差_", r_.finalLevelSightHigh, r_.finalLevelSightLow);
    }

    // List1: the marking offset at the tower that ends each span.
    out.markOffsets.columns.push_back({"杆号", 600});
    for (int k = 1; k <= n; ++k) out.markOffsets.columns.push_back({tempText(in, k, r_) + "℃", 840});
    for (int i = s.startRow; i <= s.endRow - 1; ++i) {
        std::vector<std::string> row = {common::NumberText(s.poleNumbers[static_cast<std::size_t>(i + 1)])};
        for (int k = 1; k <= n; ++k) row.push_back(shown(r_.markOffset[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]));
        out.markOffsets.rows.push_back(std::move(row));
    }

    // List2 and List3: the observed span, highest temperature first.
    auto fill = [&](List& list, const PerSpan<double>& sags, const PerTemp<double>& b, const PerTemp<std::string>& theta,
                    const PerTemp<double>& high, const PerTemp<double>& low) {
        // The columns chosen here must keep the order in which the cells are pushed below; the
        // angle method puts the angle before b. An unknown method leaves the list without columns
        // or rows.
        if (in.method == Parallelogram)
            list.columns = {{"温度", 600}, {"最大弛度(m)", 1200}};
        else if (in.method == UnequalLength)
            list.columns = {{"温度", 600}, {"最大弛度(m)", 1200}, {"异长法b(m)", 1110}};
        else if (in.method == SpanEndAngle)
            list.columns = {{"温度", 600}, {"最大弛度(m)", 1200}, {"角度法θ", 1400}, {"异长法b(m)", 1110}};
        else if (in.method == LevelSight)
            list.columns = {{"温度", 560}, {"最大弛度(m)", 1170}, {"高端平视高差(m)", 1530}, {"低端平视高差(m)", 1530}};
        else
            return;
        for (int k = n; k >= 1; --k) {
            const auto kt = static_cast<std::size_t>(k);
            std::vector<std::string> row = {tempText(in, k, r_) + "℃", shown(sags[w][kt])};
            if (in.method == UnequalLength) row.push_back(shown(b[kt]));
            if (in.method == SpanEndAngle) {
                row.push_back(theta[kt]);
                row.push_back(shown(b[kt]));
            }
            if (in.method == LevelSight) {
                row.push_back(shown(high[kt]));
                row.push_back(shown(low[kt]));
            }
            list.rows.push_back(std::move(row));
        }
    };
    fill(out.construction, r_.spanSag, r_.sightB, r_.endAngleText, r_.levelSightHigh, r_.levelSightLow);
    fill(out.asCompleted, r_.finalSpanSag, r_.finalSightB, r_.finalEndAngleText, r_.finalLevelSightHigh,
         r_.finalLevelSightLow);
    return out;
}

// Runs all temperatures in one go, without trace and without a way to stop. shown may be null when
// the lists are not wanted; exceptions from Run pass through to the caller.
Results Compute(const CalcInput& input, Run::Shown* shown) {
    Run run(input, false);
    for (int k = 1; k <= run.cycles(); ++k) run.cycle(k, {});
    Run::Shown s = run.finish();
    if (shown) *shown = std::move(s);
    return run.results();
}

// ---- the record -------------------------------------------------------------------------------

std::vector<RecordField> RecordFields(const CalcInput& in, const Results& r, const RecordTexts& t) {
    const Section& s = in.section;
    const auto w = static_cast<std::size_t>(s.observedSpanRow);
    const std::string& m = in.method;
    std::vector<RecordField> out;
    // A field that does not apply is added with nullopt and not left out, so the list has the same
    // fields in the same order for every method and number of temperatures.
    auto put = [&](const std::string& name, std::optional<std::string> value) {
        out.push_back({name, std::move(value), RecordField::Kind::Text, 0});
    };
    put("观测方法", t.method);
    put("耐张段起始杆号", t.start);
    put("耐张段末端杆号", t.end);
    put("代表档距(m)", t.rulingSpan);
    put("观测对象", t.object);
    out.push_back({"观测档档距(m)", common::NumberText(s.observedSpanLength), RecordField::Kind::Number, s.observedSpanLength});
    out.push_back({"线高差(m)", common::NumberText(s.observedSpanHeight), RecordField::Kind::Number, s.observedSpanHeight});
    put("观测端高低", s.observingEndLevel);
    put("观测端杆号", t.observing);
    put("被观测端杆号", t.observed);
    auto whole = [&](const char* name, int v) {
        out.push_back({name, std::to_string(v), RecordField::Kind::Whole, static_cast<double>(v)});
    };
    whole("设计资料中较低温度(℃)", in.designLowTemp);
    whole("设计资料中较高温度(℃)", in.designHighTemp);
    whole("降温补偿度数(℃)", in.coolingCompensation);
    put("观测端垂直截距(m)", usesIntercept(m) ? std::optional<std::string>(t.a) : std::nullopt);
    for (int k = 1; k <= MaxTemps; ++k) {
        const auto kt = static_cast<std::size_t>(k);
        const bool computed = k <= in.tempCount;
        // The text is formatted before this test is made, also for temperatures that were not
        // calculated, so the result arrays need a slot for every k up to MaxTemps.
        auto when = [&](bool applies, const std::string& value) {
            return computed && applies ? std::optional<std::string>(value) : std::nullopt;
        };
        // The indices used below depend on the order of these names: temperature, the two sags,
        // four sighting values in the blocks, then the same four for the finished line.
        const std::array<std::string, 11> names = schema::inclined_sag::TemperatureFields(k);
        const bool b = usesIntercept(m), angle = m == SpanEndAngle, level = m == LevelSight;
        put(names[0], when(true, computed ? tempText(in, k, r) : ""));
        put(names[1], when(true, record(r.spanSag[w][kt])));
        put(names[2], when(true, record(r.finalSpanSag[w][kt])));
        put(names[3], when(b, record(r.sightB[kt])));
        put(names[4], when(angle, r.endAngleText[kt]));
        put(names[5], when(level, shown(r.levelSightHigh[kt])));
        put(names[6], when(level, shown(r.levelSightLow[kt])));
        put(names[7], when(b, record(r.finalSightB[kt])));
        put(names[8], when(angle, r.finalEndAngleText[kt]));
        put(names[9], when(level, shown(r.finalLevelSightHigh[kt])));
        put(names[10], when(level, shown(r.finalLevelSightLow[kt])));
    }
    // The entries of just one table are stored; the fields of the other kind, or of both when the
    // kind is neither, get nullopt.
    const bool sag = in.table.kind == "弛度表", stress = in.table.kind == "应力表";
    for (std::size_t i = 0; i < 6; ++i)
        put(SagTableFields()[i], sag ? std::optional<std::string>(t.sagTable[i]) : std::nullopt);
    for (std::size_t i = 0; i < 6; ++i)
        put(StressTableFields()[i], stress ? std::optional<std::string>(t.stressTable[i]) : std::nullopt);
    return out;
}

// Returns one entry for each tower number given, so that entry and table row stay aligned. For
// towers 1 to 6 and a section from 2 to 5, entry 0 is nullopt, entry 1 holds zeros, entries 2 to 4
// hold the offsets and entry 5 is nullopt. If the start tower does not occur, all entries are
// nullopt.
std::vector<MarkingRow> MarkingColumns(std::span<const std::string> towerNos, const CalcInput& in, const Results& r) {
    const Section& s = in.section;
    const double startTower = s.poleNumbers[static_cast<std::size_t>(s.startRow)];
    std::vector<MarkingRow> out;
    std::size_t row = 0;
    // The rows before the section's start tower.
    for (; row < towerNos.size() && LeadingNumber(towerNos[row]) != startTower; ++row) out.emplace_back(std::nullopt);
    auto columns = [&](auto&& text) {
        // Temperatures beyond those calculated stay nullopt inside an otherwise filled row.
        std::array<std::optional<std::string>, MaxTemps> c{};
        for (int k = 1; k <= in.tempCount && k <= MaxTemps; ++k) c[static_cast<std::size_t>(k - 1)] = text(k);
        return c;
    };
    if (row < towerNos.size()) {
        // No span of the section lies before the start tower, so nothing has accumulated there and
        // its mark stays in place.
        out.emplace_back(columns([](int) { return std::string("0.000"); }));
        ++row;
    }
    // The towers that end the section's spans.
    for (int i = s.startRow; i <= s.endRow - 1 && row < towerNos.size(); ++i, ++row)
        out.emplace_back(columns([&](int k) {
            return shown(r.markOffset[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]);
        }));
    for (; row < towerNos.size(); ++row) out.emplace_back(std::nullopt);
    return out;
}

}  // namespace kesta::calc::k::inclined_sag

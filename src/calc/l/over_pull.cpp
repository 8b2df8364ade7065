/*
 * Turns the spans, wire and site data into lengths of wire to pull in, then formats them for the
 * list and the record. ReadSpans parses the grid, RulingSpan reduces it to one span, Checks
 * refuses unusable inputs and Compute does the sums; the text functions after it read the finished
 * Result. Two modes run throughout: one length for each site temperature, or ten pulling steps at
 * a specified temperature. Checks has to pass before Compute is called, and no state is kept
 * between calls.
 */
#include "calc/l/over_pull.h"

#include <cmath>
#include <limits>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::over_pull {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::FormatPattern;
using common::LeadingNumber;

namespace {

const char* const Missing = "缺少参数";

Failure info(std::string message, std::string title, std::string focus = {}, int row = 0, int column = -1) {
    return Failure{std::move(message), std::move(title), MessageStyle::Information, std::move(focus), row, column};
}

std::string item(const char* name, int i, double v) { return name + std::to_string(i) + "=" + FormatPattern(v, "0.000"); }

// Σ_j S_j(σa) − S_j(σb) + (σb − σa) / E · S_j(σb) over the spans in grid order.
double overPull(const Spans& spans, double gamma, double modulus, double sigmaA, double sigmaB) {
    // The first part is the slack that comes out as the wire tightens, the second the elastic
    // stretch; both are positive for σb above σa. With σa = 50, σb = 125 and E = 65000 the stretch
    // is 75 / 65000, about 1.15 mm on each metre of wire.
    double sum = 0;
    for (std::size_t j = 0; j < spans.l.size(); ++j) {
        const double a = common::InclinedCatenaryLength(spans.h[j], spans.l[j], gamma, sigmaA);
        const double b = common::InclinedCatenaryLength(spans.h[j], spans.l[j], gamma, sigmaB);
        sum = finite(finite(sum + finite(a - b)) + finite(div(finite(sigmaB - sigmaA), modulus) * b));
    }
    return sum;
}

// Int(σ · A): the largest whole number not above it, within the range the record can hold.
double wholeTension(double sigma, double area) {
    // Rounded down, not to the nearest: 57.5 MPa on 400.9 mm² is 23051.75 N and gives 23051.
    const double v = std::floor(finite(sigma * area));
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        throw ArithmeticError(ArithmeticError::Kind::Overflow, "tension beyond the whole-number range");
    return v;
}

std::string wholeText(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

// These texts are the field names of the record, read and written through the same functions, so
// the blank after 档距 and 高差 has to stay.
std::string SpanField(int i) { return "档距 L" + std::to_string(i) + "(m)"; }
std::string HeightField(int i) { return "高差 h" + std::to_string(i) + "(m)"; }
std::string TensionField(int i) { return "张力" + std::to_string(i) + "(N)"; }
std::string OverPullField(int i) { return "过牵引长度" + std::to_string(i) + "(m)"; }
std::string TemperatureField(int i) { return "T" + std::to_string(i) + "(℃)"; }
std::string LargestOverPullField(int i) { return "最大过牵引长度" + std::to_string(i) + "(m)"; }

SpanRead ReadSpans(const std::string& countText, std::span<const SpanCells> cells) {
    SpanRead out;
    if (countText.empty()) {
        out.failure = info(" 请输入档数 ", Missing);
        return out;
    }
    const double count = LeadingNumber(countText);
    // Tested before the cast, so the loop below can't index past the rows handed in. A count of 0
    // passes and yields no spans.
    if (count < 0 || count > static_cast<double>(cells.size()))
        throw ArithmeticError(ArithmeticError::Kind::Overflow, "more spans than the grid has rows");
    const int n = static_cast<int>(count);
    for (int i = 1; i <= n; ++i) {
        const SpanCells& c = cells[static_cast<std::size_t>(i - 1)];
        const double l = LeadingNumber(c.span);
        if (l == 0) {
            out.failure = info(" 请输入 " + std::to_string(i) + " 号档距!", "参数错误", GridName, i, 1);
            // Spans read before the bad row are dropped, so this failure doesn't travel with a
            // partial list.
            out.spans = {};
            return out;
        }
        out.spans.l.push_back(l);
        out.spans.h.push_back(LeadingNumber(c.height));
    }
    return out;
}

double RulingSpan(const Spans& spans) {
    la::Section section;
    const int n = static_cast<int>(spans.l.size());
    for (int j = 0; j < n; ++j) {
        // Spans counts from 0, Section from 1: three spans fill places 1 to 3, and the run is
        // measured from end 1 to end 4.
        section.l[static_cast<std::size_t>(j + 1)] = spans.l[static_cast<std::size_t>(j)];
        section.h[static_cast<std::size_t>(j + 1)] = spans.h[static_cast<std::size_t>(j)];
    }
    return la::RulingSpan(section, 1, n + 1);
}

// Tp = 100000 N on 400 mm² gives 250 MPa, halved to 125 MPa.
double LargestStress(const Inputs& in) { return div(div(in.breaking, in.wire.area), 2.0); }

// Returns the first failure found. LargestStress divides by the wire area, so the test for a
// chosen wire has to stay ahead of it; otherwise a missing wire could end in an ArithmeticError
// instead of its own message.
std::optional<Failure> Checks(const Inputs& in) {
    if (std::optional<Failure> f = la::CheckDesignTable(in.table, in.rulingSpan)) return f;
    if (in.breaking == 0) return info(" 请输入: 架空线破断张力(MPa) ", Missing, "Text破断张力");
    if (in.wireText.empty()) return info(" 请选择张紧架空线 ", Missing, "Combo对象");
    // With a sag table the stress compared is the one its sags give, and the box to correct is
    // the sag's.
    const bool sag = in.table.kind == "弛度表";
    double largeHigh = in.table.largeHigh;
    if (sag) {
        const std::optional<la::TableStresses> s = la::StressesOfTable(in.table, in.wire.gamma());
        if (!s) return Failure{"方程无解！", "", MessageStyle::Plain, "", 0, -1};
        largeHigh = s->largeHigh;
    }
    if (LargestStress(in) < largeHigh)
        return info(" 高温大代表档距对应应力 不能大于 导线破断应力/2 ", Missing, sag ? "Text_fdb高大" : "Text_σdb高大");
    if (in.specified && in.temperatureText.empty()) return info(" 请输入现场指定温度 ", Missing, "Text_温度");
    return std::nullopt;
}

Result Compute(const Inputs& in, const Spans& spans) {
    Result r;
    r.temperatures = la::SiteTemperatures(in.site, TemperatureRoom, r.trace, false);
    const double gamma = in.wire.gamma();
    la::StressOutcome design = la::DesignStressesAtRulingSpan(in.table, gamma, in.rulingSpan, r.temperatures,
                                                              in.site.tableLow, in.site.tableHigh, r.trace);
    // The trace gathered so far goes back with the failure, and the window appends it before it
    // shows the message.
    if (design.failure) {
        r.failure = design.failure;
        return r;
    }
    r.stresses = std::move(design.stresses);
    if (in.specified) {
        const std::optional<la::TableStresses> s = la::StressesOfTable(in.table, gamma);
        if (!s) {
            r.failure = Failure{"方程无解！", "", MessageStyle::Plain, "", 0, -1};
            return r;
        }
        // The specified temperature gets the same cooling as the series: 20 ℃ with a compensation
        // of 15 is evaluated at 5 ℃.
        r.sigma0 = la::StressAtTemperature(*s, in.table, in.rulingSpan, finite(in.temperature - in.site.cooling),
                                           in.site.tableLow, in.site.tableHigh);
    }
    r.sigmaMax = LargestStress(in);

    // Applies in both modes, because the wire lengths are traced even for a specified temperature.
    // NumberedFields relies on it too, to stay within its numbered fields.
    if (static_cast<int>(r.stresses.size()) > LengthRoom)
        throw ArithmeticError(ArithmeticError::Kind::Overflow, "more site temperatures than wire lengths");
    for (std::size_t i = 0; i < r.stresses.size(); ++i) {
        double length = 0;
        for (std::size_t j = 0; j < spans.l.size(); ++j)
            length = finite(length + common::InclinedCatenaryLength(spans.h[j], spans.l[j], gamma, r.stresses[i]));
        r.lengths.push_back(length);
        r.trace.push_back(item("线长_", static_cast<int>(i + 1), length));
    }
    r.trace.emplace_back(la::LineBreak);
    r.trace.emplace_back(la::LineBreak);

    // The stress behind the largest tension: σmax itself for the site temperatures, otherwise the
    // tenth step, so that the largest tension agrees with the last tension in the list.
    double last = r.sigmaMax;
    if (in.specified) {
        for (int i = 1; i <= PullSteps; ++i) {
            // σ0 = 50 and σmax = 125 give 57.5 at step 1, 65 at step 2 and 125 at step 10. σ0
            // itself is no step, since its over-pull is zero.
            const double sigma = finite(finite(finite(finite(r.sigmaMax - r.sigma0) * i) / PullSteps) + r.sigma0);
            r.overPull.push_back(overPull(spans, gamma, in.wire.modulus, r.sigma0, sigma));
            r.tensions.push_back(wholeTension(sigma, in.wire.area));
            r.trace.push_back(item("过牵引长度_", i, r.overPull.back()));
            last = sigma;
        }
    } else {
        for (std::size_t i = 0; i < r.stresses.size(); ++i) {
            // Here the starting stress changes and the target stays at σmax. ListRows and
            // NumberedFields pair these lengths with the temperatures by index, so the order must
            // be kept.
            r.overPull.push_back(overPull(spans, gamma, in.wire.modulus, r.stresses[i], r.sigmaMax));
            r.trace.push_back(item("过牵引长度_", static_cast<int>(i + 1), r.overPull.back()));
        }
    }
    r.largestTension = wholeTension(last, in.wire.area);
    return r;
}

std::vector<ListColumn> ListColumns(bool specified) {
    return {{specified ? "张力(N)" : "温度(℃)", 1200}, {"过牵引长度(m)", 2400}};
}

std::vector<std::pair<std::string, std::string>> ListRows(const Inputs& in, const Result& r) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t i = 0; i < r.overPull.size(); ++i) {
        const std::string first = in.specified
                                      ? wholeText(r.tensions[i])
                                      : la::SignedText(static_cast<long>(r.temperatures[i]) + in.site.cooling);
        rows.emplace_back(first, FormatPattern(r.overPull[i], "###0.000"));
    }
    return rows;
}

std::string LargestTensionText(const Result& r) { return wholeText(r.largestTension); }

std::vector<NumberedValue> NumberedFields(const Inputs& in, const Result& r) {
    std::vector<NumberedValue> out;
    auto text = [&](std::string field, std::string value) { out.push_back({std::move(field), std::nullopt, std::move(value)}); };
    auto null = [&](std::string field) { out.push_back({std::move(field), std::nullopt, std::nullopt}); };
    if (in.specified) {
        for (int i = 1; i <= PullSteps; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            out.push_back({TensionField(i), r.tensions[k], std::nullopt});
            text(OverPullField(i), FormatPattern(r.overPull[k], "####0.000"));
            // This loop runs to PullSteps, yet it also has to empty the temperature fields, which
            // go up to LengthRoom. That covers them because the two constants are equal.
            null(TemperatureField(i));
            null(LargestOverPullField(i));
        }
        return out;
    }
    // With three temperatures, places 1 to 3 get text here, 4 to 10 become Null in the last loop,
    // and the ten tension pairs are all Null.
    const int n = static_cast<int>(r.overPull.size());
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        text(TemperatureField(i), la::SignedText(static_cast<long>(r.temperatures[k]) + in.site.cooling));
        text(LargestOverPullField(i), FormatPattern(r.overPull[k], "####0.000"));
    }
    for (int i = 1; i <= PullSteps; ++i) {
        null(TensionField(i));
        null(OverPullField(i));
    }
    // An edited record that held more site temperatures keeps none of them.
    for (int i = n + 1; i <= LengthRoom; ++i) {
        null(TemperatureField(i));
        null(LargestOverPullField(i));
    }
    return out;
}

}  // namespace kesta::calc::l::over_pull

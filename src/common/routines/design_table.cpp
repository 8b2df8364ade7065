/*
 * Turns a two-span, two-temperature design table into horizontal stresses at other temperatures
 * for the ruling span of a section. CheckDesignTable comes first: it refuses blank entries and
 * equal spans, and the interpolation divides by the difference of the spans. StressesOfTable then
 * brings either kind of table to four stresses. StressesAtTemperatures interpolates between those,
 * and StressAtTemperature reuses it for the two ends of its own line. Intermediate results pass
 * through finite and div, so an overflow or a zero divisor raises an error instead of spreading
 * into the stresses.
 */
#include "common/routines/design_table.h"

#include <array>
#include <cstdint>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"

namespace kesta::common {

namespace {

const char* const MissingShort = "缺参数";
const char* const Wrong = "参数错误";

calc::CalcFailure info(std::string message, std::string title, std::string focus) {
    return calc::CalcFailure{std::move(message), std::move(title), calc::MessageStyle::Information, std::move(focus), 0, -1};
}

}  // namespace

// The first check that fails decides the message and the box to focus. Box names are put together
// from a prefix for the kind and a suffix for the position, so they must match the object names in
// the windows. An entry of 0 counts as not filled in.
std::optional<calc::CalcFailure> CheckDesignTable(const DesignTable& t, double rulingSpan) {
    const bool stress = t.kind == "应力表";
    if (!stress && t.kind != "弛度表") return std::nullopt;
    const std::string table = stress ? "应力表" : "弛度表";
    const std::string what = stress ? "应力" : "弛度";
    const std::string spanBox = stress ? "Text_应力表" : "Text_弛度表";
    const std::string valueBox = stress ? "Text_σdb" : "Text_fdb";
    auto ask = [&](const std::string& text, const std::string& box) {
        return info(" 请在" + table + "中输入: " + text + " ", MissingShort, box);
    };
    if (t.smallSpan == 0) return ask("较小代表档距", spanBox + "L小");
    if (t.largeSpan == 0) return ask("较大代表档距", spanBox + "L大");
    // Equal spans fail here too, which keeps the divisor dL in StressesAtTemperatures away from
    // zero.
    if (!(t.largeSpan > t.smallSpan)) return info("  较大代表档距 应大于 较小代表档距 ", Wrong, spanBox + "L大");
    // This check and the next keep the ruling span between the two table spans, ends included, so
    // the stress is interpolated along the span and not extrapolated.
    if (t.largeSpan < rulingSpan) return info("  较大代表档距 不应小于 耐张段代表档距 ", Wrong, spanBox + "L大");
    if (t.smallSpan > rulingSpan) return info("  较小代表档距 不应大于 耐张段代表档距 ", Wrong, spanBox + "L小");
    if (t.smallLow == 0) return ask("低温小代表档距对应" + what, valueBox + "低小");
    if (t.largeLow == 0) return ask("低温大代表档距对应" + what, valueBox + "低大");
    if (t.smallHigh == 0) return ask("高温小代表档距对应" + what, valueBox + "高小");
    if (t.largeHigh == 0) return ask("高温大代表档距对应" + what, valueBox + "高大");
    // A stress falls from low to high temperature and from the small to the large span; a sag
    // grows.
    auto ordered = [stress](double a, double b) { return stress ? a > b : a < b; };
    const std::string temperatureOrder = stress ? " 低温应力 应大于 高温应力  " : " 低温弛度 应小于 高温弛度  ";
    const std::string spanOrder = stress ? " 小代表档距应力 应大于 大代表档距应力  " : " 小代表档距弛度 应小于 大代表档距弛度  ";
    // The comparison is strict, so equal values are refused for both kinds. With stresses of 100
    // at low and 60 at high temperature the pair passes; the same figures typed as sags fail,
    // because a sag has to grow.
    if (!ordered(t.smallLow, t.smallHigh)) return info(temperatureOrder, MissingShort, valueBox + "低小");
    if (!ordered(t.largeLow, t.largeHigh)) return info(temperatureOrder, MissingShort, valueBox + "低大");
    if (!ordered(t.smallLow, t.largeLow)) return info(spanOrder, MissingShort, valueBox + "低小");
    if (!ordered(t.smallHigh, t.largeHigh)) return info(spanOrder, MissingShort, valueBox + "高小");
    return std::nullopt;
}

// Stresses are returned as typed, and gamma matters just for a sag table. One sag without a
// solution discards the whole result, so a caller does not get a partly converted table.
std::optional<TableStresses> StressesOfTable(const DesignTable& t, double gamma) {
    TableStresses s{t.smallLow, t.largeLow, t.smallHigh, t.largeHigh};
    if (t.kind != "弛度表") return s;
    struct Solve {
        double sag, span;
        double* out;
    };
    // Each entry carries a pointer to its slot in s, so the solving order can differ from the
    // field order. The pointers stay valid because s outlives the loop.
    const Solve order[] = {
        {t.largeLow, t.largeSpan, &s.largeLow},
        {t.smallLow, t.smallSpan, &s.smallLow},
        {t.largeHigh, t.largeSpan, &s.largeHigh},
        {t.smallHigh, t.smallSpan, &s.smallHigh},
    };
    for (const Solve& o : order) {
        // The last argument is the height difference: the table's sags are solved as those of
        // level spans.
        const std::optional<double> sigma = common::SolveStressFromSag(o.sag, gamma, o.span, 0.0);
        if (!sigma) return std::nullopt;
        *o.out = *sigma;
    }
    return s;
}

// Example: spans 200 and 400, ruling span 300, low stresses 100 and 80, high stresses 60 and 56.
// Halfway between the spans this gives low = 90 and high = 58. With table temperatures -20 and 40,
// the stress at 10 is 90 + (58 - 90) * 30 / 60 = 74.
std::vector<double> StressesAtTemperatures(const TableStresses& s, const DesignTable& t, double rulingSpan,
                                           std::span<const int> temperatures, int tableLow, int tableHigh) {
    const double dL = finite(t.largeSpan - t.smallSpan);
    const double dRuling = finite(rulingSpan - t.smallSpan);
    const double low = finite(s.smallLow + finite(div(finite(s.largeLow - s.smallLow), dL) * dRuling));
    const double high = finite(s.smallHigh + finite(div(finite(s.largeHigh - s.smallHigh), dL) * dRuling));
    // The subtraction is done in 64 bits, so two int temperatures far apart cannot overflow.
    const double dT = static_cast<double>(static_cast<std::int64_t>(tableHigh) - tableLow);
    std::vector<double> out;
    for (int ti : temperatures) {
        const double dTi = static_cast<double>(static_cast<std::int64_t>(ti) - tableLow);
        out.push_back(finite(low + div(finite(finite(high - low) * dTi), dT)));
    }
    return out;
}

double StressAtTemperature(const TableStresses& s, const DesignTable& t, double rulingSpan, double temperature,
                           int tableLow, int tableHigh) {
    // Asking for the two table temperatures themselves yields the ends of the line at the ruling
    // span. With ends of 90 at -20 and 58 at 40, a temperature of 2.5 gives 90 - 32 * 22.5 / 60 =
    // 78.
    const std::vector<double> ends = StressesAtTemperatures(s, t, rulingSpan, std::array{tableLow, tableHigh},
                                                            tableLow, tableHigh);
    const double dT = static_cast<double>(static_cast<std::int64_t>(tableHigh) - tableLow);
    return finite(ends[0] + div(finite(finite(ends[1] - ends[0]) * finite(temperature - tableLow)), dT));
}

}  // namespace kesta::common

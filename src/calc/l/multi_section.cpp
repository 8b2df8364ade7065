/*
 * Computes, for each site temperature, how much each section's wire must change in length once it
 * goes from the stress of the whole run to its own, and lays the figures out as list rows and
 * record fields. A section is a half-open range of span rows, and one section's end is the next
 * one's start. Arrays are indexed 0 to 2 for the sections and 3 for the whole run, whatever the
 * number of sections. Compute expects inputs that have passed Checks and a selection made with the
 * end poles of the same number of sections.
 */
#include "calc/l/multi_section.h"

#include <cstdint>
#include <limits>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::multi_section {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::FormatPattern;

namespace {

const char* const SectionNames[3] = {"第一段", "第二段", "第三段"};
// The section marks of the trace: sections 1, 2, 3 and the whole run.
const char* const Marks[4] = {"(段1)=", "(段2)=", "(段3)=", "(全)="};

Failure info(std::string message, std::string title, std::string focus) {
    return Failure{std::move(message), std::move(title), MessageStyle::Information, std::move(focus), 0, -1};
}

// A difference of two whole numbers, in the 32-bit range.
double difference32(int a, int b) {
    const std::int64_t d = static_cast<std::int64_t>(a) - b;
    // The subtraction is done in 64 bits, so it cannot wrap before this test: 2147483647 − (−1)
    // gives 2147483648, one above the limit, and throws.
    if (d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max())
        throw ArithmeticError(ArithmeticError::Kind::Overflow, "temperature difference beyond the 32-bit range");
    return static_cast<double>(d);
}

// The stresses in use: sections 1, 2, (3) and the whole run.
std::vector<int> runsOf(int sections) {
    // With two sections index 2 is skipped and the whole run keeps index 3, because callers use
    // these values directly as slots of the stresses and of Marks.
    if (sections == 3) return {0, 1, 2, Whole};
    return {0, 1, Whole};
}

std::string item(const std::string& name, int k, const char* mark, double v) {
    return name + std::to_string(k) + mark + FormatPattern(v, "0.000");
}

std::string familyName(const char* prefix, int i, const char* suffix) {
    return prefix + std::to_string(i) + suffix;
}
// "第一段△L<i>(m)" … "第三段△L<i>(m)".
std::string adjustmentName(int section, int i) {
    // The section counts from 0 and i from 1: adjustmentName(0, 2) gives "第一段△L2(m)".
    return familyName((std::string(SectionNames[section]) + "△L").c_str(), i, "(m)");
}

}  // namespace

std::vector<la::EndPole> EndPoles(int sections, const std::array<la::PoleBox, 3>& boxes) {
    const char* const previous[3] = {"开始杆号", "第一段结束杆号", "第二段结束杆号"};
    std::vector<la::EndPole> ends;
    // A count other than 3 is taken as two sections. The order message names the pole before,
    // which for the first section is the start pole.
    for (int j = 0; j < (sections == 3 ? 3 : 2); ++j) {
        const std::string name = SectionNames[j];
        ends.push_back(la::EndPole{boxes[static_cast<std::size_t>(j)], " 请选择" + name + "结束杆号 ",
                                   " 找不到" + name + "结束杆号“",
                                   " " + name + "结束杆号应在" + previous[j] + "之后! "});
    }
    return ends;
}

std::vector<double> RulingSpans(const la::Section& s) {
    std::vector<double> spans;
    int from = s.start;
    // With start 0 and ends {4, 9} the pairs are (0, 4), (4, 9) and at last (0, 9). The selection
    // must hold at least one end, since back() is taken.
    for (int end : s.ends) {
        spans.push_back(la::RulingSpan(s, from, end));
        from = end;
    }
    spans.push_back(la::RulingSpan(s, s.start, s.ends.back()));
    return spans;
}

std::optional<Failure> Checks(const Inputs& in) {
    // The first failure found is returned, so the order here is the order in which the user is led
    // through the boxes. A stress of 0 counts as not entered. The focus names must match the
    // object names that the window builds from its own marks 1, 2, 3 and 全.
    for (int j : runsOf(in.sections)) {
        const std::string name = j == Whole ? "全段" : SectionNames[j];
        const std::string suffix = j == Whole ? "全" : std::to_string(j + 1);
        const TableStress& s = in.stresses[static_cast<std::size_t>(j)];
        if (s.high == 0) return info(" 请输入:" + name + "代表档距高温对应应力 ", "缺少参数", "Text高温对应力" + suffix);
        if (s.low == 0) return info(" 请输入:" + name + "代表档距低温对应应力 ", "缺少参数", "Text低温对应力" + suffix);
        // Equal stresses are refused as well, so the line used in Compute always falls as the
        // temperature rises.
        if (s.high >= s.low) return info(" 高温应力应小于低温应力 ", "错误参数", "Text高温对应力" + suffix);
    }
    if (in.wireText.empty()) return info(" 请选择张紧架空线 ", "缺少参数", "Combo对象");
    return std::nullopt;
}

Result Compute(const Inputs& in, const la::Section& section) {
    Result r;
    r.temperatures = la::SiteTemperatures(in.site, TemperatureRoom, r.trace, false);
    const std::vector<int> runs = runsOf(in.sections);

    // The stresses at each site temperature, on the line through (T低, σ低) and (T高, σ高).
    const double span = difference32(in.site.tableHigh, in.site.tableLow);
    for (std::size_t k = 0; k < r.temperatures.size(); ++k) {
        const double dT = difference32(r.temperatures[k], in.site.tableLow);
        for (int j : runs) {
            const TableStress& s = in.stresses[static_cast<std::size_t>(j)];
            // With 100 MPa at −10 and 50 MPa at 40, a temperature of 15 gives (50 − 100)·25/50 +
            // 100 = 75. Temperatures outside the table's two are extrapolated on the same line: 50
            // gives 40.
            const double sigma = finite(div(finite(finite(s.high - s.low) * dT), span) + s.low);
            r.stresses[static_cast<std::size_t>(j)].push_back(sigma);
            r.trace.push_back(item("实际应力_", static_cast<int>(k + 1), Marks[j], sigma));
        }
    }
    r.trace.emplace_back(la::LineBreak);
    r.trace.emplace_back(la::LineBreak);

    // Each section's spans at its own stress against the whole run's.
    const double gamma = in.wire.gamma();
    const int count = static_cast<int>(section.ends.size());
    // With more ends than sections in use, the loop below would read the empty stress list of slot
    // 2.
    if (count != (in.sections == 3 ? 3 : 2))
        throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "sections and end poles disagree");
    for (auto& a : r.adjustments) a.assign(r.temperatures.size(), 0.0);
    for (std::size_t k = 0; k < r.temperatures.size(); ++k) {
        const double whole = r.stresses[Whole][k];
        int from = section.start;
        for (int j = 0; j < count; ++j) {
            const double own = r.stresses[static_cast<std::size_t>(j)][k];
            double dL = 0;
            // The end pole's own row is left out here; it is the first span of the next section.
            for (int i = from; i < section.ends[static_cast<std::size_t>(j)]; ++i) {
                const double l = section.l[static_cast<std::size_t>(i)];
                const double h = section.h[static_cast<std::size_t>(i)];
                const double sWhole = common::InclinedCatenaryLength(h, l, gamma, whole);
                const double sOwn = common::InclinedCatenaryLength(h, l, gamma, own);
                // Take sWhole 300.120, sOwn 300.100, whole 50, own 60 and modulus 65000: −0.020
                // for the shape and −10/65000·300.1 = −0.046 for the stretch give −0.066 m. Both
                // parts have the same sign, negative when the section's own stress is the higher
                // one.
                dL = finite(finite(finite(dL - sWhole) + sOwn) +
                            finite(div(finite(whole - own), in.wire.modulus) * sOwn));
            }
            r.adjustments[static_cast<std::size_t>(j)][k] = dL;
            r.trace.push_back(item("线长调整量_", static_cast<int>(k + 1), Marks[j], dL));
            from = section.ends[static_cast<std::size_t>(j)];
        }
    }
    return r;
}

// The headings, the widths and the cells of ListRows must agree in number: three columns for two
// sections, four for three.
std::vector<std::string> ListHeadings(int sections) {
    std::vector<std::string> h = {"现场温度", "第一段△L1", "第二段△L2"};
    if (sections == 3) h.emplace_back("第三段△L3");
    return h;
}

std::vector<int> ListWidths(int sections) {
    std::vector<int> w = {900, 1200, 1200};
    if (sections == 3) w.push_back(1200);
    return w;
}

std::vector<std::vector<std::string>> ListRows(const Result& r, int sections, int cooling) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t k = 0; k < r.temperatures.size(); ++k) {
        // The temperatures in the result are already lowered by the cooling, so it is added back
        // for display: 5 with a cooling of 10 shows as 15.
        std::vector<std::string> row = {la::SignedText(static_cast<long>(r.temperatures[k]) + cooling) + "℃"};
        for (int j = 0; j < (sections == 3 ? 3 : 2); ++j)
            row.push_back(FormatPattern(r.adjustments[static_cast<std::size_t>(j)][k], "###0.000") + "m");
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::pair<std::string, std::string>> NumberedFields(const Result& r, int sections, int cooling) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t k = 0; k < r.temperatures.size(); ++k) {
        const int i = static_cast<int>(k + 1);
        fields.emplace_back(familyName("T", i, "(℃)"), la::SignedText(static_cast<long>(r.temperatures[k]) + cooling));
        for (int j = 0; j < (sections == 3 ? 3 : 2); ++j)
            fields.emplace_back(adjustmentName(j, i),
                                FormatPattern(r.adjustments[static_cast<std::size_t>(j)][k], "####0.000"));
    }
    return fields;
}

std::vector<std::string> NumberedFieldNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= TemperatureRoom; ++i) {
        names.push_back(familyName("T", i, "(℃)"));
        // The third section is named here even when a calculation has two, so that the writer can
        // find the fields it has to empty; 10 temperatures by 4 families make 40 names.
        for (int j = 0; j < 3; ++j) names.push_back(adjustmentName(j, i));
    }
    return names;
}

}  // namespace kesta::calc::l::multi_section

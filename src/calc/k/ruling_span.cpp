/*
 * Turns the grid texts of a tension section into its ruling span. Calculate checks the span count,
 * reads each row into numbers, stops at the first length that reads as 0 and otherwise hands the
 * values to RulingSpan and formats the answer. Arithmetic faults leave as exceptions, so a Failure
 * returned by Calculate stands for missing input only.
 */
#include "calc/k/ruling_span.h"

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::k::ruling_span {

using common::div;
using common::finite;
using common::LeadingNumber;
using common::powChecked;
using common::sqrtChecked;

std::string MissingLengthMessage(int span) { return " 请输入 " + std::to_string(span) + " 号档距!"; }

std::optional<int> FirstSpanWithoutLength(std::span<const SpanCells> spans) {
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (LeadingNumber(spans[i].length) == 0.0) return static_cast<int>(i) + 1;
        (void)LeadingNumber(spans[i].heightDifference);  // read in the same order as the window
    }
    return std::nullopt;
}

double RulingSpan(std::span<const SpanValues> spans) {
    double A = 0.0, B = 0.0, C = 0.0;
    for (const SpanValues& s : spans) {
        double L = s.length;
        double h = s.heightDifference;
        double cosPhi = div(L, sqrtChecked(finite(powChecked(L, 2) + powChecked(h, 2))));
        A = finite(A + div(L, cosPhi));
        B = finite(B + finite(powChecked(L, 3) * powChecked(cosPhi, 2)));
        C = finite(C + L);
    }
    // Two level spans of 300 m and 400 m give A = 700, B = 91 000 000 and C = 700, so the result
    // is 700·√(91/343) ≈ 360.555. A single level span returns its own length.
    return finite(A * sqrtChecked(div(B, powChecked(C, 3))));
}

std::string RulingSpanText(double rulingSpan) { return common::FormatPattern(rulingSpan, "####0.000"); }

Outcome Calculate(std::string_view spanCountText, std::span<const SpanCells> spans) {
    if (spanCountText.empty()) return Failure{" 请输入档数 ", "缺少参数", MessageStyle::Information, "", 0, 0};
    std::vector<SpanValues> values;
    values.reserve(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        SpanValues v;
        v.length = LeadingNumber(spans[i].length);
        if (v.length == 0.0) {
            int span = static_cast<int>(i) + 1;
            // Row 0 of the grid holds the headers, so the 1-based span number is also the row to
            // focus; column 1 is the length.
            return Failure{MissingLengthMessage(span), "参数错误", MessageStyle::Information, "MSFlexGrid1", span, 1};
        }
        v.heightDifference = LeadingNumber(spans[i].heightDifference);
        values.push_back(v);
    }
    Result r;
    r.rulingSpan = RulingSpan(values);
    r.text = RulingSpanText(r.rulingSpan);
    return r;
}

Failure RuntimeFailure() {
    return Failure{"数据有误,无法继续计算!", "参数错误", MessageStyle::Information, "", 0, 0};
}

std::string SpanLengthField(int span) { return "档距 L" + std::to_string(span) + "(m)"; }
std::string SpanHeightField(int span) { return "高差 h" + std::to_string(span) + "(m)"; }

}  // namespace kesta::calc::k::ruling_span

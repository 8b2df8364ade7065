/*
 * Computes the conductor length and the total horizontal span of a tension section from the rows
 * of a span table. Calculate checks the inputs, then the tower numbers, finds the start and end
 * rows, and adds up the spans between them. Bad input comes back as a Failure with the control and
 * cell to show, and the first one found ends the run; arithmetic trouble is thrown as
 * ArithmeticError instead. Nothing is kept between calls.
 */
#include "calc/l/line_length.h"

#include <vector>

#include "calc/l/sectional_tightening.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::line_length {

using common::ArithmeticError;
using common::LeadingNumber;
using sectional_tightening::IsNumericText;
using sectional_tightening::SingleOf;
using sectional_tightening::SingleText;

namespace {

const char* const Missing = "缺少参数";
const char* const MissingShort = "缺参数";
const char* const Wrong = "参数错误";

// Row 0 means that no cell is concerned. Rows count from 1 and columns from 0, so row 3 with
// column 1 is the third row's span.
Outcome refused(std::string message, std::string title, std::string focus = {}, int row = 0, int column = 0) {
    Outcome out;
    out.failure = Failure{std::move(message), std::move(title), MessageStyle::Information, std::move(focus), row, column};
    return out;
}

}  // namespace

Failure RuntimeFailure() { return Failure{"数据有误,无法继续计算!", Wrong, MessageStyle::Information, {}, 0, 0}; }

Outcome Calculate(const Inputs& in, std::span<const SpanRow> rows) {
    // 1. The boxes and the table.
    if (in.start == 0) return refused(" 请选择开始杆号 ", Missing, "Text开始杆号");
    // Zero stands for a number not entered, so a tower numbered 0 cannot end a section, nor start
    // one by the test above.
    if (in.end == 0) return refused(" 请选择结束杆号 ", Missing, "Text结束杆号");
    if (in.wireText.empty()) return refused(" 请选择张紧架空线 ", Missing);
    if (in.stress == 0) return refused(" 请输入:架空线水平应力(Mpa) ", Missing, "Text应力");
    if (rows.empty()) return refused(" 请在档距表中输入参数 ", MissingShort, GridName);

    // 2. The tower numbers, as single-precision numbers, in row order.
    const int n = static_cast<int>(rows.size());
    // Numbers that differ only beyond single precision count as equal: 16777216 and 16777217 give
    // the same float and are reported as duplicates.
    std::vector<float> towers;
    for (int r = 1; r <= n; ++r) {
        const SpanRow& row = rows[static_cast<std::size_t>(r - 1)];
        if (row.towerNo.empty()) return refused(" 档距表中缺少杆号 ", MissingShort, GridName, r, 0);
        // Comes after the test for an empty number, so row 101 without a tower number is refused
        // with a message, while row 101 with one throws.
        if (r > MaxRows) throw ArithmeticError(ArithmeticError::Kind::Overflow, "more rows than the span list holds");
        towers.push_back(SingleOf(row.towerNo));
    }

    // 3. The first pair of equal tower numbers.
    for (std::size_t i = 0; i + 1 < towers.size(); ++i)
        for (std::size_t j = i + 1; j < towers.size(); ++j)
            if (towers[i] == towers[j]) return refused(" 杆号 " + SingleText(towers[i]) + " 重复! ", "检验", GridName);

    // 4. The rows of the start and the end tower (1-based), by the numbers of the texts.
    int startRow = 0, endRow = 0;
    // This comparison is made in double precision, unlike the duplicate check, and the first
    // matching row is kept.
    for (int r = 1; r <= n; ++r) {
        const double v = LeadingNumber(rows[static_cast<std::size_t>(r - 1)].towerNo);
        if (startRow == 0 && v == in.start) startRow = r;
        if (endRow == 0 && v == in.end) endRow = r;
    }
    if (startRow == 0) return refused(" 找不到开始杆号“" + in.startText + "” ", Wrong);
    if (endRow == 0) return refused(" 找不到结束杆号“" + in.endText + "” ", Wrong);
    // Guarantees at least one span in the sums below.
    if (startRow >= endRow) return refused(" 结束杆号应在开始杆号之后! ", Wrong, "Text结束杆号");

    // 5. The spans and height differences of the section; the end row's span is never used.
    std::vector<double> spans, heights;
    for (int r = startRow; r <= endRow; ++r) {
        const SpanRow& row = rows[static_cast<std::size_t>(r - 1)];
        const bool valid = IsNumericText(row.span) && LeadingNumber(row.span) > 0;
        if (!valid && r != endRow) return refused(row.towerNo + " 杆档距无效! ", Wrong, GridName, r, 1);
        // An unusable span in the end row is stored as 0 only to keep both lists the same length;
        // the summing loop stops before it.
        spans.push_back(valid ? LeadingNumber(row.span) : 0);
        heights.push_back(LeadingNumber(row.heightDiff));
    }

    // 6., 7. The specific load, then the sums over the rows before the end row.
    const double gamma = common::div(in.wireWeight, in.wireArea);
    Outcome out;
    // Leaves out the last entry: a section from row 2 to row 5 collects four spans and adds those
    // of rows 2, 3 and 4. Each partial sum passes through finite, so an overflow is caught where
    // it arises.
    for (std::size_t k = 0; k + 1 < spans.size(); ++k) {
        out.result.length =
            common::finite(out.result.length + common::InclinedCatenaryLength(heights[k], spans[k], gamma, in.stress));
        out.result.totalSpan = common::finite(out.result.totalSpan + spans[k]);
    }
    // 8.
    out.result.lengthText = common::FormatPattern(out.result.length, "####0.000");
    out.result.totalSpanText = common::FormatPattern(out.result.totalSpan, "####0.000");
    return out;
}

}  // namespace kesta::calc::l::line_length

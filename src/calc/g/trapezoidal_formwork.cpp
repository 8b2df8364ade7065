/*
 * Checks the rows of foundation dimensions and works out eight slant lengths for each. Calculate
 * runs in passes over all rows: identifiers, duplicates, dimensions, then results, so a missing
 * identifier in the last row is reported before a bad dimension in the first. It stops at the
 * first problem, with either a refusal that has a message or a bare runtimeFailure. Normalised
 * tidies the texts of a single row and checks nothing.
 */
#include "calc/g/trapezoidal_formwork.h"

#include <cmath>

#include "common/routines/identifier.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::formwork {

using common::finite;
using common::sqrtChecked;

namespace {

// Symbols, Columns and the dims of a row share one order, so index k means the same dimension in
// all three.
const char* const Symbols[5] = {"a", "b", "x", "y", "H"};
const int Columns[5] = {ColumnA, ColumnB, ColumnX, ColumnY, ColumnH};

double square(double v) { return finite(v * v); }

double root(std::initializer_list<double> offsets) {
    double sum = 0;
    for (double v : offsets) sum = finite(sum + square(v));
    return sqrtChecked(sum);
}

CalcFailure onGrid(std::string message, const char* title, MessageStyle style, int row, int column) {
    return CalcFailure{std::move(message), title, style, "DBGrid", row, column};
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Text made up of blanks alone counts as empty. Only the space character is trimmed; a tab
    // stays.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// c1 and c2 are what x and y leave of b - a. With a = 1, b = 8, x = 3, y = 4 and H = 12 they are 4
// and 3, and the length over H, x and y is 13. The order of the results must follow the fields of
// Panels.
Panels Compute(double a, double b, double x, double y, double H) {
    const double c1 = finite(finite(b - a) - x);
    const double c2 = finite(finite(b - a) - y);
    return {root({H, y}),     root({H, x}),     root({H, c2}),     root({H, c1}),
            root({H, x, y}), root({H, x, c2}), root({H, c1, c2}), root({H, c1, y})};
}

Outcome Calculate(const std::vector<Row>& rows) {
    Outcome out;
    if (rows.empty()) {
        out.refusal = onGrid(" 请输入: 基础尺寸 ", "缺少参数", MessageStyle::Plain, 0, 0);
        return out;
    }
    // The identifiers, walking the rows from the first; the list holds MaxRows of them.
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Tested before the identifier is read, so a row past the limit ends the run even if it is
        // blank, while a missing identifier in an earlier row is reported first.
        if (static_cast<int>(i) >= MaxRows) {
            out.runtimeFailure = true;
            return out;
        }
        const std::string id = rows[i].id ? TrimBlanks(*rows[i].id) : std::string();
        if (id.empty()) {
            const int row = static_cast<int>(i) + 1;
            out.refusal = onGrid(" 第 " + std::to_string(row) + " 行缺少编号 ", "缺少参数", MessageStyle::Plain, row,
                                 ColumnId);
            return out;
        }
        ids.push_back(id);
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            if (common::SameIdentifier(ids[i], ids[j])) {
                out.refusal = CalcFailure{" 基础编号 " + ids[i] + "重复! ", "检验", MessageStyle::Information, "", 0, 0};
                return out;
            }

    // The dimensions, row by row: every check of a row before the next row.
    std::vector<std::array<double, 5>> dims;
    try {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            std::array<double, 5> v{};
            for (int k = 0; k < 5; ++k) {
                const auto& text = rows[i].dims[static_cast<std::size_t>(k)];
                // An absent value is a runtime failure, whereas a zero is refused with a message.
                // All five are read before the zero test, so an absent H outweighs a zero a.
                if (!text) {
                    out.runtimeFailure = true;
                    return out;
                }
                v[static_cast<std::size_t>(k)] = common::LeadingNumber(*text);
            }
            for (int k = 0; k < 5; ++k)
                if (v[static_cast<std::size_t>(k)] == 0.0) {
                    out.refusal = onGrid("请输入" + ids[i] + " 号基础 " + Symbols[k] + "(m) ", "缺少参数",
                                         MessageStyle::Information, row, Columns[k]);
                    return out;
                }
            const double a = v[0], b = v[1], x = v[2], y = v[3];
            if (b <= a) {
                out.refusal = onGrid(ids[i] + " 号基础 b 应大于 a ", "参数无效", MessageStyle::Information, row, ColumnB);
                return out;
            }
            // Keeps c1 in Compute from going negative, which squaring would hide. Equality is
            // allowed and gives c1 = 0; the test of y does the same for c2.
            if (x > finite(b - a)) {
                out.refusal = onGrid(ids[i] + " 号基础 x 太大 ", "参数无效", MessageStyle::Information, row, ColumnX);
                return out;
            }
            if (y > finite(b - a)) {
                out.refusal = onGrid(ids[i] + " 号基础 y 太大 ", "参数无效", MessageStyle::Information, row, ColumnY);
                return out;
            }
            dims.push_back(v);
        }
    } catch (const common::ArithmeticError&) {
        out.runtimeFailure = true;
        return out;
    }

    for (std::size_t i = 0; i < dims.size(); ++i) {
        const auto& v = dims[i];
        try {
            out.lines.push_back(Line{ids[i], Compute(v[0], v[1], v[2], v[3], v[4])});
        } catch (const common::ArithmeticError&) {
            // The lines of the rows before the failing one stay in the outcome.
            out.runtimeFailure = true;
            return out;
        }
    }
    return out;
}

// An absent dimension becomes "0", which Calculate refuses with a message instead of a runtime
// failure; an absent identifier stays absent.
Row Normalised(const Row& row) {
    Row out;
    if (row.id) out.id = TrimBlanks(*row.id);
    for (std::size_t k = 0; k < row.dims.size(); ++k)
        out.dims[k] = row.dims[k] ? common::FormatMagnitude(*row.dims[k]) : std::string("0");
    return out;
}

}  // namespace kesta::calc::g::formwork

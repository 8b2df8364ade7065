/*
 * Turns theodolite readings into span lengths and height differences, sums the suspended conductor
 * length and corrects it to a cut length. CheckInputs covers the single values and has to pass
 * before Calculate, which divides by several of them. Calculate checks and converts the rows, then
 * sums over the spans it has collected. It ends in one of three ways: a refusal that names a cell
 * or the grid, the failed flag after an exception, or Lo and L filled in.
 */
#include "calc/d/assembled_line.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::d::assembled_line {

using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

constexpr double Pi = 3.14159265358979;

CalcFailure missing(const char* message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Information, focus};
}

// row counts from 1, while column is the index into Row, with 0 for the span number.
CalcFailure atCell(const std::string& message, const char* title, int row, int column) {
    return CalcFailure{message, title, MessageStyle::Information, "DBGrid", row, column};
}

double sq(double v) { return finite(v * v); }

double sinhChecked(double x) {
    const double v = (common::expChecked(x) - common::expChecked(-x)) / 2;
    return finite(v);
}

// The strain-string term of one span.
double stringTerm(const Inputs& in, const Span& s) {
    const double m = div(in.W0, in.w);
    const double r = div(in.lambda, s.l);
    const double head = div(finite(sq(in.w) * finite(s.l * s.l * s.l)), finite(24 * sq(in.HTheory)));
    // The cosine of the chord's inclination: 1 for a level span, smaller the greater the height
    // difference.
    const double slope = div(s.l, sqrtChecked(finite(sq(s.l) + sq(s.h))));
    // The correction depends on how much heavier the string is per metre than the conductor. With
    // equal weights m = 1 and every product is 0; with m = 2 and r = 0.1 the bracket is 0.06 + 0 −
    // 0.0003 = 0.0597.
    const double bracket = finite(6 * sq(r) * (m - 1) + 4 * finite(r * r * r) * (m - 1) * (m - 2) -
                                  3 * sq(sq(r)) * sq(m - 1));
    return finite(head * slope * bracket);
}

}  // namespace

// Reports only the first failure. Where a box has an Empty flag a typed 0 is accepted; elsewhere 0
// counts as missing, which also keeps the divisors w, HTheory, E and S from being zero.
std::optional<CalcFailure> CheckInputs(const Inputs& in) {
    if (in.W0 == 0.0) return missing("请输入 耐张绝缘子串(含金具)的 每米自重 W0(N/m) ", "Text_w0");
    if (in.lambda == 0.0) return missing("请输入 耐张绝缘子串(含金具)的 长度λ(m) ", "Text_λ");
    if (in.S == 0.0) return missing("请输入 导线截面积 S(mm2) ", "Text_s");
    if (in.E == 0.0) return missing("请输入 导线弹性模量 E(MPa) ", "Text_e");
    if (in.w == 0.0) return missing("请输入 导线每米自重 w(N/m) ", "Text_w");
    if (in.tMeasuredEmpty) return missing("请输入 导线线长测量温度 T测量(℃) ", "Text_T测量");
    if (in.HMeasuredEmpty) return missing("请输入 导线线长计量张力 H计量(N) (无张力请输入零) ", "Text_H测量");
    if (in.alpha == 0.0) return missing("请输入 导线线胀系数 α(1/℃) ", "Text_α");
    if (in.tTheoryEmpty) return missing("请输入 导线理论温度 T理论(℃) ", "Text_T设计");
    if (in.HTheory == 0.0) return missing("请输入 导线设计张力 H设计(N) ", "Text_H设计");
    if (in.K == 0.0) return missing("请输入 导线蠕变伸长率 K ", "Text_K");
    // Exactly 0.03 still passes.
    if (in.K > 0.03) return CalcFailure{" 导线蠕变伸长率 K 太大 ", "参数错误", MessageStyle::Information, "Text_K"};
    if (in.dLpEmpty) return missing("请输入 导线因铁塔挠度产生的伸长量ΔLp(m) (无伸长量时请输入零) ", "Text_ΔLp");
    if (in.dLqEmpty) return missing("请输入 导线因放线产生的伸长量ΔLq(m) (无伸长量时请输入零) ", "Text_ΔLq");
    if (in.dLnEmpty) return missing("请输入 导线因压接管产生的伸长量ΔLn(m) (无伸长量时请输入零) ", "Text_ΔLn");
    return std::nullopt;
}

Outcome Calculate(const Inputs& in, const std::vector<Row>& rows) {
    Outcome out;
    if (rows.empty()) {
        out.refusal = CalcFailure{" 请在档距表中输入参数 ", "缺参数", MessageStyle::Information, "DBGrid"};
        return out;
    }
    try {
        // The span numbers, strictly ascending; the working arrays hold 100 rows.
        std::vector<double> numbers;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i >= static_cast<std::size_t>(MaxRows)) throw std::out_of_range("more than 100 spans");
            if (!rows[i][0]) throw std::invalid_argument("empty span number");
            numbers.push_back(*rows[i][0]);
            // All numbers are checked before any span is computed, so this refusal leaves spans
            // and trace empty. Numbers 1, 2, 2 are refused at row 3.
            if (i > 0 && !(numbers[i] > numbers[i - 1])) {
                out.refusal = atCell(" 档号应从小到大且不得重复! ", "检验", static_cast<int>(i) + 1, 0);
                return out;
            }
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            // An empty cell ends in the failed flag, whereas a typed 0 gets a message naming the
            // cell.
            for (std::size_t c = 1; c < 6; ++c)
                if (!r[c]) throw std::invalid_argument("empty span cell");
            const double La = *r[1], Lb = *r[2];
            const double aa = *r[3] * Pi / 180, ab = *r[4] * Pi / 180, beta = *r[5] * Pi / 180;
            const std::string N = common::NumberText(numbers[i]);
            const int row = static_cast<int>(i) + 1;
            const auto ask = [&](const char* what, int column) {
                out.refusal = atCell("请输入" + N + " 号档 " + what + " ", "缺少参数", row, column);
            };
            const auto tooLarge = [&](const char* what, int column) {
                out.refusal = atCell(N + " 号档 " + what + " 太大 ", "参数无效", row, column);
            };
            // The comma runs ask, which fills out.refusal, and then returns out. Spans and trace
            // of the earlier rows stay in it.
            if (La == 0.0) return ask("La(m)", 1), out;
            if (Lb == 0.0) return ask("Lb(m)", 2), out;
            if (aa == 0.0) return ask("αa(度)", 3), out;
            if (ab == 0.0) return ask("αb(度)", 4), out;
            if (beta == 0.0) return ask("β(度)", 5), out;
            if (aa >= Pi / 2) return tooLarge("αa", 3), out;
            if (ab >= Pi / 2) return tooLarge("αb", 4), out;
            if (beta >= Pi) return tooLarge("β", 5), out;
            const double a = finite(La * std::cos(aa)), b = finite(Lb * std::cos(ab));
            Span s;
            // The law of cosines on the horizontal legs: a = 300, b = 400 and β = 90° give l =
            // 500.
            s.l = sqrtChecked(finite(sq(a) + sq(b) - finite(2 * a * b * std::cos(beta))));
            s.h = std::fabs(finite(La * std::sin(aa) - Lb * std::sin(ab)));
            out.spans.push_back(s);
            out.trace.push_back("l" + std::to_string(row) + "=" + common::FormatPattern(s.l, "0.000"));
            out.trace.push_back("h" + std::to_string(row) + "=" + common::FormatPattern(s.h, "0.000"));
            out.trace.push_back("\r");
        }
        double Lo = 0;
        const double k = div(2 * in.HTheory, in.w);
        for (const Span& s : out.spans) {
            // The catenary length of a level span, joined with h below. With w = 10, HTheory =
            // 20000, l = 400 and h = 30, k is 4000, the arc 4000 · sinh 0.1 ≈ 400.667 and the span
            // adds about 401.789.
            const double arc = finite(k * sinhChecked(div(in.w * s.l, 2 * in.HTheory)));
            Lo = finite(Lo + sqrtChecked(finite(sq(s.h) + sq(arc))));
        }
        // Both corrections are factors close to 1, not lengths. MPa times mm² gives N, so the
        // units cancel: 20000 N over 65000 · 400 gives 0.999231.
        const double dL1 = finite(1 - div(in.HTheory - in.HMeasured, finite(in.E * in.S)));
        const double dL2 = finite(1 - finite((in.tTheory - in.tMeasured) * in.alpha));
        // The strings hang in the first and last span. With a single row both terms come from that
        // span; the list cannot be empty here, as no rows were refused at the start.
        const double dLg = finite(stringTerm(in, out.spans.back()) + stringTerm(in, out.spans.front()));
        // The string lengths come off before the creep factor, so creep shortens the conductor
        // alone; the remaining terms are plain lengths in metres.
        const double L =
            finite(finite((finite(Lo * dL1 * dL2) - 2 * in.lambda) * (1 - in.K)) + dLg - in.dLp - in.dLq - in.dLn);
        out.trace.push_back("ΔL1=" + common::FormatPattern(dL1, "0.000000"));
        out.trace.push_back("ΔL2=" + common::FormatPattern(dL2, "0.000000"));
        out.trace.push_back("ΔLg=" + common::FormatPattern(dLg, "0.000000"));
        out.trace.push_back("\r");
        out.trace.push_back("\r");
        // Assigned last, so an exception on the way leaves both without a value.
        out.Lo = Lo;
        out.L = L;
    } catch (const std::exception&) {
        // The trace is dropped but the spans already computed are kept.
        out.failed = true;
        out.trace.clear();
    }
    return out;
}

}  // namespace kesta::calc::d::assembled_line

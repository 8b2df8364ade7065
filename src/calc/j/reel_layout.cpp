/*
 * Checks the data of one tightening section, works out how much conductor each span takes at two
 * tensions, and draws random reel orders with the joints they cause. Calculate runs its checks in
 * a fixed order and stops at the first refusal; on success it leaves a Layout, which is all that
 * DrawProposals and the header functions read afterwards. Rows and reels count from 1 in the
 * arrays, and slot 0 holds the stretch before the first tower and the conductor left by the front
 * section. The arithmetic helpers report bad numbers by throwing ArithmeticError, which Calculate
 * and DrawProposals turn into a flag in their result.
 */
#include "calc/j/reel_layout.h"

#include <cfloat>
#include <cmath>

#include "common/routines/catenary.h"
#include "common/routines/identifier.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::reel_layout {

namespace {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::FormatPattern;
using common::InclinedCatenaryLength;
using common::LeadingNumber;
using common::NumberText;

// Compared byte for byte with the texts the window passes in, so an option caption changed there
// must change here too. Any other text counts as no front section, or as the pulling site.
const char* const kFront = "是";
const char* const kTensionSite = "张力场";

// A redraw of a reel already in the proposal is repeated at most this often for one place of
// the order; far beyond what a generator of full period needs for ten reels.
constexpr int kMaxRedraws = 100000;

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Whether a text is a number as a whole: blanks around it, a sign, digits with at most one
// point, an exponent.
bool isNumeric(const std::string& s) {
    // One index runs from left to right and the closing i == n test rejects whatever is left over:
    // "12.5 " passes, while "12m" stops at i = 2 with n = 3 and fails.
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    // The flag is shared by both sides of the point, so ".5" and "5." pass but a lone "." does
    // not.
    bool digits = false;
    while (i < n && isDigit(s[i])) ++i, digits = true;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) ++i, digits = true;
    }
    if (!digits) return false;
    // D is taken as an exponent letter as well as E. The letter must be followed by at least one
    // digit, so "1E3" passes and "1E" or "1E+" does not.
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        bool exponent = false;
        while (i < n && isDigit(s[i])) ++i, exponent = true;
        if (!exponent) return false;
    }
    return i == n;
}

// A tower number as the calculation holds it: the single-precision value of its leading number.
float towerNumber(const std::string& text) {
    // The range is tested before the cast because converting a double outside the range of float
    // is undefined. Single precision also decides what counts as equal: 16777217 becomes 16777216,
    // so these two tower numbers would be reported as duplicates.
    const double v = LeadingNumber(text);
    if (std::fabs(v) > FLT_MAX) throw ArithmeticError(ArithmeticError::Kind::Overflow, "Overflow");
    return static_cast<float>(v);
}

// The last argument is the objectName of the control to focus; left out, the focus stays where it
// is.
Message refusal(std::string text, std::string title, std::string focus = "") {
    return Message{std::move(text), std::move(title), MessageStyle::Information, std::move(focus)};
}

std::string f3(double v) { return FormatPattern(v, "0.000"); }

// The unstressed length of a span at a tension: the catenary length at the horizontal stress
// T/A divided by the elongation factor 1 + T/(E·A).
struct Wire {
    // With A in mm² and E in MPa the product E·A is in newtons, the unit of T. For T = 20000, A =
    // 400 and E = 65000 it is 26000000, so the factor is 1 + 0.000769 = 1.000769.
    double gamma, A, E;
    double factor(double T) const { return finite(1.0 + div(T, finite(E * A))); }
    double unstressed(double h, double l, double T) const {
        return div(InclinedCatenaryLength(h, l, gamma, div(T, A)), factor(T));
    }
};

}  // namespace

// ---- generator -------------------------------------------------------------------------------

float UniformGenerator::next() {
    // Unsigned arithmetic wraps at 2^32, and that wrap is the modulus of the generator. The
    // shifted value is at most 8388607, which a float holds exactly, so the product reaches
    // neither 1 nor a rounded neighbour.
    state_ = state_ * 1664525u + 1013904223u;
    // The upper 23 bits: the low bits of a power-of-two congruential generator are weak.
    return static_cast<float>(state_ >> 9) * (1.0f / 8388608.0f);
}

// Created on the first call and kept until the program ends. A caller that needs repeatable orders
// can hand DrawProposals a fresh UniformGenerator instead.
UniformGenerator& ProgramGenerator() {
    static UniformGenerator generator;
    return generator;
}

// ---- texts -----------------------------------------------------------------------------------

SpanRow NormaliseRow(const SpanRow& row) {
    return SpanRow{common::FormatMagnitude(row.towerNo), common::FormatMagnitude(row.span),
                   common::FormatMagnitude(row.heightDiff)};
}

// The text is kept beside the value because Calculate must tell an empty box from a typed zero in
// some inputs. An overflow is absorbed here, so callers need no handler for it.
Number NumberOf(const std::string& text) {
    Number n{text, 0};
    try {
        n.value = LeadingNumber(text);
    } catch (const ArithmeticError&) {
        n.value = 0;
    }
    return n;
}

// ---- the calculation -------------------------------------------------------------------------

Outcome Calculate(const Inputs& in) {
    // Filled step by step: the rewritten rows and the trace stay in it when a later check refuses
    // or the arithmetic fails, and the window uses them in those cases too.
    Outcome out;
    // Returning a reference lets each check end with "return refuse(...)", which copies everything
    // collected so far together with the message.
    auto refuse = [&](Message m) -> Outcome& {
        out.refusal = std::move(m);
        return out;
    };
    try {
        // Checks 1 to 3: the rows read once, tower numbers as they are read.
        const int n = static_cast<int>(in.rows.size());
        // Two rows are the least that make a span: n rows stand for n towers and n − 1 spans, the
        // last row giving only the closing tower.
        if (n < 2) return refuse(refusal(" 请在档距表中按次序输入参数 ", "缺参数", "DBGrid"));
        // The calculation holds at most 100 rows; a longer table is refused, never cut.
        if (n > MaxSpanRows)
            return refuse(refusal(" 档距表最多只能有 " + std::to_string(MaxSpanRows) + " 行 ", "检验", "DBGrid"));
        std::vector<float> tower(static_cast<std::size_t>(n) + 1, 0.0f);
        // Tower numbers are taken from the rows as read, before the rewriting below. A number too
        // large for single precision throws and ends as a run-time failure, not as a refusal.
        for (int i = 1; i <= n; ++i) {
            const std::string& t = in.rows[static_cast<std::size_t>(i - 1)].towerNo;
            if (t.empty()) return refuse(refusal(" 档距表中缺少杆号 ", "缺参数", "DBGrid"));
            tower[static_cast<std::size_t>(i)] = towerNumber(t);
        }
        // Each pair is compared by value, not by text, so "12" and "12.0" count as the same tower.
        for (int i = 1; i <= n; ++i)
            for (int m = i + 1; m <= n; ++m)
                if (tower[static_cast<std::size_t>(i)] == tower[static_cast<std::size_t>(m)])
                    return refuse(refusal(" 杆号 " + SingleText(tower[static_cast<std::size_t>(i)]) + " 重复! ",
                                          "检验", "DBGrid"));

        // The rows rewritten as when the span grid loses the focus.
        std::vector<SpanRow> rows;
        for (const SpanRow& r : in.rows) rows.push_back(NormaliseRow(r));
        // Stored before the span check, so the window writes the rewritten rows back even when a
        // check after this point refuses.
        out.normalisedRows = rows;

        // Check 4: the spans of every row but the last; the height differences of all rows.
        std::vector<double> L(static_cast<std::size_t>(n) + 2, 0.0), h(static_cast<std::size_t>(n) + 2, 0.0);
        // The last row has no following tower, so its span is not checked and L stays 0 there. Its
        // height difference is still read, and an overflow in it fails the calculation.
        for (int i = 1; i <= n; ++i) {
            const SpanRow& r = rows[static_cast<std::size_t>(i - 1)];
            if (i < n) {
                // The whole text must be a number, since LeadingNumber alone would accept a number
                // followed by other characters. The test !(span > 0.0) refuses zero and negative
                // spans alike.
                const double span = isNumeric(r.span) ? LeadingNumber(r.span) : 0.0;
                if (!isNumeric(r.span) || !(span > 0.0))
                    return refuse(refusal(r.towerNo + " 杆档距无效! ", "参数错误", "DBGrid"));
                L[static_cast<std::size_t>(i)] = span;
            }
            h[static_cast<std::size_t>(i)] = LeadingNumber(r.heightDiff);
        }

        // Checks 5 to 8.
        if (in.wire.empty()) return refuse(refusal(" 请选择张紧对象 ", "缺少参数"));
        // Needed even without a front section, because the site also decides from which end
        // DrawProposals lays the reels.
        if (in.junctionSite.empty()) return refuse(refusal(" 请选择 交界档为张力场或牵引场 ", "缺少参数"));
        // Here and for the extra pull the text is tested, not the value, since a typed zero is a
        // valid answer.
        if (in.c.text.empty())
            return refuse(refusal(" 请输入: 张力机预留线长 C ( 无多预留线长时请输入零 ) ", "缺少参数", "Text_c"));
        if (in.extraPull.text.empty())
            return refuse(refusal(" 请输入: 多牵引长度 L多 ( 无多牵引长度时请输入零 ) ", "缺少参数", "Text_L多"));

        // Checks 9 to 11, reel by reel.
        const int N = in.reelCount;
        const bool front = in.frontSection == kFront;
        const double cut = in.cutOff.value;
        // The size is clamped so that a negative reel count still gives a valid vector; slot 0 is
        // filled later with the front section's conductor.
        std::vector<double> U(static_cast<std::size_t>(std::max(N, 0)) + 1, 0.0);
        std::vector<std::string> numbers(static_cast<std::size_t>(std::max(N, 0)) + 1);
        // Turns a reel index from 1 into a vector position. A list shorter than the reel count
        // reads as empty cells, which the check of the reel number then refuses.
        auto cell = [](const std::vector<std::string>& v, int i) {
            return i - 1 < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i - 1)] : std::string();
        };
        for (int i = 1; i <= N; ++i) {
            const std::string number = cell(in.reelNumbers, i);
            if (number.empty())
                return refuse(refusal(" 请输入第 " + std::to_string(i) + " 盘线的盘号 ", "缺少参数", "MSFlexGrid1"));
            // Only the reels before this one need comparing, since the earlier ones were already
            // compared with each other.
            for (int m = 1; m < i; ++m)
                if (common::SameIdentifier(numbers[static_cast<std::size_t>(m)], number))
                    return refuse(refusal(" 第" + std::to_string(m) + "盘 与 第" + std::to_string(i) + "盘线的盘号重复 ",
                                          "盘号重复", "MSFlexGrid1"));
            numbers[static_cast<std::size_t>(i)] = number;
            // The cut comes off each reel once, here, so both the reel total and the drawn orders
            // work with the usable length: 2500 with a cut of 10 gives 2490.
            U[static_cast<std::size_t>(i)] = finite(LeadingNumber(cell(in.reelLengths, i)) - cut);
            if (U[static_cast<std::size_t>(i)] == 0.0)
                return refuse(refusal(" 请输入第 " + std::to_string(i) + " 盘线的长度 ", "缺少参数", "MSFlexGrid1"));
        }

        // Checks 12 to 19: the front section.
        const double C = in.c.value, Lmore = in.extraPull.value;
        const double lJ = in.junctionSpan.value, hJ = in.junctionHeight.value, B1 = in.frontLeftover.value;
        const double lF = in.frontMachineSpan.value, hF = in.frontMachineHeight.value, TF = in.frontTension.value;
        const double lo = in.startSpan.value, ho = in.startHeight.value, Tpay = in.payOutTension.value;
        const double lE = in.endSpan.value, hE = in.endHeight.value, Ttight = in.tighteningTension.value;
        if (front) {
            if (in.cutOff.text.empty())
                return refuse(refusal(" 请输入 每盘线线头切除长 L切 (无切线请输入零) ", "缺少参数", "Text_L切"));
            if (lJ == 0.0) return refuse(refusal(" 请输入前后紧线段交界档档距 ", "缺少参数", "Text交界档距"));
            if (in.junctionHeight.text.empty())
                return refuse(refusal(" 请输入前后紧线段交界档悬挂点高差 (无高差请输入零) ", "缺少参数", "Text交界档高"));
            if (B1 == 0.0) return refuse(refusal(" 请输入前紧线段余线长度(可用部分) ", "缺少参数", "Text余线"));
            // The ground between the two machines, less the reserve C, must be bridged by the
            // front leftover. With lJ = 400, lF = 120, lo = 100 and C = 50 that is 130, so B1 =
            // 130 passes and B1 = 100 is refused.
            if (finite(finite(finite(lJ - lF) - lo) - C) > B1)
                return refuse(refusal(" 张力机预留线长太短 ", "检验参数", "Text余线"));
            if (lF == 0.0) return refuse(refusal(" 请输入 l(-1) ", "缺少参数", "Text临锚距1"));
            if (hF == 0.0) return refuse(refusal(" 请输入 h(-1) ", "缺少参数", "Text临锚高1"));
            if (TF == 0.0) return refuse(refusal(" 请输入前紧线段紧线张力 ", "缺少参数", "Text前段紧线力"));
        }
        // Checks 20 to 25: this section.
        if (lo == 0.0) return refuse(refusal(" 请输入本紧线段张力机水平位置 ", "缺少参数", "Text张力机距"));
        if (ho == 0.0) return refuse(refusal(" 请输入本紧线段张力机位置值 ho ", "缺少参数", "Text张力机高"));
        if (Tpay == 0.0) return refuse(refusal(" 请输入本紧线段张力机放线张力 ", "缺少参数", "Text放线张力"));
        if (lE == 0.0) return refuse(refusal(" 请输入 l(n+1) ", "缺少参数", "Text临锚距2"));
        if (hE == 0.0) return refuse(refusal(" 请输入 h(n+1) ", "缺少参数", "Text临锚高2"));
        if (Ttight == 0.0) return refuse(refusal(" 请输入本紧线段紧线张力 ", "缺少参数", "Text紧线张力"));

        // 3. Factors and the front conductor.
        const Wire wire{div(in.w, in.A), in.A, in.E};
        // The pay-out and front factors are used here only; the tightening factor also goes into
        // the Layout, where the joints are converted back to stretched lengths.
        const double payFactor = wire.factor(Tpay);
        const double tightFactor = wire.factor(Ttight);
        const double frontFactor = wire.factor(TF);
        out.trace.push_back("放线伸长系数=" + FormatPattern(payFactor, "0.000000"));
        out.trace.push_back("紧线伸长系数=" + f3(tightFactor));
        // The front section's conductor reaching into the junction span (0 without one, whose
        // l(-1) is empty).
        const double frontConductor = div(InclinedCatenaryLength(hF, lF, wire.gamma, div(TF, in.A)), frontFactor);
        // Slot 0 of L and h is the whole junction span between its two towers with a front
        // section, but the stretch from the machine to the first tower without one. U[0] is the
        // conductor already lying there, where the first reel will be joined.
        if (front) {
            L[0] = lJ;
            h[0] = hJ;
            U[0] = finite(frontConductor + B1);
        } else {
            L[0] = lo;
            h[0] = ho;
            U[0] = 0.0;
        }

        // 4. Reel total.
        double reelTotal = 0.0;
        // Starts at 1 because U[0] is conductor of the front section and not on any of these
        // reels.
        for (int i = 1; i <= N; ++i) reelTotal = finite(reelTotal + U[static_cast<std::size_t>(i)]);
        out.trace.push_back("线盘总长=" + f3(reelTotal));

        // 5. Span lengths.
        std::vector<double> Spay(static_cast<std::size_t>(n), 0.0), Stight(static_cast<std::size_t>(n), 0.0);
        // Taken from lo and ho even with a front section, since this section's conductor starts at
        // its machine. L[0] and h[0] serve only the leftover and the joints.
        Spay[0] = wire.unstressed(ho, lo, Tpay);
        Stight[0] = wire.unstressed(ho, lo, Ttight);
        double payTotal = Spay[0], tightTotal = Stight[0];
        out.trace.push_back("放线线长(松弛状态)0=" + f3(Spay[0]));
        out.trace.push_back("紧线线长(松弛状态)0=" + f3(Stight[0]));
        // Ends at n − 1, so the span and height difference of the last table row have no part in
        // the lengths.
        for (int i = 1; i <= n - 1; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            Spay[k] = wire.unstressed(h[k], L[k], Tpay);
            Stight[k] = wire.unstressed(h[k], L[k], Ttight);
            payTotal = finite(payTotal + Spay[k]);
            tightTotal = finite(tightTotal + Stight[k]);
            out.trace.push_back("放线线长(松弛状态)" + std::to_string(i) + "=" + f3(Spay[k]));
            out.trace.push_back("紧线线长(松弛状态)" + std::to_string(i) + "=" + f3(Stight[k]));
        }
        // The stretch from the last tower to the end machine goes into the totals only. Stight
        // therefore ends at the last span between towers, and that is as far as joints are looked
        // for.
        payTotal = finite(payTotal + wire.unstressed(hE, lE, Tpay));
        tightTotal = finite(tightTotal + wire.unstressed(hE, lE, Ttight));
        out.trace.push_back("放线总长(松弛状态)=" + f3(payTotal));
        out.trace.push_back("紧线总长(松弛状态)=" + f3(tightTotal));

        // 6. Reel sufficiency: a need equal to the total passes.
        const double need = finite(finite(payTotal + C) + Lmore);
        // A pay-out length of 5000 with C = 50 and an extra pull of 30 needs 5080: reels of 5080
        // pass, reels of 5070 are refused with 10 m missing.
        if (need > reelTotal)
            return refuse(refusal(" 线盘总长度不足! 请重新调整线盘长度。(缺 " + NumberText(finite(need - reelTotal)) + " m) ",
                                  "检验参数"));

        // 7. Junction sufficiency.
        if (front) {
            // The reserve on the junction side is C at a tension site and the extra pull at a
            // pulling site. Both tests must pass, so the larger of 20 and the cut is held back:
            // with 160 available and a cut of 40, a gap of 130 exceeds 120 and is refused with 10
            // m missing.
            const double gap = finite(finite(lJ - lF) - lo);
            const double available = finite((in.junctionSite == kTensionSite ? C : Lmore) + B1);
            const double margin20 = finite(available - 20.0);
            const double marginCut = finite(available - cut);
            if (gap > margin20)
                return refuse(refusal(" 交界档线长不足! (缺 " + NumberText(finite(gap - margin20)) + " m) ", "检验参数"));
            if (gap > marginCut)
                return refuse(refusal(" 交界档线长不足! (缺 " + NumberText(finite(gap - marginCut)) + " m) ", "检验参数"));
        }

        // 8. The conductor left over.
        const double dLi = finite(finite(payTotal - Spay[0]) - finite(tightTotal - Stight[0]));
        // Without a front section l(-1) and B1 are empty: their terms are 0.
        const double dLo =
            finite(finite(finite(finite(frontConductor + Spay[0]) + B1) - wire.unstressed(h[0], L[0], Ttight)) + C);
        const double B = finite(finite(dLo + dLi) + Lmore);
        out.trace.push_back("ΔLi=" + f3(dLi));
        out.trace.push_back("ΔLo=" + f3(dLo));
        out.trace.push_back("B_余线2=" + f3(B));
        // Not empty after a success, which the window relies on: it reads an empty result box as
        // "nothing calculated".
        out.remaining = FormatPattern(B, "####0.0");

        // Holds copies of all that the orders need, so a later redraw does not depend on what the
        // input boxes contain by then.
        Layout lay;
        lay.reelCount = N;
        lay.reelNumbers = numbers;
        lay.usable = U;
        lay.towerNumbers = tower;
        lay.tightLength = Stight;
        lay.span0 = L[0];
        lay.height0 = h[0];
        lay.payOutTotal = payTotal;
        lay.tightTotal = tightTotal;
        lay.c = C;
        lay.extraPull = Lmore;
        lay.tighteningTension = Ttight;
        lay.A = in.A;
        lay.gamma = wire.gamma;
        lay.tightFactor = tightFactor;
        lay.front = front;
        lay.tensionSiteAtJunction = in.junctionSite == kTensionSite;
        out.layout = std::move(lay);
    } catch (const ArithmeticError&) {
        out.runtimeFailure = true;
    }
    return out;
}

// ---- the reel orders -------------------------------------------------------------------------

std::vector<std::string> ProposalHeaders(const Layout& layout) {
    // Three fixed columns come before the spans, so n towers give n + 2 columns. The window's list
    // and its save count on this position of the span columns.
    std::vector<std::string> h = {"排线次序(按进张力机顺序)", "线盘余线长(m)", "交界档接头位置"};
    for (int i = 1; i <= layout.rows() - 1; ++i)
        h.push_back(SingleText(layout.towerNumbers[static_cast<std::size_t>(i)]) + "—" +
                    SingleText(layout.towerNumbers[static_cast<std::size_t>(i + 1)]) + "接头位置");
    return h;
}

std::vector<int> ProposalColumnWidths(const Layout& layout) {
    // Must yield as many entries as ProposalHeaders, in the same order.
    std::vector<int> w = {2400, 1500, 2100};
    for (int i = 1; i <= layout.rows() - 1; ++i) w.push_back(2100);
    return w;
}

// Each proposal goes through three steps: reels are drawn until the need is met, the last one is
// cut to length, and the joints are placed by walking along the line. The proposals are drawn
// independently, so with few reels the same order can occur twice.
Drawing DrawProposals(const Layout& lay, UniformGenerator& generator) {
    Drawing d;
    const int N = lay.reelCount;
    const int n = lay.rows();
    try {
        for (int c = 1; c <= ProposalCount; ++c) {
            Proposal p;
            // 1.-3. Reels are drawn until the need is covered; the drawing also ends when every
            // reel is in the order (a total exactly equal to the need), never by a hang.
            double remainder = -finite(finite(lay.payOutTotal + lay.extraPull) + lay.c);
            // The remainder starts at minus the need and rises with each reel. A need of 5080 with
            // reels of 2500, 2490 and 2600 runs −5080, −2580, −90, 2510 and stops with 2510 left
            // over.
            while (!(remainder > 0.0) && static_cast<int>(p.reels.size()) < N) {
                int reel = 0;
                for (int tries = 0;; ++tries) {
                    if (tries >= kMaxRedraws) throw ArithmeticError(ArithmeticError::Kind::Overflow, "no reel left");
                    const float r = generator.next();
                    // Gives 1 to N: with N = 10 and r = 0.37 the product 3.7 is cut to 3, which is
                    // reel 4.
                    reel = static_cast<int>(std::floor(static_cast<float>(N) * r)) + 1;
                    bool drawn = false;
                    for (int k : p.reels) drawn = drawn || k == reel;
                    if (!drawn) break;
                }
                const double len = lay.usable[static_cast<std::size_t>(reel)];
                p.reels.push_back(reel);
                p.lengths.push_back(len);
                remainder = finite(remainder + len);
                // The blank before each index is the separator that OrderIndices looks for when
                // the order is saved.
                p.order += " " + std::to_string(reel);
            }
            const int K = static_cast<int>(p.reels.size());
            // The last reel counts only with the part that is needed: of 2600 with 2510 left over,
            // 90 remain. Without the cut the joints would be the same but the conductor would run
            // past the end of the line.
            if (K > 0) p.lengths.back() = finite(p.lengths.back() - remainder);
            p.leftover = remainder;
            p.leftoverText = FormatPattern(remainder, "0.0");
            p.joints.assign(static_cast<std::size_t>(std::max(n, 1)), std::string());
            d.proposals.push_back(p);
            // The proposal is stored first and its joints are written into the stored copy, so an
            // arithmetic failure on the way keeps it with the joints found up to there. The
            // reference holds only until the next push_back.
            Proposal& row = d.proposals.back();

            // 5. Joints: the front conductor, then the reels in their sequence along the line.
            std::vector<int> sequence;  // positions in the order (0-based)
            // The first reel through the tension machine is pulled farthest from it. With that
            // machine at the junction the line therefore meets the reels in reverse, so the order
            // " 3 1 2" is walked as 2, 1, 3.
            if (lay.tensionSiteAtJunction)
                for (int k = K - 1; k >= 0; --k) sequence.push_back(k);
            else
                for (int k = 0; k < K; ++k) sequence.push_back(k);
            const double f = lay.tightFactor;
            // pos is the far end of the span and cum the joint, both measured in unstressed length
            // from the start. For a span of 300 ending at 800 with a joint at 620, the joint lies
            // 120 behind the near end and 180 before the far end, each then multiplied by the
            // factor.
            auto joint = [&](double spanLength, double pos, double cum) {
                return "后" + FormatPattern(finite(finite(spanLength - finite(pos - cum)) * f), "###0.0") + "m " + "前" +
                       FormatPattern(finite(finite(pos - cum) * f), "###0.0") + "m ";
            };
            double cum = lay.usable[0];
            // The same formula as Wire::unstressed, rebuilt from the stored values because the
            // Wire itself is not part of the Layout.
            const double s0 = div(InclinedCatenaryLength(lay.height0, lay.span0, lay.gamma, div(lay.tighteningTension, lay.A)),
                                  lay.tightFactor);
            double pos = s0;
            std::size_t j = 0;  // the place in the sequence
            // When the sequence runs out the conductor ends: no further boundary exists.
            while (cum < pos && j < sequence.size()) {
                // Without a front section the first boundary is the free start of the conductor at
                // 0 and not a joint, so it is passed over silently. With one it is the joint
                // between the front conductor and the first reel.
                if (lay.front || j != 0) row.joints[0] += joint(s0, pos, cum);
                cum = finite(cum + row.lengths[static_cast<std::size_t>(sequence[j])]);
                ++j;
            }
            for (int i = 1; i <= n - 1; ++i) {
                const double S = lay.tightLength[static_cast<std::size_t>(i)];
                pos = finite(pos + S);
                // A reel longer than the span leaves cum beyond pos and the span without a joint;
                // short reels can put several into one span, and their texts are appended. A joint
                // exactly at a tower falls to the next span, since the comparison is strict.
                while (cum < pos && j < sequence.size()) {
                    row.joints[static_cast<std::size_t>(i)] += joint(S, pos, cum);
                    cum = finite(cum + row.lengths[static_cast<std::size_t>(sequence[j])]);
                    ++j;
                }
            }
        }
    } catch (const ArithmeticError&) {
        d.failed = true;
    }
    return d;
}

// Undoes the order text built by DrawProposals, because a row of the list keeps the order only as
// text. Several blanks in a row count as one separator, and the last index runs to the end of the
// text.
std::vector<int> OrderIndices(const std::string& order) {
    std::vector<int> out;
    std::size_t p = 0;
    while (p < order.size() && static_cast<int>(out.size()) < MaxReels) {
        if (order[p] == ' ') {
            ++p;
            continue;
        }
        const std::size_t end = order.find(' ', p);
        const std::string index = order.substr(p, end == std::string::npos ? std::string::npos : end - p);
        out.push_back(static_cast<int>(LeadingNumber(index)));
        p = end == std::string::npos ? order.size() : end;
    }
    return out;
}

}  // namespace kesta::calc::j::reel_layout

/*
 * Works out how the wire of a tension section is tightened in two or three stages: equivalent
 * spans first, then stresses and the temperature range allowed for the last stage. CommonChecks
 * turns tower numbers into row positions and loads spans and height differences into Members.
 * Step1 reduces those rows to ruling spans and angles, which Step2 reads back from the same
 * Members, so Step1 has to run on the current rows before Step2. Wrong input comes back as a
 * Failure value, while arithmetic faults leave as ArithmeticError.
 */
#include "calc/l/sectional_tightening.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::sectional_tightening {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::LeadingNumber;
using common::powChecked;
using common::sqrtChecked;

namespace {

const char* const Missing = "缺少参数";
const char* const MissingShort = "缺参数";
const char* const Wrong = "参数错误";
const char* const Irregular = "参数不规范";

Failure info(std::string message, std::string title, std::string focus = {}) {
    return Failure{std::move(message), std::move(title), MessageStyle::Information, std::move(focus), 0, -1};
}

Failure gridFailure(std::string message, std::string title, int row, int column) {
    return Failure{std::move(message), std::move(title), MessageStyle::Information, GridName, row, column};
}

}  // namespace

Failure RuntimeFailure() { return info("数据有误,无法继续计算!", Wrong); }

// ---- the common checks ------------------------------------------------------------------------

CommonOutcome CommonChecks(const TowerInputs& in, std::span<const SpanRow> rows, Members& members) {
    CommonOutcome out;
    // Fills the same outcome that is returned on success, so a refusal after pass 2 still carries
    // the positions found; a caller has to look at failure before using them.
    auto fail = [&](Failure f) {
        out.failure = std::move(f);
        return out;
    };
    const bool three = in.stageCount == 3;
    // Zero counts as not entered in these boxes, so a tower numbered 0 cannot be chosen as a start
    // or an end. The coefficient is not used until step 2, but the first press already requires
    // it.
    if (in.expansionCoefficient == 0) return fail(info(" 请输入: 架空线线膨胀系数(1/℃) ", Missing, "Combo膨胀"));
    if (in.start == 0) return fail(info(" 请输入开始杆号 ", Missing, "Text开始杆号"));
    if (in.end1 == 0) return fail(info(" 请输入第一段结束杆号 ", Missing, "Text结束杆号1"));
    if (in.end2 == 0) return fail(info(" 请输入第二段结束杆号 ", Missing, "Text结束杆号2"));
    if (three && in.end3 == 0) return fail(info(" 请输入第三段结束杆号 ", Missing, "Text结束杆号3"));
    if (in.sectionEnd == 0) return fail(info(" 请输入耐张段结束杆号 ", Missing, "Text结束杆号段"));
    if (rows.empty()) return fail(gridFailure(" 请在档距表中输入参数 ", MissingShort, 0, -1));

    // Pass 1: the tower numbers.
    const int n = static_cast<int>(rows.size());
    // Held in single precision for the duplicate test, so numbers that differ only beyond that
    // precision count as the same tower: 16777216 and 16777217 collide.
    std::vector<float> towers;
    for (int r = 1; r <= n; ++r) {
        const SpanRow& row = rows[static_cast<std::size_t>(r - 1)];
        if (row.towerNo.empty()) return fail(gridFailure(" 档距表中缺少杆号 ", MissingShort, r, 0));
        // The test for an empty number comes first, so row 101 without a number is reported as
        // missing, while row 101 with a number throws.
        if (r > MaxRows) throw ArithmeticError(ArithmeticError::Kind::Overflow, "more rows than the span table holds");
        towers.push_back(SingleOf(row.towerNo));
    }
    // Duplicates, over every row of the table.
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (towers[static_cast<std::size_t>(i)] == towers[static_cast<std::size_t>(j)])
                return fail(gridFailure(" 杆号 " + SingleText(towers[static_cast<std::size_t>(i)]) + " 重复! ", "检验", 0, -1));

    // Pass 2: where the boxes' towers stand.
    Positions& p = out.positions;
    for (int r = 1; r <= n; ++r) {
        // Matching is done in double precision, unlike the duplicate test. Positions are 1-based
        // and stay at -1 when no row matches, which the tests after the loop rely on.
        const double v = LeadingNumber(rows[static_cast<std::size_t>(r - 1)].towerNo);
        if (v == in.start) p.start = r;
        if (v == in.end1) p.end1 = r;
        if (v == in.end2) p.end2 = r;
        if (three && v == in.end3) p.end3 = r;
        if (v == in.sectionEnd) p.sectionEnd = r;
    }
    if (p.start < 0) return fail(info(" 找不到开始杆号“" + in.startText + "” ", Wrong));
    if (p.end1 < 0) return fail(info(" 找不到第一段结束杆号“" + in.end1Text + "” ", Wrong));
    if (p.end2 < 0) return fail(info(" 找不到第二段结束杆号“" + in.end2Text + "” ", Wrong));
    if (three && p.end3 < 0) return fail(info(" 找不到第三段结束杆号“" + in.end3Text + "” ", Wrong));
    if (p.sectionEnd < 0) return fail(info(" 找不到耐张段结束杆号“" + in.sectionEndText + "” ", Wrong));
    if (p.start >= p.end1) return fail(info(" 结束杆号1应在开始杆号之后! ", Wrong, "Text结束杆号1"));
    if (p.end1 >= p.end2) return fail(info(" 结束杆号应在前一段结束杆号之后 ", Irregular, "Text结束杆号2"));
    if (!three) {
        // The section has to end inside the last stage, whose end row is included: with end1 at
        // row 4 and end2 at row 8, rows 5 to 8 pass. This also keeps sectionEnd - 1 below last, so
        // Step1 sums only rows whose spans were checked in pass 3.
        if (p.sectionEnd <= p.end1 || p.sectionEnd > p.end2)
            return fail(info(" 耐张段结束杆号应在第一段与第二段结束杆号之间 ", Irregular, "Text结束杆号段"));
    } else {
        if (p.end2 >= p.end3) return fail(info(" 结束杆号应在前一段结束杆号之后 ", Irregular, "Text结束杆号3"));
        if (p.sectionEnd <= p.end2 || p.sectionEnd > p.end3)
            return fail(info(" 耐张段结束杆号应在第二段与第三段结束杆号之间 ", Irregular, "Text结束杆号段"));
    }
    p.last = three ? p.end3 : p.end2;

    // Pass 3: the spans and height differences of rows S..L.
    for (int r = p.start; r <= p.last; ++r) {
        const SpanRow& row = rows[static_cast<std::size_t>(r - 1)];
        // A row holds the span from its tower to the next one, so the span of the last tower
        // enters no sum. An invalid value there is tolerated and RowSpan keeps its earlier
        // content; in the other rows it is refused.
        const bool valid = IsNumericText(row.span) && LeadingNumber(row.span) > 0;
        if (valid) {
            members.RowSpan[static_cast<std::size_t>(r)] = LeadingNumber(row.span);
        } else if (r != p.last) {
            return fail(gridFailure(row.towerNo + " 杆档距无效! ", Wrong, r, 1));
        }
        members.RowHeightDiff[static_cast<std::size_t>(r)] = LeadingNumber(row.heightDiff);
    }
    return out;
}

// ---- step 1 -----------------------------------------------------------------------------------

RulingSpan RangeRulingSpan(const Members& members, int first, int last) {
    // Worked example for one row with l = 400 and h = 300: d = 500, c = 0.8, A = 500, B = 0.64 ·
    // 400³ = 40960000 and C = 400. The ratio is 0.8, √(B / C) is 320, and the ruling span is 320 /
    // 0.8 = 400.
    double A = 0, B = 0, C = 0;
    for (int r = first; r <= last; ++r) {
        const double l = members.RowSpan[static_cast<std::size_t>(r)];
        const double h = members.RowHeightDiff[static_cast<std::size_t>(r)];
        const double d = sqrtChecked(finite(powChecked(h, 2) + powChecked(l, 2)));
        const double c = div(l, d);
        A = finite(A + div(l, c));
        B = finite(B + finite(powChecked(c, 2) * powChecked(l, 3)));
        C = finite(C + l);
    }
    // Since l / c equals d, A is the sum of the sloped lengths. The ratio is therefore 1 for level
    // spans, which gives angle 0, and drops below 1 as soon as a height difference appears.
    const double ratio = div(C, A);
    RulingSpan out;
    out.angle = common::ArcCos(ratio);
    out.span = div(sqrtChecked(div(B, C)), ratio);
    return out;
}

std::string RulingSpanText(double span) { return common::FormatPattern(span, "####0.000"); }

std::string Step1(const Positions& p, Members& members, std::string* sectionText) {
    // The end tower's own row is left out because its span leads beyond the range. With start,
    // end1, sectionEnd and end2 at rows 1, 4, 6 and 7, the section sums rows 1 to 5, stage 1 rows
    // 1 to 3 and stage 2 rows 4 to 6.
    const RulingSpan section = RangeRulingSpan(members, p.start, p.sectionEnd - 1);
    members.SectionAngle = section.angle;
    members.SectionRulingSpan = section.span;
    const std::string text = RulingSpanText(section.span);
    if (sectionText) *sectionText = text;
    const RulingSpan stage1 = RangeRulingSpan(members, p.start, p.end1 - 1);
    members.StageAngle[1] = stage1.angle;
    members.StageRulingSpan[1] = stage1.span;
    const RulingSpan stage2 = RangeRulingSpan(members, p.end1, p.end2 - 1);
    members.StageAngle[2] = stage2.angle;
    members.StageRulingSpan[2] = stage2.span;
    return text;
}

// ---- step 2 -----------------------------------------------------------------------------------

std::optional<Failure> Step2Checks(const StressInputs& in) {
    const bool three = in.stageCount == 3;
    const auto& t = in.temperature;
    const auto& s = in.stress;
    // A missing temperature is recognised by its text, because 0 ℃ is a usable value; a missing
    // stress is recognised by the value 0. The first failure is returned, so the comparisons
    // further down work on complete entries.
    if (in.wireText.empty()) return info(" 请选择张紧架空线 ", Missing, "Combo对象");
    if (in.temperatureText[0].empty()) return info(" 请输入第一次紧线时的温度 ", Missing, "Text温度1");
    if (in.temperatureText[1].empty()) return info(" 请输入第二次紧线时的温度 ", Missing, "Text温度2");
    if (three && in.temperatureText[2].empty()) return info(" 请输入第三次紧线时的温度 ", Missing, "Text温度3");
    if (s[0] == 0) return info(" 请输入第一次紧线温度所对应的架空线水平应力 ", Missing, "Text应力段1");
    if (s[1] == 0) return info(" 请输入第二次紧线温度所对应的架空线水平应力 ", Missing, "Text应力段2");
    if (three && s[2] == 0) return info(" 请输入第三次紧线温度所对应的架空线水平应力 ", Missing, "Text应力段3");
    const char* sameTemp2 = " 设计应力2错误，温度相同时应力也应相同 ";
    const char* sameTemp3 = " 设计应力3错误，温度相同时应力也应相同 ";
    const char* warmer2 = " 设计应力2错误，温度较高时应力应该较小 ";
    const char* colder2 = " 设计应力2错误，温度较低时应力应该较大 ";
    const char* warmer3 = " 设计应力3错误，温度较高时应力应该较小 ";
    const char* colder3 = " 设计应力3错误，温度较低时应力应该较大 ";
    if (t[0] == t[1] && s[0] != s[1]) return info(sameTemp2, Wrong, "Text应力段2");
    if (three && t[0] == t[2] && s[0] != s[2]) return info(sameTemp3, Wrong, "Text应力段3");
    if (three && t[1] == t[2] && s[1] != s[2]) return info(sameTemp3, Wrong, "Text应力段3");
    // A warmer stage needs a strictly smaller stress: after 10 ℃ with 60 MPa, 20 ℃ with 60 MPa is
    // refused. Stage 3 is compared with both earlier stages, and the message always names the
    // later stage of the pair.
    if (t[1] > t[0] && s[1] >= s[0]) return info(warmer2, Wrong, "Text应力段2");
    if (t[1] < t[0] && s[1] <= s[0]) return info(colder2, Wrong, "Text应力段2");
    if (three && t[2] > t[0] && s[2] >= s[0]) return info(warmer3, Wrong, "Text应力段3");
    if (three && t[2] < t[0] && s[2] <= s[0]) return info(colder3, Wrong, "Text应力段3");
    if (three && t[2] > t[1] && s[2] >= s[1]) return info(warmer3, Wrong, "Text应力段3");
    if (three && t[2] < t[1] && s[2] <= s[1]) return info(colder3, Wrong, "Text应力段3");
    return std::nullopt;
}

std::optional<double> SolveStateEquation(const WireData& wire, double gamma, double sigmaM, double tm, double t,
                                         double l, double beta, double sigma0, int* updates) {
    const double E = wire.modulus;
    const double alpha = wire.expansionCoefficient;
    const double c = std::cos(beta);
    const double D = finite(finite(finite(E * powChecked(gamma, 2)) * powChecked(l, 2)) * powChecked(c, 3));
    // At t = tm the thermal term vanishes and sigmaM itself solves the equation. With sigmaM = 100
    // and D = 2400000, K is 100 - 10 = 90, and 100³ - 90 · 100² - 100000 = 0.
    const double K = finite(finite(sigmaM - div(D, finite(24 * powChecked(sigmaM, 2)))) -
                            finite(finite(finite(alpha * E) * c) * finite(t - tm)));
    double sigma = sigma0;
    int counter = 0;
    for (;;) {
        // Newton step for σ³ - Kσ² - D / 24 = 0. With K = 90, D / 24 = 100000 and σ = 110, f is
        // 142000 and fd is 16500, so the step is about 8.61 and σ moves to about 101.39.
        const double f = finite(finite(powChecked(sigma, 3) - finite(K * powChecked(sigma, 2))) - D / 24);
        const double fd = finite(finite(3 * powChecked(sigma, 2)) - finite(finite(2 * K) * sigma));
        const double step = div(f, fd);
        sigma = finite(sigma - step);
        ++counter;
        if (updates) *updates = counter;
        // The count is tested before the tolerance, so update 1001 gives nullopt even when its
        // step would have been small enough.
        if (counter > MaxUpdates) return std::nullopt;
        if (std::fabs(step) <= StepTolerance) return sigma;
    }
}

std::string TighteningStressText(double sigma) { return common::FormatPattern(sigma, "######0.00"); }

namespace {

double solved(const WireData& wire, double gamma, double sigmaM, double tm, double t, double l, double beta,
              double sigma0) {
    const std::optional<double> s = SolveStateEquation(wire, gamma, sigmaM, tm, t, l, beta, sigma0);
    // Turns a missing solution into an ArithmeticError, so a solve that does not settle ends Step2
    // the same way as a division by zero.
    if (!s) throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "state equation: no convergence");
    return *s;
}

}  // namespace

void Step2(const StressInputs& in, const WireData& wire, Members& m, Step2Output& out) {
    const bool three = in.stageCount == 3;
    const int last = three ? 3 : 2;  // the last stage, 1-based
    // The planned temperature and design stress of the last stage are the known state from which
    // the stresses of the earlier stages are derived.
    const double tn = in.temperature[static_cast<std::size_t>(last - 1)];
    const double sn = in.stress[static_cast<std::size_t>(last - 1)];
    auto tk = [&](int k) { return in.temperature[static_cast<std::size_t>(k - 1)]; };
    auto sk = [&](int k) { return in.stress[static_cast<std::size_t>(k - 1)]; };

    // The tightening stresses.
    const double gamma = div(wire.weight, wire.area);
    // Carries the state (tn, sn) to the temperature of stage 1, using that stage's own ruling span
    // and angle from Step1. The stage's design stress serves only as the starting value of the
    // iteration.
    m.TighteningStress[1] = solved(wire, gamma, sn, tn, tk(1), m.StageRulingSpan[1], m.StageAngle[1], sk(1));
    out.tighteningStress[0] = TighteningStressText(m.TighteningStress[1]);
    if (three) {
        m.TighteningStress[2] = solved(wire, gamma, sn, tn, tk(2), m.StageRulingSpan[2], m.StageAngle[2], sk(2));
        out.tighteningStress[1] = TighteningStressText(m.TighteningStress[2]);
        out.tighteningStress[2] = in.stressText[2];
    } else {
        // The last stage is tightened at its design stress, so the entered text is passed on as
        // typed instead of being formatted again.
        out.tighteningStress[1] = in.stressText[1];
    }
    out.trace.push_back("紧线应力1=" + *out.tighteningStress[0]);
    out.trace.push_back("紧线应力2=" + *out.tighteningStress[1]);

    // The temperature window of the last stage: from tn one degree at a time, until stage k's
    // stress departs from the section's design stress by more than the limit, or the reach.
    auto search = [&](int k, double direction) {
        double t = tn;
        for (;;) {
            t = t + direction;
            // x is the stress of the whole section at t, reached from stage k's design state; y is
            // the stress of stage k alone, reached from its tightening stress. Using x as the
            // start value for y means x has to be solved first.
            const double x = solved(wire, gamma, sk(k), tk(k), t, m.SectionRulingSpan, m.SectionAngle, sn);
            const double y = solved(wire, gamma, m.TighteningStress[static_cast<std::size_t>(k)], tk(k), t,
                                    m.StageRulingSpan[static_cast<std::size_t>(k)],
                                    m.StageAngle[static_cast<std::size_t>(k)], x);
            // The deviation is relative to x: for x = 60, y = 60.4 gives about 0.0067 and passes,
            // while y = 60.5 gives about 0.0083 and ends the search.
            const bool fails = std::fabs(div(finite(y - x), x)) > DeviationLimit;
            if (fails) break;
            if (direction < 0 ? t <= tn - WindowReach : t >= tn + WindowReach) break;
        }
        // Steps back to the temperature before the one that ended the loop. With tn = 20 and
        // direction -1, a deviation over the limit at 17 gives 18, and one already at 19 gives 20.
        return t - direction;
    };
    const double low1 = search(1, -1.0);
    out.lowest = common::NumberText(low1);
    if (three) {
        const double low2 = search(2, -1.0);
        // The range has to suit both earlier stages, so the higher low and the lower high are
        // kept: lows of 16 and 18 give 18, highs of 24 and 23 give 23.
        if (LeadingNumber(*out.lowest) < low2) out.lowest = common::NumberText(low2);
    }
    const double high1 = search(1, +1.0);
    out.highest = common::NumberText(high1);
    if (three) {
        const double high2 = search(2, +1.0);
        if (LeadingNumber(*out.highest) > high2) out.highest = common::NumberText(high2);
    }
    // The explicit length keeps the NUL character in the item; building the string from the bare
    // literal would stop in front of it.
    out.trace.push_back(std::string("\r\0", 2));
    out.trace.push_back(std::string("\r\0", 2));
}

}  // namespace kesta::calc::l::sectional_tightening

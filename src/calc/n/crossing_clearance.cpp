/*
 * Works out the clearance at a crossing, at observation and at 70 ℃, from texts and numbers
 * gathered by the window. Calculate runs first checks, finds the towers in the span table, reduces
 * the section to a ruling span, runs the second checks, and only then computes tensions and
 * clearances. The first failed check ends the run, so later steps rely on the earlier ones having
 * passed. Arithmetic goes through checked helpers, while failed checks come back as data.
 */
#include "calc/n/crossing_clearance.h"

#include <cmath>
#include <stdexcept>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::n::crossing_clearance {

using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

// The limit for θ, θ1 and θ2: strictly inside it the tangent is finite and rises with the angle.
constexpr double HalfPi = common::Pi / 2;

CalcFailure failure(std::string message, const char* title, const char* focus,
                    MessageStyle style = MessageStyle::Information) {
    return CalcFailure{std::move(message), title, style, focus};
}

std::string clearanceText(double v) { return common::FormatPattern(v, "########0.000"); }

}  // namespace

std::string SpanCellText(const std::string& text) { return common::NumberText(std::fabs(common::LeadingNumber(text))); }

int WholeTower(const std::string& text) {
    const double v = std::nearbyint(common::LeadingNumber(text));
    // Written as a negated range test so that a value that is not a number fails too. The bounds
    // are those of a 32-bit int, which keeps the cast below defined.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "tower number");
    return static_cast<int>(v);
}

// S1 adds up the sloping lengths span / cos, so S0 / S1 is the cosine of the representative angle.
// A single span of 400 with height 300 has cosine 0.8, S1 = 500 and S2 = 40960000; √(40960000 /
// 400) = 320, and 320 / 0.8 gives back 400.
Ruling RulingOf(const std::vector<SpanRow>& spans) {
    double S0 = 0, S1 = 0, S2 = 0;
    for (const SpanRow& s : spans) {
        const double c = div(s.span, sqrtChecked(finite(finite(s.span * s.span) + finite(s.height * s.height))));
        S0 = finite(S0 + s.span);
        S1 = finite(S1 + div(s.span, c));
        S2 = finite(S2 + finite(finite(std::pow(s.span, 3)) * finite(c * c)));
    }
    const double ratio = div(S0, S1);
    return Ruling{div(sqrtChecked(div(S2, S0)), ratio), common::ArcCos(ratio)};
}

// Solves y³ + A·y² + C = 0 for the tension by Newton's method, starting from H. With no
// temperature rise, A is K / (24H²) − H, and H itself is the root.
std::optional<double> TensionAt70(double H, double t, const Ruling& ruling, double w, double S, double E,
                                  double alpha, double epsilon) {
    const double c = std::cos(ruling.angle);
    const double K = finite(finite(finite(w * w) * finite(ruling.span * ruling.span)) * finite(finite(E * S) *
                                                                                              finite(c * c * c)));
    // Creep is turned into degrees by ε / α: 0.0004 / 0.00002 is 20, so an observation at 30 ℃
    // gives a rise of 60.
    const double rise = finite(70 - t + div(epsilon, alpha));
    const double A = finite(finite(div(K, finite(24 * finite(H * H))) - H) + finite(rise * finite(finite(E * alpha) * finite(S * c))));
    const double C = -K / 24;
    double y = H, previous = 0;
    // Starting previous at 0 lets the first pass run; afterwards the loop ends once a step changes
    // y by no more than 1e-7.
    for (int steps = 0; std::fabs(previous - y) > 1e-7;) {
        previous = y;
        const double y2 = finite(y * y);
        y = finite(y - div(finite(finite(y2 * y) + finite(A * y2)) + C, finite(finite(3 * y2) + finite(finite(2 * A) * y))));
        if (++steps > MaxSteps) return std::nullopt;
    }
    return y;
}

Outcome Calculate(const Inputs& in) {
    Outcome out;
    // Returns a copy of the whole outcome, so trace items already made travel with the failure.
    auto stop = [&](CalcFailure f) {
        out.failure = std::move(f);
        return out;
    };

    // The first checks.
    if (common::LeadingNumber(in.startTowerText) == 0) return stop(failure("请选择开始杆号", "缺少参数", "Text开始杆号"));
    if (common::LeadingNumber(in.endTowerText) == 0) return stop(failure("请选择结束杆号", "缺少参数", "Text结束杆号"));
    // The number is rounded before the test, so "0.4" counts as missing here, whereas the table
    // search below uses the unrounded number.
    if (WholeTower(in.observingTowerText) == 0) return stop(failure(" 请输入: 观测端杆号 ", "缺参数", "Text观测杆号"));
    if (WholeTower(in.observedTowerText) == 0) return stop(failure(" 请输入: 被观测端杆号 ", "缺参数", "Text被测杆号"));
    if (in.relativeHeight.empty()) return stop(failure(" 请输入: 观测端相对被观测端高低 ", "缺参数", ""));
    if (in.rows.empty()) return stop(failure(" 请在档距表中输入参数 ", "缺参数", GridName));
    if (in.alpha == 0) return stop(failure(" 请输入: 架空线温度线膨胀系数 ", "缺参数", "Combo膨胀"));
    if (in.epsilon == 0) return stop(failure(" 请输入: 架空线单位蠕变伸长率 ", "缺参数", "Combo蠕变"));

    // Repeated tower numbers, compared as single-precision values, anywhere in the table.
    const int n = static_cast<int>(in.rows.size());
    // Raised as an exception, not returned as a failed check.
    if (n > MaxRows) throw std::out_of_range("more rows than the span table holds");
    std::vector<float> towers(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) towers[static_cast<std::size_t>(i)] = static_cast<float>(in.rows[static_cast<std::size_t>(i)].tower);
    // Numbers that differ only beyond single precision count as repeated, such as 16777216 and
    // 16777217. Passing this test also means that the search below can match at most one row for a
    // tower.
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (towers[static_cast<std::size_t>(i)] == towers[static_cast<std::size_t>(j)])
                return stop(failure(" 杆号 " + common::SingleText(towers[static_cast<std::size_t>(i)]) + " 重复! ", "检验",
                                    GridName));

    // The four towers (0-based rows; -1 until found).
    const double startTower = common::LeadingNumber(in.startTowerText);
    const double endTower = common::LeadingNumber(in.endTowerText);
    const double observingTower = common::LeadingNumber(in.observingTowerText);
    const double observedTower = common::LeadingNumber(in.observedTowerText);
    int start = -1, end = -1, observing = -1, observed = -1;
    for (int r = 0; r < n; ++r) {
        const double tower = in.rows[static_cast<std::size_t>(r)].tower;
        if (tower == startTower) start = r;
        if (tower == endTower) end = r;
        if (tower == observingTower) observing = r;
        if (tower == observedTower) observed = r;
    }
    if (start < 0) return stop(failure(" 档距表中找不到开始杆号“" + in.startTowerText + "” ", "参数错误", "Text开始杆号"));
    if (end < 0) return stop(failure(" 档距表中找不到结束杆号“" + in.endTowerText + "” ", "参数错误", "Text结束杆号"));
    // Compares row positions, not tower numbers: the order of the table decides which tower comes
    // first.
    if (end <= start) return stop(failure(" 结束杆号应在开始杆号之后! ", "参数错误", "Text结束杆号"));
    if (observing < 0) return stop(failure(" 找不到观测端杆号“" + in.observingTowerText + "” ", "参数错误", "Text观测杆号"));
    if (observed < 0) return stop(failure(" 找不到被观测端杆号“" + in.observedTowerText + "” ", "参数错误", "Text被测杆号"));
    if (observing < start || observing > end) return stop(failure(" 观测端杆号应在耐张段范围内 ", "参数错误", "Text观测杆号"));
    if (observed < start || observed > end) return stop(failure(" 被观测端杆号应在耐张段范围内 ", "参数错误", "Text被测杆号"));
    if (std::abs(observing - observed) != 1) return stop(failure(" 观测端杆号与被观测端杆号应相邻! ", "参数错误", "Text观测杆号"));

    // The section, in single precision as the table keeps it; the end row's span takes no part.
    std::vector<float> span(static_cast<std::size_t>(n)), height(static_cast<std::size_t>(n));
    for (int r = start; r <= end; ++r) {
        const SpanRow& row = in.rows[static_cast<std::size_t>(r)];
        if (row.span > 0)
            span[static_cast<std::size_t>(r)] = static_cast<float>(row.span);
        else if (r != end) {
            CalcFailure f = failure(common::SingleText(static_cast<float>(row.tower)) + " 杆档距无效!", "参数错误", GridName);
            // The row is counted from 1, because the window takes 0 as no row to select; the
            // column is counted from 0, so 1 is the span.
            f.row = r + 1;
            f.column = 1;
            return stop(f);
        }
        height[static_cast<std::size_t>(r)] = static_cast<float>(row.height);
    }

    // The observed span: the one stored in the row of the tower that comes first.
    const int k = observed == observing + 1 ? observing : observed;
    const double l = span[static_cast<std::size_t>(k)];
    // Table heights carry no sign, so the chosen text supplies it: h is positive when the
    // observing end is the lower one.
    const double h = in.relativeHeight == Lower ? height[static_cast<std::size_t>(k)] : -height[static_cast<std::size_t>(k)];

    std::vector<SpanRow> section;
    for (int r = start; r < end; ++r)
        section.push_back(SpanRow{0, span[static_cast<std::size_t>(r)], height[static_cast<std::size_t>(r)]});
    const Ruling ruling = RulingOf(section);
    out.trace.push_back("代表档距=" + common::FormatPattern(ruling.span, "0.000"));

    // The second checks.
    const bool angleMethod = in.method == AngleMethod;
    if (in.method != UnequalLength && !angleMethod) return stop(failure(" 请先选择观测方法 ", "缺少参数", ""));
    if (in.a == 0) return stop(failure(" 请输入:观测端仪镜至悬挂点竖直距离a(m) ", "缺少参数", "Text异长法a"));
    if (!angleMethod && in.b == 0) return stop(failure(" 请输入:被观测端观测值b(m) ", "缺少参数", "Text异长法b"));
    if (angleMethod && in.theta == 0) return stop(failure(" 请输入:角度法观测值θ ", "缺少参数", "MaskEdBox_θ"));
    if (angleMethod && std::fabs(in.theta) >= HalfPi) return stop(failure(" θ 应在正负90度以内 ", "参数错误", "MaskEdBox_θ"));
    if (!in.temperatureGiven) return stop(failure(" 请输入: 弛度观测时导线的温度(℃) ", "缺少参数", "Text温度"));
    if (in.x == 0) return stop(failure(" 请输入: 交叉跨越点到较近杆塔的水平距离(m) ", "缺少参数", "Text距离x"));
    if (in.x > l / 2)
        return stop(failure(" 交叉跨越点到较近杆塔的水平距离不应大于档距的一半 " + common::NumberText(l / 2) + "m", "参数错误",
                            "Text距离x"));
    if (std::fabs(in.theta1) >= HalfPi) return stop(failure(" θ1 应在正负90度以内 ", "参数错误", "MaskEdBox_θ1"));
    if (std::fabs(in.theta2) >= HalfPi) return stop(failure(" θ2 应在正负90度以内 ", "参数错误", "MaskEdBox_θ2"));
    // With both angles inside ±90 degrees, this order makes the difference of their tangents
    // positive, on which the clearance below is built.
    if (in.theta1 <= in.theta2) return stop(failure(" θ1 应大于 θ2 ", "参数错误", "MaskEdBox_θ1"));
    if (in.D == 0) return stop(failure(" 请输入:交叉跨越点到观测仪镜的水平距离(m) ", "缺少参数", "Text视距"));

    // The angle method's intercept at the observed end.
    double b = in.b;
    if (angleMethod) {
        // The sight line starts a below the observing attachment and rises by l · tan θ, while the
        // observed attachment lies h higher. What remains between them is b, and its root is taken
        // below, so it must be positive.
        b = finite(finite(in.a - finite(l * std::tan(in.theta))) + h);
        if (b <= 0)
            return stop(failure(" 被观测端竖直截距小于零,请检查数据是否有误 ", "计算中断", "", MessageStyle::Plain));
    }

    // The tension at observation: H = w · l² / (8 · f · cos φ), f = (√a + √b)² / 4.
    const double cosPhi = div(l, sqrtChecked(finite(h * h + l * l)));
    const double root = finite(sqrtChecked(in.a) + sqrtChecked(b));
    // The 8 and the 4 of the formula cancel to 0.5. With a = 4, b = 9, l = 400, h = 0 and w = 10,
    // root² is 25 and H = 800000 / 25 = 32000, the same as with f = 6.25.
    const double H = div(finite(finite(0.5 * l * l) * in.w), finite(finite(root * root) * cosPhi));

    const std::optional<double> H70 = TensionAt70(H, in.t, ruling, in.w, in.S, in.E, in.alpha, in.epsilon);
    if (!H70) {
        out.noSolution = true;
        return out;
    }

    // The sag at x is w · x · (l − x) / (2 · H · cos φ), so the growth is its difference between
    // the two tensions. It is the same measured from either tower. With w = 10, x = 100, l = 400
    // and cos φ = 1, H = 32000 gives 4.6875 m and 25000 gives 6 m, a growth of 1.3125 m.
    const double growth = finite(div(finite(finite(in.w * in.x) * finite(l - in.x)), finite(2 * cosPhi)) *
                                 finite(div(1, *H70) - div(1, H)));
    // Both sight lines start at the instrument, so its own height cancels out: tangents of 0.3 and
    // 0.1 at D = 50 give 10 m.
    const double z = finite(finite(std::tan(in.theta1) - std::tan(in.theta2)) * in.D);
    out.trace.push_back("Ht=" + common::FormatPattern(H, "0.000"));
    out.trace.push_back("H70=" + common::FormatPattern(*H70, "0.000"));
    // The growth is taken from the unrounded clearance; rounding to three decimals happens only in
    // the texts, and the two tensions are kept in full.
    out.results = Results{clearanceText(z), clearanceText(finite(z - growth)), H, *H70};
    return out;
}

}  // namespace kesta::calc::n::crossing_clearance

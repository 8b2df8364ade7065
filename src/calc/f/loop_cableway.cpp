/*
 * Checks the input of a loop cableway and computes rope tensions and support forces as
 * ready-to-show texts. Check stops at the first failing input and says where the focus goes.
 * Compute finds the largest span, solves the state-change equation there for three load cases, and
 * carries each resulting horizontal tension to the supports through their heights. The traction
 * forces follow from the span slopes, and tensions and forces together fill twenty rows of support
 * forces. Rows stay numeric with optional cells until the end, because later rows compare earlier
 * ones. Trace items are appended along the way, so their order is the order of the calculation.
 */
#include "calc/f/loop_cableway.h"

#include <cmath>

#include "calc/f/rope_state_change.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::f::loop_cableway {

using common::ArithmeticError;
using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

// Multiplies the loads behind the rope tensions (P计) and the support forces (G). The traction
// loads P牵单 and P牵多 are formed without it.
constexpr double ImpactFactor = 1.31;
// 90° and 20° as the window's degree conversion gives them.
constexpr double RightAngle = 282.7433388230811 / 180;
constexpr double SteepestChord = 62.8318530717958 / 180;
// The piece counts are 16-bit whole numbers.
constexpr double MaxCount = 32767;

// Row and column stay 0 for a text box; grid failures pass the cell, counted from 1.
CalcFailure missing(std::string message, const char* focus, int row = 0, int column = 0) {
    return CalcFailure{std::move(message), "缺少参数", MessageStyle::Plain, focus, row, column};
}

CalcFailure wrong(std::string message, const char* focus, int row = 0, int column = 0) {
    return CalcFailure{std::move(message), "参数错误", MessageStyle::Plain, focus, row, column};
}

// A count that must fit a 16-bit whole number.
int count16(double v) {
    // The negated comparison also refuses NaN, which would otherwise reach the cast. The cast
    // truncates, so callers that divide take the floor first.
    if (!(v <= MaxCount) || v < -MaxCount - 1) throw ArithmeticError(ArithmeticError::Kind::Overflow, "count overflow");
    return static_cast<int>(v);
}

std::string fixed3(double v) { return common::FormatPattern(v, "0.000"); }
std::string fixed1(double v) { return common::FormatPattern(v, "0.0"); }

void item(std::vector<std::string>& trace, const std::string& name, double v) { trace.push_back(name + fixed3(v)); }
// Two line ends close a block of the trace and leave a blank line before the next one.
void lineEnds(std::vector<std::string>& trace) {
    trace.push_back(LineEnd);
    trace.push_back(LineEnd);
}

// One row of the support-force grid as numbers: a value per support column, or none.
using Row = std::vector<std::optional<double>>;

// Slopes are held as cosine and sine of each span's chord, with index i for span i and element 0
// unused. A positive sine means that the span rises to the right.
struct Geometry {
    int n = 0;
    std::array<double, MaxSpans + 2> L{}, cosβ{}, sinβ{};
    double cosα1 = 0, sinα1 = 0, cosα末 = 0, sinα末 = 0;
    // The column of support k (1 to n+1) in a row: inner supports stand at k, the legs of the
    // first support at 0 and 1, those of the last at n+1 and n+2.
    int columns() const { return n + 3; }
};

// Horizontal force per column from the support tensions T, which are indexed 1 to n+1. Each end
// support has two legs: the outer one uses the anchor angle α, the inner one the slope of the
// adjoining span.
Row horizontal(const Geometry& g, const std::vector<double>& T, bool returnRope = false) {
    const int n = g.n;
    Row r(static_cast<std::size_t>(g.columns()));
    r[0] = finite((1 - g.cosα1) * T[1]);
    r[1] = finite((1 - g.cosβ[1]) * T[1]);
    for (int k = 2; k <= n; ++k) {
        // With equal slopes on both sides c is 1, leaving a tenth of the tension. The return rope
        // swaps the two spans' roles, so a change of slope that raises c for one rope lowers it
        // for the other.
        const double c = returnRope ? g.cosβ[k] + 1 - g.cosβ[k - 1] : g.cosβ[k - 1] + 1 - g.cosβ[k];
        r[static_cast<std::size_t>(k)] = finite(c * 0.1 * T[static_cast<std::size_t>(k)]);
    }
    r[static_cast<std::size_t>(n + 1)] = finite((1 - g.cosβ[n]) * T[static_cast<std::size_t>(n + 1)]);
    r[static_cast<std::size_t>(n + 2)] = finite((1 - g.cosα末) * T[static_cast<std::size_t>(n + 1)]);
    return r;
}

// Vertical load per column: half of each adjoining span at q per unit length, a point load P, and
// the pull of the rope. G goes only to the outer legs. A caller whose q already spreads the
// carriers passes P as 0, or they would count twice.
Row downward(const Geometry& g, const std::vector<double>& T, double G, double q, double P) {
    const int n = g.n;
    const auto t = [&](int k) { return T[static_cast<std::size_t>(k)]; };
    Row r(static_cast<std::size_t>(g.columns()));
    r[0] = finite(g.sinα1 * t(1) + G);
    r[1] = finite(q * g.L[1] / 2 + P - g.sinβ[1] * t(1));
    // The sine difference is positive where the line flattens after the support, so tension
    // presses down there. It is negative where the line steepens, and tension then lifts the rope.
    for (int k = 2; k <= n; ++k)
        r[static_cast<std::size_t>(k)] = finite(q * (g.L[k] + g.L[k - 1]) / 2 + P + (g.sinβ[k - 1] - g.sinβ[k]) * t(k));
    r[static_cast<std::size_t>(n + 1)] = finite(q * g.L[n] / 2 + P + g.sinβ[n] * t(n + 1));
    r[static_cast<std::size_t>(n + 2)] = finite(g.sinα末 * t(n + 1) + G);
    return r;
}

// The downward sum without carriers, since a rope lifts most easily when unloaded. A negative
// value means uplift. The outer legs and the last support get no value, so their cells stay blank.
Row uplift(const Geometry& g, const std::vector<double>& T, double q) {
    const int n = g.n;
    Row r(static_cast<std::size_t>(g.columns()));
    r[1] = finite(q * g.L[1] / 2 - g.sinβ[1] * T[1]);
    for (int k = 2; k <= n; ++k)
        r[static_cast<std::size_t>(k)] =
            finite(q * (g.L[k] + g.L[k - 1]) / 2 + (g.sinβ[k - 1] - g.sinβ[k]) * T[static_cast<std::size_t>(k)]);
    return r;
}

// Cell by cell: a when pick(a, b), else b; a cell without a value stays without.
template <class Pick>
Row either(const Row& a, const Row& b, Pick pick) {
    Row r(a.size());
    for (std::size_t j = 0; j < a.size(); ++j)
        if (a[j] && b[j]) r[j] = pick(*a[j], *b[j]) ? *a[j] : *b[j];
    return r;
}

// The texts of a row: every value written as it is; in an uplift row only a value below zero,
// as its magnitude.
std::vector<std::string> texts(const Row& r, bool upliftRow) {
    std::vector<std::string> out(r.size());
    for (std::size_t j = 0; j < r.size(); ++j) {
        if (!r[j]) continue;
        if (!upliftRow)
            out[j] = fixed1(*r[j]);
        else if (*r[j] < 0)
            out[j] = fixed1(-*r[j]);
    }
    return out;
}

// Starts from 0, so the result is 0 if no tension is positive.
double greatest(const std::vector<double>& T, int last) {
    double best = 0;
    for (int k = 1; k <= last; ++k)
        if (T[static_cast<std::size_t>(k)] > best) best = T[static_cast<std::size_t>(k)];
    return best;
}

// Red needs a value strictly above the allowable one. The unrounded value is compared, so a cell
// can be red although its rounded text equals the limit.
Cell tensionCell(double value, double allowable) { return Cell{fixed1(value), allowable < value}; }

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    const int n = in.n;
    // Runs first because the slope test at the end divides by these lengths.
    for (int i = 1; i <= n; ++i)
        if (in.L[static_cast<std::size_t>(i)] == 0.0)
            return missing(" 请输入: 第 " + std::to_string(i) + " 档档距 ", "MSFlexGrid_档距", 1, i);
    // Zero is a valid height difference, so an empty cell is known only by its flag and not by its
    // value.
    for (int i = 1; i <= n; ++i)
        if (in.hEmpty[static_cast<std::size_t>(i)])
            return missing(" 请输入: 第 " + std::to_string(i) + " 档高差 (无高差请输入零) ", "MSFlexGrid_档距", 2, i);
    static const char* const RopeNames[3] = {"承载索", "返空索", "牵引索"};
    static const char* const Properties[5] = {"直径(cm)", "钢丝截面积(cm2)", "每米重(kN/m)", "弹性模量(kN/cm2)",
                                              "破断拉力(kN)"};
    // Grid row 1 holds the kind and rows 2 to 6 the properties, with one column per rope. A
    // missing 弹性模量 of the return rope (c = 1, p = 3) puts the focus on row 5, column 2.
    for (int c = 0; c < 3; ++c) {
        const Rope& r = in.rope[static_cast<std::size_t>(c)];
        const std::string name = RopeNames[c];
        if (r.kind.empty()) return missing(" 请输入: " + name + "种类 ", "MSFlexGrid_钢索", 1, c + 1);
        const double values[5] = {r.D, r.S, r.w, r.E, r.T};
        for (int p = 0; p < 5; ++p)
            if (values[p] == 0.0) return missing(" 请输入: " + name + Properties[p] + " ", "MSFlexGrid_钢索", p + 2, c + 1);
    }
    // Zero is tested before the lower limit, so an absent speed gets its own message. Exactly 16
    // is refused too.
    if (in.V暴风 == 0.0) return missing(" 请输入: 最大暴风风速 V(m/s) ", "Text_V暴风");
    if (in.V暴风 <= 16) return wrong(" 最大暴风风速 应大于16m/s ", "Text_V暴风");
    if (in.So承 == 0.0) return missing(" 请输入: 最大档承载索无载中央弛度比 ", "Text_So承");
    if (in.So牵 == 0.0) return missing(" 请输入: 最大档牵引索无载中央弛度比 ", "Text_So牵");
    // Equal ratios are refused as well.
    if (!(in.So牵 > in.So承)) return missing(" 牵引索中央弛度比 应大于 承载索中央弛度比 ", "Text_So牵");
    if (in.Po单 == 0.0) return missing(" 请输入: 单件最大荷载 最大载荷重量(kN) ", "Text_Po单");
    if (in.P车单 == 0.0) return missing(" 请输入: 单件最大荷载 最大行走车自重(kN) ", "Text_P车单");
    if (in.S单 == 0.0) return missing(" 请输入: 单件最大荷载 侧面受风面积(m2) ", "Text_S单");
    if (in.Po多 == 0.0) return missing(" 请输入: 多件连运 每件载荷重量(kN) ", "Text_Po多");
    if (in.P车多 == 0.0) return missing(" 请输入: 多件连运 行走车自重(kN) ", "Text_P车多");
    if (in.S多 == 0.0) return missing(" 请输入: 多件连运 侧面受风面积(m2) ", "Text_S多");
    if (in.Po罐 == 0.0) return missing(" 请输入: 多件连运 空料罐重量(kN) ", "Text_Po罐");
    if (in.m == 0.0) return missing(" 请输入: 多件连运 各单件间距(kN) ", "Text_m");
    if (in.α1 == 0.0) return missing(" 请输入: α1(度) ", "Text_α1");
    if (in.α1 >= RightAngle) return missing(" α1 应小于 90 度 ", "Text_α1");
    if (in.α末 == 0.0) return missing(" 请输入: α末(度) ", "Text_α末");
    if (in.α末 >= RightAngle) return missing("  α末 应小于 90 度 ", "Text_α末");
    // Only a rise is limited; a falling span gives a negative angle and passes. With L = 100, h =
    // 36 gives 0.346 rad and passes, while h = 37 gives 0.354 and exceeds 0.349.
    for (int i = 1; i <= n; ++i)
        if (std::atan(in.h[static_cast<std::size_t>(i)] / in.L[static_cast<std::size_t>(i)]) > SteepestChord)
            return wrong(" 相邻支撑点高差角 应小于 20 度 ", "MSFlexGrid_档距", 2, i);
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    // Check does not test the span count. The fixed arrays and the inner-support loops rely on
    // this range.
    if (in.n < 2 || in.n > MaxSpans) throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "span count");
    const int n = in.n;
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    const Rope& 承 = in.rope[Carrying];
    const Rope& 返 = in.rope[Return];
    const Rope& 牵 = in.rope[Traction];
    const double w承 = 承.w, w返 = 返.w, w牵 = 牵.w;

    // Geometry of the spans and the largest span (the first of equal lengths).
    Geometry g;
    g.n = n;
    std::array<double, MaxSpans + 2> l{};
    double Lmax = 0, cosβmax = 0;
    int imax = 0;
    for (int i = 1; i <= n; ++i) {
        const double L = in.L[at(i)], h = in.h[at(i)];
        g.L[at(i)] = L;
        l[at(i)] = sqrtChecked(finite(h * h + L * L));
        g.cosβ[at(i)] = div(L, l[at(i)]);
        g.sinβ[at(i)] = div(h, l[at(i)]);
        // The strict comparison keeps the first of equal spans. If no length is above zero, imax
        // stays 0 and the test after the loop throws before imax is used as an index.
        if (L > Lmax) {
            Lmax = L;
            imax = i;
            cosβmax = g.cosβ[at(i)];
        }
    }
    if (imax == 0) throw ArithmeticError(ArithmeticError::Kind::DivisionByZero, "no span");
    g.cosα1 = std::cos(in.α1), g.sinα1 = std::sin(in.α1);
    g.cosα末 = std::cos(in.α末), g.sinα末 = std::sin(in.α末);

    // Elevations of the supports above support 1 and above support imax.
    std::vector<double> Z(at(n + 2)), ΔZ(at(n + 2));
    // Support 1 is the zero level. Heights 5 and 3 give Z = 0, 5, 8; with imax = 2 the differences
    // ΔZ are -5, 0, 3.
    for (int k = 1; k <= n; ++k) Z[at(k + 1)] = finite(Z[at(k)] + in.h[at(k)]);
    for (int k = 1; k <= n + 1; ++k) ΔZ[at(k)] = finite(Z[at(k)] - Z[at(imax)]);

    const double cos3 = finite(cosβmax * cosβmax * cosβmax);
    // A describes the unloaded state through H0, and B carries the load term Q. For a bare rope Q
    // is w²·Lmax², which makes B equal to H0²·(H0 - A).
    const auto coefficientA = [&](double H0, const Rope& r) {
        return finite(H0 - div(finite(finite(r.E * r.S) * cos3 * finite(r.w * r.w) * finite(Lmax * Lmax)), finite(24 * finite(H0 * H0))));
    };
    const auto coefficientB = [&](const Rope& r, double Q) { return finite(finite(r.E * r.S) * cos3 / 24 * Q); };

    // The single heaviest load on the carrying rope.
    const double P计单 = finite(ImpactFactor * (in.Po单 + in.P车单 + div(finite(w牵 * Lmax), finite(2 * cosβmax))));
    const double Ho = div(finite(w承 * Lmax), finite(8 * in.So承 * cosβmax));
    item(trace, "P计单=", P计单);
    item(trace, "Ho=", Ho);
    const double Q单 = finite(finite(w承 * w承) * finite(Lmax * Lmax) + finite(3 * w承 * Lmax * P计单) + finite(3 * P计单 * P计单));
    const double H承单 = StateChangeRoot(Ho, coefficientA(Ho, 承), coefficientB(承, Q单));
    item(trace, "H承单=", H承单);
    std::vector<double> T承张单(at(n + 2));
    for (int k = 1; k <= n + 1; ++k) {
        // Combines the horizontal tension with the load, then adds rope weight times height. With
        // H = 40, P = 30, w = 0.05 and ΔZ = 10 this is 50 + 0.5 = 50.5; supports below support
        // imax get less.
        T承张单[at(k)] = finite(sqrtChecked(finite(H承单 * H承单 + P计单 * P计单)) + w承 * ΔZ[at(k)]);
        item(trace, "T承张单" + std::to_string(k) + "=", T承张单[at(k)]);
    }
    const double T承张单max = greatest(T承张单, n + 1);
    lineEnds(trace);

    // Continuous multi-piece haulage on the carrying rope.
    std::vector<double> S(at(n + 2));
    std::vector<int> ΣNk(at(n + 2));
    for (int k = 1; k <= n; ++k) S[at(k + 1)] = finite(S[at(k)] + l[at(k)]);
    // Pieces between support 1 and support k, measured along the chords: a distance of 250 at
    // spacing 100 gives 3. Element 1 stays 0, so the first support's tension contains no piece
    // load.
    for (int k = 2; k <= n + 1; ++k) ΣNk[at(k)] = count16(finite(std::floor(div(S[at(k)], in.m)) + 1));
    const int N = count16(finite(std::floor(div(Lmax, finite(cosβmax * in.m))) + 1));
    // This limits N to 180: 180 · 182 = 32760 fits, while 181 · 183 = 33123 throws.
    const int NN2 = count16(static_cast<double>(N) * (N + 2));  // formed as a 16-bit product
    const double P计多 = finite(ImpactFactor * (in.Po罐 + in.Po多 + in.P车多 + div(finite(w牵 * Lmax), finite((N + 1) * cosβmax))));
    item(trace, "N=", N);
    item(trace, "P计多=", P计多);
    // With N = 1 the factor NN2 is 3 and the formula turns into the one for Q单. It is shared by
    // the carrying and the return rope, which differ in w and P.
    const auto Q多 = [&](double w, double P) {
        return finite(finite(w * w) * finite(Lmax * Lmax) + finite((div(finite(2 * w * Lmax), N + 1) + P) * NN2 * P));
    };
    const double H承多 = StateChangeRoot(Ho, coefficientA(Ho, 承), coefficientB(承, Q多(w承, P计多)));
    item(trace, "H承多=", H承多);
    std::vector<double> T承张多(at(n + 2));
    for (int k = 1; k <= n + 1; ++k) {
        const double load = finite(ΣNk[at(k)] * P计多);
        T承张多[at(k)] = finite(sqrtChecked(finite(H承多 * H承多 + load * load)) + w承 * ΔZ[at(k)]);
        item(trace, "T承张多" + std::to_string(k) + "=", T承张多[at(k)]);
    }
    const double T承张多max = greatest(T承张多, n + 1);
    lineEnds(trace);

    // The empty carriers on the return rope; its solve starts from the carrying rope's Ho.
    const double P计空 = finite(ImpactFactor * (in.Po罐 + in.P车多 + div(finite(w牵 * Lmax), finite((N + 1) * cosβmax))));
    // Uses the return rope's weight but the sag ratio of the carrying rope.
    const double Ho空 = div(finite(w返 * Lmax), finite(8 * in.So承 * cosβmax));
    item(trace, "P计空=", P计空);
    item(trace, "Ho空=", Ho空);
    const double H空 = StateChangeRoot(Ho, coefficientA(Ho空, 返), coefficientB(返, Q多(w返, P计空)));
    item(trace, "H空=", H空);
    std::vector<double> T空张(at(n + 2));
    for (int k = 1; k <= n + 1; ++k) {
        const double load = finite(ΣNk[at(k)] * P计空);
        T空张[at(k)] = finite(sqrtChecked(finite(H空 * H空 + load * load)) + w返 * ΔZ[at(k)]);
        item(trace, "T空张" + std::to_string(k) + "=", T空张[at(k)]);
    }
    const double T空张max = greatest(T空张, n + 1);
    lineEnds(trace);

    // The traction rope in multi-piece haulage.
    const double P牵多 = finite(in.Po多 + in.Po罐 + in.P车多 + in.m * w牵);
    double F牵多 = 0, F阻多 = 0;
    // Sums the slope component and a 5 % resistance over the carriers in each span, counted on the
    // horizontal length. A falling span has a negative sine and reduces F牵多, while its resistance
    // still adds.
    for (int i = 1; i <= n; ++i) {
        const double ni = finite(std::floor(div(in.L[at(i)], in.m)) + 1);
        F牵多 = finite(F牵多 + ni * P牵多 * g.sinβ[at(i)]);
        F阻多 = finite(F阻多 + ni * (P牵多 * 0.05) * g.cosβ[at(i)]);
    }
    const double H牵张多 = div(finite(w牵 * Lmax), finite(8 * in.So牵 * cosβmax));
    const double F总多 = finite(F阻多 + F牵多 + H牵张多);
    item(trace, "P牵多=", P牵多);
    item(trace, "F牵多=", F牵多);
    item(trace, "F阻多=", F阻多);
    item(trace, "H牵张多=", H牵张多);
    item(trace, "F总多=", F总多);
    lineEnds(trace);

    // The traction rope with the single load.
    const double P牵单 = finite(in.P车单 + in.Po单 + Lmax * w牵 / 2);
    // Counts how often the largest chord fits into the whole line, taken as the number of loads:
    // 700 over 300 gives 2. All of them are then given the slope of the largest span.
    const double ΣN = std::floor(div(S[at(n + 1)], div(Lmax, cosβmax)));
    const double F牵单 = finite(P牵单 * ΣN * g.sinβ[at(imax)]);
    const double F阻单 = finite(P牵单 * 0.05 * ΣN * cosβmax);
    // This tension comes from the rope's own weight and sag, not from the load, so both cases
    // share it.
    const double H牵张单 = H牵张多;
    const double F总单 = finite(F阻单 + F牵单 + H牵张单);
    item(trace, "P牵单=", P牵单);
    item(trace, "ΣN=", ΣN);
    item(trace, "F牵单=", F牵单);
    item(trace, "F阻单=", F阻单);
    item(trace, "H牵张单=", H牵张单);
    item(trace, "F总单=", F总单);
    lineEnds(trace);

    // The support forces.
    const double G单 = finite(ImpactFactor * (in.Po单 + in.P车单));
    const double G多 = finite(ImpactFactor * (in.Po多 + in.Po罐 + in.P车多));
    const double G空 = finite(ImpactFactor * (in.P车多 + in.Po罐));
    // Spreads the carriers evenly along the rope: G多 = 13.1 at spacing 50 adds 0.262 per unit
    // length.
    const double q多 = finite(div(G多, in.m) + w承 + w牵);
    const double q空 = finite(div(G空, in.m) + w返 + w牵);
    std::vector<double> T承大(at(n + 2));
    // The larger tension is chosen support by support, so T承大 can mix both load cases.
    for (int k = 1; k <= n + 1; ++k) T承大[at(k)] = T承张多[at(k)] > T承张单[at(k)] ? T承张多[at(k)] : T承张单[at(k)];
    const double F总max = F总多 > F总单 ? F总多 : F总单;
    const double H牵张max = H牵张多 > H牵张单 ? H牵张多 : H牵张单;
    double L总 = 0;
    std::vector<double> x(at(n + 2));
    for (int k = 1; k <= n; ++k) {
        x[at(k + 1)] = finite(x[at(k)] + in.L[at(k)]);
        L总 = finite(L总 + in.L[at(k)]);
    }
    // The last support takes the larger of the two haulage cases; the result serves both traction
    // sides below.
    const double E末a = finite(w牵 * g.L[at(n)] / 2 + F总单 * g.sinβ[at(n)]);
    const double E末b = finite(F总多 * g.sinβ[at(n)]);
    const double E末 = E末a > E末b ? E末a : E末b;

    // Rows come in threes of horizontal, uplift and downward force: 0 to 2 single load, 3 to 5
    // multi-piece, 6 to 8 the governing values of both, 9 to 11 return rope, 12 to 17 the two
    // traction sides. Rows 18 and 19 hold wind. The final formatting depends on this order.
    std::array<Row, 20> rows;
    rows[0] = horizontal(g, T承张单);
    rows[1] = uplift(g, T承张单, w承);
    rows[2] = downward(g, T承张单, G单, w承, G单);
    rows[3] = horizontal(g, T承张多);
    rows[4] = uplift(g, T承张多, w承 + w牵);
    rows[5] = downward(g, T承张多, G多, q多, 0);
    rows[6] = horizontal(g, T承大);
    // Uplift is negative, so the smaller value is the stronger uplift.
    rows[7] = either(rows[4], rows[1], [](double a, double b) { return a < b; });
    rows[8] = either(rows[5], rows[2], [](double a, double b) { return a > b; });
    rows[9] = horizontal(g, T空张, true);
    rows[10] = uplift(g, T空张, w返 + w牵);
    rows[11] = downward(g, T空张, G空, q空, 0);
    const std::size_t cols = at(g.columns());
    // Gives these rows their full width with blank cells; what is not assigned below stays blank
    // in the grid.
    for (std::size_t r = 12; r < 20; ++r) rows[r] = Row(cols);
    // The traction rope on the carrying-rope side runs from H牵张max to F总max.
    rows[12][0] = finite((1 - g.cosα1) * H牵张max);
    rows[12][1] = finite((1 - g.cosβ[1]) * H牵张max);
    rows[12][at(n + 1)] = finite((1 - g.cosβ[at(n)]) * F总max);
    rows[12][at(n + 2)] = finite((1 - g.cosα末) * F总max);
    // Row 13 takes the tension alone, without the rope weight that row 14 adds.
    rows[13][1] = finite(-g.sinβ[1] * H牵张max);
    rows[14][0] = finite(g.sinα1 * H牵张max);
    rows[14][1] = finite(w牵 * g.L[1] / 2 - H牵张max * g.sinβ[1]);
    rows[14][at(n + 1)] = E末;
    rows[14][at(n + 2)] = finite(g.sinα末 * F总max);
    // The traction rope on the return-rope side carries F总max throughout.
    rows[15][0] = finite((1 - g.cosα1) * F总max);
    rows[15][1] = finite((1 - g.cosβ[1]) * F总max);
    rows[15][at(n + 1)] = finite((1 - g.cosβ[at(n)]) * F总max);
    rows[15][at(n + 2)] = finite((1 - g.cosα末) * F总max);
    rows[16][1] = finite(-g.sinβ[1] * F总max);
    rows[17][0] = finite(g.sinα1 * F总max);
    rows[17][1] = finite(w牵 * g.L[1] / 2 - F总max * g.sinβ[1]);
    rows[17][at(n + 1)] = E末;
    rows[17][at(n + 2)] = finite(g.sinα末 * F总max);
    // The traction rope counts twice because it runs on both the carrying and the return side.
    const double ropes = in.rope[Return].D + in.rope[Carrying].D + 2 * in.rope[Traction].D;
    for (int k = 2; k <= n; ++k) {
        // Tension grows linearly with horizontal distance from support 1. With 10 at the start, 50
        // at the end and a quarter of the way covered, it is 20.
        const double T牵张 = finite(H牵张max + div(x[at(k)], L总) * (F总max - H牵张max));
        const double Δsin = g.sinβ[at(k - 1)] - g.sinβ[at(k)];
        const double spans = finite(g.L[at(k)] + g.L[at(k - 1)]);
        rows[13][at(k)] = finite(Δsin * T牵张);
        rows[14][at(k)] = finite(T牵张 * Δsin + spans * w牵 / 2);
        rows[16][at(k)] = finite(Δsin * F总max);
        rows[17][at(k)] = finite(spans * w牵 / 2 + Δsin * F总max);
        // Wind acts on half of each adjoining span. This row adds the side area of the carriers,
        // spread over their spacing.
        rows[18][at(k)] = finite(0.00001 * 160 * ropes * spans / 2 + 0.001 * spans * div(352 * in.S多, in.m) / 2);
        // The storm row leaves out the carriers and scales the rope part by the square of V暴风 /
        // 16, so 32 m/s gives four times the rope part of the row before.
        rows[19][at(k)] = finite(0.00001 * finite((in.V暴风 / 16) * (in.V暴风 / 16)) * 160 * ropes * spans / 2);
    }

    Result r;
    // The allowable tension is the breaking force over 2.5 for the carrying and return ropes and
    // over 4 for the traction rope. A breaking force of 500 allows 200 or 125. The single load has
    // no return-rope value, so that cell stays empty.
    r.tension[0][0] = tensionCell(T承张单max, 承.T / 2.5);
    r.tension[0][2] = tensionCell(F总单, 牵.T / 4);
    r.tension[1][0] = tensionCell(T承张多max, 承.T / 2.5);
    r.tension[1][1] = tensionCell(T空张max, 返.T / 2.5);
    r.tension[1][2] = tensionCell(F总多, 牵.T / 4);
    r.tension[2][0] = Cell{fixed1(承.T / 2.5)};
    r.tension[2][1] = Cell{fixed1(返.T / 2.5)};
    r.tension[2][2] = Cell{fixed1(牵.T / 4)};
    // The middle row of each group of three is uplift. The bound of 18 matters because 19 % 3 is
    // also 1, and the storm row would otherwise lose its positive values.
    for (std::size_t p = 0; p < 20; ++p) r.forces[p] = texts(rows[p], p % 3 == 1 && p < 18);
    return r;
}

}  // namespace kesta::calc::f::loop_cableway

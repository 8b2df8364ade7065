/*
 * Computes the guy tensions and lifting-rope forces for a tower part raised from below while four
 * guys hold it, in normal and in high wind. Calculate first checks the page inputs, then goes down
 * the segments, checking each and adding up its weight, wind force and moments. From these sums it
 * forms the guy tensions, and from those the four rope forces in four wind cases, keeping the
 * largest of each kind. It returns either a Failure or the Result. The steps are appended to the
 * caller's trace text as they are done, so a refusal at a later segment leaves the earlier ones in
 * it.
 */
#include "calc/i/inverted_erection.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::inverted_erection {

namespace {

using common::div;
using common::finite;
using common::powChecked;

constexpr const char* Missing = "缺少参数";
constexpr const char* Wrong = "参数错误";
constexpr const char* Limit = "参数限制";

// Row and column stay 0 for a refusal outside the grid; the segment checks pass the 1-based
// segment and the column of the cell at fault.
Failure refuse(const std::string& message, const char* title, const std::string& focus = {}, int row = 0,
               int column = 0) {
    return Failure{message, title, MessageStyle::Plain, focus, row, column};
}

// Appends to a string owned by the caller and never clears it, so that string must outlive the
// object. A value is written as name, "=", three decimals and "; ", for example "X0=12.000; ".
class Trace {
public:
    explicit Trace(std::string& out) : out_(out) {}
    void item(const std::string& text) { out_ += text + "; "; }
    void value(const std::string& name, double v) { item(name + "=" + common::FormatPattern(finite(v), "0.000")); }
    // Valued items in a row, then the two line breaks that end the row.
    void row(std::initializer_list<std::pair<const char*, double>> items) {
        for (const auto& [name, v] : items) value(name, v);
        lineBreaks();
    }
    // A line break is a carriage return alone: no "; " follows it.
    void lineBreaks() { out_ += "\r\r"; }

private:
    std::string& out_;
};

// The first failing check of the inputs outside the grid.
std::optional<Failure> checkInputs(const Inputs& in) {
    // φ and θ are compared in radians, the unit in which Calculate passes them to the cosine and
    // sine.
    const double right = 90 * Pi / 180;
    const bool fourFaces = in.arrangement == FourFaces;
    struct Rule {
        bool fails;
        const char* message;
        const char* title;
        const char* focus;
    };
    // The order decides what the user sees, as only the first failing rule is reported. A zero
    // counts as not entered, and each comparison of two values follows the rules that both are
    // present. D2 is asked for only with guys on the four faces, whose oblique case is the one
    // that uses it.
    const Rule rules[] = {
        {in.material.empty(), " 请选择: 塔段材料 ", Missing, ""},
        {in.segmentCount == 0, " 请选择: 杆塔分段数 ", Missing, ""},
        {in.arrangement.empty(), " 请选择: 4根拉线的布置方向 ", Missing, "Combo_拉线方向"},
        {in.h == 0, " 请输入: 塔段总高度 h(m) ", Missing, "Text_h"},
        {in.phi == 0, " 请输入: 提升钢丝绳与竖直夹角 φ(度) ", Missing, "Text_φ"},
        {!(right > in.phi), " 提升钢丝绳与竖直夹角 φ 应小于 90° ", Wrong, "Text_φ"},
        {in.a == 0, " 请输入: 10分钟平均风速的基准高度 ", Missing, "Text_a基"},
        {in.vNormal == 0, " 请输入: 10m高10分钟平均 正常风速 V常(m/s) ", Missing, "Text_V常"},
        {in.vHigh == 0, " 请输入: 10m高10分钟平均 大风风速 v大(m/s) ", Missing, "Text_V大"},
        {in.vHigh <= in.vNormal, " 大风风速 v大 应大于 正常风速 V常 ", Wrong, "Text_V大"},
        {in.hGuy == 0, " 请输入: 拉线固定点至塔段底高度 h'(m) ", Missing, "Text_h1"},
        {in.hGuy > in.h, " 拉线固定点至塔段底高度 h' 应小于 塔段总高度 h ", Wrong, "Text_h1"},
        {in.theta == 0, " 请输入: 拉线与地面夹角 θ(度) ", Missing, "Text_θ"},
        {!(right > in.theta), " 拉线与地面夹角 θ 应小于 90° ", Wrong, "Text_θ"},
        {in.d == 0, " 请输入: 塔段离地高度 d(m) ", Missing, "Text_d"},
        {in.t00 == 0, " 请输入: 拉线正常预张力 T00(kN) ", Missing, "Text_T0正常"},
        {in.t01 == 0, " 请输入: 拉线大风预张力 T01(kN) ", Missing, "Text_T0大风"},
        {in.t01 < in.t00, " 拉线大风预张力 不应小于 正常预张力 ", Missing, "Text_T0大风"},
        {in.delta == 0, " 请输入: 塔段顶最大偏心距离 δ(m) ", Missing, "Text_δ"},
        {in.dm == 0, " 请输入: 塔段底部结构宽度 Dm(m) ", Missing, "Text_Dm"},
        {in.d1 == 0, " 请输入: 拉线固定处塔身宽度 D1(m) ", Missing, "Text_d1"},
        {fourFaces && in.d2 == 0, " 请输入: 拉线固定处塔身宽度 D2(m) ", Missing, "Text_D2"},
    };
    for (const Rule& r : rules)
        if (r.fails) return refuse(r.message, r.title, r.focus);
    return std::nullopt;
}

double sq(double x) { return finite(x * x); }

// The four rope forces of one wind case, largest first compared in the order Sa, Sb, Sc, Sd.
struct Corners {
    // delta1 is the sideways shift at the guy level and n the vertical pull of the four guys
    // together. sa to sd first hold undivided sums and become rope forces only at the division
    // that ends each case.
    double delta1 = 0, n = 0, sa = 0, sb = 0, sc = 0, sd = 0;
};

}  // namespace

// Compares the exact text; any other text, an empty one included, gives 0.
double ShapeCoefficient(const std::string& material) {
    if (material == AngleSteel) return 1.3;
    if (material == SteelTube) return 1.1;
    return 0;
}

Outcome Calculate(const Inputs& in, std::string& out) {
    if (std::optional<Failure> f = checkInputs(in)) return *f;
    Trace trace(out);
    const bool diagonal = in.arrangement == Diagonal;

    // The wind speeds reduced to 10 m.
    const double reduce = powChecked(div(in.a, 10), -0.16);
    const double v10n = finite(in.vNormal * reduce), v10h = finite(in.vHigh * reduce);
    trace.row({{"v10常", v10n}, {"v10大", v10h}});

    double sumWh = 0, sumW = 0, sumPhNs = 0, sumPhHs = 0, sumPNs = 0, sumPNf = 0, sumPHs = 0, sumPHf = 0;
    const int n = in.segmentCount;
    std::vector<double> centres;
    for (int i = 1; i <= n && i <= MaxSegments; ++i) {
        // Segments count from 1 and the vector from 0. A count beyond the rows supplied yields a
        // default Segment, which goes through the same checks as an entered one.
        const Segment seg = static_cast<std::size_t>(i) <= in.segments.size() ? in.segments[std::size_t(i - 1)]
                                                                               : Segment{};
        const std::string k = std::to_string(i);
        const std::string grid = "MSFlexGrid1";
        const double w = common::LeadingNumber(seg.weight);
        if (w == 0) return refuse(" 请输入: 第 " + k + "段塔的重力 w(kN) ", Missing, grid, i, 1);
        const double hi = common::LeadingNumber(seg.centre);
        if (hi == 0) return refuse(" 请输入: 第 " + k + "段塔的重心高度 h(m) ", Missing, grid, i, 2);
        centres.push_back(hi);
        // Only the first centre is held against h. The check further down makes the heights
        // strictly decreasing, so the rest lie below h as well: with h = 30, centres 25, 15, 5
        // pass, while 25, 25 is refused at the second.
        if (centres.front() >= in.h) return refuse(" 第 1 段塔的重心高度 应小于 塔段总高度 ", Wrong, grid, i, 2);
        // Above 180 m over the ground no wind-load band applies: such a segment is refused.
        if (hi > HeightLimit || hi + in.d > HeightLimit)
            return refuse(" 第 " + k + "段塔的重心高度 应小于 180 m ", Limit, grid, i, 2);
        if (i > 1 && hi >= centres[std::size_t(i - 2)])
            return refuse(" 第 " + k + "段塔的重心高度 应小于 第 " + std::to_string(i - 1) + " 段塔的重心高度 ", Wrong,
                          grid, i, 2);
        const double fn = common::LeadingNumber(seg.outline);
        if (fn == 0) return refuse(" 请输入: 第 " + k + " 段塔的正侧面轮廓投影面积 Fn(m2) ", Missing, grid, i, 3);
        const double fi = common::LeadingNumber(seg.actual);
        if (fi == 0) return refuse(" 请输入: 第 " + k + "段塔的正侧面实际投影面积 Fi(m2) ", Missing, grid, i, 4);
        const double ratio = div(fi, fn);
        if (ratio > 0.3)
            return refuse(" 第 " + k + "段塔的正侧面实际投影面积 Fi 应小于 轮廓投影面积 Fn 的 0.3倍 ", Wrong, grid, i, 4);

        sumWh = finite(sumWh + hi * w);
        sumW = finite(sumW + w);
        // The upper bound belongs to each band: a ratio of 0.1 gives 1.0, 0.2 gives 0.85, and
        // above that up to the accepted 0.3 it is 0.66. β below works the same way on the height
        // over the ground, so 40 m still takes 1.345.
        const double eta = ratio <= 0.1 ? 1.0 : ratio <= 0.2 ? 0.85 : 0.66;
        const double height = in.d + hi;
        const double beta = height <= 40 ? 1.345 : height <= 80 ? 1.285 : height <= 140 ? 1.24 : 1.2;
        const double kz = powChecked(height / 10, 0.32);
        // The part of the wind force that does not depend on speed. With μ = 1.3, ratio 0.2 (η =
        // 0.85), Fn = 10, height 10 (Kz = 1) and β = 1.345 it is 0.004043; at 20 m/s that gives
        // 1.617 frontal and, times 1.2, 1.941 oblique.
        const double area = finite(in.mu * (1 + eta) * ratio * kz * fn * beta / 1600);
        const double pNs = finite(sq(v10n) * 1.2 * area), pNf = finite(sq(v10n) * area);
        const double pHs = finite(sq(v10h) * 1.2 * area), pHf = finite(sq(v10h) * area);
        sumPhNs = finite(sumPhNs + pNs * hi);
        sumPhHs = finite(sumPhHs + pHs * hi);
        sumPNs = finite(sumPNs + pNs);
        sumPNf = finite(sumPNf + pNf);
        sumPHs = finite(sumPHs + pHs);
        sumPHf = finite(sumPHf + pHf);

        trace.item("第" + k + "段");
        trace.row({{"φ", ratio}, {"η", eta}, {"β", beta}, {"Kz", kz}, {"P正常斜风", pNs}, {"P正常正风", pNf},
                   {"P大风斜风", pHs}, {"P大风正风", pHf}});
    }
    trace.row({{"Σwh", sumWh}, {"Σw", sumW}, {"ΣPh正常斜风", sumPhNs}, {"ΣPh大风斜风", sumPhHs}, {"ΣP正常斜风", sumPNs},
               {"ΣP正常正风", sumPNf}, {"ΣP大风斜风", sumPHs}, {"ΣP大风正风", sumPHf}});

    // The lever arms of the resultants above the bottom of the tower part.
    const double h0n = div(sumPhNs, sumPNs), h0h = div(sumPhHs, sumPHs), x0 = div(sumWh, sumW);
    // Turns an overturning moment into guy tension: dividing by h' gives the horizontal pull at
    // the guy level, dividing by cos θ the pull along the guy.
    const double k = div(1, std::cos(in.theta) * in.hGuy);
    const double half = std::sqrt(0.5);
    // The direction that does not lie in line with a guy carries √0.5.
    const double oblique = diagonal ? 1 : half, frontal = diagonal ? half : 1;
    // Wind share plus pretension. With ΣP = 6, h0 = 10, h' = 15, θ = 60° and T00 = 2, the diagonal
    // arrangement gives 6 · 10 / 7.5 + 2 = 10, the face arrangement 0.7071 · 8 + 2 = 7.66.
    const double tNs = finite(oblique * sumPNs * h0n * k + in.t00);
    const double tNf = finite(frontal * sumPNf * h0n * k + in.t00);
    const double tHs = finite(oblique * sumPHs * h0h * k + in.t01);
    const double tHf = finite(frontal * sumPHf * h0h * k + in.t01);
    Result r;
    for (double t : {tNs, tNf})
        if (t > r.guyNormal) r.guyNormal = t;
    for (double t : {tHs, tHf})
        if (t > r.guyHigh) r.guyHigh = t;
    trace.row({{"h0正常", h0n}, {"h0大风", h0h}, {"X0", x0}, {"T正常斜风", tNs}, {"T正常正风", tNf}, {"T大风斜风", tHs},
               {"T大风正风", tHf}});

    // The lifting ropes, four cases.
    const double r2 = std::sqrt(2.0);
    const double c = 4 * std::cos(in.phi);
    const double sinT = std::sin(in.theta);
    const double weight = sumW;
    // Declared outside the loop and set only by the oblique cases of the face arrangement. A
    // frontal case there traces the value of the oblique case before it; the diagonal arrangement
    // traces 0.
    double delta2 = 0;
    struct Case {
        const char* name;
        bool normal;
        bool oblique;
        double t;
        double t0;
    };
    // The oblique case comes before the frontal one for each wind, an order that the trace text
    // and delta2 depend on.
    const Case cases[] = {{"正常斜风", true, true, tNs, in.t00},
                          {"正常正风", true, false, tNf, in.t00},
                          {"大风斜风", false, true, tHs, in.t01},
                          {"大风正风", false, false, tHf, in.t01}};
    for (const Case& cs : cases) {
        const double T = cs.t, T0 = cs.t0;
        // The offset δ at the top is taken as growing evenly from the bottom: δ = 0.3, h = 30 and
        // h' = 20 give e = 0.2 at the guys. eps is the offset at the centre of gravity as a share
        // of Dm: with x0 = 12 and Dm = 4 it is 0.12 / 4 = 0.03. Both are 0 in high wind.
        const double e = cs.normal ? div(in.hGuy * in.delta, in.h) : 0;
        const double eps = cs.normal ? div(in.delta * x0, in.dm * in.h) : 0;
        Corners s;
        if (!cs.oblique) {
            // Frontal wind: both arrangements share the corners (in high wind ε is 0 and the
            // weight enters alone); they differ in how many guys pull at T.
            const double pulled = diagonal ? T + T0 : T + 3 * T0;
            s.delta1 = finite(0.5 * (T - T0) * div(in.d1, pulled) + e);
            // With diagonal guys two pull at T and two at T0, with face guys one at T and three at
            // T0. For T = 10, T0 = 2 and θ = 30° that makes N = 12 and N = 8.
            s.n = finite((diagonal ? 2 * (T + T0) : T + 3 * T0) * sinT);
            const double u = div(s.delta1, in.dm);
            s.sa = (1 + 2 * eps) * weight + (1 + 2 * u) * s.n;
            s.sb = (1 - 2 * eps) * weight + (1 - 2 * u) * s.n;
            s.sc = s.sb;
            s.sd = s.sa;
        } else if (diagonal) {
            s.delta1 = finite(half * (T - T0) * div(in.d1, T + 3 * T0) + e);
            s.n = finite((T + 3 * T0) * sinT);
            const double u = div(s.delta1, in.dm);
            if (cs.normal) {
                s.sa = sq(1 + r2 * u) * s.n + sq(1 + r2 * eps) * weight;
                s.sb = (1 - 2 * sq(u)) * s.n + sq(1 - 2 * eps) * weight;
                s.sc = sq(1 - r2 * u) * s.n + sq(1 - r2 * eps) * weight;
            } else {
                s.sa = sq(1 + r2 * u) * s.n + weight;
                // The product equals 1 - 2u². With u = 0.1 the factors of N are 1.303 for Sa, 0.98
                // for Sb and Sd and 0.737 for Sc; they add up to 4, so the shift moves load
                // between ropes without changing the total.
                s.sb = (1 - r2 * u) * (1 + r2 * u) * s.n + weight;
                s.sc = sq(1 - r2 * u) * s.n + weight;
            }
            s.sd = s.sb;
        } else {
            // Here two guys pull at T and two at T0, and both tower widths enter. Equal widths
            // make delta2 0; with T = 10, T0 = 2, D1 = D2 = 2 and e = 0, delta1 is 0.471.
            s.delta1 = finite(r2 * (T - T0) * div(in.d1 + in.d2, 8 * (T + T0)) + e);
            delta2 = finite(r2 * (T - T0) * div(in.d1 - in.d2, 8 * (T + T0)));
            s.n = finite(2 * (T + T0) * sinT);
            const double u = div(s.delta1, in.dm), v = div(delta2, in.dm);
            // The four factors add up to 4 for any u and v, because the squares of u and v cancel
            // between the U pair and the V pair.
            const double plusU = sq(1 + r2 * u) - 2 * sq(v), minusU = sq(1 - r2 * u) - 2 * sq(v);
            const double plusV = sq(1 + r2 * v) - 2 * sq(u), minusV = sq(1 - r2 * v) - 2 * sq(u);
            if (cs.normal) {
                s.sa = plusU * s.n + (1 + r2 * sq(eps)) * weight;
                s.sb = minusV * s.n + (1 - 2 * sq(eps)) * weight;
                s.sc = minusU * s.n + (1 - r2 * sq(eps)) * weight;
                s.sd = plusV * s.n + (1 - 2 * sq(eps)) * weight;
            } else {
                // In high oblique wind Sc and Sd take each other's forms.
                s.sa = plusU * s.n + weight;
                s.sb = minusV * s.n + weight;
                s.sc = plusV * s.n + weight;
                s.sd = minusU * s.n + weight;
            }
        }
        // Turns the sums into forces along the ropes: the 4 shares the load out, cos φ allows for
        // their slant. With N = 12, weight 100, no shift and φ = 60°, each rope carries 112 / 2 =
        // 56.
        for (double* f : {&s.sa, &s.sb, &s.sc, &s.sd}) *f = div(finite(*f), c);
        // A reference, so the loop raises the field of the matching wind directly; the oblique and
        // frontal cases of one wind compete for the same maximum.
        double& largest = cs.normal ? r.ropeNormal : r.ropeHigh;
        for (double f : {s.sa, s.sb, s.sc, s.sd})
            if (f > largest) largest = f;
        const std::string name = cs.name, wind = cs.normal ? "正常" : "大风";
        trace.value(name + "δ1", s.delta1);
        trace.value(name + "δ2", delta2);
        trace.value(name + "N", s.n);
        trace.value(name + "Sa" + wind, s.sa);
        trace.value(name + "Sb" + wind, s.sb);
        trace.value(name + "Sc" + wind, s.sc);
        trace.value(name + "Sd" + wind, s.sd);
        trace.lineBreaks();
    }
    // The display texts, in the order guys normal, guys high, ropes normal, ropes high; the
    // numeric fields keep their full precision.
    r.texts = {common::FormatPattern(r.guyNormal, "0.0"), common::FormatPattern(r.guyHigh, "0.0"),
               common::FormatPattern(r.ropeNormal, "0.0"), common::FormatPattern(r.ropeHigh, "0.0")};
    return r;
}

}  // namespace kesta::calc::i::inverted_erection

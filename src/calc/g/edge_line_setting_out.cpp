/*
 * Locates the ends of an inclined stub angle from one known length and one width, then derives the
 * distances for checking it on site. Check comes first: Compute relies on it for a nonzero x to
 * divide by and for a whole length greater than the part above the column face. Compute places J,
 * T and B, logs them, turns them if a pre-offset is asked for, and takes the results from the
 * turned points. It counts results as ready in stages, so a caller that catches an overflow can
 * still show the finished ones.
 */
#include "calc/g/edge_line_setting_out.h"

#include <cmath>
#include <functional>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::edge_line {

using common::finite;
using common::FormatPattern;
using common::sqrtChecked;

namespace {

CalcFailure missing(const char* message, const char* focus = "") {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

// These wrappers pass operands and results through the checked helpers, so an overflow stops the
// run at the step where it arises instead of spreading into later coordinates.
double Sin(double v) { return finite(std::sin(finite(v))); }
double Cos(double v) { return finite(std::cos(finite(v))); }
double Tan(double v) { return finite(std::tan(finite(v))); }
double Atn(double v) { return finite(std::atan(finite(v))); }
double Sqr(double v) { return sqrtChecked(finite(v)); }
double Div(double a, double b) { return finite(common::div(finite(a), finite(b))); }

struct Point {
    double x, y, z;
};

// Rounding happens only in the text; r.values and the later steps keep full precision.
std::string text(double v) { return FormatPattern(v, "0.000"); }

}  // namespace

// Zero stands for an unfilled box, so a typed 0 is refused as well. The order decides which
// message appears when several inputs are missing.
std::optional<CalcFailure> Check(const Inputs& in) {
    const bool b1 = in.length == Length::TrueEdge;
    const bool projected = in.length == Length::GuideProjection || in.length == Length::EdgeProjection;
    if (in.length == Length::None) return missing(" 请选择 角钢长度的可选参数 ");
    if (b1 && in.b1 == 0) return missing(" 请输入 柱面以上角钢棱线长度 b1(m) ", "Text_b1");
    if (in.length == Length::GuideProjection && in.bx == 0)
        return missing(" 请输入 柱面以上角钢准线投影长度 bx(m) ", "Text_bx");
    if (in.length == Length::EdgeProjection && in.H == 0)
        return missing(" 请输入 柱面以上角钢棱线投影长度 H棱(m) ", "Text_H棱");
    if (in.width == Width::None) return missing(" 请选择 角钢宽度的可选参数 ");
    if (in.width == Width::EdgeToGuide && in.e == 0) return missing(" 请输入 角钢棱线至准线的距离 e(m) ", "Text_e");
    if (in.width == Width::EdgeOfAngle && in.a == 0)
        return missing(" 请输入 柱面处角钢边缘至准线的距离 a(m) ", "Text_a");
    // A column face level with the peg plane (Z1 = 0) is refused, while a negative Z1 passes.
    if (in.Z1 == 0) return missing(" 请输入 柱面较中心桩高出距离 Z1(m) ", "Text_Z1");
    if (in.tgA == 0) return missing(" 请输入 正面坡度系数 tgα ", "Text_tgα");
    // Only b1 needs tgβ, because Compute replaces it with tgα for the other two lengths.
    if (b1 && in.tgB == 0) return missing(" 请输入 侧面坡度系数 tgβ ", "Text_tgβ");
    if (in.X1 == 0) return missing(" 请输入 正面准线半根开 X1(m) ", "Text_X1");
    if (in.Y1 == 0) return missing(" 请输入 侧面准线半根开 Y1(m) ", "Text_Y1");
    if (b1 && in.L == 0) return missing(" 请输入 整段角钢实际长度 L(m) ", "Text_L");
    if (b1 && !(in.L > in.b1)) return missing(" 整段角钢实际长度 L 必须大于 b1 ", "Text_L");
    if (projected && in.Lp == 0) return missing(" 请输入 整段角钢投影长度 L投(m) ", "Text_L投");
    // Both lengths are compared whichever of the two options is chosen.
    if (projected && !(in.Lp > in.bx)) return missing(" 整段角钢投影长度 L投 必须大于 bx ", "Text_L投");
    // A value left under the other option can therefore refuse the input: with bx chosen, bx = 1
    // and L投 = 3 still fail if H棱 holds 3.5.
    if (projected && !(in.Lp > in.H)) return missing(" 整段角钢投影长度 L投 必须大于 H棱 ", "Text_L投");
    if (in.preOffset.empty()) return missing(" 请选择 是否作转角塔预偏处理 ");
    const bool pre = in.preOffset == PreOffsetYes;
    if (pre && in.delta == 0) return missing(" 请输入 中心桩平面内外腿高差 δ(m) ", "Text_δ");
    if (pre && in.direction.empty()) return missing(" 请选择 柱面预偏方向 ");
    if (pre && in.x == 0) return missing(" 请输入 中心桩水平面上角钢主材半根开 x(m) ", "Text_x");
    // Equality passes: δ = x gives the ratio 0.5 below, a turn of about 0.464 rad.
    if (pre && in.x < in.delta) return CalcFailure{" x 应大于 δ ", "参数错误", MessageStyle::Plain, "Text_x"};
    return std::nullopt;
}

void Compute(const Inputs& in, Result& r, std::vector<TraceItem>& trace) {
    // Cleared before anything can throw, so a failed run never shows results of an earlier one.
    r = Result{};
    trace.clear();
    const auto item = [&trace](const char* name, double v) { trace.push_back({name + text(v)}); };
    const auto lineEnd = [&trace] { trace.push_back({"\r"}); };

    // For bx and H棱 the side face takes the front slope.
    const double tgB = in.length == Length::TrueEdge ? in.tgB : in.tgA;
    const double alpha = Atn(in.tgA);
    const double beta = Atn(tgB);
    const bool pre = in.preOffset == PreOffsetYes;
    const bool raise = in.direction == Raise;
    double phi = 0;
    double kFront = in.tgA;
    if (pre) {
        // δ is spread over both half openings: δ = 0.2 and x = 2 give atan(0.05), about 0.050 rad.
        phi = Atn(Div(in.delta, finite(2 * in.x)));
        // A direction that is neither is refused by the checks; "降低(外角)" otherwise.
        kFront = Tan(finite(raise ? alpha + phi : alpha - phi));
    }
    const double kSide = tgB;
    // Length of the edge line per unit of height. Slopes of 0.1 in both faces give √1.02, about
    // 1.010; N is at least 1, so dividing by it is harmless.
    const double N = Sqr(finite(finite(kFront * kFront) + finite(kSide * kSide)) + 1);
    item("α=", alpha);
    item("β=", beta);
    item("Φ=", phi);
    item("K正=", kFront);
    item("K侧=", kSide);
    item("e=", in.e);
    item("a=", in.a);
    lineEnd();

    // The edge line at the column face, with e whichever width is known.
    Point J{finite(in.X1 + Div(finite(in.e * N), Sqr(finite(kSide * kSide) + 1))),
            finite(in.Y1 + Div(finite(in.e * N), Sqr(finite(kFront * kFront) + 1))), in.Z1};
    Point T{}, B{};
    const double sa = Sin(alpha), ca = Cos(alpha), sb = Sin(beta), cb = Cos(beta);
    switch (in.length) {
        case Length::TrueEdge: {
            // Along the edge line, direction (−K正, −K侧, 1)/N per unit length.
            const double up = Div(in.b1, N), down = Div(finite(in.L - in.b1), N);
            // With both slopes 0.1, b1 = 1 and L = 3, up is 0.990 and down 1.980: T lies 0.099
            // nearer the centre than J in X, and B 0.198 farther out.
            T = {finite(J.x - finite(kFront * up)), finite(J.y - finite(kSide * up)), finite(in.Z1 + up)};
            B = {finite(J.x + finite(kFront * down)), finite(J.y + finite(kSide * down)), finite(in.Z1 - down)};
            break;
        }
        case Length::GuideProjection: {
            // Positive, since Check demands L投 > bx.
            const double below = finite(in.Lp - in.bx);
            // Goes bx up the guide line, then e square to it. For X1 = 2, bx = 1, e = 0.05 and tgα
            // = 0.1, X is 2 − 0.0995 + 0.0498 = 1.950 and Z is Z1 + 1.000. β equals α here, so the
            // height from the front face also suits the side face.
            T = {finite(finite(in.X1 - finite(in.bx * sa)) + finite(in.e * ca)),
                 finite(finite(in.Y1 - finite(in.bx * sb)) + finite(in.e * cb)),
                 finite(finite(in.Z1 + finite(in.bx * ca)) + finite(in.e * sa))};
            B = {finite(finite(in.X1 + finite(below * sa)) + finite(in.e * ca)),
                 finite(finite(in.Y1 + finite(below * sb)) + finite(in.e * cb)),
                 finite(finite(in.Z1 - finite(below * ca)) + finite(in.e * sa))};
            break;
        }
        case Length::EdgeProjection:
        // None shares this branch only to complete the switch; Check refuses it beforehand.
        case Length::None: {
            T = {finite(finite(in.X1 + in.a) - finite(in.H * sa)), finite(finite(in.Y1 + in.a) - finite(in.H * sb)),
                 finite(in.Z1 + finite(in.H * ca))};
            // Measured from T by the whole projected length, so T must be set first.
            B = {finite(T.x + finite(in.Lp * sa)), finite(T.y + finite(in.Lp * sb)), finite(T.z - finite(in.Lp * ca))};
            break;
        }
    }
    trace.push_back({"预偏前：\r"});
    // Captures the points by reference, so the same call prints the turned coordinates later.
    const auto points = [&](bool withY) {
        const std::pair<const char*, const Point*> named[] = {{"j", &J}, {"t", &T}, {"b", &B}};
        for (const auto& [name, p] : named) {
            item(("X" + std::string(name) + "=").c_str(), p->x);
            if (withY) item(("Y" + std::string(name) + "=").c_str(), p->y);
            item(("Z" + std::string(name) + "=").c_str(), p->z);
        }
    };
    points(true);
    lineEnd();

    if (pre) {
        const double c = Cos(phi), s = Sin(phi);
        for (Point* p : {&J, &T, &B}) {
            // Both old coordinates are kept because p->x is overwritten before p->z is worked out.
            const double x = p->x, z = p->z;
            if (raise) {
                // Raising lifts a point with positive X: (2, 0) with tan Φ = 0.05 goes to (1.998,
                // 0.100), half of δ = 0.2. The other branch gives −0.100. Y stays as it was, which
                // is why the second trace omits it.
                p->x = finite(finite(x * c) - finite(z * s));
                p->z = finite(finite(x * s) + finite(z * c));
            } else {
                p->x = finite(finite(x * c) + finite(z * s));
                p->z = finite(finite(z * c) - finite(x * s));
            }
        }
    }

    // Stores a value without counting it; r.ready is moved on separately once the value may be
    // shown.
    const auto ready = [&r](int i, double v) {
        r.values[i] = v;
        r.texts[i] = text(v);
    };
    // Must follow the order of ResultIndex, XJ to ZB.
    const double shown[8] = {J.x, J.y, T.x, T.y, B.x, B.y, T.z, B.z};
    for (int i = 0; i < 8; ++i) ready(i, shown[i]);
    r.ready = 8;
    // Kept as functions so that each is evaluated only when its turn comes. The 45° lines through
    // a corner meet the X axis at X − Y and X + Y, and √2·Y is the length along one from corner to
    // axis. T = (1.95, 1.45) gives Q1 = 0.500, Q3 = 3.400, D上 = 2.051 and C上 = 2.430.
    const std::function<double()> distances[8] = {
        [&] { return finite(T.x - T.y); },
        [&] { return finite(B.x - B.y); },
        [&] { return finite(T.x + T.y); },
        [&] { return finite(B.x + B.y); },
        [&] { return finite(Sqr(2) * T.y); },
        [&] { return finite(Sqr(2) * B.y); },
        [&] { return Sqr(finite(finite(T.x * T.x) + finite(T.y * T.y))); },
        [&] { return Sqr(finite(finite(B.x * B.x) + finite(B.y * B.y))); },
    };
    for (int i = 0; i < 8; ++i) {
        ready(Q1 + i, distances[i]());
        // Counted after the store, so if a distance overflows, those before it remain ready.
        r.ready = Q1 + i + 1;
    }

    trace.push_back({"预偏后：\r"});
    points(false);
    lineEnd();
    // Same order as ResultIndex from Q1 on, since the loop pairs names and values by position.
    const char* names[8] = {"oQ1=", "oQ2=", "oQ3=", "oQ4=", "D上=", "D下=", "C上=", "C下="};
    for (int i = 0; i < 8; ++i) item(names[i], r.values[Q1 + i]);
    lineEnd();
}

}  // namespace kesta::calc::g::edge_line

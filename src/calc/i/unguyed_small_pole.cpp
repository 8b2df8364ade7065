/*
 * Works out the rope forces and tube stress of a leaning gin pole held by a waist rope, taking one
 * row of the lift grid at a time. Both entry points read a row through checkLift, which turns the
 * cell texts into a Lift and remembers the cell it read last. Check has to pass first, because
 * Compute treats a row that fails as an error to throw and does not repeat the page checks its
 * divisions rely on. Compute goes from angles to forces, then to section values and stress, and
 * keeps running maxima that become texts once the loop ends.
 */
#include "calc/i/unguyed_small_pole.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "common/routines/gin_pole_stability.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::unguyed_small_pole {

using common::ArcSin;
using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

constexpr const char* Grid = "MSFlexGrid1";
constexpr const char* Missing = "缺少参数";
constexpr const char* Wrong = "参数错误";

std::string fmt(double v, const char* pattern) { return common::FormatPattern(v, pattern); }

struct Lift {
    double H2 = 0, H3 = 0, H1 = 0, L = 0, i = 0, C = 0, W = 0, e = 0;
};

// Lift k sits at index k - 1, and a row that is not there yields the static empty text, so the
// returned reference stays valid and the lift fails as unfilled.
const std::string& cellText(const Inputs& in, int k, int column) {
    static const std::string empty;
    const std::size_t index = static_cast<std::size_t>(k - 1);
    if (index >= in.rows.size()) return empty;
    return in.rows[index][static_cast<std::size_t>(column)];
}

std::string ask(int k, const char* suffix) { return " 请输入 " + std::to_string(k) + suffix; }

// The checks of lift k, reading its cells in order; the lift's values in lift.
std::optional<CalcFailure> checkLift(const Inputs& in, int k, Cell& current, Lift& lift) {
    // The cell is recorded before its text is returned, so a failure built right after a read
    // points at that cell.
    auto read = [&](int column) -> const std::string& {
        current = {k, column};
        return cellText(in, k, column);
    };
    auto number = [&](int column) { return common::LeadingNumber(read(column)); };
    auto fails = [&](const std::string& message, const char* title = Missing) {
        return CalcFailure{message, title, MessageStyle::Information, Grid, current.row, current.column};
    };
    lift.H2 = number(1);
    if (lift.H2 == 0) return fails(ask(k, " 号就位点高度 H2(m)  "));
    lift.H3 = number(2);
    if (lift.H3 == 0) return fails(ask(k, " 号吊钩至塔段底距离 H3(m) "));
    lift.H1 = number(3);
    if (lift.H1 == 0) return fails(ask(k, " 号抱杆根高度 H1(m)  "));
    lift.L = number(4);
    if (lift.L == 0) return fails(ask(k, " 号腰绳至抱杆底距离 L(m)  "));
    lift.i = number(5);
    // Zero is a legal value for i and C, so the text is tested for emptiness instead of the number
    // for zero.
    if (read(5).empty()) return fails(ask(k, " 号抱杆头平移距 i(m)  "));
    lift.C = number(6);
    if (read(6).empty()) return fails(ask(k, " 号就位点至抱杆顶距离 C(m) ( 无 C 请输入零 ) "));
    lift.W = number(7);
    if (lift.W == 0) return fails(ask(k, " 号吊重 (含索具) W(kN)  "));
    lift.e = number(AnchorColumn);
    if (lift.e == 0) return fails(ask(k, " 号控制绳地锚至抱杆底距离 e(m)  "));
    // e is read last, so this failure lands on its cell. Requiring i + C < e also keeps the
    // divisor of θ in Compute above zero.
    if (finite(lift.i + lift.C) >= lift.e)
        return fails(std::to_string(k) + " 号控制绳地锚至抱杆底距离 e 应大于 i + C  ", Wrong);
    return std::nullopt;
}

// Check calls this as it reaches each lift, so with 21 lifts a bad row among the first twenty is
// still reported before the throw.
void guardLiftNumber(int k) {
    // The per-lift arrays hold twenty lifts.
    if (k > MaxLifts) throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "lift number");
}

double pow2(double x) { return finite(x * x); }
double pow4(double x) { return pow2(pow2(x)); }

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in, Cell& current) {
    auto page = [](const char* message, const char* title, const char* focus,
                   MessageStyle style = MessageStyle::Information) {
        return CalcFailure{message, title, style, focus, 0, 0};
    };
    if (in.strength == 0) return page(" 请选择 抱杆材料 ", Missing, "Combo_材料", MessageStyle::Plain);
    if (in.liftCount == 0) return page(" 请选择 起吊次数 ", Missing, "");
    if (in.diameter == 0) return page(" 请输入 抱杆圆管外径 D(cm) ", Missing, "Text_d");
    if (in.wall == 0) return page(" 请输入 抱杆圆管壁厚 δ(cm) ", Missing, "Text_δ");
    // Keeps the inner diameter above zero: D = 10 with δ = 5 is refused, since the bore would be
    // 0.
    if (in.diameter / 2 <= in.wall) return page(" 抱杆圆管壁厚 δ 应小于 D/2 ", Wrong, "Text_δ");
    if (in.poleLength == 0) return page(" 请输入 抱杆长度 h ", Missing, "Text_h");
    if (in.ropeOffset == 0) return page(" 请输入 提升绳至抱杆表面距离 a(cm) ", Missing, "Text_a");
    if (in.safetyFactor == 0) return page(" 请输入 抱杆使用安全系数 K ", Missing, "Text_K");
    if (in.safetyFactor < 1) return page(" 抱杆使用安全系数 K 不应小于 1 ", Missing, "Text_K");
    if (in.blockLines == 0) return page(" 请选择 滑车组工作绳数 ", Missing, "");
    for (int k = 1; k <= in.liftCount; ++k) {
        guardLiftNumber(k);
        Lift lift;
        if (auto failure = checkLift(in, k, current, lift)) return failure;
    }
    return std::nullopt;
}

std::optional<CalcFailure> Compute(const Inputs& in, Statics& out) {
    const double h = in.poleLength;
    const double D = in.diameter;
    const double n = in.blockLines;
    const double gamma = in.unitWeight;
    // The lifting rope's distance from the pole's axis, cm.
    const double arm = finite(D / 2 + in.ropeOffset);
    const double inner = finite(D - 2 * in.wall);
    const double halfPi = common::Pi / 2;
    // The divisor of the last table lookup of this press.
    double T = 0;
    double Nmax = 0, F1max = 0, F2max = 0, F3max = 0, Fmax = 0, sigmaMax = 0, allowed = 0;

    for (int k = 1; k <= in.liftCount; ++k) {
        guardLiftNumber(k);
        Cell ignored;
        Lift v;
        // The row is parsed again to get its numbers; the cell goes to a throwaway so the caller's
        // current cell is untouched.
        if (checkLift(in, k, ignored, v))
            throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "unchecked lift");
        auto stopAtAnchor = [&](const char* suffix) {
            return CalcFailure{std::to_string(k) + suffix, Wrong, MessageStyle::Information, Grid, k, AnchorColumn};
        };

        // The lean of the pole from the vertical; i = 0 gives an upright pole.
        const double xi = ArcSin(div(v.i, h));
        const double cosXi = std::cos(xi), sinXi = std::sin(xi);
        const double headHeight = finite(finite(h * cosXi) + v.H1);
        const double hookHeight = finite(v.H2 + v.H3);
        // Past this test the head is above the hook, so the divisor of α is positive.
        if (hookHeight >= headHeight)
            return CalcFailure{" 抱杆顶高度太小! ", Wrong, MessageStyle::Information, "", 0, 0};
        const double theta = std::atan(div(hookHeight, finite(finite(v.e - v.i) - v.C)));
        // α is the tackle's angle from the vertical; 0.01 turns arm from cm into m. With C = 0 it
        // comes out negative.
        const double alpha =
            std::atan(div(finite(v.C - finite(arm * cosXi * 0.01)), finite(headHeight - v.H2 - v.H3)));
        // Stops when θ + α reaches 90°, where the cosine dividing F2 and F would be zero or
        // negative.
        if (halfPi - theta <= alpha) return stopAtAnchor(" 号 控制绳地锚至抱杆底距离 e 太小 ");
        // The length of pole above the waist rope, in m, which bends as a cantilever: h = 10, L =
        // 3 and i = 0 leave 7.
        const double reach = finite(h - finite(v.L * cosXi));
        if (reach <= 0) return stopAtAnchor(" 号 L 太小 ");

        const double b = finite(finite(v.L * sinXi) + D * 0.01 / 2);
        // Balance of forces at the hook: W = 10 with θ = α = 30° gives F2 = 17.32 here and F = 10
        // below.
        const double F2 = div(finite(v.W * std::cos(theta)), std::cos(theta + alpha));
        const double F1 = div(F2, n);
        const double A = finite(finite(pow2(D) - pow2(inner)) * common::Pi / 4);
        // 0.0001 turns A from cm² into m²: 78.5 kN/m³, 10 m and 20 cm² give 1.57 kN.
        const double G = finite(gamma * h * A * 0.0001);
        const double quartic = finite(pow4(D) - pow4(inner));
        const double Jx = finite(quartic * common::Pi / 64);
        const double N = finite(finite(G * cosXi) + finite(F2 * std::cos(xi + alpha)) + F1);
        const double F = div(finite(v.W * std::sin(alpha)), std::cos(theta + alpha));
        // Moments about the pole's foot, from both rope pulls and the pole's own weight at
        // mid-length, divided by the waist rope's lever L·cos ξ.
        const double F3 = div(finite(finite(arm * F2 * std::cos(xi + alpha) * 0.01) + finite(F2 * std::sin(xi + alpha) * h) +
                                     finite(G * sinXi * h / 2) + finite(arm * F1 * 0.01)),
                              finite(v.L * cosXi));
        const double r = sqrtChecked(div(Jx, A));
        // The effective length is twice the free length, as for a cantilever, and 100 turns m into
        // cm: reach 7 and r = 5 give λ = 280.
        const double lambda = finite(div(reach * 2, r) * 100);
        const common::Stability stability = common::materialStability(in.material, lambda);
        // A lookup that returns a zero β leaves the previous lift's value in T, and that value is
        // what the trace shows.
        if (stability.beta != 0) T = stability.beta;
        const double phi = finite(stability.phi);
        // In kN·cm, taken at the waist rope: the weight of the part above it acting at half of
        // reach, the sideways pull of F2, and the rope forces acting at arm, which is already in
        // cm.
        const double M = finite(finite(div(finite(pow2(reach) * G * sinXi), 2 * h) * 100) +
                                finite(reach * F2 * std::sin(xi + alpha) * 100) +
                                finite(finite(F2 * std::cos(xi + alpha) + F1) * arm));
        // Bending stress over the section modulus π(D⁴ - d⁴)/(32D), d being the inner diameter,
        // plus axial stress with the area reduced by φ.
        const double sigma = finite(div(M, div(finite(quartic * common::Pi), 32 * D)) + div(N, finite(A * phi)));
        // For f = 23.5 and K = 1.5 this is 23.5 / 2.4 = 9.792.
        allowed = div(in.strength, finite(1.6 * in.safetyFactor));
        const bool unsafe = sigma >= allowed;

        // Rows and trace are added only after both stop tests, so a lift that stops leaves no
        // partial entry.
        out.resultRows.push_back({std::to_string(k), fmt(N, "0.0"), fmt(F1, "0.0"), fmt(F2, "0.0"), fmt(F3, "0.0"),
                                  fmt(F, "0.0"), fmt(b, "0.00"), fmt(sigma, "0.0"), unsafe ? Unsafe : Safe});
        out.unsafe.push_back(unsafe);
        std::vector<std::string>& t = out.trace;
        t.push_back("序号= " + std::to_string(k));
        t.push_back("θ=" + common::FormatAngleDms(theta));
        t.push_back("α=" + common::FormatAngleDms(alpha));
        t.push_back("ξ=" + common::FormatAngleDms(xi));
        const std::pair<const char*, double> numbers[] = {
            {"b=", b},   {"F2=", F2}, {"F1=", F1},   {"A=", A},       {"G=", G},         {"Jx=", Jx},        {"N=", N},
            {"F=", F},   {"F3=", F3}, {"λ=", lambda}, {"β=", T},      {"Φ折减=", phi},   {"σ=", sigma},      {"σ许用=", allowed}};
        for (const auto& [name, value] : numbers) t.push_back(name + fmt(value, "0.000"));

        // The maxima start at 0, so a force that is negative in every lift shows as 0.0.
        for (auto [max, value] : {std::pair{&Nmax, N}, {&F1max, F1}, {&F2max, F2}, {&F3max, F3}, {&Fmax, F},
                                  {&sigmaMax, sigma}})
            if (*max < value) *max = value;
    }
    // The order must match the window's list of maxima, which picks these texts by position. The
    // allowable stress does not depend on the lift, so the last one serves.
    out.maxima = {fmt(Nmax, "0.0"), fmt(F1max, "0.0"), fmt(F2max, "0.0"),   fmt(F3max, "0.0"),
                  fmt(Fmax, "0.0"), fmt(sigmaMax, "0.0"), fmt(allowed, "0.0")};
    out.stressAbove = sigmaMax > allowed;
    return std::nullopt;
}

}  // namespace kesta::calc::i::unguyed_small_pole

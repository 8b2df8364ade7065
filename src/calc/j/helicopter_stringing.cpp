#include "calc/j/helicopter_stringing.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::helicopter_stringing {

using common::Cosh;
using common::div;
using common::finite;
using common::Sinh;
using common::sqrtChecked;

namespace {

constexpr const char* Missing = "缺少参数";
constexpr const char* Wrong = "参数错误";
// 90° with π taken as 3.14159265358979.
constexpr double RightAngle = 282.7433388230811 / 180;
// The passes of the tension iteration before it gives up.
constexpr int MaxPasses = 10000;

CalcFailure failure(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Information, focus};
}

// The catenary of the rope for a trial horizontal tension x.
struct Rope {
    double c, a, D, t, U, ch, sh;
};

Rope rope(const Inputs& in, double x) {
    Rope r{};
    r.c = div(x, in.w);
    r.a = div(finite(finite(0.5 * in.l) * in.w), x);
    r.sh = Sinh(r.a);
    r.ch = Cosh(r.a);
    r.D = finite(finite(2 * r.c) * r.sh);
    r.t = div(in.h, r.D);
    r.U = sqrtChecked(finite(finite(r.t * r.t) + 1));
    return r;
}

// How far the lowest point misses its depth: below the higher end, which is the aircraft's
// point with "高" and the opposite one, f + h above the lowest point, with "低".
double residual(const Inputs& in, const Rope& r) {
    const double depth = finite(finite(finite(finite(r.U * r.ch) - 1) * r.c) + in.h / 2);
    return in.endLevel == Higher ? finite(depth - in.f) : finite(depth - finite(in.f + in.h));
}

// The step divisor of the iteration. It is not the derivative of the residual (whose second
// term has (sinh a − a·cosh a) / U where this one has U·(sinh a + a·cosh a)); it decides which
// of the two tensions with a zero residual the passes reach, the one with the lowest point
// inside the span, and where they do not settle.
double divisor(const Inputs& in, const Rope& r) {
    const double first = div(finite(finite(r.U * finite(r.ch - finite(r.a * r.sh))) - 1), in.w);
    const double top = finite(finite(finite(finite(finite(2 * finite(in.h * in.h)) * r.c) * r.ch) * r.U) *
                              finite(r.sh + finite(r.a * r.ch)));
    const double second = div(top, finite(in.w * finite(finite(r.D * r.D) * r.D)));
    return finite(first - second);
}

std::string traced(const char* name, double v) { return std::string(name) + common::FormatPattern(v, "0.000"); }

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.beta == 0) return failure(" 请输入 直升飞机主吊索最大后偏角 β(度) ", Missing, "Text_β");
    if (in.theta == 0) return failure(" 请输入 直升飞机最大前倾角 θ(度) ", Missing, "Text_θ");
    if (in.l == 0) return failure(" 请输入 控制档档距 Li(m) ", Missing, "Text_Li");
    if (in.f == 0) return failure(" 请输入 导引绳最高悬挂点与最低点高差 f高(m) ", Missing, "Text_f高");
    if (in.h == 0) return failure(" 请输入 导引绳最高悬挂点与另一端高差 hi(m) ", Missing, "Text_hi");
    if (in.endLevel.empty()) return failure(" 请选择 飞机导引绳悬挂点相对对面悬挂点高低 ", Missing, "");
    if (in.w == 0) return failure(" 请输入 导引绳单位长度自重 w(N/m) ", Missing, "Text_w");
    if (in.P == 0) return failure(" 请输入 直升飞机水平拉力 P(N) ", Missing, "Text_p");
    if (in.I == 0) return failure(" 请输入 直升飞机水平阻力 I(N) ", Missing, "Text_i");
    if (in.G == 0) return failure(" 请输入 直升飞机总自重力 G(N) ", Missing, "Text_g");
    if (!(in.beta < RightAngle)) return failure("  β 应小于 90 度 ", Wrong, "Text_β");
    if (!(in.theta < RightAngle)) return failure("  θ 应小于 90 度 ", Wrong, "Text_θ");
    if (in.endLevel == Higher && in.f <= in.h) return failure(" f高 应大于 hi ", Wrong, "Text_f高");
    return std::nullopt;
}

Outcome Compute(const Inputs& in, std::vector<std::string>& trace) {
    Outcome out;
    // The horizontal tension: Newton-like passes from 1000 N with the step divisor above, each
    // from the magnitude of the last value; the tension is the value the last, short enough
    // step was taken from.
    double H = 1000;
    double Hi = 0;
    for (int passes = 0;;) {
        const double x = std::fabs(H);
        const Rope r = rope(in, x);
        const double d = div(residual(in, r), divisor(in, r));
        H = finite(x - d);
        if (++passes > MaxPasses) {
            out.stop = CalcFailure{" 方程无解,请调整参数! ", Wrong, MessageStyle::Information, ""};
            return out;
        }
        if (std::fabs(d) <= 0.0000001) {
            Hi = x;
            break;
        }
    }
    // The forces at the aircraft: the rope's tension and vertical pull (downward), then the two
    // counterweights and the sling's tension.
    const Rope r = rope(in, Hi);
    const double z = common::Asinh(r.t);
    const double u = in.endLevel == Higher ? finite(r.a + z) : finite(r.a - z);
    Result res;
    res.Hi = Hi;
    res.Th = finite(Hi * Cosh(u));
    const double V = finite(Hi * Sinh(u));
    res.Q1 = finite(div(Hi, finite(std::tan(in.beta))) - V);
    res.Q2 = finite(finite(div(finite(in.P - finite(Hi + in.I)), finite(std::tan(in.theta))) - in.G) - V);
    const double pull = finite(res.Q2 + V);
    res.Tm = sqrtChecked(finite(finite(pull * pull) + finite(Hi * Hi)));
    trace.push_back(traced("Hi=", res.Hi));
    trace.push_back(traced("Q1=", res.Q1));
    trace.push_back(traced("Q2=", res.Q2));
    trace.push_back(traced("T主=", res.Tm));
    trace.push_back(traced("T高=", res.Th));
    out.result = res;
    return out;
}

bool CounterweightHolds(const Result& r) { return r.Q2 > r.Q1; }

CalcFailure CounterweightFailure() {
    return CalcFailure{" 按飞机最大前倾角参数求出的配重,无法满足主吊索最大后偏角β,请调整参数 ", Missing,
                       MessageStyle::Information, "Text_g"};
}

std::string ResultText(double v) { return common::FormatPattern(v, "0.0"); }

}  // namespace kesta::calc::j::helicopter_stringing

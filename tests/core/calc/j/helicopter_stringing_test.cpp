// Helicopter stringing: the checks in their order, the worked examples with their trace and the
// counterweight verdict, the tension that is reached (the one with the lowest point inside the
// span), the passes that never settle, and a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/j/helicopter_stringing.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::j::helicopter_stringing {
namespace {

constexpr double Pi = 3.14159265358979;
double degrees(double d) { return d * Pi / 180; }

// β 30, θ 15, li 500, f高 40, hi 20, "高", w 5, P 30000, I 2000, G 20000.
Inputs base() {
    Inputs in;
    in.beta = degrees(30), in.theta = degrees(15);
    in.l = 500, in.f = 40, in.h = 20;
    in.w = 5, in.P = 30000, in.I = 2000, in.G = 20000;
    in.endLevel = Higher;
    return in;
}

TEST(HelicopterStringing, WorkedExamples) {
    Inputs lower = base();
    lower.endLevel = Lower, lower.f = 20;  // the opposite end again 40 above the lowest point
    Inputs weakPull = base();
    weakPull.P = 12000;
    Inputs shortSpan = base();
    shortSpan.l = 100, shortSpan.w = 0.5, shortSpan.h = 5, shortSpan.f = 10;
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> shown;  // Hi, T高, T主, Q
        bool holds;                      // Q2 above Q1
        std::vector<std::string> trace;
    } cases[] = {
        {"高", base(), {"5387.9", "5587.9", "64614.7", "62908.1"}, true,
         {"Hi=5387.860", "Q1=7850.446", "Q2=62908.053", "T主=64614.678", "T高=5587.860"}},
        {"低", lower, {"5387.9", "5487.9", "64614.7", "63346.8"}, true, {}},
        {"P 12000: Q below the bound", weakPull, {"5387.9", "5587.9", "6066.1", "-4268.9"}, false, {}},
        // The tension whose lowest point lies inside the span, not the other one near 2916.
        {"short span", shortSpan, {"86.4", "91.4", "84174.9", "84145.0"}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> trace;
        const Outcome out = Compute(c.in, trace);
        ASSERT_FALSE(out.stop);
        ASSERT_TRUE(out.result);
        const Result& r = *out.result;
        EXPECT_EQ((std::vector<std::string>{ResultText(r.Hi), ResultText(r.Th), ResultText(r.Tm), ResultText(r.Q2)}),
                  c.shown);
        EXPECT_EQ(CounterweightHolds(r), c.holds);
        if (!c.trace.empty()) {
            EXPECT_EQ(trace, c.trace);
        }
        EXPECT_EQ(trace.size(), 5u);
        // The rope's tension at the aircraft is Hi + w·f高, whichever end it holds.
        EXPECT_NEAR(r.Th, r.Hi + c.in.w * c.in.f, 1e-6);
    }
}

// Spans where the step divisor decides whether the passes settle at all (short, deeply sagging
// ones) or how long they take (a steep one); each settles on the tension whose lowest point lies
// inside the span. Each Hi is worked by hand as a root of the sag residual: c = Hi/w, a = li·w/(2·Hi), D = 2c·sinh a, t = hi/D,
// U = √(t² + 1), and (U·cosh a − 1)·c + hi/2 is f高 with "高", f高 + hi with "低"; the residual's
// other root lies far out, with a < z (the lowest point beyond the lower end). Then z = asinh t,
// u = a + z ("高") or a − z ("低"), T高 = Hi·cosh u (= Hi + w·f高), V = Hi·sinh u,
// Q1 = Hi/tan β − V, Q2 = (P − (Hi + I))/tan θ − G − V, T主 = √((Q2 + V)² + Hi²).
TEST(HelicopterStringing, ThePassesSettleOnTheTensionInsideTheSpan) {
    const auto inputs = [](double l, double w, double h, double f, const char* level, double β, double θ, double P,
                           double I, double G) {
        Inputs in;
        in.l = l, in.w = w, in.h = h, in.f = f, in.endLevel = level;
        in.beta = degrees(β), in.theta = degrees(θ), in.P = P, in.I = I, in.G = G;
        return in;
    };
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> shown;  // Hi, T高, T主, Q
        std::vector<std::string> trace;
    } cases[] = {
        // Hi = 38.43161: c = 42.7018, a = 1.053820, cosh a = 1.608596, D = 2c·1.259993 = 107.6079,
        // t = 0.018586, U = 1.0001727: (U·1.608596 − 1)·42.7018 + 1 = 27 (other root 94746.6).
        // z = 0.018585, u = 1.072405: T高 = 38.432 + 0.9·27 = 62.732, V = 49.581,
        // Q1 = 38.432/0.753554 − 49.581 = 1.420, Q2 = 2441.568/0.344328 − 1350 − 49.581 = 5691.249.
        {"高, 90 m", inputs(90, 0.9, 2, 27, Higher, 37, 19, 2900, 420, 1350),
         {"38.4", "62.7", "5741.0", "5691.2"},
         {"Hi=38.432", "Q1=1.420", "Q2=5691.249", "T主=5740.958", "T高=62.732"}},
        // Hi = 82.87426: c = 63.7494, a = 0.588241, cosh a = 1.178060, D = 2c·0.622757 = 79.4008,
        // t = 0.062972, U = 1.0019808: (U·1.178060 − 1)·63.7494 + 2.5 = 14 = 9 + 5 (other root
        // 6654.46). z = 0.062930, u = a − z = 0.525310: T高 = 82.874 + 1.3·9 = 94.574, V = 45.565,
        // Q1 = 82.874/0.445229 − 45.565 = 140.574, Q2 = 2207.126/0.194380 − 1800 − 45.565 = 9509.113.
        {"低, 75 m", inputs(75, 1.3, 5, 9, Lower, 24, 11, 2600, 310, 1800),
         {"82.9", "94.6", "9555.0", "9509.1"},
         {"Hi=82.874", "Q1=140.574", "Q2=9509.113", "T主=9555.037", "T高=94.574"}},
        // Hi = 27.10316: c = 45.1719, a = 0.664129, cosh a = 1.228760, D = 2c·0.714038 = 64.5090,
        // t = 0.077509, U = 1.0029993: (U·1.228760 − 1)·45.1719 + 2.5 = 13 (other root 1791.42).
        // z = 0.077431, u = 0.741560: T高 = 27.103 + 0.6·13 = 34.903, V = 21.992,
        // Q1 = 27.103/0.869287 − 21.992 = 9.187, Q2 = 3002.897/0.509525 − 2150 − 21.992 = 3721.525.
        {"高, 60 m", inputs(60, 0.6, 5, 13, Higher, 41, 27, 3300, 270, 2150),
         {"27.1", "34.9", "3743.6", "3721.5"},
         {"Hi=27.103", "Q1=9.187", "Q2=3721.525", "T主=3743.615", "T高=34.903"}},
        // Hi = 561.3962: c = 181.0956, a = 0.717853, cosh a = 1.268913, D = 2c·0.781114 = 282.9127,
        // t = 0.530199, U = 1.1318617: (U·1.268913 − 1)·181.0956 + 75 = 154 = 4 + 150; the other
        // root, 1051.10, has a = 0.383 < z = 0.537. z = 0.508058, u = a − z = 0.209795:
        // T高 = 561.396 + 3.1·4 = 573.796, V = 118.644, Q1 = 561.396/0.649408 − 118.644 = 745.830,
        // Q2 = 7298.604/0.305731 − 4100 − 118.644 = 19654.013. Each pass leaves about 0.86 of the
        // error: the passes settle after some 160 of them.
        {"低, steep, slow to settle", inputs(260, 3.1, 150, 4, Lower, 33, 17, 8600, 740, 4100),
         {"561.4", "573.8", "19780.6", "19654.0"},
         {"Hi=561.396", "Q1=745.830", "Q2=19654.013", "T主=19780.625", "T高=573.796"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Check(c.in));
        std::vector<std::string> trace;
        const Outcome out = Compute(c.in, trace);
        ASSERT_FALSE(out.stop);
        ASSERT_TRUE(out.result);
        const Result& r = *out.result;
        EXPECT_EQ((std::vector<std::string>{ResultText(r.Hi), ResultText(r.Th), ResultText(r.Tm), ResultText(r.Q2)}),
                  c.shown);
        EXPECT_EQ(trace, c.trace);
        EXPECT_TRUE(CounterweightHolds(r));
    }
}

TEST(HelicopterStringing, TheCounterweightMustExceedTheBound) {
    struct Case {
        double Q1, Q2;
        bool holds;
    } cases[] = {{7850.4, 62908.1, true}, {7850.4, 7850.4, false}, {7850.4, -4268.9, false}};
    for (const Case& c : cases) {
        Result r;
        r.Q1 = c.Q1, r.Q2 = c.Q2;
        EXPECT_EQ(CounterweightHolds(r), c.holds) << c.Q1 << " " << c.Q2;
    }
    const CalcFailure f = CounterweightFailure();
    EXPECT_EQ(f.message, " 按飞机最大前倾角参数求出的配重,无法满足主吊索最大后偏角β,请调整参数 ");
    EXPECT_EQ(f.title, "缺少参数");
    EXPECT_EQ(f.style, MessageStyle::Information);
    EXPECT_EQ(f.focus, "Text_g");
}

TEST(HelicopterStringing, PassesThatNeverSettleHaveNoSolution) {
    // The passes settle near x = 875.87 with steps about 1751 long (x − d ≈ −x).
    Inputs in = base();
    in.l = 100, in.w = 0.5, in.h = 5, in.f = 20;
    std::vector<std::string> trace;
    const Outcome out = Compute(in, trace);
    EXPECT_FALSE(out.result);
    ASSERT_TRUE(out.stop);
    EXPECT_EQ(*out.stop, (CalcFailure{" 方程无解,请调整参数! ", "参数错误", MessageStyle::Information, ""}));
    EXPECT_TRUE(trace.empty());
}

TEST(HelicopterStringing, AnOverflowingCatenaryIsAFault) {
    // The first trial tension of 1000 N makes a = 0.5·l·w / x far beyond what sinh can take.
    Inputs in = base();
    in.l = 1e6, in.w = 1000, in.f = 1e5;
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

TEST(HelicopterStringing, ChecksInOrder) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        const char* message;  // "" passes
        const char* title;
        const char* focus;
    } cases[] = {
        {"β missing", [](Inputs& in) { in = Inputs{}; }, " 请输入 直升飞机主吊索最大后偏角 β(度) ", "缺少参数", "Text_β"},
        {"θ missing", [](Inputs& in) { in.theta = 0; }, " 请输入 直升飞机最大前倾角 θ(度) ", "缺少参数", "Text_θ"},
        {"li missing", [](Inputs& in) { in.l = 0; }, " 请输入 控制档档距 Li(m) ", "缺少参数", "Text_Li"},
        {"f高 missing", [](Inputs& in) { in.f = 0; }, " 请输入 导引绳最高悬挂点与最低点高差 f高(m) ", "缺少参数", "Text_f高"},
        {"hi missing", [](Inputs& in) { in.h = 0; }, " 请输入 导引绳最高悬挂点与另一端高差 hi(m) ", "缺少参数", "Text_hi"},
        {"no end level, before w", [](Inputs& in) { in.endLevel.clear(), in.w = 0; },
         " 请选择 飞机导引绳悬挂点相对对面悬挂点高低 ", "缺少参数", ""},
        {"w missing", [](Inputs& in) { in.w = 0; }, " 请输入 导引绳单位长度自重 w(N/m) ", "缺少参数", "Text_w"},
        {"P missing", [](Inputs& in) { in.P = 0; }, " 请输入 直升飞机水平拉力 P(N) ", "缺少参数", "Text_p"},
        {"I missing", [](Inputs& in) { in.I = 0; }, " 请输入 直升飞机水平阻力 I(N) ", "缺少参数", "Text_i"},
        {"G missing, before β 90", [](Inputs& in) { in.G = 0, in.beta = degrees(90); }, " 请输入 直升飞机总自重力 G(N) ",
         "缺少参数", "Text_g"},
        {"β 90", [](Inputs& in) { in.beta = degrees(90); }, "  β 应小于 90 度 ", "参数错误", "Text_β"},
        {"β 89.9", [](Inputs& in) { in.beta = degrees(89.9); }, "", "", ""},
        {"θ 90", [](Inputs& in) { in.theta = degrees(90); }, "  θ 应小于 90 度 ", "参数错误", "Text_θ"},
        {"θ 120", [](Inputs& in) { in.theta = degrees(120); }, "  θ 应小于 90 度 ", "参数错误", "Text_θ"},
        {"高 with f高 = hi", [](Inputs& in) { in.f = 20; }, " f高 应大于 hi ", "参数错误", "Text_f高"},
        {"高 with f高 below hi", [](Inputs& in) { in.f = 10; }, " f高 应大于 hi ", "参数错误", "Text_f高"},
        {"低 with f高 = hi", [](Inputs& in) { in.endLevel = Lower, in.f = 20; }, "", "", ""},
        {"the base case", [](Inputs&) {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = base();
        c.change(in);
        const auto failure = Check(in);
        if (!*c.message) {
            EXPECT_FALSE(failure);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, (CalcFailure{c.message, c.title, MessageStyle::Information, c.focus}));
    }
}

}  // namespace
}  // namespace kesta::calc::j::helicopter_stringing

// Helicopter stringing: the checks in their order, the worked examples with their trace and the
// counterweight verdict, the tension that is reached (the one with the lowest point inside the
// span), the passes that never settle, and a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/j/helicopter_stringing.h"
#include "common/routines/arith.h"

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

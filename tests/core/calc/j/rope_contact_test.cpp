// The rope-contact check: the checks in their order, the largest rope tension worked by hand, no
// limit where the rope cannot reach the conductor (D exactly 0 included), and a long result shown
// in full.
#include <gtest/gtest.h>

#include "calc/j/rope_contact.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::j::rope_contact {
namespace {

Inputs inputs(double Wc, double Wr, double H, double d1, double d2, double clearance, double l) {
    Inputs in;
    in.W导线 = Wc, in.W牵 = Wr, in.H导线 = H, in.Δ1 = d1, in.Δ2 = d2, in.δ = clearance, in.l = l;
    return in;
}

TEST(RopeContact, ChecksEveryInputInOrder) {
    const auto missing = [](const char* m, const char* f) {
        return std::optional<CalcFailure>(CalcFailure{m, "缺少参数", MessageStyle::Information, f});
    };
    struct Case {
        Inputs in;
        std::optional<CalcFailure> expected;
    } cases[] = {
        {inputs(0, 0, 0, 0, 0, 0, 0), missing(" 请输入: 上层导线每米重 W导线(N/m) ", "Text_w导线")},
        {inputs(16, 0, 30, 5, 5, 2, 300), missing(" 请输入: 下层牵引钢丝绳每米重 W牵(N/m) ", "Text_W牵")},
        {inputs(16, 10, 0, 5, 5, 2, 300), missing(" 请输入: 上层导线水平张力 H导线(kN) ", "Text_H导线")},
        // A height difference of 0 is refused like an empty box.
        {inputs(16, 10, 30, 0, 5, 2, 300), missing(" 请输入: 左悬挂点高差 Δ1(m) ", "Text_Δ1")},
        {inputs(16, 10, 30, 5, 0, 2, 300), missing(" 请输入: 右悬挂点高差 Δ2(m) ", "Text_Δ2")},
        {inputs(16, 10, 30, 5, 5, 0, 300), missing(" 请输入: 上下应保持最小间距 δ(m) ", "Text_δ")},
        {inputs(16, 10, 30, 5, 5, 2, 0), missing(" 请输入: 档距 L(m) ", "Text_L")},
        {inputs(16, 10, 30, 5, 5, 2, 300), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.in), c.expected);
}

TEST(RopeContact, LargestRopeTensionOrNoLimit) {
    struct Case {
        const char* what;
        Inputs in;
        double f, D;
        const char* shown;
        double tolerance = 0;  // 0: f and D to the last bits
    } cases[] = {
        // f = 16 · 300² · 0.001 / 240 = 6, D = 6 + 2 − 5 = 3, Hmax = 10 · 90 / 24 = 37.5.
        {"the worked example", inputs(16, 10, 30, 5, 5, 2, 300), 6, 3, "37.5"},
        // f = 20 · 200² · 0.001 / 200 = 4, D = 4 + 1.5 − 2 = 3.5, Hmax = 8 · 40 / 28 = 11.43.
        {"unequal ends", inputs(20, 8, 25, 3, 1, 1.5, 200), 4, 3.5, "11.4"},
        // D = 6 + 2 − 10 = −2: the rope cannot reach the conductor.
        {"rope far below", inputs(16, 10, 30, 10, 10, 2, 300), 6, -2, "无限制"},
        {"D exactly 0", inputs(16, 10, 30, 8, 8, 2, 300), 6, 0, "无限制"},
        // f = 12 · 250² · 0.001 / 360 = 750 / 360 = 2.08333, D = 2.08333 + 1.3 − (4.3 + 2.4)/2 =
        // 0.03333, a small positive sag (8·D = 0.26667 < 1): Hmax = 7 · 62.5 / 0.26667 = 1640.625.
        {"D just above 0", inputs(12, 7, 45, 4.3, 2.4, 1.3, 250), 750.0 / 360, 0.1 / 3, "1640.6", 1e-12},
        // f = 100² · 0.001 / 8 = 1.25 = D, Hmax = 1234567 · 10 / 10: seven digits before the point.
        {"seven digits", inputs(1, 1234567, 1, 1, 1, 1, 100), 1.25, 1.25, "1234567.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Compute(c.in);
        if (c.tolerance == 0) {
            EXPECT_DOUBLE_EQ(r.f导线, c.f);
            EXPECT_DOUBLE_EQ(r.D, c.D);
        } else {
            EXPECT_NEAR(r.f导线, c.f, c.tolerance);
            EXPECT_NEAR(r.D, c.D, c.tolerance);
        }
        EXPECT_EQ(ResultText(r), c.shown);
    }
}

TEST(RopeContact, AnOverflowIsARunTimeFailure) {
    EXPECT_THROW(Compute(inputs(1e300, 10, 1e-300, 5, 5, 2, 1e200)), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::j::rope_contact

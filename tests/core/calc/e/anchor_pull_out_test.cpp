// The pull-out capacity of a buried anchor: the worked examples with their trace, the soil
// table, the checks in order with their bounds, and the soils and states that count as not
// chosen.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/e/anchor_pull_out.h"
#include "core/calc/e/anchor_check_expect.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e::anchor_pull_out {
namespace {

// Degrees as the window converts them.
double radians(double degrees) { return degrees * 3.14159265358979 / 180; }

Inputs make(const char* soil, const char* state, double h, double d, double l, double alphaDegrees, double k) {
    Inputs in;
    in.soil = soil, in.state = state;
    in.h = h, in.d = d, in.l = l, in.alpha = radians(alphaDegrees), in.k = k;
    return in;
}

// Q = [h'²(d + l)·tan φ + d·l·h' + h'³·4/3·tan²φ]·γ·sin α / k, h' = h / sin α.
TEST(AnchorPullOut, WorkedExamples) {
    struct Case {
        Inputs in;
        const char* shown;
        const char* trace;
    };
    const Case cases[] = {
        // γ 16, φ 20°: 2.25·1.5·0.36397 + 0.54 + 3.375·4/3·0.13247 = 2.3648 → ·16/2 = 18.92
        {make("粘土", "可塑", 1.5, 0.3, 1.2, 90, 2.0), "18.9", "T=1.500"},
        // γ 18, φ 30°, h' = 2.3094: 5.3333·1.4·0.57735 + 0.92376 + 12.317·4/3·1/3
        // = 4.3109 + 0.9238 + 5.4742 = 10.709 → ·18·0.86603/2.5 = 66.77
        {make("砾砂及粗砂", "任何湿度", 2, 0.4, 1, 60, 2.5), "66.8", "T=2.309"},
        // γ 17, φ 25°, h' = 2.1213: 4.5·1.5·0.46631 + 0.76368 + 9.5459·4/3·0.21744
        // = 3.1476 + 0.7637 + 2.7676 = 6.6789 → ·17·0.70711/2 = 40.14
        {make("粘土", "硬塑", 1.5, 0.3, 1.2, 45, 2), "40.1", "T=2.121"},
        // h / sin α / √(dl) exactly 6 passes: γ 18, φ 30°: 41.569 + 6 + 96 = 143.569 → ·18/2
        {make("粘土", "坚硬", 6, 1, 1, 90, 2), "1292.1", "T=6.000"},
        // "亚粘土" "软塑" is "粘土" "软塑": γ 16, φ 10°: 0.59511 + 0.54 + 0.13991 = 1.27502 → ·16/2
        {make("亚粘土", "软塑", 1.5, 0.3, 1.2, 90, 2), "10.2", "T=1.500"},
        {make("粘土", "软塑", 1.5, 0.3, 1.2, 90, 2), "10.2", "T=1.500"},
        // A factor that is not in the list is used as typed: 1.27502·16/1.8 = 11.33
        {make("粘土", "软塑", 1.5, 0.3, 1.2, 90, 1.8), "11.3", "T=1.500"},
        // k = 1 passes.
        {make("粘土", "软塑", 1.5, 0.3, 1.2, 90, 1), "20.4", "T=1.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        EXPECT_EQ(common::FormatPattern(Compute(c.in, trace).Q, "#####0.0"), c.shown);
        EXPECT_EQ(trace, std::vector<std::string>{c.trace});
    }
}

TEST(AnchorPullOut, SoilTable) {
    struct Case {
        const char* soil;
        const char* state;
        double gamma, phiDegrees;  // gamma 0: outside the table
    };
    const Case cases[] = {
        {"粘土", "坚硬", 18, 30},      {"粘土", "硬塑", 17, 25},     {"粘土", "可塑", 16, 20},
        {"粘土", "软塑", 16, 10},      {"亚粘土", "坚硬", 18, 27},   {"亚粘土", "硬塑", 17, 23},
        {"亚粘土", "可塑", 16, 19},    {"亚粘土", "软塑", 16, 10},   {"亚砂土", "坚硬", 18, 27},
        {"亚砂土", "可塑", 17, 23},    {"砾砂及粗砂", "任何湿度", 18, 30}, {"中砂", "任何湿度", 17, 28},
        {"细砂", "任何湿度", 16, 26},  {"粉砂", "任何湿度", 15, 22},
        {"亚砂土", "硬塑", 0, 0},      {"亚砂土", "软塑", 0, 0},     {"中砂", "坚硬", 0, 0},
        {"粘土", "任何湿度", 0, 0},    {"黄土", "坚硬", 0, 0},
    };
    for (const Case& c : cases) {
        const auto k = SoilConstantsOf(c.soil, c.state);
        if (c.gamma == 0) {
            EXPECT_FALSE(k) << c.soil << c.state;
            continue;
        }
        ASSERT_TRUE(k) << c.soil << c.state;
        EXPECT_EQ(k->gamma, c.gamma) << c.soil << c.state;
        EXPECT_EQ(k->phi, radians(c.phiDegrees)) << c.soil << c.state;
    }
    EXPECT_EQ(StatesOf("亚砂土"), (std::vector<std::string>{"坚硬", "可塑"}));
    EXPECT_EQ(StatesOf("亚粘土"), States);
    EXPECT_EQ(StatesOf("细砂"), std::vector<std::string>{AnyMoisture});
    EXPECT_FALSE(HasStateChoice("细砂"));
    EXPECT_TRUE(HasStateChoice("亚砂土"));
}

TEST(AnchorPullOut, ChecksInOrder) {
    struct Case {
        Inputs in;
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {make("", "", 0, 0, 0, 0, 0), " 请先选择: 土质 ", "缺少参数", ""},
        {make("黄土", "坚硬", 1.5, 0.3, 1.2, 90, 2), " 请先选择: 土质 ", "缺少参数", ""},
        {make("粘土", "", 0, 0, 0, 0, 0), " 请先选择: 土的状态 ", "缺少参数", ""},
        // A state that the soil does not offer counts as not chosen.
        {make("亚砂土", "硬塑", 1.5, 0.3, 1.2, 90, 2), " 请先选择: 土的状态 ", "缺少参数", ""},
        {make("粘土", "任何湿度", 1.5, 0.3, 1.2, 90, 2), " 请先选择: 土的状态 ", "缺少参数", ""},
        {make("粘土", "可塑", 0, 0, 0, 0, 0), " 请输入: 安全系数 ", "缺少参数", "Combo_k"},
        {make("粘土", "可塑", 1.5, 0.3, 1.2, 90, 0.5), " 请输入: 安全系数 ", "缺少参数", "Combo_k"},
        {make("中砂", "任何湿度", 0, 0, 0, 0, 2), " 请输入: 地锚深度 h(m) ", "缺少参数", "Text_h"},
        {make("粘土", "可塑", 1.5, 0, 0, 0, 2), " 请输入: 地锚宽度 d(m) ", "缺少参数", "Text_d"},
        {make("粘土", "可塑", 1.5, 0.3, 0, 0, 2), " 请输入: 地锚长度 l(m) ", "缺少参数", "Text_L"},
        {make("粘土", "可塑", 1.5, 0.3, 0.29, 0, 2), "  地锚长度 l 不应小于 地锚宽度 d ", "缺少参数", "Text_L"},
        {make("粘土", "可塑", 1.5, 0.3, 1.2, 0, 2), " 请输入: 地锚受力方向与水平夹角α(度) ", "缺少参数", "Text_α"},
        {make("粘土", "可塑", 1.5, 0.3, 1.2, 90.5, 2), " 地锚受力方向与水平夹角α不应大于 90° ", "参数错误", "Text_α"},
        // 6·√(0.36)·sin 45° = 2.546: the limit named to one decimal.
        {make("粘土", "硬塑", 3, 0.3, 1.2, 45, 2), " 地锚深度太深 (应小于2.5m) ", "缺少参数", "Text_h"},
        {make("粘土", "坚硬", 6.01, 1, 1, 90, 2), " 地锚深度太深 (应小于6.0m) ", "缺少参数", "Text_h"},
    };
    for (const Case& c : cases) {
        expectRefused(Check(c.in), c.message, c.title, c.focus);
    }
}

TEST(AnchorPullOut, HugeInputsAreARunTimeFailure) {
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(make("粘土", "可塑", 1e120, 1e120, 1e120, 90, 2), trace), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::e::anchor_pull_out

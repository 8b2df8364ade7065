// The strength of a buried anchor: the worked examples of the three materials with their trace,
// the checks in order with their bounds, and a material that is none of the three.
#include <gtest/gtest.h>

#include <functional>

#include "calc/e/anchor_strength.h"
#include "core/calc/e/anchor_check_expect.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e::anchor_strength {
namespace {

Inputs make(const char* material, double d, double l, double b = 0, double t = 0) {
    Inputs in;
    in.material = material;
    in.d = d, in.l = l, in.b = b, in.t = t;
    return in;
}

// Q = W·8·σ·10000 / l with W = 0.0982·d³ (log), 0.0982·(d⁴ − b⁴)/d (pipe),
// (b/2 − t/2)²·2dt/(b/2) (plate):
//   log   0.0982·0.008 = 7.856e-4 → 7.856e-4·8·1.2·1e4 = 75.42
//   pipe  0.0982·3.439e-4/0.1 = 3.3771e-4·0.1 → 3.3771e-5·8·16·1e4 = 43.23
//   plate 0.045²·0.006/0.05 = 2.43e-4 → 2.43e-4·8·16·1e4 / 1.2 = 259.2
TEST(AnchorStrength, WorkedExamples) {
    struct Case {
        Inputs in;
        const char* shown;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {make(Log, 0.2, 1), "75.4", {"σ弯=1.200", "w=0.001"}},
        {make(Pipe, 0.1, 1, 0.09), "43.2", {"σ弯=16.000", "w=0.000"}},
        {make(Plate, 0.3, 1.2, 0.1, 0.01), "259.2", {"σ弯=16.000", "w=0.000"}},
        // l equal to d passes: 0.0982·0.125·8·1.2·1e4 / 0.5 = 2356.8
        {make(Log, 0.5, 0.5), "2356.8", {"σ弯=1.200", "w=0.012"}},
        // The hidden inputs of a log are not read.
        {make(Log, 0.2, 1, 0.5, 0.3), "75.4", {"σ弯=1.200", "w=0.001"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.in), std::nullopt) << c.in.material;
        std::vector<std::string> trace;
        EXPECT_EQ(common::FormatPattern(Compute(c.in, trace).Q, "#####0.0"), c.shown) << c.in.material;
        EXPECT_EQ(trace, c.trace) << c.in.material;
    }
}

TEST(AnchorStrength, ChecksInOrder) {
    struct Case {
        Inputs in;
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {make("", 0.2, 1), " 请先选择 地锚形状 ", "缺少参数", ""},
        // A stored material that is no caption counts as not chosen.
        {make("木地锚", 0.2, 1), " 请先选择 地锚形状 ", "缺少参数", ""},
        {make(Plate, 0, 0), " 请输入 地锚宽度 d(m) ", "缺少参数", "Text_d"},
        {make(Log, 0.2, 0), " 请输入 地锚长度 l(m) ", "缺少参数", "Text_L"},
        {make(Log, 0.2, 0.19), "  地锚长度 l 不应小于 地锚宽度 d ", "缺少参数", "Text_L"},
        {make(Pipe, 0.1, 1, 0), " 请输入 钢管内径 b(m) ", "缺少参数", "Text_b"},
        {make(Pipe, 0.1, 1, 0.1), " 钢管内径 b 应小于钢管外径 d ", "参数错误", "Text_b"},
        {make(Plate, 0.3, 1.2, 0, 0), " 请输入 钢板厚度 t1(mm) ", "缺少参数", "Text_T"},
        {make(Plate, 0.3, 1.2, 0, 0.01), " 请输入 钢板地锚外廓厚度 b(m) ", "缺少参数", "Text_b"},
        // t typed 50 (mm) with b = 0.1: 2·t equal to b.
        {make(Plate, 0.3, 1.2, 0.1, 0.05), " 钢板地锚外廓厚度 b 应大于钢板厚度二倍 ", "参数错误", "Text_b"},
    };
    for (const Case& c : cases) {
        expectRefused(Check(c.in), c.message, c.title, c.focus);
    }
    // A log and a pipe need no plate thickness, a log no inner diameter.
    EXPECT_EQ(Check(make(Log, 0.2, 1)), std::nullopt);
    EXPECT_EQ(Check(make(Pipe, 0.1, 1, 0.099)), std::nullopt);
}

TEST(AnchorStrength, HugeInputsAreARunTimeFailure) {
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(make(Log, 1e150, 1e151), trace), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::e::anchor_strength

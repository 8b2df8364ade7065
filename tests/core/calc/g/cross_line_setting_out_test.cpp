#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calc/g/cross_line_setting_out.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::g::cross_line {
namespace {

Inputs make(double a1, double b1, double tgA, double tgB, double L1, double L2, double LG, double e) {
    Inputs in;
    in.a1 = a1;
    in.b1 = b1;
    in.tgA = tgA;
    in.tgB = tgB;
    in.L1 = L1;
    in.L2 = L2;
    in.LG = LG;
    in.e = e;
    return in;
}

// The worked examples of both windows: results Da3, Da4, Db3, Db4, Cs, Cx, h1, h2 and the trace.
TEST(CrossLineSettingOut, WorkedExamples) {
    struct Case {
        const char* name;
        const Variant& variant;
        Inputs in;
        std::vector<std::string> texts;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"G7", WholeOpenings(), make(3.5, 3.2, 0.12, 0.1, 1.2, 1.6, 0.4, 0.05),
         {"3.315", "3.979", "3.062", "3.616", "4.513", "5.376", "1.581", "1.186"},
         {"a3=3.215", "a4=3.879", "b3=2.963", "b4=3.516"}},
        {"G13", HalfOpenings(), make(3, 2.5, 0.1, 0.08, 0.5, 1.8, 0.3, 0.04),
         {"2.990", "3.218", "2.500", "2.683", "3.898", "4.190", "0.793", "1.488"},
         {"a3半=2.950", "a4半=3.179", "b3半=2.460", "b4半=2.643"}},
        // Half openings smaller than the offsets along the angle: negative upper corners.
        {"G13 negative", HalfOpenings(), make(0.2, 0.2, 0.25, 0.25, 1.5, 2, 0.4, 0.05),
         {"-0.104", "0.719", "-0.104", "0.719", "0.148", "1.017", "1.788", "1.506"},
         {"a3半=-0.153", "a4半=0.671", "b3半=-0.153", "b4半=0.671"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Check(c.variant, c.in).has_value());
        std::vector<std::string> trace;
        Result r;
        Compute(c.variant, c.in, r, trace);
        EXPECT_EQ(r.ready, 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(r.texts[i], c.texts[i]) << c.variant.results[i];
        EXPECT_EQ(trace, c.trace);
    }
}

// The nine checks of each window, in order: with all earlier inputs given, each one fails alone.
TEST(CrossLineSettingOut, ChecksInOrder) {
    struct Case {
        const Variant& variant;
        Inputs in;
        const char* message;
        const char* title;
        const char* focus;
    };
    const Inputs g7 = make(3.5, 3.2, 0.12, 0.1, 1.2, 1.6, 0.4, 0.05);
    auto with = [](Inputs in, double Inputs::*field, double value) {
        in.*field = value;
        return in;
    };
    const Variant& W = WholeOpenings();
    const Variant& H = HalfOpenings();
    const Case cases[] = {
        {W, Inputs{}, " 请输入 正面根开 a1(m) ", "缺少参数", "Text_a1"},
        {W, with(g7, &Inputs::b1, 0), " 请输入 侧面根开 b1(m) ", "缺少参数", "Text_b1"},
        {W, with(g7, &Inputs::tgA, 0), " 请输入 正面坡度系数 tgα ", "缺少参数", "Text_tgα"},
        {W, with(g7, &Inputs::tgB, 0), " 请输入 侧面坡度系数 tgβ ", "缺少参数", "Text_tgβ"},
        {W, with(g7, &Inputs::L1, 0), " 请输入 上端至螺孔距离 L1(m) ", "缺少参数", "Text_L1"},
        {W, with(g7, &Inputs::L2, 0), " 请输入 下端至螺孔距离 L2(m) ", "缺少参数", "Text_L2"},
        {W, with(g7, &Inputs::LG, 0), " 请输入 基面距螺孔斜距 LG(m) ", "缺少参数", "Text_LG"},
        {W, with(g7, &Inputs::LG, 1.6), "  LG 应小于 L2 ", "参数错误", "Text_LG"},
        {W, with(g7, &Inputs::LG, 2.0), "  LG 应小于 L2 ", "参数错误", "Text_LG"},
        // LG ≥ L2 is reported before a missing e.
        {W, with(with(g7, &Inputs::LG, 1.6), &Inputs::e, 0), "  LG 应小于 L2 ", "参数错误", "Text_LG"},
        {W, with(g7, &Inputs::e, 0), " 请输入 基准孔至角钢背距离 e(m) ", "缺少参数", "Text_e"},
        {H, Inputs{}, " 请输入 正面半根开 a1半(m) ", "缺少参数", "Text_a1半"},
        {H, with(g7, &Inputs::b1, 0), " 请输入 侧面根开 b1半(m) ", "缺少参数", "Text_b1半"},
        {H, with(g7, &Inputs::tgA, 0), " 请输入 正面坡度系数 tgα ", "缺少参数", "Text_tgα"},
        {H, with(g7, &Inputs::tgB, 0), " 请输入 侧面坡度系数 tgβ ", "缺少参数", "Text_tgβ"},
        {H, with(g7, &Inputs::L1, 0), " 请输入 上端至基准孔距离 L1(m) ", "缺少参数", "Text_L1"},
        {H, with(g7, &Inputs::L2, 0), " 请输入 下端至基准孔距离 L2(m) ", "缺少参数", "Text_L2"},
        {H, with(g7, &Inputs::LG, 0), " 请输入 基面距基准孔斜距 LG(m) ", "缺少参数", "Text_LG"},
        {H, with(g7, &Inputs::LG, 1.6), "  LG 应小于 L2 ", "参数错误", "Text_LG"},
        {H, with(g7, &Inputs::e, 0), " 请输入 基准孔至角钢背距离 e(m) ", "缺少参数", "Text_e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto failure = Check(c.variant, c.in);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, c.title);
        EXPECT_EQ(failure->style, MessageStyle::Plain);
        EXPECT_EQ(failure->focus, c.focus);
    }
}

// LG just below L2 passes and leaves a small positive h2: (L2 − LG)·cos α·cos β with
// L2 − LG = 0.001, cos α = 1/√1.0144, cos β = 1/√1.01 → 0.000988 → "0.001".
TEST(CrossLineSettingOut, LgJustBelowL2GivesSmallPositiveH2) {
    const Inputs in = make(3.5, 3.2, 0.12, 0.1, 1.2, 1.6, 1.599, 0.05);
    ASSERT_FALSE(Check(WholeOpenings(), in).has_value());
    std::vector<std::string> trace;
    Result r;
    Compute(WholeOpenings(), in, r, trace);
    EXPECT_GT(r.values[7], 0.0);
    EXPECT_EQ(r.texts[7], "0.001");
}

// Inputs too large for a double are a run-time failure, not a shown infinity. A fault among
// the openings leaves nothing to show; a fault in the heights leaves the six openings and
// diagonals: with tgα = tgβ = 1e-160 the offsets along the angle stay near 1e148, but
// LG + L1 = 1.9e308 overflows.
TEST(CrossLineSettingOut, OverflowLeavesWhatWasReady) {
    struct Case {
        const char* what;
        Inputs in;
        int ready;
    };
    const double huge = std::numeric_limits<double>::max();
    const Case cases[] = {
        {"openings", make(huge, huge, 0.1, 0.1, huge, huge, 1, huge), 0},
        {"diagonals", make(1, 1, 0.1, 0.1, 1e308, 1e308, 1, 0.05), 0},
        {"heights", make(1, 1, 1e-160, 1e-160, 1e308, 1e308, 9e307, 0.05), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> trace;
        Result r;
        EXPECT_THROW(Compute(HalfOpenings(), c.in, r, trace), common::ArithmeticError);
        EXPECT_EQ(r.ready, c.ready);
        EXPECT_TRUE(trace.empty());
        if (c.ready == 6) {
            // Da3半 = 1 − 1e308·sin α·cos β + 0.05·cos α, with sin α = 1e-160: −1e148 + 1.05.
            EXPECT_NEAR(r.values[0] / -1e148, 1.0, 1e-12);
            EXPECT_EQ(r.texts[5].empty(), false);
            EXPECT_TRUE(r.texts[6].empty());
        }
    }
}

}  // namespace
}  // namespace kesta::calc::g::cross_line

// The retaining rings of a round deep pit: the checks in order, both worked examples, the limit
// of thirty rings, the bottom spacing below 0.3 m and a pit too shallow for a ring.
#include <gtest/gtest.h>

#include <functional>

#include "calc/g/retaining_rings.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::retaining_rings {
namespace {

Inputs example1() {
    Inputs in;
    in.k0 = 0.5, in.H = 3, in.R = 1.5, in.γ = 18, in.A撑 = 20, in.I撑 = 500;
    in.r = 5, in.t = 0.3, in.σ撑极限 = 21, in.σ板极限 = 5;
    return in;
}

std::vector<std::pair<std::string, std::string>> shown(const Result& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Ring& ring : r.rings)
        out.emplace_back(common::FormatPattern(ring.depth, "0.0"), common::FormatPattern(ring.spacing, "0.0"));
    return out;
}

TEST(RetainingRings, ChecksInOrder) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {"no coefficient", [](Inputs& in) { in.k0 = 0, in.H = 0; }, " 请输入: 静止土压系数 ", "缺少参数", "Combo_k0"},
        {"coefficient 1", [](Inputs& in) { in.k0 = 1, in.H = 0; }, " 静止土压系数应小于 1 ", "参数错误", "Combo_k0"},
        {"no depth", [](Inputs& in) { in.H = 0, in.R = 0; }, " 请输入: 基础坑深度 ", "缺少参数", "Text_h"},
        {"depth 15.01", [](Inputs& in) { in.H = 15.01, in.R = 0; }, " 本计算基础坑深度仅限于15m以内 ", "参数错误",
         "Text_h"},
        {"no radius", [](Inputs& in) { in.R = 0, in.γ = 0; }, " 请输入: 基础半径 ", "缺少参数", "Text_r"},
        {"radius 1.76", [](Inputs& in) { in.R = 1.76, in.γ = 0; }, " 本计算基础半径仅限于1.75m以内 ", "参数错误",
         "Text_r"},
        {"no soil weight", [](Inputs& in) { in.γ = 0, in.A撑 = 0; }, " 请输入: 土容重(kN/m3) ", "缺少参数", "Text_γ"},
        {"no ring area", [](Inputs& in) { in.A撑 = 0, in.I撑 = 0; }, " 请输入: 钢撑圈截面积 ", "缺少参数", "Text_A撑"},
        {"no ring moment", [](Inputs& in) { in.I撑 = 0, in.r = 0; }, " 请输入: 钢撑圈截面极惯性矩(cm4) ", "缺少参数",
         "Text_I撑"},
        {"no arc radius", [](Inputs& in) { in.r = 0, in.t = 0; }, " 请输入: 波纹板圆弧半径(cm) ", "缺少参数", "Text_R1"},
        {"no thickness", [](Inputs& in) { in.t = 0, in.σ撑极限 = 0; }, " 请输入: 波纹板厚度(cm) ", "缺少参数", "Text_T"},
        {"no ring strength", [](Inputs& in) { in.σ撑极限 = 0, in.σ板极限 = 0; }, " 请输入: 钢撑圈许用强度(kN/cm2) ",
         "缺少参数", "Text_σ撑极限"},
        {"no plate strength", [](Inputs& in) { in.σ板极限 = 0; }, " 请输入: 波纹板许用强度(kN/cm2) ", "缺少参数",
         "Text_σ板极限"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example1();
        c.change(in);
        const auto failure = Check(in);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, c.title);
        EXPECT_EQ(failure->style, MessageStyle::Plain);
        EXPECT_EQ(failure->focus, c.focus);
    }
    Inputs limits = example1();
    limits.k0 = 0.99, limits.H = 15, limits.R = 1.75;
    EXPECT_FALSE(Check(limits));
}

TEST(RetainingRings, FirstExample) {
    std::vector<std::string> trace;
    const Result r = Compute(example1(), trace);
    // I板 = 25·15.69·0.3 = 117.675, W板 = 47.07, i = √25/100; at the bottom Q = 27 and 0.9 m
    // gives 0.81·2700/376.56 = 5.808 > 5.
    const std::vector<std::pair<std::string, std::string>> rings = {
        {"3.0", "0.8"}, {"2.2", "0.9"}, {"1.3", "1.0"}, {"0.3", "1.0"}};
    EXPECT_EQ(shown(r), rings);
    EXPECT_NEAR(r.P, 27 * 1.5 * 0.8, 1e-9);
    EXPECT_DOUBLE_EQ(r.Pmax, 420);
    EXPECT_FALSE(r.tooManyRings);
    ASSERT_GE(trace.size(), 10u);
    const std::vector<std::string> head = {"I板=117.675", "W板=47.070", "i=0.050", "", "",
                                           "h深=2.200",   "Q=27.000",   "q板=27.000", "σ板=5.808", ""};
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 10), head);
    // Four rings, each with its four items and a line end.
    EXPECT_EQ(trace.size(), 5u + 4 * 5);
}

TEST(RetainingRings, SecondExampleTakesTheBucklingForce) {
    Inputs in;
    in.k0 = 0.39, in.H = 6, in.R = 1.75, in.γ = 20, in.A撑 = 12, in.I撑 = 80;
    in.r = 4, in.t = 0.25, in.σ撑极限 = 21, in.σ板极限 = 8;
    std::vector<std::string> trace;
    const Result r = Compute(in, trace);
    // i = √(80/12)/100 = 0.0258, λ = 67.8: Pcr = 6.3·80/1.75³ = 94.04 < 21·12.
    EXPECT_EQ(common::FormatPattern(r.Pmax, "0.0"), "94.0");
    EXPECT_EQ(common::FormatPattern(r.P, "0.0"), "49.1");
    EXPECT_EQ(r.rings.size(), 8u);
}

TEST(RetainingRings, EdgesOfThePlacing) {
    // A plate too weak for 0.3 m at the bottom.
    Inputs weak = example1();
    weak.σ板极限 = 0.5;  // 0.3 m gives 0.09·2700/376.56 = 0.645
    std::vector<std::string> trace;
    try {
        Compute(weak, trace);
        ADD_FAILURE() << "no stop";
    } catch (const NoSpacing& stop) {
        EXPECT_EQ(stop.failure.message, " 最小撑圈间距小于0.3m,请修改计算参数 ");
        EXPECT_EQ(stop.failure.title, "检验");
    }
    // A deep pit with close rings stops at thirty.
    Inputs deep = example1();
    deep.H = 15, deep.σ板极限 = 3.3;
    trace.clear();
    const Result many = Compute(deep, trace);
    EXPECT_TRUE(many.tooManyRings);
    ASSERT_EQ(many.rings.size(), 30u);
    EXPECT_EQ(common::FormatPattern(many.rings[0].spacing, "0.0"), "0.3");
    // The next ring would stand at 5.2 m: the pit is not lined to the top.
    EXPECT_EQ(common::FormatPattern(many.unlined, "0.00"), "5.20");
    // A pit no deeper than 0.01 m holds no ring.
    Inputs shallow = example1();
    shallow.H = 0.01;
    const Result none = Compute(shallow, trace);
    EXPECT_TRUE(none.rings.empty());
    EXPECT_EQ(none.P, 0);
    EXPECT_EQ(none.Pmax, 0);
    // λ exactly 51 takes the buckling branch (i = √2500/100 = 0.5, R = 25.5; the radius check is
    // the window's): Pcr = 6.3·2500/25.5³ = 0.95 is below σ·A = 2. Just below 51 the strength holds.
    Inputs slender = example1();
    slender.I撑 = 2500, slender.A撑 = 1, slender.σ撑极限 = 2;
    slender.R = 25.5;
    EXPECT_NEAR(Compute(slender, trace).Pmax, 6.3 * 2500 / (25.5 * 25.5 * 25.5), 1e-12);
    slender.R = 25.4;
    EXPECT_DOUBLE_EQ(Compute(slender, trace).Pmax, 2);
}

// A pit that needs exactly 30 rings, and the same pit 0.3 m shallower with 29. Plate: I板 =
// 3.49²·15.69·0.12 = 22.933, W板 = 13.142, so a spacing L passes while L²·Q·100/105.136 ≤ 17.85,
// that is Q·L² ≤ 18.767, with Q = 19.19·0.5·d = 9.595·d: 0.3 m from 14.2 to 12.4 (12.4 m: Q =
// 118.98 fails 0.4 m), 0.4 m from 12.1 (Q = 116.10, 0.16·116.10 = 18.58) to 8.1, 0.5 m from 7.7
// to 5.7, 0.6 m from 5.2 to 4.0, then 3.4/0.7, 2.7/0.8, 1.9/1.0 and the 30th ring 0.9/1.0, whose
// spacing reaches above the surface (−0.1). The largest force is the 8th ring's: 116.10·1.12·0.4
// = 52.01. The ring is stout (i = √(775.57/30.45)/100 = 0.0505, λ = 22.2): Pmax = 17.94·30.45.
TEST(RetainingRings, ThirtyRingsCanLineThePitToTheTop) {
    Inputs in;
    in.k0 = 0.5, in.H = 14.2, in.R = 1.12, in.γ = 19.19, in.A撑 = 30.45, in.I撑 = 775.57;
    in.r = 3.49, in.t = 0.12, in.σ撑极限 = 17.94, in.σ板极限 = 17.85;
    std::vector<std::string> trace;
    const Result thirty = Compute(in, trace);
    ASSERT_EQ(thirty.rings.size(), 30u);
    EXPECT_TRUE(thirty.tooManyRings);
    EXPECT_EQ(thirty.unlined, 0);
    using DepthSpacing = std::pair<std::string, std::string>;
    const auto ring = [](const Result& r, std::size_t i) {
        return DepthSpacing{common::FormatPattern(r.rings[i].depth, "0.0"), common::FormatPattern(r.rings[i].spacing, "0.0")};
    };
    EXPECT_EQ(ring(thirty, 6), DepthSpacing("12.4", "0.3"));
    EXPECT_EQ(ring(thirty, 7), DepthSpacing("12.1", "0.4"));
    EXPECT_EQ(ring(thirty, 28), DepthSpacing("1.9", "1.0"));
    EXPECT_EQ(ring(thirty, 29), DepthSpacing("0.9", "1.0"));
    EXPECT_NEAR(thirty.P, 19.19 * 0.5 * 12.1 * 1.12 * 0.4, 1e-9);
    EXPECT_EQ(common::FormatPattern(thirty.P, "0.0"), "52.0");
    EXPECT_DOUBLE_EQ(thirty.Pmax, 17.94 * 30.45);
    // From 13.9 m the same rings follow without the bottom one.
    in.H = 13.9;
    const Result twentyNine = Compute(in, trace);
    ASSERT_EQ(twentyNine.rings.size(), 29u);
    EXPECT_FALSE(twentyNine.tooManyRings);
    EXPECT_EQ(twentyNine.unlined, 0);
    EXPECT_EQ(ring(twentyNine, 28), DepthSpacing("0.9", "1.0"));
}

TEST(RetainingRings, AnOverflowFails) {
    Inputs in = example1();
    in.γ = 1e307;
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::g::retaining_rings

// The rock anchor: the worked examples with their four resistances and trace, the bounds of the
// cone's two branches, the checks in order, the recommended values and an overflow.
#include <gtest/gtest.h>

#include <functional>

#include "calc/e/rock_anchor.h"
#include "core/calc/e/anchor_check_expect.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e::rock_anchor {
namespace {

// Degrees as the window converts them.
double radians(double degrees) { return degrees * 3.14159265358979 / 180; }

// d, α, m, γ, P, σ, H, φ, τ1, τ2, k2, K in the window's units (degrees for the angles).
Inputs make(const char* rock, const char* bar, std::vector<double> v) {
    // The list must hold at least twelve values in the order given above: operator[] does not
    // check its index, so a shorter list would be read past its end.
    Inputs in;
    in.rockType = rock, in.barShape = bar;
    in.d = v[0], in.alpha = radians(v[1]), in.m = v[2], in.gamma = v[3], in.P = v[4], in.sigma = v[5];
    in.H = v[6], in.phi = radians(v[7]), in.tau1 = v[8], in.tau2 = v[9], in.k2 = v[10], in.K = v[11];
    return in;
}
std::string f1(double v) { return common::FormatPattern(v, "#####0.0"); }

// T is the smallest of the four resistances divided by K. In the first case T4 is smallest, so T =
// 72.097 / 2 = 36.05, shown as 36.0; in the last T3 is, so T = 35.020 / 2.5 = 14.0.
TEST(RockAnchor, WorkedExamples) {
    struct Case {
        Inputs in;
        std::vector<std::string> shown;  // T1 .. T4, T
        std::vector<std::string> trace;
    };
    const std::vector<double> second = {3, 80, 12, 20, 20, 300, 1, 100, 10, 400, 2, 2.5};
    std::vector<double> at45 = second, at90 = second;
    // Only α differs from the second example, which separates the resistances by their dependence
    // on it. T1 stays at 43.996 for 80° and 90°, T2 follows sin α throughout (75.398 at 90°,
    // 75.398·sin 80° = 74.253, 75.398·sin 45° = 53.315), and T4 stays at 132.536.
    at45[1] = 45, at90[1] = 90;
    const Case cases[] = {
        // α 60° < 75°: h = 3·sin 60°, C = 0.75; T4 = π·6.25·235/64 governs.
        {make("坚固的石灰石", ThreadedBar, {2.5, 60, 10, 25, 20, 235, 3, 90, 150, 400, 2, 2}),
         {"1859.1", "163.2", "439.5", "72.1", "36.0"},
         {"T1=1859.076", "T2=163.242", "k=80.000", "T3=439.542", "T4=72.097"}},
        // α 80°: h = H, C = 1; T1 governs.
        {make("砂岩", ThreadedBar, second), {"44.0", "74.3", "199.9", "132.5", "17.6"},
         {"T1=43.996", "T2=74.253", "k=80.000", "T3=199.932", "T4=132.536"}},
        {make("白云石", ThreadedBar, at45), {"14.9", "53.3", "143.6", "132.5", "5.9"},
         {"T1=14.865", "T2=53.315", "k=80.000", "T3=143.554", "T4=132.536"}},
        // A round bar: k = 13.8, T3 governs.
        {make("白云石", RoundBar, at90), {"44.0", "75.4", "35.0", "132.5", "14.0"},
         {"T1=43.996", "T2=75.398", "k=13.800", "T3=35.020", "T4=132.536"}},
    };
    for (const Case& c : cases) {
        // T is different in each case, so it serves to name the failing one.
        SCOPED_TRACE(c.shown[4]);
        EXPECT_EQ(Check(c.in), std::nullopt);
        // A new vector for each case: Compute takes it by reference, and the comparison below
        // wants exactly the five lines of one run.
        std::vector<std::string> trace;
        const Result r = Compute(c.in, trace);
        EXPECT_EQ((std::vector<std::string>{f1(r.T1), f1(r.T2), f1(r.T3), f1(r.T4), f1(r.T)}), c.shown);
        // The trace has three decimals and includes k, so it catches a change that the one-decimal
        // results would round away.
        EXPECT_EQ(trace, c.trace);
    }
}

// T1 = C/2·(π·τ1·h²·tan(φ/2)/cos(φ/2) + π·γ·h³·tan²(φ/2)/3): at 75° exactly h = H and C = 1,
// at 74.9° h = H·sin α and C = 0.75. With φ = 90°, τ1 = 10, γ = 20, H = 1:
//   75°:   (π·10·1.41421 + π·20/3)/2 = 32.686
//   74.9°: h = 0.96547; (π·10·0.93213·1.41421 + π·20·0.89995/3)·0.375 = 22.598
TEST(RockAnchor, TheConeBranchesAt75Degrees) {
    const struct {
        // The first angle sits on the limit itself. A different constant or order of operations in
        // radians could round it to the other side and select the other branch.
        double alpha;
        const char* T1;
    } cases[] = {{75, "32.686"}, {74.9, "22.598"}};
    for (const auto& c : cases) {
        std::vector<std::string> trace;
        // T1 is compared before K enters, so K = 2.5 has no part in the expected numbers.
        const Result r = Compute(make("砂岩", ThreadedBar, {3, c.alpha, 12, 20, 20, 300, 1, 90, 10, 400, 2, 2.5}), trace);
        EXPECT_EQ(common::FormatPattern(r.T1, "0.000"), c.T1) << c.alpha;
    }
}

TEST(RockAnchor, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    // The values lie on two limits on purpose: H = 1 m is exactly 25 times d = 4 cm, and K is 1.
    // Lowering H to 0.99 or K to 0.5 is therefore enough to be refused.
    const std::vector<double> good = {4, 60, 10, 25, 20, 235, 1, 90, 150, 400, 2, 1};
    struct Case {
        // Applied to a copy of the good inputs. Where one change spoils two values, as with d and
        // α both 0, the expected message shows which check comes first.
        Change change;
        const char* message;
        const char* title;
        // The box that gets the focus; empty for the rock type and the bar shape.
        const char* focus;
    };
    const Case cases[] = {
        {[](Inputs& i) { i.rockType = ""; }, " 请先选择 岩石种类质 ", "缺少参数", ""},
        {[](Inputs& i) { i.rockType = "花岗岩"; }, " 请先选择 岩石种类质 ", "缺少参数", ""},
        {[](Inputs& i) { i.barShape = ""; }, " 请先选择 钢锚杆形状 ", "缺少参数", ""},
        {[](Inputs& i) { i.barShape = "扁钢"; }, " 请先选择 钢锚杆形状 ", "缺少参数", ""},
        {[](Inputs& i) { i.d = 0; i.alpha = 0; }, " 请输入 钢锚杆直径 d(cm): ", "缺少参数", "Text_d"},
        {[](Inputs& i) { i.alpha = 0; }, " 请输入 钢锚杆对地夹角α ", "缺少参数", "Text_α"},
        {[](Inputs& i) { i.alpha = radians(90.5); }, " 钢锚杆对地夹角α不应大于90度 ", "参数错误", "Text_α"},
        {[](Inputs& i) { i.m = 0; }, " 请输入 地锚孔直径 m(cm) ", "缺少参数", "Text_m"},
        {[](Inputs& i) { i.m = 4; }, " 地锚孔直径 应大于 钢锚杆直径 ", "参数错误", "Text_m"},
        {[](Inputs& i) { i.gamma = 0; }, " 请输入 岩石容重 γ(kN/m3) ", "缺少参数", "Text_γ"},
        {[](Inputs& i) { i.P = 0; }, " 请输入 混凝土抗压强度 P(MPa) ", "缺少参数", "Text_p"},
        {[](Inputs& i) { i.sigma = 0; }, " 请输入 钢锚杆屈服强度 σ(MPa) ", "缺少参数", "Text_σ"},
        {[](Inputs& i) { i.H = 0; }, " 请输入 钢锚杆深度 H(m): ", "缺少参数", "Text_h"},
        {[](Inputs& i) { i.H = 0.99; }, "  钢锚杆深度 H 不应小于 钢锚杆直径d 的25倍 ", "参数错误", "Text_h"},
        {[](Inputs& i) { i.phi = 0; }, " 请输入 岩石破坏倒锥角 φ(度) ", "缺少参数", "Text_φ"},
        {[](Inputs& i) { i.phi = radians(180); }, " 岩石破坏倒锥角 φ应小于180度 ", "缺少参数", "Text_φ"},
        {[](Inputs& i) { i.tau1 = 0; }, " 请输入 岩石抗剪强度τ1(kPa) ", "缺少参数", "Text_τ1"},
        {[](Inputs& i) { i.tau2 = 0; }, " 请输入 混凝土与岩石结合强度 τ2(kPa) ", "缺少参数", "Text_τ2"},
        {[](Inputs& i) { i.k2 = 0; }, " 请输入 混凝土与岩石结合强度安全系数 k2: ", "缺少参数", "Text_k2"},
        {[](Inputs& i) { i.K = 0.5; }, " 请输入 整体使用安全系数 K ", "缺少参数", "Text_K"},
    };
    for (const Case& c : cases) {
        Inputs in = make("白云石", RoundBar, good);
        c.change(in);
        expectRefused(Check(in), c.message, c.title, c.focus);
    }
    // H of exactly 25·d, α of 90°, φ of 179° and K of 1 pass.
    Inputs edge = make("白云石", RoundBar, good);
    // φ enters through tan(φ/2) and cos(φ/2). At 180° the half angle is 90°, where the tangent has
    // no finite value, so the limit is exclusive and 179° is still accepted; α includes its limit
    // of 90°.
    edge.alpha = radians(90), edge.phi = radians(179);
    EXPECT_EQ(Check(edge), std::nullopt);
}

TEST(RockAnchor, RecommendedValues) {
    const struct {
        const char* rock;
        // The values are texts, since most are ranges, in the order H, τ1, φ.
        Recommended shown;
    } cases[] = {{"薄层风化页岩", {"2～4", "10～25", "100"}}, {"页岩状石灰石", {"2～3", "120～160", "90"}},
                 {"坚固的石灰石", {"1～2", "150～200", "90"}}, {"白云石", {"1～2", "100～150", "90"}},
                 {"砂岩", {"1～1.5", "200～300", "100"}}};
    for (const auto& c : cases) {
        const auto r = RecommendedFor(c.rock);
        // The result is dereferenced below, so an unknown rock has to end the test here.
        ASSERT_TRUE(r) << c.rock;
        EXPECT_EQ(r->H, c.shown.H) << c.rock;
        EXPECT_EQ(r->tau1, c.shown.tau1) << c.rock;
        EXPECT_EQ(r->phi, c.shown.phi) << c.rock;
    }
    // A rock outside the five gives an empty result; Check refuses the same name.
    EXPECT_FALSE(RecommendedFor("花岗岩"));
}

TEST(RockAnchor, HugeInputsAreARunTimeFailure) {
    std::vector<std::string> trace;
    // The second worked example with H = 1e120. Its square, 1e240, still fits a double, but the
    // cube in T1 would be about 1e360, beyond the limit of about 1.8e308. Compute must throw and
    // not return an infinite resistance.
    EXPECT_THROW(Compute(make("砂岩", ThreadedBar, {3, 80, 12, 20, 20, 300, 1e120, 100, 10, 400, 2, 2.5}), trace),
                 common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::e::rock_anchor

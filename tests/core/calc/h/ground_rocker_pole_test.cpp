// The ground-based rocker-arm gin pole: the worked example with its intermediate values and its
// two overstress variants, the checks of both pages in order, the allowable stress and the
// slenderness limit of the pole, and the run-time failures.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "calc/h/ground_rocker_pole.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::h::ground_rocker {
namespace {

constexpr double Pi = 3.14159265358979;

// The worked example, both materials "Q235碳素结构钢".
Inputs example() {
    Inputs in;
    // Units are mixed, as the check messages say: lengths in metres, section sizes in centimetres,
    // forces in kN. The angle is held in radians, so 75° is converted here.
    in.H = 3, in.h = 16, in.Fmain = 13.9, in.yo = 2.5, in.Ix = 106.5, in.Z = 30, in.e = 0.3, in.G = 25;
    in.HG = 7, in.P4 = 8, in.Q = 15, in.G2 = 1.5, in.P5 = 3, in.eta = 0.85, in.v = 10, in.a = 10;
    in.b = 1, in.L = 7, in.G1 = 5, in.G3 = 0.5, in.Farm = 9.5, in.n = 4, in.r = 12, in.alphaMax = 75 * Pi / 180;
    in.dP = 2;
    in.poleMaterial = CarbonSteel, in.poleStrength = 23.5;
    in.armMaterial = CarbonSteel, in.armStrength = 23.5;
    return in;
}

std::string shown(double v) { return common::FormatPattern(v, "0.000"); }

TEST(GroundRockerPole, WorkedExampleIntermediates) {
    // Some values can be followed by hand. θ = atan(0.5 / 7) comes from half the pole width and
    // the arm length, and the arm's λ = 700 / cos θ / 12 = 58.48. c杆 = 50 − 2.5 = 47.5, i杆 =
    // √(47.5² + 106.5/13.9) = 47.58, and the pole's λ = 140 · 16 / 47.58 = 47.08.
    const Result r = Compute(example());
    // As printed, to their six decimals.
    const struct {
        const char* name;
        double value, expected;
    } values[] = {
        {"A1", r.A1, 56.848039},      {"θ", r.theta, 0.071307},       {"S1", r.S1, 43.502904},
        {"A2", r.A2, 67.145207},      {"S2", r.S2, 37.023953},        {"λ摇", r.lambdaArm, 58.481954},
        {"β摇", r.betaArm, 2840.848195}, {"φ摇", r.phiArm, 0.856542},  {"c杆", r.c, 47.5},
        {"W杆", r.W, 2517.47},        {"i杆", r.i, 47.580583},        {"S", r.S, 5.514706},
        {"V", r.V, 39.785156},        {"N1", r.N1, 84.777286},        {"q", r.q, 0.062027},
        {"M1", r.M1, 22.939505},      {"Tq", r.Tq, 5.905485},         {"S′", r.Sp, 6.397059},
        {"T′", r.Tp, 18.666111},      {"N2", r.N2, 114.248946},       {"M2", r.M2, 28.539338},
        {"λ杆", r.lambdaPole, 47.078028}, {"β杆", r.betaPole, 2849.934706}, {"φ杆", r.phiPole, 0.899428},
    };
    for (const auto& v : values) EXPECT_NEAR(v.value, v.expected, 5e-7) << v.name;
}

TEST(GroundRockerPole, ShownStressesAndTheirAllowables) {
    struct Case {
        const char* what;
        double Farm;
        const char* armMaterial;
        // The first four stresses do not move with the arm's section or material; the last two
        // grow as Farm shrinks, 5.346 · 9.5 / 3.2 = 15.87.
        std::array<const char*, 6> shown;
        std::array<bool, 6> overstressed;
    };
    // The allowance is 23.5 / 1.6 = 14.69 for the carbon steel, so 15.872 is over and 13.508 is
    // not. 16Mn raises the two arm stresses, since its φ is lower (0.7956 against 0.8565), but its
    // allowance of 34.5 / 1.6 = 21.56 covers them. An empty {} stands for six false values.
    const Case cases[] = {
        {"example", 9.5, CarbonSteel, {"2.580", "3.188", "2.606", "3.418", "5.346", "4.550"}, {}},
        {"thin arm members", 3.2, CarbonSteel, {"2.580", "3.188", "2.606", "3.418", "15.872", "13.508"},
         {false, false, false, false, true, false}},
        {"thin arm members of 16Mn", 3.2, AlloySteel, {"2.580", "3.188", "2.606", "3.418", "17.087", "14.543"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        in.Farm = c.Farm;
        in.armMaterial = c.armMaterial;
        // The strength has to follow the name; left at 23.5, the 16Mn row would judge 17.087
        // against 14.69 and come out overstressed.
        in.armStrength = MaterialStrength(c.armMaterial);
        const Result r = Compute(in);
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(shown(r.stress[k]), c.shown[k]) << k;
            EXPECT_EQ(r.overstressed[k], c.overstressed[k]) << k;
        }
        bool any = false;
        for (bool o : c.overstressed) any = any || o;
        EXPECT_EQ(r.allWithin(), !any);
    }
    Inputs alloy = example();
    alloy.Farm = 3.2;
    alloy.armMaterial = AlloySteel;
    alloy.armStrength = 34.5;
    EXPECT_NEAR(Compute(alloy).phiArm, 0.795593, 5e-7);
}

TEST(GroundRockerPole, AllowableStressIsTheStrengthOverOnePointSix) {
    const struct {
        const char* material;
        double strength;
    } materials[] = {{CarbonSteel, 23.5}, {AlloySteel, 34.5}, {"LY12铝合金", 0}, {"", 0}};
    // A name outside this list gives 0 and so an allowance of 0, under which a positive stress
    // never fits.
    for (const auto& m : materials) EXPECT_EQ(MaterialStrength(m.material), m.strength) << m.material;
    const struct {
        double stress, strength;
        bool within;
    } cases[] = {
        {14.6875, 23.5, true},  // exactly f/1.6 is within
        {14.6876, 23.5, false},
        {21.5625, 34.5, true},
        {21.5626, 34.5, false},
        {0.001, 0, false},  // no material, no allowance
    };
    for (const auto& c : cases) EXPECT_EQ(WithinAllowable(c.stress, c.strength), c.within) << c.stress;
}

TEST(GroundRockerPole, PoleSlendernessOfExactlyOneHundredTakesTheTable) {
    // c杆 = 100·0.2/2 − 4 = 6, i杆 = √(6² + 13/1) = 7, λ杆 = 140·h/7.
    struct Case {
        double h, lambda, beta, phi;
    };
    // 140 · h / 7 with the h of the second row; it comes to 100.001, just over the limit.
    const double above = 1.4 * 100 * 5.00005 / 7;
    // At λ = 100 the table still applies and φ = 1960 / 3260 = 0.601. Just above, β is 0 and φ =
    // 6480 / λ² = 0.648, so φ jumps at the limit and shows which side was taken.
    const Case cases[] = {
        {5, 100, 3260, 1960 / 3260.0},
        {5.00005, above, 0, 6480 / (above * above)},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        // HG goes down to 2 along with h, because the first page's rule wants it below h, here
        // about 5. The section values are chosen so that i杆 comes out as a whole number and can be
        // compared exactly.
        in.b = 0.2, in.yo = 4, in.Fmain = 1, in.Ix = 13, in.HG = 2, in.h = c.h;
        const Result r = Compute(in);
        EXPECT_EQ(r.i, 7);
        EXPECT_NEAR(r.lambdaPole, c.lambda, 1e-12) << c.h;
        EXPECT_EQ(r.betaPole, c.beta) << c.h;
        EXPECT_NEAR(r.phiPole, c.phi, 1e-12) << c.h;
    }
    EXPECT_NEAR(above, 100.001, 1e-9);
}

// One input of the example changed; a check fails with this message and focus ("" for none).
struct CheckCase {
    const char* message;
    const char* focus;
    std::function<void(Inputs&)> change;
};

// Both pages share this loop, so the page's check comes in as a parameter. The expected title is
// the same throughout, even for comparisons such as H below h.
void expectChecks(const std::vector<CheckCase>& cases,
                  const std::function<std::optional<CalcFailure>(const Inputs&)>& check) {
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = example();
        c.change(in);
        const auto failure = check(in);
        if (!*c.message) {
            EXPECT_FALSE(failure.has_value());
            continue;
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, (CalcFailure{c.message, "缺少参数", MessageStyle::Plain, c.focus}));
    }
}

TEST(GroundRockerPole, FirstPageChecksInOrder) {
    // Rows with two faults fix the order. P4 = 0 with h = 1 leaves H = 3 above h as well, yet the
    // missing P4 is reported, so that comparison comes after the pole's missing numbers. H = 17
    // with HG = 20 breaks both comparisons, and H is named. Equality with h is refused for H and
    // HG, while η = 1 passes.
    const std::vector<CheckCase> cases = {
        {" 请输入: 抱杆 摇臂以上主柱长度 H(m) ", "Text_H摇", [](Inputs& in) { in = Inputs{}; }},
        {" 请输入: 抱杆 最上腰环以上主柱长度 h(m) ", "Text_h转", [](Inputs& in) { in.h = 0, in.Fmain = 0; }},
        {" 请输入: 抱杆 单根主材截面积 F主(cm2) ", "Text_F主", [](Inputs& in) { in.Fmain = 0; }},
        {" 请输入: 抱杆 主材轴线至边缘距离 yo(cm) ", "Text_Yo", [](Inputs& in) { in.yo = 0; }},
        {" 请输入: 抱杆 单根主材截面惯性矩 Ix(cm4) ", "Text_Ix", [](Inputs& in) { in.Ix = 0; }},
        {" 请输入: 最上腰环离地高度 Z(m) ", "Text_z", [](Inputs& in) { in.Z = 0; }},
        {" 请输入: 顶滑车偏心距 e(m) ", "Text_e", [](Inputs& in) { in.e = 0; }},
        {" 请输入: 抱杆 最上腰环以上抱杆主柱重量 G(kN) ", "Text_g", [](Inputs& in) { in.G = 0; }},
        {" 请输入: 抱杆 上腰环至上部抱杆主柱重心距 HG(m) ", "Text_HG", [](Inputs& in) { in.HG = 0; }},
        {" 请输入: 两侧平衡钢丝绳下压力 P4(kN) ", "Text_P4", [](Inputs& in) { in.P4 = 0, in.h = 1; }},
        {"  H 应小于 h ", "Text_H摇", [](Inputs& in) { in.H = 16; }},
        {"  H 应小于 h ", "Text_H摇", [](Inputs& in) { in.H = 17, in.HG = 20; }},
        {"  HG 应小于 h ", "Text_HG", [](Inputs& in) { in.HG = 16; }},
        // The material after all the pole's numbers, before Q; no focus move.
        {" 请选择: 抱杆材料 ", "", [](Inputs& in) { in.poleMaterial.clear(), in.Q = 0; }},
        {" 请输入: 被吊铁塔 最大重量 Q(kN) ", "Text_q", [](Inputs& in) { in.Q = 0, in.v = 0; }},
        {" 请输入: 摇臂 起吊滑车重 G2(kN) ", "Text_G2", [](Inputs& in) { in.G2 = 0; }},
        {" 请输入: 被吊铁塔 控制大绳下压分力 P5(kN) ", "Text_P5", [](Inputs& in) { in.P5 = 0; }},
        {" 请输入: 吊铁塔滑车组综合效率 η ", "Text_η", [](Inputs& in) { in.eta = 0; }},
        {" 请输入: 吊铁塔滑车组综合效率 η 不应大于1 ", "Text_η", [](Inputs& in) { in.eta = 1.01; }},
        {"", "", [](Inputs& in) { in.eta = 1; }},
        // a before v, though v stands first on the page.
        {" 请输入: 实测风速的基准高度 a(m) ", "Text_a", [](Inputs& in) { in.a = 0, in.v = 0; }},
        {" 请输入: 10分钟平均风速 v(m/s) ", "Text_v", [](Inputs& in) { in.v = 0; }},
        // The arm's inputs are not checked on the first page.
        {"", "", [](Inputs& in) { in.b = 0, in.armMaterial.clear(); }},
    };
    expectChecks(cases, CheckFirstPage);
}

TEST(GroundRockerPole, SecondPageChecksInOrder) {
    const double deg = Pi / 180;
    // b is in metres and yo in centimetres: b = 0.05 gives 5 cm, equal to 2 · 2.5, and is refused;
    // with yo = 2.4 the 4.8 cm fit, and the check of L speaks instead. An angle of exactly 90° is
    // still accepted.
    const std::vector<CheckCase> cases = {
        {" 请输入: 摇臂 水平宽度(抱杆宽) b(m) ", "Text_b", [](Inputs& in) { in.b = 0, in.L = 0; }},
        // 2·yo equal to 100·b is refused; a little less passes.
        {" 抱杆 宽度 b 应大于 两倍主材轴线至边缘距离 yo ", "Text_b", [](Inputs& in) { in.b = 0.05, in.L = 0; }},
        {" 请输入: 摇臂 长度 L(m) ", "Text_L", [](Inputs& in) { in.b = 0.05, in.yo = 2.4, in.L = 0; }},
        {" 请输入: 摇臂 自重 G1(kN) ", "Text_G1", [](Inputs& in) { in.G1 = 0; }},
        {" 请输入: 摇臂 单侧调幅滑车重 G3(kN) ", "Text_G3", [](Inputs& in) { in.G3 = 0; }},
        {" 请输入: 摇臂 单根截面积 F摇(cm2) ", "Text_F摇", [](Inputs& in) { in.Farm = 0; }},
        {" 请输入: 摇臂 滑轮组工作绳数 n ", "Text_n", [](Inputs& in) { in.n = 0; }},
        {" 请输入: 摇臂 失稳方向惯性半径 r(cm) ", "Text_r", [](Inputs& in) { in.r = 0; }},
        {" 请输入: 摇臂 最大仰角αmax(度) ", "Text_αmax", [](Inputs& in) { in.alphaMax = 0, in.dP = 0; }},
        {" 摇臂最大仰角αmax 不应大于90度 ", "Text_αmax", [deg](Inputs& in) { in.alphaMax = 90.01 * deg; }},
        {"", "", [](Inputs& in) { in.alphaMax = 90 * Pi / 180; }},
        {" 请输入: 起吊两侧不平衡下压力 ΔP(kN) ", "Text_ΔP", [](Inputs& in) { in.dP = 0; }},
        {" 请选择: 摇臂材料 ", "", [](Inputs& in) { in.armMaterial.clear(); }},
        // The pole's numbers are not checked again.
        {"", "", [](Inputs& in) { in.Q = 0, in.poleMaterial.clear(); }},
    };
    expectChecks(cases, CheckSecondPage);
}

TEST(GroundRockerPole, ArithmeticFaultsStopTheCalculation) {
    // Q = 1e200 and v = 1e160 have squares of 1e400 and 1e320, past the double's limit near
    // 1.8e308, and n = 0 leaves the tackle force without a divisor. The unlisted material fails by
    // its name alone, as the strength stays 23.5.
    const std::vector<std::pair<const char*, std::function<void(Inputs&)>>> cases = {
        {"squared stress overflows", [](Inputs& in) { in.Q = 1e200; }},
        {"huge wind", [](Inputs& in) { in.v = 1e160; }},
        {"material of no list", [](Inputs& in) { in.armMaterial = "松木"; }},
        {"no tackle lines", [](Inputs& in) { in.n = 0; }},
    };
    for (const auto& [what, change] : cases) {
        Inputs in = example();
        change(in);
        // Compute is called here without Check before it, so it must stop on such inputs by itself
        // instead of returning infinities.
        EXPECT_THROW(Compute(in), common::ArithmeticError) << what;
    }
}

}  // namespace
}  // namespace kesta::calc::h::ground_rocker

/*
 * Pins the calculation of a gin pole, either a lattice of square or triangular section or a tube,
 * against worked figures. Two builders give complete inputs for the lattice and the tube, and the
 * tests change copies of them. Inputs go through Check, which returns the first failure or
 * nothing; Compute returns a Result, from which TraceItems makes the trace lines. Compute has two
 * ways of its own to stop: an ArithmeticError when the middle of a tube has no material, and a
 * refusal inside the Result when the end of a tapering tube has none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/h/central_gin_pole.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::h::central {
namespace {

std::string f1(double v) { return common::FormatPattern(v, "0.0"); }

// Takes the inputs by value and returns the changed copy. Name, modulus and strength have to
// change together: Check judges the material by the modulus, and the strength enters the allowable
// force.
Inputs withMaterial(Inputs in, const char* material) {
    in.material = material;
    const Material m = materialOf(material);
    in.modulus = m.modulus;
    in.strength = m.strength;
    return in;
}

// The square lattice of the worked example: Q235, pinned at both ends, welded lacing.
Inputs squarePole() {
    Inputs in;
    in.shape = Square;
    in.connection = Welded;
    in.supportFactor = supportFactorOf(PinnedBothEnds);
    // Lengths are in centimetres, although Check's messages ask for metres: 1200 is a pole of 12
    // m. They can then be divided by a radius of gyration in centimetres without conversion.
    in.L = 1200, in.a = 400, in.G = 5, in.K = 1.5;
    in.JxBig = 40, in.Jmain = 16, in.F = 9.4, in.cBig = 40, in.JxSmall = 40, in.cSmall = 20;
    in.Jdiag = 2, in.Fdiag = 3.5, in.b = 40, in.delta = 0.6, in.n = 4, in.d = 1.6;
    return withMaterial(in, Q235);
}

// The tube of the worked example, in the aluminium alloy.
Inputs tubePole(const char* material = LY12) {
    Inputs in;
    in.shape = Tube;
    in.supportFactor = supportFactorOf(PinnedBothEnds);
    in.L = 900, in.a = 300, in.G = 2, in.K = 1.3;
    // The walls are 1 cm thick, (30 − 28)/2 and (24 − 22)/2. The lattice fields and the fixing
    // method stay unset, which Check accepts for a tube.
    in.DBig = 30, in.dBig = 28, in.DSmall = 24, in.dSmall = 22;
    return withMaterial(in, material);
}

TEST(CentralGinPole, ListValues) {
    EXPECT_EQ(materialOf(Q235).strength, 23.5);
    EXPECT_EQ(materialOf(Mn16).strength, 34.5);
    EXPECT_EQ(materialOf(LY12).strength, 30);
    EXPECT_EQ(materialOf(LY12).modulus, 7200.0f);
    // A name outside the list gives zero, not an error; Check reads a zero modulus or support
    // factor as no choice made.
    EXPECT_EQ(materialOf("Q345").modulus, 0.0f);
    // The support coefficient is single precision: 2.1 and 1.05 are not their doubles.
    EXPECT_EQ(static_cast<double>(supportFactorOf(FreeTopFixedFoot)), static_cast<double>(2.1f));
    EXPECT_NE(static_cast<double>(supportFactorOf(FreeTopFixedFoot)), 2.1);
    EXPECT_NE(static_cast<double>(supportFactorOf(PinnedBothEnds)), 1.05);
    EXPECT_EQ(supportFactorOf(PinnedTopFixedFoot), 0.75f);
    EXPECT_EQ(supportFactorOf("两端嵌固"), 0.0f);
}

TEST(CentralGinPole, SquareLatticeWelded) {
    // By hand, F总 = 4 · 9.4 = 37.6 and Jx大 = 40² · 9.4 + 4 · 40 = 15200; a spacing of 20 at the
    // ends gives Jx小 = 3920. The radius is √(15200/37.6) = 20.106, and λ = 1.0812 · 1.05 · 1200 /
    // 20.106 = 67.76.
    const Result r = Compute(squarePole());
    EXPECT_NEAR(r.Ftotal, 37.6, 1e-9);
    EXPECT_NEAR(r.Jbig, 15200, 1e-9);
    EXPECT_NEAR(r.Jsmall, 3920, 1e-9);
    EXPECT_NEAR(r.mu1, 1.0812, 5e-5);
    EXPECT_NEAR(r.lambda, 67.758, 5e-4);
    EXPECT_NEAR(r.beta, 2841.776, 5e-4);
    EXPECT_NEAR(r.phi, 0.8191, 5e-5);
    // P0 already has half the pole's weight taken off, 2.5 of the 5 kN. The allowable force takes
    // off the other half and divides by K, (449.82 − 2.5) / 1.5 = 298.2, and one of the four
    // members carries P1 = (449.82 + 5) / 4 = 113.7.
    EXPECT_NEAR(r.P0, 449.82, 5e-3);
    EXPECT_EQ(f1(r.allowable), "298.2");
    EXPECT_EQ(f1(r.P1), "113.7");
    EXPECT_EQ(f1(r.critical1), "116.7");
    EXPECT_FALSE(r.P1Over);
    // One main member has the radius √(16/9.4) = 1.305, and the welded case counts 2 · 40 / 1.305
    // = 61.3. For the lacing member 2 · 44.721 / √(2/3.5) = 118.3, where β is no longer looked up
    // and stays 0.
    EXPECT_NEAR(r.lambdaMain, 61.319, 5e-4);
    EXPECT_NEAR(r.betaMain, 2841.132, 5e-4);
    EXPECT_NEAR(r.Ldiag, 44.721, 5e-4);
    EXPECT_NEAR(r.lambdaDiag, 118.322, 5e-4);
    EXPECT_EQ(r.betaDiag, 0);  // the closed form
    EXPECT_EQ(f1(r.P2), "4.2");
    EXPECT_EQ(f1(r.critical2), "23.8");
    EXPECT_FALSE(r.P2Over);
    // Both bolt stresses spread P1 over the four bolts: 113.7 / (4 · π · 1.6² / 4) = 14.1 in shear
    // and 113.7 / (4 · 1.6 · 0.6) = 29.6 in bearing.
    EXPECT_EQ(f1(r.shear), "14.1");
    EXPECT_EQ(f1(r.bearing), "29.6");
    EXPECT_TRUE(r.bearingOver);
    const std::vector<std::string> trace = {"F=37.600",      "Jx大=15200.000", "Jx小=3920.000", "μ1=1.081",
                                            "λ=67.758",      "β=2841.776",     "λ主材=61.319",  "β主材=2841.132",
                                            "L斜=44.721",    "λ斜材=118.322",  "β斜=0.000"};
    EXPECT_EQ(TraceItems(r), trace);
}

// A single bolt halves both slendernesses; the lacing member comes to the table side.
TEST(CentralGinPole, SquareLatticeSingleBolt) {
    Inputs in = squarePole();
    in.connection = SingleBolt;
    const Result r = Compute(in);
    EXPECT_NEAR(r.lambdaMain, 30.659, 5e-4);
    // 2934 − 60 · 0.0659419 = 2930.0435 (printed as "about 2930.044").
    EXPECT_NEAR(r.betaMain, 2930.044, 1e-3);
    EXPECT_EQ(f1(r.critical1), "129.6");
    EXPECT_NEAR(r.lambdaDiag, 59.161, 5e-4);
    EXPECT_NEAR(r.betaDiag, 2840.916, 5e-4);
    EXPECT_EQ(f1(r.critical2), "43.9");
    // The fixing method reaches the critical forces through the slendernesses; the forces and bolt
    // stresses from here on are those of the welded pole.
    EXPECT_EQ(f1(r.allowable), "298.2");
    EXPECT_EQ(f1(r.P1), "113.7");
    EXPECT_EQ(f1(r.P2), "4.2");
    EXPECT_EQ(f1(r.shear), "14.1");
    EXPECT_EQ(f1(r.bearing), "29.6");
}

TEST(CentralGinPole, Tubes) {
    struct Case {
        const char* material;
        double beta, phi;
        const char* allowable;
    } cases[] = {
        {LY12, 0, 0.1775, "231.7"},  // the alloy's closed form 1640/λ²
        {Q235, 3158.966, 0.6345, "651.5"},
    };
    for (const Case& c : cases) {
        // F总 = π/4 · (30² − 28²) = 91.106 and Jx大 = π/64 · (30⁴ − 28⁴) = 9588.9 for both
        // materials; the material changes β, φ and the allowable force.
        const Result r = Compute(tubePole(c.material));
        EXPECT_NEAR(r.Ftotal, 91.106, 5e-4) << c.material;
        EXPECT_NEAR(r.Jbig, 9588.926, 5e-4) << c.material;
        EXPECT_NEAR(r.Jsmall, 4787.002, 5e-4) << c.material;
        EXPECT_NEAR(r.mu1, 1.0434, 5e-5) << c.material;
        EXPECT_NEAR(r.lambda, 96.114, 5e-4) << c.material;
        EXPECT_NEAR(r.beta, c.beta, 5e-4) << c.material;
        EXPECT_NEAR(r.phi, c.phi, 5e-5) << c.material;
        EXPECT_EQ(f1(r.allowable), c.allowable) << c.material;
        // Nothing of the lattice is computed.
        EXPECT_EQ(r.P1, 0);
        EXPECT_EQ(r.P2, 0);
        EXPECT_EQ(r.bearing, 0);
        EXPECT_FALSE(r.bearingOver);
        const std::vector<std::string> items = TraceItems(r);
        // Drops the six items of the whole pole, F to β, so that the five of the main and lacing
        // members remain.
        const std::vector<std::string> tail(items.begin() + 6, items.end());
        EXPECT_EQ(tail, std::vector<std::string>({"λ主材=0.000", "β主材=0.000", "L斜=0.000", "λ斜材=0.000",
                                                  "β斜=0.000"}));
    }
}

// The lacing force by shape and material: L斜 = √(20² + 40²), P2 = k斜·F·L斜/c大 with F = 9.4.
TEST(CentralGinPole, LacingFactorByShapeAndMaterial) {
    struct Case {
        const char* shape;
        const char* material;
        const char* P2;
    } cases[] = {
        {Square, Q235, "4.2"},     // 0.4 · 9.4 · 44.7214 / 40 = 4.204
        {Square, Mn16, "8.4"},     // 0.8: 8.408
        {Square, LY12, "8.4"},
        {Triangle, Q235, "4.7"},   // 0.45: 4.729
        {Triangle, Mn16, "9.5"},   // 0.9: 9.459
        {Triangle, LY12, "9.5"},
    };
    for (const Case& c : cases) {
        Inputs in = withMaterial(squarePole(), c.material);
        in.shape = c.shape;
        // The square pole's inputs are reused for the triangle, so F, b and c stay the same and
        // only the factor moves P2.
        EXPECT_EQ(f1(Compute(in).P2), c.P2) << c.shape << " " << c.material;
    }
    // The triangle's sections and member force: F总 = 3F, J = 3(c²F/6 + Jx), P1 = (P0 + G)/3.
    Inputs in = squarePole();
    in.shape = Triangle;
    const Result r = Compute(in);
    EXPECT_NEAR(r.Ftotal, 28.2, 1e-9);
    EXPECT_NEAR(r.Jbig, 3 * (1600 * 9.4 / 6 + 40), 1e-9);
    EXPECT_NEAR(r.Jsmall, 3 * (400 * 9.4 / 6 + 40), 1e-9);
    EXPECT_NEAR(r.P1, (r.P0 + 5) / 3, 1e-9);
}

// The whole pole's allowable force takes off G/2 twice: (φ·strength·F总/1.6 − G)/K.
TEST(CentralGinPole, SelfWeightAndSafetyFactor) {
    const Result r = Compute(squarePole());
    EXPECT_NEAR(r.allowable, (r.phi * 23.5 * 37.6 / 1.6 - 5) / 1.5, 1e-9);
    Inputs sameLength = squarePole();
    // With a = L the pole has no taper, so the length factor is exactly 1 and can be compared
    // without a tolerance.
    sameLength.a = sameLength.L;
    EXPECT_EQ(Compute(sameLength).mu1, 1.0);
}

TEST(CentralGinPole, Checks) {
    struct Case {
        const char* what;
        Inputs in;
        std::optional<CalcFailure> expected;
    };
    const auto change = [](Inputs in, auto f) {
        f(in);
        return in;
    };
    const auto missing = [](const char* text, const char* focus) {
        return CalcFailure{text, "缺少参数", MessageStyle::Plain, focus};
    };
    // Differs from missing in the title alone. The kind of fault does not settle the title: a
    // above L and c小 above c大 use this one, while D小 above D大 comes under 缺少参数.
    const auto wrong = [](const char* text, const char* focus) {
        return CalcFailure{text, "参数错误", MessageStyle::Plain, focus};
    };
    const Inputs sq = squarePole();
    const Inputs tube = tubePole();
    // K = 1 and a = L pass, while K = 0.99 and a = 1200.01 do not. Rows with two bad inputs fix
    // the order, support before material and shape before L. The shape decides which group of
    // section checks runs, so a tube passes with lattice fields empty and a lattice passes with
    // bad tube diameters.
    const Case cases[] = {
        {"complete lattice", sq, std::nullopt},
        {"complete tube", tube, std::nullopt},
        {"G", change(sq, [](Inputs& i) { i.G = 0; }), missing(" 请输入: 抱杆自重 G(kN) ", "Text_g")},
        {"support before material",
         change(sq, [](Inputs& i) { i.supportFactor = 0, i.modulus = 0; }),
         missing(" 请选择 抱杆上下端支撑方式 ", "Combo_支撑")},
        {"material", change(sq, [](Inputs& i) { i.modulus = 0; }), missing(" 请选择 抱杆材料 ", "Combo_材料")},
        {"K below 1", change(sq, [](Inputs& i) { i.K = 0.99; }), missing(" 请输入 使用安全系数 K ", "Text_K")},
        {"K of 1", change(sq, [](Inputs& i) { i.K = 1; }), std::nullopt},
        {"shape", change(sq, [](Inputs& i) { i.shape = "", i.L = 0; }), missing(" 请选择 抱杆截面形状 ", "")},
        {"L", change(sq, [](Inputs& i) { i.L = 0; }), missing(" 请输入抱杆总长度(m) ", "Text_L")},
        {"a", change(sq, [](Inputs& i) { i.a = 0; }), missing(" 请输入抱杆中间最大截面所占抱杆长度(m) ", "Text_a")},
        {"a equal to L", change(sq, [](Inputs& i) { i.a = 1200; }), std::nullopt},
        {"a above L", change(sq, [](Inputs& i) { i.a = 1200.01; }),
         wrong(" 最大截面所占抱杆长度 不应大于 抱杆总长度 ", "Text_a")},
        {"D大", change(tube, [](Inputs& i) { i.DBig = 0; }), missing(" 请输入 大截面圆管外径 D(cm) ", "Text_D外大")},
        {"d大", change(tube, [](Inputs& i) { i.dBig = 0; }), missing(" 请输入 大截面圆管内径 d(cm) ", "Text_d内大")},
        {"D小", change(tube, [](Inputs& i) { i.DSmall = 0; }), missing(" 请输入 小截面圆管外径 D(cm) ", "Text_D外小")},
        {"d小", change(tube, [](Inputs& i) { i.dSmall = 0; }), missing(" 请输入 小截面圆管内径 d(cm) ", "Text_d内小")},
        {"D小 above D大", change(tube, [](Inputs& i) { i.DSmall = 31; }),
         missing(" 小截面圆管外径 不应大于 大截面圆管外径 ", "Text_D外小")},
        {"d小 above d大", change(tube, [](Inputs& i) { i.dSmall = 29; }),
         missing(" 小截面圆管内径 不应大于 大截面圆管内径 ", "Text_d内小")},
        {"inner above outer is not checked", change(tube, [](Inputs& i) { i.dBig = 31; }), std::nullopt},
        {"a tube skips the lattice checks", change(tube, [](Inputs& i) { i.JxBig = 0, i.connection = ""; }),
         std::nullopt},
        {"a lattice skips the tube checks", change(sq, [](Inputs& i) { i.DSmall = 5, i.DBig = 0; }), std::nullopt},
        {"Jx大", change(sq, [](Inputs& i) { i.JxBig = 0; }),
         missing(" 请输入抱杆中间最大截面中 单根主材自身截面惯性矩 Jx大(cm4) ", "Text_Jx大")},
        {"J'", change(sq, [](Inputs& i) { i.Jmain = 0; }),
         missing(" 请输入抱杆中间最大截面 单根主材截面最小惯性矩 J'(cm4) ", "Text_J小主")},
        {"J' above Jx大", change(sq, [](Inputs& i) { i.Jmain = 41; }),
         missing(" 单根主材截面最小惯性矩 J'不会大于 Jx大 ", "Text_J小主")},
        {"Jx小", change(sq, [](Inputs& i) { i.JxSmall = 0; }),
         missing(" 请输入抱杆两头最小截面中 单根主材自身截面惯性矩(cm4) ", "Text_Jx小")},
        {"F", change(sq, [](Inputs& i) { i.F = 0; }), missing(" 请输入抱杆中间最大截面 单根主材面积(cm2) ", "Text_f")},
        {"c大", change(sq, [](Inputs& i) { i.cBig = 0; }),
         missing(" 请输入抱杆中间最大截面相邻主材轴心距 c(cm) ", "Text_c大")},
        {"c小", change(sq, [](Inputs& i) { i.cSmall = 0; }),
         missing(" 请输入抱杆两头最小截面相邻主材轴心距 c(cm) ", "Text_c小")},
        {"c小 above c大", change(sq, [](Inputs& i) { i.cSmall = 41; }),
         wrong(" 小截面相邻主材轴心距 不应大于 大截面相邻主材轴心距  ", "Text_c小")},
        {"J斜", change(sq, [](Inputs& i) { i.Jdiag = 0; }),
         missing(" 请输入: 单根斜材截面最小惯性矩 J斜(cm4) ", "Text_J小斜")},
        {"F斜", change(sq, [](Inputs& i) { i.Fdiag = 0; }), missing(" 请输入: 单根斜材截面积 F斜(cm2) ", "Text_F斜")},
        {"b", change(sq, [](Inputs& i) { i.b = 0; }), missing(" 请输入: 斜材节点间距 b(cm) ", "Text_b")},
        {"δ", change(sq, [](Inputs& i) { i.delta = 0; }), missing(" 请输入: 抱杆主材厚度 δ(cm) ", "Text_δ")},
        {"n", change(sq, [](Inputs& i) { i.n = 0; }), missing(" 请输入: 单根主材连接螺栓数 n ", "Text_n")},
        {"d", change(sq, [](Inputs& i) { i.d = 0; }), missing(" 请输入: 主材连接螺栓直径 d(cm) ", "Text_d")},
        {"fixing method", change(sq, [](Inputs& i) { i.connection = ""; }),
         missing(" 请选择: 主材连接螺栓固定方式 ", "")},
        {"triangle fixing method", change(sq, [](Inputs& i) { i.shape = Triangle, i.connection = ""; }),
         missing(" 请选择: 主材连接螺栓固定方式 ", "")},
    };
    // The expected value is an optional, so passing and failing rows go through the same
    // comparison, and a wrong row does not stop the rest.
    for (const Case& c : cases) EXPECT_EQ(Check(c.in), c.expected) << c.what;
}

// Tubes without material at the middle end the calculation before any result: equal diameters
// (no area), an inner diameter above the outer one there (negative area and inertias, which
// would otherwise give a negative allowable force), also when the ends are bad as well.
TEST(CentralGinPole, TubesWithoutMaterialAtTheMiddleFail) {
    struct Case {
        const char* what;
        double DBig, dBig, DSmall, dSmall;
    } cases[] = {
        {"equal middle diameters", 30, 30, 24, 22},
        {"inner above outer at the middle", 30, 31, 24, 22},
        {"inner above outer at both", 30, 32, 24, 26},
    };
    // With 30 and 31 both F and J are negative, yet J/F = (30² + 31²)/16 = 116.3 is positive, so
    // the square root for the radius would not stop the calculation by itself.
    for (const Case& c : cases) {
        Inputs in = tubePole();
        in.DBig = c.DBig, in.dBig = c.dBig, in.DSmall = c.DSmall, in.dSmall = c.dSmall;
        ASSERT_EQ(Check(in), std::nullopt) << c.what;
        EXPECT_THROW(Compute(in), common::ArithmeticError) << c.what;
    }
}

// An end without material (inner diameter 25 above, or 24 equal to, the outer 24) has no place
// in the length-coefficient table: while the pole tapers (a < L) the end section is refused by
// name, with the focus on its inner diameter. With a = L, μ1 = 1 needs no end: F总 = 91.106,
// r = √(9588.926/91.106) = 10.259, λ = 1.05·900/r = 92.113, φ = 1640/λ², [P] = 252.4.
TEST(CentralGinPole, ATubeEndWithoutMaterial) {
    for (const double inner : {25.0, 24.0}) {
        Inputs in = tubePole();
        in.dSmall = inner;
        ASSERT_EQ(Check(in), std::nullopt) << inner;
        // This refusal is returned, not thrown, so a caller has to look at it before using the
        // numbers of the Result.
        const Result tapered = Compute(in);
        ASSERT_TRUE(tapered.refusal) << inner;
        // Shown as the window's other checks are.
        EXPECT_EQ(tapered.refusal->message, " 小截面圆管内径 应小于 小截面圆管外径 ");
        EXPECT_EQ(tapered.refusal->title, "参数错误");
        // Check of empty inputs fails, so there is a failure whose style can be read, and the
        // refusal must carry the same one.
        EXPECT_EQ(tapered.refusal->style, Check(Inputs{})->style);
        EXPECT_EQ(tapered.refusal->focus, "Text_d内小");
        in.a = in.L;
        const Result whole = Compute(in);
        EXPECT_FALSE(whole.refusal) << inner;
        EXPECT_EQ(whole.mu1, 1) << inner;
        EXPECT_NEAR(whole.lambda, 92.113, 5e-4) << inner;
        EXPECT_EQ(f1(whole.allowable), "252.4") << inner;
    }
}

}  // namespace
}  // namespace kesta::calc::h::central

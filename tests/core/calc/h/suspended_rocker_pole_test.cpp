// The inner suspended rocker-arm gin pole: the worked example with its intermediate values, further
// cases worked by hand (the table side of the stability rule, each stress over its allowable), the
// page checks in order with their limits, the wind checks, the support moments out of order, and
// arithmetic faults.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/h/suspended_rocker_pole.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::h::suspended_rocker {
namespace {

// The π literal stops short of full double precision, so degrees(90) falls just below the double
// nearest π/2. A limit compared with that fuller value would let 90° through, which matters for
// the 90° page check below.
double degrees(double d) { return d * 3.14159265358979 / 180; }

// Angle steel, Q235 for column and arm, α = 60°.
Inputs example() {
    Inputs in;
    in.shape = AngleSteel;
    in.poleMaterial = CarbonSteel;
    in.armMaterial = CarbonSteel;
    in.L1 = 3, in.L2 = 3, in.L3 = 3, in.L4 = 4;
    // Units are mixed: spans and widths are in m, Yo in cm, the section values in powers of cm and
    // the forces in kN. The width rule therefore compares 100·0.2 = 20 cm with 2·3 = 6 cm here.
    in.bMain = 0.2, in.Yo = 3, in.Ix = 40, in.Fmain = 8, in.Gv = 4, in.Z = 40;
    in.alpha = degrees(60), in.G1 = 3, in.bArm = 0.3, in.Aarm = 20, in.Warm = 150;
    in.e1 = 0.2, in.e2 = 0.3, in.Jarm = 300, in.n = 4;
    in.Q = 2, in.Go = 10, in.Alift = 6, in.eta = 0.9;
    in.a = 10, in.v = 10;
    return in;
}

// The eleven results as shown, in the order of the display.
std::vector<std::string> shown(const Result& r) {
    std::vector<std::string> t;
    // The order of this list must match the expected lists of the tests, which are compared by
    // position. Formatting first means that a value is checked to three decimals together with its
    // sign.
    for (double v : {r.M1, r.M2, r.M3, r.R0, r.R1, r.R2, r.R3, r.Npole, r.sigmaPole, r.Narm, r.sigmaArm})
        t.push_back(common::FormatPattern(v, "0.000"));
    return t;
}

Result computed(const Inputs& in) {
    auto out = Compute(in);
    // EXPECT is used because ASSERT needs a function returning void. The streamed text is
    // evaluated only when the expectation fails, so std::get does not throw after a successful
    // computation.
    EXPECT_TRUE(std::holds_alternative<Result>(out)) << std::get<CalcFailure>(out).message;
    // After a failure the caller gets a default Result, so its remaining expectations still run
    // instead of ending in an exception.
    return std::holds_alternative<Result>(out) ? std::get<Result>(out) : Result{};
}

TEST(SuspendedRockerPole, WorkedExample) {
    const Result r = computed(example());
    EXPECT_NEAR(r.w0, 0.063054, 5e-7);
    // The value is w0 times the column width: 0.063054·0.2 = 0.012611. It is the load per metre
    // used in the reaction sum below.
    EXPECT_NEAR(r.p, 0.012611, 5e-7);
    EXPECT_DOUBLE_EQ(r.P, 13);
    EXPECT_NEAR(r.H, 4.612024, 5e-7);
    EXPECT_NEAR(r.lambdaPole, 108.866, 5e-4);
    // Both slenderness values of this example lie above 100, and both factors satisfy φ·λ² = 6480,
    // for example 6480/108.866² = 0.54675. The interpolated range is covered by FurtherCases.
    EXPECT_NEAR(r.phiPole, 0.546750, 5e-7);
    EXPECT_NEAR(r.S, 9.064635, 5e-7);
    EXPECT_NEAR(r.lambdaArm, 103.280, 5e-4);
    EXPECT_NEAR(r.phiArm, 0.607500, 5e-7);
    // M3 can be checked as the moment of the overhang L4: −(4.612024·4 + 0.012611·4²/2) = −18.549.
    // R0 follows from the first span: 0.012611·3/2 − 1.248/3 = −0.397.
    const std::vector<std::string> expected = {"-1.248", "4.935", "-18.549", "-0.397", "2.515", "-9.851",
                                               "12.509", "3.617", "11.170",  "19.442", "2.042"};
    EXPECT_EQ(shown(r), expected);
    // Both stresses, 11.170 and 2.042, stay below 23.5/1.6 = 14.6875.
    EXPECT_TRUE(r.poleWithin);
    EXPECT_TRUE(r.armWithin);
    // The reactions carry the whole transverse load.
    EXPECT_NEAR(r.R0 + r.R1 + r.R2 + r.R3, r.p * (3 + 3 + 3 + 4) + r.H, 1e-12);
}

// Cases worked by hand from the rule: a tube column of 16Mn with both slenderness values on the
// table side (λ杆 = 40.962 between 40 and 50, λ摇 = 64.550 between 60 and 70), and each stress in
// turn above its allowable stress 23.5/1.6.
TEST(SuspendedRockerPole, FurtherCases) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        std::vector<std::string> shown;
        double phiPole, phiArm;
        bool poleWithin, armWithin;
    };
    // The column case divides Ix and Fmain by the same 4, so Ix/Fmain stays 5 and φ is still
    // 0.546750 while the stress rises to 50.623. In the arm case the axial part 19.442/(0.6075·20)
    // = 1.600 does not change, but the bending part grows thirtyfold as Warm drops from 150 to 5,
    // giving 14.868, just above 14.6875.
    const Case cases[] = {
        {"tube, 16Mn, table side",
         [](Inputs& in) {
             in.shape = TubeSteel, in.poleMaterial = AlloySteel, in.armMaterial = AlloySteel;
             in.L4 = 2.5, in.bMain = 0.3, in.alpha = degrees(45), in.Go = 15, in.v = 15;
         },
         {"-1.525", "5.939", "-22.394", "-0.454", "3.105", "-11.825", "18.501", "10.808", "7.579", "27.553", "2.309"},
         // (3100 − 11.4·40.9616) / (3040 + (3050 − 3040)·0.09616), (3100 − 11.4·64.5497) / (3060 + 90·0.45497)
         0.865857, 0.762391, true, true},
        {"column over its allowable stress",
         [](Inputs& in) { in.Fmain = 2, in.Ix = 10, in.Gv = 30; },
         {"-1.248", "4.935", "-18.549", "-0.397", "2.515", "-9.851", "12.509", "3.617", "50.623", "19.442", "2.042"},
         0.546750, 0.607500, false, true},
        {"arm over its allowable stress",
         [](Inputs& in) { in.Warm = 5; },
         {"-1.248", "4.935", "-18.549", "-0.397", "2.515", "-9.851", "12.509", "3.617", "11.170", "19.442", "14.868"},
         0.546750, 0.607500, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        c.change(in);
        const Result r = computed(in);
        EXPECT_EQ(shown(r), c.shown);
        EXPECT_NEAR(r.phiPole, c.phiPole, 5e-7);
        EXPECT_NEAR(r.phiArm, c.phiArm, 5e-7);
        // The two flags are checked separately, since each overstressed case must clear its own
        // flag and leave the other one set.
        EXPECT_EQ(r.poleWithin, c.poleWithin);
        EXPECT_EQ(r.armWithin, c.armWithin);
    }
}

TEST(SuspendedRockerPole, TheShapeSetsTheWindShapeCoefficient) {
    Inputs tube = example();
    tube.shape = TubeSteel;
    // w0 is proportional to C: 1.1 for the tube, 1.3 for angle steel.
    EXPECT_NEAR(computed(tube).w0, 0.063054 * 1.1 / 1.3, 5e-7);
}

TEST(SuspendedRockerPole, PageChecksInOrder) {
    struct Case {
        std::function<void(Inputs&)> change;
        const char* message;
        const char* focus;
    };
    // Many cases spoil a later field as well, so they pass only if the earlier check answers
    // first: with L1 and L2 both zero, L1 is reported. The width rule rejects equality, as 2·5 =
    // 10 cm against 100·0.1 = 10 cm, and comes before Ix; with Yo = 4.9 the rule holds and the
    // missing Ix is reported.
    const Case cases[] = {
        {[](Inputs& in) { in = Inputs{}; }, " 请选择 抱杆主材形状 ", ""},
        {[](Inputs& in) { in.shape.clear(); in.L1 = 0; }, " 请选择 抱杆主材形状 ", ""},
        {[](Inputs& in) { in.L1 = 0, in.L2 = 0; }, " 请输入: 承托绳(0号点) 与 下腰环(1号点) 间距 L1(m) ", "Text_L1"},
        {[](Inputs& in) { in.L2 = 0; }, " 请输入: 下腰环(1号点) 与 上腰环(2号点) 间距 L2(m) ", "Text_L2"},
        {[](Inputs& in) { in.L3 = 0; }, " 请输入: 上腰环(2号点) 与 转环(3号点) 间距 L3(m) ", "Text_L3"},
        {[](Inputs& in) { in.L4 = 0; }, " 请输入: 转环(3号点) 与 抱杆主柱顶端 间距 L4(m) ", "Text_L4"},
        {[](Inputs& in) { in.bMain = 0; }, " 请输入: 抱杆主柱宽度 b主(m) ", "Text_b主"},
        {[](Inputs& in) { in.Gv = 0; }, " 请输入: 转轴以上抱杆主柱重量 Gv(kN) ", "Text_Gv"},
        {[](Inputs& in) { in.Yo = 0; }, " 请输入: 抱杆 主材轴线至边缘距离 Yo(cm) ", "Text_Yo"},
        {[](Inputs& in) { in.bMain = 0.1, in.Yo = 5; }, " 抱杆 宽度 b 应大于 两倍主材轴线至边缘距离 Yo ", "Text_b主"},
        {[](Inputs& in) { in.bMain = 0.1, in.Yo = 6, in.Ix = 0; }, " 抱杆 宽度 b 应大于 两倍主材轴线至边缘距离 Yo ",
         "Text_b主"},
        {[](Inputs& in) { in.bMain = 0.1, in.Yo = 4.9, in.Ix = 0; }, " 请输入: 抱杆 单根主材截面惯性矩 Ix(cm4) ",
         "Text_Ix"},
        {[](Inputs& in) { in.Fmain = 0; }, " 请输入: 抱杆 单根主材截面积 F主(cm2) ", "Text_F主"},
        {[](Inputs& in) { in.Z = 0; }, " 请输入: 重心离地距离 Z(m) ", "Text_z"},
        {[](Inputs& in) { in.poleMaterial.clear(), in.alpha = 0; }, " 请选择: 抱杆材料 ", ""},
        {[](Inputs& in) { in.alpha = 0; }, " 请输入: 摇臂仰角 α(度) ", "Text_α"},
        {[](Inputs& in) { in.alpha = degrees(90); }, " 摇臂仰角 α应小于 90 度 ", "Text_α"},
        {[](Inputs& in) { in.alpha = degrees(120); }, " 摇臂仰角 α应小于 90 度 ", "Text_α"},
        {[](Inputs& in) { in.alpha = degrees(89.9), in.G1 = 0; }, " 请输入: 摇臂自重 G1(kN) ", "Text_G1"},
        {[](Inputs& in) { in.bArm = 0; }, " 请输入: 摇臂宽度 b摇(m) ", "Text_b摇"},
        {[](Inputs& in) { in.Aarm = 0; }, " 请输入: 摇臂截面积 A摇(cm2) ", "Text_A摇"},
        {[](Inputs& in) { in.e1 = 0, in.e2 = 0; }, " 请输入: 摇臂起吊定滑轮偏心距 e1(m) ", "Text_e1"},
        {[](Inputs& in) { in.e2 = 0; }, " 请输入: 摇臂调幅绳固定点偏心距 e2(m) ", "Text_e2"},
        {[](Inputs& in) { in.Jarm = 0, in.Warm = 0; }, " 请输入: 摇臂截面惯性矩 J摇(cm4) ", "Text_J摇"},
        {[](Inputs& in) { in.Warm = 0; }, " 请输入: 摇臂截面抗弯模量 W摇(cm3) ", "Text_W摇"},
        {[](Inputs& in) { in.n = 0; }, " 请输入: 摇臂滑轮组工作绳数 n ", "Text_n滑轮"},
        {[](Inputs& in) { in.armMaterial.clear(), in.Q = 0; }, " 请选择: 摇臂材料 ", ""},
        {[](Inputs& in) { in.Q = 0; }, " 请输入: 起吊附件重量 Q(kN) ", "Text_q"},
        {[](Inputs& in) { in.Go = 0; }, " 请输入: 允许重量 Go(kN) ", "Text_Go"},
        {[](Inputs& in) { in.Alift = 0; }, " 请输入: 外廓面积 A吊(m2) ", "Text_A吊"},
        {[](Inputs& in) { in.eta = 0; }, " 请输入: 吊铁塔滑车组综合效率 η ", "Text_η"},
        {[](Inputs& in) { in.eta = 1.01; }, " 请输入: 吊铁塔滑车组综合效率 η 不应大于1 ", "Text_η"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts from a fresh valid example, so a spoiled field cannot carry over into
        // the next case.
        Inputs in = example();
        c.change(in);
        const auto failure = CheckInputs(in);
        // This must be an ASSERT, because the next statement dereferences the optional.
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, (CalcFailure{c.message, "缺少参数", MessageStyle::Plain, c.focus}));
    }
}

TEST(SuspendedRockerPole, PageChecksPassAtTheirLimits) {
    // These are the accepted neighbours of the rejected values above: 9.8 cm against 10 cm, 89.9°
    // against 90°, and η = 1 against 1.01. Zero wind values pass here because CheckWind handles
    // them separately.
    const std::function<void(Inputs&)> passing[] = {
        [](Inputs&) {},
        [](Inputs& in) { in.bMain = 0.1, in.Yo = 4.9; },  // 2·Yo just below 100·b主
        [](Inputs& in) { in.alpha = degrees(89.9); },
        [](Inputs& in) { in.eta = 1; },
        [](Inputs& in) { in.a = 0, in.v = 0; },  // the wind is not on page 1
    };
    for (const auto& change : passing) {
        Inputs in = example();
        change(in);
        EXPECT_EQ(CheckInputs(in), std::nullopt);
    }
}

TEST(SuspendedRockerPole, WindChecks) {
    struct Case {
        double a, v;
        // An empty optional means that the wind data are accepted.
        std::optional<CalcFailure> failure;
    };
    // The first row leaves both values at zero and expects the message for a, which fixes the
    // order of the two checks.
    const Case cases[] = {
        {0, 0, CalcFailure{" 请输入: 实测风速的基准高度 a(m) ", "缺少参数", MessageStyle::Plain, "Text_a"}},
        {0, 10, CalcFailure{" 请输入: 实测风速的基准高度 a(m) ", "缺少参数", MessageStyle::Plain, "Text_a"}},
        {10, 0, CalcFailure{" 请输入: 10分钟平均风速 v(m/s) ", "缺少参数", MessageStyle::Plain, "Text_v"}},
        {10, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        in.a = c.a, in.v = c.v;
        // Comparing whole optionals covers acceptance and rejection alike, with nothing to
        // dereference.
        EXPECT_EQ(CheckWind(in), c.failure) << c.a << " " << c.v;
    }
}

// Spans whose moments fall the wrong way: a long first span makes |M1| larger than |M2|; a long
// third span under a short overhang makes |M2| larger than |M3|.
TEST(SuspendedRockerPole, SupportMomentsOutOfOrderStopTheCalculation) {
    struct Case {
        double L1, L2, L3, L4;
        const char* message;
    };
    // The comparison is by magnitude, while the message keeps the signs: 0.566 exceeds 0.241
    // although M1 is negative. Since the text holds both moments to three decimals, these cases
    // also pin the computed values.
    const Case cases[] = {
        {20, 3, 3, 0.1, " M1(-0.566) 大于 M2(0.241),请调节拉环位置 "},
        {3, 3, 30, 0.1, " M2(-1.096) 大于 M3(-0.456),请调节拉环位置 "},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        in.L1 = c.L1, in.L2 = c.L2, in.L3 = c.L3, in.L4 = c.L4;
        const auto out = Compute(in);
        ASSERT_TRUE(std::holds_alternative<CalcFailure>(out)) << c.message;
        // The focus is empty, as the message concerns the support spacing as a whole and not a
        // single input box.
        EXPECT_EQ(std::get<CalcFailure>(out), (CalcFailure{c.message, "缺少参数", MessageStyle::Plain, ""}));
    }
}

TEST(SuspendedRockerPole, ArithmeticFaultsAreRaisedNotReturned) {
    // Every input here is itself a finite double, so the fault arises inside the calculation:
    // 1e200 squared would be 1e400, and 1e308 + 1e308 is 2e308, both beyond the double limit of
    // about 1.8e308.
    const std::function<void(Inputs&)> faults[] = {
        [](Inputs& in) { in.v = 1e200; },                         // v² overflows
        [](Inputs& in) { in.Go = 1e308, in.Q = 1e308; },          // P overflows
        [](Inputs& in) { in.Ix = 1e308; },                         // the column's section overflows
    };
    for (const auto& change : faults) {
        Inputs in = example();
        change(in);
        // Ordinary floating-point arithmetic would carry on with infinity. Callers of Compute must
        // therefore expect this exception besides the CalcFailure alternative, which is kept for
        // conditions such as moments out of order.
        EXPECT_THROW(Compute(in), common::ArithmeticError);
    }
}

}  // namespace
}  // namespace kesta::calc::h::suspended_rocker

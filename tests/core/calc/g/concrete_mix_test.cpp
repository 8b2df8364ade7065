// The concrete mix design: the three worked examples with their shown texts and trace, the
// checks in order, the σ bounds by grade, the band edges of the sand ratio, the durability
// limits that bind from C18 up, and the refusal of a negative site water.
#include <gtest/gtest.h>

#include <functional>

#include "calc/g/concrete_mix.h"

namespace kesta::calc::g::concrete_mix {
namespace {

// Base set of inputs, valid as it stands: the other two examples and most tests copy it and change
// a few fields, so a new value here shifts their expected numbers too.
Inputs example1() {
    Inputs in;
    in.mixMethod = AbsoluteVolume;
    in.stoneType = CrushedStone;
    in.maxStoneSize = 20;
    in.sandType = "中砂";
    in.compaction = "振动器";
    in.placingObject = "主柱、梁、底板";
    in.environment = "干燥环境";
    // The grade is held as a whole number, 42, and that is what enters the ratio: 0.46 · 42 =
    // 19.32, and 19.32 / (30 + 1.645 · 5 + 1.3524) = 0.48816. With 42.5 the result would be about
    // 0.494.
    in.cementGrade = WholeNumber(42.5);
    in.concreteGrade = 30;
    in.sigma = 5.0;
    in.sandMoisture = 0, in.stoneMoisture = 0;
    // Emptiness has its own flags because a moisture of 0 is a valid entry, while a stone size or
    // grade of 0 counts as not chosen.
    in.sigmaEmpty = in.sandMoistureEmpty = in.stoneMoistureEmpty = false;
    return in;
}

// Covers the assumed-mass method with damp aggregates. Water before the moisture correction is
// 273.25 · 0.57639 = 157.5 kg. The water carried by the wet masses then comes off: 157.5 − 0.03 ·
// 616.01 − 0.01 · 1344.49 = 125.57 kg.
Inputs example2() {
    Inputs in = example1();
    in.mixMethod = AssumedMass;
    in.stoneType = Gravel;
    in.maxStoneSize = 40;
    in.sandType = "细砂";
    in.compaction = "人力";
    in.placingObject = "垫层";
    in.environment = "有冻害的潮湿环境";
    in.cementGrade = WholeNumber(32.5);
    in.concreteGrade = 15;
    in.sigma = 4.0;
    in.sandMoisture = 3, in.stoneMoisture = 1;
    return in;
}

Inputs example3() {
    Inputs in = example1();
    in.stoneType = CrushedStone;
    in.maxStoneSize = WholeNumber(31.5);
    in.sandType = "粗砂";
    in.compaction = "人力";
    in.placingObject = "配筋密列的簿璧、细柱";
    in.environment = "有冻害和有除冰剂的潮湿环境";
    in.cementGrade = WholeNumber(52.5);
    in.concreteGrade = 40;
    in.sigma = 5.0;
    in.sandMoisture = 5, in.stoneMoisture = 2;
    return in;
}

// The .5 values with an even whole part tell the rounding rules apart: 42.5 must give 42, where
// rounding half up would give 43. 27.5 and 31.5 go up under both rules.
TEST(ConcreteMix, GradesAndSizesAreWholeNumbersHalfToEven) {
    const std::pair<double, long> cases[] = {{22.5, 22}, {27.5, 28}, {32.5, 32}, {42.5, 42},
                                             {52.5, 52}, {62.5, 62}, {31.5, 32}, {10, 10}};
    for (const auto& [v, whole] : cases) EXPECT_EQ(WholeNumber(v), whole) << v;
}

TEST(ConcreteMix, WorkedExamples) {
    struct Case {
        const char* name;
        Inputs in;
        double wc, maxWc, minCement;
        int key;
        double sandFraction, cement, water, stone, sand;
        Shown shown;
        const char* trace[2];
    } cases[] = {
        {"crushed stone, absolute volume", example1(), 0.48816, 0.65, 260, 35, 0.33908, 399.46, 195, 1198.90, 615.08,
         {"0.49", "399", "195", "1199", "615", {"0.488", "3.001", "1.54"}, {"24", "150", "76"}},
         {"W/c=0.488", "D_Cmin=260.000"}},
        // C15 is exempt from both limits: W/C 0.57639 above 0.55, cement 273.25 below 275.
        {"gravel, assumed mass", example2(), 0.57639, 0.55, 275, 13, 0.31, 273.25, 125.57, 1344.49, 616.01,
         {"0.58", "273", "126", "1344", "616", {"0.46", "4.92", "2.254"}, {"22", "246", "112"}},
         {"W/c=0.576", "D_Cmin=275.000"}},
        {"crushed stone 31.5 mm, wet aggregates", example3(), 0.47936, 0.5, 325, 79, 0.35, 412.00, 140.68, 1190.78,
         660.05, {"0.48", "412", "141", "1191", "660", {"0.341", "2.89", "1.602"}, {"17", "144", "80"}},
         {"W/c=0.479", "D_Cmin=325.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT returns from the whole test, so the cases after a failing one do not run.
        ASSERT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        const Outcome out = Compute(c.in, trace);
        ASSERT_FALSE(out.refusal);
        const Result& r = out.result;
        // The tolerances are half a unit in the last decimal written in the table: 5e-6 for the
        // five-decimal fractions, 5e-3 for masses given to 0.01 kg. The limits below are table
        // values and must match as doubles.
        EXPECT_NEAR(r.waterCementRatio, c.wc, 5e-6);
        EXPECT_DOUBLE_EQ(r.maxWaterCementRatio, c.maxWc);
        EXPECT_DOUBLE_EQ(r.minCementMass, c.minCement);
        EXPECT_EQ(r.slumpKey, c.key);
        EXPECT_NEAR(r.sandFraction, c.sandFraction, 5e-6);
        EXPECT_NEAR(r.cement, c.cement, 5e-3);
        EXPECT_NEAR(r.water, c.water, 5e-3);
        EXPECT_NEAR(r.stone, c.stone, 5e-3);
        EXPECT_NEAR(r.sand, c.sand, 5e-3);
        const Shown s = Texts(r);
        EXPECT_EQ(s.waterCementRatio, c.shown.waterCementRatio);
        EXPECT_EQ(s.cement, c.shown.cement);
        EXPECT_EQ(s.water, c.shown.water);
        EXPECT_EQ(s.stone, c.shown.stone);
        EXPECT_EQ(s.sand, c.shown.sand);
        // Both arrays run water, stone, sand. The ratios divide the unrounded masses by the
        // cement, 1198.90 / 399.46 = 3.001, and drop trailing zeros, so 1.540 shows as 1.54. The
        // bag figures are 50 times the ratio with the fraction cut off, not rounded: 615.08 /
        // 399.46 · 50 = 76.99 shows as 76.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.ratio[i], c.shown.ratio[i]) << i;
            EXPECT_EQ(s.bag[i], c.shown.bag[i]) << i;
        }
        // Comparing whole vectors also fixes the number and order of the entries: the ratio comes
        // first, then the smallest cement mass, both with three decimals.
        EXPECT_EQ(trace, (std::vector<std::string>{c.trace[0], c.trace[1]}));
    }
}

// The slump class of every placing object under both compactions, with the water of that class
// for crushed stone 20 mm with medium sand (no sand adjustment, dry aggregates: the site water
// is the table's: 13 → 185, 35 → 195, 57 → 205, 79 → 215 kg), and the durability limits of
// every environment for bedding and for the other objects (hand compaction adds 25 kg to the
// smallest cement mass).
TEST(ConcreteMix, SlumpClassWaterAndDurabilityLimitsOfEveryChoice) {
    struct Case {
        const char* object;
        const char* compaction;
        const char* environment;
        int key;
        double water, maxRatio, minCement;
    };
    // Hand compaction moves an object one class up, for example 35 to 57 for 主柱、梁、底板, but bedding
    // stays at 13 under both methods.
    const Case cases[] = {
        {"垫层", "振动器", "干燥环境", 13, 185, 1.0, 200},
        {"垫层", "人力", "无冻害的潮湿环境", 13, 185, 0.7, 250},
        {"垫层", "振动器", "有冻害的潮湿环境", 13, 185, 0.55, 250},
        {"垫层", "人力", "有冻害和有除冰剂的潮湿环境", 13, 185, 0.5, 325},
        {"少筋基础", "振动器", "有冻害的潮湿环境", 13, 185, 0.55, 280},
        {"少筋基础", "人力", "有冻害和有除冰剂的潮湿环境", 35, 195, 0.5, 325},
        {"主柱、梁、底板", "振动器", "无冻害的潮湿环境", 35, 195, 0.6, 280},
        {"主柱、梁、底板", "人力", "干燥环境", 57, 205, 0.65, 285},
        {"配筋密列的簿璧、细柱", "振动器", "有冻害和有除冰剂的潮湿环境", 57, 205, 0.5, 300},
        {"配筋密列的簿璧、细柱", "人力", "有冻害的潮湿环境", 79, 215, 0.55, 305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.compaction << " " << c.environment);
        // The base mix is C30 with a ratio of 0.48816, below the strictest limit here, 0.5. Even
        // the least water, 185 kg, needs 379 kg of cement, above the largest minimum, 325. So the
        // limits are reported without altering the mix.
        Inputs in = example1();
        in.placingObject = c.object, in.compaction = c.compaction, in.environment = c.environment;
        std::vector<std::string> trace;
        const Outcome out = Compute(in, trace);
        ASSERT_FALSE(out.refusal);
        EXPECT_EQ(out.result.slumpKey, c.key);
        EXPECT_DOUBLE_EQ(out.result.water, c.water);
        EXPECT_DOUBLE_EQ(out.result.maxWaterCementRatio, c.maxRatio);
        EXPECT_DOUBLE_EQ(out.result.minCementMass, c.minCement);
    }
}

// Most rows break the input under test together with one that is checked later, so the expected
// message also proves which check comes first. In the row for a missing σ, the value 0 would fail
// the lower bound as well, yet the missing entry is reported.
TEST(ConcreteMix, ChecksInOrder) {
    struct Case {
        const char* message;
        const char* title;
        const char* focus;
        std::function<void(Inputs&)> change;
    };
    const Case cases[] = {
        {" 请选定: 计算方法 ", "缺少参数", "", [](Inputs& in) { in = Inputs{}; }},
        {" 请选定: 石料种类 ", "缺少参数", "", [](Inputs& in) { in.stoneType.clear(), in.sandType.clear(); }},
        {" 请选定: 砂子类型 ", "缺少参数", "", [](Inputs& in) { in.sandType.clear(), in.compaction.clear(); }},
        {" 请选定: 振捣方法 ", "缺少参数", "", [](Inputs& in) { in.compaction.clear(), in.placingObject.clear(); }},
        {" 请选定: 浇制对象 ", "缺少参数", "", [](Inputs& in) { in.placingObject.clear(), in.environment.clear(); }},
        {" 请选定: 环境", "缺少参数", "", [](Inputs& in) { in.environment.clear(), in.maxStoneSize = 0; }},
        {" 请选定: 石子最大直径", "缺少参数", "", [](Inputs& in) { in.maxStoneSize = 0, in.cementGrade = 0; }},
        {" 请选定: 水泥强度等级", "缺少参数", "", [](Inputs& in) { in.cementGrade = 0, in.concreteGrade = 0; }},
        {" 请选定: 混凝土强度等级 ", "缺少参数", "", [](Inputs& in) { in.concreteGrade = 0, in.sandMoistureEmpty = true; }},
        {" 请输入: 砂含水百分率 (无含水率请输入零) ", "缺少参数", "Text_砂含水率",
         [](Inputs& in) { in.sandMoistureEmpty = in.stoneMoistureEmpty = true; }},
        {" 请输入: 石子含水百分率 (无含水率请输入零) ", "缺少参数", "Text_石子含水率",
         [](Inputs& in) { in.stoneMoistureEmpty = in.sigmaEmpty = true; }},
        {" 请输入: 混凝土强度标准差 σ(MPa) ", "缺少参数", "Text_σ", [](Inputs& in) { in.sigmaEmpty = true, in.sigma = 0; }},
        {" 混凝土强度标准差 σ不应小于 2.5MPa ", "参数错误", "Text_σ",
         [](Inputs& in) { in.concreteGrade = 28, in.sigma = 2.4; }},
        {" 混凝土强度标准差 σ不应小于 3.0MPa ", "参数错误", "Text_σ",
         [](Inputs& in) { in.concreteGrade = 30, in.sigma = 2.9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = example1();
        c.change(in);
        // The whole failure is compared, including the spaces at the ends of the message. Missing
        // choices carry an empty focus, while typed entries name the box to return to.
        EXPECT_EQ(Check(in), (CalcFailure{c.message, c.title, MessageStyle::Plain, c.focus}));
    }
    // The bounds themselves pass.
    const std::pair<long, double> passing[] = {{28, 2.5}, {30, 3.0}, {8, 2.5}, {60, 3.0}};
    for (const auto& [grade, sigma] : passing) {
        Inputs in = example1();
        in.concreteGrade = grade, in.sigma = sigma;
        EXPECT_EQ(Check(in), std::nullopt) << grade << " " << sigma;
    }
}

// The lower ends of these ranges are the bounds that Check enforces, 2.5 up to C28 and 3.0 from
// C30, so a change to one must be carried to the other.
TEST(ConcreteMix, SigmaAdviceByGrade) {
    const std::pair<long, const char*> cases[] = {
        {8, "混凝土强度标准差的推荐值: 2.5MPa ～ 4.0MPa"},  {28, "混凝土强度标准差的推荐值: 2.5MPa ～ 4.0MPa"},
        {30, "混凝土强度标准差的推荐值: 3.0MPa ～ 5.0MPa"}, {40, "混凝土强度标准差的推荐值: 3.0MPa ～ 5.0MPa"},
        {48, "混凝土强度标准差的推荐值: 3.0MPa ～ 6.0MPa"}, {60, "混凝土强度标准差的推荐值: 3.0MPa ～ 6.0MPa"},
    };
    for (const auto& [grade, text] : cases) EXPECT_EQ(SigmaAdvice(grade), text) << grade;
}

// From C18 up the durability limits bind; a W/C held at the band edge 0.55 reads the upper
// band (band 3 of crushed stone 20 mm starts at 0.35, band 2 would give 0.37).
TEST(ConcreteMix, LimitsBindFromC18UpAndABandEdgeReadsTheUpperBand) {
    struct Case {
        const char* name;
        std::function<void(Inputs&)> change;
        double wc, cement, sandFraction;
    } cases[] = {
        // 19.32 / (20 + 6.58 + 1.3524) = 0.6917, held at 0.55; 195 / 0.55 = 354.545.
        {"W/C held at 0.55",
         [](Inputs& in) { in.environment = "有冻害的潮湿环境", in.concreteGrade = 20, in.sigma = 4; }, 0.55,
         354.545454, 0.35},
        // Gravel 40 mm, coarse sand: water 150 − 7.5 = 142.5, 142.5 / 0.5 = 285 raised to 300.
        {"cement raised to the minimum",
         [](Inputs& in) {
             // The class 13 of bedding gives the 150 kg that the water starts from. Vibrated
             // bedding in this environment has the limits 0.5 and 300 kg, without the 25 kg for
             // hand compaction.
             in.stoneType = Gravel, in.maxStoneSize = 40, in.sandType = "粗砂", in.placingObject = "垫层",
             in.environment = "有冻害和有除冰剂的潮湿环境", in.cementGrade = 62, in.concreteGrade = 20, in.sigma = 2.5;
         },
         0.5, 300, 0.33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = example1();
        c.change(in);
        std::vector<std::string> trace;
        const Outcome out = Compute(in, trace);
        ASSERT_FALSE(out.refusal);
        // Raising the cement does not feed back into the ratio: in the second case 142.5 / 300 is
        // 0.475, yet the result keeps the limit 0.5.
        EXPECT_DOUBLE_EQ(out.result.waterCementRatio, c.wc);
        EXPECT_NEAR(out.result.cement, c.cement, 1e-5);
        EXPECT_NEAR(out.result.sandFraction, c.sandFraction, 1e-6);
    }
}

// The wet aggregates bring more water than the mix needs: 0.2 · 738.10 + 0.1 · 1318.79 = 279.5 kg
// against 195 kg, which would leave −84.5 kg to add. Compute reports this as a refusal in its
// outcome, because the masses must be known first.
TEST(ConcreteMix, NegativeSiteWaterIsRefused) {
    Inputs in = example1();
    in.sandMoisture = 20, in.stoneMoisture = 10;
    std::vector<std::string> trace;
    const Outcome out = Compute(in, trace);
    EXPECT_EQ(out.refusal, (CalcFailure{" 砂石含水率过高 ", "参数错误", MessageStyle::Plain, "Text_石子含水率"}));
    // A refused mix must leave no trace entries, not even the ratio, which does not depend on the
    // moisture.
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace kesta::calc::g::concrete_mix

// The heating temperatures of the concrete materials: the worked example with its trace, the
// checks in order, the limits of the cement grades, the discharge and placed temperatures below
// zero or above the limit, the loss bands, the mass check and the integer overflow.
#include <gtest/gtest.h>

#include <functional>

#include "calc/g/concrete_heating.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::g::concrete_heating {
namespace {

// Baseline that the tests below copy and then change. By the arithmetic of the worked example, g0
// is cement, g1 sand, g2 stone and g3 water, with t0 to t3 their temperatures in the same order;
// p1 and p2 are the moisture of sand and stone in percent.
Inputs example() {
    Inputs in;
    in.cementType = CementTypes[1];  // "325号普通水泥"
    in.ambient = -10;
    in.transferCount = 2;
    in.vehicle = Vehicles[0];  // "自卸汽车"
    in.transportMinutes = 30;
    in.g0 = 300, in.g3 = 150, in.g2 = 1200, in.g1 = 600;
    in.t0 = 5, in.t3 = 60, in.t2 = 40, in.t1 = 40;
    in.p1 = 5, in.p2 = 2;
    // The flags are kept apart from the numbers so that a typed zero differs from an empty box. A
    // flag left set makes Check report that field as missing, whatever its number.
    in.ambientEmpty = in.waterMassEmpty = in.cementMassEmpty = in.stoneMassEmpty = in.sandMassEmpty = false;
    in.waterTempEmpty = in.cementTempEmpty = in.stoneTempEmpty = in.sandTempEmpty = false;
    in.sandMoistureEmpty = in.stoneMoistureEmpty = false;
    return in;
}

// Expected failure with the information style, which Check and Compute share here. The focus stays
// empty for choices without a text box and for the refusals of Compute.
CalcFailure info(const std::string& message, const char* title, const char* focus = "") {
    return CalcFailure{message, title, MessageStyle::Information, focus};
}

// The solids count with a factor of 0.2 against water: 0.2·(300·5 + 600·40 + 1200·40) = 14700,
// free water 96·60 = 5760, moisture (30 + 24)·40 = 2160, together 22620. The divisor is 0.2·2100 +
// 150 = 570, so the mix leaves at 39.684 ℃.
TEST(ConcreteHeating, WorkedExample) {
    std::vector<std::string> trace;
    const Outcome out = Compute(example(), trace);
    ASSERT_FALSE(out.refusal);
    // Free water 150 − 30 − 24 = 96; t = 22620 / 570.
    EXPECT_NEAR(out.result.mixTemp, 22620.0 / 570.0, 1e-5);
    EXPECT_FLOAT_EQ(out.result.placingLoss, 12.0f);
    // This is the loss of one transfer; the two transfers of the example are multiplied in only
    // for the placed temperature.
    EXPECT_FLOAT_EQ(out.result.transferLoss, 1.5f);
    // Transport loss is the difference between mix and site times the vehicle's rate times the
    // minutes: 49.684·0.0037·30 = 5.515.
    EXPECT_NEAR(out.result.transportLoss, (22620.0 / 570.0 + 10) * 0.0037 * 30, 1e-5);
    // 39.684 − 12 − 2·1.5 − 5.515 = 19.169.
    EXPECT_NEAR(out.result.placedTemp, 19.1694, 1e-3);
    EXPECT_EQ(trace, (std::vector<std::string>{"搅拌浇注热损失=12.000", "一次转运热损失=1.500", "运输热损失=5.515"}));
}

// Ties go to the even neighbour, so 0.5 gives 0 but 1.5 gives 2, and a value beyond the 32-bit
// range is held at 2147483647 instead of failing.
TEST(ConcreteHeating, WholeNumbersHalfToEven) {
    const std::pair<double, std::int32_t> cases[] = {{0, 0},  {0.5, 0}, {-0.5, 0}, {0.6, 1},
                                                     {1.5, 2}, {0.4, 0}, {2.5, 2},  {9e9, 2147483647}};
    for (const auto& [v, whole] : cases) EXPECT_EQ(WholeNumber(v), whole) << v;
}

// From the third case on, all but the last also break the field that is checked next, so a swapped
// pair of checks would return the wrong message. The flag cases leave the number in place, which
// shows that the flag alone decides.
TEST(ConcreteHeating, ChecksInOrder) {
    struct Case {
        CalcFailure failure;
        std::function<void(Inputs&)> change;
    };
    const Case cases[] = {
        {info(" 请选定水泥种类 ", "缺少参数"), [](Inputs& in) { in = Inputs{}; }},
        {info(" 请输入: 现场环境温度(℃) ", "缺少参数", "Text_温度"), [](Inputs& in) { in.ambientEmpty = true; }},
        {info(" 现场环境温度 应小于 0℃ ", "缺少参数", "Text_温度"), [](Inputs& in) { in.ambient = 1, in.transferCount = 0; }},
        {info(" 请选定转运次数 ", "缺少参数"), [](Inputs& in) { in.transferCount = 0, in.waterMassEmpty = true; }},
        {info(" 请输入: 每方混凝土水用量 ", "缺少参数", "Text水重量"), [](Inputs& in) { in.waterMassEmpty = in.cementMassEmpty = true; }},
        {info(" 请输入:每方混凝土水泥用量 ", "缺少参数", "Text水泥重量"), [](Inputs& in) { in.cementMassEmpty = in.stoneMassEmpty = true; }},
        {info(" 请输入:每方混凝土石子用量 ", "缺少参数", "Text石子重量"), [](Inputs& in) { in.stoneMassEmpty = in.sandMassEmpty = true; }},
        {info(" 请输入:每方混凝土砂用 量", "缺少参数", "Text砂子重量"), [](Inputs& in) { in.sandMassEmpty = in.waterTempEmpty = true; }},
        {info(" 请输入:水温度(℃) ", "缺少参数", "Text水温度"), [](Inputs& in) { in.waterTempEmpty = in.cementTempEmpty = true; }},
        {info(" 请输入:水泥温度(℃) ", "缺少参数", "Text水泥温度"), [](Inputs& in) { in.cementTempEmpty = in.stoneTempEmpty = true; }},
        {info(" 请输入:石子温度(℃) ", "缺少参数", "Text石子温度"), [](Inputs& in) { in.stoneTempEmpty = in.sandTempEmpty = true; }},
        {info(" 请输入:砂子温度(℃) ", "缺少参数", "Text砂子温度"), [](Inputs& in) { in.sandTempEmpty = in.sandMoistureEmpty = true; }},
        {info(" 请输入:砂子含水率 ", "缺少参数", "Text砂子含水"), [](Inputs& in) { in.sandMoistureEmpty = in.stoneMoistureEmpty = true; }},
        {info(" 请输入:石子含水率 ", "缺少参数", "Text石子含水"), [](Inputs& in) { in.stoneMoistureEmpty = true, in.vehicle.clear(); }},
        {info(" 请输入:混凝土从搅拌好至浇注的运输工具 ", "缺少参数"), [](Inputs& in) { in.vehicle.clear(), in.transportMinutes = 0; }},
        {info(" 请输入:混凝土从搅拌好至浇注的运输时间(分钟) ", "缺少参数", "Text_运时"), [](Inputs& in) { in.transportMinutes = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.message);
        Inputs in = example();
        c.change(in);
        EXPECT_EQ(Check(in), c.failure);
    }
    // An ambient 0 and zero masses, temperatures and moistures are values.
    Inputs in = example();
    in.ambient = 0, in.g1 = 0, in.t0 = 0, in.p2 = 0;
    EXPECT_EQ(Check(in), std::nullopt);
}

// These limits belong to Compute, which is called here without Check. The material temperatures
// are tested against the cement type's limits, then the mix, then the placed concrete.
TEST(ConcreteHeating, RefusalsOfTheCalculation) {
    struct Case {
        const char* name;
        std::function<void(Inputs&)> change;
        std::optional<CalcFailure> refusal;
    };
    // The neighbouring values are lowered so that only the named limit can trip. With the full 150
    // of water at 80 ℃ the mix would reach 24540 / 570 = 43.05, hence the small water mass. In the
    // case colder than the site, the message shows the site's −2 and not the materials' −5: the
    // mix is not taken below the ambient temperature. Whole degrees round downwards, so −0.17 is
    // written as −1.
    const Case cases[] = {
        {"water at its limit", [](Inputs& in) { in.cementType = CementTypes[0], in.t3 = 80, in.g3 = 10; }, std::nullopt},
        {"water above", [](Inputs& in) { in.cementType = CementTypes[0], in.t3 = 81; },
         info(" 水温不能超过最高允许温度 80", "水温过高")},
        {"sand at its limit", [](Inputs& in) { in.cementType = CementTypes[2], in.t1 = 40, in.t2 = 0, in.t3 = 0; },
         std::nullopt},
        {"sand above", [](Inputs& in) { in.cementType = CementTypes[2], in.t1 = 41, in.t3 = 0; },
         info(" 砂子不能超过最高允许温度 40", "砂子温度过高")},
        {"stone above", [](Inputs& in) { in.cementType = CementTypes[2], in.t2 = 41, in.t1 = 0, in.t3 = 0; },
         info(" 石子不能超过最高允许温度 40", "石子温度过高")},
        {"no mass", [](Inputs& in) { in.g0 = in.g1 = in.g2 = in.g3 = 0; }, info("   重量为零!!!   ", "参数错误")},
        // 23580 / 570 = 41.37 above 40: the whole degrees are written.
        {"discharge above", [](Inputs& in) { in.t3 = 70; }, info("出料温度为41,超过最高允许温度40", "出料温度过高")},
        {"materials colder than the site",
         [](Inputs& in) { in.ambient = -2, in.t0 = in.t1 = in.t2 = in.t3 = -5; },
         info("出料温度为-2,小于零度", "出料温度过低")},
        // Cement 10 kg at −1 ℃ and water 10 kg at 0 ℃: t = −2 / 12, written −1.
        {"discharge below zero",
         [](Inputs& in) { in.g0 = 10, in.g1 = in.g2 = 0, in.g3 = 10, in.t0 = -1, in.t3 = 0; },
         info("出料温度为-1,小于零度", "出料温度过低")},
        // All at 2 ℃, site −10: d = 12, key 10: 2 − 4 − 0.45 − 12·0.0037·10 = −2.894, untruncated.
        {"placed below zero",
         [](Inputs& in) {
             in.t0 = in.t1 = in.t2 = in.t3 = 2, in.transferCount = 1, in.transportMinutes = 10;
         },
         info("浇注后温度为-2.894,小于零度", "浇注后温度过低")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = example();
        c.change(in);
        std::vector<std::string> trace;
        EXPECT_EQ(Compute(in, trace).refusal, c.refusal);
    }
}

// Placing and transfer losses come from a table keyed by the temperature difference, while the
// transport loss is computed from the difference itself and so continues outside the table.
TEST(ConcreteHeating, TemperaturesAndLossBands) {
    struct Case {
        const char* name;
        std::function<void(Inputs&)> change;
        float mix, placing, transfer, transport;
    };
    // Each case must also stay clear of the refusals. With a difference of 4 the transport loss is
    // 4·0.014·30 = 1.68, which leaves 0.32 ℃ of the 2 ℃ mix.
    const Case cases[] = {
        // Every material at the same temperature: the mix has it, whatever masses and moisture;
        // d = 40 gives the band 40.
        {"all at 30 ℃", [](Inputs& in) { in.t0 = in.t1 = in.t2 = in.t3 = 30; }, 30, 10.5f, 1.25f, 40 * 0.0037f * 30},
        // d = 4 (site −2, all at 2): no placing and transfer loss, the transport loss stays.
        {"difference below 5",
         [](Inputs& in) { in.ambient = -2, in.t0 = in.t1 = in.t2 = in.t3 = 2, in.vehicle = Vehicles[2]; }, 2, 0, 0,
         4 * 0.014f * 30},
        // d = 80 (site −45, all at 35): beyond the table.
        {"difference of 80",
         [](Inputs& in) {
             // Transport takes 80·0.01·30 = 24, so the concrete is still placed at 11 ℃ and the
             // result is not refused.
             in.cementType = CementTypes[0], in.ambient = -45, in.t0 = in.t1 = in.t2 = in.t3 = 35, in.vehicle = Vehicles[3];
         },
         35, 0, 0, 80 * 0.01f * 30},
        // A stored vehicle that is no caption: no transport loss.
        {"unknown vehicle", [](Inputs& in) { in.vehicle = "马车"; }, 22620.0f / 570.0f, 12.0f, 1.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = example();
        c.change(in);
        std::vector<std::string> trace;
        const Outcome out = Compute(in, trace);
        // Stops at a refusal, since the figures read below belong to an accepted result.
        ASSERT_FALSE(out.refusal) << out.refusal->message;
        EXPECT_NEAR(out.result.mixTemp, c.mix, 1e-4);
        EXPECT_FLOAT_EQ(out.result.placingLoss, c.placing);
        EXPECT_FLOAT_EQ(out.result.transferLoss, c.transfer);
        EXPECT_NEAR(out.result.transportLoss, c.transport, 1e-4);
    }
}

TEST(ConcreteHeating, AnIntegerOverflowIsARunTimeFailure) {
    Inputs in = example();
    // Each number fits 32 bits alone, but the product for the sand's moisture, about 1.0e12, is
    // far above 2147483647. Compute must throw here and not return a wrapped figure.
    in.g1 = 99999999, in.p1 = 9999;
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::g::concrete_heating

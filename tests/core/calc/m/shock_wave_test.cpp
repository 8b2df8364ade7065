// The shock-wave round trip: the checks, the 31- and 30-row tables of the accumulated lengths,
// the leading zero of a short length, and the bound on the rows where a step is lost.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/m/shock_wave.h"
#include "platform/numbers/arith.h"
#include "schema/guy_tables.h"

namespace kesta::calc::m::shock_wave {
namespace {

Inputs inputs(double T, double W, double Lmin, double Lmax) {
    Inputs in;
    in.T = T, in.W = W, in.Lmin = Lmin, in.Lmax = Lmax;
    return in;
}

TEST(ShockWave, ChecksInOrder) {
    const auto fails = [](const char* m, const char* t, const char* f) {
        return std::optional<CalcFailure>(CalcFailure{m, t, MessageStyle::Information, f});
    };
    struct Case {
        Inputs in;
        std::optional<CalcFailure> expected;
    } cases[] = {
        {inputs(0, 0, 0, 0), fails(" 请输入: 拉线张力 T(kN) ", "缺少参数", "Text_T")},
        {inputs(10, 0, 10, 40), fails(" 请输入: 拉线单位长度自重 W(N/m) ", "缺少参数", "Text_w")},
        {inputs(10, 5, 0, 40), fails(" 请输入: 拉线段最小长度 Lmin(m) ", "缺少参数", "Text_Lmin")},
        {inputs(10, 5, 10, 0), fails(" 请输入: 拉线段最大长度 Lmax(m) ", "缺少参数", "Text_Lmax")},
        {inputs(10, 5, 10, 10), fails(" Lmax 应大于 Lmin ", "参数无效", "Text_Lmax")},
        {inputs(10, 5, 10, 9), fails(" Lmax 应大于 Lmin ", "参数无效", "Text_Lmax")},
        {inputs(10, 5, 10, 40), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.in), c.expected);
}

TEST(ShockWave, TablesOfTheAccumulatedLengths) {
    // t = 2L / v with v = √(1000 · 9.80665 · T / W): for T 10, W 5, t = L · √(0.02 / 98.0665).
    const std::vector<Row> full = Compute(inputs(10, 5, 10, 40));
    ASSERT_EQ(full.size(), 31u);
    EXPECT_EQ(full[0], (Row{"10.000", "0.143"}));
    EXPECT_EQ(full[10], (Row{"20.000", "0.286"}));
    EXPECT_EQ(full[30], (Row{"40.000", "0.571"}));
    // The thirtieth sum passes 2 by rounding: 30 rows, the last 1 + 29/30.
    const std::vector<Row> short_ = Compute(inputs(10, 5, 1, 2));
    ASSERT_EQ(short_.size(), 30u);
    EXPECT_EQ(short_.back().length, "1.967");
    // A length below one keeps its leading zero.
    EXPECT_EQ(Compute(inputs(10, 5, 0.5, 3.5)).front().length, "0.500");
}

TEST(ShockWave, AStepBelowThePrecisionOfTheLengthsStillEndsAfter31Rows) {
    // (Lmax − Lmin) / 30 is far below half a unit in the last place of Lmin: the sum never moves.
    const std::vector<Row> rows = Compute(inputs(10, 5, 1e17, 1e17 + 16));
    EXPECT_EQ(rows.size(), 31u);
}

TEST(ShockWave, AFaultLeavesTheRowsMadeBeforeIt) {
    std::vector<Row> made;
    EXPECT_THROW(Compute(inputs(1e-320, 5, 1, 2), [&made](const Row& r) { made.push_back(r); }),
                 common::ArithmeticError);
    EXPECT_TRUE(made.empty());
    EXPECT_THROW(Compute(inputs(10, 5, 1e300, 1.7e308)), common::ArithmeticError);
}

TEST(ShockWave, TheTableHoldsThirtyOnePairs) {
    const db::TableDef t = schema::shockWaveTable();
    EXPECT_EQ(t.name, "M2机械冲击");
    ASSERT_EQ(t.fields.size(), 4u + 4u + 62u);
    EXPECT_EQ(t.fields[4].name, "拉线张力 T(kN)");
    EXPECT_EQ(t.fields[8].name, "L1(m)");
    EXPECT_EQ(t.fields[9].name, "t1(秒)");
    EXPECT_EQ(t.fields[68].name, "L31(m)");
    EXPECT_EQ(t.fields[69].name, "t31(秒)");
}

}  // namespace
}  // namespace kesta::calc::m::shock_wave

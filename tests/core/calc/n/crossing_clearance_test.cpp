#include "calc/n/crossing_clearance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/numbers/arith.h"

namespace kesta::calc::n::crossing_clearance {
namespace {

constexpr double Degree = 3.14159265358979 / 180;

// Towers 1 to 4 with spans 300, 400, 350 (the end row's 0 takes no part) and height differences
// 10, 20, 5; the span 2–3 observed from tower 2, the lower end, by the unequal-length method
// (a 9, b 16: f = 49 / 4); w 15 N/m, S 425 mm², E 69000 MPa, α 0.0000193, ε 0.0003, t 20 ℃;
// x 150, θ1 +10°, θ2 +2°, D 100.
Inputs example() {
    Inputs in;
    in.startTowerText = "1";
    in.endTowerText = "4";
    in.observingTowerText = "2";
    in.observedTowerText = "3";
    in.relativeHeight = Lower;
    in.alpha = 0.0000193;
    in.epsilon = 0.0003;
    in.method = UnequalLength;
    in.a = 9;
    in.b = 16;
    in.temperatureGiven = true;
    in.t = 20;
    in.x = 150;
    in.theta1 = 10 * Degree;
    in.theta2 = 2 * Degree;
    in.D = 100;
    in.w = 15;
    in.S = 425;
    in.E = 69000;
    in.rows = {{1, 300, 10}, {2, 400, 20}, {3, 350, 5}, {4, 0, 0}};
    return in;
}

TEST(CrossingClearance, TheWorkedExample) {
    // S0 = 1050, S1 = Σ √(l² + h²) = 300.1666 + 400.4997 + 350.0357 = 1050.7020, so
    // l_r = (S1 / S0) · √(S2 / S0) = 357.045; H = 0.5 · 400² · 15 / (49 · 0.998752) = 24520.389;
    // z = (tan 10° − tan 2°) · 100 = 14.141.
    const Outcome out = Calculate(example());
    ASSERT_FALSE(out.failure);
    ASSERT_FALSE(out.noSolution);
    ASSERT_TRUE(out.results);
    EXPECT_NEAR(out.results->H, 24520.389055, 1e-5);
    EXPECT_NEAR(out.results->H70, 19670.640798, 1e-5);
    EXPECT_EQ(out.results->clearance, "14.141");
    EXPECT_EQ(out.results->clearance70, "11.309");
    EXPECT_EQ(out.trace, (std::vector<std::string>{"代表档距=357.045", "Ht=24520.389", "H70=19670.641"}));
}

TEST(CrossingClearance, RulingSpanAndAngle) {
    // One span: l_r is the span, φ_r its height-difference angle; level spans: √(Σ l³ / Σ l).
    const Ruling one = RulingOf({{0, 400, 30}});
    EXPECT_NEAR(one.span, 400, 1e-9);
    EXPECT_NEAR(one.angle, std::atan(30.0 / 400), 1e-12);
    const Ruling level = RulingOf({{0, 300, 0}, {0, 400, 0}});
    EXPECT_NEAR(level.span, std::sqrt((27e6 + 64e6) / 700.0), 1e-9);
    EXPECT_NEAR(level.angle, 0, 1e-12);
}

TEST(CrossingClearance, TheObservedSpanInEitherOrderAndTheAngleMethod) {
    // Observed from tower 3 towards 2: the span stored in row 2 all the same; "较高" turns h.
    Inputs reversed = example();
    reversed.observingTowerText = "3";
    reversed.observedTowerText = "2";
    const Outcome a = Calculate(reversed);
    ASSERT_TRUE(a.results);
    EXPECT_EQ(a.results->clearance70, "11.309");

    // The angle method: b = a − l · tan θ + h = 9 + 6.9820 + 20 = 35.9820, so
    // H = 0.5 · 400² · 15 / ((3 + 5.99850)² · 0.998752) = 14838.261.
    Inputs angle = example();
    angle.method = AngleMethod;
    angle.theta = -1 * Degree;
    const Outcome b = Calculate(angle);
    ASSERT_TRUE(b.results);
    EXPECT_NEAR(b.results->H, 14838.260930, 1e-5);
    // θ = +2° at the higher end: b = 9 − 13.9680 − 20 < 0.
    angle.theta = 2 * Degree;
    angle.relativeHeight = Higher;
    const Outcome c = Calculate(angle);
    ASSERT_TRUE(c.failure);
    EXPECT_EQ(c.failure->message, " 被观测端竖直截距小于零,请检查数据是否有误 ");
    EXPECT_EQ(c.failure->title, "计算中断");
    EXPECT_EQ(c.failure->style, MessageStyle::Plain);
    // A stop after the ruling span leaves its trace item.
    EXPECT_EQ(c.trace, (std::vector<std::string>{"代表档距=357.045"}));
}

TEST(CrossingClearance, ChecksInOrder) {
    using Edit = std::function<void(Inputs&)>;
    struct Case {
        Edit edit;
        const char* message;
        const char* title;
        const char* focus;
        int row = 0;
    } cases[] = {
        {[](Inputs& i) { i.startTowerText = "abc"; }, "请选择开始杆号", "缺少参数", "Text开始杆号"},
        {[](Inputs& i) { i.endTowerText = ""; }, "请选择结束杆号", "缺少参数", "Text结束杆号"},
        {[](Inputs& i) { i.observingTowerText = "0.4"; }, " 请输入: 观测端杆号 ", "缺参数", "Text观测杆号"},
        {[](Inputs& i) { i.observedTowerText = "0.5"; }, " 请输入: 被观测端杆号 ", "缺参数", "Text被测杆号"},
        {[](Inputs& i) { i.relativeHeight = ""; }, " 请输入: 观测端相对被观测端高低 ", "缺参数", ""},
        {[](Inputs& i) { i.rows.clear(); }, " 请在档距表中输入参数 ", "缺参数", "DBGrid"},
        {[](Inputs& i) { i.alpha = 0; }, " 请输入: 架空线温度线膨胀系数 ", "缺参数", "Combo膨胀"},
        {[](Inputs& i) { i.epsilon = 0; }, " 请输入: 架空线单位蠕变伸长率 ", "缺参数", "Combo蠕变"},
        // A repeat outside the section counts too.
        {[](Inputs& i) { i.rows.push_back({12, 100, 0}); i.rows.push_back({12, 100, 0}); }, " 杆号 12 重复! ", "检验",
         "DBGrid"},
        {[](Inputs& i) { i.startTowerText = "7"; }, " 档距表中找不到开始杆号“7” ", "参数错误", "Text开始杆号"},
        {[](Inputs& i) { i.endTowerText = "9"; }, " 档距表中找不到结束杆号“9” ", "参数错误", "Text结束杆号"},
        {[](Inputs& i) { i.endTowerText = "1"; }, " 结束杆号应在开始杆号之后! ", "参数错误", "Text结束杆号"},
        {[](Inputs& i) { i.observingTowerText = "8"; }, " 找不到观测端杆号“8” ", "参数错误", "Text观测杆号"},
        {[](Inputs& i) { i.observedTowerText = "8"; }, " 找不到被观测端杆号“8” ", "参数错误", "Text被测杆号"},
        {[](Inputs& i) { i.startTowerText = "3"; }, " 观测端杆号应在耐张段范围内 ", "参数错误", "Text观测杆号"},
        {[](Inputs& i) { i.endTowerText = "2"; }, " 被观测端杆号应在耐张段范围内 ", "参数错误", "Text被测杆号"},
        {[](Inputs& i) { i.observedTowerText = "4"; }, " 观测端杆号与被观测端杆号应相邻! ", "参数错误", "Text观测杆号"},
        {[](Inputs& i) { i.rows[2].span = 0; }, "3 杆档距无效!", "参数错误", "DBGrid", 3},
        {[](Inputs& i) { i.method = ""; }, " 请先选择观测方法 ", "缺少参数", ""},
        {[](Inputs& i) { i.a = 0; }, " 请输入:观测端仪镜至悬挂点竖直距离a(m) ", "缺少参数", "Text异长法a"},
        {[](Inputs& i) { i.b = 0; }, " 请输入:被观测端观测值b(m) ", "缺少参数", "Text异长法b"},
        {[](Inputs& i) { i.method = AngleMethod; }, " 请输入:角度法观测值θ ", "缺少参数", "MaskEdBox_θ"},
        {[](Inputs& i) { i.method = AngleMethod; i.theta = -90 * Degree; }, " θ 应在正负90度以内 ", "参数错误", "MaskEdBox_θ"},
        {[](Inputs& i) { i.temperatureGiven = false; }, " 请输入: 弛度观测时导线的温度(℃) ", "缺少参数", "Text温度"},
        {[](Inputs& i) { i.x = 0; }, " 请输入: 交叉跨越点到较近杆塔的水平距离(m) ", "缺少参数", "Text距离x"},
        {[](Inputs& i) { i.rows[1].span = 350; i.x = 176; }, " 交叉跨越点到较近杆塔的水平距离不应大于档距的一半 175m",
         "参数错误", "Text距离x"},
        {[](Inputs& i) { i.theta1 = 90 * Degree; }, " θ1 应在正负90度以内 ", "参数错误", "MaskEdBox_θ1"},
        {[](Inputs& i) { i.theta2 = -90 * Degree; }, " θ2 应在正负90度以内 ", "参数错误", "MaskEdBox_θ2"},
        {[](Inputs& i) { i.theta2 = i.theta1; }, " θ1 应大于 θ2 ", "参数错误", "MaskEdBox_θ1"},
        {[](Inputs& i) { i.D = 0; }, " 请输入:交叉跨越点到观测仪镜的水平距离(m) ", "缺少参数", "Text视距"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = example();
        c.edit(in);
        const Outcome out = Calculate(in);
        ASSERT_TRUE(out.failure);
        EXPECT_EQ(out.failure->message, c.message);
        EXPECT_EQ(out.failure->title, c.title);
        EXPECT_EQ(out.failure->focus, c.focus);
        EXPECT_EQ(out.failure->style, MessageStyle::Information);
        EXPECT_EQ(out.failure->row, c.row);
        EXPECT_FALSE(out.results);
    }
}

TEST(CrossingClearance, WhatPasses) {
    // x = l / 2, θ1 or θ2 of 0, a temperature of 0, an empty end-row span.
    const std::function<void(Inputs&)> edits[] = {
        [](Inputs& i) { i.x = 200; },
        [](Inputs& i) { i.theta2 = 0; },
        [](Inputs& i) { i.theta1 = 0; i.theta2 = -3 * Degree; },
        [](Inputs& i) { i.t = 0; },
        [](Inputs& i) { i.rows[3].span = 0; i.rows[3].height = 0; },
    };
    for (const auto& edit : edits) {
        Inputs in = example();
        edit(in);
        const Outcome out = Calculate(in);
        EXPECT_FALSE(out.failure) << out.failure->message;
        EXPECT_TRUE(out.results);
    }
}

TEST(CrossingClearance, FaultsAreRunTimeFailures) {
    // No wire data: H = 0 and the state equation divides by it.
    Inputs none = example();
    none.w = none.S = none.E = 0;
    EXPECT_THROW(Calculate(none), common::ArithmeticError);
    // More rows than the table holds.
    Inputs many = example();
    for (int i = 5; i <= 101; ++i) many.rows.push_back({static_cast<double>(i), 100, 0});
    EXPECT_THROW(Calculate(many), std::exception);
}

TEST(CrossingClearance, WholeTowerNumbersRoundHalfToEven) {
    const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"12", 12}, {"0.4", 0}, {"", 0}, {"7abc", 7}};
    for (const auto& [text, tower] : cases) EXPECT_EQ(WholeTower(text), tower) << text;
    EXPECT_THROW(WholeTower("3e10"), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::n::crossing_clearance

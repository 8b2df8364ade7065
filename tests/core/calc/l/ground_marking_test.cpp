// The ground-marking tightening computation, pinned with values worked out by hand from the
// method: the rotation into the operating span, the catenary lengths from the marks and from the
// attachment points, the string and conductor angles, the four adjustments and the clearance.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/l/ground_marking.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::l::ground_marking {
namespace {

constexpr double Pi = 3.14159265358979;

// A quad bundle of a 300 m span, the straight-line tower 10 m higher, a 20° angle turning
// clockwise, the marks 5 m behind the tower; the conductor w = 15 N/m, S = 400 mm², σ = 50 MPa;
// flat terrain with the attachment 20 m above ground.
Inputs quad() {
    Inputs in;
    in.l = 300, in.h = 10, in.heightSense = "较高", in.dh = 1, in.h1 = 20;
    in.alpha = 20 * Pi / 180, in.turn = "顺时针";
    in.attachA = {0.5, 0.25}, in.attachB = {0.5, -0.25};
    in.markAUp = {-5, 0.3}, in.markADown = {-5.2, 0.3}, in.markBUp = {-5, -0.2}, in.markBDown = {-5.2, -0.2};
    in.yStraight = 0, in.sigma = 50, in.w = 15, in.S = 400;
    in.bundle = "四分裂", in.subConductors = 4, in.a = 0.45;
    in.go = 500, in.strings = 2;
    in.lambdaAUp = 4, in.lambdaADown = 4.1, in.lambdaBUp = 4, in.lambdaBDown = 4.1;
    in.check = "是", in.terrain = "地形平坦";
    return in;
}

// One conductor, its other boxes empty; an obstacle 18 m high 50 m out, one string.
Inputs single() {
    Inputs in = quad();
    in.bundle = "无分裂", in.subConductors = 1, in.a = 0;
    in.attachB = {}, in.markADown = {}, in.markBUp = {}, in.markBDown = {};
    in.lambdaADown = 0, in.lambdaBUp = 0, in.lambdaBDown = 0;
    in.strings = 1;
    in.terrain = "有障碍物", in.obstacleHeight = 18, in.obstacleDistance = 50;
    return in;
}

Inputs vertical() {
    Inputs in = quad();
    in.bundle = "垂直双分裂", in.subConductors = 2;
    in.check = "否", in.turn = "逆时针", in.heightSense = "较低", in.h = 3;
    return in;
}

Inputs horizontal() {
    Inputs in = quad();
    in.bundle = "水平双分裂", in.subConductors = 2;
    in.terrain = "有障碍物", in.obstacleHeight = 5, in.obstacleDistance = 100, in.alpha = 0;
    return in;
}

TEST(GroundMarking, AdjustmentsAndClearanceOfEachBundleType) {
    struct Case {
        const char* name;
        Inputs in;
        const char* aUp;
        const char* aDown;
        const char* bUp;
        const char* bDown;
        const char* clearance;  // "" without the check
    };
    const Case cases[] = {
        {"quad, flat", quad(), "-9.493", "-9.751", "-9.491", "-9.750", "14.903"},
        // The clearance on the A上 mark; the hidden boxes at the plan origin still give values.
        {"single, obstacle", single(), "-9.468", "-0.566", "-0.027", "-0.027", "-2.168"},
        {"vertical, anticlockwise, lower", vertical(), "-9.473", "-9.706", "-9.474", "-9.708", ""},
        {"horizontal, no angle, obstacle", horizontal(), "-9.559", "-9.860", "-9.559", "-9.860", "9.907"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Calculate(c.in);
        ASSERT_FALSE(r.failure) << r.failure->message;
        EXPECT_EQ(AdjustmentText(r.dLAUp), c.aUp);
        EXPECT_EQ(AdjustmentText(r.dLADown), c.aDown);
        EXPECT_EQ(AdjustmentText(r.dLBUp), c.bUp);
        EXPECT_EQ(AdjustmentText(r.dLBDown), c.bDown);
        if (*c.clearance)
            EXPECT_EQ(ClearanceText(r.clearance.value_or(999)), c.clearance);
        else
            EXPECT_FALSE(r.clearance);
    }
}

TEST(GroundMarking, TheTraceHoldsEightGroupsWithLineBreaksAfterTheFirstSeven) {
    const Result r = Calculate(quad());
    ASSERT_FALSE(r.failure);
    std::string text;
    for (const std::string& item : r.trace) text += item == "\r" ? item : item + "; ";
    EXPECT_EQ(text,
              "X挂A′=0.536; Y挂A′=0.159; X挂B′=0.449; Y挂B′=-0.333; \r"
              "X地画A上′=-4.872; Y地画A上′=1.164; X地画A下′=-5.069; Y地画A下′=1.198; X地画B上′=-4.959; "
              "Y地画B上′=0.671; X地画B下′=-5.156; Y地画B下′=0.706; \r"
              "L实际A=299.464; L实际B=299.551; L地画A上=304.874; L地画A下=305.071; L地画B上=304.960; "
              "L地画B下=305.157; \r"
              "ΔL1A上=5.476; ΔL1A下=5.674; ΔL1B上=5.474; ΔL1B下=5.673; \r"
              "w0=246.914; \r"
              "θ绝缘子A=+05°02′59″; θ绝缘子B=+05°03′08″; θA=+04°30′54″; θB=+04°31′03″; \r"
              "ΔL2A=0.003; ΔL2B=0.003; ΔL3A=0.020; ΔL3B=0.020; \r"
              "ΔLA上=-9.493; ΔLA下=-9.751; ΔLB上=-9.491; ΔLB下=-9.750; ");
    EXPECT_EQ(r.trace.size(), 35u + 7u);
}

TEST(GroundMarking, TheSignsOfAngleAndHeightFollowTheirChoices) {
    Inputs in = vertical();
    in.alpha = 0.3;
    Result r = Calculate(in);
    EXPECT_DOUBLE_EQ(r.alpha, -0.3);
    EXPECT_DOUBLE_EQ(r.h, -3);
    in.turn = "顺时针", in.heightSense = "较高", in.alpha = -0.3, in.h = -3;
    r = Calculate(in);
    EXPECT_DOUBLE_EQ(r.alpha, 0.3);
    EXPECT_DOUBLE_EQ(r.h, 3);
    // With no height difference its sense plays no part.
    in.h = 0;
    const Result higher = Calculate(in);
    in.heightSense = "较低";
    const Result lower = Calculate(in);
    EXPECT_EQ(AdjustmentText(higher.dLAUp), AdjustmentText(lower.dLAUp));
}

TEST(GroundMarking, TheTwoTurningDirectionsMirrorEachOther) {
    const double a = 2 * std::asin(0.5);  // sin(α/2) = 0.5
    const Point ccw = Rotate({0, 4}, -a), cw = Rotate({0, 4}, a);
    EXPECT_NEAR(ccw.x, -2, 1e-12);
    EXPECT_NEAR(cw.x, 2, 1e-12);
    const Point none = Rotate({3, -7}, 0);
    EXPECT_DOUBLE_EQ(none.x, 3);
    EXPECT_DOUBLE_EQ(none.y, -7);
}

TEST(GroundMarking, TheStringChecksInTheirOrder) {
    struct Case {
        const char* name;
        void (*change)(Inputs&);
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"no weight", [](Inputs& in) { in.go = 0, in.strings = 0; }, " 请输入: 单串耐张绝缘子串及其线夹 重力 Go(N) ", "Text_G0"},
        {"no strings", [](Inputs& in) { in.strings = 0, in.lambdaAUp = 0; }, " 一相线中耐张绝缘子串数 ", ""},
        {"no λA上", [](Inputs& in) { in.lambdaAUp = 0, in.lambdaBUp = 0; }, " 请输入: 耐张绝缘子串及其线夹 长度 λA上(m) ", "Text_λA上"},
        {"quad without λB上", [](Inputs& in) { in.lambdaBUp = 0, in.lambdaADown = 0; }, " 请输入: 耐张绝缘子串及其线夹 长度 λB上(m) ", "Text_λB上"},
        {"quad without λA下", [](Inputs& in) { in.lambdaADown = 0, in.lambdaBDown = 0; }, " 请输入: 耐张绝缘子串及其线夹 长度 λA下(m) ", "Text_λA下"},
        {"quad without λB下", [](Inputs& in) { in.lambdaBDown = 0; }, " 请输入: 耐张绝缘子串及其线夹 长度 λB下(m) ", "Text_λB下"},
        {"horizontal without λB上", [](Inputs& in) { in.bundle = "水平双分裂", in.lambdaBUp = 0; }, " 请输入: 耐张绝缘子串及其线夹 长度 λB上(m) ", "Text_λB上"},
        {"conductor above the horizontal", [](Inputs& in) { in.h = 40; }, " 导线上翘！本计算不适用。 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = quad();
        c.change(in);
        const Result r = Calculate(in);
        ASSERT_TRUE(r.failure);
        EXPECT_EQ(r.failure->message, c.message);
        EXPECT_EQ(r.failure->title, "缺少参数");
        EXPECT_EQ(r.failure->focus, c.focus);
        EXPECT_TRUE(r.trace.empty());
    }
    // The vertical pair needs no λB上.
    Inputs in = vertical();
    in.lambdaBUp = 0;
    EXPECT_FALSE(Calculate(in).failure);
}

TEST(GroundMarking, ArithmeticFaultsAreRaisedNeverReturned) {
    Inputs noSection = quad();
    noSection.S = 0;
    EXPECT_THROW(Calculate(noSection), common::ArithmeticError);
    // The attachment point on the straight-line tower's own plan position.
    Inputs onTower = single();
    onTower.alpha = 0, onTower.attachA = {300, 0};
    EXPECT_THROW(Calculate(onTower), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::l::ground_marking

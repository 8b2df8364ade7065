#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "calc/k/span_side_angle.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::k::span_side_angle {
namespace {

// An angle as the masked angle box gives it.
double dms(double d, double m, double s) { return (d + m / 60 + s / 3600) * common::Pi / 180; }

// The worked case: l = 250, h = 18, end A higher, f = 6.5, αa = 12°30′00″, αb = 8°15′30″,
// βb = 75°20′10″.
Inputs worked(const char* target) {
    Inputs in;
    in.observationTarget = target;
    in.l = 250;
    in.h = 18;
    in.heightDifferenceText = "18";
    in.f = 6.5;
    in.endALevel = "高";
    in.alphaA = dms(12, 30, 0);
    in.alphaB = dms(8, 15, 30);
    in.betaB = dms(75, 20, 10);
    return in;
}

const std::vector<std::string> kCommonTrace = {"a=0.054",     "b=-6.658",    "c=-992.630",
                                               "A'O=210.801", "B'O=197.969", "B'A'O=+50°00′11″"};

std::vector<std::string> withCommon(std::vector<std::string> own) {
    std::vector<std::string> all = kCommonTrace;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

TEST(SpanSideAngle, WorkedCaseForEachTarget) {
    struct Case {
        Inputs in;
        std::vector<std::string> trace;
        const char* betaD;
        const char* theta;
    };
    Inputs any = worked("任意点");
    any.betaD = dms(30, 0, 0);
    const Case cases[] = {
        {worked("档距中点"), withCommon({"D'O=161.831"}), "36°16′47″", "+10°55′25″"},
        {worked("导线最低点"),
         withCommon({"A'D'O=+64°47′01″", "A'D'=211.538", "D'O=178.501", "f1=3.385", "DD'=28.118"}),
         "65°12′46″", "+08°57′06″"},
        {any, withCommon({"A'D'O=+99°59′48″", "A'D'=107.025", "D'O=163.981", "f1=6.366", "DD'=32.662"}),
         "00°00′00″", "+11°15′53″"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> trace;
        Outcome o = Calculate(c.in, trace);
        ASSERT_TRUE(std::holds_alternative<Result>(o)) << c.in.observationTarget;
        const Result& r = std::get<Result>(o);
        EXPECT_EQ(trace, c.trace) << c.in.observationTarget;
        EXPECT_EQ(r.textBetaD, c.betaD) << c.in.observationTarget;
        EXPECT_EQ(r.textTheta, c.theta) << c.in.observationTarget;
    }
}

// Each case breaks one input of an otherwise complete set; the first failing check answers.
TEST(SpanSideAngle, ChecksInOrder) {
    struct Case {
        const char* name;
        void (*change)(Inputs&);
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"no target", [](Inputs& i) { i.observationTarget = ""; }, " 请选择: 观测目标 ", ""},
        {"no target before no span", [](Inputs& i) { i.observationTarget = "", i.l = 0; }, " 请选择: 观测目标 ", ""},
        {"l = 0", [](Inputs& i) { i.l = 0; }, " 请输入: 观测段档距 ", "Text档距"},
        {"h box empty", [](Inputs& i) { i.heightDifferenceText = "", i.h = 0; },
         " 请输入: 观测段两端线高差 (如无高差请输入:零) ", "Text线高差"},
        {"h without end level", [](Inputs& i) { i.endALevel = ""; }, " 请选择: 左端相对于右端的高低 ", ""},
        {"f = 0", [](Inputs& i) { i.f = 0; }, " 请输入: 观测段最大弧垂 ", "Text弧垂"},
        {"αa = 0", [](Inputs& i) { i.alphaA = 0; }, " 请输入: 角度αa 的值 ", "MaskEdBox_αa"},
        {"αa 89°57′16″", [](Inputs& i) { i.alphaA = dms(89, 57, 16); }, " 角度αa 应小于 90 度 ", "MaskEdBox_αa"},
        {"αb = 0", [](Inputs& i) { i.alphaB = 0; }, " 请输入: 角度αb 的值 ", "MaskEdBox_αb"},
        {"αb 89°57′16″", [](Inputs& i) { i.alphaB = dms(89, 57, 16); }, " 角度αb 应小于 90 度 ", "MaskEdBox_αb"},
        {"βb = 0", [](Inputs& i) { i.betaB = 0; }, " 请输入: 角度βb 的值 ", "MaskEdBox_βb"},
        {"βb 179°54′32″", [](Inputs& i) { i.betaB = dms(179, 54, 32); }, " 角度βb 应小于 180 度 ", "MaskEdBox_βb"},
        {"any point, βd = 0", [](Inputs& i) { i.observationTarget = "任意点", i.betaD = 0; }, " 请输入: 角度βd 的值 ",
         "MaskEdBox_βd2"},
        {"any point, βd = βb", [](Inputs& i) { i.observationTarget = "任意点", i.betaD = i.betaB; }, " βd 应小于 βb ",
         "MaskEdBox_βd2"},
        {"any point, βd > βb", [](Inputs& i) { i.observationTarget = "任意点", i.betaD = dms(80, 0, 0); },
         " βd 应小于 βb ", "MaskEdBox_βd2"},
    };
    for (const Case& c : cases) {
        Inputs in = worked("档距中点");
        c.change(in);
        std::vector<std::string> trace;
        Outcome o = Calculate(in, trace);
        ASSERT_TRUE(std::holds_alternative<Failure>(o)) << c.name;
        const Failure& f = std::get<Failure>(o);
        EXPECT_EQ(f.message, c.message) << c.name;
        EXPECT_EQ(f.title, "缺参数") << c.name;
        EXPECT_EQ(f.style, MessageStyle::Information) << c.name;
        EXPECT_EQ(f.focus, c.focus) << c.name;
        EXPECT_TRUE(trace.empty()) << c.name;
    }
}

TEST(SpanSideAngle, InputsThatPassTheChecks) {
    struct Case {
        const char* name;
        void (*change)(Inputs&);
    };
    const Case cases[] = {
        {"h = 0 without end level", [](Inputs& i) { i.h = 0, i.heightDifferenceText = "0", i.endALevel = ""; }},
        {"h box holding 0", [](Inputs& i) { i.h = 0, i.heightDifferenceText = "0"; }},
        {"αa 89°57′15″", [](Inputs& i) { i.alphaA = dms(89, 57, 15); }},
        {"αb 89°57′15″", [](Inputs& i) { i.alphaB = dms(89, 57, 15); }},
        {"βb 179°54′31″", [](Inputs& i) { i.betaB = dms(179, 54, 31); }},
        // The βd box is hidden for the other targets: its value is not checked.
        {"mid-span, βd beyond βb", [](Inputs& i) { i.betaD = dms(89, 0, 0); }},
        {"lowest point, βd beyond βb", [](Inputs& i) { i.observationTarget = "导线最低点", i.betaD = dms(89, 0, 0); }},
        {"lowest point, βd 0", [](Inputs& i) { i.observationTarget = "导线最低点", i.betaD = 0; }},
    };
    for (const Case& c : cases) {
        Inputs in = worked("档距中点");
        c.change(in);
        EXPECT_EQ(Check(in), std::nullopt) << c.name;
    }
    // The limits as the masked box's radians stand on either side of 1.57 and 3.14.
    EXPECT_LT(dms(89, 57, 15), 1.57);
    EXPECT_GE(dms(89, 57, 16), 1.57);
    EXPECT_NEAR(dms(89, 57, 15), 1.5699964, 5e-8);
    EXPECT_NEAR(dms(89, 57, 16), 1.5700012, 5e-8);
    EXPECT_LT(dms(179, 54, 31), 3.14);
    EXPECT_GE(dms(179, 54, 32), 3.14);
}

TEST(SpanSideAngle, LevelSpanWithoutEndLevelUsesNoHeightDifference) {
    Inputs in = worked("档距中点");
    in.h = 0;
    in.heightDifferenceText = "0";
    in.endALevel = "";
    Inputs lower = in;
    lower.endALevel = "低";
    std::vector<std::string> t1, t2;
    Outcome a = Calculate(in, t1);
    Outcome b = Calculate(lower, t2);
    ASSERT_TRUE(std::holds_alternative<Result>(a));
    ASSERT_TRUE(std::holds_alternative<Result>(b));
    EXPECT_EQ(std::get<Result>(a).textTheta, std::get<Result>(b).textTheta);
    EXPECT_EQ(std::get<Result>(a).textBetaD, std::get<Result>(b).textBetaD);
    EXPECT_EQ(t1[1], "b=0.000");
    EXPECT_EQ(t1, t2);
}

TEST(SpanSideAngle, LowestPointAtOrBeyondEndA) {
    // hs = 4·f: with end A lower, hs = h; the lowest point is A itself.
    Inputs in = worked("导线最低点");
    in.endALevel = "低";
    in.h = 26;
    in.heightDifferenceText = "26";
    in.f = 6.5;
    std::vector<std::string> trace;
    const Result r = std::get<Result>(Compute(in, trace));
    ASSERT_EQ(trace.size(), 11u);
    EXPECT_EQ(trace[7], "A'D'=0.000");
    EXPECT_EQ(trace[8].substr(trace[8].find('=')), trace[3].substr(trace[3].find('=')));  // D'O = A'O
    EXPECT_EQ(trace[9], "f1=0.000");
    EXPECT_EQ(r.textBetaD, "00°00′00″");
    EXPECT_NEAR(r.theta, in.alphaA, 1e-12);

    // hs > 4·f: the lowest point lies beyond A and the calculation goes on with A'D' < 0.
    in.h = 40;
    in.heightDifferenceText = "40";
    trace.clear();
    const Result beyond = std::get<Result>(Compute(in, trace));
    ASSERT_EQ(trace.size(), 11u);
    EXPECT_EQ(trace[7].rfind("A'D'=-", 0), 0u) << trace[7];
    EXPECT_FALSE(beyond.textTheta.empty());
}

TEST(SpanSideAngle, SignsOfTheResultAngles) {
    // A sag deeper than the chord's height brings the sighting point below the station's plane.
    Inputs in = worked("档距中点");
    in.f = 60;
    std::vector<std::string> trace;
    const Result r = std::get<Result>(Compute(in, trace));
    EXPECT_LT(r.theta, 0);
    EXPECT_EQ(r.textTheta.substr(0, 1), "-");
    EXPECT_EQ(r.textTheta.size(), std::string("-00°00′00″").size());
    // βd shows without sign whatever its value.
    for (const Result& x : {r, std::get<Result>(Compute(worked("档距中点"), trace)),
                             std::get<Result>(Compute(worked("导线最低点"), trace))}) {
        EXPECT_NE(x.textBetaD.substr(0, 1), "+");
        EXPECT_NE(x.textBetaD.substr(0, 1), "-");
        EXPECT_EQ(x.textBetaD.size(), std::string("00°00′00″").size());
    }
}

TEST(SpanSideAngle, RunTimeFaultsRaiseWithTheOwnMessage) {
    // A tall height difference seen under small angles: the quadratic for A'O has no root.
    Inputs in = worked("档距中点");
    in.h = 100;
    in.heightDifferenceText = "100";
    in.alphaA = dms(1, 0, 0);
    in.alphaB = dms(1, 0, 0);
    in.betaB = dms(60, 0, 0);
    std::vector<std::string> trace;
    EXPECT_THROW(Calculate(in, trace), common::ArithmeticError);
    EXPECT_TRUE(trace.empty());
    // A span so long that its square overflows.
    Inputs huge = worked("导线最低点");
    huge.l = 1e200;
    EXPECT_THROW(Calculate(huge, trace), common::ArithmeticError);
    const Failure f = RuntimeFailure();
    EXPECT_EQ(f.message, " 方程无解,无法继续计算! ");
    EXPECT_EQ(f.title, "参数错误");
    EXPECT_EQ(f.style, MessageStyle::Information);
    EXPECT_EQ(f.focus, "");
}

// A station whose foot on the span's line lies beyond A (100 m before A', 150 m beside the span
// of 400 m; A 20 m and B 35 m above the horizon, the sag 12 m): the angle at A' is obtuse, and
// mid-span is sighted at βd 29°44′41″, θ +02°38′45″ (the principal value of the sine rule,
// 56°18′35″, would give 67°22′48″ and +04°54′51″).
TEST(SpanSideAngle, StationBeyondEndAGivesTheObtuseAngleAtA) {
    Inputs in = worked("档距中点");
    in.l = 400;
    in.h = 15;
    in.heightDifferenceText = "15";
    in.f = 12;
    in.endALevel = "低";
    in.alphaA = dms(6, 19, 50);
    in.alphaB = dms(3, 50, 9);
    in.betaB = dms(39, 36, 38);
    std::vector<std::string> trace;
    Outcome o = Calculate(in, trace);
    ASSERT_TRUE(std::holds_alternative<Result>(o));
    const Result& r = std::get<Result>(o);
    EXPECT_EQ(trace, (std::vector<std::string>{"a=0.005", "b=1.779", "c=-494.272", "A'O=180.278", "B'O=522.016",
                                                "B'A'O=+123°41′24″", "D'O=335.411"}));
    EXPECT_EQ(r.textBetaD, "29°44′41″");
    EXPECT_EQ(r.textTheta, "+02°38′45″");
}

// Stations chosen beside the span, A' at (0, 0) and B' at (l, 0) of the horizon's plane, O at
// (u, v), A zA above the horizon; the angles are those of that geometry to the whole second, and
// the expected sighting of mid-span is that geometry's (M' at l/2, the chord's middle less f),
// within the second that the whole-second inputs may move it.
// Where the station quadratic has two positive roots that both see B above the horizon, both
// stations fit the angles, and they sight mid-span differently: the window refuses.
TEST(SpanSideAngle, MidSpanIsSightedFromTheOneStationTheAnglesAllow) {
    struct Case {
        const char* name;
        double l, h, f;
        const char* endALevel;
        double alphaA[3], alphaB[3], betaB[3];
        const char* betaD;  // nullptr: refused
        const char* theta;
    };
    const Case cases[] = {
        // O (140, -170), zA 26, B 22 m higher: O'M' = √(50² + 170²) = 177.200, θ = atan((26 + 11
        // − 13) / 177.200) = 7°42′47″, βd 55°51′43″ (the angle A'OM'); the other root is negative.
        {"one positive root", 380, 22, 13, EndALower, {6, 43, 59}, {9, 16, 9}, {94, 9, 40}, "55°51′42″", "+07°42′47″"},
        // O (-55, 140), zA 48, B 35 m lower: OM' = √(215² + 140²) = 256.564, θ = atan((48 − 17.5
        // − 9.5) / 256.564) = 4°40′45″, βd 35°28′53″; the smaller root 83.398 would put B below the
        // horizon.
        {"smaller root sees B below", 320, 35, 9.5, EndAHigher, {17, 41, 55}, {1, 51, 37}, {48, 4, 48}, "35°28′53″",
         "+04°40′46″"},
        // O (365, 190) beyond B, zA 50, B 30 m lower: OM' = √(225² + 190²) = 294.491, θ = atan((50
        // − 15 − 7.2) / 294.491) = 5°23′33″, βd 12°40′48″.
        {"beyond B, smaller root sees B below", 280, 30, 7.2, EndAHigher, {6, 55, 41}, {5, 29, 19}, {38, 23, 55},
         "12°40′47″", "+05°23′34″"},
        // O (-80, 120), zA 12, B 60 m higher: the true station (A'O = 144.222) sights mid-span at
        // 28°45′25″ and +07°01′55″; the other root, 284.542, at 24°11′52″ and +07°02′09″.
        {"two stations, the smaller one true", 300, 60, 10, EndALower, {4, 45, 23}, {10, 14, 30}, {38, 47, 4}, nullptr,
         nullptr},
        // O (-40, 200), zA 8, B 45 m higher: the larger root is the station; the smaller, 101.697,
        // fits as well.
        {"two stations, the larger one true", 360, 45, 11, EndALower, {2, 14, 46}, {6, 45, 31}, {52, 7, 30}, nullptr,
         nullptr},
        // O (450, 60) beyond B, zA 35, B 30 m lower: the smaller root 453.982 is the station, the
        // larger, 787.799, fits as well.
        {"beyond B, two stations", 300, 30, 8, EndAHigher, {4, 24, 31}, {1, 46, 22}, {14, 12, 24}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = worked("档距中点");
        in.l = c.l;
        in.h = c.h;
        in.heightDifferenceText = std::to_string(static_cast<int>(c.h));
        in.f = c.f;
        in.endALevel = c.endALevel;
        in.alphaA = dms(c.alphaA[0], c.alphaA[1], c.alphaA[2]);
        in.alphaB = dms(c.alphaB[0], c.alphaB[1], c.alphaB[2]);
        in.betaB = dms(c.betaB[0], c.betaB[1], c.betaB[2]);
        std::vector<std::string> trace;
        Outcome o = Calculate(in, trace);
        if (!c.betaD) {
            ASSERT_TRUE(std::holds_alternative<Failure>(o));
            const Failure& f = std::get<Failure>(o);
            EXPECT_EQ(f.message, " 测站位置不能唯一确定,请检查观测数据或另选测站 ");
            EXPECT_EQ(f.title, "参数错误");
            EXPECT_EQ(f.style, MessageStyle::Information);
            EXPECT_EQ(f.focus, "");
            EXPECT_TRUE(trace.empty());
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Result>(o));
        EXPECT_EQ(std::get<Result>(o).textBetaD, c.betaD);
        EXPECT_EQ(std::get<Result>(o).textTheta, c.theta);
    }
}

}  // namespace
}  // namespace kesta::calc::k::span_side_angle

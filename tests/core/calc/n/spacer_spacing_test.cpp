#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "calc/n/spacer_spacing.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::n::spacer_spacing {
namespace {

// An angle as the masked angle box gives it.
double dms(double d, double m, double s) { return (d + m / 60 + s / 3600) * common::Pi / 180; }

using Cells = std::vector<std::array<std::string, 3>>;

// A span of 400 m seen from a station 200 m beside it, 150 m along from A' (so A'O = 250,
// B'O = 320.156); A 30 m and B 40 m above the station's horizon, the sag 12 m at mid-span, D
// sighted at mid-span, spacers at 70, 140, 210, 280 and 350 m from A'. The angles are those of
// that geometry to the second.
Inputs worked() {
    Inputs in;
    in.l = 400;
    in.h = 10;
    in.heightEmpty = false;
    in.leftEnd = LeftLower;
    in.spacerCheck = CheckYes;
    in.alphaA = dms(6, 50, 34);
    in.alphaB = dms(7, 7, 18);
    in.betaB = dms(88, 12, 36);
    in.theta = dms(6, 21, 57);
    in.betaD = dms(50, 54, 22);
    in.n = 5;
    in.bearingCells = {{"15", "4", "7"}, {"34", "0", "27"}, {"53", "34", "9"}, {"69", "53", "38"}, {"81", "52", "12"}};
    return in;
}

std::vector<std::string> formatted(const std::vector<double>& v) {
    std::vector<std::string> out;
    for (double x : v) out.push_back(common::FormatPattern(x, "0.00"));
    return out;
}

TEST(SpacerSpacing, WorkedSpanGivesItsSagTraceAndLengths) {
    std::vector<std::string> trace;
    Outcome o = Calculate(worked(), trace);
    ASSERT_TRUE(std::holds_alternative<Result>(o));
    const Result& r = std::get<Result>(o);
    EXPECT_EQ(r.textF, "12.001");
    const std::vector<std::string> expected = {
        "a=0.029",     "b=2.322",      "c=-2397.626",  "A'O=250.003", "BO=320.155",  "BAO=+53°07′47″",
        "ADO=+75°57′50″", "OD'=206.156", "DD'=23.000",  "A'D'=200.002", "f1=12.001",  "f=12.001",
        "X1=70.001",   "X2=140.001",   "X3=210.002",   "X4=280.002",  "X5=350.002",  "g/σ=0.001"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(formatted(r.lengths), (std::vector<std::string>{"70.20", "70.04", "70.01", "70.10", "70.31"}));
    EXPECT_EQ(r.bearings.degrees, (std::vector<int>{15, 34, 53, 69, 81}));
    EXPECT_EQ(r.bearings.minutes, (std::vector<int>{4, 0, 34, 53, 52}));
    EXPECT_EQ(r.bearings.seconds, (std::vector<int>{7, 27, 9, 38, 12}));
    EXPECT_EQ(BearingText(7, 5, 30), "07°05′30″");
    EXPECT_EQ(BearingText(45, 0, 0), "45°00′00″");
}

// The side of the lowest point decides which segment is a sum of two arcs.
TEST(SpacerSpacing, LengthsOnEitherSideOfTheLowestPoint) {
    struct Case {
        const char* name;
        Inputs in;
        std::vector<std::string> lengths;
    };
    // End A higher (A 40 m, B 30 m above the horizon): the lowest point lies at 241.6 m, past
    // spacer 3; the segment from spacer 3 to 4 crosses it.
    Inputs higher = worked();
    higher.leftEnd = LeftHigher;
    higher.alphaA = dms(9, 5, 25);
    higher.alphaB = dms(5, 21, 12);
    // End A 60 m below B with a 12 m sag: the lowest point lies 51.5 m left of A (S(0) < 0),
    // so spacer 1's segment is the sum S(0) + S(1), the arc from A to spacer 1.
    Inputs steep = worked();
    steep.h = 60;
    steep.alphaA = dms(2, 17, 26);
    steep.alphaB = dms(12, 20, 0);
    steep.theta = dms(7, 44, 4);
    steep.n = 3;
    steep.bearingCells = {{"22", "50", "1"}, {"50", "54", "22"}, {"73", "44", "23"}};
    const Case cases[] = {
        {"lowest point between spacers 3 and 4", higher, {"70.54", "70.24", "70.06", "70.01", "70.07"}},
        {"lowest point left of A", steep, {"100.20", "100.73", "101.62"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> trace;
        Outcome o = Calculate(c.in, trace);
        ASSERT_TRUE(std::holds_alternative<Result>(o)) << c.name;
        const Result& r = std::get<Result>(o);
        EXPECT_EQ(r.textF, "12.001") << c.name;
        EXPECT_EQ(formatted(r.lengths), c.lengths) << c.name;
    }
}

// A station whose foot on the span's line lies beyond A (O 100 m before A', 150 m beside the
// span; A 20 m, B 35 m above the horizon, the sag 12 m): the angle at A' is obtuse (123°41′),
// and the sine rule's principal value (56°18′) would give a sag of 23.597 m.
TEST(SpacerSpacing, StationBeyondEndAGivesTheObtuseAngleAtA) {
    Inputs in = worked();
    in.h = 15;
    in.alphaA = dms(6, 19, 50);
    in.alphaB = dms(3, 50, 9);
    in.betaB = dms(39, 36, 38);
    in.theta = dms(2, 38, 45);
    in.betaD = dms(29, 44, 42);
    in.n = 3;
    in.bearingCells = {{"19", "26", "24"}, {"29", "44", "42"}, {"35", "45", "14"}};
    std::vector<std::string> trace;
    Outcome o = Calculate(in, trace);
    ASSERT_TRUE(std::holds_alternative<Result>(o));
    const Result& r = std::get<Result>(o);
    EXPECT_EQ(r.textF, "12.000");
    ASSERT_GE(trace.size(), 12u);
    EXPECT_EQ(trace[5], "BAO=+123°41′24″");
    EXPECT_EQ(trace[6], "ADO=+26°33′53″");
    EXPECT_EQ(trace[9], "A'D'=200.003");
    EXPECT_EQ(formatted(r.lengths), (std::vector<std::string>{"100.15", "100.02", "100.24"}));
}

// Stations chosen beside the span, A' at (0, 0) and B' at (l, 0) of the horizon's plane, O at
// (u, v), A zA above the horizon; D is the conductor at x = t·l on a parabola of the sag f below
// the chord. The angles are those of that geometry to the whole second. Where the station
// quadratic has two positive roots that both see B above the horizon, both stations fit every
// angle, and the sag they give differs: the window refuses instead of choosing.
TEST(SpacerSpacing, TheSagComesFromTheOneStationTheAnglesAllow) {
    struct Case {
        const char* name;
        double l, h;
        const char* leftEnd;
        double alphaA[3], alphaB[3], betaB[3], theta[3], betaD[3];
        const char* sag;  // nullptr: refused
        const char* AO;
        const char* BO;
    };
    const Case cases[] = {
        // O (140, -170), zA 26, B 22 m higher, f 13 at t 0.58: A'O = √(140² + 170²) = 220.227,
        // B'O = √(240² + 170²) = 294.109; the other root is negative.
        {"one positive root", 380, 22, LeftLower, {6, 43, 59}, {9, 16, 9}, {94, 9, 40}, {7, 53, 58}, {64, 47, 2},
         "13.000", "A'O=220.228", "BO=294.109"},
        // O (-55, 140), zA 48, B 35 m lower, f 9.5 at t 0.42: A'O = √(55² + 140²) = 150.416, B'O =
        // √(375² + 140²) = 400.281. The smaller root 83.398 would put B below the horizon (its
        // magnitude taken, a sag of 31.567).
        {"smaller root sees B below", 320, 35, LeftHigher, {17, 41, 55}, {1, 51, 37}, {48, 4, 48}, {5, 49, 43},
         {32, 4, 53}, "9.501", "A'O=150.419", "BO=400.282"},
        // O (365, 190) beyond B, zA 50, B 30 m lower, f 7.2 at t 0.61: A'O = √(365² + 190²) =
        // 411.491, B'O = √(85² + 190²) = 208.147.
        {"beyond B, smaller root sees B below", 280, 30, LeftHigher, {6, 55, 41}, {5, 29, 19}, {38, 23, 55},
         {5, 13, 33}, {16, 52, 28}, "7.200", "A'O=411.490", "BO=208.144"},
        // O (-80, 120), zA 12, B 60 m higher, f 10 at mid-span: the station is the smaller root
        // (A'O = 144.222, sag 10.000); the larger, 284.542, fits the angles as well and gives 15.676.
        {"two stations, the smaller one true", 300, 60, LeftLower, {4, 45, 23}, {10, 14, 30}, {38, 47, 4},
         {7, 1, 55}, {28, 45, 26}, nullptr, "", ""},
        // O (-40, 200), zA 8, B 45 m higher, f 11 at t 0.37: the larger root is the station
        // (A'O = 203.961, sag 11.000); the smaller, 101.697, gives 8.435.
        {"two stations, the larger one true", 360, 45, LeftLower, {2, 14, 46}, {6, 45, 31}, {52, 7, 30}, {3, 6, 50},
         {29, 34, 57}, nullptr, "", ""},
        // O (450, 60) beyond B, zA 35, B 30 m lower, f 8 at t 0.55: A'O = 453.982 is the smaller
        // root (sag 8.000); the larger, 787.799, gives 29.765.
        {"beyond B, two stations", 300, 30, LeftHigher, {4, 24, 31}, {1, 46, 22}, {14, 12, 24}, {2, 4, 50},
         {4, 17, 38}, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = worked();
        in.l = c.l;
        in.h = c.h;
        in.leftEnd = c.leftEnd;
        in.alphaA = dms(c.alphaA[0], c.alphaA[1], c.alphaA[2]);
        in.alphaB = dms(c.alphaB[0], c.alphaB[1], c.alphaB[2]);
        in.betaB = dms(c.betaB[0], c.betaB[1], c.betaB[2]);
        in.theta = dms(c.theta[0], c.theta[1], c.theta[2]);
        in.betaD = dms(c.betaD[0], c.betaD[1], c.betaD[2]);
        in.spacerCheck = CheckNo;
        std::vector<std::string> trace;
        Outcome o = Calculate(in, trace);
        if (!c.sag) {
            ASSERT_TRUE(std::holds_alternative<Failure>(o));
            const Failure& f = std::get<Failure>(o);
            EXPECT_EQ(f.message, " 测站位置不能唯一确定,请检查观测数据或另选测站 ");
            EXPECT_EQ(f.title, "参数错误");
            EXPECT_EQ(f.style, MessageStyle::Plain);
            EXPECT_EQ(f.focus, "");
            EXPECT_TRUE(trace.empty());
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Result>(o));
        EXPECT_EQ(std::get<Result>(o).textF, c.sag);
        ASSERT_GE(trace.size(), 12u);
        EXPECT_EQ(trace[3], c.AO);
        EXPECT_EQ(trace[4], c.BO);
    }
}

TEST(SpacerSpacing, WithoutSpacerCheckTheGridIsNotRead) {
    Inputs in = worked();
    in.spacerCheck = CheckNo;
    in.bearingCells = {{"95", "77", "88"}, {}, {}, {}, {}};  // invalid, but never read
    std::vector<std::string> trace;
    Outcome o = Calculate(in, trace);
    ASSERT_TRUE(std::holds_alternative<Result>(o));
    const Result& r = std::get<Result>(o);
    EXPECT_EQ(r.textF, "12.001");
    EXPECT_TRUE(r.lengths.empty());
    EXPECT_TRUE(r.bearings.degrees.empty());
    ASSERT_EQ(trace.size(), 17u);  // no "g/σ="
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(trace[11 + i], "X" + std::to_string(i) + "=0.000");
}

TEST(SpacerSpacing, LevelSpanWithoutLeftEndChoice) {
    Inputs in = worked();
    in.h = 0;
    in.leftEnd = "";
    EXPECT_EQ(Check(in), std::nullopt);
    std::vector<std::string> trace;
    Outcome o = Calculate(in, trace);
    ASSERT_TRUE(std::holds_alternative<Result>(o));
    EXPECT_EQ(trace[1], "b=0.000");
    // With H = 0 the lowest point is at mid-span: spacers at equal distances on either side of it
    // have equal lengths of arc to it.
    const Result& r = std::get<Result>(o);
    EXPECT_EQ(r.lengths.size(), 5u);
}

// Each case breaks one input of the worked set; the first failing check answers.
TEST(SpacerSpacing, ChecksInOrder) {
    struct Case {
        const char* name;
        void (*change)(Inputs&);
        const char* message;
        const char* title;
        MessageStyle style;
        const char* focus;
    };
    const auto I = MessageStyle::Information;
    const auto P = MessageStyle::Plain;
    const Case cases[] = {
        {"l = 0", [](Inputs& i) { i.l = 0; }, " 请输入:观测段档距 ", "缺参数", I, "Text_L"},
        {"h empty", [](Inputs& i) { i.heightEmpty = true, i.h = 0; }, " 请输入:观测段两端线高差 (如无高差请输入:零) ",
         "缺参数", I, "Text_h"},
        {"h without left end", [](Inputs& i) { i.leftEnd = ""; }, " 请选择左端相对于右端的高低 ", "缺参数", I, ""},
        {"αa = 0", [](Inputs& i) { i.alphaA = 0; }, " 请输入 αa ", "缺少参数", P, "MaskEdBox_αa"},
        {"αa = 90°", [](Inputs& i) { i.alphaA = dms(90, 0, 0); }, " αa 应小于90度 ", "参数错误", P, "MaskEdBox_αa"},
        {"αb = 0", [](Inputs& i) { i.alphaB = 0; }, " 请输入 αb ", "缺少参数", P, "MaskEdBox_αb"},
        {"αb = 90°", [](Inputs& i) { i.alphaB = dms(90, 0, 0); }, " αb 应小于90度 ", "参数错误", P, "MaskEdBox_αb"},
        {"βb = 0", [](Inputs& i) { i.betaB = 0; }, " 请输入 βb ", "缺少参数", P, "MaskEdBox_βb"},
        {"βb = 180°", [](Inputs& i) { i.betaB = dms(180, 0, 0); }, " βb 应小于180度 ", "参数错误", P, "MaskEdBox_βb"},
        {"θ = -90°", [](Inputs& i) { i.theta = -dms(90, 0, 0); }, " θ 应小于正负90度 ", "参数错误", P, "MaskEdBox_θ"},
        {"βd = 0", [](Inputs& i) { i.betaD = 0; }, " 请输入 βd ", "缺少参数", P, "MaskEdBox_βd"},
        {"βd = 180°", [](Inputs& i) { i.betaD = dms(180, 0, 0), i.betaB = dms(179, 0, 0); }, " βd 应小于180度 ",
         "参数错误", P, "MaskEdBox_βd"},
        {"βd = βb", [](Inputs& i) { i.betaD = i.betaB; }, " βd 应小于 βb ", "参数错误", P, "MaskEdBox_βd"},
    };
    for (const Case& c : cases) {
        Inputs in = worked();
        c.change(in);
        std::vector<std::string> trace;
        Outcome o = Calculate(in, trace);
        ASSERT_TRUE(std::holds_alternative<Failure>(o)) << c.name;
        const Failure& f = std::get<Failure>(o);
        EXPECT_EQ(f.message, c.message) << c.name;
        EXPECT_EQ(f.title, c.title) << c.name;
        EXPECT_EQ(f.style, c.style) << c.name;
        EXPECT_EQ(f.focus, c.focus) << c.name;
        EXPECT_TRUE(trace.empty()) << c.name;
    }
    // θ = 0 and a typed 0 for h pass.
    Inputs zero = worked();
    zero.theta = 0;
    EXPECT_EQ(Check(zero), std::nullopt);
}

TEST(SpacerSpacing, BearingChecks) {
    struct Case {
        const char* name;
        Cells cells;
        const char* message;
        const char* title;
        int row, column;
    };
    const Case cases[] = {
        {"degrees 90", {{"90", "0", "0"}}, " β1 的度 应小于90 ", "参数错误", 1, 1},
        {"minutes 60", {{"10", "60", "0"}}, " β1 的分 应小于60 ", "参数错误", 1, 2},
        {"seconds 60", {{"10", "0", "60"}}, " β1 的秒 应小于60 ", "参数错误", 1, 3},
        {"empty row", {{"10", "0", "0"}, {"", "", ""}}, " 请输入 β2", "缺少参数", 2, 1},
        {"equal to βb", {{"88", "12", "36"}}, " β1 应小于 βb", "参数错误", 1, 1},
        {"equal neighbours", {{"10", "0", "0"}, {"20", "0", "0"}, {"20", "0", "0"}}, " β3 应大于 β2", "参数错误", 3, 1},
        // 59.5 rounds half to even: 60.
        {"minutes 59.5", {{"10", "59.5", "0"}}, " β1 的分 应小于60 ", "参数错误", 1, 2},
    };
    for (const Case& c : cases) {
        Inputs in = worked();
        in.bearingCells = c.cells;
        in.n = static_cast<int>(c.cells.size());
        std::vector<std::string> trace;
        Outcome o = Calculate(in, trace);
        ASSERT_TRUE(std::holds_alternative<Failure>(o)) << c.name;
        const Failure& f = std::get<Failure>(o);
        EXPECT_EQ(f.message, c.message) << c.name;
        EXPECT_EQ(f.title, c.title) << c.name;
        EXPECT_EQ(f.style, MessageStyle::Plain) << c.name;
        EXPECT_EQ(f.focus, "MSFlexGrid1") << c.name;
        EXPECT_EQ(f.row, c.row) << c.name;
        EXPECT_EQ(f.column, c.column) << c.name;
        EXPECT_TRUE(trace.empty()) << c.name;
    }
    // 59 minutes pass; 2.5 rounds to 2.
    Inputs in = worked();
    in.n = 1;
    in.bearingCells = {{"10", "59", "2.5"}};
    auto read = ReadBearings(in);
    ASSERT_TRUE(std::holds_alternative<Bearings>(read));
    EXPECT_EQ(std::get<Bearings>(read).minutes, std::vector<int>{59});
    EXPECT_EQ(std::get<Bearings>(read).seconds, std::vector<int>{2});
}

TEST(SpacerSpacing, SagNotAboveZeroIsRefused) {
    // D sighted on or above the chord AB: the sag comes out below zero, and the message ends in it.
    struct Case {
        double theta;
        const char* tail;
    };
    // The chord lies 35.002 m above the horizon at A'D' = 200: θ = atan(35.002 / 206.156) is 9°38′09″.
    const Case cases[] = {{dms(9, 38, 10), "-0.002"}, {dms(12, 0, 0), "-8.819"}};
    for (const Case& c : cases) {
        Inputs in = worked();
        in.theta = c.theta;
        std::vector<std::string> trace;
        Outcome o = Calculate(in, trace);
        ASSERT_TRUE(std::holds_alternative<Failure>(o));
        const Failure& f = std::get<Failure>(o);
        EXPECT_EQ(f.message, std::string(" 架空线弛度计算结果小于零，请检查计算参数！") + c.tail);
        EXPECT_EQ(f.title, "参数错误");
        EXPECT_EQ(f.style, MessageStyle::Plain);
        EXPECT_TRUE(trace.empty());
    }
}

TEST(SpacerSpacing, InconsistentAnglesEndWithTheRunTimeMessage) {
    // A height difference far beyond what the vertical angles allow: the station quadratic has a
    // negative discriminant, and no number is given for it.
    Inputs in = worked();
    in.h = 300;
    in.alphaA = dms(1, 0, 0);
    in.alphaB = dms(1, 0, 0);
    in.betaB = dms(60, 0, 0);
    in.betaD = dms(30, 0, 0);
    in.spacerCheck = CheckNo;
    std::vector<std::string> trace;
    EXPECT_THROW(Calculate(in, trace), common::ArithmeticError);
    EXPECT_TRUE(trace.empty());
    const Failure f = RuntimeFailure();
    EXPECT_EQ(f.message, "数据有误,无法继续计算!");
    EXPECT_EQ(f.title, "参数错误");
    EXPECT_EQ(f.style, MessageStyle::Information);
}

}  // namespace
}  // namespace kesta::calc::n::spacer_spacing

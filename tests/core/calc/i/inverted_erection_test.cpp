// The inverted erection: the worked example in both guy arrangements with its trace, the checks
// in their order with message, title and focus, the coefficient bands and the faults.
#include "calc/i/inverted_erection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/routines/arith.h"

namespace kesta::calc::i::inverted_erection {
namespace {

double rad(double degrees) { return degrees * Pi / 180; }

// The worked example: "角钢", "对角(窄塔)", two segments.
Inputs example() {
    Inputs in;
    in.material = AngleSteel;
    in.mu = ShapeCoefficient(AngleSteel);
    in.segmentCount = 2;
    in.arrangement = Diagonal;
    in.h = 12;
    in.phi = rad(15);
    in.a = 15;
    in.vNormal = 10;
    in.vHigh = 25;
    in.hGuy = 9;
    in.theta = rad(45);
    in.d = 3;
    in.t00 = 2;
    in.t01 = 3;
    in.delta = 0.1;
    in.dm = 2;
    in.d1 = 1.2;
    in.segments = {{"10", "8", "4", "0.8"}, {"20", "4", "6", "1.5"}};
    return in;
}

const Result& resultOf(const Outcome& out) {
    if (const auto* f = std::get_if<Failure>(&out)) ADD_FAILURE() << f->message;
    static const Result none;
    const auto* r = std::get_if<Result>(&out);
    return r ? *r : none;
}

TEST(InvertedErection, WorkedExampleInBothArrangements) {
    struct Case {
        const char* arrangement;
        double d2;
        std::array<std::string, 4> texts;
    } cases[] = {{Diagonal, 0, {"2.4", "5.4", "10.1", "10.9"}}, {FourFaces, 1.0, {"2.3", "5.0", "9.8", "10.9"}}};
    for (const Case& c : cases) {
        Inputs in = example();
        in.arrangement = c.arrangement;
        in.d2 = c.d2;
        std::string trace;
        const Result& r = resultOf(Calculate(in, trace));
        EXPECT_EQ(r.texts, c.texts) << c.arrangement;
        EXPECT_EQ(trace.rfind("v10常=9.372; v10大=23.430; \r\r第1段; φ=0.200; η=0.850; β=1.345; Kz=1.031; "
                              "P正常斜风=0.176; ",
                              0),
                  0u)
            << trace;
        for (const char* item : {"第2段; φ=0.250; η=0.660; β=1.345; Kz=0.892; ", "Σwh=160.000; Σw=30.000; ",
                                 "h0正常=5.629; h0大风=5.629; X0=5.333; "})
            EXPECT_NE(trace.find(item), std::string::npos) << c.arrangement << ": " << item;
        if (c.arrangement == std::string(Diagonal)) {
            EXPECT_NE(trace.find("T正常斜风=2.382; T正常正风=2.225; T大风斜风=5.386; T大风正风=4.406; \r\r"),
                      std::string::npos);
            // No δ2 in the diagonal arrangement.
            for (const char* name : {"正常斜风δ2=0.000; ", "正常正风δ2=0.000; ", "大风斜风δ2=0.000; ", "大风正风δ2=0.000; "})
                EXPECT_NE(trace.find(name), std::string::npos) << name;
        }
        EXPECT_EQ(trace.substr(trace.size() - 2), "\r\r");
        EXPECT_EQ(trace.find('\0'), std::string::npos);
    }
}

TEST(InvertedErection, ChecksInTheirOrder) {
    struct Case {
        const char* label;
        void (*change)(Inputs&);
        const char* message;  // "" = computes
        const char* title;
        const char* focus;
        int row, column;
    };
    const Case cases[] = {
        {"no material, nothing else", [](Inputs& in) { in = Inputs{}; }, " 请选择: 塔段材料 ", "缺少参数", "", 0, 0},
        {"no count", [](Inputs& in) { in.segmentCount = 0; }, " 请选择: 杆塔分段数 ", "缺少参数", "", 0, 0},
        {"no arrangement", [](Inputs& in) { in.arrangement.clear(); }, " 请选择: 4根拉线的布置方向 ", "缺少参数",
         "Combo_拉线方向", 0, 0},
        {"φ 90", [](Inputs& in) { in.phi = rad(90); }, " 提升钢丝绳与竖直夹角 φ 应小于 90° ", "参数错误", "Text_φ", 0, 0},
        {"φ 89.99", [](Inputs& in) { in.phi = rad(89.99); }, "", "", "", 0, 0},
        {"θ 90", [](Inputs& in) { in.theta = rad(90); }, " 拉线与地面夹角 θ 应小于 90° ", "参数错误", "Text_θ", 0, 0},
        {"V大 = V常", [](Inputs& in) { in.vHigh = in.vNormal; }, " 大风风速 v大 应大于 正常风速 V常 ", "参数错误",
         "Text_V大", 0, 0},
        {"T01 = T00", [](Inputs& in) { in.t01 = in.t00; }, "", "", "", 0, 0},
        {"T01 < T00", [](Inputs& in) { in.t01 = 1.9; }, " 拉线大风预张力 不应小于 正常预张力 ", "缺少参数",
         "Text_T0大风", 0, 0},
        {"h' = h", [](Inputs& in) { in.hGuy = in.h; }, "", "", "", 0, 0},
        {"h' > h", [](Inputs& in) { in.hGuy = 12.5; }, " 拉线固定点至塔段底高度 h' 应小于 塔段总高度 h ", "参数错误",
         "Text_h1", 0, 0},
        {"diagonal without D2", [](Inputs& in) { in.d2 = 0; }, "", "", "", 0, 0},
        {"four faces without D2", [](Inputs& in) { in.arrangement = FourFaces; }, " 请输入: 拉线固定处塔身宽度 D2(m) ",
         "缺少参数", "Text_D2", 0, 0},
        {"row 2 weight empty", [](Inputs& in) { in.segments[1].weight.clear(); }, " 请输入: 第 2段塔的重力 w(kN) ",
         "缺少参数", "MSFlexGrid1", 2, 1},
        {"row 2 Fn empty", [](Inputs& in) { in.segments[1].outline.clear(); },
         " 请输入: 第 2 段塔的正侧面轮廓投影面积 Fn(m2) ", "缺少参数", "MSFlexGrid1", 2, 3},
        {"segment 1 centre at h", [](Inputs& in) { in.segments[0].centre = "12"; },
         " 第 1 段塔的重心高度 应小于 塔段总高度 ", "参数错误", "MSFlexGrid1", 1, 2},
        {"segment 2 as high as 1", [](Inputs& in) { in.segments[1].centre = "8"; },
         " 第 2段塔的重心高度 应小于 第 1 段塔的重心高度 ", "参数错误", "MSFlexGrid1", 2, 2},
        {"ratio exactly 0.3", [](Inputs& in) { in.segments[1].actual = "1.8"; }, "", "", "", 0, 0},
        {"ratio above 0.3", [](Inputs& in) { in.segments[1].actual = "1.8001"; },
         " 第 2段塔的正侧面实际投影面积 Fi 应小于 轮廓投影面积 Fn 的 0.3倍 ", "参数错误", "MSFlexGrid1", 2, 4},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        c.change(in);
        std::string trace;
        const Outcome out = Calculate(in, trace);
        const auto* f = std::get_if<Failure>(&out);
        if (std::string(c.message).empty()) {
            EXPECT_FALSE(f) << c.label << ": " << (f ? f->message : "");
            continue;
        }
        ASSERT_TRUE(f) << c.label;
        EXPECT_EQ(*f, (Failure{c.message, c.title, MessageStyle::Plain, c.focus, c.row, c.column})) << c.label;
    }
}

// The wind-load bands end at 180 m over the ground: a centre above it is refused, whether the
// centre itself or the centre with the height d passes the limit.
TEST(InvertedErection, CentreAboveTheBandsIsRefused) {
    struct Case {
        const char* centres[3];
        double d;
        int segment;
    } cases[] = {{{"179.5", "180.5", "2"}, 0.1, 2}, {{"180.5", "8", "4"}, 0.1, 1}, {{"170", "8", "4"}, 15, 1}};
    for (const Case& c : cases) {
        Inputs in = example();
        in.h = 200;
        in.hGuy = 9;
        in.d = c.d;
        in.segmentCount = 3;
        in.segments = {{"10", c.centres[0], "4", "0.8"}, {"10", c.centres[1], "4", "0.8"}, {"10", c.centres[2], "4", "0.8"}};
        std::string trace;
        const Outcome out = Calculate(in, trace);
        const auto* f = std::get_if<Failure>(&out);
        ASSERT_TRUE(f) << c.centres[c.segment - 1];
        const std::string k = std::to_string(c.segment);
        EXPECT_EQ(*f, (Failure{" 第 " + k + "段塔的重心高度 应小于 180 m ", "参数限制", MessageStyle::Plain,
                               "MSFlexGrid1", c.segment, 2}));
    }
}

// One segment: the solidity bands of η and the height bands of β at their upper edges, and the
// resultants at the centre of the segment.
TEST(InvertedErection, CoefficientBandsAtTheirEdges) {
    struct Case {
        const char* centre;
        const char* actual;  // Fn = 4
        const char* items;
    } cases[] = {
        {"37", "0.4", "φ=0.100; η=1.000; β=1.345; "}, {"77", "0.8", "φ=0.200; η=0.850; β=1.285; "},
        {"137", "1.2", "φ=0.300; η=0.660; β=1.240; "}, {"177", "0.8", "φ=0.200; η=0.850; β=1.200; "},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        in.h = 200;
        in.segmentCount = 1;
        in.segments = {{"10", c.centre, "4", c.actual}};
        std::string trace;
        resultOf(Calculate(in, trace));
        EXPECT_NE(trace.find(std::string("第1段; ") + c.items), std::string::npos) << trace;
        const std::string h = std::string(c.centre) + ".000";
        EXPECT_NE(trace.find("h0正常=" + h + "; h0大风=" + h + "; X0=" + h + "; "), std::string::npos) << trace;
    }
}

TEST(InvertedErection, RefusalAtSegmentTwoKeepsWhatWasTraced) {
    Inputs in = example();
    in.segments[1].weight.clear();
    std::string trace;
    ASSERT_TRUE(std::holds_alternative<Failure>(Calculate(in, trace)));
    EXPECT_EQ(trace.rfind("v10常=9.372; v10大=23.430; \r\r第1段; ", 0), 0u);
    EXPECT_EQ(trace.substr(trace.size() - 2), "\r\r");
    EXPECT_EQ(trace.find("第2段"), std::string::npos);
}

// A centre below the ground (a stored "-50") makes the height coefficient a power of a negative
// number: the arithmetic fault, never a NaN result.
TEST(InvertedErection, ArithmeticFaultRaises) {
    Inputs in = example();
    in.segments[1].centre = "-50";
    std::string trace;
    EXPECT_THROW(Calculate(in, trace), common::ArithmeticError);
}

TEST(InvertedErection, SegmentFieldNames) {
    EXPECT_EQ(SegmentField(1, 1), "塔段1重力 w(kN)");
    EXPECT_EQ(SegmentField(14, 4), "塔段14正侧面实际投影面积 Fi(m2)");
    EXPECT_EQ(ShapeCoefficient(SteelTube), 1.1);
}

}  // namespace
}  // namespace kesta::calc::i::inverted_erection

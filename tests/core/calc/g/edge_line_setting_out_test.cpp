#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calc/g/edge_line_setting_out.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::g::edge_line {
namespace {

// The first worked example: options b1 and e, pre-offset raising the inner corner.
Inputs trueLengthExample() {
    Inputs in;
    in.length = Length::TrueEdge;
    in.width = Width::EdgeToGuide;
    in.b1 = 0.5;
    in.e = 0.03;
    in.Z1 = 0.2;
    in.tgA = 0.1;
    in.tgB = 0.08;
    in.X1 = 3.2;
    in.Y1 = 2.9;
    in.L = 2.4;
    in.delta = 0.06;
    in.x = 3;
    in.preOffset = PreOffsetYes;
    in.direction = Raise;
    return in;
}

// The second worked example: options H棱 and a, e empty, pre-offset lowering the outer corner.
Inputs edgeProjectionExample() {
    Inputs in;
    in.length = Length::EdgeProjection;
    in.width = Width::EdgeOfAngle;
    in.H = 0.5;
    in.a = 0.04;
    in.Z1 = 0.2;
    in.tgA = 0.1;
    in.X1 = 3.2;
    in.Y1 = 2.9;
    in.Lp = 2.4;
    in.delta = 0.06;
    in.x = 3;
    in.preOffset = PreOffsetYes;
    in.direction = Lower;
    return in;
}

Inputs withoutPreOffset(Inputs in) {
    in.preOffset = PreOffsetNo;
    in.delta = 0;
    in.x = 0;
    in.direction.clear();
    return in;
}

std::vector<std::string> texts(const Result& r) { return {std::begin(r.texts), std::end(r.texts)}; }

std::string traceText(const std::vector<TraceItem>& trace) {
    std::string s;
    for (const TraceItem& i : trace) s += i.text + "; ";
    return s;
}

// The result texts in the order XJ, YJ, XT, YT, XB, YB, ZT, ZB, Q1, Q2, Q3, Q4, D上, D下, C上, C下.
TEST(EdgeLineSettingOut, WorkedExamples) {
    struct Case {
        const char* name;
        Inputs in;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"b1, raised", trueLengthExample(),
         {"3.228", "2.930", "3.169", "2.890", "3.454", "3.081", "0.727", "-1.648", "0.278", "0.373", "6.059", "6.535",
          "4.088", "4.357", "4.289", "4.628"}},
        {"b1, no pre-offset", withoutPreOffset(trueLengthExample()),
         {"3.230", "2.930", "3.181", "2.890", "3.419", "3.081", "0.696", "-1.685", "0.290", "0.338", "6.071", "6.499",
          "4.088", "4.357", "4.298", "4.602"}},
        {"H棱, lowered", edgeProjectionExample(),
         {"3.202", "2.900", "3.197", "2.890", "3.412", "3.129", "0.666", "-1.725", "0.307", "0.283", "6.087", "6.541",
          "4.087", "4.425", "4.310", "4.630"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Check(c.in).has_value());
        Result r;
        std::vector<TraceItem> trace;
        Compute(c.in, r, trace);
        EXPECT_EQ(r.ready, ResultCount);
        EXPECT_EQ(texts(r), c.shown);
    }
}

// The intermediate values of the examples as the trace carries them, before and after the turn.
TEST(EdgeLineSettingOut, TraceOfTheExamples) {
    struct Case {
        const char* name;
        Inputs in;
        std::string trace;
    };
    const Case cases[] = {
        {"b1, raised", trueLengthExample(),
         "α=0.100; β=0.080; Φ=0.010; K正=0.110; K侧=0.080; e=0.030; a=0.000; \r; "
         "预偏前：\r; Xj=3.230; Yj=2.930; Zj=0.200; Xt=3.176; Yt=2.890; Zt=0.695; Xb=3.437; Yb=3.081; Zb=-1.683; \r; "
         "预偏后：\r; Xj=3.228; Zj=0.232; Xt=3.169; Zt=0.727; Xb=3.454; Zb=-1.648; \r; "
         "oQ1=0.278; oQ2=0.373; oQ3=6.059; oQ4=6.535; D上=4.088; D下=4.357; C上=4.289; C下=4.628; \r; "},
        // Without pre-offset Φ is 0 and both groups of points carry the same values.
        {"b1, no pre-offset", withoutPreOffset(trueLengthExample()),
         "α=0.100; β=0.080; Φ=0.000; K正=0.100; K侧=0.080; e=0.030; a=0.000; \r; "
         "预偏前：\r; Xj=3.230; Yj=2.930; Zj=0.200; Xt=3.181; Yt=2.890; Zt=0.696; Xb=3.419; Yb=3.081; Zb=-1.685; \r; "
         "预偏后：\r; Xj=3.230; Zj=0.200; Xt=3.181; Zt=0.696; Xb=3.419; Zb=-1.685; \r; "
         "oQ1=0.290; oQ2=0.338; oQ3=6.071; oQ4=6.499; D上=4.088; D下=4.357; C上=4.298; C下=4.602; \r; "},
        // tgβ takes tgα; with e empty J is (X1, Y1, Z1).
        {"H棱, lowered", edgeProjectionExample(),
         "α=0.100; β=0.100; Φ=0.010; K正=0.090; K侧=0.100; e=0.000; a=0.040; \r; "
         "预偏前：\r; Xj=3.200; Yj=2.900; Zj=0.200; Xt=3.190; Yt=2.890; Zt=0.698; Xb=3.429; Yb=3.129; Zb=-1.691; \r; "
         "预偏后：\r; Xj=3.202; Zj=0.168; Xt=3.197; Zt=0.666; Xb=3.412; Zb=-1.725; \r; "
         "oQ1=0.307; oQ2=0.283; oQ3=6.087; oQ4=6.541; D上=4.087; D下=4.425; C上=4.310; C下=4.630; \r; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r;
        std::vector<TraceItem> trace;
        Compute(c.in, r, trace);
        EXPECT_EQ(traceText(trace), c.trace);
    }
}

// Option bx: the guide line's projections offset by e square to it in each face; the side face
// takes the front slope, so without pre-offset Q1 and Q2 both equal X1 − Y1.
TEST(EdgeLineSettingOut, GuideProjection) {
    Inputs in = withoutPreOffset(trueLengthExample());
    in.length = Length::GuideProjection;
    in.b1 = 0;
    in.L = 0;
    in.tgB = 0.5;  // left from option b1: not used
    in.bx = 0.5;
    in.Lp = 2.4;
    ASSERT_FALSE(Check(in).has_value());
    Result r;
    std::vector<TraceItem> trace;
    Compute(in, r, trace);
    // α = β = atan 0.1: sin 0.0995037, cos 0.9950372. XT = 3.2 − 0.5·0.0995037 + 0.03·0.9950372.
    EXPECT_EQ(texts(r), (std::vector<std::string>{"3.230", "2.930", "3.180", "2.880", "3.419", "3.119", "0.701",
                                                  "-1.688", "0.300", "0.300", "6.060", "6.538", "4.073", "4.411",
                                                  "4.290", "4.628"}));
}

// Without pre-offset a change of Z1 (also to below the centre-peg plane) moves ZT and ZB by the
// same amount and nothing else.
TEST(EdgeLineSettingOut, ColumnFaceHeightShiftsOnlyTheHeights) {
    const Inputs base = withoutPreOffset(trueLengthExample());
    Inputs below = base;
    below.Z1 = -0.3;
    ASSERT_FALSE(Check(below).has_value());
    Result a, b;
    std::vector<TraceItem> trace;
    Compute(base, a, trace);
    Compute(below, b, trace);
    for (int i = 0; i < ResultCount; ++i) {
        SCOPED_TRACE(i);
        if (i == ZT || i == ZB)
            EXPECT_NEAR(b.values[i], a.values[i] - 0.5, 1e-12);
        else
            EXPECT_EQ(b.values[i], a.values[i]);
    }
    EXPECT_EQ(b.texts[ZT], "0.196");
    EXPECT_EQ(b.texts[ZB], "-2.185");
}

// L just above b1 puts the lower corner just below the column face.
TEST(EdgeLineSettingOut, LengthJustAboveTheFaceLength) {
    Inputs in = withoutPreOffset(trueLengthExample());
    in.L = 0.5001;
    ASSERT_FALSE(Check(in).has_value());
    Result r;
    std::vector<TraceItem> trace;
    Compute(in, r, trace);
    EXPECT_LT(r.values[ZB], in.Z1);
    EXPECT_GT(r.values[ZB], in.Z1 - 0.0002);
}

// The checks in order, each failing alone with every earlier input given: message, title, focus.
TEST(EdgeLineSettingOut, ChecksInOrder) {
    struct Case {
        const char* what;
        void (*change)(Inputs&);
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {"no length option", [](Inputs& i) { i.length = Length::None; }, " 请选择 角钢长度的可选参数 ", "缺少参数", ""},
        {"b1", [](Inputs& i) { i.b1 = 0; }, " 请输入 柱面以上角钢棱线长度 b1(m) ", "缺少参数", "Text_b1"},
        {"bx", [](Inputs& i) { i.length = Length::GuideProjection, i.Lp = 3; }, " 请输入 柱面以上角钢准线投影长度 bx(m) ",
         "缺少参数", "Text_bx"},
        {"H棱", [](Inputs& i) { i.length = Length::EdgeProjection, i.width = Width::EdgeOfAngle, i.a = 0.1, i.Lp = 3; },
         " 请输入 柱面以上角钢棱线投影长度 H棱(m) ", "缺少参数", "Text_H棱"},
        {"no width option", [](Inputs& i) { i.width = Width::None; }, " 请选择 角钢宽度的可选参数 ", "缺少参数", ""},
        {"e", [](Inputs& i) { i.e = 0; }, " 请输入 角钢棱线至准线的距离 e(m) ", "缺少参数", "Text_e"},
        {"a", [](Inputs& i) { i.width = Width::EdgeOfAngle; }, " 请输入 柱面处角钢边缘至准线的距离 a(m) ", "缺少参数",
         "Text_a"},
        {"Z1", [](Inputs& i) { i.Z1 = 0; }, " 请输入 柱面较中心桩高出距离 Z1(m) ", "缺少参数", "Text_Z1"},
        {"tgα", [](Inputs& i) { i.tgA = 0; }, " 请输入 正面坡度系数 tgα ", "缺少参数", "Text_tgα"},
        {"tgβ", [](Inputs& i) { i.tgB = 0; }, " 请输入 侧面坡度系数 tgβ ", "缺少参数", "Text_tgβ"},
        {"X1", [](Inputs& i) { i.X1 = 0; }, " 请输入 正面准线半根开 X1(m) ", "缺少参数", "Text_X1"},
        {"Y1", [](Inputs& i) { i.Y1 = 0; }, " 请输入 侧面准线半根开 Y1(m) ", "缺少参数", "Text_Y1"},
        {"L", [](Inputs& i) { i.L = 0; }, " 请输入 整段角钢实际长度 L(m) ", "缺少参数", "Text_L"},
        {"L = b1", [](Inputs& i) { i.L = 0.5; }, " 整段角钢实际长度 L 必须大于 b1 ", "缺少参数", "Text_L"},
        {"L < b1", [](Inputs& i) { i.L = 0.4; }, " 整段角钢实际长度 L 必须大于 b1 ", "缺少参数", "Text_L"},
        {"L投", [](Inputs& i) { i.length = Length::GuideProjection, i.bx = 0.5; }, " 请输入 整段角钢投影长度 L投(m) ",
         "缺少参数", "Text_L投"},
        {"L投 = bx", [](Inputs& i) { i.length = Length::GuideProjection, i.bx = 0.5, i.Lp = 0.5; },
         " 整段角钢投影长度 L投 必须大于 bx ", "缺少参数", "Text_L投"},
        // The hidden box of the other projected length still counts.
        {"H棱 option, bx left over", [](Inputs& i) { i.length = Length::EdgeProjection, i.H = 0.5, i.bx = 3, i.Lp = 2.4; },
         " 整段角钢投影长度 L投 必须大于 bx ", "缺少参数", "Text_L投"},
        {"bx option, H棱 left over", [](Inputs& i) { i.length = Length::GuideProjection, i.bx = 0.5, i.H = 2.4, i.Lp = 2.4; },
         " 整段角钢投影长度 L投 必须大于 H棱 ", "缺少参数", "Text_L投"},
        {"no pre-offset choice", [](Inputs& i) { i.preOffset.clear(); }, " 请选择 是否作转角塔预偏处理 ", "缺少参数", ""},
        {"δ", [](Inputs& i) { i.delta = 0; }, " 请输入 中心桩平面内外腿高差 δ(m) ", "缺少参数", "Text_δ"},
        {"no direction", [](Inputs& i) { i.direction.clear(); }, " 请选择 柱面预偏方向 ", "缺少参数", ""},
        {"x", [](Inputs& i) { i.x = 0; }, " 请输入 中心桩水平面上角钢主材半根开 x(m) ", "缺少参数", "Text_x"},
        {"x < δ", [](Inputs& i) { i.x = 0.05; }, " x 应大于 δ ", "参数错误", "Text_x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = trueLengthExample();
        c.change(in);
        const auto f = Check(in);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->title, c.title);
        EXPECT_EQ(f->style, MessageStyle::Plain);
        EXPECT_EQ(f->focus, c.focus);
    }
}

// What passes: x equal to δ; negative inputs (only the comparisons and zeros are checked); tgβ
// and L with a projected length; and the pre-offset inputs with "否".
TEST(EdgeLineSettingOut, ChecksThatPass) {
    struct Case {
        const char* what;
        void (*change)(Inputs&);
    };
    const Case cases[] = {
        {"x = δ", [](Inputs& i) { i.x = 0.06; }},
        {"negative Z1 and X1", [](Inputs& i) { i.Z1 = -0.5, i.X1 = -3.2; }},
        {"bx without tgβ and L",
         [](Inputs& i) { i.length = Length::GuideProjection, i.bx = 0.5, i.Lp = 2.4, i.tgB = 0, i.L = 0, i.b1 = 0; }},
        {"否 without δ, direction and x", [](Inputs& i) { i = withoutPreOffset(i); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = trueLengthExample();
        c.change(in);
        EXPECT_FALSE(Check(in).has_value());
    }
}

// Inputs beyond the number range end the calculation with the run-time failure; what was ready
// by then stays: nothing when the points overflow, the coordinates when a distance does.
TEST(EdgeLineSettingOut, OverflowStopsTheCalculation) {
    const double huge = std::numeric_limits<double>::max() / 2;
    struct Case {
        const char* what;
        void (*change)(Inputs&, double);
        int ready;
    };
    const Case cases[] = {
        {"lengths overflow the lower corner", [](Inputs& i, double h) { i.L = h * 1.5, i.b1 = -h * 1.5; }, 0},
        {"XT + YT overflows", [](Inputs& i, double h) { i = withoutPreOffset(i), i.X1 = h * 1.5, i.Y1 = h * 1.5; }, Q3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = trueLengthExample();
        c.change(in, huge);
        Result r;
        std::vector<TraceItem> trace;
        EXPECT_THROW(Compute(in, r, trace), common::ArithmeticError);
        EXPECT_EQ(r.ready, c.ready);
        for (int i = 0; i < r.ready; ++i) EXPECT_EQ(r.texts[i].find_first_of("ni"), std::string::npos) << r.texts[i];
    }
}

}  // namespace
}  // namespace kesta::calc::g::edge_line

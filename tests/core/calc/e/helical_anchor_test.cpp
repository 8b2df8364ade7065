// The helical anchor: the six worked examples with their intermediate values and trace, the
// bounds of the one-helix cases and of the clay factor, the checks in order, and an overflow.
#include <gtest/gtest.h>

#include "calc/e/helical_anchor.h"
#include "core/calc/e/anchor_check_expect.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e::helical_anchor {
namespace {

// Degrees as the window converts them.
double radians(double degrees) { return degrees * 3.14159265358979 / 180; }

Inputs clay(const char* count, double H, double D, double d, double Cu, double Hlow = 0, double Dlow = 0) {
    Inputs in;
    in.helixCount = count, in.soil = Clay;
    in.H = H, in.D = D, in.d = d, in.Cu = Cu, in.Hlow = Hlow, in.Dlow = Dlow, in.K = 2;
    return in;
}
Inputs sand(const char* count, double H, double D, double d, double gamma, double phiDegrees, double Hlow = 0,
            double Dlow = 0) {
    Inputs in;
    in.helixCount = count, in.soil = Sand;
    in.H = H, in.D = D, in.d = d, in.gamma = gamma, in.phi = radians(phiDegrees), in.Hlow = Hlow, in.Dlow = Dlow;
    in.K = 2;
    return in;
}
std::string f3(double v) { return common::FormatPattern(v, "0.000"); }

TEST(HelicalAnchor, WorkedExamples) {
    struct Case {
        Inputs in;
        const char* shown;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        // Shallow clay, c = 1.2 − 8·0.05 = 0.8: π·0.3·1.5·0.8·0.05·1000 = 56.549
        {clay(OneHelix, 1.5, 0.3, 0, 0.05), "28.3", {"Nu=0.000", "T=56.549"}},
        // Shallow sand: Ku = 0.493·30^0.18 = 0.909; π·0.3·18·2.25·0.909·tan 30°/2 = 10.020
        {sand(OneHelix, 1.5, 0.3, 0, 18, 30), "5.0", {"Nq=0.000", "Ku=0.909", "T=10.020"}},
        // Deep sand (r = 10): Nq = tan²60°·e^(π·tan 30°) = 18.401; π/4·(0.09 − 0.0064)·18·3·18.401
        {sand(OneHelix, 3, 0.3, 0.08, 18, 30), "32.6", {"Nq=18.401", "Ku=0.000", "T=65.243"}},
        // Blend at r = 8: half of T6 = π·0.3·1.8·0.8·0.05·1000 and T10 = (π/4·0.0836·9·0.05
        // + π·0.08·3·0.05)·1000
        {clay(OneHelix, 2.4, 0.3, 0.08, 0.05), "33.8", {"T6=67.858", "T10=67.246", "Nu=9.000", "T=67.552"}},
        // Several helices: the deep clay formula plus π·0.25·1.2·0.05·1000
        {clay(SeveralHelices, 2.4, 0.3, 0.08, 0.05, 1.2, 0.25), "53.4", {"Nu=9.000", "T=106.830"}},
        {sand(SeveralHelices, 2.4, 0.3, 0.08, 18, 30, 1.2, 0.25), "32.8", {"Nq=18.401", "Ku=0.909", "T=65.554"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        const Result r = Compute(c.in, trace);
        EXPECT_EQ(common::FormatPattern(r.allowable, "#####0.0"), c.shown);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(HelicalAnchor, BoundsOfTheOneHelixCasesAndTheClayFactor) {
    struct Case {
        const char* what;
        Inputs in;
        const char* T;
    };
    const Case cases[] = {
        // r = 6 exactly: the shallow formula, π·0.5·3·0.8·0.05·1000
        {"r = 6", clay(OneHelix, 3, 0.5, 0.1, 0.05), "188.496"},
        // r = 10 exactly: the deep one, (π/4·0.24·9·0.05 + π·0.1·5·0.05)·1000
        {"r = 10", clay(OneHelix, 5, 0.5, 0.1, 0.05), "163.363"},
        // r = 8: half and half of the two
        {"r = 8", clay(OneHelix, 4, 0.5, 0.1, 0.05), "175.929"},
        // c: 0.4 above 0.1 MPa and at 0.1 itself; 1 at 0.025; capped at 1 below: π·0.45·c·Cu·1000
        {"Cu 0.2", clay(OneHelix, 1.5, 0.3, 0, 0.2), "113.097"},
        {"Cu 0.1", clay(OneHelix, 1.5, 0.3, 0, 0.1), "56.549"},
        {"Cu 0.025", clay(OneHelix, 1.5, 0.3, 0, 0.025), "35.343"},
        {"Cu 0.01", clay(OneHelix, 1.5, 0.3, 0, 0.01), "14.137"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.in), std::nullopt) << c.what;
        std::vector<std::string> trace;
        EXPECT_EQ(f3(Compute(c.in, trace).T), c.T) << c.what;
    }
}

TEST(HelicalAnchor, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Inputs in;
        const char* message;
        const char* title;
        const char* focus;
    };
    auto with = [](Inputs in, const Change& change) {
        change(in);
        return in;
    };
    const Inputs several = clay(SeveralHelices, 2.4, 0.3, 0.08, 0.05, 1.2, 0.25);
    const Inputs sandy = sand(OneHelix, 1.5, 0.3, 0, 18, 30);
    const Case cases[] = {
        {Inputs{}, " 请先选择 螺旋片数(单片或多片) ", "缺少参数", ""},
        {with(several, [](Inputs& i) { i.helixCount = "三片"; }), " 请先选择 螺旋片数(单片或多片) ", "缺少参数", ""},
        {with(several, [](Inputs& i) { i = Inputs{}; i.helixCount = OneHelix; i.soil = Clay; }),
         " 请输入 土不排水抗剪强度 Cu(MPa) ", "缺少参数", "Text_Cu"},
        {with(sandy, [](Inputs& i) { i.phi = 0; i.gamma = 0; }), " 请输入 土内摩擦角 φ(度) ", "缺少参数", "Text_φ"},
        {with(sandy, [](Inputs& i) { i.phi = radians(90); }), " 土内摩擦角 φ 应小于90度 ", "缺少参数", "Text_φ"},
        {with(sandy, [](Inputs& i) { i.gamma = 0; }), " 请输入 土容重(kN/立方米) ", "缺少参数", "Text_γ"},
        // The soil is asked for after the soil values.
        {with(sandy, [](Inputs& i) { i.soil = ""; }), " 请先选择 土质 ", "缺少参数", ""},
        {with(sandy, [](Inputs& i) { i.soil = "黄土"; }), " 请先选择 土质 ", "缺少参数", ""},
        {with(sandy, [](Inputs& i) { i.H = 0; }), " 请输入 最上层螺旋片入土长度 H(m) ", "缺少参数", "Text_h"},
        {with(sandy, [](Inputs& i) { i.D = 0; }), " 请输入 最上层螺旋片直径 D(m) ", "缺少参数", "Text_d"},
        // From r = 6 on, and for several helices, the shaft is asked for.
        {with(sandy, [](Inputs& i) { i.H = 1.8; i.D = 0.3; }), " 请输入 地锚轴直径 d(m) ", "缺少参数", "Text_d1"},
        {with(several, [](Inputs& i) { i.d = 0; }), " 请输入 地锚轴直径 d(m) ", "缺少参数", "Text_d1"},
        {with(several, [](Inputs& i) { i.d = 0.3; }), " 最上层螺旋片直径 D 应大于 地锚轴直径 d ", "缺少参数", "Text_d"},
        {with(several, [](Inputs& i) { i.H = 2.1; }), " 多层螺旋片时 最上层螺旋片入土长度 H 不应小于 8倍 D ", "缺少参数", "Text_h"},
        {with(several, [](Inputs& i) { i.Hlow = 0; }), " 请输入 多层螺旋片总长度 H下(m) ", "缺少参数", "Text_H下"},
        {with(several, [](Inputs& i) { i.Dlow = 0; }), " 请输入 下层螺旋片平均直径 D下(m) ", "缺少参数", "Text_D下"},
        {with(several, [](Inputs& i) { i.Dlow = 0.31; }), "  下层螺旋片平均直径 D下 不应大于 最上层螺旋片直径 D ",
         "参数错误", "Text_D下"},
        {with(several, [](Inputs& i) { i.K = 0.5; }), " 请输入 使用安全系数 K ", "缺少参数", "Text_K"},
    };
    for (const Case& c : cases) {
        expectRefused(Check(c.in), c.message, c.title, c.focus);
    }
    // One helix below r = 6 needs no shaft; D下 equal to D passes; clay needs no φ or γ, sand
    // no Cu; K = 1 passes.
    EXPECT_EQ(Check(sandy), std::nullopt);
    EXPECT_EQ(Check(with(several, [](Inputs& i) { i.Dlow = 0.3; i.K = 1; })), std::nullopt);
}

TEST(HelicalAnchor, AFrictionAngleNear90DegreesOverflows) {
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(sand(OneHelix, 3, 0.3, 0.08, 18, 89.9), trace), common::ArithmeticError);
}

}  // namespace
}  // namespace kesta::calc::e::helical_anchor

// The inverted erection: the worked example in both guy arrangements with its trace, three cases
// worked by hand away from θ = 45° with every input unlike the others, the checks in their order
// with message, title and focus, the coefficient bands and the faults.
#include "calc/i/inverted_erection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/numbers/arith.h"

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

// Three cases worked by hand, away from θ = 45° and with no two inputs alike, so that every input
// moves some item of the trace (three decimals) and the results. Each row of the trace is one
// row of the table below.
//
// A: "圆管钢" (μs 1.1), "对角(窄塔)", θ 60°, three segments of unlike bands.
//   (a/10)^−0.16 = 1.8^−0.16 = 0.910241: v10常 = 11.5·0.910241 = 10.468, v10大 = 27·0.910241 = 24.577.
//   Segment 1: Fi/Fn = 0.27/3.6 = 0.075 (η 1.0), H = 18.7 + 24.6 = 43.3 (β 1.285), Kz = 4.33^0.32 =
//   1.598; A = 1.1·2·0.075·1.598·3.6·1.285/1600 = 0.00076251, P正常斜风 = 10.468²·1.2·A = 0.100.
//   Segment 2: 1.06/5.9 = 0.180 (η 0.85), H 35.9 (β 1.345); segment 3: 2.29/8.3 = 0.276 (η 0.66),
//   H 29.2. Σwh = 7.5·18.7 + 13.2·11.3 + 21.8·4.6 = 389.69, Σw = 42.5, X0 = 9.169.
//   k = 1/(cos 60°·16.4) = 0.121951 (sin 60° would give 0.070409): T正常斜风 = 1.110·8.039·k + 2.7
//   = 3.789, T正常正风 = √0.5·0.925·8.039·k + 2.7 = 3.341.
//   e = 16.4·0.34/21.5 = 0.259349, ε = 0.34·9.169/(3.2·21.5) = 0.045313, c = 4·cos 12° = 3.912590.
//   正常斜风: δ1 = √0.5·1.0886·1.45/11.8886 + e = 0.093883 + 0.259349 = 0.353, N = 11.8886·sin 60° =
//   10.296, u = 0.110385; Sa = (1.336586·10.296 + (1 + √2·ε)²·42.5)/c = (13.761 + 48.122)/c = 15.816.
// B: "角钢" (μs 1.3), "四面(宽塔)", θ 30°, D1 2.35 ≠ D2 1.62.
//   1.25^−0.16 = 0.964927: v10常 = 8.298, v10大 = 22.676; H = 87.9, 77.5, 67.0 (β 1.24, 1.285,
//   1.285); Σwh = 909.93, Σw = 55.6, X0 = 16.366; k = 1/(cos 30°·27.9) = 0.041387.
//   e = 27.9·0.41/33.8 = 0.338432, ε = 0.41·16.366/(4.7·33.8) = 0.042238, c = 4·cos 21° = 3.734322.
//   正常斜风 (T 3.849, T0 3.3): δ1 = √2·0.549·3.97/(8·7.149) + e = 0.053906 + 0.338432 = 0.392,
//   δ2 = √2·0.549·0.73/(8·7.149) = 0.0099; 大风斜风 (T 8.000, T0 3.9): δ1 = 0.242, δ2 = 0.044, and
//   Sc, Sd there take each other's forms of normal wind (Sc 18.145 > Sd 17.628). The frontal
//   cases show the oblique δ2.
// C: "圆管钢", "四面(宽塔)", θ 52°, a narrow bottom (Dm 1.35) under unlike widths (D1 3.6, D2 0.45),
//   so that δ2 weighs: 2.3^−0.16 = 0.875233, k = 1/(cos 52°·11.2) = 0.145024, c = 4·cos 33° =
//   3.354682. 大风斜风 (T 4.522, T0 0.75): δ1 = √2·3.772·4.05/(8·5.272) = 0.512, δ2 =
//   √2·3.772·3.15/(8·5.272) = 0.398, u = 0.379453, v = 0.295130, N = 2·5.272·sin 52° = 8.310;
//   Sa = (((1 + √2·u)² − 2·v²)·N + 15.1)/c = ((2.361223 − 0.174204)·8.310 + 15.1)/c = 9.918.
TEST(InvertedErection, HandWorkedAwayFromFortyFiveDegrees) {
    struct Case {
        const char* what;
        Inputs in;
        std::array<std::string, 4> texts;
        std::vector<std::string> rows;
    };
    Inputs a;
    a.material = SteelTube, a.mu = ShapeCoefficient(SteelTube), a.segmentCount = 3, a.arrangement = Diagonal;
    a.h = 21.5, a.phi = rad(12), a.a = 18, a.vNormal = 11.5, a.vHigh = 27, a.hGuy = 16.4, a.theta = rad(60);
    a.d = 24.6, a.t00 = 2.7, a.t01 = 4.1, a.delta = 0.34, a.dm = 3.2, a.d1 = 1.45, a.d2 = 0.95;
    a.segments = {{"7.5", "18.7", "3.6", "0.27"}, {"13.2", "11.3", "5.9", "1.06"}, {"21.8", "4.6", "8.3", "2.29"}};
    Inputs b;
    b.material = AngleSteel, b.mu = ShapeCoefficient(AngleSteel), b.segmentCount = 3, b.arrangement = FourFaces;
    b.h = 33.8, b.phi = rad(21), b.a = 12.5, b.vNormal = 8.6, b.vHigh = 23.5, b.hGuy = 27.9, b.theta = rad(30);
    b.d = 58.3, b.t00 = 3.3, b.t01 = 3.9, b.delta = 0.41, b.dm = 4.7, b.d1 = 2.35, b.d2 = 1.62;
    b.segments = {{"11.4", "29.6", "5.2", "0.44"}, {"17.9", "19.2", "7.4", "1.43"}, {"26.3", "8.7", "9.7", "2.61"}};
    Inputs w;
    w.material = SteelTube, w.mu = ShapeCoefficient(SteelTube), w.segmentCount = 2, w.arrangement = FourFaces;
    w.h = 17.6, w.phi = rad(33), w.a = 23, w.vNormal = 13.5, w.vHigh = 38, w.hGuy = 11.2, w.theta = rad(52);
    w.d = 14.3, w.t00 = 0.6, w.t01 = 0.75, w.delta = 0.27, w.dm = 1.35, w.d1 = 3.6, w.d2 = 0.45;
    w.segments = {{"5.8", "13.9", "2.9", "0.41"}, {"9.3", "6.2", "4.4", "1.18"}};
    const Case cases[] = {
        {"A", a, {"3.8", "10.1", "15.8", "17.1"},
         {"v10常=10.468; v10大=24.577; ",
          "第1段; φ=0.075; η=1.000; β=1.285; Kz=1.598; P正常斜风=0.100; P正常正风=0.084; P大风斜风=0.553; "
          "P大风正风=0.461; ",
          "第2段; φ=0.180; η=0.850; β=1.345; Kz=1.505; P正常斜风=0.359; P正常正风=0.299; P大风斜风=1.978; "
          "P大风正风=1.649; ",
          "第3段; φ=0.276; η=0.660; β=1.345; Kz=1.409; P正常斜风=0.651; P正常正风=0.543; P大风斜风=3.590; "
          "P大风正风=2.992; ",
          "Σwh=389.690; Σw=42.500; ΣPh正常斜风=8.926; ΣPh大风斜风=49.205; ΣP正常斜风=1.110; ΣP正常正风=0.925; "
          "ΣP大风斜风=6.121; ΣP大风正风=5.101; ",
          "h0正常=8.039; h0大风=8.039; X0=9.169; T正常斜风=3.789; T正常正风=3.341; T大风斜风=10.101; "
          "T大风正风=7.636; ",
          "正常斜风δ1=0.353; 正常斜风δ2=0.000; 正常斜风N=10.296; 正常斜风Sa正常=15.816; 正常斜风Sb正常=11.550; "
          "正常斜风Sc正常=11.389; 正常斜风Sd正常=11.550; ",
          "正常正风δ1=0.336; 正常正风δ2=0.000; 正常正风N=10.464; 正常正风Sa正常=15.083; 正常正风Sb正常=11.990; "
          "正常正风Sc正常=11.990; 正常正风Sd正常=15.083; ",
          "大风斜风δ1=0.275; 大风斜风δ2=0.000; 大风斜风N=19.399; 大风斜风Sa大风=17.097; 大风斜风Sb大风=15.748; "
          "大风斜风Sc大风=14.690; 大风斜风Sd大风=15.748; ",
          "大风正风δ1=0.218; 大风正风δ2=0.000; 大风正风N=20.327; 大风正风Sa大风=16.767; 大风正风Sb大风=15.348; "
          "大风正风Sc大风=15.348; 大风正风Sd大风=16.767; "}},
        {"B", b, {"3.9", "8.7", "18.3", "18.6"},
         {"v10常=8.298; v10大=22.676; ",
          "第1段; φ=0.085; η=1.000; β=1.240; Kz=2.005; P正常斜风=0.147; P正常正风=0.122; P大风斜风=1.097; "
          "P大风正风=0.914; ",
          "第2段; φ=0.193; η=0.850; β=1.285; Kz=1.926; P正常斜风=0.440; P正常正风=0.366; P大风斜风=3.282; "
          "P大风正风=2.735; ",
          "第3段; φ=0.269; η=0.660; β=1.285; Kz=1.838; P正常斜风=0.687; P正常正风=0.573; P大风斜风=5.130; "
          "P大风正风=4.275; ",
          "Σwh=909.930; Σw=55.600; ΣPh正常斜风=18.764; ΣPh大风斜风=140.107; ΣP正常斜风=1.273; ΣP正常正风=1.061; "
          "ΣP大风斜风=9.509; ΣP大风正风=7.924; ",
          "h0正常=14.735; h0大风=14.735; X0=16.366; T正常斜风=3.849; T正常正风=3.947; T大风斜风=8.000; "
          "T大风正风=8.732; ",
          "正常斜风δ1=0.392; 正常斜风δ2=0.010; 正常斜风N=7.149; 正常斜风Sa正常=17.320; 正常斜风Sb正常=16.712; "
          "正常斜风Sc正常=16.340; 正常斜风Sd正常=16.735; ",
          "正常正风δ1=0.393; 正常正风δ2=0.010; 正常正风N=6.924; 正常正风Sa正常=18.311; 正常正风Sb正常=15.175; "
          "正常正风Sc正常=15.175; 正常正风Sd正常=18.311; ",
          "大风斜风δ1=0.242; 大风斜风δ2=0.044; 大风斜风N=11.900; 大风斜风Sa大风=18.556; 大风斜风Sb大风=17.974; "
          "大风斜风Sc大风=18.145; 大风斜风Sd大风=17.628; ",
          "大风正风δ1=0.278; 大风正风δ2=0.044; 大风正风N=10.216; 大风正风Sa大风=17.948; 大风正风Sb大风=17.301; "
          "大风正风Sc大风=17.301; 大风正风Sd大风=17.948; "}},
        {"C", w, {"1.2", "5.2", "6.7", "9.9"},
         {"v10常=11.816; v10大=33.259; ",
          "第1段; φ=0.141; η=0.850; β=1.345; Kz=1.393; P正常斜风=0.164; P正常正风=0.136; P大风斜风=1.297; "
          "P大风正风=1.081; ",
          "第2段; φ=0.268; η=0.660; β=1.345; Kz=1.258; P正常斜风=0.382; P正常正风=0.318; P大风斜风=3.025; "
          "P大风正风=2.521; ",
          "Σwh=138.280; Σw=15.100; ΣPh正常斜风=4.643; ΣPh大风斜风=36.788; ΣP正常斜风=0.546; ΣP正常正风=0.455; "
          "ΣP大风斜风=4.322; ΣP大风正风=3.602; ",
          "h0正常=8.511; h0大风=8.511; X0=9.158; T正常斜风=1.076; T正常正风=1.161; T大风斜风=4.522; "
          "T大风正风=5.196; ",
          "正常斜风δ1=0.375; 正常斜风δ2=0.158; 正常斜风N=2.642; 正常斜风Sa正常=6.077; 正常斜风Sb正常=4.830; "
          "正常斜风Sc正常=4.701; 正常斜风Sd正常=5.352; ",
          "正常正风δ1=0.513; 正常正风δ2=0.158; 正常正风N=2.333; 正常正风Sa正常=6.662; 正常正风Sb正常=3.731; "
          "正常正风Sc正常=3.731; 正常正风Sd正常=6.662; ",
          "大风斜风δ1=0.512; 大风斜风δ2=0.398; 大风斜风N=8.310; 大风斜风Sa大风=9.918; 大风斜风Sb大风=4.629; "
          "大风斜风Sc大风=8.764; 大风斜风Sd大风=4.602; ",
          "大风正风δ1=1.075; 大风正风δ2=0.398; 大风正风N=5.867; 大风正风Sa大风=9.035; 大风正风Sb大风=3.465; "
          "大风正风Sc大风=3.465; 大风正风Sd大风=9.035; "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string trace;
        const Result& r = resultOf(Calculate(c.in, trace));
        EXPECT_EQ(r.texts, c.texts);
        std::vector<std::string> rows;
        for (std::size_t at = 0, end; (end = trace.find("\r\r", at)) != std::string::npos; at = end + 2)
            rows.push_back(trace.substr(at, end - at));
        ASSERT_EQ(rows.size(), c.rows.size()) << trace;
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], c.rows[i]) << "row " << i;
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

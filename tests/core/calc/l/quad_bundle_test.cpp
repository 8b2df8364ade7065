#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/l/quad_bundle.h"
#include "common/routines/arith.h"
#include "schema/quad_bundle_tables.h"

namespace kesta::calc::l::quad_bundle {
namespace {

// The line of the examples: a conductor of 16.53 N/m and 494.73 mm², σ = 50 MPa, L = 300 m,
// α = 30°, a = 0.45 m.
Scalars line() {
    Scalars s;
    s.g = 16.53 / 494.73;
    s.S = 494.73;
    s.sigma = 50;
    s.L = 300;
    s.alpha = 30 * 3.14159265358979 / 180;
    s.a = 0.45;
    return s;
}

// A phase column: the 较高/较低 choice, h, Gj and the same bundle geometry for every phase
// (Δh 0.5 0.6 0.95 0.9, X 0.3 0.4 0.45 0.35, λ 6.1 6.2 6.3 6.4 in the row order 内上, 外上,
// 外下, 内下).
std::vector<std::string> column(const std::string& choice, const std::string& h, const std::string& gj) {
    return {choice, h, gj, "0.5", "0.6", "0.95", "0.9", "0.3", "0.4", "0.45", "0.35", "6.1", "6.2", "6.3", "6.4"};
}

// The parallel-hole grid: 16 rows, columns name, unit, 内相, 中相, 外相.
Grid grid(const std::vector<std::string>& inner, const std::vector<std::string>& middle,
          const std::vector<std::string>& outer) {
    Grid g;
    g.texts.assign(16, std::vector<std::string>(5));
    g.texts[0] = {"名称", "单位", "内相", "中相", "外相"};
    g.column = {2, 3, 4};
    for (int r = 1; r <= 15; ++r) {
        g.text(r, 0) = ParallelRows[static_cast<std::size_t>(r - 1)].name;
        g.text(r, 1) = ParallelRows[static_cast<std::size_t>(r - 1)].unit;
        const auto put = [&](const std::vector<std::string>& col, int c) {
            if (static_cast<std::size_t>(r - 1) < col.size()) g.text(r, c) = col[static_cast<std::size_t>(r - 1)];
        };
        put(inner, 2);
        put(middle, 3);
        put(outer, 4);
    }
    return g;
}

// 内相 (较低, h typed as -20, Gj 8000) and 中相 (较高, h 10, no Gj), 外相 empty. By hand:
// 内相 h = +20: ΔL挂点高差内上 = (0.25 + 2·20·0.5)/600 = 0.03375, λ = 6.25,
// φ = atan(20/300) = 3.81407°, g0 = 8000/(6.25·494.73) = 2.58727, θ = atan(0.10035 − 0.06667)
// = 1.93542°, θ绝缘子 = 6.25868°, ΔL绝缘子串 = 0.033705, ΔL挂点平移内上 = sin 15°·0.3 = 0.077646,
// ΔL同相上下线 = 0.225·tan θ绝缘子 = 0.024676, so ΔL内上 = −(0.03375 + 6.1 − 0.033705 − 0.077646
// + 0.024676) = −6.047076. 中相 h = −10, g0 = 0.
TEST(QuadBundleParallel, TwoPhasesByHand) {
    Grid g = grid(column("较低", "-20", "8000"), column("较高", "10", ""), {});
    PhaseState state;
    const Outcome out = CalculateParallel(line(), g, state);
    ASSERT_FALSE(out.failure) << out.failure->message;
    EXPECT_EQ(state.PhaseEntered, (std::array<bool, 3>{true, true, false}));
    const Adjustments inner = {-6.0470755089333865, -6.312382583076649, -6.128043604423135, -6.189988178566397};
    const Adjustments middle = {-6.038581516458437, -6.254968958016791, -6.109549611948186, -6.1275745535065385};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(state.PhaseResults[Inner][k], inner[k], 1e-9) << k;
        EXPECT_NEAR(state.PhaseResults[Middle][k], middle[k], 1e-9) << k;
        EXPECT_EQ(state.PhaseResults[Outer][k], 0) << k;
    }
    // h is written back as its magnitude; its sign comes from 较高/较低 alone.
    EXPECT_EQ(g.text(2, 2), "20");
    EXPECT_EQ(state.PhaseGridTexts[1].phase[Inner], "20");
    EXPECT_EQ(state.PhaseGridTexts[0].name, "本塔挂线点相对相邻塔挂线点高低");
    EXPECT_EQ(state.PhaseGridTexts[14].phase[Middle], "6.4");

    const auto cells = ResultCells(state);
    const std::array<std::array<std::string, 3>, 4> shown = {{{"-6.047m", "-6.039m", ""},
                                                               {"-6.312m", "-6.255m", ""},
                                                               {"-6.128m", "-6.110m", ""},
                                                               {"-6.190m", "-6.128m", ""}}};
    EXPECT_EQ(cells, shown);

    // Three blocks of a label, a break, 20 items and two breaks.
    ASSERT_EQ(out.trace.size(), 72u);
    const std::vector<std::string> firstBlock = {
        "内相：",           "\r",
        "ΔL挂点高差内上=0.034", "ΔL挂点高差外上=0.041", "ΔL挂点高差外下=0.065", "ΔL挂点高差内下=0.061",
        "λ=6.250",          "φ=+03°48′50″",    "g0=2.587",          "θ=+01°56′07″",
        "θ绝缘子=+06°15′31″", "ΔL绝缘子串=0.034", "γ=+00°00′00″",
        "ΔL挂点平移内上=0.078", "ΔL挂点平移外上=0.104", "ΔL挂点平移外下=0.116", "ΔL挂点平移内下=0.091",
        "ΔL同相上下线=0.025",
        "ΔL内上=-6.047",     "ΔL内下=-6.312",    "ΔL外上=-6.128",     "ΔL外下=-6.190",
        "\r",               "\r"};
    EXPECT_EQ(std::vector<std::string>(out.trace.begin(), out.trace.begin() + 24), firstBlock);
    EXPECT_EQ(out.trace[24], "中相：");
    EXPECT_EQ(out.trace[24 + 7], "φ=-01°54′32″");
    EXPECT_EQ(out.trace[24 + 8], "g0=0.000");
    // A phase not computed: zero intermediates and what PhaseResults holds.
    EXPECT_EQ(out.trace[48], "外相：");
    EXPECT_EQ(out.trace[48 + 6], "λ=0.000");
    EXPECT_EQ(out.trace[48 + 9], "θ=+00°00′00″");
    EXPECT_EQ(out.trace[48 + 21], "ΔL外下=0.000");

    // The same inputs again: the same results and trace.
    PhaseState again;
    Grid g2 = grid(column("较低", "-20", "8000"), column("较高", "10", ""), {});
    EXPECT_EQ(CalculateParallel(line(), g2, again).trace, out.trace);
}

// The checks in their order, each with its message, title, style and focus.
TEST(QuadBundleParallel, Refusals) {
    const auto full = column("较低", "20", "8000");
    auto without = [&](int row) {
        auto c = full;
        c[static_cast<std::size_t>(row - 1)] = "";
        return c;
    };
    auto with = [&](int row, const std::string& text) {
        auto c = full;
        c[static_cast<std::size_t>(row - 1)] = text;
        return c;
    };
    struct Case {
        const char* name;
        Scalars in;
        Grid g;
        Failure failure;
    };
    auto scalars = [](auto change) {
        Scalars s = line();
        change(s);
        return s;
    };
    const auto plain = MessageStyle::Plain;
    const auto info = MessageStyle::Information;
    const Case cases[] = {
        {"no wire", scalars([](Scalars& s) { s.g = 0; }), grid(full, {}, {}),
         {" 请选择 张紧对象 ", "缺少参数", plain, "", 0, 0}},
        {"σ", scalars([](Scalars& s) { s.sigma = 0; }), grid(full, {}, {}),
         {" 请输入 导线水平应力 σ(MPa) ", "缺少参数", plain, "Text_σ", 0, 0}},
        {"L", scalars([](Scalars& s) { s.L = 0; }), grid(full, {}, {}),
         {" 请输入 挂线操作档档距 L(m) ", "缺少参数", plain, "Text_L", 0, 0}},
        {"α", scalars([](Scalars& s) { s.alpha = 0; }), grid(full, {}, {}),
         {" 请输入 线路转角 α(度) ", "缺少参数", plain, "MaskEdBox_α", 0, 0}},
        {"a", scalars([](Scalars& s) { s.a = 0; }), grid(full, {}, {}),
         {" 请输入 子导线间距 a(m) ", "缺少参数", plain, "Text_a", 0, 0}},
        {"no phase", line(), grid({}, {}, {}), {" 请至少输入一相导线的数据 ", "缺少参数", plain, "", 0, 0}},
        {"choice only", line(), grid({"较高"}, {}, {}), {" 请至少输入一相导线的数据 ", "缺少参数", plain, "", 0, 0}},
        {"no choice", line(), grid(without(1), {}, {}),
         {"请选择: 内相本塔挂线点高低 ", "缺少参数", info, "MSFlexGrid1", 1, 2}},
        {"outer choice", line(), grid(full, {}, without(1)),
         {"请选择: 外相本塔挂线点高低 ", "缺少参数", info, "MSFlexGrid1", 1, 4}},
        {"level span", line(), grid(with(2, "0"), {}, {}),
         {"挂线档悬挂点高差 h,第 1 列无参数", "缺少参数", info, "MSFlexGrid1", 2, 2}},
        {"empty X内上", line(), grid(without(8), {}, {}),
         {"内上线与内挂线点水平距离 X内上,第 1 列无参数", "缺少参数", info, "MSFlexGrid1", 8, 2}},
        {"text λ of 中相", line(), grid({}, with(15, "abc"), {}),
         {"内下线耐张串长度 λ内下,第 2 列无参数", "缺少参数", info, "MSFlexGrid1", 15, 3}},
        // Row order first: 外相's row 4 before 内相's row 8.
        {"row order", line(), grid(without(8), {}, without(4)),
         {"内上线与内挂线点垂直距离 Δh内上,第 3 列无参数", "缺少参数", info, "MSFlexGrid1", 4, 4}},
        {"Gj of 内相", line(), grid(without(3), {}, {}),
         {"一相一侧耐张串总重量 Gj,第 1 列无参数", "缺少参数", info, "MSFlexGrid1", 3, 2}},
        {"negative Gj", line(), grid({}, with(3, "-50"), {}),
         {"一相一侧耐张串总重量 Gj,第 2 列不能小于 0", "参数错误", info, "MSFlexGrid1", 3, 3}},
        // 较低 with h = 60: θ = atan(0.1004 − 0.2) < 0.
        {"raised", line(), grid(with(2, "60"), {}, {}), {" 导线上翘！本计算不适用。 ", "缺少参数", plain, "", 0, 0}},
    };
    for (const Case& c : cases) {
        Grid g = c.g;
        PhaseState state;
        const Outcome out = CalculateParallel(c.in, g, state);
        ASSERT_TRUE(out.failure) << c.name;
        EXPECT_EQ(*out.failure, c.failure) << c.name << ": " << out.failure->message;
        EXPECT_TRUE(out.trace.empty()) << c.name;
    }
}

// A phase that turns upward after another was computed: the earlier phase keeps its new values.
TEST(QuadBundleParallel, RaisedOuterPhaseAfterInner) {
    auto raised = column("较低", "60", "8000");
    Grid g = grid(column("较低", "20", "8000"), {}, raised);
    PhaseState state;
    const Outcome out = CalculateParallel(line(), g, state);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->message, " 导线上翘！本计算不适用。 ");
    EXPECT_NEAR(state.PhaseResults[Inner][0], -6.0470755089333865, 1e-9);
    EXPECT_EQ(state.PhaseResults[Outer][0], 0);
}

TEST(QuadBundleParallel, ZeroSectionIsRuntimeFailure) {
    Scalars s = line();
    s.S = 0;
    Grid g = grid(column("较低", "20", "8000"), {}, {});
    PhaseState state;
    EXPECT_THROW(CalculateParallel(s, g, state), common::ArithmeticError);
}

TEST(QuadBundle, AdjustmentTexts) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{-0.0126, "-0.013"}, {1234.5, "1234.500"}, {-6.2736, "-6.274"}, {0, "0.000"}, {0.5, "0.500"}};
    for (const auto& c : cases) EXPECT_EQ(AdjustmentText(c.v), c.text) << c.v;
}

// The 66 fields of "L9四分裂" in writer order: the record head, the line inputs, the phase cells
// row by row and the adjustments phase by phase; the string weights under the names the window
// writes.
TEST(QuadBundle, ParallelTable) {
    const db::TableDef t = schema::parallelQuadBundleTable();
    ASSERT_EQ(t.fields.size(), 66u);
    const std::pair<std::size_t, const char*> at[] = {
        {0, "序号"},
        {1, "编号"},
        {2, "计算日期"},
        {3, "——————计算结果——————"},
        {4, "张紧对象"},
        {7, "线路转角 α(度)"},
        {9, "内相本塔挂线点高低"},
        {13, "中相挂线档悬挂点高差 h(m)"},
        {15, "内相一相一侧耐张串总重量 Gj(N)"},
        {17, "外相一相一侧耐张串总重量 Gj(N)"},
        {30, "内相内上与挂点水平距 X内上(m)"},
        {53, "外相内下线耐张串长度 λ内下(m)"},
        {54, "内相ΔL内上(m)"},
        {59, "中相ΔL内下(m)"},
        {65, "外相ΔL外下(m)"},
    };
    for (const auto& [i, name] : at) EXPECT_EQ(t.fields[i].name, name) << i;
    for (const db::FieldDef& f : t.fields) EXPECT_EQ(f.name.find("含金具"), std::string::npos) << f.name;
}

}  // namespace
}  // namespace kesta::calc::l::quad_bundle

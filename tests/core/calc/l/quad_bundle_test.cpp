#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/l/quad_bundle.h"
#include "platform/numbers/arith.h"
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

// ---- non-parallel attachment holes ----------------------------------------------------------------

// The line of the examples with β = 20° and r = 0.3 m.
NonParallelScalars sideLine(const std::string& between) {
    NonParallelScalars s;
    static_cast<Scalars&>(s) = line();
    s.beta = 20 * 3.14159265358979 / 180;
    s.r = 0.3;
    s.between = between;
    return s;
}

// A side-phase column of rows 1 .. 19: the bundle of the examples, AC 0.2 0.25 0.3 0.35.
std::vector<std::string> sideColumn(const std::string& choice, const std::string& h, const std::string& gj) {
    auto c = column(choice, h, gj);
    for (const char* ac : {"0.2", "0.25", "0.3", "0.35"}) c.push_back(ac);
    return c;
}

// The non-parallel grid: columns name, unit, 内相, 外相; 20 rows with "是", 16 with "否".
Grid sideGrid(const std::vector<std::string>& inner, const std::vector<std::string>& outer, int rows = 20) {
    Grid g;
    g.texts.assign(static_cast<std::size_t>(rows), std::vector<std::string>(4));
    g.texts[0] = {"名称", "单位", "内相", "外相"};
    g.column = {2, 0, 3};
    for (int r = 1; r < rows; ++r) {
        g.text(r, 0) = NonParallelRows[static_cast<std::size_t>(r - 1)].name;
        g.text(r, 1) = NonParallelRows[static_cast<std::size_t>(r - 1)].unit;
        if (static_cast<std::size_t>(r - 1) < inner.size()) g.text(r, 2) = inner[static_cast<std::size_t>(r - 1)];
        if (static_cast<std::size_t>(r - 1) < outer.size()) g.text(r, 3) = outer[static_cast<std::size_t>(r - 1)];
    }
    return g;
}

// By hand, 内相 between the blocks (较低, h 20, Gj 8000): θ = 1.93542°, so θ·r = 0.0101339 m;
// CAD内上 = (sin 20°·0.3 − 0.2 − θr)/(cos 15°·cos θ) + 0.2 + θr = 0.098749, X内上 = (0.102606 − 0.2)
// ·tan 15° + cos 20°·0.3 = 0.255811, Y内上 = (0.102606 − 0.2 − θr)·tan θ/cos 15° + 0.5 = 0.496238;
// ΔL内上 = −(0.033493 + 6.1 − 0.033705 − 0.066209 + 0.024676) − 0.098749 = −6.157005.
// 外相 (较高, h 10, Gj 6000): θ = 7.61109°, CAD内上 = 0.102606/(cos 15°·cos θ) = 0.107170,
// ΔL内上 = −6.006286 + 0.107170 = −5.899116.
TEST(QuadBundleNonParallel, BothSidePhasesByHand) {
    Grid g = sideGrid(sideColumn("较低", "20", "8000"), sideColumn("较高", "-10", "6000"));
    PhaseState state;
    const Outcome out = CalculateNonParallel(sideLine("是"), g, state);
    ASSERT_FALSE(out.failure) << out.failure->message;
    const Adjustments inner = {-6.157004722659982, -6.444314298883357, -6.274225472678807, -6.355067664231068};
    const Adjustments outer = {-5.899116151627048, -6.072657794190383, -5.938437566152866, -5.9136131974158435};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(state.PhaseResults[Inner][k], inner[k], 1e-9) << k;
        EXPECT_NEAR(state.PhaseResults[Outer][k], outer[k], 1e-9) << k;
    }
    // The AC rows do not apply to 外相: its cells are emptied.
    EXPECT_EQ(g.text(16, 3), "");
    EXPECT_EQ(g.text(2, 3), "10");
    EXPECT_EQ(state.PhaseGridTexts[18].phase[Inner], "0.35");
    EXPECT_EQ(state.PhaseGridTexts[18].phase[Outer], "");

    // Two blocks of a label and 31 items over 10 breaks each.
    ASSERT_EQ(out.trace.size(), 2u * 42);
    const std::vector<std::string> head = {"内相：",        "\r",          "λ=6.250",       "φ=+03°48′50″",
                                           "g0=2.587",      "θ=+01°56′07″", "θ绝缘子=+06°15′31″", "ΔL绝缘子串=0.034",
                                           "\r",           "CAD内上=0.099", "CAD外上=0.132", "CAD外下=0.148",
                                           "CAD内下=0.111", "\r",          "X内上=0.256"};
    EXPECT_EQ(std::vector<std::string>(out.trace.begin(), out.trace.begin() + 15), head);
    EXPECT_EQ(out.trace[34], "ΔL同相上下线=0.025");
    EXPECT_EQ(out.trace[36], "ΔL内上=-6.157");
    EXPECT_EQ(out.trace[38], "ΔL外上=-6.274");
    EXPECT_EQ(out.trace[41], "\r");
    EXPECT_EQ(out.trace[42], "外相：");

    const auto cells = ResultCells(state);
    EXPECT_EQ(cells[2][Inner], "-6.274m");
    EXPECT_EQ(cells[0][Outer], "-5.899m");
    EXPECT_EQ(cells[0][Middle], "");
}

// Not between the blocks: the plain marks (16 grid rows), AC and r play no part.
TEST(QuadBundleNonParallel, InnerPhaseOutsideTheBlocks) {
    Grid g = sideGrid(column("较低", "20", "8000"), {}, 16);
    PhaseState state;
    const Outcome out = CalculateNonParallel(sideLine("否"), g, state);
    ASSERT_FALSE(out.failure) << out.failure->message;
    const Adjustments inner = {-6.151173890106725, -6.433836282459, -6.266843050914442, -6.346143843055364};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(state.PhaseResults[Inner][k], inner[k], 1e-9) << k;
    EXPECT_EQ(state.PhaseEntered, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(out.trace.size(), 42u);
}

// β of one second: the marks lie almost as with parallel holes; the listed values are those of
// the parallel-hole calculation of the same phases.
TEST(QuadBundleNonParallel, ATinyAngleListsTheParallelValues) {
    NonParallelScalars side = sideLine("否");
    side.beta = 1.0 / 3600 * 3.14159265358979 / 180;
    Grid g = sideGrid(column("较低", "20", "8000"), column("较高", "10", "8000"), 16);
    PhaseState state;
    ASSERT_FALSE(CalculateNonParallel(side, g, state).failure);
    Grid p = grid(column("较低", "20", "8000"), {}, column("较高", "10", "8000"));
    PhaseState parallel;
    ASSERT_FALSE(CalculateParallel(line(), p, parallel).failure);
    EXPECT_EQ(ResultCells(state), ResultCells(parallel));
}

TEST(QuadBundleNonParallel, Refusals) {
    const auto full = sideColumn("较低", "20", "8000");
    auto with = [&](int row, const std::string& text) {
        auto c = full;
        c[static_cast<std::size_t>(row - 1)] = text;
        return c;
    };
    auto scalars = [](auto change) {
        NonParallelScalars s = sideLine("是");
        change(s);
        return s;
    };
    const auto plain = MessageStyle::Plain;
    const auto info = MessageStyle::Information;
    struct Case {
        const char* name;
        NonParallelScalars in;
        Grid g;
        Failure failure;
    } const cases[] = {
        {"no wire", scalars([](NonParallelScalars& s) { s.g = 0; }), sideGrid(full, {}),
         {" 请选择 张紧对象 ", "缺少参数", plain, "", 0, 0}},
        // a before σ in this window.
        {"a", scalars([](NonParallelScalars& s) { s.a = 0, s.sigma = 0; }), sideGrid(full, {}),
         {" 请输入 子导线间距 a(m) ", "缺少参数", plain, "Text_a", 0, 0}},
        {"β", scalars([](NonParallelScalars& s) { s.beta = 0; }), sideGrid(full, {}),
         {" 请输入 挂点连线与轴线夹角 β(度) ", "缺少参数", plain, "MaskEdBox_β", 0, 0}},
        {"r", scalars([](NonParallelScalars& s) { s.r = 0, s.between = "否"; }), sideGrid(full, {}),
         {" 请输入 放线滑车半径 r(m) ", "缺少参数", plain, "Text_r", 0, 0}},
        {"no choice", scalars([](NonParallelScalars& s) { s.between = ""; }), sideGrid(full, {}),
         {" 请选择 内角画印点是否在两放线滑车间 ", "缺少参数", plain, "", 0, 0}},
        {"no phase", sideLine("是"), sideGrid({"较高"}, {"较低"}),
         {" 请至少输入一相导线的数据 ", "缺少参数", plain, "", 0, 0}},
        {"empty AC内上", sideLine("是"), sideGrid(with(16, ""), {}),
         {"内上画印点至滑轮顶点距离 AC内上,第 1 列无参数", "缺少参数", info, "MSFlexGrid1", 16, 2}},
        {"outer empty Gj", sideLine("是"), sideGrid({}, with(3, "")),
         {"一相一侧耐张串总重量 Gj,第 3 列无参数", "缺少参数", info, "MSFlexGrid1", 3, 3}},
        {"negative Gj", sideLine("是"), sideGrid(with(3, "-1"), {}),
         {"一相一侧耐张串总重量 Gj,第 1 列不能小于 0", "参数错误", info, "MSFlexGrid1", 3, 2}},
        {"outer choice", sideLine("是"), sideGrid(full, with(1, "")),
         {"请选择: 外相本塔挂线点高低 ", "缺少参数", info, "MSFlexGrid1", 1, 3}},
        {"raised", sideLine("是"), sideGrid(with(2, "60"), {}), {" 导线上翘！本计算不适用。 ", "缺少参数", plain, "", 0, 0}},
    };
    for (const Case& c : cases) {
        Grid g = c.g;
        PhaseState state;
        const Outcome out = CalculateNonParallel(c.in, g, state);
        ASSERT_TRUE(out.failure) << c.name;
        EXPECT_EQ(*out.failure, c.failure) << c.name << ": " << out.failure->message;
    }
    // The outer phase needs no AC: an outer column without them is computed.
    Grid g = sideGrid({}, column("较高", "10", "6000"));
    PhaseState state;
    EXPECT_FALSE(CalculateNonParallel(sideLine("是"), g, state).failure);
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

// The 54 fields of "L10四分裂斜画": the AC rows have a 内相 field only.
TEST(QuadBundle, NonParallelTable) {
    const db::TableDef t = schema::nonParallelQuadBundleTable();
    ASSERT_EQ(t.fields.size(), 54u);
    const std::pair<std::size_t, const char*> at[] = {
        {1, "编号"},
        {9, "挂点连线与轴线夹角 β(度)"},
        {11, "内相画印点在两放线滑车间"},
        {12, "内相本塔挂线点高低"},
        {13, "外相本塔挂线点高低"},
        {19, "外相内上线 Δh1内上(m)"},
        {41, "外相内下线耐张串长度 λ内下(m)"},
        {42, "内相内上 AC内上(m)"},
        {45, "内相内下 AC内下(m)"},
        {46, "内相ΔL内上(m)"},
        {53, "外相ΔL外下(m)"},
    };
    for (const auto& [i, name] : at) EXPECT_EQ(t.fields[i].name, name) << i;
}

}  // namespace
}  // namespace kesta::calc::l::quad_bundle

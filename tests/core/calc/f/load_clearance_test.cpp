// The load's clearance: the worked example with both obstacle positions and its trace, a
// negative clearance, the level span, the checks in order with their titles, the run-time
// failures and the record table.
#include <gtest/gtest.h>

#include <functional>

#include "calc/f/load_clearance.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/cableway_tables.h"
#include "schema/tables.h"

namespace kesta::calc::f::load_clearance {
namespace {

// L = 300, h = 20, H障 = 5 (较高), X = 180, Lmax = 500, E = 10000, S = 1, Pc = 2, W承 = 20,
// W牵 = 5, Pd = 10, b = 1, c = 1, So = 0.05, H支架 = 17.
Inputs example() {
    Inputs in;
    in.L = 300, in.h = 20, in.H障 = 5, in.position = Higher, in.X = 180, in.Lmax = 500, in.E = 10000, in.S = 1;
    in.Pc = 2, in.W承 = 20, in.W牵 = 5, in.Pd = 10, in.b = 1, in.c = 1, in.So = 0.05, in.H支架 = 17;
    in.hEmpty = false, in.H障Empty = false;
    return in;
}

TEST(LoadClearance, WorkedExamples) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        const char* what;
        Change change;
        const char* y;
        std::vector<std::string> trace;
    };
    // P = (0.75 + 12)·1.31; H0 = 10/(0.4·cosβ); S0 = 300·0.05/500, F0 = 300²·0.05/500;
    // y = 17 + 20 ∓ 5 − (120·20/300 + fD + 2).
    const std::vector<std::string> exampleTrace = {"H承=79.051", "dl=0.005", "S0=0.030", "F0=9.000", "fD=14.241"};
    const Case cases[] = {
        {"obstacle above the lower support's ground", [](Inputs&) {}, "7.76", exampleTrace},
        {"obstacle below it: 2·|H障| more", [](Inputs& i) { i.position = Lower; }, "17.76", exampleTrace},
        {"a low support: the load strikes", [](Inputs& i) { i.H支架 = 5; }, "-4.24", exampleTrace},
        {"an obstacle of height 0", [](Inputs& i) { i.H障 = 0; }, "12.76", exampleTrace},
        // cosβ = 1, no chord rise: y = 17 − (fD + 2).
        {"a level span", [](Inputs& i) { i.h = 0; }, "-4.22",
         {"H承=79.118", "dl=0.005", "S0=0.030", "F0=9.000", "fD=14.220"}},
        // The largest span itself, the obstacle at mid-span.
        {"Lmax equal to L", [](Inputs& i) { i.L = 100, i.Lmax = 100, i.X = 50; }, "13.22",
         {"H承=55.597", "dl=0.005", "S0=0.050", "F0=5.000", "fD=6.782"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = example();
        c.change(in);
        EXPECT_EQ(Check(in), std::nullopt);
        std::vector<std::string> trace;
        const Result r = Compute(in, trace);
        EXPECT_EQ(common::FormatPattern(r.y, "0.00"), c.y);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(LoadClearance, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Change change;  // applied to the worked example
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {[](Inputs& i) { i = Inputs{}; }, " 请输入: 货物所在档档距 ", "Text_L"},
        {[](Inputs& i) { i.hEmpty = true; i.h = 0; i.H支架 = 0; }, " 请输入: 索道两端高差 (如无高差请输入:零) ", "Text_h"},
        {[](Inputs& i) { i.H支架 = 0; i.Lmax = 0; }, " 请输入: 较低一端的支架高度(m) ", "Text_h支"},
        {[](Inputs& i) { i.Lmax = 0; }, " 请输入: 最大档的档距(m) ", "Text_Lmax"},
        {[](Inputs& i) { i.L = 100; i.Lmax = 99; i.X = 50; }, " 最大档的档距 不应小于 货物所在档档距 ", "Text_Lmax"},
        {[](Inputs& i) { i.X = 0; }, " 请输入: 障碍物距离 X(m) ", "Text_x"},
        {[](Inputs& i) { i.X = 300; }, " 障碍物距离 X 应小于 货物所在档档距 ", "Text_x"},
        {[](Inputs& i) { i.X = 301; i.H障Empty = true; }, " 障碍物距离 X 应小于 货物所在档档距 ", "Text_x"},
        {[](Inputs& i) { i.H障Empty = true; i.H障 = 0; i.position = ""; }, " 请输入: 障碍物高度(m) ", "Text_h障"},
        {[](Inputs& i) { i.position = ""; i.E = 0; }, " 请选择: 障碍物相对低支架基准面 ", ""},
        {[](Inputs& i) { i.position = "中间"; }, " 请选择: 障碍物相对低支架基准面 ", ""},
        {[](Inputs& i) { i.E = 0; }, " 请输入: 承载索弹性模量 E(kN/cm2) ", "Text_e"},
        {[](Inputs& i) { i.S = 0; }, " 请输入: 承载索截面面积 S(cm2) ", "Text_s"},
        {[](Inputs& i) { i.Pc = 0; }, " 请输入: 最大单件时行走车自重 Pc(kN) ", "Text_Pc"},
        {[](Inputs& i) { i.W承 = 0; }, " 请输入: 承载索每米重 W承(N/m) ", "Text_W承"},
        {[](Inputs& i) { i.W牵 = 0; }, " 请输入: 牵引索每米重 W牵(N/m) ", "Text_W牵"},
        {[](Inputs& i) { i.Pd = 0; }, " 请输入: 单件最大载荷 Pd(kN) ", "Text_Pd"},
        {[](Inputs& i) { i.b = 0; }, " 请输入: 行走小车高度 b(m) ", "Text_b"},
        {[](Inputs& i) { i.c = 0; i.So = 0; }, " 请输入: 货物高度 c(m) ", "Text_c"},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        c.change(in);
        const auto failure = Check(in);
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, "缺参数") << c.message;
        EXPECT_EQ(failure->style, MessageStyle::Information) << c.message;
        EXPECT_EQ(failure->focus, c.focus) << c.message;
    }
    // The sag ratio last, under its own title and without an icon.
    Inputs noSag = example();
    noSag.So = 0;
    EXPECT_EQ(Check(noSag), (CalcFailure{" 请输入: 最大档承载索无载中央弛度比 ", "缺少参数", MessageStyle::Plain, "Text_So承"}));
}

TEST(LoadClearance, ArithmeticFaultsAreRunTimeFailures) {
    const std::function<void(Inputs&)> faults[] = {
        [](Inputs& i) { i.L = 1e200, i.Lmax = 1e200; },  // L² overflows
        [](Inputs& i) { i.E = 1e300, i.S = 1e300; },       // E·S overflows
        [](Inputs& i) { i.Pd = 1e308; },
    };
    for (const auto& fault : faults) {
        Inputs in = example();
        fault(in);
        std::vector<std::string> trace;
        EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
        EXPECT_TRUE(trace.empty());
    }
}

// The template's table: the record head, the inputs and the position in writer order (the sag
// ratio twice), the separator, the clearance.
TEST(LoadClearance, TableFieldsInWriterOrder) {
    const db::TableDef t = schema::loadClearanceTable();
    EXPECT_EQ(t.name, "F3索道对地");
    std::vector<std::string> names;
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    const std::vector<std::string> expected = {
        "序号", "编号", "计算日期", "档距 L(m)", "高差 h(m)", "低支架高度 H支架(m)", "最大档档距 Lmax(m)",
        "最大档承载索无载中央弛度比", "障碍物相对低支架距离 X(m)", "障碍物相对低支架地面高 H障(m)",
        "障碍物相对低支架地面高低", "承载索弹性模量 E(kN/cm2)", "承载索截面面积 S(cm2)", "最大单件时行走车自重 Pc(kN)",
        "承载索每米重 W承(N/m)", "牵引索每米重 W牵(N/m)", "单件最大荷载 Pd(kN)", "行走小车高度 b(m)", "货物高度 c(m)",
        "无载时最大档中央弛度比 So", "——————计算结果——————", "货物对地距离 y(m)"};
    EXPECT_EQ(names, expected);
    const db::TableDef* declared = schema::findTableDef("F3索道对地");
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->fields.size(), expected.size());
}

}  // namespace
}  // namespace kesta::calc::f::load_clearance

// The half-diagonal setting-out: the checks in record order with their messages, titles and
// focus, the worked examples and the borders of the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/g/half_diagonal_setting_out.h"
#include "platform/numbers/arith.h"
#include "schema/foundation_check_tables.h"
#include "schema/tables.h"

namespace kesta::calc::g::half_diagonal {
namespace {

// The inputs in record order.
Inputs inputs(double L, double M, double tgAlpha, double h, double H, double S, double D, double A, double delta) {
    return Inputs{L, M, tgAlpha, h, H, S, D, A, delta};
}

// The worked example: L 2, M 1, tgα 0.1, h 2, H 3, S 2, D 2.4, A 2.3, Δ 0.2.
Inputs worked() { return inputs(2, 1, 0.1, 2, 3, 2, 2.4, 2.3, 0.2); }

// The texts in the order Lo, Lo', L1, L1', L2, L2', L3, L3', L4, Lj, Lj'.
std::vector<std::string> texts(const Result& r) {
    std::vector<std::string> t;
    for (double v : {r.Lo, r.Lo1, r.L1, r.L11, r.L2, r.L21, r.L3, r.L31, r.L4, r.Lj, r.Lj1}) t.push_back(Text(v));
    return t;
}

TEST(HalfDiagonal, WorkedExamples) {
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> shown;
    };
    const Inputs negative = inputs(1, 0.5, 0.1, 1, 2, 2.4, 3, 1, 0.1);
    // By hand, √2 times: 2.5, 1.5, 2.7, 1.7, 3.2, 1.2, 3.5, 1.1, 2.3, 2.28, 2.3; and for the
    // second case 1.25, 0.75, 1.35, 0.85, 2.3, -0.1, 2.7, -0.3, 1.2, 1.19, 1.
    const Case cases[] = {
        {"worked example", worked(),
         {"3.536", "2.121", "3.818", "2.404", "4.525", "1.697", "4.950", "1.556", "3.253", "3.224", "3.253"}},
        {"inner slab corners beyond the centre peg", negative,
         {"1.768", "1.061", "1.909", "1.202", "3.253", "-0.141", "3.818", "-0.424", "1.697", "1.683", "1.414"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.in), std::nullopt) << c.what;
        EXPECT_EQ(texts(Compute(c.in)), c.shown) << c.what;
    }
}

TEST(HalfDiagonal, ChecksInRecordOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Change change;  // applied to the worked example
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        // Every box empty: L speaks first although it is the third box in tab order.
        {[](Inputs& i) { i = Inputs{}; }, " 请输入 基础半根开 L(m) ", "缺少参数", "Text_L"},
        {[](Inputs& i) { i.L = 0; }, " 请输入 基础半根开 L(m) ", "缺少参数", "Text_L"},
        {[](Inputs& i) { i.M = 0; i.tgAlpha = 0; }, " 请输入 基础立柱宽度 M(m) ", "缺少参数", "Text_M"},
        {[](Inputs& i) { i.M = 4; }, " 基础立柱宽度 M 不应大于 2倍L ", "参数错误", "Text_M"},
        {[](Inputs& i) { i.M = 5; }, " 基础立柱宽度 M 不应大于 2倍L ", "参数错误", "Text_M"},
        {[](Inputs& i) { i.tgAlpha = 0; i.h = 0; }, " 请输入 立柱单面坡度系数 tgα ", "缺少参数", "Text_tgα"},
        {[](Inputs& i) { i.h = 0; }, " 请输入 立柱高度 h(m) ", "缺少参数", "Text_h1"},
        {[](Inputs& i) { i.H = 0; }, " 请输入 基础全高 H(m) ", "缺少参数", "Text_H"},
        {[](Inputs& i) { i.H = 2; }, " 基础全高 H 应大于 立柱高度 h ", "参数错误", "Text_H"},
        {[](Inputs& i) { i.H = 1.5; }, " 基础全高 H 应大于 立柱高度 h ", "参数错误", "Text_H"},
        {[](Inputs& i) { i.S = 0; }, " 请输入 基础底板上平面宽度 S(m) ", "缺少参数", "Text_S"},
        {[](Inputs& i) { i.S = 1; }, " 基础底板上平面宽度 S 应大于 立柱宽度 M ", "参数错误", "Text_S"},
        {[](Inputs& i) { i.D = 0; }, " 请输入 基础底板下平面宽度 D(m) ", "缺少参数", "Text_D"},
        {[](Inputs& i) { i.D = 2; }, " 底板下平面宽度 D 应大于 S ", "参数错误", "Text_D"},
        {[](Inputs& i) { i.A = 0; }, " 请输入 角钢棱顶端半根开 A(m) ", "缺少参数", "Text_A"},
        {[](Inputs& i) { i.A = 2.51; }, " 角钢棱顶端半根开 A 不应大于 L+M/2 ", "参数错误", "Text_A"},
        {[](Inputs& i) { i.delta = 0; }, " 请输入 角钢定位预制块凸出基底高度 Δ(m) ", "缺少参数", "Text_Δ"},
        {[](Inputs& i) { i.delta = 3.01; }, " 角钢定位预制块凸出基底高度 Δ 不应大于 H ", "参数错误", "Text_Δ"},
    };
    for (const Case& c : cases) {
        Inputs in = worked();
        c.change(in);
        const auto failure = Check(in);
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, c.title) << c.message;
        EXPECT_EQ(failure->style, MessageStyle::Plain) << c.message;
        EXPECT_EQ(failure->focus, c.focus) << c.message;
    }
}

TEST(HalfDiagonal, BordersThatPass) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        const char* box;      // the result that shows it
        const char* shown;
    };
    const Case cases[] = {
        // A = L + M/2 = 2.5: Lj' is Lo, √2·2.5.
        {"A at L+M/2", [](Inputs& i) { i.A = 2.5; }, "Lj'", "3.536"},
        // Δ = H = 3: Lj is √2·(0.3 + 2 − 0.3) = √2·L.
        {"Δ at H", [](Inputs& i) { i.delta = 3; }, "Lj", "2.828"},
        // M just below 2·L: Lo' = √2·0.0005.
        {"M just below 2L", [](Inputs& i) { i.M = 3.999; i.S = 4.5; i.D = 5; i.A = 2; }, "Lo'", "0.001"},
    };
    for (const Case& c : cases) {
        Inputs in = worked();
        c.change(in);
        EXPECT_EQ(Check(in), std::nullopt) << c.what;
        const Result r = Compute(in);
        const std::string box = c.box;
        const double v = box == "Lj'" ? r.Lj1 : box == "Lj" ? r.Lj : r.Lo1;
        EXPECT_EQ(Text(v), c.shown) << c.what;
    }
    Inputs equal = worked();
    equal.A = 2.5;
    EXPECT_EQ(Compute(equal).Lj1, Compute(equal).Lo);
}

TEST(HalfDiagonal, HugeInputsAreARunTimeFailure) {
    Inputs in = worked();
    in.L = 1e308;
    in.M = 1e308;
    in.A = 1;
    in.S = 1.5e308;
    in.D = 1.7e308;
    EXPECT_EQ(Check(in), std::nullopt);
    EXPECT_THROW(Compute(in), common::ArithmeticError);
}

// The template's table: the record head, the separator, then the 20 fields in writer order.
TEST(HalfDiagonal, TableFieldsInWriterOrder) {
    const db::TableDef t = schema::halfDiagonalSettingOutTable();
    EXPECT_EQ(t.name, "G8立柱基础");
    std::vector<std::string> names;
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    const std::vector<std::string> expected = {
        "序号", "编号", "计算日期", "——————计算结果——————", "基础半根开 L(m)", "基础立柱宽度 M(m)", "单面坡度系数 tgα",
        "立柱高度 h(m)", "基础全高 H(m)", "基础底板上平面宽度 S(m)", "基础底板下平面宽度 D(m)", "角钢棱顶端半根开 A(m)",
        "角钢定位预制块凸出基底高度 Δ(m)", "立柱顶面内角至中心桩 Lo'(m)", "立柱顶面外角至中心桩 Lo(m)",
        "立柱底面内角至中心桩 L1'(m)", "立柱底面外角至中心桩 L1(m)", "底板顶面内角至中心桩 L2'(m)",
        "底板顶面外角至中心桩 L2(m)", "底板底面内角至中心桩 L3'(m)", "底板底面外角至中心桩 L3(m)",
        "底板底面中心至中心桩 L4(m)", "角钢棱顶端至中心桩 Lj'(m)", "角钢底板眼孔中心至中心桩 Lj(m)"};
    EXPECT_EQ(names, expected);
    ASSERT_TRUE(schema::findTableDef("G8立柱基础"));
    EXPECT_EQ(schema::findTableDef("G8立柱基础")->fields.size(), expected.size());
}

}  // namespace
}  // namespace kesta::calc::g::half_diagonal

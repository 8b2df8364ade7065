// Deep-hole blasting: the worked examples with their trace, the overdrill on both sides of
// H = 7, the coefficients of every grade, the checks in order, an overflow, and the record
// table with its numeric diameter.
#include <gtest/gtest.h>

#include <functional>

#include "calc/c/blast_deep_hole.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/blasting_tables.h"
#include "schema/tables.h"

namespace kesta::calc::c::deep_blast {
namespace {

// Fills every input the cases vary: d in millimetres, H in metres, the grade as its numeral sign
// with an optional letter.
Inputs make(const char* explosive, double d, double H, const char* grade) {
    Inputs in;
    in.explosive = explosive;
    in.d = d;
    in.H = H;
    in.grade = grade;
    return in;
}

// W, a, L, Q前中, Q前边, Q后中, Q后边 as shown.
std::vector<std::string> shown(const Result& r) {
    // Rounding to two decimals as text lets the cases state the figures as a reader sees them,
    // free of floating-point noise. The order must match the lists in WorkedExamples.
    std::vector<std::string> out;
    for (double v : {r.W, r.a, r.L, r.frontMiddle, r.frontEdge, r.rearMiddle, r.rearEdge})
        out.push_back(common::FormatPattern(v, "0.00"));
    return out;
}

// Follows whole calculations from the inputs to the shown figures and the trace. The cases cover
// both diameters, with H at 7 and at 14 for the larger one.
TEST(DeepBlast, WorkedExamples) {
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> shown;
        std::vector<std::string> trace;
    };
    // In each case a = 1.25 · W and Q前中 = E · q · W · H · a. The other three charges are multiples
    // of it, 1.25, 1.2 and 1.5 in the order shown: 16.3296 gives 20.41, 19.60 and 24.49.
    const Case cases[] = {
        // W = 36 · 60 / 1000, a = 2.7, Q前中 = 0.56 · 2.16 · 5 · 2.7 = 16.3296, L = 5 + 1.
        {"60 mm, grade Ⅲ", make("岩石硝胺 (2号)", 60, 5, "Ⅲ"),
         {"2.16", "2.70", "6.00", "16.33", "20.41", "19.60", "24.49"},
         {"E=1.000", "f=10.000", "k=36.000", "Q=0.560", "w1=2.160", "W2=2.160", "a=2.700", "超钻H=1.000"}},
        // W = 3.12, a = 3.9, Q前中 = 0.86 · 0.43 · 3.12 · 10 · 3.9 = 44.997, L = 10 + 0.7.
        {"80 mm, grade Ⅵ", make("梯恩梯", 80, 10, "Ⅵ"),
         {"3.12", "3.90", "10.70", "45.00", "56.25", "54.00", "67.50"},
         {"E=0.860", "f=2.000", "k=39.000", "Q=0.430", "w1=3.120", "W2=3.120", "a=3.900", "超钻H=0.700"}},
        // H = 7 takes the first overdrill column: 7 + 0.85. W = 3.12, a = 3.9,
        // Q前中 = 0.75 · 0.53 · 3.12 · 7 · 3.9 = 33.8568.
        {"80 mm at H = 7, grade Ⅲa", make("62%硝化甘油", 80, 7, "Ⅲa"),
         {"3.12", "3.90", "7.85", "33.86", "42.32", "40.63", "50.79"},
         {"E=0.750", "f=8.000", "k=39.000", "Q=0.530", "w1=3.120", "W2=3.120", "a=3.900", "超钻H=0.850"}},
        // H = 14 the second: 14 + 1.25. W = 32.5 · 0.08 = 2.6, a = 3.25,
        // Q前中 = 0.67 · 2.6 · 14 · 3.25 = 79.261.
        {"80 mm at H = 14, grade Ⅰ", make("岩石硝胺 (2号)", 80, 14, "Ⅰ"),
         {"2.60", "3.25", "15.25", "79.26", "99.08", "95.11", "118.89"},
         {"E=1.000", "f=20.000", "k=32.500", "Q=0.670", "w1=2.600", "W2=2.600", "a=3.250", "超钻H=1.250"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        // A fresh trace for each case, since the whole list is compared, its order included.
        std::vector<std::string> trace;
        // This call fills the trace, so it has to stand before the comparison of the trace.
        EXPECT_EQ(shown(Compute(c.in, trace)), c.shown);
        EXPECT_EQ(trace, c.trace);
    }
}

// k and q follow f (k 39 up to f 8, 36 at 10, 32.5 from 13; q 0.43 up to f 5, then 0.50, 0.53,
// 0.56, 0.65, 0.67); Δh the groups 1–3 / 4–5 / 6–8 / 10–20 of f.
TEST(DeepBlast, CoefficientsOfEveryGrade) {
    // One row for each grade. upTo7 and above7 are the overdrill in metres for H up to 7 and
    // beyond: grade Ⅲa drills 0.85 deeper at H = 7 and 1.0 deeper at H = 14.
    struct Row {
        const char* grade;
        double f, k, q, upTo7, above7;
    } rows[] = {
        {"Ⅰ", 20, 32.5, 0.67, 1.0, 1.25}, {"Ⅱ", 15, 32.5, 0.65, 1.0, 1.25}, {"Ⅲ", 10, 36, 0.56, 1.0, 1.25},
        {"Ⅲa", 8, 39, 0.53, 0.85, 1.0},   {"Ⅳ", 6, 39, 0.50, 0.85, 1.0},    {"Ⅳa", 5, 39, 0.43, 0.7, 0.85},
        {"Ⅴ", 4, 39, 0.43, 0.7, 0.85},    {"Ⅴa", 3, 39, 0.43, 0.6, 0.7},    {"Ⅵ", 2, 39, 0.43, 0.6, 0.7},
        {"Ⅵa", 1.5, 39, 0.43, 0.6, 0.7},  {"Ⅶ", 1, 39, 0.43, 0.6, 0.7},
    };
    // A grade added to the table or dropped from it stops the test here, so the rows below have to
    // be kept in step with it.
    ASSERT_EQ(Grades.size(), std::size(rows));
    for (const Row& r : rows) {
        const Grade* g = gradeOf(r.grade);
        // Stops before the null pointer would be read.
        ASSERT_TRUE(g) << r.grade;
        EXPECT_EQ(g->f, r.f) << r.grade;
        EXPECT_EQ(g->k, r.k) << r.grade;
        EXPECT_EQ(g->q, r.q) << r.grade;
        EXPECT_EQ(g->overdrillUpTo7, r.upTo7) << r.grade;
        EXPECT_EQ(g->overdrillAbove7, r.above7) << r.grade;
    }
    // A grade outside the table gives null. The second text is three Latin letters, not the single
    // sign Ⅲ, so it does not match either.
    EXPECT_EQ(gradeOf("Ⅷ"), nullptr);
    EXPECT_EQ(gradeOf("III"), nullptr);
}

// Shows which message wins when several inputs are wrong. The order is: explosive missing,
// diameter, H, grade, range of H for the diameter, and last an explosive that is not known.
// Several rows therefore break two things at once: without a grade and with H = 99, the missing
// grade is reported and not the range.
TEST(DeepBlast, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Change change;  // on the first worked example
        const char* message;
        const char* title;
        // The control that gets the focus; it is named only where H is at fault and is empty for
        // the other failures.
        const char* focus;
    };
    const Case cases[] = {
        {[](Inputs& i) { i = Inputs{}; }, " 请选择: 炸药名称 ", "缺少参数", ""},
        {[](Inputs& i) { i.d = 0; i.H = 0; }, " 请选择: 炮眼孔径 d(mm) ", "缺少参数", ""},
        {[](Inputs& i) { i.H = 0; i.grade = ""; }, " 请输入: 地面降低高度 H(m) ", "缺少参数", "Text_h"},
        {[](Inputs& i) { i.grade = ""; i.H = 99; }, " 请选择: 岩石等级 ", "缺少参数", ""},
        {[](Inputs& i) { i.H = 2.99; }, " 60mm炮眼孔径 地面降低高度 H 应在3～7m之间 ", "参数超出规定范围", "Text_h"},
        {[](Inputs& i) { i.H = 7.01; }, " 60mm炮眼孔径 地面降低高度 H 应在3～7m之间 ", "参数超出规定范围", "Text_h"},
        {[](Inputs& i) { i.d = 80; i.H = 6.99; }, " 80mm炮眼孔径 地面降低高度 H 应在7～14m之间 ", "参数超出规定范围",
         "Text_h"},
        {[](Inputs& i) { i.d = 80; i.H = 14.01; }, " 80mm炮眼孔径 地面降低高度 H 应在7～14m之间 ", "参数超出规定范围",
         "Text_h"},
        // An explosive none of the three: no title of its own.
        {[](Inputs& i) { i.explosive = "黑火药"; }, " 无对应项！ ", "", ""},
        {[](Inputs& i) { i.explosive = "黑火药"; i.H = 8; }, " 60mm炮眼孔径 地面降低高度 H 应在3～7m之间 ",
         "参数超出规定范围", "Text_h"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so the changes do not add up.
        Inputs in = make("岩石硝胺 (2号)", 60, 5, "Ⅲ");
        c.change(in);
        const auto failure = Check(in);
        // Without a failure there is nothing to compare, and reading it below would be undefined.
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, c.title) << c.message;
        EXPECT_EQ(failure->style, MessageStyle::Plain) << c.message;
        EXPECT_EQ(failure->focus, c.focus) << c.message;
    }
    // Both ends of both ranges pass.
    for (const auto& [d, H] : {std::pair{60.0, 3.0}, {60.0, 7.0}, {80.0, 7.0}, {80.0, 14.0}})
        EXPECT_EQ(Check(make("梯恩梯", d, H, "Ⅶ")), std::nullopt) << d << " " << H;
}

// Calls Compute directly, as Check would refuse such an H. The first charge would be 0.86 · 0.43 ·
// 3.12 · 1e308 · 3.9, about 4.5e308 and beyond the largest double of about 1.8e308; it has to end
// in an exception and not in an infinite figure.
TEST(DeepBlast, AnOverflowIsARunTimeFailure) {
    std::vector<std::string> trace;
    Inputs in = make("梯恩梯", 80, 1e308, "Ⅶ");
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

// Pins the names and the order of the record table's fields, so a renamed, moved or added field
// shows up here.
TEST(DeepBlast, TableFieldsInWriterOrderWithANumericDiameter) {
    const db::TableDef t = schema::deepHoleBlastingTable();
    EXPECT_EQ(t.name, "C5深孔爆破");
    std::vector<std::string> names;
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    const std::vector<std::string> expected = {
        "序号", "编号", "计算日期", "——————计算结果——————", "炸药名称", "炮眼孔径 d(mm)", "地面降低高度 H(m)",
        "岩石普氏等级", "最小抵抗线长度 W(m)", "炮眼间距 a(m)", "炮眼钻孔深度 L(m)", "单孔炸药用量 Q前中(kg)",
        "单孔炸药用量 Q前边(kg)", "单孔炸药用量 Q后中(kg)", "单孔炸药用量 Q后边(kg)"};
    EXPECT_EQ(names, expected);
    // Counted from 0, field 5 is the diameter and field 6 is H; a field inserted before them
    // shifts both numbers. The diameter is an integer, while H is kept as text.
    EXPECT_EQ(t.fields[5].type, db::FieldType::Integer);
    EXPECT_EQ(t.fields[6].type, db::FieldType::Text);
    // The table must also be found by its name among the schema's tables, and with the same number
    // of fields, 15.
    ASSERT_TRUE(schema::findTableDef("C5深孔爆破"));
    EXPECT_EQ(schema::findTableDef("C5深孔爆破")->fields.size(), expected.size());
}

}  // namespace
}  // namespace kesta::calc::c::deep_blast

/*
 * Checks the wire length of a tension section, from the user's choices and the span table to the
 * texts that are shown, and the layout of the table that stores such results. Calculate takes the
 * inputs and the rows together and returns an Outcome with either a result or a Failure. The
 * helpers supply one valid set of inputs and one valid table, and a case changes just what it
 * needs. Data that breaks the arithmetic throws common::ArithmeticError instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/l/line_length.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/line_length_table.h"
#include "schema/tables.h"

namespace kesta::calc::l::line_length {
namespace {

// Towers 5 .. 8: the spans and height differences to the next tower; tower 8 closes the
// section and carries none.
std::vector<SpanRow> fourTowers() { return {{"5", "300", "10"}, {"6", "320", "0"}, {"7", "280", "-15"}, {"8", "", ""}}; }

// The ground wire of 2.8498 N/m and 37.17 mm² at 60 MPa, from tower 5 to tower 8.
Inputs groundWire(const std::string& start = "5", const std::string& end = "8") {
    Inputs in;
    // Each tower is passed as text and as a number. Rows are matched by number, so "0005" finds
    // tower 5, while the not-found messages quote the text as typed, such as "9.0".
    in.startText = start;
    in.endText = end;
    in.start = common::LeadingNumber(start);
    in.end = common::LeadingNumber(end);
    in.wireText = "地线";
    in.stress = 60;
    // The specific load γ is weight over cross-section, here 2.8498 / 37.17 = 0.07667 N/(m·mm²).
    // Both have to be set, as a zero in either one makes Calculate throw.
    in.wireWeight = 2.8498;
    in.wireArea = 37.17;
    return in;
}

// The worked examples, with the lengths summed by hand from √(h² + (2σ/γ · sinh(γl/(2σ)))²).
TEST(LineLength, WorkedExamples) {
    struct Case {
        const char* name;
        Inputs in;
        std::vector<SpanRow> rows;
        double length;
        const char* lengthText;
        const char* spanText;
    };
    Inputs single = groundWire("1", "2");
    single.wireWeight = 3.5;  // γ = 0.035 N/(m·mm²)
    single.wireArea = 100;
    Inputs conductor = groundWire();
    conductor.wireText = "导线";
    conductor.wireWeight = 9.0437;
    conductor.wireArea = 275.96;
    conductor.stress = 55.5;
    std::vector<SpanRow> endSpanZero = fourTowers();
    // The end tower's row is where the section stops, so neither its span of 0 nor its height of 3
    // may count.
    endSpanZero[3] = {"8", "0", "3"};
    std::vector<SpanRow> padded = fourTowers();
    // The extra first row moves the section down by one row and holds a span that is not a number.
    // The result must stay the same, as spans are judged only inside the section.
    padded.insert(padded.begin(), {"4", "abc", ""});
    padded.push_back({"9", "", ""});
    const Case cases[] = {
        // (2σ/γ)·sinh(γl/(2σ)) = 3428.5714 · sinh(0.0291667) = 100.0142
        {"one span of 100 m", single, {{"1", "100", ""}, {"2", "", ""}}, 100.01417884, "100.014", "100.000"},
        // 300.6154 + 320.0922 + 281.4276: the rows of towers 5, 6 and 7
        {"towers 5 to 8", groundWire(), fourTowers(), 906.13519371, "906.135", "900.000"},
        {"the end row's span 0 is not used", groundWire(), endSpanZero, 906.13519371, "906.135", "900.000"},
        {"rows outside the section are not read", groundWire(), padded, 906.13519371, "906.135", "900.000"},
        {"leading zeros match by number", groundWire("0005", "08"), fourTowers(), 906.13519371, "906.135", "900.000"},
        {"the conductor at 55.5 MPa", conductor, fourTowers(), 901.75513973, "901.755", "900.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = Calculate(c.in, c.rows);
        ASSERT_FALSE(out.failure) << out.failure->message;
        // The text shows three decimals, which could hide a small error in the formula, so the
        // number itself is held to 1e-7.
        EXPECT_NEAR(out.result.length, c.length, 1e-7);
        EXPECT_EQ(out.result.lengthText, c.lengthText);
        EXPECT_EQ(out.result.totalSpanText, c.spanText);
    }
}

TEST(LineLength, ChecksInOrderWithMessageTitleAndFocus) {
    struct Case {
        const char* name;
        Inputs in;
        std::vector<SpanRow> rows;
        Failure expected;
    };
    auto with = [](auto change) {
        // Every case starts from a fresh copy of valid inputs, so nothing carries over from one to
        // the next.
        Inputs in = groundWire();
        change(in);
        return in;
    };
    auto rows = [](auto change) {
        std::vector<SpanRow> r = fourTowers();
        change(r);
        return r;
    };
    const auto info = MessageStyle::Information;
    // The cases before the missing rows also have an empty table, which shows that the input boxes
    // are checked first. Likewise the row without a tower number comes with a repeated tower 5,
    // and the missing number wins. The last two values are the grid row, counted from 1, and the
    // column, 0 for the tower number and 1 for the span; 0 and 0 also stand for no particular
    // cell. Repeated towers are named by value, so 12.50 reads 12.5. A span must be a number as a
    // whole: "280m" is refused and not read as 280.
    const Case cases[] = {
        {"no start", with([](Inputs& in) { in.start = 0; in.end = 0; in.stress = 0; }), {},
         {" 请选择开始杆号 ", "缺少参数", info, "Text开始杆号", 0, 0}},
        {"no end", with([](Inputs& in) { in.end = 0; in.wireText.clear(); }), {},
         {" 请选择结束杆号 ", "缺少参数", info, "Text结束杆号", 0, 0}},
        {"no wire", with([](Inputs& in) { in.wireText.clear(); in.stress = 0; }), {},
         {" 请选择张紧架空线 ", "缺少参数", info, "", 0, 0}},
        {"no stress", with([](Inputs& in) { in.stress = 0; }), {},
         {" 请输入:架空线水平应力(Mpa) ", "缺少参数", info, "Text应力", 0, 0}},
        {"no rows", groundWire(), {}, {" 请在档距表中输入参数 ", "缺参数", info, "DBGrid", 0, 0}},
        {"a row without tower number", groundWire(), rows([](auto& r) { r[2].towerNo.clear(); r[3].towerNo = "5"; }),
         {" 档距表中缺少杆号 ", "缺参数", info, "DBGrid", 3, 0}},
        {"12 and 12.0 are one tower", groundWire(), rows([](auto& r) { r[0].towerNo = "12"; r[3].towerNo = "12.0"; }),
         {" 杆号 12 重复! ", "检验", info, "DBGrid", 0, 0}},
        {"the first pair is reported", groundWire(),
         rows([](auto& r) { r[0].towerNo = "12.5"; r[1].towerNo = "7"; r[3].towerNo = "12.50"; }),
         {" 杆号 12.5 重复! ", "检验", info, "DBGrid", 0, 0}},
        // Pairs away from the first row: the last two rows (towers 1 to 3 would otherwise sum
        // to 701 m), and a pair of the second row found before a later neighbouring pair.
        {"a pair in the last two rows", groundWire("1", "3"),
         {{"1", "300", "0"}, {"2", "400", "10"}, {"3", "350", "0"}, {"3", "", ""}},
         {" 杆号 3 重复! ", "检验", info, "DBGrid", 0, 0}},
        {"a pair of inner rows", groundWire(), rows([](auto& r) { r[2].towerNo = "6.0"; }),
         {" 杆号 6 重复! ", "检验", info, "DBGrid", 0, 0}},
        {"the second row's pair before a neighbouring one", groundWire(),
         {{"5", "300", "10"}, {"9", "320", "0"}, {"6", "280", "-15"}, {"6", "250", "0"}, {"9", "", ""}},
         {" 杆号 9 重复! ", "检验", info, "DBGrid", 0, 0}},
        {"start not found", with([](Inputs& in) { in.startText = "99"; in.start = 99; in.endText = "98"; in.end = 98; }),
         fourTowers(), {" 找不到开始杆号“99” ", "参数错误", info, "", 0, 0}},
        {"end not found", groundWire("5", "9.0"), fourTowers(), {" 找不到结束杆号“9.0” ", "参数错误", info, "", 0, 0}},
        {"start equals end", groundWire("6", "6"), fourTowers(),
         {" 结束杆号应在开始杆号之后! ", "参数错误", info, "Text结束杆号", 0, 0}},
        {"end before start", groundWire("8", "5"), fourTowers(),
         {" 结束杆号应在开始杆号之后! ", "参数错误", info, "Text结束杆号", 0, 0}},
        {"a span of 0 inside the section", groundWire(), rows([](auto& r) { r[1].span = "0"; }),
         {"6 杆档距无效! ", "参数错误", info, "DBGrid", 2, 1}},
        {"an empty span", groundWire(), rows([](auto& r) { r[0].span.clear(); }),
         {"5 杆档距无效! ", "参数错误", info, "DBGrid", 1, 1}},
        {"a span that is no number", groundWire(), rows([](auto& r) { r[2].span = "280m"; r[0].towerNo = "05"; }),
         {"7 杆档距无效! ", "参数错误", info, "DBGrid", 3, 1}},
        {"a negative span", groundWire(), rows([](auto& r) { r[2].span = "-280"; }),
         {"7 杆档距无效! ", "参数错误", info, "DBGrid", 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = Calculate(c.in, c.rows);
        ASSERT_TRUE(out.failure);
        EXPECT_EQ(*out.failure, c.expected);
        // A failure must leave the result text empty, so no length stands beside the message.
        EXPECT_EQ(out.result.lengthText, "");
    }
}

TEST(LineLength, RunTimeFailures) {
    std::vector<SpanRow> many;
    // 101 rows exceed the table's limit by one; the same list is shortened later to test the limit
    // itself.
    for (int i = 1; i <= 101; ++i) many.push_back({std::to_string(i), "100", ""});
    struct Case {
        const char* name;
        Inputs in;
        std::vector<SpanRow> rows;
    };
    Inputs noWire = groundWire();
    // With weight and area both 0 the specific load would be 0 / 0. An area of 0 alone divides the
    // weight by zero. A weight of 0 alone gives γ = 0, which fails later, where 2σ/γ is formed.
    noWire.wireWeight = 0;
    noWire.wireArea = 0;
    Inputs noArea = groundWire();
    noArea.wireArea = 0;
    Inputs noWeight = groundWire();
    noWeight.wireWeight = 0;
    std::vector<SpanRow> huge = fourTowers();
    // 1E39 is a valid double but too large for a single, whose range ends near 3.4E38.
    huge[0].towerNo = "1E39";
    const Case cases[] = {
        {"more than 100 rows", groundWire("1", "101"), many},
        {"no wire data loaded", noWire, fourTowers()},
        {"a cross-section of 0", noArea, fourTowers()},
        {"a specific load of 0", noWeight, fourTowers()},
        {"a tower number beyond the single range", groundWire(), huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Calculate(c.in, c.rows), common::ArithmeticError);
    }
    // A hundred rows are read.
    many.pop_back();
    // Exactly 100 rows still work, with the section running from the first row to the last.
    EXPECT_FALSE(Calculate(groundWire("1", "100"), many).failure);
    EXPECT_EQ(RuntimeFailure(), (Failure{"数据有误,无法继续计算!", "参数错误", MessageStyle::Information, "", 0, 0}));
}

TEST(LineLengthTable, FieldsInWriterOrder) {
    const db::TableDef t = schema::lineLengthTable();
    EXPECT_EQ(t.name, "L1线长计算");
    std::vector<std::string> names;
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    // The whole list is compared, so moving a field fails the test just as renaming one does.
    EXPECT_EQ(names, (std::vector<std::string>{"序号", "编号", "计算日期", schema::ResultSeparator, "耐张段起始杆号",
                                               "耐张段末端杆号", "张紧对象", "紧线水平应力(Mpa)", "线长(m)",
                                               "总水平档距(m)"}));
    // The table must also be found by its name. The assertion stops the test here if it is not,
    // because the next line dereferences the result.
    ASSERT_TRUE(schema::findTableDef("L1线长计算"));
    EXPECT_EQ(schema::findTableDef("L1线长计算")->fields.size(), t.fields.size());
}

}  // namespace
}  // namespace kesta::calc::l::line_length

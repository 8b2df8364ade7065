// The trapezoidal formwork: the worked examples, the checks of the list in order with their
// messages, titles and grid cells, the run-time failures, the normalisation of a row when the
// grid loses the focus, and the list table's fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/g/trapezoidal_formwork.h"
#include "platform/numbers/number_text.h"
#include "schema/formwork_tables.h"
#include "schema/tables.h"

namespace kesta::calc::g::formwork {
namespace {

using Texts = std::vector<std::string>;

// The panels are compared as texts with three decimals, in the order H1 to H4, then L1 to L4.
Texts texts(const Panels& p) {
    Texts t;
    for (double v : p) t.push_back(common::FormatPattern(v, "0.000"));
    return t;
}

// A nullptr leaves the dimension without a value (Null), which Calculate treats as a run-time
// failure, whereas "" is a missing entry that it refuses with a message.
Row row(std::optional<std::string> id, const char* a, const char* b, const char* x, const char* y, const char* H) {
    Row r;
    r.id = std::move(id);
    const char* dims[5] = {a, b, x, y, H};
    for (std::size_t k = 0; k < 5; ++k)
        if (dims[k]) r.dims[k] = std::string(dims[k]);
    return r;
}

// This row passes all the checks: b − a = 1 leaves room for both x = 0.3 and y = 0.4.
Row good(const std::string& id) { return row(id, "1", "2", "0.3", "0.4", "1.2"); }

// With c1 = b − a − x and c2 = b − a − y, the heights combine H with one offset: y for H1, x for
// H2, c2 for H3, c1 for H4. The lengths combine H with two: x and y for L1, x and c2 for L2, c1
// and c2 for L3, c1 and y for L4. In the first case L3 = √(1.44 + 0.49 + 0.36) = √2.29 = 1.513.
TEST(Formwork, WorkedExamples) {
    struct Case {
        double a, b, x, y, H;
        Texts panels;  // H1 H2 H3 H4 L1 L2 L3 L4
    } cases[] = {
        // c1 = 0.7, c2 = 0.6: √1.6, √1.53, √1.8, √1.93, √1.69, √1.89, √2.29, √2.09.
        {1, 2, 0.3, 0.4, 1.2, {"1.265", "1.237", "1.342", "1.389", "1.300", "1.375", "1.513", "1.446"}},
        // x = b − a: c1 = 0, so panel 4 stands upright (H4 = H); √2.44, √2.6, √2.8.
        {1, 2, 1, 0.4, 1.2, {"1.265", "1.562", "1.342", "1.200", "1.612", "1.673", "1.342", "1.265"}},
        // y = b − a as well: c2 = 0 too, the top face sits in the far corner.
        {0.5, 1.5, 1, 1, 2, {"2.236", "2.236", "2.000", "2.000", "2.449", "2.236", "2.000", "2.236"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(texts(Compute(c.a, c.b, c.x, c.y, c.H)), c.panels);
    }
}

// F2 stays ahead of F1: the results follow the rows as given and are not sorted by identifier.
// Index 7 is L4 and index 0 is H1.
TEST(Formwork, EveryRowIsComputedInGridOrderUnderItsTrimmedIdentifier) {
    const Outcome out = Calculate({row(" F2 ", "1", "2", "0.3", "0.4", "1.2"), row("F1", "0.5", "1.5", "1", "1", "2")});
    ASSERT_FALSE(out.refusal);
    EXPECT_FALSE(out.runtimeFailure);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[0].id, "F2");
    EXPECT_EQ(texts(out.lines[0].panels)[7], "1.446");
    EXPECT_EQ(out.lines[1].id, "F1");
    EXPECT_EQ(texts(out.lines[1].panels)[0], "2.236");
}

// The checks run in passes over the whole list: first the identifiers of all rows, then
// duplicates, then the dimensions row by row. Within a row the five values must be present before
// b is compared with a, and then x and y with b − a.
TEST(Formwork, ChecksInOrder) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        CalcFailure failure;
    };
    // Column 1 is the identifier and columns 3 to 7 are a, b, x, y and H. Duplicates do not use
    // this helper, because their failure names neither a focus nor a cell.
    const auto grid = [](std::string text, const char* title, MessageStyle style, int r, int c) {
        return CalcFailure{std::move(text), title, style, "DBGrid", r, c};
    };
    const MessageStyle I = MessageStyle::Information, P = MessageStyle::Plain;
    // The offsets may equal b − a: x = 1 passes with a = 1 and b = 2, so that case reaches the
    // check of y, while 1.01 is refused. For duplicates, the pair whose first member comes
    // earliest is reported, so B in rows 1 and 4 goes before A in rows 2 and 3.
    const Case cases[] = {
        {"no row", {}, grid(" 请输入: 基础尺寸 ", "缺少参数", P, 0, 0)},
        {"empty identifier in row 3, before the duplicates of rows 1 and 2",
         {good("A"), good("A"), row(std::nullopt, "1", "2", "0.3", "0.4", "1.2")},
         grid(" 第 3 行缺少编号 ", "缺少参数", P, 3, 1)},
        {"blanks only", {good("A"), row("   ", "0", "0", "0", "0", "0")}, grid(" 第 2 行缺少编号 ", "缺少参数", P, 2, 1)},
        {"a trailing blank", {good("A1"), good("B"), good("A1 ")}, {" 基础编号 A1重复! ", "检验", I, "", 0, 0}},
        {"first pair first", {good("B"), good("A"), good("A"), good("B")}, {" 基础编号 B重复! ", "检验", I, "", 0, 0}},
        // The list's unique identifier ignores letter case, so the check does too.
        {"letter case", {good("A1"), good("B"), good("a1")}, {" 基础编号 A1重复! ", "检验", I, "", 0, 0}},
        {"letter case, first of the pair named", {good("f2"), good("F2")}, {" 基础编号 f2重复! ", "检验", I, "", 0, 0}},
        {"duplicates before dimensions", {row("A", "0", "0", "0", "0", "0"), good("A")}, {" 基础编号 A重复! ", "检验", I, "", 0, 0}},
        {"a", {good("F0"), row("F1", "0", "2", "0.3", "0.4", "1.2")}, grid("请输入F1 号基础 a(m) ", "缺少参数", I, 2, 3)},
        {"a as text", {row("F1", "abc", "2", "0.3", "0.4", "1.2")}, grid("请输入F1 号基础 a(m) ", "缺少参数", I, 1, 3)},
        {"b", {row("F1", "1", "", "0.3", "0.4", "1.2")}, grid("请输入F1 号基础 b(m) ", "缺少参数", I, 1, 4)},
        {"x = 0 is missing", {row("F1", "1", "2", "0", "0.4", "1.2")}, grid("请输入F1 号基础 x(m) ", "缺少参数", I, 1, 5)},
        {"y", {row("F1", "1", "2", "0.3", "0.", "1.2")}, grid("请输入F1 号基础 y(m) ", "缺少参数", I, 1, 6)},
        {"H", {row("F1", "1", "2", "0.3", "0.4", "0")}, grid("请输入F1 号基础 H(m) ", "缺少参数", I, 1, 7)},
        {"b = a", {row("F1", "1", "1", "0.3", "0.4", "1.2")}, grid("F1 号基础 b 应大于 a ", "参数无效", I, 1, 4)},
        {"b < a before x", {row("F1", "2", "1", "5", "5", "1.2")}, grid("F1 号基础 b 应大于 a ", "参数无效", I, 1, 4)},
        {"x too large", {row("F1", "1", "2", "1.01", "0.4", "1.2")}, grid("F1 号基础 x 太大 ", "参数无效", I, 1, 5)},
        {"y too large", {row("F1", "1", "2", "1", "1.5", "1.2")}, grid("F1 号基础 y 太大 ", "参数无效", I, 1, 6)},
        {"row 1 whole before row 2", {row("F1", "1", "2", "0.3", "3", "1.2"), row("F2", "0", "0", "0", "0", "0")},
         grid("F1 号基础 y 太大 ", "参数无效", I, 1, 6)},
        {"trimmed identifier in the message", {row(" F7 ", "1", "2", "0.3", "0.4", "")},
         grid("请输入F7 号基础 H(m) ", "缺少参数", I, 1, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Calculate(c.rows);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(*out.refusal, c.failure);
        EXPECT_FALSE(out.runtimeFailure);
        // A refusal leaves no results, even when a good row precedes the faulty one.
        EXPECT_TRUE(out.lines.empty());
    }
}


// How many lines survive depends on when the fault arises. A Null dimension in row 2 is met during
// the checks, before a row is computed, so nothing is kept; an overflow arises while computing row
// 2, so the line of row 1 stays.
TEST(Formwork, RunTimeFailures) {
    std::vector<Row> full(MaxRows, good("F"));
    // Distinct identifiers keep the list of MaxRows rows clear of the duplicate check.
    for (int i = 0; i < MaxRows; ++i) full[static_cast<std::size_t>(i)].id = "F" + std::to_string(i + 1);
    std::vector<Row> tooMany = full;
    // The name F101 and the index 100 below rest on MaxRows being 100; changing that limit means
    // changing both.
    tooMany.push_back(good("F101"));
    // A missing identifier would normally be refused with a message. Expecting a run-time failure
    // here pins down that the row count fails first.
    std::vector<Row> tooManyWithGap = tooMany;
    tooManyWithGap[100].id = std::nullopt;  // the 101st row is never reached
    // The two large numbers fail differently: 1E400 is beyond the range of a double when read,
    // while 1E200 can be read but overflows once squared.
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::size_t linesKept;
    } cases[] = {
        {"101 rows", tooMany, 0},
        {"101 rows, the last without identifier", tooManyWithGap, 0},
        {"a dimension with no value", {good("F1"), row("F2", "1", nullptr, "0.3", "0.4", "1.2")}, 0},
        {"a number beyond the range", {row("F1", "1E400", "2", "0.3", "0.4", "1.2")}, 0},
        {"an overflow in the second row", {good("F1"), row("F2", "1", "1E200", "0.3", "0.4", "1.2")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Calculate(c.rows);
        EXPECT_FALSE(out.refusal);
        EXPECT_TRUE(out.runtimeFailure);
        EXPECT_EQ(out.lines.size(), c.linesKept);
    }
    // A full list is computed.
    const Outcome out = Calculate(full);
    // Exactly MaxRows rows are still accepted, so the limit is inclusive.
    EXPECT_FALSE(out.runtimeFailure);
    EXPECT_EQ(out.lines.size(), static_cast<std::size_t>(MaxRows));
}

// Identifiers lose their outer blanks but keep inner ones, and Null stays Null. A dimension loses
// its sign, trailing text and trailing zeros, so "-12.50" becomes "12.5". Null becomes "0", an
// empty text stays empty, and "0" becomes "0.", which the checks still read as a missing value.
TEST(Formwork, ARowAsTheGridLeavesIt) {
    struct Case {
        std::optional<std::string> id, dim;
        std::optional<std::string> idAfter, dimAfter;
    } cases[] = {
        {"  A1  ", "-0.5", "A1", "0.5"},
        {"B 2", "2abc", "B 2", "2"},
        {std::nullopt, std::nullopt, std::nullopt, "0"},
        {"   ", "", "", ""},
        {"C", "0", "C", "0."},
        {"D", "-12.50", "D", "12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.value_or("<null>") + " / " + c.dim.value_or("<null>"));
        Row r;
        r.id = c.id;
        // The same text goes into all five dimensions, so the loop below shows that they follow
        // one rule.
        r.dims.fill(c.dim);
        const Row n = Normalised(r);
        EXPECT_EQ(n.id, c.idAfter);
        for (const auto& d : n.dims) EXPECT_EQ(d, c.dimAfter);
    }
}

TEST(Formwork, TheListAndItsWorkTableHaveTheSameFields) {
    // The order counts as well as the names. The dashed heading between H and H1 is itself a field
    // of the table, so it must stay in the list.
    const std::vector<std::string> expected = {
        "序号", "编号", "计算日期", "基础顶面宽 a(m)", "基础底面宽 b(m)", "顶面内侧顶角偏移量 x(m)",
        "顶面内侧顶角偏移量 y(m)", "基础高度 H(m)", "——————计算结果——————", "模板高度 H1(m)", "模板高度 H2(m)",
        "模板高度 H3(m)", "模板高度 H4(m)", "模板斜边长 L1(m)", "模板斜边长 L2(m)", "模板斜边长 L3(m)", "模板斜边长 L4(m)"};
    for (const char* name : {"G11基础模板", "基础模板"}) {
        SCOPED_TRACE(name);
        const db::TableDef* t = schema::findTableDef(name);
        // Without this assertion an unknown table name would lead to a null pointer being
        // dereferenced in the loop below.
        ASSERT_TRUE(t);
        std::vector<std::string> fields;
        for (const auto& f : t->fields) fields.push_back(f.name);
        EXPECT_EQ(fields, expected);
    }
    // The work table keeps its rows in the order they were typed: no index.
    EXPECT_TRUE(schema::findTableDef("基础模板")->indexes.empty());
}

}  // namespace
}  // namespace kesta::calc::g::formwork

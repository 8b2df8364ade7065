/*
 * Checks the representative span computed from a list of span lengths and height differences typed
 * as cell text. Calculate takes the span count and the cells, and returns either a Result with
 * three-decimal text or a Failure that points at a grid cell. Numbers out of range raise
 * ArithmeticError instead, with RuntimeFailure giving the message to show. The record field names
 * built from a span number are checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "calc/k/ruling_span.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::k::ruling_span {
namespace {

// The cells stay as text so that the cases also cover how they are read; an empty height counts as
// level.
struct WorkedCase {
    const char* name;
    std::vector<SpanCells> spans;
    const char* expected;
};

TEST(RulingSpan, WorkedExamples) {
    const WorkedCase cases[] = {
        {"two level spans", {{"100", ""}, {"200", "0"}}, "173.205"},
        {"one inclined span gives its own length", {{"300", "40"}}, "300.000"},
        {"three inclined spans", {{"350", "20"}, {"420", "35"}, {"280", "10"}}, "363.603"},
        {"the same spans level", {{"350", ""}, {"420", ""}, {"280", ""}}, "363.731"},
        // The cells are read by their leading number, and the sign of h never matters.
        {"negative height difference", {{"350", "-20"}, {"420", "-35"}, {"280", "10"}}, "363.603"},
        {"cells with trailing text", {{"100m", "x"}, {" 2 00", ""}}, "173.205"},
    };
    for (const WorkedCase& c : cases) {
        Outcome o = Calculate(std::to_string(c.spans.size()), c.spans);
        ASSERT_TRUE(std::holds_alternative<Result>(o)) << c.name;
        EXPECT_EQ(std::get<Result>(o).text, c.expected) << c.name;
    }
}

// Three decimals are kept even when zero, a leading zero is written before the point, and no
// thousands separator appears.
TEST(RulingSpan, TextFormat) {
    const std::pair<double, const char*> cases[] = {
        {173.20508075688772, "173.205"}, {0.5, "0.500"}, {12345.6785, "12345.679"}, {123456.0, "123456.000"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(RulingSpanText(v), text) << v;
}

std::vector<SpanCells> elevenSpansThenAnEmptyOne() {
    std::vector<SpanCells> spans(11, SpanCells{"100", ""});
    // The height alone does not make the twelfth span count as filled in; only its length matters.
    spans.push_back(SpanCells{"", "3"});
    return spans;
}

// The count is checked before the cells, then the first span whose length reads as zero is
// reported, so "abc", "0" and an empty cell are treated alike. Rows are numbered from 1, and
// column 1 is the length.
TEST(RulingSpan, ChecksInOrder) {
    struct Case {
        const char* name;
        std::string count;
        std::vector<SpanCells> spans;
        Failure expected;
    };
    const Case cases[] = {
        {"no span count", "", {{"100", ""}}, {" 请输入档数 ", "缺少参数", MessageStyle::Information, "", 0, 0}},
        {"second length empty", "3", {{"100", ""}, {"", "5"}, {"200", ""}},
         {" 请输入 2 号档距!", "参数错误", MessageStyle::Information, "MSFlexGrid1", 2, 1}},
        {"second length zero", "3", {{"100", ""}, {"0", "5"}, {"200", ""}},
         {" 请输入 2 号档距!", "参数错误", MessageStyle::Information, "MSFlexGrid1", 2, 1}},
        {"first of two missing", "3", {{"abc", ""}, {"", ""}, {"200", ""}},
         {" 请输入 1 号档距!", "参数错误", MessageStyle::Information, "MSFlexGrid1", 1, 1}},
        {"span number without leading zeros", "12", elevenSpansThenAnEmptyOne(),
         {" 请输入 12 号档距!", "参数错误", MessageStyle::Information, "MSFlexGrid1", 12, 1}},
    };
    for (const Case& c : cases) {
        Outcome o = Calculate(c.count, c.spans);
        ASSERT_TRUE(std::holds_alternative<Failure>(o)) << c.name;
        const Failure& f = std::get<Failure>(o);
        EXPECT_EQ(f.message, c.expected.message) << c.name;
        EXPECT_EQ(f.title, c.expected.title) << c.name;
        EXPECT_EQ(f.style, c.expected.style) << c.name;
        EXPECT_EQ(f.focus, c.expected.focus) << c.name;
        EXPECT_EQ(f.row, c.expected.row) << c.name;
        EXPECT_EQ(f.column, c.expected.column) << c.name;
        // Without a count the expected row is 0 and no cell is at fault, so there is no span
        // number to compare.
        if (!c.count.empty()) {
            EXPECT_EQ(FirstSpanWithoutLength(c.spans), c.expected.row) << c.name;
        }
    }
    const std::vector<SpanCells> full = {{"100", ""}, {"200", ""}};
    EXPECT_EQ(FirstSpanWithoutLength(full), std::nullopt);
}

TEST(RulingSpan, ArithmeticFaultsRaise) {
    // A cell beyond the double range is an overflow as it is read, before any later span.
    const std::vector<SpanCells> overflowCell = {{"1e400", ""}, {"", ""}};
    EXPECT_THROW(Calculate("2", overflowCell), common::ArithmeticError);
    const std::vector<SpanCells> overflowHeight = {{"100", "1e400"}, {"", ""}};
    // Heights are read along with their own row, so this overflow comes before the missing length
    // of span 2 is reported.
    EXPECT_THROW(Calculate("2", overflowHeight), common::ArithmeticError);
    // Cubes of lengths near the double range overflow instead of giving Inf.
    const std::vector<SpanCells> huge = {{"1e200", ""}};
    EXPECT_THROW(Calculate("1", huge), common::ArithmeticError);
    // An empty list has no length to divide by and must raise, not return NaN.
    EXPECT_THROW(RulingSpan({}), common::ArithmeticError);
    const Failure r = RuntimeFailure();
    EXPECT_EQ(r.message, "数据有误,无法继续计算!");
    EXPECT_EQ(r.title, "参数错误");
    EXPECT_EQ(r.style, MessageStyle::Information);
}

// Numbers are joined without padding or spaces, and the record table is searched by these names,
// so a change here must be made in the table definition too.
TEST(RulingSpan, RecordFieldNames) {
    EXPECT_EQ(SpanLengthField(1), "档距 L1(m)");
    EXPECT_EQ(SpanHeightField(1), "高差 h1(m)");
    EXPECT_EQ(SpanLengthField(30), "档距 L30(m)");
    EXPECT_EQ(SpanHeightField(30), "高差 h30(m)");
}

}  // namespace
}  // namespace kesta::calc::k::ruling_span

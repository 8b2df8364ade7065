/*
 * Checks how a Value turns into text, numbers and bytes, and how table definitions compare names
 * and give field sizes. Most tests run a table of inputs through one conversion and print the
 * input when a row fails. No database is opened; values and definitions are built in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/db/tabledef.h"
#include "platform/db/value.h"

namespace kesta::db {
namespace {

// A double is written with at most 15 significant digits, so 0.1 + 0.2 gives "0.3". The exponent
// form starts at 1E+15 and below 0.0001, with at least two exponent digits. The integer
// 9007199254740993 is 2^53 + 1, which no double can hold, so integers must not pass through one.
TEST(DbValue, TextOfNumbers) {
    struct Case {
        Value v;
        const char* text;
    };
    const Case cases[] = {
        {Value(), ""},
        {Value(""), ""},
        {Value(0), "0"},
        {Value(-3), "-3"},
        {Value(std::int64_t{9007199254740993}), "9007199254740993"},
        {Value(0.1), "0.1"},
        {Value(2.5), "2.5"},
        {Value(-3.0), "-3"},
        {Value(-0.0), "0"},
        {Value(1e15), "1E+15"},
        {Value(1.5e20), "1.5E+20"},
        {Value(123456789012345.0), "123456789012345"},
        {Value(0.1 + 0.2), "0.3"},
        {Value(1.0 / 3.0), "0.333333333333333"},
        {Value(2.0 / 3.0), "0.666666666666667"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1E-05"},
        {Value(-1.25e-7), "-1.25E-07"},
        {Value(1e100), "1E+100"},
        {Value(999999999999999.4), "999999999999999"},
        {Value(9999999999999999.0), "1E+16"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.v.toText(), c.text) << c.text;
    // The length is given because a zero byte would otherwise end the literal after "a".
    EXPECT_EQ(Value(Bytes{'a', 0, 'b'}).toText(), std::string("a\0b", 3));
}

// Reading stops at the first character that cannot continue the number, and an unfinished exponent
// is dropped: "1e+" gives 1. Blanks are skipped even between digits, so "1 2" is 12.
// 123456789012345678 has no exact double, so its integer has to come from the digits. A value too
// large for an integer, such as 1e400, gives the largest one.
TEST(DbValue, LeadingNumberOfText) {
    struct Case {
        const char* text;
        double d;
        std::int64_t i;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"12", 12, 12},
        {"  -3.5xyz", -3.5, -4},  // halves to even
        {"2.5", 2.5, 2},
        {"3.5", 3.5, 4},
        {"+.5", 0.5, 0},
        {"1.2.3", 1.2, 1},
        {"1e3", 1000, 1000},
        {"1E-2", 0.01, 0},
        {"1e", 1, 1},
        {"1e+", 1, 1},
        {"-", 0, 0},
        {".", 0, 0},
        {"1 2", 12, 12},
        {"\t7\n", 7, 7},
        {"1,5", 1, 1},
        {"9223372036854775807", 9223372036854775807.0, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", -9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
        {"123456789012345678", 123456789012345678.0, 123456789012345678},
        {"1e400", std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
        {"1e-400", 0, 0},
        {"0.1", 0.1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.text).toDouble(), c.d) << c.text;
        EXPECT_EQ(Value(c.text).toInt(), c.i) << c.text;
    }
    EXPECT_EQ(Value().toInt(), 0);
    // Numbers round as text does, halves to even.
    EXPECT_EQ(Value(2.5).toInt(), 2);
    EXPECT_EQ(Value(-2.5).toInt(), -2);
    EXPECT_EQ(Value(7).toDouble(), 7.0);
}

TEST(DbValue, WholeNumberScan) {
    struct Case {
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"12", true},   {" 12 ", true}, {"-1.5e3", true}, {"1 2", false}, {"12a", false},
        {"", false},    {"  ", false},  {"1e", false},    {"- 1", false}, {".5", true},
    };
    for (const Case& c : cases) EXPECT_EQ(scanNumber(c.text, true).found, c.found) << c.text;
}

TEST(DbValue, NullIsNotEmptyText) {
    EXPECT_TRUE(Value().isNull());
    EXPECT_FALSE(Value("").isNull());
    // Both give "" as text, so only isNull() and the comparison tell them apart.
    const Value null, empty("");
    EXPECT_FALSE(null == empty);
    EXPECT_TRUE(Value(Bytes{}).toBytes().empty());
    EXPECT_EQ(Value("ab").toBytes(), (Bytes{'a', 'b'}));
}

TEST(DbTableDef, NamesAndSizes) {
    EXPECT_TRUE(sameName("Abc", "aBC"));
    EXPECT_TRUE(sameName("序号", "序号"));
    EXPECT_FALSE(sameName("序号", "编号"));
    EXPECT_FALSE(sameName("ab", "abc"));
    EXPECT_FALSE(sameName("Ä", "ä"));  // only ASCII letters fold

    // 0 stands for types without a fixed size; a text field's own limit is kept in its definition,
    // as the 20 below.
    const std::pair<FieldType, int> sizes[] = {
        {FieldType::Boolean, 1}, {FieldType::Byte, 1},     {FieldType::Integer, 2},
        {FieldType::Long, 4},    {FieldType::Currency, 8}, {FieldType::Single, 4},
        {FieldType::Double, 8},  {FieldType::Date, 8},     {FieldType::Text, 0},
        {FieldType::Memo, 0},    {FieldType::LongBinary, 0},
    };
    for (auto [t, n] : sizes) EXPECT_EQ(fixedSizeOf(t), n) << static_cast<int>(t);

    TableDef def{"T", {{"Name", FieldType::Text, 20, true}, {"n", FieldType::Long, 4, true}}, {}};
    // Stops the test here if the field is missing, as the next line dereferences the pointer.
    ASSERT_NE(def.field("NAME"), nullptr);
    EXPECT_EQ(def.field("NAME")->size, 20);
    EXPECT_EQ(def.field("none"), nullptr);
}

}  // namespace
}  // namespace kesta::db

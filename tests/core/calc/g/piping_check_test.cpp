// The piping check: the worked example and the display of small and large depths, the checks in
// order with their messages and focus, the overflow, and the record table.
#include <gtest/gtest.h>

#include "calc/g/piping_check.h"
#include "platform/numbers/arith.h"
#include "schema/piping_tables.h"

namespace kesta::calc::g::piping {
namespace {

// The depth is t = K·5·h / γ, shown with one decimal. The text is compared and not the number, so
// rounding matters: 0.045 becomes 0.0 and 0.25 becomes 0.3.
TEST(PipingCheck, DepthsAsTheLabelShowsThem) {
    struct Case {
        const char* what;
        // The braces below give K, h and γ in this order.
        Inputs in;
        const char* t;
    };
    const Case cases[] = {
        {"the worked example: 2 · 5 · 3 / 9", {2, 3, 9}, "3.3"},
        {"K = 1 passes", {1, 3, 10}, "1.5"},
        {"below 0.05 m: 1 · 5 · 0.009 / 1", {1, 0.009, 1}, "0.0"},
        {"no thousands separator: 5 · 2469.134", {1, 2469.134, 1}, "12345.7"},
        {"half a decimal rounds away from zero: 1 · 5 · 0.05 / 1", {1, 0.05, 1}, "0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        EXPECT_EQ(ResultText(Compute(c.in)), c.t);
    }
}

// A K below 1 is treated like a missing one, so 0.99 and −2 get the same message as 0. With {0, 0,
// 0} K is reported first, and with {1, 0, 0} h comes before γ.
TEST(PipingCheck, ChecksInOrder) {
    struct Case {
        Inputs in;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {{0, 0, 0}, " 请输入 安全系数 K ", "Text_K"},
        {{0.99, 3, 9}, " 请输入 安全系数 K ", "Text_K"},
        {{-2, 3, 9}, " 请输入 安全系数 K ", "Text_K"},
        {{1, 0, 0}, " 请输入 地下水位至坑底距离 h(m) ", "Text_h"},
        {{2, 3, 0}, " 请输入 坑底水中砂土的浮重力(kN/m3) ", "Text_γ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Check(c.in), (CalcFailure{c.message, "缺少参数", MessageStyle::Plain, c.focus}));
    }
}

TEST(PipingCheck, ADepthBeyondTheDoubleRangeFails) {
    EXPECT_THROW(Compute({1e300, 1e300, 1}), common::ArithmeticError);
    // Here the product 5e300 still fits and the division by 1e-300 overflows; in the line above
    // the product of K and h is already too large.
    EXPECT_THROW(Compute({1e300, 1, 1e-300}), common::ArithmeticError);
}

TEST(PipingCheck, RecordTableHasItsFieldsInRecordOrder) {
    std::vector<std::string> names;
    for (const auto& f : schema::pipingCheckTable().fields) names.push_back(f.name);
    // The list covers the record head and the separator too, so the position of each field is
    // fixed.
    EXPECT_EQ(names, (std::vector<std::string>{"序号", "编号", "计算日期", "——————计算结果——————", "安全系数 K",
                                               "地下水位至坑底距离 h(m)", "坑底水中砂土的浮重力(kN/m3)",
                                               "挡土板在坑底的最小入土深度 t(m)"}));
}

}  // namespace
}  // namespace kesta::calc::g::piping

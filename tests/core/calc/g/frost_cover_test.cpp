// The frost-protection cover: the checks in order with their cells, the thickness of the worked
// examples (the single-precision k, the truncation), the refused turn-over beyond −4000 and the
// coefficient table.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "calc/g/frost_cover.h"
#include "platform/numbers/arith.h"
#include "schema/frost_cover_tables.h"

namespace kesta::calc::g::frost_cover {
namespace {

// Builds the inputs from cell texts: days first, then degrees below zero as a positive number, so
// {"50", "20"} is 50 days at −20 ℃ and adds −1000 to Σzt. The rows are copied by index with no
// check of their number, so they must fit into periods; rows not given keep the default Period.
Inputs periods(const char* soil, const char* material, std::vector<Period> rows) {
    Inputs in;
    in.soil = soil;
    in.material = material;
    for (std::size_t i = 0; i < rows.size(); ++i) in.periods[i] = rows[i];
    // A soil or material that the table does not know leaves k at 0, and Compute throws on such a
    // k.
    in.k = CoverCoefficient(soil, material).value_or(0);
    return in;
}

// The expected h follows from h = Int((0.24·|Σzt| − 0.00006·Σzt²) / k) in whole centimetres, with
// the fraction cut off and not rounded: 81.8 gives 81. Each case must pass Check as well.
TEST(FrostCover, WorkedExamples) {
    struct Case {
        const char* what;
        Inputs in;
        long long h;
        // Σzt with its minus sign, then k, both with three decimals. At that width k = 1.200 looks
        // exact, so only h reveals the single precision.
        std::vector<std::string> trace;
    } cases[] = {
        // Σzt = −1000: (240 − 60) / 2.2 = 81.8.
        {"粘土 树叶", periods("粘土", "树叶", {{"50", "20"}}), 81, {"Σzt=-1000.000", "k=2.200"}},
        // k = 1.2 in single precision lies slightly above 1.2: 149.999…, not 150.
        {"亚粘土 松散土壤", periods("亚粘土", "松散土壤", {{"50", "20"}}), 149, {"Σzt=-1000.000", "k=1.200"}},
        {"粘土 松散土壤", periods("粘土", "松散土壤", {{"50", "20"}}), 149, {"Σzt=-1000.000", "k=1.200"}},
        // Rows may stand apart; 0 days at 0 adds nothing: Σzt = −300 − 400 = −700,
        // (168 − 29.4) / 3.3 = 42.
        {"rows 1 and 3", periods("亚砂土", "树叶", {{"10", "30"}, {"0", "0"}, {"20", "20"}}), 42,
         {"Σzt=-700.000", "k=3.300"}},
        // −40 is allowed: Σzt = −400, (96 − 9.6) / 1 = 86.4.
        {"at −40", periods("粘土", "密实土壤", {{"10", "40"}}), 86, {"Σzt=-400.000", "k=1.000"}},
        // The fifth row counts like the others: Σzt = −12·35 = −420, (100.8 − 10.584) / 1.6 = 56.4.
        {"row 5 alone", periods("亚粘土", "干炉渣", {{"", ""}, {"", ""}, {"", ""}, {"", ""}, {"12", "35"}}), 56,
         {"Σzt=-420.000", "k=1.600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        EXPECT_EQ(Compute(c.in, trace), c.h);
        EXPECT_EQ(trace, c.trace);
    }
}

// The numerator is |Σzt|·(0.24 − 0.00006·|Σzt|), zero at 4000 and negative beyond, so both day
// counts must throw. Compute is called without Check here, which shows that it keeps the limit by
// itself.
TEST(FrostCover, ANumeratorNotAboveZeroIsRefusedInsteadOfANegativeCover) {
    // 125 days at 40 (Σzt = −5000) would give (1200 − 1500) / 2.2, a cover of −137 cm; −4000
    // gives 0.
    for (const char* days : {"125", "100"}) {
        std::vector<std::string> trace;
        EXPECT_THROW(Compute(periods("粘土", "树叶", {{days, "40"}}), trace), common::ArithmeticError) << days;
        // The refusal comes before the first trace line is written.
        EXPECT_TRUE(trace.empty());
    }
    // 99·40 = 3960 is the last whole day at 40 that is still accepted. The cover is small because
    // the numerator peaks at 2000 and falls back towards zero.
    std::vector<std::string> trace;
    EXPECT_EQ(Compute(periods("粘土", "树叶", {{"99", "40"}}), trace), 4);  // (950.4 − 940.896) / 2.2 = 4.3
}

TEST(FrostCover, AKOfZeroIsAFault) {
    Inputs in = periods("粘土", "树叶", {{"50", "20"}});
    // Replaces the k that periods looked up, while soil and material stay valid. The numerator is
    // 180 here, so the exception comes from k and not from the limit on Σzt.
    in.k = 0;
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

// Shared by the three cases in which Σzt reaches −4000 or passes it. The text is compared whole,
// so the leading and trailing spaces count.
const char* const BeyondFormula = " 累计负温 Σzt 超出本计算公式的适用范围(Σzt 应大于 -4000 天·℃),请修改防冻时间或气温 ";

TEST(FrostCover, ChecksInOrder) {
    // The expected failure at a grid cell, with message m, title t, and row and column counted
    // from 1. Column 1 holds the days and column 2 the temperature; the message on the Σzt limit
    // points to the days of the row that brings the sum there.
    const auto grid = [](const char* m, const char* t, int r, int c) {
        return std::optional<CalcFailure>(CalcFailure{m, t, MessageStyle::Plain, "MSFlexGrid1", r, c});
    };
    struct Case {
        const char* what;
        Inputs in;
        std::optional<CalcFailure> expected;
    } cases[] = {
        {"no soil", periods("", "树叶", {{"50", "20"}}), CalcFailure{" 请选择 土壤类别 ", "缺少参数", MessageStyle::Plain, ""}},
        {"no material", periods("粘土", "", {{"50", "20"}}), CalcFailure{" 请选择 保温材料 ", "缺少参数", MessageStyle::Plain, ""}},
        {"no numbers", periods("粘土", "树叶", {}), grid(" 请在 土壤防冻时间表中 输入数据 ", "参数错误", 1, 1)},
        {"a zero cell is empty", periods("粘土", "树叶", {{"0", ""}, {"", "0"}}), grid(" 请在 土壤防冻时间表中 输入数据 ", "参数错误", 1, 1)},
        {"row 2 without temperature", periods("粘土", "树叶", {{"50", "20"}, {"30", ""}}), grid(" 缺少 气温(-℃) ", "缺少参数", 2, 2)},
        {"row 1 without days", periods("粘土", "树叶", {{"", "10"}}), grid(" 缺少 时间(天) ", "缺少参数", 1, 1)},
        {"40.5 below", periods("粘土", "树叶", {{"50", "40.5"}}),
         grid(" 土壤防冻期间平均气温应在 -40℃ 到 0℃ 之间 ", "参数错误", 1, 2)},
        {"row 3 after good rows", periods("粘土", "树叶", {{"50", "20"}, {"", ""}, {"5", "41"}}),
         grid(" 土壤防冻期间平均气温应在 -40℃ 到 0℃ 之间 ", "参数错误", 3, 2)},
        {"row 5 without temperature", periods("粘土", "树叶", {{"50", "20"}, {}, {}, {}, {"30", ""}}),
         grid(" 缺少 气温(-℃) ", "缺少参数", 5, 2)},
        {"row 5 without days", periods("粘土", "树叶", {{"50", "20"}, {}, {}, {}, {"", "8"}}),
         grid(" 缺少 时间(天) ", "缺少参数", 5, 1)},
        {"row 5 below −40", periods("粘土", "树叶", {{}, {}, {}, {}, {"5", "40.1"}}),
         grid(" 土壤防冻期间平均气温应在 -40℃ 到 0℃ 之间 ", "参数错误", 5, 2)},
        // Σzt = −5000 in one row; −2000 − 2000 = −4000 reached with row 2 (0.24·4000 =
        // 0.00006·4000² = 960: no thickness); −3000 after row 1 stays, row 3 takes it to −4200.
        {"beyond the formula", periods("粘土", "树叶", {{"125", "40"}}), grid(BeyondFormula, "参数错误", 1, 1)},
        {"at −4000 with row 2", periods("粘土", "树叶", {{"50", "40"}, {"50", "40"}}), grid(BeyondFormula, "参数错误", 2, 1)},
        {"beyond with row 3", periods("粘土", "树叶", {{"100", "30"}, {"", ""}, {"30", "40"}}),
         grid(BeyondFormula, "参数错误", 3, 1)},
        // −3999: 959.76 − 959.52006 > 0, a cover of 0 cm.
        {"just inside", periods("粘土", "树叶", {{"3999", "1"}}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), c.expected);
    }
}

// Every cell of the coefficient table, and the cover it gives for 50 days at −20 ℃ (Σzt = −1000,
// numerator 240 − 60 = 180, h = Int(180 / k) with k in single precision: 1.2 and 1.1 lie a hair
// above, 149 and 163).
TEST(FrostCover, CoefficientTable) {
    struct Row {
        const char* soil;
        // k[m] and h[m] belong to materials[m] below, so the three orders must change together.
        std::array<double, 8> k;
        std::array<long long, 8> h;
    } rows[] = {
        {"亚砂土", {3.3, 3.2, 2.8, 2.0, 1.6, 2.8, 1.4, 1.12}, {54, 56, 64, 90, 112, 64, 128, 160}},
        {"细砂土", {3.1, 3.1, 2.7, 1.9, 1.6, 2.7, 1.3, 1.08}, {58, 58, 66, 94, 112, 66, 138, 166}},
        {"亚粘土", {2.7, 2.6, 2.3, 1.6, 1.3, 2.3, 1.2, 1.06}, {66, 69, 78, 112, 138, 78, 149, 169}},
        {"粘土", {2.2, 2.1, 1.9, 1.3, 1.1, 1.9, 1.2, 1.0}, {81, 85, 94, 138, 163, 94, 149, 180}},
    };
    const char* const materials[] = {"树叶", "刨花", "锯末", "干炉渣", "湿炉渣", "泥炭末", "松散土壤", "密实土壤"};
    for (const Row& row : rows) {
        for (std::size_t m = 0; m < 8; ++m) {
            SCOPED_TRACE(std::string(row.soil) + " " + materials[m]);
            // Exact equality needs the cast: 3.3 as a double and 3.3 as a float are different
            // numbers.
            EXPECT_EQ(CoverCoefficient(row.soil, materials[m]), static_cast<float>(row.k[m]));
            const Inputs in = periods(row.soil, materials[m], {{"50", "20"}});
            std::vector<std::string> trace;
            EXPECT_EQ(Compute(in, trace), row.h[m]);
        }
    }
    // An unknown soil, and in the next line an unknown material, gives no value rather than 0.
    EXPECT_EQ(CoverCoefficient("黄土", "树叶"), std::nullopt);
    EXPECT_EQ(CoverCoefficient("粘土", "稻草"), std::nullopt);
}

TEST(FrostCover, TheTableHoldsThePeriodsRowByRow) {
    const db::TableDef t = schema::frostCoverTable();
    EXPECT_EQ(t.name, "G5土壤防冻");
    std::vector<std::string> names;
    // Starts at index 4, so the first four fields are not compared here.
    for (std::size_t i = 4; i < t.fields.size(); ++i) names.push_back(t.fields[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{"土壤类别", "保温材料", "防冻天数 z1", "平均气温 t1", "防冻天数 z2",
                                               "平均气温 t2", "防冻天数 z3", "平均气温 t3", "防冻天数 z4",
                                               "平均气温 t4", "防冻天数 z5", "平均气温 t5", "保温覆盖层厚度 h(cm)"}));
}

}  // namespace
}  // namespace kesta::calc::g::frost_cover

// The rebound-hammer strength: the trimmed mean with its corrections, the interpolation in the
// conversion table (a table of known cells, and the template's own), the statistics over the
// zones with the spread rule, and the checks and refusals of the whole calculation in order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "calc/g/rebound.h"
#include "platform/db/database.h"
#include "test_paths.h"
#include "core/test_support.h"

namespace kesta::calc::g::rebound {
namespace {

using kesta::test::FileCopy;

// Sixteen consecutive readings from 30 to 45. Dropping the three highest (45, 44, 43) and the
// three lowest (30, 31, 32) leaves 33 to 42, whose mean is 37.5.
std::array<double, 16> from30To45() {
    std::array<double, 16> r{};
    for (int i = 0; i < 16; ++i) r[static_cast<std::size_t>(i)] = 30 + i;
    return r;
}
// With equal readings the trimming cannot move the mean, so Rm is exactly v and a case built on it
// isolates the two corrections.
std::array<double, 16> all(double v) {
    std::array<double, 16> r{};
    r.fill(v);
    return r;
}

// Both corrections are looked up by Rm, not by a value already corrected. At 37.5 the top-surface
// term is 0.75, on the straight line from 1.5 at 30 to 0 at 45; taking it at 40.625, after the
// direction term, would give a smaller one. The direction term falls from 4.0 at 20 to 2.5 at 50
// and stays there, as the case at 55 shows.
TEST(Rebound, TrimmedMeanAndCorrections) {
    struct Case {
        std::array<double, 16> readings;
        const char* direction;
        const char* surface;
        double Rm, dRalpha, dRs, R;
    } cases[] = {
        {from30To45(), Horizontal, SideFace, 37.5, 0, 0, 37.5},
        {from30To45(), Downwards, SideFace, 37.5, 3.125, 0, 40.625},
        {from30To45(), Downwards, TopSurface, 37.5, 3.125, 0.75, 41.375},
        {all(40), Horizontal, SideFace, 40, 0, 0, 40},
        {all(20), Downwards, TopSurface, 20, 4.0, 2.5, 26.5},
        {all(30), Downwards, TopSurface, 30, 3.5, 1.5, 35},
        {all(45), Horizontal, TopSurface, 45, 0, 0, 45},
        {all(50), Downwards, SideFace, 50, 2.5, 0, 52.5},
        {all(55), Downwards, TopSurface, 55, 2.5, 0, 57.5},
    };
    // R is the sum of the three parts: for twenty downwards on the top surface, 20 + 4.0 + 2.5 =
    // 26.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.readings[0]) + c.direction + c.surface);
        const ZoneMean z = TrimmedMean(c.readings, c.direction, c.surface);
        EXPECT_DOUBLE_EQ(z.Rm, c.Rm);
        EXPECT_DOUBLE_EQ(z.dRalpha, c.dRalpha);
        EXPECT_DOUBLE_EQ(z.dRs, c.dRs);
        EXPECT_DOUBLE_EQ(z.R, c.R);
    }
    // The dropped readings are kept in order: the maxima from the highest down, the minima from
    // the lowest up. The trace lines max1 to max3 and min1 to min3 show them in the same order.
    const ZoneMean z = TrimmedMean(from30To45(), Horizontal, SideFace);
    EXPECT_EQ((std::array<double, 3>{z.max[0], z.max[1], z.max[2]}), (std::array<double, 3>{45, 44, 43}));
    EXPECT_EQ((std::array<double, 3>{z.min[0], z.min[1], z.min[2]}), (std::array<double, 3>{30, 31, 32}));
}

// Cells of value 10·R + column: each interpolation is then plain to follow.
CellReader linearCells(std::map<std::pair<std::string, std::string>, std::optional<std::string>> overrides = {}) {
    // The map is captured by value, so the reader stays valid after the temporary passed by a test
    // is gone. The explicit return type is needed because the two returns have different types, an
    // optional and a plain string.
    return [overrides](const std::string& key, const std::string& column) -> std::optional<std::string> {
        // An override wins over the formula, and its value may itself be nullopt. That is how a
        // test plants a Null cell, as distinct from an empty text or "0".
        if (auto it = overrides.find({key, column}); it != overrides.end()) return it->second;
        return std::to_string(10 * std::stoi(key) + std::stoi(column));
    };
}

// A column stands for a step of 0.5 mm of depth, so d = 1.2 falls at 2.4, between columns 2 and 3.
// Depths beyond 6.0 mm are held at column 12.
TEST(Rebound, InterpolatesBetweenRowsAndDepthColumns) {
    struct Case {
        double R, d, f;
    } cases[] = {
        {33.7, 1.2, 332.4 + 0.7 * 10},  // columns 2 and 3, t = 0.4, u = 0.7
        {33.7, 0.3, 330.6 + 0.7 * 10},  // columns 0 and 1, t = 0.6
        {33.7, 1.5, 333 + 0.7 * 10},    // columns 3 and 4, t = 0
        {33.7, 6.0, 342 + 0.7 * 10},    // column 12 alone
        {33.7, 7.5, 342 + 0.7 * 10},
        {33.7, 12, 342 + 0.7 * 10},
        {20, 0.5, 201},
        {50, 5.9, 511.8},  // rows 50 and 51, u = 0; columns 11 and 12, t = 0.8
    };
    // The cells are linear in both row and column, so the expected value is 10·R plus the column
    // position: 33.7 at 1.2 mm gives 337 + 2.4 = 339.4. The tolerance absorbs the binary rounding
    // of fractions such as 0.7.
    for (const Case& c : cases) EXPECT_NEAR(InterpolateStrength(c.R, c.d, linearCells()), c.f, 1e-9) << c.R << " " << c.d;
    // A needed cell without a strength gives 0; a Null cell is a fault.
    EXPECT_EQ(InterpolateStrength(33.7, 1.2, linearCells({{{"34", "3"}, ""}})), 0);
    // A cell of "0" counts as having no strength, just like an empty one, and here it sits in the
    // lower row and column instead of the upper ones.
    EXPECT_EQ(InterpolateStrength(33.7, 1.2, linearCells({{{"33", "2"}, "0"}})), 0);
    // The distinction matters to Calculate: a result of 0 becomes a refusal with a message, while
    // an exception becomes a run-time failure.
    EXPECT_THROW(InterpolateStrength(33.7, 1.2, linearCells({{{"34", "2"}, std::nullopt}})), std::exception);
}

// The texts come from the real template here, so these checks tie the row and column keys of the
// interpolation to the actual table.
TEST(Rebound, ReadsTheTemplatesConversionTable) {
    // The copy is declared before the database and is therefore destroyed after it, so the
    // database is released first.
    const FileCopy templ(KESTA_TEMPLATE_PATH);
    auto db = db::Database::open(templ.path(), db::OpenMode::ReadOnly);
    const CellReader cells = DocumentCells(*db);
    // Column 4 is the depth of 2.0 mm. The comparison is with the cell's text, so the decimal in
    // "24.0" counts.
    EXPECT_EQ(cells("33", "4"), "24.0");
    // R 33, d 2.0 mm: the cell itself; R 33.5 halfway to row 34 (0.025·34^2.0108·10^(−0.0716) = 25.5).
    EXPECT_NEAR(InterpolateStrength(33, 2.0, cells), 24.0, 1e-9);
    // Halfway between the rows the result is (24.0 + 25.5) / 2 = 24.75.
    EXPECT_NEAR(InterpolateStrength(33.5, 2.0, cells), (24.0 + 25.5) / 2, 1e-9);
    // Row 20 has no strength beyond 1.0 mm (8.8 MPa at 2.0 mm is below the table).
    EXPECT_EQ(InterpolateStrength(20, 2.0, cells), 0);
    // Asking for row 52 throws instead of giving an empty cell, so it cannot be mistaken for a
    // strength missing from the table.
    EXPECT_THROW(cells("52", "0"), std::exception);
}

// The estimate has two forms: ten zones give the mean less 1.645·S, here 31 − 1.645·2.582 = 26.75,
// while the smaller sets give their weakest zone. The flag is separate: where the spread is too
// large, the estimate still holds its value but estimated is false.
TEST(Rebound, StatisticsOverTheZones) {
    struct Case {
        const char* name;
        std::vector<double> f;
        double mean, deviation, estimate;
        bool estimated;
    };
    // Two values m ± a have the sample deviation √(2a²/1) = a·√2, so a = S/√2 makes a pair with
    // exactly the wanted S around a chosen mean.
    const double a46 = 4.6 / std::sqrt(2.0), a50 = 5.0 / std::sqrt(2.0), a56 = 5.6 / std::sqrt(2.0);
    // The limit on S depends on the mean: 4.5 below 25 and 5.5 from 25 up. A mean of exactly 25
    // belongs to the upper range, since S = 5.0 passes there.
    const Case cases[] = {
        {"ten zones", {30, 32, 34, 28, 31, 29, 33, 35, 27, 31}, 31.0, std::sqrt(60.0 / 9), 31 - 1.645 * std::sqrt(60.0 / 9), true},
        {"nine zones", {30, 32, 34, 28, 31, 29, 33, 35, 27}, 31.0, std::sqrt(60.0 / 8), 27.0, true},
        // The weakest zone, whatever the mean; the spread (S = 7.27) withholds the estimate.
        {"a zone below 10 MPa", {30, 32, 34, 28, 31, 29, 33, 35, 9.5, 31}, 29.25, std::sqrt(475.625 / 9), 9.5, false},
        {"one zone", {27.3}, 27.3, 0, 27.3, true},
        // Equal strengths: Σf² − n·m² is a rounding error below zero, the spread is 0.
        {"three equal zones", {10.8, 10.8, 10.8}, 10.8, 0, 10.8, true},
        {"below 25 with S 4.6", {24.9 - a46, 24.9 + a46}, 24.9, 4.6, 24.9 - a46, false},
        {"25 with S 5.0", {25 - a50, 25 + a50}, 25, 5.0, 25 - a50, true},
        {"25 with S 5.6", {25 - a56, 25 + a56}, 25, 5.6, 25 - a56, false},
        // A spread exactly at the limit still gives the estimate (every value here is exact in
        // binary: Σf² − n·m² = 40.5 and 60.5, S² = 20.25 and 30.25).
        {"below 25 with S exactly 4.5", {10.5, 19.5, 15}, 15, 4.5, 10.5, true},
        {"above 25 with S exactly 5.5", {26, 20.5, 31.5}, 26, 5.5, 20.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Statistics s = Summarise(c.f);
        EXPECT_NEAR(s.mean, c.mean, 1e-9);
        // Cases expecting no spread are not compared here; the three equal zones get an exact
        // comparison after the loop.
        if (c.deviation > 0) {
            EXPECT_NEAR(s.deviation, c.deviation, 1e-9);
        }
        EXPECT_NEAR(s.estimate, c.estimate, 1e-9);
        EXPECT_EQ(s.estimated, c.estimated);
    }
    // The comparison is exact on purpose of the rounding: a tiny negative value under the root
    // would give NaN, which equals nothing, and a tiny positive one would leave a visible
    // deviation.
    EXPECT_EQ(Summarise({10.8, 10.8, 10.8}).deviation, 0.0);
}

// The readings rise by one from the whole part of from. With 30 and the default depth, the row
// passes the checks with a mean of 37.5, so a test need spoil just one field.
ZoneRow zone(const std::string& number, double from, const std::string& depth = "1") {
    ZoneRow r;
    r.zone = number;
    for (int i = 0; i < 16; ++i) r.readings[static_cast<std::size_t>(i)] = std::to_string(static_cast<int>(from) + i);
    r.depth = depth;
    return r;
}
// The mean equals the reading itself, which places a zone exactly at or just past a limit, such as
// 19.9 or 50.1.
ZoneRow flat(const std::string& number, const std::string& reading, const std::string& depth = "1") {
    ZoneRow r;
    r.zone = number;
    r.readings.fill(reading);
    r.depth = depth;
    return r;
}

// Refusals come in two stages. Those about the input stop before a zone is computed, so checked is
// false and no zone is kept; those about a zone's mean or strength come later and keep the zones
// already computed.
TEST(Rebound, ChecksAndRefusalsInOrder) {
    struct Case {
        const char* name;
        std::string direction, surface;
        std::vector<ZoneRow> rows;
        CalcFailure refusal;
        bool checked;  // the refusal came from a zone, after the checks
        std::size_t zonesBefore;
    };
    // Row and column count from 1 and name the grid cell to go to; 0 and 0 with an empty focus
    // mean that no cell is named.
    const auto info = [](std::string m, const char* title, const char* focus = "", int row = 0, int column = 0) {
        return CalcFailure{std::move(m), title, MessageStyle::Information, focus, row, column};
    };
    // An empty text, a zero and a text that is no number are all treated as a missing reading.
    // Index 4 is the fifth reading and is reported as column 5; the depth follows the sixteen
    // readings as column 17.
    ZoneRow fifthEmpty = zone("3", 30), fifthZero = zone("3", 30), fifthText = zone("3", 30);
    fifthEmpty.readings[4] = "", fifthZero.readings[4] = "0", fifthText.readings[4] = "abc";
    ZoneRow hundred = zone("1", 30), noDepth = zone("3", 30, "0"), noZone = zone("", 30);
    hundred.readings[2] = "100";
    const Case cases[] = {
        {"no direction", "", SideFace, {zone("1", 30)}, info(" 请选择: 回弹仪检测方向 ", "缺少参数"), false, 0},
        {"no surface", Horizontal, "", {zone("1", 30)}, info(" 请选择: 检测表面位置 ", "缺少参数"), false, 0},
        {"no rows", Horizontal, SideFace, {}, info(" 请先在回弹值表中输入各测区的回弹值 ", "缺少参数", "DBGrid"), false, 0},
        {"row 2 without zone", Horizontal, SideFace, {zone("1", 30), noZone},
         info("回弹值表第 2 行无测区号! ", "缺少参数", "DBGrid", 2, 0), false, 0},
        {"zones 1, 3, 2", Horizontal, SideFace, {zone("1", 30), zone("3", 30), zone("2", 30)},
         info(" 测区号应从小到大且不得重复! ", "检验"), false, 0},
        {"zones 1, 1", Horizontal, SideFace, {zone("1", 30), zone("1", 30)},
         info(" 测区号应从小到大且不得重复! ", "检验"), false, 0},
        {"fifth reading empty", Horizontal, SideFace, {zone("1", 30), zone("2", 30), fifthEmpty},
         info(" 回弹值表中 3 区无第 5 次数据! ", "缺少参数", "DBGrid", 3, 5), false, 0},
        {"fifth reading 0", Horizontal, SideFace, {zone("1", 30), zone("2", 30), fifthZero},
         info(" 回弹值表中 3 区无第 5 次数据! ", "缺少参数", "DBGrid", 3, 5), false, 0},
        {"fifth reading abc", Horizontal, SideFace, {zone("1", 30), zone("2", 30), fifthText},
         info(" 回弹值表中 3 区无第 5 次数据! ", "缺少参数", "DBGrid", 3, 5), false, 0},
        {"a reading of 100", Horizontal, SideFace, {hundred}, info(" 回弹值应小于100 ", "参数错误", "DBGrid", 1, 3), false, 0},
        {"depth 0", Horizontal, SideFace, {zone("1", 30), zone("2.5", 30), noDepth},
         info(" 回弹值表中 3 区无碳化深度数据! ", "缺少参数", "DBGrid", 3, 17), false, 0},
        {"zone 2 below 20", Horizontal, SideFace, {zone("1", 30), flat("2", "19.9")},
         info("2 区回弹平均值 19.9 超出许可范围 (20-50) ", "参数错误"), true, 1},
        {"zone 1 above 50", Horizontal, SideFace, {flat("1", "50.1")}, info("1 区回弹平均值 50.1 超出许可范围 (20-50) ", "参数错误"), true, 0},
        // R 20 at 6 mm: the table has no strength there.
        {"outside the conversion table", Horizontal, SideFace, {zone("1", 30), flat("2", "20", "6")},
         info("2 区回弹平均值 20.0 超出强度换算表许可范围 ", "参数错误"), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The emptied cell is row 20 at 6 mm, which the last case needs. The other cases are
        // refused before they would read it.
        const Outcome out = Calculate(c.direction, c.surface, c.rows, linearCells({{{"20", "12"}, ""}}));
        // The assertion ends the test on an empty refusal, before it is dereferenced below.
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(*out.refusal, c.refusal);
        EXPECT_FALSE(out.runtimeFailure);
        EXPECT_EQ(out.checked, c.checked);
        EXPECT_EQ(out.zones.size(), c.zonesBefore);
        EXPECT_FALSE(out.statistics);
    }
}

// Null differs from empty: an empty reading is refused with a message, a Null one is a fault.
// Likewise the text "abc" is a missing reading, but as a zone number it is a fault.
TEST(Rebound, FaultsAreRunTimeFailures) {
    ZoneRow nullReading = zone("1", 30), textZone = zone("abc", 30);
    nullReading.readings[7] = std::nullopt;
    std::vector<ZoneRow> tooMany;
    // The numbers rise from 1, so the order check has nothing to refuse and the count alone, one
    // above MaxZones, causes the failure.
    for (int i = 1; i <= MaxZones + 1; ++i) tooMany.push_back(zone(std::to_string(i), 30));
    for (const std::vector<ZoneRow>& rows : {std::vector<ZoneRow>{nullReading}, {textZone}, tooMany}) {
        const Outcome out = Calculate(Downwards, TopSurface, rows, linearCells());
        EXPECT_TRUE(out.runtimeFailure);
        EXPECT_FALSE(out.refusal);
    }
    // A Null cell of the table, after the checks: the zones before it stay.
    const Outcome out =
        Calculate(Horizontal, SideFace, {zone("1", 30), flat("2", "40")}, linearCells({{{"40", "2"}, std::nullopt}}));
    // Zone 1 has R = 37.5 and reads rows 37 and 38; the Null cell is met at zone 2, in row 40.
    EXPECT_TRUE(out.runtimeFailure);
    EXPECT_TRUE(out.checked);
    EXPECT_EQ(out.zones.size(), 1u);
}

TEST(Rebound, ZoneLinesWithTheirTrace) {
    // Zone numbers need not be consecutive: 1 is followed by 3.
    const Outcome out = Calculate(Downwards, TopSurface, {zone("1", 30, "1.2"), flat("3", "40", "2")}, linearCells());
    ASSERT_FALSE(out.refusal);
    ASSERT_EQ(out.zones.size(), 2u);
    EXPECT_EQ(out.zones[0].zone, "1");
    EXPECT_DOUBLE_EQ(out.zones[0].R, 41.375);
    // Rows 41 and 42, columns 2 and 3 (t = 0.4): 412.4 + 0.375·10.
    EXPECT_NEAR(out.zones[0].f, 416.15, 1e-9);
    // The whole list is compared, so order, three decimals and the blank in "ΔRs =" all count.
    EXPECT_EQ(out.zones[0].trace,
              (std::vector<std::string>{"测区1", "max1=45.000", "max2=44.000", "max3=43.000", "min1=30.000", "min2=31.000",
                                        "min3=32.000", "R平均1=37.500", "ΔRα=3.125", "ΔRs =0.750"}));
    // Forty downwards on the top surface: 40 + 3 + 0.5.
    EXPECT_DOUBLE_EQ(out.zones[1].R, 43.5);
    ASSERT_TRUE(out.statistics);
    // The second zone has 10·43.5 + 4 = 439 at 2 mm, so the mean is 427.575. The two strengths lie
    // far apart, yet this leads to no refusal.
    EXPECT_NEAR(out.statistics->mean, (416.15 + out.zones[1].f) / 2, 1e-9);
    // A reading of 99.9 passes; a zone number may have decimals.
    const Outcome other = Calculate(Horizontal, SideFace, {zone("1", 30), zone("2.5", 30)}, linearCells());
    ASSERT_EQ(other.zones.size(), 2u);
    EXPECT_EQ(other.zones[1].zone, "2.5");
    ZoneRow high = zone("1", 30);
    // The 99.9 takes the place of 45 and is trimmed as the highest reading, so the mean remains
    // 37.5 and the limit on a single reading is what is tested.
    high.readings[15] = "99.9";
    EXPECT_FALSE(Calculate(Horizontal, SideFace, {high}, linearCells()).refusal);
}

}  // namespace
}  // namespace kesta::calc::g::rebound

// The haulage volume and the mean haulage radius: the worked examples, every check in its order
// with its message, title, grid and row, the run-time failures, the list left by a failing row,
// the limits of the tables, the reading of the tonnes, the normalisation of a grid's cells and
// the record table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "calc/f/haulage.h"
#include "schema/haulage_tables.h"
#include "schema/tables.h"

namespace kesta::calc::f::haulage {
namespace {

// A haulage row: tower number, four distances, three codes, conductor and other tonnes.
HaulageRow tower(const char* number, std::array<const char*, 4> d, const char* f, const char* t, const char* s,
                 const char* w = "", const char* o = "") {
    // Each cell is an optional text. These parameters can express an empty cell but not one
    // without a value, so tests that need the latter assign std::nullopt to the finished row.
    return HaulageRow{number, {d[0], d[1], d[2], d[3]}, f, t, s, w, o};
}
WeightRow type(const char* code, const char* weight) { return WeightRow{code, weight}; }

// One tower at 12.4 km with foundation 3 t, tower 8 t and insulator strings 0.5 t.
Tables oneTower() {
    // The three weights add up to 11.5 t, the figure on which the expected tonnages of two tests
    // are built.
    Tables t;
    t.haulage = {tower("1", {"12.4", "", "", ""}, "J1", "ZT1", "X1")};
    t.foundations = {type("J1", "3")};
    t.towers = {type("ZT1", "8")};
    t.insulators = {type("X1", "0.5")};
    return t;
}

// Two towers of 10 t (2 + 7 + 1) at 2 km and 30 t (10 + 19 + 1) at 2.5 + 3.5 km.
Tables twoTowers() {
    Tables t;
    // The second tower leaves a gap between its two distances, which shows that an empty cell adds
    // nothing and does not end the sum: 2.5 + 3.5 = 6 km.
    t.haulage = {tower("A1", {"2", "", "", ""}, "F1", "T1", "S1"), tower("A2", {"2.5", "", "3.5", ""}, "F2", "T2", "S1")};
    t.foundations = {type("F1", "2"), type("F2", "10")};
    t.towers = {type("T1", "7"), type("T2", "19")};
    // Both towers use the same insulator type, so one row of a weight table serves several towers.
    t.insulators = {type("S1", "1")};
    return t;
}

Tables twoTowersWithTonnes() {
    // Adds 2 t to the first tower and 3 t to the second, which raises them from 10 and 30 t to 12
    // and 33 t.
    Tables t = twoTowers();
    t.haulage[0].wire = "1.5", t.haulage[0].other = "0.5";
    t.haulage[1].wire = "2", t.haulage[1].other = "1";
    return t;
}

TEST(Haulage, WorkedExamples) {
    struct Case {
        const char* what;
        Tables tables;
        std::vector<Item> items;
        // Tonne-kilometres and tonnes in turn for foundations, towers, insulators, conductor and
        // other, then M, Q and R. The classes must add up to the totals: in the third case 64 +
        // 128 + 8 + 15 + 7 = 222 and 12 + 26 + 2 + 3.5 + 1.5 = 45.
        Boxes boxes;
    };
    const Case cases[] = {
        // M = 11.5·12.4 = 142.6; per class 3·12.4, 8·12.4, 0.5·12.4.
        {"one tower", oneTower(), {{"1", "12.4", "11.5"}},
         {"37.2", "3.0", "99.2", "8.0", "6.2", "0.5", "0.0", "0.0", "0.0", "0.0", "142.6", "11.5", "12.4"}},
        // M = 10·2 + 30·6 = 200, R = 200 / 40; foundations 2·2 + 10·6, towers 7·2 + 19·6, insulators 1·2 + 1·6.
        {"two towers", twoTowers(), {{"A1", "2.0", "10.0"}, {"A2", "6.0", "30.0"}},
         {"64.0", "12.0", "128.0", "26.0", "8.0", "2.0", "0.0", "0.0", "0.0", "0.0", "200.0", "40.0", "5.0"}},
        // The same with conductor and other tonnes: 12 t at 2 km and 33 t at 6 km; conductor
        // 1.5·2 + 2·6 = 15 over 3.5 t, other 0.5·2 + 1·6 = 7 over 1.5 t; M = 24 + 198 = 222,
        // R = 222 / 45 = 4.93.
        {"two towers with conductor and other tonnes", twoTowersWithTonnes(), {{"A1", "2.0", "12.0"}, {"A2", "6.0", "33.0"}},
         {"64.0", "12.0", "128.0", "26.0", "8.0", "2.0", "15.0", "3.5", "7.0", "1.5", "222.0", "45.0", "4.9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Calculate(c.tables);
        // The list and the boxes mean something only after a success, so the comparisons stop here
        // otherwise.
        ASSERT_TRUE(out.succeeded());
        EXPECT_TRUE(out.listRebuilt);
        EXPECT_EQ(out.items, c.items);
        // R is the quotient of the two totals, not the mean of the distances: for two towers 200 /
        // 40 = 5.0, while the plain mean of 2 and 6 km is 4.
        EXPECT_EQ(out.boxes, c.boxes);
    }
}

// Empty, zero, negative or unreadable tonnes count as nothing and raise no message, unlike the
// weights of the types, where the same contents are refused.
TEST(Haulage, ConductorAndOtherTonnesCountOnlyAsPositiveNumbers) {
    struct Case {
        const char* wire;
        const char* other;
        const char* tonnage;  // 11.5 of the types, then w + o
    };
    // Blanks around a number and an exponent are accepted: 11.5 + 1.5 + 10 = 23.0. With "2t" the
    // whole cell is dropped, not read as 2, so 11.5 + 1.5 = 13.0 remains.
    const Case cases[] = {
        {"2", "0.5", "14.0"},  {"0", "", "11.5"},       {"abc", "-3", "11.5"},
        {" 1.5 ", "1E1", "23.0"}, {"2t", "1.5", "13.0"},  // "2t" does not read as a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wire) + " / " + c.other);
        Tables t = oneTower();
        t.haulage[0].wire = c.wire;
        t.haulage[0].other = c.other;
        const Outcome out = Calculate(t);
        ASSERT_TRUE(out.succeeded());
        EXPECT_EQ(out.items[0].tonnage, c.tonnage);
    }
}

// The weight tables are checked first, then the tower numbers of all rows, and only then the
// distances and codes row by row. The order decides which of several faults the user sees.
TEST(Haulage, ChecksInTheirOrder) {
    using Change = std::function<void(Tables&)>;
    struct Case {
        const char* what;
        Change change;
        const char* message;
        const char* title;
        const char* grid;
        // Counted from 1. 0 means that no single row is named, as for an empty table or a repeated
        // code or tower number.
        int row;
    };
    // Letter case is treated in two ways. F1 and f1 count as a repetition, reported in the
    // spelling of the earlier row, yet the lookup of a tower's code is exact, so f2 does not find
    // F2. Distances are judged by their sum, so 2 and -2 are refused as zero.
    const Case cases[] = {
        {"no tower", [](Tables& t) { t.haulage.clear(); }, " 请先在运输情况表中添入数据 ", "检验", "DBGrid", 0},
        {"no foundation type", [](Tables& t) { t.foundations.clear(); }, " 请先在基础重量表中添入数据 ", "检验", "DBGrid1", 0},
        {"no tower type", [](Tables& t) { t.towers.clear(); }, " 请先在杆塔重量表中添入数据 ", "检验", "DBGrid2", 0},
        {"no insulator type", [](Tables& t) { t.insulators.clear(); }, " 请先在绝缘子重量表中添入数据 ", "检验", "DBGrid3", 0},
        {"foundation row 2 without code", [](Tables& t) { t.foundations[1].code = ""; }, "基础重量表中 2 行无代号! ",
         "参数错误", "DBGrid1", 2},
        {"a Null code counts as empty", [](Tables& t) { t.foundations[1].code = std::nullopt; }, "基础重量表中 2 行无代号! ",
         "参数错误", "DBGrid1", 2},
        {"foundation weight 0", [](Tables& t) { t.foundations[1].weight = "0"; }, "基础重量表中 2 行无重量! ", "参数错误",
         "DBGrid1", 2},
        {"foundation weight empty", [](Tables& t) { t.foundations[0].weight = ""; }, "基础重量表中 1 行无重量! ",
         "参数错误", "DBGrid1", 1},
        {"foundation weight not a number", [](Tables& t) { t.foundations[0].weight = "2t"; }, "基础重量表中 1 行无重量! ",
         "参数错误", "DBGrid1", 1},
        {"foundation code twice", [](Tables& t) { t.foundations[1].code = "F1"; }, "基础重量表中 F1 型重复! ", "参数错误",
         "DBGrid1", 0},
        {"foundation codes that differ in letter case", [](Tables& t) { t.foundations[1].code = "f1"; },
         "基础重量表中 F1 型重复! ", "参数错误", "DBGrid1", 0},
        {"tower row 1 without code", [](Tables& t) { t.towers[0].code = ""; }, "杆塔重量表中 1 行无代号! ", "参数错误",
         "DBGrid2", 1},
        {"tower weight negative", [](Tables& t) { t.towers[1].weight = "-19"; }, "杆塔重量表中 2 行无重量! ", "参数错误",
         "DBGrid2", 2},
        {"tower code in rows 1, 3 and 4",
         [](Tables& t) { t.towers = {type("T1", "7"), type("T2", "19"), type("T1", "1"), type("T1", "2")}; },
         "杆塔重量表中 T1 型重复! ", "参数错误", "DBGrid2", 0},
        {"insulator row 2 without code", [](Tables& t) { t.insulators.push_back(type("", "1")); },
         "绝缘子重量表中 2 行无代号! ", "参数错误", "DBGrid3", 2},
        {"insulator weight 0", [](Tables& t) { t.insulators[0].weight = "0"; }, "绝缘子重量表中 1 行无重量! ", "参数错误",
         "DBGrid3", 1},
        {"insulator code twice", [](Tables& t) { t.insulators.push_back(type("S1", "2")); }, "绝缘子重量表中 S1 型重复! ",
         "参数错误", "DBGrid3", 0},
        {"tower number missing in row 2", [](Tables& t) { t.haulage[1].tower = ""; }, " 运输情况表中,第 2 行缺少杆塔号 ",
         "检验", "DBGrid", 2},
        {"the same tower number in rows 2 and 5",
         [](Tables& t) {
             // Two towers with new numbers come first, so that the repeated A2 lands in row 5,
             // away from row 2. The search has to compare all pairs, not just neighbours.
             t.haulage.push_back(tower("A3", {"1", "", "", ""}, "F1", "T1", "S1"));
             t.haulage.push_back(tower("A4", {"1", "", "", ""}, "F1", "T1", "S1"));
             t.haulage.push_back(tower("A2", {"1", "", "", ""}, "F1", "T1", "S1"));
         },
         " 运输情况表中,第 2 行杆塔号与第 5 行杆塔号重复 ", "检验", "DBGrid", 0},
        {"tower numbers that differ in letter case", [](Tables& t) { t.haulage[1].tower = "a1"; },
         " 运输情况表中,第 1 行杆塔号与第 2 行杆塔号重复 ", "检验", "DBGrid", 0},
        {"every distance empty", [](Tables& t) { t.haulage[1].distances = {"", "", "", ""}; }, "A2 杆塔号距离为零! ",
         "参数错误", "DBGrid", 2},
        {"distances that cancel", [](Tables& t) { t.haulage[0].distances = {"2", "-2", "", ""}; }, "A1 杆塔号距离为零! ",
         "参数错误", "DBGrid", 1},
        {"no foundation code", [](Tables& t) { t.haulage[1].foundation = ""; }, "A2 号无基础代号! ", "参数错误", "DBGrid", 2},
        {"no tower code", [](Tables& t) { t.haulage[1].towerType = std::nullopt; }, "A2 号无杆塔代号! ", "参数错误",
         "DBGrid", 2},
        {"no insulator code", [](Tables& t) { t.haulage[0].insulator = ""; }, "A1 号无绝缘子代号! ", "参数错误", "DBGrid", 1},
        {"foundation code in small letters", [](Tables& t) { t.haulage[1].foundation = "f2"; },
         " 基础重量表中找不到 f2 型重量! ", "参数错误", "DBGrid", 2},
        {"tower code with a blank", [](Tables& t) { t.haulage[0].towerType = "T1 "; }, " 杆塔重量表中找不到 T1  型重量! ",
         "参数错误", "DBGrid", 1},
        {"unknown insulator code", [](Tables& t) { t.haulage[1].insulator = "S9"; }, " 绝缘子重量表中找不到 S9 型重量! ",
         "参数错误", "DBGrid", 2},
        // Several faults: only the first in the order of the checks.
        {"an empty foundation weight before an empty tower number and a zero distance",
         [](Tables& t) {
             // Three faults in three groups of checks; the weight table is reported although the
             // tower number is missing in an earlier row of its own table.
             t.foundations[1].weight = "";
             t.haulage[0].tower = "";
             t.haulage[1].distances = {"", "", "", ""};
         },
         "基础重量表中 2 行无重量! ", "参数错误", "DBGrid1", 2},
        {"an empty tower number before a zero distance",
         [](Tables& t) {
             // The missing number is in row 2 and the zero distance in row 1. The number is still
             // reported, so the distances are not looked at until all rows have passed the number
             // check.
             t.haulage[1].tower = "";
             t.haulage[0].distances = {"", "", "", ""};
         },
         " 运输情况表中,第 2 行缺少杆塔号 ", "检验", "DBGrid", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each change is made to a fresh copy of a set that passes, so only the listed faults are
        // present.
        Tables t = twoTowers();
        c.change(t);
        const Outcome out = Calculate(t);
        // The failure is dereferenced below, so an empty one must end the case here.
        ASSERT_TRUE(out.failure);
        // A refused input and a run-time failure exclude each other; the next test checks the
        // reverse.
        EXPECT_FALSE(out.runtimeFailure);
        // The whole structure is compared at once, so the message, title, style, grid and row must
        // all match; the final 0 is the same for every check.
        EXPECT_EQ(*out.failure,
                  (CalcFailure{c.message, c.title, MessageStyle::Information, c.grid, c.row, 0}));
    }
}

// A cell without a value is not the same as an empty one here: empty other tonnes count as
// nothing, while a Null ends the run. A Null code is the exception and is reported as a missing
// code.
TEST(Haulage, RuntimeFailures) {
    using Change = std::function<void(Tables&)>;
    struct Case {
        const char* what;
        Change change;
        std::size_t items;  // left in the list
        // False if the run ended before the list was started, true if it ended among the towers'
        // rows, even with no item finished.
        bool listRebuilt;
    };
    // Fills one weight table of the same set with n valid, distinct types, so that their number is
    // the only fault met. The towers' codes no longer match, but the run ends before they are
    // looked up.
    const auto many = [](Tables& t, std::vector<WeightRow>& rows, int n) {
        (void)t;
        rows.clear();
        // The temporary string lives until the end of the full expression, so its c_str() stays
        // valid while type builds the row.
        for (int i = 1; i <= n; ++i) rows.push_back(type(("W" + std::to_string(i)).c_str(), "1"));
    };
    // The item counts show how far a run got: a fault in row 2 leaves the item of row 1, and a
    // Null among the other tonnes of row 1 leaves none.
    const Case cases[] = {
        {"a weight cell without a value", [](Tables& t) { t.towers[1].weight = std::nullopt; }, 0, false},
        {"a tower number without a value", [](Tables& t) { t.haulage[1].tower = std::nullopt; }, 0, false},
        {"a distance without a value in row 2", [](Tables& t) { t.haulage[1].distances[3] = std::nullopt; }, 1, true},
        {"other tonnes without a value", [](Tables& t) { t.haulage[0].other = std::nullopt; }, 0, true},
        {"31 foundation types", [&](Tables& t) { many(t, t.foundations, 31); }, 0, false},
        {"31 insulator types", [&](Tables& t) { many(t, t.insulators, 31); }, 0, false},
        {"201 towers",
         [](Tables& t) {
             // One row more than the 200 that the full-table test accepts. Each row is valid by
             // itself, so the number of rows alone causes the failure.
             t.haulage.clear();
             for (int i = 1; i <= 201; ++i)
                 t.haulage.push_back(tower(std::to_string(i).c_str(), {"1", "", "", ""}, "F1", "T1", "S1"));
         },
         0, false},
        {"a distance beyond the double range", [](Tables& t) { t.haulage[1].distances[0] = "1E+400"; }, 1, true},
        {"tonne-kilometres beyond the double range",
         [](Tables& t) {
             // Both numbers fit a double, but the tonne-kilometres of the first tower would be
             // 1E+310, beyond its range.
             t.foundations[0].weight = "1E+300";
             t.haulage[0].distances[0] = "1E+10";
         },
         1, true},  // the row's item comes before its totals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tables t = twoTowers();
        c.change(t);
        const Outcome out = Calculate(t);
        EXPECT_TRUE(out.runtimeFailure);
        EXPECT_FALSE(out.failure);
        // Tells a list that was started and is empty from one that was left untouched; the item
        // count is 0 in both.
        EXPECT_EQ(out.listRebuilt, c.listRebuilt);
        EXPECT_EQ(out.items.size(), c.items);
    }
}

TEST(Haulage, AFailingRowLeavesTheItemsOfTheRowsBeforeIt) {
    Tables t = twoTowers();
    for (const char* n : {"A3", "A4", "A5"}) t.haulage.push_back(tower(n, {"1", "", "", ""}, "F1", "T1", "S1"));
    // Index 3 is tower A4 in row 4. Row 5 is valid but comes after the failure, so it must not
    // appear in the list.
    t.haulage[3].insulator = "S7";
    const Outcome out = Calculate(t);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->message, " 绝缘子重量表中找不到 S7 型重量! ");
    EXPECT_EQ(out.failure->row, 4);
    // The list is filled while the rows are worked through and is not taken back on a failure: A1,
    // A2 and A3 stay, the last with 2 + 7 + 1 = 10 t at 1 km.
    EXPECT_TRUE(out.listRebuilt);
    EXPECT_EQ(out.items, (std::vector<Item>{{"A1", "2.0", "10.0"}, {"A2", "6.0", "30.0"}, {"A3", "1.0", "10.0"}}));
}

TEST(Haulage, FullTablesAndCodesFoundAnywhereInTheirTable) {
    // Built from nothing, because 30 types in each weight table and 200 towers are the largest
    // numbers accepted; one more of either is a run-time failure in the test above.
    Tables t;
    // 30 types in each weight table; the insulator code of every tower is in the last row.
    for (int i = 1; i <= 30; ++i) {
        const std::string n = std::to_string(i);
        // The towers use the first foundation type but the last tower and insulator types, so the
        // lookup must reach both ends of a table.
        t.foundations.push_back(type(("J" + n).c_str(), "1"));
        t.towers.push_back(type(("Z" + n).c_str(), "2"));
        t.insulators.push_back(type(("X" + n).c_str(), "0.5"));
    }
    // 200 towers at 1 km (运距2 only), each 1 + 2 + 0.5 t.
    for (int i = 1; i <= 200; ++i) t.haulage.push_back(tower(std::to_string(i).c_str(), {"", "1", "", ""}, "J1", "Z30", "X30"));
    const Outcome out = Calculate(t);
    ASSERT_TRUE(out.succeeded());
    // Guards the access to the last item below.
    ASSERT_EQ(out.items.size(), 200u);
    EXPECT_EQ(out.items[199], (Item{"200", "1.0", "3.5"}));
    // 200 towers of 3.5 t make 700 t. At 1 km each the tonne-kilometres have the same value and
    // the radius is 1.0.
    EXPECT_EQ(out.boxes.Q, "700.0");
    EXPECT_EQ(out.boxes.M, "700.0");
    EXPECT_EQ(out.boxes.R, "1.0");
    // 200·0.5 t: the insulators' share is kept apart from the total.
    EXPECT_EQ(out.boxes.串Q, "100.0");
}

// Calculate does not tidy the cells itself: it refuses "T1 " and a weight of "-19" as they stand.
// Trimming and dropping the sign happen here, when the grid is left.
TEST(Haulage, LeavingAGridNormalisesItsCells) {
    const HaulageRow typed{" 12 ", {"-2.50", std::nullopt, "0.25", "abc"}, "  J1", std::nullopt, "X1 ", "-3.5", "t"};
    // Blanks around a text go, a Null becomes empty, and a number loses its sign and trailing
    // zeros, so "-2.50" becomes "2.5". Text that is not a number becomes "0." in a distance but
    // "0" in the other tonnes.
    const HaulageRow normal{"12", {"2.5", "", "0.25", "0."}, "J1", "", "X1", "3.5", "0"};
    const HaulageRow got = Normalised(typed);
    // Compared cell by cell, so a failure names the field that differs.
    EXPECT_EQ(got.tower, normal.tower);
    EXPECT_EQ(got.distances, normal.distances);
    EXPECT_EQ(got.foundation, normal.foundation);
    EXPECT_EQ(got.towerType, normal.towerType);
    EXPECT_EQ(got.insulator, normal.insulator);
    EXPECT_EQ(got.wire, normal.wire);
    EXPECT_EQ(got.other, normal.other);

    struct Case {
        WeightRow typed;
        WeightRow normal;
    };
    // The weight column follows the distances: "x" becomes "0.", with the point, and "-12" loses
    // its sign.
    const Case cases[] = {
        {{" A ", " 0.5"}, {"A", "0.5"}},
        {{std::nullopt, std::nullopt}, {"", ""}},
        {{"B", "-12"}, {"B", "12"}},
        {{"C", "x"}, {"C", "0."}},
    };
    for (const Case& c : cases) {
        const WeightRow r = Normalised(c.typed);
        EXPECT_EQ(r.code, c.normal.code);
        EXPECT_EQ(r.weight, c.normal.weight);
    }
}

TEST(Haulage, RecordTableHasItsFieldsInRecordOrder) {
    const db::TableDef t = schema::haulageTable();
    // 17 leading fields and two for each of 30 types in three tables: 17 + 3·30·2 = 197. The fatal
    // check also protects the indexing below.
    ASSERT_EQ(t.fields.size(), 197u);
    EXPECT_EQ(t.name, "F1运输量");
    // Samples at the ends of each block. The code of foundation i stands at 17 + 2(i − 1) and its
    // tonnes one further, so the 30th ends at 76; towers start at 77 and insulators at 137. A
    // field inserted anywhere shifts the later ones and shows up here.
    const std::vector<std::pair<std::size_t, const char*>> at = {
        {0, "序号"},          {1, "编号"},          {2, "计算日期"},        {3, "——————计算结果——————"},
        {4, "基础总运输吨公里数"}, {13, "其它总运输量(吨)"}, {14, "总运输吨公里数 M(吨km)"}, {15, "总运输量 Q(吨)"},
        {16, "平均运输半径 R(km)"}, {17, "基础1代号"},  {18, "基础1运量(吨)"},  {76, "基础30运量(吨)"},
        {77, "杆塔1代号"},      {137, "绝缘子1代号"}, {196, "绝缘子30运量(吨)"}};
    for (const auto& [i, name] : at) EXPECT_EQ(t.fields[i].name, name) << i;
    std::vector<std::string> work;
    // This table is short enough to be compared in full; its last two columns hold the distance
    // and tonnage worked out for each tower.
    for (const auto& f : schema::haulageWorkTable().fields) work.push_back(f.name);
    EXPECT_EQ(work, (std::vector<std::string>{"杆塔号", "运距1", "运距2", "运距3", "运距4", "基础代号", "杆塔代号",
                                              "绝缘子代号", "导地线(吨)", "其它(吨)", "总运距(km)", "总运量(吨)"}));
    // The three weight tables share one shape, code and tonnes, so one loop checks them all.
    for (const db::TableDef& w : {schema::foundationWeightWorkTable(), schema::towerWeightWorkTable(),
                                  schema::insulatorWeightWorkTable()}) {
        ASSERT_EQ(w.fields.size(), 2u);
        EXPECT_EQ(w.fields[0].name, "代号");
        EXPECT_EQ(w.fields[1].name, "运量(吨)");
        // No index is declared on the codes; repeated ones are reported by the checks in
        // Calculate.
        EXPECT_TRUE(w.indexes.empty());
    }
}

}  // namespace
}  // namespace kesta::calc::f::haulage

// The haulage window "FormF1" on a real document made from the template: the four work tables
// emptied on opening, typed into the data-bound grids and normalised on leaving them, the row
// limits, the checks with their messages and grids, the calculation that turns to the result
// page, the results cleared by any grid change, the save of the record with the towers' totals
// and the attached table in one transaction, the duplicate identifier, the record book with its
// report, and the recalculation that reloads the tables.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <array>

#include "calc/f/f_windows_haulage.h"
#include "calc/f/haulage_window.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::f::HaulageWindow;

const char* const Table = "F1运输量";
const char* const Haulage = "运距";
const char* const Weights[3] = {"基础重量", "杆塔重量", "绝缘子重量"};

// A tower row as typed: number, 运距1 .. 运距4, the three codes, conductor and other tonnes.
using Tower = std::array<const char*, 10>;
// Two towers of 10 t at 2 km and 30 t at 2.5 + 3.5 km (the second typed with signs and blanks).
const Tower A1 = {"A1", "2", "", "", "", "F1", "T1", "S1", "", ""};
const Tower A2 = {" A2 ", "-2.50", "", "3.5", "", "F2", " T2", "S1", "", "0"};
// The weight tables: foundations F1 2 t, F2 10 t; towers T1 7 t, T2 19 t; insulators S1 1 t.
const std::vector<std::pair<const char*, const char*>> Foundations = {{"F1", "2"}, {"F2", "10"}};
const std::vector<std::pair<const char*, const char*>> TowerTypes = {{"T1", "7"}, {" T2 ", "19"}};
const std::vector<std::pair<const char*, const char*>> Insulators = {{"S1", "1"}};

// The result boxes in record order, for the two towers: M and Q per class, then M, Q, R.
const std::vector<std::pair<const char*, const char*>> TwoTowerResults = {
    {"Text_基础m", "64.0"}, {"Text_基础Q", "12.0"}, {"Text_杆塔m", "128.0"}, {"Text_杆塔Q", "26.0"},
    {"Text_串m", "8.0"},    {"Text_串Q", "2.0"},    {"Text_线m", "0.0"},     {"Text_线Q", "0.0"},
    {"Text_其它m", "0.0"},  {"Text_其它Q", "0.0"},  {"Text_M", "200.0"},     {"Text_Q", "40.0"},
    {"Text_R", "5.0"}};
const FieldList TwoTowerFields = {
    {"基础总运输吨公里数", "64.0"}, {"基础总运输量(吨)", "12.0"},   {"杆塔总运输吨公里数", "128.0"},
    {"杆塔总运输量(吨)", "26.0"},   {"绝缘子总运输吨公里数", "8.0"}, {"绝缘子总运输量(吨)", "2.0"},
    {"导地线总运输吨公里数", "0.0"}, {"导地线总运输量(吨)", "0.0"},  {"其它总运输吨公里数", "0.0"},
    {"其它总运输量(吨)", "0.0"},    {"总运输吨公里数 M(吨km)", "200.0"}, {"总运输量 Q(吨)", "40.0"},
    {"平均运输半径 R(km)", "5.0"}};
// The haulage rows as leaving the grid leaves them, with the totals of a save.
StoredRow normalA1(bool totals) {
    return {"A1", "2", "", "", "", "F1", "T1", "S1", "", "",
            totals ? std::optional<std::string>("2.0") : std::nullopt, totals ? std::optional<std::string>("10.0") : std::nullopt};
}
StoredRow normalA2(bool totals) {
    return {"A2", "2.5", "", "3.5", "", "F2", "T2", "S1", "", "0",
            totals ? std::optional<std::string>("6.0") : std::nullopt, totals ? std::optional<std::string>("30.0") : std::nullopt};
}

class HaulageWindowTest : public CalcFixture<HaulageWindow> {
protected:
    HaulageWindowTest()
        : CalcFixture({.form = "FormF1", .key = "F1", .table = Table,
                       .registerWindows = calc::f::registerHaulageWindow, .activate = true}) {}

    static ui::DataGrid* grid(HaulageWindow* w, const char* name) { return w->grid(name); }
    // Types the cells of a new row into a grid's empty line, as the user does.
    static void typeRow(ui::DataGrid* g, const std::vector<const char*>& cells) {
        const int row = g->dataRows();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (!*cells[c]) continue;
            g->setCurrentCell(row, static_cast<int>(c));
            g->item(row, static_cast<int>(c))->setText(cells[c]);
        }
    }
    // The focus into the grid and out of it again.
    static void leaveGrid(HaulageWindow* w, ui::DataGrid* g) {
        g->setFocus();
        flush();
        w->calculateButton()->setFocus();
        flush();
    }
    static void typeWeights(HaulageWindow* w, const char* gridName,
                            const std::vector<std::pair<const char*, const char*>>& rows) {
        for (const auto& [code, weight] : rows) typeRow(grid(w, gridName), {code, weight});
        leaveGrid(w, grid(w, gridName));
    }
    // The two towers and their weight tables typed into the grids of an opened window.
    static void typeExample(HaulageWindow* w) {
        for (const Tower& t : {A1, A2}) typeRow(w->haulageGrid(), std::vector<const char*>(t.begin(), t.end()));
        leaveGrid(w, w->haulageGrid());
        typeWeights(w, "DBGrid1", Foundations);
        typeWeights(w, "DBGrid2", TowerTypes);
        typeWeights(w, "DBGrid3", Insulators);
    }
    // The tables filled directly (every cell a text), as a reopened record fills them.
    void putTables(const std::vector<StoredRow>& towers, const std::vector<StoredRow>& foundations,
                   const std::vector<StoredRow>& towerTypes, const std::vector<StoredRow>& insulators) {
        replaceRows(Haulage, towers);
        replaceRows(Weights[0], foundations);
        replaceRows(Weights[1], towerTypes);
        replaceRows(Weights[2], insulators);
    }
    static StoredRow towerRow(const std::string& n, const std::string& d, const std::string& f, const std::string& t,
                              const std::string& s) {
        return {n, d, "", "", "", f, t, s, "", ""};
    }
    static std::vector<std::string> listLine(HaulageWindow* w, int i) {
        const QTreeWidgetItem* item = w->resultList()->topLevelItem(i);
        return {item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString()};
    }
    // Opens a new calculation on the example tables and computes it.
    HaulageWindow* computedExample() {
        HaulageWindow* w = openNew();
        if (!w) return nullptr;
        typeExample(w);
        calculate(w);
        return w;
    }
    void expectTablesEmpty() {
        EXPECT_EQ(db().rowCount(Haulage), 0);
        for (const char* t : Weights) EXPECT_EQ(db().rowCount(t), 0) << t;
    }
};

TEST_F(HaulageWindowTest, OpensEmptyTypesNormalisesComputesAndTurnsToTheResultPage) {
    // Rows an earlier run left in the four tables are gone when the window opens.
    putTables({towerRow("旧", "1", "F1", "T1", "S1")}, {{"F1", "1"}}, {{"T1", "1"}}, {{"S1", "1"}});
    HaulageWindow* w = openNew();
    ASSERT_TRUE(w);
    expectTablesEmpty();
    EXPECT_EQ(w->windowTitle(), "原材料总运输量及运输半径计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 410);
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_FALSE(w->resultPage()->isVisible());
    EXPECT_EQ(w->calculateButton()->text(), "进行计算 >>");
    EXPECT_TRUE(w->calculateButton()->isVisible());
    EXPECT_FALSE(w->backButton()->isVisible());
    EXPECT_TRUE(savingOff(w));
    struct Heading {
        const char* grid;
        QString caption;
        QStringList columns;
    };
    const Heading headings[] = {
        {"DBGrid", "运输情况表 ( 运距:km )" + QString(60, ' ') + "杆塔数最多为200",
         {"杆塔号", "运距1", "运距2", "运距3", "运距4", "基础代号", "杆塔代号", "绝缘子代号", "导地线(吨)", "其它(吨)"}},
        {"DBGrid1", "基础重量表" + QString(12, ' ') + "最多30种", {"代号", "运量(吨)"}},
        {"DBGrid2", "杆塔重量表" + QString(12, ' ') + "最多30种", {"代号", "运量(吨)"}},
        {"DBGrid3", "绝缘子重量表" + QString(10, ' ') + "最多30种", {"代号", "运量(吨)"}},
    };
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.grid);
        ui::DataGrid* g = grid(w, h.grid);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->captionLabel()->text(), h.caption);
        QStringList shownColumns;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c)) shownColumns << g->horizontalHeaderItem(c)->text();
        EXPECT_EQ(shownColumns, h.columns);
    }

    typeExample(w);
    // Leaving the grids trimmed the texts and wrote the distances as magnitudes.
    EXPECT_EQ(tableRows(Haulage), (std::vector<StoredRow>{normalA1(false), normalA2(false)}));
    EXPECT_EQ(tableRows(Weights[1]), (std::vector<StoredRow>{{"T1", "7"}, {"T2", "19"}}));
    EXPECT_EQ(w->haulageGrid()->cellText(1, 1), "2.5");

    QApplication::clipboard()->setText("old");
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
    EXPECT_TRUE(w->resultPage()->isVisible());
    EXPECT_FALSE(w->inputPage()->isVisible());
    EXPECT_TRUE(w->backButton()->isVisible());
    EXPECT_FALSE(w->calculateButton()->isVisible());
    EXPECT_TRUE(saving(w));
    for (const auto& [box, value] : TwoTowerResults) EXPECT_EQ(text(w, box), value) << box;
    ASSERT_EQ(w->resultList()->topLevelItemCount(), 2);
    EXPECT_EQ(w->resultList()->headerItem()->text(0), "杆塔号");
    EXPECT_EQ(w->resultList()->headerItem()->text(1), "总运距(km)");
    EXPECT_EQ(w->resultList()->headerItem()->text(2), "总运量(吨)");
    EXPECT_EQ(listLine(w, 0), (std::vector<std::string>{"A1", "2.0", "10.0"}));
    EXPECT_EQ(listLine(w, 1), (std::vector<std::string>{"A2", "6.0", "30.0"}));
    // The trace holds no values: two carriage returns.
    EXPECT_EQ(QApplication::clipboard()->text(), "\r; \r; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    // The calculation changed no cell.
    EXPECT_EQ(tableRows(Haulage), (std::vector<StoredRow>{normalA1(false), normalA2(false)}));
    grab(w, "FormF1-results");

    // Back to the input page: results and saving stay.
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_FALSE(w->backButton()->isVisible());
    EXPECT_TRUE(w->calculateButton()->isVisible());
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(text(w, "Text_R"), "5.0");
    // Shown again, each grid keeps its headings below its caption.
    for (const char* name : {"DBGrid", "DBGrid1", "DBGrid2", "DBGrid3"}) {
        ui::DataGrid* g = grid(w, name);
        EXPECT_GE(g->horizontalHeader()->y(), g->captionLabel()->geometry().bottom()) << name;
        EXPECT_GE(g->viewport()->y(), g->horizontalHeader()->geometry().bottom()) << name;
    }
    grab(w, "FormF1-input");

    // An edit in any grid, the insulator grid too, takes every result away.
    for (const char* g : {"DBGrid3", "DBGrid", "DBGrid1", "DBGrid2"}) {
        SCOPED_TRACE(g);
        calculate(w);
        ASSERT_TRUE(saving(w));
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
        grid(w, g)->item(0, 1)->setText(grid(w, g)->cellText(0, 1) + "0");
        EXPECT_TRUE(savingOff(w));
        for (const auto& [box, value] : TwoTowerResults) EXPECT_EQ(text(w, box), "") << box;
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    }

    // Closed by its title bar: the main window again, the four tables empty.
    w->close();
    flush();
    EXPECT_TRUE(window->isVisible());
    expectTablesEmpty();
}

TEST_F(HaulageWindowTest, ChecksThroughTheWindow) {
    using Rows = std::vector<StoredRow>;
    const Rows towers = {towerRow("1", "1", "J1", "T1", "X1"), towerRow("2", "1", "J1", "T1", "X1"),
                         towerRow("3", "1", "J1", "T1", "X1"), towerRow("4", "0", "J1", "T1", "X1"),
                         towerRow("5", "1", "J1", "T1", "X1")};
    const Rows foundations = {{"J1", "2"}};
    const Rows towerTypes = {{"T1", "7"}, {"T2", "9"}};
    const Rows insulators = {{"X1", "1"}};
    struct Case {
        const char* what;
        Rows towers, towerTypes, insulators;
        const char* message;
        const char* title;
        const char* focus;
        int currentRow;  // -1: not looked at
    };
    Rows sameNumbers = towers;
    sameNumbers[4][0] = "2";
    sameNumbers[3][1] = "1";
    const Case cases[] = {
        {"a tower code repeated", towers, {{"T1", "7"}, {"T2", "9"}, {"T1", "1"}, {"T1", "2"}}, insulators,
         "杆塔重量表中 T1 型重复! ", "参数错误", "DBGrid2", -1},
        {"the same tower number in rows 2 and 5", sameNumbers, towerTypes, insulators,
         " 运输情况表中,第 2 行杆塔号与第 5 行杆塔号重复 ", "检验", "DBGrid", -1},
        {"an empty insulator table", towers, towerTypes, {}, " 请先在绝缘子重量表中添入数据 ", "检验", "DBGrid3", -1},
        {"a zero distance in row 4", towers, towerTypes, insulators, "4 杆塔号距离为零! ", "参数错误", "DBGrid", 3},
        {"a weight of 0 in row 2", towers, {{"T1", "7"}, {"T2", "0"}}, insulators, "杆塔重量表中 2 行无重量! ", "参数错误",
         "DBGrid2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HaulageWindow* w = openNew();
        ASSERT_TRUE(w);
        putTables(c.towers, foundations, c.towerTypes, c.insulators);
        for (const char* g : {"DBGrid", "DBGrid1", "DBGrid2", "DBGrid3"}) grid(w, g)->refresh();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), grid(w, c.focus));
        if (c.currentRow >= 0) EXPECT_EQ(grid(w, c.focus)->currentRow(), c.currentRow);
        EXPECT_TRUE(w->inputPage()->isVisible());
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(HaulageWindowTest, AFailureAtRowFourLeavesThreeItemsAndTheEarlierBoxes) {
    HaulageWindow* w = computedExample();
    ASSERT_TRUE(w);
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    // Two more towers, the fourth with an insulator code the table lacks; a cell without a value
    // in the table fails the run as a whole.
    typeRow(w->haulageGrid(), {"A3", "1", "", "", "", "F1", "T1", "S1"});
    typeRow(w->haulageGrid(), {"A4", "1", "", "", "", "F1", "T1", "S9"});
    leaveGrid(w, w->haulageGrid());
    ASSERT_TRUE(savingOff(w));
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 绝缘子重量表中找不到 S9 型重量! ");
    EXPECT_EQ(w->haulageGrid()->currentRow(), 3);
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 3);
    EXPECT_EQ(listLine(w, 2), (std::vector<std::string>{"A3", "1.0", "10.0"}));
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->inputPage()->isVisible());

    // A cell that holds no value (not a code), written while no grid has the focus: the run-time
    // failure.
    leaveGrid(w, w->haulageGrid());
    dialogs->messages.clear();
    {
        auto rs = db().openRecordset(Haulage);
        rs->moveLast();
        rs->edit();
        rs->setValue("其它(吨)", db::Value());
        rs->setValue("绝缘子代号", db::Value("S1"));
        rs->update();
    }
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(savingOff(w));
}

TEST_F(HaulageWindowTest, TheGridsRefuseRowsBeyondTheirLimits) {
    HaulageWindow* w = openNew();
    ASSERT_TRUE(w);
    std::vector<StoredRow> towers, types;
    for (int i = 1; i <= 200; ++i) towers.push_back(towerRow(std::to_string(i), "1", "J1", "T1", "X1"));
    for (int i = 1; i <= 30; ++i) types.push_back({"T" + std::to_string(i), "1"});
    putTables(towers, types, types, types);
    struct Case {
        const char* grid;
        const char* table;
        int rows;
    };
    for (const Case& c : {Case{"DBGrid", Haulage, 200}, Case{"DBGrid1", Weights[0], 30}, Case{"DBGrid2", Weights[1], 30},
                          Case{"DBGrid3", Weights[2], 30}}) {
        SCOPED_TRACE(c.grid);
        ui::DataGrid* g = grid(w, c.grid);
        g->refresh();
        ASSERT_EQ(g->dataRows(), c.rows);
        typeRow(g, {"新"});
        EXPECT_EQ(db().rowCount(c.table), c.rows);
        EXPECT_EQ(g->dataRows(), c.rows);
        EXPECT_EQ(g->cellText(c.rows, 0), "");
    }
    // One row fewer: the row is added.
    replaceRows(Weights[2], std::vector<StoredRow>(types.begin(), types.end() - 1));
    grid(w, "DBGrid3")->refresh();
    typeRow(grid(w, "DBGrid3"), {"新"});
    EXPECT_EQ(db().rowCount(Weights[2]), 30);
}

TEST_F(HaulageWindowTest, SavesRecordTotalsAndAttachedTableThenTheBookAndTheRecalculation) {
    addRecord(1, "旧", {});
    state->MaxSequenceNo = 1;
    HaulageWindow* w = computedExample();
    ASSERT_TRUE(w);
    ASSERT_TRUE(saving(w));
    // A duplicate identifier changes no table.
    expectDuplicateRefused(w, 2, "旧", " 不能有重复编号 ");
    EXPECT_FALSE(db().hasTable("附属F1运距2"));
    EXPECT_EQ(tableRows(Haulage), (std::vector<StoredRow>{normalA1(false), normalA2(false)}));
    // Without the identifier: its message, nothing stored.
    w->identifierBox()->setText("");
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请输入:编号  ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少编号");
    EXPECT_EQ(recordCount(), 1);

    w->identifierBox()->setText("甲");
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    EXPECT_FALSE(shown());
    // The weight tables are emptied as the window closes; "运距" holds what the record book,
    // opened on the new record, put there: the record's towers.
    for (const char* t : Weights) EXPECT_EQ(db().rowCount(t), 0) << t;
    long long seq = 0;
    const FieldList fields = storedFields("甲", &seq);
    EXPECT_EQ(seq, 2);
    ASSERT_EQ(fields.size(), 193u);
    for (std::size_t i = 0; i < TwoTowerFields.size(); ++i) EXPECT_EQ(fields[i], TwoTowerFields[i]) << i;
    const StoredRecord r = record("甲");
    const std::vector<std::pair<const char*, std::optional<std::string>>> weights = {
        {"基础1代号", "F1"}, {"基础1运量(吨)", "2"},  {"基础2代号", "F2"},  {"基础2运量(吨)", "10"},
        {"基础3代号", std::nullopt}, {"基础30运量(吨)", std::nullopt}, {"杆塔2代号", "T2"}, {"杆塔2运量(吨)", "19"},
        {"杆塔3运量(吨)", std::nullopt}, {"绝缘子1代号", "S1"}, {"绝缘子1运量(吨)", "1"}, {"绝缘子2代号", std::nullopt}};
    for (const auto& [field, value] : weights) EXPECT_EQ(r.at(field), value) << field;
    // The attached table: the towers with their totals.
    EXPECT_EQ(tableRows("附属F1运距2"), (std::vector<StoredRow>{normalA1(true), normalA2(true)}));
    EXPECT_EQ(tableRows(Haulage), (std::vector<StoredRow>{normalA1(true), normalA2(true)}));

    // The record book lists it and shows and prints its attached table.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    ASSERT_TRUE(b->picGrid()->isVisibleTo(b));
    ASSERT_EQ(b->grid()->rowCount(), 2);
    const auto reports = pressPrintButtons(b, {"print3"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Report运距");
    for (const char* cell : {"|A2|", "|6.0|", "|30.0|", "|F2|"})
        EXPECT_NE(reports[0].second.find(cell), std::string::npos) << cell << " in " << reports[0].second;

    // The recalculation reloads the four tables, not the results; saving waits.
    b->Toolbar_ButtonClick("edit");
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), "原材料总运输量及运输半径计算 - " + path + " - 甲");
    EXPECT_EQ(w->identifierBox()->text(), "甲");
    EXPECT_EQ(tableRows(Haulage), (std::vector<StoredRow>{normalA1(true), normalA2(true)}));
    EXPECT_EQ(tableRows(Weights[0]), (std::vector<StoredRow>{{"F1", "2"}, {"F2", "10"}}));
    EXPECT_EQ(tableRows(Weights[2]), (std::vector<StoredRow>{{"S1", "1"}}));
    EXPECT_EQ(w->haulageGrid()->dataRows(), 2);
    EXPECT_EQ(w->haulageGrid()->currentRow(), 1);  // activated: the last row current
    EXPECT_EQ(grid(w, "DBGrid2")->dataRows(), 2);
    EXPECT_EQ(text(w, "Text_M"), "");
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->inputPage()->isVisible());

    // One tower more, computed and saved in place: "序号" kept, the attached table replaced.
    typeRow(w->haulageGrid(), {"A3", "1", "", "", "", "F1", "T1", "S1", "1.5"});
    leaveGrid(w, w->haulageGrid());
    calculate(w);
    ASSERT_TRUE(saving(w));
    EXPECT_EQ(text(w, "Text_Q"), "51.5");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("甲").at("序号"), "2");
    EXPECT_EQ(record("甲").at("总运输量 Q(吨)"), "51.5");
    const auto attached = tableRows("附属F1运距2");
    ASSERT_EQ(attached.size(), 3u);
    EXPECT_EQ(attached[2], (StoredRow{"A3", "1", "", "", "", "F1", "T1", "S1", "1.5", "", "1.0", "11.5"}));
}

TEST_F(HaulageWindowTest, NewCalculationFromARecordWithoutItsAttachedTable) {
    // A stored record whose attached table is missing, with a Null code between two codes and an
    // empty code: the haulage table stays empty; Null codes are skipped, empty ones kept.
    addRecord(4, "存", {{"基础1代号", "F1"}, {"基础1运量(吨)", "2"}, {"基础3代号", "F3"}, {"基础3运量(吨)", "4"},
                       {"杆塔1代号", ""}, {"绝缘子2代号", "S2"}});
    records::RecordBookWindow* b = openBook("存");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("add");
    HaulageWindow* w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isNewCalculation());
    EXPECT_EQ(w->identifierBox()->text(), "");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(db().rowCount(Haulage), 0);
    EXPECT_EQ(tableRows(Weights[0]), (std::vector<StoredRow>{{"F1", "2"}, {"F3", "4"}}));
    EXPECT_EQ(tableRows(Weights[1]), (std::vector<StoredRow>{{"", ""}}));
    EXPECT_EQ(tableRows(Weights[2]), (std::vector<StoredRow>{{"S2", ""}}));
    EXPECT_EQ(grid(w, "DBGrid1")->dataRows(), 2);
}

TEST_F(HaulageWindowTest, AFailingAttachedTableRollsTheSaveBack) {
    expectAttachedFaultsRollBack([this] { return computedExample(); }, "运距", "F1", Haulage, 2,
                                 [](HaulageWindow* w) { EXPECT_EQ(text(w, "Text_R"), "5.0"); });
}

TEST_F(HaulageWindowTest, ASecondPressListsTheTowersOnce) {
    HaulageWindow* w = computedExample();
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    ASSERT_EQ(w->resultList()->topLevelItemCount(), 2);
    EXPECT_EQ(listLine(w, 0), (std::vector<std::string>{"A1", "2.0", "10.0"}));
    EXPECT_EQ(listLine(w, 1), (std::vector<std::string>{"A2", "6.0", "30.0"}));
}

}  // namespace
}  // namespace kesta::test

// FormG12, the concrete strength from rebound-hammer readings, on a real document: the window
// as it opens over an emptied work table, the worked zone with its trace and conversion from
// the template's table, ten zones and their statistics, the checks with the grid's current
// cell, the zone refusals, the grid's normalisation and its 100 rows, the record with its zone
// results and attached table, the record book with its report, the recalculation, the roll-back
// of a failing attached table, and a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>

#include "calc/g/g_windows_concrete.h"
#include "calc/g/rebound_window.h"
#include "platform/ui/data_grid.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::ReboundHammerWindow;
using records::RecordBookWindow;

const char* const Table = "G12回弹仪";
const char* const WorkTable = "回弹仪表";

// A zone row of the work table: number, sixteen readings, depth.
StoredRow zoneRow(const std::string& zone, const std::vector<std::string>& readings, const std::string& depth) {
    StoredRow r{zone};
    for (const std::string& v : readings) r.push_back(v);
    r.push_back(depth);
    return r;
}
std::vector<std::string> from30To45() {
    std::vector<std::string> r;
    for (int i = 30; i <= 45; ++i) r.push_back(std::to_string(i));
    return r;
}
std::vector<std::string> flat(const std::string& v) { return std::vector<std::string>(16, v); }

class ReboundWindowTest : public CalcFixture<ReboundHammerWindow> {
protected:
    ReboundWindowTest()
        : CalcFixture({.form = "FormG12", .key = "G12", .table = Table,
                       .registerWindows = calc::g::registerReboundHammerWindow}) {}

    static void choose(QWidget* w, int direction, int surface) {
        if (direction)
            QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_回弹方向(%1)").arg(direction)), Qt::LeftButton);
        if (surface)
            QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_测面位置(%1)").arg(surface)), Qt::LeftButton);
    }
    // The zones as the window's work table holds them, shown in the grid.
    void putZones(ReboundHammerWindow* w, const std::vector<StoredRow>& rows) {
        replaceRows(WorkTable, rows);
        w->grid()->refresh();
    }
    static std::vector<std::vector<std::string>> listRows(QTreeWidget* list) {
        std::vector<std::vector<std::string>> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            std::vector<std::string> row;
            for (int c = 0; c < list->columnCount(); ++c) row.push_back(list->topLevelItem(i)->text(c).toStdString());
            out.push_back(row);
        }
        return out;
    }
    // Every cell of each row of the conversion table holds the row's rebound value: a zone's
    // strength is then its corrected mean.
    void strengthEqualsRebound() {
        auto rs = db().openRecordset("回弹仪强度换算表");
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const std::string r = rs->value("R").toText();
            rs->edit();
            for (int k = 0; k <= 12; ++k) rs->setValue(std::to_string(k), db::Value(r));
            rs->update();
        }
    }
    ReboundHammerWindow* computedZone1() {
        ReboundHammerWindow* w = openNew();
        if (!w) return nullptr;
        choose(w, 2, 2);
        putZones(w, {zoneRow("1", from30To45(), "0.5")});
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        return w;
    }
};

TEST_F(ReboundWindowTest, OpensOverAnEmptiedWorkTable) {
    replaceRows(WorkTable, {zoneRow("9", flat("40"), "1")});
    ReboundHammerWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->spec().helpContextId, 595);
    EXPECT_TRUE(w->windowTitle().endsWith(" - 新计算"));
    EXPECT_EQ(db().rowCount(WorkTable), 0);
    EXPECT_EQ(w->grid()->dataRows(), 0);
    const std::pair<const char*, const char*> captions[] = {
        {"Frame回弹方向", "回弹仪检测方向"}, {"Option_回弹方向(1)", "水平"}, {"Option_回弹方向(2)", "铅垂向下"},
        {"Frame测面位置", "检测表面位置"}, {"Option_测面位置(1)", "侧面"}, {"Option_测面位置(2)", "上表面"},
        {"Label12", "混凝土强度平均值 f平均(MPa):"}, {"Label20", "混凝土强度标准差 S标准差(MPa):"},
        {"Label2", "混凝土强度推定值 f推定(MPa):"}, {"Label1", "编号:"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // Eighteen columns shown, each under its field's name.
    QStringList shownColumns;
    for (int c = 0; c < w->grid()->columnCount(); ++c)
        if (!w->grid()->isColumnHidden(c)) shownColumns << w->grid()->horizontalHeaderItem(c)->text();
    QStringList expected = {"测区"};
    for (int i = 1; i <= 16; ++i) expected << QString::number(i);
    expected << "碳化深度(mm)";
    EXPECT_EQ(shownColumns, expected);
    EXPECT_EQ(w->resultList()->columnCount(), 0);
    EXPECT_TRUE(savingOff(w));
}

TEST_F(ReboundWindowTest, AZoneTestedDownwardsOnTheTopSurface) {
    QApplication::clipboard()->clear();
    ReboundHammerWindow* w = computedZone1();
    ASSERT_TRUE(w);
    // R = 37.5 + 3.125 + 0.75 = 41.375; at 0.5 mm the rows 41 and 42 of column "1" hold 42.0 and
    // 44.1: 42.0 + 0.375 · 2.1 = 42.79.
    QTreeWidget* list = w->resultList();
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(0), "测区");
    EXPECT_EQ(list->headerItem()->text(1), " R平均");
    EXPECT_EQ(list->headerItem()->text(2), "混凝土强度换算值 f(MPa)");
    EXPECT_EQ(listRows(list), (std::vector<std::vector<std::string>>{{"1", "41.4", "42.8"}}));
    EXPECT_EQ(text(w, "Text_f平均"), "42.8");
    EXPECT_EQ(text(w, "Text_S标准差"), "0.00");
    EXPECT_EQ(text(w, "Text_f推定"), "42.8");
    EXPECT_EQ(QApplication::clipboard()->text(),
              "测区1; max1=45.000; max2=44.000; max3=43.000; min1=30.000; min2=31.000; min3=32.000; "
              "R平均1=37.500; ΔRα=3.125; ΔRs =0.750; \r; \r; ");
    EXPECT_TRUE(saving(w));
    grab(w, "FormG12.png");
    // The identifier changes nothing; an option does.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(saving(w));
    choose(w, 1, 0);
    EXPECT_EQ(list->columnCount(), 0);
    EXPECT_EQ(text(w, "Text_f平均"), "");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(ReboundWindowTest, TenZonesGiveTheMeanTheDeviationAndTheEstimate) {
    strengthEqualsRebound();
    struct Case {
        std::vector<std::string> strengths;
        const char *mean, *deviation, *estimate;
    } cases[] = {
        {{"30", "32", "34", "28", "31", "29", "33", "35", "27", "31"}, "31.0", "2.58", "26.8"},
        {{"30", "32", "34", "28", "31", "29", "33", "35", "27"}, "31.0", "2.74", "27.0"},
        // Three equal zones have no spread (no failing square root).
        {{"35", "35", "35"}, "35.0", "0.00", "35.0"},
        // Mean 30, S = √((100 + 100) / 1) = 14.1 above 5.5: no estimate.
        {{"20", "40"}, "30.0", "14.14", "无"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mean + std::string(" ") + c.deviation);
        ReboundHammerWindow* w = openNew();
        ASSERT_TRUE(w);
        choose(w, 1, 1);
        std::vector<StoredRow> rows;
        for (std::size_t i = 0; i < c.strengths.size(); ++i)
            rows.push_back(zoneRow(std::to_string(i + 1), flat(c.strengths[i]), "1"));
        putZones(w, rows);
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(w->resultList()->topLevelItemCount(), static_cast<int>(c.strengths.size()));
        EXPECT_EQ(text(w, "Text_f平均"), c.mean);
        EXPECT_EQ(text(w, "Text_S标准差"), c.deviation);
        EXPECT_EQ(text(w, "Text_f推定"), c.estimate);
        w->identifierBox()->setText(QString::fromUtf8(c.mean) + c.deviation);
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        EXPECT_EQ(record(std::string(c.mean) + c.deviation).at("混凝土强度推定值 f推定(MPa)"), c.estimate);
    }
}

// Zones of sixteen equal readings (R is the reading) read from the template's conversion table
// where a depth meets a column: R 21 at 1.0 mm, R 29 at 4.5 mm and R 28 at 0.5 mm hold 10.5,
// 15.0 and 19.5, so m = 15 and S = √(40.5 / 2) = 4.5; R 33 at 1.0 mm, R 36 at 6.0 mm and R 41
// at 4.0 mm hold 26.0, 20.5 and 31.5, so m = 26 and S = √(60.5 / 2) = 5.5. A spread at its
// limit still gives the estimate, the weakest zone's strength.
TEST_F(ReboundWindowTest, ASpreadAtItsLimitStillGivesTheEstimate) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> zones;  // reading, depth
        std::vector<std::string> strengths;
        const char *mean, *deviation, *estimate;
    } cases[] = {
        {{{"21", "1"}, {"29", "4.5"}, {"28", "0.5"}}, {"10.5", "15.0", "19.5"}, "15.0", "4.50", "10.5"},
        {{{"33", "1"}, {"36", "6"}, {"41", "4"}}, {"26.0", "20.5", "31.5"}, "26.0", "5.50", "20.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mean);
        ReboundHammerWindow* w = openNew();
        ASSERT_TRUE(w);
        choose(w, 1, 1);
        std::vector<StoredRow> rows;
        for (std::size_t i = 0; i < c.zones.size(); ++i)
            rows.push_back(zoneRow(std::to_string(i + 1), flat(c.zones[i].first), c.zones[i].second));
        putZones(w, rows);
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        const auto listed = listRows(w->resultList());
        ASSERT_EQ(listed.size(), c.strengths.size());
        for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i][2], c.strengths[i]) << "zone " << i + 1;
        EXPECT_EQ(text(w, "Text_f平均"), c.mean);
        EXPECT_EQ(text(w, "Text_S标准差"), c.deviation);
        EXPECT_EQ(text(w, "Text_f推定"), c.estimate);
        w->close();
        flush();
    }
}

TEST_F(ReboundWindowTest, ChecksPutTheGridOnTheOffendingCell) {
    struct Case {
        int direction, surface;
        std::vector<StoredRow> rows;
        const char* message;
        const char* title;
        int row, column;  // the grid's current cell afterwards (row -1: the focus stays)
    };
    StoredRow third = zoneRow("3", from30To45(), "1");
    third[5] = "";
    StoredRow hundred = zoneRow("1", from30To45(), "1");
    hundred[2] = "100";
    const Case cases[] = {
        {0, 0, {zoneRow("1", from30To45(), "1")}, " 请选择: 回弹仪检测方向 ", "缺少参数", -1, 0},
        {1, 0, {zoneRow("1", from30To45(), "1")}, " 请选择: 检测表面位置 ", "缺少参数", -1, 0},
        {1, 1, {zoneRow("1", from30To45(), "1"), zoneRow("", from30To45(), "1")}, "回弹值表第 2 行无测区号! ",
         "缺少参数", 1, 0},
        {1, 1, {zoneRow("1", from30To45(), "1"), zoneRow("3", from30To45(), "1"), zoneRow("2", from30To45(), "1")},
         " 测区号应从小到大且不得重复! ", "检验", -1, 0},
        {1, 1, {zoneRow("1", from30To45(), "1"), zoneRow("2", from30To45(), "1"), third}, " 回弹值表中 3 区无第 5 次数据! ",
         "缺少参数", 2, 5},
        {1, 1, {hundred}, " 回弹值应小于100 ", "参数错误", 0, 2},
        {1, 1, {zoneRow("1", from30To45(), "1"), zoneRow("2", from30To45(), "1"), zoneRow("3", from30To45(), "0")},
         " 回弹值表中 3 区无碳化深度数据! ", "缺少参数", 2, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ReboundHammerWindow* w = openNew();
        ASSERT_TRUE(w);
        choose(w, c.direction, c.surface);
        putZones(w, c.rows);
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        if (c.row >= 0) {
            EXPECT_TRUE(w->grid()->hasFocus() || w->grid()->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(w->grid()->currentRow(), c.row);
            EXPECT_EQ(w->grid()->currentColumn(), c.column);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
        }
        EXPECT_EQ(w->resultList()->columnCount(), 0);
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
    // No rows at all: a request to type them, the grid takes the focus.
    ReboundHammerWindow* w = openNew();
    ASSERT_TRUE(w);
    choose(w, 1, 1);
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_TRUE(w->grid()->hasFocus() || w->grid()->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(ReboundWindowTest, ARefusedZoneKeepsTheZonesBeforeIt) {
    ReboundHammerWindow* w = computedZone1();
    ASSERT_TRUE(w);
    putZones(w, {zoneRow("1", from30To45(), "1"), zoneRow("2", flat("19.9"), "1")});
    choose(w, 1, 1);
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "2 区回弹平均值 19.9 超出许可范围 (20-50) ");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    // Zone 1 horizontal on a side face: R 37.5, at 1 mm rows 37 and 38 hold 32.8 and 34.6.
    EXPECT_EQ(listRows(w->resultList()), (std::vector<std::vector<std::string>>{{"1", "37.5", "33.7"}}));
    EXPECT_EQ(text(w, "Text_f平均"), "");
    EXPECT_TRUE(savingOff(w));
    // R 20 at 6 mm lies outside the conversion table.
    putZones(w, {zoneRow("1", flat("20"), "6")});
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "1 区回弹平均值 20.0 超出强度换算表许可范围 ");
}

TEST_F(ReboundWindowTest, TheGridNormalisesClearsAndHoldsAtMostAHundredZones) {
    ReboundHammerWindow* w = computedZone1();
    ASSERT_TRUE(w);
    ui::DataGrid* grid = w->grid();
    // An edit of a cell clears the results; leaving the grid rewrites "-35" as "35".
    grid->setFocus();
    flush();
    grid->setCurrentCell(0, 5);
    grid->item(0, 5)->setText("-35");
    EXPECT_EQ(w->resultList()->columnCount(), 0);
    EXPECT_TRUE(savingOff(w));
    w->calculateButton()->setFocus();
    flush();
    EXPECT_EQ(tableRows(WorkTable)[0][5], "35");
    calculate(w);
    EXPECT_TRUE(saving(w));
    // A new row typed into the grid clears them too.
    grid->setCurrentCell(1, 0);
    grid->item(1, 0)->setText("2");
    EXPECT_EQ(db().rowCount(WorkTable), 2);
    EXPECT_TRUE(savingOff(w));
    // Deleting a row clears them as well.
    putZones(w, {zoneRow("1", from30To45(), "0.5"), zoneRow("2", flat("40"), "1")});
    calculate(w);
    EXPECT_TRUE(saving(w));
    grid->setFocus();
    grid->setCurrentCell(1, 3);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(db().rowCount(WorkTable), 1);
    EXPECT_EQ(w->resultList()->columnCount(), 0);
    EXPECT_TRUE(savingOff(w));
    // With 100 rows no 101st is taken.
    std::vector<StoredRow> rows;
    for (int i = 1; i <= 100; ++i) rows.push_back(zoneRow(std::to_string(i), flat("40"), "1"));
    putZones(w, rows);
    grid->setCurrentCell(100, 0);
    grid->item(100, 0)->setText("101");
    EXPECT_EQ(db().rowCount(WorkTable), 100);
    // Closing the window empties the work table.
    w->Cmd放弃_Click(2);
    flush();
    EXPECT_EQ(db().rowCount(WorkTable), 0);
}

// Leaving the grid rewrites a signed number in every column it normalises, the zone number, the
// last reading and the carbonation depth too; the zone then calculates as zone 1 of 30 .. 45 at
// 0.5 mm does: R 41.4, f 42.8.
TEST_F(ReboundWindowTest, LeavingTheGridNormalisesTheZoneTheReadingsAndTheDepth) {
    struct Case {
        int column;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {{0, "-1", "1"}, {16, "-45", "45"}, {17, "-0.5", "0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ReboundHammerWindow* w = computedZone1();
        ASSERT_TRUE(w);
        ui::DataGrid* grid = w->grid();
        grid->setFocus();
        flush();
        grid->setCurrentCell(0, c.column);
        grid->item(0, c.column)->setText(c.typed);
        w->calculateButton()->setFocus();
        flush();
        EXPECT_EQ(tableRows(WorkTable)[0][static_cast<std::size_t>(c.column)], c.stored);
        EXPECT_EQ(grid->cellText(0, c.column), c.stored);
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(listRows(w->resultList()), (std::vector<std::vector<std::string>>{{"1", "41.4", "42.8"}}));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(ReboundWindowTest, SavedWithItsZonesListedPrintedAndRecalculated) {
    ReboundHammerWindow* w = computedZone1();
    ASSERT_TRUE(w);
    w->identifierBox()->setText("G12 一");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("G12 一", &seq),
              (FieldList{{"回弹仪检测方向", "铅垂向下"}, {"检测表面位置", "上表面"}, {"混凝土强度平均值 f平均(MPa)", "42.8"},
                         {"混凝土强度标准差 S标准差(MPa)", "0.00"}, {"混凝土强度推定值 f推定(MPa)", "42.8"}}));
    EXPECT_EQ(seq, 1);
    StoredRow zone = zoneRow("1", from30To45(), "0.5");
    zone.push_back("41.4");
    zone.push_back("42.8");
    EXPECT_EQ(tableRows("附属G12回弹仪表1"), std::vector<StoredRow>{zone});
    // The record book, opened on the new record, has put its zones into the work table.
    EXPECT_EQ(tableRows(WorkTable), std::vector<StoredRow>{zone});

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "G12 一");
    const BookPrints prints = pressPrintButtons(b, {"print3"});
    ASSERT_EQ(prints.reports.size(), 1u);
    EXPECT_EQ(prints.reports[0].first, "Report回弹仪表");
    for (const char* cell : {"|1|", "|45|", "|0.5|", "|41.4|", "|42.8|"})
        EXPECT_NE(prints.reports[0].second.find(cell), std::string::npos) << cell;

    // Recalculated: the zones in the grid, the options and stored results; the list empty and
    // saving off until "进行计算".
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->grid()->dataRows(), 1);
    EXPECT_EQ(w->grid()->cellText(0, 16), "45");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_回弹方向(2)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option_测面位置(2)")->isChecked());
    EXPECT_EQ(text(w, "Text_f平均"), "42.8");
    EXPECT_EQ(text(w, "Text_f推定"), "42.8");
    EXPECT_EQ(w->resultList()->columnCount(), 0);
    EXPECT_TRUE(savingOff(w));
    // A second zone: the edited record's attached table holds both rows as they stand.
    putZones(w, {zoneRow("1", from30To45(), "0.5"), zoneRow("2", flat("40"), "1")});
    calculate(w);
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown());
    EXPECT_EQ(recordCount(), 1);
    const std::vector<StoredRow> attached = tableRows("附属G12回弹仪表1");
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_EQ(attached[1][0], "2");
    // 40 downwards on the top surface: R = 40 + 3 + 0.5 = 43.5.
    EXPECT_EQ(attached[1][18], "43.5");
}

TEST_F(ReboundWindowTest, AFailingAttachedTableRollsTheRecordBack) {
    expectAttachedFaultsRollBack([&] { return computedZone1(); }, "G12", "G12", WorkTable, 1,
                                 [](ReboundHammerWindow* w) { EXPECT_EQ(w->resultList()->topLevelItemCount(), 1); });
}

TEST_F(ReboundWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    addRecord(1, "G12-1", {{"回弹仪检测方向", "水平"}});
    ReboundHammerWindow* w = computedZone1();
    ASSERT_TRUE(w);
    expectDuplicateRefused(w, 2, "G12-1", " 不能有重复编号 ");
    EXPECT_EQ(record("G12-1").at("检测表面位置"), std::nullopt);
    EXPECT_FALSE(db().hasTable("附属G12回弹仪表2"));
}

TEST_F(ReboundWindowTest, ASecondPressListsTheZoneOnce) {
    ReboundHammerWindow* w = computedZone1();
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    EXPECT_EQ(listRows(w->resultList()), (std::vector<std::vector<std::string>>{{"1", "41.4", "42.8"}}));
}

}  // namespace
}  // namespace kesta::test

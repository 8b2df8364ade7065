// The trapezoidal formwork window "FormG11" on a real document made from the template: the
// stored list copied into the work table and shown in the data-bound grid, the sketch labels of
// the current column, the checks of the list with their messages and grid cells, the 100-row
// limit, the calculation into the result list, the save that rewrites the whole list in one
// transaction (and leaves it as it was when it fails), abandoning, the record book with its
// report, and the reopening from the record book.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <functional>

#include "calc/g/g_windows_formwork.h"
#include "calc/g/trapezoidal_formwork_window.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "support/full_disk_vfs.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::TrapezoidalFormworkWindow;

const char* const List = "G11基础模板";
const char* const Work = "基础模板";

// A foundation as it is typed: identifier, a, b, x, y, H ("" leaves the cell empty).
using Foundation = std::array<const char*, 6>;
const int Columns[6] = {1, 3, 4, 5, 6, 7};

// The worked example and two more; results worked out by hand from c1 = b − a − x,
// c2 = b − a − y.
const Foundation F1 = {"F1", "1", "2", "0.3", "0.4", "1.2"};
const Foundation F2 = {"F2", "1", "2", "1", "0.4", "1.2"};     // x = b − a: H4 = H
const Foundation F3 = {"F3", "0.5", "1.5", "1", "1", "2"};     // x = y = b − a
const std::vector<std::string> R1 = {"1.265", "1.237", "1.342", "1.389", "1.300", "1.375", "1.513", "1.446"};
const std::vector<std::string> R2 = {"1.265", "1.562", "1.342", "1.200", "1.612", "1.673", "1.342", "1.265"};
const std::vector<std::string> R3 = {"2.236", "2.236", "2.000", "2.000", "2.449", "2.236", "2.000", "2.236"};

class FormworkWindowTest : public CalcFixture<TrapezoidalFormworkWindow> {
protected:
    FormworkWindowTest()
        : CalcFixture({.form = "FormG11", .key = "G11", .table = List,
                       .registerWindows = calc::g::registerTrapezoidalFormworkWindow, .activate = true}) {}

    // The stored list: these foundations, 序号 1 .. n.
    void putList(const std::vector<Foundation>& rows) {
        auto rs = db().openRecordset(List);
        for (rs->moveFirst(); !rs->eof(); rs->moveFirst()) rs->deleteCurrent();
        int seq = 0;
        for (const Foundation& f : rows) {
            rs->addNew();
            rs->setValue("序号", db::Value(++seq));
            for (int k = 0; k < 6; ++k)
                if (*f[static_cast<std::size_t>(k)]) rs->setValue(Columns[k], db::Value(f[static_cast<std::size_t>(k)]));
            rs->update();
        }
    }
    // Types a foundation into a grid row as the user does, cell by cell (row = dataRows():
    // a new row in the empty line).
    static void typeRow(TrapezoidalFormworkWindow* w, int row, const Foundation& f) {
        for (int k = 0; k < 6; ++k) {
            if (!*f[static_cast<std::size_t>(k)]) continue;
            w->grid()->setCurrentCell(row, Columns[k]);
            w->grid()->item(row, Columns[k])->setText(f[static_cast<std::size_t>(k)]);
        }
    }
    // The focus into the grid and out of it again.
    static void leaveGrid(TrapezoidalFormworkWindow* w) {
        w->grid()->setFocus();
        flush();
        w->calculateButton()->setFocus();
        flush();
    }
    static std::vector<std::string> line(QTreeWidget* list, int i) {
        std::vector<std::string> out;
        for (int c = 1; c < list->columnCount(); ++c) out.push_back(list->topLevelItem(i)->text(c).toStdString());
        return out;
    }
    // The stored rows of a table, field by field.
    std::vector<StoredRow> rows(const char* table) { return tableRows(table); }
    static QColor colour(QWidget* w, const QString& label) {
        return w->findChild<QLabel*>(label)->palette().color(QPalette::WindowText);
    }
};

TEST_F(FormworkWindowTest, OpensOnTheStoredListAndLeavesItUnchangedWhenAbandoned) {
    putList({F1, F2});
    {
        // Rows an interrupted run left in the work table are not shown twice.
        auto rs = db().openRecordset(Work);
        rs->addNew();
        rs->setValue("编号", db::Value("旧"));
        rs->update();
    }
    const auto stored = rows(List);
    TrapezoidalFormworkWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "主材插入式基础梯形模板计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 590);
    EXPECT_FALSE(w->identifierBox()->isVisible());
    EXPECT_FALSE(state->CurrentRecordset);
    EXPECT_EQ(rows(Work).size(), 2u);
    ui::DataGrid* g = w->grid();
    EXPECT_EQ(g->captionLabel()->text(), "基础尺寸");
    ASSERT_EQ(g->dataRows(), 2);
    EXPECT_EQ(g->cellText(0, 1), "F1");
    EXPECT_EQ(g->cellText(1, 5), "1");
    EXPECT_EQ(g->currentRow(), 0);
    const char* captions[] = {"序号", "编号", "计算日期", "a(m)", "b(m)", "x(m)", "y(m)", "H(m)"};
    for (int c = 0; c < g->columnCount(); ++c) {
        SCOPED_TRACE(c);
        if (c < 8) {
            EXPECT_EQ(g->horizontalHeaderItem(c)->text(), captions[c]);
        }
        EXPECT_EQ(g->isColumnHidden(c), !(c == 1 || (c >= 3 && c <= 7)));
    }
    EXPECT_TRUE(savingOff(w));
    for (const char* caption : {"Cmd保存(2)", "Cmd保存(3)", "Cmd放弃(1)", "Cmd放弃(2)", "Cmd计算"})
        EXPECT_TRUE(child(w, caption)) << caption;

    // Edits, a new row and a calculation, then abandoned.
    g->item(0, 3)->setText("0.8");
    typeRow(w, g->dataRows(), {"F9", "1", "3", "1", "1", "2"});
    calculate(w);
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->abandonButton(1), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(rows(List), stored);
    EXPECT_TRUE(rows(Work).empty());
    ASSERT_TRUE(state->CurrentRecordset);
    EXPECT_EQ(state->CurrentRecordset->name(), List);
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->list1()->model()->rowCount(), 2);
    b->close();
    flush();

    // Closed by its title bar after an edit: the same.
    w = openNew();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->grid()->dataRows(), 2);
    EXPECT_EQ(w->grid()->cellText(0, 3), "1");
    w->grid()->item(1, 1)->setText("改");
    w->close();
    flush();
    EXPECT_EQ(rows(List), stored);
    EXPECT_TRUE(rows(Work).empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FormworkWindowTest, TheCurrentColumnLightsItsSketchLabels) {
    putList({F1});
    TrapezoidalFormworkWindow* w = openNew();
    ASSERT_TRUE(w);
    const QStringList all = {"Label_a(0)", "Label_a(1)", "Label_b(0)", "Label_b(1)", "Label_x", "Label_y", "Label_H"};
    for (const QString& l : all) EXPECT_EQ(colour(w, l), QColor(0, 0, 255)) << l.toStdString();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text(w, QStringLiteral("Label1(%1)").arg(i)), QString::number(i + 1));
    struct Case {
        int column;
        QStringList red;
    } cases[] = {{3, {"Label_a(0)", "Label_a(1)"}}, {4, {"Label_b(0)", "Label_b(1)"}}, {5, {"Label_x"}},
                 {6, {"Label_y"}},                 {7, {"Label_H"}},                 {1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        w->grid()->setCurrentCell(0, c.column);
        for (const QString& l : all)
            EXPECT_EQ(colour(w, l), c.red.contains(l) ? QColor(255, 0, 0) : QColor(0, 0, 255)) << l.toStdString();
    }
}

TEST_F(FormworkWindowTest, ChecksThroughTheWindow) {
    struct Case {
        const char* what;
        std::vector<Foundation> list;
        const char* message;
        const char* title;
        ui::Icon icon;
        int row, column;  // the grid's current cell afterwards; row -1: the focus is not moved
        std::function<void(TrapezoidalFormworkWindow*)> edit{};  // typed into the grid before the calculation
    };
    const Case cases[] = {
        {"an empty list", {}, " 请输入: 基础尺寸 ", "缺少参数", ui::Icon::None, 0, -1},
        {"no identifier in row 3", {F1, F2, {"", "1", "2", "0.3", "0.4", "1.2"}}, " 第 3 行缺少编号 ", "缺少参数",
         ui::Icon::None, 2, 1},
        {"a trailing blank", {{"A1", "1", "2", "0.3", "0.4", "1.2"}, F2, {"A1 ", "1", "2", "0.3", "0.4", "1.2"}},
         " 基础编号 A1重复! ", "检验", ui::Icon::Information, -1, -1},
        {"x = 0", {F2, {"F1", "1", "2", "0", "0.4", "1.2"}}, "请输入F1 号基础 x(m) ", "缺少参数", ui::Icon::Information, 1, 5},
        {"b = a", {F2, F3, {"F1", "1", "1", "0.3", "0.4", "1.2"}}, "F1 号基础 b 应大于 a ", "参数无效",
         ui::Icon::Information, 2, 4},
        {"y too large", {{"F1", "1", "2", "0.3", "1.01", "1.2"}}, "F1 号基础 y 太大 ", "参数无效", ui::Icon::Information, 0, 6},
        // The list's identifier ignores letter case, so the check does too: the clash is reported
        // before the calculation, not at the save.
        {"identifiers that differ in letter case", {F1, F2}, " 基础编号 F1重复! ", "检验", ui::Icon::Information, -1, -1,
         [](TrapezoidalFormworkWindow* w) { w->grid()->item(1, 1)->setText("f1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putList(c.list);
        TrapezoidalFormworkWindow* w = openNew();
        ASSERT_TRUE(w);
        if (c.edit) c.edit(w);
        w->grid()->setCurrentCell(0, 1);
        w->calculateButton()->setFocus();
        flush();
        dialogs->messages.clear();
        calculate(w);
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, c.icon);
        if (c.row < 0) {
            EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
        } else {
            EXPECT_TRUE(w->grid()->hasFocus() || w->grid()->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(w->grid()->currentRow(), c.row);
            if (c.column >= 0) {
                EXPECT_EQ(w->grid()->currentColumn(), c.column);
            }
        }
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
        EXPECT_TRUE(rows(Work).empty());
    }
}

TEST_F(FormworkWindowTest, ADimensionWithoutAValueIsARunTimeFailure) {
    putList({F1, {"F2", "1", "", "0.3", "0.4", "1.2"}});
    TrapezoidalFormworkWindow* w = openNew();
    ASSERT_TRUE(w);
    // The grid never had the focus, so its empty cell was not made "0".
    dialogs->messages.clear();
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(savingOff(w));
    // Once the grid has lost the focus the cell holds "0", which is reported as missing.
    leaveGrid(w);
    EXPECT_EQ(w->grid()->cellText(1, 4), "0");
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "请输入F2 号基础 b(m) ");
}

TEST_F(FormworkWindowTest, AHundredRowsAndNoMore) {
    std::vector<std::string> ids;
    for (int i = 1; i <= 100; ++i) ids.push_back("F" + std::to_string(i));
    std::vector<Foundation> list;
    for (const std::string& id : ids) list.push_back({id.c_str(), "1", "2", "0.3", "0.4", "1.2"});
    list.pop_back();
    putList(list);
    TrapezoidalFormworkWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::DataGrid* g = w->grid();
    ASSERT_EQ(g->dataRows(), 99);
    dialogs->messages.clear();
    g->item(99, 1)->setText("F100");  // the 100th row
    flush();
    ASSERT_EQ(g->dataRows(), 100);
    g->item(100, 1)->setText("F101");  // a 101st: refused
    flush();
    EXPECT_EQ(g->dataRows(), 100);
    EXPECT_EQ(g->cellText(100, 1), "");
    EXPECT_EQ(rows(Work).size(), 100u);
    EXPECT_TRUE(dialogs->messages.empty());
    // The full list computes.
    for (int k = 1; k < 6; ++k) g->item(99, Columns[k])->setText(F1[static_cast<std::size_t>(k)]);
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 100);
    EXPECT_TRUE(saving(w));
}

TEST_F(FormworkWindowTest, CalculatedSavedListedPrintedAndReopened) {
    TrapezoidalFormworkWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::DataGrid* g = w->grid();
    EXPECT_EQ(g->dataRows(), 0);
    // F2 typed with a minus sign and a trailing text: read as their magnitudes once the grid
    // is left.
    typeRow(w, 0, F1);
    typeRow(w, 1, {"  F2", "1", "2", "-1", "0.4", "1.2abc"});
    typeRow(w, 2, F3);
    leaveGrid(w);
    EXPECT_EQ(g->cellText(1, 1), "F2");
    EXPECT_EQ(g->cellText(1, 5), "1");
    EXPECT_EQ(g->cellText(1, 7), "1.2");
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    QTreeWidget* list = w->resultList();
    ASSERT_EQ(list->columnCount(), 9);
    QStringList headers;
    for (int c = 0; c < 9; ++c) headers << list->headerItem()->text(c);
    EXPECT_EQ(headers, QStringList({"编号", "H1", "H2", "H3", "H4", "L1", "L2", "L3", "L4"}));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(1)->text(0), "F2");
    EXPECT_EQ(line(list, 0), R1);
    EXPECT_EQ(line(list, 1), R2);
    EXPECT_EQ(line(list, 2), R3);
    EXPECT_EQ(QApplication::clipboard()->text(), "\r; \r; ");
    EXPECT_TRUE(saving(w));
    grab(w, "FormG11.png");

    // A change of a cell empties the results, headings included; so does deleting a row.
    g->item(2, 6)->setText("0.9");
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->columnCount(), 0);
    EXPECT_TRUE(savingOff(w));
    g->item(2, 6)->setText("1");
    typeRow(w, 3, {"X", "1", "2", "0.3", "0.4", "1.2"});
    calculate(w);
    EXPECT_TRUE(saving(w));
    g->setFocus();
    g->setCurrentCell(3, 1);
    g->selectRow(3);
    QTest::keyClick(g, Qt::Key_Delete);
    flush();
    EXPECT_EQ(g->dataRows(), 3);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));

    calculate(w);
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(rows(Work).empty());
    const auto stored = rows(List);
    ASSERT_EQ(stored.size(), 3u);
    const std::vector<const std::vector<std::string>*> results = {&R1, &R2, &R3};
    const char* ids[] = {"F1", "F2", "F3"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i][0], std::to_string(i + 1));
        EXPECT_EQ(stored[i][1], ids[i]);
        EXPECT_EQ(stored[i][2], std::nullopt);  // 计算日期 is never written
        EXPECT_EQ(stored[i][8], " ");
        for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(stored[i][9 + k], (*results[i])[k]);
    }
    EXPECT_EQ(stored[1][5], "1");

    // The record book lists the rows; its report prints every one.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 3);
    records::DataEnv env;
    env.setDatabase(&db());
    const report::ReportDefinition* def = records::findReport("ReportG11");
    ASSERT_TRUE(def);
    EXPECT_TRUE(records::missingBoundFields(*def).empty());
    const report::PageModel m = records::prepareReport(env, "ReportG11", def->orientation, "2026年12月15日");
    std::string all;
    for (const report::Page& p : m.pages)
        for (const report::PlacedItem& i : p.items)
            if (i.kind == report::PlacedItem::Kind::Text) all += "|" + i.text;
    all += "|";
    for (const char* t : {"主材插入式基础梯形模板计算", "F1", "F2", "F3", "1.446", "1.562", "1.200", "2.449", "0.3"})
        EXPECT_NE(all.find(std::string("|") + t + "|"), std::string::npos) << t;

    // Reopened from the record book on a row: the whole list, the caption naming that row.
    select(b, "F2");
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    activated(w);
    EXPECT_EQ(w->windowTitle(), "主材插入式基础梯形模板计算 - " + path + " - F2");
    ASSERT_EQ(w->grid()->dataRows(), 3);
    EXPECT_EQ(w->grid()->cellText(2, 1), "F3");
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    ASSERT_EQ(w->resultList()->topLevelItemCount(), 3);
    EXPECT_EQ(line(w->resultList(), 1), R2);
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(rows(List), stored);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FormworkWindowTest, AFailedSaveLeavesTheStoredListAsItWas) {
    putList({F1, F2});
    const auto stored = rows(List);
    struct Case {
        const char* what;
        std::function<void(TrapezoidalFormworkWindow*)> change;
        bool holdList;
        std::function<bool(const QString&)> message;
        const char* title;
    } cases[] = {
        {"the list held by another program", [](TrapezoidalFormworkWindow* w) { w->grid()->item(0, 3)->setText("0.9"); },
         true, [](const QString& t) { return t.startsWith(" 无法保存数据 ( ") && t.endsWith(" ) "); }, "保存"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrapezoidalFormworkWindow* w = openNew();
        ASSERT_TRUE(w);
        c.change(w);
        calculate(w);
        ASSERT_TRUE(saving(w));
        const auto work = rows(Work);
        HeldTable held;
        if (c.holdList) {
            held.database = db::Database::open(path.toStdString());
            held.recordset = held.database->openRecordset(List, db::RecordsetType::Table, db::DenyWrite);
        }
        dialogs->messages.clear();
        QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_TRUE(c.message(dialogs->messages[0].text)) << dialogs->messages[0].text.toStdString();
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_FALSE(db().inTransaction());
        // The window stays with its rows and results; nothing of the save is kept.
        EXPECT_EQ(shown(), w);
        EXPECT_EQ(rows(List), stored);
        EXPECT_EQ(rows(Work), work);
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 2);
        EXPECT_TRUE(saving(w));
        held.release();
        if (c.holdList) {
            // Pressed again once the table is free, it saves.
            QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
            flush();
            EXPECT_FALSE(shown());
            const auto saved = rows(List);
            ASSERT_EQ(saved.size(), 2u);
            EXPECT_EQ(saved[0][3], "0.9");
            putList({F1, F2});
        } else {
            w->Cmd放弃_Click(2);
            flush();
        }
        EXPECT_EQ(rows(List), stored);
        EXPECT_TRUE(rows(Work).empty());
    }
}

// The save on a disk that fills up: at each budget the list is either rewritten whole or left
// as it was, with the save's message.
class FormworkFullDiskTest : public FormworkWindowTest {
protected:
    void SetUp() override {
        FullDiskVfs::install();
        FormworkWindowTest::SetUp();
    }
    void TearDown() override {
        FullDiskVfs::disarm();
        FormworkWindowTest::TearDown();
        FullDiskVfs::uninstall();
    }
};

TEST_F(FormworkFullDiskTest, TheListIsRewrittenWholeOrNotAtAll) {
    putList({F1, F2, F3});
    const auto before = rows(List);
    int failed = 0, saved = 0;
    for (long long budget : {0LL, 512LL, 2048LL, 4096LL, 8192LL, 16384LL, 1LL << 40}) {
        SCOPED_TRACE(budget);
        TrapezoidalFormworkWindow* w = openNew();
        ASSERT_TRUE(w);
        w->grid()->item(0, 7)->setText("1.5");
        calculate(w);
        ASSERT_TRUE(saving(w));
        dialogs->messages.clear();
        FullDiskVfs::arm(budget);
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        FullDiskVfs::disarm();
        const auto after = rows(List);
        if (shown()) {
            ++failed;
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].title, "保存");
            EXPECT_EQ(after, before);
            EXPECT_FALSE(db().inTransaction());
            w->Cmd放弃_Click(2);
            flush();
        } else {
            ++saved;
            ASSERT_EQ(after.size(), 3u);
            EXPECT_EQ(after[0][7], "1.5");
            EXPECT_EQ(after[2][1], "F3");
            putList({F1, F2, F3});
        }
        EXPECT_EQ(rows(List), before);
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(saved, 0);
}

}  // namespace
}  // namespace kesta::test

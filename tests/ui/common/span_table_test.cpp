// The common span table window: editing with normalisation and limits, the export of a span
// run forward and reverse with its checks, the emptying of the run, the catalogue's plain
// editor.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <optional>

#include "common/common_windows.h"
#include "common/span_table_window.h"
#include "platform/db/recordset.h"
#include "records/record_printing.h"
#include "ui/shell_fixture.h"

using namespace kesta;
using kesta::common::SpanTableWindow;
using kesta::test::ShellTest;

namespace {

using Row = std::array<std::optional<std::string>, 5>;  // nullopt: Null
// An empty optional stands for a database Null, which the comparisons keep apart from an empty
// text. The difference matters in the reverse export down to tower 1, where the last row ends with
// empty texts but a Null sign.
const std::optional<std::string> Null;

// Each test gets a fresh document and works on two tables in it: 公共档距 holds the spans being
// edited, 公共档距temp the exported run. Tests fill them with put, drive the window through its
// widgets and read the tables back with rows, so what is checked is what was stored and not just
// what the grid shows.
class SpanTableTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        common::registerSpanAndToolWindows();
        path = makeDocument();
        start().OpenDocument(path);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test reaches
        // database() without an open document.
        ASSERT_TRUE(state->DocumentOpen);
    }
    // The window was created on the state and main window that the base fixture provides, so it
    // has to go before the base class tears those down.
    void TearDown() override {
        delete form;
        form = nullptr;
        ShellTest::TearDown();
    }

    db::Database& database() { return *state->DocumentDatabase; }

    // Appends to whatever the table already holds. Tests that need an exact content must empty the
    // table first. A Null cell is left unset on the new row instead of being written as an empty
    // text.
    void put(const std::string& table, const std::vector<Row>& rows) {
        auto rs = database().openRecordset(table);
        for (const Row& r : rows) {
            rs->addNew();
            for (int c = 0; c < 5; ++c)
                if (r[c]) rs->setValue(c, db::Value(*r[c]));
            rs->update();
        }
    }

    // The rows of a table: stored order, or "杆号" order.
    std::vector<Row> rows(const std::string& table, bool byTower = false) {
        std::vector<Row> out;
        auto rs = database().openRecordset(table);
        // With the index set, moveFirst and moveNext walk by tower number text. Without it they
        // follow the stored order, which differs as soon as a row is added later with a smaller
        // number.
        if (byTower) rs->setIndex("杆号");
        // An empty table returns here, before moveFirst is asked for a row that does not exist.
        if (rs->recordCount() == 0) return out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            Row r;
            for (int c = 0; c < 5; ++c) {
                const db::Value v = rs->value(c);
                r[c] = v.isNull() ? Null : std::optional<std::string>(v.toText());
            }
            out.push_back(r);
        }
        return out;
    }

    // May be called repeatedly in one test. It deletes the previous window first, so pointers
    // fetched earlier with child or grid() are dangling afterwards. It waits for the new window to
    // become active because the checks on QApplication::focusWidget() depend on that.
    SpanTableWindow* open() {
        delete form;
        form = SpanTableWindow::create(*state, window.get());
        EXPECT_TRUE(form);
        if (!form) return nullptr;
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    // The result is null when no child has both this object name and the type T. The names contain
    // Chinese characters, hence the conversion from UTF-8.
    template <class T = QWidget>
    T* child(const char* name) { return form->findChild<T*>(QString::fromUtf8(name)); }

    // Goes through the boxes and the button as a user would. click() runs the connected handler
    // before it returns, so messages, focus and the run can be checked straight after this call.
    void exportRange(const QString& from, const QString& to) {
        child<QLineEdit>("Text开始杆号")->setText(from);
        child<QLineEdit>("Text结束杆号")->setText(to);
        child<QPushButton>("Cmd导出")->click();
    }

    QString path;
    // Owned by the fixture: open() replaces it and TearDown deletes it. A closed window is only
    // hidden, which is why tests can still ask it for exported() and result() after an export.
    SpanTableWindow* form = nullptr;
};

// Towers 1, 2, 3, 4 with spans 100, 200, 300 and none, signs +, -, +, +.
const std::vector<Row> FourTowers = {
    {"0001", "100", "1.5", "+", "10"},
    {"0002", "200", "2.5", "-", "20"},
    {"0003", "300", "3.5", "+", "30"},
    {"0004", "", "", "+", ""},
};

}  // namespace

// The cases show the rules by column. A tower number loses its sign, is padded to four digits
// before the point and rounded to one decimal: 7.25 becomes 0007.3, while 12345 stays. Columns 1,
// 2 and 4 drop the sign and trailing zeros, and a zero or a text without a number is stored as
// "0.". In the sign column a minus anywhere gives "-", other text gives "+".
TEST_F(SpanTableTest, TypedValuesAreNormalisedWhenTheGridLosesTheFocus) {
    struct Case {
        int column;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {0, "12", "0012"},       {0, "12.5", "0012.5"},   {0, "-3", "0003"},     {0, "12345", "12345"},
        {0, "7.25", "0007.3"},   {1, "-12.5", "12.5"},    {2, "-12.5", "12.5"},  {2, "0", "0."},
        {4, "abc", "0."},        {4, " 7 ", "7"},         {3, "x-y", "-"},       {3, "abc", "+"},
        {3, "-", "-"},           {1, "12.500", "12.5"},
    };
    for (const Case& c : cases) {
        {
            auto rs = database().openRecordset("公共档距");
            while (rs->recordCount() > 0) {
                // The recordset is positioned again before each deletion, so the loop does not
                // depend on where the previous one left it.
                rs->moveFirst();
                rs->deleteCurrent();
            }
        }
        put("公共档距", {{"0001", "1", "1", "+", "1"}});
        open();
        form->grid()->item(0, c.column)->setText(QString::fromUtf8(c.typed));
        // Work queued by the cell change runs first. Then the handler is called directly, so the
        // result does not hang on a real change of focus.
        QApplication::processEvents();
        form->DBGrid_LostFocus();
        const auto stored = rows("公共档距");
        ASSERT_EQ(stored.size(), 1u) << c.typed;
        EXPECT_EQ(stored[0][c.column], std::optional<std::string>(c.stored)) << c.column << " " << c.typed;
        EXPECT_EQ(form->grid()->item(0, c.column)->text().toStdString(), c.stored);
    }
}

TEST_F(SpanTableTest, TypingANewRowInTheLastLineAddsItAndSortsIt) {
    put("公共档距", {{"0005", "1", "1", "+", "1"}});
    open();
    QTableWidget* grid = form->grid();
    ASSERT_EQ(grid->rowCount(), 2);  // the row and the add line
    // Normal use says nothing on the terminal (the view once warned of an editor that no
    // longer belonged to it when the rows were replaced under an open cell editor).
    static QStringList warnings;
    // A message handler is a plain function pointer, so the lambda cannot capture and has to write
    // to a static list. The list outlives the test and is therefore cleared in case the test is
    // repeated in the same process.
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg) warnings << text;
        });
    // The destructor puts the earlier handler back even when a failing ASSERT leaves the test
    // early.
    struct Restore {
        QtMessageHandler h;
        ~Restore() { qInstallMessageHandler(h); }
    } restore{previous};
    // Type 3 into the add line with the keyboard, then Tab out of the grid.
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    QTest::keyClicks(grid, "3");
    // The typed key has opened a cell editor, which now has the focus. Return must go to that
    // editor, not to the grid, to commit the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(grid, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), grid);
    const auto stored = rows("公共档距", true);
    ASSERT_EQ(stored.size(), 2u);
    // The typed 3 has become 0003 and moved ahead of 0005. The cells nobody typed into hold empty
    // texts and a default "+", not Null.
    EXPECT_EQ(stored[0], (Row{"0003", "", "", "+", ""}));
    EXPECT_EQ(stored[1][0], std::optional<std::string>("0005"));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), "0003");
    EXPECT_EQ(grid->item(1, 0)->text(), "0005");
    EXPECT_EQ(grid->item(2, 0)->text(), "");

    // A row added without a tower number keeps an empty one, which the next pass makes 0000.
    grid->item(2, 1)->setText("150");
    // The row is stored as soon as the cell changes, without waiting for the grid to lose the
    // focus. Its empty number sorts before 0003, so it is row 0 in tower order.
    QApplication::processEvents();
    auto byTower = rows("公共档距", true);
    ASSERT_EQ(byTower.size(), 3u);
    EXPECT_EQ(byTower[0], (Row{"", "150", "", "+", ""}));
    form->DBGrid_LostFocus();
    byTower = rows("公共档距", true);
    EXPECT_EQ(byTower[0][0], std::optional<std::string>("0000"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(SpanTableTest, ATextLongerThanItsFieldIsRefusedWithItsMessage) {
    put("公共档距", FourTowers);
    open();
    QTableWidget* grid = form->grid();
    auto* away = child<QLineEdit>("Text开始杆号");
    // The rows as leaving the grid leaves them.
    grid->setFocus();
    // Entering and leaving the grid once normalises the rows, for example the empty numbers of
    // tower 0004. Without this the first focus change inside the loop would alter the table, and
    // the comparison with held would fail for a reason other than the long text.
    away->setFocus();
    QApplication::processEvents();
    const std::vector<Row> held = rows("公共档距");
    // Every column takes 50 characters.
    for (int column = 0; column < 5; ++column)
        for (const int length : {51, 300}) {
            SCOPED_TRACE(std::to_string(column) + ": " + std::to_string(length));
            const QString heading = grid->horizontalHeaderItem(column)->text();
            const QString message = QString(" %1 最多 50 个字符, 输入的有 %2 个, 请改短 ").arg(heading).arg(length);
            const QString cell = grid->item(1, column)->text();
            dialogs->messages.clear();
            grid->setFocus();
            grid->setCurrentCell(1, column);
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor && grid->isAncestorOf(editor));
            // Selecting everything first makes the typed text replace the old one, so the editor
            // holds exactly 51 or 300 characters. 51 is the first length beyond the limit.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QString("6").repeated(length));
            QTest::keyClick(editor, Qt::Key_Return);
            // Several rounds let follow-up work run that earlier events have queued, before the
            // message and the reopened editor are looked at.
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, message);
            EXPECT_EQ(dialogs->messages[0].title, "检验");
            EXPECT_EQ(rows("公共档距"), held);
            EXPECT_EQ(grid->item(1, column)->text(), cell);
            // The editor is open again on the cell with the text as typed; a click into a box
            // of the window refuses it once more and leaves the focus there.
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor && grid->isAncestorOf(editor));
            EXPECT_EQ(editor->text().size(), length);
            EXPECT_EQ(grid->currentColumn(), column);
            // This second refusal ends differently from the first: the editor does not come back,
            // the focus stays in the clicked box and the cell shows its old text again.
            QTest::mouseClick(away, Qt::LeftButton);
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            ASSERT_EQ(dialogs->messages.size(), 2u);
            EXPECT_EQ(dialogs->messages[1].text, message);
            EXPECT_EQ(QApplication::focusWidget(), away);
            EXPECT_EQ(rows("公共档距"), held);
            EXPECT_EQ(grid->item(1, column)->text(), cell);
        }
}

// Order is by text after padding, not by value. 9 and 10 become 0009 and 0010 and so sort
// properly, but 12345 needs no padding and comes before 2000 because "1" sorts before "2". The
// Null fields turn into empty texts and a "+" on the way.
TEST_F(SpanTableTest, RowsSortByTheirTowerNumberText) {
    put("公共档距", {{"10", Null, Null, Null, Null}, {"9", Null, Null, Null, Null},
                     {"2000", Null, Null, Null, Null}, {"12345", Null, Null, Null, Null}});
    open();
    form->DBGrid_LostFocus();
    QStringList shown;
    // The last grid line is the empty add line, so it is left out.
    for (int r = 0; r < form->grid()->rowCount() - 1; ++r) shown << form->grid()->item(r, 0)->text();
    EXPECT_EQ(shown, (QStringList{"0009", "0010", "12345", "2000"}));
    EXPECT_EQ(rows("公共档距", true)[0], (Row{"0009", "", "", "+", ""}));
}

// Checks both sides of the limit. With 999 rows the typed one is stored as the thousandth. With
// 1000 it is dropped, and the grid is back at 1001 lines: the rows and the add line.
TEST_F(SpanTableTest, NoRowIsAddedBeyondAThousand) {
    for (long count : {999L, 1000L}) {
        {
            // One transaction spans the whole refill, so the thousand or so single updates are
            // committed together.
            database().beginTrans();
            auto rs = database().openRecordset("公共档距");
            while (rs->recordCount() > 0) {
                rs->moveFirst();
                rs->deleteCurrent();
            }
            for (long i = 1; i <= count; ++i) {
                rs->addNew();
                rs->setValue(0, db::Value(std::to_string(10000 + i)));
                rs->update();
            }
            database().commitTrans();
        }
        open();
        const int addLine = form->grid()->rowCount() - 1;
        ASSERT_EQ(addLine, count);
        form->grid()->item(addLine, 0)->setText("5");
        QApplication::processEvents();
        EXPECT_EQ(database().rowCount("公共档距"), 1000) << count;
        EXPECT_EQ(form->grid()->rowCount(), 1001) << count;
    }
}

TEST_F(SpanTableTest, SelectedRowsAreDeletedWithTheDeleteKey) {
    put("公共档距", FourTowers);
    open();
    form->grid()->setFocus();
    form->grid()->selectRow(1);
    QTest::keyClick(form->grid(), Qt::Key_Delete);
    const auto stored = rows("公共档距", true);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1][0], std::optional<std::string>("0003"));
}

TEST_F(SpanTableTest, ExportChecksStopWithTheirMessagesAndChangeNothing) {
    struct Case {
        std::vector<Row> table;
        const char* from;
        const char* to;
        const char* text;
        const char* title;
        const char* focus;
        bool blankFirstTower = false;  // after the window has loaded (a later normalisation
                                       // would make it 0000)
    };
    // 0002 and 0002.0 differ as text but are the same tower number, and the export must report
    // them as a duplicate.
    const std::vector<Row> twice = {{"0001", "", "", "+", ""}, {"0002", "", "", "+", ""}, {"0002.0", "", "", "+", ""}};
    // Some cases also fix the order of the checks. 9 to 9 complains about the missing start, so
    // the start is looked up before the two ends are compared. 3 and 3.0 count as equal because
    // they are compared as numbers. The message for a tower not found quotes the text as typed,
    // "09" and not 0009.
    const Case cases[] = {
        {FourTowers, "", "3", " 必须先输入导出范围 开始杆号", "缺少参数", "Text开始杆号"},
        {FourTowers, "0", "3", " 必须先输入导出范围 开始杆号", "缺少参数", "Text开始杆号"},
        {FourTowers, "abc", "3", " 必须先输入导出范围 开始杆号", "缺少参数", "Text开始杆号"},
        {FourTowers, "2", "", " 必须先输入导出范围 结束杆号", "缺少参数", "Text结束杆号"},
        // A number beyond the range of numbers, or below it, is no tower number.
        {FourTowers, "1e999", "3", " 必须先输入导出范围 开始杆号", "缺少参数", "Text开始杆号"},
        {FourTowers, "-1e999", "3", " 必须先输入导出范围 开始杆号", "缺少参数", "Text开始杆号"},
        {FourTowers, "1e-999", "3", " 必须先输入导出范围 开始杆号", "缺少参数", "Text开始杆号"},
        {FourTowers, "2", "1e999", " 必须先输入导出范围 结束杆号", "缺少参数", "Text结束杆号"},
        {FourTowers, "2", "-1e999", " 必须先输入导出范围 结束杆号", "缺少参数", "Text结束杆号"},
        {FourTowers, "2", "1e-999", " 必须先输入导出范围 结束杆号", "缺少参数", "Text结束杆号"},
        {{}, "2", "3", " 请在档距表中输入参数 ", "缺参数", "DBGrid"},
        {FourTowers, "1", "3", " 档距表中缺少杆号 ", "缺参数", "DBGrid", true},
        {twice, "1", "2", " 杆号不得重复! ", "检验", "DBGrid"},
        {FourTowers, "7", "2", " 找不到开始杆号“7” ", "参数错误", "Text开始杆号"},
        {FourTowers, "3", "3.0", " 结束杆号不应等于开始杆号! ", "参数错误", "Text结束杆号"},
        {FourTowers, "3", "09", " 找不到结束杆号“09” ", "参数错误", "Text结束杆号"},
        {FourTowers, "9", "9", " 找不到开始杆号“9” ", "参数错误", "Text开始杆号"},
    };
    const std::vector<Row> earlierRun = {{"0008", "80", "8", "+", "8"}};
    for (const Case& c : cases) {
        {
            auto rs = database().openRecordset("公共档距");
            while (rs->recordCount() > 0) {
                rs->moveFirst();
                rs->deleteCurrent();
            }
            auto run = database().openRecordset("公共档距temp");
            while (run->recordCount() > 0) {
                run->moveFirst();
                run->deleteCurrent();
            }
        }
        put("公共档距", c.table);
        put("公共档距temp", earlierRun);
        // The run put in above must outlive this call: neither deleting the previous window nor
        // opening the next one empties it. The check at the end of the loop relies on that.
        open();
        if (c.blankFirstTower) {
            auto rs = database().openRecordset("公共档距");
            // The row is changed through a separate recordset behind the open window, and the
            // export is still expected to notice the blank number.
            rs->moveFirst();
            rs->edit();
            rs->setValue(0, db::Value(""));
            rs->update();
        }
        dialogs->messages.clear();
        exportRange(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.text;
        EXPECT_EQ(dialogs->messages[0].text.toStdString(), c.text);
        EXPECT_EQ(dialogs->messages[0].title.toStdString(), c.title) << c.text;
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
        ASSERT_TRUE(QApplication::focusWidget()) << c.text;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus) << c.text;
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->exported());
        EXPECT_EQ(rows("公共档距temp"), earlierRun) << c.text;
    }
}

// A span is stored with the lower of its two towers. Forward, the rows are copied as they are. In
// reverse, each tower takes the values of the row below it with the sign flipped: from 4 to 2,
// tower 0004 gets 300, 3.5 and 30 from row 0003, and its "+" becomes "-". Tower 0001 has no row
// below, so its values are empty and its sign is Null.
TEST_F(SpanTableTest, ExportWritesTheRunForwardAndReverse) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<Row> run;
    };
    const Case cases[] = {
        {"2", "4", {{"0002", "200", "2.5", "-", "20"}, {"0003", "300", "3.5", "+", "30"}, {"0004", "", "", "+", ""}}},
        {"4", "2", {{"0004", "300", "3.5", "-", "30"}, {"0003", "200", "2.5", "+", "20"}, {"0002", "100", "1.5", "-", "10"}}},
        {"0002", "1", {{"0002", "100", "1.5", "-", "10"}, {"0001", "", "", Null, ""}}},
        {"1", "2.0", {{"0001", "100", "1.5", "+", "10"}, {"0002", "200", "2.5", "-", "20"}}},
    };
    put("公共档距", FourTowers);
    for (const Case& c : cases) {
        // From the second case on, the table also still holds the run of the case before, so the
        // export has to replace that as well.
        put("公共档距temp", {{"0099", "1", "1", "+", "1"}});  // an earlier run is replaced
        open();
        exportRange(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_TRUE(dialogs->messages.empty()) << (dialogs->messages.empty() ? "" : dialogs->messages[0].text.toStdString());
        EXPECT_TRUE(form->exported());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(rows("公共档距temp"), c.run) << c.from << " -> " << c.to;
        EXPECT_EQ(rows("公共档距", true), FourTowers);
    }
}

TEST_F(SpanTableTest, ClosingWithoutAnExportEmptiesTheRun) {
    put("公共档距", FourTowers);
    open();
    exportRange("1", "3");
    // The export closes the window too, but that way of closing keeps the run.
    ASSERT_EQ(rows("公共档距temp").size(), 3u);
    // The next showing closed without exporting leaves no run behind, by button or close box.
    open();
    child<QPushButton>("Cmd放弃")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(rows("公共档距temp").empty());
    // The button has just emptied the run, so it is filled again to give the close box something
    // to remove.
    put("公共档距temp", FourTowers);
    open();
    form->close();
    EXPECT_TRUE(rows("公共档距temp").empty());
}

TEST_F(SpanTableTest, TheCatalogueOpensAPlainEditorAndEmptiesTheRun) {
    put("公共档距", FourTowers);
    put("公共档距temp", FourTowers);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTreeWidgetItemIterator it(window->tree());
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == "B1") window->tree()->setCurrentItem(*it);
    bool frameHidden = false, exportHidden = false, rangeBoxesHidden = false;
    int gridHeight = 0;
    QString title;
    QStringList towers;
    // The callback is set up before OpenSelectedEntry, which shows the window. It copies what it
    // sees into local variables, so that the checks below need no widget of a window already
    // closed, and it ends by closing that window.
    kesta::test::onModal([&](QWidget* m) {
        title = m->windowTitle();
        frameHidden = m->findChild<QGroupBox*>("Frame_范围")->isHidden();
        exportHidden = m->findChild<QPushButton*>("Cmd导出")->isHidden();
        // isVisible is also false when a parent is hidden, whereas isHidden only tells whether the
        // widget itself was hidden. The boxes therefore pass without having been hidden one by
        // one.
        rangeBoxesHidden = !m->findChild<QLineEdit*>("Text开始杆号")->isVisible();
        auto* grid = m->findChild<QTableWidget*>("DBGrid");
        gridHeight = grid->height();
        for (int r = 0; r < grid->rowCount(); ++r) towers << grid->item(r, 0)->text();
        m->findChild<QPushButton*>("Cmd放弃")->click();
    });
    window->OpenSelectedEntry();
    EXPECT_EQ(title, "公用档距及高差表");
    EXPECT_TRUE(frameHidden);
    EXPECT_TRUE(exportHidden);
    EXPECT_TRUE(rangeBoxesHidden);
    // That is 360 pixels.
    EXPECT_EQ(gridHeight, 5400 / 15);
    EXPECT_EQ(towers, (QStringList{"0001", "0002", "0003", "0004", ""}));
    EXPECT_TRUE(rows("公共档距temp").empty());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(SpanTableTest, TheWindowLooksFinishedWithItsRange) {
    put("公共档距", FourTowers);
    open();
    EXPECT_EQ(form->windowTitle(), "公用档距及高差表");
    EXPECT_EQ(form->grid()->captionLabel()->text(), "与下一杆(较大杆号)之间的档距及高差");
    QStringList headings;
    for (int c = 0; c < 5; ++c) headings << form->grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"杆号", "档距(m)", "悬挂点高差(m)", "悬挂点升降(+或-)", "转角(度)"}));
    EXPECT_TRUE(child("Frame_范围")->isVisible());
    EXPECT_TRUE(child("Cmd导出")->isVisible());
    EXPECT_EQ(child<QPushButton>("Cmd导出")->text(), "导出到计算窗口");
    EXPECT_EQ(child<QPushButton>("Cmd放弃")->text(), "关闭");
    EXPECT_EQ(child("Pic_help")->toolTip(), "显示帮助(F1)");
}

TEST_F(SpanTableTest, PrintingAsksForThePrinterAndShowsTheSpanReport) {
    // The program's printing as start-up installs it; the preview is recorded, not shown.
    struct Restore {
        decltype(SpanTableWindow::printHook) print = SpanTableWindow::printHook;
        decltype(records::reportShowHook) show = records::reportShowHook;
        ~Restore() {
            SpanTableWindow::printHook = print;
            records::reportShowHook = show;
        }
    } restore;
    records::installRecordPrinting();
    struct Shown {
        std::string report;
        report::Orientation orientation;
    };
    std::vector<Shown> shown;
    // Replaces the show step after the printing was installed. Returning true reports the preview
    // as shown, so the rest of the printing runs as usual.
    records::reportShowHook = [&shown](QWidget*, records::DataEnv&, const std::string& name,
                                       report::Orientation orientation, QPrinter*) {
        shown.push_back({name, orientation});
        return true;
    };
    put("公共档距", FourTowers);
    const std::vector<Row> stored = rows("公共档距");
    open();
    // Cancelled printer dialog: nothing is shown and nothing is said.
    dialogs->printerAnswers = {std::nullopt};
    child<QPushButton>("Cmd_打印")->click();
    EXPECT_EQ(dialogs->printerRequests, std::vector<int>{1});
    EXPECT_TRUE(shown.empty());
    // Landscape chosen over the portrait preset: the span report in that orientation.
    dialogs->printerAnswers = {2};
    child<QPushButton>("Cmd_打印")->click();
    EXPECT_EQ(dialogs->printerRequests, (std::vector<int>{1, 1}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].report, "Report公共档距");
    EXPECT_EQ(shown[0].orientation, report::Orientation::Landscape);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(rows("公共档距"), stored);  // printing changes nothing
}

// Without its span table, or without any open document, create returns null and shows no message.
// In the first case it still empties the run, so no earlier export is left behind.
TEST_F(SpanTableTest, AWindowWithoutItsTableIsNotCreated) {
    put("公共档距temp", FourTowers);
    database().deleteTable("公共档距");
    EXPECT_EQ(SpanTableWindow::create(*state, window.get()), nullptr);
    EXPECT_TRUE(rows("公共档距temp").empty());
    AppState noDocument;
    EXPECT_EQ(SpanTableWindow::create(noDocument, window.get()), nullptr);
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(SpanTableTest, OpensWithTheFocusOnTheGridAndEnterWalksItsTabOrder) {
    put("公共档距", FourTowers);
    open();
    QApplication::processEvents();
    QStringList walked;
    for (int i = 0; i < 6 && QApplication::focusWidget(); ++i) {
        QWidget* f = QApplication::focusWidget();
        // The focus can sit on an unnamed inner widget, which is then recorded under the name of
        // its parent.
        walked << (f->objectName().isEmpty() && f->parentWidget() ? f->parentWidget()->objectName() : f->objectName());
        // Return goes to the buttons too and must only move on from them. If it pressed them,
        // Cmd放弃 would close the window and Cmd导出 would complain about the empty range, which the
        // last two checks would show.
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(walked.join(" "), "DBGrid Text开始杆号 Text结束杆号 Cmd放弃 Cmd导出 Cmd_打印");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs->messages.empty());
}

// The number pad's Enter walks the tab order as the main key does; Enter with Shift or Ctrl held
// is no Enter: from no stop does it move on.
TEST_F(SpanTableTest, TheNumberPadsEnterWalksAsEnterAndAHeldEnterStays) {
    put("公共档距", FourTowers);
    open();
    QApplication::processEvents();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* walked;  // the stops from the grid, each left with the key
    };
    const Key keys[] = {
        {Qt::Key_Enter, Qt::KeypadModifier, "DBGrid Text开始杆号 Text结束杆号 Cmd放弃 Cmd导出 Cmd_打印"},
        {Qt::Key_Return, Qt::ShiftModifier, "DBGrid DBGrid DBGrid DBGrid DBGrid DBGrid"},
        {Qt::Key_Return, Qt::ControlModifier, "DBGrid DBGrid DBGrid DBGrid DBGrid DBGrid"},
        {Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, "DBGrid DBGrid DBGrid DBGrid DBGrid DBGrid"},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(int(k.modifiers));
        // Each key starts again from the grid, since the walk before it may have ended on another
        // stop.
        form->grid()->setFocus();
        QApplication::processEvents();
        QStringList walked;
        for (int i = 0; i < 6 && QApplication::focusWidget(); ++i) {
            QWidget* f = QApplication::focusWidget();
            walked << (f->objectName().isEmpty() && f->parentWidget() ? f->parentWidget()->objectName() : f->objectName());
            QTest::keyClick(f, k.key, k.modifiers);
            QApplication::processEvents();
        }
        EXPECT_EQ(walked.join(" "), k.walked);
    }
    // From the range boxes and the buttons neither does a held Enter move on.
    for (const char* name : {"Text开始杆号", "Text结束杆号", "Cmd放弃", "Cmd导出"}) {
        auto* stop = child<QWidget>(name);
        stop->setFocus();
        // In the walk above a held Enter never left the grid, so the other stops are given the
        // focus one by one here.
        QTest::keyClick(stop, Qt::Key_Return, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), stop) << name;
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(SpanTableTest, EnterMovesOnAndTheRangeBoxesShowTheirFocus) {
    put("公共档距", FourTowers);
    open();
    auto* from = child<QLineEdit>("Text开始杆号");
    auto* to = child<QLineEdit>("Text结束杆号");
    from->setFocus();
    // The box with the focus takes the application's tooltip background as its base colour and
    // returns to the normal base colour when it loses the focus.
    EXPECT_EQ(from->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    QTest::keyClicks(from, "2");
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), to);
    EXPECT_EQ(from->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(to->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(from->text(), "2");  // not reformatted
    // Enter in the grid leaves it, which normalises the rows.
    {
        auto rs = database().openRecordset("公共档距");
        rs->moveFirst();
        rs->edit();
        // Written behind the window so that there is something to normalise without a cell edit.
        // Leaving the grid with Enter has to turn -100 into 100.
        rs->setValue(1, db::Value("-100"));
        rs->update();
    }
    form->grid()->setFocus();
    QTest::keyClick(form->grid(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), form->grid());
    EXPECT_EQ(rows("公共档距", true)[0][1], std::optional<std::string>("100"));
    EXPECT_TRUE(dialogs->messages.empty());
}

// Every column of every data-bound grid of the calculation windows, typed key by key with a text
// one character longer than its field and with one of 300 characters, each followed by another
// action of the user (typing on, a click into another box, leaving the grid): the text is refused
// with the message that names the column and its limit, the cell and the table keep what they
// held, the action does what it does everywhere else, and the program never turns in a loop of
// messages and edits.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <set>
#include <utility>

#include "platform/ui/data_grid.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/watchdog.h"

namespace kesta::test {
namespace {

// The windows whose inputs are a data-bound grid over a work table.
std::vector<BuiltWindow> gridWindows() {
    static const std::set<std::string> keys = {"D3", "F1", "G11", "G12", "J2", "J3",
                                               "K9", "L1", "L2",  "L4",  "L5", "N1"};
    std::vector<BuiltWindow> out;
    for (const BuiltWindow& w : builtWindows())
        if (keys.count(w.key)) out.push_back(w);
    return out;
}

enum class Then { TypeOn, ClickElsewhere, LeaveGrid };

const char* named(Then t) {
    switch (t) {
        case Then::TypeOn: return "typing on";
        case Then::ClickElsewhere: return "a click into another box";
        case Then::LeaveGrid: return "leaving the grid";
    }
    return "";
}

class OverlongGridText : public BuiltWindowTest {
protected:
    // Lets what the last key set going run out (a loop of messages shows as more of them).
    static void settle() {
        for (int i = 0; i < 4; ++i) flush();
    }
    static bool inside(QWidget* w, QWidget* grid) {
        for (; w; w = w->parentWidget())
            if (w == grid) return true;
        return false;
    }
    // The editor open in the grid with the focus, if any.
    static QLineEdit* editorIn(ui::DataGrid* g) {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e && inside(e, g) ? e : nullptr;
    }
    // Opens the editor on the cell as the user does (F2 there), selects what it holds and types
    // text over it.
    static QLineEdit* typeInto(ui::DataGrid* g, int row, int col, const QString& text) {
        g->setFocus();
        g->setCurrentCell(row, col);
        flush();
        QTest::keyClick(g, Qt::Key_F2);
        QLineEdit* e = editorIn(g);
        if (!e) return nullptr;
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        return e;
    }
    // A box of the window outside the grids that takes the focus on a click; in a window
    // without one, its result list.
    static QWidget* otherBox(calc::CalcWindow* w) {
        for (QLineEdit* b : w->findChildren<QLineEdit*>())
            if (b->isVisible() && b->isEnabled() && !b->isReadOnly() && b != w->traceBox() && !insideComposite(b, w))
                return b;
        for (QTreeWidget* l : w->findChildren<QTreeWidget*>())
            if (l->isVisible() && (l->focusPolicy() & Qt::ClickFocus)) return l;
        return nullptr;
    }
    // Where a click into that box lands.
    static QWidget* clickedIn(QWidget* box) {
        auto* area = qobject_cast<QAbstractScrollArea*>(box);
        return area ? area->viewport() : box;
    }
    std::vector<StoredRow> rowsOf(ui::DataGrid* g) { return tableRows(g->table()); }

    QString shot;  // the picture the next refusal takes of its window, with the editor open again

    // The messages so far, in order: each a refusal of so many characters typed into column col.
    void expectRefusals(ui::DataGrid* g, int col, const std::vector<int>& lengths) {
        const QString heading = g->horizontalHeaderItem(col)->text();
        ASSERT_EQ(dialogs->messages.size(), lengths.size());
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            EXPECT_EQ(dialogs->messages[i].text, QString(" %1 最多 %2 个字符, 输入的有 %3 个, 请改短 ")
                                                     .arg(heading)
                                                     .arg(g->columnLimit(col))
                                                     .arg(lengths[i]));
            EXPECT_EQ(dialogs->messages[i].title, "检验");
        }
    }

    // Types length characters into row 0 of column col and presses Enter, then does what then
    // says; away is a box outside the grid.
    void refuseThen(ui::DataGrid* g, int col, int length, Then then, QWidget* away) {
        const std::vector<StoredRow> held = rowsOf(g);
        const QString cell = g->cellText(0, col);
        dialogs->messages.clear();

        QLineEdit* e = typeInto(g, 0, col, QString("7").repeated(length));
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        settle();
        expectRefusals(g, col, {length});
        EXPECT_EQ(rowsOf(g), held);
        EXPECT_EQ(g->cellText(0, col), cell);
        // The editor is open again on the cell, with the text as typed, to be shortened.
        e = editorIn(g);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->text().size(), length);
        EXPECT_EQ(g->currentRow(), 0);
        EXPECT_EQ(g->currentColumn(), col);
        if (!shot.isEmpty()) grab(g->window(), std::exchange(shot, QString()));

        switch (then) {
            case Then::TypeOn: {
                // One more character is one more refusal; Escape gives the text up, and a text
                // that fits goes in.
                QTest::keyClick(e, Qt::Key_8);
                QTest::keyClick(e, Qt::Key_Return);
                settle();
                expectRefusals(g, col, {length, length + 1});
                EXPECT_EQ(rowsOf(g), held);
                e = editorIn(g);
                ASSERT_TRUE(e);
                QTest::keyClick(e, Qt::Key_Escape);
                settle();
                EXPECT_FALSE(editorIn(g));
                EXPECT_EQ(g->cellText(0, col), cell);
                e = typeInto(g, 0, col, "5");
                ASSERT_TRUE(e);
                QTest::keyClick(e, Qt::Key_Return);
                settle();
                EXPECT_EQ(dialogs->messages.size(), 2u);
                const std::vector<StoredRow> now = rowsOf(g);
                ASSERT_EQ(now.size(), held.size());
                EXPECT_EQ(now[0][static_cast<std::size_t>(col)], "5");
                EXPECT_EQ(g->cellText(0, col), "5");
                // Enter moved on into the next cell's editor.
                if (QLineEdit* next = editorIn(g)) QTest::keyClick(next, Qt::Key_Escape);
                break;
            }
            case Then::ClickElsewhere:
                // The text still too long in the editor is refused once more, and the focus stays
                // where the user clicked.
                QTest::mouseClick(clickedIn(away), Qt::LeftButton, {}, QPoint(4, 4));
                settle();
                expectRefusals(g, col, {length, length});
                EXPECT_EQ(QApplication::focusWidget(), away);
                EXPECT_EQ(rowsOf(g), held);
                EXPECT_EQ(g->cellText(0, col), cell);
                break;
            case Then::LeaveGrid:
                // Escape gives the text up; Tab leaves the grid.
                QTest::keyClick(e, Qt::Key_Escape);
                settle();
                EXPECT_TRUE(inside(QApplication::focusWidget(), g));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settle();
                expectRefusals(g, col, {length});
                EXPECT_FALSE(inside(QApplication::focusWidget(), g));
                EXPECT_EQ(rowsOf(g), held);
                EXPECT_EQ(g->cellText(0, col), cell);
                break;
        }
        settle();
        EXPECT_FALSE(editorIn(g));
        // Nothing more follows by itself.
        dialogs->messages.clear();
        away->setFocus();
        settle();
        EXPECT_TRUE(dialogs->messages.empty());
    }
};

TEST_P(OverlongGridText, IsRefusedWithItsMessageAndTheProgramGoesOn) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QWidget* away = otherBox(w);
    ASSERT_TRUE(away);
    std::vector<ui::DataGrid*> grids;
    for (ui::DataGrid* g : w->findChildren<ui::DataGrid*>())
        if (g->isVisible()) grids.push_back(g);
    ASSERT_FALSE(grids.empty());

    shot = QString::fromStdString(GetParam().form) + "-refused-text";
    for (ui::DataGrid* g : grids) {
        // One row holding a short number in every column, as leaving the grid leaves it.
        replaceRows(g->table(), {StoredRow(static_cast<std::size_t>(g->columnCount()), std::string("1"))});
        g->refresh();
        g->setFocus();
        away->setFocus();
        settle();
        for (int col = 0; col < g->columnCount(); ++col) {
            if (g->isColumnHidden(col)) continue;
            ASSERT_GT(g->columnLimit(col), 0) << col;
            for (const int length : {g->columnLimit(col) + 1, 300})
                for (const Then then : {Then::TypeOn, Then::ClickElsewhere, Then::LeaveGrid}) {
                    const std::string scenario = GetParam().form + " " + g->objectName().toStdString() + " column " +
                                                 std::to_string(col) + ", " + std::to_string(length) +
                                                 " characters, then " + named(then);
                    SCOPED_TRACE(scenario);
                    // A refusal that turns in a loop never comes back to the test.
                    const Watchdog watchdog(std::chrono::seconds(120), scenario);
                    refuseThen(g, col, length, then, away);
                    if (HasFatalFailure()) return;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, OverlongGridText, ::testing::ValuesIn(gridWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test

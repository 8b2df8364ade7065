// The flexible grid and its floating cell editor: opening on the current cell, writing back
// FormatMagnitude of the text into the cell it was typed for, the arrow keys, scrolling, the
// typed length limit.
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/flex_grid.h"

using kesta::ui::FlexGrid;
using kesta::ui::GridCellEditor;

namespace {

// The window: counts the Enter keys that reach it.
class Form : public QWidget {
public:
    int enters = 0;

protected:
    // Only keys that the focused child leaves unhandled travel up to here, so a count shows that
    // the editor let Enter through. Return and the keypad's Enter count alike.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) ++enters;
        QWidget::keyPressEvent(e);
    }
};

// A test first calls open(), since the widget pointers are null until then. editAt() brings the
// editor onto a cell by way of the focus, the test sends its keys, and expectOpenOn() checks that
// the editor and the grid agree on the cell, its text and its place.
class FlexGridTest : public ::testing::Test {
protected:
    // A grid of `spans` rows below the header, in the layout of the ruling-span window.
    void open(int spans, int gridHeight = 200) {
        form = std::make_unique<Form>();
        form->resize(420, gridHeight + 80);
        before = new QLineEdit(form.get());
        before->setGeometry(10, 10, 100, 24);
        grid = new FlexGrid(form.get());
        grid->setObjectName("MSFlexGrid1");
        grid->setGeometry(10, 40, 300, gridHeight);
        grid->setCols(3);
        grid->setRows(spans + 1);
        // Widths and heights are in twips, 15 to a pixel here: 1800 gives a column of 120 px, 600
        // one of 40 px, and a row of 300 is 20 px high.
        const int widths[] = {600, 1800, 1800};
        const char* headers[] = {"序号", "档距 L(m)", "高差 h(m)"};
        for (int c = 0; c < 3; ++c) {
            grid->setColWidthTwips(c, widths[c]);
            grid->setText(0, c, QString::fromUtf8(headers[c]));
        }
        for (int r = 0; r <= spans; ++r) {
            grid->setRowHeightTwips(r, 300);
            if (r > 0) grid->setText(r, 0, QString::number(r));
        }
        editor = new GridCellEditor(grid, 7);
        editor->setObjectName("Text表");
        after = new QLineEdit(form.get());
        after->setGeometry(10, gridHeight + 50, 100, 24);
        // The tab chain runs from before into the grid, whose focus opens the editor, and from the
        // editor to after, so both ways out of the editor have a known target.
        QWidget::setTabOrder(before, grid);
        QWidget::setTabOrder(editor, after);
        QObject::connect(editor, &GridCellEditor::clearRequested, [this] { ++clears; });
        form->show();
        form->activateWindow();
        // Focus changes inside the form take effect only while its window is active, and the
        // editor opens by them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        before->setFocus();
    }

    // Gives the grid the focus on (r, c), which opens the editor there.
    void editAt(int r, int c) {
        // The focus goes elsewhere first: setFocus() must be a real gain of focus for the grid to
        // open the editor, even when an earlier case left the editor open. The current cell is set
        // in between, while the grid has no focus.
        before->setFocus();
        grid->setCurrentCell(r, c);
        grid->setFocus();
        ASSERT_TRUE(editor->isVisible());
        ASSERT_EQ(editor->editRow(), r);
        ASSERT_EQ(editor->editCol(), c);
        clears = 0;
    }

    void expectOpenOn(int r, int c, bool caretAtEnd = true) {
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(grid->row(), r);
        EXPECT_EQ(grid->col(), c);
        EXPECT_EQ(editor->editRow(), r);
        EXPECT_EQ(editor->editCol(), c);
        EXPECT_EQ(editor->text(), grid->text(r, c));
        if (caretAtEnd) {
            EXPECT_EQ(editor->cursorPosition(), editor->text().size());
        }
        // The editor is the grid's sibling, not its child, so its place is compared in the
        // coordinates of their common parent.
        EXPECT_EQ(editor->pos(), grid->cellRectInParent(r, c).topLeft());
        EXPECT_EQ(editor->width(), grid->columnWidth(c));
    }

    // form owns the widgets through Qt's parent links; the raw pointers below only refer to them.
    std::unique_ptr<Form> form;
    QLineEdit* before = nullptr;
    FlexGrid* grid = nullptr;
    GridCellEditor* editor = nullptr;
    QLineEdit* after = nullptr;
    int clears = 0;
};

TEST_F(FlexGridTest, GainingTheFocusOpensTheEditorOnTheCurrentCell) {
    open(3);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), grid->parentWidget());
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(grid->columnWidth(1), 120);
    EXPECT_EQ(grid->rowHeight(1), 20);
    grid->setText(1, 1, "150.5");
    int gotFocus = 0;
    QObject::connect(editor, &GridCellEditor::gotFocus, [&] { ++gotFocus; });
    QTest::keyClick(before, Qt::Key_Tab);
    expectOpenOn(1, 1);
    EXPECT_EQ(editor->text(), "150.5");
    EXPECT_EQ(gotFocus, 1);
    EXPECT_EQ(clears, 0);
}

TEST_F(FlexGridTest, ArrowMovesWriteTheMagnitudeBackAndOpenOnTheNextCell) {
    open(3);
    grid->setText(2, 1, "80");
    grid->setText(2, 2, "-3");
    editAt(1, 1);
    QTest::keyClicks(editor, "-12.5");
    // The five typed keys each asked for a clear; dropping those counts lets the last check show
    // that the arrows added none.
    clears = 0;
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(grid->text(1, 1), "12.5");
    expectOpenOn(2, 1);
    EXPECT_EQ(editor->text(), "80");
    QTest::keyClick(editor, Qt::Key_Right);
    expectOpenOn(2, 2);
    EXPECT_EQ(grid->text(2, 1), "80");
    QTest::keyClick(editor, Qt::Key_Up);
    expectOpenOn(1, 2);
    EXPECT_EQ(grid->text(2, 2), "3");  // even an untouched cell is written back normalised
    QTest::keyClick(editor, Qt::Key_Left);
    expectOpenOn(1, 1);
    EXPECT_EQ(clears, 0);  // an arrow that moves changes no value
}

TEST_F(FlexGridTest, AnArrowThatCannotMoveMovesNothingAndClears) {
    struct EdgeCase {
        int row, col;
        Qt::Key key;
    };
    // Rows 1 to 3 and columns 1 and 2 can be edited, so each of these keys points past an edge: Up
    // from row 1 at the header, Left from column 1 at the number column.
    const EdgeCase cases[] = {
        {1, 1, Qt::Key_Up}, {1, 1, Qt::Key_Left}, {2, 2, Qt::Key_Right}, {3, 1, Qt::Key_Down}, {3, 2, Qt::Key_Down},
    };
    open(3);
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << c.key);
        grid->setText(c.row, c.col, "7.5");
        editAt(c.row, c.col);
        QTest::keyClick(editor, c.key);
        EXPECT_EQ(clears, 1);
        expectOpenOn(c.row, c.col, false);  // the key then acts in the editor: Left moves the caret
        EXPECT_EQ(editor->text(), "7.5");
    }
}

TEST_F(FlexGridTest, EveryOtherKeyClearsAndActsInTheEditor) {
    open(3);
    editAt(1, 1);
    QTest::keyClicks(editor, "12");
    EXPECT_EQ(clears, 2);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(clears, 3);
    EXPECT_EQ(editor->text(), "1");
}

TEST_F(FlexGridTest, EnterReachesTheWindow) {
    open(3);
    editAt(1, 1);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(form->enters, 1);
}

TEST_F(FlexGridTest, LeavingTheEditorWritesBackAndCloses) {
    struct LeaveCase {
        const char* cell;
        const char* typed;  // after the cell's text was erased; nullptr: kept as it is
        const char* stored;
    };
    // The stored text is the magnitude of what the editor held: -3 gives 3, 2.50 gives 2.5, and
    // letters give "0.".
    const LeaveCase cases[] = {
        {"-3", nullptr, "3"},
        {"5", "", ""},  // an emptied editor writes an empty text
        {"", "abc", "0."},
        {"", "2.50", "2.5"},
    };
    open(3);
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(kept)");
        grid->setText(2, 2, c.cell);
        editAt(2, 2);
        if (c.typed) {
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClicks(editor, c.typed);
        }
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_TRUE(after->hasFocus());
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(editor->text(), "");
        EXPECT_EQ(grid->text(2, 2), QString::fromUtf8(c.stored));
    }
}

TEST_F(FlexGridTest, ShiftTabLeavesTheGridBackwards) {
    open(3);
    editAt(2, 1);
    QTest::keyClicks(editor, "-6");
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    // Backwards from the editor the focus must pass over the grid, which would otherwise open the
    // editor again.
    EXPECT_TRUE(before->hasFocus());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(grid->text(2, 1), "6");
}

TEST_F(FlexGridTest, ScrollingWritesIntoTheEditedCellAndHides) {
    // A header and 30 rows of 20 px need 620 px, far more than the 120 px given, so there is
    // something to scroll.
    open(30, 120);
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    editAt(1, 2);
    QTest::keyClicks(editor, "-4.25");
    grid->verticalScrollBar()->setValue(5);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(grid->text(1, 2), "4.25");
    // Five rows below the edited one: where the text would land if the write followed the scrolled
    // position instead of editRow().
    EXPECT_EQ(grid->text(6, 2), "");
}

TEST_F(FlexGridTest, ClickingAnotherCellStoresTheTextWhereItWasTyped) {
    open(3);
    grid->setText(3, 2, "9");
    editAt(1, 1);
    QTest::keyClicks(editor, "-40");
    // visualRect() answers in viewport coordinates, so the click must go to the viewport and not
    // to the grid.
    const QPoint at = grid->visualRect(grid->model()->index(3, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(grid->text(1, 1), "40");
    expectOpenOn(3, 2);
    EXPECT_EQ(editor->text(), "9");

    // A fixed cell is never made current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    expectOpenOn(3, 2);
    EXPECT_EQ(grid->text(0, 1), "档距 L(m)");
    EXPECT_EQ(grid->text(2, 0), "2");
}

TEST_F(FlexGridTest, TheTypedLengthIsLimitedButACellsTextIsNeverCut) {
    open(3);
    editAt(1, 1);
    QTest::keyClicks(editor, "123456789");
    EXPECT_EQ(editor->text(), "1234567");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(grid->text(1, 1), "1234567");
    // Ten characters, over the limit of 7: text from a cell opens whole, and only further typing
    // is refused.
    grid->setText(2, 2, "123456.789");
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(editor->text(), "123456.789");
    QTest::keyClicks(editor, "1");
    EXPECT_EQ(editor->text(), "123456.789");
}

TEST_F(FlexGridTest, RowsAndCurrentCellNotices) {
    open(3);
    grid->setText(1, 1, "5");
    grid->setText(3, 2, "6");
    grid->setRows(6);
    EXPECT_EQ(grid->rows(), 6);
    EXPECT_EQ(grid->text(1, 1), "5");
    EXPECT_EQ(grid->text(3, 2), "6");
    EXPECT_EQ(grid->text(5, 1), "");
    // Shrinking drops row 3 and those after it; what remains, header included, keeps its texts.
    grid->setRows(3);
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(1, 1), "5");
    EXPECT_EQ(grid->text(0, 2), "高差 h(m)");

    int leftRow = -1, enteredRow = -1;
    // leaveCell comes while row() still tells the old cell and enterCell once it tells the new
    // one, so moving from row 1 to 2 records 1 and then 2.
    QObject::connect(grid, &FlexGrid::leaveCell, [&] { leftRow = grid->row(); });
    QObject::connect(grid, &FlexGrid::enterCell, [&] { enteredRow = grid->row(); });
    grid->setCurrentCell(2, 1);
    EXPECT_EQ(leftRow, 1);
    EXPECT_EQ(enteredRow, 2);
    EXPECT_FALSE(editor->isVisible());  // the grid has no focus: nothing opens
}

}  // namespace

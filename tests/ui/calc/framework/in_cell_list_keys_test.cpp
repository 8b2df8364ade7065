// The keyboard of the in-cell lists of the grids (the 较高/较低 row of the quad-bundle windows,
// the direction and side columns of the lift tables), as a user works it on a real document:
// from a list the arrows move to the neighbouring cell as they do from the grid's cell editor,
// never changing the choice; an arrow that cannot move and Escape clear the results as they do
// there; Tab and Shift+Tab leave the grid for the controls they reach from the editor; a choice
// made by typing (through an input method too) or in the list that F4 or Alt+Down opens is kept
// in the cell and in the saved record.
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "calc/framework/calc_window.h"
#include "common/common_windows.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/l/quad_bundle_test_data.h"

namespace kesta::test {
namespace {

// A key from a list or the editor and where it leaves the focus: the control, the grid's
// current cell.
struct Step {
    Qt::Key key;
    const char* focus;
    int row, col;
};

// A key sequence that chooses in a list, from the list with the focus.
enum class Choosing { Typing, InputMethod, F4, AltDown };

struct ListWindow {
    const char* key;
    const char* form;
    std::string table;
    bool throughCommonData;
    int lifts;      // the lift rows asked for (0: a grid of fixed rows)
    int row, col;   // the cell of the list the walk starts on
    const char* list;
    std::vector<Step> walk;
    // Every other input of a complete calculation (the list's cell left empty).
    std::function<void(calc::CalcWindow*)> fill;
    Choosing choosing;
    const char* typed;    // Typing, InputMethod: the character typed or committed by an input
                          // method; F4, AltDown: the arrows in the open list
                          // ('D' down, 'U' up), from its first entry
    const char* chosen;   // the entry chosen
    const char* away;     // the arrow that leaves the cell after the choice
    const char* stays;    // an arrow that cannot move from the list's cell
    // Where the record keeps the choice: a field of the record, or "" for the attached table.
    const char* field;
    std::string workTable;
};

void PrintTo(const ListWindow& w, std::ostream* os) { *os << w.form; }

QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
void setBox(QWidget* w, const char* name, const char* text) {
    ASSERT_TRUE(box(w, name)) << name;
    box(w, name)->setText(text);
}
void putCells(calc::CalcWindow* w, int row, int fromCol, const QStringList& texts) {
    auto* grid = w->findChild<ui::FlexGrid*>("MSFlexGrid1");
    for (int i = 0; i < texts.size(); ++i) grid->setText(row, fromCol + i, texts[i]);
}
void choose(calc::CalcWindow* w, const char* list, const char* entry) {
    auto* c = w->findChild<calc::ChoiceList*>(list);
    ASSERT_TRUE(c && c->choose(entry)) << list;
}

// σ, L, α and a of the worked examples; 内相 below the 较高/较低 row: h 20, Gj 8000 and the bundle.
void fillQuadBundle(calc::CalcWindow* w) {
    setBox(w, "Text_σ", "50");
    setBox(w, "Text_L", "300");
    setBox(w, "Text_a", "0.45");
    w->findChild<ui::MaskedAngleBox*>("MaskEdBox_α")->setFullText("30°00′00″");
    const QStringList column = quad_bundle::Column("", "20", "8000");
    auto* grid = w->findChild<ui::FlexGrid*>("MSFlexGrid1");
    for (int r = 2; r <= column.size(); ++r) grid->setText(r, 2, column[r - 1]);
}

// The pole of the examples and two lifts of the inner pole, the first without its direction.
void fillInnerPole(calc::CalcWindow* w) {
    setBox(w, "Text_h", "12");
    setBox(w, "Text_q", "6");
    choose(w, "Combo_N滑车", "2");
    putCells(w, 1, 1, {"20", "3", "3", "8", "0.5", "10", "1", "1.5", "21", "2", "0.5", "30", "", "单侧"});
    putCells(w, 2, 1, {"20", "3", "3", "8", "0", "10", "1", "1.5", "21", "0", "0", "30", "对角线", "双侧"});
}

const std::vector<ListWindow>& listWindows() {
    static const std::vector<ListWindow> windows = {
        {"L9", "FormL9", "L9四分裂", true, 0, 1, 2, "Combo_挂线高低",
         {{Qt::Key_Right, "Combo_挂线高低", 1, 3},
          {Qt::Key_Right, "Combo_挂线高低", 1, 4},
          {Qt::Key_Right, "Combo_挂线高低", 1, 4},
          {Qt::Key_Left, "Combo_挂线高低", 1, 3},
          {Qt::Key_Up, "Combo_挂线高低", 1, 3},
          {Qt::Key_Down, "Text表", 2, 3}},
         fillQuadBundle, Choosing::F4, "D", "较低", "Down", "Up", "内相本塔挂线点高低", ""},
        {"L10", "FormL10", "L10四分裂斜画", true, 0, 1, 2, "Combo_挂线高低",
         {{Qt::Key_Right, "Combo_挂线高低", 1, 3},
          {Qt::Key_Right, "Combo_挂线高低", 1, 3},
          {Qt::Key_Left, "Combo_挂线高低", 1, 2},
          {Qt::Key_Left, "Combo_挂线高低", 1, 2},
          {Qt::Key_Down, "Text表", 2, 2}},
         [](calc::CalcWindow* w) {
             QTest::mouseClick(w->findChild<QRadioButton*>("Option_内角交滑车(2)"), Qt::LeftButton);
             fillQuadBundle(w);
             setBox(w, "Text_r", "0.3");
             w->findChild<ui::MaskedAngleBox*>("MaskEdBox_β")->setFullText("20°00′00″");
         },
         Choosing::InputMethod, "较", "较高", "Down", "Left", "内相本塔挂线点高低", ""},
        {"I9", "FormI9", "I9内抱杆", false, 2, 1, 13, "Combo_方向",
         {{Qt::Key_Right, "Combo_侧面", 1, 14},
          {Qt::Key_Right, "Combo_侧面", 1, 14},
          {Qt::Key_Down, "Combo_侧面", 2, 14},
          {Qt::Key_Down, "Combo_侧面", 2, 14},
          {Qt::Key_Left, "Combo_方向", 2, 13},
          {Qt::Key_Up, "Combo_方向", 1, 13},
          {Qt::Key_Up, "Combo_方向", 1, 13},
          {Qt::Key_Left, "Text表", 1, 12}},
         fillInnerPole,
         Choosing::Typing, "正", "正侧面", "Right", "Up", "", "内抱杆表"},
        {"I18", "FormI18", "I18外拉线内抱杆", false, 2, 1, 13, "Combo_方向",
         {{Qt::Key_Right, "Combo_侧面", 1, 14},
          {Qt::Key_Down, "Combo_侧面", 2, 14},
          {Qt::Key_Left, "Combo_方向", 2, 13},
          {Qt::Key_Left, "Text表", 2, 12}},
         [](calc::CalcWindow* w) {
             fillInnerPole(w);
             setBox(w, "Text_x", "25");
         },
         Choosing::F4, "DDU", "正侧面", "Down", "Up", "", "外拉线内抱杆"},
        {"I10", "FormI10", "I10外拉线小抱杆", false, 2, 1, 12, "Combo_方向",
         {{Qt::Key_Right, "Combo_方向", 1, 12},
          {Qt::Key_Down, "Combo_方向", 2, 12},
          {Qt::Key_Up, "Combo_方向", 1, 12},
          {Qt::Key_Left, "Text表", 1, 11}},
         [](calc::CalcWindow* w) {
             setBox(w, "Text_h", "10");
             setBox(w, "Text_q", "5");
             setBox(w, "Text_a", "20");
             choose(w, "Combo_N滑车", "2");
             putCells(w, 1, 1, {"20", "1", "0.5", "2", "16", "1", "10", "3", "2.4", "1", "30"});
             putCells(w, 2, 1, {"24", "1.2", "0.7", "1.8", "20", "0.8", "6.5", "2.5", "1.5", "0.6", "35", "对角线分片"});
         },
         Choosing::AltDown, "DU", "正侧面分段", "Left", "Right", "", "小抱杆"},
    };
    return windows;
}

class InCellListKeys : public CalcFixture<calc::CalcWindow>, public ::testing::WithParamInterface<ListWindow> {
protected:
    InCellListKeys()
        : CalcFixture({.form = GetParam().form, .key = GetParam().key, .table = GetParam().table,
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::registerCalcWindows();
                       },
                       .throughCommonData = GetParam().throughCommonData, .activate = true,
                       .quietRecordBook = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(quad_bundle::CommonData());
    }

    // The window for a new calculation with its lift rows, the focus where it opens.
    calc::CalcWindow* open() {
        calc::CalcWindow* w = openNew();
        if (!w) return nullptr;
        flush();
        grid = w->findChild<ui::FlexGrid*>("MSFlexGrid1");
        list = w->findChild<QComboBox*>(GetParam().list);
        editor = w->findChild<ui::GridCellEditor*>("Text表");
        EXPECT_TRUE(grid && list && editor);
        if (GetParam().lifts > 0) choose(w, "Combo_次数", QByteArray::number(GetParam().lifts).constData());
        return w;
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static std::string focusName() { return focus() ? focus()->objectName().toStdString() : "<none>"; }

    // Into the list's cell as a user gets there: the quad-bundle grids open with the list of their
    // first cell current, so Tab from the opening focus reaches it; a lift table's list columns,
    // and a list cell once another cell was current, are reached with a click on the cell.
    void enterList(bool byTab = true) {
        const ListWindow& p = GetParam();
        if (p.lifts == 0 && byTab) {
            for (int i = 0; i < 60 && focus() != list; ++i) {
                QTest::keyClick(focus(), Qt::Key_Tab);
                QApplication::processEvents();
            }
        } else {
            clickCell(p.row, p.col);
        }
        ASSERT_EQ(focus(), list) << focusName();
        ASSERT_EQ(grid->row(), p.row);
        ASSERT_EQ(grid->col(), p.col);
    }
    void clickCell(int r, int c) {
        const QRect cell = grid->visualRect(grid->model()->index(r, c));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        flush();
    }
    // The control that has the focus stands on the grid's current cell.
    void expectOnCurrentCell() {
        ASSERT_TRUE(focus());
        EXPECT_TRUE(focus()->isVisible());
        EXPECT_EQ(focus()->pos(), grid->cellRectInParent(grid->row(), grid->col()).topLeft()) << focusName();
    }
    QStringList cells() const {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 1; c < grid->cols(); ++c) out << grid->text(r, c);
        return out;
    }
    static Qt::Key arrow(const char* name) {
        const std::string n = name;
        return n == "Left" ? Qt::Key_Left : n == "Right" ? Qt::Key_Right : n == "Up" ? Qt::Key_Up : Qt::Key_Down;
    }
    // Computes as the window's button does (its results page, if any, turned back to the inputs),
    // with no message.
    void computeAndTurnBack(calc::CalcWindow* w) {
        dialogs->messages.clear();
        auto* button = w->findChild<QPushButton*>(GetParam().lifts ? "Cmd下一步" : "Cmd计算");
        QTest::mouseClick(button, Qt::LeftButton);
        flush();
        for (const auto& m : dialogs->messages) ADD_FAILURE() << m.text.toStdString();
        // A window of two pages shows the results on the second.
        if (auto* back = w->findChild<QPushButton*>("Cmd上一步"); back && !grid->isVisible()) {
            QTest::mouseClick(back, Qt::LeftButton);
            flush();
        }
        EXPECT_TRUE(saving(w));
    }

    ui::FlexGrid* grid = nullptr;
    QComboBox* list = nullptr;
    ui::GridCellEditor* editor = nullptr;
};

// From the list the arrows walk the cells as from the cell editor: to the list of the next cell
// or to the editor, or nowhere at an edge; the choice and every cell stay as they were.
TEST_P(InCellListKeys, ArrowsMoveToTheNeighbouringCellAsFromTheEditor) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    enterList();
    const QStringList before = cells();
    const QString shown = list->currentText();
    for (const Step& s : GetParam().walk) {
        SCOPED_TRACE(QTest::toString(s.key));
        QTest::keyClick(focus(), s.key);
        flush();
        EXPECT_EQ(focusName(), s.focus);
        EXPECT_EQ(grid->row(), s.row);
        EXPECT_EQ(grid->col(), s.col);
        expectOnCurrentCell();
        if (focus() == list) EXPECT_EQ(list->currentText(), shown);
        EXPECT_EQ(cells(), before);
    }
    // The walk ends in the editor, open on its cell.
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->editRow(), grid->row());
    EXPECT_EQ(editor->editCol(), grid->col());
}

// Tab and Shift+Tab from the list reach the controls that they reach from the cell editor: on
// past the grid, and back to what stands before it.
TEST_P(InCellListKeys, TabAndShiftTabLeaveTheGridAsFromTheEditor) {
    const ListWindow& p = GetParam();
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    for (Qt::Key key : {Qt::Key_Backtab, Qt::Key_Tab}) {
        SCOPED_TRACE(QTest::toString(key));
        enterList(key == Qt::Key_Backtab);
        QTest::keyClick(list, key);
        flush();
        QWidget* fromList = focus();
        // From the editor on the cell below the list's.
        clickCell(p.row + 1, p.walk.back().col);
        ASSERT_EQ(focus(), editor);
        QTest::keyClick(editor, key);
        flush();
        QWidget* fromEditor = focus();
        ASSERT_TRUE(fromEditor);
        EXPECT_NE(fromEditor, grid);
        EXPECT_NE(fromEditor, editor);
        EXPECT_NE(fromEditor, list);
        EXPECT_EQ(fromList, fromEditor) << (fromList ? fromList->objectName().toStdString() : "<none>")
                                        << " instead of " << fromEditor->objectName().toStdString();
    }
}

// A choice made by keys goes into the cell and into the saved record; on the list, an arrow that
// cannot move and Escape clear the results as the same keys do in the cell editor, and choose
// nothing.
TEST_P(InCellListKeys, AChoiceByKeysIsKeptInTheCellAndTheRecord) {
    const ListWindow& p = GetParam();
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    p.fill(w);
    w->identifierBox()->setFocus();
    flush();
    enterList();
    switch (p.choosing) {
    case Choosing::Typing:
        QTest::sendKeyEvent(QTest::Click, list, Qt::Key_unknown, QString::fromUtf8(p.typed), Qt::NoModifier);
        break;
    case Choosing::InputMethod: {
        // An input method serves the list only where it says it takes one.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(list, &query);
        ASSERT_TRUE(query.value(Qt::ImEnabled).toBool());
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(p.typed));
        QApplication::sendEvent(list, &commit);
        break;
    }
    case Choosing::F4:
    case Choosing::AltDown:
        QTest::keyClick(list, p.choosing == Choosing::F4 ? Qt::Key_F4 : Qt::Key_Down,
                        p.choosing == Choosing::F4 ? Qt::NoModifier : Qt::AltModifier);
        flush();
        ASSERT_TRUE(list->view()->isVisible());
        for (const char* k = p.typed; *k; ++k) QTest::keyClick(list->view(), *k == 'D' ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list->view(), Qt::Key_Return);
        flush();
        EXPECT_FALSE(list->view()->isVisible());
        break;
    }
    ASSERT_EQ(focus(), list) << focusName();
    EXPECT_EQ(list->currentText(), p.chosen);
    QTest::keyClick(list, arrow(p.away));
    flush();
    EXPECT_TRUE(focus() != list || grid->row() != p.row || grid->col() != p.col);
    EXPECT_EQ(grid->text(p.row, p.col), p.chosen);

    computeAndTurnBack(w);
    for (Qt::Key key : {arrow(p.stays), Qt::Key_Escape}) {
        SCOPED_TRACE(QTest::toString(key));
        // The list's cell made current first, so that the click does not open the editor on the
        // cell the calculation left current (which counts as a change there).
        grid->setCurrentCell(p.row, p.col);
        clickCell(p.row, p.col);
        ASSERT_EQ(focus(), list);
        ASSERT_TRUE(saving(w));
        QTest::keyClick(list, key);
        flush();
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(focus(), list);
        EXPECT_EQ(list->currentText(), p.chosen);
        EXPECT_EQ(grid->text(p.row, p.col), p.chosen);
        computeAndTurnBack(w);
    }

    w->identifierBox()->setText("键选");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    for (const auto& m : dialogs->messages) ADD_FAILURE() << m.text.toStdString();
    if (*p.field) {
        EXPECT_EQ(record("键选").at(p.field), p.chosen);
    } else {
        const std::vector<StoredRow> rows = tableRows("附属" + std::string(p.key) + p.workTable + "1");
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(p.lifts));
        EXPECT_EQ(rows[0][static_cast<std::size_t>(p.col)], p.chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, InCellListKeys, ::testing::ValuesIn(listWindows()),
                         [](const ::testing::TestParamInfo<ListWindow>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace kesta::test

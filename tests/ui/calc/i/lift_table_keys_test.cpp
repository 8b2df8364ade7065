// The lift tables worked by keys alone: from an empty table of a new calculation to the worked
// example's results on the window's help page, with Tab (and Enter) from control to control,
// the arrows from cell to cell (Right from the last number column on into the in-cell lists,
// Left back), the lists chosen by typing the first character of an entry, and Space on
// "计算 >>".
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "calc/framework/calc_window.h"
#include "common/common_windows.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"
#include "ui/test_env.h"

namespace kesta::test {
namespace {

struct LiftWindow {
    const char* key;
    const char* form;
    const char* table;
};

void PrintTo(const LiftWindow& w, std::ostream* os) { *os << w.form; }

class LiftTableKeys : public CalcFixture<calc::CalcWindow>, public ::testing::WithParamInterface<LiftWindow> {
protected:
    LiftTableKeys()
        : CalcFixture({.form = GetParam().form, .key = GetParam().key, .table = GetParam().table,
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::registerCalcWindows();
                       },
                       .activate = true, .quietRecordBook = true}) {}

    // A user takes longer from cell to cell than a list waits for the next key of a search: each
    // list's search starts afresh at its first key.
    void SetUp() override {
        CalcFixture::SetUp();
        interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(0);
    }
    void TearDown() override {
        QApplication::setKeyboardInputInterval(interval);
        CalcFixture::TearDown();
    }
    int interval = 0;

    static QWidget* focus() { return QApplication::focusWidget(); }
    static QString focusName() { return focus() ? focus()->objectName() : QString("<none>"); }
    // Whether the focus is on control (or on a part of it, the line edit of a list).
    static bool focusOn(QWidget* control) {
        return focus() && (focus() == control || control->isAncestorOf(focus()));
    }
    static void key(Qt::Key k) {
        QTest::keyClick(focus(), k);
        QApplication::processEvents();
    }
    // Text typed as the keyboard types it: each character a key press of its own (a character
    // beyond Latin-1 as an input method's key text).
    static void typeKeys(const QString& text) {
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80)
                QTest::keyClick(focus(), ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QApplication::processEvents();
        }
    }
    // Tab until the focus reaches the control: false when a round passes without it.
    bool tabTo(QWidget* control) {
        for (int i = 0; i < 80 && !focusOn(control); ++i) key(Qt::Key_Tab);
        return focusOn(control);
    }
    // The arrows from the grid's current cell to (row, col), the rows first.
    void arrowTo(ui::FlexGrid* grid, int row, int col) {
        for (int i = 0; i < 40 && grid->row() != row; ++i) key(grid->row() < row ? Qt::Key_Down : Qt::Key_Up);
        for (int i = 0; i < 40 && grid->col() != col; ++i) key(grid->col() < col ? Qt::Key_Right : Qt::Key_Left);
    }
};

TEST_P(LiftTableKeys, TheWorkedExampleByKeysAlone) {
    calc::CalcWindow* w = openNew();
    ASSERT_TRUE(w);
    flush();
    ASSERT_EQ(focus(), w->identifierBox()) << focusName().toStdString();
    auto* grid = w->findChild<ui::FlexGrid*>("MSFlexGrid1");
    auto* editor = w->findChild<ui::GridCellEditor*>("Text表");
    ASSERT_TRUE(grid && editor);

    const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
    PageContents page = readHelpPage(pagePath);
    ASSERT_TRUE(page.error.isEmpty()) << pagePath.toStdString() << " " << page.error.toStdString();
    page = page.scopedTo(w->objectName());
    ASSERT_FALSE(page.example.empty()) << pagePath.toStdString();
    dialogs->messages.clear();

    int lists = 0;
    for (const PageRow& step : page.example) {
        const QString value = step.cell(1);
        const std::string where = pagePath.toStdString() + " line " + std::to_string(step.line);
        SCOPED_TRACE(where);
        if (step.data.contains("pick") || step.data.contains("set")) {
            auto* control = w->findChild<QWidget*>(step.data.value(step.data.contains("pick") ? "pick" : "set"));
            ASSERT_TRUE(control);
            ASSERT_TRUE(tabTo(control)) << "Tab does not reach " << control->objectName().toStdString();
            typeKeys(value);
            if (auto* list = qobject_cast<QComboBox*>(control)) EXPECT_EQ(list->currentText(), value);
            // Enter moves on, as Tab does.
            key(Qt::Key_Return);
        } else if (step.data.contains("cell")) {
            const int row = step.data.value("row").toInt(), col = step.data.value("col").toInt();
            if (!focusOn(grid) && focus() != editor && !qobject_cast<QComboBox*>(focus()))
                ASSERT_TRUE(tabTo(editor)) << "Tab does not reach the grid";
            arrowTo(grid, row, col);
            ASSERT_EQ(grid->row(), row) << focusName().toStdString();
            ASSERT_EQ(grid->col(), col) << focusName().toStdString();
            if (focus() == editor) {
                typeKeys(value);
            } else {
                auto* list = qobject_cast<QComboBox*>(focus());
                ASSERT_TRUE(list) << "the cell is taken by " << focusName().toStdString();
                ++lists;
                // The first character of the entry chooses it.
                typeKeys(value.left(1));
                EXPECT_EQ(list->currentText(), value);
            }
        } else if (step.data.contains("click")) {
            auto* button = w->findChild<QPushButton*>(step.data.value("click"));
            ASSERT_TRUE(button);
            ASSERT_TRUE(tabTo(button)) << "Tab does not reach " << button->objectName().toStdString();
            key(Qt::Key_Space);
            flush();
        } else if (step.data.contains("result")) {
            EXPECT_EQ(shownText(w, step.data.value("result"), step).trimmed(), value);
        } else {
            ADD_FAILURE() << "a step of another kind";
        }
        for (const auto& m : dialogs->messages) ADD_FAILURE() << "message: " << m.text.toStdString();
        dialogs->messages.clear();
    }
    EXPECT_GT(lists, 0) << "no in-cell list was chosen";
    EXPECT_TRUE(saving(w));
}

INSTANTIATE_TEST_SUITE_P(Windows, LiftTableKeys,
                         ::testing::Values(LiftWindow{"I9", "FormI9", "I9内抱杆"},
                                           LiftWindow{"I10", "FormI10", "I10外拉线小抱杆"},
                                           LiftWindow{"I18", "FormI18", "I18外拉线内抱杆"}),
                         [](const ::testing::TestParamInfo<LiftWindow>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace kesta::test

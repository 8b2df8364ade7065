// The data-bound grids of the built windows: a text longer than its field is refused with a
// message that names the column and its limit, the editor stays open on that cell with what was
// typed, and the table keeps what it held; nothing is cut or dropped without a word.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "calc/framework/calc_window.h"
#include "common/common_windows.h"
#include "platform/ui/data_grid.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::CalcWindow;

struct GridCase {
    const char* form;
    const char* key;
    const char* grid;
    const char* table;
    int column;
    const char* heading;
    int limit;
};

const GridCase gridCases[] = {
    {"FormG11", "G11", "DBGrid", "基础模板", 1, "编号", 14},
    {"FormG12", "G12", "DBGrid", "回弹仪表", 1, "1", 50},
    {"FormD3", "D3", "DBGrid", "装配线测量", 0, "档号", 50},
    {"FormF1", "F1", "DBGrid", "运距", 0, "杆塔号", 50},
    {"FormF1", "F1", "DBGrid1", "基础重量", 0, "代号", 50},
};

class GridFieldLimit : public CalcFixture<CalcWindow>, public ::testing::WithParamInterface<GridCase> {
protected:
    GridFieldLimit()
        : CalcFixture({.form = GetParam().form, .key = GetParam().key, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::registerCalcWindows();
                       }, .activate = true, .quietRecordBook = true}) {}

    static void settle() {
        for (int i = 0; i < 3; ++i) flush();
    }
    // Types into the cell as the user does and presses Enter.
    static void typeInto(ui::DataGrid* g, int row, int col, const QString& text) {
        g->setFocus();
        g->setCurrentCell(row, col);
        g->editItem(g->item(row, col));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        editor->insert(text);  // as typed (also characters that have no key)
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    // The column's stored texts in row order ("<null>" for Null).
    std::vector<std::string> stored(const GridCase& c) {
        std::vector<std::string> out;
        auto rs = db().openRecordset(c.table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out.push_back(rs->value(c.column).isNull() ? "<null>" : rs->value(c.column).toText());
        return out;
    }
    // The editor open on that cell, with its text.
    static QString editorText(ui::DataGrid* g, int row, int col) {
        EXPECT_EQ(g->currentRow(), row);
        EXPECT_EQ(g->currentColumn(), col);
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(row, col)));
        if (!editor) return "<no editor>";
        EXPECT_EQ(QApplication::focusWidget(), editor);
        return editor->text();
    }
};

TEST_P(GridFieldLimit, ATextLongerThanItsFieldIsRefusedAndStaysInTheEditor) {
    const GridCase& c = GetParam();
    CalcWindow* w = openNew();
    ASSERT_TRUE(w);
    auto* g = w->findChild<ui::DataGrid*>(c.grid);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->horizontalHeaderItem(c.column)->text(), c.heading);
    EXPECT_EQ(g->columnLimit(c.column), c.limit);
    const QString fits = QString("甲").repeated(c.limit);
    const QString tooLong = QString("A").repeated(c.limit) + "9";
    const QString message = QString(" %1 最多 %2 个字符, 输入的有 %3 个, 请改短 ").arg(c.heading).arg(c.limit).arg(c.limit + 1);

    // The full length goes in whole, as a new row.
    const int row = g->dataRows();
    typeInto(g, row, c.column, fits);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    std::vector<std::string> held = stored(c);
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.back(), fits.toStdString());

    struct Step {
        const char* what;
        int row;
        QString before;  // the cell's text afterwards
    } steps[] = {{"a row of the table", row, fits}, {"the empty line", row + 1, QString()}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        dialogs->messages.clear();
        typeInto(g, s.row, c.column, tooLong);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, message);
        EXPECT_EQ(dialogs->messages[0].title, "检验");
        EXPECT_EQ(stored(c), held);
        EXPECT_EQ(g->cellText(s.row, c.column), s.before);
        EXPECT_EQ(editorText(g, s.row, c.column), tooLong);
        // Shortened by one character it is taken.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        EXPECT_EQ(dialogs->messages.size(), 1u);
        held = stored(c);
        if (s.row < static_cast<int>(held.size())) {
            EXPECT_EQ(held[static_cast<std::size_t>(s.row)], tooLong.left(c.limit).toStdString());
        } else {
            ADD_FAILURE() << "row " << s.row << " not written";
        }
        EXPECT_FALSE(g->indexWidget(g->model()->index(s.row, c.column)));  // the editor closed
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, GridFieldLimit, ::testing::ValuesIn(gridCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) {
                             return std::string(info.param.key) + "_" + info.param.grid;
                         });

}  // namespace
}  // namespace kesta::test

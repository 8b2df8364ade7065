// Every editable grid of the built windows keeps its cells' texts through a save and a
// reopening. The worked example of the window's help page runs with its first number typed into
// a grid cell in another form ("10.0" for 10, "07" for 7); the cell shows the same text once it
// is left, when the record is saved and once the record is reopened, whatever form the record
// stores the number in.
#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "platform/ui/data_grid.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"
#include "ui/test_env.h"

namespace kesta::test {
namespace {

// The number of a step typed in another form of the same value: a digit gets a leading zero,
// a whole number ".0", a decimal a trailing zero; "" for a text that is no plain number.
QString otherForm(const QString& value) {
    if (QRegularExpression("^\\d$").match(value).hasMatch()) return "0" + value;
    if (QRegularExpression("^\\d+$").match(value).hasMatch()) return value + ".0";
    if (QRegularExpression("^\\d*\\.\\d+$").match(value).hasMatch()) return value + "0";
    return {};
}

// Whether the user types into the window's grids.
bool hasEditableGrid(calc::CalcWindow* w) {
    return !w->findChildren<ui::GridCellEditor*>().isEmpty() || !w->findChildren<ui::DataGrid*>().isEmpty();
}

QString cellText(calc::CalcWindow* w, const QString& grid, int row, int col) {
    if (auto* g = w->findChild<ui::FlexGrid*>(grid)) return g->text(row, col);
    if (auto* g = w->findChild<ui::DataGrid*>(grid)) return g->cellText(row, col);
    return "<no grid " + grid + ">";
}

class GridReopen : public BuiltWindowTest {};

TEST_P(GridReopen, ACellLeftShowsTheSameTextAtTheSaveAndOnceReopened) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    if (!hasEditableGrid(w)) return;  // a window without a grid the user types into
    const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
    PageContents page = readHelpPage(pagePath);
    ASSERT_TRUE(page.error.isEmpty()) << pagePath.toStdString() << " " << page.error.toStdString();
    page = page.scopedTo(w->objectName());
    std::vector<PageRow> steps = page.example;
    const auto cell = std::find_if(steps.begin(), steps.end(), [](const PageRow& r) {
        return r.data.contains("cell") && !otherForm(r.cell(1)).isEmpty();
    });
    ASSERT_NE(cell, steps.end()) << pagePath.toStdString() << ": the worked example types no number into a grid";
    const QString grid = cell->data.value("cell");
    const int row = cell->data.value("row").toInt(), col = cell->data.value("col").toInt();
    const QString typed = otherForm(cell->cell(1));
    SCOPED_TRACE(QStringLiteral("%1 %2,%3 typed %4").arg(grid).arg(row).arg(col).arg(typed).toStdString());
    while (cell->cells.size() < 2) cell->cells << QString();
    cell->cells[1] = typed;

    dialogs->messages.clear();
    ExampleRun example(w, *dialogs, QFileInfo(pagePath).fileName(), w->calculateButton());
    const auto afterCell = cell + 1;
    example.run(std::vector<PageRow>(steps.begin(), afterCell));
    // Out of the grid for a box that stands on every page.
    w->identifierBox()->setFocus();
    flush();
    const QString left = cellText(w, grid, row, col);
    example.run(std::vector<PageRow>(afterCell, steps.end()));
    for (const QString& problem : example.problems) ADD_FAILURE() << problem.toStdString();
    // A save that waits for a layout ticked among the results (the reel layouts): the first.
    if (auto* layouts = w->findChild<QTreeWidget*>("ListView1"); layouts && !saving(w) && layouts->topLevelItemCount() &&
        (layouts->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable))
        layouts->topLevelItem(0)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(saving(w)) << "the example did not calculate";
    EXPECT_EQ(cellText(w, grid, row, col), left) << "at the save";
    w->identifierBox()->setText("表格");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown(spec.form)) << "not saved";

    calc::CalcWindow* again = fromBook("表格");
    if (!again) again = pastCommonData();
    ASSERT_TRUE(again);
    EXPECT_EQ(cellText(again, grid, row, col), left) << "reopened";
}

INSTANTIATE_TEST_SUITE_P(Windows, GridReopen, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test

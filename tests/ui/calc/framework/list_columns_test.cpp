// The shared column routine: each column gets its declared width or, where the list has room,
// its heading's width on one line; where the list has no room for that, the headings wrap in a
// higher heading row and stand whole within the list; a list that grows lays them out again.
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "calc/framework/list_columns.h"
#include "platform/ui/heading_wrap.h"
#include "ui/calc/heading_room.h"

namespace kesta::test {
namespace {

void flush() { QApplication::processEvents(); }

int oneLineHeight(const QHeaderView* h) {
    QFont bold = h->font();
    bold.setBold(true);
    return QFontMetrics(bold).height();
}

TEST(ListColumns, HeadingsWidenWhereTheListHasRoomWrapWhereItHasNotAndShrinkLast) {
    // Two long headings declared narrower than they are (50 px each), two that fit theirs; the
    // values fit every declared width.
    const QStringList headings = {"α", "一侧滑车受力 P(kN)", "抱杆压力 N(kN)", "序号"};
    const std::vector<int> twips = {1300, 750, 750, 900};
    QWidget top;
    auto* list = calc::newResultList(&top, "List1");
    top.resize(900, 400);
    top.show();
    list->setGeometry(0, 0, 800, 300);
    calc::setListColumns(list, headings, twips);
    for (int r = 0; r < 3; ++r)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"+12°30′00″", "12.3", "123.4", QString::number(r + 1)}));
    flush();
    // The widths at which the list holds every heading on one line, and every heading wrapped
    // onto three lines beside the declared widths.
    const QHeaderView* h = list->header();
    const ui::HeadingMeasure measure(h);
    int oneLine = 0, wrapped = 0;
    for (int c = 0; c < 4; ++c) {
        oneLine += std::max(twips[c] / 15, measure.oneLineWidth(headings[c]));
        wrapped += std::max(twips[c] / 15, measure.narrowestWidth(headings[c], calc::HeadingLines));
    }
    const int frame = 2 * list->frameWidth();
    ASSERT_LT(wrapped, oneLine);
    enum Stage { OneLine, Wrapped, Shrunk };
    struct Case {
        int width;
        Stage stage;
    };
    // Short of the wrapped widths by 15 px, the columns give up what their values leave.
    const Case cases[] = {
        {oneLine + frame + 4, OneLine}, {wrapped + frame + 2, Wrapped}, {wrapped + frame - 15, Shrunk}, {800, OneLine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        list->setGeometry(0, 0, c.width, 300);
        flush();
        // Every heading and every value stands whole within the list.
        expectDeclaredColumns(list, twips);
        int total = 0;
        for (int col = 0; col < 4; ++col) total += list->columnWidth(col);
        EXPECT_LE(total, list->viewport()->width());
        EXPECT_EQ(h->height() >= 2 * oneLineHeight(h), c.stage != OneLine);
        if (c.stage == Shrunk) {
            EXPECT_LT(list->columnWidth(0), 1300 / 15);
        } else {
            // The headings that fit their declared width keep it.
            EXPECT_EQ(list->columnWidth(0), 1300 / 15);
            EXPECT_EQ(list->columnWidth(3), 900 / 15);
        }
        if (c.stage == OneLine) {
            EXPECT_EQ(list->columnWidth(1), measure.oneLineWidth(headings[1]));
            EXPECT_EQ(list->columnWidth(2), measure.oneLineWidth(headings[2]));
        } else {
            EXPECT_LT(list->columnWidth(1), measure.oneLineWidth(headings[1]));
        }
    }
    // New columns replace the old ones and their wrapping.
    list->setGeometry(0, 0, 260, 300);
    calc::setListColumns(list, {"档号", "档距"}, {600, 900});
    flush();
    EXPECT_EQ(list->columnWidth(0), 40);
    EXPECT_EQ(list->columnWidth(1), 60);
    EXPECT_LT(list->header()->height(), 2 * oneLineHeight(list->header()));
}

TEST(ListColumns, AGridsStretchedLastColumnWrapsItsHeadingBesideItsRowHeadings) {
    // The crossing clearance's span grid: 240 px wide, row headings 24 px, the columns declared
    // 900 and 1200 twips and the last one stretched to what is left.
    QWidget top;
    auto* grid = new QTableWidget(0, 3, &top);
    grid->setHorizontalHeaderLabels({"杆号", "档距(m)", "悬挂点高差(m)"});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setFixedWidth(24);
    grid->setRowCount(30);
    grid->setGeometry(0, 0, 240, 340);
    top.resize(300, 400);
    top.show();
    calc::setColumnWidthTwips(grid->horizontalHeader(), 0, 900);
    calc::setColumnWidthTwips(grid->horizontalHeader(), 1, 1200);
    flush();
    EXPECT_EQ(grid->columnWidth(0), 60);
    EXPECT_EQ(grid->columnWidth(1), 80);
    expectHeadingsReadable(grid, grid->horizontalHeader());
    EXPECT_GE(grid->horizontalHeader()->height(), 2 * oneLineHeight(grid->horizontalHeader()));
}

}  // namespace
}  // namespace kesta::test

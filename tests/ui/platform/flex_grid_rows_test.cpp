// The heights of a flexible grid's rows as its texts need them: the rows below the fixed row
// heightened to their wrapped texts (a merged cell's rows sharing what it lacks), and the fixed
// row kept at what its headings need as their texts, fonts and column widths change, each
// heading laid out again only when one of these changed.
#include <QTableWidgetItem>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"
#include "platform/ui/flex_grid_rows.h"
#include "platform/ui/heading_wrap.h"
#include "ui/calc/heading_room.h"

namespace kesta::test {
namespace {

using ui::FlexGrid;

// The grids' face: a fixed family and pixel size, so that the words below wrap as counted.
QFont face(int pixels) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixels);
    return f;
}

// "MMM" is one word; a column whose text room lies between one and two of its widths holds one
// of them on each line.
const QString Word = "MMM";
const QString Words2 = "MMM MMM";
const QString Words3 = "MMM MMM MMM";

// A column width (pixels) whose text room at this pixel size is one and a half words.
int wordAndAHalf(const FlexGrid* g, int pixels) {
    const int word = QFontMetrics(face(pixels)).horizontalAdvance(Word);
    return ui::cellTextMargin(g) + word + word / 2;
}

std::unique_ptr<FlexGrid> wrappingGrid(int cols, int rows) {
    auto g = std::make_unique<FlexGrid>();
    g->resize(400, 400);
    g->setFont(face(12));
    g->setWordWrap(true);
    g->setTextElideMode(Qt::ElideNone);
    g->setCols(cols);
    g->setRows(rows);
    return g;
}

// ---- the rows below the fixed row ---------------------------------------------------------------

TEST(FlexGridRows, HeightenToTextsGivesEveryRowItsWrappedLinesAndMergedRowsShareWhatTheyLack) {
    auto g = wrappingGrid(2, 6);
    g->setColumnWidth(0, wordAndAHalf(g.get(), 12));
    for (int r = 1; r < 6; ++r) g->setRowHeightTwips(r, 300);  // 20 px
    g->setText(1, 0, Words3);  // three lines, in the first row below the fixed row
    g->setSpan(2, 0, 2, 1);    // rows 2 and 3 merged, with the same text
    g->setText(2, 0, Words3);
    g->setText(4, 0, Word);    // a line, within its 20 px
    g->setRowHeight(5, 80);    // higher than its two lines need: kept
    g->setText(5, 0, Words2);
    ui::heightenToTexts(g.get(), 0);

    const int line = QFontMetrics(face(12)).height();
    const int three = g->rowHeight(1);
    EXPECT_GE(three, 3 * line);
    EXPECT_LT(three, 4 * line);
    EXPECT_EQ(cellText(g.get(), 1, 0).lines, 3);
    EXPECT_EQ(cellText(g.get(), 1, 0).linesShown, 3);
    // The merged rows together are as high as the one row with the same text, the first taking
    // half of what they lacked, the second the rest.
    const int missing = three - 2 * 20;
    EXPECT_EQ(g->rowHeight(2), 20 + missing / 2);
    EXPECT_EQ(g->rowHeight(3), 20 + missing - missing / 2);
    EXPECT_EQ(cellText(g.get(), 2, 0).linesShown, 3);
    EXPECT_EQ(g->rowHeight(4), 20);
    EXPECT_EQ(g->rowHeight(5), 80);
}

// ---- the fixed row ------------------------------------------------------------------------------

// Three headings: a line, two lines (a word to a line), and none; the fixed row at least 20 px.
// A grid made with a change has it made before its fixed row is fitted at all.
std::unique_ptr<FlexGrid> headedGrid(const std::function<void(FlexGrid*)>& change = {}) {
    auto g = wrappingGrid(3, 3);
    if (!change) g->setRowHeightTwips(0, 300);
    for (int c = 0; c < 3; ++c) g->setColumnWidth(c, wordAndAHalf(g.get(), 12));
    g->setText(0, 0, Word);
    g->setText(0, 1, Words2);
    if (change) {
        change(g.get());
        g->setRowHeightTwips(0, 300);
    }
    return g;
}

struct HeadingChange {
    std::string name;
    std::function<void(FlexGrid*)> change;
    int measures;  // the headings laid out again
    bool taller;   // the fixed row grows (or falls back toward its least height)
};

void PrintTo(const HeadingChange& c, std::ostream* os) { *os << c.name; }

class HeadingRowChange : public ::testing::TestWithParam<HeadingChange> {};

// After each change the fixed row is as high as on a grid whose fixed row was first fitted with
// the change made, each heading shows all its lines, and only the headings the change touched were laid out again.
TEST_P(HeadingRowChange, RefitsTheFixedRowLayingOutOnlyTheHeadingsItTouched) {
    auto g = headedGrid();
    const int line = QFontMetrics(face(12)).height();
    const int before = g->rowHeight(0);
    ASSERT_GE(before, 2 * line);  // the two-line heading's
    ASSERT_EQ(cellText(g.get(), 0, 1).linesShown, 2);
    const int measured = g->headingMeasures();
    EXPECT_EQ(measured, 2);  // each heading once: a width, then a text

    GetParam().change(g.get());
    EXPECT_EQ(g->headingMeasures() - measured, GetParam().measures);
    const auto fresh = headedGrid(GetParam().change);
    EXPECT_EQ(g->rowHeight(0), fresh->rowHeight(0));
    if (GetParam().taller) {
        EXPECT_GT(g->rowHeight(0), before);
    } else if (GetParam().measures == 0) {
        EXPECT_EQ(g->rowHeight(0), before);
    } else {
        EXPECT_LT(g->rowHeight(0), before);
    }
    for (int c = 0; c < 2; ++c) EXPECT_EQ(cellText(g.get(), 0, c).linesShown, cellText(g.get(), 0, c).lines) << c;
}

INSTANTIATE_TEST_SUITE_P(
    FlexGridRows, HeadingRowChange,
    ::testing::Values(
        // The grid's font: every heading drawn in it is laid out again.
        HeadingChange{"GridFont", [](FlexGrid* g) { g->setFont(face(16)); }, 2, true},
        // A heading's own font: that heading alone.
        HeadingChange{"HeadingFont", [](FlexGrid* g) { g->item(0, 1)->setFont(face(16)); }, 1, true},
        HeadingChange{"HeadingText", [](FlexGrid* g) { g->setText(0, 1, Words3); }, 1, true},
        // A column wide enough for the two words on a line: the row falls back to a line's.
        HeadingChange{"ColumnWidth", [](FlexGrid* g) { g->setColumnWidth(1, 300); }, 1, false},
        // Nothing a heading depends on: its colour, the rows, an empty heading's column.
        HeadingChange{"Unrelated",
                      [](FlexGrid* g) {
                          g->setTextColour(0, 1, Qt::red);
                          g->setRows(6);
                          g->setColumnWidth(2, 40);
                          g->setText(0, 1, Words2);
                      },
                      0, false}),
    [](const ::testing::TestParamInfo<HeadingChange>& info) { return info.param.name; });

}  // namespace
}  // namespace kesta::test

// The heading rows of the lift-table windows (FormI9, FormI10, FormI17, FormI18) cost one layout
// of each heading as the window opens: the columns stand at their widths, in-cell lists
// included, before the headings go in, and what the user does next (the count of lifts, the
// editing moving along a row, typing) lays none out again.
#include <QTest>

#include "calc/i/lift_table_window.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/framework/built_windows.h"

namespace kesta::test {
namespace {

class LiftTableHeadings : public BuiltWindowTest {};

int headings(const ui::FlexGrid* g) {
    int n = 0;
    for (int c = 0; c < g->cols(); ++c) n += g->text(0, c).isEmpty() ? 0 : 1;
    return n;
}

TEST_P(LiftTableHeadings, LaysOutEachHeadingOnceAsTheWindowOpens) {
    auto* w = qobject_cast<calc::i::LiftTableWindow*>(open());
    ASSERT_TRUE(w);
    ui::FlexGrid* lifts = w->liftGrid();
    ui::FlexGrid* results = w->resultGrid();
    ASSERT_GE(headings(lifts), 5);
    ASSERT_GE(headings(results), 5);
    EXPECT_EQ(lifts->headingMeasures(), headings(lifts));
    EXPECT_EQ(results->headingMeasures(), headings(results));

    ASSERT_TRUE(w->liftCountList()->choose("20"));
    flush();
    lifts->setCurrentCell(1, 1);
    lifts->setFocus();
    flush();
    QTest::keyClicks(QApplication::focusWidget(), "12");
    for (int k = 0; k < 3; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    flush();
    EXPECT_EQ(lifts->text(1, 1), "12");
    EXPECT_EQ(lifts->rows(), 21);
    EXPECT_EQ(lifts->headingMeasures(), headings(lifts));
    EXPECT_EQ(results->headingMeasures(), headings(results));
}

INSTANTIATE_TEST_SUITE_P(Windows, LiftTableHeadings,
                         ::testing::Values(BuiltWindow{"I9", "FormI9"}, BuiltWindow{"I10", "FormI10"},
                                           BuiltWindow{"I17", "FormI17"}, BuiltWindow{"I18", "FormI18"}),
                         builtWindowName);

}  // namespace
}  // namespace kesta::test

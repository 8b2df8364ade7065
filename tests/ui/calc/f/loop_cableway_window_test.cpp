// FormF2, the simple loop cableway, on a real document: the window as it opens and its layout by
// span count, the inputs kept through a span-count change, the result withdrawn by any edit,
// the checks through the window, the worked example with its trace and both result grids, the
// 16-bit piece count, the record with its work and attached tables, the record book with its
// report, the recalculation and the refused or failing saves.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QTest>

#include "calc/f/f_windows_loop.h"
#include "calc/f/loop_cableway_window.h"
#include "core/calc/f/loop_cableway_example.h"
#include "ui/calc/f/cableway_fixture.h"

namespace kesta::test {
namespace {

using calc::f::LoopCablewayWindow;
using records::RecordBookWindow;

// One record for each saved calculation goes here. The forces on the supports go to the work table
// below and, row for row, to an attached table named 附属F2环状索道 with the record's 序号 at its end.
const char* const Table = "F2环状索道";
// Holds the supports of the latest save only: a two-span save after a three-span one leaves 5
// rows, not 6.
const char* const WorkTable = "环状索道";

// The worked example: the boxes in focus order, then the spans and the ropes.
const Values Boxes = {{"Text_So承", "0.04"}, {"Text_So牵", "0.05"}, {"Text_Po单", "10"}, {"Text_P车单", "1"},
                      {"Text_S单", "1"},      {"Text_Po多", "2"},     {"Text_P车多", "0.5"}, {"Text_S多", "1"},
                      {"Text_Po罐", "0.6"},  {"Text_m", "50"},       {"Text_V暴风", "25"},  {"Text_α1", "30"},
                      {"Text_α末", "30"}};
// One line for each span, its length and then its height difference; the grid has them the other
// way about, with spans as columns.
const char* const Spans[3][2] = {{"300", "30"}, {"400", "60"}, {"250", "40"}};
// One line for each rope in the order of the grid's columns: 承载索, 返空索, 牵引索. The six values are
// grid rows 1 to 6, from the rope's kind down to its breaking force.
const char* const Ropes[3][6] = {{"6x19", "3", "2.5", "0.03", "10000", "400"},
                                 {"6x19", "2", "1.8", "0.02", "10000", "150"},
                                 {"6x7", "1.5", "0.5", "0.01", "10000", "80"}};

namespace example = loop_cableway_example;

// The trace of the run and the two line ends of the window's end.
const QString ExampleTrace = QString::fromStdString(example::Trace + "\r; \r; ");

// Turns the expected cells of the shared example into the list type that row() returns, so that a
// whole grid row is compared at once.
QStringList texts(const std::vector<std::string>& cells) {
    QStringList out;
    for (const std::string& c : cells) out << QString::fromStdString(c);
    return out;
}

// Black is a tension within the permitted one, red a tension above it.
const QColor Black(0, 0, 0), Red(255, 0, 0);

class LoopCablewayWindowTest : public CablewayFixture<LoopCablewayWindow> {
protected:
    LoopCablewayWindowTest()
        : CablewayFixture({.form = "FormF2", .key = "F2", .table = Table,
                           .registerWindows = calc::f::registerLoopCablewayWindow, .activate = true}) {}

    // Reads a grid row from column `from` to the end. The callers pass 1 to skip one column of
    // labels and 2 for the force grid, which has two.
    static QStringList row(ui::FlexGrid* g, int r, int from = 0) {
        QStringList out;
        for (int c = from; c < g->cols(); ++c) out << g->text(r, c);
        return out;
    }
    // The cell's item is dereferenced, so ask only for cells that have one.
    static QColor colour(ui::FlexGrid* g, int r, int c) { return g->item(r, c)->foreground().color(); }
    // The worked example put into the window, three spans.
    static void enterExample(LoopCablewayWindow* w) {
        // The count comes first: it sets the number of span columns, and a new window has ten.
        w->spanCount()->choose("3");
        for (int i = 1; i <= 3; ++i) {
            // Grid row 1 takes the lengths and row 2 the height differences; column 0 holds the
            // labels, hence the i - 1.
            w->spanGrid()->setText(1, i, Spans[i - 1][0]);
            w->spanGrid()->setText(2, i, Spans[i - 1][1]);
        }
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 6; ++r) w->ropeGrid()->setText(r, c, Ropes[c - 1][r - 1]);
        for (const auto& [name, value] : Boxes) child<QLineEdit>(w, name)->setText(value);
    }
    // Looks at the value cells only and skips the headings and label columns, which stay when the
    // results are withdrawn. Row 3 of the tension grid, the permitted tensions, has to be blank as
    // well.
    static bool resultsEmpty(LoopCablewayWindow* w) {
        for (int r = 1; r < w->tensionGrid()->rows(); ++r)
            for (int c = 1; c < w->tensionGrid()->cols(); ++c)
                if (!w->tensionGrid()->text(r, c).isEmpty()) return false;
        for (int r = 1; r < w->forceGrid()->rows(); ++r)
            for (int c = 2; c < w->forceGrid()->cols(); ++c)
                if (!w->forceGrid()->text(r, c).isEmpty()) return false;
        return true;
    }
    // Gives nullptr when no window opens. It does not look at the outcome of the calculation, so
    // callers that need a result check saving(w) themselves.
    LoopCablewayWindow* calculated() {
        LoopCablewayWindow* w = openNew();
        if (!w) return nullptr;
        enterExample(w);
        calculate(w);
        return w;
    }
    // Types into a grid cell through its floating editor and leaves the grid.
    static void typeInCell(LoopCablewayWindow* w, ui::FlexGrid* g, int r, int c, const QString& typed) {
        // The grid needs the focus before the cell is made current, and the events are processed
        // after each step so that the floating editor is open on the cell when the keys arrive.
        g->setFocus();
        QApplication::processEvents();
        g->setCurrentCell(r, c);
        QApplication::processEvents();
        // A grid other than the span grid is taken for the rope grid; the result grids have no
        // place here.
        ui::GridCellEditor* e = g == w->spanGrid() ? w->spanEditor() : w->ropeEditor();
        // With the old text selected, the typed text replaces it instead of being added to it.
        e->selectAll();
        QTest::keyClicks(e, typed);
        // Leaving the editor is what the callers count on to have the text written back to the
        // cell.
        leaveBox(w);
    }
};

// The layout is checked for ten, six and two spans in one window, so each layout also has to
// replace the one before it.
TEST_F(LoopCablewayWindowTest, OpensWithTenSpansAndLaysOutItsGridsByTheSpanCount) {
    LoopCablewayWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "简易环状索道设计计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 420);
    EXPECT_EQ(text(w, "Combo档数"), "10");
    // Inputs and results are two pages of one window, and the compute and back buttons change
    // places with them.
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_FALSE(w->resultPage()->isVisible());
    EXPECT_TRUE(w->calculateButton()->isVisible());
    EXPECT_FALSE(w->backButton()->isVisible());
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(text(w, "Cmd计算"), "计算 >>");
    EXPECT_EQ(text(w, "Cmd上一步"), "<< 上一步");
    EXPECT_EQ(child<QGroupBox>(w, "Frame_单件")->title(), "单件货物");
    EXPECT_EQ(child<QGroupBox>(w, "Frame_多件")->title(), "多件连运货物");
    EXPECT_EQ(row(w->ropeGrid(), 0), (QStringList{"", "承载索", "返空索", "牵引索"}));
    EXPECT_EQ(w->tensionGrid()->text(3, 0), "注: 最大许用张力(kN)");

    // The span columns by count: (10800 − 1245) / n, a half to the even number.
    struct Layout {
        const char* count;
        int twips;
        QStringList forceHeadings;
    };
    // 9555 / 10 = 955.5 goes up to 956, 9555 / 6 = 1592.5 down to 1592 and 9555 / 2 = 4777.5 up to
    // 4778, each to the even neighbour; ordinary rounding would give 1593 for six spans. The
    // headings have two label columns and then n + 3 supports, because the first and the last
    // support each have a left and a right side.
    const Layout layouts[] = {
        {"10", 956, {"支架受力", "支架编号", "1左", "1右", "2", "3", "4", "5", "6", "7", "8", "9", "10", "末左", "末右"}},
        {"6", 1592, {"支架受力", "支架编号", "1左", "1右", "2", "3", "4", "5", "6", "末左", "末右"}},
        {"2", 4778, {"支架受力", "支架编号", "1左", "1右", "2", "末左", "末右"}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.count);
        ASSERT_TRUE(w->spanCount()->choose(l.count));
        const int n = QString(l.count).toInt();
        // One column for each span and one for the labels.
        ASSERT_EQ(w->spanGrid()->cols(), n + 1);
        EXPECT_EQ(w->spanGrid()->text(0, 1), "1档");
        EXPECT_EQ(w->spanGrid()->text(0, n), QString::number(n) + "档");
        EXPECT_EQ(w->spanColumnTwips(), l.twips);
        // 15 twips make a pixel at 96 dots to the inch, so 956 twips are 64 pixels, 1592 are 106
        // and 4778 are 319.
        EXPECT_EQ(w->spanGrid()->columnWidth(n), qRound(l.twips / 15.0));
        EXPECT_EQ(row(w->forceGrid(), 0), l.forceHeadings);
        EXPECT_EQ(w->forceGrid()->text(7, 0), "承载索(以上两种情况较大者)");
        EXPECT_EQ(w->forceGrid()->text(19, 1), "正常水平风压力(kN)");
    }

    // Tab: the identifier, the span count, the sag ratios, the span grid, the loads, the wind,
    // the angles, the rope grid, then the buttons.
    const QStringList order = {"Text编号",  "Combo档数",  "Text_So承", "Text_So牵", "MSFlexGrid_档距", "Text_Po单",
                               "Text_P车单", "Text_S单",  "Text_Po多", "Text_P车多", "Text_S多",       "Text_Po罐",
                               "Text_m",    "Text_V暴风", "Text_α1",  "Text_α末",  "MSFlexGrid_钢索", "Cmd计算"};
    // The two grids count as one stop each, and the result page and its back button are not
    // reached from the inputs.
    EXPECT_EQ(tabReach(w, order), order);
    grab(w, "FormF2-input");
}

// Columns that a smaller count removes must come back with their contents when the count grows
// again, and a typed zero must not turn into a blank.
TEST_F(LoopCablewayWindowTest, SpanCountChangesKeepWhatWasTyped) {
    LoopCablewayWindow* w = openNew();
    ASSERT_TRUE(w);
    w->spanCount()->choose("8");
    // Each span gets a different length, 101 to 108, so a column restored in the wrong place would
    // show.
    for (int i = 1; i <= 8; ++i) w->spanGrid()->setText(1, i, QString::number(100 + i));
    w->spanGrid()->setText(2, 1, "0");   // a typed zero height
    w->spanGrid()->setText(2, 7, "5.5");
    w->ropeGrid()->setText(2, 1, "0");   // a zero in the rope grid stays as it is
    w->ropeGrid()->setText(1, 2, "6x37");
    // Five spans leave six columns, so spans 6 to 8, with the height 5.5 of span 7 among them, are
    // off the grid until eight are chosen again.
    w->spanCount()->choose("5");
    EXPECT_EQ(w->spanGrid()->cols(), 6);
    w->spanCount()->choose("8");
    EXPECT_EQ(row(w->spanGrid(), 1, 1), (QStringList{"101", "102", "103", "104", "105", "106", "107", "108"}));
    // The zero of span 1 and the blanks beside it stay different. The difference counts, as an
    // empty height is refused when calculating while zero stands for level supports.
    EXPECT_EQ(row(w->spanGrid(), 2, 1), (QStringList{"0", "", "", "", "", "", "5.5", ""}));
    EXPECT_EQ(w->ropeGrid()->text(2, 1), "0");
    EXPECT_EQ(w->ropeGrid()->text(1, 2), "6x37");
    // What the editors write back: a number without its sign, a kind without its blanks.
    typeInCell(w, w->spanGrid(), 1, 2, "-12.5");
    EXPECT_EQ(w->spanGrid()->text(1, 2), "12.5");
    typeInCell(w, w->ropeGrid(), 1, 3, "  6x7 ");
    EXPECT_EQ(w->ropeGrid()->text(1, 3), "6x7");
    typeInCell(w, w->ropeGrid(), 4, 3, "-0.01");
    EXPECT_EQ(w->ropeGrid()->text(4, 3), "0.01");
}

// After the first run the results are withdrawn in several ways and calculated again each time;
// the last run has to give the first trace once more.
TEST_F(LoopCablewayWindowTest, WorkedExampleShowsBothGridsAndTracesToTheClipboard) {
    LoopCablewayWindow* w = openNew();
    ASSERT_TRUE(w);
    enterExample(w);
    // Replaced by the trace only if this run really writes to the clipboard.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), ExampleTrace);
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    EXPECT_FALSE(w->inputPage()->isVisible());
    EXPECT_TRUE(w->resultPage()->isVisible());
    EXPECT_FALSE(w->calculateButton()->isVisible());
    EXPECT_TRUE(w->backButton()->isVisible());

    ui::FlexGrid* t = w->tensionGrid();
    // The return rope has no tension under single loads, so its cell stays blank.
    EXPECT_EQ(row(t, 1, 1), (QStringList{"104.8", "", "15.3"}));
    EXPECT_EQ(row(t, 2, 1), (QStringList{"163.2", "81.4", "24.8"}));
    EXPECT_EQ(row(t, 3, 1), (QStringList{"160.0", "60.0", "20.0"}));
    // Row 3 is the limit for each column: 104.8 and 15.3 are below 160.0 and 20.0, while 163.2,
    // 81.4 and 24.8 exceed 160.0, 60.0 and 20.0. The blank cell of column 2 is left out.
    for (int c : {1, 3}) EXPECT_EQ(colour(t, 1, c), Black) << c;
    for (int c : {1, 2, 3}) EXPECT_EQ(colour(t, 2, c), Red) << c;
    ui::FlexGrid* f = w->forceGrid();
    // Two label columns and the six supports of three spans: 1左, 1右, 2, 3, 末左, 末右.
    ASSERT_EQ(f->cols(), 8);
    for (const auto& [r, cells] : example::Forces) EXPECT_EQ(row(f, r, 2), texts(cells)) << "row " << r;
    grab(w, "FormF2-results");

    // Back to the inputs: the results and saving stay; any edit withdraws them.
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_TRUE(saving(w));
    EXPECT_FALSE(resultsEmpty(w));
    // The text typed is the one already there. Typing alone withdraws the results, whether or not
    // the value changes.
    typeAll(w, {{"Text_Po单", "10"}});
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(resultsEmpty(w));

    // A grid edit withdraws them too: a key in the span editor, a paste into the rope editor.
    const std::function<void(LoopCablewayWindow*)> edits[] = {
        [](LoopCablewayWindow* win) { typeInCell(win, win->spanGrid(), 1, 1, "300"); },
        [](LoopCablewayWindow* win) {
            // A paste brings the text in without typing it, so the withdrawal can't depend on
            // typed characters. The cell is the breaking force of the first rope, 400 as before.
            win->ropeGrid()->setFocus();
            QApplication::processEvents();
            win->ropeGrid()->setCurrentCell(6, 1);
            QApplication::processEvents();
            win->ropeEditor()->selectAll();
            QApplication::clipboard()->setText("400");
            win->ropeEditor()->paste();
            leaveBox(win);
        },
        [](LoopCablewayWindow* win) { win->spanCount()->choose("3"); },
    };
    for (const auto& edit : edits) {
        // Every edit needs a fresh result to withdraw. The calculation turns to the result page,
        // so the back button has to be pressed before the input grids can be edited.
        calculate(w);
        ASSERT_TRUE(saving(w));
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
        edit(w);
        EXPECT_TRUE(savingOff(w));
        EXPECT_TRUE(resultsEmpty(w));
    }
    // All the edits put back the values they found, so the inputs are still the worked example and
    // the trace must be the same.
    calculate(w);
    EXPECT_EQ(QApplication::clipboard()->text(), ExampleTrace);
}

// Each case changes one input of the worked example and expects one message, with the focus on the
// box or grid cell at fault.
TEST_F(LoopCablewayWindowTest, ChecksThroughTheWindow) {
    struct Case {
        const char* what;
        std::function<void(LoopCablewayWindow*)> change;
        const char* message;
        const char* title;
        const char* focus;
        int row, column;  // the grid's current cell
    };
    // The wind of 16 and the angle of 90 are the limits themselves and are refused already. The
    // kind made of blanks is typed through the editor, which strips it, so it is reported as
    // missing.
    const Case cases[] = {
        {"V暴风 16", [](LoopCablewayWindow* w) { child<QLineEdit>(w, "Text_V暴风")->setText("16"); },
         " 最大暴风风速 应大于16m/s ", "参数错误", "Text_V暴风", 0, 0},
        {"α末 90", [](LoopCablewayWindow* w) { child<QLineEdit>(w, "Text_α末")->setText("90"); },
         "  α末 应小于 90 度 ", "缺少参数", "Text_α末", 0, 0},
        // 250 · tan 20.01° = 91.042, 250 · tan 20° = 90.992.
        {"span 3 at 20.01°", [](LoopCablewayWindow* w) { w->spanGrid()->setText(2, 3, "91.045"); },
         " 相邻支撑点高差角 应小于 20 度 ", "参数错误", "MSFlexGrid_档距", 2, 3},
        {"height 3 emptied", [](LoopCablewayWindow* w) { w->spanGrid()->setText(2, 3, ""); },
         " 请输入: 第 3 档高差 (无高差请输入零) ", "缺少参数", "MSFlexGrid_档距", 2, 3},
        {"return rope's kind of blanks", [](LoopCablewayWindow* w) { typeInCell(w, w->ropeGrid(), 1, 2, "   "); },
         " 请输入: 返空索种类 ", "缺少参数", "MSFlexGrid_钢索", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopCablewayWindow* w = openNew();
        ASSERT_TRUE(w);
        enterExample(w);
        c.change(w);
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        // The grid's editor opens through events, so they are run before the focus is looked at.
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        QWidget* focus = QApplication::focusWidget();
        // Row 0 marks a case about a plain box; grid cases name a value row, which starts at 1.
        if (c.row) {
            ui::FlexGrid* g = child<ui::FlexGrid>(w, c.focus);
            EXPECT_EQ(g->row(), c.row);
            EXPECT_EQ(g->col(), c.column);
            // The grid's editor opens on the cell and holds the focus.
            EXPECT_TRUE(focus == g || (focus && focus->objectName().startsWith("Text表"))) << focus;
        } else {
            EXPECT_EQ(focus, child(w, c.focus));
        }
        EXPECT_TRUE(savingOff(w));
        // A refused calculation stays on the input page, where the fault can be put right.
        EXPECT_TRUE(w->inputPage()->isVisible());
        w->Cmd放弃_Click(2);
        flush();
    }
}

// Lmax / (cosβmax · m) of 179.5 gives N = 180 (N·(N + 2) = 32760 fits 16 bits); 180.5 gives 181.
TEST_F(LoopCablewayWindowTest, ThePieceCountOfTheLargestSpanIsASixteenBitNumber) {
    // The two lengths lie on either side of the limit 32767: 180 · 182 = 32760 fits, 181 · 183 =
    // 33123 does not.
    struct Case {
        const char* L1;
        bool succeeds;
    };
    for (const Case c : {Case{"179.5", true}, Case{"180.5", false}}) {
        SCOPED_TRACE(c.L1);
        LoopCablewayWindow* w = openNew();
        ASSERT_TRUE(w);
        enterExample(w);
        // Two level spans and m = 1 reduce the quotient to the length itself: the cosine is 1, and
        // the second span of 10 is never the largest.
        w->spanCount()->choose("2");
        w->spanGrid()->setText(1, 1, c.L1);
        w->spanGrid()->setText(2, 1, "0");
        w->spanGrid()->setText(1, 2, "10");
        w->spanGrid()->setText(2, 2, "0");
        child<QLineEdit>(w, "Text_m")->setText("1");
        QApplication::clipboard()->setText("before");
        dialogs->messages.clear();
        calculate(w);
        if (c.succeeds) {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_TRUE(saving(w));
            // The trace names the count, so the run is known to have reached 180 and not just to
            // have ended without a message.
            EXPECT_TRUE(QApplication::clipboard()->text().contains("N=180.000; "));
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
            EXPECT_EQ(dialogs->messages[0].title, "参数错误");
            EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
            EXPECT_TRUE(savingOff(w));
            EXPECT_TRUE(w->inputPage()->isVisible());
            // The failed run leaves the clipboard alone, though it had begun to trace.
            EXPECT_EQ(QApplication::clipboard()->text(), "before");
            // The items before the fault wait in the trace box for the next completed run.
            EXPECT_TRUE(w->traceBox()->text().startsWith("P计单="));
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

// One record is followed from its save through the record book to a second save with fewer spans,
// so each step depends on the one before.
TEST_F(LoopCablewayWindowTest, AThreeSpanRecordWithItsSupportsIsSavedListedReportedAndRecalculated) {
    LoopCablewayWindow* w = calculated();
    ASSERT_TRUE(w);
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("F2 例");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());

    StoredRecord r = record("F2 例");
    // A choice of fields from each group: the inputs, the five tensions, the spans and the ropes.
    // The tensions are stored as the grid shows them, to one decimal.
    const std::pair<const char*, const char*> stored[] = {
        {"序号", "1"},
        {"索道档数", "3"},
        {"最大暴风风速 V(m/s)", "25"},
        {"最大档承载索无载中央弛度比 So承", "0.04"},
        {"α末(度)", "30"},
        {"单件最大荷载承载索最大张力(kN)", "104.8"},
        {"单件最大荷载牵引索最大张力(kN)", "15.3"},
        {"多件连运货物承载索最大张力(kN)", "163.2"},
        {"多件连运货物返空索最大张力(kN)", "81.4"},
        {"多件连运货物牵引索最大张力(kN)", "24.8"},
        {"3档档距(m)", "250"},
        {"2档高差(m)", "60"},
        {"承载索种类", "6x19"},
        {"返空索破断拉力 T(kN)", "150"},
        {"牵引索每米重 w(kN/m)", "0.01"},
    };
    for (const auto& [field, value] : stored) EXPECT_EQ(r.at(field), value) << field;
    // The table has fields for ten spans; those beyond the third stay Null and are not filled with
    // zeros.
    for (int i = 4; i <= 10; ++i) {
        EXPECT_EQ(r.at(std::to_string(i) + "档档距(m)"), std::nullopt) << i;
        EXPECT_EQ(r.at(std::to_string(i) + "档高差(m)"), std::nullopt) << i;
    }

    // Six supports in the work table, in the grid's order, and the same rows attached.
    const std::vector<StoredRow> work = tableRows(WorkTable);
    ASSERT_EQ(work.size(), 6u);
    const char* names[] = {"1左", "1右", "2", "3", "末左", "末右"};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(work[k][0], names[k]) << k;
        // A stored row is a column of the force grid turned on its side: cell 0 is the support's
        // name and cell p the value of grid row p, so 20 force rows make 21 cells.
        ASSERT_EQ(work[k].size(), 21u);
        for (const auto& [p, cells] : example::Forces)
            EXPECT_EQ(work[k][static_cast<std::size_t>(p)], cells[k]) << names[k] << " row " << p;
    }
    EXPECT_EQ(tableRows("附属F2环状索道1"), work);

    // The record book lists it and prints its supports.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "F2 例");
    grab(b, "FormF2-record-book");
    EXPECT_EQ(shownFields(b).at("单件最大荷载承载索最大张力(kN)"), "104.8");
    dialogs->messages.clear();
    // Each report comes as a name and a text with its cells set between bars, so "|末右|" finds a
    // whole cell and not a part of one.
    const auto reports = pressPrintButtons(b, {"print3"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Report环状索道");
    for (const char* t : {"简易环状索道设计计算|", "|末右|", "|-1.0|", "|85.7|"})
        EXPECT_NE(reports[0].second.find(t), std::string::npos) << t << " in " << reports[0].second;
    dialogs->messages.clear();

    // The recalculation: the inputs back, results empty, saving off; a two-span save keeps the
    // "序号" and replaces the attached table.
    b->Toolbar_ButtonClick("edit");
    // The saved window is gone, so the pointer moves on to the one opened from the record book.
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "简易环状索道设计计算 - " + path + " - F2 例");
    EXPECT_EQ(w->identifierBox()->text(), "F2 例");
    EXPECT_EQ(text(w, "Combo档数"), "3");
    EXPECT_EQ(row(w->spanGrid(), 1, 1), (QStringList{"300", "400", "250"}));
    EXPECT_EQ(row(w->spanGrid(), 2, 1), (QStringList{"30", "60", "40"}));
    for (int c = 1; c <= 3; ++c)
        for (int rr = 1; rr <= 6; ++rr) EXPECT_EQ(w->ropeGrid()->text(rr, c), Ropes[c - 1][rr - 1]) << rr << "," << c;
    for (const auto& [name, value] : Boxes) EXPECT_EQ(text(w, name), value) << name;
    // The tensions are in the record, but reopening does not bring them back to the grid; the
    // results have to be calculated again before saving.
    EXPECT_TRUE(resultsEmpty(w));
    EXPECT_TRUE(savingOff(w));
    // The first two spans stay as stored, so the shorter line can be calculated without further
    // input.
    w->spanCount()->choose("2");
    calculate(w);
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 1);
    r = record("F2 例");
    // The number stays 1, and with it the name of the attached table, which is why the new
    // supports are found under the old name.
    EXPECT_EQ(r.at("序号"), "1");
    EXPECT_EQ(r.at("索道档数"), "2");
    // The length of the dropped span is cleared, not left over from the first save.
    EXPECT_EQ(r.at("3档档距(m)"), std::nullopt);
    const std::vector<StoredRow> attached = tableRows("附属F2环状索道1");
    // Two spans have 2 + 3 supports. The 末左 follows the 2 directly, so the row of support 3 is
    // gone.
    ASSERT_EQ(attached.size(), 5u);
    EXPECT_EQ(attached[2][0], "2");
    EXPECT_EQ(attached[3][0], "末左");
    EXPECT_EQ(tableRows(WorkTable), attached);
}

// An empty count and one above ten both fall back to ten spans, and the stored spans are still
// filled in.
TEST_F(LoopCablewayWindowTest, AStoredSpanCountThatIsNoChoiceOpensTenSpans) {
    for (const char* stored : {"", "12"}) {
        SCOPED_TRACE(stored);
        addRecord(1, std::string("旧") + stored, {{"索道档数", stored}, {"1档档距(m)", "100"}});
        LoopCablewayWindow* w = recalculate(QString::fromUtf8("旧") + stored);
        ASSERT_TRUE(w);
        EXPECT_EQ(text(w, "Combo档数"), "10");
        EXPECT_EQ(w->spanGrid()->cols(), 11);
        EXPECT_EQ(w->spanGrid()->text(1, 1), "100");
        w->Cmd放弃_Click(2);
        flush();
        auto rs = db().openRecordset(Table);
        // Both cases store their record under sequence number 1, so the table is emptied between
        // them. After a deletion there is no current record to go on from, so the loop returns to
        // the first until none is left.
        for (rs->moveFirst(); !rs->eof(); rs->moveFirst()) rs->deleteCurrent();
    }
}

TEST_F(LoopCablewayWindowTest, SavesThatAreRefusedOrFailStoreNothing) {
    // A first save fills the work table.
    LoopCablewayWindow* w = calculated();
    ASSERT_TRUE(w);
    w->identifierBox()->setText("F2-1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(recordCount(), 1);
    // The rows of the first save are kept as the measure: the refused saves below must leave them
    // exactly so.
    const std::vector<StoredRow> work = tableRows(WorkTable);
    ASSERT_EQ(work.size(), 6u);

    // No identifier; an identifier the table holds already.
    w = openNew();
    ASSERT_TRUE(w);
    enterExample(w);
    // The second calculation has two spans and so 5 supports. Had a refused save touched the work
    // table, its rows would differ from the 6 kept above.
    w->spanCount()->choose("2");
    w->spanGrid()->setText(1, 2, "400");
    w->spanGrid()->setText(2, 2, "60");
    calculate(w);
    ASSERT_TRUE(saving(w));
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请输入:编号  ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少编号");
    // The focus goes to the empty box, so the user can type the identifier at once.
    EXPECT_EQ(QApplication::focusWidget(), w->identifierBox());
    expectDuplicateRefused(w, 2, "F2-1", " 不能有重复编号 ");
    EXPECT_EQ(tableRows(WorkTable), work);
    // The next record would have number 2, so an attached table of that name would be left over
    // from the refused save.
    EXPECT_FALSE(db().hasTable("附属F2环状索道2"));
    EXPECT_EQ(tableRows("附属F2环状索道1"), work);
    w->Cmd放弃_Click(2);
    flush();
}

// A failure while the attached table is made takes back the record and the work rows.
TEST_F(LoopCablewayWindowTest, AFailingAttachedTableRollsTheWholeSaveBack) {
    // The calculation is handed over as a function, so the helper can start from a fresh window
    // whenever it needs one. The 6 is the number of support rows that the three-span example
    // writes.
    expectAttachedFaultsRollBack([this] { return calculated(); }, "F2", "F2", WorkTable, 6);
}

}  // namespace
}  // namespace kesta::test

// The ruling-span window "FormK1" on a real document: its grid and span count, typing through
// the cell editor, the calculation with its checks, the import of a span run from the common
// span table, the record in "K1代表档距", the record book and the recalculation.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <map>
#include <optional>

#include "calc/k/k_windows.h"
#include "calc/k/ruling_span_window.h"
#include "common/common_windows.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::k::RulingSpanWindow;
using records::RecordBookWindow;

// The table that the records go into and are read back from, used both for the fixture's setup and
// by the helpers that write and count rows.
const char* const Table = "K1代表档距";

// One row of the grid, length and height kept as the text of the cells. They are not numbers
// because the tests need blank cells, zero, text such as "100m" or "abc", and numbers out of range
// such as "1e999".
struct Span {
    QString length;
    QString height;
};

// The helpers shared by the tests below. They reach the grid directly, where row 0 is the header
// and column 0 the row number, so span i stands in row i with its length in column 1 and its
// height in column 2. Only the typing test puts spans in through the cell editor.
class RulingSpanWindowTest : public CalcFixture<RulingSpanWindow> {
protected:
    RulingSpanWindowTest()
        : CalcFixture({.form = "FormK1", .key = "K1", .table = Table, .registerWindows = [] {
                           // The window under test is not enough on its own: the import test also
                           // opens the common span table from it, so those windows are registered
                           // as well.
                           common::registerSpanAndToolWindows();
                           calc::k::registerRulingSpanWindow();
                       }, .activate = true}) {}

    // The spans put into the grid as the program does (the count through its list).
    static void fill(RulingSpanWindow* w, const std::vector<Span>& spans) {
        // The count is chosen first because it sets the number of rows; the cells written below
        // exist only after that. A count outside 1 to 30 is not in the list and fails here. The
        // assertion leaves only this helper, so the calling test goes on with the grid as it was.
        ASSERT_TRUE(w->spanCountList()->choose(QString::number(spans.size())));
        for (std::size_t i = 0; i < spans.size(); ++i) {
            w->grid()->setText(static_cast<int>(i) + 1, 1, spans[i].length);
            w->grid()->setText(static_cast<int>(i) + 1, 2, spans[i].height);
        }
    }
    static std::vector<Span> cells(RulingSpanWindow* w) {
        std::vector<Span> out;
        // Starts at 1 to skip the header, so out[0] is span 1 and the size of the result is the
        // span count.
        for (int r = 1; r < w->grid()->rows(); ++r) out.push_back({w->grid()->text(r, 1), w->grid()->text(r, 2)});
        return out;
    }
    static QStringList rowLabels(RulingSpanWindow* w) {
        QStringList out;
        for (int r = 1; r < w->grid()->rows(); ++r) out << w->grid()->text(r, 0);
        return out;
    }
    // The row labels expected for n spans, "1" to "n", to be compared with rowLabels().
    static QStringList numbers(int n) {
        QStringList out;
        for (int i = 1; i <= n; ++i) out << QString::number(i);
        return out;
    }
    long long records() { return db().rowCount(Table); }

    // A stored record of spans (length, height) with its ruling span.
    void addRecord(int seq, const std::string& id, const db::Value& count, const std::vector<Span>& spans,
                   const std::string& ruling) {
        auto rs = db().openRecordset(Table);
        rs->addNew();
        rs->setValue("序号", db::Value(seq));
        rs->setValue("编号", db::Value(id));
        rs->setValue("档数", count);
        rs->setValue("代表档距(m)", db::Value(ruling));
        for (std::size_t i = 0; i < spans.size(); ++i) {
            // Field names count from 1 while the vector counts from 0: spans[0] goes to "档距 L1(m)"
            // and "高差 h1(m)".
            rs->setValue("档距 L" + std::to_string(i + 1) + "(m)", db::Value(spans[i].length.toStdString()));
            rs->setValue("高差 h" + std::to_string(i + 1) + "(m)", db::Value(spans[i].height.toStdString()));
        }
        rs->update();
    }
};

TEST_F(RulingSpanWindowTest, OpensFromTheCatalogueWithItsGrid) {
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "代表档距计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 1010);
    EXPECT_EQ(w->spec().designCaption, "代表档距计算");
    ui::FlexGrid* g = w->grid();
    EXPECT_EQ(g->objectName(), "MSFlexGrid1");
    ASSERT_EQ(g->cols(), 3);
    EXPECT_EQ(g->rows(), 2);  // the header and the one span of a new calculation
    const char* headers[] = {"序号", "档距 L(m)", "高差 h(m)"};
    const int widths[] = {600, 1800, 1800};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g->text(0, c), headers[c]);
        // The design widths are in twips, 15 to the pixel: 600 gives 40 pixels and 1800 gives 120.
        // The row height of 20 pixels below is 300 twips in the same way.
        EXPECT_EQ(g->columnWidth(c), widths[c] / 15) << c;
        EXPECT_EQ(g->item(0, c)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter)) << c;
    }
    EXPECT_EQ(g->rowHeight(0), 20);
    EXPECT_EQ(g->rowHeight(1), 20);
    EXPECT_EQ(rowLabels(w), numbers(1));
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);
    // The span count offers 1 .. 30 and starts at 1.
    EXPECT_EQ(w->spanCountList()->objectName(), "Combo_档数");
    ASSERT_EQ(w->spanCountList()->count(), 30);
    EXPECT_EQ(w->spanCountList()->itemText(0), "1");
    EXPECT_EQ(w->spanCountList()->itemText(29), "30");
    EXPECT_EQ(w->spanCountList()->chosenText(), "1");
    EXPECT_EQ(w->spanCount(), 1);
    EXPECT_EQ(w->editor()->objectName(), "Text表");
    EXPECT_EQ(w->editor()->maxTyped(), 7);
    EXPECT_FALSE(w->editor()->isVisible());
    EXPECT_EQ(w->importButton()->text(), "导入档距高差...");
    EXPECT_EQ(w->resultBox()->objectName(), "Text代表档距");
    EXPECT_TRUE(w->resultBox()->isReadOnly());
    EXPECT_EQ(w->findChild<QLabel*>("Label档数")->text(), "档数:");
    EXPECT_EQ(w->findChild<QLabel*>("Label代表档距")->text(), "代表档距(m):");
    EXPECT_FALSE(w->traceBox()->isVisible());
    EXPECT_TRUE(savingOff(w));

    // Nothing overlaps: the controls of the window lie apart from each other.
    const QList<QWidget*> parts = {w->findChild<QLabel*>("Label档数"), w->spanCountList(), w->importButton(), g,
                                   w->findChild<QLabel*>("Label代表档距"), w->resultBox(),
                                   w->findChild<QWidget*>("Picture_示意"), w->commandPanel(), w->identifierBox()};
    // Each pair is compared once, as j starts after i; the nine parts make 36 pairs. geometry() is
    // relative to a widget's parent, so the comparison holds for parts that are direct children of
    // the window. A part moved into a container would need its position mapped first.
    for (int i = 0; i < parts.size(); ++i) {
        ASSERT_TRUE(parts[i]) << i;
        EXPECT_TRUE(w->rect().contains(parts[i]->geometry())) << parts[i]->objectName().toStdString();
        for (int j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << parts[i]->objectName().toStdString() << " / " << parts[j]->objectName().toStdString();
    }
    // Three spans and a result, so that the picture shows a filled window and not the empty one of
    // a new calculation.
    fill(w, {{"350", "20"}, {"420", "35"}, {"280", "10"}});
    calculate(w);
    // The picture of the window, for a look at it (KESTA_GRAB_DIR keeps it after the run).
    const QString shots = qEnvironmentVariableIsSet("KESTA_GRAB_DIR") ? qEnvironmentVariable("KESTA_GRAB_DIR")
                                                                       : QDir::tempPath();
    // Saving does not create the directory, so one named in KESTA_GRAB_DIR must already exist or
    // this check fails.
    EXPECT_TRUE(w->grab().save(QDir(shots).filePath("kesta_formk1.png")));
}

TEST_F(RulingSpanWindowTest, SpanCountDropsAndAddsRows) {
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {{"100", "1"}, {"200", "2"}, {"300", "3"}, {"400", "4"}, {"500", "5"}});
    calculate(w);
    ASSERT_TRUE(saving(w));
    // The sum of the cubed lengths is 225,000,000 and that of the lengths 1,500; their quotient is
    // 150,000 and its root 387.298. The small heights do not show in three decimals.
    ASSERT_EQ(w->resultBox()->text(), "387.298");

    // The steps run on one window and build on each other, so their order matters. Going from 5 to
    // 3 drops rows 4 and 5, and going back to 5 adds them blank: the 400 and 500 entered before
    // must not come back.
    struct Step {
        const char* count;
        std::vector<Span> cells;
    } steps[] = {
        {"3", {{"100", "1"}, {"200", "2"}, {"300", "3"}}},
        {"5", {{"100", "1"}, {"200", "2"}, {"300", "3"}, {"", ""}, {"", ""}}},
        {"1", {{"100", "1"}}},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(w->spanCountList()->choose(s.count));
        const int n = QString(s.count).toInt();
        EXPECT_EQ(w->spanCount(), n);
        EXPECT_EQ(w->grid()->rows(), n + 1) << s.count;
        EXPECT_EQ(rowLabels(w), numbers(n)) << s.count;
        const auto now = cells(w);
        ASSERT_EQ(now.size(), s.cells.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].length, s.cells[i].length) << s.count << " row " << i + 1;
            EXPECT_EQ(now[i].height, s.cells[i].height) << s.count << " row " << i + 1;
        }
        for (int r = 1; r <= n; ++r) EXPECT_EQ(w->grid()->rowHeight(r), 20);
        // A change of the count discards the result.
        EXPECT_EQ(w->resultBox()->text(), "");
        EXPECT_TRUE(savingOff(w));
        // Calculating again after the step to 3 gives the step to 5 a result to discard. With 5
        // spans two lengths are blank, so the calculation answers with a message instead, which is
        // cleared.
        calculate(w);
        dialogs->messages.clear();
    }
}

TEST_F(RulingSpanWindowTest, SpansAreTypedThroughTheCellEditor) {
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->spanCountList()->choose("3"));
    ui::GridCellEditor* e = w->editor();
    // Focus on the grid opens the editor on the current cell, which is row 1, column 1 in a new
    // calculation. The events have to be processed before the editor's state is read.
    w->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->isVisible());
    ASSERT_EQ(e->editRow(), 1);
    ASSERT_EQ(e->editCol(), 1);
    EXPECT_EQ(e->width(), w->grid()->columnWidth(1));
    // Keys typed, then the move that writes the cell back (Enter leaves the editor as Tab does).
    struct Key {
        const char* typed;
        Qt::Key then;
        int row, col;  // where the editor is afterwards (0: closed)
    } keys[] = {
        {"350", Qt::Key_Right, 1, 2}, {"-20", Qt::Key_Down, 2, 2}, {"35", Qt::Key_Left, 2, 1},
        {"420", Qt::Key_Down, 3, 1},  {"280", Qt::Key_Right, 3, 2}, {"10", Qt::Key_Return, 0, 0},
    };
    for (const Key& k : keys) {
        QTest::keyClicks(e, k.typed);
        QTest::keyClick(e, k.then);
        QApplication::processEvents();
        // Row 0 is the header and never edited, so it can stand for a closed editor; only the last
        // key, Return, ends that way.
        EXPECT_EQ(e->isOpen(), k.row != 0) << k.typed;
        if (k.row != 0) {
            EXPECT_EQ(e->editRow(), k.row) << k.typed;
            EXPECT_EQ(e->editCol(), k.col) << k.typed;
            EXPECT_EQ(e->hasFocus(), true) << k.typed;
        }
    }
    EXPECT_NE(QApplication::focusWidget(), e);
    const auto now = cells(w);
    const std::vector<std::pair<QString, QString>> expected = {{"350", "20"}, {"420", "35"}, {"280", "10"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(now[i].length, expected[i].first) << i + 1;
        EXPECT_EQ(now[i].height, expected[i].second) << i + 1;
    }
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // Slightly below the 363.731 that the same lengths give without heights in the worked
    // examples, so this also shows that the typed heights reached the calculation.
    EXPECT_EQ(w->resultBox()->text(), "363.603");
    ASSERT_TRUE(saving(w));

    // A key in the editor discards the result; typing stops at 7 characters.
    w->grid()->setCurrentCell(1, 1);
    w->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->isOpen());
    EXPECT_EQ(e->text(), "350");
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(w->resultBox()->text(), "");
    EXPECT_TRUE(savingOff(w));
    // After the backspace the editor holds "35", which leaves room for five of the nine digits:
    // "35" and "12345" make the seven characters allowed, and "6789" is lost.
    QTest::keyClicks(e, "123456789");
    EXPECT_EQ(e->text(), "3512345");
    // Moving the focus out of the editor writes its text back to the cell, so the grid can be read
    // only after this and the events that follow.
    w->calculateButton()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->grid()->text(1, 1), "3512345");
}

TEST_F(RulingSpanWindowTest, CalculatesTheWorkedExamples) {
    // Without heights the result is the root of the sum of cubed lengths over the sum of lengths.
    // For 100 and 200 that is 9,000,000 / 300 = 30,000, so 173.205; for 350, 420 and 280 it is
    // 138,915,000 / 1,050 = 132,300, so 363.731. A single span gives its own length, even with a
    // height of 40. Blank, "0" and "x" all count as no height.
    struct Case {
        std::vector<Span> spans;
        const char* ruling;
    } cases[] = {
        {{{"100", ""}, {"200", ""}}, "173.205"},
        {{{"300", "40"}}, "300.000"},
        {{{"350", "20"}, {"420", "35"}, {"280", "10"}}, "363.603"},
        {{{"350", ""}, {"420", "0"}, {"280", ""}}, "363.731"},
        {{{"100m", "x"}, {"200", ""}}, "173.205"},  // the leading number of each cell
    };
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        fill(w, c.spans);
        // Puts the current cell at the start, so that its place after the calculation is the
        // calculation's doing. With three spans it has to end at row 3, column 2.
        w->grid()->setCurrentCell(1, 1);
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty()) << c.ruling;
        EXPECT_EQ(w->resultBox()->text(), c.ruling);
        EXPECT_TRUE(saving(w)) << c.ruling;
        // The cells were read row by row: the last one read, the last span's height, is current.
        EXPECT_EQ(w->grid()->row(), static_cast<int>(c.spans.size())) << c.ruling;
        EXPECT_EQ(w->grid()->col(), 2) << c.ruling;
    }
}

// Maximised on a large screen, the grid of three spans has nothing more to show: it keeps its
// size and everything beside and below it its place. Thirty spans, more than its design height
// holds, it grows down to show them all, no further, and the result below moves down with it;
// its three columns stand within its width, which it keeps.
TEST_F(RulingSpanWindowTest, TheGridGrowsOnlyForTheSpansItCannotShow) {
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {{"300", "10"}, {"400", "-5"}, {"350", "2"}});
    w->calculateButton()->click();
    flush();
    ASSERT_EQ(w->resultBox()->text().isEmpty(), false);
    // Only direct children are kept, since their geometry is measured in the window itself. The
    // map serves twice: for the unchanged layout with three spans and as the starting point for
    // the shifts with thirty.
    std::map<QWidget*, QRect> design;
    for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) design[c] = c->geometry();
    w->resize(FullScreen);
    // The new layout has to be settled before any geometry is read, here and after the thirty
    // spans are filled in.
    flush();
    grab(w, "FormK1_three_spans_full_screen");
    for (const auto& [c, at] : design) EXPECT_EQ(c->geometry(), at) << c->objectName().toStdString();

    std::vector<Span> thirty;
    for (int i = 1; i <= 30; ++i) thirty.push_back({QString::number(200 + i), QString::number(i % 7)});
    fill(w, thirty);
    flush();
    ui::FlexGrid* g = w->grid();
    const QRect was = design[g];
    // 31 rows of 300 twips, the frame of one pixel on either side.
    ASSERT_EQ(g->frameWidth(), 1);
    // The header and thirty spans at 20 pixels are 620, and the frame adds 2, so the grid is 622
    // high. Its top left corner and its width are those of the design.
    EXPECT_EQ(g->geometry(), QRect(was.topLeft(), QSize(was.width(), 31 * 20 + 2)));
    // The lower edge of the last row meets the lower edge of the viewport exactly: nothing is
    // scrolled out of sight, and no empty strip is left below.
    EXPECT_EQ(g->rowViewportPosition(30) + g->rowHeight(30), g->viewport()->height());
    // The result box moves down by just what the grid gained, 622 less its design height, so the
    // gap between them is unchanged.
    EXPECT_EQ(w->resultBox()->y(), design[w->resultBox()].y() + 31 * 20 + 2 - was.height());
    grab(w, "FormK1_thirty_spans_full_screen");
}

TEST_F(RulingSpanWindowTest, ASpanWithoutLengthStopsWithTheEditorOnIt) {
    // Each case has exactly one span without a usable length: blank, zero, or text with no leading
    // number. The number in the message and the row of the editor both count from 1, as the row
    // labels do; the last case has a two-digit number.
    struct Case {
        std::vector<Span> spans;
        int missing;
    } cases[] = {
        {{{"350", "20"}, {"", "35"}, {"280", "10"}}, 2},
        {{{"350", "20"}, {"0", "35"}, {"280", "10"}}, 2},
        {{{"", ""}}, 1},
        {{{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}, {"6", ""}, {"7", ""}, {"8", ""}, {"9", ""},
          {"10", ""}, {"11", ""}, {"abc", ""}},
         12},
    };
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        fill(w, c.spans);
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.missing;
        EXPECT_EQ(dialogs->messages[0].text, " 请输入 " + QString::number(c.missing) + " 号档距!");
        EXPECT_EQ(dialogs->messages[0].title, "参数错误");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(w->resultBox()->text(), "");
        EXPECT_TRUE(savingOff(w));
        // The editor is open on the span's length, with the focus.
        EXPECT_EQ(QApplication::focusWidget(), w->editor()) << c.missing;
        EXPECT_TRUE(w->editor()->isOpen());
        EXPECT_EQ(w->editor()->editRow(), c.missing);
        EXPECT_EQ(w->editor()->editCol(), 1);
        EXPECT_EQ(w->grid()->row(), c.missing);
        EXPECT_EQ(w->grid()->col(), 1);
        // The editor is still open on the missing length. Leaving it writes its text back, so that
        // is done before the next fill; a later write could put this case's text over the new
        // spans.
        w->calculateButton()->setFocus();
        QApplication::processEvents();
    }
    // A number beyond the range of numbers is a run-time fault of the calculation.
    fill(w, {{"1e999", ""}});
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(w->resultBox()->text(), "");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(RulingSpanWindowTest, ImportsASpanRunFromTheCommonSpanTable) {
    // A run of n towers has n - 1 spans. 31 towers therefore give the 30 spans that still fit, 32
    // give 31 and are refused, and 2 give the smallest run.
    struct Case {
        int towers;      // in the common span table; 0: closed without export
        int spans;       // filled; -1: refused
    } cases[] = {{31, 30}, {32, -1}, {2, 1}, {0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.towers);
        // For the case closed without export the table still holds four towers. There is something
        // to import, so an unchanged grid is due to the closing and not to an empty table.
        putCommonSpans(c.towers == 0 ? 4 : c.towers);
        RulingSpanWindow* w = openNew();
        ASSERT_TRUE(w);
        // Spans and a result that differ from the table's, so that a refused import can be told
        // from a completed one. The refused cases must leave these cells, the count and the result
        // 389.681 in place.
        const std::vector<Span> before = {{"350", "20"}, {"420", "35"}};
        fill(w, before);
        calculate(w);
        ASSERT_TRUE(saving(w));
        dialogs->messages.clear();

        // Set from inside the callback, while the span table is open. It starts false, so the
        // check after the import also fails if the callback is not run or either control is not
        // found.
        bool rangeVisible = false;
        importSpans(w->importButton(), c.towers, [&](QWidget* m) {
            QWidget* range = m->findChild<QWidget*>("Frame_范围");
            QWidget* exportButton = m->findChild<QWidget*>("Cmd导出");
            rangeVisible = range && range->isVisible() && exportButton && exportButton->isVisible();
        });
        EXPECT_TRUE(rangeVisible);
        ASSERT_EQ(shown(), w);
        if (c.spans < 0) {
            if (c.towers > 0) {
                ASSERT_EQ(dialogs->messages.size(), 1u);
                EXPECT_EQ(dialogs->messages[0].text, " 档数不能大于30! ");
                EXPECT_EQ(dialogs->messages[0].title, "导入档距表");
                EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
            } else {
                EXPECT_TRUE(dialogs->messages.empty());
            }
            // The grid and the result stay.
            EXPECT_EQ(w->spanCountList()->chosenText(), "2");
            const auto now = cells(w);
            ASSERT_EQ(now.size(), 2u);
            EXPECT_EQ(now[0].length, "350");
            EXPECT_EQ(now[1].height, "35");
            EXPECT_EQ(w->resultBox()->text(), "389.681");
            EXPECT_TRUE(saving(w));
        } else {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(w->spanCountList()->chosenText(), QString::number(c.spans));
            EXPECT_EQ(w->spanCount(), c.spans);
            EXPECT_EQ(rowLabels(w), numbers(c.spans));
            const auto now = cells(w);
            ASSERT_EQ(now.size(), std::size_t(c.spans));
            for (int i = 1; i <= c.spans; ++i) {
                // The span table is filled with lengths of 100 + i and heights of i / 10, so a
                // shifted or swapped row would show. Whole heights are written without decimals:
                // row 5 has "105" and "0.5", row 30 has "130" and "3".
                EXPECT_EQ(now[i - 1].length, QString::number(100 + i)) << i;
                EXPECT_EQ(now[i - 1].height, QString::number(i / 10.0)) << i;
            }
            // The results went with the old spans.
            EXPECT_EQ(w->resultBox()->text(), "");
            EXPECT_TRUE(savingOff(w));
            calculate(w);
            EXPECT_FALSE(w->resultBox()->text().isEmpty());
        }
        w->close();
        flush();
    }
}

TEST_F(RulingSpanWindowTest, ImportWithoutACommonSpanTableSaysSo) {
    // The import needs this table. It is removed before the window opens; the window itself must
    // still work, and only the import button reports the problem, leaving the spans alone.
    db().deleteTable("公共档距");
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {{"100", ""}});
    QTest::mouseClick(w->importButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 数据有误,无法打开导入窗口。 ");
    EXPECT_EQ(dialogs->messages[0].title, "KESTA");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
    EXPECT_EQ(cells(w).size(), 1u);
    EXPECT_EQ(cells(w)[0].length, "100");
}

TEST_F(RulingSpanWindowTest, SavesRecalculatesAndLeavesNoSpansBehind) {
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {{"100", "1"}, {"200", "2"}, {"300", "3"}, {"400", "4"}, {"500", "5"}});
    calculate(w);
    w->identifierBox()->setText("耐张段 1");
    // This button saves, closes the window and brings up the record book, which is checked further
    // down. Button 3, used for the second save, is checked to close the window and leave the main
    // one visible.
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    ASSERT_EQ(records(), 1);
    auto r = record("耐张段 1");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["档数"], "5");
    EXPECT_EQ(r["代表档距(m)"], "387.298");
    EXPECT_EQ(r["——————计算结果——————"], " ");
    for (int i = 1; i <= 30; ++i) {
        const std::string L = "档距 L" + std::to_string(i) + "(m)", h = "高差 h" + std::to_string(i) + "(m)";
        // The names are checked first because reading a missing one with operator[] would give an
        // empty value too, and a field that does not exist would pass for a null one below.
        ASSERT_TRUE(r.count(L) && r.count(h)) << i;
        if (i <= 5) {
            EXPECT_EQ(r[L], std::to_string(100 * i)) << L;
            EXPECT_EQ(r[h], std::to_string(i)) << h;
        } else {
            EXPECT_EQ(r[L], std::nullopt) << L;
            EXPECT_EQ(r[h], std::nullopt) << h;
        }
    }

    // The record book went up and shows the record.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    EXPECT_EQ(b->list1()->model()->index(0, 0).data().toString(), "耐张段 1");
    selectAt(b, 0);
    std::map<QString, QString> details = shownFields(b);
    EXPECT_EQ(details["档数"], "5");
    EXPECT_EQ(details["代表档距(m)"], "387.298");
    EXPECT_EQ(details["档距 L5(m)"], "500");
    EXPECT_EQ(details["高差 h5(m)"], "5");
    // Null fields are left out of the details altogether, so the first unused span has no entry at
    // all.
    EXPECT_EQ(details.count("档距 L6(m)"), 0u);

    // The recalculation shows the stored spans and result with saving off.
    b->Toolbar_ButtonClick("edit");
    // The first window closed when it saved, so w must be taken anew here; the old pointer is not
    // to be used again.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "代表档距计算 - " + path + " - 耐张段 1");
    EXPECT_EQ(w->identifierBox()->text(), "耐张段 1");
    EXPECT_EQ(w->spanCountList()->chosenText(), "5");
    EXPECT_EQ(w->grid()->rows(), 6);
    EXPECT_EQ(rowLabels(w), numbers(5));
    EXPECT_EQ(cells(w)[4].length, "500");
    EXPECT_EQ(cells(w)[4].height, "5");
    EXPECT_EQ(w->resultBox()->text(), "387.298");
    EXPECT_EQ(w->grid()->row(), 1);
    EXPECT_EQ(w->grid()->col(), 1);
    EXPECT_TRUE(savingOff(w));
    // A new identifier re-enables saving without a calculation.
    w->identifierBox()->setText("耐张段 2");
    EXPECT_TRUE(saving(w));

    // Recalculated with three spans and saved: the record keeps its number, spans 4 .. 30 null.
    ASSERT_TRUE(w->spanCountList()->choose("3"));
    EXPECT_TRUE(savingOff(w));
    w->identifierBox()->setText("耐张段 1");
    EXPECT_TRUE(savingOff(w));  // no result to save
    calculate(w);
    // For 100, 200 and 300 the quotient is 36,000,000 / 600 = 60,000, and its root is 244.949.
    EXPECT_EQ(w->resultBox()->text(), "244.949");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(window->isVisible());
    // The identifier is that of the record being recalculated, so the save replaces the record
    // instead of adding one or being refused as a duplicate.
    ASSERT_EQ(records(), 1);
    r = record("耐张段 1");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["档数"], "3");
    EXPECT_EQ(r["代表档距(m)"], "244.949");
    EXPECT_EQ(r["档距 L3(m)"], "300");
    // Spans 4 and 5 held values from the first save. They must be cleared, or the record would
    // show lengths that do not belong to its count of three.
    for (int i = 4; i <= 30; ++i) {
        EXPECT_EQ(r["档距 L" + std::to_string(i) + "(m)"], std::nullopt) << i;
        EXPECT_EQ(r["高差 h" + std::to_string(i) + "(m)"], std::nullopt) << i;
    }
}

TEST_F(RulingSpanWindowTest, ADuplicateIdentifierLeavesTheFocusWhereItWas) {
    addRecord(1, "A", db::Value("1"), {{"100", ""}}, "100.000");
    RulingSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {{"100", ""}, {"200", ""}});
    calculate(w);
    w->identifierBox()->setText("A");
    // The focus is put on the button beforehand, so the check below does not depend on whether a
    // click gives a button the focus.
    w->saveButton(3)->setFocus();
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 不能有重复编号 ");
    EXPECT_EQ(dialogs->messages[0].title, "检验");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
    EXPECT_EQ(QApplication::focusWidget(), w->saveButton(3));
    EXPECT_EQ(records(), 1);
    // The result is still valid after the refusal, so saving stays on and another identifier can
    // be tried without calculating again.
    EXPECT_TRUE(saving(w));
}

TEST_F(RulingSpanWindowTest, ARecordWithoutASpanCountAsksForIt) {
    // A stored count that the list does not offer leaves the list empty.
    struct Case {
        // A db::Value and not a number, so that a null count can be stored beside "0" and "31",
        // the values just outside the list's 1 to 30.
        db::Value count;
    } cases[] = {{db::Value()}, {db::Value("0")}, {db::Value("31")}};
    int seq = 0;
    for (const Case& c : cases) {
        const std::string id = "R" + std::to_string(++seq);
        addRecord(seq, id, c.count, {{"100", ""}}, "100.000");
        RulingSpanWindow* w = recalculate(QString::fromStdString(id));
        ASSERT_TRUE(w) << id;
        EXPECT_EQ(w->spanCountList()->chosenText(), "") << id;
        // The stored result is shown even though the count is not; only a new calculation, below,
        // asks for the count and turns saving off.
        EXPECT_EQ(w->resultBox()->text(), "100.000") << id;
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u) << id;
        EXPECT_EQ(dialogs->messages[0].text, " 请输入档数 ");
        EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        // Unlike a missing length, a missing count does not open the cell editor: the focus stays
        // on the button.
        EXPECT_EQ(QApplication::focusWidget(), w->calculateButton()) << id;
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
        // The record book may be up after the window closes. It is closed too, so that the next
        // record starts from the same state.
        if (RecordBookWindow* b = book()) b->close();
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

// The reel layout window "FormJ3" on a real document made from the template: opened from the
// catalogue through the common-data view, its defaults and options, the reel grid and its
// editor, the span grid over "线盘档距" with its 100-row limit and the import of a span run, the
// checks of "下一步 >>", the calculation with its reel orders and ticks, the save of the record
// with the work table's joints and the attached table in one transaction, the record book, and
// the recalculation of a stored record.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <optional>

#include "calc/j/j_windows.h"
#include "calc/j/reel_layout.h"
#include "calc/j/reel_layout_window.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/heading_room.h"

using namespace kesta;
using kesta::calc::j::ReelLayoutWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

namespace rl = calc::j::reel_layout;

using Fields = kesta::test::StoredRecord;

// One line of the work table 线盘档距 as raw texts. The pointers are borrowed, so the strings must
// outlive the call of putRows.
struct Row {
    const char* tower;
    const char* span;
    const char* height;
};
// Four towers: spans 300, 400, 350 m.
const std::vector<Row> kRows = {{"1", "300", "10"}, {"2", "400", "5"}, {"3", "350", "0"}, {"4", "", ""}};

// The common line data is put in place before each test, because the window takes the wire's
// values from it. The span rows are written straight into the database; where an open window has
// to show them, the test calls refresh on the span grid afterwards, since they change behind the
// grid's back.
class ReelLayoutWindowTest : public CalcFixture<ReelLayoutWindow> {
protected:
    ReelLayoutWindowTest()
        : CalcFixture({.form = "FormJ3", .key = "J3", .table = "J3配线计算", .registerWindows = [] {
                           // The way from the catalogue passes through the common-data view and
                           // the import opens a window of its own, so their windows are registered
                           // besides FormJ3.
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::j::registerReelLayoutWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it is asked for here
        // before the document is used.
        if (HasFatalFailure()) return;
        // Conductor 10 N/m, 100 mm², 50000 MPa; ground wire 5 N/m, 50 mm², 180000 MPa.
        const Fields f = {{"地线型号", "GJ-50"},          {"地线每米自重(N)", "5"},    {"地线截面积(mm2)", "50"},
                          {"地线弹性模量(MPa)", "180000"}, {"导线型号", "LGJ-95/15"}, {"导线每米自重(N)", "10"},
                          {"导线截面积(mm2)", "100"},      {"导线弹性模量(MPa)", "50000"}};
        // The two wires differ in each value, so a mix-up shows: weight 10 against 5, area 100
        // against 50, modulus 50000 against 180000.
        setCommonData(f);
    }
    // Going back to the common-data view hides the reel window without closing it, so a test can
    // end with one that is not on screen. topLevelWidgets lists hidden windows as well.
    void TearDown() override {
        // A hidden reel window is closed too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FormJ3") w->close();
        CalcFixture::TearDown();
    }

    // Null when no reel window is on screen; the tests use this to see that a save has closed it.
    ReelLayoutWindow* reelWindow() { return qobject_cast<ReelLayoutWindow*>(shown("FormJ3")); }

    // Replaces the whole work table: the first row is deleted until none is left, then the new
    // ones are added in the given order. An empty list leaves the table empty, as the case without
    // span rows needs. The joint column is not set and reads back as null.
    void putRows(const std::vector<Row>& rows) {
        auto rs = db().openRecordset("线盘档距");
        while (rs->recordCount() > 0) {
            rs->moveFirst();
            rs->deleteCurrent();
        }
        for (const Row& r : rows) {
            rs->addNew();
            rs->setValue("杆号", db::Value(r.tower));
            rs->setValue("档距(m)", db::Value(r.span));
            rs->setValue("悬挂点高差(m)", db::Value(r.height));
            rs->update();
        }
    }
};

// These lookups return null for an unknown name and the callers use the result at once, so a name
// has to match the object name exactly.
QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
QLabel* label(QWidget* w, const QString& name) { return w->findChild<QLabel*>(name); }
calc::ChoiceList* list(QWidget* w, const QString& name) { return w->findChild<calc::ChoiceList*>(name); }
// The buttons are named like array elements. Option_前段(1) is "是" and (2) is "否"; Option_交界档(1) is
// 张力场 and (2) is 牵引场.
QRadioButton* option(QWidget* w, const QString& group, int i) {
    return w->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(group).arg(i));
}
// isVisibleTo asks whether the control would show if w were shown, so the answer does not depend
// on w being on screen. A control inside a hidden frame counts as hidden.
bool visible(QWidget* w, const QString& name) {
    QWidget* c = w->findChild<QWidget*>(name);
    return c && c->isVisibleTo(w);
}
// Focus is asked of the application as a whole; the result is empty if no widget has it.
QString focusName(QWidget*) { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The texts are already in the form in which the record gives them back, so the recalculation test
// can compare the reopened boxes with these same strings.
const std::pair<const char*, const char*> kInputs[] = {
    {"Text交界档距", "120"}, {"Text交界档高", "0"},     {"Text余线", "80"},       {"Text临锚距1", "40"},
    {"Text临锚高1", "6"},    {"Text前段紧线力", "2500"}, {"Text张力机距", "50"},   {"Text张力机高", "8"},
    {"Text放线张力", "2000"}, {"Text临锚距2", "60"},     {"Text临锚高2", "9"},     {"Text紧线张力", "3000"},
    {"Text_c", "20"},         {"Text_L多", "15"},         {"Text_L切", "2"},
};

// The inputs that pass every check: three reels A1..A3 of 600, 700 and 800 m, the conductor,
// a front section with the junction at the tension site.
void fillValid(ReelLayoutWindow* w) {
    option(w, "Option_前段", 1)->click();
    option(w, "Option_交界档", 1)->click();
    // Choosing a wire clears earlier results even if it is the same wire, so a window used for
    // several cases starts each one without them.
    ASSERT_TRUE(list(w, "Combo对象")->choose("导线"));
    // The count comes before the cells: the grid has only as many reel columns as were chosen, and
    // a smaller count drops columns together with their contents.
    ASSERT_TRUE(list(w, "Combo盘数")->choose("3"));
    const char* numbers[] = {"A1", "A2", "A3"};
    const char* lengths[] = {"600", "700", "800"};
    for (int i = 1; i <= 3; ++i) {
        w->reelGrid()->setText(1, i, numbers[i - 1]);
        w->reelGrid()->setText(2, i, lengths[i - 1]);
    }
    for (const auto& [name, value] : kInputs) box(w, name)->setText(value);
}

// Column 0 of a proposal is the order, 1 the leftover, 2 the joint in the junction span, and from
// 3 on come the joints of the spans. The save tests rely on these positions.
std::vector<QString> rowTexts(QTreeWidget* list, int row) {
    std::vector<QString> out;
    QTreeWidgetItem* it = list->topLevelItem(row);
    for (int c = 0; c < list->columnCount(); ++c) out.push_back(it->text(c));
    return out;
}

// Flips the box through the item, which makes the list emit its change signal as a user's click
// would, so the window's rule of one tick at a time takes effect.
void tick(ReelLayoutWindow* w, int row) {
    QTreeWidgetItem* it = w->proposalList()->topLevelItem(row);
    it->setCheckState(0, it->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace

TEST_F(ReelLayoutWindowTest, NewCalculationThroughTheCommonDataGate) {
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "线盘布置计算 - " + path + " - 新计算");
    EXPECT_EQ(w->calculateButton()->text(), "下一步 >>");
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_FALSE(w->resultPage()->isVisible());
    EXPECT_TRUE(option(w, "Option_前段", 1)->isChecked());
    EXPECT_TRUE(option(w, "Option_交界档", 1)->isChecked());
    EXPECT_TRUE(visible(w, "Picture1"));
    EXPECT_TRUE(visible(w, "Picture_交界档"));
    EXPECT_TRUE(visible(w, "Text_L切"));
    EXPECT_EQ(list(w, "Combo对象")->chosenText(), "");
    EXPECT_EQ(w->WireArea, 0);
    // Ten reels make eleven columns, because column 0 holds the row captions.
    EXPECT_EQ(w->ReelCount, 10);
    ASSERT_EQ(w->reelGrid()->cols(), 11);
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(w->reelGrid()->text(0, c), QStringLiteral("线盘%1").arg(c));
        EXPECT_EQ(w->reelGrid()->text(1, c), "");
    }
    EXPECT_EQ(w->reelGrid()->text(1, 0), "盘号");
    EXPECT_EQ(w->reelGrid()->text(2, 0), "线盘线长(m)");
    EXPECT_EQ(w->spanGrid()->dataRows(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(label(w, "Label_左机")->text(), "张力机");
    EXPECT_EQ(label(w, "Label_左线")->text(), "C");

    // The wire's data from the common line data.
    list(w, "Combo对象")->choose("地线");
    EXPECT_EQ(w->WireTypeName, "GJ-50");
    EXPECT_EQ(w->WireWeight, 5);
    EXPECT_EQ(w->WireArea, 50);
    EXPECT_EQ(w->WireModulus, 180000);
    list(w, "Combo对象")->choose("导线");
    EXPECT_EQ(w->WireTypeName, "LGJ-95/15");
    EXPECT_EQ(w->WireModulus, 50000);
}

TEST_F(ReelLayoutWindowTest, OptionsRelabelTheSketchAndHideTheFrontSection) {
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const auto& [name, value] : kInputs) box(w, name)->setText(value);

    // With the junction at the pulling site the captions of the sketch change sides: "L多" goes
    // left and "C" right. The boxes keep their names, so the highlight has to follow the caption
    // and not the position of the label.
    option(w, "Option_交界档", 2)->click();
    EXPECT_EQ(w->JunctionSite, "牵引场");
    EXPECT_EQ(label(w, "Label_左机")->text(), "牵引机");
    EXPECT_EQ(label(w, "Label_右机")->text(), "张力机");
    EXPECT_EQ(label(w, "Label_左线")->text(), "L多");
    EXPECT_EQ(label(w, "Label_右线")->text(), "C");
    // Text_c lights the label that now reads "C".
    box(w, "Text_c")->setFocus();
    flush();
    EXPECT_EQ(label(w, "Label_右线")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label(w, "Label_左线")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    box(w, "Text_L多")->setFocus();
    flush();
    EXPECT_EQ(label(w, "Label_左线")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label(w, "Label_右线")->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // "否" selects the tension site first, hides the front section and empties four boxes.
    option(w, "Option_前段", 2)->click();
    EXPECT_TRUE(option(w, "Option_交界档", 1)->isChecked());
    EXPECT_EQ(w->JunctionSite, "张力场");
    EXPECT_EQ(label(w, "Label_左机")->text(), "张力机");
    // Text_L多 keeps the focus: the label that now reads "L多" is the lit one.
    EXPECT_EQ(label(w, "Label_右线")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label(w, "Label_左线")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(visible(w, "Picture1"));
    EXPECT_FALSE(visible(w, "Picture_交界档"));
    EXPECT_FALSE(visible(w, "Text_L切"));
    EXPECT_FALSE(visible(w, "Label_L切"));
    grab(w, "j3_no_front");
    for (const char* name : {"Text临锚距1", "Text临锚高1", "Text余线", "Text_L切"}) EXPECT_EQ(box(w, name)->text(), "") << name;
    // "是" again: the emptied boxes stay empty, the others kept their texts.
    option(w, "Option_前段", 1)->click();
    EXPECT_TRUE(visible(w, "Picture1"));
    EXPECT_TRUE(visible(w, "Text_L切"));
    EXPECT_EQ(box(w, "Text余线")->text(), "");
    EXPECT_EQ(box(w, "Text交界档距")->text(), "120");
    EXPECT_EQ(box(w, "Text交界档高")->text(), "0");
    EXPECT_EQ(box(w, "Text前段紧线力")->text(), "2500");

    // The reel count: dropped columns lose their cells, added ones come back empty.
    w->reelGrid()->setText(1, 2, "P2");
    w->reelGrid()->setText(1, 7, "P7");
    // Column 7 goes with the cut to four reels and takes P7 with it, while column 2 lies within
    // the four and keeps P2. The heading 线盘7 has to be written anew when the column returns.
    list(w, "Combo盘数")->choose("4");
    EXPECT_EQ(w->reelGrid()->cols(), 5);
    list(w, "Combo盘数")->choose("10");
    EXPECT_EQ(w->reelGrid()->cols(), 11);
    EXPECT_EQ(w->reelGrid()->text(1, 2), "P2");
    EXPECT_EQ(w->reelGrid()->text(1, 7), "");
    EXPECT_EQ(w->reelGrid()->text(0, 7), "线盘7");
}

TEST_F(ReelLayoutWindowTest, ReelEditorTrimsNumbersNormalisesLengthsAndClears) {
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    fillValid(w);
    putRows(kRows);
    w->spanGrid()->refresh();
    w->Cmd计算_Click();
    // The filled box serves as an indicator below: a key that leaves it filled did not count as a
    // change, one that empties it did.
    ASSERT_FALSE(w->remainingBox()->text().isEmpty());
    w->Cmd上一步_Click();  // back to the input page; the results stand
    ASSERT_TRUE(w->inputPage()->isVisible());

    // Row 1 holds the reel numbers and row 2 the lengths, so this is the number of the second
    // reel. The grid opens the editor over its current cell when it gets the focus.
    w->reelGrid()->setCurrentCell(1, 2);
    w->reelGrid()->setFocus();
    flush();
    calc::j::ReelCellEditor* e = w->reelEditor();
    ASSERT_TRUE(e->isOpen());
    EXPECT_EQ(e->text(), "A2");
    // Down moves to the length and keeps the results; Right only moves the caret.
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(w->reelGrid()->row(), 2);
    EXPECT_EQ(w->reelGrid()->col(), 2);
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_EQ(w->reelGrid()->col(), 2);
    EXPECT_FALSE(w->remainingBox()->text().isEmpty());
    // Down at the grid's edge clears and stays.
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(w->reelGrid()->row(), 2);
    EXPECT_TRUE(w->remainingBox()->text().isEmpty());
    EXPECT_EQ(w->proposalList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    // A length written back through FormatMagnitude, a reel number trimmed.
    e->setText("-1520");
    // Moving up writes the text into the cell that is left, so (2, 2) is read after the editor has
    // gone on to row 1. The minus sign is dropped on the way.
    QTest::keyClick(e, Qt::Key_Up);
    EXPECT_EQ(w->reelGrid()->text(2, 2), "1520");
    EXPECT_EQ(w->reelGrid()->row(), 1);
    // Only the outer blanks go, the one inside stays. This time it is the loss of focus to another
    // box that writes the cell.
    e->setText("  B 7  ");
    box(w, "Text_c")->setFocus();
    flush();
    EXPECT_EQ(w->reelGrid()->text(1, 2), "B 7");
}

TEST_F(ReelLayoutWindowTest, EveryChangeClearsTheResults) {
    struct Case {
        const char* what;
        std::function<void(ReelLayoutWindow*)> change;
    };
    // Several of these set what is already there: the junction button is checked, and "导线" and "3"
    // were chosen by fillValid. End in the reel editor alters no text either. The act itself
    // counts as a change, not a difference in value.
    const std::vector<Case> cases = {
        {"typing into a numeric input", [](ReelLayoutWindow* w) { QTest::keyClick(box(w, "Text紧线张力"), Qt::Key_5); }},
        {"the junction option", [](ReelLayoutWindow* w) { option(w, "Option_交界档", 1)->click(); }},
        {"the wire list", [](ReelLayoutWindow* w) { list(w, "Combo对象")->choose("导线"); }},
        {"the reel count", [](ReelLayoutWindow* w) { list(w, "Combo盘数")->choose("3"); }},
        {"an edit in the span grid", [](ReelLayoutWindow* w) { w->spanGrid()->item(1, 1)->setText("410"); }},
        {"a key in the reel editor",
         [](ReelLayoutWindow* w) {
             w->reelGrid()->setCurrentCell(1, 1);
             w->reelGrid()->setFocus();
             // Events run first, so the editor is open over the cell before a key is sent to it.
             QApplication::processEvents();
             QTest::keyClick(w->reelEditor(), Qt::Key_End);
         }},
    };
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillValid(w);
        putRows(kRows);
        w->spanGrid()->refresh();
        w->Cmd计算_Click();
        ASSERT_EQ(w->proposalList()->topLevelItemCount(), 18);
        // The tick turns saving on, so that savingOff below shows a real change of state.
        tick(w, 1);
        ASSERT_TRUE(saving(w));
        w->Cmd上一步_Click();
        c.change(w);
        EXPECT_EQ(w->remainingBox()->text(), "");
        EXPECT_EQ(w->proposalList()->topLevelItemCount(), 0);
        // The columns go as well, since their number depends on the spans: four towers give order,
        // leftover and junction joint plus three spans' joints, 6 in all.
        EXPECT_EQ(w->proposalList()->columnCount(), 0);
        EXPECT_TRUE(savingOff(w));
        EXPECT_FALSE(w->layout().has_value());
        // Takes the focus off the reel editor, which writes its text into the cell as it is left.
        // That has to happen before fillValid fills the grid for the next case.
        w->calculateButton()->setFocus();
        QApplication::processEvents();
    }
}

TEST_F(ReelLayoutWindowTest, ChecksShowTheirMessagesAndMoveTheFocus) {
    struct Case {
        const char* what;
        std::function<void(ReelLayoutWindow*)> change;
        const char* text;
        const char* title;
        QString focus;  // "" where none is moved
    };
    // Each change spoils one thing in the valid input. Tower numbers are compared as numbers, so
    // 12 and 12.0 are the same tower. Three reels of 400 m leave 3 × 400 − 3 × 2 = 1194 m after
    // the cuts; with 147.72 m missing, the section needs about 1341.7 m.
    const std::vector<Case> cases = {
        {"no span rows", [this](ReelLayoutWindow*) { putRows({}); }, " 请在档距表中按次序输入参数 ", "缺参数", "DBGrid"},
        {"a repeated tower number",
         [this](ReelLayoutWindow*) { putRows({{"12", "300", "1"}, {"12.0", "300", "1"}}); },
         " 杆号 12 重复! ", "检验", "DBGrid"},
        {"no wire", [](ReelLayoutWindow* w) { list(w, "Combo对象")->setCurrentIndex(-1); }, " 请选择张紧对象 ", "缺少参数", ""},
        {"no reserve", [](ReelLayoutWindow* w) { box(w, "Text_c")->setText(""); },
         " 请输入: 张力机预留线长 C ( 无多预留线长时请输入零 ) ", "缺少参数", "Text_c"},
        {"a repeated reel number", [](ReelLayoutWindow* w) { w->reelGrid()->setText(1, 3, "A1"); },
         " 第1盘 与 第3盘线的盘号重复 ", "盘号重复", "Text表"},
        {"the reserve too short", [](ReelLayoutWindow* w) { box(w, "Text交界档距")->setText("300"); },
         " 张力机预留线长太短 ", "检验参数", "Text余线"},
        {"zero h(n+1)", [](ReelLayoutWindow* w) { box(w, "Text临锚高2")->setText("0"); }, " 请输入 h(n+1) ",
         "缺少参数", "Text临锚高2"},
        {"the reels too short",
         [](ReelLayoutWindow* w) {
             for (int i = 1; i <= 3; ++i) w->reelGrid()->setText(2, i, "400");
         },
         " 线盘总长度不足! 请重新调整线盘长度。(缺 147.724349052859 m) ", "检验参数", ""},
    };
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillValid(w);
        putRows(kRows);
        w->spanGrid()->refresh();
        // The change comes after the valid input is complete and may rewrite the work table
        // itself, as the first two cases do. That is why the grid is refreshed a second time after
        // it.
        c.change(w);
        w->spanGrid()->refresh();
        // The button holds the focus before the click; a case with an empty focus name expects to
        // find it still there.
        w->calculateButton()->setFocus();
        flush();
        dialogs->messages.clear();
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.text);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(focusName(w), c.focus.isEmpty() ? QString("Cmd计算") : c.focus);
        EXPECT_TRUE(w->inputPage()->isVisible());
        EXPECT_EQ(w->remainingBox()->text(), "");
        EXPECT_EQ(w->proposalList()->topLevelItemCount(), 0);
        EXPECT_TRUE(savingOff(w));
    }
}

TEST_F(ReelLayoutWindowTest, SpanGridKeepsAtMostOneHundredRowsAndNormalisesOnLeaving) {
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::DataGrid* g = w->spanGrid();
    // The two counts lie on either side of the limit: the empty line below 99 rows may still
    // become row 100, the one below 100 rows may not become row 101.
    for (int rows : {99, 100}) {
        SCOPED_TRACE(rows);
        std::vector<std::string> towers;
        std::vector<Row> table;
        // All strings are made before a pointer to one is taken. A growing vector moves its
        // strings, and a short string can carry its characters inside itself, so a c_str() taken
        // earlier could dangle.
        for (int i = 1; i <= rows; ++i) towers.push_back(std::to_string(i));
        for (const std::string& t : towers) table.push_back({t.c_str(), "300", "1"});
        putRows(table);
        g->refresh();
        ASSERT_EQ(g->dataRows(), rows);
        dialogs->messages.clear();
        // Data rows have the indices 0 to rows − 1, so index rows is the empty line after them.
        g->item(rows, 0)->setText("500");  // typed into the empty line
        flush();
        const auto stored = tableRows("线盘档距");
        if (rows == 99) {
            ASSERT_EQ(stored.size(), 100u);
            EXPECT_EQ(stored[99][0], "500");
        } else {
            // Refused without a message; every row there stays as it was.
            ASSERT_EQ(stored.size(), 100u);
            EXPECT_EQ(stored[99][0], "100");
            EXPECT_EQ(g->cellText(100, 0), "");
        }
        EXPECT_TRUE(dialogs->messages.empty());
        for (int i = 0; i < 99; ++i) EXPECT_EQ(stored[static_cast<std::size_t>(i)][0], std::to_string(i + 1));
    }

    // Leaving the grid rewrites the three fields of every row.
    putRows({{"-7.50", "300.0", "-3.5"}, {"8", "", ""}});
    g->refresh();
    g->setFocus();
    flush();
    box(w, "Text_c")->setFocus();
    flush();
    const auto stored = tableRows("线盘档距");
    ASSERT_EQ(stored.size(), 2u);
    // The sign and the trailing zeros go, -7.50 to 7.5 and 300.0 to 300. An empty span stays empty
    // and does not become 0.
    EXPECT_EQ(stored[0][0], "7.5");
    EXPECT_EQ(stored[0][1], "300");
    EXPECT_EQ(stored[0][2], "3.5");
    EXPECT_EQ(stored[1][1], "");
    EXPECT_EQ(g->cellText(0, 2), "3.5");
}

TEST_F(ReelLayoutWindowTest, ImportsASpanRunIntoTheWorkTable) {
    struct Case {
        int towers;  // exported 1..towers; 0: the span window closed without export
        int rows;    // rows of the work table afterwards; -1: unchanged
        const char* message;
    } cases[] = {{5, 5, nullptr}, {100, 100, nullptr}, {101, -1, " 杆号数不能大于100! "}, {0, -1, nullptr}};
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.towers);
        // The case without export needs a common span table too, because the import window does
        // not open without one.
        putCommonSpans(c.towers == 0 ? 4 : c.towers);
        // Two rows unlike the imported ones: a first tower "A" afterwards tells an untouched table
        // from a replaced one.
        putRows({{"A", "1", "1"}, {"B", "", ""}});
        w->spanGrid()->refresh();
        dialogs->messages.clear();
        importSpans(w->findChild<QPushButton*>("Cmd_导入"), c.towers);
        const auto stored = tableRows("线盘档距");
        if (c.rows < 0) {
            // 101 towers are refused as a whole. The table keeps its old rows and is not filled
            // with the first 100.
            ASSERT_EQ(stored.size(), 2u);
            EXPECT_EQ(stored[0][0], "A");
        } else {
            ASSERT_EQ(stored.size(), static_cast<std::size_t>(c.rows));
            EXPECT_EQ(stored[0][0], "0001");
            EXPECT_EQ(stored[0][1], "101");
            EXPECT_EQ(stored[1][2], "0.2");
            // Imported tower numbers keep their four digits, 0005 for the fifth and 0100 for the
            // hundredth.
            EXPECT_EQ(stored.back()[0], QString::asprintf("%04d", c.rows).toStdString());
            EXPECT_FALSE(stored[0][3].has_value());  // no joints after an import
            EXPECT_EQ(w->spanGrid()->dataRows(), c.rows);
        }
        if (c.message) {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, c.message);
            EXPECT_EQ(dialogs->messages[0].title, "导入档距表");
        } else {
            EXPECT_TRUE(dialogs->messages.empty());
        }
    }
    // No common span table: the import's message.
    db().deleteTable("公共档距");
    dialogs->messages.clear();
    QTest::mouseClick(w->findChild<QPushButton*>("Cmd_导入"), Qt::LeftButton);
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 数据有误,无法打开导入窗口。 ");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
}

TEST_F(ReelLayoutWindowTest, CalculatesProposesTicksSavesAndReloads) {
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    fillValid(w);
    putRows(kRows);
    w->spanGrid()->refresh();
    grab(w, "j3_input");

    // The proposals the window will show: the program's generator where it stands now.
    rl::UniformGenerator expected = rl::ProgramGenerator();
    // The copy of the generator has to be taken before this click, because the calculation draws
    // its orders from the program's own one. Handing the copy to DrawProposals afterwards lets the
    // test predict the random orders row by row.
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    flush();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_TRUE(w->resultPage()->isVisible());
    EXPECT_FALSE(w->inputPage()->isVisible());
    EXPECT_FALSE(w->calculateButton()->isEnabled());
    EXPECT_EQ(w->remainingBox()->text(), "168.1");
    // The total is what remains after the cut on each reel: 600 + 700 + 800 − 3 × 2 = 2094. The
    // trace gives three decimals, 168.067, where the box shows 168.1.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("放线伸长系数=1.000400; 紧线伸长系数=1.001; 线盘总长=2094.000; "));
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith("B_余线2=168.067; "));
    EXPECT_TRUE(savingOff(w));
    QTreeWidget* l = w->proposalList();
    ASSERT_EQ(l->columnCount(), 6);
    EXPECT_EQ(l->headerItem()->text(0), "排线次序(按进张力机顺序)");
    EXPECT_EQ(l->headerItem()->text(3), "1—2接头位置");
    EXPECT_EQ(l->headerItem()->text(5), "3—4接头位置");
    kesta::test::expectDeclaredColumns(l, {2400, 1500, 2100, 2100, 2100, 2100});
    ASSERT_EQ(l->topLevelItemCount(), 18);
    ASSERT_TRUE(w->layout());
    const rl::Drawing d = rl::DrawProposals(*w->layout(), expected);
    for (int i = 0; i < 18; ++i) {
        const rl::Proposal& p = d.proposals[static_cast<std::size_t>(i)];
        std::vector<QString> want = {QString::fromStdString(p.order), QString::fromStdString(p.leftoverText)};
        for (const std::string& j : p.joints) want.push_back(QString::fromStdString(j));
        EXPECT_EQ(rowTexts(l, i), want) << i;
        EXPECT_EQ(l->topLevelItem(i)->checkState(0), Qt::Unchecked);
    }
    grab(w, "j3_result");

    // Pressing on with unchanged inputs only turns the page; the proposals stay.
    const std::vector<QString> first = rowTexts(l, 0);
    w->Cmd上一步_Click();
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_TRUE(w->calculateButton()->isEnabled());
    w->Cmd计算_Click();
    EXPECT_TRUE(w->resultPage()->isVisible());
    EXPECT_EQ(rowTexts(l, 0), first);

    // A fresh drawing continues the sequence.
    w->Cmd_排线_Click();
    // This draws on from where the copy stood after the first drawing. Had turning the page back
    // and forth drawn orders of its own, the window's generator would be ahead and the two would
    // differ.
    const rl::Drawing again = rl::DrawProposals(*w->layout(), expected);
    EXPECT_EQ(rowTexts(l, 0)[0], QString::fromStdString(again.proposals[0].order));

    // One tick at a time; saving follows the tick.
    dialogs->messages.clear();
    // Called directly and not by a click, since saving is off while no row is ticked. The save
    // checks for a tick by itself as well.
    w->Cmd保存_Click(2);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请选择一种排线方案  ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少结果");
    tick(w, 2);
    EXPECT_TRUE(saving(w));
    tick(w, 4);
    EXPECT_EQ(l->topLevelItem(2)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(l->topLevelItem(4)->checkState(0), Qt::Checked);
    tick(w, 4);  // unticking the ticked row leaves it ticked
    EXPECT_EQ(l->topLevelItem(4)->checkState(0), Qt::Checked);
    EXPECT_TRUE(l->topLevelItem(4)->isSelected());
    // Kept as text, because the window and its list are gone after the save and the record is
    // compared with this row.
    const std::vector<QString> chosen = rowTexts(l, 4);

    // Two ticks set by other means are refused.
    {
        // The list's signals are held back, so the rule of one tick does not take effect and rows
        // 4 and 6 stay ticked together.
        QSignalBlocker quiet(l);
        l->topLevelItem(6)->setCheckState(0, Qt::Checked);
    }
    dialogs->messages.clear();
    w->Cmd保存_Click(2);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 最多只能选取 1 种线盘布置方案 ");
    EXPECT_EQ(dialogs->messages[0].title, "保存数据");
    EXPECT_EQ(focusName(w), "ListView1");
    {
        // Held back here too, because the window puts a removed tick back, as row 4 showed above.
        QSignalBlocker quiet(l);
        l->topLevelItem(6)->setCheckState(0, Qt::Unchecked);
    }

    // A duplicate identifier: everything rolled back, the window keeps its results.
    {
        auto rs = db().openRecordset("J3配线计算");
        rs->addNew();
        rs->setValue("序号", db::Value(1));
        rs->setValue("编号", db::Value("占用"));
        rs->update();
    }
    // The row was written past the program's own save, so the counter is raised by hand; the next
    // record then gets number 2.
    state->MaxSequenceNo = 1;
    w->identifierBox()->setText("占用");
    dialogs->messages.clear();
    w->Cmd保存_Click(2);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 不能有重复编号 ");
    EXPECT_EQ(reelWindow(), w);
    EXPECT_FALSE(db().inTransaction());
    // Column 3 holds the joints, which the save writes into the work table within its transaction.
    // Null in each row shows that the rollback reached this table and not just the record.
    for (const auto& row : tableRows("线盘档距")) EXPECT_FALSE(row[3].has_value());
    // The name of the attached table ends in the record's number, here the 2 that the refused
    // record would have had.
    EXPECT_FALSE(db().hasTable("附属J3线盘档距2"));
    EXPECT_EQ(w->remainingBox()->text(), "168.1");
    EXPECT_TRUE(saving(w));

    // Saved for the record book.
    w->identifierBox()->setText("第一段");
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(reelWindow());
    EXPECT_FALSE(db().inTransaction());
    Fields r = record("第一段");
    // The refused save did not use up a number: after the row with 1 comes 2.
    EXPECT_EQ(r["序号"], "2");
    EXPECT_EQ(r["张紧对象"], "导线");
    EXPECT_EQ(r["线盘个数"], "3");
    EXPECT_EQ(r["是否考虑前紧线段"], "是");
    EXPECT_EQ(r["交界档"], "张力场");
    EXPECT_EQ(r["盘号1"], "A1");
    EXPECT_EQ(r["盘3线长度(m)"], "800");
    // Three reels fill the fields 1 to 3. The remaining ones up to 10 are null, not empty texts.
    for (int i = 4; i <= 10; ++i) {
        EXPECT_EQ(r["盘号" + std::to_string(i)], std::nullopt) << i;
        EXPECT_EQ(r["盘" + std::to_string(i) + "线长度(m)"], std::nullopt) << i;
    }
    EXPECT_EQ(r["交界档档距(m)"], "120");
    EXPECT_EQ(r["张力机预留线长 C(m)"], "20");
    EXPECT_EQ(r["每盘线线头切除长 L切(m)"], "2");
    EXPECT_EQ(r["本段余线长度(m)"], "168.1");
    // The order text is turned back into reel indices. They count from 1, hence the empty entry at
    // the start of numbers. An order of 2, 1, 3 would put A2, A1, A3 into the first three fields;
    // fields beyond the length of the order stay null.
    const std::vector<int> order = rl::OrderIndices(chosen[0].toStdString());
    const char* numbers[] = {"", "A1", "A2", "A3"};
    for (int k = 1; k <= 10; ++k) {
        const std::string field = "进张力机第" + std::to_string(k) + "盘盘号";
        if (k <= static_cast<int>(order.size()))
            EXPECT_EQ(r[field], numbers[order[static_cast<std::size_t>(k - 1)]]) << k;
        else
            EXPECT_EQ(r[field], std::nullopt) << k;
    }
    EXPECT_EQ(r["线盘余线长(m)"], chosen[1].toStdString());
    EXPECT_EQ(r["交界档接头位置"], chosen[2].toStdString());
    // The attached table: the work table with the joints of spans 1..3; the last row untouched.
    ASSERT_TRUE(db().hasTable("附属J3线盘档距2"));
    const auto attached = tableRows("附属J3线盘档距2");
    ASSERT_EQ(attached.size(), 4u);
    // Columns 3 to 5 of the ticked row go to the rows of spans 1 to 3. Four towers bound three
    // spans, so the last row has no joint.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(attached[static_cast<std::size_t>(i)][3], chosen[3 + i].toStdString()) << i;
    EXPECT_FALSE(attached[3][3].has_value());
    EXPECT_EQ(attached[1][0], "2");
    // The window emptied the work table as it closed; the record book, opened on the new
    // record, has put the record's rows there.
    EXPECT_EQ(tableRows("线盘档距"), attached);

    // The record book lists the record and shows its attached table.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "第一段");
    EXPECT_TRUE(b->picGrid()->isVisibleTo(b));
    ASSERT_EQ(b->grid()->rowCount(), 4);
    EXPECT_EQ(b->grid()->item(0, 1)->text(), "300");
    EXPECT_EQ(b->grid()->item(0, 3)->text(), QString::fromStdString(*attached[0][3]));

    // Recalculation: every input, the reels and the span rows with their joints come back.
    b->Toolbar_ButtonClick("edit");
    flush();
    w = reelWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "线盘布置计算 - " + path + " - 第一段");
    EXPECT_EQ(w->identifierBox()->text(), "第一段");
    EXPECT_TRUE(w->inputPage()->isVisible());
    // The inputs come back but the results do not; they have to be computed again before the
    // record can be saved.
    EXPECT_EQ(w->remainingBox()->text(), "");
    EXPECT_EQ(list(w, "Combo对象")->chosenText(), "导线");
    EXPECT_EQ(w->ReelCount, 3);
    EXPECT_EQ(w->reelGrid()->cols(), 4);
    EXPECT_EQ(w->reelGrid()->text(1, 3), "A3");
    EXPECT_EQ(w->reelGrid()->text(2, 2), "700");
    for (const auto& [name, value] : kInputs) EXPECT_EQ(box(w, name)->text(), value) << name;
    ASSERT_EQ(w->spanGrid()->dataRows(), 4);
    EXPECT_EQ(w->spanGrid()->cellText(0, 3), QString::fromStdString(*attached[0][3]));
    EXPECT_TRUE(savingOff(w));
    // Computed again and saved: the record keeps its number, the attached table is replaced.
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    flush();
    ASSERT_EQ(w->proposalList()->topLevelItemCount(), 18);
    tick(w, 0);
    const std::vector<QString> second = rowTexts(w->proposalList(), 0);
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(reelWindow());
    EXPECT_TRUE(window->isVisible());
    r = record("第一段");
    EXPECT_EQ(r["序号"], "2");
    EXPECT_EQ(r["线盘余线长(m)"], second[1].toStdString());
    // The record kept its number, so the attached table has the same name as before. Its joints
    // must now be those of the newly ticked row.
    const auto replaced = tableRows("附属J3线盘档距2");
    ASSERT_EQ(replaced.size(), 4u);
    EXPECT_EQ(replaced[0][3], second[3].toStdString());
}

TEST_F(ReelLayoutWindowTest, ReopensARecordWithoutFrontSectionAtThePullingSite) {
    // A stored record with "否", the pulling site and four reels; no attached table.
    {
        auto rs = db().openRecordset("J3配线计算");
        rs->addNew();
        // In the window, choosing "否" selects 张力场, but this record pairs "否" with 牵引场. Loading has
        // to keep the stored site and not let "否" overrule it.
        const Fields f = {{"编号", "旧"},       {"张紧对象", "地线"}, {"线盘个数", "4"},
                          {"是否考虑前紧线段", "否"}, {"交界档", "牵引场"}, {"盘号4", "D4"},
                          {"盘4线长度(m)", "950"}, {"张力机与相邻塔水平距 lo(m)", "55"}, {"每盘线线头切除长 L切(m)", ""}};
        rs->setValue("序号", db::Value(1));
        // Each entry above has a value, the empty L切 included, so the optional can be opened
        // without a check.
        for (const auto& [k, v] : f) rs->setValue(k, db::Value(*v));
        rs->update();
    }
    RecordBookWindow* b = openBook();
    ASSERT_TRUE(b);
    select(b, "旧");
    b->Toolbar_ButtonClick("edit");
    flush();
    ReelLayoutWindow* w = reelWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(option(w, "Option_前段", 2)->isChecked());
    EXPECT_TRUE(option(w, "Option_交界档", 2)->isChecked());
    EXPECT_FALSE(visible(w, "Picture1"));
    EXPECT_FALSE(visible(w, "Text_L切"));
    EXPECT_EQ(label(w, "Label_左机")->text(), "牵引机");
    EXPECT_EQ(label(w, "Label_右线")->text(), "C");
    EXPECT_EQ(w->ReelCount, 4);
    EXPECT_EQ(w->reelGrid()->text(1, 4), "D4");
    EXPECT_EQ(w->reelGrid()->text(2, 4), "950");
    // The record only names 地线; its area of 50 comes from the common line data.
    EXPECT_EQ(w->WireArea, 50);
    EXPECT_EQ(box(w, "Text张力机距")->text(), "55");
    EXPECT_EQ(w->spanGrid()->dataRows(), 0);

    // Closing by the close box leads to the catalogue and leaves the work table empty.
    putRows(kRows);
    // The work table was filled just before, so finding it empty afterwards shows that closing the
    // window cleared it.
    w->close();
    flush();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(db().rowCount("线盘档距"), 0);
}

TEST_F(ReelLayoutWindowTest, BackOnTheInputPageLeadsToTheCommonDataView) {
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    box(w, "Text_c")->setText("33");
    w->Cmd上一步_Click();
    flush();
    // The window is only hidden. The same object comes back below, with the 33 still in its box.
    EXPECT_FALSE(w->isVisible());
    auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
    ASSERT_TRUE(view);
    QWidget* records = view->findChild<QWidget*>("Command1");
    ASSERT_TRUE(records);
    EXPECT_FALSE(records->isVisible());
    view->Cmd下一步_Click();
    flush();
    EXPECT_EQ(reelWindow(), w);
    EXPECT_EQ(box(w, "Text_c")->text(), "33");
}

TEST_F(ReelLayoutWindowTest, AFailedAttachedTableOrRecordFailsTheWholeSaveAndSaysSo) {
    // Counts the saves that went through. It is the number of records expected after a failed
    // save, and once raised it gives both the next identifier and the 序号 that record must have.
    int saved = 0;
    for (const SaveFault& c : attachedSaveFaults("配线", "J3", "线盘档距")) {
        SCOPED_TRACE(c.what);
        ReelLayoutWindow* w = openNew();
        ASSERT_TRUE(w);
        fillValid(w);
        putRows(kRows);
        w->spanGrid()->refresh();
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        flush();
        ASSERT_TRUE(dialogs->messages.empty());
        tick(w, 2);
        ASSERT_TRUE(saving(w));
        const std::vector<QString> ticked = rowTexts(w->proposalList(), 2);
        // Faults that need no held table get an empty HeldTable, so release() can be called below
        // in either case.
        HeldTable held = c.staleAttachedHeld ? holdStaleAttachedTable("线盘档距", c.attached) : HeldTable{};
        // The table before the save. After the failure the work table must equal it again; after
        // the successful save the window has closed and emptied the work table, so the attached
        // table is compared with this copy.
        const auto work = tableRows("线盘档距");
        w->identifierBox()->setText(c.failingId);
        expectFailedSave(w, 3, saveFailureText(c.description));
        // A fatal failure inside the helper ends only the helper. Without this line the loop would
        // go on with a window in an unknown state.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(db().rowCount("J3配线计算"), saved);
        // The joints of the work table went back with the rest.
        EXPECT_EQ(tableRows("线盘档距"), work);
        expectAttachedUntouched(c);
        // The results and the tick are all there.
        EXPECT_EQ(w->identifierBox()->text(), c.failingId);
        EXPECT_EQ(w->remainingBox()->text(), "168.1");
        EXPECT_EQ(rowTexts(w->proposalList(), 2), ticked);
        EXPECT_EQ(w->proposalList()->topLevelItem(2)->checkState(0), Qt::Checked);
        // With the cause gone, the same save goes through whole.
        held.release();
        w->identifierBox()->setText(QStringLiteral("配线 %1").arg(++saved));
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_FALSE(reelWindow());
        EXPECT_EQ(db().rowCount("J3配线计算"), saved);
        EXPECT_EQ(record("J3配线计算", QStringLiteral("配线 %1").arg(saved).toStdString())["序号"],
                  std::to_string(saved));
        // The attached table: the spans as they were, each span's joints from the ticked row.
        const auto copy = tableRows(c.attached);
        ASSERT_EQ(copy.size(), work.size());
        for (std::size_t i = 0; i < copy.size(); ++i) {
            for (std::size_t f = 0; f < 3; ++f) EXPECT_EQ(copy[i][f], work[i][f]) << i << "," << f;
            // The last tower has no span after it and therefore no joint to compare.
            if (i + 1 < copy.size()) EXPECT_EQ(copy[i][3], ticked[3 + i].toStdString()) << i;
        }
        window->show();
    }
}

// What the record cannot hold is never saved. A reel of 1E+49 m leaves 1E+49 m on every order
// that draws it: "0.0" writes it with 50 digits and ".0", 52 characters for a field of 50, so
// ticking such an order is refused as a run-time failure and the order stays unticked. A front
// leftover of 1E+49 m gives this section's leftover B of the same 52 characters ("####0.0"):
// the calculation itself is refused then, before any order is shown.
TEST_F(ReelLayoutWindowTest, AResultTooLongForItsFieldIsNeverSaved) {
    const QString huge = "1" + QString(49, '0') + ".0";
    ReelLayoutWindow* w = openNew();
    ASSERT_TRUE(w);
    fillValid(w);
    w->reelGrid()->setText(2, 1, "1E+49");
    putRows(kRows);
    w->spanGrid()->refresh();
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    flush();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    ASSERT_TRUE(w->resultPage()->isVisible());
    EXPECT_EQ(w->remainingBox()->text(), "168.1");
    QTreeWidget* l = w->proposalList();
    // Looks for the first order that ends on reel 1, the one of 1E+49 m, since what is left over
    // lies on the last reel of an order. The orders are drawn at random, so no row can be fixed in
    // advance; −1 means that none was found.
    int tooLong = -1;
    for (int i = 0; i < l->topLevelItemCount() && tooLong < 0; ++i)
        if (rl::OrderIndices(l->topLevelItem(i)->text(0).toStdString()).back() == 1) tooLong = i;
    ASSERT_GE(tooLong, 0) << "no order ends on reel 1";
    EXPECT_EQ(l->topLevelItem(tooLong)->text(1), huge);
    tick(w, tooLong);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    // tick had already set the box when the failure came up, so the window has to take the tick
    // back.
    for (int i = 0; i < l->topLevelItemCount(); ++i) EXPECT_EQ(l->topLevelItem(i)->checkState(0), Qt::Unchecked) << i;
    EXPECT_TRUE(savingOff(w));
    w->Cmd上一步_Click();

    // The front section's leftover too long for the record: nothing of the calculation shows.
    w->reelGrid()->setText(2, 1, "600");
    // The first reel has its 600 m again, so this box holds the only value that is too large in
    // this part.
    box(w, "Text余线")->setText("1E+49");
    dialogs->messages.clear();
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(w->remainingBox()->text(), "");
    EXPECT_EQ(l->topLevelItemCount(), 0);
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_TRUE(savingOff(w));
}

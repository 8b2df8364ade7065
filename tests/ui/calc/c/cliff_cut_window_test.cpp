// FormC3, the cliff cut by segments, on a real document: the grid built from the segment count,
// the sections typed through the floating cell editor and its keys, the sketch lighting with the
// edited row, the checks (a grid check opens the editor on its cell), the worked example with its
// trace, the record (sections rounded, Null beyond the count), the record book, a reopened record
// saved again, and the slice budget.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include "calc/c/c_windows_earthwork.h"
#include "calc/c/cliff_cut_window.h"
#include "platform/ui/flex_grid.h"
#include "schema/earthwork_tables.h"
#include "ui/calc/c/earthwork_window_test.h"

namespace kesta::test {
namespace {

using calc::c::CliffCutWindow;
using records::RecordBookWindow;

// Shared by the fixture and the tests as the name of the table the records are stored in.
const char* const Table = "C3坡开方";
using Section = std::array<const char*, 6>;  // L, H, F, A, C, E as typed

// Kept as texts because they are typed key by key and later compared with the cells, which show
// "5" where the record holds "5.0".
const Section First = {"5", "3", "2", "4", "6", "3"};
const Section Second = {"10", "5", "3", "6", "8", "4"};
const Values Boxes = {{"Text_L末", "4"}, {"Text_γ", "1.8"}, {"Text_α", "30"}};
// P is taken from the unrounded volume: 420.724 · 1.8 would give 757.303, while the trace has
// 757.304. The window shows the same results with one decimal, 420.7 and 757.3.
const char* const ThreeSegmentTrace = "V13=35.000; Vn3=60.667; \r; \r; ΣV=420.724; P=757.304; \r; ";

// Sections count from 1 and quantities from 0, in the order of the grid rows L, H, F, A, C, E.
// Grid row 1 is therefore quantity 0.
std::string field(int section, int quantity) { return kesta::schema::cliffCutSectionField(section, quantity); }

class CliffCutWindowTest : public EarthworkWindowTest<CliffCutWindow> {
protected:
    // Hands the base class the form, its key, its table and the registering function, which have
    // to belong to the same window.
    CliffCutWindowTest()
        : EarthworkWindowTest({.form = "FormC3", .key = "C3", .table = Table, .registerWindows = calc::c::registerCliffCutWindow}) {}

    // Opens the editor on a cell as a click does and types into it.
    static void typeCell(CliffCutWindow* w, int row, int column, const QString& text) {
        // Focus on the grid opens the editor. When it is already open, changing the current cell
        // is enough to move it, so the focus is left alone.
        if (!w->editor()->isOpen()) {
            w->grid()->setFocus();
            QApplication::processEvents();
        }
        w->grid()->setCurrentCell(row, column);
        QApplication::processEvents();
        ASSERT_TRUE(w->editor()->isOpen());
        // The old text is removed with keys, so the editor's own key handling runs as it does for
        // a user. An empty text passed to this helper leaves the cell empty with the editor still
        // open on it.
        w->editor()->selectAll();
        QTest::keyClick(w->editor(), Qt::Key_Delete);
        QTest::keyClicks(w->editor(), text);
    }
    // The sections typed column by column, then committed by leaving the grid.
    static void typeSections(CliffCutWindow* w, const std::vector<Section>& sections) {
        // Row 0 and column 0 hold the headings, hence the + 1 on both. The number of segments must
        // be chosen beforehand, so that the grid has a column for each section.
        for (std::size_t i = 0; i < sections.size(); ++i)
            for (int r = 0; r < 6; ++r) typeCell(w, r + 1, static_cast<int>(i) + 1, sections[i][static_cast<std::size_t>(r)]);
        child(w, "Text_L末")->setFocus();
        QApplication::processEvents();
    }
    CliffCutWindow* threeSegments() {
        CliffCutWindow* w = openNew();
        if (!w) return nullptr;
        // Three segments need two typed sections; the last segment is given by its width in
        // Text_L末. Choosing the count first brings the grid from ten columns down to the three
        // used here.
        w->segmentList()->choose("3");
        typeSections(w, {First, Second});
        typeAll(w, Boxes);
        return w;
    }
    // The stored section fields 1 .. 9 of a record, in order ("<null>" for Null).
    std::vector<std::string> storedSections(const std::string& id) {
        // Reads 9 · 6 = 54 values whatever the segment count of the record, so leftovers beyond
        // the count cannot escape a comparison.
        const StoredRecord r = record(id);
        std::vector<std::string> out;
        for (int i = 1; i <= 9; ++i)
            for (int k = 0; k < 6; ++k) out.push_back(r.at(field(i, k)).value_or("<null>"));
        return out;
    }
};

TEST_F(CliffCutWindowTest, OpensWithTenSegmentsAndTheGridBuilt) {
    CliffCutWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("C3")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 130);
    EXPECT_EQ(text(w, "Combo分段数"), "10");
    EXPECT_EQ(w->segmentCount(), 10);
    ui::FlexGrid* g = w->grid();
    ASSERT_EQ(g->rows(), 7);
    // One heading column and nine sections. The tenth segment has no column, as its width is typed
    // outside the grid.
    ASSERT_EQ(g->cols(), 10);
    EXPECT_EQ(g->text(0, 0), "左~右");
    EXPECT_EQ(g->text(0, 1), "第1段");
    EXPECT_EQ(g->text(0, 9), "第9段");
    const char* rows[] = {"L(m)", "H(m)", "F(m)", "A(m)", "C(m)", "E(m)"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(g->text(r, 0), rows[r - 1]);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(g->rowHeight(r), 19) << r;
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);
    // A current cell is set from the start, but the editor stays hidden until the grid receives
    // the focus.
    EXPECT_FALSE(w->editor()->isVisible());
    EXPECT_TRUE(savingOff(w));
    // The grid and its cell editor, Text表, are separate entries in the walk, one right after the
    // other.
    const QStringList order = {"Text编号", "Combo分段数", "MSFlexGrid1", "Text表", "Text_L末", "Text_γ", "Text_α", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
    for (const char* label : {"Label_L1", "Label_LnL", "Label_L末", "Label_H", "Label_α", "Label14"})
        EXPECT_EQ(colour(w, label), QColor(0, 0, 255)) << label;
    for (const char* line : {"Line_H", "Line_F", "Line_A", "Line_C", "Line_E"}) EXPECT_FALSE(child(w, line)->isVisible());
}

TEST_F(CliffCutWindowTest, ThreeSegmentsTypedThroughTheEditorSavedListedAndReopened) {
    CliffCutWindow* w = threeSegments();
    ASSERT_TRUE(w);
    QApplication::clipboard()->clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_v"), "420.7");
    EXPECT_EQ(text(w, "Text_w"), "757.3");
    EXPECT_EQ(QApplication::clipboard()->text(), ThreeSegmentTrace);
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    // The checks walked the grid: the last cell is current.
    EXPECT_EQ(w->grid()->row(), 6);
    EXPECT_EQ(w->grid()->col(), 2);
    grab(w, "FormC3_three_segments");
    w->identifierBox()->setText("崖1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    const FieldList head = {{"土容重(t/立方米)", "1.8"}, {"边坡相对铅垂面夹角α(度)", "30"}, {"土方分段数", "3"},
                            {"最末一段宽度L末(m)", "4"}, {"土方体积 V(立方米)", "420.7"}, {"土石方量 P(t)", "757.3"}};
    FieldList stored = storedFields("崖1", &seq);
    EXPECT_EQ(seq, 1);
    // Six general fields and 9 · 6 section fields. The assertion stops the test here if the size
    // is wrong, because the next line takes the first six without checking.
    ASSERT_EQ(stored.size(), 6u + 54u);
    EXPECT_EQ(FieldList(stored.begin(), stored.begin() + 6), head);
    // The record holds the sections with one decimal, "5" becoming "5.0". Twelve values belong to
    // the two sections, and the resize fills the other 42 with Null.
    std::vector<std::string> sections = {"5.0", "3.0", "2.0", "4.0", "6.0", "3.0", "10.0", "5.0", "3.0", "6.0", "8.0", "4.0"};
    sections.resize(54, "<null>");
    EXPECT_EQ(storedSections("崖1"), sections);

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "崖1");
    EXPECT_EQ(shownFields(b).at("2段C(m)"), "8.0");
    // Reopened: the grid shows the stored sections as they showed once typed and left ("10",
    // not the record's "10.0"); saving again under a corrected identifier without calculating
    // keeps them.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("C3")->text(0) + " - " + path + " - 崖1");
    EXPECT_EQ(text(w, "Combo分段数"), "3");
    EXPECT_EQ(w->grid()->cols(), 3);
    EXPECT_EQ(w->grid()->text(1, 2), "10");
    EXPECT_EQ(w->grid()->text(6, 1), "3");
    EXPECT_EQ(text(w, "Text_v"), "420.7");
    EXPECT_TRUE(savingOff(w));
    // Adds a letter to the stored identifier, giving "崖1b". In this window that alone turns saving
    // on, with the reopened results still in place.
    type(w->identifierBox(), "b");
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // One record remains, so the save changed the identifier of the record that was opened and did
    // not add another.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(storedSections("崖1b"), sections);
    EXPECT_EQ(record("崖1b").at("土方体积 V(立方米)"), "420.7");
}

TEST_F(CliffCutWindowTest, ChecksThroughTheWindow) {
    struct Case {
        const char* what;
        Values boxes;                               // changed after the example is typed
        std::vector<std::pair<int, int>> emptied;  // cells emptied (row, column)
        const char* message;
        const char* title;
        const char* focus;  // "Text表": the editor open on the cell
        int row, column;
    };
    // The L末 case also empties cell (1, 1), which shows that the boxes are checked before the
    // grid. In the last case a walk down the columns would stop at (4, 1) first; going by rows it
    // stops at (2, 2).
    const Case cases[] = {
        {"γ", {{"Text_γ", ""}}, {}, " 请输入土的容重 Q(吨/立方米) ", "缺少参数", "Text_γ", 0, 0},
        {"α empty", {{"Text_α", ""}}, {}, " 请输入各边坡相对垂直面夹角 α(度) ", "缺少参数", "Text_α", 0, 0},
        {"α 80.5", {{"Text_α", "80.5"}}, {}, " 边坡垂直面夹角α应在 80度以内 ", "检验参数", "Text_α", 0, 0},
        {"L末", {{"Text_L末", ""}}, {{1, 1}}, " 请输入 最末一段宽度 L末(m) ", "缺少参数", "Text_L末", 0, 0},
        {"F of section 2", {}, {{3, 2}}, " 请输入第 2 段标志高度F(m) ", "缺少参数", "Text表", 3, 2},
        // Several empty cells: the first in row order, then column order.
        {"first in row order", {}, {{5, 1}, {2, 2}, {4, 1}}, " 请输入第 2 段标志高度H(m) ", "缺少参数", "Text表", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CliffCutWindow* w = threeSegments();
        ASSERT_TRUE(w);
        for (const auto& [name, value] : c.boxes) child<QLineEdit>(w, name)->setText(value);
        // The cells are emptied in the grid itself, without the editor, so the editor seen open
        // afterwards was opened by the check.
        for (const auto& [r, col] : c.emptied) w->grid()->setText(r, col, "");
        w->calculateButton()->setFocus();
        QApplication::processEvents();
        expectRefused(w, c.message, c.title, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        // Row 0 is the heading row and so can mark the cases that end in a box and not in a cell.
        if (c.row) {
            EXPECT_TRUE(w->editor()->isOpen());
            EXPECT_EQ(w->editor()->editRow(), c.row);
            EXPECT_EQ(w->editor()->editCol(), c.column);
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(CliffCutWindowTest, EditorKeysMoveOrDiscardTheResults) {
    CliffCutWindow* w = threeSegments();
    ASSERT_TRUE(w);
    struct Case {
        int row, column;
        Qt::Key key;
        bool clears;
        int toRow, toColumn;
    };
    // An arrow that cannot move, because the cell is at the edge of the six rows or two columns,
    // discards the results. One that moves to a neighbouring cell keeps them, as nothing was
    // changed.
    const Case cases[] = {
        {6, 2, Qt::Key_Right, true, 6, 2},  // the last column
        {6, 1, Qt::Key_Left, true, 6, 1},   // column 1
        {1, 2, Qt::Key_Up, true, 1, 2},     // row 1
        {6, 2, Qt::Key_Down, true, 6, 2},   // row 6
        {3, 1, Qt::Key_Right, false, 3, 2},
        {3, 2, Qt::Key_Left, false, 3, 1},
        {3, 1, Qt::Key_Down, false, 4, 1},
        {3, 1, Qt::Key_Up, false, 2, 1},
        {3, 1, Qt::Key_Backspace, true, 3, 1},
        // Enter discards the results and moves on as Tab, committing the cell.
        {3, 1, Qt::Key_Return, true, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " key " + std::to_string(c.key));
        // Every round starts from fresh results, or a key that discards them could not be told
        // from one that finds none. The grid must therefore be complete at the end of each round.
        calculate(w);
        ASSERT_TRUE(saving(w));
        w->grid()->setFocus();
        QApplication::processEvents();
        w->grid()->setCurrentCell(c.row, c.column);
        QApplication::processEvents();
        ASSERT_TRUE(w->editor()->isOpen());
        QTest::keyClick(w->editor(), c.key);
        QApplication::processEvents();
        EXPECT_EQ(text(w, "Text_v").isEmpty(), c.clears);
        EXPECT_EQ(savingOff(w), c.clears);
        EXPECT_EQ(w->editor()->editRow(), c.toRow);
        EXPECT_EQ(w->editor()->editCol(), c.toColumn);
        // Backspace has removed the "2" of F in section 1. Without typing it again the next
        // calculation would be refused for the missing cell.
        if (c.key == Qt::Key_Backspace) QTest::keyClicks(w->editor(), "2");  // F(1) typed again
        child(w, "Text_L末")->setFocus();
        QApplication::processEvents();
    }
    // A paste into the editor discards the results too.
    calculate(w);
    ASSERT_TRUE(saving(w));
    // An empty text leaves the editor open and empty on H of section 1, so the pasted 7 is all it
    // holds.
    typeCell(w, 2, 1, "");
    QApplication::clipboard()->setText("7");
    QTest::keyClick(w->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->editor()->text(), "7");
    EXPECT_TRUE(savingOff(w));
    // A minus sign is gone when the cell is committed; committing alone clears nothing.
    typeCell(w, 2, 1, "-3");
    child(w, "Text_L末")->setFocus();
    QApplication::processEvents();
    // The committed 3 is also the H of the worked example, replacing the pasted 7, which is why
    // the next calculation gives 420.7 again.
    EXPECT_EQ(w->grid()->text(2, 1), "3");
    calculate(w);
    EXPECT_EQ(text(w, "Text_v"), "420.7");
    // Enters and leaves the grid without pressing a key: the cell is opened and committed, and the
    // results must survive.
    w->grid()->setFocus();
    QApplication::processEvents();
    child(w, "Text_L末")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(saving(w));
}

TEST_F(CliffCutWindowTest, TheEditedRowLightsItsQuantityOnTheSketch) {
    CliffCutWindow* w = openNew();
    ASSERT_TRUE(w);
    const QColor red(255, 0, 0), blue(0, 0, 255);
    const char* labels[] = {"Label_LnL", "Label_Lnn", "Label_H", "Label_F", "Label_A", "Label_C", "Label_E"};
    const char* lines[] = {"Line_H", "Line_F", "Line_A", "Line_C", "Line_E"};
    // Checks every listed label and line in both directions: those named must be red or visible,
    // the others blue or hidden. A letter left lit by the row before is caught this way.
    auto expectLit = [&](std::vector<const char*> lit) {
        for (const char* l : labels)
            EXPECT_EQ(colour(w, l), std::find(lit.begin(), lit.end(), std::string_view(l)) != lit.end() ? red : blue) << l;
        for (const char* l : lines)
            EXPECT_EQ(child(w, l)->isVisible(), std::find(lit.begin(), lit.end(), std::string_view(l)) != lit.end()) << l;
    };
    w->grid()->setFocus();
    QApplication::processEvents();
    // Row 4 is A. From there Down leads to C in row 5, and three times Up to H in row 2.
    w->grid()->setCurrentCell(4, 1);
    QApplication::processEvents();
    expectLit({"Label_A", "Line_A"});
    QTest::keyClick(w->editor(), Qt::Key_Down);
    QApplication::processEvents();
    expectLit({"Label_C", "Line_C"});
    QTest::keyClick(w->editor(), Qt::Key_Up);
    QTest::keyClick(w->editor(), Qt::Key_Up);
    QTest::keyClick(w->editor(), Qt::Key_Up);
    QApplication::processEvents();
    expectLit({"Label_H", "Line_H"});
    QTest::keyClick(w->editor(), Qt::Key_Up);
    QApplication::processEvents();
    // L has two labels and no line on the sketch, so row 1 must leave all five lines hidden.
    expectLit({"Label_LnL", "Label_Lnn"});
    child(w, "Text_γ")->setFocus();
    QApplication::processEvents();
    // Leaving the grid for a box puts out the lighting of the edited row altogether.
    expectLit({});
    child(w, "Text_α")->setFocus();
    QApplication::processEvents();
    // The letter of α is not in the list of the lambda, as it follows the focus of its box and not
    // a grid row; it is checked on its own.
    EXPECT_EQ(colour(w, "Label_α"), red);
    child(w, "Text_L末")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(colour(w, "Label_α"), blue);
    EXPECT_EQ(colour(w, "Label_L末"), red);
}

TEST_F(CliffCutWindowTest, FewerSegmentsDropColumnsThatComeBackEmpty) {
    CliffCutWindow* w = threeSegments();
    ASSERT_TRUE(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    // Two segments leave one section, so the column of the second is removed together with its
    // values.
    w->segmentList()->choose("2");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->grid()->cols(), 2);
    // The column returns with its heading but with empty cells. Section 1, which was inside both
    // counts, keeps what was typed.
    w->segmentList()->choose("3");
    EXPECT_EQ(w->grid()->cols(), 3);
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(w->grid()->text(r, 1), First[static_cast<std::size_t>(r - 1)]) << r;
        EXPECT_EQ(w->grid()->text(r, 2), "") << r;
    }
    EXPECT_EQ(w->grid()->text(0, 2), "第2段");
}

TEST_F(CliffCutWindowTest, ARecordOfTenSegmentsSavedWithFiveHoldsNullBeyond) {
    FieldList stored = {{"土容重(t/立方米)", "1.8"}, {"边坡相对铅垂面夹角α(度)", "30"}, {"土方分段数", "10"},
                        {"最末一段宽度L末(m)", "4"}, {"土方体积 V(立方米)", "1.0"},      {"土石方量 P(t)", "1.8"}};
    // All nine sections are filled, L with 2 and the rest with 1, so any value that outlives the
    // smaller count would be seen.
    for (int i = 1; i <= 9; ++i)
        for (int k = 0; k < 6; ++k) stored.emplace_back(field(i, k), k == 0 ? "2" : "1");
    addRecord(1, "十段", stored);
    CliffCutWindow* w = recalculate("十段");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->grid()->cols(), 10);
    EXPECT_EQ(w->grid()->text(1, 9), "2");
    w->segmentList()->choose("5");
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    std::vector<std::string> expected;
    // Five segments keep sections 1 to 4, which makes 24 values, now with one decimal. The other
    // 30 must be Null although the same record held numbers there before.
    for (int i = 1; i <= 9; ++i)
        for (int k = 0; k < 6; ++k) expected.push_back(i < 5 ? (k == 0 ? "2.0" : "1.0") : "<null>");
    EXPECT_EQ(storedSections("十段"), expected);
    EXPECT_EQ(record("十段").at("土方分段数"), "5");
}

TEST_F(CliffCutWindowTest, AStoredCountOfNoItemOpensWithTheCountOfANewCalculation) {
    // The list has no item 11, so the window falls back to ten segments. The stored section is
    // still filled into the grid, as the last expectation shows.
    addRecord(1, "十一", {{"土方分段数", "11"}, {"1段L(m)", "5"}});
    CliffCutWindow* w = recalculate("十一");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Combo分段数"), "10");
    EXPECT_EQ(w->segmentCount(), 10);
    EXPECT_EQ(w->grid()->cols(), 10);
    EXPECT_EQ(w->grid()->text(1, 1), "5");
}

TEST_F(CliffCutWindowTest, ASecondSectionFarShorterThanTheNextEndsPromptlyWithTheFailure) {
    CliffCutWindow* w = openNew();
    ASSERT_TRUE(w);
    w->segmentList()->choose("4");
    // The third L is about 1E+12 times the second. Work that grew with this ratio would keep the
    // window busy far too long, so the calculation has to give up within its slice budget.
    typeSections(w, {First, {"0.0001", "5", "3", "6", "8", "4"}, {"99999999", "4", "2.5", "5", "7", "3.5"}});
    typeAll(w, Boxes);
    QApplication::clipboard()->setText("before");
    QElapsedTimer clock;
    // Started after the typing, so the limit of 5000 ms covers the calculation and its message and
    // not the slow input by keys.
    clock.start();
    expectRefused(w, "数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_LT(clock.elapsed(), 5000);
    // No partial trace is copied when the calculation gives up.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(CliffCutWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // The existing record differs from the typed one in its count, 2 against 3, and has no
    // sections. An overwrite would show in either field checked at the end.
    addRecord(1, "崖-1", {{"土方分段数", "2"}});
    CliffCutWindow* w = threeSegments();
    ASSERT_TRUE(w);
    calculate(w);
    expectDuplicateRefused(w, 2, "崖-1", " 不能有重复编号 ");
    EXPECT_EQ(record("崖-1").at("土方分段数"), "2");
    EXPECT_EQ(record("崖-1").at("1段L(m)"), std::nullopt);
}

}  // namespace
}  // namespace kesta::test

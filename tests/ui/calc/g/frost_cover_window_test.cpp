// FormG5, the frost-protection cover thickness, on a real document: the grid with its cell
// editor, the checks that put the editor on their cell, the worked example with its trace, the
// record with its Null periods and signed temperatures, the reopened record, the unknown
// material and the refused turn-over of the formula.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/g/frost_cover_window.h"
#include "calc/g/g_windows_frost.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::FrostCoverWindow;

const char* const Table = "G5土壤防冻";

// The calculating tests choose a soil and a material, fill the grid, empty dialogs->messages,
// calculate, and then read the caption, the message, the focus or the stored record. Cells hold
// temperatures as magnitudes, while the record holds them with a minus sign and ℃. The expected
// thicknesses agree with h = (0.24·|Σzt| − 0.00006·Σzt²) / k in centimetres with the fraction
// dropped, where k depends on soil and material.
class FrostCoverWindowTest : public CalcFixture<FrostCoverWindow> {
protected:
    FrostCoverWindowTest()
        : CalcFixture({.form = "FormG5", .key = "G5", .table = Table,
                       .registerWindows = calc::g::registerFrostCoverWindow, .activate = true}) {}

    // Clicks a button on its indicator (a click beside a short caption hits nothing).
    static void click(QWidget* w, const QString& name) {
        auto* b = child<QRadioButton>(w, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    static ui::GridCellEditor* editor(FrostCoverWindow* w) { return child<ui::GridCellEditor>(w, "Text表"); }
    // Types a cell through the editor as the user does: the grid's focus opens it on the cell.
    static void typeCell(FrostCoverWindow* w, int row, int column, const QString& value) {
        // The cell is made current before the grid takes the focus, so the editor opens here and
        // not on the cell used before.
        w->grid()->setCurrentCell(row, column);
        w->grid()->setFocus();
        QApplication::processEvents();
        ui::GridCellEditor* e = editor(w);
        // The old content has to go first: the refusal test types "99" over "125", and the two
        // must not be joined.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, value);
        // Leaving the cell ends the edit; this is the step that turns a typed "-15" into "15". The
        // events then run so that a caller can read the grid or calculate straight away.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
    }
    // Label_h shows "_" in a new window, the whole centimetres after a calculation, and an empty
    // text once a result has been discarded.
    static QString caption(FrostCoverWindow* w) { return text(w, "Label_h"); }
};

TEST_F(FrostCoverWindowTest, OpensWithItsGridAndNoChoice) {
    FrostCoverWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "土壤防冻保温覆盖层厚度计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 560);
    ui::FlexGrid* g = w->grid();
    // One heading row and five data rows, matching the five pairs of days and temperature in the
    // record.
    EXPECT_EQ(g->rows(), 6);
    EXPECT_EQ(g->cols(), 3);
    EXPECT_EQ(g->text(0, 1), "土壤防冻时间 z(天)");
    EXPECT_EQ(g->text(0, 2), "期间平均零下气温 t(-℃)");
    EXPECT_EQ(g->text(5, 0), "5");
    EXPECT_EQ(g->columnWidth(1), 1800 / 15);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);
    EXPECT_EQ(caption(w), "_");
    EXPECT_EQ(w->soilClass(), "");
    EXPECT_EQ(w->coverMaterial(), "");
    EXPECT_EQ(text(w, "Option_土壤(3)"), "粘土");
    EXPECT_EQ(text(w, "Option_材料(7)"), "密实土壤");
    EXPECT_EQ(text(w, "Label2"), "注:本计算适用于地下水离覆盖物1米以上。");
    EXPECT_TRUE(savingOff(w));
    // A typed −15 shows its magnitude on leaving the cell.
    typeCell(w, 1, 2, "-15");
    EXPECT_EQ(g->text(1, 2), "15");
    EXPECT_FALSE(editor(w)->isVisible());
}

// The cases follow the order of the checks: soil class, then an empty table, then half-filled rows
// and the temperature range. A row with days but no temperature opens the editor in column 2, the
// reverse case in column 1.
TEST_F(FrostCoverWindowTest, ChecksPutTheEditorOnTheirCell) {
    struct Case {
        std::vector<std::tuple<int, int, const char*>> cells;
        bool choose;
        const char* message;
        const char* title;
        // Zero can stand for "no cell" because row 0 is the heading row and never the target of a
        // check.
        int row, column;  // 0: the focus stays on the compute button
    } cases[] = {
        {{}, false, " 请选择 土壤类别 ", "缺少参数", 0, 0},
        {{}, true, " 请在 土壤防冻时间表中 输入数据 ", "参数错误", 1, 1},
        {{{1, 1, "50"}, {1, 2, "20"}, {2, 1, "30"}}, true, " 缺少 气温(-℃) ", "缺少参数", 2, 2},
        {{{1, 2, "10"}}, true, " 缺少 时间(天) ", "缺少参数", 1, 1},
        {{{1, 1, "50"}, {1, 2, "40.5"}}, true, " 土壤防冻期间平均气温应在 -40℃ 到 0℃ 之间 ", "参数错误", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FrostCoverWindow* w = openNew();
        ASSERT_TRUE(w);
        if (c.choose) {
            click(w, "Option_土壤(3)");
            click(w, "Option_材料(0)");
        }
        // Values go straight into the grid and not through the editor, so an editor found open
        // afterwards was opened by the check.
        for (const auto& [r, col, value] : c.cells) w->grid()->setText(r, col, value);
        // The focus gets a known starting place; the case without a target cell then proves that
        // the check left it there.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        flush();
        // Exactly one message: the first failed check stops the calculation. The assertion also
        // guards the index 0 used below.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        if (c.row) {
            EXPECT_EQ(w->grid()->row(), c.row);
            EXPECT_EQ(w->grid()->col(), c.column);
            EXPECT_TRUE(editor(w)->isOpen());
            EXPECT_EQ(editor(w)->editRow(), c.row);
            EXPECT_EQ(editor(w)->editCol(), c.column);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
        }
        EXPECT_TRUE(savingOff(w));
        // Each case works in a window of its own, so this one is given up before the next is
        // opened.
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(FrostCoverWindowTest, TheExampleIsShownTracedSavedAndReopened) {
    FrostCoverWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_土壤(3)");
    click(w, "Option_材料(0)");
    typeCell(w, 1, 1, "50");
    typeCell(w, 1, 2, "20");
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // Σzt = −50 · 20 = −1000, so h = (240 − 60) / 2.2 = 81.8. The caption shows 81, not 82,
    // because the fraction is cut off and not rounded.
    EXPECT_EQ(caption(w), "81");
    EXPECT_EQ(QApplication::clipboard()->text(), "Σzt=-1000.000; k=2.200; \r; ");
    EXPECT_TRUE(saving(w));
    grab(w, "FormG5.png");
    // Loose soil as cover: k = 1.2 in single precision gives 149.
    click(w, "Option_材料(6)");
    // A new choice of material discards the shown result and blocks saving until the next
    // calculation, so a record cannot pair a material with another one's thickness.
    EXPECT_EQ(caption(w), "");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    // 180 / 1.2 would be exactly 150, but 1.2 in single precision lies slightly above 1.2. The
    // quotient falls just short of 150, and the cut makes it 149.
    EXPECT_EQ(caption(w), "149");
    // The clipboard was not cleared in between; the exact match shows that a calculation replaces
    // the earlier trace and does not append to it.
    EXPECT_EQ(QApplication::clipboard()->text(), "Σzt=-1000.000; k=1.200; \r; ");
    // Back to the first material, since the record below expects 树叶 and 81.
    click(w, "Option_材料(0)");
    calculate(w);
    w->identifierBox()->setText("G5 一");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // Unused rows are stored as Null, not as empty texts or zeros. The temperature typed as 20 is
    // stored as "-20℃", while the days stay a plain number.
    const FieldList expected = {
        {"土壤类别", "粘土"},         {"保温材料", "树叶"},         {"防冻天数 z1", "50"},
        {"平均气温 t1", "-20℃"},     {"防冻天数 z2", "<null>"},    {"平均气温 t2", "<null>"},
        {"防冻天数 z3", "<null>"},    {"平均气温 t3", "<null>"},    {"防冻天数 z4", "<null>"},
        {"平均气温 t4", "<null>"},    {"防冻天数 z5", "<null>"},    {"平均气温 t5", "<null>"},
        {"保温覆盖层厚度 h(cm)", "81"},
    };
    EXPECT_EQ(storedFields("G5 一", &seq), expected);
    EXPECT_EQ(seq, 1);
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "G5 一");
    EXPECT_EQ(shownFields(b).at("保温覆盖层厚度 h(cm)"), "81");
    b->Toolbar_ButtonClick("edit");
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->soilClass(), "粘土");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_材料(0)")->isChecked());
    EXPECT_EQ(w->grid()->text(1, 1), "50");
    // Loading reverses the stored form: "-20℃" loses its sign and unit and becomes "20" in the
    // cell.
    EXPECT_EQ(w->grid()->text(1, 2), "20");
    EXPECT_EQ(caption(w), "81");
    // The loaded result is shown but cannot be saved yet; only a calculation enables that, and
    // editing the identifier does not count as one.
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "b");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(FrostCoverWindowTest, ARecordOfRowsOneAndThreeAndAnUnknownMaterial) {
    // The record leaves out row 2, so there is a gap between filled rows, and names a material
    // that the window has no option for.
    addRecord(3, "R", {{"土壤类别", "亚砂土"}, {"保温材料", "稻草"}, {"防冻天数 z1", "10"}, {"平均气温 t1", "-12.5℃"},
                       {"防冻天数 z3", "20"}, {"平均气温 t3", "-20℃"}, {"保温覆盖层厚度 h(cm)", "40"}});
    FrostCoverWindow* w = fromBook("R", "add");
    ASSERT_TRUE(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 无对应项！ ");
    EXPECT_EQ(w->grid()->text(1, 2), "12.5");
    EXPECT_EQ(w->grid()->text(2, 1), "");
    EXPECT_EQ(w->grid()->text(3, 1), "20");
    // 40 is the stored text, not a fresh result: the calculation further down gives 33.
    EXPECT_EQ(caption(w), "40");
    // The unknown material counts as not chosen: its check speaks.
    dialogs->messages.clear();
    w->calculateButton()->setFocus();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    // The soil class was recognised and passes its check, so the material check is the next to
    // speak.
    EXPECT_EQ(dialogs->messages[0].text, " 请选择 保温材料 ");
    click(w, "Option_材料(0)");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // Σzt = −125 − 400 = −525: (126 − 16.5375) / 3.3 = 33.2.
    EXPECT_EQ(caption(w), "33");
    w->identifierBox()->setText("R2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    const StoredRecord r = record("R2");
    // The sign and unit are put back on saving, and the decimal of 12.5 survives the round trip.
    EXPECT_EQ(r.at("平均气温 t1"), "-12.5℃");
    EXPECT_EQ(r.at("防冻天数 z2"), std::nullopt);
    EXPECT_EQ(r.at("平均气温 t3"), "-20℃");
}

// A Σzt at or below −4000 days · degrees, where the formula gives no thickness, is refused with a
// message of its own; the editor opens on the days of the row with which the sum went beyond
// (125 · 40 = 5000 in row 1; 50 · 40 twice reaches 4000 with row 2). 99 days give 4 cm.
TEST_F(FrostCoverWindowTest, ACoverBeyondTheTurnOfTheFormulaIsRefused) {
    const struct {
        std::vector<std::tuple<int, int, const char*>> cells;
        // The row expected to hold the editor; the column is 1 in both cases.
        int row;
    } cases[] = {
        {{{1, 1, "125"}, {1, 2, "40"}}, 1},
        {{{1, 1, "50"}, {1, 2, "40"}, {2, 1, "50"}, {2, 2, "40"}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        FrostCoverWindow* w = openNew();
        ASSERT_TRUE(w);
        click(w, "Option_土壤(3)");
        click(w, "Option_材料(0)");
        for (const auto& [r, col, value] : c.cells) typeCell(w, r, col, value);
        dialogs->messages.clear();
        calculate(w);
        flush();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text,
                  " 累计负温 Σzt 超出本计算公式的适用范围(Σzt 应大于 -4000 天·℃),请修改防冻时间或气温 ");
        EXPECT_EQ(dialogs->messages[0].title, "参数错误");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        // The sum is built up row by row. In the second case row 1 alone gives −2000 and passes,
        // so the editor must open on row 2.
        EXPECT_EQ(w->grid()->row(), c.row);
        EXPECT_EQ(w->grid()->col(), 1);
        EXPECT_TRUE(editor(w)->isOpen());
        EXPECT_EQ(editor(w)->editRow(), c.row);
        EXPECT_EQ(editor(w)->editCol(), 1);
        EXPECT_EQ(caption(w), "");
        EXPECT_TRUE(savingOff(w));
        // The refused window stays usable: 99 · 40 = 3960 gives (950.4 − 940.896) / 2.2 = 4.32,
        // shown as 4, and saving becomes possible.
        if (c.row == 1) {
            typeCell(w, 1, 1, "99");
            dialogs->messages.clear();
            calculate(w);
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(caption(w), "4");
            EXPECT_TRUE(saving(w));
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(FrostCoverWindowTest, AnArrowAtTheEdgeClearsTheResult) {
    FrostCoverWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_土壤(0)");
    click(w, "Option_材料(0)");
    w->grid()->setText(1, 1, "50");
    w->grid()->setText(1, 2, "20");
    calculate(w);
    // Without a result in place, the checks for a cleared one below would prove nothing.
    ASSERT_TRUE(saving(w));
    w->grid()->setCurrentCell(1, 1);
    w->grid()->setFocus();
    QApplication::processEvents();
    // Down moves and keeps the result; Up from row 1 cannot move and clears it.
    QTest::keyClick(editor(w), Qt::Key_Down);
    EXPECT_TRUE(saving(w));
    // The first Up only returns from row 2 to row 1; the second is the one that meets the edge.
    QTest::keyClick(editor(w), Qt::Key_Up);
    QTest::keyClick(editor(w), Qt::Key_Up);
    EXPECT_EQ(caption(w), "");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(FrostCoverWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // The stored record has a soil class only, so its empty thickness can later show whether the
    // refused save wrote anything.
    addRecord(1, "G5-1", {{"土壤类别", "粘土"}});
    FrostCoverWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_土壤(3)");
    click(w, "Option_材料(0)");
    w->grid()->setText(1, 1, "50");
    w->grid()->setText(1, 2, "20");
    calculate(w);
    expectDuplicateRefused(w, 2, "G5-1", " 不能有重复编号 ");
    // Still Null: the thickness just calculated did not reach the record that already owns the
    // identifier.
    EXPECT_EQ(record(Table, "G5-1").at("保温覆盖层厚度 h(cm)"), std::nullopt);
}

}  // namespace
}  // namespace kesta::test

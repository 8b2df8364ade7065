// The span-side angle sag and spacer window "FormN2" on a real document made from the template:
// opened from the catalogue, its masked angle boxes, the spacer-count list with the bearings
// grid and its editor, the checks, the calculation with its lengths list and trace, the save of
// the record, the record book and the reopening of stored records.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "calc/n/n_windows_spacer_spacing.h"
#include "calc/n/spacer_spacing_window.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "records/record_book.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::n::SpacerSpacingWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;

class SpacerSpacingWindowTest : public CalcFixture<SpacerSpacingWindow> {
protected:
    // The form name here is also the object name that TearDown and spacerWindow look for, so the
    // three have to change together.
    SpacerSpacingWindowTest()
        : CalcFixture({.form = "FormN2", .key = "N2", .table = "N2间隔棒",
                       .registerWindows = [] { calc::n::registerSpacerSpacingWindow(); }, .activate = true,
                       .quietRecordBook = true}) {}
    void TearDown() override {
        // topLevelWidgets returns its list by value, so closing windows does not disturb the loop.
        // The close comes before the base TearDown, so the fixture dismantles its own state after
        // the forms have been told to go.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FormN2") w->close();
        CalcFixture::TearDown();
    }
    // Null when the form is not shown or is of another class, which lets a test assert that a save
    // has closed the window.
    SpacerSpacingWindow* spacerWindow() { return qobject_cast<SpacerSpacingWindow*>(shown("FormN2")); }
};

// findChild searches the whole widget tree by exact object name and gives null when nothing
// matches. The callers use the result unchecked, so a control renamed in the window crashes the
// test rather than failing an expectation.
QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
ui::MaskedAngleBox* angle(QWidget* w, const QString& name) { return w->findChild<ui::MaskedAngleBox*>(name); }
calc::ChoiceList* countList(QWidget* w) { return w->findChild<calc::ChoiceList*>("Combo_间隔棒"); }
ui::FlexGrid* grid(QWidget* w) { return w->findChild<ui::FlexGrid*>("MSFlexGrid1"); }
QTreeWidget* list1(QWidget* w) { return w->findChild<QTreeWidget*>("List1"); }
// Builds the indexed object name of a radio button: group "Option_左端高低" with i = 2 looks up
// "Option_左端高低(2)".
QRadioButton* option(QWidget* w, const char* group, int i) {
    return w->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(group).arg(i));
}

// The headings and the one row of List1.
QStringList headings(QTreeWidget* l) {
    // An emptied list has no columns, so the result is then an empty list.
    QStringList out;
    for (int c = 0; c < l->columnCount(); ++c) out << l->headerItem()->text(c);
    return out;
}
QStringList row(QTreeWidget* l) {
    QStringList out;
    // With no row, or more than one, the empty result makes the comparison fail, and
    // topLevelItem(0) is not dereferenced when it is null.
    if (l->topLevelItemCount() != 1) return out;
    for (int c = 0; c < l->columnCount(); ++c) out << l->topLevelItem(0)->text(c);
    return out;
}

// A span of 400 m seen from a station 200 m beside it and 150 m along from A': A 30 m, B 40 m
// above the station's horizon (the left end lower by 10 m), a sag of 12 m, D sighted at
// mid-span, spacers 70, 140, 210, 280 and 350 m from A'.
void fillWorked(SpacerSpacingWindow* w) {
    box(w, "Text_L")->setText("400");
    box(w, "Text_h")->setText("10");
    // Index 2 is the lower left end, matching A at 30 m against B at 40 m.
    option(w, "Option_左端高低", 2)->click();
    // A' is 250 m from the station (sides 200 and 150), so tan αa = 30/250. B' is 320.156 m away
    // (sides 200 and 250), so tan αb = 40/320.156.
    angle(w, "MaskEdBox_αa")->setFullText("06°50′34″");
    angle(w, "MaskEdBox_αb")->setFullText("07°07′18″");
    angle(w, "MaskEdBox_βb")->setFullText("088°12′36″");
    angle(w, "MaskEdBox_θ")->setFullText("+06°21′57″");
    // Bearings are counted from the direction of A'. The perpendicular to the span lies at
    // atan(150/200) = 36°52′12″, and D is 50 m beyond it: another atan(50/200) = 14°02′10″.
    angle(w, "MaskEdBox_βd")->setFullText("050°54′22″");
    // The count is set before the cells because the grid takes its number of rows from it. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(countList(w)->choose("5"));
    // Degrees, minutes and seconds for each spacer. The first, at 70 m, is 80 m short of the
    // perpendicular: 36°52′12″ − atan(80/200) = 15°04′07″. The fifth, at 350 m, is 200 m past it:
    // 36°52′12″ + 45° = 81°52′12″.
    const char* cells[5][3] = {{"15", "4", "7"}, {"34", "0", "27"}, {"53", "34", "9"}, {"69", "53", "38"}, {"81", "52", "12"}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c) grid(w)->setText(r, c, cells[r - 1][c - 1]);
}

TEST_F(SpacerSpacingWindowTest, OpensWithItsDefaults) {
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "档侧角度法检测弛度和间隔棒间距计算 - " + path + " - 新计算");
    EXPECT_TRUE(option(w, "Option_检测间距", 1)->isChecked());
    // Neither end is preselected, so the user has to say which one is lower when there is a height
    // difference.
    EXPECT_FALSE(option(w, "Option_左端高低", 1)->isChecked());
    EXPECT_FALSE(option(w, "Option_左端高低", 2)->isChecked());
    EXPECT_EQ(countList(w)->chosenText(), "5");
    // One heading row plus a row for each of the five spacers.
    EXPECT_EQ(grid(w)->rows(), 6);
    EXPECT_EQ(grid(w)->cols(), 4);
    const QStringList header = {" i", "度", "分", "秒"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid(w)->text(0, c), header[c]);
    EXPECT_EQ(grid(w)->text(1, 0), " 1");
    EXPECT_EQ(grid(w)->text(5, 0), " 5");
    // The masks differ in width: αa takes two digits of degrees, βb three. θ starts with three
    // digits and no sign, and gets its sign once it is left.
    EXPECT_EQ(angle(w, "MaskEdBox_αa")->fullText(), "00°00′00″");
    EXPECT_EQ(angle(w, "MaskEdBox_βb")->fullText(), "000°00′00″");
    EXPECT_EQ(angle(w, "MaskEdBox_θ")->fullText(), "000°00′00″");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(list1(w)->columnCount(), 0);
    // The keyboard order of the inputs.
    const QStringList order = {"Option_检测间距(1)", "Option_左端高低(1)", "MSFlexGrid1", "Text_L", "Text_h",
                               "Combo_间隔棒", "MaskEdBox_αa", "MaskEdBox_αb", "MaskEdBox_βb", "MaskEdBox_θ",
                               "MaskEdBox_βd", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
}

TEST_F(SpacerSpacingWindowTest, CalculatesTheWorkedSpan) {
    // Tracing is switched on before the window opens; the calculation then puts its intermediate
    // values on the clipboard, where they are read below.
    state->TraceEnabled = true;
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillWorked(w);
    calculate(w);
    flush();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    // The geometry was built with 12 m; the extra millimetre comes from rounding the angles to
    // whole seconds.
    EXPECT_EQ(box(w, "Text_f")->text(), "12.001");
    EXPECT_EQ(headings(list1(w)), (QStringList{"间隔棒号 i", " 1", " 2", " 3", " 4", " 5"}));
    // The first length runs from the left end to spacer 1. Over those 70 m the line falls about
    // 5.2 m, so the straight distance is already 70.19 m and the curve brings it to 70.20 m. Near
    // the lowest part it is almost level, hence 70.01 m.
    EXPECT_EQ(row(list1(w)), (QStringList{"与左侧间隔棒之间导线长度(m)", "70.20", "70.04", "70.01", "70.10", "70.31"}));
    EXPECT_TRUE(saving(w));
    const QString trace = QApplication::clipboard()->text();
    // A'O, BO and the angle at A' return the station of the worked span: 250 m, 320.156 m and
    // atan(200/150), about 53°08′.
    EXPECT_TRUE(trace.startsWith("a=0.029; b=2.322; c=-2397.626; A'O=250.003; BO=320.155; BAO=+53°07′47″; "))
        << trace.toStdString();
    // The last spacer position comes back as 350.002 m against the 350 m it was built from.
    EXPECT_TRUE(trace.endsWith("X5=350.002; g/σ=0.001; \r; ")) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QChar(0)));
    EXPECT_EQ(box(w, "Text_Debug")->text(), "");

    // Any change of an input empties the results and disables saving.
    angle(w, "MaskEdBox_βd")->setFullText("050°54′23″");
    EXPECT_EQ(box(w, "Text_f")->text(), "");
    EXPECT_EQ(list1(w)->columnCount(), 0);
    EXPECT_TRUE(savingOff(w));
}

TEST_F(SpacerSpacingWindowTest, ChecksAndTheirFocus) {
    struct Case {
        const char* name;
        // Applied on top of the complete worked input, so that a single fault is present and the
        // message can be tied to it.
        std::function<void(SpacerSpacingWindow*)> change;
        const char* text;
        const char* title;
        ui::Icon icon;
        const char* focus;
        // The grid cell expected to be current after the failure; not read when the focus goes to
        // an ordinary box.
        int row, column;
    };
    const auto Info = ui::Icon::Information;
    const auto None = ui::Icon::None;
    const Case cases[] = {
        {"h empty", [](auto* w) { box(w, "Text_h")->clear(); }, " 请输入:观测段两端线高差 (如无高差请输入:零) ", "缺参数",
         Info, "Text_h", 0, 0},
        {"l empty", [](auto* w) { box(w, "Text_L")->clear(); }, " 请输入:观测段档距 ", "缺参数", Info, "Text_L", 0, 0},
        {"αa 90°", [](auto* w) { angle(w, "MaskEdBox_αa")->setFullText("90°00′00″"); }, " αa 应小于90度 ", "参数错误",
         None, "MaskEdBox_αa", 0, 0},
        {"βd = βb", [](auto* w) { angle(w, "MaskEdBox_βd")->setFullText("088°12′36″"); }, " βd 应小于 βb ", "参数错误",
         None, "MaskEdBox_βd", 0, 0},
        {"minutes 60", [](auto* w) { grid(w)->setText(3, 2, "60"); }, " β3 的分 应小于60 ", "参数错误", None,
         "MSFlexGrid1", 3, 2},
        {"row left empty",
         [](auto* w) {
             for (int c = 1; c <= 3; ++c) grid(w)->setText(2, c, "");
         },
         " 请输入 β2", "缺少参数", None, "MSFlexGrid1", 2, 1},
        {"equal neighbours", [](auto* w) { grid(w)->setText(4, 1, "53"), grid(w)->setText(4, 2, "34"), grid(w)->setText(4, 3, "9"); },
         " β4 应大于 β3", "参数错误", None, "MSFlexGrid1", 4, 1},
    };
    // A fresh window for each case keeps the change made by one from reaching the next.
    for (const Case& c : cases) {
        SpacerSpacingWindow* w = openNew();
        ASSERT_TRUE(w) << c.name;
        fillWorked(w);
        c.change(w);
        calculate(w);
        flush();
        expectMessage(c.text, c.title, c.icon);
        EXPECT_TRUE(savingOff(w)) << c.name;
        // Read after the flush, since focus changes and the opening of the cell editor may still
        // be queued when the calculation returns.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << c.name;
        // For the grid the focus is in the editor laid over the cell, so the failing cell has to
        // be read from the grid's current row and column.
        if (QString(c.focus) == "MSFlexGrid1") {
            // The editor opens on the cell that failed.
            EXPECT_EQ(focus->objectName(), "Text表") << c.name;
            EXPECT_EQ(grid(w)->row(), c.row) << c.name;
            EXPECT_EQ(grid(w)->col(), c.column) << c.name;
        } else {
            EXPECT_EQ(focus->objectName(), c.focus) << c.name;
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(SpacerSpacingWindowTest, ThetaShowsItsSignOnLeaving) {
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::MaskedAngleBox* theta = angle(w, "MaskEdBox_θ");
    // The box must hold the focus first, otherwise there is nothing to leave and the sign is not
    // written.
    theta->setFocus();
    flush();
    leave(theta);
    // Zero counts as positive, and the three degree digits of the initial text shrink to two to
    // make room for the sign.
    EXPECT_EQ(theta->fullText(), "+00°00′00″");
    theta->setFullText("-05°30′00″");
    // The sign covers the minutes as well: the value is −5.5°, not −5° + 30′ = −4.5°.
    EXPECT_NEAR(theta->radians(), -5.5 * 3.14159265358979 / 180, 1e-15);
    theta->setFocus();
    flush();
    leave(theta);
    EXPECT_EQ(theta->fullText(), "-05°30′00″");
}

TEST_F(SpacerSpacingWindowTest, SpacerCheckShowsAndHidesItsControls) {
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    const char* names[] = {"Label间隔棒", "Combo_间隔棒", "Labelβi", "MSFlexGrid1", "List1"};
    option(w, "Option_检测间距", 2)->click();
    for (const char* n : names) EXPECT_FALSE(w->findChild<QWidget*>(n)->isVisible()) << n;
    // Label_βi is a different control from Labelβi in the list above and stays in view without the
    // spacer check.
    EXPECT_TRUE(w->findChild<QWidget*>("Label_βi")->isVisible());
    option(w, "Option_检测间距", 1)->click();
    for (const char* n : names) EXPECT_TRUE(w->findChild<QWidget*>(n)->isVisible()) << n;

    // The grid follows the count and keeps the texts of the rows that remain.
    grid(w)->setText(2, 1, "12");
    ASSERT_TRUE(countList(w)->choose("3"));
    EXPECT_EQ(grid(w)->rows(), 4);
    EXPECT_EQ(grid(w)->text(2, 1), "12");
    // After a resize the current cell is the degrees of the first spacer, so the cursor cannot be
    // left in a removed row.
    EXPECT_EQ(grid(w)->row(), 1);
    EXPECT_EQ(grid(w)->col(), 1);
}

TEST_F(SpacerSpacingWindowTest, SavesReopensAndRecalculates) {
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillWorked(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    // Typing an identifier leaves saving as it was; the check of an empty one speaks.
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    expectMessage("  请输入:编号  ", "缺少编号", ui::Icon::Information);
    w->identifierBox()->setText("档1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    // The message about the missing identifier has been taken by expectMessage, so an empty queue
    // means the save itself raised none.
    EXPECT_TRUE(dialogs->messages.empty());
    // This save button closes the window once the record is stored.
    EXPECT_FALSE(spacerWindow());

    Fields r = record("档1");
    EXPECT_EQ(r.size(), 75u);
    EXPECT_EQ(r["观测档档距 l(m)"], "400");
    EXPECT_EQ(r["线高差 h(m)"], "10");
    // The choice is stored as a word, not as the index of the radio button.
    EXPECT_EQ(r["左端相对右端"], "较低");
    EXPECT_EQ(r["αa"], "06°50′34″");
    EXPECT_EQ(r["θ"], "+06°21′57″");
    EXPECT_EQ(r["βb"], "088°12′36″");
    EXPECT_EQ(r["架空线弛度 f(m)"], "12.001");
    EXPECT_EQ(r["是否检测间隔棒间距"], "是");
    EXPECT_EQ(r["间隔棒数量"], "5");
    // The cells "15", "4" and "7" are joined into one text, with minutes and seconds padded to two
    // digits.
    EXPECT_EQ(r["β1"], "15°04′07″");
    EXPECT_EQ(r["β5"], "81°52′12″");
    EXPECT_EQ(r["棒间线长1(m)"], "70.20");
    EXPECT_EQ(r["棒间线长5(m)"], "70.31");
    // Bearings and lengths beyond the chosen count are stored as Null, not as empty texts or
    // zeros.
    EXPECT_EQ(r["β6"], std::nullopt);
    EXPECT_EQ(r["棒间线长6(m)"], std::nullopt);
    EXPECT_EQ(r["β30"], std::nullopt);

    // The record book lists it.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "档1");
    std::map<QString, QString> details = shownFields(b);
    EXPECT_EQ(details["架空线弛度 f(m)"], "12.001");
    EXPECT_EQ(details["β4"], "69°53′38″");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    EXPECT_TRUE(dialogs->messages.empty());

    // Reopened: its inputs and stored results, saving disabled; an identifier typed changes nothing.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "档侧角度法检测弛度和间隔棒间距计算 - " + path + " - 档1");
    EXPECT_EQ(box(w, "Text_L")->text(), "400");
    EXPECT_TRUE(option(w, "Option_左端高低", 2)->isChecked());
    EXPECT_EQ(angle(w, "MaskEdBox_βd")->fullText(), "050°54′22″");
    EXPECT_EQ(countList(w)->chosenText(), "5");
    // The stored text "69°53′38″" is split back into its three cells.
    EXPECT_EQ(grid(w)->text(4, 1), "69");
    EXPECT_EQ(grid(w)->text(4, 2), "53");
    EXPECT_EQ(grid(w)->text(4, 3), "38");
    EXPECT_EQ(box(w, "Text_f")->text(), "12.001");
    EXPECT_EQ(row(list1(w)), (QStringList{"与左侧间隔棒之间导线长度(m)", "70.20", "70.04", "70.01", "70.10", "70.31"}));
    EXPECT_TRUE(savingOff(w));
    w->identifierBox()->setText("档1b");
    EXPECT_TRUE(savingOff(w));
    // The original identifier is put back, so the save below rewrites this record and is not taken
    // for a duplicate.
    w->identifierBox()->setText("档1");

    // Recalculated without the spacer check: every spacer field goes Null.
    option(w, "Option_检测间距", 2)->click();
    calculate(w);
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    r = record("档1");
    EXPECT_EQ(r["是否检测间隔棒间距"], "否");
    EXPECT_EQ(r["间隔棒数量"], std::nullopt);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(r["β" + std::to_string(i)], std::nullopt) << i;
        EXPECT_EQ(r["棒间线长" + std::to_string(i) + "(m)"], std::nullopt) << i;
    }
    // The sag does not depend on the spacer bearings, so it is unchanged when they are left out.
    EXPECT_EQ(r["架空线弛度 f(m)"], "12.001");

    // Reopened again: "否" chosen, the spacer controls hidden, the list at 5.
    w = recalculate("档1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(option(w, "Option_检测间距", 2)->isChecked());
    EXPECT_FALSE(grid(w)->isVisible());
    // The count was stored as Null, so the hidden list falls back to its default.
    EXPECT_EQ(countList(w)->chosenText(), "5");
    EXPECT_EQ(box(w, "Text_f")->text(), "12.001");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(SpacerSpacingWindowTest, ALevelSpanSavesAnEmptyLeftEnd) {
    // A typed 0 for h with no left-end choice passes.
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    box(w, "Text_L")->setText("400");
    box(w, "Text_h")->setText("0");
    angle(w, "MaskEdBox_αa")->setFullText("06°50′34″");
    angle(w, "MaskEdBox_αb")->setFullText("07°07′18″");
    angle(w, "MaskEdBox_βb")->setFullText("088°12′36″");
    angle(w, "MaskEdBox_θ")->setFullText("+06°21′57″");
    angle(w, "MaskEdBox_βd")->setFullText("050°54′22″");
    // The angles are those of the worked span, which is not level, so they describe some other
    // station here; the test checks that the input passes and does not compare the sag.
    option(w, "Option_检测间距", 2)->click();
    calculate(w);
    flush();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("平");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // No choice is stored as an empty text, unlike the unused spacer fields, which are Null.
    EXPECT_EQ(record("平")["左端相对右端"], "");
    w = recalculate("平");
    ASSERT_TRUE(w);
    EXPECT_FALSE(option(w, "Option_左端高低", 1)->isChecked());
    EXPECT_FALSE(option(w, "Option_左端高低", 2)->isChecked());
}

TEST_F(SpacerSpacingWindowTest, ADuplicateIdentifierIsRefused) {
    addRecord(1, "档1", {{"是否检测间隔棒间距", "否"}});
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillWorked(w);
    calculate(w);
    // Saving has to be enabled first, so that the refusal comes from the identifier and not from a
    // missing calculation.
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "档1", " 不能有重复编号 ");
}

// A bearing cell shows the same text once left, at the save and once the record is reopened:
// the magnitude of what was typed, though the record stores two digits ("07", "00").
TEST_F(SpacerSpacingWindowTest, TypedBearingsShowTheSameTextOnceLeftAndOnceReopened) {
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillWorked(w);
    // Column 1 is degrees, 2 minutes, 3 seconds. A typed "00" is shown as "0.", and 53 serves as
    // the plain case that stays as typed.
    const struct {
        int row, col;
        const char* typed;
        const char* shown;
    } cells[] = {{1, 3, "07", "7"}, {2, 2, "00", "0."}, {3, 1, "53", "53"}};
    // One editor serves the whole grid, so it is looked up once and moves from cell to cell.
    auto* editor = w->findChild<QLineEdit*>("Text表");
    ASSERT_TRUE(editor);
    for (const auto& c : cells) {
        // The current cell is chosen before the grid takes the focus, since taking the focus opens
        // the editor on that cell.
        grid(w)->setCurrentCell(c.row, c.col);
        grid(w)->setFocus();
        flush();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, c.typed);
        leave(editor);
        EXPECT_EQ(grid(w)->text(c.row, c.col), c.shown) << c.typed;
    }
    calculate(w);
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("档7");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // The shown "7" and "0." are padded to "07" and "00" in the record, so the text in the cell
    // and the text in the field differ.
    EXPECT_EQ(record("档7")["β1"], "15°04′07″");
    EXPECT_EQ(record("档7")["β2"], "34°00′27″");
    w = recalculate("档7");
    ASSERT_TRUE(w);
    // These texts are now rebuilt from the padded record, not kept from typing: "07" has to come
    // back as "7" and "00" as "0.".
    for (const auto& c : cells) EXPECT_EQ(grid(w)->text(c.row, c.col), c.shown) << c.typed;
    // A cell that was never edited comes back as it was filled in.
    EXPECT_EQ(grid(w)->text(4, 2), "53");
}

TEST_F(SpacerSpacingWindowTest, TheBearingEditorClearsAndWritesMagnitudesBack) {
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillWorked(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    // The label in the figure marks the bearing being edited: red while the editor is open, blue
    // once it closes.
    QLabel* figure = w->findChild<QLabel*>("Label_βi");
    grid(w)->setCurrentCell(2, 2);
    grid(w)->setFocus();
    flush();
    auto* editor = w->findChild<QLineEdit*>("Text表");
    ASSERT_TRUE(editor && editor->isVisible());
    // Plain "0", because fillWorked wrote the cell directly and it has not yet passed through the
    // editor.
    EXPECT_EQ(editor->text(), "0");
    EXPECT_EQ(figure->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    editor->selectAll();
    QTest::keyClicks(editor, "-5");
    // Typing alone is enough to discard the results; the check comes before the editor is left and
    // the cell rewritten.
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(box(w, "Text_f")->text(), "");
    leave(editor);
    // The sign is dropped when the value is written back: "-5" becomes "5".
    EXPECT_EQ(grid(w)->text(2, 2), "5");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(figure->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// A sag below zero and angles that no station fits: each ends with its message and shows nothing.
TEST_F(SpacerSpacingWindowTest, FailedCalculationsShowTheirMessages) {
    struct Case {
        const char* name;
        std::function<void(SpacerSpacingWindow*)> change;
        const char* text;
        ui::Icon icon;
    };
    const Case cases[] = {
        {"D above the chord", [](auto* w) { angle(w, "MaskEdBox_θ")->setFullText("+12°00′00″"); },
         " 架空线弛度计算结果小于零，请检查计算参数！-8.819", ui::Icon::None},
        {"negative discriminant",
         [](auto* w) {
             // With both elevations at 1° the distances to A' and B' would have to differ by
             // 300/tan 1°, about 17187 m, which is impossible with the two only 400 m apart, so
             // the quadratic for the station has no real root.
             box(w, "Text_h")->setText("300");
             angle(w, "MaskEdBox_αa")->setFullText("01°00′00″");
             angle(w, "MaskEdBox_αb")->setFullText("01°00′00″");
             angle(w, "MaskEdBox_βb")->setFullText("060°00′00″");
             angle(w, "MaskEdBox_βd")->setFullText("030°00′00″");
             // The worked bearings of spacers 4 and 5 (69° and 81°) lie beyond this βb of 60°, so
             // the spacers are left out to let the calculation itself be reached.
             option(w, "Option_检测间距", 2)->click();
         },
         "数据有误,无法继续计算!", ui::Icon::Information},
    };
    for (const Case& c : cases) {
        SpacerSpacingWindow* w = openNew();
        ASSERT_TRUE(w) << c.name;
        fillWorked(w);
        c.change(w);
        calculate(w);
        flush();
        expectMessage(c.text, "参数错误", c.icon);
        EXPECT_EQ(box(w, "Text_f")->text(), "") << c.name;
        EXPECT_EQ(list1(w)->columnCount(), 0) << c.name;
        EXPECT_TRUE(savingOff(w)) << c.name;
        w->Cmd放弃_Click(2);
        flush();
    }
}

// Two stations seen under whole-second angles (A' at (0, 0), B' at (l, 0), O at (u, v)): at
// (-55, 140) with A 48 m above the horizon and B 35 m lower, f 9.5 at 0.42·l, only the station
// A'O = 150.416 sees B above its horizon, and the sag is shown; at (-80, 120) with A 12 m above
// the horizon and B 60 m higher, f 10 at mid-span, a second station (A'O 284.542 instead of
// 144.222, a sag of 15.676) fits the same angles, and the window refuses.
TEST_F(SpacerSpacingWindowTest, TheSagComesFromTheOneStationTheAnglesAllow) {
    struct Case {
        const char* name;
        const char* l;
        const char* h;
        int leftEnd;  // Option_左端高低: 1 较高, 2 较低
        const char* alphaA;
        const char* alphaB;
        const char* betaB;
        const char* theta;
        const char* betaD;
        const char* sag;  // "" when refused
    };
    const Case cases[] = {
        {"one station", "320", "35", 1, "17°41′55″", "01°51′37″", "048°04′48″", "+05°49′43″", "032°04′53″", "9.501"},
        {"two stations", "300", "60", 2, "04°45′23″", "10°14′30″", "038°47′04″", "+07°01′55″", "028°45′26″", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpacerSpacingWindow* w = openNew();
        ASSERT_TRUE(w);
        // No spacers are involved: the test is about the choice of the station, from which the sag
        // follows.
        option(w, "Option_检测间距", 2)->click();
        box(w, "Text_L")->setText(c.l);
        box(w, "Text_h")->setText(c.h);
        option(w, "Option_左端高低", c.leftEnd)->click();
        angle(w, "MaskEdBox_αa")->setFullText(c.alphaA);
        angle(w, "MaskEdBox_αb")->setFullText(c.alphaB);
        angle(w, "MaskEdBox_βb")->setFullText(c.betaB);
        angle(w, "MaskEdBox_θ")->setFullText(c.theta);
        angle(w, "MaskEdBox_βd")->setFullText(c.betaD);
        calculate(w);
        flush();
        // An empty expected sag marks the case to be refused, which must leave neither a sag nor
        // the possibility to save.
        if (*c.sag) {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(box(w, "Text_f")->text(), c.sag);
            EXPECT_TRUE(saving(w));
        } else {
            expectMessage(" 测站位置不能唯一确定,请检查观测数据或另选测站 ", "参数错误", ui::Icon::None);
            EXPECT_EQ(box(w, "Text_f")->text(), "");
            EXPECT_TRUE(savingOff(w));
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(SpacerSpacingWindowTest, LooksFinished) {
    SpacerSpacingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillWorked(w);
    // Calculated first, so that the picture shows the sag and the lengths list filled in.
    calculate(w);
    grab(w, "spacer_spacing");
}

}  // namespace

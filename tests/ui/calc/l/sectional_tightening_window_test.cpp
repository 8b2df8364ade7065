// The sectional tightening window "FormJ2" on a real document made from the template: opened
// from the catalogue through the common-data gate, its stage layouts, the span grid over the
// work table "档距" (row limit, normalisation), the two steps of the compute button with their
// checks, the span import, the record with its attached table "附属J2档距" & 序号 in one
// transaction, the record book and the recalculation.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <optional>

#include "calc/l/l_windows.h"
#include "calc/l/sectional_tightening_window.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::l::SectionalTighteningWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Row = kesta::test::StoredRow;

// The record table of this window; the 序号 of a record in it is also the number at the end of its
// attached table "附属J2档距".
const char* const Table = "J2多次紧线";

// The window takes the weight, area and modulus of the chosen wire from here, so the stresses and
// temperatures expected below hold for these conductor values. One failure test works on a copy
// with the conductor area set to 0.
Fields commonData() {
    return {
        {"地线型号", "GJ-35"},           {"地线每米自重(N)", "2.8498"},    {"地线截面积(mm2)", "37.17"},
        {"地线弹性模量(MPa)", "181400"}, {"导线型号", "LGJ-240/30"},     {"导线每米自重(N)", "9.0437"},
        {"导线截面积(mm2)", "275.96"},   {"导线弹性模量(MPa)", "73000"}, {"现场最低温度(℃)", "-10"},
        {"降温补偿度数(℃)", "10"},       {"温度间隔(℃)", "5"},           {"计算次数", "3"},
        {"较低温度(℃)", "-20"},          {"较高温度(℃)", "40"},          {"设计院提供资料", "应力表"},
        {"耐张绝缘子串平均重力(N)", "600"}, {"耐张绝缘子串平均长度(m)", "5"},
    };
}

// Towers 1 .. 10 with the span and height difference to the next tower.
std::vector<Row> tenTowers() {
    // The span in a row runs to the next tower: towers 1 to 4 enclose 300, 320 and 280 m, and
    // tower 10 has no span.
    return {{"1", "300", "10"}, {"2", "320", "0"},  {"3", "280", "15"}, {"4", "350", "5"}, {"5", "310", "0"},
            {"6", "290", "20"}, {"7", "400", "30"}, {"8", "260", "0"},  {"9", "330", "12"}, {"10", "", ""}};
}
// The same once the grid has normalised them (a zero below one reads "0.").
std::vector<Row> tenTowersNormalised() {
    // Expected once a compute press has rewritten the cells. Rows that were written by putWork and
    // saved without a further press still equal tenTowers, as in the save test.
    return {{"1", "300", "10"}, {"2", "320", "0."},  {"3", "280", "15"}, {"4", "350", "5"}, {"5", "310", "0."},
            {"6", "290", "20"}, {"7", "400", "30"}, {"8", "260", "0."},  {"9", "330", "12"}, {"10", "", ""}};
}

// The inputs and the ruling span of the three-stage example as a record stores them.
Fields threeStageInputs() {
    // Serves both as the expected fields of a saved calculation and as the content of a record
    // made by hand. The stages end at towers 4, 7 and 10, while the section ends at 9, between the
    // second and the third stage end.
    return {
        {"耐张段起始杆号", "1"},
        {"耐张段结束杆号", "9"},
        {"第一次结束杆号", "4"},
        {"第二次结束杆号", "7"},
        {"第三次结束杆号", "10"},
        {"耐张段代表档距(m)", "322.018"},
        {"张紧对象", "导线"},
        {"架空线线膨胀系数(1/℃)", "0.0000196"},
        {"紧线次数", "3"},
        {"第一次紧线温度(℃)", "5"},
        {"第二次紧线温度(℃)", "15"},
        {"第三次紧线温度(℃)", "25"},
        {"第一段设计水平应力(MPa)", "63.0"},
        {"第二段设计水平应力(MPa)", "58.6"},
        {"第三段设计水平应力(MPa)", "55.9"},
    };
}

// Declared ahead because openComputed in the fixture calls them, while their definitions stand
// below the helper functions they use.
void fillTwoStages(SectionalTighteningWindow* w);
void fillTwoStresses(SectionalTighteningWindow* w);
void fillThreeStages(SectionalTighteningWindow* w);
void fillThreeStresses(SectionalTighteningWindow* w);

// The tests share one path: openNew, putWork for the towers, a fill function for the stages and
// one for the stresses, then two compute presses, the first for the ruling span and the second for
// the results. Changes in between decide which of the two steps has to be repeated, and saving is
// possible after the second one.
class TighteningWindowTest : public CalcFixture<SectionalTighteningWindow> {
protected:
    // The common windows are needed for the gate before a new calculation and for the common-data
    // view that the back button returns to.
    TighteningWindowTest()
        : CalcFixture({.form = "FormJ2", .key = "J2", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerSectionalTighteningWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(commonData());
    }

    // A new calculation over the ten towers, through both steps to its results.
    SectionalTighteningWindow* openComputed(bool threeStages) {
        SectionalTighteningWindow* w = openNew();
        if (!w) return nullptr;
        putWork(w, tenTowers());
        if (threeStages) {
            fillThreeStages(w);
            fillThreeStresses(w);
        } else {
            fillTwoStages(w);
            fillTwoStresses(w);
        }
        // The first press computes the ruling span and the second the results. Neither outcome is
        // checked here, so callers assert the pointer and that saving is on.
        w->Cmd计算_Click();
        w->Cmd计算_Click();
        return w;
    }

    // The work table filled as an import or a reopened record fills it, then shown.
    void putWork(SectionalTighteningWindow* w, const std::vector<Row>& rows) {
        // Writing the rows directly bypasses the limit of 100 rows that applies to typing in the
        // grid, so longer tables can be set up too. The refresh then makes the grid read the new
        // rows.
        replaceRows("档距", rows);
        w->grid()->refresh();
    }
};

// Gives null for an unknown name; set turns that into a test failure, while code that uses the
// pointer directly relies on the name being right.
QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
QWidget* widget(QWidget* w, const QString& name) { return w->findChild<QWidget*>(name); }
// The index is one less than the number of stages: 1 selects two stages and 2 selects three.
QRadioButton* option(QWidget* w, int i) { return w->findChild<QRadioButton*>(QStringLiteral("Option_段数(%1)").arg(i)); }
calc::ChoiceList* wireList(QWidget* w) { return w->findChild<calc::ChoiceList*>("Combo对象"); }
QComboBox* expansion(QWidget* w) { return w->findChild<QComboBox*>("Combo膨胀"); }
// A failed ASSERT leaves this function alone and the test runs on. Setting a text equal to the
// present one signals no change to the window.
void set(QWidget* w, const QString& name, const QString& text) {
    QLineEdit* b = box(w, name);
    ASSERT_TRUE(b) << name.toStdString();
    b->setText(text);
}
QString focusName(QWidget* w) { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
// Three signs together: no ruling span, a hidden stress frame and the button reading 下一步. A window
// filled from a record shows its stress frame although it is in its first step, so this gives
// false there and those tests check the signs one by one.
bool firstStep(SectionalTighteningWindow* w) {
    return w->rulingSpanBox()->text().isEmpty() && !w->stressFrame()->isVisible() &&
           w->calculateButton()->text() == "下一步";
}

// The towers and the wire of the two-stage example: section 1..6, stages 1..4 and 4..7.
void fillTwoStages(SectionalTighteningWindow* w) {
    // The stage option comes first because it decides which boxes are in use. The section end 6
    // lies between the stage ends 4 and 7; beyond 7 the first step would refuse it.
    option(w, 1)->click();
    wireList(w)->choose("导线");
    expansion(w)->setEditText("0.0000196");
    set(w, "Text开始杆号", "1");
    set(w, "Text结束杆号1", "4");
    set(w, "Text结束杆号2", "7");
    set(w, "Text结束杆号段", "6");
}
void fillTwoStresses(SectionalTighteningWindow* w) {
    set(w, "Text温度1", "10");
    set(w, "Text温度2", "20");
    set(w, "Text应力段1", "60");
    set(w, "Text应力段2", "56.3");
}
// The three-stage example: section 1..9, stages 1..4, 4..7, 7..10.
void fillThreeStages(SectionalTighteningWindow* w) {
    // As with two stages, the section has to end between the last two stage ends, here 9 between 7
    // and 10.
    option(w, 2)->click();
    wireList(w)->choose("导线");
    expansion(w)->setEditText("0.0000196");
    set(w, "Text开始杆号", "1");
    set(w, "Text结束杆号1", "4");
    set(w, "Text结束杆号2", "7");
    set(w, "Text结束杆号3", "10");
    set(w, "Text结束杆号段", "9");
}
void fillThreeStresses(SectionalTighteningWindow* w) {
    // The temperatures rise from stage to stage while the stresses fall. A design stress that is
    // higher at the warmer temperature is refused in the second step.
    const char* values[][2] = {{"Text温度1", "5"},       {"Text温度2", "15"},      {"Text温度3", "25"},
                               {"Text应力段1", "63.0"}, {"Text应力段2", "58.6"}, {"Text应力段3", "55.9"}};
    for (const auto& [name, value] : values) set(w, name, value);
}

// ---- opening and the layouts ---------------------------------------------------------------------

TEST_F(TighteningWindowTest, NewCalculationThroughTheGateOpensInTwoStagesAndTheFirstStep) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("J2")->text(0) + " - " + path + " - 新计算");
    EXPECT_TRUE(option(w, 1)->isChecked());
    EXPECT_EQ(w->StageCount, 2);
    EXPECT_TRUE(firstStep(w));
    EXPECT_EQ(w->grid()->dataRows(), 0);
    EXPECT_EQ(w->grid()->captionLabel()->text(), "与下一杆之间的档距及高差表");
    EXPECT_EQ(wireList(w)->chosenText(), "");
    EXPECT_EQ(expansion(w)->currentText(), "");
    // Seven coefficients are on offer but none is preselected, so one has to be chosen or typed
    // before the first step can pass.
    EXPECT_EQ(expansion(w)->count(), 7);
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(w->importButton()->text(), "导入档距高差...");
    EXPECT_EQ(w->toolButton()->text(), "g w f σ H 换算");
    EXPECT_EQ(w->backButton()->text(), "<< 上一步");
    grab(w, "FormJ2-new");

    // The widgets of the third stage, which appear and disappear together with the stage option.
    const QStringList third = {"Label段3",    "Text结束杆号3",  "Text温度3", "Text应力段3",
                               "Label次3",    "Text紧线应力3", "Text高温3", "Text低温3"};
    auto thirdShown = [&](bool on) {
        // (Frame3 is hidden in the first step: its boxes count by their own visibility.)
        for (const QString& n : third) EXPECT_EQ(!widget(w, n)->isHidden(), on) << n.toStdString();
        // The temperature limits of the last tightening have a pair of boxes for either stage
        // count: 高温2 and 低温2 give way to 高温3 and 低温3 when the third stage is on.
        EXPECT_EQ(!widget(w, "Text高温2")->isHidden(), !on);
        EXPECT_EQ(!widget(w, "Text低温2")->isHidden(), !on);
        // The integer divisions give a width of 224 with the third stage and 146 without it.
        EXPECT_EQ(w->rulingSpanBox()->width(), (on ? 3360 : 2190) / 15);
    };
    thirdShown(false);
    // Switching stages keeps the hidden texts and returns to the first step.
    putWork(w, tenTowers());
    fillThreeStages(w);
    fillThreeStresses(w);
    thirdShown(true);
    // Takes the window to its second step, so that the change of the stage option has a step to
    // undo.
    w->Cmd计算_Click();
    ASSERT_FALSE(firstStep(w));
    grab(w, "FormJ2-second-step");
    option(w, 1)->click();
    thirdShown(false);
    EXPECT_TRUE(firstStep(w));
    EXPECT_EQ(w->StageCount, 2);
    option(w, 2)->click();
    thirdShown(true);
    EXPECT_EQ(box(w, "Text结束杆号3")->text(), "10");
    EXPECT_EQ(box(w, "Text应力段3")->text(), "55.9");
    EXPECT_TRUE(firstStep(w));
}

TEST_F(TighteningWindowTest, TheWireComesFromTheCommonLineData) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    // Both wires are chosen in turn, so the second choice has to replace the name, weight, area
    // and modulus left by the first.
    wireList(w)->choose("地线");
    EXPECT_EQ(w->WireTypeName, "GJ-35");
    EXPECT_DOUBLE_EQ(w->WireWeight, 2.8498);
    EXPECT_DOUBLE_EQ(w->WireArea, 37.17);
    EXPECT_DOUBLE_EQ(w->WireModulus, 181400);
    wireList(w)->choose("导线");
    EXPECT_EQ(w->WireTypeName, "LGJ-240/30");
    EXPECT_DOUBLE_EQ(w->WireWeight, 9.0437);
    EXPECT_DOUBLE_EQ(w->WireArea, 275.96);
    EXPECT_DOUBLE_EQ(w->WireModulus, 73000);
    // The coefficient follows the edited text at once; rewriting the text waits until the box
    // loses the focus.
    expansion(w)->setEditText("0.00017");
    EXPECT_DOUBLE_EQ(w->ExpansionCoefficient, 0.00017);
    // The coefficient box is normalised when it is left, as an input box is.
    expansion(w)->setFocus();
    // The box has the focus before the text is set, so moving the focus on counts as leaving it.
    // The sign and the trailing x are dropped: -0.000175x becomes 0.000175.
    expansion(w)->setEditText("-0.000175x");
    box(w, "Text开始杆号")->setFocus();
    EXPECT_EQ(expansion(w)->currentText(), "0.000175");
    EXPECT_DOUBLE_EQ(w->ExpansionCoefficient, 0.000175);
}

// ---- the two steps --------------------------------------------------------------------------------

TEST_F(TighteningWindowTest, TwoStepsComputeTheRulingSpanThenTheResults) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    putWork(w, tenTowers());
    fillTwoStages(w);
    fillTwoStresses(w);
    QApplication::clipboard()->setText("before");
    // Step 1: the ruling span of the section, the stress frame; no result, no saving, no trace.
    w->Cmd计算_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w->rulingSpanBox()->text(), "314.606");
    EXPECT_TRUE(w->stressFrame()->isVisible());
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(box(w, "Text紧线应力1")->text(), "");
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // The ruling spans of the stages come out of the first step as well and are counted from 1.
    // Stage 1 has spans of 300, 320 and 280 m: for level spans sqrt(81720000 / 900) would be
    // 301.330, and the height differences bring it to 301.349.
    EXPECT_NEAR(w->members().StageRulingSpan[1], 301.34937133097515, 1e-9);
    // Step 2: the results, saving, the trace.
    w->Cmd计算_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    // The stress of the earlier stage is computed and shown with two decimals. The last stage
    // repeats its design stress as typed, 56.3 here and 56.30 after the edit below.
    EXPECT_EQ(box(w, "Text紧线应力1")->text(), "59.85");
    EXPECT_EQ(box(w, "Text紧线应力2")->text(), "56.3");
    // The second tightening is planned at 20, and the limits found for it are 15 and 22.
    EXPECT_EQ(box(w, "Text低温2")->text(), "15");
    EXPECT_EQ(box(w, "Text高温2")->text(), "22");
    EXPECT_EQ(box(w, "Text低温3")->text(), "");
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "紧线应力1=59.85; 紧线应力2=56.3; \r; \r; ");
    grab(w, "FormJ2-results");
    // Again without changes: the same results.
    w->Cmd计算_Click();
    EXPECT_EQ(box(w, "Text高温2")->text(), "22");
    EXPECT_TRUE(saving(w));

    // A temperature or a stress only clears the results; the next press is a step 2 again.
    set(w, "Text应力段2", "56.30");
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(box(w, "Text紧线应力1")->text(), "");
    EXPECT_EQ(w->rulingSpanBox()->text(), "314.606");
    EXPECT_TRUE(w->stressFrame()->isVisible());
    w->Cmd计算_Click();
    EXPECT_EQ(box(w, "Text紧线应力2")->text(), "56.30");
    EXPECT_TRUE(saving(w));
    // A tower number or a grid cell sends the window back to its first step; the wire only
    // clears the results.
    struct Change {
        // A single change to a computed window. backToFirstStep tells how far it sets the window
        // back, and with that whether one or two presses are needed to get the results again.
        const char* name;
        std::function<void()> apply;
        bool backToFirstStep;
    };
    // The changes alter no number that counts: 6.0 is still tower 6, and grid row 7 is tower 8,
    // whose span lies beyond the last stage end 7. That is why the upper limit returns to 22 after
    // every change.
    const Change changes[] = {
        {"section end tower", [&] { set(w, "Text结束杆号段", "6.0"); }, true},
        {"a grid cell", [&] { w->grid()->item(7, 1)->setText("261"); }, true},
        {"the wire", [&] { wireList(w)->choose("导线"); }, false},
        {"a temperature", [&] { set(w, "Text温度1", "10.0"); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // A round starts from the results that the presses at the end of the previous one have
        // restored.
        ASSERT_TRUE(saving(w));
        c.apply();
        EXPECT_FALSE(saving(w));
        EXPECT_EQ(box(w, "Text紧线应力1")->text(), "");
        EXPECT_EQ(firstStep(w), c.backToFirstStep);
        EXPECT_EQ(w->stressFrame()->isVisible(), !c.backToFirstStep);
        if (c.backToFirstStep) w->Cmd计算_Click();
        w->Cmd计算_Click();
        EXPECT_TRUE(saving(w));
        EXPECT_EQ(box(w, "Text高温2")->text(), "22");
    }
    // Leaving a box rewrites it: a temperature loses its sign, a design stress keeps it.
    box(w, "Text温度1")->setFocus();
    // The text is set while the box has the focus; passing the focus on is what starts the
    // rewriting.
    box(w, "Text温度1")->setText("-5");
    box(w, "Text应力段1")->setFocus();
    box(w, "Text应力段1")->setText("-5");
    box(w, "Text编号")->setFocus();
    EXPECT_EQ(box(w, "Text温度1")->text(), "5");
    EXPECT_EQ(box(w, "Text应力段1")->text(), "-5");
    // The number behind the text has to follow the rewritten 5, not the -5 that was entered.
    EXPECT_EQ(static_cast<calc::InputBox*>(box(w, "Text温度1"))->value(), 5);
}

TEST_F(TighteningWindowTest, ThreeStagesTakeTheNarrowerSideOfEachStage) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    putWork(w, tenTowers());
    fillThreeStages(w);
    fillThreeStresses(w);
    w->Cmd计算_Click();
    EXPECT_EQ(w->rulingSpanBox()->text(), "322.018");
    w->Cmd计算_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(box(w, "Text紧线应力1")->text(), "63.40");
    EXPECT_EQ(box(w, "Text紧线应力2")->text(), "59.07");
    // The first two stresses are computed, while the third repeats its design value 55.9 as typed.
    EXPECT_EQ(box(w, "Text紧线应力3")->text(), "55.9");
    EXPECT_EQ(box(w, "Text低温3")->text(), "24");
    EXPECT_EQ(box(w, "Text高温3")->text(), "27");
    // With three stages the limits go to the third pair of boxes, 24 to 27 around the planned 25,
    // and the pair for two stages stays empty.
    EXPECT_EQ(box(w, "Text低温2")->text(), "");
    EXPECT_TRUE(saving(w));
    // The trace names the first two stresses for three stages too; the third one, equal to its
    // design value, is not listed.
    EXPECT_EQ(QApplication::clipboard()->text(), "紧线应力1=63.40; 紧线应力2=59.07; \r; \r; ");
    grab(w, "FormJ2-three-stages");
}

TEST_F(TighteningWindowTest, ChecksOfBothStepsInOrderWithMessageTitleAndFocus) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    // One refused press per case on a window they share. With secondStep set, a valid first step
    // runs before the change, since the checks of the wire, temperatures and stresses come after
    // the ruling span. A row of -1 leaves the grid cell unchecked.
    struct Case {
        const char* name;
        std::function<void()> change;  // on the valid two-stage inputs
        bool secondStep;
        const char* text;
        const char* title;
        const char* focus;  // "" : not moved
        int row = -1, column = -1;  // the grid's current cell
    };
    // A case spoils one entry of otherwise valid inputs, so its message shows which check stopped
    // the press. A section end or a stress of 0 counts as not entered. Section end 8 fails because
    // the second stage ends at 7, and σ2 = 61 because it exceeds σ1 = 60 although t2 is warmer.
    const Case cases[] = {
        {"no expansion", [&] { expansion(w)->setEditText(""); }, false, " 请输入: 架空线线膨胀系数(1/℃) ", "缺少参数",
         "Combo膨胀"},
        {"no start", [&] { set(w, "Text开始杆号", ""); }, false, " 请输入开始杆号 ", "缺少参数", "Text开始杆号"},
        {"no section end", [&] { set(w, "Text结束杆号段", "0"); }, false, " 请输入耐张段结束杆号 ", "缺少参数",
         "Text结束杆号段"},
        {"no rows", [&] { putWork(w, {}); }, false, " 请在档距表中输入参数 ", "缺参数", "DBGrid"},
        {"row without tower",
         [&] {
             auto rows = tenTowers();
             // Index 2 is the row of tower 3; the grid has to point at its column 0, where the
             // number is missing.
             rows[2][0] = std::nullopt;
             putWork(w, rows);
         },
         false, " 档距表中缺少杆号 ", "缺参数", "DBGrid", 2, 0},
        {"duplicate tower",
         [&] {
             // Index 8 is the row of tower 9, beyond the last stage end 7, so the search for
             // duplicates covers unused rows too. It compares by value: 2.0 repeats tower 2, and
             // the message calls it 2.
             auto rows = tenTowers();
             rows[8][0] = "2.0";
             putWork(w, rows);
         },
         false, " 杆号 2 重复! ", "检验", "DBGrid"},
        {"start not found", [&] { set(w, "Text开始杆号", "99"); }, false, " 找不到开始杆号“99” ", "参数错误", ""},
        {"stage end before start", [&] { set(w, "Text结束杆号1", "1"); }, false, " 结束杆号1应在开始杆号之后! ",
         "参数错误", "Text结束杆号1"},
        {"section end after stage 2", [&] { set(w, "Text结束杆号段", "8"); }, false,
         " 耐张段结束杆号应在第一段与第二段结束杆号之间 ", "参数不规范", "Text结束杆号段"},
        {"invalid span",
         [&] {
             // Index 4 is the span from tower 5 to tower 6, inside the section. A span of -0
             // counts as zero and is refused; the message names the tower, and the grid goes to
             // the span in column 1.
             auto rows = tenTowers();
             rows[4][1] = "-0";
             putWork(w, rows);
         },
         false, "5 杆档距无效! ", "参数错误", "DBGrid", 4, 1},
        {"no wire", [&] { wireList(w)->setCurrentIndex(-1); }, true, " 请选择张紧架空线 ", "缺少参数", "Combo对象"},
        {"no t2", [&] { set(w, "Text温度2", ""); }, true, " 请输入第二次紧线时的温度 ", "缺少参数", "Text温度2"},
        {"no σ1", [&] { set(w, "Text应力段1", "0"); }, true, " 请输入第一次紧线温度所对应的架空线水平应力 ",
         "缺少参数", "Text应力段1"},
        {"σ2 not smaller when warmer", [&] { set(w, "Text应力段2", "61"); }, true,
         " 设计应力2错误，温度较高时应力应该较小 ", "参数错误", "Text应力段2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases work on one window, so the rows, towers, temperatures and stresses are put
        // back before the next entry is spoilt.
        putWork(w, tenTowers());
        fillTwoStages(w);
        fillTwoStresses(w);
        // Gives the focus a known place, so that a case with an empty focus entry can show that
        // its check moved nothing.
        box(w, "Text编号")->setFocus();
        if (c.secondStep) {
            w->Cmd计算_Click();
            ASSERT_EQ(w->calculateButton()->text(), "进行计算");
        }
        c.change();
        // Cleared after the change and right before the press, so the count of one belongs to this
        // press.
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs->messages[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        const QString expectedFocus = *c.focus ? QString::fromUtf8(c.focus) : QString("Text编号");
        EXPECT_EQ(focusName(w), expectedFocus);
        if (c.row >= 0) {
            EXPECT_EQ(w->grid()->currentRow(), c.row);
            EXPECT_EQ(w->grid()->currentColumn(), c.column);
        }
        EXPECT_FALSE(saving(w));
        EXPECT_EQ(box(w, "Text紧线应力1")->text(), "");
        // A failed first step stays in the first step.
        if (!c.secondStep) {
            EXPECT_TRUE(firstStep(w));
        }
        box(w, "Text编号")->setFocus();
        option(w, 1)->click();
    }
}

TEST_F(TighteningWindowTest, RunTimeFailuresShowTheCalculationMessage) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    // More than 100 rows (an import may bring them).
    std::vector<Row> many;
    // Written directly, 101 rows get past the limit for typed rows and reach the calculation,
    // which ends in its general message and leaves the window in its first step.
    for (int i = 1; i <= 101; ++i) many.push_back({std::to_string(i), "300", "0"});
    putWork(w, many);
    fillTwoStages(w);
    fillTwoStresses(w);
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(firstStep(w));
    w->close();
    flush();
    // A wire without cross-section.
    Fields data = commonData();
    // The data is changed before a new window is opened, so that the window takes up the zero
    // area. The load per cross-section is weight divided by area and cannot be formed from it.
    data["导线截面积(mm2)"] = "0";
    setCommonData(data);
    w = openNew();
    ASSERT_TRUE(w);
    putWork(w, tenTowers());
    fillTwoStages(w);
    fillTwoStresses(w);
    w->Cmd计算_Click();
    // Drops whatever came before, so that the one message counted below belongs to the second
    // press.
    dialogs->messages.clear();
    QApplication::clipboard()->setText("before");
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(box(w, "Text紧线应力1")->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

// ---- the span grid ---------------------------------------------------------------------------------

TEST_F(TighteningWindowTest, GridNormalisesOnLeavingAndTakesAtMostOneHundredTypedRows) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::DataGrid* g = w->grid();
    g->setFocus();
    // Text in the blank row under the data creates a new row: the first entry makes one row of the
    // empty table, and the entry at row 1 further down makes the second.
    g->item(0, 0)->setText("5");
    ASSERT_EQ(g->dataRows(), 1);
    g->item(0, 1)->setText("-320.50");
    g->item(0, 2)->setText("-12");
    g->item(1, 0)->setText("6");
    // Leaving the grid starts the rewriting: -320.50 loses its sign and its last zero and becomes
    // 320.5, and -12 becomes 12. Cells left blank are stored as empty strings.
    box(w, "Text开始杆号")->setFocus();
    flush();
    EXPECT_EQ(tableRows("档距"), (std::vector<Row>{{"5", "320.5", "12"}, {"6", "", ""}}));
    EXPECT_EQ(g->cellText(0, 1), "320.5");

    // 99 rows: one more is typed in; 100: refused.
    std::vector<Row> rows;
    for (int i = 1; i <= 99; ++i) rows.push_back({std::to_string(i), "100", ""});
    putWork(w, rows);
    // Counted from 0, row 99 is the blank row below 99 filled ones, so this entry makes the
    // hundredth. Row 100 would be the next and is refused: no row is added and its text
    // disappears.
    g->item(99, 0)->setText("100");
    EXPECT_EQ(db().rowCount("档距"), 100);
    g->item(100, 0)->setText("101");
    EXPECT_EQ(db().rowCount("档距"), 100);
    EXPECT_EQ(g->dataRows(), 100);
    EXPECT_EQ(g->cellText(100, 0), "");
}

// ---- the import ----------------------------------------------------------------------------------------

TEST_F(TighteningWindowTest, ImportsASpanRun) {
    struct Case {
        const char* name;
        int towers;              // in the common span table
        const char* from;        // export range; nullptr: closed without export
        const char* to;
        std::vector<Row> rows;   // the work table afterwards; empty: unchanged
    };
    const Case cases[] = {
        {"closed without export", 6, nullptr, nullptr, {}},
        {"five towers", 6, "2", "6",
         {{"0002", "102", "0.2"}, {"0003", "103", "0.3"}, {"0004", "104", "0.4"}, {"0005", "105", "0.5"},
          {"0006", "", ""}}},
        // Each tower with the span and height difference of the row before it in the table.
        {"reverse direction", 6, "4", "2", {{"0004", "103", "0.3"}, {"0003", "102", "0.2"}, {"0002", "101", "0.1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tower n of the common table has the span 100 + n and a height difference of n tenths, so
        // an imported row shows which row its values came from: 103 and 0.3 belong to tower 0003.
        putCommonSpans(c.towers);
        // Starting from a computed window shows both outcomes: closing the import without an
        // export keeps the results, and an export clears them.
        SectionalTighteningWindow* w = openComputed(false);
        ASSERT_TRUE(w);
        ASSERT_TRUE(saving(w));
        dialogs->messages.clear();
        importSpans(w->importButton(), c.from, c.to);
        EXPECT_TRUE(dialogs->messages.empty());
        ASSERT_EQ(shown("FormJ2"), w);
        if (c.rows.empty()) {
            // Not the plain rows of putWork, because the compute presses before the import have
            // already rewritten the zeros.
            EXPECT_EQ(tableRows("档距"), tenTowersNormalised());
            EXPECT_EQ(box(w, "Text开始杆号")->text(), "1");
            EXPECT_TRUE(saving(w));
        } else {
            EXPECT_EQ(tableRows("档距"), c.rows);
            EXPECT_EQ(w->grid()->dataRows(), static_cast<int>(c.rows.size()));
            // The import moves the start tower to its first row; the stage and section ends keep
            // what was entered before.
            EXPECT_EQ(box(w, "Text开始杆号")->text(), QString::fromStdString(*c.rows[0][0]));
            EXPECT_EQ(box(w, "Text结束杆号1")->text(), "4");
            EXPECT_EQ(box(w, "Text结束杆号段")->text(), "6");
            EXPECT_TRUE(firstStep(w));
            EXPECT_FALSE(saving(w));
        }
        w->close();
        flush();
        // Closing the window empties the work table, so the next case does not inherit these rows.
        EXPECT_EQ(db().rowCount("档距"), 0);
    }
}

TEST_F(TighteningWindowTest, ImportOfALongRunAndOfTheSameStartTower) {
    putCommonSpans(105);
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    putWork(w, tenTowers());
    fillTwoStages(w);
    set(w, "Text开始杆号", "0001");
    fillTwoStresses(w);
    // The start tower 0001 finds the row of tower 1 by value. It is also the text that the import
    // sets below, so no change of the box is signalled then and the return to the first step
    // cannot depend on one.
    w->Cmd计算_Click();
    ASSERT_FALSE(firstStep(w));
    importSpans(w->importButton(), "1", "105");
    // More than 100 rows arrive; the start tower did not change, yet the window is back in its
    // first step.
    EXPECT_EQ(db().rowCount("档距"), 105);
    EXPECT_EQ(w->grid()->dataRows(), 105);
    EXPECT_TRUE(firstStep(w));

    // Without a common span table the import says so.
    db().deleteTable("公共档距");
    dialogs->messages.clear();
    QTest::mouseClick(w->importButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 数据有误,无法打开导入窗口。 ");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
    EXPECT_EQ(db().rowCount("档距"), 105);
}

// ---- the record ----------------------------------------------------------------------------------------

TEST_F(TighteningWindowTest, SavesTheRecordWithItsAttachedTableAndReloadsIt) {
    {
        // The older record serves two purposes: its 序号 4 makes 5 the number of the next record and
        // its attached table, and its identifier is the duplicate tried first.
        auto rs = db().openRecordset(Table);
        rs->addNew();
        rs->setValue("序号", db::Value(4));
        rs->setValue("编号", db::Value("旧"));
        rs->update();
    }
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    putWork(w, tenTowers());
    fillThreeStages(w);
    fillThreeStresses(w);
    w->Cmd计算_Click();
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w));
    // A duplicate identifier stores nothing, not even the attached table.
    box(w, "Text编号")->setText("旧");
    dialogs->messages.clear();
    w->saveButton(2)->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 不能有重复编号 ");
    EXPECT_EQ(db().rowCount(Table), 1);
    EXPECT_FALSE(db().hasTable("附属J2档距5"));
    // A refused save has to end its transaction, or the following saves would run inside it.
    EXPECT_FALSE(db().inTransaction());
    // Without its work table the attached table cannot be made: the record is not stored either.
    box(w, "Text编号")->setText("甲");
    // Keeps the definition, so that the table can be created again after the failed save.
    const db::TableDef work = db().tableDef("档距");
    db().deleteTable("档距");
    expectFailedSave(w, 2, saveFailureText("找不到输入表 '档距'。"));
    // A fatal failure inside the helper ends the helper and not this test, so it has to be asked
    // for here.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(db().rowCount(Table), 1);
    EXPECT_FALSE(db().hasTable("附属J2档距5"));
    EXPECT_EQ(shown("FormJ2"), w);
    db().createTable(work);
    // The recreated table starts empty. No compute press follows, so the zeros are saved as the
    // plain 0 written here and the attached table equals tenTowers. The results computed earlier
    // have outlasted both failed saves and can still be stored.
    putWork(w, tenTowers());
    w->saveButton(2)->click();
    flush();
    ASSERT_EQ(shown("FormJ2"), nullptr);
    EXPECT_FALSE(db().inTransaction());

    Fields r = record("甲");
    Fields expected = threeStageInputs();
    // Adds the result fields to the inputs; the two sets of names do not overlap. The heading
    // field before the results is stored with a single blank.
    expected.insert({
        {"序号", "5"},
        {"编号", "甲"},
        {"——————计算结果——————", " "},
        {"第一段紧线应力(MPa)", "63.40"},
        {"第二段紧线应力(MPa)", "59.07"},
        {"第三段紧线应力(MPa)", "55.9"},
        {"最后一次紧线最高温度(℃)", "27"},
        {"最后一次紧线最低温度(℃)", "24"},
    });
    for (const auto& [field, value] : expected) EXPECT_EQ(r[field], value) << field;
    // The date depends on the day of the run, so its presence is all that can be checked.
    EXPECT_TRUE(r["计算日期"].has_value());
    EXPECT_EQ(tableRows("附属J2档距5"), tenTowers());

    // The record book lists it with its attached table.
    auto* b = qobject_cast<RecordBookWindow*>(shown("FormA"));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 2);
    const QModelIndex item = b->list1()->model()->index(1, 0);
    ASSERT_EQ(item.data().toString(), "甲");
    b->list1()->setCurrentIndex(item);
    b->List1_ItemClick(item);
    ASSERT_TRUE(b->picGrid()->isVisibleTo(b));
    ASSERT_EQ(b->grid()->rowCount(), 10);
    // Row 6, counted from 0, is tower 7 with its 400 m span.
    EXPECT_EQ(b->grid()->item(6, 1)->text(), "400");

    // The recalculation reloads inputs, results and span table, in its first step.
    b->button("edit")->trigger();
    flush();
    w = qobject_cast<SectionalTighteningWindow*>(shown("FormJ2"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), node("J2")->text(0) + " - " + path + " - 甲");
    // The design stress stored as 63.0 comes back as 63, while the computed 63.40 keeps its two
    // decimals. The ruling span is empty although the record has 322.018, because the first step
    // has to compute it again.
    const std::pair<const char*, const char*> texts[] = {
        {"Text编号", "甲"},          {"Text开始杆号", "1"},        {"Text结束杆号段", "9"},
        {"Text结束杆号1", "4"},      {"Text结束杆号2", "7"},       {"Text结束杆号3", "10"},
        {"Text温度1", "5"},          {"Text温度2", "15"},          {"Text温度3", "25"},
        {"Text应力段1", "63"},       {"Text应力段2", "58.6"},      {"Text应力段3", "55.9"},
        {"Text紧线应力1", "63.40"},  {"Text紧线应力2", "59.07"},   {"Text紧线应力3", "55.9"},
        {"Text高温3", "27"},         {"Text低温3", "24"},          {"Text代表档距段", ""},
    };
    for (const auto& [name, value] : texts) EXPECT_EQ(box(w, name)->text(), QString::fromUtf8(value)) << name;
    EXPECT_TRUE(option(w, 2)->isChecked());
    EXPECT_EQ(wireList(w)->chosenText(), "导线");
    EXPECT_DOUBLE_EQ(w->WireArea, 275.96);
    EXPECT_EQ(expansion(w)->currentText(), "0.0000196");
    // The stress frame is open although the button still reads 下一步, so the reloaded stresses and
    // results are visible before the first press.
    EXPECT_TRUE(w->stressFrame()->isVisible());
    EXPECT_EQ(w->calculateButton()->text(), "下一步");
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(tableRows("档距"), tenTowers());
    EXPECT_EQ(w->grid()->dataRows(), 10);
    grab(w, "FormJ2-recalculation");

    // Recalculated over a shorter span table and saved in place: "序号" kept, the attached
    // table replaced.
    auto rows = tenTowersNormalised();
    // Dropping tower 10 makes tower 9 the last one, so its span has to become blank. The third
    // stage then ends at 9 like the section itself, which the check accepts.
    rows.pop_back();
    rows[8] = {"9", "", ""};
    putWork(w, rows);
    set(w, "Text结束杆号3", "9");
    w->Cmd计算_Click();
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w)) << (dialogs->messages.empty() ? "" : dialogs->messages.back().text.toStdString());
    w->saveButton(3)->click();
    flush();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(db().rowCount(Table), 2);
    r = record("甲");
    EXPECT_EQ(r["序号"], "5");
    EXPECT_EQ(r["第三次结束杆号"], "9");
    EXPECT_EQ(tableRows("附属J2档距5"), rows);
}

TEST_F(TighteningWindowTest, TwoStageRecordLeavesTheThirdStageNullAndReopensItsNumbers) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    putWork(w, tenTowers());
    fillTwoStages(w);
    fillTwoStresses(w);
    // Hidden third-stage texts are not stored.
    set(w, "Text温度3", "30");
    w->Cmd计算_Click();
    w->Cmd计算_Click();
    box(w, "Text编号")->setText("乙");
    w->saveButton(3)->click();
    flush();
    Fields r = record("乙");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["紧线次数"], "2");
    for (const char* f : {"第三次结束杆号", "第三次紧线温度(℃)", "第三段设计水平应力(MPa)", "第三段紧线应力(MPa)"})
        EXPECT_EQ(r[f], std::nullopt) << f;
    // The last stage in use is the second one here, so its stored stress is the design value 56.3
    // as typed.
    EXPECT_EQ(r["第二段紧线应力(MPa)"], "56.3");
    EXPECT_EQ(r["最后一次紧线最高温度(℃)"], "22");
    EXPECT_EQ(r["最后一次紧线最低温度(℃)"], "15");
    // Stored empty temperatures: the first reopens empty, the second as 0.
    {
        auto rs = db().openRecordset(Table);
        rs->moveFirst();
        // The one record is altered directly to get two kinds of missing temperature, an empty
        // string and a null, which the reopened window shows differently.
        rs->edit();
        rs->setValue("第一次紧线温度(℃)", db::Value(""));
        rs->setValue("第二次紧线温度(℃)", db::Value());
        rs->update();
    }
    auto* b = openBook();
    ASSERT_TRUE(b);
    selectAt(b, 0);
    b->button("edit")->trigger();
    flush();
    w = qobject_cast<SectionalTighteningWindow*>(shown("FormJ2"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(option(w, 1)->isChecked());
    EXPECT_EQ(box(w, "Text温度1")->text(), "");
    EXPECT_EQ(box(w, "Text温度2")->text(), "0");
    EXPECT_EQ(box(w, "Text高温2")->text(), "22");
    EXPECT_EQ(box(w, "Text低温2")->text(), "15");
    EXPECT_FALSE(box(w, "Text高温3")->isVisible());
}

TEST_F(TighteningWindowTest, NewCalculationPrefilledFromARecordAddsARecordWithItsOwnSpanTable) {
    // A stored record of three stages with its attached table.
    {
        auto rs = db().openRecordset(Table);
        rs->addNew();
        // Inputs without results: at the end the first stress of this record is still null, which
        // shows that saving the new calculation has not touched it.
        Fields stored = threeStageInputs();
        stored.insert({{"序号", "7"}, {"编号", "存"}});
        for (const auto& [k, v] : stored) rs->setValue(k, db::Value(*v));
        rs->update();
        // The attached table is made by hand from the definition of the work table, without its
        // indexes. Its name has to end in 7, the 序号 of the record above.
        db::TableDef attached = db().tableDef("档距");
        attached.name = "附属J2档距7";
        attached.indexes.clear();
        db().createTable(attached);
        auto a = db().openRecordset("附属J2档距7");
        for (const Row& r : tenTowers()) {
            a->addNew();
            for (int i = 0; i < 3; ++i)
                if (r[static_cast<std::size_t>(i)]) a->setValue(i, db::Value(*r[static_cast<std::size_t>(i)]));
            a->update();
        }
    }
    auto* b = openBook();
    ASSERT_TRUE(b);
    selectAt(b, 0);
    b->button("add")->trigger();
    auto* w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isNewCalculation());
    EXPECT_TRUE(w->windowTitle().endsWith(" - 新计算"));
    EXPECT_EQ(box(w, "Text编号")->text(), "");
    EXPECT_EQ(box(w, "Text结束杆号3")->text(), "10");
    EXPECT_EQ(w->grid()->dataRows(), 10);
    EXPECT_EQ(w->rulingSpanBox()->text(), "");
    EXPECT_EQ(w->calculateButton()->text(), "下一步");
    EXPECT_TRUE(w->stressFrame()->isVisible());
    // The inputs are complete, but nothing computed comes with them as valid, so both presses are
    // needed before saving.
    w->Cmd计算_Click();
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w));
    EXPECT_EQ(box(w, "Text低温3")->text(), "24");
    box(w, "Text编号")->setText("丙");
    w->saveButton(3)->click();
    flush();
    EXPECT_EQ(db().rowCount(Table), 2);
    // The new record gets one past the stored 7, and its attached table the same number. Its zeros
    // were rewritten by the grid, while table 7 keeps the plain ones.
    EXPECT_EQ(record("丙")["序号"], "8");
    EXPECT_EQ(tableRows("附属J2档距8"), tenTowersNormalised());
    EXPECT_EQ(tableRows("附属J2档距7"), tenTowers());
    EXPECT_EQ(record("存")["第一段紧线应力(MPa)"], std::nullopt);
}

TEST_F(TighteningWindowTest, ToolButtonShowsTheFSigmaToolModally) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    QString seen;
    // The handler is set up before the click because a modal window holds the click until it is
    // closed. Closing it in the handler lets the test go on; its name is noted first for the check
    // afterwards.
    test::onModal([&](QWidget* m) {
        seen = m->objectName();
        m->close();
    });
    QTest::mouseClick(w->toolButton(), Qt::LeftButton);
    flush();
    EXPECT_EQ(seen, "Form_fσ");
    EXPECT_EQ(shown("FormJ2"), w);
}

// ---- leaving -------------------------------------------------------------------------------------------

TEST_F(TighteningWindowTest, BackToTheCommonDataViewKeepsEverythingAndClosingEmptiesTheWorkTable) {
    SectionalTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    putWork(w, tenTowers());
    fillTwoStages(w);
    fillTwoStresses(w);
    w->Cmd计算_Click();
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w));
    // Going back hides the window but keeps it: the later comparison finds the same object, with
    // its results, rows and saving state.
    w->backButton()->click();
    flush();
    EXPECT_FALSE(w->isVisible());
    auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->findChild<QPushButton*>("Command1")->isVisible());
    view->Cmd下一步_Click();
    flush();
    ASSERT_EQ(shown("FormJ2"), w);
    EXPECT_EQ(box(w, "Text高温2")->text(), "22");
    EXPECT_EQ(w->grid()->dataRows(), 10);
    EXPECT_TRUE(saving(w));

    // Closing the view another way closes the hidden window, which empties the work table.
    w->backButton()->click();
    flush();
    // A QPointer becomes null when its object is deleted, so it can show that the hidden window is
    // gone. The plain pointer must not be used after that until it is assigned again.
    QPointer<SectionalTighteningWindow> hidden(w);
    ASSERT_TRUE(shown("Form基本2"));
    shown("Form基本2")->close();
    flush();
    EXPECT_TRUE(hidden.isNull());
    EXPECT_EQ(db().rowCount("档距"), 0);
    EXPECT_TRUE(window->isVisible());

    // So does abandoning.
    w = openNew();
    ASSERT_TRUE(w);
    putWork(w, tenTowers());
    w->abandonButton(1)->click();
    flush();
    EXPECT_EQ(db().rowCount("档距"), 0);
    EXPECT_TRUE(shown("FormA"));
}

TEST_F(TighteningWindowTest, AFailedAttachedTableOrRecordFailsTheWholeSaveAndSaysSo) {
    // Counts the saves that went through. It is the number of records expected after a failed
    // save, and it forms the identifier and the 序号 expected of the next good one.
    int saved = 0;
    for (const SaveFault& c : attachedSaveFaults("紧线", "J2", "档距")) {
        SCOPED_TRACE(c.what);
        SectionalTighteningWindow* w = openComputed(true);
        ASSERT_TRUE(w);
        ASSERT_TRUE(saving(w));
        const QString ruling = w->rulingSpanBox()->text();
        ASSERT_FALSE(ruling.isEmpty());
        // For the fault that needs it, an old attached table is held so that the save fails on it.
        // The hold has to last until after the failed save and is then released by hand.
        HeldTable held = c.staleAttachedHeld ? holdStaleAttachedTable("档距", c.attached) : HeldTable{};
        // Taken after the calculation, so the zeros are already rewritten. The same rows are
        // expected in the work table after the failure and in the attached table after the good
        // save.
        const auto work = tableRows("档距");
        ASSERT_EQ(work.size(), tenTowers().size());
        box(w, "Text编号")->setText(c.failingId);
        expectFailedSave(w, 2, saveFailureText(c.description));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(db().rowCount(Table), saved);
        EXPECT_EQ(tableRows("档距"), work);
        expectAttachedUntouched(c);
        // What was entered and computed is all there.
        EXPECT_EQ(box(w, "Text编号")->text(), c.failingId);
        EXPECT_EQ(box(w, "Text结束杆号3")->text(), "10");
        EXPECT_EQ(box(w, "Text应力段2")->text(), "58.6");
        EXPECT_EQ(w->rulingSpanBox()->text(), ruling);
        // With the cause gone, the same save goes through whole.
        held.release();
        // A new identifier is the one entry made before saving again. No compute press is needed,
        // because the failed save has left the results in place and saving on.
        box(w, "Text编号")->setText(QStringLiteral("紧线 %1").arg(++saved));
        w->saveButton(3)->click();
        flush();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(shown("FormJ2"), nullptr);
        EXPECT_EQ(db().rowCount(Table), saved);
        // A failed save uses up no number: the first good save gets 序号 1 although an attempt
        // failed before it.
        EXPECT_EQ(record(QStringLiteral("紧线 %1").arg(saved).toStdString())["序号"], std::to_string(saved));
        EXPECT_EQ(tableRows(c.attached), work);
        window->show();
    }
}

}  // namespace

// FormF3, the load's clearance, on a real document: the window as it opens, the checks through
// the window, the worked example with both obstacle positions and its trace, a negative
// clearance in red, the record with the sag ratio twice, the record book with its printed sheet,
// the recalculation with the stored clearance coloured by its value, and the refused saves.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/f/f_windows_cableway.h"
#include "calc/f/load_clearance_window.h"
#include "platform/print/printer.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "ui/calc/f/cableway_fixture.h"

namespace kesta::test {
namespace {

using calc::f::LoadClearanceWindow;
using records::RecordBookWindow;

// The table that holds this form's records; the fixture gets it below.
const char* const Table = "F3索道对地";

// The worked example in tab order, the obstacle position apart.
const Values Example = {{"Text_L", "300"},   {"Text_h", "20"},   {"Text_h障", "5"},  {"Text_x", "180"},
                        {"Text_Lmax", "500"}, {"Text_e", "10000"}, {"Text_s", "1"},   {"Text_Pc", "2"},
                        {"Text_W承", "20"},   {"Text_W牵", "5"},  {"Text_Pd", "10"},  {"Text_b", "1"},
                        {"Text_c", "1"},      {"Text_So承", "0.05"}, {"Text_h支", "17"}};
// The trace agrees with the inputs: S0 = 0.05 · 300 / 500 = 0.030 and F0 = 0.030 · 300 = 9.000.
// The obstacle position leaves no mark in it. The two "\r; " at its end belong to the expected
// text.
const char* const ExampleTrace = "H承=79.051; dl=0.005; S0=0.030; F0=9.000; fD=14.241; \r; \r; ";

// The record after its head, in table order.
const FieldList ExampleRecord = {
    {"档距 L(m)", "300"}, {"高差 h(m)", "20"}, {"低支架高度 H支架(m)", "17"}, {"最大档档距 Lmax(m)", "500"},
    {"最大档承载索无载中央弛度比", "0.05"}, {"障碍物相对低支架距离 X(m)", "180"},
    {"障碍物相对低支架地面高 H障(m)", "5"}, {"障碍物相对低支架地面高低", "较低"},
    {"承载索弹性模量 E(kN/cm2)", "10000"}, {"承载索截面面积 S(cm2)", "1"}, {"最大单件时行走车自重 Pc(kN)", "2"},
    {"承载索每米重 W承(N/m)", "20"}, {"牵引索每米重 W牵(N/m)", "5"}, {"单件最大荷载 Pd(kN)", "10"},
    {"行走小车高度 b(m)", "1"}, {"货物高度 c(m)", "1"}, {"无载时最大档中央弛度比 So", "0.05"},
    {"——————计算结果——————", " "}, {"货物对地距离 y(m)", "17.76"},
};

// Black and red tell the sign of the clearance; red and blue are the lit and unlit labels of the
// sketch.
const QColor Black(0, 0, 0), Red(255, 0, 0), Blue(0, 0, 255);

class LoadClearanceWindowTest : public CablewayFixture<LoadClearanceWindow> {
protected:
    // The fixture registers the form under this key and table, so its helpers open, store and read
    // FormF3 without naming it again.
    LoadClearanceWindowTest()
        : CablewayFixture({.form = "FormF3", .key = "F3", .table = Table,
                       .registerWindows = calc::f::registerLoadClearanceWindow, .activate = true}) {}

    // A real mouse click on the option button, so the window's own handler runs. Index 1 is 较高 and
    // 2 is 较低.
    static void choose(LoadClearanceWindow* w, int index) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_障碍高低(%1)").arg(index)), Qt::LeftButton);
    }
    // The colour the result box is painted with, read from its palette; it is there to read even
    // while the box is empty.
    static QColor yColour(LoadClearanceWindow* w) { return child<QLineEdit>(w, "Text_y")->palette().color(QPalette::Text); }
};

// Nothing is typed until the window's opening state has been checked, so the blanks found are
// those of a new calculation.
TEST_F(LoadClearanceWindowTest, OpensBlankWithItsCaptionsAndTabOrder) {
    LoadClearanceWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "索道运输货物对地距离计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 430);
    const std::pair<const char*, const char*> captions[] = {
        {"LabelText_L", "档距 L(m):"}, {"LabelText_x", "障碍物距低支架距离 X(m):"},
        {"LabelText_So承", "无载时最大档中央弛度比 So:"}, {"Label障碍高低", "障碍物相对低支架地面:"},
        {"Option_障碍高低(1)", "较高"}, {"Option_障碍高低(2)", "较低"}, {"LabelText_h支", "低支架高度 H支架(m):"},
        {"LabelText_y", "货物对地距离 y(m):"}, {"Label2", "低"}, {"Label3", "高"}, {"Cmd计算", "进行计算"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // Neither option is preselected and the position reads as empty text; the user has to choose,
    // which the checks below rely on in their case with position 0.
    EXPECT_EQ(w->position(), "");
    EXPECT_FALSE(child<QRadioButton>(w, "Option_障碍高低(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_障碍高低(2)")->isChecked());
    EXPECT_TRUE(savingOff(w));
    // The expected order is built from Example, with the identifier first and the button last. The
    // two options come in just before Text_h支, because Example leaves the obstacle position out.
    QStringList order = {"Text编号"};
    for (const auto& [name, value] : Example) {
        if (QString(name) == "Text_h支") order << "Option_障碍高低(1)" << "Option_障碍高低(2)";
        order << name;
    }
    order << "Cmd计算";
    EXPECT_EQ(tabReach(w, order), order);
    // The result box can't be typed into and Tab passes it by, yet it can still be given the
    // focus, as the loop below does to light its label.
    EXPECT_TRUE(child<QLineEdit>(w, "Text_y")->isReadOnly());
    EXPECT_FALSE(child(w, "Text_y")->focusPolicy() & Qt::TabFocus);
    // The labels of the sketch light while their box (or the result) has the focus.
    const std::pair<const char*, const char*> lit[] = {{"Text_L", "Label_L"}, {"Text_h", "Label_H"},
                                                       {"Text_h障", "Label_H障"}, {"Text_x", "Label_x"},
                                                       {"Text_b", "Label_b"}, {"Text_c", "Label_c"},
                                                       {"Text_h支", "Label_H支"}, {"Text_y", "Label_y"}};
    // Each box is entered and left in turn. The events are processed before the colour is read, so
    // that the focus change has reached the label.
    for (const auto& [box, label] : lit) {
        child(w, box)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(child<QLabel>(w, label)->palette().color(QPalette::WindowText), Red) << label;
        leaveBox(w);
        EXPECT_EQ(child<QLabel>(w, label)->palette().color(QPalette::WindowText), Blue) << label;
    }
    // Ten digits are typed and the first eight stay.
    type(child(w, "Text_L"), "1234567890");
    EXPECT_EQ(text(w, "Text_L"), "12345678");
    leaveBox(w);
    // The sign is gone once the box is left: whether the obstacle rises above the support's ground
    // or lies below it is told by the option, not by a negative height.
    type(child(w, "Text_h障"), "-5");
    leaveBox(w);
    EXPECT_EQ(text(w, "Text_h障"), "5");
}

// Each case spoils the complete example in one way and expects a single message, the focus on the
// box at fault, no result and no saving.
TEST_F(LoadClearanceWindowTest, ChecksThroughTheWindow) {
    struct Case {
        int position;   // 0: none chosen
        Values change;  // on the worked example, set as text
        const char* message;
        const char* title;
        ui::Icon icon;
        const char* focus;  // "" when the focus stays on the compute button
    };
    const auto I = ui::Icon::Information;
    // The limits are tried at their edge: Lmax 99 is just below L 100, and X 300 equals L and is
    // refused already. The Lmax case also brings X down to 50, since 180 would break the X rule as
    // well once L is 100. The text "abc" counts as a missing number. The last case differs from
    // the others in its title and has no icon.
    const Case cases[] = {
        {1, {{"Text_L", ""}}, " 请输入: 货物所在档档距 ", "缺参数", I, "Text_L"},
        {1, {{"Text_h", ""}}, " 请输入: 索道两端高差 (如无高差请输入:零) ", "缺参数", I, "Text_h"},
        {1, {{"Text_L", "100"}, {"Text_Lmax", "99"}, {"Text_x", "50"}}, " 最大档的档距 不应小于 货物所在档档距 ", "缺参数", I,
         "Text_Lmax"},
        {1, {{"Text_x", "300"}}, " 障碍物距离 X 应小于 货物所在档档距 ", "缺参数", I, "Text_x"},
        {1, {{"Text_h障", ""}}, " 请输入: 障碍物高度(m) ", "缺参数", I, "Text_h障"},
        {0, {}, " 请选择: 障碍物相对低支架基准面 ", "缺参数", I, ""},
        {2, {{"Text_c", "abc"}}, " 请输入: 货物高度 c(m) ", "缺参数", I, "Text_c"},
        {2, {{"Text_So承", ""}}, " 请输入: 最大档承载索无载中央弛度比 ", "缺少参数", ui::Icon::None, "Text_So承"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LoadClearanceWindow* w = openNew();
        ASSERT_TRUE(w);
        if (c.position) choose(w, c.position);
        // The change comes after the example and overwrites its value; the other way round the
        // example would undo the fault.
        for (const auto& [name, value] : Example) child<QLineEdit>(w, name)->setText(value);
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        // The focus starts on the compute button, so a case that names no box can be told from one
        // that moves the focus.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, c.icon);
        // An empty focus name has the terminating zero as its first character, which selects the
        // compute button.
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        EXPECT_EQ(text(w, "Text_y"), "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

// One window goes through three results before it is saved, and the saved record is then listed,
// printed, reopened and saved again. The steps build on one another, so their order matters.
TEST_F(LoadClearanceWindowTest, WorkedExampleBothPositionsSavedListedPrintedAndRecalculated) {
    LoadClearanceWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example);
    choose(w, 1);
    EXPECT_EQ(w->position(), "较高");
    // A known text on the clipboard proves that the trace found afterwards was put there by this
    // run.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // By hand: support 17, plus the rise 20 · 180 / 300 = 12, less the sag 14.241, less b and c of
    // 1 each, gives 12.759; the obstacle, 5 higher, leaves 7.759, shown as 7.76.
    EXPECT_EQ(text(w, "Text_y"), "7.76");
    EXPECT_EQ(yColour(w), Black);
    EXPECT_EQ(QApplication::clipboard()->text(), ExampleTrace);
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    // A click on the other position discards the result; calculated again, H障 enters below.
    choose(w, 2);
    EXPECT_EQ(w->position(), "较低");
    EXPECT_EQ(text(w, "Text_y"), "");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    // The same 12.759 with the obstacle 5 lower: 17.759, shown as 17.76.
    EXPECT_EQ(text(w, "Text_y"), "17.76");
    EXPECT_TRUE(saving(w));
    // A low support: the load strikes the obstacle.
    typeAll(w, {{"Text_h支", "5"}});
    choose(w, 1);
    calculate(w);
    // The support is 12 lower than in the first run, so 7.759 becomes -4.241.
    EXPECT_EQ(text(w, "Text_y"), "-4.24");
    EXPECT_EQ(yColour(w), Red);
    grab(w, "FormF3");
    // Back to the values to be saved. The black result also shows that the red of the previous run
    // does not stick.
    typeAll(w, {{"Text_h支", "17"}});
    choose(w, 2);
    calculate(w);
    EXPECT_EQ(yColour(w), Black);

    w->identifierBox()->setText("F3 甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The whole field list is compared, order included, so a field added, dropped or moved shows
    // up here.
    EXPECT_EQ(storedRecord("F3 甲", seq), ExampleRecord);
    EXPECT_EQ(seq, 1);

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "F3 甲");
    EXPECT_EQ(shownFields(b).at("货物对地距离 y(m)"), "17.76");
    const QString printed = printedSheet(b);
    for (const char* t : {"F3 甲", "17.76", "较低", "障碍物相对低支架地面高 H障(m)"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(t))) << t;

    b->Toolbar_ButtonClick("edit");
    // The first window closed with the save, so the pointer is replaced by the window the record
    // book has opened.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "索道运输货物对地距离计算 - " + path + " - F3 甲");
    for (const auto& [name, value] : Example) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(w->position(), "较低");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_障碍高低(2)")->isChecked());
    EXPECT_EQ(text(w, "Text_y"), "17.76");
    // The stored result is shown, but saving waits for a new calculation.
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_EQ(text(w, "Text_y"), "17.76");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // Saving a recalculation replaces the record: the count stays 1, and so does the sequence
    // number read below.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(storedRecord("F3 甲", seq), ExampleRecord);
    EXPECT_EQ(seq, 1);
}

// Zero is black, so the red starts below zero. A stored position that is neither of the two
// choices checks no button and reads as empty.
TEST_F(LoadClearanceWindowTest, AStoredClearanceIsColouredByItsValue) {
    struct Case {
        const char* y;
        const char* position;
        QColor colour;
        bool chosen;
    } cases[] = {{"-4.24", "较高", Red, true}, {"7.76", "较高", Black, true}, {"0.00", "其他", Black, false}};
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const std::string id = std::string("R") + std::to_string(++seq);
        // The identifier differs by case, since the records of earlier cases stay in the table.
        addRecord(seq, id, {{"档距 L(m)", "300"}, {"障碍物相对低支架地面高低", c.position}, {"货物对地距离 y(m)", c.y}});
        LoadClearanceWindow* w = recalculate(QString::fromStdString(id));
        ASSERT_TRUE(w);
        EXPECT_EQ(text(w, "Text_y"), c.y);
        EXPECT_EQ(yColour(w), c.colour);
        EXPECT_EQ(w->position(), c.chosen ? c.position : "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

// The sag ratio is stored twice; reopening fills its box from the first of the two fields, what
// the second holds (another number, nothing) notwithstanding.
TEST_F(LoadClearanceWindowTest, TheSagRatioIsReopenedFromItsFirstField) {
    struct Case {
        const char* first;
        const char* second;  // nullptr: Null
    } cases[] = {{"0.04", "0.06"}, {"0.05", nullptr}};
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const std::string id = std::string("S") + std::to_string(++seq);
        FieldList fields = {{"档距 L(m)", "300"}, {"最大档承载索无载中央弛度比", c.first}};
        // Without a second value the field is left out of the record, which leaves it Null.
        if (c.second) fields.emplace_back("无载时最大档中央弛度比 So", c.second);
        addRecord(seq, id, fields);
        LoadClearanceWindow* w = recalculate(QString::fromStdString(id));
        ASSERT_TRUE(w);
        EXPECT_EQ(text(w, "Text_L"), "300");
        EXPECT_EQ(text(w, "Text_So承"), c.first);
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(LoadClearanceWindowTest, OverflowsAndRefusedSaves) {
    // A stored text beyond the double range is reported when the user calculates.
    FieldList stored(ExampleRecord.begin(), ExampleRecord.begin() + 17);
    // The first 17 fields end before the results heading, so the stored record has no clearance.
    // Index 8 is the ninth field.
    stored[8].second = "1E999";  // E
    addRecord(1, "F3-1", stored);
    LoadClearanceWindow* w = recalculate("F3-1");
    ASSERT_TRUE(w);
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(text(w, "Text_y"), "");
    EXPECT_TRUE(savingOff(w));
    // A run that fails puts no trace on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    w->Cmd放弃_Click(2);
    flush();

    // A new calculation under an identifier the table holds already stores nothing.
    w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example);
    choose(w, 2);
    calculate(w);
    ASSERT_TRUE(saving(w));
    // The identifier differs from the stored F3-1 only in its case and is refused all the same.
    expectDuplicateRefused(w, 3, "f3-1", " 不能有重复编号 ");
    // The odd modulus and the missing clearance are still those of the first record, so nothing of
    // the new calculation was written over it. The window keeps its result.
    EXPECT_EQ(record("F3-1").at("承载索弹性模量 E(kN/cm2)"), "1E999");
    EXPECT_EQ(record("F3-1").at("货物对地距离 y(m)"), std::nullopt);
    EXPECT_EQ(text(w, "Text_y"), "17.76");
}

}  // namespace
}  // namespace kesta::test

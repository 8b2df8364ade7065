// FormF4, the cable-crane cableway, on a real document: the window as it opens, the labels of the
// picture while a box is edited, the normalised texts, the checks through the window, the worked
// example with its trace and allowable tensions, a rope above its allowable tension, the record,
// the record book with its printed sheet, the recalculation and the refusals of a save.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QTest>

#include "calc/f/cable_crane_window.h"
#include "calc/f/f_windows_cableway.h"
#include "platform/print/printer.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "ui/calc/f/cableway_fixture.h"

namespace kesta::test {
namespace {

using calc::f::CableCraneWindow;
using records::RecordBookWindow;

// The fixture receives this name as its table, so storedRecord and tableRows(Table) look at the
// same table the window saves to.
const char* const Table = "F4吊车索道";

// The worked example in tab order.
const Values Example = {{"Text_So承", "0.05"}, {"Text_So牵", "0.06"}, {"Text_h", "20"},   {"Text_L", "300"},
                        {"Text_P货", "10"},    {"Text_P车", "2"},     {"Text_W承", "20"}, {"Text_W牵", "5"},
                        {"Text_W升", "3"},     {"Text_P承", "500"},   {"Text_P牵", "100"}, {"Text_P升", "80"},
                        {"Text_n", "2"},       {"Text_Hmax", "30"}};
// The breaking loads P承, P牵 and P升 do not enter these values: the test that lowers P牵 to 50 still
// expects the same three tensions.
const Values Tensions = {{"Text_T承", "88.717"}, {"Text_T牵", "13.017"}, {"Text_T升", "7.950"}};
const Values Allowable = {{"Label_T承", "承载索允许拉力(kN):185.185"},
                          {"Label_T牵", "牵引索允许拉力(kN):25.000"},
                          {"Label_T升", "升降索允许拉力(kN):13.333"}};
// The whole label text is compared, so a number left behind after the colon by an earlier
// calculation fails the check.
const Values BareAllowable = {{"Label_T承", "承载索允许拉力(kN):"},
                              {"Label_T牵", "牵引索允许拉力(kN):"},
                              {"Label_T升", "升降索允许拉力(kN):"}};
// The comparison with the clipboard is exact, down to the carriage returns and the closing blank.
// The cosine can be checked by hand from h = 20 and L = 300: 300 / √(300² + 20²) = 0.998.
const char* const ExampleTrace = "K冲=1.310; cos=0.998; P=17.013; Z1=0.662; βmax=+38°17′28″; \r; \r; ";

// The stored record after the head, in table order: a box left with a value between −1 and 1
// reads "0.05" as typed.
const FieldList ExampleRecord = {
    {"承载索无载中央弛度比", "0.05"},  {"牵引索无载中央弛度比", "0.06"},     {"索道高差 h(m)", "20"},
    {"索道档距 L(m)", "300"},          {"货物重量 P货(kN)", "10"},           {"小车自重 P车(kN)", "2"},
    {"承载索每米重 W承(N/m)", "20"},   {"牵引索每米重 W牵(N/m)", "5"},       {"升降索每米重 W升(N/m)", "3"},
    {"承载索破断拉力 P承(kN)", "500"}, {"牵引索破断拉力 P牵(kN)", "100"},    {"升降索破断拉力 P升(kN)", "80"},
    {"升降滑轮组工作绳数 n", "2"},     {"货物最大升降高度 Hmax(m)", "30"},   {"——————计算结果——————", " "},
    {"承载索最大张力 T承(kN)", "88.717"}, {"牵引索最大张力 T牵(kN)", "13.017"}, {"升降索最大张力 T升(kN)", "7.950"},
};

// Red has two uses in these tests: on a picture label it marks the box being edited, on a result
// box a tension above the allowable one. Blue and black are the resting colours of the picture
// labels.
const QColor Black(0, 0, 0), Red(255, 0, 0), Blue(0, 0, 255);

// Adds to the shared cableway steps what is particular to this window: comparing a list of names
// with their shown texts, reading colours, and checking the state without results. The tests drive
// the window through its boxes and buttons and read back texts, colours, recorded messages, the
// clipboard and the stored rows.
class CableCraneWindowTest : public CablewayFixture<CableCraneWindow> {
protected:
    CableCraneWindowTest()
        : CablewayFixture({.form = "FormF4", .key = "F4", .table = Table,
                       .registerWindows = calc::f::registerCableCraneWindow, .activate = true}) {}

    // Result boxes and labels are both read through text, so Tensions and Allowable can share this
    // loop. The name is added to a failure because the loop would otherwise not tell which entry
    // differed.
    static void expectShown(CableCraneWindow* w, const Values& values) {
        for (const auto& [name, value] : values) EXPECT_EQ(text(w, name), value) << name;
    }
    // A line edit draws its text with the Text role of the palette, while a label uses WindowText.
    // Reading the wrong role would miss the colour change, hence two helpers.
    static QColor textColour(CableCraneWindow* w, const char* name) {
        return child<QLineEdit>(w, name)->palette().color(QPalette::Text);
    }
    static QColor labelColour(CableCraneWindow* w, const char* name) {
        return child<QLabel>(w, name)->palette().color(QPalette::WindowText);
    }
    // Every result empty and the allowable labels bare.
    static void expectCleared(CableCraneWindow* w) {
        // Only the names of Tensions are used here; the expected text is empty for each of them.
        for (const auto& [name, value] : Tensions) EXPECT_EQ(text(w, name), "") << name;
        expectShown(w, BareAllowable);
        // Saving belongs to the cleared state: without results on show there must be nothing to
        // store.
        EXPECT_TRUE(savingOff(w));
    }
    // The window with the worked example typed and calculated.
    CableCraneWindow* calculated() {
        CableCraneWindow* w = openNew();
        // The ASSERT macros need a function returning void, so a failed opening is handed on as
        // null and the calling test has to assert on the pointer.
        if (!w) return nullptr;
        typeAll(w, Example);
        calculate(w);
        return w;
    }
};

TEST_F(CableCraneWindowTest, OpensBlankWithItsCaptionsLabelsAndTabOrder) {
    CableCraneWindow* w = openNew();
    ASSERT_TRUE(w);
    // A new calculation ends its title with "新计算"; a recalculation shows the identifier of the
    // record in that place.
    EXPECT_EQ(w->windowTitle(), "缆索吊车式索道设计计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 440);
    const std::pair<const char*, const char*> captions[] = {
        {"LabelText_So承", "承载索无载中央弛度比:"}, {"LabelText_h", "索道高差 h(m):"},
        {"LabelText_L", "索道档距 L(m):"},             {"LabelText_P货", "货物重量 P货(kN):"},
        {"LabelText_n", "升降滑轮组工作绳数 n:"},      {"LabelText_Hmax", "货物最大升降高度 Hmax(m):"},
        {"LabelText_T承", "承载索最大张力 T承(kN):"},   {"LabelText_T升", "升降索最大张力 T升(kN):"},
        {"Cmd计算", "进行计算"}, {"Cmd保存(2)", "查看以前记录"}, {"Cmd保存(3)", "返回到目录"},
        {"Cmd放弃(1)", "查看计算记录"}, {"Cmd放弃(2)", "返回到目录"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    EXPECT_EQ(child<QGroupBox>(w, "Frame1")->title(), "放弃计算 并");
    EXPECT_EQ(child<QGroupBox>(w, "Frame2")->title(), "保存计算结果 并");
    expectCleared(w);
    // The labels of the picture: the dimensions blue, the ropes black.
    QWidget* picture = child(w, "Picture1");
    ASSERT_TRUE(picture);
    const std::tuple<const char*, const char*, QColor> labels[] = {
        {"Label_h", "h", Blue},          {"Label_L", "L", Blue},          {"Label_Hmax", "Hmax", Blue},
        {"Label_承载索", "承载索", Black}, {"Label_牵引索", "牵引索", Black}, {"Label_升降索", "升降索", Black}};
    for (const auto& [name, caption, colour] : labels) {
        // The search starts at the picture and not at the window, so a label of the right name
        // placed outside the picture is not found.
        auto* l = child<QLabel>(picture, name);
        ASSERT_TRUE(l) << name;
        EXPECT_EQ(l->text(), caption);
        EXPECT_EQ(l->palette().color(QPalette::WindowText), colour) << name;
    }
    // Tab: the identifier, the fourteen inputs, the compute, save and abandon buttons.
    QStringList order = {"Text编号"};
    // The expected order is taken from Example itself, so rearranging that list changes what this
    // test demands.
    for (const auto& [name, value] : Example) order << name;
    order << "Cmd计算" << "Cmd保存(2)" << "Cmd保存(3)" << "Cmd放弃(1)" << "Cmd放弃(2)";
    EXPECT_EQ(tabReach(w, order), order);
    for (const auto& [name, value] : Tensions) {
        // Results can be neither overtyped nor reached by Tab, so the order above passes them by.
        EXPECT_TRUE(child<QLineEdit>(w, name)->isReadOnly()) << name;
        EXPECT_FALSE(child(w, name)->focusPolicy() & Qt::TabFocus) << name;
    }
    // What typing may enter.
    const std::tuple<const char*, const char*, const char*> limits[] = {
        {"Text编号", "123456789012345", "12345678901234"}, {"Text_So承", "0.123456789", "0.12345"},
        {"Text_h", "1234567890", "12345678"},              {"Text_n", "123", "12"}};
    for (const auto& [name, typed, kept] : limits) {
        // The boxes are still blank at this point, so the kept text comes from this typing alone.
        // The cut is by length: 14 characters for the identifier, 7 for the sag ratio with its
        // point counted, 8 for h and 2 for n.
        type(child(w, name), typed);
        EXPECT_EQ(text(w, name), kept) << name;
    }
}

TEST_F(CableCraneWindowTest, EditingABoxLightsItsLabelAndLeavingNormalisesTheText) {
    CableCraneWindow* w = openNew();
    ASSERT_TRUE(w);
    // The cases cover the rewriting rules: a sign is dropped (-20 gives 20), trailing letters are
    // cut (300abc gives 300), the rope count is cut to a whole number (2.7 gives 2) and becomes 0
    // when empty, and other notations are written out (.05 gives 0.05, 1e1 gives 10).
    struct Case {
        const char* box;
        const char* typed;
        const char* label;  // "" for none
        // The colour the label must return to on leaving the box: blue for a dimension, black for
        // a rope.
        QColor rest;
        const char* left;   // the text after leaving
    } cases[] = {
        {"Text_h", "-20", "Label_h", Blue, "20"},
        {"Text_L", "300abc", "Label_L", Blue, "300"},
        {"Text_W承", "20", "Label_承载索", Black, "20"},
        {"Text_P牵", "-100", "Label_牵引索", Black, "100"},
        {"Text_n", "2.7", "Label_升降索", Black, "2"},
        {"Text_n", "", "Label_升降索", Black, "0"},
        {"Text_Hmax", "30", "Label_Hmax", Blue, "30"},
        {"Text_So承", ".05", "", Black, "0.05"},
        {"Text_P货", "1e1", "", Black, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = child<QLineEdit>(w, c.box);
        // Text_n occurs in two cases running; without the clearing, the second would start from
        // the "2" left by the first instead of from an empty box.
        box->clear();
        type(box, c.typed);
        // The label is expected red in the case with nothing typed as well. Boxes without a label
        // skip the check.
        if (*c.label) EXPECT_EQ(labelColour(w, c.label), Red);
        leaveBox(w);
        EXPECT_EQ(box->text(), c.left);
        if (*c.label) EXPECT_EQ(labelColour(w, c.label), c.rest);
    }
    // The value of the rewritten text is used: h = 20 as in the worked example.
    typeAll(w, Example);
    // Typing the whole example first undoes what the cases left in the boxes, so h is the only
    // input that arrives with a sign.
    typeAll(w, {{"Text_h", "-20"}});
    calculate(w);
    expectShown(w, Tensions);
}

TEST_F(CableCraneWindowTest, ChecksThroughTheWindow) {
    struct Case {
        Values change;  // on the worked example, set as text
        const char* message;
        const char* title;
        ui::Icon icon;
        const char* focus;
    };
    const auto I = ui::Icon::Information;
    const auto N = ui::Icon::None;
    // The case with P车 at 0 and W承 empty has two unusable inputs but expects one message, so the
    // checks stop at the first failure. An input of "abc" counts as missing, and a So牵 of 0.05
    // equal to So承 is refused because it has to be greater.
    const Case cases[] = {
        {{{"Text_h", ""}}, " 请输入: 索道悬挂点高差 h(m) (无高差时请输入零) ", "缺参数", I, "Text_h"},
        {{{"Text_L", "abc"}}, " 请输入: 索道档距 L(m) ", "缺参数", I, "Text_L"},
        {{{"Text_P车", "0"}, {"Text_W承", ""}}, " 请输入: 小车自重 P车(kN) ", "缺参数", I, "Text_P车"},
        {{{"Text_n", ""}}, " 请输入: 升降滑轮组工作绳数 n ", "缺参数", I, "Text_n"},
        {{{"Text_Hmax", "0"}}, " 请输入: 货物最大升降高度 Hmax(m) ", "缺参数", I, "Text_Hmax"},
        {{{"Text_So承", ""}}, " 请输入: 承载索无载中央弛度比 ", "缺少参数", N, "Text_So承"},
        {{{"Text_So牵", "0.05"}}, " 牵引索中央弛度比 应大于 承载索中央弛度比 ", "缺少参数", N, "Text_So牵"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CableCraneWindow* w = openNew();
        ASSERT_TRUE(w);
        // The texts are set directly because typing and leaving a box would rewrite them: an empty
        // Text_n, for example, would become "0" before the check saw it.
        for (const auto& [name, value] : Example) child<QLineEdit>(w, name)->setText(value);
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        // The focus starts on the button, so finding it in the faulty box afterwards proves that
        // the check moved it there.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        // This has to be an ASSERT, since the lines below read the first message and would run
        // past the end of an empty list.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, c.icon);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        expectCleared(w);
        // Index 2 is the "返回到目录" button of the abandon group. Each case leaves its window this way
        // before the next one opens a fresh one.
        w->Cmd放弃_Click(2);
        flush();
    }
    // A level span typed as "0" is calculated.
    CableCraneWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example);
    typeAll(w, {{"Text_h", "0"}});
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // An empty h is refused in the first case, while "0" is a valid height. The tension differs
    // from the 88.717 reached with 20 m, which shows that h took part in the calculation.
    EXPECT_EQ(text(w, "Text_T承"), "87.728");
    EXPECT_TRUE(saving(w));
}

TEST_F(CableCraneWindowTest, WorkedExampleIsShownTracedSavedListedPrintedAndRecalculated) {
    CableCraneWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example);
    // The marker text makes sure that the trace found later was put on the clipboard by this
    // calculation.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    expectShown(w, Tensions);
    expectShown(w, Allowable);
    for (const auto& [name, value] : Tensions) EXPECT_EQ(textColour(w, name), Black) << name;
    EXPECT_EQ(QApplication::clipboard()->text(), ExampleTrace);
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormF4");
    // A new identifier keeps the results; an input change discards them.
    w->identifierBox()->setText("F4 例");
    EXPECT_TRUE(saving(w));
    typeAll(w, {{"Text_P车", "3"}});
    expectCleared(w);
    // The record is compared with ExampleRecord further down, so P车 has to be 2 again and the
    // results calculated anew before the save.
    typeAll(w, {{"Text_P车", "2"}});
    calculate(w);
    expectShown(w, Allowable);

    // Save button 2 is "查看以前记录": it stores the record and leads to the record book, which the test
    // picks up through book().
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // storedRecord sets this only when it finds the identifier, so a value of 0 afterwards would
    // mean that no record was stored.
    long long seq = 0;
    EXPECT_EQ(storedRecord("F4 例", seq), ExampleRecord);
    EXPECT_EQ(seq, 1);

    // The record book lists it and prints it as a record sheet.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "F4 例");
    const auto fields = shownFields(b);
    EXPECT_EQ(fields.at("承载索最大张力 T承(kN)"), "88.717");
    EXPECT_EQ(fields.at("升降滑轮组工作绳数 n"), "2");
    const QString printed = printedSheet(b);
    for (const char* t : {"F4 例", "88.717", "13.017", "7.950", "0.06", "货物最大升降高度 Hmax(m)"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(t))) << t << " in " << printed.toStdString();

    // The recalculation shows the stored inputs and results, the allowable labels bare and
    // saving off until the next calculation; its save edits the record in place.
    b->Toolbar_ButtonClick("edit");
    // The window used so far has closed with its save; the pointer has to be fetched again before
    // it is used.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "缆索吊车式索道设计计算 - " + path + " - F4 例");
    EXPECT_EQ(w->identifierBox()->text(), "F4 例");
    expectShown(w, Example);
    expectShown(w, Tensions);
    expectShown(w, BareAllowable);
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    expectShown(w, Allowable);
    EXPECT_TRUE(saving(w));
    // Save button 3 is "返回到目录", so this save ends at the main window, which the last line of the
    // test expects to be visible.
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // One record with sequence number 1 shows that the save changed the existing row and did not
    // append a second one.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(storedRecord("F4 例", seq), ExampleRecord);
    EXPECT_EQ(seq, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CableCraneWindowTest, ARopeAboveItsAllowableTensionIsRedAndKeepsSavingOff) {
    CableCraneWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example);
    // Half the breaking load halves the allowable tension from 25.000 to 12.500, just below the
    // 13.017 the rope carries. The other two ropes stay within their limits, so a single box turns
    // red.
    typeAll(w, {{"Text_P牵", "50"}});
    QApplication::clipboard()->clear();
    calculate(w);
    expectShown(w, Tensions);
    EXPECT_EQ(text(w, "Label_T牵"), "牵引索允许拉力(kN):12.500");
    EXPECT_EQ(textColour(w, "Text_T承"), Black);
    EXPECT_EQ(textColour(w, "Text_T牵"), Red);
    EXPECT_EQ(textColour(w, "Text_T升"), Black);
    EXPECT_TRUE(savingOff(w));
    // The trace is still handed over.
    EXPECT_EQ(QApplication::clipboard()->text(), ExampleTrace);
    // A new identifier does not enable saving.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(savingOff(w));
    // Clear keeps the colours; the next admissible calculation turns the rope black again.
    typeAll(w, {{"Text_P牵", "100"}});
    // The input change discards the result text but not the colour of its box, so red on an empty
    // box is expected until the next calculation sets it.
    EXPECT_EQ(textColour(w, "Text_T牵"), Red);
    calculate(w);
    EXPECT_EQ(textColour(w, "Text_T牵"), Black);
    EXPECT_TRUE(saving(w));
}

TEST_F(CableCraneWindowTest, ANumberBeyondTheRangeIsARunTimeFailure) {
    // A stored text beyond the double range reaches the box unchanged; typed, it would be
    // emptied on leaving the box.
    FieldList stored(ExampleRecord.begin(), ExampleRecord.begin() + 14);
    // Index 3 is the span L in the order of ExampleRecord; the fourteen entries copied are the
    // inputs, without the separator row and the results. 1E999 exceeds the largest double, about
    // 1.8E308.
    stored[3].second = "1E999";
    addRecord(1, "大", stored);
    struct Case {
        const char* what;
        // Each case brings its own way to a window, from a stored record or by typing. Either may
        // return null, which the loop asserts on.
        std::function<CableCraneWindow*()> open;
    } cases[] = {
        {"a stored span beyond the range", [this] { return recalculate("大"); }},
        {"a span whose square overflows", [this] {
             CableCraneWindow* w = openNew();
             if (w) {
                 typeAll(w, Example);
                 // 1E200 still fits a double, but its square, 1E400, does not, so the failure
                 // arises inside the calculation and not when the text is read.
                 child<QLineEdit>(w, "Text_L")->setText("1E200");
             }
             return w;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CableCraneWindow* w = c.open();
        ASSERT_TRUE(w);
        w->calculateButton()->setFocus();
        QApplication::clipboard()->setText("before");
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
        EXPECT_EQ(dialogs->messages[0].title, "参数错误");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        expectCleared(w);
        // The marker is still there: a calculation that fails hands over no trace.
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(CableCraneWindowTest, SavesThatAreRefusedStoreNothing) {
    // The existing record holds one span of 100 and no results, so a refused save that wrote into
    // it after all would show in either field.
    addRecord(1, "F4-1", {{"索道档距 L(m)", "100"}});
    CableCraneWindow* w = calculated();
    ASSERT_TRUE(w);
    // If saving were off already, the refusals below would prove nothing about the identifier
    // checks.
    ASSERT_TRUE(saving(w));
    // No identifier.
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请输入:编号  ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少编号");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(QApplication::focusWidget(), w->identifierBox());
    // The refusal must leave the same window open, since the loop below goes on using its results.
    ASSERT_EQ(shown(), w);
    // An identifier the table holds already, in another letter case too.
    for (const char* id : {"F4-1", "f4-1"}) {
        SCOPED_TRACE(id);
        expectDuplicateRefused(w, 2, id, " 不能有重复编号 ");
        EXPECT_EQ(tableRows(Table).size(), 1u);
        EXPECT_EQ(record("F4-1").at("索道档距 L(m)"), "100");
        // A field without a value reads as nullopt. Together with the unchanged row count this
        // shows that the refused save neither added a row nor filled the existing one.
        EXPECT_EQ(record("F4-1").at("承载索最大张力 T承(kN)"), std::nullopt);
        expectShown(w, Tensions);
        // Results and saving survive the refusal, so another identifier can be entered and saved
        // without calculating again.
        EXPECT_TRUE(saving(w));
    }
}

}  // namespace
}  // namespace kesta::test

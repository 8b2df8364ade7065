// FormG9, the leg-top check, on a real document: the tower type and its hidden y boxes, the
// checks through the window, the worked examples with their trace, the lines of the sketch, the
// record (Null y fields for a tension tower), the record book and its report, and the
// recalculation of a stored record.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include "calc/g/g_windows_foundation_checks.h"
#include "calc/g/leg_top_check_window.h"
#include "platform/report/report.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::LegTopCheckWindow;
using records::RecordBookWindow;

// The fixture gets this record table, and the duplicate test reads it back by name.
const char* const Table = "G9不等高基础";
using Values = std::vector<std::pair<const char*, const char*>>;

// Listed leg by leg, then the elevations, which is also the tab order of the boxes. The four legs
// differ in every dimension, so swapping two of them would change the distances. Ha is 0 on
// purpose: an elevation may be zero, while a half root opening may not.
const Values StraightInputs = {{"Text_Lax", "3"},   {"Text_Lay", "4"},   {"Text_Lbx", "3.2"}, {"Text_Lby", "4.1"},
                               {"Text_Lcx", "3.1"}, {"Text_Lcy", "3.9"}, {"Text_Ldx", "2.9"}, {"Text_Ldy", "4.2"},
                               {"Text_Ha", "0"},    {"Text_Hb", "0.5"},  {"Text_Hc", "1"},    {"Text_Hd", "0.3"}};
// Each distance is the square root of three squares. Along y, A and B lie on opposite sides: 4 +
// 4.1 = 8.1. Along x they differ by 3.2 − 3 = 0.2, and in height by 0.5. The sum 65.61 + 0.04 +
// 0.25 = 65.90 gives Dab = 8.118. For the diagonal AC the openings add up on both axes: 6.1² +
// 7.9² + 1² = 100.62, so Dac = 10.031.
const Values StraightResults = {{"Text_Dab", "8.118"}, {"Text_Dbc", "6.323"},  {"Text_Dcd", "8.133"},
                                {"Text_Dad", "5.911"}, {"Text_Dac", "10.031"}, {"Text_Dbd", "10.302"}};
// No y values here, because the y boxes are hidden for a tension tower. The expected distances
// come out when each leg's x value serves for y as well.
const Values TensionInputs = {{"Text_Lax", "5"}, {"Text_Lbx", "5"}, {"Text_Lcx", "5.2"}, {"Text_Ldx", "4.8"},
                              {"Text_Ha", "0"},  {"Text_Hb", "0"},  {"Text_Hc", "0.6"},  {"Text_Hd", "0"}};
// Worked with y = x: Dbc has 5 + 5.2 = 10.2 along x, 0.2 along y and 0.6 in height, so the root of
// 104.04 + 0.04 + 0.36 is 10.220. Dab has equal legs at equal height and is exactly 10, which also
// shows that three decimals are kept.
const Values TensionResults = {{"Text_Dab", "10.000"}, {"Text_Dbc", "10.220"}, {"Text_Dcd", "10.026"},
                               {"Text_Dad", "9.802"},  {"Text_Dac", "14.437"}, {"Text_Dbd", "13.859"}};
// The boxes that a tension tower hides. Their captions, listed next, must hide and show with them.
const char* const YBoxes[] = {"Text_Lay", "Text_Lby", "Text_Lcy", "Text_Ldy"};
// These names have no underscore: LabelLay is the caption beside the input box, while Label_Lay is
// the letter in the sketch, which stays visible.
const char* const YCaptions[] = {"LabelLay", "LabelLby", "LabelLcy", "LabelLdy"};

// The record of each worked example after the head, in writer order ("<null>" for Null).
const FieldList StraightRecord = {
    {"铁塔类型", "直线塔"},
    {"角钢A顶端x轴半根开 Lax(m)", "3"},   {"角钢B顶端x轴半根开 Lbx(m)", "3.2"},
    {"角钢C顶端x轴半根开 Lcx(m)", "3.1"}, {"角钢D顶端x轴半根开 Ldx(m)", "2.9"},
    {"角钢A顶端y轴半根开 Lay(m)", "4"},   {"角钢B顶端y轴半根开 Lby(m)", "4.1"},
    {"角钢C顶端y轴半根开 Lcy(m)", "3.9"}, {"角钢D顶端y轴半根开 Ldy(m)", "4.2"},
    {"角钢A顶端标高 Ha(m)", "0"},         {"角钢B顶端标高 Hb(m)", "0.5"},
    {"角钢C顶端标高 Hc(m)", "1"},         {"角钢D顶端标高 Hd(m)", "0.3"},
    {"角钢棱AB之间连线长度 Dab(m)", "8.118"}, {"角钢棱BC之间连线长度 Dbc(m)", "6.323"},
    {"角钢棱CD之间连线长度 Dcd(m)", "8.133"}, {"角钢棱AD之间连线长度 Dad(m)", "5.911"},
    {"角钢棱AC之间连线长度 Dac(m)", "10.031"}, {"角钢棱BD之间连线长度 Dbd(m)", "10.302"},
};
// The four y fields are expected as Null rather than as zero or as a copy of x, so a reader of the
// table can tell that they were not entered.
const FieldList TensionRecord = {
    {"铁塔类型", "耐张塔"},
    {"角钢A顶端x轴半根开 Lax(m)", "5"},      {"角钢B顶端x轴半根开 Lbx(m)", "5"},
    {"角钢C顶端x轴半根开 Lcx(m)", "5.2"},    {"角钢D顶端x轴半根开 Ldx(m)", "4.8"},
    {"角钢A顶端y轴半根开 Lay(m)", "<null>"}, {"角钢B顶端y轴半根开 Lby(m)", "<null>"},
    {"角钢C顶端y轴半根开 Lcy(m)", "<null>"}, {"角钢D顶端y轴半根开 Ldy(m)", "<null>"},
    {"角钢A顶端标高 Ha(m)", "0"},            {"角钢B顶端标高 Hb(m)", "0"},
    {"角钢C顶端标高 Hc(m)", "0.6"},          {"角钢D顶端标高 Hd(m)", "0"},
    {"角钢棱AB之间连线长度 Dab(m)", "10.000"}, {"角钢棱BC之间连线长度 Dbc(m)", "10.220"},
    {"角钢棱CD之间连线长度 Dcd(m)", "10.026"}, {"角钢棱AD之间连线长度 Dad(m)", "9.802"},
    {"角钢棱AC之间连线长度 Dac(m)", "14.437"}, {"角钢棱BD之间连线长度 Dbd(m)", "13.859"},
};

// The record as typed: a box left with "0" shows "0." (values between −1 and 1 are rewritten
// with "#0.#########").
FieldList asTyped(FieldList record) {
    // The list is taken by value, so the shared constants stay as they are. Only a text of exactly
    // "0" changes; in the two examples that is Ha for the straight tower, and Ha, Hb and Hd for
    // the tension tower.
    for (auto& [name, value] : record)
        if (value == "0") value = "0.";
    // Needed only where the boxes were typed into. A record loaded and saved again without typing
    // in them keeps its plain "0".
    return record;
}

// Adds to the common calculation fixture the two steps that recur in these tests: choosing the
// tower type and comparing a set of boxes.
class LegTopWindowTest : public CalcFixture<LegTopCheckWindow> {
protected:
    LegTopWindowTest()
        : CalcFixture({.form = "FormG9", .key = "G9", .table = Table,
                       .registerWindows = calc::g::registerLegTopCheckWindow}) {}

    // Index 1 is the tension tower (耐张塔) and 2 the straight-line tower (直线塔). A mouse click is
    // sent instead of setting the checked state, so the button reacts as it does for a user.
    static void clickType(QWidget* w, int index) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_塔型(%1)").arg(index)), Qt::LeftButton);
    }
    // EXPECT rather than ASSERT, so one wrong box does not hide the others; the box name is added
    // to the failure text.
    void expectShown(LegTopCheckWindow* w, const Values& values) {
        for (const auto& [name, value] : values) EXPECT_EQ(text(w, name), value) << name;
    }
};

TEST_F(LegTopWindowTest, OpensWithNoTowerTypeAndEveryBoxShown) {
    LegTopCheckWindow* w = openNew();
    // Stops the test here when no window came up, since the lines after it use the pointer.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "主材插入式基础计算4-角钢顶端位置校核 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 579);
    // A sample of the captions, with the first and last of most groups, rather than the complete
    // list.
    const std::pair<const char*, const char*> captions[] = {
        {"Label塔型", "铁塔类型:"}, {"Option_塔型(1)", "耐张塔"}, {"Option_塔型(2)", "直线塔"},
        {"Frame半根开", "角钢顶端半根开"}, {"Frame标高", "角钢顶端标高"}, {"Frame结果", "角钢棱之间连线长度"},
        {"LabelLax", "Lax(m):"}, {"LabelLdy", "Ldy(m):"}, {"LabelHa", "Ha(m):"}, {"LabelHd", "Hd(m):"},
        {"LabelDab", "Dab(m):"}, {"LabelDbd", "Dbd(m):"}, {"Cmd计算", "进行计算"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // With no button checked the type is the empty text, which the calculation later treats as not
    // chosen.
    EXPECT_EQ(w->towerType(), "");
    EXPECT_FALSE(child<QRadioButton>(w, "Option_塔型(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_塔型(2)")->isChecked());
    // Until a type is chosen the y boxes are visible, as for a straight-line tower.
    for (const char* name : YBoxes) EXPECT_TRUE(child(w, name)->isVisible()) << name;
    // The sketch labels and lines are looked up below this widget, so a control elsewhere in the
    // form cannot satisfy the checks by accident.
    QWidget* picture = child(w, "Picture1");
    ASSERT_TRUE(picture);
    for (const char* s : {"Lax", "Lbx", "Lcx", "Ldx", "Lay", "Lby", "Lcy", "Ldy"}) {
        auto* l = child<QLabel>(picture, QStringLiteral("Label_%1").arg(s));
        ASSERT_TRUE(l) << s;
        EXPECT_EQ(l->text(), s);
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << s;
    }
    // One line for each of the six distances. They exist from the start but stay hidden until
    // their result box has the focus.
    for (const char* line : {"Line_ab", "Line_bc", "Line_cd", "Line_ad", "Line_ac", "Line_bd"}) {
        // ASSERT, because the next line calls through the same lookup and a missing line would be
        // a null pointer.
        ASSERT_TRUE(child(picture, line)) << line;
        EXPECT_FALSE(child(picture, line)->isVisible()) << line;
    }
    EXPECT_TRUE(savingOff(w));
    // Tab: the identifier, the tower types, the half root openings leg by leg, the elevations,
    // the compute button; the results are no tab stops.
    const QStringList order = {"Text编号", "Option_塔型(1)", "Option_塔型(2)", "Text_Lax", "Text_Lay", "Text_Lbx",
                               "Text_Lby", "Text_Lcx", "Text_Lcy", "Text_Ldx", "Text_Ldy", "Text_Ha",
                               "Text_Hb",  "Text_Hc",  "Text_Hd",  "Cmd计算"};
    // Comparing whole lists checks the sequence as well as the presence of each stop.
    EXPECT_EQ(tabReach(w, order), order);
    for (const auto& [name, value] : StraightResults) {
        EXPECT_TRUE(child<QLineEdit>(w, name)->isReadOnly()) << name;
        // Only the tab bit is tested. The boxes must still take the focus by mouse, since that is
        // what shows the line in the sketch.
        EXPECT_FALSE(child(w, name)->focusPolicy() & Qt::TabFocus) << name;
    }
    // Typed text stops at 8 characters.
    type(child(w, "Text_Lax"), "1234567890");
    // Ten characters were typed, so the last two, "90", must be dropped.
    EXPECT_EQ(text(w, "Text_Lax"), "12345678");
}

TEST_F(LegTopWindowTest, TowerTypeHidesAndShowsTheYBoxesKeepingTheirTexts) {
    LegTopCheckWindow* w = openNew();
    ASSERT_TRUE(w);
    // The straight-line type comes first so that the y boxes are visible while they are typed
    // into, and so that there is a finished result for the next click to discard.
    clickType(w, 2);
    typeAll(w, StraightInputs);
    calculate(w);
    EXPECT_TRUE(saving(w));
    struct Case {
        int button;
        const char* type;
        // Expected visibility of the y boxes and of their captions.
        bool yShown;
    } cases[] = {{1, "耐张塔", false}, {2, "直线塔", true}, {1, "耐张塔", false}};
    // Going hidden, shown and hidden again checks that the switch works in both directions. Only
    // the first pass starts with results on the form; the later ones check that the results do not
    // come back.
    for (const Case& c : cases) {
        clickType(w, c.button);
        EXPECT_EQ(w->towerType(), c.type);
        for (const char* name : YBoxes) EXPECT_EQ(child(w, name)->isVisible(), c.yShown) << name;
        for (const char* name : YCaptions) EXPECT_EQ(child(w, name)->isVisible(), c.yShown) << name;
        // The sketch labels stay in both cases; the texts are kept.
        EXPECT_TRUE(child(w, "Label_Lay")->isVisible());
        // Read while the box is hidden as well, so the text must survive hiding and not merely be
        // restored.
        EXPECT_EQ(text(w, "Text_Lay"), "4");
        // A click on a tower type discards the results.
        EXPECT_EQ(text(w, "Text_Dab"), "");
        // Without results there is nothing valid to store, so saving has to go off together with
        // them.
        EXPECT_TRUE(savingOff(w));
    }
}

TEST_F(LegTopWindowTest, ChecksThroughTheWindow) {
    struct Case {
        // The numbers match the button index, which leaves 0 free for "no click".
        int towerType;  // 0: none chosen
        Values change;  // on the straight-line example
        const char* message;
        const char* focus;  // "" when the focus stays on the compute button
    };
    // The rows fix the order of the checks: the type, then the x values, the y values and the
    // elevations. With Lay empty and Ldx "abc" the message names Ldx, so all x come before any y.
    // A zero opening or unreadable text counts as missing, whereas Ha = 0 passes and only an empty
    // elevation is refused. The last row shows a tension tower reaching the elevation check too.
    const Case cases[] = {
        {0, {}, " 请选择 铁塔类型 ", ""},
        {2, {{"Text_Lax", ""}}, " 请输入 基础x轴半根开 Lax(m) ", "Text_Lax"},
        {2, {{"Text_Lcx", "0"}}, " 请输入 基础x轴半根开 Lcx(m) ", "Text_Lcx"},
        {2, {{"Text_Lay", ""}, {"Text_Ldx", "abc"}}, " 请输入 基础x轴半根开 Ldx(m) ", "Text_Ldx"},
        {2, {{"Text_Lay", ""}, {"Text_Lby", ""}}, " 请输入 基础y轴半根开 Lay(m) ", "Text_Lay"},
        {2, {{"Text_Ldy", "0"}}, " 请输入 基础y轴半根开 Ldy(m) ", "Text_Ldy"},
        {2, {{"Text_Ha", ""}}, " 请输入 角钢顶端标高 Ha(m),无高差请输入零 ", "Text_Ha"},
        {2, {{"Text_Hc", ""}, {"Text_Hd", ""}}, " 请输入 角钢顶端标高 Hc(m),无高差请输入零 ", "Text_Hc"},
        {1, {{"Text_Hd", ""}}, " 请输入 角钢顶端标高 Hd(m),无高差请输入零 ", "Text_Hd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LegTopCheckWindow* w = openNew();
        ASSERT_TRUE(w);
        // For 0 nothing is clicked and the window keeps its opening state.
        if (c.towerType) clickType(w, c.towerType);
        for (const auto& [name, value] : StraightInputs) child<QLineEdit>(w, name)->setText(value);
        // Applied after the complete example, so each case differs from a valid input only in the
        // boxes it names.
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        // Gives the focus a known starting point. Otherwise the first case, where the focus must
        // not move, could not be told from one where it did.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        // Exactly one message: the check stops at the first missing value even when two are
        // missing. ASSERT also guards the index used next.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        // A refused calculation leaves no result behind.
        EXPECT_EQ(text(w, "Text_Dab"), "");
        EXPECT_TRUE(savingOff(w));
        // Every case opens its own window, so this one is given up and its pending events are run
        // first.
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(LegTopWindowTest, WorkedExamplesWithTheirTraceSavedAndPrinted) {
    struct Case {
        int button;
        // Pointers to the shared constants, so the cases refer to the lists without copying them.
        const Values* inputs;
        const Values* results;
        // The six height differences, without sign. Hab is 0.500 although A lies below B, and Hcd
        // is 0.700 although C lies above D.
        const char* trace;
        const char* id;
        const FieldList* record;
    } cases[] = {
        {2, &StraightInputs, &StraightResults, "Hab=0.500; Hbc=0.500; Hcd=0.700; Had=0.300; Hac=1.000; Hbd=0.200; \r; ",
         "G9 直线", &StraightRecord},
        {1, &TensionInputs, &TensionResults, "Hab=0.000; Hbc=0.600; Hcd=0.600; Had=0.000; Hac=0.600; Hbd=0.000; \r; ",
         "G9 耐张", &TensionRecord},
    };
    // Both cases save into the same table, so the second record must get sequence number 2.
    int expectedSeq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LegTopCheckWindow* w = openNew();
        ASSERT_TRUE(w);
        clickType(w, c.button);
        typeAll(w, *c.inputs);
        // Emptied for each case, so the trace found afterwards can only come from this
        // calculation.
        QApplication::clipboard()->clear();
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        expectShown(w, *c.results);
        // The typed "0" was rewritten as "0.", which is why the record is compared through asTyped
        // below.
        EXPECT_EQ(text(w, "Text_Ha"), "0.");
        EXPECT_EQ(QApplication::clipboard()->text(), c.trace);
        // The trace ends up on the clipboard only; its box is empty again when the calculation is
        // done.
        EXPECT_EQ(w->traceBox()->text(), "");
        EXPECT_TRUE(saving(w));
        // A click into a result shows its line; leaving it hides the line.
        child(w, "Text_Dac")->setFocus(Qt::MouseFocusReason);
        // The focus change has to be processed before the visibility of the line can be checked.
        QApplication::processEvents();
        EXPECT_TRUE(child(w, "Line_ac")->isVisible());
        // Only the line of the focused result may show, not the other diagonal.
        EXPECT_FALSE(child(w, "Line_bd")->isVisible());
        grab(w, QStringLiteral("FormG9_%1.png").arg(c.button));
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(child(w, "Line_ac")->isVisible());
        w->identifierBox()->setText(c.id);
        QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
        flush();
        // Saving closes the calculation window.
        EXPECT_FALSE(shown());
        long long seq = 0;
        // Compares names, values and writer order in one go and fetches the sequence number for
        // the next check.
        EXPECT_EQ(storedFields(c.id, &seq), asTyped(*c.record));
        EXPECT_EQ(seq, ++expectedSeq);
        RecordBookWindow* b = book();
        ASSERT_TRUE(b);
        // Closed so that the next case starts without an open record book.
        b->close();
        flush();
    }
    // The report: a group per record with its identifier and distances, no tower type.
    records::DataEnv env;
    env.setDatabase(&db());
    const report::ReportDefinition* def = records::findReport("ReportG9");
    // Must hold before the orientation is read through the pointer.
    ASSERT_TRUE(def);
    // The date is passed in as fixed text, so the page does not depend on the day of the run.
    const report::PageModel m = records::prepareReport(env, "ReportG9", def->orientation, "2026年12月15日");
    // Every text item is joined with bars around it. Searching for "|4.2|" then matches a complete
    // item only, not digits inside a longer number.
    std::string all;
    for (const report::Page& p : m.pages)
        for (const report::PlacedItem& i : p.items)
            if (i.kind == report::PlacedItem::Kind::Text) all += "|" + i.text;
    all += "|";
    // The title, both identifiers, and values from each of the two records, so a group that is
    // missing for either one is noticed.
    for (const char* t : {"不等高基础角钢根开计算", "G9 直线", "G9 耐张", "8.118", "10.302", "4.2", "14.437", "13.859"})
        EXPECT_NE(all.find(std::string("|") + t + "|"), std::string::npos) << t;
    // The bars matter here too: only an item consisting of the tower type alone is ruled out.
    EXPECT_EQ(all.find("|直线塔|"), std::string::npos);
    EXPECT_EQ(all.find("|耐张塔|"), std::string::npos);
}

TEST_F(LegTopWindowTest, TensionTowerRecordReopensWithItsYBoxesHidden) {
    // The y fields are left out of the stored record, as they are Null for a tension tower.
    // Sequence number 3 is used so that keeping the number can be told from assigning a new one,
    // which would start at 1.
    addRecord(3, "T1", {{"铁塔类型", "耐张塔"}, {"角钢A顶端x轴半根开 Lax(m)", "5"}, {"角钢B顶端x轴半根开 Lbx(m)", "5"},
                        {"角钢C顶端x轴半根开 Lcx(m)", "5.2"}, {"角钢D顶端x轴半根开 Ldx(m)", "4.8"},
                        {"角钢A顶端标高 Ha(m)", "0"}, {"角钢B顶端标高 Hb(m)", "0"}, {"角钢C顶端标高 Hc(m)", "0.6"},
                        {"角钢D顶端标高 Hd(m)", "0"}, {"角钢棱AB之间连线长度 Dab(m)", "10.000"},
                        {"角钢棱BC之间连线长度 Dbc(m)", "10.220"}, {"角钢棱CD之间连线长度 Dcd(m)", "10.026"},
                        {"角钢棱AD之间连线长度 Dad(m)", "9.802"}, {"角钢棱AC之间连线长度 Dac(m)", "14.437"},
                        {"角钢棱BD之间连线长度 Dbd(m)", "13.859"}});
    LegTopCheckWindow* w = recalculate("T1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "主材插入式基础计算4-角钢顶端位置校核 - " + path + " - T1");
    EXPECT_EQ(w->towerType(), "耐张塔");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_塔型(1)")->isChecked());
    for (const char* name : YBoxes) {
        EXPECT_FALSE(child(w, name)->isVisible()) << name;
        // A Null field loads as an empty box.
        EXPECT_EQ(text(w, name), "") << name;
    }
    // The zero elevations appear as "0" without the point, since they were loaded and not typed.
    expectShown(w, TensionInputs);
    expectShown(w, TensionResults);
    // The stored results are visible, but saving still waits for a new calculation.
    EXPECT_TRUE(savingOff(w));
    // Typing a new identifier does not enable saving.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // The same figures again, this time computed from the loaded inputs with the y boxes empty.
    expectShown(w, TensionResults);
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    // The typed X was appended to the old identifier, giving T1X. The list is compared without
    // asTyped because the zeros were never retyped.
    EXPECT_EQ(storedFields("T1X", &seq), TensionRecord);
    // Number and record count together show that the record was changed in place: the new
    // identifier did not create a second one.
    EXPECT_EQ(seq, 3);
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(LegTopWindowTest, StraightTowerRecordReloadsEveryBox) {
    FieldList stored(StraightRecord.begin(), StraightRecord.end());
    // The complete example is stored as it would be written, so both the inputs and the results
    // can be checked after loading.
    addRecord(1, "S1", stored);
    LegTopCheckWindow* w = recalculate("S1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->towerType(), "直线塔");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_塔型(2)")->isChecked());
    expectShown(w, StraightInputs);
    expectShown(w, StraightResults);
    // The stored type alone must decide the visibility; no button is clicked in this test.
    for (const char* name : YBoxes) EXPECT_TRUE(child(w, name)->isVisible()) << name;
    EXPECT_TRUE(savingOff(w));
}

TEST_F(LegTopWindowTest, AStoredTowerTypeOfNeitherButtonCountsAsNotChosen) {
    FieldList stored(StraightRecord.begin(), StraightRecord.end());
    // Entry 0 is the tower type, the first field of the list. The remaining fields stay valid, so
    // the type is the only possible reason for the refusal.
    stored[0].second = "转角塔";
    addRecord(1, "U1", stored);
    LegTopCheckWindow* w = recalculate("U1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->towerType(), "");
    w->calculateButton()->setFocus();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    // The inputs are all filled from the record, yet the type is asked for, as in a new window.
    EXPECT_EQ(dialogs->messages[0].text, " 请选择 铁塔类型 ");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(LegTopWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // Only the tower type is stored, so any other field that later holds a value must have been
    // written by the refused save.
    addRecord(1, "G9-1", {{"铁塔类型", "直线塔"}});
    LegTopCheckWindow* w = openNew();
    ASSERT_TRUE(w);
    // The other tower type than the stored one, so an overwrite would show in that field.
    clickType(w, 1);
    typeAll(w, TensionInputs);
    calculate(w);
    expectDuplicateRefused(w, 2, "G9-1", " 不能有重复编号 ");
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(record(Table, "G9-1").at("铁塔类型"), "直线塔");
    // The refused calculation had Lax = 5; the field being still Null shows that nothing of it
    // reached the old record.
    EXPECT_EQ(record(Table, "G9-1").at("角钢A顶端x轴半根开 Lax(m)"), std::nullopt);
}

TEST_F(LegTopWindowTest, AnOverflowShowsTheRunTimeMessageAndEnablesNoSaving) {
    LegTopCheckWindow* w = openNew();
    ASSERT_TRUE(w);
    clickType(w, 2);
    typeAll(w, StraightInputs);
    // The text fits the limit of 8 characters and is a valid double, but its square would be
    // 1E400, beyond the largest double of about 1.8E308.
    typeAll(w, {{"Text_Lax", "1E200"}});
    // A marker text: if it is still there at the end, no trace was copied.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    // The fault comes before any result is shown.
    for (const auto& [name, value] : StraightResults) EXPECT_EQ(text(w, name), "") << name;
    // A failed calculation counts as none at all, so there is nothing to save.
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

}  // namespace
}  // namespace kesta::test

// FormC4, the shallow-hole blasting charge, on a real document: the opening state, the inputs
// and sketches that follow the blasting form and the slope, the focus colours of the sketch
// letters, the checks through the window, the worked example with its trace, the record (Null
// where the form does not use a field), the record book and the recalculation of a record, the
// stored choices that match no button, a duplicate identifier and an overflow.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/c/blast_shallow_hole_window.h"
#include "calc/c/c_windows_blasting.h"
#include "platform/report/report.h"
#include "records/record_printing.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::c::ShallowHoleBlastingWindow;
using records::RecordBookWindow;

// The name goes to the fixture below and to the direct look-up of a record in the duplicate test,
// so both read the same table.
const char* const Table = "C4爆破炸药量";

// The worked example of the sloping ground: 加强抛掷爆破, 是, α 45, 七类土(坚石), 煤矿铵梯 (1号),
// w 1.5: n = 1.25, f = 0.4 + 0.6 · 1.25³ = 1.571875, Q = f · 1.75 · 0.97 · 1.5³ = 9.005.
const FieldList SlopeRecord = {
    {"爆破形式", "加强抛掷爆破"}, {"土类别", "七类土(坚石)"},    {"炸药名称", "煤矿铵梯 (1号)"},
    {"最小抵抗线高度 w(m)", "1.5"}, {"地面是否有坡度", "是"},     {"地面坡度 α(度)", "45"},
    {"爆破漏斗半径 r(m)", "<null>"}, {"炸药用量 Q(kg)", "9.01"},
};

// Each test gets its own fixture object from the test framework. The helpers are static and take
// the widget they work on, so a test can point them at the reopened window after the first one has
// gone.
class ShallowBlastWindowTest : public CalcFixture<ShallowHoleBlastingWindow> {
protected:
    // The base class receives the form, its key, the table and the function that registers the
    // window. These have to agree, as openNew() and recalculate() are called later without naming
    // them again.
    ShallowBlastWindowTest()
        : CalcFixture({.form = "FormC4", .key = "C4", .table = Table,
                       .registerWindows = calc::c::registerShallowHoleBlastingWindow}) {}

    // A failed ASSERT leaves this helper and not the calling test, so the test runs on with the
    // button not clicked and later expectations may fail as well. The first failure, which prints
    // the button's name, is the one to read.
    static void click(QWidget* w, const QString& button) {
        QRadioButton* b = child<QRadioButton>(w, button);
        ASSERT_TRUE(b) << button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into a box and leaves it for the compute button (the box after it may be hidden).
    static void typeInto(QWidget* w, const QString& name, const QString& value) {
        QLineEdit* box = child<QLineEdit>(w, name);
        // type() adds to the text already there, as "X" typed after "C4 P" gives "C4 PX" further
        // down. Without the clear a second value would be joined to the first.
        box->clear();
        type(box, value);
        // Moving the focus ends the editing of the box, which is when a minus sign is dropped. The
        // events are then processed so that the caller reads the finished text and colours.
        child(w, "Cmd计算")->setFocus();
        QApplication::processEvents();
    }
    // Qt reports a widget as visible when it and its parents are shown, so these checks need the
    // window itself to be on the screen. A box inside a hidden frame counts as not visible too.
    static bool visible(QWidget* w, const char* name) { return child(w, name)->isVisible(); }
    static bool on(QWidget* w, const char* name) { return child<QRadioButton>(w, name)->isChecked(); }
    // Reads the colour from the palette role that labels draw their text with, so no pixels need
    // to be compared.
    static QColor colour(QWidget* w, const char* name) { return child(w, name)->palette().color(QPalette::WindowText); }

    // The worked example of the sloping ground, typed as the user does.
    static void enterSlopeExample(ShallowHoleBlastingWindow* w) {
        // The form and the slope come first because together they bring up the α box; it has to be
        // on the screen before it can be typed into as a user would. Text_r is left empty.
        click(w, "Option_形式(3)");
        click(w, "Option_坡度(1)");
        typeInto(w, "Text_α", "45");
        click(w, "Option_土类(6)");
        click(w, "Option_炸药(1)");
        typeInto(w, "Text_w", "1.5");
    }
};

TEST_F(ShallowBlastWindowTest, OpensWithLevelGroundAndNothingElseChosen) {
    ShallowHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "浅孔爆破炸药量计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 140);
    const std::pair<const char*, const char*> captions[] = {
        {"Option_形式(0)", "松动爆破"},         {"Option_形式(4)", "嵌固式成形爆破"},
        {"Option_土类(0)", "一类土(松软土)"},   {"Option_土类(7)", "八类土(特坚石)"},
        {"Option_炸药(0)", "露天铵梯 (1、2号)"}, {"Option_炸药(6)", "胶质硝铵 (1、2号)"},
        {"Option_炸药(11)", "梯恩梯"},          {"Option_坡度(1)", "是"},
        {"Option_坡度(2)", "否"},               {"Label16(2)", "地面是否有坡度:"},
        {"Label16(1)", "最小抵抗线高度 w(m):"}, {"Labelr", "爆破漏斗半径 r(m):"},
        {"Labelα", "地面坡度 α(度):"},          {"Label5", "炸药用量 Q(kg):"},
        {"Label2", "爆破漏斗"},                 {"Label3", "注:对计算所得炸药用量应进行试爆并修正"},
        {"Frame_形式", "爆破形式"},             {"Frame_炸药", "炸药名称"},
        {"Frame_土类", "土的类别"},             {"Cmd计算", "进行计算"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // The three groups without a default return an empty text, which the checks later treat as not
    // chosen. The slope is the exception: it starts at 否, so a new calculation is on level ground.
    EXPECT_EQ(w->blastingForm(), "");
    EXPECT_EQ(w->soilClass(), "");
    EXPECT_EQ(w->explosive(), "");
    EXPECT_EQ(w->slopeChoice(), "否");
    EXPECT_TRUE(on(w, "Option_坡度(2)"));
    EXPECT_TRUE(visible(w, "Frame_坡度"));
    EXPECT_TRUE(visible(w, "Picture1"));
    EXPECT_FALSE(visible(w, "Picture2"));
    for (const char* hidden : {"Text_r", "Labelr", "Text_α", "Labelα"}) EXPECT_FALSE(visible(w, hidden)) << hidden;
    EXPECT_EQ(text(w, "Label_Q"), "");
    EXPECT_TRUE(savingOff(w));
    // Tab: the forms, the explosives row by row, the soils, the slope, α, w, r.
    click(w, "Option_形式(3)");  // r shows
    // The slope choice decides which box can be reached by Tab. With 是 the expected order holds
    // Text_α and leaves out Text_r.
    click(w, "Option_坡度(1)");  // α shows, r hides: both are walked in turn below
    QStringList order = {"Text编号"};
    for (int i = 0; i < 5; ++i) order << QStringLiteral("Option_形式(%1)").arg(i);
    // The twelve explosives are numbered down the columns, four to a column, while Tab goes along
    // the rows. The first row is therefore 0, 4, 8, the second 1, 5, 9, and so on.
    for (int i : {0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11}) order << QStringLiteral("Option_炸药(%1)").arg(i);
    for (int i = 0; i < 8; ++i) order << QStringLiteral("Option_土类(%1)").arg(i);
    order << "Option_坡度(1)" << "Option_坡度(2)" << "Text_α" << "Text_w" << "Cmd计算";
    EXPECT_EQ(tabReach(w, order), order);
}

TEST_F(ShallowBlastWindowTest, TheFormAndTheSlopeChooseTheInputsAndTheSketch) {
    ShallowHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    enterSlopeExample(w);
    // Set directly, as the slope choice hides the box at this point. The value passes both limits
    // on level ground: 4 is more than w = 1.5 and not more than 3 · 1.5 = 4.5.
    child<QLineEdit>(w, "Text_r")->setText("4");  // n = 4 / 1.5 on level ground
    // Each row gives the button to click and what must then be visible. In the third row the
    // loosening form hides the slope row and both boxes and goes back to the level sketch; the
    // fourth returns to form 3 and finds the slope 是 still chosen.
    struct Step {
        const char* button;
        bool slopeRow, r, alpha, level, sloping;
    } steps[] = {
        {"Option_坡度(2)", true, true, false, true, false},
        {"Option_坡度(1)", true, false, true, false, true},
        {"Option_形式(0)", false, false, false, true, false},
        {"Option_形式(3)", true, false, true, false, true},
        {"Option_坡度(2)", true, true, false, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        // Calculates in the state left by the step before, so that there is a result for the click
        // to discard. Rows added or reordered must leave inputs that can be calculated, or the
        // next round fails here.
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_TRUE(saving(w));
        click(w, s.button);
        // Every option click discards the result.
        EXPECT_EQ(text(w, "Label_Q"), "");
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(visible(w, "Frame_坡度"), s.slopeRow);
        EXPECT_EQ(visible(w, "Text_r"), s.r);
        EXPECT_EQ(visible(w, "Labelr"), s.r);
        EXPECT_EQ(visible(w, "Text_α"), s.alpha);
        EXPECT_EQ(visible(w, "Labelα"), s.alpha);
        EXPECT_EQ(visible(w, "Picture1"), s.level);
        EXPECT_EQ(visible(w, "Picture2"), s.sloping);
        // A hidden box keeps its text.
        EXPECT_EQ(text(w, "Text_α"), "45");
    }
}

TEST_F(ShallowBlastWindowTest, FocusLightsTheSketchLettersOnly) {
    ShallowHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_形式(3)");
    // Taken before any box has the focus, to show later that the caption beside the box keeps its
    // colour while the letter on the sketch changes.
    const QColor captionColour = colour(w, "Label16(1)");
    // Each case carries its own slope choice because the r box shows on level ground and the α box
    // on sloping ground. The height w appears twice on the sketch, so two letters must light
    // together.
    struct Case {
        const char* box;
        const char* slope;
        std::vector<const char*> letters;
    } cases[] = {{"Text_w", "Option_坡度(2)", {"Label_w(1)", "Label_w(2)"}},
                 {"Text_r", "Option_坡度(2)", {"Label_r"}},
                 {"Text_α", "Option_坡度(1)", {"Label_α"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The slope is chosen before the focus is set, since a hidden box cannot take it.
        click(w, c.slope);
        child(w, c.box)->setFocus();
        QApplication::processEvents();
        for (const char* l : {"Label_w(1)", "Label_w(2)", "Label_r", "Label_α"}) {
            // The string_view makes the search compare characters. Two plain char pointers would
            // be compared by address, which need not match for equal texts.
            const bool lit = std::find(c.letters.begin(), c.letters.end(), std::string_view(l)) != c.letters.end();
            EXPECT_EQ(colour(w, l), lit ? QColor(255, 0, 0) : QColor(0, 0, 255)) << l;
        }
        EXPECT_EQ(colour(w, "Label16(1)"), captionColour);
        // Leaving the box must turn its letters blue again. Without this step a letter that stays
        // red could go unnoticed after the last case.
        w->calculateButton()->setFocus();
        QApplication::processEvents();
        for (const char* l : c.letters) EXPECT_EQ(colour(w, l), QColor(0, 0, 255)) << l;
    }
    // Leaving a box drops a minus sign.
    typeInto(w, "Text_w", "-2.5");
    EXPECT_EQ(text(w, "Text_w"), "2.5");
}

TEST_F(ShallowBlastWindowTest, ChecksThroughTheWindow) {
    struct Case {
        std::vector<const char*> buttons;
        std::vector<std::pair<const char*, const char*>> boxes;
        const char* message;
        const char* title;
        const char* focus;  // "" leaves the focus on the compute button
    };
    // The first three cases each leave out one choice, and "abc" shows that a text which is no
    // number counts as missing. The limits are tried just outside: α 90.01 against 90, r = 2
    // against w = 2, and r = 6.01 against 3 · 2 = 6. Titles are listed per case because the range
    // check of α has another title than those of r.
    const Case cases[] = {
        {{"Option_土类(2)", "Option_炸药(0)"}, {{"Text_w", "2"}}, " 请选择 爆破形式 ", "缺少参数", ""},
        {{"Option_形式(2)", "Option_土类(2)"}, {{"Text_w", "2"}}, " 请选择 炸药名称 ", "缺少参数", ""},
        {{"Option_形式(2)", "Option_炸药(0)"}, {{"Text_w", "2"}}, " 请选择 土的类别 ", "缺少参数", ""},
        {{"Option_形式(2)", "Option_土类(2)", "Option_炸药(0)"}, {{"Text_w", "abc"}},
         " 请输入 最小抵抗线高度(爆破漏斗的高度) w ", "缺少参数", "Text_w"},
        {{"Option_形式(3)", "Option_坡度(1)", "Option_土类(6)", "Option_炸药(1)"}, {{"Text_w", "1.5"}},
         " 请输入 地面坡度(度) ", "缺少参数", "Text_α"},
        {{"Option_形式(3)", "Option_坡度(1)", "Option_土类(6)", "Option_炸药(1)"},
         {{"Text_w", "1.5"}, {"Text_α", "90.01"}}, " 地面坡度 应在 0 到 90 之间 ", "参数错误", "Text_α"},
        {{"Option_形式(3)", "Option_土类(2)", "Option_炸药(0)"}, {{"Text_w", "2"}}, " 请输入 爆破漏斗半径 r(m) ",
         "缺少参数", "Text_r"},
        // Level ground with r = w.
        {{"Option_形式(3)", "Option_土类(2)", "Option_炸药(0)"}, {{"Text_w", "2"}, {"Text_r", "2"}},
         " 加强抛掷爆破 爆破漏斗半径 r 应大于 w ", "缺少参数", "Text_r"},
        {{"Option_形式(3)", "Option_土类(2)", "Option_炸药(0)"}, {{"Text_w", "2"}, {"Text_r", "6.01"}},
         " 爆破漏斗半径 r 不应大于 3倍w ", "缺少参数", "Text_r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ShallowHoleBlastingWindow* w = openNew();
        ASSERT_TRUE(w);
        // Buttons before boxes: Text_α and Text_r are hidden or shown by the choices, so the
        // reverse order could type into a hidden box.
        for (const char* b : c.buttons) click(w, b);
        for (const auto& [name, value] : c.boxes) typeInto(w, name, value);
        // Gives the focus a known place. A check that names a box must move it there, and one
        // about a missing choice must leave it here.
        w->calculateButton()->setFocus();
        // Messages from opening and typing are dropped, so the expectation below is about the
        // calculation alone.
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, c.title);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        EXPECT_EQ(text(w, "Label_Q"), "");
        EXPECT_TRUE(savingOff(w));
        // Gives up the calculation and lets pending events run before the next case asks for a new
        // window.
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(ShallowBlastWindowTest, SlopeExampleIsSavedListedAndRecalculated) {
    ShallowHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    enterSlopeExample(w);
    // An r typed on level ground before stays out of the record of the slope.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // Q = 9.005 is shown with two decimals; unrounded it is 9.00537, hence 9.01 and not 9.00.
    EXPECT_EQ(text(w, "Label_Q"), "9.01");
    EXPECT_EQ(QApplication::clipboard()->text(), "N=1.250; \r; \r; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormC4_slope.png");
    // An identifier typed after the calculation keeps saving as it was.
    type(w->identifierBox(), "C4 P");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The whole record is compared, in the order of the table's fields. The radius has to be Null
    // and not an empty text or 0, as the slope does not use it.
    EXPECT_EQ(storedFields("C4 P", &seq), SlopeRecord);
    EXPECT_EQ(seq, 1);

    // The record book lists it; the table has no report.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "C4 P");
    const auto fields = shownFields(b);
    EXPECT_EQ(fields.at("炸药用量 Q(kg)"), "9.01");
    EXPECT_EQ(fields.at("地面坡度 α(度)"), "45");
    const BookPrints prints = pressPrintButtons(b, {"print1"});
    // Pressing the print button for a table without a report must produce none.
    EXPECT_TRUE(prints.reports.empty());

    // Reopened: the form, the slope, α and the stored Q; saving off until a calculation.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "浅孔爆破炸药量计算 - " + path + " - C4 P");
    EXPECT_TRUE(on(w, "Option_形式(3)"));
    EXPECT_TRUE(on(w, "Option_坡度(1)"));
    EXPECT_TRUE(on(w, "Option_土类(6)"));
    EXPECT_TRUE(on(w, "Option_炸药(1)"));
    EXPECT_TRUE(visible(w, "Text_α"));
    EXPECT_FALSE(visible(w, "Text_r"));
    EXPECT_TRUE(visible(w, "Picture2"));
    EXPECT_EQ(text(w, "Text_α"), "45");
    EXPECT_EQ(text(w, "Text_w"), "1.5");
    EXPECT_EQ(text(w, "Label_Q"), "9.01");
    EXPECT_TRUE(savingOff(w));
    // The letter is added to the stored identifier, which becomes "C4 PX". A changed identifier
    // does not turn saving on in this window; a new calculation is needed first.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(savingOff(w));

    // Recalculated as a loosening blast: r, α and the slope are Null in the same record.
    click(w, "Option_形式(0)");
    calculate(w);
    // 0.2 · 1.75 · 0.97 · 3.375 = 1.1458
    EXPECT_EQ(text(w, "Label_Q"), "1.15");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(window->isVisible());
    // Still one record after saving under the changed identifier: the recalculation renamed the
    // record it came from and added no second one. The unchanged sequence number below confirms
    // it.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(storedFields("C4 PX", &seq),
              (FieldList{{"爆破形式", "松动爆破"}, {"土类别", "七类土(坚石)"}, {"炸药名称", "煤矿铵梯 (1号)"},
                         {"最小抵抗线高度 w(m)", "1.5"}, {"地面是否有坡度", "<null>"}, {"地面坡度 α(度)", "<null>"},
                         {"爆破漏斗半径 r(m)", "<null>"}, {"炸药用量 Q(kg)", "1.15"}}));
    EXPECT_EQ(seq, 1);
}

TEST_F(ShallowBlastWindowTest, LevelRecordReopensWithItsRadius) {
    // The record holds an α of 30 although its slope is 否, a pair that saving through the window
    // does not produce. The sequence number 4, unlike the 1 of a first record, shows whether
    // saving keeps the number.
    addRecord(4, "L1", {{"爆破形式", "加强抛掷爆破"}, {"土类别", "三类土(坚土)"}, {"炸药名称", "露天铵梯 (1、2号)"},
                        {"最小抵抗线高度 w(m)", "2"}, {"地面是否有坡度", "否"}, {"爆破漏斗半径 r(m)", "4"},
                        {"地面坡度 α(度)", "30"}, {"炸药用量 Q(kg)", "43.68"}});
    ShallowHoleBlastingWindow* w = recalculate("L1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(on(w, "Option_坡度(2)"));
    EXPECT_TRUE(visible(w, "Text_r"));
    EXPECT_FALSE(visible(w, "Text_α"));
    EXPECT_EQ(text(w, "Text_r"), "4");
    // α belongs to the slope only: it is not restored.
    EXPECT_EQ(text(w, "Text_α"), "");
    EXPECT_EQ(text(w, "Label_Q"), "43.68");
    EXPECT_DOUBLE_EQ(w->K(), 1.05);
    EXPECT_DOUBLE_EQ(w->e(), 1.0);
    QApplication::clipboard()->clear();
    calculate(w);
    // The stored and the calculated values agree: n = 4 / 2 = 2, f = 0.4 + 0.6 · 2³ = 5.2, Q = 5.2
    // · 1.05 · 1.0 · 2³ = 43.68.
    EXPECT_EQ(text(w, "Label_Q"), "43.68");
    EXPECT_EQ(QApplication::clipboard()->text(), "N=2.000; \r; \r; ");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    const FieldList stored = storedFields("L1", &seq);
    EXPECT_EQ(seq, 4);
    // Fields come back in table order, so α is at index 5 and r at 6, though the record above was
    // written with r first. The stored 30 has been replaced by Null.
    EXPECT_EQ(stored[5], (std::pair<std::string, std::string>{"地面坡度 α(度)", "<null>"}));
    EXPECT_EQ(stored[6], (std::pair<std::string, std::string>{"爆破漏斗半径 r(m)", "4"}));
}

TEST_F(ShallowBlastWindowTest, StoredChoicesThatMatchNoButtonCountAsNotChosen) {
    struct Case {
        const char* what;
        const char* group;
        // Each case brings its own reader, so one loop can check three groups whose choices come
        // from different methods.
        std::function<QString(ShallowHoleBlastingWindow*)> choice;
        FieldList fields;
        const char* loadMessage;  // "" for none
        const char* calcMessage;
    } cases[] = {
        {"blasting form", "Option_形式", [](auto* w) { return w->blastingForm(); }, {{"爆破形式", "定向爆破"}, {"土类别", "三类土(坚土)"}, {"炸药名称", "梯恩梯"},
                           {"最小抵抗线高度 w(m)", "2"}},
         "", " 请选择 爆破形式 "},
        {"explosive", "Option_炸药", [](auto* w) { return w->explosive(); }, {{"爆破形式", "松动爆破"}, {"土类别", "三类土(坚土)"}, {"炸药名称", "硝化甘油"},
                       {"最小抵抗线高度 w(m)", "2"}},
         " 无对应项！ ", " 请选择 炸药名称 "},
        {"soil class", "Option_土类", [](auto* w) { return w->soilClass(); }, {{"爆破形式", "松动爆破"}, {"土类别", "九类土"}, {"炸药名称", "梯恩梯"},
                        {"最小抵抗线高度 w(m)", "2"}},
         "", " 请选择 土的类别 "},
    };
    // The records of all three cases stay in one document, so each needs its own number and
    // identifier: U1, U2, U3.
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "U" + std::to_string(++seq);
        addRecord(seq, id, c.fields);
        dialogs->messages.clear();
        ShallowHoleBlastingWindow* w = recalculate(QString::fromStdString(id));
        ASSERT_TRUE(w);
        // The explosive is the one group that reports an unknown stored text on opening. The other
        // two open silently, and the gap shows up at the calculation.
        if (*c.loadMessage)
            expectMessage(c.loadMessage, "KESTA");
        else
            EXPECT_TRUE(dialogs->messages.empty());
        // No button of the group is on, and the choice is empty.
        for (QRadioButton* b : w->findChildren<QRadioButton*>())
            if (b->objectName().startsWith(c.group)) {
                EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
            }
        EXPECT_EQ(c.choice(w), "");
        w->calculateButton()->setFocus();
        calculate(w);
        expectMessage(c.calcMessage, "缺少参数");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(ShallowBlastWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // This record holds nothing but its form, so anything written over it would show up in its
    // other fields.
    addRecord(1, "C4-1", {{"爆破形式", "松动爆破"}});
    ShallowHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    enterSlopeExample(w);
    calculate(w);
    expectDuplicateRefused(w, 2, "C4-1", " 不能有重复编号 ");
    EXPECT_EQ(recordCount(), 1);
    // Q is still Null in the existing record. The count alone would not show that the refused save
    // had overwritten it.
    EXPECT_EQ(record(Table, "C4-1").at("炸药用量 Q(kg)"), std::nullopt);
}

TEST_F(ShallowBlastWindowTest, AnOverflowShowsTheRunTimeMessageAndEnablesNoSaving) {
    ShallowHoleBlastingWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_形式(2)");
    click(w, "Option_土类(0)");
    click(w, "Option_炸药(0)");
    // w³ would be 1E+900, far beyond the largest double of about 1.8E+308. The box itself accepts
    // the number, so the failure arises in the calculation and not in the input checks.
    typeInto(w, "Text_w", "1E+300");
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(text(w, "Label_Q"), "");
    EXPECT_TRUE(savingOff(w));
    // A failed calculation leaves no trace behind: the clipboard still holds the text put there
    // before.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

}  // namespace
}  // namespace kesta::test

// FormJ5, the cableway stringing, on a real document: the window and its two pages as they
// open, the crossing kinds with their sketches and hidden controls, the first page's checks,
// the sketch labels and the signed temperatures, the line crossing calculated, traced, saved,
// listed, printed and recalculated, the voltage that recolours the clearance without clearing,
// the river record with Null in X and the voltage, every result beyond its limit, the sweep
// without a solution and a refused save.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "calc/j/cableway_stringing_window.h"
#include "calc/j/j_windows_cableway.h"
#include "ui/calc/f/cableway_fixture.h"

namespace kesta::test {
namespace {

using calc::j::CablewayStringingWindow;
using records::RecordBookWindow;

// Drives the window with typed text and mouse clicks, then compares captions, colours, clipboard
// and stored fields with literal strings. The constants below form one worked example: PageOne and
// PageTwo are its inputs, Results, Allowed and ExampleTrace what a calculation yields,
// ExampleRecord what a save leaves in the table. Several tests run fillPageOne, typeAll with
// PageTwo and calculate, then change an input and watch which results survive. Order counts:
// choosing a crossing kind discards the results, and page 2 is reached through the checks of page
// 1.
const char* const Table = "J5索道放线";

// The values are written as the boxes show them after the focus leaves, "0.5" and not ".5",
// because a reopened record is compared with the same strings. X = 40 stays below L = 100, which
// the next button demands.
const Values PageOne = {{"Text_L", "100"}, {"Text_h", "10"}, {"Text_x", "40"}, {"Text_Y跨", "20"},
                        {"Text_Y盘", "5"}, {"Text_δ", "0.5"}, {"Text_b", "10"}};
// The order of the entries matters: the opening test also uses this list as the expected Tab order
// of page 2. "0.000012" fills the 8 characters a numeric box takes, so a longer coefficient would
// be cut.
const Values PageTwo = {{"Text_W线", "10"},  {"Text_W承", "20"}, {"Text_W牵", "5"},        {"Text_W尼", "1"},
                        {"Text_W随", "2"},   {"Text_E承", "100"}, {"Text_S承", "100"},     {"Text_α承", "0.000012"},
                        {"Text_P尾", "10"},  {"Text_H0", "20"},   {"Text_T0", "10"},       {"Text_T", "20"},
                        {"Text_q", "100"},   {"Text_T承", "200"}, {"Text_T牵", "60"}};
// Worked out from the sweep over the 101 positions of the span (see the computation's tests).
const Values Results = {{"Text_Δmin", "21.094"}, {"Text_Hmax", "21.670"}, {"Text_p", "10.160"}};
// The limits follow from the breaking tensions in PageTwo: 200 / 2.5 = 80.000 for the carrying
// rope and 60 / 3 = 20.000 for the hauling rope. A change to T承 or T牵 there has to be followed
// here.
const Values Allowed = {{"Label_Hmax", "Hmax允许最大值(kN):80.000"}, {"Label_p", "P允许最大值(kN):20.000"}};
// The same two labels without a number, as they stand before a calculation, after a change that
// clears, and in a reopened record until it is calculated again.
const Values BareAllowed = {{"Label_Hmax", "Hmax允许最大值(kN):"}, {"Label_p", "P允许最大值(kN):"}};
// Compared whole with the clipboard, so the closing "; " belongs to it. The terms lead to Results:
// dl = 20 + 1.607 − 0.5 − 0.013 = 21.094, from Y跨, Ymax, δ and F小, and P牵 = 10 + 0.150 + 0.010 =
// 10.160, from P尾, P升 and P移.
const char* const ExampleTrace =
    "w0=36.000; F0=2.261; Δw=7.000; k=1.427; Hmax=21.670; Ymax=-1.607; F小=0.013; dl=21.094; P升=0.150; "
    "P移=0.010; P牵=10.160; ";

// Compared as an ordered list, so a moved field fails as well as a wrong value. X and the voltage
// belong to page 1 but are stored after the inputs of page 2, and the heading before the results
// is a field of its own whose value is one space.
const FieldList ExampleRecord = {
    {"跨越物", "线路"},
    {"档距 l(m)", "100"},
    {"高差 h(m)", "10"},
    {"两端高低", "紧线端较高"},
    {"跨越物与A点高差 Y跨(m)", "20"},
    {"放线盘与悬挂点高差 Y盘(m)", "5"},
    {"特殊滑车的长度 δ(m)", "0.5"},
    {"滑车间距 b(m)", "10"},
    {"架空线每米重 W1(N/m)", "10"},
    {"承载索每米重 W承(N/m)", "20"},
    {"牵引绳每米重 W牵(N/m)", "5"},
    {"尼龙绳每米重 W尼(N/m)", "1"},
    {"随带绳每米重 W随(N/m)", "2"},
    {"承载索弹性模量 E(kN/mm2)", "100"},
    {"承载索截面面积 S(mm2)", "100"},
    {"承载索线膨胀系数 α(1/℃)", "0.000012"},
    {"架空线尾端放线水平张力 P尾(kN)", "10"},
    {"承载索架设时的水平张力 H0(kN)", "20"},
    {"承载索架设时的温度 t0(℃)", "10"},
    {"承载索放线时的温度 t(℃)", "20"},
    {"单个滑车及附件总重 Q(N)", "100"},
    {"承载索破断张力 T承(kN)", "200"},
    {"牵引索破断张力 T牵(kN)", "60"},
    {"跨越物与A点距离 X(m)", "40"},
    {"被跨越线路电压(kV)", "0-10kV"},
    {"——————计算结果——————", " "},
    {"架空线与跨越物最小间距 Δmin(m)", "21.094"},
    {"承载索最大水平张力 Hmax(kN)", "21.670"},
    {"牵引索最大张力 P(kN)", "10.160"},
};

// Two colour schemes share these: a result is black within its limit and red beyond it, while a
// sketch label is red as long as its box is being edited and blue otherwise.
const QColor Black(0, 0, 0), Red(255, 0, 0), Blue(0, 0, 255);

// Adds to the shared cableway fixture the checks and clicks that repeat in the tests below. The
// helpers that only look at a window are static and take it as an argument, since a test may hold
// a new window after reopening a record.
class CablewayStringingWindowTest : public CablewayFixture<CablewayStringingWindow> {
protected:
    CablewayStringingWindowTest()
        : CablewayFixture({.form = "FormJ5", .key = "J5", .table = Table,
                           .registerWindows = calc::j::registerCablewayStringingWindow, .activate = true}) {}

    // Compares the exact text, trailing zeros included, and serves boxes and labels alike. EXPECT
    // rather than ASSERT lets the loop go on, so one run reports every control that differs.
    static void expectShown(CablewayStringingWindow* w, const Values& values) {
        for (const auto& [name, value] : values) EXPECT_EQ(text(w, name), value) << name;
    }
    // A line edit draws its text with the Text role and a label with WindowText, which is why
    // there are two colour helpers; the wrong role would return a colour that the window never
    // changes.
    static QColor textColour(CablewayStringingWindow* w, const char* name) {
        return child<QLineEdit>(w, name)->palette().color(QPalette::Text);
    }
    static QColor labelColour(CablewayStringingWindow* w, const char* name) {
        return child<QLabel>(w, name)->palette().color(QPalette::WindowText);
    }
    // Defines "cleared" for the whole suite: three empty result boxes, bare limits for Hmax and P,
    // and saving disabled. The clearance limit in Label_间距 is left out on purpose of the check, as
    // it follows the voltage and not the calculation.
    static void expectCleared(CablewayStringingWindow* w) {
        for (const auto& [name, value] : Results) EXPECT_EQ(text(w, name), "") << name;
        expectShown(w, BareAllowed);
        EXPECT_TRUE(savingOff(w));
    }
    // Sends a real press and release, so a disabled button does not react as it would to a direct
    // call of its handler. The events are processed before returning, so that callers can test
    // visibility and focus at once.
    static void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void choose(CablewayStringingWindow* w, const char* option) { click(child<QRadioButton>(w, option)); }
    // The first page of the worked example typed over a line, then page 2.
    void fillPageOne(CablewayStringingWindow* w) {
        // The kind comes first because X and the voltage are shown for a line crossing and hidden
        // for a river. It also has to precede page 2, since a choice here leads back to page 1 and
        // drops the results.
        choose(w, "Option_跨越(2)");
        choose(w, "Option_高低(2)");
        typeAll(w, PageOne);
        w->voltageList()->choose("0-10kV");
        // Runs the checks of page 1; page 2 appears only if they pass, which the example values
        // do.
        click(w->nextButton());
    }
};

TEST_F(CablewayStringingWindowTest, OpensOnPageOneWithNothingChosen) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "索道法放线计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 940);
    EXPECT_TRUE(w->page1()->isVisible());
    EXPECT_FALSE(w->page2()->isVisible());
    // Index 0 means that nothing is chosen; the options count from 1, so 1 is the river and 2 the
    // line.
    EXPECT_EQ(w->crossingOptions()->chosenIndex(), 0);
    EXPECT_EQ(w->highEndOptions()->chosenIndex(), 0);
    EXPECT_EQ(w->voltageList()->chosenText(), "");
    const std::pair<const char*, const char*> captions[] = {
        {"Label_跨越物", "跨越物:"}, {"Option_跨越(1)", "江河"}, {"Option_跨越(2)", "线路"},
        {"Label_高低", "两端悬挂点高低:"}, {"Option_高低(1)", "放线端较高"}, {"Option_高低(2)", "紧线端较高"},
        {"LabelText_L", "档距 l(m):"}, {"Label_电压", "被跨越线路电压(kV):"}, {"Label_跨越X", "跨越物与A点距离 X(m):"},
        {"LabelText_b", "滑车间距 b(m):"}, {"LabelText_P尾", "架空线尾端放线水平张力 P尾(kN):"},
        {"LabelText_T0", "承载索架设时的温度 t0(℃):"}, {"LabelText_T牵", "牵引索破断张力 T牵(kN):"},
        {"LabelText_Δmin", "架空线与跨越物最小间距 Δmin(m):"}, {"Label_间距", "Δmin允许最小值(m):"},
        {"LabelText_Hmax", "承载索最大水平张力 Hmax(kN):"}, {"LabelText_p", "牵引索最大张力 P(kN):"},
        {"Cmd下一步", "下一步 >>"}, {"Cmd上一步", "<< 上一步"}, {"Cmd计算", "进行计算"},
        {"Cmd保存(2)", "查看以前记录"}, {"Cmd保存(3)", "返回到目录"}, {"Cmd放弃(1)", "查看计算记录"},
        {"Cmd放弃(2)", "返回到目录"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // A fresh window has to match the state after a clearing change, so the same helper serves
    // both.
    expectCleared(w);
    for (const char* panel : {"Picture1", "Picture2", "Picture3", "Picture_塔", "Picture_河"})
        EXPECT_TRUE(child(w, panel)) << panel;
    EXPECT_EQ(child(w, "Option_跨越(1)")->parentWidget()->objectName(), "Picture3");
    // The three result boxes: read-only and skipped by Tab.
    for (const auto& [name, value] : Results) {
        EXPECT_TRUE(child<QLineEdit>(w, name)->isReadOnly()) << name;
        EXPECT_FALSE(child(w, name)->focusPolicy() & Qt::TabFocus) << name;
    }
    // Tab order: the choices, the page-1 column with the voltage after h, then page 2.
    QStringList order = {"Text编号", "Option_跨越(1)", "Option_跨越(2)", "Option_高低(1)", "Option_高低(2)",
                         "Text_L", "Text_h", "Combo_电压", "Text_x", "Text_Y跨", "Text_Y盘", "Text_δ", "Text_b",
                         "Cmd下一步"};
    // Takes the names from PageTwo in their listed order. The controls of page 2 are part of the
    // expected chain although that page is still hidden.
    for (const auto& [name, value] : PageTwo) order << name;
    order << "Cmd计算" << "Cmd上一步" << "Cmd保存(2)" << "Cmd保存(3)" << "Cmd放弃(1)" << "Cmd放弃(2)";
    EXPECT_EQ(tabReach(w, order), order);
    // Numeric boxes take 8 characters, the identifier 14.
    const std::tuple<const char*, const char*, const char*> limits[] = {
        {"Text编号", "123456789012345", "12345678901234"}, {"Text_L", "1234567890", "12345678"},
        {"Text_b", "0.1234567", "0.123456"}};
    // Types one or more characters too many and expects the surplus to be dropped. The decimal
    // point counts: "0.1234567" has 9 characters and is kept as "0.123456".
    for (const auto& [name, typed, kept] : limits) {
        type(child(w, name), typed);
        EXPECT_EQ(text(w, name), kept) << name;
    }
    grab(w, "FormJ5-page1-blank");
}

TEST_F(CablewayStringingWindowTest, TheCrossingKindChoosesTheSketchAndTheLineControls) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    // Controls that have a meaning for a line crossing alone; they have to appear and vanish
    // together with the line sketch.
    const char* const lineOnly[] = {"Label_跨越X", "Text_x", "Label_电压", "Combo_电压", "Label_间距"};
    struct Case {
        const char* option;
        bool river;
    } cases[] = {{"Option_跨越(1)", true}, {"Option_跨越(2)", false}, {"Option_跨越(1)", true}};
    // The river is chosen twice, first from the blank state and again after the line, so the
    // line's controls are seen to be hidden again and not just hidden from the start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        choose(w, c.option);
        EXPECT_EQ(w->riverSketch()->isVisible(), c.river);
        EXPECT_EQ(w->lineSketch()->isVisible(), !c.river);
        for (const char* name : lineOnly) EXPECT_EQ(child(w, name)->isVisible(), !c.river) << name;
        grab(w, c.river ? "FormJ5-page1-river" : "FormJ5-page1-line");
    }
    // A click in the crossing kind leads back to page 1 and discards the results.
    choose(w, "Option_跨越(2)");
    fillPageOne(w);
    typeAll(w, PageTwo);
    calculate(w);
    ASSERT_TRUE(saving(w));
    grab(w, "FormJ5-page2");
    // Option 1 is the river. The change is made while page 2 shows saved-ready results, so both
    // the return to page 1 and the clearing can be observed.
    w->crossingOptions()->choose(1);
    EXPECT_TRUE(w->page1()->isVisible());
    EXPECT_FALSE(w->page2()->isVisible());
    expectCleared(w);
}

TEST_F(CablewayStringingWindowTest, FirstPageChecksThroughTheWindow) {
    // One refused click on the next button: set fills a fresh window, the rest says which message
    // must appear and where the focus must land.
    struct Case {
        const char* what;
        std::function<void(CablewayStringingWindow*)> set;
        const char* message;
        const char* title;
        const char* focus;  // "" : the focus stays on the next button
    };
    // The cases also fix the order of the checks. With X = L = 100 no voltage is chosen either,
    // yet the X message comes, so X is checked before the voltage, and equality is refused.
    // Setting h to 0 lifts the need for a high end. In the river case X is empty and the voltage
    // missing, but the complaint is about b, where "abc" counts as no input.
    const Case cases[] = {
        {"a fresh window", [](CablewayStringingWindow* w) { w->findChild<QLineEdit*>("Text_L")->setText("100"); },
         " 请选择: 索道放线所跨越对象(江河或线路) ", "缺参数", ""},
        {"an empty h", [](CablewayStringingWindow* w) {
             w->crossingOptions()->choose(2);
             w->findChild<QLineEdit*>("Text_L")->setText("100");
         }, " 请输入: 索道两端高差 (如无高差请输入:零) ", "缺参数", "Text_h"},
        {"h without a high end", [](CablewayStringingWindow* w) {
             w->crossingOptions()->choose(2);
             w->findChild<QLineEdit*>("Text_L")->setText("100");
             w->findChild<QLineEdit*>("Text_h")->setText("10");
         }, " 请选择: 索道两端何点较高 ", "缺参数", ""},
        {"X equal to L", [](CablewayStringingWindow* w) {
             w->crossingOptions()->choose(2);
             for (const auto& [name, value] : PageOne) w->findChild<QLineEdit*>(name)->setText(value);
             w->findChild<QLineEdit*>("Text_h")->setText("0");
             w->findChild<QLineEdit*>("Text_x")->setText("100");
         }, " 跨越物与A点距离 X 应小于 档距 L ", "参数错误", "Text_x"},
        {"a line without its voltage", [](CablewayStringingWindow* w) {
             w->crossingOptions()->choose(2);
             for (const auto& [name, value] : PageOne) w->findChild<QLineEdit*>(name)->setText(value);
             w->findChild<QLineEdit*>("Text_h")->setText("0");
         }, " 请选择: 被跨越线路电压 ", "缺参数", ""},
        {"a river asks for neither X nor voltage", [](CablewayStringingWindow* w) {
             w->crossingOptions()->choose(1);
             for (const auto& [name, value] : PageOne) w->findChild<QLineEdit*>(name)->setText(value);
             w->findChild<QLineEdit*>("Text_h")->setText("0");
             w->findChild<QLineEdit*>("Text_x")->setText("");
             w->findChild<QLineEdit*>("Text_b")->setText("abc");
         }, " 请输入: 滑车间距 b(m) ", "缺参数", "Text_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CablewayStringingWindow* w = openNew();
        ASSERT_TRUE(w);
        c.set(w);
        // Puts the focus on a known control first, so a check that moves it can be told from one
        // that leaves it alone.
        w->nextButton()->setFocus();
        dialogs->messages.clear();
        click(w->nextButton());
        expectMessage(c.message, c.title, ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->nextButton());
        EXPECT_TRUE(w->page1()->isVisible());
        EXPECT_FALSE(w->page2()->isVisible());
        // Leaves the window before the next case, which has to start from a new one without the
        // inputs of this case.
        w->Cmd放弃_Click(2);
        flush();
    }
    // A level span typed as 0 passes without a high end; page 2 shows and back leads to page 1
    // with nothing cleared or lost.
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    choose(w, "Option_跨越(1)");
    typeAll(w, {{"Text_L", "100"}, {"Text_h", "0"}, {"Text_Y跨", "20"}, {"Text_Y盘", "5"}, {"Text_δ", "0.5"},
                {"Text_b", "10"}});
    dialogs->messages.clear();
    click(w->nextButton());
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(w->page2()->isVisible());
    EXPECT_FALSE(w->page1()->isVisible());
    click(w->backButton());
    EXPECT_TRUE(w->page1()->isVisible());
    EXPECT_EQ(text(w, "Text_L"), "100");
}

TEST_F(CablewayStringingWindowTest, SketchLabelsAndSignedTemperatures) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    choose(w, "Option_跨越(2)");
    // The member left is the text after the focus has gone: "-100" becomes "100" and ".5" becomes
    // "0.5".
    struct Case {
        const char* box;
        const char* typed;
        std::vector<const char*> labels;
        const char* left;
    } cases[] = {
        {"Text_L", "-100", {"Label_L(0)", "Label_L(1)"}, "100"},
        {"Text_h", "10", {"Label_H(0)", "Label_H(1)"}, "10"},
        {"Text_x", "40", {"Label_x"}, "40"},
        {"Text_Y跨", "20", {"Label_Y跨(0)", "Label_Y跨(1)"}, "20"},
        {"Text_Y盘", "5", {"Label_Y盘(0)", "Label_Y盘(1)"}, "5"},
        {"Text_δ", ".5", {"Label_δ(0)", "Label_δ(1)"}, "0.5"},
        {"Text_b", "10", {"Label_b(0)", "Label_b(1)"}, "10"},
    };
    EXPECT_EQ(text(w, "Label_L(0)"), "L");
    EXPECT_EQ(text(w, "Label_L(1)"), "l");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = child<QLineEdit>(w, c.box);
        type(box, c.typed);
        for (const char* l : c.labels) EXPECT_EQ(labelColour(w, l), Red) << l;
        leaveBox(w);
        EXPECT_EQ(box->text(), c.left);
        for (const char* l : c.labels) EXPECT_EQ(labelColour(w, l), Blue) << l;
    }
    // Page 2 boxes light no label; the temperatures keep their sign, the others drop it.
    fillPageOne(w);
    ASSERT_TRUE(w->page2()->isVisible());
    // Holds texts that must come back unchanged. Text_T0 appears twice, with a negative value and
    // with zero, hence the clear before typing; the dropped sign of a weight is tested after the
    // loop.
    const std::pair<const char*, const char*> rewrites[] = {
        {"Text_T0", "-5"}, {"Text_T", "-5"}, {"Text_T0", "0"}, {"Text_W承", "20"}};
    for (const auto& [name, typed] : rewrites) {
        QLineEdit* box = child<QLineEdit>(w, name);
        box->clear();
        type(box, typed);
        // The pattern picks the sketch labels, whose names end in a bracketed digit, and Label_x.
        // Caption labels such as Label_间距 do not match and are not expected to be blue.
        for (QLabel* l : w->findChildren<QLabel*>(QRegularExpression("^Label_.*\\(\\d\\)$|^Label_x$")))
            EXPECT_EQ(l->palette().color(QPalette::WindowText), Blue) << l->objectName().toStdString();
        leaveBox(w);
        EXPECT_EQ(box->text(), typed) << name;
    }
    typeAll(w, {{"Text_W承", "-20"}});
    EXPECT_EQ(text(w, "Text_W承"), "20");
}

TEST_F(CablewayStringingWindowTest, ALineCrossingIsCalculatedTracedSavedListedPrintedAndRecalculated) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPageOne(w);
    // This limit appears with the choice of the voltage, before any calculation, unlike the limits
    // for Hmax and P.
    EXPECT_EQ(text(w, "Label_间距"), "Δmin允许最小值(m):2.0");
    typeAll(w, PageTwo);
    // A known text in the clipboard shows that the trace found there later was put there by this
    // calculation.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    expectShown(w, Results);
    expectShown(w, Allowed);
    for (const auto& [name, value] : Results) EXPECT_EQ(textColour(w, name), Black) << name;
    EXPECT_EQ(QApplication::clipboard()->text(), ExampleTrace);
    // The trace box is empty once its text has gone to the clipboard; a remainder would end up in
    // front of the next trace.
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    // The page changes and the identifier keep the results.
    click(w->backButton());
    click(w->nextButton());
    w->identifierBox()->setText("J5-1");
    expectShown(w, Results);
    EXPECT_TRUE(saving(w));

    // Saving through button 2 closes the window and leads to the record book, which book() fetches
    // below; button 3, used at the end, leads back to the main window.
    click(w->saveButton(2));
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedRecord("J5-1", seq), ExampleRecord);
    EXPECT_EQ(seq, 1);

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "J5-1");
    const auto fields = shownFields(b);
    EXPECT_EQ(fields.at("架空线与跨越物最小间距 Δmin(m)"), "21.094");
    EXPECT_EQ(fields.at("被跨越线路电压(kV)"), "0-10kV");
    const QString printed = printedSheet(b);
    for (const char* t : {"J5-1", "21.094", "21.670", "10.160", "紧线端较高", "0-10kV"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(t))) << t << " in " << printed.toStdString();

    // Reopened: page 1 with the line chosen, its sketch, X, the voltage with its allowed value,
    // the stored results and saving off; the labels of the maxima bare.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "索道法放线计算 - " + path + " - J5-1");
    EXPECT_TRUE(w->page1()->isVisible());
    EXPECT_EQ(w->crossingOptions()->chosenCaption(), "线路");
    EXPECT_EQ(w->highEndOptions()->chosenCaption(), "紧线端较高");
    EXPECT_TRUE(w->lineSketch()->isVisible());
    EXPECT_FALSE(w->riverSketch()->isVisible());
    EXPECT_TRUE(child(w, "Text_x")->isVisible());
    EXPECT_EQ(w->voltageList()->chosenText(), "0-10kV");
    EXPECT_EQ(text(w, "Label_间距"), "Δmin允许最小值(m):2.0");
    expectShown(w, PageOne);
    expectShown(w, PageTwo);
    expectShown(w, Results);
    expectShown(w, BareAllowed);
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormJ5-reopened");
    click(w->nextButton());
    calculate(w);
    expectShown(w, Allowed);
    // Saving a reopened record replaces it: the count stays 1 and the fields equal the first save,
    // as no input was changed.
    click(w->saveButton(3));
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(storedRecord("J5-1", seq), ExampleRecord);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CablewayStringingWindowTest, AVoltageRecoloursTheClearanceAndKeepsTheResults) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPageOne(w);
    typeAll(w, PageTwo);
    // Y跨 = 3: Δmin = 3 + 1.607 − 0.5 − 0.0125 = 4.094.
    click(w->backButton());
    typeAll(w, {{"Text_Y跨", "3"}});
    click(w->nextButton());
    calculate(w);
    EXPECT_EQ(text(w, "Text_Δmin"), "4.094");
    EXPECT_EQ(textColour(w, "Text_Δmin"), Black);
    // The clearance stays 4.094 while the limit moves: 4.094 < 5.0 is red, 4.094 ≥ 3.5 black,
    // 4.094 < 6.0 red. The black case in the middle shows that the colour also goes back.
    struct Case {
        const char* voltage;
        const char* caption;
        QColor colour;
    } cases[] = {{"154-220kV", "Δmin允许最小值(m):5.0", Red},
                 {"22-44kV", "Δmin允许最小值(m):3.5", Black},
                 {"330kV", "Δmin允许最小值(m):6.0", Red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voltage);
        click(w->backButton());
        ASSERT_TRUE(w->voltageList()->choose(c.voltage));
        EXPECT_EQ(text(w, "Label_间距"), c.caption);
        EXPECT_EQ(text(w, "Text_Δmin"), "4.094");
        EXPECT_EQ(textColour(w, "Text_Δmin"), c.colour);
        expectShown(w, Allowed);
        EXPECT_TRUE(saving(w));
    }
    // The voltage saved is the one chosen last; any box change clears.
    click(w->nextButton());
    // One degree more is enough to clear the results; the new calculation gives 4.089 instead of
    // 4.094 and is still red against the 6.0 of 330kV.
    typeAll(w, {{"Text_T", "21"}});
    expectCleared(w);
    calculate(w);
    EXPECT_EQ(textColour(w, "Text_Δmin"), Red);
    w->identifierBox()->setText("高压");
    click(w->saveButton(3));
    flush();
    EXPECT_EQ(record("高压").at("被跨越线路电压(kV)"), "330kV");
    EXPECT_EQ(record("高压").at("架空线与跨越物最小间距 Δmin(m)"), "4.089");
    // Reopened, the stored clearance is recoloured by a voltage chosen too, saving still off.
    w = recalculate("高压");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Label_间距"), "Δmin允许最小值(m):6.0");
    // The stored 4.089 is measured against 2.0 and then 5.0. Choosing a voltage changes the colour
    // but is no calculation, so saving remains disabled.
    const std::pair<const char*, QColor> reopened[] = {{"0-10kV", Black}, {"154-220kV", Red}};
    for (const auto& [voltage, colour] : reopened) {
        ASSERT_TRUE(w->voltageList()->choose(voltage));
        EXPECT_EQ(text(w, "Text_Δmin"), "4.089");
        EXPECT_EQ(textColour(w, "Text_Δmin"), colour) << voltage;
        EXPECT_TRUE(savingOff(w));
    }
}

TEST_F(CablewayStringingWindowTest, ARiverRecordHoldsNullInXAndTheVoltage) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    // X and a voltage given under "线路" first, then the river chosen.
    choose(w, "Option_跨越(2)");
    typeAll(w, PageOne);
    w->voltageList()->choose("330kV");
    choose(w, "Option_跨越(1)");
    choose(w, "Option_高低(2)");
    typeAll(w, {{"Text_Y跨", "3"}});
    click(w->nextButton());
    ASSERT_TRUE(w->page2()->isVisible());
    typeAll(w, PageTwo);
    calculate(w);
    // The river's deepest point: Y跨 − Ymax − δ − F小 = 3 + 0.00045 − 0.5 − 0.0125, Ymax (at 1 m
    // from A, before the line arrives) just above A's level.
    EXPECT_EQ(text(w, "Text_Δmin"), "2.488");
    // Compared with 0, not with the 6.0 m of the hidden voltage.
    EXPECT_EQ(textColour(w, "Text_Δmin"), Black);
    w->identifierBox()->setText("河");
    click(w->saveButton(2));
    flush();
    const StoredRecord r = record("河");
    EXPECT_EQ(r.at("跨越物"), "江河");
    // X and the voltage were both filled in before the river was chosen. Null here shows that the
    // leftovers of the hidden controls do not reach the record.
    EXPECT_EQ(r.at("跨越物与A点距离 X(m)"), std::nullopt);
    EXPECT_EQ(r.at("被跨越线路电压(kV)"), std::nullopt);
    EXPECT_EQ(r.at("档距 l(m)"), "100");
    EXPECT_EQ(r.at("架空线与跨越物最小间距 Δmin(m)"), "2.488");

    // Reopened, the river shows its sketch without the line's controls.
    w = recalculate("河");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->crossingOptions()->chosenCaption(), "江河");
    EXPECT_TRUE(w->riverSketch()->isVisible());
    EXPECT_FALSE(child(w, "Text_x")->isVisible());
    // The Null comes back as an empty box, neither as zero nor as the 40 typed earlier.
    EXPECT_EQ(text(w, "Text_x"), "");
    EXPECT_EQ(text(w, "Text_Δmin"), "2.488");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(CablewayStringingWindowTest, EveryResultBeyondItsLimitIsRedAndCanBeSaved) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPageOne(w);
    typeAll(w, PageTwo);
    // T承 = 50: 20.000 < 21.670; T牵 = 30: 10.000 < 10.160; Y跨 = 0.5: Δmin = 0.5 + 1.607 − 0.5 −
    // 0.0125 = 1.594 < 2.0.
    typeAll(w, {{"Text_T承", "50"}, {"Text_T牵", "30"}});
    click(w->backButton());
    typeAll(w, {{"Text_Y跨", "0.5"}});
    click(w->nextButton());
    dialogs->messages.clear();
    calculate(w);
    // A limit that is exceeded colours the result and does nothing more: no message appears and
    // saving is enabled.
    EXPECT_TRUE(dialogs->messages.empty());
    expectShown(w, {{"Text_Δmin", "1.594"}, {"Text_Hmax", "21.670"}, {"Text_p", "10.160"},
                    {"Label_Hmax", "Hmax允许最大值(kN):20.000"}, {"Label_p", "P允许最大值(kN):10.000"}});
    for (const auto& [name, value] : Results) EXPECT_EQ(textColour(w, name), Red) << name;
    EXPECT_TRUE(saving(w));
    grab(w, "FormJ5-all-red");
    w->identifierBox()->setText("红");
    click(w->saveButton(2));
    flush();
    EXPECT_EQ(record("红").at("承载索最大水平张力 Hmax(kN)"), "21.670");
}

TEST_F(CablewayStringingWindowTest, ASweepBeyondTheStepBudgetHasNoSolution) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPageOne(w);
    typeAll(w, PageTwo);
    click(w->backButton());
    // Enlarges the span and moves X along to its middle, so page 1 still passes and the failure
    // arises in the calculation itself.
    typeAll(w, {{"Text_L", "3000"}, {"Text_x", "1500"}});
    click(w->nextButton());
    ASSERT_TRUE(w->page2()->isVisible());
    // The marker has to survive, as a run without a solution must not touch the clipboard.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    expectMessage(" 方程无解,请调整参数! ", "缺少参数", ui::Icon::Information);
    expectCleared(w);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_EQ(w->traceBox()->text(), "");
    // Back to a span the budget covers.
    click(w->backButton());
    // L becomes 100 while X is still 1500; that is no problem, because the two are compared when
    // the next button is pressed and not while typing.
    typeAll(w, {{"Text_L", "100"}, {"Text_x", "40"}});
    click(w->nextButton());
    calculate(w);
    expectShown(w, Results);
    // The exact match also proves that nothing of the failed run was carried into this trace.
    EXPECT_EQ(QApplication::clipboard()->text(), ExampleTrace);
}

TEST_F(CablewayStringingWindowTest, SecondPageChecksAndARefusedSave) {
    CablewayStringingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPageOne(w);
    typeAll(w, PageTwo);
    // An empty box is refused even where zero is a valid answer, as for W尼, while the weight Q
    // must not be zero. The coefficient 0.012 is a number but a thousand times the example's
    // 0.000012, and gets the same request for input as a missing one.
    struct Case {
        const char* box;
        const char* value;
        const char* message;
    } cases[] = {
        {"Text_W尼", "", " 请输入: 固定滑车用尼龙绳每米重 W尼(N/m) (无尼龙绳请输入零) "},
        {"Text_α承", "0.012", " 请输入: 承载索线膨胀系数 α(1/℃) "},
        {"Text_T", "", " 请输入: 承载索放线时的温度 t(℃) "},
        {"Text_q", "0", " 请输入: 单个滑车及附件总重 Q(N) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = child<QLineEdit>(w, c.box);
        const QString before = box->text();
        box->setText(c.value);
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, "缺少参数", ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), box);
        expectCleared(w);
        // Restores the box, so that the next case fails on its own input and not on this one.
        box->setText(before);
    }
    // Zero ropes and a frost temperature are taken.
    typeAll(w, {{"Text_W尼", "0"}, {"Text_W随", "0"}, {"Text_T", "-10"}});
    calculate(w);
    EXPECT_TRUE(saving(w));
    // Puts a record into the table directly, with a span of 50 that differs from the window's 100,
    // so an overwrite would show.
    addRecord(1, "J5-1", {{"档距 l(m)", "50"}});
    // "j5-1" against the stored "J5-1" shows that identifiers differing just in case count as
    // duplicates. The refusal leaves the stored record and the results alone, and saving stays
    // enabled for another identifier.
    expectDuplicateRefused(w, 2, "j5-1", " 不能有重复编号 ");
    EXPECT_EQ(record("J5-1").at("档距 l(m)"), "50");
    EXPECT_TRUE(saving(w));
}

}  // namespace
}  // namespace kesta::test

// FormG14, the edge-line setting-out of a stub angle, on a real document: its options and the
// inputs they offer, the two pages, the worked examples through the window with their trace,
// the checks, the signs kept and dropped on leaving a box, the record with Null for the inputs
// that its options leave out, the record book, reopening with the options restored, a duplicate
// identifier, a run-time fault and the focus lines of the plan.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QRadioButton>
#include <QTest>

#include "calc/g/edge_line_window.h"
#include "calc/g/g_windows_edge_line.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::EdgeLineWindow;
using records::RecordBookWindow;

// One calculation as the user sets it up: the option buttons clicked, then the boxes.
struct Entry {
    // The choice decides which boxes count: b1 works with e, tgβ and L, bx with e and L投, and H棱
    // with a and L投. An entry therefore lists only the boxes its option shows.
    QString length;     // "Option_b1", "Option_bx", "Option_H棱"
    QString preOffset;  // "Option_预偏(0)" (是) or "Option_预偏(1)" (否)
    // Needed only with "是". fillIn leaves the list untouched when this is empty, which is how the
    // missing-direction check is provoked.
    QString direction;  // "" or the list's text
    std::vector<std::pair<QString, QString>> boxes;
};

// The one example in which tgα and tgβ differ while the pre-offset is on. Most of the later tests
// reuse it, so a change here also means new RaisedResults and a new RaisedRecord.
const Entry TrueLengthRaised = {"Option_b1", "Option_预偏(0)", "升高(内角)",
                                {{"Text_b1", "0.5"}, {"Text_e", "0.03"}, {"Text_Z1", "0.2"}, {"Text_tgα", "0.1"},
                                 {"Text_tgβ", "0.08"}, {"Text_X1", "3.2"}, {"Text_Y1", "2.9"}, {"Text_L", "2.4"},
                                 {"Text_δ", "0.06"}, {"Text_x", "3"}}};
// The same leg as TrueLengthRaised without δ, x and direction, so the two result lists differ by
// the pre-offset alone.
const Entry TrueLengthPlain = {"Option_b1", "Option_预偏(1)", "",
                               {{"Text_b1", "0.5"}, {"Text_e", "0.03"}, {"Text_Z1", "0.2"}, {"Text_tgα", "0.1"},
                                {"Text_tgβ", "0.08"}, {"Text_X1", "3.2"}, {"Text_Y1", "2.9"}, {"Text_L", "2.4"}}};
// It names neither tgβ nor e: under this option the side slope follows the front slope, and the
// edge distance is a.
const Entry EdgeProjectionLowered = {"Option_H棱", "Option_预偏(0)", "降低(外角)",
                                     {{"Text_H棱", "0.5"}, {"Text_a", "0.04"}, {"Text_Z1", "0.2"}, {"Text_tgα", "0.1"},
                                      {"Text_X1", "3.2"}, {"Text_Y1", "2.9"}, {"Text_L投", "2.4"}, {"Text_δ", "0.06"},
                                      {"Text_x", "3"}}};
// As with H棱, tgβ is left out because its box is disabled and copies tgα.
const Entry GuidePlain = {"Option_bx", "Option_预偏(1)", "",
                          {{"Text_bx", "0.5"}, {"Text_e", "0.03"}, {"Text_Z1", "0.2"}, {"Text_tgα", "0.1"},
                           {"Text_X1", "3.2"}, {"Text_Y1", "2.9"}, {"Text_L投", "2.4"}}};

// The result boxes in record order.
const QStringList Results = {"Text_XT",  "Text_YT",  "Text_Xj",  "Text_YJ",  "Text_XB",  "Text_YB",
                             "Text_ZT",  "Text_ZB",  "Text_oQ1", "Text_oQ2", "Text_oQ3", "Text_oQ4",
                             "Text_D上", "Text_D下", "Text_C上", "Text_C下"};
// The plan distances can be checked from the coordinates: Q1 = XT − YT, Q2 = XB − YB, Q3 = XT + YT
// = 3.169 + 2.890 = 6.059, Q4 = XB + YB = 6.535. C is the distance from the centre, √(3.169² +
// 2.890²) = 4.289. D is √2·Y, for instance √2·3.081 = 4.357. The last digit can differ by one
// because the boxes show rounded values, as in Q1 = 0.278 against 3.169 − 2.890 = 0.279.
const QStringList RaisedResults = {"3.169", "2.890", "3.228", "2.930", "3.454", "3.081", "0.727", "-1.648",
                                   "0.278", "0.373", "6.059", "6.535", "4.088", "4.357", "4.289", "4.628"};
// The Y values equal those of the raised example: the pre-offset turns the leg in the front plane,
// so only the X and Z values, and the distances built on X, move.
const QStringList PlainResults = {"3.181", "2.890", "3.230", "2.930", "3.419", "3.081", "0.696", "-1.685",
                                  "0.290", "0.338", "6.071", "6.499", "4.088", "4.357", "4.298", "4.602"};
// YB is 3.129 here against 3.081 in the b1 examples, because the side slope is 0.1 and not 0.08.
// D下 follows it: √2·3.129 = 4.425.
const QStringList LoweredResults = {"3.197", "2.890", "3.202", "2.900", "3.412", "3.129", "0.666", "-1.725",
                                    "0.307", "0.283", "6.087", "6.541", "4.087", "4.425", "4.310", "4.630"};
// bx: α = β = atan 0.1; XT = 3.2 − 0.5·sin α + 0.03·cos α; without pre-offset Q1 = Q2 = X1 − Y1.
const QStringList GuideResults = {"3.180", "2.880", "3.230", "2.930", "3.419", "3.119", "0.701", "-1.688",
                                  "0.300", "0.300", "6.060", "6.538", "4.073", "4.411", "4.290", "4.628"};

// The names must match the stored field names character for character, and their order is the one
// in which recordOf pairs them with the input values. A name moved here needs the same move in
// RaisedRecord and GuideRecord.
const std::vector<std::string> InputFields = {
    "柱面以上角钢棱线实际长度 b1(m)", "柱面以上角钢准线投影长度 bx(m)", "柱面以上角钢棱线投影长度 H棱(m)",
    "角钢棱线至准线的距离 e(m)", "柱面处角钢边缘至准线的距离 a(m)", "柱面较中心桩高出距离 Z1(m)", "正面坡度系数 tgα",
    "侧面坡度系数 tgβ", "正面准线半根开 X1(m)", "侧面准线半根开 Y1(m)", "整段角钢实际长度 L(m)",
    "整段角钢投影长度 L投(m)", "是否作转角塔预偏处理", "中心桩平面内外腿高差 δ(m)", "柱面预偏方向",
    "中心桩平面角钢主材半根开 x(m)"};
// This order must stay in step with Results, since recordOf pairs the two lists by index alone:
// the first name goes with Text_XT, the last with Text_C下.
const std::vector<std::string> ResultFields = {
    "正面上顶角半根开 XT(m)", "侧面上顶角半根开 YT(m)", "正面柱面处角钢边缘半根开 XJ(m)",
    "侧面柱面处角钢边缘半根开 YJ(m)", "正面下顶角半根开 XB(m)", "侧面下顶角半根开 YB(m)", "上顶角至柱面距离 ZT(m)",
    "下顶角至柱面距离 ZB(m)", "Q1检测桩至中心桩水平距离(m)", "Q2检测桩至中心桩水平距离(m)",
    "Q3检测桩至中心桩水平距离(m)", "Q4检测桩至中心桩水平距离(m)", "上顶角至Q1检测桩水平距离 D上(m)",
    "下顶角至Q2检测桩水平距离 D下(m)", "上顶角至中心桩水平距离 C上(m)", "下顶角至中心桩水平距离 C下(m)"};

// The stored fields after the separator: sixteen inputs ("<null>" where left out), sixteen results.
FieldList recordOf(const std::vector<const char*>& inputs, const QStringList& results) {
    // Neither list is checked for length, so a caller must pass at least sixteen inputs and
    // sixteen results; a shorter list would be read past its end.
    FieldList f;
    for (std::size_t i = 0; i < InputFields.size(); ++i) f.emplace_back(InputFields[i], inputs[i]);
    for (int i = 0; i < 16; ++i) f.emplace_back(ResultFields[static_cast<std::size_t>(i)], results[i].toStdString());
    return f;
}
// Built during static initialisation from InputFields, ResultFields and RaisedResults. Objects in
// one source file are initialised from top to bottom, so those three must stay above this line.
const FieldList RaisedRecord = recordOf({"0.5", "<null>", "<null>", "0.03", "<null>", "0.2", "0.1", "0.08", "3.2", "2.9",
                                         "2.4", "<null>", "是", "0.06", "升高(内角)", "3"},
                                        RaisedResults);
// tgβ is "<null>" although its box shows a copy of tgα during the calculation: a disabled slope is
// not an input of the record.
const FieldList GuideRecord = recordOf({"<null>", "0.5", "<null>", "0.03", "<null>", "0.2", "0.1", "<null>", "3.2", "2.9",
                                        "<null>", "2.4", "否", "<null>", "<null>", "<null>"},
                                       GuideResults);

class EdgeLineWindowTest : public CalcFixture<EdgeLineWindow> {
protected:
    EdgeLineWindowTest()
        : CalcFixture({.form = "FormG14", .key = "G14", .table = "G14主材棱线",
                       .registerWindows = calc::g::registerEdgeLineWindow}) {}

    static void click(EdgeLineWindow* w, const QString& button) {
        // A real click and not setChecked, so the button's click handling runs even when the
        // option is already chosen.
        QTest::mouseClick(child<QRadioButton>(w, button), Qt::LeftButton);
    }
    // The options clicked, the direction picked, the boxes set as the program sets them.
    static void fillIn(EdgeLineWindow* w, const Entry& s) {
        // The options come before the boxes because choosing one can change a box: bx and H棱
        // overwrite tgβ with tgα. The direction follows the "是" that brings up its list. Boxes the
        // entry does not name keep their text, and some tests rely on that.
        click(w, s.length);
        click(w, s.preOffset);
        if (!s.direction.isEmpty()) w->directionList()->choose(s.direction);
        for (const auto& [box, value] : s.boxes) child<QLineEdit>(w, box)->setText(value);
    }
    // Returns the texts in the order of Results, so that one comparison with an expected list
    // covers all sixteen boxes.
    static QStringList results(EdgeLineWindow* w) {
        QStringList out;
        for (const QString& r : Results) out << text(w, r);
        return out;
    }
    // Looks at both pages and both buttons. A half-finished change of page fails this and
    // onInputPage alike, so neither is simply the opposite of the other.
    static bool onResultPage(EdgeLineWindow* w) {
        return w->resultPage()->isVisible() && !w->inputPage()->isVisible() && !w->calculateButton()->isVisible() &&
               w->backButton()->isVisible();
    }
    static bool onInputPage(EdgeLineWindow* w) {
        return w->inputPage()->isVisible() && !w->resultPage()->isVisible() && w->calculateButton()->isVisible() &&
               !w->backButton()->isVisible();
    }
    static bool checked(EdgeLineWindow* w, const QString& button) { return child<QRadioButton>(w, button)->isChecked(); }
    // isVisibleTo also takes the parents below the window into account: a box on the page that is
    // turned away counts as hidden whatever its option says. Ask about input boxes only while the
    // input page is up.
    static bool visible(EdgeLineWindow* w, const QString& name) { return child(w, name)->isVisibleTo(w); }
    static QColor colour(QWidget* w) { return w->palette().color(QPalette::WindowText); }
    // The one message of the last action.
    void expectMessage(const QString& text, const QString& title, ui::Icon icon = ui::Icon::None) {
        // The assertion guards the index below, but it only leaves this helper; the calling test
        // runs on. Leftover messages make the count wrong, so tests clear them before the action
        // they check.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, text);
        EXPECT_EQ(dialogs->messages[0].title, title);
        EXPECT_EQ(dialogs->messages[0].icon, icon);
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
        // Emptied so that a second call in the same test again counts from zero.
        dialogs->messages.clear();
    }
};

TEST_F(EdgeLineWindowTest, OpensOnTheInputPageWithItsDefaultOptions) {
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(),
              "主材插入式基础计算5-(已知棱线或准线长、考虑转角预偏)主材棱线、单腿井字线法 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 574);
    EXPECT_TRUE(onInputPage(w));
    EXPECT_EQ(w->calculateButton()->text(), "进行计算 >>");
    EXPECT_EQ(w->backButton()->text(), "<< 上一步");
    EXPECT_TRUE(savingOff(w));
    // Options b1 and e, "否": only their boxes, L and an enabled tgβ; no pre-offset inputs.
    EXPECT_TRUE(checked(w, "Option_b1"));
    EXPECT_TRUE(checked(w, "Option_e"));
    EXPECT_TRUE(checked(w, "Option_预偏(1)"));
    EXPECT_EQ(w->PreOffsetChoice, "否");
    EXPECT_EQ(w->PreOffsetDirection, "");
    for (const char* name : {"Text_b1", "Option_e", "Text_e", "Text_L", "LabelL", "Text_Z1", "Text_X1"})
        EXPECT_TRUE(visible(w, name)) << name;
    for (const char* name : {"Text_bx", "Text_H棱", "Option_a", "Text_a", "Text_L投", "LabelL投", "Picture_预偏",
                             "Labelδ", "Text_δ", "Label_预偏方向", "Combo_预偏方向", "Labelx", "Text_x"})
        EXPECT_FALSE(visible(w, name)) << name;
    EXPECT_TRUE(child(w, "Text_tgβ")->isEnabled());
    // Tab: the identifier, then every shown input in the design's order.
    const QStringList order = {"Text编号", "Option_b1", "Text_b1", "Option_bx", "Option_H棱", "Option_e", "Text_e",
                               "Text_Z1", "Text_tgα", "Text_tgβ", "Text_X1", "Text_Y1", "Text_L",
                               "Option_预偏(0)", "Option_预偏(1)", "Cmd计算"};
    QStringList seen;
    QWidget* at = w->identifierBox();
    // The focus chain is a ring that also holds hidden widgets and ones Tab skips, hence the
    // visibility test and the limit of 300 steps for the case that an expected name never turns
    // up. Widgets not named in the list are passed over, so an additional input would not fail
    // this check.
    for (int i = 0; i < 300 && seen.size() < order.size(); ++i, at = at->nextInFocusChain())
        if (order.contains(at->objectName()) && !seen.contains(at->objectName()) && at->isVisibleTo(w))
            seen << at->objectName();
    EXPECT_EQ(seen, order);
    // Every result box is read-only and skipped by Tab.
    for (const QString& r : Results) {
        auto* box = child<QLineEdit>(w, r);
        ASSERT_TRUE(box) << r.toStdString();
        EXPECT_TRUE(box->isReadOnly());
        // Tab passes over the box, but it can still be given the focus;
        // TheDistanceBoxesLightTheirLines depends on that.
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << r.toStdString();
    }
    // Everything empty: the b1 box speaks first.
    calculate(w);
    expectMessage(" 请输入 柱面以上角钢棱线长度 b1(m) ", "缺少参数");
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Text_b1"));
    // Ten typed characters for an input, any number for Z1.
    type(child(w, "Text_x"), "123456789012");
    type(child(w, "Text_b1"), "123456789012");
    // Twelve characters are typed and the first ten stay. Z1 below keeps all twelve.
    EXPECT_EQ(text(w, "Text_b1"), "1234567890");
    type(child(w, "Text_Z1"), "123456789012");
    EXPECT_EQ(text(w, "Text_Z1"), "123456789012");
}

TEST_F(EdgeLineWindowTest, WorkedExamplesTurnToTheResultPage) {
    struct Case {
        const char* name;
        const Entry& setup;
        const QStringList& shown;
    };
    // The entries are held by reference, so the address comparisons further down recognise a case
    // by its object. Copying the entries into the table would make those comparisons false.
    const Case cases[] = {
        {"b1 raised", TrueLengthRaised, RaisedResults},
        {"b1 without pre-offset", TrueLengthPlain, PlainResults},
        {"H棱 lowered", EdgeProjectionLowered, LoweredResults},
        {"bx without pre-offset", GuidePlain, GuideResults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EdgeLineWindow* w = openNew();
        ASSERT_TRUE(w);
        fillIn(w, c.setup);
        // Whatever filling in the boxes may have raised is dropped, so that the emptiness check
        // below speaks of the calculation alone.
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(results(w), c.shown);
        EXPECT_TRUE(onResultPage(w));
        EXPECT_TRUE(saving(w));
        // The trace is not left in its box; TheTraceGoesToTheClipboard finds it on the clipboard.
        EXPECT_EQ(w->traceBox()->text(), "");
        if (&c.setup == &TrueLengthRaised) grab(w, "FormG14_result.png");
        if (&c.setup == &EdgeProjectionLowered) {
            // The inputs are on the page turned away after a calculation, so the window must go
            // back before that page can be pictured.
            QTest::mouseClick(w->backButton(), Qt::LeftButton);
            grab(w, "FormG14_input.png");
        }
        w->close();
        flush();
    }
}

TEST_F(EdgeLineWindowTest, TheTraceGoesToTheClipboard) {
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    fillIn(w, EdgeProjectionLowered);
    // A known text that the calculation has to replace entirely; nothing of it may remain before
    // or after the trace.
    QApplication::clipboard()->setText("before");
    calculate(w);
    // Φ = 0.06 / (2·3) = 0.010, and K正 = α − Φ = 0.090 for the lowered direction. The second block
    // is the first one turned by Φ: Zj = 0.200 − 3.2·0.01 = 0.168 and Xj = 3.200 + 0.2·0.01 =
    // 3.202. Yj, Yt and Yb are missing from it because the turn leaves them unchanged. e is 0.000
    // as its box is empty.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "α=0.100; β=0.100; Φ=0.010; K正=0.090; K侧=0.100; e=0.000; a=0.040; \r; "
              "预偏前：\r; Xj=3.200; Yj=2.900; Zj=0.200; Xt=3.190; Yt=2.890; Zt=0.698; Xb=3.429; Yb=3.129; Zb=-1.691; \r; "
              "预偏后：\r; Xj=3.202; Zj=0.168; Xt=3.197; Zt=0.666; Xb=3.412; Zb=-1.725; \r; "
              "oQ1=0.307; oQ2=0.283; oQ3=6.087; oQ4=6.541; D上=4.087; D下=4.425; C上=4.310; C下=4.630; \r; ");
}

TEST_F(EdgeLineWindowTest, ChecksThroughTheWindow) {
    struct Case {
        const char* what;
        const Entry& setup;
        QString box, value;
        QString message, title, focus;  // no message: it passes
    };
    // Each limit is tried at its edge. L = 0.5 equals b1 = 0.5 and is refused, so L has to be
    // truly greater. With δ = 0.06, x = 0.05 is refused while x = 0.06 passes. In the last case L投
    // = 2.4 clears H棱 = 0.5, and only the leftover bx = 2.4 stops it.
    const Case cases[] = {
        {"L = b1", TrueLengthPlain, "Text_L", "0.5", " 整段角钢实际长度 L 必须大于 b1 ", "缺少参数", "Text_L"},
        {"x < δ", TrueLengthRaised, "Text_x", "0.05", " x 应大于 δ ", "参数错误", "Text_x"},
        {"x = δ", TrueLengthRaised, "Text_x", "0.06", "", "", ""},
        {"no direction", TrueLengthRaised, "", "", " 请选择 柱面预偏方向 ", "缺少参数", ""},
        // bx left in its hidden box counts with option H棱.
        {"bx left over", EdgeProjectionLowered, "Text_bx", "2.4", " 整段角钢投影长度 L投 必须大于 bx ", "缺少参数",
         "Text_L投"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EdgeLineWindow* w = openNew();
        ASSERT_TRUE(w);
        if (QString(c.what) == "no direction") {
            // A copy, because the shared entry is constant and other cases need its direction.
            Entry s = c.setup;
            s.direction.clear();
            fillIn(w, s);
        } else {
            fillIn(w, c.setup);
        }
        // Set after fillIn, so that it replaces the value from the entry.
        if (!c.box.isEmpty()) child<QLineEdit>(w, c.box)->setText(c.value);
        // Gives the focus a known starting place. The missing-direction case expects it to stay on
        // this button, while the other refused cases expect it to move to the box at fault.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_TRUE(onResultPage(w));
        } else {
            expectMessage(c.message, c.title);
            EXPECT_EQ(QApplication::focusWidget(), c.focus.isEmpty() ? w->calculateButton() : child(w, c.focus));
            EXPECT_TRUE(onInputPage(w));
            EXPECT_TRUE(savingOff(w));
        }
        w->close();
        flush();
    }
}

TEST_F(EdgeLineWindowTest, LeavingABoxKeepsTheSignOnlyInZ1) {
    struct Case {
        const char* box;
        const char* typed;
        const char* left;
    } cases[] = {{"Text_Z1", "-0.5", "-0.5"}, {"Text_X1", "-0.5", "0.5"}, {"Text_Z1", "-12", "-12"}, {"Text_L", "-12", "12"}};
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // Z1 comes up twice in the same window, and its second text must not be appended to the
        // first.
        child<QLineEdit>(w, c.box)->clear();
        type(child(w, c.box), c.typed);
        w->identifierBox()->setFocus();
        // The sign is dropped when the box loses the focus, so pending events are let through
        // before the text is read.
        QApplication::processEvents();
        EXPECT_EQ(text(w, c.box), c.left);
    }
}

TEST_F(EdgeLineWindowTest, TheOptionsDecideTheBoxes) {
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    child<QLineEdit>(w, "Text_b1")->setText("0.7");
    child<QLineEdit>(w, "Text_tgα")->setText("0.1");
    // Differs from tgα on purpose: the copy made by the next click shows as 0.08 turning into 0.1.
    child<QLineEdit>(w, "Text_tgβ")->setText("0.08");
    click(w, "Option_bx");
    EXPECT_TRUE(visible(w, "Text_bx"));
    EXPECT_FALSE(visible(w, "Text_b1"));
    EXPECT_TRUE(visible(w, "Text_L投"));
    EXPECT_FALSE(visible(w, "Text_L"));
    EXPECT_TRUE(checked(w, "Option_e"));
    EXPECT_FALSE(child(w, "Text_tgβ")->isEnabled());
    EXPECT_EQ(text(w, "Text_tgβ"), "0.1");
    // The disabled box takes the button colour as its background, so it also looks closed to
    // typing.
    EXPECT_EQ(child(w, "Text_tgβ")->palette().color(QPalette::Base), qApp->palette().color(QPalette::Button));
    // The side slope follows the front slope while it is disabled.
    child<QLineEdit>(w, "Text_tgα")->setText("0.12");
    EXPECT_EQ(text(w, "Text_tgβ"), "0.12");
    click(w, "Option_H棱");
    // e and a go with the length option: H棱 brings a, while b1 and bx bring e. The user does not
    // pick between them, since the button of the one that does not apply is hidden.
    EXPECT_TRUE(checked(w, "Option_a"));
    EXPECT_FALSE(checked(w, "Option_e"));
    EXPECT_TRUE(visible(w, "Text_a"));
    EXPECT_FALSE(visible(w, "Text_e"));
    EXPECT_FALSE(visible(w, "Option_e"));
    // Back to b1: its text is still there; tgβ is enabled again with the copy it got.
    click(w, "Option_b1");
    EXPECT_EQ(text(w, "Text_b1"), "0.7");
    EXPECT_TRUE(child(w, "Text_tgβ")->isEnabled());
    EXPECT_EQ(text(w, "Text_tgβ"), "0.12");
    EXPECT_TRUE(checked(w, "Option_e"));
    EXPECT_TRUE(visible(w, "Text_e"));
    EXPECT_FALSE(visible(w, "Option_a"));
    // The pre-offset shows its inputs; the direction is what the list shows.
    click(w, "Option_预偏(0)");
    EXPECT_EQ(w->PreOffsetChoice, "是");
    for (const char* name : {"Picture_预偏", "Labelδ", "Text_δ", "Label_预偏方向", "Combo_预偏方向", "Labelx", "Text_x"})
        EXPECT_TRUE(visible(w, name)) << name;
    w->directionList()->choose("降低(外角)");
    EXPECT_EQ(w->PreOffsetDirection, "降低(外角)");
    click(w, "Option_预偏(1)");
    EXPECT_FALSE(visible(w, "Text_x"));
}

TEST_F(EdgeLineWindowTest, AChangeAfterTheCalculationOnlyDisablesSaving) {
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    fillIn(w, TrueLengthRaised);
    calculate(w);
    ASSERT_TRUE(onResultPage(w));
    // Back to the inputs: saving stays possible.
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    EXPECT_TRUE(onInputPage(w));
    EXPECT_TRUE(saving(w));
    // The identifier is no input of the calculation, so typing it must not cost the user the
    // results just worked out.
    type(w->identifierBox(), "A");
    EXPECT_TRUE(saving(w));
    // A changed input, option or direction: saving off, the results stay on their hidden page.
    const std::function<void()> changes[] = {
        [&] { child<QLineEdit>(w, "Text_Y1")->setText("2.95"); },
        [&] { click(w, "Option_b1"); },
        [&] { w->directionList()->choose("升高(内角)"); },
    };
    // The click on b1 and the choice of 升高(内角) repeat what fillIn has already set, yet saving must
    // still go off: the act of choosing counts, not a difference in value. Refilling at the top of
    // each pass puts Y1 back from 2.95 to 2.9, so RaisedResults holds again.
    for (const auto& change : changes) {
        fillIn(w, TrueLengthRaised);
        calculate(w);
        ASSERT_TRUE(saving(w));
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
        change();
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(results(w), RaisedResults);
    }
}

TEST_F(EdgeLineWindowTest, ActivationShowsTheInputPage) {
    // Coming back from another window of the program turns back to the inputs; the closing of
    // a message box of the window itself does not.
    struct Case {
        const char* what;
        bool ownDialog;
        bool inputPage;
    } cases[] = {{"another window", false, true}, {"a dialog of the window", true, false}};
    EdgeLineWindow* w = activated(openNew());
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillIn(w, TrueLengthRaised);
        calculate(w);
        ASSERT_TRUE(onResultPage(w));
        // The parent makes the difference: the dialog belongs to the window, the other widget is a
        // top-level window of its own.
        std::unique_ptr<QWidget> other(c.ownDialog ? new QDialog(w) : new QWidget(nullptr, Qt::Window));
        other->show();
        other->activateWindow();
        // Without this wait the calculation window might never have lost activation, and the case
        // would test nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
        // Closed before the calculation window is activated again, as when a user finishes with
        // the other window and returns.
        other.reset();
        activated(w);
        EXPECT_EQ(onInputPage(w), c.inputPage);
        EXPECT_EQ(onResultPage(w), !c.inputPage);
        // Turning the page is not a change of input, so saving stays possible and the results
        // remain in both cases.
        EXPECT_TRUE(saving(w));
        EXPECT_EQ(results(w), RaisedResults);
    }
}

TEST_F(EdgeLineWindowTest, ARunTimeFaultKeepsTheInputPageAndSavingOff) {
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    fillIn(w, TrueLengthPlain);
    // X1 and Y1 near the largest double: the coordinates come, XT + YT overflows after Q1, Q2.
    child<QLineEdit>(w, "Text_X1")->setText("1.5E+308");
    child<QLineEdit>(w, "Text_Y1")->setText("1.5E+308");
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_TRUE(onInputPage(w));
    EXPECT_TRUE(savingOff(w));
    // The trace reaches the clipboard only when the run completes; a failed run leaves the user's
    // clipboard alone.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    for (const char* r : {"Text_oQ3", "Text_oQ4", "Text_D上", "Text_D下", "Text_C上", "Text_C下"})
        EXPECT_EQ(text(w, r), "") << r;
    // XT and YT are the same huge number, beside which offsets of a few centimetres vanish, so
    // their difference is 0. The box is filled because Q1 comes before the sum that overflows.
    EXPECT_EQ(text(w, "Text_oQ1"), "0.000");
    for (const QString& r : Results) {
        EXPECT_FALSE(text(w, r).contains("nan", Qt::CaseInsensitive)) << r.toStdString();
        EXPECT_FALSE(text(w, r).contains("inf", Qt::CaseInsensitive)) << r.toStdString();
    }
}

TEST_F(EdgeLineWindowTest, TheDistanceBoxesLightTheirLines) {
    struct Case {
        const char* box;
        const char* line;
        QColor idle;
    } cases[] = {{"Text_D上", "Line_D上", QColor(0, 0, 128)},
                 {"Text_D下", "Line_D下", QColor(0, 0, 128)},
                 {"Text_C上", "Line_C上", QColor(0, 0, 255)},
                 {"Text_C下", "Line_C下", QColor(0, 0, 255)}};
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    fillIn(w, TrueLengthRaised);
    // The distance boxes lie on the result page, and a hidden widget does not receive the focus
    // until it is shown, so a calculation has to come first.
    calculate(w);
    ASSERT_TRUE(onResultPage(w));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The line is looked up inside Picture5 and not in the whole window, so it is the plan's
        // own line whose colour is read.
        QWidget* line = child(child(w, "Picture5"), c.line);
        ASSERT_TRUE(line);
        EXPECT_EQ(colour(line), c.idle);
        child(w, c.box)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(colour(line), QColor(255, 0, 0));
        // Moving the focus away must bring back the line's own idle colour, which is dark blue for
        // the D lines and bright blue for the C lines.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(colour(line), c.idle);
    }
}

TEST_F(EdgeLineWindowTest, SavesWithNullsAndReopensWithItsOptions) {
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    fillIn(w, TrueLengthRaised);
    calculate(w);
    w->identifierBox()->setText("腿1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("腿1", &seq), RaisedRecord);
    EXPECT_EQ(seq, 1);

    w = openNew();
    ASSERT_TRUE(w);
    fillIn(w, GuidePlain);
    calculate(w);
    w->identifierBox()->setText("腿2");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // Checks the other half of the Null rule: here b1, L, tgβ and the pre-offset inputs are left
    // out, where the first record leaves out bx, H棱, a and L投.
    EXPECT_EQ(storedFields("腿2", &seq), GuideRecord);
    EXPECT_EQ(seq, 2);

    // The record book shows it; it prints no report of this table.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "腿2");
    const auto fields = shownFields(b);
    EXPECT_EQ(fields.at("柱面以上角钢准线投影长度 bx(m)"), "0.5");
    EXPECT_EQ(fields.at("下顶角至中心桩水平距离 C下(m)"), "4.628");
    bool reportShown = false;
    // The hook is global, and the replacement refers to a local variable of this test. It must be
    // put back before the test ends, so no assertion that could return early stands between here
    // and the restoring line.
    const auto savedShow = records::reportShowHook;
    records::reportShowHook = [&](QWidget*, records::DataEnv&, const std::string&, report::Orientation, QPrinter*) {
        reportShown = true;
        return true;
    };
    records::installRecordPrinting();
    b->Toolbar_ButtonClick("print1");
    flush();
    EXPECT_FALSE(reportShown);
    records::reportShowHook = savedShow;
    dialogs->messages.clear();

    // Reopened: option bx with e, the left-out boxes empty, tgβ empty and disabled, the results
    // on the hidden result page, saving off.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(" - 腿2"));
    EXPECT_TRUE(checked(w, "Option_bx"));
    EXPECT_TRUE(checked(w, "Option_e"));
    EXPECT_TRUE(checked(w, "Option_预偏(1)"));
    for (const char* name : {"Text_b1", "Text_H棱", "Text_a", "Text_L", "Text_tgβ", "Text_δ", "Text_x"})
        EXPECT_EQ(text(w, name), "") << name;
    // Reopening does not copy tgα into the box: the field was stored as Null and is shown empty.
    // The recalculation below still succeeds, because bx does not ask for tgβ.
    EXPECT_FALSE(child(w, "Text_tgβ")->isEnabled());
    EXPECT_FALSE(visible(w, "Text_x"));
    EXPECT_EQ(text(w, "Text_bx"), "0.5");
    EXPECT_EQ(text(w, "Text_L投"), "2.4");
    EXPECT_EQ(results(w), GuideResults);
    EXPECT_TRUE(onInputPage(w));
    // The results shown are the stored ones. Saving opens again only after a new calculation.
    EXPECT_TRUE(savingOff(w));
    // Recalculated with another Y1 and saved over the same record.
    child<QLineEdit>(w, "Text_Y1")->setText("2.8");
    calculate(w);
    ASSERT_TRUE(saving(w));
    // YT = 2.8 − 0.5·sin α + 0.03·cos α = 2.8 − 0.050 + 0.030 = 2.780.
    EXPECT_EQ(text(w, "Text_YT"), "2.780");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // Still two records and still 序号 2: saving a reopened calculation updates its own record and
    // adds none.
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("腿2").at("侧面准线半根开 Y1(m)"), std::optional<std::string>("2.8"));
    EXPECT_EQ(record("腿2").at("侧面坡度系数 tgβ"), std::nullopt);
    EXPECT_EQ(record("腿2").at("序号"), std::optional<std::string>("2"));

    // The pre-offset record reopens with "是", its direction and inputs.
    w = recalculate("腿1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(checked(w, "Option_b1"));
    EXPECT_TRUE(checked(w, "Option_预偏(0)"));
    EXPECT_EQ(w->PreOffsetDirection, "升高(内角)");
    EXPECT_EQ(text(w, "Combo_预偏方向"), "升高(内角)");
    EXPECT_EQ(text(w, "Text_x"), "3");
    EXPECT_EQ(text(w, "Text_tgβ"), "0.08");
    EXPECT_EQ(results(w), RaisedResults);
    calculate(w);
    // The stored texts are enough to repeat the calculation and arrive at the same sixteen
    // results.
    EXPECT_EQ(results(w), RaisedResults);
    EXPECT_TRUE(saving(w));
}

// Option H棱 finds the edge line at the column face with the e typed before under option b1 (its
// box hidden now): the record keeps that e, so the reopened record gives the same results.
// α = β = atan 0.1, N = √1.02, √(1 + 0.01) = √1.01: XJ = 3.2 + 0.03·N/√1.01 = 3.230, YJ = 2.930
// (3.200 / 2.900 without e); XT = 3.2 + 0.04 − 0.5·sin α = 3.190, ZT = 0.2 + 0.5·cos α = 0.698.
TEST_F(EdgeLineWindowTest, AnEdgeProjectionRecordKeepsTheEItUsed) {
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    ASSERT_TRUE(checked(w, "Option_e"));
    // Has to be typed while option b1 still shows the box. The entry below does not name e, so
    // fillIn leaves this value in place when H棱 hides it.
    child<QLineEdit>(w, "Text_e")->setText("0.03");
    const Entry edgePlain = {"Option_H棱", "Option_预偏(1)", "",
                             {{"Text_H棱", "0.5"}, {"Text_a", "0.04"}, {"Text_Z1", "0.2"}, {"Text_tgα", "0.1"},
                              {"Text_X1", "3.2"}, {"Text_Y1", "2.9"}, {"Text_L投", "2.4"}}};
    fillIn(w, edgePlain);
    EXPECT_FALSE(visible(w, "Text_e"));
    calculate(w);
    ASSERT_TRUE(onResultPage(w));
    EXPECT_EQ(text(w, "Text_Xj"), "3.230");
    EXPECT_EQ(text(w, "Text_YJ"), "2.930");
    EXPECT_EQ(text(w, "Text_XT"), "3.190");
    EXPECT_EQ(text(w, "Text_YT"), "2.890");
    EXPECT_EQ(text(w, "Text_ZT"), "0.698");
    // Kept for comparison with the recalculation after reopening, which matches only if the record
    // carries the hidden e.
    const QStringList saved = results(w);
    w->identifierBox()->setText("棱1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    const StoredRecord r = record("棱1");
    EXPECT_EQ(r.at("角钢棱线至准线的距离 e(m)"), "0.03");
    EXPECT_EQ(r.at("柱面处角钢边缘至准线的距离 a(m)"), "0.04");
    EXPECT_EQ(r.at("柱面以上角钢棱线实际长度 b1(m)"), std::nullopt);

    // Reopened: option H棱 with a, the e box hidden with its value; recalculated, the same results.
    w = recalculate("棱1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(checked(w, "Option_H棱"));
    EXPECT_TRUE(checked(w, "Option_a"));
    EXPECT_FALSE(visible(w, "Option_e"));
    EXPECT_FALSE(visible(w, "Text_e"));
    EXPECT_TRUE(visible(w, "Text_a"));
    EXPECT_EQ(text(w, "Text_e"), "0.03");
    calculate(w);
    EXPECT_EQ(results(w), saved);
    w->Cmd放弃_Click(2);
    flush();

    // Without a typed e the field stays Null, as before.
    w = openNew();
    ASSERT_TRUE(w);
    fillIn(w, edgePlain);
    calculate(w);
    // With e empty the edge line stays at X1 itself, 3.200 against 3.230 above.
    EXPECT_EQ(text(w, "Text_Xj"), "3.200");
    w->identifierBox()->setText("棱2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(record("棱2").at("角钢棱线至准线的距离 e(m)"), std::nullopt);
}

TEST_F(EdgeLineWindowTest, ADuplicateIdentifierStoresNothing) {
    addRecord(1, "甲", {});
    EdgeLineWindow* w = openNew();
    ASSERT_TRUE(w);
    fillIn(w, TrueLengthRaised);
    calculate(w);
    expectDuplicateRefused(w, 2, "甲", "不能有重复编号");
    // The refusal leaves the window as it was, so a new identifier is all the user needs; the save
    // below goes through without another calculation.
    EXPECT_TRUE(onResultPage(w));
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(results(w), RaisedResults);
    w->identifierBox()->setText("乙");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(storedFields("乙"), RaisedRecord);
}

TEST_F(EdgeLineWindowTest, AZ1WithoutANumberIsAskedForAndAnOverflowEndsTheRun) {
    struct Case {
        const char* typed;
        const char* message;
        const char* title;
        ui::Icon icon;
    } cases[] = {
        {" ", " 请输入 柱面较中心桩高出距离 Z1(m) ", "缺少参数", ui::Icon::None},
        {"abc", " 请输入 柱面较中心桩高出距离 Z1(m) ", "缺少参数", ui::Icon::None},
        {"1E999", "数据有误,无法继续计算!", "参数错误", ui::Icon::Information},
        {"-1E999", "数据有误,无法继续计算!", "参数错误", ui::Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EdgeLineWindow* w = openNew();
        ASSERT_TRUE(w);
        fillIn(w, TrueLengthPlain);
        child<QLineEdit>(w, "Text_Z1")->clear();
        type(child(w, "Text_Z1"), c.typed);
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        // Leaving the box does not rewrite the text, so the calculation meets exactly what was
        // typed, including the minus sign that only Z1 keeps.
        EXPECT_EQ(text(w, "Text_Z1"), c.typed);
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, c.title, c.icon);
        EXPECT_TRUE(onInputPage(w));
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

// The f-σ tool: its rope kinds from the common line data, the conversions worked by hand, the
// clearing of stale results, the messages and the failure message.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "common/common_windows.h"
#include "common/fsigma_window.h"
#include "platform/db/recordset.h"
#include "platform/ui/placement.h"
#include "session/guarded_application.h"
#include "ui/shell_fixture.h"

using namespace kesta;
using kesta::common::FSigmaWindow;
using kesta::test::ShellTest;

namespace {

// The fixture holds one tool window at a time in form. Each open() replaces it, so a widget
// pointer got from child() must not be kept across the next open().
class FSigmaTest : public ShellTest {
protected:
    // The order matters: the base fixture comes first, then the window registration, and last a
    // new document is opened. commonData() writes to state->DocumentDatabase, which needs that
    // open document, so the ASSERT stops a test whose document did not open.
    void SetUp() override {
        ShellTest::SetUp();
        common::registerSpanAndToolWindows();
        path = makeDocument();
        start().OpenDocument(path);
        ASSERT_TRUE(state->DocumentOpen);
    }
    // The tool was built on *state and window, so it is deleted before the base fixture's teardown
    // runs.
    void TearDown() override {
        delete form;
        form = nullptr;
        ShellTest::TearDown();
    }

    // Adds one record with a conductor of 200 mm2 and 7 N/m and a ground wire of 50 mm2 and 4 N/m.
    // Each call adds another record, so a test calls it once. It must come before open() for the
    // tool to find the data when it starts.
    void commonData(const char* groundType) {
        auto rs = state->DocumentDatabase->openRecordset("基本资料");
        rs->addNew();
        rs->setValue("导线型号", db::Value("LGJ-200"));
        rs->setValue("导线截面积(mm2)", db::Value("200"));
        rs->setValue("导线每米自重(N)", db::Value("7"));
        // With a null groundType just the type name stays unset. The ground wire's section and
        // weight are still written, so such a record tests the missing name by itself.
        if (groundType) rs->setValue("地线型号", db::Value(groundType));
        rs->setValue("地线截面积(mm2)", db::Value("50"));
        rs->setValue("地线每米自重(N)", db::Value("4"));
        rs->update();
    }

    // Gives a fresh tool with empty boxes, whatever an earlier loop pass typed. The wait is needed
    // because the tests set and read keyboard focus, which Qt grants in the active window. The
    // check is an EXPECT because gtest's ASSERT cannot stand in a function that returns a value.
    FSigmaWindow* open() {
        delete form;
        form = new FSigmaWindow(*state, QStringLiteral("f-σ换算等计算"), window.get());
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    // Object names contain σ and Chinese characters, hence fromUtf8. The lookup matches the class
    // as well as the name, so asking for a QPushButton does not find a QToolButton. A miss is
    // recorded with the name and then returned as null.
    template <class T = QLineEdit>
    T* child(const char* name) {
        T* w = form->findChild<T*>(QString::fromUtf8(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QString text(const char* box) { return child(box)->text(); }

    // Types into a box as the user does, then leaves it.
    void type(const char* box, const QString& value) {
        // The old text is removed and the new text entered by key events, so the tool's reactions
        // to editing run as they do for a user. An empty value therefore just clears the box.
        QLineEdit* e = child(box);
        e->setFocus();
        e->selectAll();
        if (!e->text().isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, value);
        // Moving the focus to another widget makes the box lose it, which is when the number is
        // tidied: "6.0" reads back as "6" afterwards.
        child<QPushButton>("Cmd_返回")->setFocus();
    }

    // Text_g is disabled while Check1 is checked, so this must be called before typing a load.
    // setChecked() does not emit clicked(), so the click handler is called by hand.
    void useTypedLoad() {
        auto* check = child<QCheckBox>("Check1");
        check->setChecked(false);
        form->Check1_Click();
    }

    QString path;
    FSigmaWindow* form = nullptr;
};

}  // namespace

TEST_F(FSigmaTest, OpensWithOnlyTheOtherRopeWithoutGroundWireData) {
    // The first pass has no record at all and the second has one without the ground wire's type.
    // Both must open the same way, with even the conductor's option hidden although its data is
    // complete in the second pass.
    for (bool withRecord : {false, true}) {
        if (withRecord) commonData(nullptr);  // a record without "地线型号"
        open();
        EXPECT_TRUE(child<QRadioButton>("Option_线型(1)")->isHidden());
        EXPECT_TRUE(child<QRadioButton>("Option_线型(2)")->isHidden());
        EXPECT_TRUE(child<QRadioButton>("Option_线型(3)")->isChecked());
        EXPECT_TRUE(child<QRadioButton>("Option_方法(1)")->isChecked());
        EXPECT_EQ(form->ropeKind(), "其它线绳");
        EXPECT_EQ(form->calcMethod(), "悬链线法");
        EXPECT_TRUE(child<QCheckBox>("Check1")->isChecked());
        EXPECT_FALSE(child("Text_g")->isEnabled());
        // Neither σ nor f has a value yet, so there is nothing for either conversion to start
        // from.
        EXPECT_FALSE(child<QPushButton>("Com_f")->isEnabled());
        EXPECT_FALSE(child<QPushButton>("Com_σ")->isEnabled());
        for (const char* box : {"Text_s", "Text_w", "Text_g", "Text_L", "Text_h", "Text_σ", "TextH", "Text_f"})
            EXPECT_EQ(text(box), "") << box;
    }
}

TEST_F(FSigmaTest, RopeKindsTakeTheirTypeFromTheCommonLineData) {
    commonData("GJ-50");
    open();
    struct Case {
        int index;
        const char* kind;
        const char* type, *section, *weight, *load;
    };
    // The loads are W/S to ten places: 7/200 = 0.035 and 4/50 = 0.08. The ground wire must stay
    // last, because the conversion after the loop works with the rope the last pass left chosen.
    const Case cases[] = {
        {1, "导线", "型号:LGJ-200", "截面积 S(mm2):200", "每米重 W(N/m):7", "0.0350000000"},
        {2, "地线", "型号:GJ-50", "截面积 S(mm2):50", "每米重 W(N/m):4", "0.0800000000"},
    };
    for (const Case& c : cases) {
        QRadioButton* option = child<QRadioButton>(c.index == 1 ? "Option_线型(1)" : "Option_线型(2)");
        ASSERT_TRUE(option->isVisible());
        option->click();
        EXPECT_EQ(form->ropeKind(), c.kind);
        EXPECT_EQ(child<QLabel>("Label_型号")->text(), c.type);
        EXPECT_TRUE(child<QLabel>("Label_型号")->isVisible());
        EXPECT_EQ(child<QLabel>("Label_S")->text(), c.section);
        EXPECT_EQ(child<QLabel>("Label_w")->text(), c.weight);
        EXPECT_EQ(child<QLabel>("Label_g")->text(), QStringLiteral("线比载 g(N/m mm2):") + c.load);
        EXPECT_EQ(text("Text_g"), c.load);
        // The boxes are out of sight but Text_g still carries the load, as the check above shows.
        // The labels show the values in their place.
        for (const char* hidden : {"Text_s", "Text_w", "Text_g"}) EXPECT_TRUE(child(hidden)->isHidden()) << hidden;
        EXPECT_TRUE(child<QCheckBox>("Check1")->isHidden());
    }
    // With the ground wire chosen, σ → f uses its load 0.08: 300²·0.08 / (100·8) = 9.
    child<QRadioButton>("Option_方法(2)")->click();
    type("Text_L", "300");
    type("Text_σ", "100");
    child<QPushButton>("Com_f")->click();
    EXPECT_EQ(text("Text_f"), "9");
    // H = σS uses the ground wire's section too: 100·50 = 5000.
    EXPECT_EQ(text("TextH"), "5000");
    // Back to the other rope: its boxes are empty and shown again.
    child<QRadioButton>("Option_线型(3)")->click();
    EXPECT_TRUE(child<QLabel>("Label_型号")->isHidden());
    EXPECT_EQ(child<QLabel>("Label_S")->text(), "截面积 S(mm2):");
    EXPECT_EQ(text("Text_s"), "");
    EXPECT_TRUE(child("Text_s")->isVisible());
}

TEST_F(FSigmaTest, TheLoadIsComputedFromWeightAndSection) {
    open();
    type("Text_s", "185");
    // The trailing ".0" is there to show the tidying on leaving the box. The load follows from
    // both boxes: 6/185 = 0.0324324324 to ten places.
    type("Text_w", "6.0");
    EXPECT_EQ(text("Text_w"), "6");
    EXPECT_EQ(text("Text_g"), "0.0324324324");
    // A zero section would make W/S a division by zero. The load box goes empty instead, and the
    // earlier result does not stay behind.
    type("Text_s", "0");
    EXPECT_EQ(text("Text_g"), "");
}

TEST_F(FSigmaTest, ConversionsGiveTheHandWorkedValues) {
    // One conversion from start to end. With S given, the load comes from S and W and g is not
    // read; with S null, g is typed and the section stays 0.
    struct Case {
        bool parabola;
        const char* S;  // nullptr: the load is typed
        const char* W;
        const char* g;
        const char* L;
        const char* h;
        const char* from;  // the box typed last
        const char* value;
        const char* button;
        // Lists just the boxes this case checks, so a box left out may hold anything.
        std::map<std::string, QString> shown;
    };
    // The expected texts also fix the number format. The sag has up to ten decimals without
    // trailing zeros, and H is "0." when the section is 0. Com_σH and Com_Hσ keep one decimal on a
    // whole number, "11100.0" and "60.0", where Com_f and Com_σ write "11100" and "60". The last
    // case is 1000/185 = 5.405405 to six places.
    const Case cases[] = {
        // f = L²g/(8σ cos φ) = 90000·0.035/480
        {true, nullptr, nullptr, "0.035", "300", "0", "Text_σ", "60", "Com_f",
         {{"Text_f", "6.5625"}, {"TextH", "0."}, {"Text_σ", "60"}}},
        // level catenary: (σ/g)(cosh(gL/2σ) − 1) = 6.566688080425…
        {false, nullptr, nullptr, "0.035", "300", "0", "Text_σ", "60", "Com_f",
         {{"Text_f", "6.5666880804"}}},
        // σ = H/S = 11100/185 = 60 with g = 0.0324324324: 90000·g/480 = 6.081081075
        {true, "185", "6", nullptr, "300", "0", "TextH", "11100", "Com_f",
         {{"Text_σ", "60"}, {"TextH", "11100"}, {"Text_f", "6.081081075"}}},
        // inclined parabola back: σ = 160000·0.04 / (10.307764064·8·400/√170000) = 80.0000000003
        {true, nullptr, nullptr, "0.04", "400", "100", "Text_f", "10.307764064", "Com_σ",
         {{"Text_σ", "80"}, {"TextH", "0."}, {"Text_f", "10.307764064"}}},
        // inclined catenary back: the sag of σ = 60 over L = 300, h = 50 is 6.1681881565
        {false, "185", "6", nullptr, "300", "50", "Text_f", "6.1681881565", "Com_σ",
         {{"Text_σ", "60"}, {"TextH", "11100"}}},
        // σ → H and H → σ
        {false, "185", "6", nullptr, "", "", "Text_σ", "60", "Com_σH", {{"TextH", "11100.0"}}},
        {false, "185", "6", nullptr, "", "", "TextH", "11100", "Com_Hσ", {{"Text_σ", "60.0"}}},
        {false, "185", "6", nullptr, "", "", "TextH", "1000", "Com_Hσ", {{"Text_σ", "5.405405"}}},
    };
    for (const Case& c : cases) {
        open();
        child<QRadioButton>(c.parabola ? "Option_方法(2)" : "Option_方法(1)")->click();
        if (c.S) {
            type("Text_s", c.S);
            type("Text_w", c.W);
        } else {
            // The box must be enabled before the load can be typed into it.
            useTypedLoad();
            type("Text_g", c.g);
        }
        type("Text_L", c.L);
        type("Text_h", c.h);
        // The starting value goes in last because a later change of L or h would empty it: no
        // conversion has started from it yet.
        type(c.from, c.value);
        const std::string button = c.button;
        // The buttons are of two classes and child() finds by class, so each pair needs its own
        // lookup.
        if (button == "Com_f" || button == "Com_σ")
            child<QPushButton>(c.button)->click();
        else
            child<QToolButton>(c.button)->click();
        // The first message's text is read just when there is one, so building the failure text
        // does not index an empty list.
        EXPECT_TRUE(dialogs->messages.empty()) << c.button << " " << (dialogs->messages.empty() ? "" : dialogs->messages[0].text.toStdString());
        for (const auto& [box, expected] : c.shown)
            EXPECT_EQ(text(box.c_str()), expected) << c.button << " " << c.value << " " << box;
    }
}

// Follows one window through both directions. Until a conversion has run, a changed input empties
// σ. Afterwards the tool remembers which value was given, keeps that one and empties what was
// worked out from it.
TEST_F(FSigmaTest, StaleResultsAreClearedAndTheStartingValueKept) {
    open();
    useTypedLoad();
    type("Text_g", "0.035");
    type("Text_L", "300");
    type("Text_σ", "60");
    EXPECT_TRUE(child<QPushButton>("Com_f")->isEnabled());
    // No conversion has started from σ yet: changing L empties it.
    type("Text_L", "250");
    EXPECT_EQ(text("Text_σ"), "");
    EXPECT_FALSE(child<QPushButton>("Com_f")->isEnabled());

    type("Text_σ", "60");
    child<QPushButton>("Com_f")->click();
    // The later checks that f is emptied would prove nothing if it had no value here, so the test
    // stops at once if it has none.
    ASSERT_NE(text("Text_f"), "");
    // Com_f started from σ, so σ is now the given value. That is why the change of h below leaves
    // 60 in place while f and H go empty.
    EXPECT_TRUE(form->stressGiven());
    type("Text_h", "20");
    EXPECT_EQ(text("Text_f"), "");
    EXPECT_EQ(text("TextH"), "");
    EXPECT_EQ(text("Text_σ"), "60");
    EXPECT_TRUE(child<QPushButton>("Com_f")->isEnabled());
    // Each button follows its starting box: σ still has a value, so Com_f can run again, while f
    // is empty and Com_σ cannot.
    EXPECT_FALSE(child<QPushButton>("Com_σ")->isEnabled());

    // Typing a sag turns the direction round: σ, the given value until now, is emptied and Com_f
    // is disabled with it.
    type("Text_f", "5");
    EXPECT_EQ(text("Text_σ"), "");
    EXPECT_FALSE(child<QPushButton>("Com_f")->isEnabled());
    child<QPushButton>("Com_σ")->click();
    ASSERT_NE(text("Text_σ"), "");
    // The given value is now f, so the change of method keeps the 5 and empties σ, the mirror of
    // the steps above.
    EXPECT_TRUE(form->sagGiven());
    child<QRadioButton>("Option_方法(2)")->click();  // a method change clears too
    EXPECT_EQ(text("Text_σ"), "");
    EXPECT_EQ(text("Text_f"), "5");
    EXPECT_TRUE(child<QPushButton>("Com_σ")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("Com_f")->isEnabled());
}

// σ and H state the same force in two ways, H = σS, so a typed value makes the other one stale.
TEST_F(FSigmaTest, TypingOneForceEmptiesTheOther) {
    open();
    type("Text_s", "185");
    type("Text_w", "6");
    type("Text_σ", "60");
    child<QToolButton>("Com_σH")->click();
    // The button fills H with 60·185 and must leave σ alone. Its own write to the box must not
    // have the effect that typing into H has below.
    EXPECT_EQ(text("TextH"), "11100.0");
    EXPECT_EQ(text("Text_σ"), "60");
    type("TextH", "5000");
    EXPECT_EQ(text("Text_σ"), "");
    type("Text_σ", "50");
    EXPECT_EQ(text("TextH"), "");
}

// Both sag conversions ask for the load, then the span, then their starting value. The two between
// σ and H ask for the section first. Each case supplies one more input than the case before it in
// its group, so the next question comes up.
TEST_F(FSigmaTest, MissingInputsAreAskedForInOrder) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> typed;
        // The handlers are called directly because a sag button without its starting value is
        // disabled, and a click on it would do nothing.
        void (FSigmaWindow::*button)();
        const char* text;
        const char* focus;  // nullptr: not moved
    };
    const Case cases[] = {
        {{}, &FSigmaWindow::Com_f_Click, " 请先输入(或计算): 导线比载 g(N/m mm2) ", nullptr},
        {{{"Text_g", "0.035"}}, &FSigmaWindow::Com_f_Click, " 请输入: 档距 L(m) ", "Text_L"},
        {{{"Text_g", "0.035"}, {"Text_L", "300"}}, &FSigmaWindow::Com_f_Click, " 请输入: 水平应力σ 或 水平张力 H ", "Text_σ"},
        {{}, &FSigmaWindow::Com_σ_Click, " 请先输入(或计算): 导线比载 g(N/m mm2) ", nullptr},
        {{{"Text_g", "0.035"}}, &FSigmaWindow::Com_σ_Click, " 请输入: 档距 L(m) ", "Text_L"},
        {{{"Text_g", "0.035"}, {"Text_L", "300"}}, &FSigmaWindow::Com_σ_Click, " 请输入: 弛度 f(m) ", "Text_f"},
        {{}, &FSigmaWindow::Com_σH_Click, " 请输入: 截面积 S(mm2) ", "Text_s"},
        {{{"Text_s", "185"}}, &FSigmaWindow::Com_σH_Click, " 请输入: 水平应力σ(MPa) ", "Text_σ"},
        {{}, &FSigmaWindow::Com_Hσ_Click, " 请输入: 截面积 S(mm2) ", "Text_s"},
        {{{"Text_s", "185"}}, &FSigmaWindow::Com_Hσ_Click, " 请输入: 水平张力 H(N) ", "TextH"},
    };
    for (const Case& c : cases) {
        open();
        // A case that begins with Text_g needs the typed load. The std::string makes this a
        // comparison of characters, since comparing the two const char* would compare addresses.
        const bool typedLoad = !c.typed.empty() && std::string(c.typed[0].first) == "Text_g";
        if (typedLoad) useTypedLoad();
        for (const auto& [box, value] : c.typed) type(box, value);
        // Taken after the typing, which itself moves the focus, so that a message without a target
        // box can be shown to leave the focus where it was.
        QWidget* before = QApplication::focusWidget();
        dialogs->messages.clear();
        (form->*c.button)();
        // An ASSERT, because the lines below read messages[0].
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.text;
        EXPECT_EQ(dialogs->messages[0].text.toStdString(), c.text);
        EXPECT_EQ(dialogs->messages[0].title, "缺参数");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        if (c.focus)
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus) << c.text;
        else
            EXPECT_EQ(QApplication::focusWidget(), before);
    }
}

TEST_F(FSigmaTest, ArithmeticFailuresSayTheyCannotGoOn) {
    struct Case {
        bool parabola;
        const char* S;  // nullptr: Check1 cleared, S stays 0
        const char* g;
        const char* L;
        const char* from;
        const char* value;
        void (FSigmaWindow::*button)();
        const char* emptied;
    };
    // In the second case k = gL/2σ = 0.035·300/0.000002 = 5250000, while cosh leaves the range of
    // a double at about 710. In the last two, L² = 1e400 is beyond the largest double, about
    // 1.8e308, in either direction.
    const Case cases[] = {
        {false, nullptr, "0.035", "300", "TextH", "1000", &FSigmaWindow::Com_f_Click, "Text_f"},       // σ = H/0
        {false, nullptr, "0.035", "300", "Text_σ", "0.000001", &FSigmaWindow::Com_f_Click, "Text_f"},  // cosh overflow
        {true, nullptr, "0.035", "1e200", "Text_σ", "60", &FSigmaWindow::Com_f_Click, "Text_f"},       // L² overflow
        {true, nullptr, "0.035", "1e200", "Text_f", "1", &FSigmaWindow::Com_σ_Click, "Text_σ"},
    };
    for (const Case& c : cases) {
        open();
        child<QRadioButton>(c.parabola ? "Option_方法(2)" : "Option_方法(1)")->click();
        useTypedLoad();
        type("Text_g", c.g);
        type("Text_L", c.L);
        type(c.from, c.value);
        dialogs->messages.clear();
        (form->*c.button)();
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.value;
        EXPECT_EQ(dialogs->messages[0].text, " 无法继续计算 ");
        EXPECT_EQ(dialogs->messages[0].title, "KESTA");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        // The result box stays empty after a failure, so no half-finished number can be taken for
        // an answer.
        EXPECT_EQ(text(c.emptied), "") << c.value;
        for (const char* box : {"Text_f", "Text_σ", "TextH"}) {
            const QString t = text(box);
            EXPECT_FALSE(t.contains("inf", Qt::CaseInsensitive) || t.contains("nan", Qt::CaseInsensitive)) << box;
        }
    }
    // From σ with S = 0 the tool still works: H shows 0.
    open();
    child<QRadioButton>("Option_方法(2)")->click();
    useTypedLoad();
    type("Text_g", "0.035");
    type("Text_L", "300");
    type("Text_σ", "60");
    dialogs->messages.clear();
    form->Com_f_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    // H = 60·0. A section of 0 stops the work when σ must come from H, but not when σ is given,
    // because the sag needs just σ, g, L and h.
    EXPECT_EQ(text("TextH"), "0.");
    EXPECT_EQ(text("Text_f"), "6.5625");
    // σ → H and H → σ fail silently.
    type("Text_s", "1e300");
    useTypedLoad();
    type("Text_g", "0.035");
    // With S = 1e300 the product σS is 1e600 and overflows. Unlike the sag conversions, this one
    // shows no message and just leaves H empty.
    type("Text_σ", "1e300");
    dialogs->messages.clear();
    form->Com_σH_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text("TextH"), "");
}

TEST_F(FSigmaTest, TheConductorSagIsWorkedFromItsCommonLineData) {
    commonData("GJ-50");
    open();
    child<QRadioButton>("Option_线型(1)")->click();
    // g = W/S = 7/200 from the conductor's row of the common line data.
    EXPECT_EQ(child<QLabel>("Label_g")->text(), QStringLiteral("线比载 g(N/m mm2):0.0350000000"));
    // S and W are not typed, because choosing the conductor has already supplied them.
    type("Text_L", "300");
    type("Text_h", "20");
    type("Text_σ", "60");
    child<QPushButton>("Com_f")->click();
    EXPECT_TRUE(dialogs->messages.empty());
    // Inclined catenary: k = Lg/2σ = 0.0875, β = gh/(2σ·sinh k), r = h/L = 1/15,
    // f = [r(asinh r − asinh β) + √(1+β²)·cosh k − √(1+r²)]·σ/g = 6.58123361829 m; H = σS.
    EXPECT_EQ(text("Text_f"), "6.5812336183");
    // H = 60·200, with the section from the conductor's record.
    EXPECT_EQ(text("TextH"), "12000");
    EXPECT_EQ(text("Text_σ"), "60");
    // The sag just written is itself a possible starting value, so the way back becomes available.
    EXPECT_TRUE(child<QPushButton>("Com_σ")->isEnabled());
    // A label narrower than its size hint would cut off the end of the ten-place load.
    EXPECT_EQ(child<QLabel>("Label_g")->width() >= child<QLabel>("Label_g")->sizeHint().width(), true);
}

TEST_F(FSigmaTest, TheEditedBoxColoursItsSymbol) {
    open();
    struct Case {
        const char* box;
        const char* symbol;
    };
    // Text_σ and TextH share one symbol, since they are two forms of the same force. The symbol of
    // Text_h is named Label_H, with a capital.
    const Case cases[] = {{"Text_σ", "Label_σ"}, {"TextH", "Label_σ"}, {"Text_f", "Label_f"},
                          {"Text_L", "Label_L"}, {"Text_h", "Label_H"}};
    for (const Case& c : cases) {
        child(c.box)->setFocus();
        EXPECT_EQ(child<QLabel>(c.symbol)->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << c.box;
        // The expected background is read from the application's palette, so the test holds under
        // any desktop colours.
        EXPECT_EQ(child(c.box)->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
        child<QPushButton>("Cmd_返回")->setFocus();
        EXPECT_EQ(child<QLabel>(c.symbol)->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << c.box;
        EXPECT_EQ(child(c.box)->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    }
    // Leaving the box also drops the sign, the leading zero and the trailing zero.
    type("Text_L", "-0300.50");
    EXPECT_EQ(text("Text_L"), "300.5");
}

TEST_F(FSigmaTest, TheCatalogueShowsItModallyWithTheNodeAndDocumentInItsCaption) {
    commonData("GJ-50");
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // OpenSelectedEntry() works on the tree's current item, so the tool's entry is found by the
    // key in its user data and made current first.
    QTreeWidgetItemIterator it(window->tree());
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == "N5") window->tree()->setCurrentItem(*it);
    QString title, sag;
    bool mainVisible = false;
    // This must be set up before OpenSelectedEntry(), which does not return while the modal tool
    // is open. The lambda copies what it sees into local variables, and these are checked once the
    // tool has closed.
    kesta::test::onModal([&](QWidget* m) {
        title = m->windowTitle();
        auto* tool = qobject_cast<FSigmaWindow*>(m);
        ASSERT_TRUE(tool);
        tool->Option_线型_Click(1);
        m->findChild<QLineEdit*>("Text_L")->setText("300");
        m->findChild<QLineEdit*>("Text_σ")->setText("60");
        tool->Com_f_Click();
        sag = m->findChild<QLineEdit*>("Text_f")->text();
        mainVisible = window->isVisible();
        // Closes the tool, which lets OpenSelectedEntry() return.
        m->findChild<QPushButton*>("Cmd_返回")->click();
    });
    window->OpenSelectedEntry();
    EXPECT_EQ(title, window->selectedNodeText() + " - " + path);
    EXPECT_EQ(window->selectedNodeText(), "f-σ换算等计算");
    EXPECT_TRUE(mainVisible);
    // Text_h was left empty, and the sag equals that of a level span, so an empty height
    // difference counts as 0.
    EXPECT_EQ(sag, "6.5666880804");  // the conductor's load 7/200 = 0.035
    EXPECT_TRUE(dialogs->messages.empty());
}

// A number beyond the range of numbers, or below it, typed into any box of a complete case, and
// each conversion clicked: no exception leaves the handler, no box shows a non-finite number,
// and a conversion that needs the box asks for it with its message.
TEST_F(FSigmaTest, AnUnusableNumberInAnyBoxEndsEveryConversionWithAMessage) {
    struct Button {
        const char* name;
        const char* given;                  // the box the complete case gives last
        // S and W are listed for the sag conversions because the load is worked from them. For a
        // box not listed, a message is allowed but not demanded; the exception count and the
        // finite texts are still checked.
        std::vector<std::string> needs;     // the boxes the conversion cannot do without
    };
    const Button buttons[] = {
        {"Com_f", "Text_σ", {"Text_s", "Text_w", "Text_L", "Text_σ"}},
        {"Com_σ", "Text_f", {"Text_s", "Text_w", "Text_L", "Text_f"}},
        {"Com_σH", "Text_σ", {"Text_s", "Text_σ"}},
        {"Com_Hσ", "TextH", {"Text_s", "TextH"}},
    };
    const char* boxes[] = {"Text_s", "Text_w", "Text_L", "Text_h", "Text_σ", "TextH", "Text_f"};
    for (const Button& b : buttons)
        for (const char* box : boxes)
            for (const char* hostile : {"1e999", "-1e999", "1e-999"}) {
                SCOPED_TRACE(std::string(b.name) + " " + box + " \"" + hostile + "\"");
                open();
                child<QRadioButton>("Option_方法(2)")->click();
                type("Text_s", "185");
                type("Text_w", "6");
                type("Text_L", "300");
                type("Text_h", "50");
                // The three starting values describe a plausible case each: 11100/185 = 60, and
                // 6.1 m is a sag of the usual size for this span. It is typed after L and h so
                // that they do not empty it.
                type(b.given, std::string(b.given) == "Text_f" ? "6.1" : std::string(b.given) == "TextH" ? "11100" : "60");
                type(box, QString::fromLatin1(hostile));
                dialogs->messages.clear();
                // The counter runs on from one pass to the next, so it is compared with its value
                // just before the click.
                const int stopped = kesta::stoppedExceptions();
                // The common base class finds push buttons and tool buttons alike.
                QAbstractButton* press = form->findChild<QAbstractButton*>(QString::fromUtf8(b.name));
                ASSERT_TRUE(press);
                // Typing can take away the starting value, as when a new L empties σ. The button
                // is then disabled and this combination ends here.
                if (!press->isEnabled()) continue;  // (a conversion the typing disabled)
                // The click is sent as mouse events through the application, as a user's is, where
                // click() would call the handler straight from the test.
                QTest::mouseClick(press, Qt::LeftButton);
                QApplication::processEvents();
                EXPECT_EQ(kesta::stoppedExceptions(), stopped);
                if (std::find(b.needs.begin(), b.needs.end(), box) != b.needs.end())
                    EXPECT_EQ(dialogs->messages.size(), 1u);
                for (QLineEdit* e : form->findChildren<QLineEdit*>())
                    EXPECT_FALSE(e->text().contains("inf", Qt::CaseInsensitive) || e->text().contains("nan", Qt::CaseInsensitive))
                        << e->objectName().toStdString() << " " << e->text().toStdString();
            }
}

// By keys alone: the tool opens on 截面积 S, so the first keys typed go there, and Enter moves on
// as Tab does, past the disabled g and the method (one stop, at its chosen 悬链线法): "425" Enter
// "13.2" Enter Enter "300" Enter "12" Enter "60" fill S, W, L, h and σ box by box, and g is
// 13.2 / 425 = 0.0310588235 (ten places).
// Laid out by Qt's layouts in the desktop's font, the tool is higher than a small laptop's screen
// at a larger font: on a screen lower and narrower than it, it stands within the screen with its
// frame and scrolls, each box it walks to by Enter comes into view, and the walk is as on a
// large screen.
TEST_F(FSigmaTest, OnAScreenSmallerThanItItScrollsToEachBoxItWalksTo) {
    // Set before open(), so that the tool meets the small screen when it is first shown.
    ui::screenSizeProvider = [] { return QSize(600, 360); };
    open();
    const QSize room = ui::roomOnScreen(form);
    EXPECT_LE(form->width(), room.width());
    EXPECT_LE(form->height(), room.height());
    const ui::WindowScroll* scroll = ui::WindowScroll::of(form);
    ASSERT_TRUE(scroll);
    const QWidget* port = scroll->area()->viewport();
    // The focused widget's rectangle is mapped into the viewport's coordinates and must lie wholly
    // inside, so a box cut off at an edge fails. The message carries the positions and sizes
    // needed to see by how much.
    const auto expectInView = [&](const char* what) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f) << what;
        const QRect at(f->mapTo(port, QPoint(0, 0)), f->size());
        EXPECT_TRUE(port->rect().contains(at)) << what << ": " << f->objectName().toStdString() << " at " << at.x() << ","
                                               << at.y() << " " << at.width() << "x" << at.height() << " in " << port->width()
                                               << "x" << port->height() << " canvas " << scroll->canvas()->width() << "x"
                                               << scroll->canvas()->height();
    };
    ASSERT_EQ(QApplication::focusWidget(), child("Text_s"));
    expectInView("at the start");
    // The empty text stands for the stop at the method, where Enter is pressed without typing.
    for (const char* number : {"425", "13.2", "", "300", "12", "60"}) {
        QTest::keyClicks(QApplication::focusWidget(), number);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // Enter has already moved the focus, so this checks the widget arrived at, not the box
        // just filled. The text in the message names the step that led there.
        expectInView(number);
    }
    const std::pair<const char*, const char*> shown[] = {{"Text_s", "425"}, {"Text_w", "13.2"}, {"Text_L", "300"},
                                                         {"Text_h", "12"},   {"Text_σ", "60"}};
    for (const auto& [box, value] : shown) EXPECT_EQ(text(box), value) << box;
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(FSigmaTest, NumbersTypedWithEnterBetweenThemGoBoxAfterBox) {
    open();
    ASSERT_EQ(QApplication::focusWidget(), child("Text_s"));
    // Types into whatever has the focus and names no box, so a wrong tab order puts the numbers
    // into the wrong boxes and the checks at the end fail.
    const auto typeAndEnter = [](const char* text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    typeAndEnter("425");
    typeAndEnter("13.2");
    // Two Enters lead from S past W to the method, which shows that the disabled load box is
    // skipped.
    EXPECT_EQ(QApplication::focusWidget(), child<QRadioButton>("Option_方法(1)"));
    typeAndEnter("");
    typeAndEnter("300");
    typeAndEnter("12");
    typeAndEnter("60");
    // Enter must act as a step to the next box and must not press a button that closes the tool.
    EXPECT_TRUE(form->isVisible());
    const std::pair<const char*, const char*> shown[] = {{"Text_s", "425"}, {"Text_w", "13.2"}, {"Text_g", "0.0310588235"},
                                                         {"Text_L", "300"}, {"Text_h", "12"},   {"Text_σ", "60"}};
    for (const auto& [box, value] : shown) EXPECT_EQ(text(box), value) << box;
    // The Enter pressed on the method moved on without changing the choice.
    EXPECT_TRUE(child<QRadioButton>("Option_方法(1)")->isChecked());
    EXPECT_TRUE(dialogs->messages.empty());
}

// FormJ4, the rope-contact check, on a real document: the window from the catalogue, its worked
// example (no trace, the clipboard untouched), the record with "无限制", the record book, its
// sheet and the recalculation; the checks in their order through the window, the unsigned boxes,
// Enter through the tab order, the sketch labels, a reopened Null field and a duplicate
// identifier.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calc/j/j_windows_contact_pulleys.h"
#include "calc/j/rope_contact_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::j::RopeContactWindow;

// The fixture is given this string as the table under test, and it holds the records that the
// tests save, reopen and count.
const char* const Table = "J4导线混触";
using Values = std::vector<std::pair<const char*, const char*>>;
// Worked through: the conductor sags f = 16 · 300² / (8 · 30 · 1000) = 6 m. With 5 m at both ends
// and a 2 m gap, D = 6 + 2 − 5 = 3 m, so Hmax = 10 · 300² / (8 · 3) = 37500 N = 37.5 kN. Changing
// a value here changes the "37.5" expected throughout the tests.
const Values Example = {{"Text_w导线", "16"}, {"Text_W牵", "10"}, {"Text_H导线", "30"}, {"Text_Δ1", "5"},
                        {"Text_Δ2", "5"},     {"Text_δ", "2"},    {"Text_L", "300"}};
const QString Caption = "下层牵引钢丝绳与上层导线混触计算";

// Adds to the shared calculation fixture only what this form needs: its registration, a reader for
// label colours and the stored form of the example. The tests take the rest, from opening windows
// to reading records, from the base class.
class RopeContactWindowTest : public CalcFixture<RopeContactWindow> {
protected:
    RopeContactWindowTest()
        : CalcFixture({.form = "FormJ4", .key = "J4", .table = Table,
                       .registerWindows = calc::j::registerRopeContactWindow, .activate = true}) {}

    // Reads the text colour from the label's palette, so it sees a highlight made through the
    // palette's WindowText role.
    static QColor colour(QWidget* w, const char* label) {
        return child<QLabel>(w, label)->palette().color(QPalette::WindowText);
    }
    // The stored fields of a record of the example with this result.
    static FieldList exampleFields(const char* Δ, const char* Hmax) {
        // One Δ serves both ends. The order matters beyond the comparison with stored records: the
        // Null test erases the entry at index 5, which is δ, so a field inserted before it would
        // make that test drop another one.
        return {{"上层导线每米重 W导线(N/m)", "16"}, {"下层牵引钢丝绳每米重 W牵(N/m)", "10"},
                {"上层导线水平张力 H导线(kN/根)", "30"}, {"左悬挂点高差 Δ1(m)", Δ},
                {"右悬挂点高差 Δ2(m)", Δ},               {"上下应保持最小间距 δ(m)", "2"},
                {"档距 l(m)", "300"},                    {"下层钢丝绳最大水平张力 Hmax(kN)", Hmax}};
    }
};

// One record, "J4 甲", is carried through the whole test: calculated, saved, listed, printed,
// reopened, changed to an unlimited result and reopened again. Each stage relies on what the one
// before it stored, so the blocks can't be reordered.
TEST_F(RopeContactWindowTest, TheExampleAndNoLimitAreSavedReopenedAndRecalculated) {
    RopeContactWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), Caption + " - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 930);
    EXPECT_FALSE(w->traceBox()->isVisible());
    for (const auto& [label, caption] :
         Values{{"LabelText_w导线", "上层导线每米重 W导线(N/m):"}, {"LabelText_W牵", "下层牵引钢丝绳每米重 W牵(N/m):"},
                {"LabelText_H导线", "上层导线水平张力 H导线(kN/根):"}, {"LabelText_Δ1", "左悬挂点高差 Δ1(m):"},
                {"LabelText_Δ2", "右悬挂点高差 Δ2(m):"}, {"LabelText_δ", "上下应保持最小间距 δ(m):"},
                {"LabelText_L", "档距 l(m):"}, {"LabelText_Hmax", "下层钢丝绳最大水平张力 Hmax(kN):"},
                {"Label_导线", "上层导线"}, {"Label_牵引", "下层牵引钢丝绳"}, {"Label_Δ1", "Δ1"},
                {"Label_Δ2", "Δ2"}, {"Label_δ", "δ"}, {"Label_L", "l"}, {"Cmd计算", "进行计算"}})
        EXPECT_EQ(text(w, label), caption) << label;
    // A new window has no result yet, so there is nothing to save until a calculation succeeds.
    EXPECT_TRUE(savingOff(w));
    // Without focus the result box stays out of the Enter walk, which goes from the last input
    // straight to the compute button.
    EXPECT_EQ(w->resultBox()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(w->resultBox()->isReadOnly());

    typeAll(w, Example);
    // A known text goes onto the clipboard first, so that a calculation writing to it would show
    // up in the comparison below.
    QApplication::clipboard()->setText("不变");
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_Hmax"), "37.5");
    EXPECT_EQ(QApplication::clipboard()->text(), "不变");
    EXPECT_TRUE(saving(w));
    grab(w, "FormJ4-example");
    // The identifier keeps the result; every input takes it away.
    w->identifierBox()->setText("x");
    EXPECT_TRUE(saving(w));
    // Each pass starts from a fresh result, so the clearing can be put down to this one box.
    // Appending "1" gives a different but still valid number, such as 16 to 161, which shows that
    // any edit drops the result and not just a bad one.
    for (const auto& [name, value] : Example) {
        SCOPED_TRACE(name);
        calculate(w);
        ASSERT_TRUE(saving(w));
        child<QLineEdit>(w, name)->setText(QString(value) + "1");
        EXPECT_EQ(text(w, "Text_Hmax"), "");
        EXPECT_TRUE(savingOff(w));
        // Putting the value back makes the inputs the example again, which the next pass and the
        // final calculation need to reach 37.5.
        child<QLineEdit>(w, name)->setText(value);
    }
    calculate(w);
    w->identifierBox()->setText("J4 甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // Starts at 0 so that the 1 expected below has to come from the stored record.
    long long seq = 0;
    EXPECT_EQ(storedFields("J4 甲", &seq), exampleFields("5", "37.5"));
    EXPECT_EQ(seq, 1);

    // The record book lists it and prints its sheet; the recalculation shows the stored result
    // with saving off.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    select(b, "J4 甲");
    const auto listed = shownFields(b);
    EXPECT_EQ(listed.at("下层钢丝绳最大水平张力 Hmax(kN)"), "37.5");
    grab(b, "FormA_J4");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    select(b, "J4 甲");
    b->Toolbar_ButtonClick("edit");
    // The first window closed on saving, so w must be pointed at the one the record book has just
    // opened before it is used again.
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), Caption + " - " + path + " - J4 甲");
    EXPECT_EQ(text(w, "Text编号"), "J4 甲");
    for (const auto& [name, value] : Example) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(text(w, "Text_Hmax"), "37.5");
    // The inputs and the result are both filled in, yet saving waits for a new calculation:
    // loading a record doesn't count as one.
    EXPECT_TRUE(savingOff(w));

    // The conductor 10 m above the rope at both ends: D = 6 + 2 − 10 < 0, no limit, saved in place.
    typeAll(w, {{"Text_Δ1", "10"}, {"Text_Δ2", "10"}});
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // With D at −2 m there is no positive sag to divide by, so the result is this text instead of
    // a number. It is a full result all the same: it raises no message, turns saving on and is
    // stored in the Hmax field.
    EXPECT_EQ(text(w, "Text_Hmax"), "无限制");
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(window->isVisible());
    // Still one record, and its sequence number is still 1: saving a recalculation under its own
    // identifier overwrites the record and adds no second one.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(storedFields("J4 甲", &seq), exampleFields("10", "无限制"));
    EXPECT_EQ(seq, 1);

    // Reopened, the stored "无限制" shows with saving off.
    w = recalculate("J4 甲");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text_Hmax"), "无限制");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(RopeContactWindowTest, TheChecksSpeakInOrderAndFocusTheBox) {
    struct Case {
        const char* what;
        Values inputs;
        const char* message;
        const char* focus;
    };
    // Copies the example and replaces one box, empty by default, so the other six stay valid and
    // only the check under test can stop the calculation. Names are compared as QString because
    // comparing the char pointers would compare addresses.
    const auto without = [](const char* name, const char* value = "") {
        Values v = Example;
        for (auto& [n, x] : v)
            if (QString(n) == name) x = value;
        return v;
    };
    // Empty, letters and 0 all count as missing and get the same kind of message. The messages are
    // spelled out because they differ from the captions in places: "(kN)" against "(kN/根)" for
    // H导线, and "L(m)" against "l(m)" for the span.
    const Case cases[] = {
        {"nothing typed", {}, " 请输入: 上层导线每米重 W导线(N/m) ", "Text_w导线"},
        {"W牵 missing", without("Text_W牵"), " 请输入: 下层牵引钢丝绳每米重 W牵(N/m) ", "Text_W牵"},
        {"H导线 of letters", without("Text_H导线", "abc"), " 请输入: 上层导线水平张力 H导线(kN) ", "Text_H导线"},
        {"Δ1 of 0", without("Text_Δ1", "0"), " 请输入: 左悬挂点高差 Δ1(m) ", "Text_Δ1"},
        {"Δ2 of 0", without("Text_Δ2", "0"), " 请输入: 右悬挂点高差 Δ2(m) ", "Text_Δ2"},
        {"δ missing", without("Text_δ"), " 请输入: 上下应保持最小间距 δ(m) ", "Text_δ"},
        {"l missing", without("Text_L"), " 请输入: 档距 L(m) ", "Text_L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RopeContactWindow* w = openNew();
        ASSERT_TRUE(w);
        typeAll(w, c.inputs);
        // Cleared after the typing, so the message checked next can only come from the
        // calculation.
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, "缺少参数", ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        EXPECT_EQ(text(w, "Text_Hmax"), "");
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(RopeContactWindowTest, BoxesLoseTheirSignAndEnterWalksTheTabOrder) {
    RopeContactWindow* w = openNew();
    ASSERT_TRUE(w);
    // Unsigned: a typed minus goes on leaving; the calculation takes the magnitude.
    typeAll(w, Example);
    typeAll(w, {{"Text_δ", "-2"}, {"Text_Δ1", "-5"}});
    EXPECT_EQ(text(w, "Text_δ"), "2");
    EXPECT_EQ(text(w, "Text_Δ1"), "5");
    calculate(w);
    EXPECT_EQ(text(w, "Text_Hmax"), "37.5");

    // Enter moves from the identifier through the inputs to the compute button, typing nothing.
    w->identifierBox()->setFocus();
    QApplication::processEvents();
    // The walk records its starting box too: eight presses give nine names, the identifier, seven
    // inputs and the button. It stops on reaching the button, so Enter is never pressed there.
    QStringList walked{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 8; ++i) {
        // The key goes to whichever widget has the focus now, so each step depends on the previous
        // one having moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"Text编号", "Text_w导线", "Text_W牵", "Text_H导线", "Text_Δ1", "Text_Δ2", "Text_δ",
                                   "Text_L", "Cmd计算"}));
    for (const auto& [name, value] : Example) EXPECT_EQ(text(w, name), value) << name;
}

TEST_F(RopeContactWindowTest, SketchLabelsLightUpWithTheirBoxesOnly) {
    RopeContactWindow* w = openNew();
    ASSERT_TRUE(w);
    const QColor blue(0, 0, 255), red(255, 0, 0);
    const char* marks[] = {"Label_Δ1", "Label_Δ2", "Label_δ", "Label_L"};
    // Taken before any input box is given the focus, as the reference for the two line labels,
    // which must keep their colour throughout.
    const QColor conductor = colour(w, "Label_导线");
    const QColor rope = colour(w, "Label_牵引");
    const struct {
        const char* box;
        const char* lit;  // "" where the box has no sketch label
    } cases[] = {{"Text_w导线", ""}, {"Text_W牵", ""}, {"Text_H导线", ""}, {"Text_Δ1", "Label_Δ1"},
                 {"Text_Δ2", "Label_Δ2"}, {"Text_δ", "Label_δ"}, {"Text_L", "Label_L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        child(w, c.box)->setFocus();
        QApplication::processEvents();
        // Exactly the label named by the case is red. The empty string matches no mark, so for the
        // first three boxes all four must stay blue.
        for (const char* m : marks) EXPECT_EQ(colour(w, m), QString(m) == c.lit ? red : blue) << m;
        EXPECT_EQ(colour(w, "Label_导线"), conductor);
        EXPECT_EQ(colour(w, "Label_牵引"), rope);
    }
    // The loop ends with Label_L lit. Moving to a box without a mark shows that leaving is enough
    // to turn it blue again.
    w->identifierBox()->setFocus();
    QApplication::processEvents();
    for (const char* m : marks) EXPECT_EQ(colour(w, m), blue) << m;
}

TEST_F(RopeContactWindowTest, AStoredNullShowsAnEmptyBoxAndAskedForAgain) {
    FieldList stored = exampleFields("5", "37.5");
    stored.erase(stored.begin() + 5);  // δ left Null
    addRecord(1, "旧", stored);
    RopeContactWindow* w = recalculate("旧");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text_δ"), "");
    EXPECT_EQ(text(w, "Text_L"), "300");
    // The stored result appears although δ is missing, so it is read from the record and not
    // worked out again on opening. Only the calculation below notices the gap.
    EXPECT_EQ(text(w, "Text_Hmax"), "37.5");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    expectMessage(" 请输入: 上下应保持最小间距 δ(m) ", "缺少参数", ui::Icon::Information);
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Text_δ"));
}

TEST_F(RopeContactWindowTest, ADuplicateIdentifierStoresNothing) {
    // The existing record has no fields at all, so a refused save that still wrote something would
    // show as a value where Null is expected below.
    addRecord(1, "旧", {});
    RopeContactWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example);
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 2, "旧", " 不能有重复编号 ");
    EXPECT_EQ(record("旧").at("下层钢丝绳最大水平张力 Hmax(kN)"), std::nullopt);
    EXPECT_EQ(text(w, "Text_Hmax"), "37.5");
    // The refusal leaves the result and saving in place, so the user can change the identifier and
    // save without calculating again.
    EXPECT_TRUE(saving(w));
}

TEST_F(RopeContactWindowTest, ATensionBeyondItsFieldOrTheRangeOfNumbersEndsWithTheRunTimeMessage) {
    // Every input is a positive number, so the missing-input checks pass and the failure comes
    // from the result itself. Δ1, Δ2 and δ are all 1 and cancel out, leaving D = f. In the second
    // case f = 10²⁰ / 8000 = 1.25 · 10¹⁶ is still finite, so only the rope's product overflows.
    const struct {
        const char* what;
        Values inputs;
    } cases[] = {
        // f = 1000² · 0.001 / 8 = 125 = D, Hmax = 10⁵⁰ · 10³ / 10³: 51 digits and a decimal, more
        // than the 50 characters of its field.
        {"too long for its field",
         {{"Text_w导线", "1"}, {"Text_W牵", "1E+50"}, {"Text_H导线", "1"}, {"Text_Δ1", "1"}, {"Text_Δ2", "1"},
          {"Text_δ", "1"}, {"Text_L", "1000"}}},
        // W牵 · l² = 10³²⁰ overflows.
        {"beyond the range of numbers",
         {{"Text_w导线", "1"}, {"Text_W牵", "1E+300"}, {"Text_H导线", "1"}, {"Text_Δ1", "1"}, {"Text_Δ2", "1"},
          {"Text_δ", "1"}, {"Text_L", "1E+10"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RopeContactWindow* w = openNew();
        ASSERT_TRUE(w);
        typeAll(w, c.inputs);
        dialogs->messages.clear();
        calculate(w);
        // Text and title both differ from the missing-input message, and no box is named because
        // no single input is at fault.
        expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
        EXPECT_EQ(text(w, "Text_Hmax"), "");
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

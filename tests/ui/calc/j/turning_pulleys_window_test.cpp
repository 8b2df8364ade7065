// FormJ8, the turning-pulley layout, on a real document: the window from the catalogue, the
// worked layouts with their trace on the clipboard, the record, the record book, its sheet and
// the recalculation; the checks through the window, the whole count of Text_n, the unsigned
// angle, the result boxes that light their labels when clicked, and a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calc/j/j_windows_contact_pulleys.h"
#include "calc/j/turning_pulleys_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::j::TurningPulleyWindow;

const char* const Table = "J8转向滑车";
using Values = std::vector<std::pair<const char*, const char*>>;
// A QString rather than a char pointer, because the window titles are built by adding string
// literals to it, and two plain literals cannot be joined with +.
const QString Caption = "牵引放线地面转向滑车布置计算";

class TurningPulleyWindowTest : public CalcFixture<TurningPulleyWindow> {
protected:
    // The tests compare QApplication::focusWidget() with the boxes, and that is null while the
    // application has no active window.
    TurningPulleyWindowTest()
        : CalcFixture({.form = "FormJ8", .key = "J8", .table = Table,
                       .registerWindows = calc::j::registerTurningPulleyWindow, .activate = true}) {}

    // Reads the text colour from the palette, so it follows a label changing between blue and red
    // without looking at any pixels.
    static QColor colour(QWidget* w, const char* label) {
        return child<QLabel>(w, label)->palette().color(QPalette::WindowText);
    }
    static QColor back(QWidget* w, const char* box) { return child(w, box)->palette().color(QPalette::Base); }
    // The order is pull, β, γ, and the expected lists below must keep it.
    static QStringList results(QWidget* w) { return {text(w, "Text_p"), text(w, "Text_β"), text(w, "Text_γ")}; }
};

// One record is followed through its whole life, so the order matters: each stage uses what the
// previous one left, and the recalculation at the end overwrites the record saved in the middle.
TEST_F(TurningPulleyWindowTest, WorkedLayoutsAreTracedSavedReopenedAndRecalculated) {
    TurningPulleyWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), Caption + " - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 970);
    // These are the captions on the window. The stored field names further down differ in places,
    // for example 夹角 here and 转向角 in the record for α, so the two sets cannot be merged.
    for (const auto& [label, caption] :
         Values{{"LabelText_α", "进出牵引绳夹角 α(度):"}, {"LabelText_n", "转向滑车个数 n(只):"},
                {"LabelText_T", "牵引绳张力 T(kN):"}, {"LabelText_p", "单个滑车承受的拉力 P(kN):"},
                {"LabelText_β", "各滑车之间的夹角 β:"}, {"LabelText_γ", "首末滑车与x轴夹角 γ:"},
                {"Label_α", "α"}, {"Label_T", "T"}, {"Label_β(0)", "β"}, {"Label_β(1)", "β"}, {"Label_γ(0)", "γ"},
                {"Label_γ(1)", "γ"}, {"Label4", "x"}, {"Label3", "y"}, {"Cmd计算", "进行计算"}})
        EXPECT_EQ(text(w, label), caption) << label;
    EXPECT_TRUE(child(w, "Line1") && child(w, "Line2"));
    EXPECT_TRUE(savingOff(w));

    typeAll(w, {{"Text_α", "90"}, {"Text_n", "2"}, {"Text_T", "20"}});
    // Puts a known old text on the clipboard, so that the trace found there afterwards must come
    // from this calculation.
    QApplication::clipboard()->setText("旧");
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // β = (180° − 90°) / 2 = 45°, P = 2 · 20 · sin(45° / 2) = 15.307, and γ = 90° − (2 − 1) · 45°
    // / 2 = 67°30′.
    EXPECT_EQ(results(w), (QStringList{"15.307", "+45°00′00″", "+67°30′00″"}));
    EXPECT_EQ(QApplication::clipboard()->text(), "P=15.307; β=+45°00′00″; γ=+67°30′00″; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormJ8-example");
    // Every input takes the results away; the identifier does not.
    w->identifierBox()->setText("x");
    EXPECT_TRUE(saving(w));
    // Each round starts with a calculation because the round before left the results empty;
    // putting the old text back into a box does not bring them back.
    for (const char* name : {"Text_α", "Text_n", "Text_T"}) {
        SCOPED_TRACE(name);
        calculate(w);
        ASSERT_TRUE(saving(w));
        auto* box = child<QLineEdit>(w, name);
        const QString was = box->text();
        // Appending a zero is enough to count as a change: 90 becomes 900, 2 becomes 20 and 20
        // becomes 200. The values are not calculated, so it does not matter that 900 is out of
        // range.
        box->setText(was + "0");
        EXPECT_EQ(results(w), (QStringList{"", "", ""}));
        EXPECT_TRUE(savingOff(w));
        box->setText(was);
    }
    // The loop ends with the results cleared and saving off, so the layout has to be calculated
    // once more before the save button can be used.
    calculate(w);
    w->identifierBox()->setText("J8 甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The angles are stored as the formatted text shown in the boxes, not as numbers, and the pull
    // with its three decimals.
    EXPECT_EQ(storedFields("J8 甲", &seq),
              (FieldList{{"进出牵引绳转向角 α(度)", "90"}, {"转向滑车个数 n(只)", "2"}, {"牵引绳张力 T(kN)", "20"},
                         {"单个滑车承受的拉力 P(kN)", "15.307"}, {"各滑车之间的夹角 β", "+45°00′00″"},
                         {"首末滑车与x轴夹角 γ", "+67°30′00″"}}));
    EXPECT_EQ(seq, 1);

    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    select(b, "J8 甲");
    EXPECT_EQ(shownFields(b).at("首末滑车与x轴夹角 γ"), "+67°30′00″");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    select(b, "J8 甲");
    b->Toolbar_ButtonClick("edit");
    // The first window has gone after saving, so w is pointed at the one opened from the record
    // book; the old pointer must not be used from here on.
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), Caption + " - " + path + " - J8 甲");
    EXPECT_EQ(text(w, "Text_α"), "90");
    EXPECT_EQ(text(w, "Text_n"), "2");
    EXPECT_EQ(text(w, "Text_T"), "20");
    EXPECT_EQ(results(w), (QStringList{"15.307", "+45°00′00″", "+67°30′00″"}));
    // The results are filled in from the record, yet saving stays off until a new calculation is
    // made.
    EXPECT_TRUE(savingOff(w));

    // 120°, three pulleys, 10 kN: β a hair below 20° in floating point, shown and stored whole.
    typeAll(w, {{"Text_α", "120"}, {"Text_n", "3"}, {"Text_T", "10"}});
    EXPECT_EQ(results(w), (QStringList{"", "", ""}));
    calculate(w);
    // β = (180° − 120°) / 3 = 20°, P = 2 · 10 · sin 10° = 3.473, and γ = 90° − (3 − 1) · 20° / 2 =
    // 70°.
    EXPECT_EQ(results(w), (QStringList{"3.473", "+20°00′00″", "+70°00′00″"}));
    EXPECT_EQ(QApplication::clipboard()->text(), "P=3.473; β=+20°00′00″; γ=+70°00′00″; ");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(window->isVisible());
    // Still one record, with its sequence number 1 kept: saving a recalculation replaces the old
    // values instead of adding a second record.
    EXPECT_EQ(recordCount(), 1);
    const StoredRecord r = record("J8 甲");
    EXPECT_EQ(r.at("序号"), "1");
    EXPECT_EQ(r.at("进出牵引绳转向角 α(度)"), "120");
    EXPECT_EQ(r.at("单个滑车承受的拉力 P(kN)"), "3.473");
    EXPECT_EQ(r.at("各滑车之间的夹角 β"), "+20°00′00″");
    EXPECT_EQ(r.at("首末滑车与x轴夹角 γ"), "+70°00′00″");
}

TEST_F(TurningPulleyWindowTest, TheChecksSpeakInOrderAndFocusTheBox) {
    struct Case {
        const char* what;
        Values inputs;
        const char* message;
        const char* title;
        const char* focus;
    };
    // The first case leaves all three inputs out but expects the message for α, and the T case
    // needs a valid α and n to be reached. 180 itself is refused, so the limit is exclusive.
    const Case cases[] = {
        {"nothing typed", {}, " 请输入: 进出牵引绳转向角 α(度) ", "缺少参数", "Text_α"},
        {"α of 180", {{"Text_α", "180"}, {"Text_n", "3"}, {"Text_T", "10"}}, " 进出牵引绳转向角 α应在180°以内 ", "参数错误",
         "Text_α"},
        {"α of 200", {{"Text_α", "200"}, {"Text_n", "3"}, {"Text_T", "10"}}, " 进出牵引绳转向角 α应在180°以内 ", "参数错误",
         "Text_α"},
        // Leaving the count empty shows 0, which is missing.
        {"n left empty", {{"Text_α", "120"}, {"Text_n", ""}, {"Text_T", "10"}}, " 请输入: 转向滑车个数 n ", "缺少参数",
         "Text_n"},
        {"n negative", {{"Text_α", "120"}, {"Text_n", "-2"}, {"Text_T", "10"}}, " 转向滑车个数 n 应不少于1只 ", "参数错误",
         "Text_n"},
        {"T missing", {{"Text_α", "120"}, {"Text_n", "3"}}, " 请输入: 牵引绳张力 T(kN) ", "缺少参数", "Text_T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh window, so no input from the case before can hide a missing one.
        TurningPulleyWindow* w = openNew();
        ASSERT_TRUE(w);
        typeAll(w, c.inputs);
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, c.title, ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        EXPECT_EQ(results(w), (QStringList{"", "", ""}));
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(TurningPulleyWindowTest, TheCountTakesItsWholePartAndTheAngleItsMagnitude) {
    TurningPulleyWindow* w = openNew();
    ASSERT_TRUE(w);
    // The whole part is taken downwards, not towards zero: -2.5 gives -3, while 3.7 gives 3. The
    // row with 2.9 must stay last, since the layout calculated after the loop uses the 2 it leaves
    // in the box.
    const struct {
        const char* typed;
        const char* shown;
    } counts[] = {{"", "0"}, {"3.7", "3"}, {"1e15", "1E+15"}, {"-2.5", "-3"}, {"2.9", "2"}};
    const QColor idle = back(w, "Text_n");
    for (const auto& c : counts) {
        auto* n = child<QLineEdit>(w, "Text_n");
        n->clear();
        type(n, c.typed);
        EXPECT_NE(back(w, "Text_n"), idle) << c.typed;  // the tooltip background while typed in
        // The text is rewritten on leaving the box, so the shown value can be checked only after
        // this step.
        leave(n);
        EXPECT_EQ(text(w, "Text_n"), c.shown) << c.typed;
        EXPECT_EQ(back(w, "Text_n"), idle) << c.typed;
    }
    // The layout takes n = 2, and a typed minus of the angle goes: 90°, two pulleys.
    typeAll(w, {{"Text_α", "-90"}, {"Text_T", "20"}});
    EXPECT_EQ(text(w, "Text_α"), "90");
    calculate(w);
    EXPECT_EQ(results(w), (QStringList{"15.307", "+45°00′00″", "+67°30′00″"}));
    // An angle of 0 is accepted: β = 180° / 4.
    typeAll(w, {{"Text_α", "0"}, {"Text_n", "4"}, {"Text_T", "10"}});
    calculate(w);
    // Zero is a valid angle, whereas a zero count is reported as missing in the test of the
    // checks.
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_p"), "7.654");
    EXPECT_EQ(text(w, "Text_β"), "+45°00′00″");
    // One pulley takes the whole turn: P = 2 · 10 · cos 30°.
    typeAll(w, {{"Text_α", "60"}, {"Text_n", "1"}});
    calculate(w);
    // T is still 10 from the step before. β = (180° − 60°) / 1 = 120°, P = 2 · 10 · sin 60° =
    // 17.321, and with a single pulley nothing is taken off the 90° of γ.
    EXPECT_EQ(results(w), (QStringList{"17.321", "+120°00′00″", "+90°00′00″"}));
}

TEST_F(TurningPulleyWindowTest, TheAngleResultsLightTheirLabelsWhenClickedAndTabPassesThem) {
    TurningPulleyWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, {{"Text_α", "90"}, {"Text_n", "2"}, {"Text_T", "20"}});
    calculate(w);
    const QColor blue(0, 0, 255), red(255, 0, 0);
    const QColor idle = back(w, "Text_β");
    const struct {
        const char* box;
        // Each result angle has two labels in the window, while α and T have one, which is named
        // twice to fill the pair.
        const char* lit[2];
    } cases[] = {{"Text_β", {"Label_β(0)", "Label_β(1)"}}, {"Text_γ", {"Label_γ(0)", "Label_γ(1)"}},
                 {"Text_α", {"Label_α", "Label_α"}}, {"Text_T", {"Label_T", "Label_T"}}};
    const char* all[] = {"Label_β(0)", "Label_β(1)", "Label_γ(0)", "Label_γ(1)", "Label_α", "Label_T"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        QTest::mouseClick(child(w, c.box), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), child(w, c.box));
        // All six labels are checked after each click, so a label left red by the box clicked
        // before would be noticed too.
        for (const char* l : all)
            EXPECT_EQ(colour(w, l), QString(l) == c.lit[0] || QString(l) == c.lit[1] ? red : blue) << l;
        EXPECT_NE(back(w, c.box), idle);
    }
    // Moving the focus to a box without such labels must turn the last lit one back to blue and
    // restore the backgrounds.
    w->identifierBox()->setFocus();
    QApplication::processEvents();
    for (const char* l : all) EXPECT_EQ(colour(w, l), blue) << l;
    EXPECT_EQ(back(w, "Text_β"), idle);
    EXPECT_EQ(back(w, "Text_γ"), idle);
    // Clicking a result changes nothing; Tab walks only the inputs.
    EXPECT_TRUE(saving(w));
    EXPECT_TRUE(child<QLineEdit>(w, "Text_β")->isReadOnly());
    w->identifierBox()->setFocus();
    QApplication::processEvents();
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        // The key goes to whichever widget has the focus at that moment, so each step starts where
        // the last one ended. The walk begins at the identifier box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"Text_α", "Text_n", "Text_T", "Cmd计算"}));
}

TEST_F(TurningPulleyWindowTest, ADuplicateIdentifierStoresNothing) {
    // The existing record is created without any fields, so a pull found in it later could only
    // have come from the refused save.
    addRecord(1, "旧", {});
    TurningPulleyWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, {{"Text_α", "120"}, {"Text_n", "3"}, {"Text_T", "10"}});
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "旧", " 不能有重复编号 ");
    EXPECT_EQ(record("旧").at("单个滑车承受的拉力 P(kN)"), std::nullopt);
    // The refusal leaves the window as it was, with its results and saving still on, so the user
    // can save again under another identifier.
    EXPECT_EQ(results(w), (QStringList{"3.473", "+20°00′00″", "+70°00′00″"}));
    EXPECT_TRUE(saving(w));
}

TEST_F(TurningPulleyWindowTest, APullBeyondItsFieldOrTheRangeOfNumbersEndsWithTheRunTimeMessage) {
    // 2 · 10⁵⁰ · sin 22.5° has 50 digits before its three decimals; 2 · 10³⁰⁸ overflows.
    for (const char* T : {"1E+50", "1E+308"}) {
        SCOPED_TRACE(T);
        TurningPulleyWindow* w = openNew();
        ASSERT_TRUE(w);
        typeAll(w, {{"Text_α", "90"}, {"Text_n", "2"}, {"Text_T", T}});
        dialogs->messages.clear();
        calculate(w);
        expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
        // The failure must leave no partial results: β and γ do not depend on T and would be valid
        // here, but they stay empty as well.
        EXPECT_EQ(results(w), (QStringList{"", "", ""}));
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

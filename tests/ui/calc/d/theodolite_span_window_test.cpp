// FormD6, the span and height difference by theodolite, on a real document: the sketches that
// the elevation buttons choose, the symbols that light up, the checks through the window, the
// worked example with its trace and signed angles in the record, the compute button held off
// while a result is shown, the reopened record with its options, and the failed saves.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/d/d_windows_theodolite.h"
#include "calc/d/theodolite_span_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::d::TheodoliteSpanWindow;

const char* const Table = "D6测档距高差";

// The record expected after saving typeExample1(), compared in this order, so entries 2 and 3 have
// to stay the two angles that another test overwrites by index. The angles carry a sign that their
// boxes do not show. The results agree with the inputs: tan 12°30′ = 0.22169 and tan 3°15′ =
// 0.05678, so L = 4 / 0.27847 = 14.364 and Δ = 1.5 - 14.364·0.05678 = 0.684.
const FieldList Example1Record = {
    {"观测端杆塔号", "N12"},          {"被观测端杆塔号", "N13"},     {"观测上端倾角α", "+12°30′00″"},
    {"观测下端倾角β", "-03°15′00″"}, {"观测目标长度 h(m)", "4"},   {"经纬仪高度 i(m)", "1.5"},
    {"观测档档距 L(m)", "14.364"},    {"观测档高差 Δ(m)", "0.684"},
};

class TheodoliteSpanWindowTest : public CalcFixture<TheodoliteSpanWindow> {
protected:
    TheodoliteSpanWindowTest()
        : CalcFixture({.form = "FormD6", .key = "D6", .table = Table,
                       .registerWindows = calc::d::registerTheodoliteSpanWindow}) {}

    // Clicks a button on its indicator (a click beside a short caption hits nothing).
    static void click(QWidget* w, const QString& name) {
        auto* b = child<QRadioButton>(w, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Replaces the text as a user would: empty the box, type, then leave it. Leaving matters
    // because that is when the window tidies an entry, such as trimming a tower number. The angle
    // boxes are typed into directly instead, over their 00°00′00″ mask.
    static void typeIn(QWidget* w, const QString& name, const QString& value) {
        auto* box = child<QLineEdit>(w, name);
        box->clear();
        type(box, value);
        leave(box);
    }
    // The first worked example as the user types it.
    static void typeExample1(TheodoliteSpanWindow* w) {
        typeIn(w, "Text_观测杆号", "N12");
        typeIn(w, "Text_被测杆号", "N13");
        // The digits fill the mask from the left, two each for degrees, minutes and seconds:
        // 123000 reads 12°30′00″. The angle below therefore needs its leading zero, 031500 for
        // 03°15′00″. The direction comes only from the option clicked after the digits.
        type(child(w, "MaskEdBox_α"), "123000");
        click(w, "Option_α(0)");
        type(child(w, "MaskEdBox_β"), "031500");
        click(w, "Option_β(1)");
        typeIn(w, "Text_h", "4");
        typeIn(w, "Text_i", "1.5");
    }
    static bool computeOn(TheodoliteSpanWindow* w) { return w->calculateButton()->isEnabled(); }
};

TEST_F(TheodoliteSpanWindowTest, OpensWithNoChoiceAndTheElevationButtonsChooseTheSketch) {
    TheodoliteSpanWindow* w = openNew();
    // The assertion ends the test when no window opened; the lines after it dereference w.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "经纬仪测档距和高差计算 - " + path + " - 新计算");
    // No help picture; F1 opens the topic the window shares.
    EXPECT_EQ(w->helpPicture(), nullptr);
    EXPECT_EQ(w->spec().helpContextId, 1070);
    for (const char* b : {"Option_α(0)", "Option_α(1)", "Option_β(0)", "Option_β(1)"})
        EXPECT_FALSE(child<QRadioButton>(w, b)->isChecked()) << b;
    EXPECT_EQ(text(w, "Option_α(0)"), "仰角");
    EXPECT_EQ(text(w, "Option_α(1)"), "俯角");
    EXPECT_EQ(text(w, "MaskEdBox_α"), "00°00′00″");
    EXPECT_EQ(text(w, "MaskEdBox_β"), "00°00′00″");
    EXPECT_EQ(text(w, "Cmd保存(2)"), "查看计算记录");
    EXPECT_EQ(text(w, "Cmd保存(3)"), "返回到目录");
    // A new calculation has no result yet, so there is nothing to save, while computing is
    // available at once.
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(computeOn(w));
    // The rows run in order on one window and build on each other, since a click changes one
    // angle's direction and leaves the other as it was. After the second row both angles are up;
    // the third turns α down, which leaves a pair without a sketch; the fourth turns β down too
    // and a sketch returns. Reordering the rows changes the expected sketches.
    struct Case {
        const char* button;
        const char* sketch;
    } cases[] = {
        {"Option_α(0)", "Picture_上下"},  // α up, β not chosen
        {"Option_β(0)", "Picture_上上"},
        {"Option_α(1)", ""},              // β up with α down: no sketch
        {"Option_β(1)", "Picture_下下"},
    };
    for (const Case& c : cases) {
        click(w, c.button);
        EXPECT_EQ(w->shownSketch(), c.sketch) << c.button;
    }
    // Each sketch carries its eight symbols.
    for (int i = 0; i < 3; ++i)
        for (const char* s : {"o", "o1", "α", "β", "Δ", "H", "L", "I"})
            EXPECT_TRUE(child<QLabel>(w, QStringLiteral("Label_%1(%2)").arg(s).arg(i))) << s << i;
}

TEST_F(TheodoliteSpanWindowTest, SymbolsLightUpOnAllThreeSketches) {
    TheodoliteSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    // Red marks the symbol of the focused control. On losing the focus the two tower symbols go
    // back to black and the others to blue, which is why each row carries its own resting colour.
    const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
    struct Case {
        const char* control;
        const char* symbol;
        QColor after;
    } cases[] = {{"Text_观测杆号", "o", black}, {"Text_被测杆号", "o1", black}, {"MaskEdBox_α", "α", blue},
                 {"Option_β(1)", "β", blue},     {"Text_h", "H", blue},          {"Text_i", "I", blue},
                 {"Text_L", "L", blue},          {"Text_Δ", "Δ", blue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // The β row focuses an option button instead of the angle box, so it shows that the symbol
        // follows the buttons as well. Pending events are processed before the colours are read.
        child(w, c.control)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label_%1(%2)").arg(c.symbol).arg(i))->palette().color(QPalette::WindowText), red);
        // The identifier box has no row in the table, so moving the focus there puts the symbol
        // out without lighting another one under test.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label_%1(%2)").arg(c.symbol).arg(i))->palette().color(QPalette::WindowText),
                      c.after);
    }
    // A tower number is a free text, trimmed on leaving.
    typeIn(w, "Text_观测杆号", "  N 7  ");
    EXPECT_EQ(text(w, "Text_观测杆号"), "N 7");
}

TEST_F(TheodoliteSpanWindowTest, ChecksThroughTheWindow) {
    // Each row breaks one rule, and the expected message also fixes which check answers first:
    // with nothing entered, the zero angles are reported before the unchosen options. Equal angles
    // are refused both when two elevations and when two depressions are compared, as the 5° rows
    // show. An α of 89°57′16″ already gets the message about 90 degrees.
    struct Case {
        const char* alpha;
        const char* alphaButton;  // "" none
        const char* beta;
        const char* betaButton;
        const char* message;
        const char* title;
        const char* focus;
    } cases[] = {
        {"", "", "", "", " 观测角α 与 β 不能同时为零", "缺参数", "MaskEdBox_α"},
        {"050000", "", "030000", "Option_β(0)", " 请选择: 观测上端倾角α是仰视角或俯视角 ", "缺参数", "MaskEdBox_α"},
        {"050000", "Option_α(1)", "030000", "Option_β(0)", " β为仰视角的时候α不可能为俯视角 ", "缺参数", "MaskEdBox_α"},
        {"895716", "Option_α(0)", "030000", "Option_β(1)", " 角度α 应小于 90 度 ", "参数错误", "MaskEdBox_α"},
        {"050000", "Option_α(1)", "050000", "Option_β(1)", " α与β均为俯视角的时候，α 应小于 β ", "参数错误", "MaskEdBox_α"},
        {"050000", "Option_α(0)", "050000", "Option_β(0)", " 观测角α 应高于 观测角β ", "参数错误", "MaskEdBox_α"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TheodoliteSpanWindow* w = openNew();
        ASSERT_TRUE(w);
        typeIn(w, "Text_观测杆号", "1");
        typeIn(w, "Text_被测杆号", "2");
        // An empty string in the table means the step is skipped, so the angle stays at 00°00′00″
        // or the direction stays unchosen.
        if (*c.alpha) type(child(w, "MaskEdBox_α"), c.alpha);
        if (*c.alphaButton) click(w, c.alphaButton);
        if (*c.beta) type(child(w, "MaskEdBox_β"), c.beta);
        if (*c.betaButton) click(w, c.betaButton);
        typeIn(w, "Text_h", "4");
        typeIn(w, "Text_i", "1.5");
        // The focus starts on the compute button so that finding it in the α box afterwards proves
        // that the refusal moved it there.
        w->calculateButton()->setFocus();
        // Emptied just before computing, so that the count of one below covers this calculation
        // alone.
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        // A refusal leaves no result and nothing to save, but the compute button stays enabled for
        // another try.
        EXPECT_EQ(text(w, "Text_L"), "");
        EXPECT_TRUE(savingOff(w));
        EXPECT_TRUE(computeOn(w));
        // The window is closed and the events flushed before the next row opens a fresh one, so no
        // choice carries over from row to row.
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(TheodoliteSpanWindowTest, TheExampleIsShownSavedAndReopenedWithItsOptions) {
    TheodoliteSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    typeExample1(w);
    EXPECT_EQ(w->shownSketch(), "Picture_上下");
    // Cleared first, so the trace found on the clipboard below can only come from this
    // calculation.
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_L"), "14.364");
    EXPECT_EQ(text(w, "Text_Δ"), "0.684");
    EXPECT_EQ(QApplication::clipboard()->text(), "a=14.364; b=0.684; ");
    EXPECT_TRUE(saving(w));
    // While a result is shown the compute button is off; changing an input is what brings it back,
    // as the next click does.
    EXPECT_FALSE(computeOn(w));
    grab(w, "FormD6.png");
    // Another option clears the results and gives the compute button back.
    click(w, "Option_β(0)");
    EXPECT_EQ(text(w, "Text_L"), "");
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(computeOn(w));
    // Going back to a depression restores the example's inputs, and computing again has to give
    // the same height difference before it is saved.
    click(w, "Option_β(1)");
    calculate(w);
    EXPECT_EQ(text(w, "Text_Δ"), "0.684");
    w->identifierBox()->setText("D6 一");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    // A successful save closes the window, so w is not used again until it is assigned from
    // shown() below.
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The boxes held 12°30′00″ and 03°15′00″; the record has +12°30′00″ and -03°15′00″, with the
    // sign taken from the options.
    EXPECT_EQ(storedFields("D6 一", &seq), Example1Record);
    EXPECT_EQ(seq, 1);
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "D6 一");
    EXPECT_EQ(shownFields(b).at("观测档档距 L(m)"), "14.364");
    // No report prints this table.
    EXPECT_TRUE(pressPrintButtons(b, {"print1"}).reports.empty());

    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "经纬仪测档距和高差计算 - " + path + " - D6 一");
    // The stored sign is split off again on reopening: plus selects the first option and minus the
    // second, and the boxes show the bare angles.
    EXPECT_TRUE(child<QRadioButton>(w, "Option_α(0)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option_β(1)")->isChecked());
    EXPECT_EQ(text(w, "MaskEdBox_α"), "12°30′00″");
    EXPECT_EQ(text(w, "MaskEdBox_β"), "03°15′00″");
    EXPECT_EQ(text(w, "Text_h"), "4");
    EXPECT_EQ(text(w, "Text_L"), "14.364");
    EXPECT_EQ(text(w, "Text_Δ"), "0.684");
    EXPECT_EQ(w->shownSketch(), "Picture_上下");
    // The reopened results are on show, yet saving is off and computing is on, the reverse of the
    // state right after a calculation.
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(computeOn(w));
    // A changed identifier alone does not enable saving.
    type(w->identifierBox(), "b");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(TheodoliteSpanWindowTest, AStoredDepressionOfAlphaReopensWithItsOption) {
    // Only the angles are replaced. They keep the rule for two depressions, α smaller than β
    // (5°30′ against 8°), while the other fields still hold the example's values.
    FieldList stored = Example1Record;
    stored[2].second = "-05°30′00″";
    stored[3].second = "-08°00′00″";
    addRecord(2, "R", stored);
    TheodoliteSpanWindow* w = fromBook("R", "add");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QRadioButton>(w, "Option_α(1)")->isChecked());
    EXPECT_EQ(text(w, "MaskEdBox_α"), "05°30′00″");
    EXPECT_EQ(w->shownSketch(), "Picture_下下");
}

TEST_F(TheodoliteSpanWindowTest, FailedSavesAreReportedAndStoreNothing) {
    addRecord(1, "D6-1", {{"观测端杆塔号", "1"}});
    TheodoliteSpanWindow* w = openNew();
    ASSERT_TRUE(w);
    typeExample1(w);
    calculate(w);
    expectDuplicateRefused(w, 2, "D6-1", " 不能有重复编号 ");
    // An identifier longer than its field: the description, titled "保存".
    w->identifierBox()->setText("123456789012345");
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "保存");
    // Only the field's name is looked for in the description, not its full wording.
    EXPECT_NE(dialogs->messages[0].text.indexOf("编号"), -1) << dialogs->messages[0].text.toStdString();
    // After the failure the window stays open with its input, the record added at the start is
    // still the only one, and no transaction is left open on the document.
    EXPECT_EQ(shown(), w);
    EXPECT_EQ(recordCount(), 1);
    EXPECT_FALSE(db().inTransaction());
}

}  // namespace
}  // namespace kesta::test

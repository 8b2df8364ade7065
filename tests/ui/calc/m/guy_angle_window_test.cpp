// FormM1, the guy angle check and cut length, on a real document: the guy forms with their
// sketches and result caption, the symbol labels of the three sketches, the checks through the
// window, the worked example with its trace, the stop of a too large ΣL, the record with the
// angle in the field of its form, the record book with its report, the reopened record and the
// identifier that re-enables saving.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/m/guy_angle_window.h"
#include "calc/m/m_windows.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::m::GuyAngleWindow;

const char* const Table = "M1拉线长";
using Values = std::vector<std::pair<const char*, const char*>>;

// The X-form example: B higher than O.
const Values XInputs = {{"Text_L斜", "10"}, {"Text_Δh", "6"}, {"Text_ΔH1", "1"}, {"Text_h", "20"},
                        {"Text_s", "5"},    {"Text_ΣL", "0.5"}};
const FieldList XRecord = {
    {"拉线形式", "X形拉线"},
    {"AB斜线长度 L斜(m)", "10"},
    {"AB间高差 Δh(m)", "6"},
    {"BO间高差 ΔH(m)", "1"},
    {"B点较O点高低", "较高"},
    {"拉线挂点至参照点O高差 H(m)", "20"},
    {"拉线挂点至A点水平距离 S(m)", "5"},
    {"AB与AO间水平夹角 α", "60°00′00″"},
    {"设计拉线角度 θ", "30°00′00″"},
    {"金具等总减长度 ΣL(m)", "0.5"},
    {"实际拉线平面与铅垂面夹角 θ实", "<null>"},
    {"实际拉线与铅垂线夹角 θ实", "+20°13′29″"},
    {"B点至挂点长度(m)", "20.248"},
    {"B点偏移误差 ΔS(m)", "3.970"},
    {"拉线裁切长度 L(m)", "19.748"},
};

class GuyAngleWindowTest : public CalcFixture<GuyAngleWindow> {
protected:
    GuyAngleWindowTest()
        : CalcFixture({.form = "FormM1", .key = "M1", .table = Table,
                       .registerWindows = calc::m::registerGuyAngleWindow}) {}

    // Clicks a button on its indicator (a click beside a short caption hits nothing).
    static void click(QWidget* w, const QString& name) {
        auto* b = child<QRadioButton>(w, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // The X example as the user types it.
    static void typeX(GuyAngleWindow* w) {
        // The form and the B option are clicked like any other input, since neither is set for
        // this example when the window opens. The angles are typed as bare digits, 600000 standing
        // for 60°00′00″.
        click(w, "Option拉线(1)");
        typeAll(w, XInputs);
        click(w, "Option_B点高低(1)");
        type(child(w, "MaskEdBox_α"), "600000");
        type(child(w, "MaskEdBox_θ"), "300000");
        leave(child(w, "MaskEdBox_θ"));
    }
    // The sketch in front at the middle of the sketch area.
    static QString frontSketch(QWidget* w) {
        // childAt returns the topmost visible child at the point, so this sees the stacking order
        // and not merely which sketches exist. It may hit a label on the sketch, hence the climb
        // through the parents to the picture itself.
        QWidget* at = w->childAt(child(w, "Picture1")->geometry().center() + QPoint(0, 50));
        while (at && !at->objectName().startsWith("Picture")) at = at->parentWidget();
        // When the climb runs out of parents the result is an empty name, which matches no sketch
        // and fails the comparison instead of dereferencing null.
        return at ? at->objectName() : QString();
    }
    // Reads the text colour from the label's palette, so the expectations hold only while the
    // window colours its symbols through the palette.
    static QColor colour(QWidget* w, const QString& label) {
        return child<QLabel>(w, label)->palette().color(QPalette::WindowText);
    }
};

TEST_F(GuyAngleWindowTest, OpensWithTheVFormAndItsSketch) {
    GuyAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "拉线角度校核和拉线长度计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 810);
    EXPECT_EQ(w->guyForm(), "V形拉线");
    EXPECT_TRUE(child<QRadioButton>(w, "Option拉线(0)")->isChecked());
    // An empty position means that neither B option is chosen; a calculation in that state is
    // refused with a message.
    EXPECT_EQ(w->position(), "");
    EXPECT_FALSE(child<QRadioButton>(w, "Option_B点高低(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_B点高低(2)")->isChecked());
    EXPECT_EQ(text(w, "MaskEdBox_α"), "00°00′00″");
    EXPECT_EQ(text(w, "MaskEdBox_θ"), "00°00′00″");
    EXPECT_EQ(text(w, "Label_θ实"), "实际拉线平面与铅垂面夹角θ");
    EXPECT_EQ(frontSketch(w), "Picture1");
    EXPECT_TRUE(savingOff(w));
    // No minimum size of its own.
    EXPECT_EQ(w->minimumSize(), QSize(0, 0));
    // Each form brings its sketch to the front and names the angle as it is measured.
    struct Case {
        const char* option;
        const char* form;
        const char* sketch;
        const char* caption;
    } cases[] = {{"Option拉线(1)", "X形拉线", "Picture2", "    实际拉线与铅垂线夹角θ"},
                 {"Option拉线(2)", "∧形拉线", "Picture3", "    实际拉线与铅垂线夹角θ"},
                 {"Option拉线(0)", "V形拉线", "Picture1", "实际拉线平面与铅垂面夹角θ"}};
    // The V form comes last because it is already chosen at opening: in this order every click
    // really switches the form, and the return to the first sketch is covered too.
    for (const Case& c : cases) {
        click(w, c.option);
        EXPECT_EQ(w->guyForm(), c.form);
        EXPECT_EQ(frontSketch(w), c.sketch);
        EXPECT_EQ(text(w, "Label_θ实"), c.caption);
    }
    // The option buttons are listed one by one, so each must be a tab stop of its own and not just
    // the chosen one of its group.
    const QStringList order = {"Text编号", "Option拉线(0)", "Option拉线(1)", "Option拉线(2)", "Text_L斜", "Text_Δh",
                               "Text_ΔH1", "Option_B点高低(1)", "Option_B点高低(2)", "Text_h", "Text_s",
                               "MaskEdBox_α", "MaskEdBox_θ", "Text_ΣL", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
}

TEST_F(GuyAngleWindowTest, AnInputLightsItsSymbolOnAllThreeSketches) {
    GuyAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
    // The symbol is the middle part of the label names, completed with the sketch index, as in
    // Label_H(0) to Label_H(2). It can differ from the name of its input: Text_h lights H. The
    // last member is the colour after the focus has left, black for α and blue for the others.
    struct Case {
        const char* input;
        const char* symbol;
        QColor after;
    } cases[] = {{"Text_L斜", "L斜", blue}, {"Text_ΔH1", "ΔH1", blue}, {"Text_h", "H", blue},
                 {"MaskEdBox_θ", "θ", blue}, {"MaskEdBox_α", "α", black}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        child(w, c.input)->setFocus();
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(colour(w, QStringLiteral("Label_%1(%2)").arg(c.symbol).arg(i)), red);
        // The S input never has the focus here, so its symbol must stay blue; this catches
        // lighting that spreads to other symbols.
        EXPECT_EQ(colour(w, "Label_S(1)"), blue);
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(colour(w, QStringLiteral("Label_%1(%2)").arg(c.symbol).arg(i)), c.after);
    }
}

// Each row spoils one thing in the otherwise complete X example, so exactly one message is due. Δh
// = 10 against L斜 = 10 and H = 1 against ΔH = 1 are the limits themselves: equality is refused as
// well. ΣL = 25 can only be judged once the length of 20.248 is known, which is why its message
// quotes that number.
TEST_F(GuyAngleWindowTest, ChecksThroughTheWindow) {
    struct Case {
        Values change;  // on the X example
        const char* position;  // the B option clicked, "" for none
        const char* message;
        const char* title;
        const char* focus;  // "" leaves it on the compute button
    } cases[] = {
        {{{"Text_L斜", ""}}, "Option_B点高低(1)", " 请输入 AB斜线长度 L(m) ", "缺少参数", "Text_L斜"},
        {{{"Text_Δh", "10"}}, "Option_B点高低(1)", " Δh 应小于 L斜 ", "参数错误", "Text_Δh"},
        {{{"Text_ΔH1", ""}}, "Option_B点高低(1)", " 请输入 BO间高差 ΔH(m) ", "缺少参数", "Text_ΔH1"},
        {{}, "", " 请选择 B点相对O点高低 ", "缺少参数", ""},
        {{{"Text_h", "1"}}, "Option_B点高低(1)", " 拉线棒较高时 H 应大于 ΔH ", "参数错误", "Text_h"},
        {{{"Text_ΣL", ""}}, "Option_B点高低(1)", " 请输入 金具等总减长度 ΣL ( 若无ΣL请输入零 ) ", "缺少参数", "Text_ΣL"},
        {{{"Text_ΣL", "25"}}, "Option_B点高低(1)", " ΣL 应小于拉线棒到挂点长度 (20.248m) ", "参数错误", "Text_ΣL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Every row gets a newly opened window, so no input or result of the row before can carry
        // over.
        GuyAngleWindow* w = openNew();
        ASSERT_TRUE(w);
        click(w, "Option拉线(1)");
        for (const auto& [name, value] : XInputs) child<QLineEdit>(w, name)->setText(value);
        // Applied after the full example, so a changed value replaces the one just set.
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        if (*c.position) click(w, c.position);
        child<ui::MaskedAngleBox>(w, "MaskEdBox_α")->setFullText("60°00′00″");
        child<ui::MaskedAngleBox>(w, "MaskEdBox_θ")->setFullText("30°00′00″");
        // The focus starts on the compute button so that a row without a target can prove that the
        // failed check left it there.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        // No partial result may appear, not even for the too large ΣL, where the length has
        // already been worked out for the message.
        EXPECT_EQ(text(w, "Text_L"), "");
        EXPECT_EQ(text(w, "Text_AP"), "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(GuyAngleWindowTest, TheXExampleIsShownTracedSavedListedAndPrinted) {
    GuyAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeX(w);
    // Emptied first, so the text expected below can only come from this calculation.
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_θ实"), "+20°13′29″");
    EXPECT_EQ(text(w, "Text_ΔS"), "3.970");
    EXPECT_EQ(text(w, "Text_AP"), "20.248");
    EXPECT_EQ(text(w, "Text_L"), "19.748");
    EXPECT_EQ(QApplication::clipboard()->text(), "θ实=+20°13′29″; ΔS=3.970; ");
    // The trace goes to the clipboard only; the box in the window stays empty.
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormM1.png");
    // Any change clears the results again; a second calculation gives the same.
    click(w, "Option_B点高低(1)");
    // The option clicked was already chosen, so a click clears the results even when the value
    // stays the same.
    EXPECT_EQ(text(w, "Text_L"), "");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_EQ(text(w, "Text_L"), "19.748");
    w->identifierBox()->setText("M1 X");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("M1 X", &seq), XRecord);
    EXPECT_EQ(seq, 1);
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "M1 X");
    const std::map<QString, QString> listed = shownFields(b);
    EXPECT_EQ(listed.at("拉线裁切长度 L(m)"), "19.748");
    const auto reports = pressPrintButtons(b, {"print1"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "ReportM1");
    // Values in the report text are separated by bars. Searching with a bar on both sides keeps
    // 3.970 from matching inside a longer value, and the bar put in front lets the first value
    // match too.
    for (const char* t : {"拉线角度校核和拉线长度计算", "M1 X", "X形拉线", "60°00′00″", "+20°13′29″", "20.248", "3.970",
                          "19.748", "较高"})
        EXPECT_NE(("|" + reports[0].second).find(std::string("|") + t + "|"), std::string::npos) << t << reports[0].second;
}

TEST_F(GuyAngleWindowTest, AReopenedXRecordShowsItsAngleAndSavesUnderAChangedIdentifier) {
    addRecord(4, "R1", XRecord);
    GuyAngleWindow* w = recalculate("R1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "拉线角度校核和拉线长度计算 - " + path + " - R1");
    EXPECT_EQ(w->guyForm(), "X形拉线");
    EXPECT_TRUE(child<QRadioButton>(w, "Option拉线(1)")->isChecked());
    EXPECT_EQ(frontSketch(w), "Picture2");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_B点高低(1)")->isChecked());
    EXPECT_EQ(text(w, "Label_θ实"), "    实际拉线与铅垂线夹角θ");
    EXPECT_EQ(text(w, "MaskEdBox_α"), "60°00′00″");
    EXPECT_EQ(text(w, "Text_ΣL"), "0.5");
    EXPECT_EQ(text(w, "Text_θ实"), "+20°13′29″");
    EXPECT_EQ(text(w, "Text_L"), "19.748");
    EXPECT_TRUE(savingOff(w));
    // A changed identifier lets the shown results be stored without a new calculation.
    type(w->identifierBox(), "b");
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("R1b", &seq), XRecord);
    // The number 4 is kept and the count stays at one: saving here renames the reopened record
    // instead of adding a second.
    EXPECT_EQ(seq, 4);
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(GuyAngleWindowTest, AStoredFormOfNoOptionChoosesNoneAndAnIdentifierChangeWithoutResultsStaysOff) {
    FieldList stored = XRecord;
    // Neither replaced value matches an option of the window, so both groups must open with
    // nothing chosen.
    stored[0].second = "Y形拉线";
    stored[4].second = "中间";
    addRecord(1, "U1", stored);
    GuyAngleWindow* w = fromBook("U1", "add");
    ASSERT_TRUE(w);
    EXPECT_FALSE(child<QRadioButton>(w, "Option_B点高低(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_B点高低(2)")->isChecked());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option拉线(%1)").arg(i))->isChecked());
    // Neither angle field belongs to the stored form: no angle is shown.
    EXPECT_EQ(text(w, "Text_θ实"), "");
    // The stored results are still shown although the form and the position are unknown.
    EXPECT_EQ(text(w, "Text_L"), "19.748");
    w->calculateButton()->setFocus();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    // The missing position is what gets reported, although no form is chosen either.
    EXPECT_EQ(dialogs->messages[0].text, " 请选择 B点相对O点高低 ");
    // A failed check changes nothing; a choice clears the results, and then a changed
    // identifier has nothing to save.
    EXPECT_EQ(text(w, "Text_L"), "19.748");
    click(w, "Option_B点高低(2)");
    EXPECT_EQ(text(w, "Text_L"), "");
    type(w->identifierBox(), "N");
    // With R1 above the same kind of edit enabled saving, because its results were still shown;
    // here they were cleared by the option click.
    EXPECT_TRUE(savingOff(w));
}

TEST_F(GuyAngleWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    addRecord(1, "M1-1", {{"拉线形式", "V形拉线"}});
    GuyAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeX(w);
    calculate(w);
    // Saving must be possible at this point, otherwise the refusal below would prove nothing about
    // the identifier.
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 2, "M1-1", " 不能有重复编号 ");
    // The existing record was stored with the form alone. Had the refused save overwritten it,
    // this field would hold 19.748.
    EXPECT_EQ(record(Table, "M1-1").at("拉线裁切长度 L(m)"), std::nullopt);
}

}  // namespace
}  // namespace kesta::test

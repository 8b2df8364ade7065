// FormG8, the half-diagonal setting-out, on a real document: its controls and sketch, the checks
// through the window, the worked example, the record it saves, the record book and the
// recalculation of a stored record.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QTest>

#include "calc/g/g_windows_foundation_checks.h"
#include "calc/g/half_diagonal_setting_out_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::HalfDiagonalSettingOutWindow;
using records::RecordBookWindow;

const char* const Table = "G8立柱基础";

// Tests begin with an empty window from openNew, or with a stored record through addRecord and
// recalculate. typeWorkedExample only fills the boxes, so a test can change single values before
// it calls calculate.
class HalfDiagonalWindowTest : public CalcFixture<HalfDiagonalSettingOutWindow> {
protected:
    HalfDiagonalWindowTest()
        : CalcFixture({.form = "FormG8", .key = "G8", .table = Table,
                       .registerWindows = calc::g::registerHalfDiagonalSettingOutWindow}) {}

    // Types each value into its box and leaves it.
    // The worked example: h 2, H 3, L 2, M 1, tgα 0.1, S 2, D 2.4, A 2.3, Δ 0.2.
    static void typeWorkedExample(HalfDiagonalSettingOutWindow* w) {
        typeAll(w, {{"Text_h1", "2"}, {"Text_H", "3"}, {"Text_L", "2"}, {"Text_M", "1"}, {"Text_tgα", "0.1"},
                    {"Text_S", "2"}, {"Text_D", "2.4"}, {"Text_A", "2.3"}, {"Text_Δ", "0.2"}});
    }
};

// The results of the worked example, worked out by hand: √2 times 2.5, 1.5, 2.7, 1.7, 3.2, 1.2,
// 3.5, 1.1, 2.3, 2.28 and 2.3.
const std::vector<std::pair<const char*, const char*>> WorkedResults = {
    {"Text_Lo", "3.536"},  {"Text_Lo1", "2.121"}, {"Text_L1", "3.818"}, {"Text_L11", "2.404"},
    {"Text_L2", "4.525"},  {"Text_L21", "1.697"}, {"Text_L3", "4.950"}, {"Text_L31", "1.556"},
    {"Text_L4", "3.253"},  {"Text_Lj", "3.224"},  {"Text_Lj1", "3.253"},
};

// The record of the worked example after the head, in writer order.
const FieldList WorkedRecord = {
    {"基础半根开 L(m)", "2"},
    {"基础立柱宽度 M(m)", "1"},
    {"单面坡度系数 tgα", "0.1"},
    {"立柱高度 h(m)", "2"},
    {"基础全高 H(m)", "3"},
    {"基础底板上平面宽度 S(m)", "2"},
    {"基础底板下平面宽度 D(m)", "2.4"},
    {"角钢棱顶端半根开 A(m)", "2.3"},
    {"角钢定位预制块凸出基底高度 Δ(m)", "0.2"},
    {"立柱顶面内角至中心桩 Lo'(m)", "2.121"},
    {"立柱顶面外角至中心桩 Lo(m)", "3.536"},
    {"立柱底面内角至中心桩 L1'(m)", "2.404"},
    {"立柱底面外角至中心桩 L1(m)", "3.818"},
    {"底板顶面内角至中心桩 L2'(m)", "1.697"},
    {"底板顶面外角至中心桩 L2(m)", "4.525"},
    {"底板底面内角至中心桩 L3'(m)", "1.556"},
    {"底板底面外角至中心桩 L3(m)", "4.950"},
    {"底板底面中心至中心桩 L4(m)", "3.253"},
    {"角钢棱顶端至中心桩 Lj'(m)", "3.253"},
    {"角钢底板眼孔中心至中心桩 Lj(m)", "3.224"},
};

// The names checked here are the ones the other tests use to find their boxes and labels.
TEST_F(HalfDiagonalWindowTest, OpensFromTheCatalogueWithItsControls) {
    HalfDiagonalSettingOutWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "主材插入式基础计算3-(已知顶端棱半根开)耐张塔、半对角线法 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 576);
    const std::pair<const char*, const char*> captions[] = {
        {"Labelh1", "立柱高度 h(m):"},
        {"LabelH", "基础全高 H(m):"},
        {"LabelL", "基础半根开 L(m):"},
        {"LabelM", "基础立柱宽度 M(m):"},
        {"Labeltgα", "单面坡度系数 tgα:"},
        {"LabelS", "基础底板上平面宽度 S(m):"},
        {"LabelD", "基础底板下平面宽度 D(m):"},
        {"LabelA", "角钢棱顶端半根开 A(m):"},
        {"LabelΔ", "角钢定位预制块凸出基底高度 Δ(m):"},
        {"Frame结果", "各控制点至中心桩水平距离(m)"},
        {"LabelLo", "立柱顶面外角Lo(m):"},
        {"LabelLo1", "立柱顶面内角Lo'(m):"},
        {"LabelL1", "立柱底面外角L1(m):"},
        {"LabelL11", "立柱底面内角L1'(m):"},
        {"LabelL2", "底板顶面外角L2(m):"},
        {"LabelL21", "底板顶面内角L2'(m):"},
        {"LabelL3", "底板底面外角L3(m):"},
        {"LabelL31", "底板底面内角L3'(m):"},
        {"LabelL4", "底板底面中心 L4(m):"},
        {"LabelLj1", "角钢棱顶端 Lj'(m):"},
        {"LabelLj", "角钢底板眼孔中心 Lj(m):"},
        {"Cmd计算", "进行计算"},
    };
    // The name is added to the failure text, as the loop would otherwise not tell which control is
    // wrong.
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // The symbol labels and the three fixed labels stand on the sketch.
    QWidget* picture = child(w, "Picture");
    ASSERT_TRUE(picture);
    const std::pair<const char*, const char*> symbols[] = {
        {"Label_h1", "h"}, {"Label_H", "H"}, {"Label_L", "L"}, {"Label_M", "M"}, {"Label_tgα", "α"},
        {"Label_S", "S"},  {"Label_D", "D"}, {"Label_A", "A"}, {"Label_Δ", "Δ"},
        {"Label_Lo'", "Lo'"}, {"Label_L2'", "L2'"}, {"Label_L3'", "L3'"},
    };
    // The labels are looked up below the picture and not below the window, so one placed outside
    // the sketch is not found. Their geometry is relative to their parent, which is why it can be
    // compared with the picture's own rectangle.
    for (const auto& [name, symbol] : symbols) {
        auto* l = child<QLabel>(picture, name);
        ASSERT_TRUE(l) << name;
        EXPECT_EQ(l->text(), symbol);
        EXPECT_TRUE(picture->rect().contains(l->geometry())) << name;
    }
    // Only the names of WorkedResults matter here: the result boxes cannot be edited and are left
    // out of the Tab order.
    for (const auto& [name, value] : WorkedResults) {
        EXPECT_TRUE(child<QLineEdit>(w, name)->isReadOnly()) << name;
        EXPECT_FALSE(child(w, name)->focusPolicy() & Qt::TabFocus) << name;
    }
    EXPECT_TRUE(savingOff(w));
    // Tab: the identifier, then the inputs in the order of the boxes, then the compute button.
    const QStringList order = {"Text编号", "Text_h1", "Text_H", "Text_L",  "Text_M", "Text_tgα",
                               "Text_S",   "Text_D",  "Text_A", "Text_Δ", "Cmd计算"};
    // The whole list is compared, so a control that is skipped or reached out of turn fails the
    // test.
    EXPECT_EQ(tabReach(w, order), order);
}

TEST_F(HalfDiagonalWindowTest, FocusLightsTheSymbolOfItsBox) {
    HalfDiagonalSettingOutWindow* w = openNew();
    ASSERT_TRUE(w);
    const char* boxes[] = {"Text_h1", "Text_H", "Text_L", "Text_M", "Text_tgα", "Text_S", "Text_D", "Text_A", "Text_Δ"};
    for (const char* name : boxes) {
        // Dropping the five characters of "Text_" leaves the symbol: "Text_h1" gives "h1" and so
        // "Label_h1". A box and its label must keep this shared ending.
        const QString symbol = QString("Label_") + QString(name).mid(5);
        auto* label = child<QLabel>(w, symbol);
        ASSERT_TRUE(label) << name;
        // Blue is the resting colour. It is checked before the box gets the focus, so the red
        // below is known to come from the focus change.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << name;
        child(w, name)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << name;
        // The focused box itself takes the tooltip background as its own.
        EXPECT_EQ(child(w, name)->palette().color(QPalette::Base), qApp->palette().color(QPalette::ToolTipBase));
        // The focus moves to a control that has no symbol, so the label must return to blue
        // without another one taking over.
        w->calculateButton()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << name;
    }
}

TEST_F(HalfDiagonalWindowTest, ChecksThroughTheWindow) {
    struct Case {
        // Only the boxes that differ are listed; the others keep the values of the worked example,
        // which pass the checks.
        std::vector<std::pair<const char*, const char*>> change;  // on the worked example
        const char* message;
        const char* title;
        const char* focus;
    };
    // Text that is not a number and a zero height are both reported as missing input. H = h = 2, S
    // = M = 1 and D = S = 2 show that equality is refused for these three pairs. A = 2.6 lies past
    // its limit of 2.5 and Δ = 3.1 past H = 3; their limits themselves are accepted in the borders
    // test. M = 4 would also break S > M, so its message shows that M is checked before S.
    const Case cases[] = {
        // Every box empty: L first, although it is the third box.
        {{{"Text_h1", ""}, {"Text_H", ""}, {"Text_L", ""}, {"Text_M", ""}, {"Text_tgα", ""}, {"Text_S", ""},
          {"Text_D", ""}, {"Text_A", ""}, {"Text_Δ", ""}},
         " 请输入 基础半根开 L(m) ", "缺少参数", "Text_L"},
        {{{"Text_L", "abc"}}, " 请输入 基础半根开 L(m) ", "缺少参数", "Text_L"},
        {{{"Text_M", "4"}}, " 基础立柱宽度 M 不应大于 2倍L ", "参数错误", "Text_M"},
        {{{"Text_h1", "0"}}, " 请输入 立柱高度 h(m) ", "缺少参数", "Text_h1"},
        {{{"Text_H", "2"}}, " 基础全高 H 应大于 立柱高度 h ", "参数错误", "Text_H"},
        {{{"Text_S", "1"}}, " 基础底板上平面宽度 S 应大于 立柱宽度 M ", "参数错误", "Text_S"},
        {{{"Text_D", "2"}}, " 底板下平面宽度 D 应大于 S ", "参数错误", "Text_D"},
        {{{"Text_A", "2.6"}}, " 角钢棱顶端半根开 A 不应大于 L+M/2 ", "参数错误", "Text_A"},
        {{{"Text_Δ", "3.1"}}, " 角钢定位预制块凸出基底高度 Δ 不应大于 H ", "参数错误", "Text_Δ"},
    };
    HalfDiagonalSettingOutWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // One window serves all the cases, so the nine inputs are set back first; otherwise the
        // wrong value of one case would still be there in the next.
        for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
                 {"Text_h1", "2"}, {"Text_H", "3"}, {"Text_L", "2"}, {"Text_M", "1"}, {"Text_tgα", "0.1"},
                 {"Text_S", "2"}, {"Text_D", "2.4"}, {"Text_A", "2.3"}, {"Text_Δ", "0.2"}})
            child<QLineEdit>(w, name)->setText(value);
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        // The focus starts on the button, so finding it in a box afterwards proves that the check
        // moved it there.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        // A refused calculation leaves no result behind, and saving stays off.
        EXPECT_EQ(text(w, "Text_Lo"), "");
        EXPECT_TRUE(savingOff(w));
    }
}

TEST_F(HalfDiagonalWindowTest, WorkedExampleSavedAndShownInTheRecordBook) {
    HalfDiagonalSettingOutWindow* w = openNew();
    ASSERT_TRUE(w);
    typeWorkedExample(w);
    // A known text goes in first, so the comparison below shows that the calculation wrote the
    // clipboard even though its trace is almost empty.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // Before the factor √2 the distances are: Lo and Lo' = L ± M/2; L1 and L1' = L + h·tgα ± M/2;
    // L2 and L2' = L + h·tgα ± S/2; L3 and L3' = L + H·tgα ± D/2; L4 = L + H·tgα; Lj = L + (H −
    // Δ)·tgα; Lj' = A. For Lj this is 2 + 2.8 · 0.1 = 2.28, times √2 = 3.224. L4 and Lj' agree
    // here only because A = 2.3 equals L + H·tgα.
    for (const auto& [name, value] : WorkedResults) EXPECT_EQ(text(w, name), value) << name;
    // The trace holds line breaks only: no named value.
    const QString trace = QApplication::clipboard()->text();
    EXPECT_EQ(trace, "\r; ");  // one line-break item, followed by "; " like any other
    EXPECT_FALSE(trace.contains(QChar(0)));
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormG8.png");
    // A change of an input discards the results.
    type(child(w, "Text_A"), "1");
    EXPECT_EQ(text(w, "Text_Lo"), "");
    EXPECT_TRUE(savingOff(w));
    // The worked value is put back and calculated again, as the edit has blocked saving and the
    // record is compared with WorkedRecord.
    child<QLineEdit>(w, "Text_A")->setText("2.3");
    calculate(w);
    w->identifierBox()->setText("G8 一号");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // Inputs are stored as they were entered ("2") and results as they are shown, with three
    // decimals ("4.950").
    EXPECT_EQ(storedFields("G8 一号", &seq), WorkedRecord);
    EXPECT_EQ(seq, 1);
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "G8 一号");
    const auto fields = shownFields(b);
    // The book's fields are looked up by name, so this loop checks their values but not their
    // order.
    for (const auto& [name, value] : WorkedRecord)
        EXPECT_EQ(fields.at(QString::fromStdString(name)), QString::fromStdString(value)) << name;
}

TEST_F(HalfDiagonalWindowTest, BordersAcceptedThroughTheWindow) {
    HalfDiagonalSettingOutWindow* w = openNew();
    ASSERT_TRUE(w);
    typeWorkedExample(w);
    // A = L + M/2 = 2.5: Lj' equals Lo. Δ = H = 3: Lj is √2·L.
    typeAll(w, {{"Text_A", "2.5"}, {"Text_Δ", "3"}});
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // With A = 2.5 the result is √2 · 2.5, while L4 would still be √2 · 2.3; this tells the two
    // apart, which the worked example cannot do.
    EXPECT_EQ(text(w, "Text_Lj1"), "3.536");
    EXPECT_EQ(text(w, "Text_Lo"), "3.536");
    // With Δ = H the term (H − Δ)·tgα vanishes and only L = 2 is left, so the slope no longer
    // matters.
    EXPECT_EQ(text(w, "Text_Lj"), "2.828");
    // A minus sign goes when the box is left: the magnitude is used.
    typeAll(w, {{"Text_A", "-2.3"}, {"Text_Δ", "0.2"}});
    EXPECT_EQ(text(w, "Text_A"), "2.3");
    calculate(w);
    EXPECT_EQ(text(w, "Text_Lj1"), "3.253");
    // The inner slab corners beyond the centre peg.
    typeAll(w, {{"Text_h1", "1"}, {"Text_H", "2"}, {"Text_L", "1"}, {"Text_M", "0.5"}, {"Text_tgα", "0.1"},
                {"Text_S", "2.4"}, {"Text_D", "3"}, {"Text_A", "1"}, {"Text_Δ", "0.1"}});
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // L + h·tgα − S/2 = 1 + 0.1 − 1.2 = −0.1, times √2 = −0.141. The sign is kept in the result
    // and is not treated as an error.
    EXPECT_EQ(text(w, "Text_L21"), "-0.141");
    // Likewise 1 + 0.2 − 1.5 = −0.3, times √2 = −0.424.
    EXPECT_EQ(text(w, "Text_L31"), "-0.424");
}

TEST_F(HalfDiagonalWindowTest, RecalculationShowsTheStoredResultsAndSavesOverTheRecord) {
    // The sequence number 4 is chosen so that the save below can be recognised: a record that kept
    // its place still has it.
    addRecord(4, "R1", WorkedRecord);
    HalfDiagonalSettingOutWindow* w = recalculate("R1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "主材插入式基础计算3-(已知顶端棱半根开)耐张塔、半对角线法 - " + path + " - R1");
    EXPECT_EQ(w->identifierBox()->text(), "R1");
    const std::pair<const char*, const char*> inputs[] = {{"Text_L", "2"}, {"Text_M", "1"}, {"Text_tgα", "0.1"},
                                                          {"Text_h1", "2"}, {"Text_H", "3"}, {"Text_S", "2"},
                                                          {"Text_D", "2.4"}, {"Text_A", "2.3"}, {"Text_Δ", "0.2"}};
    for (const auto& [name, value] : inputs) EXPECT_EQ(text(w, name), value) << name;
    // The results come from the record, as nothing has been calculated in this window yet. That is
    // also why saving is still off.
    for (const auto& [name, value] : WorkedResults) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_TRUE(savingOff(w));
    // Typing a new identifier does not enable saving.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(savingOff(w));
    w->identifierBox()->setText("R2");
    // The calculation is what enables saving. It uses the loaded inputs unchanged, so the results
    // must equal the stored ones.
    calculate(w);
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    // The same row now carries the identifier R2: its fields are equal, its number is still 4 and
    // the count is still 1, so the save replaced R1 and added nothing.
    EXPECT_EQ(storedFields("R2", &seq), WorkedRecord);
    EXPECT_EQ(seq, 4);
    EXPECT_EQ(recordCount(), 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(HalfDiagonalWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    addRecord(1, "G8-1", WorkedRecord);
    HalfDiagonalSettingOutWindow* w = openNew();
    ASSERT_TRUE(w);
    typeWorkedExample(w);
    // A is changed to another valid value, so that the window and the stored record differ and an
    // overwrite would be visible.
    typeAll(w, {{"Text_A", "2"}});
    calculate(w);
    expectDuplicateRefused(w, 3, "G8-1", " 不能有重复编号 ");
    EXPECT_EQ(recordCount(), 1);
    // The stored record keeps its own A (the window's was 2).
    EXPECT_EQ(record(Table, "G8-1").at("角钢棱顶端半根开 A(m)"), "2.3");
    // The calculation date of the stored record is still Null, a second sign that the refused save
    // left it alone.
    EXPECT_EQ(record(Table, "G8-1").at("计算日期"), std::nullopt);
}

TEST_F(HalfDiagonalWindowTest, AnOverflowShowsTheRunTimeMessageAndEnablesNoSaving) {
    HalfDiagonalSettingOutWindow* w = openNew();
    ASSERT_TRUE(w);
    // The small inputs stay in place for h, H, tgα and Δ; only the five values set next are
    // replaced.
    typeWorkedExample(w);
    // Every check passes; L + M/2 times √2 is beyond the largest double.
    typeAll(w, {{"Text_L", "1E308"}, {"Text_M", "1E308"}, {"Text_S", "1.5E308"}, {"Text_D", "1.7E308"},
                {"Text_A", "1"}});
    dialogs->messages.clear();
    // L + M/2 = 1.5E308 still fits a double, whose largest value is about 1.797E308, but times √2
    // it would be about 2.12E308. The failure therefore comes in the calculation itself, after the
    // checks.
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    // The icon tells this message from those of the input checks, which carry none.
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    // No partial results remain, although the inputs had passed and the calculation had begun.
    EXPECT_EQ(text(w, "Text_Lo"), "");
    EXPECT_TRUE(savingOff(w));
}

}  // namespace
}  // namespace kesta::test

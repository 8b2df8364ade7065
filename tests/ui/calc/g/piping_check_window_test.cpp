// FormG3, the piping check, on a real document: the window and its sketch label, the worked
// example (no trace, the clipboard untouched), the checks through the window, the results taken
// away by an input change but not by an identifier change, the record, the record book and the
// recalculation, the duplicate identifier and the run-time failure.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calc/g/g_windows_piping.h"
#include "calc/g/piping_check_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::PipingCheckWindow;

const char* const Table = "G3基坑管涌";
using Values = std::vector<std::pair<const char*, const char*>>;
// The three inputs of the form. The list also serves to check the boxes after the stored record is
// reopened.
const Values Example = {{"Text_K", "2"}, {"Text_h", "3"}, {"Text_γ", "9"}};

class PipingCheckWindowTest : public CalcFixture<PipingCheckWindow> {
protected:
    PipingCheckWindowTest()
        : CalcFixture({.form = "FormG3", .key = "G3", .table = Table, .registerWindows = calc::g::registerPipingCheckWindow,
                       .activate = true}) {}

    // Reads the palette role with which a label draws its text, so the check does not depend on
    // rendered pixels.
    static QColor colour(QWidget* w, const char* label) {
        return child<QLabel>(w, label)->palette().color(QPalette::WindowText);
    }
};

TEST_F(PipingCheckWindowTest, TheWorkedExampleLeavesTheClipboardAndSavesItsRecord) {
    PipingCheckWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "基坑管涌计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 530);
    EXPECT_FALSE(w->traceBox()->isVisible());
    EXPECT_EQ(text(w, "Cmd计算"), "进行计算");
    // The label names differ only slightly: LabelT is the letter t in the sketch, while Label_T,
    // used further down, holds the result. The temporary list lives until the loop ends, because
    // the loop binds directly to it.
    for (const auto& [label, caption] : Values{{"Label地下水位", "地下水位"}, {"Label坑底", "坑底"}, {"Label_H", "h"},
                                              {"LabelT", "t"}, {"Label结果", "挡土板在坑底的最小入土深度 t(m):"},
                                              {"LabelK", "安全系数 K:"}, {"Labelh", "地下水位至坑底距离 h(m):"},
                                              {"Labelγ", "坑底水中砂土的浮重力(kN/m3):"}})
        EXPECT_EQ(text(w, label), caption) << label;
    // Nothing has been calculated yet.
    EXPECT_TRUE(savingOff(w));
    // Only h has a symbol label: red while its box has the focus.
    EXPECT_EQ(colour(w, "Label_H"), QColor(0, 0, 255));
    child(w, "Text_h")->setFocus();
    // Lets the focus change reach the window before the colour is read.
    QApplication::processEvents();
    EXPECT_EQ(colour(w, "Label_H"), QColor(255, 0, 0));
    // t is a result without an input box, so its letter stays blue.
    EXPECT_EQ(colour(w, "LabelT"), QColor(0, 0, 255));
    // K has no letter in the sketch. Moving to it must turn h blue again without lighting anything
    // else.
    child(w, "Text_K")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(colour(w, "Label_H"), QColor(0, 0, 255));
    EXPECT_EQ(colour(w, "LabelT"), QColor(0, 0, 255));

    typeAll(w, Example);
    // A marker text that the calculation must leave alone, since no trace is copied by this form.
    QApplication::clipboard()->setText("不变");
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // The depth is shown with one decimal.
    EXPECT_EQ(text(w, "Label_T"), "3.3");
    EXPECT_EQ(QApplication::clipboard()->text(), "不变");
    EXPECT_TRUE(saving(w));
    grab(w, "FormG3-example");
    // An identifier change keeps the result and saving; an input change takes both away.
    w->identifierBox()->setText("x");
    EXPECT_TRUE(saving(w));
    // Set from code rather than typed: the change of the text itself has to take the result away.
    child<QLineEdit>(w, "Text_γ")->setText("10");
    EXPECT_EQ(text(w, "Label_T"), "");
    EXPECT_TRUE(savingOff(w));
    // The old value is put back and calculated again, because returning to the same input does not
    // by itself bring the result or saving back.
    typeAll(w, {{"Text_γ", "9"}});
    calculate(w);
    ASSERT_TRUE(saving(w));

    w->identifierBox()->setText("G3 甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The parentheses around the list are needed: the macro would otherwise split its argument at
    // the commas inside the braces.
    EXPECT_EQ(storedFields("G3 甲", &seq), (FieldList{{"安全系数 K", "2"},
                                                     {"地下水位至坑底距离 h(m)", "3"},
                                                     {"坑底水中砂土的浮重力(kN/m3)", "9"},
                                                     {"挡土板在坑底的最小入土深度 t(m)", "3.3"}}));
    // The first record of the table gets number 1.
    EXPECT_EQ(seq, 1);

    // The record book lists it; the recalculation shows the stored result, saving waits.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->list1()->model()->rowCount(), 1);
    select(b, "G3 甲");
    // The edit command of the record book reopens the selected record as a recalculation.
    b->Toolbar_ButtonClick("edit");
    // The old pointer belongs to the window that closed on saving, so it is replaced by the one
    // now shown.
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), "基坑管涌计算 - " + path + " - G3 甲");
    for (const auto& [name, value] : Example) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(text(w, "Label_T"), "3.3");
    // A stored result does not count as a calculation made in this window.
    EXPECT_TRUE(savingOff(w));
    // Recalculated with h = 6 and saved in place.
    typeAll(w, {{"Text_h", "6"}});
    // A result loaded from the record is discarded by an input change just like a computed one.
    EXPECT_EQ(text(w, "Label_T"), "");
    calculate(w);
    // Doubling h doubles the depth: 3.33 becomes 6.67, each rounded to one decimal for display.
    EXPECT_EQ(text(w, "Label_T"), "6.7");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(window->isVisible());
    // Still one record with its old sequence number and the new result: the save replaced the
    // values and added nothing.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(record("G3 甲").at("序号"), "1");
    EXPECT_EQ(record("G3 甲").at("挡土板在坑底的最小入土深度 t(m)"), "6.7");
}

TEST_F(PipingCheckWindowTest, ChecksThroughTheWindow) {
    struct Case {
        const char* what;
        Values inputs;
        const char* message;
        const char* focus;
    };
    // K is refused below 1, and the later rows with K = 1 show that the limit itself is accepted.
    // The boxes are checked in the order K, h, γ, and text that is no number counts as missing.
    const Case cases[] = {
        {"K below 1 though not empty", {{"Text_K", "0.99"}, {"Text_h", "3"}, {"Text_γ", "9"}}, " 请输入 安全系数 K ", "Text_K"},
        {"nothing typed", {}, " 请输入 安全系数 K ", "Text_K"},
        {"h missing", {{"Text_K", "1"}, {"Text_γ", "9"}}, " 请输入 地下水位至坑底距离 h(m) ", "Text_h"},
        {"γ' of letters", {{"Text_K", "1"}, {"Text_h", "3"}, {"Text_γ", "abc"}}, " 请输入 坑底水中砂土的浮重力(kN/m3) ",
         "Text_γ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PipingCheckWindow* w = openNew();
        ASSERT_TRUE(w);
        // Each case starts from an empty new window, so a box not listed in it stays empty.
        typeAll(w, c.inputs);
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        // The focus moves to the box the message asks for.
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        EXPECT_EQ(text(w, "Label_T"), "");
        EXPECT_TRUE(savingOff(w));
        // Closed and flushed before the next case opens its window.
        w->close();
        flush();
    }
}

TEST_F(PipingCheckWindowTest, ADuplicateIdentifierStoresNothing) {
    // Stored without any field, so a value in it afterwards could only come from the refused save.
    addRecord(1, "旧", {});
    PipingCheckWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example);
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "旧", " 不能有重复编号 ");
    // The refused record had K = 2; the old one still has Null.
    EXPECT_EQ(record("旧").at("安全系数 K"), std::nullopt);
}

TEST_F(PipingCheckWindowTest, AnOverflowGivesTheRunTimeMessageAndNoResult) {
    PipingCheckWindow* w = openNew();
    ASSERT_TRUE(w);
    // Both numbers are valid doubles, but their product would be 1E600, past the limit of about
    // 1.8E308.
    typeAll(w, {{"Text_K", "1E+300"}, {"Text_h", "1E+300"}, {"Text_γ", "9"}});
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    // The failure must leave no partial or infinite value in the result label.
    EXPECT_EQ(text(w, "Label_T"), "");
    EXPECT_TRUE(savingOff(w));
}

}  // namespace
}  // namespace kesta::test

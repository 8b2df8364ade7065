// FormC2, the hillside base plane, on a real document: the boxes in tab order, the checks through
// the window, the worked example with its trace, the sketch lighting with the focus, the record,
// the record book, the recalculation of a stored record and the run-time failures.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include "calc/c/base_plane_window.h"
#include "calc/c/c_windows_earthwork.h"
#include "ui/calc/c/earthwork_window_test.h"

namespace kesta::test {
namespace {

using calc::c::BasePlaneWindow;
using records::RecordBookWindow;

const char* const Table = "C2坡基面";

// The starting point of each test that calculates: the checks and the run-time failures overwrite
// single boxes of it and leave the rest standing. The two height and length pairs differ on
// purpose of the limit case, where 6/3 and not 5/2 gives the smaller angle.
const Values Example1 = {{"Text_γ", "1.8"}, {"Text_α", "20"}, {"Text_h1", "3"}, {"Text_L1", "6"},
                         {"Text_h2", "2"},  {"Text_L2", "5"}, {"Text_L3", "10"}};
// Inputs are kept as the texts typed, results with one decimal as the window shows them: V =
// 89.044 is stored as 89.0 and P = 160.280 as 160.3.
const FieldList Example1Record = {
    {"土容重 Q(t/立方米)", "1.8"}, {"边坡与铅垂面夹角α(度)", "20"}, {"角点挖土高度 h1(m)", "3"},
    {"角点挖土高度 h2(m)", "2"},  {"开挖基面边长 L1(m)", "6"},       {"开挖基面边长 L2(m)", "5"},
    {"施工基面宽 L3(m)", "10"},    {"土方体积 V(立方米)", "89.0"},    {"土石方量 P(t)", "160.3"}};
// Three decimals are printed from unrounded values, so the figures do not quite add up: the four
// parts shown make 89.045 against V=89.044, and 1.8 · 89.044 would print 160.279 against
// P=160.280. The test compares the whole text, down to the last blank and carriage return.
const char* const Example1Trace = "V1=83.010; V2=3.276; V3=1.213; V45=1.546; V=89.044; P=160.280; \r; \r; ";

// Ties the shared earthwork fixture to this one window: the base receives the form name, the key,
// the table and the registration function, and the tests then use its helpers to open, fill and
// save the window.
class BasePlaneWindowTest : public EarthworkWindowTest<BasePlaneWindow> {
protected:
    BasePlaneWindowTest()
        : EarthworkWindowTest({.form = "FormC2", .key = "C2", .table = Table,
                       .registerWindows = calc::c::registerBasePlaneWindow}) {}

};

// A new calculation opens with saving off, because there are no results yet. The blanks inside
// captions such as "V(m ):" belong to the expected texts.
TEST_F(BasePlaneWindowTest, OpensEmptyWithTheBoxesInScreenOrder) {
    BasePlaneWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("C2")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 120);
    EXPECT_TRUE(savingOff(w));
    const std::pair<const char*, const char*> captions[] = {
        {"Labelγ", "土容重 Q(t/m ):"},     {"Labelα", "各边坡相对铅垂面夹角α(度):"}, {"Labelh1", "角点挖土高度 h (m):"},
        {"LabelL1", "施工基面边长 L (m):"}, {"LabelL3", "施工基面宽 L (m):"},          {"LabelV", "体积 V(m ):"},
        {"Label2", "斜坡面"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    const QStringList order = {"Text编号", "Text_γ",  "Text_α",  "Text_h1", "Text_L1",
                               "Text_h2",  "Text_L2", "Text_L3", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
    // The results are computed, so Tab must pass over their boxes; this is why they are also
    // absent from the order above.
    for (const char* result : {"Text_v", "Text_w"}) EXPECT_FALSE(child(w, result)->focusPolicy() & Qt::TabFocus);
    // Ten digits are typed and eight remain: the box stops taking characters at its length limit.
    type(child(w, "Text_L3"), "1234567890");
    EXPECT_EQ(text(w, "Text_L3"), "12345678");
}

// Follows one record through its life: calculated, saved, shown in the record book, reopened,
// renamed, recalculated with other inputs and saved again over itself.
TEST_F(BasePlaneWindowTest, WorkedExampleWithItsTraceSavedListedAndRecalculated) {
    BasePlaneWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example1);
    // Emptied first, so that the trace found afterwards can only come from this calculation.
    QApplication::clipboard()->clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_v"), "89.0");
    EXPECT_EQ(text(w, "Text_w"), "160.3");
    EXPECT_EQ(QApplication::clipboard()->text(), Example1Trace);
    // The trace is left on the clipboard only; its box is empty again once the calculation is
    // over.
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormC2_example1");
    w->identifierBox()->setText("坡1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("坡1", &seq), Example1Record);
    EXPECT_EQ(seq, 1);

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "坡1");
    EXPECT_EQ(shownFields(b).at("土方体积 V(立方米)"), "89.0");
    EXPECT_EQ(shownFields(b).at("施工基面宽 L3(m)"), "10");
    b->Toolbar_ButtonClick("edit");
    // Saving closed the first window, so w must be fetched again before it is used.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("C2")->text(0) + " - " + path + " - 坡1");
    for (const auto& [name, value] : Example1) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(text(w, "Text_v"), "89.0");
    EXPECT_EQ(text(w, "Text_w"), "160.3");
    // A reopened record shows its results, but nothing has changed yet, so there is nothing to
    // save.
    EXPECT_TRUE(savingOff(w));
    // A corrected identifier may be saved with the standing results.
    type(w->identifierBox(), "b");
    EXPECT_TRUE(saving(w));
    typeAll(w, {{"Text_L3", "12"}, {"Text_h2", "3"}, {"Text_L2", "6"}});
    // Changed inputs no longer belong to the standing results, so saving stays off until the next
    // calculation.
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_EQ(text(w, "Text_v"), "141.0");
    // P comes from the unrounded volume: 1.8 · 141.0 would give 253.8, not 253.7.
    EXPECT_EQ(text(w, "Text_w"), "253.7");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // The record was replaced, not added: there is still one, with its old 序号 1, now under the
    // identifier 坡1b.
    EXPECT_EQ(recordCount(), 1);
    const StoredRecord r = record("坡1b");
    EXPECT_EQ(r.at("序号"), "1");
    EXPECT_EQ(r.at("土方体积 V(立方米)"), "141.0");
    EXPECT_EQ(r.at("施工基面宽 L3(m)"), "12");
}

// Each case changes example 1 and expects one message. The cases with two empty boxes fix the
// order of the checks: α is reported before h1, and h1 before L3. A zero (h2) and a text that is
// no number (L2) are reported just like an empty box.
TEST_F(BasePlaneWindowTest, ChecksThroughTheWindow) {
    struct Case {
        Values change;  // on example 1
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {{{"Text_γ", ""}}, " 请输入土的容重 (吨/立方m) ", "缺少参数", "Text_γ"},
        {{{"Text_α", ""}, {"Text_h1", ""}}, " 请输入各边坡相对垂直面夹角 α(度) ", "缺少参数", "Text_α"},
        {{{"Text_h1", ""}, {"Text_L3", ""}}, " 请输入: 角点挖土高度 h1(m) ", "缺少参数", "Text_h1"},
        {{{"Text_h2", "0"}}, " 请输入: 角点挖土高度 h2(m) ", "缺少参数", "Text_h2"},
        {{{"Text_L1", ""}}, " 请输入: 开挖基面边长 L1(m) ", "缺少参数", "Text_L1"},
        {{{"Text_L2", "x"}}, " 请输入: 开挖基面边长 L2(m) ", "缺少参数", "Text_L2"},
        {{{"Text_α", "64"}}, " 边坡相对铅垂面夹角α过大 ", "检验参数", "Text_α"},
        {{{"Text_α", "63.44"}}, " 边坡相对铅垂面夹角α过大 ", "检验参数", "Text_α"},
        {{{"Text_L3", ""}}, " 请输入: 施工基面宽 L3(m) ", "缺少参数", "Text_L3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        BasePlaneWindow* w = openNew();
        ASSERT_TRUE(w);
        // The texts are set directly, without key presses, so a value such as "x" reaches the
        // check as it stands.
        for (const auto& [name, value] : Example1) child<QLineEdit>(w, name)->setText(value);
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        // The focus starts on the button, so finding it in the offending box afterwards proves
        // that the refusal moved it there.
        w->calculateButton()->setFocus();
        expectRefused(w, c.message, c.title, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        w->Cmd放弃_Click(2);
        flush();
    }
    // The limit itself passes: atan(6/3) = 63.43°.
    BasePlaneWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const auto& [name, value] : Example1) child<QLineEdit>(w, name)->setText(value);
    child<QLineEdit>(w, "Text_α")->setText("63.43");
    // Drops what the refused cases may have left, so that the list speaks for this calculation
    // alone.
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(saving(w));
}

// Each of the five dimension boxes lights its letter, its digit and its line in the sketch while
// it has the focus.
TEST_F(BasePlaneWindowTest, FocusLightsTheDimensionOfItsBox) {
    BasePlaneWindow* w = openNew();
    ASSERT_TRUE(w);
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // The widgets are looked up by these names, whose spelling is uneven (Label_l11 and Label_l22,
    // but Label_L33) and has to be kept.
    struct Dimension {
        const char* box;
        const char* letter;
        const char* digit;
        const char* line;
    } dimensions[] = {{"Text_h1", "Label_h1", "Label_h11", "Line_h1"},
                      {"Text_L1", "Label_L1", "Label_l11", "Line_L1"},
                      {"Text_h2", "Label_h2", "Label_h22", "Line_h2"},
                      {"Text_L2", "Label_L2", "Label_l22", "Line_L2"},
                      {"Text_L3", "Label_L3", "Label_L33", "Line_L3"}};
    // Checks all five dimensions every time, so one that stays lit after the focus has moved on is
    // found too. A null lit means that none is lit; it is tested first because a std::string must
    // not be compared with a null pointer.
    auto expectOnly = [&](const char* lit) {
        for (const Dimension& d : dimensions) {
            const bool on = lit && std::string(d.box) == lit;
            EXPECT_EQ(colour(w, d.letter), on ? red : blue) << d.letter;
            EXPECT_EQ(colour(w, d.digit), on ? red : blue) << d.digit;
            EXPECT_EQ(child(w, d.line)->isVisible(), on) << d.line;
        }
    };
    expectOnly(nullptr);
    for (const Dimension& d : dimensions) {
        SCOPED_TRACE(d.box);
        child(w, d.box)->setFocus();
        // Lets pending events run before the colours are read.
        QApplication::processEvents();
        expectOnly(d.box);
    }
    // Density and angle have no dimension in the sketch, so entering their boxes must also put out
    // the L3 lit last.
    for (const char* plain : {"Text_γ", "Text_α"}) {
        child(w, plain)->setFocus();
        QApplication::processEvents();
        expectOnly(nullptr);
    }
    // A minus sign is gone when the box is left.
    typeAll(w, {{"Text_h1", "-3"}});
    EXPECT_EQ(text(w, "Text_h1"), "3");
}

TEST_F(BasePlaneWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    addRecord(1, "坡-1", {{"施工基面宽 L3(m)", "7"}});
    BasePlaneWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example1);
    calculate(w);
    expectDuplicateRefused(w, 3, "坡-1", " 不能有重复编号 ");
    EXPECT_EQ(record("坡-1").at("施工基面宽 L3(m)"), "7");
    // The stored record was made without a volume. Had the refused save written anything, 89.0
    // would stand here and 10 instead of 7 in the line above.
    EXPECT_EQ(record("坡-1").at("土方体积 V(立方米)"), std::nullopt);
}

TEST_F(BasePlaneWindowTest, ArithmeticFailuresShowTheRunTimeMessage) {
    // Both values pass the checks for missing input and fail only in the arithmetic. 1E-320 /
    // 100000 would be 1E-325, below the smallest double of about 4.9E-324, and so becomes 0.
    struct Case {
        const char* what;
        Values change;
    } cases[] = {
        // P = V · 10³⁰⁸ overflows.
        {"mass overflow", {{"Text_γ", "1E+308"}}},
        // L3 / 100000 is 0: the slices would never advance.
        {"base too narrow", {{"Text_L3", "1E-320"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasePlaneWindow* w = openNew();
        ASSERT_TRUE(w);
        typeAll(w, Example1);
        // Set as a stored record sets them (leaving a box would write 1E-320 as "0.").
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        // A marker: it must still be there afterwards, since a failed calculation puts no trace on
        // the clipboard.
        QApplication::clipboard()->setText("before");
        QElapsedTimer clock;
        clock.start();
        expectRefused(w, "数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
        // The refusal has to come at once, not after a long run through tiny slices.
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        w->Cmd放弃_Click(2);
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

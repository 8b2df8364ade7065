// FormK7, the span-side angle method, on a real document: opened from the catalogue and from the
// record book, its controls and choices, its checks in order, the worked case through the
// window, the record it saves and the recalculation of a stored record.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

#include "calc/k/k_windows.h"
#include "calc/k/span_side_angle_window.h"
#include "platform/db/database.h"
#include "platform/db/tabledef.h"
#include "platform/report/report.h"
#include "platform/ui/masked_angle_box.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "records/report_definitions.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

// Fifteen significant digits, about 3.2e-15 below the nearest double to π. EXPECT_DOUBLE_EQ allows
// only 4 units in the last place, and that gap is wider, so the exact radian comparisons below
// hold only while the angle box converts with these same digits. Putting a fuller π on one side
// alone would fail them.
constexpr double Pi = 3.14159265358979;

using calc::InputBox;
using calc::k::SpanSideAngleWindow;
using records::RecordBookWindow;
using ui::MaskedAngleBox;

// Handed to the fixture for the stored records and also opened directly when the fields bound by
// the report are looked up, so both uses must name the same table.
const char* const Table = "K7档侧角度法";

// The stored fields after the record head, in the order the window writes them.
using Fields = FieldList;

// Each test gets its window from the fixture, either as a new calculation through openNew() or as
// a stored record through openBook() and the "edit" button. This class adds the form's identity
// and the typing of one known case.
class SpanSideAngleWindowTest : public CalcFixture<SpanSideAngleWindow> {
protected:
    SpanSideAngleWindowTest()
        : CalcFixture({.form = "FormK7", .key = "K7", .table = Table,
                       .registerWindows = calc::k::registerSpanSideAngleWindow}) {}

    // A real press and release on the button, so the window's own reaction to a choice runs as it
    // does for a user, unlike setting the checked state from code.
    static void clickOption(QWidget* w, const QString& name) {
        QTest::mouseClick(child<QRadioButton>(w, name), Qt::LeftButton);
    }
    // The worked case typed into the window: l = 250, h = 18 with end A higher, f = 6.5,
    // αa = 12°30′00″, αb = 8°15′30″, βb = 75°20′10″.
    static void typeWorkedCase(SpanSideAngleWindow* w) {
        // Does not touch the observation target, so a caller may choose it before or after. Angles
        // are typed as bare digits and the mask supplies the signs: "081530" becomes 08°15′30″. βb
        // has three places for degrees, so 75° needs a leading zero: "0752010".
        type(child(w, "Text档距"), "250");
        type(child(w, "Text线高差"), "18");
        type(child(w, "Text弧垂"), "6.5");
        clickOption(w, "Option_左端高低(2)");
        type(child(w, "MaskEdBox_αa"), "123000");
        type(child(w, "MaskEdBox_αb"), "081530");
        type(child(w, "MaskEdBox_βb"), "0752010");
        leave(child(w, "MaskEdBox_βb"));
    }
};

// Items that do not depend on the target. They agree with l² = A'O² + B'O² − 2·A'O·B'O·cos βb and
// h = A'O·tan αa − B'O·tan αb, here 46.733 − 28.733 = 18. Putting B'O from the second into the
// first gives a·x² + b·x + c = 0 for x = A'O, with c = h² − l²·tan²αb = 324 − 1316.630. As a is
// positive and c negative, just one root is positive: 210.801.
const char* const CommonTrace = "a=0.054; b=-6.658; c=-992.630; A'O=210.801; B'O=197.969; B'A'O=+50°00′11″; ";

TEST_F(SpanSideAngleWindowTest, OpensFromTheCatalogueWithItsControlsAndDefaults) {
    SpanSideAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "档侧角度法弛度观测计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 1070);
    // The masks differ in width: βb can pass 90° and shows three degree places, while the other
    // angle boxes show two. The two βd captions belong to two controls, the typed box and the
    // result box, which replace each other as the target changes.
    const std::pair<const char*, const char*> captions[] = {
        {"Option方法(0)", "档距中点"},
        {"Option方法(1)", "导线最低点"},
        {"Option方法(2)", "任意点"},
        {"Label观测目标", "观测目标:"},
        {"Frame观测档", "观测档"},
        {"Label档距", "观测档档距 l(m):"},
        {"Label线高差", "悬挂点高差 h(m):"},
        {"Label弧垂", "最大弧垂 f(m):"},
        {"Label左端高低", "A端相对于B端高低:"},
        {"Option_左端高低(1)", "低"},
        {"Option_左端高低(2)", "高"},
        {"Labelαa", "αa:"},
        {"Labelαb", "αb:"},
        {"Labelβb", "βb:"},
        {"Labelβd2", "βd:"},
        {"Labelβd", "βd:"},
        {"Labelθ", "θ:"},
        {"Cmd计算", "进行计算"},
        {"MaskEdBox_αa", "00°00′00″"},
        {"MaskEdBox_αb", "00°00′00″"},
        {"MaskEdBox_βb", "000°00′00″"},
        {"MaskEdBox_βd2", "00°00′00″"},
        {"Text档距", ""},
        {"Textβd", ""},
        {"Textθ", ""},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // The symbol labels, once on each sketch; the point names A, B, B, A.
    for (int k = 0; k < 2; ++k) {
        // The index in a label's name is the sketch number less one: (0) lies on Picture1 and (1)
        // on Picture2. Searching inside the picture, not the whole window, also proves that each
        // label sits on its own sketch.
        QWidget* picture = child(w, QStringLiteral("Picture%1").arg(k + 1));
        ASSERT_TRUE(picture);
        const std::pair<const char*, const char*> symbols[] = {
            {"Label_L", "l"},   {"Label_H", "h"},   {"Label_f", "f"},   {"Label_θ", "θ"},
            {"Label_αaα", "α"}, {"Label_αaa", "a"}, {"Label_αbα", "α"}, {"Label_αbb", "b"},
            {"Label_βbβ", "β"}, {"Label_βbb", "b"}, {"Label_βdβ", "β"}, {"Label_βdd", "d"},
        };
        for (const auto& [name, symbol] : symbols) {
            auto* l = child<QLabel>(picture, QStringLiteral("%1(%2)").arg(name).arg(k));
            ASSERT_TRUE(l) << name << k;
            EXPECT_EQ(l->text(), symbol);
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << name << k;
        }
    }
    // The point names share the base name Label_f with the sag symbol, whose indexes 0 and 1 were
    // checked above. Indexes 2 to 5 therefore map to entries 0 to 3 here.
    const char* points[] = {"A", "B", "B", "A"};
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(text(w, QStringLiteral("Label_f(%1)").arg(i)), points[i - 2]);

    // Defaults: end A lower, the middle of the span with its sketch; βd is a result.
    EXPECT_TRUE(child<QRadioButton>(w, "Option_左端高低(1)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option方法(0)")->isChecked());
    EXPECT_EQ(w->endALevel(), "低");
    EXPECT_EQ(w->observationTarget(), "档距中点");
    EXPECT_TRUE(child(w, "Picture1")->isVisible());
    EXPECT_FALSE(child(w, "Picture2")->isVisible());
    EXPECT_FALSE(child(w, "MaskEdBox_βd2")->isVisible());
    EXPECT_TRUE(child(w, "Textβd")->isVisible());
    // Nothing has been computed yet, so there is no result that could be saved.
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(child<QLineEdit>(w, "Textβd")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(w, "Textθ")->isReadOnly());

    // Tab visits the identifier, the choices and inputs in order, then the compute button.
    const QStringList order = {"Text编号",     "Option方法(0)", "Option方法(1)", "Option方法(2)",  "Text档距",
                               "Text线高差",   "Text弧垂",      "Option_左端高低(1)", "Option_左端高低(2)",
                               "MaskEdBox_αa", "MaskEdBox_αb", "MaskEdBox_βb",  "MaskEdBox_βd2", "Cmd计算"};
    // MaskEdBox_βd2 is expected in the sequence although it is hidden for the default target. It
    // must already have its place between βb and the compute button for when the arbitrary point
    // is chosen.
    EXPECT_EQ(tabReach(w, order), order);
    // The result boxes are skipped by Tab only. Textθ can still take the focus, which the focus
    // test relies on when it sets the focus there and expects its symbol to light.
    EXPECT_FALSE(child(w, "Textθ")->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(child(w, "Textβd")->focusPolicy() & Qt::TabFocus);
    // Typed text stops at 8 characters.
    type(child(w, "Text档距"), "1234567890");
    EXPECT_EQ(text(w, "Text档距"), "12345678");
    grab(w, "FormK7.png");
}

// The sketch depends on the previous choice as well as the present one, so the order of the cases
// is part of the test.
TEST_F(SpanSideAngleWindowTest, TargetSwitchesTheSketchAndTheBetaDControls) {
    SpanSideAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    // The arbitrary point appears twice, once after the lowest point and once after the middle of
    // the span. It must keep Picture2 in the first instance and Picture1 in the second; resetting
    // the window between cases would lose this.
    struct Case {
        const char* button;
        const char* target;
        bool picture1, picture2, betaDInput;
    } cases[] = {
        {"Option方法(1)", "导线最低点", false, true, false},
        {"Option方法(2)", "任意点", false, true, true},  // the sketch stays as it was
        {"Option方法(0)", "档距中点", true, false, false},
        {"Option方法(2)", "任意点", true, false, true},
        {"Option方法(1)", "导线最低点", false, true, false},
    };
    for (const Case& c : cases) {
        clickOption(w, c.button);
        EXPECT_EQ(w->observationTarget(), c.target);
        EXPECT_EQ(child(w, "Picture1")->isVisible(), c.picture1) << c.button;
        EXPECT_EQ(child(w, "Picture2")->isVisible(), c.picture2) << c.button;
        // The typed βd and the computed βd must swap together with their labels. With both
        // visible, or neither, the user could not tell whether βd is an input or a result.
        EXPECT_EQ(child(w, "MaskEdBox_βd2")->isVisible(), c.betaDInput) << c.button;
        EXPECT_EQ(child(w, "Labelβd2")->isVisible(), c.betaDInput) << c.button;
        EXPECT_EQ(child(w, "Textβd")->isVisible(), !c.betaDInput) << c.button;
        EXPECT_EQ(child(w, "Labelβd")->isVisible(), !c.betaDInput) << c.button;
    }
    clickOption(w, "Option方法(2)");
    grab(w, "FormK7_any.png");
}

TEST_F(SpanSideAngleWindowTest, FocusLightsTheSymbolOnBothSketches) {
    SpanSideAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    // Each box is paired with the base names of the symbols it lights, without the sketch index.
    // The typed βd box has an empty list: it lights nothing, not even the βd symbols.
    struct Case {
        const char* box;
        QStringList labels;
    } cases[] = {
        {"Text档距", {"Label_L"}},
        {"Text线高差", {"Label_H"}},
        {"Text弧垂", {"Label_f"}},
        {"MaskEdBox_αa", {"Label_αaα", "Label_αaa"}},
        {"MaskEdBox_αb", {"Label_αbα", "Label_αbb"}},
        {"MaskEdBox_βb", {"Label_βbβ", "Label_βbb"}},
        {"MaskEdBox_βd2", {}},
        {"Textθ", {"Label_θ"}},
    };
    const QStringList all = {"Label_L", "Label_H", "Label_f", "Label_θ", "Label_αaα", "Label_αaa",
                             "Label_αbα", "Label_αbb", "Label_βbβ", "Label_βbb", "Label_βdβ", "Label_βdd"};
    clickOption(w, "Option方法(2)");  // βd2 visible
    for (const Case& c : cases) {
        QWidget* box = child(w, c.box);
        box->setFocus();
        QApplication::processEvents();
        // Guards the colour checks below: if the box had not really taken the focus, the colours
        // would say nothing about it.
        ASSERT_EQ(QApplication::focusWidget(), box) << c.box;
        // All twelve symbols are checked on both sketches, also the one that is hidden, so a
        // symbol left red from an earlier box or lit by mistake is caught as well as one that
        // fails to light.
        for (const QString& name : all)
            for (int k = 0; k < 2; ++k) {
                const QColor expected = c.labels.contains(name) ? QColor(255, 0, 0) : QColor(0, 0, 255);
                EXPECT_EQ(child<QLabel>(w, QStringLiteral("%1(%2)").arg(name).arg(k))->palette().color(QPalette::WindowText),
                          expected)
                    << c.box << " " << name.toStdString() << k;
            }
        // Textθ is a read-only result. It lights its symbol, but the input highlight on the
        // background is not expected of it.
        if (QString(c.box) != "Textθ") {
            EXPECT_EQ(box->palette().color(QPalette::Base), qApp->palette().color(QPalette::ToolTipBase)) << c.box;
        }
        // Moving to a control without a symbol shows that losing the focus alone restores the blue
        // symbols and the plain background, without another box taking over.
        w->calculateButton()->setFocus();
        QApplication::processEvents();
        for (const QString& name : c.labels)
            EXPECT_EQ(child<QLabel>(w, name + "(0)")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(box->palette().color(QPalette::Base), qApp->palette().color(QPalette::Base)) << c.box;
    }
}

TEST_F(SpanSideAngleWindowTest, ChecksInOrderWithTheirMessagesAndFocus) {
    using Setup = std::function<void(SpanSideAngleWindow*)>;
    // These helpers return a step to be run later on the window. They capture the pointers by
    // value, which is sound because the arguments are string literals and outlive the closures.
    // The text is set directly, so a case can hold content such as "abc" without going through the
    // keyboard.
    auto setText = [](const char* name, const char* t) {
        return [=](SpanSideAngleWindow* w) { child<QLineEdit>(w, name)->setText(t); };
    };
    auto setAngle = [](const char* name, const char* t) {
        return [=](SpanSideAngleWindow* w) { child<MaskedAngleBox>(w, name)->setFullText(t); };
    };
    auto target = [](const char* button) { return [=](SpanSideAngleWindow* w) { clickOption(w, button); }; };
    struct Case {
        std::vector<Setup> setup;  // applied to the complete worked case
        const char* message;
        const char* focus;  // "" when the focus stays on the compute button
    };
    // Each case breaks the input at one check, and where needed sets the values before it to the
    // last ones accepted. The limits are 1.57 and 3.14 radians, not exact right and straight
    // angles: 1.57 is about 89°57′15.7″, so 15″ passes and 16″ fails; 3.14 is about 179°54′31.5″,
    // so 31″ passes and 32″ fails. βd must be strictly smaller than βb, so an equal angle is
    // refused too.
    const Case cases[] = {
        {{setText("Text档距", "")}, " 请输入: 观测段档距 ", "Text档距"},
        {{setText("Text档距", "abc")}, " 请输入: 观测段档距 ", "Text档距"},
        {{setText("Text线高差", "")}, " 请输入: 观测段两端线高差 (如无高差请输入:零) ", "Text线高差"},
        {{setText("Text弧垂", "0")}, " 请输入: 观测段最大弧垂 ", "Text弧垂"},
        {{setAngle("MaskEdBox_αa", "")}, " 请输入: 角度αa 的值 ", "MaskEdBox_αa"},
        {{setAngle("MaskEdBox_αa", "89°57′16″")}, " 角度αa 应小于 90 度 ", "MaskEdBox_αa"},
        // 89°57′15″ is still below 1.57: the next check speaks.
        {{setAngle("MaskEdBox_αa", "89°57′15″"), setAngle("MaskEdBox_αb", "")}, " 请输入: 角度αb 的值 ", "MaskEdBox_αb"},
        {{setAngle("MaskEdBox_αb", "90°00′00″")}, " 角度αb 应小于 90 度 ", "MaskEdBox_αb"},
        {{setAngle("MaskEdBox_βb", "")}, " 请输入: 角度βb 的值 ", "MaskEdBox_βb"},
        {{setAngle("MaskEdBox_βb", "179°54′32″")}, " 角度βb 应小于 180 度 ", "MaskEdBox_βb"},
        {{setAngle("MaskEdBox_βb", "179°54′31″"), target("Option方法(2)"), setAngle("MaskEdBox_βd2", "")}, " 请输入: 角度βd 的值 ", "MaskEdBox_βd2"},
        {{target("Option方法(2)"), setAngle("MaskEdBox_βd2", "75°20′10″")}, " βd 应小于 βb ", "MaskEdBox_βd2"},
        {{target("Option方法(2)"), setAngle("MaskEdBox_βd2", "80°00′00″")}, " βd 应小于 βb ", "MaskEdBox_βd2"},
    };
    SpanSideAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeWorkedCase(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The worked case, complete, with the middle of the span as target.
        clickOption(w, "Option方法(0)");
        // Every value a case may change is put back, as the same window serves them all and a
        // leftover error would speak before the one under test. βd gets a valid 30° even while
        // hidden, so switching to the arbitrary point adds no second fault.
        child<QLineEdit>(w, "Text档距")->setText("250");
        child<QLineEdit>(w, "Text线高差")->setText("18");
        child<QLineEdit>(w, "Text弧垂")->setText("6.5");
        child<MaskedAngleBox>(w, "MaskEdBox_αa")->setFullText("12°30′00″");
        child<MaskedAngleBox>(w, "MaskEdBox_αb")->setFullText("08°15′30″");
        child<MaskedAngleBox>(w, "MaskEdBox_βb")->setFullText("075°20′10″");
        child<MaskedAngleBox>(w, "MaskEdBox_βd2")->setFullText("30°00′00″");
        for (const Setup& s : c.setup) s(w);
        dialogs->messages.clear();
        calculate(w);
        // Exactly one message: checking stops at the first failure, so the text also tells which
        // check came first.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, "缺参数");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        // A refused calculation must leave neither a result nor the means to save one.
        EXPECT_EQ(text(w, "Textθ"), "");
        EXPECT_TRUE(savingOff(w));
    }
    // A height difference of 0 passes check 3 and needs no end level.
    child<QLineEdit>(w, "Text线高差")->setText("0");
    child<MaskedAngleBox>(w, "MaskEdBox_αa")->setFullText("12°30′00″");
    child<MaskedAngleBox>(w, "MaskEdBox_αb")->setFullText("08°15′30″");
    child<MaskedAngleBox>(w, "MaskEdBox_βb")->setFullText("075°20′10″");
    // The last case left the arbitrary point chosen with βd = 80°, larger than βb. Going back to
    // the middle of the span takes βd out of the checks, so only the zero height difference is on
    // trial.
    clickOption(w, "Option方法(0)");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_NE(text(w, "Textθ"), "");
    EXPECT_TRUE(saving(w));
}

TEST_F(SpanSideAngleWindowTest, WorkedCaseForEachTargetWithItsTrace) {
    // Middle: D'O is the median of triangle A'B'O, and tan θ = ((46.733 + 28.733) / 2 − 6.5) /
    // 161.831, so θ = 10°55′25″. Lowest point: A'D' = l/2·(1 + h/(4f)) = 125·(1 + 18/26) =
    // 211.538. Arbitrary point: A'D' = A'O·sin βd / sin A'D'O = 107.025. For the last two, f1 =
    // 4f·A'D'·(l − A'D')/l², and tan θ = DD'/D'O.
    struct Case {
        const char* button;
        const char* betaD;  // typed for "任意点"
        const char* trace;
        const char* textBetaD;
        const char* textTheta;
    } cases[] = {
        {"Option方法(0)", nullptr, "D'O=161.831; ", "36°16′47″", "+10°55′25″"},
        {"Option方法(1)", nullptr, "A'D'O=+64°47′01″; A'D'=211.538; D'O=178.501; f1=3.385; DD'=28.118; ", "65°12′46″",
         "+08°57′06″"},
        {"Option方法(2)", "300000", "A'D'O=+99°59′48″; A'D'=107.025; D'O=163.981; f1=6.366; DD'=32.662; ", "00°00′00″",
         "+11°15′53″"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SpanSideAngleWindow* w = openNew();
        ASSERT_TRUE(w);
        clickOption(w, c.button);
        typeWorkedCase(w);
        // βd is typed last and only for the arbitrary point, whose box is visible because the
        // target was chosen before. For that target the hidden result box is expected to show
        // zero, since βd is then an input.
        if (c.betaD) type(child(w, "MaskEdBox_βd2"), c.betaD);
        // Leaving a masked box keeps its text; the plain boxes are normalised.
        EXPECT_EQ(text(w, "MaskEdBox_αa"), "12°30′00″");
        EXPECT_EQ(text(w, "MaskEdBox_αb"), "08°15′30″");
        EXPECT_EQ(text(w, "MaskEdBox_βb"), "075°20′10″");
        EXPECT_DOUBLE_EQ(child<MaskedAngleBox>(w, "MaskEdBox_αa")->radians(), 12.5 * Pi / 180);
        EXPECT_EQ(w->endALevel(), "高");
        // Emptied first, so what is found there afterwards can only come from this calculation.
        QApplication::clipboard()->clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(text(w, "Textβd"), c.textBetaD);
        EXPECT_EQ(text(w, "Textθ"), c.textTheta);
        EXPECT_EQ(QApplication::clipboard()->text(), QString(CommonTrace) + c.trace);
        // The trace ends up on the clipboard and the box that gathers it is left empty, so the
        // next calculation does not start with old items.
        EXPECT_EQ(w->traceBox()->text(), "");
        EXPECT_TRUE(saving(w));
        if (c.betaD) grab(w, "FormK7_result.png");
        // Typing into an angle box discards the results at once.
        type(child(w, "MaskEdBox_αb"), "09");
        EXPECT_EQ(text(w, "Textθ"), "");
        EXPECT_EQ(text(w, "Textβd"), "");
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(SpanSideAngleWindowTest, WithoutTracingNothingIsKeptOrCopied) {
    // Set before the window opens, so tracing is off for the window's whole life.
    state->TraceEnabled = false;
    SpanSideAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeWorkedCase(w);
    QApplication::clipboard()->setText("before");
    // Run twice, because items gathered silently in the first run might only come to light in the
    // second.
    for (int run = 0; run < 2; ++run) {
        calculate(w);
        EXPECT_EQ(text(w, "Textθ"), "+10°55′25″");
        EXPECT_EQ(w->traceBox()->text(), "");
    }
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

// The input passes the checks for missing values, and the fault appears only while computing. With
// both tangents 0.1763 and cos 90° = 0, a = 0.0622, |b| = 35.27 and c = 100² − 10²·0.0311 =
// 9996.9, so b² − 4ac = 1243.6 − 2486.5 is negative.
TEST_F(SpanSideAngleWindowTest, ARunTimeFaultShowsItsOwnMessage) {
    SpanSideAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    // A height difference far beyond what the angles allow: the quadratic has no real root.
    child<QLineEdit>(w, "Text档距")->setText("10");
    child<QLineEdit>(w, "Text线高差")->setText("100");
    child<QLineEdit>(w, "Text弧垂")->setText("1");
    child<MaskedAngleBox>(w, "MaskEdBox_αa")->setFullText("10°00′00″");
    child<MaskedAngleBox>(w, "MaskEdBox_αb")->setFullText("10°00′00″");
    child<MaskedAngleBox>(w, "MaskEdBox_βb")->setFullText("090°00′00″");
    QApplication::clipboard()->setText("before");
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 方程无解,无法继续计算! ");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(text(w, "Textθ"), "");
    EXPECT_EQ(text(w, "Textβd"), "");
    EXPECT_TRUE(savingOff(w));
    // Items traced before the fault are not copied: the user's clipboard is replaced only after a
    // calculation that succeeds.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // The next good calculation puts only its own items on the clipboard.
    child<QLineEdit>(w, "Text档距")->setText("250");
    child<QLineEdit>(w, "Text线高差")->setText("18");
    child<QLineEdit>(w, "Text弧垂")->setText("6.5");
    // The failing input ran with the default, end A lower. The worked case needs end A higher, so
    // the choice is made here.
    clickOption(w, "Option_左端高低(2)");
    child<MaskedAngleBox>(w, "MaskEdBox_αa")->setFullText("12°30′00″");
    child<MaskedAngleBox>(w, "MaskEdBox_αb")->setFullText("08°15′30″");
    child<MaskedAngleBox>(w, "MaskEdBox_βb")->setFullText("075°20′10″");
    calculate(w);
    EXPECT_EQ(QApplication::clipboard()->text(), QString(CommonTrace) + "D'O=161.831; ");
}

// Two stations seen under whole-second angles (A' at (0, 0), B' at (l, 0), O at (u, v)): at
// (-55, 140) with A 48 m above the horizon and B 35 m lower, only the station A'O = 150.416 sees
// B above its horizon, and mid-span is sighted from it; at (-80, 120) with A 12 m above the
// horizon and B 60 m higher, a second station (A'O 284.542 instead of 144.222) fits the same
// angles, and the window refuses.
TEST_F(SpanSideAngleWindowTest, MidSpanIsSightedFromTheOneStationTheAnglesAllow) {
    struct Case {
        const char* name;
        const char* l;
        const char* h;
        const char* f;
        const char* level;  // Option_左端高低(1) 低, (2) 高
        const char* alphaA;
        const char* alphaB;
        const char* betaB;
        const char* betaD;  // "" when refused
        const char* theta;
    };
    // In the first case c = 35² − 320²·tan²αb is positive, so both roots are positive, about 150.4
    // and 83.4. At 83.4, A would stand 26.6 m above the horizon and B 35 m lower, thus below it,
    // which contradicts a positive αb. In the second case B is the higher end, so both roots put
    // it above the horizon and nothing separates them.
    const Case cases[] = {
        {"one station", "320", "35", "9.5", "Option_左端高低(2)", "174155", "015137", "0480448", "35°28′53″",
         "+04°40′46″"},
        {"two stations", "300", "60", "10", "Option_左端高低(1)", "044523", "101430", "0384704", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpanSideAngleWindow* w = openNew();
        ASSERT_TRUE(w);
        type(child(w, "Text档距"), c.l);
        type(child(w, "Text线高差"), c.h);
        type(child(w, "Text弧垂"), c.f);
        clickOption(w, c.level);
        type(child(w, "MaskEdBox_αa"), c.alphaA);
        type(child(w, "MaskEdBox_αb"), c.alphaB);
        type(child(w, "MaskEdBox_βb"), c.betaB);
        leave(child(w, "MaskEdBox_βb"));
        QApplication::clipboard()->setText("before");
        calculate(w);
        // An empty expected βd marks the refused case. Refusal must show its message, keep saving
        // off, leave the clipboard alone and, as checked after the branch, leave both result boxes
        // empty.
        if (*c.betaD) {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_TRUE(saving(w));
        } else {
            expectMessage(" 测站位置不能唯一确定,请检查观测数据或另选测站 ", "参数错误", ui::Icon::Information);
            EXPECT_TRUE(savingOff(w));
            EXPECT_EQ(QApplication::clipboard()->text(), "before");
        }
        EXPECT_EQ(text(w, "Textβd"), c.betaD);
        EXPECT_EQ(text(w, "Textθ"), c.theta);
        w->close();
        flush();
    }
}

// A station as far from both ends: level ends (H = 0) of a 250 m span, both sighted under 10°,
// βb = 22°. The quadratic gives A'O = l / √(2 − 2·cos 22°) = 655.105 = B'O; the triangle A'B'O
// is isosceles, so the angle at A' is (180° − 22°) / 2 = 79° and the mid-span sight halves βb:
// βd = 11°. Floating point leaves the angle at A' a hair below 79°; both show whole.
TEST_F(SpanSideAngleWindowTest, WholeAnglesOfTheStationTriangleShowWhole) {
    SpanSideAngleWindow* w = openNew();
    ASSERT_TRUE(w);
    clickOption(w, "Option方法(0)");
    type(child(w, "Text档距"), "250");
    type(child(w, "Text线高差"), "0");
    type(child(w, "Text弧垂"), "4.5");
    type(child(w, "MaskEdBox_αa"), "100000");
    type(child(w, "MaskEdBox_αb"), "100000");
    type(child(w, "MaskEdBox_βb"), "0220000");
    leave(child(w, "MaskEdBox_βb"));
    QApplication::clipboard()->clear();
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty());
    // Cutting off the fraction of a second would turn an angle a hair below 79° into 78°59′59″, so
    // this guards the rounding in the conversion to degrees, minutes and seconds.
    EXPECT_EQ(text(w, "Textβd"), "11°00′00″");
    EXPECT_TRUE(QApplication::clipboard()->text().contains("A'O=655.105; B'O=655.105; B'A'O=+79°00′00″; "))
        << QApplication::clipboard()->text().toStdString();
}

TEST_F(SpanSideAngleWindowTest, SaveWritesTheRecordInWriterOrderAndTheBookShowsIt) {
    // The expected fields are a list, not a map, so the comparison covers their order as well as
    // their values. βd comes from a different control in each case: the computed box for the
    // lowest point, the typed box for the arbitrary point.
    struct Case {
        const char* button;
        const char* betaD;
        const char* id;
        Fields fields;
    } cases[] = {
        {"Option方法(1)", nullptr, "K7 最低点",
         {{"观测目标", "导线最低点"}, {"观测档档距 l(m)", "250"}, {"悬挂点高差 h(m)", "18"}, {"最大弧垂 f(m)", "6.5"},
          {"A端相对于B端高低", "高"}, {"αa", "12°30′00″"}, {"αb", "08°15′30″"}, {"βb", "075°20′10″"},
          {"βd", "65°12′46″"}, {"θ", "+08°57′06″"}}},
        // The arbitrary point stores the βd that was typed.
        {"Option方法(2)", "300000", "K7 任意点",
         {{"观测目标", "任意点"}, {"观测档档距 l(m)", "250"}, {"悬挂点高差 h(m)", "18"}, {"最大弧垂 f(m)", "6.5"},
          {"A端相对于B端高低", "高"}, {"αa", "12°30′00″"}, {"αb", "08°15′30″"}, {"βb", "075°20′10″"},
          {"βd", "30°00′00″"}, {"θ", "+11°15′53″"}}},
    };
    int expectedSeq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SpanSideAngleWindow* w = openNew();
        ASSERT_TRUE(w);
        clickOption(w, c.button);
        typeWorkedCase(w);
        if (c.betaD) type(child(w, "MaskEdBox_βd2"), c.betaD);
        calculate(w);
        w->identifierBox()->setText(c.id);
        QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
        flush();
        // Saving a new calculation also closes its window.
        EXPECT_FALSE(shown());
        long long seq = 0;
        EXPECT_EQ(storedFields(c.id, &seq), c.fields);
        // Sequence numbers run on from one saved record to the next, here 1 and then 2, as both
        // cases write to the same table.
        EXPECT_EQ(seq, ++expectedSeq);
        RecordBookWindow* b = book();
        ASSERT_TRUE(b);
        select(b, c.id);
        const auto fields = shownFields(b);
        for (const auto& [name, value] : c.fields) EXPECT_EQ(fields.at(QString::fromStdString(name)), QString::fromStdString(value)) << name;
        b->close();
        flush();
    }
    // Every field that ReportK7 binds is a field of the saved record (names match without
    // regard to letter case).
    const report::ReportDefinition* report = records::findReport("ReportK7");
    ASSERT_TRUE(report);
    auto rs = db().openRecordset(Table);
    rs->moveFirst();
    // A report field whose name differs from the stored one, or that the window never writes,
    // would print blank. Asking the report for its bound fields keeps this check in step with the
    // report's definition.
    for (const std::string& field : report::boundFields(*report)) {
        const db::Value v = rs->value(field);
        EXPECT_FALSE(v.isNull()) << field;
    }
}

TEST_F(SpanSideAngleWindowTest, RecalculationReloadsEveryInputAndTheStoredResults) {
    const Fields any = {{"观测目标", "任意点"}, {"观测档档距 l(m)", "250"}, {"悬挂点高差 h(m)", "18"},
                        {"最大弧垂 f(m)", "6.5"}, {"A端相对于B端高低", "高"}, {"αa", "12°30′00″"},
                        {"αb", "08°15′30″"}, {"βb", "075°20′10″"}, {"βd", "30°00′00″"}, {"θ", "+11°15′53″"}};
    // Number 5 is chosen apart from 1, so that a save which wrongly created or renumbered the
    // record would show in the sequence checked at the end.
    addRecord(5, "R1", any);
    RecordBookWindow* b = openBook("R1");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("edit");
    SpanSideAngleWindow* w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "档侧角度法弛度观测计算 - " + path + " - R1");
    EXPECT_EQ(w->identifierBox()->text(), "R1");
    EXPECT_EQ(w->observationTarget(), "任意点");
    EXPECT_TRUE(child<QRadioButton>(w, "Option方法(2)")->isChecked());
    EXPECT_EQ(w->endALevel(), "高");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_左端高低(2)")->isChecked());
    // The single stored field βd fills two boxes, the typed one and the result. The stored θ is
    // shown too, before anything is recomputed.
    const std::pair<const char*, const char*> texts[] = {
        {"Text档距", "250"},          {"Text线高差", "18"},          {"Text弧垂", "6.5"},
        {"MaskEdBox_αa", "12°30′00″"}, {"MaskEdBox_αb", "08°15′30″"}, {"MaskEdBox_βb", "075°20′10″"},
        {"MaskEdBox_βd2", "30°00′00″"}, {"Textβd", "30°00′00″"},     {"Textθ", "+11°15′53″"},
    };
    for (const auto& [name, t] : texts) EXPECT_EQ(text(w, name), t) << name;
    // The boxes must hold usable numbers as well as the right text, since the recalculation starts
    // from them without any typing: 08°15′30″ has to arrive as 8 + 15/60 + 30/3600 degrees.
    const std::pair<const char*, double> angles[] = {
        {"MaskEdBox_αa", 12.5}, {"MaskEdBox_αb", 8 + 15 / 60.0 + 30 / 3600.0},
        {"MaskEdBox_βb", 75 + 20 / 60.0 + 10 / 3600.0}, {"MaskEdBox_βd2", 30}};
    for (const auto& [name, degrees] : angles)
        EXPECT_DOUBLE_EQ(child<MaskedAngleBox>(w, name)->radians(), degrees * Pi / 180) << name;
    EXPECT_DOUBLE_EQ(child<InputBox>(w, "Text弧垂")->value(), 6.5);
    EXPECT_TRUE(child(w, "MaskEdBox_βd2")->isVisible());
    // The results on show are the stored ones, so there is nothing new to save until a calculation
    // has run.
    EXPECT_TRUE(savingOff(w));
    // The identifier alone does not re-enable saving in this window.
    w->identifierBox()->setText("R2");
    EXPECT_TRUE(savingOff(w));
    // Recomputed from the reloaded values, and saved over the same record.
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Textθ"), "+11°15′53″");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    // The record was renamed from R1 to R2 in place: it keeps number 5, its fields are unchanged,
    // and the count of 1 shows that no copy was added.
    EXPECT_EQ(storedFields("R2", &seq), any);
    EXPECT_EQ(seq, 5);
    EXPECT_EQ(recordCount(), 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SpanSideAngleWindowTest, StoredRecordsWithoutTargetOrEndLevelStopAtTheirChecks) {
    const Fields base = {{"观测档档距 l(m)", "250"}, {"悬挂点高差 h(m)", "18"}, {"最大弧垂 f(m)", "6.5"},
                         {"αa", "12°30′00″"}, {"αb", "08°15′30″"}, {"βb", "075°20′10″"}};
    // T1 lacks the target and T3 the end level, each with the other present, so each check is met
    // alone. The expected empty strings show that a gap in the record is not covered by the
    // defaults of a new calculation. A null message means that the calculation goes through.
    struct Case {
        const char* id;
        Fields extra;
        const char* message;
        const char* target;
        const char* level;
    } cases[] = {
        {"T1", {{"A端相对于B端高低", "高"}}, " 请选择: 观测目标 ", "", "高"},
        // A stored target that matches no button is held as the window's value: it is no
        // missing target.
        {"T2", {{"观测目标", "某点"}, {"A端相对于B端高低", "高"}}, nullptr, "某点", "高"},
        {"T3", {{"观测目标", "档距中点"}}, " 请选择: 左端相对于右端的高低 ", "档距中点", ""},
    };
    int seq = 0;
    for (const Case& c : cases) {
        Fields fields = base;
        fields.insert(fields.end(), c.extra.begin(), c.extra.end());
        addRecord(++seq, c.id, fields);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RecordBookWindow* b = openBook(c.id);
        ASSERT_TRUE(b);
        b->Toolbar_ButtonClick("edit");
        SpanSideAngleWindow* w = shown();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->observationTarget(), c.target);
        EXPECT_EQ(w->endALevel(), c.level);
        EXPECT_EQ(text(w, "MaskEdBox_βb"), "075°20′10″");
        dialogs->messages.clear();
        // The focus starts on the compute button, so finding it there afterwards shows that these
        // two checks move it nowhere, unlike those for the boxes.
        w->calculateButton()->setFocus();
        calculate(w);
        if (!c.message) {
            EXPECT_TRUE(dialogs->messages.empty());
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, c.message);
            EXPECT_EQ(dialogs->messages[0].title, "缺参数");
            EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
            EXPECT_TRUE(savingOff(w));
        }
        // Abandons the window without saving, so the next record starts from its own window and
        // the stored records stay as they were added.
        w->Cmd放弃_Click(2);
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

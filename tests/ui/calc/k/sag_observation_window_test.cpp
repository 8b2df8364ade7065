// The sag-observation window "FormK2" on a real document made from the template: opened for
// each of its six catalogue keys through the common-data view, its layout per method, the
// defaults, the checks of "进行计算" in order, calculations saved into their tables, the record
// book, the recalculation of a stored record and the way back to the common-data view.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <optional>

#include "calc/k/k_windows.h"
#include "calc/k/sag_observation_window.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "session/window_registry.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/heading_room.h"

using namespace kesta;
using kesta::calc::k::SagObservationWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;

// The common line data: ground wire and conductor, site temperatures -10, -5, 0 (reduced by
// 10 ℃ in the calculation), table temperatures -20 and 40 ℃.
Fields commonData(const std::string& designTable) {
    // designTable goes into "设计院提供资料", which decides whether the window works with the stress or
    // the sag table. The numbers are tied together: the first site temperature less the cooling
    // degrees, -10 - 10 = -20, is the lower table temperature, so a calculation there can take a
    // stress straight from the table. Tests that need other values change single entries of the
    // returned map.
    return {
        {"地线型号", "GJ-35"},           {"地线每米自重(N)", "2.8498"},       {"地线截面积(mm2)", "37.17"},
        {"地线弹性模量(MPa)", "181400"}, {"导线型号", "LGJ-240/30"},        {"导线每米自重(N)", "9.0437"},
        {"导线截面积(mm2)", "275.96"},   {"导线弹性模量(MPa)", "73000"},    {"现场最低温度(℃)", "-10"},
        {"降温补偿度数(℃)", "10"},       {"温度间隔(℃)", "5"},              {"计算次数", "3"},
        {"较低温度(℃)", "-20"},          {"较高温度(℃)", "40"},             {"设计院提供资料", designTable},
        {"耐张绝缘子串平均重力(N)", "600"}, {"耐张绝缘子串平均长度(m)", "5"},
    };
}

// Stored names of the six stress table values. A calculation made from a sag table must leave all
// of them null.
const char* const kStressFields[] = {"应力表中较大档距 L大(m)", "应力表中较小档距 L小(m)",
                                     "较小档距较低温度应力 σ小低(MPa)", "较大档距较低温度应力 σ大低(MPa)",
                                     "较小档距较高温度应力 σ小高(MPa)", "较大档距较高温度应力 σ大高(MPa)"};
// The order matters: the saving test pairs these names by index with its own list of texts, "350",
// "250", "3", "6.5", "4", "8", that is larger span, smaller span, then low small, low large, high
// small, high large.
const char* const kSagFields[] = {"弛度表中较大档距 L大(m)", "弛度表中较小档距 L小(m)",
                                  "较小档距较低温度对应弛度 f小低(m)", "较大档距较低温度对应弛度 f大低(m)",
                                  "较小档距较高温度对应弛度 f小高(m)", "较大档距较高温度对应弛度 f大高(m)"};

// Binds the shared calculation fixture to this window. The fixture supplies what the tests use
// without declaring it: the window with the catalogue tree, the session state, the recorded
// messages, the database, and helpers such as openNew, shown, flush and record.
class SagWindowTest : public CalcFixture<SagObservationWindow> {
protected:
    // All six catalogue keys lead to the one form "FormK2", so a single registration serves them.
    // The common windows are registered too, because a new calculation is reached through the
    // common-data view. Activation matters for the tests that send key presses to the widget
    // holding the application's focus.
    SagWindowTest()
        : CalcFixture({.form = "FormK2", .key = "K2", .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::k::registerSagObservationWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    // The record book's list entry of a record, clicked.
    static void clickRecord(RecordBookWindow* b, int index) {
        // Callers count entries from 1 and the model counts rows from 0, so record 2 is row 1.
        const QModelIndex item = b->list1()->model()->index(index - 1, 0);
        // Scrolling has to come before visualRect: the rectangle is in viewport coordinates, and a
        // row scrolled out of sight would give a point that no click can reach.
        b->list1()->scrollTo(item);
        const QRect r = b->list1()->visualRect(item);
        // Item views take mouse input on their viewport, so the click is sent there and not to the
        // list. The x of 8 lies near the left edge, and the y is the middle of the row.
        QTest::mouseClick(b->list1()->viewport(), Qt::LeftButton, {}, QPoint(8, r.center().y()));
    }
};

// The lookup helpers search the whole tree of children by object name and type and give null when
// nothing matches. Most callers use the result at once, so a renamed control ends the test program
// instead of failing one expectation.
QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
QWidget* widget(QWidget* w, const QString& name) { return w->findChild<QWidget*>(name); }
calc::ChoiceList* list(QWidget* w, const QString& name) { return w->findChild<calc::ChoiceList*>(name); }
// Option buttons are named as elements of an array, for example "Option_方法(1)". The groups used
// here count from 1, whereas the label arrays of the sketches count from 0.
QRadioButton* option(QWidget* w, const QString& group, int i) {
    return w->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(group).arg(i));
}
// Sets the text without typing and without moving the focus. The text change is noticed, so
// computed results are discarded, but the rewriting done on leaving a box does not happen: "10.0"
// stays "10.0" until the focus has been in the box and left it. A missing box ends this function
// alone; the calling test runs on with the failure recorded.
void set(QWidget* w, const QString& name, const QString& text) {
    QLineEdit* b = box(w, name);
    ASSERT_TRUE(b) << name.toStdString();
    b->setText(text);
}
// Asks the window for its own focus child, not the application for its focus widget, so the answer
// does not depend on the window being active. Gives an empty string when no child has had the
// focus.
QString focusName(QWidget* w) { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }

// Inputs that pass every check of every method: section 10 to 20, the observed span 10 to 11
// (an end span), h = 5 with the observation end lower.
void fillValid(SagObservationWindow* w, int method = 1) {
    // Method 1 is "悬链线法" and 2 is "抛物线法". Boxes that the open method hides are filled as well, so
    // one set of inputs serves every key. Since each text set here discards results, call this
    // before calculating, and make deviating entries after it.
    option(w, "Option_方法", method)->click();
    set(w, "Text开始杆号", "10");
    set(w, "Text结束杆号", "20");
    set(w, "Text代表档距", "300");
    set(w, "Text档距", "300");
    set(w, "Text线高差", "5");
    set(w, "Text观测杆号", "10");
    set(w, "Text被测杆号", "11");
    set(w, "Text异长法a", "5");
    set(w, "Text水平", "50");
    // The values satisfy strict orderings: the ruling span 300 lies between 250 and 350, low
    // temperature stress exceeds high (90 > 70, 85 > 65), and the smaller span's stress exceeds
    // the larger's (90 > 85, 70 > 65). The check tests change one value at a time to break one of
    // these.
    const char* stress[][2] = {{"Text_应力表L小", "250"}, {"Text_应力表L大", "350"}, {"Text_σdb高小", "70"},
                               {"Text_σdb高大", "65"},    {"Text_σdb低小", "90"},    {"Text_σdb低大", "85"}};
    // For sags the orderings run the other way: low temperature below high (3 < 4, 6.5 < 8) and
    // smaller span below larger (3 < 6.5, 4 < 8). Both tables are filled, whichever the common
    // data selects, because the checks look at the selected one.
    const char* sag[][2] = {{"Text_弛度表L小", "250"}, {"Text_弛度表L大", "350"}, {"Text_fdb高小", "4"},
                            {"Text_fdb高大", "8"},     {"Text_fdb低小", "3"},     {"Text_fdb低大", "6.5"}};
    // The literals are UTF-8 bytes held as plain char pointers, hence the explicit conversion of
    // both the box name and the value.
    for (auto& [name, text] : stress) set(w, QString::fromUtf8(name), QString::fromUtf8(text));
    for (auto& [name, text] : sag) set(w, QString::fromUtf8(name), QString::fromUtf8(text));
}

// The headings in column order. A list without columns, as it stands before a calculation, gives
// an empty list.
QStringList columns(QTreeWidget* l) {
    QStringList c;
    for (int i = 0; i < l->columnCount(); ++i) c << l->headerItem()->text(i);
    return c;
}

// The row must exist: topLevelItem gives null beyond the end and is used here unchecked. Callers
// make sure first that a calculation has filled the list.
QStringList row(QTreeWidget* l, int r) {
    QStringList c;
    for (int i = 0; i < l->columnCount(); ++i) c << l->topLevelItem(r)->text(i);
    return c;
}

// ---- opening ---------------------------------------------------------------------------------

TEST_F(SagWindowTest, EachKeyOpensTheWindowInTheShapeOfItsMethod) {
    // The stress table serves for all six keys because the parts compared here depend on the
    // method, not on the kind of table. Each window is cancelled before the next key is opened.
    setCommonData(commonData("应力表"));
    // One row per key. The four flags are independent of one another: K4 has the sweep without the
    // horizontal distance, K5 the horizontal distance without the sweep, and K6 both.
    struct Case {
        const char* key;
        const char* method;
        int help;
        bool distances;   // Frame异长
        bool horizontal;  // Label水平, Text水平
        bool sweep;       // Label平扫, Picture平扫
        bool strings;     // Combo耐张串 enabled
        const char* low;
        const char* high;
    };
    // The help numbers cannot be derived from the key: K5 has 1060 and K6 has 1050. There is no K7
    // among the keys. K2 and K8 hide the distance frame, in line with the checks, which let an
    // empty "Text异长法a" pass for just these two.
    const Case cases[] = {
        {"K2", "平行四边形法弛度观测", 1020, false, false, false, true, "Picture平低", "Picture平高"},
        {"K3", "异长法弛度观测", 1030, true, false, false, true, "Picture异低", "Picture异高"},
        {"K4", "档端角度法弛度观测", 1040, true, false, true, true, "Picture角低", "Picture角高"},
        {"K5", "档内角度法弛度观测", 1060, true, true, false, false, "Picture内低", "Picture内高"},
        {"K6", "档外角度法弛度观测", 1050, true, true, true, false, "Picture外低", "Picture外高"},
        {"K8", "平视法弛度观测", 1080, false, false, false, true, "Picture平视低", "Picture平视高"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SagObservationWindow* w = openNew(c.key);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->MethodName, c.method);
        EXPECT_EQ(w->spec().helpContextId, c.help);
        // The title is made of the catalogue entry's text, the document path and, for a
        // calculation without a record, "新计算". A recalculation puts the record's identifier in
        // that last place.
        EXPECT_EQ(w->windowTitle(), node(c.key)->text(0) + " - " + path + " - 新计算");
        // The catalogue window is hidden while the calculation window is open, and has to be back
        // after cancelling, as checked at the end of the loop.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(widget(w, "Frame异长")->isVisible(), c.distances);
        // isVisible is false for a child of a hidden parent, so this holds whether the box is
        // hidden by itself or together with a frame around it.
        EXPECT_TRUE(widget(w, "Text异长法a")->isVisible() == c.distances);
        EXPECT_EQ(widget(w, "Label水平")->isVisible(), c.horizontal);
        EXPECT_EQ(widget(w, "Text水平")->isVisible(), c.horizontal);
        EXPECT_EQ(widget(w, "Label平扫")->isVisible(), c.sweep);
        EXPECT_EQ(widget(w, "Picture平扫")->isVisible(), c.sweep);
        // Hidden at first even for the methods with a sweep, because "是否平扫" starts at "否".
        EXPECT_FALSE(widget(w, "Label线间距")->isVisible());
        EXPECT_FALSE(widget(w, "Text线间距")->isVisible());
        EXPECT_EQ(widget(w, "Combo耐张串")->isEnabled(), c.strings);

        // Exactly one sketch: the method's, of the relative height chosen.
        auto visibleSketches = [&] {
            // Collected afresh at every call, so the same lambda shows the state before and after
            // the relative height is changed.
            QStringList v;
            for (auto* s : w->findChildren<calc::k::SagSketch*>())
                if (s->isVisible()) v << s->objectName();
            return v;
        };
        // Six methods with two relative heights each make 12 sketches. All of them exist in every
        // window whatever its key; choosing one is a matter of visibility.
        EXPECT_EQ(w->findChildren<calc::k::SagSketch*>().size(), 12);
        EXPECT_EQ(visibleSketches(), QStringList{c.low});
        grab(w->sketch(c.low), c.low);
        list(w, "Combo高低")->choose("较高");
        EXPECT_EQ(visibleSketches(), QStringList{c.high});
        grab(w->sketch(c.high), c.high);

        // "是否平扫" shows the line spacing while it reads "是".
        if (c.sweep) {
            // Goes to "是" and back, so that both directions are seen: the flag and the visibility
            // of the spacing box have to change together each time.
            option(w, "Option_平扫", 1)->click();
            EXPECT_TRUE(w->SweepWanted);
            EXPECT_TRUE(widget(w, "Label线间距")->isVisible());
            EXPECT_TRUE(widget(w, "Text线间距")->isVisible());
            option(w, "Option_平扫", 2)->click();
            EXPECT_FALSE(w->SweepWanted);
            EXPECT_FALSE(widget(w, "Text线间距")->isVisible());
        }
        if (QString(c.key) == "K6") grab(w, "FormK2-K6");
        if (QString(c.key) == "K2") grab(w, "FormK2-K2");
        // The argument is the index of the cancel button, "Cmd放弃(2)". The flush lets the closing
        // finish, so that shown finds no "FormK2" and the next openNew starts with none left over.
        w->Cmd放弃_Click(2);
        flush();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(shown("FormK2"), nullptr);
    }
}

TEST_F(SagWindowTest, NewCalculationStartsFromTheDefaultsAndTheCommonData) {
    // K4 is one of the keys that show the sweep option, so its default can be seen along with the
    // others.
    setCommonData(commonData("应力表"));
    SagObservationWindow* w = openNew("K4");
    ASSERT_TRUE(w);
    EXPECT_EQ(list(w, "Combo耐张串")->currentText(), "两端均无");
    EXPECT_EQ(list(w, "Combo对象")->currentText(), "中导线");
    EXPECT_EQ(list(w, "Combo高低")->currentText(), "较低");
    EXPECT_TRUE(option(w, "Option_平扫", 2)->isChecked());
    EXPECT_TRUE(option(w, "Option_修正", 1)->isChecked());
    // Neither calculation method is chosen beforehand. The empty CalcMethod is what the first
    // check of "进行计算" reports, so a default here would make that check pointless.
    EXPECT_FALSE(option(w, "Option_方法", 1)->isChecked());
    EXPECT_FALSE(option(w, "Option_方法", 2)->isChecked());
    EXPECT_EQ(w->CalcMethod, "");
    EXPECT_EQ(w->StringPosition, "两端均无");
    EXPECT_EQ(w->ObservedWire, "中导线");
    // The correction is "是" from the start although its controls are hidden and the span need not
    // be isolated. Saving leaves the field null for a span that is not isolated.
    EXPECT_EQ(w->IsolatedCorrection, "是");
    EXPECT_EQ(w->ObservationEndLevel, "较低");
    EXPECT_FALSE(w->SweepWanted);
    // The common line data read at loading; the conductor's data for "中导线".
    EXPECT_EQ(w->SiteMinTemp, -10);
    EXPECT_EQ(w->CoolingDegrees, 10);
    EXPECT_EQ(w->TempStep, 5);
    EXPECT_EQ(w->TempCount, 3);
    EXPECT_EQ(w->TableLowTemp, -20);
    EXPECT_EQ(w->TableHighTemp, 40);
    EXPECT_EQ(w->WireType, "LGJ-240/30");
    EXPECT_DOUBLE_EQ(w->WireWeight, 9.0437);
    EXPECT_DOUBLE_EQ(w->WireArea, 275.96);
    // Specific load is weight per metre over cross-section: 9.0437 / 275.96 ≈ 0.03277 for the
    // conductor. It follows from the two values above and is not stored in the common data.
    EXPECT_DOUBLE_EQ(w->SpecificLoad, 9.0437 / 275.96);
    EXPECT_DOUBLE_EQ(w->StringWeight, 600);
    EXPECT_DOUBLE_EQ(w->StringLength, 5);
    // Choosing another observed wire takes the other set of wire data at once, before any
    // calculation: 2.8498 / 37.17 ≈ 0.07667 for the ground wire.
    list(w, "Combo对象")->choose("地线");
    EXPECT_EQ(w->WireType, "GJ-35");
    EXPECT_DOUBLE_EQ(w->SpecificLoad, 2.8498 / 37.17);
    // Nothing computed, nothing to save.
    EXPECT_EQ(w->resultList()->columnCount(), 0);
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    // Both save buttons depend on there being results and are enabled and disabled together.
    EXPECT_FALSE(w->saveButton(2)->isEnabled());
    EXPECT_FALSE(w->saveButton(3)->isEnabled());
    EXPECT_EQ(box(w, "Text编号")->text(), "");
}

TEST_F(SagWindowTest, CommonDataWholeNumbersRoundHalfToEven) {
    Fields data = commonData("应力表");
    // Halves go to the even neighbour: -2.5 gives -2, 3.5 gives 4, 4.5 also gives 4, and -20.5
    // gives -20. Ordinary rounding away from zero would give -3, 4, 5 and -21. 2.51 is no half and
    // goes up to 3.
    data["现场最低温度(℃)"] = "-2.5";
    data["降温补偿度数(℃)"] = "3.5";
    data["温度间隔(℃)"] = "4.5";
    data["计算次数"] = "2.51";
    data["较低温度(℃)"] = "-20.5";
    // Text after the leading number is ignored, so "40度" is read as 40.
    data["较高温度(℃)"] = "40度";
    setCommonData(data);
    SagObservationWindow* w = openNew("K2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SiteMinTemp, -2);
    EXPECT_EQ(w->CoolingDegrees, 4);
    EXPECT_EQ(w->TempStep, 4);
    EXPECT_EQ(w->TempCount, 3);
    EXPECT_EQ(w->TableLowTemp, -20);
    EXPECT_EQ(w->TableHighTemp, 40);
    // The box shows the rounded whole number with its unit, not the text of the common data,
    // "-20.5".
    EXPECT_EQ(box(w, "Text应力表低温")->text(), "-20℃");
}

TEST_F(SagWindowTest, OnlyTheFrameOfTheDesignTableKindIsShown) {
    struct Case {
        const char* kind;
        bool stress;
        bool sag;
    };
    // The kind is read when the window loads, so the common data is replaced and the window opened
    // anew for each case.
    for (const Case& c : {Case{"应力表", true, false}, Case{"弛度表", false, true}}) {
        SCOPED_TRACE(c.kind);
        setCommonData(commonData(c.kind));
        SagObservationWindow* w = openNew("K3");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->DesignTableKind, c.kind);
        EXPECT_EQ(widget(w, "Frame应力表")->isVisible(), c.stress);
        EXPECT_EQ(widget(w, "Frame弛度表")->isVisible(), c.sag);
        // The temperatures of both frames are filled from the common data, including those of the
        // hidden frame.
        for (const char* prefix : {"Text应力表", "Text弛度表"}) {
            EXPECT_EQ(box(w, QString(prefix) + "高温")->text(), "40℃");
            EXPECT_EQ(box(w, QString(prefix) + "低温")->text(), "-20℃");
            EXPECT_TRUE(box(w, QString(prefix) + "高温")->isReadOnly());
            // A display box must not take the focus; otherwise Tab would stop at a field that
            // cannot be edited.
            EXPECT_EQ(box(w, QString(prefix) + "高温")->focusPolicy(), Qt::NoFocus);
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(SagWindowTest, IsolatedSpanCorrectionShowsForAStringAtOneEndOfAnIsolatedSpan) {
    setCommonData(commonData("应力表"));
    struct Case {
        const char* key;
        const char* start;
        const char* end;
        const char* observing;
        const char* observed;
        const char* strings;
        bool isolated;
        bool shown;
    };
    // The correction is offered when both hold: the observed span equals the whole section, in
    // either direction, and exactly one end has a string. So 10 to 20 with "两端都有" is isolated but
    // shows nothing, and 10 to 11 is not isolated at all. Empty numbers count as isolated because
    // the empty texts are equal. K5 and K6 are absent: their string list is disabled.
    const Case cases[] = {
        {"K2", "10", "20", "10", "20", "观测端有", true, true},
        {"K3", "10", "20", "20", "10", "被观测端有", true, true},
        {"K4", "10", "20", "10", "20", "被观测端有", true, true},
        {"K8", "10", "20", "20", "10", "观测端有", true, true},
        {"K2", "10", "20", "10", "20", "两端均无", true, false},
        {"K2", "10", "20", "10", "20", "两端都有", true, false},
        {"K2", "10", "20", "10", "11", "观测端有", false, false},
        {"K2", "10", "20", "10.0", "20", "观测端有", false, false},  // texts compared as they stand
        {"K2", "", "", "", "", "观测端有", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.observing + "-" + c.observed + " " + c.strings);
        SagObservationWindow* w = openNew(c.key);
        ASSERT_TRUE(w);
        // Nothing is shown at opening, since the string position starts as "两端均无".
        EXPECT_FALSE(widget(w, "Label_修正")->isVisible());
        set(w, "Text开始杆号", c.start);
        set(w, "Text结束杆号", c.end);
        set(w, "Text观测杆号", c.observing);
        set(w, "Text被测杆号", c.observed);
        // The strings are chosen after the tower numbers because entering a tower number hides the
        // correction again. In the other order the label would be hidden here even for the cases
        // that expect it.
        list(w, "Combo耐张串")->choose(c.strings);
        EXPECT_EQ(w->IsolatedSpan, c.isolated ? "是" : "否");
        EXPECT_EQ(widget(w, "Label_修正")->isVisible(), c.shown);
        EXPECT_EQ(widget(w, "Picture_修正")->isVisible(), c.shown);
        // Covers the way out of the text comparison: no list is touched after the focus moves, so
        // the rewritten number alone has to bring the isolated span and the correction label
        // about.
        if (QString(c.observing) == "10.0") {
            // Leaving the box rewrites 10.0 as 10: now the texts are equal.
            box(w, "Text观测杆号")->setFocus();
            box(w, "Text编号")->setFocus();
            EXPECT_EQ(box(w, "Text观测杆号")->text(), "10");
            EXPECT_EQ(w->IsolatedSpan, "是");
            EXPECT_TRUE(widget(w, "Label_修正")->isVisible());
        }
        // A tower number typed afterwards hides it again.
        set(w, "Text被测杆号", "15");
        // The string position is still the one chosen above; the changed number is enough to hide
        // the label.
        EXPECT_FALSE(widget(w, "Label_修正")->isVisible());
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(SagWindowTest, FocusColoursTheSymbolOnEverySketch) {
    setCommonData(commonData("应力表"));
    SagObservationWindow* w = openNew("K5");
    ASSERT_TRUE(w);
    // Gathers the distinct text colours of a label array, numbered from 0. A result with exactly
    // one colour proves that all labels of the array agree, so comparing with a set of one tests
    // every sketch at once. A missing label is reported and skipped, not dereferenced.
    auto colours = [&](const QString& array, int count) {
        QSet<QRgb> c;
        for (int i = 0; i < count; ++i) {
            auto* l = w->findChild<QLabel*>(QStringLiteral("%1(%2)").arg(array).arg(i));
            EXPECT_TRUE(l) << array.toStdString() << i;
            if (l) c.insert(l->palette().color(QPalette::WindowText).rgb());
        }
        return c;
    };
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    struct Case {
        const char* box;
        const char* labels;
        int count;
    };
    // Each input box is paired with the labels of its symbol. "Label_L1" has 4 elements where the
    // others have 12, because that symbol does not appear on every sketch.
    for (const Case& c : {Case{"Text档距", "Label_L", 12}, Case{"Text线高差", "Label_h", 12},
                          Case{"Text异长法a", "Label_a", 12}, Case{"Text水平", "Label_L1", 4}}) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(colours(c.labels, c.count), QSet<QRgb>{blue});
        // The labels are looked at before, during and after the focus is in the box, so a colour
        // that is never reset fails as surely as one that is never set.
        box(w, c.box)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(colours(c.labels, c.count), QSet<QRgb>{red});
        // "Label_b" belongs to none of the four boxes and must stay blue throughout; this catches
        // a change that colours more than the symbol asked for.
        EXPECT_EQ(colours("Label_b", 12), QSet<QRgb>{blue});
        box(w, "Text编号")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(colours(c.labels, c.count), QSet<QRgb>{blue});
    }
    // Fixes the length of two arrays from both sides: "Label_θ" ends at index 5 and "Label_L1" at
    // index 3. An index beyond the end must find nothing.
    EXPECT_TRUE(w->findChild<QLabel*>("Label_θ(5)"));
    EXPECT_FALSE(w->findChild<QLabel*>("Label_θ(6)"));
    EXPECT_FALSE(w->findChild<QLabel*>("Label_L1(4)"));
}

TEST_F(SagWindowTest, TabFollowsTheInputsThenTheCommands) {
    setCommonData(commonData("应力表"));
    SagObservationWindow* w = openNew("K4");
    ASSERT_TRUE(w);
    // Switching the sweep on makes "Text线间距" visible, so it takes its place in the expected order.
    option(w, "Option_平扫", 1)->click();
    box(w, "Text编号")->setFocus();
    QStringList order{focusName(w)};
    // Stops at "Cmd上一步", which is the 25th stop and is reached with 24 presses. The limit of 40
    // ends the loop if the focus starts to circle without getting there, and the comparison then
    // shows the order that was found.
    for (int i = 0; i < 40 && order.back() != "Cmd上一步"; ++i) {
        // The key goes to whatever widget now has the application's focus, as a real key press
        // would, so each press starts from where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focusName(w);
    }
    // Hidden and disabled controls are passed over: Text水平 (K4), the sag table, the
    // isolated-span correction, the save buttons before a calculation. Each option group is one
    // stop, at its chosen button.
    EXPECT_EQ(order, (QStringList{"Text编号", "Option_方法(1)", "Text代表档距", "Combo耐张串",
                                  "Text开始杆号", "Text结束杆号", "Text档距", "Text线高差", "Combo高低",
                                  "Text观测杆号", "Text被测杆号", "Combo对象", "Text异长法a", "Text_应力表L小",
                                  "Text_应力表L大", "Text_σdb高小", "Text_σdb高大", "Text_σdb低小", "Text_σdb低大",
                                  "Option_平扫(1)", "Text线间距", "Cmd计算", "Cmd放弃(1)",
                                  "Cmd放弃(2)", "Cmd上一步"}));
}

TEST_F(SagWindowTest, BoxesLimitWhatIsTypedToTheirLengths) {
    // The sag table, K6 and the sweep together make every box of the list below visible, so that
    // each can take the focus and the typing.
    setCommonData(commonData("弛度表"));
    SagObservationWindow* w = openNew("K6");
    ASSERT_TRUE(w);
    option(w, "Option_平扫", 1)->click();
    // The limits are not uniform: "Text被测杆号" takes 5 characters while the other three tower
    // numbers take 4.
    const std::pair<const char*, int> boxes[] = {
        {"Text编号", 14},       {"Text代表档距", 8},    {"Text开始杆号", 4},   {"Text结束杆号", 4},
        {"Text档距", 8},        {"Text线高差", 8},      {"Text观测杆号", 4},   {"Text被测杆号", 5},
        {"Text异长法a", 7},     {"Text水平", 7},        {"Text_弛度表L小", 10}, {"Text_弛度表L大", 10},
        {"Text_fdb高小", 10},   {"Text_fdb高大", 10},   {"Text_fdb低小", 10},  {"Text_fdb低大", 10},
        {"Text线间距", 6},
    };
    for (const auto& [name, length] : boxes) {
        SCOPED_TRACE(name);
        QLineEdit* b = box(w, name);
        b->setFocus();
        // Sixteen digits are more than the longest limit, 14, so every box has to cut something
        // off. What remains is the beginning of the text. The comparison comes before the focus
        // moves on, because leaving a box may rewrite its number.
        QTest::keyClicks(b, "1234567890123456");
        EXPECT_EQ(b->text(), QString("1234567890123456").left(length));
    }
}

TEST_F(SagWindowTest, WithoutCommonDataARecalculationOpensAsDesigned) {
    setCommonData(commonData("应力表"));
    {
        // The inner block ends the life of both recordsets before the catalogue window opens the
        // same table.
        auto rs = db().openRecordset("基本资料");
        rs->moveFirst();
        // With the single common-data record gone, the window has no temperatures, no wire data
        // and no kind of design table to go by.
        rs->deleteCurrent();
        auto k2 = db().openRecordset("K2平行四边形法");
        k2->addNew();
        k2->setValue("序号", db::Value(3));
        k2->setValue("编号", db::Value("无资料"));
        k2->setValue("观测对象", db::Value("地线"));
        k2->setValue("观测档档距(m)", db::Value("210"));
        // Stored on purpose: further down the box for this value is expected to be empty, because
        // without the kind of table neither table is read back.
        k2->setValue("应力表中较小档距 L小(m)", db::Value("200"));
        k2->update();
    }
    window->tree()->setCurrentItem(node("K2"));
    // The steps of the record book are done by hand here. The table has to be open and its
    // recordset on the wanted record before the form is shown, since the form takes its record
    // from the state.
    ASSERT_EQ(window->OpenCalculationTable("K2"), 1);
    state->CurrentRecordset->moveFirst();
    // These three flags make it a recalculation: not a new calculation, saving goes into the
    // current record, and the inputs are filled from it.
    state->NewCalculation = false;
    state->EditCurrentRecord = true;
    state->PrefillFromRecord = true;
    window->ShowCalculationForm();
    flush();
    // The calculation window appears directly; a recalculation does not pass through the
    // common-data view, which would have nothing to show here.
    auto* w = qobject_cast<SagObservationWindow*>(shown("FormK2"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("K2")->text(0) + " - " + path + " - 无资料");
    EXPECT_EQ(box(w, "Text编号")->text(), "无资料");
    EXPECT_EQ(box(w, "Text档距")->text(), "210");
    EXPECT_EQ(list(w, "Combo对象")->currentText(), "地线");
    // The observed wire "地线" is restored from the record, but without common data there is no
    // weight or area to derive a specific load from. The flag tells that apart from a load of
    // zero.
    EXPECT_FALSE(w->SpecificLoadSet);
    EXPECT_EQ(w->WireType, "");
    // Every method-dependent control as designed; no temperatures; no table read back.
    for (const char* name : {"Frame异长", "Text水平", "Label平扫", "Picture平扫", "Frame应力表"})
        EXPECT_TRUE(widget(w, name)->isVisible()) << name;
    EXPECT_FALSE(widget(w, "Frame弛度表")->isVisible());
    EXPECT_EQ(box(w, "Text应力表高温")->text(), "");
    EXPECT_EQ(box(w, "Text_应力表L小")->text(), "");
    // A calculation without the data fails as a run-time failure, and nothing can be saved.
    fillValid(w);
    // Clears whatever opening and filling may have reported, so that the messages seen below come
    // from the calculation.
    dialogs->messages.clear();
    w->Cmd计算_Click();
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_FALSE(w->saveButton(2)->isEnabled());
}

// ---- the checks of "进行计算" ----------------------------------------------------------------

TEST_F(SagWindowTest, ChecksRunInOrderWithTheirMessagesTitlesAndFocus) {
    using Change = std::function<void(SagObservationWindow*)>;
    // The returned change keeps the two pointers, not copies of the text. That works because the
    // callers pass string literals, which live as long as the program.
    auto text = [](const char* name, const char* value) {
        return [name, value](SagObservationWindow* w) { set(w, QString::fromUtf8(name), QString::fromUtf8(value)); };
    };
    // Applies a first and then b. Nested calls build longer sequences, and with two changes to the
    // same box the later one would win.
    auto both = [](Change a, Change b) { return [a, b](SagObservationWindow* w) { a(w), b(w); }; };
    // Takes effect only as a change after fillValid, which itself leaves the string position at
    // its default "两端均无".
    auto strings = [](const char* position) {
        return [position](SagObservationWindow* w) { list(w, "Combo耐张串")->choose(QString::fromUtf8(position)); };
    };
    // The observed span 20 to 10 of the section 10 to 20: an isolated span.
    const Change isolated = both(text("Text观测杆号", "20"), text("Text被测杆号", "10"));
    const char* const kAppTitle = "KESTA";  // a message without a title of its own
    const auto I = ui::Icon::Information;
    const auto P = ui::Icon::None;
    // One deviation from valid input with the message it has to cause. An empty message means that
    // every check passes and the calculation runs; title, icon and focus are then not looked at.
    struct Case {
        const char* key;
        const char* table;
        bool chooseMethod;
        Change change;
        const char* message;
        const char* title;
        ui::Icon icon;
        const char* focus;  // "": the focus stays on Text编号
    };
    // The rows follow the order of the checks. Tower numbers are compared as whole numbers: "0.4"
    // counts as 0 and is reported as missing, "12.4" against "12" as the same tower. Table limits
    // include equality for the ruling span but not between the table's own values: span 249 fails
    // against 250, and equal stresses of 90 fail. For K5 the horizontal distance may reach half
    // the span, 300 / 2 = 150, so 150 passes and 150.1 fails; K6 accepts 400.
    const Case cases[] = {
        {"K2", "应力表", false, {}, " 请选择计算方法 ", "缺参数", I, ""},
        {"K2", "应力表", true, text("Text开始杆号", ""), " 请输入:张紧段开始杆号 ", "缺参数", I, "Text开始杆号"},
        {"K2", "应力表", true, text("Text结束杆号", "abc"), " 请输入:张紧段结束杆号 ", "缺参数", I, "Text结束杆号"},
        {"K2", "应力表", true, text("Text结束杆号", "10"), " 张紧段开始杆号与结束杆号应不同 ", "缺参数", I, "Text开始杆号"},
        {"K2", "应力表", true, text("Text代表档距", ""), " 请输入:张紧段代表档距 ", "缺参数", I, "Text代表档距"},
        {"K2", "应力表", true, text("Text档距", "0"), " 请输入:观测段档距 ", "缺参数", I, "Text档距"},
        {"K2", "应力表", true, text("Text线高差", ""), " 请输入:观测段两端线高差 (如无高差请输入:零) ", "缺参数", I,
         "Text线高差"},
        {"K2", "应力表", true, [](SagObservationWindow* w) { w->ObservationEndLevel.clear(); },
         " 请选择观测端线悬挂点相对于对方的高低 ", "缺参数", I, ""},
        {"K2", "应力表", true, text("Text观测杆号", "0.4"), " 请输入:观测端杆号 ", "缺参数", I, "Text观测杆号"},
        {"K2", "应力表", true, text("Text被测杆号", ""), " 请输入:被观测端杆号 ", "缺参数", I, "Text被测杆号"},
        {"K2", "应力表", true, both(text("Text观测杆号", "12.4"), text("Text被测杆号", "12")),
         " 观测端杆号与被观测端杆号应不同 ", "缺参数", I, "Text观测杆号"},
        // The stress table.
        {"K2", "应力表", true, text("Text_应力表L小", ""), " 请在应力表中输入: 较小代表档距 ", "缺参数", I, "Text_应力表L小"},
        {"K2", "应力表", true, text("Text_应力表L大", ""), " 请在应力表中输入: 较大代表档距 ", "缺参数", I, "Text_应力表L大"},
        {"K2", "应力表", true, both(text("Text_应力表L大", "300"), text("Text_应力表L小", "300")),
         "  较大代表档距 应大于 较小代表档距 ", "参数错误", I, "Text_应力表L大"},
        {"K2", "应力表", true, text("Text代表档距", "350.5"), "  较大代表档距 不应小于 耐张段代表档距 ", "参数错误", I,
         "Text_应力表L大"},
        {"K2", "应力表", true, text("Text代表档距", "249"), "  较小代表档距 不应大于 耐张段代表档距 ", "参数错误", I,
         "Text_应力表L小"},
        {"K2", "应力表", true, text("Text_σdb低小", ""), " 请在应力表中输入: 低温小代表档距对应应力 ", "缺参数", I,
         "Text_σdb低小"},
        {"K2", "应力表", true, text("Text_σdb低大", ""), " 请在应力表中输入: 低温大代表档距对应应力 ", "缺参数", I,
         "Text_σdb低大"},
        {"K2", "应力表", true, text("Text_σdb高小", ""), " 请在应力表中输入: 高温小代表档距对应应力 ", "缺参数", I,
         "Text_σdb高小"},
        {"K2", "应力表", true, text("Text_σdb高大", ""), " 请在应力表中输入: 高温大代表档距对应应力 ", "缺参数", I,
         "Text_σdb高大"},
        {"K2", "应力表", true, text("Text_σdb低小", "70"), " 低温应力 应大于 高温应力  ", "缺参数", I, "Text_σdb低小"},
        {"K2", "应力表", true, text("Text_σdb低大", "60"), " 低温应力 应大于 高温应力  ", "缺参数", I, "Text_σdb低大"},
        {"K2", "应力表", true, text("Text_σdb低大", "90"), " 小代表档距应力 应大于 大代表档距应力  ", "缺参数", I,
         "Text_σdb低小"},
        {"K2", "应力表", true, text("Text_σdb高大", "69"), "", "", I, ""},  // passes
        {"K2", "应力表", true, both(text("Text_σdb高大", "70"), text("Text_σdb低大", "80")),
         " 小代表档距应力 应大于 大代表档距应力  ", "缺参数", I, "Text_σdb高小"},
        // The sag table.
        {"K3", "弛度表", true, text("Text_弛度表L小", ""), " 请在弛度表中输入: 较小代表档距 ", "缺参数", I, "Text_弛度表L小"},
        {"K3", "弛度表", true, text("Text_弛度表L大", ""), " 请在弛度表中输入: 较大代表档距 ", "缺参数", I, "Text_弛度表L大"},
        {"K3", "弛度表", true, text("Text_弛度表L大", "200"), "  较大代表档距 应大于 较小代表档距 ", "参数错误", I,
         "Text_弛度表L大"},
        {"K3", "弛度表", true, text("Text_弛度表L大", "299"), "  较大代表档距 不应小于 耐张段代表档距 ", "参数错误", I,
         "Text_弛度表L大"},
        {"K3", "弛度表", true, text("Text_弛度表L小", "301"), "  较小代表档距 不应大于 耐张段代表档距 ", "参数错误", I,
         "Text_弛度表L小"},
        {"K3", "弛度表", true, text("Text_fdb低小", ""), " 请在弛度表中输入: 低温小代表档距对应弛度 ", "缺参数", I,
         "Text_fdb低小"},
        {"K3", "弛度表", true, text("Text_fdb低大", ""), " 请在弛度表中输入: 低温大代表档距对应弛度 ", "缺参数", I,
         "Text_fdb低大"},
        {"K3", "弛度表", true, text("Text_fdb高小", ""), " 请在弛度表中输入: 高温小代表档距对应弛度 ", "缺参数", I,
         "Text_fdb高小"},
        {"K3", "弛度表", true, text("Text_fdb高大", ""), " 请在弛度表中输入: 高温大代表档距对应弛度 ", "缺参数", I,
         "Text_fdb高大"},
        {"K3", "弛度表", true, text("Text_fdb低小", "4"), " 低温弛度 应小于 高温弛度  ", "缺参数", I, "Text_fdb低小"},
        {"K3", "弛度表", true, text("Text_fdb低大", "8"), " 低温弛度 应小于 高温弛度  ", "缺参数", I, "Text_fdb低大"},
        {"K3", "弛度表", true, text("Text_fdb低小", "3.9"), "", "", I, ""},  // passes
        {"K3", "弛度表", true, text("Text_fdb低大", "2"), " 小代表档距弛度 应小于 大代表档距弛度  ", "缺参数", I,
         "Text_fdb低小"},
        {"K3", "弛度表", true, both(text("Text_fdb高大", "7.9"), text("Text_fdb高小", "7.9")),
         " 小代表档距弛度 应小于 大代表档距弛度  ", "缺参数", I, "Text_fdb高小"},
        // By method.
        {"K3", "应力表", true, text("Text异长法a", ""), " 请输入:仪镜与观测端悬挂点之间高差 ", "缺参数", I, "Text异长法a"},
        {"K2", "应力表", true, text("Text异长法a", ""), "", "", I, ""},
        {"K8", "应力表", true, text("Text异长法a", ""), "", "", I, ""},
        {"K4", "应力表", true, text("Text异长法a", ""), " 请输入:仪镜与观测端悬挂点之间高差  ", "缺参数", I, "Text异长法a"},
        {"K5", "应力表", true, text("Text异长法a", ""), " 请输入:仪镜与观测端悬挂点之间高差  ", "缺参数", I, "Text异长法a"},
        {"K6", "应力表", true, text("Text异长法a", ""), " 请输入:仪镜与观测端悬挂点之间高差  ", "缺参数", I, "Text异长法a"},
        {"K5", "应力表", true, text("Text水平", ""), " 请输入:仪镜与观测端悬挂点之间水平距离 ", "缺参数", I, "Text水平"},
        {"K6", "应力表", true, text("Text水平", ""), " 请输入:仪镜与观测端悬挂点之间水平距离 ", "缺参数", I, "Text水平"},
        {"K5", "应力表", true, text("Text水平", "150.1"), "仪镜与观测端之间水平距离过大", "弛度观测", I, "Text水平"},
        {"K5", "应力表", true, text("Text水平", "150"), "", "", I, ""},
        {"K6", "应力表", true, text("Text水平", "400"), "", "", I, ""},
        {"K4", "应力表", true, [](SagObservationWindow* w) { option(w, "Option_平扫", 1)->click(); },
         " 请输入:线间距 ", "缺参数", I, "Text线间距"},
        {"K6", "应力表", true, [](SagObservationWindow* w) { option(w, "Option_平扫", 1)->click(); },
         " 请输入:线间距 ", "缺参数", I, "Text线间距"},
        {"K4", "应力表", true, [](SagObservationWindow* w) { set(w, "Text线间距", ""); }, "", "", I, ""},
        // The string position and the isolated span: plain, the application's title, no focus.
        {"K2", "应力表", true, both(both(text("Text观测杆号", "13"), text("Text被测杆号", "14")), strings("观测端有")),
         " 非耐张段两端档！耐张绝缘子串位置不对 ", kAppTitle, P, ""},
        {"K4", "应力表", true, both(both(text("Text观测杆号", "13"), text("Text被测杆号", "14")), strings("两端都有")),
         " 非耐张段两端档！耐张绝缘子串位置不对 ", kAppTitle, P, ""},
        {"K2", "应力表", true, both(text("Text观测杆号", "13"), text("Text被测杆号", "14")), "", "", I, ""},
        {"K2", "应力表", true, strings("观测端有"), "", "", I, ""},  // 10 to 11 is an end span
        {"K3", "应力表", true, both(both(text("Text观测杆号", "19"), text("Text被测杆号", "20")), strings("被观测端有")),
         "", "", I, ""},
        {"K8", "应力表", true, isolated, " 孤立档！平视法无法计算 ", kAppTitle, P, ""},
        {"K8", "应力表", true, both(isolated, strings("两端都有")), " 孤立档！平视法无法计算 ", kAppTitle, P, ""},
        {"K2", "应力表", true, isolated, " 孤立档！耐张绝缘子串位置不对 ", kAppTitle, P, ""},
        {"K3", "应力表", true, isolated, " 孤立档！耐张绝缘子串位置不对 ", kAppTitle, P, ""},
        {"K5", "应力表", true, isolated, " 孤立档！档内角度法无法计算 ", kAppTitle, P, ""},
        {"K6", "应力表", true, isolated, " 孤立档！档外角度法无法计算 ", kAppTitle, P, ""},
        {"K2", "应力表", true, both(isolated, strings("两端都有")), "", "", I, ""},
        {"K2", "应力表", true,
         both(both(isolated, strings("被观测端有")), [](SagObservationWindow* w) { w->IsolatedCorrection.clear(); }),
         " 孤立档！请选择是否对弛度进行修正 ", kAppTitle, P, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.table + " expecting \"" + c.message + "\"");
        setCommonData(commonData(c.table));
        // Every case gets a window of its own, so neither an earlier change nor an earlier focus
        // can influence the next one.
        SagObservationWindow* w = openNew(c.key);
        ASSERT_TRUE(w);
        // Without a method chosen the first check fails whatever else is (not) entered.
        if (c.chooseMethod) fillValid(w);
        // The first case has no change, and calling an empty std::function would throw.
        if (c.change) c.change(w);
        // Has to come after the changes, because changing an input clears the result list and
        // would take this marker column with it.
        w->resultList()->setColumnCount(1);  // a result list the failed check must not clear
        // Puts the focus in a known place that no check points to. A case that expects "Text编号"
        // afterwards therefore shows that the failed check left the focus alone.
        w->identifierBox()->setFocus();
        dialogs->messages.clear();
        w->Cmd计算_Click();
        if (*c.message) {
            ASSERT_FALSE(dialogs->messages.empty());
            EXPECT_EQ(dialogs->messages[0].text, c.message);
            EXPECT_EQ(dialogs->messages[0].title, c.title);
            EXPECT_EQ(dialogs->messages[0].icon, c.icon);
            EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
            // One message in all: the run ends at the first failed check and does not go on to
            // report others.
            EXPECT_EQ(dialogs->messages.size(), 1u);
            // An empty focus entry in the table stands for "Text编号", where the focus was placed
            // before the calculation.
            EXPECT_EQ(focusName(w), *c.focus ? c.focus : "Text编号");
            EXPECT_EQ(w->resultList()->columnCount(), 1);
            EXPECT_FALSE(w->saveButton(2)->isEnabled());
        } else {
            // Every check passes: the calculation runs (its own warnings may follow).
            for (const auto& m : dialogs->messages) EXPECT_EQ(m.title, "精度检查") << m.text.toStdString();
            EXPECT_GT(w->resultList()->topLevelItemCount(), 0);
            EXPECT_TRUE(w->saveButton(2)->isEnabled());
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(SagWindowTest, TowerNumberBeyondWholeNumbersIsARuntimeFailure) {
    setCommonData(commonData("应力表"));
    SagObservationWindow* w = openNew("K2");
    ASSERT_TRUE(w);
    fillValid(w);
    set(w, "Text观测杆号", "9e9");
    // "9e9" fits the limit of 4 characters and is a valid number, 9000000000, but it lies beyond
    // the 32-bit range that ends at 2147483647. The failure therefore comes from the conversion
    // and not from a check for missing input.
    dialogs->messages.clear();
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    // The general message for a run-time failure, not the one asking for a tower number. Saving
    // stays disabled, just as after a failed check.
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    EXPECT_FALSE(w->saveButton(2)->isEnabled());
}

TEST_F(SagWindowTest, InstrumentOffTheTowerSightsTheTangencyOfTheCatenary) {
    // A conductor of 10 N/m and 250 mm²: γ = 0.04; σ = σ小低 = 80 (ruling span = L小, the one
    // site temperature -10 - 10 = -20 ℃ = T低); k = σ/γ = 2000. l = 300, h = 12:
    // u = 0.04·300/160 = 0.075, sinh u = 0.0750703, cs = 0.04·hs/(160·sinh u) = ±0.0399625.
    // From the lowest point of y = k·cosh(X/k) mid-span lies at k·asinh cs = ±79.9038.
    // f = S(80) = 2000·[0.04·(asinh 0.04 − asinh 0.0399625) + 1.0007982·cosh 0.075 − √1.0016] = 5.632.
    // Each case starts from the line that touches the curve with slope t, at X_t = k·asinh t,
    // y_t = k·√(1 + t²); a is where it passes the instrument, b where it passes the observed end.
    // 档内 (较高, hs = -12), t = -0.03: X_A = -229.9038, X_B = 70.0962, y_A = 2013.2285,
    //   y_B = 2001.2285; X_t = -59.9910, y_t = 2000.8998. Instrument at X_A + 60 = -169.9038:
    //   a = 2013.2285 − (2000.8998 + 0.03·109.9128) = 9.031314, typed 9.03131;
    //   b = 2001.2285 − (2000.8998 − 0.03·130.0872) = 4.231314 (the typed a adds 5e-6) → 4.231;
    //   θ = atan(-0.03) = -1.718358° = -1°43′06.09″; a' = 2013.2285 − (2000.8998 + 0.03·169.9128)
    //   = 7.2313, between 0.408·f = 2.298 and 1.853·f = 10.436: no warning.
    // 档外 (较低, hs = 12), t = 0.06: X_A = -70.0962, X_B = 229.9038, y_A = 2001.2285,
    //   y_B = 2013.2285; X_t = 119.9281, y_t = 2003.5968. Instrument at X_A − 40 = -110.0962:
    //   a = 2001.2285 − (2003.5968 − 0.06·230.0243) = 11.433189, typed 11.4332;
    //   b = 2013.2285 − (2003.5968 + 0.06·109.9757) = 3.033189 (the typed a takes off
    //   1.1e-5·110/230 = 5e-6) → 3.033; θ = atan(0.06) = 3.433630° = 3°26′01.07″;
    //   a' = 2001.2285 − (2003.5968 − 0.06·190.0243) = 9.0332: no warning.
    Fields data = commonData("应力表");
    // Round values give a specific load of 10 / 250 = 0.04, and a single temperature leaves one
    // row to compare. The remaining common data keeps -10 - 10 = -20 equal to the table's lower
    // temperature.
    data["导线每米自重(N)"] = "10";
    data["导线截面积(mm2)"] = "250";
    data["计算次数"] = "1";
    setCommonData(data);
    struct Case {
        const char* key;
        const char* level;
        const char* a;
        const char* l1;
        QStringList row;
    };
    // The expected row holds temperature, sag, angle and the intercept at the observed end. The
    // sign of the angle is part of the text: the K5 case sights downwards and the K6 case upwards.
    // The listed temperature is the site's -10, not the -20 used in the calculation.
    const Case cases[] = {
        {"K5", "较高", "9.03131", "60", {"-10", "5.632", "-01°43′06″", "4.231"}},
        {"K6", "较低", "11.4332", "40", {"-10", "5.632", "+03°26′01″", "3.033"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SagObservationWindow* w = openNew(c.key);
        ASSERT_TRUE(w);
        // Chooses the method and fills everything; the lines after it then replace what the worked
        // example needs. The changed stresses still pass the checks: 80 > 75 between the spans, 80
        // > 70 and 75 > 65 between the temperatures.
        fillValid(w, 1);  // 悬链线法
        set(w, "Text代表档距", "250");
        set(w, "Text档距", "300");
        set(w, "Text线高差", "12");
        // The relative height gives the level difference 12 its sign: "较高" makes it -12 and "较低"
        // +12 in the derivation above.
        list(w, "Combo高低")->choose(QString::fromUtf8(c.level));
        set(w, "Text异长法a", QString::fromUtf8(c.a));
        set(w, "Text水平", QString::fromUtf8(c.l1));
        set(w, "Text_σdb低小", "80");
        set(w, "Text_σdb低大", "75");
        dialogs->messages.clear();
        w->Cmd计算_Click();
        // Unlike the table of checks, not even an accuracy warning is accepted here, because the
        // derivation shows the sighting to be within the limits.
        for (const auto& m : dialogs->messages) ADD_FAILURE() << m.text.toStdString();
        QTreeWidget* l = w->resultList();
        ASSERT_EQ(l->topLevelItemCount(), 1);
        // Joined into one string so that a mismatch prints the whole row readably.
        EXPECT_EQ(row(l, 0).join(" | ").toStdString(), c.row.join(" | ").toStdString());
        EXPECT_TRUE(w->saveButton(2)->isEnabled());
        w->Cmd放弃_Click(2);
        flush();
    }
}

// ---- calculations, saving, the record book, recalculating --------------------------------------------

TEST_F(SagWindowTest, StressTableCalculationIsListedAndSavedIntoItsTable) {
    setCommonData(commonData("应力表"));
    SagObservationWindow* w = openNew("K2");
    ASSERT_TRUE(w);
    // Both changes below come after fillValid, which sets a level difference of 5 and a ruling
    // span of 300.
    fillValid(w, 2);  // 抛物线法
    // A level span whose ruling span is the table's smaller one: at the first site temperature
    // (-10 - 10 = -20 ℃ = the table's lower temperature) the stress is σ小低 itself.
    set(w, "Text线高差", "0");
    set(w, "Text代表档距", "250");
    dialogs->messages.clear();
    // Emptied first, so that a trace found later can only have come from this calculation.
    QApplication::clipboard()->clear();
    w->Cmd计算_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(w->saveButton(2)->isEnabled());
    EXPECT_TRUE(w->saveButton(3)->isEnabled());
    const double gamma = 9.0437 / 275.96;
    // The parabola's sag l²·γ / (8·σ) with l = 300, σ = 90 and a factor of 1.0 for the level span:
    // 90000 · 0.0327718 / 720 ≈ 4.0965, formatted as "4.096". The program's own formatting is used
    // so that rounding agrees with the list.
    const std::string f1 = common::FormatPattern(300.0 * 300.0 * gamma / (90.0 * 8 * 1.0), "####0.000");

    QTreeWidget* l = w->resultList();
    EXPECT_EQ(columns(l), (QStringList{"温度(℃)", "最大弛度(m)"}));
    // In pixels: 900 / 15 = 60 and 1200 / 15 = 80.
    EXPECT_EQ(l->columnWidth(0), 900 / 15);
    EXPECT_EQ(l->columnWidth(1), 1200 / 15);
    ASSERT_EQ(l->topLevelItemCount(), 3);
    // The rows run opposite to the calculation: the last temperature computed, 0, stands on top
    // and the first, -10, at the bottom. The site temperatures are listed, while the calculation
    // itself uses them reduced by 10.
    EXPECT_EQ(l->topLevelItem(0)->text(0), "0");
    EXPECT_EQ(l->topLevelItem(1)->text(0), "-5");
    EXPECT_EQ(row(l, 2), (QStringList{"-10", QString::fromStdString(f1)}));
    // Numbered as they will be stored, by order of calculation: the middle row is number 2 and the
    // top row number 3.
    const std::string f2 = l->topLevelItem(1)->text(1).toStdString(), f3 = l->topLevelItem(0)->text(1).toStdString();
    // The trace went to the clipboard and the trace box is empty again.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("实际温度_1=-20.000; 实际温度_2=-15.0; "))
        << QApplication::clipboard()->text().left(80).toStdString();
    EXPECT_EQ(w->traceBox()->text(), "");

    // Saving needs an identifier.
    w->saveButton(2)->click();
    // A refused save shows its message and leaves the table empty; the window stays open with its
    // results, so an identifier can still be entered.
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请输入:编号  ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少编号");
    EXPECT_EQ(db().openRecordset("K2平行四边形法")->recordCount(), 0);
    box(w, "Text编号")->setText("  甲  1 ");
    // The rewriting needs the focus to leave the identifier box. The outer blanks go and the inner
    // run shrinks to one: "  甲  1 " becomes "甲 1".
    box(w, "Text代表档距")->setFocus();  // leaving the identifier collapses its blanks
    EXPECT_EQ(box(w, "Text编号")->text(), "甲 1");
    EXPECT_TRUE(w->saveButton(2)->isEnabled());  // the identifier leaves saving as it was
    // Save button 2 closes the window and goes on to the record book, whereas button 3 returns to
    // the catalogue window, as the tests further down show.
    w->saveButton(2)->click();
    flush();
    EXPECT_EQ(shown("FormK2"), nullptr);
    auto* b = qobject_cast<RecordBookWindow*>(shown("FormA"));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    EXPECT_EQ(b->list1()->model()->index(0, 0).data().toString(), "甲 1");

    Fields r = record("K2平行四边形法", "甲 1");
    // An entry of std::nullopt means that the field must be null, not an empty text. T and f are
    // filled for the three temperatures computed, and the fields from number 4 on stay null. The
    // correction field is null as well, although the window holds "是", because the span 10 to 11
    // is not isolated.
    const Fields expected = {
        {"序号", "1"},
        {"编号", "甲 1"},
        {"——————计算结果——————", " "},
        {"观测方法", "平行四边形法弛度观测"},
        {"耐张段起始杆号", "10"},
        {"耐张段末端杆号", "20"},
        {"代表档距(m)", "250"},
        {"观测对象", "中导线"},
        {"观测档档距(m)", "300"},
        {"线高差(m)", "0"},
        {"观测端高低", "较低"},
        {"观测端杆号", "10"},
        {"被观测端杆号", "11"},
        {"孤立档", "否"},
        {"孤立档弛度是否修正", std::nullopt},
        {"观测档中耐张串位置", "两端均无"},
        {"设计资料中较低温度(℃)", "-20"},
        {"设计资料中较高温度(℃)", "40"},
        {"降温补偿度数(℃)", "10"},
        {"T1(℃)", "-10"},
        {"T2(℃)", "-5"},
        {"T3(℃)", "0"},
        {"T4(℃)", std::nullopt},
        {"T10(℃)", std::nullopt},
        {"f1(m)", f1},
        {"f2(m)", f2},
        {"f3(m)", f3},
        {"f4(m)", std::nullopt},
        {"f10(m)", std::nullopt},
        {"计算方法", "抛物线法"},
        {"应力表中较大档距 L大(m)", "350"},
        {"应力表中较小档距 L小(m)", "250"},
        {"较小档距较低温度应力 σ小低(MPa)", "90"},
        {"较大档距较低温度应力 σ大低(MPa)", "85"},
        {"较小档距较高温度应力 σ小高(MPa)", "70"},
        {"较大档距较高温度应力 σ大高(MPa)", "65"},
    };
    for (const auto& [field, value] : expected) {
        SCOPED_TRACE(field);
        // Indexing a map with a missing key adds an empty entry, which would satisfy the fields
        // expected to be null. A misspelt field name is therefore caught here first.
        ASSERT_TRUE(r.count(field));
        EXPECT_EQ(r[field], value);
    }
    // The boxes of the sag table were filled too, but the common data names the stress table, so
    // nothing of them may reach the record.
    for (const char* f : kSagFields) EXPECT_EQ(r[f], std::nullopt) << f;
    EXPECT_TRUE(r["计算日期"].has_value());
    // The three design-data temperatures are whole numbers.
    auto rs = db().openRecordset("K2平行四边形法");
    rs->moveFirst();
    // Reads the value from the recordset itself, because the record helper hands everything over
    // as text and would hide the difference between -20 as a number and "-10" as a text.
    EXPECT_EQ(rs->value("设计资料中较低温度(℃)").kind(), db::Value::Kind::Integer);
    EXPECT_EQ(rs->value("T1(℃)").kind(), db::Value::Kind::Text);
    // Gives up the recordset before another calculation window works with the same table.
    rs.reset();

    // A second calculation under the same identifier is refused and stores nothing.
    b->close();
    flush();
    w = openNew("K2");
    ASSERT_TRUE(w);
    fillValid(w);
    w->Cmd计算_Click();
    set(w, "Text编号", "甲 1");
    // Moves the focus away from the identifier, so that finding it there afterwards proves that
    // the refusal put it back.
    w->saveButton(3)->setFocus();
    dialogs->messages.clear();
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 不能有重复编号 ");
    EXPECT_EQ(dialogs->messages[0].title, "检验");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
    EXPECT_EQ(focusName(w), "Text编号");
    EXPECT_EQ(shown("FormK2"), w);
    // The results stay valid after the refusal, so a different identifier is all that is needed to
    // save them.
    EXPECT_TRUE(w->saveButton(3)->isEnabled());
    EXPECT_EQ(db().openRecordset("K2平行四边形法")->recordCount(), 1);
    // The second calculation used a ruling span of 300 and the stored one 250, so this shows that
    // the existing record was not overwritten.
    EXPECT_EQ(record("K2平行四边形法", "甲 1")["代表档距(m)"], "250");
}

TEST_F(SagWindowTest, SagTableRecordIsSavedReloadedAndRecalculatedInPlace) {
    setCommonData(commonData("弛度表"));
    // An earlier record: the new one is numbered after it.
    {
        // With 5 as the only number stored, the new record must get 6. Numbering by the count of
        // records would give 2, so the two ways can be told apart.
        auto rs = db().openRecordset("K6档外角度法");
        rs->addNew();
        rs->setValue("序号", db::Value(5));
        rs->setValue("编号", db::Value("旧"));
        rs->update();
    }
    SagObservationWindow* w = openNew("K6");
    ASSERT_TRUE(w);
    fillValid(w, 1);  // 悬链线法
    list(w, "Combo对象")->choose("左导线");
    option(w, "Option_平扫", 1)->click();
    set(w, "Text线间距", "-3");
    // Entering and leaving the box is what triggers the rewriting; setting the text alone would
    // leave "-3".
    box(w, "Text线间距")->setFocus();
    box(w, "Text编号")->setFocus();  // leaving the box drops the sign
    EXPECT_EQ(box(w, "Text线间距")->text(), "3");
    box(w, "Text编号")->setText("乙");
    dialogs->messages.clear();
    w->Cmd计算_Click();
    for (const auto& m : dialogs->messages) EXPECT_EQ(m.title, "精度检查") << m.text.toStdString();
    ASSERT_TRUE(w->saveButton(3)->isEnabled());
    grab(w, "FormK2-K6-results");
    QTreeWidget* l = w->resultList();
    // The fullest form of the list: the angle and the intercept b belong to the method, and the
    // last two columns appear because the sweep is on.
    EXPECT_EQ(columns(l), (QStringList{"温度(℃)", "最大弛度(m)", "角度法θ", "异长法b(m)", "平扫θ", "平扫α"}));
    kesta::test::expectDeclaredColumns(l, {900, 1200, 1350, 1200, 1350, 1350});
    ASSERT_EQ(l->topLevelItemCount(), 3);
    const QStringList first = row(l, 2);  // the lowest temperature comes last
    // Any change of an input or a choice discards the results; a new calculation brings them back.
    for (const std::function<void()>& change : std::vector<std::function<void()>>{
             [&] { set(w, "Text_fdb低大", "6.50"); }, [&] { list(w, "Combo对象")->choose("左导线"); },
             [&] { option(w, "Option_修正", 2)->click(); }, [&] { set(w, "Text开始杆号", "10.0"); }}) {
        ASSERT_TRUE(w->saveButton(2)->isEnabled());
        change();
        EXPECT_EQ(l->columnCount(), 0);
        EXPECT_EQ(l->topLevelItemCount(), 0);
        EXPECT_FALSE(w->saveButton(2)->isEnabled());
        EXPECT_FALSE(w->saveButton(3)->isEnabled());
        set(w, "Text_fdb低大", "6.5");
        set(w, "Text开始杆号", "10");
        w->Cmd计算_Click();
    }
    ASSERT_TRUE(w->saveButton(2)->isEnabled());
    // After all the changes the same inputs have to give the same row, which is also what the
    // stored fields are compared with below.
    EXPECT_EQ(row(l, 2), first);
    w->saveButton(2)->click();
    flush();
    ASSERT_EQ(shown("FormK2"), nullptr);

    Fields r = record("K6档外角度法", "乙");
    EXPECT_EQ(r["序号"], "6");
    EXPECT_EQ(r["观测方法"], "档外角度法弛度观测");
    EXPECT_EQ(r["观测对象"], "左导线");
    EXPECT_EQ(r["观测端垂直截距(m)"], "5");
    EXPECT_EQ(r["观测端水平距离(m)"], "50");
    EXPECT_EQ(r["线间距(m)"], "3");
    EXPECT_EQ(r["计算方法"], "悬链线法");
    // The lowest temperature is computed first and stored under number 1, although it is the last
    // row of the list.
    EXPECT_EQ(r["T1(℃)"], first[0].toStdString());
    EXPECT_EQ(r["f1(m)"], first[1].toStdString());
    EXPECT_EQ(r["θ1"], first[2].toStdString());
    EXPECT_EQ(r["b1(m)"], first[3].toStdString());
    EXPECT_EQ(r["平扫θ1"], first[4].toStdString());
    EXPECT_EQ(r["平扫α1"], first[5].toStdString());
    // The next lines dereference both values, so the test has to stop here if either is null.
    ASSERT_TRUE(r["θ1"] && r["平扫α1"]);
    EXPECT_TRUE(QString::fromStdString(*r["θ1"]).startsWith('+') || QString::fromStdString(*r["θ1"]).startsWith('-'));
    // Counted in characters, not bytes: degrees, minutes and seconds with two digits and a mark
    // each make 9, for example 03°26′01″. The angle θ carries a sign in front and would have 10.
    EXPECT_EQ(QString::fromStdString(*r["平扫α1"]).size(), 9);  // no sign
    for (const char* f : {"T4(℃)", "f4(m)", "b4(m)", "θ4", "平扫θ4", "平扫α4", "b10(m)", "平扫α10"})
        EXPECT_EQ(r[f], std::nullopt) << f;
    // Same order as kSagFields: larger span, smaller span, low temperature small and large, high
    // temperature small and large.
    const char* sagTexts[] = {"350", "250", "3", "6.5", "4", "8"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r[kSagFields[i]], sagTexts[i]) << kSagFields[i];
    for (const char* f : kStressFields) EXPECT_EQ(r[f], std::nullopt) << f;

    // The record book lists it; recalculating it reloads every input.
    auto* b = qobject_cast<RecordBookWindow*>(shown("FormA"));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 2);
    ASSERT_EQ(b->list1()->model()->index(1, 0).data().toString(), "乙");
    // The earlier record "旧" is the first entry, so the new one is clicked as number 2.
    clickRecord(b, 2);
    b->button("edit")->trigger();
    flush();
    // "edit" leads straight to the calculation window, without the common-data view in between.
    // Starting from a record with "add" does pass through that view.
    w = qobject_cast<SagObservationWindow*>(shown("FormK2"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), node("K6")->text(0) + " - " + path + " - 乙");
    const std::pair<const char*, const char*> texts[] = {
        {"Text编号", "乙"},         {"Text开始杆号", "10"},   {"Text结束杆号", "20"},   {"Text代表档距", "300"},
        {"Text档距", "300"},       {"Text线高差", "5"},      {"Text观测杆号", "10"},   {"Text被测杆号", "11"},
        {"Text异长法a", "5"},      {"Text水平", "50"},       {"Text线间距", "3"},      {"Text_弛度表L小", "250"},
        {"Text_弛度表L大", "350"}, {"Text_fdb高小", "4"},    {"Text_fdb高大", "8"},    {"Text_fdb低小", "3"},
        {"Text_fdb低大", "6.5"},   {"Text_应力表L小", ""},   {"Text_σdb低小", ""},
    };
    for (const auto& [name, value] : texts) EXPECT_EQ(box(w, name)->text(), QString::fromUtf8(value)) << name;
    EXPECT_EQ(list(w, "Combo对象")->currentText(), "左导线");
    EXPECT_EQ(list(w, "Combo高低")->currentText(), "较低");
    EXPECT_EQ(list(w, "Combo耐张串")->currentText(), "两端均无");
    EXPECT_TRUE(option(w, "Option_方法", 1)->isChecked());
    EXPECT_EQ(w->CalcMethod, "悬链线法");
    EXPECT_TRUE(option(w, "Option_平扫", 1)->isChecked());
    EXPECT_TRUE(w->SweepWanted);
    EXPECT_TRUE(box(w, "Text线间距")->isVisible());
    // The choice was "否" when the record was saved. The field was stored as null because the span
    // is not isolated, so reloading falls back to the default "是".
    EXPECT_TRUE(option(w, "Option_修正", 1)->isChecked());
    EXPECT_EQ(w->IsolatedSpan, "否");
    // The record does not supply the wire data; it is taken again from the common data according
    // to the stored observed wire.
    EXPECT_DOUBLE_EQ(w->SpecificLoad, 9.0437 / 275.96);
    EXPECT_TRUE(widget(w, "Picture外低")->isVisible());
    // Stored results are not shown: the record must be computed again before saving.
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_FALSE(w->saveButton(2)->isEnabled());
    // Changing the identifier neither discards results nor makes saving possible; only a
    // calculation enables the buttons.
    box(w, "Text编号")->setText("乙2");
    EXPECT_FALSE(w->saveButton(2)->isEnabled());

    // Recalculated without sweep: saved in place, "序号" kept, the sweep fields emptied.
    option(w, "Option_平扫", 2)->click();
    w->Cmd计算_Click();
    ASSERT_TRUE(w->saveButton(3)->isEnabled());
    w->saveButton(3)->click();
    flush();
    EXPECT_TRUE(window->isVisible());
    // Still two records although the identifier has changed: the save goes into the record that
    // was opened, and is not found again by its name.
    EXPECT_EQ(db().openRecordset("K6档外角度法")->recordCount(), 2);
    r = record("K6档外角度法", "乙2");
    EXPECT_EQ(r["序号"], "6");
    EXPECT_EQ(r["线间距(m)"], std::nullopt);
    EXPECT_EQ(r["平扫θ1"], std::nullopt);
    EXPECT_EQ(r["平扫α1"], std::nullopt);
    // The sweep adds columns of its own and does not touch the sighting angle, so θ is the same
    // with and without it.
    EXPECT_EQ(r["θ1"], first[2].toStdString());
    // The record was renamed and not copied: nothing is left under the old identifier.
    EXPECT_TRUE(record("K6档外角度法", "乙").empty());
}

TEST_F(SagWindowTest, ReloadReadsTheStoredChoicesOfEachMethod) {
    setCommonData(commonData("应力表"));
    struct Case {
        const char* key;
        const char* table;
        const char* correction;  // stored "孤立档弛度是否修正"
        int correctionChosen;    // 0: none
        const char* spacing;     // stored "线间距(m)"
        bool sweep;
        const char* a;       // Text异长法a after reloading
        const char* lPrime;  // Text水平 after reloading
    };
    // An empty correction stands for a null field and falls back to the default, button 1. A
    // stored text that is neither "是" nor "否" leaves both buttons unchecked. K6 is not repeated
    // here, as the previous test reloads it with all its inputs.
    const Case cases[] = {
        {"K2", "K2平行四边形法", "否", 2, "", false, "", ""},
        {"K3", "K3异长法", "", 1, "", false, "7", ""},
        {"K4", "K4档端角度法", "是", 1, "2.5", true, "7", ""},
        {"K5", "K5档内角度法", "其他", 0, "", false, "7", "40"},
        {"K8", "K8平视法", "否", 2, "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto rs = db().openRecordset(c.table);
        rs->addNew();
        rs->setValue("序号", db::Value(1));
        rs->setValue("编号", db::Value(std::string("R") + c.key));
        // Some values are there to be disregarded: "孤立档" says "否" although towers 9 to 1 span the
        // section 1 to 9, and the sag table's 999 must not appear while the common data names the
        // stress table.
        const std::pair<const char*, const char*> stored[] = {
            {"耐张段起始杆号", "1"},      {"耐张段末端杆号", "9"},        {"代表档距(m)", "320"},
            {"观测对象", "地线"},         {"观测档档距(m)", "280"},       {"线高差(m)", "4"},
            {"观测端高低", "较高"},       {"观测端杆号", "9"},            {"被观测端杆号", "1"},
            {"孤立档", "否"},             {"观测档中耐张串位置", "观测端有"}, {"计算方法", "抛物线法"},
            {"应力表中较小档距 L小(m)", "200"}, {"较大档距较高温度应力 σ大高(MPa)", "60"},
            {"弛度表中较小档距 L小(m)", "999"},
        };
        for (const auto& [f, v] : stored) rs->setValue(f, db::Value(v));
        // An empty entry is left unwritten, so the field stays null and does not become an empty
        // text.
        if (*c.correction) rs->setValue("孤立档弛度是否修正", db::Value(c.correction));
        // The vertical distance is written for the methods that use it, and the horizontal one for
        // K5 alone. For the other keys the boxes are expected to come up empty.
        if (QString(c.key) != "K2" && QString(c.key) != "K8") rs->setValue("观测端垂直截距(m)", db::Value("7"));
        if (QString(c.key) == "K5") rs->setValue("观测端水平距离(m)", db::Value("40"));
        if (*c.spacing) rs->setValue("线间距(m)", db::Value(c.spacing));
        rs->update();
        // The recordset is released before the record book opens the same table.
        rs.reset();

        window->show();
        // In records mode the selected entry opens the record book instead of a calculation. The
        // mode is switched back once the record has been handed on.
        window->setRecordsMode(true);
        window->tree()->setCurrentItem(node(c.key));
        window->OpenSelectedEntry();
        flush();
        auto* b = qobject_cast<RecordBookWindow*>(shown("FormA"));
        ASSERT_TRUE(b);
        clickRecord(b, 1);
        b->button("add")->trigger();  // a new calculation filled from the selected record
        flush();
        window->setRecordsMode(false);
        // A new calculation filled from a record passes through the common-data view like any
        // other new one, so the test steps through it to reach the window.
        auto* w = pastCommonData();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isNewCalculation());
        // The identifier is not taken over, since a second record under the same one would be
        // refused on saving.
        EXPECT_EQ(box(w, "Text编号")->text(), "");
        EXPECT_EQ(box(w, "Text代表档距")->text(), "320");
        EXPECT_EQ(list(w, "Combo对象")->currentText(), "地线");
        EXPECT_EQ(w->WireType, "GJ-35");
        EXPECT_EQ(list(w, "Combo高低")->currentText(), "较高");
        EXPECT_EQ(list(w, "Combo耐张串")->currentText(), "观测端有");
        // 1 to 9 as 9 to 1: an isolated span, recomputed from the tower numbers.
        EXPECT_EQ(w->IsolatedSpan, "是");
        EXPECT_TRUE(widget(w, "Label_修正")->isVisible());
        EXPECT_EQ(option(w, "Option_修正", 1)->isChecked(), c.correctionChosen == 1);
        EXPECT_EQ(option(w, "Option_修正", 2)->isChecked(), c.correctionChosen == 2);
        // The text has to agree with the buttons: when none is checked it is empty, which is the
        // state that the check of "进行计算" looks for.
        EXPECT_EQ(w->IsolatedCorrection, c.correctionChosen == 1 ? "是" : c.correctionChosen == 2 ? "否" : "");
        EXPECT_EQ(w->SweepWanted, c.sweep);
        EXPECT_EQ(box(w, "Text线间距")->text(), c.spacing);
        EXPECT_EQ(box(w, "Text异长法a")->text(), c.a);
        EXPECT_EQ(box(w, "Text水平")->text(), c.lPrime);
        EXPECT_TRUE(option(w, "Option_方法", 2)->isChecked());
        EXPECT_EQ(box(w, "Text_应力表L小")->text(), "200");
        EXPECT_EQ(box(w, "Text_σdb高大")->text(), "60");
        EXPECT_EQ(box(w, "Text_弛度表L小")->text(), "");  // the other table is not read
        // Applies to the K5 case. The boxes filled here complete a valid stress table around the
        // stored 200 and 60: the ruling span 320 lies between 200 and 400, 90 > 70 and 85 > 60,
        // and the distance 40 is below half of 280. The run therefore gets as far as the question
        // about the correction.
        if (c.correctionChosen == 0) {
            // Nothing chosen: the check asks for it.
            option(w, "Option_方法", 2)->click();
            set(w, "Text_应力表L大", "400");
            set(w, "Text_σdb高小", "70");
            set(w, "Text_σdb低小", "90");
            set(w, "Text_σdb低大", "85");
            set(w, "Text水平", "40");
            dialogs->messages.clear();
            w->Cmd计算_Click();
            ASSERT_FALSE(dialogs->messages.empty());
            EXPECT_EQ(dialogs->messages.back().text, " 孤立档！请选择是否对弛度进行修正 ");
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

// ---- back to the common-data view and on again ----------------------------------------------------

TEST_F(SagWindowTest, BackToTheCommonDataViewAndOnAgainKeepsEverything) {
    setCommonData(commonData("应力表"));
    SagObservationWindow* w = openNew("K3");
    ASSERT_TRUE(w);
    fillValid(w, 2);
    box(w, "Text编号")->setText("丙");
    w->Cmd计算_Click();
    ASSERT_TRUE(w->saveButton(2)->isEnabled());
    // A copy of the texts, not of the items, so it can still be compared after the window has been
    // hidden and shown again.
    const QStringList before = row(w->resultList(), 0);

    w->findChild<QPushButton*>("Cmd上一步")->click();
    flush();
    // Going back hides the calculation window and keeps it alive; closing it would lose the inputs
    // and results.
    EXPECT_FALSE(w->isVisible());
    auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
    ASSERT_TRUE(view);
    // In this role the view offers "Cmd下一步" to go on, and its "Command1" is hidden.
    EXPECT_FALSE(view->findChild<QPushButton*>("Command1")->isVisible());
    EXPECT_TRUE(view->findChild<QPushButton*>("Cmd下一步")->isVisible());
    view->Cmd下一步_Click();
    flush();
    // Comparing the pointers proves that the window was shown again and not built anew, which is
    // why even the identifier and the results are still there.
    ASSERT_EQ(shown("FormK2"), w);  // the same window, not loaded again
    EXPECT_EQ(box(w, "Text编号")->text(), "丙");
    EXPECT_EQ(box(w, "Text档距")->text(), "300");
    EXPECT_TRUE(option(w, "Option_方法", 2)->isChecked());
    EXPECT_EQ(row(w->resultList(), 0), before);
    // Being hidden and shown counts as no change of an input, so the results remain ready to be
    // saved without calculating again.
    EXPECT_TRUE(w->saveButton(2)->isEnabled());
    EXPECT_TRUE(w->saveButton(3)->isEnabled());
    w->saveButton(3)->click();
    flush();
    EXPECT_EQ(record("K3异长法", "丙")["观测端垂直截距(m)"], "5");

    // Closing the view any other way closes the window hidden behind it.
    w = openNew("K3");
    ASSERT_TRUE(w);
    w->findChild<QPushButton*>("Cmd上一步")->click();
    flush();
    // A QPointer becomes null when its object is destroyed. The plain pointer w would keep its old
    // value and could not show that the window is gone.
    QPointer<SagObservationWindow> hidden(w);
    ASSERT_TRUE(shown("Form基本2"));
    // Closing the view without "Cmd下一步" must not leave the hidden calculation window behind, where
    // nothing could bring it back; the catalogue window returns instead.
    shown("Form基本2")->close();
    flush();
    EXPECT_TRUE(hidden.isNull());
    EXPECT_TRUE(window->isVisible());
}

}  // namespace

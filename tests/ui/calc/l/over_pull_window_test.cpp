// The over-pull window "FormL3" on a real document made from the template: opened from the
// catalogue through the common-data gate, its own span grid with the cell editor, the two presses
// of its compute button with their checks, both modes, the record with the spans in its own
// fields, the record book with its common-data report, the recalculation and a duplicate 编号.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "calc/l/l_windows_over_pull.h"
#include "calc/l/over_pull_window.h"
#include "common/common_windows.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/l/length_adjustment_test_data.h"

using namespace kesta;
using kesta::calc::l::OverPullWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Rows = std::vector<std::pair<QString, QString>>;

const char* const Table = "L3过牵引长度";

// The kind decides which design table the window works with: the default "应力表" takes stresses,
// "弛度表" takes sags. It has to be set before the window is opened.
Fields commonData(const char* kind = "应力表") { return kesta::test::length_adjustment::CommonData(kind); }

class OverPullWindowTest : public CalcFixture<OverPullWindow> {
protected:
    // Both registrations are needed because the tests reach the window through the common-data
    // gate. The window is activated because the checks read QApplication::focusWidget(), which Qt
    // reports only for an active window.
    OverPullWindowTest()
        : CalcFixture({.form = "FormL3", .key = "L3", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerOverPullWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    // A fatal assertion in the base SetUp returns from that function alone, so without this test
    // the common data would be set on a half-built fixture.
    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(commonData());
    }

    // ASSERT_TRUE leaves only this helper: a wrong box name fails the test, but the caller carries
    // on. setText also reaches boxes in a hidden frame and needs no focus, unlike the keystrokes
    // of type().
    static void set(QWidget* w, const QString& name, const QString& text) {
        auto* b = w->findChild<QLineEdit*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        b->setText(text);
    }
    // Returns null for an unknown name, and the callers dereference the result directly, so a
    // renamed box crashes the test instead of failing it.
    static QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
    // The spans 300 m (level) and 400 m (40 m height difference): ruling span 360.322 m.
    static void typeSpans(OverPullWindow* w) {
        // The count comes first because the grid has one row per span below the header row; row 2
        // does not exist while the count is 1. Column 1 takes the span, column 2 the height
        // difference.
        ASSERT_TRUE(w->spanCountList()->choose("2"));
        w->spanGrid()->setText(1, 1, "300");
        w->spanGrid()->setText(1, 2, "0");
        w->spanGrid()->setText(2, 1, "400");
        w->spanGrid()->setText(2, 2, "40");
    }
    static void fillStressTable(OverPullWindow* w) {
        kesta::test::length_adjustment::SetBoxes(w, kesta::test::length_adjustment::StressTable);
    }
    // A new calculation through the first press, with everything the second needs.
    OverPullWindow* openMeasured() {
        // A function that returns a value cannot use ASSERT, so a failed opening is passed on as
        // null and each caller has to test for it. The spans must be in place before the first
        // press, since editing them later leads back to it; the wire, the tension and the design
        // table can follow in any order.
        OverPullWindow* w = openNew();
        if (!w) return nullptr;
        typeSpans(w);
        w->Cmd计算_Click();
        EXPECT_EQ(w->calculateButton()->text(), "进行计算");
        w->wireList()->choose("中导线");
        set(w, "Text破断张力", "64000");
        fillStressTable(w);
        return w;
    }
    // Copies the cells as text, so the comparison also covers decimals and leading blanks: " 0"
    // and "0" are different rows.
    static Rows listRows(OverPullWindow* w) {
        Rows rows;
        for (int i = 0; i < w->resultList()->topLevelItemCount(); ++i)
            rows.emplace_back(w->resultList()->topLevelItem(i)->text(0), w->resultList()->topLevelItem(i)->text(1));
        return rows;
    }
    // σmax = 64000 / 400 / 2 = 80 MPa against the design stresses 59.794, 49.794, 39.794 MPa at
    // Lr = 360.3216, worked out by hand from the catenary lengths of the two spans.
    static Rows anyTemperatureRows() { return {{"-5", "0.528"}, {" 0", "0.937"}, {" 5", "1.594"}}; }
    // -5 ℃ lowered to -15 ℃: σ0 = 59.794 MPa, ten steps up to 80 MPa.
    static Rows specifiedRows() {
        // The step is (80 - 59.794) / 10 = 2.0206 MPa, and the list starts one step above σ0. Row
        // 1 is 61.8146 MPa * 400 = 24725.8 N, shown as 24725 because the fraction is dropped, not
        // rounded. The last row is 80 MPa, or 32000 N; its 0.528 m equals the -5 ℃ row of the
        // other mode, which describes the same state.
        return {{"24725", "0.066"}, {"25533", "0.128"}, {"26342", "0.187"}, {"27150", "0.243"}, {"27958", "0.296"},
                {"28766", "0.346"}, {"29575", "0.394"}, {"30383", "0.441"}, {"31191", "0.485"}, {"32000", "0.528"}};
    }
};

// ---- from the catalogue to the recalculation ----------------------------------------------------

TEST_F(OverPullWindowTest, EndToEndFromTheCatalogueToTheRecalculation) {
    OverPullWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L3")->text(0) + " - " + path + " - 新计算");
    // A new calculation: one span row, "任意温度", the ruling span hidden, the kind's frame shown.
    EXPECT_EQ(w->spanCountList()->chosenText(), "1");
    // Row 0 holds the headings and column 0 the span numbers, so n spans give n + 1 rows.
    EXPECT_EQ(w->spanGrid()->rows(), 2);
    EXPECT_EQ(w->spanGrid()->text(1, 0), "1");
    EXPECT_EQ(w->spanGrid()->text(0, 1), "档距 L(m)");
    EXPECT_EQ(w->spanGrid()->row(), 1);
    EXPECT_EQ(w->spanGrid()->col(), 1);
    EXPECT_FALSE(w->cellEditor()->isVisible());
    EXPECT_TRUE(w->findChild<QRadioButton*>("Option_温度(0)")->isChecked());
    // The temperature box belongs to the specified mode and stays disabled until "Option_温度(1)" is
    // clicked.
    EXPECT_FALSE(box(w, "Text_温度")->isEnabled());
    EXPECT_FALSE(w->rulingSpanBox()->isVisible());
    EXPECT_TRUE(w->stressTable().frame->isVisible());
    EXPECT_FALSE(w->sagTable().frame->isVisible());
    EXPECT_EQ(w->stressTable().lowTemperature->text(), "-15");
    // A new window already carries this caption although its next press yields only the ruling
    // span, so the caption alone does not tell which press is due.
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_TRUE(savingOff(w));

    // The first press: the ruling span alone, nothing else checked.
    typeSpans(w);
    // A marker text: the calculation copies its intermediate values to the clipboard, and the
    // first press must leave the clipboard untouched.
    QApplication::clipboard()->setText("before");
    w->Cmd计算_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w->rulingSpanBox()->text(), "360.322");
    EXPECT_TRUE(w->rulingSpanBox()->isVisible());
    EXPECT_TRUE(w->findChild<QWidget*>("Label代表档距3")->isVisible());
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(w->spanGrid()->row(), 2);
    EXPECT_EQ(w->spanGrid()->col(), 2);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    // The second press in any-temperature mode.
    w->wireList()->choose("中导线");
    set(w, "Text破断张力", "64000");
    fillStressTable(w);
    w->Cmd计算_Click();
    // The streamed text is evaluated only when the assertion fails, so messages[0] is never read
    // from an empty list.
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(listRows(w), anyTemperatureRows());
    EXPECT_EQ(w->resultList()->headerItem()->text(0), "温度(℃)");
    EXPECT_EQ(w->resultList()->headerItem()->text(1), "过牵引长度(m)");
    // Half the breaking tension: 64000 / 2 = 32000 N, the same limit as 80 MPa on a section of
    // 400.
    EXPECT_EQ(box(w, "Text_Hmax")->text(), "32000");
    EXPECT_TRUE(saving(w));
    // The design stresses are interpolated over the span, then over the temperature. At 360.3216 m
    // the low-temperature value is 61 - (61 - 59) * 60.3216 / 100 = 59.794 MPa, the
    // high-temperature one 41 - 1.206 = 39.794 MPa. Halfway between -15 and -5 ℃ lies 49.794 MPa.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "实际温度_2=-10.000; 实际温度_3=-5.000; \r; \r; "
              "设计应力_1=59.794; 设计应力_2=49.794; 设计应力_3=39.794; \r; \r; "
              "线长_1=702.656; 线长_2=702.948; 线长_3=703.487; \r; \r; "
              "过牵引长度_1=0.528; 过牵引长度_2=0.937; 过牵引长度_3=1.594; ");
    grab(w, "FormL3-any-temperature");

    // Saved: the record with the spans in its own fields.
    w->identifierBox()->setText("甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    // Saving closes the window, so w must not be used again until it is assigned from the reopened
    // one.
    ASSERT_EQ(shown(), nullptr);
    long long seq = 0;
    const test::FieldList stored = storedFields("甲", &seq);
    EXPECT_EQ(seq, 1);
    // The list is compared as a whole, so the order of the fields counts as well as their values,
    // and an unused field has to appear as "<null>".
    test::FieldList expected = {
        {"代表档距(m)", "360.322"},
        {"张紧对象", "中导线"},
        {"导线破断张力(N)", "64000"},
        {"设计资料中较低温度(℃)", "-15"},
        {"设计资料中较高温度(℃)", "-5"},
        {"应力表中较大档距 L大(m)", "400"},
        {"应力表中较小档距 L小(m)", "300"},
        {"较小档距较低温度应力 σ小低(MPa)", "61"},
        {"较大档距较低温度应力 σ大低(MPa)", "59"},
        {"较小档距较高温度应力 σ小高(MPa)", "41"},
        {"较大档距较高温度应力 σ大高(MPa)", "39"},
    };
    // With a stress table the six sag fields stay null; the stress fields above carry the design
    // data.
    for (const char* sag : {"弛度表中较大档距 L大(m)", "弛度表中较小档距 L小(m)", "较小档距较低温度对应弛度 f小低(m)",
                            "较大档距较低温度对应弛度 f大低(m)", "较小档距较高温度对应弛度 f小高(m)",
                            "较大档距较高温度对应弛度 f大高(m)"})
        expected.emplace_back(sag, "<null>");
    // The leading blank is part of the stored text, as in " 0" and " 5" further down.
    expected.emplace_back("降温补偿度数(℃)", " 10");
    expected.emplace_back("档数", "2");
    const char* const cells[2][2] = {{"300", "0"}, {"400", "40"}};
    // The record has ten fixed places for spans, with span and height difference alternating. Two
    // spans fill places 1 and 2, and the other eight stay null.
    for (int i = 1; i <= 10; ++i) {
        expected.emplace_back("档距 L" + std::to_string(i) + "(m)", i <= 2 ? cells[i - 1][0] : "<null>");
        expected.emplace_back("高差 h" + std::to_string(i) + "(m)", i <= 2 ? cells[i - 1][1] : "<null>");
    }
    expected.emplace_back("现场温度(℃)", "<null>");
    const char* const temps[3] = {"-5", " 0", " 5"};
    const char* const lengths[3] = {"0.528", "0.937", "1.594"};
    // Each number owns four fields, two for each mode. The tension and its length belong to the
    // specified mode and are null here; T and the maximum length belong to the any-temperature
    // mode, which has three rows.
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        expected.emplace_back("张力" + n + "(N)", "<null>");
        expected.emplace_back("过牵引长度" + n + "(m)", "<null>");
        expected.emplace_back("T" + n + "(℃)", i <= 3 ? temps[i - 1] : "<null>");
        expected.emplace_back("最大过牵引长度" + n + "(m)", i <= 3 ? lengths[i - 1] : "<null>");
    }
    expected.emplace_back("最大水平张力(N)", "32000");
    EXPECT_EQ(stored, expected);

    // The record book shows it; its report is the common line data with the temperatures.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    // at() throws when a name is missing, so a field the record book does not show fails the test
    // too.
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("代表档距(m)"), "360.322");
    EXPECT_EQ(fields.at("T2(℃)"), " 0");
    EXPECT_EQ(fields.at("最大过牵引长度3(m)"), "1.594");
    dialogs->messages.clear();
    const auto reports = pressPrintButtons(b, {"print2"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Report线型温度资料");
    const std::string& texts = reports[0].second;
    EXPECT_NE(texts.find("样线"), std::string::npos) << texts;

    // Reopened for a recalculation: the second press at once, with the stored spans and ruling span.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), node("L3")->text(0) + " - " + path + " - 甲");
    // The ruling span comes from the record, so the first press is skipped. The stored results are
    // not brought back: the list is empty and saving stays off until the calculation has run
    // again.
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(w->rulingSpanBox()->text(), "360.322");
    EXPECT_TRUE(w->rulingSpanBox()->isVisible());
    EXPECT_EQ(w->spanCountList()->chosenText(), "2");
    EXPECT_EQ(w->spanGrid()->text(2, 1), "400");
    EXPECT_EQ(w->spanGrid()->text(2, 2), "40");
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_EQ(box(w, "Text_Hmax")->text(), "");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->wireList()->chosenText(), "中导线");
    EXPECT_EQ(box(w, "Text_σdb高大")->text(), "39");
    EXPECT_TRUE(w->findChild<QRadioButton*>("Option_温度(0)")->isChecked());

    // Now at a specified site temperature; -5 ℃ keeps its sign.
    w->findChild<QRadioButton*>("Option_温度(1)")->click();
    EXPECT_TRUE(box(w, "Text_温度")->isEnabled());
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    // Focus, keystrokes and leaving the box follow the path of a user, so whatever the window does
    // to the text while typing or on leaving has run before the sign is checked.
    box(w, "Text_温度")->setFocus();
    type(box(w, "Text_温度"), "-5");
    leave(box(w, "Text_温度"));
    EXPECT_EQ(box(w, "Text_温度")->text(), "-5");
    w->Cmd计算_Click();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(listRows(w), specifiedRows());
    EXPECT_EQ(w->resultList()->headerItem()->text(0), "张力(N)");
    EXPECT_EQ(box(w, "Text_Hmax")->text(), "32000");
    grab(w, "FormL3-specified");
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(shown(), nullptr);
    // Still one record: saving a recalculation under its own 编号 replaces the record and is not
    // refused as a duplicate.
    EXPECT_EQ(recordCount(), 1);
    const Fields r = record("甲");
    EXPECT_EQ(r.at("现场温度(℃)"), "-5");
    EXPECT_EQ(r.at("张力1(N)"), "24725");
    EXPECT_EQ(r.at("张力10(N)"), "32000");
    EXPECT_EQ(r.at("过牵引长度10(m)"), "0.528");
    EXPECT_EQ(r.at("最大水平张力(N)"), "32000");
    // Nothing of the earlier calculation stays.
    for (int i = 1; i <= 10; ++i) {
        // The first save filled places 1 to 3 of these fields, so the second has to write nulls
        // over them. Leaving the other mode's fields out of the update would keep the old
        // temperatures beside the new tensions.
        EXPECT_EQ(r.at("T" + std::to_string(i) + "(℃)"), std::nullopt) << i;
        EXPECT_EQ(r.at("最大过牵引长度" + std::to_string(i) + "(m)"), std::nullopt) << i;
    }

    // Reopened once more: the specified mode with its temperature.
    w = recalculate("甲");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->findChild<QRadioButton*>("Option_温度(1)")->isChecked());
    EXPECT_EQ(box(w, "Text_温度")->text(), "-5");
    w->Cmd计算_Click();
    EXPECT_EQ(listRows(w), specifiedRows());
}

// ---- checks ------------------------------------------------------------------------------------------

TEST_F(OverPullWindowTest, ChecksOfBothPressesWithMessageTitleAndFocus) {
    // An empty focus means that the message must leave the focus where it was.
    struct Case {
        const char* name;
        bool measured;  // the second press
        std::function<void(OverPullWindow*)> change;
        QString message, title, focus;
    };
    // Each change spoils one input of an otherwise complete window, so exactly one message is due.
    // For the design table, a larger span of 350 m lies below the ruling span of 360.322 m.
    const Case cases[] = {
        {"no count", false, [](OverPullWindow* w) { w->spanCountList()->setCurrentIndex(-1); }, " 请输入档数 ",
         "缺少参数", ""},
        {"a zero span on row 3", false,
         [](OverPullWindow* w) {
             // Only row 3 is wrong among five, so both the number in the message and the selected
             // cell must come from the row at fault.
             w->spanCountList()->choose("5");
             for (int i = 1; i <= 5; ++i) w->spanGrid()->setText(i, 1, i == 3 ? "0" : "100");
         },
         " 请输入 3 号档距!", "参数错误", "Text表"},
        {"the design table", true, [](OverPullWindow* w) { set(w, "Text_应力表L大", "350"); },
         "  较大代表档距 不应小于 耐张段代表档距 ", "参数错误", "Text_应力表L大"},
        {"no breaking tension", true, [](OverPullWindow* w) { set(w, "Text破断张力", ""); },
         " 请输入: 架空线破断张力(MPa) ", "缺少参数", "Text破断张力"},
        {"no wire", true, [](OverPullWindow* w) { w->wireList()->setCurrentIndex(-1); }, " 请选择张紧架空线 ",
         "缺少参数", "Combo对象"},
        // σmax = 31000 / 400 / 2 = 38.75 MPa, below σ大高 = 39 MPa.
        {"σ大高 above half the breaking stress", true, [](OverPullWindow* w) { set(w, "Text破断张力", "31000"); },
         " 高温大代表档距对应应力 不能大于 导线破断应力/2 ", "缺少参数", "Text_σdb高大"},
        {"no specified temperature", true,
         [](OverPullWindow* w) { w->findChild<QRadioButton*>("Option_温度(1)")->click(); }, " 请输入现场指定温度 ",
         "缺少参数", "Text_温度"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverPullWindow* w = c.measured ? openMeasured() : openNew();
        ASSERT_TRUE(w);
        if (!c.measured) typeSpans(w);
        c.change(w);
        // Read after the change, because the change itself may move the focus; only the effect of
        // the press is to be measured.
        QWidget* before = QApplication::focusWidget();
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        if (!c.focus.isEmpty())
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        else
            EXPECT_EQ(QApplication::focusWidget(), before);
        // The cell editor serves the whole grid, so its name alone does not show which cell is
        // meant; the current row and column do.
        if (c.focus == "Text表") {
            EXPECT_EQ(w->spanGrid()->row(), 3);
            EXPECT_EQ(w->spanGrid()->col(), 1);
        }
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(OverPullWindowTest, ASagTableChecksTheStressItsSagsGive) {
    // Replaces the stress-table data from SetUp, and has to come before openNew() for the window
    // to show the sag frame.
    setCommonData(commonData("弛度表"));
    OverPullWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->sagTable().frame->isVisible());
    EXPECT_FALSE(w->stressTable().frame->isVisible());
    typeSpans(w);
    w->Cmd计算_Click();
    w->wireList()->choose("中导线");
    // f大高 = 12.8 m at 400 m gives about 39.06 MPa, more than σmax = 31200 / 400 / 2 = 39 MPa;
    // the stress box of the hidden frame is not what counts.
    set(w, "Text破断张力", "31200");
    set(w, "Text_σdb高大", "1");
    const std::pair<const char*, const char*> sags[] = {
        {"Text_弛度表L小", "300"}, {"Text_弛度表L大", "400"}, {"Text_fdb低小", "4.7"},
        {"Text_fdb低大", "8.6"},   {"Text_fdb高小", "7"},     {"Text_fdb高大", "12.8"},
    };
    for (const auto& [name, value] : sags) set(w, name, value);
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 高温大代表档距对应应力 不能大于 导线破断应力/2 ");
    // The stress is derived from this sag, so the focus goes to the box the user can correct, not
    // to the hidden stress box.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text_fdb高大");
    // With room for the derived stress the calculation goes on.
    dialogs->messages.clear();
    set(w, "Text破断张力", "64000");
    w->Cmd计算_Click();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(listRows(w).size(), 3u);
    // The derived stress is used for the calculation only and is not written back into the hidden
    // box.
    EXPECT_EQ(box(w, "Text_σdb高大")->text(), "1");
}

TEST_F(OverPullWindowTest, RunTimeFailuresStopTheCalculationWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(OverPullWindow*)> change;
        QString message, title;
    };
    // 1E999 has the form of a number but lies beyond the range of a double, which ends near
    // 1.8E308, so these cases get past a check for an empty box and fail on the value.
    const Case cases[] = {
        {"more site temperatures than wire lengths", [](OverPullWindow* w) { w->Site.count = 11; },
         "数据有误,无法继续计算!", "参数错误"},
        {"a breaking tension that overflows", [](OverPullWindow* w) { set(w, "Text破断张力", "1E999"); },
         "数据有误,无法继续计算!", "参数错误"},
        {"a span that overflows",
         [](OverPullWindow* w) {
             w->spanGrid()->setText(1, 1, "1E999");
         },
         "数据有误,无法继续计算!", "参数错误"},
        // A sag the solver cannot match stops the calculation: no stress of 0 goes on.
        {"a sag without stress",
         [](OverPullWindow* w) {
             // The window is already open with a stress table, so the kind is switched on its own
             // data; from then on the calculation reads the sag boxes.
             w->Site.kind = "弛度表";
             kesta::test::length_adjustment::SetBoxes(w, kesta::test::length_adjustment::UnsolvableSagTable);
         },
         "方程无解！", "KESTA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverPullWindow* w = openMeasured();
        ASSERT_TRUE(w);
        c.change(w);
        QApplication::clipboard()->setText("before");
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        // A failure must leave no partial result: no rows, no maximum tension, saving off and the
        // clipboard as it was.
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
        EXPECT_EQ(box(w, "Text_Hmax")->text(), "");
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        w->close();
        flush();
    }
}

// ---- the span grid and the two presses -----------------------------------------------------------

TEST_F(OverPullWindowTest, EditingTheSpansOrTheirNumberGoesBackToTheFirstPress) {
    struct Case {
        const char* name;
        std::function<void(OverPullWindow*)> change;
        bool firstPress;  // back to "下一步"
    };
    // What counts is the action, not a new value. Up in the first row has nowhere to go, "64000.0"
    // equals the old tension, and the radio button clicked is already checked. In Qt such a click
    // emits clicked() but not toggled(), so clearing the results must not depend on toggled().
    const Case cases[] = {
        {"typing into a cell",
         [](OverPullWindow* w) {
             w->spanGrid()->setCurrentCell(1, 1);
             w->spanGrid()->setFocus();
             QTest::keyClick(w->cellEditor(), Qt::Key_5);
         },
         true},
        {"an arrow at the edge", [](OverPullWindow* w) {
             w->spanGrid()->setCurrentCell(1, 2);
             w->spanGrid()->setFocus();
             QTest::keyClick(w->cellEditor(), Qt::Key_Up);
         },
         true},
        {"another number of spans", [](OverPullWindow* w) { w->spanCountList()->choose("3"); }, true},
        {"the breaking tension", [](OverPullWindow* w) { set(w, "Text破断张力", "64000.0"); }, false},
        {"the mode", [](OverPullWindow* w) { w->findChild<QRadioButton*>("Option_温度(0)")->click(); }, false},
        {"the wire", [](OverPullWindow* w) { w->wireList()->choose("左导线"); }, false},
        {"the design table", [](OverPullWindow* w) { set(w, "Text_σdb低小", "62"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverPullWindow* w = openMeasured();
        ASSERT_TRUE(w);
        w->Cmd计算_Click();
        // Saving has to be on before the change; otherwise savingOff() below would prove nothing.
        ASSERT_TRUE(saving(w));
        c.change(w);
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
        EXPECT_EQ(box(w, "Text_Hmax")->text(), "");
        EXPECT_TRUE(savingOff(w));
        // Changes to the spans make the ruling span invalid, so it is emptied and the design frame
        // hidden until the next first press. The other inputs do not enter the ruling span, and
        // only the results go.
        EXPECT_EQ(w->calculateButton()->text(), c.firstPress ? "下一步" : "进行计算");
        EXPECT_EQ(w->rulingSpanBox()->text(), c.firstPress ? "" : "360.322");
        EXPECT_EQ(w->stressTable().frame->isVisible(), !c.firstPress);
        w->close();
        flush();
    }
}

TEST_F(OverPullWindowTest, FewerSpansDropTheirRowsAndMoreComeEmpty) {
    OverPullWindow* w = openNew();
    ASSERT_TRUE(w);
    w->spanCountList()->choose("5");
    for (int i = 1; i <= 5; ++i) w->spanGrid()->setText(i, 1, QString::number(100 * i));
    w->spanCountList()->choose("3");
    EXPECT_EQ(w->spanGrid()->rows(), 4);
    w->spanCountList()->choose("5");
    EXPECT_EQ(w->spanGrid()->rows(), 6);
    // Row 3 was kept throughout. Row 4 held 400 before the count fell to 3 and comes back blank,
    // so dropped values are not remembered, while the span number in column 0 is filled in again.
    EXPECT_EQ(w->spanGrid()->text(3, 1), "300");
    EXPECT_EQ(w->spanGrid()->text(4, 1), "");
    EXPECT_EQ(w->spanGrid()->text(5, 0), "5");
}

// ---- saving ---------------------------------------------------------------------------------------------

TEST_F(OverPullWindowTest, ADuplicateIdentifierStoresNothing) {
    OverPullWindow* w = openMeasured();
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    w->identifierBox()->setText("甲");
    w->saveButton(2)->click();
    flush();
    ASSERT_EQ(recordCount(), 1);
    w = openMeasured();
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "甲", " 不能有重复编号 ");
    EXPECT_EQ(recordCount(), 1);
    // The refused window stays open with its results, so the user can enter another 编号 without
    // calculating again.
    EXPECT_EQ(listRows(w), anyTemperatureRows());
}

TEST_F(OverPullWindowTest, AStoredRulingSpanIsShownWhole) {
    // The record is written directly, with just these two fields, so the value does not have to
    // result from a calculation. The seven digits and three zeros must appear exactly as stored,
    // neither cut nor reformatted.
    addRecord(1, "乙", {{"代表档距(m)", "1234567.000"}, {"张紧对象", "中导线"}});
    OverPullWindow* w = recalculate("乙");
    ASSERT_TRUE(w);
    EXPECT_EQ(box(w, "Text代表档距")->text(), "1234567.000");
}

TEST_F(OverPullWindowTest, ASecondPressListsTheLengthsOnce) {
    OverPullWindow* w = openMeasured();
    ASSERT_TRUE(w);
    // openMeasured() has already made the first press, so both presses here calculate. Without
    // emptying the list in between, the second would leave six rows instead of three.
    w->Cmd计算_Click();
    w->Cmd计算_Click();
    EXPECT_EQ(listRows(w), anyTemperatureRows());
}

}  // namespace

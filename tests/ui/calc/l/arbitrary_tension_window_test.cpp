// The arbitrary-tension window "FormL2" on a real document made from the template: opened from
// the catalogue through the common-data gate, the two presses of its compute button with their
// checks, the span grid over "档距" with the import, the record with its attached table
// "附属L2档距" & 序号 in one transaction, the record book with its span-table report, the
// recalculation and "<< 上一步".
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "calc/l/arbitrary_tension_window.h"
#include "calc/l/l_windows_length_adjustment.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "platform/print/printer.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/l/length_adjustment_test_data.h"

using namespace kesta;
using kesta::calc::l::ArbitraryTensionWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Row = kesta::test::StoredRow;

// Name handed to the fixture as the record table. The spans of a record are kept apart from it, in
// a table named "附属L2档距" followed by the record's number, so record 1 has "附属L2档距1".
const char* const Table = "L2任意应力张紧";

// The kind decides which design table the window shows: "应力表" brings up the stress frame, "弛度表"
// the sag frame. It has to be in the common data before the window is opened.
Fields commonData(const char* kind = "应力表") { return kesta::test::length_adjustment::CommonData(kind); }

// Two spans (300 m level, 400 m with 30 m height difference) and the end pole with a span of
// its own that lies outside the section.
std::vector<Row> threePoles() { return {{"1", "300", "0"}, {"2", "400", "30"}, {"3", "500", "50"}}; }
// The same once the grid has normalised them (a zero below one reads "0.").
std::vector<Row> threePolesNormalised() { return {{"1", "300", "0."}, {"2", "400", "30"}, {"3", "500", "50"}}; }

// Each test drives a real window. The database, the recorded dialogs and the catalogue come from
// CalcFixture; the helpers here add the span rows, the box texts and the one worked example that
// most expectations rest on.
class ArbitraryTensionWindowTest : public CalcFixture<ArbitraryTensionWindow> {
protected:
    // The common windows are registered along with the tension window because the way to it leads
    // through the common-data gate. Designated initialisers must stay in the order in which the
    // options struct declares its members.
    ArbitraryTensionWindowTest()
        : CalcFixture({.form = "FormL2", .key = "L2", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerArbitraryTensionWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    // A fatal assertion inside the base SetUp returns from that function alone, so the failure has
    // to be checked here before common data is written into a fixture that is only half set up.
    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(commonData());
    }

    // The rows go straight into the work table "档距", behind the window's back, so the grid must be
    // refreshed before the window works with them.
    void putWork(ArbitraryTensionWindow* w, const std::vector<Row>& rows) {
        replaceRows("档距", rows);
        w->grid()->refresh();
    }
    // Returns void because ASSERT_TRUE needs it. A missing box is a fatal failure, but the caller
    // still runs on. QLineEdit::setText emits textChanged when the text differs from the old one,
    // so a changed box reaches the window as if it had been typed in.
    static void set(QWidget* w, const QString& name, const QString& text) {
        auto* b = w->findChild<QLineEdit*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        b->setText(text);
    }
    // Gives null for an unknown name, and the callers dereference the result at once, so the name
    // must match the object name of the box exactly.
    static QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
    // The design table for a ruling span of about 360 m.
    static void fillStressTable(ArbitraryTensionWindow* w) {
        kesta::test::length_adjustment::SetBoxes(w, kesta::test::length_adjustment::StressTable);
    }
    // A new calculation through the first press, ready for the second.
    ArbitraryTensionWindow* openMeasured() {
        // Stops one press short, so that a test can spoil one input or press the button itself.
        // The caller must check for null.
        ArbitraryTensionWindow* w = openNew();
        if (!w) return nullptr;
        putWork(w, threePoles());
        set(w, "Text开始杆号", "1");
        set(w, "Text结束杆号", "3");
        // Rows and poles must be complete before this press, which measures the section from them;
        // changing a pole afterwards would throw the ruling span away and return the window to the
        // first press.
        w->Cmd计算_Click();
        set(w, "Text张力", "20000");
        // This wire has an area of 400, so the tension of 20000 N gives the 50 MPa that
        // expectedRows() is worked out for.
        w->wireList()->choose("中导线");
        fillStressTable(w);
        return w;
    }
    // Reads temperature and adjustment in display order, so a comparison with expectedRows() also
    // checks the order and the number of rows.
    static std::vector<std::pair<QString, QString>> listRows(ArbitraryTensionWindow* w) {
        std::vector<std::pair<QString, QString>> rows;
        for (int i = 0; i < w->resultList()->topLevelItemCount(); ++i)
            rows.emplace_back(w->resultList()->topLevelItem(i)->text(0), w->resultList()->topLevelItem(i)->text(1));
        return rows;
    }
    // ΔL at -5, 0 and 5 ℃: the design stresses 59.792, 49.792 and 39.792 MPa at Lr = 360.4227
    // against σT = 50 MPa, worked out by hand from the catenary lengths of the two spans.
    static std::vector<std::pair<QString, QString>> expectedRows() {
        // A design stress above the 50 MPa in the wire calls for a shorter line (59.792 gives
        // -0.399), one below it for a longer line (39.792 gives 0.668), and 49.792 is almost a
        // match. The steps are uneven because the slack of a catenary grows roughly with 1/σ².
        // Zero and positive temperatures carry a leading space where the minus sign would stand.
        return {{"-5℃", "-0.399m"}, {" 0℃", "0.010m"}, {" 5℃", "0.668m"}};
    }
};

// ---- opening and the two presses --------------------------------------------------------------------

TEST_F(ArbitraryTensionWindowTest, EndToEndFromTheCatalogueToTheRecalculation) {
    ArbitraryTensionWindow* w = openNew();
    ASSERT_TRUE(w);
    // A new calculation ends its title with "新计算"; a recalculation shows the identifier of its
    // record in that place.
    EXPECT_EQ(w->windowTitle(), node("L2")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(w->calculateButton()->text(), "计算");
    EXPECT_FALSE(w->rulingSpanBox()->isVisible());
    EXPECT_TRUE(w->stressTable().frame->isVisible());
    EXPECT_FALSE(w->sagTable().frame->isVisible());
    EXPECT_EQ(w->stressTable().lowTemperature->text(), "-15");
    EXPECT_EQ(w->stressTable().highTemperature->text(), "-5");
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_EQ(w->wireList()->chosenText(), "");
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormL2-new");

    // The first press: the ruling span of the section, no result.
    putWork(w, threePoles());
    set(w, "Text开始杆号", "1");
    set(w, "Text结束杆号", "3");
    // A marker text: the second press puts its trace on the clipboard, and the first press must
    // leave the clipboard alone.
    QApplication::clipboard()->setText("before");
    w->Cmd计算_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    // Only the spans between poles 1 and 3 count. The plain formula gives sqrt((300³ + 400³) /
    // 700) = 360.555, and the 30 m height difference brings it down slightly. Had the 500 m span
    // of the end pole been included, the result would be about 424.
    EXPECT_EQ(w->rulingSpanBox()->text(), "360.423");
    EXPECT_TRUE(w->rulingSpanBox()->isVisible());
    EXPECT_TRUE(w->findChild<QWidget*>("Label代表档距3")->isVisible());
    // The caption tells which press comes next, and the tests use it as the window's state. "进行计算"
    // means that the ruling span is known; a fresh window reads "计算", and one sent back to the
    // first press reads "下一步".
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    // The second press: the rows and the trace.
    set(w, "Text张力", "20000");
    w->wireList()->choose("中导线");
    EXPECT_DOUBLE_EQ(w->WireData.area, 400);
    fillStressTable(w);
    w->Cmd计算_Click();
    // The streamed message is evaluated only when the assertion fails, so messages[0] is not
    // touched while the list is empty.
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(listRows(w), expectedRows());
    EXPECT_EQ(w->resultList()->headerItem()->text(0), "温度");
    EXPECT_EQ(w->resultList()->headerItem()->text(1), "线长调整量(大于零为加长、小于零为减短)");
    EXPECT_TRUE(saving(w));
    // The trace temperatures lie 10 degrees below the listed ones: the row for -5℃ is looked up at
    // -15. The stresses are interpolated over span and temperature. At -15 that is 61 - 2 ×
    // 0.604227 = 59.792, at -5 it is 41 - 1.208 = 39.792, and -10 lies halfway at 49.792.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "实际温度_1=-15.000; 实际温度_2=-10.000; 实际温度_3=-5.000; \r; \r; "
              "设计应力_1=59.792; 设计应力_2=49.792; 设计应力_3=39.792; \r; \r; "
              "线长调整量_1=-0.399; 线长调整量_2=0.010; 线长调整量_3=0.668; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    grab(w, "FormL2-results");

    // A tension change clears the results only; a pole change goes back to the first press.
    set(w, "Text张力", "20000.0");
    // "20000.0" is the same number but a different text, and that is enough to discard the results
    // and switch saving off. The ruling span does not depend on the tension, so the window stays
    // at the second press.
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    w->Cmd计算_Click();
    EXPECT_EQ(listRows(w), expectedRows());

    // Saved: the record, then the record book.
    w->identifierBox()->setText("甲");
    // Button 2 stores a new record; button 3, used further down, writes a recalculation back to
    // its own record.
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    long long seq = 0;
    // The number returned in seq also forms the name of the attached table, which is why "附属L2档距1"
    // is read below.
    const test::FieldList stored = storedFields("甲", &seq);
    EXPECT_EQ(seq, 1);
    // The comparison covers the order of the fields as well as their values. Box texts are stored
    // as typed, hence "20000.0" and not "20000".
    test::FieldList expected = {
        {"耐张段起始杆号", "1"},
        {"耐张段末端杆号", "3"},
        {"代表档距(m)", "360.423"},
        {"张紧对象", "中导线"},
        {"紧线水平张力(N)", "20000.0"},
        {"设计资料中较低温度(℃)", "-15"},
        {"设计资料中较高温度(℃)", "-5"},
        {"应力表中较大档距 L大(m)", "400"},
        {"应力表中较小档距 L小(m)", "300"},
        {"较小档距较低温度应力 σ小低(MPa)", "61"},
        {"较大档距较低温度应力 σ大低(MPa)", "59"},
        {"较小档距较高温度应力 σ小高(MPa)", "41"},
        {"较大档距较高温度应力 σ大高(MPa)", "39"},
    };
    // The calculation used the stress table, so the six fields of the sag table must be Null and
    // not empty text or zero.
    for (const char* sag : {"弛度表中较大档距 L大(m)", "弛度表中较小档距 L小(m)", "较小档距较低温度对应弛度 f小低(m)",
                            "较大档距较低温度对应弛度 f大低(m)", "较小档距较高温度对应弛度 f小高(m)",
                            "较大档距较高温度对应弛度 f大高(m)"})
        expected.emplace_back(sag, "<null>");
    const test::FieldList families = {{"T1(℃)", "-5"}, {"△L1(m)", "-0.399"}, {"T2(℃)", " 0"},
                                      {"△L2(m)", "0.010"}, {"T3(℃)", " 5"}, {"△L3(m)", "0.668"}};
    expected.insert(expected.end(), families.begin(), families.end());
    // The record has room for ten pairs of temperature and adjustment. Three are used here, and
    // pairs 4 to 10 must be Null.
    for (int i = 4; i <= 10; ++i) {
        expected.emplace_back("T" + std::to_string(i) + "(℃)", "<null>");
        expected.emplace_back("△L" + std::to_string(i) + "(m)", "<null>");
    }
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(tableRows("附属L2档距1"), threePolesNormalised());
    // The record book, opened on the new record, has put its rows into the work table.
    EXPECT_EQ(tableRows("档距"), threePolesNormalised());

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("代表档距(m)"), "360.423");
    EXPECT_EQ(fields.at("T2(℃)"), " 0");
    ASSERT_TRUE(b->picGrid()->isVisibleTo(b));
    EXPECT_EQ(b->grid()->rowCount(), 3);

    // Its span table as a report.
    dialogs->messages.clear();
    const auto reports = pressPrintButtons(b, {"print3"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Report档距");
    // The bars enclose a whole cell, so "|30|" is not satisfied by the cell "|300|".
    for (const char* cell : {"|300|", "|400|", "|30|"})
        EXPECT_NE(reports[0].second.find(cell), std::string::npos) << cell << " in " << reports[0].second;

    // Reopened for a recalculation: the second press at once, with the stored ruling span.
    b->Toolbar_ButtonClick("edit");
    // Saving closed the first window, so w has to be fetched again before it is used.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), node("L2")->text(0) + " - " + path + " - 甲");
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(w->rulingSpanBox()->text(), "360.423");
    // The stored adjustments are not put back into the list. They have to be calculated again
    // before the record can be saved.
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(box(w, "Text编号")->text(), "甲");
    EXPECT_EQ(box(w, "Text张力")->text(), "20000.0");
    EXPECT_EQ(box(w, "Text_σdb高大")->text(), "39");
    EXPECT_EQ(w->wireList()->chosenText(), "中导线");
    EXPECT_EQ(tableRows("档距"), threePolesNormalised());
    grab(w, "FormL2-reopened");
    // Fewer site temperatures now: the members beyond them become Null.
    w->Site.count = 2;
    w->Cmd计算_Click();
    ASSERT_EQ(listRows(w).size(), 2u);
    // The record is overwritten in place, so the count stays at 1. Its third pair held " 5" and
    // "0.668"; with two temperatures left, both fields must be cleared, or old results would stand
    // beside new ones.
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(shown(), nullptr);
    EXPECT_EQ(recordCount(), 1);
    const Fields r = record("甲");
    EXPECT_EQ(r.at("△L2(m)"), "0.010");
    EXPECT_EQ(r.at("T3(℃)"), std::nullopt);
    EXPECT_EQ(r.at("△L3(m)"), std::nullopt);
    EXPECT_EQ(tableRows("附属L2档距1"), threePolesNormalised());
}

TEST_F(ArbitraryTensionWindowTest, ChecksOfBothPressesWithMessageTitleAndFocus) {
    // One refused press per case. An empty focus means that the message must leave the focus where
    // it was; otherwise it names the widget that must receive it.
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* start;
        const char* end;
        bool measured;  // the second press
        std::function<void(ArbitraryTensionWindow*)> change;
        QString message, title, focus;
    };
    // An empty pole number counts as 0, so two of them are reported as a duplicate 0. The last
    // case enters 350 m as the larger span of the design table, which is below the section's
    // 360.423 m and so cannot enclose it.
    const Case cases[] = {
        {"no start pole", threePoles(), "", "3", false, {}, " 请选择开始杆号 ", "缺少参数", "Text开始杆号"},
        {"no end pole", threePoles(), "1", "", false, {}, " 请选择结束杆号 ", "缺少参数", "Text结束杆号"},
        {"empty table", {}, "1", "3", false, {}, " 请在档距表中输入参数 ", "缺参数", "DBGrid"},
        {"two empty poles", {{"", "300", ""}, {"", "", ""}, {"3", "", ""}}, "1", "3", false, {}, " 杆号 0 重复! ",
         "检验", "DBGrid"},
        {"start = end", threePoles(), "2", "2", false, {}, " 结束杆号应在开始杆号之后! ", "参数错误", "Text结束杆号"},
        {"start not found", threePoles(), "7", "3", false, {}, " 找不到开始杆号“7” ", "参数错误", ""},
        {"no tension", threePoles(), "1", "3", true, [](ArbitraryTensionWindow* w) { set(w, "Text张力", ""); },
         " 请输入: 架空线紧线水平张力(N) ", "缺少参数", "Text张力"},
        {"no wire", threePoles(), "1", "3", true, {}, " 请选择张紧架空线 ", "缺少参数", ""},
        {"design table", threePoles(), "1", "3", true,
         [](ArbitraryTensionWindow* w) {
             w->wireList()->choose("地线");
             set(w, "Text_应力表L大", "350");
         },
         "  较大代表档距 不应小于 耐张段代表档距 ", "参数错误", "Text_应力表L大"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // openMeasured() cannot be used here, as it chooses a wire and gets past the first press,
        // both of which some of the cases must leave undone.
        ArbitraryTensionWindow* w = openNew();
        ASSERT_TRUE(w);
        putWork(w, c.rows);
        set(w, "Text开始杆号", c.start);
        set(w, "Text结束杆号", c.end);
        if (c.measured) {
            w->Cmd计算_Click();
            // Without this, a failing first press would leave the window in the wrong state and
            // the case would test the wrong group of checks.
            ASSERT_EQ(w->calculateButton()->text(), "进行计算");
            set(w, "Text张力", "20000");
            fillStressTable(w);
        }
        if (c.change) c.change(w);
        QWidget* before = QApplication::focusWidget();
        dialogs->messages.clear();
        w->Cmd计算_Click();
        // Exactly one message: the press stops at the first check that fails.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        if (!c.focus.isEmpty())
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        else
            EXPECT_EQ(QApplication::focusWidget(), before);
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(ArbitraryTensionWindowTest, RunTimeFailuresStopTheCalculationWithItsMessage) {
    // Each change spoils one thing in a calculation that is otherwise ready, after the first press
    // has succeeded.
    struct Case {
        const char* name;
        std::function<void(ArbitraryTensionWindow*)> change;
        QString message, title;
    };
    // Eleven temperatures exceed the ten pairs of a record, and 1E999 is beyond the range of a
    // double, which ends near 1.8E308.
    const Case cases[] = {
        {"more site temperatures than adjustments", [](ArbitraryTensionWindow* w) { w->Site.count = 11; },
         "数据有误,无法继续计算!", "参数错误"},
        {"a tension that overflows", [](ArbitraryTensionWindow* w) { set(w, "Text张力", "1E999"); },
         "数据有误,无法继续计算!", "参数错误"},
        // Adjustments of about 1E+84 m written out: longer than their fields, so never shown.
        {"adjustments too long for their fields", [](ArbitraryTensionWindow* w) { set(w, "Text张力", "7"); },
         "数据有误,无法继续计算!", "参数错误"},
        // A sag the solver cannot match stops the calculation: no stress of 0 goes on.
        {"a sag without stress",
         [](ArbitraryTensionWindow* w) {
             w->Site.kind = "弛度表";
             kesta::test::length_adjustment::SetBoxes(w, kesta::test::length_adjustment::UnsolvableSagTable);
         },
         "方程无解！", "KESTA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArbitraryTensionWindow* w = openMeasured();
        ASSERT_TRUE(w);
        c.change(w);
        QApplication::clipboard()->setText("before");
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        // A failure halfway must leave nothing behind: no rows, no saving, and the marker still on
        // the clipboard. The ruling span survives, so the user can correct the input and press
        // again.
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        EXPECT_EQ(w->calculateButton()->text(), "进行计算");
        w->close();
        flush();
    }
}

// ---- the span table ----------------------------------------------------------------------------------

TEST_F(ArbitraryTensionWindowTest, AnImportReplacesTheSpansAndAlwaysGoesBackToTheFirstPress) {
    putCommonSpans(6);
    ArbitraryTensionWindow* w = openNew();
    ASSERT_TRUE(w);
    // Both ends of the run are included, so 0002 to 0005 gives four rows, and the first and last
    // of them become the start and end pole.
    importSpans(w->importButton(), "0002", "0005");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(tableRows("档距"),
              (std::vector<Row>{{"0002", "102", "0.2"}, {"0003", "103", "0.3"}, {"0004", "104", "0.4"},
                                {"0005", "105", "0.5"}}));
    EXPECT_EQ(box(w, "Text开始杆号")->text(), "0002");
    EXPECT_EQ(box(w, "Text结束杆号")->text(), "0005");
    w->Cmd计算_Click();
    ASSERT_EQ(w->calculateButton()->text(), "进行计算");

    // The same run again leaves the poles as they were, yet the ruling span is gone.
    importSpans(w->importButton(), "0002", "0005");
    EXPECT_EQ(w->calculateButton()->text(), "下一步");
    EXPECT_EQ(w->rulingSpanBox()->text(), "");
    EXPECT_EQ(db().rowCount("档距"), 4);

    // Closed without an export: nothing changes.
    w->Cmd计算_Click();
    // Null strings stand for closing the import window without exporting a run.
    importSpans(w->importButton(), QString(), QString());
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(db().rowCount("档距"), 4);

    // A run longer than the grid holds is refused whole, with a message of its own.
    putCommonSpans(105);
    dialogs->messages.clear();
    importSpans(w->importButton(), "0001", "0105");
    // 0001 to 0105 is 105 rows against a limit of 100. The refusal must come before anything is
    // changed: the four old rows, the poles and the measured state all remain.
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 导出的档距有 105 行,档距表最多 100 行,未导入。 ");
    EXPECT_EQ(db().rowCount("档距"), 4);
    EXPECT_EQ(box(w, "Text开始杆号")->text(), "0002");
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
}

// ---- saving -------------------------------------------------------------------------------------------------

TEST_F(ArbitraryTensionWindowTest, AFailedAttachedTableLeavesNoRecord) {
    // The shared check is given a way to open a calculated window, the expected span rows and the
    // save button 2. After each fault the results must still be listed, so that the user can save
    // again.
    expectAttachedFaultsRollBack(
        [this] {
            ArbitraryTensionWindow* w = openMeasured();
            if (w) w->Cmd计算_Click();
            return w;
        },
        "张紧", "L2", "档距", threePolesNormalised().size(),
        [this](ArbitraryTensionWindow* w) { EXPECT_EQ(listRows(w), expectedRows()); }, 2,
        [] { return threePolesNormalised(); });
    // A duplicate identifier stores nothing either.
    ArbitraryTensionWindow* w = openMeasured();
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    // The identifier "张紧 1" is already taken by then. The refusal must not leave an attached table
    // for number 3 without a record.
    expectDuplicateRefused(w, 2, "张紧 1", " 不能有重复编号 ");
    EXPECT_FALSE(db().hasTable("附属L2档距3"));
}

// ---- reopening and leaving --------------------------------------------------------------------------------

TEST_F(ArbitraryTensionWindowTest, APrefilledNewCalculationStartsMeasuredWithTheSagFrameOfTodaysData) {
    // The stored ruling span of 350.000 differs from the 360.423 that these spans would give, so
    // the checks below can tell a value taken from the record from one measured again.
    addRecord(4, "旧", {{"耐张段起始杆号", "1"}, {"耐张段末端杆号", "3"}, {"代表档距(m)", "350.000"},
                        {"张紧对象", "地线"}, {"紧线水平张力(N)", "1500"}, {"应力表中较大档距 L大(m)", "400"}});
    common::CreateTableLike(db(), "档距", "附属L2档距4");
    {
        // The block ends the life of the recordset before the record book reads the table.
        // Dereferencing each cell is valid because threePoles() leaves none of them empty.
        auto rs = db().openRecordset("附属L2档距4");
        for (const Row& r : threePoles()) {
            rs->addNew();
            for (std::size_t i = 0; i < r.size(); ++i) rs->setValue(static_cast<int>(i), db::Value(*r[i]));
            rs->update();
        }
    }
    setCommonData(commonData("弛度表"));
    RecordBookWindow* b = openBook("旧");
    ASSERT_TRUE(b);
    // "add" starts a new calculation filled from the selected record, whereas "edit" reopens the
    // record itself. That is why the identifier is empty below.
    b->Toolbar_ButtonClick("add");
    ArbitraryTensionWindow* w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(w->rulingSpanBox()->text(), "350.000");
    EXPECT_DOUBLE_EQ(w->RulingSpanValue, 350);
    EXPECT_EQ(box(w, "Text编号")->text(), "");
    EXPECT_TRUE(w->sagTable().frame->isVisible());
    EXPECT_FALSE(w->stressTable().frame->isVisible());
    // The old record holds a larger span of 400 m for the stress table. Today's data asks for the
    // sag table, and that value must not slip into its box.
    EXPECT_EQ(box(w, "Text_弛度表L大")->text(), "");
    EXPECT_EQ(w->wireList()->chosenText(), "地线");
    EXPECT_DOUBLE_EQ(w->WireData.area, 37.17);
    EXPECT_EQ(w->grid()->dataRows(), 3);
    // A pole change goes back to the first press.
    set(w, "Text结束杆号", "2");
    EXPECT_EQ(w->calculateButton()->text(), "下一步");
    EXPECT_EQ(w->rulingSpanBox()->text(), "");
    EXPECT_FALSE(w->sagTable().frame->isVisible());
}

TEST_F(ArbitraryTensionWindowTest, BackToTheCommonDataAndClosingItLeavesNoWindowLoaded) {
    ArbitraryTensionWindow* w = openMeasured();
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w));
    w->backButton()->click();
    flush();
    auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->findChild<QPushButton*>("Command1")->isVisible());
    view->Cmd下一步_Click();
    flush();
    // The same window comes back: it was hidden behind the view, not rebuilt, so its results and
    // its right to save are still there.
    ASSERT_EQ(shown(), w);
    EXPECT_EQ(listRows(w), expectedRows());
    EXPECT_TRUE(saving(w));
    w->identifierBox()->setText("乙");
    w->saveButton(2)->click();
    flush();
    ASSERT_EQ(recordCount(), 1);

    // Hidden behind the view, then the view closed by its close box: the window is unloaded.
    w = openMeasured();
    ASSERT_TRUE(w);
    // QPointer turns null when the object is deleted, so the unloading can be checked without
    // touching a dangling pointer.
    QPointer<ArbitraryTensionWindow> hidden(w);
    w->backButton()->click();
    flush();
    ASSERT_TRUE(shown("Form基本2"));
    shown("Form基本2")->close();
    flush();
    EXPECT_TRUE(hidden.isNull());
    // Unloading also empties the work table, so no spans of the abandoned calculation are left for
    // the next one.
    EXPECT_EQ(db().rowCount("档距"), 0);
    EXPECT_TRUE(window->isVisible());

    // A recalculation from the record book then loads the record afresh.
    w = recalculate("乙");
    ASSERT_TRUE(w);
    EXPECT_NE(w, hidden.data());
    EXPECT_EQ(w->rulingSpanBox()->text(), "360.423");
    EXPECT_EQ(box(w, "Text开始杆号")->text(), "1");
    // The work table was empty before this, so the three rows must have come from the table
    // attached to the record.
    EXPECT_EQ(w->grid()->dataRows(), 3);
    w->Cmd计算_Click();
    EXPECT_EQ(listRows(w), expectedRows());
}

TEST_F(ArbitraryTensionWindowTest, ASecondPressListsTheAdjustmentsOnce) {
    ArbitraryTensionWindow* w = openMeasured();
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    w->Cmd计算_Click();
    // The second run must replace the list: three rows, not six.
    EXPECT_EQ(listRows(w), expectedRows());
}

}  // namespace

// The sag-adjustment window "FormL5" on a real document made from the template: opened from the
// catalogue through the common-data gate (the wire types only), the checks of its compute button,
// the isolated span with its string frame, the record with its attached table "附属L5档距" &
// 序号 in one transaction, the record book with its span-table report, the reopened record with
// its result and the recalculation.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "calc/l/l_windows_sag_adjustment.h"
#include "calc/l/sag_adjustment_window.h"
#include "common/common_windows.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::l::SagAdjustmentWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Row = kesta::test::StoredRow;

// The record table of this window. The 序号 of a record names its attached span table, so the record
// with 序号 1 keeps its spans in "附属L5档距1".
const char* const Table = "L5调弛度";

// The wire types only, and the conductor of the worked examples (w = 15 N/m, A = 400 mm²,
// E = 70000 MPa).
Fields commonData() {
    return {
        {"地线型号", "GJ-35"},        {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
        {"地线弹性模量(MPa)", "181400"}, {"导线型号", "样线"},       {"导线每米自重(N)", "15"},
        {"导线截面积(mm2)", "400"},   {"导线弹性模量(MPa)", "70000"},
    };
}

// Spans 300 m (level) and 400 m (40 m height difference), the end pole without a span.
std::vector<Row> twoSpans() { return {{"1", "300", "0"}, {"2", "400", "40"}, {"3", "", ""}}; }
// What the table holds once the grid has rewritten its cells: the level span's "0" reads "0.",
// while 40 and the blank cells of the end pole stay as they are. Rows read back after a computed
// and saved calculation are compared with these, not with twoSpans.
std::vector<Row> twoSpansNormalised() { return {{"1", "300", "0."}, {"2", "400", "40"}, {"3", "", ""}}; }
// A single span between two poles makes the section isolated, and an isolated span needs the
// weight and length of its strings.
std::vector<Row> oneSpan() { return {{"1", "100", "0"}, {"2", "", ""}}; }

// The tests share one path: openNew, putWork for the spans, fill for the poles, the wire and the
// sags, then the compute button. A test that needs a finished calculation to begin with takes
// openComputed; the record tests go on to a save button and read the database back.
class SagAdjustmentWindowTest : public CalcFixture<SagAdjustmentWindow> {
protected:
    // The common windows are registered as well, because a new calculation passes through the
    // common-data gate before the tested window opens.
    SagAdjustmentWindowTest()
        : CalcFixture({.form = "FormL5", .key = "L5", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerSagAdjustmentWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    // A failed ASSERT in the base class returns from its own function alone, so its outcome is
    // asked for here; without a document there is nothing to write the common data into.
    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(commonData());
    }

    // Replaces the rows of the work table without going through the grid, one value per column in
    // order; the refresh at the end makes the grid read them. An absent value is skipped and
    // leaves its field unset, which is not the same as the empty string that an end pole has for
    // its span.
    void putWork(SagAdjustmentWindow* w, const std::vector<Row>& rows) {
        auto rs = db().openRecordset("档距");
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->deleteCurrent();
        for (const Row& r : rows) {
            rs->addNew();
            for (std::size_t i = 0; i < r.size(); ++i)
                if (r[i]) rs->setValue(static_cast<int>(i), db::Value(*r[i]));
            rs->update();
        }
        w->grid()->refresh();
    }
    // A failed ASSERT leaves this function alone, so a wrong box name fails the test but lets its
    // later lines run. setText signals a change if the text differs: 5.80 over 5.8 counts as one,
    // 5.8 over 5.8 does not.
    static void set(QWidget* w, const QString& name, const QString& text) {
        auto* b = w->findChild<QLineEdit*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        b->setText(text);
    }
    static QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
    // The poles, the wire and the sags of a calculation.
    static void fill(SagAdjustmentWindow* w, const QString& start, const QString& end, const QString& observing,
                     const QString& observed, const QString& f, const QString& fMeasured) {
        set(w, "Text开始杆号", start);
        set(w, "Text结束杆号", end);
        set(w, "Text观测杆号", observing);
        set(w, "Text被测杆号", observed);
        // Choosing the wire brings in its modulus, weight and area from the common data; without
        // these constants the calculation fails.
        w->wireList()->choose("中导线");
        set(w, "Text规定弧垂", f);
        set(w, "Text复测弧垂", fMeasured);
    }
    // A new calculation of the first span of the section, computed.
    SagAdjustmentWindow* openComputed() {
        // Returns null if the window did not open, so callers assert the pointer first. The
        // outcome of the compute press is not checked here; a measured 5.8 m against 6.0 m in the
        // 300 m span gives 0.094.
        SagAdjustmentWindow* w = openNew();
        if (!w) return nullptr;
        putWork(w, twoSpans());
        fill(w, "1", "3", "1", "2", "6.0", "5.8");
        w->Cmd计算_Click();
        return w;
    }
};

// ---- from the catalogue to the recalculation ---------------------------------------------------------

TEST_F(SagAdjustmentWindowTest, EndToEndFromTheCatalogueToTheRecalculation) {
    SagAdjustmentWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L5")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(node("L5")->text(0), "调弧垂时线长调整量计算");
    EXPECT_FALSE(w->stringFrame()->isVisible());
    EXPECT_FALSE(w->modulusLabel()->isVisible());
    EXPECT_FALSE(w->findChild<QLabel*>("Label弹")->isVisible());
    EXPECT_EQ(w->wireList()->chosenText(), "");
    EXPECT_EQ(w->resultBox()->text(), "");
    EXPECT_EQ(w->grid()->dataRows(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->spec().helpContextId, 1160);

    putWork(w, twoSpans());
    // Observing from pole 2 towards pole 1 means the same 300 m span as from 1 towards 2:
    // openComputed uses the other order and gets the same 0.094.
    fill(w, "1", "3", "2", "1", "6.0", "5.8");
    EXPECT_TRUE(w->modulusLabel()->isVisible());
    EXPECT_EQ(w->modulusLabel()->text(), "70000.000");
    EXPECT_EQ(w->weightLabel()->text(), "15.000");
    EXPECT_EQ(w->areaLabel()->text(), "400.000");
    EXPECT_EQ(w->IsolatedSpan, "否");
    // A known clipboard text makes it visible whether the compute press wrote its trace. The
    // failure tests use the same marker to show that nothing was written.
    QApplication::clipboard()->setText("before");
    w->Cmd计算_Click();
    // The streamed text is evaluated when the assertion fails and not otherwise, so messages[0] is
    // not read from an empty list.
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    // The measured sag is smaller than the specified one, so the wire is too tight and the
    // adjustment is positive. A measured sag above the specified one turns the sign, as the
    // recalculation below shows.
    EXPECT_EQ(w->resultBox()->text(), "0.094");
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "细调=0.094; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    grab(w, "FormL5-results");

    // A sag change clears the result; the identifier does not.
    set(w, "Text复测弧垂", "5.80");
    // 5.80 has the same value as 5.8, but a changed text is enough to drop the result and turn
    // saving off until the next compute press.
    EXPECT_EQ(w->resultBox()->text(), "");
    EXPECT_TRUE(savingOff(w));
    w->Cmd计算_Click();
    EXPECT_EQ(w->resultBox()->text(), "0.094");
    w->identifierBox()->setText("甲");
    EXPECT_TRUE(saving(w));

    // Save button 2 stores the record and opens the record book on it, which book() picks up
    // below.
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    long long seq = 0;
    // The comparison covers the order and the exact texts, so the measured sag must come back as
    // the typed 5.80. The string length and weight are null because a section of two spans is not
    // isolated.
    const test::FieldList stored = storedFields("甲", &seq);
    EXPECT_EQ(seq, 1);
    const test::FieldList expected = {
        {"耐张段起始杆号", "1"}, {"耐张段末端杆号", "3"},     {"观测端杆号", "2"},
        {"被观测端杆号", "1"},   {"观测对象", "中导线"},      {"耐张串长(m)", "<null>"},
        {"耐张串重力(N)", "<null>"}, {"规定弛度(m)", "6.0"}, {"复测弛度(m)", "5.80"},
        {"耐张段线长调整量(m)", "0.094"},
    };
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(tableRows("附属L5档距1"), twoSpansNormalised());
    // The record book, opened on the new record, has put its rows into the work table.
    EXPECT_EQ(tableRows("档距"), twoSpansNormalised());

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("耐张段线长调整量(m)"), "0.094");
    EXPECT_EQ(fields.at("观测对象"), "中导线");
    ASSERT_TRUE(b->picGrid()->isVisibleTo(b));
    // Two spans take three rows, since the end pole has a row of its own with a blank span and
    // height.
    EXPECT_EQ(b->grid()->rowCount(), 3);

    // Its span table as a report.
    dialogs->messages.clear();
    const auto reports = pressPrintButtons(b, {"print3"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Report档距");
    for (const char* cell : {"|300|", "|400|", "|40|"})
        EXPECT_NE(reports[0].second.find(cell), std::string::npos) << cell << " in " << reports[0].second;

    // Reopened for a recalculation: the stored result shown, saving off until computed again.
    b->Toolbar_ButtonClick("edit");
    // The saved window is gone and the recalculation opens another one, so the pointer has to be
    // taken again before use.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), node("L5")->text(0) + " - " + path + " - 甲");
    EXPECT_EQ(w->resultBox()->text(), "0.094");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(box(w, "Text编号")->text(), "甲");
    EXPECT_EQ(box(w, "Text观测杆号")->text(), "2");
    EXPECT_EQ(box(w, "Text复测弧垂")->text(), "5.80");
    EXPECT_EQ(w->wireList()->chosenText(), "中导线");
    EXPECT_EQ(w->modulusLabel()->text(), "70000.000");
    EXPECT_FALSE(w->stringFrame()->isVisible());
    EXPECT_EQ(tableRows("档距"), twoSpansNormalised());
    grab(w, "FormL5-reopened");
    // The second span now, measured higher than specified.
    set(w, "Text观测杆号", "3");
    set(w, "Text被测杆号", "2");
    set(w, "Text规定弧垂", "8.0");
    set(w, "Text复测弧垂", "8.3");
    // Poles 3 and 2 pick the 400 m span with 40 m height difference. A measured 8.3 m against 8.0
    // m is too slack, hence the negative adjustment.
    w->Cmd计算_Click();
    EXPECT_EQ(w->resultBox()->text(), "-0.081");
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(shown(), nullptr);
    // A recalculation overwrites its record: the count stays at one and the spans go back into
    // attached table 1.
    EXPECT_EQ(recordCount(), 1);
    const Fields r = record("甲");
    EXPECT_EQ(r.at("耐张段线长调整量(m)"), "-0.081");
    EXPECT_EQ(r.at("观测端杆号"), "3");
    EXPECT_EQ(r.at("被观测端杆号"), "2");
    EXPECT_EQ(tableRows("附属L5档距1"), twoSpansNormalised());
}

TEST_F(SagAdjustmentWindowTest, AnIsolatedSpanStoresItsStringsAndAnEditedSectionDropsThem) {
    SagAdjustmentWindow* w = openNew();
    ASSERT_TRUE(w);
    putWork(w, oneSpan());
    // Poles 1 and 2 enclose one span, so the isolated mark and the string frame appear while the
    // inputs are filled in, before the compute press.
    fill(w, "1", "2", "2", "1", "1.0", "0.9");
    EXPECT_EQ(w->IsolatedSpan, "是");
    EXPECT_TRUE(w->stringFrame()->isVisible());
    set(w, "Text串重", "600");
    set(w, "Text串长", "2.0");
    w->Cmd计算_Click();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(w->resultBox()->text(), "0.012");
    // The trace of an isolated span has K1 and K2 in front of the adjustment; for the section of
    // two spans it consists of the adjustment alone.
    EXPECT_EQ(QApplication::clipboard()->text(), "K1=1.030; K2=1.113; 细调=0.012; ");
    grab(w, "FormL5-isolated");
    w->identifierBox()->setText("孤");
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(shown(), nullptr);
    Fields r = record("孤");
    EXPECT_EQ(r.at("耐张串长(m)"), "2.0");
    EXPECT_EQ(r.at("耐张串重力(N)"), "600");
    EXPECT_EQ(r.at("耐张段线长调整量(m)"), "0.012");

    // Reopened: the frame with both values; the poles typed otherwise are still the same span.
    w = recalculate("孤");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->stringFrame()->isVisible());
    EXPECT_EQ(box(w, "Text串长")->text(), "2.0");
    EXPECT_EQ(box(w, "Text串重")->text(), "600");
    EXPECT_EQ(w->resultBox()->text(), "0.012");
    set(w, "Text开始杆号", "1.0");
    EXPECT_TRUE(w->stringFrame()->isVisible());
    // A third pole makes a section of two spans: the strings leave the record.
    putWork(w, {{"1", "100", "0"}, {"2", "200", "0"}, {"3", "", ""}});
    set(w, "Text结束杆号", "3");
    EXPECT_EQ(w->IsolatedSpan, "否");
    EXPECT_FALSE(w->stringFrame()->isVisible());
    w->Cmd计算_Click();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_FALSE(w->stringFrame()->isVisible());
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(shown(), nullptr);
    r = record("孤");
    // Null instead of the earlier 2.0 and 600: the string values belong to an isolated span, so
    // saving the longer section has to empty both fields of the existing record.
    EXPECT_EQ(r.at("耐张串长(m)"), std::nullopt);
    EXPECT_EQ(r.at("耐张串重力(N)"), std::nullopt);
    EXPECT_EQ(r.at("耐张段末端杆号"), "3");
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(SagAdjustmentWindowTest, TheTabOrderRunsFromTheIdentifierThroughTheInputsToTheButtons) {
    SagAdjustmentWindow* w = openNew();
    ASSERT_TRUE(w);
    const QStringList expected = {"Text编号",    "DBGrid",      "Cmd_导入",    "Text开始杆号", "Text结束杆号",
                                  "Text观测杆号", "Text被测杆号", "Combo对象",   "Text规定弧垂", "Text复测弧垂",
                                  "Text串重",    "Text串长",    "Cmd计算",     "Cmd上一步",   "Cmd_tool",
                                  "Cmd保存(2)",  "Cmd保存(3)",  "Cmd放弃(1)",  "Cmd放弃(2)"};
    QStringList order;
    QWidget* at = w->identifierBox();
    // The focus chain is a ring, so the bound of 500 steps ends the walk if a listed widget is
    // missing. Names outside the list are passed over and a repeated name counts once, which
    // leaves the relative order of the listed widgets.
    for (int i = 0; i < 500 && order.size() < expected.size(); ++i, at = at->nextInFocusChain())
        if (expected.contains(at->objectName()) && !order.contains(at->objectName())) order << at->objectName();
    EXPECT_EQ(order, expected);
}

// ---- checks and failures ------------------------------------------------------------------------------

TEST_F(SagAdjustmentWindowTest, ChecksWithMessageTitleAndFocus) {
    // One refused press per case: the inputs, then the expected message, title and focus.
    // gridColumn is the expected current column of the grid, and -1 leaves that check out.
    struct Case {
        const char* name;
        std::vector<Row> rows;
        QString start, end, observing, observed;
        QString message, title, focus;
        int gridColumn = -1;
    };
    // The missing span runs from pole 2 to 3 while 1 to 2 is observed, so the spans of the whole
    // section are checked, not just the observed one. Observing pole 1 with a section starting at
    // 2 passes as a neighbour of 2 but lies outside. With both string boxes empty, the weight is
    // asked for first.
    const Case cases[] = {
        {"no start pole", twoSpans(), "", "3", "1", "2", "请选择开始杆号", "缺少参数", "Text开始杆号"},
        {"no observed pole", twoSpans(), "1", "3", "1", "", " 请输入:被观测端杆号 ", "缺参数", "Text被测杆号"},
        {"empty table", {}, "1", "3", "1", "2", " 请在档距表中输入参数 ", "缺参数", "DBGrid"},
        {"rows not neighbours", twoSpans(), "1", "3", "1", "3", " 观测端杆号与被观测端杆号应相邻! ", "参数错误",
         "Text被测杆号"},
        {"observing pole outside", twoSpans(), "2", "3", "1", "2", " 观测端杆号应在耐张段内 ", "参数错误",
         "Text观测杆号"},
        {"a span missing", {{"1", "300", "0"}, {"2", "", "40"}, {"3", "", ""}}, "1", "3", "1", "2", "2 杆档距无效!",
         "参数错误", "DBGrid", 1},
        {"isolated span without strings", oneSpan(), "1", "2", "1", "2", " 孤立档!请输入:耐张绝缘子串自重力(N) ",
         "缺少参数", "Text串重"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SagAdjustmentWindow* w = openNew();
        ASSERT_TRUE(w);
        putWork(w, c.rows);
        fill(w, c.start, c.end, c.observing, c.observed, "6", "5.8");
        QApplication::clipboard()->setText("before");
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        if (c.gridColumn >= 0) EXPECT_EQ(w->grid()->currentColumn(), c.gridColumn);
        EXPECT_EQ(w->resultBox()->text(), "");
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        w->close();
        flush();
    }
}

TEST_F(SagAdjustmentWindowTest, RunTimeFailuresEndWithTheWindowsOwnMessage) {
    struct Case {
        const char* name;
        std::function<void(SagAdjustmentWindow*)> change;
    };
    // These inputs get past the checks that have their own messages. 1E999 is too large for a
    // double, 1E200 squared would be 1E400 against a limit near 1.8E308, and 3E9 exceeds
    // 2147483647, the largest 32-bit whole number.
    const Case cases[] = {
        {"a sag that overflows", [](SagAdjustmentWindow* w) { set(w, "Text规定弧垂", "1E999"); }},
        {"a sag whose square overflows", [](SagAdjustmentWindow* w) { set(w, "Text复测弧垂", "1E200"); }},
        {"an observing pole beyond the whole numbers", [](SagAdjustmentWindow* w) { set(w, "Text观测杆号", "3E9"); }},
        {"no wire constants",
         [](SagAdjustmentWindow* w) {
             // Assigning the member sends no signal, unlike the text edits of the other cases, so
             // Clear is called by hand after it.
             w->WireData = {};
             w->Clear();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SagAdjustmentWindow* w = openComputed();
        ASSERT_TRUE(w);
        // There must be a result first; otherwise the empty result box after the failure would
        // prove nothing.
        ASSERT_EQ(w->resultBox()->text(), "0.094");
        c.change(w);
        QApplication::clipboard()->setText("before");
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续!");
        EXPECT_EQ(dialogs->messages[0].title, "参数错误");
        EXPECT_EQ(w->resultBox()->text(), "");
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        w->close();
        flush();
    }
}

// ---- the span table and saving ---------------------------------------------------------------------

TEST_F(SagAdjustmentWindowTest, AnImportReplacesTheSpansAndClearsTheResult) {
    putCommonSpans(4);
    SagAdjustmentWindow* w = openNew();
    ASSERT_TRUE(w);
    // The import sets the start and end poles from its first and last row. Poles 1 and 2 entered
    // below still match 0001 and 0002, because pole numbers compare by value and not as text.
    importSpans(w->importButton(), "0001", "0003");
    EXPECT_EQ(box(w, "Text开始杆号")->text(), "0001");
    EXPECT_EQ(box(w, "Text结束杆号")->text(), "0003");
    fill(w, "0001", "0003", "1", "2", "6", "5.8");
    w->Cmd计算_Click();
    ASSERT_NE(w->resultBox()->text(), "");
    // The same run again: the poles stay, the result goes.
    importSpans(w->importButton(), "0001", "0003");
    EXPECT_EQ(w->resultBox()->text(), "");
    EXPECT_TRUE(savingOff(w));
    // Poles 0001 to 0003 make three rows, so the second import has replaced the first and not
    // added to it.
    EXPECT_EQ(db().rowCount("档距"), 3);
}

TEST_F(SagAdjustmentWindowTest, AFailedAttachedTableLeavesNoRecordAndADuplicateStoresNothing) {
    // The helper is given a way to open a computed window, a check that its result is still there
    // and the expected span rows. The saves that succeed in it leave "弛度 1" behind, the identifier
    // that the duplicate check below needs.
    expectAttachedFaultsRollBack([this] { return openComputed(); }, "弛度", "L5", "档距", twoSpansNormalised().size(),
                                 [](SagAdjustmentWindow* w) { EXPECT_EQ(w->resultBox()->text(), "0.094"); }, 2,
                                 [] { return twoSpansNormalised(); });
    SagAdjustmentWindow* w = openComputed();
    ASSERT_TRUE(w);
    expectDuplicateRefused(w, 2, "弛度 1", " 不能有重复编号 ");
    // Attached tables are numbered like their records, so a table 3 would be a leftover of the
    // refused save.
    EXPECT_FALSE(db().hasTable("附属L5档距3"));
}

TEST_F(SagAdjustmentWindowTest, APrefilledNewCalculationKeepsTheFirstRecord) {
    // The stored -1.234 is not what these inputs give, which is 0.012, so a loaded result can be
    // told from a computed one. The 序号 4 has to agree with the table name "附属L5档距4" below.
    addRecord(4, "旧", {{"耐张段起始杆号", "1"}, {"耐张段末端杆号", "2"}, {"观测端杆号", "1"},
                        {"被观测端杆号", "2"}, {"观测对象", "左导线"}, {"耐张串长(m)", "2.0"},
                        {"耐张串重力(N)", "600"}, {"规定弛度(m)", "1.0"}, {"复测弛度(m)", "0.9"},
                        {"耐张段线长调整量(m)", "-1.234"}});
    common::CreateTableLike(db(), "档距", "附属L5档距4");
    {
        // The inner scope ends this recordset before the record book opens the record. The values
        // are taken without a null test, which holds because oneSpan has empty strings but no
        // absent values.
        auto rs = db().openRecordset("附属L5档距4");
        for (const Row& r : oneSpan()) {
            rs->addNew();
            for (std::size_t i = 0; i < r.size(); ++i) rs->setValue(static_cast<int>(i), db::Value(*r[i]));
            rs->update();
        }
    }
    RecordBookWindow* b = openBook("旧");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("add");
    SagAdjustmentWindow* w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_EQ(box(w, "Text编号")->text(), "");
    EXPECT_EQ(w->resultBox()->text(), "-1.234");
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->stringFrame()->isVisible());
    EXPECT_EQ(box(w, "Text串重")->text(), "600");
    EXPECT_EQ(w->wireList()->chosenText(), "左导线");
    EXPECT_EQ(w->grid()->dataRows(), 2);
    w->Cmd计算_Click();
    EXPECT_EQ(w->resultBox()->text(), "0.012");
    w->identifierBox()->setText("新");
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(shown(), nullptr);
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("旧").at("耐张段线长调整量(m)"), "-1.234");
    EXPECT_EQ(record("新").at("耐张段线长调整量(m)"), "0.012");
    EXPECT_EQ(tableRows("附属L5档距4"), oneSpan());
    // The new record gets 序号 5, one past the stored 4. Its rows went through the grid, so 0 became
    // "0.", while the old record's table keeps the plain 0.
    EXPECT_EQ(tableRows("附属L5档距5"), (std::vector<Row>{{"1", "100", "0."}, {"2", "", ""}}));
}

}  // namespace

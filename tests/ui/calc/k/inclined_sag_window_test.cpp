// The inclined-section sag observation window "FormK9" on a real document made from the template:
// opened from the catalogue through the common-data gate, its two pages, the span grid over the
// work table "连倾档距", step 1 and step 2 with their checks, the calculation under the progress
// dialog (its stop, a section that does not settle), the record with the marking offsets and its
// attached table, the record book and the recalculation.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "calc/k/inclined_sag_window.h"
#include "calc/k/k_windows_inclined.h"
#include "common/common_windows.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "session/guarded_application.h"
#include "session/progress_dialog.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::k::InclinedSagWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Row = kesta::test::StoredRow;

// Builds the stored common data the window reads as it opens. The argument picks the design table
// the document supplies: "应力表" leads to the stress frame, "弛度表" to the sag frame. The lowest site
// temperature -10, the interval 10 and the count 2 give the calculated temperatures -10 and 0 ℃,
// so a record has a T1 but no T3.
Fields commonData(const char* kind = "应力表") {
    return {
        {"地线型号", "GJ-35"},           {"地线每米自重(N)", "2.8498"},    {"地线截面积(mm2)", "37.17"},
        {"地线弹性模量(MPa)", "181400"}, {"导线型号", "LGJ-240/30"},     {"导线每米自重(N)", "9.0437"},
        {"导线截面积(mm2)", "275.96"},   {"导线弹性模量(MPa)", "73000"}, {"现场最低温度(℃)", "-10"},
        {"降温补偿度数(℃)", "5"},        {"温度间隔(℃)", "10"},          {"计算次数", "2"},
        {"较低温度(℃)", "-20"},          {"较高温度(℃)", "40"},          {"设计院提供资料", kind},
        {"耐张绝缘子串平均重力(N)", "600"}, {"耐张绝缘子串平均长度(m)", "5"},
    };
}

// Gives null when no line edit has that name, so a caller that goes on to use the pointer has to
// check it or be sure of the name.
QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
// ASSERT_TRUE returns from this helper alone: with an unknown name the box is left unset, a fatal
// failure is recorded and the calling test still runs on. The text goes in through setText, which
// in Qt emits textChanged but not textEdited; tests that need keystrokes use type or typeAll
// instead.
void set(QWidget* w, const QString& name, const QString& text) {
    QLineEdit* b = box(w, name);
    ASSERT_TRUE(b) << name.toStdString();
    b->setText(text);
}

class InclinedSagWindowTest : public CalcFixture<InclinedSagWindow> {
protected:
    // The form is reached through the common-data gate, so the common windows are registered along
    // with the inclined sag window.
    InclinedSagWindowTest()
        : CalcFixture({.form = "FormK9", .key = "K9", .table = "K9倾斜档", .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::k::registerInclinedSagWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    void SetUp() override {
        // The base set-up comes first because it prepares the document that setCommonData then
        // writes to.
        CalcFixture::SetUp();
        // A fatal assertion in the base returns only from the base function, so without this test
        // the set-up would go on with a half-prepared fixture.
        if (HasFatalFailure()) return;
        setCommonData(commonData());
    }

    // Replaces the work table behind the grid and then refreshes the grid, since the rows are
    // written to the database and not through the cells.
    void putWork(InclinedSagWindow* w, const std::vector<Row>& rows) {
        replaceRows("连倾档距", rows);
        w->grid()->refresh();
    }
    // Spans 300 (rising 30), 350 (falling 20), 280 (rising 45) between towers 1 .. 4.
    static std::vector<Row> inclined() {
        // Each row is a tower, the span to the next tower, the height difference over that span
        // and its sign. The last tower has no span after it, so its other cells stay empty: four
        // rows describe three spans.
        return {{"1", "300", "30", "+"}, {"2", "350", "20", "-"}, {"3", "280", "45", "+"}, {"4", "", "", ""}};
    }
    // Sets the section's first and last tower and then the observed span inside it, from the
    // observing tower to the observed one. Changing a tower empties the design ruling span, so
    // this has to come before step 1.
    static void towers(InclinedSagWindow* w, const char* start, const char* end, const char* observing, const char* observed) {
        set(w, "Text开始杆号", start);
        set(w, "Text结束杆号", end);
        set(w, "Text观测杆号", observing);
        set(w, "Text被测杆号", observed);
    }
    // Types a stress table for ruling spans of 200 and 400 m, with 80 and 70 MPa at the lower
    // temperature and 60 and 50 MPa at the higher one. The ruling span 314.483 of inclined() lies
    // between the two.
    static void stressTable(InclinedSagWindow* w) {
        const char* values[][2] = {{"Text_应力表L小", "200"}, {"Text_应力表L大", "400"}, {"Text_σdb低小", "80"},
                                   {"Text_σdb低大", "70"},    {"Text_σdb高小", "60"},    {"Text_σdb高大", "50"}};
        for (const auto& [name, value] : values) set(w, name, value);
    }
    // Through step 1 and step 2 to page 2 with this method.
    InclinedSagWindow* toPage2(const std::vector<Row>& rows, const char* start, const char* end, const char* observing,
                               const char* observed, const QString& method = "平行四边形法") {
        // Returns null if the window did not open, which the tests catch with their own
        // ASSERT_TRUE. The page check below only records a failure, so a window still on page 1 is
        // returned as well.
        InclinedSagWindow* w = openNew();
        if (!w) return nullptr;
        putWork(w, rows);
        towers(w, start, end, observing, observed);
        // Step 1 has to run before step 2, which refuses to go on while the design ruling span is
        // empty. It also fills the empty "Text_代表档距" that step 2 requires.
        w->Cmd_计算1_Click();
        stressTable(w);
        w->Cmd下一步_Click();
        EXPECT_TRUE(w->page2()->isVisible());
        w->findChild<calc::ChoiceList*>("Combo方法")->choose(method);
        return w;
    }
    // Towers 10 .. 20, the section 12 .. 18 observed from 14 to 15.
    static std::vector<Row> tenToTwenty() {
        // Spans cycle through 280, 300 and 320 m and height differences through 0, 5, 10 and 15 m,
        // falling from even towers and rising from odd ones. For t = 14 the span is 280 + 2·20 =
        // 320 and the height 2·5 = 10 with "-", so the observed span 14 to 15 falls 10 m. Tower 20
        // ends the run without a span.
        std::vector<Row> rows;
        for (int t = 10; t <= 20; ++t)
            rows.push_back({std::to_string(t), t < 20 ? std::to_string(280 + (t % 3) * 20) : "",
                            t < 20 ? std::to_string(t % 4 * 5) : "", t % 2 ? "+" : "-"});
        return rows;
    }
    // Copies the cell texts of the top-level items, column by column, so that two lists can be
    // compared with one ==.
    std::vector<std::vector<QString>> listRows(QTreeWidget* l) {
        std::vector<std::vector<QString>> out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            std::vector<QString> row;
            for (int c = 0; c < l->columnCount(); ++c) row.push_back(l->topLevelItem(i)->text(c));
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(InclinedSagWindowTest, OpensThroughTheGateOnPage1WithTheDefaults) {
    InclinedSagWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->page1()->isVisible());
    EXPECT_FALSE(w->page2()->isVisible());
    EXPECT_EQ(text(w, "Combo对象"), "中导线");
    EXPECT_EQ(text(w, "Combo方法"), "平行四边形法");
    EXPECT_TRUE(w->findChild<QWidget*>("Frame应力表")->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>("Frame弛度表")->isVisible());
    EXPECT_EQ(text(w, "Text应力表低温"), "-20");
    EXPECT_EQ(text(w, "Text应力表高温"), "40");
    EXPECT_EQ(w->grid()->dataRows(), 0);
    // The conductor's weight per metre is expected, not the ground wire's 2.8498, in keeping with
    // the default object "中导线".
    EXPECT_DOUBLE_EQ(w->WireWeight, 9.0437);
    EXPECT_TRUE(savingOff(w));
    // Tab runs through the section, the observed span and the design table row by row.
    const char* order[] = {"Text开始杆号", "Text结束杆号", "Combo对象", "Text观测杆号", "Text被测杆号"};
    // Each pair of neighbours is compared through nextInFocusChain, which includes widgets that
    // Tab skips. The test is therefore strict: a widget placed between two of these boxes fails it
    // even if it takes no focus.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(w->findChild<QWidget*>(order[i])->nextInFocusChain(), w->findChild<QWidget*>(order[i + 1])) << order[i];
    // The ruling span leads into the table, then come the shorter span with its low and high
    // temperature stresses and after it the longer span with its own two.
    const char* table[] = {"Text_代表档距", "Text_应力表L小", "Text_σdb低小", "Text_σdb高小", "Text_应力表L大", "Text_σdb低大", "Text_σdb高大"};
    for (std::size_t i = 0; i + 1 < std::size(table); ++i)
        EXPECT_EQ(w->findChild<QWidget*>(table[i])->nextInFocusChain(), w->findChild<QWidget*>(table[i + 1])) << table[i];
}

TEST_F(InclinedSagWindowTest, Step1ShowsTheRulingSpanAndFillsAnEmptyChoice) {
    InclinedSagWindow* w = openNew();
    ASSERT_TRUE(w);
    // For a level section √((300³ + 400³)/700) would give 360.555. The expected 361.535 is larger
    // because the first span rises 60 m, so this case fails if the height differences are left
    // out.
    putWork(w, {{"1", "300", "60", "+"}, {"2", "400", "0", "+"}, {"3", "", "", ""}});
    towers(w, "1", "3", "1", "2");
    w->Cmd_计算1_Click();
    EXPECT_EQ(w->designRulingSpanLabel()->text(), "361.535");
    EXPECT_EQ(text(w, "Text_代表档距"), "361.535");
    grab(w, "inclined_sag_page1");
    // A ruling span typed before the step stays.
    set(w, "Text_代表档距", "350");
    // Only an empty "Text_代表档距" is filled by step 1. The label beside it shows the calculated
    // value, while the typed 350 is the user's choice and must survive a second run.
    w->Cmd_计算1_Click();
    EXPECT_EQ(text(w, "Text_代表档距"), "350");
    // Leaving the grid normalised it: the level span's "0" and the last sign.
    EXPECT_EQ(tableRows("连倾档距")[1][2], "0.");
    EXPECT_EQ(tableRows("连倾档距")[2][3], "");

    // Towers 12 and 12.0.
    putWork(w, {{"12", "300", "5", "+"}, {"13", "300", "5", "+"}, {"12.0", "300", "5", "+"}, {"14", "", "", ""}});
    towers(w, "12", "14", "12", "13");
    dialogs->messages.clear();
    w->Cmd_计算1_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 杆号 12 重复! ");
    EXPECT_EQ(dialogs->messages[0].title, "检验");
    // A changed tower empties the design ruling span: step 2 asks for step 1 again.
    EXPECT_TRUE(w->designRulingSpanLabel()->text().isEmpty());
    dialogs->messages.clear();
    w->Cmd下一步_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请先计算设计代表档距 ");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
}

TEST_F(InclinedSagWindowTest, LevelSectionOfEqualSpansShowsNoOffsets) {
    std::vector<Row> rows;
    // Five towers with four level spans of 300 m: nothing inclines the insulator strings, so each
    // offset has a known answer of zero whatever the stress table says.
    for (int i = 1; i <= 5; ++i) rows.push_back({std::to_string(i), i < 5 ? "300" : "", i < 5 ? "0" : "", "+"});
    InclinedSagWindow* w = toPage2(rows, "1", "5", "2", "3");
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    const auto offsets = listRows(w->list(1));
    // The offset list has a row for each tower after the section's first one, which is the
    // reference with offset zero. Towers 1 to 5 therefore give four rows.
    ASSERT_EQ(offsets.size(), 4u);
    // Column 0 names the tower, so the comparison starts at column 1.
    for (const auto& row : offsets)
        for (std::size_t c = 1; c < row.size(); ++c) EXPECT_EQ(row[c], "0.000");
    // Lists 2 and 3 may differ in an inclined section; with equal level spans they have to agree
    // in every cell.
    EXPECT_EQ(listRows(w->list(2)), listRows(w->list(3)));
    EXPECT_TRUE(saving(w));
    grab(w, "inclined_sag_level");
}

TEST_F(InclinedSagWindowTest, SpanEndAngleWarnsOnASmallIntercept) {
    InclinedSagWindow* w = toPage2(inclined(), "1", "4", "2", "3", "档端角度法");
    ASSERT_TRUE(w);
    dialogs->messages.clear();
    // The intercept "Text异长法a" is still empty here, and the span-end angle method cannot do
    // without it, so the calculation asks for it before anything else.
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入:仪镜与观测端悬挂点之间高差  ");
    set(w, "Text异长法a", "1");
    dialogs->messages.clear();
    // An intercept of 1 m is below the recommended 2.818 m. This is advice and not a refusal: the
    // results are still shown and saving is enabled.
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    // The first sag at -10 ℃ is 6.908 m: 0.408 times it is 2.818.
    EXPECT_EQ(dialogs->messages[0].text, " 视线切点位置超出推荐范围,  观测端垂直截距不宜小于最大弛度的0.408倍=2.818");
    EXPECT_EQ(dialogs->messages[0].title, "参数检查");
    EXPECT_TRUE(saving(w));
    // θ = arctan((4√(1·6.908) - 4·6.908 - 20)/350) = -6.0537°.
    EXPECT_EQ(w->list(2)->topLevelItem(1)->text(2), "-06°03′13″");
    grab(w, "inclined_sag_angle");
}

TEST_F(InclinedSagWindowTest, StopLeavesTheListsEmptyAndSavingDisabled) {
    InclinedSagWindow* w = toPage2(inclined(), "1", "4", "2", "3");
    ASSERT_TRUE(w);
    bool sawDialog = false;
    // The timer is queued before the calculation starts and fires when events are next processed.
    // Cmd计算_Click does not return until the run has ended, so the stop button has to be clicked
    // from within that run.
    QTimer::singleShot(0, [&] {
        // current() is null when no dialog is up. The flag is set only inside this branch, so the
        // test cannot pass by finding no dialog and having stopped nothing.
        if (ProgressDialog* d = ProgressDialog::current()) {
            sawDialog = true;
            d->findChild<QPushButton*>("Cmd_停止")->click();
        }
    });
    w->Cmd计算_Click();
    flush();
    EXPECT_TRUE(sawDialog);
    // A stopped run must leave no partial rows: results for some temperatures could otherwise be
    // taken for a full calculation and saved.
    EXPECT_EQ(w->list(2)->topLevelItemCount(), 0);
    EXPECT_EQ(w->list(1)->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
}

// Spans of 1E40 m make the design ruling span 45 characters long, beyond the 30 of the record's
// "代表档距(m)" it may become: step 1 ends with the run-time message and shows nothing.
TEST_F(InclinedSagWindowTest, Step1NeverShowsARulingSpanTooLongForItsField) {
    InclinedSagWindow* w = openNew();
    ASSERT_TRUE(w);
    // Two equal level spans have that same span as their ruling span, here 1E40. Written out it
    // has 41 digits, a point and three decimals, which makes the 45 characters.
    putWork(w, {{"1", "1E40", "0", "+"}, {"2", "1E40", "0", "+"}, {"3", "", "", ""}});
    towers(w, "1", "3", "1", "2");
    dialogs->messages.clear();
    w->Cmd_计算1_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续!");
    EXPECT_TRUE(w->designRulingSpanLabel()->text().isEmpty());
    EXPECT_TRUE(text(w, "Text_代表档距").isEmpty());
    EXPECT_TRUE(savingOff(w));
    // Spans of 1E20 m: a ruling span of 25 characters, which the field holds.
    putWork(w, {{"1", "1E20", "0", "+"}, {"2", "1E20", "0", "+"}, {"3", "", "", ""}});
    dialogs->messages.clear();
    w->Cmd_计算1_Click();
    ASSERT_TRUE(dialogs->messages.empty());
    // Only the first 16 digits are compared, since a double carries about that many and the cubes
    // and the root may disturb the rest. The length still follows exactly: 21 digits, a point and
    // three decimals are 25.
    EXPECT_TRUE(w->designRulingSpanLabel()->text().startsWith("1000000000000000"));
    EXPECT_EQ(w->designRulingSpanLabel()->text().size(), 25);
    EXPECT_EQ(text(w, "Text_代表档距"), w->designRulingSpanLabel()->text());
}

TEST_F(InclinedSagWindowTest, ASlackSectionEndsWithTheFailureMessage) {
    setCommonData(commonData());
    std::vector<Row> rows;
    const char* heights[] = {"150", "120", "160", "140", "170", "130"};
    // Seven towers bound six spans of 1000 m that rise and fall in turn by 120 to 170 m. The i < 7
    // test also keeps heights[i - 1] within its six entries.
    for (int i = 1; i <= 7; ++i)
        rows.push_back({std::to_string(i), i < 7 ? "1000" : "", i < 7 ? heights[i - 1] : "", i % 2 ? "+" : "-"});
    InclinedSagWindow* w = openNew();
    ASSERT_TRUE(w);
    putWork(w, rows);
    towers(w, "1", "7", "2", "3");
    w->Cmd_计算1_Click();
    // The table runs from 200 to 2000 m so that a ruling span near 1000 m passes step 2 and the
    // failure is left to the calculation. The stresses are very low: 9.0437 N/m over 275.96 mm² at
    // 25 MPa and 1000 m is a parabolic sag of about 0.03277·1000²/(8·25) = 164 m.
    const char* values[][2] = {{"Text_应力表L小", "200"}, {"Text_应力表L大", "2000"}, {"Text_σdb低小", "30"},
                               {"Text_σdb低大", "20"},    {"Text_σdb高小", "25"},     {"Text_σdb高大", "15"}};
    for (const auto& [name, value] : values) set(w, name, value);
    w->Cmd下一步_Click();
    ASSERT_TRUE(w->page2()->isVisible());
    dialogs->messages.clear();
    w->Cmd计算_Click();
    flush();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续!");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    // A run that fails has to clean up like one that was stopped: the window takes input again,
    // the progress dialog is gone and there is nothing to save.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_TRUE(savingOff(w));
}

TEST_F(InclinedSagWindowTest, SavesTheSectionOffsetsAndReopensForRecalculation) {
    // The section 12 to 18 is only part of the table of towers 10 to 20, so the test can tell the
    // section's rows from the ones outside it.
    InclinedSagWindow* w = toPage2(tenToTwenty(), "12", "18", "14", "15", "异长法");
    ASSERT_TRUE(w);
    set(w, "Text异长法a", "5");
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("倾-1");
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    const Fields r = record("倾-1");
    // A record that was not stored comes back empty, and at() would then throw on the first field;
    // the assertion ends the test with a clear failure instead.
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.at("观测方法"), "异长法");
    EXPECT_EQ(r.at("观测端垂直截距(m)"), "5");
    EXPECT_EQ(r.at("T1(℃)"), "-10");
    // Two temperatures were calculated, -10 and 0 ℃, so the third column stays null and does not
    // hold an empty text or a zero.
    EXPECT_EQ(r.at("T3(℃)"), std::nullopt);
    EXPECT_TRUE(r.at("b2(m)").has_value());
    // Columns that belong to another method or to the other kind of design table are null: the
    // unequal-length method gives b values and no angle, and this document has a stress table and
    // no sag table.
    EXPECT_EQ(r.at("θ1"), std::nullopt);
    EXPECT_EQ(r.at("弛度表中较大档距 L大(m)"), std::nullopt);
    EXPECT_EQ(r.at("应力表中较大档距 L大(m)"), "400");
    const long long seq = std::stoll(*r.at("序号"));
    // The attached table's name ends in the record's sequence number, which is what ties the span
    // rows to their record.
    const std::vector<Row> attached = tableRows("附属K9连倾档距" + std::to_string(seq));
    // The whole work table is kept with the record, towers outside the section included, so that a
    // recalculation can restore it in full.
    ASSERT_EQ(attached.size(), 11u);
    // Columns 0 to 3 repeat the grid's input and the offsets begin at column 4. Rows start at
    // tower 10, so tower t is row t - 10.
    for (int t : {10, 11, 19, 20})
        for (int c = 4; c < 14; ++c) EXPECT_EQ(attached[static_cast<std::size_t>(t - 10)][static_cast<std::size_t>(c)], std::nullopt) << t;
    // Row 2 is tower 12, the start of the section. It has an explicit zero for each of the two
    // temperatures and null for the third, unlike towers outside the section, which have null
    // throughout.
    EXPECT_EQ(attached[2][4], "0.000");
    EXPECT_EQ(attached[2][5], "0.000");
    EXPECT_EQ(attached[2][6], std::nullopt);
    for (int t = 13; t <= 18; ++t) EXPECT_TRUE(attached[static_cast<std::size_t>(t - 10)][4].has_value()) << t;
    // The record book's two reports bind only fields the tables have.
    for (const char* report : {"ReportK9", "Report连倾档距"})
        EXPECT_TRUE(records::missingBoundFields(*records::findReport(report)).empty()) << report;

    // Recalculation: the span table comes back, step 1 and 2 run again, the save edits the record.
    InclinedSagWindow* again = recalculate("倾-1");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->grid()->dataRows(), 11);
    EXPECT_EQ(text(again, "Combo方法"), "异长法");
    EXPECT_EQ(text(again, "Text异长法a"), "5");
    EXPECT_EQ(text(again, "Text_σdb高大"), "50");
    // The restored inputs alone do not allow a save; steps 1 and 2 and the calculation have to run
    // again first.
    EXPECT_TRUE(savingOff(again));
    again->Cmd_计算1_Click();
    again->Cmd下一步_Click();
    ASSERT_TRUE(again->page2()->isVisible());
    // Another method is chosen on purpose: the fields that only the unequal-length method fills
    // must then be cleared in the same record.
    again->findChild<calc::ChoiceList*>("Combo方法")->choose("平行四边形法");
    again->Cmd计算_Click();
    ASSERT_TRUE(saving(again));
    QTest::mouseClick(again->saveButton(3), Qt::LeftButton);
    flush();
    // The save went into the existing record; a second one would make the count 2.
    EXPECT_EQ(recordCount(), 1);
    const Fields edited = record("倾-1");
    EXPECT_EQ(edited.at("观测方法"), "平行四边形法");
    // These held values after the first save. Null shows that the edit also writes the fields that
    // no longer apply, so no intercept from the old method stays beside the new one.
    EXPECT_EQ(edited.at("b1(m)"), std::nullopt);
    EXPECT_EQ(edited.at("观测端垂直截距(m)"), std::nullopt);
    // The work table is emptied by the save; the spans live on in the record's attached table.
    EXPECT_EQ(tableRows("连倾档距").size(), 0u);
}

TEST_F(InclinedSagWindowTest, DuplicateIdentifierStoresNothingAndALongImportIsRefused) {
    addRecord(1, "倾-1", {});
    InclinedSagWindow* w = toPage2(inclined(), "1", "4", "2", "3");
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 2, "倾-1", " 不能有重复编号 ");
    // The refused record would have been number 2, after the stored number 1. Its attached table
    // must not exist either, or it would be left without a record.
    EXPECT_FALSE(db().hasTable("附属K9连倾档距2"));

    // A run of 120 towers is not taken: the work table keeps its four rows.
    w->Cmd上一步_Click();
    putCommonSpans(120);
    dialogs->messages.clear();
    importSpans(w->importButton(), 120);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 导出的档距有 120 行,档距表最多 100 行,未导入。 ");
    // The refusal has to come before the old rows are deleted; otherwise the user would lose the
    // four towers without getting the new ones.
    EXPECT_EQ(tableRows("连倾档距").size(), 4u);
    // A run of 20 is.
    importSpans(w->importButton(), 20);
    EXPECT_EQ(tableRows("连倾档距").size(), 20u);
    // The import also fills the section's ends, from the first and the last tower of the run.
    EXPECT_EQ(text(w, "Text开始杆号"), "0001");
    EXPECT_EQ(text(w, "Text结束杆号"), "0020");
}

// Page 1 filled from an imported span run and step 1 calculated, the design table typed: a box of
// step 2 that holds a number beyond the range of numbers, or below it, ends "下一步 >>" with a
// message and page 1 stays; no exception leaves the handler.
TEST_F(InclinedSagWindowTest, Step2EndsAnUnusableNumberWithAMessage) {
    InclinedSagWindow* w = openNew();
    ASSERT_TRUE(w);
    putCommonSpans(5);
    importSpans(w->importButton(), 5);
    ASSERT_EQ(text(w, "Text结束杆号"), "0005");
    set(w, "Text观测杆号", "0002");
    set(w, "Text被测杆号", "0003");
    // The buttons are clicked with the mouse here, so the handlers run through Qt's event
    // delivery, where an exception that gets out of one is counted by stoppedExceptions.
    QTest::mouseClick(w->step1Button(), Qt::LeftButton);
    ASSERT_FALSE(w->designRulingSpanLabel()->text().isEmpty());
    const std::vector<std::pair<const char*, const char*>> table = {
        {"Text_应力表L小", "50"}, {"Text_应力表L大", "400"}, {"Text_σdb低小", "80"},
        {"Text_σdb低大", "70"},   {"Text_σdb高小", "60"},    {"Text_σdb高大", "50"}};
    typeAll(w, table);
    // Kept to show at the end that step 1's ruling span came back unchanged after its box had been
    // overwritten.
    const QString ruling = text(w, "Text_代表档距");
    struct Case {
        const char* box;
        const char* tiny;  // the box's own check, for a number that reads as 0
        const char* tinyTitle;
        ui::Icon tinyIcon;
        bool overflowReadsAsZero;  // the box's change keeps 0 for a number beyond the range
    };
    // A number too small to represent reads as 0 and meets the box's own missing-value message.
    // One too large does the same in the two span boxes, whose change handler keeps 0, but gives
    // the general data message in the ruling span and stress boxes.
    const Case cases[] = {
        {"Text_代表档距", " 请输入: 计算选定代表档距 ", "缺少参数", ui::Icon::None, false},
        {"Text_应力表L小", " 请在应力表中输入: 较小代表档距 ", "缺参数", ui::Icon::Information, true},
        {"Text_应力表L大", " 请在应力表中输入: 较大代表档距 ", "缺参数", ui::Icon::Information, true},
        {"Text_σdb低小", " 请在应力表中输入: 低温小代表档距对应应力 ", "缺参数", ui::Icon::Information, false},
        {"Text_σdb低大", " 请在应力表中输入: 低温大代表档距对应应力 ", "缺参数", ui::Icon::Information, false},
        {"Text_σdb高小", " 请在应力表中输入: 高温小代表档距对应应力 ", "缺参数", ui::Icon::Information, false},
        {"Text_σdb高大", " 请在应力表中输入: 高温大代表档距对应应力 ", "缺参数", ui::Icon::Information, false},
    };
    for (const Case& c : cases) {
        QLineEdit* b = box(w, c.box);
        ASSERT_TRUE(b) << c.box;
        const QString good = b->text();
        // 1e999 and -1e999 lie beyond the largest double, about 1.8e308, and 1e-999 lies below the
        // smallest one, so the three reach both ends of the range and both signs.
        for (const char* hostile : {"1e999", "-1e999", "1e-999"}) {
            SCOPED_TRACE(std::string(c.box) + " \"" + hostile + "\"");
            b->clear();
            type(b, hostile);
            dialogs->messages.clear();
            // The count is taken before the click and compared after it, so only an exception from
            // this click can fail the case.
            const int stopped = stoppedExceptions();
            QTest::mouseClick(w->nextButton(), Qt::LeftButton);
            flush();
            EXPECT_EQ(stoppedExceptions(), stopped) << "the handler let an exception out";
            if (std::string(hostile) == "1e-999" || c.overflowReadsAsZero)
                expectMessage(c.tiny, c.tinyTitle, c.tinyIcon);
            else
                expectMessage("数据有误,无法继续!", "参数错误", ui::Icon::Information);
            EXPECT_TRUE(w->page1()->isVisible());
            EXPECT_FALSE(w->page2()->isVisible());
            // The good text goes back before the next box is tried; a bad value left here could
            // stop step 2 early and hide the message expected for the following box.
            b->clear();
            type(b, good);
        }
    }
    EXPECT_EQ(text(w, "Text_代表档距"), ruling);
    // The table as typed passes: page 2.
    dialogs->messages.clear();
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    flush();
    // Google Test evaluates the streamed part only when the expectation fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
    EXPECT_TRUE(w->page2()->isVisible());
}

TEST_F(InclinedSagWindowTest, SagTableDocumentShowsItsFrameAndStoresItsTable) {
    // The kind of table is stored before the window opens, because the window chooses its frame
    // and fills the temperatures while opening.
    setCommonData(commonData("弛度表"));
    InclinedSagWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->findChild<QWidget*>("Frame应力表")->isVisible());
    EXPECT_TRUE(w->findChild<QWidget*>("Frame弛度表")->isVisible());
    EXPECT_EQ(text(w, "Text弛度表低温"), "-20");
    EXPECT_EQ(text(w, "Text弛度表高温"), "40");
    putWork(w, inclined());
    towers(w, "1", "4", "2", "3");
    w->Cmd_计算1_Click();
    // The sag table: L大 equal to the chosen ruling span is accepted.
    const char* values[][2] = {{"Text_弛度表L小", "200"}, {"Text_弛度表L大", "314.483"}, {"Text_fdb低小", "2"},
                               {"Text_fdb低大", "4.5"},   {"Text_fdb高小", "2.6"},    {"Text_fdb高大", "5.8"}};
    // With "314.483" as the longer span the ruling span sits exactly on the upper end of the
    // table. Step 2 must accept this, so its comparison has to include the limit.
    for (const auto& [name, value] : values) set(w, name, value);
    dialogs->messages.clear();
    w->Cmd下一步_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(w->page2()->isVisible());
    w->Cmd计算_Click();
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("弛-1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    const Fields r = record("弛-1");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.at("弛度表中较大档距 L大(m)"), "314.483");
    EXPECT_EQ(r.at("较大档距较高温度对应弛度 f大高(m)"), "5.8");
    // The stress columns stay null, the mirror of the stress-table record, while the two design
    // temperatures go to columns that both kinds of table share.
    EXPECT_EQ(r.at("应力表中较大档距 L大(m)"), std::nullopt);
    EXPECT_EQ(r.at("较小档距较低温度应力 σ小低(MPa)"), std::nullopt);
    EXPECT_EQ(r.at("设计资料中较低温度(℃)"), "-20");
    // Observing from tower 2 to tower 3 picks the second span of inclined(), 350 m.
    EXPECT_EQ(r.at("观测档档距(m)"), "350");
}

TEST_F(InclinedSagWindowTest, GridTakesAtMostOneHundredTypedRowsAndTheInterceptLightsTheLowEndSketches) {
    InclinedSagWindow* w = openNew();
    ASSERT_TRUE(w);
    std::vector<Row> rows;
    for (int i = 1; i <= 100; ++i) rows.push_back({std::to_string(i), "100", "1", "+"});
    putWork(w, rows);
    ui::DataGrid* g = w->grid();
    ASSERT_EQ(g->dataRows(), 100);
    // Row 100, counted from zero, is the entry row after the hundred data rows. Text typed there
    // would start row 101, and the table must not take it.
    g->item(100, 0)->setText("101");
    EXPECT_EQ(tableRows("连倾档距").size(), 100u);
    rows.pop_back();
    putWork(w, rows);
    // With 99 rows present the entry row is row 99, and typing there makes the hundredth row.
    // Together with the case above this fixes the limit at exactly 100, inclusive.
    g->item(99, 0)->setText("100");
    EXPECT_EQ(tableRows("连倾档距").size(), 100u);

    // Page 2 with the unequal-length method: the "a" of the two low-end sketches is red while
    // Text异长法a has the focus, blue after it; the high-end ones keep their colour.
    putWork(w, inclined());
    towers(w, "1", "4", "2", "3");
    w->Cmd_计算1_Click();
    stressTable(w);
    w->Cmd下一步_Click();
    w->findChild<calc::ChoiceList*>("Combo方法")->choose("异长法");
    EXPECT_TRUE(w->findChild<QWidget*>("Text异长法a")->isVisible());
    // h = -20: the observing end is the higher one.
    EXPECT_TRUE(w->findChild<QWidget*>("Picture异高")->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>("Picture异低")->isVisible());
    auto colour = [&](const char* name) { return w->findChild<QLabel*>(name)->palette().color(QPalette::WindowText); };
    QLineEdit* a = box(w, "Text异长法a");
    // The colour changes in the focus handling, so events are processed before the labels are
    // read.
    a->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(colour("Label_a(4)"), QColor(255, 0, 0));
    EXPECT_EQ(colour("Label_a(7)"), QColor(255, 0, 0));
    EXPECT_EQ(colour("Label_a(6)"), QColor(0, 0, 255));
    leave(a);
    EXPECT_EQ(colour("Label_a(7)"), QColor(0, 0, 255));
    w->findChild<calc::ChoiceList*>("Combo方法")->choose("平视法");
    // Level sighting needs no intercept, so its box and label go away and a sketch of the new
    // method takes their place.
    EXPECT_FALSE(w->findChild<QWidget*>("Text异长法a")->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>("Label异长a")->isVisible());
    EXPECT_TRUE(w->findChild<QWidget*>("Picture平视高")->isVisible());
    // Back to page 1: nothing is cleared.
    w->Cmd上一步_Click();
    EXPECT_TRUE(w->page1()->isVisible());
    EXPECT_TRUE(w->nextButton()->isEnabled());
    // Still the value from step 1: going back must not make the user repeat it.
    EXPECT_EQ(text(w, "Text_代表档距"), "314.483");
}

TEST_F(InclinedSagWindowTest, RecordBookPrintsTheRecordsAndTheRecordsSpanTable) {
    InclinedSagWindow* w = toPage2(tenToTwenty(), "12", "18", "14", "15", "平视法");
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    // The first row of the offset list is tower 13, because the section's start, tower 12, is not
    // listed. Column 1 is its offset at the first temperature, kept here to be looked for in the
    // printed table.
    const QString thirteen = w->list(1)->topLevelItem(0)->text(1);
    w->identifierBox()->setText("倾-7");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(recordCount(), 1);

    // The record book with its printing, previews laid out but not shown.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "倾-7");
    const BookPrints prints = pressPrintButtons(b, {"print1", "print3"});
    const auto& shownReports = prints.reports;
    // The count is asserted before the entries are indexed, so a print that did not happen ends
    // the test and does not read past the end.
    ASSERT_EQ(shownReports.size(), 2u);
    EXPECT_EQ(shownReports[0].first, "ReportK9");
    EXPECT_NE(shownReports[0].second.find("倾-7"), std::string::npos);
    EXPECT_NE(shownReports[0].second.find("平视法"), std::string::npos);
    EXPECT_EQ(shownReports[1].first, "Report连倾档距");
    // The attached table: tower 13 with its offset at the first temperature.
    EXPECT_NE(shownReports[1].second.find("|13|"), std::string::npos);
    // The separators on both sides make the match cover a whole cell, so a longer number that
    // merely contains these digits does not count.
    EXPECT_NE(shownReports[1].second.find("|" + thirteen.toStdString() + "|"), std::string::npos);
    b->close();
    flush();
}

}  // namespace

// The multi-section window "FormL4" on a real document made from the template: opened from the
// catalogue through the common-data gate, the choice of two or three sections, the two presses
// of its compute button with their checks, the span grid over "档距" with the import, the record
// with its attached table "附属L4档距" & 序号 in one transaction, the record book with its
// span-table report and the recalculation.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "calc/l/l_windows_multi_section.h"
#include "calc/l/multi_section_window.h"
#include "common/common_windows.h"
#include "platform/print/printer.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::l::MultiSectionWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Row = kesta::test::StoredRow;
using Rows = std::vector<std::vector<QString>>;

// Goes to the fixture as the record table; the span rows of a record lie in "附属L4档距" plus its 序号
// instead.
const char* const Table = "L4多段张紧";

// The conductor w = 10 N/m, A = 400 mm², E = 60000 MPa; the site temperatures -10, -5, … ℃ are
// worked at -15, -10, … ℃; the design table's temperatures are -10 and 40 ℃.
Fields commonData(const char* count, const char* kind = "应力表") {
    // The count sets how many site temperatures are worked, starting at -10 ℃ in steps of 5: "4"
    // ends at 5 ℃ and "10" at 35 ℃. The kind is passed in because "弛度表" makes the window show an
    // extra hint beside the stresses.
    return {
        {"地线型号", "GJ-35"},         {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
        {"地线弹性模量(MPa)", "181400"}, {"导线型号", "样线"},        {"导线每米自重(N)", "10"},
        {"导线截面积(mm2)", "400"},    {"导线弹性模量(MPa)", "60000"}, {"现场最低温度(℃)", "-10"},
        {"降温补偿度数(℃)", "5"},      {"温度间隔(℃)", "5"},         {"计算次数", count},
        {"较低温度(℃)", "-10"},        {"较高温度(℃)", "40"},        {"设计院提供资料", kind},
    };
}

// Poles 1 … 7: the spans (300, 0), (400, 40), (350, 0), (250, 20), (500, 30), (450, 0) to the
// next pole; the last row's span lies outside every run.
std::vector<Row> sevenPoles() {
    return {{"1", "300", "0"}, {"2", "400", "40"}, {"3", "350", "0"}, {"4", "250", "20"},
            {"5", "500", "30"}, {"6", "450", "0"},  {"7", "999", "99"}};
}
// The same once the grid has normalised them (a zero below one reads "0.").
std::vector<Row> sevenPolesNormalised() {
    return {{"1", "300", "0."}, {"2", "400", "40"}, {"3", "350", "0."}, {"4", "250", "20"},
            {"5", "500", "30"}, {"6", "450", "0."}, {"7", "999", "99"}};
}

// ΔL of the three sections at the site temperatures -10 … 35 ℃ (worked at -15 … 30 ℃), with
// 60 / 40 MPa for section 1, 63 / 42 for section 2, 58 / 38 for section 3 and 61 / 41 for the
// whole run at -10 / 40 ℃; worked out by hand from the catenary lengths of the spans.
const char* const Temperatures[10] = {"-10", "-5", " 0", " 5", " 10", " 15", " 20", " 25", " 30", " 35"};
const char* const First[10] = {"0.031", "0.033", "0.035", "0.038", "0.041", "0.044", "0.048", "0.053", "0.059", "0.065"};
const char* const Second[10] = {"-0.045", "-0.046", "-0.046", "-0.046", "-0.047",
                                "-0.047", "-0.048", "-0.049", "-0.050", "-0.051"};
const char* const Third[10] = {"0.193", "0.208", "0.226", "0.245", "0.269", "0.295", "0.327", "0.364", "0.407", "0.459"};

Rows expectedRows(int sections, int n) {
    Rows rows;
    for (int k = 0; k < n; ++k) {
        // The list shows the numbers with their units, while the record stores them bare, so the
        // units are added here and the tables above serve both. The temperatures keep their
        // leading space, as the comparison is by text.
        std::vector<QString> row = {QString(Temperatures[k]) + "℃", QString(First[k]) + "m", QString(Second[k]) + "m"};
        // The first two columns are the same for two and three sections, because the tests type
        // the same stresses in both cases; the third section only adds a column.
        if (sections == 3) row.push_back(QString(Third[k]) + "m");
        rows.push_back(row);
    }
    return rows;
}

// A calculation takes two presses of one button: the first measures the ruling spans from poles
// and span rows, the second works out the length changes from the stresses. openMeasured brings a
// window to the point between them. The expected record is put together from headFields and
// families in the order of the table's fields.
class MultiSectionWindowTest : public CalcFixture<MultiSectionWindow> {
protected:
    MultiSectionWindowTest()
        : CalcFixture({.form = "FormL4", .key = "L4", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerMultiSectionWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    // Four site temperatures are the default and keep most expectations short. A test that needs
    // another number sets the common data again before opening the window.
    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(commonData("4"));
    }

    // Empties the work table row by row, then adds the new rows with their cells by position; a
    // cell without a value is left unset. An empty list therefore leaves an empty table, which one
    // of the checks needs. The grid is refreshed last so that it shows the new rows.
    void putWork(MultiSectionWindow* w, const std::vector<Row>& rows) {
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
    // The assertion ends only this helper. A missing box is reported by name, and the calling test
    // carries on.
    static void set(QWidget* w, const QString& name, const QString& text) {
        auto* b = w->findChild<QLineEdit*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        b->setText(text);
    }
    static QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
    // Asks whether the widget would show if w itself were shown, so the answer does not depend on
    // the state of the window. A name that is not found counts as not visible.
    static bool visible(QWidget* w, const QString& name) {
        QWidget* c = w->findChild<QWidget*>(name);
        return c && c->isVisibleTo(w);
    }
    // In each pair the stress at the lower temperature is the greater one, as the second press
    // demands. The boxes of the third section are filled even when two sections are chosen and the
    // boxes are hidden; their values turn up in the saved record.
    static void fillStresses(MultiSectionWindow* w) {
        const std::pair<const char*, const char*> values[] = {
            {"Text高温对应力1", "40"}, {"Text低温对应力1", "60"}, {"Text高温对应力2", "42"}, {"Text低温对应力2", "63"},
            {"Text高温对应力3", "38"}, {"Text低温对应力3", "58"}, {"Text高温对应力全", "41"}, {"Text低温对应力全", "61"},
        };
        for (const auto& [name, value] : values) set(w, name, value);
    }
    // A new calculation of m sections over the seven poles, through the first press.
    MultiSectionWindow* openMeasured(int sections = 2) {
        MultiSectionWindow* w = openNew();
        if (!w) return nullptr;
        // Option 1 stands for two sections and option 2 for three. The choice is made before the
        // poles are typed, since changing it later throws the window back to the first press.
        if (sections == 3) w->sectionChoice()->choose(2);
        putWork(w, sevenPoles());
        set(w, "Text开始杆号", "1");
        set(w, "Text结束杆号1", "3");
        set(w, "Text结束杆号2", "5");
        if (sections == 3) set(w, "Text结束杆号3", "7");
        // The first press needs the rows and the poles, so they come before it. The stresses come
        // after it, once the window has moved on to the second step and shows their frame.
        w->Cmd计算_Click();
        EXPECT_EQ(w->calculateButton()->text(), "进行计算");
        fillStresses(w);
        w->wireList()->choose("左导线");
        return w;
    }
    // Takes as many cells as the list has columns, so a comparison with expectedRows also catches
    // a column for the third section that is missing or left over.
    static Rows listRows(MultiSectionWindow* w) {
        Rows rows;
        for (int i = 0; i < w->resultList()->topLevelItemCount(); ++i) {
            std::vector<QString> row;
            for (int c = 0; c < w->resultList()->columnCount(); ++c) row.push_back(w->resultList()->topLevelItem(i)->text(c));
            rows.push_back(row);
        }
        return rows;
    }
    // Indexes 0 to 2 are the sections and 3 is the whole run. With two sections the text at index
    // 2 is empty.
    static std::vector<QString> rulingSpans(MultiSectionWindow* w) {
        std::vector<QString> spans;
        for (int j = 0; j < 4; ++j) spans.push_back(w->rulingSpanBox(j)->text());
        return spans;
    }
    // The record's fields before the families.
    static test::FieldList headFields(int sections, const char* spans3, const char* pole3 = "7") {
        // Some values do not follow the number of sections: the third section's stresses 38 and 58
        // and its end pole stay in their hidden boxes and are stored as they stand. Its ruling
        // span is passed in, as it is blank for two sections. The upper table temperature is
        // padded to " 40", like the site temperatures.
        return {
            {"耐张段起始杆号", "1"},
            {"第一段末端杆号", "3"},
            {"第二段末端杆号", "5"},
            {"第三段末端杆号", pole3},
            {"第一段代表档距(m)", "360.322"},
            {"第二段代表档距(m)", "312.400"},
            {"第三段代表档距(m)", spans3},
            {"全段代表档距(m)", sections == 3 ? "403.122" : "339.011"},
            {"张紧对象", "左导线"},
            {"设计资料中较低温度(℃)", "-10"},
            {"设计资料中较高温度(℃)", " 40"},
            {"降温补偿度数(℃)", "5"},
            {"连续段数", sections == 3 ? "3" : "2"},
            {"第一段高温对应应力(MPa)", "40"},
            {"第一段低温对应应力(MPa)", "60"},
            {"第二段高温对应应力(MPa)", "42"},
            {"第二段低温对应应力(MPa)", "63"},
            {"第三段高温对应应力(MPa)", "38"},
            {"第三段低温对应应力(MPa)", "58"},
            {"全段高温对应应力(MPa)", "41"},
            {"全段低温对应应力(MPa)", "61"},
        };
    }
    // The families for i = 1 … 10: the first n members written, the rest Null.
    static test::FieldList families(int sections, int n) {
        // All ten members are listed whatever n is, because the unused ones have to be Null and
        // not merely absent. For four temperatures and two sections, T5 and what follows are Null,
        // and so is the third section's value in each member.
        test::FieldList out;
        for (int i = 1; i <= 10; ++i) {
            const std::string k = std::to_string(i);
            const bool on = i <= n;
            out.emplace_back("T" + k + "(℃)", on ? Temperatures[i - 1] : "<null>");
            out.emplace_back("第一段△L" + k + "(m)", on ? First[i - 1] : "<null>");
            out.emplace_back("第二段△L" + k + "(m)", on ? Second[i - 1] : "<null>");
            out.emplace_back("第三段△L" + k + "(m)", on && sections == 3 ? Third[i - 1] : "<null>");
        }
        return out;
    }
    static test::FieldList concat(test::FieldList a, const test::FieldList& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // Counts the family fields that hold a value, recognised by a leading T or by △L in the name.
    // Ten temperatures with three sections give 10 × 4 = 40, four with two sections give 4 × 3 =
    // 12.
    static int written(const test::FieldList& fields) {
        int n = 0;
        for (const auto& [name, value] : fields)
            if (value != "<null>" && (name.rfind("T", 0) == 0 || name.find("△L") != std::string::npos)) ++n;
        return n;
    }
};

// ---- from the catalogue to the recalculation -------------------------------------------------------

TEST_F(MultiSectionWindowTest, ThreeSectionsFromTheCatalogueThroughTheRecordBookToATwoSectionRecalculation) {
    // Set before the window opens, so that the calculation works all ten temperatures the record
    // has room for.
    setCommonData(commonData("10"));
    MultiSectionWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L4")->text(0) + " - " + path + " - 新计算");
    // A new calculation: two sections, the first press due, nothing measured.
    EXPECT_TRUE(w->sectionChoice()->button(1)->isChecked());
    EXPECT_FALSE(w->sectionChoice()->button(2)->isChecked());
    EXPECT_EQ(w->SectionCount, 2);
    for (const char* third : {"Label段3", "Text结束杆号3", "Label应力3", "Text低温对应力3", "Text高温对应力3"})
        EXPECT_FALSE(visible(w, third)) << third;
    EXPECT_FALSE(w->stressFrame()->isVisibleTo(w));
    EXPECT_FALSE(visible(w, "Label代表档距"));
    EXPECT_FALSE(visible(w, "Text代表档距1"));
    EXPECT_EQ(w->calculateButton()->text(), "下一步");
    EXPECT_EQ(box(w, "Text应力表低温")->text(), "-10");
    EXPECT_EQ(box(w, "Text应力表高温")->text(), "40");
    EXPECT_FALSE(w->findChild<QWidget*>("Label_提示")->isVisibleTo(w->stressFrame()));
    EXPECT_EQ(w->findChild<QLabel*>("Label注")->text(), "注:全段结束杆号对应参数不参与计算");
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormL4-new");

    // Three sections, the first press: the four ruling spans.
    w->sectionChoice()->button(2)->click();
    EXPECT_EQ(w->SectionCount, 3);
    EXPECT_TRUE(visible(w, "Text结束杆号3"));
    EXPECT_TRUE(visible(w, "Label段3"));
    putWork(w, sevenPoles());
    set(w, "Text开始杆号", "1");
    set(w, "Text结束杆号1", "3");
    set(w, "Text结束杆号2", "5");
    set(w, "Text结束杆号3", "7");
    // A marker in the clipboard: the first press must leave it alone, and the second replaces it
    // with the trace of the calculation.
    QApplication::clipboard()->setText("before");
    w->Cmd计算_Click();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(rulingSpans(w), (std::vector<QString>{"360.322", "312.400", "476.926", "403.122"}));
    for (const char* shownAfter : {"Label代表档距", "Text代表档距1", "Text代表档距3", "Text代表档距全"})
        EXPECT_TRUE(visible(w, shownAfter)) << shownAfter;
    EXPECT_TRUE(w->stressFrame()->isVisibleTo(w));
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    // The second press: ten site temperatures, three sections.
    fillStresses(w);
    w->wireList()->choose("左导线");
    // "左导线" is no wire of the common data by that name; it takes the values stored for "导线", whose
    // modulus is 60000 MPa.
    EXPECT_DOUBLE_EQ(w->WireData.modulus, 60000);
    w->Cmd计算_Click();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(listRows(w), expectedRows(3, 10));
    const QStringList headings = {"现场温度", "第一段△L1", "第二段△L2", "第三段△L3"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(w->resultList()->headerItem()->text(c), headings[c]);
    EXPECT_TRUE(saving(w));
    const QString trace = QApplication::clipboard()->text();
    // The trace holds the temperatures less the compensation of 5 ℃. Entry 2 belongs to the site
    // temperature -5 ℃ and reads -10, entry 10 belongs to 35 ℃ and reads 30. It begins with entry
    // 2, and there is no entry 1.
    EXPECT_TRUE(trace.startsWith("实际温度_2=-10.000; ")) << trace.toStdString();
    EXPECT_FALSE(trace.contains("实际温度_1="));
    // The stress at each temperature lies on the straight line through the two table values.
    // Section 1 falls from 60 MPa at -10 ℃ to 40 at 40 ℃, or 0.4 per degree, so -15 ℃ gives 60 + 5
    // × 0.4 = 62. Section 2 falls by 0.42 per degree and gives 65.1, section 3 gives 60 and the
    // whole run 63.
    EXPECT_TRUE(trace.contains("实际温度_10=30.000; \r; \r; 实际应力_1(段1)=62.000; 实际应力_1(段2)=65.100; "
                               "实际应力_1(段3)=60.000; 实际应力_1(全)=63.000; "));
    EXPECT_TRUE(trace.endsWith("线长调整量_10(段2)=-0.051; 线长调整量_10(段3)=0.459; ")) << trace.toStdString();
    EXPECT_EQ(w->traceBox()->text(), "");
    grab(w, "FormL4-results");

    // A stress change clears the results only; the ruling spans stay.
    set(w, "Text低温对应力全", "61.0");
    // 61.0 is the same number as 61, so it is the edit that clears the results and not a different
    // value. The button keeps its caption, and one press is enough to get them back.
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    set(w, "Text低温对应力全", "61");
    w->Cmd计算_Click();
    EXPECT_EQ(listRows(w), expectedRows(3, 10));

    // Saved: 40 family fields.
    w->identifierBox()->setText("甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    long long seq = 0;
    const test::FieldList stored = storedFields("甲", &seq);
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(stored, concat(headFields(3, "476.926"), families(3, 10)));
    EXPECT_EQ(written(stored), 40);
    // The attached table holds the spans as the grid rewrote them, so a height difference typed as
    // 0 comes back as "0.".
    EXPECT_EQ(tableRows("附属L4档距1"), sevenPolesNormalised());
    // The record book, opened on the new record, has put its rows into the work table.
    EXPECT_EQ(tableRows("档距"), sevenPolesNormalised());

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("全段代表档距(m)"), "403.122");
    EXPECT_EQ(fields.at("第三段△L10(m)"), "0.459");
    ASSERT_TRUE(b->picGrid()->isVisibleTo(b));
    EXPECT_EQ(b->grid()->rowCount(), 7);

    // Its span table as a report.
    dialogs->messages.clear();
    const auto reports = pressPrintButtons(b, {"print3"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Report档距");
    for (const char* cell : {"|350|", "|450|", "|999|"})
        EXPECT_NE(reports[0].second.find(cell), std::string::npos) << cell << " in " << reports[0].second;
    dialogs->messages.clear();

    // Reopened after the common line data changed: four site temperatures now.
    setCommonData(commonData("4"));
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), node("L4")->text(0) + " - " + path + " - 甲");
    EXPECT_TRUE(w->sectionChoice()->button(2)->isChecked());
    // The stored ruling spans take the place of the first press, so the window opens at the
    // second. The length changes are not reloaded, which is why the list is empty and saving is
    // off.
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(rulingSpans(w), (std::vector<QString>{"360.322", "312.400", "476.926", "403.122"}));
    EXPECT_TRUE(visible(w, "Text代表档距3"));
    EXPECT_TRUE(w->stressFrame()->isVisibleTo(w));
    EXPECT_EQ(box(w, "Text结束杆号3")->text(), "7");
    EXPECT_EQ(box(w, "Text低温对应力3")->text(), "58");
    EXPECT_EQ(box(w, "Text编号")->text(), "甲");
    EXPECT_EQ(w->wireList()->chosenText(), "左导线");
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(tableRows("档距"), sevenPolesNormalised());
    grab(w, "FormL4-reopened");
    w->Cmd计算_Click();
    EXPECT_EQ(listRows(w), expectedRows(3, 4));

    // Down to two sections: back to the first press; the stresses stay.
    w->sectionChoice()->button(1)->click();
    // The whole run now ends at a different pole, so ruling spans measured for three sections no
    // longer hold. The typed stresses do not depend on that and stay in their hidden frame.
    EXPECT_EQ(w->calculateButton()->text(), "下一步");
    EXPECT_EQ(rulingSpans(w), (std::vector<QString>{"", "", "", ""}));
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
    EXPECT_FALSE(w->stressFrame()->isVisibleTo(w));
    EXPECT_EQ(box(w, "Text低温对应力1")->text(), "60");
    set(w, "Text结束杆号2", "5");
    w->Cmd计算_Click();
    // With two sections the run covers poles 1 to 5, and its ruling span drops from 403.122 to
    // 339.011. The first two sections keep their poles and therefore their values.
    EXPECT_EQ(rulingSpans(w), (std::vector<QString>{"360.322", "312.400", "", "339.011"}));
    EXPECT_FALSE(visible(w, "Text代表档距3"));
    w->Cmd计算_Click();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(listRows(w), expectedRows(2, 4));
    EXPECT_EQ(w->resultList()->columnCount(), 3);
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(shown(), nullptr);
    // Saving a recalculation writes over the same record, and its attached table keeps the number
    // 1.
    EXPECT_EQ(recordCount(), 1);
    // The hidden third-section boxes are written as they stand; no member of "第三段△L" and none
    // beyond the fourth temperature keeps what the earlier calculation stored.
    const test::FieldList edited = storedFields("甲");
    EXPECT_EQ(edited, concat(headFields(2, ""), families(2, 4)));
    EXPECT_EQ(written(edited), 12);
    EXPECT_EQ(tableRows("附属L4档距1"), sevenPolesNormalised());
}

// ---- the checks ----------------------------------------------------------------------------------------

TEST_F(MultiSectionWindowTest, ChecksOfBothPressesWithMessageTitleAndFocus) {
    struct Case {
        const char* name;
        int sections;
        std::vector<Row> rows;
        const char *end1, *end3;
        bool measured;  // the second press
        std::function<void(MultiSectionWindow*)> change;
        QString message, title, focus;
    };
    auto stress = [](const char* name, const char* value) {
        // The name and value are captured by copy, since the returned function runs long after
        // this call has ended.
        return [name, value](MultiSectionWindow* w) { set(w, name, value); };
    };
    // The cases of the second press choose no wire, yet most of them expect a message about a
    // stress. They thereby also show that the stresses are checked before the wire, and "no wire"
    // needs no change of its own. Equal stresses are refused just like reversed ones. The second
    // end pole is always 5, so a third end of 4 lies before it.
    const Case cases[] = {
        {"no first end", 2, sevenPoles(), "", "", false, {}, " 请选择第一段结束杆号 ", "缺少参数", "Text结束杆号1"},
        {"no third end", 3, sevenPoles(), "3", "", false, {}, " 请选择第三段结束杆号 ", "缺少参数", "Text结束杆号3"},
        {"empty table", 2, {}, "3", "", false, {}, " 请在档距表中输入参数 ", "缺参数", "DBGrid"},
        {"a pole twice", 2, {{"1", "300", ""}, {"3", "300", ""}, {"3", "200", ""}, {"5", "", ""}}, "3", "", false, {},
         " 杆号 3 重复! ", "检验", "DBGrid"},
        {"first end not found", 2, sevenPoles(), "9", "", false, {}, " 找不到第一段结束杆号“9” ", "参数错误", ""},
        {"third before second", 3, sevenPoles(), "3", "4", false, {}, " 第三段结束杆号应在第二段结束杆号之后! ",
         "参数错误", "Text结束杆号3"},
        {"an empty span inside the run", 2,
         {{"1", "300", ""}, {"3", "", ""}, {"5", "200", ""}}, "3", "", false, {}, "3 杆档距无效! ", "参数错误",
         "DBGrid"},
        {"σ高1 = σ低1", 2, sevenPoles(), "3", "", true, stress("Text高温对应力1", "60"), " 高温应力应小于低温应力 ",
         "错误参数", "Text高温对应力1"},
        {"σ低2 missing", 2, sevenPoles(), "3", "", true, stress("Text低温对应力2", ""),
         " 请输入:第二段代表档距低温对应应力 ", "缺少参数", "Text低温对应力2"},
        {"σ高3 missing", 3, sevenPoles(), "3", "7", true, stress("Text高温对应力3", "0"),
         " 请输入:第三段代表档距高温对应应力 ", "缺少参数", "Text高温对应力3"},
        {"σ高全 above σ低全", 2, sevenPoles(), "3", "", true, stress("Text高温对应力全", "70"),
         " 高温应力应小于低温应力 ", "错误参数", "Text高温对应力全"},
        {"no wire", 2, sevenPoles(), "3", "", true, {}, " 请选择张紧架空线 ", "缺少参数", "Combo对象"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiSectionWindow* w = openNew();
        ASSERT_TRUE(w);
        if (c.sections == 3) w->sectionChoice()->choose(2);
        putWork(w, c.rows);
        set(w, "Text开始杆号", "1");
        set(w, "Text结束杆号1", c.end1);
        set(w, "Text结束杆号2", "5");
        set(w, "Text结束杆号3", c.end3);
        if (c.measured) {
            // The first press has to succeed here, otherwise the press under test would repeat the
            // checks of the first step and never reach the stresses.
            w->Cmd计算_Click();
            ASSERT_EQ(w->calculateButton()->text(), "进行计算");
            fillStresses(w);
        }
        // Several cases have no change, and calling an empty std::function throws.
        if (c.change) c.change(w);
        // Taken after the change and just before the press, so that a check without a focus target
        // can be shown to have left the focus where it was.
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
        // A failed check does not move the window on or back: the caption still names the press
        // that was refused.
        EXPECT_EQ(w->calculateButton()->text(), c.measured ? "进行计算" : "下一步");
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(MultiSectionWindowTest, RunTimeFailuresStopTheCalculationWithItsMessage) {
    struct Case {
        const char* name;
        bool measured;
        std::function<void(MultiSectionWindow*)> change;
    };
    // These values pass the input checks and fail in the arithmetic or the storage. Equal table
    // temperatures leave nothing to divide by in the stress line, a zero area does the same to
    // weight / area, 1E999 is beyond the range of a double, and an eleventh temperature has no
    // place among the ten members. Some are set on the window's data directly, as no box leads to
    // them.
    const Case cases[] = {
        {"T高 = T低", true, [](MultiSectionWindow* w) { w->Site.tableHigh = w->Site.tableLow; }},
        {"no cross-section", true, [](MultiSectionWindow* w) { w->WireData.area = 0; }},
        {"a stress that overflows", true, [](MultiSectionWindow* w) { set(w, "Text低温对应力2", "1E999"); }},
        {"a pole number that overflows", false, [](MultiSectionWindow* w) { set(w, "Text结束杆号2", "1E999"); }},
        {"more site temperatures than room", true, [](MultiSectionWindow* w) { w->Site.count = 11; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, because the changes spoil its site and wire data for good.
        MultiSectionWindow* w = openMeasured();
        ASSERT_TRUE(w);
        c.change(w);
        QApplication::clipboard()->setText("before");
        dialogs->messages.clear();
        w->Cmd计算_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
        EXPECT_EQ(dialogs->messages[0].title, "参数错误");
        // The failure must leave nothing half done: no rows in the list, no trace in the clipboard
        // and no ruling span that reads as not a number.
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        for (int j = 0; j < 4; ++j) EXPECT_FALSE(w->rulingSpanBox(j)->text().contains("nan", Qt::CaseInsensitive));
        w->close();
        flush();
    }
}

// ---- the span table ----------------------------------------------------------------------------------

TEST_F(MultiSectionWindowTest, AnImportFillsTheStartPoleOnlyAndAlwaysGoesBackToTheFirstPress) {
    putCommonSpans(6);
    MultiSectionWindow* w = openNew();
    ASSERT_TRUE(w);
    set(w, "Text结束杆号1", "0004");
    set(w, "Text结束杆号2", "0006");
    // Poles 2 to 6 make five rows. The import knows where the run starts but not where its
    // sections end, so the two end poles typed beforehand must still be there.
    importSpans(w->importButton(), "0002", "0006");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(db().rowCount("档距"), 5);
    EXPECT_EQ(box(w, "Text开始杆号")->text(), "0002");
    EXPECT_EQ(box(w, "Text结束杆号1")->text(), "0004");
    EXPECT_EQ(box(w, "Text结束杆号2")->text(), "0006");
    w->Cmd计算_Click();
    ASSERT_EQ(w->calculateButton()->text(), "进行计算");

    // The same run again leaves the poles as they were, yet the ruling spans are gone.
    importSpans(w->importButton(), "0002", "0006");
    // The imported texts equal those in the boxes, so no box reports a change. The return to the
    // first press has to come from the import itself.
    EXPECT_EQ(w->calculateButton()->text(), "下一步");
    EXPECT_EQ(rulingSpans(w), (std::vector<QString>{"", "", "", ""}));
    EXPECT_FALSE(w->stressFrame()->isVisibleTo(w));
    EXPECT_EQ(db().rowCount("档距"), 5);

    // A run longer than the grid holds is refused whole.
    w->Cmd计算_Click();
    // The window was measured again just before, so a refused import that still reset it would
    // show in the caption. The run of 105 rows breaks the limit of 100, and the five rows already
    // there must stay.
    putCommonSpans(105);
    dialogs->messages.clear();
    importSpans(w->importButton(), "0001", "0105");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 导出的档距有 105 行,档距表最多 100 行,未导入。 ");
    EXPECT_EQ(db().rowCount("档距"), 5);
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
}

// ---- saving ------------------------------------------------------------------------------------------------

TEST_F(MultiSectionWindowTest, AFailedAttachedTableLeavesNoRecord) {
    // The shared helper is given what is particular to this window: how to bring it to finished
    // results, the key and work table that form the attached table's name, the rows expected, and
    // a check that the results are still on show after a failed save.
    expectAttachedFaultsRollBack(
        [this] {
            MultiSectionWindow* w = openMeasured();
            // openMeasured stops after the first press, so the second is made here; without
            // results saving would be off. A window that did not open is passed on as null.
            if (w) w->Cmd计算_Click();
            return w;
        },
        "连紧", "L4", "档距", sevenPolesNormalised().size(),
        [this](MultiSectionWindow* w) { EXPECT_EQ(listRows(w), expectedRows(2, 4)); }, 2,
        [] { return sevenPolesNormalised(); });
    // A duplicate identifier stores nothing either.
    MultiSectionWindow* w = openMeasured();
    ASSERT_TRUE(w);
    w->Cmd计算_Click();
    // "连紧 1" was saved in the steps above, so the identifier is taken. The refusal must come
    // before an attached table with the next number is created.
    expectDuplicateRefused(w, 2, "连紧 1", " 不能有重复编号 ");
    EXPECT_FALSE(db().hasTable("附属L4档距3"));
}

// ---- reopening ---------------------------------------------------------------------------------------------

TEST_F(MultiSectionWindowTest, APrefilledNewCalculationWithTheSagTableHint) {
    addRecord(4, "旧", {{"耐张段起始杆号", "1"}, {"第一段末端杆号", "3"}, {"第二段末端杆号", "5"},
                        {"第一段代表档距(m)", "360.322"}, {"第二段代表档距(m)", "312.400"},
                        {"全段代表档距(m)", "339.011"}, {"张紧对象", "左导线"}, {"连续段数", "2"},
                        {"第一段高温对应应力(MPa)", "40"}, {"第一段低温对应应力(MPa)", "60"},
                        {"第二段高温对应应力(MPa)", "42"}, {"第二段低温对应应力(MPa)", "63"},
                        {"全段高温对应应力(MPa)", "41"}, {"全段低温对应应力(MPa)", "61"}});
    // The table must carry the record's own number, 4, as that is how the window finds the spans
    // belonging to the record.
    common::CreateTableLike(db(), "档距", "附属L4档距4");
    {
        auto rs = db().openRecordset("附属L4档距4");
        for (const Row& r : sevenPoles()) {
            rs->addNew();
            // The cells are read without asking whether they hold a value, which works because
            // sevenPoles leaves none out.
            for (std::size_t i = 0; i < r.size(); ++i) rs->setValue(static_cast<int>(i), db::Value(*r[i]));
            rs->update();
        }
    }
    setCommonData(commonData("4", "弛度表"));
    RecordBookWindow* b = openBook("旧");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("add");
    MultiSectionWindow* w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L4")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(box(w, "Text编号")->text(), "");
    EXPECT_TRUE(w->sectionChoice()->button(1)->isChecked());
    // The record brings complete ruling spans for two sections, so the new calculation starts at
    // the second press and a single press gives results. The third span was never stored and stays
    // empty.
    EXPECT_EQ(w->calculateButton()->text(), "进行计算");
    EXPECT_EQ(rulingSpans(w), (std::vector<QString>{"360.322", "312.400", "", "339.011"}));
    EXPECT_TRUE(w->findChild<QWidget*>("Label_提示")->isVisibleTo(w->stressFrame()));
    EXPECT_EQ(w->grid()->dataRows(), 7);
    w->Cmd计算_Click();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(listRows(w), expectedRows(2, 4));
    // Saved under the identifier of the record it came from: refused.
    expectDuplicateRefused(w, 3, "旧", " 不能有重复编号 ");
}

TEST_F(MultiSectionWindowTest, AStoredNumberOfSectionsThatNamesNoOptionFailsTheCalculation) {
    // The number of sections is 4, while the window offers two or three. The other fields are
    // ordinary, so whatever goes wrong comes from this one value.
    addRecord(2, "乱", {{"耐张段起始杆号", "1"}, {"第一段末端杆号", "3"}, {"第二段末端杆号", "5"},
                        {"第一段代表档距(m)", "360.322"}, {"张紧对象", "左导线"}, {"连续段数", "4"},
                        {"第一段高温对应应力(MPa)", "40"}, {"第一段低温对应应力(MPa)", "60"}});
    MultiSectionWindow* w = recalculate("乱");
    ASSERT_TRUE(w);
    // Neither option is chosen, rather than one being assumed. The remaining fields are still
    // loaded, and the failure waits until the button is pressed.
    EXPECT_FALSE(w->sectionChoice()->button(1)->isChecked());
    EXPECT_FALSE(w->sectionChoice()->button(2)->isChecked());
    EXPECT_EQ(box(w, "Text结束杆号2")->text(), "5");
    EXPECT_EQ(box(w, "Text高温对应力1")->text(), "40");
    dialogs->messages.clear();
    w->Cmd计算_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
    EXPECT_TRUE(savingOff(w));
}

}  // namespace

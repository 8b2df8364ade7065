// The crossing-clearance window "FormN1" on a real document made from the template: opened from
// the catalogue through the common-data gate, the calculation over the span grid on the work
// table "档距" with its trace on the clipboard, its checks, the record with its attached table
// "附属N1档距" & 序号 in one transaction, the record book with the attached table's report, and
// the recalculation.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calc/n/crossing_clearance_window.h"
#include "calc/n/n_windows_crossing_clearance.h"
#include "common/common_windows.h"
#include "platform/db/recordset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "records/record_book.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/heading_room.h"

using namespace kesta;
using kesta::calc::n::CrossingClearanceWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Row = kesta::test::StoredRow;

const char* const Table = "N1交叉跨越";

Fields commonData() {
    return {{"地线型号", "GJ-50"},        {"地线每米自重(N)", "4"},       {"地线截面积(mm2)", "49"},
            {"地线弹性模量(MPa)", "181000"}, {"导线型号", "LGJ-400/35"}, {"导线每米自重(N)", "15"},
            {"导线截面积(mm2)", "425"},   {"导线弹性模量(MPa)", "69000"}};
}

// Towers 1 .. 4: the span and height difference to the next tower.
std::vector<Row> fourTowers() { return {{"1", "300", "10"}, {"2", "400", "20"}, {"3", "350", "5"}, {"4", "0", "0"}}; }

class CrossingClearanceWindowTest : public CalcFixture<CrossingClearanceWindow> {
protected:
    CrossingClearanceWindowTest()
        : CalcFixture({.form = "FormN1", .key = "N1", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::n::registerCrossingClearanceWindow();
                       }, .throughCommonData = true, .activate = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(commonData());
    }

    void putWork(CrossingClearanceWindow* w, const std::vector<Row>& rows) {
        replaceRows("档距", rows);
        w->grid()->refresh();
    }
    // The conductor observed in span 2 – 3 of section 1 – 4 by the unequal-length method.
    void fill(CrossingClearanceWindow* w) {
        box(w, "Text开始杆号")->setText("1");
        box(w, "Text结束杆号")->setText("4");
        box(w, "Text观测杆号")->setText("2");
        box(w, "Text被测杆号")->setText("3");
        list(w, "Combo高低")->choose("较低");
        combo(w, "Combo膨胀")->setEditText("0.0000193");
        combo(w, "Combo蠕变")->setCurrentIndex(0);
        box(w, "Text异长法a")->setText("9");
        box(w, "Text异长法b")->setText("16");
        box(w, "Text温度")->setText("20");
        box(w, "Text距离x")->setText("150");
        angle(w, "MaskEdBox_θ1")->setFullText("+10°00′00″");
        angle(w, "MaskEdBox_θ2")->setFullText("+02°00′00″");
        box(w, "Text视距")->setText("100");
    }
    CrossingClearanceWindow* openComputed() {
        CrossingClearanceWindow* w = openNew();
        if (!w) return nullptr;
        putWork(w, fourTowers());
        fill(w);
        calculate(w);
        return w;
    }

    static QLineEdit* box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
    static QComboBox* combo(QWidget* w, const QString& name) { return w->findChild<QComboBox*>(name); }
    static calc::ChoiceList* list(QWidget* w, const QString& name) { return w->findChild<calc::ChoiceList*>(name); }
    static ui::MaskedAngleBox* angle(QWidget* w, const QString& name) { return w->findChild<ui::MaskedAngleBox*>(name); }
    static std::pair<QString, QString> results(QWidget* w) {
        return {box(w, "Text净距")->text(), box(w, "Text最小净距")->text()};
    }
};

// z = (tan 10° − tan 2°) · 100 = 14.141; H = 0.5 · 400² · 15 / ((3 + 4)² · cos φ) = 24520.389,
// H70 = 19670.641 from the ruling span 357.045, Δ = 15 · 150 · 250 / (2 · cos φ) · (1/H70 − 1/H).
const std::pair<QString, QString> Worked = {"14.141", "11.309"};

TEST_F(CrossingClearanceWindowTest, OpensThroughTheGateWithItsDefaultsAndLists) {
    CrossingClearanceWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "与交叉跨越物的最小竖直净距测算 - " + path + " - 新计算");
    EXPECT_EQ(w->grid()->dataRows(), 0);
    EXPECT_EQ(list(w, "Combo对象")->chosenText(), "中导线");
    EXPECT_DOUBLE_EQ(w->WireWeight, 15);
    EXPECT_DOUBLE_EQ(w->WireArea, 425);
    EXPECT_DOUBLE_EQ(w->WireModulus, 69000);
    EXPECT_EQ(w->ObservationMethod, "异长法");
    EXPECT_TRUE(box(w, "Text异长法b")->isVisible());
    EXPECT_FALSE(angle(w, "MaskEdBox_θ")->isVisible());
    EXPECT_EQ(list(w, "Combo高低")->chosenText(), "");
    const struct {
        const char* name;
        QStringList items;
    } lists[] = {{"Combo对象", {"地线", "左导线", "中导线", "右导线"}},
                 {"Combo高低", {"较低", "较高"}},
                 {"Combo膨胀", {"0.000015", "0.000016", "0.000017", "0.000018", "0.000019", "0.000020", "0.000021"}},
                 {"Combo蠕变", {"0.0003", "0.0004", "0.0005"}}};
    for (const auto& l : lists) {
        QStringList items;
        for (int i = 0; i < combo(w, l.name)->count(); ++i) items << combo(w, l.name)->itemText(i);
        EXPECT_EQ(items, l.items) << l.name;
    }
    EXPECT_EQ(combo(w, "Combo膨胀")->currentText(), "");
    // The angle method swaps b for θ; the ground wire takes its own data.
    w->findChild<QRadioButton*>("Option方法(2)")->click();
    EXPECT_EQ(w->ObservationMethod, "角度法");
    EXPECT_FALSE(box(w, "Text异长法b")->isVisible());
    EXPECT_TRUE(angle(w, "MaskEdBox_θ")->isVisible());
    list(w, "Combo对象")->choose("地线");
    EXPECT_DOUBLE_EQ(w->WireWeight, 4);
    EXPECT_DOUBLE_EQ(w->WireModulus, 181000);
    grab(w, "FormN1-new");
}

TEST_F(CrossingClearanceWindowTest, CalculatesTheWorkedCaseAndPutsTheTraceOnTheClipboard) {
    QApplication::clipboard()->setText("before");
    CrossingClearanceWindow* w = openComputed();
    ASSERT_TRUE(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(results(w), Worked);
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "代表档距=357.045; Ht=24520.389; H70=19670.641; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    grab(w, "FormN1-results");
    // A typed identifier does not bring saving back after a change.
    box(w, "Text视距")->setText("100.0");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(results(w), (std::pair<QString, QString>{"", ""}));
    type(w->identifierBox(), "A");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(CrossingClearanceWindowTest, ChecksShowTheirMessageTitleAndFocus) {
    CrossingClearanceWindow* w = openComputed();
    ASSERT_TRUE(w);
    const struct {
        const char* what;
        std::function<void()> apply;
        const char* text;
        const char* title;
        const char* focus;
    } cases[] = {
        {"x beyond half the 350 m span 3 – 4",
         [&] {
             box(w, "Text观测杆号")->setText("3");
             box(w, "Text被测杆号")->setText("4");
             box(w, "Text距离x")->setText("176");
         },
         " 交叉跨越点到较近杆塔的水平距离不应大于档距的一半 175m", "参数错误", "Text距离x"},
        {"a repeated tower", [&] { putWork(w, {{"1", "300", "10"}, {"2", "400", "20"}, {"3", "350", "5"}, {"4", "0", "0"},
                                              {"12", "100", "0"}, {"12", "100", "0"}}); },
         " 杆号 12 重复! ", "检验", "DBGrid"},
        {"θ1 = θ2", [&] { angle(w, "MaskEdBox_θ1")->setFullText("+02°00′00″"); }, " θ1 应大于 θ2 ", "参数错误",
         "MaskEdBox_θ1"},
        // A temperature without a number is no 0 ℃: typed and left, it stays and is asked for.
        {"no temperature", [&] { typeAll(w, {{"Text温度", ""}}); }, " 请输入: 弛度观测时导线的温度(℃) ", "缺少参数",
         "Text温度"},
        {"a temperature without a number", [&] { typeAll(w, {{"Text温度", "x"}}); }, " 请输入: 弛度观测时导线的温度(℃) ",
         "缺少参数", "Text温度"},
        {"a temperature of only a sign", [&] { typeAll(w, {{"Text温度", "-"}}); }, " 请输入: 弛度观测时导线的温度(℃) ",
         "缺少参数", "Text温度"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putWork(w, fourTowers());
        fill(w);
        c.apply();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs->messages[0].title, QString::fromUtf8(c.title));
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.focus));
        EXPECT_TRUE(savingOff(w));
    }
    // x at half the 400 m span 2 – 3 is taken.
    putWork(w, fourTowers());
    fill(w);
    box(w, "Text距离x")->setText("200");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(saving(w));
}

TEST_F(CrossingClearanceWindowTest, SaveRecordBookReportReopenAndRecalculation) {
    CrossingClearanceWindow* w = openComputed();
    ASSERT_TRUE(w);
    ASSERT_EQ(results(w), Worked);
    w->identifierBox()->setText("甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown());
    long long seq = 0;
    const test::FieldList stored = {{"观测方法", "异长法"},
                                    {"耐张段起始杆号", "1"},
                                    {"耐张段末端杆号", "4"},
                                    {"观测对象", "中导线"},
                                    {"观测端杆号", "2"},
                                    {"被观测端杆号", "3"},
                                    {"观测端相对高低", "较低"},
                                    {"线膨胀系数α(1/℃)", "0.0000193"},
                                    {"线蠕变系数εΣ", "0.0003"},
                                    {"观测端垂直截距 a(m)", "9"},
                                    {"异长法b(m)", "16"},
                                    {"角度法θ", "<null>"},
                                    {"导线温度 t(℃)", "20"},
                                    {"跨越点距最近杆塔距离 x(m)", "150"},
                                    {"跨越线观测角θ1", "+10°00′00″"},
                                    {"被跨越线观测角θ2", "+02°00′00″"},
                                    {"跨越点与观测点水平距离b(m)", "100"},
                                    {"观测时竖直净距(m)", "14.141"},
                                    {"70℃时最小净距(m)", "11.309"}};
    EXPECT_EQ(storedFields("甲", &seq), stored);
    EXPECT_EQ(seq, 1);
    const std::string attached = "附属N1档距" + std::to_string(seq);
    // The rows as the calculation's normalisation left them.
    const std::vector<Row> normalised = {{"1", "300", "10"}, {"2", "400", "20"}, {"3", "350", "5"}, {"4", "0", "0"}};
    EXPECT_EQ(tableRows(attached), normalised);
    // The record book, opened on the new record, has put its rows into the work table.
    EXPECT_EQ(tableRows("档距"), normalised);

    // The record book shows it; its attached table prints through its report.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    EXPECT_EQ(shownFields(b).at("70℃时最小净距(m)"), "11.309");
    const BookPrints prints = pressPrintButtons(b, {"print3"});
    EXPECT_EQ(prints.sheets, 1u);
    ASSERT_EQ(prints.reports.size(), 1u);
    EXPECT_EQ(prints.reports[0].first, "Report档距");
    for (const char* cell : {"|400|", "|350|", "|20|"})
        EXPECT_NE(prints.reports[0].second.find(cell), std::string::npos) << cell;

    // The recalculation reopens inputs, span table and stored results with saving off.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->grid()->dataRows(), 4);
    EXPECT_EQ(results(w), Worked);
    EXPECT_EQ(angle(w, "MaskEdBox_θ1")->fullText(), "+10°00′00″");
    EXPECT_EQ(combo(w, "Combo膨胀")->currentText(), "0.0000193");
    EXPECT_EQ(list(w, "Combo高低")->chosenText(), "较低");
    EXPECT_EQ(w->ObservationMethod, "异长法");
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "B");
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormN1-recalculation");

    // Recalculated by the angle method and saved in place.
    w->identifierBox()->setText("甲");
    w->findChild<QRadioButton*>("Option方法(2)")->click();
    // b = 9 − 400 · tan θ + 20 = 16 for tan θ = 13 / 400: θ = 1°51′42″ gives b ≈ 16.0.
    angle(w, "MaskEdBox_θ")->setFullText("+01°51′42″");
    calculate(w);
    ASSERT_TRUE(saving(w));
    EXPECT_EQ(box(w, "Text净距")->text(), "14.141");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(record("甲")["序号"], "1");
    EXPECT_EQ(record("甲")["观测方法"], "角度法");
    EXPECT_EQ(record("甲")["角度法θ"], "+01°51′42″");
    EXPECT_EQ(record("甲")["异长法b(m)"], std::nullopt);
    EXPECT_EQ(tableRows(attached), normalised);
}

TEST_F(CrossingClearanceWindowTest, LeavingTheGridWritesEveryCellAsItsNumberWithoutSign) {
    CrossingClearanceWindow* w = openNew();
    ASSERT_TRUE(w);
    ui::DataGrid* g = w->grid();
    // What is typed into each cell, and what the table holds once the grid has been left.
    const struct {
        int row, col;
        const char* typed;
        const char* stored;
    } cells[] = {
        {0, 0, "0012", "12"},   {0, 1, "-320.50", "320.5"}, {0, 2, nullptr, "0"},  // never typed
        {1, 0, "abc", "0"},     {1, 1, "0", "0"},           {1, 2, "-0.25", "0.25"},
        {2, 0, "12A", "12"},    {2, 1, "400", "400"},       {2, 2, "0.1234567891234", "0.1234567891234"},
        // Beyond the range of numbers the cell keeps its text; below it, it reads 0.
        {3, 0, "1e999", "1e999"}, {3, 1, "-1e-999", "0"},   {3, 2, "-7", "7"},
    };
    g->setFocus();
    for (const auto& c : cells)
        if (c.typed) g->item(c.row, c.col)->setText(c.typed);
    ASSERT_EQ(g->dataRows(), 4);
    box(w, "Text开始杆号")->setFocus();
    flush();
    const std::vector<Row> stored = tableRows("档距");
    ASSERT_EQ(stored.size(), 4u);
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(stored[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)], c.stored);
        EXPECT_EQ(g->cellText(c.row, c.col), c.stored);
    }
}

TEST_F(CrossingClearanceWindowTest, ImportsASpanRunWholeAndRefusesOneLongerThanTheGrid) {
    putCommonSpans(120);
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* message;  // nullptr: imported
    } cases[] = {
        {"three towers", "2", "4", nullptr},
        {"a hundred towers", "1", "100", nullptr},
        {"a hundred and one towers", "1", "101", " 导出的档距有 101 行,档距表最多 100 行,未导入。 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrossingClearanceWindow* w = openComputed();
        ASSERT_TRUE(w);
        ASSERT_TRUE(saving(w));
        const auto before = tableRows("档距");
        dialogs->messages.clear();
        importSpans(w->importButton(), c.from, c.to);
        ASSERT_EQ(shown("FormN1"), w);
        if (c.message) {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(tableRows("档距"), before);
            EXPECT_EQ(box(w, "Text开始杆号")->text(), "1");
            EXPECT_EQ(results(w), Worked);
            EXPECT_TRUE(saving(w));
        } else {
            EXPECT_TRUE(dialogs->messages.empty());
            // Every row of the run, its end towers in the section's boxes, the results gone.
            const int count = QString(c.to).toInt() - QString(c.from).toInt() + 1;
            EXPECT_EQ(db().rowCount("档距"), count);
            EXPECT_EQ(w->grid()->dataRows(), count);
            EXPECT_EQ(box(w, "Text开始杆号")->text().toInt(), QString(c.from).toInt());
            EXPECT_EQ(box(w, "Text结束杆号")->text().toInt(), QString(c.to).toInt());
            EXPECT_TRUE(savingOff(w) && results(w).first.isEmpty() && results(w).second.isEmpty());
        }
        w->close();
        flush();
        EXPECT_EQ(db().rowCount("档距"), 0);
    }
}

// Maximised on a large screen with a run of 40 spans, the span grid grows down for its rows and
// across only as far as its columns need: the tower and span columns keep their 60 and 80
// pixels, the last one is as wide as its heading; what stands right of the grid keeps as near
// to it as at the design size.
TEST_F(CrossingClearanceWindowTest, TheSpanGridWidensOnlyAsFarAsItsColumnsNeed) {
    putCommonSpans(40);
    CrossingClearanceWindow* w = openComputed();
    ASSERT_TRUE(w);
    ui::DataGrid* g = w->grid();
    QWidget* right = child(w, "Frame观测挡");
    const int gap = right->x() - (g->x() + g->width());
    const int height = g->height();
    w->resize(FullScreen);
    importSpans(w->importButton(), "1", "40");
    ASSERT_EQ(g->dataRows(), 40);
    flush();
    grab(w, "FormN1_forty_spans_full_screen");
    EXPECT_EQ(g->columnWidth(0), 60);
    EXPECT_EQ(g->columnWidth(1), 80);
    QHeaderView* h = g->horizontalHeader();
    QFont bold = h->font();
    bold.setBold(h->highlightSections());
    const QString last = g->horizontalHeaderItem(2)->text();
    ASSERT_EQ(last, "悬挂点高差(m)");
    const int heading = QFontMetrics(bold).horizontalAdvance(last);
    EXPECT_GE(g->columnWidth(2), heading);
    EXPECT_LE(g->columnWidth(2), heading + 4 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h));
    test::expectHeadingsReadable(g, h);
    EXPECT_EQ(right->x() - (g->x() + g->width()), gap);
    EXPECT_GT(g->height(), height);
}

TEST_F(CrossingClearanceWindowTest, AFailingPartOfTheSaveStoresNothing) {
    // Neither the record nor its span table; the window keeps its results to save again.
    expectAttachedFaultsRollBack([this] { return openComputed(); }, "净距", "N1", "档距", 4,
                                 [](CrossingClearanceWindow* w) { EXPECT_EQ(results(w), Worked); }, 2);
}

}  // namespace

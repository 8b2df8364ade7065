// The pre-tightening window "FormL8" on a real document made from the template: opened from the
// catalogue through the common-data gate, its boxes, choices and checks, the calculation with
// its profile list and trace, the record, the record book with its report, the reopened record
// and the recalculation, and the way back to the common data.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "calc/l/l_windows_pre_tightening.h"
#include "calc/l/pre_tightening_window.h"
#include "common/common_windows.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/heading_room.h"

using namespace kesta;
using kesta::calc::l::PreTighteningWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;

const char* const Table = "L8预紧线法";

// The conductor of the worked case: w = 10 N/m, A = 200 mm², γ = 0.05 N/(m·mm²).
Fields commonData() {
    return {{"地线型号", "GJ-35"},  {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
            {"导线型号", "样线"},   {"导线每米自重(N)", "10"},     {"导线截面积(mm2)", "200"}};
}

// Every number box in tab order.
const char* const Boxes[] = {"Text_h1",  "Text_h2",  "Text_h3",  "Text_L1",  "Text_L2",  "Text_L3",  "Text_A",
                             "Text_Δh1", "Text_Δh2", "Text挂高2", "Text_B",   "Text应力", "Text_Y1左", "Text_Y1中",
                             "Text_Y1右", "Text_Y2左", "Text_Y2中", "Text_Y2右", "Text_C"};

// The worked case of the computation's tests: spans 200, 250, 180 m; H2 = 30; span 1 "低" by 5,
// span 2 "高" by 3, span 3 "高" by 2; Δh1 = 4, Δh2 = 6; the live line A = 25, B = 150, C = 10;
// σ0 = 50; offsets (-1.5, 0, 1) and (-2, 0, 2.5).
const std::pair<const char*, const char*> BaseCase[] = {
    {"Text_h1", "5"},     {"Text_h2", "3"},     {"Text_h3", "2"},     {"Text_L1", "200"},   {"Text_L2", "250"},
    {"Text_L3", "180"},   {"Text_A", "25"},     {"Text_Δh1", "4"},    {"Text_Δh2", "6"},    {"Text挂高2", "30"},
    {"Text_B", "150"},    {"Text应力", "50"},   {"Text_Y1左", "-1.5"}, {"Text_Y1中", "0"},   {"Text_Y1右", "1"},
    {"Text_Y2左", "-2"},  {"Text_Y2中", "0"},   {"Text_Y2右", "2.5"}, {"Text_C", "10"},
};

class PreTighteningWindowTest : public CalcFixture<PreTighteningWindow> {
protected:
    PreTighteningWindowTest()
        : CalcFixture({.form = "FormL8", .key = "L8", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerPreTighteningWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(commonData());
    }

    static void choose(PreTighteningWindow* w, int span, const char* caption) {
        w->spanOptions(span)->button(QString(caption) == "低" ? 1 : 2)->click();
    }
    static void fillBase(PreTighteningWindow* w) {
        typeAll(w, BaseCase);
        choose(w, 1, "低");
        choose(w, 2, "高");
        choose(w, 3, "高");
        w->objectList()->choose("导线");
    }
    static QStringList row(PreTighteningWindow* w, int i) {
        QTreeWidgetItem* item = w->profileList()->topLevelItem(i);
        if (!item) return {};
        return {item->text(0), item->text(1), item->text(2)};
    }
    static QStringList results(PreTighteningWindow* w) {
        return {w->liveClearanceBox()->text(), w->lowestBox()->text(), w->adjustmentBox(0)->text(),
                w->adjustmentBox(1)->text(), w->adjustmentBox(2)->text()};
    }
    static QColor textColour(QLineEdit* box) { return box->palette().color(QPalette::Text); }
    PreTighteningWindow* openComputed() {
        PreTighteningWindow* w = openNew();
        if (!w) return nullptr;
        fillBase(w);
        w->Cmd计算_Click();
        return w;
    }
};

const QStringList BaseResults = {"5.013", "18.489", "-0.023", "-0.005", "-0.030"};

// ---- from the catalogue to the recalculation ---------------------------------------------------------

TEST_F(PreTighteningWindowTest, EndToEndFromTheCatalogueToTheRecalculation) {
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(node("L8")->text(0), "预紧线法施工计算");
    EXPECT_EQ(w->windowTitle(), node("L8")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 1190);
    EXPECT_EQ(w->calculateButton()->text(), "计算");
    EXPECT_EQ(w->toolButton()->text(), "g w f σ H 换算");
    EXPECT_EQ(w->objectList()->chosenText(), "");
    for (int span = 1; span <= 3; ++span) {
        EXPECT_FALSE(w->spanOptions(span)->button(1)->isChecked());
        EXPECT_EQ(w->spanOptions(span)->button(1)->objectName(), QStringLiteral("Option高低%1(0)").arg(span));
    }
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormL8-new");

    fillBase(w);
    QApplication::clipboard()->setText("before");
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(results(w), BaseResults);
    EXPECT_EQ(textColour(w->liveClearanceBox()), QColor(0, 0, 0));
    // The profile: 20 + 25 + 18 points every 10 m, x written with a leading blank.
    ASSERT_EQ(w->profileList()->columnCount(), 3);
    EXPECT_EQ(w->profileList()->headerItem()->text(1), "距该档左挂点距离 X(m)");
    ASSERT_EQ(w->profileList()->topLevelItemCount(), 63);
    EXPECT_EQ(row(w, 0), (QStringList{"1", " 10", "27.099"}));
    EXPECT_EQ(row(w, 19), (QStringList{"1", " 200", "29.000"}));
    EXPECT_EQ(row(w, 22), (QStringList{"2", " 30", "25.090"}));
    EXPECT_EQ(row(w, 62), (QStringList{"3", " 180", "28.000"}));
    EXPECT_EQ(QApplication::clipboard()->text(), "线长调整量=-0.030; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormL8-results");

    // A second press shows exactly this run's rows.
    calculate(w);
    EXPECT_EQ(w->profileList()->topLevelItemCount(), 63);

    w->identifierBox()->setText("甲");
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    long long seq = 0;
    const test::FieldList expected = {
        {"2杆挂点高(m)", "30"},  {"1杆降低(m)", "4"},    {"2杆降低(m)", "6"},     {"1档线高差(m)", "5"},
        {"2档线高差(m)", "3"},   {"3档线高差(m)", "2"},  {"1档左高低", "低"},     {"2档左高低", "高"},
        {"3档左高低", "高"},     {"1档档距(m)", "200"},  {"2档档距(m)", "250"},   {"3档档距(m)", "180"},
        {"Y1左(m)", "-1.5"},     {"Y1中(m)", "0"},       {"Y1右(m)", "1"},        {"Y2左(m)", "-2"},
        {"Y2中(m)", "0"},        {"Y2右(m)", "2.5"},     {"A(m)", "25"},          {"B(m)", "150"},
        {"C(m)", "10"},          {"张紧对象", "导线"},   {"水平应力(MPa)", "50"},
        {"预紧线离上方带电线最小铅垂间距(m)", "5.013"}, {"预紧线至地面最低高度(m)", "18.489"},
        {"左线线长调整量(m)", "-0.023"}, {"中线线长调整量(m)", "-0.005"}, {"右线线长调整量(m)", "-0.030"},
    };
    EXPECT_EQ(storedFields("甲", &seq), expected);
    EXPECT_EQ(seq, 1);

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("预紧线至地面最低高度(m)"), "18.489");
    EXPECT_EQ(fields.at("1档左高低"), "低");
    // The common line data as its report.
    const auto reports = pressPrintButtons(b, {"print2"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Report线型资料");
    EXPECT_NE(reports[0].second.find("样线"), std::string::npos) << reports[0].second;

    // Reopened for a recalculation: the inputs only, saving off until computed again.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L8")->text(0) + " - " + path + " - 甲");
    EXPECT_EQ(w->identifierBox()->text(), "甲");
    EXPECT_EQ(results(w), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(w->profileList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->spanOptions(1)->button(1)->isChecked());
    EXPECT_TRUE(w->spanOptions(2)->button(2)->isChecked());
    EXPECT_EQ(w->SpanChoice[0], "低");
    EXPECT_EQ(w->objectList()->chosenText(), "导线");
    for (const auto& [name, value] : BaseCase) EXPECT_EQ(w->input(name)->text(), value) << name;
    grab(w, "FormL8-reopened");
    calculate(w);
    EXPECT_EQ(results(w), BaseResults);
    // A wider live line now: the far edge at 170 m, A − ht(170; 24, 29; 250) by hand 4.4134.
    typeAll(w, {{"Text_C", "20"}});
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_EQ(w->liveClearanceBox()->text(), "4.413");
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(recordCount(), 1);
    EXPECT_EQ(*record(Table, "甲").at("C(m)"), "20");
    EXPECT_EQ(*record(Table, "甲").at("预紧线离上方带电线最小铅垂间距(m)"), "4.413");
    EXPECT_EQ(storedFields("甲", &seq).size(), expected.size());
    EXPECT_EQ(seq, 1);
    EXPECT_TRUE(window->isVisible());
}

// Maximised on a large screen, the profile list grows across only as far as its three columns
// stand whole at their declared 600, 2400 and 4000 twips (40, 160 and 266 pixels) with their
// headings on one line, beside its vertical scroll bar, and down for its 63 rows as far as the
// bottom bar lets it; the compute button and the result boxes beside it move right by what it
// gained and stay beside it.
// At the design size the profile's three columns stand side by side within the list, their
// headings wrapped where they must be and read whole: no scroll bar across, in the font of this
// machine and in the larger ones of other desktops (the header's least section grows with them).
TEST_F(PreTighteningWindowTest, AtTheDesignSizeTheProfileNeedsNoScrollBarAcross) {
    const QFont saved = QApplication::font();
    const auto restore = qScopeGuard([saved] { QApplication::setFont(saved); });
    for (const double points : {9.0, 10.5, 12.0}) {
        SCOPED_TRACE(points);
        QFont font = saved;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        PreTighteningWindow* w = openNew();
        ASSERT_TRUE(w);
        fillBase(w);
        QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
        flush();
        grab(w, QString("FormL8_design_profile_%1").arg(qRound(points * 10)));
        QTreeWidget* list = w->profileList();
        ASSERT_EQ(list->topLevelItemCount(), 63);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_LE(list->header()->length(), list->viewport()->width());
        kesta::test::expectHeadingsReadable(list);
        w->close();
        flush();
    }
}

TEST_F(PreTighteningWindowTest, TheListGrowsOnlyAsWideAsItsColumnsAndTheResultsStayBesideIt) {
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    fillBase(w);
    QTest::mouseClick(w->calculateButton(), Qt::LeftButton);
    flush();
    QTreeWidget* list = w->profileList();
    ASSERT_EQ(list->topLevelItemCount(), 63);
    const QRect was = list->geometry();
    std::map<QString, QRect> beside;
    for (const char* name : {"Cmd计算", "Text带电", "Text线长调整量右"}) beside[name] = child(w, name)->geometry();
    const int barTop = w->abandonFrame()->y();
    w->resize(FullScreen);
    flush();
    grab(w, "FormL8_full_screen");
    const int widths[] = {40, 160, 266};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(list->columnWidth(c), widths[c]) << c;
    EXPECT_FALSE(list->header()->defaultAlignment() & Qt::TextWordWrap);  // one line each
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    const int bar = list->verticalScrollBar()->width();
    EXPECT_EQ(list->x(), was.x());
    EXPECT_EQ(list->width(), 2 * list->frameWidth() + 466 + bar);
    const int gained = list->width() - was.width();
    // Down by all that the window gained: the bar below it moves down as much.
    EXPECT_EQ(list->height(), was.height() + FullScreen.height() - 572);
    EXPECT_EQ(w->abandonFrame()->y(), barTop + FullScreen.height() - 572);
    for (const auto& [name, at] : beside) EXPECT_EQ(child(w, name)->geometry(), at.translated(gained, 0)) << name.toStdString();
}

// Every box different from every other (the middle offsets too) and the third span rising, so
// that each box reaches its own term and its own field: the conductor of 11.6 N/m over 212.5 mm²
// at 55 MPa; H1 = 34.1, H0 = 29.9, H3 = 33.2, P1 = 30.7, P2 = 26.2. By hand (the computation's
// tests show the arithmetic): the near edge's clearance 5.314 is the smaller; the rows span 1
// x 60 → 25.040, span 2 x 80 → 21.807 and x 150 → 19.253 (the lowest), span 3 x 110 → 28.278;
// ΔL = S − Sk = 661.536276 − 661.690155, − 661.677171, − 661.702141 (the middle offsets far enough
// apart that swapping them moves ΔL中 to −0.139).
TEST_F(PreTighteningWindowTest, EachBoxReachesItsOwnTermAndItsOwnField) {
    Fields data = commonData();
    data["导线每米自重(N)"] = "11.6";
    data["导线截面积(mm2)"] = "212.5";
    setCommonData(data);
    const std::pair<const char*, const char*> falling[] = {
        {"Text_h1", "4.2"},    {"Text_h2", "2.6"},    {"Text_h3", "1.7"},   {"Text_L1", "230"},   {"Text_L2", "270"},
        {"Text_L3", "160"},    {"Text_A", "24.6"},    {"Text_Δh1", "3.4"},  {"Text_Δh2", "5.3"},  {"Text挂高2", "31.5"},
        {"Text_B", "110"},     {"Text应力", "55"},    {"Text_Y1左", "-1.2"}, {"Text_Y1中", "0.4"}, {"Text_Y1右", "1.9"},
        {"Text_Y2左", "-2.3"}, {"Text_Y2中", "1.45"},  {"Text_Y2右", "2.8"}, {"Text_C", "7.5"},
    };
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, falling);
    choose(w, 1, "低");
    choose(w, 2, "高");
    choose(w, 3, "低");
    w->objectList()->choose("导线");
    EXPECT_NEAR(w->Gamma, 11.6 / 212.5, 1e-15);
    dialogs->messages.clear();
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    const QStringList shownResults = {"5.314", "19.253", "-0.154", "-0.141", "-0.166"};
    EXPECT_EQ(results(w), shownResults);
    ASSERT_EQ(w->profileList()->topLevelItemCount(), 66);
    EXPECT_EQ(row(w, 5), (QStringList{"1", " 60", "25.040"}));
    EXPECT_EQ(row(w, 30), (QStringList{"2", " 80", "21.807"}));
    EXPECT_EQ(row(w, 37), (QStringList{"2", " 150", "19.253"}));
    EXPECT_EQ(row(w, 60), (QStringList{"3", " 110", "28.278"}));
    EXPECT_EQ(QApplication::clipboard()->text(), "线长调整量=-0.166; ");

    w->identifierBox()->setText("乙");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    EXPECT_EQ(storedFields("乙"), (test::FieldList{
                                      {"2杆挂点高(m)", "31.5"}, {"1杆降低(m)", "3.4"},  {"2杆降低(m)", "5.3"},
                                      {"1档线高差(m)", "4.2"},  {"2档线高差(m)", "2.6"}, {"3档线高差(m)", "1.7"},
                                      {"1档左高低", "低"},      {"2档左高低", "高"},     {"3档左高低", "低"},
                                      {"1档档距(m)", "230"},    {"2档档距(m)", "270"},   {"3档档距(m)", "160"},
                                      {"Y1左(m)", "-1.2"},      {"Y1中(m)", "0.4"},      {"Y1右(m)", "1.9"},
                                      {"Y2左(m)", "-2.3"},      {"Y2中(m)", "1.45"},      {"Y2右(m)", "2.8"},
                                      {"A(m)", "24.6"},         {"B(m)", "110"},         {"C(m)", "7.5"},
                                      {"张紧对象", "导线"},     {"水平应力(MPa)", "55"},
                                      {"预紧线离上方带电线最小铅垂间距(m)", "5.314"},
                                      {"预紧线至地面最低高度(m)", "19.253"},
                                      {"左线线长调整量(m)", "-0.154"},
                                      {"中线线长调整量(m)", "-0.141"},
                                      {"右线线长调整量(m)", "-0.166"},
                                  }));

    // Reopened, each box and choice from its own field, and the same results again.
    w = recalculate("乙");
    ASSERT_TRUE(w);
    for (const auto& [name, value] : falling) EXPECT_EQ(w->input(name)->text(), value) << name;
    EXPECT_TRUE(w->spanOptions(1)->button(1)->isChecked());
    EXPECT_TRUE(w->spanOptions(2)->button(2)->isChecked());
    EXPECT_TRUE(w->spanOptions(3)->button(1)->isChecked());
    calculate(w);
    EXPECT_EQ(results(w), shownResults);
}

// ---- boxes, choices and checks ----------------------------------------------------------------------------

TEST_F(PreTighteningWindowTest, NumberBoxesTakeSevenTypedCharactersAndTheirOwnRewriting) {
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const char* name : Boxes) {
        auto* box = w->input(name);
        ASSERT_TRUE(box) << name;
        box->clear();
        type(box, "12345678");
        EXPECT_EQ(box->text(), "1234567") << name;
    }
    w->identifierBox()->clear();
    type(w->identifierBox(), "123456789012345");
    EXPECT_EQ(w->identifierBox()->text(), "12345678901234");
    // "0" in l1 becomes "0."; the offsets keep their sign, the others drop it.
    typeAll(w, {{"Text_L1", "0"}, {"Text_Y1左", "-0.5"}, {"Text_h1", "-0.5"}});
    EXPECT_EQ(w->input("Text_L1")->text(), "0.");
    EXPECT_EQ(w->input("Text_Y1左")->text(), "-0.5");
    EXPECT_EQ(w->input("Text_h1")->text(), "0.5");
}

TEST_F(PreTighteningWindowTest, TheTabOrderRunsThroughTheInputsAsDesigned) {
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    const QStringList expected = {
        "Text编号",       "Text_h1",        "Text_h2",        "Text_h3",        "Text_L1",   "Text_L2",
        "Text_L3",        "Text_A",         "Option高低1(0)", "Option高低1(1)", "Option高低2(0)", "Option高低2(1)",
        "Option高低3(0)", "Option高低3(1)", "Text_Δh1",       "Text_Δh2",       "Text挂高2", "Text_B",
        "Text应力",       "Text_Y1左",      "Text_Y1中",      "Text_Y1右",      "Text_Y2左", "Text_Y2中",
        "Text_Y2右",      "Text_C",         "Combo对象",      "Cmd计算"};
    EXPECT_EQ(tabReach(w, expected), expected);
    for (QLineEdit* result : {w->liveClearanceBox(), w->lowestBox(), w->adjustmentBox(0)})
        EXPECT_FALSE(result->focusPolicy() & Qt::TabFocus) << result->objectName().toStdString();
}

TEST_F(PreTighteningWindowTest, ToolButtonShowsTheFSigmaToolModally) {
    PreTighteningWindow* w = openComputed();
    ASSERT_TRUE(w);
    QString seen;
    test::onModal([&](QWidget* m) {
        seen = m->objectName();
        m->close();
    });
    QTest::mouseClick(w->toolButton(), Qt::LeftButton);
    flush();
    EXPECT_EQ(seen, "Form_fσ");
    EXPECT_EQ(shown(), w);
    EXPECT_TRUE(saving(w));
}

// A second record under the same identifier is refused and nothing is written; an empty
// identifier writes nothing either.
TEST_F(PreTighteningWindowTest, ADuplicateOrMissingIdentifierWritesNothing) {
    PreTighteningWindow* w = openComputed();
    ASSERT_TRUE(w);
    w->identifierBox()->setText("");
    dialogs->messages.clear();
    w->saveButton(3)->click();
    flush();
    expectMessage("  请输入:编号  ", "缺少编号", ui::Icon::Information);
    EXPECT_EQ(recordCount(), 0);
    ASSERT_EQ(shown(), w);
    addRecord(7, "甲", {{"2杆挂点高(m)", "30"}});
    expectDuplicateRefused(w, 2, "甲", " 不能有重复编号 ");
    EXPECT_TRUE(saving(w));
    w->identifierBox()->setText("乙");
    w->saveButton(3)->click();
    flush();
    EXPECT_EQ(recordCount(), 2);
    long long seq = 0;
    storedFields("乙", &seq);
    EXPECT_EQ(seq, 8);  // the largest 序号 read inside the save, past the record added meanwhile
}

// "0" passes the text checks: without span 1 (l1 "0", h1 and Δh1 "0") the run goes through, the
// profile has no rows of span 1 (by hand 25 + 18 rows, lowest 20.028, ΔL −1.822, −0.310,
// −1.332 with the live line 60 m from pole 2 and no width, span 3 "低").
TEST_F(PreTighteningWindowTest, ZeroSpanOnePassesAndListsNoRowsOfIt) {
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    fillBase(w);
    typeAll(w, {{"Text_L1", "0"}, {"Text_h1", "0"}, {"Text_Δh1", "0"}, {"Text_B", "60"}, {"Text_C", "0"}});
    choose(w, 3, "低");
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(w->input("Text_L1")->text(), "0.");
    EXPECT_EQ(results(w), (QStringList{"4.549", "20.028", "-1.822", "-0.310", "-1.332"}));
    EXPECT_EQ(w->profileList()->topLevelItemCount(), 43);
    EXPECT_EQ(row(w, 0), (QStringList{"2", " 10", "31.435"}));
}

TEST_F(PreTighteningWindowTest, ChecksStopTheRunWithTheirMessages) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* text;
        const char* title;
        const char* focus;
    } cases[] = {
        {"B + C = L2", {{"Text_B", "240"}}, " 2杆悬挂点与带电导线水平间距 B+C 应小于 L2  ", "缺少参数", "Text_B"},
        {"h2 empty", {{"Text_h2", ""}}, " 请输入:2档线高差h2 (无高差请输零) ", "缺少参数", "Text_h2"},
        {"L2 zero", {{"Text_L2", "0"}}, " 请输入: 2档档距L2  ", "缺少参数", "Text_L2"},
        {"A = H2", {{"Text_A", "30"}}, " 带电导线高度A 应小于 2号杆悬挂点高度H2 ", "缺少参数", "Text_A"},
        {"h1 without span 1", {{"Text_L1", "0"}, {"Text_Δh1", "0"}}, " L1 为零时h1也应为零 ", "参数错误", "Text_h1"},
        {"pole 2 lowered to the ground", {{"Text_Δh2", "30"}}, " 2杆预紧线悬挂点离地高度小于零 (0) ", "参数错误", ""},
        {"pole 2 point under the free curve", {{"Text_Δh2", "25"}}, " 2杆预紧线悬挂点失压 ", "参数错误", ""},
    };
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        fillBase(w);
        for (const auto& [box, text] : c.typed) {
            w->input(box)->setText(text);
        }
        w->identifierBox()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs->messages[0].text, c.text) << c.name;
        EXPECT_EQ(dialogs->messages[0].title, c.title) << c.name;
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None) << c.name;
        if (*c.focus) EXPECT_EQ(QApplication::focusWidget(), w->input(c.focus)) << c.name;
        EXPECT_EQ(results(w), (QStringList{"", "", "", "", ""})) << c.name;
        EXPECT_TRUE(savingOff(w)) << c.name;
    }
}

// Pole 1's temporary point lowered exactly to the ground (H1 = 17.4 − 9.9 = 7.5, Δh1 = 7.5),
// which doubles leave at −1.8E-15, reads 0 as a height to the mm; 0.1 m lower it reads −0.1.
TEST_F(PreTighteningWindowTest, AHeightAtTheGroundReadsZeroInItsMessage) {
    const struct {
        const char* dh1;
        const char* text;
    } cases[] = {
        {"7.5", " 1杆预紧线悬挂点离地高度小于零 (0) "},
        {"7.6", " 1杆预紧线悬挂点离地高度小于零 (-0.1) "},
    };
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        fillBase(w);
        typeAll(w, {{"Text挂高2", "17.4"}, {"Text_h2", "9.9"}, {"Text_A", "10"}, {"Text_Δh1", c.dh1}});
        choose(w, 2, "低");
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.dh1;
        EXPECT_EQ(dialogs->messages[0].text, c.text);
        EXPECT_EQ(dialogs->messages[0].title, "参数错误");
        EXPECT_EQ(results(w), (QStringList{"", "", "", "", ""})) << c.dh1;
        EXPECT_TRUE(savingOff(w)) << c.dh1;
    }
}

// A choice or the object empties the results and disables saving; the identifier does not.
TEST_F(PreTighteningWindowTest, ChoicesClearTheResultsAndTheIdentifierDoesNot) {
    PreTighteningWindow* w = openComputed();
    ASSERT_TRUE(w);
    ASSERT_EQ(results(w), BaseResults);
    w->identifierBox()->setText("乙");
    EXPECT_TRUE(saving(w));
    for (const std::function<void()>& change : std::vector<std::function<void()>>{
             [&] { choose(w, 3, "高"); }, [&] { w->objectList()->choose("导线"); }, [&] { typeAll(w, {{"Text应力", "50"}}); }}) {
        w->Cmd计算_Click();
        ASSERT_TRUE(saving(w));
        change();
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(results(w), (QStringList{"", "", "", "", ""}));
        EXPECT_EQ(w->profileList()->topLevelItemCount(), 0);
        EXPECT_EQ(w->profileList()->columnCount(), 0);
    }
}

// Spans shorter than 10 m list nothing and a negative clearance shows red; the lowest height is
// pole 3's 25 (not H2 = 30). The base case afterwards shows black again.
TEST_F(PreTighteningWindowTest, NegativeClearanceShowsRedAndALaterPositiveOneBlack) {
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    fillBase(w);
    typeAll(w, {{"Text_h1", "1"}, {"Text_h2", "1"}, {"Text_h3", "5"}, {"Text_L1", "9"}, {"Text_L2", "9.5"},
                {"Text_L3", "9.99"}, {"Text_Δh1", "1"}, {"Text_Δh2", "2"}, {"Text_B", "3"}, {"Text_C", "1"},
                {"Text_Y1左", "0"}, {"Text_Y1右", "0"}, {"Text_Y2左", "0"}, {"Text_Y2右", "0"}});
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(results(w), (QStringList{"-3.831", "25.000", "0.640", "0.640", "0.640"}));
    EXPECT_EQ(w->profileList()->topLevelItemCount(), 0);
    EXPECT_EQ(textColour(w->liveClearanceBox()), QColor(255, 0, 0));
    EXPECT_EQ(textColour(w->lowestBox()), QColor(0, 0, 0));
    grab(w, "FormL8-negative");
    typeAll(w, BaseCase);
    calculate(w);
    EXPECT_EQ(results(w), BaseResults);
    EXPECT_EQ(textColour(w->liveClearanceBox()), QColor(0, 0, 0));
}

// A wire whose section or weight is missing, zero or no number is not read: the run stops at the object's
// message; without any common line data γ stays 0 and the run ends with the run-time message.
TEST_F(PreTighteningWindowTest, AnUnreadableWireStopsAtTheObjectsMessage) {
    const struct {
        const char* name;
        const char* weight;
        const char* area;
    } cases[] = {{"no section", "10", nullptr},   {"empty weight", "", "200"},          {"zero section", "10", "0"},
                 {"no number", "重", "200"},       {"beyond the numbers", "10", "1e999"}};
    for (const auto& c : cases) {
        Fields data = commonData();
        data["导线每米自重(N)"] = c.weight ? std::optional<std::string>(c.weight) : std::nullopt;
        data["导线截面积(mm2)"] = c.area ? std::optional<std::string>(c.area) : std::nullopt;
        setCommonData(data);
        PreTighteningWindow* w = openNew();
        ASSERT_TRUE(w) << c.name;
        fillBase(w);
        EXPECT_EQ(w->Gamma, 0) << c.name;
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs->messages[0].text, " 请选择: 张紧对象  ") << c.name;
        EXPECT_EQ(results(w), (QStringList{"", "", "", "", ""})) << c.name;
        // The ground wire is readable.
        w->objectList()->choose("地线");
        EXPECT_NEAR(w->Gamma, 2.8498 / 37.17, 1e-12) << c.name;
        w->close();
        flush();
    }
}

// A profile of more than 100 000 rows ends the run with the run-time message; the clearance
// shown before it stays (by hand A − ht(150; 29, 33; 1 000 000) = −3.4257 with the ground wire,
// γ = 2.8498 / 37.17, at σ0 = 9 999 999), the list stays empty and saving off.
TEST_F(PreTighteningWindowTest, AnEndlessProfileEndsWithTheRunTimeMessage) {
    PreTighteningWindow* w = openNew();
    ASSERT_TRUE(w);
    fillBase(w);
    typeAll(w, {{"Text_L1", "0"}, {"Text_h1", "0"}, {"Text_Δh1", "0"}, {"Text_L2", "1000000"}, {"Text_L3", "10"},
                {"Text_Δh2", "1"}, {"Text应力", "9999999"}});
    w->objectList()->choose("地线");
    calculate(w);
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(results(w), (QStringList{"-3.426", "", "", "", ""}));
    EXPECT_EQ(textColour(w->liveClearanceBox()), QColor(255, 0, 0));
    EXPECT_EQ(w->profileList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
}

// "<< 上一步" hides the window behind the common-data view; "下一步 >>" shows it as it was, and
// closing the view by its close box closes the hidden window.
TEST_F(PreTighteningWindowTest, BackToTheCommonDataAndClosingItLeavesNoWindowLoaded) {
    PreTighteningWindow* w = openComputed();
    ASSERT_TRUE(w);
    ASSERT_TRUE(saving(w));
    w->backButton()->click();
    flush();
    auto* view = qobject_cast<common::CommonDataViewWindow*>(shown("Form基本2"));
    ASSERT_TRUE(view);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(view->findChild<QPushButton*>("Command1")->isVisible());
    view->Cmd下一步_Click();
    flush();
    ASSERT_EQ(shown(), w);
    EXPECT_EQ(results(w), BaseResults);
    EXPECT_EQ(w->profileList()->topLevelItemCount(), 63);
    EXPECT_TRUE(saving(w));

    QPointer<PreTighteningWindow> hidden(w);
    w->backButton()->click();
    flush();
    ASSERT_TRUE(shown("Form基本2"));
    shown("Form基本2")->close();
    flush();
    EXPECT_TRUE(hidden.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(recordCount(), 0);
}

// A record with "高" and one without a choice: "高" reopens with "高", an empty choice with none
// (a span without a height difference needs none).
TEST_F(PreTighteningWindowTest, StoredChoicesReopenTheirButtons) {
    addRecord(1, "丙", {{"2杆挂点高(m)", "30"}, {"1杆降低(m)", "4"}, {"2杆降低(m)", "6"}, {"1档线高差(m)", "0"},
                       {"2档线高差(m)", "3"}, {"3档线高差(m)", "2"}, {"1档左高低", ""}, {"2档左高低", "高"},
                       {"3档左高低", "低"}, {"1档档距(m)", "200"}, {"2档档距(m)", "250"}, {"3档档距(m)", "180"},
                       {"Y1左(m)", "0"}, {"Y1中(m)", "0"}, {"Y1右(m)", "0"}, {"Y2左(m)", "0"}, {"Y2中(m)", "0"},
                       {"Y2右(m)", "0"}, {"A(m)", "25"}, {"B(m)", "150"}, {"C(m)", "10"}, {"张紧对象", ""},
                       {"水平应力(MPa)", "50"}});
    PreTighteningWindow* w = recalculate("丙");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->spanOptions(1)->button(1)->isChecked());
    EXPECT_FALSE(w->spanOptions(1)->button(2)->isChecked());
    EXPECT_TRUE(w->spanOptions(2)->button(2)->isChecked());
    EXPECT_TRUE(w->spanOptions(3)->button(1)->isChecked());
    EXPECT_EQ(w->objectList()->chosenText(), "");
    calculate(w);
    expectMessage(" 请选择: 张紧对象  ", "缺少参数");
}

// "add" on a selected record: a new calculation filled from it, under the new caption and with
// an empty identifier; its save adds a second record and leaves the first as it was.
TEST_F(PreTighteningWindowTest, APrefilledNewCalculationKeepsTheFirstRecord) {
    PreTighteningWindow* w = openComputed();
    ASSERT_TRUE(w);
    w->identifierBox()->setText("甲");
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(recordCount(), 1);
    RecordBookWindow* b = openBook("甲");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("add");
    w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L8")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(w->identifierBox()->text(), "");
    EXPECT_EQ(w->input("Text_Y2右")->text(), "2.5");
    calculate(w);
    EXPECT_EQ(results(w), BaseResults);
    typeAll(w, {{"Text_C", "20"}});
    calculate(w);
    w->identifierBox()->setText("乙");
    w->saveButton(3)->click();
    flush();
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(*record(Table, "甲").at("C(m)"), "10");
    EXPECT_EQ(*record(Table, "乙").at("预紧线离上方带电线最小铅垂间距(m)"), "4.413");
}

}  // namespace

// The ground-marking window "FormL6" on a real document made from the template: opened from the
// catalogue through the common-data gate, its three pages with their checks, the calculation
// with its trace on the clipboard, the record by bundle type, the record book with its report,
// the reopened record and the recalculation.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calc/l/ground_marking_window.h"
#include "calc/l/l_windows_ground_marking.h"
#include "common/common_windows.h"
#include "platform/ui/masked_angle_box.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/report_definitions.h"
#include "ui/calc/calc_test_fixture.h"

using namespace kesta;
using kesta::calc::l::GroundMarkingWindow;
using kesta::records::RecordBookWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Pairs = std::vector<std::pair<const char*, const char*>>;

// Handed to the fixture as the table in which this calculation keeps its records. Nothing else in
// the tests names it, so a renamed table is changed here.
const char* const Table = "L6地面画印";

// The conductor w = 15 N/m, S = 400 mm².
Fields commonData() {
    // The keys carry the unit as part of the name, and the values are text as stored. A test that
    // needs a damaged wire takes a copy, sets a field to nullopt and stores it again before
    // opening the window.
    return {
        {"地线型号", "GJ-35"},  {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
        {"导线型号", "样线"},   {"导线每米自重(N)", "15"},     {"导线截面积(mm2)", "400"},
    };
}

// The fixture adds one filling helper per page. Each expects its page to be the open one, so a
// test goes fillPage1, next, fillPage2, next, fillPage3. The helpers are static because they touch
// just the window given to them, apart from next and onPage3, which need the recorded dialogs.
class GroundMarkingWindowTest : public CalcFixture<GroundMarkingWindow> {
protected:
    // The initializers are designated, so they have to keep the order in which the fixture's
    // options declare them.
    GroundMarkingWindowTest()
        : CalcFixture({.form = "FormL6", .key = "L6", .table = Table, .registerWindows = [] {
                           // The common windows are registered as well because a new calculation
                           // passes through the common-data view before FormL6 appears.
                           common::registerCommonWindows();
                           calc::l::registerGroundMarkingWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this test
        // the common data would be written into a half-built document.
        if (HasFatalFailure()) return;
        // Stored before any window opens. A test that wants other common data stores it again
        // ahead of its openNew().
        setCommonData(commonData());
    }

    // ASSERT_TRUE leaves this helper but not the calling test, so after a missing button the test
    // runs on with its failure already recorded.
    static void click(QWidget* w, const QString& name) {
        auto* b = child<QAbstractButton>(w, name);
        ASSERT_TRUE(b) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // choose() reports whether the list offers the item, so a misspelt or dropped list entry fails
    // here by its own name and not later in some result.
    static void pick(QWidget* w, const QString& name, const QString& item) {
        auto* c = child<calc::ChoiceList>(w, name);
        ASSERT_TRUE(c) << name.toStdString();
        ASSERT_TRUE(c->choose(item)) << item.toStdString();
    }
    // The object names hold Δ, λ, σ and Chinese characters, so they are converted explicitly from
    // UTF-8.
    static QString shownText(QWidget* w, const char* name) { return text(w, QString::fromUtf8(name)); }

    // Page 1 of the quad bundle: a 300 m span, 10 m higher, Δh 1 m, flat terrain 20 m below.
    static void fillPage1(GroundMarkingWindow* w, const QString& bundle = "四分裂") {
        // The choices come before the typing because they decide which boxes are shown: h1 is
        // hidden without the clearance check, and Text_a is hidden for a single conductor.
        click(w, "Option_校核(1)");
        pick(w, "Combo分裂", bundle);
        pick(w, "Combo_直线塔高低", "较高");
        click(w, "Option_地形(2)");
        typeAll(w, Pairs{{"Text_L", "300"}, {"Text_a", "0.45"}, {"Text_h", "10"}, {"Text_Δh", "1"}, {"Text_h1", "20"}});
    }
    // Page 2: the conductor at 50 MPa, 20° (or the angle typed) clockwise, the marks 5 m
    // behind the tower.
    static void fillPage2(GroundMarkingWindow* w, const QString& angle = "200000") {
        // The wire chosen here decides which weight and area from the common data enter the
        // calculation. If they could not be read, the page's check asks for this choice again.
        pick(w, "Combo对象", "中导线");
        // The digits fill the mask as degrees, minutes and seconds, so "200000" becomes 20°00′00″.
        type(child<ui::MaskedAngleBox>(w, "MaskEdBox_α"), angle);
        // Point A lies at Y = 0.25 and point B at -0.25. The order matters, as the page refuses a
        // B that is higher than A.
        typeAll(w, Pairs{{"Text_σ", "50"},          {"Text_Y直", "0"},          {"Text_X挂A", "0.5"},
                         {"Text_Y挂A", "0.25"},     {"Text_X挂B", "0.5"},       {"Text_Y挂B", "-0.25"},
                         {"Text_X地画A上", "-5"},   {"Text_Y地画A上", "0.3"},   {"Text_X地画A下", "-5.2"},
                         {"Text_Y地画A下", "0.3"},  {"Text_X地画B上", "-5"},    {"Text_Y地画B上", "-0.2"},
                         {"Text_X地画B下", "-5.2"}, {"Text_Y地画B下", "-0.2"}});
    }
    static void fillPage3(GroundMarkingWindow* w, const QString& strings = "2") {
        // The upper and lower string lengths differ, 4 and 4.1, so that results written to the
        // wrong box of a pair would be noticed.
        pick(w, "Combo_串数", strings);
        typeAll(w, Pairs{{"Text_G0", "500"}, {"Text_λA上", "4"}, {"Text_λA下", "4.1"}, {"Text_λB上", "4"}, {"Text_λB下", "4.1"}});
    }
    // The messages are cleared first, so an assertion after next() sees those of this turn alone.
    // After two calls in a row it still catches a refusal by the first: the page did not change,
    // so the second call meets the same check.
    void next(GroundMarkingWindow* w) {
        dialogs->messages.clear();
        click(w, "Cmd下一步");
    }
    // A new quad-bundle calculation on its third page.
    GroundMarkingWindow* onPage3() {
        // Returns null when no window opened, so callers assert on the result. The checks at the
        // end are EXPECTs: a refused page is reported, but the window is still handed back.
        GroundMarkingWindow* w = openNew();
        if (!w) return nullptr;
        fillPage1(w);
        next(w);
        fillPage2(w);
        next(w);
        fillPage3(w);
        EXPECT_TRUE(dialogs->messages.empty());
        // page() counts from zero, so 2 is the third page.
        EXPECT_EQ(w->page(), 2);
        return w;
    }
};

// ---- by keyboard ---------------------------------------------------------------------------------------

// Pages turned with Space on "下一步 >>": the typing goes on on the new page; from the last stop
// of each page Enter reaches the button that goes on before any save or abandon button.
TEST_F(GroundMarkingWindowTest, ByKeyboardEachPageStartsAtItsFirstInputAndEnterGoesOnFromItsLast) {
    // Covers the route without a mouse. Two lambdas do the work: one walks the tab stops with
    // Enter and names the first command button it meets, the other turns the page with Space, as
    // opposed to the mouse click in next().
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    ASSERT_EQ(QApplication::focusWidget(), w->identifierBox());
    const auto firstButtonByEnter = [&](const char* from) {
        child(w, from)->setFocus();
        for (int i = 0; i < 60 && QApplication::focusWidget(); ++i) {
            // Enter is sent first and the focus read afterwards, so the button found has received
            // the focus but has not been pressed. That is why the page is still the same after the
            // walk.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            const QString n = QApplication::focusWidget()->objectName();
            if (n.startsWith("Cmd下一步") || n.startsWith("Cmd计算") || n.startsWith("Cmd保存") || n.startsWith("Cmd放弃"))
                return n;
        }
        return QString("<none>");
    };
    // The button needs the focus before Space is sent. The queued events are then run, so that the
    // focus is examined after the page has finished moving it.
    const auto turn = [&] {
        dialogs->messages.clear();
        child(w, "Cmd下一步")->setFocus();
        QTest::keyClick(child(w, "Cmd下一步"), Qt::Key_Space);
        QApplication::processEvents();
    };
    fillPage1(w);
    EXPECT_EQ(firstButtonByEnter("Text_h1"), "Cmd下一步");
    turn();
    ASSERT_EQ(w->page(), 1);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(child(w, "Picture1")->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->objectName().toStdString();
    // Comparing with the page's own first tab stop keeps the test valid when the inputs of the
    // second page are rearranged.
    EXPECT_EQ(QApplication::focusWidget(), w->firstTabStop(child(w, "Picture1")));
    fillPage2(w);
    EXPECT_EQ(firstButtonByEnter("Cmd_tool"), "Cmd下一步");
    EXPECT_EQ(w->page(), 1);  // Enter on the tool button opened nothing
    turn();
    ASSERT_EQ(w->page(), 2);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Combo_串数");
    fillPage3(w);
    // The walk ends at the calculation button because the last page has nothing to go on to and
    // its next button is disabled.
    EXPECT_EQ(firstButtonByEnter("Text_λB下"), "Cmd计算");
    EXPECT_TRUE(dialogs->messages.empty());
}

// ---- from the catalogue to the recalculation ---------------------------------------------------------

TEST_F(GroundMarkingWindowTest, EndToEndFromTheCatalogueToTheRecalculation) {
    // One long scenario in which each part builds on the record left by the one before: new
    // calculation, save, record book, report, reopening, and saving the same record again with
    // other terrain.
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L6")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(node("L6")->text(0), "地面画印紧线法施工计算");
    EXPECT_EQ(w->spec().helpContextId, 1170);
    EXPECT_EQ(w->page(), 0);
    // The presets: obstacle terrain, clockwise, one conductor.
    EXPECT_EQ(w->s地形, "有障碍物");
    EXPECT_EQ(w->s转向, "顺时针");
    EXPECT_EQ(w->s分裂, "无分裂");
    // The clearance check has no preset, unlike the other choices, so the first page starts with
    // neither of its options taken.
    EXPECT_EQ(w->s校核, "");
    EXPECT_FALSE(child<QWidget>(w, "Text_a")->isVisibleTo(w));
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormL6-page1-new");

    fillPage1(w);
    // The quad bundle brings up the spacing box. Flat terrain shows its own picture and hides the
    // obstacle height, which has no meaning there.
    EXPECT_TRUE(child<QWidget>(w, "Text_a")->isVisibleTo(w));
    EXPECT_TRUE(child<QWidget>(w, "Picture_平坦")->isVisibleTo(w));
    EXPECT_FALSE(child<QWidget>(w, "Text_NΔ")->isVisibleTo(w));
    grab(w, "FormL6-page1");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(w->page(), 1);
    fillPage2(w);
    EXPECT_EQ(shownText(w, "MaskEdBox_α"), "20°00′00″");
    // Coordinates are rewritten with three decimals on leaving the box: "-0.25" becomes "-0.250".
    // Other numbers, such as the span "300", keep the typed form, also in the stored record.
    EXPECT_EQ(shownText(w, "Text_Y挂B"), "-0.250");
    EXPECT_EQ(shownText(w, "Text_X地画A上"), "-5.000");
    grab(w, "FormL6-page2");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(w->page(), 2);
    EXPECT_FALSE(w->nextButton()->isEnabled());
    fillPage3(w);

    // A known text is put on the clipboard so that a trace left there by an earlier calculation
    // cannot satisfy the checks below.
    QApplication::clipboard()->setText("before");
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "-9.493");
    EXPECT_EQ(shownText(w, "Text_ΔLA下"), "-9.751");
    EXPECT_EQ(shownText(w, "Text_ΔLB上"), "-9.491");
    EXPECT_EQ(shownText(w, "Text_ΔLB下"), "-9.750");
    EXPECT_EQ(shownText(w, "Text_Ymin"), "14.903");
    // Black marks a clearance that is not negative; the single-conductor test has the red
    // counterpart.
    EXPECT_EQ(child<QLineEdit>(w, "Text_Ymin")->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_TRUE(saving(w));
    const QString trace = QApplication::clipboard()->text();
    // The points turn by half the typed angle, here 10° for 20°. X挂A′ = 0.5·cos10° + 0.25·sin10° =
    // 0.492 + 0.043 = 0.536, and Y挂A′ = 0.25·cos10° − 0.5·sin10° = 0.246 − 0.087 = 0.159.
    EXPECT_TRUE(trace.startsWith("X挂A′=0.536; Y挂A′=0.159; X挂B′=0.449; Y挂B′=-0.333; \rX地画A上′=-4.872; ")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("\rθ绝缘子A=+05°02′59″; θ绝缘子B=+05°03′08″; θA=+04°30′54″; θB=+04°31′03″; \r"));
    EXPECT_TRUE(trace.endsWith("\rΔLA上=-9.493; ΔLA下=-9.751; ΔLB上=-9.491; ΔLB下=-9.750; ")) << trace.toStdString();
    // A bare carriage return separates the lines and none follows the last, so seven of them make
    // eight lines.
    EXPECT_EQ(trace.count('\r'), 7);
    EXPECT_FALSE(trace.contains(QChar(0)));
    // The window's own trace box is left empty once the text is on the clipboard.
    EXPECT_EQ(w->traceBox()->text(), "");
    grab(w, "FormL6-page3-results");

    // The identifier keeps the results; an input clears them; turning pages does not.
    w->identifierBox()->setText("甲");
    EXPECT_TRUE(saving(w));
    click(w, "Cmd上一步");
    EXPECT_EQ(w->page(), 1);
    click(w, "Cmd下一步");
    EXPECT_EQ(w->page(), 2);
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "-9.493");
    // "500.0" is the same number as "500", yet the results go: a changed text is enough, whatever
    // its value. The new spelling is also what the record stores later.
    child<QLineEdit>(w, "Text_G0")->setText("500.0");
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "-9.493");
    // A list choice clears them as well.
    pick(w, "Combo_串数", "2");
    // Choosing the entry that was already chosen counts as a change too.
    EXPECT_EQ(shownText(w, "Text_Ymin"), "");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "-9.493");

    // A successful save closes the window, so shown() returns null after the events have run.
    // Buttons 2 and 3 are both used for saving from the third page.
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    long long seq = 0;
    const test::FieldList stored = storedFields("甲", &seq);
    EXPECT_EQ(seq, 1);
    // The record holds the texts as shown in the boxes, not recomputed numbers. The two obstacle
    // fields are null because the terrain is flat, while h1 is kept since the clearance check is
    // on.
    const test::FieldList expected = {
        {"是否校核导线对地距离", "是"},
        {"地形", "地形平坦"},
        {"障碍物高度 NΔ(m)", "<null>"},
        {"障碍物距离 X(m)", "<null>"},
        {"悬挂点高度 h1(m)", "20"},
        {"X挂A(m)", "0.500"},
        {"Y挂A(m)", "0.250"},
        {"X挂B(m)", "0.500"},
        {"Y挂B(m)", "-0.250"},
        {"X地画A上(m)", "-5.000"},
        {"Y地画A上(m)", "0.300"},
        {"X地画A下(m)", "-5.200"},
        {"Y地画A下(m)", "0.300"},
        {"X地画B上(m)", "-5.000"},
        {"Y地画B上(m)", "-0.200"},
        {"X地画B下(m)", "-5.200"},
        {"Y地画B下(m)", "-0.200"},
        {"悬挂点高差 h(m)", "10"},
        {"直线塔高低", "较高"},
        {"画印点相对悬挂点降低高Δh(m)", "1"},
        {"紧线对象", "中导线"},
        {"档距 l(m)", "300"},
        {"水平应力 σ(MPa)", "50"},
        {"分裂情况", "四分裂"},
        {"导线间距 a(m)", "0.45"},
        {"直线塔挂点的Y座标值 Y直(m)", "0"},
        {"线路转角α", "20°00′00″"},
        {"操作塔转向", "顺时针"},
        {"平均每串自重 Go(N/串)", "500.0"},
        {"耐张绝缘子串数", "2"},
        {"耐张串长度λA上(m)", "4"},
        {"耐张串长度λA下(m)", "4.1"},
        {"耐张串长度λB上(m)", "4"},
        {"耐张串长度λB下(m)", "4.1"},
        {"ΔLA上(m)", "-9.493"},
        {"ΔLA下(m)", "-9.751"},
        {"ΔLB上(m)", "-9.491"},
        {"ΔLB下(m)", "-9.750"},
        {"导线对地间距(m)", "14.903"},
    };
    EXPECT_EQ(stored, expected);

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "甲");
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("ΔLA上(m)"), "-9.493");
    EXPECT_EQ(fields.at("分裂情况"), "四分裂");

    // The report prints what the window wrote, under its own headings.
    dialogs->messages.clear();
    // The report finds its values by field name, so this fails first if a field it is bound to
    // does not exist.
    EXPECT_TRUE(records::missingBoundFields(*records::findReport("ReportL6")).empty());
    const auto reports = pressPrintButtons(b, {"print1"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "ReportL6");
    // The bars around each value make the search match a whole cell; without them "500.0" could be
    // found inside a longer number.
    for (const char* cell : {"|甲|", "|-9.493|", "|-9.750|", "|14.903|", "|500.0|", "|20°00′00″|", "|各相线长调整量(正值调长;负值调短)|"})
        EXPECT_NE(reports[0].second.find(cell), std::string::npos) << cell << " in " << reports[0].second;

    // Reopened: every input and the results restored, saving off until computed again.
    b->Toolbar_ButtonClick("edit");
    // The window saved before is gone, so the pointer is taken anew from the one that the record
    // book opened.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isRecalculation());
    EXPECT_EQ(w->windowTitle(), node("L6")->text(0) + " - " + path + " - 甲");
    EXPECT_EQ(w->identifierBox()->text(), "甲");
    EXPECT_EQ(w->s校核, "是");
    EXPECT_EQ(w->s地形, "地形平坦");
    EXPECT_EQ(w->s分裂, "四分裂");
    EXPECT_EQ(w->s直线塔高低, "较高");
    EXPECT_EQ(shownText(w, "MaskEdBox_α"), "20°00′00″");
    EXPECT_EQ(shownText(w, "Text_Y地画B下"), "-0.200");
    EXPECT_EQ(shownText(w, "Combo_串数"), "2");
    EXPECT_EQ(shownText(w, "Text_ΔLB下"), "-9.750");
    EXPECT_EQ(shownText(w, "Text_Ymin"), "14.903");
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormL6-reopened");
    // Both pages are passed without any typing, which shows that the restored inputs satisfy the
    // same checks as typed ones.
    next(w);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    // The terrain now holds an obstacle 5 m high 100 m out: the clearance above it.
    click(w, "Cmd上一步");
    click(w, "Cmd上一步");
    click(w, "Option_地形(1)");
    typeAll(w, Pairs{{"Text_NΔ", "5"}, {"Text_x", "100"}});
    next(w);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    calculate(w);
    // The obstacle affects the clearance alone, so the length adjustment is the one computed for
    // flat terrain.
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "-9.493");
    w->saveButton(3)->click();
    flush();
    ASSERT_EQ(shown(), nullptr);
    // Still one record: saving a reopened calculation replaces its record and does not add
    // another.
    EXPECT_EQ(recordCount(), 1);
    const Fields r = record("甲");
    EXPECT_EQ(r.at("地形"), "有障碍物");
    EXPECT_EQ(r.at("障碍物高度 NΔ(m)"), "5");
    EXPECT_EQ(r.at("障碍物距离 X(m)"), "100");
}

// The smallest case: one conductor, one insulator string, and the terrain left at its preset, so
// the obstacle boxes can be filled without choosing an option. The same record is then reopened,
// and saved again without the clearance check.
TEST_F(GroundMarkingWindowTest, OneConductorStoresNullInTheSplitFieldsAndANegativeClearanceShowsRed) {
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_校核(1)");
    pick(w, "Combo_直线塔高低", "较高");
    // An obstacle 18 m high against an attachment 20 m high leaves too little for the hanging
    // conductor, so the clearance comes out below zero.
    typeAll(w, Pairs{{"Text_L", "300"}, {"Text_h", "10"}, {"Text_Δh", "1"}, {"Text_h1", "20"}, {"Text_NΔ", "18"}, {"Text_x", "50"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    pick(w, "Combo对象", "左导线");
    type(child<ui::MaskedAngleBox>(w, "MaskEdBox_α"), "20");
    typeAll(w, Pairs{{"Text_σ", "50"}, {"Text_Y直", "0"}, {"Text_X挂A", "0.5"}, {"Text_Y挂A", "0.25"},
                     {"Text_X地画A上", "-5"}, {"Text_Y地画A上", "0.3"}});
    // With a single conductor only the upper mark of point A remains; the boxes of point B and
    // their label are hidden.
    EXPECT_FALSE(child<QWidget>(w, "Text_X挂B")->isVisibleTo(w));
    EXPECT_FALSE(child<QWidget>(w, "Text_B挂点")->isVisibleTo(w));
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_FALSE(child<QWidget>(w, "Text_λB上")->isVisibleTo(w));
    pick(w, "Combo_串数", "1");
    typeAll(w, Pairs{{"Text_G0", "500"}, {"Text_λA上", "4"}});
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "-9.468");
    EXPECT_EQ(shownText(w, "Text_Ymin"), "-2.168");
    EXPECT_EQ(child<QLineEdit>(w, "Text_Ymin")->palette().color(QPalette::Text), QColor(255, 0, 0));
    grab(w, "FormL6-single-red");
    w->identifierBox()->setText("单");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    const Fields r = record("单");
    EXPECT_EQ(r.at("ΔLA上(m)"), "-9.468");
    EXPECT_EQ(r.at("导线对地间距(m)"), "-2.168");
    EXPECT_EQ(r.at("障碍物高度 NΔ(m)"), "18");
    // Everything that belongs to point B, to a lower conductor or to the spacing is stored as
    // null, so a reader of the record can tell "not applicable" from zero.
    for (const char* f : {"X挂B(m)", "Y挂B(m)", "X地画A下(m)", "Y地画A下(m)", "耐张串长度λA下(m)", "ΔLA下(m)", "X地画B上(m)",
                          "Y地画B上(m)", "耐张串长度λB上(m)", "ΔLB上(m)", "X地画B下(m)", "Y地画B下(m)", "耐张串长度λB下(m)",
                          "ΔLB下(m)", "导线间距 a(m)"})
        EXPECT_EQ(r.at(f), std::nullopt) << f;

    // Reopened in red again.
    w = recalculate("单");
    ASSERT_TRUE(w);
    EXPECT_EQ(shownText(w, "Text_Ymin"), "-2.168");
    // The colour is not stored. It has to be set again when the clearance is restored, before
    // anything is computed.
    EXPECT_EQ(child<QLineEdit>(w, "Text_Ymin")->palette().color(QPalette::Text), QColor(255, 0, 0));

    // Recalculated without the check: the edited record keeps no terrain, obstacle, h1 or clearance.
    click(w, "Option_校核(2)");
    next(w);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    calculate(w);
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "-9.468");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    const Fields edited = record("单");
    EXPECT_EQ(edited.at("是否校核导线对地距离"), "否");
    // These fields held values such as 18 and -2.168 after the first save. Saving without the
    // check must overwrite them with null, or the record would show a clearance that no longer
    // belongs to it.
    for (const char* f : {"地形", "障碍物高度 NΔ(m)", "障碍物距离 X(m)", "悬挂点高度 h1(m)", "导线对地间距(m)"})
        EXPECT_EQ(edited.at(f), std::nullopt) << f;
}

// Each case starts from inputs that pass, spoils one thing and expects one message. The window has
// to stay on the second page with the focus in the box at fault.
TEST_F(GroundMarkingWindowTest, ThePageChecksWithMessageTitleAndFocus) {
    struct Case {
        const char* name;
        std::function<void(GroundMarkingWindow*)> page1;  // after the first page's base inputs
        bool angle;                                       // the angle typed on the second page
        std::function<void(GroundMarkingWindow*)> page2;  // after the second page's base inputs
        const char* text;
        const char* title;
        const char* focus;  // "": none named
    };
    auto none = [](GroundMarkingWindow*) {};
    // setText puts the value in without typing or leaving the box, so the check on the page meets
    // exactly the text given here.
    auto set = [](GroundMarkingWindow* w, const char* name, const char* value) {
        child<QLineEdit>(w, QString::fromUtf8(name))->setText(QString::fromUtf8(value));
    };
    const Case cases[] = {
        {"B above A", none, true, [&](GroundMarkingWindow* w) { set(w, "Text_Y挂B", "6.1"), set(w, "Text_Y挂A", "6"); },
         "  Y挂B 不应大于 Y挂A ", "错误参数", "Text_Y挂B"},
        {"attachment at the obstacle",
         [&](GroundMarkingWindow* w) {
             // The limit is strict: an attachment at 100 m with the obstacle at 100 m is already
             // refused. The message quotes the distance as entered.
             click(w, "Option_地形(1)");
             set(w, "Text_NΔ", "5"), set(w, "Text_x", "100");
         },
         true, [&](GroundMarkingWindow* w) { set(w, "Text_X挂A", "100"); }, " X挂A 应小于 地面障碍物距离 (100m) ", "缺少参数",
         "Text_X挂A"},
        {"point B at the obstacle",
         [&](GroundMarkingWindow* w) {
             // At 12.5 m point A, still at 0.5, passes and the refusal falls on point B. The
             // message has to keep the decimal.
             click(w, "Option_地形(1)");
             set(w, "Text_NΔ", "5"), set(w, "Text_x", "12.5");
         },
         true, [&](GroundMarkingWindow* w) { set(w, "Text_X挂B", "12.5"); }, " X挂B 应小于 地面障碍物距离 (12.5m) ", "缺少参数",
         "Text_X挂B"},
        {"untouched angle", none, false, none, " 请输入:紧线端耐张塔转角 α/2 (无转角请输入零) ", "缺少参数", "MaskEdBox_α"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroundMarkingWindow* w = openNew();
        ASSERT_TRUE(w);
        fillPage1(w);
        c.page1(w);
        next(w);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
        fillPage2(w);
        // fillPage2 has typed the angle already, and typing cannot be undone by putting zeros
        // back, because typed zeros count as an angle. Only a new window has an untouched box.
        if (!c.angle) {
            // Back to the box as it opened: a fresh window with everything else typed.
            w->Cmd放弃_Click(2);
            flush();
            w = openNew();
            ASSERT_TRUE(w);
            fillPage1(w);
            next(w);
            // The coordinates are left as the page opened them; the message expected is still the
            // one about the angle.
            pick(w, "Combo对象", "中导线");
            set(w, "Text_σ", "50");
        }
        c.page2(w);
        next(w);
        expectMessage(c.text, c.title);
        EXPECT_EQ(w->page(), 1);
        if (*c.focus) EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, c.focus));
        // The window is abandoned after every case so that the next openNew() does not meet the
        // spoilt inputs.
        w->Cmd放弃_Click(2);
        flush();
    }

    // One conductor has no point B: what its hidden boxes hold is not checked against the obstacle.
    {
        GroundMarkingWindow* w = openNew();
        ASSERT_TRUE(w);
        fillPage1(w);
        click(w, "Option_地形(1)");
        set(w, "Text_NΔ", "5"), set(w, "Text_x", "100");
        next(w);
        fillPage2(w);
        set(w, "Text_X挂B", "100");
        // With the quad bundle, X挂B = 100 at an obstacle 100 m away would be refused. Going back
        // to choose a single conductor hides the box but leaves its text, and the page must now
        // let it pass.
        click(w, "Cmd上一步");
        pick(w, "Combo分裂", "无分裂");
        next(w);
        next(w);
        EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
        EXPECT_EQ(w->page(), 2);
        w->Cmd放弃_Click(2);
        flush();
    }

    // A horizontal pair without λB上 stops the calculation there.
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPage1(w, "水平双分裂");
    next(w);
    fillPage2(w);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    pick(w, "Combo_串数", "2");
    typeAll(w, Pairs{{"Text_G0", "500"}, {"Text_λA上", "4"}});
    // The horizontal pair needs the upper length of both points, so the empty box for B is the one
    // missing input and must be named by the message.
    child<QLineEdit>(w, "Text_λB上")->clear();
    calculate(w);
    expectMessage(" 请输入: 耐张绝缘子串及其线夹 长度 λB上(m) ", "缺少参数");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "Text_λB上"));
    // The calculation stops before writing any result, so no partial set is left on the page and
    // saving stays off.
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(GroundMarkingWindowTest, BoxesRewriteTheirTextOnLeaving) {
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_校核(1)");
    // Each row holds the text typed and the text expected after leaving the box. An obstacle may
    // lie below the reference level and keeps its minus sign; h1 loses it, so -2 becomes 2.
    const std::pair<const char*, const char*> cases[][2] = {
        {{"Text_NΔ", "-2"}, {"Text_NΔ", "-2"}},
        {{"Text_h1", "-2"}, {"Text_h1", "2"}},
    };
    for (const auto& c : cases) {
        typeAll(w, Pairs{c[0]});
        EXPECT_EQ(shownText(w, c[1].first), c[1].second) << c[0].first;
    }
    // Typing stops at each box's limit.
    const std::pair<const char*, int> limits[] = {{"Text_L", 7}, {"Text_h", 8}, {"Text_NΔ", 7}, {"Text编号", 14}};
    for (const auto& [name, limit] : limits) {
        auto* b = child<QLineEdit>(w, name);
        b->clear();
        // Eighteen characters are more than any of these boxes accepts, so the length left over is
        // the limit itself.
        type(b, "123456789012345678");
        EXPECT_EQ(b->text().size(), limit) << name;
        b->clear();
    }
    // Without the check the obstacle frame, h1 and the clearance are hidden.
    click(w, "Option_校核(2)");
    for (const char* name : {"Frame_障碍物", "Text_h1", "LabelH1", "Text_Ymin", "Label_Ymin"})
        EXPECT_FALSE(child<QWidget>(w, name)->isVisibleTo(w)) << name;
    click(w, "Option_校核(1)");
    EXPECT_TRUE(child<QWidget>(w, "Frame_障碍物")->isVisibleTo(w));
    // The first page is filled again because the limit checks have emptied the span and the height
    // difference, without which it could not be left.
    fillPage1(w);
    next(w);
    // A text without a number stays as typed, so that the page's check asks for the coordinate.
    // The sign stays, also on a value that rounds to zero; leaving the box again keeps the text.
    const std::pair<const char*, const char*> coordinates[] = {
        {"-3.5", "-3.500"}, {"", ""},           {"7", "7.000"},       {"x", "x"},       {"-", "-"},
        {"-0.0004", "-0.000"}, {"-0", "-0.000"}, {"0.0004", "0.000"}, {"-2.0004", "-2.000"}, {"-0.0005", "-0.001"}};
    for (const auto& [typed, shown] : coordinates) {
        auto* b = child<QLineEdit>(w, "Text_X挂A");
        b->clear();
        type(b, typed);
        leave(b);
        EXPECT_EQ(b->text(), shown) << typed;
        // The second visit reads back the box's own output. "-0.000" must not turn into "0.000",
        // nor may a rounded value drift further.
        b->setFocus();
        QApplication::processEvents();
        leave(b);
        EXPECT_EQ(b->text(), shown) << typed << " left again";
    }
}

TEST_F(GroundMarkingWindowTest, TheFirstPageLeadsBackToTheCommonDataOnlyUntilItWasLeft) {
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Pairs{{"Text_L", "300"}});
    click(w, "Cmd上一步");
    flush();
    // Going back from the first page hides the window and does not destroy it, which is why the
    // span typed before is still there once the common data has been passed again.
    EXPECT_FALSE(w->isVisible());
    w = pastCommonData();
    ASSERT_TRUE(w);
    EXPECT_EQ(shownText(w, "Text_L"), "300");
    EXPECT_TRUE(w->backButton()->isEnabled());
    fillPage1(w);
    next(w);
    click(w, "Cmd上一步");
    EXPECT_EQ(w->page(), 0);
    // Having reached the second page once, the window no longer offers the way back to the common
    // data, even when it shows the first page again.
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_TRUE(w->nextButton()->isEnabled());
    w->Cmd放弃_Click(2);
    flush();

    // Hidden behind the view, then the view closed by its close box: the window is unloaded.
    w = openNew();
    ASSERT_TRUE(w);
    // A QPointer becomes null when its object is deleted, so it can tell an unloaded window from a
    // hidden one. The plain pointer would dangle after the close.
    QPointer<GroundMarkingWindow> hidden(w);
    click(w, "Cmd上一步");
    flush();
    ASSERT_TRUE(shown("Form基本2"));
    EXPECT_FALSE(child<QWidget>(shown("Form基本2"), "Command1")->isVisible());
    shown("Form基本2")->close();
    flush();
    EXPECT_TRUE(hidden.isNull());
    EXPECT_TRUE(window->isVisible());
}

// A zero angle typed into the fresh box passes its check although the box showed zeros before,
// and the case computes as it does when reopened from its record.
TEST_F(GroundMarkingWindowTest, AZeroAngleTypedIntoTheFreshBoxIsAnAngle) {
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPage1(w);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    ASSERT_EQ(shownText(w, "MaskEdBox_α"), "00°00′00″");
    // Before and after typing the box shows the same 00°00′00″, so the check cannot go by the
    // text. It has to know that something was entered; the untouched box is refused in the
    // page-check test.
    fillPage2(w, "000000");
    EXPECT_EQ(shownText(w, "MaskEdBox_α"), "00°00′00″");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    ASSERT_EQ(w->page(), 2);
    fillPage3(w);
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    // α = 0: the points turn by nothing, so the turned coordinates are the typed ones.
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("X挂A′=0.500; Y挂A′=0.250; X挂B′=0.500; Y挂B′=-0.250; \rX地画A上′=-5.000; Y地画A上′=0.300; "))
        << trace.toStdString();
    const char* const results[] = {"Text_ΔLA上", "Text_ΔLA下", "Text_ΔLB上", "Text_ΔLB下", "Text_Ymin"};
    // The first results are kept as shown and compared after reopening, so this test depends on no
    // particular numbers.
    std::map<std::string, QString> typed;
    for (const char* r : results) {
        typed[r] = shownText(w, r);
        EXPECT_NE(typed[r], "") << r;
    }
    w->identifierBox()->setText("零");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(shown(), nullptr);
    EXPECT_EQ(record("零").at("线路转角α"), "00°00′00″");

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "零");
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(shownText(w, "MaskEdBox_α"), "00°00′00″");
    // The angle restored from the record counts as entered, although it is zero and nobody has
    // typed it in this window.
    next(w);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    calculate(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    for (const char* r : results) EXPECT_EQ(shownText(w, r), typed[r]) << r;
    EXPECT_TRUE(saving(w));
}

TEST_F(GroundMarkingWindowTest, ARecordAsTheModelOfANewCalculationFillsAllButTheIdentifier) {
    GroundMarkingWindow* w = onPage3();
    ASSERT_TRUE(w);
    calculate(w);
    w->identifierBox()->setText("甲");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(recordCount(), 1);
    RecordBookWindow* b = openBook("甲");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("add");
    // Unlike "edit", "add" starts a new calculation, so it passes through the common data before
    // the window appears.
    w = activated(pastCommonData());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isNewCalculation());
    EXPECT_EQ(w->windowTitle(), node("L6")->text(0) + " - " + path + " - 新计算");
    // The identifier stays empty so that the copy cannot be saved under the name of its model by
    // oversight.
    EXPECT_EQ(w->identifierBox()->text(), "");
    EXPECT_EQ(shownText(w, "Text_X地画B下"), "-5.200");
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "-9.493");
    // The copied results are shown, but saving waits for a calculation made in this window.
    EXPECT_TRUE(savingOff(w));
    // The restored inputs pass both pages and give the same results.
    next(w);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    calculate(w);
    EXPECT_EQ(shownText(w, "Text_ΔLB下"), "-9.750");
    EXPECT_TRUE(saving(w));
}

TEST_F(GroundMarkingWindowTest, AnAttachmentPointOnTheStraightLineTowerEndsWithTheRunTimeMessage) {
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPage1(w, "无分裂");
    next(w);
    fillPage2(w);
    type(child<ui::MaskedAngleBox>(w, "MaskEdBox_α"), "000000");
    // Point A is put at (300, 2), with the straight-line tower at the span of 300 m and Y直 = 2.
    // Both differences are zero, so no distance is left between them. The angle must be zero as
    // well, since a turn would move the point away.
    typeAll(w, Pairs{{"Text_X挂A", "300"}, {"Text_Y挂A", "2"}, {"Text_Y直", "2"}});
    next(w);
    // The page accepts this input: with flat terrain there is no obstacle distance to compare X挂A
    // with. The failure therefore shows up in the calculation.
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    fillPage3(w);
    calculate(w);
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(shownText(w, "Text_ΔLA上"), "");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(GroundMarkingWindowTest, AWireWithoutWeightStaysUnreadAndADuplicateIsRefused) {
    Fields data = commonData();
    // The area alone is removed; the weight is still there. One missing value is enough for the
    // wire to count as unread.
    data["导线截面积(mm2)"] = std::nullopt;
    setCommonData(data);
    GroundMarkingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillPage1(w);
    next(w);
    fillPage2(w);
    EXPECT_EQ(w->w, 0);
    EXPECT_EQ(w->S, 0);
    next(w);
    // A wire was picked, yet the page asks for the choice again, because the chosen one brought no
    // usable data.
    expectMessage(" 请选择: 紧线对象 ", "缺少参数");
    w->Cmd放弃_Click(2);
    flush();

    setCommonData(commonData());
    // A record with this identifier is already in place, so the save of a freshly computed
    // calculation under the same name has to be refused.
    addRecord(1, "甲", {{"分裂情况", "四分裂"}});
    w = onPage3();
    ASSERT_TRUE(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 2, "甲", " 不能有重复编号 ");
}

}  // namespace

// FormG10, the light well-point dewatering, on a real document: the opening state, the soil
// choice with its K box and range, the layer choice with its sketch and D box, the checks
// through the window, the worked examples with their trace, the record (Null K for a clay,
// Null D without the layer), the record book and the recalculation, a duplicate identifier and
// a count of well points past 16 bits.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/g/g_windows_well_point.h"
#include "calc/g/well_point_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::WellPointWindow;
using records::RecordBookWindow;

// The fixture is given this name as its table, and the duplicate test reads the stored record back
// from the same table.
const char* const Table = "G10井点抽水";
using Values = std::vector<std::pair<const char*, const char*>>;
// The five result boxes in the order results() reads them: depth H, inflow Q, number of points n,
// electric power, engine power. Each expected vector below must keep this order.
const char* const Results[] = {"Text_h", "Text_q", "Text_n", "Text_P电", "Text_P燃"};

// The first worked example (中砂, 无).
const Values Example = {{"Text_h1", "4"},   {"Text_h2", "0.8"}, {"Text_L1", "8"}, {"Text_Δh", "0.5"},
                        {"Text_K", "15"},   {"Text_b", "30"},   {"Text_r", "0.025"}, {"Text_T", "10"},
                        {"Text_g", "12"},   {"Text_c", "20"},   {"Text_L", "1.2"}, {"Text_a", "8"}};
// The clay example: K and μ fixed by the soil.
const Values ClayExample = {{"Text_h1", "2"}, {"Text_h2", "0.5"}, {"Text_L1", "5"}, {"Text_Δh", "0.5"},
                            {"Text_b", "10"}, {"Text_r", "0.025"}, {"Text_T", "20"}, {"Text_g", "8"},
                            {"Text_c", "10"}, {"Text_L", "1"},    {"Text_a", "6"}};

// Fixture of the G10 tests. The base class supplies the document, the dialogs that record messages
// and the record helpers; this class adds the soil list, the layer buttons and the reading of the
// five results. Its usual path is to open a window, choose the soil, type the numbers, calculate
// and compare what is shown or stored.
class WellPointWindowTest : public CalcFixture<WellPointWindow> {
protected:
    // Registering just the G10 window is enough, because both new calculations and stored records
    // are opened here under this form and key.
    WellPointWindowTest()
        : CalcFixture({.form = "FormG10", .key = "G10", .table = Table,
                       .registerWindows = calc::g::registerWellPointWindow}) {}

    // Enters each value the way a user does: the box is emptied first, since typing would add to
    // the old text, and it is left afterwards so that whatever the window does on leaving a box
    // happens before the next one. Pairs are entered in list order, and a second call can
    // overwrite single boxes of an example.
    static void typeAll(QWidget* w, const Values& values) {
        for (const auto& [name, value] : values) {
            QLineEdit* box = child<QLineEdit>(w, name);
            box->clear();
            type(box, value);
            leave(box);
        }
    }
    // The fatal assertion ends this helper and not the test that called it. After an unknown soil
    // the test goes on with the old choice, so the first failure reported is the one to read.
    static void chooseSoil(QWidget* w, const QString& soil) {
        auto* list = child<calc::ChoiceList>(w, "Combo_土类");
        ASSERT_TRUE(list->choose(soil)) << soil.toStdString();
    }
    // Button 0 is 有 (a layer lies above, the confined case that needs D) and button 1 is 无, the
    // opening choice.
    static void clickLayer(QWidget* w, int index) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_不透水层(%1)").arg(index)), Qt::LeftButton);
    }
    static std::vector<QString> results(QWidget* w) {
        std::vector<QString> out;
        for (const char* name : Results) out.push_back(text(w, name));
        return out;
    }
    // In Qt isVisible() is true only if the widget and its parents are shown, so this answers
    // correctly only while the window is open on the screen.
    static bool visible(QWidget* w, const char* name) { return child(w, name)->isVisible(); }
    // A new window filled with the first worked example but not yet calculated. It returns null
    // when no window opens, because a fatal gtest assertion cannot stand in a function that
    // returns a value; callers assert on the pointer themselves.
    WellPointWindow* example() {
        WellPointWindow* w = openNew();
        if (!w) return nullptr;
        chooseSoil(w, "中砂");
        typeAll(w, Example);
        return w;
    }
};

// What results() gives before a calculation, after a refused one and after a change of soil or
// layer: one empty text for each entry of Results.
const std::vector<QString> Empty = {"", "", "", "", ""};

TEST_F(WellPointWindowTest, OpensUnconfinedWithNoSoilAndAsksForH1First) {
    WellPointWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "轻型井点法抽水计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 580);
    EXPECT_EQ(w->layer(), "无");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_不透水层(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_不透水层(0)")->isChecked());
    EXPECT_TRUE(visible(w, "Picture1"));
    EXPECT_FALSE(visible(w, "Picture2"));
    EXPECT_FALSE(visible(w, "Text_d"));
    EXPECT_FALSE(visible(w, "Labeld"));
    EXPECT_EQ(text(w, "Combo_土类"), "");
    // With no soil chosen there is nothing to take μ from, so it reads 0 and the range label
    // beside K is blank. A later calculation must therefore stop at the soil check.
    EXPECT_EQ(w->soil(), "");
    EXPECT_EQ(w->mu(), 0);
    EXPECT_EQ(text(w, "Label_k"), "");
    EXPECT_EQ(child<QComboBox>(w, "Combo_土类")->count(), 7);
    const std::pair<const char*, const char*> captions[] = {
        {"Labelk", "土的渗透系数 K(m/天):"}, {"Labeld", "承压含水层厚度 D(m):"}, {"Labelg", "地下水下不透水层深度 G(m):"},
        {"LabelΔh", "已降水位至坑底安全距离 Δh(m):"}, {"Label_h1(0)", "h1"}, {"Label_g(1)", "G"}, {"Label_d", "D"},
        {"Label_H(0)", "H"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    EXPECT_TRUE(savingOff(w));
    const QStringList order = {"Text编号", "Combo_土类", "Option_不透水层(0)", "Option_不透水层(1)", "Text_h1",
                               "Text_h2",  "Text_L1",    "Text_Δh",            "Text_K",             "Text_b",
                               "Text_r",   "Text_T",     "Text_g",             "Text_c",             "Text_L",
                               "Text_a",   "Text_d",     "Cmd计算"};
    // The same list is passed as the boxes to look for and as the order expected. It includes
    // Text_d, although that box is hidden while the layer is 无.
    EXPECT_EQ(tabReach(w, order), order);
    // Typed text stops at 8 characters.
    type(child(w, "Text_h1"), "1234567890");
    EXPECT_EQ(text(w, "Text_h1"), "12345678");
    // The number just typed would satisfy the h1 check, so the box is emptied to make h1 the first
    // thing asked for. The focus then goes to the compute button, so that finding it on Text_h1
    // afterwards proves the check moved it.
    child<QLineEdit>(w, "Text_h1")->clear();
    w->calculateButton()->setFocus();
    calculate(w);
    expectMessage(" 请输入: 地下水位至基坑底距离 h1(m) ", "缺少参数");
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Text_h1"));
}

TEST_F(WellPointWindowTest, TheSoilAndTheLayerChooseTheBoxesAndTheSketch) {
    WellPointWindow* w = example();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Label_k"), "(10～25)");
    EXPECT_DOUBLE_EQ(w->K(), 15);
    calculate(w);
    ASSERT_TRUE(saving(w));
    // One action and the state expected right after it. K tells whether the K box, its caption and
    // its range are shown; expectedK is the value K() gives, from the soil for a clay and from the
    // box for a sand, where an empty box reads as 0. The steps run on one window, so each starts
    // from the state the previous one left.
    struct Step {
        std::function<void(QWidget*)> act;
        const char* what;
        bool K;
        double expectedK;
        const char* range;
        bool confined;
        const char* KText;
    } steps[] = {
        {[](QWidget* w) { chooseSoil(w, "粘土"); }, "clay", false, 0.25, "(10～25)", false, ""},
        // A sand after a clay comes back with an empty K box.
        {[](QWidget* w) { chooseSoil(w, "夹砂砾石"); }, "sand after clay", true, 0, "(75～150)", false, ""},
        {[](QWidget* w) { clickLayer(w, 0); }, "有", true, 100, "(75～150)", true, "100"},
        {[](QWidget* w) { chooseSoil(w, "粉质粘土"); }, "clay with silt", false, 0.05, "(75～150)", true, ""},
        {[](QWidget* w) { clickLayer(w, 1); }, "无", false, 0.05, "(75～150)", false, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(w);
        // The loop calculates at its end, so there are results to lose here. A new soil or layer
        // must clear them and switch saving off, or figures of the old choice could be stored with
        // the new one.
        EXPECT_EQ(results(w), Empty);
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(visible(w, "Text_K"), s.K);
        EXPECT_EQ(visible(w, "Labelk"), s.K);
        EXPECT_EQ(visible(w, "Label_k"), s.K);
        EXPECT_DOUBLE_EQ(w->K(), s.expectedK);
        // A clay hides the range label without rewriting it, so its text is still that of the last
        // sand chosen: (10～25) from 中砂 in the first step, (75～150) from 夹砂砾石 in the later ones.
        EXPECT_EQ(child<QLabel>(w, "Label_k")->text(), s.range);
        EXPECT_EQ(visible(w, "Picture2"), s.confined);
        EXPECT_EQ(visible(w, "Picture1"), !s.confined);
        EXPECT_EQ(visible(w, "Text_d"), s.confined);
        EXPECT_EQ(visible(w, "Labeld"), s.confined);
        EXPECT_EQ(text(w, "Text_K"), s.KText);
        // Calculated again before the next step.
        child<QLineEdit>(w, "Text_d")->setText("6");
        // 100 lies inside 75～150, the range of the one sand among the steps, and D = 6 is below G
        // = 12, so the calculation passes its checks in both layers. The layer step then expects
        // this 100 to be still in the box.
        if (s.K) child<QLineEdit>(w, "Text_K")->setText("100");
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_TRUE(saving(w));
        dialogs->messages.clear();
    }
}

TEST_F(WellPointWindowTest, ChecksThroughTheWindow) {
    // Each row starts from the first example, with its own soil and layer, and types its changes
    // over it. What is left unchanged matters too: the example has no D, so a row with layer 0 and
    // no change is asked for it.
    struct Case {
        const char* soil;
        int layer;
        Values change;
        const char* message;
        const char* title;
        const char* focus;  // "" leaves it on the compute button
    };
    // The rows probe the edges of the checks. K = 74.9 and 150.1 lie just outside 75～150. D = 12
    // equals G and is refused, so D must be strictly smaller. With H = 6.0, G = 5.4 is refused
    // while 5.5 gets through to the next check, where A = 6 fails because it must exceed H. An
    // empty Δh is reported before a missing soil.
    const Case cases[] = {
        // All numbers but no soil: asked for after h1, G, h2, L1 and Δh.
        {"", 1, {}, " 请输入: 土的种类 ", "缺少参数", ""},
        {"", 1, {{"Text_Δh", ""}}, " 请输入: 已降水位至坑底安全距离 Δh(m) ", "缺少参数", "Text_Δh"},
        {"夹砂砾石", 1, {{"Text_K", "74.9"}}, " 土的渗透系数 K 应在 75～150 范围内 ", "参数错误", "Text_K"},
        {"夹砂砾石", 1, {{"Text_K", "150.1"}}, " 土的渗透系数 K 应在 75～150 范围内 ", "参数错误", "Text_K"},
        {"粗砂", 1, {{"Text_K", ""}}, " 请输入: 土的渗透系数 K ", "缺少参数", "Text_K"},
        {"中砂", 0, {}, " 请输入: 承压含水层厚度 D(m) ", "缺少参数", "Text_d"},
        {"中砂", 0, {{"Text_d", "12"}}, "  承压含水层厚度 D 应小于 G ", "缺少参数", "Text_d"},
        // h2 0.5, h1 3, Δh 1, L1 5, L 1: H = 6.0.
        {"中砂", 1, {{"Text_h2", "0.5"}, {"Text_h1", "3"}, {"Text_Δh", "1"}, {"Text_L1", "5"}, {"Text_L", "1"},
                     {"Text_g", "5.4"}},
         " 井点埋置深度 H(6.0)太大 ", "校核参数", ""},
        {"中砂", 1, {{"Text_h2", "0.5"}, {"Text_h1", "3"}, {"Text_Δh", "1"}, {"Text_L1", "5"}, {"Text_L", "1"},
                     {"Text_g", "5.5"}, {"Text_a", "6"}},
         " 总抽水高度 A 应大于 井点埋置深度 H(6.0) ", "校核参数", "Text_a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WellPointWindow* w = openNew();
        ASSERT_TRUE(w);
        if (*c.soil) chooseSoil(w, c.soil);
        clickLayer(w, c.layer);
        typeAll(w, Example);
        typeAll(w, c.change);
        w->calculateButton()->setFocus();
        // Messages from choosing and typing are dropped here, so that the one compared below comes
        // from the calculation.
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, c.title);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        EXPECT_EQ(results(w), Empty);
        EXPECT_TRUE(savingOff(w));
        // The window is given up unsaved and the pending events are run, so that the next row
        // starts from a new window with nothing of this row in it.
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(WellPointWindowTest, WorkedExamplesAreSavedListedAndRecalculated) {
    WellPointWindow* w = example();
    ASSERT_TRUE(w);
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // H = h1 + h2 + Δh + L1 / 10 + L = 4 + 0.8 + 0.5 + 0.8 + 1.2 = 7.3. The number of points is Q
    // / q管 = 1783.093 / 27.892 = 63.9, rounded up to 64.
    EXPECT_EQ(results(w), (std::vector<QString>{"7.3", "1783", "64", "7.3", "9.2"}));
    // The trace gives the unrounded values behind the boxes, such as 7.338 for the 7.3 shown. The
    // clipboard was emptied before the calculation, so this text cannot be left over from an
    // earlier test.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "H=7.300; r0=13.840; R=127.246; Q=1783.093; q管=27.892; N=64.000; P电=7.338; P燃=9.172; \r; ");
    EXPECT_TRUE(saving(w));
    grab(w, "FormG10_unconfined.png");
    // D typed but hidden is not stored without the layer.
    w->identifierBox()->setText("G10 一");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    const FieldList unconfined = {
        {"土的种类", "中砂"}, {"地下水位至基坑底距离 h1(m)", "4"}, {"地下水下不透水层深度 G(m)", "12"},
        {"地下水位至集水总管距离 h2(m)", "0.8"}, {"井点管至基坑中心距离 L1(m)", "8"},
        {"已降水位至坑底安全距离 Δh(m)", "0.5"}, {"土的渗透系数 K(m/天)", "15"}, {"基坑长度 B(m)", "30"},
        {"基坑宽度 C(m)", "20"}, {"滤管半径 r(m)", "0.025"}, {"滤管长度 L(m)", "1.2"}, {"抽水时间(天)", "10"},
        {"总抽水高度 A(m)", "8"}, {"地下水上部有无不透水层", "无"}, {"承压含水层厚度 D(m)", "<null>"},
        {"井点埋置深度 H(m)", "7.3"}, {"基坑总涌水量 Q(m3/天)", "1783"}, {"井点数 n", "64"},
        {"电动抽水机功率 P电(千瓦)", "7.3"}, {"内燃抽水机功率 P燃(千瓦)", "9.2"}};
    // The results are stored as shown, rounded, and D is Null because the layer is 无. The sequence
    // number is 1 for the first record of the document.
    EXPECT_EQ(storedFields("G10 一", &seq), unconfined);
    EXPECT_EQ(seq, 1);

    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "G10 一");
    EXPECT_EQ(shownFields(b).at("基坑总涌水量 Q(m3/天)"), "1783");
    EXPECT_TRUE(pressPrintButtons(b, {"print1"}).reports.empty());

    // Reopened with its soil, range, layer, inputs and results; saving off.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "轻型井点法抽水计算 - " + path + " - G10 一");
    EXPECT_EQ(text(w, "Combo_土类"), "中砂");
    EXPECT_DOUBLE_EQ(w->mu(), 0.225);
    EXPECT_EQ(text(w, "Label_k"), "(10～25)");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_不透水层(1)")->isChecked());
    for (const auto& [name, value] : Example) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(results(w), (std::vector<QString>{"7.3", "1783", "64", "7.3", "9.2"}));
    // The stored results are shown again, but saving waits for a new calculation.
    EXPECT_TRUE(savingOff(w));

    // The confined case, D = 6, over the same record.
    clickLayer(w, 0);
    typeAll(w, {{"Text_d", "6"}});
    calculate(w);
    // H does not depend on the layer and stays 7.3. Q falls to 1097, and with the same 27.892 per
    // point 1097 / 27.892 = 39.3 gives 40 points; both powers fall in proportion to Q.
    EXPECT_EQ(results(w), (std::vector<QString>{"7.3", "1097", "40", "4.5", "5.6"}));
    grab(w, "FormG10_confined.png");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // Saving a reopened record under its own identifier replaces it: the count stays 1 and the
    // sequence number stays 1, while layer, D and n are the new ones.
    EXPECT_EQ(recordCount(), 1);
    const StoredRecord r = record("G10 一");
    EXPECT_EQ(r.at("序号"), "1");
    EXPECT_EQ(r.at("地下水上部有无不透水层"), "有");
    EXPECT_EQ(r.at("承压含水层厚度 D(m)"), "6");
    EXPECT_EQ(r.at("井点数 n"), "40");
}

// A confined record reopens with its layer and its D, and calculates again to what it stored
// (the confined example: D = 6 m under G = 12 m).
TEST_F(WellPointWindowTest, AConfinedRecordReopensWithItsThicknessD) {
    WellPointWindow* w = example();
    ASSERT_TRUE(w);
    clickLayer(w, 0);
    typeAll(w, {{"Text_d", "6"}});
    calculate(w);
    ASSERT_EQ(results(w), (std::vector<QString>{"7.3", "1097", "40", "4.5", "5.6"}));
    w->identifierBox()->setText("G10 承压");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown());
    // The first window is gone after saving, so layer, D and the inputs below can only come from
    // the record. The second calculation then shows that nothing it needs was lost in storing.
    w = recalculate("G10 承压");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QRadioButton>(w, "Option_不透水层(0)")->isChecked());
    EXPECT_TRUE(visible(w, "Text_d"));
    EXPECT_EQ(text(w, "Text_d"), "6");
    for (const auto& [name, value] : Example) EXPECT_EQ(text(w, name), value) << name;
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(results(w), (std::vector<QString>{"7.3", "1097", "40", "4.5", "5.6"}));
}

TEST_F(WellPointWindowTest, AClayStoresNoKAndReopensWithoutTheKBox) {
    WellPointWindow* w = openNew();
    ASSERT_TRUE(w);
    chooseSoil(w, "中砂");
    typeAll(w, {{"Text_K", "15"}});
    chooseSoil(w, "粘土");
    // The 15 typed for the sand must be gone, because the clay takes its K from the soil;
    // otherwise it could be stored as the K of a clay.
    EXPECT_EQ(text(w, "Text_K"), "");
    typeAll(w, ClayExample);
    calculate(w);
    // H = 2 + 0.5 + 0.5 + 5 / 10 + 1 = 4.5. With an inflow of just 13 m3 a day both powers round
    // to 0.0, which is a valid result and not an empty one.
    EXPECT_EQ(results(w), (std::vector<QString>{"4.5", "13", "3", "0.0", "0.0"}));
    w->identifierBox()->setText("粘");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_EQ(record("粘").at("土的渗透系数 K(m/天)"), std::nullopt);
    EXPECT_EQ(record("粘").at("土的种类"), "粘土");
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "粘");
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_FALSE(visible(w, "Text_K"));
    EXPECT_EQ(text(w, "Text_K"), "");
    // The record holds no K, so this 0.25 comes from the stored soil name. That is why the
    // calculation below gives the same results without a K box.
    EXPECT_DOUBLE_EQ(w->K(), 0.25);
    calculate(w);
    EXPECT_EQ(results(w), (std::vector<QString>{"4.5", "13", "3", "0.0", "0.0"}));
}

TEST_F(WellPointWindowTest, AStoredLayerOfNeitherButtonCountsAsNotChosen) {
    // 不详 matches neither button. The record has no G, h2 or other numbers, and yet the layer is
    // what gets asked for, so that check comes before theirs.
    addRecord(1, "U1", {{"土的种类", "中砂"}, {"地下水上部有无不透水层", "不详"}, {"地下水位至基坑底距离 h1(m)", "4"}});
    WellPointWindow* w = recalculate("U1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->layer(), "");
    w->calculateButton()->setFocus();
    calculate(w);
    expectMessage(" 请选择: 地下水上部有无不透水层 ", "缺少参数");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(WellPointWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    addRecord(1, "G10-1", {{"土的种类", "粗砂"}});
    WellPointWindow* w = example();
    ASSERT_TRUE(w);
    calculate(w);
    expectDuplicateRefused(w, 2, "G10-1", " 不能有重复编号 ");
    EXPECT_EQ(recordCount(), 1);
    // The older record was stored with a soil and no results. Its n still being Null shows that
    // the refused save did not write over it.
    EXPECT_EQ(record(Table, "G10-1").at("井点数 n"), std::nullopt);
}

TEST_F(WellPointWindowTest, ACountOfWellPointsPast16BitsIsTheRunTimeMessage) {
    WellPointWindow* w = example();
    ASSERT_TRUE(w);
    // The traced 27.892 equals 120π · r · L · ∛K with r = 0.025. With r = 0.00001 the same product
    // is about 0.0112, so Q = 1783 would need some 160000 points, far past 32767.
    typeAll(w, {{"Text_r", "0.00001"}});
    // A marker text: finding it unchanged at the end proves that a failed calculation copies no
    // trace.
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(results(w), Empty);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

}  // namespace
}  // namespace kesta::test

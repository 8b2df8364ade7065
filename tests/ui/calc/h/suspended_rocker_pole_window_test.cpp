// FormH2, the inner suspended rocker-arm gin pole, on a real document: the opening on page 1 with
// nothing chosen, every check of "下一步 >>" with its message and focus, the wind checks and the
// support moments out of order, the worked example through the pages to the record, the record
// book and the recalculation, the overstressed column (saved, σ杆 red) and arm (not saved), the
// clearing, stored choices that are no entries, a duplicate identifier and a run-time fault.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "calc/h/h_windows_suspended.h"
#include "calc/h/suspended_rocker_pole_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::h::SuspendedRockerPoleWindow;

// Passed to the fixture as the window's table and used again in the duplicate test to read a
// record back directly from it.
const char* const Table = "H2悬浮抱杆";
using Values = std::vector<std::pair<QString, QString>>;

// The worked example: angle steel, Q235 for column and arm.
const Values Page1 = {
    {"Text_L1", "3"},   {"Text_L2", "3"},    {"Text_L3", "3"},   {"Text_L4", "4"},    {"Text_b主", "0.2"},
    {"Text_Gv", "4"},   {"Text_Yo", "3"},    {"Text_Ix", "40"},  {"Text_F主", "8"},   {"Text_z", "40"},
    {"Text_b摇", "0.3"}, {"Text_G1", "3"},   {"Text_α", "60"},   {"Text_A摇", "20"},  {"Text_W摇", "150"},
    {"Text_e2", "0.3"}, {"Text_e1", "0.2"},  {"Text_J摇", "300"}, {"Text_n滑轮", "4"}, {"Text_q", "2"},
    {"Text_Go", "10"},  {"Text_A吊", "6"},   {"Text_η", "0.9"},
};
// Kept apart from Page1 because both boxes stand on page 2, which opens only once page 1 has
// passed its checks.
const Values Wind = {{"Text_a", "10"}, {"Text_v", "10"}};
// Compared as text, so the rounding to three decimals is checked along with the arithmetic. M3 by
// the formula in the tube test, with w0 = 0.063054: p = w0 · 0.2 = 0.012611, Fa = 0.065528, Fl =
// w0 · 6 = 0.378324, H = 0.822176 · sin 60° + 3.9 = 4.612, so M3 = −4.612 · 4 − 0.012611 · 8 =
// −18.549. The same strings stand in Record, and a change to one list has to be made in the other.
const Values Results = {
    {"Text_M1", "-1.248"}, {"Text_M2", "4.935"}, {"Text_M3", "-18.549"}, {"Text_R0", "-0.397"},
    {"Text_R1", "2.515"},  {"Text_R2", "-9.851"}, {"Text_R3", "12.509"}, {"Text_N杆", "3.617"},
    {"Text_σ杆", "11.170"}, {"Text_N摇", "19.442"}, {"Text_σ摇", "2.042"},
};

// The record of the worked example after the head, in writer order.
const FieldList Record = {
    {"抱杆主材", "角钢"},
    {"L1(m)", "3"},
    {"L2(m)", "3"},
    {"L3(m)", "3"},
    {"L4(m)", "4"},
    {"抱杆主柱宽度 b主(m)", "0.2"},
    {"抱杆转轴以上主柱重量 Gv(kN)", "4"},
    {"抱杆主材轴线至边缘距离 Yo(cm)", "3"},
    {"抱杆单根主材截面积 F主(cm2)", "8"},
    {"抱杆单根主材截面惯性矩 Ix(cm4)", "40"},
    {"抱杆重心离地距离 Z(m)", "40"},
    {"抱杆材料", "Q235碳素结构钢"},
    {"摇臂仰角 α(度)", "60"},
    {"摇臂自重 G1(kN)", "3"},
    {"摇臂宽度 b摇(m)", "0.3"},
    {"摇臂截面积 A摇(cm2)", "20"},
    {"摇臂起吊定滑轮偏心距 e1(m)", "0.2"},
    {"摇臂调幅绳固定点偏心距 e2(m)", "0.3"},
    {"摇臂截面惯性矩 J摇(cm4)", "300"},
    {"摇臂起吊滑轮组工作绳数 n", "4"},
    {"摇臂摇臂截面抗弯模量 W摇(cm3)", "150"},
    {"摇臂材料", "Q235碳素结构钢"},
    {"被吊铁塔最大重量 Go(kN)", "10"},
    {"起吊滑车与索具重 Q(kN)", "2"},
    {"被吊铁塔外廓面积 A吊(m2)", "6"},
    {"起吊滑车组综合效率 η", "0.9"},
    {"实测风速的基准高度 a(m)", "10"},
    {"10分钟平均风速 v(m/s)", "10"},
    {"支座反力 R0(kN)", "-0.397"},
    {"支座反力 R1(kN)", "2.515"},
    {"支座反力 R2(kN)", "-9.851"},
    {"支座反力 R3(kN)", "12.509"},
    {"截面弯矩 M1(kNm)", "-1.248"},
    {"截面弯矩 M2(kNm)", "4.935"},
    {"截面弯矩 M3(kNm)", "-18.549"},
    {"抱杆顶端轴向压力 N杆(kN)", "3.617"},
    {"抱杆转轴处压弯应力 σ杆(kN/cm2)", "11.170"},
    {"摇臂轴向压力 N摇(kN)", "19.442"},
    {"摇臂承受压弯应力 σ摇(kN/cm2)", "2.042"},
};

// Black is a stress within its limit and Red one above it. Red also marks a sketch label whose box
// has the focus, and Blue the same label at rest.
const QColor Black(0, 0, 0), Red(255, 0, 0), Blue(0, 0, 255);

// The tests drive the window through clicks and typed text, and read the outcome from its boxes,
// from the messages gathered in dialogs->messages and from the stored records. The helpers below
// are built on one another: calculated() goes through fillPage1() and next() before it presses the
// calculation button.
class SuspendedRockerPoleWindowTest : public CalcFixture<SuspendedRockerPoleWindow> {
protected:
    SuspendedRockerPoleWindowTest()
        : CalcFixture({.form = "FormH2", .key = "H2", .table = Table,
                       .registerWindows = calc::h::registerSuspendedRockerPoleWindow}) {}

    // A real click, because setChecked() would change the button without the clicked signal a
    // user's press gives.
    static void clickShape(QWidget* w, int index) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_形状(%1)").arg(index)), Qt::LeftButton);
    }
    // Picks an item of a list as the user does.
    static void pick(QWidget* w, const QString& list, const QString& item) {
        auto* c = child<QComboBox>(w, list);
        // findText() gives −1 for a text that is not in the list. The assertion stops here then,
        // since setting index −1 would clear the choice and fail later with a misleading message.
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand after the index has changed.
        emit c->activated(i);
    }
    // Page 1 of the worked example, with these changes.
    static void fillPage1(SuspendedRockerPoleWindow* w, const Values& changes = {}) {
        clickShape(w, 1);
        pick(w, "Combo_抱杆材料", "Q235碳素结构钢");
        pick(w, "Combo_摇臂材料", "Q235碳素结构钢");
        typeAll(w, Page1);
        // Typed after the worked example, so a box named in both ends with the changed value. An
        // empty value leaves its box blank.
        typeAll(w, changes);
    }
    static void next(SuspendedRockerPoleWindow* w) {
        // The focus is put on the button first, so that a refusal which names no box can be
        // recognised by the focus still being here afterwards.
        w->findChild<QPushButton*>("Command_下一步")->setFocus();
        QTest::mouseClick(w->findChild<QPushButton*>("Command_下一步"), Qt::LeftButton);
    }
    // Compares both pages and both page buttons, so a half-finished switch counts as neither page.
    // For that reason a false result for page 1 does not mean that page 2 is shown.
    static bool onPage(QWidget* w, int page) {
        const bool one = child(w, "Picture1")->isVisible();
        const bool two = child(w, "Picture2")->isVisible();
        const bool nextShown = child(w, "Command_下一步")->isVisible();
        const bool backShown = child(w, "Command_上一步")->isVisible();
        return page == 1 ? one && !two && nextShown && !backShown : !one && two && !nextShown && backShown;
    }
    // Through both pages to a calculation with these changes on page 1 and on page 2.
    void calculated(SuspendedRockerPoleWindow* w, const Values& page1 = {}, const Values& wind = {}) {
        fillPage1(w, page1);
        next(w);
        // A failed assertion returns from this helper only and the calling test goes on, though
        // the failure is still reported.
        ASSERT_TRUE(onPage(w, 2));
        typeAll(w, Wind);
        typeAll(w, wind);
        // Drops whatever was shown on the way here, so the caller sees only the messages of the
        // calculation itself.
        dialogs->messages.clear();
        calculate(w);
    }
    static void expectShown(QWidget* w, const Values& values) {
        for (const auto& [name, value] : values) EXPECT_EQ(text(w, name), value) << name.toStdString();
    }
    static QColor textColour(QWidget* w, const QString& name) {
        return child<QLineEdit>(w, name)->palette().color(QPalette::Text);
    }
    // The texts are compared whole, including the spaces at both ends. Exactly one message is
    // demanded, so a check that reports and then runs on into the next one fails. Callers that
    // have already caused messages must clear the list before the step they test.
    void expectOneMessage(const QString& text, const QString& title, ui::Icon icon = ui::Icon::None) {
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, text);
        EXPECT_EQ(dialogs->messages[0].title, title);
        EXPECT_EQ(dialogs->messages[0].icon, icon);
    }
};

// Fixes the state the other tests start from: no shape, no material, nothing to save, and the
// calculation button both hidden and disabled until page 1 has been passed.
TEST_F(SuspendedRockerPoleWindowTest, OpensOnPage1WithNothingChosen) {
    SuspendedRockerPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "内悬浮式旋转摇臂抱杆计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 620);
    EXPECT_TRUE(onPage(w, 1));
    EXPECT_FALSE(w->calculateButton()->isEnabled());
    EXPECT_FALSE(w->calculateButton()->isVisible());
    EXPECT_TRUE(savingOff(w));
    EXPECT_FALSE(w->traceBox()->isVisible());
    EXPECT_EQ(w->MainMemberShape, "");
    EXPECT_FALSE(child<QRadioButton>(w, "Option_形状(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_形状(2)")->isChecked());
    // Index −1 is a list with no choice made. As the lists cannot be edited, the user can only
    // pick one of the two entries; other texts can come only from a stored record, which a later
    // test covers.
    for (const char* list : {"Combo_抱杆材料", "Combo_摇臂材料"}) {
        auto* c = child<QComboBox>(w, list);
        ASSERT_TRUE(c) << list;
        EXPECT_EQ(c->currentIndex(), -1) << list;
        EXPECT_FALSE(c->isEditable()) << list;
        ASSERT_EQ(c->count(), 2) << list;
        EXPECT_EQ(c->itemText(0), "Q235碳素结构钢");
        EXPECT_EQ(c->itemText(1), "16Mn合金钢");
    }
    const std::pair<const char*, const char*> captions[] = {
        {"Option_形状(1)", "角钢"},
        {"Option_形状(2)", "圆管钢"},
        {"Frame抱杆", "抱杆"},
        {"Frame摇臂", "摇臂"},
        {"Frame被吊塔材", "被吊塔材"},
        {"Frame风", "风"},
        {"Frame支座反力", "支座反力"},
        {"Frame截面弯矩", "截面弯矩"},
        {"Label抱杆材料", "抱杆材料:"},
        {"Label摇臂材料", "摇臂材料:"},
        {"LabelL1", "L1(m):"},
        {"Labelb主", "抱杆主柱宽度 b主(m):"},
        {"LabelGv", "转轴以上主柱重量 Gv(kN):"},
        {"LabelYo", "主材轴线至边缘距离 Yo(cm):"},
        {"LabelIx", "单根主材截面惯性矩 Ix(cm4):"},
        {"LabelF主", "单根主材截面积 F主(cm2):"},
        {"Labelz", "重心离地距离 Z(m):"},
        {"Labelb摇", "宽度 b摇(m):"},
        {"LabelG1", "自重 G1(kN):"},
        {"Labelα", "仰角 α(度):"},
        {"LabelA摇", "截面积 A摇(cm2):"},
        {"LabelW摇", "摇臂截面抗弯模量 W摇(cm3):"},
        {"Labele2", "调幅绳固定点偏心距 e2(m):"},
        {"Labele1", "起吊定滑轮偏心距 e1(m):"},
        {"LabelJ摇", "截面惯性矩 J摇(cm4):"},
        {"Labeln滑轮", "滑轮组工作绳数 n:"},
        {"Labelq", "滑车与索具重 Q(kN):"},
        {"LabelGo", "最大重量 Go(kN):"},
        {"LabelA吊", "外廓面积 A吊(m2):"},
        {"Labelη", "起吊滑车组综合效率 η:"},
        {"Labela", "测风基准高度 a(m):"},
        {"Labelv", "10分钟平均风速 v(m/s):"},
        {"LabelR0", "R0(kN):"},
        {"LabelR3", "R3(kN):"},
        {"LabelM1", "M1(kNm):"},
        {"LabelM3", "M3(kNm):"},
        {"LabelN杆", "抱杆顶端轴向压力 N杆(kN):"},
        {"Labelσ杆", "抱杆转轴处压弯应力 σ杆(kN/cm2):"},
        {"LabelN摇", "摇臂轴向压力 N摇(kN):"},
        {"Labelσ摇", "摇臂承受压弯应力 σ摇(kN/cm2):"},
        {"Command_下一步", "下一步 >>"},
        {"Command_上一步", "<< 上一步"},
        {"Cmd计算", "进行计算"},
        {"Cmd保存(2)", "查看以前记录"},
        {"Cmd保存(3)", "返回到目录"},
        {"Cmd放弃(1)", "查看计算记录"},
        {"Cmd放弃(2)", "返回到目录"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // The page-1 boxes belong to page 1, the wind and the results to page 2.
    for (const auto& [name, value] : Page1) EXPECT_TRUE(child(w, "Picture1")->isAncestorOf(child(w, name)));
    for (const auto& [name, value] : Wind) EXPECT_TRUE(child(w, "Picture2")->isAncestorOf(child(w, name)));
    // The results are outputs only: they are read-only and blank until a calculation has filled
    // them.
    for (const auto& [name, value] : Results) {
        EXPECT_TRUE(child(w, "Picture2")->isAncestorOf(child(w, name)));
        EXPECT_TRUE(child<QLineEdit>(w, name)->isReadOnly());
        EXPECT_EQ(text(w, name), "");
    }
    // Tab: the identifier, the shapes, the column, the arm, the lifted piece, "下一步 >>", the wind.
    QStringList order = {"Text编号", "Option_形状(1)", "Option_形状(2)", "Combo_抱杆材料"};
    // Relies on the order of Page1: its first ten entries, Text_L1 to Text_z, are the column's
    // boxes, and the rest, from Text_b摇 on, follow the arm's material list. An input added to the
    // column part needs the 10 changed here and in the loop below.
    for (int i = 0; i < 10; ++i) order << Page1[static_cast<std::size_t>(i)].first;
    order << "Combo_摇臂材料";
    for (std::size_t i = 10; i < Page1.size(); ++i) order << Page1[i].first;
    // The expected order runs on into page 2 although page 1 is the one shown at this point.
    order << "Command_下一步" << "Text_a" << "Text_v" << "Cmd计算";
    EXPECT_EQ(tabReach(w, order), order);
    // Typed text stops at 8 characters.
    type(child(w, "Text_L1"), "1234567890");
    EXPECT_EQ(text(w, "Text_L1"), "12345678");
}

TEST_F(SuspendedRockerPoleWindowTest, SketchLabelsLightWhileTheirBoxHasTheFocus) {
    SuspendedRockerPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    // Dimensions drawn in both cross-sections have two labels, (1) and (2), and both must light
    // together. No shape is chosen here, so the test reads the palette and does not ask whether a
    // label is visible.
    const std::pair<const char*, QStringList> cases[] = {
        {"Text_L1", {"Label_L1"}},
        {"Text_L4", {"Label_L4"}},
        {"Text_b主", {"Label_b主(1)", "Label_b主(2)"}},
        {"Text_Yo", {"Label_Yo(1)", "Label_Yo(2)"}},
        {"Text_z", {"Label_z"}},
        {"Text_b摇", {"Label_b摇(1)", "Label_b摇(2)"}},
        {"Text_α", {"Label_α"}},
        {"Text_e2", {"Label_e2"}},
        {"Text_e1", {"Label_e1"}},
    };
    for (const auto& [box, labels] : cases) {
        for (const QString& l : labels) {
            ASSERT_TRUE(child<QLabel>(w, l)) << l.toStdString();
            EXPECT_EQ(child<QLabel>(w, l)->palette().color(QPalette::WindowText), Blue) << l.toStdString();
        }
        child(w, box)->setFocus();
        // Lets pending events run before the colours are read.
        QApplication::processEvents();
        for (const QString& l : labels)
            EXPECT_EQ(child<QLabel>(w, l)->palette().color(QPalette::WindowText), Red) << l.toStdString();
        // Moving to a box without a sketch label must bring the labels back to blue, not merely
        // light another one.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (const QString& l : labels)
            EXPECT_EQ(child<QLabel>(w, l)->palette().color(QPalette::WindowText), Blue) << l.toStdString();
    }
    // The point numbers are drawn on the elevation.
    for (const char* n : {"0", "1", "2", "3"})
        EXPECT_EQ(text(w, QStringLiteral("Label点%1").arg(QString(n))), n);
}

TEST_F(SuspendedRockerPoleWindowTest, NextWithNothingEnteredAsksForTheShapeFirst) {
    SuspendedRockerPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    next(w);
    expectOneMessage(" 请选择 抱杆主材形状 ", "缺少参数");
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Command_下一步"));
    EXPECT_TRUE(onPage(w, 1));
    EXPECT_FALSE(w->calculateButton()->isEnabled());
}

TEST_F(SuspendedRockerPoleWindowTest, EveryCheckOfThePage) {
    // One refusal: which choices are made, what is altered in the otherwise complete worked
    // example, and the message and focus expected.
    struct Case {
        bool shape, poleMaterial, armMaterial;
        Values change;  // on the worked example
        const char* message;
        const char* focus;  // "" when the focus stays on "下一步 >>"
    };
    // Listed in the order the page checks. Rows with two gaps prove that order: with no column
    // material and a blank α, the material is asked for first. Limits are taken from both sides. A
    // b主 of 0.1 m is 10 cm, so Yo = 5 is refused because twice 5 is not less than 10, while 4.9
    // gives 9.8 and the page goes on to the blank Ix. In the same way α = 90 is refused and 89.9
    // leads on to the blank G1.
    const Case cases[] = {
        {false, true, true, {}, " 请选择 抱杆主材形状 ", ""},
        {true, true, true, {{"Text_L1", ""}}, " 请输入: 承托绳(0号点) 与 下腰环(1号点) 间距 L1(m) ", "Text_L1"},
        {true, true, true, {{"Text_L2", "0"}}, " 请输入: 下腰环(1号点) 与 上腰环(2号点) 间距 L2(m) ", "Text_L2"},
        {true, true, true, {{"Text_L3", "abc"}}, " 请输入: 上腰环(2号点) 与 转环(3号点) 间距 L3(m) ", "Text_L3"},
        {true, true, true, {{"Text_L4", ""}}, " 请输入: 转环(3号点) 与 抱杆主柱顶端 间距 L4(m) ", "Text_L4"},
        {true, true, true, {{"Text_b主", ""}}, " 请输入: 抱杆主柱宽度 b主(m) ", "Text_b主"},
        {true, true, true, {{"Text_Gv", ""}}, " 请输入: 转轴以上抱杆主柱重量 Gv(kN) ", "Text_Gv"},
        {true, true, true, {{"Text_Yo", ""}}, " 请输入: 抱杆 主材轴线至边缘距离 Yo(cm) ", "Text_Yo"},
        {true, true, true, {{"Text_b主", "0.1"}, {"Text_Yo", "5"}}, " 抱杆 宽度 b 应大于 两倍主材轴线至边缘距离 Yo ",
         "Text_b主"},
        {true, true, true, {{"Text_b主", "0.1"}, {"Text_Yo", "4.9"}, {"Text_Ix", ""}},
         " 请输入: 抱杆 单根主材截面惯性矩 Ix(cm4) ", "Text_Ix"},
        {true, true, true, {{"Text_F主", ""}}, " 请输入: 抱杆 单根主材截面积 F主(cm2) ", "Text_F主"},
        {true, true, true, {{"Text_z", ""}}, " 请输入: 重心离地距离 Z(m) ", "Text_z"},
        {true, false, true, {{"Text_α", ""}}, " 请选择: 抱杆材料 ", ""},
        {true, true, true, {{"Text_α", ""}}, " 请输入: 摇臂仰角 α(度) ", "Text_α"},
        {true, true, true, {{"Text_α", "90"}}, " 摇臂仰角 α应小于 90 度 ", "Text_α"},
        {true, true, true, {{"Text_α", "89.9"}, {"Text_G1", ""}}, " 请输入: 摇臂自重 G1(kN) ", "Text_G1"},
        {true, true, true, {{"Text_b摇", ""}}, " 请输入: 摇臂宽度 b摇(m) ", "Text_b摇"},
        {true, true, true, {{"Text_A摇", ""}}, " 请输入: 摇臂截面积 A摇(cm2) ", "Text_A摇"},
        {true, true, true, {{"Text_e1", ""}}, " 请输入: 摇臂起吊定滑轮偏心距 e1(m) ", "Text_e1"},
        {true, true, true, {{"Text_e2", ""}}, " 请输入: 摇臂调幅绳固定点偏心距 e2(m) ", "Text_e2"},
        {true, true, true, {{"Text_J摇", ""}}, " 请输入: 摇臂截面惯性矩 J摇(cm4) ", "Text_J摇"},
        {true, true, true, {{"Text_W摇", ""}}, " 请输入: 摇臂截面抗弯模量 W摇(cm3) ", "Text_W摇"},
        {true, true, true, {{"Text_n滑轮", ""}}, " 请输入: 摇臂滑轮组工作绳数 n ", "Text_n滑轮"},
        {true, true, false, {{"Text_q", ""}}, " 请选择: 摇臂材料 ", ""},
        {true, true, true, {{"Text_q", ""}}, " 请输入: 起吊附件重量 Q(kN) ", "Text_q"},
        {true, true, true, {{"Text_Go", ""}}, " 请输入: 允许重量 Go(kN) ", "Text_Go"},
        {true, true, true, {{"Text_A吊", ""}}, " 请输入: 外廓面积 A吊(m2) ", "Text_A吊"},
        {true, true, true, {{"Text_η", ""}}, " 请输入: 吊铁塔滑车组综合效率 η ", "Text_η"},
        {true, true, true, {{"Text_η", "1.01"}}, " 请输入: 吊铁塔滑车组综合效率 η 不应大于1 ", "Text_η"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SuspendedRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        if (c.shape) clickShape(w, 1);
        if (c.poleMaterial) pick(w, "Combo_抱杆材料", "Q235碳素结构钢");
        if (c.armMaterial) pick(w, "Combo_摇臂材料", "16Mn合金钢");
        // setText() puts the text in without keystrokes and without the box being entered or left,
        // so the page's own checks meet entries such as "abc" exactly as written.
        for (const auto& [name, value] : Page1) child<QLineEdit>(w, name)->setText(value);
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        dialogs->messages.clear();
        next(w);
        expectOneMessage(c.message, "缺少参数");
        // An empty focus string stands for a refusal about a choice, where no text box is at fault
        // and the focus stays on the button.
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : child(w, "Command_下一步"));
        EXPECT_TRUE(onPage(w, 1));
        EXPECT_FALSE(w->calculateButton()->isEnabled());
        // Leaves the window without saving, so the next case begins with a newly opened one.
        w->Cmd放弃_Click(2);
        flush();
    }
}

// A box that holds a number beyond the range of numbers (as a stored record's text stands in it
// before it is ever left) ends the page's checks as it ends the calculation.
TEST_F(SuspendedRockerPoleWindowTest, ANumberBeyondTheRangeOfNumbersEndsThePageWithTheRunTimeMessage) {
    // The largest double is about 1.8E308, so these texts have the form of numbers but no finite
    // value. They cover the first box checked, a negative value in between, and the last box
    // checked with a capital E.
    const Values faults[] = {{{"Text_L1", "1e999"}}, {{"Text_Gv", "-1e999"}}, {{"Text_η", "1E400"}}};
    for (const Values& fault : faults) {
        SCOPED_TRACE(fault.begin()->first.toStdString());
        SuspendedRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        clickShape(w, 1);
        pick(w, "Combo_抱杆材料", "Q235碳素结构钢");
        pick(w, "Combo_摇臂材料", "16Mn合金钢");
        for (const auto& [name, value] : Page1) child<QLineEdit>(w, name)->setText(value);
        for (const auto& [name, value] : fault) child<QLineEdit>(w, name)->setText(value);
        dialogs->messages.clear();
        next(w);
        // Title and icon set this apart from a missing entry, which comes as "缺少参数" with no icon.
        expectOneMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
        EXPECT_TRUE(onPage(w, 1));
        EXPECT_FALSE(w->calculateButton()->isEnabled());
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(SuspendedRockerPoleWindowTest, LimitsThatPassThePage) {
    // The accepted side of the limits: 10 cm against 2 · 4.9 = 9.8 cm, an angle just under 90, and
    // an efficiency of exactly 1, which is allowed where 1.01 is refused.
    const Values passing[] = {
        {{"Text_b主", "0.1"}, {"Text_Yo", "4.9"}},
        {{"Text_α", "89.9"}},
        {{"Text_α", "-60"}},  // the minus sign goes when the box is left
        {{"Text_η", "1"}},
    };
    for (const Values& change : passing) {
        SCOPED_TRACE(change[0].first.toStdString() + "=" + change.back().second.toStdString());
        SuspendedRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        // The values are typed here rather than set, because the case of −60 depends on what
        // happens when the box is left.
        fillPage1(w, change);
        dialogs->messages.clear();
        next(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_TRUE(onPage(w, 2));
        EXPECT_TRUE(w->calculateButton()->isEnabled());
        EXPECT_TRUE(w->calculateButton()->isVisible());
        w->Cmd放弃_Click(2);
        flush();
    }
    SuspendedRockerPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    // Shows that the sign is really removed from the text, since passing the page alone could also
    // mean that a negative angle was accepted.
    typeAll(w, {{"Text_α", "-60"}});
    EXPECT_EQ(text(w, "Text_α"), "60");
}

TEST_F(SuspendedRockerPoleWindowTest, WindChecksAndMomentsOutOfOrderStopTheCalculation) {
    struct Case {
        Values page1, wind;
        const char* message;
        const char* focus;  // "" when the focus stays on "进行计算"
    };
    // With both wind boxes blank, a is asked for first. The moments are compared by size without
    // their sign: −0.566 counts as greater than 0.241, and −1.096 as greater than −0.456. An L4 of
    // 0.1 brings this about because M3 = −H·L4 − p·L4²/2 shrinks with it, while the long L1 or L3
    // raises the moment further down.
    const Case cases[] = {
        {{}, {{"Text_a", ""}, {"Text_v", ""}}, " 请输入: 实测风速的基准高度 a(m) ", "Text_a"},
        {{}, {{"Text_v", "0"}}, " 请输入: 10分钟平均风速 v(m/s) ", "Text_v"},
        {{{"Text_L1", "20"}, {"Text_L4", "0.1"}}, {}, " M1(-0.566) 大于 M2(0.241),请调节拉环位置 ", ""},
        {{{"Text_L3", "30"}, {"Text_L4", "0.1"}}, {}, " M2(-1.096) 大于 M3(-0.456),请调节拉环位置 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SuspendedRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        fillPage1(w, c.page1);
        next(w);
        typeAll(w, Wind);
        typeAll(w, c.wind);
        // Gives the focus a known place, so that a refusal about the moments, which points to no
        // box, can be seen to leave it alone.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        expectOneMessage(c.message, "缺少参数");
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        // The moments were already worked out for the message, yet none of them may appear in the
        // result boxes when the calculation is stopped.
        for (const auto& [name, value] : Results) EXPECT_EQ(text(w, name), "") << name.toStdString();
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(SuspendedRockerPoleWindowTest, WorkedExampleSavedShownInTheBookAndRecalculated) {
    SuspendedRockerPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    // A marker text: if the calculation put anything on the clipboard, the comparison further down
    // would no longer find it.
    QApplication::clipboard()->setText("before");
    calculated(w);
    EXPECT_TRUE(dialogs->messages.empty());
    expectShown(w, Results);
    EXPECT_EQ(textColour(w, "Text_σ杆"), Black);
    EXPECT_EQ(textColour(w, "Text_σ摇"), Black);
    EXPECT_TRUE(saving(w));
    // The window keeps no trace.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    grab(w, "FormH2_page2");
    // Back to page 1 and forward again: nothing is cleared.
    QTest::mouseClick(child<QPushButton>(w, "Command_上一步"), Qt::LeftButton);
    EXPECT_TRUE(onPage(w, 1));
    EXPECT_FALSE(w->calculateButton()->isVisible());
    grab(w, "FormH2_page1");
    EXPECT_TRUE(saving(w));
    // Passing the page's checks again must not count as a change of input, otherwise the results
    // and the right to save would be lost by merely looking back.
    next(w);
    EXPECT_TRUE(onPage(w, 2));
    expectShown(w, Results);
    EXPECT_TRUE(saving(w));

    w->identifierBox()->setText("悬浮 1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // Compares the whole list, so names, values and the order of the fields all have to match.
    EXPECT_EQ(storedFields("悬浮 1", &seq), Record);
    EXPECT_EQ(seq, 1);

    // The record book lists it and shows its fields.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "悬浮 1");
    const auto fields = shownFields(b);
    EXPECT_EQ(fields.at("抱杆主材"), "角钢");
    EXPECT_EQ(fields.at("摇臂承受压弯应力 σ摇(kN/cm2)"), "2.042");
    b->close();
    flush();

    // The recalculation: every input and choice back on page 1, the stored results on page 2.
    w = recalculate("悬浮 1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "内悬浮式旋转摇臂抱杆计算 - " + path + " - 悬浮 1");
    EXPECT_EQ(text(w, "Text编号"), "悬浮 1");
    EXPECT_TRUE(onPage(w, 1));
    EXPECT_EQ(w->MainMemberShape, "角钢");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_形状(1)")->isChecked());
    EXPECT_TRUE(child(w, "Picture角钢")->isVisible());
    EXPECT_FALSE(child(w, "Picture圆管钢")->isVisible());
    EXPECT_EQ(w->PoleMaterial, "Q235碳素结构钢");
    EXPECT_EQ(w->ArmMaterial, "Q235碳素结构钢");
    // The record holds only the name of each material, so the strength has to be found again from
    // that name on reopening. Without it the recalculation below, which picks no material anew,
    // would have no strength to work with.
    EXPECT_EQ(w->PoleStrength, 23.5);
    EXPECT_EQ(w->ArmStrength, 23.5);
    expectShown(w, Page1);
    expectShown(w, Wind);
    expectShown(w, Results);
    // A reopened record is complete but still has to pass page 1 before it can be calculated.
    EXPECT_FALSE(w->calculateButton()->isEnabled());
    EXPECT_TRUE(savingOff(w));
    dialogs->messages.clear();
    next(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(onPage(w, 2));
    expectShown(w, Results);
    EXPECT_TRUE(savingOff(w));
    // A new identifier alone does not enable saving; a calculation does.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    expectShown(w, Results);
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // The X was typed behind the stored identifier, which makes "悬浮 1X". The sequence number stays
    // 1 and there is still one record, so saving a recalculation replaces the old record,
    // identifier included, and adds none.
    EXPECT_EQ(storedFields("悬浮 1X", &seq), Record);
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(SuspendedRockerPoleWindowTest, APrefilledNewCalculationAddsARecord) {
    // Stored under number 4, so that the number given to the copy can be told apart from a simple
    // count of records.
    addRecord(4, "源", Record);
    SuspendedRockerPoleWindow* w = fromBook("源", "add");
    ASSERT_TRUE(w);
    // Inputs and results are taken over but the identifier is not, as the copy needs one of its
    // own.
    EXPECT_EQ(text(w, "Text编号"), "");
    expectShown(w, Page1);
    expectShown(w, Results);
    next(w);
    calculate(w);
    EXPECT_TRUE(saving(w));
    w->identifierBox()->setText("新");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    EXPECT_EQ(storedFields("新", &seq), Record);
    // The copy follows number 4 with 5; numbering by the count of records would have given 2.
    EXPECT_EQ(seq, 5);
    EXPECT_EQ(recordCount(), 2);
}

// Each stress above its allowable stress 23.5/1.6 = 14.6875: the column's is red and saving goes
// on; the arm's is red and saving stays off. Values worked out by hand from the calculation.
TEST_F(SuspendedRockerPoleWindowTest, OverstressIsShownInRedAndOnlyTheArmStopsSaving) {
    struct Case {
        const char* what;
        Values change;
        const char* sigmaPole;
        const char* sigmaArm;
        QColor pole, arm;
        bool saves;
    };
    // Each case overloads one part and leaves the other at its worked value, so the colours can be
    // told apart. The column reaches 50.623, far beyond 14.6875. The arm's 14.868 is only 0.18
    // above it, so this case also holds the limit itself to a narrow range.
    const Case cases[] = {
        {"column", {{"Text_F主", "2"}, {"Text_Ix", "10"}, {"Text_Gv", "30"}}, "50.623", "2.042", Red, Black, true},
        {"arm", {{"Text_W摇", "5"}}, "11.170", "14.868", Black, Red, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SuspendedRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        calculated(w, c.change);
        EXPECT_TRUE(dialogs->messages.empty());
        for (const auto& [name, value] : Results) EXPECT_FALSE(text(w, name).isEmpty()) << name.toStdString();
        // M3 depends on the wind, the load and L4, none of which these cases alter, so it keeps
        // its worked value.
        EXPECT_EQ(text(w, "Text_M3"), "-18.549");
        EXPECT_EQ(text(w, "Text_σ杆"), c.sigmaPole);
        EXPECT_EQ(text(w, "Text_σ摇"), c.sigmaArm);
        EXPECT_EQ(textColour(w, "Text_σ杆"), c.pole);
        EXPECT_EQ(textColour(w, "Text_σ摇"), c.arm);
        EXPECT_EQ(saving(w), c.saves);
        EXPECT_EQ(savingOff(w), !c.saves);
        grab(w, QStringLiteral("FormH2_over_%1").arg(QString(c.what)));
        if (c.saves) {
            w->identifierBox()->setText(c.what);
            QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
            flush();
            EXPECT_FALSE(shown());
            // The excessive stress goes into the record as calculated.
            EXPECT_EQ(record(c.what).at("抱杆转轴处压弯应力 σ杆(kN/cm2)"), c.sigmaPole);
        } else {
            w->Cmd放弃_Click(2);
            flush();
        }
    }
    // Only the column's case was saved; the arm's window was left without storing anything.
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(SuspendedRockerPoleWindowTest, AnyChangeClearsTheResultsAndTheShapeSwitchesTheSection) {
    SuspendedRockerPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    auto* back = child<QPushButton>(w, "Command_上一步");
    // Each change as the user makes it: the page-1 inputs after going back to page 1.
    const std::function<void()> changes[] = {
        [w] { typeAll(w, {{"Text_v", "12"}}); },
        [w, back] { QTest::mouseClick(back, Qt::LeftButton); typeAll(w, {{"Text_L2", "3.5"}}); },
        [w, back] { QTest::mouseClick(back, Qt::LeftButton); pick(w, "Combo_抱杆材料", "16Mn合金钢"); },
        [w, back] { QTest::mouseClick(back, Qt::LeftButton); pick(w, "Combo_摇臂材料", "16Mn合金钢"); },
        [w] { clickShape(w, 2); },
        [w] { clickShape(w, 1); },
    };
    calculated(w);
    for (const auto& change : changes) {
        // Changes made on page 1 leave the window there, so the next pass has to go forward again
        // before it can calculate.
        if (onPage(w, 1)) next(w);
        ASSERT_TRUE(onPage(w, 2));
        calculate(w);
        ASSERT_TRUE(saving(w));
        change();
        for (const auto& [name, value] : Results) EXPECT_EQ(text(w, name), "") << name.toStdString();
        EXPECT_TRUE(savingOff(w));
    }
    // The tube: its section shown, the wind shape coefficient 1.1 instead of 1.3.
    clickShape(w, 2);
    EXPECT_EQ(w->MainMemberShape, "圆管钢");
    EXPECT_TRUE(child(w, "Picture圆管钢")->isVisible());
    EXPECT_FALSE(child(w, "Picture角钢")->isVisible());
    for (const char* l : {"Label_b主(2)", "Label_Yo(2)", "Label_b摇(2)"}) EXPECT_TRUE(child(w, l)->isVisible()) << l;
    // Goes back only if needed, because the materials and L2 set next belong to page 1.
    if (onPage(w, 2)) QTest::mouseClick(back, Qt::LeftButton);
    // Undoes what the loop left behind, so that the shape is the only difference from the worked
    // example. The wind speed follows after next(), as its box is on page 2.
    pick(w, "Combo_抱杆材料", "Q235碳素结构钢");
    pick(w, "Combo_摇臂材料", "Q235碳素结构钢");
    typeAll(w, {{"Text_L2", "3"}});
    next(w);
    typeAll(w, {{"Text_v", "10"}});
    calculate(w);
    // M3 = −H·L4 − p·L4²/2 with w0 = 0.063054 × 1.1/1.3 = 0.053353, p = 0.010671, Fa = 0.055446,
    // Fl = 0.320120, H = (2·Fl + Fa)·sin 60° + 0.6·13·cos 60° = 4.502482: M3 = −18.095.
    EXPECT_EQ(text(w, "Text_M3"), "-18.095");
    EXPECT_TRUE(saving(w));
    grab(w, "FormH2_tube");
    clickShape(w, 1);
    EXPECT_TRUE(child(w, "Picture角钢")->isVisible());
    EXPECT_FALSE(child(w, "Picture圆管钢")->isVisible());
    // Returning to the angle section must also clear the result, since −18.095 holds for the tube
    // only.
    EXPECT_EQ(text(w, "Text_M3"), "");
}

// A stored text that matches no entry must not be taken over silently: the page then asks for the
// choice as if none had been made. All other fields are complete, so the message can only come
// from the altered one.
TEST_F(SuspendedRockerPoleWindowTest, StoredChoicesThatAreNoEntriesCountAsNotChosen) {
    struct Case {
        const char* field;
        const char* stored;  // nullptr: Null
        const char* message;
    };
    const Case cases[] = {
        {"抱杆主材", "方钢", " 请选择 抱杆主材形状 "},
        {"抱杆主材", nullptr, " 请选择 抱杆主材形状 "},
        {"抱杆材料", "LY12铝合金", " 请选择: 抱杆材料 "},
        {"摇臂材料", "Q345", " 请选择: 摇臂材料 "},
    };
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FieldList stored;
        // A field with no stored text is left out of the list altogether, which is how this test
        // makes it Null.
        for (const auto& f : Record)
            if (f.first != c.field || c.stored) stored.emplace_back(f.first, f.first == c.field ? c.stored : f.second);
        const std::string id = "R" + std::to_string(++seq);
        addRecord(seq, id, stored);
        SuspendedRockerPoleWindow* w = recalculate(QString::fromStdString(id));
        ASSERT_TRUE(w);
        dialogs->messages.clear();
        next(w);
        expectOneMessage(c.message, "缺少参数");
        EXPECT_TRUE(onPage(w, 1));
        w->Cmd放弃_Click(2);
        flush();
    }
    // A Null field reopens as an empty box.
    FieldList stored;
    for (const auto& f : Record)
        if (f.first != "L3(m)") stored.push_back(f);
    // Number 9 keeps clear of the numbers 1 to 4 used by the cases above.
    addRecord(9, "N", stored);
    SuspendedRockerPoleWindow* w = recalculate("N");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text_L3"), "");
    // The neighbouring box shows that only the missing field is blank and the others have not
    // shifted.
    EXPECT_EQ(text(w, "Text_L2"), "3");
    dialogs->messages.clear();
    next(w);
    expectOneMessage(" 请输入: 上腰环(2号点) 与 转环(3号点) 间距 L3(m) ", "缺少参数");
}

TEST_F(SuspendedRockerPoleWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // Holds a single field, with a shape other than the worked example's, so any overwriting would
    // show at once: the shape would become 角钢 and L1 would gain a value.
    addRecord(1, "H2-1", {{"抱杆主材", "圆管钢"}});
    SuspendedRockerPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    calculated(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 2, "H2-1", " 不能有重复编号 ");
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(record(Table, "H2-1").at("抱杆主材"), "圆管钢");
    EXPECT_EQ(record(Table, "H2-1").at("L1(m)"), std::nullopt);
    // Saving stays possible under another identifier.
    EXPECT_TRUE(saving(w));
    // The refusal must leave the calculation intact, so changing the identifier is enough and no
    // new calculation is needed.
    w->identifierBox()->setText("H2-2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(storedFields("H2-2"), Record);
}

TEST_F(SuspendedRockerPoleWindowTest, ARunTimeFaultShowsItsMessageAndNoNumberThatIsNone) {
    // Each number is finite by itself and passes the checks for a missing or zero entry; only the
    // arithmetic goes out of range. 1E200 squared is 1E400, and 1E308 + 1E308 is 2E308, both
    // beyond the largest double of about 1.8E308.
    const std::pair<Values, Values> faults[] = {
        {{}, {{"Text_v", "1E200"}}},                          // v² overflows
        {{{"Text_Go", "1E308"}, {"Text_q", "1E308"}}, {}},    // P overflows
    };
    for (const auto& [page1, wind] : faults) {
        SCOPED_TRACE(page1.empty() ? "wind" : "load");
        SuspendedRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        calculated(w, page1, wind);
        expectOneMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
        // The fault arises during the calculation, so the test makes sure that no partial result
        // and no text for infinity is left in a box.
        for (const auto& [name, value] : Results) EXPECT_EQ(text(w, name), "") << name.toStdString();
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

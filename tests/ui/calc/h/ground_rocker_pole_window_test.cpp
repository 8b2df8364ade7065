// FormH3, the ground-based rocker-arm gin pole, on a real document: the two pages and their
// checks, the worked example with its overstressed variant (red, no saving) and the 16Mn arm,
// the clearing on any change, the record, the record book, the recalculation of a stored record
// and a pre-filled new calculation under a used identifier.
#include <algorithm>
#include <array>
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QTest>

#include "calc/h/ground_rocker_pole_window.h"
#include "calc/h/h_windows_ground.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::h::GroundRockerPoleWindow;
using records::RecordBookWindow;

// The same name goes to the fixture as the form's table, so every record helper called in these
// tests works on this one table.
const char* const Table = "H3座地抱杆";
// These two texts are the entries of both material lists and also the values stored in a record. A
// reopened record finds its entry by this text, so a changed spelling would leave the list
// unchosen.
const char* const Q235 = "Q235碳素结构钢";
const char* const Mn16 = "16Mn合金钢";
using Values = std::vector<std::pair<const char*, const char*>>;

// The worked example, as typed: the first page, then the second.
const Values FirstPage = {{"Text_H摇", "3"},  {"Text_h转", "16"}, {"Text_F主", "13.9"}, {"Text_Yo", "2.5"},
                          {"Text_Ix", "106.5"}, {"Text_z", "30"}, {"Text_e", ".3"},     {"Text_g", "25"},
                          {"Text_HG", "7"},   {"Text_P4", "8"},  {"Text_q", "15"},     {"Text_G2", "1.5"},
                          {"Text_P5", "3"},   {"Text_η", ".85"}, {"Text_v", "10"},     {"Text_a", "10"}};
// b is in metres while yo on the first page is in centimetres: b = 1 stands against 2 × 2.5 cm =
// 0.05 m, so the example passes the width check with ample room.
const Values SecondPage = {{"Text_b", "1"}, {"Text_L", "7"}, {"Text_G1", "5"},    {"Text_G3", ".5"},     {"Text_F摇", "9.5"},
                           {"Text_n", "4"}, {"Text_r", "12"}, {"Text_αmax", "75"}, {"Text_ΔP", "2"}};
// The order here is shared by index with the stress arrays, the red flags of expectStresses and
// the last six fields of exampleRecord. Moving one entry means moving it in all of them.
const char* const ResultBoxes[] = {"Text_σ离地",       "Text_σ离地后",  "Text_σ离地时稳定",
                                   "Text_σ离地后稳定", "Text_σ摇离地", "Text_σ摇就位"};

// The record of the worked example after the head, in writer order (boxes as normalised on
// leaving: ".3" shows "0.3").
FieldList exampleRecord(const char* farm, const char* armMaterial, std::array<const char*, 6> stresses) {
    // The record's order is not the order of the pages: F主 comes after yo, and the pole's material
    // sits between P4 and Q. The list is compared as a whole, so names, units and order all count.
    // Only the arm's area, its material and the six stresses vary between the tests; the pole is
    // Q235 throughout.
    return {
        {"摇臂以上抱杆主柱长度 H(m)", "3"},
        {"最上腰环以上主柱长度 h(m)", "16"},
        {"抱杆主材轴线至边缘距离 yo(cm)", "2.5"},
        {"抱杆单根主材截面积 F主(cm2)", "13.9"},
        {"最上腰环离地高度 Z(m)", "30"},
        {"顶滑车偏心距 e(m)", "0.3"},
        {"抱杆单根主材截面惯性矩 Ix(cm4)", "106.5"},
        {"最上腰环以上抱杆主柱重量 G(kN)", "25"},
        {"上腰环至上部抱杆主柱重心距 HG(m)", "7"},
        {"两侧平衡钢丝绳下压力 P4(kN)", "8"},
        {"抱杆材料", Q235},
        {"被吊铁塔最大重量 Q(kN)", "15"},
        {"起吊滑车重 G2(kN)", "1.5"},
        {"被吊铁塔控制大绳下压分力 P5(kN)", "3"},
        {"起吊滑车组综合效率 η", "0.85"},
        {"10分钟平均风速 v(m/s)", "10"},
        {"测风基准高度 a(m)", "10"},
        {"摇臂水平宽度(抱杆宽) b(m)", "1"},
        {"摇臂长度 L(m)", "7"},
        {"摇臂自重 G1(kN)", "5"},
        {"摇臂单侧调幅滑车重 G3(kN)", "0.5"},
        {"摇臂单根主材截面积 F摇(cm2)", farm},
        {"摇臂起吊滑轮组工作绳数 n", "4"},
        {"摇臂主材失稳方向惯性半径 r(cm)", "12"},
        {"摇臂最大仰角αmax(度)", "75"},
        {"起吊两侧不平衡下压力 ΔP(kN)", "2"},
        {"摇臂材料", armMaterial},
        {"抱杆主材σ离地(kN/cm2)", stresses[0]},
        {"抱杆主材σ离地后(kN/cm2)", stresses[1]},
        {"抱杆整体σ离地时(kN/cm2)", stresses[2]},
        {"抱杆整体σ离地后(kN/cm2)", stresses[3]},
        {"摇臂σ离地(kN/cm2)", stresses[4]},
        {"摇臂σ就位(kN/cm2)", stresses[5]},
    };
}
// Both arm stresses fall in inverse proportion to the area F摇, here 9.5 cm², which ties this row
// to the next one.
const std::array<const char*, 6> ExampleStresses = {"2.580", "3.188", "2.606", "3.418", "5.346", "4.550"};
// F摇 = 3.2 in place of 9.5 gives 4.550 × 9.5 / 3.2 = 13.508 for the last value and, within
// rounding, 5.346 × 9.5 / 3.2 = 15.87 for the one before. The four pole stresses stay, as the
// arm's area does not enter them.
const std::array<const char*, 6> ThinArmStresses = {"2.580", "3.188", "2.606", "3.418", "15.872", "13.508"};
// The material enters the stress itself and not just the limit: with the same 3.2 cm² both arm
// values are about 1.077 times those of Q235 (17.087 / 15.872 and 14.543 / 13.508).
const std::array<const char*, 6> AlloyArmStresses = {"2.580", "3.188", "2.606", "3.418", "17.087", "14.543"};

// Adds to the common fixture what is special to this form: two pages, two material lists and six
// coloured result boxes. A window normally goes through example(), or through setAll, pick and
// next. The second page and the calculate button come into reach only after next() has passed the
// first page's checks, so the order first page, pole material, next, second page, arm material has
// to be kept.
class GroundRockerPoleWindowTest : public CalcFixture<GroundRockerPoleWindow> {
protected:
    // The registration function is handed over with the form's names so that the fixture can open
    // this window by its key.
    GroundRockerPoleWindowTest()
        : CalcFixture({.form = "FormH3", .key = "H3", .table = Table,
                       .registerWindows = calc::h::registerGroundRockerPoleWindow}) {}

    static QComboBox* list(QWidget* w, const char* name) { return child<QComboBox>(w, name); }
    // Picks a list entry as the user does.
    static void pick(QWidget* w, const char* name, const QString& entry) {
        // The focus goes to the list before the entry changes, which also takes it away from
        // whatever box had it.
        QComboBox* c = list(w, name);
        const int i = c->findText(entry);
        // An ASSERT in a helper ends the helper and not the test. With an unknown entry nothing is
        // picked, and the test goes on with the list as it was.
        ASSERT_GE(i, 0) << entry.toStdString();
        c->setFocus();
        c->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, never for setCurrentIndex, so it
        // is sent by hand. It also covers picking the entry that is already current, where
        // setCurrentIndex changes nothing and emits no signal.
        emit c->activated(i);
        QApplication::processEvents();
    }
    // Puts the texts in without passing the focus through the boxes, so nothing done on leaving a
    // box is applied: ".3" stays ".3" and a minus sign stays. Tests that need the normalised text
    // use typeAll instead.
    static void setAll(QWidget* w, const Values& values) {
        for (const auto& [name, value] : values) child<QLineEdit>(w, name)->setText(value);
    }
    static void next(GroundRockerPoleWindow* w) {
        QTest::mouseClick(child<QPushButton>(w, "Command_下一步"), Qt::LeftButton);
    }
    static void back(GroundRockerPoleWindow* w) {
        QTest::mouseClick(child<QPushButton>(w, "Command_上一步"), Qt::LeftButton);
    }
    // Both pages and both buttons are checked, so a window showing the two pages at once, or
    // neither, counts as being on no page.
    static bool onFirstPage(QWidget* w) {
        return child(w, "Picture1")->isVisible() && !child(w, "Picture2")->isVisible() &&
               child(w, "Command_下一步")->isVisible() && !child(w, "Command_上一步")->isVisible();
    }
    static bool onSecondPage(QWidget* w) {
        return !child(w, "Picture1")->isVisible() && child(w, "Picture2")->isVisible() &&
               !child(w, "Command_下一步")->isVisible() && child(w, "Command_上一步")->isVisible();
    }
    // The colour is read from the box's palette, where the window marks a stress over its limit.
    static QColor textColour(QWidget* w, const char* name) {
        return child<QLineEdit>(w, name)->palette().color(QPalette::Text);
    }
    // An empty {} for red makes all six flags false, which means every box is expected in black.
    // EXPECT is used in the loop so that a failure in one box does not hide the others.
    static void expectStresses(QWidget* w, const std::array<const char*, 6>& texts, const std::array<bool, 6>& red) {
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(text(w, ResultBoxes[k]), texts[k]) << ResultBoxes[k];
            EXPECT_EQ(textColour(w, ResultBoxes[k]), red[k] ? QColor(255, 0, 0) : QColor(0, 0, 0)) << ResultBoxes[k];
        }
    }
    // Exactly one message box was shown: this text, title and icon.
    void expectOneMessage(const QString& text, const QString& title, ui::Icon icon) {
        // Stops before messages[0] is read from an empty list. The count covers everything since
        // the list was last cleared, so the caller must clear dialogs->messages just before the
        // step under test.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, text);
        EXPECT_EQ(dialogs->messages[0].title, title);
        EXPECT_EQ(dialogs->messages[0].icon, icon);
    }
    // Looks at the texts alone; the colour of an emptied box may still be red from the last
    // calculation.
    static void expectNoResults(QWidget* w) {
        for (const char* name : ResultBoxes) EXPECT_EQ(text(w, name), "") << name;
    }
    // The worked example typed in, the first page passed, the arm typed in.
    GroundRockerPoleWindow* example() {
        GroundRockerPoleWindow* w = openNew();
        // The null is passed on, and the caller's ASSERT_TRUE ends the test.
        if (!w) return nullptr;
        typeAll(w, FirstPage);
        // The material must be chosen before next(), which otherwise refuses to leave the first
        // page.
        pick(w, "Combo_抱杆材料", Q235);
        next(w);
        typeAll(w, SecondPage);
        pick(w, "Combo_摇臂材料", Q235);
        return w;
    }
    // The controls met by Tab from the identifier, among these names, in the order met.
    static QStringList tabOrder(GroundRockerPoleWindow* w, const QStringList& names) {
        QStringList seen;
        QWidget* at = w->identifierBox();
        // Walks Qt's raw focus chain, which also holds hidden and disabled controls, so the order
        // on both pages can be checked from one state. The chain is a ring; the limit of 400 steps
        // ends the walk when one of the names is not in it.
        for (int i = 0; i < 400 && seen.size() < names.size(); ++i, at = at->nextInFocusChain())
            if (names.contains(at->objectName()) && !seen.contains(at->objectName())) seen << at->objectName();
        return seen;
    }
    // The controls that Tab actually reaches from the identifier until it comes back to it.
    static QStringList tabRound(GroundRockerPoleWindow* w, const QStringList& names) {
        QStringList seen;
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (int i = 0; i < 60; ++i) {
            // A real key press on whatever has the focus lets Qt skip hidden and disabled
            // controls, unlike the walk in tabOrder.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            // Ends after one full round or when the focus is lost. The 60 steps are a guard
            // against a ring that never returns to the identifier.
            if (!at || at == w->identifierBox()) break;
            // Repeats are not filtered here, so a control reached twice in one round would make
            // the comparison fail.
            if (names.contains(at->objectName())) seen << at->objectName();
        }
        return seen;
    }
};

TEST_F(GroundRockerPoleWindowTest, ANewCalculationOpensOnTheFirstPage) {
    GroundRockerPoleWindow* w = activated(openNew());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "座地摇臂抱杆计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 630);
    EXPECT_TRUE(onFirstPage(w));
    for (const char* name : {"Combo_抱杆材料", "Combo_摇臂材料"}) {
        // Index -1 means that nothing is chosen. The window must not start with the first entry,
        // or the check for an unchosen material could never apply.
        EXPECT_EQ(list(w, name)->currentIndex(), -1) << name;
        EXPECT_EQ(list(w, name)->isEditable(), false) << name;
        QStringList items;
        for (int i = 0; i < list(w, name)->count(); ++i) items << list(w, name)->itemText(i);
        EXPECT_EQ(items, QStringList({Q235, Mn16})) << name;
    }
    EXPECT_EQ(w->poleMaterial(), "");
    // Without a material the strength is 0; choosing one sets it to 23.5 for Q235 or 34.5 for
    // 16Mn.
    EXPECT_EQ(w->poleStrength(), 0);
    // Calculating stays off until "下一步 >>" has accepted the first page, so the calculation does
    // not start from unchecked inputs.
    EXPECT_FALSE(w->calculateButton()->isEnabled());
    EXPECT_TRUE(savingOff(w));
    // As a child of the second page the button is hidden and shown along with it.
    EXPECT_EQ(w->calculateButton()->parentWidget(), child(w, "Picture2"));
    const std::pair<const char*, const char*> captions[] = {
        {"Frame抱杆", "抱杆"}, {"Frame被吊塔材", "被吊塔材"}, {"Frame风", "风"}, {"Frame摇臂", "摇臂"},
        {"Frame抱杆单根主材强度校核", "抱杆单根主材强度校核"}, {"Frame抱杆整体稳定校核", "抱杆整体稳定校核"},
        {"Frame摇臂单根主材强度校核", "摇臂单根主材强度校核"},
        {"LabelH摇", "摇臂以上主柱长度 H(m):"}, {"LabelHG", "上腰环至上部主柱重心距 HG(m):"},
        {"Label抱杆材料", "抱杆材料:"}, {"Labelη", "起吊滑车组综合效率 η:"}, {"Labelv", "10分钟平均风速 v(m/s):"},
        {"LabelΔP", "起吊两侧不平衡下压力 ΔP(kN):"}, {"Labelαmax", "最大仰角αmax(度):"},
        {"Labelσ离地时稳定", "σ离地时稳定(kN/cm2):"}, {"Labelσ摇就位", "σ就位(kN/cm2):"},
        {"Command_下一步", "下一步 >>"}, {"Command_上一步", "<< 上一步"}, {"Cmd计算", "进行计算"},
        {"Cmd保存(2)", "查看以前记录"}, {"Cmd保存(3)", "返回到目录"}, {"Cmd放弃(1)", "查看计算记录"},
        {"Cmd放弃(2)", "返回到目录"}, {"Label摇臂", "摇臂"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    for (const char* name : ResultBoxes) {
        // The results can be read but not typed over, and Tab passes them by.
        EXPECT_TRUE(child<QLineEdit>(w, name)->isReadOnly()) << name;
        EXPECT_FALSE(child(w, name)->focusPolicy() & Qt::TabFocus) << name;
    }
    // No trace box is shown.
    EXPECT_FALSE(w->traceBox()->isVisible());

    // Tab on the first page: its inputs, "下一步 >>", the save and abandon buttons (the saving
    // ones are disabled, so Tab passes them).
    const QStringList firstPage = {"Text_H摇", "Text_F主", "Text_z",  "Text_e",  "Text_h转",  "Text_Yo",
                                   "Text_Ix",  "Text_g",   "Combo_抱杆材料", "Text_P4", "Text_HG", "Text_q",
                                   "Text_G2",  "Text_P5",  "Text_η",  "Text_v",  "Text_a",   "Command_下一步",
                                   "Cmd放弃(1)", "Cmd放弃(2)"};
    // Text_b and Cmd计算 are among the names looked for but not among those expected, which proves
    // that Tab does not stray onto the hidden second page.
    EXPECT_EQ(tabRound(w, firstPage + QStringList{"Text_b", "Cmd计算"}), firstPage);
    // Here the disabled save buttons and the hidden second page do count, since tabOrder reads the
    // chain itself. The second page follows the abandon buttons, and "<< 上一步" comes last.
    const QStringList all = {"Text_H摇", "Text_F主", "Text_z", "Text_e", "Text_h转", "Text_Yo", "Text_Ix", "Text_g",
                             "Combo_抱杆材料", "Text_P4", "Text_HG", "Text_q", "Text_G2", "Text_P5", "Text_η",
                             "Text_v", "Text_a", "Command_下一步", "Cmd保存(2)", "Cmd保存(3)", "Cmd放弃(1)",
                             "Cmd放弃(2)", "Text_b", "Text_L", "Text_G1", "Text_αmax", "Text_G3", "Text_F摇",
                             "Text_n", "Text_r", "Text_ΔP", "Combo_摇臂材料", "Cmd计算", "Command_上一步"};
    EXPECT_EQ(tabOrder(w, all), all);

    // Typed text stops at 8 characters; a minus sign goes when the box is left.
    QLineEdit* h = child<QLineEdit>(w, "Text_H摇");
    // Ten characters are typed and the last two are dropped.
    type(h, "1234567890");
    EXPECT_EQ(h->text(), "12345678");
    h->clear();
    type(h, "-3");
    leave(h);
    EXPECT_EQ(h->text(), "3");
}

TEST_F(GroundRockerPoleWindowTest, SketchLabelsLightWhileTheirBoxHasTheFocus) {
    GroundRockerPoleWindow* w = activated(openNew());
    ASSERT_TRUE(w);
    // Labels are looked up below the sketch, apart from the captions beside the boxes.
    QWidget* sketch = child(w, "Picture3");
    ASSERT_TRUE(sketch);
    const QColor red(255, 0, 0), blue(0, 0, 255);
    struct Case {
        const char* box;
        QStringList labels;
        QStringList texts;
    };
    // The boxes of the first page stand before those of the second, because the loop only ever
    // turns forward. G1 and G3 are drawn twice on the sketch, and both labels must light together.
    const Case cases[] = {
        {"Text_H摇", {"Label_H摇"}, {"H"}},
        {"Text_h转", {"Label_h转"}, {"h"}},
        {"Text_Yo", {"Label_Yo"}, {"Yo"}},
        {"Text_z", {"Label_z"}, {"Z"}},
        {"Text_e", {"Label_e"}, {"e"}},
        {"Text_g", {"Label_g"}, {"G"}},
        {"Text_HG", {"Label_HG"}, {"HG"}},
        {"Text_q", {"Label_q"}, {"Q"}},
        {"Text_G2", {"Label_g2"}, {"G2"}},
        {"Text_P5", {"Label_P5"}, {"P5"}},
        {"Text_b", {"Label_b"}, {"b"}},
        {"Text_L", {"Label_L"}, {"L"}},
        {"Text_G1", {"Label_G1(0)", "Label_G1(1)"}, {"G1", "G1"}},
        {"Text_G3", {"Label_G3(0)", "Label_G3(1)"}, {"G3", "G3"}},
    };
    // The first page has to be complete, or the step to the second page at Text_b would be refused
    // and the remaining boxes would stay hidden.
    typeAll(w, FirstPage);
    pick(w, "Combo_抱杆材料", Q235);
    grab(w, "FormH3_first_page.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QWidget* box = child(w, c.box);
        // A hidden box cannot take the focus. The page is turned once, at the first box of the
        // second page; after that the boxes are visible already.
        if (!box->isVisible()) next(w);
        box->setFocus();
        QApplication::processEvents();
        for (int k = 0; k < c.labels.size(); ++k) {
            auto* l = child<QLabel>(sketch, c.labels[k]);
            ASSERT_TRUE(l) << c.labels[k].toStdString();
            EXPECT_EQ(l->text(), c.texts[k]);
            EXPECT_EQ(l->palette().color(QPalette::WindowText), red);
        }
        // Moving to the identifier, which has no label on the sketch, must turn the label blue
        // again.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (const QString& name : c.labels)
            EXPECT_EQ(child<QLabel>(sketch, name)->palette().color(QPalette::WindowText), blue);
    }
    // A box without a label lights none.
    back(w);
    child(w, "Text_F主")->setFocus();
    QApplication::processEvents();
    for (QLabel* l : sketch->findChildren<QLabel*>()) {
        // The underscore separates the sketch's labels from other labels, such as captions named
        // "LabelH摇".
        if (l->objectName().startsWith("Label_")) {
            EXPECT_EQ(l->palette().color(QPalette::WindowText), blue) << l->objectName().toStdString();
        }
    }
}

TEST_F(GroundRockerPoleWindowTest, FirstPageChecksStopOnTheFirstPage) {
    struct Case {
        Values change;  // on the worked example
        bool material;  // the pole's material chosen
        const char* message;
        const char* focus;  // "" when the focus stays on "下一步 >>"
    };
    // Rows with several faults fix the order of the checks, as only the first is reported: H
    // before h, the pole's material before Q, a before v. Zero and "abc" are treated like an empty
    // box. The comparisons are strict: h = 3 equals H = 3 and HG = 16 equals h = 16, and both are
    // refused. For H and h the focus goes to H, even though h was changed.
    const Case cases[] = {
        {{{"Text_H摇", ""}, {"Text_h转", ""}, {"Text_q", ""}}, false, " 请输入: 抱杆 摇臂以上主柱长度 H(m) ", "Text_H摇"},
        {{{"Text_Yo", "0"}}, true, " 请输入: 抱杆 主材轴线至边缘距离 yo(cm) ", "Text_Yo"},
        {{{"Text_HG", "abc"}}, true, " 请输入: 抱杆 上腰环至上部抱杆主柱重心距 HG(m) ", "Text_HG"},
        {{{"Text_h转", "3"}}, true, "  H 应小于 h ", "Text_H摇"},
        {{{"Text_HG", "16"}}, true, "  HG 应小于 h ", "Text_HG"},
        {{{"Text_q", ""}}, false, " 请选择: 抱杆材料 ", ""},
        {{{"Text_P5", ""}}, true, " 请输入: 被吊铁塔 控制大绳下压分力 P5(kN) ", "Text_P5"},
        {{{"Text_η", "1.01"}}, true, " 请输入: 吊铁塔滑车组综合效率 η 不应大于1 ", "Text_η"},
        {{{"Text_a", ""}, {"Text_v", ""}}, true, " 请输入: 实测风速的基准高度 a(m) ", "Text_a"},
        {{{"Text_v", ""}}, true, " 请输入: 10分钟平均风速 v(m/s) ", "Text_v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each row gets a window of its own, so that no page, material or focus is left over from
        // the row before.
        GroundRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        setAll(w, FirstPage);
        setAll(w, c.change);
        if (c.material) pick(w, "Combo_抱杆材料", Q235);
        QWidget* button = child(w, "Command_下一步");
        // The focus is put on the button first, so a row with an empty focus name can show that
        // the check left it there.
        button->setFocus();
        dialogs->messages.clear();
        next(w);
        expectOneMessage(c.message, "缺少参数", ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : button);
        EXPECT_TRUE(onFirstPage(w));
        EXPECT_FALSE(w->calculateButton()->isEnabled());
        // Index 2 is the "返回到目录" button of the abandon pair. It is called before the next row
        // opens its window.
        w->Cmd放弃_Click(2);
        flush();
    }
}

// A box that holds a number beyond the range of numbers (as a stored record's text stands in it
// before it is ever left) ends the page's checks as it ends the calculation.
TEST_F(GroundRockerPoleWindowTest, ANumberBeyondTheRangeOfNumbersEndsThePageWithTheRunTimeMessage) {
    // 1e999 and 1E400 are beyond the largest double, about 1.8e308. setAll keeps them as they are;
    // leaving the box would strip the minus sign from "-1e999".
    const Values faults[] = {{{"Text_H摇", "1e999"}}, {{"Text_Ix", "-1e999"}}, {{"Text_v", "1E400"}}};
    for (const Values& fault : faults) {
        SCOPED_TRACE(fault.begin()->first);
        GroundRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        setAll(w, FirstPage);
        setAll(w, fault);
        pick(w, "Combo_抱杆材料", Q235);
        child(w, "Command_下一步")->setFocus();
        dialogs->messages.clear();
        next(w);
        // Title and icon differ from those of an ordinary check: "参数错误" with the information icon,
        // against "缺少参数" with none.
        expectOneMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
        EXPECT_TRUE(onFirstPage(w));
        EXPECT_FALSE(w->calculateButton()->isEnabled());
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(GroundRockerPoleWindowTest, SecondPageChecksStopTheCalculation) {
    struct Case {
        Values change;  // on the worked example
        bool material;  // the arm's material chosen
        const char* message;  // "" when the calculation runs
        const char* focus;    // "" when the focus stays on "进行计算"
    };
    // Limits are tried at their edge. b = 0.05 m equals twice yo (2 × 2.5 cm) and is refused, as b
    // must be larger; αmax = 90 is accepted and 90.01 is not. In the ΔP row the material is
    // unchosen as well, which shows that ΔP is checked before it.
    const Case cases[] = {
        {{{"Text_b", ""}, {"Text_L", ""}}, true, " 请输入: 摇臂 水平宽度(抱杆宽) b(m) ", "Text_b"},
        {{{"Text_b", "0.05"}}, true, " 抱杆 宽度 b 应大于 两倍主材轴线至边缘距离 yo ", "Text_b"},
        {{{"Text_F摇", ""}}, true, " 请输入: 摇臂 单根截面积 F摇(cm2) ", "Text_F摇"},
        {{{"Text_αmax", "90.01"}}, true, " 摇臂最大仰角αmax 不应大于90度 ", "Text_αmax"},
        {{{"Text_αmax", "90"}}, true, "", ""},
        {{{"Text_ΔP", "0"}}, false, " 请输入: 起吊两侧不平衡下压力 ΔP(kN) ", "Text_ΔP"},
        {{}, false, " 请选择: 摇臂材料 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GroundRockerPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        setAll(w, FirstPage);
        pick(w, "Combo_抱杆材料", Q235);
        next(w);
        // Without the second page the calculate button would still be disabled, and the row would
        // prove nothing.
        ASSERT_TRUE(onSecondPage(w));
        setAll(w, SecondPage);
        setAll(w, c.change);
        if (c.material) pick(w, "Combo_摇臂材料", Q235);
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        if (!*c.message) {
            EXPECT_TRUE(dialogs->messages.empty());
            // For the 90 degree row it is enough that a result appears; its value is not compared.
            EXPECT_NE(text(w, "Text_σ摇就位"), "");
            EXPECT_TRUE(saving(w));
        } else {
            expectOneMessage(c.message, "缺少参数", ui::Icon::None);
            EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
            expectNoResults(w);
            EXPECT_TRUE(savingOff(w));
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(GroundRockerPoleWindowTest, AnOverstressedArmIsShownRedAndCannotBeSaved) {
    // A known text on the clipboard makes it possible to tell at the end whether the window wrote
    // to it.
    QApplication::clipboard()->setText("before");
    GroundRockerPoleWindow* w = example();
    ASSERT_TRUE(w);
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    expectStresses(w, ExampleStresses, {});
    EXPECT_TRUE(saving(w));
    grab(w, "FormH3_example.png");

    // Thinner arm members: the arm at lift-off is over 14.6875.
    typeAll(w, {{"Text_F摇", "3.2"}});
    expectNoResults(w);
    EXPECT_TRUE(savingOff(w));
    // The Q235 limit of 14.6875 is 23.5 / 1.6. The arm at lift-off reaches 15.872 and turns red,
    // while 13.508 in place stays black; a single red value is enough to keep saving off.
    calculate(w);
    expectStresses(w, ThinArmStresses, {false, false, false, false, true, false});
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormH3_overstressed.png");

    // The 16Mn arm takes them (21.5625).
    pick(w, "Combo_摇臂材料", Mn16);
    EXPECT_EQ(w->armMaterial(), Mn16);
    EXPECT_EQ(w->armStrength(), 34.5);
    expectNoResults(w);
    // Clearing leaves the colours as they were.
    EXPECT_EQ(textColour(w, "Text_σ摇离地"), QColor(255, 0, 0));
    // The calculation sets the colours anew for all six boxes, so the old red goes here and not at
    // the clearing.
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    expectStresses(w, AlloyArmStresses, {});
    EXPECT_TRUE(saving(w));

    // The window keeps no trace: the clipboard is untouched.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_EQ(w->traceBox()->text(), "");
}

TEST_F(GroundRockerPoleWindowTest, TurningThePagesKeepsTheResultsAndAnyChangeClearsThem) {
    GroundRockerPoleWindow* w = example();
    ASSERT_TRUE(w);
    calculate(w);
    // Saving must be on beforehand, or the checks that it stays on would have no meaning.
    ASSERT_TRUE(saving(w));
    back(w);
    EXPECT_TRUE(onFirstPage(w));
    EXPECT_TRUE(saving(w));
    // The button stays enabled even while its page is hidden: going back does not withdraw the
    // passed check.
    EXPECT_TRUE(w->calculateButton()->isEnabled());
    next(w);
    EXPECT_TRUE(onSecondPage(w));
    expectStresses(w, ExampleStresses, {});
    EXPECT_TRUE(saving(w));
    // A new identifier keeps saving on.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(saving(w));

    // "下一步 >>" checks the first page again each time.
    back(w);
    setAll(w, {{"Text_e", ""}});
    dialogs->messages.clear();
    next(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入: 顶滑车偏心距 e(m) ");
    EXPECT_TRUE(onFirstPage(w));
    EXPECT_TRUE(savingOff(w));
    setAll(w, {{"Text_e", "0.3"}});
    next(w);

    struct Change {
        const char* what;
        std::function<void()> act;
    };
    // The first three changes enter the value that is already there (n = 4, Q235, a = 10): the act
    // of entering clears the results, whether or not the value differs. The pole's material comes
    // last because it really changes, to 16Mn, and the strength is checked after the loop.
    const Change changes[] = {
        {"an arm box", [&] { typeAll(w, {{"Text_n", "4"}}); }},
        {"the arm's material", [&] { pick(w, "Combo_摇臂材料", Q235); }},
        {"a first-page box", [&] { back(w), typeAll(w, {{"Text_a", "10"}}), next(w); }},
        {"the pole's material", [&] { back(w), pick(w, "Combo_抱杆材料", Mn16), next(w); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Every round needs fresh results, since the previous change has cleared them.
        calculate(w);
        ASSERT_TRUE(saving(w));
        c.act();
        EXPECT_TRUE(onSecondPage(w));
        expectNoResults(w);
        EXPECT_TRUE(savingOff(w));
    }
    EXPECT_EQ(w->poleStrength(), 34.5);
}

TEST_F(GroundRockerPoleWindowTest, SavedRecordReachesTheRecordBookAndIsRecalculated) {
    GroundRockerPoleWindow* w = example();
    ASSERT_TRUE(w);
    typeAll(w, {{"Text_F摇", "3.2"}});
    pick(w, "Combo_摇臂材料", Mn16);
    calculate(w);
    ASSERT_TRUE(saving(w));
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    // No identifier: asked for, nothing stored.
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "  请输入:编号  ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少编号");
    EXPECT_EQ(QApplication::focusWidget(), w->identifierBox());
    EXPECT_EQ(recordCount(), 0);
    w->identifierBox()->setText("H3-1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The six stresses are stored as the texts shown in the boxes, with three decimals.
    EXPECT_EQ(storedFields("H3-1", &seq), exampleRecord("3.2", Mn16, AlloyArmStresses));
    EXPECT_EQ(seq, 1);

    // The record book lists it and shows its fields.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "H3-1");
    const auto fields = shownFields(b);
    EXPECT_EQ(fields.at("摇臂材料"), Mn16);
    EXPECT_EQ(fields.at("摇臂σ离地(kN/cm2)"), "17.087");
    EXPECT_EQ(fields.at("起吊两侧不平衡下压力 ΔP(kN)"), "2");
    b->close();
    flush();

    // Recalculation: everything back on the first page, nothing to compute or save yet.
    w = recalculate("H3-1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "座地摇臂抱杆计算 - " + path + " - H3-1");
    EXPECT_EQ(w->identifierBox()->text(), "H3-1");
    EXPECT_TRUE(onFirstPage(w));
    // The boxes show the stored texts, so the leading zero added on leaving is expected: ".85"
    // comes back as "0.85".
    for (const auto& [name, value] : FirstPage)
        EXPECT_EQ(text(w, name), QString(value).startsWith('.') ? "0" + QString(value) : QString(value)) << name;
    EXPECT_EQ(text(w, "Text_F摇"), "3.2");
    EXPECT_EQ(text(w, "Text_αmax"), "75");
    EXPECT_EQ(w->poleMaterial(), Q235);
    EXPECT_EQ(w->poleStrength(), 23.5);
    EXPECT_EQ(w->armMaterial(), Mn16);
    EXPECT_EQ(list(w, "Combo_摇臂材料")->currentText(), Mn16);
    // A stored record is not taken as checked; it must pass "下一步 >>" like typed input.
    EXPECT_FALSE(w->calculateButton()->isEnabled());
    EXPECT_TRUE(savingOff(w));
    next(w);
    EXPECT_TRUE(onSecondPage(w));
    // The stored results are shown and survive the page turn, but they do not allow saving. Only a
    // new calculation does.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(text(w, ResultBoxes[k]), AlloyArmStresses[k]) << k;
    EXPECT_TRUE(savingOff(w));

    // Back to the carbon-steel arm of 9.5 cm², saved into the same record.
    typeAll(w, {{"Text_F摇", "9.5"}});
    pick(w, "Combo_摇臂材料", Q235);
    calculate(w);
    expectStresses(w, ExampleStresses, {});
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // The number is still 1 and the count is still 1, so the save replaced the record and added
    // none.
    EXPECT_EQ(storedFields("H3-1", &seq), exampleRecord("9.5", Q235, ExampleStresses));
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(GroundRockerPoleWindowTest, StoredTextsOfNoEntryAndNullFieldsReopenUnchosenAndEmpty) {
    FieldList stored = exampleRecord("9.5", Q235, ExampleStresses);
    // "Q345钢" is not among the two entries, so the list cannot show it.
    for (auto& [name, value] : stored)
        if (name == "抱杆材料") value = "Q345钢";
    // A field left out of the list stands for one that is null in the stored record.
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [](const auto& f) { return f.first == "顶滑车偏心距 e(m)"; }),
                 stored.end());
    addRecord(4, "S1", stored);
    GroundRockerPoleWindow* w = recalculate("S1");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text_e"), "");
    EXPECT_EQ(text(w, "Text_H摇"), "3");
    EXPECT_EQ(list(w, "Combo_抱杆材料")->currentIndex(), -1);
    EXPECT_EQ(w->poleMaterial(), "");
    EXPECT_EQ(w->armMaterial(), Q235);
    // With e filled in, the pole's material is the one input still lacking, so the message has to
    // name it.
    setAll(w, {{"Text_e", "0.3"}});
    child(w, "Command_下一步")->setFocus();
    dialogs->messages.clear();
    next(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请选择: 抱杆材料 ");
    EXPECT_TRUE(onFirstPage(w));
}

TEST_F(GroundRockerPoleWindowTest, APrefilledNewCalculationUnderAUsedIdentifierStoresNothing) {
    // The 2 is the record's sequence number; the record added at the end of this test must get the
    // one after it.
    addRecord(2, "H3-A", exampleRecord("9.5", Q235, ExampleStresses));
    GroundRockerPoleWindow* w = fromBook("H3-A", "add");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "座地摇臂抱杆计算 - " + path + " - 新计算");
    // All inputs are taken over except the identifier, which has to be given anew.
    EXPECT_EQ(w->identifierBox()->text(), "");
    EXPECT_TRUE(onFirstPage(w));
    // The inputs taken over are complete, so the first page passes with nothing typed.
    next(w);
    ASSERT_TRUE(onSecondPage(w));
    EXPECT_EQ(text(w, "Text_σ离地"), "2.580");
    // The copied results alone do not turn saving on; the calculation has to run in this window.
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "H3-A", " 不能有重复编号 ");
    EXPECT_EQ(recordCount(), 1);
    // The refusal leaves the results and the saving in place, so a different identifier is all
    // that a second try needs.
    EXPECT_TRUE(saving(w));
    // Under a new identifier the same window adds the record.
    w->identifierBox()->setText("H3-B");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    EXPECT_EQ(storedFields("H3-B", &seq), exampleRecord("9.5", Q235, ExampleStresses));
    // One above the 2 of the existing record, which itself is kept, as the count of 2 shows.
    EXPECT_EQ(seq, 3);
    EXPECT_EQ(recordCount(), 2);
}

TEST_F(GroundRockerPoleWindowTest, AnArithmeticFaultShowsTheRunTimeMessageAndNoNumber) {
    GroundRockerPoleWindow* w = example();
    ASSERT_TRUE(w);
    calculate(w);
    back(w);
    // Unlike 1e999, 1E200 is itself a valid double, so the range check on the page lets it
    // through. It is in the arithmetic that such a size can overflow: its square would be 1E400.
    typeAll(w, {{"Text_q", "1E200"}});
    next(w);
    // Cleared after the page turn, so the one message counted is that of the calculation.
    dialogs->messages.clear();
    calculate(w);
    expectOneMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    expectNoResults(w);
    EXPECT_TRUE(savingOff(w));
}

}  // namespace
}  // namespace kesta::test

// FormI8, the whole-tower lifting by sliding, on a real document: opened from the catalogue with
// its defaults, the inputs arranged by the choices, the checks of its pages in order, the tower
// of two segments through the wizard to the results (values worked out by hand), the record with
// its diagram, the record book showing and printing it, the recalculation; the pole with its
// moment extremes and the record saved again without moments; the known weight and centre.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "calc/i/i_windows_sliding.h"
#include "calc/i/sliding_lift_window.h"
#include "platform/print/printer.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/i/erection_wizard_fixture.h"

namespace kesta::test {
namespace {

using calc::ChoiceList;
using calc::i::SlidingLiftWindow;
using records::RecordBookWindow;

// The fixture gets this name, and the tower test also opens the table by it to read the stored
// picture as raw bytes.
const char* const Table = "I8直立滑移";
using Typed = std::vector<std::pair<QString, QString>>;

// Helpers that bring a window to a known state. They hold ASSERT checks, and a failed ASSERT
// leaves only the helper, not the test that called it; so the tests check the page and the
// messages again after runTower or runPole before they read results.
class SlidingLiftWindowTest : public ErectionWizardFixture<SlidingLiftWindow> {
protected:
    SlidingLiftWindowTest()
        : ErectionWizardFixture({.form = "FormI8", .key = "I8", .table = Table,
                       .registerWindows = calc::i::registerSlidingLiftWindow}) {}

    // Types into a box as a user would and then leaves it. For a combo box the text goes into its
    // inner line edit.
    static void typeInto(QWidget* w, const QString& name, const QString& text) {
        QWidget* box = child(w, name);
        ASSERT_TRUE(box) << name.toStdString();
        QLineEdit* line = qobject_cast<QLineEdit*>(box);
        if (auto* combo = qobject_cast<QComboBox*>(box)) line = combo->lineEdit();
        // QComboBox::lineEdit() is null for a list that is not editable, so a combo that can only
        // be chosen from stops here; such lists are set with choose() instead.
        ASSERT_TRUE(line) << name.toStdString();
        line->clear();
        type(line, text);
        // Moving the focus to the identifier box makes the typed box lose it, which is when a
        // value is put into its final form: "-9" typed into Text_k知 reads "9" afterwards. The
        // identifier is a good place to land because changing it does not clear the results.
        w->findChild<QWidget*>("Text编号")->setFocus();
        QApplication::processEvents();
    }
    // Boxes are filled in the order of the list, each one left before the next is typed.
    static void typeAll(QWidget* w, const Typed& typed) {
        for (const auto& [name, text] : typed) typeInto(w, name, text);
    }
    // Reads one stored field. A column that is absent fails the test, while a column holding Null
    // comes back as nullopt without a failure, so the two cases stay apart.
    std::optional<std::string> field(const std::string& id, const std::string& name) {
        const StoredRecord r = record(id);
        const auto it = r.find(name);
        EXPECT_TRUE(it != r.end()) << name;
        return it == r.end() ? std::nullopt : it->second;
    }

    // One gin pole of 20 m at 60°, a = 20, Z = 0 (shown "0."), do = 1, dx = 1, two sling sets, a 4-line block
    // of μ = 0.9 and three guys of To = 10 kN; one lifting point at L1 = 12 m.
    static Typed rigging() {
        // The list serves twice: it is typed in, and after a recalculation the boxes are compared
        // with it. Its texts must therefore be in the form the boxes show, which is why Z is "0."
        // and not "0".
        return {{"Combo_μ", "0.9"}, {"Text_z", "0."},  {"Text_d0", "1"},  {"Text_T0", "10"}, {"Text_dx", "1"},
                {"Text_a", "20"},   {"Text_L1", "12"}, {"Text_e", "20"}, {"Text_ξ", "60"}};
    }
    // Makes the choices before typing, because a choice can hide boxes and empty them. With one
    // point and one pole, L2, r and y are not asked for, so rigging() has no values for them.
    static void typeRigging(SlidingLiftWindow* w, const QString& moments) {
        click(w, "Option_吊点(1)");
        click(w, "Option_抱杆(1)");
        choose(w, "ComboMT", moments);
        choose(w, "Combo_N滑车", "4");
        choose(w, "Combo_N拉线", "3");
        typeAll(w, rigging());
    }
    // The tower of two 10 m segments of 20 and 30 kN, j = 50 kN, k = 9 m, to the results page.
    static void runTower(SlidingLiftWindow* w) {
        // The centre of gravity follows from the segments: the top one has its middle 15 m above
        // the base and the bottom one 5 m, so k = (20·15 + 30·5)/50 = 9. The weight of 30 is typed
        // as -30 on purpose, to show that the magnitude is used. A beam weight of 0 needs no beam
        // height.
        typeRigging(w, "需要");
        choose(w, "Combo塔形", "自立塔、拉猫塔");
        next(w);
        ASSERT_EQ(page(w), "Picture_塔");
        choose(w, "Combo分段数", "2");
        typeCells(w, {{"10", "10"}, {"20", "-30"}});
        typeInto(w, "Text_P塔补", "0");
        next(w);
    }
    // The equal-diameter pole of 20 m and 40 kN, one leg, no members; e = 25, L1 = 15.
    static void runPole(SlidingLiftWindow* w) {
        // The common rigging goes in first and then e and L1 are overwritten, so the order of
        // these two calls matters.
        typeRigging(w, "需要");
        typeAll(w, {{"Text_e", "25"}, {"Text_L1", "15"}});
        choose(w, "Combo塔形", "杆、拉门塔、拉V塔");
        next(w);
        ASSERT_EQ(page(w), "Picture_杆");
        click(w, "Option_杆型(1)");
        click(w, "Option_N杆数(1)");
        // The zero weights must be typed, since an empty weight box stops the page; with a weight
        // of zero the matching height is not asked for.
        typeAll(w, {{"Text_h杆", "20"}, {"Text_P单杆", "40"}, {"Text_P上横担", "0"}, {"Text_P下横担", "0"},
                    {"Text_P杆补", "0"}, {"Text_P叉梁", "0"}});
        next(w);
    }
};

TEST_F(SlidingLiftWindowTest, OpensFromTheCatalogueWithItsDefaults) {
    // Nothing is typed in this test before the checks, so what it reads is the state the window
    // opens in.
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "拉线固定式斜立抱杆整体滑移起吊杆塔计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 760);
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_TRUE(w->nextButton()->isEnabled());
    EXPECT_TRUE(savingOff(w));
    for (const char* chosen : {"Option_吊点(2)", "Option_抱杆(2)", "Option_吊绳(2)", "Option_杆型(2)"})
        EXPECT_TRUE(child<QAbstractButton>(w, chosen)->isChecked()) << chosen;
    // The number of pole legs has no default, so the pole page has to ask for it; the check order
    // test relies on this.
    for (const char* free : {"Option_N杆数(1)", "Option_N杆数(2)"})
        EXPECT_FALSE(child<QAbstractButton>(w, free)->isChecked()) << free;
    for (const char* empty : {"ComboMT", "Combo塔形", "Combo塔重心", "Combo_μ", "Combo_N滑车", "Combo_N拉线"})
        EXPECT_EQ(text(w, empty), "") << empty;
    // Ten segments give eleven columns, as column 0 holds the row titles. The moment grid keeps
    // the same column count.
    EXPECT_EQ(text(w, "Combo分段数"), "10");
    ui::FlexGrid* grid = w->segmentGrid();
    EXPECT_EQ(grid->cols(), 11);
    EXPECT_EQ(grid->text(0, 1), "第 1 段");
    EXPECT_EQ(grid->text(0, 10), "第 10 段");
    EXPECT_EQ(grid->text(0, 0), "塔顶~塔底");
    EXPECT_EQ(grid->text(1, 0), "高度(m)");
    EXPECT_EQ(grid->text(2, 0), "重量(kN)");
    EXPECT_EQ(w->momentGrid()->text(1, 0), "最大弯矩(kNm)");
    EXPECT_EQ(w->momentGrid()->cols(), 11);
    // Two points and two poles are the defaults, so the inputs that belong to them, L2 and r for
    // the points and y for the poles, are on show from the start.
    EXPECT_TRUE(on(w, "Picture二点"));
    EXPECT_FALSE(on(w, "Picture一点"));
    EXPECT_TRUE(on(w, "Text_y"));
    EXPECT_TRUE(on(w, "Text_r"));
    EXPECT_TRUE(on(w, "Text_L2"));
    // Tab: the rigging page, the wizard and save buttons, then the structure pages.
    const QStringList order = {"Option_吊点(1)", "ComboMT", "Text_k知", "Combo塔重心", "Text_j知", "Combo塔形", "Combo_μ",
                               "Combo_N滑车", "Text_z", "Text_dx", "Text_a", "Text_L1", "Text_L2", "Text_y",
                               "Combo_N拉线", "Cmd下一步", "Cmd上一步", "Cmd保存(2)", "Cmd放弃(2)", "Combo分段数",
                               "Text_P塔补", "Option_杆型(1)", "Text_h杆", "Text_h下叉"};
    // The lists are compared whole, so a control reached out of turn fails the test just as a
    // missing one does.
    EXPECT_EQ(tabReach(w, order), order);
    // The first press asks for the bending moments (the options are chosen already).
    next(w);
    expectMessage(" 请选择 是否求:杆塔弯矩M、轴向压力T ", "缺少参数");
}

// A table of choices and what they show (true) or hide (false), and the boxes they empty.
TEST_F(SlidingLiftWindowTest, ArrangesTheInputsByTheChoices) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    // The boxes are filled beforehand so that finding them empty later proves that a choice
    // emptied them.
    typeAll(w, {{"Text_y", "1"}, {"Text_r", "6"}, {"Text_L2", "4"}, {"Text_j知", "50"}, {"Text_k知", "9"}});
    struct Case {
        QString option;  // clicked first (may be empty)
        QString moments, centre;
        std::vector<std::pair<QString, bool>> visible;
        std::vector<QString> emptied;
    };
    // The rows build on each other, as the window is not reset between them. Row one picks one
    // point while two poles stay chosen, so y remains visible; row two picks one pole and y goes.
    // Row three returns to two points: r and L2 are visible again but still empty, since hiding
    // them dropped their texts for good.
    const std::vector<Case> cases = {
        {"Option_吊点(1)", "需要", "",
         {{"Combo塔形", true}, {"Combo塔重心", false}, {"Text_j知", false}, {"Text_k知", false}, {"Picture图", true},
          {"Text_r", false}, {"Text_L2", false}, {"LabelL22", false}, {"LabelTx", false}, {"LabelTx2", false},
          {"Picture一点", true}, {"Picture二点", false}, {"Text_y", true}},
         {"Text_r", "Text_L2", "Text_j知", "Text_k知"}},
        {"Option_抱杆(1)", "不需要", "已知",
         {{"Combo塔形", false}, {"Label塔形", false}, {"Combo塔重心", true}, {"Label塔重", true}, {"Text_j知", true},
          {"Text_k知", true}, {"Picture图", false}, {"MSFlexGrid2", false}, {"MSFlexGrid3", false}, {"Text_y", false},
          {"Labely", false}},
         {"Text_y"}},
        {"Option_吊点(2)", "不需要", "未知",
         {{"Combo塔形", true}, {"Label塔形", true}, {"Text_j知", false}, {"Text_k知", false}, {"Text_r", true},
          {"Text_L2", true}, {"LabelTx", true}, {"Picture二点", true}, {"Picture一点", false}},
         {"Text_r", "Text_L2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.toStdString() + " " + c.moments.toStdString() + " " + c.centre.toStdString());
        if (!c.option.isEmpty()) click(w, c.option);
        choose(w, "ComboMT", c.moments);
        // The first row wants the moments, which hides the list for the centre, so it leaves that
        // list alone.
        if (!c.centre.isEmpty()) choose(w, "Combo塔重心", c.centre);
        for (const auto& [name, shown] : c.visible) EXPECT_EQ(on(w, name), shown) << name.toStdString();
        for (const QString& name : c.emptied) EXPECT_EQ(text(w, name), "") << name.toStdString();
    }
    // Moments wanted with a pole: the extremes grid instead of the segment grid.
    choose(w, "ComboMT", "需要");
    // The shape decides which grid shows the moments, and switching back at the end proves that
    // the change works in both directions.
    choose(w, "Combo塔形", "杆、拉门塔、拉V塔");
    EXPECT_TRUE(on(w, "MSFlexGrid3"));
    EXPECT_FALSE(on(w, "MSFlexGrid2"));
    EXPECT_EQ(w->extremesGrid()->text(0, 0), "左～右");
    EXPECT_EQ(w->extremesGrid()->text(0, 4), "极值4");
    EXPECT_EQ(w->extremesGrid()->text(2, 0), "距杆顶(m)");
    choose(w, "Combo塔形", "自立塔、拉猫塔");
    EXPECT_TRUE(on(w, "MSFlexGrid2"));
    EXPECT_FALSE(on(w, "MSFlexGrid3"));
}

// The checks of the rigging page in order: each row fixes what the one before it asked for.
TEST_F(SlidingLiftWindowTest, RiggingChecksInOrderWithTheirMessagesAndFocus) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    struct Step {
        std::function<void()> fix;  // what makes the previous check pass
        QString text, title, focus;
    };
    // Each limit is tried on both sides. An efficiency of 1.01 is refused and 1 passes; ξ = 91 is
    // refused and 90 passes. For y and r the limit itself is refused: with e = 20, y = 10 equals
    // e/2, and with L2 = 4, r = 4.6 equals 1.15·4. L2, r and y are asked for because the window
    // still has its default of two points and two poles.
    const std::vector<Step> steps = {
        {[] {}, " 请选择 是否求:杆塔弯矩M、轴向压力T ", "缺少参数", "ComboMT"},
        {[&] { choose(w, "ComboMT", "不需要"); }, " 请选择 是否知:杆塔重心 ", "缺少参数", "Combo塔重心"},
        {[&] { choose(w, "Combo塔重心", "已知"); }, " 请输入 杆塔重心距塔底高度 k(m) ", "缺少参数", "Text_k知"},
        {[&] { typeInto(w, "Text_k知", "-9"); }, " 请输入 杆塔总重 j(kN) ", "缺少参数", "Text_j知"},
        {[&] { typeInto(w, "Text_j知", "50"); }, " 请输入 滑车效率 ", "缺少参数", ""},
        {[&] { typeInto(w, "Combo_μ", "1.01"); }, " 滑车效率 不能大于 1 ", "参数错误", ""},
        {[&] { typeInto(w, "Combo_μ", "1"); }, " 请选择 滑车绳数 ", "缺少参数", ""},
        {[&] { choose(w, "Combo_N滑车", "4"); }, " 请输入: 基础高度 Z(m) (无台型基础时请输入零) ", "缺少参数", "Text_z"},
        {[&] { typeInto(w, "Text_z", "0"); }, " 请输入: 提升滑车长度 Do(m) ", "缺少参数", "Text_d0"},
        {[&] { typeInto(w, "Text_d0", "1"); }, " 请输入: T0 ", "缺少参数", "Text_T0"},
        {[&] { typeInto(w, "Text_T0", "10"); }, " 请输入: dx ( 无dx请输入零 )", "缺少参数", "Text_dx"},
        {[&] { typeInto(w, "Text_dx", "0"); }, " 请输入: a ", "缺少参数", "Text_a"},
        {[&] { typeInto(w, "Text_a", "20"); }, " 请输入: e ", "缺少参数", "Text_e"},
        {[&] { typeInto(w, "Text_e", "20"); }, " 请输入: ξ ", "缺少参数", "Text_ξ"},
        {[&] { typeInto(w, "Text_ξ", "91"); }, "  ξ 不能大于 90 度 ", "参数错误", "Text_ξ"},
        {[&] { typeInto(w, "Text_ξ", "90"); }, " 请输入: L1 ", "缺少参数", "Text_L1"},
        {[&] { typeInto(w, "Text_L1", "8"); }, " 请输入: l2 ", "缺少参数", "Text_L2"},
        {[&] { typeInto(w, "Text_L2", "4"); }, " 请输入: y ", "缺少参数", "Text_y"},
        {[&] { typeInto(w, "Text_y", "10"); }, "  y 应小于 e/2 ", "缺少参数", "Text_y"},
        {[&] { typeInto(w, "Text_y", "1"); }, " 请输入: r ", "缺少参数", "Text_r"},
        {[&] { typeInto(w, "Text_r", "4.6"); }, "  r 应大于 1.15 倍 L2  ", "参数错误", "Text_r"},
        {[&] { typeInto(w, "Text_r", "6"); }, " 请输入: 抱杆拉线根数 ", "缺少参数", ""},
    };
    // The fix runs first and the messages are cleared after it, so the message checked comes from
    // this press of the button. The page must stay the same, which shows that a failed check stops
    // the wizard.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text.toStdString());
        s.fix();
        dialogs->messages.clear();
        next(w);
        expectMessage(s.text, s.title);
        EXPECT_EQ(page(w), "Picture1");
        // An empty focus in the table means that the row makes no claim about where the focus
        // goes.
        if (!s.focus.isEmpty()) EXPECT_EQ(QApplication::focusWidget()->objectName(), s.focus);
    }
    // The typed k is a magnitude, as every box.
    EXPECT_EQ(text(w, "Text_k知"), "9");
}

// The tower and pole pages stop on what they lack, in order.
TEST_F(SlidingLiftWindowTest, TowerAndPolePageChecksInOrder) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    // This rigging sets L1 = 12, the distance that the tower's height is compared with below.
    typeRigging(w, "需要");
    choose(w, "Combo塔形", "自立塔、拉猫塔");
    next(w);
    ASSERT_EQ(page(w), "Picture_塔");
    choose(w, "Combo分段数", "3");
    struct Step {
        std::function<void()> fix;
        QString text, title;
    };
    // Lengths come first, then the total height, then weights, then the beam. Lengths of 5 + 5 + 1
    // = 11 fall short of L1 = 12, while 5 + 5 + 2 = 12 gets past that check and on to the weights.
    // A beam weight of 2 makes its height necessary, and 12.5 is refused because it exceeds the
    // tower's 12.
    const std::vector<Step> tower = {
        {[&] { typeCells(w, {{"5", "5"}}); }, " 请输入第 3 段杆塔的长度(m) ", "缺少参数"},
        {[&] { typeCells(w, {{"5", "5", "1"}}); }, "  塔高 11m 应大于吊点到杆底的距离 = 12m", "参数错误"},
        {[&] { typeCells(w, {{"5", "5", "2"}}); }, " 请输入第 1 段杆塔的重量(kN) ", "缺少参数"},
        {[&] { typeCells(w, {{"5", "5", "2"}, {"10", "20", "20"}}); }, " 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ",
         "缺少参数"},
        {[&] { typeInto(w, "Text_P塔补", "2"); }, " 请输入 补强梁高度 h补(m) ", "缺少参数"},
        {[&] { typeInto(w, "Text_h塔补", "12.5"); }, " 补强梁重心至塔顶距 h补 不能大于塔高 12m", "参数错误"},
    };
    for (const Step& s : tower) {
        SCOPED_TRACE(s.text.toStdString());
        s.fix();
        dialogs->messages.clear();
        next(w);
        expectMessage(s.text, s.title);
        EXPECT_EQ(page(w), "Picture_塔");
    }
    typeInto(w, "Text_h塔补", "12");
    dialogs->messages.clear();
    next(w);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    EXPECT_EQ(page(w), "Picture2") << "a beam at the tower's height passes";

    // Back goes from the results straight to the rigging page, where the shape is chosen, so one
    // press is enough to change to a pole.
    back(w);
    choose(w, "Combo塔形", "杆、拉门塔、拉V塔");
    next(w);
    ASSERT_EQ(page(w), "Picture_杆");
    // The pole is still the tapered default, so its diameters are checked. At each end the outer
    // one must exceed the inner one, equality being refused, and the large end may not be smaller
    // than the small end: 0.25 fails against 0.3, then 0.3 fails against the inner 0.3, and 0.4
    // passes. The beam height of 21 is refused though the beam weighs 0, and a lower brace at 3 is
    // refused while the upper box is empty.
    const std::vector<Step> pole = {
        {[] {}, " 请选择 杆柱根数 ", "缺少参数"},
        {[&] { click(w, "Option_N杆数(2)"); }, " 请输入 杆柱高度 h总长(m) ", "缺少参数"},
        {[&] { typeInto(w, "Text_h杆", "20"); }, " 请输入 杆柱小端内径 d小(m) ", "缺少参数"},
        {[&] { typeAll(w, {{"Text_d小内", "0.2"}, {"Text_D小外", "0.2"}}); }, " 杆柱小端外径 D小 应大于 内径 d小 ",
         "缺少参数"},
        {[&] { typeAll(w, {{"Text_D小外", "0.3"}, {"Text_d大内", "0.1"}}); }, " 杆柱大端内径 d大 不能小于 小端内径 d小 ",
         "缺少参数"},
        {[&] { typeAll(w, {{"Text_d大内", "0.3"}, {"Text_D大外", "0.25"}}); }, " 杆柱大端外径 D大 不能小于 小端外径 D小  ",
         "缺少参数"},
        {[&] { typeInto(w, "Text_D大外", "0.3"); }, " 杆柱大端外径 D大 应大于 内径 d大 ", "缺少参数"},
        {[&] { typeInto(w, "Text_D大外", "0.4"); }, " 请输入 单根杆柱重量 P单杆(kN) ", "缺少参数"},
        {[&] { typeInto(w, "Text_P单杆", "20"); }, " 请输入 上横担重量 P上横担(kN) (无上横担请输入零) ", "缺少参数"},
        {[&] { typeAll(w, {{"Text_P上横担", "2"}, {"Text_P下横担", "0"}, {"Text_P杆补", "0"}, {"Text_P叉梁", "0"}}); },
         " 请输入 上横担高度 h上横担(m) ", "缺少参数"},
        {[&] { typeAll(w, {{"Text_h上横担", "19"}, {"Text_h杆补", "21"}}); }, " 补强梁高度 h补强梁 不能大于 杆柱高度 h总长  ",
         "缺少参数"},
        {[&] { typeAll(w, {{"Text_h杆补", "20"}, {"Text_h下叉", "3"}}); }, " 下叉梁高度 h下叉 不能大于 上叉梁高度 h上叉  ",
         "缺少参数"},
    };
    for (const Step& s : pole) {
        SCOPED_TRACE(s.text.toStdString());
        s.fix();
        dialogs->messages.clear();
        next(w);
        expectMessage(s.text, s.title);
        EXPECT_EQ(page(w), "Picture_杆");
    }
    // An equal-diameter pole checks no diameter, even with the boxes emptied.
    typeAll(w, {{"Text_h下叉", ""}, {"Text_d小内", ""}, {"Text_D大外", ""}});
    click(w, "Option_杆型(1)");
    EXPECT_FALSE(on(w, "Frame直径"));
    dialogs->messages.clear();
    next(w);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    EXPECT_EQ(page(w), "Picture2");
}

// Two lifting points and two gin poles: L1 + L2 counts against the tower's height, and e′ =
// √(e² − y²) reaches the calculation. L1 = 8, L2 = 4, r = 6 on 5 m + 5 m: 8 + 4 = 12 > 10. Then
// 10 m + 10 m of 20 and 30 kN with e = 20, y = 6: e′ = √(400 − 36) = 19.07878, e′·sin 60° = 16.52271,
// u = √(3² + 2²) = 3.60555: L钢丝绳 = (16.52271 − 1)·4 − 3.60555 + 20 + 5 + 15 = 98.48529.
TEST_F(SlidingLiftWindowTest, TwoLiftingPointsOnTwoGinPoles) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    // The helper picks one point and one pole, so the switch to two of each has to come after it,
    // and L2, r and y have to be typed after the switch.
    typeRigging(w, "需要");
    click(w, "Option_吊点(2)");
    click(w, "Option_抱杆(2)");
    typeAll(w, {{"Text_L1", "8"}, {"Text_L2", "4"}, {"Text_r", "6"}, {"Text_y", "6"}});
    choose(w, "Combo塔形", "自立塔、拉猫塔");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_塔");
    choose(w, "Combo分段数", "2");
    // The weights are already filled in, so the height is all that can stop the page: 5 + 5 = 10
    // against 8 + 4 = 12. Had L2 been left out of the sum, 10 would have passed against 8.
    typeCells(w, {{"5", "5"}, {"20", "30"}});
    typeInto(w, "Text_P塔补", "0");
    next(w);
    expectMessage("  塔高 10m 应大于吊点到杆底的距离 = 12m", "参数错误");
    EXPECT_EQ(page(w), "Picture_塔");
    typeCells(w, {{"10", "10"}, {"20", "30"}});
    dialogs->messages.clear();
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    // This value tells whether y was used. With e in place of e′ the length would be (17.32051 −
    // 1)·4 − 3.60555 + 40 = 101.7.
    EXPECT_EQ(label(w, "LabelL钢丝绳"), "98.5");
}

// The tower of the hand-worked example: j = 50, k = 9, Pmax = 25, F支撑 = 12.5, T拉线 = 50,
// N = 102.2, P1 = 25/3.6 = 6.9, L钢丝绳 = (20 sin60 − 1)·4 + 20 + 5 + 15 = 105.3; moments −64.0
// in the top segment (at 8 m) and 26.0 in the bottom one (at 15.83 m).
TEST_F(SlidingLiftWindowTest, TowerRunsSavesWithItsDiagramPrintsAndRecalculates) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    // Emptied first, so that the trace read further down can only have been put there by this run.
    QApplication::clipboard()->clear();
    runTower(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(w->segmentGrid()->text(2, 2), "30") << "the editor writes the magnitude back";
    EXPECT_TRUE(saving(w));
    EXPECT_TRUE(w->backButton()->isEnabled());
    EXPECT_FALSE(w->nextButton()->isEnabled());
    // The base carries what the lifting point does not: with the load of 50 at 9 m and the point
    // at 12 m, F支撑 = 50 − 50·9/12 = 12.5. Tx stays empty here, as there is one lifting point.
    const std::vector<std::pair<QString, QString>> labels = {
        {"Labelj", "50.0"},    {"Labelk", "9.00"},    {"LabelP1", "6.9"},        {"LabelTmax", "25.0"},
        {"LabelPmax", "25.0"}, {"Labeln", "102.2"},   {"LabelT拉线", "50.0"},     {"LabelF支撑", "12.5"},
        {"LabelTx", ""},       {"LabelL钢丝绳", "105.3"}, {"Label_H总", "20"}};
    for (const auto& [name, value] : labels) EXPECT_EQ(label(w, name), value) << name.toStdString();
    // The lifting point is 20 − 12 = 8 m below the top and the upper segment weighs 2 kN/m, so the
    // overhang gives −2·8²/2 = −64. In the lower segment of 3 kN/m the base force of 12.5 gives a
    // peak of 12.5²/(2·3) = 26.04.
    EXPECT_EQ(w->momentGrid()->text(1, 1), "-64.0");
    EXPECT_EQ(w->momentGrid()->text(1, 2), "26.0");
    EXPECT_EQ(w->diagram()->lines().size(), 1u + 1u + 2000u);
    const QString trace = QApplication::clipboard()->text();
    // The trace has three decimals where the labels round to one or two, so it pins the numbers
    // more closely, such as 102.207 behind the label's 102.2. Only its beginning is compared.
    EXPECT_TRUE(trace.startsWith("j=50.000; k=9.000; Pmax=25.000; Tmax=25.000; f支撑=12.500; Tx=0.000; P1=6.944; "
                                 "T拉线=50.000; N=102.207; δ=+00°00′00″; φ=+"))
        << trace.toStdString();
    EXPECT_TRUE(w->traceBox()->text().isEmpty());
    grab(w, "FormI8_results_tower.png");

    // Back and forward without a change: the same results, nothing computed; the clipboard takes
    // the empty trace box, whatever it held.
    QApplication::clipboard()->setText("kept");
    // A text of the test's own is put there, so that finding the clipboard empty afterwards proves
    // that it was written again.
    back(w);
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_TRUE(saving(w));
    next(w);
    EXPECT_EQ(page(w), "Picture_塔");
    next(w);
    EXPECT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "LabelP1"), "6.9");
    EXPECT_EQ(QApplication::clipboard()->text(), "");

    // The list is taken before the save and compared after it, which would reveal a picture file
    // left behind in the temporary folder.
    const QStringList tempBefore = QDir::temp().entryList(QDir::Files | QDir::NoDotAndDotDot);
    typeInto(w, "Text编号", "S1");
    EXPECT_TRUE(saving(w)) << "the identifier does not clear";
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    ASSERT_EQ(recordCount(), 1);
    EXPECT_EQ(QDir::temp().entryList(QDir::Files | QDir::NoDotAndDotDot), tempBefore) << "no scratch file";
    const StoredRecord f = record("S1");
    // An empty text and nullopt are different results here. A box that belongs to the calculation
    // but has nothing in it, such as L2, is stored as "", while what does not apply, such as
    // segment 3 of a tower of two or the pole's fields, is Null. The beam weight typed as "0" is
    // stored as "0.", the form its box shows.
    const std::vector<std::pair<std::string, std::optional<std::string>>> expected = {
        {"序号", "1"}, {"吊点数", "1"}, {"抱杆根数", "1"}, {"吊绳套数", "2"}, {"杆塔形式", "自立塔、拉猫塔"},
        {"滑车效率", "0.9"}, {"滑车绳数", "4"}, {"是否求M、T", "需要"}, {"是否知杆塔重心", ""},
        {"杆塔重心高度 k(m)", "9.00"}, {"杆塔总重 j(kN)", "50.0"}, {"基础高度 Z(m)", "0."}, {"抱杆长 e(m)", "20"},
        {"抱杆倾角 ξ(度)", "60"}, {"拉线预张力 To(kN)", "10"}, {"提升滑车长度 do(m)", "1"}, {"抱杆拉线根数", "3"},
        {"杆塔侧面平均宽度 dx(m)", "1"}, {"抱杆底至拉线地锚距离a(m)", "20"}, {"下系吊点至塔底距离 L1(m)", "12"},
        {"上下系吊点间距 L2(m)", ""}, {"抱杆底至中心桩横向距离 y(m)", ""}, {"系吊点投影长度 r(m)", ""},
        {"杆塔分段数", "2"}, {"塔段1长(m)", "10.000"}, {"塔段1重(kN)", "20.0"}, {"塔段1最大弯矩(kNm)", "-64.0"},
        {"塔段2长(m)", "10.000"}, {"塔段2重(kN)", "30.0"}, {"塔段2最大弯矩(kNm)", "26.0"}, {"塔段3长(m)", std::nullopt},
        {"塔段10最大弯矩(kNm)", std::nullopt}, {"补强梁重量 P补(kN)", "0."}, {"补强梁高度 h补(m)", ""},
        {"杆型", std::nullopt}, {"杆柱根数", std::nullopt}, {"杆柱高度 h总长(m)", std::nullopt},
        {"M极值1(kNm)", std::nullopt}, {"M极值4距杆顶(m)", std::nullopt}, {"杆塔总高度 H(m)", "20"},
        {"最大牵引力 P1(kN)", "6.9"}, {"系吊绳最大受力 Tmax(kN/根)", "25.0"}, {"抱杆平衡侧拉线最大拉力 T拉线(kN)", "50.0"},
        {"滑车最大受力 Pmax(kN)", "25.0"}, {"每根抱杆最大压力 N(kN)", "102.2"}, {"起吊初塔底总支撑力 F支撑(kN)", "12.5"},
        {"单套提升钢丝绳最短总长度(m/套)", "105.3"}, {"杆塔水平时吊点间轴向压力 Tx(kN)", ""},
    };
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(f.count(name)) << name;
        EXPECT_EQ(f.at(name), value) << name;
    }
    // The list above names part of the fields; the count catches a column that appears or
    // disappears unnoticed.
    EXPECT_EQ(f.size(), 92u);
    db::Bytes tu;
    {
        // The picture has to be decoded, so it is read as bytes and not through the text record.
        // The inner block ends the use of the recordset before the record book opens.
        auto rs = db().openRecordset(Table);
        rs->moveFirst();
        tu = rs->value("tu").toBytes();
    }
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(tu.data(), static_cast<int>(tu.size())));
    EXPECT_EQ(picture.size(), QSize(621, 86));

    // The record book shows it with its diagram and prints its sheet with the picture.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "S1");
    ASSERT_TRUE(b->pic());
    EXPECT_EQ(b->pic()->pixmap().size(), QSize(621, 86));
    EXPECT_EQ(shownFields(b)["塔段1长(m)"], "10.000");
    grab(b, "FormA_I8.png");
    records::installRecordPrinting();
    // The hook is global. It is saved after the install, so that what is put back is the hook in
    // force at that point.
    const auto savedSheet = records::sheetPrintHook;
    print::RecordingTarget sheets;
    // Sends the sheet to a recording target, so that its pages can be searched; the printer passed
    // in is ignored.
    records::sheetPrintHook = [&](db::Recordset& rs, const records::RecordSheetContext& context, QPrinter&) {
        records::PrintRecordSheet(rs, context, sheets);
    };
    b->Toolbar_ButtonClick("print3");
    flush();
    // Restored before the next ASSERT, because a failure there would leave the test with the hook
    // still referring to the local sheets object.
    records::sheetPrintHook = savedSheet;
    ASSERT_EQ(sheets.documents.size(), 1u);
    std::size_t pictures = 0;
    bool height = false;
    for (const print::PrintPage& p : sheets.documents[0].pages)
        for (const print::PrintOp& op : p.ops) {
            if (op.kind == print::PrintOp::Kind::Picture) ++pictures;
            if (op.text == "杆塔总高度 H(m)") height = true;
        }
    EXPECT_EQ(pictures, 1u);
    EXPECT_TRUE(height);

    // Recalculation: every input comes back, the results do not; the record keeps "序号".
    b->Toolbar_ButtonClick("edit");
    // From here w is the window opened by the record book. The save above ended with no window
    // shown, so the earlier pointer must not be used again.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "拉线固定式斜立抱杆整体滑移起吊杆塔计算 - " + path + " - S1");
    EXPECT_EQ(text(w, "Text编号"), "S1");
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(label(w, "LabelP1"), "");
    for (const auto& [name, value] : rigging()) EXPECT_EQ(text(w, name), value) << name.toStdString();
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_吊点(1)")->isChecked());
    EXPECT_EQ(text(w, "Combo分段数"), "2");
    // The segments show as they showed once typed and left, not in the record's "10.000", "30.0".
    EXPECT_EQ(w->segmentGrid()->text(1, 2), "10");
    EXPECT_EQ(w->segmentGrid()->text(2, 2), "30");
    next(w);
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "Labeln"), "102.2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // Still one record with its old number: saving a recalculation replaces the record and does
    // not add another.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(field("S1", "序号"), "1");
}

// The pole: its extremes in the grid and the record; saved again without moments, no extreme,
// no axial force and no diagram stay.
TEST_F(SlidingLiftWindowTest, PoleExtremesAndASaveWithoutMomentsLeavesNone) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    runPole(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    ui::FlexGrid* g = w->extremesGrid();
    EXPECT_FALSE(g->isHidden());
    // Row one holds the moments, row two their distances from the top. The pole weighs 2 kN/m and
    // is lifted 5 m below its top, so −2·5²/2 = −25. The base force is 40 − 40·10/15 = 13.33,
    // which gives a peak of 13.33²/(2·2) = 44.44 at 20 − 6.67 = 13.33 m. The grid shows 5.01 and
    // 13.34, a hundredth beyond these exact places. Two extremes exist, so the other columns are
    // empty.
    const QString cells[2][4] = {{"-25.00", "44.44", "", ""}, {"5.01", "13.34", "", ""}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(g->text(r + 1, c + 1), cells[r][c]) << r << c;
    EXPECT_EQ(label(w, "Labelk"), "10.00");
    EXPECT_EQ(label(w, "Label_H总"), "20");
    grab(w, "FormI8_results_pole.png");
    typeInto(w, "Text编号", "P1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    StoredRecord f = record("P1");
    // An equal-diameter pole stores Null for the diameters checked here, and the tower's fields
    // are Null as well. The unused extremes are Null though their cells show as empty text.
    const std::vector<std::pair<std::string, std::optional<std::string>>> poleFields = {
        {"杆型", "等径杆"}, {"杆柱根数", "1"}, {"杆柱高度 h总长(m)", "20"}, {"杆柱小端内径 d小(m)", std::nullopt},
        {"杆柱大端外径 D大(m)", std::nullopt}, {"单根杆柱重量 P单(kN)", "40"}, {"M极值1(kNm)", "-25.00"},
        {"M极值1距杆顶(m)", "5.01"}, {"M极值2(kNm)", "44.44"}, {"M极值2距杆顶(m)", "13.34"},
        {"M极值3(kNm)", std::nullopt}, {"M极值3距杆顶(m)", std::nullopt}, {"杆塔分段数", std::nullopt},
        {"塔段1长(m)", std::nullopt}, {"杆塔总高度 H(m)", "20"}};
    for (const auto& [name, value] : poleFields) EXPECT_EQ(f.at(name), value) << name;
    EXPECT_TRUE(f.at("tu").has_value());

    // Recalculated with the moments not wanted and the centre computed.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "P1");
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    // With the centre unknown the weight and its place still have to be computed, so the wizard
    // goes through the pole page again even though no moments are wanted.
    choose(w, "ComboMT", "不需要");
    choose(w, "Combo塔重心", "未知");
    next(w);
    ASSERT_EQ(page(w), "Picture_杆");
    EXPECT_EQ(text(w, "Text_h杆"), "20");
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(w->extremesGrid()->text(r, c), "") << r << c;
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // The record must be read again, since f is a copy taken before the second save. It held two
    // extremes and a picture then, so the Nulls below show that old values are overwritten and not
    // merely skipped.
    f = record("P1");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(f.at("M极值" + std::to_string(i) + "(kNm)"), std::nullopt) << i;
        EXPECT_EQ(f.at("M极值" + std::to_string(i) + "距杆顶(m)"), std::nullopt) << i;
    }
    EXPECT_EQ(f.at("tu"), std::nullopt);
    EXPECT_EQ(f.at("杆塔水平时吊点间轴向压力 Tx(kN)"), std::nullopt);
    // The weight and the height do not depend on the moments and must survive: 40.0 is the
    // computed weight of the one leg.
    EXPECT_EQ(f.at("杆塔总重 j(kN)"), "40.0");
    EXPECT_EQ(f.at("杆塔总高度 H(m)"), "20");
}

// A change after the results clears them, both rows of the extremes grid included.
TEST_F(SlidingLiftWindowTest, AChangeClearsTheResultsAndBothRowsOfTheExtremes) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    runPole(w);
    ASSERT_EQ(page(w), "Picture2");
    // Makes sure there is a result to lose; otherwise the empty cells below would prove nothing.
    ASSERT_EQ(w->extremesGrid()->text(1, 1), "-25.00");
    // Any input of the rigging page would do. The box is typed into directly, without pressing the
    // back button first.
    typeInto(w, "Text_T0", "12");
    EXPECT_TRUE(savingOff(w));
    for (const char* name : {"Labelj", "LabelP1", "LabelL钢丝绳", "Label_H总"}) EXPECT_EQ(label(w, name), "") << name;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(w->extremesGrid()->text(r, c), "") << r << c;
    EXPECT_TRUE(w->diagram()->lines().empty());
}

// The known weight and centre: computed at once from the rigging page, with the typed values
// and nothing of the tower page passed before (its 20 m would fail the anchor check of a = 1).
TEST_F(SlidingLiftWindowTest, KnownWeightAndCentreComputeAtOnceWithoutTheEarlierTower) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    // A full tower run comes first on purpose, so that the window holds segments, moments and a
    // height that could leak into the next calculation.
    runTower(w);
    ASSERT_EQ(page(w), "Picture2");
    back(w);
    choose(w, "ComboMT", "不需要");
    choose(w, "Combo塔重心", "已知");
    // The negative weight checks that this box keeps the magnitude too.
    typeAll(w, {{"Text_j知", "-50"}, {"Text_k知", "9"}, {"Text_a", "1"}});
    EXPECT_EQ(text(w, "Text_j知"), "50");
    QApplication::clipboard()->clear();
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    // The shape keeps its text from the earlier run, though it plays no part when the weight and
    // centre are known.
    EXPECT_EQ(text(w, "Combo塔形"), "自立塔、拉猫塔");
    EXPECT_EQ(label(w, "Labelj"), "50.0");
    EXPECT_EQ(label(w, "LabelF支撑"), "12.5");
    EXPECT_EQ(label(w, "Label_H总"), "");
    // The trace begins with zeros for j and k, although the label shows the typed 50.0 and Pmax =
    // 25 is the same as for the computed tower.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("j=0.000; k=0.000; Pmax=25.000; "));
    EXPECT_EQ(w->momentGrid()->text(1, 1), "0.0");
    typeInto(w, "Text编号", "K1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    const StoredRecord f = record("K1");
    // Known values are stored as they were typed, "50" and "9", whereas the computed ones in the
    // tower test are stored as shown on the labels, "50.0" and "9.00".
    EXPECT_EQ(f.at("杆塔总重 j(kN)"), "50");
    EXPECT_EQ(f.at("杆塔重心高度 k(m)"), "9");
    // These come from the structure pages or the moments. They must be Null even though the
    // earlier run filled the same window with a tower of two segments.
    for (const char* none : {"杆塔总高度 H(m)", "杆塔水平时吊点间轴向压力 Tx(kN)", "tu", "杆塔分段数", "塔段1长(m)",
                             "塔段1最大弯矩(kNm)", "补强梁重量 P补(kN)", "杆型"})
        EXPECT_EQ(f.at(none), std::nullopt) << none;
}

// The segment table: fewer segments drop the columns at the right with their texts; a negative
// typed cell is written back as its magnitude and Right opens the next cell; an arrow at the
// table's edge moves nothing and clears the results. Combo_μ keeps five characters.
TEST_F(SlidingLiftWindowTest, SegmentTableAndEfficiencyList) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    runTower(w);
    ASSERT_EQ(page(w), "Picture2");
    back(w);
    next(w);
    ASSERT_EQ(page(w), "Picture_塔");
    EXPECT_TRUE(saving(w)) << "no input changed yet";
    ui::FlexGrid* grid = w->segmentGrid();
    // Row 1, column 1 is the first cell that can be edited, as row 0 and column 0 hold titles.
    // Giving the grid the focus opens the editor over that cell.
    grid->setCurrentCell(1, 1);
    grid->setFocus();
    QApplication::processEvents();
    auto* editor = child<QLineEdit>(w, "Text表");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "10");
    // Above row 1 there is only the title row, so Up has nowhere to go. The results are cleared
    // all the same, although no text changed.
    QTest::keyClick(editor, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(grid->row(), 1);
    EXPECT_TRUE(savingOff(w)) << "an arrow at the edge clears";
    EXPECT_EQ(label(w, "LabelP1"), "");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, "-2.5");
    QTest::keyClick(editor, Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(grid->text(1, 1), "2.5");
    EXPECT_EQ(grid->col(), 2);
    // The editor has moved on to column 2 and shows the length of the second segment.
    EXPECT_EQ(child<QLineEdit>(w, "Text表")->text(), "10");

    choose(w, "Combo分段数", "5");
    typeCells(w, {{"1", "2", "3", "4", "5"}});
    // Three segments leave four columns in both grids. Going back to five then gives empty cells
    // for segments 4 and 5, while segment 3 keeps its text, so a dropped column does not remember
    // what it held.
    choose(w, "Combo分段数", "3");
    EXPECT_EQ(grid->cols(), 4);
    EXPECT_EQ(w->momentGrid()->cols(), 4);
    choose(w, "Combo分段数", "5");
    EXPECT_EQ(grid->text(1, 3), "3");
    EXPECT_EQ(grid->text(1, 4), "");
    EXPECT_EQ(grid->text(1, 5), "");

    back(w);
    typeInto(w, "Combo_μ", "0.123456");
    EXPECT_EQ(text(w, "Combo_μ"), "0.123");
    // A value above 1 stays in the box when it is typed; the limit is applied when the next button
    // is pressed.
    typeInto(w, "Combo_μ", "1.2");
    EXPECT_EQ(text(w, "Combo_μ"), "1.2");
}

// The pages as the user sees them.
TEST_F(SlidingLiftWindowTest, PagesAsShown) {
    SlidingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    // Taken before any choice, this shows the default of two points and two poles; the next
    // picture is of one of each.
    grab(w, "FormI8_rigging_two.png");
    typeRigging(w, "需要");
    grab(w, "FormI8_rigging_one.png");
    choose(w, "Combo塔形", "自立塔、拉猫塔");
    next(w);
    ASSERT_EQ(page(w), "Picture_塔");
    grab(w, "FormI8_tower.png");
    back(w);
    choose(w, "Combo塔形", "杆、拉门塔、拉V塔");
    next(w);
    ASSERT_EQ(page(w), "Picture_杆");
    grab(w, "FormI8_pole_tapered.png");
    click(w, "Option_杆型(1)");
    // The drawing must be 284 pixels wide once the equal-diameter type is chosen.
    EXPECT_EQ(child(w, "Picture杆图")->width(), 4260 / 15);
    grab(w, "FormI8_pole_equal.png");
}

}  // namespace
}  // namespace kesta::test

// FormN6, the state equation, on a real document: the controls and their order, the checks
// through the window, the cooling example (a start that Newton from σ1 never leaves) with its
// trace, the α list and its rewrite, the record, the record book with its sheet, the reopened
// record with saving off until the identifier changes, and the refused duplicate.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QTest>

#include "calc/n/n_windows_state_equation.h"
#include "calc/n/state_equation_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::n::StateEquationWindow;

const char* const Table = "N6状态方程";
using Values = std::vector<std::pair<const char*, const char*>>;

// l 50, E 181400, S 100, W 7.8 in both states, t 15 → −10 ℃, σ1 75 (α typed apart):
// A = 122.587, B = 114962.250, σ2 = 129.448.
const Values Cooling = {{"Text_L", "50"},  {"Text_e", "181400"}, {"Text_s", "100"}, {"Text_w1", "7.8"},
                        {"Text_t1", "15"}, {"Text_σ1", "75"},    {"Text_W2", "7.8"}, {"Text_t2", "-10"}};
const FieldList CoolingRecord = {
    {"耐张段代表档距 l(m)", "50"},
    {"架空线弹性模量 E(MPa)", "181400"},
    {"架空线温度线膨胀系数 α(1/℃)", "0.000015"},
    {"架空线截面积 S(mm2)", "100"},
    {"状态1 架空线每米自重 W1(N/m)", "7.8"},
    {"状态1 架空线温度 t1(℃)", "15"},
    {"状态1 架空线水平应力σ1(MPa)", "75"},
    {"状态2 架空线每米自重 W2(N/m)", "7.8"},
    {"状态2 架空线温度 t2(℃)", "-10"},
    {"状态2 架空线水平应力σ2(MPa)", "129.4"},
};

class StateEquationWindowTest : public CalcFixture<StateEquationWindow> {
protected:
    StateEquationWindowTest()
        : CalcFixture({.form = "FormN6", .key = "N6", .table = Table,
                       .registerWindows = calc::n::registerStateEquationWindow}) {}

    // Picks the list item at this place (1: "0.000015") with the arrow key, then leaves the box.
    static void pickAlpha(StateEquationWindow* w, int place) {
        QComboBox* combo = w->alphaBox();
        combo->setFocus();
        QApplication::processEvents();
        combo->setCurrentIndex(-1);
        for (int i = 0; i < place; ++i) QTest::keyClick(combo, Qt::Key_Down);
        w->identifierBox()->setFocus();
        QApplication::processEvents();
    }
    static void typeAlpha(StateEquationWindow* w, const QString& value) {
        QComboBox* combo = w->alphaBox();
        combo->setFocus();
        QApplication::processEvents();
        combo->clearEditText();
        QTest::keyClicks(combo, value);
        w->identifierBox()->setFocus();
        QApplication::processEvents();
    }
    static void typeCooling(StateEquationWindow* w) {
        typeAll(w, Cooling);
        pickAlpha(w, 1);
    }
};

TEST_F(StateEquationWindowTest, OpensFromTheCatalogueWithItsControls) {
    StateEquationWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "状态方程计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 1260);
    EXPECT_TRUE(savingOff(w));
    QStringList items;
    for (int i = 0; i < w->alphaBox()->count(); ++i) items << w->alphaBox()->itemText(i);
    EXPECT_EQ(items, (QStringList{"0.000015", "0.000016", "0.000017", "0.000018", "0.000019", "0.000020", "0.000021"}));
    EXPECT_EQ(w->alphaBox()->currentText(), "");
    EXPECT_TRUE(w->resultBox()->isReadOnly());
    QStringList frames;
    for (QGroupBox* g : w->findChildren<QGroupBox*>()) frames << g->title();
    EXPECT_TRUE(frames.contains("状态1"));
    EXPECT_TRUE(frames.contains("状态2"));
    const QStringList order = {"Text编号", "Text_L",  "Text_e",  "Text_s",  "Combo_α", "Text_w1",
                               "Text_t1",  "Text_σ1", "Text_W2", "Text_t2", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
    for (const char* name : {"Text_L", "Text_e", "Text_s", "Text_w1", "Text_t1", "Text_σ1", "Text_W2", "Text_t2"})
        EXPECT_EQ(child<calc::InputBox>(w, name)->typedMaxLength(), 8) << name;
    typeCooling(w);
    calculate(w);
    grab(w, "FormN6.png");
}

TEST_F(StateEquationWindowTest, ChecksThroughTheWindow) {
    struct Case {
        const char* box;    // emptied or set
        const char* value;  // what it gets
        const char* message;
        const char* focus;  // nullptr: the focus stays on the compute button
    } cases[] = {
        {"Text_L", "", " 请输入 耐张段代表档距 l(m) ", "Text_L"},
        {"Text_e", "0", " 请输入 架空线弹性模量 E(MPa) ", "Text_e"},
        {"Combo_α", "", " 请输入 架空线温度线膨胀系数(1/℃) ", nullptr},
        {"Text_s", "abc", " 请输入 架空线截面积 S(mm2) ", "Text_s"},
        {"Text_w1", "", " 请输入 状态1时 架空线每米自重 W1(N/m) ", "Text_w1"},
        {"Text_t1", "", " 请输入 状态1时 架空线温度 t1(℃) ", "Text_t1"},
        {"Text_σ1", "0", " 请输入 状态1时 架空线水平应力σ1(MPa) ", "Text_σ1"},
        {"Text_W2", "", " 请输入 状态2时 架空线每米自重 W2(N/m) ", "Text_W2"},
        {"Text_t2", "", " 请输入 状态2时 架空线温度 t2(℃) ", "Text_t2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StateEquationWindow* w = openNew();
        ASSERT_TRUE(w);
        typeCooling(w);
        if (QString(c.box) == "Combo_α")
            typeAlpha(w, c.value);
        else
            typeAll(w, Values{{c.box, c.value}});
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, "缺少参数");
        EXPECT_EQ(QApplication::focusWidget(), c.focus ? child(w, c.focus) : w->calculateButton());
        EXPECT_EQ(w->resultBox()->text(), "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(StateEquationWindowTest, InputsAreReadAsShown) {
    StateEquationWindow* w = openNew();
    ASSERT_TRUE(w);
    // A minus sign goes from a box that takes none; the temperatures keep theirs, 0 is one.
    typeAll(w, Values{{"Text_s", "-100"}, {"Text_t1", "-5"}, {"Text_t2", "0"}});
    EXPECT_EQ(text(w, "Text_s"), "100");
    EXPECT_EQ(text(w, "Text_t1"), "-5");
    EXPECT_EQ(text(w, "Text_t2"), "0");
    // The sixth item is rewritten without its trailing zero; an exponent form in decimals.
    pickAlpha(w, 6);
    EXPECT_EQ(w->alphaBox()->currentText(), "0.00002");
    typeAlpha(w, "1.7E-5");
    EXPECT_EQ(w->alphaBox()->currentText(), "0.000017");
    typeAlpha(w, "0.0000175");
    EXPECT_EQ(w->alphaBox()->currentText(), "0.0000175");
}

TEST_F(StateEquationWindowTest, TheCoolingExampleIsShownTracedSavedListedAndReopened) {
    StateEquationWindow* w = openNew();
    ASSERT_TRUE(w);
    typeCooling(w);
    QApplication::clipboard()->setText("before");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w->resultBox()->text(), "129.4");
    EXPECT_EQ(QApplication::clipboard()->text(), "A=122.587; B=114962.250; ");
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    // Any input change takes the result and saving; the identifier alone does not.
    typeAll(w, Values{{"Text_W2", "7.8"}});
    EXPECT_EQ(w->resultBox()->text(), "");
    EXPECT_TRUE(savingOff(w));
    w->identifierBox()->setText("N6 冷");
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    EXPECT_EQ(w->resultBox()->text(), "129.4");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("N6 冷", &seq), CoolingRecord);
    EXPECT_EQ(seq, 1);
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "N6 冷");
    EXPECT_EQ(shownFields(b).at("状态2 架空线水平应力σ2(MPa)"), "129.4");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    b->close();
    flush();

    // Reopened for recalculation: inputs and result, saving off; the identifier turns it on.
    w = recalculate("N6 冷");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "状态方程计算 - " + path + " - N6 冷");
    for (const auto& [name, value] : Cooling) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(w->alphaBox()->currentText(), "0.000015");
    EXPECT_EQ(w->resultBox()->text(), "129.4");
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "b");
    EXPECT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(storedFields("N6 冷b", &seq), CoolingRecord);
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(StateEquationWindowTest, APickedAlphaIsStoredAsRewrittenAndAWarmingGivesItsStress) {
    StateEquationWindow* w = openNew();
    ASSERT_TRUE(w);
    // A warming from −5 to 40 ℃ over 300 m, α 0.00002: A = 100 − 30.5256 − 68.4 = 1.0744,
    // B = 305256.198; σ2 = 67.692.
    typeAll(w, Values{{"Text_L", "300"}, {"Text_e", "76000"}, {"Text_s", "275"}, {"Text_w1", "9"}, {"Text_t1", "-5"},
                      {"Text_σ1", "100"}, {"Text_W2", "9"}, {"Text_t2", "40"}});
    pickAlpha(w, 6);
    calculate(w);
    EXPECT_EQ(w->resultBox()->text(), "67.7");
    EXPECT_EQ(QApplication::clipboard()->text(), "A=1.074; B=305256.198; ");
    w->identifierBox()->setText("暖");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(record("暖").at("架空线温度线膨胀系数 α(1/℃)"), "0.00002");
    EXPECT_EQ(record("暖").at("状态1 架空线温度 t1(℃)"), "-5");
    EXPECT_EQ(record("暖").at("状态2 架空线水平应力σ2(MPa)"), "67.7");
}

// Every input different from every other, the two weights too, so each box must reach its own
// term: l 320, E 78000, α 0.0000191, S 240, W1 8.6, t1 20, σ1 90, W2 13.9, t2 −5 give
// A = 90 − 52.756104 + 37.245 = 74.488896, B = 78000 · (13.9 / 240)² · 320² / 24 = 1116324.444 and
// σ2 = 135.389; the record keeps each box under its own field, and reopens each box from it.
TEST_F(StateEquationWindowTest, EachBoxReachesItsOwnTermAndItsOwnField) {
    const Values heavier = {{"Text_L", "320"}, {"Text_e", "78000"}, {"Text_s", "240"},  {"Text_w1", "8.6"},
                            {"Text_t1", "20"}, {"Text_σ1", "90"},   {"Text_W2", "13.9"}, {"Text_t2", "-5"}};
    StateEquationWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, heavier);
    typeAlpha(w, "0.0000191");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w->resultBox()->text(), "135.4");
    EXPECT_EQ(QApplication::clipboard()->text(), "A=74.489; B=1116324.444; ");
    w->identifierBox()->setText("冰");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(storedFields("冰"), (FieldList{
                                      {"耐张段代表档距 l(m)", "320"},
                                      {"架空线弹性模量 E(MPa)", "78000"},
                                      {"架空线温度线膨胀系数 α(1/℃)", "0.0000191"},
                                      {"架空线截面积 S(mm2)", "240"},
                                      {"状态1 架空线每米自重 W1(N/m)", "8.6"},
                                      {"状态1 架空线温度 t1(℃)", "20"},
                                      {"状态1 架空线水平应力σ1(MPa)", "90"},
                                      {"状态2 架空线每米自重 W2(N/m)", "13.9"},
                                      {"状态2 架空线温度 t2(℃)", "-5"},
                                      {"状态2 架空线水平应力σ2(MPa)", "135.4"},
                                  }));
    w = recalculate("冰");
    ASSERT_TRUE(w);
    for (const auto& [name, value] : heavier) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(w->alphaBox()->currentText(), "0.0000191");
    EXPECT_EQ(w->resultBox()->text(), "135.4");
    calculate(w);
    EXPECT_EQ(w->resultBox()->text(), "135.4");
    EXPECT_EQ(QApplication::clipboard()->text(), "A=74.489; B=1116324.444; ");
}

TEST_F(StateEquationWindowTest, ADuplicateIdentifierIsRefusedAndABlankOneWritesNothing) {
    addRecord(1, "N6-1", {{"耐张段代表档距 l(m)", "1"}});
    StateEquationWindow* w = openNew();
    ASSERT_TRUE(w);
    typeCooling(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 2, "N6-1", " 不能有重复编号 ");
    EXPECT_EQ(record(Table, "N6-1").at("状态2 架空线水平应力σ2(MPa)"), std::nullopt);
    // Blanks only become an empty identifier on leaving the box.
    w->identifierBox()->clear();
    type(w->identifierBox(), "   ");
    leave(w->identifierBox());
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    expectMessage("  请输入:编号  ", "缺少编号", ui::Icon::Information);
    EXPECT_EQ(shown(), w);
    EXPECT_EQ(recordCount(), 1);
}

}  // namespace
}  // namespace kesta::test

// FormG1, the retaining rings of a round deep pit, on a real document: the window as it opens,
// the coefficient list, the checks through the window, both worked examples with the ring list,
// the record with its thirty ring fields, the reopened record's list, the limit of thirty rings,
// a bottom spacing below 0.3 m and a ring force above the allowable one.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "calc/g/g_windows_pit_support.h"
#include "calc/g/retaining_rings_window.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::RetainingRingWindow;

const char* const Table = "G1圆坑挡土圈";
using Values = std::vector<std::pair<const char*, const char*>>;

// The first worked example, the coefficient apart (chosen from the list).
const Values Example1 = {{"Text_h", "3"},   {"Text_r", "1.5"},  {"Text_γ", "18"},       {"Text_R1", "5"},
                         {"Text_T", "0.3"}, {"Text_I撑", "500"}, {"Text_A撑", "20"},   {"Text_σ撑极限", "21"},
                         {"Text_σ板极限", "5"}};
const Values Example2 = {{"Text_h", "6"},    {"Text_r", "1.75"}, {"Text_γ", "20"},       {"Text_R1", "4"},
                         {"Text_T", "0.25"}, {"Text_I撑", "80"}, {"Text_A撑", "12"},     {"Text_σ撑极限", "21"},
                         {"Text_σ板极限", "8"}};

const QColor Black(0, 0, 0), Red(255, 0, 0);

class RetainingRingWindowTest : public CalcFixture<RetainingRingWindow> {
protected:
    RetainingRingWindowTest()
        : CalcFixture({.form = "FormG1", .key = "G1", .table = Table,
                       .registerWindows = calc::g::registerRetainingRingWindow}) {}

    static QComboBox* coefficient(RetainingRingWindow* w) { return child<QComboBox>(w, "Combo_k0"); }
    // Types the coefficient into the list's box and leaves it.
    static void typeCoefficient(RetainingRingWindow* w, const QString& value) {
        QComboBox* c = coefficient(w);
        c->setFocus();
        c->lineEdit()->clear();
        QTest::keyClicks(c->lineEdit(), value);
        leaveList(w);
    }
    // Moves the focus out of the list (its own box is next in the focus chain).
    static void leaveList(RetainingRingWindow* w) {
        w->identifierBox()->setFocus();
        QApplication::processEvents();
    }
    static std::vector<QStringList> rows(RetainingRingWindow* w) {
        std::vector<QStringList> out;
        for (int i = 0; i < w->list()->topLevelItemCount(); ++i) {
            QStringList row;
            for (int c = 0; c < w->list()->columnCount(); ++c) row << w->list()->topLevelItem(i)->text(c);
            out.push_back(row);
        }
        return out;
    }
    static QStringList headings(RetainingRingWindow* w) {
        QStringList out;
        for (int c = 0; c < w->list()->columnCount(); ++c) out << w->list()->headerItem()->text(c);
        return out;
    }
    static QColor forceColour(RetainingRingWindow* w) {
        return child<QLineEdit>(w, "Text_p")->palette().color(QPalette::Text);
    }
    RetainingRingWindow* computed(const Values& values, const QString& k0) {
        RetainingRingWindow* w = openNew();
        if (!w) return nullptr;
        typeAll(w, values);
        typeCoefficient(w, k0);
        calculate(w);
        return w;
    }
};

TEST_F(RetainingRingWindowTest, OpensWithAnEmptyListAndTheCoefficients) {
    RetainingRingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "圆形深基础坑波纹挡土板计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 520);
    QComboBox* c = coefficient(w);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isEditable());
    EXPECT_EQ(c->currentText(), "");
    const QStringList items = {"0.5 松散土", "0.39 软岩", "0.16 普通岩石"};
    QStringList seenItems;
    for (int i = 0; i < c->count(); ++i) seenItems << c->itemText(i);
    EXPECT_EQ(seenItems, items);
    EXPECT_EQ(w->list()->columnCount(), 0);
    const std::pair<const char*, const char*> captions[] = {
        {"LabelCombo_k0", "静止土压系数 k:"}, {"LabelText_R1", "波纹板圆弧半径 r(cm):"},
        {"LabelText_p", "钢撑圈承受的最大压力 P(kN):"}, {"LabelLabel_MaxP", "钢撑圈最大许用压力 Pmax(kN):"},
        {"Label波纹板", "波纹挡土板"}, {"Label钢撑圈", "钢撑圈"}, {"Cmd计算", "进行计算"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    const QStringList order = {"Text编号", "Text_h",   "Text_r",       "Text_γ",       "Text_R1", "Text_T",
                               "Combo_k0", "Text_I撑", "Text_A撑", "Text_σ撑极限", "Text_σ板极限", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
    QLabel* R = child<QLabel>(child(w, "Picture1"), "Label_r");
    ASSERT_TRUE(R);
    EXPECT_EQ(R->text(), "R");
    child(w, "Text_r")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(R->palette().color(QPalette::WindowText), Red);
    child(w, "Text_R1")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(R->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(savingOff(w));
}

TEST_F(RetainingRingWindowTest, TheFirstExampleWithItsRecordAndReopenedList) {
    RetainingRingWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example1);
    // Choosing an item gives its number; leaving the list leaves the bare number.
    coefficient(w)->setFocus();
    coefficient(w)->setCurrentIndex(0);
    EXPECT_EQ(coefficient(w)->currentText(), "0.5 松散土");
    leaveList(w);
    EXPECT_EQ(coefficient(w)->currentText(), "0.5");
    calculate(w);
    EXPECT_EQ(headings(w), QStringList({"序号", "撑圈对地距离(m)", "撑圈间距(m)"}));
    const std::vector<QStringList> expected = {
        {"1", "3.0", "0.8"}, {"2", "2.2", "0.9"}, {"3", "1.3", "1.0"}, {"4", "0.3", "1.0"}};
    EXPECT_EQ(rows(w), expected);
    EXPECT_EQ(text(w, "Text_p"), "32.4");
    EXPECT_EQ(forceColour(w), Black);
    EXPECT_EQ(text(w, "Label_MaxP"), "420.0");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(saving(w));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        "I板=117.675; W板=47.070; i=0.050; \r; \r; h深=2.200; Q=27.000; q板=27.000; σ板=5.808; \r; "));
    grab(w, "FormG1_example");
    w->identifierBox()->setText("G1-1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    const StoredRecord r = record("G1-1");
    EXPECT_EQ(r.at("静止土压系数 k"), "0.5");
    EXPECT_EQ(r.at("基础坑深度 H(m)"), "3");
    EXPECT_EQ(r.at("钢撑圈承受的最大压力 P(kN)"), "32.4");
    EXPECT_EQ(r.at("钢撑圈最大许用压力 Pmax(kN)"), "420.0");
    EXPECT_EQ(r.at("钢撑圈 1"), "深3.0m 间距0.8m");
    EXPECT_EQ(r.at("钢撑圈 4"), "深0.3m 间距1.0m");
    for (int i = 5; i <= 30; ++i) EXPECT_EQ(r.at("钢撑圈 " + std::to_string(i)), std::nullopt) << i;
    // The field order of the record after its head.
    const FieldList all = storedFields("G1-1");
    ASSERT_GE(all.size(), 14u);
    const FieldList head(all.begin(), all.begin() + 14);
    const FieldList expectedHead = {
        {"静止土压系数 k", "0.5"}, {"基础坑深度 H(m)", "3"}, {"基础半径 R(m)", "1.5"}, {"土容重 γ(kN/m3)", "18"},
        {"撑圈截面积 A(cm2)", "20"}, {"撑圈截面惯性矩 I(cm4)", "500"}, {"波纹板圆弧半径 r(cm)", "5"},
        {"波纹板板材壁厚 t(cm)", "0.3"}, {"钢撑圈许用强度(kN/cm2)", "21"}, {"波纹板许用强度(kN/cm2)", "5"},
        {"钢撑圈承受的最大压力 P(kN)", "32.4"}, {"钢撑圈最大许用压力 Pmax(kN)", "420.0"},
        {"钢撑圈 1", "深3.0m 间距0.8m"}, {"钢撑圈 2", "深2.2m 间距0.9m"},
    };
    EXPECT_EQ(head, expectedHead);

    RetainingRingWindow* again = recalculate("G1-1");
    ASSERT_TRUE(again);
    EXPECT_EQ(coefficient(again)->currentText(), "0.5");
    EXPECT_EQ(text(again, "Text_σ板极限"), "5");
    EXPECT_EQ(text(again, "Text_p"), "32.4");
    EXPECT_EQ(text(again, "Label_MaxP"), "420.0");
    EXPECT_EQ(headings(again), QStringList({"序号", "撑圈对地距离及间距"}));
    const std::vector<QStringList> stored = {
        {"1", "深3.0m 间距0.8m"}, {"2", "深2.2m 间距0.9m"}, {"3", "深1.3m 间距1.0m"}, {"4", "深0.3m 间距1.0m"}};
    EXPECT_EQ(rows(again), stored);
    EXPECT_TRUE(savingOff(again));
    // Any change empties the results, the list and its headings.
    typeAll(again, {{"Text_γ", "19"}});
    EXPECT_EQ(text(again, "Text_p"), "");
    EXPECT_EQ(text(again, "Label_MaxP"), "");
    EXPECT_EQ(again->list()->columnCount(), 0);
    EXPECT_EQ(again->list()->topLevelItemCount(), 0);
    again->close();
    flush();
    RetainingRingWindow* dup = computed(Example1, "0.5");
    ASSERT_TRUE(dup);
    expectDuplicateRefused(dup, 3, "G1-1", " 不能有重复编号 ");
}

TEST_F(RetainingRingWindowTest, TheSecondExampleTakesTheBucklingForce) {
    RetainingRingWindow* w = computed(Example2, "0.39");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Label_MaxP"), "94.0");
    EXPECT_EQ(text(w, "Text_p"), "49.1");
    EXPECT_EQ(w->list()->topLevelItemCount(), 8);
    EXPECT_TRUE(saving(w));
}

// Exactly thirty rings line the pit up to the ground surface (the 30th at 0.9 m with 1.0 m, the
// largest force that of the 8th ring at 12.1 m: 9.595·12.1·1.12·0.4 = 52.0; Pmax = 17.94·30.45):
// the message of the list's limit, then a design like any other, saved with all thirty rings.
// 0.3 m shallower the same rings without the bottom one are 29, without the message.
TEST_F(RetainingRingWindowTest, ThirtyRingsThatReachTheTopAreSaved) {
    const Values thirty = {{"Text_h", "14.2"},   {"Text_r", "1.12"},      {"Text_γ", "19.19"},
                           {"Text_R1", "3.49"},  {"Text_T", "0.12"},      {"Text_I撑", "775.57"},
                           {"Text_A撑", "30.45"}, {"Text_σ撑极限", "17.94"}, {"Text_σ板极限", "17.85"}};
    RetainingRingWindow* w = computed(thirty, "0.5");
    ASSERT_TRUE(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 撑圈个数超过 30 个 ");
    EXPECT_EQ(dialogs->messages[0].title, "检验");
    const std::vector<QStringList> list = rows(w);
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(list[7], QStringList({"8", "12.1", "0.4"}));
    EXPECT_EQ(list[29], QStringList({"30", "0.9", "1.0"}));
    EXPECT_EQ(text(w, "Text_p"), "52.0");
    EXPECT_EQ(text(w, "Label_MaxP"), "546.3");
    EXPECT_EQ(forceColour(w), Black);
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("G1-30");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    const StoredRecord r = record("G1-30");
    EXPECT_EQ(r.at("钢撑圈承受的最大压力 P(kN)"), "52.0");
    EXPECT_EQ(r.at("钢撑圈 1"), "深14.2m 间距0.3m");
    EXPECT_EQ(r.at("钢撑圈 8"), "深12.1m 间距0.4m");
    EXPECT_EQ(r.at("钢撑圈 30"), "深0.9m 间距1.0m");

    Values shallower = thirty;
    shallower[0].second = "13.9";
    dialogs->messages.clear();
    w = computed(shallower, "0.5");
    ASSERT_TRUE(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(w->list()->topLevelItemCount(), 29);
    EXPECT_EQ(text(w, "Text_p"), "52.0");
    EXPECT_TRUE(saving(w));
}

TEST_F(RetainingRingWindowTest, StopsAndRefusals) {
    // A ring force above the allowable one: red, saving stays off, no message.
    Values weakRing = Example1;
    weakRing[7].second = "1";  // σ撑极限: Pmax = 20 < 32.4
    RetainingRingWindow* w = computed(weakRing, "0.5");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text_p"), "32.4");
    EXPECT_EQ(text(w, "Label_MaxP"), "20.0");
    EXPECT_EQ(forceColour(w), Red);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(savingOff(w));

    // Thirty rings that leave 5.2 m of the pit without a ring: both messages, the thirty rows
    // and the results, but no saving.
    Values deep = Example1;
    deep[0].second = "15";
    deep[8].second = "3.3";
    typeAll(w, deep);
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[0].text, " 撑圈个数超过 30 个 ");
    EXPECT_EQ(dialogs->messages[0].title, "检验");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
    EXPECT_EQ(dialogs->messages[1].text, " 第 30 个撑圈以上还有 5.20m 坑壁未设撑圈,不能保存,请修改计算参数 ");
    EXPECT_EQ(dialogs->messages[1].title, "检验");
    EXPECT_EQ(dialogs->messages[1].icon, ui::Icon::None);
    EXPECT_EQ(w->list()->topLevelItemCount(), 30);
    EXPECT_FALSE(text(w, "Text_p").isEmpty());
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormG1_thirty");

    // A plate too weak for 0.3 m at the bottom: the message, no results.
    Values weakPlate = Example1;
    weakPlate[8].second = "0.5";  // 0.3 m gives 0.09·2700/376.56 = 0.645
    typeAll(w, weakPlate);
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 最小撑圈间距小于0.3m,请修改计算参数 ");
    EXPECT_EQ(dialogs->messages[0].title, "检验");
    EXPECT_EQ(headings(w), QStringList({"序号", "撑圈对地距离(m)", "撑圈间距(m)"}));
    EXPECT_EQ(w->list()->topLevelItemCount(), 0);
    EXPECT_EQ(text(w, "Text_p"), "");
    EXPECT_TRUE(savingOff(w));

    // The coefficient checks put the focus into the list.
    typeAll(w, Example1);
    typeCoefficient(w, "1");
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 静止土压系数应小于 1 ");
    EXPECT_EQ(dialogs->messages[0].title, "参数错误");
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == coefficient(w) || focus == coefficient(w)->lineEdit());
    // An item of the list reads as its number.
    coefficient(w)->setCurrentIndex(2);
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_p"), "13.0");  // Q = 18·0.16·3 = 8.64 at the bottom, L = 1.0, R = 1.5
}

TEST_F(RetainingRingWindowTest, ASecondPressAndARecalculatedRecordHoldExactlyThisRunsRings) {
    const std::vector<QStringList> expected = {
        {"1", "3.0", "0.8"}, {"2", "2.2", "0.9"}, {"3", "1.3", "1.0"}, {"4", "0.3", "1.0"}};
    RetainingRingWindow* w = computed(Example1, "0.5");
    ASSERT_TRUE(w);
    calculate(w);
    EXPECT_EQ(rows(w), expected);
    w->identifierBox()->setText("G1-1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // The reopened record recalculated: its stored rows give way to this run's.
    RetainingRingWindow* again = recalculate("G1-1");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->list()->topLevelItemCount(), 4);
    calculate(again);
    EXPECT_EQ(headings(again), QStringList({"序号", "撑圈对地距离(m)", "撑圈间距(m)"}));
    EXPECT_EQ(rows(again), expected);
    ASSERT_TRUE(saving(again));
    QTest::mouseClick(again->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    const StoredRecord r = record("G1-1");
    const char* const rings[] = {"深3.0m 间距0.8m", "深2.2m 间距0.9m", "深1.3m 间距1.0m", "深0.3m 间距1.0m"};
    for (int i = 1; i <= 30; ++i) {
        const std::string field = "钢撑圈 " + std::to_string(i);
        if (i <= 4) {
            EXPECT_EQ(r.at(field), rings[i - 1]) << i;
        } else {
            EXPECT_EQ(r.at(field), std::nullopt) << i;
        }
    }
}

TEST_F(RetainingRingWindowTest, ATypedCoefficientStaysAsTyped) {
    RetainingRingWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Example1);
    // Leaving writes the typed number as every number box does (0 as "0.").
    const std::pair<const char*, const char*> cases[] = {{"0.3", "0.3"}, {"0.1", "0.1"}, {"0", "0."}};
    for (const auto& [typed, left] : cases) {
        SCOPED_TRACE(typed);
        QComboBox* c = coefficient(w);
        c->setFocus();
        c->lineEdit()->clear();
        QTest::keyClicks(c->lineEdit(), typed);
        EXPECT_EQ(c->currentText(), typed);
        leaveList(w);
        EXPECT_EQ(c->currentText(), left);
    }
    // 0 typed reaches the coefficient's check.
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入: 静止土压系数 ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    // 0.3 typed is computed and saved as typed.
    typeCoefficient(w, "0.3");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("G1-k");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(record("G1-k").at("静止土压系数 k"), "0.3");
}

}  // namespace
}  // namespace kesta::test

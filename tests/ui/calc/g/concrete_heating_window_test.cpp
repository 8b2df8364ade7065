// FormG6, the heating temperatures of the concrete materials, on a real document: the window
// as it opens, the worked example with its trace, record, record book and recalculation, the
// discharge above the limit, checks through the window (focus moved only by the boxes), the
// whole numbers the record holds, and a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/g/concrete_heating_window.h"
#include "calc/g/g_windows_concrete.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::ChoiceList;
using calc::g::ConcreteHeatingWindow;
using records::RecordBookWindow;

const char* const Table = "G6混凝土加热";
using Values = std::vector<std::pair<const char*, const char*>>;

// These inputs lead to the 39.7 expected below. The dry materials count with a factor of 0.2:
// 0.2·(300·5 + 600·40 + 1200·40) = 14700. The sand brings 30 kg of water and the stone 24 kg, so
// 96 kg are added at 60 ℃ (5760) and 54 kg arrive at 40 ℃ (2160). Then t = 22620 / (0.2·2100 +
// 150) = 22620 / 570 = 39.68.
const Values ExampleBoxes = {{"Text_温度", "-10"},  {"Text_运时", "30"},    {"Text水泥重量", "300"},
                             {"Text水重量", "150"}, {"Text石子重量", "1200"}, {"Text砂子重量", "600"},
                             {"Text水泥温度", "5"}, {"Text水温度", "60"},    {"Text石子温度", "40"},
                             {"Text砂子温度", "40"}, {"Text砂子含水", "5"},   {"Text石子含水", "2"}};

// The record that the example must leave. It is compared whole, so a missing, added or altered
// field fails the test. The choices are stored as words, not as option indexes, and the last two
// fields are the results.
const FieldList ExampleRecord = {
    {"水泥种类", "325号普通水泥"},          {"环境温度(℃)", "-10"},
    {"转运次数", "2"},                      {"运输工具", "自卸汽车"},
    {"运输时间(分钟)", "30"},               {"砂子含水率(%)", "5"},
    {"砂子温度 t1(℃)", "40"},               {"每方混凝土砂用量 g1(kg)", "600"},
    {"石子含水率(%)", "2"},                 {"石子温度 t2(℃)", "40"},
    {"每方混凝土石子用量 g2(kg)", "1200"},  {"水泥温度 t0(℃)", "5"},
    {"每方混凝土水泥用量 g0(kg)", "300"},   {"水温度 t3(℃)", "60"},
    {"每方混凝土水用量 g3(kg)", "150"},     {"混凝土搅拌后温度 t(℃)", "39.7"},
    {"混凝土浇注后温度(℃)", "19.2"},
};

class ConcreteHeatingWindowTest : public CalcFixture<ConcreteHeatingWindow> {
protected:
    ConcreteHeatingWindowTest()
        : CalcFixture({.form = "FormG6", .key = "G6", .table = Table,
                       .registerWindows = calc::g::registerConcreteHeatingWindow}) {}

    // Clearing comes first because typing adds to the text already there. It also means the box
    // changes even when the new value equals the old one, which is enough to empty the results.
    static void typeInto(QWidget* w, const QString& name, const QString& value) {
        auto* box = child<QLineEdit>(w, name);
        box->clear();
        type(box, value);
        leave(box);
    }
    // Fills every input but the identifier, so a test can calculate at once but has to set the
    // identifier before it saves.
    static void fillExample(ConcreteHeatingWindow* w) {
        QTest::mouseClick(child<QRadioButton>(w, "Option水泥(1)"), Qt::LeftButton);
        QTest::mouseClick(child<QRadioButton>(w, "Option_运输(1)"), Qt::LeftButton);
        // A failing ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(child<ChoiceList>(w, "Combo转运")->choose("2"));
        for (const auto& [name, value] : ExampleBoxes) typeInto(w, name, value);
    }
};

TEST_F(ConcreteHeatingWindowTest, OpensWithNothingChosen) {
    ConcreteHeatingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->spec().helpContextId, 550);
    const std::pair<const char*, const char*> captions[] = {
        {"Option水泥(0)", "225-275号普通水泥"}, {"Option水泥(2)", "425号普通水泥"}, {"Option_运输(1)", "自卸汽车"},
        {"Option_运输(4)", "轻便翻斗车"}, {"Frame重量", "每立方米混凝土中的配料重量"}, {"Frame温度", "搅拌前各种配料的温度"},
        {"Frame含水率", "砂石含水率"}, {"Frame运输", "运输工具"}, {"Frame水泥", "水泥种类"},
        {"Label搅拌温度", "搅拌后温度 t(℃):"}, {"Label浇注温度", "浇注后温度(℃):"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    EXPECT_EQ(child<QComboBox>(w, "Combo转运")->count(), 10);
    // Index -1 means that no item is selected, so the number of transfers has to be chosen before
    // a calculation can succeed.
    EXPECT_EQ(child<QComboBox>(w, "Combo转运")->currentIndex(), -1);
    EXPECT_TRUE(savingOff(w));
    // The tab order of the inputs.
    const QStringList order = {"Text编号", "Text_温度", "Combo转运", "Text_运时", "Text水泥重量", "Text水重量",
                               "Text石子重量", "Text砂子重量", "Option水泥(0)", "Option水泥(2)", "Text水泥温度",
                               "Text水温度", "Text石子温度", "Text砂子温度", "Text砂子含水", "Text石子含水",
                               "Option_运输(1)", "Option_运输(4)", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
    // Temperatures keep their sign, masses lose it.
    typeInto(w, "Text水泥温度", "-5");
    EXPECT_EQ(text(w, "Text水泥温度"), "-5");
    typeInto(w, "Text水泥重量", "-300");
    EXPECT_EQ(text(w, "Text水泥重量"), "300");
}

TEST_F(ConcreteHeatingWindowTest, WorkedExampleSavedListedAndRecalculated) {
    ConcreteHeatingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillExample(w);
    // Emptied so that the trace read below can only come from this calculation.
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text搅拌温度"), "39.7");
    EXPECT_EQ(text(w, "Text浇注温度"), "19.2");
    // The losses lead from one result to the other: with two transfers, 39.68 − 12 − 2·1.5 − 5.515
    // = 19.17, shown as 19.2.
    EXPECT_EQ(QApplication::clipboard()->text(), "搅拌浇注热损失=12.000; 一次转运热损失=1.500; 运输热损失=5.515; \r; ");
    EXPECT_TRUE(saving(w));
    grab(w, "FormG6.png");
    // A change of any input empties the results.
    typeInto(w, "Text砂子含水", "5");
    // The typed 5 equals the old value, yet the results are gone: clearing the box was already a
    // change.
    EXPECT_EQ(text(w, "Text搅拌温度"), "");
    EXPECT_TRUE(savingOff(w));
    // The change switched saving off, so the calculation has to run again before the save button
    // can work.
    calculate(w);
    w->identifierBox()->setText("G6 一");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("G6 一", &seq), ExampleRecord);
    EXPECT_EQ(seq, 1);
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->list1()->model()->rowCount(), 1);
    b->close();
    flush();

    // Reopened: every input and both results as stored, saving off until the identifier changes.
    ConcreteHeatingWindow* again = recalculate("G6 一");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->windowTitle().endsWith(" - G6 一"));
    for (const auto& [name, value] : ExampleBoxes) EXPECT_EQ(text(again, name), value) << name;
    // The option and the member are restored separately: the calculation needs the stored words in
    // the members, not just a marked button.
    EXPECT_EQ(again->CementType, "325号普通水泥");
    EXPECT_EQ(again->Vehicle, "自卸汽车");
    EXPECT_TRUE(child<QRadioButton>(again, "Option_运输(1)")->isChecked());
    EXPECT_EQ(text(again, "Combo转运"), "2");
    EXPECT_EQ(again->TransferCount, 2);
    EXPECT_EQ(text(again, "Text搅拌温度"), "39.7");
    EXPECT_EQ(text(again, "Text浇注温度"), "19.2");
    EXPECT_TRUE(savingOff(again));
    // The typed letter is added to the loaded identifier, which makes it "G6 一X", the name looked
    // up after the save.
    type(again->identifierBox(), "X");
    EXPECT_TRUE(saving(again));
    // With a water temperature of 70 the discharge is too warm; the results stay empty.
    typeInto(again, "Text水温度", "70");
    dialogs->messages.clear();
    calculate(again);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    // 70 ℃ still passes the check on the water itself, so the later check on the result speaks: 96
    // kg at 70 ℃ give 6720 instead of 5760, and 23580 / 570 = 41.4, which the message shows as 41.
    EXPECT_EQ(dialogs->messages[0].text, "出料温度为41,超过最高允许温度40");
    EXPECT_EQ(dialogs->messages[0].title, "出料温度过高");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(text(again, "Text搅拌温度"), "");
    EXPECT_TRUE(savingOff(again));
    typeInto(again, "Text水温度", "60");
    calculate(again);
    QTest::mouseClick(again->saveButton(3), Qt::LeftButton);
    flush();
    // Saving a reopened record under a changed identifier renames it: the sequence number stays 1
    // and no second record appears. With the water back at 60 ℃ the fields equal the example
    // again.
    EXPECT_EQ(storedFields("G6 一X", &seq), ExampleRecord);
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(ConcreteHeatingWindowTest, ChecksThroughTheWindow) {
    // Each case changes the filled example just enough to trip one check. The last one passes the
    // checks for missing values and ends in the general message for data that cannot be computed.
    struct Case {
        Values change;
        const char* message;
        const char* title;
        const char* focus;  // "" leaves the focus on the compute button
    } cases[] = {
        {{{"Text_温度", ""}}, " 请输入: 现场环境温度(℃) ", "缺少参数", "Text_温度"},
        // A temperature without a number is no 0 ℃.
        {{{"Text_温度", " "}}, " 请输入: 现场环境温度(℃) ", "缺少参数", "Text_温度"},
        {{{"Text_温度", "abc"}}, " 请输入: 现场环境温度(℃) ", "缺少参数", "Text_温度"},
        {{{"Text_温度", "0.6"}}, " 现场环境温度 应小于 0℃ ", "缺少参数", "Text_温度"},
        {{{"Text砂子重量", ""}}, " 请输入:每方混凝土砂用 量", "缺少参数", "Text砂子重量"},
        {{{"Text石子含水", ""}}, " 请输入:石子含水率 ", "缺少参数", "Text石子含水"},
        {{{"Text_运时", "0.4"}}, " 请输入:混凝土从搅拌好至浇注的运输时间(分钟) ", "缺少参数", "Text_运时"},
        {{{"Text水温度", "71"}}, " 水温不能超过最高允许温度 70", "水温过高", ""},
        {{{"Text水泥重量", "0"}, {"Text水重量", "0"}, {"Text石子重量", "0"}, {"Text砂子重量", "0"}},
         "   重量为零!!!   ", "参数错误", ""},
        {{{"Text砂子重量", "99999999"}, {"Text砂子含水", "9999"}}, "数据有误,无法继续计算!", "参数错误", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ConcreteHeatingWindow* w = openNew();
        ASSERT_TRUE(w);
        // A new window is filled for each case, so no change from an earlier case can trip a check
        // first.
        fillExample(w);
        for (const auto& [name, value] : c.change) typeInto(w, name, value);
        // The focus starts on the compute button, so that a box holding it afterwards shows that
        // the check moved it there.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        // An empty string in the case stands for no move; its first character is then the
        // terminator and the compute button is expected.
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        EXPECT_TRUE(savingOff(w));
        // Leaves the window without saving, so that the next case can open its own.
        w->Cmd放弃_Click(2);
        flush();
    }
    // Nothing chosen: the cement grade first, the focus stays.
    ConcreteHeatingWindow* w = openNew();
    ASSERT_TRUE(w);
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请选定水泥种类 ");
    EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
}

// The fractions are chosen to show where whole numbers are used: the masses and moistures are
// stored whole, while the transport time keeps its text.
TEST_F(ConcreteHeatingWindowTest, TheRecordHoldsTheWholeNumbersOfTheInputs) {
    ConcreteHeatingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillExample(w);
    typeInto(w, "Text_运时", "29.6");
    typeInto(w, "Text水泥重量", "300.5");
    typeInto(w, "Text砂子含水", "4.5");
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    w->identifierBox()->setText("整");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    const StoredRecord r = record("整");
    EXPECT_EQ(r.at("运输时间(分钟)"), "29.6");
    // 300.5 becomes 300 here and 4.5 becomes 4 below, so a half is not simply rounded up. Rounding
    // up would give a sand moisture of 5 % and the 39.7 of the example.
    EXPECT_EQ(r.at("每方混凝土水泥用量 g0(kg)"), "300");
    EXPECT_EQ(r.at("砂子含水率(%)"), "4");
    // The sand moisture taken as 4 %: free water 102 kg, t = 22740 / 570.
    EXPECT_EQ(r.at("混凝土搅拌后温度 t(℃)"), "39.9");
}

// A stored vehicle that is no option ("拖拉机" in a record that is the example otherwise) counts
// as not chosen: its check speaks and nothing is computed without a transport loss. Choosing a
// vehicle then gives the example's results.
TEST_F(ConcreteHeatingWindowTest, AStoredVehicleOfNoOptionCountsAsNotChosen) {
    // A copy is changed, since the other tests compare against the shared example.
    FieldList tractor = ExampleRecord;
    for (auto& [field, value] : tractor)
        if (field == "运输工具") value = "拖拉机";
    addRecord(1, "拖拉机", tractor);
    ConcreteHeatingWindow* w = recalculate("拖拉机");
    ASSERT_TRUE(w);
    // The unknown word must not stay in the member: it would pass as a choice while no button is
    // marked.
    EXPECT_EQ(w->Vehicle, "");
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option_运输(%1)").arg(i))->isChecked()) << i;
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入:混凝土从搅拌好至浇注的运输工具 ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_TRUE(savingOff(w));
    // Only the vehicle is chosen again; all other inputs are still those loaded from the record,
    // so the results of the example must follow.
    QTest::mouseClick(child<QRadioButton>(w, "Option_运输(1)"), Qt::LeftButton);
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text搅拌温度"), "39.7");
    EXPECT_EQ(text(w, "Text浇注温度"), "19.2");
    EXPECT_TRUE(saving(w));
}

TEST_F(ConcreteHeatingWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // The stored record differs from the example in its cement type (425 against 325) and has no
    // results, so an overwrite or a partial write would show in the two checks at the end.
    addRecord(1, "G6-1", {{"水泥种类", "425号普通水泥"}});
    ConcreteHeatingWindow* w = openNew();
    ASSERT_TRUE(w);
    fillExample(w);
    calculate(w);
    expectDuplicateRefused(w, 2, "G6-1", " 不能有重复编号 ");
    EXPECT_EQ(record("G6-1").at("水泥种类"), "425号普通水泥");
    EXPECT_EQ(record("G6-1").at("混凝土搅拌后温度 t(℃)"), std::nullopt);
}

}  // namespace
}  // namespace kesta::test

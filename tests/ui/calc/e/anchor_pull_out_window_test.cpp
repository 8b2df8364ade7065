// FormE2, the pull-out capacity of a buried anchor, on a real document: nothing chosen on
// opening, the soils with the states they offer, the safety factor chosen from its list or
// typed, the checks through the window, the worked examples saved and printed, reopened sand
// and clay records, stored choices that count as not chosen, and a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include "calc/e/anchor_pull_out_window.h"
#include "calc/e/e_windows.h"
#include "platform/report/report.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "ui/calc/e/anchor_window_fixture.h"

namespace kesta::test {
namespace {

using calc::e::AnchorPullOutWindow;
using records::RecordBookWindow;

const char* const Table = "E2地锚埋深";

class AnchorPullOutWindowTest : public AnchorWindowFixture<AnchorPullOutWindow> {
protected:
    AnchorPullOutWindowTest()
        : AnchorWindowFixture({.form = "FormE2", .key = "E2", .table = Table,
                               .registerWindows = calc::e::registerAnchorPullOutWindow}) {}

    // The index is the one in the control's name. The soils differ in what must follow: some need
    // one of the four states, others fix the state by themselves.
    static void clickSoil(QWidget* w, int index) {
        click(w, QStringLiteral("Option_土质(%1)").arg(index));
    }
    static void clickState(QWidget* w, int index) {
        click(w, QStringLiteral("Option_土硬(%1)").arg(index));
    }
    // Picks the list item at this place (1: "2.0") with the arrow key, then leaves the box.
    static void pickFactor(QWidget* w, int place) {
        auto* combo = child<QComboBox>(w, "Combo_k");
        combo->setFocus();
        QApplication::processEvents();
        // Without a current item the first Down key lands on the first entry, so the number of key
        // presses equals the place: one press gives "2.0", two give "2.5". Starting from a
        // selected item would shift the result.
        combo->setCurrentIndex(-1);
        for (int i = 0; i < place; ++i) QTest::keyClick(combo, Qt::Key_Down);
        child(w, "Text编号")->setFocus();  // out of the list and its edit box
        QApplication::processEvents();
    }
    // Enters a factor by keystrokes, which also allows values that the list does not hold, such as
    // "0.5" or "1". The focus then moves to the identifier box so that the entry is finished
    // before anything is computed.
    static void typeFactor(QWidget* w, const QString& value) {
        auto* combo = child<QComboBox>(w, "Combo_k");
        combo->setFocus();
        QApplication::processEvents();
        combo->clearEditText();
        QTest::keyClicks(combo, value);
        child(w, "Text编号")->setFocus();  // out of the list and its edit box
        QApplication::processEvents();
    }
    // Reports which of the states 1 to 4 can be seen, in that order. Qt counts a widget as visible
    // only while its parents are visible too, so the window has to be open when this is asked.
    static std::vector<bool> statesShown(QWidget* w) {
        std::vector<bool> out;
        for (int i = 1; i <= 4; ++i) out.push_back(child(w, QStringLiteral("Option_土硬(%1)").arg(i))->isVisible());
        return out;
    }
    // Looks at the buttons themselves, hidden ones included, so a choice that stayed checked
    // behind a hidden frame would be noticed.
    static bool anyStateChecked(QWidget* w) {
        for (int i = 1; i <= 4; ++i)
            if (child<QRadioButton>(w, QStringLiteral("Option_土硬(%1)").arg(i))->isChecked()) return true;
        return false;
    }
};

TEST_F(AnchorPullOutWindowTest, OpensWithNothingChosenAndAsksForTheSoilFirst) {
    AnchorPullOutWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "土中埋入式地锚2－抗拔力计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 315);
    const std::pair<const char*, const char*> captions[] = {
        {"Frame3", "土质"}, {"Frame5", "土的状态"}, {"Option_土质(1)", "粘土"}, {"Option_土质(4)", "砾砂及粗砂"},
        {"Option_土质(7)", "粉砂"}, {"Option_土硬(1)", "坚硬"}, {"Option_土硬(4)", "软塑"},
        {"Label16", "地锚深度 h(m):"}, {"Label_dm", "地锚宽度 d(m):"}, {"Label5", "地锚长度 l(m):"},
        {"Label3", "地锚受力与水平夹角α(度):"}, {"Label2", "安全系数:"}, {"Label_q", "地锚承载能力 Q(kN):"},
        {"Combo_k", ""}, {"Text_q", ""},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    auto* combo = child<QComboBox>(w, "Combo_k");
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    // The list writes its factors with one decimal; once picked, a whole one is shown without it,
    // as the worked examples expect "2" for the first item.
    EXPECT_EQ(items, (QStringList{"2.0", "2.5", "3.0", "3.5", "4.0"}));
    // Until a soil is chosen, all four states are on offer.
    EXPECT_EQ(statesShown(w), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(child(w, "Frame5")->isVisible());
    EXPECT_TRUE(savingOff(w));
    // With no soil chosen there is no box to send the user to, so the focus is expected to remain
    // on the button that was pressed.
    w->calculateButton()->setFocus();
    expectRefused(w, " 请先选择: 土质 ", "缺少参数", w->calculateButton(), "Text_q");
}

TEST_F(AnchorPullOutWindowTest, TheSoilOffersItsStatesAndDropsTheChosenOne) {
    AnchorPullOutWindow* w = openNew();
    ASSERT_TRUE(w);
    // The rows run on one window, and their order matters: soil 2 comes after soil 5 so that the
    // hidden frame and all four states have to come back. Soils without states report a fixed
    // state text although no button is checked; the others report an empty state until one is
    // picked.
    struct Case {
        int soil;
        std::vector<bool> states;
        bool frame;
        const char* state;  // after the click
    } cases[] = {
        {1, {true, true, true, true}, true, ""},      {3, {true, false, true, false}, true, ""},
        {5, {false, false, false, false}, false, "任何湿度"}, {2, {true, true, true, true}, true, ""},
        {7, {false, false, false, false}, false, "任何湿度"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soil);
        // A state is clicked before the soil so that there is a choice for the soil click to drop.
        clickState(w, 1);
        clickSoil(w, c.soil);
        EXPECT_EQ(statesShown(w), c.states);
        EXPECT_EQ(child(w, "Frame5")->isVisible(), c.frame);
        EXPECT_FALSE(anyStateChecked(w));
        EXPECT_EQ(w->soilState(), c.state);
    }
    // A changed soil asks for the state again.
    clickSoil(w, 1);
    // Builds a complete, computed result first, so that the soil click further down has both a
    // result and a state to discard.
    clickState(w, 3);
    typeAll(w, {{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_α", "90"}});
    pickFactor(w, 1);
    calculate(w);
    EXPECT_EQ(text(w, "Text_q"), "18.9");
    clickSoil(w, 2);
    EXPECT_EQ(text(w, "Text_q"), "");
    w->calculateButton()->setFocus();
    // The old state is not carried over to the new soil even though soil 2 offers it as well;
    // computing asks for it again.
    expectRefused(w, " 请先选择: 土的状态 ", "缺少参数", w->calculateButton(), "Text_q");
}

TEST_F(AnchorPullOutWindowTest, ChecksThroughTheWindow) {
    // One attempt on soil 1 with state 2. A null message marks a row that should pass; then only
    // the shown result counts, and the title and focus are null too.
    struct Case {
        Values inputs;
        const char* factor;
        const char* message;
        const char* title;
        const char* focus;
        const char* shown;  // when the calculation passes
    };
    // The common valid input. With factor 1 it gives 80.3 and with factor 2 it gives 40.1: the
    // capacity is divided by the factor, and halving happens before the rounding to one decimal.
    const Values clay = {{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_α", "45"}};
    // Neighbouring rows frame the limits: a factor of 0.5 is treated as not entered while 1
    // passes. The row with a length of 0.2 against a width of 0.3 also leaves out the angle, so
    // its message shows that the length is checked before the angle. The last row corrects the
    // length, and then the angle is asked for.
    const Case cases[] = {
        {clay, "0.5", " 请输入: 安全系数 ", "缺少参数", "Combo_k", nullptr},
        {clay, "1", nullptr, nullptr, nullptr, "80.3"},
        {{{"Text_h", "3"}, {"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_α", "45"}}, "2",
         " 地锚深度太深 (应小于2.5m) ", "缺少参数", "Text_h", nullptr},
        {clay, "2", nullptr, nullptr, nullptr, "40.1"},
        {{{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_α", "90.5"}}, "2",
         " 地锚受力方向与水平夹角α不应大于 90° ", "参数错误", "Text_α", nullptr},
        {{{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_L", "0.2"}}, "2", "  地锚长度 l 不应小于 地锚宽度 d ", "缺少参数",
         "Text_L", nullptr},
        {{{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_L", "1.2"}}, "2", " 请输入: 地锚受力方向与水平夹角α(度) ",
         "缺少参数", "Text_α", nullptr},
    };
    for (const Case& c : cases) {
        // Passing rows have no message, so their expected result names them in a failure report.
        SCOPED_TRACE(c.message ? c.message : c.shown);
        AnchorPullOutWindow* w = openNew();
        ASSERT_TRUE(w);
        clickSoil(w, 1);
        clickState(w, 2);
        typeAll(w, c.inputs);
        typeFactor(w, c.factor);
        // Moved here after the inputs, so that a refusal has to shift the focus to the box it
        // complains about.
        w->calculateButton()->setFocus();
        if (c.message) {
            expectRefused(w, c.message, c.title, child(w, c.focus), "Text_q");
        } else {
            // A passing row must raise no message at all, so older ones are removed first.
            dialogs->messages.clear();
            calculate(w);
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_EQ(text(w, "Text_q"), c.shown);
            EXPECT_TRUE(saving(w));
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(AnchorPullOutWindowTest, WorkedExamplesSavedWithTheFactorAsShownAndPrinted) {
    struct Case {
        int soil, state;  // state 0: a sand
        Values inputs;
        int factorPlace;
        const char* factorShown;
        const char* shown;
        const char* trace;
        const char* id;
        FieldList record;
    };
    // The trace can be checked by hand, as T is the depth divided by the sine of the angle: 1.5 /
    // sin 90° = 1.500 and 2 / sin 60° = 2.309. The sand row has no state to choose, yet its record
    // stores the fixed text for the state, not an empty field.
    const Case cases[] = {
        {1, 3, {{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_L", "1.2"}, {"Text_α", "90"}}, 1, "2", "18.9",
         "T=1.500; \r; \r; ", "E2 粘土",
         {{"地锚深度 h(m)", "1.5"}, {"地锚宽度 d(m)", "0.3"}, {"地锚长度 l(m)", "1.2"}, {"地锚受力与水平夹角α(度)", "90"},
          {"土质", "粘土"}, {"土的状态", "可塑"}, {"安全系数", "2"}, {"地锚承载能力 Q(kN)", "18.9"}}},
        {4, 0, {{"Text_h", "2"}, {"Text_d", "0.4"}, {"Text_L", "1"}, {"Text_α", "60"}}, 2, "2.5", "66.8",
         "T=2.309; \r; \r; ", "E2 砂",
         {{"地锚深度 h(m)", "2"}, {"地锚宽度 d(m)", "0.4"}, {"地锚长度 l(m)", "1"}, {"地锚受力与水平夹角α(度)", "60"},
          {"土质", "砾砂及粗砂"}, {"土的状态", "任何湿度"}, {"安全系数", "2.5"}, {"地锚承载能力 Q(kN)", "66.8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AnchorPullOutWindow* w = openNew();
        ASSERT_TRUE(w);
        clickSoil(w, c.soil);
        // State 0 stands for no click; the state buttons are numbered from 1.
        if (c.state) clickState(w, c.state);
        typeAll(w, c.inputs);
        pickFactor(w, c.factorPlace);
        EXPECT_EQ(text(w, "Combo_k"), c.factorShown);
        // Emptied so that a trace left by the previous example cannot satisfy the comparison
        // below.
        QApplication::clipboard()->clear();
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(text(w, "Text_q"), c.shown);
        EXPECT_EQ(QApplication::clipboard()->text(), c.trace);
        EXPECT_TRUE(saving(w));
        grab(w, QStringLiteral("FormE2_%1.png").arg(c.soil));
        saveToRecordBook(w, c.id);
        // The factor is stored in the form the box shows, "2" and not "2.0".
        EXPECT_EQ(storedFields(c.id), c.record);
    }
    RecordBookWindow* b = openBook("E2 砂");
    ASSERT_TRUE(b);
    EXPECT_EQ(shownFields(b)["土的状态"], "任何湿度");
    // Both records were saved by the loop above, so the one report has to contain the texts of the
    // clay and of the sand.
    expectListReport(b, "ReportE2",
                     {"土中埋入式地锚抗拔力计算", "E2 粘土", "E2 砂", "可塑", "任何湿度", "砾砂及粗砂", "18.9", "66.8", "2.5"});
}

TEST_F(AnchorPullOutWindowTest, ReopenedRecordsShowTheirChoicesAndResult) {
    addRecord(1, "S1", {{"地锚深度 h(m)", "2"}, {"地锚宽度 d(m)", "0.4"}, {"地锚长度 l(m)", "1"},
                        {"地锚受力与水平夹角α(度)", "60"}, {"土质", "砾砂及粗砂"}, {"土的状态", "任何湿度"},
                        {"安全系数", "2.5"}, {"地锚承载能力 Q(kN)", "66.8"}});
    AnchorPullOutWindow* w = recalculate("S1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QRadioButton>(w, "Option_土质(4)")->isChecked());
    // The stored state of a sand has no button of its own. It comes back through soilState()
    // alone, with the frame hidden and nothing checked.
    EXPECT_FALSE(anyStateChecked(w));
    EXPECT_FALSE(child(w, "Frame5")->isVisible());
    EXPECT_EQ(w->soilState(), "任何湿度");
    // The value 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(w->safetyFactor(), 2.5);
    for (const auto& [name, value] : Values{{"Text_h", "2"}, {"Text_α", "60"}, {"Combo_k", "2.5"}, {"Text_q", "66.8"}})
        EXPECT_EQ(text(w, name), value) << name;
    // Opening the record does not enable saving even though its result is shown; the added letter
    // in the identifier does, without a new calculation.
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "b");
    EXPECT_TRUE(saving(w));
    calculate(w);
    EXPECT_EQ(text(w, "Text_q"), "66.8");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // The letter was appended to "S1", which makes "S1b". With the count still at one, the save
    // replaced the reopened record instead of adding a second.
    EXPECT_EQ(record(Table, "S1b").at("土的状态"), "任何湿度");
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(AnchorPullOutWindowTest, StoredChoicesThatAreNotOfferedCountAsNotChosen) {
    // Stored texts that cannot be matched to a choice: an unknown soil, a state that does not go
    // with the soil, the fixed sand state on a clay, and an empty state. In the first row the soil
    // is asked for before the state.
    struct Case {
        const char* soil;
        const char* state;
        const char* message;
    } cases[] = {
        {"黄土", "坚硬", " 请先选择: 土质 "},
        {"亚砂土", "硬塑", " 请先选择: 土的状态 "},
        {"粘土", "任何湿度", " 请先选择: 土的状态 "},
        {"粘土", "", " 请先选择: 土的状态 "},
    };
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soil + std::string(c.state));
        // The counter is raised here and used again as the record's sequence number in the next
        // statement, so identifier and number stay in step: N1 with 1, N2 with 2.
        const std::string id = "N" + std::to_string(++seq);
        addRecord(seq, id, {{"地锚深度 h(m)", "1.5"}, {"地锚宽度 d(m)", "0.3"}, {"地锚长度 l(m)", "1.2"},
                            {"地锚受力与水平夹角α(度)", "90"}, {"土质", c.soil}, {"土的状态", c.state}, {"安全系数", "2"}});
        AnchorPullOutWindow* w = fromBook(QString::fromStdString(id), "add");
        ASSERT_TRUE(w);
        EXPECT_FALSE(anyStateChecked(w));
        EXPECT_EQ(w->soilState(), "");
        w->calculateButton()->setFocus();
        // None of these refusals moves the focus, because what is wanted is an option and not a
        // text box.
        expectRefused(w, c.message, "缺少参数", w->calculateButton(), "Text_q");
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(AnchorPullOutWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    addRecord(1, "E2-1", {{"土质", "粘土"}});
    AnchorPullOutWindow* w = openNew();
    ASSERT_TRUE(w);
    // This soil needs no state, which is why the calculation below can succeed without a click on
    // one.
    clickSoil(w, 6);
    typeAll(w, {{"Text_h", "1"}, {"Text_d", "0.3"}, {"Text_L", "1"}, {"Text_α", "30"}});
    typeFactor(w, "3");
    calculate(w);
    // Saving has to be possible before the duplicate can be tested; otherwise the save would never
    // be attempted.
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "E2-1", " 不能有重复编号 ");
    // The earlier record was stored without a state. Finding it still Null shows that the refused
    // save did not write over it.
    EXPECT_EQ(record(Table, "E2-1").at("土的状态"), std::nullopt);
}

TEST_F(AnchorPullOutWindowTest, ATypedSafetyFactorStaysAsTypedAndIsReadWhenCalculating) {
    AnchorPullOutWindow* w = openNew();
    ASSERT_TRUE(w);
    clickSoil(w, 4);
    typeAll(w, {{"Text_h", "2"}, {"Text_d", "0.4"}, {"Text_L", "1"}, {"Text_α", "60"}});
    auto* combo = child<QComboBox>(w, "Combo_k");
    // The first three are beginnings of list entries, "2" of "2.0" for instance, so a completing
    // edit box would change them while typing. The last one leaves 2.5 in the box for the
    // calculation, which gives the 66.8 of the sand example.
    for (const char* typed : {"2", "3", "4", "2.5"}) {
        combo->setFocus();
        QApplication::processEvents();
        combo->clearEditText();
        QTest::keyClicks(combo, typed);
        EXPECT_EQ(combo->currentText(), typed);
    }
    child(w, "Text编号")->setFocus();
    QApplication::processEvents();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_q"), "66.8");
    // A factor beyond the range of numbers ends the calculation with the run-time message.
    combo->setEditText("1E999");
    calculate(w);
    expectMessage("数据有误,无法继续计算!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(text(w, "Text_q"), "");
    EXPECT_TRUE(savingOff(w));
}

}  // namespace
}  // namespace kesta::test

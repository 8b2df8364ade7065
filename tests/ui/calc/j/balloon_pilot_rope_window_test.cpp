// FormJ7, balloon pilot-rope laying, on a real document: the count and what it shows, the
// sketch labels of all three sketches, the lift check at its limit, the worked examples from the
// catalogue through their trace, save with the fields of other counts Null, record book, sheet
// and reopening, the step limit of one balloon, and the window state it leaves alone.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>

#include "calc/j/balloon_pilot_rope_window.h"
#include "calc/j/j_windows_pilot_rope.h"
#include "ui/calc/j/pilot_rope_fixture.h"

namespace kesta::test {
namespace {

using calc::j::BalloonPilotRopeWindow;

const char* const Table = "J7气球放线";
using Values = std::vector<std::pair<const char*, const char*>>;

// Two balloons with no lift to spare: 800 − 400 − (200/2 + 200 + 100)·1 = 0.
const Values TwoAtTheLimit = {{"Text_w", "1"},   {"Text_h", "100"},   {"Text_F升", "800"},
                              {"Text_Q", "400"}, {"Text_x中", "200"}, {"Text_x边", "200"}};
// The figures can be checked against each other: Hmax = 362.412 + 100 + 7.247 = 469.659, Δ = 100 −
// 13.884 = 86.116, and P = 800 − 400 − 225.888 − 202.548/2 = 72.838.
const char* const TwoTrace =
    "x外=72.356; H张=362.412; h外=7.247; P=72.838; L=225.888; Hmax=469.659; f=13.884; Δ=86.116; L中=202.548; ";
// The trace values rounded to one decimal, in the order of the result boxes and not of the trace.
// The last stays empty because two balloons have no counterweight.
const QStringList TwoResults = {"72.8", "362.4", "469.7", "225.9", "13.9", "86.1", "202.5", ""};

// The second constructor argument names the result boxes. Its order is the order of the lists that
// results() is compared with, so a change here means a change in the expected lists too.
class BalloonPilotRopeWindowTest : public PilotRopeFixture<BalloonPilotRopeWindow> {
protected:
    BalloonPilotRopeWindowTest()
        : PilotRopeFixture({.form = "FormJ7", .key = "J7", .table = Table,
                            .registerWindows = calc::j::registerBalloonPilotRopeWindow},
                           {"Text_P", "Text_H张", "Text_Hmax", "Text_L", "Text_f", "Text_Δ", "Text_L中", "Text_Q配重"}) {}

    // In Qt a widget counts as visible only while its parents are shown as well, so the window
    // must be open when this is called.
    static bool visible(QWidget* w, const char* name) { return child(w, name)->isVisible(); }
    static QColor colour(QLabel* l) { return l->palette().color(QPalette::WindowText); }
};

TEST_F(BalloonPilotRopeWindowTest, TheCountChoosesSketchInputsAndResults) {
    BalloonPilotRopeWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "氢气球展放导引绳计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 960);
    EXPECT_EQ(w->BalloonCount(), "2个");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_个数(2)")->isChecked());
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormJ7-new.png");
    struct Case {
        const char* option;
        const char* count;
        bool pictures[3];
        bool x, middle, counterweight;  // Text_x; x中, x边, f, Δ, L中; Q配重
    } cases[] = {
        {"Option_个数(1)", "1个", {true, false, false}, true, false, false},
        {"Option_个数(3)", "3个以上", {false, false, true}, false, true, true},
        {"Option_个数(2)", "2个", {false, true, false}, false, true, false},
    };
    // A hidden input keeps its text and comes back with it.
    typeAll(w, {{"Text_x中", "150"}});
    // The window opens with two balloons, so the cases run 1, 3, 2: each click is a real change,
    // and the state at opening is reached again from another count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        click(w, c.option);
        EXPECT_EQ(w->BalloonCount(), c.count);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(visible(w, qPrintable(QStringLiteral("Picture%1").arg(i + 1))), c.pictures[i]) << i;
        EXPECT_EQ(visible(w, "Text_x"), c.x);
        EXPECT_EQ(visible(w, "Labelx"), c.x);
        for (const char* name : {"Text_x中", "Labelx中", "Text_x边", "Labelx边", "Text_f", "Labelf", "Text_Δ", "LabelΔ",
                                 "Text_L中", "LabelL中"})
            EXPECT_EQ(visible(w, name), c.middle) << name;
        EXPECT_EQ(visible(w, "Text_Q配重"), c.counterweight);
        EXPECT_EQ(visible(w, "LabelQ配重"), c.counterweight);
        for (const char* name : {"Text_w", "Text_h", "Text_F升", "Text_Q", "Text_P", "Text_H张", "Text_Hmax", "Text_L"})
            EXPECT_TRUE(visible(w, name)) << name;
        // Typed under two balloons, the text must outlast the pass for one balloon, where the box
        // is hidden, and be there again under three.
        EXPECT_EQ(text(w, "Text_x中"), "150");
        grab(w, QStringLiteral("FormJ7-%1.png").arg(c.count));
    }
}

TEST_F(BalloonPilotRopeWindowTest, AnInputLightsItsSymbolsOnEverySketch) {
    BalloonPilotRopeWindow* w = openNew();
    ASSERT_TRUE(w);
    const QColor red(255, 0, 0), blue(0, 0, 255);
    struct Case {
        const char* box;
        const char* group;
        int members;
        bool byClick;  // a result box, focused by a click
    } cases[] = {{"Text_F升", "Label_f升", 6, false}, {"Text_Q", "Label_Q", 6, false}, {"Text_h", "Label_h", 3, false},
                 {"Text_x中", "Label_x中", 3, false}, {"Text_x边", "Label_x边", 4, false}, {"Text_f", "Label_f", 2, true},
                 {"Text_Δ", "Label_Δ", 2, true}};
    // Three balloons show the boxes of all the cases, and a hidden box could not take the focus.
    // The counterweight box at the end is shown for this count only.
    click(w, "Option_个数(3)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const QList<QLabel*> group = w->labelGroup(c.group);
        ASSERT_EQ(group.size(), c.members);
        QWidget* box = child(w, c.box);
        // Kept from before the click, to show that a result box lights its symbols but keeps its
        // own background when it gets the focus.
        const QColor back = box->palette().color(QPalette::Base);
        if (c.byClick) QTest::mouseClick(box, Qt::LeftButton);
        else box->setFocus();
        QApplication::processEvents();
        // Stops here if the focus did not arrive, since the colour checks below would then fail
        // for the wrong reason.
        ASSERT_EQ(QApplication::focusWidget(), box);
        for (QLabel* l : group) EXPECT_EQ(colour(l), red) << l->objectName().toStdString();
        if (c.byClick) {
            EXPECT_EQ(box->palette().color(QPalette::Base), back);
        }
        // Moves the focus to a box outside the sketch, which must turn the whole group back to
        // blue, including labels on sketches that are hidden at the moment.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        for (QLabel* l : group) EXPECT_EQ(colour(l), blue) << l->objectName().toStdString();
    }
    // The one counterweight label, on the sketch of three or more.
    QTest::mouseClick(child(w, "Text_Q配重"), Qt::LeftButton);
    EXPECT_EQ(colour(w->labelGroup("Label_Q配重").value(0)), red);
}

TEST_F(BalloonPilotRopeWindowTest, TwoBalloonsAtTheLiftLimitAreTracedSavedAndReopened) {
    BalloonPilotRopeWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, TwoAtTheLimit);
    // A hundredth of a newton short of the rope's weight.
    typeAll(w, {{"Text_F升", "799.99"}});
    // The focus starts on the button, so finding it in Text_F升 afterwards shows that the refusal
    // moved it there.
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    expectMessage("  气球升力 F 太小 ", "缺少参数", ui::Icon::Information);
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Text_F升"));
    EXPECT_EQ(results(w), QStringList({"", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(savingOff(w));
    // Exactly enough passes.
    typeAll(w, {{"Text_F升", "800"}});
    // Emptied first, so the trace compared below can only come from this calculation.
    QApplication::clipboard()->clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(results(w), TwoResults);
    EXPECT_EQ(QApplication::clipboard()->text(), TwoTrace);
    EXPECT_TRUE(saving(w));
    grab(w, "FormJ7.png");
    w->identifierBox()->setText("J7 two");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // The two Nulls are the fields that two balloons do not use: x belongs to one balloon, the
    // counterweight to three or more.
    EXPECT_EQ(storedFields("J7 two"), (FieldList{
                                          {"气球个数", "2个"},
                                          {"导引绳单位长度重力 w(N/m)", "1"},
                                          {"气球升空高度 h(m)", "100"},
                                          {"气球升力 F(N)", "800"},
                                          {"系留绳等自重 Q(N)", "400"},
                                          {"地面锚固点间距 x(m)", "<null>"},
                                          {"左右气球间距 x中(m)", "200"},
                                          {"气球与地面锚固点间距 x边(m)", "200"},
                                          {"地面锚固点对导引绳下压力 P(N)", "72.8"},
                                          {"左右导引绳水平张力 H(N)", "362.4"},
                                          {"导引绳最大轴向张力 Hmax(N)", "469.7"},
                                          {"左右导引绳实际长度 L(m)", "225.9"},
                                          {"气球间导引绳弛度 f(m)", "13.9"},
                                          {"气球间导引绳离地距离 Δ(m)", "86.1"},
                                          {"气球间导引绳实际长度 L中(m)", "202.5"},
                                          {"中间气球配重 Q配重(N)", "<null>"},
                                      }));
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "J7 two");
    EXPECT_EQ(shownFields(b).at("气球间导引绳弛度 f(m)"), "13.9");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    EXPECT_TRUE(dialogs->messages.empty());
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "氢气球展放导引绳计算 - " + path + " - J7 two");
    EXPECT_EQ(w->BalloonCount(), "2个");
    EXPECT_EQ(text(w, "Text_F升"), "800");
    EXPECT_EQ(text(w, "Text_x边"), "200");
    EXPECT_EQ(results(w), TwoResults);
    // Reopening brings the results back as stored text, but saving stays off until a new
    // calculation.
    EXPECT_TRUE(savingOff(w));
    // Another count empties the results and disables saving.
    click(w, "Option_个数(3)");
    EXPECT_EQ(results(w), QStringList({"", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(savingOff(w));
}

TEST_F(BalloonPilotRopeWindowTest, EachCountStoresNullForTheFieldsOfTheOthers) {
    struct Case {
        const char* option;
        // The order matters, because the loop picks by position: 0 to 3 are the inputs common to
        // all counts, 4 is x, and 5 and 6 are x中 and x边.
        Values values;
        QStringList shown;
        // A selection of fields, not the whole record; nullopt stands for Null. Negative results
        // are kept as they are: with three balloons Δ = 10 − 31.3 = −21.3, and the counterweight
        // fits 300 − 100 − 212.5 = −12.5.
        std::vector<std::pair<std::string, std::optional<std::string>>> stored;
    } cases[] = {
        {"Option_个数(1)",
         {{"Text_w", "1"}, {"Text_h", "100"}, {"Text_F升", "1000"}, {"Text_Q", "200"}, {"Text_x", "300"},
          {"Text_x中", "50"}, {"Text_x边", "60"}},
         {"219.2", "460.3", "609.8", "180.8", "", "", "", ""},
         {{"地面锚固点间距 x(m)", "300"}, {"左右气球间距 x中(m)", std::nullopt}, {"气球与地面锚固点间距 x边(m)", std::nullopt},
          {"左右导引绳实际长度 L(m)", "180.8"}, {"气球间导引绳弛度 f(m)", std::nullopt},
          {"气球间导引绳离地距离 Δ(m)", std::nullopt}, {"气球间导引绳实际长度 L中(m)", std::nullopt},
          {"中间气球配重 Q配重(N)", std::nullopt}}},
        {"Option_个数(3)",
         {{"Text_w", "1"}, {"Text_h", "10"}, {"Text_F升", "300"}, {"Text_Q", "100"}, {"Text_x", "300"},
          {"Text_x中", "200"}, {"Text_x边", "20"}},
         {"71.4", "164.9", "189.7", "22.4", "31.3", "-21.3", "212.5", "-12.5"},
         {{"地面锚固点间距 x(m)", std::nullopt}, {"左右气球间距 x中(m)", "200"}, {"气球与地面锚固点间距 x边(m)", "20"},
          {"气球间导引绳离地距离 Δ(m)", "-21.3"}, {"中间气球配重 Q配重(N)", "-12.5"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        BalloonPilotRopeWindow* w = openNew();
        ASSERT_TRUE(w);
        // Every box is typed while it is shown, then the count is chosen.
        click(w, "Option_个数(1)");
        // The boxes the chosen count does not use are filled on purpose. With one balloon x中 holds
        // 50 when the record is saved, and the field must still be Null.
        typeAll(w, {c.values[4]});
        click(w, "Option_个数(2)");
        typeAll(w, Values(c.values.begin() + 5, c.values.end()));
        typeAll(w, Values(c.values.begin(), c.values.begin() + 4));
        // Chosen last and before the calculation, since a change of count empties the results and
        // disables saving.
        click(w, c.option);
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(results(w), c.shown);
        // Gives J7-1 and J7-2 in the order of the cases. The reopening after the loop relies on
        // J7-2 being the case of three balloons.
        const std::string id = "J7-" + std::to_string(++n);
        w->identifierBox()->setText(QString::fromStdString(id));
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        ASSERT_FALSE(shown());
        const StoredRecord r = record(id);
        for (const auto& [field, value] : c.stored) EXPECT_EQ(r.at(field), value) << field;
        window->show();
    }
    // The record of three balloons reopens with its sketch, its inputs and all its results.
    BalloonPilotRopeWindow* w = recalculate("J7-2");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->BalloonCount(), "3个以上");
    EXPECT_TRUE(visible(w, "Picture3"));
    EXPECT_FALSE(visible(w, "Picture2"));
    EXPECT_EQ(text(w, "Text_x中"), "200");
    EXPECT_EQ(text(w, "Text_x边"), "20");
    // The stored Null of x leaves its hidden box empty.
    EXPECT_EQ(text(w, "Text_x"), "");
    EXPECT_EQ(results(w), cases[1].shown);
    EXPECT_TRUE(savingOff(w));
}

TEST_F(BalloonPilotRopeWindowTest, OneBalloonThatNeverSettlesHasNoSolution) {
    BalloonPilotRopeWindow* w = openNew();
    ASSERT_TRUE(w);
    // The count comes first, because the window opens with two balloons and Text_x is hidden until
    // one is chosen.
    click(w, "Option_个数(1)");
    typeAll(w, {{"Text_w", "1"}, {"Text_h", "500"}, {"Text_F升", "1000"}, {"Text_Q", "1"}, {"Text_x", "50"}});
    dialogs->messages.clear();
    calculate(w);
    expectMessage(" 方程无解,请调整参数! ", "KESTA", ui::Icon::Information);
    // A search that ends without a solution leaves no partial figures in the boxes.
    EXPECT_EQ(results(w), QStringList({"", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(savingOff(w));
}

TEST_F(BalloonPilotRopeWindowTest, TheWindowLeavesTheSharedWindowStateAlone) {
    // The two values cover both directions: with 2 the window must still open unmaximized, and
    // with 0 it is maximized before closing and must not write that back.
    for (int stateBefore : {2, 0}) {
        SCOPED_TRACE(stateBefore);
        state->CalcWindowState = stateBefore;
        BalloonPilotRopeWindow* w = openNew();
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->isMaximized());
        if (stateBefore == 0) w->showMaximized();
        w->close();
        flush();
        EXPECT_EQ(state->CalcWindowState, stateBefore);
    }
}

TEST_F(BalloonPilotRopeWindowTest, AStoredCountOfNoOptionChoosesNoneAndIsAskedFor) {
    // The inputs are those of TwoAtTheLimit, so choosing two balloons later must lead to
    // TwoResults. P is the only result stored, which makes it the marker for whether the results
    // were emptied.
    addRecord(2, "R4", {{"气球个数", "4个"}, {"导引绳单位长度重力 w(N/m)", "1"}, {"气球升空高度 h(m)", "100"},
                        {"气球升力 F(N)", "800"}, {"系留绳等自重 Q(N)", "400"}, {"左右气球间距 x中(m)", "200"},
                        {"气球与地面锚固点间距 x边(m)", "200"}, {"地面锚固点对导引绳下压力 P(N)", "72.8"}});
    BalloonPilotRopeWindow* w = recalculate("R4");
    ASSERT_TRUE(w);
    // An unknown count is dropped without a message and selects no option, while the other fields
    // of the record are still loaded.
    EXPECT_EQ(w->BalloonCount(), "");
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option_个数(%1)").arg(i))->isChecked()) << i;
    EXPECT_EQ(text(w, "Text_F升"), "800");
    EXPECT_EQ(text(w, "Text_P"), "72.8");
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    expectMessage(" 请选择: 气球个数 ", "缺少参数", ui::Icon::Information);
    // Unlike a refused input, a missing count leaves the focus where it was. The refusal also
    // comes before the results are emptied, so the stored P is still shown.
    EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
    EXPECT_EQ(text(w, "Text_P"), "72.8");
    EXPECT_TRUE(savingOff(w));
    // Chosen, the count's inputs are asked for as they stand.
    click(w, "Option_个数(2)");
    // Choosing a count empties even a result that was read from the record.
    EXPECT_EQ(text(w, "Text_P"), "");
    // Only the two distances are typed. w, h, F升 and Q are used as they came from the record,
    // which the match with TwoResults confirms.
    typeAll(w, {{"Text_x中", "200"}, {"Text_x边", "200"}});
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(results(w), TwoResults);
}

}  // namespace
}  // namespace kesta::test

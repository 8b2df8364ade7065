// FormE7, the helical anchor, on a real document: nothing chosen on opening, the helix count and
// soil with the boxes and sketches they show, the shaft box that follows H / D and the helix
// count, the six worked examples saved with their Null fields, the record book, reopened
// records and a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/e/e_windows.h"
#include "calc/e/helical_anchor_window.h"
#include "ui/calc/e/anchor_window_fixture.h"

namespace kesta::test {
namespace {

using calc::e::HelicalAnchorWindow;
using records::RecordBookWindow;

// Drives the helical anchor window through its own widgets and checks what the user, the clipboard
// and the database then hold. Tests open a window from nothing or from a stored record, click the
// two option groups, type the boxes, calculate, and read the permissible load, the messages and
// the saved fields. The window decides which boxes are visible from the options and from H / D, so
// the order of clicks and typing is part of what is tested. The list of messages and the clipboard
// outlive a single calculation, and tests clear them before a step whose output they count or
// compare.
const char* const Table = "E7螺旋地锚";

// Input boxes only, without the identifier and the result Text_T. The opening test expects each of
// them visible and empty.
const char* const AllBoxes[] = {"Text_h", "Text_d", "Text_d1", "Text_H下", "Text_D下", "Text_Cu", "Text_γ", "Text_φ", "Text_K"};

class HelicalAnchorWindowTest : public AnchorWindowFixture<HelicalAnchorWindow> {
protected:
    // The constructor comes down from CalcFixture through the inherited constructors of
    // AnchorWindowFixture. Designated initializers must keep the order in which the fields are
    // declared.
    HelicalAnchorWindowTest()
        : AnchorWindowFixture({.form = "FormE7", .key = "E7", .table = Table,
                               .registerWindows = calc::e::registerHelicalAnchorWindow}) {}

    // Qt's isVisible() is true only when the parents are shown as well, so a false result proves
    // something about the box only while the window itself is on screen.
    static bool visible(QWidget* w, const char* name) { return child(w, name)->isVisible(); }
};

// Checks the untouched window first and types only afterwards, since the empty boxes and the
// disabled saving hold just for the fresh state. The calculation at the end runs with neither
// option group chosen.
TEST_F(HelicalAnchorWindowTest, OpensWithNothingChosenAndEveryBoxShown) {
    HelicalAnchorWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "螺旋片地锚计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 320);
    EXPECT_EQ(w->helixCount(), "");
    EXPECT_EQ(w->soilType(), "");
    for (const char* name : AllBoxes) {
        EXPECT_TRUE(visible(w, name)) << name;
        EXPECT_EQ(text(w, name), "") << name;
    }
    // Pairs of object name and expected caption. Labelh and Labeld start with the wording for
    // several helices, and choosing a single helix replaces it, which the next test checks.
    const std::pair<const char*, const char*> captions[] = {
        {"Frame4", "螺旋片数"}, {"Frame3", "土质"}, {"Option_螺旋片数(1)", "单片"}, {"Option_螺旋片数(2)", "多片"},
        {"Option_土质(1)", "粘土"}, {"Option_土质(2)", "砂土"}, {"Labelh", "最上层螺旋片入土长度 H(m):"},
        {"Labeld", "最上层螺旋片直径 D(m):"}, {"Labeld1", "地锚轴直径 d(m):"}, {"LabelH下", "多层螺旋片总长度 H下(m):"},
        {"LabelD下", "下层螺旋片平均直径 D下(m):"}, {"LabelCu", "土不排水抗剪强度 Cu(MPa):"},
        {"Labelγ", "土容重 γ(kN/m3):"}, {"Labelφ", "土内摩擦角 φ(度):"}, {"Label2", "使用安全系数 K:"},
        {"Label_q", "地锚容许拉力 T(kN):"}, {"Label_H下", "H下"}, {"Label_D下", "D下"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    EXPECT_TRUE(savingOff(w));
    // The result box must not be reachable with Tab, so its focus policy may not contain the
    // TabFocus bit.
    EXPECT_FALSE(child(w, "Text_T")->focusPolicy() & Qt::TabFocus);
    // Tab: the identifier, the helix counts, the geometry, the soils, the soil values, K.
    const QStringList order = {"Text编号", "Option_螺旋片数(1)", "Option_螺旋片数(2)", "Text_h", "Text_d", "Text_d1",
                               "Text_H下", "Text_D下", "Option_土质(1)", "Option_土质(2)", "Text_Cu", "Text_γ",
                               "Text_φ", "Text_K", "Cmd计算"};
    EXPECT_EQ(tabReach(w, order), order);
    // Typed text stops at 8 characters.
    type(child(w, "Text_h"), "1234567890");
    EXPECT_EQ(text(w, "Text_h"), "12345678");
    // The focus is put on the button beforehand so that the last check means something: a missing
    // option is reported without moving the focus, unlike a missing box value, which takes the
    // focus to its box.
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请先选择 螺旋片数(单片或多片) ");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
    EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
}

// Goes through both option groups in one window, so each block starts from the state the block
// before it left. The H / D steps run with a single helix, because several helices show the shaft
// box whatever the ratio is.
TEST_F(HelicalAnchorWindowTest, TheOptionsShowTheirBoxesAndTheShaftBoxFollowsHOverD) {
    HelicalAnchorWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_螺旋片数(1)");
    EXPECT_TRUE(visible(w, "Picture1"));
    EXPECT_FALSE(visible(w, "Picture2"));
    for (const char* name : {"Text_H下", "Text_D下", "LabelH下", "LabelD下"}) EXPECT_FALSE(visible(w, name)) << name;
    EXPECT_EQ(text(w, "Labelh"), "      螺旋片入土长度 H(m):");
    EXPECT_EQ(text(w, "Labeld"), "      螺旋片直径 D(m):");
    // Each step types only what changes, and the other box keeps its earlier value. The ratios are
    // 1.5 / 0.3 = 5, 1.8 / 0.3 = 6, 1.8 / 0.31 = 5.8, then none while D is empty, even after H
    // becomes 3, and at last 3 / 0.3 = 10. The box shows from 6 upwards, with 6 included.
    struct Step {
        Values typed;
        bool shaft;
    } steps[] = {{{{"Text_h", "1.5"}, {"Text_d", "0.3"}}, false},
                 {{{"Text_h", "1.8"}}, true},   // H / D = 6
                 {{{"Text_d", "0.31"}}, false},
                 {{{"Text_d", ""}}, false},     // D empty: the box stays as it is
                 {{{"Text_h", "3"}}, false},
                 {{{"Text_d", "0.3"}}, true}};
    for (const Step& s : steps) {
        typeAll(w, s.typed);
        // The failure text reads typed[0], so a step must type at least one box.
        EXPECT_EQ(visible(w, "Text_d1"), s.shaft) << s.typed[0].first << s.typed[0].second;
        EXPECT_EQ(visible(w, "Labeld1"), s.shaft);
    }
    click(w, "Option_土质(1)");
    EXPECT_TRUE(visible(w, "Text_Cu"));
    for (const char* name : {"Text_γ", "Text_φ", "Labelγ", "Labelφ"}) EXPECT_FALSE(visible(w, name)) << name;
    click(w, "Option_土质(2)");
    EXPECT_FALSE(visible(w, "Text_Cu"));
    EXPECT_FALSE(visible(w, "LabelCu"));
    for (const char* name : {"Text_γ", "Text_φ"}) EXPECT_TRUE(visible(w, name)) << name;
    // The sketches swap and the longer captions return, which shows that the choice of a single
    // helix can be undone in the same window.
    click(w, "Option_螺旋片数(2)");
    EXPECT_FALSE(visible(w, "Picture1"));
    EXPECT_TRUE(visible(w, "Picture2"));
    EXPECT_EQ(text(w, "Labelh"), "最上层螺旋片入土长度 H(m):");
    for (const char* name : {"Text_H下", "Text_D下"}) EXPECT_TRUE(visible(w, name)) << name;
}

// Several helices chosen after H and D were typed with H / D below 6: the shaft box shows at
// once, and the calculation asks for d in it.
TEST_F(HelicalAnchorWindowTest, ChoosingSeveralHelicesShowsTheShaftBoxTheCheckAsksFor) {
    HelicalAnchorWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_螺旋片数(1)");
    click(w, "Option_土质(1)");
    // H / D = 1.5 / 0.3 = 5, so with a single helix the shaft box stays hidden.
    typeAll(w, {{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_Cu", "0.05"}, {"Text_K", "2"}});
    ASSERT_FALSE(visible(w, "Text_d1"));
    // Only the helix count changes here. H / D is still 5, so the box can appear only because of
    // the option.
    click(w, "Option_螺旋片数(2)");
    EXPECT_TRUE(visible(w, "Text_d1"));
    // The shaft diameter is left out on purpose. D, Cu and K keep the values typed before the
    // second option click, and the final result depends on them.
    typeAll(w, {{"Text_h", "2.4"}, {"Text_H下", "1.2"}, {"Text_D下", "0.25"}});
    // Starting from the button makes the later focus check prove that the refusal itself moved the
    // focus to Text_d1.
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入 地锚轴直径 d(m) ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Text_d1"));
    typeAll(w, {{"Text_d1", "0.08"}});
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // With d filled in, the inputs equal those of the fifth worked example: T = 106.830, divided
    // by K = 2, gives 53.4.
    EXPECT_EQ(text(w, "Text_T"), "53.4");
}

// Each case gets a new window, is calculated, compared with its shown load and its clipboard
// trace, and saved under E7-1 to E7-6. The records gather in one table, which the record book then
// has to list completely.
TEST_F(HelicalAnchorWindowTest, TheSixWorkedExamplesSavedWithTheirNullFields) {
    struct Case {
        // The numbers are the indices in the option buttons' object names. An empty record means
        // that the stored fields of this case are not compared.
        int count, soil;
        Values inputs;
        const char* shown;
        const char* trace;
        FieldList record;
    };
    // T in the trace is the load before the safety factor, and the shown value is T / K with one
    // decimal: 56.549 / 2 gives 28.3, and 10.020 / 2 gives 5.0 with its zero kept. In the fourth
    // case H / D = 8 lies halfway between 6 and 10, and T is the mean of T6 and T10: (67.858 +
    // 67.246) / 2 = 67.552. In the records a box hidden by the chosen options is stored as Null.
    const Case cases[] = {
        {1, 1, {{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_Cu", "0.05"}}, "28.3", "Nu=0.000; T=56.549; \r; \r; ",
         {{"螺旋片数", "单片"}, {"土质", "粘土"}, {"最上层螺旋片入土长度 H(m)", "1.5"}, {"最上层螺旋片直径 D(m)", "0.3"},
          {"地锚轴直径 d(m)", "<null>"}, {"多层螺旋片总长度 H下(m)", "<null>"}, {"下层螺旋片平均直径 D下(m)", "<null>"},
          {"土不排水抗剪强度 Cu(MPa)", "0.05"}, {"土容重 γ(kN/m3)", "<null>"}, {"土内摩擦角 φ(度)", "<null>"},
          {"使用安全系数 K", "2"}, {"地锚容许拉力 T(kN)", "28.3"}}},
        {1, 2, {{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_γ", "18"}, {"Text_φ", "30"}}, "5.0",
         "Nq=0.000; Ku=0.909; T=10.020; \r; \r; ",
         {{"螺旋片数", "单片"}, {"土质", "砂土"}, {"最上层螺旋片入土长度 H(m)", "1.5"}, {"最上层螺旋片直径 D(m)", "0.3"},
          {"地锚轴直径 d(m)", "<null>"}, {"多层螺旋片总长度 H下(m)", "<null>"}, {"下层螺旋片平均直径 D下(m)", "<null>"},
          {"土不排水抗剪强度 Cu(MPa)", "<null>"}, {"土容重 γ(kN/m3)", "18"}, {"土内摩擦角 φ(度)", "30"},
          {"使用安全系数 K", "2"}, {"地锚容许拉力 T(kN)", "5.0"}}},
        {1, 2, {{"Text_h", "3"}, {"Text_d", "0.3"}, {"Text_d1", "0.08"}, {"Text_γ", "18"}, {"Text_φ", "30"}}, "32.6",
         "Nq=18.401; Ku=0.000; T=65.243; \r; \r; ",
         {{"螺旋片数", "单片"}, {"土质", "砂土"}, {"最上层螺旋片入土长度 H(m)", "3"}, {"最上层螺旋片直径 D(m)", "0.3"},
          {"地锚轴直径 d(m)", "0.08"}, {"多层螺旋片总长度 H下(m)", "<null>"}, {"下层螺旋片平均直径 D下(m)", "<null>"},
          {"土不排水抗剪强度 Cu(MPa)", "<null>"}, {"土容重 γ(kN/m3)", "18"}, {"土内摩擦角 φ(度)", "30"},
          {"使用安全系数 K", "2"}, {"地锚容许拉力 T(kN)", "32.6"}}},
        {1, 1, {{"Text_h", "2.4"}, {"Text_d", "0.3"}, {"Text_d1", "0.08"}, {"Text_Cu", "0.05"}}, "33.8",
         "T6=67.858; T10=67.246; Nu=9.000; T=67.552; \r; \r; ", {}},
        {2, 1,
         {{"Text_h", "2.4"}, {"Text_d", "0.3"}, {"Text_d1", "0.08"}, {"Text_H下", "1.2"}, {"Text_D下", "0.25"},
          {"Text_Cu", "0.05"}},
         "53.4", "Nu=9.000; T=106.830; \r; \r; ",
         {{"螺旋片数", "多片"}, {"土质", "粘土"}, {"最上层螺旋片入土长度 H(m)", "2.4"}, {"最上层螺旋片直径 D(m)", "0.3"},
          {"地锚轴直径 d(m)", "0.08"}, {"多层螺旋片总长度 H下(m)", "1.2"}, {"下层螺旋片平均直径 D下(m)", "0.25"},
          {"土不排水抗剪强度 Cu(MPa)", "0.05"}, {"土容重 γ(kN/m3)", "<null>"}, {"土内摩擦角 φ(度)", "<null>"},
          {"使用安全系数 K", "2"}, {"地锚容许拉力 T(kN)", "53.4"}}},
        {2, 2,
         {{"Text_h", "2.4"}, {"Text_d", "0.3"}, {"Text_d1", "0.08"}, {"Text_H下", "1.2"}, {"Text_D下", "0.25"},
          {"Text_γ", "18"}, {"Text_φ", "30"}},
         "32.8", "Nq=18.401; Ku=0.909; T=65.554; \r; \r; ", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        HelicalAnchorWindow* w = openNew();
        ASSERT_TRUE(w);
        click(w, QStringLiteral("Option_螺旋片数(%1)").arg(c.count));
        click(w, QStringLiteral("Option_土质(%1)").arg(c.soil));
        typeAll(w, c.inputs);
        // K is the same for all cases and is therefore not part of their inputs.
        typeAll(w, {{"Text_K", "2"}});
        // Without clearing, a trace left by the case before could stand in for one that was not
        // written.
        QApplication::clipboard()->clear();
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(text(w, "Text_T"), c.shown);
        EXPECT_EQ(QApplication::clipboard()->text(), c.trace);
        EXPECT_TRUE(saving(w));
        // n is raised here and used again for the identifier below, so picture and record carry
        // the same number. Moving this line below the identifier would shift the numbering.
        grab(w, QStringLiteral("FormE7_%1.png").arg(++n));
        const QString id = QStringLiteral("E7-%1").arg(n);
        // This also closes the window and the record book, so the next case opens its own. A
        // failed ASSERT inside the helper ends only the helper, not this loop.
        saveToRecordBook(w, id);
        if (!c.record.empty()) {
            EXPECT_EQ(storedFields(id.toStdString()), c.record);
        }
    }
    // The record book lists them and prints the selected record's sheet.
    RecordBookWindow* b = openBook("E7-5");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->list1()->model()->rowCount(), 6);
    EXPECT_EQ(shownFields(b)["地锚容许拉力 T(kN)"], "53.4");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
}

// The stored record holds a Cu although its soil is sand. The test follows that value: it must not
// appear on reopening and must be Null after saving again.
TEST_F(HelicalAnchorWindowTest, ASeveralHelixSandRecordReopensAndIsRecalculated) {
    addRecord(2, "R1", {{"螺旋片数", "多片"}, {"土质", "砂土"}, {"最上层螺旋片入土长度 H(m)", "2.4"},
                        {"最上层螺旋片直径 D(m)", "0.3"}, {"地锚轴直径 d(m)", "0.08"}, {"多层螺旋片总长度 H下(m)", "1.2"},
                        {"下层螺旋片平均直径 D下(m)", "0.25"}, {"土容重 γ(kN/m3)", "18"}, {"土内摩擦角 φ(度)", "30"},
                        {"土不排水抗剪强度 Cu(MPa)", "0.7"}, {"使用安全系数 K", "2"}, {"地锚容许拉力 T(kN)", "32.8"}});
    HelicalAnchorWindow* w = recalculate("R1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "螺旋片地锚计算 - " + path + " - R1");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_螺旋片数(2)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option_土质(2)")->isChecked());
    const Values shownValues = {{"Text_h", "2.4"}, {"Text_d1", "0.08"}, {"Text_D下", "0.25"}, {"Text_γ", "18"},
                                {"Text_φ", "30"},  {"Text_Cu", ""},     {"Text_T", "32.8"}};
    for (const auto& [name, value] : shownValues) EXPECT_EQ(text(w, name), value) << name;
    // A reopened record has nothing new to save until something changes. The changed identifier
    // alone is enough, without a new calculation.
    EXPECT_TRUE(savingOff(w));
    // The character is added to the existing text, which makes the identifier R1+.
    type(w->identifierBox(), "+");
    EXPECT_TRUE(saving(w));
    calculate(w);
    EXPECT_EQ(text(w, "Text_T"), "32.8");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    const FieldList fields = storedFields("R1+", &seq);
    // The record keeps the sequence number 2 it was added with, although its identifier has
    // changed.
    EXPECT_EQ(seq, 2);
    ASSERT_EQ(fields.size(), 12u);
    // Index 7 is the eighth of the twelve fields, the Cu that was stored as 0.7.
    EXPECT_EQ(fields[7], (std::pair<std::string, std::string>{"土不排水抗剪强度 Cu(MPa)", "<null>"}));
}

// With no helix count chosen both boxes for several helices stay visible, as in a new window, and
// the calculation stops at the option message although H, D, Cu and K are filled in.
TEST_F(HelicalAnchorWindowTest, ARecordWithoutAHelixCountOpensWithNothingChosen) {
    for (const char* stored : {"", "三片"}) {
        SCOPED_TRACE(stored);
        const std::string id = std::string("N") + (*stored ? "1" : "0");
        addRecord(*stored ? 2 : 1, id, {{"土质", "粘土"}, {"最上层螺旋片入土长度 H(m)", "1.5"},
                                        {"最上层螺旋片直径 D(m)", "0.3"}, {"土不排水抗剪强度 Cu(MPa)", "0.05"},
                                        {"使用安全系数 K", "2"}});
        if (!*stored) {
            auto rs = db().openRecordset(Table);
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                if (rs->value("编号").toText() == id) {
                    // The new value has to be set between edit() and update(). A
                    // default-constructed Value is written here, which is not the same as an empty
                    // string.
                    rs->edit();
                    rs->setValue("螺旋片数", db::Value());
                    rs->update();
                }
        }
        HelicalAnchorWindow* w = fromBook(QString::fromStdString(id), "add");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->helixCount(), "");
        EXPECT_FALSE(child<QRadioButton>(w, "Option_螺旋片数(1)")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(w, "Option_螺旋片数(2)")->isChecked());
        EXPECT_TRUE(visible(w, "Text_H下"));
        EXPECT_TRUE(visible(w, "Text_D下"));
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, " 请先选择 螺旋片数(单片或多片) ");
        // The window is left before the next pass opens another one, and flush() follows so that
        // pending events are handled first.
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(HelicalAnchorWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // Only the helix count is stored. The soil stays empty and serves as the marker for the last
    // check.
    addRecord(1, "E7-1", {{"螺旋片数", "单片"}});
    HelicalAnchorWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_螺旋片数(1)");
    click(w, "Option_土质(1)");
    typeAll(w, {{"Text_h", "1.5"}, {"Text_d", "0.3"}, {"Text_Cu", "0.05"}, {"Text_K", "2"}});
    calculate(w);
    expectDuplicateRefused(w, 2, "E7-1", " 不能有重复编号 ");
    // The window had clay chosen, so a soil still without a value proves that the refused save did
    // not write over the existing record.
    EXPECT_EQ(record(Table, "E7-1").at("土质"), std::nullopt);
}

}  // namespace
}  // namespace kesta::test

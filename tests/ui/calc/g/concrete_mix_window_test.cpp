// FormG4, the concrete mix design, on a real document: the window as it opens, the first size
// item that follows the stone type (and the size chosen with it), the σ advice and its label's
// colours, the checks through the window, the three worked examples with their trace, record,
// record book and report, the refusal of a negative site water, the reopened record with its
// sizes, and a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/g/concrete_mix_window.h"
#include "calc/g/g_windows_concrete.h"
#include "platform/report/report.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::ChoiceList;
using calc::g::ConcreteMixWindow;
using records::RecordBookWindow;

const char* const Table = "G4混凝土配方";

// One mix as the user chooses it: the option indexes (0-based, as the buttons are named), the
// list items and the typed boxes.
struct Mix {
    // The indexes serve twice: they name the button to click and select the word expected in the
    // record. For the first three, 0 and 1 stand for absolute volume or assumed density, gravel or
    // crushed stone, and hand or vibrator.
    int method, stone, compaction, object, environment;
    // Kept as text because the items are chosen by their wording. The size "31.5" is the item in
    // the list, while the record stores it as 32.
    const char *cement, *concrete, *sigma, *sand, *size, *sandMoisture, *stoneMoisture;
};
// The three mixes cover both methods, both stone types and both ways of compaction. This one has
// no moisture, so its water is the full mixing water; the other two have water deducted for wet
// sand and stone.
const Mix Example1 = {0, 1, 1, 1, 0, "42.5", "C30", "5", "中砂", "20", "0", "0"};
const Mix Example2 = {1, 0, 0, 0, 2, "32.5", "C15", "4", "细砂", "40", "3", "1"};
const Mix Example3 = {0, 1, 0, 3, 3, "52.5", "C40", "5", "粗砂", "31.5", "5", "2"};

// What a calculation shows: 水灰比, the four masses, the ratio row and the bag row.
struct ShownMix {
    // The label shows the water-cement ratio with two decimals, the trace with three: 0.49 and
    // 0.488 for the first example.
    const char* ratioLabel;
    // In the order cement, water, stone, sand, which is also the order of the ratios.
    const char* masses[4];
    // Water, stone and sand for one part of cement. They do not follow from the rounded masses:
    // 195 / 399 would give 0.489, but the first example shows 0.488, because its cement is 195 /
    // 0.48816 = 399.46 before rounding.
    const char* ratios[3];
    // The same three for a bag of 50 kg, with the fraction dropped: 50·2.254 = 112.7 is shown as
    // 112.
    const char* bags[3];
};

class ConcreteMixWindowTest : public CalcFixture<ConcreteMixWindow> {
protected:
    ConcreteMixWindowTest()
        : CalcFixture({.form = "FormG4", .key = "G4", .table = Table,
                       .registerWindows = calc::g::registerConcreteMixWindow}) {}

    static void click(QWidget* w, const QString& group, int index) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("%1(%2)").arg(group).arg(index)), Qt::LeftButton);
    }
    // Fails when the list is absent or does not offer the item. The ASSERT returns from this
    // helper only, so the calling test continues with the choice not made.
    static void pick(QWidget* w, const QString& list, const QString& item) {
        auto* c = child<ChoiceList>(w, list);
        ASSERT_TRUE(c) << list.toStdString();
        ASSERT_TRUE(c->choose(item)) << item.toStdString();
    }
    // The old text is cleared first, since typing would add to it. Leaving the box is part of the
    // entry: a minus sign in a moisture box is dropped only then.
    static void typeInto(QWidget* w, const QString& name, const QString& value) {
        auto* box = child<QLineEdit>(w, name);
        box->clear();
        type(box, value);
        leave(box);
    }
    static void fill(ConcreteMixWindow* w, const Mix& m) {
        click(w, "Option方法", m.method);
        // The stone has to be chosen before the size, because the first size item depends on it:
        // "15" is offered for crushed stone, "10" for gravel. Chosen afterwards, the stone could
        // change a size already picked.
        click(w, "Option石料", m.stone);
        click(w, "Option振捣", m.compaction);
        click(w, "Option对象", m.object);
        click(w, "Option环境", m.environment);
        pick(w, "Cbo水泥强度等级", m.cement);
        pick(w, "Cbo混凝土强度", m.concrete);
        typeInto(w, "Text_σ", m.sigma);
        pick(w, "Com砂", m.sand);
        pick(w, "Com直径", m.size);
        typeInto(w, "Text_砂含水率", m.sandMoisture);
        typeInto(w, "Text_石子含水率", m.stoneMoisture);
    }
    void expectShown(ConcreteMixWindow* w, const ShownMix& s) {
        EXPECT_EQ(text(w, "Label_水灰比"), s.ratioLabel);
        const char* masses[4] = {"TextSn", "TextW", "TextShi", "TextSha"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(text(w, masses[i]), s.masses[i]) << masses[i];
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(text(w, QStringLiteral("TextBL(%1)").arg(i)), s.ratios[i]) << i;
            EXPECT_EQ(text(w, QStringLiteral("TextBL50(%1)").arg(i)), s.bags[i]) << i;
        }
    }
    // Returns the window open with its results, or null if it did not open, which the caller has
    // to test. EXPECT is used here because an ASSERT cannot stand in a function that returns a
    // value.
    ConcreteMixWindow* computed(const Mix& m) {
        ConcreteMixWindow* w = openNew();
        if (!w) return nullptr;
        fill(w, m);
        // Messages from filling the boxes are discarded, so the check below covers the calculation
        // alone.
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        return w;
    }
};

TEST_F(ConcreteMixWindowTest, OpensWithNothingChosen) {
    ConcreteMixWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(" - " + path + " - 新计算"));
    EXPECT_EQ(w->spec().helpContextId, 540);
    const std::pair<const char*, const char*> captions[] = {
        {"Frame方法", "计算方法"}, {"Option方法(0)", "绝对体积法"}, {"Option方法(1)", "假定容重法"},
        {"Frame石料", "石料种类"}, {"Option石料(0)", "卵石"}, {"Option石料(1)", "碎石"},
        {"Frame振捣", "振捣方法"}, {"Option振捣(0)", "人力"}, {"Option振捣(1)", "振动器"},
        {"Frame对象", "浇制对象"}, {"Option对象(3)", "配筋密列的簿璧、细柱"},
        {"Frame环境", "环境"}, {"Option环境(3)", "有冻害和有除冰剂的潮湿环境"},
        {"Label_σ", "混凝土强度标准差的推荐值: (需知混凝土强度等级)"}, {"Label_水灰比", "水灰比: "},
        {"Frame砂石", "砂石"}, {"Frame用量", "每立方米混凝土材料用量"}, {"Frame重量比", "配料重量比"},
        {"Label注", "注: 配比采用2001年规程计算,结果应经过试件证实后才能正式用于施工。"}, {"Cmd计算", "进行计算"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    for (const char* list : {"Cbo水泥强度等级", "Cbo混凝土强度", "Com砂", "Com直径"})
        EXPECT_EQ(child<QComboBox>(w, list)->currentIndex(), -1) << list;
    EXPECT_EQ(child<QComboBox>(w, "Com直径")->count(), 4);
    EXPECT_TRUE(savingOff(w));
    // At once "进行计算": the first check only.
    calculate(w);
    // Every input is missing, yet one message appears: the first failed check ends the
    // calculation.
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请选定: 计算方法 ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
}

TEST_F(ConcreteMixWindowTest, StoneTypeSetsTheFirstSizeAndTheSizeChosenWithIt) {
    ConcreteMixWindow* w = openNew();
    ASSERT_TRUE(w);
    // The same list is read throughout; its first item changes its text in place when the stone
    // type changes.
    auto* size = child<QComboBox>(w, "Com直径");
    click(w, "Option石料", 1);
    EXPECT_EQ(size->itemText(0), "15");
    pick(w, "Com直径", "15");
    EXPECT_EQ(w->MaxStoneSize, 15);
    // Gravel has no 15 mm: the first item becomes "10", and so does the size.
    click(w, "Option石料", 0);
    EXPECT_EQ(size->itemText(0), "10");
    EXPECT_EQ(size->currentText(), "10");
    EXPECT_EQ(w->MaxStoneSize, 10);
    // The first item is still the selected one, so the size returns to 15 without a new choice.
    click(w, "Option石料", 1);
    EXPECT_EQ(w->MaxStoneSize, 15);
    // Another size stays as chosen.
    pick(w, "Com直径", "31.5");
    // The size is held as a whole number, so 31.5 becomes 32. It belongs to both stone types and
    // must survive the change below.
    EXPECT_EQ(w->MaxStoneSize, 32);
    click(w, "Option石料", 0);
    EXPECT_EQ(w->MaxStoneSize, 32);
}

// Crushed stone with 15 mm, then gravel: the mix is that of gravel 10 mm, never one without
// water (the gravel table has no 15 mm row).
TEST_F(ConcreteMixWindowTest, ChangingTheStoneAfterTheFirstSizeComputesTheShownSize) {
    // The fill leaves crushed stone with its first size selected. The click on gravel after it
    // changes the size without the list being touched, and the calculation must use that new size.
    Mix crushedFirst = Example1;
    crushedFirst.stone = 1;
    crushedFirst.size = "15";
    ConcreteMixWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, crushedFirst);
    click(w, "Option石料", 0);
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // Gravel 10 mm, key 35: water 200; W/C = 0.48·42 / (30 + 8.225 + 0.1584·42) = 0.44922,
    // cement 200 / 0.44922 = 445.2.
    EXPECT_EQ(text(w, "TextW"), "200");
    // Both the water and the strength factors have to follow the stone. Crushed stone of the same
    // grades gives a water-cement ratio of 0.488 instead of 0.449, so a stone type left behind
    // would show here.
    EXPECT_EQ(text(w, "TextSn"), "445");
    EXPECT_EQ(text(w, "Label_水灰比"), "水灰比: 0.45");
    w->Cmd放弃_Click(2);
}

TEST_F(ConcreteMixWindowTest, SigmaAdviceFollowsTheGradeAndItsLabelLightsWithTheBox) {
    ConcreteMixWindow* w = openNew();
    ASSERT_TRUE(w);
    // The grades lie in three different ranges of the advice: the lower limit rises from 2.5 to
    // 3.0 between C28 and C40, the upper one again between C40 and C48.
    const std::pair<const char*, const char*> cases[] = {
        {"C28", "混凝土强度标准差的推荐值: 2.5MPa ～ 4.0MPa"},
        {"C40", "混凝土强度标准差的推荐值: 3.0MPa ～ 5.0MPa"},
        {"C48", "混凝土强度标准差的推荐值: 3.0MPa ～ 6.0MPa"},
    };
    for (const auto& [grade, advice] : cases) {
        pick(w, "Cbo混凝土强度", grade);
        EXPECT_EQ(text(w, "Label_σ"), advice) << grade;
    }
    auto* label = child<QLabel>(w, "Label_σ");
    child(w, "Text_σ")->setFocus();
    // Lets the pending focus events run before the colour is read.
    QApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    leave(child(w, "Text_σ"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // A typed minus sign is dropped from a moisture box on leaving.
    typeInto(w, "Text_砂含水率", "-2");
    EXPECT_EQ(text(w, "Text_砂含水率"), "2");
}

TEST_F(ConcreteMixWindowTest, ChecksThroughTheWindow) {
    struct Case {
        // Runs after the fill, so it needs to set only what differs. The σ cases show that the
        // limit follows the grade: 2.4 is too small for C28 with 2.5, and 2.9 is too small for the
        // example's C30 with 3.0.
        std::function<void(ConcreteMixWindow*)> change;  // on example 1
        const char* message;
        const char* title;
        const char* focus;  // "" leaves the focus on the compute button
    } cases[] = {
        {[](ConcreteMixWindow* w) { typeInto(w, "Text_砂含水率", ""); }, " 请输入: 砂含水百分率 (无含水率请输入零) ",
         "缺少参数", "Text_砂含水率"},
        {[](ConcreteMixWindow* w) { typeInto(w, "Text_石子含水率", ""); },
         " 请输入: 石子含水百分率 (无含水率请输入零) ", "缺少参数", "Text_石子含水率"},
        {[](ConcreteMixWindow* w) { typeInto(w, "Text_σ", ""); }, " 请输入: 混凝土强度标准差 σ(MPa) ", "缺少参数",
         "Text_σ"},
        {[](ConcreteMixWindow* w) { pick(w, "Cbo混凝土强度", "C28"), typeInto(w, "Text_σ", "2.4"); },
         " 混凝土强度标准差 σ不应小于 2.5MPa ", "参数错误", "Text_σ"},
        {[](ConcreteMixWindow* w) { typeInto(w, "Text_σ", "2.9"); }, " 混凝土强度标准差 σ不应小于 3.0MPa ", "参数错误",
         "Text_σ"},
        {[](ConcreteMixWindow* w) { typeInto(w, "Text_砂含水率", "20"), typeInto(w, "Text_石子含水率", "10"); },
         " 砂石含水率过高 ", "参数错误", "Text_石子含水率"},
    };
    // The last case is refused because the materials bring more water than the mix needs: 20 % of
    // 615 kg sand and 10 % of 1199 kg stone are about 243 kg, against 195 kg of mixing water.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ConcreteMixWindow* w = openNew();
        ASSERT_TRUE(w);
        fill(w, Example1);
        c.change(w);
        // Starting from the compute button makes a move of the focus by the check visible.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        // An empty water box shows that the refusal came before any result was written.
        EXPECT_EQ(text(w, "TextW"), "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
    // The σ bounds themselves pass.
    for (const auto& [grade, sigma] : {std::pair{"C28", "2.5"}, std::pair{"C30", "3"}}) {
        ConcreteMixWindow* w = openNew();
        ASSERT_TRUE(w);
        fill(w, Example1);
        pick(w, "Cbo混凝土强度", grade);
        typeInto(w, "Text_σ", sigma);
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty()) << grade;
        EXPECT_TRUE(saving(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(ConcreteMixWindowTest, WorkedExamplesSavedListedAndPrinted) {
    struct Case {
        const char* id;
        Mix mix;
        // The cement grade enters as a whole number, 32 for "32.5". In the second example W/C =
        // 0.48·32 / (15 + 1.645·4 + 0.1584·32) = 15.36 / 26.65 = 0.576, as its trace shows.
        ShownMix shown;
        const char* trace;
        const char* ratio;
        const char* bag;
        const char* size;  // as stored
    } cases[] = {
        {"G4 一", Example1, {"水灰比: 0.49", {"399", "195", "1199", "615"}, {"0.488", "3.001", "1.54"}, {"24", "150", "76"}},
         "W/c=0.488; D_Cmin=260.000; \r; ", "1:0.488:3.001:1.54", "50:24:150:76", "20"},
        {"G4 二", Example2, {"水灰比: 0.58", {"273", "126", "1344", "616"}, {"0.46", "4.92", "2.254"}, {"22", "246", "112"}},
         "W/c=0.576; D_Cmin=275.000; \r; ", "1:0.46:4.92:2.254", "50:22:246:112", "40"},
        {"G4 三", Example3, {"水灰比: 0.48", {"412", "141", "1191", "660"}, {"0.341", "2.89", "1.602"}, {"17", "144", "80"}},
         "W/c=0.479; D_Cmin=325.000; \r; ", "1:0.341:2.89:1.602", "50:17:144:80", "32"},
    };
    // Counts the records saved so far. All cases write to the same document, so it gives both the
    // sequence number of the new record and the number of rows in the book.
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QApplication::clipboard()->clear();
        ConcreteMixWindow* w = computed(c.mix);
        ASSERT_TRUE(w);
        expectShown(w, c.shown);
        EXPECT_EQ(QApplication::clipboard()->text(), c.trace);
        EXPECT_TRUE(saving(w));
        // The counter is raised only after the save, hence the + 1 for the picture's number.
        grab(w, QStringLiteral("FormG4_%1.png").arg(seq + 1));
        w->identifierBox()->setText(c.id);
        QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
        flush();
        EXPECT_FALSE(shown());
        long long stored = 0;
        const FieldList fields = storedFields(c.id, &stored);
        EXPECT_EQ(stored, ++seq);
        // The whole list is compared, so the fields must match in name, order and text. The words
        // for structure and environment are selected with the same indexes that chose the buttons
        // and must be spelled as the window spells them.
        const FieldList expected = {
            {"石料种类", c.mix.stone ? "碎石" : "卵石"},
            {"石子最大直径(mm)", c.size},
            {"砂", c.mix.sand},
            {"振捣方法", c.mix.compaction ? "振动器" : "人力"},
            {"结构", std::array{"垫层", "主柱、梁、底板", "少筋基础", "配筋密列的簿璧、细柱"}[c.mix.object]},
            {"环境", std::array{"干燥环境", "无冻害的潮湿环境", "有冻害的潮湿环境",
                                "有冻害和有除冰剂的潮湿环境"}[c.mix.environment]},
            {"水泥强度等级", c.mix.cement},
            {"混凝土强度等级", c.mix.concrete},
            {"混凝土强度标准差 σ(MPa)", c.mix.sigma},
            {"计算方法", c.mix.method ? "假定容重法" : "绝对体积法"},
            // A box left with "0" shows "0." (values between −1 and 1 are written "#0.#########").
            {"砂含水率(%)", std::string(c.mix.sandMoisture) == "0" ? "0." : c.mix.sandMoisture},
            {"石子含水率(%)", std::string(c.mix.stoneMoisture) == "0" ? "0." : c.mix.stoneMoisture},
            {"每方混凝土水泥用量(kg)", c.shown.masses[0]},
            {"每方混凝土水用量(kg)", c.shown.masses[1]},
            {"每方混凝土石子用量(kg)", c.shown.masses[2]},
            {"每方混凝土砂用量(kg)", c.shown.masses[3]},
            {"水泥:水:石子:砂", c.ratio},
            {"水泥:水:石子:砂(单包水泥)", c.bag},
        };
        EXPECT_EQ(fields, expected);
        RecordBookWindow* b = book();
        ASSERT_TRUE(b);
        // Records of the earlier cases must still be listed, so the book grows by one row with
        // each case.
        EXPECT_EQ(b->list1()->model()->rowCount(), seq);
        b->close();
        flush();
    }
    // The report prints the identifiers, the mixes and the masses of every record.
    records::DataEnv env;
    env.setDatabase(&db());
    const report::ReportDefinition* def = records::findReport("ReportG4");
    ASSERT_TRUE(def);
    // The date is passed in as fixed text, so the pages do not depend on the day of the test.
    const report::PageModel m = records::prepareReport(env, "ReportG4", def->orientation, "2026年12月15日");
    // Each text is enclosed in bars so that the search below matches whole items only. Without
    // them "32" would also be found inside the cement grade "32.5".
    std::string all = "|";
    for (const report::Page& p : m.pages)
        for (const report::PlacedItem& i : p.items)
            if (i.kind == report::PlacedItem::Kind::Text) all += i.text + "|";
    for (const char* t : {"G4 一", "G4 二", "G4 三", "1:0.488:3.001:1.54", "1:0.46:4.92:2.254", "1199", "1344", "660",
                          "假定容重法", "32"})
        EXPECT_NE(all.find(std::string("|") + t + "|"), std::string::npos) << t;
}

TEST_F(ConcreteMixWindowTest, ReopenedRecordsShowTheirMixesAndSizes) {
    // The first case has a size whose stored number differs from its list item; the second has the
    // size that exists only as the first item for crushed stone.
    struct Case {
        const char* id;
        Mix mix;
        const char* shownSize;
        long size;
    } cases[] = {
        {"R1", Example3, "31.5", 32},
        {"R2", {0, 1, 1, 1, 0, "42.5", "C30", "5", "中砂", "15", "0", "0"}, "15", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ConcreteMixWindow* w = computed(c.mix);
        ASSERT_TRUE(w);
        const QString water = text(w, "TextW");
        w->identifierBox()->setText(c.id);
        QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
        flush();
        // Read before the record is reopened, since the save below replaces it under another
        // identifier.
        const auto ratio = record(c.id).at("水泥:水:石子:砂");
        ConcreteMixWindow* again = recalculate(c.id);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->windowTitle().section(" - ", -1), c.id);
        // The stored 32 has to find its way back to the item "31.5", while the member keeps 32.
        EXPECT_EQ(child<QComboBox>(again, "Com直径")->currentText(), c.shownSize);
        EXPECT_EQ(again->MaxStoneSize, c.size);
        EXPECT_EQ(text(again, "Cbo混凝土强度"), c.mix.concrete);
        EXPECT_EQ(text(again, "Text_σ"), c.mix.sigma);
        EXPECT_EQ(text(again, "TextW"), water);
        // The record has no field for the water-cement ratio, so the label shows its caption alone
        // until the next calculation.
        EXPECT_EQ(text(again, "Label_水灰比"), "水灰比: ");
        EXPECT_TRUE(child<QRadioButton>(again, QStringLiteral("Option对象(%1)").arg(c.mix.object))->isChecked());
        EXPECT_TRUE(savingOff(again));
        // A changed identifier may be saved without a new calculation.
        type(again->identifierBox(), "X");
        EXPECT_TRUE(saving(again));
        QTest::mouseClick(again->saveButton(3), Qt::LeftButton);
        flush();
        // The stored ratios come back into their boxes and are saved again as they were.
        EXPECT_EQ(record(std::string(c.id) + "X").at("水泥:水:石子:砂"), ratio);
        // The changed identifier renames the record instead of adding one, so each case leaves
        // one. The comparison goes through std::string because two plain character pointers would
        // compare addresses.
        EXPECT_EQ(recordCount(), c.id == std::string("R1") ? 1 : 2);
    }
    // Read again after the second case, which shows that saving R2 left the first record as it
    // was.
    const StoredRecord r1 = record("R1X");
    EXPECT_EQ(r1.at("水泥:水:石子:砂"), "1:0.341:2.89:1.602");
    EXPECT_EQ(r1.at("石子最大直径(mm)"), "32");
}

TEST_F(ConcreteMixWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    // The stored stone type is gravel and the example uses crushed stone, so an overwrite would
    // change this field. The water field is absent and must remain so.
    addRecord(1, "G4-1", {{"石料种类", "卵石"}});
    ConcreteMixWindow* w = computed(Example1);
    ASSERT_TRUE(w);
    expectDuplicateRefused(w, 2, "G4-1", " 不能有重复编号 ");
    EXPECT_EQ(record("G4-1").at("石料种类"), "卵石");
    EXPECT_EQ(record("G4-1").at("每方混凝土水用量(kg)"), std::nullopt);
}

}  // namespace
}  // namespace kesta::test

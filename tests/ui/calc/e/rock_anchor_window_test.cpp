// FormE8, the rock anchor, on a real document: nothing chosen on opening, the tab order with φ
// last, the recommended values of the rock types, the worked examples with their four
// resistances and trace, the record of 23 fields, the record book, a reopened record and a
// duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/e/e_windows.h"
#include "calc/e/rock_anchor_window.h"
#include "ui/calc/e/anchor_window_fixture.h"

namespace kesta::test {
namespace {

using calc::e::RockAnchorWindow;
using records::RecordBookWindow;

// Drives the rock anchor window and checks its four resistances, the permissible load made from
// them and the record they are saved in. Two shared input sets feed the tests, which type them
// whole and then change single boxes on top. Every change of rock type or input makes the shown
// results invalid, so a test has to calculate again before it expects results or saving. The order
// of the pairs in the first set also matters, because the reopening test matches them by position
// with the record's field names.
const char* const Table = "E8岩石地锚";

// Example 1: d, α, m, γ, P, σ, H, φ, τ1, τ2, k2, K.
const Values Example1 = {{"Text_d", "2.5"}, {"Text_α", "60"}, {"Text_m", "10"},   {"Text_γ", "25"},
                         {"Text_p", "20"},  {"Text_σ", "235"}, {"Text_h", "3"},   {"Text_φ", "90"},
                         {"Text_τ1", "150"}, {"Text_τ2", "400"}, {"Text_k2", "2"}, {"Text_K", "2"}};
// The worked examples that use this set change α on top of it and choose different rock and bar
// options.
const Values Example2 = {{"Text_d", "3"},   {"Text_α", "80"},  {"Text_m", "12"},  {"Text_γ", "20"},
                         {"Text_p", "20"},  {"Text_σ", "300"}, {"Text_h", "1"},   {"Text_φ", "100"},
                         {"Text_τ1", "10"}, {"Text_τ2", "400"}, {"Text_k2", "2"}, {"Text_K", "2.5"}};

// Adds to the shared anchor fixture one reader for all results, so that a test can compare them in
// a single check.
class RockAnchorWindowTest : public AnchorWindowFixture<RockAnchorWindow> {
protected:
    RockAnchorWindowTest()
        : AnchorWindowFixture({.form = "FormE8", .key = "E8", .table = Table,
                               .registerWindows = calc::e::registerRockAnchorWindow}) {}

    // The order is T1 to T4 and then the permissible load. The worked examples rely on it when
    // they take element 4 as the load.
    static std::vector<QString> results(QWidget* w) {
        return {text(w, "Label_T1"), text(w, "Label_T2"), text(w, "Label_T3"), text(w, "Label_T4"), text(w, "Text_T")};
    }
};

// Checks the fresh window before anything is clicked, then makes the two option checks speak one
// after the other. Rock type comes before bar shape, so the second message can appear only once a
// rock is chosen.
TEST_F(RockAnchorWindowTest, OpensWithNothingChosenAndFrictionConeLastInTheTabOrder) {
    RockAnchorWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "岩石地锚计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 330);
    EXPECT_EQ(w->rockType(), "");
    EXPECT_EQ(w->barShape(), "");
    const std::pair<const char*, const char*> captions[] = {
        {"Frame3", "岩石种类"}, {"Option_岩石(1)", "薄层风化页岩"}, {"Option_岩石(5)", "砂岩"}, {"Label14", "钢锚杆形状:"},
        {"Option_锚杆(1)", "螺纹钢"}, {"Option_锚杆(2)", "圆钢"}, {"Label5", "钢锚杆直径 d(cm):"},
        {"Label3", "钢锚对地夹角α(度):"}, {"Label2", "岩石容重 γ(kN/m3):"}, {"Label8", "混凝土与岩石结合强度 τ2(kPa):"},
        {"Label9", "H推荐值(m):"}, {"Label19", "φ推荐值(度):"}, {"Label10", "τ1推荐值(kPa):"}, {"Label_H允许值", ""},
        {"Label12", "岩石抗剪力 T1(kN):"}, {"Label13", "混凝土与岩体结合力 T2(kN):"}, {"LabelT3", "混凝土与钢锚结合力 T3(kN):"},
        {"Label15", "钢锚抗拉力 T4(kN):"}, {"Label_q", "地锚容许拉力 T(kN):"}, {"Label_T", "T"}, {"Label_m", "m"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    EXPECT_TRUE(savingOff(w));
    // Here the result box takes part in the Tab order, unlike in the helical anchor window, and
    // Text_φ comes after it.
    const QStringList order = {"Text编号", "Option_岩石(1)", "Option_岩石(2)", "Option_岩石(3)", "Option_岩石(4)",
                               "Option_岩石(5)", "Option_锚杆(1)", "Option_锚杆(2)", "Text_d", "Text_p", "Text_σ",
                               "Text_h", "Text_τ1", "Text_τ2", "Text_α", "Text_m", "Text_γ", "Text_k2", "Text_K",
                               "Cmd计算", "Cmd保存(2)", "Cmd保存(3)", "Cmd放弃(1)", "Cmd放弃(2)", "Text_T", "Text_φ"};
    EXPECT_EQ(tabReach(w, order), order);
    // The sketch letters of d, m, H and α light up with their boxes; those of the others do not.
    for (const auto& [box, letter] : {std::pair{"Text_d", "Label_d"}, std::pair{"Text_m", "Label_m"},
                                      std::pair{"Text_h", "Label_H"}, std::pair{"Text_α", "Label_α"}}) {
        // Events are processed before the colour is read, so that whatever reacts to the focus
        // change has run.
        child(w, box)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(child<QLabel>(w, letter)->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << box;
    }
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请先选择 岩石种类质 ");
    EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
    // Only the rock type is chosen and the boxes are still empty, so the message about the bar
    // shape also shows that options are checked before values.
    click(w, "Option_岩石(2)");
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请先选择 钢锚杆形状 ");
}

// Starts from a finished calculation, since only results that are there can be seen to go. The
// typed H = 3 lies outside the 1～2 recommended for rock 3 and is calculated all the same: the
// recommended values advise and do not limit.
TEST_F(RockAnchorWindowTest, RockTypesShowTheirRecommendedValuesOnly) {
    RockAnchorWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_锚杆(1)");
    typeAll(w, Example1);
    click(w, "Option_岩石(3)");
    calculate(w);
    ASSERT_EQ(text(w, "Text_T"), "36.0");
    struct Case {
        int rock;
        const char* H;
        const char* phi;
        const char* tau1;
    } cases[] = {{2, "2～3", "90", "120～160"}, {4, "1～2", "90", "100～150"}, {1, "2～4", "100", "10～25"},
                 {5, "1～1.5", "100", "200～300"}, {3, "1～2", "90", "150～200"}};
    // The list starts with a rock other than the chosen 3 and does not repeat one, so each click
    // really changes the type. The results vanish at the first click and must stay empty through
    // the others.
    for (const Case& c : cases) {
        click(w, QStringLiteral("Option_岩石(%1)").arg(c.rock));
        EXPECT_EQ(text(w, "Label_H允许值"), c.H) << c.rock;
        EXPECT_EQ(text(w, "Label_φ推荐值"), c.phi) << c.rock;
        EXPECT_EQ(text(w, "Label_τ1推荐值"), c.tau1) << c.rock;
        // No input changes; the results go.
        for (const auto& [name, value] : Example1) EXPECT_EQ(text(w, name), value) << name;
        EXPECT_EQ(results(w), (std::vector<QString>{"", "", "", "", ""}));
        EXPECT_TRUE(savingOff(w));
    }
    // Clear leaves the recommended values.
    typeAll(w, {{"Text_h", "2"}});
    EXPECT_EQ(text(w, "Label_H允许值"), "1～2");
}

// Each case is typed, calculated, compared with its results and its trace, and saved under E8-1 to
// E8-4. Afterwards the first record is read back in full and the last one is looked up in the
// record book.
TEST_F(RockAnchorWindowTest, WorkedExamplesWithTheirResistancesTraceAndRecord) {
    struct Case {
        int rock, bar;
        Values changes;  // on the example's inputs
        const Values* inputs;
        std::vector<QString> shown;
        const char* trace;
    };
    // The load is the smallest resistance divided by K. T4 decides in the first case, 72.097 / 2 =
    // 36.0; T1 in the next two, 43.996 / 2.5 = 17.6 and 14.865 / 2.5 = 5.9; T3 in the last, 35.020
    // / 2.5 = 14.0. There the plain bar brings k down from 80 to 13.8. T2 follows sin α: π · 0.12
    // · 1 · 400 / 2 = 75.398 at 90 degrees, and times sin 45 it is 53.315.
    const Case cases[] = {
        {3, 1, {}, &Example1, {"1859.1", "163.2", "439.5", "72.1", "36.0"},
         "T1=1859.076; T2=163.242; k=80.000; T3=439.542; T4=72.097; \r; "},
        {5, 1, {}, &Example2, {"44.0", "74.3", "199.9", "132.5", "17.6"},
         "T1=43.996; T2=74.253; k=80.000; T3=199.932; T4=132.536; \r; "},
        {1, 1, {{"Text_α", "45"}}, &Example2, {"14.9", "53.3", "143.6", "132.5", "5.9"},
         "T1=14.865; T2=53.315; k=80.000; T3=143.554; T4=132.536; \r; "},
        {4, 2, {{"Text_α", "90"}}, &Example2, {"44.0", "75.4", "35.0", "132.5", "14.0"},
         "T1=43.996; T2=75.398; k=13.800; T3=35.020; T4=132.536; \r; "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown[4].toStdString());
        RockAnchorWindow* w = openNew();
        ASSERT_TRUE(w);
        click(w, QStringLiteral("Option_岩石(%1)").arg(c.rock));
        click(w, QStringLiteral("Option_锚杆(%1)").arg(c.bar));
        typeAll(w, *c.inputs);
        // The changes must come after the whole set, otherwise the set would put its own α of 80
        // back.
        typeAll(w, c.changes);
        // An old trace must not pass for the new one, and the trace is compared as a whole.
        QApplication::clipboard()->clear();
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(results(w), c.shown);
        EXPECT_EQ(QApplication::clipboard()->text(), c.trace);
        EXPECT_TRUE(saving(w));
        // The increment happens here, and the identifier below uses the raised number.
        grab(w, QStringLiteral("FormE8_%1.png").arg(++n));
        const QString id = QStringLiteral("E8-%1").arg(n);
        saveToRecordBook(w, id);
    }
    // Two choices, the twelve inputs in the order of Example1, then the five results. Inputs are
    // stored as typed and results as shown, with one decimal.
    const FieldList expected = {
        {"岩石种类", "坚固的石灰石"}, {"钢锚杆形状", "螺纹钢"}, {"钢锚杆直径 d(cm)", "2.5"}, {"钢锚对地夹角α(度)", "60"},
        {"地锚孔直径 m(cm)", "10"}, {"岩石容重γ(kN/m3)", "25"}, {"混凝土抗压强度 P(MPa)", "20"},
        {"钢锚杆屈服强度 σ(MPa)", "235"}, {"钢锚杆深度 H(m)", "3"}, {"岩石破坏倒锥角 φ(度)", "90"},
        {"岩石抗剪强度τ1(kPa)", "150"}, {"混凝土与岩石结合强度 τ2(kPa)", "400"}, {"τ2安全系数 k2", "2"},
        {"整体使用安全系数 K", "2"}, {"岩石抗剪力 T1(kN)", "1859.1"}, {"混凝土与岩体结合力 T2(kN)", "163.2"},
        {"混凝土与钢锚结合力 T3(kN)", "439.5"}, {"钢锚抗拉力 T4(kN)", "72.1"}, {"地锚容许拉力 T(kN)", "36.0"}};
    long long seq = 0;
    EXPECT_EQ(storedFields("E8-1", &seq), expected);
    EXPECT_EQ(seq, 1);
    RecordBookWindow* b = openBook("E8-4");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->list1()->model()->rowCount(), 4);
    EXPECT_EQ(shownFields(b)["混凝土与钢锚结合力 T3(kN)"], "35.0");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
}

// Builds a complete record from Example1, reopens it, changes K and saves it again. Stored results
// must show at once, without a calculation.
TEST_F(RockAnchorWindowTest, AReopenedRecordShowsItsResultsAndIsRecalculated) {
    FieldList stored = {{"岩石种类", "坚固的石灰石"}, {"钢锚杆形状", "螺纹钢"}};
    const char* fields[] = {"钢锚杆直径 d(cm)", "钢锚对地夹角α(度)", "地锚孔直径 m(cm)", "岩石容重γ(kN/m3)",
                            "混凝土抗压强度 P(MPa)", "钢锚杆屈服强度 σ(MPa)", "钢锚杆深度 H(m)", "岩石破坏倒锥角 φ(度)",
                            "岩石抗剪强度τ1(kPa)", "混凝土与岩石结合强度 τ2(kPa)", "τ2安全系数 k2", "整体使用安全系数 K"};
    // Field names and values are paired by index, so the names above must keep the order of
    // Example1. A changed order would store values under wrong fields without any error here.
    for (std::size_t i = 0; i < 12; ++i) stored.emplace_back(fields[i], Example1[i].second);
    for (const auto& f : FieldList{{"岩石抗剪力 T1(kN)", "1859.1"}, {"混凝土与岩体结合力 T2(kN)", "163.2"},
                                   {"混凝土与钢锚结合力 T3(kN)", "439.5"}, {"钢锚抗拉力 T4(kN)", "72.1"},
                                   {"地锚容许拉力 T(kN)", "36.0"}})
        stored.push_back(f);
    addRecord(5, "R8", stored);
    RockAnchorWindow* w = recalculate("R8");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QRadioButton>(w, "Option_岩石(3)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option_锚杆(1)")->isChecked());
    // The recommended values are not in the record; they have to follow from the rock type that
    // was restored.
    EXPECT_EQ(text(w, "Label_τ1推荐值"), "150～200");
    for (const auto& [name, value] : Example1) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(results(w), (std::vector<QString>{"1859.1", "163.2", "439.5", "72.1", "36.0"}));
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "a");
    // A new identifier alone allows saving, because the stored results still match the inputs. The
    // change of K that follows breaks this match, and saving is off until the next calculation.
    EXPECT_TRUE(saving(w));
    typeAll(w, {{"Text_K", "4"}});
    EXPECT_TRUE(savingOff(w));
    calculate(w);
    // 72.097 / 4
    EXPECT_EQ(text(w, "Text_T"), "18.0");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    long long seq = 0;
    const FieldList saved = storedFields("R8a", &seq);
    EXPECT_EQ(seq, 5);
    // Still a single record: this button has replaced the opened one, with its new identifier R8a
    // and its old sequence number 5, and has not added a second.
    EXPECT_EQ(recordCount(), 1);
    ASSERT_EQ(saved.size(), 19u);
    // Index 13 is K, after two choices and eleven other inputs, and index 18 is the load, the last
    // field.
    EXPECT_EQ(saved[13].second, "4");
    EXPECT_EQ(saved[18].second, "18.0");
}

// Each case spoils one input of an otherwise valid set, so the message can come only from that
// check. The duplicate identifier is tried last with the unchanged set.
TEST_F(RockAnchorWindowTest, ChecksThroughTheWindowAndADuplicateIdentifier) {
    struct Case {
        Values changes;
        const char* message;
        const char* title;
        const char* focus;
    };
    // The values sit at or near the limits. α = 90.5 is too much, while 90 is accepted in the
    // worked examples. m = 2.5 equals d and is refused, so m must be greater. 25 times d is 62.5
    // cm, so H = 0.6 m falls short of 0.625 m. φ = 180 is refused as well, since it must be below
    // 180.
    const Case cases[] = {
        {{{"Text_α", "90.5"}}, " 钢锚杆对地夹角α不应大于90度 ", "参数错误", "Text_α"},
        {{{"Text_m", "2.5"}}, " 地锚孔直径 应大于 钢锚杆直径 ", "参数错误", "Text_m"},
        {{{"Text_h", "0.6"}}, "  钢锚杆深度 H 不应小于 钢锚杆直径d 的25倍 ", "参数错误", "Text_h"},
        {{{"Text_φ", "180"}}, " 岩石破坏倒锥角 φ应小于180度 ", "缺少参数", "Text_φ"},
        {{{"Text_K", "0.5"}}, " 请输入 整体使用安全系数 K ", "缺少参数", "Text_K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RockAnchorWindow* w = openNew();
        ASSERT_TRUE(w);
        click(w, "Option_岩石(3)");
        click(w, "Option_锚杆(1)");
        typeAll(w, Example1);
        typeAll(w, c.changes);
        // The helper calculates by itself and expects the result box empty, so nothing may be
        // calculated before it in this window.
        expectRefused(w, c.message, c.title, child(w, c.focus), "Text_T");
        w->Cmd放弃_Click(2);
        flush();
    }
    addRecord(1, "E8-1", {{"岩石种类", "砂岩"}});
    RockAnchorWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_岩石(3)");
    click(w, "Option_锚杆(1)");
    typeAll(w, Example1);
    calculate(w);
    expectDuplicateRefused(w, 2, "E8-1", " 不能有重复编号 ");
    // The existing record was added with a rock type only. A bar shape still without a value shows
    // that the refused save left it as it was.
    EXPECT_EQ(record(Table, "E8-1").at("钢锚杆形状"), std::nullopt);
}

}  // namespace
}  // namespace kesta::test

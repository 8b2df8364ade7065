// FormH1, the centrally loaded gin pole, on a real document: the two pages, the shape that shows
// the lattice or the tube boxes, the checks through the window, the worked examples with their
// colours and trace, the record (Null for the other shape's fields), the record book and the
// recalculation of a stored record.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/h/central_gin_pole_window.h"
#include "calc/h/h_windows_central.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::h::CentralGinPoleWindow;

// The table the fixture works on; stored records are read back from it to be compared field by
// field.
const char* const Table = "H1抱杆稳定";
using Values = std::vector<std::pair<const char*, const char*>>;

// Numbers of the square lattice example. They leave out support, material and fixing, which
// squareExample() chooses, and they include the boxes for lacing and bolts that LatticeBoxes does
// not list.
const Values SquareInputs = {{"Text_L", "1200"}, {"Text_g", "5"},      {"Text_K", "1.5"},    {"Text_a", "400"},
                             {"Text_Jx大", "40"}, {"Text_f", "9.4"},   {"Text_c大", "40"},   {"Text_J小主", "16"},
                             {"Text_Jx小", "40"}, {"Text_c小", "20"},  {"Text_J小斜", "2"},  {"Text_F斜", "3.5"},
                             {"Text_b", "40"},    {"Text_δ", "0.6"},   {"Text_n", "4"},      {"Text_d", "1.6"}};
// Results of SquareInputs. The shear stress is P1 / (n · πd² / 4) = 113.7 / (4 · 2.011) = 14.1,
// and the bearing stress is P1 / (n · d · δ) = 113.7 / (4 · 1.6 · 0.6) = 29.6. The second is over
// its 12.7, and the calculation still finishes and can be saved.
const Values SquareResults = {{"Text_p", "298.2"},      {"Text_P1", "113.7"},   {"Label_P临界1", "116.7"},
                              {"Text_P2", "4.2"},       {"Label_P临界2", "23.8"}, {"Text_σ剪", "14.1"},
                              {"Label_τ", "15.0"},      {"Text_σ压", "29.6"},   {"Label_σ", "12.7"}};
// Tube example: F = π · (30² − 28²) / 4 = 91.106 and J小 = π · (24⁴ − 22⁴) / 64 = 4787.0, the
// values found in the traces below. As a = 300 is less than L = 900, the pole tapers and its end
// section counts.
const Values TubeInputs = {{"Text_L", "900"},   {"Text_g", "2"},     {"Text_K", "1.3"},   {"Text_a", "300"},
                           {"Text_D外大", "30"}, {"Text_d内大", "28"}, {"Text_D外小", "24"}, {"Text_d内小", "22"}};
// Input boxes that show for the triangle and the square and hide for the tube; TubeBoxes behave
// the other way round. The tests check both lists, so that a change of shape cannot leave boxes of
// both kinds on the page.
const char* const LatticeBoxes[] = {"Text_Jx大", "Text_f", "Text_c大", "Text_J小主", "Text_Jx小", "Text_c小"};
const char* const TubeBoxes[] = {"Text_D外大", "Text_d内大", "Text_D外小", "Text_d内小"};
// Results that a tube does not have. They must stay empty after a tube calculation and when a tube
// record is reopened.
const char* const LatticeResults[] = {"Text_P1", "Text_P2", "Text_σ剪", "Text_σ压",
                                      "Label_P临界1", "Label_P临界2", "Label_τ", "Label_σ"};

// The record expected from the square example, in the order in which storedFields returns the
// fields. "<null>" stands for a Null field, so tests that store this list through addRecord leave
// those entries out first.
const FieldList SquareRecord = {
    {"抱杆截面形状", "正方形"},
    {"抱杆长度 L(cm)", "1200"},
    {"抱杆支撑方式", "上下端均铰支"},
    {"抱杆材料", "Q235碳素结构钢"},
    {"使用安全系数 K", "1.5"},
    {"最大截面抱杆长度 a(cm)", "400"},
    {"最大截面单根主材惯性矩 Jx大(cm4)", "40"},
    {"最大截面相邻主材轴心距 c大(cm)", "40"},
    {"单根主材截面积 F(cm2)", "9.4"},
    {"单根主材截面最小惯性矩 J'(cm4)", "16"},
    {"最小截面单根主材惯性矩 Jx小(cm4)", "40"},
    {"最小截面相邻主材轴心距 c小(cm)", "20"},
    {"最大截面圆管外径 D大(cm)", "<null>"},
    {"最大截面圆管内径 d大(cm)", "<null>"},
    {"最小截面圆管外径 D小(cm)", "<null>"},
    {"最小截面圆管内径 d小(cm)", "<null>"},
    {"抱杆自重 G(kN)", "5"},
    {"抱杆允许轴心压力(kN)", "298.2"},
    {"单根斜材截面最小惯性矩 J斜(cm4)", "2"},
    {"单根斜材截面积 F斜(cm2)", "3.5"},
    {"斜材节点间距 b(cm)", "40"},
    {"辅材固定方式", "焊接或多点铆接"},
    {"单根主材连接螺栓数 n", "4"},
    {"主材连接螺栓直径 d(cm)", "1.6"},
    {"抱杆主材厚度 δ(cm)", "0.6"},
    {"单根主材所受压力 P1(kN)", "113.7"},
    {"抱杆斜材所受压力 P2(kN)", "4.2"},
    {"主材连接螺栓剪应力(kN/cm2)", "14.1"},
    {"主材螺栓孔挤压应力(kN/cm2)", "29.6"},
    {"单根主材稳定许用压力(kN)", "116.7"},
    {"抱杆斜材稳定许用压力(kN)", "23.8"},
    {"主材连接螺栓剪切强度(kN/cm2)", "15.0"},
    {"主材螺栓孔挤压强度(kN/cm2)", "12.7"},
};

// The tube record: the 21 lattice fields Null.
FieldList tubeRecord(const char* material, const char* allowable) {
    // Starting from the square record keeps the field names and their order. The map then supplies
    // the tube's values, the support is carried over because both examples are pinned at both
    // ends, and everything else becomes "<null>". A field added to SquareRecord is thus expected
    // to be Null for a tube unless it is added to the map too.
    FieldList r = SquareRecord;
    const std::map<std::string, std::string> values = {
        {"抱杆截面形状", "圆管"},          {"抱杆长度 L(cm)", "900"},         {"抱杆材料", material},
        {"使用安全系数 K", "1.3"},         {"最大截面抱杆长度 a(cm)", "300"}, {"最大截面圆管外径 D大(cm)", "30"},
        {"最大截面圆管内径 d大(cm)", "28"}, {"最小截面圆管外径 D小(cm)", "24"}, {"最小截面圆管内径 d小(cm)", "22"},
        {"抱杆自重 G(kN)", "2"},           {"抱杆允许轴心压力(kN)", allowable}};
    for (auto& [name, value] : r) {
        auto it = values.find(name);
        value = it != values.end() ? it->second : (name == "抱杆支撑方式" ? value : "<null>");
    }
    return r;
}

// Fixture of the H1 tests. It adds the two ready examples, the clicks on shape and fixing, the
// test of which page is showing and a save under a given identifier. Most tests build an example,
// calculate, check the result page and then look at the record.
class CentralGinPoleWindowTest : public CalcFixture<CentralGinPoleWindow> {
protected:
    // The base class opens the window by this form and key, which is why the H1 window has to be
    // registered here.
    CentralGinPoleWindowTest()
        : CalcFixture({.form = "FormH1", .key = "H1", .table = Table,
                       .registerWindows = calc::h::registerCentralGinPoleWindow}) {}

    // Members: 0 is the triangle, 1 the square, which is chosen on opening, and 2 the tube.
    static void clickShape(QWidget* w, int member) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_形状(%1)").arg(member)), Qt::LeftButton);
    }
    // Members start at 1 here: 1 is welded or riveted at several points, 2 a single bolt. Neither
    // is chosen in a new window.
    static void clickFixing(QWidget* w, int member) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_连接(%1)").arg(member)), Qt::LeftButton);
    }
    // A failed choice ends this helper alone, and the test goes on; the list name in the message
    // tells which of the two boxes was meant.
    static void choose(QWidget* w, const char* list, const char* entry) {
        ASSERT_TRUE(child<calc::ChoiceList>(w, list)->choose(entry)) << list;
    }
    static void expectShown(QWidget* w, const Values& values) {
        for (const auto& [name, value] : values) EXPECT_EQ(text(w, name), value) << name;
    }
    static QColor textColour(QWidget* w, const char* name) {
        return child<QLineEdit>(w, name)->palette().color(QPalette::Text);
    }
    // Both pages and both buttons are looked at, so a switch that stops halfway, with both pages
    // or the wrong button showing, counts as neither the input page nor the result page.
    static bool onInputPage(QWidget* w) {
        return child(w, "Picture1")->isVisible() && !child(w, "Picture2")->isVisible() &&
               child(w, "Cmd计算")->isVisible() && !child(w, "Cmd_上一步")->isVisible();
    }
    static bool onResultPage(QWidget* w) {
        return !child(w, "Picture1")->isVisible() && child(w, "Picture2")->isVisible() &&
               !child(w, "Cmd计算")->isVisible() && child(w, "Cmd_上一步")->isVisible();
    }
    // The square example, welded, in Q235 pinned at both ends.
    CentralGinPoleWindow* squareExample() {
        // No shape is clicked, as the square is already chosen in a new window. Null is returned
        // when no window opens, and the callers assert on it.
        CentralGinPoleWindow* w = openNew();
        if (!w) return nullptr;
        choose(w, "Combo_支撑", "上下端均铰支");
        choose(w, "Combo_材料", "Q235碳素结构钢");
        clickFixing(w, 1);
        typeAll(w, SquareInputs);
        return w;
    }
    CentralGinPoleWindow* tubeExample(const char* material) {
        CentralGinPoleWindow* w = openNew();
        if (!w) return nullptr;
        // The shape comes first, because the tube boxes are hidden until the tube is chosen and
        // the values are typed into them afterwards.
        clickShape(w, 2);
        choose(w, "Combo_支撑", "上下端均铰支");
        choose(w, "Combo_材料", material);
        typeAll(w, TubeInputs);
        return w;
    }
    void save(CentralGinPoleWindow* w, int button, const QString& id) {
        // The identifier has to be in its box before the button is clicked. The pending events are
        // run afterwards, so that callers can check at once that the window has gone and the
        // record is there.
        w->identifierBox()->setText(id);
        QTest::mouseClick(w->saveButton(button), Qt::LeftButton);
        flush();
    }
};

TEST_F(CentralGinPoleWindowTest, OpensOnTheInputPageWithTheSquareChosen) {
    CentralGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "中心受压抱杆强度校核计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 610);
    EXPECT_TRUE(onInputPage(w));
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->SectionShape, "正方形");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_形状(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_形状(0)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_连接(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_连接(2)")->isChecked());
    EXPECT_EQ(w->ConnectionType, "");
    // The factors are zero until an entry is chosen. The lists open with nothing selected, so the
    // user has to choose both support and material before a calculation can pass.
    EXPECT_EQ(w->SupportFactor, 0.0f);
    EXPECT_EQ(w->PoleModulus, 0.0f);
    for (const char* list : {"Combo_支撑", "Combo_材料"}) EXPECT_EQ(child<QComboBox>(w, list)->currentIndex(), -1);
    for (const char* name : LatticeBoxes) EXPECT_TRUE(child(w, name)->isVisible()) << name;
    for (const char* name : TubeBoxes) EXPECT_FALSE(child(w, name)->isVisible()) << name;
    EXPECT_TRUE(child(w, "Picture_框架1")->isVisible());
    const std::pair<const char*, const char*> captions[] = {
        {"Option_形状(0)", "等边三角形"}, {"Option_形状(1)", "正方形"}, {"Option_形状(2)", "圆管"},
        {"Option_连接(1)", "焊接或多点铆接"}, {"Option_连接(2)", "单螺栓连接"}, {"Cmd计算", "进行计算 >>"},
        {"Cmd_上一步", "<< 上一步"}, {"Label_k", "( 已考虑材料安全系数1.6和使用安全系数)"},
        {"Frame_形状", "抱杆形状"}, {"Frame_最大截面", "抱杆中间最大截面"}, {"Frame_最小截面", "抱杆两头最小截面"},
        {"Label支撑", "抱杆上下端支撑方式:"}, {"Label安全系数", "材料强度安全系数: 1.6"},
        {"Labela", "等截面长度 a(cm):"}, {"LabelJ小主", "单根主材截面最小惯性矩 J'(cm4):"},
        {"LabelJ小斜", "单根斜材截面最小惯性矩 J斜(cm4):"}, {"Label连接", "辅材固定方式:"},
    };
    // Label_k has no value for the safety factor in it yet; a calculation rewrites it with the K
    // that was entered.
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    const QStringList lists = {"上端自由、下端嵌固", "上下端均铰支", "上端铰支、下端嵌固"};
    auto* support = child<QComboBox>(w, "Combo_支撑");
    for (int i = 0; i < lists.size(); ++i) EXPECT_EQ(support->itemText(i), lists[i]);
    // Typed text stops at 8 characters.
    type(child(w, "Text_L"), "1234567890");
    EXPECT_EQ(text(w, "Text_L"), "12345678");
}

TEST_F(CentralGinPoleWindowTest, SquareExampleShownSavedAndRecalculated) {
    CentralGinPoleWindow* w = squareExample();
    ASSERT_TRUE(w);
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(onResultPage(w));
    // Allowable load: λ = 67.758 gives φ = (3100 − 11.4 · 67.758) / 2841.776 = 0.819, P0 = φ ·
    // 23.5 · 37.6 / 1.6 − 5 / 2 = 449.8, and (449.8 − 2.5) / 1.5 = 298.2.
    expectShown(w, SquareResults);
    EXPECT_EQ(text(w, "Label_k"), "( 已考虑材料安全系数 1.6 和使用安全系数 1.5 )");
    // σ压 over 12.7 in red; the member forces under their allowables in black.
    EXPECT_EQ(textColour(w, "Text_σ压"), QColor(255, 0, 0));
    EXPECT_EQ(textColour(w, "Text_P1"), QColor(0, 0, 0));
    EXPECT_EQ(textColour(w, "Text_P2"), QColor(0, 0, 0));
    // The trace, each end-of-line item a carriage return without its NUL.
    const QString trace = QApplication::clipboard()->text();
    // Worked parts: F = 4 · 9.4 = 37.6; Jx大 = 4 · (40 + 9.4 · 20²) = 15200; L斜 = √(20² + 40²) =
    // 44.721. β斜 stays 0 because the lacing has λ = 118.3, beyond 100, where φ = 6480 / λ² needs
    // no β.
    EXPECT_EQ(trace,
              "F=37.600; Jx大=15200.000; Jx小=3920.000; μ1=1.081; λ=67.758; β=2841.776; λ主材=61.319; "
              "β主材=2841.132; L斜=44.721; λ斜材=118.322; β斜=0.000; \r; \r; ");
    EXPECT_FALSE(trace.contains(QChar(0)));
    // The trace has been handed to the clipboard, and the box that collected it is empty again, so
    // the next calculation starts a fresh one.
    EXPECT_EQ(w->traceBox()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormH1_square.png");
    // "<< 上一步" shows the inputs again and keeps the results and saving.
    QTest::mouseClick(child<QPushButton>(w, "Cmd_上一步"), Qt::LeftButton);
    EXPECT_TRUE(onInputPage(w));
    EXPECT_EQ(text(w, "Text_p"), "298.2");
    EXPECT_TRUE(saving(w));
    grab(w, "FormH1_inputs.png");
    save(w, 2, "H1 方");
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("H1 方", &seq), SquareRecord);
    EXPECT_EQ(seq, 1);
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "H1 方");
    const std::map<QString, QString> listed = shownFields(b);
    EXPECT_EQ(listed.at("抱杆允许轴心压力(kN)"), "298.2");
    EXPECT_EQ(listed.at("主材螺栓孔挤压应力(kN/cm2)"), "29.6");
    b->close();
    flush();

    // The recalculation: inputs, choices and stored results back, on the input page, no saving.
    w = recalculate("H1 方");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "中心受压抱杆强度校核计算 - " + path + " - H1 方");
    EXPECT_EQ(text(w, "Text编号"), "H1 方");
    EXPECT_TRUE(onInputPage(w));
    EXPECT_TRUE(savingOff(w));
    expectShown(w, SquareInputs);
    // The stored results come back beside the inputs although saving is off. They are what the
    // record holds and not a new calculation.
    expectShown(w, SquareResults);
    EXPECT_EQ(w->ConnectionType, "焊接或多点铆接");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_连接(1)")->isChecked());
    // Strength and support factor are not in the record. They are found again from the stored
    // names of material and support, without which the recalculation below could not run.
    EXPECT_EQ(w->PoleStrength, 23.5);
    EXPECT_EQ(w->SupportFactor, 1.05f);
    // Another fixing method: the main member and the lacing member take half their slenderness.
    clickFixing(w, 2);
    // A result that rested on the old fixing is cleared at the click, before anything is
    // calculated.
    EXPECT_EQ(text(w, "Label_P临界1"), "");
    calculate(w);
    EXPECT_EQ(text(w, "Label_P临界1"), "129.6");
    // With half its slenderness the lacing member has λ = 59.2 instead of 118.3 and moves from
    // 6480 / λ² to the formula for λ up to 100, so its allowable rises from 23.8 to 43.9. P1
    // depends on the load of the whole pole and stays 113.7.
    EXPECT_EQ(text(w, "Label_P临界2"), "43.9");
    EXPECT_EQ(text(w, "Text_P1"), "113.7");
    save(w, 3, "H1 方");
    EXPECT_FALSE(shown());
    // Saved under its own identifier, the record is replaced: there is still one, with its old
    // sequence number and the new fixing.
    EXPECT_EQ(recordCount(), 1);
    const StoredRecord stored = record("H1 方");
    EXPECT_EQ(stored.at("序号"), "1");
    EXPECT_EQ(stored.at("辅材固定方式"), "单螺栓连接");
    EXPECT_EQ(stored.at("单根主材稳定许用压力(kN)"), "129.6");
}

// Each member force takes its own colour: red over its own allowable, black under it, whatever
// the other member shows. The square example (P0 = 449.8, P1 = (P0 + G) / 4 = 113.7), Q235
// welded, P临界 = φ · 23.5 · F / 1.6 with φ = (3100 − 11.4λ) / β for λ ≤ 100, 6480 / λ² beyond:
// - b = 50: λ主材 = 2 · 50 / √(16 / 9.4) = 76.63, β = 2893.7, φ = 0.7694, P临界1 = 106.2 < P1;
//   L斜 = √(25² + 40²) = 47.17, P2 = 0.4 · 9.4 · 47.17 / 40 = 4.4, λ斜材 = 2 · 47.17 / √(2 / 3.5)
//   = 124.8, φ = 0.4160, P临界2 = 0.4160 · 23.5 · 3.5 / 1.6 = 21.4 > P2.
// - F斜 = 0.3: P临界1 116.7 > P1; λ斜材 = 2 · 44.72 / √(2 / 0.3) = 34.64, β = 2906.2, φ = 0.9308,
//   P临界2 = 0.9308 · 23.5 · 0.3 / 1.6 = 4.1 < P2 = 0.4 · 9.4 · 44.72 / 40 = 4.2.
TEST_F(CentralGinPoleWindowTest, EachMemberForceIsRedOnlyOverItsOwnAllowable) {
    // One input is changed from the square example, and the results it should move are listed with
    // the colour of each force. The two rows mirror each other, so a window that coloured both
    // forces by a single comparison would fail one of them.
    struct Case {
        const char* box;
        const char* value;
        Values shown;
        bool p1Red, p2Red;
    };
    const Case cases[] = {
        {"Text_b", "50", {{"Text_P1", "113.7"}, {"Label_P临界1", "106.2"}, {"Text_P2", "4.4"}, {"Label_P临界2", "21.4"}},
         true, false},
        {"Text_F斜", "0.3", {{"Text_P1", "113.7"}, {"Label_P临界1", "116.7"}, {"Text_P2", "4.2"}, {"Label_P临界2", "4.1"}},
         false, true},
    };
    const QColor red(255, 0, 0), black(0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        CentralGinPoleWindow* w = squareExample();
        ASSERT_TRUE(w);
        typeAll(w, {{c.box, c.value}});
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        ASSERT_TRUE(onResultPage(w));
        expectShown(w, c.shown);
        EXPECT_EQ(textColour(w, "Text_P1"), c.p1Red ? red : black);
        EXPECT_EQ(textColour(w, "Text_P2"), c.p2Red ? red : black);
        w->close();
        flush();
    }
}

TEST_F(CentralGinPoleWindowTest, TubeExamplesStoreNullForTheLattice) {
    const struct {
        const char* material;
        const char* allowable;
        const char* trace;
    } cases[] = {
        {"LY12铝合金", "231.7",
         "F=91.106; Jx大=9588.926; Jx小=4787.002; μ1=1.043; λ=96.114; β=0.000; λ主材=0.000; β主材=0.000; "
         "L斜=0.000; λ斜材=0.000; β斜=0.000; \r; \r; "},
        {"Q235碳素结构钢", "651.5",
         "F=91.106; Jx大=9588.926; Jx小=4787.002; μ1=1.043; λ=96.114; β=3158.966; λ主材=0.000; β主材=0.000; "
         "L斜=0.000; λ斜材=0.000; β斜=0.000; \r; \r; "},
    };
    // Both rows have the same tube, and the same F, J, μ1 and λ. The material alone changes φ:
    // LY12 takes 1640 / λ² = 0.1775 and needs no β, while Q235 uses β = 3158.966. The allowable
    // load goes from 231.7 to 651.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        CentralGinPoleWindow* w = tubeExample(c.material);
        ASSERT_TRUE(w);
        for (const char* name : LatticeBoxes) EXPECT_FALSE(child(w, name)->isVisible()) << name;
        for (const char* name : TubeBoxes) EXPECT_TRUE(child(w, name)->isVisible()) << name;
        EXPECT_FALSE(child(w, "Picture_框架1")->isVisible());
        QApplication::clipboard()->clear();
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_TRUE(onResultPage(w));
        EXPECT_EQ(text(w, "Text_p"), c.allowable);
        EXPECT_EQ(text(w, "Label_k"), "( 已考虑材料安全系数 1.6 和使用安全系数 1.3 )");
        EXPECT_FALSE(child(w, "Picture_框架2")->isVisible());
        // The lattice results stay empty instead of showing 0.0, and the matching trace items read
        // 0.000 because those steps are not taken for a tube.
        for (const char* name : LatticeResults) EXPECT_EQ(text(w, name), "") << name;
        EXPECT_EQ(QApplication::clipboard()->text(), c.trace);
        grab(w, QStringLiteral("FormH1_tube_%1.png").arg(c.allowable));
        // The allowable load differs between the rows, so it serves to keep the picture names and
        // the identifiers apart in the same document.
        save(w, 3, QStringLiteral("H1 管 %1").arg(c.allowable));
        EXPECT_FALSE(shown());
        EXPECT_EQ(storedFields(QStringLiteral("H1 管 %1").arg(c.allowable).toStdString()), tubeRecord(c.material, c.allowable));
    }
}

TEST_F(CentralGinPoleWindowTest, TubesWithoutMaterialEndWithTheRunTimeMessage) {
    const Values cases[] = {
        {{"Text_d内大", "30"}},                         // equal middle diameters: no area
        {{"Text_d内大", "32"}, {"Text_d内小", "26"}},  // inner above outer at both sections
    };
    // The second row also has an end section without material, and yet the run-time message is
    // expected rather than the message about the end's inner diameter, which
    // ChecksThroughTheWindow gets when the middle section is sound.
    for (const Values& change : cases) {
        CentralGinPoleWindow* w = tubeExample("Q235碳素结构钢");
        ASSERT_TRUE(w);
        typeAll(w, change);
        dialogs->messages.clear();
        calculate(w);
        // This must be a fatal assertion, since the lines below read messages[0], which does not
        // exist if nothing was reported.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "数据有误,无法继续计算!");
        EXPECT_EQ(dialogs->messages[0].title, "参数错误");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        // The page turns when a calculation succeeds. After a failure the user stays with the
        // inputs, no result is shown and nothing can be saved.
        EXPECT_TRUE(onInputPage(w));
        EXPECT_EQ(text(w, "Text_p"), "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

// A pole of one section over its whole length (a = L) has μ1 = 1 without looking at its ends, so
// an end section without material does not matter: the tube of the example in LY12 with a = 900
// and an end inner diameter of 26 (above the outer 24) or 24. F总 = π·(30² − 28²)/4 = 91.106,
// J大 = π·(30⁴ − 28⁴)/64 = 9588.926, r = √(J大/F总) = 10.259, λ = 1.05·900/r = 92.113, φ =
// 1640/λ² = 0.19329, P0 = φ·30·F总/1.6 − 1 = 329.18, [P] = (P0 − 1)/1.3 = 252.4.
TEST_F(CentralGinPoleWindowTest, ATubeOfOneSectionTakesMu1WithoutItsEnds) {
    const struct {
        const char* inner;
        const char* Jsmall;
    } cases[] = {{"26", "-6145.741"}, {"24", "0.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        CentralGinPoleWindow* w = tubeExample("LY12铝合金");
        ASSERT_TRUE(w);
        typeAll(w, {{"Text_a", "900"}, {"Text_d内小", c.inner}});
        QApplication::clipboard()->clear();
        dialogs->messages.clear();
        calculate(w);
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_TRUE(onResultPage(w));
        EXPECT_EQ(text(w, "Text_p"), "252.4");
        EXPECT_TRUE(saving(w));
        // Only the start of the trace is compared, down to the last item that matters here. It
        // shows that J小 was worked out, as −6145.741 or 0, and that μ1 is 1 all the same, so the
        // end section had no effect on λ.
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
            QStringLiteral("F=91.106; Jx大=9588.926; Jx小=%1; μ1=1.000; λ=92.113; β=0.000; ").arg(c.Jsmall)));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(CentralGinPoleWindowTest, ChecksThroughTheWindow) {
    struct Case {
        // The numbers in change are set over the square example after the shape has been clicked.
        // noFixing leaves both fixing buttons off, which is how the row for the fixing check gets
        // its message.
        int shape;  // Option_形状 member
        Values change;
        bool noFixing;
        const char* message;
        const char* title;
        const char* focus;  // "": the focus stays on the compute button
    };
    const Case cases[] = {
        {1, {{"Text_g", ""}}, false, " 请输入: 抱杆自重 G(kN) ", "缺少参数", "Text_g"},
        {1, {{"Text_K", "0.99"}}, false, " 请输入 使用安全系数 K ", "缺少参数", "Text_K"},
        {1, {{"Text_a", "1200.01"}}, false, " 最大截面所占抱杆长度 不应大于 抱杆总长度 ", "参数错误", "Text_a"},
        {1, {{"Text_c小", "41"}}, false, " 小截面相邻主材轴心距 不应大于 大截面相邻主材轴心距  ", "参数错误", "Text_c小"},
        {1, {}, true, " 请选择: 主材连接螺栓固定方式 ", "缺少参数", ""},
        {2, {{"Text_D外大", "30"}, {"Text_d内大", "28"}, {"Text_D外小", "31"}, {"Text_d内小", "22"}}, false,
         " 小截面圆管外径 不应大于 大截面圆管外径 ", "缺少参数", "Text_D外小"},
        {2, {}, false, " 请输入 大截面圆管外径 D(cm) ", "缺少参数", "Text_D外大"},
        // A tube end without material while the pole tapers (a < L): no length coefficient.
        {2, {{"Text_D外大", "30"}, {"Text_d内大", "28"}, {"Text_D外小", "24"}, {"Text_d内小", "26"}}, false,
         " 小截面圆管内径 应小于 小截面圆管外径 ", "参数错误", "Text_d内小"},
        {2, {{"Text_D外大", "30"}, {"Text_d内大", "28"}, {"Text_D外小", "24"}, {"Text_d内小", "24"}}, false,
         " 小截面圆管内径 应小于 小截面圆管外径 ", "参数错误", "Text_d内小"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CentralGinPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        choose(w, "Combo_支撑", "上下端均铰支");
        choose(w, "Combo_材料", "Q235碳素结构钢");
        if (!c.noFixing) clickFixing(w, 1);
        // The values are set directly, without typing or moving the focus, so the boxes hold
        // exactly the row's texts whichever shape is showing.
        for (const auto& [name, value] : SquareInputs) child<QLineEdit>(w, name)->setText(value);
        clickShape(w, c.shape);
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        // The checks show their message with an OK button only.
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        EXPECT_TRUE(onInputPage(w));
        EXPECT_EQ(text(w, "Text_p"), "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
    // Without a support and a material, the support is asked for first, then the material.
    CentralGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    // G is the one number filled in. L, K and the others are empty and still not asked for, so
    // support and material are checked before them.
    child<QLineEdit>(w, "Text_g")->setText("5");
    for (const char* expected : {" 请选择 抱杆上下端支撑方式 ", " 请选择 抱杆材料 "}) {
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, expected);
        EXPECT_EQ(QApplication::focusWidget(),
                  child(w, std::string(expected).find("支撑") != std::string::npos ? "Combo_支撑" : "Combo_材料"));
        // This moves the loop on: the first pass is asked for the support and then chooses it, so
        // the second pass gets as far as the material.
        choose(w, "Combo_支撑", "上端自由、下端嵌固");
    }
    EXPECT_EQ(w->SupportFactor, 2.1f);
}

TEST_F(CentralGinPoleWindowTest, ShapesHideAndShowTheirBoxesKeepingTheValues) {
    CentralGinPoleWindow* w = squareExample();
    ASSERT_TRUE(w);
    // Results are needed first, so that the first change of shape has something to clear and
    // saving to switch off.
    calculate(w);
    QTest::mouseClick(child<QPushButton>(w, "Cmd_上一步"), Qt::LeftButton);
    EXPECT_TRUE(saving(w));
    const struct {
        int member;
        const char* shape;
        bool lattice;
    } cases[] = {{2, "圆管", false}, {0, "等边三角形", true}, {2, "圆管", false}, {1, "正方形", true}};
    // The order goes from the square to the tube, and from there to each of the two lattice
    // shapes, so hiding and showing are both tried twice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        clickShape(w, c.member);
        EXPECT_EQ(w->SectionShape, c.shape);
        for (const char* name : LatticeBoxes) EXPECT_EQ(child(w, name)->isVisible(), c.lattice) << name;
        for (const char* name : TubeBoxes) EXPECT_EQ(child(w, name)->isVisible(), !c.lattice) << name;
        EXPECT_EQ(child(w, "Picture_框架1")->isVisible(), c.lattice);
        for (const char* name : {"Text_L", "Text_g", "Text_K", "Text_a", "Combo_支撑", "Combo_材料"})
            EXPECT_TRUE(child(w, name)->isVisible()) << name;
        // Values in hidden boxes are kept, so a user who looks at another shape and comes back
        // does not have to type them again.
        expectShown(w, SquareInputs);
        EXPECT_EQ(text(w, "Text_p"), "");
        EXPECT_TRUE(savingOff(w));
    }
}

TEST_F(CentralGinPoleWindowTest, SketchLabelsLightWhileTheirBoxHasTheFocus) {
    CentralGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // Which label lights depends on the shape as well as on the box: for the square both distances
    // c light Label_c2, for the triangle Label_c1. For the tube the diameters of the middle
    // section go with Label_d2 and those of the end with Label_d1.
    const struct {
        int shape;
        const char* box;
        const char* lit;      // red while the box has the focus
        const char* unlit;    // stays blue
    } cases[] = {
        {1, "Text_c大", "Label_c2", "Label_c1"}, {1, "Text_c小", "Label_c2", "Label_c1"},
        {0, "Text_c大", "Label_c1", "Label_c2"}, {0, "Text_c小", "Label_c1", "Label_c2"},
        {1, "Text_L", "Label_L", "Label_a"},     {1, "Text_a", "Label_a", "Label_L"},
        {2, "Text_D外大", "Label_d2", "Label_d1"}, {2, "Text_d内小", "Label_d1", "Label_d2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // A hidden box cannot take the focus, so the shape that shows it is chosen before
        // setFocus().
        clickShape(w, c.shape);
        child(w, c.box)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(child(w, c.lit)->palette().color(QPalette::WindowText), red);
        EXPECT_EQ(child(w, c.unlit)->palette().color(QPalette::WindowText), blue);
        // Moving the focus to the identifier, which has no label in these rows, must turn the
        // label blue again.
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(child(w, c.lit)->palette().color(QPalette::WindowText), blue);
    }
}

TEST_F(CentralGinPoleWindowTest, DuplicateIdentifierStoresNothing) {
    CentralGinPoleWindow* w = squareExample();
    ASSERT_TRUE(w);
    calculate(w);
    save(w, 3, "H1 一");
    ASSERT_EQ(recordCount(), 1);
    w = squareExample();
    ASSERT_TRUE(w);
    calculate(w);
    // The identifier differs from the stored one in the case of its letter, h1 against H1, and
    // still counts as a duplicate.
    expectDuplicateRefused(w, 2, "h1 一", " 不能有重复编号 ");
    // Saving stays on after the refusal, so the user can enter another identifier without
    // calculating again.
    EXPECT_TRUE(saving(w));
    EXPECT_EQ(storedFields("H1 一"), SquareRecord);
}

TEST_F(CentralGinPoleWindowTest, TubeRecordReopensWithoutLatticeValues) {
    FieldList stored;
    // Null fields are left out, because "<null>" is a mark for comparing and would otherwise be
    // stored as text. The load 700.0 is deliberately not what a calculation gives, 710.6, so the
    // two can be told apart.
    for (const auto& [name, value] : tubeRecord("16Mn合金钢", "700.0"))
        if (value != "<null>") stored.emplace_back(name, value);
    addRecord(4, "T1", stored);
    CentralGinPoleWindow* w = recalculate("T1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(onInputPage(w));
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->SectionShape, "圆管");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_形状(2)")->isChecked());
    expectShown(w, TubeInputs);
    EXPECT_EQ(text(w, "Combo_材料"), "16Mn合金钢");
    EXPECT_EQ(w->PoleStrength, 34.5);
    // The stored 700.0 is shown, which proves that reopening reads the result from the record and
    // does not calculate it.
    EXPECT_EQ(text(w, "Text_p"), "700.0");
    for (const char* name : LatticeBoxes) EXPECT_EQ(text(w, name), "") << name;
    for (const char* name : LatticeResults) EXPECT_EQ(text(w, name), "") << name;
    EXPECT_FALSE(child<QRadioButton>(w, "Option_连接(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_连接(2)")->isChecked());
    // Recalculated and saved into the same record.
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // 16Mn at λ 96.114: β = 3770 + 790 · 0.6114 = 4253.01, φ = 0.47127, (φ·34.5·91.106/1.6 − 2)/1.3.
    long long seq = 0;
    EXPECT_EQ(storedFields("T1", &seq), tubeRecord("16Mn合金钢", "710.6"));
    // The record was stored with sequence number 4 and keeps it when it is saved again.
    EXPECT_EQ(seq, 4);
}

// Stored texts that are no entry of their choice count as not chosen, so their checks speak.
TEST_F(CentralGinPoleWindowTest, StoredChoicesThatAreNoEntryCountAsNotChosen) {
    // Each row spoils one choice of the complete square record with a text the window does not
    // offer. The other fields stay valid, so the message expected can come from that choice alone.
    const struct {
        const char* field;
        const char* stored;
        const char* message;
    } cases[] = {
        {"抱杆材料", "Q345钢", " 请选择 抱杆材料 "},
        {"抱杆支撑方式", "两端嵌固", " 请选择 抱杆上下端支撑方式 "},
        {"抱杆截面形状", "六边形", " 请选择 抱杆截面形状 "},
        {"辅材固定方式", "铆接", " 请选择: 主材连接螺栓固定方式 "},
    };
    int seq = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        FieldList stored;
        for (const auto& [name, value] : SquareRecord)
            if (value != "<null>") stored.emplace_back(name, name == c.field ? c.stored : value);
        // Records of earlier rows stay in the document, so each row needs an identifier and a
        // sequence number of its own.
        const std::string id = "U" + std::to_string(++seq);
        addRecord(seq, id, stored);
        CentralGinPoleWindow* w = recalculate(QString::fromStdString(id));
        ASSERT_TRUE(w);
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

// A lattice record edited into a tube keeps nothing of the lattice.
TEST_F(CentralGinPoleWindowTest, ALatticeRecordEditedIntoATubeNullsTheLatticeFields) {
    FieldList stored;
    for (const auto& [name, value] : SquareRecord)
        if (value != "<null>") stored.emplace_back(name, value);
    addRecord(2, "E1", stored);
    CentralGinPoleWindow* w = recalculate("E1");
    ASSERT_TRUE(w);
    // The record's lattice values are loaded at this point and hidden by the click. The support is
    // not chosen again and comes from the record, while the material must change to LY12 to match
    // the expected 231.7.
    clickShape(w, 2);
    choose(w, "Combo_材料", "LY12铝合金");
    typeAll(w, TubeInputs);
    calculate(w);
    EXPECT_EQ(text(w, "Text_p"), "231.7");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // Comparing the whole record shows that the lattice inputs and results stored before were set
    // to Null and not left beside the tube's values.
    EXPECT_EQ(storedFields("E1"), tubeRecord("LY12铝合金", "231.7"));
    EXPECT_EQ(recordCount(), 1);
}

}  // namespace
}  // namespace kesta::test

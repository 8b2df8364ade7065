// FormG2, the shoring of a square shallow pit, on a real document: the window as it opens with
// three walings and braces, the choices that rebuild the grid and switch the sketches and brace
// inputs, the checks through the window, the worked example with its trace and record, the
// unbraced case in red that cannot be saved, four walings, and the recalculation.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/g/g_windows_pit_support.h"
#include "calc/g/pit_shoring_window.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::g::PitShoringWindow;

// Used for the fixture and for opening the table directly, where the type of a stored value is
// checked.
const char* const Table = "G2方坑挡土板";
using Values = std::vector<std::pair<const char*, const char*>>;

// The worked example in tab order (the choices stay at their defaults: braces, three walings).
const Values Example = {{"Text_A檩", "20"}, {"Text_W檩", "100"}, {"Text_σ檩", "17"}, {"Text_W板", "200"},
                        {"Text_σ板", "1.5"}, {"Text_A撑", "10"}, {"Text_σ撑", "17"}, {"Text_J撑", "50"},
                        {"Text_γ", "18"},   {"Text_b", "3"},    {"Text_L(1)", "1"}, {"Text_L(2)", "1"},
                        {"Text_L(3)", "1"}};
// Compared character by character, including the blank before the equals sign of 围檩σ4. The values
// for the fourth waling are written as zero when there are only three. H is the sum of the three
// heights, 1 + 1 + 1.
const char* const ExampleTrace =
    "H=3.000; X=0.600; \r; "
    "围檩P1=12.000; 围檩P2=16.500; 围檩P3=20.640; 围檩P4=0.000; \r; "
    "围檩σ1=4.275; 围檩σ2=5.878; 围檩σ3=7.353; 围檩σ4 =0.000; \r; "
    "斜撑N1=12.728; 斜撑N2=17.501; 斜撑N3=21.892; 斜撑N4=0.000; \r; "
    "斜撑σ1=1.972; 斜撑σ2=2.711; 斜撑σ3=3.391; 斜撑σ4=0.000; \r; "
    "板σ1=0.750; 板σ2=0.844; 板σ3=1.406; 板σ4=0.000; \r; ";

const FieldList ExampleRecord = {
    {"基础边长 B(m)", "3"},
    {"有无斜撑", "有"},
    {"围檩道数", "3"},
    {"L1(m)", "1"},
    {"L2(m)", "1"},
    {"L3(m)", "1"},
    {"L4(m)", "<null>"},
    {"围檩截面积 A檩(cm2)", "20"},
    {"围檩许用应力 σ檩(kN/cm2)", "17"},
    {"围檩抗弯模量 W檩(cm3)", "100"},
    {"1米宽挡土板抗弯模量 W板(cm3)", "200"},
    {"挡土板许用应力 σ板(kN/cm2)", "1.5"},
    {"土容重 γ(kN/m3)", "18"},
    {"斜撑截面积 A撑(cm2)", "10"},
    {"斜撑截面最小惯性矩 J撑(cm4)", "50"},
    {"斜撑许用压应力 σ撑(kN/cm2)", "17"},
    {"围檩σ1(kN/cm2)", "4.3"},
    {"围檩σ2(kN/cm2)", "5.9"},
    {"围檩σ3(kN/cm2)", "7.4"},
    {"围檩σ4(kN/cm2)", "<null>"},
    {"挡土板σ1(kN/cm2)", "0.8"},
    {"挡土板σ2(kN/cm2)", "0.8"},
    {"挡土板σ3(kN/cm2)", "1.4"},
    {"挡土板σ4(kN/cm2)", "<null>"},
    {"斜撑σ1(kN/cm2)", "2.0"},
    {"斜撑σ2(kN/cm2)", "2.7"},
    {"斜撑σ3(kN/cm2)", "3.4"},
    {"斜撑σ4(kN/cm2)", "<null>"},
};

// Black for a stress within its allowable value, red for one above it.
const QColor Black(0, 0, 0), Red(255, 0, 0);

class PitShoringWindowTest : public CalcFixture<PitShoringWindow> {
protected:
    PitShoringWindowTest()
        : CalcFixture({.form = "FormG2", .key = "G2", .table = Table,
                       .registerWindows = calc::g::registerPitShoringWindow}) {}

    // Sends a mouse click, so the button's reaction (rebuilding the grid, switching sketches and
    // boxes) takes place as for a user.
    static void click(PitShoringWindow* w, const QString& button) {
        QTest::mouseClick(child<QRadioButton>(w, button), Qt::LeftButton);
    }
    // The grid's result rows as texts, row by row.
    static std::vector<std::vector<QString>> cells(PitShoringWindow* w) {
        std::vector<std::vector<QString>> out;
        ui::FlexGrid* g = w->grid();
        // Row 0 and column 0 hold the headings and are skipped, so element [0][0] of the answer is
        // the cell (1, 1) of the grid.
        for (int r = 1; r < g->rows(); ++r) {
            std::vector<QString> row;
            for (int c = 1; c < g->cols(); ++c) row.push_back(g->text(r, c));
            out.push_back(row);
        }
        return out;
    }
    // Has the same layout as cells(), so texts and colours can be compared position by position.
    static std::vector<std::vector<QColor>> colours(PitShoringWindow* w) {
        std::vector<std::vector<QColor>> out;
        ui::FlexGrid* g = w->grid();
        for (int r = 1; r < g->rows(); ++r) {
            std::vector<QColor> row;
            for (int c = 1; c < g->cols(); ++c) row.push_back(g->textColour(r, c));
            out.push_back(row);
        }
        return out;
    }
    PitShoringWindow* computedExample() {
        PitShoringWindow* w = openNew();
        // Returns null instead of asserting, because the ASSERT macros work only in functions
        // without a return value. The caller asserts on the pointer.
        if (!w) return nullptr;
        // Only the boxes are filled; the brace and waling choices stay as the window opens with
        // them.
        typeAll(w, Example);
        calculate(w);
        return w;
    }
};

TEST_F(PitShoringWindowTest, OpensWithThreeWalingsAndBraces) {
    PitShoringWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "松软粘土中方形浅基础坑挡土计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 510);
    EXPECT_EQ(w->braces(), "有");
    // The option index is not the count: Option_围檩(1) stands for three walings and Option_围檩(2)
    // for four.
    EXPECT_EQ(w->walings(), 3);
    EXPECT_TRUE(child<QRadioButton>(w, "Option_斜撑(1)")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "Option_斜撑(0)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option_围檩(1)")->isChecked());
    const std::pair<const char*, const char*> captions[] = {
        {"Label有无斜撑", "有无斜撑:"}, {"Label围檩道数", "围檩道数:"}, {"Option_斜撑(1)", "有"},
        {"Option_斜撑(0)", "无"}, {"Option_围檩(1)", "3"}, {"Option_围檩(2)", "4"},
        {"LabelA檩", "围檩截面积 A檩(cm2):"}, {"LabelW板", "1米宽挡土板抗弯模量 W板(cm3):"},
        {"Label_J撑", "斜撑截面最小惯性矩 J撑(cm4):"}, {"LabelB", "基础边长 B(m):"}, {"LabelL4", "L4(m):"},
        {"Label16(1)", "L1(m):"}, {"Cmd计算", "进行计算"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // Two independent pairs of sketches: Picture1 and Picture2 follow the number of walings,
    // Picture4 and Picture3 the presence of braces. One of each pair is visible here.
    EXPECT_TRUE(child(w, "Picture1")->isVisible());
    EXPECT_FALSE(child(w, "Picture2")->isVisible());
    EXPECT_FALSE(child(w, "Picture3")->isVisible());
    EXPECT_TRUE(child(w, "Picture4")->isVisible());
    // The fourth height is hidden together with its caption while there are three walings.
    EXPECT_FALSE(child(w, "Text_L(4)")->isVisible());
    EXPECT_FALSE(child(w, "LabelL4")->isVisible());
    ui::FlexGrid* g = w->grid();
    // One heading row plus the rows for waling, sheeting and brace stress; one heading column plus
    // one column for each waling.
    ASSERT_EQ(g->rows(), 4);
    ASSERT_EQ(g->cols(), 4);
    EXPECT_EQ(g->text(0, 1), "第1道");
    EXPECT_EQ(g->text(0, 3), "第3道");
    EXPECT_EQ(g->text(1, 0), "围檩承受最大应力σ(kN/cm2)");
    EXPECT_EQ(g->text(2, 0), "挡土板承受最大应力σ(kN/cm2)");
    EXPECT_EQ(g->text(3, 0), "斜撑稳定压应力σ(kN/cm2)");
    EXPECT_EQ(g->columnWidth(0), 2700 / 15);
    // Integer division, so the expected width is 73.
    EXPECT_EQ(g->columnWidth(1), 1100 / 15);
    EXPECT_TRUE(savingOff(w));
    const QStringList order = {"Text编号",       "Text_A檩",       "Text_W檩",  "Text_σ檩",  "Text_W板",
                               "Text_σ板",       "Text_A撑",       "Text_σ撑",  "Text_J撑",  "Text_γ",
                               "Text_b",         "Option_斜撑(1)", "Option_斜撑(0)", "Option_围檩(1)", "Option_围檩(2)",
                               "Text_L(1)",      "Text_L(2)",      "Text_L(3)", "Text_L(4)", "Cmd计算"};
    // Text_L(4) is in the list although it is hidden at this point, so its place in the chain is
    // fixed before four walings are chosen.
    EXPECT_EQ(tabReach(w, order), order);
    // The letters of the sketches light while their box has the focus.
    QLabel* b1 = child<QLabel>(child(w, "Picture1"), "Label_b1");
    QLabel* l21 = child<QLabel>(child(w, "Picture1"), "Label_L21");
    ASSERT_TRUE(b1 && l21);
    child(w, "Text_b")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(b1->palette().color(QPalette::WindowText), Red);
    child(w, "Text_L(2)")->setFocus();
    // The earlier letter must go back to blue when the focus moves on, so only the letters of the
    // current box are lit.
    QApplication::processEvents();
    EXPECT_EQ(b1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(l21->palette().color(QPalette::WindowText), Red);
}

TEST_F(PitShoringWindowTest, TheExampleWithItsTraceRecordAndRecordBook) {
    PitShoringWindow* w = computedExample();
    ASSERT_TRUE(w);
    // The local name hides the fixture's shown() within this test. The rows are waling, sheeting
    // and brace stress; 0.750 and 0.844 both appear as 0.8.
    const std::vector<std::vector<QString>> shown = {{"4.3", "5.9", "7.4"}, {"0.8", "0.8", "1.4"}, {"2.0", "2.7", "3.4"}};
    EXPECT_EQ(cells(w), shown);
    // Every stress is within its limit: at most 7.4 against 17, 1.4 against 1.5 and 3.4 against
    // 17. Therefore nothing is red and saving is on.
    for (const auto& row : colours(w))
        for (const QColor& c : row) EXPECT_EQ(c, Black);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), ExampleTrace);
    EXPECT_TRUE(saving(w));
    grab(w, "FormG2_example");
    w->identifierBox()->setText("G2-1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    // No conversion of typed zeros is needed, since the example contains none.
    EXPECT_EQ(storedFields("G2-1"), ExampleRecord);
    // The waling count is a number in the table.
    auto rs = db().openRecordset(Table);
    rs->moveFirst();
    // The field list compares texts and could not tell the number 3 from the text "3", so the kind
    // of the value is checked separately.
    EXPECT_EQ(rs->value("围檩道数").kind(), db::Value::Kind::Integer);
    ASSERT_TRUE(book());
    const auto fields = shownFields(book());
    EXPECT_EQ(fields.at("有无斜撑"), "有");
    // Another record under the same identifier is refused and stores nothing.
    PitShoringWindow* again = computedExample();
    ASSERT_TRUE(again);
    expectDuplicateRefused(again, 3, "G2-1", " 不能有重复编号 ");
}

TEST_F(PitShoringWindowTest, WithoutBracesTheWalingsFailInRedAndCannotBeSaved) {
    PitShoringWindow* w = openNew();
    ASSERT_TRUE(w);
    // Typed before the braces are switched off, while the brace boxes are still visible. Their
    // values are needed again at the end of the test.
    typeAll(w, Example);
    click(w, "Option_斜撑(0)");
    EXPECT_EQ(w->braces(), "无");
    // The brace row is gone: the headings and two result rows are left.
    EXPECT_EQ(w->grid()->rows(), 3);
    EXPECT_TRUE(child(w, "Picture3")->isVisible());
    EXPECT_FALSE(child(w, "Picture4")->isVisible());
    for (const char* name : {"Text_A撑", "Text_J撑", "Text_σ撑", "Label_A撑", "Label_J撑", "Label_σ撑"})
        EXPECT_FALSE(child(w, name)->isVisible()) << name;
    calculate(w);
    // Without braces the waling stress is 1.2·P instead of 0.35625·P: 12 gives 14.4, 16.5 gives
    // 19.8 and 20.64 gives 24.8. The sheeting row is the same as in the braced example.
    const std::vector<std::vector<QString>> shown = {{"14.4", "19.8", "24.8"}, {"0.8", "0.8", "1.4"}};
    EXPECT_EQ(cells(w), shown);
    // Against the allowable 17, only 14.4 passes. The colour is decided cell by cell, not for the
    // row.
    const std::vector<std::vector<QColor>> expected = {{Black, Red, Red}, {Black, Black, Black}};
    EXPECT_EQ(colours(w), expected);
    EXPECT_TRUE(dialogs->messages.empty());
    // A stress above its limit raises no message; the red cells and the disabled saving are the
    // only signs.
    EXPECT_TRUE(savingOff(w));
    // The trace is copied even for a failed check, with zero for the brace forces that do not
    // apply.
    EXPECT_TRUE(QApplication::clipboard()->text().contains("斜撑N1=0.000; "));
    grab(w, "FormG2_unbraced");
    // Braces back: the brace row returns empty, the inputs come back with their values.
    click(w, "Option_斜撑(1)");
    EXPECT_EQ(w->grid()->rows(), 4);
    EXPECT_EQ(w->grid()->text(3, 0), "斜撑稳定压应力σ(kN/cm2)");
    // Rebuilding the grid drops the earlier results, so a figure from the unbraced case cannot
    // stand beside the new brace row.
    EXPECT_EQ(w->grid()->text(1, 1), "");
    EXPECT_EQ(text(w, "Text_J撑"), "50");
}

TEST_F(PitShoringWindowTest, FourWalingsAndBack) {
    PitShoringWindow* w = openNew();
    ASSERT_TRUE(w);
    // The example has no value for L4, which the first calculation below relies on.
    typeAll(w, Example);
    click(w, "Option_围檩(2)");
    EXPECT_EQ(w->walings(), 4);
    // One heading column and four walings.
    ASSERT_EQ(w->grid()->cols(), 5);
    // The columns are narrower than with three walings: 825 / 15 = 55 instead of 73.
    EXPECT_EQ(w->grid()->columnWidth(4), 825 / 15);
    EXPECT_EQ(w->grid()->text(0, 4), "第4道");
    EXPECT_TRUE(child(w, "Picture2")->isVisible());
    EXPECT_FALSE(child(w, "Picture1")->isVisible());
    ASSERT_TRUE(child(w, "Text_L(4)")->isVisible());
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    // The fourth height is asked for only with four walings; the same inputs passed with three.
    EXPECT_EQ(dialogs->messages[0].text, " 请输入 高度 L4 ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Text_L(4)"));
    typeAll(w, {{"Text_L(4)", "1"}});
    calculate(w);
    // P3 = 27, P4 = 31.86: σ檩 = 0.35625·P, σ板4 = 900·3.5/1600, σ撑 = 1.0607·P/6.456.
    const std::vector<std::vector<QString>> shown = {
        {"4.3", "5.9", "9.6", "11.4"}, {"0.8", "0.8", "1.4", "2.0"}, {"2.0", "2.7", "4.4", "5.2"}};
    EXPECT_EQ(cells(w), shown);
    // σ板4 = 1.97 is above 1.5.
    EXPECT_EQ(w->grid()->textColour(2, 4), Red);
    // One stress above its limit is enough to block saving, although the waling and brace rows all
    // pass.
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormG2_four");
    click(w, "Option_围檩(1)");
    EXPECT_EQ(w->grid()->cols(), 4);
    EXPECT_FALSE(child(w, "Text_L(4)")->isVisible());
    click(w, "Option_围檩(2)");
    EXPECT_TRUE(child(w, "Text_L(4)")->isVisible());
    // Hiding the box keeps its text, so switching back and forth loses no input, while the results
    // are cleared by each rebuild.
    EXPECT_EQ(text(w, "Text_L(4)"), "1");
    EXPECT_EQ(w->grid()->text(1, 4), "");
}

TEST_F(PitShoringWindowTest, ChecksThroughTheWindow) {
    struct Case {
        const char* emptied;
        const char* message;
        const char* focus;
    };
    // One box is emptied in each case. The brace limit σ撑 is asked for because the window keeps
    // its default with braces.
    const Case cases[] = {
        {"Text_γ", " 请输入 土容重(kN/立方米) ", "Text_γ"},
        {"Text_L(1)", " 请输入 高度 L1 ", "Text_L(1)"},
        {"Text_σ撑", " 请输入 斜撑许用压应力(kN/cm2) ", "Text_σ撑"},
    };
    PitShoringWindow* w = openNew();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptied);
        // The same window serves all cases, so the whole example is typed again to refill the box
        // emptied by the case before.
        typeAll(w, Example);
        child<QLineEdit>(w, c.emptied)->clear();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        // Changing the inputs and being refused must both leave the grid without results.
        EXPECT_EQ(w->grid()->text(1, 1), "");
        EXPECT_TRUE(savingOff(w));
    }
}

TEST_F(PitShoringWindowTest, RecalculationRestoresTheChoicesAndWritesNullForWhatDoesNotApply) {
    // Holds values that do not apply to it: L4 = 7 with three walings and A撑 = 10 without braces.
    // They must neither be loaded nor survive the next save.
    addRecord(1, "无撑", {{"基础边长 B(m)", "3"}, {"有无斜撑", "无"}, {"围檩道数", "3"}, {"L1(m)", "1"},
                          {"L2(m)", "1"}, {"L3(m)", "1"}, {"L4(m)", "7"}, {"围檩截面积 A檩(cm2)", "20"},
                          {"围檩许用应力 σ檩(kN/cm2)", "30"}, {"围檩抗弯模量 W檩(cm3)", "100"},
                          {"1米宽挡土板抗弯模量 W板(cm3)", "200"}, {"挡土板许用应力 σ板(kN/cm2)", "1.5"},
                          {"土容重 γ(kN/m3)", "18"}, {"斜撑截面积 A撑(cm2)", "10"}, {"围檩σ1(kN/cm2)", "14.4"},
                          {"围檩σ2(kN/cm2)", "19.8"}, {"围檩σ3(kN/cm2)", "24.8"}, {"挡土板σ1(kN/cm2)", "0.8"},
                          {"挡土板σ2(kN/cm2)", "0.8"}, {"挡土板σ3(kN/cm2)", "1.4"}});
    // An unknown brace choice with a valid waling count, to show that the two are restored
    // independently.
    addRecord(2, "怪撑", {{"有无斜撑", "也许"}, {"围檩道数", "4"}, {"L4(m)", "2"}});
    PitShoringWindow* w = recalculate("无撑");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->braces(), "无");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_斜撑(0)")->isChecked());
    EXPECT_TRUE(child(w, "Picture3")->isVisible());
    EXPECT_EQ(w->grid()->rows(), 3);
    EXPECT_FALSE(child(w, "Text_L(4)")->isVisible());
    EXPECT_EQ(text(w, "Text_L(4)"), "");  // read only with four walings
    EXPECT_EQ(text(w, "Text_A撑"), "");   // read only with braces
    const std::vector<std::vector<QString>> stored = {{"14.4", "19.8", "24.8"}, {"0.8", "0.8", "1.4"}};
    // The results come from the record and are shown before anything is calculated.
    EXPECT_EQ(cells(w), stored);
    for (const auto& row : colours(w))
        for (const QColor& c : row) EXPECT_EQ(c, Black);
    // As with the other forms, stored results alone do not enable saving.
    EXPECT_TRUE(savingOff(w));
    // σ檩 30 lets the unbraced walings pass: the re-save writes Null for every brace field.
    calculate(w);
    // The largest waling stress, 24.8, is now below the limit of 30. ASSERT, because the click on
    // the save button would have no effect otherwise.
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    const StoredRecord r = record("无撑");
    // The stored 7 has been replaced by Null, since the height does not belong to three walings.
    EXPECT_EQ(r.at("L4(m)"), std::nullopt);
    // A撑 had the value 10 before the save, so its Null shows that the field was written and not
    // just left alone.
    for (const char* f : {"斜撑截面积 A撑(cm2)", "斜撑截面最小惯性矩 J撑(cm4)", "斜撑许用压应力 σ撑(kN/cm2)", "斜撑σ1(kN/cm2)",
                          "斜撑σ2(kN/cm2)", "斜撑σ3(kN/cm2)", "斜撑σ4(kN/cm2)", "围檩σ4(kN/cm2)", "挡土板σ4(kN/cm2)"})
        EXPECT_EQ(r.at(f), std::nullopt) << f;
    EXPECT_EQ(r.at("围檩σ2(kN/cm2)"), "19.8");

    // A stored brace choice that is no caption chooses nothing, so the calculation asks for it.
    PitShoringWindow* odd = recalculate("怪撑");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->braces(), "");
    // The valid waling count is still taken over, so L4 is loaded for this record.
    EXPECT_EQ(odd->walings(), 4);
    EXPECT_EQ(text(odd, "Text_L(4)"), "2");
    // With these two filled, the brace choice is the first thing asked for, although A檩, L1 and
    // other boxes are empty as well.
    typeAll(odd, {{"Text_γ", "18"}, {"Text_b", "3"}});
    dialogs->messages.clear();
    calculate(odd);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请选择 有无斜撑 ");
}

}  // namespace
}  // namespace kesta::test

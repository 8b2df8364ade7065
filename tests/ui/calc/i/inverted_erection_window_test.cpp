// FormI16, the inverted erection, on a real document: the opening with fourteen segment rows, the
// segment count and the guy arrangement, the grid's cell editor, the checks of the grid and the
// height limit, the worked example from the catalogue through the calculation and its trace, the
// save, the record book with its sheet, and the recalculation of the stored record.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "calc/i/i_windows_inverted.h"
#include "calc/i/inverted_erection_window.h"
#include "platform/db/database.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::i::InvertedErectionWindow;
using records::RecordBookWindow;

const char* const Table = "I16倒装吊塔";

using Typed = std::vector<std::pair<const char*, const char*>>;

// The worked example of the computation ("角钢", two segments).
const Typed Example = {
    {"Text_Dm", "2"},   {"Text_d1", "1.2"},  {"Text_δ", "0.1"},  {"Text_d", "3"},  {"Text_θ", "45"},
    {"Text_T0正常", "2"}, {"Text_T0大风", "3"}, {"Text_h", "12"},   {"Text_φ", "15"}, {"Text_h1", "9"},
    {"Text_a基", "15"}, {"Text_V常", "10"},  {"Text_V大", "25"},
};
const char* const Rows[2][4] = {{"10", "8", "4", "0.8"}, {"20", "4", "6", "1.5"}};
const char* const ResultBoxes[] = {"Text_T拉正常", "Text_T拉大风", "Text_T提正常", "Text_T提大风"};

class InvertedErectionWindowTest : public CalcFixture<InvertedErectionWindow> {
protected:
    InvertedErectionWindowTest()
        : CalcFixture({.form = "FormI16", .key = "I16", .table = Table,
                       .registerWindows = calc::i::registerInvertedErectionWindow, .activate = true}) {}

    // The example typed in: material, count, arrangement, the boxes and the rows.
    static void fill(InvertedErectionWindow* w, const char* arrangement = "对角(窄塔)", int segments = 2) {
        QTest::mouseClick(w->materialOptions()->button(1), Qt::LeftButton);
        ASSERT_TRUE(w->segmentList()->choose(QString::number(segments)));
        ASSERT_TRUE(w->arrangementList()->choose(arrangement));
        typeAll(w, Example);
        for (int i = 0; i < segments && i < 2; ++i)
            for (int c = 0; c < 4; ++c) setCell(w, i + 1, c + 1, Rows[i][c]);
    }
    // A cell set as the program sets it, the cell editor closed first (so that it does not write
    // its own text back over it).
    static void setCell(InvertedErectionWindow* w, int row, int column, const QString& text) {
        w->editor()->writeBackAndClose();
        w->grid()->setText(row, column, text);
    }
    static QStringList results(InvertedErectionWindow* w) {
        QStringList out;
        for (const char* name : ResultBoxes) out << text(w, name);
        return out;
    }
    // Calculates, expecting one refusal with this text and title.
    void expectRefused(InvertedErectionWindow* w, const QString& message, const QString& title) {
        dialogs->messages.clear();
        calculate(w);
        expectMessage(message, title);
        EXPECT_EQ(results(w), QStringList({"", "", "", ""}));
        EXPECT_FALSE(saving(w));
    }
};

TEST_F(InvertedErectionWindowTest, OpensWithFourteenRowsAndFollowsCountAndArrangement) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "倒装法立塔计算 - " + path + " - 新计算");
    ui::FlexGrid* g = w->grid();
    ASSERT_EQ(g->rows(), 15);
    ASSERT_EQ(g->cols(), 5);
    const QStringList headings = {"塔顶~塔底", "重力 w(kN)", "重心高度 h(m)", "正侧面轮廓投影面积 Fn(m2)",
                                  "正侧面实际投影面积 Fi(m2)"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g->text(0, c), headings[c]);
    EXPECT_EQ(g->text(1, 0), "第 1 段");
    EXPECT_EQ(g->text(14, 0), "第 14 段");
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);
    EXPECT_TRUE(w->box("Text_D2")->isVisible());
    EXPECT_TRUE(w->box("Text_d1")->isVisible());
    EXPECT_EQ(w->materialOptions()->chosenIndex(), 0);
    EXPECT_EQ(w->arrangementList()->chosenText(), "");
    EXPECT_FALSE(saving(w));

    // Rows that remain keep their texts; added rows come empty.
    for (int r = 1; r <= 5; ++r) g->setText(r, 1, QString::number(r));
    ASSERT_TRUE(w->segmentList()->choose("3"));
    EXPECT_EQ(g->rows(), 4);
    ASSERT_TRUE(w->segmentList()->choose("5"));
    EXPECT_EQ(g->text(3, 1), "3");
    EXPECT_EQ(g->text(4, 1), "");
    EXPECT_EQ(g->text(5, 1), "");

    // The diagonal arrangement hides D2, keeping its text.
    w->box("Text_D2")->setText("1");
    ASSERT_TRUE(w->arrangementList()->choose("对角(窄塔)"));
    EXPECT_FALSE(w->box("Text_D2")->isVisible());
    EXPECT_FALSE(w->findChild<QLabel*>("Label_d2")->isVisible());
    ASSERT_TRUE(w->arrangementList()->choose("四面(宽塔)"));
    EXPECT_TRUE(w->box("Text_D2")->isVisible());
    EXPECT_EQ(w->box("Text_D2")->text(), "1");
    grab(w, "FormI16_new");
}

TEST_F(InvertedErectionWindowTest, TheCellEditorWritesMagnitudesAndTypingClears) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w);
    calculate(w);
    ASSERT_EQ(results(w), QStringList({"2.4", "5.4", "10.1", "10.9"}));
    ui::GridCellEditor* e = w->editor();
    w->grid()->setCurrentCell(1, 1);
    w->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->isOpen());
    // A move keeps the results; typing empties them.
    QTest::keyClick(e, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(w->grid()->row(), 2);
    EXPECT_TRUE(saving(w));
    ASSERT_TRUE(e->isOpen());
    e->selectAll();
    QTest::keyClicks(e, "-3");
    EXPECT_EQ(results(w), QStringList({"", "", "", ""}));
    EXPECT_FALSE(saving(w));
    QTest::keyClick(e, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(w->grid()->text(2, 1), "3");
}

TEST_F(InvertedErectionWindowTest, GridChecksAndTheHeightLimitFocusTheCell) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    struct Case {
        int row, column;
        const char* cell;
        const char* d;  // "" keeps 3
        const char* message;
        const char* title;
    } cases[] = {
        {2, 1, "", "", " 请输入: 第 2段塔的重力 w(kN) ", "缺少参数"},
        {2, 3, "", "", " 请输入: 第 2 段塔的正侧面轮廓投影面积 Fn(m2) ", "缺少参数"},
        {1, 2, "180.5", "", " 第 1段塔的重心高度 应小于 180 m ", "参数限制"},
        {1, 2, "170", "15", " 第 1段塔的重心高度 应小于 180 m ", "参数限制"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fill(w);
        typeAll(w, {{"Text_h", "200"}});
        if (*c.d) typeAll(w, {{"Text_d", c.d}});
        setCell(w, c.row, c.column, c.cell);
        w->grid()->setCurrentCell(1, 1);
        expectRefused(w, c.message, c.title);
        EXPECT_EQ(w->grid()->row(), c.row);
        EXPECT_EQ(w->grid()->col(), c.column);
        EXPECT_TRUE(w->grid()->hasFocus() || w->editor()->hasFocus());
    }
    // φ must stay below 90°.
    fill(w);
    typeAll(w, {{"Text_φ", "90"}});
    expectRefused(w, " 提升钢丝绳与竖直夹角 φ 应小于 90° ", "参数错误");
    EXPECT_TRUE(w->box("Text_φ")->hasFocus());
    typeAll(w, {{"Text_φ", "89.99"}});
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(saving(w));
}

TEST_F(InvertedErectionWindowTest, CalculatesSavesShowsPrintsAndRecalculates) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, "对角(窄塔)", 3);
    setCell(w, 3, 1, "");
    // Refused at segment 3; the wind speeds and segments 1 and 2 stay in the trace.
    expectRefused(w, " 请输入: 第 3段塔的重力 w(kN) ", "缺少参数");
    ASSERT_TRUE(w->segmentList()->choose("2"));
    for (int c = 0; c < 4; ++c) setCell(w, 2, c + 1, Rows[1][c]);
    QApplication::clipboard()->setText("before");
    calculate(w);
    ASSERT_EQ(results(w), QStringList({"2.4", "5.4", "10.1", "10.9"}));
    EXPECT_TRUE(saving(w));
    const QString first = "v10常=9.372; v10大=23.430; \r\r第1段; φ=0.200; η=0.850; β=1.345; Kz=1.031; P正常斜风=0.176; ";
    const QString clip = QApplication::clipboard()->text();
    EXPECT_TRUE(clip.startsWith(first)) << clip.left(200).toStdString();
    // The refused run's items come first: its second segment, then the whole second run.
    EXPECT_EQ(clip.count("v10常="), 2);
    EXPECT_EQ(clip.count("第3段"), 0);
    EXPECT_EQ(w->traceBox()->text(), "");
    grab(w, "FormI16_results");

    // Saved with 2 segments, the rest Null; with the diagonal arrangement D2 is Null whatever its
    // hidden box holds (the change cleared the results: calculated again).
    w->box("Text_D2")->setText("1");
    calculate(w);
    w->identifierBox()->setText("倒装1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    StoredRecord r = record(Table, "倒装1");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["——————计算结果——————"], " ");
    EXPECT_EQ(r["塔段材料"], "角钢");
    EXPECT_EQ(r["杆塔分段数"], "2");
    EXPECT_EQ(r["4根拉线的布置方向"], "对角(窄塔)");
    EXPECT_EQ(r["提升钢丝绳与竖直夹角 φ(度)"], "15");
    EXPECT_EQ(r["10分钟平均风速的基准高度"], "15");
    EXPECT_EQ(r["拉线固定点至塔段底高度 h'(m)"], "9");
    EXPECT_EQ(r["拉线固定处塔身宽度 D2(m)"], std::nullopt);
    EXPECT_EQ(r["防倾拉线正常最大拉力 T拉00(kN)"], "2.4");
    EXPECT_EQ(r["提升钢丝绳大风最大受力 T提01(kN)"], "10.9");
    EXPECT_EQ(r["塔段2正侧面实际投影面积 Fi(m2)"], "1.5");
    for (int i = 3; i <= 14; ++i)
        for (const char* f : {"重力 w(kN)", "重心高度 h(m)", "正侧面轮廓投影面积 Fn(m2)", "正侧面实际投影面积 Fi(m2)"}) {
            const std::string field = "塔段" + std::to_string(i) + f;
            ASSERT_TRUE(r.count(field)) << field;
            EXPECT_EQ(r[field], std::nullopt) << field;
        }

    // The record book lists it, shows its fields and prints its sheet.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    select(b, "倒装1");
    std::map<QString, QString> details = shownFields(b);
    EXPECT_EQ(details["提升钢丝绳正常最大受力 T提00(kN)"], "10.1");
    EXPECT_EQ(details.count("拉线固定处塔身宽度 D2(m)"), 0u);
    const BookPrints prints = pressPrintButtons(b, {"print3"});
    EXPECT_EQ(prints.sheets, 1u);
    EXPECT_TRUE(dialogs->messages.empty());

    // The recalculation reloads everything, D2 stays hidden and empty, and saving waits.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "倒装法立塔计算 - " + path + " - 倒装1");
    EXPECT_EQ(w->materialOptions()->chosenIndex(), 1);
    EXPECT_EQ(w->SegmentCount, 2);
    EXPECT_EQ(w->grid()->rows(), 3);
    EXPECT_EQ(w->grid()->text(2, 4), "1.5");
    EXPECT_FALSE(w->box("Text_D2")->isVisible());
    EXPECT_EQ(w->box("Text_D2")->text(), "");
    EXPECT_EQ(results(w), QStringList({"2.4", "5.4", "10.1", "10.9"}));
    EXPECT_FALSE(saving(w));
    // Recalculated with four faces and D2, it keeps its number.
    ASSERT_TRUE(w->arrangementList()->choose("四面(宽塔)"));
    typeAll(w, {{"Text_D2", "1"}});
    calculate(w);
    ASSERT_EQ(results(w), QStringList({"2.3", "5.0", "9.8", "10.9"}));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    r = record(Table, "倒装1");
    EXPECT_EQ(r["序号"], "1");
    EXPECT_EQ(r["拉线固定处塔身宽度 D2(m)"], "1");
    EXPECT_EQ(r["防倾拉线大风最大拉力 T拉01(kN)"], "5.0");
}

TEST_F(InvertedErectionWindowTest, ThreeSegmentsStoreNullBeyondThem) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, "对角(窄塔)", 3);
    typeAll(w, {{"Text_h", "13"}});
    const char* third[] = {"5", "2", "3", "0.3"};
    for (int c = 0; c < 4; ++c) setCell(w, 3, c + 1, third[c]);
    calculate(w);
    ASSERT_TRUE(saving(w)) << (dialogs->messages.empty() ? "" : dialogs->messages[0].text.toStdString());
    w->identifierBox()->setText("三段");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    StoredRecord r = record(Table, "三段");
    EXPECT_EQ(r["塔段3正侧面实际投影面积 Fi(m2)"], "0.3");
    int nulls = 0;
    for (int i = 1; i <= 14; ++i)
        for (const char* f : {"重力 w(kN)", "重心高度 h(m)", "正侧面轮廓投影面积 Fn(m2)", "正侧面实际投影面积 Fi(m2)"})
            if (!r["塔段" + std::to_string(i) + f]) ++nulls;
    EXPECT_EQ(nulls, 44);
}

TEST_F(InvertedErectionWindowTest, TabFollowsTheColumnsAndEnterCommitsTheCell) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    const QStringList order = {"Text编号", "Text_Dm", "Text_d1", "Text_D2", "Text_δ", "Text_d", "Text_θ",
                               "Text_T0正常", "Text_T0大风", "Option_形状(1)", "Option_形状(2)", "Combo分段数",
                               "Combo_拉线方向", "Text_h", "Text_φ", "Text_h1", "Text_a基", "Text_V常", "Text_V大",
                               "MSFlexGrid1", "Cmd计算", "Cmd保存(2)", "Cmd保存(3)", "Cmd放弃(1)", "Cmd放弃(2)"};
    EXPECT_EQ(tabReach(w, order), order);
    // Enter in the cell editor writes the cell back and moves on to "进行计算".
    w->grid()->setCurrentCell(14, 4);
    w->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w->editor()->isOpen());
    QTest::keyClicks(w->editor(), "-0.5");
    QTest::keyClick(w->editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->grid()->text(14, 4), "0.5");
    EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
}

TEST_F(InvertedErectionWindowTest, SavesAreRefusedWithoutOrWithATakenIdentifier) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    dialogs->messages.clear();
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    expectMessage("  请输入:编号  ", "缺少编号", ui::Icon::Information);
    ASSERT_EQ(shown(), w);
    EXPECT_EQ(recordCount(), 0);
    w->identifierBox()->setText("A");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(recordCount(), 1);

    // A new calculation under the same identifier stores nothing; under a new one it goes through.
    w = openNew();
    ASSERT_TRUE(w);
    fill(w);
    calculate(w);
    expectDuplicateRefused(w, 3, "A", " 不能有重复编号 ");
    EXPECT_TRUE(saving(w));
    dialogs->messages.clear();
    w->identifierBox()->setText("B");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record(Table, "B")["序号"], "2");
}

// A stored centre below the ground (reloaded as stored, without normalising) makes the height
// coefficient a power of a negative number: the run-time message, nothing shown or savable, and
// the items traced before the fault stay in the trace.
TEST_F(InvertedErectionWindowTest, AStoredCentreBelowTheGroundIsTheRunTimeFailure) {
    addRecord(1, "负", {{"塔段材料", "角钢"}, {"杆塔分段数", "2"}, {"4根拉线的布置方向", "对角(窄塔)"},
                       {"塔段总高度 h(m)", "12"}, {"提升钢丝绳与竖直夹角 φ(度)", "15"}, {"10分钟平均风速的基准高度", "15"},
                       {"10分钟平均正常风速 V常(m/s)", "10"}, {"10分钟平均大风风速 V大(m/s)", "25"},
                       {"拉线固定点至塔段底高度 h'(m)", "9"}, {"拉线与地面夹角 θ(度)", "45"}, {"塔段离地高度 d(m)", "3"},
                       {"拉线正常预张力 T00(kN)", "2"}, {"拉线大风预张力 T01(kN)", "3"}, {"塔段顶最大偏心距离 δ(m)", "0.1"},
                       {"塔段底部结构宽度 Dm(m)", "2"}, {"拉线固定处塔身宽度 D1(m)", "1.2"}, {"塔段1重力 w(kN)", "10"},
                       {"塔段1重心高度 h(m)", "8"}, {"塔段1正侧面轮廓投影面积 Fn(m2)", "4"},
                       {"塔段1正侧面实际投影面积 Fi(m2)", "0.8"}, {"塔段2重力 w(kN)", "20"}, {"塔段2重心高度 h(m)", "-50"},
                       {"塔段2正侧面轮廓投影面积 Fn(m2)", "6"}, {"塔段2正侧面实际投影面积 Fi(m2)", "1.5"}});
    InvertedErectionWindow* w = recalculate("负");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->grid()->text(2, 2), "-50");
    EXPECT_EQ(w->grid()->item(2, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    dialogs->messages.clear();
    calculate(w);
    expectMessage("数据有误,无法继续!", "参数错误", ui::Icon::Information);
    EXPECT_EQ(results(w), QStringList({"", "", "", ""}));
    EXPECT_FALSE(saving(w));
    EXPECT_TRUE(w->traceBox()->text().startsWith("v10常=9.372; v10大=23.430; \r\r第1段; "));
    EXPECT_FALSE(w->traceBox()->text().contains("第2段"));
}

// Every box reaches the computation as its own input, and the record brings each back to its box:
// inputs that all differ ("圆管钢", "四面(宽塔)", θ 52°, φ 33°, D1 3.6 over D2 0.45, two segments),
// worked by hand in the computation's tests, give their four results and their whole trace, typed
// and again after the record is reopened.
TEST_F(InvertedErectionWindowTest, EveryBoxReachesItsOwnInput) {
    const Typed boxes = {
        {"Text_Dm", "1.35"}, {"Text_d1", "3.6"},    {"Text_D2", "0.45"}, {"Text_δ", "0.27"},  {"Text_d", "14.3"},
        {"Text_θ", "52"},    {"Text_T0正常", "0.6"}, {"Text_T0大风", "0.75"}, {"Text_h", "17.6"}, {"Text_φ", "33"},
        {"Text_h1", "11.2"}, {"Text_a基", "23"},    {"Text_V常", "13.5"}, {"Text_V大", "38"},
    };
    const char* const rows[2][4] = {{"5.8", "13.9", "2.9", "0.41"}, {"9.3", "6.2", "4.4", "1.18"}};
    const QString trace =
        "v10常=11.816; v10大=33.259; \r\r"
        "第1段; φ=0.141; η=0.850; β=1.345; Kz=1.393; P正常斜风=0.164; P正常正风=0.136; P大风斜风=1.297; "
        "P大风正风=1.081; \r\r"
        "第2段; φ=0.268; η=0.660; β=1.345; Kz=1.258; P正常斜风=0.382; P正常正风=0.318; P大风斜风=3.025; "
        "P大风正风=2.521; \r\r"
        "Σwh=138.280; Σw=15.100; ΣPh正常斜风=4.643; ΣPh大风斜风=36.788; ΣP正常斜风=0.546; ΣP正常正风=0.455; "
        "ΣP大风斜风=4.322; ΣP大风正风=3.602; \r\r"
        "h0正常=8.511; h0大风=8.511; X0=9.158; T正常斜风=1.076; T正常正风=1.161; T大风斜风=4.522; "
        "T大风正风=5.196; \r\r"
        "正常斜风δ1=0.375; 正常斜风δ2=0.158; 正常斜风N=2.642; 正常斜风Sa正常=6.077; 正常斜风Sb正常=4.830; "
        "正常斜风Sc正常=4.701; 正常斜风Sd正常=5.352; \r\r"
        "正常正风δ1=0.513; 正常正风δ2=0.158; 正常正风N=2.333; 正常正风Sa正常=6.662; 正常正风Sb正常=3.731; "
        "正常正风Sc正常=3.731; 正常正风Sd正常=6.662; \r\r"
        "大风斜风δ1=0.512; 大风斜风δ2=0.398; 大风斜风N=8.310; 大风斜风Sa大风=9.918; 大风斜风Sb大风=4.629; "
        "大风斜风Sc大风=8.764; 大风斜风Sd大风=4.602; \r\r"
        "大风正风δ1=1.075; 大风正风δ2=0.398; 大风正风N=5.867; 大风正风Sa大风=9.035; 大风正风Sb大风=3.465; "
        "大风正风Sc大风=3.465; 大风正风Sd大风=9.035; \r\r";
    const QStringList shown = {"1.2", "5.2", "6.7", "9.9"};
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->materialOptions()->button(2), Qt::LeftButton);
    ASSERT_TRUE(w->segmentList()->choose("2"));
    ASSERT_TRUE(w->arrangementList()->choose("四面(宽塔)"));
    typeAll(w, boxes);
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 4; ++c) setCell(w, i + 1, c + 1, rows[i][c]);
    calculate(w);
    ASSERT_EQ(results(w), shown);
    EXPECT_EQ(QApplication::clipboard()->text(), trace);
    w->identifierBox()->setText("各异");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_TRUE(dialogs->messages.empty());

    w = recalculate("各异");
    ASSERT_TRUE(w);
    for (const auto& [name, typed] : boxes) EXPECT_EQ(text(w, name), typed) << name;
    calculate(w);
    EXPECT_EQ(results(w), shown);
    EXPECT_EQ(QApplication::clipboard()->text(), trace);
}

TEST_F(InvertedErectionWindowTest, DiagramLabelsLightUpWithTheirBoxes) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    const std::pair<const char*, const char*> bound[] = {
        {"Text_h", "Label_H"}, {"Text_φ", "Label_φ"}, {"Text_h1", "Label_h1"}, {"Text_θ", "Label_θ"},   {"Text_d", "Label_d"},
        {"Text_δ", "Label_δ"}, {"Text_Dm", "Label_dm"}, {"Text_d1", "Label_D12"}, {"Text_D2", "Label_D12"},
    };
    for (const auto& [boxName, labelName] : bound) {
        SCOPED_TRACE(boxName);
        auto* label = w->findChild<QLabel*>(labelName);
        ASSERT_TRUE(label);
        w->box(boxName)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Away to a box of no label (D1 and D2 share theirs).
        w->identifierBox()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
}

// Every choice clears the results it came from.
TEST_F(InvertedErectionWindowTest, EveryChoiceClearsTheResults) {
    InvertedErectionWindow* w = openNew();
    ASSERT_TRUE(w);
    const std::function<void()> choices[] = {
        [w] { QTest::mouseClick(w->materialOptions()->button(2), Qt::LeftButton); },
        [w] { ASSERT_TRUE(w->segmentList()->choose("2")); },
        [w] { ASSERT_TRUE(w->arrangementList()->choose("对角(窄塔)")); },
        [w] { typeAll(w, {{"Text_V大", "26"}}); },
    };
    for (const auto& choose : choices) {
        fill(w);
        calculate(w);
        ASSERT_TRUE(saving(w));
        choose();
        EXPECT_EQ(results(w), QStringList({"", "", "", ""}));
        EXPECT_FALSE(saving(w));
    }
    // The other material gives μs 1.1.
    QTest::mouseClick(w->materialOptions()->button(2), Qt::LeftButton);
    EXPECT_EQ(w->SegmentMaterial, "圆管钢");
    EXPECT_EQ(w->ShapeCoefficient, 1.1);
}

}  // namespace
}  // namespace kesta::test

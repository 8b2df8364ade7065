// FormI9, the gin pole suspended inside the tower with inner guys, on a real document: the
// opening with one lift row, the cell editor and the in-cell lists of the lift grid, the checks
// of "计算 >>" with their messages and focus, the worked example through the result page with its
// trace on the clipboard, the save of the record with the work table and the attached lift table
// in one transaction, the record book with the attached table, the report, the recalculation,
// a duplicate identifier and a failing attached table.
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>

#include "calc/i/i_windows_lift.h"
#include "calc/i/inner_suspended_pole_window.h"
#include "records/record_printing.h"
#include "records/report_print.h"
#include "ui/calc/i/lift_table_fixture.h"

namespace kesta::test {
namespace {

using calc::i::InnerSuspendedPoleWindow;

const char* const Table = "I9内抱杆";
const char* const Work = "内抱杆表";

using Row = std::vector<QString>;  // columns 1 .. 14
const Row Lift1 = {"20", "3", "3", "8", "0.5", "10", "1", "1.5", "21", "2", "0.5", "30", "正侧面", "单侧"};
const Row Lift2 = {"20", "3", "3", "8", "0", "10", "1", "1.5", "21", "0", "0", "30", "对角线", "双侧"};

class InnerSuspendedPoleWindowTest : public LiftTableFixture<InnerSuspendedPoleWindow> {
protected:
    InnerSuspendedPoleWindowTest()
        : LiftTableFixture({.form = "FormI9", .key = "I9", .table = Table,
                       .registerWindows = calc::i::registerInnerSuspendedPoleWindow, .activate = true}) {}

    // The pole data of the worked example and these lift rows.
    static void fill(InnerSuspendedPoleWindow* w, const std::vector<Row>& rows) {
        pick(w->liftCountList(), QString::number(rows.size()));
        typeBox(w->poleLengthBox(), "12");
        typeBox(w->poleWeightBox(), "6");
        pick(w->blockLinesList(), "2");
        putLiftRows(w, rows);
    }
    static QStringList maxima(InnerSuspendedPoleWindow* w) {
        QStringList out;
        for (const char* n : {"Label_p", "Label_T", "Label_T1", "Label_F1", "Label_N", "Label_S1", "Label_V1"})
            out << w->maximum(n)->text();
        return out;
    }
    static QStringList numbered(int k, const Row& row) {
        QStringList out{QString::number(k)};
        for (const QString& t : row) out << t;
        return out;
    }
};

TEST_F(InnerSuspendedPoleWindowTest, OpensWithOneEmptyLiftRow) {
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "内拉线内悬浮抱杆分解组塔计算 - " + path + " - 新计算");
    EXPECT_TRUE(onPage(w, 1));
    EXPECT_EQ(w->liftGrid()->rows(), 2);
    EXPECT_EQ(w->resultGrid()->rows(), 2);
    EXPECT_EQ(w->liftGrid()->text(1, 0), "1");
    EXPECT_EQ(w->liftGrid()->text(0, 13), "起吊方向");
    for (int c = 1; c < 15; ++c) EXPECT_EQ(w->liftGrid()->text(1, c), "") << c;
    EXPECT_EQ(w->LiftCount, 1);
    EXPECT_EQ(w->maximum("Label_p")->text(), "");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->ReturnTarget, "目录");
    EXPECT_EQ(w->liftCountList()->count(), 20);
    EXPECT_EQ(w->blockLinesList()->count(), 10);

    // Twenty lifts, then three: the first three rows keep their cells, each choice clears.
    pick(w->liftCountList(), "20");
    EXPECT_EQ(w->liftGrid()->rows(), 21);
    EXPECT_EQ(w->resultGrid()->text(20, 0), "20");
    w->liftGrid()->setText(3, 4, "7");
    w->liftGrid()->setText(4, 4, "9");
    pick(w->liftCountList(), "3");
    EXPECT_EQ(w->liftGrid()->rows(), 4);
    EXPECT_EQ(w->liftGrid()->text(3, 4), "7");
    pick(w->liftCountList(), "4");
    EXPECT_EQ(w->liftGrid()->text(4, 4), "");
}

TEST_F(InnerSuspendedPoleWindowTest, CellEditorWritesMagnitudesAndArrowsStopAtTheLastNumberColumn) {
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    next(w);
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    // Into cell (1, 5) and typed over: a minus sign and a bare point are not kept.
    w->liftGrid()->setCurrentCell(1, 5);
    w->liftGrid()->setFocus();
    flush();
    ui::GridCellEditor* e = w->cellEditor();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->editRow(), 1);
    EXPECT_EQ(e->editCol(), 5);
    e->selectAll();
    QTest::keyClicks(e, "-2.5");
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->maximum("Label_p")->text(), "");
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_EQ(w->liftGrid()->text(1, 5), "2.5");
    EXPECT_EQ(e->editCol(), 6);
    e->selectAll();
    QTest::keyClicks(e, ".5");
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(w->liftGrid()->text(1, 6), "0.5");
    EXPECT_EQ(e->editRow(), 2);
    EXPECT_EQ(e->editCol(), 6);

    struct Edge {
        int row, col;
        Qt::Key key;
    } edges[] = {{2, 12, Qt::Key_Right}, {2, 1, Qt::Key_Left}, {2, 5, Qt::Key_Down}, {1, 5, Qt::Key_Up}};
    for (const Edge& edge : edges) {
        w->liftGrid()->setCurrentCell(edge.row, edge.col);
        flush();
        ASSERT_TRUE(e->isVisible());
        ASSERT_EQ(e->editCol(), edge.col);
        next(w);  // valid results again
        ASSERT_TRUE(saving(w));
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
        w->liftGrid()->setFocus();
        flush();
        QTest::keyClick(e, edge.key);
        EXPECT_EQ(e->editRow(), edge.row) << edge.col;
        EXPECT_EQ(e->editCol(), edge.col) << edge.row;
        EXPECT_TRUE(savingOff(w)) << edge.row << "," << edge.col;
    }
}

TEST_F(InnerSuspendedPoleWindowTest, SketchLabelsAndPicturesFollowTheCurrentCell) {
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    auto colour = [&](const QString& name) { return child<QLabel>(w, name)->palette().color(QPalette::WindowText); };
    const QColor red(255, 0, 0), blue(0, 0, 255);
    w->liftGrid()->setCurrentCell(2, 2);
    w->liftGrid()->setFocus();
    flush();
    for (int m = 1; m <= 4; ++m) {
        EXPECT_EQ(colour(QStringLiteral("Label_D2D(%1)").arg(m)), red) << m;
        EXPECT_EQ(colour(QStringLiteral("Label_D22(%1)").arg(m)), red) << m;
        EXPECT_EQ(colour(QStringLiteral("Label_D1D(%1)").arg(m)), blue) << m;
    }
    // Row 2: both sides along the diagonal.
    QWidget* planBothDiag = child(w, "Picture_双对俯");
    EXPECT_FALSE(child(w, "Picture_A视")->isVisible());
    const QObjectList& stack = w->inputPage()->children();
    auto above = [&](QWidget* a, QWidget* b) { return stack.indexOf(a) > stack.indexOf(b); };
    for (const char* other : {"Picture_单正俯", "Picture_双正俯", "Picture_单对俯"}) EXPECT_TRUE(above(planBothDiag, child(w, other)));
    EXPECT_TRUE(above(child(w, "Picture_双面"), child(w, "picture_单面")));
    w->nextButton()->setFocus();
    flush();
    for (int m = 1; m <= 4; ++m) EXPECT_EQ(colour(QStringLiteral("Label_D2D(%1)").arg(m)), blue) << m;
    // Row 1: one side, square to a face.
    w->liftGrid()->setCurrentCell(1, 1);
    w->liftGrid()->setFocus();
    flush();
    EXPECT_TRUE(child(w, "Picture_A视")->isVisible());
    EXPECT_TRUE(above(child(w, "picture_单面"), child(w, "Picture_双面")));
    EXPECT_EQ(colour("Label_h1h(0)"), red);
    EXPECT_EQ(colour("Label_h11(1)"), red);
}

// An arrow that moves to another lift row, from the cell editor or from an in-cell list, brings
// that row's sketches to the front, as entering the row by a click does.
TEST_F(InnerSuspendedPoleWindowTest, TheSketchesFollowTheRowThatAnArrowMovesTo) {
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    const QObjectList& stack = w->inputPage()->children();
    auto onTop = [&](const char* plan) {
        for (const char* other : {"Picture_单正俯", "Picture_双正俯", "Picture_单对俯", "Picture_双对俯"})
            if (QString(other) != plan && stack.indexOf(child(w, plan)) < stack.indexOf(child(w, other))) return false;
        return true;
    };
    const struct {
        int col;
        const char* from;  // the control that takes the arrows there
    } cells[] = {{5, "Text表"}, {13, "Combo_方向"}, {14, "Combo_侧面"}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.from);
        w->liftGrid()->setCurrentCell(1, cell.col);
        w->liftGrid()->setFocus();
        flush();
        ASSERT_EQ(focusName(), cell.from);
        ASSERT_TRUE(onTop("Picture_单正俯"));  // row 1: one side, square to a face
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        flush();
        ASSERT_EQ(w->liftGrid()->row(), 2);
        EXPECT_EQ(focusName(), cell.from);
        EXPECT_TRUE(onTop("Picture_双对俯"));  // row 2: both sides, along the diagonal
        EXPECT_FALSE(child(w, "Picture_A视")->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        flush();
        EXPECT_TRUE(onTop("Picture_单正俯"));
        EXPECT_TRUE(child(w, "Picture_A视")->isVisible());
    }
}

// Tab and Enter from an in-cell list and from the cell editor go on to "计算 >>", the button
// that follows the grid.
TEST_F(InnerSuspendedPoleWindowTest, FromTheGridTabAndEnterGoOnToTheCalculation) {
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    fill(w, {Lift1, Lift2});
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return})
        for (int column : {13, 1}) {
            SCOPED_TRACE(column);
            w->liftGrid()->setCurrentCell(1, column);
            w->liftGrid()->setFocus();
            flush();
            QWidget* in = QApplication::focusWidget();
            ASSERT_TRUE(in);
            EXPECT_EQ(in, column == 13 ? static_cast<QWidget*>(w->cellList(13)) : w->cellEditor());
            QTest::keyClick(in, key);
            flush();
            EXPECT_EQ(QApplication::focusWidget(), w->nextButton());
        }
}

TEST_F(InnerSuspendedPoleWindowTest, InCellListsShowTheCellAndWriteOnlyAChoice) {
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    calc::ChoiceList* direction = w->cellList(13);
    ASSERT_TRUE(direction);
    EXPECT_EQ(direction->objectName(), "Combo_方向");
    EXPECT_EQ(w->cellList(14)->objectName(), "Combo_侧面");
    // Entering a direction cell shows its entry; leaving without a choice keeps the cell.
    w->liftGrid()->setCurrentCell(2, 13);
    w->liftGrid()->setFocus();
    flush();
    ASSERT_TRUE(direction->isVisible());
    EXPECT_EQ(direction->currentText(), "对角线");
    EXPECT_FALSE(w->cellEditor()->isVisible());
    w->liftGrid()->setText(1, 13, "");
    w->liftGrid()->setCurrentCell(1, 13);
    flush();
    ASSERT_TRUE(direction->isVisible());
    EXPECT_EQ(direction->currentText(), "对角线");  // the list's previous entry
    w->liftGrid()->setCurrentCell(1, 12);
    flush();
    EXPECT_EQ(w->liftGrid()->text(1, 13), "");  // passed through: still empty
    EXPECT_EQ(w->liftGrid()->text(2, 13), "对角线");
    // A choice writes the cell and clears the results.
    next(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入 1 号起吊方向 ");
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    w->liftGrid()->setCurrentCell(1, 13);
    w->liftGrid()->setFocus();
    flush();
    pick(direction, "正侧面");
    w->liftGrid()->setCurrentCell(1, 12);
    flush();
    EXPECT_EQ(w->liftGrid()->text(1, 13), "正侧面");
    EXPECT_FALSE(direction->isVisible());
}

struct GuiCheck {
    const char* what;
    int row, col;  // the cell changed (0, 0: none); 0, col: a page box
    const char* text;
    const char* message;
    const char* title;
    const char* focus;  // the control with the focus afterwards ("" where it stays)
    int cellRow, cellCol;  // the lift grid's current cell afterwards (0: not looked at)
};

const GuiCheck kGuiChecks[] = {
    {"no pole length", 0, 1, "", " 请输入 抱杆长度 h ", "检验", "Text_h", 0, 0},
    {"no pole weight", 0, 2, "", " 请输入 抱杆(含滑车组)自重 Q ", "检验", "Text_q", 0, 0},
    {"no H1 in lift 2", 2, 1, "", " 请输入 2 号已吊塔高 H1  ", "参数错误", "Text表", 2, 1},
    {"only b zero", 1, 10, "0", "1 号 b 与 δ 不能只有一个为零 ! ", "参数错误", "Text表", 1, 11},
    {"no direction", 1, 13, "", " 请输入 1 号起吊方向 ", "参数错误", "Combo_方向", 1, 13},
    {"no side", 2, 14, "", " 请输入 2 号起吊侧面 ", "参数错误", "Combo_侧面", 2, 14},
    {"both sides aside", 2, 5, "0.5", "2 号双侧吊 i 应为零 ", "参数错误", "Text表", 2, 5},
    {"piece above the head", 1, 9, "27", "1 号 H3 - H1 + H2 + δ 应小于 L1cosξ ", "参数错误", "Cmd下一步", 1, 11},
    {"anchor too near", 2, 12, "2", "2 号塔中心至地锚距离 e 不够大 ", "参数错误", "Cmd下一步", 0, 0},
};

TEST_F(InnerSuspendedPoleWindowTest, ChecksShowTheirMessageTitleIconAndFocus) {
    for (const GuiCheck& c : kGuiChecks) {
        SCOPED_TRACE(c.what);
        InnerSuspendedPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        fill(w, {Lift1, Lift2});
        if (c.row == 0) {
            (c.col == 1 ? w->poleLengthBox() : w->poleWeightBox())->clear();
        } else {
            w->liftGrid()->setText(c.row, c.col, c.text);
        }
        w->nextButton()->setFocus();
        next(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(focusName(), c.focus);
        if (c.cellRow) {
            EXPECT_EQ(w->liftGrid()->row(), c.cellRow);
            EXPECT_EQ(w->liftGrid()->col(), c.cellCol);
        }
        EXPECT_TRUE(onPage(w, 1));
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(w->maximum("Label_p")->text(), "");
        w->close();
        flush();
    }
}

TEST_F(InnerSuspendedPoleWindowTest, AnAnchorTooNearKeepsTheEarlierLiftsAndTheirTrace) {
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    w->liftGrid()->setText(2, 12, "2");
    QApplication::clipboard()->setText("before");
    next(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(resultRow(w, 1), (QStringList{"1", "11.6", "13.0", "2.4", "30.9", "4.0", "9.7"}));
    EXPECT_EQ(resultRow(w, 2), (QStringList{"2", "", "", "", "", "", ""}));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_TRUE(w->traceBox()->text().startsWith("序号= 1; D=3.000; "));
    // The next complete run puts lift 1's items of the stopped run first.
    w->liftGrid()->setText(2, 12, "30");
    next(w);
    EXPECT_TRUE(dialogs->messages.empty());
    const QString trace = QApplication::clipboard()->text();
    EXPECT_EQ(trace.count("序号= 1; "), 2);
    EXPECT_EQ(trace.count("序号= 2; "), 1);
}

TEST_F(InnerSuspendedPoleWindowTest, WorkedExampleSavedShownReportedAndRecalculated) {
    addRecord(11, "旧", {{"起吊次数", "1"}});
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    QApplication::clipboard()->setText("before");
    next(w);
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(onPage(w, 2));
    EXPECT_EQ(resultRow(w, 1), (QStringList{"1", "11.6", "13.0", "2.4", "30.9", "4.0", "9.7"}));
    EXPECT_EQ(resultRow(w, 2), (QStringList{"2", "12.8", "12.8", "3.9", "43.1", "5.7", "24.4"}));
    EXPECT_EQ(maxima(w), (QStringList{"12.8", "6.4", "13.0", "3.9", "43.1", "5.7", "24.4"}));
    EXPECT_TRUE(saving(w));
    // The trace: every item, the line ends as a carriage return followed by "; ", no NUL.
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("序号= 1; D=3.000; P=11.637; T1=13.011; f1=2.420; R=17.161; N=30.924; S1=4.043; "
                                 "L2=4.000; V1=9.717; ξ=+02°23′16″; "))
        << trace.toStdString();
    EXPECT_FALSE(trace.contains(QChar(0)));
    EXPECT_EQ(trace.count("\r"), 4);
    EXPECT_EQ(trace.count("\r; "), 4);
    EXPECT_TRUE(trace.contains("序号= 2; D=4.243; "));
    EXPECT_EQ(w->traceBox()->text(), "");
    grab(w, "FormI9_page2");
    // Back and forward: the page only turns, the clipboard keeps what it holds.
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    EXPECT_TRUE(onPage(w, 1));
    grab(w, "FormI9_page1");
    QApplication::clipboard()->setText("kept");
    next(w);
    EXPECT_TRUE(onPage(w, 2));
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");

    w->identifierBox()->setText("内抱 1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    long long seq = 0;
    const FieldList fields = {{"起吊次数", "2"},
                              {"抱杆长度 h(m)", "12"},
                              {"抱杆自重 Q(kN)", "6"},
                              {"滑车组工作绳数", "2"},
                              {"提升滑车组最大拉力 P(kN)", "12.8"},
                              {"提升钢丝绳最大拉力 T(kN)", "6.4"},
                              {"系吊钢绳最大拉力 T'(kN)", "13.0"},
                              {"调整大绳最大总拉力 F(kN)", "3.9"},
                              {"抱杆最大压力 N(kN)", "43.1"},
                              {"抱杆拉线最大拉力 S'(kN)", "5.7"},
                              {"承托钢丝绳最大拉力 V'(kN)", "24.4"}};
    EXPECT_EQ(storedFields("内抱 1", &seq), fields);
    EXPECT_EQ(seq, 12);
    ASSERT_TRUE(db().hasTable("附属I9内抱杆表12"));
    const std::vector<StoredRow> attached = tableRows("附属I9内抱杆表12");
    ASSERT_EQ(attached.size(), 2u);
    const StoredRow second = {"2", "20", "3", "3", "8", "0", "10", "1", "1.5", "21", "0", "0", "30", "对角线", "双侧",
                              "12.8", "12.8", "3.9", "43.1", "5.7", "24.4"};
    EXPECT_EQ(attached[1], second);
    EXPECT_EQ(tableRows(Work), attached);

    // The record book shows the record with its lift table.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "内抱 1");
    EXPECT_EQ(shownFields(b).at("抱杆最大压力 N(kN)"), "43.1");
    EXPECT_TRUE(b->ShowsAttachedTable);
    ASSERT_EQ(b->grid()->rowCount(), 2);
    EXPECT_EQ(b->grid()->item(1, 13)->text(), "对角线");
    // The work table's report lays out the lift rows.
    const report::PageModel model =
        records::prepareReport(records::dataEnvironment(*state), "Report内抱杆表", report::Orientation::Landscape);
    std::string texts;
    for (const auto& page : model.pages)
        for (const auto& item : page.items) texts += item.text + "|";
    EXPECT_NE(texts.find("|24.4|"), std::string::npos);
    EXPECT_NE(texts.find("|对角线|"), std::string::npos);

    // The recalculation: the lift rows back, no results, saving disabled.
    b->Toolbar_ButtonClick("edit");
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "内拉线内悬浮抱杆分解组塔计算 - " + path + " - 内抱 1");
    EXPECT_EQ(w->identifierBox()->text(), "内抱 1");
    EXPECT_EQ(w->liftCountList()->chosenText(), "2");
    EXPECT_EQ(w->poleLengthBox()->text(), "12");
    EXPECT_EQ(w->blockLinesList()->chosenText(), "2");
    EXPECT_EQ(liftRow(w, 1), numbered(1, Lift1));
    // Each number as leaving its cell shows it: the "0" put into the grid shows "0.".
    EXPECT_EQ(liftRow(w, 2), numbered(2, Lift2).replaceInStrings(QRegularExpression("^0$"), "0."));
    EXPECT_EQ(resultRow(w, 1), (QStringList{"1", "", "", "", "", "", ""}));
    EXPECT_EQ(w->maximum("Label_p")->text(), "");
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(onPage(w, 1));
    // Saved again with one lift: the same record and the same table, now one row.
    pick(w->liftCountList(), "1");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty());
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("内抱 1")["序号"], "12");
    EXPECT_EQ(record("内抱 1")["起吊次数"], "1");
    const std::vector<StoredRow> again = tableRows("附属I9内抱杆表12");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][15], "11.6");
}

TEST_F(InnerSuspendedPoleWindowTest, StoredListTextsThatAreNoEntriesCountAsEmpty) {
    addRecord(3, "存", {{"起吊次数", "1"}, {"抱杆长度 h(m)", "12"}, {"抱杆自重 Q(kN)", "6"}, {"滑车组工作绳数", "2"}});
    common::CreateTableLike(db(), Work, "附属I9内抱杆表3");
    {
        auto rs = db().openRecordset("附属I9内抱杆表3");
        rs->addNew();
        const QStringList row = numbered(1, Lift1);
        for (int c = 0; c < 15; ++c) rs->setValue(c, db::Value(row[c].toStdString()));
        rs->setValue(13, db::Value("斜吊"));
        rs->update();
    }
    InnerSuspendedPoleWindow* w = recalculate("存");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->liftGrid()->text(1, 13), "斜吊");
    next(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入 1 号起吊方向 ");
    EXPECT_EQ(w->resultGrid()->text(1, 1), "");
}

TEST_F(InnerSuspendedPoleWindowTest, ADuplicateIdentifierChangesNoTable) {
    addRecord(5, "重", {});
    InnerSuspendedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    next(w);
    ASSERT_TRUE(saving(w));
    const auto work = tableRows(Work);
    expectDuplicateRefused(w, 3, "重", " 不能有重复编号 ");
    EXPECT_EQ(tableRows(Work), work);
    EXPECT_FALSE(db().hasTable("附属I9内抱杆表6"));
    // Corrected, the save goes through.
    w->identifierBox()->setText("新");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(db().rowCount("附属I9内抱杆表6"), 2);
}

TEST_F(InnerSuspendedPoleWindowTest, AFailingAttachedTableRollsTheWholeSaveBack) {
    expectAttachedFaultsRollBack(
        [&] {
            InnerSuspendedPoleWindow* w = openNew();
            if (w) {
                fill(w, {Lift1, Lift2});
                next(w);
            }
            return w;
        },
        "内抱", "I9", Work, 2, [](InnerSuspendedPoleWindow* w) { EXPECT_EQ(maxima(w)[0], "12.8"); });
}

}  // namespace
}  // namespace kesta::test

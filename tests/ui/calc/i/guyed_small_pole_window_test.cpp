// FormI10, the gin pole standing on the tower with outer guys, on a real document: the opening
// with one lift row, the sketch labels, the checks of "计算 >>" with their messages and focus,
// the cells a direction leaves unused, the worked example through the result page with its trace
// on the clipboard, the save of the record with the work table and the attached lift table in
// one transaction, the record book, the report, the recalculation, a duplicate identifier and a
// failing attached table.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calc/i/guyed_small_pole_window.h"
#include "calc/i/i_windows_guyed_small.h"
#include "records/record_printing.h"
#include "records/report_print.h"
#include "ui/calc/i/lift_table_fixture.h"

namespace kesta::test {
namespace {

using calc::i::GuyedSmallPoleWindow;

const char* const Table = "I10外拉线小抱杆";
const char* const Work = "小抱杆";

using Row = std::vector<QString>;  // columns 1 .. 12
const Row Lift1 = {"20", "1", "0.5", "2", "16", "1", "10", "3", "2.4", "1", "30", "正侧面分段"};
const Row Lift2 = {"24", "1.2", "0.7", "1.8", "20", "0.8", "6.5", "2.5", "1.5", "0.6", "35", "对角线分片"};

class GuyedSmallPoleWindowTest : public LiftTableFixture<GuyedSmallPoleWindow> {
protected:
    GuyedSmallPoleWindowTest()
        : LiftTableFixture({.form = "FormI10", .key = "I10", .table = Table,
                       .registerWindows = calc::i::registerGuyedSmallPoleWindow, .activate = true}) {}

    // The pole data of the worked example and these lift rows.
    static void fill(GuyedSmallPoleWindow* w, const std::vector<Row>& rows) {
        pick(w->liftCountList(), QString::number(rows.size()));
        typeBox(w->poleLengthBox(), "10");
        typeBox(w->poleWeightBox(), "5");
        typeBox(w->anchorDistanceBox(), "20");
        pick(w->blockLinesList(), "2");
        putLiftRows(w, rows);
    }
    // In the order of the statics: P, T', N, S, F, f.
    static QStringList maxima(GuyedSmallPoleWindow* w) {
        QStringList out;
        for (const char* n : {"Label_p", "Label_T1", "Label_N", "Label_S", "Label_f", "Label_F1"})
            out << w->maximum(n)->text();
        return out;
    }
};

TEST_F(GuyedSmallPoleWindowTest, OpensWithOneEmptyLiftRowNumberedAfterABlank) {
    GuyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "外拉线塔上抱杆分解组塔计算 - " + path + " - 新计算");
    EXPECT_TRUE(onPage(w, 1));
    EXPECT_EQ(w->liftGrid()->rows(), 2);
    EXPECT_EQ(w->liftGrid()->cols(), 13);
    EXPECT_EQ(w->resultGrid()->cols(), 7);
    EXPECT_EQ(w->liftGrid()->text(1, 0), " 1");
    EXPECT_EQ(w->resultGrid()->text(1, 0), " 1");
    EXPECT_EQ(w->liftGrid()->text(0, 12), "起吊方向");
    EXPECT_EQ(w->resultGrid()->text(0, 6), "每根提升钢丝绳张力 f(kN)");
    for (int c = 1; c < 13; ++c) EXPECT_EQ(w->liftGrid()->text(1, c), "") << c;
    EXPECT_EQ(w->blockLinesList()->chosenText(), "");
    EXPECT_EQ(w->BlockLines, 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->ReturnTarget, "目录");
    EXPECT_EQ(w->cellList(12)->objectName(), "Combo_方向");
    EXPECT_EQ(w->cellList(12)->count(), 3);
    pick(w->liftCountList(), "20");
    EXPECT_EQ(w->liftGrid()->text(20, 0), " 20");
    EXPECT_EQ(w->resultGrid()->text(20, 0), " 20");
}

TEST_F(GuyedSmallPoleWindowTest, SketchLabelsLightWhileTheirQuantityIsEdited) {
    GuyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    auto colour = [&](const QString& name) { return child<QLabel>(w, name)->palette().color(QPalette::WindowText); };
    const QColor red(255, 0, 0), blue(0, 0, 255);
    EXPECT_EQ(child<QLabel>(w, "Label_a")->text(), "a(0.707a)");
    // The anchor distance: its label red while the box has the focus, the text without a sign.
    w->anchorDistanceBox()->setFocus();
    flush();
    EXPECT_EQ(colour("Label_a"), red);
    type(w->anchorDistanceBox(), "-20");
    leave(w->anchorDistanceBox());
    EXPECT_EQ(colour("Label_a"), blue);
    EXPECT_EQ(w->anchorDistanceBox()->text(), "20");
    // D1 in column 4: both its letters; leaving the editor dims every lift label.
    w->liftGrid()->setCurrentCell(1, 4);
    w->liftGrid()->setFocus();
    flush();
    ASSERT_TRUE(w->cellEditor()->isVisible());
    EXPECT_EQ(colour("Label_D1D"), red);
    EXPECT_EQ(colour("Label_D11"), red);
    EXPECT_EQ(colour("Label_h1h"), blue);
    w->nextButton()->setFocus();
    flush();
    for (const char* n : {"Label_h3h", "Label_h33", "Label_c", "Label_m", "Label_D1D", "Label_D11", "Label_h1h",
                          "Label_h11", "Label_ξ", "Label_w", "Label_h2h", "Label_h22", "Label_b", "Label_δ", "Label_e"})
        EXPECT_EQ(colour(n), blue) << n;
    // The Right arrow stops at e, the direction column is reached by the mouse.
    w->liftGrid()->setCurrentCell(1, 11);
    w->liftGrid()->setFocus();
    flush();
    QTest::keyClick(w->cellEditor(), Qt::Key_Right);
    EXPECT_EQ(w->cellEditor()->editCol(), 11);
}

struct GuiCheck {
    const char* what;
    int row, col;  // the cell changed; row 0: the anchor distance box
    const char* text;
    const char* message;
    const char* title;
    const char* focus;  // the control with the focus afterwards ("Cmd下一步" where it stays)
    int cellRow, cellCol;  // the lift grid's current cell afterwards (0: not looked at)
};

const GuiCheck kGuiChecks[] = {
    {"no anchor distance", 0, 0, "", " 请输入 塔中心至抱杆拉线地锚距离 a ", "检验", "Text_a", 0, 0},
    {"no M for a segment", 1, 3, "", " 请输入 1 号就位点至系吊点距离 M ", "参数错误", "Text表", 1, 3},
    {"no direction", 2, 12, "", " 请输入 2 号起吊方向 ", "参数错误", "Combo_方向", 2, 12},
    {"no e", 2, 11, "", "2 号塔中心至控制大绳地锚距离 e  ", "参数错误", "Text表", 2, 11},
    // e − C − M = 1 − 1 − 0.5 < 0 in lift 1: the focus on lift 1's e.
    {"control anchor behind", 1, 11, "1", "1 号 e 太小 ", "参数错误", "Text表", 1, 11},
    {"control anchor at the set-down point", 1, 11, "1.5", "数据有误,无法继续!", "参数错误", "Cmd下一步", 0, 0},
    // a = 2: θ = arctan(25.95 / 1.41) = 86.9° ≥ 90° − 5.74° in lift 1.
    {"guy anchors too near", 0, 0, "2", " 塔中心至抱杆拉线地锚距离 a 太小! ", "参数错误", "Cmd下一步", 0, 0},
};

TEST_F(GuyedSmallPoleWindowTest, ChecksShowTheirMessageTitleIconAndFocus) {
    for (const GuiCheck& c : kGuiChecks) {
        SCOPED_TRACE(c.what);
        GuyedSmallPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        fill(w, {Lift1, Lift2});
        if (c.row == 0) {
            w->anchorDistanceBox()->setText(c.text);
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

TEST_F(GuyedSmallPoleWindowTest, UnusedCellsAreEmptiedAlsoWhenALaterRowFails) {
    GuyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    Row piece = Lift1;
    piece[11] = "正侧面分片";
    Row broken = Lift2;
    broken[0] = "";  // H3 missing
    fill(w, {Lift2, piece, broken});
    next(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请输入 3 号就位点高度 H3  ");
    EXPECT_EQ(liftRow(w, 1), (QStringList{" 1", "24", "1.2", "", "1.8", "20", "0.8", "6.5", "2.5", "", "", "35", "对角线分片"}));
    EXPECT_EQ(liftRow(w, 2), (QStringList{" 2", "20", "1", "", "2", "16", "1", "10", "3", "2.4", "1", "30", "正侧面分片"}));
    // Lift 3 stopped before its direction: its cells stay.
    EXPECT_EQ(w->liftGrid()->text(3, 3), "0.7");
    EXPECT_EQ(w->liftGrid()->text(3, 9), "1.5");
}

TEST_F(GuyedSmallPoleWindowTest, WorkedExampleSavedShownReportedAndRecalculated) {
    addRecord(11, "旧", {{"起吊次数", "1"}});
    GuyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    QApplication::clipboard()->setText("before");
    next(w);
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(onPage(w, 2));
    EXPECT_EQ(resultRow(w, 1), (QStringList{"1", "19.0", "14.9", "54.9", "15.0", "11.1", "9.5"}));
    EXPECT_EQ(resultRow(w, 2), (QStringList{"2", "9.8", "9.8", "26.3", "9.0", "4.4", "4.9"}));
    EXPECT_EQ(maxima(w), (QStringList{"19.0", "14.9", "54.9", "15.0", "11.1", "9.5"}));
    EXPECT_TRUE(saving(w));
    // The diagonal piece's M, b and δ are gone from the grid.
    EXPECT_EQ(w->liftGrid()->text(2, 3), "");
    EXPECT_EQ(w->liftGrid()->text(2, 9), "");
    EXPECT_EQ(w->liftGrid()->text(2, 10), "");
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("序号= 1; ξ=+05°44′21″; P=19.026; T=19.026; T1=14.860; N=54.888; S=15.026; "
                                 "f=11.082; f1=9.513; θ1=+38°54′14″; "))
        << trace.toStdString();
    EXPECT_TRUE(trace.contains("序号= 2; "));
    EXPECT_FALSE(trace.contains(QChar(0)));
    EXPECT_EQ(w->traceBox()->text(), "");
    grab(w, "FormI10_page2");
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    EXPECT_TRUE(onPage(w, 1));
    EXPECT_TRUE(saving(w));  // going back keeps the results savable
    grab(w, "FormI10_page1");

    w->identifierBox()->setText("外拉 1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    long long seq = 0;
    const FieldList fields = {{"起吊次数", "2"},
                              {"塔心至拉线地锚距离 a(m)", "20"},
                              {"抱杆长度 h(m)", "10"},
                              {"抱杆自重 Q(kN)", "5"},
                              {"滑车组工作绳数", "2"},
                              {"提升滑车组最大拉力 P(kN)", "19.0"},
                              {"系吊钢绳最大拉力 T'(kN)", "14.9"},
                              {"控制大绳最大合力 F(kN)", "11.1"},
                              {"抱杆最大压力 N(kN)", "54.9"},
                              {"抱杆拉线最大拉力 S(kN)", "15.0"},
                              {"提升钢丝绳最大张力 f(kN)", "9.5"}};
    EXPECT_EQ(storedFields("外拉 1", &seq), fields);
    EXPECT_EQ(seq, 12);
    ASSERT_TRUE(db().hasTable("附属I10小抱杆12"));
    const std::vector<StoredRow> attached = tableRows("附属I10小抱杆12");
    ASSERT_EQ(attached.size(), 2u);
    const StoredRow second = {" 2", "24", "1.2", "", "1.8", "20", "0.8", "6.5", "2.5", "", "", "35", "对角线分片",
                              "9.8", "9.8", "26.3", "9.0", "4.4", "4.9"};
    EXPECT_EQ(attached[1], second);
    EXPECT_EQ(tableRows(Work), attached);

    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "外拉 1");
    EXPECT_EQ(shownFields(b).at("抱杆最大压力 N(kN)"), "54.9");
    EXPECT_TRUE(b->ShowsAttachedTable);
    ASSERT_EQ(b->grid()->rowCount(), 2);
    const report::PageModel model =
        records::prepareReport(records::dataEnvironment(*state), "Report小抱杆", report::Orientation::Landscape);
    std::string texts;
    for (const auto& page : model.pages)
        for (const auto& item : page.items) texts += item.text + "|";
    EXPECT_NE(texts.find("|26.3|"), std::string::npos);
    EXPECT_NE(texts.find("|对角线分片|"), std::string::npos);

    // The recalculation: the inputs and lift rows back, no results, saving disabled.
    b->Toolbar_ButtonClick("edit");
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "外拉线塔上抱杆分解组塔计算 - " + path + " - 外拉 1");
    EXPECT_EQ(w->identifierBox()->text(), "外拉 1");
    EXPECT_EQ(w->liftCountList()->chosenText(), "2");
    EXPECT_EQ(w->anchorDistanceBox()->text(), "20");
    EXPECT_EQ(w->poleWeightBox()->text(), "5");
    EXPECT_EQ(w->blockLinesList()->chosenText(), "2");
    EXPECT_EQ(liftRow(w, 2), (QStringList{" 2", "24", "1.2", "", "1.8", "20", "0.8", "6.5", "2.5", "", "", "35", "对角线分片"}));
    EXPECT_EQ(w->resultGrid()->text(1, 1), "");
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(onPage(w, 1));
    // Saved again with one lift: the same record and table, now one row.
    pick(w->liftCountList(), "1");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty());
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("外拉 1")["序号"], "12");
    EXPECT_EQ(record("外拉 1")["起吊次数"], "1");
    const std::vector<StoredRow> again = tableRows("附属I10小抱杆12");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][13], "19.0");
}

// The longest list of lifts the count offers, 20, is calculated to its last row: the lifts of the
// worked example by turns, each row's forces those of its lift alone (lift 19 as lift 1, lift 20
// as lift 2 of the example).
TEST_F(GuyedSmallPoleWindowTest, TwentyLiftsAreCalculatedToTheLast) {
    GuyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    std::vector<Row> rows;
    for (int k = 1; k <= 20; ++k) rows.push_back(k % 2 ? Lift1 : Lift2);
    fill(w, rows);
    ASSERT_EQ(w->liftGrid()->rows(), 21);
    next(w);
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(onPage(w, 2));
    EXPECT_EQ(resultRow(w, 19), (QStringList{"19", "19.0", "14.9", "54.9", "15.0", "11.1", "9.5"}));
    EXPECT_EQ(resultRow(w, 20), (QStringList{"20", "9.8", "9.8", "26.3", "9.0", "4.4", "4.9"}));
    EXPECT_EQ(maxima(w), (QStringList{"19.0", "14.9", "54.9", "15.0", "11.1", "9.5"}));
    EXPECT_TRUE(saving(w));
}

TEST_F(GuyedSmallPoleWindowTest, ADuplicateIdentifierChangesNoTable) {
    addRecord(5, "重", {});
    GuyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, {Lift1, Lift2});
    next(w);
    ASSERT_TRUE(saving(w));
    const auto work = tableRows(Work);
    expectDuplicateRefused(w, 3, "重", " 不能有重复编号 ");
    EXPECT_EQ(tableRows(Work), work);
    EXPECT_FALSE(db().hasTable("附属I10小抱杆6"));
    w->identifierBox()->setText("新");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(db().rowCount("附属I10小抱杆6"), 2);
}

TEST_F(GuyedSmallPoleWindowTest, AFailingAttachedTableRollsTheWholeSaveBack) {
    expectAttachedFaultsRollBack(
        [&] {
            GuyedSmallPoleWindow* w = openNew();
            if (w) {
                fill(w, {Lift1, Lift2});
                next(w);
            }
            return w;
        },
        "外拉", "I10", Work, 2, [](GuyedSmallPoleWindow* w) { EXPECT_EQ(maxima(w)[0], "19.0"); });
}

}  // namespace
}  // namespace kesta::test

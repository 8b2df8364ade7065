// The parallel-hole quad-bundle window "FormL9" on a real document made from the template:
// opened from the catalogue through the common-data gate, its phase grid with the number editor
// and the choice list of row 1, the checks of "进行计算", the list and the trace, the record with
// every phase cell and adjustment, the record book with its report and the recalculation.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "calc/l/l_windows_quad_bundle.h"
#include "calc/l/quad_bundle_parallel_window.h"
#include "common/common_windows.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "records/record_book.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/l/quad_bundle_test_data.h"

using namespace kesta;
using kesta::calc::l::ParallelQuadBundleWindow;
using kesta::calc::l::PhaseCellEditor;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Rows = std::vector<QStringList>;

const char* const Table = "L9四分裂";



class ParallelQuadBundleWindowTest : public CalcFixture<ParallelQuadBundleWindow> {
protected:
    ParallelQuadBundleWindowTest()
        : CalcFixture({.form = "FormL9", .key = "L9", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerParallelQuadBundleWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(kesta::test::quad_bundle::CommonData());
    }

    // σ 50 MPa, L 300 m, α 30°, a 0.45 m; 内相 较低 with h typed as -20 and Gj 8000 N; 中相 较高
    // with h 10 m and no Gj; 外相 empty.
    static void fillExample(ParallelQuadBundleWindow* w) {
        kesta::test::quad_bundle::FillColumn(w, 2, kesta::test::quad_bundle::Column("较低", "-20", "8000"));
        kesta::test::quad_bundle::FillColumn(w, 3, kesta::test::quad_bundle::Column("较高", "10", ""));
        typeAll(w, {{"Text_σ", "50"}, {"Text_L", "300"}, {"Text_a", "0.45"}});
        w->angleBox()->setFullText("30°00′00″");
    }
    static Rows listRows(ParallelQuadBundleWindow* w) { return kesta::test::quad_bundle::ListRows(w); }
    // Worked out by hand from the formulas (see the computation's test): 内相 and 中相.
    static Rows exampleRows() {
        return {{"ΔL内上", "-6.047m", "-6.039m", ""},
                {"ΔL内下", "-6.312m", "-6.255m", ""},
                {"ΔL外上", "-6.128m", "-6.110m", ""},
                {"ΔL外下", "-6.190m", "-6.128m", ""}};
    }
    // Opens the grid's editor on a cell as a click there does.
    static void editCell(ParallelQuadBundleWindow* w, int r, int c) {
        w->grid()->setCurrentCell(r, c);
        w->grid()->setFocus();
        QApplication::processEvents();
    }
    void expectNoMessage() {
        for (const auto& m : dialogs->messages) ADD_FAILURE() << m.text.toStdString();
        dialogs->messages.clear();
    }
    ParallelQuadBundleWindow* computedExample() {
        ParallelQuadBundleWindow* w = openNew();
        if (!w) return nullptr;
        fillExample(w);
        calculate(w);
        expectNoMessage();
        EXPECT_TRUE(saving(w));
        return w;
    }
};

// ---- from the catalogue to the recalculation ----------------------------------------------------

TEST_F(ParallelQuadBundleWindowTest, EndToEndFromTheCatalogueToTheRecalculation) {
    ParallelQuadBundleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L9")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(w->wireList()->chosenText(), "导线");
    EXPECT_DOUBLE_EQ(w->g, 16.53 / 494.73);
    EXPECT_DOUBLE_EQ(w->S, 494.73);
    ui::FlexGrid* grid = w->grid();
    EXPECT_EQ(grid->rows(), 16);
    EXPECT_EQ(grid->cols(), 5);
    const QStringList heading{"名称", "单位", "内相", "中相", "外相"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid->text(0, c), heading[c]);
    EXPECT_EQ(grid->text(1, 0), "本塔挂线点相对相邻塔挂线点高低");
    EXPECT_EQ(grid->text(1, 1), "");
    EXPECT_EQ(grid->text(8, 0), "内上线与内挂线点水平距离 X内上");
    EXPECT_EQ(grid->text(15, 1), "(m)");
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_TRUE(savingOff(w));
    grab(w, "FormL9_new");

    fillExample(w);
    calculate(w);
    expectNoMessage();
    EXPECT_EQ(listRows(w), exampleRows());
    EXPECT_EQ(w->resultList()->headerItem()->text(3), "外相");
    // h is shown as its magnitude; the sign comes from 较低.
    EXPECT_EQ(grid->text(2, 2), "20");
    EXPECT_TRUE(saving(w));
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("内相：; \rΔL挂点高差内上=0.034; ΔL挂点高差外上=0.041; ")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("γ=+00°00′00″; ")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("ΔL内上=-6.047; ΔL内下=-6.312; ΔL外上=-6.128; ΔL外下=-6.190; \r\r中相：; \r"))
        << trace.toStdString();
    EXPECT_FALSE(trace.contains(QChar(0)));
    EXPECT_TRUE(w->traceBox()->text().isEmpty());
    grab(w, "FormL9_computed");

    w->identifierBox()->setText("Q1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    const Fields r = record("Q1");
    const std::pair<const char*, std::optional<std::string>> expected[] = {
        {"张紧对象", "导线"},
        {"导线水平应力 σ(MPa)", "50"},
        {"挂线操作档档距 L(m)", "300"},
        {"线路转角 α(度)", "30°00′00″"},
        {"子导线间距 a(m)", "0.45"},
        {"内相本塔挂线点高低", "较低"},
        {"中相本塔挂线点高低", "较高"},
        {"外相本塔挂线点高低", ""},
        {"内相挂线档悬挂点高差 h(m)", "20"},
        {"内相一相一侧耐张串总重量 Gj(N)", "8000"},
        {"中相一相一侧耐张串总重量 Gj(N)", ""},
        {"中相内上与挂点水平距 X内上(m)", "0.3"},
        {"外相内下线耐张串长度 λ内下(m)", ""},
        {"内相ΔL内上(m)", "-6.047"},
        {"内相ΔL外下(m)", "-6.190"},
        {"中相ΔL内下(m)", "-6.255"},
        {"外相ΔL内上(m)", std::nullopt},
        {"外相ΔL外下(m)", std::nullopt},
    };
    for (const auto& [field, value] : expected) EXPECT_EQ(r.at(field), value) << field;
    EXPECT_EQ(r.at("序号"), "1");

    // The record book and its report: the string weights under the fields the window writes.
    records::RecordBookWindow* b = openBook("Q1");
    ASSERT_TRUE(b);
    const auto reports = pressPrintButtons(b, {"print1"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "ReportL9");
    EXPECT_NE(reports[0].second.find("|8000|"), std::string::npos) << reports[0].second;
    EXPECT_NE(reports[0].second.find("|-6.047|"), std::string::npos) << reports[0].second;

    // The recalculation: the stored list, 外相 not computed, saving off until a new run.
    b->Toolbar_ButtonClick("edit");
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(" - Q1"));
    EXPECT_EQ(w->identifierBox()->text(), "Q1");
    EXPECT_EQ(listRows(w), exampleRows());
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->grid()->text(1, 3), "较高");
    EXPECT_EQ(w->grid()->text(3, 3), "");
    EXPECT_EQ(w->angleBox()->fullText(), "30°00′00″");
    EXPECT_EQ(w->Phases.PhaseEntered, (std::array<bool, 3>{true, true, false}));
    calculate(w);
    EXPECT_EQ(listRows(w), exampleRows());
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(record("Q1").at("序号"), "1");
}

// ---- the checks --------------------------------------------------------------------------------

// An empty X内上 of 内相: the message, and the editor open on that cell; the results of the
// earlier run are gone.
TEST_F(ParallelQuadBundleWindowTest, AnEmptyCellIsRefusedWithTheEditorOnIt) {
    ParallelQuadBundleWindow* w = computedExample();
    ASSERT_TRUE(w);
    w->grid()->setText(8, 2, "");
    calculate(w);
    expectMessage("内上线与内挂线点水平距离 X内上,第 1 列无参数", "缺少参数", ui::Icon::Information);
    flush();
    EXPECT_TRUE(w->cellEditor()->isOpen());
    EXPECT_EQ(w->cellEditor()->editRow(), 8);
    EXPECT_EQ(w->cellEditor()->editCol(), 2);
    EXPECT_TRUE(w->cellEditor()->hasFocus());
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
}

TEST_F(ParallelQuadBundleWindowTest, RefusalsLeaveSavingOff) {
    struct Case {
        const char* name;
        std::function<void(ParallelQuadBundleWindow*)> change;
        QString text;
        QString title;
        ui::Icon icon;
    };
    const Case cases[] = {
        {"raised", [](ParallelQuadBundleWindow* w) { w->grid()->setText(2, 2, "60"); }, " 导线上翘！本计算不适用。 ",
         "缺少参数", ui::Icon::None},
        {"no choice", [](ParallelQuadBundleWindow* w) { w->grid()->setText(1, 3, ""); }, "请选择: 中相本塔挂线点高低 ",
         "缺少参数", ui::Icon::Information},
        {"negative Gj", [](ParallelQuadBundleWindow* w) { w->grid()->setText(3, 2, "-8000"); },
         "一相一侧耐张串总重量 Gj,第 1 列不能小于 0", "参数错误", ui::Icon::Information},
        {"no α", [](ParallelQuadBundleWindow* w) { w->angleBox()->setFullText("00°00′00″"); },
         " 请输入 线路转角 α(度) ", "缺少参数", ui::Icon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParallelQuadBundleWindow* w = computedExample();
        ASSERT_TRUE(w);
        c.change(w);
        // A cell written by the program does not clear: only the refusal does.
        if (std::string(c.name) != "no α") EXPECT_TRUE(saving(w));
        calculate(w);
        expectMessage(c.text, c.title, c.icon);
        EXPECT_TRUE(savingOff(w));
        EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
        QTest::mouseClick(w->abandonButton(2), Qt::LeftButton);
        flush();
    }
}

// A wire whose section is 0 leaves no wire: the calculation asks for one.
TEST_F(ParallelQuadBundleWindowTest, AZeroSectionLeavesTheWireUnread) {
    setCommonData(kesta::test::quad_bundle::CommonData("0"));
    ParallelQuadBundleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->g, 0);
    EXPECT_EQ(w->S, 0);
    fillExample(w);
    calculate(w);
    expectMessage(" 请选择 张紧对象 ", "缺少参数");
    // The ground wire is read in full.
    w->wireList()->choose("地线");
    EXPECT_DOUBLE_EQ(w->g, 2.8498 / 37.17);
}

// ---- the phase grid's editors ----------------------------------------------------------------------

TEST_F(ParallelQuadBundleWindowTest, TheChoiceOfRowOneClearsTheResults) {
    ParallelQuadBundleWindow* w = computedExample();
    ASSERT_TRUE(w);
    editCell(w, 1, 2);
    EXPECT_TRUE(w->choiceList()->isVisible());
    EXPECT_FALSE(w->cellEditor()->isOpen());
    EXPECT_EQ(w->choiceList()->currentText(), "较低");
    EXPECT_TRUE(saving(w));  // passing through keeps the cell and the results
    ASSERT_TRUE(w->choiceList()->choose("较高"));
    EXPECT_EQ(w->grid()->text(1, 2), "较高");
    EXPECT_TRUE(savingOff(w));
    // Leaving for another cell hides the list; the editor opens there.
    w->grid()->setCurrentCell(2, 2);
    QApplication::processEvents();
    EXPECT_FALSE(w->choiceList()->isVisible());
    EXPECT_TRUE(w->cellEditor()->isOpen());
}

// Tab and Enter from the choice list of row 1, as from the cell editor, go on to "进行计算".
TEST_F(ParallelQuadBundleWindowTest, FromTheChoiceListTabAndEnterGoOnToTheCalculation) {
    ParallelQuadBundleWindow* w = computedExample();
    ASSERT_TRUE(w);
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return})
        for (int row : {1, 2}) {
            SCOPED_TRACE(row);
            editCell(w, row, 2);
            QWidget* in = QApplication::focusWidget();
            ASSERT_EQ(in, row == 1 ? static_cast<QWidget*>(w->choiceList()) : w->cellEditor());
            QTest::keyClick(in, key);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), w->calculateButton());
        }
}

TEST_F(ParallelQuadBundleWindowTest, TheNumberEditor) {
    ParallelQuadBundleWindow* w = computedExample();
    ASSERT_TRUE(w);
    PhaseCellEditor* editor = w->cellEditor();
    // Passing through cells keeps the results; Up from row 2 goes round to row 15.
    editCell(w, 2, 2);
    ASSERT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->text(), "20");
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(editor->editRow(), 15);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(editor->editCol(), 3);
    EXPECT_TRUE(saving(w));
    // Left from 内相 does not move into the unit column; it clears the results.
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->editCol(), 2);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->editCol(), 2);
    EXPECT_TRUE(savingOff(w));

    // A minus sign is dropped on leaving, except in the string-weight row; at most 15 typed.
    calculate(w);
    ASSERT_TRUE(saving(w));
    editCell(w, 4, 4);
    QTest::keyClicks(editor, "-0.5");
    EXPECT_TRUE(savingOff(w));
    QTest::keyClick(editor, Qt::Key_Up);  // to row 3
    EXPECT_EQ(w->grid()->text(4, 4), "0.5");
    ASSERT_EQ(editor->editRow(), 3);
    QTest::keyClicks(editor, "-12345678901234567");
    EXPECT_EQ(editor->text(), "-12345678901234");
    editor->setText("-50");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(w->grid()->text(3, 4), "-50");

    // A value left in the editor is taken by the calculation.
    w->grid()->setText(8, 2, "");
    editCell(w, 8, 2);
    QTest::keyClicks(editor, "0.3");
    calculate(w);
    // 外相 now holds only Δh外上 and Gj: refused at its first empty cell.
    expectMessage("请选择: 外相本塔挂线点高低 ", "缺少参数", ui::Icon::Information);
    EXPECT_EQ(w->grid()->text(8, 2), "0.3");
}

// A second record under a stored 编号 is refused whole; under a new one it is added, and a new
// calculation modelled on the first keeps its inputs and list but not its 编号.
TEST_F(ParallelQuadBundleWindowTest, DuplicateIdentifierThenANewRecordModelledOnTheFirst) {
    ParallelQuadBundleWindow* w = computedExample();
    ASSERT_TRUE(w);
    w->identifierBox()->setText("Q1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_EQ(recordCount(), 1);

    records::RecordBookWindow* b = openBook("Q1");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("add");
    w = activated(pastCommonData());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(" - 新计算"));
    EXPECT_EQ(w->identifierBox()->text(), "");
    EXPECT_EQ(listRows(w), exampleRows());
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "Q1", " 不能有重复编号 ");
    EXPECT_TRUE(saving(w));
    w->identifierBox()->setText("Q2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("Q2").at("序号"), "2");
    EXPECT_EQ(record("Q2").at("中相ΔL外下(m)"), "-6.128");
}

// "<< 上一步" hides the window behind the common-data view; "下一步 >>" shows it as it was.
TEST_F(ParallelQuadBundleWindowTest, BackToTheCommonDataAndReturn) {
    ParallelQuadBundleWindow* w = computedExample();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    flush();
    EXPECT_FALSE(w->isVisible());
    ParallelQuadBundleWindow* again = pastCommonData();
    ASSERT_EQ(again, w);
    EXPECT_EQ(listRows(w), exampleRows());
    EXPECT_TRUE(saving(w));

    // Hidden again, then the view closed by its close box: the window is unloaded.
    QPointer<ParallelQuadBundleWindow> hidden(w);
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    flush();
    ASSERT_TRUE(shown("Form基本2"));
    shown("Form基本2")->close();
    flush();
    EXPECT_TRUE(hidden.isNull());
    EXPECT_TRUE(window->isVisible());
}

}  // namespace

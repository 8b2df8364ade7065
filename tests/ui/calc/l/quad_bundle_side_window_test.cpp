// The non-parallel quad-bundle window "FormL10" on a real document made from the template: opened
// from the catalogue through the common-data gate, its two pages, the between-blocks choice with
// the AC rows, the checks, the list on the result page, the record with every phase cell and
// adjustment and the recalculation.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "calc/l/l_windows_quad_bundle.h"
#include "calc/l/quad_bundle_side_window.h"
#include "common/common_windows.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "records/record_book.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/l/quad_bundle_test_data.h"

using namespace kesta;
using kesta::calc::l::SideQuadBundleWindow;
using kesta::test::CalcFixture;

namespace {

using Fields = kesta::test::StoredRecord;
using Rows = std::vector<QStringList>;

const char* const Table = "L10四分裂斜画";



class SideQuadBundleWindowTest : public CalcFixture<SideQuadBundleWindow> {
protected:
    SideQuadBundleWindowTest()
        : CalcFixture({.form = "FormL10", .key = "L10", .table = Table, .registerWindows = [] {
                           common::registerCommonWindows();
                           calc::l::registerSideQuadBundleWindow();
                       }, .throughCommonData = true, .activate = true, .quietRecordBook = true}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        if (HasFatalFailure()) return;
        setCommonData(kesta::test::quad_bundle::CommonData());
    }

    void expectNoMessage() {
        for (const auto& m : dialogs->messages) ADD_FAILURE() << m.text.toStdString();
        dialogs->messages.clear();
    }
    // σ 50 MPa, L 300 m, α 30°, a 0.45 m, β 20°, r 0.3 m; the between-blocks choice and the grid
    // follow.
    static void fillLine(SideQuadBundleWindow* w, int between, const QString& beta = "20°00′00″") {
        QTest::mouseClick(w->betweenChoice()->button(between), Qt::LeftButton);
        typeAll(w, {{"Text_σ", "50"}, {"Text_L", "300"}, {"Text_a", "0.45"}, {"Text_r", "0.3"}});
        w->angleBox()->setFullText("30°00′00″");
        w->betaBox()->setFullText(beta);
    }
    static Rows listRows(SideQuadBundleWindow* w) { return kesta::test::quad_bundle::ListRows(w); }
    // By hand (see the computation's test): 内相 between the blocks, 外相 较高 with h 10, Gj 6000.
    static Rows bothRows() {
        return {{"ΔL内上", "-6.157m", "-5.899m"},
                {"ΔL内下", "-6.444m", "-6.073m"},
                {"ΔL外上", "-6.274m", "-5.938m"},
                {"ΔL外下", "-6.355m", "-5.914m"}};
    }
    SideQuadBundleWindow* computedBoth() {
        SideQuadBundleWindow* w = openNew();
        if (!w) return nullptr;
        // The choice of "是" empties the AC rows: the grid is filled after it, once no editor
        // stands on a cell.
        fillLine(w, 1);
        w->grid()->setCurrentCell(2, 2);
        kesta::test::quad_bundle::FillColumn(w, 2, kesta::test::quad_bundle::Column("较低", "20", "8000", true));
        kesta::test::quad_bundle::FillColumn(w, 3, kesta::test::quad_bundle::Column("较高", "-10", "6000"));
        calculate(w);
        expectNoMessage();
        return w;
    }
};

TEST_F(SideQuadBundleWindowTest, EndToEndFromTheCatalogueToTheRecalculation) {
    SideQuadBundleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), node("L10")->text(0) + " - " + path + " - 新计算");
    EXPECT_EQ(w->calculateButton()->text(), "进行计算 >>");
    EXPECT_EQ(w->wireList()->chosenText(), "导线");
    EXPECT_EQ(w->grid()->rows(), 20);
    EXPECT_EQ(w->grid()->cols(), 4);
    EXPECT_EQ(w->grid()->text(0, 3), "外相");
    EXPECT_EQ(w->grid()->text(19, 0), "内下画印点至滑轮顶点距离 AC内下");
    EXPECT_EQ(w->betweenChoice()->chosenIndex(), 0);
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_FALSE(w->resultPage()->isVisible());
    grab(w, "FormL10_new");

    w = computedBoth();
    ASSERT_TRUE(w);
    EXPECT_EQ(listRows(w), bothRows());
    EXPECT_TRUE(w->resultPage()->isVisible());
    EXPECT_FALSE(w->inputPage()->isVisible());
    EXPECT_FALSE(w->calculateButton()->isEnabled());
    EXPECT_TRUE(saving(w));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("内相：; \rλ=6.250; φ=+03°48′50″; "));
    grab(w, "FormL10_result");
    // Back to the input page: the results stay savable, the compute button is enabled again.
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_TRUE(w->calculateButton()->isEnabled());
    EXPECT_TRUE(saving(w));
    grab(w, "FormL10_input");

    w->identifierBox()->setText("S1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    const Fields r = record("S1");
    const std::pair<const char*, std::optional<std::string>> expected[] = {
        {"挂点连线与轴线夹角 β(度)", "20°00′00″"},
        {"放线滑车半径 r(m)", "0.3"},
        {"内相画印点在两放线滑车间", "是"},
        {"外相本塔挂线点高低", "较高"},
        {"外相挂线档悬挂点高差 h(m)", "10"},
        {"外相一相一侧耐张串总重量 Gj(N)", "6000"},
        {"内相内上 AC内上(m)", "0.2"},
        {"内相内下 AC内下(m)", "0.35"},
        {"内相ΔL外上(m)", "-6.274"},
        {"外相ΔL内上(m)", "-5.899"},
    };
    for (const auto& [field, value] : expected) EXPECT_EQ(r.at(field), value) << field;

    // The recalculation: the stored list on the input page, saving off; "否" drops the AC rows and
    // the next save stores none.
    w = recalculate("S1");
    ASSERT_TRUE(w);
    EXPECT_EQ(listRows(w), bothRows());
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->betweenChoice()->button(1)->isChecked());
    EXPECT_EQ(w->grid()->text(16, 2), "0.2");
    QTest::mouseClick(w->betweenChoice()->button(2), Qt::LeftButton);
    EXPECT_EQ(w->grid()->rows(), 16);
    calculate(w);
    expectNoMessage();
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 1);
    const Fields again = record("S1");
    EXPECT_EQ(again.at("内相画印点在两放线滑车间"), "否");
    for (const char* ac : {"内相内上 AC内上(m)", "内相外上 AC外上(m)", "内相外下 AC外下(m)", "内相内下 AC内下(m)"})
        EXPECT_EQ(again.at(ac), std::nullopt) << ac;
    EXPECT_EQ(again.at("内相ΔL内上(m)"), "-6.151");
}

// Between the blocks an empty AC of 内相 is refused with the editor on it.
TEST_F(SideQuadBundleWindowTest, AnEmptyAcIsRefused) {
    SideQuadBundleWindow* w = openNew();
    ASSERT_TRUE(w);
    kesta::test::quad_bundle::FillColumn(w, 2, kesta::test::quad_bundle::Column("较低", "20", "8000"));
    fillLine(w, 1);
    calculate(w);
    expectMessage("内上画印点至滑轮顶点距离 AC内上,第 1 列无参数", "缺少参数", ui::Icon::Information);
    flush();
    EXPECT_TRUE(w->cellEditor()->isOpen());
    EXPECT_EQ(w->cellEditor()->editRow(), 16);
    EXPECT_TRUE(w->inputPage()->isVisible());
}

// β of one second lists the values of the parallel-hole window for the same phase.
TEST_F(SideQuadBundleWindowTest, ATinyAngleGivesTheParallelValues) {
    SideQuadBundleWindow* w = openNew();
    ASSERT_TRUE(w);
    kesta::test::quad_bundle::FillColumn(w, 2, kesta::test::quad_bundle::Column("较低", "20", "8000"));
    fillLine(w, 2, "00°00′01″");
    calculate(w);
    expectNoMessage();
    EXPECT_EQ(listRows(w), (Rows{{"ΔL内上", "-6.047m", ""},
                                 {"ΔL内下", "-6.312m", ""},
                                 {"ΔL外上", "-6.128m", ""},
                                 {"ΔL外下", "-6.190m", ""}}));
}

// The sketch follows the edited column and the between-blocks choice; the OC labels light up on
// the OC rows.
TEST_F(SideQuadBundleWindowTest, TheSketchFollowsTheEditedCell) {
    SideQuadBundleWindow* w = openNew();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->betweenChoice()->button(1), Qt::LeftButton);
    EXPECT_TRUE(w->innerBetweenSketch()->isVisible());
    w->grid()->setCurrentCell(8, 3);
    w->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w->cellEditor()->isOpen());
    EXPECT_TRUE(w->outerSketch()->isVisible());
    EXPECT_FALSE(w->innerBetweenSketch()->isVisible());
    auto* oc = w->findChild<QLabel*>("Label_X外下(3)");
    ASSERT_TRUE(oc);
    EXPECT_EQ(oc->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QTest::keyClick(w->cellEditor(), Qt::Key_Left);
    EXPECT_TRUE(w->innerBetweenSketch()->isVisible());
    EXPECT_FALSE(w->outerSketch()->isVisible());
    QTest::mouseClick(w->betweenChoice()->button(2), Qt::LeftButton);
    EXPECT_TRUE(w->innerSketch()->isVisible());
    EXPECT_EQ(w->grid()->rows(), 16);
}

// After a run, a new 较高/较低 in a row-1 cell ends saving; a refused run leaves it ended.
TEST_F(SideQuadBundleWindowTest, ChoosingInRowOneAndARaisedRunEndSaving) {
    SideQuadBundleWindow* w = computedBoth();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    ASSERT_TRUE(saving(w));
    w->grid()->setCurrentCell(1, 2);
    w->grid()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w->choiceList()->isVisible());
    ASSERT_TRUE(w->choiceList()->choose("较高"));
    EXPECT_TRUE(savingOff(w));

    ASSERT_TRUE(w->choiceList()->choose("较低"));
    w->grid()->setText(2, 2, "60");
    calculate(w);
    expectMessage(" 导线上翘！本计算不适用。 ", "缺少参数");
    EXPECT_TRUE(savingOff(w));
    EXPECT_TRUE(w->inputPage()->isVisible());
    EXPECT_EQ(w->resultList()->topLevelItemCount(), 0);
}

}  // namespace

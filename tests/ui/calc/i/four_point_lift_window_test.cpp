// FormI6, the four-point erection, on a real document: opened from the catalogue with its
// defaults, the checks of its pages, the lift through the wizard (against the computation's own
// results), the record with its diagram, the record book and its report, the reopening and
// recalculation of a record, two rigs of unlike inputs whose boxes each reach their own input
// (against values worked by hand), a sweep stopped under the progress dialog and a window closed
// under its sweep.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "calc/i/four_point_lift.h"
#include "calc/i/four_point_lift_window.h"
#include "calc/i/i_windows_four_point.h"
#include "platform/db/database.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "session/progress_dialog.h"
#include "ui/calc/i/erection_wizard_fixture.h"

namespace kesta::test {
namespace {

namespace fpl = calc::i::four_point_lift;
using calc::i::FourPointLiftWindow;
using records::RecordBookWindow;

const char* const Table = "I6四点吊";
using Typed = std::vector<std::pair<QString, QString>>;

class FourPointLiftWindowTest : public ErectionWizardFixture<FourPointLiftWindow> {
protected:
    FourPointLiftWindowTest()
        : ErectionWizardFixture({.form = "FormI6", .key = "I6", .table = Table,
                                 .registerWindows = calc::i::registerFourPointLiftWindow}) {}

    // The first page: the lists chosen, then the rigging of the shared cases (two gin poles of
    // 14 m spread 4 m at 60°, two sling sets 3 m apart, b 4, c 6, d 4, e 8, s 6, r 6, n 25).
    static void firstPage(FourPointLiftWindow* w, const QString& moments, const QString& kind,
                          const Typed& more = {}) {
        choose(w, "ComboMT", moments);
        if (moments == "不需要") choose(w, "Combo塔重心", "未知");
        if (!kind.isEmpty()) choose(w, "Combo塔形", kind);
        choose(w, "Combo_N滑车", "1");
        typeEfficiency(w, "0.9");
        leave(child(w, "Combo_μ"));
        Typed boxes = {{"Text_b", "4"}, {"Text_c", "6"}, {"Text_d", "4"}, {"Text_e", "8"}, {"Text_g", "14"},
                       {"Text_a", "60"}, {"Text_f", "4"}, {"Text_i", "3"}, {"Text_s", "6"}, {"Text_r", "6"},
                       {"Text_n", "25"}, {"Text_m", "2"}};
        if (!child(w, "Text_z")->isHidden()) boxes.push_back({"Text_z", "0"});
        for (const auto& b : more) boxes.push_back(b);
        typeAll(w, boxes);
    }
    // A tower of known centre of gravity (k 9 m, j 40 kN) without moments, to the result page.
    static void knownCentreToResults(FourPointLiftWindow* w) {
        firstPage(w, "不需要", "", {{"Text_b", "3"}, {"Text_c", "4"}, {"Text_d", "3"}, {"Text_e", "6"}, {"Text_z", "1"}});
        choose(w, "Combo塔重心", "已知");
        typeAll(w, Typed{{"Text_k知", "9"}, {"Text_j知", "40"}});
        next(w);
    }
    // The tower page: the segments typed through the cell editor, no reinforcing beam.
    static void towerPage(FourPointLiftWindow* w, const QString& count, const std::vector<std::vector<QString>>& cells) {
        choose(w, "Combo分段数", count);
        typeCells(w, cells);
        typeAll(w, Typed{{"Text_P塔补", "0"}});
    }
    // The pole page: two equal-diameter poles of 18 m and 20 kN, no members.
    static void polePage(FourPointLiftWindow* w) {
        click(w, "Option_杆型(1)");
        click(w, "Option_N杆数(2)");
        typeAll(w, Typed{{"Text_h杆", "18"}, {"Text_P单杆", "20"}, {"Text_P上横担", "0"}, {"Text_P下横担", "0"},
                         {"Text_P杆补", "0"}, {"Text_P叉梁", "0"}});
    }
    // The shared tower to the result page.
    void towerToResults(FourPointLiftWindow* w) {
        firstPage(w, "需要", "自立塔、拉猫塔等");
        next(w);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
        ASSERT_EQ(page(w), "Picture_塔");
        towerPage(w, "2", {{"10", "20"}, {"10", "40"}});
        next(w);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
        ASSERT_EQ(page(w), "Picture2");
    }
    void save(FourPointLiftWindow* w, const QString& id, int button = 3) {
        w->identifierBox()->setText(id);
        QTest::mouseClick(w->saveButton(button), Qt::LeftButton);
        flush();
    }
};

TEST_F(FourPointLiftWindowTest, OpensWithTheDefaultsAndAsksForTheMomentsFirst) {
    FourPointLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "倒落式抱杆四点整体起立杆塔计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 730);
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_FALSE(saving(w));
    for (const char* chosen : {"Option_抱杆(2)", "Option_吊绳(2)", "Option_制动(2)", "Option_杆型(2)"})
        EXPECT_TRUE(child<QAbstractButton>(w, chosen)->isChecked()) << chosen;
    EXPECT_EQ(text(w, "Combo抱杆"), "内支式");
    EXPECT_EQ(text(w, "Combo分段数"), "10");
    EXPECT_EQ(w->segmentGrid()->cols(), 11);
    EXPECT_EQ(w->segmentGrid()->text(0, 3), "第 3 段");
    for (const char* unchosen : {"ComboMT", "Combo塔形", "Combo塔重心", "Combo_μ", "Combo_N滑车"})
        EXPECT_EQ(text(w, unchosen), "") << unchosen;
    // The pole layout while no form is chosen: z shown, only the sketch of the inner pole.
    for (const char* on_ : {"Text_m", "Text_f", "Text_i", "Text_z", "Picture内支杆", "Frame直径"})
        EXPECT_TRUE(on(w, on_)) << on_;
    for (const char* off : {"Picture内支塔", "Picture中支杆", "Picture外支杆", "Combo塔重心", "Text_j知", "Text_k知"})
        EXPECT_FALSE(on(w, off)) << off;
    // Every control has a name of its own.
    std::set<QString> names;
    for (QObject* o : w->findChildren<QWidget*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith("qt_"))
            EXPECT_TRUE(names.insert(o->objectName()).second) << o->objectName().toStdString();
    // Focusing z turns its labels red on the three pole sketches.
    child(w, "Text_z")->setFocus();
    QApplication::processEvents();
    int red = 0;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->objectName().startsWith("Label_z(") && l->palette().color(QPalette::WindowText) == QColor(255, 0, 0)) ++red;
    EXPECT_EQ(red, 3);
    grab(w, "FormI6_page1.png");
    next(w);
    expectMessage(" 请选择 是否求:杆塔弯矩M、轴向压力T ", "缺少参数");
    EXPECT_EQ(QApplication::focusWidget(), child(w, "ComboMT"));
    EXPECT_EQ(page(w), "Picture1");
    choose(w, "Combo塔形", "自立塔、拉猫塔等");
    choose(w, "Combo抱杆", "外支式");
    EXPECT_TRUE(on(w, "Picture外支塔"));
    EXPECT_FALSE(on(w, "Text_z"));
    grab(w, "FormI6_page1_tower_outer.png");
    choose(w, "Combo抱杆", "中支式");
    EXPECT_FALSE(on(w, "Text_m"));
    EXPECT_EQ(text(w, "Text_m"), "0.01");
}

// The checks of the pages, each with its message and title.
TEST_F(FourPointLiftWindowTest, PageChecks) {
    struct Case {
        const char* what;
        Typed first;
        QString count;
        std::vector<std::vector<QString>> cells;  // empty: the check is on the first page
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"m equal to e with the inner gin pole", {{"Text_m", "8"}}, "", {}, " 抱杆支点与杆塔落地脚的距离 m 不能大于 e ",
         "参数错误"},
        {"sling BKC too short", {{"Text_s", "4.5"}}, "", {}, " 吊绳BKC的长度太短 ", "参数错误"},
        // Each bound at its edge (b 4, c 6, d 4, e 8, g 14, f 4, s 6, r 6 otherwise).
        {"f equal to g", {{"Text_f", "14"}}, "", {}, " 抱杆根开应小于抱杆长度 ", "缺少参数"},
        {"half of b + c + d + e above g", {{"Text_g", "10.5"}}, "", {}, " 抱杆长度太小 ", "参数错误"},
        {"sling DGJ between d and 1.15·d", {{"Text_r", "4.3"}}, "", {}, " 吊绳DGJ的长度太短 ", "参数错误"},
        {"an empty third segment", {}, "3", {{"10", "20", ""}, {"10", "40", "5"}}, " 请输入第 3 段杆塔的长度(m) ",
         "缺少参数"},
        {"lifting points beyond the tower", {{"Text_b", "10"}, {"Text_c", "10"}, {"Text_d", "8.75"}, {"Text_e", "8"},
                                              {"Text_r", "11"}, {"Text_s", "12"}, {"Text_g", "20"}},
         "3", {{"10", "20", "6.5"}, {"10", "40", "5"}}, " 吊点距之和不能大于塔高 36.5m", "参数错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FourPointLiftWindow* w = openNew();
        ASSERT_TRUE(w);
        firstPage(w, "需要", "自立塔、拉猫塔等", c.first);
        next(w);
        if (c.cells.empty()) {
            expectMessage(c.message, c.title);
            EXPECT_EQ(page(w), "Picture1");
        } else {
            ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
            ASSERT_EQ(page(w), "Picture_塔");
            towerPage(w, c.count, c.cells);
            next(w);
            expectMessage(c.message, c.title);
            EXPECT_EQ(page(w), "Picture_塔");
        }
        EXPECT_FALSE(saving(w));
        w->close();
        flush();
    }
}

// The pole page counts the pivot's z in the sum of the lifting points: 3 + 4 + 3 + 6 + 2.4 = 18.4 is
// more than the 18 m pole; a beam of 0.5 kN at the tower's height (30 m) passes the tower page.
TEST_F(FourPointLiftWindowTest, ThePivotCountsOnThePolePageAndATopBeamPasses) {
    FourPointLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "需要", "杆类", {{"Text_b", "3"}, {"Text_c", "4"}, {"Text_d", "3"}, {"Text_e", "6"}, {"Text_z", "2.4"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_杆");
    polePage(w);
    next(w);
    expectMessage(" 吊点距之和不能大于杆高 18m", "参数错误");
    EXPECT_EQ(page(w), "Picture_杆");
    w->close();
    flush();

    w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "需要", "自立塔、拉猫塔等");
    next(w);
    ASSERT_EQ(page(w), "Picture_塔");
    choose(w, "Combo分段数", "2");
    typeCells(w, {{"10", "20"}, {"10", "40"}});
    typeAll(w, Typed{{"Text_P塔补", "0.5"}, {"Text_h塔补", "30"}});
    next(w);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    EXPECT_EQ(page(w), "Picture2");
}

TEST_F(FourPointLiftWindowTest, TowerSavesItsSegmentsAndDiagramShowsInTheBookAndRecalculates) {
    FourPointLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    QApplication::clipboard()->clear();
    towerToResults(w);
    EXPECT_TRUE(saving(w));
    const fpl::LiftingResult r = fpl::RunLifting(w->liftingInput(), false);
    ASSERT_EQ(r.state, fpl::RunState::Finished);
    expectShownResults(w, r, 11);
    EXPECT_EQ(label(w, "Label_j计"), "50.0");
    EXPECT_EQ(label(w, "Label_k计"), "13.00");
    EXPECT_EQ(label(w, "Label_H总"), "30");
    EXPECT_EQ(label(w, "LabelL牵引绳"), "51.0");
    EXPECT_FALSE(label(w, "LabelTxJE").isEmpty());
    EXPECT_EQ(w->momentGrid()->text(1, 2).toStdString(), r.segmentMomentCells[1]);
    EXPECT_TRUE(on(w, "MSFlexGrid2"));
    EXPECT_FALSE(on(w, "MSFlexGrid3"));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("j=50.000; k=13.000; \r起吊之前; \rθ3=+16°25′35″; "))
        << QApplication::clipboard()->text().left(60).toStdString();
    EXPECT_EQ(text(w, "Text_Debug"), "");
    grab(w, "FormI6_results.png");

    // Back and forward again: the same results, nothing computed; the clipboard takes the empty
    // trace box, whatever it held.
    QApplication::clipboard()->setText("kept");
    back(w);
    EXPECT_EQ(page(w), "Picture1");
    next(w);
    ASSERT_EQ(page(w), "Picture_塔");
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    EXPECT_TRUE(saving(w));

    // Nothing but the record is written.
    const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    save(w, "四点1", 2);
    ASSERT_EQ(recordCount(), 1);
    db::Bytes tu;
    const Fields f = stored("四点1", nullptr, &tu);
    const Fields expected = {
        {"抱杆根数", "2"}, {"吊绳套数", "2"}, {"制动绳数", "2"}, {"杆塔形式", "自立塔、拉猫塔等"},
        {"是否求M、T", "需要"}, {"是否知杆塔重心", ""}, {"抱杆位置", "内支式"}, {"滑车效率", "0.9"},
        {"杆塔重心高度 k(m)", "13.00"}, {"杆塔总重 j(kN)", "50.0"}, {"抱杆倾角 a(度)", "60"},
        {"抱杆根开 f(m)", "4"}, {"杆底到支点距离 z(m)", Null}, {"左右吊点间距 i(m)", "3"},
        {"杆塔分段数", "2"}, {"塔段1长(m)", "10.000"}, {"塔段1重(kN)", "10.0"}, {"塔段2长(m)", "20.000"},
        {"塔段2重(kN)", "40.0"}, {"塔段1最大弯矩(kNm)", r.segmentMomentCells[0]}, {"塔段3长(m)", Null},
        {"塔段3最大弯矩(kNm)", Null}, {"补强梁重量 P补(kN)", "0."}, {"杆型", Null}, {"杆柱高度 h总长(m)", Null},
        {"叉梁总重 P叉梁(kN)", Null}, {"M极值1(kNm)", Null}, {"杆塔总高度 H(m)", "30"},
        {"牵引绳最短长度 L牵(m)", "51.0"}, {"最大T3(kN/根)", r.label("LabelT3")},
        {"塔底最大水平制动力 F(kN/根)", r.label("LabelF1")}, {"JE段水平轴向压力(kN)", r.label("LabelTxJE")},
        {"抱杆脱落起立角 α脱", r.label("Label_α脱落")}, {"——————计算结果——————", " "}, {"tu", "<bytes>"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(f.at(name), value) << name;
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(tu.data(), static_cast<int>(tu.size())));
    EXPECT_EQ(picture.size(), QSize(621, 86));
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), tempBefore);

    // The record book shows the record with its diagram and prints its sheet.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "四点1");
    ASSERT_TRUE(b->pic());
    EXPECT_FALSE(b->pic()->pixmap().isNull());
    grab(b, "FormA_I6.png");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    select(b, "四点1");

    // Recalculation: the first page with the stored choices, the segments back in the grid.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text编号"), "四点1");
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(text(w, "ComboMT"), "需要");
    EXPECT_EQ(text(w, "Text_f"), "4");
    EXPECT_EQ(text(w, "Combo分段数"), "2");
    EXPECT_EQ(w->segmentGrid()->text(2, 2), "40");  // as typed and left, not the record's "40.0"

    // No moments, the centre unknown: the diagram, the axial forces and the segment moments go.
    choose(w, "ComboMT", "不需要");
    choose(w, "Combo塔重心", "未知");
    next(w);
    ASSERT_EQ(page(w), "Picture_塔");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 1);
    const Fields g = stored("四点1");
    for (const char* empty : {"tu", "BC段水平轴向压力(kN)", "CD段水平轴向压力(kN)", "DJ段水平轴向压力(kN)",
                              "JE段水平轴向压力(kN)", "塔段1最大弯矩(kNm)", "塔段2最大弯矩(kNm)"})
        EXPECT_EQ(g.at(empty), Null) << empty;
    EXPECT_EQ(g.at("塔段2重(kN)"), "40.0");
    EXPECT_EQ(g.at("杆塔总高度 H(m)"), "30");
}

TEST_F(FourPointLiftWindowTest, PolesComputeTheirWeightAndSaveTheirExtremes) {
    FourPointLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    // The lifting points within the 18 m: b 3, c 4, d 3, e 6 and the pivot 1 m up.
    firstPage(w, "需要", "杆类", {{"Text_b", "3"}, {"Text_c", "4"}, {"Text_d", "3"}, {"Text_e", "6"}, {"Text_z", "1"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_杆");
    polePage(w);
    grab(w, "FormI6_pole.png");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "Label_j计"), "40.0");
    EXPECT_EQ(label(w, "Label_k计"), "9.00");
    EXPECT_EQ(label(w, "Label_H总"), "18");
    EXPECT_TRUE(on(w, "MSFlexGrid3"));
    EXPECT_EQ(w->extremesGrid()->text(0, 9), "极值9");
    EXPECT_FALSE(w->extremesGrid()->text(1, 1).isEmpty());
    grab(w, "FormI6_pole_results.png");
    save(w, "杆1");
    const Fields f = stored("杆1");
    EXPECT_EQ(f.at("杆型"), "等径杆");
    EXPECT_EQ(f.at("杆柱根数"), "2");
    EXPECT_EQ(f.at("杆柱小端内径 d小(m)"), Null);
    EXPECT_EQ(f.at("叉梁总重 P叉梁(kN)"), "0.");
    EXPECT_EQ(f.at("杆底到支点距离 z(m)"), "1");
    EXPECT_EQ(f.at("塔段1长(m)"), Null);
    EXPECT_NE(f.at("M极值1(kNm)"), Null);
    EXPECT_EQ(f.at("M极值9(kNm)"), Null);

    // Reopened: the equal-diameter pole keeps its fixed diameters, so the same results follow.
    w = recalculate("杆1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_杆型(1)")->isChecked());
    next(w);
    ASSERT_EQ(page(w), "Picture_杆");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "Label_k计"), "9.00");
    EXPECT_EQ(label(w, "LabelT1").toStdString(), f.at("最大T1(kN/根)"));
}

// A known centre of gravity: the calculation runs from the first page as a self-supporting tower
// (no form was chosen: the form is set, z emptied), stores no structure, and its record reopens
// with the segment grid laid out for ten.
TEST_F(FourPointLiftWindowTest, KnownCentreLiftsAsATowerAndReopensWithTenSegments) {
    FourPointLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    knownCentreToResults(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(text(w, "Combo塔形"), "自立塔、拉猫塔等");
    EXPECT_FALSE(on(w, "Text_z"));
    EXPECT_EQ(text(w, "Text_z"), "");
    EXPECT_EQ(label(w, "Label_H总"), "");
    EXPECT_EQ(label(w, "LabelTxBC"), "");
    EXPECT_EQ(label(w, "LabelF支撑"), "0.0");
    // A duplicate identifier is refused and nothing is stored; another one saves.
    {
        auto rs = db().openRecordset(Table);
        rs->addNew();
        rs->setValue("序号", db::Value(1));
        rs->setValue("编号", db::Value(std::string("已有")));
        rs->update();
    }
    save(w, "已有");
    expectMessage(" 不能有重复编号 ", "检验");
    EXPECT_EQ(recordCount(), 1);
    save(w, "已知1");
    EXPECT_EQ(recordCount(), 2);
    const Fields f = stored("已知1");
    EXPECT_EQ(f.at("杆塔重心高度 k(m)"), "9");
    EXPECT_EQ(f.at("杆塔总重 j(kN)"), "40");
    EXPECT_EQ(f.at("杆塔形式"), "自立塔、拉猫塔等");
    EXPECT_EQ(f.at("杆底到支点距离 z(m)"), Null);
    for (const char* empty : {"杆塔分段数", "塔段1长(m)", "杆型", "杆柱根数", "杆柱高度 h总长(m)", "杆塔总高度 H(m)",
                              "M极值1(kNm)", "BC段水平轴向压力(kN)", "JE段水平轴向压力(kN)", "tu"})
        EXPECT_EQ(f.at(empty), Null) << empty;
    w = recalculate("已知1");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text_z"), "");
    EXPECT_EQ(text(w, "Text_k知"), "9");
    EXPECT_EQ(text(w, "Combo分段数"), "10");
    EXPECT_EQ(w->segmentGrid()->cols(), 11);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    EXPECT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "LabelT1").toStdString(), f.at("最大T1(kN/根)"));
}

// The lift list of a hundred rows takes the room its page has: at the design size, without the
// moment diagram, down to where the diagram would stand (4560 + 1290 twips = 390 pixels on the
// page), and with the diagram shown above it as designed (3260 + 1250 twips = 300); maximised on a
// large screen, down to the page's bottom, the bottom bar below keeping to the window's bottom.
TEST_F(FourPointLiftWindowTest, TheLiftListTakesTheRoomItsPageHas) {
    FourPointLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    knownCentreToResults(w);
    ASSERT_EQ(page(w), "Picture2");
    flush();
    auto* list = child<QTreeWidget>(w, "List1");
    QWidget* diagram = child(w, "Picture图");
    ASSERT_GT(list->topLevelItemCount(), 100);
    ASSERT_TRUE(diagram->isHidden());
    grab(w, "FormI6_results_without_diagram");
    EXPECT_EQ(list->geometry(), QRect(4, 217, 746, 390 - 217));
    EXPECT_EQ(diagram->geometry(), QRect(4, 304, 621, 86));

    // The diagram shown: the list stands as designed above it.
    diagram->show();
    flush();
    EXPECT_EQ(list->geometry(), QRect(4, 217, 746, 300 - 217));
    diagram->hide();
    flush();
    EXPECT_EQ(list->geometry(), QRect(4, 217, 746, 390 - 217));

    const int pageHeight = child(w, "Picture2")->height();
    w->resize(FullScreen);
    flush();
    grab(w, "FormI6_results_full_screen");
    EXPECT_EQ(child(w, "Picture2")->height(), pageHeight + FullScreen.height() - 572);
    EXPECT_EQ(list->y() + list->height(), 390 + FullScreen.height() - 572);
}

// The weight and centre known, the moments not wanted, the form chosen "杆类" with z 0.45 typed:
// the lift runs as a self-supporting tower, z emptied. By hand (one gin pole: AF = g = 11.85;
// FH = m + n = 34.84): L初 = √(34.84² + 11.85² − 2·11.85·34.84·cos(180° − 87.2°)) =
// √(1213.8256 + 140.4225 + 40.3356) = 37.3441; with z = 0, Y = ((4.3/2 + 3.04) + 7.79/2)/2 + 3.12
// + 7.79/2 = 11.5575 and √(34.84² + Y²) = 36.7070. The splits that make both slings taut (solved
// apart by bisection) give sling 3 in the side view L7 + L8 = 16.1620 + 7.1971 = 23.3591 (one
// sling set: L3 23.36), so L末 = 36.7070 − (23.3591 + 4.95/2 + 13.28/2)/2 = 20.4699 and ΔL =
// 37.3441 − 20.4699 = 16.874; L牵 = (8 − 1)·(16.874 + 1.5) + 37.344 + 15 = 180.96. At the first
// step the tower lies (α = 0): M = (8.18 − 0)·103.9 = 849.902 kNm over L24 = 12.0609 with
// θ10 = 56.718° and ∠UAV = 27.634°: T3 = 849.902 / (12.0609·(sin 29.084° + sin 56.718°)) =
// 849.902 / (12.0609·(0.48609 + 0.83598)) = 53.301 kN. With the typed z the lift would show
// ΔL 16.787 over 101 steps instead. The record holds the form and the z of the lift, so that
// reopening it gives the same results.
TEST_F(FourPointLiftWindowTest, KnownCentreOfAPoleLiftsAsATowerWithoutItsZ) {
    FourPointLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Typed{{"Text_f", "3.67"}, {"Text_i", "3.07"}});
    click(w, "Option_抱杆(1)");
    click(w, "Option_吊绳(1)");
    choose(w, "ComboMT", "不需要");
    choose(w, "Combo塔重心", "未知");
    choose(w, "Combo塔形", "杆类");
    choose(w, "Combo塔重心", "已知");
    choose(w, "Combo_N滑车", "8");
    typeEfficiency(w, "1");
    leave(child(w, "Combo_μ"));
    typeAll(w, Typed{{"Text_b", "4.3"}, {"Text_c", "3.04"}, {"Text_d", "7.79"}, {"Text_e", "3.12"},
                     {"Text_z", "0.45"}, {"Text_g", "11.85"}, {"Text_a", "87.2"}, {"Text_s", "4.95"},
                     {"Text_r", "13.28"}, {"Text_n", "33.1"}, {"Text_m", "1.74"}, {"Text_j知", "103.9"},
                     {"Text_k知", "8.18"}});
    ASSERT_TRUE(on(w, "Text_z"));
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    const std::pair<const char*, const char*> shown[] = {
        {"LabelΔL", "16.874"}, {"LabelL牵引绳", "181.0"}, {"LabelT1", "33.6"},   {"LabelT2", "32.4"},
        {"LabelT3", "54.1"},   {"LabelL绳3", "23.36"},   {"LabelF1", "45.4"},   {"Label抱杆", "108.1"},
        {"Label滑车", "63.1"}, {"Label牵引", "7.9"},     {"Label_α脱落", "+62°01′50″"},
        {"Label_j计", "103.9"}, {"Label_k计", "8.18"},   {"Label_H总", ""},
    };
    for (const auto& [name, value] : shown) EXPECT_EQ(label(w, name), value) << name;
    ASSERT_EQ(w->list1()->topLevelItemCount(), 95);
    EXPECT_EQ(w->list1()->topLevelItem(0)->text(0), "+00°00′00″");
    EXPECT_EQ(w->list1()->topLevelItem(0)->text(6), "53.301");
    EXPECT_EQ(text(w, "Combo塔形"), "自立塔、拉猫塔等");
    EXPECT_FALSE(on(w, "Text_z"));
    EXPECT_EQ(text(w, "Text_z"), "");

    save(w, "已知杆");
    const Fields f = stored("已知杆");
    const std::pair<const char*, const char*> record[] = {
        {"杆塔形式", "自立塔、拉猫塔等"}, {"杆底到支点距离 z(m)", Null}, {"抱杆根数", "1"}, {"吊绳套数", "1"},
        {"抱杆根开 f(m)", Null}, {"左右吊点间距 i(m)", Null}, {"杆塔总重 j(kN)", "103.9"},
        {"杆塔重心高度 k(m)", "8.18"}, {"牵引滑车最小间距 ΔL(m)", "16.874"}, {"最大T3(kN/根)", "54.1"},
        {"抱杆脱落起立角 α脱", "+62°01′50″"}, {"杆型", Null}, {"杆塔总高度 H(m)", Null},
    };
    for (const auto& [name, value] : record) EXPECT_EQ(f.at(name), value) << name;

    // Reopened: the same form without z, and the same lift.
    w = recalculate("已知杆");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Combo塔形"), "自立塔、拉猫塔等");
    EXPECT_FALSE(on(w, "Text_z"));
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "LabelΔL"), "16.874");
    EXPECT_EQ(label(w, "LabelF1"), "45.4");
    EXPECT_EQ(w->list1()->topLevelItemCount(), 95);
}

// Every box of the pages reaches the lift as its own input, and the record brings each back: two
// rigs whose inputs all differ, worked by hand in the computation's tests (a three-segment tower
// with a reinforcing beam on two gin poles, and tapered twin poles with their members on one gin
// pole standing outside, one brake rope), give their results typed and again reopened.
TEST_F(FourPointLiftWindowTest, EveryBoxReachesItsOwnInput) {
    using Labels = std::vector<std::pair<const char*, const char*>>;
    struct Rig {
        const char* id;
        std::vector<const char*> options;  // clicked on the first page
        const char *position, *kind, *lines, *mu;
        Typed rigging;
        std::vector<std::vector<QString>> segments;  // the tower page: lengths, then weights
        Typed structure;                             // the tower or the pole page
        Labels labels;
        std::vector<std::pair<int, QStringList>> rows;
        QStringList moments;  // the tower's segment cells, or the pole's extremes then distances
    };
    const Rig rigs[] = {
        {"塔各异", {"Option_抱杆(2)", "Option_吊绳(2)", "Option_制动(2)"}, "内支式", "自立塔、拉猫塔等", "3", "0.93",
         {{"Text_b", "3.7"}, {"Text_c", "5.3"}, {"Text_d", "4.6"}, {"Text_e", "9.4"}, {"Text_g", "15.4"},
          {"Text_a", "63.5"}, {"Text_f", "3.1"}, {"Text_i", "2.45"}, {"Text_s", "5.8"}, {"Text_r", "6.9"},
          {"Text_n", "27.6"}, {"Text_m", "1.85"}},
         {{"8.4", "11.7", "14.3"}, {"12.6", "23.9", "41.2"}},
         {{"Text_P塔补", "3.8"}, {"Text_h塔补", "16.3"}},
         {{"LabelΔL", "21.951"}, {"LabelL牵引绳", "100.7"}, {"LabelT1", "13.2"}, {"LabelT2", "15.2"},
          {"LabelT3", "23.0"}, {"LabelL绳1", "5.81"}, {"LabelL绳2", "6.93"}, {"LabelL绳3", "27.49"},
          {"LabelF1", "34.9"}, {"LabelF支撑", "0.8"}, {"Label抱杆", "78.4"}, {"Label滑车", "102.8"},
          {"Label牵引", "36.9"}, {"Label_j计", "81.5"}, {"Label_k计", "14.95"}, {"Label_α脱落", "+82°23′18″"},
          {"LabelTxBC", "24.6"}, {"LabelTxCD", "29.6"}, {"LabelTxDJ", "53.4"}, {"LabelTxJE", "38.2"},
          {"Label_H总", "34.4"}},
         {{0, {"+00°00′00″", "38.790", "102.847", "36.863", "13.153", "15.197", "22.974", "78.377", "19.110",
               "0.770", "+94°50′14″"}},
          {56, {"+47°47′27″", "26.694", "52.268", "18.734", "9.291", "10.777", "16.642", "25.941", "31.640",
                "34.880", "+138°17′35″"}}},
         {"-52.9", "-149.0", "-140.2"}},
        {"杆各异", {"Option_抱杆(1)", "Option_吊绳(2)", "Option_制动(1)"}, "外支式", "杆类", "2", "0.96",
         {{"Text_b", "2.9"}, {"Text_c", "4.1"}, {"Text_d", "3.3"}, {"Text_e", "7.9"}, {"Text_z", "0.65"},
          {"Text_g", "12.7"}, {"Text_a", "58"}, {"Text_i", "1.9"}, {"Text_s", "4.4"}, {"Text_r", "4.9"},
          {"Text_n", "31.5"}, {"Text_m", "1.35"}},
         {},
         {{"Text_h杆", "21.5"}, {"Text_D小外", "0.27"}, {"Text_D大外", "0.39"}, {"Text_d小内", "0.17"},
          {"Text_d大内", "0.26"}, {"Text_P单杆", "23.5"}, {"Text_P上横担", "4.2"}, {"Text_h上横担", "20.1"},
          {"Text_P下横担", "2.6"}, {"Text_h下横担", "17.4"}, {"Text_P杆补", "1.7"}, {"Text_h杆补", "9.8"},
          {"Text_P叉梁", "3.1"}, {"Text_h上叉", "14.2"}, {"Text_h下叉", "7.3"}},
         {{"LabelΔL", "19.465"}, {"LabelL牵引绳", "74.4"}, {"LabelT1", "8.7"}, {"LabelT2", "10.0"},
          {"LabelT3", "15.3"}, {"LabelL绳1", "4.41"}, {"LabelL绳2", "4.92"}, {"LabelL绳3", "22.78"},
          {"LabelF1", "62.2"}, {"LabelF支撑", "3.5"}, {"Label抱杆", "86.9"}, {"Label滑车", "78.4"},
          {"Label牵引", "40.8"}, {"Label_j计", "58.6"}, {"Label_k计", "10.77"}, {"Label_α脱落", "无法脱落"},
          {"LabelTxBC", "8.3"}, {"LabelTxCD", "10.4"}, {"LabelTxDJ", "18.7"}, {"LabelTxJE", "14.6"},
          {"Label_H总", "21.5"}},
         {{0, {"+00°00′00″", "38.421", "78.406", "40.837", "8.739", "10.032", "15.300", "86.875", "29.225",
               "3.455", "+103°11′22″"}},
          {54, {"+56°27′24″", "28.293", "26.429", "13.765", "4.640", "5.285", "7.906", "17.527", "61.089",
                "26.650", "+145°11′03″"}}},
         {"-20.63", "-20.82", "-18.00", "1.92", "6.21", "10.31", "13.61", "19.07"}},
    };
    for (const Rig& rig : rigs) {
        SCOPED_TRACE(rig.id);
        const bool tower = !rig.segments.empty();
        auto expectResults = [&](FourPointLiftWindow* w) {
            for (const auto& [name, value] : rig.labels) EXPECT_EQ(label(w, name), value) << name;
            for (const auto& [index, texts] : rig.rows)
                for (int c = 0; c < 11; ++c)
                    EXPECT_EQ(w->list1()->topLevelItem(index)->text(c), texts[c]) << "row " << index << " column " << c;
            if (tower) {
                for (int c = 0; c < 3; ++c) EXPECT_EQ(w->momentGrid()->text(1, c + 1), rig.moments[c]) << c;
            } else {
                for (int c = 0; c < 9; ++c) {
                    EXPECT_EQ(w->extremesGrid()->text(1, c + 1), c < 4 ? rig.moments[c] : "") << c;
                    EXPECT_EQ(w->extremesGrid()->text(2, c + 1), c < 4 ? rig.moments[c + 4] : "") << c;
                }
            }
        };
        FourPointLiftWindow* w = openNew();
        ASSERT_TRUE(w);
        for (const char* option : rig.options) click(w, option);
        choose(w, "Combo抱杆", rig.position);
        choose(w, "ComboMT", "需要");
        choose(w, "Combo塔形", rig.kind);
        choose(w, "Combo_N滑车", rig.lines);
        typeEfficiency(w, rig.mu);
        leave(child(w, "Combo_μ"));
        typeAll(w, rig.rigging);
        next(w);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
        if (tower) {
            ASSERT_EQ(page(w), "Picture_塔");
            choose(w, "Combo分段数", "3");
            typeCells(w, rig.segments);
        } else {
            ASSERT_EQ(page(w), "Picture_杆");
            click(w, "Option_杆型(2)");
            click(w, "Option_N杆数(2)");
        }
        typeAll(w, rig.structure);
        next(w);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
        ASSERT_EQ(page(w), "Picture2");
        ASSERT_EQ(w->list1()->topLevelItemCount(), tower ? 84 : 82);
        expectResults(w);
        save(w, rig.id);

        w = recalculate(rig.id);
        ASSERT_TRUE(w);
        next(w);
        next(w);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
        ASSERT_EQ(page(w), "Picture2");
        expectResults(w);
        QTest::mouseClick(w->abandonButton(2), Qt::LeftButton);
        flush();
    }
}

TEST_F(FourPointLiftWindowTest, AStoppedSweepKeepsItsRowsAndAClosedOneIsHarmless) {
    FourPointLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    w->setLiftSlice(0);
    firstPage(w, "需要", "自立塔、拉猫塔等");
    next(w);
    towerPage(w, "2", {{"10", "20"}, {"10", "40"}});
    bool pressed = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ProgressDialog* d = ProgressDialog::current();
        if (!d || pressed || d->bar()->value() < 10) return;
        QTest::mouseClick(d->findChild<QPushButton*>("Cmd_停止"), Qt::LeftButton);
        pressed = true;
    });
    poll.start();
    next(w);
    poll.stop();
    flush();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(page(w), "Picture_塔");
    const int rows = w->list1()->topLevelItemCount();
    EXPECT_GE(rows, 3);
    for (const char* name : {"LabelT1", "Label_j计", "Label_α脱落"}) EXPECT_EQ(label(w, name), "") << name;
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_FALSE(state->StopRequested);

    // Closed under its sweep: the window goes, nothing is saved, no dialog stays.
    QTimer closer;
    closer.setInterval(0);
    bool closed = false;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        ProgressDialog* d = ProgressDialog::current();
        if (!d || closed || d->bar()->value() < 10) return;
        closed = true;
        w->close();
    });
    closer.start();
    next(w);
    closer.stop();
    flush();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(shown());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_EQ(recordCount(), 0);
}

}  // namespace
}  // namespace kesta::test

// FormI7, whole-tower lifting by rotation with a guyed fixed gin pole, on a real document: opened
// from the catalogue, its arrangement by the choices, the safety checks of the tower page, the
// lift over the lifting angle through the wizard (against the computation's own results), the
// record with its diagram, the record book and its report, the reopening of a record, and a
// sweep stopped or closed under the progress dialog.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "calc/i/i_windows_rotating.h"
#include "calc/i/rotating_lift.h"
#include "calc/i/rotating_lift_window.h"
#include "platform/db/database.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "session/progress_dialog.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/i/erection_wizard_fixture.h"

namespace kesta::test {
namespace {

namespace rl = calc::i::rotating_lift;
using calc::ChoiceList;
using calc::i::RotatingLiftWindow;
using records::RecordBookWindow;

const char* const Table = "I7直立旋吊";
using Typed = std::vector<std::pair<QString, QString>>;

class RotatingLiftWindowTest : public ErectionWizardFixture<RotatingLiftWindow> {
protected:
    RotatingLiftWindowTest()
        : ErectionWizardFixture({.form = "FormI7", .key = "I7", .table = Table,
                                 .registerWindows = calc::i::registerRotatingLiftWindow}) {}

    static void typeMu(RotatingLiftWindow* w, const QString& value) {
        typeEfficiency(w, value);
        w->identifierBox()->setFocus();
        QApplication::processEvents();
    }
    // Page 1 of one lifting point, one sling set, one gin pole (the options chosen, the lists
    // picked, the boxes typed); moments as asked.
    static void firstPage(RotatingLiftWindow* w, const QString& moments, const Typed& boxes) {
        click(w, "Option_吊点(1)");
        click(w, "Option_吊绳(1)");
        click(w, "Option_抱杆(1)");
        choose(w, "ComboMT", moments);
        choose(w, "Combo_N滑车", "1");
        choose(w, "Combo_N拉线", "1");
        typeMu(w, "0.9");
        typeAll(w, boxes);
    }
    // Page 1 of the default two lifting points, two sets and two gin poles 16 m long 2 m aside
    // (ξ 70°, x 12, a 25, L1 8, L2 6, r 8), moments wanted on the structure kind given.
    static void twoPointsFirstPage(RotatingLiftWindow* w, const QString& kind) {
        choose(w, "ComboMT", "需要");
        choose(w, "Combo塔形", kind);
        choose(w, "Combo_N滑车", "4");
        choose(w, "Combo_N拉线", "2");
        typeMu(w, "0.9");
        typeAll(w, Typed{{"Text_d0", "1"}, {"Text_dx", "1"}, {"Text_dy", "1"}, {"Text_x", "12"}, {"Text_z", "0"},
                         {"Text_a", "25"},  {"Text_e", "16"},  {"Text_T0", "5"},  {"Text_ξ", "70"}, {"Text_L1", "8"},
                         {"Text_y", "2"},   {"Text_L2", "6"},  {"Text_r", "8"}});
    }
    // The upright gin pole of the computation's tests with a typed weight and centre.
    static Typed upright(const QString& dx, const QString& k) {
        return {{"Text_k知", k}, {"Text_j知", "10"}, {"Text_d0", "1"}, {"Text_dx", dx}, {"Text_x", "8"},
                {"Text_z", "0"},  {"Text_a", "20"},  {"Text_e", "10"},  {"Text_T0", "5"},  {"Text_ξ", "90"},
                {"Text_L1", "10"}};
    }
    // The tower of the safety checks: two segments of 10 m and 10 kN.
    static Typed towerRig(const QString& a) {
        return {{"Text_d0", "1"}, {"Text_dx", "1"}, {"Text_x", "5"},  {"Text_z", "0"},
                {"Text_a", a},    {"Text_e", "8"},  {"Text_T0", "5"}, {"Text_ξ", "80"}, {"Text_L1", "10"}};
    }
    void towerPage(RotatingLiftWindow* w, const QString& count, const std::vector<std::vector<QString>>& cells) {
        choose(w, "Combo分段数", count);
        typeCells(w, cells);
        typeAll(w, Typed{{"Text_P塔补", "0"}});
    }
    static void expectResultsOf(RotatingLiftWindow* w, const rl::LiftingInput& in) {
        const rl::LiftingResult r = rl::RunLifting(in, false);
        ASSERT_EQ(r.state, rl::RunState::Finished);
        expectShownResults(w, r, 6);
    }
};

TEST_F(RotatingLiftWindowTest, OpensOnPageOneWithTheDefaults) {
    RotatingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "拉线固定式抱杆整体旋转起吊杆塔计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 750);
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_TRUE(w->nextButton()->isEnabled());
    EXPECT_FALSE(saving(w));
    for (const char* chosen : {"Option_吊点(2)", "Option_抱杆(2)", "Option_吊绳(2)", "Option_制动(2)", "Option_杆型(2)"})
        EXPECT_TRUE(child<QAbstractButton>(w, chosen)->isChecked()) << chosen;
    for (const char* unchosen : {"ComboMT", "Combo塔形", "Combo_μ", "Combo_N滑车", "Combo_N拉线"})
        EXPECT_EQ(text(w, unchosen), "") << unchosen;
    EXPECT_EQ(text(w, "Combo分段数"), "10");
    EXPECT_EQ(w->segmentGrid()->cols(), 11);
    EXPECT_EQ(w->segmentGrid()->text(0, 10), "第 10 段");
    for (const char* visible : {"Text_r", "Text_L2", "Text_y", "Text_dy", "Combo塔形", "Frame直径"})
        EXPECT_TRUE(on(w, visible)) << visible;
    for (const char* hidden : {"Combo塔重心", "Text_j知", "Text_k知"}) EXPECT_FALSE(on(w, hidden)) << hidden;
    for (const char* name : {"LabelP1", "LabelT", "Labelαmax"}) EXPECT_EQ(label(w, name), "") << name;
    // The efficiency keeps what is typed, cut to five characters on leaving.
    typeMu(w, "0.8555");
    EXPECT_EQ(text(w, "Combo_μ"), "0.855");
    grab(w, "FormI7_page1_two_points.png");
    click(w, "Option_吊点(1)");
    grab(w, "FormI7_page1_one_point.png");
}

// A table of choices and the controls they show.
TEST_F(RotatingLiftWindowTest, ArrangesTheInputsByTheChoices) {
    struct Case {
        const char* what;
        std::function<void(RotatingLiftWindow*)> choose;
        std::vector<std::pair<const char*, bool>> shown;
    };
    const Case cases[] = {
        {"one lifting point", [](RotatingLiftWindow* w) { click(w, "Option_吊点(1)"); },
         {{"Text_r", false}, {"Text_L2", false}, {"LabelTx_L2", false}, {"LabelTx2", false}}},
        {"one sling set, one gin pole",
         [](RotatingLiftWindow* w) {
             click(w, "Option_吊绳(1)");
             click(w, "Option_抱杆(1)");
         },
         {{"Text_dy", false}, {"Text_y", false}, {"Text_r", true}}},
        {"moments wanted on a pole", [](RotatingLiftWindow* w) {
             choose(w, "ComboMT", "需要");
             choose(w, "Combo塔形", "杆、拉门塔、拉V塔");
         },
         {{"MSFlexGrid3", true}, {"MSFlexGrid2", false}, {"Picture图", true}, {"Combo塔重心", false}}},
        {"typed centre", [](RotatingLiftWindow* w) {
             choose(w, "ComboMT", "不需要");
             choose(w, "Combo塔重心", "已知");
         },
         {{"Combo塔形", false}, {"Text_j知", true}, {"Text_k知", true}, {"Picture图", false}, {"MSFlexGrid2", false}}},
        {"unknown centre", [](RotatingLiftWindow* w) {
             choose(w, "ComboMT", "不需要");
             choose(w, "Combo塔重心", "未知");
         },
         {{"Combo塔形", true}, {"Text_j知", false}, {"Combo塔重心", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RotatingLiftWindow* w = openNew();
        ASSERT_TRUE(w);
        typeAll(w, Typed{{"Text_r", "9"}, {"Text_L2", "5"}, {"Text_y", "1"}, {"Text_dy", "2"}});
        c.choose(w);
        for (const auto& [name, visible] : c.shown) EXPECT_EQ(on(w, name), visible) << name;
        // A hidden box is also emptied.
        for (const char* name : {"Text_r", "Text_L2", "Text_y", "Text_dy"}) {
            if (!on(w, name)) {
                EXPECT_EQ(text(w, name), "") << name;
            }
        }
        w->close();
        flush();
    }
}

TEST_F(RotatingLiftWindowTest, TheTowerPageSafetyChecks) {
    struct Case {
        const char* a;
        const char* message;
        const char* title;
    };
    // H = 20: the anchor needs a ≥ 1.2·20 − 5 = 19; then the gin pole e = 8 is not above 0.4·20 = 8.
    const Case cases[] = {{"18", " 拉线地锚与抱杆脚距离 a 应大于 19m", "安全校核"},
                          {"19", " 抱杆太短，e 应大于 0.4倍杆塔高度=8m", "参数错误"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        RotatingLiftWindow* w = openNew();
        ASSERT_TRUE(w);
        firstPage(w, "需要", towerRig(c.a));
        choose(w, "Combo塔形", "自立塔、拉猫塔");
        next(w);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
        ASSERT_EQ(page(w), "Picture_塔");
        towerPage(w, "2", {{"10", "10"}, {"10", "10"}});
        next(w);
        expectMessage(c.message, c.title);
        EXPECT_EQ(page(w), "Picture_塔");
        EXPECT_FALSE(saving(w));
        w->close();
        flush();
    }
}

// The page step's bounds, each at its edge, on two lifting points, two sets and two gin poles
// (e = 16, y = 2: e′ = √252 = 15.87451; ξ = 70°, x = 12, a = 25, L1 = 8, L2 = 6, r = 8):
//   page 1: y = e/2 = 8 is refused; r = 1.15·L2 exactly (L2 = 5, r = 5.75) is refused; at ξ = 8°
//   e′·sin ξ = 2.2093 does not clear Z + dx + 1 = 0 + 1.5 + 1;
//   tower page: 6.5 m + 6.5 m is lower than L1 + L2 = 14; on 12 m + 12 m, H/2 = 12 exceeds
//   L1 + L2/2 = 11; a beam at the tower's height (1 kN at 20 m on 5 kN over 20 kN) passes;
//   pole page: h = 20 passes (h/2 = 10 is not above 11); a = 11.5 is below 1.2·20 − 12 = 12; e = 8 is
//   not above 0.4·20 = 8.
TEST_F(RotatingLiftWindowTest, ThePageStepBoundsAtTheirEdges) {
    struct Case {
        const char* what;
        const char* kind;
        Typed first;
        std::vector<std::vector<QString>> cells;  // the tower page ({} for a pole)
        Typed structure;                          // the beam of the tower page, or the pole page
        const char* message;                      // "" when the calculation runs
        const char* title;
    };
    const Typed pole = {{"Text_h杆", "20"}, {"Text_P单杆", "20"}, {"Text_P上横担", "0"}, {"Text_P下横担", "0"},
                        {"Text_P杆补", "0"}, {"Text_P叉梁", "0"}};
    const Case cases[] = {
        {"y equal to e/2", "自立塔、拉猫塔", {{"Text_y", "8"}}, {}, {}, "  y 应小于 e/2 ", "缺少参数"},
        {"r equal to 1.15·L2", "自立塔、拉猫塔", {{"Text_L2", "5"}, {"Text_r", "5.75"}}, {}, {},
         "  r 应大于 1.15 倍 L2  ", "参数错误"},
        {"the pole head below Z + dx + 1", "自立塔、拉猫塔", {{"Text_ξ", "8"}, {"Text_dx", "1.5"}}, {}, {}, " 抱杆高度太低 ",
         "参数错误"},
        {"a tower lower than L1 + L2", "自立塔、拉猫塔", {}, {{"6.5", "6.5"}, {"10", "10"}}, {{"Text_P塔补", "0"}},
         "  塔高 13m 应大于吊点到塔底的距离 = 14m", "参数错误"},
        {"lifting points below the tower's middle", "自立塔、拉猫塔", {}, {{"12", "12"}, {"10", "10"}},
         {{"Text_P塔补", "0"}}, " 吊点到塔底的距离太短  ", "参数错误"},
        {"a beam at the tower's height", "自立塔、拉猫塔", {}, {{"10", "10"}, {"5", "20"}},
         {{"Text_P塔补", "1"}, {"Text_h塔补", "20"}}, "", ""},
        {"a pole of twice L1 + L2/2 less 2 m", "杆、拉门塔、拉V塔", {}, {}, pole, "", ""},
        {"the anchor 0.5 m short", "杆、拉门塔、拉V塔", {{"Text_a", "11.5"}}, {}, pole,
         " 拉线地锚与抱杆脚距离 a 不能小于 12.00m", "参数错误"},
        {"a gin pole of 0.4·h", "杆、拉门塔、拉V塔", {{"Text_e", "8"}}, {}, pole, " 抱杆太短，e 应大于 0.4倍杆塔高度=8m",
         "参数错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RotatingLiftWindow* w = openNew();
        ASSERT_TRUE(w);
        twoPointsFirstPage(w, c.kind);
        typeAll(w, c.first);
        next(w);
        const bool onFirstPage = c.cells.empty() && c.structure.empty();
        if (onFirstPage) {
            expectMessage(c.message, c.title);
            EXPECT_EQ(page(w), "Picture1");
        } else {
            ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
            const bool tower = !c.cells.empty();
            ASSERT_EQ(page(w), tower ? "Picture_塔" : "Picture_杆");
            if (tower) {
                choose(w, "Combo分段数", "2");
                typeCells(w, c.cells);
            } else {
                click(w, "Option_杆型(1)");
                click(w, "Option_N杆数(1)");
            }
            typeAll(w, c.structure);
            next(w);
            if (std::string(c.message).empty()) {
                ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
                EXPECT_EQ(page(w), "Picture2");
            } else {
                expectMessage(c.message, c.title);
                EXPECT_EQ(page(w), tower ? "Picture_塔" : "Picture_杆");
            }
        }
        w->close();
        flush();
    }
}

TEST_F(RotatingLiftWindowTest, TypedCentresRunStraightToTheirLastLiftingAngle) {
    struct Case {
        const char* dx;
        const char* k;
        int rows;
        const char* last;
    };
    const Case cases[] = {{"0", "5", 31, "+90°00′00″"}, {"2", "10", 29, "+84°00′00″"}, {"3", "9", 27, "+78°00′00″"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        RotatingLiftWindow* w = openNew();
        ASSERT_TRUE(w);
        firstPage(w, "不需要", {});
        choose(w, "Combo塔重心", "已知");
        typeAll(w, upright(c.dx, c.k));
        QApplication::clipboard()->clear();
        next(w);
        ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
        ASSERT_EQ(page(w), "Picture2");
        EXPECT_EQ(w->list1()->topLevelItemCount(), c.rows);
        EXPECT_EQ(w->list1()->topLevelItem(c.rows - 1)->text(0), c.last);
        // Each row is a whole multiple of 3° and shows it whole (27° and 54° among them, which
        // floating point leaves a hair below).
        for (int i = 0; i < c.rows; ++i)
            EXPECT_EQ(w->list1()->topLevelItem(i)->text(0), QString("+%1°00′00″").arg(3 * i, 2, 10, QChar('0'))) << i;
        EXPECT_EQ(label(w, "Labelαmax"), "90°");
        EXPECT_EQ(label(w, "Label_H总"), "");
        EXPECT_EQ(text(w, "Combo塔形"), "自立塔、拉猫塔");
        EXPECT_TRUE(saving(w));
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith("j=10.000; k=")) << QApplication::clipboard()->text().left(40).toStdString();
        w->close();
        flush();
    }
}

TEST_F(RotatingLiftWindowTest, ANegativeTypedWeightNeverPasses) {
    RotatingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "不需要", {});
    choose(w, "Combo塔重心", "已知");
    typeAll(w, upright("0", "5"));
    typeAll(w, Typed{{"Text_j知", "-10"}});
    EXPECT_EQ(text(w, "Text_j知"), "-10") << "the typed weight keeps its text";
    next(w);
    expectMessage(" 请输入 杆塔总重 j(kN) ", "缺少参数");
    EXPECT_EQ(page(w), "Picture1");
}

TEST_F(RotatingLiftWindowTest, TowerWithMomentsSavesItsDiagramShowsInTheBookAndReloads) {
    RotatingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    // Two points, two sets, two gin poles on a tower of four segments.
    twoPointsFirstPage(w, "自立塔、拉猫塔");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_塔");
    grab(w, "FormI7_tower.png");
    towerPage(w, "4", {{"5", "5", "5", "5"}, {"5", "5", "10", "10"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    expectResultsOf(w, w->liftingInput());
    EXPECT_EQ(label(w, "Label_H总"), "20");
    EXPECT_FALSE(label(w, "LabelTx_L2").isEmpty());
    EXPECT_EQ(w->momentGrid()->text(1, 4), QString::fromStdString(w->lastResult().segmentMomentCells[3]));
    EXPECT_FALSE(w->momentGrid()->isHidden());
    grab(w, "FormI7_results_tower.png");

    w->identifierBox()->setText("旋吊1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_EQ(recordCount(), 1);
    db::Bytes tu;
    Fields f = stored("旋吊1", nullptr, &tu);
    const Fields expected = {
        {"吊点数", "2"}, {"抱杆根数", "2"}, {"杆塔形式", "自立塔、拉猫塔"}, {"是否求M、T", "需要"},
        {"是否知杆塔重心", ""}, {"滑车效率", "0.9"}, {"抱杆倾角 ξ(度)", "70"}, {"杆塔分段数", "4"},
        {"塔段1长(m)", "5.000"}, {"塔段4重(kN)", "10.0"}, {"塔段5长(m)", Null}, {"塔段4最大弯矩(kNm)", "<set>"},
        {"塔段5最大弯矩(kNm)", Null}, {"杆型", Null}, {"M极值1(kNm)", Null}, {"M极值1距杆顶(m)", Null},
        {"杆塔总重 j(kN)", "30.0"}, {"杆塔总高度 H(m)", "20"}, {"tu", "<bytes>"},
        {"补强梁重量 P补(kN)", "0."},
    };
    for (const auto& [name, value] : expected) {
        if (value == "<set>")
            EXPECT_NE(f[name], Null) << name;
        else
            EXPECT_EQ(f[name], value) << name;
    }
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(tu.data(), static_cast<int>(tu.size())));
    EXPECT_EQ(picture.size(), QSize(621, 86));

    // The record book shows the record, its diagram, and prints its report.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "旋吊1");
    ASSERT_TRUE(b->pic());
    EXPECT_FALSE(b->pic()->pixmap().isNull());
    grab(b, "FormA_I7.png");
    // " 打印下表 ": the record's sheet.
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    select(b, "旋吊1");

    // Recalculation: the four stored segment texts come back; the results do not.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text编号"), "旋吊1");
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(label(w, "LabelP1"), "");
    EXPECT_EQ(w->segmentGrid()->cols(), 5);
    // As typed and left, not in the record's "5.000", "10.0".
    const QString cells[2][4] = {{"5", "5", "5", "5"}, {"5", "5", "10", "10"}};
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(w->segmentGrid()->text(row + 1, c + 1), cells[row][c]);
    EXPECT_EQ(text(w, "Text_r"), "8");
    next(w);
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 1);
}

TEST_F(RotatingLiftWindowTest, OneLiftingPointHidesItsBoxesOnReloadAndAPoleStoresItsExtremes) {
    RotatingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "需要", towerRig("25"));
    typeAll(w, Typed{{"Text_e", "10"}});
    choose(w, "Combo塔形", "杆、拉门塔、拉V塔");
    next(w);
    ASSERT_EQ(page(w), "Picture_杆");
    click(w, "Option_杆型(1)");
    EXPECT_FALSE(on(w, "Frame直径"));
    click(w, "Option_N杆数(1)");
    typeAll(w, Typed{{"Text_h杆", "18"}, {"Text_P单杆", "20"}, {"Text_P上横担", "0"}, {"Text_P下横担", "0"},
                     {"Text_P杆补", "0"}, {"Text_P叉梁", "0"}});
    grab(w, "FormI7_pole.png");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_FALSE(w->extremesGrid()->isHidden());
    EXPECT_EQ(w->extremesGrid()->text(0, 1), "极值1");
    EXPECT_FALSE(w->extremesGrid()->text(1, 1).isEmpty());
    EXPECT_EQ(w->extremesGrid()->text(1, 4), "");
    EXPECT_EQ(w->extremesGrid()->text(2, 4), "");
    EXPECT_FALSE(on(w, "LabelTx_L2"));
    grab(w, "FormI7_results_pole.png");
    const std::string extreme = w->extremesGrid()->text(1, 1).toStdString();
    w->identifierBox()->setText("杆1");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    Fields f = stored("杆1");
    EXPECT_EQ(f["吊点数"], "1");
    EXPECT_EQ(f["杆型"], "等径杆");
    EXPECT_EQ(f["杆柱小端内径 d小(m)"], Null);
    EXPECT_EQ(f["M极值1(kNm)"], extreme);
    EXPECT_EQ(f["M极值4(kNm)"], Null);
    EXPECT_EQ(f["M极值4距杆顶(m)"], Null);
    EXPECT_EQ(f["上下系吊点间距 L2(m)"], "");
    EXPECT_EQ(f["塔段1长(m)"], Null);

    // Reloaded: one lifting point hides r, L2 and the Tx_2 row.
    w = recalculate("杆1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_吊点(1)")->isChecked());
    for (const char* hidden : {"Text_r", "Text_L2", "LabelTx_L2", "LabelTx2"}) EXPECT_FALSE(on(w, hidden)) << hidden;
    EXPECT_EQ(text(w, "Text_h杆"), "18");
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_杆型(1)")->isChecked());
}

// A typed weight and centre after a tower page: nothing of that tower's structure is used or
// stored.
TEST_F(RotatingLiftWindowTest, ATypedCentreUsesNoEarlierTowerPage) {
    RotatingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "需要", towerRig("25"));
    choose(w, "Combo塔形", "自立塔、拉猫塔");
    typeAll(w, Typed{{"Text_e", "10"}});
    next(w);
    ASSERT_EQ(page(w), "Picture_塔");
    towerPage(w, "2", {{"10", "10"}, {"10", "10"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "Label_H总"), "20");
    back(w);
    choose(w, "ComboMT", "不需要");
    choose(w, "Combo塔重心", "已知");
    typeAll(w, Typed{{"Text_j知", "30"}, {"Text_k知", "6"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "Labelj"), "30.0");
    EXPECT_EQ(label(w, "Labelk"), "6.00");
    EXPECT_EQ(label(w, "Label_H总"), "");
    EXPECT_TRUE(w->liftingInput().segments.empty());
    w->identifierBox()->setText("typed");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    Fields f = stored("typed");
    for (const char* field : {"杆塔总高度 H(m)", "杆塔分段数", "塔段1长(m)", "塔段1最大弯矩(kNm)", "tu",
                              "杆塔水平时L1段轴向压力 Tx_1(kN)", "补强梁重量 P补(kN)"})
        EXPECT_EQ(f[field], Null) << field;
    EXPECT_EQ(f["杆塔总重 j(kN)"], "30");
    EXPECT_EQ(f["杆塔重心高度 k(m)"], "6");
}

TEST_F(RotatingLiftWindowTest, AStoppedSweepKeepsItsRowsAndShowsNothing) {
    RotatingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "不需要", {});
    choose(w, "Combo塔重心", "已知");
    typeAll(w, upright("0", "5"));
    bool pressed = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ProgressDialog* d = ProgressDialog::current();
        if (!d || pressed || d->bar()->value() < 6) return;
        QTest::mouseClick(d->findChild<QPushButton*>("Cmd_停止"), Qt::LeftButton);
        pressed = true;
    });
    poll.start();
    next(w);
    poll.stop();
    flush();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_GE(w->list1()->topLevelItemCount(), 3);
    EXPECT_LT(w->list1()->topLevelItemCount(), 31);
    for (const char* name : {"LabelP1", "LabelT", "Labelj", "Labelαmax"}) EXPECT_EQ(label(w, name), "") << name;
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_FALSE(state->StopRequested);
    // The next pass runs to the end.
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(w->list1()->topLevelItemCount(), 31);
}

TEST_F(RotatingLiftWindowTest, ClosingTheWindowDuringTheSweepIsHarmless) {
    RotatingLiftWindow* w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "不需要", {});
    choose(w, "Combo塔重心", "已知");
    typeAll(w, upright("0", "5"));
    bool closed = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (closed || !ProgressDialog::current()) return;
        closed = true;
        w->close();
    });
    poll.start();
    next(w);
    poll.stop();
    flush();
    EXPECT_TRUE(closed);
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(recordCount(), 0);
}

}  // namespace
}  // namespace kesta::test

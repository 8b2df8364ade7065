// FormI5, the whole-tower erection with a falling gin pole, on a real document: opened from the
// catalogue, its arrangement by the choices, the checks of its pages in order, one rigging of
// each lifting-point count through the wizard to the result page (against the computation's own
// results), the record it saves with its diagram, the record book showing it, the reopening for
// a recalculation, and a sweep stopped from the progress dialog.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <cmath>

#include "calc/i/falling_gin_pole.h"
#include "calc/i/falling_gin_pole_window.h"
#include "calc/i/i_windows.h"
#include "platform/db/database.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "session/progress_dialog.h"
#include "session/window_registry.h"
#include "support/falling_gin_pole_cases.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/heading_room.h"
#include "ui/calc/i/erection_wizard_fixture.h"

namespace kesta::test {
namespace {

namespace fgp = calc::i::falling_gin_pole;
using calc::ChoiceList;
using calc::InputBox;
using calc::i::FallingGinPoleWindow;
using records::RecordBookWindow;

constexpr double Deg = 3.14159265358979 / 180.0;
// One table holds the records of all three lifting-point counts, whatever its name suggests: the
// tests store "T3", "P2" and "K1" here. The fixture is given this name and the field-order test
// opens the same table directly.
const char* const Table = "I5三点吊";
const char* const Null = "<null>";

// The rigging typed into the window, box by box.
using Typed = std::vector<std::pair<QString, QString>>;

// Drives the window as a user would, with keys and mouse clicks, and reads the outcome from its
// labels, grids and recorded messages. The helpers are static where the window alone is enough;
// expectMessage needs the test's own dialog recorder and is not. A failed ASSERT inside a helper
// leaves only that helper, so the test that called it carries on.
class FallingGinPoleWindowTest : public ErectionWizardFixture<FallingGinPoleWindow> {
protected:
    FallingGinPoleWindowTest()
        : ErectionWizardFixture({.form = "FormI5", .key = "I5", .table = Table,
                                 .registerWindows = calc::i::registerFallingGinPoleWindow}) {}

    // Replaces the text of an input box or an editable list by key events and then leaves the box,
    // so the handlers for keys, for changes and for leaving run as they would for a user. An empty
    // text clears the box. The focus ends in "Text编号", which is why a later check on the focused
    // widget can tell that the wizard itself moved the focus.
    static void type(QWidget* w, const QString& name, const QString& text) {
        QWidget* box = child(w, name);
        ASSERT_TRUE(box) << name.toStdString();
        box->setFocus();
        QApplication::processEvents();
        // One of these two casts fits the box; whatever the selection covers is then removed by
        // the Delete key. A list must be editable here, since QComboBox::lineEdit() returns null
        // for one that is not.
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        if (auto* combo = qobject_cast<QComboBox*>(box)) combo->lineEdit()->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        // Leaving normalises the text.
        w->window()->setFocus();
        // The identifier is the resting place because entering it leaves calculated results alone,
        // whereas a change to an input clears them. Resting in another input would also light up
        // that input's sketch letters.
        child(w, "Text编号")->setFocus();
        QApplication::processEvents();
    }
    static void typeAll(QWidget* w, const Typed& typed) {
        // The boxes are typed in the order given, so a name that occurs twice ends with its later
        // text. typeThreePointTower builds on the same rule when it types its changes after the
        // standard rigging.
        for (const auto& [name, text] : typed) type(w, name, text);
    }
    // Looks only at the last message. The recorder keeps the earlier ones until a test clears it,
    // so a caller that means "exactly one more" compares the count before and after as well.
    void expectMessage(const QString& textShown, const QString& title) {
        ASSERT_FALSE(dialogs->messages.empty()) << textShown.toStdString();
        EXPECT_EQ(dialogs->messages.back().text, textShown);
        EXPECT_EQ(dialogs->messages.back().title, title);
        EXPECT_EQ(dialogs->messages.back().icon, ui::Icon::None);
    }

    // The rigging of the core cases: a 30 m self-supporting tower, two gin poles inside, two
    // sling sets; for fewer lifting points q = 14 and the spacings of the missing points keep
    // their placeholders.
    static Typed towerRigging(int points) {
        // With three points the spacings are o + p + q = 4 + 4 + 6 = 14 m; with one point q alone
        // is 14 m, so the uppermost lifting point is at the same distance. With two points it is o
        // + q = 4 + 14 = 18 m.
        Typed t = {{"Combo_μ", "0.9"}, {"Text_s", "0.3"}, {"Text_c", "6"}, {"Text_i", "2"}, {"Text_f", "6"},
                   {"Text_q", points == 3 ? "6" : "14"}};
        // The spacing p exists for three points only and o from two points on. Typing them for
        // fewer points would overwrite the placeholder texts the window puts into hidden boxes.
        if (points == 3) t.push_back({"Text_p", "4"});
        if (points >= 2) t.push_back({"Text_o", "4"});
        t.insert(t.end(), {{"Text_n", "40"}, {"Text_m", "2"}});
        if (points == 3) t.insert(t.end(), {{"Text_h", "3"}, {"Text_r", "6"}});
        t.push_back({"Text_a", "3"});
        if (points >= 2) t.push_back({"Text_b", "3"});
        t.insert(t.end(), {{"Text_d", "4"}, {"Text_g", "60"}, {"Text_e", "15"}});
        return t;
    }
    // One lifting point, no moments, a known centre of 11.667 m and 60 kN, the rigging typed.
    static void typeOnePointKnownCentre(FallingGinPoleWindow* w) {
        // The order matters: "不需要" has to come before "已知", because asking for moments hides the
        // centre list and sets it to "未知", and the boxes for k and j appear only once the centre
        // is "已知". The window stays on the rigging page; the caller presses next, which leads
        // straight to the results.
        click(w, "Option_吊点数(1)");
        choose(w, "ComboMT", "不需要");
        choose(w, "Combo塔重心", "已知");
        choose(w, "Combo_N滑车", "4");
        typeAll(w, {{"Text_k知", "11.667"}, {"Text_j知", "60"}});
        typeAll(w, towerRigging(1));
    }
    // Three lifting points with moments: the rigging (with these boxes retyped), then the tower
    // page's three segments of 10 m and 10, 20, 30 kN.
    static void typeThreePointTower(FallingGinPoleWindow* w, const Typed& changed = {}) {
        // Relies on a new window starting with three lifting points, two gin poles and two sling
        // sets, as none of these options is clicked here. The helper ends on the tower page with
        // everything filled in and does not calculate; the caller's next does that.
        choose(w, "ComboMT", "需要");
        choose(w, "Combo_N滑车", "4");
        typeAll(w, towerRigging(3));
        // Typed after the standard rigging so that these texts win. They must still pass the
        // rigging checks, or the next click stays on the first page and the tower inputs below are
        // entered on a page that is not on view.
        typeAll(w, changed);
        next(w);
        // The count comes before the cells because it sets the number of grid columns: ten
        // segments give eleven columns, three give four, the first being the headings.
        choose(w, "Combo分段数", "3");
        // The first row holds heights and the second weights, from the top of the tower down. The
        // totals are 30 m and 60 kN, and the centre lies at (10 × 25 + 20 × 15 + 30 × 5) / 60 =
        // 11.667 m above the foot, the same figures the known-centre rigging types directly.
        typeCells(w, {{"10", "10", "10"}, {"10", "20", "30"}});
        // A reinforcing beam of weight 0 means there is none, and the height of the beam is then
        // not asked for. A weight above 0 would make the page demand "Text_h塔补" too.
        typeAll(w, {{"Text_P塔补", "0"}, {"Text_w", "8"}, {"Text_v", "4"}});
    }
    // What the window must hand the computation after typeThreePointTower (or its one- and
    // two-point forms): the shared tower case.
    static fgp::LiftingInput expectedTower(int points) { return Tower(points); }

    // Compares what the result page shows with the computation's own run of the same inputs.
    static void expectResultsOf(FallingGinPoleWindow* w, const fgp::LiftingInput& in) {
        // The inputs are calculated a second time outside the window, so the expected texts follow
        // the computation and no result is written into the tests. What this proves is that the
        // window handed over the right inputs and shows the outcome unchanged.
        const fgp::LiftingResult r = fgp::RunLifting(in, false);
        ASSERT_EQ(r.state, fgp::RunState::Finished);
        // Without this an empty label list would let the loop below pass without comparing
        // anything.
        ASSERT_FALSE(r.labels.empty());
        for (const auto& [name, value] : r.labels)
            EXPECT_EQ(label(w, QString::fromStdString(name)).toStdString(), value) << name;
        ASSERT_EQ(w->list1()->topLevelItemCount(), static_cast<int>(r.rows.size()));
        // The column counts have to agree before the headings are compared, as the loop takes its
        // limit from the widget but indexes the computed columns.
        ASSERT_EQ(w->list1()->columnCount(), static_cast<int>(r.columns.size()));
        for (int c = 0; c < w->list1()->columnCount(); ++c)
            EXPECT_EQ(w->list1()->headerItem()->text(c).toStdString(), r.columns[static_cast<std::size_t>(c)].text);
        std::vector<int> declared;
        for (const fgp::ListColumn& c : r.columns) declared.push_back(c.widthTwips);
        expectDeclaredColumns(w->list1(), declared);
        // The first and the last row stand for the whole list, whose length was compared above.
        // The result needs at least one row, because the last index is the row count less one;
        // with a single row that row is simply compared twice.
        for (int row : {0, static_cast<int>(r.rows.size()) - 1})
            for (int c = 0; c < static_cast<int>(r.rows[static_cast<std::size_t>(row)].size()); ++c)
                EXPECT_EQ(w->list1()->topLevelItem(row)->text(c).toStdString(),
                          r.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)]);
        // Row 0 and column 0 of the grid hold headings, so cell c of the result belongs at row 1,
        // column c + 1. A result without segment moments has no cells and nothing is compared.
        for (int c = 0; c < static_cast<int>(r.segmentMomentCells.size()); ++c)
            EXPECT_EQ(w->momentGrid()->text(1, c + 1).toStdString(), r.segmentMomentCells[static_cast<std::size_t>(c)]);
        // The extremes belong to the pole case. The first row holds up to seven moments and the
        // second their distances from the pole top, again shifted by one for the headings.
        if (r.extremesGridFilled) {
            for (int row = 0; row < 2; ++row)
                for (int c = 0; c < 7; ++c)
                    EXPECT_EQ(w->extremesGrid()->text(row + 1, c + 1).toStdString(),
                              r.extremesGrid[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)]);
        }
        // Only the number of lines is compared here; the saved picture is covered by the tests
        // that store a record.
        EXPECT_EQ(w->diagram()->lines().size(), r.diagram.size());
    }
};

TEST_F(FallingGinPoleWindowTest, OpensFromTheCatalogueOnTheRiggingPageWithTheDefaults) {
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    // The last part of the title tells a new calculation from a reopened one, where the identifier
    // of the record takes the place of "新计算".
    EXPECT_EQ(w->windowTitle(), "倒落式抱杆一、二、三点整体起立杆塔计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 720);
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_TRUE(w->nextButton()->isEnabled());
    EXPECT_EQ(w->nextButton()->text(), "下一步 >>");
    EXPECT_EQ(w->backButton()->text(), "<< 上一步");
    EXPECT_TRUE(w->calculateButton()->isHidden());
    EXPECT_FALSE(saving(w));
    // The other tests build on these defaults: typeThreePointTower clicks no option at all and
    // gets three lifting points from here.
    for (const char* chosen : {"Option_吊点数(3)", "Option_抱杆(2)", "Option_吊绳(2)", "Option_制动(2)", "Option_N杆数(2)",
                               "Option_杆型(2)", "Option_双杆(1)"})
        EXPECT_TRUE(child<QAbstractButton>(w, chosen)->isChecked()) << chosen;
    EXPECT_EQ(text(w, "Combo塔形"), "自立塔、拉猫塔等");
    EXPECT_EQ(text(w, "Combo抱杆"), "内支式");
    EXPECT_EQ(text(w, "Combo分段数"), "10");
    EXPECT_EQ(text(w, "ComboMT"), "");
    EXPECT_EQ(text(w, "Combo_μ"), "");
    ui::FlexGrid* grid = w->segmentGrid();
    // Ten segments plus the heading column make 11 columns; the heading row, the heights and the
    // weights make 3 rows.
    EXPECT_EQ(grid->cols(), 11);
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(0, 1), "第 1 段");
    EXPECT_EQ(grid->text(0, 10), "第 10 段");
    EXPECT_EQ(grid->text(0, 0), "塔顶~塔底");
    EXPECT_EQ(grid->text(1, 0), "高度(m)");
    EXPECT_EQ(grid->text(2, 0), "重量(kN)");
    EXPECT_EQ(w->momentGrid()->text(1, 0), "最大弯矩(kNm)");
    EXPECT_TRUE(on(w, "Picture3点内塔"));
    EXPECT_TRUE(on(w, "Picture_22"));
}

// A table of option settings and the controls they show (true) or hide (false).
TEST_F(FallingGinPoleWindowTest, ArrangesTheInputsByTheChoices) {
    // One arrangement: the choices to make, then the controls expected shown or hidden and the
    // texts expected in boxes. An empty centre means that the list is left alone, since it is
    // hidden while moments are wanted.
    struct Case {
        int points, ginPoles, slings;
        QString kind, moments, centre, position;
        std::vector<std::pair<QString, bool>> visible;
        std::vector<std::pair<QString, QString>> texts;
    };
    // The texts cover the placeholders put into boxes that a choice hides: "0.1" for o, p and m
    // and "0.2" for r. The two-point case, for example, hides p and r but keeps o, and its middle
    // support hides m, so m reads "0.1" there. In the second case all those boxes are shown and o
    // and m are empty.
    const std::vector<Case> cases = {
        {1, 2, 2, "自立塔、拉猫塔等", "需要", "", "内支式",
         {{"Text_o", false}, {"Text_p", false}, {"Text_r", false}, {"Text_a", true}, {"Text_b", false},
          {"Text_h", false}, {"Text_i", true}, {"Text_f", true}, {"Text_z", false}, {"Text_s", true},
          {"Text_c", true}, {"Text_d", true}, {"Text_w", true}, {"Text_m", true}, {"Combo塔形", true},
          {"Combo塔重心", false}, {"Text_j知", false}, {"Text_k知", false}, {"Picture图", true},
          {"MSFlexGrid2", true}, {"MSFlexGrid3", false}, {"LabelT2", false}, {"LabelTxBC", false},
          {"LabelTxCD", false}, {"Picture1点内塔", true}, {"Picture3点内塔", false}, {"Picture_22", true},
          {"Picture_21", false}},
         {{"Text_o", "0.1"}, {"Text_p", "0.1"}, {"Text_r", "0.2"}, {"Combo塔重心", "未知"}}},
        {3, 1, 1, "杆类", "不需要", "已知", "外支式",
         {{"Text_o", true}, {"Text_p", true}, {"Text_r", true}, {"Text_a", false}, {"Text_b", false},
          {"Text_h", false}, {"Text_i", false}, {"Text_f", false}, {"Text_z", true}, {"Text_s", false},
          {"Text_c", false}, {"Text_d", false}, {"Text_w", false}, {"Text_v", false}, {"Text_m", true},
          {"Combo塔形", false}, {"Combo塔重心", true}, {"Text_j知", true}, {"Text_k知", true},
          {"Picture图", false}, {"MSFlexGrid2", false}, {"MSFlexGrid3", false}, {"LabelT2", true},
          {"Picture_杆型", true}, {"Picture_双杆", false}, {"Picture3点外杆", true}, {"Picture3点外塔", false},
          {"Picture_11", true}},
         {{"Text_o", ""}, {"Text_m", ""}}},
        {2, 2, 2, "拉V塔、拉门塔等", "不需要", "未知", "中支式",
         {{"Text_o", true}, {"Text_p", false}, {"Text_r", false}, {"Text_a", true}, {"Text_b", true},
          {"Text_h", false}, {"Text_i", false}, {"Text_z", false}, {"Text_s", true}, {"Text_c", true},
          {"Text_m", false}, {"Combo塔形", true}, {"Combo塔重心", true}, {"Text_j知", false},
          {"LabelT2", false}, {"LabelTxCD", false}, {"Picture_杆型", false}, {"Picture_双杆", true},
          {"Picture2点中塔", true}, {"Picture_22", true}},
         {{"Text_m", "0.1"}, {"Text_p", "0.1"}, {"Text_r", "0.2"}}},
        {3, 2, 1, "杆类", "需要", "", "内支式",
         {{"Text_a", false}, {"MSFlexGrid2", false}, {"MSFlexGrid3", true}, {"Text_s", false},
          {"Picture3点内杆", true}, {"Picture_21", true}},
         {}},
    };
    // A fresh window for every case keeps the cases independent, because the arrangement depends
    // on the path taken as well as on the final choices: the BC result label, for one, stays as it
    // was when two points are chosen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + " " + c.moments.toStdString() + " " + std::to_string(c.points));
        FallingGinPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        click(w, QStringLiteral("Option_吊点数(%1)").arg(c.points));
        click(w, QStringLiteral("Option_抱杆(%1)").arg(c.ginPoles));
        click(w, QStringLiteral("Option_吊绳(%1)").arg(c.slings));
        choose(w, "Combo塔形", c.kind);
        choose(w, "ComboMT", c.moments);
        // The centre is chosen after the moments because choosing "需要" resets it to "未知".
        if (!c.centre.isEmpty()) choose(w, "Combo塔重心", c.centre);
        choose(w, "Combo抱杆", c.position);
        // on() asks for a control's own hidden state, not whether it can be seen. "Text_w" can
        // thus count as shown while the tower page it lies on is not the page on view.
        for (const auto& [name, visible] : c.visible) EXPECT_EQ(on(w, name), visible) << name.toStdString();
        for (const auto& [name, t] : c.texts) EXPECT_EQ(text(w, name), t) << name.toStdString();
        if (c.kind != "自立塔、拉猫塔等") {
            EXPECT_EQ(w->extremesGrid()->text(0, 0), "左～右");
            EXPECT_EQ(w->extremesGrid()->text(0, 7), "极值7");
            EXPECT_EQ(w->extremesGrid()->text(2, 0), "距杆顶(m)");
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(FallingGinPoleWindowTest, PlaceholdersGoWhenTheBoxesComeBackAndTheBcResultKeepsItsState) {
    // Walks through 3, 1, 2, 3, 2 and 3 points in one window. Two points leave the BC label in its
    // previous state, hidden after one point and shown after three, so reordering the clicks
    // changes what is to be expected.
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_吊点数(1)");
    EXPECT_FALSE(on(w, "LabelTxBC"));
    click(w, "Option_吊点数(2)");
    EXPECT_FALSE(on(w, "LabelTxBC")) << "one to two points leaves the BC result hidden";
    EXPECT_EQ(text(w, "Text_o"), "");
    EXPECT_EQ(text(w, "Text_p"), "0.1");
    click(w, "Option_吊点数(3)");
    EXPECT_TRUE(on(w, "LabelTxBC"));
    EXPECT_EQ(text(w, "Text_p"), "");
    EXPECT_EQ(text(w, "Text_r"), "");
    // 4.5 differs from the placeholder "0.1", so it must survive the switches that follow, while p
    // is filled with "0.1" at two points and emptied again at three.
    type(w, "Text_o", "4.5");
    click(w, "Option_吊点数(2)");
    EXPECT_TRUE(on(w, "LabelTxBC")) << "three to two points leaves it shown";
    EXPECT_EQ(text(w, "Text_o"), "4.5") << "a typed value stays";
    EXPECT_EQ(text(w, "Text_p"), "0.1");
    click(w, "Option_吊点数(3)");
    EXPECT_EQ(text(w, "Text_o"), "4.5");
    EXPECT_EQ(text(w, "Text_p"), "") << "only the exact placeholder goes";
    // "已知" without moments forces the equal-diameter pole.
    choose(w, "ComboMT", "不需要");
    // Combo塔重心 can be chosen only after moments are declined. The pole option changes although it
    // is not clicked, and this reaches the computation as poleType "等径杆" in the one-point test.
    choose(w, "Combo塔重心", "已知");
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_杆型(1)")->isChecked());
    EXPECT_TRUE(on(w, "Text_j知"));
    EXPECT_FALSE(on(w, "Combo塔形"));
}

TEST_F(FallingGinPoleWindowTest, RiggingChecksInOrderWithTheirMessagesAndFocus) {
    // The steps build on one another: each action supplies what the message before it asked for,
    // so next gets past that check and stops at the following one. Moving, adding or dropping a
    // step shifts the messages of the steps after it.
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    struct Step {
        std::function<void()> action;
        QString message, title, focus;  // focus "": no move expected
    };
    const QString missing = "缺少参数", wrong = "参数错误";
    // Makes an action that types one box when its step is reached. The names and values are kept
    // as bare pointers, which is enough because string literals live as long as the program.
    auto t = [w](const char* name, const char* value) { return [w, name, value] { type(w, name, value); }; };
    // The values sit on or near the limits. With o + p + q = 14 the length e = 6 is below the half
    // sum 7 and is refused, while e = 7 gets through to the next check. m = 6 is refused although
    // it only equals q, and d = 7 although it only equals e. With g = 90.1, f = 6 still fits below
    // 0.9 × 7 × sin(g), about 6.3, so the angle is not refused until r has been accepted.
    const std::vector<Step> steps = {
        {[] {}, " 请选择 是否求:杆塔弯矩M、轴向压力T ", missing, "ComboMT"},
        {[w] { choose(w, "ComboMT", "不需要"); }, " 请选择 是否知:杆塔重心 ", missing, "Combo塔重心"},
        {[w] { choose(w, "Combo塔重心", "已知"); }, " 请输入 杆塔重心距塔底高度 k(m) ", missing, "Text_k知"},
        {t("Text_k知", "12"), " 请输入 杆塔总重 j(kN) ", missing, "Text_j知"},
        {t("Text_j知", "60"), " 请输入 滑车效率 ", missing, ""},
        {t("Combo_μ", "1.2"), " 滑车效率 不能大于 1 ", wrong, ""},
        {t("Combo_μ", "0.9555"), " 请选择 滑车绳数 ", missing, ""},
        {[w] { choose(w, "Combo_N滑车", "4"); }, " 请输入 抱杆直径 s ", missing, "Text_s"},
        {t("Text_s", "0.3"), " 请输入 吊点投影距 q ", missing, "Text_q"},
        {t("Text_q", "6"), " 请输入 吊点投影距 o ", missing, "Text_o"},
        {t("Text_o", "4"), " 请输入 吊点投影距 p ", missing, "Text_p"},
        {t("Text_p", "4"), " 请输入 吊点B处杆塔侧面宽 i ", missing, "Text_i"},
        {t("Text_i", "2"), " 请输入 杆塔侧面根开 f ", missing, "Text_f"},
        {t("Text_f", "1.5"), " 杆塔侧面根开 f 应大于 第一吊点处杆塔侧面宽 i ", wrong, "Text_f"},
        {t("Text_f", "6"), " 请输入 杆塔正面根开 C ", missing, "Text_c"},
        {t("Text_c", "6"), " 请输入 牵引点与杆塔落地脚的距离 n ", missing, "Text_n"},
        {t("Text_n", "40"), " 请输入 抱杆支点与杆塔支点的距离 m ", missing, "Text_m"},
        {t("Text_m", "0.05"), " 抱杆支点与杆塔支点的距离 m 不应小于0.1m ", wrong, "Text_m"},
        {t("Text_m", "6"), " 内支式 抱杆支点与杆塔落地脚的距离 m 不能大于 q ", wrong, "Text_m"},
        {t("Text_m", "2"), " 请输入 抱杆实际长度(非投影长) e ", missing, "Text_e"},
        {t("Text_e", "6"), " 抱杆长度太小，应大于 (o + p + Q) / 2 ", wrong, "Text_e"},
        {t("Text_e", "7"), " 抱杆长度太小,(f > 0.9 e Sin(g)) ", wrong, "Text_e"},
        {t("Text_g", "90.1"), " 请输入 抱杆根开 d ", missing, "Text_d"},
        {t("Text_d", "7"), " 抱杆根开应小于抱杆长度 ", missing, "Text_d"},
        {t("Text_d", "4"), " 请输入 侧视图中吊绳CGD的投影长度 r ", missing, "Text_r"},
        {t("Text_r", "4"), " 吊绳CGD的长度 r 太短 ", wrong, "Text_r"},
        {t("Text_r", "6"), " 抱杆对地面倾角不应大于90度 ", wrong, "Text_g"},
        {[w] {
             // e must grow together with the small angle. At 29.9 degrees 0.9 × 15 × sin(g) is
             // about 6.7, above f = 6, so the lower limit of 30 degrees is reached; with e = 7 it
             // would be about 3.1 and the earlier check on f would answer instead.
             type(w, "Text_e", "15");
             type(w, "Text_g", "29.9");
         },
         " 抱杆对地面倾角不应小于30度 ", wrong, "Text_g"},
        {t("Text_g", "90"), " 请输入 左右吊点距 a ", missing, "Text_a"},
        {t("Text_a", "3"), " 请输入 左右吊点距 b ", missing, "Text_b"},
        {t("Text_b", "3"), " 请输入 吊点D处左右绑扎点的间距 h ", missing, "Text_h"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message.toStdString());
        s.action();
        // Counted after the action, so that a message raised while typing does not pass for the
        // one that next has to produce.
        const std::size_t before = dialogs->messages.size();
        next(w);
        ASSERT_EQ(dialogs->messages.size(), before + 1);
        expectMessage(s.message, s.title);
        if (!s.focus.isEmpty()) {
            // QWidget::focusWidget() gives the child that last received the focus even when the
            // window is not the active one, and typing left it in "Text编号". A name other than that
            // was therefore set by the check.
            ASSERT_TRUE(w->focusWidget());
            EXPECT_EQ(w->focusWidget()->objectName(), s.focus);
        }
        EXPECT_EQ(page(w), "Picture1");
    }
    // μ is cut to five characters on leaving; g of exactly 90 passed.
    EXPECT_EQ(text(w, "Combo_μ"), "0.955");
    EXPECT_EQ(text(w, "Text_g"), "90");
}

TEST_F(FallingGinPoleWindowTest, TowerAndPolePageChecksInOrder) {
    struct Step {
        // The window comes as an argument here because the tower table is written before the
        // window is opened.
        std::function<void(FallingGinPoleWindow*)> action;
        QString message, title, focus;
    };
    const QString missing = "缺少参数", wrong = "参数错误";
    auto t = [](const char* name, const char* value) {
        return [name, value](FallingGinPoleWindow* w) { type(w, name, value); };
    };
    // Each step again answers the message before it. Three segments of 2 m make a tower of 6 m,
    // less than o + p + q = 14, so the lifting points do not fit; 10 m each gives 30 m and passes.
    // Then v = 6.5 exceeds c = 6, a beam of 5 kN makes its height necessary, and a height of 31
    // lies above the 30 m tower.
    const std::vector<Step> towerSteps = {
        {[](FallingGinPoleWindow* w) { typeCells(w, {{"2", "2"}}); }, " 请输入第 3 段杆塔的长度(m) ", missing, ""},
        {[](FallingGinPoleWindow* w) { typeCells(w, {{"2", "2", "2"}}); }, " 吊点距之和不能大于塔高 6m", wrong, ""},
        {[](FallingGinPoleWindow* w) { typeCells(w, {{"10", "10", "10"}, {"10", "20"}}); },
         " 请输入第 3 段杆塔的重量(kN) ", missing, ""},
        {[](FallingGinPoleWindow* w) { typeCells(w, {{"10", "10", "10"}, {"10", "20", "30"}}); },
         " 请输入 底段铁塔长 w(m) ", missing, "Text_w"},
        {t("Text_w", "8"), " 请输入 底段铁塔正面顶宽 v(m) ", missing, "Text_v"},
        {t("Text_v", "6.5"), " 底段铁塔正面顶宽 v 应不大于 c 6m ", missing, "Text_v"},
        {t("Text_v", "4"), " 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ", missing, "Text_P塔补"},
        {t("Text_P塔补", "5"), " 请输入 补强梁高度 h补(m) ", missing, "Text_h塔补"},
        {t("Text_h塔补", "31"), " 补强梁重心至塔顶距 h补 不能大于塔高 30m", wrong, "Text_h塔补"},
    };
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    choose(w, "ComboMT", "需要");
    choose(w, "Combo_N滑车", "4");
    // The rigging has to be complete and valid, since the checks of the second page are reached
    // only from an accepted first page.
    typeAll(w, towerRigging(3));
    next(w);
    // The text after << is evaluated only when the assertion fails, that is when there is a last
    // message to read.
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    EXPECT_EQ(page(w), "Picture_塔");
    EXPECT_TRUE(w->backButton()->isEnabled());
    choose(w, "Combo分段数", "3");
    EXPECT_EQ(w->segmentGrid()->cols(), 4);
    for (const Step& s : towerSteps) {
        SCOPED_TRACE(s.message.toStdString());
        s.action(w);
        const std::size_t before = dialogs->messages.size();
        next(w);
        ASSERT_EQ(dialogs->messages.size(), before + 1);
        expectMessage(s.message, s.title);
        if (!s.focus.isEmpty()) {
            EXPECT_EQ(w->focusWidget()->objectName(), s.focus);
        }
        EXPECT_EQ(page(w), "Picture_塔");
    }
    // Back to the rigging page; the tower page keeps its contents.
    back(w);
    // Going back checks nothing: the tower page was left with its refused beam height of 31 still
    // in place.
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->nextButton());
    choose(w, "Combo塔形", "杆类");
    // The pole kind brings in z on the rigging page, and 0 is an accepted value. Next then leads
    // to the pole page, so the refused tower input no longer matters.
    type(w, "Text_z", "0");
    next(w);
    EXPECT_EQ(page(w), "Picture_杆");
    // Changing the structure kind does not empty the grid of the page that is passed over.
    EXPECT_EQ(w->segmentGrid()->text(2, 3), "30");

    // The first step types nothing: the empty pole height counts as 0, which is less than the 14 m
    // of spacings. An outer diameter equal to the inner one is refused (0.15 and 0.15, then 0.3
    // and 0.3), and the brace heights have to keep 10 ≤ 15 ≤ 20 from the lower brace to the pole
    // top, so 21 and 16 are turned down.
    const std::vector<Step> poleSteps = {
        {[](FallingGinPoleWindow*) {}, " 吊点距之和不能大于杆高 0m", wrong, ""},
        {t("Text_h杆", "20"), " 请输入 杆柱小端内径 d小(m) ", missing, "Text_d小内"},
        {t("Text_d小内", "0.15"), " 请输入 杆柱小端外径 D小(m) ", missing, "Text_D小外"},
        {t("Text_D小外", "0.15"), " 杆柱小端外径 D小 应大于 内径 d小 ", missing, "Text_D小外"},
        {t("Text_D小外", "0.2"), " 请输入 杆柱大端内径 d大(m) ", missing, "Text_d大内"},
        {t("Text_d大内", "0.1"), " 杆柱大端内径 d大 不能小于 小端内径 d小 ", missing, "Text_d大内"},
        {t("Text_d大内", "0.3"), " 请输入 杆柱大端外径 D大(m) ", missing, "Text_D大外"},
        {t("Text_D大外", "0.3"), " 杆柱大端外径 D大 应大于 内径 d大 ", missing, "Text_D大外"},
        {t("Text_D大外", "0.4"), " 请输入 单根杆柱重量 P单杆(kN) ", missing, "Text_P单杆"},
        {t("Text_P单杆", "15"), " 请输入 上横担重量 P上横担(kN) (无上横担请输入零) ", missing, "Text_P上横担"},
        {t("Text_P上横担", "2"), " 请输入 下横担重量 P下横担(kN) ", missing, "Text_P下横担"},
        {t("Text_P下横担", "1"), " 请输入 补强梁重量 P补强梁(kN) (无补强梁请输入零) ", missing, "Text_P杆补"},
        {t("Text_P杆补", "0"), " 请输入 叉梁重量 P叉梁(kN) (无叉梁请输入零) ", missing, "Text_P叉梁"},
        {t("Text_P叉梁", "1"), " 请输入 上横担高度 h上横担(m) ", missing, "Text_h上横担"},
        {t("Text_h上横担", "19"), " 请输入 下横担高度 h下横担(m) ", missing, "Text_h下横担"},
        {t("Text_h下横担", "17"), " 请输入 上叉梁高度 h上叉(m) ", missing, "Text_h上叉"},
        {t("Text_h上叉", "21"), " 上叉梁高度 h上叉 不能大于 杆柱高度 h总长  ", missing, "Text_h上叉"},
        {t("Text_h上叉", "15"), " 请输入 下叉梁高度 h下叉(m) ", missing, "Text_h下叉"},
        {t("Text_h下叉", "16"), " 下叉梁高度 h下叉 不能大于 上叉梁高度 h上叉  ", missing, "Text_h下叉"},
        {[](FallingGinPoleWindow* w) {
             // The brace height is put right first, as the pole page would otherwise stop at it
             // again. The check on z needs the pole's centre, which is known only when the pole
             // page is complete, although z itself is typed on the rigging page.
             type(w, "Text_h下叉", "10");
             // "外支式" with z at the centre of gravity: the pivot must lie below it.
             back(w);
             choose(w, "Combo抱杆", "外支式");
             type(w, "Text_m", "2");
             type(w, "Text_q", "2");
             type(w, "Text_z", "9");
             next(w);
         },
         " 请输入 杆支点与杆底距离 z 应小于杆重心高度 ", missing, "Text_z"},
    };
    for (const Step& s : poleSteps) {
        SCOPED_TRACE(s.message.toStdString());
        s.action(w);
        const std::size_t before = dialogs->messages.size();
        next(w);
        ASSERT_EQ(dialogs->messages.size(), before + 1);
        if (s.focus == "Text_z") {
            // The message ends with k in "0.000".
            const QString shown = dialogs->messages.back().text;
            EXPECT_TRUE(shown.startsWith(s.message)) << shown.toStdString();
            // The centre comes from PoleWeight on the inputs the window itself has read, for two
            // poles, so no number has to be kept in step with the pole data typed above.
            const fgp::StructureMass k = fgp::PoleWeight(w->liftingInput().pole, 2);
            EXPECT_EQ(shown, s.message + QString::fromStdString(common::FormatPattern(k.centre, "0.000")));
        } else {
            expectMessage(s.message, s.title);
        }
        if (!s.focus.isEmpty()) {
            EXPECT_EQ(w->focusWidget()->objectName(), s.focus);
        }
        // Text_z lies on the rigging page: that page is shown for it, as "<< 上一步" leaves it.
        if (s.focus == "Text_z") {
            EXPECT_EQ(page(w), "Picture1");
            EXPECT_FALSE(w->backButton()->isEnabled());
        } else {
            EXPECT_EQ(page(w), "Picture_杆");
        }
    }
}

// One rigging of each lifting-point count, through the wizard to the result page.
TEST_F(FallingGinPoleWindowTest, ThreePointTowerRunsSavesWithItsDiagramAndRecalculates) {
    // Follows one record through its whole life: wizard, results, saving, record book,
    // recalculation and saving again. Every stage uses the state left by the one before.
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    choose(w, "ComboMT", "需要");
    choose(w, "Combo_N滑车", "4");
    typeAll(w, towerRigging(3));
    next(w);
    ASSERT_EQ(page(w), "Picture_塔");
    choose(w, "Combo分段数", "3");
    typeCells(w, {{"10", "10", "10"}, {"10", "20", "-30"}});
    EXPECT_EQ(w->segmentGrid()->text(2, 3), "30") << "the editor writes the magnitude back";
    type(w, "Text_P塔补", "0");
    type(w, "Text_w", "8");
    type(w, "Text_v", "4");
    // Emptied first, so that the trace found below must have been written by this calculation.
    QApplication::clipboard()->clear();
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_TRUE(saving(w));
    EXPECT_TRUE(w->backButton()->isEnabled());
    EXPECT_FALSE(w->nextButton()->isEnabled());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    expectResultsOf(w, expectedTower(3));
    // The second sling tension exists with three lifting points; the two-point test expects the
    // same label to be empty.
    EXPECT_FALSE(label(w, "LabelT2").isEmpty());
    EXPECT_FALSE(w->diagram()->lines().empty());
    // The trace went to the clipboard, each item followed by "; ".
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("j=60.000; k=11.667; ")) << trace.left(60).toStdString();
    // A zero character would show that the text was passed on with a terminator or padding in it.
    EXPECT_FALSE(trace.contains(QChar(0)));
    grab(w, "FormI5_results_3points.png");

    // The list's tooltip shows the clicked row's angle.
    QTreeWidgetItem* row = w->list1()->topLevelItem(1);
    w->List1_ItemClick(row);
    EXPECT_EQ(w->list1()->toolTip(), row->text(0));

    // Back and forward again without a change shows the same results without computing.
    const QString t1 = label(w, "LabelT1");
    // One step back from the results leads to the rigging page and skips the tower page, whereas
    // the way forward passes through it; hence one back and two next.
    back(w);
    EXPECT_EQ(page(w), "Picture1");
    next(w);
    EXPECT_EQ(page(w), "Picture_塔");
    next(w);
    EXPECT_EQ(page(w), "Picture2");
    EXPECT_EQ(label(w, "LabelT1"), t1);
    EXPECT_TRUE(saving(w));

    type(w, "Text编号", "T3");
    EXPECT_TRUE(saving(w)) << "the identifier does not clear";
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    // After the event queue has run, no calculation window is left and the record book can be
    // asked for. Button 2 saves and ends the work with this window.
    flush();
    EXPECT_FALSE(shown());
    ASSERT_EQ(recordCount(), 1);
    long long seq = 0;
    db::Bytes tu;
    Fields f = stored("T3", &seq, &tu);
    EXPECT_EQ(seq, 1);
    // Calculated again to supply the texts of those fields that hold results.
    const fgp::LiftingResult r = fgp::RunLifting(expectedTower(3), false);
    // Three kinds of "nothing" have to be told apart. A field that does not apply, such as the
    // fourth of three segments, is null; a box that applies but was left empty, such as the beam
    // height, is an empty text; and a typed zero is stored as "0.". Segment heights are stored
    // with three decimals and weights with one, while the calculated centre 11.667 is stored as
    // "11.67".
    const Fields expected = {
        {"吊点数", "3"}, {"抱杆根数", "2"}, {"抱杆直径 s(m)", "0.3"}, {"杆塔形式", "自立塔、拉猫塔等"},
        {"吊绳套数", "2"}, {"制动绳数", "2"}, {"是否求M、T", "需要"}, {"是否知杆塔重心", "未知"},
        {"抱杆位置", "内支式"}, {"滑车效率", "0.9"}, {"滑车绳数", "4"}, {"抱杆长 e(m)", "15"},
        {"抱杆倾角 g(度)", "60"}, {"抱杆根开 d(m)", "4"}, {"抱杆底至牵引地锚距离 n(m)", "40"},
        {"BC吊点间距 o(m)", "4"}, {"CD吊点间距 p(m)", "4"}, {"DE间距 q(m)", "6"}, {"B点塔侧面宽 i(m)", "2"},
        {"塔侧面根开 f(m)", "6"}, {"塔正面根开 c(m)", "6"}, {"吊绳2投影长 r(m)", "6"},
        {"B点左右吊点间距 a(m)", "3"}, {"C点左右吊点间距 b(m)", "3"}, {"D点左右吊点间距 h(m)", "3"},
        {"杆底到支点距离距离 z(m)", Null}, {"抱杆底至塔脚距离 m(m)", "2"}, {"杆型", Null}, {"杆柱根数", Null},
        {"双杆位置", Null}, {"杆塔分段数", "3"}, {"塔段1长(m)", "10.000"}, {"塔段1重(kN)", "10.0"},
        {"塔段3重(kN)", "30.0"}, {"塔段4长(m)", Null}, {"塔段10最大弯矩(kNm)", Null},
        {"塔段1最大弯矩(kNm)", common::FormatPattern(r.segmentMaxima[0], "######0.0")},
        {"塔段3最大弯矩(kNm)", common::FormatPattern(r.segmentMaxima[2], "######0.0")},
        {"补强梁重量 P补(kN)", "0."}, {"补强梁高度 h补(m)", ""}, {"底段铁塔长 w(m)", "8"},
        {"底段铁塔正面顶宽 v(m)", "4"}, {"M极值1(kNm)", Null}, {"M极值1距杆顶(m)", Null},
        {"最大T1(kN/根)", r.label("LabelT1")}, {"最大T2(kN/根)", r.label("LabelT2")},
        {"吊绳2实长 L2(m)", r.label("LabelL绳2")}, {"抱杆与杆塔最小距离 Δ(m)", r.label("Labeldl")},
        {"杆塔总重 j(kN)", "60.0"}, {"杆塔重心高度 k(m)", "11.67"}, {"杆塔总高度 H(m)", "30"},
        {"BC段水平轴向压力(kN)", r.label("LabelTxBC")}, {"CD段水平轴向压力(kN)", r.label("LabelTxCD")},
        {"DJ段水平轴向压力(kN)", r.label("LabelTxDJ")}, {"抱杆脱落起立角 α脱", r.label("Label_α脱落")},
        {"tu", "<bytes>"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(f[name], value) << name;
    // The comparison above would also hold if label and field were both empty, so the tension is
    // required to have a text.
    EXPECT_FALSE(f["最大T1(kN/根)"].empty());
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(tu.data(), static_cast<int>(tu.size())));
    EXPECT_EQ(picture.size(), QSize(625, 88));

    // The record book shows the record with its diagram.
    flush();
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "T3");
    ASSERT_TRUE(b->pic());
    EXPECT_FALSE(b->pic()->pixmap().isNull());
    EXPECT_EQ(b->pic()->pixmap().size(), QSize(625, 88));
    grab(b, "FormA_I5.png");

    // Recalculation: every input comes back, the results do not; saving keeps "序号".
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "倒落式抱杆一、二、三点整体起立杆塔计算 - " + path + " - T3");
    EXPECT_EQ(text(w, "Text编号"), "T3");
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(label(w, "LabelT1"), "");
    // The boxes must return exactly what was typed, not a reformatted number, for all entries of
    // the three-point rigging.
    for (const auto& [name, value] : towerRigging(3)) EXPECT_EQ(text(w, name), value) << name.toStdString();
    EXPECT_EQ(text(w, "ComboMT"), "需要");
    EXPECT_EQ(text(w, "Combo_N滑车"), "4");
    EXPECT_EQ(text(w, "Combo分段数"), "3");
    // The segments show as they showed once typed and left, not in the record's "10.000", "30.0".
    EXPECT_EQ(w->segmentGrid()->text(1, 2), "10");
    EXPECT_EQ(w->segmentGrid()->text(2, 3), "30");
    EXPECT_EQ(text(w, "Text_w"), "8");
    EXPECT_EQ(text(w, "Text_P塔补"), "0.");
    // Two clicks without any typing reach the results, which shows that the record brought back
    // all that both pages check.
    next(w);
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    expectResultsOf(w, expectedTower(3));
    // The recalculated record replaces the stored one: the count stays at 1 and "序号" at 1, though
    // the save goes through the other button.
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 1);
    stored("T3", &seq);
    EXPECT_EQ(seq, 1);
}

TEST_F(FallingGinPoleWindowTest, TwoPointPoleRunsWithItsExtremesAndSavesThePoleBlock) {
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_吊点数(2)");
    choose(w, "ComboMT", "需要");
    choose(w, "Combo塔形", "杆类");
    choose(w, "Combo_N滑车", "4");
    // No s, i, f or c is typed, because the pole kind hides those boxes; z takes their place. The
    // spacings are o + q = 4 + 14 = 18 m, which fits the 20 m pole typed on the next page.
    typeAll(w, {{"Combo_μ", "0.9"}, {"Text_z", "0"}, {"Text_q", "14"}, {"Text_o", "4"}, {"Text_n", "40"},
                {"Text_m", "2"}, {"Text_a", "3"}, {"Text_b", "3"}, {"Text_d", "4"}, {"Text_g", "60"},
                {"Text_e", "15"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_杆");
    EXPECT_TRUE(on(w, "Picture_杆型"));
    EXPECT_FALSE(on(w, "Picture_双杆"));
    typeAll(w, {{"Text_h杆", "20"}, {"Text_P单杆", "15"}, {"Text_D大外", "0.4"}, {"Text_D小外", "0.2"},
                {"Text_d小内", "0.15"}, {"Text_d大内", "0.3"}, {"Text_P杆补", "0"}, {"Text_P上横担", "2"},
                {"Text_P下横担", "1"}, {"Text_P叉梁", "1"}, {"Text_h上横担", "19"}, {"Text_h下横担", "17"},
                {"Text_h上叉", "15"}, {"Text_h下叉", "10"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");

    // Starts from the shared two-point tower and turns it into the pole typed above: the
    // dimensions that only a tower has become 0 and the segments go.
    fgp::LiftingInput in = expectedTower(2);
    in.structureType = "杆类";
    in.s = in.i = in.f = in.c = in.w = in.v = 0;
    in.segments.clear();
    // Filled by position: height, outer diameters large and small, inner diameters large and
    // small, weight of one pole, then weight and height of the upper and lower crossarm and of the
    // absent beam, and the braces' weight with their two heights. A change in the order of the
    // members of this type would silently mix up the values.
    in.pole = {20, 0.4, 0.2, 0.3, 0.15, 15, 2, 19, 1, 17, 0, 0, 1, 15, 10, 0, 0};
    // Weight and centre are not typed for a pole; they follow from its parts, and the computation
    // takes them as inputs.
    const fgp::StructureMass sm = fgp::PoleWeight(in.pole, 2);
    in.structureWeight = sm.weight;
    in.centreHeight = sm.centre;
    expectResultsOf(w, in);
    EXPECT_TRUE(on(w, "MSFlexGrid3"));
    EXPECT_FALSE(on(w, "MSFlexGrid2"));
    // Both results belong to the third lifting point, so with two points the labels are empty and
    // the record holds null for them.
    EXPECT_EQ(label(w, "LabelT2"), "");
    EXPECT_EQ(label(w, "LabelTxCD"), "");

    type(w, "Text编号", "P2");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    db::Bytes tu;
    Fields f = stored("P2", nullptr, &tu);
    const fgp::LiftingResult r = fgp::RunLifting(in, false);
    const Fields expected = {
        {"吊点数", "2"}, {"杆塔形式", "杆类"}, {"BC吊点间距 o(m)", "4"}, {"CD吊点间距 p(m)", Null},
        {"吊绳2投影长 r(m)", Null}, {"C点左右吊点间距 b(m)", "3"}, {"D点左右吊点间距 h(m)", Null},
        {"杆底到支点距离距离 z(m)", "0."}, {"抱杆直径 s(m)", ""}, {"杆型", "拔梢杆"}, {"杆柱根数", "2"},
        {"双杆位置", "平行杆"}, {"w(m)", Null}, {"v(m)", Null}, {"杆柱高度 h总长(m)", "20"},
        {"杆柱小端内径 d小(m)", "0.15"}, {"杆柱大端外径 D大(m)", "0.4"}, {"单根杆柱重量 P单(kN)", "15"},
        {"上横担重量 P上(kN)", "2"}, {"叉梁总重 P叉梁(kN)", "1"}, {"补强梁高度 h补(m)", ""},
        {"下叉梁高度 h下叉(m)", "10"}, {"杆塔分段数", Null}, {"塔段1长(m)", Null}, {"底段铁塔长 w(m)", Null},
        {"吊绳2实长 L2(m)", Null}, {"最大T2(kN/根)", Null}, {"杆塔总高度 H(m)", "20"},
        {"BC段水平轴向压力(kN)", r.label("LabelTxBC")}, {"CD段水平轴向压力(kN)", Null},
        {"DJ段水平轴向压力(kN)", r.label("LabelTxDJ")}, {"tu", "<bytes>"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(f[name], value) << name;
    // There are seven fields for moments and seven for distances, but a rigging may have fewer
    // extremes. An empty cell of the grid is stored as null, not as an empty text.
    for (int i = 1; i <= 7; ++i) {
        const std::string m = r.extremesGrid[0][static_cast<std::size_t>(i - 1)];
        const std::string at = r.extremesGrid[1][static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(f["M极值" + std::to_string(i) + "(kNm)"], m.empty() ? Null : m) << i;
        EXPECT_EQ(f["M极值" + std::to_string(i) + "距杆顶(m)"], at.empty() ? Null : at) << i;
    }
    QImage picture;
    EXPECT_TRUE(picture.loadFromData(tu.data(), static_cast<int>(tu.size())));

    // Reopened for a recalculation, the pole page comes back as typed.
    RecordBookWindow* b = openBook("P2");
    ASSERT_TRUE(b);
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_吊点数(2)")->isChecked());
    EXPECT_EQ(text(w, "Combo塔形"), "杆类");
    EXPECT_EQ(text(w, "Text_z"), "0.");
    // The record holds null for p, and the placeholder comes from the two-point arrangement
    // applied on reopening.
    EXPECT_EQ(text(w, "Text_p"), "0.1");
    EXPECT_EQ(text(w, "Text_h杆"), "20");
    EXPECT_EQ(text(w, "Text_d大内"), "0.3");
    EXPECT_EQ(text(w, "Text_h下叉"), "10");
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_杆型(2)")->isChecked());
    next(w);
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    // The same expected inputs serve twice, so any value lost or altered between saving and
    // reopening shows up as a different result.
    expectResultsOf(w, in);
}

TEST_F(FallingGinPoleWindowTest, OnePointTowerWithAKnownCentreComputesAtOnceAndStoresNulls) {
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeOnePointKnownCentre(w);
    type(w, "Text_b", "7");  // hidden with one point: b is a
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    // The known weight and centre replace everything the tower page would supply, so segments, w,
    // v and the calculated weight and centre are empty or 0.
    fgp::LiftingInput in = expectedTower(1);
    in.momentsWanted = "不需要";
    in.centreKnown = "已知";
    in.knownWeight = 60;
    in.knownCentre = 11.667;
    in.structureWeight = in.centreHeight = 0;
    in.segments.clear();
    in.w = in.v = 0;
    // The equal-diameter pole follows from choosing "已知" and was not clicked. With it go the equal
    // outer diameters 0.02 and inner diameters 0.01, which nobody typed.
    in.poleType = "等径杆";
    in.pole.outerBig = in.pole.outerSmall = 0.02;
    in.pole.innerBig = in.pole.innerSmall = 0.01;
    // The 7 typed into the hidden b is ignored: with one lifting point b and h both take the value
    // of a, which is 3.
    EXPECT_EQ(w->liftingInput().b, 3);
    EXPECT_EQ(w->liftingInput().h, 3);
    expectResultsOf(w, in);
    // Without segments or a pole height there is no total height to show, and there is no moment
    // diagram either; the record accordingly has null for both.
    EXPECT_EQ(label(w, "Label_H总"), "");
    EXPECT_FALSE(on(w, "Picture图"));

    type(w, "Text编号", "K1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    ASSERT_EQ(recordCount(), 1);
    Fields f = stored("K1");
    // The centre is stored as typed, "11.667", and the weight as "60"; a calculated structure
    // would give "11.67" and "60.0".
    const Fields expected = {
        {"吊点数", "1"}, {"是否求M、T", "不需要"}, {"是否知杆塔重心", "已知"}, {"杆塔重心高度 k(m)", "11.667"},
        {"杆塔总重 j(kN)", "60"}, {"BC吊点间距 o(m)", Null}, {"CD吊点间距 p(m)", Null}, {"吊绳2投影长 r(m)", Null},
        {"C点左右吊点间距 b(m)", Null}, {"D点左右吊点间距 h(m)", Null}, {"杆塔分段数", Null},
        {"塔段1长(m)", Null}, {"补强梁重量 P补(kN)", Null}, {"杆型", Null}, {"M极值1距杆顶(m)", Null},
        {"吊绳2实长 L2(m)", Null}, {"最大T2(kN/根)", Null}, {"杆塔总高度 H(m)", Null},
        {"BC段水平轴向压力(kN)", Null}, {"CD段水平轴向压力(kN)", Null}, {"DJ段水平轴向压力(kN)", Null},
        {"tu", Null},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(f[name], value) << name;
    // Two checks are needed because stored() turns a null field into the text "<null>", which is
    // not empty.
    EXPECT_FALSE(f["最大T1(kN/根)"].empty());
    EXPECT_NE(f["最大T1(kN/根)"], Null);

    // "查看以前记录" opened the record book on the record, without a diagram.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    EXPECT_EQ(b->list1()->model()->index(0, 0).data().toString(), "K1");
    select(b, "K1");
    // Either no picture control or one with an empty pixmap counts as showing no diagram.
    EXPECT_TRUE(!b->pic() || b->pic()->pixmap().isNull());

    // Recalculation from the book: the one-point rigging and the known centre come back.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text编号"), "K1");
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_吊点数(1)")->isChecked());
    EXPECT_EQ(text(w, "ComboMT"), "不需要");
    EXPECT_EQ(text(w, "Combo塔重心"), "已知");
    EXPECT_EQ(text(w, "Text_k知"), "11.667");
    EXPECT_EQ(text(w, "Text_j知"), "60");
    EXPECT_EQ(text(w, "Text_q"), "14");
    // One click is enough here, as neither the tower nor the pole page is needed when the centre
    // is known.
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    expectResultsOf(w, in);
}

TEST_F(FallingGinPoleWindowTest, TheRecordHasEveryFieldInWriterOrder) {
    auto rs = db().openRecordset(Table);
    const auto& fields = rs->definition().fields;
    ASSERT_EQ(fields.size(), 118u);
    // The positions show how the blocks are laid out. Ten segments with three fields each fill 54
    // to 83, the seven moments 84 to 90, the tower's w and v 91 and 92, and the seven distances 93
    // to 99, so the rope length follows at 100. Adding a field in one block moves all the later
    // ones.
    const std::vector<std::pair<int, std::string>> spots = {
        {0, "序号"}, {1, "编号"}, {2, "计算日期"}, {3, "——————计算结果——————"}, {4, "吊点数"},
        {14, "滑车绳数"}, {32, "抱杆底至塔脚距离 m(m)"}, {53, "杆塔分段数"}, {54, "塔段1长(m)"},
        {83, "塔段10最大弯矩(kNm)"}, {84, "M极值1(kNm)"}, {91, "底段铁塔长 w(m)"}, {93, "M极值1距杆顶(m)"},
        {100, "牵引绳最短长度 L牵(m)"}, {113, "杆塔总高度 H(m)"}, {116, "DJ段水平轴向压力(kN)"}, {117, "tu"},
    };
    for (const auto& [index, name] : spots) EXPECT_EQ(fields[static_cast<std::size_t>(index)].name, name) << index;
    EXPECT_EQ(fields[117].type, db::FieldType::LongBinary);
    EXPECT_EQ(fields[4].type, db::FieldType::Long);
}

TEST_F(FallingGinPoleWindowTest, AChangeAfterTheResultsClearsThemAndDisablesSaving) {
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeOnePointKnownCentre(w);
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    const QString before = label(w, "LabelT1");
    struct Change {
        const char* what;
        std::function<void()> act;
    };
    // One change for each kind of control, as boxes, options and lists report their changes in
    // different ways; μ is a list that is typed into.
    const std::vector<Change> changes = {
        {"a box", [w] { type(w, "Text_n", "41"); }},
        {"an option", [w] { click(w, "Option_制动(1)"); }},
        {"a list", [w] { choose(w, "Combo_N滑车", "5"); }},
        {"μ", [w] { type(w, "Combo_μ", "0.95"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        back(w);
        // From the second change on, the results have been cleared by the change before, so they
        // are calculated anew. Otherwise the test would find empty labels without the change
        // having done anything.
        if (label(w, "LabelT1").isEmpty()) {
            next(w);
            ASSERT_EQ(page(w), "Picture2");
        }
        ASSERT_TRUE(saving(w));
        c.act();
        EXPECT_EQ(label(w, "LabelT1"), "");
        EXPECT_EQ(w->list1()->topLevelItemCount(), 0);
        EXPECT_FALSE(saving(w));
    }
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_NE(label(w, "LabelT1"), before) << "computed afresh for the changed rigging";
}

TEST_F(FallingGinPoleWindowTest, StoppingTheSweepLeavesTheWindowUsableAndReportsNothing) {
    // The click on next returns only when the sweep has ended, so the stop has to come from inside
    // it: a timer fires whenever the sweep lets events through.
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeThreePointTower(w);
    bool pressed = false;
    bool disabledWhileRunning = false;
    int valueWhenPressed = -1;
    // Presses the dialog's stop button as soon as the sweep shows it.
    QTimer poll;
    // An interval of 0 makes the timer fire each time the event queue has been worked off, so the
    // dialog is noticed soon after it appears.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ProgressDialog* d = ProgressDialog::current();
        // Before the sweep there is no dialog yet, and after the press further ticks must do
        // nothing.
        if (!d || pressed) return;
        disabledWhileRunning = !w->isEnabled();
        EXPECT_EQ(d->bar()->maximum(), 90);
        valueWhenPressed = d->bar()->value();
        auto* stopButton = d->findChild<QPushButton*>("Cmd_停止");
        // Inside the lambda a failed ASSERT ends only this tick; the flag then stays false and the
        // check after the sweep reports it.
        ASSERT_TRUE(stopButton);
        QTest::mouseClick(stopButton, Qt::LeftButton);
        pressed = true;
    });
    poll.start();
    next(w);
    poll.stop();
    flush();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(disabledWhileRunning);
    EXPECT_GE(valueWhenPressed, 0);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    // The request has to be withdrawn when the sweep ends, or the next calculation would stop at
    // its start.
    EXPECT_FALSE(state->StopRequested);
    EXPECT_TRUE(dialogs->messages.empty());
    // A stopped sweep is neither a result nor an error: the wizard stays on the page it was
    // started from, without a message and without anything to save.
    EXPECT_EQ(page(w), "Picture_塔");
    EXPECT_EQ(label(w, "LabelT1"), "");
    EXPECT_FALSE(saving(w));
    // The window goes on: the next pass runs to the end.
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    expectResultsOf(w, expectedTower(3));
}

TEST_F(FallingGinPoleWindowTest, AFailingCalculationKeepsThePageAndTheDiameterCheckTurnsBack) {
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeThreePointTower(w, {{"Text_g", "45"}, {"Text_m", "4"}, {"Text_n", "20"}});
    next(w);
    // The messages are not cleared in this test, so the counts run on from 1 to 3, one for each
    // failed pass.
    ASSERT_EQ(dialogs->messages.size(), 1u);
    expectMessage(" 吊点太靠近杆塔底端,底端上翘 ", "参数错误");
    EXPECT_TRUE(w->calcFailed());
    EXPECT_EQ(page(w), "Picture_塔");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_EQ(label(w, "LabelT1"), "");
    EXPECT_FALSE(saving(w));
    // Passing again computes again (nothing is shown as if it were a result).
    next(w);
    EXPECT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(page(w), "Picture_塔");

    // A gin-pole diameter of e/5 is refused by the calculation: back to the rigging page.
    back(w);
    typeAll(w, {{"Text_g", "60"}, {"Text_m", "2"}, {"Text_n", "40"}, {"Text_s", "3"}});
    next(w);
    // The rigging page accepts s = 3, since its own check only asks for a diameter. The limit e/5
    // = 15/5 = 3 is applied by the calculation, and a diameter equal to it is already refused.
    ASSERT_EQ(page(w), "Picture_塔");
    next(w);
    ASSERT_EQ(dialogs->messages.size(), 3u);
    expectMessage(" 抱杆直径 s 应小于 e/5 ", "参数错误");
    // Unlike the failure before it, this one turns the page, because the box to correct lies on
    // the rigging page and has to be on view to take the focus.
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    ASSERT_TRUE(w->focusWidget());
    EXPECT_EQ(w->focusWidget()->objectName(), "Text_s");
}

// A tower of 1E60 kN makes the rope forces some 60 digits long, beyond the 50 characters of
// "最大T1(kN/根)": the calculation ends with its run-time message and shows no result.
TEST_F(FallingGinPoleWindowTest, ResultsTooLongForTheirFieldsAreNeverShown) {
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    typeOnePointKnownCentre(w);
    // The box accepts the exponent form, and the rigging checks set no upper limit on the weight,
    // so the value does reach the calculation.
    type(w, "Text_j知", "1E60");
    next(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 计算有误 ");
    EXPECT_TRUE(w->calcFailed());
    EXPECT_NE(page(w), "Picture2");
    EXPECT_EQ(label(w, "LabelT1"), "");
    EXPECT_FALSE(saving(w));
    EXPECT_TRUE(w->isEnabled());
    // 60 kN: the results the record holds, and saving.
    dialogs->messages.clear();
    // The same window is used again, which shows that a failed calculation leaves nothing behind
    // that blocks the next one.
    type(w, "Text_j知", "60");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(page(w), "Picture2");
    EXPECT_NE(label(w, "LabelT1"), "");
    EXPECT_TRUE(saving(w));
}

// The letters of a box's symbol on every sketch light up while the box has the focus.
TEST_F(FallingGinPoleWindowTest, SketchLettersLightUpWithTheirBox) {
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    auto colour = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
    auto letters = [w](const QString& prefix) {
        QList<QLabel*> out;
        // The bracket belongs to the comparison: letters are named like "Label_m(33)" or
        // "Label_z2(12)", and without it "Label_h" would also match longer symbols that begin with
        // h.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->objectName().startsWith(prefix + "(") || l->objectName().startsWith(prefix + "2(")) out << l;
        return out;
    };
    struct Case {
        QString box, letters;
        int count;
        QColor after;
    };
    // The last colour is the one after leaving the box, which need not be the one at the start:
    // the g letters begin in the darker blue 192 and end in 255. The pole weight's letters return
    // to black.
    const std::vector<Case> cases = {
        {"Text_m", "Label_m", 12, QColor(0, 0, 255)},
        {"Text_h", "Label_h", 6, QColor(0, 0, 255)},
        {"Text_g", "Label_g", 18, QColor(0, 0, 255)},
        {"Text_c", "Label_c", 2, QColor(0, 0, 255)},
        {"Text_P单杆", "Label_P单杆", 2, QColor(0, 0, 0)},
    };
    EXPECT_EQ(colour(child<QLabel>(w, "Label_g(31)")), QColor(0, 0, 192)) << "g letters start darker";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        const QList<QLabel*> lit = letters(c.letters);
        // The exact number guards the two loops below, which would pass without a comparison if no
        // label were found.
        ASSERT_EQ(lit.size(), c.count);
        child(w, c.box)->setFocus();
        QApplication::processEvents();
        for (QLabel* l : lit) EXPECT_EQ(colour(l), QColor(255, 0, 0)) << l->objectName().toStdString();
        child(w, "Text编号")->setFocus();
        QApplication::processEvents();
        for (QLabel* l : lit) EXPECT_EQ(colour(l), c.after) << l->objectName().toStdString();
    }
    EXPECT_TRUE(child<QLabel>(w, "Label_m(33)"));
    EXPECT_FALSE(child<QLabel>(w, "Label_m(32)")) << "no m on the middle-support sketches";
    EXPECT_TRUE(child<QLabel>(w, "Label_z2(12)"));
    EXPECT_FALSE(child<QLabel>(w, "Label_z(12)"));
}

TEST_F(FallingGinPoleWindowTest, TheWizardTurnsToTheTowerOrThePolePageByTheStructureKind) {
    FallingGinPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    choose(w, "ComboMT", "需要");
    grab(w, "FormI5_rigging.png");
    // Nothing typed yet: the first rigging check stops on the first page.
    next(w);
    EXPECT_EQ(page(w), "Picture1");
    ASSERT_FALSE(dialogs->messages.empty());
    // The refusal was wanted; it is removed so that the checks for an empty list below speak only
    // of the later steps.
    dialogs->messages.clear();
    choose(w, "Combo_N滑车", "4");
    typeAll(w, towerRigging(3));
    next(w);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_塔");
    EXPECT_TRUE(w->backButton()->isEnabled());
    EXPECT_EQ(w->segmentGrid()->text(0, 0), "塔顶~塔底");
    EXPECT_EQ(w->segmentGrid()->text(1, 0), "高度(m)");
    EXPECT_EQ(w->segmentGrid()->text(2, 0), "重量(kN)");
    grab(w, "FormI5_tower.png");
    back(w);
    ASSERT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    // With the same rigging typed, the structure kind alone decides which page follows. The
    // tower's widths f and i disappear and z takes their place, so it needs a value before next
    // can pass.
    choose(w, "Combo塔形", "杆类");
    EXPECT_TRUE(on(w, "Text_z"));
    EXPECT_FALSE(on(w, "Text_f"));
    EXPECT_FALSE(on(w, "Text_i"));
    type(w, "Text_z", "0");
    grab(w, "FormI5_rigging_pole.png");
    next(w);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_杆");
    EXPECT_TRUE(on(w, "Picture_杆型"));
    EXPECT_FALSE(on(w, "Picture_双杆"));
    EXPECT_TRUE(on(w, "Text_h杆"));
    grab(w, "FormI5_pole.png");
}

}  // namespace
}  // namespace kesta::test

// FormI19, the offset single-pole erection, on a real document: opened from the catalogue, its
// arrangement by the choices, the checks of its pages, the lift through the wizard (against the
// computation's own results), the record with its diagram, the record book and its report, the
// reopening of a record, and a sweep stopped under the progress dialog.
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

#include "calc/i/i_windows_offset_single.h"
#include "calc/i/offset_single_pole.h"
#include "calc/i/offset_single_pole_window.h"
#include "platform/db/database.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "session/progress_dialog.h"
#include "ui/calc/i/erection_wizard_fixture.h"

namespace kesta::test {
namespace {

namespace osp = calc::i::offset_single_pole;
using calc::i::OffsetSinglePoleWindow;
using records::RecordBookWindow;

// One constant names the table both for the fixture and for the recordset that
// TypedCentreStoresNoStructure writes to directly, so the row put in there lands where the window
// saves.
const char* const Table = "I19三点单杆吊";
using Typed = std::vector<std::pair<QString, QString>>;

// The helpers fill in one consistent lift, and each test then changes only what it is about. With
// three points and the inner gin pole, o + p + q + z = 3 + 2 + 6 + 0 = 11 stays under the 15 m
// pole, and z + m = 0 + 1 stays under its centre at 15/2 = 7.5. The edge cases of PageChecks build
// on these defaults, so changing one here can move a case off its edge or trip another check
// first.
class OffsetSinglePoleWindowTest : public ErectionWizardFixture<OffsetSinglePoleWindow> {
protected:
    OffsetSinglePoleWindowTest()
        : ErectionWizardFixture({.form = "FormI19", .key = "I19", .table = Table,
                                 .registerWindows = calc::i::registerOffsetSinglePoleWindow}) {}

    // Leaves the list after typing, so that the entry is finished as it is when a user moves on to
    // the next control.
    static void typeMu(OffsetSinglePoleWindow* w, const QString& value) {
        typeEfficiency(w, value);
        leave(child(w, "Combo_μ"));
    }
    // Page 1: the lists chosen, then the rigging of three lifting points (gin pole 8 m at 60°).
    static void firstPage(OffsetSinglePoleWindow* w, const QString& moments, const QString& position,
                          const Typed& more = {}) {
        // The lists come before the boxes because they decide which boxes are there: 中支式, for one,
        // takes Text_m away and fills it with 0.1. The isHidden tests below must see the
        // arrangement already made.
        choose(w, "ComboMT", moments);
        choose(w, "Combo抱杆", position);
        choose(w, "Combo_N滑车", "1");
        typeMu(w, "0.9");
        Typed boxes = {{"Text_q", "6"}, {"Text_z", "0"}, {"Text_e", "8"}, {"Text_g", "60"},
                       {"Text_x", "0.5"}, {"Text_n", "20"}, {"Text_y", "5"}};
        // isHidden asks for the box's own state, not whether its page is on view. A hidden box
        // holds a value the window put there (0.1 in Text_o with one lifting point), and typing
        // would overwrite it.
        if (!child(w, "Text_o")->isHidden()) boxes.push_back({"Text_o", "3"});
        if (!child(w, "Text_p")->isHidden()) boxes.push_back({"Text_p", "2"});
        if (!child(w, "Text_r")->isHidden()) boxes.push_back({"Text_r", "2.5"});
        if (!child(w, "Text_m")->isHidden()) boxes.push_back({"Text_m", "1"});
        // Added last so that a caller's value is typed after the default and stands: with
        // {"Text_g", "90.5"} the list holds Text_g twice, first 60, then 90.5. These entries are
        // not filtered by isHidden, so a caller names only boxes that its choices leave on view.
        for (const auto& b : more) boxes.push_back(b);
        typeAll(w, boxes);
    }
    // The pole page: a uniform pole of 15 m and 20 kN without attached weight.
    static void polePage(OffsetSinglePoleWindow* w, const Typed& more = {}) {
        // The window opens with Option_杆型(2), the tapered pole with its four diameters. The
        // uniform pole is chosen first, so that height and weights are enough.
        click(w, "Option_杆型(1)");
        Typed boxes = {{"Text_h杆", "15"}, {"Text_P单杆", "20"}, {"Text_P下横担", "0"}};
        for (const auto& b : more) boxes.push_back(b);
        typeAll(w, boxes);
    }
    // Runs the computation a second time on the input the window reports and compares the shown
    // results with it. That ties the display to the computation but says nothing about a box read
    // wrongly, which would be wrong on both sides; the literal values in the tests cover that. A
    // failed ASSERT here leaves only this helper, and the calling test runs on.
    static void expectResultsOf(OffsetSinglePoleWindow* w, const osp::LiftingInput& in) {
        const osp::LiftingResult r = osp::RunLifting(in, false);
        ASSERT_EQ(r.state, osp::RunState::Finished);
        expectShownResults(w, r, 11);
    }
    // Sets the identifier without key presses and clicks one of the window's save buttons. It does
    // not look at the outcome: a refused save shows only as a message, so callers follow up with
    // recordCount, stored or expectMessage.
    void save(OffsetSinglePoleWindow* w, const QString& id, int button = 3) {
        w->identifierBox()->setText(id);
        QTest::mouseClick(w->saveButton(button), Qt::LeftButton);
        flush();
    }
};

TEST_F(OffsetSinglePoleWindowTest, OpensOnPageOneWithTheDefaults) {
    OffsetSinglePoleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "倒落式偏置单抱杆一、二、三点整体起立杆塔计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 793);
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_TRUE(w->nextButton()->isEnabled());
    EXPECT_FALSE(saving(w));
    for (const char* chosen : {"Option_吊点数(3)", "Option_杆型(2)"})
        EXPECT_TRUE(child<QAbstractButton>(w, chosen)->isChecked()) << chosen;
    EXPECT_EQ(text(w, "Combo塔形"), "单杆");
    EXPECT_EQ(text(w, "Combo抱杆"), "内支式");
    for (const char* unchosen : {"ComboMT", "Combo塔重心", "Combo_μ", "Combo_N滑车"})
        EXPECT_EQ(text(w, unchosen), "") << unchosen;
    for (const char* hidden : {"Combo塔重心", "Text_j知", "Text_k知"}) EXPECT_FALSE(on(w, hidden)) << hidden;
    // Only the figure of three points with the inner gin pole.
    for (int k = 1; k <= 3; ++k)
        for (const char* pos : {"内", "中", "外"}) {
            // Gives names such as Picture3点内杆: three counts of points by three positions make nine
            // figures, of which exactly one may be on view.
            const QString name = QStringLiteral("Picture%1点%2杆").arg(k).arg(pos);
            EXPECT_EQ(on(w, name), k == 3 && QString(pos) == "内") << name.toStdString();
        }
    // Focusing x turns its label red in all nine figures; leaving it blue.
    child(w, "Text_x")->setFocus();
    QApplication::processEvents();
    int red = 0;
    // findChildren returns hidden children too, so the labels in the eight figures not on view are
    // counted with the visible one.
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->objectName().startsWith("Label_x2(") && l->palette().color(QPalette::WindowText) == QColor(255, 0, 0)) ++red;
    EXPECT_EQ(red, 9);
    // Every control has a name of its own.
    std::set<QString> names;
    // The tests reach controls by object name, and with a name used twice a lookup would quietly
    // return just one of the two. Names starting with "qt_" are Qt's own for the inner parts of
    // its widgets and may repeat.
    for (QObject* o : w->findChildren<QWidget*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith("qt_"))
            EXPECT_TRUE(names.insert(o->objectName()).second) << o->objectName().toStdString();
    grab(w, "FormI19_page1.png");
    click(w, "Option_吊点数(2)");
    choose(w, "Combo抱杆", "外支式");
    grab(w, "FormI19_page1_two_outer.png");
    click(w, "Option_吊点数(1)");
    choose(w, "Combo抱杆", "中支式");
    grab(w, "FormI19_page1_one_middle.png");
}

// A table of choices and the controls they show and fill.
TEST_F(OffsetSinglePoleWindowTest, ArrangesTheInputsByTheChoices) {
    struct Case {
        const char* what;
        std::function<void(OffsetSinglePoleWindow*)> choose;
        // What a case expects to be on view and what it expects the boxes to hold are listed
        // apart, because a hidden box still has a text: with one lifting point Text_o is out of
        // sight and holds 0.1.
        std::vector<std::pair<const char*, bool>> shown;
        std::vector<std::pair<const char*, const char*>> texts;
    };
    const Case cases[] = {
        {"one lifting point", [](OffsetSinglePoleWindow* w) { click(w, "Option_吊点数(1)"); },
         {{"Text_o", false}, {"Text_p", false}, {"Text_r", false}, {"LabelL绳2", false}, {"LabelTxBC", false},
          {"Picture1点内杆", true}, {"Picture3点内杆", false}},
         {{"Text_o", "0.1"}, {"Text_p", "0.1"}, {"Text_r", "0.2"}}},
        {"one and back to three", [](OffsetSinglePoleWindow* w) {
             // The detour through one point leaves 0.1, 0.1 and 0.2 in o, p and r. Back at three
             // points they must be empty again, or these fill-in values would pass for typed
             // lengths.
             click(w, "Option_吊点数(1)");
             click(w, "Option_吊点数(3)");
         },
         {{"Text_o", true}, {"Text_p", true}, {"Text_r", true}, {"LabelTxCD", true}},
         {{"Text_o", ""}, {"Text_p", ""}, {"Text_r", ""}}},
        {"two lifting points", [](OffsetSinglePoleWindow* w) { click(w, "Option_吊点数(2)"); },
         {{"Text_o", true}, {"Text_p", false}, {"LabelTxBC", true}, {"LabelTxCD", false}, {"LabelT2", false}},
         {{"Text_p", "0.1"}, {"Text_r", "0.2"}}},
        {"middle gin pole", [](OffsetSinglePoleWindow* w) { choose(w, "Combo抱杆", "中支式"); },
         {{"Text_m", false}, {"Picture3点中杆", true}},
         {{"Text_m", "0.1"}}},
        {"moments wanted", [](OffsetSinglePoleWindow* w) { choose(w, "ComboMT", "需要"); },
         {{"Combo塔重心", false}, {"Combo塔形", true}, {"MSFlexGrid3", true}, {"Picture图", true}},
         {{"Combo塔重心", "未知"}}},
        {"typed centre", [](OffsetSinglePoleWindow* w) {
             // The order matters: 需要 sets Combo塔重心 to 未知 and hides it, and it is also hidden while
             // ComboMT is still empty. Only after 不需要 can 已知 be chosen.
             choose(w, "ComboMT", "不需要");
             choose(w, "Combo塔重心", "已知");
         },
         {{"Combo塔形", false}, {"Text_j知", true}, {"Text_k知", true}, {"Frame直径", false}, {"Picture_拔梢杆", false}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffsetSinglePoleWindow* w = openNew();
        ASSERT_TRUE(w);
        // A typed m makes the case of the middle gin pole tell more: its 0.1 has to replace a
        // value already there, not just fill an empty box.
        typeAll(w, Typed{{"Text_m", "2"}});
        c.choose(w);
        for (const auto& [name, visible] : c.shown) EXPECT_EQ(on(w, name), visible) << name;
        for (const auto& [name, value] : c.texts) EXPECT_EQ(text(w, name), value) << name;
        w->close();
        flush();
    }
}

// The checks of both pages, each with its message and title.
TEST_F(OffsetSinglePoleWindowTest, PageChecks) {
    struct Case {
        const char* what;
        const char* position;
        Typed first;
        Typed pole;  // empty: the check is on page 1
        const char* message;
        const char* title;
    };
    // Each case must fail its own check and pass the others. "sum above the height" has 3 + 2 + 9
    // + 0 = 14 > 12.5. "pivot at the centre" has z + m = 6.5 + 1 = 7.5, equal to 15/2, so equality
    // is refused too; o, p and q are lowered there to keep the sum at 1 + 1 + 2 + 6.5 = 10.5,
    // below 15. For r, 2.2 is longer than p = 2 but shorter than 1.15 · 2 = 2.3.
    const Case cases[] = {
        {"g above 90", "内支式", {{"Text_g", "90.5"}}, {}, " 抱杆对地面倾角不应大于90度 ", "参数错误"},
        {"g below 30", "内支式", {{"Text_g", "29.9"}}, {}, " 抱杆对地面倾角不应小于30度 ", "参数错误"},
        {"m equal to q", "内支式", {{"Text_m", "6"}}, {}, " 内支式 抱杆支点与杆塔落地脚的距离 m 不能大于 q ", "参数错误"},
        {"sum above the height", "内支式", {{"Text_q", "9"}}, {{"Text_h杆", "12.5"}}, " 吊点距之和不能大于杆高 12.5m", "参数错误"},
        {"pivot at the centre", "内支式",
         {{"Text_o", "1"}, {"Text_p", "1"}, {"Text_r", "1.2"}, {"Text_q", "2"}, {"Text_z", "6.5"}}, {{"Text_h杆", "15"}},
         " 请输入 抱杆支点与杆底距离 z+m 应小于杆重心高度 7.500", "缺少参数"},
        // Each bound at its edge (o 3, p 2, q 6, m 1, n 20, e 8, x 0.5, y 5, r 2.5 otherwise).
        {"m below 0.1", "内支式", {{"Text_m", "0.05"}}, {}, " 抱杆支点与杆塔支点的距离 m 不应小于0.1m ", "参数错误"},
        {"m equal to n outside", "外支式", {{"Text_m", "20"}}, {}, " 外支式 抱杆支点与杆塔落地脚的距离 m 不能大于 n ",
         "参数错误"},
        {"x equal to e", "内支式", {{"Text_x", "8"}}, {}, " 抱杆半根开 x 应小于抱杆长度 e ", "缺少参数"},
        {"y equal to x", "内支式", {{"Text_y", "0.5"}}, {}, " 抱杆拉线地锚至杆塔轴线距离 y 应大于抱杆半根开 x ", "缺少参数"},
        {"r between p and 1.15·p", "内支式", {{"Text_r", "2.2"}}, {}, " 吊绳CGD的长度 r 太短 ", "参数错误"},
        // o + p + q + z = 3 + 2 + 6 + 1.2 = 12.2 > 12.
        {"the pivot's z counts in the sum", "内支式", {{"Text_z", "1.2"}}, {{"Text_h杆", "12"}}, " 吊点距之和不能大于杆高 12m",
         "参数错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffsetSinglePoleWindow* w = openNew();
        ASSERT_TRUE(w);
        firstPage(w, "需要", c.position, c.first);
        next(w);
        if (c.pole.empty()) {
            expectMessage(c.message, c.title);
            EXPECT_EQ(page(w), "Picture1");
        } else {
            // Page 1 has to pass without a message, or the one expected below could come from the
            // wrong page. The back() is not reached on an empty list: gtest evaluates the streamed
            // text only when the check fails, which is when there is a message.
            ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
            ASSERT_EQ(page(w), "Picture_杆");
            polePage(w, c.pole);
            next(w);
            expectMessage(c.message, c.title);
            EXPECT_EQ(page(w), "Picture_杆");
        }
        EXPECT_FALSE(saving(w));
        w->close();
        flush();
    }
}

// Angles of exactly 90° and 30° are within the bounds: the page turns to the pole.
TEST_F(OffsetSinglePoleWindowTest, TheLeanOfTheGinPoleAtItsBounds) {
    for (const char* g : {"90", "30"}) {
        SCOPED_TRACE(g);
        OffsetSinglePoleWindow* w = openNew();
        ASSERT_TRUE(w);
        // These are the neighbours of the refused 90.5 and 29.9 in PageChecks. Together they pin
        // the bounds as inclusive: a check that refused equality would still pass there and fail
        // here.
        firstPage(w, "需要", "内支式", {{"Text_g", g}});
        next(w);
        EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
        EXPECT_EQ(page(w), "Picture_杆");
        w->close();
        flush();
    }
}

// The pivot of an outer gin pole at the pole's centre of gravity (z = 8 against k = 15/2 = 7.5):
// the pole page's check names z, which lies on page 1, so page 1 is shown and z takes the focus.
TEST_F(OffsetSinglePoleWindowTest, OuterPivotAboveTheCentreTurnsToPageOneForZ) {
    OffsetSinglePoleWindow* w = openNew();
    ASSERT_TRUE(w);
    // With o, p and q this small the sum is 1 + 1 + 2 + 8 = 12, below 15, and r = 1.2 is above
    // 1.15 · 1, so the height of z is the only thing left to refuse.
    firstPage(w, "需要", "外支式", {{"Text_o", "1"}, {"Text_p", "1"}, {"Text_r", "1.2"}, {"Text_q", "2"}, {"Text_z", "8"}});
    // Page 1 lets z = 8 through because the centre it is measured against is known only once the
    // pole page gives the height.
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_杆");
    polePage(w);
    next(w);
    expectMessage(" 请输入 杆支点与杆底距离 z 应小于杆重心高度 7.500", "缺少参数");
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_TRUE(w->nextButton()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), child(w, "Text_z"));
    EXPECT_FALSE(saving(w));
    // From there the page step goes on as ever: to the pole page again.
    typeAll(w, Typed{{"Text_z", "1"}});
    // z = 1 is below 7.5 now. The step leads to the pole page, not straight to the results,
    // although that page has been filled in before.
    next(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(page(w), "Picture_杆");
    EXPECT_TRUE(w->backButton()->isEnabled());
}

TEST_F(OffsetSinglePoleWindowTest, MomentsSaveTheDiagramShowInTheBookAndReload) {
    OffsetSinglePoleWindow* w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "需要", "内支式");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_杆");
    polePage(w);
    // Emptied before the run, so that the trace found on the clipboard afterwards can only come
    // from this sweep.
    QApplication::clipboard()->clear();
    // A detour to the tapered pole for the picture. The four diameters typed here stay behind when
    // the uniform pole is chosen again, and the stored record must not take them over: 杆柱小端内径
    // d小(m) is expected to be Null.
    click(w, "Option_杆型(2)");
    typeAll(w, Typed{{"Text_d小内", "0.15"}, {"Text_D小外", "0.2"}, {"Text_d大内", "0.3"}, {"Text_D大外", "0.4"}});
    grab(w, "FormI19_pole.png");
    click(w, "Option_杆型(1)");
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_TRUE(saving(w));
    expectResultsOf(w, w->liftingInput());
    EXPECT_EQ(label(w, "Label_H总"), "15");
    // The pole's 20 kN with no crossarm weight; the centre on the next line is half of the 15 m,
    // shown with two decimals.
    EXPECT_EQ(label(w, "Label_j计"), "20.0");
    EXPECT_EQ(label(w, "Label_k计"), "7.50");
    EXPECT_EQ(label(w, "LabelL牵引绳"), "40.93");  // L初 + 15 with one rope fall
    EXPECT_FALSE(label(w, "LabelTxCD").isEmpty());
    EXPECT_EQ(w->extremesGrid()->text(0, 7), "极值7");
    EXPECT_FALSE(w->extremesGrid()->text(1, 1).isEmpty());
    EXPECT_EQ(w->list1()->topLevelItem(0)->text(0), "+00°00′00″");
    EXPECT_EQ(w->list1()->headerItem()->text(3), "T2(kN/根) ");
    // The trace went to the clipboard.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("j=20.000; k=7.500; \r\n; 起吊之前; \r\n; θ3=+07°09′59″; "))
        << QApplication::clipboard()->text().left(60).toStdString();
    EXPECT_EQ(text(w, "Text_Debug"), "");
    grab(w, "FormI19_results.png");

    // Nothing but the record is written.
    const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Kept as a copy for the comparison with the stored fields: the extremes and the CD force are
    // expected just as the computation gave them.
    const osp::LiftingResult r = w->lastResult();
    save(w, "偏置1", 2);
    ASSERT_EQ(recordCount(), 1);
    db::Bytes tu;
    const Fields f = stored("偏置1", nullptr, &tu);
    // Null and an empty text are told apart on purpose: the diameters of a uniform pole are Null,
    // while the height of the attached weight is stored as "". The picture's field reads "<bytes>"
    // here, and its content is in tu.
    const Fields expected = {
        {"吊点数", "3"}, {"吊绳套数", "1"}, {"杆塔形式", "单杆"}, {"是否求M、T", "需要"}, {"是否知杆塔重心", "未知"},
        {"抱杆位置", "内支式"}, {"滑车效率", "0.9"}, {"滑车绳数", "1"}, {"杆塔重心高度 k(m)", "7.50"},
        {"杆塔总重 j(kN)", "20.0"}, {"抱杆倾角 g(度)", "60"}, {"BC吊点间距 o(m)", "3"}, {"CD吊点间距 p(m)", "2"},
        {"吊绳2投影长 r(m)", "2.5"}, {"抱杆底至塔脚距离 m(m)", "1"}, {"杆型", "等径杆"}, {"杆柱小端内径 d小(m)", Null},
        {"杆柱高度 h总长(m)", "15"}, {"附重高度 h附(m)", ""}, {"M极值1(kNm)", r.extremesGrid[0][0]},
        {"M极值7(kNm)", Null}, {"M极值7距杆顶(m)", Null}, {"牵引绳最短长度 L牵(m)", "40.93"},
        {"吊绳2实长 L2(m)", "2.50"}, {"杆塔总高度 H(m)", "15"}, {"CD段水平轴向压力(kN)", r.label("LabelTxCD")},
        {"——————计算结果——————", " "}, {"tu", "<bytes>"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(f.at(name), value) << name;
    QImage picture;
    // Decoding the bytes shows that the field holds a whole picture, not just something that is
    // not Null.
    ASSERT_TRUE(picture.loadFromData(tu.data(), static_cast<int>(tu.size())));
    EXPECT_EQ(picture.size(), QSize(621, 86));
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), tempBefore);
    EXPECT_FALSE(QFileInfo::exists("C:\\temp1.bmp"));

    // The record book shows the record with its diagram and prints its sheet.
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "偏置1");
    ASSERT_TRUE(b->pic());
    EXPECT_FALSE(b->pic()->pixmap().isNull());
    grab(b, "FormA_I19.png");
    EXPECT_EQ(pressPrintButtons(b, {"print3"}).sheets, 1u);
    select(b, "偏置1");

    // Recalculation: page 1 with the stored choices, saving off; the pole page holds its values.
    b->Toolbar_ButtonClick("edit");
    // w is taken anew: from here on it is the window brought up from the record book, not the one
    // that saved the record.
    w = shown();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text编号"), "偏置1");
    EXPECT_EQ(page(w), "Picture1");
    EXPECT_FALSE(saving(w));
    // Reopening restores the inputs but not the results. They come back only with a new run, which
    // is why saving is off above.
    EXPECT_EQ(label(w, "LabelT1"), "");
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_吊点数(3)")->isChecked());
    EXPECT_EQ(text(w, "ComboMT"), "需要");
    EXPECT_EQ(text(w, "Text_o"), "3");
    EXPECT_EQ(text(w, "Text_h杆"), "15");
    EXPECT_TRUE(child<QAbstractButton>(w, "Option_杆型(1)")->isChecked());

    // One lifting point over the three-point record: o, p, r, L2, T2 and BC, CD are emptied.
    click(w, "Option_吊点数(1)");
    typeAll(w, Typed{{"Text_q", "9"}});
    // The first step leads to the pole page, the second to the results. Nothing is typed in
    // between because the height, weights and pole type came back with the record.
    next(w);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    EXPECT_EQ(w->list1()->headerItem()->text(3), "");
    // The identifier is the record's own and is left alone. The count below stays at 1, so saving
    // replaces the record and is not refused as a duplicate.
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_EQ(recordCount(), 1);
    const Fields g = stored("偏置1");
    // Two kinds of leftovers must stay out of these fields: the values of the earlier three-point
    // record (3, 2 and 2.5), and the 0.1, 0.1 and 0.2 that the hidden boxes hold with one lifting
    // point.
    for (const char* empty : {"BC吊点间距 o(m)", "CD吊点间距 p(m)", "吊绳2投影长 r(m)", "吊绳2实长 L2(m)",
                              "最大T2(kN/根)", "BC段水平轴向压力(kN)", "CD段水平轴向压力(kN)"})
        EXPECT_EQ(g.at(empty), Null) << empty;
    EXPECT_EQ(g.at("吊点数"), "1");
    EXPECT_NE(g.at("DJ段水平轴向压力(kN)"), Null);
    EXPECT_EQ(g.at("tu"), "<bytes>");
}

// A tapered pole whose D-J force of the first lifting step shows "-.0": the window takes the
// segment forces again in the next step and shows and stores those.
TEST_F(OffsetSinglePoleWindowTest, SegmentForcesShowingZeroAreTakenAgain) {
    OffsetSinglePoleWindow* w = openNew();
    ASSERT_TRUE(w);
    choose(w, "ComboMT", "需要");
    choose(w, "Combo抱杆", "内支式");
    choose(w, "Combo_N滑车", "5");
    typeMu(w, "0.8");
    // The inputs count as a set: the forces are taken again only when one of the first step shows
    // as zero, and a small change to any box can move it away from "-.0".
    typeAll(w, Typed{{"Text_o", "2.1"}, {"Text_p", "1.5"}, {"Text_q", "6.4"}, {"Text_z", "0.56"}, {"Text_e", "8.8"},
                     {"Text_g", "38.2"}, {"Text_x", "0.87"}, {"Text_y", "11.3"}, {"Text_m", "1.25"}, {"Text_n", "38.2"},
                     {"Text_r", "2.4"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture_杆");
    click(w, "Option_杆型(2)");
    // The wall is the same at both ends: (0.292 − 0.212) / 2 = (0.518 − 0.438) / 2 = 0.04 m.
    typeAll(w, Typed{{"Text_h杆", "16.9"}, {"Text_P单杆", "32.9"}, {"Text_P下横担", "0"}, {"Text_d小内", "0.212"},
                     {"Text_D小外", "0.292"}, {"Text_d大内", "0.438"}, {"Text_D大外", "0.518"}});
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    // Item 1 is the second row of the sweep, the step in which the forces below are taken again;
    // item 0 is the first.
    EXPECT_EQ(w->list1()->topLevelItem(1)->text(0), "+01°03′11″");
    EXPECT_EQ(label(w, "LabelTxBC"), "3.9");
    EXPECT_EQ(label(w, "LabelTxCD"), "7.4");
    // The force is shown and stored without a zero before the point, so the comparison is with
    // ".1" and not "0.1".
    EXPECT_EQ(label(w, "LabelTxDJ"), ".1");
    grab(w, "FormI19_segment_forces.png");
    save(w, "拔梢1");
    const Fields f = stored("拔梢1");
    EXPECT_EQ(f.at("BC段水平轴向压力(kN)"), "3.9");
    EXPECT_EQ(f.at("CD段水平轴向压力(kN)"), "7.4");
    EXPECT_EQ(f.at("DJ段水平轴向压力(kN)"), ".1");
}

TEST_F(OffsetSinglePoleWindowTest, TypedCentreStoresNoStructure) {
    OffsetSinglePoleWindow* w = openNew();
    ASSERT_TRUE(w);
    firstPage(w, "不需要", "外支式");
    choose(w, "Combo塔重心", "已知");
    typeAll(w, Typed{{"Text_k知", "7.5"}, {"Text_j知", "20"}, {"Text_m", "1"}});
    // With a typed centre there is no pole to describe, so one step leads from page 1 straight to
    // the results.
    next(w);
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages.back().text.toStdString();
    ASSERT_EQ(page(w), "Picture2");
    // The outside gin pole starts at zero.
    EXPECT_EQ(w->list1()->topLevelItem(0)->text(0), "+00°00′00″");
    EXPECT_EQ(label(w, "Label_H总"), "");

    // Saving: an empty identifier first, then a duplicate of a stored record.
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    expectMessage("  请输入:编号  ", "缺少编号", ui::Icon::Information);
    {
        // The row is written past the window, with only its number and identifier, and the block
        // ends the recordset's life before the window saves to the same table.
        auto rs = db().openRecordset(Table);
        rs->addNew();
        rs->setValue("序号", db::Value(1));
        rs->setValue("编号", db::Value(std::string("已有")));
        rs->update();
    }
    save(w, "已有");
    expectMessage(" 不能有重复编号 ", "检验");
    EXPECT_EQ(recordCount(), 1);
    // Any other failure is rolled back and reported with its cause: an identifier longer than
    // its field (the box limits typing only).
    w->identifierBox()->setText("外支1234567890123456");
    // The identifier has 18 characters. The expected text carries the database's own message as
    // the cause.
    expectFailedSave(w, 3, saveFailureText("字段 '编号' 太小，不能接受所要添加的数据。"));
    save(w, "外支1");
    // Two records are the one put in by hand and this one: neither the duplicate nor the overlong
    // attempt left a row, and the window still saves after three refusals.
    EXPECT_EQ(recordCount(), 2);
    const Fields f = stored("外支1");
    // Typed values are stored as typed, 7.5 and 20, where the computed centre of the test with
    // moments is stored as 7.50 and 20.0.
    EXPECT_EQ(f.at("杆塔重心高度 k(m)"), "7.5");
    EXPECT_EQ(f.at("杆塔总重 j(kN)"), "20");
    for (const char* empty : {"杆型", "杆柱高度 h总长(m)", "单根杆柱重量 P单(kN)", "附重重量 P附(kN)", "杆塔总高度 H(m)",
                              "M极值1(kNm)", "M极值1距杆顶(m)", "BC段水平轴向压力(kN)", "CD段水平轴向压力(kN)",
                              "DJ段水平轴向压力(kN)", "tu"})
        EXPECT_EQ(f.at(empty), Null) << empty;
}

TEST_F(OffsetSinglePoleWindowTest, AStoppedSweepKeepsItsRowsAndTurnsNoPage) {
    OffsetSinglePoleWindow* w = openNew();
    ASSERT_TRUE(w);
    w->setLiftSlice(0);
    firstPage(w, "需要", "内支式");
    next(w);
    polePage(w);
    bool pressed = false;
    QTimer poll;
    // next(w) returns only when the sweep has ended, so the stop must be pressed from inside it. A
    // timer with interval 0 fires whenever the event loop has nothing else to do, also while the
    // progress dialog is up.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ProgressDialog* d = ProgressDialog::current();
        // Waits for the dialog and then until the bar stands at 10 or more, so that the list has
        // some rows to keep; once pressed, later ticks do nothing.
        if (!d || pressed || d->bar()->value() < 10) return;
        QTest::mouseClick(d->findChild<QPushButton*>("Cmd_停止"), Qt::LeftButton);
        pressed = true;
    });
    poll.start();
    next(w);
    poll.stop();
    flush();
    // Without this a sweep that ended before the press would be judged as a stopped one.
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(page(w), "Picture_杆");
    const int rows = w->list1()->topLevelItemCount();
    EXPECT_GE(rows, 3);
    // The rows stay, but the summary labels are empty: a part of a sweep has no final figures to
    // show.
    for (const char* name : {"LabelT1", "Label_j计", "Label_α脱落"}) EXPECT_EQ(label(w, name), "") << name;
    EXPECT_FALSE(saving(w));
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    // The request must be cleared with the stopped run, or the next press would find it still set.
    EXPECT_FALSE(state->StopRequested);
    // The next press runs to the end.
    next(w);
    ASSERT_EQ(page(w), "Picture2");
    // More rows than the stopped sweep had show that the second run went past the point of the
    // stop.
    EXPECT_GT(w->list1()->topLevelItemCount(), rows);
}

}  // namespace
}  // namespace kesta::test

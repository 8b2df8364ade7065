// FormD1, the foundation pit staking, on a real document: the layout choices with their sketch
// and X/Y boxes, the checks through the window, the four-pit example listed, traced, saved,
// printed and recalculated, the one- and two-pit records, the soil advice that keeps the
// results, and the identifier rules.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>

#include "calc/d/d_windows.h"
#include "calc/d/pit_staking_window.h"
#include "platform/report/report.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::d::PitStakingWindow;

// Used by the fixture and by the record lookups, so both refer to the same table.
const char* const Table = "D1基础分坑";
using Values = std::vector<std::pair<const char*, const char*>>;

// The mixed capitals are part of the widget names, by which the boxes are looked up. The order
// matters too: shownLayout reports in it, and the expected lists are compared element by element.
const char* const XYBoxes[8] = {"Text_Xa", "Text_XB", "Text_Xc", "Text_Xd", "Text_Ya", "Text_YB", "Text_Yc", "Text_Yd"};
const char* const Sketches[6] = {"Picture_1坑", "Picture_2坑", "Picture_4坑方等高", "Picture_4坑方不等高",
                                 "Picture_4坑长方等高", "Picture_4坑长方不等高"};

// With these values the mouth width is 4.709 and its half, 2.3547, is what the corners lie from
// the pit centre along each axis. The tests also read the boxes back against these texts after a
// record is reopened.
const Values Pit = {{"Text_c", "2"}, {"Text_h", "2"}, {"Text_e", "0.2"}, {"Text_α", "30"}};

// Four pits of a rectangle with equal legs, Xa 3 and Ya 4, D = 2 + 0.4 + 4·tan 30° = 4.709:
// corner, L, θ (from the corner formulas, truncated to seconds).
const std::vector<std::array<const char*, 3>> FourPitRows = {
    {"A1", "6.387", "+05°47′53″"},  {"A2", "8.310", "+40°07′07″"},  {"A3", "5.602", "+72°55′11″"},
    {"A4", "1.767", "+21°24′55″"},  {"B1", "1.767", "+158°35′04″"}, {"B2", "5.602", "+107°04′48″"},
    {"B3", "8.310", "+139°52′52″"}, {"B4", "6.387", "+174°12′06″"}, {"C1", "5.602", "+252°55′11″"},
    {"C2", "1.767", "+201°24′55″"}, {"C3", "6.387", "+185°47′53″"}, {"C4", "8.310", "+220°07′07″"},
    {"D1", "8.310", "+319°52′52″"}, {"D2", "6.387", "+354°12′06″"}, {"D3", "1.767", "+338°35′04″"},
    {"D4", "5.602", "+287°04′48″"}};

// The full record expected for the four-pit example, in the order of its fields, since it is
// compared as a list. The boxes that equal legs do not use appear as null, not as empty texts.
FieldList fourPitRecord() {
    FieldList r = {{"基础底板宽 C(m)", "2"}, {"基础坑深 H(m)", "2"}, {"基础底边至坑底边缘距离 e(m)", "0.2"},
                   {"边坡对竖直夹角 α(度)", "30"}, {"土质", "砂"}, {"分坑个数", "4"}, {"塔身截面", "长方形"},
                   {"塔脚高低", "等高"}, {"Xa(m)", "3"}, {"Xb(m)", "<null>"}, {"Xc(m)", "<null>"},
                   {"Xd(m)", "<null>"}, {"Ya(m)", "4"}, {"Yb(m)", "<null>"}, {"Yc(m)", "<null>"},
                   {"Yd(m)", "<null>"}, {"基础坑口宽度 D(m)", "4.709"}};
    // B, C, D, then A, as the table holds them.
    for (const char* pit : {"B", "C", "D", "A"})
        for (const auto& row : FourPitRows)
            if (row[0][0] == pit[0]) {
                // The letter that starts a corner name selects its pit, so each pass over the 16
                // rows keeps four of them. Row B1 becomes the fields L_B1(m) and θ_B1, and the
                // distance comes before the angle for each corner.
                r.emplace_back(std::string("L_") + row[0] + "(m)", row[1]);
                r.emplace_back(std::string("θ_") + row[0], row[2]);
            }
    return r;
}

// The tests set up a layout and its boxes, calculate, and then compare the corner list, the mouth
// width and the state of the save buttons. The helpers turn widgets into plain lists, so that a
// mismatch is reported as a whole.
class PitStakingWindowTest : public CalcFixture<PitStakingWindow> {
protected:
    PitStakingWindowTest()
        : CalcFixture({.form = "FormD1", .key = "D1", .table = Table,
                       .registerWindows = calc::d::registerPitStakingWindow}) {}

    static void click(QWidget* w, const QString& button) {
        QTest::mouseClick(child<QRadioButton>(w, button), Qt::LeftButton);
    }
    // Reads the corner list in its shown order as name, distance and angle. The order is part of
    // the comparison with the expected rows.
    static std::vector<std::array<QString, 3>> rows(PitStakingWindow* w) {
        std::vector<std::array<QString, 3>> out;
        for (int i = 0; i < w->cornerList()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w->cornerList()->topLevelItem(i);
            out.push_back({it->text(0), it->text(1), it->text(2)});
        }
        return out;
    }
    // Turns the literals into QString, so that both sides of a comparison have the same type as
    // the result of rows.
    static std::vector<std::array<QString, 3>> expected(const std::vector<std::array<const char*, 3>>& r) {
        std::vector<std::array<QString, 3>> out;
        for (const auto& x : r) out.push_back({x[0], x[1], x[2]});
        return out;
    }
    // The shown layout sketch and X/Y boxes.
    static QStringList shownLayout(QWidget* w) {
        // The sketches come first and the boxes after them, whatever the layout. A widget counts
        // as visible just when its parents are visible too, so this works on an open window.
        QStringList out;
        for (const char* s : Sketches)
            if (child(w, s)->isVisible()) out << s;
        for (const char* b : XYBoxes)
            if (child(w, b)->isVisible()) out << b;
        return out;
    }
    PitStakingWindow* fourPitExample() {
        PitStakingWindow* w = openNew();
        if (!w) return nullptr;
        // Four pits and a rectangular section are what a new window opens with, so the soil and
        // the equal legs are the choices left to make. Equal legs need one X and one Y, hence the
        // two boxes typed below.
        click(w, "Option_土质(3)");
        click(w, "Option_高低(1)");
        typeAll(w, Pit);
        typeAll(w, {{"Text_Xa", "3"}, {"Text_Ya", "4"}});
        return w;
    }
};

TEST_F(PitStakingWindowTest, OpensOnFourPitsOfARectangleWithUnequalLegs) {
    PitStakingWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "基础分坑计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 210);
    EXPECT_EQ(w->pitCount(), "4");
    EXPECT_EQ(w->section(), "长方形");
    EXPECT_EQ(w->legs(), "不等高");
    EXPECT_EQ(w->soil(), "");
    // The soil is the one choice without a default: the section, the legs and the number of pits
    // start with a value.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option_土质(%1)").arg(i))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option_个数(4)")->isChecked());
    EXPECT_EQ(shownLayout(w), QStringList({"Picture_4坑长方不等高", "Text_Xa", "Text_XB", "Text_Xc", "Text_Xd",
                                           "Text_Ya", "Text_YB", "Text_Yc", "Text_Yd"}));
    const std::pair<const char*, const char*> captions[] = {
        {"Label8", "基础底板宽 C(m):"}, {"Label7", "基础坑深 H(m):"}, {"Label4", "基础底边至坑底边缘距离 e(m):"},
        {"Label6", "边坡对竖直夹角 α(度):"}, {"Frame土质", "土质"}, {"Option_土质(4)", "经爆破的易塌方处"},
        {"Label_e推荐1", "e 的推荐值:"}, {"Label_α推荐1", "α的推荐值:"}, {"Label20", "基础坑口宽度 D(m):"},
        {"LabelXb", "Xb(m):"}, {"LabelYd", "Yd(m):"}, {"Cmd计算", "进行计算"}, {"Label_d", ""}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    // The list has no columns until a calculation gives it its headings.
    EXPECT_EQ(w->cornerList()->columnCount(), 0);
    EXPECT_TRUE(savingOff(w));
    // The sketch labels light while their box has the focus.
    auto* e0 = child<QLabel>(w, "Label_e(0)");
    auto* e1 = child<QLabel>(w, "Label_e(1)");
    child(w, "Text_e")->setFocus();
    // Lets the change of focus be handled before the colours are read.
    QApplication::processEvents();
    EXPECT_EQ(e0->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(e1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    leave(child(w, "Text_e"));
    EXPECT_EQ(e0->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(PitStakingWindowTest, TheChoicesSelectTheSketchAndTheBoxesKeepingTheirTexts) {
    PitStakingWindow* w = fourPitExample();
    ASSERT_TRUE(w);
    // Results must exist before the first click, or the check that a choice clears them would pass
    // on an empty list.
    calculate(w);
    ASSERT_TRUE(saving(w));
    struct Case {
        const char* button;
        QStringList shown;
        bool panels;
    };
    // The cases build on each other, each starting from the layout the one before left. Going back
    // to four pits therefore finds the rectangle with equal legs again, the square then drops Ya,
    // unequal legs bring four X boxes, and the rectangle adds the four Y boxes.
    const Case cases[] = {
        {"Option_个数(1)", {"Picture_1坑"}, false},
        {"Option_个数(2)", {"Picture_2坑", "Text_Xa"}, false},
        {"Option_个数(4)", {"Picture_4坑长方等高", "Text_Xa", "Text_Ya"}, true},
        {"Option_截面(1)", {"Picture_4坑方等高", "Text_Xa"}, true},
        {"Option_高低(2)", {"Picture_4坑方不等高", "Text_Xa", "Text_XB", "Text_Xc", "Text_Xd"}, true},
        {"Option_截面(2)", {"Picture_4坑长方不等高", "Text_Xa", "Text_XB", "Text_Xc", "Text_Xd", "Text_Ya", "Text_YB",
                            "Text_Yc", "Text_Yd"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click(w, c.button);
        EXPECT_EQ(shownLayout(w), c.shown);
        EXPECT_EQ(child(w, "Picture_截面")->isVisible(), c.panels);
        EXPECT_EQ(child(w, "Picture_高低")->isVisible(), c.panels);
        EXPECT_EQ(w->cornerList()->topLevelItemCount(), 0);
        EXPECT_TRUE(savingOff(w));
        // Holds in the layouts that hide the box as well: hiding Ya must not empty it.
        EXPECT_EQ(text(w, "Text_Ya"), "4");
    }
}

TEST_F(PitStakingWindowTest, ChecksThroughTheWindow) {
    struct Case {
        Values change;
        const char* message;
        const char* focus;  // "" leaves the focus on the compute button
        const char* mouth;  // Label_d afterwards
    };
    // Each case spoils one input of the valid four-pit example. An angle of 80 passes the input
    // check and gives D = 2.4 + 4·tan 80° = 25.085, whose half is more than Xa 3, while 80.0001 is
    // refused as an input. With α 0, D is 2.4 and Ya 1.2 equals its half exactly, which is refused
    // too.
    const Case cases[] = {
        {{{"Text_c", ""}}, " 请输入: 基础底板宽 C(m) ", "Text_c", ""},
        {{{"Text_h", "0"}}, " 请输入: 基础坑深 H(m) ", "Text_h", ""},
        {{{"Text_e", ""}}, " 请输入: 基础底边至坑底边缘距离 e(m) ", "Text_e", ""},
        {{{"Text_α", ""}}, " 请输入: 边坡对竖直夹角 α(度) ", "Text_α", ""},
        {{{"Text_α", "80.0001"}}, " 请输入: 边坡对竖直夹角 α(度) ", "Text_α", ""},
        // The mouth width is shown before the layout is checked; the comparison is with D / 2.
        {{{"Text_α", "0"}, {"Text_Xa", "1.1"}}, " Xa 应大于基础坑口宽度 D ", "Text_Xa", "2.400"},
        {{{"Text_α", "0"}, {"Text_Ya", "1.2"}}, " Ya 应大于基础坑口宽度 D ", "Text_Ya", "2.400"},
        {{{"Text_α", "80"}}, " Xa 应大于基础坑口宽度 D ", "Text_Xa", "25.085"},
        {{{"Text_Ya", ""}}, " 请输入 Ya(m) ", "Text_Ya", "4.709"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PitStakingWindow* w = fourPitExample();
        ASSERT_TRUE(w);
        // The text is set directly, without key presses, so no filter on typing can change the
        // value before the check sees it.
        for (const auto& [name, value] : c.change) child<QLineEdit>(w, name)->setText(value);
        // A known starting place for the focus, so that its move to the offending box can be told
        // from where typing left it.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        // Blank when an input is refused, since D is not worked out until all four of them pass.
        EXPECT_EQ(text(w, "Label_d"), c.mouth);
        EXPECT_EQ(w->cornerList()->topLevelItemCount(), 0);
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
    // Xa 2 with D 2.4 is accepted: more than D / 2.
    PitStakingWindow* w = fourPitExample();
    ASSERT_TRUE(w);
    // The Ya of the example stays in its hidden box and must not matter for two pits.
    click(w, "Option_个数(2)");
    typeAll(w, {{"Text_α", "0"}, {"Text_Xa", "2"}});
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // Two pits with four corners each.
    EXPECT_EQ(w->cornerList()->topLevelItemCount(), 8);
}

TEST_F(PitStakingWindowTest, FourPitExampleListedSavedPrintedAndRecalculated) {
    PitStakingWindow* w = fourPitExample();
    ASSERT_TRUE(w);
    // Cleared so that the text compared below can come from this calculation and nowhere else.
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Label_d"), "4.709");
    // The angles are cut to whole seconds, not rounded, so mirrored corners need not add up: A4 is
    // 21°24′55″ and a fraction, and 180° less that is 158°35′04″ and a fraction for B1, not
    // 158°35′05″.
    EXPECT_EQ(rows(w), expected(FourPitRows));
    QTreeWidgetItem* head = w->cornerList()->headerItem();
    EXPECT_EQ(head->text(0), "坑口四角");
    EXPECT_EQ(head->text(1), "点至中心距 L(m)");
    EXPECT_EQ(head->text(2), "仪镜水平转角 θ(度)");
    EXPECT_EQ(QApplication::clipboard()->text(), "\r; \r; ");
    EXPECT_EQ(text(w, "Label_α推荐"), "65°");
    EXPECT_EQ(text(w, "Label_e推荐"), "0.2m");
    EXPECT_TRUE(saving(w));
    grab(w, "FormD1.png");
    w->identifierBox()->setText("D1-4");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    // Compares the whole record in one go, including the null fields and the order, and fetches
    // the sequence number along the way.
    EXPECT_EQ(storedFields("D1-4", &seq), fourPitRecord());
    EXPECT_EQ(seq, 1);
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    const std::map<QString, QString> fields = shownFields(b);
    EXPECT_EQ(fields.at("θ_B1"), "+158°35′04″");
    const BookPrints printed = pressPrintButtons(b, {"print1"});
    ASSERT_EQ(printed.reports.size(), 1u);
    EXPECT_EQ(printed.reports[0].first, "ReportD1");
    // The bars around each text make it match a whole cell, so 4.709 is not found inside a longer
    // number. The bar put in front lets the first cell match as well.
    for (const char* t : {"基础分坑计算", "D1-4", "4.709", "长方形", "+40°07′07″", "8.310", "+287°04′48″"})
        EXPECT_NE(("|" + printed.reports[0].second).find("|" + std::string(t) + "|"), std::string::npos) << t << "\n" << printed.reports[0].second;
    b->close();
    flush();

    // Recalculated: the inputs and choices come back, the results are computed again.
    w = recalculate("D1-4");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "基础分坑计算 - " + path + " - D1-4");
    EXPECT_EQ(w->soil(), "砂");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_土质(3)")->isChecked());
    EXPECT_EQ(shownLayout(w), QStringList({"Picture_4坑长方等高", "Text_Xa", "Text_Ya"}));
    for (const auto& [name, value] : Pit) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(text(w, "Text_Ya"), "4");
    // The stored corners are not put back into the list. It stays empty, and saving stays off,
    // until a new calculation.
    EXPECT_EQ(w->cornerList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    typeAll(w, {{"Text_Ya", "5"}});
    calculate(w);
    // A2 is the corner farthest from the centre: Xa + D/2 = 3 + 2.3547 and Ya + D/2 = 5 + 2.3547,
    // and the root of the squares gives 9.097.
    EXPECT_EQ(rows(w)[1][1], "9.097");  // A2 at (5.3547, 7.3547)
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // Saving under the same identifier replaces the record. The count stays at one and the
    // sequence number is kept.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(record(Table, "D1-4").at("Ya(m)"), "5");
    EXPECT_EQ(record(Table, "D1-4").at("序号"), "1");
}

TEST_F(PitStakingWindowTest, OneAndTwoPitRecordsLeaveTheOtherPitsEmpty) {
    PitStakingWindow* w = fourPitExample();
    ASSERT_TRUE(w);
    // A section chosen earlier is not stored for one pit.
    click(w, "Option_个数(1)");
    typeAll(w, {{"Text_α", "0"}});
    calculate(w);
    // A single pit is centred on the instrument. With α 0 the half width is 1.2, so all four
    // corners lie 1.2·√2 = 1.697 away, a quarter turn apart.
    EXPECT_EQ(rows(w), expected({{"A1", "1.697", "+45°00′00″"}, {"A2", "1.697", "+135°00′00″"},
                                 {"A3", "1.697", "+225°00′00″"}, {"A4", "1.697", "+315°00′00″"}}));
    w->identifierBox()->setText("one");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    StoredRecord one = record(Table, "one");
    EXPECT_EQ(one.at("分坑个数"), "1");
    // The Xa and Ya texts of the example are still in their boxes, but fields that one pit does
    // not use are stored as null.
    for (const char* f : {"塔身截面", "塔脚高低", "Xa(m)", "Ya(m)", "L_B1(m)", "θ_B4", "L_C2(m)", "θ_D4"})
        EXPECT_EQ(one.at(f), std::nullopt) << f;
    EXPECT_EQ(one.at("θ_A4"), "+315°00′00″");

    w = openNew();
    ASSERT_TRUE(w);
    click(w, "Option_个数(2)");
    // Two pits have no use for Ya. It is typed anyway, to show further down that it does not reach
    // the record.
    typeAll(w, {{"Text_c", "2"}, {"Text_h", "2"}, {"Text_e", "0.2"}, {"Text_α", "0"}, {"Text_Xa", "3"}, {"Text_Ya", "9"}});
    calculate(w);
    // The half width is 1.2, so pit A runs from 1.8 to 4.2 along X and 1.2 to either side of the
    // axis. A1 at (1.8, 1.2) gives L = 2.163 and θ = 56°18′35″, the angle being measured from the
    // Y axis towards X. Pit B is the same pit on the negative side of X.
    EXPECT_EQ(rows(w), expected({{"A1", "2.163", "+56°18′35″"}, {"A2", "4.368", "+74°03′16″"},
                                 {"A3", "4.368", "+105°56′43″"}, {"A4", "2.163", "+123°41′24″"},
                                 {"B1", "4.368", "+285°56′43″"}, {"B2", "2.163", "+303°41′24″"},
                                 {"B3", "2.163", "+236°18′35″"}, {"B4", "4.368", "+254°03′16″"}}));
    w->identifierBox()->setText("two");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    StoredRecord two = record(Table, "two");
    EXPECT_EQ(two.at("Xa(m)"), "3");
    EXPECT_EQ(two.at("Ya(m)"), std::nullopt);
    EXPECT_EQ(two.at("L_B4(m)"), "4.368");
    EXPECT_EQ(two.at("L_C1(m)"), std::nullopt);
    // No soil was chosen in this window, and that is stored as null and does not stop the save.
    EXPECT_EQ(two.at("土质"), std::nullopt);

    // Reopened, the two-pit record shows its Xa.
    w = recalculate("two");
    ASSERT_TRUE(w);
    EXPECT_EQ(shownLayout(w), QStringList({"Picture_2坑", "Text_Xa"}));
    EXPECT_EQ(text(w, "Text_Xa"), "3");
}

TEST_F(PitStakingWindowTest, TheSoilKeepsTheResultsAndTheDepthRenewsTheAdvice) {
    PitStakingWindow* w = fourPitExample();
    ASSERT_TRUE(w);
    calculate(w);
    // Four pits with four corners each. The count has to be full here for the next check to mean
    // anything.
    ASSERT_EQ(w->cornerList()->topLevelItemCount(), 16);
    // The soil takes no part in the corner formulas. Changing it renews the advice and leaves the
    // list and the save buttons as they are.
    click(w, "Option_土质(4)");
    EXPECT_EQ(w->cornerList()->topLevelItemCount(), 16);
    EXPECT_TRUE(saving(w));
    // Blasted ground: advice for a depth of 2 m (the bound belongs to the lower band), none
    // deeper.
    EXPECT_EQ(text(w, "Label_α推荐"), "45°");
    EXPECT_EQ(text(w, "Label_e推荐"), "0.2m");
    // The depth does enter D, so the old corners no longer fit it: the list is emptied and saving
    // is turned off along with the new advice.
    typeAll(w, {{"Text_h", "2.5"}});
    EXPECT_EQ(text(w, "Label_α推荐"), "");
    EXPECT_EQ(text(w, "Label_e推荐"), "");
    EXPECT_EQ(w->cornerList()->topLevelItemCount(), 0);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(text(w, "Label_d"), "4.709");  // Clear leaves the mouth width
}

TEST_F(PitStakingWindowTest, TheIdentifierReenablesSavingOnlyWhileTheListHoldsRows) {
    addRecord(1, "old", {{"分坑个数", "4"}, {"塔身截面", "梯形"}, {"基础底板宽 C(m)", "2"}, {"基础坑深 H(m)", "2"},
                         {"基础底边至坑底边缘距离 e(m)", "0.2"}, {"边坡对竖直夹角 α(度)", "30"}});
    // A stored section that is no caption counts as not chosen.
    PitStakingWindow* w = recalculate("old");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->section(), "");
    // An identifier by itself is not enough: the list has no rows yet, so saving must stay off.
    type(w->identifierBox(), "X");
    EXPECT_TRUE(savingOff(w));
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请选择 塔身截面 ");
    w->Cmd放弃_Click(2);
    flush();

    w = fourPitExample();
    ASSERT_TRUE(w);
    calculate(w);
    // This window has a full list, so the duplicate identifier is what stands in the way of
    // saving.
    expectDuplicateRefused(w, 2, "old", " 不能有重复编号 ");
    // The example has sand chosen, so an overwritten record would hold a soil; null shows it was
    // left alone.
    EXPECT_EQ(record(Table, "old").at("土质"), std::nullopt);
}

TEST_F(PitStakingWindowTest, ASecondPressListsTheCornersOnce) {
    PitStakingWindow* w = fourPitExample();
    ASSERT_TRUE(w);
    calculate(w);
    const int first = w->cornerList()->topLevelItemCount();
    // Without this, an empty list would equal an empty list below and the test would pass for
    // nothing.
    ASSERT_GT(first, 0);
    // Calls the handler directly for the second press. The rows must be replaced, not added to: 16
    // again and not 32.
    w->Cmd计算_Click();
    EXPECT_EQ(w->cornerList()->topLevelItemCount(), first);
}

}  // namespace
}  // namespace kesta::test

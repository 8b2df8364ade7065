// FormI17, the unguyed small gin pole on the tower, on a real document: the opening with twelve
// lift rows, the material list, the checks of "计算 >>" with their messages, icons and focus, the
// steel and aluminium examples on the result page with the verdict colours, the save of the
// record with the work table and the attached lift table, the record book, the recalculation
// with the maxima read back, and a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calc/i/i_windows_unguyed_small.h"
#include "calc/i/unguyed_small_pole_window.h"
#include "ui/calc/i/lift_table_fixture.h"

namespace kesta::test {
namespace {

using calc::i::UnguyedSmallPoleWindow;

// The main record table. A saved record also gets a table of its own, named 附属, then this name,
// then the record's 序号, as in 附属I17无拉线小抱杆7.
const char* const Table = "I17无拉线小抱杆";
const char* const Work = "无拉线小抱杆";

using Row = std::vector<QString>;  // columns 1 .. 8
// The same lift is written into each filled row, so the maxima over several lifts must equal the
// figures of a single row.
const Row Lift = {"18", "1.5", "16", "3", "0.5", "1", "8", "25"};

struct Pole {
    const char* material;
    const char* D;
    const char* delta;
    const char* h;
};
// Both poles have D = 20, so going from Steel to Alloy takes only a new material, δ and h. The
// recalculation in the steel test relies on this.
const Pole Steel = {"Q235碳素结构钢", "20", "0.6", "6"};
const Pole Alloy = {"LY12铝合金", "20", "0.8", "5"};

class UnguyedSmallPoleWindowTest : public LiftTableFixture<UnguyedSmallPoleWindow> {
protected:
    UnguyedSmallPoleWindowTest()
        : LiftTableFixture({.form = "FormI17", .key = "I17", .table = Table,
                       .registerWindows = calc::i::registerUnguyedSmallPoleWindow, .activate = true}) {}

    // Row 0 of the lift grid holds the headings and column 0 the lift numbers, so Lift[0] goes to
    // column 1 and Lift[7], the 25, to column 8. The grid has rows for 1 to 12 lifts.
    static void fill(UnguyedSmallPoleWindow* w, const Pole& pole, int lifts) {
        pick(w->liftCountList(), QString::number(lifts));
        pick(w->materialList(), pole.material);
        typeBox(w->input("Text_d"), pole.D);
        typeBox(w->input("Text_δ"), pole.delta);
        typeBox(w->input("Text_h"), pole.h);
        typeBox(w->input("Text_a"), "5");
        typeBox(w->input("Text_K"), "1.5");
        pick(w->blockLinesList(), "2");
        for (int r = 1; r <= lifts; ++r)
            for (int c = 0; c < 8; ++c) w->liftGrid()->setText(r, c + 1, Lift[static_cast<std::size_t>(c)]);
    }
    // Reads the labels in the order of the last seven stored fields, so one expected list serves
    // both the result page and a reopened record. The seventh value is the allowable stress, a
    // limit and not a maximum over the lifts.
    static QStringList maxima(UnguyedSmallPoleWindow* w) {
        QStringList out;
        for (const char* n : {"Label_N", "Label_F1", "Label_F2", "Label_F3", "Label_f", "Label_σ", "Label_σ许用"})
            out << w->maximum(n)->text();
        return out;
    }
    // Column 8 of the results holds the verdict. The cell's item must exist, so call this only
    // once a calculation has filled row r.
    static QColor verdictColour(UnguyedSmallPoleWindow* w, int r) {
        return w->resultGrid()->item(r, 8)->foreground().color();
    }
    static QColor textColour(QWidget* l) { return l->palette().color(QPalette::WindowText); }
};

TEST_F(UnguyedSmallPoleWindowTest, OpensWithTwelveNumberedRowsAndTheMaterialsSetTheirConstants) {
    UnguyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "无拉线塔上小抱杆分解组塔计算 - " + path + " - 新计算");
    EXPECT_EQ(w->liftGrid()->rows(), 13);
    EXPECT_EQ(w->resultGrid()->rows(), 13);
    EXPECT_EQ(w->liftGrid()->text(1, 0), " 1");
    EXPECT_EQ(w->resultGrid()->text(12, 0), " 12");
    EXPECT_EQ(w->liftGrid()->text(0, 8), "控制绳地锚至抱杆底距离 e(m)");
    for (int c = 1; c < 9; ++c) EXPECT_EQ(w->liftGrid()->text(1, c), "") << c;
    EXPECT_EQ(w->DesignStrength, 0);
    EXPECT_TRUE(savingOff(w));

    // fill() picks Q235 first, so the list starts with another material and ends with Q235: each
    // pick is then a real change, and Q235 is checked after the others have overwritten its
    // constants.
    const struct {
        const char* material;
        double f, gamma;
    } materials[] = {{"LY12铝合金", 30.0, 27.0}, {"16Mn合金钢", 34.5, 78.5}, {"Q235碳素结构钢", 23.5, 78.5}};
    fill(w, Steel, 1);
    for (const auto& m : materials) {
        // Calculates with the material of the pass before, which enables saving. Without this the
        // savingOff check below would pass even if the new pick disabled nothing.
        next(w);
        ASSERT_TRUE(saving(w));
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
        pick(w->materialList(), m.material);
        EXPECT_EQ(w->PoleMaterial, m.material);
        EXPECT_EQ(w->DesignStrength, m.f) << m.material;
        EXPECT_EQ(w->UnitWeight, m.gamma) << m.material;
        EXPECT_TRUE(savingOff(w)) << m.material;
    }
}

TEST_F(UnguyedSmallPoleWindowTest, ChecksShowTheirMessageIconAndFocus) {
    const struct {
        const char* what;
        std::function<void(UnguyedSmallPoleWindow*)> spoil;
        const char* message;
        const char* title;
        ui::Icon icon;
        const char* focus;
    } cases[] = {
        {"no material", [](UnguyedSmallPoleWindow*) {}, " 请选择 抱杆材料 ", "缺少参数", ui::Icon::None, "Combo_材料"},
        {"K below 1", [](UnguyedSmallPoleWindow* w) { w->input("Text_K")->setText("0.99"); },
         " 抱杆使用安全系数 K 不应小于 1 ", "缺少参数", ui::Icon::Information, "Text_K"},
        {"e not beyond i + C", [](UnguyedSmallPoleWindow* w) { w->liftGrid()->setText(1, 8, "1.5"); },
         "1 号控制绳地锚至抱杆底距离 e 应大于 i + C  ", "参数错误", ui::Icon::Information, "Text表"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnguyedSmallPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        // Icon None marks the one case without a material. fill() would pick one, so this case
        // sets the lift count alone.
        if (c.icon == ui::Icon::None) {
            pick(w->liftCountList(), "1");
        } else {
            fill(w, Steel, 1);
        }
        c.spoil(w);
        // Puts the focus on a control that no case expects, so the focus found afterwards must
        // have been moved by the check itself.
        w->nextButton()->setFocus();
        next(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, c.icon);
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_TRUE(w->inputPage()->isVisible());
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(UnguyedSmallPoleWindowTest, SteelExampleSavedShownRecalculatedAndSavedAgain) {
    // Takes 序号 6, so the record saved below must get 7, and its attached table the suffix 7.
    addRecord(6, "旧", {{"起吊次数", "1"}});
    UnguyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, Steel, 2);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(w->resultPage()->isVisible());
    const QStringList row = {"1", "18.5", "5.9", "11.8", "10.5", "5.0", "0.35", "10.6", "不安全"};
    EXPECT_EQ(resultRow(w, 1), row);
    EXPECT_EQ(verdictColour(w, 1), QColor(255, 0, 0));
    // These are columns 1 to 5 of the row above, then its stress 10.6, then the limit 9.8. The
    // 0.35 of column 6 has no maximum. The verdict follows from 10.6 > 9.8.
    EXPECT_EQ(maxima(w), (QStringList{"18.5", "5.9", "11.8", "10.5", "5.0", "10.6", "9.8"}));
    EXPECT_EQ(textColour(w->maximum("Label_σ")), QColor(255, 0, 0));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("序号= 1; θ=+39°41′07″; α=+18°56′08″; ξ=+04°46′48″; b=0.350; "));
    EXPECT_TRUE(saving(w));
    grab(w, "FormI17_page2");
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    grab(w, "FormI17_page1");
    // Clear only disables saving: the maxima stay.
    typeBox(w->input("Text_a"), "5");
    // The 5 typed again equals the old text, yet saving goes off: the edit itself counts, not a
    // difference in value.
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->maximum("Label_N")->text(), "18.5");
    // Calculates once more, since the edit has just disabled the saving that the next step needs.
    next(w);

    w->identifierBox()->setText("小 1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    long long seq = 0;
    // The main record keeps the inputs and the maxima only. What belongs to a single lift goes to
    // the attached table.
    const FieldList fields = {{"起吊次数", "2"},
                              {"抱杆材料", "Q235碳素结构钢"},
                              {"抱杆圆管外径 D(cm)", "20"},
                              {"抱杆圆管壁厚 δ(cm)", "0.6"},
                              {"抱杆长度 h(m)", "6"},
                              {"提升绳至抱杆表面距离 a(cm)", "5"},
                              {"抱杆使用安全系数 K", "1.5"},
                              {"滑车组工作绳数 n", "2"},
                              {"抱杆最大压力 N(kN)", "18.5"},
                              {"提升钢丝绳最大张力 F1(kN)", "5.9"},
                              {"吊点U形环最大拉力 F2(kN)", "11.8"},
                              {"腰绳最大拉力 F3(kN)", "10.5"},
                              {"控制大绳最大合力 F(kN)", "5.0"},
                              {"抱杆最大压弯应力 σ(kN/cm2)", "10.6"},
                              {"抱杆许用应力 σ许用(kN/cm2)", "9.8"}};
    EXPECT_EQ(storedFields("小 1", &seq), fields);
    EXPECT_EQ(seq, 7);
    ASSERT_TRUE(db().hasTable("附属I17无拉线小抱杆7"));
    const std::vector<StoredRow> attached = tableRows("附属I17无拉线小抱杆7");
    ASSERT_EQ(attached.size(), 2u);
    // Seventeen columns: the lift number with its leading blank, the eight inputs, then the eight
    // results. The number column of the result grid is not stored a second time.
    const StoredRow second = {" 2", "18", "1.5", "16", "3", "0.5", "1", "8", "25",
                              "18.5", "5.9", "11.8", "10.5", "5.0", "0.35", "10.6", "不安全"};
    EXPECT_EQ(attached[1], second);
    EXPECT_EQ(tableRows(Work), attached);

    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "小 1");
    EXPECT_TRUE(b->ShowsAttachedTable);
    ASSERT_EQ(b->grid()->rowCount(), 2);
    // Its lift table as a report.
    dialogs->messages.clear();
    const auto reports = pressPrintButtons(b, {"print3"}).reports;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Report无拉线小抱杆");
    // The bars on both sides make the search match a whole cell and not a part of some longer
    // text.
    EXPECT_NE(reports[0].second.find("|不安全|"), std::string::npos) << reports[0].second;
    EXPECT_NE(reports[0].second.find("|10.6|"), std::string::npos) << reports[0].second;
    dialogs->messages.clear();

    // The recalculation: inputs, maxima and lift rows back; results empty; saving disabled.
    b->Toolbar_ButtonClick("edit");
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "无拉线塔上小抱杆分解组塔计算 - " + path + " - 小 1");
    EXPECT_EQ(w->materialList()->chosenText(), "Q235碳素结构钢");
    // The record has no field for the design strength, so this value can only come back through
    // the stored material.
    EXPECT_EQ(w->DesignStrength, 23.5);
    EXPECT_EQ(w->input("Text_δ")->text(), "0.6");
    EXPECT_EQ(maxima(w), (QStringList{"18.5", "5.9", "11.8", "10.5", "5.0", "10.6", "9.8"}));
    EXPECT_EQ(w->liftGrid()->text(2, 0), " 2");
    EXPECT_EQ(w->liftGrid()->text(2, 8), "25");
    // The maxima above are read from the record and not calculated, which is why the result rows
    // are still empty and saving is off.
    EXPECT_EQ(w->resultGrid()->text(1, 1), "");
    EXPECT_TRUE(savingOff(w));
    // The aluminium pole, one lift: safe, and the same record and attached table rewritten.
    pick(w->liftCountList(), "1");
    pick(w->materialList(), Alloy.material);
    typeBox(w->input("Text_δ"), Alloy.delta);
    typeBox(w->input("Text_h"), Alloy.h);
    next(w);
    ASSERT_TRUE(dialogs->messages.empty());
    // Safe because 12.0 stays below the limit 12.5. The limit moves with the design strength: 30 /
    // 12.5 and 23.5 / 9.8 both give about 2.4.
    EXPECT_EQ(resultRow(w, 1), (QStringList{"1", "23.9", "8.9", "17.7", "18.5", "11.5", "0.40", "12.0", "安全"}));
    EXPECT_EQ(verdictColour(w, 1), QColor(0, 0, 0));
    EXPECT_EQ(w->maximum("Label_σ许用")->text(), "12.5");
    EXPECT_EQ(textColour(w->maximum("Label_σ")), QColor(0, 0, 0));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    // Two records are 旧 and 小 1: saving under the unchanged identifier rewrites the record, which
    // also keeps its 序号 7.
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("小 1")["序号"], "7");
    EXPECT_EQ(record("小 1")["抱杆材料"], "LY12铝合金");
    const std::vector<StoredRow> again = tableRows("附属I17无拉线小抱杆7");
    // The first save left two rows here. One row now shows that the table is replaced, with no
    // lift of the old calculation left behind.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][16], "安全");
}

TEST_F(UnguyedSmallPoleWindowTest, ADuplicateIdentifierChangesNoTable) {
    addRecord(5, "重", {});
    UnguyedSmallPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, Steel, 3);
    next(w);
    ASSERT_TRUE(saving(w));
    // Taken after the calculation and before the refused save, so the comparison below covers the
    // save alone.
    const auto work = tableRows(Work);
    expectDuplicateRefused(w, 3, "重", " 不能有重复编号 ");
    EXPECT_EQ(tableRows(Work), work);
    // With 5 as the highest 序号 the new record would be number 6, so a table of that suffix would
    // be a leftover of the refused save.
    EXPECT_FALSE(db().hasTable("附属I17无拉线小抱杆6"));
    // The refusal keeps the calculated window usable: a new identifier is enough, without another
    // calculation, and the three lifts arrive in table 6.
    w->identifierBox()->setText("新");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(db().rowCount("附属I17无拉线小抱杆6"), 3);
}

TEST_F(UnguyedSmallPoleWindowTest, AFailingAttachedTableRollsTheWholeSaveBack) {
    expectAttachedFaultsRollBack(
        [&] {
            UnguyedSmallPoleWindow* w = openNew();
            // A plain test instead of ASSERT_TRUE, because a fatal assertion returns without a
            // value and cannot stand in a lambda that returns the window. A null window is handed
            // on to the caller.
            if (w) {
                fill(w, Steel, 2);
                next(w);
            }
            return w;
        },
        "无拉", "I17", Work, 2);
}

}  // namespace
}  // namespace kesta::test

// FormI18, the gin pole suspended inside the tower with outer guys, on a real document: the anchor
// distance box with its sketch label and its page check, the wording of its lift checks, the
// four-lift worked example through the result page with its trace, the save of the record with x,
// the work table and the attached lift table, the record book, the report, the recalculation and
// a duplicate identifier.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calc/i/i_windows_outer_guyed.h"
#include "calc/i/outer_guyed_pole_window.h"
#include "records/record_printing.h"
#include "records/report_print.h"
#include "ui/calc/i/lift_table_fixture.h"

namespace kesta::test {
namespace {

using calc::i::OuterGuyedPoleWindow;

// The work table. The attached table of a saved record puts the key I18 in front of this name and
// the record's 序号 behind it, as in 附属I18外拉线内抱杆12.
const char* const Work = "外拉线内抱杆";

using Row = std::vector<QString>;  // columns 1 .. 14
// Builds the fourteen inputs of one lift in grid column order. Only i (column 5), b (10), δ (11),
// the direction (13) and the side (14) vary between the example's lifts.
Row lift(const char* i, const char* b, const char* delta, const char* direction, const char* side) {
    return {"20", "3", "3", "8", i, "10", "1", "1.5", "21", b, delta, "30", direction, side};
}
// The face lifts (正侧面) give b and δ and the diagonal ones (对角线) leave both empty, because a
// diagonal lift with b is refused.
const std::vector<Row> Example = {lift("0.5", "2", "0.5", "正侧面", "单侧"), lift("0", "", "", "对角线", "双侧"),
                                  lift("0", "2", "0.5", "正侧面", "双侧"), lift("0.5", "", "", "对角线", "单侧")};

class OuterGuyedPoleWindowTest : public LiftTableFixture<OuterGuyedPoleWindow> {
protected:
    OuterGuyedPoleWindowTest()
        : LiftTableFixture({.form = "FormI18", .key = "I18", .table = "I18外拉线内抱杆",
                       .registerWindows = calc::i::registerOuterGuyedPoleWindow, .activate = true}) {}

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function,
    // and the calling test goes on.
    static void fill(OuterGuyedPoleWindow* w, const std::vector<Row>& rows) {
        ASSERT_TRUE(w->liftCountList()->choose(QString::number(rows.size())));
        typeBox(w->poleLengthBox(), "12");
        typeBox(w->poleWeightBox(), "6");
        typeBox(w->anchorDistanceBox(), "25");
        ASSERT_TRUE(w->blockLinesList()->choose("2"));
        w->nextButton()->setFocus();  // not the lift grid's editor, which would write its cell back
        // Lets the focus change be handled before the rows are written.
        QApplication::processEvents();
        putLiftRows(w, rows);
    }
    // The texts come in the order P, T, T1, F1, N, S1, V1, which is also the order of the seven
    // maxima in the saved record.
    static QStringList maxima(OuterGuyedPoleWindow* w) {
        QStringList out;
        for (const char* n : {"Label_p", "Label_T", "Label_T1", "Label_F1", "Label_N", "Label_S1", "Label_V1"})
            out << w->maximum(n)->text();
        return out;
    }
};

TEST_F(OuterGuyedPoleWindowTest, AnchorDistanceBoxLightsItsLabelKeepsNoSignAndClears) {
    OuterGuyedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "外拉线内悬浮抱杆分解组塔计算 - " + path + " - 新计算");
    EXPECT_EQ(child<QLabel>(w, "Label3")->text(), "拉线地锚至塔中心距离 x(m):");
    EXPECT_EQ(child<QLabel>(w, "Label8")->text(), "A");
    // Reads the palette anew at each call, so one label can be compared before, during and after
    // the focus.
    auto colour = [&](const char* name) { return child<QLabel>(w, name)->palette().color(QPalette::WindowText); };
    const QColor red(255, 0, 0), blue(0, 0, 255);
    EXPECT_EQ(colour("Label_x(0)"), blue);
    w->anchorDistanceBox()->setFocus();
    flush();
    EXPECT_EQ(colour("Label_x(0)"), red);
    EXPECT_EQ(colour("Label_x(1)"), blue);
    fill(w, Example);
    // fill ends with the focus away from the distance box, so its label is blue again.
    EXPECT_EQ(colour("Label_x(0)"), blue);
    next(w);
    // Saving has to be on here, or the savingOff check below would not show that typing a new
    // distance withdraws the result.
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    typeBox(w->anchorDistanceBox(), "123456789");
    // Nine digits typed, eight kept.
    EXPECT_EQ(w->anchorDistanceBox()->text(), "12345678");
    typeBox(w->anchorDistanceBox(), "-12");
    EXPECT_EQ(w->anchorDistanceBox()->text(), "12");
    EXPECT_EQ(w->AnchorDistance(), 12);
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(w->maximum("Label_p")->text(), "");
}

// One change to the otherwise valid example, with the message, title and focused control it must
// lead to.
struct GuiCheck {
    const char* what;
    int row, col;  // the lift cell changed; row 0: the anchor distance box
    const char* text;
    const char* message;
    const char* title;
    const char* focus;
};

// Column 1 is H1 and column 10 is b. The last case uses lift 4 because it is diagonal, and its b
// must stay empty.
const GuiCheck kGuiChecks[] = {
    {"no anchor distance", 0, 0, "0", " 请输入 拉线地锚至塔中心距离 x(m) ", "检验", "Text_x"},
    {"no H1 in lift 2", 2, 1, "", " 请输入 2 号承托绳处高 H1  ", "参数错误", "Text表"},
    {"a diagonal lift with b", 4, 10, "1", "4 号对角线吊时 b 不输入参数 ", "参数错误", "Text表"},
};

TEST_F(OuterGuyedPoleWindowTest, ChecksShowTheirMessageTitleAndFocus) {
    for (const GuiCheck& c : kGuiChecks) {
        SCOPED_TRACE(c.what);
        OuterGuyedPoleWindow* w = openNew();
        ASSERT_TRUE(w);
        fill(w, Example);
        if (c.row == 0) typeBox(w->anchorDistanceBox(), c.text);
        else w->liftGrid()->setText(c.row, c.col, c.text);
        // Moves the focus off the changed control, so the focus found afterwards was set by the
        // check itself.
        w->nextButton()->setFocus();
        next(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_TRUE(savingOff(w));
        w->close();
        flush();
    }
}

TEST_F(OuterGuyedPoleWindowTest, WorkedExampleSavedShownReportedAndRecalculated) {
    // An earlier record numbered 11 makes the new one take 12, which shows both in its 序号 and in
    // the name of its attached table.
    addRecord(11, "旧", {{"起吊次数", "1"}});
    OuterGuyedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, Example);
    next(w);
    EXPECT_TRUE(dialogs->messages.empty());
    // After the lift number come P, T1, f1, N, S1 and V1, rounded to one decimal from the values
    // of the trace: P=11.637 gives 11.6 and S1=1.654 gives 1.7.
    EXPECT_EQ(resultRow(w, 1), (QStringList{"1", "11.6", "13.0", "2.4", "25.6", "1.7", "8.1"}));
    EXPECT_EQ(resultRow(w, 4), (QStringList{"4", "11.6", "11.6", "2.4", "24.3", "1.6", "14.8"}));
    // Each maximum is taken over all four lifts on its own. N is 25.6, 43.1 and 24.3 in lifts 1, 2
    // and 4, so 43.3 comes from lift 3, while V1 = 24.4 is already reached in lift 2.
    EXPECT_EQ(maxima(w), (QStringList{"12.8", "6.4", "14.3", "3.9", "43.3", "2.2", "24.4"}));
    const QString trace = QApplication::clipboard()->text();
    EXPECT_TRUE(trace.startsWith("序号= 1; D=3.000; P=11.637; T1=13.011; f1=2.420; R=17.161; N=25.633; S1=1.654; "
                                 "L2=4.000; V1=8.054; ξ=+02°23′16″; "))
        << trace.toStdString();
    EXPECT_TRUE(trace.contains("; Φ=+57°43′39″; β="));
    EXPECT_TRUE(trace.contains("; ρ=+61°54′00″; "));
    EXPECT_EQ(trace.count("\r"), 8);
    // The same count as for the bare return: each one is followed by "; ".
    EXPECT_EQ(trace.count("\r; "), 8);
    grab(w, "FormI18_page2");
    // Back and forward: the page only turns, the clipboard keeps what it holds.
    QTest::mouseClick(w->backButton(), Qt::LeftButton);
    grab(w, "FormI18_page1");
    QApplication::clipboard()->setText("kept");
    next(w);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    w->identifierBox()->setText("外拉 1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(shown());
    long long seq = 0;
    const FieldList fields = {{"起吊次数", "4"},
                              {"抱杆长度 h(m)", "12"},
                              {"抱杆自重 Q(kN)", "6"},
                              {"滑车组工作绳数", "2"},
                              {"拉线地锚至塔中心距离 x(m)", "25"},
                              {"提升滑车组最大拉力 P(kN)", "12.8"},
                              {"提升钢丝绳最大拉力 T(kN)", "6.4"},
                              {"系吊钢绳最大拉力 T'(kN)", "14.3"},
                              {"调整大绳最大总拉力 F(kN)", "3.9"},
                              {"抱杆最大压力 N(kN)", "43.3"},
                              {"抱杆拉线最大拉力 S'(kN)", "2.2"},
                              {"承托钢丝绳最大拉力 V'(kN)", "24.4"}};
    EXPECT_EQ(storedFields("外拉 1", &seq), fields);
    EXPECT_EQ(seq, 12);
    const std::vector<StoredRow> attached = tableRows("附属I18外拉线内抱杆12");
    ASSERT_EQ(attached.size(), 4u);
    // The diagonal lift's empty b and δ stay empty.
    const StoredRow second = {"2", "20", "3", "3", "8", "0", "10", "1", "1.5", "21", "", "", "30", "对角线", "双侧",
                              "12.8", "12.8", "3.9", "43.1", "2.2", "24.4"};
    // A stored row is the lift number, the fourteen inputs and then the six results P, T1, f1, N,
    // S1 and V1.
    EXPECT_EQ(attached[1], second);
    EXPECT_EQ(tableRows(Work), attached);
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    select(b, "外拉 1");
    EXPECT_EQ(shownFields(b).at("拉线地锚至塔中心距离 x(m)"), "25");
    EXPECT_TRUE(b->ShowsAttachedTable);
    ASSERT_EQ(b->grid()->rowCount(), 4);
    const report::PageModel model =
        records::prepareReport(records::dataEnvironment(*state), "Report外拉线内抱杆", report::Orientation::Landscape);
    std::string texts;
    for (const auto& page : model.pages)
        for (const auto& item : page.items) texts += item.text + "|";
    // The bars on both sides make the search match a whole printed item, so 143.3 would not pass
    // for 43.3.
    EXPECT_NE(texts.find("|43.3|"), std::string::npos);
    // The recalculation: x and the lift rows back, no results.
    b->Toolbar_ButtonClick("edit");
    w = activated(shown());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->anchorDistanceBox()->text(), "25");
    EXPECT_EQ(w->AnchorDistance(), 25);
    EXPECT_EQ(w->liftCountList()->chosenText(), "4");
    EXPECT_EQ(w->liftGrid()->text(2, 13), "对角线");
    EXPECT_EQ(w->liftGrid()->text(3, 14), "双侧");
    // Only the lift number is filled in; the results need a new calculation.
    EXPECT_EQ(resultRow(w, 1), (QStringList{"1", "", "", "", "", "", ""}));
    EXPECT_TRUE(savingOff(w));
    // Saved again with three lifts: the same record, its table replaced.
    ASSERT_TRUE(w->liftCountList()->choose("3"));
    next(w);
    ASSERT_TRUE(dialogs->messages.empty());
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(record("外拉 1")["序号"], "12");
    // Three rows, not seven: the four old ones are gone.
    EXPECT_EQ(tableRows("附属I18外拉线内抱杆12").size(), 3u);
}

TEST_F(OuterGuyedPoleWindowTest, ADuplicateIdentifierChangesNoTable) {
    addRecord(5, "重", {});
    OuterGuyedPoleWindow* w = openNew();
    ASSERT_TRUE(w);
    fill(w, Example);
    next(w);
    ASSERT_TRUE(saving(w));
    // Read after the calculation and before the refused save, so the comparison below sees any
    // change that save makes.
    const auto work = tableRows(Work);
    expectDuplicateRefused(w, 3, "重", " 不能有重复编号 ");
    EXPECT_EQ(tableRows(Work), work);
    // The existing record has 序号 5, so the refused save would have used 6. The accepted one below
    // does use it, which shows that the refusal took up no number.
    EXPECT_FALSE(db().hasTable("附属I18外拉线内抱杆6"));
    w->identifierBox()->setText("新");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    EXPECT_EQ(db().rowCount("附属I18外拉线内抱杆6"), 4);
}

TEST_F(OuterGuyedPoleWindowTest, AFailingAttachedTableRollsTheWholeSaveBack) {
    expectAttachedFaultsRollBack(
        [&] {
            OuterGuyedPoleWindow* w = openNew();
            // A plain test instead of ASSERT_TRUE, which cannot be used in a lambda that returns a
            // value. A null window is passed on to the helper.
            if (w) {
                fill(w, Example);
                next(w);
            }
            return w;
        },
        "外拉", "I18", Work, 4);
}

}  // namespace
}  // namespace kesta::test

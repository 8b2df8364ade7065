// FormD4, the guy-anchor pit position, on a real document: the terrain switching diagram,
// captions, hint and target, the checks through the window, the worked example listed, traced,
// saved and reopened with its stored rows, the re-save of a reopened record that keeps them,
// and a stored terrain that is no caption.
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "calc/d/d_windows.h"
#include "calc/d/guy_pit_window.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::d::GuyPitWindow;

// The fixture and the record lookups share this name, so a save and the check that follows it look
// at the same table.
const char* const Table = "D4拉线坑位";
using Values = std::vector<std::pair<const char*, const char*>>;

// These inputs can be followed by hand for terrain 1: D = (h - K - Δh)·tan θ, so Δh 0 gives 9·tan
// 30° = 5.196, listed as 5.20, and ΔD = s·tan θ = 2·tan 30° = 1.155. The same texts are compared
// with the boxes of a reopened record, so they must be spelled as the boxes show them.
const Values Example = {{"Text_Δh小", "0"}, {"Text_Δh大", "2"}, {"Text_K", "1"},
                        {"Text_h", "10"},   {"Text_s", "2"},    {"Text_θ", "30"}};

class GuyPitWindowTest : public CalcFixture<GuyPitWindow> {
protected:
    GuyPitWindowTest()
        : CalcFixture({.form = "FormD4", .key = "D4", .table = Table,
                       .registerWindows = calc::d::registerGuyPitWindow}) {}

    // A real mouse click makes the window react as it does for a user; setting the checked state
    // from code would skip whatever hangs on the click.
    static void terrain(QWidget* w, int index) {
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option_地形(%1)").arg(index)), Qt::LeftButton);
    }
    // Leaves terrain 1 chosen and the example typed, with nothing calculated yet. The result is
    // null when the window did not open, so callers assert it before use.
    GuyPitWindow* example() {
        GuyPitWindow* w = openNew();
        if (!w) return nullptr;
        terrain(w, 1);
        typeAll(w, Example);
        return w;
    }
};

TEST_F(GuyPitWindowTest, TheTerrainSwitchesDiagramCaptionsHintAndTarget) {
    GuyPitWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "拉线坑位测量计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 220);
    // With no terrain chosen the window shows a mixture: the hint that belongs to terrain 1 beside
    // the low caption that belongs to terrain 2.
    EXPECT_EQ(w->terrainText(), "");
    EXPECT_EQ(text(w, "LabelΔh正负"), "出土点N较高时Δh取正值,较低取负值。");
    EXPECT_EQ(text(w, "Label_Δh小"), "地锚中心对应地面点M最低可能高差Δh(m):");
    EXPECT_EQ(w->list()->cols(), 0);
    struct Case {
        int button;
        const char* target;
        bool high;
        const char* low, *highCaption, *hint;
    } cases[] = {
        {1, "拉线出土点N", true, "      拉线棒出土点N最低可能高差Δh(m):", "      拉线棒出土点N最高可能高差Δh(m):",
         "出土点N较高时Δh取正值,较低取负值。"},
        // The formula for M takes Δh as M's fall: the hint says so.
        {2, "地锚中心对应地面点M", false, "地锚中心对应地面点M最低可能高差Δh(m):",
         "地锚中心对应地面点M最高可能高差Δh(m):", "锚心地面M较低时Δh取正值,较高取负值。"},
    };
    // The values are typed once, before the loop. The second round calculates from the same boxes,
    // so it also needs them to survive a change of terrain.
    typeAll(w, Example);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Each round first fills the list with terrain 1, so the empty list below is the work of
        // the second click. In the first round that click lands on the button already chosen and
        // must clear the results all the same.
        terrain(w, 1);
        calculate(w);
        ASSERT_EQ(w->listRows(), 21);
        terrain(w, c.button);
        EXPECT_EQ(w->targetPoint(), c.target);
        EXPECT_EQ(child(w, "Picture_高")->isVisible(), c.high);
        EXPECT_EQ(child(w, "Picture_低")->isVisible(), !c.high);
        EXPECT_EQ(text(w, "Label_Δh小"), c.low);
        EXPECT_EQ(text(w, "Label_Δh大"), c.highCaption);
        EXPECT_EQ(text(w, "LabelΔh正负"), c.hint);
        EXPECT_EQ(w->listRows(), 0);
        EXPECT_EQ(text(w, "Text_ΔD"), "");
        EXPECT_TRUE(savingOff(w));
    }
    // The Δh boxes keep their sign, the others drop it.
    typeAll(w, {{"Text_Δh小", "-0.5"}, {"Text_K", "-1"}});
    EXPECT_EQ(text(w, "Text_Δh小"), "-0.5");
    EXPECT_EQ(text(w, "Text_K"), "1");
}

TEST_F(GuyPitWindowTest, ChecksThroughTheWindow) {
    struct Case {
        bool chooseTerrain;
        Values change;
        const char* message;
        const char* title;
        const char* focus;  // "" leaves the focus on the compute button
    };
    // Each case breaks one thing in an otherwise valid example, so exactly one message is due. Two
    // of them sit on a bound: a high Δh equal to the low one (0 and 0) and h equal to K (1 and 1)
    // are both refused.
    const Case cases[] = {
        {false, {}, " 请选择 拉线坑所在位置地形 ", "缺少参数", ""},
        {true, {{"Text_Δh小", ""}}, " 请输入 目标点最低可能高差Δh ", "缺少参数", "Text_Δh小"},
        {true, {{"Text_Δh大", "0"}}, " 最高Δh 应大于 最低Δh ", "缺少参数", "Text_Δh大"},
        {true, {{"Text_K", ""}}, " 请输入 中心桩需降基面高度 K ( 如无降基面高度请输入零 ) ", "缺少参数", "Text_K"},
        {true, {{"Text_h", "1"}}, " h 应大于 k ", "参数错误", "Text_h"},
        {true, {{"Text_s", ""}}, " 请输入 拉线地锚入土深度 S ", "缺少参数", "Text_s"},
        {true, {{"Text_θ", "80.01"}}, "  θ 不能大于 80度 ", "参数错误", "Text_θ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new window for each case keeps a wrong value or a moved focus from leaking into the
        // next one.
        GuyPitWindow* w = openNew();
        ASSERT_TRUE(w);
        if (c.chooseTerrain) terrain(w, 1);
        typeAll(w, Example);
        typeAll(w, c.change);
        // Typing moves the focus into the boxes. Putting it on the compute button first makes a
        // move by the failed check visible, and gives the case without a focus box a known place
        // to stay.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::None);
        EXPECT_EQ(QApplication::focusWidget(), *c.focus ? child(w, c.focus) : w->calculateButton());
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(GuyPitWindowTest, ExampleListedSavedReopenedAndSavedAgainWithItsRows) {
    GuyPitWindow* w = example();
    ASSERT_TRUE(w);
    // Emptied first, so that the text found after the calculation must come from this run.
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_ΔD"), "1.155");
    ui::FlexGrid* list = w->list();
    ASSERT_EQ(list->cols(), 2);
    // The row count leaves out the heading: row 0 holds the captions and the results run from 1 to
    // 21, from Δh 0 to 2 in steps of 0.1.
    ASSERT_EQ(w->listRows(), 21);
    EXPECT_EQ(list->text(0, 0), "拉线出土点N与未降基面高差 Δh(m)");
    EXPECT_EQ(list->text(0, 1), "拉线出土点N至拉线悬挂点水平距离 D(m)");
    // The first, second and last rows fix the start, the step and the end: 8.9·tan 30° = 5.14 for
    // Δh 0.10 and 7·tan 30° = 4.04 for Δh 2.00.
    const std::array<const char*, 3> rows[] = {{"1", "0.00", "5.20"}, {"2", "0.10", "5.14"}, {"21", "2.00", "4.04"}};
    for (const auto& r : rows) {
        const int n = QString(r[0]).toInt();
        EXPECT_EQ(list->text(n, 0), r[1]) << r[0];
        EXPECT_EQ(list->text(n, 1), r[2]) << r[0];
    }
    EXPECT_EQ(QApplication::clipboard()->text(), "\r; \r; ");
    EXPECT_TRUE(saving(w));
    grab(w, "FormD4.png");
    w->identifierBox()->setText("D4-1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    const StoredRecord r = record(Table, "D4-1");
    EXPECT_EQ(r.at("拉线坑所在位置地形"), "锚心地面M较高");
    EXPECT_EQ(r.at("所求目标"), "拉线出土点N");
    EXPECT_EQ(r.at("拉线平面倾斜角 θ(度)"), "30");
    EXPECT_EQ(r.at("入土段拉线水平长度 ΔD(m)"), "1.155");
    // Both columns of a list row go into one field, joined by a comma with its padding. The
    // reopened list shows this text unchanged, so the spacing counts.
    EXPECT_EQ(r.at("Δh及D 1"), "0.00 ,   5.20");
    EXPECT_EQ(r.at("Δh及D 21"), "2.00 ,   4.04");
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    b->close();
    flush();

    // Reopened: one column of the stored rows; a new identifier allows saving them again.
    w = fromBook("D4-1", "add");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->terrainText(), "锚心地面M较高");
    EXPECT_TRUE(child<QRadioButton>(w, "Option_地形(1)")->isChecked());
    for (const auto& [name, value] : Example) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(text(w, "Text_ΔD"), "1.155");
    // A fresh calculation fills two columns, a reopened record one, because the stored pairs are
    // shown as they are and not split again.
    ASSERT_EQ(w->list()->cols(), 1);
    ASSERT_EQ(w->listRows(), 21);
    EXPECT_EQ(w->list()->text(0, 0), "拉线出土点与未降基面高差 Δh(m) 及 拉线出土点至拉线悬挂点水平距离 D(m)");
    EXPECT_EQ(w->list()->text(21, 0), "2.00 ,   4.04");
    EXPECT_TRUE(savingOff(w));
    // Nothing is calculated between reopening and this save; the new identifier alone turns saving
    // on.
    w->identifierBox()->setText("D4-2");
    ASSERT_TRUE(saving(w));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    const StoredRecord copy = record(Table, "D4-2");
    // All rows are compared with the first record, so a re-save that dropped or reformatted even
    // one of them would show.
    for (int n = 1; n <= 21; ++n) {
        const std::string field = "Δh及D " + std::to_string(n);
        EXPECT_EQ(copy.at(field), r.at(field)) << field;
    }
    EXPECT_EQ(copy.at("入土段拉线水平长度 ΔD(m)"), "1.155");
    EXPECT_EQ(copy.at("序号"), "2");
}

TEST_F(GuyPitWindowTest, AStoredTerrainThatIsNoCaptionCountsAsNotChosen) {
    // The record carries a result row as well, yet the list is expected to stay empty.
    addRecord(1, "odd", {{"拉线坑所在位置地形", "平地"}, {"目标点最低可能高差Δh(m)", "0"}, {"Δh及D 1", "0.00 ,   5.20"}});
    GuyPitWindow* w = recalculate("odd");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->terrainText(), "");
    EXPECT_EQ(w->listRows(), 0);
    w->calculateButton()->setFocus();
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 请选择 拉线坑所在位置地形 ");
}

TEST_F(GuyPitWindowTest, ADuplicateIdentifierIsRefused) {
    // The stored target is a text the window would never write for terrain 1, so finding it
    // unchanged at the end shows that the refused save did not touch the record.
    addRecord(1, "dup", {{"所求目标", "x"}});
    GuyPitWindow* w = example();
    ASSERT_TRUE(w);
    calculate(w);
    expectDuplicateRefused(w, 2, "dup", " 不能有重复编号 ");
    EXPECT_EQ(record(Table, "dup").at("所求目标"), "x");
}

TEST_F(GuyPitWindowTest, AHeightDifferenceWithoutANumberIsAskedForAndAnOverflowEndsTheRun) {
    const char* const missingLow = " 请输入 目标点最低可能高差Δh ";
    const char* const runtime = "数据有误,无法继续计算!";
    // A text without a number counts as missing, while 1E999 is a number beyond the range of a
    // double and ends the run with another message. The low Δh of 1E999 also exceeds the high one
    // of 2, but the overflow is reported, not the order of the two.
    struct Case {
        const char* box;
        const char* typed;
        const char* message;
        const char* title;
        ui::Icon icon;
    } cases[] = {
        {"Text_Δh小", " ", missingLow, "缺少参数", ui::Icon::None},
        {"Text_Δh小", "abc", missingLow, "缺少参数", ui::Icon::None},
        {"Text_Δh小", "1E999", runtime, "参数错误", ui::Icon::Information},
        {"Text_Δh小", "-1E999", runtime, "参数错误", ui::Icon::Information},
        {"Text_Δh大", "1E999", runtime, "参数错误", ui::Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        GuyPitWindow* w = example();
        ASSERT_TRUE(w);
        typeAll(w, {{c.box, c.typed}});
        EXPECT_EQ(text(w, c.box), c.typed);
        dialogs->messages.clear();
        calculate(w);
        expectMessage(c.message, c.title, c.icon);
        // ΔD does not depend on Δh and would be 1.155 here, but a run that ends early must leave
        // it blank.
        EXPECT_EQ(text(w, "Text_ΔD"), "");
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

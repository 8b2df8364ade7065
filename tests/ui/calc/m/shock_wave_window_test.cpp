// FormM2, the shock-wave round trip on a guy, on a real document: the grid and its headers, the
// checks through the window, the 31- and 30-row tables, the record with its pairs (Null for a
// missing 31st), the reopened record with its 31 rows, and the re-save of a shorter table.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calc/m/m_windows.h"
#include "calc/m/shock_wave_window.h"
#include "platform/ui/flex_grid.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::m::ShockWaveWindow;

const char* const Table = "M2机械冲击";

class ShockWaveWindowTest : public CalcFixture<ShockWaveWindow> {
protected:
    ShockWaveWindowTest()
        : CalcFixture({.form = "FormM2", .key = "M2", .table = Table,
                       .registerWindows = calc::m::registerShockWaveWindow}) {}

    static void typeInputs(ShockWaveWindow* w, const QStringList& values) {
        const char* names[] = {"Text_T", "Text_w", "Text_Lmin", "Text_Lmax"};
        for (int i = 0; i < 4; ++i) {
            auto* box = child<QLineEdit>(w, names[i]);
            box->clear();
            type(box, values[i]);
            leave(box);
        }
    }
    static QStringList row(ShockWaveWindow* w, int r) { return {w->grid()->text(r, 0), w->grid()->text(r, 1)}; }
};

TEST_F(ShockWaveWindowTest, OpensWithTheHeaderAndOneEmptyRow) {
    ShockWaveWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "拉线上机械冲击波往返时间计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 820);
    ui::FlexGrid* g = w->grid();
    EXPECT_EQ(g->objectName(), "MSFlexGrid1");
    EXPECT_EQ(g->cols(), 2);
    EXPECT_EQ(g->rows(), 2);
    EXPECT_EQ(row(w, 0), (QStringList{"拉线钢绞线段的长度 L(m)", "振动波每一次往返所需的时间 t(秒)"}));
    EXPECT_EQ(row(w, 1), (QStringList{"", ""}));
    EXPECT_EQ(g->columnWidth(0), 4455 / 15);
    EXPECT_EQ(g->columnWidth(1), 4470 / 15);
    // Column 0 holds results, not row headings.
    EXPECT_FALSE(g->isFixed(1, 0));
    EXPECT_TRUE(savingOff(w));
    for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
             {"LabelT", "拉线张力 T(kN):"}, {"Labelw", "拉线单位长度自重 W(N/m):"},
             {"LabelLmin", "拉线段最小长度 Lmin(m):"}, {"LabelLmax", "拉线段最大长度 Lmax(m):"}})
        EXPECT_EQ(text(w, name), caption);
}

TEST_F(ShockWaveWindowTest, ChecksThroughTheWindow) {
    struct Case {
        QStringList inputs;
        const char* message;
        const char* title;
        const char* focus;
    } cases[] = {
        {{"", "5", "10", "40"}, " 请输入: 拉线张力 T(kN) ", "缺少参数", "Text_T"},
        {{"10", "0", "10", "40"}, " 请输入: 拉线单位长度自重 W(N/m) ", "缺少参数", "Text_w"},
        {{"10", "5", "", "40"}, " 请输入: 拉线段最小长度 Lmin(m) ", "缺少参数", "Text_Lmin"},
        {{"10", "5", "10", "abc"}, " 请输入: 拉线段最大长度 Lmax(m) ", "缺少参数", "Text_Lmax"},
        {{"10", "5", "10", "10"}, " Lmax 应大于 Lmin ", "参数无效", "Text_Lmax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ShockWaveWindow* w = openNew();
        ASSERT_TRUE(w);
        typeInputs(w, c.inputs);
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        EXPECT_EQ(w->grid()->rows(), 2);
        EXPECT_TRUE(savingOff(w));
        w->Cmd放弃_Click(2);
        flush();
    }
}

TEST_F(ShockWaveWindowTest, ThirtyOneRowsSavedThenReopenedAndResavedWithThirty) {
    ShockWaveWindow* w = openNew();
    ASSERT_TRUE(w);
    typeInputs(w, {"10", "5", "10", "40"});
    QApplication::clipboard()->setText("before");
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_EQ(w->grid()->rows(), 32);
    EXPECT_TRUE(w->grid()->isVisible());
    EXPECT_EQ(row(w, 1), (QStringList{"10.000", "0.143"}));
    EXPECT_EQ(row(w, 11), (QStringList{"20.000", "0.286"}));
    EXPECT_EQ(row(w, 31), (QStringList{"40.000", "0.571"}));
    // Nothing is traced, but the clipboard receives the empty trace.
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    EXPECT_TRUE(saving(w));
    grab(w, "FormM2.png");
    w->identifierBox()->setText("M2 长");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    StoredRecord r = record("M2 长");
    EXPECT_EQ(r.at("拉线张力 T(kN)"), "10");
    EXPECT_EQ(r.at("拉线段最大长度 Lmax(m)"), "40");
    EXPECT_EQ(r.at("L11(m)"), "20.000");
    EXPECT_EQ(r.at("t11(秒)"), "0.286");
    EXPECT_EQ(r.at("L31(m)"), "40.000");
    EXPECT_EQ(r.at("t31(秒)"), "0.571");
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    b->close();
    flush();

    // Reopened: the inputs and 31 rows; saving stays off, also after a changed identifier.
    w = recalculate("M2 长");
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text_Lmin"), "10");
    ASSERT_EQ(w->grid()->rows(), 32);
    EXPECT_EQ(row(w, 31), (QStringList{"40.000", "0.571"}));
    EXPECT_TRUE(savingOff(w));
    type(w->identifierBox(), "x");
    EXPECT_TRUE(savingOff(w));
    // A change of an input resets the grid.
    typeInputs(w, {"10", "5", "1", "2"});
    EXPECT_EQ(w->grid()->rows(), 2);
    calculate(w);
    ASSERT_EQ(w->grid()->rows(), 31);
    EXPECT_EQ(row(w, 30), (QStringList{"1.967", "0.028"}));
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    r = record("M2 长x");
    EXPECT_EQ(r.at("L30(m)"), "1.967");
    EXPECT_EQ(r.at("L31(m)"), std::nullopt);
    EXPECT_EQ(r.at("t31(秒)"), std::nullopt);
    EXPECT_EQ(recordCount(), 1);

    // A 30-row record reopens with an empty 31st row.
    w = fromBook("M2 长x", "add");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->grid()->rows(), 32);
    EXPECT_EQ(row(w, 30), (QStringList{"1.967", "0.028"}));
    EXPECT_EQ(row(w, 31), (QStringList{"", ""}));
}

// Every input comes back into its box on reopening, the last one too, and the reopened record
// calculates again to the same table. T = 20 kN, W = 5 N/m: v = √(20000 · 9.8 / 5) = 198.0 m/s,
// t = 2L / v: 0.101 s for L = 10 m, 0.404 s for L = 40 m.
TEST_F(ShockWaveWindowTest, EveryInputIsBackOnReopeningAndCalculatesAgain) {
    ShockWaveWindow* w = openNew();
    ASSERT_TRUE(w);
    typeInputs(w, {"20", "5", "10", "40"});
    calculate(w);
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("M2 回");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown());
    w = recalculate("M2 回");
    ASSERT_TRUE(w);
    const std::pair<const char*, const char*> boxes[] = {
        {"Text_T", "20"}, {"Text_w", "5"}, {"Text_Lmin", "10"}, {"Text_Lmax", "40"}};
    for (const auto& [name, value] : boxes) EXPECT_EQ(text(w, name), value) << name;
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_EQ(w->grid()->rows(), 32);
    EXPECT_EQ(row(w, 1), (QStringList{"10.000", "0.101"}));
    EXPECT_EQ(row(w, 31), (QStringList{"40.000", "0.404"}));
}

TEST_F(ShockWaveWindowTest, ADuplicateIdentifierIsRefusedAndNothingIsStored) {
    addRecord(1, "M2-1", {{"拉线张力 T(kN)", "1"}});
    ShockWaveWindow* w = openNew();
    ASSERT_TRUE(w);
    typeInputs(w, {"10", "5", "10", "40"});
    calculate(w);
    expectDuplicateRefused(w, 2, "M2-1", " 不能有重复编号 ");
    EXPECT_EQ(record(Table, "M2-1").at("L1(m)"), std::nullopt);
}

}  // namespace
}  // namespace kesta::test

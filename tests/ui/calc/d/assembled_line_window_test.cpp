// FormD3, the assembled-stringing cut length, on a real document: the work table emptied on
// opening, the checks through the window (the signed temperatures, K), the span grid with its
// normalisation on leaving, its 100-row limit and its row checks, the worked example listed,
// traced and saved with its attached table in one transaction, the record book with its span
// report, the reopened record with its spans, and the deletion that drops the attached table.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <array>

#include "calc/d/assembled_line_window.h"
#include "calc/d/d_windows.h"
#include "platform/ui/data_grid.h"
#include "records/record_book.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {
namespace {

using calc::d::AssembledLineWindow;

// The table that receives the saved records. Work is the table behind the grid: the tests fill it
// directly, and the spans typed in the grid are read back from it. A saved record keeps its own
// copy of the spans in a table named 附属D3装配线测量 plus the record's sequence number, so record 1 has
// 附属D3装配线测量1.
const char* const Table = "D3装配线长";
const char* const Work = "装配线测量";
using Values = std::vector<std::pair<const char*, const char*>>;
using Span = std::array<const char*, 6>;

// The example of the computation's tests: −5 ℃ stays −5 ℃.
const Values Inputs = {{"Text_w0", "400"},      {"Text_λ", "2.5"},     {"Text_s", "425.24"},   {"Text_e", "65000"},
                       {"Text_w", "15.6"},      {"Text_T测量", "15"},   {"Text_H测量", "2000"},  {"Text_α", "0.0000205"},
                       {"Text_T设计", "-5"},     {"Text_H设计", "25000"}, {"Text_K", "0.0003"},   {"Text_ΔLp", "0.05"},
                       {"Text_ΔLq", "0.1"},     {"Text_ΔLn", "0.02"}};
// One row per span, in grid column order: the span number first, La in column 1, αa in column 3
// and β in column 5. Columns 6 and 7 hold results and are never typed. Numbers must rise from row
// to row, or the calculation refuses the table.
const std::vector<Span> Spans = {{"1", "320", "250", "6", "3", "100"}, {"2", "280", "300", "4", "8", "95"}};

// The fields expected in the database once the example is saved: the fourteen inputs as typed,
// then the two results. Lo agrees with the slope lengths plus the sag terms w²l³/(24H²): 437.742 +
// 425.715 + 1.356 + 1.247 = 866.060.
FieldList exampleRecord() {
    return {{"耐张绝缘子串(含金具)自重 W0(N/m)", "400"}, {"耐张绝缘子串(含金具)长度 λ(m)", "2.5"},
            {"导线截面积 S(mm2)", "425.24"},            {"导线弹性模量 E(MPa)", "65000"},
            {"导线每米自重 w(N/m)", "15.6"},             {"导线线长计量温度 T计量(℃)", "15"},
            {"导线线长计量张力 H计量(N)", "2000"},       {"导线线胀系数 α(1/℃)", "0.0000205"},
            {"导线理论温度 T理论(℃)", "-5"},             {"导线理论张力 H理论(N)", "25000"},
            {"导线蠕变伸长率 K", "0.0003"},              {"导线铁塔挠度伸长ΔLp(m)", "0.05"},
            {"导线经验伸长ΔLq(m)", "0.1"},               {"导线压接管伸长ΔLn(m)", "0.02"},
            {"悬空线理论长度 Lo(m)", "866.060"},         {"导线断线长度 L(m)", "860.280"}};
}
// The spans with their results l and h. Row 1 agrees with the law of cosines on the horizontal
// legs 320·cos 6° = 318.247 and 250·cos 3° = 249.657 at β = 100°, giving l = 437.268, and with h =
// 320·sin 6° − 250·sin 3° = 20.365. In row 2 the same difference is 19.532 − 41.752, so h is
// stored as the magnitude 22.220.
const std::vector<StoredRow> SavedSpans = {{"1", "320", "250", "6", "3", "100", "437.268", "20.365"},
                                           {"2", "280", "300", "4", "8", "95", "425.135", "22.220"}};

// Drives the real window against the fixture's document. Several tests depend on keyboard focus,
// because leaving the grid or a box triggers its normalisation and a refused input is recognised
// by the widget that has the focus.
class AssembledLineWindowTest : public CalcFixture<AssembledLineWindow> {
protected:
    AssembledLineWindowTest()
        : CalcFixture({.form = "FormD3", .key = "D3", .table = Table,
                       .registerWindows = calc::d::registerAssembledLineWindow, .activate = true}) {}

    // Types the spans into the grid's rows from row, cell by cell ("" leaves a cell empty).
    static void typeSpans(AssembledLineWindow* w, const std::vector<Span>& spans, int from = 0) {
        for (std::size_t r = 0; r < spans.size(); ++r)
            for (int c = 0; c < 6; ++c) {
                // A skipped cell is never written, which lets a test leave La truly empty and see
                // what the grid makes of it.
                if (!*spans[r][static_cast<std::size_t>(c)]) continue;
                const int row = from + static_cast<int>(r);
                // The cell is made current before its text is set, as when a user moves along the
                // row. The row just past the data also has items, and writing there adds a span.
                w->grid()->setCurrentCell(row, c);
                w->grid()->item(row, c)->setText(spans[r][static_cast<std::size_t>(c)]);
            }
    }
    static void leaveGrid(AssembledLineWindow* w) {
        // The grid must have the focus first, otherwise moving to the button would not count as
        // leaving it. The flushes let the events of both moves run before the caller reads the
        // work table.
        w->grid()->setFocus();
        flush();
        w->calculateButton()->setFocus();
        flush();
    }
    // Opens a new calculation filled with valid data but not yet calculated, so saving is still
    // off. Returns null if the window did not open, so callers assert on the result before using
    // it.
    AssembledLineWindow* example() {
        AssembledLineWindow* w = openNew();
        if (!w) return nullptr;
        typeAll(w, Inputs);
        typeSpans(w, Spans);
        leaveGrid(w);
        return w;
    }
};

TEST_F(AssembledLineWindowTest, OpensOnAnEmptiedWorkTableWithTheResultColumnsHidden) {
    // A leftover row from an earlier session; without it the check for an empty work table would
    // pass even if opening cleared nothing.
    replaceRows(Work, {{"9", "1", "1", "1", "1", "1"}});
    AssembledLineWindow* w = openNew();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "装配式架线线长计算 - " + path + " - 新计算");
    EXPECT_EQ(w->spec().helpContextId, 230);
    EXPECT_TRUE(tableRows(Work).empty());
    EXPECT_EQ(w->grid()->dataRows(), 0);
    EXPECT_EQ(w->grid()->captionLabel()->text(), "线路测量表");
    EXPECT_FALSE(w->resultColumnsShown());
    const std::pair<const char*, const char*> captions[] = {
        {"Frame绝缘子串", "耐张绝缘子串(含金具)"}, {"Frame架空线", "架空线"}, {"Frame其他", "其他影响因素"},
        {"LabelText_T测量", "线长测量温度 t计(℃):"}, {"LabelText_K", "蠕变伸长率 K:"},
        {"Label_L理论", "悬空线理论长度 Lo(m):"}, {"Label_L实际", "导线断线长度 L(m):"}, {"Cmd计算", "进行计算"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(w, name), caption) << name;
    EXPECT_TRUE(savingOff(w));
}

TEST_F(AssembledLineWindowTest, InputChecksThroughTheWindow) {
    struct Case {
        Values change;
        const char* message;
        const char* title;
        const char* focus;
    };
    // Each case spoils one field of the valid example, so exactly one message is expected and the
    // focus must land on that field. K = 0.031 is refused as too large, while the example's 0.0003
    // passes.
    const Case cases[] = {
        {{{"Text_w0", ""}}, "请输入 耐张绝缘子串(含金具)的 每米自重 W0(N/m) ", "缺少参数", "Text_w0"},
        {{{"Text_T测量", ""}}, "请输入 导线线长测量温度 T测量(℃) ", "缺少参数", "Text_T测量"},
        {{{"Text_H测量", ""}}, "请输入 导线线长计量张力 H计量(N) (无张力请输入零) ", "缺少参数", "Text_H测量"},
        {{{"Text_T设计", ""}}, "请输入 导线理论温度 T理论(℃) ", "缺少参数", "Text_T设计"},
        {{{"Text_K", "0.031"}}, " 导线蠕变伸长率 K 太大 ", "参数错误", "Text_K"},
        {{{"Text_ΔLn", ""}}, "请输入 导线因压接管产生的伸长量ΔLn(m) (无伸长量时请输入零) ", "缺少参数", "Text_ΔLn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        AssembledLineWindow* w = example();
        ASSERT_TRUE(w);
        typeAll(w, c.change);
        // Takes the focus off the changed box, so that finding it on c.focus afterwards shows that
        // the refused calculation put it there.
        w->calculateButton()->setFocus();
        dialogs->messages.clear();
        calculate(w);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].title, c.title);
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(QApplication::focusWidget(), child(w, c.focus));
        EXPECT_TRUE(savingOff(w));
        // Closes the window before the next round opens a fresh one, so no changed input carries
        // over.
        w->Cmd放弃_Click(2);
        flush();
    }
    // 0 ℃ is a temperature, not a missing input; a minus sign stays.
    AssembledLineWindow* w = example();
    ASSERT_TRUE(w);
    typeAll(w, {{"Text_T测量", "0"}, {"Text_ΔLp", "0"}, {"Text_H测量", "0"}});
    EXPECT_EQ(text(w, "Text_T设计"), "-5");
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(saving(w));
    // The other inputs drop a sign.
    typeAll(w, {{"Text_w", "-15.6"}});
    EXPECT_EQ(text(w, "Text_w"), "15.6");
    EXPECT_TRUE(savingOff(w));
}

TEST_F(AssembledLineWindowTest, TheGridNormalisesItsCellsAndItsRowsAreChecked) {
    AssembledLineWindow* w = openNew();
    ASSERT_TRUE(w);
    typeAll(w, Inputs);
    // An empty La and a negative β: "0" and a magnitude once the grid is left.
    typeSpans(w, {{"1", "", "250", "6", "3", "-100"}});
    leaveGrid(w);
    // The two result columns are null, not "0" or empty text, as long as the row has not been
    // calculated.
    EXPECT_EQ(tableRows(Work)[0], (StoredRow{"1", "0", "250", "6", "3", "100", std::nullopt, std::nullopt}));
    dialogs->messages.clear();
    // The "0" put in for the empty La does not count as a length: the calculation reports it as
    // missing, names the span by its number and moves to the cell.
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "请输入1 号档 La(m) ");
    EXPECT_EQ(dialogs->messages[0].title, "缺少参数");
    EXPECT_EQ(w->grid()->currentColumn(), 1);
    EXPECT_EQ(w->grid()->currentRow(), 0);
    EXPECT_TRUE(savingOff(w));

    // Span numbers 1, 3, 2: the third row is refused and no result is written.
    replaceRows(Work, {{"1", "320", "250", "6", "3", "100"}, {"3", "280", "300", "4", "8", "95"},
                       {"2", "280", "300", "4", "8", "95"}});
    // replaceRows writes to the table behind the grid's back, so the grid has to reload before the
    // calculation.
    w->grid()->refresh();
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 档号应从小到大且不得重复! ");
    EXPECT_EQ(dialogs->messages[0].title, "检验");
    EXPECT_EQ(w->grid()->currentRow(), 2);
    // The order of the span numbers is checked before any row is computed, so even the valid first
    // row stays without results.
    for (const StoredRow& r : tableRows(Work)) EXPECT_EQ(r[6], std::nullopt);

    // αa of 90° in the second row: the first row keeps its results, column 3 is current.
    replaceRows(Work, {{"1", "320", "250", "6", "3", "100"}, {"2", "280", "300", "90", "8", "95"}});
    w->grid()->refresh();
    dialogs->messages.clear();
    calculate(w);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "2 号档 αa 太大 ");
    EXPECT_EQ(dialogs->messages[0].title, "参数无效");
    EXPECT_EQ(w->grid()->currentColumn(), 3);
    EXPECT_EQ(w->grid()->currentRow(), 1);
    // Unlike the order check, the angle check comes as the rows are worked through: row 1 was
    // already written when row 2 stopped the run. A failed calculation can therefore leave partial
    // results in the work table.
    EXPECT_EQ(tableRows(Work)[0][6], "437.268");
    EXPECT_EQ(tableRows(Work)[1][6], std::nullopt);
}

TEST_F(AssembledLineWindowTest, AHundredRowsAndNoMore) {
    AssembledLineWindow* w = openNew();
    ASSERT_TRUE(w);
    std::vector<StoredRow> rows;
    // One row short of the limit, so the next two writes test both sides of it: the 100th is
    // accepted and the 101st is not.
    for (int i = 1; i <= 99; ++i) rows.push_back({std::to_string(i), "300", "300", "1", "1", "90"});
    replaceRows(Work, rows);
    w->grid()->refresh();
    ASSERT_EQ(w->grid()->dataRows(), 99);
    w->grid()->item(99, 0)->setText("100");
    flush();
    EXPECT_EQ(w->grid()->dataRows(), 100);
    // The grid still has an item in the row past the hundredth, so the text can be set, but it
    // does not become a row of the table.
    w->grid()->item(100, 0)->setText("101");
    flush();
    EXPECT_EQ(w->grid()->dataRows(), 100);
    EXPECT_EQ(tableRows(Work).size(), 100u);
}

TEST_F(AssembledLineWindowTest, ExampleSavedWithItsSpansPrintedReopenedAndDeleted) {
    AssembledLineWindow* w = example();
    ASSERT_TRUE(w);
    // Emptied first, so the trace read below can only come from this calculation.
    QApplication::clipboard()->clear();
    dialogs->messages.clear();
    calculate(w);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_L理论"), "866.060");
    EXPECT_EQ(text(w, "Text_L实际"), "860.280");
    EXPECT_TRUE(w->resultColumnsShown());
    EXPECT_EQ(w->grid()->cellText(1, 6), "425.135");
    EXPECT_EQ(w->grid()->cellText(1, 7), "22.220");
    // The trace gives l and h per span, then the corrections. ΔL1 agrees with 1 − (25000 −
    // 2000)/(65000·425.24) = 0.999168 for the tension, and ΔL2 with 1 + 0.0000205·(15 − (−5)) =
    // 1.000410 for the temperature.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "l1=437.268; h1=20.365; \r; l2=425.135; h2=22.220; \r; ΔL1=0.999168; ΔL2=1.000410; ΔLg=0.014088; \r; \r; ");
    EXPECT_TRUE(saving(w));
    grab(w, "FormD3.png");
    // A change in the grid hides the result columns and disables saving.
    w->grid()->item(0, 5)->setText("101");
    flush();
    EXPECT_FALSE(w->resultColumnsShown());
    EXPECT_TRUE(savingOff(w));
    EXPECT_EQ(text(w, "Text_L实际"), "");
    // Typing the old value back does not restore the results; only a new calculation makes saving
    // possible again.
    w->grid()->item(0, 5)->setText("100");
    leaveGrid(w);
    calculate(w);
    ASSERT_TRUE(saving(w));

    w->identifierBox()->setText("D3-1");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    EXPECT_FALSE(shown());
    long long seq = 0;
    EXPECT_EQ(storedFields("D3-1", &seq), exampleRecord());
    EXPECT_EQ(seq, 1);
    // The attached table takes the sequence number checked above, and it holds the result columns
    // as well as the typed ones.
    EXPECT_EQ(tableRows("附属D3装配线测量1"), SavedSpans);
    // The record book shows the spans of the record it selected: the window emptied the work
    // table before it.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    b->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(b));
    EXPECT_EQ(tableRows(Work), SavedSpans);
    select(b, "D3-1");
    EXPECT_EQ(tableRows(Work), SavedSpans);
    ASSERT_EQ(b->grid()->rowCount(), 2);
    const BookPrints printed = pressPrintButtons(b, {"print3"});
    ASSERT_EQ(printed.reports.size(), 1u);
    EXPECT_EQ(printed.reports[0].first, "Report装配线测量");
    // Bars around the text make the search match a whole cell: "95" must stand alone and cannot be
    // found inside a longer number. The bar added in front covers the first cell of the report.
    for (const char* t : {"装配式架线线长计算 - 各档参数", "437.268", "22.220", "95"})
        EXPECT_NE(("|" + printed.reports[0].second).find("|" + std::string(t) + "|"), std::string::npos) << t << "\n" << printed.reports[0].second;

    // Reopened: inputs, results and spans with their results; saving needs a new calculation.
    b->Toolbar_ButtonClick("edit");
    w = shown();
    ASSERT_TRUE(w);
    activated(w);
    EXPECT_EQ(w->windowTitle(), "装配式架线线长计算 - " + path + " - D3-1");
    for (const auto& [name, value] : Inputs) EXPECT_EQ(text(w, name), value) << name;
    EXPECT_EQ(text(w, "Text_L实际"), "860.280");
    EXPECT_TRUE(w->resultColumnsShown());
    ASSERT_EQ(w->grid()->dataRows(), 2);
    EXPECT_EQ(w->grid()->cellText(0, 6), "437.268");
    EXPECT_TRUE(savingOff(w));
    // A new identifier alone does not enable saving.
    w->identifierBox()->setText("D3-1b");
    EXPECT_TRUE(savingOff(w));
    // One span fewer, saved in place: the attached table is rebuilt.
    replaceRows(Work, {{"1", "320", "250", "6", "3", "100"}});
    w->grid()->refresh();
    calculate(w);
    EXPECT_EQ(text(w, "Text_L实际"), "433.627");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    // Still one record although the identifier changed: the save updated the reopened record,
    // which keeps its sequence number and thus the name of its attached table.
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(tableRows("附属D3装配线测量1"),
              (std::vector<StoredRow>{{"1", "320", "250", "6", "3", "100", "437.268", "20.365"}}));
    EXPECT_TRUE(tableRows(Work).empty());

    // Deleting the record drops its attached table.
    b = openBook("D3-1b");
    ASSERT_TRUE(b);
    // The answer to the deletion's question has to be queued before the button is pressed.
    dialogs->answers = {ui::Answer::Yes};
    b->Toolbar_ButtonClick("del");
    flush();
    EXPECT_EQ(recordCount(), 0);
    EXPECT_FALSE(db().hasTable("附属D3装配线测量1"));
}

// Reopened, the grid stands on the first cell of its spans; shown again later, from wherever the
// user had moved, it stands there again.
TEST_F(AssembledLineWindowTest, AReopenedRecordShowsItsSpansFromTheirFirstCell) {
    AssembledLineWindow* w = example();
    ASSERT_TRUE(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("D3-格");
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown());
    w = recalculate("D3-格");
    ASSERT_TRUE(w);
    ASSERT_EQ(w->grid()->dataRows(), 2);
    EXPECT_EQ(w->grid()->currentRow(), 0);
    EXPECT_EQ(w->grid()->currentColumn(), 0);
    // Moves away from the first cell, so that finding it current after the window is shown again
    // proves the reset.
    w->grid()->setCurrentCell(1, 3);
    w->hide();
    flush();
    w->show();
    flush();
    EXPECT_EQ(w->grid()->currentRow(), 0);
    EXPECT_EQ(w->grid()->currentColumn(), 0);
}

TEST_F(AssembledLineWindowTest, ADuplicateIdentifierStoresNeitherTheRecordNorItsSpans) {
    // The existing record holds sequence number 1 and has no spans, so a second record would have
    // created 附属D3装配线测量2. The checks at the end look for that table and for the old record's
    // unchanged value.
    addRecord(1, "dup", {{"导线断线长度 L(m)", "1"}});
    AssembledLineWindow* w = example();
    ASSERT_TRUE(w);
    calculate(w);
    ASSERT_TRUE(saving(w));
    expectDuplicateRefused(w, 3, "dup", " 不能有重复编号 ");
    EXPECT_FALSE(db().hasTable("附属D3装配线测量2"));
    EXPECT_EQ(record(Table, "dup").at("导线断线长度 L(m)"), "1");
}

TEST_F(AssembledLineWindowTest, AMeasuredTemperatureWithoutANumberIsAskedForAndAnOverflowEndsTheRun) {
    struct Case {
        const char* typed;
        const char* left;     // the text after leaving the box
        const char* message;  // nullptr: it computes
        ui::Icon icon;
    } cases[] = {
        {" ", " ", "请输入 导线线长测量温度 T测量(℃) ", ui::Icon::Information},
        {"abc", "abc", "请输入 导线线长测量温度 T测量(℃) ", ui::Icon::Information},
        {"1E999", "1E999", "数据有误,无法继续!", ui::Icon::Information},
        {"-1E999", "-1E999", "数据有误,无法继续!", ui::Icon::Information},
        {"0", "0", nullptr, ui::Icon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        AssembledLineWindow* w = example();
        ASSERT_TRUE(w);
        typeAll(w, {{"Text_T测量", c.typed}});
        EXPECT_EQ(text(w, "Text_T测量"), c.left);
        dialogs->messages.clear();
        calculate(w);
        if (c.message) {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].text, c.message);
            EXPECT_EQ(dialogs->messages[0].icon, c.icon);
            EXPECT_TRUE(savingOff(w));
        } else {
            EXPECT_TRUE(dialogs->messages.empty());
            EXPECT_TRUE(saving(w));
        }
        w->Cmd放弃_Click(2);
        flush();
    }
}

}  // namespace
}  // namespace kesta::test

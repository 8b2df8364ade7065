// "保存计算结果 并 查看以前记录" in every calculation window whose records keep an attached table:
// a new calculation over a few rows, saved with "查看以前记录", leads to the record book with the
// new record selected; without any further click the book shows the record's attached table,
// the work table holds the record's rows (for the preview and for "重算"), and " 打印下表 " lays
// out the attached table's report over exactly those rows.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/d/assembled_line_window.h"
#include "calc/f/haulage_window.h"
#include "calc/f/loop_cableway_window.h"
#include "calc/framework/calc_window.h"
#include "calc/g/rebound_window.h"
#include "calc/i/guyed_small_pole_window.h"
#include "calc/i/inner_suspended_pole_window.h"
#include "calc/i/outer_guyed_pole_window.h"
#include "calc/i/unguyed_small_pole_window.h"
#include "calc/j/reel_layout_window.h"
#include "calc/j/tension_stringing_window.h"
#include "calc/k/inclined_sag_window.h"
#include "calc/l/arbitrary_tension_window.h"
#include "calc/l/line_length_window.h"
#include "calc/l/multi_section_window.h"
#include "calc/l/sag_adjustment_window.h"
#include "calc/l/sectional_tightening_window.h"
#include "calc/n/crossing_clearance_window.h"
#include "common/common_windows.h"
#include "common/sample_line_data.h"
#include "platform/print/printer.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/flex_grid.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "records/report_definitions.h"
#include "records/report_print.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/calc/l/length_adjustment_test_data.h"

namespace kesta::test {
namespace {

class SaveAndViewTest;

// One calculation type with an attached table.
struct AttachedCase {
    const char* key;        // catalogue entry, "N1"
    const char* form;       // its window
    const char* table;      // its record table
    const char* workTable;  // the work table its attached tables are made from
    const char* report;     // the report of " 打印下表 " over the work table
    std::size_t rows;       // the rows the calculation below saves
    // The common line data the calculation runs on (empty: the sample data).
    StoredRecord commonData;
    // Opens a new calculation, enters a few rows and the inputs, and computes it, ready to save.
    std::function<calc::CalcWindow*(SaveAndViewTest&)> computed;
};

void PrintTo(const AttachedCase& c, std::ostream* os) { *os << c.form; }

StoredRecord sampleData() {
    StoredRecord r;
    for (const auto& [name, value] : common::SampleLineData()) r[name] = value;
    return r;
}

// A stored row as the grid and the report show it: Null as the empty text.
std::vector<std::string> texts(const StoredRow& row) {
    std::vector<std::string> out;
    for (const auto& cell : row) out.push_back(cell.value_or(std::string()));
    return out;
}

class SaveAndViewTest : public CalcFixture<calc::CalcWindow>, public ::testing::WithParamInterface<AttachedCase> {
public:
    SaveAndViewTest()
        : CalcFixture({.form = GetParam().form, .key = GetParam().key, .table = GetParam().table,
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::registerCalcWindows();
                       },
                       .quietRecordBook = true}) {}

    using CalcFixture::flush;
    using CalcFixture::leave;
    using CalcFixture::replaceRows;
    using CalcFixture::type;

    // The window of the entry, opened for a new calculation (past the common-data view where it
    // has one) and made the active window.
    template <class W>
    W* opened() {
        openNew();
        auto* w = dynamic_cast<W*>(pastCommonData());
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    static void set(QWidget* w, const char* name, const char* text) {
        auto* box = w->findChild<QLineEdit*>(QString::fromUtf8(name));
        ASSERT_TRUE(box) << name;
        box->setText(QString::fromUtf8(text));
    }
    static void choose(QWidget* w, const char* list, const char* item) {
        auto* l = w->findChild<calc::ChoiceList*>(QString::fromUtf8(list));
        ASSERT_TRUE(l) << list;
        ASSERT_TRUE(l->choose(QString::fromUtf8(item))) << list << " " << item;
    }
    static void click(QWidget* w, const char* option) {
        auto* b = w->findChild<QRadioButton*>(QString::fromUtf8(option));
        ASSERT_TRUE(b) << option;
        b->click();
    }
    // Types into the emptied box and leaves it.
    static void typeBox(QLineEdit* box, const char* text) {
        box->clear();
        type(box, QString::fromUtf8(text));
        leave(box);
    }
    // The rows into the work table, shown in the window's bound grid.
    void putWork(ui::DataGrid* grid, const char* table, const std::vector<StoredRow>& rows) {
        replaceRows(table, rows);
        grid->refresh();
    }
    // Cells typed into a bound grid's rows from its first, as the user types them; the focus
    // then goes into the grid and out of it, which normalises the rows.
    static void typeRows(calc::CalcWindow* w, ui::DataGrid* grid, const std::vector<std::vector<const char*>>& rows) {
        for (const auto& cells : rows) {
            const int row = grid->dataRows();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (!*cells[c]) continue;
                grid->setCurrentCell(row, static_cast<int>(c));
                grid->item(row, static_cast<int>(c))->setText(QString::fromUtf8(cells[c]));
            }
        }
        grid->setFocus();
        flush();
        w->calculateButton()->setFocus();
        flush();
    }
    // Lift rows into a lift grid, row 1 on, from column 1, with the focus on the button that
    // goes on (not in the grid's editor, which would write its cell back).
    static void putLiftRows(QPushButton* next, ui::FlexGrid* grid, const std::vector<std::vector<const char*>>& rows) {
        next->setFocus();
        QApplication::processEvents();
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                grid->setText(static_cast<int>(r) + 1, static_cast<int>(c) + 1, QString::fromUtf8(rows[r][c]));
    }
    void press(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        flush();
    }
    void calculateNow(calc::CalcWindow* w) { press(w->calculateButton()); }

    // What " 打印下表 " laid out: each report by name with its pages, and the number of record
    // sheets; no preview or printer is reached.
    struct Printed {
        std::vector<std::pair<std::string, report::PageModel>> reports;
        std::size_t sheets = 0;
    };
    Printed printBelowTable(records::RecordBookWindow* b) {
        records::installRecordPrinting();
        Printed out;
        const auto savedShow = records::reportShowHook;
        const auto savedSheet = records::sheetPrintHook;
        print::RecordingTarget sheets;
        records::reportShowHook = [&](QWidget*, records::DataEnv& env, const std::string& name, report::Orientation o,
                                      QPrinter*) {
            out.reports.emplace_back(name, records::prepareReport(env, name, o, "2026年12月16日"));
            return true;
        };
        records::sheetPrintHook = [&](db::Recordset& rs, const records::RecordSheetContext& context, QPrinter&) {
            records::PrintRecordSheet(rs, context, sheets);
        };
        b->Toolbar_ButtonClick("print3");
        flush();
        records::reportShowHook = savedShow;
        records::sheetPrintHook = savedSheet;
        out.sheets = sheets.documents.size();
        return out;
    }
};

// The texts of the report's detail bands, page after page, band after band, in each band the
// order of the section's items.
std::vector<std::string> detailTexts(const report::PageModel& model) {
    std::vector<std::string> out;
    for (const report::Page& page : model.pages)
        for (const report::PlacedItem& item : page.items)
            if (item.kind == report::PlacedItem::Kind::Text && item.section == report::SectionKind::Detail)
                out.push_back(item.text);
    return out;
}

// What the detail bands of the report show over these rows of a table with these fields: per
// row, each text item of the detail section, a bound field with the row's value.
std::vector<std::string> detailTextsOver(const report::ReportDefinition& def, const std::vector<std::string>& fields,
                                         const std::vector<StoredRow>& rows) {
    std::vector<std::string> out;
    for (const StoredRow& row : rows)
        for (const report::Item& item : def.detail.items) {
            switch (item.kind) {
            case report::ItemKind::Line:
            case report::ItemKind::Box: break;
            case report::ItemKind::Field: {
                std::string value = "<no field " + item.text + ">";
                for (std::size_t i = 0; i < fields.size(); ++i)
                    if (db::sameName(fields[i], item.text)) value = row[i].value_or(std::string());
                out.push_back(value);
                break;
            }
            default: out.push_back(item.text); break;
            }
        }
    return out;
}

TEST_P(SaveAndViewTest, TheRecordBookShowsAndPrintsTheSavedRecordsRows) {
    const AttachedCase& c = GetParam();
    setCommonData(c.commonData.empty() ? sampleData() : c.commonData);
    window->show();
    calc::CalcWindow* w = c.computed(*this);
    ASSERT_TRUE(w);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    ASSERT_TRUE(saving(w));
    w->identifierBox()->setText("存后查看");
    QTest::mouseClick(w->saveButton(2), Qt::LeftButton);
    flush();
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    ASSERT_FALSE(shown(c.form));
    ASSERT_EQ(recordCount(), 1);

    // The first record of the type: its attached table holds the rows of the calculation.
    const std::string attached = "附属" + std::string(c.key) + c.workTable + "1";
    ASSERT_TRUE(db().hasTable(attached));
    const std::vector<StoredRow> saved = tableRows(attached);
    ASSERT_EQ(saved.size(), c.rows);

    // The record book, as it opened, with the new record selected.
    records::RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    EXPECT_EQ(b->list1()->currentIndex().row(), 0);
    EXPECT_EQ(shownFields(b).at("编号"), "存后查看");
    // Its grid shows the attached table.
    QTableWidget* grid = b->grid();
    ASSERT_EQ(static_cast<std::size_t>(grid->rowCount()), saved.size());
    for (int r = 0; r < grid->rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int col = 0; col < grid->columnCount(); ++col)
            cells.push_back(grid->item(r, col) ? grid->item(r, col)->text().toStdString() : std::string());
        EXPECT_EQ(cells, texts(saved[static_cast<std::size_t>(r)])) << "grid row " << r;
    }
    // The work table holds the record's rows, as a click on the record puts them there.
    EXPECT_EQ(tableRows(c.workTable), saved);

    // " 打印下表 ": the record's sheet, then the report over the attached rows.
    dialogs->messages.clear();
    const Printed printed = printBelowTable(b);
    EXPECT_EQ(printed.sheets, 1u);
    ASSERT_EQ(printed.reports.size(), 1u);
    EXPECT_EQ(printed.reports[0].first, c.report);
    const report::ReportDefinition* def = records::findReport(c.report);
    ASSERT_TRUE(def);
    std::vector<std::string> fields;
    {
        auto rs = db().openRecordset(attached);
        for (int i = 0; i < rs->fieldCount(); ++i) fields.push_back(rs->field(i).name());
    }
    EXPECT_EQ(detailTexts(printed.reports[0].second), detailTextsOver(*def, fields, saved));
    b->close();
    flush();
}

// ---- the calculations ------------------------------------------------------------------------------

// Two spans measured from one station, the conductor as the worked example of the window.
calc::CalcWindow* assembledLine(SaveAndViewTest& t) {
    auto* w = t.opened<calc::d::AssembledLineWindow>();
    if (!w) return nullptr;
    const std::pair<const char*, const char*> inputs[] = {
        {"Text_w0", "400"},    {"Text_λ", "2.5"},     {"Text_s", "425.24"},   {"Text_e", "65000"},
        {"Text_w", "15.6"},    {"Text_T测量", "15"},   {"Text_H测量", "2000"},  {"Text_α", "0.0000205"},
        {"Text_T设计", "-5"},   {"Text_H设计", "25000"}, {"Text_K", "0.0003"},   {"Text_ΔLp", "0.05"},
        {"Text_ΔLq", "0.1"},   {"Text_ΔLn", "0.02"}};
    for (const auto& [name, value] : inputs) SaveAndViewTest::typeBox(w->findChild<QLineEdit*>(name), value);
    SaveAndViewTest::typeRows(w, w->grid(), {{"1", "320", "250", "6", "3", "100"}, {"2", "280", "300", "4", "8", "95"}});
    t.calculateNow(w);
    return w;
}

// Two towers with their weight tables.
calc::CalcWindow* haulage(SaveAndViewTest& t) {
    auto* w = t.opened<calc::f::HaulageWindow>();
    if (!w) return nullptr;
    SaveAndViewTest::typeRows(w, w->haulageGrid(),
                              {{"A1", "2", "", "", "", "F1", "T1", "S1", "", ""},
                               {"A2", "2.5", "", "3.5", "", "F2", "T2", "S1", "", "0"}});
    SaveAndViewTest::typeRows(w, w->grid("DBGrid1"), {{"F1", "2"}, {"F2", "10"}});
    SaveAndViewTest::typeRows(w, w->grid("DBGrid2"), {{"T1", "7"}, {"T2", "19"}});
    SaveAndViewTest::typeRows(w, w->grid("DBGrid3"), {{"S1", "1"}});
    t.calculateNow(w);
    return w;
}

// Three spans and the three ropes: one row per support (1 left and right, 2, 3, end left and
// right).
calc::CalcWindow* loopCableway(SaveAndViewTest& t) {
    auto* w = t.opened<calc::f::LoopCablewayWindow>();
    if (!w) return nullptr;
    w->spanCount()->choose("3");
    const char* spans[3][2] = {{"300", "30"}, {"400", "60"}, {"250", "40"}};
    for (int i = 1; i <= 3; ++i) {
        w->spanGrid()->setText(1, i, spans[i - 1][0]);
        w->spanGrid()->setText(2, i, spans[i - 1][1]);
    }
    const char* ropes[3][6] = {{"6x19", "3", "2.5", "0.03", "10000", "400"},
                               {"6x19", "2", "1.8", "0.02", "10000", "150"},
                               {"6x7", "1.5", "0.5", "0.01", "10000", "80"}};
    for (int col = 1; col <= 3; ++col)
        for (int r = 1; r <= 6; ++r) w->ropeGrid()->setText(r, col, ropes[col - 1][r - 1]);
    const std::pair<const char*, const char*> boxes[] = {
        {"Text_So承", "0.04"}, {"Text_So牵", "0.05"}, {"Text_Po单", "10"}, {"Text_P车单", "1"}, {"Text_S单", "1"},
        {"Text_Po多", "2"},    {"Text_P车多", "0.5"}, {"Text_S多", "1"},   {"Text_Po罐", "0.6"}, {"Text_m", "50"},
        {"Text_V暴风", "25"},  {"Text_α1", "30"},    {"Text_α末", "30"}};
    for (const auto& [name, value] : boxes) SaveAndViewTest::set(w, name, value);
    t.calculateNow(w);
    return w;
}

// One zone read downwards on the upper face.
calc::CalcWindow* reboundHammer(SaveAndViewTest& t) {
    auto* w = t.opened<calc::g::ReboundHammerWindow>();
    if (!w) return nullptr;
    SaveAndViewTest::click(w, "Option_回弹方向(2)");
    SaveAndViewTest::click(w, "Option_测面位置(2)");
    StoredRow zone{"1"};
    for (int i = 30; i <= 45; ++i) zone.push_back(std::to_string(i));
    zone.push_back("0.5");
    t.putWork(w->grid(), "回弹仪表", {zone});
    t.calculateNow(w);
    return w;
}

// The lift-table windows: the pole data, then "计算 >>".
template <class W>
calc::CalcWindow* lifts(SaveAndViewTest& t, const std::function<void(W*)>& pole,
                        const std::vector<std::vector<const char*>>& rows) {
    auto* w = t.opened<W>();
    if (!w) return nullptr;
    EXPECT_TRUE(w->liftCountList()->choose(QString::number(rows.size())));
    pole(w);
    EXPECT_TRUE(w->blockLinesList()->choose("2"));
    SaveAndViewTest::putLiftRows(w->nextButton(), w->liftGrid(), rows);
    t.press(w->nextButton());
    return w;
}

calc::CalcWindow* innerSuspendedPole(SaveAndViewTest& t) {
    return lifts<calc::i::InnerSuspendedPoleWindow>(
        t,
        [](calc::i::InnerSuspendedPoleWindow* w) {
            SaveAndViewTest::typeBox(w->poleLengthBox(), "12");
            SaveAndViewTest::typeBox(w->poleWeightBox(), "6");
        },
        {{"20", "3", "3", "8", "0.5", "10", "1", "1.5", "21", "2", "0.5", "30", "正侧面", "单侧"},
         {"20", "3", "3", "8", "0", "10", "1", "1.5", "21", "0", "0", "30", "对角线", "双侧"}});
}

calc::CalcWindow* guyedSmallPole(SaveAndViewTest& t) {
    return lifts<calc::i::GuyedSmallPoleWindow>(
        t,
        [](calc::i::GuyedSmallPoleWindow* w) {
            SaveAndViewTest::typeBox(w->poleLengthBox(), "10");
            SaveAndViewTest::typeBox(w->poleWeightBox(), "5");
            SaveAndViewTest::typeBox(w->anchorDistanceBox(), "20");
        },
        {{"20", "1", "0.5", "2", "16", "1", "10", "3", "2.4", "1", "30", "正侧面分段"},
         {"24", "1.2", "0.7", "1.8", "20", "0.8", "6.5", "2.5", "1.5", "0.6", "35", "对角线分片"}});
}

calc::CalcWindow* unguyedSmallPole(SaveAndViewTest& t) {
    return lifts<calc::i::UnguyedSmallPoleWindow>(
        t,
        [](calc::i::UnguyedSmallPoleWindow* w) {
            EXPECT_TRUE(w->materialList()->choose("Q235碳素结构钢"));
            const std::pair<const char*, const char*> boxes[] = {
                {"Text_d", "20"}, {"Text_δ", "0.6"}, {"Text_h", "6"}, {"Text_a", "5"}, {"Text_K", "1.5"}};
            for (const auto& [name, value] : boxes) SaveAndViewTest::typeBox(w->input(name), value);
        },
        {{"18", "1.5", "16", "3", "0.5", "1", "8", "25"}, {"16", "1.2", "14", "2.5", "0.4", "1", "6", "20"}});
}

calc::CalcWindow* outerGuyedPole(SaveAndViewTest& t) {
    return lifts<calc::i::OuterGuyedPoleWindow>(
        t,
        [](calc::i::OuterGuyedPoleWindow* w) {
            SaveAndViewTest::typeBox(w->poleLengthBox(), "12");
            SaveAndViewTest::typeBox(w->poleWeightBox(), "6");
            SaveAndViewTest::typeBox(w->anchorDistanceBox(), "25");
        },
        {{"20", "3", "3", "8", "0.5", "10", "1", "1.5", "21", "2", "0.5", "30", "正侧面", "单侧"},
         {"20", "3", "3", "8", "0", "10", "1", "1.5", "21", "", "", "30", "对角线", "双侧"},
         {"20", "3", "3", "8", "0", "10", "1", "1.5", "21", "2", "0.5", "30", "正侧面", "双侧"}});
}

// Two towers between the machines, both steps calculated; the work table holds the grid's 19
// rows.
calc::CalcWindow* tensionStringing(SaveAndViewTest& t) {
    auto* w = t.opened<calc::j::TensionStringingWindow>();
    if (!w) return nullptr;
    w->towerCountList()->choose("2");
    w->objectList()->choose("左导线");
    w->ropeWeightBox()->setText("15");
    w->exitCoefBox()->setText("1.01");
    w->pullCoefBox()->setText("1.02");
    const struct {
        int row, col;
        const char* text;
    } cells[] = {{1, 2, "A1"}, {1, 3, "A2"}, {2, 1, "300"}, {2, 2, "400"}, {2, 3, "350"}, {3, 1, "10"}, {3, 3, "20"},
                 {4, 1, "+"},  {4, 3, "-"},  {5, 2, "10"},  {6, 2, "150"}, {7, 2, "30"},  {8, 2, "+"},  {9, 2, "5"},
                 {10, 3, "8"}};
    for (const auto& cell : cells) w->grid()->setText(cell.row, cell.col, cell.text);
    w->stepOneButton()->click();
    w->nextButton()->click();
    w->setTensionBox()->setText(w->largestTensionLabel()->text());
    w->ropeCountList()->choose("2");
    w->pullingRopeWeightBox()->setText("10");
    w->ropeCoefBox()->setText("1.015");
    w->stepTwoButton()->click();
    t.flush();
    return w;
}

// Three reels over three spans, the first layout ticked.
calc::CalcWindow* reelLayout(SaveAndViewTest& t) {
    auto* w = t.opened<calc::j::ReelLayoutWindow>();
    if (!w) return nullptr;
    SaveAndViewTest::click(w, "Option_前段(1)");
    SaveAndViewTest::click(w, "Option_交界档(1)");
    SaveAndViewTest::choose(w, "Combo对象", "导线");
    SaveAndViewTest::choose(w, "Combo盘数", "3");
    const char* numbers[] = {"A1", "A2", "A3"};
    const char* lengths[] = {"600", "700", "800"};
    for (int i = 1; i <= 3; ++i) {
        w->reelGrid()->setText(1, i, numbers[i - 1]);
        w->reelGrid()->setText(2, i, lengths[i - 1]);
    }
    const std::pair<const char*, const char*> inputs[] = {
        {"Text交界档距", "120"}, {"Text交界档高", "0"},      {"Text余线", "80"},     {"Text临锚距1", "40"},
        {"Text临锚高1", "6"},    {"Text前段紧线力", "2500"}, {"Text张力机距", "50"}, {"Text张力机高", "8"},
        {"Text放线张力", "2000"}, {"Text临锚距2", "60"},     {"Text临锚高2", "9"},   {"Text紧线张力", "3000"},
        {"Text_c", "20"},         {"Text_L多", "15"},         {"Text_L切", "2"}};
    for (const auto& [name, value] : inputs) SaveAndViewTest::set(w, name, value);
    t.putWork(w->spanGrid(), "线盘档距", {{"1", "300", "10"}, {"2", "400", "5"}, {"3", "350", "0"}, {"4", "", ""}});
    t.calculateNow(w);
    QTreeWidgetItem* first = w->proposalList()->topLevelItem(0);
    if (!first) return nullptr;
    first->setCheckState(0, Qt::Checked);
    return w;
}

// Towers 10 .. 15, the section 11 .. 14 observed from 12 to 13 by the level-sight method.
calc::CalcWindow* inclinedSag(SaveAndViewTest& t) {
    auto* w = t.opened<calc::k::InclinedSagWindow>();
    if (!w) return nullptr;
    t.putWork(w->grid(), "连倾档距",
              {{"10", "300", "5", "+"}, {"11", "320", "10", "-"}, {"12", "280", "0", "+"}, {"13", "300", "15", "-"},
               {"14", "260", "5", "+"}, {"15", "", "", "-"}});
    SaveAndViewTest::set(w, "Text开始杆号", "11");
    SaveAndViewTest::set(w, "Text结束杆号", "14");
    SaveAndViewTest::set(w, "Text观测杆号", "12");
    SaveAndViewTest::set(w, "Text被测杆号", "13");
    w->Cmd_计算1_Click();
    const std::pair<const char*, const char*> table[] = {{"Text_应力表L小", "200"}, {"Text_应力表L大", "400"},
                                                         {"Text_σdb低小", "80"},    {"Text_σdb低大", "70"},
                                                         {"Text_σdb高小", "60"},    {"Text_σdb高大", "50"}};
    for (const auto& [name, value] : table) SaveAndViewTest::set(w, name, value);
    w->Cmd下一步_Click();
    SaveAndViewTest::choose(w, "Combo方法", "平视法");
    w->Cmd计算_Click();
    t.flush();
    return w;
}

// The ground wire at 60 MPa over towers 5 .. 8.
calc::CalcWindow* lineLength(SaveAndViewTest& t) {
    auto* w = t.opened<calc::l::LineLengthWindow>();
    if (!w) return nullptr;
    t.putWork(w->grid(), "档距", {{"5", "300", "10"}, {"6", "320", "0"}, {"7", "280", "15"}, {"8", "", ""}});
    SaveAndViewTest::set(w, "Text开始杆号", "5");
    SaveAndViewTest::set(w, "Text结束杆号", "8");
    SaveAndViewTest::choose(w, "Combo对象", "地线");
    SaveAndViewTest::set(w, "Text应力", "60");
    t.calculateNow(w);
    return w;
}

// Poles 1 .. 3 measured at 20000 N, through both presses.
calc::CalcWindow* arbitraryTension(SaveAndViewTest& t) {
    auto* w = t.opened<calc::l::ArbitraryTensionWindow>();
    if (!w) return nullptr;
    t.putWork(w->grid(), "档距", {{"1", "300", "0"}, {"2", "400", "30"}, {"3", "500", "50"}});
    SaveAndViewTest::set(w, "Text开始杆号", "1");
    SaveAndViewTest::set(w, "Text结束杆号", "3");
    w->Cmd计算_Click();
    SaveAndViewTest::set(w, "Text张力", "20000");
    w->wireList()->choose("中导线");
    length_adjustment::SetBoxes(w, length_adjustment::StressTable);
    w->Cmd计算_Click();
    t.flush();
    return w;
}

// Two sections over five poles, through both presses.
calc::CalcWindow* multiSection(SaveAndViewTest& t) {
    auto* w = t.opened<calc::l::MultiSectionWindow>();
    if (!w) return nullptr;
    t.putWork(w->grid(), "档距",
              {{"1", "300", "0"}, {"2", "400", "40"}, {"3", "350", "0"}, {"4", "250", "20"}, {"5", "", ""}});
    SaveAndViewTest::set(w, "Text开始杆号", "1");
    SaveAndViewTest::set(w, "Text结束杆号1", "3");
    SaveAndViewTest::set(w, "Text结束杆号2", "5");
    w->Cmd计算_Click();
    const std::pair<const char*, const char*> stresses[] = {
        {"Text高温对应力1", "40"}, {"Text低温对应力1", "60"}, {"Text高温对应力2", "42"},
        {"Text低温对应力2", "63"}, {"Text高温对应力全", "41"}, {"Text低温对应力全", "61"}};
    for (const auto& [name, value] : stresses) SaveAndViewTest::set(w, name, value);
    w->wireList()->choose("左导线");
    w->Cmd计算_Click();
    t.flush();
    return w;
}

// The first span of the section 1 .. 3.
calc::CalcWindow* sagAdjustment(SaveAndViewTest& t) {
    auto* w = t.opened<calc::l::SagAdjustmentWindow>();
    if (!w) return nullptr;
    t.putWork(w->grid(), "档距", {{"1", "300", "0"}, {"2", "400", "40"}, {"3", "", ""}});
    SaveAndViewTest::set(w, "Text开始杆号", "1");
    SaveAndViewTest::set(w, "Text结束杆号", "3");
    SaveAndViewTest::set(w, "Text观测杆号", "1");
    SaveAndViewTest::set(w, "Text被测杆号", "2");
    w->wireList()->choose("中导线");
    SaveAndViewTest::set(w, "Text规定弧垂", "6.0");
    SaveAndViewTest::set(w, "Text复测弧垂", "5.8");
    w->Cmd计算_Click();
    t.flush();
    return w;
}

// Seven towers tightened in two stages, both steps calculated.
calc::CalcWindow* sectionalTightening(SaveAndViewTest& t) {
    auto* w = t.opened<calc::l::SectionalTighteningWindow>();
    if (!w) return nullptr;
    t.putWork(w->grid(), "档距",
              {{"1", "300", "10"}, {"2", "320", "0"}, {"3", "280", "15"}, {"4", "350", "5"}, {"5", "310", "0"},
               {"6", "290", "20"}, {"7", "400", "30"}, {"8", "", ""}});
    SaveAndViewTest::click(w, "Option_段数(1)");
    SaveAndViewTest::choose(w, "Combo对象", "导线");
    w->findChild<QComboBox*>("Combo膨胀")->setEditText("0.0000196");
    const std::pair<const char*, const char*> stages[] = {
        {"Text开始杆号", "1"}, {"Text结束杆号1", "4"}, {"Text结束杆号2", "7"}, {"Text结束杆号段", "6"}};
    for (const auto& [name, value] : stages) SaveAndViewTest::set(w, name, value);
    w->Cmd计算_Click();
    const std::pair<const char*, const char*> stresses[] = {
        {"Text温度1", "10"}, {"Text温度2", "20"}, {"Text应力段1", "60"}, {"Text应力段2", "56.3"}};
    for (const auto& [name, value] : stresses) SaveAndViewTest::set(w, name, value);
    w->Cmd计算_Click();
    t.flush();
    return w;
}

// The conductor observed in span 2 – 3 of section 1 – 4 by the unequal-length method.
calc::CalcWindow* crossingClearance(SaveAndViewTest& t) {
    auto* w = t.opened<calc::n::CrossingClearanceWindow>();
    if (!w) return nullptr;
    t.putWork(w->grid(), "档距", {{"1", "300", "10"}, {"2", "400", "20"}, {"3", "350", "5"}, {"4", "0", "0"}});
    const std::pair<const char*, const char*> boxes[] = {
        {"Text开始杆号", "1"}, {"Text结束杆号", "4"}, {"Text观测杆号", "2"}, {"Text被测杆号", "3"},
        {"Text异长法a", "9"},  {"Text异长法b", "16"}, {"Text温度", "20"},    {"Text距离x", "150"},
        {"Text视距", "100"}};
    for (const auto& [name, value] : boxes) SaveAndViewTest::set(w, name, value);
    SaveAndViewTest::choose(w, "Combo高低", "较低");
    w->findChild<QComboBox*>("Combo膨胀")->setEditText("0.0000193");
    w->findChild<QComboBox*>("Combo蠕变")->setCurrentIndex(0);
    w->findChild<ui::MaskedAngleBox*>("MaskEdBox_θ1")->setFullText("+10°00′00″");
    w->findChild<ui::MaskedAngleBox*>("MaskEdBox_θ2")->setFullText("+02°00′00″");
    t.calculateNow(w);
    return w;
}

// The conductor w = 10 N/m, A = 400 mm², E = 60000 MPa; the site temperatures from -10 ℃ are
// worked at -15 ℃ on; the design table's temperatures are -10 and 40 ℃.
StoredRecord multiSectionData() {
    StoredRecord r = length_adjustment::CommonData();
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"现场最低温度(℃)", "-10"}, {"降温补偿度数(℃)", "5"}, {"计算次数", "4"},
             {"较低温度(℃)", "-10"}, {"较高温度(℃)", "40"}})
        r[name] = value;
    return r;
}

const AttachedCase Cases[] = {
    {"D3", "FormD3", "D3装配线长", "装配线测量", "Report装配线测量", 2, {}, assembledLine},
    {"F1", "FormF1", "F1运输量", "运距", "Report运距", 2, {}, haulage},
    {"F2", "FormF2", "F2环状索道", "环状索道", "Report环状索道", 6, {}, loopCableway},
    {"G12", "FormG12", "G12回弹仪", "回弹仪表", "Report回弹仪表", 1, {}, reboundHammer},
    {"I9", "FormI9", "I9内抱杆", "内抱杆表", "Report内抱杆表", 2, {}, innerSuspendedPole},
    {"I10", "FormI10", "I10外拉线小抱杆", "小抱杆", "Report小抱杆", 2, {}, guyedSmallPole},
    {"I17", "FormI17", "I17无拉线小抱杆", "无拉线小抱杆", "Report无拉线小抱杆", 2, {}, unguyedSmallPole},
    {"I18", "FormI18", "I18外拉线内抱杆", "外拉线内抱杆", "Report外拉线内抱杆", 3, {}, outerGuyedPole},
    {"J1", "FormJ1", "J1展放导线", "展放档距", "Report展放档距", 19, {}, tensionStringing},
    {"J2", "FormJ2", "J2多次紧线", "档距", "Report档距", 8, {}, sectionalTightening},
    {"J3", "FormJ3", "J3配线计算", "线盘档距", "Report线盘档距", 4,
     {{"地线型号", "GJ-50"}, {"地线每米自重(N)", "5"}, {"地线截面积(mm2)", "50"}, {"地线弹性模量(MPa)", "180000"},
      {"导线型号", "LGJ-95/15"}, {"导线每米自重(N)", "10"}, {"导线截面积(mm2)", "100"},
      {"导线弹性模量(MPa)", "50000"}},
     reelLayout},
    {"K9", "FormK9", "K9倾斜档", "连倾档距", "Report连倾档距", 6, {}, inclinedSag},
    {"L1", "FormL1", "L1线长计算", "档距", "Report档距", 4, {}, lineLength},
    {"L2", "FormL2", "L2任意应力张紧", "档距", "Report档距", 3, length_adjustment::CommonData(),
     arbitraryTension},
    {"L4", "FormL4", "L4多段张紧", "档距", "Report档距", 5, multiSectionData(),
     multiSection},
    {"L5", "FormL5", "L5调弛度", "档距", "Report档距", 3,
     {{"地线型号", "GJ-35"}, {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
      {"地线弹性模量(MPa)", "181400"}, {"导线型号", "样线"}, {"导线每米自重(N)", "15"}, {"导线截面积(mm2)", "400"},
      {"导线弹性模量(MPa)", "70000"}},
     sagAdjustment},
    {"N1", "FormN1", "N1交叉跨越", "档距", "Report档距", 4,
     {{"地线型号", "GJ-50"}, {"地线每米自重(N)", "4"}, {"地线截面积(mm2)", "49"}, {"地线弹性模量(MPa)", "181000"},
      {"导线型号", "LGJ-400/35"}, {"导线每米自重(N)", "15"}, {"导线截面积(mm2)", "425"},
      {"导线弹性模量(MPa)", "69000"}},
     crossingClearance},
};

INSTANTIATE_TEST_SUITE_P(AttachedTypes, SaveAndViewTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<AttachedCase>& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace kesta::test

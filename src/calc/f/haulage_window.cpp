/*
 * Runs the FormF1 window over four document work tables: grids edit the tables, the calculation
 * reads them back, and a second page shows the totals and the towers. An edit in a grid, or a
 * rewrite on leaving it, clears the results. A calculation passes its outcome to the list first,
 * then either stops with a message on the grid concerned or fills the thirteen boxes and turns the
 * page. Saving pairs list items with haulage rows by position, so both must keep the same order.
 * Several arrays are matched by index alone: Grids with grids_, and Boxes with boxes_ and the
 * texts in compute.
 */
#include "calc/f/haulage_window.h"

#include <QBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QShowEvent>
#include <stdexcept>

#include "calc/f/f_windows_haulage.h"
#include "calc/framework/list_columns.h"
#include "calc/framework/qt_text.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/ui/data_grid.h"
#include "schema/haulage_tables.h"
#include "session/app_state.h"

namespace kesta::calc::f {

namespace hl = haulage;

namespace {

// Goes into the name of the attached table, in saving and in loading alike; if the two differed, a
// stored record would not find its towers again.
const char* const Key = "F1";
const char* const HaulageTable = "运距";

// The four grids in the order of their names, each over its work table.
struct GridDef {
    const char* name;
    const char* table;
    // Selects the group of numbered record fields; writeFields and prefill must use the same text,
    // or a reload reads other fields than the save wrote.
    const char* kind;  // of the record's numbered fields; "" for the haulage table
    QString caption;
    int rowLimit;
};
// Entry 0 is the haulage table and entries 1 to 3 are the weight tables. readTables, writeFields
// and prefill reach the weight tables by these positions, so a new order here has to be followed
// there.
const GridDef Grids[4] = {
    {"DBGrid", HaulageTable, "", "运输情况表 ( 运距:km )" + QString(60, ' ') + "杆塔数最多为200", hl::MaxTowers},
    {"DBGrid1", "基础重量", "基础", "基础重量表" + QString(12, ' ') + "最多30种", hl::MaxTypes},
    {"DBGrid2", "杆塔重量", "杆塔", "杆塔重量表" + QString(12, ' ') + "最多30种", hl::MaxTypes},
    {"DBGrid3", "绝缘子重量", "绝缘子", "绝缘子重量表" + QString(10, ' ') + "最多30种", hl::MaxTypes},
};
// The tables in the order the window empties them.
const int EmptyingOrder[4] = {1, 0, 2, 3};

// The result boxes in the order of the record: box, label, field.
struct BoxDef {
    const char* name;
    const char* label;
    const char* field;
};
const BoxDef Boxes[13] = {
    {"Text_基础m", "基础总运输吨公里数:", "基础总运输吨公里数"},
    {"Text_基础Q", "基础总运输量(吨):", "基础总运输量(吨)"},
    {"Text_杆塔m", "杆塔总运输吨公里数:", "杆塔总运输吨公里数"},
    {"Text_杆塔Q", "杆塔总运输量(吨):", "杆塔总运输量(吨)"},
    {"Text_串m", "绝缘子总运输吨公里数:", "绝缘子总运输吨公里数"},
    {"Text_串Q", "绝缘子总运输量(吨):", "绝缘子总运输量(吨)"},
    {"Text_线m", "导地线总运输吨公里数:", "导地线总运输吨公里数"},
    {"Text_线Q", "导地线总运输量(吨):", "导地线总运输量(吨)"},
    {"Text_其它m", "其它总运输吨公里数:", "其它总运输吨公里数"},
    {"Text_其它Q", "其它总运输量(吨):", "其它总运输量(吨)"},
    {"Text_M", "总运输吨公里数 M:", "总运输吨公里数 M(吨km)"},
    {"Text_Q", "总运输量 Q(吨):", "总运输量 Q(吨)"},
    {"Text_R", "平均运输半径 R(km):", "平均运输半径 R(km)"},
};

// Null stays apart from the empty text, because the calculation treats a Null distance or weight
// as a run-time failure.
hl::Cell cellOf(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toText();
}

db::Value valueOf(const hl::Cell& c) { return c ? db::Value(*c) : db::Value(); }

std::vector<hl::Cell> rowCells(const db::Recordset& rs) {
    std::vector<hl::Cell> cells;
    for (int c = 0; c < rs.fieldCount(); ++c) cells.push_back(cellOf(rs.value(c)));
    return cells;
}

// The cells are taken by position, so the field order of the table is part of the contract. A row
// with fewer than ten fields is padded with cells that hold no value instead of being read past
// its end.
hl::HaulageRow haulageRow(const std::vector<hl::Cell>& c) {
    const auto at = [&](std::size_t i) { return i < c.size() ? c[i] : hl::Cell(); };
    return hl::HaulageRow{at(0), {at(1), at(2), at(3), at(4)}, at(5), at(6), at(7), at(8), at(9)};
}

// The inverse of haulageRow: ten cells in field order. The two total columns that follow in the
// table are left out, which keeps normaliseGrid from writing to them.
std::vector<hl::Cell> cellsOf(const hl::HaulageRow& r) {
    return {r.tower,      r.distances[0], r.distances[1], r.distances[2], r.distances[3],
            r.foundation, r.towerType,    r.insulator,    r.wire,         r.other};
}

}  // namespace

HaulageWindow::HaulageWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s;
          s.name = "FormF1";
          s.designCaption = "原材料总运输量及运输半径计算";
          s.helpContextId = HelpContextId;
          s.hasTrace = true;
          return s;
      }()) {}

// Returns null for a name that none of the four grids bears; compute hands that null on as the
// focus of its message.
ui::DataGrid* HaulageWindow::grid(const QString& name) const {
    for (ui::DataGrid* g : grids_)
        if (g && g->objectName() == name) return g;
    return nullptr;
}

// Builds both pages and the commands, then empties the work tables and only afterwards refreshes
// the grids, so that they open without rows from earlier use.
void HaulageWindow::setupOwn() {
    // The two pages, on the same place; one shown at a time.
    for (QWidget** page : {&page1_, &page2_}) {
        *page = new QWidget(this);
        (*page)->setGeometry(8, 8, 620, 556);
    }
    page1_->setObjectName("Picture1");
    page2_->setObjectName("Picture2");
    addPage(page1_);
    addPage(page2_);

    // ---- the input page: the towers above, the three weight tables below -----------------------
    const QRect places[4] = {{0, 0, 620, 300}, {0, 308, 200, 248}, {210, 308, 200, 248}, {420, 308, 200, 248}};
    for (int i = 0; i < 4; ++i) {
        const GridDef& d = Grids[i];
        auto* g = new ui::DataGrid(page1_);
        g->setObjectName(d.name);
        g->setCaption(d.caption);
        g->setGeometry(places[i]);
        if (state_.DocumentDatabase) g->bind(state_.DocumentDatabase.get(), d.table);
        const int limit = d.rowLimit;
        g->beforeInsert = [this, table = std::string(d.table), limit](bool& cancel) {
            try {
                // Asked before the new row exists, so a full table is one that already has limit
                // rows: with a limit of 30, 29 rows let the 30th in (29 > 29 is false) and 30 rows
                // refuse the next. A count that throws refuses the row as well.
                cancel = state_.DocumentDatabase->rowCount(table) > limit - 1;
            } catch (const std::exception&) {
                cancel = true;
            }
        };
        // Every change in any of the four grids takes the results away.
        connect(g, &ui::DataGrid::changed, this, [this] { Clear(); });
        connect(g, &ui::DataGrid::lostFocus, this, [this, g] { normaliseGrid(g); });
        addTabStop(g);
        grids_[static_cast<std::size_t>(i)] = g;
    }

    // ---- the result page: the totals on the left, the towers on the right --------------------------
    for (int i = 0; i < 13; ++i) {
        // Adding 5 to the pointer skips the prefix "Text_", so "Text_基础m" gives the label name
        // "Label_基础m". Each box name must therefore keep that prefix.
        QLabel* l = addLabel(Boxes[i].label, QStringLiteral("Label_%1").arg(Boxes[i].name + 5));
        l->setParent(page2_);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(0, 8 + i * 32, 150, 24);
        QLineEdit* box = addResult(Boxes[i].name);
        box->setParent(page2_);
        box->setGeometry(154, 8 + i * 32, 100, 24);
        // Appended in the order of Boxes; compute and writeFields index both with the same i.
        boxes_.push_back(box);
    }
    list_ = new QTreeWidget(page2_);
    list_->setObjectName("List1");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
    list_->setGeometry(266, 0, 354, 556);
    // From the results Tab goes on to the saves.
    addTabStop(list_);
    placeBeforeCommands(page2_);

    // ---- the commands: "<< 上一步" where "进行计算 >>" stands ------------------------------------------
    placeCommands(636 * TwipsPerPixel, 8 * TwipsPerPixel);
    calculateButton()->setText("进行计算 >>");
    back_ = new QPushButton("<< 上一步", commandPanel());
    back_->setObjectName("Cmd_上一步");
    back_->setMinimumHeight(calculateButton()->minimumHeight());
    // Index 1 puts the button second in the column, next to the calculate button it alternates
    // with: the page functions show one of them and hide the other.
    if (auto* column = qobject_cast<QBoxLayout*>(commandPanel()->layout())) column->insertWidget(1, back_);
    connectButton(back_, [this] { Cmd_上一步_Click(); });
    addTrailingTabStop(back_);

    showInputPage();
    tryStep([&] { emptyTables(); });
    for (ui::DataGrid* g : grids_) tryStep([&] { g->refresh(); });
    layOutColumns();
}

void HaulageWindow::layOutColumns() {
    // Only the ten columns of the towers are shown; the totals are the save's.
    ui::DataGrid* towers = haulageGrid();
    // Columns 0 to 9 are the ones haulageRow reads; columns from 10 on stay in the table but out
    // of sight.
    for (int c = 0; c < towers->columnCount(); ++c) towers->setColumnHidden(c, c >= 10);
    towers->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < 10 && c < towers->columnCount(); ++c)
        setColumnWidthTwips(towers->horizontalHeader(), c, c == 0 ? 900 : 780);
    // The code and the tonnes side by side in a weight grid.
    for (std::size_t k = 1; k < 4; ++k)
        if (grids_[k]->columnCount() > 0) setColumnWidthTwips(grids_[k]->horizontalHeader(), 0, 1050);
}

void HaulageWindow::emptyTables() {
    // Without a document there is nothing to empty, which also makes this harmless when the window
    // closes after the document has gone.
    if (!state_.DocumentDatabase) return;
    for (int i : EmptyingOrder) tryStep([&] { common::EmptyWorkTable(*state_.DocumentDatabase, Grids[i].table); });
}

// Only visibility changes here. The results stay in the boxes and the list until a grid changes,
// so going back merely to look loses nothing.
void HaulageWindow::showInputPage() {
    page1_->show();
    page2_->hide();
    back_->hide();
    calculateButton()->show();
}

void HaulageWindow::showResultPage() {
    page2_->show();
    page1_->hide();
    back_->show();
    calculateButton()->hide();
    // Saving is enabled here because this page is reached only after compute has run to its end.
    enableSave(true);
}

void HaulageWindow::Cmd_上一步_Click() { showInputPage(); }

void HaulageWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Leaving early then keeps the user's current cell in each grid.
    if (event->spontaneous()) return;
    // Activated: every grid re-reads its table and stands on its last row.
    for (ui::DataGrid* g : grids_) tryStep([&] { g->refresh(); });
    layOutColumns();
    for (ui::DataGrid* g : grids_)
        if (g->dataRows() > 0) g->setCurrentCell(g->dataRows() - 1, std::max(0, g->currentColumn()));
}

// ---- leaving a grid ------------------------------------------------------------------------------

void HaulageWindow::normaliseGrid(ui::DataGrid* g) {
    // Rewrites the whole table in its normalised form through a recordset, not through the grid's
    // cells, so the grid has to be refreshed afterwards to show the new values.
    if (!state_.DocumentDatabase) return;
    const bool towers = g == haulageGrid();
    bool changed = false;
    tryStep([&] {
        auto rs = state_.DocumentDatabase->openRecordset(g->table());
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const std::vector<hl::Cell> before = rowCells(*rs);
            std::vector<hl::Cell> after;
            if (towers) {
                after = cellsOf(hl::Normalised(haulageRow(before)));
            } else {
                const hl::WeightRow w = hl::Normalised(
                    hl::WeightRow{before.empty() ? hl::Cell() : before[0], before.size() < 2 ? hl::Cell() : before[1]});
                after = {w.code, w.weight};
            }
            rs->edit();
            // The shorter of the two rows sets the bound. For the haulage table that is ten cells
            // at most, so stored totals in later columns keep their values.
            for (std::size_t c = 0; c < after.size() && c < before.size(); ++c) {
                // Null and the empty text compare as different, so a Null cell that becomes empty
                // text also counts as a change and takes the results away.
                if (after[c] != before[c]) changed = true;
                rs->setValue(static_cast<int>(c), valueOf(after[c]));
            }
            rs->update();
        }
    });
    // A value that leaving the grid rewrote is a new input: the results of the old one go.
    if (changed) Clear();
    // Read before the refresh, so that the cursor can return to the same column. With no current
    // cell the column is -1, and max turns that into the first column.
    const int column = std::max(0, g->currentColumn());
    tryStep([&] { g->refresh(); });
    if (g->dataRows() > 0) g->setCurrentCell(0, column);
}

// ---- the calculation -------------------------------------------------------------------------------

hl::Tables HaulageWindow::readTables() const {
    // Rows are collected in recordset order and none is skipped. The row number of a failure and
    // the position of a result item both refer to this order.
    hl::Tables t;
    db::Database& database = *state_.DocumentDatabase;
    {
        auto rs = database.openRecordset(HaulageTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) t.haulage.push_back(haulageRow(rowCells(*rs)));
    }
    // In the order of Grids[1] to Grids[3], hence the k + 1 below; a swap would give the
    // calculation the weights of another type.
    std::vector<hl::WeightRow>* weights[3] = {&t.foundations, &t.towers, &t.insulators};
    for (int k = 0; k < 3; ++k) {
        auto rs = database.openRecordset(Grids[k + 1].table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            weights[k]->push_back(hl::WeightRow{cellOf(rs->value(0)), cellOf(rs->value(1))});
    }
    return t;
}

void HaulageWindow::Cmd计算_Click() {
    // Reset before each run. Only the last statement of compute sets it, so a check that fails or
    // an exception leaves the input page showing.
    succeeded_ = false;
    CalcWindow::Cmd计算_Click();
    if (succeeded_) showResultPage();
}

void HaulageWindow::compute() {
    if (!state_.DocumentDatabase) throw std::runtime_error("no document");
    const hl::Outcome out = hl::Calculate(readTables());
    // Handled before the failures: when a tower fails during the calculation itself, the list
    // still receives the towers before it. When a table check fails, the list is left as it was.
    if (out.listRebuilt) {
        list_->clear();
        setListColumns(list_, {"杆塔号", "总运距(km)", "总运量(吨)"}, {1000, 2100, 2100});
        for (const hl::Item& item : out.items) {
            auto* line = new QTreeWidgetItem(list_);
            line->setText(0, q(item.tower));
            line->setText(1, q(item.distance));
            line->setText(2, q(item.tonnage));
        }
    }
    // Rows in the outcome count from 1 and grid rows from 0, so failing row 3 selects grid row 2;
    // row 0 means no particular row and moves nothing. The throw leaves before any result box is
    // written.
    if (out.failure) {
        const CalcFailure& f = *out.failure;
        ui::DataGrid* g = grid(q(f.focus));
        // The failing row stays the grid's current row.
        if (g && f.row > 0 && f.row <= g->dataRows()) g->setCurrentCell(f.row - 1, std::max(0, g->currentColumn()));
        throw CalcStop{q(f.message), q(f.title), f.style, g};
    }
    // The outcome reports arithmetic faults as a flag; here the flag becomes an exception again,
    // so that the caller sees the same kind of error as from calculations that throw.
    if (out.runtimeFailure) throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "haulage");
    const hl::Boxes& b = out.boxes;
    // Must follow the order of Boxes exactly, with the tonne-kilometres before the tonnage in each
    // class: index 0 is 基础m for "Text_基础m" and index 1 is 基础Q for "Text_基础Q".
    const std::string* texts[13] = {&b.基础m, &b.基础Q, &b.杆塔m, &b.杆塔Q, &b.串m, &b.串Q, &b.线m,
                                    &b.线Q,   &b.其它m, &b.其它Q, &b.M,     &b.Q,    &b.R};
    for (std::size_t i = 0; i < 13; ++i) boxes_[i]->setText(q(*texts[i]));
    if (haulageGrid()->dataRows() > 0) haulageGrid()->setCurrentCell(0, std::max(0, haulageGrid()->currentColumn()));
    // The trace holds no values: two line ends.
    AppendLineBreak();
    AppendLineBreak();
    succeeded_ = true;
}

void HaulageWindow::clearOwn() {
    // The grids' change signal is connected to Clear before setupOwn creates the list, so this can
    // be reached while list_ is still null.
    if (!list_) return;
    list_->clear();
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
}

// ---- the record ---------------------------------------------------------------------------------------

void HaulageWindow::writeFields(db::Recordset& rs) {
    // Stores the texts as displayed, not the unrounded totals behind them.
    for (std::size_t i = 0; i < 13; ++i) putText(rs, Boxes[i].field, boxes_[i]->text());
    for (int k = 1; k <= 3; ++k) {
        const std::string kind = Grids[k].kind;
        auto rows = state_.DocumentDatabase->openRecordset(Grids[k].table);
        int i = 0;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            ++i;
            for (int c = 0; c < 2; ++c) {
                const db::Value v = rows->value(c);
                // A Null cell in an existing row is stored as empty text, because a Null code is
                // the mark of an unused number: prefill skips those and would otherwise drop the
                // row.
                rs.setValue(c == 0 ? schema::typeCodeField(kind, i) : schema::typeWeightField(kind, i),
                            db::Value(v.isNull() ? std::string() : v.toText()));
            }
        }
        // Continues after the last row used and sets the remaining numbers to Null. With 3 types,
        // 1 to 3 are filled and 4 to 30 cleared, so rewriting a record that had more types leaves
        // none of the old ones behind.
        for (++i; i <= hl::MaxTypes; ++i) {
            rs.setValue(schema::typeCodeField(kind, i), db::Value());
            rs.setValue(schema::typeWeightField(kind, i), db::Value());
        }
    }
}

// The towers' totals from the list into "运距", then the record's copy of it: in the save's
// transaction, so that the record, the totals and the attached table are stored together or
// not at all.
void HaulageWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    {
        // The inner block ends this recordset before the table is copied, and the totals are
        // written first, so the attached copy includes them.
        auto rs = database.openRecordset(HaulageTable);
        int i = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++i) {
            QTreeWidgetItem* item = list_->topLevelItem(i);
            // Each haulage row needs its own list item. The exception abandons the save rather
            // than storing a tower without its totals.
            if (!item) throw std::runtime_error("结果少于杆塔行数");
            rs->edit();
            rs->setValue("总运距(km)", db::Value(s8(item->text(1))));
            rs->setValue("总运量(吨)", db::Value(s8(item->text(2))));
            rs->update();
        }
    }
    const std::string name = common::AttachedTableName(Key, HaulageTable, sequenceNo);
    common::CreateTableLike(database, HaulageTable, name);
    common::CopyTableRows(database, HaulageTable, name);
}

void HaulageWindow::prefill(db::Recordset& rs) {
    if (!state_.DocumentDatabase) return;
    db::Database& database = *state_.DocumentDatabase;
    // The towers from the record's attached table (none: an empty haulage table).
    tryStep([&] {
        const db::Value seq = rs.value("序号");
        const std::string name = common::AttachedTableName(Key, HaulageTable, seq.isNull() ? 0 : static_cast<long>(seq.toInt()));
        // Copies in the opposite direction to saveMore: from the attached table into the work
        // table.
        if (!name.empty() && database.hasTable(name)) common::CopyTableRows(database, name, HaulageTable);
    });
    // The weight tables from the numbered fields; a number without a code is skipped.
    for (int k = 1; k <= 3; ++k)
        tryStep([&] {
            const std::string kind = Grids[k].kind;
            auto rows = database.openRecordset(Grids[k].table);
            for (int i = 1; i <= hl::MaxTypes; ++i) {
                const db::Value code = rs.value(schema::typeCodeField(kind, i));
                if (code.isNull()) continue;
                const db::Value weight = rs.value(schema::typeWeightField(kind, i));
                // Rows are appended, so the weight tables must be empty beforehand, as setupOwn
                // leaves them. Skipped numbers close up: codes in 1 and 3 become the first and
                // second rows.
                rows->addNew();
                rows->setValue(0, db::Value(code.toText()));
                rows->setValue(1, db::Value(weight.isNull() ? std::string() : weight.toText()));
                rows->update();
            }
        });
}

void HaulageWindow::unloadOwn() { tryStep([&] { emptyTables(); }); }

// The name given here is the same as the window's own name in its WindowSpec.
void registerHaulageWindow() { registerCalcWindow("FormF1", calcWindowFactory<HaulageWindow>()); }

}  // namespace kesta::calc::f

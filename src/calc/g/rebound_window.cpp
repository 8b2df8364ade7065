/*
 * Lets the user enter rebound readings in a grid bound to a work table of the document, and shows
 * and saves the strengths computed from them. The validate step reads the work table and runs the
 * whole calculation, keeping the outcome in pending_; compute only displays that outcome, so it
 * must follow a successful validate. Saving takes the results from the list and the boxes, then
 * copies the work table to a table belonging to the record, and prefill copies it back. The work
 * table is shared scratch space, emptied when the window is set up and when it is unloaded.
 */
#include "calc/g/rebound_window.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QShowEvent>

#include "calc/framework/list_columns.h"
#include "calc/framework/qt_text.h"
#include "calc/g/g_windows_concrete.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace rb = rebound;

namespace {

const char* const WorkTable = "回弹仪表";
const char* const Key = "G12";

// Keeps Null apart from empty text, because the calculation treats the two differently.
std::optional<std::string> textOf(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toText();
}

}  // namespace

ReboundHammerWindow::ReboundHammerWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = tracedWindowSpec("FormG12", "回弹仪测定混凝土强度计算", 595);
          s.runtimeErrorText = "数据有误,无法继续!";
          return s;
      }()) {}

void ReboundHammerWindow::setupOwn() {
    const auto at = placePixels;
    placeCommands(8 * TwipsPerPixel, 10 * TwipsPerPixel);
    // The identifier on top; the command panel goes to the lower right.
    const auto frame = [this](const QString& title, const QString& name, int x, int y, int w, int h) {
        placeFrame(this, title, name, x, y, w, h);
    };
    frame("回弹仪检测方向", "Frame回弹方向", 180, 2, 200, 44);
    // The button captions are the very constants that TrimmedMean compares with, and a click
    // stores the caption itself. Changing the text in one place only would silently drop the
    // correction.
    direction_ = addOptions("Option_回弹方向", {rb::Horizontal, rb::Downwards},
                            [this](int i) { TestDirection = direction_->button(i)->text(); });
    at(direction_->button(1), 192, 20, 70, 22);
    at(direction_->button(2), 272, 20, 100, 22);
    frame("检测表面位置", "Frame测面位置", 390, 2, 200, 44);
    surface_ = addOptions("Option_测面位置", {rb::SideFace, rb::TopSurface},
                          [this](int i) { TestSurface = surface_->button(i)->text(); });
    at(surface_->button(1), 402, 20, 70, 22);
    at(surface_->button(2), 482, 20, 100, 22);

    grid_ = new ui::DataGrid(this);
    grid_->setObjectName("DBGrid");
    grid_->setCaption("回弹值 Rm");
    grid_->setFont(QFont("宋体"));
    at(grid_, 8, 52, 782, 250);
    addTabStop(grid_);
    grid_->beforeInsert = [this](bool& cancel) {
        // At most 100 zones.
        try {
            // With 99 rows the hundredth may still be added; with 100 the insertion is cancelled.
            // A count that fails cancels it too.
            cancel = state_.DocumentDatabase->rowCount(WorkTable) > rb::MaxZones - 1;
        } catch (...) {
            cancel = true;
        }
    };
    // An edit makes the shown results out of date, so they are cleared at once.
    connect(grid_, &ui::DataGrid::changed, this, [this] { Clear(); });
    connect(grid_, &ui::DataGrid::lostFocus, this, [this] { DBGrid_LostFocus(); });

    list_ = new QTreeWidget(this);
    list_->setObjectName("List1");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
    list_->header()->setStretchLastSection(false);
    at(list_, 8, 310, 310, 254);
    addTrailingTabStop(list_);

    const auto result = [&](const QString& caption, const QString& labelName, const QString& name, int y) {
        at(addLabel(caption, labelName), 330, y + 2, 200, 22);
        QLineEdit* box = addResult(name);
        at(box, 530, y, 70, 24);
        return box;
    };
    mean_ = result("混凝土强度平均值 f平均(MPa):", "Label12", "Text_f平均", 320);
    deviation_ = result("混凝土强度标准差 S标准差(MPa):", "Label20", "Text_S标准差", 352);
    estimate_ = result("混凝土强度推定值 f推定(MPa):", "Label2", "Text_f推定", 384);
    at(commandPanel(), 620, 310, 160, 260);
    identifierLabel()->setObjectName("Label1");
    at(identifierLabel(), 8, 14, 50, 22);
    at(identifierBox(), 58, 12, 112, 24);

    // The grid over the emptied work table.
    tryStep([&] { grid_->bind(state_.DocumentDatabase.get(), WorkTable); });
    // Rows left from earlier use must go before refreshGrid shows the table. Each step has its own
    // tryStep, so that a failure in one does not keep the next from running.
    tryStep([&] { emptyWorkTable(); });
    tryStep([&] { refreshGrid(); });
}

void ReboundHammerWindow::emptyWorkTable() {
    if (state_.DocumentDatabase) common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable);
}

void ReboundHammerWindow::refreshGrid() {
    grid_->refresh();
    QHeaderView* header = grid_->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c = 0; c < grid_->columnCount(); ++c) {
        // The mean and strength columns stay hidden: they hold results that saveMore fills in, not
        // input.
        grid_->setColumnHidden(c, c > rb::ColumnDepth);
        setColumnWidthTwips(header, c, c == 0 ? 600 : c == rb::ColumnDepth ? 1500 : 510);
    }
}

void ReboundHammerWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; the reload and the jump to the first row are for shows made by the program.
    if (event->spontaneous() || !grid_) return;
    // Activated: the work table as it stands, from its first row.
    tryStep([&] {
        refreshGrid();
        if (grid_->dataRows() > 0) grid_->setCurrentCell(0, rb::ColumnZone);
    });
}

// Rewrites the input fields of every row in normalised form, leaving the two result columns alone.
// Null is written as empty text, which matters for readings and depth: Calculate answers an empty
// one with a message naming the cell, but a Null one with a run-time failure.
void ReboundHammerWindow::DBGrid_LostFocus() {
    if (!state_.DocumentDatabase) return;
    tryStep([&] {
        auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            rs->edit();
            for (int k = 0; k <= rb::ColumnDepth; ++k) rs->setValue(k, db::Value(rb::NormalisedCell(textOf(rs->value(k)))));
            rs->update();
        }
    });
    // Kept apart from the loop above, so the grid shows what was written even if a row failed.
    tryStep([&] { refreshGrid(); });
}

// Fields are read by position: 0 the zone number, 1 to 16 the readings, 17 the depth. The rows
// keep the order of the recordset, which lets validate turn a refusal's row into a grid row.
std::vector<rb::ZoneRow> ReboundHammerWindow::workRows() const {
    std::vector<rb::ZoneRow> rows;
    auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        rb::ZoneRow row;
        row.zone = textOf(rs->value(rb::ColumnZone));
        for (int j = 1; j <= 16; ++j) row.readings[static_cast<std::size_t>(j - 1)] = textOf(rs->value(j));
        row.depth = textOf(rs->value(rb::ColumnDepth));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Only failures of the checks are dealt with here. If a zone fails later, this still returns true
// and compute reports the failure after listing the zones before it.
bool ReboundHammerWindow::validate() {
    // An earlier outcome must not survive a failed check.
    pending_ = {};
    if (!state_.DocumentDatabase) return false;
    rb::Outcome out =
        rb::Calculate(s8(TestDirection), s8(TestSurface), workRows(), rb::DocumentCells(*state_.DocumentDatabase));
    if (!out.checked) {
        if (out.runtimeFailure) throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "zones");
        // The refusal is set at this point: Calculate leaves the checks early only with a refusal
        // or a run-time failure, and the latter has just been thrown.
        const CalcFailure& f = *out.refusal;
        showMessage(this, q(f.message), q(f.title), f.style);
        if (f.focus == rb::GridName) {
            grid_->setFocus(Qt::OtherFocusReason);
            // Rows count from 1 in the refusal and from 0 in the grid. The message for an empty
            // table names the grid but no cell, hence the test.
            if (f.row > 0) grid_->setCurrentCell(f.row - 1, f.column);
        }
        return false;
    }
    pending_ = std::move(out);
    return true;
}

void ReboundHammerWindow::compute() {
    Clear();
    // The list has no columns after clearOwn, so they are set before any row is added.
    setListColumns(list_, {"测区", " R平均", "混凝土强度换算值 f(MPa)"}, {900, 1200, 2400});
    for (const rb::ZoneLine& z : pending_.zones) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, q(z.zone));
        item->setText(1, q(common::FormatPattern(z.R, "0.0")));
        item->setText(2, q(common::FormatPattern(z.f, "0.0")));
        for (const std::string& t : z.trace) AppendDebug(q(t));
        AppendLineBreak();
        AppendLineBreak();
    }
    // Thrown only after the loop, so that the zones finished before the failure stay visible with
    // their trace.
    if (pending_.runtimeFailure) throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "zone");
    if (pending_.refusal)
        throw CalcStop{q(pending_.refusal->message), q(pending_.refusal->title), pending_.refusal->style, nullptr};
    // Statistics exist only when every zone passed, which the two exits above make certain.
    const rb::Statistics& s = *pending_.statistics;
    mean_->setText(q(common::FormatPattern(s.mean, "0.0")));
    deviation_->setText(q(common::FormatPattern(s.deviation, "0.00")));
    // Too wide a spread puts "无" in place of the number, and writeFields saves that text as it
    // stands.
    estimate_->setText(s.estimated ? q(common::FormatPattern(s.estimate, "0.0")) : QString("无"));
}

void ReboundHammerWindow::clearOwn() {
    // The list may not exist yet if clearing is asked for before setupOwn has built it.
    if (!list_) return;
    list_->clear();
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
}

// Saves the texts as displayed, thus rounded. The field names must match those in prefill, which
// reads the same five back.
void ReboundHammerWindow::writeFields(db::Recordset& rs) {
    putText(rs, "回弹仪检测方向", TestDirection);
    putText(rs, "检测表面位置", TestSurface);
    putText(rs, "混凝土强度平均值 f平均(MPa)", mean_->text());
    putText(rs, "混凝土强度标准差 S标准差(MPa)", deviation_->text());
    putText(rs, "混凝土强度推定值 f推定(MPa)", estimate_->text());
}

// In the save's transaction: each zone's results into its work-table row, then the record's
// attached table made anew from the work table. A failure of any of it rolls the record back.
void ReboundHammerWindow::saveMore(db::Database& database, std::int32_t sequenceNo) {
    {
        auto rs = database.openRecordset(WorkTable);
        int i = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++i) {
            // List and table are matched by position alone: item i belongs to row i, because
            // compute added the items in the order in which workRows read the rows. With fewer
            // items than rows the save is given up rather than leaving a zone without results.
            const QTreeWidgetItem* item = list_->topLevelItem(i);
            if (!item) throw std::runtime_error("结果少于测区行数");
            rs->edit();
            rs->setValue(rb::ColumnMean, db::Value(s8(item->text(1))));
            rs->setValue(rb::ColumnStrength, db::Value(s8(item->text(2))));
            rs->update();
        }
    }
    // The results must be in the work table by now, as the copy takes its rows as they stand. The
    // inner block has already released the recordset.
    const std::string name = common::AttachedTableName(Key, WorkTable, sequenceNo);
    common::CreateTableLike(database, WorkTable, name);
    common::CopyTableRows(database, WorkTable, name);
}

void ReboundHammerWindow::prefill(db::Recordset& rs) {
    // The record's zones back into the work table (a missing table leaves the grid empty).
    tryStep([&] {
        const std::string name =
            common::AttachedTableName(Key, WorkTable, static_cast<long>(rs.value("序号").toInt()));
        // The reverse of the copy in saveMore; both build the table name from the same key and the
        // record's sequence number.
        if (!name.empty() && state_.DocumentDatabase) common::CopyTableRows(*state_.DocumentDatabase, name, WorkTable);
    });
    tryStep([&] {
        TestDirection = fieldText(rs, "回弹仪检测方向");
        direction_->choose(TestDirection);
    });
    tryStep([&] {
        TestSurface = fieldText(rs, "检测表面位置");
        surface_->choose(TestSurface);
    });
    tryStep([&] { mean_->setText(fieldText(rs, "混凝土强度平均值 f平均(MPa)")); });
    tryStep([&] { deviation_->setText(fieldText(rs, "混凝土强度标准差 S标准差(MPa)")); });
    tryStep([&] { estimate_->setText(fieldText(rs, "混凝土强度推定值 f推定(MPa)")); });
    // Comes last so that the grid shows the rows copied above.
    tryStep([&] { refreshGrid(); });
}

// The work table lives in the document itself, so rows left behind would stay there after the
// window is gone.
void ReboundHammerWindow::unloadOwn() { tryStep([&] { emptyWorkTable(); }); }

// The name must equal the one the constructor gives in its WindowSpec.
void registerReboundHammerWindow() { registerCalcWindow("FormG12", calcWindowFactory<ReboundHammerWindow>()); }

}  // namespace kesta::calc::g

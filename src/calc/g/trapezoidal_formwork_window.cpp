/*
 * Edits a list of foundations in a work table, computes its rows together and writes the table
 * back over the stored list. Opening copies the list into the work table and showing the window
 * reads it into the grid. A calculation runs in two steps: validate reads the rows, computes them
 * and parks the lines in pending_, then compute lists them and moves a complete run to results_.
 * The save matches results_ to the table rows by position alone, which is why a change in the grid
 * discards them. closing_ keeps the focus handler from writing once the close has begun.
 */
#include "calc/g/trapezoidal_formwork_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QShowEvent>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "calc/framework/list_columns.h"
#include "calc/g/g_windows_formwork.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "session/app_state.h"

namespace kesta::calc::g {

namespace fw = formwork;

namespace {

// The window edits rows in the second table; the first is read when the window opens and replaced
// by the save.
const char* const ListTable = "G11基础模板";
const char* const WorkTable = "基础模板";
// In the order of fw::Row::dims and of grid columns 3 to 7; the loops over k rely on entry k
// naming the field of dims[k].
const char* const DimensionFields[5] = {"基础顶面宽 a(m)", "基础底面宽 b(m)", "顶面内侧顶角偏移量 x(m)",
                                        "顶面内侧顶角偏移量 y(m)", "基础高度 H(m)"};
// In the order of fw::Panels, H1 to H4 and then L1 to L4, since the save writes panels[k] into
// field k.
const char* const ResultFields[8] = {"模板高度 H1(m)",   "模板高度 H2(m)",   "模板高度 H3(m)",   "模板高度 H4(m)",
                                     "模板斜边长 L1(m)", "模板斜边长 L2(m)", "模板斜边长 L3(m)", "模板斜边长 L4(m)"};

// Keeps Null apart from an empty text, because fw::Row marks a missing value by nullopt.
std::optional<std::string> textOf(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toText();
}

// Runs work in a transaction of its own, unless one is open already; a failure rolls it back.
void inTransaction(db::Database& database, const std::function<void()>& work) {
    // Inside an open transaction the work just joins it: commit and rollback stay with whoever
    // began it, and an exception passes through to there.
    if (database.inTransaction()) {
        work();
        return;
    }
    // Begun outside the try block, so a begin that fails has no rollback to run.
    database.beginTrans();
    try {
        work();
        database.commitTrans();
    } catch (...) {
        // A rollback without an open transaction could raise an error of its own and replace the
        // one being passed on.
        if (database.inTransaction()) database.rollback();
        throw;
    }
}

// The fixed sketch: one trapezoidal side in elevation above, the plan below with the top face
// inside the bottom face and the four corner edges; the inner corner is at the lower left.
class FormworkSketch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws with fixed pixel coordinates for the 264 by 344 area that setupOwn gives the sketch.
    // The letters are separate labels placed there in the same coordinates, so a line that moves
    // here needs its label moved too.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        const QColor ink = palette().color(QPalette::WindowText);
        const QPen body(ink, 1.4);
        const QPen thin(ink, 1);
        const QPen guide(QColor(110, 110, 110), 1, Qt::DashLine);
        // The flag is the direction of the dimension line, and the tick crosses it: a vertical
        // line gets a horizontal stroke of 8 pixels.
        const auto tick = [&p](QPointF at, bool vertical) {
            if (vertical)
                p.drawLine(at - QPointF(4, 0), at + QPointF(4, 0));
            else
                p.drawLine(at - QPointF(0, 4), at + QPointF(0, 4));
        };
        const auto dimension = [&](QPointF from, QPointF to) {
            p.setPen(thin);
            p.drawLine(from, to);
            // Exact comparison is enough because the callers pass the same x for both ends of a
            // vertical line.
            const bool vertical = from.x() == to.x();
            tick(from, vertical);
            tick(to, vertical);
        };

        // Elevation: the foot b wide, the top a wide and x in from the left, H high.
        const double footY = 112, topY = 34, left = 50, right = 190, topLeft = 75, topRight = 155;
        p.setPen(body);
        p.drawPolygon(QPolygonF({QPointF(left, footY), QPointF(topLeft, topY), QPointF(topRight, topY),
                                 QPointF(right, footY)}));
        p.setPen(guide);
        // The guides run to 126, two pixels past the dimension line at 124.
        p.drawLine(QPointF(topLeft, topY), QPointF(topLeft, footY + 14));
        p.drawLine(QPointF(topRight, topY), QPointF(topRight, footY + 14));
        p.drawLine(QPointF(topRight, topY), QPointF(222, topY));
        p.drawLine(QPointF(right, footY), QPointF(222, footY));
        // From 50 to 75 is x and from 75 to 155 is a; the remaining 35 pixels up to 190 carry no
        // dimension.
        dimension({left, footY + 12}, {topLeft, footY + 12});
        dimension({topLeft, footY + 12}, {topRight, footY + 12});
        dimension({216, topY}, {216, footY});

        // Plan: the bottom square, the top square inside it, the corner edges.
        const QRectF bottom(QPointF(50, 176), QPointF(190, 316));
        // Uses the horizontal positions of the elevation, so the two views line up. The top face
        // lies 25 pixels from the left side and 20 from the lower one, which puts the inner corner
        // at the lower left.
        const QRectF top(QPointF(75, 216), QPointF(155, 296));
        p.setPen(body);
        p.drawRect(bottom);
        p.drawRect(top);
        p.setPen(thin);
        // The edges follow the corner numbers 1 to 4 that setupOwn places, clockwise from the
        // inner corner.
        p.drawLine(bottom.bottomLeft(), top.bottomLeft());
        p.drawLine(bottom.topLeft(), top.topLeft());
        p.drawLine(bottom.topRight(), top.topRight());
        p.drawLine(bottom.bottomRight(), top.bottomRight());
        p.setPen(guide);
        p.drawLine(top.bottomRight(), QPointF(222, top.bottom()));
        p.drawLine(top.topRight(), QPointF(222, top.top()));
        dimension({bottom.left(), 330}, {bottom.right(), 330});
        dimension({32, bottom.top()}, {32, bottom.bottom()});
        // The same vertical line carries y, from 316 up to 296, and then a, from 296 up to 216.
        dimension({216, bottom.bottom()}, {216, top.bottom()});
        dimension({216, top.bottom()}, {216, top.top()});
    }
};

}  // namespace

// The base class needs the finished specification in the initialiser list, so a lambda called on
// the spot adjusts it first.
TrapezoidalFormworkWindow::TrapezoidalFormworkWindow(AppState& state, MainWindowLink& main)
    : CalcWindow(state, main, [] {
          WindowSpec s = tracedWindowSpec("FormG11", "主材插入式基础梯形模板计算", HelpContextId);
          s.heightTwips = 9600;
          s.focusAfterDuplicateIdentifier = false;
          return s;
      }()) {}

// Creates the sketch with its labels, the grid and the result list. grid_ and list_ are null until
// this has run.
void TrapezoidalFormworkWindow::setupOwn() {
    // The inputs are the grid's cells: there is no identifier box.
    identifierLabel()->hide();
    identifierBox()->hide();

    auto* sketch = new FormworkSketch(this);
    sketch->setObjectName("Picture1");
    placePixels(sketch, 8, 8, 264, 344);
    // Making the sketch the parent turns x and y into the sketch's own pixels.
    const auto label = [&](const QString& name, const QString& text, int x, int y) {
        QLabel* l = addSketchLabel(name, text);
        l->setParent(sketch);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    // The letters a and b appear in both views; the lists let currentCellMoved colour both copies
    // together.
    labelsA_ = {label("Label_a(0)", "a", 111, 126), label("Label_a(1)", "a", 224, 248)};
    labelsB_ = {label("Label_b(0)", "b", 116, 326), label("Label_b(1)", "b", 18, 238)};
    labelsX_ = {label("Label_x", "x", 58, 126)};
    labelsY_ = {label("Label_y", "y", 224, 298)};
    labelsH_ = {label("Label_H", "H", 224, 64)};
    // Clockwise from the lower left. The shown numbers start at 1 while the object names count
    // from 0, so "Label1(0)" shows 1.
    const struct {
        int x, y;
    } corners[4] = {{38, 316}, {38, 160}, {194, 160}, {194, 316}};
    for (int i = 0; i < 4; ++i) {
        QLabel* n = addLabel(QString::number(i + 1), QStringLiteral("Label1(%1)").arg(i));
        n->setParent(sketch);
        n->adjustSize();
        n->move(corners[i].x, corners[i].y);
    }

    grid_ = new ui::DataGrid(this);
    grid_->setObjectName("DBGrid");
    grid_->setCaption("基础尺寸");
    placePixels(grid_, 284, 8, 506, 300);
    addTabStop(grid_);
    // Bound before the signals below are connected, so nothing emitted by the binding reaches
    // Clear while list_ is still null.
    if (state_.DocumentDatabase) grid_->bind(state_.DocumentDatabase.get(), WorkTable);
    // With 99 rows the test 99 > 99 is false and the hundredth goes in; with 100 rows the
    // insertion is cancelled.
    grid_->beforeInsert = [this](bool& cancel) {
        // The list holds at most 100 foundations.
        try {
            cancel = state_.DocumentDatabase->rowCount(WorkTable) > fw::MaxRows - 1;
        } catch (...) {
            // A count that cannot be read refuses the row, so the limit holds even then.
            cancel = true;
        }
    };
    // After an edit the computed lines no longer belong to the rows, and the save has nothing but
    // their position to match them by.
    connect(grid_, &ui::DataGrid::changed, this, [this] { Clear(); });
    connect(grid_, &ui::DataGrid::lostFocus, this, [this] { DBGrid_LostFocus(); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int column, int, int) { currentCellMoved(column); });

    list_ = new QTreeWidget(this);
    list_->setObjectName("List1");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    // Without columns the list shows no headings until compute sets them; clearOwn returns it to
    // this state.
    list_->setColumnCount(0);
    list_->setHeaderLabels({});
    list_->header()->setStretchLastSection(false);
    placePixels(list_, 284, 316, 506, 316);
    addTrailingTabStop(list_);

    placePixels(commandPanel(), 60, 356, 160, 280);
}

void TrapezoidalFormworkWindow::takeListIntoWorkTable() {
    // While the window is open no recordset holds the list table.
    state_.CurrentRecordset.reset();
    if (!state_.DocumentDatabase) return;
    // Rows a run that ended with the window open left behind would be doubled: the work table
    // holds the stored list only.
    tryStep([&] {
        // One transaction covers both steps, so a copy that fails also takes back the emptying.
        inTransaction(*state_.DocumentDatabase, [&] {
            common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable);
            common::CopyTableRows(*state_.DocumentDatabase, ListTable, WorkTable);
        });
    });
}

// Filling the work table does not touch the grid, so the grid is reread here. Spontaneous events
// come from the window system, for example on restoring a minimised window, and must not throw the
// user back to the first row.
void TrapezoidalFormworkWindow::showEvent(QShowEvent* event) {
    CalcWindow::showEvent(event);
    if (event->spontaneous()) return;
    // Activated: the grid shows the work table, from its first row.
    refreshGrid();
    if (grid_->dataRows() > 0) grid_->setCurrentCell(0, fw::ColumnId);
}

// Rereads the table, then sets captions, hidden columns and widths again and returns to the cell
// that was current.
void TrapezoidalFormworkWindow::refreshGrid() {
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    grid_->refresh();
    QHeaderView* header = grid_->horizontalHeader();
    const char* const captions[8] = {"序号", "编号", "计算日期", "a(m)", "b(m)", "x(m)", "y(m)", "H(m)"};
    for (int c = 0; c < grid_->columnCount(); ++c) {
        if (c < 8) grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(captions[c]));
        // The identifier and the five dimensions are visible; columns 0 and 2 and those after H
        // stay hidden.
        const bool shown = c == fw::ColumnId || (c >= fw::ColumnA && c <= fw::ColumnH);
        grid_->setColumnHidden(c, !shown);
    }
    header->setStretchLastSection(false);
    setColumnWidthTwips(header, fw::ColumnId, 1500);
    for (int c = fw::ColumnA; c <= fw::ColumnH && c < grid_->columnCount(); ++c) setColumnWidthTwips(header, c, 1050);
    // If the table shrank from five rows to three while row 4 was current, min(4, 2) selects the
    // last row left.
    if (row >= 0 && column >= 0) grid_->setCurrentCell(std::min(row, grid_->rowCount() - 1), column);
}

// Returns the dimension letters to the idle colour and then lights those of the new column. The
// identifier column, or no column at all, matches none and leaves them idle.
void TrapezoidalFormworkWindow::currentCellMoved(int column) {
    for (const QList<QLabel*>* set : {&labelsA_, &labelsB_, &labelsX_, &labelsY_, &labelsH_})
        for (QLabel* l : *set) setTextColour(l, SketchIdle);
    const QList<QLabel*>* lit = column == fw::ColumnA   ? &labelsA_
                                : column == fw::ColumnB ? &labelsB_
                                : column == fw::ColumnX ? &labelsX_
                                : column == fw::ColumnY ? &labelsY_
                                : column == fw::ColumnH ? &labelsH_
                                                        : nullptr;
    if (lit)
        for (QLabel* l : *lit) setTextColour(l, SketchFocused);
}

// Rewrites the rows of the work table in normalised form. Nothing is written once closing_ is set,
// because closeEvent is then emptying the same table.
void TrapezoidalFormworkWindow::DBGrid_LostFocus() {
    if (!state_.DocumentDatabase || closing_) return;
    tryStep([&] {
        inTransaction(*state_.DocumentDatabase, [&] {
            auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                fw::Row row;
                row.id = textOf(rs->value("编号"));
                for (std::size_t k = 0; k < 5; ++k) row.dims[k] = textOf(rs->value(DimensionFields[k]));
                const fw::Row normal = fw::Normalised(row);
                rs->edit();
                // A Null identifier stays Null. The dimensions are dereferenced untested because
                // Normalised gives a missing one the text "0".
                if (normal.id) rs->setValue("编号", db::Value(*normal.id));
                for (std::size_t k = 0; k < 5; ++k) rs->setValue(DimensionFields[k], db::Value(*normal.dims[k]));
                rs->update();
            }
        });
    });
    // The recordset wrote past the grid, which would otherwise go on showing the texts as typed.
    refreshGrid();
}

// Reads the rows in the recordset's order, the same walk the save makes, so line i of a
// calculation belongs to row i there. Values stay texts, and fw::Calculate judges them.
std::vector<fw::Row> TrapezoidalFormworkWindow::workRows() {
    std::vector<fw::Row> rows;
    auto rs = state_.DocumentDatabase->openRecordset(WorkTable);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        fw::Row row;
        row.id = textOf(rs->value("编号"));
        for (std::size_t k = 0; k < 5; ++k) row.dims[k] = textOf(rs->value(DimensionFields[k]));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Does the calculation as well as the checks, since fw::Calculate returns both; compute then only
// has to show what is parked in pending_.
bool TrapezoidalFormworkWindow::validate() {
    pending_.clear();
    pendingFailed_ = false;
    fw::Outcome out = fw::Calculate(workRows());
    if (out.refusal) {
        const CalcFailure& f = *out.refusal;
        showMessage(this, q(f.message), q(f.title), f.style);
        if (f.focus == "DBGrid") {
            grid_->setFocus(Qt::OtherFocusReason);
            // The refusal counts rows from 1, so row 3 is grid row 2; row 0 names no cell and the
            // current one stays.
            if (f.row > 0) grid_->setCurrentCell(f.row - 1, f.column);
        }
        return false;
    }
    // A fault before any row was computed leaves the list as it is.
    if (out.runtimeFailure && out.lines.empty())
        throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "formwork rows");
    // A fault in a later row is not raised yet. If the fourth row fails, the three lines before it
    // go to compute, which lists them before throwing.
    pending_ = std::move(out.lines);
    pendingFailed_ = out.runtimeFailure;
    return true;
}

void TrapezoidalFormworkWindow::compute() {
    list_->clear();
    setListColumns(list_, {"编号", "H1", "H2", "H3", "H4", "L1", "L2", "L3", "L4"},
                   {540, 690, 690, 690, 690, 690, 690, 690, 690});
    for (const fw::Line& line : pending_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, q(line.id));
        // Column 0 holds the identifier, so panel k goes into column k + 1.
        for (std::size_t k = 0; k < line.panels.size(); ++k)
            item->setText(static_cast<int>(k) + 1, q(common::FormatPattern(line.panels[k], "0.000")));
    }
    // Thrown after the listing, so the rows computed before the fault are already visible;
    // results_ does not receive the incomplete run.
    if (pendingFailed_) {
        pending_.clear();
        throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "formwork panels");
    }
    results_ = std::move(pending_);
    // A vector that was moved from has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    // The trace holds no values.
    AppendLineBreak();
    AppendLineBreak();
}

// list_ is tested because it is null before setupOwn creates it. With results_ empty, a save of a
// grid that has rows fails at its first row.
void TrapezoidalFormworkWindow::clearOwn() {
    if (list_) {
        list_->clear();
        list_->setColumnCount(0);
        list_->setHeaderLabels({});
    }
    results_.clear();
}

void TrapezoidalFormworkWindow::writeFields(db::Recordset&) {
    // The save writes the whole list (Cmd保存_Click), not a record.
}

// Numbers the work rows, adds their results and replaces the stored list by them, in one
// transaction, so a failure leaves both tables as they were. The window closes on success only.
void TrapezoidalFormworkWindow::Cmd保存_Click(int index) {
    if (!state_.DocumentDatabase) return;
    db::Database& database = *state_.DocumentDatabase;
    try {
        database.beginTrans();
    } catch (const db::DbError& e) {
        saveFailed(e.number, q(e.description));
        return;
    }
    // The rollback comes before the refresh, so the grid shows the rows as they stood before the
    // save.
    const auto failed = [&](int number, const QString& description) {
        tryStep([&] { database.rollback(); });
        refreshGrid();
        saveFailed(number, description);
    };
    try {
        {
            // The rows numbered in grid order, each with the results of its own row.
            auto rs = database.openRecordset(WorkTable);
            std::size_t i = 0;
            for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++i) {
                // With three rows and two results this throws at i = 2; the rollback then takes
                // back the two rows already written.
                if (i >= results_.size()) throw std::runtime_error("结果少于基础行数");
                rs->edit();
                rs->setValue("序号", db::Value(static_cast<std::int32_t>(i + 1)));
                rs->setValue("——————计算结果——————", db::Value(" "));
                for (std::size_t k = 0; k < 8; ++k)
                    rs->setValue(ResultFields[k], db::Value(common::FormatPattern(results_[i].panels[k], "0.000")));
                rs->update();
            }
        }
        {
            // The list is replaced whole, inside the same transaction.
            auto list = database.openRecordset(ListTable, db::RecordsetType::Table, db::DenyWrite);
            // The deny-write recordset lives for this block only and is released before
            // CopyTableRows writes to the same table.
            database.deleteAllRows(ListTable);
        }
        // Copied after the loop above, so the stored rows carry the new numbers and results.
        common::CopyTableRows(database, WorkTable, ListTable);
        database.commitTrans();
    } catch (const db::DbError& e) {
        failed(e.number, q(e.description));
        return;
    } catch (const std::exception& e) {
        failed(0, QString::fromUtf8(e.what()));
        return;
    }
    // Set after the commit. close() then empties the work table, whose rows are in the list by
    // now.
    ReturnTarget = index == 2 ? "记录" : "目录";
    close();
}

void TrapezoidalFormworkWindow::emptyWorkTable() {
    if (!state_.DocumentDatabase) return;
    tryStep([&] { common::EmptyWorkTable(*state_.DocumentDatabase, WorkTable); });
}

void TrapezoidalFormworkWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // Set first, so that losing the focus during the close writes nothing, and a repeated
        // close event skips the cleanup.
        closing_ = true;
        emptyWorkTable();
        // The record book and the shell find the type's table open as the catalogue leaves it.
        if (state_.DocumentDatabase && !state_.CurrentRecordset)
            tryStep([&] {
                state_.CurrentRecordset =
                    state_.DocumentDatabase->openRecordset(ListTable, db::RecordsetType::Table, db::DenyWrite);
            });
    }
    CalcWindow::closeEvent(event);
}

// The list is taken after Form_Load because that step releases the current recordset, and before
// the first show, which reads the work table.
void registerTrapezoidalFormworkWindow() {
    registerCalcWindow("FormG11", [](AppState& state, MainWindowLink& main) -> QWidget* {
        auto* w = new TrapezoidalFormworkWindow(state, main);
        w->Form_Load();
        w->takeListIntoWorkTable();
        return w;
    });
}

}  // namespace kesta::calc::g

/*
 * Brings a run of spans from the shared span window into a calculation window's work table. The
 * modal dialog leaves its export in a table, which is read into memory, checked for length and for
 * its end towers, and only then written over the work table in one transaction. Faults on the way
 * are thrown up to ImportRunReplacingWorkTable, which turns them into one message and an empty
 * result.
 */
#include "calc/framework/span_run_import.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <stdexcept>

#include "calc/framework/calc_window.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "platform/ui/data_grid.h"
#include "session/app_state.h"
#include "session/main_window_link.h"
#include "session/window_registry.h"

namespace kesta::calc {

std::vector<SpanRunRow> ShowSpanTableAndReadRun(QWidget* owner, AppState& state, MainWindowLink& main) {
    const shell::DialogFactory factory = shell::findDialog("Form档距");
    if (!factory) throw std::runtime_error("no span table window");
    // The QPointer becomes null if the form is destroyed while it is shown, so the delete after
    // exec cannot free it twice.
    QPointer<QWidget> form = factory(state, main);
    auto* dialog = qobject_cast<QDialog*>(form.data());
    if (!dialog) {
        delete form.data();
        throw std::runtime_error("the span table window did not load");
    }
    // Stacked over the calculation window (the main window is hidden while it is open).
    if (owner) dialog->setParent(owner, dialog->windowFlags());
    dialog->exec();
    delete form.data();

    if (!state.DocumentDatabase) throw std::runtime_error("no document");
    std::unique_ptr<db::Recordset> run =
        state.DocumentDatabase->openRecordset("公共档距temp", db::RecordsetType::Table, db::DenyWrite);
    std::vector<SpanRunRow> rows;
    for (run->moveFirst(); !run->eof(); run->moveNext())
        rows.push_back({run->value("杆号"), run->value("档距(m)"), run->value("悬挂点高差(m)"),
                        run->value("悬挂点升降(+或-)"), run->value("转角(度)")});
    return rows;
}

bool RefuseOverlongRun(QWidget* owner, std::size_t rows, int maxRows) {
    // The limit itself is accepted: with maxRows 30, a run of 30 rows passes and one of 31 is
    // refused.
    if (rows <= static_cast<std::size_t>(maxRows)) return false;
    showMessage(owner, QStringLiteral(" 导出的档距有 %1 行,档距表最多 %2 行,未导入。 ").arg(rows).arg(maxRows), QString(),
                Style::Information);
    return true;
}

QString SpanRunText(const db::Value& v) {
    if (v.isNull()) throw std::runtime_error("null value in the exported run");
    return QString::fromStdString(v.toText());
}

void ShowWorkTableFromItsStart(ui::DataGrid* grid) {
    grid->refresh();
    // A current row of -1 means none is selected; an existing selection is left where it is.
    if (grid->dataRows() > 0 && grid->currentRow() < 0) grid->setCurrentCell(0, 0);
}

// The rise and turn angle of a row are not written. There is no transaction here, so a fault
// midway leaves the earlier rows in place unless the caller rolls back.
void AppendSpanRun(db::Database& database, const std::vector<SpanRunRow>& run, const std::string& table) {
    auto rs = database.openRecordset(table);
    for (const SpanRunRow& row : run) {
        rs->addNew();
        rs->setValue("杆号", row.towerNo);
        rs->setValue("档距(m)", row.span);
        rs->setValue("悬挂点高差(m)", row.heightDiff);
        rs->update();
    }
}

void ReplaceWorkTableByRun(db::Database& database, const std::vector<SpanRunRow>& run, const std::string& table) {
    // Begun outside the try: if this fails there is nothing to roll back.
    database.beginTrans();
    try {
        common::EmptyWorkTable(database, table);
        AppendSpanRun(database, run, table);
        database.commitTrans();
    } catch (...) {
        // A fault of the rollback itself is swallowed so that the original one is the one thrown
        // on.
        if (database.inTransaction()) {
            try {
                database.rollback();
            } catch (...) {
            }
        }
        throw;
    }
}

std::optional<ImportedRunEnds> ImportRunReplacingWorkTable(QWidget* owner, AppState& state, MainWindowLink& main,
                                                           const std::string& table, int maxRows, ui::DataGrid* grid) {
    try {
        const std::vector<SpanRunRow> run = ShowSpanTableAndReadRun(owner, state, main);
        // An empty run returns before the work table is touched, so closing the span window
        // without an export keeps its rows.
        if (run.empty()) return std::nullopt;
        if (RefuseOverlongRun(owner, run.size(), maxRows)) return std::nullopt;
        // Read before the replacement: a null tower number in the first or last row throws here,
        // while the work table is still unchanged.
        ImportedRunEnds ends{SpanRunText(run.front().towerNo), SpanRunText(run.back().towerNo)};
        // All rows or none.
        ReplaceWorkTableByRun(*state.DocumentDatabase, run, table);
        return ends;
    } catch (...) {
        // A failing refresh must not keep the message below from being shown.
        try {
            grid->refresh();
        } catch (...) {
        }
        showMessage(owner, " 数据有误,无法打开导入窗口。 ", QString(), Style::Plain);
        return std::nullopt;
    }
}

// Two separate try blocks, so the grid is refreshed even when the rewriting fails or there is no
// database.
void NormaliseShownWorkTable(db::Database* database, const std::string& table, ui::DataGrid* grid) {
    try {
        if (database) common::NormaliseWorkTable(*database, table);
    } catch (...) {
    }
    try {
        grid->refresh();
    } catch (...) {
    }
}

}  // namespace kesta::calc

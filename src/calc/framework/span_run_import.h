// The import of a run of spans from the common span table, shared by the span windows: the
// common span window "Form档距" is shown modally over the calculation window with its export
// range; the run it exported is read back from "公共档距temp". Also the span grid over a work
// table shown from its start.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

class QWidget;

namespace kesta::db {
class Database;
}

namespace kesta::ui {
class DataGrid;
}

namespace kesta {
struct AppState;
class MainWindowLink;
}  // namespace kesta

namespace kesta::calc {

// One tower of the exported run, as stored (the span and height difference lead to the next
// tower; the last row's span lies beyond the run's end tower).
struct SpanRunRow {
    db::Value towerNo;     // "杆号"
    db::Value span;        // "档距(m)"
    db::Value heightDiff;  // "悬挂点高差(m)" (a magnitude)
    db::Value rise;        // "悬挂点升降(+或-)"
    db::Value turnAngle;   // "转角(度)"
};

// Shows "Form档距" modally over owner and returns the exported run in table order (empty when
// the window was closed without an export). Throws (std::exception) on any fault: no document,
// no span table window, the table "公共档距temp" missing or unreadable; the caller shows its
// import message.
std::vector<SpanRunRow> ShowSpanTableAndReadRun(QWidget* owner, AppState& state, MainWindowLink& main);

// A run longer than the grid's maxRows rows is refused whole before anything changes: shows the
// message over owner and returns true.
bool RefuseOverlongRun(QWidget* owner, std::size_t rows, int maxRows);

// A value of the exported run as a grid cell shows it: the text as stored. A null value cannot
// be shown: throws (std::runtime_error), which ends the import.
QString SpanRunText(const db::Value& v);

// The grid as the work table stands now (an import or a record may have refilled it), on its
// first row when it has rows and no current one.
void ShowWorkTableFromItsStart(ui::DataGrid* grid);

// Appends the exported run to the work table, each row's "杆号", "档距(m)" and "悬挂点高差(m)"
// as stored.
void AppendSpanRun(db::Database& database, const std::vector<SpanRunRow>& run,
                   const std::string& table);
// Replaces every row of the work table by the run, in one transaction; on a fault the table keeps
// what it had and the fault is thrown on.
void ReplaceWorkTableByRun(db::Database& database, const std::vector<SpanRunRow>& run,
                           const std::string& table);

// The button "导入档距高差..." of a span window whose grid holds at most maxRows rows: the run
// exported from the common span table replaces the work table whole (a longer run is refused
// before anything changes). Returns the run's first and last tower as the grid shows them, for
// the window's section boxes; nullopt when nothing was imported: the span window was closed
// without an export, the run was refused, or a fault ended the import with its message
// " 数据有误,无法打开导入窗口。 " (the grid then shows the table as it stands).
struct ImportedRunEnds {
    QString first;
    QString last;
};
std::optional<ImportedRunEnds> ImportRunReplacingWorkTable(QWidget* owner, AppState& state, MainWindowLink& main,
                                                           const std::string& table, int maxRows, ui::DataGrid* grid);

// The grid's leave: the work table's numbers rewritten as the grid shows them, then the grid
// refreshed. Quiet: what cannot be rewritten stays as it was.
void NormaliseShownWorkTable(db::Database* database, const std::string& table, ui::DataGrid* grid);

}  // namespace kesta::calc

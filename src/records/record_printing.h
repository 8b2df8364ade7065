// Printing from the record book: the records of the current type through its banded report
// ("print1"), the common line data ("print2"), the selected record's sheet with the preview of
// its attached rows ("print3"), and the span table's print button. Each shows the printer
// dialog first; the reports are shown in their modal preview, from which the user prints.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "platform/report/report.h"
#include "records/record_sheet.h"
#include "records/report_data.h"
#include "session/app_state.h"

class QPrinter;
class QWidget;

namespace kesta::common {
class SpanTableWindow;
}

namespace kesta::records {

class RecordBookWindow;

// A report printed by "print1" for a calculation table, with the dialog's preset.
struct TypeReport {
    std::string table;   // "C1方坑"
    std::string report;  // "ReportC1"
    int preset;          // 1 portrait, 2 landscape
};
const TypeReport* findTypeReport(const std::string& table);

// The common-data report of "print2" for a calculation key ("ReportI1_2", "Report线型温度资料",
// "Report线型资料"); "" for the keys that have none.
std::string commonDataReport(const QString& key);

// The report of the attached rows of an attached-table type ("Report档距"); "" for the others.
std::string attachedTableReport(const std::string& table);

// The preset orientation of the printer dialog of "print3".
int sheetPreset(const std::string& table);

// The data environment of the state, created on first use and connected to the open document.
DataEnv& dataEnvironment(AppState& state);

// The program's printer: the settings of the last printer dialog.
QPrinter& programPrinter();

// The PDF file offered for printing `what` (a report's title, a sheet's type) from the document:
// "<document name>-<what>.pdf" in the document's folder (without a document: "<what>.pdf" where
// the file dialogs start); a record's sheet "<document name>-<the record's 编号>-<what>.pdf".
// Characters that a file name cannot hold become "_", control and bidirectional formatting
// characters are left out, and the name is kept within the folder's limit (the document name
// cut first, then the 编号).
QString defaultPdfPath(const QString& documentPath, const QString& what, const QString& recordId = QString());
// The PDF file of a record's attached rows when its sheet went to sheetFile: beside the sheet,
// "<document name>-<the record's 编号>-<what>.pdf" ("线路1-A-3-回弹值表.pdf"), named as
// defaultPdfPath names a file.
QString attachedPdfPath(const QString& sheetFile, const QString& documentPath, const QString& recordId,
                        const QString& what);
// attachedPdfPath when no file of that name is there; else the file the user names in the file
// dialog, which asks before it replaces one (the sheet itself among them); nullopt when the
// user cancels it.
std::optional<QString> attachedPdfFile(QWidget* parent, const QString& sheetFile, const QString& documentPath,
                                       const QString& recordId, const QString& what);
// What a report is called in its PDF file name: its title, else its name.
QString pdfLabelOfReport(const std::string& reportName);

// Shows a report in its modal preview (the default is showReport). Tests install one that does
// not block.
extern std::function<bool(QWidget* parent, DataEnv& env, const std::string& reportName,
                          report::Orientation orientation, QPrinter* printer)>
    reportShowHook;
// Prints the record sheet on the printer (the default prints on a QPrinterTarget of it).
extern std::function<void(db::Recordset& rs, const RecordSheetContext& context, QPrinter& printer)>
    sheetPrintHook;

// The three commands of the record book.
void printTypeRecords(RecordBookWindow& book);
void printCommonData(RecordBookWindow& book);
void printSelectedRecord(RecordBookWindow& book);
// The span table's print button.
void printSpanTable(common::SpanTableWindow& window);

// Installs the commands in the record book (its print buttons and its unload) and the span
// table's print button.
void installRecordPrinting();

}  // namespace kesta::records

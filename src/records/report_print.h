// Showing a report: its command is closed and opened again on the open document, the pages are
// laid out in the orientation given and shown in the modal preview.
#pragma once

#include <optional>
#include <string>

#include "platform/report/report.h"
#include "records/report_data.h"

class QPrinter;
class QWidget;

namespace kesta::records {

// Reopens the report's command and lays out its pages. Throws db::DbError when the command
// cannot be opened (the caller's to handle), report::ReportError when the report cannot bind
// its fields, std::out_of_range for an unknown report.
report::PageModel prepareReport(DataEnv& env, const std::string& reportName, report::Orientation orientation,
                                const std::string& dateText = std::string());

// Prints the pages as one job with the settings of the printer (nullptr: the default printer);
// a failure is reported to the user with its cause, and the printer stays usable.
void printReportPages(QWidget* parent, const report::PageModel& model, const QPrinter* settings);

// prepareReport, then the modal preview (its print button prints with printReportPages on
// printer, or on the default printer). A report that cannot lay out its pages shows the error in a message box
// (critical icon, the preview's caption as title) and shows no preview; false is returned.
// Errors of reopening the command propagate to the caller.
bool showReport(QWidget* parent, DataEnv& env, const std::string& reportName, report::Orientation orientation,
                QPrinter* printer = nullptr);

}  // namespace kesta::records

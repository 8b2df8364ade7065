// Showing a report: its command is closed and opened again on the open document, the pages are
// counted in the orientation given and shown in the modal preview, which lays out each page as
// it is shown. Printing (and writing a PDF file) of more than a few pages shows the progress
// dialog, whose stop drops the job.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "records/report_data.h"

class QPrinter;
class QWidget;

namespace kesta::records {

// Reopens the report's command and counts its pages; they are laid out as they are asked for,
// over the command's rows, each page reading the rows it shows (the rows stay readable until
// the command is closed or reopened). Throws
// db::DbError when the command cannot be opened (the caller's to handle), report::ReportError
// when the report cannot bind its fields, std::out_of_range for an unknown report.
std::unique_ptr<report::PagedReport> openReport(DataEnv& env, const std::string& reportName,
                                                report::Orientation orientation,
                                                const std::string& dateText = std::string());

// openReport with every page laid out.
report::PageModel prepareReport(DataEnv& env, const std::string& reportName, report::Orientation orientation,
                                const std::string& dateText = std::string());

// A print of more than this many pages shows its progress.
constexpr int FewPages = 5;

// Prints the pages as one job with the settings of the printer (nullptr: the default printer);
// more than FewPages pages run with the progress dialog (pages done of all), whose stop drops
// the job (a PDF file is then left as it was). A failure is reported to the user with its
// cause, and the printer stays usable. Returns what became of the job.
report::PaintResult printReportPages(QWidget* parent, report::PagedReport& report, const QPrinter* settings);

// openReport, then the modal preview (its print button prints with printReportPages on
// printer, or on the default printer). A report that cannot lay out its pages shows the error in a message box
// (critical icon, the preview's caption as title) and shows no preview; false is returned.
// Errors of reopening the command propagate to the caller.
bool showReport(QWidget* parent, DataEnv& env, const std::string& reportName, report::Orientation orientation,
                QPrinter* printer = nullptr);

}  // namespace kesta::records

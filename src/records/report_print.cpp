/*
 * Opens a report by name and either lays it out, previews it or prints it. openReport is the
 * common start: it reopens the rows of the report's command and builds a pager over them, which
 * prepareReport and showReport use. The preview's print button hands that same pager to
 * printReportPages, so print and preview read the same rows. The rows belong to the DataEnv, so
 * the command must stay open as long as the pager is in use.
 */
#include "records/report_print.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <stdexcept>

#include "platform/print/printer_targets.h"
#include "platform/report/report_render.h"
#include "platform/ui/dialogs.h"
#include "records/report_definitions.h"
#include "session/progress_dialog.h"

namespace kesta::records {

namespace {

const report::ReportDefinition& definition(const std::string& name) {
    const report::ReportDefinition* def = findReport(name);
    if (!def) throw std::out_of_range("no report " + name);
    return *def;
}

// The progress dialog of one print job: pages done of all, updated by time; its stop button
// stops the job. The stop flag is the job's own.
class PrintProgress {
public:
    PrintProgress(QWidget* parent, int pages) {
        // A job of 5 pages returns here with no dialog; one of 6 pages gets it.
        if (pages <= FewPages) return;
        dialog_ = ProgressDialog::show(stop_, parent);
        shown_ = true;
        dialog_->setWindowTitle(QStringLiteral("打印进行中,请等候"));
        dialog_->setMaximum(pages);
        dialog_->setValue(0);
        dialog_->bar()->setFormat(QStringLiteral("%v / %m 页"));
        // Above the modal preview, and usable while it waits.
        if (dialog_->windowModality() != Qt::ApplicationModal) {
            // Qt ignores a change of modality on a visible window, so it has to be hidden and
            // shown again.
            dialog_->hide();
            dialog_->setWindowModality(Qt::ApplicationModal);
            dialog_->show();
        }
        QCoreApplication::processEvents();
        sinceUpdate_.start();
    }
    ~PrintProgress() {
        if (dialog_) dialog_->close();
    }

    // After each page: false once the user stopped the job (or closed the dialog).
    bool operator()(int done, int total) {
        // shown_ stays true after the dialog is gone, so a closed dialog counts as a stop and is
        // not mistaken for a short job.
        if (!shown_) return true;  // a short job shows nothing
        // Pages finished within 50 ms of the last update skip the redraw; the last page is let
        // through so the bar reaches its maximum.
        if (sinceUpdate_.elapsed() >= 50 || done == total) {
            sinceUpdate_.restart();
            if (dialog_) dialog_->setValue(done);
            // Runs before the check below, so that a click on the stop button is delivered and
            // ends the job at this page.
            QCoreApplication::processEvents();
        }
        return !stop_.StopRequested && dialog_ && ProgressDialog::current() == dialog_;
    }

private:
    AppState stop_;
    QPointer<ProgressDialog> dialog_;
    bool shown_ = false;
    QElapsedTimer sinceUpdate_;
};

}  // namespace

report::PaintResult printReportPages(QWidget* parent, report::PagedReport& report, const QPrinter* settings) {
    const QPrinter defaultPrinter(QPrinter::HighResolution);
    const std::unique_ptr<QPrinter> job = print::jobPrinter(settings ? *settings : defaultPrinter);
    QString error;
    report::PaintResult result;
    {
        // The block destroys the progress dialog before a failure message can open.
        PrintProgress progress(parent, report.pageCount());
        result = report::printPages(report, *job, [&progress](int done, int total) { return progress(done, total); },
                                    &error);
    }
    // Only Done is turned into Failed by the printer's state; a result that is neither passes
    // through without a message.
    if (result == report::PaintResult::Done && job->printerState() == QPrinter::Error)
        result = report::PaintResult::Failed;
    if (result == report::PaintResult::Failed)
        print::reportFailure(parent, error.isEmpty() ? print::jobFailure(*job) : error);
    return result;
}

std::unique_ptr<report::PagedReport> openReport(DataEnv& env, const std::string& reportName,
                                                report::Orientation orientation, const std::string& dateText) {
    // Looked up first, so an unknown name throws before the command is touched.
    const report::ReportDefinition& def = definition(reportName);
    CommandRows& rows = env.reopenRows(def.dataMember);
    report::PageSetup setup;
    setup.orientation = orientation;
    setup.dateText = dateText;
    return std::make_unique<report::PagedReport>(def, rows, setup);
}

report::PageModel prepareReport(DataEnv& env, const std::string& reportName, report::Orientation orientation,
                                const std::string& dateText) {
    return openReport(env, reportName, orientation, dateText)->model();
}

bool showReport(QWidget* parent, DataEnv& env, const std::string& reportName, report::Orientation orientation,
                QPrinter* printer) {
    const report::ReportDefinition& def = definition(reportName);
    std::unique_ptr<report::PagedReport> pages;
    try {
        pages = openReport(env, reportName, orientation);
    } catch (const report::ReportError& e) {
        ui::msgBox(parent, QString::fromStdString(e.what()), ui::Icon::Critical, ui::Buttons::Ok,
                   QString::fromStdString(def.caption));
        return false;
    }
    // The preview takes over the pager; pages is empty from here on.
    report::ReportPreview preview(std::move(pages), printer, parent);
    // The print button prints a job of its own and says why when it cannot.
    preview.setPrintAction([printer](report::ReportPreview& p) { printReportPages(&p, p.report(), printer); });
    preview.exec();
    return true;
}

}  // namespace kesta::records

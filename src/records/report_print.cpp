#include "records/report_print.h"

#include <QAction>
#include <QPrinter>
#include <stdexcept>

#include "platform/print/printer_targets.h"
#include "platform/report/report_render.h"
#include "platform/ui/dialogs.h"
#include "records/report_definitions.h"

namespace kesta::records {

namespace {

const report::ReportDefinition& definition(const std::string& name) {
    const report::ReportDefinition* def = findReport(name);
    if (!def) throw std::out_of_range("no report " + name);
    return *def;
}

}  // namespace

void printReportPages(QWidget* parent, const report::PageModel& model, const QPrinter* settings) {
    const QPrinter defaultPrinter(QPrinter::HighResolution);
    const std::unique_ptr<QPrinter> job = print::jobPrinter(settings ? *settings : defaultPrinter);
    try {
        print::checkOutputFile(*job);
        if (!report::printPages(model, *job) || job->printerState() == QPrinter::Error)
            throw print::PrintError(print::jobFailure(*job));
    } catch (const print::PrintError& e) {
        print::reportFailure(parent, e.cause);
    }
}

report::PageModel prepareReport(DataEnv& env, const std::string& reportName, report::Orientation orientation,
                                const std::string& dateText) {
    const report::ReportDefinition& def = definition(reportName);
    const report::ReportData& data = env.reopen(def.dataMember);
    report::PageSetup setup;
    setup.orientation = orientation;
    setup.dateText = dateText;
    return report::layoutReport(def, data, setup);
}

bool showReport(QWidget* parent, DataEnv& env, const std::string& reportName, report::Orientation orientation,
                QPrinter* printer) {
    const report::ReportDefinition& def = definition(reportName);
    report::PageModel model;
    try {
        model = prepareReport(env, reportName, orientation);
    } catch (const report::ReportError& e) {
        ui::msgBox(parent, QString::fromStdString(e.what()), ui::Icon::Critical, ui::Buttons::Ok,
                   QString::fromStdString(def.caption));
        return false;
    }
    report::ReportPreview preview(std::move(model), printer, parent);
    // The print button prints a job of its own and says why when it cannot.
    if (auto* print = preview.findChild<QAction*>(QStringLiteral("PrintAction"))) {
        QObject::disconnect(print, &QAction::triggered, &preview, nullptr);
        QObject::connect(print, &QAction::triggered, &preview,
                         [&preview, printer] { printReportPages(&preview, preview.model(), printer); });
    }
    preview.exec();
    return true;
}

}  // namespace kesta::records

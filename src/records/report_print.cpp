#include "records/report_print.h"

#include <stdexcept>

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
    preview.exec();
    return true;
}

}  // namespace kesta::records

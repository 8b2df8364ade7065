// The program's banded reports as data: per report its data command, title, width, the fields
// its detail band binds (in reading order) and the headings over them.
#pragma once

#include <string>
#include <vector>

#include "platform/report/report.h"

namespace kesta::records {

// The caption of every preview window but ReportL6's.
extern const char* const PreviewCaption;  // "打印预览 (按左上方打印按钮进行打印)"

// All 37 reports, in a fixed order.
const std::vector<report::ReportDefinition>& reportDefinitions();
// A report by its name ("ReportK1"), or nullptr.
const report::ReportDefinition* findReport(const std::string& name);

// The fields a report binds that the declaration of its source table lacks (compared without
// regard to letter case). A table without a declaration lacks every bound field.
std::vector<std::string> missingBoundFields(const report::ReportDefinition& def);

}  // namespace kesta::records

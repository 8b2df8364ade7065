// The groups of document tables beside the calculation tables, each declared in its own file.
#pragma once

#include <vector>

#include "platform/db/database.h"
#include "platform/db/tabledef.h"

namespace kesta::schema {

// "基本资料", "导线型号", "地线型号" (common line data and the conductor catalogues).
void addCommonDataTables(std::vector<db::TableDef>& tables);
// The rows the template carries in those tables (the conductor and ground-wire catalogues).
void seedCommonDataTables(db::Database& database);
// "公共档距", "公共档距temp" (the common span table and its exported span run).
void addSpanTables(std::vector<db::TableDef>& tables);

}  // namespace kesta::schema

#include "schema/table_groups.h"

namespace kesta::schema {

void addCommonDataTables(std::vector<db::TableDef>&) {}
void seedCommonDataTables(db::Database&) {}

}  // namespace kesta::schema

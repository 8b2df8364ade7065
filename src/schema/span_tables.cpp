#include "schema/table_groups.h"

namespace kesta::schema {

void addSpanTables(std::vector<db::TableDef>&) {}

}  // namespace kesta::schema

#include "schema/erection_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef towerWeightTable() { return calculationTable("I1杆塔重心"); }

}  // namespace kesta::schema

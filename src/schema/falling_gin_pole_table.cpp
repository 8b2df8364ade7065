#include "schema/erection_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef fallingGinPoleTable() { return calculationTable("I5三点吊"); }

}  // namespace kesta::schema

// The list of foundations of the trapezoidal formwork and the work table the window edits it
// in: the same fields, in the same order.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "G11基础模板": the record head, the five dimensions, the separator and the eight results.
db::TableDef formworkListTable();
// "基础模板": the fields of the list, without indexes (the rows keep the order they were typed
// in).
db::TableDef formworkWorkTable();

}  // namespace kesta::schema

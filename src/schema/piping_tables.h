// The record table of the piping check.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "G3基坑管涌": the record head and the separator, then the three inputs and the embedment depth t
// in the order the window writes them.
db::TableDef pipingCheckTable();

}  // namespace kesta::schema

// The record tables of the segmented-assembly windows and their work tables "内抱杆表" ...,
// whose rows are the lift rows of a calculation (column 0 the lift number, then the lift-grid
// columns, then the result-grid columns), read and written by position.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "I9内抱杆": the gin pole suspended inside the tower with inner guys.
db::TableDef innerSuspendedPoleTable();
// "内抱杆表": its lift rows.
db::TableDef innerSuspendedPoleWorkTable();

}  // namespace kesta::schema

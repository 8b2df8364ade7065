// The record table of the gin pole suspended inside the tower with outer guys and its work table
// of lift rows (column 0 the lift number, then the lift-grid columns, then the result-grid
// columns), read and written by position.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "I18外拉线内抱杆": one record per calculation.
db::TableDef outerGuyedPoleTable();
// "外拉线内抱杆": its lift rows.
db::TableDef outerGuyedPoleWorkTable();

}  // namespace kesta::schema

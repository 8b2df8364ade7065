// The record table of the gin pole standing on the tower with outer guys and its work table
// "小抱杆", whose rows are the lift rows of a calculation (column 0 the lift number, then the
// lift-grid columns, then the result-grid columns), read and written by position.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "I10外拉线小抱杆": one record per calculation.
db::TableDef guyedSmallPoleTable();
// "小抱杆": its lift rows.
db::TableDef guyedSmallPoleWorkTable();

}  // namespace kesta::schema

// The record table of the unguyed small gin pole on the tower and its work table, whose rows are
// the lift rows of a calculation (column 0 the lift number, then the lift-grid columns, then the
// result-grid columns), read and written by position.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "I17无拉线小抱杆": the small tubular gin pole standing on the tower without guys.
db::TableDef unguyedSmallPoleTable();
// "无拉线小抱杆": its lift rows.
db::TableDef unguyedSmallPoleWorkTable();

}  // namespace kesta::schema

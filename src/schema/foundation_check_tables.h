// The record tables of the half-diagonal setting-out and of the leg-top check, each declared
// with every field in the order its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "G8立柱基础": the nine inputs in record order, then the eleven distances.
db::TableDef halfDiagonalSettingOutTable();
// "G9不等高基础": the tower type, the eight half root openings (the four y fields stay Null for
// a tension tower), the four elevations and the six distances.
db::TableDef legTopCheckTable();

}  // namespace kesta::schema

// The loop cableway's record table and its work table, each declared with every field in the
// order its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "F2环状索道": the record head and the separator, then the span count, the thirteen input
// boxes, the five greatest tensions, the ten span lengths, the ten height differences and the
// six values of each rope. Every value is the text shown; the span fields may be Null.
db::TableDef loopCablewayTable();
// "环状索道": one row per support column of the support-force grid; position p holds the text
// of grid row p ("支架编号" first).
db::TableDef loopCablewayWorkTable();

}  // namespace kesta::schema

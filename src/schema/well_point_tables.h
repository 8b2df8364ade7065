// The record table of the light well-point dewatering, declared with every field in the order
// its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "G10井点抽水": the soil, the thirteen inputs (K Null for a clay, D Null without an
// impermeable layer above the groundwater), the layer choice and the five results.
db::TableDef wellPointTable();

}  // namespace kesta::schema

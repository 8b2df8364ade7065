// The record tables of the shoring of square shallow pits and of the retaining rings of round
// deep pits, each with every field in the order its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "G2方坑挡土板": the inputs (the waling count a number), then the twelve stresses of the grid.
db::TableDef pitShoringTable();
// "G1圆坑挡土圈": the inputs, the two forces, then the thirty ring fields "钢撑圈 1" .. "钢撑圈 30".
db::TableDef retainingRingTable();

}  // namespace kesta::schema

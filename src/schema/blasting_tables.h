// The record tables of the two blasting windows, each declared with every field in the order
// its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "C4爆破炸药量": the blasting form, soil class and explosive as their captions, w, the slope
// choice, α and r (Null where the blasting form or slope does not use them) and the charge Q.
db::TableDef shallowHoleBlastingTable();
// "C5深孔爆破": the explosive, the hole diameter d as a number, H and the rock grade, then the
// burden, spacing, hole depth and the four charges of one hole.
db::TableDef deepHoleBlastingTable();

}  // namespace kesta::schema

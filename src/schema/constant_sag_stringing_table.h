// The record table of constant-sag stringing over a large crossing.
#pragma once

#include <string>

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef constantSagStringingTable();  // "J9恒高放线"

namespace constant_sag {

// The record's result pairs: the most rows any span lists (29 steps of 100 m below 3000 m).
inline constexpr int RecordPairs = 30;
// The record's field names of pair i (1-based).
std::string DistanceField(int i);  // "水平牵引距离 a<i>(m)"
std::string TensionField(int i);   // "每根导线水平张力 H<i>(N/根)"

}  // namespace constant_sag

}  // namespace kesta::schema

// The record tables of the earthwork windows of chapter C, each declared with every field in the
// order its window writes them.
#pragma once

#include <string>

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "C1方坑": the shape, the soil and the inputs, the two recommendations, V, P and the remark (the
// fields of the dimensions of the other shape stay Null).
db::TableDef pitVolumeTable();
// "C2坡基面": Q, α, the two corner heights, the three base lengths, V and P.
db::TableDef basePlaneTable();
// "C3坡开方": γ, α, the segment count, the last segment's width, V and P, then the six dimensions
// of each of the sections 1 to 9 (Null beyond the sections in use).
db::TableDef cliffCutTable();

// The fields of section i of a cliff cut: "<i>段L(m)", "<i>段H(m)" … in the order L, H, F, A, C, E.
std::string cliffCutSectionField(int section, int quantity);  // quantity 0 .. 5

}  // namespace kesta::schema

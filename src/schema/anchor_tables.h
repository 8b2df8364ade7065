// The record tables of the ground-anchor windows, each declared with every field in the order
// its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "E1地锚材料": the material, the diameter (log, pipe) or width (plate), the length, the pipe's
// inner diameter, the plate's profile thickness and plate thickness (Null where the material
// has none) and the allowable pull.
db::TableDef anchorStrengthTable();
// "E2地锚埋深": the depth, width, length and angle as typed, the soil and its state ("任何湿度"
// for a sand), the safety factor and the capacity.
db::TableDef anchorPullOutTable();
// "E7螺旋地锚": the helix count and soil, the top helix, the shaft (Null while its box is hidden),
// the lower helices (Null for one helix), the soil's strength (Null for what the soil does not
// use), the safety factor and the allowable pull.
db::TableDef helicalAnchorTable();
// "E8岩石地锚": the rock type and bar shape, the twelve inputs, the four resistances and the
// allowable pull.
db::TableDef rockAnchorTable();

}  // namespace kesta::schema

// The record table of the conductor length of a tension section, declared with every field in
// the order its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "L1线长计算": the two tower numbers, the wire, the horizontal stress, the length and the total
// span. The tower numbers and the stress are stored as numbers, the wire and the two results as
// the texts shown.
db::TableDef lineLengthTable();

}  // namespace kesta::schema

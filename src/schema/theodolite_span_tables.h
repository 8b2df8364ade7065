// The record table of the span and height difference by theodolite.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "D6测档距高差": the two tower numbers, the two signed angles ("+" or "-" before the nine
// characters of the box), h, i, the span and the height difference, in writer order.
db::TableDef theodoliteSpanTable();

}  // namespace kesta::schema

// The record table of the crossing clearance.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef crossingClearanceTable();  // "N1交叉跨越"

}  // namespace kesta::schema

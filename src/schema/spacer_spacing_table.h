// The record table of the span-side angle sag and spacer spacing check.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef spacerSpacingTable();  // "N2间隔棒"

}  // namespace kesta::schema

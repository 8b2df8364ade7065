// The record table of the ground-marking tightening method, "L6地面画印".
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef groundMarkingTable();  // "L6地面画印"

}  // namespace kesta::schema

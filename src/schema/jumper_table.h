// The record table of the jumper lengths at a tension tower.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef jumperTable();  // "N4跳线长"

}  // namespace kesta::schema

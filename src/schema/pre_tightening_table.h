// The record table of the pre-tightening method, "L8预紧线法". It keeps no attached table.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef preTighteningTable();  // "L8预紧线法"

}  // namespace kesta::schema

// The record table of whole-tower lifting by rotation with a guyed fixed gin pole.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "I7直立旋吊" (with the diagram field "tu").
db::TableDef rotatingLiftTable();

}  // namespace kesta::schema

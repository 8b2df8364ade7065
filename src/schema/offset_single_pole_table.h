// The record table of the offset single-pole erection.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "I19三点单杆吊" (with the diagram field "tu").
db::TableDef offsetSinglePoleTable();

}  // namespace kesta::schema

// The record tables of the pilot-rope laying over a crossing: by helicopter and by hydrogen
// balloons. Each window writes the record head and the separator first, then the inputs and the
// results; the columns follow that writer order.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef helicopterStringingTable();  // "J6飞机放线"
db::TableDef balloonPilotRopeTable();     // "J7气球放线"

}  // namespace kesta::schema

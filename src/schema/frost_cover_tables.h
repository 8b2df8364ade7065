// The record table of the frost-protection cover thickness.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "G5土壤防冻": the soil class and material, the five periods as "防冻天数 z1", "平均气温 t1" ..
// (Null for an empty row), then the thickness, in writer order.
db::TableDef frostCoverTable();

}  // namespace kesta::schema

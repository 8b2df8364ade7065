// The record tables of the load-clearance and the cable-crane windows, each declared with every
// field in the order its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "F3索道对地": the inputs and the obstacle position in record order (the sag ratio twice),
// then the clearance y.
db::TableDef loadClearanceTable();
// "F4吊车索道": the fourteen inputs in record order, then the three largest tensions.
db::TableDef cableCraneTable();

}  // namespace kesta::schema

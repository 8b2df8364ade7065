// "H2悬浮抱杆": the record table of the inner suspended rocker-arm gin pole.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef suspendedRockerPoleTable();

}  // namespace kesta::schema

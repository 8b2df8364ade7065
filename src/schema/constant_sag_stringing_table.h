// The record table of constant-sag stringing over a large crossing.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef constantSagStringingTable();  // "J9恒高放线"

}  // namespace kesta::schema

// The record tables of the length-adjustment windows. Their span table is the work table
// "档距" (schema/stringing_tables.h), copied into each record's attached table.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef arbitraryTensionTable();  // "L2任意应力张紧"

}  // namespace kesta::schema

// The record table of the length adjustment from a measured sag, "L5调弛度". Its span table is
// the work table "档距", copied into each record's attached table "附属L5档距" & 序号.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef sagAdjustmentTable();  // "L5调弛度"

}  // namespace kesta::schema

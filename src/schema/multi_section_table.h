// The record table of the continuous tightening of two or three sections. Its span table is the
// work table "档距", copied into each record's attached table "附属L4档距" & 序号.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef multiSectionTable();  // "L4多段张紧"

}  // namespace kesta::schema

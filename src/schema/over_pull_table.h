// The record table of the over-pull window "FormL3". It has no attached table: the spans of the
// section are fields of the record.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef overPullTable();  // "L3过牵引长度"

}  // namespace kesta::schema

// The record table of the inclined-section sag observation and its work table, each declared
// with every field in the order its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef inclinedSagTable();      // "K9倾斜档"
db::TableDef inclinedSpanWorkTable();  // "连倾档距"

}  // namespace kesta::schema

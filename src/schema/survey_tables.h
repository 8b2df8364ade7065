// The record tables of the survey setting-out windows: foundation pit staking, the
// assembled-stringing cut length with its span work table, and the guy-anchor pit position.
#pragma once

#include <string>

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "D1基础分坑": the pit inputs, the choices, the X/Y distances, the mouth width and the 16
// corners (B, C, D before A: the order in which the save first names them).
db::TableDef pitStakingTable();
// "D3装配线长": the fourteen inputs and the two lengths.
db::TableDef assembledLineTable();
// "装配线测量": the spans of the calculation on screen (and, copied, of every saved record's
// attached table); every cell a text.
db::TableDef assembledLineWorkTable();
// "D4拉线坑位": the inputs, the target point, ΔD and the 21 rows "Δh及D 1" .. "Δh及D 21".
db::TableDef guyPitTable();

}  // namespace kesta::schema

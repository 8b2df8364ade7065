// The record tables of the rope-contact check and the turning-pulley layout.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "J4导线混触": the record head and the separator, the seven inputs and the largest rope
// tension (a number or "无限制") in the order the window writes them.
db::TableDef ropeContactTable();
// "J8转向滑车": the record head and the separator, α, n and T, then P, β and γ as shown.
db::TableDef turningPulleyTable();

}  // namespace kesta::schema

// The record table of the state equation.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef stateEquationTable();  // "N6状态方程"

}  // namespace kesta::schema

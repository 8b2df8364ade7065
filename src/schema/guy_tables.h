// The record tables of the guy windows, each declared with every field in the order its window
// writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "M1拉线长": the guy form, the inputs as shown, the actual angle in the field of its form
// (the other one stays Null) and the three lengths.
db::TableDef guyAngleTable();
// "M2机械冲击": the four inputs, then the pairs "L1(m)", "t1(秒)" .. "L31(m)", "t31(秒)".
db::TableDef shockWaveTable();

}  // namespace kesta::schema

// The record table of the inclined-section sag observation and its work table, each declared
// with every field in the order its window writes them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef inclinedSagTable();      // "K9倾斜档"
db::TableDef inclinedSpanWorkTable();  // "连倾档距"

namespace inclined_sag {

// The site temperatures of a record, 1 to MaxTemps.
inline constexpr int MaxTemps = 10;
// The names of the fields of temperature k, in writer order: T, f, 竣工f, b, θ, the two level-sight
// heights, then the same of the finished state.
std::array<std::string, 11> TemperatureFields(int k);
// The six fields of the sag table and of the stress table, in writer order: L大, L小, then the
// values of the smaller and the larger span at the lower and at the higher temperature.
const std::array<const char*, 6>& SagTableFields();
const std::array<const char*, 6>& StressTableFields();
// Every field name of "K9倾斜档" after the separator, in table order.
std::vector<std::string> RecordFieldNames();
// The marking columns of "连倾档距": "移印长度" & k & "(m)".
std::string MarkingField(int k);

}  // namespace inclined_sag

}  // namespace kesta::schema

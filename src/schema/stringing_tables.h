// The record tables and work tables of tension stringing, sectional tightening and the reel
// layout, each declared with every field in the order its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef sectionalTighteningTable();  // "J2多次紧线"
db::TableDef spanWorkTable();             // "档距": the span table of the sectional tightening
db::TableDef reelLayoutTable();           // "J3配线计算"
db::TableDef reelSpanWorkTable();         // "线盘档距"
db::TableDef tensionStringingTable();     // "J1展放导线"
db::TableDef stringingSpanWorkTable();    // "展放档距"
db::TableDef cablewayStringingTable();     // "J5索道放线"

}  // namespace kesta::schema

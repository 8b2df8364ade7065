// The tables of the concrete and winter-works windows: the records of the mix design, the
// heating temperatures and the rebound-hammer strength, the rebound work table and the
// conversion table from rebound value and carbonation depth to strength that the template
// carries.
#pragma once

#include "platform/db/database.h"
#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef concreteMixTable();        // "G4混凝土配方"
db::TableDef concreteHeatingTable();    // "G6混凝土加热"
db::TableDef reboundHammerTable();      // "G12回弹仪"
// "回弹仪表": "测区", the readings "1" .. "16", "碳化深度(mm)", "平均回弹值 R",
// "混凝土强度换算值 f(MPa)", all text, in this order (the window reads them by position).
db::TableDef reboundWorkTable();
// "回弹仪强度换算表": the key "R" (index "R") and the strengths "0" .. "12" (column k for a
// carbonation depth of k × 0.5 mm), text.
db::TableDef reboundConversionTable();
// The conversion table's rows "20" .. "51", from the unified curve for non-pumped concrete
// f = 0.025 · R^2.0108 · 10^(−0.0358·d), to 0.1 MPa; the empty text outside 10.0 .. 60.0 MPa.
void seedReboundConversionTable(db::Database& database);
// The text of one cell of that table ("" when the curve leaves the printed range).
std::string reboundConversionCell(int rebound, int column);

}  // namespace kesta::schema

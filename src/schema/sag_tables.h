// The record tables of the sag-observation chapter, each declared with every field in the
// order its window writes them.
#pragma once

#include <string>

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "K1代表档距".
db::TableDef rulingSpanTable();
// "K2平行四边形法", "K3异长法", "K4档端角度法", "K5档内角度法", "K6档外角度法", "K8平视法": one
// declaration per table name.
db::TableDef sagObservationTable(const std::string& name);
// "K7档侧角度法".
db::TableDef spanSideAngleTable();
// "K10转角弛度".
db::TableDef outerPhaseSagTable();

}  // namespace kesta::schema

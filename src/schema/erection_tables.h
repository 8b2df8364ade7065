// The record tables of the tower-erection chapter, each declared with every field in the order
// its window writes them.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "I1杆塔重心".
db::TableDef towerWeightTable();
// "I5三点吊" (with the diagram field "tu").
db::TableDef fallingGinPoleTable();
// "I13五点吊" (with the diagram field "tu").
db::TableDef aFrameFiveSlingTable();
// "I8直立滑移" (with the diagram field "tu").
db::TableDef slidingLiftTable();
// "I6四点吊" (with the diagram field "tu").
db::TableDef fourPointLiftTable();
// "I16倒装吊塔".
db::TableDef invertedErectionTable();

}  // namespace kesta::schema

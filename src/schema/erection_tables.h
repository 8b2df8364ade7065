// The record tables of the tower-erection chapter, each declared with every field in the order
// its window writes them.
#pragma once

#include <string>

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

namespace inverted_erection {

// The segments of the tower part, 1 (the top) to MaxSegments.
inline constexpr int MaxSegments = 14;
// The record's segment fields: "塔段<i>重力 w(kN)", "塔段<i>重心高度 h(m)",
// "塔段<i>正侧面轮廓投影面积 Fn(m2)", "塔段<i>正侧面实际投影面积 Fi(m2)", column 1 to 4.
std::string SegmentField(int segment, int column);

}  // namespace inverted_erection

}  // namespace kesta::schema

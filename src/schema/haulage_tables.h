// The record table of the haulage window and the four work tables its grids edit.
#pragma once

#include <string>
#include <vector>

#include "platform/db/tabledef.h"

namespace kesta::schema {

// "F1运输量": the record head, the separator, the thirteen results, then for each weight table
// ("基础", "杆塔", "绝缘子") thirty pairs "<kind><i>代号", "<kind><i>运量(吨)".
db::TableDef haulageTable();
// "运距": one row per tower, twelve text fields (the last two, the tower's totals, written by
// the save only).
db::TableDef haulageWorkTable();
// "基础重量", "杆塔重量", "绝缘子重量": "代号", "运量(吨)".
db::TableDef foundationWeightWorkTable();
db::TableDef towerWeightWorkTable();
db::TableDef insulatorWeightWorkTable();

// The fields of "运距" in order.
const std::vector<std::string>& haulageWorkFields();
// The record field of number i (1 .. 30) of a weight kind: "基础" 1 → "基础1代号" / "基础1运量(吨)".
std::string typeCodeField(const std::string& kind, int i);
std::string typeWeightField(const std::string& kind, int i);

}  // namespace kesta::schema

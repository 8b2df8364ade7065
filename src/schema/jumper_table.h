// The record table of the jumper lengths at a tension tower.
#pragma once

#include <string>
#include <vector>

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef jumperTable();  // "N4跳线长"

namespace jumper {

// The length columns of a bundle of 1 to 4 sub-conductors: the sub-conductor (k 0 .. 3: a .. d)
// and the name its result fields and the result list give it ("外下" of "外下总跳线长(m)"); none
// for another count.
struct LengthColumn {
    int k;
    const char* name;
};
std::vector<LengthColumn> LengthColumns(int bundle);
// A result field: the column's name, the side ("左", "右" or "总") and "跳线长(m)".
std::string LengthField(const char* column, const char* side);
// The infixes of a bundle's tension-string fields ("内" of "λ内左(m)"), column by column.
std::vector<const char*> StringInfixes(int bundle);
// A tension-string field: "λ", the infix, the side ("左" or "右") and "(m)".
std::string StringField(const char* infix, const std::string& side);
// Every result field of the record (27), in the table's order.
const std::vector<std::string>& AllResultFields();
// Every λ field of the record (18) and the l and F fields.
const std::vector<std::string>& AllStringAndSpanFields();

}  // namespace jumper

}  // namespace kesta::schema

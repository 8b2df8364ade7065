// The fields that the records of the whole-structure erection tables share, appended in the
// order their windows first write them.
#pragma once

#include <vector>

#include "platform/db/tabledef.h"

namespace kesta::schema {

// The pole block: "杆型", "杆柱根数" (a whole number), the heights, diameters and weights of the
// pole page, "杆塔分段数"; braceWeight names the field of the X-braces' weight.
void appendPoleBlock(std::vector<db::FieldDef>& fields, const char* braceWeight = "叉梁重量 P叉梁(kN)");
// "塔段<i>长(m)", "塔段<i>重(kN)", "塔段<i>最大弯矩(kNm)" for i = 1 to 10.
void appendTowerSegments(std::vector<db::FieldDef>& fields);
// "M极值<i>(kNm)" and "M极值<i>距杆顶(m)" in pairs, i = 1 to count.
void appendExtremePairs(std::vector<db::FieldDef>& fields, int count);
// "tu": the moment diagram as image bytes.
db::FieldDef diagramField();

}  // namespace kesta::schema

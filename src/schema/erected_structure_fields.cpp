/*
 * Builds runs of field definitions for the erection record tables. The append functions add to the
 * end of the caller's vector and leave what is already there, so the order of the calls becomes
 * the column order of the table.
 */
#include "schema/erected_structure_fields.h"

#include <string>

#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

void appendPoleBlock(std::vector<FieldDef>& f, const char* braceWeight) {
    f.push_back(shownText("杆型"));
    f.push_back(wholeNumber("杆柱根数"));
    for (const char* n : {"杆柱高度 h总长(m)", "杆柱小端内径 d小(m)", "杆柱大端内径 d大(m)", "杆柱小端外径 D小(m)",
                          "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)", "上横担重量 P上(kN)", "下横担重量 P下(kN)",
                          "补强梁重量 P补(kN)", braceWeight, "上横担高度 h上(m)", "下横担高度 h下(m)",
                          "补强梁高度 h补(m)", "上叉梁高度 h上叉(m)", "下叉梁高度 h下叉(m)", "杆塔分段数"})
        f.push_back(shownText(n));
}

// Groups by segment, giving 30 fields; a table that keeps the moments apart from lengths and
// weights cannot use it.
void appendTowerSegments(std::vector<FieldDef>& f) {
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        f.push_back(shownText("塔段" + n + "长(m)"));
        f.push_back(shownText("塔段" + n + "重(kN)"));
        f.push_back(shownText("塔段" + n + "最大弯矩(kNm)"));
    }
}

// A count of 9 adds 18 fields; zero adds none.
void appendExtremePairs(std::vector<FieldDef>& f, int count) {
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        f.push_back(shownText("M极值" + n + "(kNm)"));
        f.push_back(shownText("M极值" + n + "距杆顶(m)"));
    }
}

FieldDef diagramField() { return FieldDef{"tu", FieldType::LongBinary, 0, true}; }

}  // namespace kesta::schema

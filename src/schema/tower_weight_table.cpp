// "I1杆塔重心": towers and pole structures share the table; each record carries its kind in
// "杆塔形式" and holds Null in the input fields its kind does not use. Every value but the
// number of poles is stored as text.
#include "schema/erection_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {


}  // namespace

db::TableDef towerWeightTable() {
    std::vector<FieldDef> fields;
    for (const char* n : {"杆塔形式", "杆型"}) fields.push_back(shownText(n));
    fields.push_back(FieldDef{"杆柱根数", FieldType::Integer, 2, true});
    for (const char* n : {"杆柱高度 h总长(m)", "杆柱小端内径 d小(m)", "杆柱大端内径 d大(m)", "杆柱小端外径 D小(m)",
                          "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)", "上横担重量 P上(kN)", "下横担重量 P下(kN)",
                          "补强梁重量 P补(kN)", "叉梁重量 P叉梁(kN)", "上横担高度 h上(m)", "下横担高度 h下(m)",
                          "补强梁高度 h补(m)", "上叉梁高度 h上叉(m)", "下叉梁高度 h下叉(m)", "杆塔分段数"})
        fields.push_back(shownText(n));
    for (int i = 1; i <= 10; ++i) {
        fields.push_back(shownText("塔段" + std::to_string(i) + "长(m)"));
        fields.push_back(shownText("塔段" + std::to_string(i) + "重(kN)"));
    }
    for (const char* n : {"杆塔总重 j(kN)", "杆塔重心高度 k(m)", "杆塔总高度 h(m)"}) fields.push_back(shownText(n));
    return calculationTable("I1杆塔重心", {}, std::move(fields));
}

}  // namespace kesta::schema

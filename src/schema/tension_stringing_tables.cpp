// The record table of tension stringing and its work table "展放档距". The save writes the
// record head and the separator first, then the inputs and results in this order, so every
// field comes after the separator. Every value is the text the window shows.
#include "schema/stringing_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {

FieldDef text(const std::string& name, int size = 50) { return FieldDef{name, FieldType::Text, size, true}; }

}  // namespace

db::TableDef tensionStringingTable() {
    return calculationTable("J1展放导线", {},
                            {
                                text("张力机和牵引机之间杆塔数", 10),
                                text("张力整定因素", 20),
                                text("牵引机安全系数", 20),
                                text("展放对象", 10),
                                text("被牵线绳自重(N/m)", 20),
                                text("被牵线绳根数", 10),
                                text("算牵引机力时滑轮对被牵绳阻力系数", 20),
                                text("滑轮对牵引用绳阻力系数", 20),
                                text("牵引用绳单位长度自重(N/m)", 20),
                                text("算出口张力时滑轮对被牵绳阻力系数", 20),
                                text("控制档", 100),
                                text("张力机出口张力最大计算值(N/根)", 20),
                                text("张力机实际整定张力(N/根)", 20),
                                text("牵引机最大牵引力(N)", 20),
                                text("牵引机过载保安值(N)", 20),
                                text("被牵线绳长度(m)", 20),
                            });
}

// The span matrix of the last save: one row per grid row 1 .. 19; field c holds grid column c
// ("序号(后-前)" the row caption, "0(张力机)" the tensioner, "k" the column of tower k).
db::TableDef stringingSpanWorkTable() {
    db::TableDef t;
    t.name = "展放档距";
    t.fields = {text("序号(后-前)"), text("0(张力机)")};
    for (int k = 1; k <= 31; ++k) t.fields.push_back(text(std::to_string(k)));
    return t;
}

}  // namespace kesta::schema

// The record table of the sectional tightening and its work table "档距". The save writes the
// record head and the separator first, then the inputs and the results; the columns follow
// that writer order, so every field comes after the separator. Every value is the text shown
// in its box, except "紧线次数", the whole number 2 or 3.
#include "schema/stringing_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {

FieldDef text(const std::string& name, int size = 50) { return FieldDef{name, FieldType::Text, size, true}; }

}  // namespace

db::TableDef sectionalTighteningTable() {
    return calculationTable("J2多次紧线", {},
                            {
                                text("耐张段起始杆号"),
                                text("耐张段结束杆号"),
                                text("第一次结束杆号"),
                                text("第二次结束杆号"),
                                text("第三次结束杆号"),
                                text("耐张段代表档距(m)"),
                                text("张紧对象"),
                                text("架空线线膨胀系数(1/℃)"),
                                FieldDef{"紧线次数", FieldType::Integer, db::fixedSizeOf(FieldType::Integer), true},
                                text("第一次紧线温度(℃)"),
                                text("第二次紧线温度(℃)"),
                                text("第三次紧线温度(℃)"),
                                text("第一段设计水平应力(MPa)"),
                                text("第二段设计水平应力(MPa)"),
                                text("第三段设计水平应力(MPa)"),
                                text("第一段紧线应力(MPa)"),
                                text("第二段紧线应力(MPa)"),
                                text("第三段紧线应力(MPa)"),
                                text("最后一次紧线最高温度(℃)"),
                                text("最后一次紧线最低温度(℃)"),
                            });
}

// One row per tower in the order of the line; the span and height difference lead to the next
// tower. All text.
db::TableDef spanWorkTable() {
    db::TableDef t;
    t.name = "档距";
    t.fields = {text("杆号", 20), text("档距(m)", 20), text("悬挂点高差(m)", 20)};
    return t;
}

}  // namespace kesta::schema

// "K9倾斜档": the record head, then every field after the separator in the save's order (the
// inputs, the fields of each site temperature k = 1 to 10 together, the sag table and the stress
// table). The observed span and its height difference are numbers, the three temperatures of the
// common line data whole numbers, everything else the text shown. "连倾档距": the span table of
// the section with the marking offsets of each site temperature, all text.
#include "schema/inclined_sag_tables.h"

#include "calc/k/inclined_sag.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {

FieldDef text(const std::string& name, int size = 30) { return FieldDef{name, FieldType::Text, size, true}; }

}  // namespace

db::TableDef inclinedSagTable() {
    std::vector<FieldDef> fields;
    for (const std::string& name : calc::k::inclined_sag::RecordFieldNames()) {
        if (name == "观测档档距(m)" || name == "线高差(m)")
            fields.push_back(FieldDef{name, FieldType::Double, db::fixedSizeOf(FieldType::Double), true});
        else if (name == "设计资料中较低温度(℃)" || name == "设计资料中较高温度(℃)" || name == "降温补偿度数(℃)")
            fields.push_back(FieldDef{name, FieldType::Long, db::fixedSizeOf(FieldType::Long), true});
        else
            fields.push_back(text(name));
    }
    return calculationTable("K9倾斜档", {}, std::move(fields));
}

db::TableDef inclinedSpanWorkTable() {
    db::TableDef t;
    t.name = "连倾档距";
    t.fields = {text("杆号", 20), text("档距(m)", 20), text("悬挂点高差(m)", 20), text("悬挂点升降(+或-)", 2)};
    for (int k = 1; k <= calc::k::inclined_sag::MaxTemps; ++k) t.fields.push_back(text(calc::k::inclined_sag::MarkingField(k), 20));
    return t;
}

}  // namespace kesta::schema

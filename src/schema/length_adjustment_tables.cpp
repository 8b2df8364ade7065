// The record of the arbitrary-tension length adjustment. The save writes the record head and the
// separator first, then the section, the wire and the tension, the design table (the family of
// the kind in use, the other family Null) and, per site temperature, the temperature and the
// adjustment; the columns follow that writer order, so every field comes after the separator.
// Every value is text.
#include "schema/length_adjustment_tables.h"

#include <string>
#include <vector>

#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {

FieldDef text(const std::string& name, int size = 50) { return FieldDef{name, FieldType::Text, size, true}; }

}  // namespace

db::TableDef arbitraryTensionTable() {
    std::vector<FieldDef> results = {
        text("耐张段起始杆号"),
        text("耐张段末端杆号"),
        text("代表档距(m)"),
        text("张紧对象"),
        text("紧线水平张力(N)"),
        text("设计资料中较低温度(℃)"),
        text("设计资料中较高温度(℃)"),
        text("应力表中较大档距 L大(m)"),
        text("应力表中较小档距 L小(m)"),
        text("较小档距较低温度应力 σ小低(MPa)"),
        text("较大档距较低温度应力 σ大低(MPa)"),
        text("较小档距较高温度应力 σ小高(MPa)"),
        text("较大档距较高温度应力 σ大高(MPa)"),
        text("弛度表中较大档距 L大(m)"),
        text("弛度表中较小档距 L小(m)"),
        text("较小档距较低温度对应弛度 f小低(m)"),
        text("较大档距较低温度对应弛度 f大低(m)"),
        text("较小档距较高温度对应弛度 f小高(m)"),
        text("较大档距较高温度对应弛度 f大高(m)"),
    };
    for (int i = 1; i <= 10; ++i) {
        results.push_back(text("T" + std::to_string(i) + "(℃)"));
        results.push_back(text("△L" + std::to_string(i) + "(m)"));
    }
    return calculationTable("L2任意应力张紧", {}, std::move(results));
}

}  // namespace kesta::schema

// "K9倾斜档": the record head, then every field after the separator in the save's order (the
// inputs, the fields of each site temperature k = 1 to 10 together, the sag table and the stress
// table). The observed span and its height difference are numbers, the three temperatures of the
// common line data whole numbers, everything else the text shown. "连倾档距": the span table of
// the section with the marking offsets of each site temperature, all text.
#include "schema/inclined_sag_tables.h"

#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {

FieldDef text(const std::string& name, int size = 30) { return FieldDef{name, FieldType::Text, size, true}; }

const char* const FixedFields[14] = {"观测方法",     "耐张段起始杆号", "耐张段末端杆号", "代表档距(m)",
                                     "观测对象",     "观测档档距(m)", "线高差(m)",       "观测端高低",
                                     "观测端杆号",   "被观测端杆号", "设计资料中较低温度(℃)", "设计资料中较高温度(℃)",
                                     "降温补偿度数(℃)", "观测端垂直截距(m)"};

}  // namespace

std::array<std::string, 11> inclined_sag::TemperatureFields(int k) {
    const std::string n = std::to_string(k);
    return {"T" + n + "(℃)",        "f" + n + "(m)",         "竣工f" + n + "(m)",       "b" + n + "(m)",
            "θ" + n,                "高端平视高差" + n + "(m)", "低端平视高差" + n + "(m)", "竣工b" + n + "(m)",
            "竣工θ" + n,            "竣工高端平视高差" + n + "(m)", "竣工低端平视高差" + n + "(m)"};
}

const std::array<const char*, 6>& inclined_sag::SagTableFields() {
    static const std::array<const char*, 6> names = {
        "弛度表中较大档距 L大(m)",          "弛度表中较小档距 L小(m)",
        "较小档距较低温度对应弛度 f小低(m)", "较大档距较低温度对应弛度 f大低(m)",
        "较小档距较高温度对应弛度 f小高(m)", "较大档距较高温度对应弛度 f大高(m)"};
    return names;
}

const std::array<const char*, 6>& inclined_sag::StressTableFields() {
    static const std::array<const char*, 6> names = {
        "应力表中较大档距 L大(m)",          "应力表中较小档距 L小(m)",
        "较小档距较低温度应力 σ小低(MPa)", "较大档距较低温度应力 σ大低(MPa)",
        "较小档距较高温度应力 σ小高(MPa)", "较大档距较高温度应力 σ大高(MPa)"};
    return names;
}

std::vector<std::string> inclined_sag::RecordFieldNames() {
    std::vector<std::string> names(std::begin(FixedFields), std::end(FixedFields));
    for (int k = 1; k <= MaxTemps; ++k)
        for (const std::string& f : TemperatureFields(k)) names.push_back(f);
    for (const char* f : SagTableFields()) names.emplace_back(f);
    for (const char* f : StressTableFields()) names.emplace_back(f);
    return names;
}

std::string inclined_sag::MarkingField(int k) { return "移印长度" + std::to_string(k) + "(m)"; }

db::TableDef inclinedSagTable() {
    std::vector<FieldDef> fields;
    for (const std::string& name : inclined_sag::RecordFieldNames()) {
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
    for (int k = 1; k <= inclined_sag::MaxTemps; ++k) t.fields.push_back(text(inclined_sag::MarkingField(k), 20));
    return t;
}

}  // namespace kesta::schema

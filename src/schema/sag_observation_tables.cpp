// The six record tables of the sag-observation window, one per observation method. Every field
// follows the separator in the order the window's save writes it: the observation inputs, the
// numbered fields of each site temperature (i = 1 to 10, the fields of one temperature
// together), the calculation method and the two design-table groups. The texts are stored as
// shown in their boxes; the three temperatures of the design data are whole numbers.
#include <map>

#include "schema/sag_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {

// A text as the window shows it. Numbers rewritten on leaving a box may grow beyond what was
// typed (an exponent written out), so every numeric text gets room for 15 digits and more.
FieldDef text(const std::string& name, int size = 30) { return FieldDef{name, FieldType::Text, size, true}; }
FieldDef whole(const std::string& name) { return FieldDef{name, FieldType::Long, db::fixedSizeOf(FieldType::Long), true}; }

enum Has : unsigned {
    Intercept = 1,   // "观测端垂直截距(m)", "b<i>(m)"
    Horizontal = 2,  // "观测端水平距离(m)"
    Angles = 4,      // "线间距(m)", "θ<i>", "平扫θ<i>", "平扫α<i>"
    LevelSight = 8,  // "高端平视高差<i>(m)", "低端平视高差<i>(m)"
};

unsigned fieldsOf(const std::string& table) {
    static const std::map<std::string, unsigned> has = {
        {"K2平行四边形法", 0},
        {"K3异长法", Intercept},
        {"K4档端角度法", Intercept | Angles},
        {"K5档内角度法", Intercept | Horizontal | Angles},
        {"K6档外角度法", Intercept | Horizontal | Angles},
        {"K8平视法", LevelSight},
    };
    auto it = has.find(table);
    return it == has.end() ? 0 : it->second;
}

}  // namespace

db::TableDef sagObservationTable(const std::string& name) {
    const unsigned has = fieldsOf(name);
    std::vector<FieldDef> f = {
        text("观测方法", 20),
        text("耐张段起始杆号"),
        text("耐张段末端杆号"),
        text("代表档距(m)"),
        text("观测对象", 10),
        text("观测档档距(m)"),
        text("线高差(m)"),
        text("观测端高低", 10),
        text("观测端杆号"),
        text("被观测端杆号"),
        text("孤立档", 4),
        text("孤立档弛度是否修正", 4),
        text("观测档中耐张串位置", 10),
        whole("设计资料中较低温度(℃)"),
        whole("设计资料中较高温度(℃)"),
        whole("降温补偿度数(℃)"),
    };
    if (has & Intercept) f.push_back(text("观测端垂直截距(m)"));
    if (has & Horizontal) f.push_back(text("观测端水平距离(m)"));
    if (has & Angles) f.push_back(text("线间距(m)"));
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        f.push_back(text("T" + n + "(℃)", 12));
        f.push_back(text("f" + n + "(m)"));
        if (has & Intercept) f.push_back(text("b" + n + "(m)"));
        if (has & Angles) {
            f.push_back(text("θ" + n, 20));
            f.push_back(text("平扫θ" + n, 20));
            f.push_back(text("平扫α" + n, 20));
        }
        if (has & LevelSight) {
            f.push_back(text("高端平视高差" + n + "(m)"));
            f.push_back(text("低端平视高差" + n + "(m)"));
        }
    }
    f.push_back(text("计算方法", 10));
    for (const char* field : {"应力表中较大档距 L大(m)", "应力表中较小档距 L小(m)", "较小档距较低温度应力 σ小低(MPa)",
                              "较大档距较低温度应力 σ大低(MPa)", "较小档距较高温度应力 σ小高(MPa)",
                              "较大档距较高温度应力 σ大高(MPa)", "弛度表中较大档距 L大(m)", "弛度表中较小档距 L小(m)",
                              "较小档距较低温度对应弛度 f小低(m)", "较大档距较低温度对应弛度 f大低(m)",
                              "较小档距较高温度对应弛度 f小高(m)", "较大档距较高温度对应弛度 f大高(m)"})
        f.push_back(text(field));
    return calculationTable(name, {}, std::move(f));
}

}  // namespace kesta::schema

// The record of the allowable over-pull length. The save writes the record head and the
// separator first, then the inputs (the ruling span, the wire, the design table, the spans) and
// the results of the mode in use; the columns follow that writer order, so every field comes
// after the separator. Every value is text but the tensions "张力<i>(N)", whole newtons.
#include "schema/over_pull_table.h"

#include <string>
#include <vector>

#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

db::TableDef overPullTable() {
    std::vector<FieldDef> results = shownTexts({
        "代表档距(m)",
        "张紧对象",
        "导线破断张力(N)",
        "设计资料中较低温度(℃)",
        "设计资料中较高温度(℃)",
        "应力表中较大档距 L大(m)",
        "应力表中较小档距 L小(m)",
        "较小档距较低温度应力 σ小低(MPa)",
        "较大档距较低温度应力 σ大低(MPa)",
        "较小档距较高温度应力 σ小高(MPa)",
        "较大档距较高温度应力 σ大高(MPa)",
        "弛度表中较大档距 L大(m)",
        "弛度表中较小档距 L小(m)",
        "较小档距较低温度对应弛度 f小低(m)",
        "较大档距较低温度对应弛度 f大低(m)",
        "较小档距较高温度对应弛度 f小高(m)",
        "较大档距较高温度对应弛度 f大高(m)",
        "降温补偿度数(℃)",
        "档数",
    });
    for (int i = 1; i <= 10; ++i) {
        results.push_back(shownText("档距 L" + std::to_string(i) + "(m)"));
        results.push_back(shownText("高差 h" + std::to_string(i) + "(m)"));
    }
    results.push_back(shownText("现场温度(℃)"));
    for (int i = 1; i <= 10; ++i) {
        results.push_back(FieldDef{"张力" + std::to_string(i) + "(N)", FieldType::Double, 8, true});
        results.push_back(shownText("过牵引长度" + std::to_string(i) + "(m)"));
        results.push_back(shownText("T" + std::to_string(i) + "(℃)"));
        results.push_back(shownText("最大过牵引长度" + std::to_string(i) + "(m)"));
    }
    results.push_back(shownText("最大水平张力(N)"));
    return calculationTable("L3过牵引长度", {}, std::move(results));
}

}  // namespace kesta::schema

// The record of the continuous tightening of two or three sections. The save writes the record
// head and the separator first, then the poles, the ruling spans, the wire, the design
// temperatures, the number of sections and the typed stresses, and, per site temperature, the
// temperature and the adjustment of each section; the columns follow that writer order, so every
// field comes after the separator. The number of sections and the cooling compensation are whole
// numbers, every other value is the text of its box.
#include "schema/multi_section_table.h"

#include <string>
#include <vector>

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef multiSectionTable() {
    std::vector<db::FieldDef> results = shownTexts({
        "耐张段起始杆号",
        "第一段末端杆号",
        "第二段末端杆号",
        "第三段末端杆号",
        "第一段代表档距(m)",
        "第二段代表档距(m)",
        "第三段代表档距(m)",
        "全段代表档距(m)",
        "张紧对象",
        "设计资料中较低温度(℃)",
        "设计资料中较高温度(℃)",
    });
    results.push_back(db::FieldDef{"降温补偿度数(℃)", db::FieldType::Long, db::fixedSizeOf(db::FieldType::Long), true});
    results.push_back(db::FieldDef{"连续段数", db::FieldType::Integer, db::fixedSizeOf(db::FieldType::Integer), true});
    for (const db::FieldDef& f : shownTexts({
             "第一段高温对应应力(MPa)",
             "第一段低温对应应力(MPa)",
             "第二段高温对应应力(MPa)",
             "第二段低温对应应力(MPa)",
             "第三段高温对应应力(MPa)",
             "第三段低温对应应力(MPa)",
             "全段高温对应应力(MPa)",
             "全段低温对应应力(MPa)",
         }))
        results.push_back(f);
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        for (const db::FieldDef& f : shownTexts({"T" + n + "(℃)", "第一段△L" + n + "(m)", "第二段△L" + n + "(m)",
                                                  "第三段△L" + n + "(m)"}))
            results.push_back(f);
    }
    return calculationTable("L4多段张紧", {}, std::move(results));
}

}  // namespace kesta::schema

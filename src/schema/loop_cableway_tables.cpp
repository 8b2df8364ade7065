/*
 * Builds the two table definitions of the loop cableway by listing field names in order and
 * turning each list into text fields with shownTexts. The repeated names are put together in
 * loops, so loop nesting fixes the column order. The record goes through calculationTable, while
 * the work table is filled in directly.
 */
#include "schema/loop_cableway_tables.h"

#include <string>

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef loopCablewayTable() {
    std::vector<std::string> f = {"索道档数",
                                  "最大暴风风速 V(m/s)",
                                  "最大档承载索无载中央弛度比 So承",
                                  "最大档牵引索无载中央弛度比 So牵",
                                  "单件货物-最大载荷重量 Po单(kN)",
                                  "单件货物-行走车自重 P车单(kN)",
                                  "单件货物-侧面受风面积 S单(m2)",
                                  "多件连运货物-每件载荷重 Po多(kN)",
                                  "多件连运货物-行走车自重 P车多(kN)",
                                  "多件连运货物-侧面受风面积 S多(m2)",
                                  "多件连运货物-空料罐重量 Po罐(kN)",
                                  "多件连运货物-各单件间距 m(m)",
                                  "α1(度)",
                                  "α末(度)",
                                  "单件最大荷载承载索最大张力(kN)",
                                  "单件最大荷载牵引索最大张力(kN)",
                                  "多件连运货物承载索最大张力(kN)",
                                  "多件连运货物返空索最大张力(kN)",
                                  "多件连运货物牵引索最大张力(kN)"};
    // All ten lengths come before the first height difference, so the two loops can't be merged
    // without reordering the columns.
    for (int i = 1; i <= 10; ++i) f.push_back(std::to_string(i) + "档档距(m)");
    for (int i = 1; i <= 10; ++i) f.push_back(std::to_string(i) + "档高差(m)");
    // The rope is the outer loop, keeping each rope's six values together: "承载索种类" to "承载索破断拉力
    // T(kN)", then "返空索种类".
    for (const char* rope : {"承载索", "返空索", "牵引索"})
        for (const char* value : {"种类", "直径 D(cm)", "钢丝截面积 S(cm2)", "每米重 w(kN/m)", "弹性模量 E(kN/cm2)",
                                  "破断拉力 T(kN)"})
            f.push_back(std::string(rope) + value);
    // The empty second argument leaves no field ahead of the separator.
    return calculationTable("F2环状索道", {}, shownTexts(f));
}

db::TableDef loopCablewayWorkTable() {
    db::TableDef t;
    t.name = "环状索道";
    std::vector<std::string> f = {"支架编号"};
    // Position is 1 + 3 * group + force, counting from 0: "返空索多件最大竖直上拔力(kN)" is 1 + 3 * 3 + 1 =
    // 11.
    for (const char* group : {"承载索单件", "承载索多件", "承载索", "返空索多件", "牵引索在承载索处", "牵引索在返空索处"})
        for (const char* force : {"最大纵向水平力(kN)", "最大竖直上拔力(kN)", "最大竖直下压力(kN)"})
            f.push_back(std::string(group) + force);
    // The two wind forces follow the 18 rope forces, at positions 19 and 20.
    f.push_back("众钢索正常水平风压力(kN)");
    f.push_back("众钢索暴风水平风压力(kN)");
    t.fields = shownTexts(f);
    return t;
}

}  // namespace kesta::schema

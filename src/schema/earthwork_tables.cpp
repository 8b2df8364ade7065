// The record tables of the earthwork windows. The save writes the record head and the separator
// first, then the window's inputs and results, so every field of these tables comes after the
// separator, in that order. Every value is stored as the text shown in its box (a cliff cut's
// sections as the values of its last calculation, with one decimal).
#include "schema/earthwork_tables.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef pitVolumeTable() {
    return calculationTable("C1方坑", {},
                            shownTexts({"基础横截面形状", "土容重 Q(t/立方米)", "坑深度 H(m)", "土质",
                                        "边坡与铅垂面夹角α(度)", "坑底边宽 a(m)", "坑底边长 b(m)", "基础坑底直径 D(m)",
                                        "H 的推荐值", "α的推荐值", "基坑体积 V(立方米)", "土石方量 P(t)", "备注"}));
}

db::TableDef basePlaneTable() {
    return calculationTable("C2坡基面", {},
                            shownTexts({"土容重 Q(t/立方米)", "边坡与铅垂面夹角α(度)", "角点挖土高度 h1(m)",
                                        "角点挖土高度 h2(m)", "开挖基面边长 L1(m)", "开挖基面边长 L2(m)",
                                        "施工基面宽 L3(m)", "土方体积 V(立方米)", "土石方量 P(t)"}));
}

std::string cliffCutSectionField(int section, int quantity) {
    static const char* const names[6] = {"L", "H", "F", "A", "C", "E"};
    return std::to_string(section) + "段" + names[quantity] + "(m)";
}

db::TableDef cliffCutTable() {
    std::vector<std::string> names = {"土容重(t/立方米)", "边坡相对铅垂面夹角α(度)", "土方分段数", "最末一段宽度L末(m)",
                                      "土方体积 V(立方米)", "土石方量 P(t)"};
    for (int i = 1; i <= 9; ++i)
        for (int k = 0; k < 6; ++k) names.push_back(cliffCutSectionField(i, k));
    return calculationTable("C3坡开方", {}, shownTexts(names));
}

}  // namespace kesta::schema

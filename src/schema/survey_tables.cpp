// The survey setting-out tables. The saves write the record head and the separator first, so
// every field of these record tables comes after the separator, in writer order; every value
// is the text shown.
#include "schema/survey_tables.h"

#include "schema/tables.h"

namespace kesta::schema {

// Builds the names as strings first, since the corner names are composed: 17 fixed fields, then 32
// for the corners, 49 in all.
db::TableDef pitStakingTable() {
    std::vector<std::string> names = {"基础底板宽 C(m)", "基础坑深 H(m)", "基础底边至坑底边缘距离 e(m)",
                                      "边坡对竖直夹角 α(度)", "土质", "分坑个数", "塔身截面", "塔脚高低",
                                      "Xa(m)", "Xb(m)", "Xc(m)", "Xd(m)", "Ya(m)", "Yb(m)", "Yc(m)", "Yd(m)",
                                      "基础坑口宽度 D(m)"};
    // The pits run B, C, D, A, not alphabetically, and this sets the column order; sorting the
    // list would move the columns.
    for (const char* pit : {"B", "C", "D", "A"})
        for (int k = 1; k <= 4; ++k) {
            // std::to_string makes this a string concatenation; adding the bare int to pit would
            // move the pointer instead. Pit "B" with k = 1 gives "B1", hence "L_B1(m)" followed by
            // "θ_B1".
            const std::string corner = pit + std::to_string(k);
            names.push_back("L_" + corner + "(m)");
            names.push_back("θ_" + corner);
        }
    return calculationTable("D1基础分坑", {}, shownTexts(names));
}

db::TableDef assembledLineTable() {
    return calculationTable(
        "D3装配线长", {},
        shownTexts({"耐张绝缘子串(含金具)自重 W0(N/m)", "耐张绝缘子串(含金具)长度 λ(m)", "导线截面积 S(mm2)",
                    "导线弹性模量 E(MPa)", "导线每米自重 w(N/m)", "导线线长计量温度 T计量(℃)",
                    "导线线长计量张力 H计量(N)", "导线线胀系数 α(1/℃)", "导线理论温度 T理论(℃)",
                    "导线理论张力 H理论(N)", "导线蠕变伸长率 K", "导线铁塔挠度伸长ΔLp(m)", "导线经验伸长ΔLq(m)",
                    "导线压接管伸长ΔLn(m)", "悬空线理论长度 Lo(m)", "导线断线长度 L(m)"}));
}

// Filled in directly instead of through calculationTable, so it declares just these eight text
// fields and no index.
db::TableDef assembledLineWorkTable() {
    db::TableDef t;
    t.name = "装配线测量";
    t.fields = shownTexts({"档号", "La(m)", "Lb(m)", "αa(度)", "αb(度)", "β(度)", "L(m)", "h(m)"});
    return t;
}

db::TableDef guyPitTable() {
    std::vector<std::string> names = {"拉线坑所在位置地形", "目标点最低可能高差Δh(m)", "目标点最高可能高差Δh(m)",
                                      "中心桩需降基面高度 K(m)", "拉线悬挂点至已降基面高度 h(m)",
                                      "拉线地锚入土深度 S(m)", "拉线平面倾斜角 θ(度)", "所求目标",
                                      "入土段拉线水平长度 ΔD(m)"};
    // The space before the number is part of the name: "Δh及D 1" to "Δh及D 21". With the nine inputs
    // above, the list has 30 names.
    for (int n = 1; n <= 21; ++n) names.push_back("Δh及D " + std::to_string(n));
    return calculationTable("D4拉线坑位", {}, shownTexts(names));
}

}  // namespace kesta::schema

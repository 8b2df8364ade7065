// The save writes the record head and the separator first, then the window's inputs and
// results, so every field of these tables comes after the separator. Every value is stored as
// the text shown.
#include "schema/guy_tables.h"

#include <string>

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef guyAngleTable() {
    return calculationTable(
        "M1拉线长", {},
        shownTexts({"拉线形式", "AB斜线长度 L斜(m)", "AB间高差 Δh(m)", "BO间高差 ΔH(m)", "B点较O点高低",
                    "拉线挂点至参照点O高差 H(m)", "拉线挂点至A点水平距离 S(m)", "AB与AO间水平夹角 α",
                    "设计拉线角度 θ", "金具等总减长度 ΣL(m)", "实际拉线平面与铅垂面夹角 θ实",
                    "实际拉线与铅垂线夹角 θ实", "B点至挂点长度(m)", "B点偏移误差 ΔS(m)", "拉线裁切长度 L(m)"}));
}

db::TableDef shockWaveTable() {
    std::vector<std::string> names = {"拉线张力 T(kN)", "拉线单位长度自重 W(N/m)", "拉线段最小长度 Lmin(m)",
                                      "拉线段最大长度 Lmax(m)"};
    for (int i = 1; i <= 31; ++i) {
        names.push_back("L" + std::to_string(i) + "(m)");
        names.push_back("t" + std::to_string(i) + "(秒)");
    }
    return calculationTable("M2机械冲击", {}, shownTexts(names));
}

}  // namespace kesta::schema

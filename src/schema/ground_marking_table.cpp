// The save writes the record head and the separator first, then the check and terrain, the
// coordinates, the heights, the wire, the bundle, the angle, the strings and the four
// adjustments with the clearance; the columns follow that writer order. Every value is text as
// the window shows it.
#include "schema/ground_marking_table.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef groundMarkingTable() {
    return calculationTable("L6地面画印", {},
                            shownTexts({
                                "是否校核导线对地距离",
                                "地形",
                                "障碍物高度 NΔ(m)",
                                "障碍物距离 X(m)",
                                "悬挂点高度 h1(m)",
                                "X挂A(m)",
                                "Y挂A(m)",
                                "X挂B(m)",
                                "Y挂B(m)",
                                "X地画A上(m)",
                                "Y地画A上(m)",
                                "X地画A下(m)",
                                "Y地画A下(m)",
                                "X地画B上(m)",
                                "Y地画B上(m)",
                                "X地画B下(m)",
                                "Y地画B下(m)",
                                "悬挂点高差 h(m)",
                                "直线塔高低",
                                "画印点相对悬挂点降低高Δh(m)",
                                "紧线对象",
                                "档距 l(m)",
                                "水平应力 σ(MPa)",
                                "分裂情况",
                                "导线间距 a(m)",
                                "直线塔挂点的Y座标值 Y直(m)",
                                "线路转角α",
                                "操作塔转向",
                                "平均每串自重 Go(N/串)",
                                "耐张绝缘子串数",
                                "耐张串长度λA上(m)",
                                "耐张串长度λA下(m)",
                                "耐张串长度λB上(m)",
                                "耐张串长度λB下(m)",
                                "ΔLA上(m)",
                                "ΔLA下(m)",
                                "ΔLB上(m)",
                                "ΔLB下(m)",
                                "导线对地间距(m)",
                            }));
}

}  // namespace kesta::schema

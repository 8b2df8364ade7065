// "I9内抱杆": one record per calculation. The save writes the record head and the separator
// first, then the four pole inputs and the seven maxima in this order, so every field comes
// after the separator. Every value is stored as the text of its control.
#include "schema/lift_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef innerSuspendedPoleTable() {
    return calculationTable("I9内抱杆", {},
                            shownTexts({"起吊次数", "抱杆长度 h(m)", "抱杆自重 Q(kN)", "滑车组工作绳数",
                                        "提升滑车组最大拉力 P(kN)", "提升钢丝绳最大拉力 T(kN)",
                                        "系吊钢绳最大拉力 T'(kN)", "调整大绳最大总拉力 F(kN)", "抱杆最大压力 N(kN)",
                                        "抱杆拉线最大拉力 S'(kN)", "承托钢丝绳最大拉力 V'(kN)"}));
}

db::TableDef innerSuspendedPoleWorkTable() {
    db::TableDef t;
    t.name = "内抱杆表";
    t.fields = shownTexts({"次序", "承托绳处高h1(m)", "承托绳处塔宽D2(m)", "承托处另一侧宽D1(m)",
                           "承托处上方抱杆长L1(m)", "抱杆头平移距i(m)", "每侧吊重(含索具) w(kN)",
                           "系吊点至塔材底距离H2(m)", "就位点至塔中心距离C(m)", "塔材底就位高度h3(m)", "吊点间距b(m)",
                           "吊钩至吊点连线距离δ(m)", "塔中心至地锚距离 e(m)", "起吊方向", "起吊侧面",
                           "提升滑车组的拉力 P(kN)", "系吊钢绳的拉力 T'(kN)", "控制大绳的拉力 F'(kN)",
                           "抱杆的压力 N(kN)", "抱杆拉线的拉力 S'(kN)", "承托钢丝绳的拉力 V'(kN)"});
    return t;
}

}  // namespace kesta::schema

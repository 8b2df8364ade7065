// "I10外拉线小抱杆": the save writes the record head and the separator first, then the five
// inputs and the six maxima in this order. Every value is stored as the text of its control.
#include "schema/guyed_small_pole_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef guyedSmallPoleTable() {
    return calculationTable("I10外拉线小抱杆", {},
                            shownTexts({"起吊次数", "塔心至拉线地锚距离 a(m)", "抱杆长度 h(m)", "抱杆自重 Q(kN)",
                                        "滑车组工作绳数", "提升滑车组最大拉力 P(kN)", "系吊钢绳最大拉力 T'(kN)",
                                        "控制大绳最大合力 F(kN)", "抱杆最大压力 N(kN)", "抱杆拉线最大拉力 S(kN)",
                                        "提升钢丝绳最大张力 f(kN)"}));
}

db::TableDef guyedSmallPoleWorkTable() {
    db::TableDef t;
    t.name = "小抱杆";
    t.fields = shownTexts({"次序", "就位点高度H3(m)", "就位点至塔中心距离C(m)", "就位点至系吊点距离M(m)",
                           "抱杆根处塔身宽D1(m)", "抱杆根高度H1(m)", "抱杆头平移距i(m)", "吊重(含索具) w(kN)",
                           "吊钩至塔段底距离h2(m)", "吊点间距b(m)", "吊钩至吊点连线距离δ(m)", "塔中心至控制绳地锚距e(m)",
                           "起吊方向", "提升滑车组的拉力P(kN)", "系吊钢绳的拉力T'(kN)", "抱杆的压力N(kN)",
                           "抱杆拉线的拉力S(kN)", "控制大绳的拉力F(kN)", "每根提升钢丝绳张力f(kN)"});
    return t;
}

}  // namespace kesta::schema

// "I17无拉线小抱杆": one record per calculation. The save writes the record head and the separator
// first, then the eight pole inputs and the seven maxima in this order. Every value is stored as
// the text of its control.
#include "schema/unguyed_small_pole_tables.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef unguyedSmallPoleTable() {
    return calculationTable("I17无拉线小抱杆", {},
                            shownTexts({"起吊次数", "抱杆材料", "抱杆圆管外径 D(cm)", "抱杆圆管壁厚 δ(cm)",
                                        "抱杆长度 h(m)", "提升绳至抱杆表面距离 a(cm)", "抱杆使用安全系数 K",
                                        "滑车组工作绳数 n", "抱杆最大压力 N(kN)", "提升钢丝绳最大张力 F1(kN)",
                                        "吊点U形环最大拉力 F2(kN)", "腰绳最大拉力 F3(kN)", "控制大绳最大合力 F(kN)",
                                        "抱杆最大压弯应力 σ(kN/cm2)", "抱杆许用应力 σ许用(kN/cm2)"}));
}

db::TableDef unguyedSmallPoleWorkTable() {
    db::TableDef t;
    t.name = "无拉线小抱杆";
    t.fields = shownTexts({"次序", "就位点高度 H2(m)", "吊钩至塔段底距离 H3(m)", "抱杆根高度 H1(m)",
                           "腰绳至抱杆底距离 L(m)", "抱杆头平移距 i(m)", "就位点至抱杆顶距离C(m)", "吊重(含索具) W(kN)",
                           "控制绳地锚至抱杆底距离 e(m)", "抱杆的压力 N(kN)", "每根提升钢丝绳张力 F1(kN)",
                           "提升滑车组的拉力 F2(kN)", "腰绳的拉力 F3(kN)", "控制大绳的拉力 F(kN)", "腰绳长度 b(m)",
                           "抱杆的压弯应力 σ(kN/cm2)", "抱杆校核"});
    return t;
}

}  // namespace kesta::schema

// "I7直立旋吊": whole-tower lifting by rotation with a guyed fixed gin pole. Every field follows
// the record head and the separator, in the order in which the window's save first writes it:
// page 1, the pole block, the tower segments, the moment extremes, the results and the diagram
// "tu" (the moment diagram as image bytes; Null when the moments are not wanted). The five
// counts chosen with option buttons are whole numbers; every other value is the text shown.
#include "schema/rotating_lift_table.h"

#include "schema/erected_structure_fields.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;

db::TableDef rotatingLiftTable() {
    std::vector<FieldDef> f;
    f.push_back(wholeNumber("吊点数"));
    f.push_back(wholeNumber("抱杆根数"));
    f.push_back(shownText("杆塔形式"));
    f.push_back(wholeNumber("吊绳套数"));
    f.push_back(wholeNumber("制动绳数"));
    for (const char* n : {"滑车效率", "滑车绳数", "是否求M、T", "是否知杆塔重心", "杆塔重心高度 k(m)", "杆塔总重 j(kN)",
                          "抱杆长 e(m)", "抱杆倾角 ξ(度)", "拉线预张力 To(kN)", "提升滑车长度 do(m)", "抱杆拉线根数 v",
                          "杆塔侧面平均宽度 dx(m)", "左右绑扎点间距 dy(m)", "抱杆底至中心桩纵向距离 x(m)",
                          "铁塔基础面高度 Z(m)", "抱杆底至拉线地锚距离a(m)", "下系吊点至塔底距离 L1(m)",
                          "上下系吊点间距 L2(m)", "抱杆底至中心桩横向距离 y(m)", "系吊点投影长度 r(m)"})
        f.push_back(shownText(n));
    appendPoleBlock(f);
    appendTowerSegments(f);
    appendExtremePairs(f, 4);
    for (const char* n : {"杆塔总高度 H(m)", "最大牵引力 P1(kN)", "滑车最大受力 P(kN)", "系吊绳最大受力 T(kN/根)",
                          "每根抱杆最大压力 N(kN)", "抱杆平衡侧拉线最大拉力 T拉线(kN)", "水平时塔底支撑力 F撑(kN/脚)",
                          "最大制动力 F(kN/根)", "单套提升钢丝绳最短总长度(m/套)", "正常起立的杆塔最大起立角αmax",
                          "杆塔水平时L1段轴向压力 Tx_1(kN)", "杆塔水平时L2段轴向压力 Tx_2(kN)"})
        f.push_back(shownText(n));
    f.push_back(diagramField());
    return calculationTable("I7直立旋吊", {}, std::move(f));
}

}  // namespace kesta::schema

// "I5三点吊": the whole-tower erection with a falling gin pole. Every field follows the record
// head and the separator, in the order in which the window's save first writes it: the rigging,
// the pole block, the tower segments, the moment extremes, the results and the diagram "tu"
// (the moment diagram as image bytes; Null when the moments are not wanted). The five counts
// chosen with option buttons are whole numbers; every other value is the text shown.
#include "schema/erection_tables.h"
#include "schema/erected_structure_fields.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;

db::TableDef fallingGinPoleTable() {
    std::vector<FieldDef> f;
    f.push_back(wholeNumber("吊点数"));
    f.push_back(wholeNumber("抱杆根数"));
    f.push_back(shownText("抱杆直径 s(m)"));
    f.push_back(shownText("杆塔形式"));
    f.push_back(wholeNumber("吊绳套数"));
    f.push_back(wholeNumber("制动绳数"));
    for (const char* n : {"是否求M、T", "是否知杆塔重心", "抱杆位置", "滑车效率", "滑车绳数", "杆塔重心高度 k(m)",
                          "杆塔总重 j(kN)", "抱杆长 e(m)", "抱杆倾角 g(度)", "抱杆根开 d(m)",
                          "抱杆底至牵引地锚距离 n(m)", "BC吊点间距 o(m)", "CD吊点间距 p(m)", "DE间距 q(m)",
                          "B点塔侧面宽 i(m)", "塔侧面根开 f(m)", "塔正面根开 c(m)", "吊绳2投影长 r(m)",
                          "B点左右吊点间距 a(m)", "C点左右吊点间距 b(m)", "D点左右吊点间距 h(m)",
                          "杆底到支点距离距离 z(m)", "抱杆底至塔脚距离 m(m)", "杆型"})
        f.push_back(shownText(n));
    f.push_back(wholeNumber("杆柱根数"));
    for (const char* n : {"杆柱高度 h总长(m)", "双杆位置", "w(m)", "v(m)", "杆柱小端内径 d小(m)", "杆柱大端内径 d大(m)",
                          "杆柱小端外径 D小(m)", "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)", "上横担重量 P上(kN)",
                          "下横担重量 P下(kN)", "补强梁重量 P补(kN)", "叉梁总重 P叉梁(kN)", "上横担高度 h上(m)",
                          "下横担高度 h下(m)", "补强梁高度 h补(m)", "上叉梁高度 h上叉(m)", "下叉梁高度 h下叉(m)",
                          "杆塔分段数"})
        f.push_back(shownText(n));
    appendTowerSegments(f);
    for (int i = 1; i <= 7; ++i) f.push_back(shownText("M极值" + std::to_string(i) + "(kNm)"));
    f.push_back(shownText("底段铁塔长 w(m)"));
    f.push_back(shownText("底段铁塔正面顶宽 v(m)"));
    for (int i = 1; i <= 7; ++i) f.push_back(shownText("M极值" + std::to_string(i) + "距杆顶(m)"));
    for (const char* n : {"牵引绳最短长度 L牵(m)", "牵引滑车最小间距 ΔL(m)", "吊绳1实长 L1(m)", "吊绳2实长 L2(m)",
                          "最大T1(kN/根)", "最大T2(kN/根)", "抱杆最大压力 P(kN)", "最大牵引力 T牵(kN)",
                          "滑车最大受力 U(kN)", "抱杆脱落起立角 α脱", "最大制动力 F(kN/根)",
                          "水平时塔底支撑力 F撑(kN/脚)", "抱杆与杆塔最小距离 Δ(m)", "杆塔总高度 H(m)",
                          "BC段水平轴向压力(kN)", "CD段水平轴向压力(kN)", "DJ段水平轴向压力(kN)"})
        f.push_back(shownText(n));
    f.push_back(diagramField());
    return calculationTable("I5三点吊", {}, std::move(f));
}

}  // namespace kesta::schema

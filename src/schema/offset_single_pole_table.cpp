// "I19三点单杆吊": whole erection of a single pole with an offset falling gin pole. The record head,
// the options and rigging inputs with the pole, the separator, then the moment extremes, the
// results and the diagram "tu" (the moment diagram as image bytes; Null when the moments are not
// wanted). The counts "吊点数" and "吊绳套数" are whole numbers; every other value is the text shown.
#include "schema/offset_single_pole_table.h"

#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

db::TableDef offsetSinglePoleTable() {
    std::vector<FieldDef> in;
    in.push_back(wholeNumber("吊点数"));
    in.push_back(shownText("杆塔形式"));
    in.push_back(wholeNumber("吊绳套数"));
    for (const char* n : {"是否求M、T", "是否知杆塔重心", "抱杆位置", "滑车效率", "滑车绳数", "杆塔重心高度 k(m)",
                          "杆塔总重 j(kN)", "抱杆长 e(m)", "抱杆倾角 g(度)", "抱杆底至牵引地锚距离 n(m)",
                          "BC吊点间距 o(m)", "CD吊点间距 p(m)", "DE间距 q(m)", "吊绳2投影长 r(m)",
                          "杆底到支点距离距离 z(m)", "抱杆底至塔脚距离 m(m)", "抱杆半根开 x(m)",
                          "抱杆拉线地锚至杆塔轴线距离 y(m)", "杆型", "杆柱高度 h总长(m)", "杆柱小端内径 d小(m)",
                          "杆柱大端内径 d大(m)", "杆柱小端外径 D小(m)", "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)",
                          "附重重量 P附(kN)", "附重高度 h附(m)"})
        in.push_back(shownText(n));
    std::vector<FieldDef> out;
    for (int i = 1; i <= 7; ++i) out.push_back(shownText("M极值" + std::to_string(i) + "(kNm)"));
    for (int i = 1; i <= 7; ++i) out.push_back(shownText("M极值" + std::to_string(i) + "距杆顶(m)"));
    for (const char* n : {"牵引绳最短长度 L牵(m)", "牵引滑车最小间距 ΔL(m)", "吊绳1实长 L1(m)", "吊绳2实长 L2(m)",
                          "最大T1(kN/根)", "最大T2(kN/根)", "抱杆最大压力 P(kN)", "最大牵引力 T牵(kN)",
                          "滑车最大受力 U(kN)", "抱杆脱落起立角 α脱", "最大制动力 F(kN/根)", "水平时塔底支撑力 F撑(kN/脚)",
                          "抱杆侧拉线张力 P拉线(kN)", "杆塔总高度 H(m)", "BC段水平轴向压力(kN)", "CD段水平轴向压力(kN)",
                          "DJ段水平轴向压力(kN)"})
        out.push_back(shownText(n));
    out.push_back(FieldDef{"tu", FieldType::LongBinary, 0, true});
    return calculationTable("I19三点单杆吊", std::move(in), std::move(out));
}

}  // namespace kesta::schema

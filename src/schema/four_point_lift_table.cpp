// "I6四点吊": whole-tower erection with a falling gin pole and four lifting points. The record
// head, the choices and the rigging, the pole block and the tower segments (lengths and
// weights), the separator, then the segment moments, the moment extremes, the tower height, the
// results and the diagram "tu" (the moment diagram as image bytes; Null when the moments are not
// wanted). The four counts chosen with option buttons are whole numbers; every other value is
// the text shown.
#include <string>

#include "schema/erection_tables.h"
#include "schema/erected_structure_fields.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;

db::TableDef fourPointLiftTable() {
    std::vector<FieldDef> in;
    in.push_back(wholeNumber("抱杆根数"));
    in.push_back(shownText("杆塔形式"));
    in.push_back(wholeNumber("吊绳套数"));
    in.push_back(wholeNumber("制动绳数"));
    for (const char* n : {"抱杆位置", "滑车效率", "滑车绳数", "是否求M、T", "是否知杆塔重心", "杆塔重心高度 k(m)",
                          "杆塔总重 j(kN)", "抱杆长 g(m)", "抱杆倾角 a(度)", "抱杆根开 f(m)", "抱杆底至塔脚距离 m(m)",
                          "杆底到支点距离 z(m)", "抱杆底至牵引地锚距离 n(m)", "BC吊点间距 b(m)", "CD吊点间距 c(m)",
                          "DJ吊点间距 d(m)", "JE间距 e(m)", "吊绳1投影长 s(m)", "吊绳2投影长 r(m)", "左右吊点间距 i(m)"})
        in.push_back(shownText(n));
    appendPoleBlock(in, "叉梁总重 P叉梁(kN)");
    for (int i = 1; i <= 10; ++i) {
        in.push_back(shownText("塔段" + std::to_string(i) + "长(m)"));
        in.push_back(shownText("塔段" + std::to_string(i) + "重(kN)"));
    }
    std::vector<FieldDef> out;
    for (int i = 1; i <= 10; ++i) out.push_back(shownText("塔段" + std::to_string(i) + "最大弯矩(kNm)"));
    appendExtremePairs(out, 9);
    for (const char* n : {"杆塔总高度 H(m)", "牵引绳最短长度 L牵(m)", "牵引滑车最小间距 ΔL(m)", "吊绳1实长 L1(m)",
                          "吊绳2实长 L2(m)", "吊绳3实长 L3(m)", "最大T1(kN/根)", "最大T2(kN/根)", "最大T3(kN/根)",
                          "塔底最大水平制动力 F(kN/根)", "水平时塔底支撑力 F撑(kN/脚)", "最大牵引力 T牵(kN)",
                          "滑车最大受力 U(kN)", "抱杆脱落起立角 α脱", "每根抱杆最大压力 P(kN)", "BC段水平轴向压力(kN)",
                          "CD段水平轴向压力(kN)", "DJ段水平轴向压力(kN)", "JE段水平轴向压力(kN)"})
        out.push_back(shownText(n));
    out.push_back(diagramField());
    return calculationTable("I6四点吊", std::move(in), std::move(out));
}

}  // namespace kesta::schema

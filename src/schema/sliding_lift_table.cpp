// "I8直立滑移": the whole-tower lifting by sliding with a guyed, inclined fixed gin pole. Every
// field follows the record head and the separator, in the order in which the window's save
// first writes it: the rigging, the pole and tower block, the tower segments, the moment
// extremes, the tower height, the results and the diagram "tu" (the moment diagram as image
// bytes; Null when the moments are not wanted). The four counts chosen with option buttons are
// whole numbers; every other value is the text shown.
#include "schema/erection_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

db::TableDef slidingLiftTable() {
    auto whole = [](const std::string& name) { return FieldDef{name, FieldType::Long, 4, true}; };
    std::vector<FieldDef> f;
    f.push_back(whole("吊点数"));
    f.push_back(whole("抱杆根数"));
    f.push_back(shownText("杆塔形式"));
    f.push_back(whole("吊绳套数"));
    for (const char* n : {"滑车效率", "滑车绳数", "是否求M、T", "是否知杆塔重心", "杆塔重心高度 k(m)", "杆塔总重 j(kN)",
                          "基础高度 Z(m)", "抱杆长 e(m)", "抱杆倾角 ξ(度)", "拉线预张力 To(kN)", "提升滑车长度 do(m)",
                          "抱杆拉线根数", "杆塔侧面平均宽度 dx(m)", "抱杆底至拉线地锚距离a(m)",
                          "下系吊点至塔底距离 L1(m)", "上下系吊点间距 L2(m)", "抱杆底至中心桩横向距离 y(m)",
                          "系吊点投影长度 r(m)", "杆型"})
        f.push_back(shownText(n));
    f.push_back(whole("杆柱根数"));
    for (const char* n : {"杆柱高度 h总长(m)", "杆柱小端内径 d小(m)", "杆柱大端内径 d大(m)", "杆柱小端外径 D小(m)",
                          "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)", "上横担重量 P上(kN)", "下横担重量 P下(kN)",
                          "补强梁重量 P补(kN)", "叉梁重量 P叉梁(kN)", "上横担高度 h上(m)", "下横担高度 h下(m)",
                          "补强梁高度 h补(m)", "上叉梁高度 h上叉(m)", "下叉梁高度 h下叉(m)", "杆塔分段数"})
        f.push_back(shownText(n));
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        f.push_back(shownText("塔段" + n + "长(m)"));
        f.push_back(shownText("塔段" + n + "重(kN)"));
        f.push_back(shownText("塔段" + n + "最大弯矩(kNm)"));
    }
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        f.push_back(shownText("M极值" + n + "(kNm)"));
        f.push_back(shownText("M极值" + n + "距杆顶(m)"));
    }
    for (const char* n : {"杆塔总高度 H(m)", "最大牵引力 P1(kN)", "系吊绳最大受力 Tmax(kN/根)",
                          "抱杆平衡侧拉线最大拉力 T拉线(kN)", "滑车最大受力 Pmax(kN)", "每根抱杆最大压力 N(kN)",
                          "起吊初塔底总支撑力 F支撑(kN)", "单套提升钢丝绳最短总长度(m/套)",
                          "杆塔水平时吊点间轴向压力 Tx(kN)"})
        f.push_back(shownText(n));
    f.push_back(FieldDef{"tu", FieldType::LongBinary, 0, true});
    return calculationTable("I8直立滑移", {}, std::move(f));
}

}  // namespace kesta::schema

// The save writes the record head and the separator first, then the inputs and the results, so
// every field of this table comes after the separator. Every value is the text of its box, or
// Null for an input that the chosen options leave out.
#include "schema/edge_line_tables.h"

#include "schema/tables.h"

namespace kesta::schema {

const std::vector<std::string>& edgeLineFields() {
    static const std::vector<std::string> fields = {
        "柱面以上角钢棱线实际长度 b1(m)", "柱面以上角钢准线投影长度 bx(m)", "柱面以上角钢棱线投影长度 H棱(m)",
        "角钢棱线至准线的距离 e(m)", "柱面处角钢边缘至准线的距离 a(m)", "柱面较中心桩高出距离 Z1(m)",
        "正面坡度系数 tgα", "侧面坡度系数 tgβ", "正面准线半根开 X1(m)", "侧面准线半根开 Y1(m)",
        "整段角钢实际长度 L(m)", "整段角钢投影长度 L投(m)", "是否作转角塔预偏处理", "中心桩平面内外腿高差 δ(m)",
        "柱面预偏方向", "中心桩平面角钢主材半根开 x(m)", "正面上顶角半根开 XT(m)", "侧面上顶角半根开 YT(m)",
        "正面柱面处角钢边缘半根开 XJ(m)", "侧面柱面处角钢边缘半根开 YJ(m)", "正面下顶角半根开 XB(m)",
        "侧面下顶角半根开 YB(m)", "上顶角至柱面距离 ZT(m)", "下顶角至柱面距离 ZB(m)",
        "Q1检测桩至中心桩水平距离(m)", "Q2检测桩至中心桩水平距离(m)", "Q3检测桩至中心桩水平距离(m)",
        "Q4检测桩至中心桩水平距离(m)", "上顶角至Q1检测桩水平距离 D上(m)", "下顶角至Q2检测桩水平距离 D下(m)",
        "上顶角至中心桩水平距离 C上(m)", "下顶角至中心桩水平距离 C下(m)"};
    return fields;
}

db::TableDef edgeLineTable() {
    return calculationTable("G14主材棱线", {}, shownTexts(edgeLineFields()));
}

}  // namespace kesta::schema

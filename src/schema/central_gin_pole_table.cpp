// "H1抱杆稳定". The save writes the record head and the separator first, then the window's
// inputs and results, so every field comes after the separator, in that order. Every value is
// stored as the text shown in its box or label.
#include "schema/central_gin_pole_table.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef centralGinPoleTable() {
    return calculationTable("H1抱杆稳定", {},
                            shownTexts({
        "抱杆截面形状", "抱杆长度 L(cm)", "抱杆支撑方式", "抱杆材料", "使用安全系数 K", "最大截面抱杆长度 a(cm)", "最大截面单根主材惯性矩 Jx大(cm4)",
        "最大截面相邻主材轴心距 c大(cm)", "单根主材截面积 F(cm2)", "单根主材截面最小惯性矩 J'(cm4)", "最小截面单根主材惯性矩 Jx小(cm4)",
        "最小截面相邻主材轴心距 c小(cm)", "最大截面圆管外径 D大(cm)", "最大截面圆管内径 d大(cm)", "最小截面圆管外径 D小(cm)", "最小截面圆管内径 d小(cm)",
        "抱杆自重 G(kN)", "抱杆允许轴心压力(kN)", "单根斜材截面最小惯性矩 J斜(cm4)", "单根斜材截面积 F斜(cm2)", "斜材节点间距 b(cm)", "辅材固定方式",
        "单根主材连接螺栓数 n", "主材连接螺栓直径 d(cm)", "抱杆主材厚度 δ(cm)", "单根主材所受压力 P1(kN)", "抱杆斜材所受压力 P2(kN)",
        "主材连接螺栓剪应力(kN/cm2)", "主材螺栓孔挤压应力(kN/cm2)", "单根主材稳定许用压力(kN)", "抱杆斜材稳定许用压力(kN)", "主材连接螺栓剪切强度(kN/cm2)",
        "主材螺栓孔挤压强度(kN/cm2)"
                            }));
}

}  // namespace kesta::schema

// The record tables of the ground-anchor windows. The save writes the record head and the
// separator first, then the window's inputs and results, so every field of these tables comes
// after the separator, in that order. Every value is stored as the text shown in its box.
#include "schema/anchor_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef anchorStrengthTable() {
    return calculationTable("E1地锚材料", {},
                            shownTexts({"地锚材料", "地锚外径(m)", "地锚宽度(m)", "地锚长度 l(m)", "钢管内径(m)",
                                        "地锚外廓厚度(m)", "钢板厚度 t(mm)", "地锚容许拉力 Q(kN)"}));
}

db::TableDef anchorPullOutTable() {
    return calculationTable("E2地锚埋深", {},
                            shownTexts({"地锚深度 h(m)", "地锚宽度 d(m)", "地锚长度 l(m)", "地锚受力与水平夹角α(度)", "土质",
                                        "土的状态", "安全系数", "地锚承载能力 Q(kN)"}));
}

db::TableDef helicalAnchorTable() {
    return calculationTable("E7螺旋地锚", {},
                            shownTexts({"螺旋片数", "土质", "最上层螺旋片入土长度 H(m)", "最上层螺旋片直径 D(m)",
                                        "地锚轴直径 d(m)", "多层螺旋片总长度 H下(m)", "下层螺旋片平均直径 D下(m)",
                                        "土不排水抗剪强度 Cu(MPa)", "土容重 γ(kN/m3)", "土内摩擦角 φ(度)",
                                        "使用安全系数 K", "地锚容许拉力 T(kN)"}));
}

db::TableDef rockAnchorTable() {
    return calculationTable(
        "E8岩石地锚", {},
        shownTexts({"岩石种类", "钢锚杆形状", "钢锚杆直径 d(cm)", "钢锚对地夹角α(度)", "地锚孔直径 m(cm)",
                    "岩石容重γ(kN/m3)", "混凝土抗压强度 P(MPa)", "钢锚杆屈服强度 σ(MPa)", "钢锚杆深度 H(m)",
                    "岩石破坏倒锥角 φ(度)", "岩石抗剪强度τ1(kPa)", "混凝土与岩石结合强度 τ2(kPa)", "τ2安全系数 k2",
                    "整体使用安全系数 K", "岩石抗剪力 T1(kN)", "混凝土与岩体结合力 T2(kN)", "混凝土与钢锚结合力 T3(kN)",
                    "钢锚抗拉力 T4(kN)", "地锚容许拉力 T(kN)"}));
}

}  // namespace kesta::schema

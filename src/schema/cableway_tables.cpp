// The record tables of two cableway windows: the record head, the inputs, the separator, the
// results. Every value is stored as the text shown in its box (the obstacle position as the
// caption of its option button).
#include "schema/cableway_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef loadClearanceTable() {
    return calculationTable(
        "F3索道对地",
        shownTexts({"档距 L(m)", "高差 h(m)", "低支架高度 H支架(m)", "最大档档距 Lmax(m)", "最大档承载索无载中央弛度比",
                    "障碍物相对低支架距离 X(m)", "障碍物相对低支架地面高 H障(m)", "障碍物相对低支架地面高低",
                    "承载索弹性模量 E(kN/cm2)", "承载索截面面积 S(cm2)", "最大单件时行走车自重 Pc(kN)",
                    "承载索每米重 W承(N/m)", "牵引索每米重 W牵(N/m)", "单件最大荷载 Pd(kN)", "行走小车高度 b(m)",
                    "货物高度 c(m)", "无载时最大档中央弛度比 So"}),
        shownTexts({"货物对地距离 y(m)"}));
}

db::TableDef cableCraneTable() {
    return calculationTable(
        "F4吊车索道",
        shownTexts({"承载索无载中央弛度比", "牵引索无载中央弛度比", "索道高差 h(m)", "索道档距 L(m)", "货物重量 P货(kN)",
                    "小车自重 P车(kN)", "承载索每米重 W承(N/m)", "牵引索每米重 W牵(N/m)", "升降索每米重 W升(N/m)",
                    "承载索破断拉力 P承(kN)", "牵引索破断拉力 P牵(kN)", "升降索破断拉力 P升(kN)", "升降滑轮组工作绳数 n",
                    "货物最大升降高度 Hmax(m)"}),
        shownTexts({"承载索最大张力 T承(kN)", "牵引索最大张力 T牵(kN)", "升降索最大张力 T升(kN)"}));
}

}  // namespace kesta::schema

// The cableway stringing's record table: the crossing, the span and the ropes as shown, the
// crossed line's distance and voltage (Null for a river), then the three results.
#include "schema/stringing_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef cablewayStringingTable() {
    return calculationTable(
        "J5索道放线",
        shownTexts({"跨越物", "档距 l(m)", "高差 h(m)", "两端高低", "跨越物与A点高差 Y跨(m)",
                    "放线盘与悬挂点高差 Y盘(m)", "特殊滑车的长度 δ(m)", "滑车间距 b(m)", "架空线每米重 W1(N/m)",
                    "承载索每米重 W承(N/m)", "牵引绳每米重 W牵(N/m)", "尼龙绳每米重 W尼(N/m)",
                    "随带绳每米重 W随(N/m)", "承载索弹性模量 E(kN/mm2)", "承载索截面面积 S(mm2)",
                    "承载索线膨胀系数 α(1/℃)", "架空线尾端放线水平张力 P尾(kN)", "承载索架设时的水平张力 H0(kN)",
                    "承载索架设时的温度 t0(℃)", "承载索放线时的温度 t(℃)", "单个滑车及附件总重 Q(N)",
                    "承载索破断张力 T承(kN)", "牵引索破断张力 T牵(kN)", "跨越物与A点距离 X(m)",
                    "被跨越线路电压(kV)"}),
        shownTexts({"架空线与跨越物最小间距 Δmin(m)", "承载索最大水平张力 Hmax(kN)", "牵引索最大张力 P(kN)"}));
}

}  // namespace kesta::schema

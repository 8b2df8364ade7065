// The record tables of two cableway windows: the record head, the inputs, the separator, the
// results. Every value is stored as the text shown in its box (the obstacle position as the
// caption of its option button).
#include "schema/cableway_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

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

// The record tables of two windows of the inserted main-member foundations. The save writes the
// record head and the separator first, then the window's inputs and results, so every field of
// these tables comes after the separator, in that order. Every value is stored as the text shown
// in its box.
#include "schema/foundation_check_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

db::TableDef halfDiagonalSettingOutTable() {
    return calculationTable(
        "G8立柱基础", {},
        shownTexts({"基础半根开 L(m)", "基础立柱宽度 M(m)", "单面坡度系数 tgα", "立柱高度 h(m)", "基础全高 H(m)",
               "基础底板上平面宽度 S(m)", "基础底板下平面宽度 D(m)", "角钢棱顶端半根开 A(m)",
               "角钢定位预制块凸出基底高度 Δ(m)", "立柱顶面内角至中心桩 Lo'(m)", "立柱顶面外角至中心桩 Lo(m)",
               "立柱底面内角至中心桩 L1'(m)", "立柱底面外角至中心桩 L1(m)", "底板顶面内角至中心桩 L2'(m)",
               "底板顶面外角至中心桩 L2(m)", "底板底面内角至中心桩 L3'(m)", "底板底面外角至中心桩 L3(m)",
               "底板底面中心至中心桩 L4(m)", "角钢棱顶端至中心桩 Lj'(m)", "角钢底板眼孔中心至中心桩 Lj(m)"}));
}

db::TableDef legTopCheckTable() {
    return calculationTable(
        "G9不等高基础", {},
        shownTexts({"铁塔类型", "角钢A顶端x轴半根开 Lax(m)", "角钢B顶端x轴半根开 Lbx(m)", "角钢C顶端x轴半根开 Lcx(m)",
               "角钢D顶端x轴半根开 Ldx(m)", "角钢A顶端y轴半根开 Lay(m)", "角钢B顶端y轴半根开 Lby(m)",
               "角钢C顶端y轴半根开 Lcy(m)", "角钢D顶端y轴半根开 Ldy(m)", "角钢A顶端标高 Ha(m)", "角钢B顶端标高 Hb(m)",
               "角钢C顶端标高 Hc(m)", "角钢D顶端标高 Hd(m)", "角钢棱AB之间连线长度 Dab(m)",
               "角钢棱BC之间连线长度 Dbc(m)", "角钢棱CD之间连线长度 Dcd(m)", "角钢棱AD之间连线长度 Dad(m)",
               "角钢棱AC之间连线长度 Dac(m)", "角钢棱BD之间连线长度 Dbd(m)"}));
}

}  // namespace kesta::schema

// The save writes the record head and the separator first, then the window's inputs and results,
// so every field of these tables comes after the separator, in that order. Values are the texts
// shown in the window, the waling count of "G2方坑挡土板" apart, which is stored as a number.
#include "schema/pit_support_tables.h"

#include <string>

#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

db::TableDef pitShoringTable() {
    std::vector<FieldDef> f = shownTexts({"基础边长 B(m)", "有无斜撑"});
    f.push_back(FieldDef{"围檩道数", FieldType::Integer, db::fixedSizeOf(FieldType::Integer), true});
    for (const FieldDef& d :
         shownTexts({"L1(m)", "L2(m)", "L3(m)", "L4(m)", "围檩截面积 A檩(cm2)", "围檩许用应力 σ檩(kN/cm2)",
                     "围檩抗弯模量 W檩(cm3)", "1米宽挡土板抗弯模量 W板(cm3)", "挡土板许用应力 σ板(kN/cm2)",
                     "土容重 γ(kN/m3)", "斜撑截面积 A撑(cm2)", "斜撑截面最小惯性矩 J撑(cm4)",
                     "斜撑许用压应力 σ撑(kN/cm2)"}))
        f.push_back(d);
    for (const char* row : {"围檩σ", "挡土板σ", "斜撑σ"})
        for (int i = 1; i <= 4; ++i) f.push_back(shownText(row + std::to_string(i) + "(kN/cm2)"));
    return calculationTable("G2方坑挡土板", {}, f);
}

db::TableDef retainingRingTable() {
    std::vector<FieldDef> f = shownTexts(
        {"静止土压系数 k", "基础坑深度 H(m)", "基础半径 R(m)", "土容重 γ(kN/m3)", "撑圈截面积 A(cm2)",
         "撑圈截面惯性矩 I(cm4)", "波纹板圆弧半径 r(cm)", "波纹板板材壁厚 t(cm)", "钢撑圈许用强度(kN/cm2)",
         "波纹板许用强度(kN/cm2)", "钢撑圈承受的最大压力 P(kN)", "钢撑圈最大许用压力 Pmax(kN)"});
    for (int i = 1; i <= 30; ++i) f.push_back(shownText("钢撑圈 " + std::to_string(i)));
    return calculationTable("G1圆坑挡土圈", {}, f);
}

}  // namespace kesta::schema

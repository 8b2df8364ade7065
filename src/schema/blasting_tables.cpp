// The record tables of the blasting windows. The save writes the record head and the separator
// first, then the window's inputs and results, so every field comes after the separator, in
// that order. Values are the texts shown, except the hole diameter of the deep-hole blast,
// which is stored as its number.
#include "schema/blasting_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

db::TableDef shallowHoleBlastingTable() {
    return calculationTable("C4爆破炸药量", {},
                            shownTexts({"爆破形式", "土类别", "炸药名称", "最小抵抗线高度 w(m)", "地面是否有坡度",
                                        "地面坡度 α(度)", "爆破漏斗半径 r(m)", "炸药用量 Q(kg)"}));
}

db::TableDef deepHoleBlastingTable() {
    std::vector<FieldDef> fields = shownTexts({"炸药名称"});
    fields.push_back(FieldDef{"炮眼孔径 d(mm)", FieldType::Integer, db::fixedSizeOf(FieldType::Integer), true});
    for (FieldDef& f : shownTexts({"地面降低高度 H(m)", "岩石普氏等级", "最小抵抗线长度 W(m)", "炮眼间距 a(m)",
                                   "炮眼钻孔深度 L(m)", "单孔炸药用量 Q前中(kg)", "单孔炸药用量 Q前边(kg)",
                                   "单孔炸药用量 Q后中(kg)", "单孔炸药用量 Q后边(kg)"}))
        fields.push_back(std::move(f));
    return calculationTable("C5深孔爆破", {}, std::move(fields));
}

}  // namespace kesta::schema

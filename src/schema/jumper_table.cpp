// The jumper-length record: the record head and the separator, then every input and result as
// the text shown, in the order the save writes them (the options, the boxes, the span cells, the
// tension-string lengths of every bundle, the side rows' height differences and tensions, and the
// lengths of every bundle).
#include "schema/jumper_table.h"

#include "calc/n/jumper.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef jumperTable() {
    namespace j = calc::n::jumper;
    std::vector<std::string> names = {
        "分裂子导线根数", "是否分两段跳线", "双分裂子导线相对位置", "耐张串数", "导线每米重 w(N/m)",
        "每根导线分担的耐张串重 g(kN/m)", "本塔悬挂点相对于左侧杆塔高低", "本塔悬挂点相对于右侧杆塔高低",
        "线路转角 β(度)", "横担两侧挂点间距 S(m)", "子导线间距 z(m)", "跳线串位置 X(m)", "内外挂点间距 Y(m)",
        "跳线绝缘子串长 M(m)", "跳线绝缘子串倾斜角 φ(度)", "设计跳线弛度(m)",
    };
    const std::vector<std::string>& cells = j::AllStringAndSpanFields();
    names.insert(names.end(), cells.begin(), cells.end());
    names.insert(names.end(), {"h左(m)", "H左(kN)", "h右(m)", "H右(kN)"});
    const std::vector<std::string>& results = j::AllResultFields();
    names.insert(names.end(), results.begin(), results.end());
    return calculationTable("N4跳线长", {}, shownTexts(names));
}

}  // namespace kesta::schema

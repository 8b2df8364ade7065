// "I18外拉线内抱杆": the record head and the separator first, then the five pole inputs and the
// seven maxima in the order the save writes them. Every value is stored as the text of its
// control. The work table has the columns of the inner-guyed pole's, which the lift-table
// report binds by name.
#include "schema/outer_guyed_pole_tables.h"
#include "schema/lift_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef outerGuyedPoleTable() {
    return calculationTable("I18外拉线内抱杆", {},
                            shownTexts({"起吊次数", "抱杆长度 h(m)", "抱杆自重 Q(kN)", "滑车组工作绳数",
                                        "拉线地锚至塔中心距离 x(m)", "提升滑车组最大拉力 P(kN)",
                                        "提升钢丝绳最大拉力 T(kN)", "系吊钢绳最大拉力 T'(kN)",
                                        "调整大绳最大总拉力 F(kN)", "抱杆最大压力 N(kN)", "抱杆拉线最大拉力 S'(kN)",
                                        "承托钢丝绳最大拉力 V'(kN)"}));
}

db::TableDef outerGuyedPoleWorkTable() {
    db::TableDef t = innerSuspendedPoleWorkTable();
    t.name = "外拉线内抱杆";
    return t;
}

}  // namespace kesta::schema

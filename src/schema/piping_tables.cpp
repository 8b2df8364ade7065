// The record table of the piping check: every value stored as the text shown in its box or
// label.
#include "schema/piping_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef pipingCheckTable() {
    return calculationTable("G3基坑管涌", {},
                            shownTexts({"安全系数 K", "地下水位至坑底距离 h(m)", "坑底水中砂土的浮重力(kN/m3)",
                                        "挡土板在坑底的最小入土深度 t(m)"}));
}

}  // namespace kesta::schema

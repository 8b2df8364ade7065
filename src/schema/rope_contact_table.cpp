// The record table of the rope-contact check: every value stored as the text shown.
#include "schema/contact_pulley_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef ropeContactTable() {
    return calculationTable("J4导线混触", {},
                            shownTexts({"上层导线每米重 W导线(N/m)", "下层牵引钢丝绳每米重 W牵(N/m)",
                                        "上层导线水平张力 H导线(kN/根)", "左悬挂点高差 Δ1(m)", "右悬挂点高差 Δ2(m)",
                                        "上下应保持最小间距 δ(m)", "档距 l(m)", "下层钢丝绳最大水平张力 Hmax(kN)"}));
}

}  // namespace kesta::schema

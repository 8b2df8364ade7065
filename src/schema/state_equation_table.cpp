// The state-equation record: the record head and the separator, then the inputs and the result
// as the texts shown, in the order the save writes them.
#include "schema/state_equation_table.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef stateEquationTable() {
    return calculationTable("N6状态方程", {},
                            shownTexts({"耐张段代表档距 l(m)", "架空线弹性模量 E(MPa)", "架空线温度线膨胀系数 α(1/℃)",
                                        "架空线截面积 S(mm2)", "状态1 架空线每米自重 W1(N/m)",
                                        "状态1 架空线温度 t1(℃)", "状态1 架空线水平应力σ1(MPa)",
                                        "状态2 架空线每米自重 W2(N/m)", "状态2 架空线温度 t2(℃)",
                                        "状态2 架空线水平应力σ2(MPa)"}));
}

}  // namespace kesta::schema

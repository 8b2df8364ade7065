// The crossing-clearance record: the record head and the separator, then the inputs and the two
// clearances as the texts shown, in the order the save writes them ("异长法b(m)" and "角度法θ"
// hold Null for the method not used). Each record's span rows stand in its own table
// "附属N1档距" followed by its "序号", made like the work table "档距".
#include "schema/crossing_clearance_table.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef crossingClearanceTable() {
    return calculationTable(
        "N1交叉跨越", {},
        shownTexts({"观测方法", "耐张段起始杆号", "耐张段末端杆号", "观测对象", "观测端杆号", "被观测端杆号",
                    "观测端相对高低", "线膨胀系数α(1/℃)", "线蠕变系数εΣ", "观测端垂直截距 a(m)", "异长法b(m)", "角度法θ",
                    "导线温度 t(℃)", "跨越点距最近杆塔距离 x(m)", "跨越线观测角θ1", "被跨越线观测角θ2",
                    "跨越点与观测点水平距离b(m)", "观测时竖直净距(m)", "70℃时最小净距(m)"}));
}

}  // namespace kesta::schema

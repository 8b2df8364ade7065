// The save writes the record head and the separator first, then the poles, the wire, the string
// data of an isolated span, the two sags and the adjustment; the columns follow that writer
// order. Every value is text as the window shows it.
#include "schema/sag_adjustment_table.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef sagAdjustmentTable() {
    return calculationTable("L5调弛度", {},
                            shownTexts({
                                "耐张段起始杆号",
                                "耐张段末端杆号",
                                "观测端杆号",
                                "被观测端杆号",
                                "观测对象",
                                "耐张串长(m)",
                                "耐张串重力(N)",
                                "规定弛度(m)",
                                "复测弛度(m)",
                                "耐张段线长调整量(m)",
                            }));
}

}  // namespace kesta::schema

// The save writes the record head and the separator first, then the inputs and the results;
// the columns follow that writer order. Every value is text as the window shows it.
#include "schema/pre_tightening_table.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef preTighteningTable() {
    return calculationTable("L8预紧线法", {},
                            shownTexts({
                                "2杆挂点高(m)",
                                "1杆降低(m)",
                                "2杆降低(m)",
                                "1档线高差(m)",
                                "2档线高差(m)",
                                "3档线高差(m)",
                                "1档左高低",
                                "2档左高低",
                                "3档左高低",
                                "1档档距(m)",
                                "2档档距(m)",
                                "3档档距(m)",
                                "Y1左(m)",
                                "Y1中(m)",
                                "Y1右(m)",
                                "Y2左(m)",
                                "Y2中(m)",
                                "Y2右(m)",
                                "A(m)",
                                "B(m)",
                                "C(m)",
                                "张紧对象",
                                "水平应力(MPa)",
                                "预紧线离上方带电线最小铅垂间距(m)",
                                "预紧线至地面最低高度(m)",
                                "左线线长调整量(m)",
                                "中线线长调整量(m)",
                                "右线线长调整量(m)",
                            }));
}

}  // namespace kesta::schema

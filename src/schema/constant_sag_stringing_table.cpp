// The save writes the record head and the separator first, then the inputs as shown and the
// listed traction distances with their tensions, pair by pair: 30 pairs, the most rows that any
// span lists, Null beyond the rows of the calculation.
#include "schema/constant_sag_stringing_table.h"

#include <string>

#include "schema/tables.h"

namespace kesta::schema {

namespace cs = constant_sag;

std::string constant_sag::DistanceField(int i) { return "水平牵引距离 a" + std::to_string(i) + "(m)"; }
std::string constant_sag::TensionField(int i) { return "每根导线水平张力 H" + std::to_string(i) + "(N/根)"; }

db::TableDef constantSagStringingTable() {
    std::vector<db::FieldDef> f = shownTexts({"导线根数", "导线每米自重 w1(N/m)", "牵引钢丝绳每米自重 w(N/m)",
                                              "张力机侧悬挂点高度 C(m)", "悬挂点高差 h(m)", "张力机侧悬挂点相对高低",
                                              "档距 l(m)", "线绳要求最低高度 B(m)"});
    for (int i = 1; i <= cs::RecordPairs; ++i) {
        f.push_back(shownText(cs::DistanceField(i)));
        f.push_back(shownText(cs::TensionField(i)));
    }
    return calculationTable("J9恒高放线", {}, std::move(f));
}

}  // namespace kesta::schema

// The span-side angle sag and spacer record: the record head and the separator, then the inputs
// and the sag as the texts shown, the spacer-check choice and count, the bearings and the
// conductor lengths between spacers (Null past the count, and all of them without the check).
#include "schema/spacer_spacing_table.h"

#include <string>

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef spacerSpacingTable() {
    std::vector<db::FieldDef> f = shownTexts({
        "观测档档距 l(m)", "线高差 h(m)", "左端相对右端", "αa", "αb", "θ", "βb", "βd", "架空线弛度 f(m)",
        "是否检测间隔棒间距", "间隔棒数量",
    });
    for (int i = 1; i <= 30; ++i) f.push_back(shownText("β" + std::to_string(i)));
    for (int i = 1; i <= 30; ++i) f.push_back(shownText("棒间线长" + std::to_string(i) + "(m)"));
    return calculationTable("N2间隔棒", {}, std::move(f));
}

}  // namespace kesta::schema

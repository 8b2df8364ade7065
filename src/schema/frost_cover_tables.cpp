// The save writes the record head and the separator first, then the inputs and the result, so
// every field comes after the separator. Every value is stored as the text shown.
#include "schema/frost_cover_tables.h"

#include <string>

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef frostCoverTable() {
    std::vector<std::string> names = {"土壤类别", "保温材料"};
    for (int i = 1; i <= 5; ++i) {
        names.push_back("防冻天数 z" + std::to_string(i));
        names.push_back("平均气温 t" + std::to_string(i));
    }
    names.push_back("保温覆盖层厚度 h(cm)");
    return calculationTable("G5土壤防冻", {}, shownTexts(names));
}

}  // namespace kesta::schema

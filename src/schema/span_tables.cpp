#include "schema/table_groups.h"
#include "schema/tables.h"

namespace kesta::schema {

namespace {

// The five text fields of a span row, in the order the export writes them.
db::TableDef spanTable(const std::string& name) {
    db::TableDef t;
    t.name = name;
    t.fields = shownTexts({"杆号", "档距(m)", "悬挂点高差(m)", "悬挂点升降(+或-)", "转角(度)"});
    return t;
}

}  // namespace

void addSpanTables(std::vector<db::TableDef>& tables) {
    // The line's towers with the span to the next tower, kept in tower-number order.
    db::TableDef spans = spanTable("公共档距");
    spans.indexes.push_back(db::IndexDef{"杆号", {"杆号"}, false});
    tables.push_back(std::move(spans));
    // The span run of the last export, in export order.
    tables.push_back(spanTable("公共档距temp"));
}

}  // namespace kesta::schema

// The haulage tables. Every field but "序号" is a text that accepts the empty text: the grids
// keep what is typed as text, and the record keeps the texts the window shows.
#include "schema/haulage_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

namespace {

// Sets only the name and the fields, so a work table gets none of the record head or separator
// that calculationTable gives the record.
db::TableDef workTable(const std::string& name, const std::vector<std::string>& fields) {
    db::TableDef t;
    t.name = name;
    t.fields = shownTexts(fields);
    return t;
}

db::TableDef weightTable(const std::string& name) { return workTable(name, {"代号", "运量(吨)"}); }

}  // namespace

// The number goes in unpadded and unchecked: "基础" and 1 give "基础1代号". haulageTable declares 1 to
// 30, so a name built with another number matches no field there.
std::string typeCodeField(const std::string& kind, int i) { return kind + std::to_string(i) + "代号"; }
std::string typeWeightField(const std::string& kind, int i) { return kind + std::to_string(i) + "运量(吨)"; }

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// order here is the column order of "运距".
const std::vector<std::string>& haulageWorkFields() {
    static const std::vector<std::string> fields = {"杆塔号",   "运距1",      "运距2",    "运距3",
                                                    "运距4",    "基础代号",   "杆塔代号", "绝缘子代号",
                                                    "导地线(吨)", "其它(吨)", "总运距(km)", "总运量(吨)"};
    return fields;
}

db::TableDef haulageTable() {
    std::vector<std::string> results = {"基础总运输吨公里数",   "基础总运输量(吨)",   "杆塔总运输吨公里数",
                                        "杆塔总运输量(吨)",     "绝缘子总运输吨公里数", "绝缘子总运输量(吨)",
                                        "导地线总运输吨公里数", "导地线总运输量(吨)", "其它总运输吨公里数",
                                        "其它总运输量(吨)",     "总运输吨公里数 M(吨km)", "总运输量 Q(吨)",
                                        "平均运输半径 R(km)"};
    // Each kind takes 30 code and weight pairs before the next begins, so 180 fields follow the 13
    // totals, 193 in all.
    for (const char* kind : {"基础", "杆塔", "绝缘子"})
        for (int i = 1; i <= 30; ++i) {
            results.push_back(typeCodeField(kind, i));
            results.push_back(typeWeightField(kind, i));
        }
    return calculationTable("F1运输量", {}, shownTexts(results));
}

db::TableDef haulageWorkTable() { return workTable("运距", haulageWorkFields()); }
db::TableDef foundationWeightWorkTable() { return weightTable("基础重量"); }
db::TableDef towerWeightWorkTable() { return weightTable("杆塔重量"); }
db::TableDef insulatorWeightWorkTable() { return weightTable("绝缘子重量"); }

}  // namespace kesta::schema

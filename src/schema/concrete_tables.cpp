// The save writes the record head and the separator first, then the inputs and the results, so
// every field of the record tables comes after the separator, in writer order.
#include "schema/concrete_tables.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/db/recordset.h"
#include "platform/numbers/number_text.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {

// A numeric Long column, for values kept as whole numbers and not as the text shown.
FieldDef whole(const char* name) { return FieldDef{name, FieldType::Long, db::fixedSizeOf(FieldType::Long), true}; }

// 32 rows by 13 strength columns; the last column stands for a depth of 6.0 mm.
constexpr int FirstRebound = 20, LastRebound = 51, LastColumn = 12;

}  // namespace

db::TableDef concreteMixTable() {
    std::vector<FieldDef> f = {shownText("石料种类"), whole("石子最大直径(mm)")};
    // The stone size before these is a Long, so the text columns are appended after it to keep the
    // order.
    for (FieldDef& d : shownTexts({"砂", "振捣方法", "结构", "环境", "水泥强度等级", "混凝土强度等级",
                                   "混凝土强度标准差 σ(MPa)", "计算方法", "砂含水率(%)", "石子含水率(%)",
                                   "每方混凝土水泥用量(kg)", "每方混凝土水用量(kg)", "每方混凝土石子用量(kg)",
                                   "每方混凝土砂用量(kg)", "水泥:水:石子:砂", "水泥:水:石子:砂(单包水泥)"}))
        f.push_back(std::move(d));
    return calculationTable("G4混凝土配方", {}, std::move(f));
}

db::TableDef concreteHeatingTable() {
    return calculationTable("G6混凝土加热", {},
                            {shownText("水泥种类"), shownText("环境温度(℃)"), whole("转运次数"), shownText("运输工具"),
                             shownText("运输时间(分钟)"), whole("砂子含水率(%)"), whole("砂子温度 t1(℃)"),
                             whole("每方混凝土砂用量 g1(kg)"), whole("石子含水率(%)"), whole("石子温度 t2(℃)"),
                             whole("每方混凝土石子用量 g2(kg)"), whole("水泥温度 t0(℃)"),
                             whole("每方混凝土水泥用量 g0(kg)"), whole("水温度 t3(℃)"), whole("每方混凝土水用量 g3(kg)"),
                             shownText("混凝土搅拌后温度 t(℃)"), shownText("混凝土浇注后温度(℃)")});
}

db::TableDef reboundHammerTable() {
    return calculationTable("G12回弹仪", {},
                            shownTexts({"回弹仪检测方向", "检测表面位置", "混凝土强度平均值 f平均(MPa)",
                                        "混凝土强度标准差 S标准差(MPa)", "混凝土强度推定值 f推定(MPa)"}));
}

// Built without calculationTable, as a plain work table. By position, 0 is the test area, 1 to 16
// are the readings, 17 the carbonation depth, 18 the mean and 19 the strength; a column inserted
// between them would shift the later ones.
db::TableDef reboundWorkTable() {
    db::TableDef t;
    t.name = "回弹仪表";
    t.fields.push_back(shownText("测区"));
    for (int i = 1; i <= 16; ++i) t.fields.push_back(shownText(std::to_string(i)));
    t.fields.push_back(shownText("碳化深度(mm)"));
    t.fields.push_back(shownText("平均回弹值 R"));
    t.fields.push_back(shownText("混凝土强度换算值 f(MPa)"));
    return t;
}

db::TableDef reboundConversionTable() {
    db::TableDef t;
    t.name = "回弹仪强度换算表";
    t.fields.push_back(FieldDef{"R", FieldType::Text, 10, true});
    // Column "k" sits at position k + 1 because "R" comes first, so address the strengths by name.
    for (int k = 0; k <= LastColumn; ++k) t.fields.push_back(FieldDef{std::to_string(k), FieldType::Text, 10, true});
    t.indexes.push_back(db::IndexDef{"R", {"R"}, true});
    return t;
}

// Evaluates the curve for one cell. Rebound 30 in column 2 has a depth of 1.0 mm: 23.34 at no
// depth, times 0.921, gives 21.49 and the text "21.5".
std::string reboundConversionCell(int rebound, int column) {
    const double depth = 0.5 * column;
    const double f = 0.025 * std::pow(static_cast<double>(rebound), 2.0108) * std::pow(10.0, -0.0358 * depth);
    const double tenths = std::round(f * 10.0) / 10.0;
    // The limits apply to the rounded value, so the printed figure decides. Rebound 20 gives
    // "10.3" in column 0 but 9.9 in column 1, which stays empty; rebound 48 in column 0 is 60.06,
    // rounds to 60.1 and is empty too.
    if (tenths < 10.0 || tenths > 60.0) return "";
    return common::FormatPattern(tenths, "0.0");
}

// Appends the rows without looking for existing ones, so it expects the table to be there and not
// yet filled.
void seedReboundConversionTable(db::Database& database) {
    std::unique_ptr<db::Recordset> rs = database.openRecordset("回弹仪强度换算表", db::RecordsetType::Dynaset);
    for (int r = FirstRebound; r <= LastRebound; ++r) {
        rs->addNew();
        rs->setValue("R", db::Value(std::to_string(r)));
        // A cell off the range is set to the empty text, so every row has all its strength columns
        // written.
        for (int k = 0; k <= LastColumn; ++k) rs->setValue(std::to_string(k), db::Value(reboundConversionCell(r, k)));
        rs->update();
    }
    rs->close();
}

}  // namespace kesta::schema

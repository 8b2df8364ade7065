// The common line data "基本资料" and the two type catalogues "导线型号" and "地线型号".
#include <cmath>
#include <memory>

#include "platform/db/recordset.h"
#include "schema/table_groups.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;
using db::TableDef;

namespace {

FieldDef text(const std::string& name, int size) { return FieldDef{name, FieldType::Text, size, true}; }
FieldDef real(const std::string& name) { return FieldDef{name, FieldType::Double, db::fixedSizeOf(FieldType::Double), true}; }

// The one record of the common line data. The entry window stores every value as the text of
// its box (numbers already normalised), so all columns are text; no column has a default, so
// what a save does not set stays Null.
TableDef commonDataTable() {
    TableDef t;
    t.name = "基本资料";
    t.fields = {
        text("地线型号", 50),
        text("地线每米自重(N)", 30),
        text("地线截面积(mm2)", 30),
        text("地线弹性模量(MPa)", 30),
        text("导线型号", 50),
        text("导线每米自重(N)", 30),
        text("导线截面积(mm2)", 30),
        text("导线弹性模量(MPa)", 30),
        text("现场最低温度(℃)", 10),
        text("降温补偿度数(℃)", 30),
        text("温度间隔(℃)", 10),
        text("计算次数", 10),
        text("较低温度(℃)", 10),
        text("较高温度(℃)", 10),
        text("设计院提供资料", 10),
        text("耐张绝缘子串平均重力(N)", 30),
        text("耐张绝缘子串平均长度(m)", 30),
    };
    return t;
}

// Columns 0..3 are read by position: designation, cross-section (mm²), weight (N/m), modulus
// (MPa); column 4 is the stranding.
TableDef conductorCatalogue() {
    TableDef t;
    t.name = "导线型号";
    t.fields = {text("标称截面比(铝/钢mm2)", 20), real("截面积(mm2)"), real("每米自重(N/m)"),
                real("弹性系数(MPa)"), text("结构", 30)};
    return t;
}

TableDef groundWireCatalogue() {
    TableDef t;
    t.name = "地线型号";
    t.fields = {text("钢绞线直径(mm)", 20), real("截面积(mm2)"), real("每米自重(N/m)"),
                real("弹性系数(MPa)"), text("结构", 20)};
    return t;
}

struct CatalogueRow {
    const char* designation;
    double section;    // mm², aluminium and steel together
    double massKgKm;   // kg/km
    double modulus;    // MPa
    const char* structure;
};

// Steel-cored aluminium stranded conductors (LGJ), GB 1179-83 "圆线同心绞架空导线" (the same
// sizes and values carry over into GB/T 1179-2008, JL/G1A): stranding (aluminium wires/diameter
// + steel wires/diameter), total section (aluminium plus steel, each rounded to 0.01 mm² as the
// standard tabulates them), mass per kilometre. The final modulus follows the stranding, as
// the design code for overhead lines DL/T 5092-1999 tabulates it (26/7 and 7/7: 76000 MPa,
// 24/7: 73000, 54/7: 69000, 48/7: 65000, 45/7: 63000).
const CatalogueRow kConductors[] = {
    {"LGJ-95/15", 109.72, 380.8, 76000, "26/2.15+7/1.67"},
    {"LGJ-95/20", 113.96, 408.9, 76000, "7/4.16+7/1.85"},
    {"LGJ-120/20", 134.49, 466.8, 76000, "26/2.38+7/1.85"},
    {"LGJ-150/20", 164.50, 549.4, 73000, "24/2.78+7/1.85"},
    {"LGJ-150/25", 173.11, 601.0, 76000, "26/2.70+7/2.10"},
    {"LGJ-185/25", 211.28, 706.1, 73000, "24/3.15+7/2.10"},
    {"LGJ-185/30", 210.93, 732.6, 76000, "26/2.98+7/2.32"},
    {"LGJ-210/25", 236.12, 789.1, 73000, "24/3.33+7/2.22"},
    {"LGJ-210/35", 246.09, 853.9, 76000, "26/3.22+7/2.50"},
    {"LGJ-240/30", 275.96, 922.2, 73000, "24/3.60+7/2.40"},
    {"LGJ-240/40", 277.74, 964.3, 76000, "26/3.42+7/2.66"},
    {"LGJ-300/25", 333.31, 1058, 65000, "48/2.85+7/2.22"},
    {"LGJ-300/40", 338.99, 1133, 73000, "24/3.99+7/2.66"},
    {"LGJ-300/50", 348.36, 1210, 76000, "26/3.83+7/2.98"},
    {"LGJ-400/35", 425.24, 1349, 65000, "48/3.22+7/2.50"},
    {"LGJ-400/50", 451.54, 1511, 69000, "54/3.07+7/3.07"},
    {"LGJ-400/65", 464.00, 1611, 76000, "26/4.42+7/3.44"},
    {"LGJ-500/35", 531.37, 1642, 63000, "45/3.75+7/2.50"},
    {"LGJ-500/45", 531.68, 1688, 65000, "48/3.60+7/2.80"},
    {"LGJ-630/45", 666.55, 2060, 63000, "45/4.20+7/2.80"},
    {"LGJ-630/55", 696.22, 2209, 65000, "48/4.12+7/3.20"},
    {"LGJ-720/50", 775.41, 2397, 63000, "45/4.53+7/3.02"},
};

// Galvanised steel strand for ground wires, sizes of GB 1200-88 / YB/T 5004-2012 "镀锌钢绞线"
// (1×7 and 1×19, listed by the strand's nominal diameter): the section is that of the wires
// (n·π·d²/4); the mass is the section at 7.78 g/cm³ with the lay increment of the strand
// (0.5 % for 1×7, 1.0 % for 1×19). Final modulus after DL/T 5092-1999: 181400 MPa for 1×7,
// 176400 MPa for 1×19.
const CatalogueRow kGroundWires[] = {
    {"6.6", 26.61, 208.1, 181400, "1×7"},
    {"7.8", 37.17, 290.6, 181400, "1×7"},
    {"9.0", 49.48, 386.9, 181400, "1×7"},
    {"9.6", 56.30, 440.2, 181400, "1×7"},
    {"10.5", 67.35, 526.6, 181400, "1×7"},
    {"11.0", 72.23, 567.6, 176400, "1×19"},
    {"13.0", 100.88, 792.7, 176400, "1×19"},
    {"15.0", 134.30, 1055.3, 176400, "1×19"},
};

// kg/km to N/m, kept to 0.0001 N/m.
double weightPerMetre(double kgPerKm) { return std::round(kgPerKm * 9.80665 / 1000.0 * 10000.0) / 10000.0; }

template <std::size_t N>
void seed(db::Database& database, const char* table, const CatalogueRow (&rows)[N]) {
    std::unique_ptr<db::Recordset> rs = database.openRecordset(table, db::RecordsetType::Dynaset);
    for (const CatalogueRow& r : rows) {
        rs->addNew();
        rs->setValue(0, db::Value(r.designation));
        rs->setValue(1, db::Value(r.section));
        rs->setValue(2, db::Value(weightPerMetre(r.massKgKm)));
        rs->setValue(3, db::Value(r.modulus));
        rs->setValue(4, db::Value(r.structure));
        rs->update();
    }
    rs->close();
}

}  // namespace

void addCommonDataTables(std::vector<db::TableDef>& tables) {
    tables.push_back(commonDataTable());
    tables.push_back(conductorCatalogue());
    tables.push_back(groundWireCatalogue());
}

void seedCommonDataTables(db::Database& database) {
    seed(database, "导线型号", kConductors);
    seed(database, "地线型号", kGroundWires);
}

}  // namespace kesta::schema

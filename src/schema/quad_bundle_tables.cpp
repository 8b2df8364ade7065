// The save writes the record head and the separator first, then the line inputs, the phase
// cells row by row (内相, 中相, 外相 within a row) and the adjustments phase by phase; the columns
// follow that writer order. Every value is text.
#include "schema/quad_bundle_tables.h"

#include <string>
#include <vector>

#include "schema/tables.h"

namespace kesta::schema {

namespace qb = quad_bundle;

// The phase indexes the array directly with no range check, so callers must pass 0 to PhaseCount -
// 1; the loops below stay within that.
const char* quad_bundle::PhasePrefix(int phase) {
    static const char* const prefixes[PhaseCount] = {"内相", "中相", "外相"};
    return prefixes[phase];
}

// Entries carry no phase. parallelQuadBundleTable puts each prefix in front, so the first entry
// becomes "内相本塔挂线点高低", then the same with 中相 and 外相. The order here is the column order.
const std::array<const char*, 15> quad_bundle::ParallelFamilies = {
    "本塔挂线点高低",           "挂线档悬挂点高差 h(m)",     "一相一侧耐张串总重量 Gj(N)",
    "内上与挂点垂直距 Δh内上(m)", "外上与挂点垂直距 Δh外上(m)", "外下与挂点垂直距 Δh外下(m)",
    "内下与挂点垂直距 Δh内下(m)", "内上与挂点水平距 X内上(m)",  "外上与挂点水平距 X外上(m)",
    "外下与挂点水平距 X外下(m)",  "内下与挂点水平距 X内下(m)",  "内上线耐张串长度 λ内上(m)",
    "外上线耐张串长度 λ外上(m)",  "外下线耐张串长度 λ外下(m)",  "内下线耐张串长度 λ内下(m)",
};

// These names are complete, phase included, and get no prefix later. A row without an outer cell
// must hold "" and not a null pointer, because the table builder reads the first character of
// outer.
const std::array<quad_bundle::NonParallelFields, 19> quad_bundle::NonParallelFieldNames = {{
    {"内相本塔挂线点高低", "外相本塔挂线点高低"},
    {"内相挂线档悬挂点高差 h(m)", "外相挂线档悬挂点高差 h(m)"},
    {"内相一相一侧耐张串总重量 Gj(N)", "外相一相一侧耐张串总重量 Gj(N)"},
    {"内相内上线 Δh1内上(m)", "外相内上线 Δh1内上(m)"},
    {"内相外上线 Δh1外上(m)", "外相外上线 Δh1外上(m)"},
    {"内相外下线 Δh1外下(m)", "外相外下线 Δh1外下(m)"},
    {"内相内下线 Δh1内下(m)", "外相内下线 Δh1内下(m)"},
    {"内相内上线 OC内上(m)", "外相内上线 OC内上(m)"},
    {"内相外上线 OC外上(m)", "外相外上线 OC外上(m)"},
    {"内相外下线 OC外下(m)", "外相外下线 OC外下(m)"},
    {"内相内下线 OC内下(m)", "外相内下线 OC内下(m)"},
    {"内相内上线耐张串长度 λ内上(m)", "外相内上线耐张串长度 λ内上(m)"},
    {"内相外上线耐张串长度 λ外上(m)", "外相外上线耐张串长度 λ外上(m)"},
    {"内相外下线耐张串长度 λ外下(m)", "外相外下线耐张串长度 λ外下(m)"},
    {"内相内下线耐张串长度 λ内下(m)", "外相内下线耐张串长度 λ内下(m)"},
    {"内相内上 AC内上(m)", ""},
    {"内相外上 AC外上(m)", ""},
    {"内相外下 AC外下(m)", ""},
    {"内相内下 AC内下(m)", ""},
}};

// Gives 5 line inputs, 15 families times 3 phases and 3 times 4 adjustments, 62 fields in all.
db::TableDef parallelQuadBundleTable() {
    std::vector<db::FieldDef> fields = shownTexts({
        "张紧对象",
        "导线水平应力 σ(MPa)",
        "挂线操作档档距 L(m)",
        "线路转角 α(度)",
        "子导线间距 a(m)",
    });
    // The family is the outer loop so that the three phases of one grid row stay together;
    // swapping the loops would group the cells by phase and break the writer order.
    for (const char* family : qb::ParallelFamilies)
        for (int p = 0; p < qb::PhaseCount; ++p) fields.push_back(shownText(std::string(qb::PhasePrefix(p)) + family));
    // Here the phase is the outer loop: "内相ΔL内上(m)" to "内相ΔL外下(m)" come before "中相ΔL内上(m)".
    for (int p = 0; p < qb::PhaseCount; ++p)
        for (const char* name : qb::AdjustmentNames) fields.push_back(shownText(std::string(qb::PhasePrefix(p)) + name + "(m)"));
    return calculationTable("L9四分裂", {}, std::move(fields));
}

db::TableDef nonParallelQuadBundleTable() {
    std::vector<db::FieldDef> fields = shownTexts({
        "张紧对象",
        "导线水平应力 σ(MPa)",
        "挂线操作档档距 L(m)",
        "线路转角 α(度)",
        "子导线间距 a(m)",
        "挂点连线与轴线夹角 β(度)",
        "放线滑车半径 r(m)",
        "内相画印点在两放线滑车间",
    });
    for (const qb::NonParallelFields& f : qb::NonParallelFieldNames) {
        fields.push_back(shownText(f.inner));
        // An empty outer name would otherwise become a nameless column. The four AC rows give one
        // field each, so the 19 rows yield 34.
        if (*f.outer) fields.push_back(shownText(f.outer));
    }
    // Lists the two phases explicitly because Middle has no fields in this table; counting up to
    // PhaseCount would add four 中相 columns.
    for (int p : {qb::Inner, qb::Outer})
        for (const char* name : qb::AdjustmentNames) fields.push_back(shownText(std::string(qb::PhasePrefix(p)) + name + "(m)"));
    return calculationTable("L10四分裂斜画", {}, std::move(fields));
}

}  // namespace kesta::schema

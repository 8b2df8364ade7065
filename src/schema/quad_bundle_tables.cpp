// The save writes the record head and the separator first, then the line inputs, the phase
// cells row by row (内相, 中相, 外相 within a row) and the adjustments phase by phase; the columns
// follow that writer order. Every value is text.
#include "schema/quad_bundle_tables.h"

#include <string>
#include <vector>

#include "calc/l/quad_bundle.h"
#include "schema/tables.h"

namespace kesta::schema {

namespace qb = calc::l::quad_bundle;

db::TableDef parallelQuadBundleTable() {
    std::vector<db::FieldDef> fields = shownTexts({
        "张紧对象",
        "导线水平应力 σ(MPa)",
        "挂线操作档档距 L(m)",
        "线路转角 α(度)",
        "子导线间距 a(m)",
    });
    for (const char* family : qb::ParallelFamilies)
        for (int p = 0; p < qb::PhaseCount; ++p) fields.push_back(shownText(std::string(qb::PhasePrefix(p)) + family));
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
        if (*f.outer) fields.push_back(shownText(f.outer));
    }
    for (int p : {qb::Inner, qb::Outer})
        for (const char* name : qb::AdjustmentNames) fields.push_back(shownText(std::string(qb::PhasePrefix(p)) + name + "(m)"));
    return calculationTable("L10四分裂斜画", {}, std::move(fields));
}

}  // namespace kesta::schema

// The record tables of the quad-bundle marking windows "FormL9" and "FormL10". They have no
// attached table: each phase's column of the phase grid and its four adjustments are fields of
// the record, named by the phase prefix ("内相", "中相", "外相") and the row's family.
#pragma once

#include <array>

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef parallelQuadBundleTable();     // "L9四分裂"
db::TableDef nonParallelQuadBundleTable();  // "L10四分裂斜画"

namespace quad_bundle {

// The phases of a quad-bundle record, in writer order.
enum Phase { Inner = 0, Middle = 1, Outer = 2 };
inline constexpr int PhaseCount = 3;
// "内相", "中相", "外相".
const char* PhasePrefix(int phase);
// The four adjustments of a phase, in the order ΔL内上, ΔL内下, ΔL外上, ΔL外下: the field of
// one is the phase prefix, its name and "(m)".
inline constexpr const char* AdjustmentNames[4] = {"ΔL内上", "ΔL内下", "ΔL外上", "ΔL外下"};
// The record field families of rows 1 to 15 of the parallel-hole grid (the field is the phase
// prefix and the family).
extern const std::array<const char*, 15> ParallelFamilies;
// The record fields of the 内相 and 外相 cells of rows 1 to 19 of the non-parallel grid.
struct NonParallelFields {
    const char* inner;
    const char* outer;  // "" for the AC rows
};
extern const std::array<NonParallelFields, 19> NonParallelFieldNames;

}  // namespace quad_bundle

}  // namespace kesta::schema

// The record tables of the quad-bundle marking windows "FormL9" and "FormL10". They have no
// attached table: each phase's column of the phase grid and its four adjustments are fields of
// the record, named by the phase prefix ("内相", "中相", "外相") and the row's family.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef parallelQuadBundleTable();     // "L9四分裂"
db::TableDef nonParallelQuadBundleTable();  // "L10四分裂斜画"

}  // namespace kesta::schema

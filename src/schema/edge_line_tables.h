// The record table of the edge-line setting-out of inserted main-member foundations, declared
// with every field in the order its window writes them.
#pragma once

#include <string>
#include <vector>

#include "platform/db/tabledef.h"

namespace kesta::schema {

// The 32 fields after the separator, in writer order: the sixteen inputs and choices (Null where
// the chosen options do not use them), then the sixteen results.
const std::vector<std::string>& edgeLineFields();

// "G14主材棱线".
db::TableDef edgeLineTable();

}  // namespace kesta::schema

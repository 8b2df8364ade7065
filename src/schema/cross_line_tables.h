// The record tables of the cross-line setting-out of inserted main-member foundations, each
// declared with every field in the order its window writes them.
#pragma once

#include <string>
#include <vector>

#include "platform/db/tabledef.h"

namespace kesta::schema {

// The 16 fields after the separator, in writer order: the eight inputs, then the eight results.
// Whole openings ("G7主材") or half openings ("G13主材半").
const std::vector<std::string>& crossLineFields(bool halfOpenings);

// "G7主材".
db::TableDef crossLineTable();
// "G13主材半".
db::TableDef crossLineHalfTable();

}  // namespace kesta::schema

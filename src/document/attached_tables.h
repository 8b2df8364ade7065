// The work table that an attached-table name ("附属" + key + work table + 序号) is made from.
#pragma once

#include <string>

namespace kesta::common {

// The work table of an attached-table name (see isAttachedTableName in table_copy.h); empty
// when the name is none.
std::string workTableOfAttached(const std::string& name);

}  // namespace kesta::common

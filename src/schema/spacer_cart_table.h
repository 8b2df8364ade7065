// The record table of the spacer-cart safety check.
#pragma once

#include "platform/db/tabledef.h"

namespace kesta::schema {

db::TableDef spacerCartTable();  // "N3飞车"

}  // namespace kesta::schema

// Identifiers typed into the windows (foundation numbers, type codes, tower and reel numbers)
// compared as the document's indexes compare them.
#pragma once

#include <string>

#include "platform/db/tabledef.h"

namespace kesta::common {

// True when the document would see a and b as one key: ASCII letters compare without regard to
// case, every other character exactly. A window's own duplicate check uses this, so that a clash
// the save would refuse is reported before the calculation.
inline bool SameIdentifier(const std::string& a, const std::string& b) { return db::sameName(a, b); }

}  // namespace kesta::common

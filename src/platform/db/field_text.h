// How the engine measures a text against the size of a text field: in characters (code points)
// of its UTF-8, so that a window can tell before a write whether the engine will take it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/db/tabledef.h"

namespace kesta::db {

// Characters (code points) of UTF-8 text; nothing when the text is no valid UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, a code point above U+10FFFF).
std::optional<std::size_t> charCount(const std::string& utf8);

// Whether the engine takes this text into this text field (valid UTF-8 of at most its size).
bool fitsTextField(const FieldDef& field, const std::string& utf8);

}  // namespace kesta::db

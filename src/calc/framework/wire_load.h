// The tensioned wire of a calculation from the common line data "基本资料": its weight per
// metre and its cross-section, read together or not at all.
#pragma once

#include <optional>
#include <string>

#include "platform/db/recordset.h"

namespace kesta::calc {

struct WireLoad {
    double weight = 0;  // N/m
    double area = 0;    // mm²
};

// The current record's "地线每米自重(N)" and "地线截面积(mm2)" for the object "地线", the
// conductor's "导线每米自重(N)" and "导线截面积(mm2)" for any other. nullopt when either value is
// Null, empty, not a number, zero or beyond the range of numbers, or the fields cannot be read:
// a window then leaves the wire unread (every value it derives from it 0), never half updated.
std::optional<WireLoad> ReadWireLoad(db::Recordset& commonData, const std::string& object);

}  // namespace kesta::calc

/*
 * Picks two field names by the object, reads both from the current record and turns their texts
 * into numbers, giving up as a whole at the first unusable value.
 */
#include "calc/framework/wire_load.h"

#include <exception>

#include "platform/numbers/number_text.h"

namespace kesta::calc {

std::optional<WireLoad> ReadWireLoad(db::Recordset& commonData, const std::string& object) {
    const bool ground = object == "地线";
    try {
        const db::Value weight = commonData.value(ground ? "地线每米自重(N)" : "导线每米自重(N)");
        const db::Value area = commonData.value(ground ? "地线截面积(mm2)" : "导线截面积(mm2)");
        if (weight.isNull() || area.isNull()) return std::nullopt;
        const WireLoad load{common::LeadingNumber(weight.toText()), common::LeadingNumber(area.toText())};
        // Zero counts as no data, so one value read as 0 rejects both.
        if (load.weight == 0 || load.area == 0) return std::nullopt;
        return load;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace kesta::calc

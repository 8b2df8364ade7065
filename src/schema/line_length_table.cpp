// Every field comes after the separator: the save writes the record head and the separator
// first, then the inputs and the results.
#include "schema/line_length_table.h"

#include "schema/tables.h"

namespace kesta::schema {

db::TableDef lineLengthTable() {
    using db::FieldDef;
    using db::FieldType;
    auto number = [](const char* name) { return FieldDef{name, FieldType::Double, db::fixedSizeOf(FieldType::Double), true}; };
    return calculationTable("L1线长计算", {},
                            {
                                number("耐张段起始杆号"),
                                number("耐张段末端杆号"),
                                shownText("张紧对象"),
                                number("紧线水平应力(Mpa)"),
                                shownText("线长(m)"),
                                shownText("总水平档距(m)"),
                            });
}

}  // namespace kesta::schema

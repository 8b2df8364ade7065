// Table definitions: what a table holds, declared once and used for creating tables, for the
// field sizes that the record book shows, and for reading back a table's structure.
#pragma once

#include <string>
#include <vector>

namespace kesta::db {

// The type numbers of the original engine's field types.
enum class FieldType {
    Boolean = 1,
    Byte = 2,
    Integer = 3,     // 16-bit
    Long = 4,        // 32-bit
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,       // sized text, size 1..255
    LongBinary = 11, // bytes of any length ("OLE object")
    Memo = 12,       // text of any length
};

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 50;                 // Text: characters; other types: their byte size (derived)
    bool allowZeroLength = true;   // Text and Memo: whether "" may be stored
};

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    bool unique = false;
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    const FieldDef* field(const std::string& name) const;  // case-insensitive
};

// Byte size that the original engine reports for a field of a fixed-size type.
int fixedSizeOf(FieldType t);

// Case-insensitive comparison of field and table names (ASCII letters fold; other
// characters compare exactly).
bool sameName(const std::string& a, const std::string& b);

}  // namespace kesta::db

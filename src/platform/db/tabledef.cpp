/*
 * Compares names and looks up fields without regard to ASCII case, and gives the byte size of each
 * fixed-size field type.
 */
#include "platform/db/tabledef.h"

namespace kesta::db {

namespace {
char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

int fixedSizeOf(FieldType t) {
    switch (t) {
    case FieldType::Boolean: return 1;
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: return 4;
    case FieldType::Currency: return 8;
    case FieldType::Single: return 4;
    case FieldType::Double: return 8;
    case FieldType::Date: return 8;
    // These types have no fixed size, so 0 tells the caller that the length varies.
    case FieldType::Text:
    case FieldType::LongBinary:
    case FieldType::Memo: return 0;
    }
    return 0;
}

// The pointer leads into fields, so changing that vector can invalidate it.
const FieldDef* TableDef::field(const std::string& fieldName) const {
    for (const FieldDef& f : fields)
        if (sameName(f.name, fieldName)) return &f;
    return nullptr;
}

}  // namespace kesta::db

// The catalogue of calculations: every key with its node text, its parent, its document table
// and the window that serves it, in tree order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kesta::schema {

struct CatalogueEntry {
    std::string key;     // "A", a chapter letter, a calculation key, "N5", "B1"
    std::string text;    // node text; empty for "A" (its text is the document path)
    std::string parent;  // parent key; empty for "A"
    std::string table;   // document table; empty when the key names none
    std::string window;  // serving window ("FormC1", "FormK2", "Form_fσ", "Form档距"); empty for "A" and chapters
    int image;           // 1 calculation, 2 chapter or top node
};

// All 96 entries, in tree order ("A" first).
const std::vector<CatalogueEntry>& catalogue();
// The entry of a key, or nullptr.
const CatalogueEntry* findKey(std::string_view key);
// The entry whose table is this name (exact), or nullptr.
const CatalogueEntry* findTable(std::string_view table);
// The table name of a key; empty for keys that name no table.
std::string tableOfKey(std::string_view key);
// The 81 table names, in tree order.
std::vector<std::string> calculationTables();

}  // namespace kesta::schema

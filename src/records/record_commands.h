// The record book's per-type facts: which calculation types keep an attached table per record
// (and in which work table), and what the toolbar offers for a type.
#pragma once

#include <string>
#include <vector>

namespace kesta::records {

// A type whose records each own an attached table "附属" + key + work table + "序号".
struct AttachedType {
    const char* key;        // "J2"
    const char* table;      // "J2多次紧线"
    const char* workTable;  // "档距"
};

// The seventeen attached-table types.
const std::vector<AttachedType>& attachedTypes();
// The attached-table type of a calculation table (exact name), or nullptr.
const AttachedType* attachedTypeOf(const std::string& table);

// What the record book offers for a calculation table (exact name); any other name gives the
// defaults: only "print3", reordering allowed, no grid, no diagram.
struct ToolbarSetup {
    bool print1 = false;
    bool print2 = false;
    bool print3 = true;
    std::string print1Caption = " 打印报表 ";
    std::string print2Caption;
    bool reorderAllowed = true;
    bool showsAttachedTable = false;
    bool showsDiagram = false;
    std::string auxTableName;
};
ToolbarSetup toolbarSetupOf(const std::string& table);

}  // namespace kesta::records

// Every table of a document, declared once: the template is written from these declarations,
// and the program reads and writes the tables by them.
#pragma once

#include <string>
#include <vector>

#include "platform/db/tabledef.h"

namespace kesta::schema {

// The table "MARK": field 0 the document password, field 1 the format version.
extern const char* const MarkTable;
extern const char* const FormatVersion;  // "2.0.0"
// The separator field between a calculation record's inputs and results.
extern const char* const ResultSeparator;  // "——————计算结果——————"

// The head of every calculation record ("序号", "编号", "计算日期"), then the inputs, the
// separator field, then the results; with the indexes "序号" (not unique) and "编号" (unique).
db::TableDef calculationTable(const std::string& name, std::vector<db::FieldDef> inputs = {},
                              std::vector<db::FieldDef> results = {});

// A field that holds the text shown in a box: at most 50 characters, Null and the empty text
// allowed. shownTexts gives one such field per name, in order.
db::FieldDef shownText(const std::string& name);
// A whole number chosen with option buttons (a count), Null allowed.
db::FieldDef wholeNumber(const std::string& name);
std::vector<db::FieldDef> shownTexts(const std::vector<std::string>& names);

// Every table of the template, in the order they are created: "MARK" first.
const std::vector<db::TableDef>& documentTables();
// The declaration of a table by its name (exact), or nullptr.
const db::TableDef* findTableDef(const std::string& name);

// Writes a new template document at path (an existing file there is replaced): every declared
// table, and the one "MARK" row (no password, version "2.0.0").
void writeTemplate(const std::string& path);

}  // namespace kesta::schema

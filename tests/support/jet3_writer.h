// A writer of small Jet 3.x database files (the format of documents of the earlier Windows
// version), for the tests of the reader and of the conversion: the tables of a file with their
// columns and rows, written page by page after the format notes of the Linux Jet reader library
// (its HACKING.md): a catalogue "MSysObjects" on page 2, per table a definition, data pages and
// long-value pages, page-usage maps. Texts are stored in the code page the header declares.
//
// What it does not write: indexes (a table has none, so no reader can seek in it), queries,
// relationships, properties and compressed or encrypted pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace kesta::test::jet3 {

// The column types of the format (their codes in a table definition).
enum class Type : std::uint8_t {
    Integer = 0x03,     // 16 bits
    Long = 0x04,        // 32 bits
    Double = 0x07,      // 64 bits
    DateTime = 0x08,    // a double: days since 1899-12-30
    Binary = 0x09,      // up to 255 bytes
    Text = 0x0A,        // up to 255 bytes in the file's code page
    LongBinary = 0x0B,  // OLE: bytes of any length, on long-value pages
    Memo = 0x0C,        // text of any length, on long-value pages
};

struct Column {
    std::string name;
    Type type = Type::Text;
    int size = 0;  // Text and Binary: the most bytes a value takes; others: their own size
};

// A row holds one value per column: Null; an integer for Integer and Long; a double for Double
// and DateTime; a text (UTF-8) for Text and Memo; bytes for Binary and LongBinary.
struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<db::Value>> rows;
};

struct FileOptions {
    // Page 0 (the header: version, key, creation data) is taken from this Jet 3.x file...
    std::string headerFrom;
    // ...with its code page and text sort order set to these, which the header of headerFrom
    // must hold as fromCodePage and fromSortOrder (they lie in the header's scrambled part,
    // which is changed by the difference alone).
    std::uint16_t fromCodePage = 1252;
    std::uint16_t fromSortOrder = 1033;
    std::uint16_t codePage = 936;
    std::uint16_t sortOrder = 2052;
    // The code page the texts are written in, as iconv names it; empty: "CP" and codePage. (A
    // file may declare a code page that is none, such as 0.)
    std::string charset;
};

// The bytes of a page of the file.
inline constexpr std::size_t PageBytes = 2048;

// Where a table went: the numbers of its data pages, in the order its rows fill them; of its
// definition's pages, in their order; of the long-value pages of its columns, column by column
// in the order their values fill them.
struct TablePages {
    std::string name;
    std::vector<std::uint32_t> data;
    std::vector<std::uint32_t> definition;
    std::vector<std::uint32_t> longValues;
};

// Where byte at of a table's definition stands in the file: the definition is one stream over
// its pages, from byte 8 of each on. It begins with its length, then its row count (at
// DefinitionRows); its columns' entries follow from DefinitionColumnsAt on (no table here has an
// index), ColumnEntryBytes each, then their names, each its length in a byte and its bytes in the
// code page. Each definition page holds the number of the next at DefinitionNextPage.
std::size_t definitionByte(const TablePages& table, std::size_t at);
inline constexpr std::size_t DefinitionRows = 4;
inline constexpr std::size_t DefinitionColumnsAt = 35;
inline constexpr std::size_t ColumnEntryBytes = 18;
inline constexpr std::size_t DefinitionNextPage = 4;
// The parts of a column's entry: its type, its number, its number among the variable columns,
// its flags (1: fixed length), its place in the fixed part of a row (2 bytes), its size (2 bytes).
inline constexpr std::size_t ColumnType = 0;
inline constexpr std::size_t ColumnNumber = 1;
inline constexpr std::size_t ColumnVarNumber = 3;
inline constexpr std::size_t ColumnFlags = 13;
inline constexpr std::size_t ColumnFixedOffset = 14;
inline constexpr std::size_t ColumnSize = 16;

// Writes the file at path (replacing one that is there) and says where each table's rows are,
// in the order of tables. Throws std::runtime_error for a value that its column cannot take, a
// text that the code page cannot hold, or a header that is not what the options say.
std::vector<TablePages> writeFile(const std::string& path, const std::vector<Table>& tables, const FileOptions& options);

// The bytes of a text in a code page (an iconv name, e.g. "CP936"); throws where the code page
// cannot hold the text or gives it back changed.
std::string encodeText(const std::string& utf8, const std::string& charset);

}  // namespace kesta::test::jet3

// Reading the rows of one table front to back with a single statement: a whole list (or one block
// of it) costs one query (one read transaction) rather than a query per row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/database.h"

struct sqlite3_stmt;

namespace kesta::db {

// Which rows of a reader's order it reads: limit rows (all when negative) from row offset on,
// counted from 0.
struct RowRange {
    std::int64_t offset = 0;
    std::int64_t limit = -1;
};

class TableReader {
public:
    // The fields at the given positions of def, for every row of the table def describes (or
    // those of range), in the order of its index indexName (ASCII letter case aside; "" for
    // stored order), rows of equal keys in stored order. 3265 for an unknown index or a
    // position outside def.
    TableReader(const Database& db, const TableDef& def, const std::vector<int>& fields,
                const std::string& indexName = std::string(), RowRange range = RowRange());
    ~TableReader();
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    // Steps to the next row; false after the last one. Failures are thrown as DbError.
    bool next();
    // The k-th chosen field of the current row, as a recordset's value gives it; 3021 when
    // next() stands on no row.
    Value value(int k) const;
    // The same field as text into out: a text as it is stored, a number as value(k).toText()
    // writes it, "" for Null and for bytes (a stored text is copied without making a value).
    void text(int k, std::string& out) const;
    int fieldCount() const { return static_cast<int>(types_.size()); }
    // The rowid of the current row; 3021 when next() stands on no row.
    std::int64_t rowid() const;

    // The largest value of the field at position field of def (Null when it holds none), as
    // SQLite's MAX compares; an index on the field gives it without reading the table.
    static Value largest(const Database& db, const TableDef& def, int field);

    // The number of rows of the table and the largest value of the field at position field, as
    // largest gives it, from one statement.
    struct Summary {
        std::int64_t rows = 0;
        Value largest;
    };
    static Summary summary(const Database& db, const TableDef& def, int field);

private:
    friend class RowLookup;
    const Database& db_;
    std::string table_;
    std::vector<FieldType> types_;
    sqlite3_stmt* stmt_ = nullptr;
    bool onRow_ = false;
    bool done_ = false;
};

// Reads rows one at a time by their rowid: the fields at the given positions of def, with one
// statement prepared once (a read of the rows a page shows, in any order).
class RowLookup {
public:
    // 3265 for a position outside def.
    RowLookup(const Database& db, const TableDef& def, const std::vector<int>& fields);
    ~RowLookup();
    RowLookup(const RowLookup&) = delete;
    RowLookup& operator=(const RowLookup&) = delete;

    // Reads the row with that rowid; false when the table holds none. Failures are thrown as
    // DbError.
    bool read(std::int64_t rowid);
    // The k-th chosen field of the row read last, as TableReader::value gives it; 3021 when the
    // last read found no row.
    const Value& value(int k) const;
    int fieldCount() const { return static_cast<int>(types_.size()); }

private:
    const Database& db_;
    std::string table_;
    std::vector<FieldType> types_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<Value> values_;  // of the row read last
};

}  // namespace kesta::db

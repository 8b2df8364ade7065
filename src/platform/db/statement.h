// The engine's own helpers over SQLite statements: quoting of identifiers, binding and reading
// of values, the mapping of SQLite result codes onto numbered failures, and their texts.
// For the files of platform/db only.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/value.h"

namespace kesta::db::detail {

// A name as a quoted identifier ("a""b" for a"b). 3125 for an empty name or one holding NUL.
std::string quoteId(const std::string& name);

// The failure with its number and its text; name is the table, field or file it concerns.
DbError makeError(int number, const std::string& name = std::string());
DbError makeError(int number, const std::string& name, const std::string& description);

// The failure for an SQLite result code, read at once after the failing call.
DbError sqliteError(const Database& db, int rc, const std::string& context, bool writing);

// A prepared statement, finalized when it goes out of scope.
class Stmt {
public:
    Stmt() = default;
    // Prepares sql; failures are thrown as DbError mapped with context and writing.
    Stmt(const Database& db, const std::string& sql, const std::string& context, bool writing);
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt(Stmt&& o) noexcept
        : s_(o.s_), db_(o.db_), context_(std::move(o.context_)), writing_(o.writing_) {
        o.s_ = nullptr;
    }

    void bind(int index, const Value& v);
    // Steps once: true for a row, false when done; failures thrown (after a reset).
    bool step();
    void reset() { sqlite3_reset(s_); }
    Value column(int index) const;
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
    const Database* db_ = nullptr;
    std::string context_;
    bool writing_ = false;
};

// Binds v to parameter index of s; returns the SQLite result code.
int bindValue(sqlite3_stmt* s, int index, const Value& v);
// The value of column index of the current row of s, by its storage class.
Value columnValue(sqlite3_stmt* s, int index);

// The path as SQLite is to open it (never read as a URI).
std::string sqlitePathOf(const std::string& path);
// The switches of every connection: no SQL stored in the file runs (triggers, views,
// schema-borne functions), no extensions, no writes to the schema; no wait for a lock.
void applySafetySwitches(sqlite3* db);

// Runs a statement without results; failures thrown.
void exec(const Database& db, const std::string& sql, const std::string& context, bool writing);

}  // namespace kesta::db::detail

/*
 * Builds and runs the SELECTs that read one table: a forward walk, a lookup by rowid, and
 * single-statement queries for the largest value and the row count. Both readers build their
 * column list with the same helper, which records each field's type beside its column, so column
 * k, types_[k] and the caller's k-th field stay in step and the rowid sits one past them. Those
 * types then decide how a stored number is given back. A row must be fetched with next or read
 * before its values are asked for. The database must outlive the reader, which keeps only a
 * reference to it.
 */
#include "platform/db/table_reader.h"

#include <algorithm>

#include "platform/db/statement.h"

namespace kesta::db {

using detail::makeError;
using detail::quoteId;

namespace {

// A whole number stored in a floating field (a column without REAL affinity) reads as a
// double, as the recordset reads it.
Value normalisedValue(FieldType t, Value v) {
    const bool real = t == FieldType::Single || t == FieldType::Double || t == FieldType::Currency ||
                      t == FieldType::Date;
    // Depends on the declared type and the stored kind together: an integer 3 in a Double field
    // comes out as 3.0, while Null, text and bytes in such a field pass through unchanged.
    if (real && v.kind() == Value::Kind::Integer) return Value(static_cast<double>(v.toInt()));
    return v;
}

}  // namespace

namespace {

// A name for the rowid that no field of the table takes.
std::string rowidName(const TableDef& def, const std::string& table) {
    // A real column hides a rowid alias of the same name in SQLite, so the first alias without a
    // clash is used: with a field called RowID the result is _rowid_.
    for (const char* alias : {"rowid", "_rowid_", "oid"})
        if (!def.field(alias)) return alias;
    throw makeError(err::Operation, table);
}

// The chosen fields as a list of quoted names, the rowid last; their types into types.
std::string selectList(const TableDef& def, const std::vector<int>& fields, const std::string& rowid,
                       std::vector<FieldType>& types) {
    std::string list;
    for (int k : fields) {
        // Positions come from the caller and are checked before they index def.fields. A position
        // given twice is accepted and yields two columns.
        if (k < 0 || k >= static_cast<int>(def.fields.size())) throw makeError(err::ItemNotFound, std::to_string(k));
        if (!list.empty()) list += ", ";
        list += quoteId(def.fields[static_cast<std::size_t>(k)].name);
        types.push_back(def.fields[static_cast<std::size_t>(k)].type);
    }
    // With no fields chosen the list is the rowid alone, without a leading comma, so the SELECT
    // stays valid.
    return list + (list.empty() ? "" : ", ") + rowid;
}

sqlite3_stmt* prepare(const Database& db, const std::string& sql, const std::string& table) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The error is captured before the finalize, because further SQLite calls may replace the
        // connection's error state.
        DbError e = detail::sqliteError(db, rc, table, false);
        sqlite3_finalize(stmt);
        throw e;
    }
    return stmt;
}

}  // namespace

TableReader::TableReader(const Database& db, const TableDef& def, const std::vector<int>& fields,
                         const std::string& indexName, RowRange range)
    : db_(db), table_(def.name) {
    db_.requireOpen();
    // The row order ends on the rowid under a name that no field of the table takes.
    const std::string rowid = rowidName(def, table_);
    std::string order;
    if (!indexName.empty()) {
        auto ix = std::find_if(def.indexes.begin(), def.indexes.end(),
                               [&](const IndexDef& i) { return sameName(i.name, indexName); });
        if (ix == def.indexes.end()) throw makeError(err::ItemNotFound, indexName);
        for (const std::string& f : ix->fields) order += quoteId(f) + ", ";
    }
    // The trailing rowid settles ties between equal keys and makes the order total, so blocks cut
    // by LIMIT and OFFSET neither overlap nor skip rows while the table is unchanged. An index on
    // A and B gives "A", "B", rowid.
    order += rowid;
    // The rowid comes last, after the chosen fields.
    std::string sql = "SELECT " + selectList(def, fields, rowid, types_) + " FROM " + quoteId(table_) + " ORDER BY " + order;
    // SQLite takes OFFSET only after LIMIT and reads a negative limit as no limit, so offset 20
    // with limit -1 becomes LIMIT -1 OFFSET 20. The default range adds no clause, and limit 0
    // yields no rows.
    if (range.offset > 0 || range.limit >= 0)
        sql += " LIMIT " + std::to_string(range.limit) + " OFFSET " + std::to_string(std::max<std::int64_t>(0, range.offset));
    stmt_ = prepare(db_, sql, table_);
}

namespace {

// Returns a reference into def, which must stay alive while it is used.
const FieldDef& fieldAt(const Database& db, const TableDef& def, int field) {
    db.requireOpen();
    if (field < 0 || field >= static_cast<int>(def.fields.size())) throw makeError(err::ItemNotFound, std::to_string(field));
    return def.fields[static_cast<std::size_t>(field)];
}

}  // namespace

Value TableReader::largest(const Database& db, const TableDef& def, int field) {
    const FieldDef& f = fieldAt(db, def, field);
    detail::Stmt st(db, "SELECT MAX(" + quoteId(f.name) + ") FROM " + quoteId(def.name), def.name, false);
    // MAX without GROUP BY gives one row even for an empty table, and that row holds NULL.
    return st.step() ? normalisedValue(f.type, st.column(0)) : Value();
}

TableReader::Summary TableReader::summary(const Database& db, const TableDef& def, int field) {
    const FieldDef& f = fieldAt(db, def, field);
    const std::string table = quoteId(def.name);
    // Each part on its own, so that SQLite counts the table and takes the largest value from an
    // index on the field without reading the rows.
    detail::Stmt st(db, "SELECT (SELECT COUNT(*) FROM " + table + "), (SELECT MAX(" + quoteId(f.name) + ") FROM " + table + ")",
                    def.name, false);
    Summary s;
    if (st.step()) {
        s.rows = st.column(0).toInt();
        s.largest = normalisedValue(f.type, st.column(1));
    }
    return s;
}

TableReader::~TableReader() { sqlite3_finalize(stmt_); }

bool TableReader::next() {
    // Cleared before anything can throw, so after the end or a failure the accessors refuse rather
    // than read a stale row.
    onRow_ = false;
    if (done_) return false;
    db_.requireOpen();
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return onRow_ = true;
    // Set for a failure as well as for the end. Later calls then return false without stepping,
    // since another sqlite3_step would start the query again from its first row.
    done_ = true;
    if (rc == SQLITE_DONE) return false;
    DbError e = detail::sqliteError(db_, rc, table_, false);
    sqlite3_reset(stmt_);
    throw e;
}

Value TableReader::value(int k) const {
    if (!onRow_ || k < 0 || k >= fieldCount()) throw makeError(err::NoCurrentRecord, table_);
    return normalisedValue(types_[static_cast<std::size_t>(k)], detail::columnValue(stmt_, k));
}

void TableReader::text(int k, std::string& out) const {
    if (!onRow_ || k < 0 || k >= fieldCount()) throw makeError(err::NoCurrentRecord, table_);
    switch (sqlite3_column_type(stmt_, k)) {
    case SQLITE_TEXT: {
        const unsigned char* p = sqlite3_column_text(stmt_, k);
        // The length is asked for after sqlite3_column_text, so it counts the bytes of the UTF-8
        // form; using it instead of a terminator keeps text with embedded NULs whole.
        out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, k)));
        return;
    }
    case SQLITE_BLOB:
    case SQLITE_NULL: out.clear(); return;
    default: out = value(k).toText(); return;
    }
}

std::int64_t TableReader::rowid() const {
    if (!onRow_) throw makeError(err::NoCurrentRecord, table_);
    return sqlite3_column_int64(stmt_, fieldCount());
}

RowLookup::RowLookup(const Database& db, const TableDef& def, const std::vector<int>& fields)
    : db_(db), table_(def.name) {
    db_.requireOpen();
    const std::string rowid = rowidName(def, table_);
    stmt_ = prepare(db_, "SELECT " + selectList(def, fields, rowid, types_) + " FROM " + quoteId(table_) + " WHERE " +
                             rowid + " = ?1",
                    table_);
}

RowLookup::~RowLookup() {
    // A closed database has finalized its statements already.
    if (db_.isOpen()) sqlite3_finalize(stmt_);
}

bool RowLookup::read(std::int64_t rowid) {
    // Emptied first, so a read that finds nothing or throws leaves no values of an earlier row
    // behind.
    values_.clear();
    db_.requireOpen();
    sqlite3_bind_int64(stmt_, 1, rowid);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        for (int k = 0; k < fieldCount(); ++k)
            values_.push_back(normalisedValue(types_[static_cast<std::size_t>(k)], detail::columnValue(stmt_, k)));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        DbError e = detail::sqliteError(db_, rc, table_, false);
        sqlite3_reset(stmt_);
        throw e;
    }
    // Reset at once: no read stays pending between two reads.
    sqlite3_reset(stmt_);
    return rc == SQLITE_ROW;
}

// The reference points into values_ and is invalidated by the next read; copy the value to keep it
// longer.
const Value& RowLookup::value(int k) const {
    if (values_.empty() || k < 0 || k >= fieldCount()) throw makeError(err::NoCurrentRecord, table_);
    return values_[static_cast<std::size_t>(k)];
}

}  // namespace kesta::db

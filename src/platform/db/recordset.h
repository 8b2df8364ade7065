// A recordset over one table: the rows in stored order (or in the order of the current index),
// a current row, and the edit buffer of add and edit.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/database.h"

struct sqlite3_stmt;

namespace kesta::db {

class Recordset;

// A field of the current row, by position.
class Field {
public:
    Field(Recordset* rs, int index) : rs_(rs), index_(index) {}
    const std::string& name() const;
    FieldType type() const;
    int size() const;  // Text: declared characters; LongBinary/Memo: bytes of the current value
    Value value() const;
    void setValue(const Value& v);
    int index() const { return index_; }

private:
    Recordset* rs_;
    int index_;
};

class Recordset {
public:
    Recordset(Database& db, std::string table, RecordsetType type, int options);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const std::string& name() const { return table_; }
    RecordsetType type() const { return type_; }
    const TableDef& definition() const { return def_; }
    Database& database() const { return db_; }

    // Index of a table recordset: "" for stored order, else the name of one of the table's
    // indexes; the rows then run in that index's order. 3265 for an unknown index.
    void setIndex(const std::string& indexName);
    const std::string& index() const { return index_; }
    // Seek "=" on the current index: the first row whose index fields equal keys (text without
    // regard to ASCII letter case); noMatch()
    // tells when there is none (the current row is then undefined: EOF).
    void seek(const std::string& comparison, const std::vector<Value>& keys);
    bool noMatch() const { return noMatch_; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Makes the row of that rowid current; false (the position as it was) when the recordset
    // holds no such row. In stored order the rows need not be read for it. A row it held that
    // went since is no such row; a new row that took its rowid is (the rows are read again).
    bool moveToRowid(std::int64_t rowid);
    // A row made current by its rowid before the rows are read counts as between BOF and EOF
    // only while the table holds it: gone, EOF and BOF are what they are once the rows are read,
    // as recordCount reads them (every row gone: both, with a count of 0).
    bool eof() const;
    bool bof() const;
    long recordCount() const;
    // Position of the current row, 0-based; -1 at BOF/EOF.
    long absolutePosition() const;
    void setAbsolutePosition(long pos);

    // Re-reads the rows of the table (after other writers changed it); the position goes to
    // the first row, a pending addNew/edit is dropped.
    void requery();

    // The edit buffer. Values set during addNew start as Null; during edit, fields not set keep
    // their stored values. Reading a field while editing gives the buffer's value.
    // After update of an addNew the current row stays the one that was current before addNew
    // (as in the original engine); the new row is appended at the end of the rows (or put in
    // its place in index order), so moveLast reaches it in stored order. After update of an
    // edit the row stays current and its values are read back from the document.
    // Writing converts each value to its field's type: text "12" into a whole-number field is
    // stored as 12; text that is no number into a numeric field gives 3421, a number outside
    // the field's range 3349. A failed update keeps the edit buffer (fix it or cancelUpdate).
    // Boolean fields store True as -1 and False as 0.
    void addNew();
    void edit();          // 3021 without a current row
    void update();        // writes the edit buffer; 3022/3043/3262/3315/3163/3421 on failure
                          // (3022 also for a unique key that differs only in letter case;
                          // 3163 for text that is no valid UTF-8)
    void cancelUpdate();  // 3020 when neither addNew nor edit is pending
    void deleteCurrent(); // the current row; the position then lies on no row until a move
                          // (moveNext goes to the row after it); reading gives 3167
    // A row that went since this recordset took it, deleted by another recordset of the same
    // database, with every row of its table or with the table itself, stays gone for it: reading, editing, deleting it
    // or asking its rowid gives 3167, also when a new row has taken its rowid since (the new row
    // is not touched); its place stays among the rows read. (A row deleted through another
    // connection is known gone while no new row has its rowid.)
    bool editing() const { return mode_ != Mode::None; }

    int fieldCount() const { return static_cast<int>(def_.fields.size()); }
    Field field(int index);
    Field field(const std::string& name);  // case-insensitive; 3265 when missing
    int fieldIndex(const std::string& name) const;  // -1 when missing

    Value value(int index) const;
    Value value(const std::string& name) const;
    void setValue(int index, const Value& v);
    void setValue(const std::string& name, const Value& v);

    std::int64_t rowid() const;  // of the current row; 3021 when there is none

    void close();

private:
    friend class Field;
    friend class Database;
    enum class Mode { None, Add, Edit };
    // The rows are read when a move, a count or a write first needs them (a recordset opened to
    // read one row by its rowid never reads them all); errors of the read come from there.
    void loadRows() const;
    void ensureRows() const;
    std::int64_t currentRowid() const;
    void loadCurrent() const;
    int stepToRow(std::int64_t rowid) const;
    void requireCurrent() const;
    bool pendingThere() const;
    void requireOpen() const;
    void requireField(int index) const;
    void moveTo(long pos);
    void reposition(std::optional<std::int64_t> rowid, bool wasEof);
    void reloadAfterRollback() noexcept;
    // A row deleted through this database by another recordset (rowid), or every row of the
    // table, deleted or with the table (none): the rows this recordset holds of them are gone for it, also when a new row
    // takes the same rowid.
    void noteGone(std::optional<std::int64_t> rowid);
    bool isGone(std::int64_t rowid) const { return gone_.count(rowid) != 0; }
    bool currentGone() const;
    // 3022 when the pending add or edit would give a unique index a key that another row holds
    // in letters of another case.
    void checkUniqueIgnoringCase() const;
    std::string selectList() const;

    Database& db_;
    std::string table_;
    RecordsetType type_;
    int options_;
    TableDef def_;
    std::string index_;
    mutable std::vector<std::int64_t> rows_;  // rowids in current order, once read
    mutable bool rowsRead_ = false;
    mutable long pos_ = -1;                   // -1 BOF; rows_.size() EOF
    // Before the rows are read: the current row, made current by its rowid.
    mutable std::optional<std::int64_t> pending_;
    bool noMatch_ = false;
    mutable bool deletedCurrent_ = false;
    // The rowids of rows it holds (read, or the one made current before the rows are read) that
    // were deleted since through this database: each stays the row that went, never the row that
    // takes its rowid afterwards. Emptied when the rows are read again.
    mutable std::set<std::int64_t> gone_;
    Mode mode_ = Mode::None;
    std::map<int, Value> buffer_;     // edit buffer: field index -> new value
    mutable std::optional<std::vector<Value>> current_;  // cached values of the current row
    bool closed_ = false;
    std::string rowidName_;                // "rowid" or another alias when a field has that name
    mutable sqlite3_stmt* readStmt_ = nullptr;  // reads one row by its rowid
};

}  // namespace kesta::db

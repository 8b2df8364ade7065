#include "platform/db/recordset.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "platform/db/field_text.h"
#include "platform/db/statement.h"

namespace kesta::db {

using detail::makeError;
using detail::quoteId;
using detail::Stmt;

std::optional<std::size_t> charCount(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return std::nullopt;
        }
        if (s.size() - i < len) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (t & 0x3F);
        }
        static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        i += len;
    }
    return n;
}

bool fitsTextField(const FieldDef& field, const std::string& utf8) {
    const std::optional<std::size_t> chars = charCount(utf8);
    return chars && *chars <= static_cast<std::size_t>(field.size);
}

namespace {

bool isTextType(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// A column in a comparison of the engine: text compares without regard to ASCII letter case,
// as the original engine compared it.
std::string comparedColumn(const FieldDef* f, const std::string& name) {
    return quoteId(name) + (f && isTextType(f->type) ? " COLLATE NOCASE" : "");
}

bool isRealType(FieldType t) {
    return t == FieldType::Single || t == FieldType::Double || t == FieldType::Currency ||
           t == FieldType::Date;
}

// The number a value holds for a numeric field: numbers as they are, text only when it is a
// number as a whole; anything else 3421.
ScannedNumber numberOf(const Value& v) {
    ScannedNumber n;
    switch (v.kind()) {
    case Value::Kind::Integer:
        n.found = n.integral = true;
        n.integer = v.toInt();
        n.real = static_cast<double>(n.integer);
        return n;
    case Value::Kind::Double:
        n.found = true;
        n.real = v.toDouble();
        if (std::isnan(n.real)) throw makeError(err::TypeConversion);
        return n;
    case Value::Kind::Text:
        n = scanNumber(*v.text(), true);
        if (!n.found) throw makeError(err::TypeConversion);
        return n;
    default: throw makeError(err::TypeConversion);
    }
}

std::int64_t wholeIn(const FieldDef& f, const ScannedNumber& n, std::int64_t lo, std::int64_t hi) {
    if (n.integral) {
        if (n.integer < lo || n.integer > hi) throw makeError(err::NumericOverflow, f.name);
        return n.integer;
    }
    double r = std::nearbyint(n.real);  // halves to even
    if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi)))
        throw makeError(err::NumericOverflow, f.name);
    return static_cast<std::int64_t>(r);
}

double finiteIn(const FieldDef& f, double d, double limit) {
    if (std::isnan(d)) throw makeError(err::TypeConversion);
    if (!(std::fabs(d) <= limit)) throw makeError(err::NumericOverflow, f.name);
    return d;
}

// A value converted to what its field stores.
Value coerce(const FieldDef& f, const Value& v) {
    if (v.isNull()) return v;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        if (v.kind() == Value::Kind::Double && !std::isfinite(v.toDouble()))
            throw makeError(err::TypeConversion);
        return v.kind() == Value::Kind::Text ? v : Value(v.toText());
    case FieldType::LongBinary:
        if (v.kind() == Value::Kind::Bytes) return v;
        if (v.kind() == Value::Kind::Text) return Value(v.toBytes());
        throw makeError(err::TypeConversion);
    case FieldType::Boolean: {
        if (const std::string* t = v.text()) {
            ScannedNumber n = scanNumber(*t, true);
            if (!n.found) {
                std::string trimmed = *t;
                trimmed.erase(0, trimmed.find_first_not_of(" \t"));
                trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
                if (sameName(trimmed, "True")) return Value(-1);
                if (sameName(trimmed, "False")) return Value(0);
                throw makeError(err::TypeConversion);
            }
            return Value((n.integral ? n.integer != 0 : n.real != 0.0) ? -1 : 0);
        }
        ScannedNumber n = numberOf(v);
        return Value((n.integral ? n.integer != 0 : n.real != 0.0) ? -1 : 0);
    }
    case FieldType::Byte: return Value(wholeIn(f, numberOf(v), 0, 255));
    case FieldType::Integer: return Value(wholeIn(f, numberOf(v), -32768, 32767));
    case FieldType::Long: return Value(wholeIn(f, numberOf(v), -2147483648LL, 2147483647LL));
    case FieldType::Currency: {
        double d = finiteIn(f, numberOf(v).real, 922337203685477.5807);
        return Value(std::round(d * 10000.0) / 10000.0);
    }
    case FieldType::Single: {
        double d = finiteIn(f, numberOf(v).real, FLT_MAX);
        // The single's own shortest digits, so that 0.1 stays 0.1 when read back as a double.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
        double back = 0.0;
        std::from_chars(buf, r.ptr, back);
        return Value(back);
    }
    case FieldType::Double: return Value(finiteIn(f, numberOf(v).real, DBL_MAX));
    case FieldType::Date: {
        // A day number; a text that is no number (a date written as text) is kept as it is.
        if (const std::string* t = v.text()) {
            ScannedNumber n = scanNumber(*t, true);
            if (!n.found) return v;
            return Value(finiteIn(f, n.real, DBL_MAX));
        }
        return Value(finiteIn(f, numberOf(v).real, DBL_MAX));
    }
    }
    return v;
}

// A value read from a column of the field's type: whole stored numbers of floating fields
// (a column without REAL affinity in a file from elsewhere) read as doubles.
Value normalised(const FieldDef& f, Value v) {
    if (v.kind() == Value::Kind::Integer && isRealType(f.type)) return Value(static_cast<double>(v.toInt()));
    return v;
}

}  // namespace

// ---- Field -------------------------------------------------------------------------------------

const std::string& Field::name() const {
    rs_->requireField(index_);
    return rs_->def_.fields[index_].name;
}

FieldType Field::type() const {
    rs_->requireField(index_);
    return rs_->def_.fields[index_].type;
}

int Field::size() const {
    rs_->requireField(index_);
    const FieldDef& f = rs_->def_.fields[index_];
    switch (f.type) {
    case FieldType::Text: return f.size;
    case FieldType::Memo:
    case FieldType::LongBinary: {
        Value v = rs_->value(index_);
        if (v.kind() == Value::Kind::Bytes) return static_cast<int>(v.toBytes().size());
        return static_cast<int>(v.toText().size());
    }
    default: return fixedSizeOf(f.type);
    }
}

Value Field::value() const { return rs_->value(index_); }

void Field::setValue(const Value& v) { rs_->setValue(index_, v); }

// ---- Recordset: opening --------------------------------------------------------------------------

Recordset::Recordset(Database& db, std::string table, RecordsetType type, int options)
    : db_(db), table_(std::move(table)), type_(type), options_(options) {
    db_.requireOpen();
    def_ = db_.tableDef(table_);
    table_ = def_.name;
    for (const char* alias : {"rowid", "_rowid_", "oid"}) {
        if (!def_.field(alias)) {
            rowidName_ = alias;
            break;
        }
    }
    if (rowidName_.empty()) throw makeError(err::Operation, table_);
    if (options_ & DenyWrite) db_.registerDenyWrite(table_, this);
    pos_ = 0;
    db_.attachRecordset(this);
}

Recordset::~Recordset() { close(); }

void Recordset::close() {
    if (closed_) return;
    closed_ = true;
    sqlite3_finalize(readStmt_);
    readStmt_ = nullptr;
    db_.releaseDenyWrite(this);
    db_.detachRecordset(this);
    rows_.clear();
    rowsRead_ = true;  // a closed recordset holds no rows (eof, bof, a count of 0)
    pending_.reset();
    buffer_.clear();
    mode_ = Mode::None;
    current_.reset();
}

void Recordset::requireOpen() const {
    if (closed_) throw makeError(err::ObjectInvalid, table_);
    db_.requireOpen();
}

void Recordset::requireField(int index) const {
    if (index < 0 || index >= fieldCount()) throw makeError(err::ItemNotFound, std::to_string(index));
}

std::string Recordset::selectList() const {
    std::string s;
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        if (i) s += ", ";
        s += quoteId(def_.fields[i].name);
    }
    return s;
}

void Recordset::loadRows() const {
    std::vector<std::int64_t> rows;
    if (index_.empty()) {
        // Stored order is rowid order. Unordered, SQLite reads the rowids from the smallest
        // index (every index holds them) rather than from every page of the table; they are
        // put in order here.
        Stmt st(db_, "SELECT " + rowidName_ + " FROM " + quoteId(table_), table_, false);
        while (st.step()) rows.push_back(sqlite3_column_int64(st.get(), 0));
        if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());
    } else {
        std::string order;
        for (const IndexDef& ix : def_.indexes) {
            if (ix.name != index_) continue;
            for (const std::string& f : ix.fields) order += quoteId(f) + ", ";
        }
        order += rowidName_;
        Stmt st(db_, "SELECT " + rowidName_ + " FROM " + quoteId(table_) + " ORDER BY " + order, table_, false);
        while (st.step()) rows.push_back(sqlite3_column_int64(st.get(), 0));
    }
    rows_ = std::move(rows);
    rowsRead_ = true;
    pending_.reset();
    current_.reset();
    gone_.clear();
}

void Recordset::ensureRows() const {
    if (rowsRead_) return;
    requireOpen();
    const std::optional<std::int64_t> current = pending_;
    const bool gone = current && isGone(*current);
    loadRows();
    if (!current) return;
    // The row made current by its rowid takes its place; gone since (deleted through another
    // recordset or connection, whatever row took its rowid since), the row after it sits there,
    // as after a delete.
    const auto it = gone ? rows_.end() : std::find(rows_.begin(), rows_.end(), *current);
    if (it != rows_.end()) {
        pos_ = static_cast<long>(it - rows_.begin());
    } else {
        pos_ = static_cast<long>(std::lower_bound(rows_.begin(), rows_.end(), *current) - rows_.begin());
        deletedCurrent_ = true;
    }
}

std::int64_t Recordset::currentRowid() const {
    if (!rowsRead_ && pending_) return *pending_;
    return rows_[static_cast<std::size_t>(pos_)];
}

void Recordset::noteGone(std::optional<std::int64_t> rowid) {
    if (!rowsRead_) {
        // Before the rows are read it holds only the row made current by its rowid.
        if (pending_ && (!rowid || *rowid == *pending_)) gone_.insert(*pending_);
        return;
    }
    if (rowid)
        gone_.insert(*rowid);
    else
        gone_.insert(rows_.begin(), rows_.end());
}

bool Recordset::currentGone() const {
    if (deletedCurrent_ || gone_.empty()) return false;
    if (!rowsRead_) return pending_ && isGone(*pending_);
    return pos_ >= 0 && pos_ < static_cast<long>(rows_.size()) && isGone(rows_[static_cast<std::size_t>(pos_)]);
}

void Recordset::reloadAfterRollback() noexcept {
    try {
        requery();
    } catch (...) {
        rows_.clear();
        rowsRead_ = true;
        pending_.reset();
        pos_ = 0;
        current_.reset();
        mode_ = Mode::None;
        buffer_.clear();
        deletedCurrent_ = false;
        gone_.clear();
    }
}

void Recordset::requery() {
    requireOpen();
    mode_ = Mode::None;
    buffer_.clear();
    loadRows();
    pos_ = 0;
    deletedCurrent_ = false;
    noMatch_ = false;
}

// ---- index and seek ---------------------------------------------------------------------------

void Recordset::setIndex(const std::string& indexName) {
    requireOpen();
    if (type_ != RecordsetType::Table) throw makeError(err::NotSupported, table_);
    std::string chosen;
    if (!indexName.empty()) {
        auto it = std::find_if(def_.indexes.begin(), def_.indexes.end(),
                               [&](const IndexDef& ix) { return sameName(ix.name, indexName); });
        if (it == def_.indexes.end()) throw makeError(err::ItemNotFound, indexName);
        chosen = it->name;
    }
    mode_ = Mode::None;
    buffer_.clear();
    std::string before = index_;
    index_ = chosen;
    try {
        loadRows();
    } catch (...) {
        index_ = before;
        throw;
    }
    pos_ = 0;
    deletedCurrent_ = false;
}

void Recordset::seek(const std::string& comparison, const std::vector<Value>& keys) {
    requireOpen();
    if (type_ != RecordsetType::Table) throw makeError(err::NotSupported, table_);
    if (index_.empty()) throw makeError(err::NoCurrentIndex, table_);
    if (comparison != "=") throw makeError(err::Operation, comparison);
    const IndexDef* ix = nullptr;
    for (const IndexDef& i : def_.indexes)
        if (i.name == index_) ix = &i;
    if (!ix || keys.empty() || keys.size() > ix->fields.size()) throw makeError(err::Operation, index_);
    mode_ = Mode::None;
    buffer_.clear();

    std::string where, order;
    for (std::size_t i = 0; i < ix->fields.size(); ++i) {
        const std::string f = quoteId(ix->fields[i]);
        if (i < keys.size()) {
            if (i) where += " AND ";
            where += comparedColumn(def_.field(ix->fields[i]), ix->fields[i]) + " = ?" +
                     std::to_string(i + 1);
        }
        order += f + ", ";
    }
    order += rowidName_;
    Stmt st(db_, "SELECT " + rowidName_ + " FROM " + quoteId(table_) + " WHERE " + where +
                     " ORDER BY " + order + " LIMIT 1",
            table_, false);
    // Bound values meet the column's affinity as SQLite compares them: "3" finds 3 in a
    // whole-number column, 3 finds "3" in a text column.
    for (std::size_t i = 0; i < keys.size(); ++i) st.bind(static_cast<int>(i + 1), keys[i]);
    deletedCurrent_ = false;
    current_.reset();
    if (!st.step()) {
        noMatch_ = true;
        pos_ = static_cast<long>(rows_.size());
        return;
    }
    const std::int64_t found = sqlite3_column_int64(st.get(), 0);
    auto locate = [&] {
        auto it = std::find(rows_.begin(), rows_.end(), found);
        return it == rows_.end() ? -1L : static_cast<long>(it - rows_.begin());
    };
    long at = locate();
    if (at < 0 || isGone(found)) {  // a row written since the rows were read (its rowid perhaps
                                    // that of a row gone since)
        loadRows();
        at = locate();
    }
    noMatch_ = at < 0;
    pos_ = at < 0 ? static_cast<long>(rows_.size()) : at;
}

// ---- moves -------------------------------------------------------------------------------------

void Recordset::moveTo(long pos) {
    mode_ = Mode::None;  // a move drops a pending addNew/edit, as in the original engine
    buffer_.clear();
    deletedCurrent_ = false;
    current_.reset();
    pending_.reset();
    if (!rowsRead_) gone_.clear();  // the row made current next is the one there now
    pos_ = pos;
}

bool Recordset::moveToRowid(std::int64_t rowid) {
    requireOpen();
    const auto tableHolds = [&] {
        Stmt st(db_, "SELECT 1 FROM " + quoteId(table_) + " WHERE " + rowidName_ + " = ?1", table_, false);
        st.bind(1, Value(rowid));
        return st.step();
    };
    if (rowsRead_ || !index_.empty()) {
        ensureRows();
        // The row it held of that rowid went since: the rowid is a new row's where the table
        // holds one, found among the rows read again (as a seek finds it).
        if (isGone(rowid)) {
            if (!tableHolds()) return false;
            loadRows();
        }
        const auto it = std::find(rows_.begin(), rows_.end(), rowid);
        if (it == rows_.end()) return false;
        moveTo(static_cast<long>(it - rows_.begin()));
        return true;
    }
    if (!tableHolds()) return false;
    moveTo(0);
    pending_ = rowid;
    return true;
}

void Recordset::moveFirst() {
    requireOpen();
    if (!index_.empty()) ensureRows();
    if (rowsRead_) {
        moveTo(0);
        return;
    }
    // The rows are not read yet: the first row is the one first now, found by one lookup, so
    // that a row deleted meanwhile through another recordset is never taken for another one
    // when the rows are read.
    Stmt st(db_, "SELECT " + rowidName_ + " FROM " + quoteId(table_) + " ORDER BY " + rowidName_ + " LIMIT 1", table_,
            false);
    const bool any = st.step();
    const std::int64_t first = any ? sqlite3_column_int64(st.get(), 0) : 0;
    moveTo(0);
    if (any) pending_ = first;
}

void Recordset::moveLast() {
    requireOpen();
    ensureRows();
    moveTo(rows_.empty() ? 0 : static_cast<long>(rows_.size()) - 1);
}

void Recordset::moveNext() {
    requireOpen();
    ensureRows();
    if (deletedCurrent_) {  // the row after the deleted one sits at its place now
        moveTo(pos_);
        return;
    }
    if (eof()) throw makeError(err::NoCurrentRecord, table_);
    moveTo(pos_ + 1);
}

void Recordset::movePrevious() {
    requireOpen();
    ensureRows();
    if (deletedCurrent_) {
        moveTo(pos_ - 1);
        return;
    }
    if (bof()) throw makeError(err::NoCurrentRecord, table_);
    moveTo(std::min(pos_, static_cast<long>(rows_.size())) - 1);
}

// A row made current by its rowid, the rows not read, lies between BOF and EOF while the table
// holds it; gone, the rows are read (as recordCount reads them), so that both say the same.
bool Recordset::pendingThere() const {
    if (rowsRead_ || !pending_ || isGone(*pending_)) return false;
    requireOpen();
    const int rc = stepToRow(*pending_);  // its values are read only when asked for
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        DbError e = detail::sqliteError(db_, rc, table_, false);
        sqlite3_reset(readStmt_);
        throw e;
    }
    sqlite3_reset(readStmt_);
    return rc == SQLITE_ROW;
}

bool Recordset::eof() const {
    if (pendingThere()) return false;
    ensureRows();
    return rows_.empty() || pos_ >= static_cast<long>(rows_.size());
}

bool Recordset::bof() const {
    if (pendingThere()) return false;
    ensureRows();
    return rows_.empty() || pos_ < 0;
}

long Recordset::recordCount() const {
    ensureRows();
    return static_cast<long>(rows_.size());
}

long Recordset::absolutePosition() const {
    ensureRows();
    if (deletedCurrent_ || eof() || bof()) return -1;
    return pos_;
}

void Recordset::setAbsolutePosition(long pos) {
    requireOpen();
    ensureRows();
    if (pos < 0 || pos >= static_cast<long>(rows_.size())) throw makeError(err::Operation, table_);
    moveTo(pos);
}

// ---- reading -----------------------------------------------------------------------------------

void Recordset::requireCurrent() const {
    requireOpen();
    if (deletedCurrent_ || currentGone()) throw makeError(err::RecordDeleted, table_);
    if (!rowsRead_ && pending_) return;  // on its row: whether the table still holds it, reading says
    if (eof() || bof()) throw makeError(err::NoCurrentRecord, table_);
}

// The statement that reads one row by its rowid, bound to rowid and stepped to it: SQLITE_ROW,
// SQLITE_DONE when the table holds no such row, or the failure; the caller resets it.
int Recordset::stepToRow(std::int64_t rowid) const {
    if (!readStmt_) {
        const std::string sql = "SELECT " + selectList() + " FROM " + quoteId(table_) + " WHERE " +
                                rowidName_ + " = ?1";
        int rc = sqlite3_prepare_v2(db_.handle(), sql.c_str(), static_cast<int>(sql.size()),
                                    &readStmt_, nullptr);
        if (rc != SQLITE_OK) {
            DbError e = detail::sqliteError(db_, rc, table_, false);
            sqlite3_finalize(readStmt_);
            readStmt_ = nullptr;
            throw e;
        }
    }
    sqlite3_bind_int64(readStmt_, 1, rowid);
    return sqlite3_step(readStmt_);
}

void Recordset::loadCurrent() const {
    requireCurrent();
    if (current_) return;
    int rc = stepToRow(currentRowid());
    if (rc == SQLITE_ROW) {
        std::vector<Value> values;
        values.reserve(def_.fields.size());
        for (int i = 0; i < fieldCount(); ++i)
            values.push_back(normalised(def_.fields[i], detail::columnValue(readStmt_, i)));
        sqlite3_reset(readStmt_);
        current_ = std::move(values);
        return;
    }
    if (rc == SQLITE_DONE) {
        sqlite3_reset(readStmt_);
        throw makeError(err::RecordDeleted, table_);  // deleted through another connection
    }
    DbError e = detail::sqliteError(db_, rc, table_, false);
    sqlite3_reset(readStmt_);
    throw e;
}

Value Recordset::value(int index) const {
    requireOpen();
    requireField(index);
    if (mode_ != Mode::None) {
        auto it = buffer_.find(index);
        if (it != buffer_.end()) return it->second;
        if (mode_ == Mode::Add) return Value();
    }
    loadCurrent();
    return (*current_)[static_cast<std::size_t>(index)];
}

Value Recordset::value(const std::string& name) const {
    int i = fieldIndex(name);
    if (i < 0) throw makeError(err::ItemNotFound, name);
    return value(i);
}

int Recordset::fieldIndex(const std::string& name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (sameName(def_.fields[i].name, name)) return i;
    return -1;
}

Field Recordset::field(int index) {
    requireField(index);
    return Field(this, index);
}

Field Recordset::field(const std::string& name) {
    int i = fieldIndex(name);
    if (i < 0) throw makeError(err::ItemNotFound, name);
    return Field(this, i);
}

std::int64_t Recordset::rowid() const {
    // A row that another recordset deleted has no rowid any more, as it has no values.
    loadCurrent();
    return currentRowid();
}

// ---- writing -----------------------------------------------------------------------------------

void Recordset::setValue(int index, const Value& v) {
    requireOpen();
    requireField(index);
    if (mode_ == Mode::None) throw makeError(err::UpdateWithoutEdit, table_);
    buffer_[index] = coerce(def_.fields[static_cast<std::size_t>(index)], v);
}

void Recordset::setValue(const std::string& name, const Value& v) {
    int i = fieldIndex(name);
    if (i < 0) throw makeError(err::ItemNotFound, name);
    setValue(i, v);
}

void Recordset::addNew() {
    requireOpen();
    mode_ = Mode::Add;
    buffer_.clear();
}

void Recordset::edit() {
    requireCurrent();
    mode_ = Mode::Edit;
    buffer_.clear();
}

void Recordset::cancelUpdate() {
    requireOpen();
    if (mode_ == Mode::None) throw makeError(err::UpdateWithoutEdit, table_);
    mode_ = Mode::None;
    buffer_.clear();
}

void Recordset::reposition(std::optional<std::int64_t> rowid, bool wasEof) {
    current_.reset();
    if (rowid) {
        auto it = std::find(rows_.begin(), rows_.end(), *rowid);
        pos_ = it == rows_.end() ? static_cast<long>(rows_.size()) : static_cast<long>(it - rows_.begin());
    } else {
        pos_ = wasEof ? static_cast<long>(rows_.size()) : -1;
    }
}

void Recordset::checkUniqueIgnoringCase() const {
    for (const IndexDef& ix : def_.indexes) {
        if (!ix.unique) continue;
        bool written = false, text = false, null = false;
        std::vector<Value> key;
        std::string where;
        for (const std::string& name : ix.fields) {
            const int i = fieldIndex(name);
            if (i < 0) {
                null = true;
                break;
            }
            const FieldDef& f = def_.fields[static_cast<std::size_t>(i)];
            key.push_back(value(i));  // the buffer's value, else the stored one
            if (buffer_.count(i)) {
                // A key written again as it is stored changes nothing.
                if (mode_ == Mode::Add) {
                    written = true;
                } else {
                    loadCurrent();
                    written = written || !((*current_)[static_cast<std::size_t>(i)] == key.back());
                }
            }
            if (key.back().isNull()) {
                null = true;  // SQLite's own check: rows with a Null in the key never clash
                break;
            }
            text = text || (isTextType(f.type) && key.back().kind() == Value::Kind::Text);
            if (!where.empty()) where += " AND ";
            where += comparedColumn(&f, name) + " = ?" + std::to_string(key.size());
        }
        // Keys that differ in more than letter case are left to the index itself; an edit
        // that leaves the key as it is stored is not checked (an older document may hold
        // keys that differ only in case already).
        if (null || !written || !text) continue;
        if (mode_ == Mode::Edit) where += " AND " + rowidName_ + " <> ?" + std::to_string(key.size() + 1);
        Stmt st(db_, "SELECT 1 FROM " + quoteId(table_) + " WHERE " + where + " LIMIT 1", table_, false);
        for (std::size_t k = 0; k < key.size(); ++k) st.bind(static_cast<int>(k + 1), key[k]);
        if (mode_ == Mode::Edit)
            st.bind(static_cast<int>(key.size() + 1), Value(currentRowid()));
        if (st.step()) throw makeError(err::DuplicateKey, table_);
    }
}

void Recordset::update() {
    requireOpen();
    if (mode_ == Mode::None) throw makeError(err::UpdateWithoutEdit, table_);
    db_.requireWriteState();
    db_.checkWritable(table_, this);
    ensureRows();  // the written row takes its place among them
    for (const auto& [i, v] : buffer_) {
        const FieldDef& f = def_.fields[static_cast<std::size_t>(i)];
        const std::string* t = v.text();
        if (!t) continue;
        if (f.type == FieldType::Text) {
            if (!fitsTextField(f, *t)) throw makeError(err::ValueTooLong, f.name);
        }
        if ((f.type == FieldType::Text || f.type == FieldType::Memo) && t->empty() && !f.allowZeroLength)
            throw makeError(err::ZeroLengthText, f.name);
    }

    if (mode_ == Mode::Edit) requireCurrent();
    checkUniqueIgnoringCase();

    if (mode_ == Mode::Add) {
        std::string sql = "INSERT INTO " + quoteId(table_);
        if (buffer_.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string cols, params;
            int n = 0;
            for (const auto& [i, v] : buffer_) {
                if (n) {
                    cols += ", ";
                    params += ", ";
                }
                cols += quoteId(def_.fields[static_cast<std::size_t>(i)].name);
                params += "?" + std::to_string(++n);
            }
            sql += " (" + cols + ") VALUES (" + params + ")";
        }
        Stmt st(db_, sql, table_, true);
        int n = 0;
        for (const auto& [i, v] : buffer_) st.bind(++n, v);
        st.step();
        const std::int64_t added = sqlite3_last_insert_rowid(db_.handle());
        if (gone_.erase(added) != 0) {
            // The rowid of a row it holds that went since: that row leaves its place (the row
            // after it moves into it), so that only the new one has the rowid.
            const auto it = std::find(rows_.begin(), rows_.end(), added);
            if (it != rows_.end()) {
                const long at = static_cast<long>(it - rows_.begin());
                rows_.erase(it);
                if (at < pos_) {
                    --pos_;
                } else if (at == pos_ && !deletedCurrent_) {
                    deletedCurrent_ = true;
                    current_.reset();
                }
            }
        }

        // The current row stays current.
        std::optional<std::int64_t> current;
        bool wasEof = false;
        if (deletedCurrent_ || currentGone()) {
            wasEof = pos_ >= static_cast<long>(rows_.size());
        } else if (!eof() && !bof()) {
            current = rows_[static_cast<std::size_t>(pos_)];
        } else {
            wasEof = pos_ >= 0;
        }
        mode_ = Mode::None;
        buffer_.clear();
        if (index_.empty()) {
            rows_.push_back(added);
            if (!current && wasEof && !deletedCurrent_) pos_ = static_cast<long>(rows_.size());
        } else {
            loadRows();
            deletedCurrent_ = false;
            reposition(current, wasEof);
        }
        return;
    }

    // Edit.
    requireCurrent();
    const std::int64_t id = currentRowid();
    if (!buffer_.empty()) {
        std::string sql = "UPDATE " + quoteId(table_) + " SET ";
        int n = 0;
        for (const auto& [i, v] : buffer_) {
            if (n) sql += ", ";
            sql += quoteId(def_.fields[static_cast<std::size_t>(i)].name) + " = ?" + std::to_string(++n);
        }
        sql += " WHERE " + rowidName_ + " = ?" + std::to_string(n + 1);
        Stmt st(db_, sql, table_, true);
        n = 0;
        for (const auto& [i, v] : buffer_) st.bind(++n, v);
        st.bind(n + 1, Value(id));
        st.step();
        if (sqlite3_changes(db_.handle()) == 0) throw makeError(err::RecordDeleted, table_);
    }
    mode_ = Mode::None;
    buffer_.clear();
    current_.reset();  // read back fresh
    if (!index_.empty()) {
        loadRows();
        reposition(id, false);
    }
}

void Recordset::deleteCurrent() {
    requireOpen();
    mode_ = Mode::None;
    buffer_.clear();
    requireCurrent();
    db_.requireWriteState();
    db_.checkWritable(table_, this);
    ensureRows();
    requireCurrent();  // again: the row made current by its rowid may have gone meanwhile
    const std::int64_t id = currentRowid();
    Stmt st(db_, "DELETE FROM " + quoteId(table_) + " WHERE " + rowidName_ + " = ?1", table_, true);
    st.bind(1, Value(id));
    st.step();
    // Deleted meanwhile through another recordset or connection: nothing was deleted here.
    if (sqlite3_changes(db_.handle()) == 0) throw makeError(err::RecordDeleted, table_);
    rows_.erase(rows_.begin() + pos_);
    deletedCurrent_ = true;
    current_.reset();
    for (Recordset* other : db_.recordsets())
        if (other != this && other->table_ == table_) other->noteGone(id);
}

}  // namespace kesta::db

#include "platform/db/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <atomic>
#include <time.h>

#include "platform/db/child_program.h"
#include "platform/db/file_lock.h"
#include "platform/db/file_state.h"
#include "platform/db/integrity_check.h"
#include "platform/db/journal_guard.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"

namespace kesta::db {

// ---- helpers shared by the engine's files -----------------------------------------------------

namespace detail {

std::string quoteId(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) throw makeError(err::InvalidName, name);
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

DbError makeError(int number, const std::string& /*name*/, const std::string& description) {
    return DbError(number, description);
}

DbError makeError(int number, const std::string& name) {
    const std::string q = "'" + name + "'";
    switch (number) {
    case err::FileNotFoundDb: return DbError(number, "找不到文件 " + q + "。");
    case err::InvalidPath: return DbError(number, q + " 不是一个有效的路径。");
    case err::UnrecognizedFormat: return DbError(number, "不可识别的数据库格式 " + q + "。");
    case err::MissingTable: return DbError(number, "找不到输入表 " + q + "。");
    case err::DuplicateKey:
        return DbError(number, "更改未成功，因为会在索引中产生重复的值。");
    case err::DiskOrNetwork: return DbError(number, "磁盘或网络错误。");
    case err::TableLocked:
        return DbError(number, "无法锁定表 " + q + "; 当前它正被另一个人或进程使用。");
    case err::FileInUse: return DbError(number, "文件 " + q + " 已被另一个程序以独占方式打开。");
    case err::NoPermission:
        return DbError(number,
                       "无法打开文件,文件可能被其他用户以独占方式打开,或没有查看和写入数据的权限。");
    case err::ObjectExists: return DbError(number, "对象 " + q + " 已存在。");
    case err::ItemNotFound: return DbError(number, "在此集合中找不到项目 " + q + "。");
    case err::NoCurrentRecord: return DbError(number, "无当前记录。");
    case err::UpdateWithoutEdit:
        return DbError(number, "没有 AddNew 或 Edit 就使用了 Update 或 CancelUpdate。");
    case err::ValueTooLong: return DbError(number, "字段 " + q + " 太小，不能接受所要添加的数据。");
    case err::ZeroLengthText: return DbError(number, "字段 " + q + " 不能是零长度字符串。");
    case err::TypeConversion: return DbError(number, "数据类型转换错误。");
    case err::NumericOverflow: return DbError(number, "数值字段 " + q + " 溢出。");
    case err::NotInTransaction: return DbError(number, "没有开始事务。");
    case err::InvalidName: return DbError(number, q + " 不是一个有效的名称。");
    case err::NoFieldDefined: return DbError(number, "表 " + q + " 没有定义字段。");
    case err::NoCurrentIndex: return DbError(number, "没有当前索引，操作无效。");
    case err::RecordDeleted: return DbError(number, "记录已被删除。");
    case err::NotSupported: return DbError(number, "此类型的对象不支持该操作。");
    case err::ObjectInvalid: return DbError(number, "对象无效或已关闭。");
    case err::Cancelled: return DbError(number, "操作被用户取消。");
    case err::Operation: return DbError(number, "无效的操作。");
    default: return DbError(number, "数据库操作失败。");
    }
}

void noteFailure(const Database& db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT || primary == SQLITE_IOERR)
        db.noteTrouble();
}

// Reads and writes map alike: a failed read of the disk is a disk error too.
DbError sqliteError(const Database& db, int rc, const std::string& context, bool /*writing*/) {
    noteFailure(db, rc);
    const int primary = rc & 0xff;
    // A read that the guard refused for the journal beside the file.
    if (rc == SQLITE_IOERR_LOCK)
        if (const JournalRefused refused = journalRefusalOf(db.handle()); refused.why != JournalRefusal::None)
            return journalRefusalError(refused, db.path());
    if (rc == SQLITE_READONLY_ROLLBACK) return unfinishedSaveError(db.path());
    switch (primary) {
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return makeError(err::DuplicateKey, context);
        return makeError(err::Operation, context, "违反了数据的约束条件。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return makeError(err::TableLocked, context);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return makeError(err::UnrecognizedFormat, db.path());
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM: return makeError(err::DiskOrNetwork, context);
    case SQLITE_NOMEM: return makeError(err::Operation, context, "内存不足。");
    case SQLITE_TOOBIG: return makeError(err::ValueTooLong, context);
    case SQLITE_ERROR: {
        const char* msg = db.handle() ? sqlite3_errmsg(db.handle()) : "";
        if (std::strncmp(msg, "no such table", 13) == 0) return makeError(err::MissingTable, context);
        return makeError(err::Operation, context);
    }
    default: return makeError(err::Operation, context);
    }
}

Stmt::Stmt(const Database& db, const std::string& sql, const std::string& context, bool writing)
    : db_(&db), context_(context), writing_(writing) {
    int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &s_, nullptr);
    if (rc != SQLITE_OK) {
        DbError e = sqliteError(db, rc, context, writing);
        sqlite3_finalize(s_);
        s_ = nullptr;
        throw e;
    }
}

void Stmt::bind(int index, const Value& v) {
    int rc = bindValue(s_, index, v);
    if (rc != SQLITE_OK) throw sqliteError(*db_, rc, context_, writing_);
}

bool Stmt::step() {
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    DbError e = sqliteError(*db_, rc, context_, writing_);
    sqlite3_reset(s_);
    throw e;
}

Value Stmt::column(int index) const { return columnValue(s_, index); }

int bindValue(sqlite3_stmt* s, int index, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null: return sqlite3_bind_null(s, index);
    case Value::Kind::Text: {
        const std::string* t = v.text();
        return sqlite3_bind_text64(s, index, t->data(), t->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case Value::Kind::Integer: return sqlite3_bind_int64(s, index, v.toInt());
    case Value::Kind::Double: return sqlite3_bind_double(s, index, v.toDouble());
    case Value::Kind::Bytes: {
        Bytes b = v.toBytes();
        if (b.empty()) return sqlite3_bind_zeroblob(s, index, 0);  // a null pointer would bind Null
        return sqlite3_bind_blob64(s, index, b.data(), b.size(), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

Value columnValue(sqlite3_stmt* s, int index) {
    switch (sqlite3_column_type(s, index)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(s, index)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(s, index));
    case SQLITE_TEXT: {
        const unsigned char* p = sqlite3_column_text(s, index);
        int n = sqlite3_column_bytes(s, index);
        return Value(std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, index));
        int n = sqlite3_column_bytes(s, index);
        return Value(p ? Bytes(p, p + n) : Bytes());
    }
    default: return Value();
    }
}

// SQLite would read a name that begins "file:" as a URI where URIs are enabled at build time.
std::string sqlitePathOf(const std::string& path) {
    if (path.compare(0, 5, "file:") == 0) return "./" + path;
    return path;
}

// The switches of every connection. The file may come from anywhere: no SQL that it stores
// runs (triggers, views, schema-borne functions), no extensions, no writes to the schema.
void applySafetySwitches(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 0);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // A double-quoted name is always a name, never a string (a misspelt field must fail).
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

void exec(const Database& db, const std::string& sql, const std::string& context, bool writing) {
    Stmt st(db, sql, context, writing);
    while (st.step()) {
    }
}

}  // namespace detail

using detail::exec;
using detail::makeError;
using detail::applySafetySwitches;
using detail::quoteId;
using detail::sqlitePathOf;
using detail::Stmt;
using detail::JournalRefusal;
using detail::JournalRefused;
using detail::journalRefusalError;
using detail::journalRefusalOf;
using detail::unfinishedSaveError;

// ---- declared column types ------------------------------------------------------------------
//
// Each column's declared type carries its field type, its size and AllowZeroLength, and is
// chosen so that SQLite's type affinity keeps the values as they were written: text columns
// have TEXT affinity ("1.50" stays "1.50"), whole-number columns INTEGER, floating ones REAL,
// long binary none.

namespace {

// The connections Database::open has made (connectionsOpened).
std::atomic<std::uint64_t> connectionsMade{0};

std::string declaredType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Boolean: return "BOOLEAN_INT";
    case FieldType::Byte: return "BYTE_INT";
    case FieldType::Integer: return "INT16";
    case FieldType::Long: return "INT32";
    case FieldType::Currency: return "CURRENCY_REAL";
    case FieldType::Single: return "SINGLE_REAL";
    case FieldType::Double: return "DOUBLE";
    case FieldType::Date: return "DATE_REAL";
    case FieldType::Text:
        return (f.allowZeroLength ? "TEXT(" : "TEXT_NZ(") + std::to_string(f.size) + ")";
    case FieldType::Memo: return f.allowZeroLength ? "MEMO_TEXT" : "MEMO_TEXT_NZ";
    case FieldType::LongBinary: return "LONGBINARY_BLOB";
    }
    return "";
}

std::string upperAscii(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t') out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return out;
}

// "(n)" at pos of t: n, or -1.
int sizeIn(const std::string& t, std::size_t pos) {
    if (pos >= t.size() || t[pos] != '(' || t.back() != ')') return -1;
    int n = 0;
    for (std::size_t i = pos + 1; i + 1 < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9' || n > 100000) return -1;
        n = n * 10 + (t[i] - '0');
    }
    return n;
}

FieldDef fieldFromDeclared(const std::string& name, const std::string& declared) {
    FieldDef f;
    f.name = name;
    f.allowZeroLength = true;
    const std::string t = upperAscii(declared);
    struct Fixed {
        const char* decl;
        FieldType type;
    };
    static const Fixed fixed[] = {
        {"BOOLEAN_INT", FieldType::Boolean}, {"BYTE_INT", FieldType::Byte},
        {"INT16", FieldType::Integer},       {"INT32", FieldType::Long},
        {"CURRENCY_REAL", FieldType::Currency}, {"SINGLE_REAL", FieldType::Single},
        {"DOUBLE", FieldType::Double},       {"DATE_REAL", FieldType::Date},
        {"LONGBINARY_BLOB", FieldType::LongBinary},
    };
    for (const Fixed& x : fixed) {
        if (t == x.decl) {
            f.type = x.type;
            f.size = fixedSizeOf(x.type);
            return f;
        }
    }
    if (t == "MEMO_TEXT" || t == "MEMO_TEXT_NZ") {
        f.type = FieldType::Memo;
        f.size = 0;
        f.allowZeroLength = t == "MEMO_TEXT";
        return f;
    }
    for (const char* head : {"TEXT_NZ", "TEXT"}) {
        std::size_t len = std::strlen(head);
        if (t.compare(0, len, head) == 0) {
            int n = sizeIn(t, len);
            if (n >= 1 && n <= 255) {
                f.type = FieldType::Text;
                f.size = n;
                f.allowZeroLength = len == 4;
                return f;
            }
        }
    }
    // A column declared otherwise (a file not written by this engine): by its affinity.
    if (t.find("INT") != std::string::npos) {
        f.type = FieldType::Long;
    } else if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos ||
               t.find("TEXT") != std::string::npos) {
        std::size_t paren = t.find('(');
        int n = paren == std::string::npos ? -1 : sizeIn(t, paren);
        if (n >= 1 && n <= 255) {
            f.type = FieldType::Text;
            f.size = n;
            return f;
        }
        f.type = FieldType::Memo;
    } else if (t.empty() || t.find("BLOB") != std::string::npos) {
        f.type = FieldType::LongBinary;
    } else {
        f.type = FieldType::Double;
    }
    f.size = fixedSizeOf(f.type);
    return f;
}

// The SQLite name of an index: index names are per table in documents, per file in SQLite.
std::string storedIndexName(const std::string& table, const std::string& index) {
    return table + "__" + index;
}

FileId fileIdOf(const struct stat& st) {
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string parentOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Looks at the path before anything opens it: 3044 for an empty path, a missing folder or a
// folder; 3024 for a missing file.
struct stat checkExistingFile(const std::string& path) {
    if (path.empty()) throw makeError(err::InvalidPath, path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT && isDirectory(parentOf(path))) throw makeError(err::FileNotFoundDb, path);
        throw makeError(err::InvalidPath, path);
    }
    if (!S_ISREG(st.st_mode)) throw makeError(err::InvalidPath, path);
    return st;
}

DbError manyNamesError(const std::string& path) {
    return makeError(err::Operation, path,
                     "此文件还有其他名称（硬链接）：它的保存留下的日志可能在另一个名称旁边。只有一个名称的文件才能打开。");
}

bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A database file whose header asks for a later file format version to write (byte 18) or to
// read (byte 19) than this engine knows is of a format it does not recognise. A file too short
// for a header, or that is no database at all, is left to the open.
void rejectLaterFormatHeader(const unsigned char* header, std::size_t n, const std::string& path) {
    static const char magic[] = "SQLite format 3";  // and its NUL: 16 bytes
    if (n < 20 || std::memcmp(header, magic, 16) != 0) return;
    if (header[18] > 2 || header[19] > 2) throw makeError(err::UnrecognizedFormat, path);
}

void rejectLaterFormat(int fd, const std::string& path) {
    const std::optional<FileHead> head = readFileHead(fd, 20);
    if (head && head->bytes.size() == 20)
        rejectLaterFormatHeader(reinterpret_cast<const unsigned char*>(head->bytes.data()), 20, path);
}

// Whether this process may write the file at path and make and remove files in its folder, as
// the rollback of a journal must (by its effective rights, as the writes themselves are made).
bool mayUndoAt(const std::string& path, const struct stat& st) {
    return (st.st_mode & S_IWUSR) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, parentOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A journal left by a save (or a compaction) that was killed is rolled back the way SQLite
// does it on the first read of a connection that may write: a short such connection reads the
// schema (the journal guard lets it roll back only the file's own journal). Called with the
// document lock held, so no save of this program is under way. A file that cannot be written
// here keeps its journal, and the read-only connection says why.
void recoverHotJournal(const std::string& path, const struct stat& st) {
    struct stat journal {};
    if (::stat((path + "-journal").c_str(), &journal) != 0 || !S_ISREG(journal.st_mode)) return;
    if (!mayUndoAt(path, st)) return;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(sqlitePathOf(path).c_str(), &db, SQLITE_OPEN_READWRITE, detail::documentVfs());
    JournalRefused refused;
    if (rc == SQLITE_OK) {
        applySafetySwitches(db);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) refused = journalRefusalOf(db);
    }
    sqlite3_close(db);
    if (refused.why != JournalRefusal::None) throw journalRefusalError(refused, path);
    // Another program that writes the file without the document lock: in use. Any other
    // failure is reported by the read-only open that follows.
    if (isBusy(rc)) throw makeError(err::FileInUse, path);
}

}  // namespace

// ---- opening and closing ---------------------------------------------------------------------

std::unique_ptr<Database> Database::open(const std::string& path, OpenMode mode) { return open(path, mode, {}); }

std::unique_ptr<Database> Database::open(const std::string& path, OpenMode mode,
                                         const std::function<void(int)>& beforeSchemaRead,
                                         const std::function<bool()>& keepGoing) {
    struct stat st = checkExistingFile(path);
    const FileId id = fileIdOf(st);

    std::unique_ptr<Database> d(new Database());
    d->path_ = path;
    d->readOnly_ = mode == OpenMode::ReadOnly;
    d->fileDev_ = id.dev;
    d->fileIno_ = id.ino;

    // Both modes hold the document lock: a look at the file must not meet another program's
    // save, nor make it fail.
    LockStatus status;
    d->lock_ = acquireDocumentLock(path, id, status);
    if (status == LockStatus::HeldElsewhere) throw makeError(err::FileInUse, path);
    if (status == LockStatus::CannotOpen) throw makeError(err::NoPermission, path);
    // SQLite keeps the journal of a save beside the name the file was opened by: a file of more
    // than one name may have it beside another.
    struct stat held {};
    if (::fstat(d->lock_->fd(), &held) == 0 && held.st_nlink > 1) throw manyNamesError(path);
    rejectLaterFormat(d->lock_->fd(), path);
    d->atOpen_ = d->stateNow();
    if (mode == OpenMode::ReadOnly) recoverHotJournal(path, st);

    const int flags = (mode == OpenMode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    ++connectionsMade;
    int rc = sqlite3_open_v2(sqlitePathOf(path).c_str(), &d->db_, flags, detail::documentVfs());
    if (rc != SQLITE_OK) {
        sqlite3_close(d->db_);
        d->db_ = nullptr;
        if (rc == SQLITE_NOMEM) throw makeError(err::Operation, path, "内存不足。");
        throw makeError(err::NoPermission, path);
    }
    // The connection serves the file that the lock holds, or nothing: a file put in its place
    // after the lock was taken is another one.
    int moved = 0;
    struct stat now {};
    if (sqlite3_file_control(d->db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved ||
        ::stat(path.c_str(), &now) != 0 || fileIdOf(now) != id) {
        d->close();
        throw detail::verdictError(CheckVerdict::Replaced, path);
    }
    std::function<void()> before;
    if (beforeSchemaRead)
        before = [&] {
            const int held = d->lock_->readerFd();
            if (held < 0) throw detail::verdictError(CheckVerdict::Replaced, path);
            d->atCheck_ = d->stateNow();
            beforeSchemaRead(held);
        };
    d->configure(before, keepGoing);
    return d;
}

std::unique_ptr<Database> Database::create(const std::string& path) {
    if (path.empty() || !isDirectory(parentOf(path))) throw makeError(err::InvalidPath, path);
    // What a program left beside an earlier file of the name would be taken up by the new one.
    if (!nameIsFree(path)) throw makeError(err::ObjectExists, path);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        if (errno == EEXIST) throw makeError(err::ObjectExists, path);
        if (errno == EACCES || errno == EPERM || errno == EROFS) throw makeError(err::NoPermission, path);
        if (errno == ENOENT || errno == ENOTDIR || errno == EISDIR || errno == ENAMETOOLONG)
            throw makeError(err::InvalidPath, path);
        throw makeError(err::DiskOrNetwork, path);
    }
    ::close(fd);
    try {
        struct stat st = checkExistingFile(path);
        const FileId id = fileIdOf(st);
        std::unique_ptr<Database> d(new Database());
        d->path_ = path;
        d->fileDev_ = id.dev;
        d->fileIno_ = id.ino;
        LockStatus status;
        d->lock_ = acquireDocumentLock(path, id, status);
        if (status != LockStatus::Acquired) throw makeError(err::FileInUse, path);
        int rc = sqlite3_open_v2(sqlitePathOf(path).c_str(), &d->db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, detail::documentVfs());
        if (rc != SQLITE_OK) {
            sqlite3_close(d->db_);
            d->db_ = nullptr;
            throw makeError(err::DiskOrNetwork, path);
        }
        d->configure();
        return d;
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

std::unique_ptr<Database> Database::openImage(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    rejectLaterFormatHeader(bytes.data(), bytes.size(), name);
    if (bytes.empty()) throw makeError(err::UnrecognizedFormat, name);
    std::unique_ptr<Database> d(new Database());
    d->path_ = name;
    d->readOnly_ = true;
    if (sqlite3_open_v2(":memory:", &d->db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(d->db_);
        d->db_ = nullptr;
        throw makeError(err::Operation, name, "内存不足。");
    }
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!image) throw makeError(err::Operation, name, "内存不足。");
    std::memcpy(image, bytes.data(), bytes.size());
    // The connection owns the copy from here on, also when this fails.
    const int rc = sqlite3_deserialize(d->db_, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                                       static_cast<sqlite3_int64>(bytes.size()),
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) {
        d->close();
        throw makeError(err::UnrecognizedFormat, name);
    }
    d->configure();
    return d;
}

void Database::configure(const std::function<void()>& beforeSchemaRead, const std::function<bool()>& keepGoing) {
    applySafetySwitches(db_);

    bool stopped = false;
    auto fail = [this, &stopped](int rc) -> DbError {
        const int primary = rc & 0xff;
        if (stopped && primary == SQLITE_INTERRUPT) return makeError(err::Cancelled, path_);
        if (const JournalRefused refused = journalRefusalOf(db_); refused.why != JournalRefusal::None)
            return journalRefusalError(refused, path_);
        if (rc == SQLITE_READONLY_ROLLBACK) return unfinishedSaveError(path_);
        if (isBusy(rc)) return makeError(err::FileInUse, path_);
        if (primary == SQLITE_NOMEM) return makeError(err::Operation, path_, "内存不足。");
        if (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH)
            return makeError(err::NoPermission, path_);
        return makeError(err::UnrecognizedFormat, path_);
    };
    auto run = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            do {
                rc = sqlite3_step(s);
            } while (rc == SQLITE_ROW);
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            DbError e = fail(rc);
            close();
            throw e;
        }
    };
    run("PRAGMA trusted_schema=OFF");
    run("PRAGMA cell_size_check=ON");  // checked cells
    if (beforeSchemaRead) {
        // The first read of the file's header (which rolls back a journal left beside it)
        // without the schema.
        run("PRAGMA schema_version");
        beforeSchemaRead();
    }
    // Reading the schema once makes a file that is no database fail here. It takes long for a
    // document of many tables: it hears keepGoing about every ten of them.
    struct Progress {
        const std::function<bool()>& keepGoing;
        bool& stopped;
    } progress{keepGoing, stopped};
    if (keepGoing)
        sqlite3_progress_handler(
            db_, 100,
            [](void* p) -> int {
                auto* pr = static_cast<Progress*>(p);
                if (!pr->stopped && !pr->keepGoing()) pr->stopped = true;
                return pr->stopped ? 1 : 0;
            },
            &progress);
    try {
        run("SELECT count(*) FROM sqlite_master");
    } catch (...) {
        if (db_) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    if (!readOnly_) {
        if (sqlite3_db_readonly(db_, "main") == 1) {
            close();
            throw makeError(err::NoPermission, path_);
        }
        run("PRAGMA journal_mode=DELETE");
    }
    run("PRAGMA synchronous=FULL");
    run("PRAGMA foreign_keys=OFF");
}

Database::~Database() { close(); }

void Database::close() {
    std::vector<Recordset*> open = recordsets_;
    for (Recordset* rs : open) rs->close();
    recordsets_.clear();
    if (db_) {
        while (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr)) sqlite3_finalize(s);
        sqlite3_close(db_);  // an open transaction is rolled back
        db_ = nullptr;
    }
    inTransaction_ = false;
    defs_.clear();
    defsCookie_ = -1;
    lock_.reset();  // after the connection: the last user of the lock closes its descriptor
}

namespace {

// Whether a state read just now may stand for the file until it changes: a write later in the
// same tick of the file system's clock would leave the same time. The state counts once the
// clock has moved clearly past the file's time; up to 20 ms are waited for. A time in whole
// seconds comes from a file system that keeps no finer one (up to two seconds a tick): such a
// state counts only when the file is older than that.
bool settles(const FileState& state) {
    constexpr std::int64_t Second = 1000000000;
    constexpr std::int64_t Margin = 20000000;  // ns
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nowNs = static_cast<std::int64_t>(now.tv_sec) * Second + now.tv_nsec;
    if (state.modifiedNs % Second == 0) return nowNs - state.modifiedNs > 2 * Second;
    const std::int64_t wait = state.modifiedNs + Margin - nowNs;
    if (wait > Margin) return false;  // a time ahead of the clock
    if (wait > 0) {
        const struct timespec pause = {0, static_cast<long>(wait)};
        ::nanosleep(&pause, nullptr);
    }
    return true;
}

}  // namespace

std::optional<FileState> stateAtOpen(const Database& database) { return database.fileStateAtOpen(); }

std::optional<FileState> closeCleanly(Database& database) {
    const std::string path = database.path();
    const bool clean = database.isOpen() && database.fileStateAtOpen() && !database.troubleMet() &&
                       !database.inTransaction() && sqlite3_get_autocommit(database.handle());
    const FileId opened{database.fileDev_, database.fileIno_};
    // The document lock stays held across the close: nothing of this program writes the file
    // before its state is read.
    std::shared_ptr<FileLock> held;
    struct stat st {};
    const bool same = ::stat(path.c_str(), &st) == 0 && fileIdOf(st) == opened;
    if (clean && same) {
        LockStatus status;
        held = acquireDocumentLock(path, opened, status);
    }
    database.close();
    if (!held) return std::nullopt;
    std::optional<FileState> state = fileState(path);
    if (state && (state->journalBeside || !settles(*state))) state.reset();
    return state;
}

namespace {

// The state of a file whose head was read, with the journal beside path.
std::optional<FileState> stateOf(const std::optional<FileHead>& head, const std::string& path) {
    static const char magic[] = "SQLite format 3";  // and its NUL: 16 bytes
    if (!head || head->bytes.size() < 28 || std::memcmp(head->bytes.data(), magic, 16) != 0) return std::nullopt;
    const auto* header = reinterpret_cast<const unsigned char*>(head->bytes.data());
    FileState state;
    state.size = static_cast<std::int64_t>(head->st.st_size);
    state.modifiedNs = static_cast<std::int64_t>(head->st.st_mtim.tv_sec) * 1000000000 + head->st.st_mtim.tv_nsec;
    state.changeCounter = (std::uint32_t{header[24]} << 24) | (std::uint32_t{header[25]} << 16) |
                          (std::uint32_t{header[26]} << 8) | std::uint32_t{header[27]};
    struct stat journal {};
    state.journalBeside = ::lstat((path + "-journal").c_str(), &journal) == 0;
    return state;
}

}  // namespace

std::optional<FileState> fileState(const std::string& path) { return stateOf(readFileHead(path, 28), path); }

std::optional<FileState> Database::stateNow() const {
    if (!lock_) return std::nullopt;
    return stateOf(readFileHead(lock_->fd(), 28), path_);
}

bool keepsRollbackJournal(const std::string& path) {
    const std::optional<FileHead> head = readFileHead(path, 20);
    return head && head->bytes.size() == 20 && std::memcmp(head->bytes.data(), "SQLite format 3", 16) == 0 &&
           head->bytes[18] == 1 && head->bytes[19] == 1;
}

std::vector<std::string> leftoversBeside(const std::string& path) {
    return {path + "-journal", path + "-wal", path + "-shm"};
}

bool nameIsFree(const std::string& path) {
    auto taken = [](const std::string& name) {
        struct stat st {};
        return ::lstat(name.c_str(), &st) == 0 || errno != ENOENT;
    };
    if (taken(path)) return false;
    for (const std::string& name : leftoversBeside(path))
        if (taken(name)) return false;
    return true;
}

bool Database::stillAtPath() const {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 && fileIdOf(st) == FileId{fileDev_, fileIno_};
}

void Database::requireOpen() const {
    if (!db_) throw makeError(err::ObjectInvalid);
}

void Database::requireWriteState() const {
    requireOpen();
    // SQLite abandons a transaction on some failures; later writes would commit one by one.
    if (inTransaction_ && sqlite3_get_autocommit(db_)) throw makeError(err::DiskOrNetwork, path_);
}

void Database::throwSqlite(int rc, const std::string& context, bool writing) const {
    throw detail::sqliteError(*this, rc, context, writing);
}

void Database::attachRecordset(Recordset* rs) { recordsets_.push_back(rs); }

void Database::detachRecordset(Recordset* rs) { std::erase(recordsets_, rs); }

// ---- tables ------------------------------------------------------------------------------------

std::vector<std::string> Database::tableNames() const {
    requireOpen();
    Stmt st(*this,
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\' ORDER BY rowid",
            path_, false);
    std::vector<std::string> names;
    while (st.step()) names.push_back(st.column(0).toText());
    return names;
}

bool Database::hasTable(const std::string& name) const {
    const std::optional<std::string> stored = findTable(name);
    return stored && *stored == name;
}

// SQLite's own parsed schema answers by name without reading the table "sqlite_master" (which
// has no index and holds a row per table and index): a statement over the table is prepared,
// never stepped, and tells the table's name as stored.
std::optional<std::string> Database::findTable(const std::string& name) const {
    requireOpen();
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    const std::string sql = "SELECT * FROM main." + quoteId(name);
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        // No such table, or a name that stands for no table (a view, a virtual table).
        if (rc == SQLITE_ERROR) return std::nullopt;
        throw detail::sqliteError(*this, rc, name, false);
    }
    const char* table = sqlite3_column_count(s) > 0 ? sqlite3_column_table_name(s, 0) : nullptr;
    std::optional<std::string> stored;
    if (table) stored = table;
    sqlite3_finalize(s);
    // A table-valued function ("json_each", "pragma_table_info") reads like a table but is none
    // of the document's: only a table of the schema counts.
    if (stored && sqlite3_table_column_metadata(db_, "main", stored->c_str(), nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr) != SQLITE_OK)
        stored.reset();
    // SQLite's own tables are no tables of the document.
    if (stored && stored->size() >= 7 && sameName(stored->substr(0, 7), "sqlite_")) return std::nullopt;
    return stored;
}

std::string Database::resolveTable(const std::string& name) const {
    std::optional<std::string> stored = findTable(name);
    if (!stored) throw makeError(err::MissingTable, name);
    return std::move(*stored);
}

namespace {

std::string asciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::int64_t Database::schemaCookie(const std::string& table) const {
    Stmt st(*this, "PRAGMA main.schema_version", table, false);
    return st.step() ? st.column(0).toInt() : -1;
}

TableDef Database::tableDef(const std::string& name) const {
    requireOpen();
    const std::int64_t cookie = schemaCookie(name);
    if (cookie != defsCookie_) {
        defs_.clear();
        defsCookie_ = cookie;
    }
    const std::string key = asciiLower(name);
    if (auto it = defs_.find(key); it != defs_.end()) return it->second;
    TableDef def = readTableDef(name);
    defs_.emplace(asciiLower(def.name), def);
    defs_.emplace(key, def);
    return def;
}

TableDef Database::readTableDef(const std::string& name) const {
    TableDef def;
    def.name = resolveTable(name);
    const std::string table = quoteId(def.name);
    {
        Stmt st(*this, "PRAGMA main.table_info(" + table + ")", def.name, false);
        while (st.step()) def.fields.push_back(fieldFromDeclared(st.column(1).toText(), st.column(2).toText()));
    }
    // The indexes made by CREATE INDEX (not those SQLite makes for a constraint), in the order
    // they were made: SQLite lists the latest first.
    struct Listed {
        std::string name;
        bool unique;
    };
    std::vector<Listed> listed;
    {
        Stmt st(*this, "PRAGMA main.index_list(" + table + ")", def.name, false);
        while (st.step())
            if (st.column(3).toText() == "c") listed.push_back({st.column(1).toText(), st.column(2).toInt() != 0});
    }
    std::reverse(listed.begin(), listed.end());
    const std::string prefix = def.name + "__";
    for (const Listed& l : listed) {
        IndexDef index;
        index.name = l.name.compare(0, prefix.size(), prefix) == 0 && l.name.size() > prefix.size()
                         ? l.name.substr(prefix.size())
                         : l.name;
        index.unique = l.unique;
        Stmt cols(*this, "PRAGMA main.index_info(" + quoteId(l.name) + ")", def.name, false);
        while (cols.step()) index.fields.push_back(cols.column(2).toText());
        def.indexes.push_back(std::move(index));
    }
    return def;
}

void Database::createTable(const TableDef& def) {
    requireWriteState();
    const std::string table = quoteId(def.name);
    if (def.fields.empty()) throw makeError(err::NoFieldDefined, def.name);
    if (findTable(def.name)) throw makeError(err::ObjectExists, def.name);
    std::string sql = "CREATE TABLE " + table + " (";
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        if (f.type == FieldType::Text && (f.size < 1 || f.size > 255))
            throw makeError(err::Operation, f.name, "字段 '" + f.name + "' 的大小无效。");
        if (i) sql += ", ";
        sql += quoteId(f.name) + " " + declaredType(f);
    }
    sql += ")";
    std::vector<std::string> indexSql;
    for (const IndexDef& index : def.indexes) {
        if (index.fields.empty()) throw makeError(err::NoFieldDefined, index.name);
        std::string s = std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX " +
                        quoteId(storedIndexName(def.name, index.name)) + " ON " + table + " (";
        for (std::size_t i = 0; i < index.fields.size(); ++i) {
            if (i) s += ", ";
            s += quoteId(index.fields[i]);
            // Text keys are kept without regard to letter case, as the engine compares them.
            const FieldDef* f = def.field(index.fields[i]);
            if (f && (f->type == FieldType::Text || f->type == FieldType::Memo)) s += " COLLATE NOCASE";
        }
        indexSql.push_back(s + ")");
    }
    // The table and its indexes together, in or out of a workspace transaction.
    exec(*this, "SAVEPOINT kesta_create_table", def.name, true);
    try {
        exec(*this, sql, def.name, true);
        for (const std::string& s : indexSql) exec(*this, s, def.name, true);
        exec(*this, "RELEASE kesta_create_table", def.name, true);
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO kesta_create_table; RELEASE kesta_create_table", nullptr,
                     nullptr, nullptr);
        throw;
    }
}

void Database::deleteTable(const std::string& name) {
    requireWriteState();
    const std::string stored = resolveTable(name);
    checkWritable(stored, nullptr);
    exec(*this, "DROP TABLE " + quoteId(stored), stored, true);
    // Its rows went with it: a table made again under the name gives its rows the same rowids.
    noteAllRowsGone(stored);
}

void Database::deleteAllRows(const std::string& table) {
    requireWriteState();
    const std::string stored = resolveTable(table);
    checkWritable(stored, nullptr);
    exec(*this, "DELETE FROM " + quoteId(stored), stored, true);
    noteAllRowsGone(stored);
}

void Database::noteAllRowsGone(const std::string& stored) {
    for (Recordset* rs : recordsets_)
        if (rs->name() == stored) rs->noteGone(std::nullopt);
}

long long Database::rowCount(const std::string& table) const {
    const std::string stored = resolveTable(table);
    Stmt st(*this, "SELECT count(*) FROM " + quoteId(stored), stored, false);
    st.step();
    return st.column(0).toInt();
}

// ---- transactions ------------------------------------------------------------------------------

void Database::beginTrans() {
    requireOpen();
    if (inTransaction_) throw makeError(err::Operation, path_, "不支持嵌套的事务。");
    exec(*this, "BEGIN", path_, true);
    inTransaction_ = true;
}

void Database::commitTrans() {
    requireOpen();
    if (!inTransaction_) throw makeError(err::NotInTransaction);
    // A transaction that SQLite abandoned after a failure cannot be committed; the caller
    // rolls back.
    if (sqlite3_get_autocommit(db_)) throw makeError(err::DiskOrNetwork, path_);
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw makeError(err::DiskOrNetwork, path_);
    inTransaction_ = false;
}

void Database::rollback() {
    requireOpen();
    if (!inTransaction_) throw makeError(err::NotInTransaction);
    int rc = SQLITE_OK;
    if (!sqlite3_get_autocommit(db_)) rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
    // What was read inside the transaction may be gone with it while a later change brings the
    // schema cookie back to the value it had inside.
    defs_.clear();
    defsCookie_ = -1;
    for (Recordset* rs : recordsets_) rs->reloadAfterRollback();
    if (rc != SQLITE_OK) throw makeError(err::DiskOrNetwork, path_);
}

// ---- recordsets and deny-write ---------------------------------------------------------------

std::unique_ptr<Recordset> Database::openRecordset(const std::string& table, RecordsetType type,
                                                   int options) {
    requireOpen();
    return std::make_unique<Recordset>(*this, table, type, options);
}

void Database::checkWritable(const std::string& table, const Recordset* writer) const {
    (void)writer;  // the holder's own database writes freely; others are refused
    if (denyWriteBlocks(FileId{fileDev_, fileIno_}, table, this)) throw makeError(err::TableLocked, table);
}

void Database::registerDenyWrite(const std::string& table, const Recordset* holder) {
    if (!addDenyWrite(FileId{fileDev_, fileIno_}, table, this, holder))
        throw makeError(err::TableLocked, table);
}

void Database::releaseDenyWrite(const Recordset* holder) { removeDenyWrite(holder); }

// ---- integrity and repair -----------------------------------------------------------------------

namespace {
std::atomic<std::uint64_t> checksMade{0};
}  // namespace

std::uint64_t integrityChecksMade() { return checksMade.load(); }

std::uint64_t connectionsOpened() { return connectionsMade.load(); }

bool needsIntegrityCheck(const std::optional<FileState>& found, const std::optional<FileState>& recorded) {
    return !found || !recorded || found->journalBeside || *found != *recorded;
}

void Database::checkIntegrity() const {
    requireOpen();
    ++checksMade;
    const CheckVerdict verdict = detail::checkConnection(db_);
    if (verdict == CheckVerdict::Sound) return;
    if (verdict == CheckVerdict::Damaged) noteTrouble();
    throw detail::verdictError(verdict, path_);
}

std::unique_ptr<Database> openAfterFullCheck(const std::string& path, OpenMode mode,
                                             const std::function<bool()>& keepGoing) {
    ++checksMade;
    std::optional<IntegrityCheckChild> check;
    std::unique_ptr<Database> d =
        Database::open(path, mode, [&](int heldFd) { check.emplace(path, heldFd); }, keepGoing);
    const CheckVerdict verdict = check->finish(keepGoing);
    // The verdict is of the file as it was when the check started: one changed since (written in
    // place, a journal put beside it) is another file.
    if (verdict == CheckVerdict::Sound) {
        if (d->stateNow() != d->atCheck_) throw detail::verdictError(CheckVerdict::Replaced, path);
        return d;
    }
    if (verdict == CheckVerdict::Damaged) d->noteTrouble();
    throw detail::verdictError(verdict, path);
}

std::unique_ptr<Database> openSameFile(const Database& checked, OpenMode mode, const std::function<bool()>& keepGoing) {
    // The file as the check found it, before the new connection reads it, and once it has.
    auto asChecked = [&](const Database& d) { return !checked.atCheck_ || d.stateNow() == checked.atCheck_; };
    if (!asChecked(checked)) throw detail::verdictError(CheckVerdict::Replaced, checked.path());
    std::unique_ptr<Database> d = Database::open(checked.path(), mode, {}, keepGoing);
    if (!d->sameFileAs(checked) || !asChecked(*d)) throw detail::verdictError(CheckVerdict::Replaced, checked.path());
    d->atCheck_ = checked.atCheck_;
    return d;
}

void Database::repair(const std::string& path) { repairCleanly(path); }

// Checked as at an open, in the child program: the check's memory is never this program's.
std::optional<FileState> repairCleanly(const std::string& path) {
    std::unique_ptr<Database> d = openAfterFullCheck(path, OpenMode::ReadWrite, {});
    exec(*d, "VACUUM", path, true);
    return closeCleanly(*d);
}

}  // namespace kesta::db

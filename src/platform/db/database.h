// The document engine: one open document file with its tables, in the shape the rest of the
// program uses (database, table definitions, recordsets, transactions).
//
// A document is an SQLite file. Table and field names are always quoted identifiers and values
// always bound parameters: no statement is ever built from text that a user typed or that a
// document holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/db_error.h"
#include "platform/db/tabledef.h"
#include "platform/db/value.h"

struct sqlite3;

namespace kesta::db {

class Recordset;
class FileLock;

enum class OpenMode {
    ReadWrite,  // the document in use; holds the document lock while open
    ReadOnly,   // a look at a file without changing it (checks); holds the document lock
                // too (shared with this process's own opens), so it fails with 3356 while
                // another program holds it. A journal left by a killed save is rolled back
                // first, unless the file cannot be written.
};

enum class RecordsetType {
    Table,    // a table: index and seek available
    Dynaset,  // the rows of one table in stored order
};

enum RecordsetOption {
    NoOption = 0,
    DenyWrite = 1,  // while open, other users may read the table but not change it: another
                    // Database object on the same file gets 3262 when it opens the table
                    // with DenyWrite or writes to it; this database's own writes go on
};

// A state of a document file: its size, its modification time and the file change counter of
// its header (bytes 24..27, which the engine raises with every committed write), and whether a
// journal lies beside it (a write that was never finished).
struct FileState {
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // nanoseconds since the epoch
    std::uint32_t changeCounter = 0;
    bool journalBeside = false;
    bool operator==(const FileState&) const = default;
};

class Database {
public:
    // Opens an existing file. A missing file gives 3024, an empty path, a missing folder or a
    // folder given as the path 3044, a file that is no document (or is damaged) 3343, a file
    // held by another program 3356, a file that cannot be read, or (ReadWrite only) cannot be
    // written, 3051; a file of a later format version (header bytes 18 and 19) 3343; a file of
    // more than one name (hard links) 3001. A journal left beside the file by a killed save is
    // rolled back only when it was written for this file (platform/db/journal_guard.h): one of
    // another file gives 3001 and is left as it is, the file's own that cannot be rolled back
    // here (ReadOnly, or a folder that may not be written) 3051. Never creates a file; a file
    // that fails to open is left unchanged.
    // The same process may open one file several times (the document lock is shared).
    static std::unique_ptr<Database> open(const std::string& path, OpenMode mode = OpenMode::ReadWrite);
    // open() with steps more: beforeSchemaRead runs once the document lock is held, the
    // connection is known to have opened the locked file and a journal left by a killed save is
    // rolled back, before the connection reads the schema; it gets a descriptor of that file,
    // valid while the database is open (the full check of the file starts there in a child
    // program, so that it reads the file while this connection reads the schema). With
    // keepGoing, the schema read calls it every few rows; when it returns false the open stops
    // with 3059. For the engine's own use.
    static std::unique_ptr<Database> open(const std::string& path, OpenMode mode,
                                          const std::function<void(int heldFd)>& beforeSchemaRead,
                                          const std::function<bool()>& keepGoing = {});
    // A read-only look at the bytes of a file already read into memory (a file the program
    // only ever reads, such as the template): no file is opened and no lock taken, and what is
    // checked is exactly what the caller goes on to use. name stands in the messages. Fails as
    // open() does for a file that is no document (3343).
    static std::unique_ptr<Database> openImage(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // Creates a new, empty document file (fails with 3010 when the name is not free:
    // nameIsFree in file_state.h).
    static std::unique_ptr<Database> create(const std::string& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    // Whether the path it was opened by leads to the file it holds still (not moved away, nor
    // replaced by another file).
    bool stillAtPath() const;
    // Whether both are connections to one file (device and inode), whatever its path says now.
    bool sameFileAs(const Database& other) const {
        return fileDev_ == other.fileDev_ && fileIno_ == other.fileIno_;
    }

    // Table definitions, in the order they were created.
    std::vector<std::string> tableNames() const;
    bool hasTable(const std::string& name) const;  // exact name
    // The stored name of the table of that name, without regard to ASCII letter case; none
    // when the document has no such table. Found in the parsed schema: the time it takes does
    // not grow with the number of tables.
    std::optional<std::string> findTable(const std::string& name) const;
    // 3078 when missing. Definitions once read are kept while the schema cookie of the file
    // stands as it was when they were read (every change of a table or an index raises it,
    // through this connection or another, and a rollback of one restores it with the tables).
    TableDef tableDef(const std::string& name) const;
    void createTable(const TableDef& def);              // 3010 when it exists
    void deleteTable(const std::string& name);          // 3078 when missing
    // Deletes every row of a table in one statement: inside the open transaction, or as one
    // transaction of its own. 3078 when the table is missing, 3262 while another program's
    // deny-write recordset holds it.
    void deleteAllRows(const std::string& table);

    // Transactions of the workspace. Nested begins are not supported (3001); commit or
    // rollback without a begin gives 3034. Writes outside a transaction commit one by one.
    // A failed commit (3043) leaves the transaction pending: call rollback().
    // rollback() re-reads every open recordset of this database (as requery does: the
    // position goes to the first row, a pending addNew/edit is dropped), so no recordset
    // shows rows that were rolled back.
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    std::unique_ptr<Recordset> openRecordset(const std::string& table,
                                             RecordsetType type = RecordsetType::Table,
                                             int options = NoOption);

    // Number of rows of a table.
    long long rowCount(const std::string& table) const;

    // The full integrity check of the file, indexes against their tables included: 3343 when
    // the file is damaged, 3356 when another program's lock keeps it from being read.
    void checkIntegrity() const;

    // Checks a closed file (as checkIntegrity) and rewrites it compactly. Failures are
    // reported as DbError.
    static void repair(const std::string& path);

    // --- for the engine's own use -----------------------------------------------------
    sqlite3* handle() const { return db_; }
    void checkWritable(const std::string& table, const Recordset* writer) const;
    void registerDenyWrite(const std::string& table, const Recordset* holder);
    void releaseDenyWrite(const Recordset* holder);
    [[noreturn]] void throwSqlite(int rc, const std::string& context, bool writing) const;
    // The recordsets open on this database; close() closes them, rollback() re-reads them, a
    // deletion of rows tells those of its table which rows went.
    void attachRecordset(Recordset* rs);
    void detachRecordset(Recordset* rs);
    const std::vector<Recordset*>& recordsets() const { return recordsets_; }
    // The stored name of a user table, found without regard to ASCII letter case; 3078 when
    // there is none.
    std::string resolveTable(const std::string& name) const;
    // Throws 3420 when the database is closed; in a transaction that the engine had to abandon
    // (after a failed write) throws 3043 rather than let a write commit on its own.
    void requireOpen() const;
    void requireWriteState() const;

    // For the clean close (file_state.h): the state the file was in when it was opened, and
    // whether a damaged page or a failed read or write was met since (the full check may note it
    // from its own thread).
    const std::optional<FileState>& fileStateAtOpen() const { return atOpen_; }
    // The state of the file this database holds as it is now (through the lock's descriptor; the
    // journal beside its path).
    std::optional<FileState> stateNow() const;
    bool troubleMet() const { return troubled_; }
    void noteTrouble() const { troubled_ = true; }
    friend std::optional<FileState> closeCleanly(Database& database);
    friend std::unique_ptr<Database> openAfterFullCheck(const std::string& path, OpenMode mode,
                                                        const std::function<bool()>& keepGoing);
    friend std::unique_ptr<Database> openSameFile(const Database& checked, OpenMode mode,
                                                  const std::function<bool()>& keepGoing);

private:
    Database() = default;
    void configure(const std::function<void()>& beforeSchemaRead = {}, const std::function<bool()>& keepGoing = {});
    // Tells the recordsets open on a table (by its stored name) that every row they hold went.
    void noteAllRowsGone(const std::string& stored);

    sqlite3* db_ = nullptr;
    std::string path_;
    bool readOnly_ = false;
    bool inTransaction_ = false;
    std::shared_ptr<FileLock> lock_;
    std::uint64_t fileDev_ = 0;  // identity of the file, for the deny-write registry
    std::uint64_t fileIno_ = 0;
    std::optional<FileState> atOpen_;
    std::optional<FileState> atCheck_;  // when a check of the file started (beforeSchemaRead)
    mutable std::atomic<bool> troubled_{false};
    std::vector<Recordset*> recordsets_;
    // The definitions read, by name with ASCII letters in lower case, and the schema cookie they
    // were read under.
    TableDef readTableDef(const std::string& name) const;
    std::int64_t schemaCookie(const std::string& table) const;  // table: for the messages
    mutable std::unordered_map<std::string, TableDef> defs_;
    mutable std::int64_t defsCookie_ = -1;
};

}  // namespace kesta::db

// What the engine keeps of a document file besides its bytes: the journal beside it is the
// file's own or none of its business, a file that was checked is the file that is used, a
// document has one name, and no read of the program drops the locks of its own transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/file_state.h"
#include "platform/db/integrity_check.h"
#include "platform/db/jet_file.h"
#include "platform/db/recordset.h"
#include "support/fault_saves.h"
#include "support/killed_save.h"
#include "test_paths.h"
#include "test_support.h"

namespace kesta::db {
namespace {

using kesta::test::TempDir;
using kesta::test::readFile;
namespace fs = std::filesystem;
namespace fault = kesta::test::fault;

// A document from the template with the work table filled and saves records committed.
std::string makeDocument(const TempDir& dir, const std::string& name, int records) {
    const std::string path = dir.file(name);
    fs::copy_file(KESTA_TEMPLATE_PATH, path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    auto d = Database::open(path);
    fault::fillWorkTable(*d);
    for (int i = 0; i < records; ++i) fault::saveRecord(*d, "R-");
    return path;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

DbError failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e;
    }
    return DbError(0, "");
}

// v, registered (not as the default) when it is not yet.
sqlite3_vfs& registered(sqlite3_vfs& v) {
    if (sqlite3_vfs_find(v.zName) != &v) EXPECT_EQ(sqlite3_vfs_register(&v, 0), SQLITE_OK);
    return v;
}

// A connection over the default VFS that, once armed, when its journal is about to go at the end
// of a commit, copies the file and the journal as they are then to the names "<file>.killed" and
// "<file>.killed-journal": what a kill at that moment leaves (the file written, the first page
// with its counter raised, the journal still there).
struct SnapshotAtCommit {
    static bool& armed() {
        static bool a = false;
        return a;
    }
    static sqlite3_vfs& vfs() {
        static sqlite3_vfs v = [] {
            sqlite3_vfs copy = *sqlite3_vfs_find(nullptr);
            copy.zName = "kesta_test_snapshot_at_commit";
            copy.pNext = nullptr;
            copy.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
                const std::string journal = name, file = journal.substr(0, journal.size() - 8);
                if (armed() && journal.size() > 8 && journal.compare(journal.size() - 8, 8, "-journal") == 0) {
                    armed() = false;
                    fs::copy_file(file, file + ".killed");
                    fs::copy_file(journal, file + ".killed-journal");
                }
                sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
                return real->xDelete(real, name, sync);
            };
            return copy;
        }();
        return registered(v);
    }
};

// What a kill leaves of a long save, the document's own journal, rolled back into it whole: a
// journal of many segments (the cache spilled into the file again and again, each time after the
// journal was synced) that holds the first page in a later one, killed before the commit, or in
// its commit, once the file (its first page with the counter raised) was written.
TEST(DbJournal, TheJournalOfALongSaveIsTheFilesOwn) {
    struct Case {
        const char* name;
        bool commit;  // killed in the commit; otherwise before it
    };
    for (const Case c : {Case{"spilled before the commit", false}, Case{"killed in the commit", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string doc = makeDocument(dir, "doc.qzd", 1);
        const std::string killed = doc + ".killed";
        SnapshotAtCommit::vfs();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(doc.c_str(), &raw, SQLITE_OPEN_READWRITE, "kesta_test_snapshot_at_commit"), SQLITE_OK);
        const std::string rows =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO \"线盘档距\" (\"杆号\", \"接头位置\") SELECT 'S' || i, printf('%.200c', 'x') FROM n;";
        // Rows first, each of their pages spilled on its own before the first page is touched.
        ASSERT_EQ(sqlite3_exec(raw, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        const std::string before = readFile(doc);
        const std::string save = "PRAGMA cache_size=2; BEGIN; UPDATE \"线盘档距\" SET \"接头位置\" = printf('%.200c', 'y'); "
                                 "CREATE TABLE \"新表\" (a); " + rows;
        ASSERT_EQ(sqlite3_exec(raw, save.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        if (!c.commit) {
            fs::copy_file(doc, killed);
            fs::copy_file(doc + "-journal", killed + "-journal");
        }
        SnapshotAtCommit::armed() = c.commit;
        ASSERT_EQ(sqlite3_exec(raw, c.commit ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        // The journal as the kill left it: several segments; the first page written or not.
        const std::string journal = readFile(killed + "-journal");
        int headers = 0;
        for (std::size_t at = 0; at + 8 <= journal.size(); at += 512)
            if (journal.compare(at, 8, std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8)) == 0) ++headers;
        EXPECT_GT(headers, 1);
        EXPECT_EQ(readFile(killed).substr(24, 4) != before.substr(24, 4), c.commit);

        auto d = Database::open(killed);
        EXPECT_FALSE(fs::exists(killed + "-journal"));
        EXPECT_TRUE(readFile(killed) == before);
        EXPECT_EQ(d->rowCount(fault::WorkTable), fault::WorkRows + 400);
        EXPECT_FALSE(d->hasTable("新表"));
        d->checkIntegrity();
    }
}

// Every read that the program makes of a document's header outside SQLite, made while this
// program has a transaction open on it: SQLite's locks of the transaction stand, and a writer
// that keeps to them (but not to the document lock) cannot commit inside it.
TEST(DbJournal, NoReadOfTheProgramLetsAWriterIntoItsTransaction) {
    TempDir dir;
    const std::string doc = makeDocument(dir, "doc.qzd", 0);
    struct Reader {
        const char* name;
        std::function<void()> read;
    };
    const Reader readers[] = {
        {"the file's state", [&] { fileState(doc); }},
        {"its format", [&] { jetFormatOf(doc); }},
        {"its journal form", [&] { keepsRollbackJournal(doc); }},
        {"an open to look at it", [&] { Database::open(doc, OpenMode::ReadOnly); }},
        {"a second open to use it", [&] { Database::open(doc); }},
        {"an open after the full check", [&] { openAfterFullCheck(doc, OpenMode::ReadOnly, {}); }},
        {"the clean close of a second open", [&] {
             auto second = Database::open(doc, OpenMode::ReadOnly);
             closeCleanly(*second);
         }},
    };
    const long long before = Database::open(doc)->rowCount(fault::WorkTable);
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        auto d = Database::open(doc);
        d->beginTrans();
        auto rs = d->openRecordset(fault::WorkTable);
        rs->addNew();
        rs->setValue("杆号", Value(std::string(r.name)));
        rs->update();
        r.read();
        EXPECT_EQ(fault::outsideWrite(doc), "busy");
        rs->close();
        d->commitTrans();
    }
    EXPECT_EQ(fault::outsideWrite(doc), "wrote");  // the writer writes once the program is done
    auto d = Database::open(doc);
    EXPECT_EQ(d->rowCount(fault::WorkTable), before + static_cast<long long>(std::size(readers)) + 1);
    d->checkIntegrity();
}

// SQLite keeps a save's journal beside the name the file was opened by: a document of two names
// (a hard link) is refused by either, in either mode, and left as it is with its journal.
TEST(DbJournal, ADocumentOfTwoNamesIsRefused) {
    TempDir dir;
    const std::string doc = makeDocument(dir, "doc.qzd", 2);
    ASSERT_TRUE(fault::killInTheMiddle(doc, fault::KilledWork::Save));
    ASSERT_EQ(::mkdir(dir.file("b").c_str(), 0755), 0);
    const std::string other = dir.file("b/hard.qzd");
    ASSERT_EQ(::link(doc.c_str(), other.c_str()), 0);
    const std::string file = readFile(doc), journal = readFile(doc + "-journal");
    for (const std::string& name : {doc, other}) {
        for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly}) {
            SCOPED_TRACE(name + (mode == OpenMode::ReadOnly ? " read-only" : " read-write"));
            const DbError e = failureOf([&] { Database::open(name, mode); });
            EXPECT_EQ(e.number, err::Operation);
            EXPECT_EQ(e.description,
                      "此文件还有其他名称（硬链接）：它的保存留下的日志可能在另一个名称旁边。只有一个名称的文件才能打开。");
        }
    }
    EXPECT_TRUE(readFile(doc) == file);
    EXPECT_TRUE(readFile(doc + "-journal") == journal);
    EXPECT_FALSE(fs::exists(other + "-journal"));
}

// The file that was checked is the file that is opened again to be used: one changed in place
// since the check started (other bytes copied into it, a journal put beside it) is another file,
// refused before anything rolls the journal back.
TEST(DbJournal, AFileChangedAfterItsCheckIsNotOpenedAgain) {
    struct Case {
        const char* name;
        bool journal;  // a journal put beside it; otherwise another document's bytes copied in
    };
    for (const Case c : {Case{"bytes copied in", false}, Case{"a journal put beside it", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string doc = makeDocument(dir, "doc.qzd", 2);
        const std::string twin = dir.file("twin.qzd");
        fs::copy_file(doc, twin);
        ASSERT_TRUE(fault::killInTheMiddle(twin, fault::KilledWork::Save));
        const std::string other = makeDocument(dir, "other.qzd", 3);
        auto checked = openAfterFullCheck(doc, OpenMode::ReadOnly, {});
        if (c.journal)
            fs::copy_file(twin + "-journal", doc + "-journal");
        else
            writeBytes(doc, readFile(other));  // in place: the same file, other bytes
        const std::string file = readFile(doc);
        const DbError e = failureOf([&] { openSameFile(*checked, OpenMode::ReadWrite, {}); });
        EXPECT_EQ(e.number, err::Operation);
        EXPECT_EQ(e.description, "打开期间此文件已被另一个文件替换。");
        EXPECT_TRUE(readFile(doc) == file);
        EXPECT_EQ(fs::exists(doc + "-journal"), c.journal);
    }
}



// A connection over the default VFS that calls hook with the main file before each write into
// it, each truncation of it, and the removal of its journal: the moments at which a kill leaves
// the file and its journal as they are then.

struct KillPoints {
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool mainDb;
    };
    static std::function<void(sqlite3_file*)>& hook() {
        static std::function<void(sqlite3_file*)> h;
        return h;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static sqlite3_io_methods& methods() {
        static sqlite3_io_methods m = [] {
            sqlite3_io_methods x{};
            x.iVersion = 1;
            x.xClose = [](sqlite3_file* f) {
                File* g = reinterpret_cast<File*>(f);
                int rc = g->real->pMethods->xClose(g->real);
                sqlite3_free(g->real);
                return rc;
            };
            x.xRead = [](sqlite3_file* f, void* o, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), o, n, at); };
            x.xWrite = [](sqlite3_file* f, const void* o, int n, sqlite3_int64 at) {
                File* g = reinterpret_cast<File*>(f);
                if (g->mainDb && hook()) hook()(g->real);
                return g->real->pMethods->xWrite(g->real, o, n, at);
            };
            x.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
                File* g = reinterpret_cast<File*>(f);
                if (g->mainDb && hook()) hook()(g->real);
                return g->real->pMethods->xTruncate(g->real, s);
            };
            x.xSync = [](sqlite3_file* f, int fl) { return real(f)->pMethods->xSync(real(f), fl); };
            x.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); };
            x.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
            x.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
            x.xCheckReservedLock = [](sqlite3_file* f, int* o) { return real(f)->pMethods->xCheckReservedLock(real(f), o); };
            x.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
            x.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            x.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
            return x;
        }();
        return m;
    }
    static sqlite3_file*& mainFile() {
        static sqlite3_file* m = nullptr;
        return m;
    }
    static sqlite3_vfs& vfs() {
        static sqlite3_vfs v = [] {
            sqlite3_vfs copy = *sqlite3_vfs_find(nullptr);
            copy.zName = "kesta_test_kill_points";
            copy.pNext = nullptr;
            copy.iVersion = 1;
            copy.szOsFile = sizeof(File);
            copy.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
                sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
                File* g = reinterpret_cast<File*>(f);
                g->real = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
                std::memset(g->real, 0, base->szOsFile);
                g->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
                int rc = base->xOpen(base, name, g->real, flags, out);
                if (!g->real->pMethods) {
                    sqlite3_free(g->real);
                    f->pMethods = nullptr;
                    return rc;
                }
                if (g->mainDb) mainFile() = g->real;
                f->pMethods = &methods();
                return rc;
            };
            copy.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
                const std::string n = name;
                if (hook() && n.size() > 8 && n.compare(n.size() - 8, 8, "-journal") == 0) hook()(mainFile());
                sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
                return base->xDelete(base, name, sync);
            };
            return copy;
        }();
        return registered(v);
    }
};

// The whole of a file, read through SQLite's own handle of it.
std::string readAll(sqlite3_file* f) {
    sqlite3_int64 size = 0;
    f->pMethods->xFileSize(f, &size);
    std::string s(static_cast<std::size_t>(size), '\0');
    if (size) f->pMethods->xRead(f, s.data(), static_cast<int>(size), 0);
    return s;
}

// Every moment at which a save can be killed once its journal is hot (before each write into the
// file, each truncation, the removal of the journal) leaves the file's own journal, which the open
// rolls back whole: many rows added, rows changed or removed (the cache spilled into the file
// before the commit, or all in the commit), a table dropped, a compaction; pages of 4096 bytes
// as the program's documents have, and of 65536.
TEST(DbJournal, EveryKillOfASaveLeavesTheFilesOwnJournal) {
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) ";
    struct Work {
        const char* name;
        std::string sql;
        bool leftover = false;  // a journal of an earlier save killed before it was written out is beside the file
    };
    const Work works[] = {
        {"rows added, spilled", "PRAGMA cache_size=3; " + n + "INSERT INTO t(a, b) SELECT i, printf('%.300c', 'i') FROM n;"},
        {"rows added in the commit", "PRAGMA cache_size=2000; " + n + "INSERT INTO t(a, b) SELECT i, printf('%.300c', 'i') FROM n;"},
        // Written over the longer journal, which it does not shorten.
        {"rows added in the commit, over a leftover", "PRAGMA cache_size=2000; INSERT INTO t(a, b) VALUES (1, 'w');", true},
        {"rows changed, spilled", "PRAGMA cache_size=3; UPDATE t SET b = printf('%.310c', 'u');"},
        {"rows changed in place", "PRAGMA cache_size=2000; UPDATE t SET b = printf('%.200c', 'v');"},
        {"rows removed, spilled", "PRAGMA cache_size=3; DELETE FROM t WHERE a % 3 <> 0;"},
        {"a table dropped", "DROP TABLE t2;"},
        {"a compaction", "VACUUM;"},
    };
    for (int pageSize : {4096, 65536}) {
        for (const Work& w : works) {
            SCOPED_TRACE(std::to_string(pageSize) + ", " + w.name);
            TempDir dir;
            const std::string doc = dir.file("doc.qzd");
            {
                sqlite3* raw = nullptr;
                ASSERT_EQ(sqlite3_open(doc.c_str(), &raw), SQLITE_OK);
                const std::string setup = "PRAGMA page_size=" + std::to_string(pageSize) +
                                          "; CREATE TABLE t(a INTEGER, b TEXT); CREATE INDEX ti ON t(b); CREATE TABLE t2(x); " +
                                          n + "INSERT INTO t(a, b) SELECT i, printf('%.200c', 'o') FROM n WHERE i <= 200; " +
                                          n + "INSERT INTO t2 SELECT printf('%.400c', 'p') FROM n WHERE i <= 100; " +
                                          "DELETE FROM t2 WHERE rowid % 2 = 0;";
                ASSERT_EQ(sqlite3_exec(raw, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
                sqlite3_close(raw);
            }
            const std::string before = readFile(doc);
            if (w.leftover) writeBytes(doc + "-journal", std::string(512, '\0') + std::string(8 * (pageSize + 8), 'k'));
            struct Snapshot {
                std::string file, journal;
            };
            std::vector<Snapshot> snapshots;
            KillPoints::vfs();
            KillPoints::hook() = [&](sqlite3_file* f) {
                std::ifstream j(doc + "-journal", std::ios::binary);
                std::string journal((std::istreambuf_iterator<char>(j)), std::istreambuf_iterator<char>());
                if (!journal.empty() && journal[0] != 0) snapshots.push_back({readAll(f), journal});
            };
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open_v2(doc.c_str(), &raw, SQLITE_OPEN_READWRITE, "kesta_test_kill_points"), SQLITE_OK);
            const int rc = sqlite3_exec(raw, w.sql.c_str(), nullptr, nullptr, nullptr);
            KillPoints::hook() = nullptr;
            sqlite3_close(raw);
            ASSERT_EQ(rc, SQLITE_OK);
            ASSERT_GT(snapshots.size(), 1u);
            // Some moments from the first write to the removal of the journal.
            const std::size_t step = std::max<std::size_t>(1, snapshots.size() / 6);
            std::vector<std::size_t> moments;
            for (std::size_t k = 0; k < snapshots.size(); k += step) moments.push_back(k);
            if (moments.back() != snapshots.size() - 1) moments.push_back(snapshots.size() - 1);
            for (const std::size_t k : moments) {
                SCOPED_TRACE("moment " + std::to_string(k + 1) + " of " + std::to_string(snapshots.size()));
                const std::string killed = dir.file("killed" + std::to_string(k) + ".qzd");
                writeBytes(killed, snapshots[k].file);
                writeBytes(killed + "-journal", snapshots[k].journal);
                const DbError e = failureOf([&] { Database::open(killed)->checkIntegrity(); });
                EXPECT_EQ(e.number, 0) << e.description;
                EXPECT_FALSE(fs::exists(killed + "-journal"));
                EXPECT_TRUE(readFile(killed) == before);
            }
        }
    }
}

}  // namespace
}  // namespace kesta::db

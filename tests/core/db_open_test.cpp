/*
 * Opens, creates, repairs, locks and closes documents under bad paths, foreign formats, missing
 * permissions, locks held elsewhere and files that cannot grow. The tests build their files in a
 * temporary folder, mostly through makeDocument, and compare the number from errorOf with the
 * expected one, 0 meaning no error. Where a call is refused, many of them then read the file or
 * folder again to show that nothing changed. Lock probes use descriptors of their own, because
 * flock belongs to the open file description and so conflicts even within one process. Forked
 * children report by exit code and leave through _exit or exec, so they never run on into the rest
 * of the tests.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/permissions_in_force.h"
#include "test_support.h"
#include "test_paths.h"
#include "support/fixtures.h"

namespace kesta::db {
namespace {

using kesta::test::TempDir;
using kesta::test::errorOf;
using kesta::test::readFile;

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as given, which the later comparisons with readFile rely on.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A small document: one table with a few rows.
void makeDocument(const std::string& path, int rows = 20) {
    // The connection is local, so the document is closed and its lock released when the function
    // returns; the tests start from a file that nobody holds.
    auto db = Database::create(path);
    db->createTable(TableDef{"MARK", {FieldDef{"密码", FieldType::Text, 50, true},
                                      FieldDef{"版本", FieldType::Text, 50, true}}, {}});
    db->createTable(TableDef{"档距", {FieldDef{"序号", FieldType::Long, 4, true},
                                      FieldDef{"说明", FieldType::Memo, 0, true}},
                             {{"序号", {"序号"}, false}}});
    auto mark = db->openRecordset("MARK", RecordsetType::Dynaset);
    mark->addNew();
    // Field 1 is "版本"; "密码" is left unset.
    mark->setValue(1, Value("2.0.0"));
    mark->update();
    auto rs = db->openRecordset("档距");
    db->beginTrans();
    for (int i = 0; i < rows; ++i) {
        rs->addNew();
        rs->setValue(0, Value(i));
        // 200 equal letters per row, starting again at 'a' after 26 rows. They give the file bulk:
        // 400 rows hold 80000 letters, which the repair test needs.
        rs->setValue(1, Value(std::string(200, 'a' + i % 26)));
        rs->update();
    }
    db->commitTrans();
}

// A descriptor of the file locked as another program holds it.
class ForeignLock {
public:
    // A fresh open has its own lock state, so this conflicts with the engine although both run in
    // one process. LOCK_NB makes a lock held elsewhere an immediate failure instead of a hang.
    explicit ForeignLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        ok_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock() {
        // Closing the descriptor also drops the lock.
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return ok_; }

private:
    // Negative when the open failed; there is then nothing to close.
    int fd_;
    bool ok_ = false;
};

// Tries the lock and gives it back by closing, so the probe leaves nothing held. It also returns
// false when the file cannot be opened.
bool lockableFromOutside(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

// Exit code of util-linux flock(1) run on the file as another program: 7 when it finds the
// file locked, 0 when it could lock it.
int otherProgramLocks(const std::string& path, bool shared) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // -n makes flock give up at once, and -E 7 sets the code for a conflict apart from the 0
        // of "true" and the 127 used when flock cannot be started.
        if (shared)
            ::execlp("flock", "flock", "-s", "-n", "-E", "7", path.c_str(), "true", (char*)nullptr);
        else
            ::execlp("flock", "flock", "-n", "-E", "7", path.c_str(), "true", (char*)nullptr);
        ::_exit(127);
    }
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal gives -1, which matches neither
    // answer the tests expect.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(DbOpen, FailuresByPath) {
    TempDir dir;
    const std::string doc = dir.file("doc.qzd");
    makeDocument(doc);
    const std::string text = dir.file("notes.qzd");
    writeFile(text, "这不是一个数据库。\nplain text, longer than a header of a database file......\n");
    const std::string oldFormat = dir.file("nwind.mdb");
    fs::copy_file(kesta::test::fixturePath(kesta::test::Jet3Sample), oldFormat);
    // A Jet 4 file: the Jet 3 header with the version byte of Jet 4.
    const std::string laterFormat = dir.file("jet4.qzd");
    {
        std::string bytes = readFile(oldFormat).substr(0, 64 * 1024);
        bytes[0x14] = 1;
        writeFile(laterFormat, bytes);
    }
    const std::string truncatedHalf = dir.file("half.qzd");
    const std::string truncatedHead = dir.file("head.qzd");
    {
        // The half file still starts with a complete SQLite header, so the missing pages have to
        // be noticed; the 1000 bytes of the other are a header without the content it describes.
        std::string bytes = readFile(doc);
        writeFile(truncatedHalf, bytes.substr(0, bytes.size() / 2));
        writeFile(truncatedHead, bytes.substr(0, 1000));
    }
    // Opening a pipe for reading normally waits for a writer, so a plain blocking open would hang
    // the test instead of failing.
    const std::string fifo = dir.file("fifo.qzd");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {dir.file("missing.qzd"), err::FileNotFoundDb},
        {dir.file("no folder/doc.qzd"), err::InvalidPath},
        {"", err::InvalidPath},
        {dir.path(), err::InvalidPath},
        {doc + "/", err::InvalidPath},
        {doc + "/x.qzd", err::InvalidPath},
        {fifo, err::InvalidPath},
        {text, err::UnrecognizedFormat},
        {oldFormat, err::UnrecognizedFormat},  // the engine reads no Jet file; the open path converts Jet 3
        {laterFormat, err::UnrecognizedFormat},
        {truncatedHalf, err::UnrecognizedFormat},
        {truncatedHead, err::UnrecognizedFormat},
    };
    for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly}) {
        for (const Case& c : cases) {
            // symlink_status looks at the path itself without following a link, and reports a
            // missing path as not found.
            const bool existed = fs::exists(fs::symlink_status(c.path));
            // Only regular files are read: reading the pipe would block, and a folder has no bytes
            // to compare.
            const std::string before = existed && fs::is_regular_file(c.path) ? readFile(c.path) : "";
            EXPECT_EQ(errorOf([&] { Database::open(c.path, mode); }), c.error) << c.path;
            EXPECT_EQ(fs::exists(fs::symlink_status(c.path)), existed) << c.path;
            if (existed && fs::is_regular_file(c.path)) {
                EXPECT_EQ(readFile(c.path), before) << c.path;
            }
        }
    }
    // Nothing else appeared beside the files (no journal, no created file).
    std::size_t entries = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
    // The document, the text, the two Jet files, the two truncated copies and the pipe.
    EXPECT_EQ(entries, 7u);
    // The messages name the file.
    try {
        Database::open(text);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_NE(e.description.find(text), std::string::npos);
    }
}

TEST(DbOpen, EmptyFileIsAnEmptyDocument) {
    TempDir dir;
    const std::string path = dir.file("empty.qzd");
    // SQLite takes a file of zero length as a database without tables, so this is no damaged file.
    writeFile(path, "");
    auto db = Database::open(path);
    EXPECT_TRUE(db->tableNames().empty());
    EXPECT_EQ(errorOf([&] { db->openRecordset("MARK"); }), err::MissingTable);
}

TEST(DbOpen, CreateNeverReplaces) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path);
    const std::string before = readFile(path);
    EXPECT_EQ(errorOf([&] { Database::create(path); }), err::ObjectExists);
    EXPECT_EQ(readFile(path), before);
    // The missing parent folder is an error and must not be created on the way, as the next check
    // shows.
    EXPECT_EQ(errorOf([&] { Database::create(dir.file("none/doc.qzd")); }), err::InvalidPath);
    EXPECT_FALSE(fs::exists(dir.path() + "/none"));
    EXPECT_EQ(errorOf([&] { Database::create(""); }), err::InvalidPath);
}

TEST(DbOpen, ReadOnlyFileInReadWriteMode) {
    TempDir dir;
    // Lets all users pass through the folder, so that a refusal comes from the mode of the file
    // and not from that of the folder.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string path = dir.file("doc.qzd");
    makeDocument(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string before = readFile(path);

    // The check returns a number instead of asserting inside, so a failure shows which step went
    // wrong.
    auto check = [&]() -> int {
        // 0: as expected; otherwise which check failed.
        if (errorOf([&] { Database::open(path, OpenMode::ReadWrite); }) != err::NoPermission) return 1;
        try {
            auto db = Database::open(path, OpenMode::ReadOnly);
            if (db->rowCount("档距") != 20) return 2;
        } catch (const DbError&) {
            return 3;
        }
        return 0;
    };
    {
        // Root writes to any file: the check runs without that power.
        const kesta::test::PermissionsInForce permissions;
        // Without this the mode bits might not be enforced, and the result would say nothing about
        // the engine.
        ASSERT_TRUE(permissions.inForce());
        EXPECT_EQ(check(), 0);
    }
    EXPECT_EQ(readFile(path), before);
}

TEST(DbOpen, UnreadableFile) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string path = dir.file("doc.qzd");
    makeDocument(path);
    // Write permission alone: both modes have to read the file, so both must be refused.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    auto check = [&]() -> int {
        if (errorOf([&] { Database::open(path, OpenMode::ReadWrite); }) != err::NoPermission) return 1;
        if (errorOf([&] { Database::open(path, OpenMode::ReadOnly); }) != err::NoPermission) return 2;
        return 0;
    };
    // Root reads any file: the check runs without that power.
    const kesta::test::PermissionsInForce permissions;
    ASSERT_TRUE(permissions.inForce());
    EXPECT_EQ(check(), 0);
}

TEST(DbOpen, DocumentLock) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path);

    {
        ForeignLock other(path);  // another program has the document open
        ASSERT_TRUE(other.ok());
        // Looking and repairing are refused just like writing: the lock shuts out other programs
        // whatever they want to do.
        EXPECT_EQ(errorOf([&] { Database::open(path, OpenMode::ReadWrite); }), err::FileInUse);
        EXPECT_EQ(errorOf([&] { Database::open(path, OpenMode::ReadOnly); }), err::FileInUse);
        EXPECT_EQ(errorOf([&] { Database::repair(path); }), err::FileInUse);
    }

    // This program holds the lock while a document is open, and may open it again itself.
    auto first = Database::open(path);
    EXPECT_FALSE(lockableFromOutside(path));
    auto check = Database::open(path, OpenMode::ReadOnly);
    EXPECT_EQ(check->rowCount("档距"), 20);
    auto second = Database::open(path);
    EXPECT_EQ(second->rowCount("档距"), 20);
    first->close();
    EXPECT_FALSE(lockableFromOutside(path));  // still held for the second
    // The first connection's close did not disturb the other connections.
    auto rs = second->openRecordset("档距");
    // Written through the second connection after the first was closed, then counted through the
    // read-only one: 20 + 1 = 21.
    rs->addNew();
    rs->setValue(0, Value(99));
    rs->update();
    EXPECT_EQ(check->rowCount("档距"), 21);
    second.reset();
    EXPECT_FALSE(lockableFromOutside(path));  // the read-only look holds it too
    check.reset();
    EXPECT_TRUE(lockableFromOutside(path));  // released with the last user

    // Another program sees the lock, exclusive and shared, while a document is open; the
    // descriptor does not leak into programs that this one starts.
    auto held = Database::open(path);
    EXPECT_EQ(otherProgramLocks(path, false), 7);
    // A shared request would succeed beside another shared lock, so the 7 here shows that the lock
    // held is exclusive.
    EXPECT_EQ(otherProgramLocks(path, true), 7);
    held.reset();
    // The exclusive request is enough: it can succeed only when no lock of either kind is left.
    EXPECT_EQ(otherProgramLocks(path, false), 0);
}

TEST(DbOpen, SqliteWriterOfAnotherProgramAtOpen) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // This connection does not take the document lock but holds SQLite's own, so the open must
    // report that conflict with the same error number.
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(errorOf([&] { Database::open(path); }), err::FileInUse);
    EXPECT_EQ(errorOf([&] { Database::open(path, OpenMode::ReadOnly); }), err::FileInUse);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_TRUE(Database::open(path)->hasTable("MARK"));
}

TEST(DbOpen, RepairOfAClosedFile) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path, 400);
    {
        auto db = Database::open(path);
        auto rs = db->openRecordset("档距");
        db->beginTrans();
        // Removes the last record until 10 of the 400 are left. The inner block then closes the
        // document before its size is taken and the repair starts.
        while (rs->recordCount() > 10) {
            rs->moveLast();
            rs->deleteCurrent();
        }
        db->commitTrans();
    }
    const auto before = fs::file_size(path);
    Database::repair(path);
    // Deleting rows left unused room in the file; the repair gives it back and must keep the
    // remaining rows and the index.
    EXPECT_LT(fs::file_size(path), before);
    auto db = Database::open(path);
    EXPECT_EQ(db->rowCount("档距"), 10);
    EXPECT_EQ(db->tableDef("档距").indexes.size(), 1u);
    db.reset();

    const std::string text = dir.file("notes.qzd");
    // Longer than a few headers but without SQLite's signature, so the repair must refuse it and
    // leave it unchanged.
    writeFile(text, std::string(5000, 'x'));
    EXPECT_EQ(errorOf([&] { Database::repair(text); }), err::UnrecognizedFormat);
    EXPECT_EQ(readFile(text), std::string(5000, 'x'));
    EXPECT_EQ(errorOf([&] { Database::repair(dir.file("missing.qzd")); }), err::FileNotFoundDb);
    EXPECT_FALSE(fs::exists(dir.file("missing.qzd")));
}

TEST(DbOpen, FailedWritesAreDiskErrors) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path);
    // The present size becomes the child's limit: existing bytes may be rewritten, but nothing may
    // be added at the end.
    const auto size = fs::file_size(path);
    // A child whose files cannot grow: every write that needs more room fails.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // child. The limit applies to the child alone.
        struct rlimit lim {static_cast<rlim_t>(size), static_cast<rlim_t>(size)};
        // The exit code tells the parent what failed: 10 the setup, 1 to 6 a check, 20 an
        // unexpected DbError.
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(10);
        try {
            auto db = Database::open(path);
            auto rs = db->openRecordset("档距");
            auto addBig = [&] {
                rs->addNew();
                rs->setValue(1, Value(std::string(200000, 'z')));
                rs->update();
            };
            if (errorOf(addBig) != err::DiskOrNetwork) ::_exit(1);
            // Drops the record that could not be saved, so that the next addNew starts afresh.
            rs->cancelUpdate();
            // In a transaction the growth may wait for the commit: the commit fails then and
            // the transaction stays pending until rolled back.
            db->beginTrans();
            // Both outcomes are allowed here, but the commit below must fail either way.
            int e = errorOf(addBig);
            if (e != 0 && e != err::DiskOrNetwork) ::_exit(2);
            if (e != 0) rs->cancelUpdate();
            if (errorOf([&] { db->commitTrans(); }) != err::DiskOrNetwork) ::_exit(3);
            if (!db->inTransaction()) ::_exit(4);
            db->rollback();
            if (db->inTransaction()) ::_exit(5);
            // The recordset opened before the failure must agree with the database that the added
            // row is gone.
            if (db->rowCount("档距") != 20 || rs->recordCount() != 20) ::_exit(6);
        } catch (const DbError&) {
            ::_exit(20);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit code, so this is settled before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Opened again by the parent, which has no size limit, to show that the file itself came
    // through with its 20 rows.
    EXPECT_EQ(Database::open(path)->rowCount("档距"), 20);
}

TEST(DbOpen, ClosedDatabase) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path);
    auto db = Database::open(path);
    // Kept beyond the close on purpose: a recordset must then report ObjectInvalid, as the
    // database itself does.
    auto rs = db->openRecordset("档距");
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(errorOf([&] { db->tableNames(); }), err::ObjectInvalid);
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), err::ObjectInvalid);
    db->close();  // twice is harmless
}

}  // namespace
}  // namespace kesta::db

// The engine against documents that were left behind by a killed program, that carry SQL of
// their own, that are subtly damaged or of a later format, and against a second program that
// looks at a document while the first one writes it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "document/document.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "test_support.h"
#include "test_paths.h"

namespace kesta::db {
namespace {

using kesta::test::TempDir;
using kesta::test::errorOf;
using kesta::test::readFile;

namespace fs = std::filesystem;

// A document made from the template with rows records in the calculation table "K1代表档距"
// ("编号" unique text, "序号" not unique): 编号 K-1, K-2, ..., 计算日期 a text of its own.
void makeDocument(const std::string& path, int rows) {
    fs::copy_file(KESTA_TEMPLATE_PATH, path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    auto db = Database::open(path);
    auto rs = db->openRecordset("K1代表档距");
    db->beginTrans();
    for (int i = 1; i <= rows; ++i) {
        rs->addNew();
        rs->setValue("序号", Value(i));
        rs->setValue("编号", Value("K-" + std::to_string(i)));
        rs->setValue("计算日期", Value("2026-12-15 #" + std::to_string(i)));
        rs->update();
    }
    db->commitTrans();
}

// Runs SQL on the file through a plain connection, as another tool would.
void rawExec(const std::string& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(raw);
}

// Opens the file as the program's open does first: read-only, the check, then the "MARK" row.
void checkAsAtOpen(const std::string& path) {
    auto check = Database::open(path, OpenMode::ReadOnly);
    document::checkIntegrity(*check);
    document::readMark(*check);
}

// ---- a save that was killed ----------------------------------------------------------------

// What a kill in the middle of a save leaves: the document with part of the save written into
// it and the journal that undoes it. Made by copying both while a save is under way.
void makeKilledSave(const std::string& doc, const std::string& killed) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(doc.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // A small page cache spills the save into the file before the commit.
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA journal_mode=DELETE; PRAGMA cache_size=10; BEGIN; "
                           "DELETE FROM \"K1代表档距\" WHERE \"序号\" % 2 = 0; "
                           "UPDATE \"K1代表档距\" SET \"计算日期\" = 'changed';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(fs::exists(doc + "-journal"));
    fs::copy_file(doc, killed);
    fs::copy_file(doc + "-journal", killed + "-journal");
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    ASSERT_TRUE(readFile(killed) != readFile(doc)) << "the save did not reach the file";
}

TEST(DbRobustness, HotJournalIsRolledBackByTheReadOnlyOpen) {
    struct Case {
        bool readOnlyAttribute;
        int error;  // of the check at open
    };
    // A file that may be written is recovered with every record as it was before the save;
    // one that may not is refused as one whose unfinished save cannot be undone here, and
    // keeps its journal.
    const Case cases[] = {{false, 0}, {true, err::NoPermission}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readOnlyAttribute ? "read-only attribute" : "writable");
        TempDir dir;
        const std::string doc = dir.file("doc.qzd");
        makeDocument(doc, 3000);
        const std::string killed = dir.file("killed.qzd");
        makeKilledSave(doc, killed);
        if (c.readOnlyAttribute) ASSERT_EQ(::chmod(killed.c_str(), 0444), 0);
        const std::string file = readFile(killed);
        const std::string journal = readFile(killed + "-journal");

        EXPECT_EQ(errorOf([&] { checkAsAtOpen(killed); }), c.error);
        if (c.error == 0) {
            EXPECT_FALSE(fs::exists(killed + "-journal"));
            EXPECT_TRUE(readFile(killed) == readFile(doc));
            EXPECT_EQ(Database::open(killed, OpenMode::ReadOnly)->rowCount("K1代表档距"), 3000);
        } else {
            EXPECT_TRUE(readFile(killed) == file);
            ASSERT_TRUE(fs::exists(killed + "-journal"));
            EXPECT_TRUE(readFile(killed + "-journal") == journal);
        }
    }
}

// ---- SQL stored in a document ----------------------------------------------------------------

TEST(DbRobustness, TriggersAndViewsOfTheDocumentNeverRun) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path, 20);
    rawExec(path,
            "CREATE TRIGGER wipe AFTER INSERT ON \"K1代表档距\" BEGIN DELETE FROM \"K1代表档距\"; END;"
            "CREATE TRIGGER refuse BEFORE UPDATE ON \"K1代表档距\" BEGIN SELECT RAISE(ABORT, 'no'); END;"
            "CREATE TRIGGER keep BEFORE DELETE ON \"K1代表档距\" BEGIN SELECT RAISE(FAIL, 'no'); END;"
            "CREATE TRIGGER onmark AFTER UPDATE ON \"MARK\" BEGIN DELETE FROM \"K1代表档距\"; END;"
            "CREATE VIEW \"所有\" AS SELECT * FROM \"K1代表档距\";");

    auto db = Database::open(path);
    auto rs = db->openRecordset("K1代表档距");
    struct Step {
        const char* what;
        std::function<void()> write;
        long rowsAfter;
    };
    const std::vector<Step> steps = {
        {"insert",
         [&] {
             rs->addNew();
             rs->setValue("序号", Value(21));
             rs->setValue("编号", Value("K-21"));
             rs->update();
         },
         21},
        {"update",
         [&] {
             rs->moveFirst();
             rs->edit();
             rs->setValue("计算日期", Value("edited"));
             rs->update();
         },
         21},
        {"delete",
         [&] {
             rs->moveLast();
             rs->deleteCurrent();
         },
         20},
        {"password",
         [&] {
             db->beginTrans();
             document::writePassword(*db, "secret");
             db->commitTrans();
         },
         20},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(errorOf(s.write), 0) << s.what;
        EXPECT_EQ(db->rowCount("K1代表档距"), s.rowsAfter) << s.what;
    }
    rs->moveFirst();
    EXPECT_EQ(rs->value("计算日期"), Value("edited"));
    // The view does not run either.
    sqlite3_stmt* st = nullptr;
    EXPECT_NE(sqlite3_prepare_v2(db->handle(), "SELECT * FROM \"所有\"", -1, &st, nullptr), SQLITE_OK);
    sqlite3_finalize(st);
}

// ---- damage that only the full check sees ----------------------------------------------------

TEST(DbRobustness, IndexThatNoLongerMatchesItsTableIsRefused) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path, 50);
    // The unique index now claims to be over "计算日期" while its entries are those of "编号".
    rawExec(path,
            "PRAGMA writable_schema=ON;"
            "UPDATE sqlite_master SET sql = 'CREATE UNIQUE INDEX \"K1代表档距__编号\" ON \"K1代表档距\" (\"计算日期\")' "
            "WHERE name = 'K1代表档距__编号';");
    const std::string before = readFile(path);

    EXPECT_EQ(errorOf([&] { checkAsAtOpen(path); }), err::UnrecognizedFormat);
    EXPECT_EQ(errorOf([&] { Database::repair(path); }), err::UnrecognizedFormat);
    EXPECT_TRUE(readFile(path) == before);

    // A sound document passes both.
    const std::string sound = dir.file("sound.qzd");
    makeDocument(sound, 50);
    EXPECT_EQ(errorOf([&] { checkAsAtOpen(sound); }), 0);
    EXPECT_EQ(errorOf([&] { Database::repair(sound); }), 0);
}

// ---- a later format --------------------------------------------------------------------------

TEST(DbRobustness, LaterFileFormatVersionIsAnUnrecognisedFormat) {
    TempDir dir;
    const std::string original = dir.file("doc.qzd");
    makeDocument(original, 5);
    struct Case {
        int offset;  // 18: write version, 19: read version
        char value;
    };
    const Case cases[] = {{18, 3}, {18, 100}, {19, 3}, {19, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "=" + std::to_string(c.value));
        const std::string path = dir.file("later.qzd");
        fs::remove(path);
        std::string bytes = readFile(original);
        bytes[static_cast<std::size_t>(c.offset)] = c.value;
        std::ofstream(path, std::ios::binary) << bytes;
        for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly})
            EXPECT_EQ(errorOf([&] { Database::open(path, mode); }), err::UnrecognizedFormat);
        EXPECT_TRUE(readFile(path) == bytes);
    }
}

// ---- a file's bytes in memory ------------------------------------------------------------------

// The template is checked from the bytes that are then copied: the look takes no lock, so a
// second program's hold on the file does not matter, and damaged bytes are refused as a
// damaged file is.
TEST(DbRobustness, BytesInMemoryAreCheckedAsTheFileWouldBe) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path, 20);
    const std::string text = readFile(path);
    const std::vector<std::uint8_t> sound(text.begin(), text.end());
    {
        auto holder = Database::open(path);  // the document lock is held meanwhile
        auto image = Database::openImage(path, sound);
        EXPECT_TRUE(image->readOnly());
        EXPECT_EQ(errorOf([&] { image->checkIntegrity(); }), 0);
        EXPECT_EQ(image->rowCount("K1代表档距"), 20);
        EXPECT_NE(errorOf([&] {
                      auto rs = image->openRecordset("K1代表档距");
                      rs->addNew();
                      rs->setValue("编号", Value("X"));
                      rs->update();
                  }),
                  0);
    }
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
        {"cut short", [](std::vector<std::uint8_t>& b) { b.resize(b.size() / 3); }},
        {"random bytes", [](std::vector<std::uint8_t>& b) {
             for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
         }},
        {"later write version", [](std::vector<std::uint8_t>& b) { b[18] = 3; }},
        {"last page overwritten", [](std::vector<std::uint8_t>& b) {
             std::fill(b.end() - 4096, b.end(), std::uint8_t{0x5a});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = sound;
        c.damage(bytes);
        EXPECT_EQ(errorOf([&] {
                      auto image = Database::openImage(path, bytes);
                      image->checkIntegrity();
                      image->rowCount("K1代表档距");
                  }),
                  err::UnrecognizedFormat);
    }
}

// ---- letter case -----------------------------------------------------------------------------

// Replaces the unique index of "K1代表档距" by one made without a collation, as older documents have.
void makeIndexOfAnOlderDocument(const std::string& path) {
    rawExec(path,
            "DROP INDEX \"K1代表档距__编号\";"
            "CREATE UNIQUE INDEX \"K1代表档距__编号\" ON \"K1代表档距\" (\"编号\");");
}

int addRecord(Recordset& rs, int seq, const std::string& id) {
    rs.addNew();
    rs.setValue("序号", Value(seq));
    rs.setValue("编号", Value(id));
    const int e = errorOf([&] { rs.update(); });
    if (e) rs.cancelUpdate();
    return e;
}

// The rowid of the first record whose "编号" equals id exactly, 0 when none.
std::int64_t rowidOf(Database& db, const std::string& id) {
    auto rs = db.openRecordset("K1代表档距", RecordsetType::Dynaset);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->value("编号") == Value(id)) return rs->rowid();
    return 0;
}

TEST(DbRobustness, UniqueIndexAndSeekIgnoreLetterCase) {
    for (bool older : {false, true}) {
        SCOPED_TRACE(older ? "index without collation" : "index of this engine");
        TempDir dir;
        const std::string path = dir.file("doc.qzd");
        makeDocument(path, 3);  // K-1, K-2, K-3
        if (older) makeIndexOfAnOlderDocument(path);
        auto db = Database::open(path);
        auto rs = db->openRecordset("K1代表档距");

        struct Add {
            const char* id;
            int error;
        };
        const Add adds[] = {
            {"ab", 0},
            {"AB", err::DuplicateKey},
            {"aB", err::DuplicateKey},
            {"k-2", err::DuplicateKey},
            {"ab ", 0},            // a trailing blank makes another value
            {"\xC3\xA9", 0},       // é: only ASCII letters fold
            {"\xC3\x89", 0},       // É
            {"杆-1a", 0},
            {"杆-1A", err::DuplicateKey},
        };
        int seq = 10;
        for (const Add& a : adds) EXPECT_EQ(addRecord(*rs, ++seq, a.id), a.error) << a.id;
        EXPECT_EQ(db->rowCount("K1代表档距"), 3 + 5);

        // Edits: another record may not take a value that differs only in case; a record may
        // change the case of its own value.
        struct Edit {
            const char* from;
            const char* to;
            int error;
        };
        const Edit edits[] = {
            {"K-1", "AB", err::DuplicateKey},
            {"ab", "AB", 0},
            {"K-3", "k-3", 0},
        };
        rs->setIndex("");
        for (const Edit& e : edits) {
            SCOPED_TRACE(std::string(e.from) + " -> " + e.to);
            const std::int64_t id = rowidOf(*db, e.from);
            ASSERT_NE(id, 0);
            rs->requery();
            while (rs->rowid() != id) rs->moveNext();
            rs->edit();
            rs->setValue("编号", Value(e.to));
            const int got = errorOf([&] { rs->update(); });
            EXPECT_EQ(got, e.error);
            if (got) rs->cancelUpdate();
            EXPECT_EQ(rowidOf(*db, e.error ? e.from : e.to), id);
        }

        // Seek "=" finds the record whatever the case of the key.
        rs->setIndex("编号");
        struct Seek {
            const char* key;
            const char* found;  // nullptr: no match
        };
        const Seek seeks[] = {
            {"ab", "AB"}, {"Ab", "AB"}, {"K-3", "k-3"}, {"k-2", "K-2"},
            {"杆-1A", "杆-1a"}, {"\xC3\x89", "\xC3\x89"}, {"ab  ", nullptr},
        };
        for (const Seek& s : seeks) {
            rs->seek("=", {Value(s.key)});
            if (!s.found) {
                EXPECT_TRUE(rs->noMatch()) << s.key;
                continue;
            }
            ASSERT_FALSE(rs->noMatch()) << s.key;
            EXPECT_EQ(rs->value("编号"), Value(s.found)) << s.key;
        }
    }
}

TEST(DbRobustness, OlderDocumentWithCaseVariantsStillTakesOtherEdits) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path, 0);
    makeIndexOfAnOlderDocument(path);
    rawExec(path,
            "INSERT INTO \"K1代表档距\" (\"序号\", \"编号\") VALUES (1, 'ab');"
            "INSERT INTO \"K1代表档距\" (\"序号\", \"编号\") VALUES (2, 'AB');");
    auto db = Database::open(path);
    auto rs = db->openRecordset("K1代表档距");
    rs->moveLast();
    rs->edit();
    rs->setValue("计算日期", Value("note changed"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), 0);
    EXPECT_EQ(rs->value("计算日期"), Value("note changed"));
    // A save writes every field again, the key as it is stored too.
    rs->edit();
    rs->setValue("编号", Value("AB"));
    rs->setValue("计算日期", Value("saved again"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), 0);
    EXPECT_EQ(rs->value("计算日期"), Value("saved again"));
    // A change of the key still may not make it clash.
    rs->moveFirst();
    rs->edit();
    rs->setValue("编号", Value("Ab"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), err::DuplicateKey);
}

// ---- text size -------------------------------------------------------------------------------

TEST(DbRobustness, TextSizeCountsCharactersOfValidUtf8) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    auto db = Database::create(path);
    db->createTable(TableDef{"T", {FieldDef{"t", FieldType::Text, 3, true}}, {}});
    auto rs = db->openRecordset("T");
    struct Case {
        std::string text;
        int error;
    };
    const Case cases[] = {
        {"abc", 0},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 0},            // 中文字: 3 characters
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0},  // three of U+1F600
        {"abcd", err::ValueTooLong},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97x", err::ValueTooLong},
        {std::string(9, '\x80'), err::ValueTooLong},             // continuation bytes alone
        {"\xFF\xFE", err::ValueTooLong},                         // never in UTF-8
        {"a\xC0\xAF", err::ValueTooLong},                        // overlong "/"
        {"\xED\xA0\x80", err::ValueTooLong},                     // a surrogate
        {"\xF4\x90\x80\x80", err::ValueTooLong},                 // above U+10FFFF
        {"a\xE4\xB8", err::ValueTooLong},                        // cut short
        {"\xE4" "ab", err::ValueTooLong},                        // lead byte without its tail
    };
    for (const Case& c : cases) {
        rs->addNew();
        rs->setValue(0, Value(c.text));
        const int e = errorOf([&] { rs->update(); });
        EXPECT_EQ(e, c.error) << testing::PrintToString(c.text);
        if (e) rs->cancelUpdate();
    }
    EXPECT_EQ(db->rowCount("T"), 3);
}

// ---- two programs ----------------------------------------------------------------------------

// The other program: opens the document read-only and checks it, again and again, until the
// time is up. Exit code 0 when every try either passed or found the document in use (and at
// least one found it in use), 1 when a try failed otherwise, 2 when none found it in use.
[[noreturn]] void checkerProgram(const std::string& path, int goFd, std::chrono::milliseconds span) {
    char go = 0;
    if (::read(goFd, &go, 1) != 1) ::_exit(3);
    int inUse = 0, other = 0;
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        try {
            checkAsAtOpen(path);
        } catch (const DbError& e) {
            (e.number == err::FileInUse ? inUse : other)++;
        }
    }
    ::_exit(other ? 1 : inUse ? 0 : 2);
}

TEST(DbRobustness, ReadOnlyCheckOfAnotherProgramNeverFailsACommit) {
    TempDir dir;
    const std::string path = dir.file("doc.qzd");
    makeDocument(path, 3000);
    const auto span = std::chrono::milliseconds(1500);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The child is started before this program opens the document, so it inherits nothing.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFds[1]);
        checkerProgram(path, pipeFds[0], span);
    }
    ::close(pipeFds[0]);
    ASSERT_EQ(::write(pipeFds[1], "g", 1), 1);
    ::close(pipeFds[1]);

    // This program opens the document, saves a few records and closes it, again and again.
    int commits = 0, failedCommits = 0, inUse = 0, otherOpenErrors = 0, seq = 0;
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        std::unique_ptr<Database> db;
        try {
            db = Database::open(path);
        } catch (const DbError& e) {
            (e.number == err::FileInUse ? inUse : otherOpenErrors)++;
            continue;
        }
        auto rs = db->openRecordset("K1代表档距");
        for (int i = 0; i < 5; ++i) {
            try {
                db->beginTrans();
                rs->addNew();
                rs->setValue("序号", Value(++seq));
                rs->setValue("编号", Value("N-" + std::to_string(seq)));
                rs->update();
                db->commitTrans();
                ++commits;
            } catch (const DbError&) {
                ++failedCommits;
                if (db->inTransaction()) db->rollback();
            }
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a check failed otherwise than 'in use'; 2: never in use";
    EXPECT_EQ(failedCommits, 0);
    EXPECT_EQ(otherOpenErrors, 0);
    EXPECT_GT(commits, 0);
    EXPECT_EQ(Database::open(path)->rowCount("K1代表档距"), 3000 + commits);
}

}  // namespace
}  // namespace kesta::db

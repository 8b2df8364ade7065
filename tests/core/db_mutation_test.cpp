// Damaged documents: copies of a small real document with random bytes changed and random
// truncations, each opened and read through. Every failure must be a DbError; a file that
// fails to open must be left exactly as it was, and nothing may be created beside it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include <sqlite3.h>

#include "platform/db/database.h"
#include "document/document.h"
#include "platform/db/recordset.h"
#include "test_support.h"

namespace kesta::db {
namespace {

using kesta::test::TempDir;
using kesta::test::errorOf;
using kesta::test::readFile;

namespace fs = std::filesystem;

// The stream flushes and closes when it goes out of scope, so a Database::open after the call sees
// the whole content. Truncation matters because the tests reuse one path: a short copy must not
// keep the tail of a longer one.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Bare names in a sorted set, so a comparison with the expected set does not depend on the order
// in which the directory lists them.
std::set<std::string> entriesOf(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Mixes short text, memo, blob and number fields with unique, plain and absent indexes, so that
// damage can land in differently stored data.
void makeBase(const std::string& path) {
    auto db = Database::create(path);
    db->createTable(TableDef{"MARK", {FieldDef{"密码", FieldType::Text, 50, true},
                                      FieldDef{"版本", FieldType::Text, 50, true}}, {}});
    db->createTable(TableDef{"K1代表档距",
                             {FieldDef{"序号", FieldType::Long, 4, true},
                              FieldDef{"编号", FieldType::Text, 20, false},
                              FieldDef{"计算日期", FieldType::Text, 30, true},
                              FieldDef{"代表档距(m)", FieldType::Double, 8, true},
                              FieldDef{"tu", FieldType::LongBinary, 0, true}},
                             {{"序号", {"序号"}, false}, {"编号", {"编号"}, true}}});
    db->createTable(TableDef{"档距",
                             {FieldDef{"杆号", FieldType::Text, 10, true},
                              FieldDef{"档距", FieldType::Single, 4, true},
                              FieldDef{"耐张", FieldType::Boolean, 1, true},
                              FieldDef{"备注", FieldType::Memo, 0, true}},
                             {{"杆号", {"杆号"}, false}}});
    // One transaction covers all 421 rows (1 + 120 + 300), so they are committed together instead
    // of one by one.
    db->beginTrans();
    auto mark = db->openRecordset("MARK", RecordsetType::Dynaset);
    mark->addNew();
    mark->setValue(1, Value("2.0.0"));
    mark->update();
    auto rec = db->openRecordset("K1代表档距");
    for (int i = 1; i <= 120; ++i) {
        rec->addNew();
        rec->setValue("序号", Value(i));
        rec->setValue("编号", Value("K1-" + std::to_string(i)));
        // The remainder keeps the minutes at two digits: row 37 gets "10:27".
        rec->setValue("计算日期", Value("2024-05-01 10:2" + std::to_string(i % 10)));
        rec->setValue("代表档距(m)", Value(i * 12.25));
        // Rows 40, 80 and 120 get blobs of 3040, 3080 and 3120 bytes; the other rows leave "tu"
        // unset. The cast keeps the low eight bits: k = 40 in row 40 gives 320, stored as 64.
        if (i % 40 == 0) {
            Bytes blob(3000 + i);
            for (std::size_t k = 0; k < blob.size(); ++k) blob[k] = static_cast<std::uint8_t>(k * 7 + i);
            rec->setValue("tu", Value(blob));
        }
        rec->update();
    }
    auto spans = db->openRecordset("档距");
    for (int i = 0; i < 300; ++i) {
        spans->addNew();
        // Six rows share each of the 50 keys, which the non-unique index allows.
        spans->setValue(0, Value("N" + std::to_string(i % 50)));
        spans->setValue(1, Value(100.5 + i));
        spans->setValue(2, Value(i % 3 == 0));
        // The text has i % 150 letters: row 0 stores an empty string, row 147 has 147 letters and
        // row 294 has 144.
        if (i % 7 == 0) spans->setValue(3, Value(std::string(i % 150, 'x')));
        spans->update();
    }
    db->commitTrans();
}

// Reads everything the program could read: names, definitions, every value in stored order and
// in the order of each index, seeks.
void walk(Database& db) {
    for (const std::string& name : db.tableNames()) {
        TableDef def = db.tableDef(name);
        db.rowCount(name);
        auto rs = db.openRecordset(name);
        // Round 0 reads in the order the recordset opens with, round k in that of indexes[k - 1];
        // a table with two indexes is read three times.
        for (int round = 0; round <= static_cast<int>(def.indexes.size()); ++round) {
            if (round > 0) rs->setIndex(def.indexes[static_cast<std::size_t>(round - 1)].name);
            long n = 0;
            // The count bounds the loop, because a damaged file might never lead to the end. At
            // most recordCount() + 1 records are read, 121 for a count of 120.
            for (rs->moveFirst(); !rs->eof() && n <= rs->recordCount(); rs->moveNext(), ++n) {
                for (int f = 0; f < rs->fieldCount(); ++f) {
                    // The results are dropped: the calls are there to make the engine decode the
                    // stored bytes, and an error reaches the caller as an exception.
                    rs->value(f).toText();
                    rs->field(f).size();
                }
            }
            // Left out of round 0, where no index has been chosen. The number 1 is also sought in
            // text indexes, so the key's type need not match the field.
            if (round > 0) rs->seek("=", {Value(1)});
        }
    }
}

TEST(DbMutation, DamagedCopiesFailCleanly) {
    TempDir dir;
    const std::string basePath = dir.file("base.qzd");
    makeBase(basePath);
    const std::string base = readFile(basePath);
    // Well above the 8192 bytes used below, so that damage near the start and damage anywhere are
    // different cases.
    ASSERT_GT(base.size(), 20000u);
    {
        auto db = Database::open(basePath, OpenMode::ReadOnly);
        walk(*db);  // the undamaged document reads through
    }

    const std::string path = dir.file("mutated.qzd");
    const std::set<std::string> expectedEntries{"base.qzd", "mutated.qzd"};
    // A fixed seed, used through plain remainders, gives the same copies on each run, so the copy
    // number in a failure message is enough to make that copy again.
    std::mt19937 rng(20240501u);
    const int copies = 1000;
    int opened = 0, failedAtOpen = 0, failedLater = 0;
    const auto start = std::chrono::steady_clock::now();

    for (int i = 0; i < copies; ++i) {
        std::string bytes = base;
        // Kinds 0 and 1 change bytes, 2 changes bytes and then truncates, 3 only truncates.
        const int kind = static_cast<int>(rng() % 4);
        if (kind != 3) {
            // Random bytes; most in the first pages (header and schema), where damage matters most.
            const int changes = 1 + static_cast<int>(rng() % 8);
            for (int c = 0; c < changes; ++c) {
                std::size_t limit = rng() % 2 ? std::min<std::size_t>(bytes.size(), 8192) : bytes.size();
                // The right side is evaluated first, so the new byte is drawn before its position.
                // It may equal the old one, which leaves the copy unchanged there.
                bytes[rng() % limit] = static_cast<char>(rng() & 0xff);
            }
        }
        // The remainder is below the current size, so the copy always gets shorter and may become
        // empty.
        if (kind >= 2) bytes.resize(rng() % bytes.size());  // truncated
        writeFile(path, bytes);
        const OpenMode mode = i % 2 ? OpenMode::ReadOnly : OpenMode::ReadWrite;

        // Declared outside the try block so that the open database lives on into the reading step.
        std::unique_ptr<Database> db;
        try {
            db = Database::open(path, mode);
        } catch (const DbError& e) {
            ++failedAtOpen;
            EXPECT_NE(e.number, 0);
            EXPECT_EQ(readFile(path), bytes) << "copy " << i << " was changed by a failed open";
            EXPECT_EQ(entriesOf(dir.path()), expectedEntries) << "copy " << i;
            continue;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "copy " << i << ": not a DbError at open: " << e.what();
            continue;
        }
        ++opened;
        try {
            walk(*db);
        } catch (const DbError&) {
            // Not a test failure: damage deep in the file may come to light only when its page is
            // read.
            ++failedLater;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "copy " << i << ": not a DbError: " << e.what();
        }
        // Closed before the directory is read, so that a journal found there is one that outlived
        // the connection.
        db.reset();
        EXPECT_EQ(entriesOf(dir.path()).count("mutated.qzd-journal"), 0u) << "copy " << i;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("opened", opened);
    RecordProperty("failed_at_open", failedAtOpen);
    RecordProperty("failed_later", failedLater);
    // Both ways of failing were met, and the run stays quick.
    EXPECT_GT(failedAtOpen, 100);
    EXPECT_GT(opened, 100);
    EXPECT_LT(seconds, 60.0);
    std::cout << "opened " << opened << ", failed at open " << failedAtOpen << ", failed later "
              << failedLater << ", " << seconds << " s\n";
}

// What a plain connection's full check says of the file.
std::string fullCheckOf(const std::string& path) {
    // The result starts as the answer for a failed open. SQLite can hand back a handle even then,
    // so the close below runs in both cases.
    sqlite3* h = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // A whole file yields the single row "ok"; otherwise the first row names a problem. The
        // text is copied into the string before finalize frees it.
        if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            result = sqlite3_errmsg(h);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return result;
}

// Whole pages of a real document copied over others or swapped with them: the damage of a
// disk or a copy that put pages in the wrong place. A copy that passes the check the program
// makes before it uses a document must be whole by the full check; every failure is a
// DbError and leaves the file as it was.
TEST(DbMutation, PageCopiesAndSwapsAreRefusedOrWhole) {
    TempDir dir;
    const std::string basePath = dir.file("base.qzd");
    makeBase(basePath);
    const std::string base = readFile(basePath);
    constexpr std::size_t Page = 4096;
    ASSERT_EQ(base.size() % Page, 0u);
    const std::size_t pages = base.size() / Page;
    ASSERT_GT(pages, 8u);

    const std::string path = dir.file("mutated.qzd");
    const std::set<std::string> expectedEntries{"base.qzd", "mutated.qzd"};
    std::mt19937 rng(20261216u);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 600; ++i) {
        std::string bytes = base;
        const int operations = 1 + static_cast<int>(rng() % 3);
        for (int o = 0; o < operations; ++o) {
            const std::size_t from = rng() % pages, to = rng() % pages;
            // Nothing to move. If this happens in all operations, the copy equals the base and
            // should be accepted.
            if (from == to) continue;
            if (rng() % 2) {
                // The source is the untouched base, so a page changed by an earlier operation is
                // not spread further.
                bytes.replace(to * Page, Page, base, from * Page, Page);  // a copy
            } else {
                // The first page is saved before it is overwritten. With from = 2 and to = 5, page
                // 5 goes to offset 8192 and the saved page to 20480.
                std::string a = bytes.substr(from * Page, Page);
                bytes.replace(from * Page, Page, bytes, to * Page, Page);
                bytes.replace(to * Page, Page, a);  // a swap
            }
        }
        writeFile(path, bytes);
        try {
            auto db = Database::open(path, OpenMode::ReadOnly);
            document::checkIntegrity(*db);
            document::readMark(*db);
            ++accepted;
            // A handler of its own, because a DbError from reading would otherwise reach the outer
            // one and count an accepted copy as refused too.
            try {
                walk(*db);
            } catch (const DbError&) {
            }
            db.reset();
            EXPECT_EQ(fullCheckOf(path), "ok") << "copy " << i << " was taken though damaged";
        } catch (const DbError& e) {
            ++refused;
            EXPECT_NE(e.number, 0);
            // Unwinding has already destroyed the database here, so the bytes are compared after
            // its close.
            EXPECT_EQ(readFile(path), bytes) << "copy " << i << " was changed by a failed open";
        } catch (const std::exception& e) {
            ADD_FAILURE() << "copy " << i << ": not a DbError: " << e.what();
        }
        EXPECT_EQ(entriesOf(dir.path()), expectedEntries) << "copy " << i;
    }
    RecordProperty("accepted", accepted);
    RecordProperty("refused", refused);
    // Guards against a run in which the damage hardly ever mattered; the accepted copies have no
    // such minimum.
    EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace kesta::db

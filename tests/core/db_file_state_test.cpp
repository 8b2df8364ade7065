// What identifies a state of a document file (size, modification time, the header's change
// counter, a journal beside it) and when a close counts as clean.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/db/database.h"
#include "platform/db/file_state.h"
#include "platform/db/recordset.h"
#include "test_support.h"

namespace kesta::db {
namespace {

using kesta::test::TempDir;
using kesta::test::errorOf;

// A document with one table of rows rows of 200 characters.
void makeFile(const std::string& path, int rows) {
    auto db = Database::create(path);
    db->createTable(TableDef{"档距", {FieldDef{"说明", FieldType::Memo, 0, true}}, {}});
    // One transaction around the loop makes all the rows a single commit, so the change counter
    // does not rise once per row.
    db->beginTrans();
    auto rs = db->openRecordset("档距");
    for (int i = 0; i < rows; ++i) {
        rs->addNew();
        // The letter repeats every 26 rows: row 0 is all 'a', row 25 all 'z', row 26 all 'a'
        // again.
        rs->setValue(0, Value(std::string(200, static_cast<char>('a' + i % 26))));
        rs->update();
    }
    db->commitTrans();
}

// Overwrites bytes in place behind SQLite's back, without truncating the file. A failed ASSERT
// returns from this helper only; the calling test runs on.
void writeAt(const std::string& path, off_t offset, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

void setModified(const std::string& path, time_t seconds, long nanoseconds) {
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(DbFileState, ReadsSizeTimeCounterAndJournal) {
    TempDir dir;
    const std::string path = dir.file("a.qzd");
    makeFile(path, 3);
    // SQLite keeps the file change counter as four big-endian bytes at offset 24 of the header.
    writeAt(path, 24, std::string("\x01\x02\x03\x04", 4));
    // Has to follow the last write to the file, since a later write would replace this time with
    // the current one.
    setModified(path, 1700000000, 123456789);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);

    const auto state = fileState(path);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->changeCounter, 0x01020304u);  // big-endian: 16909060
    EXPECT_EQ(state->modifiedNs, 1700000000123456789LL);
    EXPECT_EQ(state->size, static_cast<std::int64_t>(st.st_size));
    EXPECT_FALSE(state->journalBeside);

    // The temporary stream is closed at the end of the statement, so the journal is on disk before
    // the next check.
    std::ofstream(path + "-journal") << "x";
    EXPECT_TRUE(fileState(path)->journalBeside);

    // No state for what is no SQLite file, nor for a missing one.
    const std::string text = dir.file("text.qzd");
    // As long as SQLite's 100-byte header, so the file is refused for its content and not for
    // being too short.
    std::ofstream(text) << std::string(100, 'x');
    EXPECT_FALSE(fileState(text));
    EXPECT_FALSE(fileState(dir.file("missing.qzd")));
}

// Every committed write raises the counter by one: what lets a change that keeps size and time
// be seen.
TEST(DbFileState, EachCommittedWriteRaisesTheCounter) {
    TempDir dir;
    const std::string path = dir.file("a.qzd");
    makeFile(path, 3);
    const std::uint32_t before = fileState(path)->changeCounter;
    auto db = Database::open(path);
    // No transaction is open here, so each update commits by itself and two passes give before +
    // 2.
    for (int i = 0; i < 2; ++i) {
        auto rs = db->openRecordset("档距");
        rs->addNew();
        rs->setValue(0, Value("b"));
        rs->update();
    }
    EXPECT_EQ(fileState(path)->changeCounter, before + 2);
}

TEST(DbFileState, StateAtOpenIsTakenBeforeAJournalIsRolledBack) {
    TempDir dir;
    const std::string path = dir.file("a.qzd");
    makeFile(path, 3);
    std::ofstream(path + "-journal") << std::string(600, '\0');
    auto db = Database::open(path, OpenMode::ReadOnly);
    ASSERT_TRUE(stateAtOpen(*db));
    EXPECT_TRUE(stateAtOpen(*db)->journalBeside);
}

enum class Session { Writes, TransactionPending, DamagedPageMet };

// clean says whether closeCleanly is expected to return a state for that session.
struct CloseCase {
    const char* name;
    Session session;
    bool clean;
};

const CloseCase CloseCases[] = {
    {"CommittedWrites", Session::Writes, true},
    {"TransactionPending", Session::TransactionPending, false},
    {"DamagedPageMet", Session::DamagedPageMet, false},
};

class DbCloseCleanly : public ::testing::TestWithParam<CloseCase> {};

TEST_P(DbCloseCleanly, GivesTheStateOnlyAfterASoundSession) {
    const CloseCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("a.qzd");
    // 200 rows of 200 characters are 40000 bytes of text, so the table surely reaches past the
    // first 4096 bytes, which the damage case relies on.
    makeFile(path, 200);
    if (c.session == Session::DamagedPageMet) {
        // Every page after the schema's is overwritten: reading the table meets the damage.
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The length is the size less 4096, so the file keeps its size and its first page, with
        // header and schema, stays intact. Damaging it before the open keeps good pages out of the
        // connection's cache.
        writeAt(path, 4096, std::string(static_cast<std::size_t>(st.st_size) - 4096, '\xff'));
    }
    auto db = Database::open(path);
    if (c.session == Session::DamagedPageMet) {
        // The recordset lives inside the lambda, so it is gone before the close below.
        EXPECT_NE(errorOf([&] {
                      auto rs = db->openRecordset("档距");
                      for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->value(0);
                  }),
                  0);
    } else {
        // Nothing commits or rolls back this transaction, so closeCleanly meets it still pending.
        if (c.session == Session::TransactionPending) db->beginTrans();
        auto rs = db->openRecordset("档距");
        rs->addNew();
        rs->setValue(0, Value("b"));
        rs->update();
    }
    const auto state = closeCleanly(*db);
    // The database must end up closed in every case, even when no state is returned.
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(state.has_value(), c.clean);
    if (c.clean) {
        // Read again after the close, so the returned state must match the file as it was finally
        // left on disk.
        EXPECT_EQ(state, fileState(path));
    }
}

// The case name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sessions, DbCloseCleanly, ::testing::ValuesIn(CloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kesta::db

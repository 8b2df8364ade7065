// The full check before use runs in a child program: the document opens only on that child's
// verdict "sound", read strictly; a checker that cannot start, hangs, crashes, fails or says
// anything else is a failed check. The path reaches the checker as its argument, never through
// a shell.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <thread>

#include "core/test_support.h"
#include "platform/db/child_program.h"
#include "support/child_process.h"
#include "platform/db/file_state.h"
#include "platform/db/integrity_check.h"
#include "test_paths.h"

namespace kesta::test {
namespace {

using db::IntegrityCheckProgram;
using db::IntegrityCheckTimeLimitMs;

// The checker and its time limit set for one test.
class CheckerFor {
public:
    CheckerFor(const std::string& program, int limitMs)
        : savedProgram_(IntegrityCheckProgram), savedLimit_(IntegrityCheckTimeLimitMs) {
        IntegrityCheckProgram = program;
        IntegrityCheckTimeLimitMs = limitMs;
    }
    ~CheckerFor() {
        IntegrityCheckProgram = savedProgram_;
        IntegrityCheckTimeLimitMs = savedLimit_;
    }

private:
    std::string savedProgram_;
    int savedLimit_;
};

// A stand-in checker: a shell script of the given body in dir.
std::string standIn(const TempDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.file(name);
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0700);
    return path;
}

constexpr const char* NotCompleted = "此文件的检查未能完成。";

// A copy of the template in dir whose last pages are overwritten.
std::string damagedCopy(const TempDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    std::string bytes = readFile(KESTA_TEMPLATE_PATH);
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    EXPECT_GT(bytes.size(), 40 * pageSize);
    for (std::size_t i = bytes.size() - 8 * pageSize; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A copy of the template in dir whose schema reads as sound while an index lacks the rows of its
// table: only the full check finds it.
std::string indexDamagedCopy(const TempDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    std::filesystem::copy_file(KESTA_TEMPLATE_PATH, path);
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &h), SQLITE_OK);
    const char* sql =
        "CREATE TABLE t(a); CREATE INDEX ti ON t(a); CREATE TABLE u(a); CREATE INDEX ui ON u(a);"
        "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 300) INSERT INTO t SELECT i FROM r;"
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = 'ui') WHERE name = 'ti';";
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
    return path;
}

TEST(DbIntegrityCheck, OpensOnlyOnTheCheckersVerdictSound) {
    struct Case {
        const char* name;
        const char* body;  // of the stand-in; empty: no program at all
        int error;         // of the open; 0: it opens
        const char* said = nullptr;  // the error's description, where the check says it
    };
    const Case cases[] = {
        {"sound", "printf 'sound\\n'", 0},
        {"damaged", "printf 'damaged\\n'", 3343},
        {"inUse", "printf 'in-use\\n'", 3356},
        {"outOfMemory", "printf 'out-of-memory\\n'", 3001},
        {"unreadable", "printf 'unreadable\\n'", 3051},
        {"noProgram", "", 3001},
        {"replaced", "printf 'replaced\\n'", 3001, "打开期间此文件已被另一个文件替换。"},
        // No verdict: the check could not be completed, which is not a damaged file.
        {"noLineEnd", "printf 'sound'", 3001, NotCompleted},
        {"twoVerdicts", "printf 'sound\\nsound\\n'", 3001, NotCompleted},
        {"otherWord", "printf 'Sound\\n'", 3001, NotCompleted},
        {"spaceBefore", "printf ' sound\\n'", 3001, NotCompleted},
        {"nothing", "exit 0", 3001, NotCompleted},
        {"failedAfterSound", "printf 'sound\\n'; exit 1", 3001, NotCompleted},
        {"killed", "kill -9 $$", 3001, NotCompleted},
        {"killedAfterSound", "printf 'sound\\n'; kill -9 $$", 3001, NotCompleted},
        {"longAnswer", "yes sound | head -c 100000", 3001, NotCompleted},
        {"hangs", "sleep 30", 3001},
        {"hangsAfterSound", "printf 'sound\\n'; exec >&-; sleep 30", 3001},
    };
    TempDir dir;
    FileCopy doc(KESTA_TEMPLATE_PATH);
    for (const Case& c : cases) {
        const std::string program =
            *c.body ? standIn(dir, c.name, c.body) : dir.file(std::string(c.name) + "-missing");
        CheckerFor checker(program, 1500);
        const auto started = std::chrono::steady_clock::now();
        int error = -1;
        bool open = false;
        std::string said;
        try {
            auto d = db::openAfterFullCheck(doc.path(), db::OpenMode::ReadWrite, {});
            open = d && d->isOpen();
            error = 0;
        } catch (const db::DbError& e) {
            error = e.number;
            said = e.description;
        }
        EXPECT_EQ(error, c.error) << c.name;
        if (c.said) {
            EXPECT_EQ(said, c.said) << c.name;
        }
        EXPECT_EQ(open, c.error == 0) << c.name;
        // Within the time limit and a little.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.name;
    }
    // Not one stand-in left running: the next open takes the document at once.
    CheckerFor checker(standIn(dir, "last", "printf 'sound\\n'"), 1500);
    EXPECT_EQ(errorOf([&] { db::openAfterFullCheck(doc.path(), db::OpenMode::ReadWrite, {}); }), 0);
}

// The program's own checker finds the template sound and a damaged copy damaged, with a path
// that a shell would read as commands.
TEST(DbIntegrityCheck, TheCheckerTakesThePathAsItIs) {
    TempDir dir;
    const std::string sound = dir.file("a b'$(touch x)\";touch y.qzd");
    std::filesystem::copy_file(KESTA_TEMPLATE_PATH, sound);
    const std::string damaged = damagedCopy(dir, "-damaged `touch z`.qzd");
    const std::uint64_t checks = db::integrityChecksMade();
    EXPECT_EQ(errorOf([&] { db::openAfterFullCheck(sound, db::OpenMode::ReadWrite, {}); }), 0);
    EXPECT_EQ(errorOf([&] { db::openAfterFullCheck(sound, db::OpenMode::ReadOnly, {}); }), 0);
    EXPECT_EQ(errorOf([&] { db::openAfterFullCheck(damaged, db::OpenMode::ReadWrite, {}); }), 3343);
    EXPECT_EQ(db::integrityChecksMade() - checks, 3u);
    for (const char* name : {"x", "y.qzd", "z"}) EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
}

// A stop ends the wait at once and kills the checker.
TEST(DbIntegrityCheck, AStopKillsTheChecker) {
    TempDir dir;
    FileCopy doc(KESTA_TEMPLATE_PATH);
    const std::string mark = dir.file("still-running");
    CheckerFor checker(standIn(dir, "slow", "sleep 1; touch '" + mark + "'; printf 'sound\\n'"), 60000);
    int calls = 0;
    EXPECT_EQ(errorOf([&] {
                  db::openAfterFullCheck(doc.path(), db::OpenMode::ReadWrite, [&] { return ++calls < 3; });
              }),
              3059);
    EXPECT_EQ(calls, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(std::filesystem::exists(mark));
}

}  // namespace
}  // namespace kesta::test

namespace kesta::test {
namespace {

// What is checked is the file the open holds: a file moved over its path after the connection
// opened it (here by the checker's stand-in, just before the real checker starts) is refused,
// whether it is sound or not; nothing moved, the verdict is the held file's own.
TEST(DbIntegrityCheck, TheFileCheckedIsTheFileHeld) {
    struct Case {
        const char* name;
        bool heldDamaged;
        const char* movedOver;  // "sound", "damaged" or nothing
        db::OpenMode mode;
        int error;
    };
    const Case cases[] = {
        {"soundHeld", false, nullptr, db::OpenMode::ReadWrite, 0},
        {"damagedHeld", true, nullptr, db::OpenMode::ReadWrite, 3343},
        {"soundOverDamaged", true, "sound", db::OpenMode::ReadWrite, 3001},
        {"soundOverDamagedReadOnly", true, "sound", db::OpenMode::ReadOnly, 3001},
        {"damagedOverSound", false, "damaged", db::OpenMode::ReadWrite, 3001},
    };
    const std::string real = db::programBeside("kesta_document_check");
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("doc.qzd");
        if (c.heldDamaged)
            std::filesystem::rename(indexDamagedCopy(dir, "held"), path);
        else
            std::filesystem::copy_file(KESTA_TEMPLATE_PATH, path);
        std::string body;
        if (c.movedOver) {
            const std::string other = dir.file("other");
            if (std::string(c.movedOver) == "damaged")
                indexDamagedCopy(dir, "other");
            else
                std::filesystem::copy_file(KESTA_TEMPLATE_PATH, other);
            body = "mv '" + other + "' \"$1\"\n";
        }
        CheckerFor checker(standIn(dir, "checker", body + "exec '" + real + "' \"$@\""), 20000);
        bool open = false;
        int error = 0;
        std::string said;
        try {
            auto d = db::openAfterFullCheck(path, c.mode, {});
            open = d && d->isOpen();
        } catch (const db::DbError& e) {
            error = e.number;
            said = e.description;
        }
        EXPECT_EQ(error, c.error) << c.name << " " << said;
        EXPECT_EQ(open, c.error == 0) << c.name;
    }
}

// Opened once more by its path, the file checked is taken only when the path still leads to it.
TEST(DbIntegrityCheck, OpenedAgainOnlyWhenTheSameFile) {
    struct Case {
        const char* name;
        bool replaced;
        int error;
    };
    const Case cases[] = {{"same", false, 0}, {"replaced", true, 3001}};
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("doc.qzd");
        std::filesystem::copy_file(KESTA_TEMPLATE_PATH, path);
        auto checked = db::Database::open(path, db::OpenMode::ReadOnly);
        if (c.replaced) {
            std::filesystem::copy_file(KESTA_TEMPLATE_PATH, dir.file("copy"));
            std::filesystem::rename(dir.file("copy"), path);
        }
        bool open = false;
        EXPECT_EQ(errorOf([&] {
                      auto d = db::openSameFile(*checked, db::OpenMode::ReadWrite, {});
                      open = d && d->isOpen() && !d->readOnly();
                  }),
                  c.error)
            << c.name;
        EXPECT_EQ(open, c.error == 0) << c.name;
    }
}

// The check before the rewrite at exit is made by the checker, as at an open: its verdict
// decides, and a file it does not find sound is left as it is.
TEST(DbIntegrityCheck, TheRepairIsCheckedByTheChecker) {
    struct Case {
        const char* name;
        const char* verdict;
        int error;
    };
    const Case cases[] = {{"sound", "sound", 0}, {"damaged", "damaged", 3343}, {"killed", nullptr, 3001}};
    for (const Case& c : cases) {
        TempDir dir;
        FileCopy doc(KESTA_TEMPLATE_PATH);
        const std::string before = readFile(doc.path());
        CheckerFor checker(
            standIn(dir, c.name, c.verdict ? std::string("printf '") + c.verdict + "\\n'" : "kill -9 $$"), 5000);
        EXPECT_EQ(errorOf([&] { db::repairCleanly(doc.path()); }), c.error) << c.name;
        if (c.error) {
            EXPECT_EQ(readFile(doc.path()), before) << c.name;
        }
    }
}

// Whether the process pid has ended (gone, or a zombie nobody reaps).
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    if (text.empty()) return true;
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && (text[close + 2] == 'Z' || text[close + 2] == 'X');
}

// The children of the process pid.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        if (parent == pid) found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

// A checker ends with the program that started it: here it waits for a FIFO that nobody
// writes, and the program is killed.
TEST(DbIntegrityCheck, TheCheckerEndsWithTheProgram) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ChildProcess program({KESTA_FAULT_CHILD, "check", fifo, KESTA_TEMPLATE_PATH});
    ASSERT_EQ(program.readLine(), "ready");
    std::vector<pid_t> checkers;
    for (int i = 0; i < 500 && checkers.empty(); ++i) {
        checkers = childrenOf(program.pid());
        if (checkers.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(checkers.size(), 1u);
    const pid_t checker = checkers[0];
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_FALSE(ended(checker));  // it waits for the FIFO
    program.kill();
    program.wait();
    bool gone = false;
    for (int i = 0; i < 300 && !gone; ++i) {
        gone = ended(checker);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    if (!gone) ::kill(checker, SIGKILL);
}

// A child that does not end by itself is killed once the wait for it has lasted its time.
TEST(DbIntegrityCheck, TheWaitForAChildIsBounded) {
    const int saved = db::ChildEndWaitMs;
    db::ChildEndWaitMs = 200;
    std::string program = "/bin/sh";
    char* argv[] = {program.data(), const_cast<char*>("-c"), const_cast<char*>("exec sleep 30"), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(db::spawnProgram(program, argv, nullptr, pid), 0);
    const auto started = std::chrono::steady_clock::now();
    db::ChildReaper reap{pid};
    reap.wait();
    db::ChildEndWaitMs = saved;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(reap.done);
    EXPECT_TRUE(WIFSIGNALED(reap.status));
    EXPECT_TRUE(ended(pid));
}

}  // namespace
}  // namespace kesta::test

// The full check before use runs in a child program: the document opens only on that child's
// verdict "sound", read strictly; a checker that cannot start, hangs, crashes, fails or says
// anything else is a failed check. The path reaches the checker as its argument, never through
// a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/test_support.h"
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

TEST(DbIntegrityCheck, OpensOnlyOnTheCheckersVerdictSound) {
    struct Case {
        const char* name;
        const char* body;  // of the stand-in; empty: no program at all
        int error;         // of the open; 0: it opens
    };
    const Case cases[] = {
        {"sound", "printf 'sound\\n'", 0},
        {"damaged", "printf 'damaged\\n'", 3343},
        {"inUse", "printf 'in-use\\n'", 3356},
        {"outOfMemory", "printf 'out-of-memory\\n'", 3001},
        {"unreadable", "printf 'unreadable\\n'", 3051},
        {"noProgram", "", 3001},
        {"noLineEnd", "printf 'sound'", 3343},
        {"twoVerdicts", "printf 'sound\\nsound\\n'", 3343},
        {"otherWord", "printf 'Sound\\n'", 3343},
        {"spaceBefore", "printf ' sound\\n'", 3343},
        {"nothing", "exit 0", 3343},
        {"failedAfterSound", "printf 'sound\\n'; exit 1", 3343},
        {"killedAfterSound", "printf 'sound\\n'; kill -9 $$", 3343},
        {"longAnswer", "yes sound | head -c 100000", 3343},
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
        error = errorOf([&] {
            auto d = db::openAfterFullCheck(doc.path(), db::OpenMode::ReadWrite, {});
            open = d && d->isOpen();
        });
        EXPECT_EQ(error, c.error) << c.name;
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
    const std::string damaged = dir.file("-damaged `touch z`.qzd");
    std::filesystem::copy_file(KESTA_TEMPLATE_PATH, damaged);
    {
        // Its last pages overwritten.
        std::string bytes = readFile(damaged);
        const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
        ASSERT_GT(bytes.size(), 40 * pageSize);
        for (std::size_t i = bytes.size() - 8 * pageSize; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a);
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    }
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

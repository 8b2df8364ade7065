// Another program killed in the middle of its work on a document: while it saves records with
// their attached tables, while it repairs the document at exit, and while it empties a work
// table as a closing window does. After every kill the program's own open takes the document
// without a message, with every record the killed program had committed, each with its whole
// attached table, and no record or attached table without the other; a work table that was
// being emptied holds all its rows or none.
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "shell_fixture.h"
#include "support/child_process.h"
#include "support/fault_saves.h"
#include "test_paths.h"

namespace kesta::test {
namespace {

const std::string ChildPath = KESTA_FAULT_CHILD;

// The committed sequence numbers among the lines of the child.
// Whether no process holds the document: neither its lock nor any of the database's own locks
// (a child program the killed one started, a check, ends with it). Looks only; changes nothing.
bool heldByNoOne(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return true;
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (free) ::flock(fd, LOCK_UN);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0x40000000;  // the database's lock bytes
    probe.l_len = 512;
    free = free && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
    ::close(fd);
    return free;
}

void collectCommitted(const std::vector<std::string>& lines, std::set<long>& committed) {
    for (const std::string& line : lines)
        if (line.rfind("committed ", 0) == 0) committed.insert(std::stol(line.substr(10)));
}

struct KillRun {
    const char* mode;  // the child's work
    unsigned seed;
    int kills;          // at least this many kills ...
    int journalsWanted;  // ... and more until this many of them left the work's journal behind
    int longestWaitUs;  // the kill comes a random 0 .. this long after the child is ready
};

// Where the kills stop even if too few of them fell inside the work.
constexpr int MostKills = 300;
// The widest window the kills are drawn from.
constexpr unsigned MostWaitUs = 3000000;

void PrintTo(const KillRun& r, std::ostream* os) { *os << r.mode << " seed " << r.seed; }

class FaultKillTest : public ShellTest, public ::testing::WithParamInterface<KillRun> {
protected:
    // Opens the document through the main window and checks what it holds, then closes it.
    void openAndCheck(const QString& doc, const std::set<long>& committed, int kill, bool emptying) {
        dialogs->messages.clear();
        window->OpenDocument(doc);
        ASSERT_TRUE(dialogs->messages.empty())
            << "kill " << kill << ": " << dialogs->messages[0].text.toStdString();
        ASSERT_TRUE(state->DocumentOpen) << "kill " << kill;
        const std::vector<std::string> problems = emptying ? fault::emptyingProblemsOf(*state->DocumentDatabase)
                                                           : fault::problemsOf(*state->DocumentDatabase, committed);
        for (const std::string& p : problems) ADD_FAILURE() << "kill " << kill << ": " << p;
        window->mnuClose_Click();
        ASSERT_FALSE(state->DocumentOpen);
    }
};

TEST_P(FaultKillTest, EveryCommittedRecordSurvivesAKill) {
    const KillRun run = GetParam();
    const QString doc = makeDocument();
    const std::string path = doc.toStdString();
    const bool emptying = std::string(run.mode) == "empty";
    std::set<long> committed;
    int emptied = 0;
    if (std::string(run.mode) == "repair") {
        // A document with records to rewrite.
        auto d = db::Database::open(path);
        fault::fillWorkTable(*d);
        for (int i = 0; i < 40; ++i) committed.insert(fault::saveRecord(*d, "R-"));
    }
    start();
    std::mt19937 rng(run.seed);
    int journals = 0;
    int kill = 0;
    // The kills must fall inside the work, not only in its first moments: on a loaded machine one
    // unit of work (a save, a repair) takes longer, so the window widens while kills keep coming
    // before the first unit was done.
    unsigned longestWaitUs = static_cast<unsigned>(run.longestWaitUs);
    for (; (kill < run.kills || journals < run.journalsWanted) && kill < MostKills; ++kill) {
        std::vector<std::string> args = {ChildPath, run.mode, path};
        if (std::string(run.mode) == "save") args.push_back("K" + std::to_string(kill) + "-");
        ChildProcess child(args);
        const auto first = child.readLine();
        ASSERT_TRUE(first && *first == "ready") << "kill " << kill << ": " << first.value_or("no line");
        // Somewhere in the work: its start-up is over, the moment is random.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % longestWaitUs));
        child.kill();
        child.wait();
        // What the killed program started ends with it, as soon as the system has told it: the
        // document is free again within moments, before the user could open it again.
        const auto killedAt = std::chrono::steady_clock::now();
        while (!heldByNoOne(path) && std::chrono::steady_clock::now() - killedAt < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(heldByNoOne(path)) << "kill " << kill << ": the document is still held 5 s after the kill";
        const std::vector<std::string> lines = child.remainingLines();
        for (const std::string& line : lines)
            ASSERT_NE(line.rfind("error", 0), 0u) << "kill " << kill << ": the child failed: " << line;
        collectCommitted(lines, committed);
        emptied += static_cast<int>(std::count(lines.begin(), lines.end(), "emptied"));
        const bool workDone = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("committed ", 0) == 0 || l == "repaired" || l == "emptied";
        });
        if (!workDone && longestWaitUs < MostWaitUs) longestWaitUs = longestWaitUs * 3 / 2;
        if (QFileInfo::exists(doc + "-journal")) ++journals;
        openAndCheck(doc, committed, kill, emptying);
        if (HasFatalFailure()) return;
    }
    RecordProperty("kills", kill);
    RecordProperty("journals_left", journals);
    // Enough kills fell inside the work to leave its journal behind.
    EXPECT_GE(journals, run.journalsWanted);
    if (emptying)
        EXPECT_GT(emptied, 0);
    else
        EXPECT_FALSE(committed.empty());
}

INSTANTIATE_TEST_SUITE_P(Kills, FaultKillTest,
                         ::testing::Values(KillRun{"save", 101, 55, 10, 20000}, KillRun{"save", 202, 55, 10, 20000},
                                           KillRun{"save", 303, 55, 10, 20000}, KillRun{"save", 404, 55, 10, 20000},
                                           // a repair takes some tens of milliseconds, its rewrite
                                           // of the file a few of them
                                           KillRun{"repair", 505, 20, 8, 80000},
                                           KillRun{"repair", 606, 20, 8, 80000},
                                           // a fill and an emptying of 100 rows take a few
                                           // milliseconds each
                                           KillRun{"empty", 707, 40, 8, 20000},
                                           KillRun{"empty", 808, 40, 8, 20000}),
                         [](const ::testing::TestParamInfo<KillRun>& info) {
                             return std::string(info.param.mode) + "_" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace kesta::test

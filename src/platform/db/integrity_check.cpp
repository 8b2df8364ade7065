/*
 * Finds out whether a document file is sound by running SQLite's own check in a child process and
 * carrying the result back over a pipe as one word. IntegrityCheckChild starts the program in its
 * constructor and hands the child over to finish(), which can collect it once. checkFileHere does
 * the checking: it first proves that its connection and the held descriptor are of one file, then
 * passes the connection to checkConnection. The Words table translates in both directions. A
 * breakdown of the exchange is thrown as an error and is kept apart from the verdicts, which
 * verdictError maps to errors of their own.
 */
#include "platform/db/integrity_check.h"
#include "platform/db/journal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/db/child_program.h"
#include "platform/db/file_state.h"
#include "platform/db/statement.h"

namespace kesta::db {

// Ten minutes. finish() reads it and counts from started_, so a value set after the child was
// started still applies.
int IntegrityCheckTimeLimitMs = 600000;
std::string IntegrityCheckProgram;

namespace {

struct Word {
    CheckVerdict verdict;
    std::string_view word;
};
// verdictWord and verdictOfWord both search this table, so a new verdict needs its row here:
// without one, verdictWord gives an empty word and finish() has nothing to match.
constexpr Word Words[] = {
    {CheckVerdict::Sound, "sound"},           {CheckVerdict::Damaged, "damaged"},
    {CheckVerdict::InUse, "in-use"},          {CheckVerdict::OutOfMemory, "out-of-memory"},
    {CheckVerdict::Unreadable, "unreadable"},  {CheckVerdict::Replaced, "replaced"},
};
// Longer than any verdict and its line end: a child that writes more says no verdict.
constexpr std::size_t MaxAnswer = 32;
// The longest poll in finish() when there is a keepGoing to ask; without one the poll lasts for
// all the time left.
constexpr int PollMs = 10;

// Refused, as a file the check has not found sound, but not called damaged.
DbError noVerdict(const std::string& path) { return detail::makeError(err::Operation, path, "此文件的检查未能完成。"); }
DbError notMade(const std::string& program, const std::string& why) {
    return detail::makeError(err::Operation, program, why);
}

// Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY. A code that speaks of neither locks nor memory counts as damage,
// and so does SQLITE_ROW, which checkConnection passes on when the check returned a description of
// a fault.
CheckVerdict verdictOfCode(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return CheckVerdict::InUse;
    if (primary == SQLITE_NOMEM) return CheckVerdict::OutOfMemory;
    return CheckVerdict::Damaged;
}

}  // namespace

namespace detail {

CheckVerdict checkConnection(sqlite3* handle) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(handle, "PRAGMA integrity_check(1)", -1, &st, nullptr);
    bool ok = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        // The text belongs to the statement, so it is compared before the finalize below. A sound
        // file gives the single row "ok"; with a limit of 1, a faulty one gives its first fault
        // instead.
        const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
        ok = text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
    }
    sqlite3_finalize(st);
    return ok ? CheckVerdict::Sound : verdictOfCode(rc);
}

// Sound is listed only to complete the switch; together with Damaged it ends in the error for an
// unrecognized format, so a caller has to sort out Sound beforehand.
DbError verdictError(CheckVerdict verdict, const std::string& path) {
    switch (verdict) {
    case CheckVerdict::InUse: return makeError(err::FileInUse, path);
    case CheckVerdict::OutOfMemory: return makeError(err::Operation, path, "内存不足。");
    case CheckVerdict::Unreadable: return makeError(err::NoPermission, path);
    case CheckVerdict::Replaced: return makeError(err::Operation, path, "打开期间此文件已被另一个文件替换。");
    case CheckVerdict::Sound:
    case CheckVerdict::Damaged: break;
    }
    return makeError(err::UnrecognizedFormat, path);
}

}  // namespace detail

CheckVerdict checkFileHere(const std::string& path, int heldFd) {
    struct stat held {};
    if (::fstat(heldFd, &held) != 0) return CheckVerdict::Unreadable;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(detail::sqlitePathOf(path).c_str(), &handle, SQLITE_OPEN_READONLY, detail::documentVfs());
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when the open fails, and it has to be closed;
        // closing a null one does nothing.
        sqlite3_close(handle);
        return (rc & 0xff) == SQLITE_NOMEM ? CheckVerdict::OutOfMemory : CheckVerdict::Unreadable;
    }
    // The connection has the file open from here on: it is the held one when the path leads to
    // both.
    auto pathLeadsToHeld = [&] {
        struct stat now {};
        return ::stat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino;
    };
    int moved = 0;
    // The path is compared with the held file before and after asking SQLite whether its own file
    // has moved. One comparison would not do: the path could lead to another file while SQLite
    // opened it and be put back before the stat.
    const bool same = pathLeadsToHeld() &&
                      sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
                      !moved && pathLeadsToHeld();
    if (!same) {
        sqlite3_close(handle);
        return CheckVerdict::Replaced;
    }
    // Has to come before the first statement, since that is what makes SQLite read the schema
    // stored in the file.
    detail::applySafetySwitches(handle);
    CheckVerdict verdict = CheckVerdict::Sound;
    for (const char* sql : {"PRAGMA trusted_schema=OFF", "PRAGMA cell_size_check=ON"}) {
        rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
        // A failed switch is remembered and the check is then skipped, so no file is called sound
        // by a connection lacking one of these settings. A later success does not erase an earlier
        // failure.
        if (rc != SQLITE_OK) verdict = verdictOfCode(rc);
    }
    if (verdict == CheckVerdict::Sound) verdict = detail::checkConnection(handle);
    sqlite3_close(handle);
    return verdict;
}

std::string_view verdictWord(CheckVerdict verdict) {
    for (const Word& w : Words)
        if (w.verdict == verdict) return w.word;
    return {};
}

std::optional<CheckVerdict> verdictOfWord(std::string_view word) {
    for (const Word& w : Words)
        if (w.word == word) return w.verdict;
    return std::nullopt;
}

// The clock starts before the child does, so the time limit includes the start. Each early return
// leaves pid_ at -1, which is how finish() recognizes a child that was not started.
IntegrityCheckChild::IntegrityCheckChild(const std::string& path, int heldFd)
    : path_(path),
      program_(IntegrityCheckProgram.empty() ? programBeside("kesta_document_check") : IntegrityCheckProgram),
      started_(std::chrono::steady_clock::now()) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        startError_ = errno;
        return;
    }
    Fd readEnd{out[0]}, writeEnd{out[1]};
    // A descriptor that is fd 3 already would keep its close-on-exec flag through the dup2.
    Fd heldCopy;
    // The actions below run in order in the child and replace fds 0, 1 and 2 before fd 3 is made.
    // A held descriptor numbered 2 would by then be /dev/null, and the child would get that as its
    // file; a copy numbered 4 or higher is out of reach.
    if (heldFd >= 0 && heldFd <= 3) {
        heldCopy.fd = ::fcntl(heldFd, F_DUPFD_CLOEXEC, 4);
        if (heldCopy.fd < 0) {
            startError_ = errno;
            return;
        }
        heldFd = heldCopy.fd;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, heldFd, 3);
    char* argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>(path.c_str()), nullptr};
    startError_ = spawnProgram(program_, argv, &actions, pid_);
    posix_spawn_file_actions_destroy(&actions);
    if (startError_ != 0) {
        pid_ = -1;
        return;
    }
    // The read end now belongs to this object. The write end is closed here when the constructor
    // returns, leaving the child's copy as the one that counts: finish() sees the end of the
    // output when the child closes it.
    output_ = readEnd.fd;
    readEnd.fd = -1;
}

IntegrityCheckChild::~IntegrityCheckChild() {
    // Reached with a live pid only when finish() was not called, as finish() takes the pid and the
    // pipe for itself.
    if (pid_ > 0) ChildReaper{pid_}.kill();
    if (output_ >= 0) ::close(output_);
}

CheckVerdict IntegrityCheckChild::finish(const std::function<bool()>& keepGoing) {
    if (pid_ <= 0) throw notMade(program_, "无法启动检查程序 " + program_);
    // The child and the pipe move into local owners, so each throw below releases them, and a
    // second call finds no child and throws.
    ChildReaper reap{pid_};
    pid_ = -1;
    Fd output{output_};
    output_ = -1;
    const auto until = started_ + std::chrono::milliseconds(IntegrityCheckTimeLimitMs);
    auto msLeft = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    };
    auto stopped = [&] { return keepGoing && !keepGoing(); };
    const DbError late = notMade(program_, "检查未能在限定的时间内完成。");
    const DbError cancelled = detail::makeError(err::Cancelled, program_);
    // The answer, until the child closes its output.
    std::string answer;
    for (;;) {
        if (stopped()) throw cancelled;
        const long long left = msLeft();
        if (left <= 0) throw late;
        pollfd p{output.fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(keepGoing ? std::min<long long>(left, PollMs) : left));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) throw noVerdict(path_);
        if (r == 0) continue;
        // One byte more than the longest answer allowed, so that a single read is enough to show
        // an answer that is too long.
        char buf[MaxAnswer + 1];
        const ssize_t n = ::read(output.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw noVerdict(path_);
        if (n == 0) break;
        answer.append(buf, static_cast<std::size_t>(n));
        if (answer.size() > MaxAnswer) throw noVerdict(path_);
    }
    // Its end, within the same limit.
    for (;;) {
        // Does not block: a child may close its output and still go on running, and a blocking
        // wait would then outlast both the time limit and keepGoing.
        const pid_t r = ::waitpid(reap.pid, &reap.status, WNOHANG);
        if (r == reap.pid) break;
        if (r < 0 && errno != EINTR) throw noVerdict(path_);
        if (stopped()) throw cancelled;
        if (msLeft() <= 0) throw late;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The child has been collected and its pid may be given to another process, so the reaper must
    // leave it alone.
    reap.done = true;
    if (!WIFEXITED(reap.status) || WEXITSTATUS(reap.status) != 0 || answer.empty() || answer.back() != '\n')
        throw noVerdict(path_);
    // Takes off one line end only: "sound\n" becomes "sound" and matches, while "sound\n\n" keeps
    // a line end and is no verdict.
    answer.pop_back();
    const std::optional<CheckVerdict> verdict = verdictOfWord(answer);
    if (!verdict) throw noVerdict(path_);
    return *verdict;
}

}  // namespace kesta::db

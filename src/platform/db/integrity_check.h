// The full integrity check of a document file before use, made by a child program of its own
// ("kesta_document_check", beside the running program). What SQLite builds for the check grows
// with the number of tables (a few kilobytes each: hundreds of megabytes for a document whose
// records have tens of thousands of attached tables); in the child it is gone with the child and
// never adds to what the program that uses the document holds. The child reads the file while
// the connection that is to serve it reads the schema.
//
// What is checked is the file the program holds: the child gets a descriptor of it (fd 3) and
// the path (its one argument; no shell reads it), opens the path read-only and checks only when
// its connection and the descriptor are of one file (device and inode); a file put in place of
// the path meanwhile is refused ("replaced"). It runs under limits of memory and processor time,
// ends with the program, and writes its verdict as one word. The caller waits within a time
// limit of its own and takes as an answer only exactly one of those words and its line end from
// a child that ended normally: anything else is a check that could not be completed, never one
// that found the file sound.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/database.h"

struct sqlite3;

namespace kesta::db {

enum class CheckVerdict {
    Sound,        // the structure of the file and every index against its table
    Damaged,      // a fault found, or the file is no database
    InUse,        // another program's lock kept the file from being read
    OutOfMemory,  // the check did not fit in its memory
    Unreadable,   // the file could not be opened for reading
    Replaced,     // the path leads to another file than the one held
};

// Opens the file at path as Database::open does, once a full check of it (as
// Database::checkIntegrity) has found it sound. The check runs in a child program that starts
// when the document lock is held and a journal left by a killed save is rolled back, and reads
// the file while this connection reads the schema. With keepGoing, the schema read and the wait
// for the verdict call it about every 10 ms; when it returns false the open stops (the child is
// killed) and DbError 3059 is thrown. Otherwise the failure of checkIntegrity: 3343 for a
// damaged file, 3356 when another program holds it busy, 3001 when the check ran out of memory,
// 3051 when the child could not read the file; 3001 when the file at path was replaced during
// the open or is no longer in the state it was in when the check started (its size, time,
// change counter, or a journal put beside it), and 3001 ("此文件的检查未能完成。") when the checker cannot be started, gives no
// verdict within the time limit or ends in any other way without one (killed, crashed, failed,
// wrote anything else).
std::unique_ptr<Database> openAfterFullCheck(const std::string& path, OpenMode mode,
                                             const std::function<bool()>& keepGoing);

// Opens the file that checked holds once more, in mode, by its path (keepGoing as
// openAfterFullCheck): 3001 when the path leads to another file now, or when the file is no
// longer in the state its check started from (looked at before the new connection reads it).
std::unique_ptr<Database> openSameFile(const Database& checked, OpenMode mode, const std::function<bool()>& keepGoing);

// The check of the file at path in this process, on a read-only connection with the switches of
// every connection of the engine (no SQL stored in the file runs; cells checked as read), when
// that connection has opened the file of heldFd (Replaced otherwise). The work of the child
// program.
CheckVerdict checkFileHere(const std::string& path, int heldFd);

// The verdict's word on the child's output, and the verdict of such a word (nothing for any
// other text).
std::string_view verdictWord(CheckVerdict verdict);
std::optional<CheckVerdict> verdictOfWord(std::string_view word);

// How long the caller waits for the child's verdict from its start, in ms (tests shorten it).
extern int IntegrityCheckTimeLimitMs;
// The checker program; empty for "kesta_document_check" beside the running program (tests
// point it elsewhere).
extern std::string IntegrityCheckProgram;

// One check under way in a child.
class IntegrityCheckChild {
public:
    // Starts the check of the file at path that heldFd holds. A child that cannot be started is
    // reported by finish().
    IntegrityCheckChild(const std::string& path, int heldFd);
    ~IntegrityCheckChild();  // a child still running is killed
    IntegrityCheckChild(const IntegrityCheckChild&) = delete;
    IntegrityCheckChild& operator=(const IntegrityCheckChild&) = delete;

    // Waits for the verdict, keepGoing and the failures as openAfterFullCheck.
    CheckVerdict finish(const std::function<bool()>& keepGoing);

private:
    std::string path_;
    std::string program_;
    pid_t pid_ = -1;
    int startError_ = 0;
    int output_ = -1;  // the read end of the child's output
    std::chrono::steady_clock::time_point started_;
};

namespace detail {
// The full check over an open connection: besides the structure of the file it compares every
// index with its table, so that a unique index can be trusted. It stops at the first fault.
CheckVerdict checkConnection(sqlite3* handle);
// The failure for a verdict other than Sound on the file at path.
DbError verdictError(CheckVerdict verdict, const std::string& path);
}  // namespace detail

}  // namespace kesta::db

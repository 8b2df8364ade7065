// What identifies one state of a document file, and what the engine knows of it: the state a
// file was in when it was opened, a close that leaves the file in a known sound state, and when
// a file needs the full check (platform/db/integrity_check.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"

namespace kesta::db {

namespace err {
constexpr int Cancelled = 3059;  // stopped by the user
}  // namespace err

// The state of the file at path as it is now: nothing when it cannot be read or does not begin
// with the header of an SQLite file.
std::optional<FileState> fileState(const std::string& path);

// Whether the file's header says it keeps a rollback journal (file format 1 for writing and
// reading), as this program's documents do.
bool keepsRollbackJournal(const std::string& path);

// What SQLite would take up as belonging to a file at path: its rollback journal and the files of
// write-ahead logging beside it.
std::vector<std::string> leftoversBeside(const std::string& path);
// Whether a new file may be made at path: neither a file of that name nor any leftover beside
// it exists (one left by a program that crashed would be taken up by the new file). A name that
// cannot be looked at counts as taken. The one rule for every file this program makes.
bool nameIsFree(const std::string& path);

// The state the file of database was in when Database::open had taken the document lock,
// before anything read it (a journal beside it not yet rolled back). Nothing for a file that
// could not be read so, for an image and for a new file.
std::optional<FileState> stateAtOpen(const Database& database);

// Closes database, and returns the state its file is left in when the session ended cleanly:
// no transaction pending, no damaged page or failed read or write met on the way, the same
// file as at the open and no journal left beside it. The state is read while the document lock
// is still held, and only once the file system's clock has moved past the file's time (a write
// in the same tick would leave the same time). Nothing otherwise.
std::optional<FileState> closeCleanly(Database& database);

// Database::repair, returning the state it leaves the file in (as closeCleanly).
std::optional<FileState> repairCleanly(const std::string& path);

// How many full checks this process has made or started so far (a check that was stopped
// counts).
std::uint64_t integrityChecksMade();
// How many connections Database::open has made on document files so far; each reads the whole
// schema of its file.
std::uint64_t connectionsOpened();

// Whether a file found in the state found must be checked in full before use: unless it is
// exactly the state recorded when the program last closed it cleanly, with no journal beside
// it, it must.
bool needsIntegrityCheck(const std::optional<FileState>& found, const std::optional<FileState>& recorded);

}  // namespace kesta::db

// The document lock and the deny-write registry, both process-wide and keyed by the identity
// of the file (device and inode), so that one process may open a document several times
// without conflicting with itself.
//
// The document lock is an flock() on a descriptor of its own. flock() locks belong to the open
// file description and are independent of the POSIX record locks that SQLite itself uses; a
// POSIX lock would be dropped whenever any descriptor of the file is closed. The descriptor is
// closed only when the last Database of the process that holds the lock releases it, after its
// SQLite connection has been closed.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>

namespace kesta::db {

struct FileId {
    std::uint64_t dev = 0;
    std::uint64_t ino = 0;
    auto operator<=>(const FileId&) const = default;
};

class FileLock {
public:
    FileLock(int fd, FileId id) : fd_(fd), id_(id) {}
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileId id() const { return id_; }
    int fd() const { return fd_; }  // a descriptor of the locked file, opened for reading

private:
    int fd_;
    FileId id_;
};

enum class LockStatus { Acquired, HeldElsewhere, CannotOpen };

// Takes the exclusive document lock on the file at path (identity id), or shares the one this
// process holds already. nullptr with status HeldElsewhere when another process holds it,
// CannotOpen when the file cannot be opened for the lock.
std::shared_ptr<FileLock> acquireDocumentLock(const std::string& path, FileId id, LockStatus& status);

// Deny-write: a holder (a recordset) of an owner (a Database) denies writes to a table of the
// file to every other owner. add returns false when another owner denies it already.
bool addDenyWrite(FileId id, const std::string& table, const void* owner, const void* holder);
// Whether a write to the table by owner is denied by another owner.
bool denyWriteBlocks(FileId id, const std::string& table, const void* owner);
void removeDenyWrite(const void* holder);

}  // namespace kesta::db

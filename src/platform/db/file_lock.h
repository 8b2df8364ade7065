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
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kesta::db {

struct FileId {
    std::uint64_t dev = 0;
    std::uint64_t ino = 0;
    auto operator<=>(const FileId&) const = default;
};

enum class LockStatus { Acquired, HeldElsewhere, CannotOpen };

// Every descriptor that this process opens on a document outside SQLite is one of the lock's,
// held as long as the lock: closing any descriptor of a file cancels every POSIX lock that the
// process holds on it, SQLite's own among them, and another program could then write inside a
// transaction of this one.
class FileLock {
public:
    FileLock(int fd, int readerFd, FileId id) : fd_(fd), readerFd_(readerFd), id_(id) {}
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileId id() const { return id_; }
    int fd() const { return fd_; }  // a descriptor of the locked file, opened for reading
    // A descriptor of the locked file on an open file description of its own (not holding the
    // lock), above 3, for a child program to read; -1 when there is none.
    int readerFd() const { return readerFd_; }
    // Keeps a descriptor of the locked file until the lock is released.
    void keep(int fd);

private:
    friend std::shared_ptr<FileLock> acquireDocumentLock(const std::string& path, FileId id, LockStatus& status);
    int fd_;
    int readerFd_;
    FileId id_;
    std::vector<int> kept_;  // guarded by the registry
};

// Takes the exclusive document lock on the file at path (identity id), or shares the one this
// process holds already. nullptr with status HeldElsewhere when another process holds it,
// CannotOpen when the file cannot be opened for the lock.
std::shared_ptr<FileLock> acquireDocumentLock(const std::string& path, FileId id, LockStatus& status);

// The file at path as it is now, and up to n bytes from its start (fewer when it is shorter, none
// when it is no regular file), read without closing a descriptor of a file whose lock this
// process holds: such a file is read through the lock's own descriptor. Nothing when it cannot
// be opened.
struct FileHead {
    struct stat st {};
    std::string bytes;
};
std::optional<FileHead> readFileHead(const std::string& path, std::size_t n);
// The same through a descriptor of the file (never closed here).
std::optional<FileHead> readFileHead(int fd, std::size_t n);

// Deny-write: a holder (a recordset) of an owner (a Database) denies writes to a table of the
// file to every other owner. add returns false when another owner denies it already.
bool addDenyWrite(FileId id, const std::string& table, const void* owner, const void* holder);
// Whether a write to the table by owner is denied by another owner.
bool denyWriteBlocks(FileId id, const std::string& table, const void* owner);
void removeDenyWrite(const void* holder);

}  // namespace kesta::db

#include "platform/db/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

#include "platform/db/tabledef.h"

namespace kesta::db {

namespace {

struct DenyEntry {
    FileId id;
    std::string table;
    const void* owner;
    const void* holder;
};

struct Registry {
    std::mutex mutex;
    std::map<FileId, std::weak_ptr<FileLock>> locks;
    std::vector<DenyEntry> denies;
};

Registry& registry() {
    static Registry r;
    return r;
}

int openForLock(const std::string& path) {
    // O_NONBLOCK: a FIFO put in place of the file must not block the open.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

int flockRetry(int fd, int op) {
    int rc;
    do {
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// A file system that has no flock() (some network or user-space ones) gives no lock but must
// not keep documents from opening.
bool lockUnsupported(int e) { return e == ENOLCK || e == EOPNOTSUPP || e == EINVAL || e == ENOSYS; }

}  // namespace

FileLock::~FileLock() {
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> g(r.mutex);
        auto it = r.locks.find(id_);
        if (it != r.locks.end() && it->second.expired()) r.locks.erase(it);
    }
    if (fd_ >= 0) ::close(fd_);  // drops the flock
}

std::shared_ptr<FileLock> acquireDocumentLock(const std::string& path, FileId id, LockStatus& status) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.mutex);
    auto it = r.locks.find(id);
    if (it != r.locks.end()) {
        if (auto held = it->second.lock()) {
            status = LockStatus::Acquired;
            return held;
        }
    }
    int fd = openForLock(path);
    if (fd < 0) {
        status = LockStatus::CannotOpen;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || FileId{static_cast<std::uint64_t>(st.st_dev),
                                         static_cast<std::uint64_t>(st.st_ino)} != id) {
        // The file was replaced since it was looked at.
        ::close(fd);
        status = LockStatus::CannotOpen;
        return nullptr;
    }
    if (flockRetry(fd, LOCK_EX | LOCK_NB) != 0 && !lockUnsupported(errno)) {
        ::close(fd);
        status = LockStatus::HeldElsewhere;
        return nullptr;
    }
    auto lock = std::make_shared<FileLock>(fd, id);
    r.locks[id] = lock;
    status = LockStatus::Acquired;
    return lock;
}

bool addDenyWrite(FileId id, const std::string& table, const void* owner, const void* holder) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.mutex);
    for (const DenyEntry& e : r.denies)
        if (e.id == id && e.owner != owner && sameName(e.table, table)) return false;
    r.denies.push_back(DenyEntry{id, table, owner, holder});
    return true;
}

bool denyWriteBlocks(FileId id, const std::string& table, const void* owner) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.mutex);
    for (const DenyEntry& e : r.denies)
        if (e.id == id && e.owner != owner && sameName(e.table, table)) return true;
    return false;
}

void removeDenyWrite(const void* holder) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.mutex);
    std::erase_if(r.denies, [holder](const DenyEntry& e) { return e.holder == holder; });
}

}  // namespace kesta::db

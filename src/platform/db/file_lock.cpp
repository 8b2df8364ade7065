#include "platform/db/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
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

FileId idOf(const struct stat& st) {
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// A second descriptor of the file of the lock's descriptor, on a description of its own, above
// 3 (a child program gets it as its fd 3); -1 when none can be made. Made with the lock, while
// no connection of this process has the file open, so that the descriptors closed on the way
// cancel nothing; one of another file (the path replaced meanwhile) goes to release.
template <typename Release>
int openReader(int lockFd, const std::string& path, FileId id, Release release) {
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(("/proc/self/fd/" + std::to_string(lockFd)).c_str(), flags);
    if (fd < 0) fd = ::open(path.c_str(), flags);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || idOf(st) != id) {
        release(fd, st);
        return -1;
    }
    if (fd <= 3) {
        const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, 4);
        ::close(fd);
        fd = high;
    }
    return fd;
}

}  // namespace

FileLock::~FileLock() {
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> g(r.mutex);
        auto it = r.locks.find(id_);
        if (it != r.locks.end() && it->second.expired()) r.locks.erase(it);
        for (int fd : kept_) ::close(fd);
        kept_.clear();
    }
    if (readerFd_ >= 0) ::close(readerFd_);
    if (fd_ >= 0) ::close(fd_);  // drops the flock
}

void FileLock::keep(int fd) {
    std::lock_guard<std::mutex> g(registry().mutex);
    kept_.push_back(fd);
}

namespace {

std::shared_ptr<FileLock> heldLock(FileId id) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.mutex);
    auto it = r.locks.find(id);
    return it == r.locks.end() ? nullptr : it->second.lock();
}

}  // namespace

std::optional<FileHead> readFileHead(int fd, std::size_t n) {
    FileHead head;
    if (::fstat(fd, &head.st) != 0) return std::nullopt;
    if (!S_ISREG(head.st.st_mode)) return head;
    head.bytes.resize(n);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd, head.bytes.data() + done, n - done, static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += static_cast<std::size_t>(r);
    }
    head.bytes.resize(done);
    return head;
}

std::optional<FileHead> readFileHead(const std::string& path, std::size_t n) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        if (const std::shared_ptr<FileLock> held = heldLock(idOf(st))) return readFileHead(held->fd(), n);
    const int fd = openForLock(path);
    if (fd < 0) return std::nullopt;
    std::optional<FileHead> head = readFileHead(fd, n);
    // The path may have come to lead to a held file meanwhile: its descriptor stays with the lock.
    std::shared_ptr<FileLock> held;
    if (head) held = heldLock(idOf(head->st));
    if (held)
        held->keep(fd);
    else
        ::close(fd);
    return head;
}

std::shared_ptr<FileLock> acquireDocumentLock(const std::string& path, FileId id, LockStatus& status) {
    Registry& r = registry();
    std::shared_ptr<FileLock> other;  // released after the registry: its end takes the registry too
    std::lock_guard<std::mutex> g(r.mutex);
    auto it = r.locks.find(id);
    if (it != r.locks.end()) {
        if (auto held = it->second.lock()) {
            status = LockStatus::Acquired;
            return held;
        }
    }
    // A descriptor of another file than id (the path replaced since it was looked at) stays with
    // the lock of that file where this process holds one.
    auto release = [&](int fd, const struct stat& st) {
        if (auto it = r.locks.find(idOf(st)); it != r.locks.end()) other = it->second.lock();
        if (other)
            other->kept_.push_back(fd);
        else
            ::close(fd);
    };
    int fd = openForLock(path);
    if (fd < 0) {
        status = LockStatus::CannotOpen;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || idOf(st) != id) {
        release(fd, st);
        status = LockStatus::CannotOpen;
        return nullptr;
    }
    if (flockRetry(fd, LOCK_EX | LOCK_NB) != 0 && !lockUnsupported(errno)) {
        ::close(fd);
        status = LockStatus::HeldElsewhere;
        return nullptr;
    }
    auto lock = std::make_shared<FileLock>(fd, openReader(fd, path, id, release), id);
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

#include "platform/files/whole_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kesta::files {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The longest name the folder takes (its own limit, else the usual 255 bytes).
std::size_t nameLimit(const std::string& folder) {
    errno = 0;
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// The first bytes of a UTF-8 name, at most max, never ending inside a character.
std::string utf8Prefix(const std::string& name, std::size_t max) {
    if (name.size() <= max) return name;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

WholeFile::WholeFile(std::string target) : target_(std::move(target)) {}

WholeFile::~WholeFile() { cancel(); }

void WholeFile::fail(int errorNumber) {
    if (errno_ != 0) return;
    errno_ = errorNumber != 0 ? errorNumber : EIO;
    error_ = std::strerror(errno_);
}

bool WholeFile::open() {
    cancel();
    errno_ = 0;
    error_.clear();
    const std::string folder = folderOf(target_);
    const std::string suffix = ".XXXXXX";
    const std::size_t limit = nameLimit(folder);
    const std::string stem = utf8Prefix(nameOf(target_), limit > suffix.size() ? limit - suffix.size() : 1);
    std::string pattern = (folder == "/" ? std::string("/") : folder + "/") + stem + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
        return false;
    }
    fd_ = fd;
    temp_.assign(buffer.data());
    // mkstemp makes the file 0600: give it the target's permissions, or a new file's.
    struct stat existing {};
    const mode_t mode = ::stat(target_.c_str(), &existing) == 0 ? (existing.st_mode & 07777)
                                                                 : (0666 & ~currentUmask());
    if (fchmod(fd_, mode) != 0) {
        fail(errno);
        cancel();
        return false;
    }
    return true;
}

bool WholeFile::write(const void* data, std::size_t size) {
    if (fd_ < 0) {
        fail(EBADF);
        return false;
    }
    if (errno_ != 0) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
            return false;
        }
        if (n == 0) {
            fail(ENOSPC);
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WholeFile::commit() {
    if (fd_ < 0) {
        fail(EBADF);
        return false;
    }
    if (errno_ == 0 && fsync(fd_) != 0) fail(errno);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno_ == 0 && errno != EINTR) fail(errno);
    if (errno_ == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno);
    if (errno_ != 0) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    // The new name is made lasting with the folder; the file already holds every byte.
    const int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return true;
}

void WholeFile::cancel() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
    WholeFile file(path);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && error) *error = file.error();
    return ok;
}

}  // namespace kesta::files

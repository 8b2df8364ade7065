#include "platform/files/whole_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/files/whole_file_calls.h"

namespace kesta::files {
namespace detail {
namespace {

const SystemCalls kSystemCalls{::write, ::fsync, ::close, std::rename};
std::atomic<const SystemCalls*> currentCalls{&kSystemCalls};

}  // namespace

const SystemCalls& systemCalls() { return kSystemCalls; }

ReplacedSystemCalls::ReplacedSystemCalls(const SystemCalls& calls)
    : calls_(calls), before_(currentCalls.exchange(&calls_)) {}

ReplacedSystemCalls::~ReplacedSystemCalls() { currentCalls.store(before_); }

}  // namespace detail

namespace {

const detail::SystemCalls& calls() { return *detail::currentCalls.load(); }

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

// The file a name stands for: a symbolic link is followed (to the end of a chain), so the file
// it leads to gets the bytes and the link stays a link.
std::string followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<std::size_t>(n) > to.size()) break;
        to.resize(static_cast<std::size_t>(n));
        path = to.front() == '/' ? to : folderOf(path) + "/" + to;
    }
    return path;
}

// The longest name the folder takes (its own limit, else the usual 255 bytes).
std::size_t nameLimit(const std::string& folder) {
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// The first bytes of a UTF-8 name, at most max, never ending inside a character.
std::string utf8Prefix(const std::string& name, std::size_t max) {
    if (name.size() <= max) return name;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

// Six letters or digits, different at each call.
std::string uniqueSuffix() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned> serial{0};
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's randomness: the process, the time and a serial number; a name
        // that is taken is tried again anyway.
        unsigned long long seed = static_cast<unsigned long long>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                                  static_cast<unsigned long long>(::time(nullptr)) ^ (serial++ * 0xBF58476D1CE4E5B9ull);
        for (unsigned char& r : random) r = static_cast<unsigned char>((seed >>= 7) & 0xFF);
    }
    std::string suffix;
    for (const unsigned char r : random) suffix += kLetters[r % (sizeof kLetters - 1)];
    return suffix;
}

std::string errorText(int number) {
    char buffer[256];
    return ::strerror_r(number, buffer, sizeof buffer);  // the GNU form returns the text
}

}  // namespace

WholeFile::WholeFile(std::string target) : target_(std::move(target)) {}

WholeFile::~WholeFile() { cancel(); }

void WholeFile::fail(int errorNumber) {
    if (errno_ != 0) return;
    errno_ = errorNumber != 0 ? errorNumber : EIO;
    error_ = errorText(errno_);
}

bool WholeFile::open() {
    cancel();
    errno_ = 0;
    error_.clear();
    final_ = followLinks(target_);
    const std::string folder = folderOf(final_);
    // "<name>.XXXXXX", the name cut (at a whole character) where the folder's limit needs it.
    const std::size_t suffixSize = 7;
    const std::size_t limit = nameLimit(folder);
    const std::string stem = utf8Prefix(nameOf(final_), limit > suffixSize ? limit - suffixSize : 1);
    const std::string prefix = (folder == "/" ? std::string("/") : folder + "/") + stem + ".";
    // A target that is there keeps its permissions; a new file is made as any file the program
    // makes (0666 less the umask, or what the folder's default ACL says), by the system itself.
    struct stat existing {};
    const bool replaces = ::stat(final_.c_str(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + uniqueSuffix();
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, replaces ? 0600 : 0666);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = name;
            break;
        }
        if (errno != EEXIST) {
            fail(errno);
            return false;
        }
    }
    if (fd_ < 0) {
        fail(EEXIST);
        return false;
    }
    if (replaces && ::fchmod(fd_, existing.st_mode & 07777) != 0) {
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
        const ssize_t n = calls().write(fd_, p, size);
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
    if (errno_ == 0 && calls().fsync(fd_) != 0) fail(errno);
    // A close that fails says that written bytes may be lost (a network file system); after
    // EINTR the descriptor is gone all the same (Linux).
    if (calls().close(std::exchange(fd_, -1)) != 0 && errno != EINTR) fail(errno);
    if (errno_ == 0 && calls().rename(temp_.c_str(), final_.c_str()) != 0) fail(errno);
    if (errno_ != 0) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    // The new name is made lasting with the folder; the file already holds every byte.
    const int dir = ::open(folderOf(final_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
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

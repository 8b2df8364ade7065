// Disks that fill up, for the tests of files written whole or not at all, without root:
// - FileSizeLimit: for a scope, the process may make no file longer than a number of bytes
//   (RLIMIT_FSIZE); a write past it fails with EFBIG ("File too large") in the kernel, for every
//   writer alike (Qt's QSaveFile and QSettings as much as the program's own routine). Other
//   writes in the scope fail too, so it holds for one step only. Programs started meanwhile
//   inherit it.
// - DiskFullAfter: for a scope, the program's routine (files::WholeFile) finds the disk full
//   after a number of bytes: a write past them fails with ENOSPC ("No space left on device"),
//   as on a full disk.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <memory>

#include "platform/files/whole_file_calls.h"

namespace kesta::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit lowered = before_;
        lowered.rlim_cur = std::min<rlim_t>(bytes, before_.rlim_max);
        // Beyond the limit the kernel sends SIGXFSZ, which ends the process unless ignored.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &signalBefore_);
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::sigaction(SIGXFSZ, &signalBefore_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    struct sigaction signalBefore_ {};
};

class DiskFullAfter {
public:
    explicit DiskFullAfter(std::size_t bytes) : calls_(callsWithBudget(bytes)) {}

private:
    static inline std::size_t left_ = 0;
    static ssize_t write(int fd, const void* data, std::size_t size) {
        if (left_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = files::detail::systemCalls().write(fd, data, std::min(size, left_));
        if (n > 0) left_ -= static_cast<std::size_t>(n);
        return n;
    }
    static files::detail::SystemCalls callsWithBudget(std::size_t bytes) {
        left_ = bytes;
        files::detail::SystemCalls calls = files::detail::systemCalls();
        calls.write = write;
        return calls;
    }
    files::detail::ReplacedSystemCalls calls_;
};

}  // namespace kesta::test

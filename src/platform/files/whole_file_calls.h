// The system calls by which WholeFile writes, flushes, closes and renames its file, replaceable
// so that a test can make any of them fail as a full or failing disk does. Only tests include
// this header; the program always runs with the system's own calls.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace kesta::files::detail {

struct SystemCalls {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);  // a replacement must still close the descriptor
    int (*rename)(const char* from, const char* to);
};

// The system's own calls.
const SystemCalls& systemCalls();

// Replaces the calls for its lifetime; the calls before it come back when it ends.
class ReplacedSystemCalls {
public:
    explicit ReplacedSystemCalls(const SystemCalls& calls);
    ~ReplacedSystemCalls();
    ReplacedSystemCalls(const ReplacedSystemCalls&) = delete;
    ReplacedSystemCalls& operator=(const ReplacedSystemCalls&) = delete;

private:
    SystemCalls calls_;
    const SystemCalls* before_;
};

}  // namespace kesta::files::detail

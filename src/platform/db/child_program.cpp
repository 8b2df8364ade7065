#include "platform/db/child_program.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kesta::db {

std::string programBeside(const char* name) {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return name;
    std::string self(buf, static_cast<std::size_t>(n));
    const std::size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/" + name;
}

void Fd::reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int spawnProgram(const std::string& program, char* const argv[], const posix_spawn_file_actions_t* actions,
                 pid_t& pid) {
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int rc = ::posix_spawn(&pid, program.c_str(), actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    return rc;
}

void ChildReaper::kill() {
    if (done) return;
    ::kill(pid, SIGKILL);
    wait();
}

void ChildReaper::wait() {
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) break;
    }
    done = true;
}

void limitChild(int resource, unsigned long long value) {
    rlimit r{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
    ::setrlimit(resource, &r);
}

bool writeAllTo(int fd, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace kesta::db

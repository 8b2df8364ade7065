#include "platform/db/child_program.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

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

namespace {

// The variable that names the parent in a child's environment.
constexpr char ParentVariable[] = "KESTA_PARENT_PID";

std::mutex leftMutex;
std::vector<pid_t> leftChildren;  // killed children that had not ended in time

// Reaps the children left earlier that have ended since.
void reapLeftChildren() {
    std::lock_guard<std::mutex> g(leftMutex);
    std::erase_if(leftChildren, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

// Waits up to ChildEndWaitMs for the child to end; false when it has not.
bool waitBounded(pid_t pid, int& status) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ChildEndWaitMs);
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) {  // nothing to wait for: no status either
            status = SIGKILL;
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

int ChildEndWaitMs = 5000;

int spawnProgram(const std::string& program, char* const argv[], const posix_spawn_file_actions_t* actions,
                 pid_t& pid) {
    reapLeftChildren();
    const std::string parent = std::string(ParentVariable) + "=" + std::to_string(::getpid());
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, ParentVariable, sizeof ParentVariable - 1) != 0 || (*e)[sizeof ParentVariable - 1] != '=')
            env.push_back(*e);
    env.push_back(const_cast<char*>(parent.c_str()));
    env.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int rc = ::posix_spawn(&pid, program.c_str(), actions, &attr, argv, env.data());
    posix_spawnattr_destroy(&attr);
    return rc;
}

void ChildReaper::kill() {
    if (done) return;
    ::kill(pid, SIGKILL);
    done = true;
    if (waitBounded(pid, status)) return;
    status = SIGKILL;  // as a child killed by the signal
    std::lock_guard<std::mutex> g(leftMutex);
    leftChildren.push_back(pid);
}

void ChildReaper::wait() {
    if (done) return;
    if (waitBounded(pid, status)) {
        done = true;
        return;
    }
    kill();
}

// The signal comes when the thread that started the child ends: children are started by the
// thread that waits for them.
void endWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A program that ended before the call: this process has another parent already, and the
    // program is gone (a parent in between, such as a shell, ends with the program in turn).
    const char* named = std::getenv(ParentVariable);
    if (!named) return;
    const pid_t program = static_cast<pid_t>(std::strtoll(named, nullptr, 10));
    if (program > 0 && ::getppid() != program && ::kill(program, 0) != 0 && errno == ESRCH) ::_exit(125);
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

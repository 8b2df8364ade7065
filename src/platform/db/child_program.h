// What the engine's child programs share (the reader of old files, the document check): where
// such a program lies, descriptors closed with their owner, the start of a child with the
// signals in their default state, and the end of a child that nobody waits for any more; in the
// child, its limits and its writes to its output.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>

namespace kesta::db {

// The program name beside the running one.
std::string programBeside(const char* name);

struct Fd {
    int fd = -1;
    ~Fd() { reset(); }
    void reset();
};

// Starts program with argv (argv[0] first, nullptr last; never through a shell) and the file
// actions given, every signal unblocked and at its default, and the id of this process in its
// environment for endWithParent(). posix_spawn's result: 0 on success.
int spawnProgram(const std::string& program, char* const argv[], const posix_spawn_file_actions_t* actions,
                 pid_t& pid);

// How long a wait for a child's end lasts at most, in ms: for a child that ends by itself, and
// again for one that was killed (tests shorten it).
extern int ChildEndWaitMs;

// A started child: unless done, killed and reaped when it goes out of scope. Every wait is
// bounded: a child that does not end in time is killed, and one that a kill does not end within
// the time either is left to be reaped by a later wait (status then says killed).
struct ChildReaper {
    pid_t pid;
    bool done = false;
    int status = 0;
    ~ChildReaper() { kill(); }
    // Kills the child (when it is not done) and waits for it.
    void kill();
    // Waits for the child to end by itself, within ChildEndWaitMs; then kills it.
    void wait();
};

// In a child, first thing: the child is killed when its parent ends, and ends at once when the
// program that started it (spawnProgram) has ended before this call.
void endWithParent();
// In a child: sets both the soft and the hard limit of resource (setrlimit) to value.
void limitChild(int resource, unsigned long long value);
// In a child: writes all of s to fd; false when it cannot.
bool writeAllTo(int fd, const std::string& s);

}  // namespace kesta::db

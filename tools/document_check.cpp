// The full check of a document file, run by the program as a child of its own
// (platform/db/integrity_check.h) so that what the check takes is never the program's memory:
// the path is its one argument and fd 3 the file the program holds; the verdict, one word and a
// line end, goes to fd 1. Runs under limits of memory and processor time, so a file that makes
// the check grow or loop ends here (and the caller reads no verdict), and ends with the program.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/db/child_program.h"
#include "platform/db/integrity_check.h"

int main(int argc, char** argv) {
    kesta::db::endWithParent();
    kesta::db::limitChild(RLIMIT_CORE, 0);
    kesta::db::limitChild(RLIMIT_CPU, 600);
    kesta::db::limitChild(RLIMIT_AS, rlim_t(4) << 30);
    if (argc != 2) return 2;
    try {
        const kesta::db::CheckVerdict verdict = kesta::db::checkFileHere(argv[1], 3);
        if (!kesta::db::writeAllTo(1, std::string(kesta::db::verdictWord(verdict)) + "\n")) return 3;
    } catch (const std::exception&) {
        return 2;
    }
    return 0;
}

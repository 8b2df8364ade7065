// The reader of files in the earlier Windows format, run by the program as a child of its own
// (platform/db/jet_file.h): the file comes open for reading as fd 3; the report goes to fd 1,
// the caller's choice of tables comes on fd 0. Runs under limits of memory and time, so a file
// that makes the library loop or grow ends here.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/db/child_program.h"
#include "platform/db/db_error.h"
#include "platform/db/jet_file.h"
#include "platform/db/jet_mdb.h"

namespace {

constexpr off_t kMaxFile = off_t(1) << 30;  // the format's own limit

}  // namespace

int main() {
    kesta::db::endWithParent();
    kesta::db::limitChild(RLIMIT_CORE, 0);
    kesta::db::limitChild(RLIMIT_CPU, 120);
    kesta::db::limitChild(RLIMIT_AS, rlim_t(4) << 30);
    // The conversion of texts is the reader's own (JetMdbFile), whatever the environment says.
    ::unsetenv("MDB_JET3_CHARSET");
    ::setenv("MDBICONV", "UTF-8", 1);
    ::unsetenv("MDB_DEBUG");
    struct stat st {};
    if (::fstat(3, &st) != 0 || !S_ISREG(st.st_mode)) return kesta::db::JetReaderDamaged;
    if (st.st_size > kMaxFile) return kesta::db::JetReaderPastLimit;
    try {
        // The file as the program opened it for reading: the library reads only the pages it needs.
        kesta::db::JetMdbFile file("/proc/self/fd/3");
        const auto& names = file.tableNames();
        if (!kesta::db::writeAllTo(1, kesta::db::encodeJetNames(names))) return kesta::db::JetReaderCut;
        std::vector<unsigned char> wanted;
        wanted.reserve(names.size());
        while (wanted.size() < names.size()) {
            unsigned char buf[4096];
            const ssize_t n = ::read(0, buf, std::min(sizeof buf, names.size() - wanted.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return kesta::db::JetReaderCut;
            wanted.insert(wanted.end(), buf, buf + n);
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!wanted[i]) continue;
            if (!kesta::db::writeAllTo(1, kesta::db::encodeJetTable(file.readTable(i)))) return kesta::db::JetReaderCut;
        }
        if (!kesta::db::writeAllTo(1, kesta::db::encodeJetEnd())) return kesta::db::JetReaderCut;
    } catch (const kesta::db::DbError& e) {
        return kesta::db::isReaderLimit(e) ? kesta::db::JetReaderPastLimit : kesta::db::JetReaderDamaged;
    } catch (const std::bad_alloc&) {
        return kesta::db::JetReaderPastLimit;  // its memory
    } catch (const std::exception&) {
        return kesta::db::JetReaderDamaged;
    }
    return 0;
}

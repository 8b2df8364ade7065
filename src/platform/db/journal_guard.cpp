#include "platform/db/journal_guard.h"

#include "platform/db/statement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace kesta::db::detail {

namespace {

constexpr unsigned char JournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t JournalHeaderFields = 28;  // the magic and five numbers
constexpr std::size_t FileHeaderSize = 100;
constexpr std::int64_t PendingByte = 0x40000000;  // the page of SQLite's lock bytes is never written

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

bool powerOfTwoIn(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

// The page size a file's header gives (1 stands for 65536); 0 for none.
std::uint32_t pageSizeOf(const unsigned char* header) {
    const std::uint32_t v = (std::uint32_t{header[16]} << 8) | header[17];
    if (v == 1) return 65536;
    return powerOfTwoIn(v, 512, 32768) ? v : 0;
}

}  // namespace

JournalMatch matchJournal(const std::function<bool(std::int64_t, std::size_t, unsigned char*)>& readJournal,
                          std::int64_t journalSize, std::int64_t fileSize,
                          const std::function<bool(std::size_t, unsigned char*)>& readFileStart) {
    unsigned char h[JournalHeaderFields];
    if (journalSize < static_cast<std::int64_t>(sizeof h) || !readJournal(0, sizeof h, h) ||
        std::memcmp(h, JournalMagic, sizeof JournalMagic) != 0)
        return JournalMatch::Inert;
    const std::uint32_t records = be32(h + 8), nonce = be32(h + 12), originalPages = be32(h + 16);
    const std::uint32_t sector = be32(h + 20);
    std::uint32_t page = be32(h + 24);

    unsigned char head[FileHeaderSize] = {};
    const bool hasHeader = fileSize >= static_cast<std::int64_t>(sizeof head) && readFileStart(sizeof head, head) &&
                           std::memcmp(head, "SQLite format 3", 16) == 0 && pageSizeOf(head) != 0;
    // A journal of a version that wrote no page size takes the file's.
    if (page == 0 && hasHeader) page = pageSizeOf(head);
    if (!powerOfTwoIn(page, 512, 65536) || !powerOfTwoIn(sector, 32, 65536)) return JournalMatch::Inert;
    // An empty file: SQLite removes the journal of a file that had no pages, and would remove
    // any other with it.
    if (fileSize == 0) return originalPages == 0 ? JournalMatch::Belongs : JournalMatch::Foreign;
    if (!hasHeader || pageSizeOf(head) != page) return JournalMatch::Foreign;

    // The records SQLite would write back, segment by segment, as its rollback reads them: the
    // first page's saved copy among them.
    const std::int64_t recordSize = 8 + static_cast<std::int64_t>(page);
    const std::uint32_t lockPage = static_cast<std::uint32_t>(PendingByte / page + 1);
    std::vector<unsigned char> record(static_cast<std::size_t>(recordSize));
    std::vector<unsigned char> savedFirst;
    std::int64_t at = sector;
    std::uint32_t segmentRecords = records, segmentNonce = nonce;
    bool unsynced = false;  // the journal ends in a segment not yet written out
    for (bool more = true; more;) {
        std::int64_t count = segmentRecords;
        if (segmentRecords == 0xffffffffu) count = (journalSize - at) / recordSize;
        for (std::int64_t i = 0; i < count && more; ++i) {
            if (at + recordSize > journalSize || !readJournal(at, record.size(), record.data())) {
                more = false;
                break;
            }
            at += recordSize;
            const std::uint32_t pgno = be32(record.data());
            if (pgno == 0 || pgno == lockPage) {
                more = false;
                break;
            }
            if (pgno > originalPages) continue;  // skipped unread
            std::uint32_t sum = segmentNonce;
            for (std::int64_t x = static_cast<std::int64_t>(page) - 200; x > 0; x -= 200)
                sum += record[static_cast<std::size_t>(4 + x)];
            if (sum != be32(record.data() + 4 + page)) {
                more = false;
                break;
            }
            if (pgno == 1 && savedFirst.empty()) savedFirst.assign(record.begin() + 4, record.begin() + 4 + page);
        }
        if (!more) break;
        // The next segment's header, at the next sector boundary.
        at = ((at - 1) / sector + 1) * sector;
        unsigned char next[JournalHeaderFields];
        if (at + sector > journalSize || !readJournal(at, sizeof next, next)) break;
        if (std::memcmp(next, JournalMagic, sizeof JournalMagic) != 0) {
            // The header of a segment begun after a sync of the journal in the middle of a save,
            // not yet written out: its magic and count still nought, its other numbers those of
            // the first header (but the nonce).
            constexpr unsigned char nought[12] = {};
            unsynced = std::memcmp(next, nought, sizeof nought) == 0 && std::memcmp(next + 16, h + 16, 12) == 0;
            break;
        }
        segmentRecords = be32(next + 8);
        segmentNonce = be32(next + 12);
        at += sector;
    }

    const std::int64_t originalSize = static_cast<std::int64_t>(originalPages) * page;
    const std::uint32_t counter = be32(head + 24);
    if (!savedFirst.empty()) {
        const std::uint32_t savedCounter = be32(savedFirst.data() + 24);
        if (savedCounter == counter) {
            // The first page was not written since: it is the saved one.
            std::vector<unsigned char> first(page);
            if (fileSize < static_cast<std::int64_t>(page) || fileSize < originalSize ||
                !readFileStart(page, first.data()) || first != savedFirst)
                return JournalMatch::Foreign;
            return JournalMatch::Belongs;
        }
        // SQLite writes the first page only in the commit (it holds it in memory for the whole
        // save), once the journal is written out whole: a journal that ends in a segment not yet
        // written out is of a save killed before its commit, and a file whose counter is one
        // more had a save of its own since (a copy saved once more, a name saved under).
        if (savedCounter + 1 == counter && !unsynced && std::memcmp(savedFirst.data(), head, 24) == 0)
            return JournalMatch::Belongs;
        return JournalMatch::Foreign;
    }
    // The first page is as the save found it: its size is the one the journal took down.
    const bool sizeValid = be32(head + 92) == counter && be32(head + 28) != 0;
    const std::int64_t headerPages = sizeValid ? be32(head + 28) : fileSize / page;
    if (headerPages != originalPages || fileSize < originalSize) return JournalMatch::Foreign;
    return JournalMatch::Belongs;
}

namespace {

constexpr int RefusalControl = 0x4b455301;  // a file control of this VFS alone

struct GuardFile {
    sqlite3_file base;
    sqlite3_file* real = nullptr;
    bool mainDb = false;
    bool readOnly = false;
    std::string path;
    JournalRefused refused;
};

GuardFile* guard(sqlite3_file* f) { return reinterpret_cast<GuardFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return guard(f)->real; }

sqlite3_vfs guardVfs;

// The VFS that does the work: the default one of the moment.
sqlite3_vfs* base() {
    sqlite3_vfs* v = sqlite3_vfs_find(nullptr);
    return v == &guardVfs ? sqlite3_vfs_find("unix") : v;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The judgement of the journal beside the file of g, once g holds its read lock.
JournalRefused judgeJournal(GuardFile& g) {
    const JournalRefused none;
    const std::string journal = g.path + "-journal";
    struct stat js {};
    if (::stat(journal.c_str(), &js) != 0 || !S_ISREG(js.st_mode) || js.st_size == 0) return none;
    // A journal under way: another connection writes.
    int reserved = 0;
    if (g.real->pMethods->xCheckReservedLock(g.real, &reserved) != SQLITE_OK || reserved) return none;
    // A "journal" that is the file itself under another name is no journal of it; a descriptor of
    // the file closed here would drop the locks that this process holds on it.
    struct stat fs {};
    if (::stat(g.path.c_str(), &fs) == 0 && fs.st_dev == js.st_dev && fs.st_ino == js.st_ino)
        return JournalRefused{JournalRefusal::Foreign};
    const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return none;  // SQLite cannot read it either
    struct stat opened {};
    unsigned char first = 0;
    const bool hot = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino != fs.st_ino &&
                     ::pread(fd, &first, 1, 0) == 1 && first != 0;
    JournalMatch match = JournalMatch::Inert;
    if (hot) {
        sqlite3_int64 fileSize = 0;
        if (g.real->pMethods->xFileSize(g.real, &fileSize) != SQLITE_OK) fileSize = -1;
        auto readJournal = [fd](std::int64_t at, std::size_t n, unsigned char* out) {
            std::size_t done = 0;
            while (done < n) {
                const ssize_t r = ::pread(fd, out + done, n - done, static_cast<off_t>(at + static_cast<std::int64_t>(done)));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) return false;
                done += static_cast<std::size_t>(r);
            }
            return true;
        };
        auto readFile = [&g](std::size_t n, unsigned char* out) {
            return g.real->pMethods->xRead(g.real, out, static_cast<int>(n), 0) == SQLITE_OK;
        };
        match = fileSize < 0 ? JournalMatch::Foreign
                             : matchJournal(readJournal, static_cast<std::int64_t>(opened.st_size), fileSize, readFile);
    }
    ::close(fd);
    if (match == JournalMatch::Foreign) return JournalRefused{JournalRefusal::Foreign};
    if (!hot) return none;
    // The rollback writes the file and then removes the journal from its folder.
    if (g.readOnly || ::faccessat(AT_FDCWD, folderOf(journal).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return JournalRefused{JournalRefusal::CannotUndoHere};
    return none;
}

int guardLock(sqlite3_file* f, int level) {
    GuardFile& g = *guard(f);
    const int rc = g.real->pMethods->xLock(g.real, level);
    if (rc != SQLITE_OK || level != SQLITE_LOCK_SHARED || !g.mainDb) return rc;
    g.refused = judgeJournal(g);
    if (g.refused.why == JournalRefusal::None) return rc;
    g.real->pMethods->xUnlock(g.real, SQLITE_LOCK_NONE);
    return SQLITE_IOERR_LOCK;
}

int guardClose(sqlite3_file* f) {
    GuardFile* g = guard(f);
    const int rc = g->real->pMethods ? g->real->pMethods->xClose(g->real) : SQLITE_OK;
    sqlite3_free(g->real);
    g->~GuardFile();
    f->pMethods = nullptr;
    return rc;
}

int guardFileControl(sqlite3_file* f, int op, void* arg) {
    if (op == RefusalControl) {
        *static_cast<JournalRefused*>(arg) = guard(f)->refused;
        return SQLITE_OK;
    }
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

// The methods over those of the real file, of the same version.
const sqlite3_io_methods* methodsFor(int version) {
    static sqlite3_io_methods tables[3];
    static std::once_flag once;
    std::call_once(once, [] {
        for (int v = 1; v <= 3; ++v) {
            sqlite3_io_methods& m = tables[v - 1];
            m.iVersion = v;
            m.xClose = guardClose;
            m.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
                return real(f)->pMethods->xRead(real(f), out, n, at);
            };
            m.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
                return real(f)->pMethods->xWrite(real(f), data, n, at);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
            m.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return real(f)->pMethods->xFileSize(real(f), size);
            };
            m.xLock = guardLock;
            m.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return real(f)->pMethods->xCheckReservedLock(real(f), out);
            };
            m.xFileControl = guardFileControl;
            m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return real(f)->pMethods->xDeviceCharacteristics(real(f));
            };
            if (v >= 2) {
                m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
                };
                m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
                };
                m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
                m.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); };
            }
            if (v >= 3) {
                m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                    return real(f)->pMethods->xFetch(real(f), at, n, out);
                };
                m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                    return real(f)->pMethods->xUnfetch(real(f), at, p);
                };
            }
        }
    });
    return &tables[std::min(std::max(version, 1), 3) - 1];
}

int guardOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* v = base();
    auto* g = new (f) GuardFile{};
    g->base.pMethods = nullptr;
    g->real = static_cast<sqlite3_file*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(v->szOsFile)));
    if (!g->real) {
        g->~GuardFile();
        f->pMethods = nullptr;
        return SQLITE_NOMEM;
    }
    std::memset(g->real, 0, static_cast<std::size_t>(v->szOsFile));
    int out = 0;
    const int rc = v->xOpen(v, name, g->real, flags, &out);
    if (outFlags) *outFlags = out;
    if (!g->real->pMethods) {
        sqlite3_free(g->real);
        g->~GuardFile();
        f->pMethods = nullptr;
        return rc;
    }
    g->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0 && name;
    g->readOnly = ((flags | out) & SQLITE_OPEN_READONLY) != 0;
    if (g->mainDb) g->path = name;
    f->pMethods = methodsFor(g->real->pMethods->iVersion);
    return rc;
}

}  // namespace

const char* documentVfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_initialize();
        sqlite3_vfs* v = sqlite3_vfs_find(nullptr);
        guardVfs = *v;
        guardVfs.iVersion = 3;
        guardVfs.szOsFile = static_cast<int>(sizeof(GuardFile));
        guardVfs.pNext = nullptr;
        guardVfs.zName = "kesta_document";
        guardVfs.pAppData = nullptr;
        guardVfs.xOpen = guardOpen;
        guardVfs.xDelete = [](sqlite3_vfs*, const char* n, int sync) { return base()->xDelete(base(), n, sync); };
        guardVfs.xAccess = [](sqlite3_vfs*, const char* n, int flags, int* out) {
            return base()->xAccess(base(), n, flags, out);
        };
        guardVfs.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
            return base()->xFullPathname(base(), n, size, out);
        };
        guardVfs.xDlOpen = [](sqlite3_vfs*, const char* n) { return base()->xDlOpen(base(), n); };
        guardVfs.xDlError = [](sqlite3_vfs*, int n, char* out) { base()->xDlError(base(), n, out); };
        guardVfs.xDlSym = [](sqlite3_vfs*, void* h, const char* n) { return base()->xDlSym(base(), h, n); };
        guardVfs.xDlClose = [](sqlite3_vfs*, void* h) { base()->xDlClose(base(), h); };
        guardVfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return base()->xRandomness(base(), n, out); };
        guardVfs.xSleep = [](sqlite3_vfs*, int us) { return base()->xSleep(base(), us); };
        guardVfs.xCurrentTime = [](sqlite3_vfs*, double* t) { return base()->xCurrentTime(base(), t); };
        guardVfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return base()->xGetLastError(base(), n, out); };
        guardVfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
            return base()->xCurrentTimeInt64(base(), t);
        };
        guardVfs.xSetSystemCall = nullptr;
        guardVfs.xGetSystemCall = nullptr;
        guardVfs.xNextSystemCall = nullptr;
        sqlite3_vfs_register(&guardVfs, 0);
    });
    return guardVfs.zName;
}

DbError unfinishedSaveError(const std::string& path) {
    return makeError(err::NoPermission, path,
                     "文件有一次未完成的保存，只能在可以写入此文件及其文件夹的地方撤消；文件未作任何更改。");
}

DbError journalRefusalError(const JournalRefused& refused, const std::string& path) {
    if (refused.why == JournalRefusal::CannotUndoHere) return unfinishedSaveError(path);
    return makeError(err::Operation, path,
                     "此文件在上次未完成的保存之后已被替换：那次保存留下的日志 '" + path +
                         "-journal' 不属于它，已原样保留。");
}

JournalRefused journalRefusalOf(sqlite3* db) {
    JournalRefused refused;
    if (!db || sqlite3_file_control(db, "main", RefusalControl, &refused) != SQLITE_OK) return JournalRefused{};
    return refused;
}

}  // namespace kesta::db::detail

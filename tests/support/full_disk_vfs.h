// A file system that fills up: an SQLite VFS over the default one whose writes fail with
// SQLITE_FULL once a byte budget is spent. Installed as the default VFS, it serves every
// connection opened after it; it stays registered for the life of the process and only
// counts while armed.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace kesta::test {

class FullDiskVfs {
public:
    // Makes the shim the default VFS (connections opened from now on use it).
    static void install() {
        State& s = state();
        if (!s.real) {
            s.real = sqlite3_vfs_find(nullptr);
            s.vfs = *s.real;
            s.vfs.iVersion = 2;
            s.vfs.zName = "kesta_full_disk";
            s.vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + s.real->szOsFile;
            s.vfs.pNext = nullptr;
            s.vfs.pAppData = nullptr;
            s.vfs.xOpen = shimOpen;
            s.vfs.xDelete = [](sqlite3_vfs*, const char* n, int sync) { return real()->xDelete(real(), n, sync); };
            s.vfs.xAccess = [](sqlite3_vfs*, const char* n, int f, int* out) { return real()->xAccess(real(), n, f, out); };
            s.vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
                return real()->xFullPathname(real(), n, size, out);
            };
            s.vfs.xDlOpen = [](sqlite3_vfs*, const char* n) { return real()->xDlOpen(real(), n); };
            s.vfs.xDlError = [](sqlite3_vfs*, int n, char* out) { real()->xDlError(real(), n, out); };
            s.vfs.xDlSym = [](sqlite3_vfs*, void* h, const char* n) { return real()->xDlSym(real(), h, n); };
            s.vfs.xDlClose = [](sqlite3_vfs*, void* h) { real()->xDlClose(real(), h); };
            s.vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return real()->xRandomness(real(), n, out); };
            s.vfs.xSleep = [](sqlite3_vfs*, int us) { return real()->xSleep(real(), us); };
            s.vfs.xCurrentTime = [](sqlite3_vfs*, double* t) { return real()->xCurrentTime(real(), t); };
            s.vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return real()->xGetLastError(real(), n, out); };
            s.vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) { return real()->xCurrentTimeInt64(real(), t); };
        }
        sqlite3_vfs_register(&s.vfs, 1);
    }
    // Gives the default back to the VFS that had it (the shim stays registered, disarmed).
    static void uninstall() {
        disarm();
        if (state().real) sqlite3_vfs_register(state().real, 1);
    }
    // From now on, writes beyond this many bytes fail: every one of them, or (passing) only
    // the first, as when another program frees room right after the disk filled.
    enum class Room { StaysFull, FreedAfterFirstFailure };
    static void arm(long long budget, Room room = Room::StaysFull) {
        state().tripped = false;
        state().left = budget;
        state().passing = room == Room::FreedAfterFirstFailure;
        state().armed = true;
    }
    static void disarm() { state().armed = false; }
    // Whether a write failed since the last arm.
    static bool tripped() { return state().tripped; }

private:
    struct ShimFile {
        sqlite3_file base;
        sqlite3_file* real;
    };
    struct State {
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods{};
        std::atomic<bool> armed{false};
        std::atomic<bool> tripped{false};
        std::atomic<bool> passing{false};
        std::atomic<long long> left{0};
    };
    static State& state() {
        static State s;
        return s;
    }
    static sqlite3_vfs* real() { return state().real; }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

    static int shimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        State& s = state();
        if (s.armed) {
            if (s.left < amount) {
                s.tripped = true;
                if (s.passing) s.armed = false;
                return SQLITE_FULL;
            }
            s.left -= amount;
        }
        return inner(f)->pMethods->xWrite(inner(f), data, amount, offset);
    }
    static int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
        return inner(f)->pMethods->xTruncate(inner(f), size);
    }

    static const sqlite3_io_methods* methods() {
        sqlite3_io_methods& m = state().methods;
        if (!m.xClose) {
            m.iVersion = 1;
            m.xClose = [](sqlite3_file* f) {
                sqlite3_file* r = inner(f);
                const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
                f->pMethods = nullptr;
                return rc;
            };
            m.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
                return inner(f)->pMethods->xRead(inner(f), out, n, at);
            };
            m.xWrite = shimWrite;
            m.xTruncate = shimTruncate;
            m.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return inner(f)->pMethods->xFileSize(inner(f), size);
            };
            m.xLock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); };
            m.xUnlock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
            };
        }
        return &m;
    }

    static int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<ShimFile*>(f);
        std::memset(shim, 0, sizeof(ShimFile));
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        const int rc = real()->xOpen(real(), name, shim->real, flags, outFlags);
        shim->base.pMethods = shim->real->pMethods ? methods() : nullptr;
        return rc;
    }
};

}  // namespace kesta::test

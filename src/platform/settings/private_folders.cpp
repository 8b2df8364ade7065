/*
 * Creates five subfolders under a given root and points the process's environment variables at
 * them; the flag it sets is never cleared here, so privateFoldersInUse stays true from then on.
 */
#include "platform/settings/private_folders.h"

#include <QDir>

namespace kesta::settings {
namespace {
bool inUse = false;
}  // namespace

bool privateFoldersInUse() { return inUse; }

void usePrivateFolders(const QString& root) {
    inUse = true;
    for (const char* sub : {"home", "config", "data", "tmp", "cache"}) QDir(root).mkpath(sub);
    qputenv("HOME", (root + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + "/cache").toLocal8Bit());
    qputenv("TMPDIR", (root + "/tmp").toLocal8Bit());
}

}  // namespace kesta::settings

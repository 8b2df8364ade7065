// Points the home, settings, data, cache and temporary folders of this process into one folder,
// so that a headless run (the tests, the build's help step) reads and writes none of the user's
// own files. Call it before Qt starts.
#pragma once

#include <QString>

namespace kesta::settings {

// Makes root/home, root/config, root/data, root/cache and root/tmp and points HOME,
// XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and TMPDIR at them.
void usePrivateFolders(const QString& root);

// Whether this process runs in private folders: no desktop reads its data home, so the desktop's
// database tools are not run over it (started detached, they would outlive the run and write
// into its folder after it was removed).
bool privateFoldersInUse();

}  // namespace kesta::settings

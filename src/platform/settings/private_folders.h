// Points the home, settings, data, cache and temporary folders of this process into one folder,
// so that a headless run (the tests, the build's help step) reads and writes none of the user's
// own files. Call it before Qt starts.
#pragma once

#include <QString>

namespace kesta::settings {

// Makes root/home, root/config, root/data, root/cache and root/tmp and points HOME,
// XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and TMPDIR at them.
void usePrivateFolders(const QString& root);

}  // namespace kesta::settings

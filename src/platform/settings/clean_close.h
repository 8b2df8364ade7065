// The documents the program closed after a successful session, each with the state its file was
// left in, the latest first, at most CleanCloseLimit documents. Each document has a small entry
// file of its own in the folder "CleanClose" beside the user's settings file, named by a hash of
// the document's path (links resolved), so that forgetting one, which every open does, is the
// removal of one file and not the rewriting of the settings. Without a settings file nothing is
// kept, and no document has a state.
#pragma once

#include <QString>
#include <optional>

#include "platform/db/file_state.h"

namespace kesta::settings {

constexpr int CleanCloseLimit = 50;

// The folder of the entries; empty without a settings file.
QString CleanCloseFolder();

std::optional<db::FileState> CleanCloseState(const QString& path);
void RememberCleanClose(const QString& path, const db::FileState& state);
void ForgetCleanClose(const QString& path);

}  // namespace kesta::settings

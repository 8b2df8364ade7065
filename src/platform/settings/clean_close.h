// The documents the program closed after a successful session, each with the state its file was
// left in: the group "CleanClose" of the user's settings, the latest first, at most
// CleanCloseLimit documents. A path is taken as the file it names (links resolved). Without a
// settings file nothing is kept, and no document has a state.
#pragma once

#include <QString>
#include <optional>

#include "platform/db/file_state.h"

namespace kesta::settings {

constexpr int CleanCloseLimit = 50;

std::optional<db::FileState> CleanCloseState(const QString& path);
void RememberCleanClose(const QString& path, const db::FileState& state);
void ForgetCleanClose(const QString& path);

}  // namespace kesta::settings

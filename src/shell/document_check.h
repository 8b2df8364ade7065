// The full check a document gets before use when it is not known to be in the state the program
// left it in. A check that runs long shows the progress dialog; its stop button or its close
// box stops the check.
#pragma once

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "session/app_state.h"

class QWidget;

namespace kesta {

// How long a check runs before the progress dialog shows it, in ms (500; tests shorten it).
extern int DocumentCheckDialogDelayMs;

// Opens the document at path in mode once its full check (db::openAfterFullCheck) found it
// sound. When the wait for the check, once the schema is read, lasts past
// DocumentCheckDialogDelayMs, the progress dialog shows the check over window, which
// is disabled meanwhile; a stop ends it with DbError 3059. The dialog goes and the window comes
// back however the check ends.
std::unique_ptr<db::Database> openCheckedDocument(AppState& state, QWidget* window, const std::string& path,
                                                  db::OpenMode mode);

}  // namespace kesta

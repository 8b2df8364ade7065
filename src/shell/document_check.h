// The full check a document gets before use when it is not known to be in the state the program
// left it in. A check that runs long shows the progress dialog; its stop button or its close
// box stops the check.
#pragma once

#include <QElapsedTimer>
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "session/app_state.h"

class QWidget;

namespace kesta {

// How long a check runs before the progress dialog shows it, in ms (500; tests shorten it).
extern int DocumentCheckDialogDelayMs;

// The progress of a step of an open that may run long, as its keepGoing: called past
// DocumentCheckDialogDelayMs from its first call, it shows the progress dialog over window
// (disabled meanwhile) and lets it repaint and hear its stop about every 50 ms; it returns false
// once the user stopped. The dialog goes and the window comes back with it.
class OpenProgress {
public:
    OpenProgress(AppState& state, QWidget* window) : state_(state), window_(window) {}
    ~OpenProgress();
    OpenProgress(const OpenProgress&) = delete;
    OpenProgress& operator=(const OpenProgress&) = delete;
    bool operator()();

private:
    AppState& state_;
    QWidget* window_;
    QElapsedTimer clock_;
    bool shown_ = false;
    qint64 lastPoll_ = 0;
};

// Opens the document at path in mode once its full check (db::openAfterFullCheck) found it
// sound. When the wait for the check, once the schema is read, lasts past
// DocumentCheckDialogDelayMs, the progress dialog shows the check over window, which
// is disabled meanwhile; a stop ends it with DbError 3059. The dialog goes and the window comes
// back however the check ends.
std::unique_ptr<db::Database> openCheckedDocument(AppState& state, QWidget* window, const std::string& path,
                                                  db::OpenMode mode);

}  // namespace kesta

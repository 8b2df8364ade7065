// The full check a document gets before use when it is not known to be in the state the program
// left it in. An open that runs long (the schema read of a document of many tables, the check)
// shows the progress dialog; its stop button or its close box stops the whole open.
#pragma once

#include <QElapsedTimer>
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "session/app_state.h"

class QWidget;

namespace kesta {

// How long an open runs before the progress dialog shows it, in ms (500; tests shorten it).
extern int DocumentCheckDialogDelayMs;

// The progress of a step of an open that may run long, as its keepGoing: called past
// DocumentCheckDialogDelayMs from its making (the start of the open or the conversion), it shows the progress dialog over window
// (disabled meanwhile) and lets it repaint and hear its stop about every 50 ms; it returns false
// once the user stopped. The dialog goes and the window comes back with it.
class OpenProgress {
public:
    OpenProgress(AppState& state, QWidget* window) : state_(state), window_(window) { clock_.start(); }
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
// sound. When the open, counted from its start, lasts past DocumentCheckDialogDelayMs, the
// progress dialog shows it over window, which is disabled meanwhile; a stop ends it with
// DbError 3059, in the schema read as in the wait for the check. The dialog goes and the window
// comes back however the open ends.
std::unique_ptr<db::Database> openCheckedDocument(AppState& state, QWidget* window, const std::string& path,
                                                  db::OpenMode mode);

// Opens the file that checked holds once more, read-write (db::openSameFile: refused when its
// path leads to another file now), with the dialog and the stop of openCheckedDocument.
std::unique_ptr<db::Database> openCheckedFileAgain(AppState& state, QWidget* window, const db::Database& checked);

}  // namespace kesta

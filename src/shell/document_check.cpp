#include "shell/document_check.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "platform/db/integrity_check.h"
#include "session/progress_dialog.h"

namespace kesta {

int DocumentCheckDialogDelayMs = 500;

namespace {
constexpr qint64 PollMs = 50;  // how often a long check hears the user
}  // namespace

std::unique_ptr<db::Database> openCheckedDocument(AppState& state, QWidget* window, const std::string& path,
                                                  db::OpenMode mode) {
    // The delay counts from the wait for the check: the schema read before it is that of any
    // open, with or without a check.
    QElapsedTimer clock;
    bool shown = false;
    qint64 lastPoll = 0;
    struct Finish {
        AppState& state;
        QWidget* window;
        const bool& shown;
        ~Finish() {
            if (!shown) return;
            if (ProgressDialog* d = ProgressDialog::current()) d->close();
            state.StopRequested = false;
            if (window) window->setEnabled(true);
        }
    } finish{state, window, shown};
    return db::openAfterFullCheck(path, mode, [&] {
        if (!clock.isValid()) clock.start();
        const qint64 now = clock.elapsed();
        if (now < DocumentCheckDialogDelayMs) return true;
        if (!shown) {
            shown = true;
            ProgressDialog::show(state, window)->setMaximum(0);  // no measure of the way: busy
            if (window) window->setEnabled(false);
            lastPoll = now - PollMs;
        }
        // The dialog repaints and its stop button is heard about every 50 ms.
        if (now - lastPoll >= PollMs) {
            lastPoll = now;
            QCoreApplication::processEvents();
        }
        return !state.StopRequested && ProgressDialog::current() != nullptr;
    });
}

}  // namespace kesta

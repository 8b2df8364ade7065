/*
 * Long opens run with a callback that stays out of sight until the delay has passed, then keeps
 * the dialog alive by pumping events from inside the open. Each open owns one OpenProgress on the
 * stack, so its destructor restores the window on return and on exception alike.
 */
#include "shell/document_check.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/db/integrity_check.h"
#include "session/progress_dialog.h"

namespace kesta {

int DocumentCheckDialogDelayMs = 500;

namespace {

constexpr qint64 PollMs = 50;  // how often a long open hears the user

}  // namespace

OpenProgress::~OpenProgress() {
    if (!shown_) return;
    if (ProgressDialog* d = ProgressDialog::current()) d->close();
    // Cleared so that this stop does not carry over into later work sharing the state.
    state_.StopRequested = false;
    if (window_) window_->setEnabled(true);
}

bool OpenProgress::operator()() {
    const qint64 now = clock_.elapsed();
    if (now < DocumentCheckDialogDelayMs) return true;
    if (!shown_) {
        shown_ = true;
        ProgressDialog::show(state_, window_)->setMaximum(0);  // no measure of the way: busy
        if (window_) window_->setEnabled(false);
        // Backdated so the poll below runs in this same call: at 500 ms it becomes 450, and 500 -
        // 450 reaches PollMs.
        lastPoll_ = now - PollMs;
    }
    // The dialog repaints and its stop button is heard about every 50 ms.
    if (now - lastPoll_ >= PollMs) {
        lastPoll_ = now;
        QCoreApplication::processEvents();
    }
    return !state_.StopRequested && ProgressDialog::current() != nullptr;
}

std::unique_ptr<db::Database> openCheckedDocument(AppState& state, QWidget* window, const std::string& path,
                                                  db::OpenMode mode) {
    OpenProgress progress(state, window);
    return db::openAfterFullCheck(path, mode, [&] { return progress(); });
}

std::unique_ptr<db::Database> openCheckedFileAgain(AppState& state, QWidget* window, const db::Database& checked) {
    OpenProgress progress(state, window);
    return db::openSameFile(checked, db::OpenMode::ReadWrite, [&] { return progress(); });
}

}  // namespace kesta

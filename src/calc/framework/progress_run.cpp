/*
 * Runs a long calculation while keeping its window alive: the constructor disables the window and
 * holds back its painting, poll and advance let pending events through between steps and report a
 * wish to stop, and the destructor undoes it. Handling events can destroy the window or close the
 * dialog, so both are looked up anew at each use.
 */
#include "calc/framework/progress_run.h"

#include <QCoreApplication>

#include "session/app_state.h"
#include "session/progress_dialog.h"

namespace kesta::calc {

namespace {

constexpr int PollMilliseconds = 50;

}  // namespace

ProgressRun::ProgressRun(AppState& state, QWidget* window, int maximum) : state_(state), window_(window) {
    ProgressDialog* dialog = ProgressDialog::show(state_, window);
    dialog->setMaximum(maximum);
    dialog->setValue(0);
    window->setEnabled(false);
    // The window is painted by time while the run lasts: a step that adds a row or a trace item
    // would otherwise repaint the whole window each time.
    paintsHeld_ = window->updatesEnabled();
    if (paintsHeld_) window->setUpdatesEnabled(false);
    clock_.start();
    sincePaint_.start();
}

ProgressRun::~ProgressRun() {
    // A window whose painting was already off at the start stays off.
    if (window_ && paintsHeld_) window_->setUpdatesEnabled(true);
    if (window_) window_->setEnabled(true);
    if (ProgressDialog* d = ProgressDialog::current()) d->close();
    if (window_) window_->activateWindow();
}

bool ProgressRun::stopWanted() const {
    return state_.StopRequested || !ProgressDialog::current() || !window_ || !window_->isVisible();
}

void ProgressRun::letMessagesRun() {
    const bool paint = paintsHeld_ && window_ && sincePaint_.elapsed() >= PollMilliseconds;
    if (paint) window_->setUpdatesEnabled(true);
    QCoreApplication::processEvents();
    // Tested again because the events just handled may have destroyed the window.
    if (paint && window_) {
        window_->setUpdatesEnabled(false);
        sincePaint_.restart();
    }
}

bool ProgressRun::poll() {
    // At 49 ms this returns without asking stopWanted; at 50 ms the events run.
    if (clock_.elapsed() < PollMilliseconds) return false;
    clock_.restart();
    letMessagesRun();
    return stopWanted();
}

bool ProgressRun::advance(int value) {
    if (ProgressDialog* d = ProgressDialog::current()) d->setValue(value);
    letMessagesRun();
    clock_.restart();
    return stopWanted();
}

}  // namespace kesta::calc

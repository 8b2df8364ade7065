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
    clock_.start();
}

ProgressRun::~ProgressRun() {
    if (window_) window_->setEnabled(true);
    if (ProgressDialog* d = ProgressDialog::current()) d->close();
    if (window_) window_->activateWindow();
}

bool ProgressRun::stopWanted() const {
    return state_.StopRequested || !ProgressDialog::current() || !window_ || !window_->isVisible();
}

bool ProgressRun::poll() {
    if (clock_.elapsed() < PollMilliseconds) return false;
    clock_.restart();
    QCoreApplication::processEvents();
    return stopWanted();
}

bool ProgressRun::advance(int value) {
    if (ProgressDialog* d = ProgressDialog::current()) d->setValue(value);
    QCoreApplication::processEvents();
    clock_.restart();
    return stopWanted();
}

}  // namespace kesta::calc

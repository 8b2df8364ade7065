// A long calculation of a window under the progress dialog "Form进度": while it lives the dialog
// is shown and the window is disabled and repainted about every 50 ms (the dialog at every
// step); when it goes (the calculation finished, failed or was stopped) the window is enabled
// again, the dialog closed and the window takes the focus back.
// The calculation asks stopWanted() between its steps: the dialog's stop button, its close box
// and the window closed under the calculation all mean stop.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace kesta {
struct AppState;
}

namespace kesta::calc {

class ProgressRun {
public:
    // Shows the dialog with its bar at 0 of maximum and disables window.
    ProgressRun(AppState& state, QWidget* window, int maximum);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // Between passes of an iteration: lets the message loop run when some 50 ms went by since
    // it last ran, then tells whether to stop.
    bool poll();
    // After a step: sets the bar, lets the message loop run now, and tells whether to stop.
    bool advance(int value);
    bool stopWanted() const;

private:
    // Runs the message loop; the window is painted too when some 50 ms went by since it was.
    void letMessagesRun();

    AppState& state_;
    QPointer<QWidget> window_;
    QElapsedTimer clock_;
    QElapsedTimer sincePaint_;
    bool paintsHeld_ = false;  // the window's painting is held back (it was on at the start)
};

}  // namespace kesta::calc

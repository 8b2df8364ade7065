// The progress dialog of the long calculations: a progress bar the calculation advances step by
// step and a stop button that sets AppState::StopRequested. One instance at a time; the
// calculation shows it, disables its own window, and closes it when it ends or stops. The dialog
// never closes itself.
#pragma once

#include <QWidget>

#include "session/app_state.h"

class QProgressBar;
class QPushButton;

namespace kesta {

class ProgressDialog : public QWidget {
    Q_OBJECT
public:
    // Loading the dialog clears state.StopRequested. The dialog is a window of its own, never
    // a child of the calculation window: that window disables itself while the dialog is up,
    // and the stop button must stay usable.
    explicit ProgressDialog(AppState& state);
    ~ProgressDialog() override;

    // Shows the one progress dialog modeless, creating and loading it when none is open;
    // otherwise returns the open one. The dialog stays above parent's window and closes with
    // it. Closing it deletes it.
    static ProgressDialog* show(AppState& state, QWidget* parent);
    using QWidget::show;
    // The open progress dialog, or nullptr.
    static ProgressDialog* current();

    QProgressBar* bar() const { return progressBar1_; }
    void setMaximum(int maximum);
    void setValue(int value);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdStopClick();

    AppState& state_;
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    bool placed_ = false;
};

}  // namespace kesta

// The splash window shown at start-up: the program's title, its emblem and version, and a
// button to go on. It closes at the first click on the button, on its frame or on the emblem,
// at any key press, or after ten seconds; closing it emits closed() once, on which the start-up
// shows the main window.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace kesta {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    ~SplashWindow() override;

signals:
    // Emitted once, when the window unloads (by whichever way it was closed).
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void unloadOnce();

    QFrame* fraMainFrame_ = nullptr;
    QLabel* imgLogo_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QPushButton* cmdContinue_ = nullptr;
    QTimer* timer1_ = nullptr;
    bool unloaded_ = false;
    bool placed_ = false;
};

}  // namespace kesta

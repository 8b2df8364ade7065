// The start-up routine: the trace switch, the command-line tail and the splash window, whose
// closing shows the main window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "session/app_state.h"
#include "shell/splash_window.h"

namespace kesta {

class MainWindow;

class Program : public QObject {
    Q_OBJECT
public:
    Program();
    ~Program() override;

    // Sets the trace on, keeps the command-line tail (the arguments after the program's name,
    // taken whole) and shows the splash window.
    void Main(const QStringList& arguments);

    AppState& state() { return state_; }
    MainWindow* mainWindow() const { return main_.get(); }
    SplashWindow* splash() const { return splash_; }

signals:
    // The main window refused to run (a screen too small): the program ends.
    void ended();

private:
    void showMainWindow();

    AppState state_;
    QPointer<SplashWindow> splash_;
    std::unique_ptr<MainWindow> main_;
};

}  // namespace kesta

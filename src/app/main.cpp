// The program.
#include <QApplication>
#include <QStringList>

#include "session/guarded_application.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    kesta::GuardedApplication app(argc, argv);
    kesta::setApplicationIdentity();
    // The main window hides while the record book or a calculation window is open; the
    // program ends only through the main window's exit.
    QApplication::setQuitOnLastWindowClosed(false);

    kesta::Program program;
    QObject::connect(&program, &kesta::Program::ended, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    program.Main(args);
    return app.exec();
}

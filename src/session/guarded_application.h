// The program's application object. Every event reaches its receiver under a guard: an
// exception that a handler lets out (a fault of the program, as each handler catches what it
// expects) ends with the event that brought it, is written to the log and counted, and the
// program goes on instead of ending in the event loop.
#pragma once

#include <QApplication>

namespace kesta {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Names the program for its settings ("Selwick", "kesta"). It sets no display name: the window
// system would append one to every window title ("KESTA - <document> — KESTA").
void setApplicationIdentity();

// Notes an exception that a guard stopped (the event loop's, or the calculation windows' guard
// of their input handlers): written to the log with where it was stopped, and counted.
void noteStoppedException(const char* where, const char* what);
// How many exceptions the guards have stopped in this run.
int stoppedExceptions();

}  // namespace kesta

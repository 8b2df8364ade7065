#include "session/guarded_application.h"

#include <QtGlobal>
#include <atomic>
#include <exception>

namespace kesta {

namespace {
std::atomic<int> stopped{0};
}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        noteStoppedException("the event loop's guard", e.what());
    } catch (...) {
        noteStoppedException("the event loop's guard", "an exception of unknown type");
    }
    return false;
}

void setApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("kesta"));
    QApplication::setOrganizationName(QStringLiteral("Selwick"));
}

void noteStoppedException(const char* where, const char* what) {
    ++stopped;
    qCritical("KESTA: %s stopped an exception a handler let out: %s", where, what);
}

int stoppedExceptions() { return stopped.load(); }

}  // namespace kesta

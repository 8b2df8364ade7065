/*
 * Two name-to-factory tables and the gate live in function-local statics, built on first use, so
 * registering works even from another source's static initializer.
 */
#include "session/window_registry.h"

#include <QHash>
#include <QMetaObject>

#include "session/main_window_link.h"

namespace kesta::shell {

namespace {

QHash<QString, WindowFactory>& windows() {
    static QHash<QString, WindowFactory> m;
    return m;
}
QHash<QString, DialogFactory>& dialogs() {
    static QHash<QString, DialogFactory> m;
    return m;
}
CommonDataGate& gate() {
    static CommonDataGate g;
    return g;
}

}  // namespace

// Registering a name again replaces its earlier factory.
void registerWindow(const QString& name, WindowFactory factory) { windows().insert(name, std::move(factory)); }
// An unknown name yields an empty function, so callers test the result before calling it.
WindowFactory findWindow(const QString& name) { return windows().value(name); }

void registerDialog(const QString& name, DialogFactory factory) { dialogs().insert(name, std::move(factory)); }
DialogFactory findDialog(const QString& name) { return dialogs().value(name); }

void setCommonDataGate(CommonDataGate g) { gate() = std::move(g); }

CommonDataGate commonDataGate() {
    if (gate()) return gate();
    return [](AppState&, MainWindowLink& main, GateKind) {
        // The caller hides the main window after the gate: bring it back once it has.
        QWidget* w = main.widget();
        // With w as the context object, the queued call is dropped if the widget is destroyed
        // first.
        QMetaObject::invokeMethod(w, [w] { w->show(); }, Qt::QueuedConnection);
    };
}

}  // namespace kesta::shell

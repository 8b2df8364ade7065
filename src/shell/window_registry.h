// The windows that the catalogue leads to, registered by their names ("FormC1", "FormK2",
// "FormA", "Form_fσ", "Form档距") by the subsystems that build them, and the common-data gate.
// What is not registered yet is served by a placeholder that says so.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace kesta {

struct AppState;
class MainWindow;

namespace shell {

// Creates the one instance of a modeless window (a calculation window, the record book).
// The window shows the main window or the record book again when it closes.
using WindowFactory = std::function<QWidget*(AppState&, MainWindow&)>;
// Creates a modal tool window (the f-σ tool, the span table); the caller runs it.
using DialogFactory = std::function<QWidget*(AppState&, MainWindow&)>;

enum class GateKind { Full, Type };
// The common-data gate of a new calculation: shows the common-data entry or view window.
using CommonDataGate = std::function<void(AppState&, MainWindow&, GateKind)>;

void registerWindow(const QString& name, WindowFactory factory);
WindowFactory findWindow(const QString& name);

void registerDialog(const QString& name, DialogFactory factory);
DialogFactory findDialog(const QString& name);

void setCommonDataGate(CommonDataGate gate);
CommonDataGate commonDataGate();

// A small window standing in for a window that does not exist yet: it names what was asked
// for and, when it closes, shows the main window again.
QWidget* makePlaceholder(MainWindow& main, const QString& objectName, const QString& caption,
                         const QString& what, bool modal);

}  // namespace shell
}  // namespace kesta

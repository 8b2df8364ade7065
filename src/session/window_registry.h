// The windows that the catalogue leads to, registered by their names ("FormC1", "FormK2",
// "FormA", "Form_fσ", "Form档距") by the subsystems that build them, and the common-data gate.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace kesta {

struct AppState;
class MainWindowLink;

namespace shell {

// Creates the one instance of a modeless window (a calculation window, the record book).
// The window shows the main window or the record book again when it closes.
using WindowFactory = std::function<QWidget*(AppState&, MainWindowLink&)>;
// Creates a modal tool window (the f-σ tool, the span table); the caller runs it.
using DialogFactory = std::function<QWidget*(AppState&, MainWindowLink&)>;

enum class GateKind { Full, Type };
// The common-data gate of a new calculation: shows the common-data entry or view window.
using CommonDataGate = std::function<void(AppState&, MainWindowLink&, GateKind)>;

void registerWindow(const QString& name, WindowFactory factory);
WindowFactory findWindow(const QString& name);

void registerDialog(const QString& name, DialogFactory factory);
DialogFactory findDialog(const QString& name);

void setCommonDataGate(CommonDataGate gate);
// The gate set; without one a new calculation that needs the common data does not start and
// the main window stays.
CommonDataGate commonDataGate();

}  // namespace shell
}  // namespace kesta

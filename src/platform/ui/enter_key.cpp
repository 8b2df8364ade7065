#include "platform/ui/enter_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kesta::ui {

bool isAnyEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

bool isEnter(const QKeyEvent& key) {
    return isAnyEnter(key) && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool enterMovesOn(const QKeyEvent& key, const std::function<void()>& moveOn) {
    if (!isAnyEnter(key)) return false;
    if (isEnter(key)) moveOn();
    return true;
}

bool enterAsTab(QWidget* control, const QKeyEvent& key) {
    return enterMovesOn(key, [control] {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(control, &tab);
    });
}

}  // namespace kesta::ui

/*
 * Turns Enter into Tab for one window: an application-wide filter passes key presses on that
 * window's widgets to enterAsTab, which sends the control a Tab press in place of a plain Enter.
 */
#include "platform/ui/enter_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kesta::ui {

namespace {

class EnterAsTabFilter : public QObject {
public:
    explicit EnterAsTabFilter(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }
    ~EnterAsTabFilter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Both tests must come before the casts below, since the application's filter also sees
        // other events and objects that are not widgets.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        return w->window() == window_ && enterAsTab(w, *static_cast<QKeyEvent*>(event));
    }

private:
    QWidget* window_;
};

}  // namespace

bool isAnyEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

bool isEnter(const QKeyEvent& key) {
    // The number pad's Enter carries KeypadModifier, so that bit is masked out; Shift with it
    // still leaves Shift and fails.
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
        // Sent synchronously, so a local event will do; the filter sees this Tab too and lets it
        // through.
        QApplication::sendEvent(control, &tab);
    });
}

void takeEnterAsTab(QWidget* window) { new EnterAsTabFilter(window); }

}  // namespace kesta::ui

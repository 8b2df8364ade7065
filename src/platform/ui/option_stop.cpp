/*
 * Keeps Qt::TabFocus on at most one button of a group and moves the choice with the arrow keys.
 * refresh picks that button and runs again on toggles and on the show, hide and enable events seen
 * by eventFilter. An arrow key calls choose_ and then moves the focus.
 */
#include "platform/ui/option_stop.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace kesta::ui {

// The pointers must not be null here; a button destroyed later leaves a null QPointer, so the
// indices passed to choose_ stay valid.
OptionStop::OptionStop(QObject* parent, std::vector<QAbstractButton*> buttons, std::function<void(int)> choose)
    : QObject(parent), choose_(std::move(choose)) {
    for (QAbstractButton* b : buttons) {
        buttons_.emplace_back(b);
        b->installEventFilter(this);
        connect(b, &QAbstractButton::toggled, this, &OptionStop::refresh);
    }
    refresh();
}

bool OptionStop::canStop(int i) const {
    const QAbstractButton* b = buttons_[static_cast<std::size_t>(i)];
    // isHidden, unlike isVisible, is false for buttons whose window has not been shown yet.
    return b && !b->isHidden() && b->isEnabled() && b->focusPolicy() != Qt::NoFocus;
}

void OptionStop::refresh() {
    const int n = static_cast<int>(buttons_.size());
    int stop = -1;
    for (int i = 0; i < n && stop < 0; ++i)
        if (buttons_[static_cast<std::size_t>(i)] && buttons_[static_cast<std::size_t>(i)]->isChecked() && canStop(i))
            stop = i;
    for (int i = 0; i < n && stop < 0; ++i)
        if (canStop(i)) stop = i;
    for (int i = 0; i < n; ++i) {
        QAbstractButton* b = buttons_[static_cast<std::size_t>(i)];
        // Buttons that take no focus at all are left so.
        if (!b || b->focusPolicy() == Qt::NoFocus) continue;
        const Qt::FocusPolicy policy =
            i == stop ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus) : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus);
        if (policy != b->focusPolicy()) b->setFocusPolicy(policy);
    }
}

bool OptionStop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::EnabledChange:
        refresh();
        return false;
    case QEvent::KeyPress: break;
    default: return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Left && k != Qt::Key_Right) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int n = static_cast<int>(buttons_.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (buttons_[static_cast<std::size_t>(i)] == watched) at = i;
    if (at < 0) return false;
    // Stepping by n - 1 modulo n goes back one: of three buttons, Up on 0 gives (0 + 2) % 3 = 2.
    const int step = k == Qt::Key_Down || k == Qt::Key_Right ? 1 : n - 1;
    for (int i = (at + step) % n; i != at; i = (i + step) % n) {
        if (!canStop(i)) continue;
        // choose_ runs outside code that may destroy, hide or disable the button, hence the
        // QPointer and the second check.
        QPointer<QAbstractButton> to = buttons_[static_cast<std::size_t>(i)];
        if (choose_) choose_(i);
        if (to && !to->isHidden() && to->isEnabled()) to->setFocus(Qt::TabFocusReason);
        break;
    }
    return true;
}

}  // namespace kesta::ui

/*
 * Puts a command's key into its tooltip and, where the command serves that key itself, onto the
 * action.
 */
#include "platform/ui/command_keys.h"

#include <QAction>

namespace kesta::ui {

QString tipWithKey(const QString& tip, const QString& caption, const QKeySequence& key) {
    const QString base = tip.isEmpty() ? caption.trimmed() : tip;
    if (key.isEmpty()) return base;
    return base + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QStringLiteral(")");
}

void setCommandKey(QAction* command, const QKeySequence& key, const QString& tip, KeyServedBy servedBy) {
    command->setToolTip(tipWithKey(tip, command->text(), key));
    // With Elsewhere no shortcut is set: Qt treats a key bound twice in one window as ambiguous
    // and triggers neither.
    if (servedBy == KeyServedBy::Command) {
        command->setShortcut(key);
        command->setShortcutContext(Qt::WindowShortcut);
    }
}

}  // namespace kesta::ui

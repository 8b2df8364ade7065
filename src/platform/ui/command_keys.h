// The keyboard route of a toolbar command: its key, and the key named in its tooltip.
#pragma once

#include <QKeySequence>
#include <QString>

class QAction;

namespace kesta::ui {

// Who serves a command's key: the command itself (its shortcut), or something else that names
// the same command (a menu item with the key, a list that takes the key).
enum class KeyServedBy { Command, Elsewhere };

// The tooltip that names the key: "<tip> (<key>)", the key as the desktop writes it. An empty tip
// stands for the command's caption, blanks trimmed.
QString tipWithKey(const QString& tip, const QString& caption, const QKeySequence& key);

// Names key in the command's tooltip (from tip, or the caption when tip is empty) and, when the
// command serves its own key, makes it the command's shortcut within its window.
void setCommandKey(QAction* command, const QKeySequence& key, const QString& tip,
                   KeyServedBy servedBy = KeyServedBy::Command);

}  // namespace kesta::ui

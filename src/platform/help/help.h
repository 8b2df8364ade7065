// The help: a folder "help" of pages next to the program; "index.html" is the index and
// "<context id>.html" the topic of a window's help context id. Missing pages are reported
// clearly; nothing else happens then.
#pragma once

#include <QString>

class QWidget;

namespace kesta::help {

// The help folder: the program's folder followed by "help/".
QString helpFolder();
// Overrides the folder (tests).
void setHelpFolder(const QString& folder);

// Shows the help's index page.
void showIndex(QWidget* owner);
// Shows the topic of a help context id; its page, or the index when the topic has none.
void showTopic(QWidget* owner, int contextId);

}  // namespace kesta::help

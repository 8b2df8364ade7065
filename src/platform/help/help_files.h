// The files the help build writes into the help folder: the sketches of the windows as PNG
// pictures and the pages. Each is written whole or not at all, so a build that fails on a full
// disk says so and leaves the earlier file of that name as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace kesta::help {

// Writes the bytes to the file; false, with the reason in why, when they cannot all be written.
bool writeHelpFile(const QString& file, const QByteArray& bytes, QString* why = nullptr);
// Draws the widget with its children (also while it is hidden) into a PNG file, as above.
bool writeHelpPicture(QWidget* widget, const QString& file, QString* why = nullptr);

}  // namespace kesta::help

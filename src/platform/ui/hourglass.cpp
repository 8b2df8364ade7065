/*
 * Sets one wait cursor when created and, when destroyed, pops every override cursor left.
 */
#include "platform/ui/hourglass.h"

#include <QApplication>

namespace kesta {

ChourGlass::ChourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }

ChourGlass::~ChourGlass() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace kesta

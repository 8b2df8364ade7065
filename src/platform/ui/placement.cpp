#include "platform/ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kesta::ui {

std::function<QSize()> screenSizeProvider;

QSize screenSize() {
    if (screenSizeProvider) return screenSizeProvider();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().size();
    return QSize(1024, 768);
}

void centreOnScreen(QWidget* w) {
    if (QScreen* s = w->screen()) {
        const QRect area = s->geometry();
        w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
    }
}

}  // namespace kesta::ui

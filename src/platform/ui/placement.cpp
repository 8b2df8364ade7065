#include "platform/ui/placement.h"

#include <QScreen>
#include <QWidget>

namespace kesta::ui {

std::function<QSize()> screenSizeProvider;

void centreOnScreen(QWidget* w) {
    if (QScreen* s = w->screen()) {
        const QRect area = s->geometry();
        w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
    }
}

}  // namespace kesta::ui

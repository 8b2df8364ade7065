/*
 * Draws a round question-mark picture, shows it as a label that behaves like a button, and ties
 * the F1 key of a window to a help topic. The constructor paints the picture once and fixes the
 * label to its size. A click leaves through the clicked signal, while the key calls showTopic
 * directly.
 */
#include "platform/help/help_picture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <algorithm>

#include "platform/help/help.h"

namespace kesta::help {

namespace {

// A question mark in a blue disc.
QPixmap drawPicture(int side) {
    // At least two device pixels per logical pixel: a side of 24 gives a 48×48 pixmap or larger,
    // and painting still uses coordinates 0 to 24.
    const qreal ratio = std::max<qreal>(2.0, qApp->devicePixelRatio());
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(side * 0.35, side * 0.3, side * 0.8);
    fill.setColorAt(0, QColor(0x6f, 0xa8, 0xe8));
    fill.setColorAt(1, QColor(0x1f, 0x5a, 0xa6));
    p.setPen(QPen(QColor(0x17, 0x44, 0x80), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(side * 2 / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

}  // namespace

HelpPicture::HelpPicture(QWidget* parent, int side) : QLabel(parent) {
    setObjectName(QStringLiteral("Pic_help"));
    setToolTip(QStringLiteral("显示帮助(F1)"));
    setPixmap(drawPicture(side));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

void HelpPicture::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The release must fall inside the label, so dragging off it before letting go cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void installHelpKey(QWidget* window, int contextId) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setContext(Qt::WindowShortcut);
    // The window is the connection's context object, so the captured pointer is not used after the
    // window is gone.
    QObject::connect(f1, &QShortcut::activated, window, [window, contextId] { showTopic(window, contextId); });
}

}  // namespace kesta::help

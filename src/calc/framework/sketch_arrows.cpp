/*
 * Draws filled arrow heads as triangles built from the line's unit direction and its normal; a
 * dimension line is the line plus two heads.
 */
#include "calc/framework/sketch_arrows.h"

#include <QPainterPath>
#include <cmath>

namespace kesta::calc {

void drawArrowHead(QPainter& p, QPointF tip, QPointF from, double length, double halfWidth) {
    const double len = std::hypot(tip.x() - from.x(), tip.y() - from.y());
    // Coinciding points give no direction and would divide by zero below.
    if (len <= 0) return;
    const QPointF d = (tip - from) / len;
    // From (0,0) to tip (10,0) with length 7 and halfWidth 3, the back corners are (3,3) and
    // (3,-3).
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - d * length + n * halfWidth);
    head.lineTo(tip - d * length - n * halfWidth);
    head.closeSubpath();
    p.save();
    p.setBrush(p.pen().color());
    p.drawPath(head);
    p.restore();
}

void drawDimensionArrows(QPainter& p, QPointF a, QPointF b, double length, double halfWidth) {
    p.drawLine(a, b);
    drawArrowHead(p, a, b, length, halfWidth);
    drawArrowHead(p, b, a, length, halfWidth);
}

}  // namespace kesta::calc

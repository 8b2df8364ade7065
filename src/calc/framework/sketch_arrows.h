// Arrows of the windows' drawn figures: a filled arrow head in the pen's colour, and a dimension
// line with a head at each end.
#pragma once

#include <QPainter>
#include <QPointF>

namespace kesta::calc {

// A head at tip, pointing away from from; length along the line, halfWidth across it. Nothing
// when the two points coincide.
void drawArrowHead(QPainter& p, QPointF tip, QPointF from, double length = 7, double halfWidth = 3);
// The line from a to b with a head at both ends.
void drawDimensionArrows(QPainter& p, QPointF a, QPointF b, double length = 7, double halfWidth = 3);

}  // namespace kesta::calc

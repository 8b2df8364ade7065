// A label laid on a drawn sketch: made a child of the sketch, sized to its text and centred on a
// point of the drawing; a symbol is written in italics.
#pragma once

#include <QLabel>
#include <QPointF>
#include <QWidget>

namespace kesta::calc {

inline QLabel* putOnSketch(QLabel* l, QWidget* sketch, QPointF centre, bool italic = true) {
    l->setParent(sketch);
    if (italic) {
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
    }
    l->adjustSize();
    l->move(static_cast<int>(centre.x() - l->width() / 2.0), static_cast<int>(centre.y() - l->height() / 2.0));
    return l;
}

}  // namespace kesta::calc

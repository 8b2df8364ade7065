// What the ground-anchor windows share: their skeleton settings, placing controls in pixels of
// the design, the caption labels beside the boxes and the sketches, each drawn by a painting
// routine of its window.
#pragma once

#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <functional>
#include <utility>

#include "calc/framework/calc_window.h"

namespace kesta::calc::e {

// The skeleton as these windows use it: a trace, and an identifier change that enables saving
// again while the main result box (objectName) shows a result.
inline WindowSpec anchorWindowSpec(const QString& name, const QString& designCaption, int helpContextId,
                                   const QString& resultBox) {
    WindowSpec s = tracedWindowSpec(name, designCaption, helpContextId);
    s.identifierReenablesSaveOn = resultBox;
    return s;
}


// An option button at (x, y), as wide as its circle and caption (only these take a click).
inline void placeOption(QWidget* button, int x, int y) {
    button->setGeometry(x, y, button->sizeHint().width(), 24);
}

// A caption label that ends at the box it names.
inline QLabel* alignCaption(QLabel* l) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A sketch ("Picture1" ...): its frame, then what the window's routine draws, in the sketch's
// own pixels. Its dimension letters are labels placed on it.
class AnchorSketch : public QWidget {
public:
    using Painter = std::function<void(QPainter&)>;
    AnchorSketch(QWidget* parent, const QString& name, Painter paint) : QWidget(parent), paint_(std::move(paint)) {
        setObjectName(name);
    }
    // Puts a sketch label (made by the window's addSketchLabel) at (x, y) of the sketch.
    QLabel* put(QLabel* label, int x, int y) {
        label->setParent(this);
        label->adjustSize();
        label->move(x, y);
        label->show();
        return label;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawSketchFrame(p, *this);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBackground(palette().color(QPalette::Base));  // the routines clear with it
        if (paint_) paint_(p);
    }

private:
    Painter paint_;
};

// A dimension line between two points with small ticks at its ends.
inline void drawDimension(QPainter& p, QPointF from, QPointF to) {
    const QPen saved = p.pen();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len > 0) {
        const QPointF n(-d.y() / len * 4, d.x() / len * 4);
        p.drawLine(from - n, from + n);
        p.drawLine(to - n, to + n);
    }
    p.setPen(saved);
}

// Soil hatching under a ground line from x0 to x1 at height y.
inline void drawGround(QPainter& p, double x0, double x1, double y) {
    const QPen saved = p.pen();
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (double x = x0 + 4; x < x1; x += 10) p.drawLine(QPointF(x, y), QPointF(x - 6, y + 6));
    p.setPen(saved);
}

}  // namespace kesta::calc::e

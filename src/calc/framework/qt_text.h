// Small conversions and looks the calculation windows share: the computations speak UTF-8
// std::string, the controls QString; labels take their text colour; sketches their frame.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string s8(const QString& s) { return s.toStdString(); }

// The number a text begins with; an overflowing text reads as 0, as the input boxes read it.
inline double NumberOrZero(const QString& text) {
    try {
        return common::LeadingNumber(s8(text));
    } catch (const common::ArithmeticError&) {
        return 0;
    }
}

// The colours of a sketch label: red while its input has the focus, blue otherwise.
inline const QColor SketchFocused(255, 0, 0);
inline const QColor SketchIdle(0, 0, 255);

// The text colour of a label (or any widget that draws its text in WindowText).
inline void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// The text colour of a box (a line edit draws its text in Text).
inline void setBoxTextColour(QWidget* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    box->setPalette(p);
}

// Starts a sketch's painting: antialiased, the widget's area framed in the Mid colour and filled
// with Base (the brush stays Base). Returns the framed rectangle.
inline QRectF drawSketchFrame(QPainter& p, const QWidget& sketch) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = sketch.rect().adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(sketch.palette().color(QPalette::Mid), 1));
    p.setBrush(sketch.palette().color(QPalette::Base));
    p.drawRect(r);
    return r;
}

}  // namespace kesta::calc

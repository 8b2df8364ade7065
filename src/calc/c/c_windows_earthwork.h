// The earthwork windows of chapter C (the pit with side slopes, the hillside base plane and the
// cliff cut), each registered under its name, and what they share: their skeleton settings and
// the small raised or lowered digits of their captions and sketches.
#pragma once

#include <QFont>
#include <algorithm>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "calc/framework/calc_window.h"

namespace kesta::calc::c {

void registerPitVolumeWindow();  // "FormC1"
void registerBasePlaneWindow();  // "FormC2"
void registerCliffCutWindow();   // "FormC3"
inline void registerEarthworkWindows() {
    registerPitVolumeWindow();
    registerBasePlaneWindow();
    registerCliffCutWindow();
}

// The skeleton as these windows use it: a trace, and a change of the identifier that enables
// saving again while "Text_w" holds a result.
inline WindowSpec earthworkWindowSpec(const QString& name, const QString& designCaption, int helpContextId) {
    WindowSpec s = tracedWindowSpec(name, designCaption, helpContextId);
    s.identifierReenablesSaveOn = "Text_w";
    return s;
}

// A small digit over the blank of a caption ("土容重 Q(t/m ):" with a raised "3", "h (m):" with a
// lowered "1"): placed after the text before the blank, in the caption's parent, raise pixels
// above the caption's text (a negative raise lowers it).
inline QLabel* placeSmallDigit(QLabel* caption, const QString& before, const QString& digit, int raise) {
    auto* small = new QLabel(digit, caption->parentWidget());
    small->setObjectName(caption->objectName() + "_" + digit);
    QFont f = caption->font();
    f.setPointSizeF(f.pointSizeF() * 0.7);
    small->setFont(f);
    small->adjustSize();
    const QFontMetrics m(caption->font());
    const int x = caption->x() + m.horizontalAdvance(before);
    const int y = caption->y() + (caption->height() - m.height()) / 2 - raise;
    small->move(x, y);
    small->setAttribute(Qt::WA_TransparentForMouseEvents);
    small->show();
    return small;
}

// The windows' own part of the skeleton: their numeric boxes, each with its caption "Label<symbol>"
// beside it, and the two results V ("Text_v") and P ("Text_w") with their captions.
class EarthworkWindow : public CalcWindow {
public:
    using CalcWindow::CalcWindow;

protected:
    // A box "Text_<symbol>" (8 characters typed; "Text_α" in radians) at (boxX, y), its caption
    // from captionX to the box, in pixels.
    InputBox* addBoxRow(const QString& name, const QString& caption, int captionX, int boxX, int y, int boxWidth) {
        QLabel* label = addLabel(caption, "Label" + name.mid(5));
        InputBox* input = addInput(name, 8, false, name == "Text_α");
        label->setGeometry(captionX, y, boxX - captionX - 4, 24);
        input->setGeometry(boxX, y, boxWidth, 24);
        inputs_.push_back(input);
        return input;
    }
    InputBox* box(const QString& name) const {
        for (InputBox* b : inputs_)
            if (b->objectName() == name) return b;
        return nullptr;
    }
    QLabel* captionOf(const QString& name) const { return findChild<QLabel*>("Label" + name.mid(5)); }
    // "体积 V(m³):" and "土石方量 P(t):" with their result boxes, the second row 32 pixels lower.
    void addVolumeAndMass(int captionX, int boxX, int y, int boxWidth) {
        QLabel* vCaption = addLabel("体积 V(m ):", "LabelV");
        volume_ = addResult("Text_v");
        QLabel* pCaption = addLabel("土石方量 P(t):", "LabelP");
        mass_ = addResult("Text_w");
        vCaption->setGeometry(captionX, y, boxX - captionX - 4, 24);
        volume_->setGeometry(boxX, y, boxWidth, 24);
        pCaption->setGeometry(captionX, y + 32, boxX - captionX - 4, 24);
        mass_->setGeometry(boxX, y + 32, boxWidth, 24);
        placeSmallDigit(vCaption, "体积 V(m", "3", 4);
    }

    std::vector<InputBox*> inputs_;  // in tab order
    QLineEdit* volume_ = nullptr;    // "Text_v"
    QLineEdit* mass_ = nullptr;      // "Text_w"
};

// A dimension line over a sketch, red and hidden while idle, shown while its input has the focus;
// its ends in twips within the sketch.
class DimensionLine : public QWidget {
public:
    DimensionLine(QWidget* sketch, const QString& name, QPointF fromTwips, QPointF toTwips, double width = 2)
        : QWidget(sketch), from_(fromTwips / TwipsPerPixel), to_(toTwips / TwipsPerPixel), width_(width) {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(sketch->rect());
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 0, 0), width_));
        p.drawLine(from_, to_);
    }

private:
    QPointF from_, to_;
    double width_;
};

// A label of a sketch at its place in twips: a letter in 10.5 pt, a digit in 7.5 pt. A place above
// or left of the sketch is taken at its edge, so that the label is not cut.
inline QLabel* putOnSketch(QLabel* label, QWidget* sketch, int leftTwips, int topTwips, double points) {
    label->setParent(sketch);
    QFont f = label->font();
    f.setPointSizeF(points);
    label->setFont(f);
    label->adjustSize();
    label->move(std::max(0, leftTwips / TwipsPerPixel), std::max(0, topTwips / TwipsPerPixel));
    return label;
}

}  // namespace kesta::calc::c

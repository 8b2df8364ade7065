// What the cableway windows share: finding an input box, and taking the standard commands
// out of the skeleton's column to places of their own.
#pragma once

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRect>
#include <vector>

#include "calc/framework/calc_window.h"
#include "platform/help/help_picture.h"

namespace kesta::calc::f {

inline InputBox* findInput(const std::vector<InputBox*>& inputs, const QString& name) {
    for (InputBox* b : inputs)
        if (b->objectName() == name) return b;
    return nullptr;
}

// Where the standard commands stand (pixels); framesInRows lays each frame's two buttons side
// by side. The skeleton's column is hidden afterwards.
struct CommandPlaces {
    QRect calculate, saveFrame, abandonFrame, help;
    bool framesInRows = false;
};

inline void placeCommandsApart(CalcWindow& w, const CommandPlaces& at) {
    const auto put = [&w](QWidget* c, const QRect& r) {
        c->setParent(&w);
        c->setGeometry(r);
        c->show();
    };
    put(w.calculateButton(), at.calculate);
    for (QGroupBox* f : {w.saveFrame(), w.abandonFrame()})
        if (auto* row = qobject_cast<QBoxLayout*>(f->layout()); row && at.framesInRows)
            row->setDirection(QBoxLayout::LeftToRight);
    put(w.saveFrame(), at.saveFrame);
    put(w.abandonFrame(), at.abandonFrame);
    if (w.helpPicture()) put(w.helpPicture(), at.help);
    w.commandPanel()->hide();
}

}  // namespace kesta::calc::f

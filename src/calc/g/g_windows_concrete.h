// The concrete and winter-works windows, each registered under its name, and the framed group
// their layouts share.
#pragma once

#include <QGroupBox>
#include <QString>

namespace kesta::calc::g {

void registerConcreteMixWindow();      // "FormG4"
void registerConcreteHeatingWindow();  // "FormG6"
void registerReboundHammerWindow();    // "FormG12"

// A frame of the window at (x, y) in pixels, behind the controls placed over it.
inline QGroupBox* placeFrame(QWidget* window, const QString& title, const QString& name, int x, int y, int w, int h) {
    auto* f = new QGroupBox(title, window);
    f->setObjectName(name);
    f->setGeometry(x, y, w, h);
    f->lower();
    return f;
}

}  // namespace kesta::calc::g

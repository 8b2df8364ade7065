// What the foundation windows share: their skeleton settings and placing a control in pixels of
// the design.
#pragma once

#include <QWidget>

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

// The skeleton as these windows use it: a trace, an identifier change that does nothing.
inline WindowSpec foundationWindowSpec(const QString& name, const QString& designCaption, int helpContextId) {
    WindowSpec s;
    s.name = name;
    s.designCaption = designCaption;
    s.helpContextId = helpContextId;
    s.hasTrace = true;
    return s;
}

// The controls of these windows are laid out in pixels (15 twips each).
inline void placePixels(QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); }

}  // namespace kesta::calc::g

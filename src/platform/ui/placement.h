// Placing windows on the screen.
#pragma once

class QWidget;

namespace kesta::ui {

// Places a window in the middle of its screen by its own size.
void centreOnScreen(QWidget* w);

}  // namespace kesta::ui

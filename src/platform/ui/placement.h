// Placing windows on the screen.
#pragma once

#include <QSize>
#include <functional>

class QWidget;

namespace kesta::ui {

// The screen size in pixels on which the windows place themselves, in place of the screen's
// own (tests set it; empty: the screen's).
extern std::function<QSize()> screenSizeProvider;

// The screen size the windows place themselves on: the provider's where one is set, else the
// primary screen's, else 1024×768.
QSize screenSize();

// Places a window in the middle of its screen by its own size.
void centreOnScreen(QWidget* w);

}  // namespace kesta::ui

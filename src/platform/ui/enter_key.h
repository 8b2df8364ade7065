// Enter as Tab: in the windows and dialogs where Enter moves on to the next control, the main
// Enter key and the number pad's are one key. Enter with Shift, Ctrl, Alt or Meta held is no
// Enter there: it does nothing, so that a slip of the hand neither moves on nor reaches the
// control (an editable list would take it as its own Enter).
#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace kesta::ui {

// Whether the key press is Enter, the main key or the number pad's, with no modifier but the
// number pad's own.
bool isEnter(const QKeyEvent& key);

// Whether the key press is Enter with any modifier held (the main key or the number pad's).
bool isAnyEnter(const QKeyEvent& key);

// For Enter, runs moveOn; for Enter with another modifier, nothing. True when the key was an
// Enter of either kind (it is used up).
bool enterMovesOn(const QKeyEvent& key, const std::function<void()>& moveOn);

// enterMovesOn, moving on from the control as Tab does (the control takes a Tab press).
bool enterAsTab(QWidget* control, const QKeyEvent& key);

// Enter as Tab in every control of window, buttons included (Enter never presses one; Space
// does), for as long as the window lives: one filter of the application that takes the keys of
// the window's own controls only, never those of another window.
void takeEnterAsTab(QWidget* window);

}  // namespace kesta::ui

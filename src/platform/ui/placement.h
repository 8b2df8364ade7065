// Placing windows on the screen, and the windows whose controls stand where their code put them
// (in twips, or in pixels) on desktops other than the one they were laid out for.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>

class QScrollArea;
class QWidget;

namespace kesta::ui {

// The screen size in pixels on which the windows place themselves, in place of the screen's
// own (tests set it; empty: the screen's).
extern std::function<QSize()> screenSizeProvider;

// The screen size the windows place themselves on: the provider's where one is set, else the
// primary screen's, else 1024×768.
QSize screenSize();

// The part of the screen a window may take (the screen less the desktop's panels): the
// provider's screen where one is set, else the available area of the window's screen (the
// primary screen's for none).
QRect availableArea(const QWidget* window = nullptr);

// The room the window manager's frame takes around a window (its title bar and borders): the
// window's own once it is on the screen, else that of a window on the screen, else an estimate
// (a title bar of 21 pixels and borders of 4).
QMargins frameMargins(const QWidget* window);

// What the available area holds of a window's client area: the area less the window's frame.
QSize roomOnScreen(const QWidget* window);

// Makes a window no larger than its room on the screen (its least size too) and moves it, frame
// and all, into the available area.
void keepOnScreen(QWidget* window);

// Places a window in the middle of its screen by its own size.
void centreOnScreen(QWidget* w);

// ---- the interface font ------------------------------------------------------------------------

// The size of the interface font that the windows laid out in twips or pixels were laid out for.
constexpr double DesignPointSize = 9;

// Draws a window laid out in twips or pixels, and all it holds, in the design's font size
// whatever the desktop's interface font is, so that every text keeps the room the layout gives
// it. Only the size is the window's own: the family and the rest are the desktop's and follow it.
// The screen's scale factor still scales the whole window. A window laid out by Qt's layouts
// takes the desktop's font as it is and needs none of this.
void useDesignFontSize(QWidget* window);

// ---- a window larger than the screen -----------------------------------------------------------

// Makes a window whose controls stand where its code put them stand on a screen too small for it.
// Where the window with its frame is larger than the screen's available area, its least size
// comes down to what the area holds, it is made that small where it is larger (and moved into
// the area), and its controls move into a canvas of the design size inside a scroll area that
// fills the window: the window scrolls, and the control that takes the focus (by a key, a click
// or the program) is scrolled into view. The canvas grows with a window larger than the design,
// so that the room a larger window gives stays the controls'. Controls the window's code adds
// later move into the canvas too. A window laid out by Qt's layouts (which grows with the
// desktop's font) scrolls the same way: its layout moves onto the canvas. Where the window fits,
// nothing changes.
class WindowScroll : public QObject {
    Q_OBJECT
public:
    // Fits window, whose controls need design, on its screen; returns its scroll where it needs
    // one (the one it has already, if any), else nullptr.
    static WindowScroll* fit(QWidget* window, QSize design);
    // The window's scroll, or nullptr where it has none.
    static WindowScroll* of(const QWidget* window);

    // What the window's controls stand on now (the window itself where it has no scroll).
    static QWidget* contentsOf(QWidget* window);

    QWidget* canvas() const { return canvas_; }
    QScrollArea* area() const { return area_; }
    // Scrolls the area so that w (a control of the window) is in view, as far as it fits.
    void bringIntoView(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowScroll(QWidget* window, QSize design);
    void adopt(QWidget* child);

    QWidget* window_;
    QScrollArea* area_;
    QWidget* canvas_;
};

}  // namespace kesta::ui

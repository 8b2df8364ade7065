/*
 * Takes skeleton controls out of the command panel's column and puts them at fixed twip positions
 * directly on the window. Each function follows the same order: leave the column's layout,
 * reparent, set the geometry relative to the new parent, then show.
 */
#include "calc/framework/bottom_bar.h"

#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <algorithm>

#include "calc/framework/calc_window.h"
#include "platform/help/help_picture.h"

namespace kesta::calc {

namespace {

// A negative width or height becomes 0; left and top may be negative.
void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

}  // namespace

void PlaceBottomBar(CalcWindow& window, const BottomBar& bar) {
    QGroupBox* frames[2] = {window.abandonFrame(), window.saveFrame()};
    const int lefts[2] = {bar.abandonLeft, bar.saveLeft};
    // The window numbers its abandon buttons 1 and 2 but its save buttons 2 and 3; another index
    // yields null, which the loop below would dereference.
    QPushButton* buttons[2][2] = {{window.abandonButton(1), window.abandonButton(2)},
                                  {window.saveButton(2), window.saveButton(3)}};
    // Out of the command panel's column first: a layout must not keep a widget that has left it.
    if (QLayout* column = window.commandPanel() ? window.commandPanel()->layout() : nullptr)
        for (QGroupBox* frame : frames) column->removeWidget(frame);
    for (int f = 0; f < 2; ++f) {
        frames[f]->setParent(&window);
        // A remaining layout would move the buttons again; deleting it leaves them alive, since
        // the frame owns them.
        delete frames[f]->layout();
        placeTwips(frames[f], lefts[f], bar.top, bar.width, bar.height);
        for (int b = 0; b < 2; ++b) {
            buttons[f][b]->setParent(frames[f]);
            // With the defaults the second button starts at 120 + 1740 = 1860 and ends at 3480,
            // inside the 3570 frame.
            placeTwips(buttons[f][b], bar.buttonLeft + b * bar.buttonStep, bar.buttonTop, bar.buttonWidth,
                       bar.buttonHeight);
            if (bar.showButtons) buttons[f][b]->show();
        }
        // Qt hides a widget when its parent changes, so it must be shown again.
        frames[f]->show();
    }
}

void PlaceHelpPicture(CalcWindow& window, int left, int top) {
    if (help::HelpPicture* help = window.helpPicture()) {
        if (QLayout* column = window.commandPanel() ? window.commandPanel()->layout() : nullptr)
            column->removeWidget(help);
        help->setParent(&window);
        help->move(px(left), px(top));
        help->show();
    }
}

void PlaceCalculateButton(CalcWindow& window, int left, int top, int width, int height) {
    QPushButton* button = window.calculateButton();
    if (QLayout* column = window.commandPanel() ? window.commandPanel()->layout() : nullptr)
        column->removeWidget(button);
    button->setParent(&window);
    // The skeleton's minimum of px(500) would otherwise override a smaller requested height.
    button->setMinimumHeight(0);
    placeTwips(button, left, top, width, height);
    button->show();
}

}  // namespace kesta::calc

// A drop-down list laid over a cell of a grid (an in-cell list): the window places it on the
// grid's current cell and writes its choice back into the cell. It takes the keys of the grid's
// cell editor where they do not choose: the arrows move to the neighbouring cell by the editor's
// rule, and an arrow that does not move, like Escape, clears the results as it does from the
// editor; Shift+Tab goes to what stands before the grid, as from the editor. The choice is made
// as a drop-down list takes it: by typing the start of an entry (through an input method too),
// or in the list that Alt+Down, F4 or Space opens (its arrows choose there, Enter takes the
// choice, Escape closes it). Typing the start of the entry the list shows already (over an
// empty cell, the list's previous choice) chooses that entry too.
#pragma once

#include "calc/framework/calc_window.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc {

class CellChoiceList : public ChoiceList {
    Q_OBJECT
public:
    // The list of editor's grid; its parent is the grid's parent.
    CellChoiceList(ui::GridCellEditor* editor, const QStringList& items);

signals:
    // A key that stays on the cell without choosing (an arrow that does not move, Escape): the
    // window's Clear, as the same key in the cell editor.
    void clearRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // After a typed text was searched for: the entry shown, when the search stayed on it and the
    // text is its start, is chosen as a changed one would be.
    void typedOnto(int before, const QString& typed);
    ui::GridCellEditor* editor_;
};

}  // namespace kesta::calc

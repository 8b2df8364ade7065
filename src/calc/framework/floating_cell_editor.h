// A floating text box laid over the current cell of a FlexGrid while the grid has the focus,
// for the windows whose grids write a cell back in a form of their own (the shared
// ui::GridCellEditor writes the text back as typed). It opens when the grid takes the focus or
// enters a cell, and writes back when the grid leaves the cell or scrolls; the focus it gives
// back on writing goes to the grid, not to what follows the editor.
#pragma once

#include <QLineEdit>
#include <QString>

namespace kesta::ui {
class FlexGrid;
}

namespace kesta::calc {

class FloatingCellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit FloatingCellEditor(ui::FlexGrid* grid);

    bool isOpen() const { return open_; }
    int editRow() const { return row_; }  // the cell it was last opened on
    int editCol() const { return col_; }
    // Opens on the grid's current cell (a data cell: not in the fixed row and column); when it
    // is open there already it only takes the focus back.
    void openOnCurrentCell();
    // Only while open: writes the text back (written()), hands the focus to the grid when it
    // had it, hides and empties.
    void commit();

protected:
    // The cell's text as written back from the editor's text.
    virtual QString written(int row, const QString& text) const = 0;
    // Whether leaving the grid's cell writes back now.
    virtual bool commitsOnLeavingCell() const { return true; }

    ui::FlexGrid* grid_;
    bool open_ = false;
    int row_ = -1;
    int col_ = -1;

private:
    bool handing_ = false;
};

}  // namespace kesta::calc

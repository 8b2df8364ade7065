/*
 * Signals of the grid drive a line edit that is a child of the grid's parent, not of the grid.
 * Taking focus or entering a cell loads that cell's text; leaving it or scrolling sends the text
 * through written() into the cell remembered in row_ and col_.
 */
#include "calc/framework/floating_cell_editor.h"

#include <QPalette>

#include "platform/ui/flex_grid.h"

namespace kesta::calc {

FloatingCellEditor::FloatingCellEditor(ui::FlexGrid* grid) : QLineEdit(grid->parentWidget()), grid_(grid) {
    setFrame(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    setPalette(p);
    // Every edit goes through the keys, so that each one clears the results.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    hide();
    connect(grid, &ui::FlexGrid::gotFocus, this, [this] {
        if (!handing_) openOnCurrentCell();
    });
    connect(grid, &ui::FlexGrid::enterCell, this, [this] {
        if (!handing_ && grid_->hasFocus()) openOnCurrentCell();
    });
    connect(grid, &ui::FlexGrid::leaveCell, this, [this] {
        if (commitsOnLeavingCell()) commit();
    });
    connect(grid, &ui::FlexGrid::scrolled, this, &FloatingCellEditor::commit);
}

void FloatingCellEditor::openOnCurrentCell() {
    const int r = grid_->row();
    const int c = grid_->col();
    // Row 0 and column 0 are fixed, so a grid with rows() of 1 never opens the editor.
    if (r < 1 || c < 1 || r >= grid_->rows() || c >= grid_->cols()) return;
    if (open_ && r == row_ && c == col_) {
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        return;
    }
    // Must run before row_ and col_ change, or the old cell's text would land in the new one.
    commit();
    row_ = r;
    col_ = c;
    setText(grid_->text(r, c));
    setCursorPosition(static_cast<int>(text().size()));
    const QRect cell = grid_->cellRectInParent(r, c);
    setGeometry(cell.left(), cell.top(), grid_->columnWidth(c), grid_->rowHeight(r));
    open_ = true;
    QLineEdit::show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void FloatingCellEditor::commit() {
    if (!open_) return;
    // Cleared first, so a commit() re-entered from the calls below returns at once.
    open_ = false;
    grid_->setText(row_, col_, written(row_, text()));
    if (hasFocus()) {
        // The focus stays with the grid rather than passing to whatever follows the editor.
        handing_ = true;
        // Without handing_, gotFocus would reopen the editor on the cell just written.
        grid_->setFocus(Qt::OtherFocusReason);
        handing_ = false;
    }
    hide();
    clear();
}

}  // namespace kesta::calc

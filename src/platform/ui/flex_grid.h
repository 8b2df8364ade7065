// The flexible grid of the calculation windows ("MSFlexGrid1") and the floating cell editor laid
// over its current cell ("Text表"). The grid only shows text: row 0 and column 0 are fixed
// (headers and row labels), the other cells are typed into through the editor.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QTableWidget>
#include <optional>

namespace kesta::ui {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Rows and columns counted with the fixed row and column.
    int rows() const { return rowCount(); }
    void setRows(int n);  // the remaining rows keep their texts
    int cols() const { return columnCount(); }
    void setCols(int n);
    bool isFixed(int r, int c) const { return r == 0 || (c == 0 && fixedCols_ > 0); }
    // A grid of results may have no fixed column (0); every grid has its fixed row.
    void setFixedCols(int n);

    QString text(int r, int c) const;
    void setText(int r, int c, const QString& text);
    // The text colour of a cell (a cell keeps it when its text changes).
    QColor textColour(int r, int c) const;
    void setTextColour(int r, int c, const QColor& colour);

    // The current cell.
    using QTableWidget::row;
    int row() const { return currentRow(); }
    int col() const { return currentColumn(); }
    // Makes (r, c) current: leaveCell() first, then the change, then enterCell().
    void setCurrentCell(int r, int c);

    void setColWidthTwips(int c, int twips);
    void setRowHeightTwips(int r, int twips);
    // How many times the fixed row has laid a heading out to fit it (with a least height set
    // through setRowHeightTwips(0, ...)): once per change of the heading's text, of its font
    // or the grid's, or of its column's width (a change of the grid's style or wrapping lays
    // every heading out again).
    int headingMeasures() const;
    // Widens column c, where needed, so that each of its one-line texts shows whole.
    void widenToTexts(int c);
    // The cell's rectangle in the coordinates of the grid's parent (the grid's own position
    // included).
    QRect cellRectInParent(int r, int c) const;
    // Takes the focus without gotFocus: nothing is placed on the current cell (a control over
    // the cell that hands the focus on past the grid).
    void takeFocusQuietly();

signals:
    void gotFocus();
    // The current cell is about to change.
    void leaveCell();
    // The current cell was set: by setCurrentCell or by a click on an editable cell.
    void enterCell();
    // The grid's contents moved under its cells.
    void scrolled();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString& search) override;
    // A grid whose rows fit within its height shows them all without a vertical scroll bar: its
    // frame may take the last pixel or two of the last row, never a bar's width of every row.
    void updateGeometries() override;

private:
    QTableWidgetItem* itemAt(int r, int c);
    void styleFixedCells();
    void settleCurrent();
    int fixedCols_ = 1;
    bool quietFocus_ = false;
    Qt::ScrollBarPolicy ownScrollPolicy_ = Qt::ScrollBarAsNeeded;
};

// A cell of a grid, by row and column.
struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

// The floating editor of a FlexGrid: a sibling of the grid (same parent), laid over the current
// cell while the grid has the focus; it writes FormatMagnitude of its text back into the cell it
// was opened on when it loses the focus, when the grid leaves the cell and when the grid
// scrolls. The arrow keys move it from cell to cell.
class GridCellEditor : public QLineEdit {
    Q_OBJECT
public:
    // maxTyped limits only what the user types or pastes; the text of a cell is never cut.
    GridCellEditor(FlexGrid* grid, int maxTyped);

    FlexGrid* grid() const { return grid_; }
    int maxTyped() const { return maxTyped_; }
    void setMaxTyped(int n) { maxTyped_ = n; }
    // Keeps the design width instead of taking the width of the current column.
    void setKeepDesignWidth(bool keep) { keepDesignWidth_ = keep; }
    // Takes the height of the current row instead of its design height.
    void setFollowRowHeight(bool follow) { followRowHeight_ = follow; }
    bool keepDesignWidth() const { return keepDesignWidth_; }
    bool isOpen() const { return open_; }
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }

    // Opens on the grid's current cell (nothing happens when it is open there already).
    void openOnCurrentCell();
    // Writes the text back into its cell, hides and empties; only while open.
    void writeBackAndClose();
    // Where an arrow key (Qt::Key_Left, _Right, _Up, _Down) takes the editing from cell (r, c):
    // the neighbouring cell by this grid's rule, or none where the arrow does not move. The
    // lists laid over cells of the grid move by the same rule.
    virtual std::optional<GridCell> arrowTarget(int key, int r, int c) const;

    // Puts a number into cell (r, c) in the form that leaving the cell with it typed gives
    // ("10.000" shows "10", "07" shows "7"): a cell filled from a stored record shows what it
    // showed when the record was saved. A text whose number that form would change stays as it
    // is.
    void putAsLeft(int r, int c, const QString& text);

signals:
    // A key that may change a value (any key but an arrow that moves): the window's Clear.
    void clearRequested();
    // The text changed (typing, opening on a cell, emptying on close): Text表_Change.
    void changed();
    // The editor took the focus: Text表_GotFocus.
    void gotFocus();

protected:
    // The cell's text as written back from the editor's text: FormatMagnitude of it (windows
    // whose grids hold other texts in some rows write those back in their own form).
    virtual QString writtenText(int row, const QString& text) const;
    // Whether the grid's leaving its current cell writes the editor back now.
    virtual bool commitsOnLeavingCell() const { return true; }
    // Whether the editor opens on cells of this column (grids whose other columns have editors
    // of their own).
    virtual bool opensOnColumn(int col) const {
        (void)col;
        return true;
    }

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    // What may still be typed before the limit.
    int room() const;
    // Makes (r, c) the grid's current cell and opens the editor there.
    void moveTo(int r, int c);

    FlexGrid* grid_;
    int maxTyped_;
    bool open_ = false;
    int editRow_ = -1;
    int editCol_ = -1;

private:
    bool keepDesignWidth_ = false;
    bool followRowHeight_ = false;
    bool handingFocusToGrid_ = false;
};

}  // namespace kesta::ui

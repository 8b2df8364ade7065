#include "platform/ui/flex_grid.h"
#include "platform/ui/flex_grid_rows.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::ui {

namespace {
constexpr double TwipsPerPixel = 15;

// The options the grid draws its cells with (its wrapping among them).
void viewOption(const FlexGrid* grid, QStyleOptionViewItem* o) {
    o->initFrom(grid->viewport());
    o->font = grid->font();
    o->fontMetrics = QFontMetrics(o->font);
    o->textElideMode = grid->textElideMode();
    o->showDecorationSelected = false;
    if (grid->wordWrap()) o->features |= QStyleOptionViewItem::WrapText;
    o->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

// The font a cell's text is drawn in: its own, where it has one, over the grid's (as the
// delegate resolves it).
QFont cellFont(const FlexGrid* grid, const QTableWidgetItem* it) {
    const QVariant own = it->data(Qt::FontRole);
    return own.isValid() ? own.value<QFont>().resolve(grid->font()) : grid->font();
}

// Keeps the fixed row of a grid at the greater of its least height and what its headings need,
// as their texts, fonts and column widths change. A heading is laid out again only when one of
// these changed since it was last laid out (or the grid's font, style or wrapping did): the rest
// of the fixed row's changes (its colours, another heading's text) and every other column's
// resize cost it nothing.
class HeadingRowFit : public QObject {
public:
    explicit HeadingRowFit(FlexGrid* grid) : QObject(grid), grid_(grid) {
        connect(grid->model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
            if (from.row() == 0) fit();
        });
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fit(); });
        grid->installEventFilter(this);
    }
    static HeadingRowFit* of(const FlexGrid* grid) {
        for (QObject* o : grid->children())
            if (auto* fit = dynamic_cast<HeadingRowFit*>(o)) return fit;
        return nullptr;
    }

    void setLeast(int pixels) {
        least_ = pixels;
        fit();
    }
    void fit() {
        if (grid_->rowCount() == 0) return;
        const int height = std::max(least_, needed());
        if (grid_->rowHeight(0) != height) grid_->setRowHeight(0, height);
    }
    int measures() const { return measures_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
            // A style lays cells out with margins of its own.
            if (event->type() == QEvent::StyleChange) laidOut_.clear();
            fit();
        }
        return false;
    }

private:
    // A heading as it was last laid out, and the height it took.
    struct LaidOut {
        QString text;
        QFont font;
        int width = -1;
        int height = 0;
    };

    // The height the headings need, as the grid's delegate lays each out in its cell.
    int needed() {
        const int line = grid_->showGrid() ? 1 : 0;  // the grid line a cell gives up at its right and bottom
        // What every heading is laid out with besides its own text, font and width.
        const int shared = (grid_->wordWrap() ? 1 : 0) | (line << 1) | (static_cast<int>(grid_->textElideMode()) << 2);
        if (shared != shared_) laidOut_.clear();
        shared_ = shared;
        if (static_cast<int>(laidOut_.size()) < grid_->columnCount()) laidOut_.resize(static_cast<std::size_t>(grid_->columnCount()));
        std::optional<QStyleOptionViewItem> base;
        int most = 0;
        for (int c = 0; c < grid_->columnCount(); ++c) {
            const QTableWidgetItem* it = grid_->item(0, c);
            if (!it || it->text().isEmpty() || grid_->isColumnHidden(c) || grid_->rowSpan(0, c) > 1) continue;
            int width = 0;
            for (int k = c; k < c + grid_->columnSpan(0, c) && k < grid_->columnCount(); ++k) width += grid_->columnWidth(k);
            if (width <= line) continue;
            LaidOut& was = laidOut_[static_cast<std::size_t>(c)];
            const QFont font = cellFont(grid_, it);
            if (was.width != width || was.text != it->text() || was.font != font) {
                if (!base) viewOption(grid_, &base.emplace());
                const QModelIndex index = grid_->model()->index(0, c);
                QStyleOptionViewItem o = *base;
                o.rect = QRect(0, 0, width - line, QWIDGETSIZE_MAX / 2);
                was = {it->text(), font, width, grid_->itemDelegateForIndex(index)->sizeHint(o, index).height() + line};
                ++measures_;
            }
            most = std::max(most, was.height);
        }
        return most;
    }
    FlexGrid* grid_;
    int least_ = 0;
    std::vector<LaidOut> laidOut_;  // by column
    int shared_ = -1;  // the wrapping, grid lines and eliding they were laid out with
    int measures_ = 0;
};
}  // namespace

// ---- FlexGrid ---------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::scrolled);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::scrolled);
}

void FlexGrid::setRows(int n) {
    setRowCount(std::max(0, n));
    styleFixedCells();
    if (HeadingRowFit* fit = HeadingRowFit::of(this)) fit->fit();
    settleCurrent();
}

void FlexGrid::setCols(int n) {
    setColumnCount(std::max(0, n));
    styleFixedCells();
    settleCurrent();
}

void FlexGrid::setFixedCols(int n) {
    fixedCols_ = n > 0 ? 1 : 0;
    for (int r = 1; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, 0)) {
            const QString text = it->text();
            delete takeItem(r, 0);
            setText(r, 0, text);
        }
    settleCurrent();
}

QTableWidgetItem* FlexGrid::itemAt(int r, int c) {
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return nullptr;
    QTableWidgetItem* it = item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (isFixed(r, c)) {
            // Drawn like a header; not enabled, so that no key or click makes it current.
            it->setFlags(Qt::NoItemFlags);
            it->setBackground(palette().brush(QPalette::Button));
            it->setForeground(palette().brush(QPalette::ButtonText));
        } else {
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        setItem(r, c, it);
    }
    return it;
}

void FlexGrid::styleFixedCells() {
    for (int c = 0; c < columnCount(); ++c) itemAt(0, c);
    if (fixedCols_ > 0)
        for (int r = 1; r < rowCount(); ++r) itemAt(r, 0);
}

void FlexGrid::settleCurrent() {
    if (rowCount() > 1 && columnCount() > fixedCols_ && (currentRow() < 1 || currentColumn() < fixedCols_))
        QTableWidget::setCurrentCell(1, fixedCols_);
}

QString FlexGrid::text(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    return it ? it->text() : QString();
}

void FlexGrid::setText(int r, int c, const QString& text) {
    if (QTableWidgetItem* it = itemAt(r, c)) it->setText(text);
}

QColor FlexGrid::textColour(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    return it ? it->foreground().color() : palette().color(QPalette::Text);
}

void FlexGrid::setTextColour(int r, int c, const QColor& colour) {
    if (QTableWidgetItem* it = itemAt(r, c)) it->setForeground(colour);
}

void FlexGrid::setCurrentCell(int r, int c) {
    if (r == currentRow() && c == currentColumn()) return;
    emit leaveCell();
    QTableWidget::setCurrentCell(r, c);
    emit enterCell();
}

void FlexGrid::setColWidthTwips(int c, int twips) {
    setColumnWidth(c, static_cast<int>(std::lround(twips / TwipsPerPixel)));
}

void FlexGrid::widenToTexts(int c) {
    int widest = columnWidth(c);
    // The style's margin on either side of a cell's text, and the grid line that the cell gives
    // up at its right.
    const int room = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
    for (int r = 0; r < rowCount(); ++r) {
        const QTableWidgetItem* it = item(r, c);
        if (!it || it->text().isEmpty() || it->text().contains('\n')) continue;
        const QVariant own = it->data(Qt::FontRole);
        // (The advance in whole pixels may be rounded down from what the text takes.)
        const QFontMetricsF fm(own.isValid() ? own.value<QFont>() : font());
        const int needed = static_cast<int>(std::ceil(fm.horizontalAdvance(it->text()))) + room;
        const int across = columnSpan(r, c);
        if (across <= 1) {
            widest = std::max(widest, needed);
            continue;
        }
        // A merged cell is its leftmost column's (the columns it covers see it too): its text
        // needs the room of all its columns together, and what they lack is shared among them.
        if (visualRect(model()->index(r, c)).left() == columnViewportPosition(c)) {
            int together = 0;
            for (int k = c; k < c + across && k < columnCount(); ++k) together += columnWidth(k);
            const int missing = needed - together;
            for (int k = c + 1; k < c + across && k < columnCount() && missing > 0; ++k)
                setColumnWidth(k, columnWidth(k) + missing / across);
            if (missing > 0) widest = std::max(widest, columnWidth(c) + missing - (across - 1) * (missing / across));
        }
    }
    setColumnWidth(c, widest);
}

void heightenToTexts(FlexGrid* grid, int c) {
    const int line = grid->showGrid() ? 1 : 0;
    QStyleOptionViewItem base;
    viewOption(grid, &base);
    for (int r = 1; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* it = grid->item(r, c);
        if (!it || it->text().isEmpty()) continue;
        const QModelIndex index = grid->model()->index(r, c);
        const QRect cell = grid->visualRect(index);
        // A merged cell is its top row's (the rows it covers see it too).
        if (cell.top() != grid->rowViewportPosition(r)) continue;
        QStyleOptionViewItem o = base;
        o.rect = QRect(0, 0, cell.width(), QWIDGETSIZE_MAX / 2);
        const int needed = grid->itemDelegateForIndex(index)->sizeHint(o, index).height() + line;
        const int across = std::max(1, grid->rowSpan(r, c));
        int together = 0;
        for (int k = r; k < r + across && k < grid->rowCount(); ++k) together += grid->rowHeight(k);
        const int missing = needed - together;
        if (missing <= 0) continue;
        // What the rows lack is shared among them, the last taking what is left over.
        for (int k = r; k < r + across && k < grid->rowCount(); ++k)
            grid->setRowHeight(k, grid->rowHeight(k) + missing / across + (k == r + across - 1 ? missing % across : 0));
    }
}

void FlexGrid::updateGeometries() {
    // A policy that the window set itself stays.
    if (verticalScrollBarPolicy() == ownScrollPolicy_) {
        ownScrollPolicy_ = verticalHeader()->length() <= height() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        if (verticalScrollBarPolicy() != ownScrollPolicy_) setVerticalScrollBarPolicy(ownScrollPolicy_);
    }
    QTableWidget::updateGeometries();
}

// The height of the fixed row in twips is its least height: the row takes what its headings need
// wrapped within their columns, in the font each is drawn in, where that is more.
void FlexGrid::setRowHeightTwips(int r, int twips) {
    const int pixels = static_cast<int>(std::lround(twips / TwipsPerPixel));
    if (r != 0) {
        setRowHeight(r, pixels);
        return;
    }
    HeadingRowFit* fit = HeadingRowFit::of(this);
    if (!fit) fit = new HeadingRowFit(this);
    fit->setLeast(pixels);
}

int FlexGrid::headingMeasures() const {
    const HeadingRowFit* fit = HeadingRowFit::of(this);
    return fit ? fit->measures() : 0;
}

QRect FlexGrid::cellRectInParent(int r, int c) const {
    const QRect cell = visualRect(model()->index(r, c));
    return cell.translated(viewport()->mapTo(this, QPoint(0, 0)) + pos());
}

void FlexGrid::takeFocusQuietly() {
    quietFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    quietFocus_ = false;
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    if (!quietFocus_) emit gotFocus();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || isFixed(index.row(), index.column())) return;
    // Not through the view's own press handling: a click makes the cell current, nothing more.
    if (index.row() != currentRow() || index.column() != currentColumn()) {
        emit leaveCell();
        QTableWidget::setCurrentCell(index.row(), index.column());
    }
    emit enterCell();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void FlexGrid::keyboardSearch(const QString&) {}

// ---- GridCellEditor ---------------------------------------------------------------------------

GridCellEditor::GridCellEditor(FlexGrid* grid, int maxTyped)
    : QLineEdit(grid->parentWidget()), grid_(grid), maxTyped_(maxTyped) {
    setFrame(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    setPalette(p);
    // Every edit goes through the keys, so that each one reaches clearRequested and the limit.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    resize(sizeHint());
    hide();
    if (grid->parentWidget()) QWidget::setTabOrder(grid, this);

    connect(grid, &FlexGrid::gotFocus, this, [this] {
        if (!handingFocusToGrid_) openOnCurrentCell();
    });
    connect(grid, &FlexGrid::enterCell, this, [this] {
        if (!handingFocusToGrid_ && grid_->hasFocus()) openOnCurrentCell();
    });
    connect(grid, &FlexGrid::leaveCell, this, [this] {
        if (commitsOnLeavingCell()) writeBackAndClose();
    });
    connect(grid, &FlexGrid::scrolled, this, &GridCellEditor::writeBackAndClose);
    connect(this, &QLineEdit::textChanged, this, &GridCellEditor::changed);
}

void GridCellEditor::openOnCurrentCell() {
    const int r = grid_->row();
    const int c = grid_->col();
    if (r < 1 || c < 1 || r >= grid_->rows() || c >= grid_->cols() || !opensOnColumn(c)) return;
    if (open_ && r == editRow_ && c == editCol_) {
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        return;
    }
    writeBackAndClose();
    editRow_ = r;
    editCol_ = c;
    setText(grid_->text(r, c));
    setCursorPosition(static_cast<int>(text().size()));
    const QRect cell = grid_->cellRectInParent(r, c);
    setGeometry(cell.left(), cell.top(), keepDesignWidth_ ? width() : grid_->columnWidth(c),
                followRowHeight_ ? grid_->rowHeight(r) : height());
    open_ = true;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

QString GridCellEditor::writtenText(int, const QString& text) const {
    return QString::fromStdString(common::FormatMagnitude(text.toStdString()));
}

void GridCellEditor::writeBackAndClose() {
    if (!open_) return;
    open_ = false;
    grid_->setText(editRow_, editCol_, writtenText(editRow_, text()));
    if (hasFocus()) {
        // The focus stays with the grid rather than passing to whatever follows the editor.
        handingFocusToGrid_ = true;
        grid_->setFocus(Qt::OtherFocusReason);
        handingFocusToGrid_ = false;
    }
    hide();
    clear();
}

void GridCellEditor::putAsLeft(int r, int c, const QString& text) {
    // A fixed cell, or one of a column with editors of its own, keeps the text; so does a text
    // whose number the editor's form would change (a stored "-50", "abc"): only the form goes.
    QString shown = text;
    if (!grid_->isFixed(r, c) && opensOnColumn(c)) {
        const QString written = writtenText(r, text);
        try {
            const std::string a = text.toStdString(), b = written.toStdString();
            if (common::HoldsNumber(a) && common::HoldsNumber(b) && common::LeadingNumber(a) == common::LeadingNumber(b))
                shown = written;
        } catch (const common::ArithmeticError&) {
            // A number beyond the range of numbers keeps its text.
        }
    }
    grid_->setText(r, c, shown);
}

void GridCellEditor::moveTo(int r, int c) {
    grid_->setCurrentCell(r, c);  // leaves the old cell: written back and closed
    if (open_) return;            // the grid had the focus and reopened it already
    if (grid_->hasFocus())
        openOnCurrentCell();
    else
        grid_->setFocus(Qt::OtherFocusReason);
}

int GridCellEditor::room() const {
    return maxTyped_ - static_cast<int>(text().size()) + static_cast<int>(selectedText().size());
}

std::optional<GridCell> GridCellEditor::arrowTarget(int key, int r, int c) const {
    switch (key) {
    case Qt::Key_Right:
        if (c + 1 != grid_->cols()) return GridCell{r, c + 1};
        break;
    case Qt::Key_Left:
        if (c > 1) return GridCell{r, c - 1};
        break;
    case Qt::Key_Down:
        if (r + 1 != grid_->rows()) return GridCell{r + 1, c};
        break;
    case Qt::Key_Up:
        if (r != 1) return GridCell{r - 1, c};
        break;
    default: break;
    }
    return std::nullopt;
}

void GridCellEditor::keyPressEvent(QKeyEvent* event) {
    if (open_)
        if (const std::optional<GridCell> to = arrowTarget(event->key(), editRow_, editCol_)) return moveTo(to->row, to->col);
    emit clearRequested();
    if (event->matches(QKeySequence::Paste)) {
        const int free = room();
        if (free > 0) insert(QApplication::clipboard()->text().left(free));
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier) &&
        room() < typed.size()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GridCellEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!commit.isEmpty()) emit clearRequested();
    if (!commit.isEmpty() && room() < commit.size()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(commit.left(std::max(0, room())), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&cut);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void GridCellEditor::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

void GridCellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu or another window taking the focus for a while does not end the editing.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    writeBackAndClose();
}

bool GridCellEditor::focusNextPrevChild(bool next) {
    // Backwards the focus goes to what stands before the grid, not back to the grid (which
    // would open the editor again).
    if (!next && open_ && hasFocus()) writeBackAndClose();
    return QLineEdit::focusNextPrevChild(next);
}

}  // namespace kesta::ui

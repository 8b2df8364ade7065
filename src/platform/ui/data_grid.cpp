/*
 * Shows one database table as an editable grid, with a caption above the headings and a blank line
 * at the end for typing a new row. refresh() fills the cells and, beside them, rowids_ and
 * limits_; cellEdited() writes a finished edit back, finding its record again by rowid. While the
 * code itself changes cells in these two, filling_ is set so that itemChanged is not taken for a
 * user's edit. FieldLimitDelegate stands in front: it holds back a text that is too long for its
 * column, tells the user after the edit has ended, and may reopen the editor.
 */
#include "platform/ui/data_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <set>

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/field_text.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"

namespace kesta::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The table's row of this rowid, made current; false when it is gone.
bool seekRow(db::Recordset& rs, std::int64_t rowid) {
    // Walks the table from its first record, since a grid line number says nothing about a
    // record's place once the table has changed.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.rowid() == rowid) return true;
    return false;
}

}  // namespace

// The margin setter is passed in because setViewportMargins is protected in Qt and cannot be
// called from a free function.
void layoutCaptionAboveHeadings(QTableView* view, QLabel* caption,
                                const std::function<void(int left, int top)>& setViewportMargins) {
    const int cap = caption->sizeHint().height() + 2;
    QHeaderView* top = view->horizontalHeader();
    QHeaderView* side = view->verticalHeader();
    const int hh = top->isHidden() ? 0 : std::max(top->minimumHeight(), top->sizeHint().height());
    const int vw = side->isHidden() ? 0 : side->width();
    // Must come before the viewport's geometry is read, as it moves the viewport. With headings 24
    // high and a caption of 18 the top margin is 42: the caption takes the upper 18 and the
    // headings the 24 just above the cells.
    setViewportMargins(vw, hh + cap);
    const QRect vg = view->viewport()->geometry();
    top->setGeometry(vg.left(), vg.top() - hh, vg.width(), hh);
    side->setGeometry(vg.left() - vw, vg.top(), vw, vg.height());
    // The button in the table's top left corner has no accessor of its own, so it is found among
    // the direct children.
    for (auto* corner : view->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->setGeometry(vg.left() - vw, vg.top() - hh, vw, hh);
    const int fw = view->frameWidth();
    caption->setGeometry(fw, fw, view->width() - 2 * fw, cap);
}

FieldLimitDelegate::FieldLimitDelegate(QTableWidget* grid, std::function<int(int col)> limit)
    : QStyledItemDelegate(grid), grid_(grid), limit_(std::move(limit)) {}

bool FieldLimitDelegate::inGrid(const QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (w == grid_) return true;
    return false;
}

bool FieldLimitDelegate::refuse(int row, int col, const QString& text, bool stay) {
    const int limit = limit_ ? limit_(col) : 0;
    if (limit <= 0) return false;
    // Where no count can be given the length is taken as 0, and the text is let through here.
    const std::size_t length = db::charCount(text.toStdString()).value_or(0);
    if (length <= static_cast<std::size_t>(limit)) return false;
    // Told once the edit has ended, outside the editor's own handling; a second refusal before
    // that takes the place of the first (one message for one end of an edit).
    if (!refusal_) QMetaObject::invokeMethod(this, [this] { tell(); }, Qt::QueuedConnection);
    refusal_ = Refusal{row, col, limit, text, length, stay};
    return true;
}

void FieldLimitDelegate::tell() {
    if (!refusal_) return;
    // Taken out before the message is shown, so that a refusal made meanwhile queues a tell() of
    // its own.
    const Refusal r = *refusal_;
    refusal_.reset();
    // The editor opens again only for a user still on the cell with no editor open elsewhere.
    const QModelIndex current = grid_->currentIndex();
    const bool reopen = r.stay && current.row() == r.row && current.column() == r.col && !grid_->indexWidget(current);
    const QTableWidgetItem* heading = grid_->horizontalHeaderItem(r.col);
    const QPointer<FieldLimitDelegate> self(this);
    msgBox(grid_,
           QStringLiteral(" %1 最多 %2 个字符, 输入的有 %3 个, 请改短 ")
               .arg(heading ? heading->text() : QString())
               .arg(r.limit)
               .arg(r.length),
           Icon::Information, Buttons::Ok, QStringLiteral("检验"));
    // The delegate is the grid's child and goes with it, so self has to be tested before grid_ is
    // touched.
    if (!self || !reopen || !grid_->isVisible()) return;
    const QModelIndex cell = grid_->model()->index(r.row, r.col);
    // The index is built anew because the grid may have been refilled during the message; it is
    // invalid when the line is gone.
    if (!cell.isValid() || grid_->indexWidget(grid_->currentIndex())) return;
    grid_->setCurrentIndex(cell);
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->edit(cell);
    if (QWidget* editor = grid_->indexWidget(cell)) {
        const QMetaProperty text = editor->metaObject()->userProperty();
        // Puts the refused text back into the new editor, which opened with the cell's old text,
        // so the user can shorten it.
        if (text.isValid()) text.write(editor, r.text);
        editor->setFocus(Qt::OtherFocusReason);
    }
}

void FieldLimitDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QMetaProperty text = editor->metaObject()->userProperty();
    if (text.isValid()) {
        // A click into another cell takes the focus into the grid, then moves the current cell;
        // a click into another box takes the focus out of the grid, before the editor gives its
        // text.
        const bool stay = grid_->currentIndex() == index && inGrid(QApplication::focusWidget());
        // On a refusal the model keeps its old text, so itemChanged is not sent and cellEdited()
        // does not run. The cast is needed because this override is const while refuse() records
        // the refusal.
        if (const_cast<FieldLimitDelegate*>(this)->refuse(index.row(), index.column(), text.read(editor).toString(), stay))
            return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool FieldLimitDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Tab would write the text and move on to the next cell: a text refused ends its
    // edit on its own cell instead.
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex index = grid_->currentIndex();
        const QMetaProperty text = editor->metaObject()->userProperty();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
            index.isValid() && grid_->indexWidget(index) == editor && text.isValid() &&
            refuse(index.row(), index.column(), text.read(editor).toString(), true)) {
            // NoHint closes the editor without moving to another cell, and commitData is not
            // emitted, so the text stays out of the model. Returning true stops the key from being
            // handled further.
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

DataGrid::DataGrid(QWidget* parent) : QTableWidget(parent) {
    caption_ = new QLabel(this);
    // The caption is named after its grid, so that a window of several grids names each once.
    caption_->setObjectName(QStringLiteral("DBGrid_caption"));
    connect(this, &QObject::objectNameChanged, caption_,
            [this](const QString& name) { caption_->setObjectName(name + QStringLiteral("_caption")); });
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAutoFillBackground(true);
    caption_->setBackgroundRole(QPalette::Button);
    caption_->setFrameShape(QFrame::StyledPanel);
    caption_->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(24);
    setTabKeyNavigation(false);  // Tab leaves the grid; the arrows move between cells
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The limit is asked for at each check, so the delegate follows the limits_ that the latest
    // refresh() read.
    setItemDelegate(new FieldLimitDelegate(this, [this](int col) { return columnLimit(col); }));
    connect(this, &QTableWidget::itemChanged, this, &DataGrid::cellEdited);
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::focusMoved);
}

// Taking down the grid can move the focus, and Qt drops connections only in the QObject
// destructor, after this class's own part is gone. Cutting it here keeps focusMoved() from running
// on a half-destroyed grid.
DataGrid::~DataGrid() { disconnect(qApp, nullptr, this, nullptr); }

// Only stores the two; the grid shows the table at the next refresh(). The database is not owned
// and must outlive its use here.
void DataGrid::bind(db::Database* database, const std::string& table) {
    database_ = database;
    table_ = table;
}

void DataGrid::setCaption(const QString& text) {
    caption_->setText(text);
    caption_->setVisible(!text.isEmpty());
    updateGeometries();
}

void DataGrid::fillLine(int row, const std::vector<QString>& texts) {
    for (int c = 0; c < columnCount(); ++c) {
        auto* item = new QTableWidgetItem(c < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(c)]
                                                                              : QString());
        // The table takes ownership of the item and deletes the one it replaces.
        setItem(row, c, item);
    }
}

void DataGrid::refresh() {
    filling_ = true;
    clearContents();
    setRowCount(0);
    rowids_.clear();
    limits_.clear();
    try {
        if (database_ && !table_.empty()) {
            auto rs = database_->openRecordset(table_);
            const db::TableDef& def = rs->definition();
            setColumnCount(static_cast<int>(def.fields.size()));
            QStringList headings;
            for (const auto& f : def.fields) {
                headings << q(f.name);
                // 0 stands for no limit, which is what columnLimit() also gives for a column
                // outside the list.
                limits_.push_back(f.type == db::FieldType::Text ? f.size : 0);
            }
            setHorizontalHeaderLabels(headings);
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                std::vector<QString> texts;
                for (int c = 0; c < rs->fieldCount(); ++c) {
                    const db::Value v = rs->value(c);
                    texts.push_back(v.isNull() ? QString() : q(v.toText()));
                }
                const int row = rowCount();
                setRowCount(row + 1);
                fillLine(row, texts);
                rowids_.push_back(rs->rowid());
            }
        }
    } catch (const db::DbError&) {
        // A missing table shows an empty grid.
    }
    // The blank line is added after an error too, and rowids_ gets no entry for it.
    const int last = rowCount();
    setRowCount(last + 1);
    fillLine(last, {});
    filling_ = false;
}

QString DataGrid::cellText(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

int DataGrid::columnLimit(int col) const {
    return col >= 0 && col < static_cast<int>(limits_.size()) ? limits_[static_cast<std::size_t>(col)] : 0;
}

void DataGrid::cellEdited(QTableWidgetItem* edited) {
    if (filling_ || !database_ || !edited) return;
    const int row = edited->row();
    const int col = edited->column();
    const std::string text = edited->text().toStdString();
    try {
        auto rs = database_->openRecordset(table_);
        if (row < dataRows()) {
            // Thrown into the handler below, so a record deleted elsewhere is treated like a
            // refused value: the grid is read again.
            if (!seekRow(*rs, rowids_[static_cast<std::size_t>(row)])) throw db::DbError(3021, "row gone");
            rs->edit();
            rs->setValue(col, text.empty() ? db::Value() : db::Value(text));
            rs->update();
        } else {
            bool cancel = false;
            if (beforeInsert) beforeInsert(cancel);
            if (cancel) {
                // Clearing the cell sends itemChanged as well; without the flag this would start
                // another insert.
                filling_ = true;
                edited->setText(QString());
                filling_ = false;
                return;
            }
            rs->addNew();
            rs->setValue(col, text.empty() ? db::Value() : db::Value(text));
            rs->update();
            rs->moveLast();
            rowids_.push_back(rs->rowid());
            filling_ = true;
            setRowCount(rowCount() + 1);
            fillLine(rowCount() - 1, {});
            filling_ = false;
        }
    } catch (const db::DbError&) {
        // The table refused the value: show what it holds.
        const int r = currentRow(), c = currentColumn();
        refresh();
        setCurrentCell(std::min(r, rowCount() - 1), c);
        return;
    }
    emit changed();
}

void DataGrid::deleteSelectedRows() {
    if (!database_) return;
    // A set, because several selected cells may lie in one row, which is to be deleted once.
    std::set<int> rows;
    for (const QTableWidgetItem* it : selectedItems())
        if (it->row() < dataRows()) rows.insert(it->row());
    if (rows.empty() && currentRow() >= 0 && currentRow() < dataRows()) rows.insert(currentRow());
    if (rows.empty()) return;
    try {
        auto rs = database_->openRecordset(table_);
        // Looks up each record by its rowid, so earlier deletions do not shift the later ones; a
        // record already gone is passed over.
        for (int r : rows)
            if (seekRow(*rs, rowids_[static_cast<std::size_t>(r)])) rs->deleteCurrent();
    } catch (const db::DbError&) {
    }
    // Runs after an error as well, since some of the records may have been deleted before it.
    refresh();
    emit changed();
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited, Delete belongs to the text in the editor.
    if (event->key() == Qt::Key_Delete && state() != EditingState) {
        deleteSelectedRows();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool DataGrid::owns(QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

void DataGrid::focusMoved(QWidget* old, QWidget* now) {
    // A move between the grid and its own editor is no loss of focus, nor is a null now, as when
    // the whole application loses it.
    if (owns(old) && now && !owns(now)) emit lostFocus();
}

void DataGrid::updateGeometries() {
    // Setting the margins resizes the viewport, which leads back into this method; the flag ends
    // that loop.
    if (laying_) return;
    laying_ = true;
    // Goes first because Qt sets margins and headings for a grid without a caption, which the
    // layout below then replaces.
    QTableWidget::updateGeometries();
    // The caption counts while it is set, also when the grid is on a hidden page: a page shown
    // again does not lay the grid out anew.
    if (!caption_->isHidden())
        layoutCaptionAboveHeadings(this, caption_, [this](int left, int top) { setViewportMargins(left, top, 0, 0); });
    laying_ = false;
}

}  // namespace kesta::ui

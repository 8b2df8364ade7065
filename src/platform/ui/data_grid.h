// The data-bound grid ("DBGrid" on its data control "Data2"): one document table whose fields
// are all text, one line per row in stored order and a last, empty line in which a new row is
// typed. What the user types is written into the table at once; the window does its own table
// work with its own recordsets and then calls refresh().
#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QTableView;

namespace kesta::db {
class Database;
}

namespace kesta::ui {

// Lays a grid caption out as a strip above the column headings of view (called from the view's
// updateGeometries(), which passes its own protected setViewportMargins).
void layoutCaptionAboveHeadings(QTableView* view, QLabel* caption,
                                const std::function<void(int left, int top)>& setViewportMargins);

// The cell editing of a grid over a document table whose columns hold at most so many
// characters. A text longer than its column's field is never written, cut or dropped without a
// word: the cell keeps what it held and a message titled "检验" names the column (its heading)
// and its limit. When the user ended the edit with a key on that cell (Enter, Tab), the editor
// opens there again with the text as typed, to be shortened; after a click into another cell or
// box the user stays where he clicked. A message follows only an edit that has ended, and the
// editor opens again only after a key of the user, so a refusal never brings on another by itself.
class FieldLimitDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // limit(col): the most characters column col takes, 0 for no limit.
    FieldLimitDelegate(QTableWidget* grid, std::function<int(int col)> limit);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Refusal {
        int row = 0, col = 0, limit = 0;
        QString text;
        std::size_t length = 0;
        bool stay = false;
    };
    // Whether text is too long for column col; when it is, the message is on its way (after the
    // edit has ended). stay: the user ended the edit on this cell, to shorten the text there.
    bool refuse(int row, int col, const QString& text, bool stay);
    void tell();
    bool inGrid(const QWidget* w) const;

    QTableWidget* grid_;
    std::function<int(int)> limit_;
    std::optional<Refusal> refusal_;  // refused and not yet told
};

class DataGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The record source; refresh() reads it.
    void bind(db::Database* database, const std::string& table);
    const std::string& table() const { return table_; }
    // Re-reads every row (the columns are the table's fields); emits nothing. A missing table
    // or database leaves the grid empty.
    void refresh();

    // The grid caption above the column headings (empty: none).
    QLabel* captionLabel() const { return caption_; }
    void setCaption(const QString& text);

    // The rows of the table shown, without the empty line.
    int dataRows() const { return static_cast<int>(rowids_.size()); }
    QString cellText(int row, int col) const;

    // Runs before a row typed into the empty line is added; cancel = true refuses it (the
    // line is emptied again).
    std::function<void(bool& cancel)> beforeInsert;

    // The most characters column col takes (0: no limit), from the table's declaration; a longer
    // text is refused as FieldLimitDelegate tells.
    int columnLimit(int col) const;

signals:
    // After a change the user made (a cell written, a row added or deleted).
    void changed();
    // The focus left the grid (and its in-place editor) for another widget.
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    void cellEdited(QTableWidgetItem* item);
    void deleteSelectedRows();
    void focusMoved(QWidget* old, QWidget* now);
    bool owns(QWidget* w) const;
    void fillLine(int row, const std::vector<QString>& texts);

    db::Database* database_ = nullptr;
    std::string table_;
    std::vector<std::int64_t> rowids_;
    std::vector<int> limits_;  // per column, 0: none
    QLabel* caption_ = nullptr;
    bool filling_ = false;
    bool laying_ = false;
};

}  // namespace kesta::ui

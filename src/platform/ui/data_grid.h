// The data-bound grid ("DBGrid" on its data control "Data2"): one document table whose fields
// are all text, one line per row in stored order and a last, empty line in which a new row is
// typed. What the user types is written into the table at once; the window does its own table
// work with its own recordsets and then calls refresh().
#pragma once

#include <QTableWidget>
#include <cstdint>
#include <functional>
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

    // The most characters column col takes (0: no limit), from the table's declaration.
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
    bool refuseTooLong(QTableWidgetItem* edited);

    db::Database* database_ = nullptr;
    std::string table_;
    std::vector<std::int64_t> rowids_;
    std::vector<int> limits_;  // per column, 0: none
    QLabel* caption_ = nullptr;
    bool filling_ = false;
    bool laying_ = false;
};

}  // namespace kesta::ui

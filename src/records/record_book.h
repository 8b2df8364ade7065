// "FormA", the record book: the saved records of one calculation type (the table that the
// program state's current recordset holds open), one row per record, with the selected record's
// fields, its attached table or its diagram below; the toolbar's add, delete, recalculate,
// help and back-to-catalogue commands, and moving records up and down.
#pragma once

#include <QAbstractTableModel>
#include <QFrame>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/db/database.h"
#include "session/app_state.h"

class QAction;
class QLabel;
class QStatusBar;
class QTableWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QWindow;

namespace kesta {
class MainWindowLink;
}

namespace kesta::records {

class RecordBookWindow;

// The rows of the record list, read from the table as the view asks for them: a block of rows
// at a time in "序号" order (one statement each), the number of rows given beforehand.
class RecordListModel : public QAbstractTableModel {
public:
    static constexpr int BlockRows = 256;

    struct Column {
        QString heading;
        int twips = 0;
        int field = -1;  // position in the table's fields; -1 for a column left empty
    };

    RecordListModel(const AppState& state, QObject* parent) : QAbstractTableModel(parent), state_(state) {}

    // Lists rows records of the table def describes, in these columns.
    void list(const db::TableDef& def, std::vector<Column> columns, int rows) {
        beginResetModel();
        def_ = def;
        columns_ = std::move(columns);
        fields_.clear();
        for (Column& c : columns_)
            if (c.field >= 0) {
                fields_.push_back(c.field);
                c.field = static_cast<int>(fields_.size()) - 1;
            }
        rows_ = columns_.empty() ? 0 : rows;
        blocks_.clear();
        endResetModel();
    }

    void clear() { list(db::TableDef(), {}, 0); }

    // The height of every row (one line, whatever it holds), so that the view lays the list out
    // without reading a record; 0 leaves it to the view.
    void setRowHeight(int pixels) { rowHeight_ = pixels; }

    // The listed row leaves the list (its record is gone from the table).
    void removeListedRow(int row) {
        if (row < 0 || row >= rows_) return;
        beginRemoveRows(QModelIndex(), row, row);
        --rows_;
        blocks_.clear();  // the rows after it move up
        endRemoveRows();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount()) return QVariant();
        if (role == Qt::SizeHintRole) return rowHeight_ > 0 ? QVariant(QSize(0, rowHeight_)) : QVariant();
        if (role != Qt::DisplayRole && role != Qt::EditRole && !(role == Qt::UserRole && index.column() == 0))
            return QVariant();
        const Column& c = columns_[static_cast<std::size_t>(index.column())];
        const db::Value* v = cell(index.row(), c.field);
        if (role == Qt::UserRole) return QString("key" + (v ? QString::fromStdString(v->toText()) : QString()));
        if (!v || (index.column() > 0 && v->isNull())) return QVariant();
        return QString::fromStdString(v->toText());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
        const Column& c = columns_[static_cast<std::size_t>(section)];
        if (role == Qt::DisplayRole) return c.heading;
        if (role == Qt::UserRole) return c.twips;
        return QVariant();
    }

    // "key" + 编号 of a row.
    QString key(int row) const { return data(index(row, 0), Qt::UserRole).toString(); }
    // The rowid of the record of a row; 0 when it could not be read.
    std::int64_t rowid(int row) const {
        const Block* b = blockOf(row);
        const auto at = static_cast<std::size_t>(row % BlockRows);
        return b && at < b->rowids.size() ? b->rowids[at] : 0;
    }

    // The row listing "key" + 编号 (the hint's first); -1 when no row does.
    int rowOfKey(const QString& key, int hint) const {
        if (hint >= 0 && hint < rows_ && this->key(hint) == key) return hint;
        for (int r = 0; r < rows_; ++r)
            if (this->key(r) == key) return r;
        return -1;
    }

private:
    struct Block {
        std::vector<db::Value> cells;  // per row the chosen fields
        std::vector<std::int64_t> rowids;
    };

    const db::Value* cell(int row, int field) const {
        const Block* b = blockOf(row);
        const auto at = static_cast<std::size_t>(row % BlockRows);
        if (!b || field < 0 || at >= b->rowids.size()) return nullptr;
        return &b->cells[at * fields_.size() + static_cast<std::size_t>(field)];
    }

    const Block* blockOf(int row) const {
        if (row < 0 || row >= rows_) return nullptr;
        const int n = row / BlockRows;
        auto it = blocks_.find(n);
        if (it == blocks_.end()) it = blocks_.emplace(n, read(n)).first;
        return &it->second;
    }

    // One block of rows, as far as it can be read.
    Block read(int n) const;

    const AppState& state_;
    db::TableDef def_;
    std::vector<Column> columns_;
    std::vector<int> fields_;
    int rows_ = 0;
    int rowHeight_ = 0;
    mutable std::unordered_map<int, Block> blocks_;
};


// A thin bar between two panes that the user drags up and down ("Picture1", "Picture2").
class SplitterBar : public QFrame {
    Q_OBJECT
public:
    SplitterBar(RecordBookWindow& book, bool upper, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RecordBookWindow& book_;
    bool upper_;
};

class RecordBookWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 90;
    static constexpr int TwipsPerPixel = 15;

    RecordBookWindow(AppState& state, MainWindowLink& main);
    ~RecordBookWindow() override;

    // The print buttons "print1", "print2" and "print3" run this, with the button's key. The
    // printing of the record book is built elsewhere and installs itself here; until then the
    // buttons say that printing is not available.
    static std::function<void(RecordBookWindow&, const QString& what)> printHook;
    // What the print buttons do while no printing is installed.
    static void printNotAvailable(RecordBookWindow& book, const QString& what);
    // Runs when the window unloads, after the main window was shown again (the report data
    // environment closes its open recordsets here).
    static std::function<void(RecordBookWindow&)> unloadHook;

    // Window state set up per calculation type (ChangeForm) and by the commands.
    bool ReorderAllowed = true;
    bool ShowsAttachedTable = false;
    bool ShowsDiagram = false;
    QString AuxTableName;
    bool AddChosen = false;
    bool EditChosen = false;
    bool PointerOverRow = false;
    bool SplitterDragging = false;

    // The per-type set-up of the toolbar, the panes and the status bar.
    void ChangeForm();
    // Fills the record list and recomputes MaxSequenceNo.
    void F_list();
    void ArrangeRecordPanes();
    // Runs on each activation (the first right after the load): selects a row again.
    void Form_Activate();
    // The record click: makes the row's record current and shows it.
    void List1_ItemClick(const QModelIndex& row);
    // Moves the selected record up (0) or down (1).
    void Cmdup_Click(int index);
    // The toolbar's one handler, by button key.
    void Toolbar_ButtonClick(const QString& key);
    void ShowAttachedTable(const QString& attachedTable, const QString& workTable);
    void ShowRecordDiagram();

    // The catalogue key of the current type ("" when the table is no calculation table).
    QString typeKey() const;
    AppState& state() { return state_; }
    MainWindowLink& mainWindow() { return main_; }

    // The record list: one row per record in "序号" order, "编号" and the fields after it as
    // columns (the section's Qt::UserRole gives its width in twips), "key" + 编号 as the first
    // column's Qt::UserRole.
    QTreeView* list1() const { return list1_; }
    QTreeWidget* list2() const { return list2_; }
    QTableWidget* grid() const { return grid_; }
    QWidget* picGrid() const { return picGrid_; }
    QLabel* pic() const { return pic_; }
    QToolButton* cmdup(int index) const { return cmdup_[index]; }
    QAction* button(const QString& key) const { return buttons_.value(key); }
    QToolBar* toolbar() const { return toolbar_; }
    QString statusText() const;
    SplitterBar* picture(int n) const { return n == 1 ? picture1_ : picture2_; }

    // Window size in twips as the layout measures it (the frame's allowance included).
    int heightTwips() const;
    int widthTwips() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SplitterBar;
    void buildControls();
    QRect screenArea() const;
    QSize openingSize() const;
    void rememberSize();
    void placeOverMainWindow();
    void showDiagram();
    void Form_Load();
    void setTw(QWidget* w, int left, int top, int width, int height);
    int twTop(QWidget* w) const;
    int twHeight(QWidget* w) const;
    void moveBar(SplitterBar* bar, int dyTwips);
    // Moves the lower bar so that the detail list and the grid pane show as many of their rows as
    // the room between the upper bar and the status bar holds: the one that cannot show all of
    // its rows takes what the other leaves below its last row.
    void shareLowerPanes();
    void selectRow(int row);
    void focusChanged(QWindow* now);
    // Makes the record listed in that row current in the recordset; false when it is not there.
    bool makeListedCurrent(int row);
    bool isSelectedRow(const QPersistentModelIndex& row) const;
    void setRecordButtons(bool enabled);

    // The commands.
    void addCommand();
    void editCommand();
    // False, after saying so, while the work table does not hold the clicked record's rows.
    bool workTableReady(const QString& title);
    void deleteCommand();
    void helpCommand();
    void treeCommand();

    AppState& state_;
    MainWindowLink& main_;

    QToolBar* toolbar_ = nullptr;
    QHash<QString, QAction*> buttons_;
    QTreeView* list1_ = nullptr;
    RecordListModel* records_ = nullptr;
    QTreeWidget* list2_ = nullptr;
    QToolButton* cmdup_[2] = {nullptr, nullptr};
    QFrame* line1_[4] = {nullptr, nullptr, nullptr, nullptr};
    SplitterBar* picture1_ = nullptr;
    SplitterBar* picture2_ = nullptr;
    QWidget* picGrid_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* pic_ = nullptr;
    QPixmap diagram_;
    // How far the lower bar stands above the place the resize or the user gave it, to share the
    // room of the panes below it by their rows; whether the user moved it since the last resize.
    int lowerShift_ = 0;
    bool lowerBarMoved_ = false;
    QStatusBar* statusBar_ = nullptr;
    QLabel* panel1_ = nullptr;

    bool filling_ = false;    // the list is being filled or an item selected by the program
    bool shownOnce_ = false;
    bool unloaded_ = false;
    QPersistentModelIndex lastClicked_;
    // The work table could not take the clicked record's attached table.
    bool workTableFailed_ = false;
    QPointer<QWindow> previousFocus_;
};

}  // namespace kesta::records

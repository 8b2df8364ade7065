// "FormA", the record book: the saved records of one calculation type (the table that the
// program state's current recordset holds open), one row per record, with the selected record's
// fields, its attached table or its diagram below; the toolbar's add, delete, recalculate,
// help and back-to-catalogue commands, and moving records up and down.
#pragma once

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "shell/app_state.h"

class QAction;
class QLabel;
class QStatusBar;
class QTableWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWindow;

namespace kesta {
class MainWindow;
}

namespace kesta::records {

class RecordBookWindow;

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

    RecordBookWindow(AppState& state, MainWindow& main);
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
    // The record click: makes the item's record current and shows it.
    void List1_ItemClick(QTreeWidgetItem* item);
    // Moves the selected record up (0) or down (1).
    void Cmdup_Click(int index);
    // The toolbar's one handler, by button key.
    void Toolbar_ButtonClick(const QString& key);
    void ShowAttachedTable(const QString& attachedTable, const QString& workTable);
    void ShowRecordDiagram();

    // The catalogue key of the current type ("" when the table is no calculation table).
    QString typeKey() const;
    AppState& state() { return state_; }
    MainWindow& mainWindow() { return main_; }

    QTreeWidget* list1() const { return list1_; }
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
    void placeOverMainWindow();
    void Form_Load();
    void setTw(QWidget* w, int left, int top, int width, int height);
    int twTop(QWidget* w) const;
    int twHeight(QWidget* w) const;
    void moveBar(SplitterBar* bar, int dyTwips);
    void selectItem(QTreeWidgetItem* item);
    void focusChanged(QWindow* now);
    QTreeWidgetItem* itemByKey(const QString& key) const;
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
    MainWindow& main_;

    QToolBar* toolbar_ = nullptr;
    QHash<QString, QAction*> buttons_;
    QTreeWidget* list1_ = nullptr;
    QTreeWidget* list2_ = nullptr;
    QToolButton* cmdup_[2] = {nullptr, nullptr};
    QFrame* line1_[4] = {nullptr, nullptr, nullptr, nullptr};
    SplitterBar* picture1_ = nullptr;
    SplitterBar* picture2_ = nullptr;
    QWidget* picGrid_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* pic_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* panel1_ = nullptr;

    bool filling_ = false;    // the list is being filled or an item selected by the program
    bool shownOnce_ = false;
    bool unloaded_ = false;
    QTreeWidgetItem* lastClicked_ = nullptr;
    // The work table could not take the clicked record's attached table.
    bool workTableFailed_ = false;
    QPointer<QWindow> previousFocus_;
};

}  // namespace kesta::records

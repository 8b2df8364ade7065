// The main window "Form1": menus, toolbar, status bar and the catalogue tree; the documents'
// new, open and close; the catalogue's dispatch to the calculation tables and windows.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "session/app_state.h"
#include "session/main_window_link.h"

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QToolBar;

namespace kesta {

class MainWindow : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    explicit MainWindow(AppState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppState& state() { return state_; }
    QWidget* widget() override { return this; }

    // Form_Load. Returns false when the program must end at once (a screen too small).
    bool Form_Load();

    // Menu and toolbar handlers.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuClose_Click();
    void mnu_name_Click(int index);  // 1..3
    void mnuExit_Click();
    void mnuOpenTree_Click();
    void mnuCloseTree_Click();
    void Toolbar_ButtonClick(const QString& key);

    // Documents.
    // Opens the document at path (one relative to the working folder is made whole first).
    void OpenDocument(const QString& path);
    void RepairAfterClose();

    // Catalogue.
    void BuildCatalogueTree();
    void OpenSelectedEntry();
    int OpenCatalogueEntry();
    int OpenCalculationTable(const QString& key);
    void ShowCalculationForm() override;
    // Shows the calculation window of the current table at once, past the common-data gate
    // (the common-data view window's "下一步 >>").
    void showCalculationWindow() override;
    // The one instance of a registered window ("FormA", "FormK2" ...), created on first use.
    QWidget* windowInstance(const QString& name) override;

    // The tree's selected node, read by the windows that the catalogue opens.
    QString selectedNodeKey() const override;
    QString selectedNodeText() const override;
    QTreeWidget* tree() const { return tree_; }

    bool RecordsMode() const { return recordsMode_; }
    void setRecordsMode(bool on);

    // Recent documents, entry 1 first (empty entries included).
    QStringList recentDocuments() const;

    // Runs the exit sequence (the unload) once.
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildTree();
    void showDocumentState(bool open);
    void updateRecentList(const QString& path);
    void showRecentItems();
    void setNodeImage(QTreeWidgetItem* item);
    void Tree_NodeClick(QTreeWidgetItem* item);
    void Tree_DblClick();
    void closeDocumentCompletely();
    void reportOpenError(int number, const QString& description, const QString& path);
    // A document of the earlier Windows version at path: the question, the conversion and the
    // opening of the new document, which stays only when it opens.
    void openOldDocument(const QString& path);
    // Opens the document at path (absolute); the messages name shown. Whether it is now open.
    bool openDocumentFile(const QString& path, const QString& shown);

    AppState& state_;
    bool recordsMode_ = false;
    bool leftButtonDown_ = false;
    bool unloaded_ = false;

    QTreeWidget* tree_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QHash<QString, QAction*> buttons_;  // toolbar buttons and separators by key
    QMenu* fileMenu_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QAction* mnuNew_ = nullptr;
    QAction* mnuOpen_ = nullptr;
    QAction* mnuClose_ = nullptr;
    QAction* mnuSep2_ = nullptr;
    QAction* mnuExit_ = nullptr;
    QAction* mnuName_[3] = {nullptr, nullptr, nullptr};
    QLabel* panels_[4] = {nullptr, nullptr, nullptr, nullptr};
    QHash<QString, QPointer<QWidget>> instances_;
};

}  // namespace kesta

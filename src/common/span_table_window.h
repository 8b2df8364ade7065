// "Form档距": the document's common span table "公共档距" in a grid, and the export of a run of
// towers into "公共档距temp" for a calculation window.
#pragma once

#include <QDialog>
#include <QTableWidget>
#include <cstdint>
#include <vector>

#include <functional>

#include "session/app_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kesta::common {

// The grid "DBGrid": one line per row of "公共档距" in "杆号" order and a last, empty line in
// which a new row is typed. Its caption stands above the column headings.
class SpanGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit SpanGrid(QWidget* parent = nullptr);
    QLabel* captionLabel() const { return caption_; }
    bool editingCell() const { return state() == EditingState; }

protected:
    void updateGeometries() override;

private:
    QLabel* caption_;
    bool laying_ = false;
};

class SpanTableWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 96;
    static constexpr long MaxRows = 1000;
    static const char* const Table;      // "公共档距"
    static const char* const RunTable;   // "公共档距temp"

    // Loads the window over the open document; nullptr when the load fails (no document, no
    // table, no index "杆号"): the caller reports that if it wants.
    static SpanTableWindow* create(AppState& state, QWidget* parent = nullptr);

    // Handlers, public for the openers and the tests.
    void DBGrid_LostFocus();  // the normalisation
    void Cmd导出_Click();
    void Cmd_打印_Click();
    // What the print button runs; installed by the printing of the reports (until then the
    // button says that printing is not available).
    static std::function<void(SpanTableWindow&)> printHook;
    AppState& state() { return state_; }
    bool exported() const { return exported_; }

    SpanGrid* grid() const { return grid_; }

    void done(int result) override;
    ~SpanTableWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    SpanTableWindow(AppState& state, QWidget* parent);
    bool load();
    void refreshGrid();
    void cellEdited(int row, int column);
    void deleteSelectedRows();
    void emptyRun();
    void showHelp();
    bool exportRun();

    AppState& state_;
    SpanGrid* grid_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QPushButton* export_ = nullptr;
    QLabel* picHelp_ = nullptr;
    std::vector<std::int64_t> rowids_;  // of the grid's lines, the add line excluded
    bool filling_ = false;
    bool exported_ = false;
    bool closing_ = false;
    bool placed_ = false;
    QMetaObject::Connection focusWatch_;
};

}  // namespace kesta::common

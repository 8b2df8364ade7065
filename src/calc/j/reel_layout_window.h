// "FormJ3": the conductor reel layout of one tightening section. The input page "Picture2"
// holds the wire, the reels (the grid "MSFlexGrid1" with its floating editor "Text表"), the
// front-section and stringing data and the span table "线盘档距" (the data-bound grid
// "DBGrid", filled by typing or by importing a span run); "下一步 >>" checks and computes and
// turns to the result page "Picture3": the conductor left over and 18 proposed reel orders in
// the tick list "ListView1". The ticked order is saved with the record "J3配线计算", its joints
// go into the work table, and the work table is copied into the record's attached table.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include <optional>

#include "calc/framework/calc_window.h"
#include "platform/ui/flex_grid.h"
#include "calc/j/reel_layout.h"

namespace kesta::ui {
class DataGrid;
class FlexGrid;
}  // namespace kesta::ui

namespace kesta::calc::j {

// The floating editor "Text表" of the reel grid: laid over the current cell while the grid has
// the focus. Row 1 (reel numbers) is written back trimmed, row 2 through FormatMagnitude; the
// Up and Down arrows move between the two rows, the Right arrow moves the caret only; every
// other key clears the results.
class ReelCellEditor : public ui::GridCellEditor {
    Q_OBJECT
public:
    ReelCellEditor(ui::FlexGrid* grid, int maxTyped);

protected:
    QString writtenText(int row, const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

// The sketch "Picture4" ("放线图"): the junction span with the front section's machine, this
// section's machines at both ends and the towers between; the symbol labels lie on it.
class ReelLayoutSketch : public QWidget {
    Q_OBJECT
public:
    explicit ReelLayoutSketch(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ReelLayoutWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 910;

    ReelLayoutWindow(AppState& state, MainWindowLink& main);
    ~ReelLayoutWindow() override;

    // ---- the window's own handlers ---------------------------------------------------------
    void Cmd计算_Click() override;          // "下一步 >>"
    void Cmd保存_Click(int index) override;  // the tick checks, then the skeleton's save
    void Cmd上一步_Click();
    void Cmd_导入_Click();
    void Cmd_排线_Click();
    void ListView1_ItemCheck(QTreeWidgetItem* item);
    void ArrangeInputs();

    // ---- state -------------------------------------------------------------------------------
    QString WireTypeName;
    double WireWeight = 0, WireArea = 0, WireModulus = 0;
    int ReelCount = 0;
    QString FrontSectionChoice;
    QString JunctionSite;
    // The values of the last successful calculation (the reel orders and the save read them).
    const std::optional<reel_layout::Layout>& layout() const { return layout_; }

    // ---- controls ----------------------------------------------------------------------------
    QWidget* inputPage() const { return picture2_; }   // "Picture2"
    QWidget* resultPage() const { return picture3_; }  // "Picture3"
    ui::FlexGrid* reelGrid() const { return reelGrid_; }
    ReelCellEditor* reelEditor() const { return editor_; }
    ui::DataGrid* spanGrid() const { return spanGrid_; }
    QTreeWidget* proposalList() const { return list_; }
    QLineEdit* remainingBox() const { return remaining_; }  // "Text线长余量2"

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    void unloadOwn() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInputPage();
    void buildResultPage();
    void Combo对象_Click();
    void Combo盘数_Click();
    void SpanGrid_LostFocus();
    void emptyWorkTable();
    void refreshSpanGrid();
    void showResultPage();
    QLabel* reserveLabel(const QString& caption) const;
    QList<QTreeWidgetItem*> tickedRows() const;
    InputBox* input(const QString& name, QWidget* page, int left, int top, int width = 1000);
    void putOn(QWidget* w, QWidget* page, int left, int top, int width, int height);

    QWidget* picture2_ = nullptr;
    QWidget* picture3_ = nullptr;
    QWidget* picture1_ = nullptr;      // the front-section inputs
    QWidget* pictureJunction_ = nullptr;  // "Picture_交界档"
    ReelLayoutSketch* sketch_ = nullptr;
    ChoiceList* wire_ = nullptr;       // "Combo对象"
    ChoiceList* reels_ = nullptr;      // "Combo盘数"
    OptionGroup* front_ = nullptr;     // "Option_前段"
    OptionGroup* junction_ = nullptr;  // "Option_交界档"
    ui::FlexGrid* reelGrid_ = nullptr;
    ReelCellEditor* editor_ = nullptr;
    ui::DataGrid* spanGrid_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* back_ = nullptr;      // "Cmd上一步"
    QPushButton* redraw_ = nullptr;    // "Cmd_排线"
    QTreeWidget* list_ = nullptr;      // "ListView1"
    QLineEdit* remaining_ = nullptr;
    QLabel* cutLabel_ = nullptr;       // "Label_L切"
    QLabel* leftMachine_ = nullptr;    // "Label_左机"
    QLabel* rightMachine_ = nullptr;   // "Label_右机"
    QLabel* leftReserve_ = nullptr;    // "Label_左线"
    QLabel* rightReserve_ = nullptr;   // "Label_右线"

    InputBox* c_ = nullptr;            // "Text_c"
    InputBox* extraPull_ = nullptr;    // "Text_L多"
    InputBox* cut_ = nullptr;          // "Text_L切"
    InputBox* junctionSpan_ = nullptr, *junctionHeight_ = nullptr, *frontLeftover_ = nullptr;
    InputBox* frontSpan_ = nullptr, *frontHeight_ = nullptr, *frontTension_ = nullptr;
    InputBox* startSpan_ = nullptr, *startHeight_ = nullptr, *payOut_ = nullptr;
    InputBox* endSpan_ = nullptr, *endHeight_ = nullptr, *tightening_ = nullptr;

    std::unique_ptr<db::Recordset> CommonDataRecordset;
    std::optional<reel_layout::Layout> layout_;
    std::optional<reel_layout::Outcome> pending_;
    bool buildingList_ = false;
};

}  // namespace kesta::calc::j

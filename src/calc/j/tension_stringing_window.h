// "FormJ1": tension stringing over a section of spans. A tensioner, 2 to 30 towers and a
// puller in a transposed span grid ("MSFlexGrid1", one column per tower, one row per quantity,
// edited through its floating editor "Text表"), typed or imported from the common span table.
// Page 1 ("Picture1") computes the tensioner's exit tension per span ("计算张力机出口张力");
// page 2 ("Picture2") checks the set tension and computes the puller forces, the pulling rope's
// pressure on the blocks and the block angles ("进行计算"), which enables saving. The save
// writes the record into "J1展放导线", the result rows into the grid, the grid into the work
// table "展放档距" and from there into the record's attached table, in one transaction.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "calc/framework/calc_window.h"
#include "platform/ui/flex_grid.h"
#include "calc/j/tension_stringing.h"

namespace kesta::ui {
class FlexGrid;
}

namespace kesta::calc::j {

// The floating editor "Text表" of the span grid: opens over the grid's current cell when the
// grid takes the focus or the current cell changes; writes its text back (trimmed in rows 1, 4
// and 8, FormatMagnitude elsewhere) when it loses the focus, when the grid scrolls and, while
// the grid is armed, when the grid leaves the cell. The arrows move it within rows 1 to the
// mode's last row; every other key clears the results.
class SpanMatrixEditor : public ui::GridCellEditor {
    Q_OBJECT
public:
    explicit SpanMatrixEditor(ui::FlexGrid* grid);

    bool armed = true;  // GridEditArmed
    int lastRow = 10;   // the last row that Down reaches
    std::function<void()> onKey;           // Clear and ClearPullResults
    std::function<void(int row)> onFocus;  // the row's symbol label turns red
    std::function<void()> onBlur;          // the symbol labels turn black

protected:
    QString writtenText(int row, const QString& text) const override;
    bool commitsOnLeavingCell() const override { return armed; }
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};

// The diagram beside the grid: a span between two towers with the obstacle under it.
class StringingSketch : public QWidget {
    Q_OBJECT
public:
    explicit StringingSketch(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The splitter bar between List3 and List4 on page 2.
class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent);
    std::function<void(int dy)> dragged;  // the bar dragged by dy pixels
    std::function<void()> released;
    bool dragging() const { return dragging_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
    int grabY_ = 0;
};

class TensionStringingWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 920;

    TensionStringingWindow(AppState& state, MainWindowLink& main);

    // The window's own handlers.
    void Combo_杆数_Click();
    void Option_张力因素_Click(int index);
    void Cmd计算1_Click();
    void Cmd下一步_Click();
    void Cmd上一步_Click();
    void Cmd_计算2_Click();
    void Cmd_导入_Click();
    void Cmd保存_Click(int index) override;  // the safety factor, then the skeleton's save
    void ClearPullResults();

    // Controls.
    QWidget* page1() const { return page1_; }
    QWidget* page2() const { return page2_; }
    ChoiceList* towerCountList() const { return towerCount_; }
    OptionGroup* tensionFactorOptions() const { return factor_; }
    ChoiceList* objectList() const { return object_; }
    InputBox* ropeWeightBox() const { return ropeWeight_; }
    InputBox* exitCoefBox() const { return exitCoef_; }
    InputBox* pullCoefBox() const { return pullCoef_; }
    ChoiceList* clearanceList() const { return clearance_; }
    ui::FlexGrid* grid() const { return grid_; }
    SpanMatrixEditor* editor() const { return editor_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* stepOneButton() const { return step1_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* stepTwoButton() const { return step2_; }
    InputBox* setTensionBox() const { return setTension_; }
    ChoiceList* ropeCountList() const { return ropeCount_; }
    InputBox* pullingRopeWeightBox() const { return pullingRopeWeight_; }
    InputBox* ropeCoefBox() const { return ropeCoef_; }
    QComboBox* safetyFactorBox() const { return safety_; }
    QTreeWidget* list(int i) const { return lists_[i - 1]; }
    QLabel* controlSpanLabel() const { return controlSpan_; }   // Label_控制档
    QLabel* largestTensionLabel() const { return largest_; }    // Label最大张力
    QLabel* pullerForceLabel() const { return pullerForce_; }   // Label_牵引力
    QLabel* overloadLabel() const { return overload_; }         // Label_牵引机过载保安值
    QLabel* ropeLengthLabel() const { return ropeLength_; }     // Label_线长
    SplitterBar* splitter() const { return splitter_; }

    int towerCount() const { return towerCountValue_; }
    const QString& tensionFactor() const { return tensionFactor_; }
    bool gridEditArmed() const { return editor_ && editor_->armed; }
    const tension_stringing::Run& run() const { return run_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override { return false; }
    void compute() override {}
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;

private:
    void buildPageOne();
    void buildPageTwo();
    void layoutGrid();
    void fitGridHeight();
    void fitGridWidth();
    void recomputeOverload();
    bool readSpanGrid();
    void tell(const tension_stringing::Message& m);
    void fillList(QTreeWidget* list, const tension_stringing::ListView& view);
    void setSymbolRow(int row);
    void placeOn(QWidget* page, QWidget* w, int left, int top, int width, int height);
    void focusGridCell(int row, int column);
    tension_stringing::StepTwoInputs stepTwoInputs() const;

    QWidget* page1_ = nullptr;
    QWidget* page2_ = nullptr;
    ChoiceList* towerCount_ = nullptr;
    OptionGroup* factor_ = nullptr;
    ChoiceList* object_ = nullptr;
    InputBox* ropeWeight_ = nullptr;
    InputBox* exitCoef_ = nullptr;
    InputBox* pullCoef_ = nullptr;
    QLabel* exitCoefLabel_ = nullptr;
    ChoiceList* clearance_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    SpanMatrixEditor* editor_ = nullptr;
    StringingSketch* sketch_ = nullptr;
    QList<QLabel*> symbols_;  // Label_L, Label_h, Label_n1, Label_N, Label_y, Label_f
    QPushButton* import_ = nullptr;
    QPushButton* step1_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* step2_ = nullptr;
    InputBox* setTension_ = nullptr;
    ChoiceList* ropeCount_ = nullptr;
    InputBox* pullingRopeWeight_ = nullptr;
    InputBox* ropeCoef_ = nullptr;
    QComboBox* safety_ = nullptr;
    QTreeWidget* lists_[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* controlSpanCaption_ = nullptr;  // Label控制档
    QLabel* controlSpan_ = nullptr;
    QLabel* largestCaption_ = nullptr;  // Label_最大张力
    QLabel* largest_ = nullptr;
    QLabel* pullerForce_ = nullptr;
    QLabel* overload_ = nullptr;
    QLabel* ropeLength_ = nullptr;
    SplitterBar* splitter_ = nullptr;

    int towerCountValue_ = 0;
    QString tensionFactor_;
    tension_stringing::Run run_;
    bool stepOneCurrent_ = false;  // the run arrays and step-1 results are those of the last step 1
    tension_stringing::StepOneResults stepOne_;
    tension_stringing::PullerForces forces_;
    tension_stringing::RopePressures pressures_;
    tension_stringing::BlockLoads blocks_;
};

}  // namespace kesta::calc::j

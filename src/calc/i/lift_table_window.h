// The window design shared by the segmented tower-assembly windows (FormI9, FormI18, FormI10,
// FormI17): a page of inputs ("Picture2") with the lift grid "MSFlexGrid1", one row per lift,
// edited in place through the floating number editor "Text表" and, in list columns, through an
// in-cell drop-down list; a page of results ("Picture1") with the result grid "MSFlexGrid2" and
// the maxima in "Frame1"; "计算 >>" ("Cmd下一步") computes and turns to the results, "<< 上一步"
// ("Cmd上一步") turns back. The save writes the record, the lift rows into the window's work
// table and the record's attached table "附属" + key + work table + 序号, all in the record's
// transaction; reopening a record copies its attached table back through the work table into
// the lift grid (the results are not read back).
//
// A window is a subclass that declares its grids in a LiftTableSpec, builds its inputs, sketches
// and maxima in setupPages() and computes in computeLifts(). The base places the maxima, the
// letters of the sketches and runs the steps of a lift computation.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/framework/calc_window.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc::i {

// A column of the lift grid (column 0, the lift number, included).
struct LiftColumn {
    int widthTwips = 600;
    QString heading;
    // A list column: the in-cell list's objectName and entries; empty for a number column.
    QString listName;
    QStringList entries;
    // The sketch labels (objectNames) that turn red while the column's cell is edited.
    QStringList sketchLabels;
};

struct ResultColumn {
    int widthTwips = 0;  // 0: the grid's default width
    QString heading;
};

// One maximum of the frame "Frame1": the value label's objectName, its caption and the caption's
// objectName ("" for none).
struct MaximumLabel {
    QString name;
    QString caption;
    QString captionName;
};

// Where the maxima stand in the frame, in twips: column by column, perColumn lines each; the
// captions right-aligned at 150 + column·columnStep, the values at valueLeft + column·columnStep.
struct MaximaPlacement {
    int perColumn = 4;
    int columnStep = 5300;
    int top = 300;
    int captionWidth = 3400;
    int valueLeft = 3650;
    int valueWidth = 1400;
    // Result labels, which Clear empties; false: plain labels that keep the last maxima.
    bool resultLabels = true;
};

// A dimension line of a sketch: dashed, blue.
void drawDimensionLine(QPainter& p, QPointF a, QPointF b);

struct LiftTableSpec {
    std::string key;        // "I9"
    std::string workTable;  // "内抱杆表"
    std::vector<LiftColumn> liftColumns;
    int liftHeadingTwips = 800;
    std::vector<ResultColumn> resultColumns;
    int resultHeadingTwips = 600;
    QString numberPrefix;         // written before the lift number in column 0 (" " or none)
    QString defaultLiftCount = "1";
    int maxLifts = 20;
};

// The floating number editor "Text表" of the lift grid: it opens on the number columns only;
// the arrows move along the lift rows from column 1 to the last column, Right from the last
// number column on into the list columns (their in-cell lists take the cell) and Left back, Up
// and Down within the lift rows; an arrow at an edge, like every other key, clears the results.
// The in-cell lists move by the same rule, so that a lift table is worked by keys alone.
class LiftCellEditor : public ui::GridCellEditor {
    Q_OBJECT
public:
    LiftCellEditor(ui::FlexGrid* grid, std::vector<bool> numberColumns);
    std::optional<ui::GridCell> arrowTarget(int key, int r, int c) const override;
    std::function<void()> onLeft;  // the editor lost the focus (after writing back)

protected:
    bool opensOnColumn(int col) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::vector<bool> numberColumns_;
};

class LiftTableWindow : public CalcWindow {
    Q_OBJECT
public:
    LiftTableWindow(AppState& state, MainWindowLink& main, WindowSpec spec, LiftTableSpec lifts);

    // ---- members of the window ------------------------------------------------------------
    int LiftCount = 0;   // 1 .. 20 once chosen
    int BlockLines = 0;  // 1 .. 10 once chosen

    // ---- handlers ------------------------------------------------------------------------------
    void Cmd下一步_Click();
    void Cmd上一步_Click();
    void Combo_次数_Click();
    void Combo_N滑车_Click();

    // ---- controls ------------------------------------------------------------------------------
    QWidget* inputPage() const { return picture2_; }   // "Picture2"
    QWidget* resultPage() const { return picture1_; }  // "Picture1"
    QPushButton* nextButton() const { return next_; }  // "Cmd下一步"
    QPushButton* backButton() const { return back_; }  // "Cmd上一步"
    ui::FlexGrid* liftGrid() const { return liftGrid_; }      // "MSFlexGrid1"
    ui::FlexGrid* resultGrid() const { return resultGrid_; }  // "MSFlexGrid2"

protected:
    // Shows the result rows of the lifts computed so far (lift k in row k of the result grid) and
    // appends their trace items: what a stop leaves in place.
    template <std::size_t N>
    void showComputedLifts(const std::vector<std::array<std::string, N>>& rows, const std::vector<std::string>& trace) {
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (std::size_t c = 0; c < N; ++c)
                resultGrid_->setText(static_cast<int>(k) + 1, static_cast<int>(c), QString::fromStdString(rows[k][c]));
        for (const std::string& item : trace) AppendDebug(QString::fromStdString(item));
    }
    // Makes the failure's lift cell current (when it names a lift) and ends the calculation with its
    // message, the focus on the control it names.
    [[noreturn]] void stopWith(const CalcFailure& f);

public:
    LiftCellEditor* cellEditor() const { return editor_; }    // "Text表"
    ChoiceList* cellList(int column) const;                   // "Combo_方向", ...
    ChoiceList* liftCountList() const { return liftCount_; }  // "Combo_次数"
    ChoiceList* blockLinesList() const { return blockLines_; }  // "Combo_N滑车"
    QGroupBox* maximaFrame() const { return maxima_; }        // "Frame1"
    QLabel* maximum(const QString& name) const;               // "Label_p", ...; nullptr for none
    const LiftTableSpec& liftSpec() const { return lifts_; }

protected:
    // ---- what each window supplies ---------------------------------------------------------------
    // The inputs on page 1 (with addLiftCountList and addBlockLinesList where the window has
    // them), the sketches, the maxima in the frame on page 2, the layout.
    virtual void setupPages() = 0;
    // The calculation of "计算 >>": reads the members and the lift grid, writes the result grid
    // and the maxima, appends the trace. Throws CalcStop or common::ArithmeticError as compute().
    virtual void computeLifts() = 0;
    // Whether the results on page 2 are current, so that "计算 >>" only turns the page.
    virtual bool resultsCurrent() const { return false; }
    // The inputs of the record, before its lift rows are read back.
    virtual void prefillInputs(db::Recordset& rs) = 0;
    // Brings the sketches of the current lift row to the front (the windows with several).
    virtual void SelectSketch() {}
    // Runs after "<< 上一步" turned back to page 1 (not when page 1 was already showing).
    virtual void turnedBack() {}

    // ---- builders for setupPages --------------------------------------------------------------
    ChoiceList* addLiftCountList(QWidget* page);    // "Combo_次数", "1" .. maxLifts
    ChoiceList* addBlockLinesList(QWidget* page);   // "Combo_N滑车", "1" .. "10"
    // The grids, their editor and lists on their pages, in twips of the page.
    void placeLiftGrid(int left, int top, int width, int height);
    void placeResultGrid(int left, int top, int width, int height);
    // The standard controls outside the pages: the identifier row, the abandon and save frames,
    // the two page buttons at one place, the help picture.
    void placeCommandsAt(int idLeft, int idTop, int abandonLeft, int saveLeft, int framesTop, int pageLeft,
                         int pageTop, int helpLeft, int helpTop);
    // A choice of a list set from the program: its selection handler runs as a user's choice.
    static void setChoice(ChoiceList* list, const QString& text);

    // The maxima in the frame "Frame1", in their order.
    void placeMaxima(const std::vector<MaximumLabel>& maxima, const MaximaPlacement& at);
    // A letter of a sketch: the dimension label name (a plain label when name is empty) with text,
    // italic 12 px (a subscript upright 9 px), sized to its text at (x, y) pixels of the sketch.
    QLabel* dimension(QWidget* sketch, const QString& name, const QString& text, int x, int y, bool subscript = false);
    // The same for a label made already.
    QLabel* placeSketchLetter(QWidget* sketch, QLabel* label, int x, int y, bool subscript = false);
    // A box rewritten when it is left that shows no focus colour.
    void keepFocusColourOff(QWidget* box) { noFocusColour_ = box; }

    // The steps of "计算 >>" over the statics of the lifts: check(cell) gives the checks' failure
    // and the lift cell they reached, which is made current (also when they throw; a failure
    // ends the calculation); compute() then gives a stop or nothing, and present() shows what
    // it reached, also when it stops or throws. Returns the stop.
    template <class Cell, class Check, class Compute, class Present>
    std::optional<CalcFailure> runLiftSteps(Check check, Compute compute, Present present) {
        Cell current;
        std::optional<CalcFailure> failure;
        try {
            failure = check(current);
        } catch (...) {
            setCurrentLiftCell(current.row, current.column);
            throw;
        }
        if (failure) stopWith(*failure);
        setCurrentLiftCell(current.row, current.column);
        std::optional<CalcFailure> stop;
        try {
            stop = compute();
        } catch (...) {
            present();
            throw;
        }
        present();
        return stop;
    }

    // The lift grid's cell (row, column) made current, the editors writing back first.
    void setCurrentLiftCell(int row, int column);
    // The number of the text of a lift cell (the lenient reading of the number at its start).
    double cellNumber(int row, int column) const;

    void setupOwn() final;
    void compute() final;
    void prefill(db::Recordset& rs) final;
    void setDefaults() override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrids();
    // A grid's columns, wrapping and heading font; its headings go in last, once the columns
    // stand at their widths, so that the heading row lays each out once.
    void setupGrid(ui::FlexGrid* grid, int headingTwips, const std::vector<std::pair<int, QString>>& columns);
    static void putHeadings(ui::FlexGrid* grid, const std::vector<std::pair<int, QString>>& columns);
    void placeCellList();
    void writeBackList(int column);
    void writeBackLists();
    void lightColumn(int column);
    void dimColumns();
    void turnToResults();

    LiftTableSpec lifts_;
    QWidget* picture2_ = nullptr;
    QWidget* picture1_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    ui::FlexGrid* liftGrid_ = nullptr;
    ui::FlexGrid* resultGrid_ = nullptr;
    LiftCellEditor* editor_ = nullptr;
    ChoiceList* liftCount_ = nullptr;
    ChoiceList* blockLines_ = nullptr;
    QGroupBox* maxima_ = nullptr;
    std::map<QString, QLabel*> maximumLabels_;
    QWidget* noFocusColour_ = nullptr;
    std::map<int, ChoiceList*> lists_;
    // The list open over a cell: its column and cell, and whether the user chose an entry
    // there (only a choice writes the cell).
    int openList_ = -1;
    int listRow_ = -1;
    bool listChosen_ = false;
    bool handingFocus_ = false;
    bool completed_ = false;
};

}  // namespace kesta::calc::i

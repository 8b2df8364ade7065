// The frame of the two quad-bundle marking windows ("FormL9", "FormL10"): the tensioned wire, the
// line inputs, the phase grid "MSFlexGrid1" with its two floating editors (the number editor
// "Text表" for rows 2 and below, the choice list "Combo_挂线高低" of row 1), the result list
// "List1", the members the calculation shares with the record (PhaseEntered, PhaseGridTexts,
// PhaseResults) and the record's phase fields. Each window declares its rows, phases and
// inputs on it and runs its own calculation (calc/l/quad_bundle.h).
#pragma once

#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <memory>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/l/quad_bundle.h"
#include "platform/ui/flex_grid.h"

namespace kesta::ui {
class MaskedAngleBox;
}

namespace kesta::calc::l {

// The number editor of the phase grid: it opens on the phase columns of rows 2 and below (row 1
// has its choice list); the arrows move it (and the choice list, by the same rule) among the
// phase columns, Up from row 2 to the last row, and an arrow at an edge, like every other key,
// clears the results. A cell is written back with FormatMagnitude, the string-weight row with
// FormatSigned.
class PhaseCellEditor : public ui::GridCellEditor {
    Q_OBJECT
public:
    PhaseCellEditor(ui::FlexGrid* grid, int signedRow);
    std::optional<ui::GridCell> arrowTarget(int key, int r, int c) const override;
    std::function<void()> onCellChanged;  // a write-back changed its cell
    std::function<void()> onLeft;         // the editor lost the focus (after writing back)

protected:
    QString writtenText(int row, const QString& text) const override;
    bool opensOnColumn(int col) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int signedRow_;
};

// What a quad-bundle window declares.
struct QuadBundleSpec {
    WindowSpec window;
    // Rows 1 .. n of the grid: name, unit and the record field of each phase ("" none).
    struct Row {
        std::string name;
        std::string unit;
        std::array<std::string, quad_bundle::PhaseCount> field;
    };
    std::vector<Row> rows;
    std::array<int, quad_bundle::PhaseCount> column{};  // grid column of each phase; 0 none
    std::vector<int> widthsTwips;                      // the grid's columns
    QStringList headings;                              // the grid's row 0
};

// The rows of the parallel-hole grid with their record fields.
std::vector<QuadBundleSpec::Row> ParallelGridRows();

class QuadBundleWindow : public CalcWindow {
    Q_OBJECT
public:
    QuadBundleWindow(AppState& state, MainWindowLink& main, QuadBundleSpec spec);
    ~QuadBundleWindow() override;

    // ---- members ----------------------------------------------------------------------------
    quad_bundle::PhaseState Phases;  // PhaseEntered, PhaseGridTexts, PhaseResults
    double g = 0;                    // specific load of the chosen wire
    double S = 0;                    // its section
    std::unique_ptr<db::Recordset> CommonDataRecordset;

    // ---- handlers ---------------------------------------------------------------------------
    void Combo对象_Click();
    virtual void Cmd上一步_Click();
    void FillResultList();
    void Cmd计算_Click() override;
    void Cmd保存_Click(int index) override;

    // ---- controls ---------------------------------------------------------------------------
    ChoiceList* wireList() const { return combo对象_; }      // "Combo对象"
    InputBox* stressBox() const { return text_σ_; }          // "Text_σ"
    InputBox* spanBox() const { return text_L_; }            // "Text_L"
    ui::MaskedAngleBox* angleBox() const { return alpha_; }  // "MaskEdBox_α"
    InputBox* spacingBox() const { return text_a_; }         // "Text_a"
    ui::FlexGrid* grid() const { return grid_; }             // "MSFlexGrid1"
    PhaseCellEditor* cellEditor() const { return editor_; }  // "Text表"
    ChoiceList* choiceList() const { return choice_; }       // "Combo_挂线高低"
    QTreeWidget* resultList() const { return list1_; }       // "List1"
    QPushButton* backButton() const { return back_; }        // "Cmd上一步"
    const QuadBundleSpec& quadSpec() const { return spec_; }

protected:
    // ---- builders -----------------------------------------------------------------------------
    // The wire list and the four line inputs (the window places them): "Combo对象", "Text_σ",
    // "Text_L", "MaskEdBox_α", "Text_a".
    void buildLineInputs();
    // Plain captions on a sketch, each width wide.
    struct LegendLabel {
        const char* text;
        int left, top;
    };
    void addLegend(QWidget* sketch, std::initializer_list<LegendLabel> labels, int width);
    void buildGrid(QWidget* parent, int left, int top, int width, int height);
    void buildResultList(QWidget* parent, int left, int top, int width, int height);
    void buildBackButton(int left, int top);
    // Lays the grid out for rows 1 .. rowCount of the declaration, phase cells empty.
    void layOutGrid(int rowCount);
    // The sketch labels of an edited cell light up; all go dark when the editor leaves.
    virtual void lightCell(int row, int col) {
        (void)row;
        (void)col;
    }
    virtual void dimLabels() {}

    // ---- the calculation ---------------------------------------------------------------------
    // The wire and the four line inputs as the calculation takes them.
    quad_bundle::Scalars lineScalars() const;
    // The grid as the calculation takes it.
    quad_bundle::Grid gridModel() const;
    // Runs the window's calculation on the grid model.
    virtual quad_bundle::Outcome calculate(quad_bundle::Grid& grid) = 0;
    bool validate() override;
    void compute() override;
    void clearOwn() override;

    // ---- the record ---------------------------------------------------------------------------
    // "张紧对象" and the four line inputs, written and restored.
    void writeLineFields(db::Recordset& rs);
    void prefillLineInputs(db::Recordset& rs);
    // The phase cells by row name, rows of the declaration missing from the grid as no value,
    // then the adjustments (no value for a phase not entered).
    void writePhaseFields(db::Recordset& rs);
    // The phase cells by row number, the adjustments, then the list; a phase is restored as
    // computed when its adjustment fields hold values.
    void restorePhases(db::Recordset& rs);
    // The wire's data from the common line data (opened once).
    void readCommonData();

    // Makes sure no editor holds a typed value: written back into its cell.
    void commitEditors();

    InputBox* text_σ_ = nullptr;
    InputBox* text_L_ = nullptr;
    InputBox* text_a_ = nullptr;
    ui::MaskedAngleBox* alpha_ = nullptr;
    ChoiceList* combo对象_ = nullptr;

private:
    void placeChoiceList();
    void writeBackChoice();
    void setCell(int row, int col, const QString& text);

    QuadBundleSpec spec_;
    ui::FlexGrid* grid_ = nullptr;
    PhaseCellEditor* editor_ = nullptr;
    ChoiceList* choice_ = nullptr;
    int choiceRow_ = -1, choiceCol_ = -1;
    bool handingFocus_ = false;
    QTreeWidget* list1_ = nullptr;
    QPushButton* back_ = nullptr;
    quad_bundle::Trace trace_;
};

}  // namespace kesta::calc::l

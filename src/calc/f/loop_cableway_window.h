// FormF2: the simple loop cableway ("简易环状索道设计计算"). The input page "Picture1" holds the
// span count, the span grid "MSFlexGrid_档距" (editor "Text表"), the loads, the wind, the rope
// grid "MSFlexGrid_钢索" (editor "Text表2") and the end angles; "计算 >>" checks and computes and
// turns to the result page "Picture2": the greatest rope tensions beside the allowable ones
// ("MSFlexGrid_应力", red above them) and the forces on every support ("MSFlexGrid_结果"). The
// computation is calc/f/loop_cableway.h; the record table is "F2环状索道", the support forces go
// into the work table "环状索道" and the record's attached table.
#pragma once

#include <array>

#include "calc/f/loop_cableway.h"
#include "calc/framework/calc_window.h"
#include "platform/ui/flex_grid.h"

namespace kesta::calc::f {

// The floating editor of the rope grid: the kind in row 1 is written back without its leading
// and trailing blanks, the numbers of rows 2 to 6 through FormatMagnitude.
class RopeCellEditor : public ui::GridCellEditor {
    Q_OBJECT
public:
    using ui::GridCellEditor::GridCellEditor;

protected:
    QString writtenText(int row, const QString& text) const override;
};

class LoopCablewayWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 420;

    LoopCablewayWindow(AppState& state, MainWindowLink& main);

    void Cmd上一步_Click();

    // ---- the input model ---------------------------------------------------------------------
    int 档数 = 0;
    std::array<double, 11> L档{};
    std::array<double, 11> h档{};
    // Whether the height of span i was an empty text when last collected: a typed zero is
    // restored as "0", an empty cell as an empty cell.
    std::array<bool, 11> h档Empty{};
    std::array<loop_cableway::Rope, 3> ropes;
    // Copies the grid inputs into the model, and back.
    void CollectInputs();
    void RestoreInputs();
    // The width in twips given to the span columns by the last layout.
    int spanColumnTwips() const { return spanColumnTwips_; }

    // ---- controls ----------------------------------------------------------------------------
    QWidget* inputPage() const { return picture1_; }   // "Picture1"
    QWidget* resultPage() const { return picture2_; }  // "Picture2"
    QPushButton* backButton() const { return back_; }  // "Cmd上一步"
    ChoiceList* spanCount() const { return combo_; }   // "Combo档数"
    ui::FlexGrid* spanGrid() const { return spanGrid_; }
    ui::FlexGrid* ropeGrid() const { return ropeGrid_; }
    ui::FlexGrid* tensionGrid() const { return tensionGrid_; }
    ui::FlexGrid* forceGrid() const { return forceGrid_; }
    ui::GridCellEditor* spanEditor() const;
    RopeCellEditor* ropeEditor() const { return ropeEditor_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void saveMore(db::Database& database, std::int32_t sequenceNo) override;

private:
    void buildInputPage();
    void buildResultPage();
    void Combo档数_Click();
    void LayoutGrids();
    void showPage(bool results);
    void focusGridCell(ui::FlexGrid* grid, int row, int column);
    // The inputs as their texts stand; ArithmeticError for a number beyond the double range.
    loop_cableway::Inputs inputs();

    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    QPushButton* back_ = nullptr;
    ChoiceList* combo_ = nullptr;
    ui::FlexGrid* spanGrid_ = nullptr;
    ui::FlexGrid* ropeGrid_ = nullptr;
    RopeCellEditor* ropeEditor_ = nullptr;
    ui::FlexGrid* tensionGrid_ = nullptr;
    ui::FlexGrid* forceGrid_ = nullptr;
    std::vector<InputBox*> inputs_;  // the thirteen boxes in record order
    int spanColumnTwips_ = 0;
};

}  // namespace kesta::calc::f

// FormC3: the earthwork of a cut along the foot of a cliff, by segments
// ("临山崖开方的土石方量计算"): the sections are typed into a grid through its floating cell
// editor. The computation is calc/c/cliff_cut.h; the record table is "C3坡开方".
#pragma once

#include "calc/c/cliff_cut.h"
#include "calc/c/c_windows_earthwork.h"

namespace kesta::calc::c {

class CliffCutWindow : public EarthworkWindow {
public:
    CliffCutWindow(AppState& state, MainWindowLink& main);

    ui::FlexGrid* grid() const { return grid_; }  // "MSFlexGrid1"
    ui::GridCellEditor* editor() const;            // "Text表"
    ChoiceList* segmentList() const { return segments_; }  // "Combo分段数"
    int segmentCount() const { return n_; }
    // The section arrays of the last calculation (or of the record the window was filled from).
    const cliff_cut::Sections& sections() const { return sections_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Combo分段数_Click();
    void resetSketch();
    void showQuantityOfRow(int row);
    cliff_cut::Inputs inputs() const;

    int n_ = 0;
    cliff_cut::Sections sections_{};
    ChoiceList* segments_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    // The sketch's labels and lines of the grid's rows 1 to 6 (row 1 has two labels, no line).
    std::array<QList<QLabel*>, 7> rowLabels_;
    std::array<QWidget*, 7> rowLines_{};
};

}  // namespace kesta::calc::c

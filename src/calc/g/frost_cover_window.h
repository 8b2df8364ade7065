// FormG5: the frost-protection cover thickness ("土壤防冻保温覆盖层厚度计算"): a soil class, a
// cover material and up to five frost periods in a grid with its cell editor give the cover
// thickness. The computation is calc/g/frost_cover.h; the record table is "G5土壤防冻".
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

class FrostCoverWindow : public CalcWindow {
public:
    FrostCoverWindow(AppState& state, MainWindowLink& main);

    const QString& soilClass() const { return SoilClass; }
    const QString& coverMaterial() const { return CoverMaterial; }
    ui::FlexGrid* grid() const { return grid_; }

    QString SoilClass;
    QString CoverMaterial;
    float CoverK = 0;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void focusGridCell(int row, int column);

    OptionGroup* soils_ = nullptr;      // "Option_土壤(0)" .. "(3)"
    OptionGroup* materials_ = nullptr;  // "Option_材料(0)" .. "(7)"
    ui::FlexGrid* grid_ = nullptr;      // "MSFlexGrid1"
    QLabel* thickness_ = nullptr;       // "Label_h"
};

}  // namespace kesta::calc::g

// FormM2: the shock-wave round trip on a guy ("拉线上机械冲击波往返时间计算"): the round-trip
// times over thirty steps of the segment length. The computation is calc/m/shock_wave.h; the
// record table is "M2机械冲击", which no report prints.
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::m {

class ShockWaveWindow : public CalcWindow {
public:
    ShockWaveWindow(AppState& state, MainWindowLink& main);

    ui::FlexGrid* grid() const { return grid_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void clearOwn() override;
    void writeFields(db::Recordset& rs) override;

private:
    InputBox* box(const QString& name) const;

    std::vector<InputBox*> inputs_;
    ui::FlexGrid* grid_ = nullptr;  // "MSFlexGrid1"
};

}  // namespace kesta::calc::m

// FormG2: the shoring of a square shallow pit in soft clay ("松软粘土中方形浅基础坑挡土计算").
// The computation is calc/g/pit_shoring.h; the record table is "G2方坑挡土板". The results are a
// grid of stresses, one column per waling, a stress above its allowable one in red; such a
// result cannot be saved.
#pragma once

#include <array>

#include "calc/framework/calc_window.h"
#include "calc/g/pit_shoring.h"

namespace kesta::ui {
class FlexGrid;
}

namespace kesta::calc::g {

class PitShoringWindow : public CalcWindow {
public:
    PitShoringWindow(AppState& state, MainWindowLink& main);

    void Cmd计算_Click() override;

    // The brace choice ("有", "无", "" while none) and the waling count (0 while none).
    const QString& braces() const { return braces_; }
    int walings() const { return walings_; }
    ui::FlexGrid* grid() const { return grid_; }

protected:
    void setupOwn() override;
    void setDefaults() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void Option_围檩_Click(int index);
    void Option_斜撑_Click(int index);
    // Column 0's row labels, as far as the rows reach.
    void labelRows();
    pit_shoring::Inputs inputs() const;
    InputBox* box(const QString& name) const;
    InputBox* height(int i) const { return heights_[static_cast<std::size_t>(i - 1)]; }

    QString braces_;
    int walings_ = 0;
    bool exceeded_ = false;
    OptionGroup* bracesGroup_ = nullptr;   // "Option_斜撑(1)" 有, "Option_斜撑(0)" 无
    OptionGroup* walingGroup_ = nullptr;   // "Option_围檩(1)" 3, "Option_围檩(2)" 4
    std::array<InputBox*, 4> heights_{};   // "Text_L(1)" .. "Text_L(4)"
    ui::FlexGrid* grid_ = nullptr;         // "MSFlexGrid1"
    QWidget* elevation3_ = nullptr;        // "Picture1"
    QWidget* elevation4_ = nullptr;        // "Picture2"
    QWidget* planPlain_ = nullptr;         // "Picture3"
    QWidget* planBraced_ = nullptr;        // "Picture4"
    QLabel* labelL4_ = nullptr;            // "LabelL4"
    std::vector<QWidget*> braceControls_;  // the three brace boxes and their captions
};

}  // namespace kesta::calc::g

// FormG9: check of the leg-top positions of a tower on inserted main-member foundations
// ("主材插入式基础角钢顶端位置校核计算"): from the half root openings and elevations of the four
// leg tops, the six distances between them. The computation is calc/g/leg_top_check.h; the
// record table is "G9不等高基础".
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

class LegTopCheckWindow : public CalcWindow {
public:
    LegTopCheckWindow(AppState& state, MainWindowLink& main);

    // The caption of the chosen tower-type button; "" when none is chosen.
    const QString& towerType() const { return towerType_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void towerTypeClicked(int index);
    InputBox* box(const QString& name) const;

    QString towerType_;
    OptionGroup* type_ = nullptr;  // "Option_塔型(1)" 耐张塔, "(2)" 直线塔
    std::vector<InputBox*> inputs_;           // in tab order
    std::vector<QLineEdit*> results_;         // Dab, Dbc, Dcd, Dad, Dac, Dbd
    std::vector<QWidget*> lines_;             // "Line_ab" .. "Line_bd", as the results
};

}  // namespace kesta::calc::g

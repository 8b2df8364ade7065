// FormF4: the cable-crane cableway ("缆索吊车式索道设计计算"): the largest tensions of the
// carrying, traction and hoisting ropes beside their allowable tensions; saving only when all
// three are admissible. The computation is calc/f/cable_crane.h; the record table is
// "F4吊车索道".
#pragma once

#include <array>

#include "calc/f/cable_crane.h"
#include "calc/framework/calc_window.h"

namespace kesta::calc::f {

class CableCraneWindow : public CalcWindow {
public:
    CableCraneWindow(AppState& state, MainWindowLink& main);

    void Cmd计算_Click() override;

    // The allowable-tension label to the right of a rope's result ("Label_T承" ...).
    QLabel* allowableLabel(cable_crane::Rope rope) const { return allowable_[rope]; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The inputs as their texts stand; ArithmeticError for a number beyond the double range.
    cable_crane::Inputs inputs() const;
    InputBox* box(const QString& name) const;

    std::vector<InputBox*> inputs_;       // in tab order
    std::array<QLineEdit*, 3> results_{};  // T承, T牵, T升
    std::array<QLabel*, 3> allowable_{};
    std::vector<QLabel*> ropeLabels_;     // the sketch labels that rest black
    bool admissible_ = true;
};

}  // namespace kesta::calc::f

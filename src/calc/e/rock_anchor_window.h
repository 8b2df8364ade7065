// FormE8: the allowable pull of a rock anchor ("岩石地锚计算"): the least of four resistances
// over the overall safety factor, with the recommended values of the chosen rock type shown
// beside their inputs. The computation is calc/e/rock_anchor.h; the record table is
// "E8岩石地锚".
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::e {

class RockAnchorWindow : public CalcWindow {
public:
    RockAnchorWindow(AppState& state, MainWindowLink& main);

    // The chosen captions; "" when none is chosen.
    const QString& rockType() const { return rockType_; }
    const QString& barShape() const { return barShape_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void rockTypeClicked(int index);
    InputBox* box(const QString& name) const;

    QString rockType_;
    QString barShape_;
    OptionGroup* rocks_ = nullptr;  // "Option_岩石(1)" .. "(5)"
    OptionGroup* bars_ = nullptr;   // "Option_锚杆(1)" 螺纹钢, "(2)" 圆钢
    std::vector<InputBox*> inputs_;
    QLabel* recommended_[3] = {nullptr, nullptr, nullptr};  // H, φ, τ1
    QLabel* resistances_[4] = {nullptr, nullptr, nullptr, nullptr};  // "Label_T1" .. "Label_T4"
    QLineEdit* t_ = nullptr;
};

}  // namespace kesta::calc::e

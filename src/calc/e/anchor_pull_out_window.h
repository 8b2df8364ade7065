// FormE2: the pull-out capacity of an anchor buried in soil ("土中埋入式地锚2－抗拔力计算"):
// the weight of the soil body the anchor lifts, by soil and state, over the chosen safety factor.
// The computation is calc/e/anchor_pull_out.h; the record table is "E2地锚埋深".
#pragma once

#include <QComboBox>

#include "calc/framework/calc_window.h"

namespace kesta::calc::e {

class AnchorPullOutWindow : public CalcWindow {
public:
    AnchorPullOutWindow(AppState& state, MainWindowLink& main);

    // The chosen soil and state captions ("任何湿度" for a sand); "" when none is chosen.
    const QString& soil() const { return soil_; }
    const QString& soilState() const { return state_; }
    // The safety factor: the value of the text of Combo_k as it stands (common::ArithmeticError
    // for a number beyond the range of numbers).
    double safetyFactor() const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void soilClicked(int index);

    QString soil_;
    QString state_;
    OptionGroup* soils_ = nullptr;   // "Option_土质(1)" .. "(7)"
    OptionGroup* states_ = nullptr;  // "Option_土硬(1)" .. "(4)"
    QWidget* stateFrame_ = nullptr;  // "Frame5"
    QComboBox* combo_k_ = nullptr;   // editable: the list items or any number typed
    InputBox* h_ = nullptr;
    InputBox* d_ = nullptr;
    InputBox* l_ = nullptr;
    InputBox* alpha_ = nullptr;  // typed in degrees, held in radians
    QLineEdit* q_ = nullptr;
};

}  // namespace kesta::calc::e

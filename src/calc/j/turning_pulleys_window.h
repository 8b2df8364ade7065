// "FormJ8": the ground turning pulleys of a pulling line ("牵引放线地面转向滑车布置计算"): from the
// angle between the incoming and the outgoing rope, the number of pulleys and the rope tension,
// the angle between neighbouring pulleys, that of the first and last pulley to the x axis and
// the pull on one pulley. The computation is calc/j/turning_pulleys.h; the record table is
// "J8转向滑车".
#pragma once

#include "calc/framework/calc_window.h"
#include "calc/j/turning_pulleys.h"

namespace kesta::calc::j {

class TurningPulleyWindow : public CalcWindow {
public:
    static constexpr int HelpContextId = 970;

    TurningPulleyWindow(AppState& state, MainWindowLink& main);

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    turning_pulleys::Inputs inputs() const;

    InputBox* α_ = nullptr;     // "Text_α", degrees
    QLineEdit* n_ = nullptr;    // "Text_n": its whole part on leaving
    InputBox* T_ = nullptr;     // "Text_T"
    QLineEdit* p_ = nullptr;    // "Text_p"
    QLineEdit* β_ = nullptr;    // "Text_β"
    QLineEdit* γ_ = nullptr;    // "Text_γ"
};

}  // namespace kesta::calc::j

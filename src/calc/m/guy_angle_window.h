// FormM1: the guy angle check and cut length ("拉线角度校核和拉线长度计算"). The computation is
// calc/m/guy_angle.h; the record table is "M1拉线长", printed by the record book's ReportM1.
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::m {

class GuyAngleWindow : public CalcWindow {
public:
    GuyAngleWindow(AppState& state, MainWindowLink& main);

    // The caption of the chosen guy form and of the chosen position of B; "" while none.
    const QString& guyForm() const { return guyForm_; }
    const QString& position() const { return position_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void guyFormClicked(int index);
    InputBox* box(const QString& name) const;
    QList<QLabel*> symbolLabels(const QString& symbol) const;

    QString guyForm_;
    QString position_;
    OptionGroup* forms_ = nullptr;      // "Option拉线(0)" .. "(2)"
    OptionGroup* positions_ = nullptr;  // "Option_B点高低(1)" 较高, "(2)" 较低
    std::vector<InputBox*> inputs_;
    ui::MaskedAngleBox* alpha_ = nullptr;
    ui::MaskedAngleBox* theta_ = nullptr;
    QLabel* thetaActualCaption_ = nullptr;  // "Label_θ实"
    QLineEdit* thetaActual_ = nullptr;
    QLineEdit* length_ = nullptr;  // "Text_AP"
    QLineEdit* offset_ = nullptr;  // "Text_ΔS"
    QLineEdit* cut_ = nullptr;     // "Text_L"
    std::vector<QWidget*> sketches_;  // Picture1 .. Picture3
};

}  // namespace kesta::calc::m

// "FormN6": the state equation of a conductor ("架空线状态方程计算", table "N6状态方程"). The ruling
// span, the conductor's E, S and α, the weight, temperature and stress of state 1 and the weight
// and temperature of state 2 give the stress σ2 of state 2. It needs no common line data. The
// computation is calc/n/state_equation.h.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include "calc/framework/calc_window.h"

namespace kesta::calc::n {

class StateEquationWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 1260;

    StateEquationWindow(AppState& state, MainWindowLink& main);

    QComboBox* alphaBox() const { return alpha_; }      // "Combo_α"
    QLineEdit* resultBox() const { return sigma2_; }    // "Text_σ2"

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    InputBox *l_ = nullptr, *E_ = nullptr, *S_ = nullptr;
    InputBox *W1_ = nullptr, *t1_ = nullptr, *sigma1_ = nullptr, *W2_ = nullptr, *t2_ = nullptr;
    QComboBox* alpha_ = nullptr;
    QLineEdit* sigma2_ = nullptr;
};

}  // namespace kesta::calc::n

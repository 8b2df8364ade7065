// FormG10: light well-point dewatering of a rectangular pit ("轻型井点法抽水计算"): the embedment
// depth of the well points, the inflow of the pit, the number of well points and the power of an
// electric and of a combustion-engine pump, for groundwater under an impermeable layer ("有") or
// without one ("无"). The computation is calc/g/well_point_dewatering.h; the record table is
// "G10井点抽水".
#pragma once

#include <map>

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

class WellPointWindow : public CalcWindow {
public:
    WellPointWindow(AppState& state, MainWindowLink& main);

    const QString& soil() const { return soil_; }    // "" until a soil is chosen
    const QString& layer() const { return layer_; }  // "有", "无" or ""
    double mu() const { return mu_; }
    double K() const { return K_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void Combo_土类_Click();
    void Option_不透水层_Click(int index);
    bool clay() const;
    InputBox* box(const QString& name) const { return boxes_.at(name); }

    QString soil_, layer_;
    double mu_ = 0, K_ = 0;
    ChoiceList* soils_ = nullptr;     // "Combo_土类"
    OptionGroup* layers_ = nullptr;   // "Option_不透水层(0)" 有, "(1)" 无
    std::map<QString, InputBox*> boxes_;
    QLabel* KCaption_ = nullptr;      // "Labelk"
    QLabel* KRange_ = nullptr;        // "Label_k"
    QLabel* DCaption_ = nullptr;      // "Labeld"
    QWidget* unconfined_ = nullptr;   // "Picture1"
    QWidget* confined_ = nullptr;     // "Picture2"
    QLineEdit *H_ = nullptr, *Q_ = nullptr, *n_ = nullptr, *Pelectric_ = nullptr, *Pcombustion_ = nullptr;
};

}  // namespace kesta::calc::g

// FormC4: the explosive charge of a shallow-hole blast ("浅孔爆破炸药量计算") from the blasting
// form, the soil class, the explosive and the line of least resistance w; the strengthened
// throw blast also takes the crater radius r on level ground or the ground slope α on sloping
// ground. The computation is calc/c/blast_shallow_hole.h; the record table is "C4爆破炸药量".
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::c {

class ShallowHoleBlastingWindow : public CalcWindow {
public:
    ShallowHoleBlastingWindow(AppState& state, MainWindowLink& main);

    // The window's choices: the captions of the chosen buttons ("" while none is chosen) and
    // the coefficients they selected.
    const QString& blastingForm() const { return form_; }
    const QString& soilClass() const { return soil_; }
    const QString& explosive() const { return explosive_; }
    const QString& slopeChoice() const { return slope_; }
    double K() const { return K_; }
    double e() const { return e_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void Option_形式_Click(int index);
    void Option_坡度_Click(int index);
    void Option_土类_Click(int index);
    void Option_炸药_Click(int index);
    // Shows the r or α input and the sketch that fit the blasting form and the slope choice.
    void SetInputVisibility();
    bool strengthened() const;

    QString form_, soil_, explosive_, slope_;
    double K_ = 0, e_ = 0;
    OptionGroup* forms_ = nullptr;       // "Option_形式(0)" .. "(4)"
    OptionGroup* soils_ = nullptr;       // "Option_土类(0)" .. "(7)"
    OptionGroup* explosives_ = nullptr;  // "Option_炸药(0)" .. "(11)", in tab order
    OptionGroup* slopes_ = nullptr;      // "Option_坡度(1)" 是, "(2)" 否
    QWidget* slopeFrame_ = nullptr;      // "Frame_坡度"
    InputBox* w_ = nullptr;
    InputBox* r_ = nullptr;
    InputBox* alpha_ = nullptr;
    QLabel* rCaption_ = nullptr;      // "Labelr"
    QLabel* alphaCaption_ = nullptr;  // "Labelα"
    QWidget* level_ = nullptr;        // "Picture1"
    QWidget* sloping_ = nullptr;      // "Picture2"
    QLabel* Q_ = nullptr;             // "Label_Q"
};

}  // namespace kesta::calc::c

// "FormI17": segmented tower assembly with a small tubular gin pole standing on the tower without
// guys ("无拉线塔上小抱杆分解组塔计算"). The lift-table window design with the pole data (material,
// tube diameter and wall, rope offset, length, safety factor, working lines), eight number
// columns per lift, one sketch, and the seven maxima with the allowable stress. The statics and
// the tube check are calc/i/unguyed_small_pole.h; the record goes to "I17无拉线小抱杆", the lift
// rows through "无拉线小抱杆" into "附属I17无拉线小抱杆" + 序号.
//
// Here Clear only disables saving: the maxima keep the last results until the next calculation.
#pragma once

#include <QLabel>

#include "calc/i/lift_table_window.h"
#include "calc/i/unguyed_small_pole.h"

namespace kesta::calc::i {

class UnguyedSmallPoleWindow : public LiftTableWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 791;

    UnguyedSmallPoleWindow(AppState& state, MainWindowLink& main);

    // ---- members of the window ------------------------------------------------------------
    QString PoleMaterial;       // the chosen material, as the list shows it
    double DesignStrength = 0;  // f, kN/cm²; 0 while no material is chosen
    double UnitWeight = 0;      // γ, kN/m³
    double TubeDiameter() const;   // D, cm, from Text_d
    double WallThickness() const;  // δ, cm, from Text_δ
    double PoleLength() const;     // h, m, from Text_h
    double RopeOffset() const;     // a, cm, from Text_a
    double SafetyFactor() const;   // K, from Text_K

    void Combo_材料_Click();

    ChoiceList* materialList() const { return material_; }  // "Combo_材料"
    InputBox* input(const QString& name) const;              // "Text_d", "Text_δ", ...
    unguyed_small_pole::Inputs inputs() const;

protected:
    void setupPages() override;
    void computeLifts() override;
    void prefillInputs(db::Recordset& rs) override;
    void writeFields(db::Recordset& rs) override;
    void turnedBack() override;

private:
    void buildSketch(QWidget* page);
    void setCaptionAgain();

    ChoiceList* material_ = nullptr;
    std::map<QString, InputBox*> inputs_;
};

}  // namespace kesta::calc::i

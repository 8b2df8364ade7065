// FormH3: the ground-based rocker-arm gin pole ("座地摇臂抱杆计算"). Two pages stand at one place:
// "Picture1" with the pole, the lifted piece and the wind, "Picture2" with the rocker arm, the
// compute button and the six stresses; the sketch "Picture3" beside them. "下一步 >>" checks the
// first page and turns to the second (and enables "进行计算"), "<< 上一步" turns back and changes
// nothing else. A stress above its allowable stress is shown red and keeps saving disabled.
// The computation is calc/h/ground_rocker_pole.h; the record table is "H3座地抱杆". The window
// keeps no trace.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/h/ground_rocker_pole.h"

namespace kesta::calc::h {

class GroundRockerPoleWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 630;

    GroundRockerPoleWindow(AppState& state, MainWindowLink& main);

    void Command_下一步_Click();
    void Command_上一步_Click();
    void Cmd计算_Click() override;

    // The chosen materials ("" until an item is chosen) and their strengths (kN/cm²).
    const QString& poleMaterial() const { return poleMaterial_; }
    const QString& armMaterial() const { return armMaterial_; }
    double poleStrength() const { return poleStrength_; }
    double armStrength() const { return armStrength_; }

    // The tab order of the Part: the first page, "下一步 >>", the save and abandon buttons, the
    // second page, "进行计算", "<< 上一步". Run once the skeleton has opened the window.
    void arrangeTabOrder();

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    InputBox* box(const QString& name) const;
    ground_rocker::Inputs inputs() const;
    void buildSketch();
    void materialChosen(const QString& list);

    QString poleMaterial_, armMaterial_;
    double poleStrength_ = 0, armStrength_ = 0;
    bool overstressed_ = false;

    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    QWidget* picture3_ = nullptr;
    QPushButton* next_ = nullptr;  // "Command_下一步"
    QPushButton* back_ = nullptr;  // "Command_上一步"
    ChoiceList* poleList_ = nullptr;  // "Combo_抱杆材料"
    ChoiceList* armList_ = nullptr;   // "Combo_摇臂材料"
    std::map<QString, InputBox*> boxes_;
    std::vector<QLineEdit*> results_;  // in display order
};

}  // namespace kesta::calc::h

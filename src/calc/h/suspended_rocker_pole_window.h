// FormH2: the inner suspended gin pole with a rotating rocker arm ("内悬浮式旋转摇臂抱杆计算").
// Two pages at one place: page 1 "Picture1" with the column, the arm and the lifted piece, checked
// by "下一步 >>"; page 2 "Picture2" with the wind, "进行计算" and the results. The elevation
// sketch, the main-member shape and the cross-section sketch of that shape stay beside both pages.
// The computation is calc/h/suspended_rocker_pole.h; the record table is "H2悬浮抱杆". The window
// keeps no trace, and only an arm within its allowable stress lets the calculation be saved.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <map>

#include "calc/framework/calc_window.h"
#include "calc/h/suspended_rocker_pole.h"

namespace kesta::calc::h {

class SuspendedRockerPoleWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 620;

    SuspendedRockerPoleWindow(AppState& state, MainWindowLink& main);

    // ---- the pages -------------------------------------------------------------------------
    void Command_下一步_Click();
    void Command_上一步_Click();
    void Cmd计算_Click() override;

    // ---- window state ------------------------------------------------------------------------
    QString MainMemberShape;  // "角钢", "圆管钢" or "" while none is chosen
    QString PoleMaterial, ArmMaterial;
    double PoleStrength = 0, ArmStrength = 0;  // kN/cm²

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    InputBox* box(const QString& name) const;
    // The state and the numbers of the boxes, for the checks and the calculation.
    suspended_rocker::Inputs inputs() const;
    QLineEdit* result(const QString& name) const;
    void Option_形状_Click(int index);
    void showPage(int page);

    OptionGroup* shape_ = nullptr;  // "Option_形状(1)" 角钢, "(2)" 圆管钢
    ChoiceList* poleMaterial_ = nullptr;  // "Combo_抱杆材料"
    ChoiceList* armMaterial_ = nullptr;   // "Combo_摇臂材料"
    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    QWidget* angleSection_ = nullptr;  // "Picture角钢"
    QWidget* tubeSection_ = nullptr;   // "Picture圆管钢"
    QPushButton* next_ = nullptr;      // "Command_下一步"
    QPushButton* back_ = nullptr;      // "Command_上一步"
    std::map<QString, InputBox*> boxes_;
    std::map<QString, QLineEdit*> results_;
    bool armWithin_ = false;  // of the calculation that just ran
};

}  // namespace kesta::calc::h

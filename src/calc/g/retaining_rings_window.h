// FormG1: the corrugated retaining plates of a round deep pit ("圆形深基础坑波纹挡土板计算").
// The computation is calc/g/retaining_rings.h; the record table is "G1圆坑挡土圈". The rings are
// listed from the bottom upwards; a ring force above the ring's allowable force shows in red
// and cannot be saved.
#pragma once

#include "calc/framework/calc_window.h"
#include "calc/g/retaining_rings.h"

class QTreeWidget;

namespace kesta::calc::g {

class RetainingRingWindow : public CalcWindow {
public:
    RetainingRingWindow(AppState& state, MainWindowLink& main);

    void Cmd计算_Click() override;
    QTreeWidget* list() const { return list_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    retaining_rings::Inputs inputs() const;
    InputBox* box(const QString& name) const;

    bool saveable_ = false;
    QComboBox* k0Box_ = nullptr;     // "Combo_k0"
    QTreeWidget* list_ = nullptr;    // "List1"
    QLineEdit* force_ = nullptr;     // "Text_p"
    QLabel* allowed_ = nullptr;      // "Label_MaxP"
};

}  // namespace kesta::calc::g

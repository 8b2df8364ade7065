// FormG3: the piping check at the pit bottom ("基坑管涌计算"): how deep the retaining boards must
// reach below the pit bottom. Three inputs, one result shown in a label, no trace. The
// computation is calc/g/piping_check.h; the record table is "G3基坑管涌".
#pragma once

#include "calc/framework/calc_window.h"
#include "calc/g/piping_check.h"

namespace kesta::calc::g {

class PipingCheckWindow : public CalcWindow {
public:
    static constexpr int HelpContextId = 530;

    PipingCheckWindow(AppState& state, MainWindowLink& main);

    QLabel* resultLabel() const { return result_; }  // "Label_T"

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    piping::Inputs inputs() const;

    InputBox* k_ = nullptr;  // "Text_K"
    InputBox* h_ = nullptr;  // "Text_h"
    InputBox* γ_ = nullptr;  // "Text_γ"
    QLabel* result_ = nullptr;
};

}  // namespace kesta::calc::g

// FormK10: the spans and sags of the two outer phases of a span next to one or two angle towers
// ("在转角塔相邻档观测弛度时边线的弛度计算"). The computation is calc/k/outer_phase_sag.h; this window
// keeps its inputs, runs its checks, shows and stores its results (table "K10转角弛度").
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::k {

class OuterPhaseSagWindow : public CalcWindow {
public:
    OuterPhaseSagWindow(AppState& state, MainWindowLink& main);

    // The mode: the caption of the chosen Option_方向 button, or the stored text of a record
    // whose mode matches no button.
    const QString& turnMode() const { return mode_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void modeClicked(int index);  // 1 to 4

    QString mode_;
    OptionGroup* modes_ = nullptr;  // "Option_方向(1)" .. "(4)"
    InputBox* a_ = nullptr;         // "Text_a"
    InputBox* b_ = nullptr;         // "Text_b"
    ui::MaskedAngleBox* alpha_ = nullptr;
    ui::MaskedAngleBox* beta_ = nullptr;
    InputBox* span_ = nullptr;  // "Text_L"
    InputBox* sag_ = nullptr;   // "Text_f"
    QLabel* labelB_ = nullptr;     // "Labelb"
    QLabel* labelBeta_ = nullptr;  // "Labelβ"
    QLineEdit* innerSpan_ = nullptr;
    QLineEdit* outerSpan_ = nullptr;
    QLineEdit* innerSag_ = nullptr;
    QLineEdit* outerSag_ = nullptr;
    QWidget* pictures_[4] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace kesta::calc::k

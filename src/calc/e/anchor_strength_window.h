// FormE1: the strength of an anchor buried in soil ("土中埋入式地锚1－地锚强度计算"): the
// allowable pull of a log, pipe or plate anchor from its bending strength. The computation is
// calc/e/anchor_strength.h; the record table is "E1地锚材料".
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::e {

class AnchorStrengthWindow : public CalcWindow {
public:
    AnchorStrengthWindow(AppState& state, MainWindowLink& main);

    // The caption of the chosen material button; "" when none is chosen.
    const QString& material() const { return material_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void materialClicked(int index);

    QString material_;
    OptionGroup* materials_ = nullptr;  // "Option_材料(1)" 圆木, "(2)" 钢管, "(3)" 钢板
    QWidget* pictures_[3] = {nullptr, nullptr, nullptr};
    QLabel* captionD_ = nullptr;  // "Label_dm"
    QLabel* captionB_ = nullptr;  // "Labelb"
    QLabel* captionT_ = nullptr;  // "LabelT"
    InputBox* d_ = nullptr;
    InputBox* l_ = nullptr;
    InputBox* b_ = nullptr;
    InputBox* t_ = nullptr;  // millimetres
    QLineEdit* q_ = nullptr;
};

}  // namespace kesta::calc::e

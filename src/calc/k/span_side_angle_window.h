// FormK7: sag observation by the span-side angle method ("档侧角度法弛度观测计算"). The theodolite
// stands beside the span; from the span, the height difference, the sag and the angles measured
// at the station the window gives the horizontal angle βd and the vertical angle θ at which the
// observer sights the conductor at the chosen observation point. The computation is
// calc/k/span_side_angle.h; this window keeps its inputs, runs its checks, shows and stores its
// results (table "K7档侧角度法").
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::k {

class SpanSideAngleWindow : public CalcWindow {
public:
    SpanSideAngleWindow(AppState& state, MainWindowLink& main);

    // The window's values of the two choices: the chosen caption, or the stored text of a
    // record whose value matches no button ("" when nothing is chosen).
    const QString& observationTarget() const { return observationTarget_; }
    const QString& endALevel() const { return endALevel_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void targetClicked(int index);  // index as the control array: 0, 1, 2

    QString observationTarget_;
    QString endALevel_;

    OptionGroup* target_ = nullptr;  // "Option方法(0)" .. "(2)"
    OptionGroup* level_ = nullptr;   // "Option_左端高低(1)", "(2)"
    InputBox* span_ = nullptr;       // "Text档距"
    InputBox* height_ = nullptr;     // "Text线高差"
    InputBox* sag_ = nullptr;        // "Text弧垂"
    ui::MaskedAngleBox* alphaA_ = nullptr;
    ui::MaskedAngleBox* alphaB_ = nullptr;
    ui::MaskedAngleBox* betaB_ = nullptr;
    ui::MaskedAngleBox* betaD2_ = nullptr;
    QLabel* betaD2Label_ = nullptr;  // "Labelβd2"
    QLineEdit* betaD_ = nullptr;     // "Textβd"
    QLabel* betaDLabel_ = nullptr;   // "Labelβd"
    QLineEdit* theta_ = nullptr;     // "Textθ"
    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    QList<QLabel*> thetaLabels_;  // "Label_θ(0)", "(1)"
};

}  // namespace kesta::calc::k

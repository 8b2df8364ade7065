// FormD6: the span and height difference by theodolite ("经纬仪测档距和高差计算"). The computation
// is calc/d/theodolite_span.h; the record table is "D6测档距高差", which no report prints.
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::d {

class TheodoliteSpanWindow : public CalcWindow {
public:
    TheodoliteSpanWindow(AppState& state, MainWindowLink& main);

    // The sketch shown ("Picture_上上", "Picture_上下", "Picture_下下"), "" while none.
    QString shownSketch() const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void clearOwn() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void Cmd计算_Click() override;
    void SelectSketch();

private:
    QList<QLabel*> symbol(const QString& name) const;
    void placeFrames();

    QLineEdit* observing_ = nullptr;  // "Text_观测杆号"
    QLineEdit* observed_ = nullptr;   // "Text_被测杆号"
    ui::MaskedAngleBox* alpha_ = nullptr;
    ui::MaskedAngleBox* beta_ = nullptr;
    OptionGroup* alphaSense_ = nullptr;  // "Option_α(0)" 仰角, "(1)" 俯角
    OptionGroup* betaSense_ = nullptr;
    InputBox* h_ = nullptr;
    InputBox* i_ = nullptr;
    QLineEdit* span_ = nullptr;   // "Text_L"
    QLineEdit* delta_ = nullptr;  // "Text_Δ"
    std::vector<QWidget*> sketches_;  // 上上, 下下, 上下: the index of their labels
};

}  // namespace kesta::calc::d

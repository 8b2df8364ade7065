// FormH1: strength and stability check of a centrally loaded gin pole ("中心受压抱杆强度校核计算"),
// lattice or tube, on two pages: the inputs with the sketch, and the results. The computation is
// calc/h/central_gin_pole.h; the record table is "H1抱杆稳定".
#pragma once

#include <map>

#include "calc/framework/calc_window.h"

namespace kesta::calc::h {

class CentralGinPoleWindow : public CalcWindow {
public:
    static constexpr int HelpContextId = 610;

    CentralGinPoleWindow(AppState& state, MainWindowLink& main);

    // The window's choices: the captions of the chosen shape and fixing buttons ("" until one is
    // chosen), the chosen material with its numbers, the support coefficient (0 until chosen).
    QString SectionShape;
    QString ConnectionType;
    QString PoleMaterial;
    float PoleModulus = 0;
    double PoleStrength = 0;
    float SupportFactor = 0;

    // "<< 上一步": back to the input page; results and saving stay as they are.
    void Cmd_上一步_Click();

protected:
    void setupOwn() override;
    void setDefaults() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Option_形状_Click(int index);
    void Option_连接_Click(int index);
    void Combo_材料_Click();
    void Combo_支撑_Click();
    void showPage(bool results);
    InputBox* box(const QString& name) const;
    // An input row: its caption and box on parent at (x, y).
    InputBox* inputRow(QWidget* parent, const QString& name, const QString& caption, int x, int y, int captionWidth);

    OptionGroup* shape_ = nullptr;       // "Option_形状(0)" .. "(2)"
    OptionGroup* connection_ = nullptr;  // "Option_连接(1)", "(2)"
    ChoiceList* support_ = nullptr;      // "Combo_支撑"
    ChoiceList* material_ = nullptr;     // "Combo_材料"
    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    QWidget* frame1_ = nullptr;  // "Picture_框架1": the lattice-only inputs
    QWidget* frame2_ = nullptr;  // "Picture_框架2": the lattice-only results
    QPushButton* back_ = nullptr;  // "Cmd_上一步"
    QLabel* labelK_ = nullptr;     // "Label_k"
    QLabel* c1_ = nullptr;         // "Label_c1", the triangle's
    QLabel* c2_ = nullptr;         // "Label_c2", the square's
    std::map<QString, InputBox*> boxes_;
    std::map<QString, QLabel*> captions_;  // the caption of each box
    std::map<QString, QLineEdit*> results_;
    std::map<QString, QLabel*> resultLabels_;
};

}  // namespace kesta::calc::h

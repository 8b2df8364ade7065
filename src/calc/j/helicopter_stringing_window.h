// "FormJ6": laying a pilot rope over a control span by helicopter ("直升飞机放线计算"). Nine
// inputs (the two angles typed in degrees) and the end the aircraft holds give the rope's
// horizontal tension, the rope and main-sling tensions and the counterweight; a counterweight
// that does not exceed the bound of the sling's back angle is shown in red and refused. The
// computation is calc/j/helicopter_stringing.h; the record table is "J6飞机放线".
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "calc/framework/calc_window.h"

namespace kesta::calc::j {

// The fixed diagram "Picture1": the helicopter with its main sling and counterweight, and the
// pilot rope hanging from the counterweight to the opposite tower. The symbol labels stand on it.
class HelicopterSketch : public QWidget {
    Q_OBJECT
public:
    explicit HelicopterSketch(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HelicopterStringingWindow : public CalcWindow {
    Q_OBJECT
public:
    HelicopterStringingWindow(AppState& state, MainWindowLink& main);

    // The caption of the chosen "Option_飞机高低" element; "" until one is chosen.
    const QString& AircraftEndLevel() const { return endLevel_; }
    InputBox* box(const QString& name) const;
    OptionGroup* endLevelOptions() const { return endLevels_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void placeControls();

    QString endLevel_;
    std::vector<InputBox*> inputs_;
    OptionGroup* endLevels_ = nullptr;  // "Option_飞机高低(1)" 高, "(2)" 低
    QLineEdit* tension_ = nullptr;      // "Text_张力Hi"
    QLineEdit* ropeTension_ = nullptr;  // "Text_T高"
    QLineEdit* slingTension_ = nullptr; // "Text_T主"
    QLineEdit* counterweight_ = nullptr;  // "Text_Q2"
    HelicopterSketch* sketch_ = nullptr;  // "Picture1"
};

}  // namespace kesta::calc::j

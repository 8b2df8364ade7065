// FormF3: the load's clearance above ground in a cableway span ("索道运输货物对地距离计算"):
// how high the bottom of the heaviest load hangs above an obstacle at a given distance from
// the lower support. The computation is calc/f/load_clearance.h; the record table is
// "F3索道对地".
#pragma once

#include "calc/f/load_clearance.h"
#include "calc/framework/calc_window.h"

namespace kesta::calc::f {

class LoadClearanceWindow : public CalcWindow {
public:
    LoadClearanceWindow(AppState& state, MainWindowLink& main);

    // The caption of the chosen obstacle-position button; "" while none is chosen.
    const QString& position() const { return position_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The inputs as their texts stand; ArithmeticError for a number beyond the double range.
    load_clearance::Inputs inputs() const;
    InputBox* box(const QString& name) const;
    // Black for a clearance of 0 or more, red below.
    void colourClearance();

    QString position_;
    OptionGroup* options_ = nullptr;  // "Option_障碍高低(1)" 较高, "(2)" 较低
    std::vector<InputBox*> inputs_;   // in tab order
    QLineEdit* clearance_ = nullptr;  // "Text_y"
    QLabel* clearanceLabel_ = nullptr;  // "Label_y"
};

}  // namespace kesta::calc::f

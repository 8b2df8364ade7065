// "FormL2": the length adjustment of a tension section tightened at a horizontal tension of the
// crew's choosing ("任意水平张力紧线法线长调整量计算", table "L2任意应力张紧", help 1130), on the
// length-adjustment layer. The compute button works in two presses: the first measures the
// section's ruling span (the design-table frame appears, the caption becomes "进行计算"), the
// second computes the adjustment at every site temperature into List1
// (calc/l/arbitrary_tension.h). A change of the poles or of the span table goes back to the
// first press. A save writes the record and its attached table "附属L2档距" & 序号 in one
// transaction.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "calc/l/arbitrary_tension.h"
#include "calc/l/length_adjustment_window.h"

namespace kesta::calc::l {

class ArbitraryTensionWindow : public LengthAdjustmentWindow {
    Q_OBJECT
public:
    ArbitraryTensionWindow(AppState& state, MainWindowLink& main);
    ~ArbitraryTensionWindow() override;

    // Back to "section not measured": the ruling span hidden and emptied, the design-table
    // frame hidden, the caption "下一步".
    void ResetRulingSpanStep();
    // The section is measured: its ruling span is shown.
    bool rulingSpanMeasured() const { return !text代表档距_->text().isEmpty(); }
    double RulingSpanValue = 0;  // Lr

    QLineEdit* rulingSpanBox() const { return text代表档距_; }
    QTreeWidget* resultList() const { return list1_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void spanTableChanged() override;
    void importedPoles(const QString& first, const QString& last) override;

private:
    InputBox* text开始杆号_ = nullptr;
    InputBox* text结束杆号_ = nullptr;
    InputBox* text张力_ = nullptr;
    QLineEdit* text代表档距_ = nullptr;
    QTreeWidget* list1_ = nullptr;

    length_adjustment::Section section_;
    arbitrary_tension::Inputs inputs_;
    arbitrary_tension::Result result_;
};

}  // namespace kesta::calc::l

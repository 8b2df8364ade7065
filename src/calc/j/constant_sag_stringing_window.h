// "FormJ9": constant-sag tension stringing over a large crossing span
// ("大跨越档恒弛度张力放线计算", table "J9恒高放线", help 980). The inputs are the number of
// conductors, the weights of a conductor and of the pulling rope, the span with its suspension
// heights and the required least height; "进行计算" lists, in List1, the horizontal tension per
// conductor for each traction distance (calc/j/constant_sag_stringing.h), under the progress
// dialog, which can stop it. List1 has no columns until a calculation (or a reopened record)
// fills it; every input change empties it, columns and all. The save writes the inputs and the
// listed pairs, Null into the pairs beyond them.
#pragma once

#include <QTreeWidget>

#include "calc/framework/calc_window.h"
#include "calc/j/constant_sag_stringing.h"

namespace kesta::calc::j {

class ConstantSagWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 980;

    ConstantSagWindow(AppState& state, MainWindowLink& main);
    ~ConstantSagWindow() override;

    void Combo_n导线_Click();
    void Option_放线高低_Click(int index);

    // The window's values.
    int ConductorCount = 0;  // n, 0 while none is chosen
    QString SideCaption;     // "低", "高" or ""

    QTreeWidget* resultList() const { return list1_; }
    ChoiceList* conductorList() const { return comboN_; }
    OptionGroup* sideOptions() const { return options_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    InputBox* box(const char* name) const;
    void addColumns();

    ChoiceList* comboN_ = nullptr;
    OptionGroup* options_ = nullptr;
    QTreeWidget* list1_ = nullptr;
    constant_sag::Inputs inputs_;
};

}  // namespace kesta::calc::j

// "FormJ4": whether a lower pulling steel rope may touch the upper conductor of the same span
// ("下层牵引钢丝绳与上层导线混触计算"): the largest horizontal tension of the rope, or no limit.
// Seven inputs, one result, no trace and no clipboard. The computation is calc/j/rope_contact.h;
// the record table is "J4导线混触".
#pragma once

#include "calc/framework/calc_window.h"
#include "calc/j/rope_contact.h"

namespace kesta::calc::j {

class RopeContactWindow : public CalcWindow {
public:
    static constexpr int HelpContextId = 930;

    RopeContactWindow(AppState& state, MainWindowLink& main);

    QLineEdit* resultBox() const { return result_; }  // "Text_Hmax"

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    rope_contact::Inputs inputs() const;

    std::vector<InputBox*> inputs_;  // in the order of the record's fields
    QLineEdit* result_ = nullptr;
};

}  // namespace kesta::calc::j

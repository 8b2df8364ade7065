// FormG8: setting-out of a tension tower's inserted main-member foundation by the half-diagonal
// method ("耐张塔主材插入式基础半对角线法就位尺寸计算"): the horizontal distances from the centre
// peg, along the half diagonal through the leg, to eleven control points of the foundation and
// of its stub angle. The computation is calc/g/half_diagonal_setting_out.h; the record table is
// "G8立柱基础".
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

class HalfDiagonalSettingOutWindow : public CalcWindow {
public:
    HalfDiagonalSettingOutWindow(AppState& state, MainWindowLink& main);

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    struct Input {
        const char* name;   // "Text_L"
        const char* field;  // its record field
        InputBox* box = nullptr;
    };
    struct Output {
        const char* name;   // "Text_Lo"
        const char* field;
        QLineEdit* box = nullptr;
    };
    // In record order.
    std::vector<Input> inputs_;
    std::vector<Output> results_;
    InputBox* input(const char* name) const;
    QLineEdit* result(const char* name) const;
};

}  // namespace kesta::calc::g

// FormE7: the allowable pull of a helical ground anchor ("螺旋片地锚计算") with one or several
// helices in clay or sand. The computation is calc/e/helical_anchor.h; the record table is
// "E7螺旋地锚".
#pragma once

#include "calc/framework/calc_window.h"

namespace kesta::calc::e {

class HelicalAnchorWindow : public CalcWindow {
public:
    HelicalAnchorWindow(AppState& state, MainWindowLink& main);

    // The chosen captions; "" when none is chosen.
    const QString& helixCount() const { return helixCount_; }
    const QString& soilType() const { return soilType_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void helixCountClicked(int index);
    void soilClicked(int index);
    void applyShaftRule();
    InputBox* box(const QString& name) const;

    QString helixCount_;
    QString soilType_;
    OptionGroup* helices_ = nullptr;  // "Option_螺旋片数(1)" 单片, "(2)" 多片
    OptionGroup* soils_ = nullptr;    // "Option_土质(1)" 粘土, "(2)" 砂土
    QWidget* pictures_[2] = {nullptr, nullptr};
    std::vector<InputBox*> inputs_;
    QLineEdit* t_ = nullptr;
};

}  // namespace kesta::calc::e

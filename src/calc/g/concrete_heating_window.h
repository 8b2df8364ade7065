// FormG6: the heating temperatures of the concrete materials ("混凝土原材料加热温度计算"): the
// masses, temperatures and moisture of the materials, the cement grade, the site temperature and
// the transport give the temperature after mixing and after placing. The computation is
// calc/g/concrete_heating.h; the record table is "G6混凝土加热".
#pragma once

#include <QLineEdit>
#include <cstdint>

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

class ConcreteHeatingWindow : public CalcWindow {
    Q_OBJECT
public:
    ConcreteHeatingWindow(AppState& state, MainWindowLink& main);

    // The choices as their handlers (or the pre-fill) store them.
    QString CementType, Vehicle;
    std::int32_t TransferCount = 0;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    InputBox* box(const QString& name) const;
    std::int32_t member(const QString& name) const;

    OptionGroup* cement_ = nullptr;
    OptionGroup* vehicle_ = nullptr;
    ChoiceList* transfers_ = nullptr;
    QLineEdit* mixed_ = nullptr;   // Text搅拌温度
    QLineEdit* placed_ = nullptr;  // Text浇注温度
};

}  // namespace kesta::calc::g

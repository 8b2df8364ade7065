// FormD1: foundation pit staking ("基础分坑计算"). The pit section and the soil advice on the
// left, the pit count, tower section and leg levels with the layout sketch that they choose
// and its X/Y boxes, and the list "List1" of the pit-mouth corners (distance and instrument
// angle). The computation is calc/d/pit_staking.h; the record table is "D1基础分坑".
#pragma once

#include <QTreeWidget>

#include "calc/d/pit_staking.h"
#include "calc/framework/calc_window.h"

namespace kesta::calc::d {

class PitStakingWindow : public CalcWindow {
    Q_OBJECT
public:
    PitStakingWindow(AppState& state, MainWindowLink& main);

    // The chosen texts, "" until a button of the group is chosen.
    const QString& soil() const { return soil_; }
    const QString& pitCount() const { return pitCount_; }
    const QString& section() const { return section_; }
    const QString& legs() const { return legs_; }
    QTreeWidget* cornerList() const { return list_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void ShowSoilAdvice();
    void SelectSketch();
    pit_staking::Inputs inputs() const;

    InputBox *c_ = nullptr, *h_ = nullptr, *e_ = nullptr, *alpha_ = nullptr;
    InputBox* xy_[8] = {};  // in the order of pit_staking::Distance
    QLabel* xyCaptions_[8] = {};
    OptionGroup *soils_ = nullptr, *count_ = nullptr, *sections_ = nullptr, *levels_ = nullptr;
    QWidget *sectionPanel_ = nullptr, *levelPanel_ = nullptr;
    std::vector<QWidget*> sketches_;
    QLabel *mouth_ = nullptr, *alphaAdvice_ = nullptr, *eAdvice_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QString soil_, pitCount_, section_, legs_;
    double D_ = 0;
    pit_staking::Corners corners_{};
};

}  // namespace kesta::calc::d

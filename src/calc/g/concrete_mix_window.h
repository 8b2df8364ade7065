// FormG4: the mix design of ordinary concrete ("混凝土配比设计计算"): five option groups, the
// grade lists, σ, the sand and the stone with their moisture on site; the masses for one cubic
// metre and the mix ratios. The computation is calc/g/concrete_mix.h; the record table is
// "G4混凝土配方".
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

class ConcreteMixWindow : public CalcWindow {
    Q_OBJECT
public:
    ConcreteMixWindow(AppState& state, MainWindowLink& main);

    // The members of the choices (captions and whole numbers as the handlers store them).
    QString MixMethod, StoneType, CompactionMethod, PlacingObject, Environment, SandType;
    long MaxStoneSize = 0, CementGrade = 0, ConcreteGrade = 0;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stoneTypeClicked();
    void sizeClicked();
    InputBox* sigma_ = nullptr;
    InputBox* sandMoisture_ = nullptr;
    InputBox* stoneMoisture_ = nullptr;
    OptionGroup* method_ = nullptr;
    OptionGroup* stone_ = nullptr;
    OptionGroup* compaction_ = nullptr;
    OptionGroup* object_ = nullptr;
    OptionGroup* environment_ = nullptr;
    ChoiceList* cement_ = nullptr;
    ChoiceList* concrete_ = nullptr;
    ChoiceList* sand_ = nullptr;
    ChoiceList* size_ = nullptr;
    QLabel* sigmaAdvice_ = nullptr;
    QLabel* ratioLabel_ = nullptr;
    QLineEdit* masses_[4] = {};  // TextSn, TextW, TextShi, TextSha
    QLineEdit* ratio_[3] = {};   // TextBL(0..2)
    QLineEdit* bag_[3] = {};     // TextBL50(0..2)
};

}  // namespace kesta::calc::g

// FormC5: deep-hole blasting ("深孔爆破计算"): from the explosive, the hole diameter, the depth H
// by which the ground is lowered and the rock grade ticked in the list, the burden W, the hole
// spacing a, the drilled depth L and the charges of one hole in four positions. The computation
// is calc/c/blast_deep_hole.h; the record table is "C5深孔爆破".
#pragma once

#include <QTreeWidget>

#include "calc/framework/calc_window.h"

namespace kesta::calc::c {

class DeepHoleBlastingWindow : public CalcWindow {
public:
    DeepHoleBlastingWindow(AppState& state, MainWindowLink& main);

    const QString& explosive() const { return explosive_; }  // "" while none is chosen
    double d() const { return d_; }                          // 0 while no diameter is chosen
    const QString& rockGrade() const { return grade_; }      // "" while no row is ticked
    QTreeWidget* gradeList() const { return list_; }          // "ListView1"

    // The user's change of a row's tick: the row becomes the only ticked one (also when its
    // tick was cleared) and its grade the window's.
    void ListView1_ItemCheck(QTreeWidgetItem* row);

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Option_d_Click(int index);
    // Ticks the row of this grade alone, without running the tick handler.
    void tickOnly(const QString& key);

    QString explosive_, grade_;
    double d_ = 0;
    OptionGroup* explosives_ = nullptr;  // "Option_炸药(0)" .. "(2)"
    OptionGroup* diameters_ = nullptr;   // "Option_d(1)" 60, "(2)" 80
    InputBox* H_ = nullptr;
    QLabel* range_ = nullptr;            // "Label_H范围"
    QTreeWidget* list_ = nullptr;
    bool ticking_ = false;               // the program is setting ticks
    // The result boxes whose focus lights sketch labels: Text_w, Text_a, Text_L.
    std::vector<std::pair<QLineEdit*, QList<QLabel*>>> lit_;
    QLineEdit *W_ = nullptr, *a_ = nullptr, *L_ = nullptr;
    QLineEdit *frontMiddle_ = nullptr, *frontEdge_ = nullptr, *rearMiddle_ = nullptr, *rearEdge_ = nullptr;
};

}  // namespace kesta::calc::c

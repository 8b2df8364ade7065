// "FormI10": segmented tower assembly with a gin pole standing on the tower already built and
// held by outer guys to ground anchors ("外拉线塔上抱杆分解组塔计算"). The lift-table window design
// with the pole data (h, Q, the guy anchors' distance a, the working lines), twelve lift columns
// of which the lifting direction is chosen through the in-cell list "Combo_方向", one sketch
// "Picture图" and the six maxima. The statics are calc/i/guyed_small_pole.h; the record goes to
// "I10外拉线小抱杆", the lift rows through "小抱杆" into "附属I10小抱杆" + 序号.
#pragma once

#include <QLabel>

#include "calc/i/guyed_small_pole.h"
#include "calc/i/lift_table_window.h"

namespace kesta::calc::i {

class GuyedSmallPoleWindow : public LiftTableWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 780;

    GuyedSmallPoleWindow(AppState& state, MainWindowLink& main);

    double PoleLength() const;      // h, from Text_h
    double PoleWeight() const;      // Q, from Text_q
    double AnchorDistance() const;  // a, from Text_a

    InputBox* poleLengthBox() const { return textH_; }      // "Text_h"
    InputBox* poleWeightBox() const { return textQ_; }      // "Text_q"
    InputBox* anchorDistanceBox() const { return textA_; }  // "Text_a"
    // The inputs of the statics as the window holds them.
    guyed_small_pole::Inputs inputs() const;

protected:
    void setupPages() override;
    void computeLifts() override;
    void prefillInputs(db::Recordset& rs) override;
    void writeFields(db::Recordset& rs) override;

private:
    void buildSketch(QWidget* page);
    // The cells the checks emptied, back into the lift grid.
    void showErasedCells(const guyed_small_pole::Inputs& in);

    InputBox* textH_ = nullptr;
    InputBox* textQ_ = nullptr;
    InputBox* textA_ = nullptr;
};

}  // namespace kesta::calc::i

// "FormI9": segmented tower assembly with a gin pole suspended inside the tower on support ropes
// and held by inner guys ("内拉线内悬浮抱杆分解组塔计算"). The lift-table window design with the
// pole data (h, Q, the working lines), fourteen lift columns of which the lifting direction and
// side are chosen through the in-cell lists "Combo_方向" and "Combo_侧面", seven sketches (two
// elevations, four plans, view A) brought to the front by the current lift row, and the seven
// maxima. The statics are calc/i/inner_suspended_pole.h; the record goes to "I9内抱杆", the lift
// rows through "内抱杆表" into "附属I9内抱杆表" + 序号.
#pragma once

#include <QLabel>

#include "calc/i/inner_suspended_pole.h"
#include "calc/i/lift_table_window.h"

namespace kesta::calc::i {

class InnerSuspendedPoleWindow : public LiftTableWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 770;

    InnerSuspendedPoleWindow(AppState& state, MainWindowLink& main);

    double PoleLength() const;  // h, from Text_h
    double PoleWeight() const;  // Q, from Text_q

    InputBox* poleLengthBox() const { return textH_; }  // "Text_h"
    InputBox* poleWeightBox() const { return textQ_; }  // "Text_q"
    // The inputs of the statics as the window holds them.
    inner_suspended_pole::Inputs inputs() const;

protected:
    // A window of the same design with its own names, tables and grid widths.
    InnerSuspendedPoleWindow(AppState& state, MainWindowLink& main, WindowSpec spec, LiftTableSpec lifts);
    static WindowSpec innerPoleWindowSpec();
    static LiftTableSpec innerPoleLiftSpec();

    // The checks and the statics on the window's inputs.
    virtual std::optional<CalcFailure> checkInputs(inner_suspended_pole::Cell& current) const;
    virtual std::optional<CalcFailure> computeStatics(inner_suspended_pole::Statics& out) const;
    // The record's pole data and maxima, in the record's order.
    void writePoleFields(db::Recordset& rs);
    void writeMaxima(db::Recordset& rs);
    // Whether the elevations show the pole's head guyed outside the tower to a ground anchor.
    virtual bool outerGuys() const { return false; }
    // Where the label of the outer guy's dimension x stands on an elevation placed as it is now.
    static QPoint outerDimensionLabelAt(QWidget* elevation);

    void setupPages() override;
    void computeLifts() override;
    bool resultsCurrent() const override;
    void prefillInputs(db::Recordset& rs) override;
    void writeFields(db::Recordset& rs) override;
    void SelectSketch() override;

private:
    void buildSketches(QWidget* page);

    InputBox* textH_ = nullptr;
    InputBox* textQ_ = nullptr;
    QWidget* elevationOne_ = nullptr;   // "picture_单面"
    QWidget* elevationBoth_ = nullptr;  // "Picture_双面"
    QWidget* planOneFace_ = nullptr;    // "Picture_单正俯"
    QWidget* planBothFace_ = nullptr;   // "Picture_双正俯"
    QWidget* planOneDiag_ = nullptr;    // "Picture_单对俯"
    QWidget* planBothDiag_ = nullptr;   // "Picture_双对俯"
    QWidget* viewA_ = nullptr;          // "Picture_A视"
};

}  // namespace kesta::calc::i

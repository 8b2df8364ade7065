// "FormI6": whole-tower erection with a falling gin pole and four lifting points. A wizard of
// four pages stacked at one place: the first page "Picture1" (choices, rigging and the six
// rigging sketches), the tower page "Picture_塔" (the segment grid), the pole page "Picture_杆"
// and the result page "Picture2". "下一步 >>" checks the visible page, computes the weight and
// centre of gravity on the tower or pole page and runs the lifting calculation
// (four_point_lift.h) under the progress dialog; "<< 上一步" turns back to the first page. The
// results go to labels, the list "List1", the moment grids "MSFlexGrid2" (tower segments) and
// "MSFlexGrid3" (pole extremes) and the moment diagram "Picture图"; the record goes to
// "I6四点吊" with the diagram in "tu" as PNG bytes (only when moments are wanted).
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <array>
#include <map>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/i/erection_wizard_window.h"
#include "calc/i/four_point_lift.h"

namespace kesta::calc::i {

class FourPointLiftWindow : public ErectionWizard {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 730;

    FourPointLiftWindow(AppState& state, MainWindowLink& main);

    void ArrangeInputs();
    void CalcLifting() override;

    const four_point_lift::LiftingResult& lastResult() const { return lastResult_; }
    // The input the page step hands to the calculation.
    four_point_lift::LiftingInput liftingInput() const;
    double towerWeight() const { return towerWeight_; }
    double towerCgHeight() const { return towerCgHeight_; }
    double towerHeight() const { return towerHeight_; }
    // The time the lift runs between two looks at the progress dialog (0: after every step).
    void setLiftSlice(int milliseconds) { liftSlice_ = milliseconds; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool firstPageChecks() override;
    bool towerChecks() override;
    bool poleChecks() override;
    QWidget* pageAfterFirst() override;

private:
    void buildFirstPage();
    void buildSketches();
    void buildTowerPage();
    void buildPolePage();
    void buildResultPage();
    InputBox* input(QWidget* page, const QString& name, const QString& caption, int left, int top, int labelWidth,
                    int maxLength, bool radians = false, int width = 800);

    void ComboMT_Click();
    void Combo塔重心_Click();
    void Combo塔形_Click();
    void Combo抱杆_Click();
    void Combo分段数_Click();
    void Option_杆型_Click();

    void present(const four_point_lift::LiftingResult& r);
    bool structureWanted() const;
    bool towerForm() const;  // one of the two tower forms
    erected::PoleShape poleShape() const;
    // The record's field of a pole page box: the X-braces' weight is their total here
    // ("叉梁总重 P叉梁(kN)").
    static const char* poleField(const PoleField& f);

    OptionGroup* optGinPoles_ = nullptr;   // Option_抱杆
    OptionGroup* optSlings_ = nullptr;     // Option_吊绳
    OptionGroup* optBrakes_ = nullptr;     // Option_制动
    OptionGroup* optPoleType_ = nullptr;   // Option_杆型
    OptionGroup* optPoleCount_ = nullptr;  // Option_N杆数
    ChoiceList* comboKind_ = nullptr;      // Combo塔形
    ChoiceList* comboMT_ = nullptr;        // ComboMT
    ChoiceList* comboCentre_ = nullptr;    // Combo塔重心
    ChoiceList* comboPosition_ = nullptr;  // Combo抱杆
    ChoiceList* comboBlock_ = nullptr;     // Combo_N滑车
    ChoiceList* comboSegments_ = nullptr;  // Combo分段数
    std::array<QWidget*, 6> sketches_{};   // Picture外支塔, 中支塔, 内支塔, 内支杆, 中支杆, 外支杆
    QWidget* poleDrawing_ = nullptr;       // Picture杆图

    // Held values (0 / "" until chosen).
    int ginPoles_ = 0, slings_ = 0, brakes_ = 0, poleCount_ = 0, segmentCount_ = 0;
    double mu_ = 0, blockLines_ = 0;
    QString kind_, momentsWanted_, centreKnown_, position_, poleType_;

    // What the tower or pole page computed.
    double towerWeight_ = 0, towerCgHeight_ = 0, towerHeight_ = 0;
    std::vector<erected::TowerSegment> segments_;
    double beamWeight_ = 0;

    four_point_lift::LiftingResult lastResult_;
    bool lastRunFinished_ = false;
    int liftSlice_ = 30;
};

}  // namespace kesta::calc::i

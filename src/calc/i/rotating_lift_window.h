// "FormI7": whole-tower lifting by rotation with a guyed fixed gin pole. A wizard of four pages
// stacked at one place: page 1 "Picture1" (options and rigging), the tower page "Picture_塔"
// or the pole page "Picture_杆" (where the weight and centre of gravity of the structure are
// computed), and the result page "Picture2". "下一步 >>" checks the visible page and turns to
// the next one or runs the lifting calculation (rotating_lift.h) under the progress dialog;
// "<< 上一步" turns back to page 1. The results go to labels, the list "List1", the moment grids
// and the moment diagram "Picture图"; the record goes to "I7直立旋吊" with the diagram in "tu" as
// PNG bytes.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <map>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/i/erection_wizard_window.h"
#include "calc/i/rotating_lift.h"

namespace kesta::calc::i {

class RotatingLiftWindow : public ErectionWizard {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 750;

    RotatingLiftWindow(AppState& state, MainWindowLink& main);

    // ---- the wizard ---------------------------------------------------------------------------
    void ArrangeInputs();
    void CalcLifting() override;

    // ---- what the wizard prepared ----------------------------------------------------------------
    const rotating_lift::LiftingResult& lastResult() const { return lastResult_; }
    // The input the page step hands to the calculation.
    rotating_lift::LiftingInput liftingInput() const;
    double structureWeight() const { return structureWeight_; }
    double centreHeight() const { return centreHeight_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFirstPage();
    void buildTowerPage();
    void buildPolePage();
    void buildResultPage();
    void placeOutside();
    OptionGroup* optionBox(QWidget* page, const QString& name, const char* caption, const QStringList& captions,
                           int left, int top, int captionWidth, int step, std::function<void(int)> handler);
    InputBox* input(QWidget* page, const QString& name, const QString& caption, int left, int top, int labelWidth,
                    int maxLength = 8, bool radians = false);
    void show(const QString& name, bool on);
    void hideEmpty(const QString& name);

    void Combo_μ_LostFocus();
    void ComboMT_Click();
    void Combo塔重心_Click();
    void Combo塔形_Click();
    void Combo分段数_Click();
    void Option_杆型_Click(int index);

    bool firstPageChecks() override;
    bool towerChecks() override;
    bool poleChecks() override;
    QWidget* pageAfterFirst() override;
    void present(const rotating_lift::LiftingResult& r);
    bool structureWanted() const;
    erected::PoleShape poleShape() const;

    OptionGroup* optPoints_ = nullptr;
    OptionGroup* optSlings_ = nullptr;
    OptionGroup* optGinPoles_ = nullptr;
    OptionGroup* optBrake_ = nullptr;
    OptionGroup* optPoleType_ = nullptr;
    OptionGroup* optPoleCount_ = nullptr;
    ChoiceList* comboMT_ = nullptr;
    ChoiceList* comboCentre_ = nullptr;
    ChoiceList* comboKind_ = nullptr;
    ChoiceList* comboBlock_ = nullptr;     // Combo_N滑车
    ChoiceList* comboGuys_ = nullptr;      // Combo_N拉线
    ChoiceList* comboSegments_ = nullptr;  // Combo分段数
    QLineEdit* knownWeight_ = nullptr;     // Text_j知
    QLineEdit* knownCentre_ = nullptr;     // Text_k知

    QWidget* sketchOne_ = nullptr;  // Picture一点
    QWidget* sketchTwo_ = nullptr;  // Picture二点
    QWidget* poleSketch_ = nullptr;  // Picture杆图

    // Held values (0 / "" until chosen).
    int liftPoints_ = 0;
    int slingSets_ = 0;
    int ginPoles_ = 0;
    int brakeRopes_ = 0;
    int poleCount_ = 0;
    int segmentCount_ = 0;
    double mu_ = 0;
    double blockLines_ = 0;
    double guys_ = 0;
    QString momentsWanted_;
    QString centreKnown_;
    QString kind_;
    QString poleType_;

    // What the page step prepared.
    double effectiveLength_ = 0;
    double structureWeight_ = 0;
    double centreHeight_ = 0;
    std::vector<erected::TowerSegment> segments_;
    bool structureEntered_ = false;  // a tower or pole page was passed for this calculation

    rotating_lift::LiftingResult lastResult_;
    std::array<double, 10> segmentMaxima_{};
};

}  // namespace kesta::calc::i

// "FormI8": whole-tower lifting by sliding with a guyed, inclined fixed gin pole. A wizard of four
// pages stacked at one place: the rigging page "Picture1", the tower page "Picture_塔" or the pole
// page "Picture_杆" (where the weight and centre of gravity of the structure are computed), and
// the results page "Picture2". "下一步 >>" checks the shown page and turns to the next one or runs
// the calculation (sliding_lift.h); "<< 上一步" turns back to the rigging page. The results go to
// labels, the moment grids and the moment diagram "Picture图"; the record goes to "I8直立滑移" with
// the diagram in "tu" as PNG bytes.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <map>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/i/erection_wizard_window.h"
#include "calc/i/sliding_lift.h"

namespace kesta::calc::i {

class SlidingLiftWindow : public ErectionWizard {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 760;

    SlidingLiftWindow(AppState& state, MainWindowLink& main);

    // ---- the wizard -----------------------------------------------------------------------
    // Shows and hides what the choices call for.
    void ArrangeInputs();
    // The calculation on the values the pages left.
    void CalcLifting() override;

    // ---- controls ---------------------------------------------------------------------------
    QWidget* riggingPage() const { return picture1_; }  // "Picture1"
    // The run of the last calculation (the computation's own numbers).
    const sliding_lift::LiftResult& lastResult() const { return lastResult_; }
    // What the window hands the calculation now.
    sliding_lift::LiftInput liftInput() const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRiggingPage();
    void buildTowerPage();
    void buildPolePage();
    void buildResultPage();
    void placeFrames();
    OptionGroup* optionBox(QWidget* page, const QString& name, const char* caption, const QStringList& captions,
                           int left, int top, std::function<void(int index)> handler);
    InputBox* input(QWidget* page, const QString& name, const QString& caption, int left, int top, int labelWidth,
                    const QString& labelName = QString(), bool radians = false);
    ChoiceList* list(QWidget* page, const QString& name, const QString& caption, const QString& labelName,
                     const QStringList& items, int left, int top, int labelWidth, int width,
                     std::function<void()> handler);

    void Combo分段数_Click();
    void Option_杆型_Click(int index);

    bool firstPageChecks() override;
    bool towerChecks() override;
    bool poleChecks() override;
    QWidget* pageAfterFirst() override;
    void present(const sliding_lift::LiftResult& r);
    void showOptional(const QString& name, bool on, bool empty = false);
    sliding_lift::PoleValues poleValues() const;

    bool structureWanted() const;

    OptionGroup* optPoints_ = nullptr;
    OptionGroup* optSlings_ = nullptr;
    OptionGroup* optGinPoles_ = nullptr;
    OptionGroup* optPoleType_ = nullptr;
    OptionGroup* optPoleLegs_ = nullptr;
    ChoiceList* comboMT_ = nullptr;
    ChoiceList* comboCentre_ = nullptr;
    ChoiceList* comboKind_ = nullptr;
    ChoiceList* comboBlock_ = nullptr;
    ChoiceList* comboGuys_ = nullptr;
    ChoiceList* comboSegments_ = nullptr;

    QWidget* onePoint_ = nullptr;   // "Picture一点"
    QWidget* twoPoints_ = nullptr;  // "Picture二点"
    QWidget* poleFigure_ = nullptr;  // "Picture杆图"

    // Form-level values (0 / "" until chosen).
    int liftPoints_ = 0;
    int slingSets_ = 0;
    int ginPoles_ = 0;
    int poleLegs_ = 0;
    int segmentCount_ = 0;
    QString moments_;
    QString centreKnown_;
    QString structure_;
    QString poleType_;

    // The structure data the pages prepared.
    double effectiveLength_ = 0;
    double towerHeight_ = 0;
    std::vector<sliding_lift::TowerSegment> segments_;
    double computedWeight_ = 0, computedCentre_ = 0;

    sliding_lift::LiftResult lastResult_;
    std::array<double, 10> segmentMaxima_{};
};

}  // namespace kesta::calc::i

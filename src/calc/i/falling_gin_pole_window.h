// "FormI5": whole-tower erection with a falling gin pole and one, two or three lifting points.
// A wizard of four pages stacked at one place: the rigging page "Picture1", the tower page
// "Picture_塔" or the pole page "Picture_杆" (where the weight and centre of gravity of the
// structure are computed), and the result page "Picture2". "下一步 >>" checks the visible page
// and turns to the next one or runs the lifting calculation (falling_gin_pole.h) under the
// progress dialog; "<< 上一步" turns back to the rigging page. The results go to labels, the
// list "List1", the moment grids and the moment diagram "Picture图"; the record goes to
// "I5三点吊" with the diagram in "tu" as PNG bytes.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/i/erection_wizard_window.h"
#include "calc/i/falling_gin_pole.h"

namespace kesta::calc::i {

class FallingGinPoleWindow : public ErectionWizard {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 720;

    FallingGinPoleWindow(AppState& state, MainWindowLink& main);

    // ---- the wizard -----------------------------------------------------------------------
    // Shows, hides, empties and presets what the choices call for.
    void ArrangeInputs();
    // The lifting calculation on the values the wizard left.
    void CalcLifting() override;
    void Picture图_Click() {}

    // ---- controls ---------------------------------------------------------------------------
    QWidget* riggingPage() const { return picture1_; }  // "Picture1"
    // The run of the last calculation (kept for the tests: the computation's own results).
    const falling_gin_pole::LiftingResult& lastResult() const { return lastResult_; }
    // The values as the choices left them.
    int liftPointCount() const { return liftPoints_; }
    double structureWeight() const { return structureWeight_; }
    double centreHeight() const { return centreHeight_; }
    // The lifting input that the wizard hands to the calculation (after the page checks).
    falling_gin_pole::LiftingInput liftingInput() const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Set-up of the four pages.
    void buildRiggingPage();
    void buildTowerPage();
    void buildPolePage();
    // An option group in a box of its own on a page (at top): the caption at the left, then
    // the buttons, buttonStep apart.
    OptionGroup* addOptionBox(QWidget* page, const char* box, const QString& name, const char* caption,
                              const QStringList& captions, int top, int captionWidth, int buttonStep,
                              std::function<void(int index)> handler);
    void buildResultPage();
    void buildRiggingSketches();
    // Builders that put a control on a page (the skeleton's builders make it, then it moves).
    InputBox* input(QWidget* page, const QString& name, const QString& caption, int left, int top,
                    int labelWidth, const QString& labelName = QString(), bool radians = false);

    // Handlers of the choices.
    void Combo_N滑车_Click();
    void Combo_μ_Change();
    void Combo_μ_LostFocus();
    void ComboMT_Click();
    void Combo塔形_Click();
    void Combo塔重心_Click();
    void Combo抱杆_Click();
    void Combo分段数_Click();
    void Option_N杆数_Click(int index);
    void Option_杆型_Click(int index);
    void Option_双杆_Click(int index);

    // The page checks; false after a check failed (message shown, focus moved).
    bool firstPageChecks() override;
    bool towerChecks() override;
    bool poleChecks() override;
    QWidget* pageAfterFirst() override;
    void present(const falling_gin_pole::LiftingResult& r);

    bool structureWanted() const;
    bool poleKind() const;

    // Choices.
    OptionGroup* optPoints_ = nullptr;
    OptionGroup* optGinPoles_ = nullptr;
    OptionGroup* optSlings_ = nullptr;
    OptionGroup* optBrake_ = nullptr;
    OptionGroup* optPoleCount_ = nullptr;
    OptionGroup* optPoleType_ = nullptr;
    OptionGroup* optTwin_ = nullptr;
    ChoiceList* comboBlock_ = nullptr;      // Combo_N滑车
    ChoiceList* comboMT_ = nullptr;         // ComboMT
    ChoiceList* comboCentre_ = nullptr;     // Combo塔重心
    ChoiceList* comboKind_ = nullptr;       // Combo塔形
    ChoiceList* comboPosition_ = nullptr;   // Combo抱杆
    ChoiceList* comboSegments_ = nullptr;   // Combo分段数

    std::vector<QWidget*> arrangementSketches_;  // Picture_11, _12, _21, _22
    std::vector<QWidget*> sideSketches_;         // Picture1点内塔 .. Picture3点外杆
    // The weight letters of the pole sketches: red while their box has the focus, black after.
    std::vector<std::pair<QWidget*, QList<QLabel*>>> weightLetters_;

    // Form-level values (0 / "" until chosen).
    int liftPoints_ = 0;
    int ginPoles_ = 0;
    int slingSets_ = 0;
    int brakeLegs_ = 0;
    double blockLines_ = 0;
    double mu_ = 0;
    QString momentsWanted_;
    QString centreKnown_;
    QString structureType_;
    QString ginPolePosition_;
    int segmentCount_ = 0;
    int poleCount_ = 0;
    QString poleType_;
    QString twinLayout_;

    // What the tower or pole page computed.
    double structureWeight_ = 0;
    double centreHeight_ = 0;
    std::vector<falling_gin_pole::TowerSegment> segments_;
    double towerBeamWeight_ = 0;

    falling_gin_pole::LiftingResult lastResult_;
    std::array<double, 10> segmentMaxima_{};
};

}  // namespace kesta::calc::i

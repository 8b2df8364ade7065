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
#include "calc/i/falling_gin_pole_window.h"
#include "calc/i/sliding_lift.h"

namespace kesta::calc::i {

class SlidingLiftWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 760;

    SlidingLiftWindow(AppState& state, MainWindow& main);

    // ---- the wizard -----------------------------------------------------------------------
    void Cmd下一步_Click();
    void Cmd上一步_Click();
    // Shows and hides what the choices call for.
    void ArrangeInputs();
    // The calculation on the values the pages left.
    void CalcLifting();

    // ---- controls ---------------------------------------------------------------------------
    QWidget* riggingPage() const { return picture1_; }    // "Picture1"
    QWidget* towerPage() const { return pictureTower_; }  // "Picture_塔"
    QWidget* polePage() const { return picturePole_; }    // "Picture_杆"
    QWidget* resultPage() const { return picture2_; }     // "Picture2"
    QPushButton* nextButton() const { return next_; }     // "Cmd下一步"
    QPushButton* backButton() const { return back_; }     // "Cmd上一步"
    ui::FlexGrid* segmentGrid() const { return grid1_; }  // "MSFlexGrid1"
    ui::FlexGrid* momentGrid() const { return grid2_; }   // "MSFlexGrid2"
    ui::FlexGrid* extremesGrid() const { return grid3_; }  // "MSFlexGrid3"
    MomentDiagram* diagram() const { return diagram_; }   // "Picture图"
    bool calcFailed() const { return calcFailed_; }
    // The run of the last calculation (the computation's own numbers).
    const sliding_lift::LiftResult& lastResult() const { return lastResult_; }
    // What the window hands the calculation now.
    sliding_lift::LiftInput liftInput() const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override { return true; }
    void compute() override {}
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
    QLabel* caption(QWidget* page, const QString& text, const QString& name, int left, int top, int width);
    ChoiceList* list(QWidget* page, const QString& name, const QString& caption, const QString& labelName,
                     const QStringList& items, int left, int top, int labelWidth, int width,
                     std::function<void()> handler);
    QLabel* letter(QWidget* sketch, const QString& name, const QString& text, int x, int y);
    InputBox* box(const QString& name) const;

    void Combo分段数_Click();
    void Option_杆型_Click(int index);

    bool riggingChecks();
    bool towerChecks();
    bool poleChecks();
    bool stop(const QString& text, const QString& title, QWidget* focus = nullptr);
    void showPage(QWidget* page);
    void present(const sliding_lift::LiftResult& r);
    void turnToResults();
    void showOptional(const QString& name, bool on, bool empty = false);
    sliding_lift::PoleValues poleValues() const;

    bool structureWanted() const;
    static bool shown(const QWidget* w) { return w && !w->isHidden(); }

    QWidget* picture1_ = nullptr;
    QWidget* pictureTower_ = nullptr;
    QWidget* picturePole_ = nullptr;
    QWidget* picture2_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;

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
    QComboBox* comboMu_ = nullptr;

    std::map<QString, InputBox*> boxes_;
    std::map<QString, QLabel*> boxLabels_;
    ui::FlexGrid* grid1_ = nullptr;
    ui::FlexGrid* grid2_ = nullptr;
    ui::FlexGrid* grid3_ = nullptr;
    MomentDiagram* diagram_ = nullptr;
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
    bool calcFailed_ = false;

    // The structure data the pages prepared.
    double effectiveLength_ = 0;
    double towerHeight_ = 0;
    std::vector<sliding_lift::TowerSegment> segments_;
    double computedWeight_ = 0, computedCentre_ = 0;

    sliding_lift::LiftResult lastResult_;
    std::array<double, 10> segmentMaxima_{};
};

}  // namespace kesta::calc::i

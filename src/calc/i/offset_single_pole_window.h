// "FormI19": whole erection of a single pole with one falling gin pole set beside its axis, with
// one, two or three lifting points. A wizard of three pages stacked at one place: page 1
// "Picture1" (options, rigging and the nine rigging figures), the pole page "Picture_杆" (where
// the pole's weight and centre of gravity are computed) and the result page "Picture2".
// "下一步 >>" checks the visible page and turns to the pole page or runs the lifting calculation
// (offset_single_pole.h) under the progress dialog; "<< 上一步" turns back to page 1. The results
// go to labels, the list "List1", the extremes grid "MSFlexGrid3" and the moment diagram
// "Picture图"; the record goes to "I19三点单杆吊" with the diagram in "tu" as PNG bytes (only when
// moments are wanted).
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/i/erection_wizard_window.h"
#include "calc/i/offset_single_pole.h"

namespace kesta::calc::i {

class OffsetSinglePoleWindow : public ErectionWizard {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 793;

    OffsetSinglePoleWindow(AppState& state, MainWindowLink& main);

    void ArrangeInputs();
    void CalcLifting() override;

    const offset_single_pole::LiftingResult& lastResult() const { return lastResult_; }
    // The input the page step hands to the calculation.
    offset_single_pole::LiftingInput liftingInput() const;
    int liftPointCount() const { return liftPoints_; }
    double structureWeight() const { return structureWeight_; }
    double centreHeight() const { return centreHeight_; }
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
    bool towerChecks() override { return false; }
    bool poleChecks() override;
    // The pole page while the structure list is shown, else the calculation at once.
    QWidget* pageAfterFirst() override;

private:
    void buildFirstPage();
    void buildFigures();
    void buildPolePage();
    void buildResultPage();
    void placeOutside();
    // An option group in a box of its own at the top of a page: its caption, then the buttons.
    OptionGroup* optionBox(QWidget* page, const QString& boxName, const QString& caption, const QString& name,
                           const QStringList& captions, int captionWidth, int step, std::function<void(int)> handler);
    InputBox* input(QWidget* page, const QString& name, const QString& caption, const QString& labelName, int left,
                    int top, int labelWidth, bool radians = false);
    // A hidden box holding its placeholder, or a shown one cleared of it.
    void placeholder(const QString& name, bool shownBox, const QString& text);
    void resultPair(const char* caption, const char* value, bool on);

    void ComboMT_Click();
    void Combo塔重心_Click();
    void Combo塔形_Click();
    void Combo抱杆_Click();
    void Option_杆型_Click(int index);

    void present(const offset_single_pole::LiftingResult& r);
    bool structureWanted() const;
    erected::PoleShape poleShape() const;

    OptionGroup* optPoints_ = nullptr;
    OptionGroup* optPoleType_ = nullptr;
    ChoiceList* comboKind_ = nullptr;      // Combo塔形
    ChoiceList* comboMT_ = nullptr;        // ComboMT
    ChoiceList* comboCentre_ = nullptr;    // Combo塔重心
    ChoiceList* comboPosition_ = nullptr;  // Combo抱杆
    ChoiceList* comboBlock_ = nullptr;     // Combo_N滑车
    std::vector<QWidget*> figures_;        // Picture1点内杆 .. Picture3点外杆, 3·(count − 1) + position − 1
    QList<QLabel*> attachLetters_;         // "P附": black after its box

    // Held values (0 / "" until chosen).
    int liftPoints_ = 0;
    double mu_ = 0;
    double blockLines_ = 0;
    QString kind_;
    QString momentsWanted_;
    QString centreKnown_;
    QString position_;
    QString poleType_;

    // What the pole page computed.
    double structureWeight_ = 0;
    double centreHeight_ = 0;

    offset_single_pole::LiftingResult lastResult_;
    int liftSlice_ = 30;
};

}  // namespace kesta::calc::i

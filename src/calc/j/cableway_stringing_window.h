// "FormJ5": stringing an overhead line over a river or a power line with a cableway. Page 1
// ("Picture1") takes the crossing, the span and the pulleys beside a sketch of the crossing and
// is checked by "下一步 >>"; page 2 ("Picture2") takes the ropes, tensions and temperatures and
// computes ("进行计算") the least clearance above the crossed object, the largest horizontal
// tension of the carrier rope and the largest pulling force, each beside its allowed value and
// red beyond it. The voltage of a crossed line sets the allowed clearance without discarding
// the results. The computation is calc/j/cableway_stringing.h; the record table "J5索道放线".
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/j/cableway_stringing.h"

namespace kesta::calc::j {

// A sketch of the cableway over its crossing: the crossed line's tower ("Picture_塔") or the
// river ("Picture_河").
class CablewaySketch : public QWidget {
    Q_OBJECT
public:
    CablewaySketch(QWidget* parent, bool river);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool river_;
};

class CablewayStringingWindow : public CalcWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextId = 940;

    CablewayStringingWindow(AppState& state, MainWindowLink& main);

    // The window's own handlers.
    void Option_跨越_Click(int index);
    void Combo_电压_Click();
    void Cmd下一步_Click();
    void Cmd上一步_Click();

    QWidget* page1() const { return page1_; }
    QWidget* page2() const { return page2_; }
    OptionGroup* crossingOptions() const { return crossing_; }
    OptionGroup* highEndOptions() const { return highEnd_; }
    ChoiceList* voltageList() const { return voltage_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* backButton() const { return back_; }
    QWidget* lineSketch() const { return lineSketch_; }
    QWidget* riverSketch() const { return riverSketch_; }

    const QString& voltageText() const { return voltageText_; }
    float allowedClearance() const { return allowedClearance_; }

    // Cmd上一步 follows Cmd计算 in the tab order, before the save buttons.
    void placeBackButtonInTabOrder();

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;

private:
    void buildPageOne();
    void buildPageTwo();
    void buildResults();
    void showPage(int page);
    InputBox* box(const QString& name) const;
    QString crossingKind() const;
    cableway_stringing::PageOne pageOne(bool shown) const;
    cableway_stringing::Inputs inputs() const;
    void colourClearance();

    QWidget* page1_ = nullptr;
    QWidget* page2_ = nullptr;
    OptionGroup* crossing_ = nullptr;
    OptionGroup* highEnd_ = nullptr;
    ChoiceList* voltage_ = nullptr;
    QLabel* voltageLabel_ = nullptr;  // Label_电压
    QLabel* xLabel_ = nullptr;        // Label_跨越X
    CablewaySketch* lineSketch_ = nullptr;
    CablewaySketch* riverSketch_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    std::vector<InputBox*> inputs_;
    QLineEdit* clearance_ = nullptr;  // Text_Δmin
    QLineEdit* tension_ = nullptr;    // Text_Hmax
    QLineEdit* pull_ = nullptr;       // Text_p
    QLabel* clearanceAllowed_ = nullptr;  // Label_间距
    QLabel* tensionAllowed_ = nullptr;    // Label_Hmax
    QLabel* pullAllowed_ = nullptr;       // Label_p

    QString voltageText_;
    float allowedClearance_ = 0;
    // The clearance shown, while it is: the one computed, or the stored one of a reopened record.
    std::optional<double> shownClearance_;
};

}  // namespace kesta::calc::j

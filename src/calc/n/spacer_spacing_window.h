// FormN2: the sag of a span by the span-side angle method and the conductor length between
// neighbouring spacers ("档侧角度法检测弛度和间隔棒间距计算"). The theodolite stands beside the
// span; from the span, the height difference, five angles measured at the station and, for the
// spacer check, the horizontal bearing of each spacer, the window gives the sag and the length of
// conductor from each spacer to its left neighbour. The computation is calc/n/spacer_spacing.h;
// the record goes to the table "N2间隔棒".
#pragma once

#include <QTreeWidget>
#include <vector>

#include "calc/framework/calc_window.h"
#include "calc/n/spacer_spacing.h"

namespace kesta::calc::n {

class SpacerSpacingWindow : public CalcWindow {
    Q_OBJECT
public:
    SpacerSpacingWindow(AppState& state, MainWindowLink& main);

    const QString& leftEnd() const { return leftEnd_; }
    const QString& spacerCheck() const { return spacerCheck_; }
    int spacerCount() const { return n_; }

    // Rebuilds List1 from the spacer count and the lengths.
    void ShowSpacerLengths();

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void spacerCheckClicked();
    void Combo_间隔棒_Click();
    spacer_spacing::Inputs inputs() const;

    QString leftEnd_;
    QString spacerCheck_;
    int n_ = 0;
    spacer_spacing::Bearings bearings_;  // as the last calculation read them
    std::vector<double> lengths_;        // length(i) at entry i - 1

    OptionGroup* check_ = nullptr;  // "Option_检测间距(1)", "(2)"
    OptionGroup* level_ = nullptr;  // "Option_左端高低(1)", "(2)"
    ui::FlexGrid* grid_ = nullptr;  // "MSFlexGrid1"
    InputBox* span_ = nullptr;      // "Text_L"
    InputBox* height_ = nullptr;    // "Text_h"
    ChoiceList* count_ = nullptr;   // "Combo_间隔棒"
    ui::MaskedAngleBox* alphaA_ = nullptr;
    ui::MaskedAngleBox* alphaB_ = nullptr;
    ui::MaskedAngleBox* betaB_ = nullptr;
    ui::MaskedAngleBox* theta_ = nullptr;
    ui::MaskedAngleBox* betaD_ = nullptr;
    QLineEdit* sag_ = nullptr;     // "Text_f"
    QTreeWidget* list1_ = nullptr;  // "List1"
    QLabel* countLabel_ = nullptr;  // "Label间隔棒"
    QLabel* gridLabel_ = nullptr;   // "Labelβi"
    QLabel* betaILabel_ = nullptr;  // "Label_βi" on the sketch
};

}  // namespace kesta::calc::n

// "FormL4": the continuous tightening of two or three consecutive tension sections in one pull
// ("多段(2-3段)连紧紧线法施工计算", table "L4多段张紧", help 1150), on the length-adjustment
// layer. The compute button works in two presses: the first measures the ruling span of each
// section and of the whole run (the stress frame appears, the caption becomes "进行计算"), the
// second computes each section's adjustment at every site temperature into List1
// (calc/l/multi_section.h). A change of the poles, of the number of sections or of the span
// table goes back to the first press. A save writes the record and its attached table
// "附属L4档距" & 序号 in one transaction.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <array>

#include "calc/l/length_adjustment_window.h"
#include "calc/l/multi_section.h"

namespace kesta::calc::l {

class MultiSectionWindow : public LengthAdjustmentWindow {
    Q_OBJECT
public:
    MultiSectionWindow(AppState& state, MainWindowLink& main);
    ~MultiSectionWindow() override;

    // The number of sections chosen: ResetRulingSpanStep, then SectionCount from the caption,
    // the third section's controls shown with 3 and hidden with 2.
    void Option_段数_Click(int index);
    // Back to "sections not measured": the ruling spans hidden and emptied, the stress frame
    // hidden, the caption "下一步".
    void ResetRulingSpanStep();

    // m: 2 or 3 once chosen; any other number (a stored one that names no option) fails the
    // calculation.
    int SectionCount = 0;

    OptionGroup* sectionChoice() const { return option段数_; }
    // Text代表档距1, 2, 3 and 全.
    QLineEdit* rulingSpanBox(int index) const { return text代表档距_[static_cast<std::size_t>(index)]; }
    QGroupBox* stressFrame() const { return frame应力表_; }
    QTreeWidget* resultList() const { return list1_; }
    const multi_section::Result& result() const { return result_; }

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void spanTableChanged() override;
    void importedPoles(const QString& first, const QString& last) override;

private:
    void showThirdSection(bool on);
    void showRulingSpans(bool on);

    InputBox* text开始杆号_ = nullptr;
    std::array<InputBox*, 3> text结束杆号_{};
    std::array<QLineEdit*, 4> text代表档距_{};
    // Higher and lower temperature stresses of sections 1, 2, 3 and the whole run.
    std::array<InputBox*, 4> text高温对应力_{};
    std::array<InputBox*, 4> text低温对应力_{};
    QLineEdit* text应力表低温_ = nullptr;
    QLineEdit* text应力表高温_ = nullptr;
    QLabel* label代表档距_ = nullptr;
    QLabel* label段3_ = nullptr;
    QLabel* label应力3_ = nullptr;
    QLabel* label提示_ = nullptr;
    QGroupBox* frame应力表_ = nullptr;
    OptionGroup* option段数_ = nullptr;
    QTreeWidget* list1_ = nullptr;

    length_adjustment::Section section_;
    multi_section::Inputs inputs_;
    multi_section::Result result_;
};

}  // namespace kesta::calc::l

// FormG14: the setting-out of the stub angle of one tower leg by its edge line, single-leg
// cross-line method, with an optional pre-offset of a corner tower (table "G14主材棱线"). The
// computation is calc/g/edge_line_setting_out.h. The window gathers the inputs on an input page
// whose length and width options decide which boxes exist, shows the sixteen results on a
// result page, and stores each calculation with Null for every input that its options leave
// out, so that a reopened record comes back with its options.
#pragma once

#include <QList>
#include <QPointer>

#include "calc/framework/calc_window.h"

namespace kesta::calc::g {

class EdgeLineWindow : public CalcWindow {
public:
    EdgeLineWindow(AppState& state, MainWindowLink& main);

    // "进行计算 >>": the calculation, then the result page.
    void Cmd计算_Click() override;
    // "<< 上一步": back to the input page; saving stays as it is.
    void Cmd上一步_Click();

    InputBox* input(const QString& name) const { return findChild<InputBox*>(name); }
    QLineEdit* result(const QString& name) const { return findChild<QLineEdit*>(name); }
    QWidget* inputPage() const { return picture1_; }   // "Picture1"
    QWidget* resultPage() const { return picture2_; }  // "Picture2"
    QPushButton* backButton() const { return back_; }  // "Cmd上一步"
    OptionGroup* lengthOptions() const { return length_; }
    OptionGroup* widthOptions() const { return width_; }
    OptionGroup* preOffsetOptions() const { return preOffset_; }
    ChoiceList* directionList() const { return direction_; }

    // The caption of the pre-offset button clicked last ("" until one is), and the text of the
    // direction list at its last click ("" until then).
    QString PreOffsetChoice;
    QString PreOffsetDirection;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildInputPage();
    void buildResultPage();
    void lengthClicked(int index);
    void widthClicked(int index);
    void preOffsetClicked(int index);
    void showResultPage();
    QLineEdit* addResultBox(QWidget* page, const QString& name);

    QWidget* picture1_ = nullptr;
    QWidget* picture2_ = nullptr;
    QWidget* picture3_ = nullptr;
    QWidget* picturePreOffset_ = nullptr;
    QWidget* picture5_ = nullptr;
    QPushButton* back_ = nullptr;
    OptionGroup* length_ = nullptr;  // b1, bx, H棱
    OptionGroup* width_ = nullptr;   // e, a
    OptionGroup* preOffset_ = nullptr;
    ChoiceList* direction_ = nullptr;
    // The controls that only the pre-offset shows.
    QList<QWidget*> preOffsetControls_;
    // The results in record order, and the four with a dimension line of the plan.
    QList<QLineEdit*> results_;
    QList<std::pair<QLineEdit*, QLabel*>> resultLines_;
    bool computed_ = false;
    // The window last given the focus before this one was a message box of this window: its
    // closing gives this window back its activation, which is no new activation.
    bool fromOwnDialog_ = false;
};

}  // namespace kesta::calc::g

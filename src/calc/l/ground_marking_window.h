// "FormL6": the ground-marking tightening method ("地面画印紧线法施工计算", table "L6地面画印",
// help 1170). Three pages in one place, shown one at a time: the span, the bundle and the
// heights with the clearance check ("Picture0"); the wire, the line angle and the plan
// coordinates of the attachment points and the ground marks ("Picture1"); the tension strings
// and the results ("Picture2"). "下一步 >>" checks the page on show and turns to the next,
// "<< 上一步" turns back and from the first page (while it was never left) returns to the
// common-data view. "进行计算" on the last page gives the four length adjustments and, when
// asked, the clearance (calc/l/ground_marking.h).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "calc/framework/calc_window.h"
#include "calc/l/ground_marking.h"
#include "platform/db/recordset.h"

namespace kesta::calc::l {

class GroundMarkingWindow : public CalcWindow {
    Q_OBJECT
public:
    GroundMarkingWindow(AppState& state, MainWindowLink& main);
    ~GroundMarkingWindow() override;

    // ---- handlers ----------------------------------------------------------------------------
    void Cmd下一步_Click();
    void Cmd上一步_Click();
    void Cmd_tool_Click();
    void Combo分裂_Click();
    void Combo对象_Click();
    void Option_校核_Click(int index);
    void Option_地形_Click(int index);
    void Option转向_Click(int index);

    // The window values the choices set.
    QString s校核, s地形, s转向, s分裂, s直线塔高低;
    int n分裂 = 1;
    double w = 0, S = 0;  // the chosen wire's weight per metre and cross-section
    // The signed α and h of the last calculation.
    double SignedAlpha = 0, SignedHeight = 0;

    // The page on show: 0, 1 or 2.
    int page() const;
    QWidget* pagePanel(int i) const { return pages_[i]; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* backButton() const { return back_; }

protected:
    void setupOwn() override;
    void setDefaults() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputBox* box(const QString& name) const;
    double v(const QString& name) const;
    bool empty(const QString& name) const;
    void showPage(int i);
    bool checkPage1();
    bool checkPage2();
    ground_marking::Inputs inputs() const;
    void reshape();

    QWidget* pages_[3] = {nullptr, nullptr, nullptr};
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* tool_ = nullptr;
    OptionGroup* option校核_ = nullptr;
    OptionGroup* option地形_ = nullptr;
    OptionGroup* option转向_ = nullptr;
    ChoiceList* combo分裂_ = nullptr;
    ChoiceList* combo高低_ = nullptr;
    ChoiceList* combo对象_ = nullptr;
    ChoiceList* combo串数_ = nullptr;
    ui::MaskedAngleBox* angle_ = nullptr;
    std::unique_ptr<db::Recordset> CommonDataRecordset;
    QWidget* frame障碍物_ = nullptr;
    QWidget* picture障碍_ = nullptr;
    QWidget* picture平坦_ = nullptr;
    QWidget* picture逆_ = nullptr;
    QWidget* picture顺_ = nullptr;
    QList<QWidget*> obstacleInputs_;
    QList<QWidget*> checkControls_;
    QLineEdit* ymin_ = nullptr;
    QStringList coordinateBoxes_;
};

}  // namespace kesta::calc::l

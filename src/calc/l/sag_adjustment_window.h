// "FormL5": the length adjustment of a tension section from a sag measured again in one of its
// spans ("调弧垂时线长调整量计算", table "L5调弛度", help 1160), on the length-adjustment layer.
// The compute button checks the poles, the wire and the two sags, picks the section out of the
// span table and shows ΔL in Text细调 (calc/l/sag_adjustment.h). When the observed span is the
// whole section (an isolated span) the frame of the tension strings is shown and their data
// enter the calculation and the record. A save writes the record and its attached table
// "附属L5档距" & 序号 in one transaction; a stored record reopens with its result shown.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "calc/l/length_adjustment_window.h"
#include "calc/l/sag_adjustment.h"

namespace kesta::calc::l {

class SagAdjustmentWindow : public LengthAdjustmentWindow {
    Q_OBJECT
public:
    SagAdjustmentWindow(AppState& state, MainWindowLink& main);
    ~SagAdjustmentWindow() override;

    // The isolated-span switch after a change of a pole box: IsolatedSpan and the string frame.
    void UpdateIsolatedSpan();
    // "是" while the observed span is the whole section, else "否" ("" before a pole changed).
    QString IsolatedSpan;

    QGroupBox* stringFrame() const { return frame孤立档_; }
    QLineEdit* resultBox() const { return text细调_; }
    // The wire's constants with their captions: E, w, A.
    QLabel* modulusLabel() const { return label弹性模量_; }
    QLabel* weightLabel() const { return label每米自重_; }
    QLabel* areaLabel() const { return label截面积_; }

protected:
    void setupOwn() override;
    void setDefaults() override;
    void prefill(db::Recordset& rs) override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void importedPoles(const QString& first, const QString& last) override;

private:
    sag_adjustment::Poles poles() const;
    void wireChosen();
    void orderTabs();

    InputBox* text开始杆号_ = nullptr;
    InputBox* text结束杆号_ = nullptr;
    InputBox* text观测杆号_ = nullptr;
    InputBox* text被测杆号_ = nullptr;
    InputBox* text规定弧垂_ = nullptr;
    InputBox* text复测弧垂_ = nullptr;
    InputBox* text串重_ = nullptr;
    InputBox* text串长_ = nullptr;
    QGroupBox* frame孤立档_ = nullptr;
    QLineEdit* text细调_ = nullptr;
    QLabel* label弹性模量_ = nullptr;
    QLabel* label每米自重_ = nullptr;
    QLabel* label截面积_ = nullptr;
    QList<QLabel*> wireLabels_;

    sag_adjustment::Result result_;
};

}  // namespace kesta::calc::l

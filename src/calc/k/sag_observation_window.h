// "FormK2": the one sag-observation window of the six observation methods (K2 平行四边形法, K3
// 异长法, K4 档端角度法, K5 档内角度法, K6 档外角度法, K8 平视法). It learns its method from the
// catalogue node when it loads, reads the common line data ("基本资料", kept open while the
// window lives), shapes itself to the method, checks the inputs of "进行计算" in order, runs
// the computation (calc/k/sag_observation.h), shows the result list and saves one record into
// the method's table.
#pragma once

#include <QLabel>
#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include <optional>

#include "calc/framework/calc_window.h"
#include "calc/k/sag_observation.h"

namespace kesta::calc::k {

// One of the twelve fixed sketches of the observation geometry (a picture box): the method's
// sight line on a span whose observation end (left) lies lower or higher than the other end.
class SagSketch : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Parallelogram, UnequalLength, SpanEndAngle, InSpanAngle, OutOfSpanAngle, LevelSight };
    SagSketch(QWidget* parent, Kind kind, bool observationEndHigh);
    Kind kind() const { return kind_; }
    bool observationEndHigh() const { return high_; }
    // Where a symbol's label stands (pixels in the sketch), from the same geometry as the drawing.
    QPoint labelPosition(const QString& symbol) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    bool high_;
};

class SagObservationWindow : public CalcWindow {
    Q_OBJECT
public:
    SagObservationWindow(AppState& state, MainWindowLink& main);
    ~SagObservationWindow() override;

    // ---- handlers --------------------------------------------------------------------------
    void Combo对象_Click();
    void Combo高低_Click();
    void Combo耐张串_Click();
    void Option_方法_Click(int index);
    void Option_平扫_Click(int index);
    void Option_修正_Click(int index);
    void Cmd上一步_Click();

    // ---- the window state ------------------------------------------------------------------
    QString MethodName;
    int SiteMinTemp = 0;
    int CoolingDegrees = 0;
    int TempStep = 0;
    int TempCount = 0;
    int TableLowTemp = 0;
    int TableHighTemp = 0;
    QString DesignTableKind;
    double StringWeight = 0;
    double StringLength = 0;
    QString ObservedWire;
    QString WireType;
    double WireWeight = 0;
    double WireArea = 0;
    double SpecificLoad = 0;
    bool SpecificLoadSet = false;
    QString CalcMethod;
    QString ObservationEndLevel;
    QString StringPosition;
    QString IsolatedSpan;
    QString IsolatedCorrection;
    bool SweepWanted = false;
    double SignedHeightDiff = 0;

    QTreeWidget* resultList() const { return list2_; }
    // The sketch of the given name ("Picture平低" ...).
    SagSketch* sketch(const QString& name) const;

protected:
    void setupOwn() override;
    void prefill(db::Recordset& rs) override;
    void setDefaults() override;
    void clearOwn() override;
    bool validate() override;
    void compute() override;
    void writeFields(db::Recordset& rs) override;
    void unloadOwn() override;

private:
    void buildControls();
    void readCommonData();
    void applyMethodLayout();
    void CheckIsolatedSpan();
    SagObservationInput collectInput() const;
    QWidget* child(const QString& name) const;

    std::unique_ptr<db::Recordset> CommonDataRecordset;

    // Controls.
    OptionGroup* option方法_ = nullptr;
    OptionGroup* option平扫_ = nullptr;
    OptionGroup* option修正_ = nullptr;
    ChoiceList* combo耐张串_ = nullptr;
    ChoiceList* combo高低_ = nullptr;
    ChoiceList* combo对象_ = nullptr;
    InputBox* text代表档距_ = nullptr;
    InputBox* text开始杆号_ = nullptr;
    InputBox* text结束杆号_ = nullptr;
    InputBox* text档距_ = nullptr;
    InputBox* text线高差_ = nullptr;
    InputBox* text观测杆号_ = nullptr;
    InputBox* text被测杆号_ = nullptr;
    InputBox* text异长法a_ = nullptr;
    InputBox* text水平_ = nullptr;
    InputBox* text线间距_ = nullptr;
    // Stress table: L小, L大, σ高小, σ高大, σ低小, σ低大; sag table likewise with f.
    InputBox* stress_[6] = {};
    InputBox* sag_[6] = {};
    QLineEdit* tableTemps_[4] = {};  // Text应力表高温, Text应力表低温, Text弛度表高温, Text弛度表低温
    QGroupBox* frame7_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame异长_ = nullptr;
    QGroupBox* frame应力表_ = nullptr;
    QGroupBox* frame弛度表_ = nullptr;
    QLabel* label水平_ = nullptr;
    QLabel* label平扫_ = nullptr;
    QWidget* picture平扫_ = nullptr;
    QLabel* label线间距_ = nullptr;
    QLabel* label修正_ = nullptr;
    QWidget* picture修正_ = nullptr;
    QPushButton* cmd上一步_ = nullptr;
    QTreeWidget* list2_ = nullptr;
    std::vector<SagSketch*> sketches_;  // in the order 平低, 平高, 异低, 异高 ... 平视低, 平视高

    // The numbers that two boxes feed (the stress table's and the sag table's spans).
    double tableSmallSpan_ = 0;
    double tableLargeSpan_ = 0;

    // The calculation that the save writes: its inputs and its results.
    std::optional<SagObservationInput> computedInput_;
    std::optional<SagObservationResult> computed_;
};

}  // namespace kesta::calc::k
